// The classes an ActionScript 3 build generates rather than reads from a
// user's file: their declaration in the build state's class model, the skin
// of the generated scroll-bar class, and the instance names given out while
// the classes are made.
#include "script/as3/As3BuildState.h"

#include "common/RunReport.h"
#include "components/AS3ComponentSkin.h"
#include "effects/filters/FilterEffectV10.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/ClassPathSearch.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/GeneratedClasses.h"
#include "script/as3/PackageFileAS3.h"
#include "script/as3/SymbolHolder.h"
#include "swf/ExportAS3.h"
#include "swf/ExportSwf.h"
#include "text/shapes/TextField.h"
#include "swf/SwfExportRun.h"

#include <functional>

namespace {

constexpr UINT kIdsMissingSkin = 21063;
// Taken both for a skin that cannot be found and for a scroll bar that names none.
constexpr const char* kFallbackSkin = "Azure";

using PackageFileMaker = std::function<CPackageFile*(CSymbolHolder*, CPackageAS3*)>;

// A class record of the movie's own classes (not one of the player's).
CClassHierarchy* FindUserClass(const CAs3BuildState& state, const CString& className, const CString& package)
{
    // The list is scanned rather than the key map, because the map holds one record per key, which
    // may be a player's class.
    const CObArray& classes = state.m_AS3Records[CAs3BuildState::as3ClassHierarchy];
    for (int i = 0; i < classes.GetSize(); ++i)
        if (auto* pClass = dynamic_cast<CClassHierarchy*>(classes[i]);
            pClass && !pClass->m_BuiltIn && pClass->m_ClassName == className && pClass->m_Package == package)
            return pClass;
    return nullptr;
}

// The package record (new when the package is), the symbol table, the
// package file and the class record of one class, then the file compiled.
// Nothing when the package already holds the class. bReuseUserRecord: a
// user class record of the same name and package takes the new table
// instead of a new record being made. pEmbeddedFile: the file the class
// embeds; when it does not exist no class is made, so that nothing names
// an asset the movie cannot hold (the search for the file has reported it).
void DeclareClass(CAs3BuildState& doc, const CString& className, const CString& package, const CString& baseClass,
                  const CString& basePackage, BOOL bReuseUserRecord, int bImported, const PackageFileMaker& make,
                  const CString* pEmbeddedFile = nullptr)
{
    // Tested before anything is made, so a missing file leaves no package record or symbol table
    // behind. A folder of that name counts as missing.
    if (pEmbeddedFile && (!SystemPath::Exists(*pEmbeddedFile) || SystemPath::IsDirectory(*pEmbeddedFile)))
        return;
    // A package record made here is still empty, so only one that existed before is asked for the
    // class. Declaring the same class again ends here without a change.
    CPackageAS3* pPackage = doc.FindAS3Package(package);
    if (!pPackage) {
        pPackage = new CPackageAS3(package);
        doc.AddAS3Package(pPackage);
    } else if (pPackage->FindClass(className)) {
        return;
    }

    auto* pSymbols = new CSymbolHolder(className, package);
    pSymbols->m_bClassFile = 1;
    pSymbols->m_bPackageFile = 1;
    // The maker runs before the class record is linked to the table. It may declare other classes
    // itself, as TakeFiltersV10 does, and those are then registered ahead of this one. It must
    // return a file, because Compile is called on it without a test.
    CPackageFile* pFile = make(pSymbols, pPackage);
    doc.KeepAS3MethodRecord(pFile);

    // The embedded bitmap, sound, font and binary classes and the font library ask for reuse,
    // since a user's class file may have registered the record already. A reused record keeps the
    // base it has; baseClass and basePackage are used for a new record only.
    CClassHierarchy* pClass = bReuseUserRecord ? FindUserClass(doc, className, package) : nullptr;
    if (pClass) {
        pClass->m_SymbolHolder = pSymbols;
        // The reused record is already in the list and the maps, so only its new table is added.
        // Registering it again would list the class twice.
        doc.m_AS3Records[CAs3BuildState::as3SymbolHolders].Add(pSymbols);
    } else {
        // Registering the record gives its table to the state.
        pClass = new CClassHierarchy(className, package, baseClass, basePackage);
        // Set before RegisterAS3Class, which lists the table only if the record already has it.
        pClass->m_SymbolHolder = pSymbols;
        doc.RegisterAS3Class(pClass);
    }
    // From here on FindClass finds the class, so a declaration of the same class made while the
    // file compiles returns early instead of starting over.
    pPackage->AddClass(pClass);
    pSymbols->m_pClass = pClass;
    // Compiled last, when package, class record and table point to each other.
    pFile->Compile(&doc.GetProject(), bImported);
}

// The version-10 filters of a placed object for its instance class, when
// the movie plays them: their runtime classes are read from the class path
// first, so that the class compiles against them (a missing one is reported
// by the search and fails the build).
void TakeFiltersV10(CAs3BuildState& doc, const CShapeParent* pObject, CInstancePackageFile& file)
{
    // Outside an export the version word the project keeps between runs.
    const CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc.GetProject());
    // During an export the version the writer is working with decides, which can differ from the
    // one the project keeps.
    const int version = pWriter ? pWriter->GetVersion() : doc.GetProject().m_nSwfVersionWord;
    // For a version below 10 or an object without such filters the package file's filter fields
    // stay as its constructor left them.
    if (!pObject || version < 10 || pObject->GetFilterEffectV10Count() == 0)
        return;
    // Two filters of one class ask for it twice; once the class is declared, the second request
    // ends in DeclareClass, where the package already holds it.
    for (int i = 0; i < pObject->GetFilterEffectV10Count(); ++i)
        if (const auto* pFilter = dynamic_cast<const CFilterEffectV10*>(pObject->GetFilterEffectV10(i))) {
            CString runtimeClass;
            pFilter->GetAS3ClassName(runtimeClass);
            doc.DeclareClassFromSource("qx.filters", runtimeClass);
        }
    QxAppendAS3FilterSources(*pObject, file.m_Filters);
    file.m_nNativeFilters = QxNativeFilterCount(*pObject);
    // The keeper class is brought in only for a class that has native filters, so others do not
    // add it to the movie.
    if (file.m_nNativeFilters > 0)
        doc.DeclareClassFromSource("qx.filters", kQxFilterKeeperClass);
}

} // namespace

// ---------------------------------------------------------------------------
// Declarations

void CAs3BuildState::DeclareEmbeddedBitmapClass(const CString& className, const CString& file, const CString& package,
                                         const CString& baseClass, const CString& basePackage,
                                         const CString& qualifiedBase, int bSized, int bLinked)
{
    // The lambda captures by reference, which holds because DeclareClass calls it before
    // returning. A maker stored for later use would have to capture copies. The record takes the
    // base as name and package, the package file as one qualified name.
    DeclareClass(*this, className, package, baseClass, basePackage, TRUE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile = new CPackageEmbedBitmap(pSymbols, pPackage, className, file, package,
                                                           qualifiedBase, bSized);
                     // Has to be set inside the maker, because DeclareClass compiles the file
                     // before it returns.
                     pFile->m_bMainTimelineLinked = bLinked;
                     return pFile;
                 },
                 &file);
}

// With bFileMayBeMissing set, no path is passed for the test, and the class is made whether or not
// the file exists. Otherwise a missing file means that no class is declared, without a sign to the
// caller.
void CAs3BuildState::DeclareEmbeddedSoundClass(const CString& className, const CString& file, const CString& package,
                                        const CString& baseClass, const CString& basePackage,
                                        const CString& qualifiedBase, BOOL bFileMayBeMissing)
{
    DeclareClass(*this, className, package, baseClass, basePackage, TRUE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackageEmbedSound(pSymbols, pPackage, className, file, package, qualifiedBase);
                 },
                 bFileMayBeMissing ? nullptr : &file);
}

// The font file is always tested: there is no flag here to let it be missing, as sounds and
// binaries have.
void CAs3BuildState::DeclareEmbeddedFontClass(const CString& className, const CString& file, const CString& package,
                                       const CString& baseClass, const CString& basePackage,
                                       const CString& qualifiedBase, const CString& fontName)
{
    DeclareClass(*this, className, package, baseClass, basePackage, TRUE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackageEmbedFont(pSymbols, pPackage, className, file, package, qualifiedBase,
                                                  fontName);
                 },
                 &file);
}

// Follows the sound declaration, including what bFileMayBeMissing does; just the kind of package
// file differs.
void CAs3BuildState::DeclareEmbeddedBinaryClass(const CString& className, const CString& file, const CString& package,
                                         const CString& baseClass, const CString& basePackage,
                                         const CString& qualifiedBase, BOOL bFileMayBeMissing)
{
    DeclareClass(*this, className, package, baseClass, basePackage, TRUE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackageEmbedBinary(pSymbols, pPackage, className, file, package, qualifiedBase);
                 },
                 bFileMayBeMissing ? nullptr : &file);
}

// No file is passed to DeclareClass, so source is not tested here and the class is made in any
// case. Its link to the main timeline is always set, whereas a bitmap's depends on the caller.
void CAs3BuildState::DeclareFontLibraryClass(const CString& className, const CString& source, const CString& package,
                                      const CString& baseClass, const CString& basePackage,
                                      const CString& qualifiedBase)
{
    DeclareClass(*this, className, package, baseClass, basePackage, TRUE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile =
                         new CPackageFontLibrary(pSymbols, pPackage, className, source, package, qualifiedBase);
                     pFile->m_bMainTimelineLinked = 1;
                     return pFile;
                 });
}

// No user record is looked for, so unless the package already holds the class a new record is
// registered. A missing file still means no class.
void CAs3BuildState::DeclareEmbeddedByteArrayClass(const CString& className, const CString& file, const CString& package)
{
    DeclareClass(*this, className, package, "ByteArray", "flash.utils", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackageEmbedByteArray(pSymbols, pPackage, className, file, package,
                                                       "flash.utils.ByteArray");
                 },
                 &file);
}

// The class is handed the name and package of the class with the bytes.
// QxDeclareEmbeddedSwfClasses declares that one first and then this one, with the same two names.
// There is no file to test here.
void CAs3BuildState::DeclareSwfInstanceClass(const CString& className, const CString& package, const CString& byteClass,
                                      const CString& bytePackage)
{
    DeclareClass(*this, className, package, "MovieClip", "flash.display", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackageAS1SwfInstance(pSymbols, pPackage, className, package, byteClass,
                                                       bytePackage);
                 });
}

void QxDeclareButtonInstanceClass(CAs3BuildState& doc, const CString& className, const CString& package,
                                  CShapeParent* pButton, CZivMovie* pOwner)
{
    // The generated text names its base class, which comes from the
    // program's class folder (once a build).
    doc.DeclareClassFromSource("qx.components", "GUI_Button");
    // If the base class was not found on the class path, this declaration is still made;
    // DeclareClassFromSource returns nothing that could stop it.
    DeclareClass(doc, className, package, "GUI_Button", "qx.components", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile = new CPackageButtonInstance(pSymbols, pPackage, className, pButton, pOwner);
                     // Filter classes are declared while the maker runs, so they are compiled
                     // before the button's own class.
                     TakeFiltersV10(doc, pButton, *pFile);
                     return pFile;
                 });
}

// The answer tells whether the object is a text field with a scroll bar. It is TRUE too when the
// package already held the class and nothing new was made.
BOOL QxDeclareTextFieldScrollBarClass(CAs3BuildState& doc, const CString& className, const CString& package,
                                      CShapeParent* pObject)
{
    auto* pField = dynamic_cast<CTextField*>(pObject);
    if (!pField || !pField->GetFieldScrollBar())
        return FALSE;
    doc.DeclareClassFromSource("qx.components", "GUI_TextFieldScrollBar");
    DeclareClass(doc, className, package, "GUI_TextFieldScrollBar", "qx.components", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile = new CPackageTextFieldSBInstance(pSymbols, pPackage, className, pField);
                     // The placed name comes from the export session, so outside an export
                     // m_strPlacedName stays as the constructor left it.
                     if (CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc.GetProject()))
                         pWriter->Session().GetPlacedName(pField, pFile->m_strPlacedName);
                     return pFile;
                 });
    return TRUE;
}

// FALSE for null or an object that is not a video clip, and then neither the base class nor the
// instance class is declared.
BOOL QxDeclareVideoInstanceClass(CAs3BuildState& doc, const CString& className, const CString& package,
                                 CShapeParent* pObject)
{
    if (!pObject || !pObject->IsVideoClipParent())
        return FALSE;
    doc.DeclareClassFromSource("qx.components", "GUI_VideoObject");
    DeclareClass(doc, className, package, "GUI_VideoObject", "qx.components", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile = new CPackageImportFlvInstance(pSymbols, pPackage, className, pObject);
                     TakeFiltersV10(doc, pObject, *pFile);
                     return pFile;
                 });
    return TRUE;
}

// The class goes into the unnamed package, so its registry key is the bare class name. Its base is
// a player's class, which needs no source file.
void QxDeclare3dClipClass(CAs3BuildState& doc, const CString& className, int frames)
{
    DeclareClass(doc, className, CString(), "MovieClip", "flash.display", FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     return new CPackage3dClipClass(pSymbols, pPackage, className, frames);
                 });
}

// The package is fixed as "qx.instances", so className has to be unique among the instance
// classes: a second component of the same name would get no class of its own. The base class is
// not read from its source here, as it is for buttons and videos, so the caller has to see to it.
void CAs3BuildState::DeclareComponentInstanceClass(const CString& className, const CString& baseClass,
                                           const CString& basePackage, CShapeParent* pComponent, float width,
                                           float height)
{
    DeclareClass(*this, className, "qx.instances", baseClass, basePackage, FALSE, 0,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) -> CPackageFile* {
                     auto* pFile = new CPackageComponentInstance(pSymbols, pPackage, className, baseClass,
                                                                 pComponent, width, height);
                     TakeFiltersV10(*this, pComponent, *pFile);
                     return pFile;
                 });
}

void CAs3BuildState::DeclareClassFromSource(const CString& package, const CString& className)
{
    // The player's own classes are never read from files (and a missing
    // file of theirs is not worth a message).
    const int nDot = package.Find('.');
    // Only the first part of the package is compared: "flash" and "flash.display" are passed over,
    // while "flashy.ui" is searched for, since its first part is "flashy".
    if ((nDot < 0 ? package : package.Left(nDot)) == "flash")
        return;
    // The class path is searched by folder, so "qx.filters" becomes "qx\filters".
    CString strFolder = package;
    strFolder.Replace('.', '\\');
    CClassPathValues values;
    CString strPath;
    // Without class path values the search is not begun. Either failure leaves the class
    // undeclared, and the caller gets no answer about it.
    if (!m_Project.GetClassPathValues(values)
        || !QxSearchClassFileOrTell(values, &m_Project, strFolder, className, strPath))
        return;
    // The one declaration that passes 1 for bImported, since the class comes from a source file
    // and is not generated. The base names are empty because the file has not been compiled yet.
    DeclareClass(*this, className, package, CString(), CString(), FALSE, 1,
                 [&](CSymbolHolder* pSymbols, CPackageAS3* pPackage) {
                     return new CPackageFile(pSymbols, pPackage, className);
                 });
}

void CAs3BuildState::InstallAssetClassDeclarer()
{
    // The function given here captures nothing: it looks up the build state from the project at
    // each call and so does not depend on this object staying alive. A project without a build
    // state has its asset passed over.
    QxSetAssetClassDeclarer([](CZivProject* pProject, const QxEmbeddedAsset& asset) {
        CAs3BuildState* pDoc = CAs3BuildState::Of(pProject);
        if (!pDoc)
            return;
        // A kind without a case here declares nothing, so a new kind of asset needs its own case.
        switch (asset.kind) {
        case QxEmbeddedAsset::kSound:
            pDoc->DeclareEmbeddedSoundClass(asset.className, asset.path, asset.package, asset.baseName,
                                            asset.basePackage, asset.qualifiedBase);
            break;
        case QxEmbeddedAsset::kBitmap:
            // An asset declared this way is neither sized nor linked to the main timeline: both
            // flags are passed as 0.
            pDoc->DeclareEmbeddedBitmapClass(asset.className, asset.path, asset.package, asset.baseName,
                                             asset.basePackage, asset.qualifiedBase, 0, 0);
            break;
        case QxEmbeddedAsset::kFont:
            pDoc->DeclareEmbeddedFontClass(asset.className, asset.path, asset.package, asset.baseName,
                                           asset.basePackage, asset.qualifiedBase, asset.fontName);
            break;
        case QxEmbeddedAsset::kBinary:
            pDoc->DeclareEmbeddedBinaryClass(asset.className, asset.path, asset.package, asset.baseName,
                                             asset.basePackage, asset.qualifiedBase);
            break;
        }
    });
}

// ---------------------------------------------------------------------------
// Instance names

void CAs3BuildState::MakeUniqueInstanceName(CString& name)
{
    // name is both input and result. Spaces go first, so "my clip" and "myclip" count as the same
    // name and the second of them gets a number.
    CString strName = name;
    strName.Remove(' ');
    const auto given = [this](const CString& candidate) {
        for (int i = 0; i < m_AS3GivenInstanceNames.GetSize(); ++i)
            if (m_AS3GivenInstanceNames[i] == candidate)
                return true;
        return false;
    };
    // The name as it will be recorded is compared, and a numbered name
    // that was given out too is passed over.
    if (given(strName)) {
        // Numbering starts at the count of names given out, not at 1. With "a" and "a_2" given, a
        // new "a" starts at 2, finds "a_2" taken and becomes "a_3". The loop ends because the list
        // is finite and the number grows.
        int nNumber = m_AS3GivenInstanceNames.GetSize();
        CString strCandidate;
        do {
            strCandidate.Format("%s_%d", strName.GetString(), nNumber++);
        } while (given(strCandidate));
        strName = strCandidate;
    }
    // Recorded also when the name was free and stayed unchanged; otherwise the next request for it
    // would get the same name.
    m_AS3GivenInstanceNames.Add(strName);
    name = strName;
}

// ---------------------------------------------------------------------------
// The skins of components and of a text field's scroll bar

namespace {

// The skin of the name; a missing one is reported and "Azure" taken (the
// name changes with it). Null when that is missing too.
CAS3ComponentSkin* FindSkin(const CZivProject& doc, CString& strSkinName)
{
    // strSkinName may be changed by the call, so callers must use it afterwards rather than a copy
    // taken before.
    if (CAS3ComponentSkin* pSkin = doc.FindAS3ComponentSkin(strSkinName))
        return pSkin;
    // A warning, not an error: the build goes on with the fallback skin.
    QxRunReport().Tell(AfxLoadStringOr(kIdsMissingSkin, "Can't find the following skin:") + " " + strSkinName, MB_OK,
                       ReportSeverity::kWarning, strSkinName);
    strSkinName = kFallbackSkin;
    return doc.FindAS3ComponentSkin(strSkinName);
}

} // namespace

// FALSE means that no source was written: there is no project or component, or neither the wanted
// skin nor the fallback exists.
BOOL CPackageComponentInstance::WriteSource(CZivProject* pDoc, CString& strSource)
{
    if (!pDoc || !m_pComponent)
        return FALSE;
    CString strSkinName;
    m_pComponent->GetSkinName(strSkinName);
    // Comes before the source is written, because the name that goes into it must be that of the
    // skin really found.
    const CAS3ComponentSkin* pSkin = FindSkin(*pDoc, strSkinName);
    if (!pSkin)
        return FALSE;
    CString strComponentClass;
    m_pComponent->GetAS3ComponentClass(strComponentClass);
    // The skin's entry is looked up by the component's ActionScript 3 class and handed on without
    // a test.
    return WriteSourceWithSkin(strSource, strSkinName, pSkin->FindComponentInfo(strComponentClass));
}

BOOL CPackageTextFieldSBInstance::WriteSource(CZivProject* pDoc, CString& strSource)
{
    if (!pDoc || !m_pTextField)
        return FALSE;
    CString strSkinName = m_pTextField->GetSkin();
    // A field that names no skin takes the fallback without a message; FindSkin warns only about a
    // name that it cannot find.
    if (strSkinName.IsEmpty())
        strSkinName = kFallbackSkin;
    const CAS3ComponentSkin* pSkin = FindSkin(*pDoc, strSkinName);
    if (!pSkin)
        return FALSE;
    // Stays empty when the skin has no entry for scroll bars. The source is written all the same,
    // with the skin's name and no setup text.
    CString strSkinSetup;
    if (const CAS3ComponentInfo* pInfo = pSkin->FindComponentInfo(CTextField::GetSkinKind()))
        strSkinSetup = pInfo->m_strSetup;
    return WriteSourceWithSkin(strSource, strSkinName, strSkinSetup);
}
