// The records of a class file: what one parsed package block becomes in
// the class model. BuildScriptModel walks the package body; a class or an
// interface goes to DeclareClass, a package-level function, variable or
// namespace gets a script of its own. DeclareClass makes the class and
// instance traits with their initialisers, a slot per declared variable, a
// method per function (and per function literal inside one), the member
// entries the compiler resolves names against and, for a class visible
// outside its file, the script that creates the class.
//
// Names follow the class model's rules: a member's namespace comes from
// its attribute words (public, private, protected, internal, static), the
// protected namespace of class C in package P is "P:C", and a class that
// is private to its file lives in its file's private package
// (QxFilePrivatePackage).
#include "script/as3/PackageFileAS3.h"

#include "common/RunReport.h"
#include "platform/SystemPath.h"
#include "script/abc/AbcNames.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/EmbedBytesAS3.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/as3/TraitsAS3.h"
#include "script/tree/SyntaxTree.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The namespace URI the player gives flash_proxy.
const char kProxyNamespaceUri[] = "http://www.adobe.com/2006/actionscript/flash/proxy";
// The furthest the script initialiser of a class looks at the following
// members for the function that holds a literal.
constexpr int kMaxMembersAhead = 99;

// The declarer sits in a function-local static, which C++ constructs on first use, so a setter
// that runs during another file's static initialisation still finds a constructed object. The
// reference lets QxSetAssetClassDeclarer replace the declarer and DeclareClass test and call it.
QxAssetClassDeclarer& AssetClassDeclarer()
{
    static QxAssetClassDeclarer declarer;
    return declarer;
}

// This is a search for the word anywhere in the text, so the order of attribute words does not
// matter: "static private" and "private static" both match "private".
bool Has(const CString& text, const char* word)
{
    return text.Find(word) >= 0;
}

// The separator is a colon: package "app.ui" and name "Panel" give "app.ui:Panel", while an empty
// package gives plain "Panel" with no leading colon. Keys of the namespace map and protected
// namespace names both rely on this form.
CString Joined(const CString& package, const CString& name)
{
    return package.IsEmpty() ? name : package + ":" + name;
}

// The any-type, or the type in its package.
CQNameAS3 TypeName(const CString& type, const CString& package)
{
    // A variable without a declared type arrives with an empty type and is treated like an
    // explicit "*".
    if (type.IsEmpty() || type == "*")
        return CQNameAS3("*", kAbcNameNone);
    // The type is taken as public in its package here. A class private to the file therefore gets
    // the wrong kind of namespace at first, and SettlePrivateClasses corrects it once the tables
    // are built.
    return CQNameAS3(package, kAbcNsPackage, type, kAbcQName);
}

// The method settings every record of a class file starts with.
void SetMethodDefaults(CMethodInfoAS3* pMethod, int scopeDepth = 1)
{
    // These assignments overwrite the slot id, trait kind, stack and scope depth, so a caller must
    // set its own values after this call, not before it.
    pMethod->m_nSlotId = 0;
    pMethod->m_nTraitKind = kAbcTraitMethod;
    pMethod->m_nExtraFlags = 0;
    // Local register 0 holds the receiver in the player's virtual machine, so even an empty body
    // needs one local. An interface's initialiser has no body and is set back to 0 in
    // DeclareClass.
    pMethod->m_nLocalCount = 1;
    pMethod->m_nBodyScopeDepth = scopeDepth;
    pMethod->m_nMaxStack = 1;
    pMethod->m_strMethodName = "*";
}

// "script" + n with its traits on the symbol table; the caller's
// initialiser becomes the script's. The document's counter moves on.
CScriptTraits* MakeScript(CZivProject* pDoc, CPackageFile& file, int bImported, CMethodInfoAS3* pInit)
{
    CSymbolHolder* pSymbols = file.GetSymbolTable();
    // Taking the number moves the document's counter on, so the number exists only from this
    // point. Callers copy it from the script into their initialiser afterwards.
    const int number = QxTakeAS3ScriptNumber(pDoc);
    auto* pScript = file.Keep(new CScriptTraits(pSymbols, number));
    pSymbols->AddScriptTraits(pScript);
    CString name;
    name.Format("script%d", number);
    pScript->m_bBuiltFromSource = 1;
    pScript->m_bImported = bImported;
    pScript->m_nInstanceFlags = 0;
    pScript->m_Name = CQNameAS3(name, kAbcNameNone);
    pScript->m_SuperName = CQNameAS3("*", kAbcNameNone);
    // DeclareClass passes null because it adds the class's slots before it registers the
    // initialiser; it then repeats these steps itself.
    if (pInit) {
        pSymbols->AddMethodInfo(pInit);
        pScript->m_pInitMethod = pInit;
        // The defaults set the maximum stack back to 1. An initialiser that needs more, such as
        // the one for a package variable, must raise it after MakeScript has returned.
        SetMethodDefaults(pInit);
        pInit->m_Name = CQNameAS3(name + "$init", kAbcNameNone);
        pInit->m_nBodyScopeDepth = 1;
    }
    return pScript;
}

// The result is null when the project has no ABC document or the document finds no table for the
// name, so callers test it before use.
CSymbolHolder* FindTable(CZivProject* pDoc, const CString& package, const CString& name)
{
    CAbcDocument* pAbc = QxAbcDocumentOf(pDoc);
    return pAbc ? pAbc->FindSymbolHolder(package, name) : nullptr;
}

// One Class slot per class private to the file, each such class's table
// told about the others.
void AddPrivateClassSlots(CZivProject* pDoc, CSymbolHolder* pSymbols, CScriptTraits* pScript)
{
    if (!pDoc)
        return;
    const CStringArray& classes = pSymbols->GetFilePrivateClasses();
    for (int i = 0; i < classes.GetSize(); ++i) {
        CSymbolHolder* pHelper = FindTable(pDoc, pSymbols->GetFilePrivatePackage(), classes[i]);
        // Class traits are added by DeclareClass, so a private class gets a slot here only if it
        // has already been declared. DeclareFilePrivateClasses therefore has to run before the
        // script of the file's main class is made.
        if (!pHelper || pHelper->GetClassTraitsCount() == 0)
            continue;
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3(pSymbols->GetFilePrivatePackage(), kAbcNsPrivate, classes[i], kAbcQName);
        pSlot->m_nTraitKind = kAbcTraitClass;
        // The slot points at the traits in the private class's own table; nothing is duplicated.
        // The private namespace in the slot's name has to match the name DeclareClass gives such a
        // class.
        pSlot->m_pClassTraits = pHelper->GetClassTraits(0);
        pScript->AddMember(pSlot);
    }
}

bool IsPrivateClassOf(CSymbolHolder* pSymbols, const CString& name)
{
    const CStringArray& classes = pSymbols->GetFilePrivateClasses();
    for (int i = 0; i < classes.GetSize(); ++i)
        if (classes[i] == name)
            return true;
    return false;
}

// The namespace of a method's trait name (see DeclareClass), and where it goes.
struct MethodPlace
{
    CNamespaceAS3 ns;
    // Chooses the class traits and a dispatch id when true, the instance traits and id 0 when
    // false.
    bool bStatic;
};

} // namespace

// ---------------------------------------------------------------------------
// Signatures

void QxBuildMethodSignature(CMethodInfoAS3* pMethod, Cfunction_general* pFunction, CSymbolHolder* pSymbols,
                            const CString& strPackage)
{
    // The function's variables are walked twice: first for the parameters and their defaults,
    // then, if the body needs one, for the activation object whose slots hold parameters and
    // locals alike.
    if (!pMethod || !pFunction)
        return;
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        const CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!pVariable || !pVariable->m_bParameter)
            continue;
        // A rest parameter is not part of the typed parameter list. The flag makes the player
        // gather the surplus arguments into an array, so adding a type as well would make the
        // signature one parameter too long.
        if (pVariable->m_bRest) {
            pMethod->m_bNeedRest = 1;
            continue;
        }
        pMethod->AddParamTypeOf(*pVariable);
        // A negative kind means that the parameter has no default. The player matches optional
        // values to the last parameters, so f(a, b = 1, c = "x") yields three types and two
        // optionals, which belong to b and c.
        if (pVariable->m_nDefaultKind < 0)
            continue;
        auto* pValue = new COptionalAS3;
        pValue->m_nKind = pVariable->m_nDefaultKind;
        // For true, false and null the kind alone is the value, so they fall to the default branch
        // and carry nothing more.
        switch (pVariable->m_nDefaultKind) {
        case kAbcConstUtf8:
            pValue->m_strValue = pVariable->m_strDefaultString;
            break;
        case kAbcConstInt:
            pValue->m_nIntValue = pVariable->m_nDefaultInt;
            break;
        case kAbcConstUint:
            // The parsed value is held as a signed number, and the cast restores the unsigned one:
            // -1 becomes 4294967295.
            pValue->m_uUintValue = static_cast<DWORD>(pVariable->m_nDefaultInt);
            break;
        case kAbcConstDouble:
            // Infinity and NaN travel as flags in place of a number, so the ordinary double field
            // is filled only when neither flag is set.
            if (pVariable->m_bDefaultIsInfinity)
                pValue->m_bInfinity = 1;
            else if (pVariable->m_bDefaultIsNaN)
                pValue->m_bNaN = 1;
            else
                pValue->m_DoubleValue = pVariable->m_DefaultDouble;
            break;
        default:
            break;
        }
        pMethod->AddOptional(pValue);
    }
    if (pFunction->m_bUsesArguments)
        pMethod->m_bNeedArguments = 1;

    // Locals normally live in registers, which a nested function cannot reach. A closure finds
    // outer variables through the scope chain, and that chain holds objects, so a body with a
    // closure, a try or a with statement gets an activation object. Other functions are finished
    // here.
    if (!(pFunction->m_bHasTry || pFunction->m_bHasClosure || pFunction->m_bUsesWith))
        return;
    auto* pTraits = new CActivationTraits(pSymbols);
    // Ids start at 1, since 0 in a slot trait leaves the choice to the player. The counter moves
    // only for variables that get a slot, so the ids have no gaps: parameter a, a skipped entry
    // and local i give a = 1 and i = 2.
    int slotId = 0;
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        CFunctionVariable* pVariable = pFunction->GetVariable(i);
        // Entries of the function's list that are neither parameters, declared locals nor the rest
        // parameter get no slot.
        if (!pVariable || !(pVariable->m_bParameter || pVariable->m_bDeclared || pVariable->m_bRest))
            continue;
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3(strPackage, kAbcNsPackageInternal, pVariable->m_strName, kAbcQName);
        pSlot->m_nTraitKind = kAbcTraitSlot;
        pSlot->m_nSlotId = ++slotId;
        // The rest parameter's slot is an Array whatever its declaration says, because that is
        // what the player stores in it.
        if (pVariable->m_bRest) {
            pSlot->m_Type = CQNameAS3("", kAbcNsPackage, "Array", kAbcQName);
            pSlot->m_strValueKind = "valueisname";
        } else {
            pSlot->m_Type = TypeName(pVariable->m_strDeclaredType, pVariable->m_strTypePackage);
            // The slot takes the default as source text with the name of its kind, unlike the
            // optional values above, which take the parsed number or string.
            switch (pVariable->m_nDefaultKind) {
            case kAbcConstUtf8:
                pSlot->SetDefaultValue(pVariable->m_strDefaultText, "string");
                break;
            case kAbcConstUint:
                pSlot->SetDefaultValue(pVariable->m_strDefaultText, "uint");
                break;
            case kAbcConstInt:
                pSlot->SetDefaultValue(pVariable->m_strDefaultText, "int");
                break;
            case kAbcConstDouble:
                if (pVariable->m_bDefaultIsInfinity) {
                    pSlot->m_strValueKind = "double";
                    pSlot->m_bInfinity = 1;
                } else if (pVariable->m_bDefaultIsNaN) {
                    pSlot->m_strValueKind = "double";
                    pSlot->m_bNaN = 1;
                } else {
                    pSlot->SetDefaultValue(pVariable->m_strDefaultText, "double");
                }
                break;
            case kAbcConstTrue:
                pSlot->SetDefaultValue(CString(), "true");
                break;
            case kAbcConstFalse:
                pSlot->SetDefaultValue(CString(), "false");
                break;
            case kAbcConstNull:
                pSlot->SetDefaultValue(CString(), "null");
                break;
            default:
                // "valueisname" marks a slot that has no constant of its own; the code below uses
                // it as well for a package variable whose value is computed when its script runs.
                pSlot->m_strValueKind = "valueisname";
                break;
            }
        }
        // This follows both branches because a parameterised type such as Vector.<int> keeps its
        // arguments apart from its name; without the copy the slot would be a bare Vector.
        pSlot->m_Type.m_TypeArgNames.Copy(pVariable->m_TypeArgNames);
        pSlot->m_Type.m_TypeArgPackages.Copy(pVariable->m_TypeArgPackages);
        pTraits->AddMember(pSlot);
        // The mark goes on the parsed variable, not on the slot, so whoever holds the function's
        // variable list can tell which of them live in the activation object.
        pVariable->m_bInActivation = 1;
    }
    pMethod->SetActivationTraits(pTraits);
}

// ---------------------------------------------------------------------------
// Embedded assets

void QxSetAssetClassDeclarer(QxAssetClassDeclarer declarer)
{
    // An empty declarer is allowed: DeclareClass then adds a plain embed record for the asset. The
    // declarer has to be in place before the classes with embedded members are built, since it is
    // consulted during their declaration.
    AssetClassDeclarer() = std::move(declarer);
}

// Names the generated class, picks its base class by extension and looks for the file in up to
// three places. For "img/logo.png" in class Main the class becomes "Main_Logo" with base
// flash.display.BitmapData. When no file is found the result is FALSE, yet the names are filled in
// and the path holds the last place tried.
BOOL QxResolveEmbeddedAsset(CZivProject* pDoc, const CString& strSource, const CString& strFontName,
                            const CString& strClass, const CString& strPackage, QxEmbeddedAsset& asset)
{
    // The title: the file name without folder and extension.
    CString name = strSource;
    // Both separators are accepted. A missing one gives -1, so the larger position is the last
    // separator of either sort, and -1 means there is no folder to cut off.
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    CString extension;
    // The last dot divides the name, so "theme.MP3" gives title "theme" and extension "mp3". A
    // name without a dot keeps an empty extension and ends up as binary data.
    const int dot = name.ReverseFind('.');
    if (dot >= 0) {
        extension = name.Mid(dot + 1);
        extension.MakeLower();
        name = name.Left(dot);
    }
    CString title = name;
    if (!title.IsEmpty())
        title = CString(title.Left(1)).MakeUpper() + title.Mid(1);
    asset.className = strClass + "_" + title;
    asset.package = strPackage;
    asset.fontName = strFontName;
    // The extension was put into lower case above, so "LOGO.PNG" is a bitmap too. An extension
    // without a branch of its own is no error; its bytes are embedded as a ByteArray.
    if (extension == "mp3") {
        asset.kind = QxEmbeddedAsset::kSound;
        asset.baseName = "Sound";
        asset.basePackage = "flash.media";
    } else if (extension == "gif" || extension == "jpg" || extension == "png") {
        asset.kind = QxEmbeddedAsset::kBitmap;
        asset.baseName = "BitmapData";
        asset.basePackage = "flash.display";
    } else if (extension == "ttf") {
        asset.kind = QxEmbeddedAsset::kFont;
        asset.baseName = "Font";
        asset.basePackage = "flash.text";
    } else {
        asset.kind = QxEmbeddedAsset::kBinary;
        asset.baseName = "ByteArray";
        asset.basePackage = "flash.utils";
    }
    asset.qualifiedBase = asset.basePackage + "." + asset.baseName;

    CString relative = strSource;
    relative.Replace('/', '\\');
    CString path = relative;
    if (!path.IsEmpty() && path[0] == '\\')
        path = path.Mid(1);
    QxMakeProjectPath(pDoc, path);
    if (SystemPath::Exists(path)) {
        asset.path = path;
        return TRUE;
    }
    // The package's folder is put in front of the relative path itself, so the core classes lookup
    // further down uses it too.
    if (!strPackage.IsEmpty()) {
        CString folder = strPackage;
        folder.Replace('.', '\\');
        relative = folder + "\\" + relative;
    }
    path = relative;
    QxMakeProjectPath(pDoc, path);
    if (SystemPath::Exists(path)) {
        asset.path = path;
        return TRUE;
    }
    path = QxCoreClassesFolder(pDoc) + "\\" + relative;
    // The path is stored before the test, so that a failed lookup still leaves the caller with the
    // last place tried.
    asset.path = path;
    if (SystemPath::Exists(path))
        return TRUE;
    QxRunReport().Tell("Can't find binary file" + path, MB_OK, ReportSeverity::kError, path);
    return FALSE;
}

// Returning true from the visitor ends the walk, so the result is the first file marked invalid,
// or null when there is none. CheckSingleStatement is the place here that clears the mark.
CPackageFile* QxFindFailedPackageFile(const CZivProject* pDoc)
{
    CPackageFile* pFailed = nullptr;
    QxForEachKeptPackageFile(pDoc, [&](CPackageFile* pFile) {
        if (!pFile->m_bValid)
            pFailed = pFile;
        return pFailed != nullptr;
    });
    return pFailed;
}

// ---------------------------------------------------------------------------
// The package block

void CPackageFile::BuildScriptModel(CZivProject* pDoc, int bImported)
{
    // A file is modelled once, and only if it holds exactly one package block and has a symbol
    // table. A different number of statements is reported by CheckSingleStatement, not here.
    if (m_bModelBuilt || GetStatementCount() != 1 || !m_pSymbolTable)
        return;
    // The flag is set before the walk, because declaring a class imports its base and interfaces.
    // If that leads back to this file, the second call stops at the test above instead of
    // declaring everything twice.
    m_bModelBuilt = 1;
    CSymbolHolder* pSymbols = m_pSymbolTable;
    const CString package = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    Cstmt* pPackage = GetStatement(0);
    // Embed metadata stands before the class it belongs to, so its source and font name must
    // outlive one pass of the loop. DeclareClass receives them by reference and empties them once
    // used, so the next class does not inherit them.
    CString embedSource;
    CString embedFont;
    const int count = pPackage->GetMemberCount();
    for (int i = 0; i < count; ++i) {
        Cstmt* pMember = pPackage->GetMember(i);
        if (!pMember || pMember->IsImport())
            continue;
        if (pMember->IsEmbed()) {
            pMember->GetEmbedSource(embedSource);
            pMember->GetEmbedFontName(embedFont);
            // Without a dot ReverseFind gives -1, so Mid starts at 0 and the whole source counts
            // as the extension. A "fon" source stays as written; others are turned into a project
            // path in place.
            CString extension = embedSource.Mid(embedSource.ReverseFind('.') + 1);
            extension.MakeLower();
            if (extension != "fon")
                QxMakeProjectPath(pDoc, embedSource);
            continue;
        }
        if (pMember->IsNamespace()) {
            CString name;
            CString uri;
            pMember->GetName(name);
            pMember->GetNamespaceValue(uri);
            const CString qualified = Joined(package, name);
            // A namespace declared without a value is identified by its own qualified name:
            // "namespace hidden" in package "app" gets the URI "app:hidden".
            if (uri.IsEmpty())
                uri = qualified;
            // DeclareClass looks up the URI of the open namespace under this same qualified key,
            // so a namespace has to be entered before a class that uses it is declared.
            if (pDoc)
                QxNamespaceMap(pDoc).SetAt(qualified, uri);
            if (pSymbols->m_pClass)
                pSymbols->m_pClass->m_bNamespaceDefinition = 1;
            pSymbols->m_bNamespaceScript = 1;
            auto* pInit = Keep(new CClassScriptInitMethod(pSymbols, nullptr, package, name, CString(), CString(), 0, 0, 0));
            if (IsHelperFile())
                pInit->m_bInHelperClass = 1;
            CScriptTraits* pScript = MakeScript(pDoc, *this, bImported, pInit);
            // The initialiser was made before the script took its number, so the number is copied
            // back now.
            pInit->m_nScriptNumber = pScript->m_nScriptNumber;
            auto* pSlot = new CSlotInfoAS3;
            pSlot->m_Name = CQNameAS3(package, kAbcNsPackage, name, kAbcQName);
            pSlot->m_nTraitKind = kAbcTraitConst;
            pSlot->m_Type = CQNameAS3("", kAbcNsPackage, "Namespace", kAbcQName);
            // The slot holds the URI as its constant value, so the namespace object exists without
            // any statement in the initialiser.
            pSlot->SetDefaultValue(uri, "namespace");
            pScript->AddMember(pSlot);
            continue;
        }
        if (pMember->IsClass() || pMember->IsInterface()) {
            DeclareClass(pDoc, bImported, pMember, embedSource, embedFont, package);
            continue;
        }
        if (pMember->IsFunctionDeclaration()) {
            auto* pFunction = dynamic_cast<Cfunction_general*>(pMember);
            CString name;
            pMember->GetName(name);
            auto* pMethod = Keep(new CClassFunction(pSymbols, package, name, pFunction));
            pMethod->m_pExceptionContainer = this;
            pMethod->m_bMemberFunction = 1;
            pMethod->MarkStatic();
            pSymbols->AddMethodInfo(pMethod);
            // A getter and a setter share one name. The first of them makes the entry and the
            // second finds the name taken, but both still get a method record and a script.
            if (pSymbols->IsMemberNameFree(name, CString())) {
                auto* pEntry = new CClassVariable(name, package, name, pFunction->GetExtras().m_strAccess, 1);
                pEntry->m_pFunctionNode = pFunction;
                pEntry->m_bGetter = pFunction->m_bGetter;
                pEntry->m_bSetter = pFunction->m_bSetter;
                pSymbols->AddClassVariable(pEntry);
            }
            SetMethodDefaults(pMethod);
            // This and the trait kind have to follow SetMethodDefaults, which has just set the
            // slot id to 0 and the kind to plain method.
            pMethod->m_nSlotId = 1;
            pMethod->m_nTraitKind = pFunction->m_bGetter   ? kAbcTraitGetter
                                    : pFunction->m_bSetter ? kAbcTraitSetter
                                                           : kAbcTraitMethod;
            pMethod->m_nTraitAttributes = Has(pFunction->GetExtras().m_strAccess, "final") ? kAbcTraitFinal : 0;
            pMethod->SetReturnTypeFromNode();
            QxBuildMethodSignature(pMethod, pFunction, pSymbols, package);
            pMethod->m_Name = CQNameAS3(package, kAbcNsPackage, name, kAbcQName);
            auto* pInit = Keep(new CClassScriptInitMethod(pSymbols, nullptr, package, name, CString(), CString(),
                                                               0, bImported ? 0 : 1, m_bMainTimelineLinked));
            CScriptTraits* pScript = MakeScript(pDoc, *this, bImported, pInit);
            pInit->m_nScriptNumber = pScript->m_nScriptNumber;
            pInit->m_bPackageScriptInit = 1;
            // The function is a trait of the script itself, not of a class, which is what makes it
            // reachable by its package name.
            pScript->AddTrait(pMethod);
            continue;
        }
        if (pMember->IsVariableStatement() && pMember->GetDeclaredVariableCount() > 0) {
            const CString& source = pSymbols->m_strClassName;
            auto* pInit = Keep(new CClassScriptInitVariableStmt(pSymbols, nullptr, package, source, CString(),
                                                                     CString(), 0, bImported ? 0 : 1,
                                                                     m_bMainTimelineLinked));
            CScriptTraits* pScript = MakeScript(pDoc, *this, bImported, pInit);
            // The variable's type or initialiser may name a class private to this file, so the
            // script offers those classes as slots as well.
            AddPrivateClassSlots(pDoc, pSymbols, pScript);
            pInit->m_nScriptNumber = pScript->m_nScriptNumber;
            pInit->m_bPackageScriptInit = 1;
            // MakeScript has just reset the stack and the scope depth to 1, so both are raised
            // only now.
            pInit->m_nMaxStack = 2;
            pInit->m_nBodyScopeDepth = 2;
            pInit->m_bOwnsStatements = 0;   // the package block keeps the statement
            CString name, attributes, type, typePackage, valueText, valueKind;
            CStringArray argNames;
            CStringArray argPackages;
            pMember->GetDeclarationInfo(0, name, attributes, type, typePackage, valueText, valueKind, argNames,
                                        argPackages);
            auto* pEntry = new CClassVariable(source, package, name, attributes, 0);
            pEntry->m_strTypeName = type;
            pEntry->m_strTypePackage = typePackage;
            pEntry->m_bHasTypeArgs = argNames.GetSize() > 0;
            pSymbols->AddClassVariable(pEntry);
            // The statement becomes the body of the script initialiser, so the variable receives
            // its value when the script first runs.
            pInit->AddStatement(pMember);
            auto* pSlot = new CSlotInfoAS3;
            pSlot->m_Name = CQNameAS3(package, kAbcNsPackage, source, kAbcQName);
            pSlot->m_nTraitKind = kAbcTraitConst;
            // A class private to the file lives in the private namespace, and a public name would
            // not find it. SettlePrivateClasses repairs only types with an empty package, so the
            // choice is made here directly.
            pSlot->m_Type = IsPrivateClassOf(pSymbols, type)
                              ? CQNameAS3(pSymbols->GetFilePrivatePackage(), kAbcNsPrivate, type, kAbcQName)
                                                             : CQNameAS3(typePackage, kAbcNsPackage, type, kAbcQName);
            // The value comes from the initialiser's statement, so the slot carries no constant.
            pSlot->m_strValueKind = "valueisname";
            pScript->AddMember(pSlot);
        }
    }
}

// ---------------------------------------------------------------------------
// A class or interface

void CPackageFile::DeclareClass(CZivProject* pDoc, int bImported, Cstmt* pClass, CString& strEmbedSource,
                                CString& strEmbedFontName, const CString& strPackage)
{
    // DeclareFilePrivateClasses calls this too. The object is then the helper file with its own
    // symbol table, and strPackage is the private package of the file that contains the class.
    CSymbolHolder* pSymbols = m_pSymbolTable;
    if (!pClass || !pSymbols)
        return;
    const CString& P = strPackage;
    CString attributes;
    pClass->GetAttributes(attributes);
    const bool bDynamic = Has(attributes, "dynamic");
    const bool bFinalClass = Has(attributes, "final");
    const bool bInterface = pClass->IsInterface() != 0;
    const bool bHelper = IsHelperFile() != 0;
    CString C;
    pClass->GetName(C);
    // For class Main in package "app" this is "app:Main". It names the protected and static
    // protected namespaces and, for an interface, the namespace of its methods.
    const CString protectedName = Joined(P, C);
    const CString privateKey = pSymbols->GetPrivateNamespaceKey();
    pSymbols->m_strDefinitionName = C;

    // The open namespace of the table and its URI.
    CString openUri;
    // A namespace outside any package may have a key such as ":hidden", while the map's keys are
    // built by Joined, which writes no colon for an empty package. The leading colon is dropped so
    // that the lookup matches. If nothing is found, openUri stays empty.
    if (!pSymbols->m_strOpenNamespaceKey.IsEmpty() && pDoc) {
        CString key = pSymbols->m_strOpenNamespaceKey;
        if (key.Left(1) == ":")
            key = key.Mid(1);
        QxNamespaceMap(pDoc).Lookup(key, openUri);
    }
    const CString& openKey = pSymbols->m_strOpenNamespaceKey;
    const CString& openName = pSymbols->m_strOpenNamespaceName;

    CString baseName;
    CString basePackage;
    pClass->GetBaseClass(baseName, basePackage);
    CStringArray interfaceNames;
    CStringArray interfacePackages;
    pClass->GetInterfaceLists(interfaceNames, interfacePackages);
    m_strBaseClassName = baseName;
    m_strBasePackage = basePackage;
    // An interface has no superclass in the class model; what it extends becomes the first of its
    // interfaces. The two lists run in parallel, so both get the new entry at index 0.
    if (bInterface && !baseName.IsEmpty()) {
        interfaceNames.InsertAt(0, baseName);
        interfacePackages.InsertAt(0, basePackage);
    }
    if (pSymbols->m_pClass) {
        pSymbols->m_pClass->m_BaseName = baseName;
        pSymbols->m_pClass->m_BasePackage = basePackage;
        pSymbols->m_pClass->m_InterfaceNames.Copy(interfaceNames);
        pSymbols->m_pClass->m_InterfacePackages.Copy(interfacePackages);
        if (bInterface)
            pSymbols->m_pClass->m_bInterface = 1;
    }
    // The base is joined by a dot, as in "flash.display.Sprite", unlike namespace names, which use
    // a colon.
    pSymbols->m_strBaseClass = baseName.IsEmpty() ? CString()
                               : basePackage.IsEmpty() ? baseName
                                                       : basePackage + "." + baseName;
    if (bInterface)
        pSymbols->m_bInterface = 1;
    // The base class and the interfaces come from their class files too.
    ImportClassFile(pDoc, basePackage, baseName, bInterface);
    for (int i = 0; i < interfaceNames.GetSize(); ++i)
        ImportClassFile(pDoc, interfacePackages[i], interfaceNames[i], TRUE);

    // Embed metadata on the class itself.
    if (!strEmbedSource.IsEmpty() && strEmbedSource.Find('.') >= 0) {
        // The source and the font name are consumed here and then emptied in the caller, so one
        // Embed serves one class.
        auto* pEmbed = new CEmbedBytes(C, P, strEmbedSource);
        pEmbed->m_strFontName = strEmbedFontName;
        QxAddAS3EmbedRecord(pDoc, pEmbed);
        strEmbedSource.Empty();
        strEmbedFontName.Empty();
    }

    // Class traits and class initialiser.
    auto* pClassTraits = Keep(new CClassTraits(pSymbols));
    // Class traits are registered before the members are read, and AddPrivateClassSlots depends on
    // their presence in the table.
    pSymbols->AddClassTraits(pClassTraits);
    pClassTraits->m_bBuiltFromSource = 1;
    pClassTraits->m_bImported = bImported;
    pClassTraits->m_Name = CQNameAS3(C + "$", kAbcNameNone);
    pClassTraits->m_SuperName = CQNameAS3("Class", kAbcNameNone);
    auto* pClassInit = Keep(new CClassInitMethod(pSymbols, P, C));
    // The class initialiser enters the method table ahead of the members' methods. Its position is
    // the anchor from which placeStatic counts.
    pSymbols->AddMethodInfo(pClassInit);
    if (bHelper)
        pClassInit->m_bInHelperClass = 1;
    pClassTraits->m_pInitMethod = pClassInit;
    SetMethodDefaults(pClassInit);
    pClassInit->m_Name = CQNameAS3(C + "cinit", kAbcNameNone);

    auto* pInstance = Keep(new CInstanceTraits(pSymbols));
    // The constructor object is needed from the start because member variables add their
    // statements to it. It enters the method table later, either where the source declares it or
    // after the last member.
    auto* pConstructor = Keep(new CClassConstructor(pSymbols, P, C));
    pConstructor->m_pExceptionContainer = this;
    const CQNameAS3 className = bHelper ? CQNameAS3(P, kAbcNsPrivate, C, kAbcQName)
                                        : CQNameAS3(P, kAbcNsPackage, C, kAbcQName);
    bool bExplicitConstructor = false;
    // Static methods take their dispatch ids from here in source order: three of them get 3, 4 and
    // 5. Getters and setters count like other static methods.
    int nextStaticDispId = 3;
    int staticMethodCount = 0;
    int nestedFunctionCount = 0;

    // The members, each function preceded by the function literals inside it.
    std::vector<Cstmt*> members;
    // A method f with two function literals is listed as literal, literal, f. The search below for
    // the function that holds a literal depends on this order: the holder is the next declaration
    // after it.
    for (int i = 0; i < pClass->GetMemberCount(); ++i) {
        Cstmt* pMember = pClass->GetMember(i);
        if (!pMember)
            continue;
        if (pMember->IsFunctionDeclaration())
            if (auto* pFunction = dynamic_cast<Cfunction_general*>(pMember))
                for (int n = 0; n < pFunction->GetNestedFunctionCount(); ++n)
                    if (Cfunction_general* pNested = pFunction->GetNestedFunction(n);
                        pNested && pNested->IsFunctionLiteral())
                        members.push_back(pNested);
        members.push_back(pMember);
    }

    // Places a static method (or a literal of one) after the class
    // initialiser and the static methods before it.
    auto placeStatic = [&](CMethodInfoAS3* pMethod) {
        // With the class initialiser at position 4, two static methods and one literal already
        // counted, the new method goes to index 4 + 1 + 3 = 8. If the table is not that long, the
        // method is appended.
        int at = 0;
        for (int m = 0; m < pSymbols->GetMethodInfoCount(); ++m)
            if (pSymbols->GetMethodInfo(m) == pClassInit)
                at = m;
        const int index = at + 1 + staticMethodCount + nestedFunctionCount;
        if (index < pSymbols->GetMethodInfoCount())
            pSymbols->InsertMethodInfo(index, pMethod);
        else
            pSymbols->AddMethodInfo(pMethod);
    };

    CString memberEmbedSource;
    CString memberEmbedFont;
    // Remembers which slots need an explicit id. The ids themselves are given out after the loop,
    // when the order of the traits is settled.
    std::set<const CSlotInfoAS3*> numbered;
    CAbcDocument* pAbc = QxAbcDocumentOf(pDoc);
    const bool bSwf10 = pAbc && pAbc->IsSwf10OrLater();
    for (size_t index = 0; index < members.size(); ++index) {
        Cstmt* pMember = members[index];
        if (pMember->IsEmpty() || pMember->IsImport() || pMember->IsUseNamespace())
            continue;
        auto* pFunction = dynamic_cast<Cfunction_general*>(pMember);
        if (pFunction && (pMember->IsFunctionDeclaration() || pMember->IsFunctionLiteral())) {
            CString name;
            pFunction->GetName(name);
            const bool bLiteral = pFunction->IsFunctionLiteral() != 0;
            // A function literal may carry the class's name without being its constructor, so
            // literals are ruled out first.
            if (!bLiteral && name == C) {
                // The constructor.
                bExplicitConstructor = true;
                pConstructor->SetFunctionNode(pFunction);
                pSymbols->AddMethodInfo(pConstructor);
                if (bHelper)
                    pConstructor->m_bInHelperClass = 1;
                SetMethodDefaults(pConstructor);
                pConstructor->m_Name = className;
                pConstructor->SetReturnTypeFromNode();
                if (pSymbols->IsMemberNameFree(C, CString())) {
                    auto* pEntry = new CClassVariable(C, P, C, pFunction->GetExtras().m_strAccess, 1);
                    pEntry->m_pFunctionNode = pFunction;
                    pEntry->m_bInterface = bInterface;
                    pEntry->m_bConstructor = 1;
                    pSymbols->AddClassVariable(pEntry);
                }
                // The constructor then leaves the loop without becoming a trait. The player
                // reaches it as the initialiser of the instance traits, which is set near the end.
                QxBuildMethodSignature(pConstructor, pFunction, pSymbols, P);
                continue;
            }
            const CString& access = pFunction->GetExtras().m_strAccess;
            const bool bFinal = Has(access, "final");
            const bool bOverride = Has(access, "override");
            const bool bStatic = Has(access, "static");
            const bool bProxy = Has(access, "flash_proxy");
            CMethodInfoAS3* pMethod = nullptr;
            if (bLiteral) {
                // A literal is a closure made where it stands: a function
                // record of the file (which lists the literal's function).
                int at = -1;
                // The closure refers to its function by its position in the file's function list;
                // -1 means that the list does not contain it.
                for (int f = 0; f < GetFunctionCount() && at < 0; ++f)
                    if (GetFunction(f) == pFunction)
                        at = f;
                auto* pClosure = Keep(new CClassClosureMethod(pSymbols, this, at, P, C));
                pClosure->m_pFunctionNode = pFunction;
                // A closure keeps its own exception records, while the constructor and the named
                // methods share those of the file.
                pClosure->m_pExceptionContainer = pClosure;
                pMethod = pClosure;
                bool bInStatic = false;
                // Other literals on the way are passed over, since the first function declaration
                // ahead is the one that holds this literal. If none is found within the limit, the
                // literal counts as belonging to instance code.
                for (size_t ahead = index + 1; ahead < members.size() && ahead <= index + kMaxMembersAhead; ++ahead)
                    if (members[ahead]->IsFunctionDeclaration()) {
                        bInStatic = Has(static_cast<Cfunction_general*>(members[ahead])->GetExtras().m_strAccess, "static");
                        break;
                    }
                if (bInStatic)
                    placeStatic(pMethod);
                else
                    pSymbols->AddMethodInfo(pMethod);
                ++nestedFunctionCount;
            } else {
                auto* pClassMethod = Keep(new CClassFunction(pSymbols, P, C, pFunction));
                pClassMethod->m_pExceptionContainer = this;
                pClassMethod->m_bMemberFunction = 1;
                pMethod = pClassMethod;
                if (bStatic) {
                    placeStatic(pMethod);
                    ++staticMethodCount;
                } else {
                    pSymbols->AddMethodInfo(pMethod);
                }
            }
            if (bHelper)
                pMethod->m_bInHelperClass = 1;
            // The defaults also write the slot id and trait kind, so the named method's real
            // values are set further down, after its namespace is known.
            SetMethodDefaults(pMethod);
            pMethod->SetReturnTypeFromNode();
            QxBuildMethodSignature(pMethod, pFunction, pSymbols, P);
            // A literal has no name that the class could be asked for, so it gets neither a member
            // entry nor a trait.
            if (bLiteral)
                continue;

            // The member entry and the trait's name.
            const bool bOpen = !openName.IsEmpty() && access.Find(openName) == 0;
            bool bNamespaced = false;
            // A flash_proxy method takes the player's fixed URI; other methods start from the URI
            // of the table's open namespace. The value matters only if the method turns out to be
            // namespaced.
            CString uri = bProxy ? CString(kProxyNamespaceUri) : openUri;
            // The name is tested within the open namespace if the method is in it, so the same
            // name can exist there and in the class proper. A getter and setter pair makes one
            // entry.
            if (pSymbols->IsMemberNameFree(name, bOpen ? openKey : CString())) {
                auto* pEntry = new CClassVariable(C, P, name, access, 1);
                if (bOpen) {
                    pEntry->m_strNamespaceKey = openKey;
                    pEntry->m_strNamespaceName = openName;
                    pEntry->m_strNamespaceUri = uri;
                    bNamespaced = true;
                } else if (bProxy) {
                    pEntry->m_strNamespaceKey = "flash.utils:flash_proxy";
                    pEntry->m_strNamespaceName = "flash_proxy";
                    pEntry->m_strNamespaceUri = kProxyNamespaceUri;
                    bNamespaced = true;
                }
                // The accessor flags describe the function that made the entry, so for a pair they
                // are those of the accessor declared first.
                pEntry->m_bGetter = pFunction->m_bGetter;
                pEntry->m_bSetter = pFunction->m_bSetter;
                pEntry->m_pFunctionNode = pFunction;
                pEntry->m_bInterface = bInterface;
                pSymbols->AddClassVariable(pEntry);
            } else if (CClassVariable* pFirst = pSymbols->FindClassVariable(
                           bOpen && !openKey.IsEmpty() ? openKey + ":" + name : name);
                       pFirst && !pFirst->m_strNamespaceUri.IsEmpty()) {
                // The second accessor of a name takes the first one's namespace.
                bNamespaced = true;
                uri = pFirst->m_strNamespaceUri;
            }
            // The order of the tests decides. A namespace from source comes first, then interface
            // methods, which use the URI "P:C". Static methods follow, judged by their access word
            // and internal if there is none. For the rest, no attributes or "internal" gives the
            // package's internal namespace, and what is left over is public: "override public"
            // ends there with an empty namespace name.
            MethodPlace place{CNamespaceAS3(), false};
            if (bNamespaced)
                place = {CNamespaceAS3(uri, kAbcNsNamespace), bStatic};
            else if (bInterface)
                place = {CNamespaceAS3(protectedName, kAbcNsNamespace), false};
            else if (bStatic && Has(access, "public"))
                place = {CNamespaceAS3("", kAbcNsPackage), true};
            else if (bStatic && Has(access, "private"))
                place = {CNamespaceAS3(privateKey, kAbcNsPrivate), true};
            else if (bStatic && Has(access, "protected"))
                place = {CNamespaceAS3(protectedName, kAbcNsStaticProtected), true};
            else if (bStatic)
                place = {CNamespaceAS3(P, kAbcNsPackageInternal), true};
            else if (Has(access, "internal") || CString(access).Trim().IsEmpty())
                place = {CNamespaceAS3(P, kAbcNsPackageInternal), false};
            else if (Has(access, "protected"))
                place = {CNamespaceAS3(protectedName, kAbcNsProtected), false};
            else if (Has(access, "private"))
                place = {CNamespaceAS3(privateKey, kAbcNsPrivate), false};
            else
                place = {CNamespaceAS3("", kAbcNsPackage), false};
            pMethod->m_Name = CQNameAS3(place.ns, name, kAbcQName);
            // Only methods on the class traits take a dispatch id; instance methods keep 0, and
            // the counter does not move for them.
            pMethod->m_nSlotId = place.bStatic ? nextStaticDispId++ : 0;
            (place.bStatic ? static_cast<CTraitsAS3*>(pClassTraits) : pInstance)->AddTrait(pMethod);
            pMethod->m_nTraitKind = pFunction->m_bGetter   ? kAbcTraitGetter
                                    : pFunction->m_bSetter ? kAbcTraitSetter
                                                           : kAbcTraitMethod;
            // The player rejects a method that replaces an inherited one without the override
            // mark. Static methods are not inherited by subclasses, so they are marked final even
            // without the word in the source.
            if (bOverride)
                pMethod->m_nTraitAttributes = kAbcTraitOverride | (bFinal ? kAbcTraitFinal : 0);
            else
                pMethod->m_nTraitAttributes = bStatic || bFinal ? kAbcTraitFinal : 0;
            continue;
        }
        if (pMember->IsVariableStatement()) {
            for (int j = 0; j < pMember->GetDeclaredVariableCount(); ++j) {
                CString name, attrs, typeName, typePackage, valueText, valueKind;
                CStringArray argNames;
                CStringArray argPackages;
                pMember->GetDeclarationInfo(j, name, attrs, typeName, typePackage, valueText, valueKind, argNames,
                                            argPackages);
                // A boolean, int or double can sit in the slot as its starting value, so no code
                // has to run for it. Other values, and a missing one, count as needing an
                // initialiser, and so do const and static variables. The branches below refine
                // this by access.
                bool bNeedsInit = !(valueKind == "true" || valueKind == "false" || valueKind == "int" ||
                                    valueKind == "double");
                if (Has(attrs, "const") || Has(attrs, "static"))
                    bNeedsInit = true;
                if (typeName == "Class" && !memberEmbedSource.IsEmpty()) {
                    QxEmbeddedAsset asset;
                    // A file that is nowhere gets no class: the variable
                    // keeps its own initialiser (the message has been shown).
                    if (QxResolveEmbeddedAsset(pDoc, memberEmbedSource, memberEmbedFont, C, P, asset)) {
                        // The generated class's own Embed metadata enters
                        // the asset in the embed list when it is compiled.
                        if (AssetClassDeclarer()) {
                            AssetClassDeclarer()(pDoc, asset);
                        } else {
                            auto* pEmbed = new CEmbedBytes(asset.className, P, asset.path);
                            pEmbed->m_strFontName = asset.fontName;
                            QxAddAS3EmbedRecord(pDoc, pEmbed);
                        }
                        // The variable's initialiser becomes the name of the generated class,
                        // qualified by the package. "[Embed] var Logo:Class" thus behaves as if
                        // the source had assigned the class to it.
                        if (Cvar_declaration* pDeclaration = pMember->GetDeclaration(j)) {
                            auto* pName = new Cexpr_identifier(pMember->m_nLine, asset.className);
                            pName->SetQualifier(P);
                            pDeclaration->SetInitialiser(pName);
                        }
                        // The declaration was just changed, so its value text and kind are read
                        // again; the slot below would otherwise be built from the old initialiser.
                        pMember->GetDeclarationInfo(j, name, attrs, typeName, typePackage, valueText, valueKind,
                                                    argNames, argPackages);
                    }
                }
                // The metadata belongs to the variable right after it. It is emptied even when
                // that variable is no Class, so it cannot pass to a later one.
                memberEmbedSource.Empty();
                memberEmbedFont.Empty();

                const bool bOpen = !openName.IsEmpty() && attrs.Find(openName) == 0;
                auto* pEntry = new CClassVariable(C, P, name, attrs, 0);
                if (bOpen) {
                    pEntry->m_strNamespaceKey = openKey;
                    pEntry->m_strNamespaceName = openName;
                    pEntry->m_strNamespaceUri = openUri;
                }
                pEntry->m_strTypeName = typeName;
                pEntry->m_strTypePackage = typePackage;
                pEntry->m_bHasTypeArgs = argNames.GetSize() > 0;
                pSymbols->AddClassVariable(pEntry);
                // The tests below compare the whole text with "const" or with nothing, and a
                // leading blank would make them fail.
                attrs.TrimLeft();

                auto* pSlot = new CSlotInfoAS3;
                pSlot->m_Type = TypeName(typeName, typePackage);
                pSlot->m_Type.m_TypeArgNames.Copy(argNames);
                pSlot->m_Type.m_TypeArgPackages.Copy(argPackages);
                pSlot->SetDefaultValue(valueText, valueKind);
                const bool bConst = Has(attrs, "const");
                const bool bStatic = Has(attrs, "static");
                // A constant whose value kind is known can be kept in the slot itself, so in most
                // branches it needs no statement in a constructor.
                const bool bLiteralConst = bConst && !valueKind.IsEmpty();
                CNamespaceAS3 ns;
                bool bClassSlot = false;
                bool bNumbered = false;
                // Null means that the slot's stored value is enough and that no code runs for the
                // variable.
                CMethodInfoAS3* pRunsIn = nullptr;
                int kind = bConst ? kAbcTraitConst : kAbcTraitSlot;
                if (bOpen) {
                    kind = kAbcTraitSlot;
                    ns = CNamespaceAS3(openUri, kAbcNsNamespace);
                    bClassSlot = bNumbered = bStatic;
                    pRunsIn = bStatic ? static_cast<CMethodInfoAS3*>(pClassInit)
                                      : (bNeedsInit ? pConstructor : nullptr);
                } else if (bStatic) {
                    // Without an access word the variable is internal to the package. Static
                    // variables are initialised by the class initialiser even if their value is a
                    // simple constant, and they are stored on the class traits.
                    ns = Has(attrs, "protected") ? CNamespaceAS3(protectedName, kAbcNsStaticProtected)
                         : Has(attrs, "private") ? CNamespaceAS3(privateKey, kAbcNsPrivate)
                         : Has(attrs, "public")  ? CNamespaceAS3("", kAbcNsPackage)
                                                 : CNamespaceAS3(P, kAbcNsPackageInternal);
                    bClassSlot = bNumbered = true;
                    pRunsIn = pClassInit;
                } else if (attrs.IsEmpty() || Has(attrs, "internal") || attrs == "const") {
                    // Here only a bare "const" with a known value kind is spared from the
                    // constructor. "internal var n:int = 5" keeps 5 in the slot and also runs its
                    // statement.
                    ns = CNamespaceAS3(P, kAbcNsPackageInternal);
                    if (!(attrs == "const" && !valueKind.IsEmpty()))
                        pRunsIn = pConstructor;
                } else if (Has(attrs, "protected") || Has(attrs, "private")) {
                    ns = Has(attrs, "protected") ? CNamespaceAS3(protectedName, kAbcNsProtected)
                                                 : CNamespaceAS3(privateKey, kAbcNsPrivate);
                    if (bNeedsInit && !bLiteralConst)
                        pRunsIn = pConstructor;
                } else {
                    ns = CNamespaceAS3("", kAbcNsPackage);
                    // From SWF 10 on, a public variable with a known value kind relies on the slot
                    // alone. Before that, a string value still needs the constructor: "public var
                    // s:String = "a"" runs a statement in SWF 9 output but not in SWF 10 output.
                    if (bSwf10 ? valueKind.IsEmpty() : (bNeedsInit && !bLiteralConst))
                        pRunsIn = pConstructor;
                }
                pSlot->m_Name = CQNameAS3(ns, name, kAbcQName);
                pSlot->m_nTraitKind = kind;
                if (bNumbered)
                    numbered.insert(pSlot);
                (bClassSlot ? static_cast<CTraitsAS3*>(pClassTraits) : pInstance)->AddMember(pSlot);
                // The statement holds the declarations of all its variables, so it is added with
                // the first one; adding it for each would run the same initialisers several times.
                if (j == 0 && pRunsIn)
                    pRunsIn->AddStatement(pMember);
            }
            continue;
        }
        if (pMember->IsEmbed()) {
            // The source is kept as written until the next variable statement, where
            // QxResolveEmbeddedAsset searches for the file.
            pMember->GetEmbedSource(memberEmbedSource);
            pMember->GetEmbedFontName(memberEmbedFont);
            continue;
        }
        if (pMember->IsBlock()) {
            // The statements of a bare block in the class body run once, when the class is
            // created. They share the class initialiser with the static variables in source order,
            // so a block sees the values of static variables declared above it.
            for (int s = 0; s < pMember->GetStatementCount(); ++s)
                pClassInit->AddStatement(pMember->GetStatement(s));
            continue;
        }
        if (pMember->IsExpressionStatement())
            pClassInit->AddStatement(pMember);
    }

    // The default constructor.
    if (!bExplicitConstructor) {
        // The constructor is registered after the members here, since no declaration fixed its
        // place. It may already hold the statements of member variables.
        pSymbols->AddMethodInfo(pConstructor);
        if (bHelper)
            pConstructor->m_bInHelperClass = 1;
        SetMethodDefaults(pConstructor, bInterface ? 0 : 1);
        pConstructor->m_Name = className;
        // An interface has no code to run, so its initialiser needs no scope, locals or stack. The
        // zeros must follow SetMethodDefaults, which writes 1 for both counts.
        if (bInterface) {
            pConstructor->m_nLocalCount = 0;
            pConstructor->m_nMaxStack = 0;
        }
    }

    // Slot ids: numbered slots count from 1; the others keep 0 until a
    // numbered slot has been met.
    for (CTraitsAS3* pTraits : {static_cast<CTraitsAS3*>(pClassTraits), static_cast<CTraitsAS3*>(pInstance)}) {
        // Each trait list counts for itself. The loop above numbers exactly the slots it puts on
        // the class traits, so three static variables get 1, 2 and 3, and instance variables all
        // keep 0, which leaves their places to the player. Methods are passed over because they
        // have dispatch ids instead.
        int counter = 0;
        for (int t = 0; t < pTraits->GetTraitCount(); ++t) {
            auto* pSlot = dynamic_cast<CSlotInfoAS3*>(pTraits->GetTrait(t));
            if (!pSlot)
                continue;
            const bool bNumbered = numbered.count(pSlot) > 0;
            if (bNumbered && counter == 0)
                counter = 1;
            pSlot->m_nSlotId = counter;
            if (bNumbered)
                ++counter;
        }
    }

    // The instance traits.
    pSymbols->AddInstanceTraits(pInstance);
    pInstance->m_bBuiltFromSource = 1;
    pInstance->m_bImported = bImported;
    pInstance->m_pInitMethod = pConstructor;
    // The two halves of the class point at each other, so either can be reached from the other.
    // The class slot made below names only the class traits and relies on this link for the
    // instance side.
    pInstance->m_pClassTraits = pClassTraits;
    pClassTraits->m_pPairedTraits = pInstance;
    pInstance->m_Name = className;
    // A dynamic class lacks the sealed flag, which is what lets its objects gain properties at run
    // time. An interface has no protected namespace flag, as it cannot have protected members.
    pInstance->m_nInstanceFlags = bInterface    ? kAbcClassSealed | kAbcClassInterface
                                  : bDynamic    ? kAbcClassProtectedNs
                                  : bFinalClass ? kAbcClassSealed | kAbcClassFinal | kAbcClassProtectedNs
                                                : kAbcClassSealed | kAbcClassProtectedNs;
    if (bHelper) {
        CString owner;
        GetOwnerClassName(owner);
        // For an owner name of Main and a class Helper this gives "Main.as$25:Helper", which keeps
        // it apart from the "P:C" form used for classes visible outside their file.
        pInstance->m_ProtectedNs = CNamespaceAS3(owner + ".as$25:" + C, kAbcNsProtected);
    } else {
        pInstance->m_ProtectedNs = CNamespaceAS3(protectedName, kAbcNsProtected);
    }
    // The any-name stands for no superclass, which is what the player expects of an interface. For
    // other classes a base private to its file has to be named in the private namespace, and a
    // class without an extends clause gets Object.
    if (bInterface)
        pInstance->m_SuperName = CQNameAS3("*", kAbcNameNone);
    else if (!baseName.IsEmpty() && QxIsFilePrivatePackage(basePackage))
        pInstance->m_SuperName = CQNameAS3(basePackage, kAbcNsPrivate, baseName, kAbcQName);
    else if (!baseName.IsEmpty())
        pInstance->m_SuperName = CQNameAS3(basePackage, kAbcNsPackage, baseName, kAbcQName);
    else
        pInstance->m_SuperName = CQNameAS3("", kAbcNsPackage, "Object", kAbcQName);
    // For an interface the list begins with the interface it extends, inserted above, so that one
    // is recorded like the rest.
    for (int i = 0; i < interfaceNames.GetSize(); ++i) {
        pInstance->m_InterfaceNames.Add(interfaceNames[i]);
        pInstance->m_InterfacePackages.Add(interfacePackages[i]);
        pInstance->AddInterface(new CQNameAS3(interfacePackages[i], kAbcNsPackage, interfaceNames[i], kAbcQName));
    }

    // The script that creates the class (not for a class private to its file).
    if (bHelper)
        return;
    // The initialiser takes the finished instance traits, so it is made after them. A class
    // private to its file has already returned; it is created through its slot in the script of
    // the file's main class.
    auto* pInit = Keep(new CClassScriptInitMethod(pSymbols, pInstance, P, C, basePackage, baseName, 0,
                                                       !bImported || baseName == "Sprite" ? 1 : 0,
                                                       m_bMainTimelineLinked));
    // No initialiser is handed over, so MakeScript makes only the script and its number;
    // registration, defaults and name follow below.
    CScriptTraits* pScript = MakeScript(pDoc, *this, bImported, nullptr);
    pInit->m_nScriptNumber = pScript->m_nScriptNumber;
    pScript->m_pClassInstanceTraits = pInstance;
    auto* pClassSlot = new CSlotInfoAS3;
    pClassSlot->m_Name = CQNameAS3(P, kAbcNsPackage, C, kAbcQName);
    pClassSlot->m_nTraitKind = kAbcTraitClass;
    pClassSlot->m_pClassTraits = pClassTraits;
    pScript->AddMember(pClassSlot);
    // The class's own slot comes first and the private classes follow it, in the order the symbol
    // table lists them.
    AddPrivateClassSlots(pDoc, pSymbols, pScript);
    pSymbols->AddMethodInfo(pInit);
    pInit->m_bPackageScriptInit = 0;
    SetMethodDefaults(pInit);
    // Creating a class needs the base class and the scope object on the stack together, so the
    // default of 1 is raised after the defaults are set.
    pInit->m_nMaxStack = 2;
    pInit->m_Name = CQNameAS3(pScript->m_Name.m_strName + "$init", kAbcNameNone);
    pScript->m_pInitMethod = pInit;
}

// ---------------------------------------------------------------------------
// Checks around the build

void CPackageFile::ImportClassFile(CZivProject* pDoc, const CString& strPackage, const CString& strName,
                                   BOOL bInterface)
{
    // Classes without a class file, such as those built into the player, have nothing to import,
    // and a class private to a file is declared with that file.
    if (!pDoc || QxIsFilePrivatePackage(strPackage) || !QxHasClassFile(pDoc, strPackage, strName))
        return;
    // The import record lives only for this call; it stands in for an import statement the source
    // need not contain for its base class or interfaces.
    CPackageImport import(strPackage, strName, 0);
    import.m_bAsInterface = bInterface ? 1 : 0;
    ImportPackage(pDoc, &import);
}

namespace {

// The package files of the classes the parse found after a file's package
// block, in the order they were made.
std::vector<CHelperPackageFile*> HelperFilesOf(CZivProject* pDoc, const CPackageFile& file)
{
    std::vector<CHelperPackageFile*> helpers;
    // A helper file has no helpers of its own, so the search ends here for it.
    if (file.IsHelperFile())
        return helpers;
    CString package;
    CString className;
    file.GetNames(package, className);
    // The visitor returns false throughout, so the walk covers the whole list. A helper belongs to
    // the file if both the package and the class name agree, since the class name alone can occur
    // in several packages.
    QxForEachKeptPackageFile(pDoc, [&](CPackageFile* pFile) {
        if (auto* pHelper = dynamic_cast<CHelperPackageFile*>(pFile);
            pHelper && pHelper->m_strFilePackage == package && pHelper->m_strFileClass == className)
            helpers.push_back(pHelper);
        return false;
    });
    return helpers;
}

} // namespace

BOOL CPackageFile::CheckSingleStatement(CZivProject* pDoc)
{
    // A second package block can show up in two places: as a second statement of this file, or
    // inside a helper file made from what follows the first block. The smallest line number is
    // kept, so the message points at the first extra block.
    int secondLine = GetStatementCount() > 1 ? GetStatement(1)->m_nLine : 0;
    for (CHelperPackageFile* pHelper : HelperFilesOf(pDoc, *this))
        for (int s = 0; s < pHelper->GetStatementCount(); ++s)
            if (const Cstmt* pStatement = pHelper->GetStatement(s); pStatement && pStatement->IsPackage())
                if (secondLine == 0 || pStatement->m_nLine < secondLine)
                    secondLine = pStatement->m_nLine;
    if (GetStatementCount() == 1 && secondLine == 0)
        return TRUE;
    const CString package = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    CString text = "Class: " + (package.IsEmpty() ? m_strClassName : package + "." + m_strClassName) + "\r\n\r\n";
    CString line;
    if (GetStatementCount() == 0)
        line = "Line 1: expecting a package";
    else
        line.Format("Line %d: There can only be 1 package block.", secondLine);
    QxRunReport().Tell(text + line, MB_OK, ReportSeverity::kError,
                       package.IsEmpty() ? m_strClassName : package + "." + m_strClassName);
    // The mark stays on the file, so QxFindFailedPackageFile can find it after this call has
    // returned.
    m_bValid = 0;
    return FALSE;
}

void CPackageFile::DeclareFilePrivateClasses(CZivProject* pDoc)
{
    if (!m_pSymbolTable)
        return;
    // The private package is taken from this file's table and passed to the helpers, so that a
    // class's declaration and the lookups in AddPrivateClassSlots use the same name.
    const CString filePackage = m_pSymbolTable->GetFilePrivatePackage();
    for (CHelperPackageFile* pHelper : HelperFilesOf(pDoc, *this)) {
        if (pHelper->m_bModelBuilt)
            continue;
        // Sharing the flag with BuildScriptModel keeps a helper from being modelled twice,
        // whichever of the two reaches it first.
        pHelper->m_bModelBuilt = 1;
        for (int s = 0; s < pHelper->GetStatementCount(); ++s)
            if (Cstmt* pStatement = pHelper->GetStatement(s); pStatement && pStatement->IsClass()) {
                // Embed metadata from the main package block must not leak into these classes, so
                // each gets fresh empty strings.
                CString noSource;
                CString noFont;
                pHelper->DeclareClass(pDoc, 0, pStatement, noSource, noFont, filePackage);
            }
    }
}

void CPackageFile::SettlePrivateClasses(CZivProject* pDoc)
{
    CSymbolHolder* pSymbols = m_pSymbolTable;
    if (!pSymbols)
        return;
    const CStringArray& classes = pSymbols->GetFilePrivateClasses();
    // The private classes can use one another as well as be used by the main class, so their
    // tables are treated in the same way as the file's own.
    std::vector<CSymbolHolder*> tables{pSymbols};
    for (int i = 0; pDoc && i < classes.GetSize(); ++i)
        if (CSymbolHolder* pHelper = FindTable(pDoc, pSymbols->GetFilePrivatePackage(), classes[i]))
            tables.push_back(pHelper);
    // A type Helper recorded as public with an empty package moves to the file's private namespace
    // if the file has a private class of that name. A type with a package is left alone, and so is
    // one already moved, so running this again changes nothing.
    auto settle = [&](CQNameAS3& type) {
        if (type.m_Ns.m_strName.IsEmpty() && type.m_Ns.m_nKind == kAbcNsPackage && IsPrivateClassOf(pSymbols, type.m_strName))
            type.m_Ns = CNamespaceAS3(pSymbols->GetFilePrivatePackage(), kAbcNsPrivate);
    };
    for (CSymbolHolder* pTable : tables) {
        // The code of the file names those classes in the private namespace.
        for (int i = 0; i < classes.GetSize(); ++i) {
            pTable->MarkPrivateClass(classes[i]);
            // The name may already be in the list, for instance after an earlier run, so it is
            // added only if absent.
            if (!pTable->IsPrivateMemberName(classes[i]))
                pTable->AddPrivateMemberName(classes[i]);
        }
        for (int m = 0; m < pTable->GetMethodInfoCount(); ++m) {
            CMethodInfoAS3* pMethod = pTable->GetMethodInfo(m);
            settle(pMethod->m_ReturnType);
            // Functions without a closure, try or with statement have no activation traits, hence
            // the test. Where they exist, the types of parameters and locals are held a second
            // time in the slots and need the same correction.
            if (CActivationTraits* pActivation = pMethod->GetActivationTraits())
                for (int t = 0; t < pActivation->GetTraitCount(); ++t)
                    if (auto* pSlot = dynamic_cast<CSlotInfoAS3*>(pActivation->GetTrait(t)))
                        settle(pSlot->m_Type);
        }
        // The class, instance and script traits are gathered into one list because their variable
        // slots are corrected alike. Class slots are left out, as they refer to a class through
        // its traits and not through a declared type.
        std::vector<CTraitsAS3*> lists;
        for (int t = 0; t < pTable->GetClassTraitsCount(); ++t)
            lists.push_back(pTable->GetClassTraits(t));
        for (int t = 0; t < pTable->GetInstanceTraitsCount(); ++t)
            lists.push_back(pTable->GetInstanceTraits(t));
        for (int t = 0; t < pTable->GetScriptTraitsCount(); ++t)
            lists.push_back(pTable->GetScriptTraits(t));
        for (CTraitsAS3* pList : lists)
            for (int t = 0; t < pList->GetTraitCount(); ++t)
                if (auto* pSlot = dynamic_cast<CSlotInfoAS3*>(pList->GetTrait(t)); pSlot && pSlot->m_nTraitKind != kAbcTraitClass)
                    settle(pSlot->m_Type);
    }
}
