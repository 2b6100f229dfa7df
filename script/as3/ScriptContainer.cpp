// Script containers, the import of a user class into the document's class
// model, and package files.
#include "script/as3/ScriptContainer.h"

#include "model/ZivProject.h"
#include "script/as3/AbcDocument.h"
#include "common/TextFile.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"
#include "script/JSCompiler.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ExceptionRecordsAS3.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

#include <algorithm>

namespace {

// "a.b" with its dots turned into the class-path separator.
CString PackageFolder(const CString& strPackage)
{
    CString strFolder = strPackage;
    strFolder.Replace('.', '\\');
    return strFolder;
}

} // namespace

CMapStringToString& QxNamespaceMap(CZivProject* pDoc)
{
    return QxAbcDocumentOf(pDoc)->GetAS3NamespaceMap();
}

// ---------------------------------------------------------------------------
// CScriptContainer

CScriptContainer::~CScriptContainer()
{
    for (size_t i = m_Functions.size(); i-- > 0;)
        if (m_FunctionOwned[i])
            delete m_Functions[i];
    if (m_bOwnsStatements)
        for (auto it = m_Statements.rbegin(); it != m_Statements.rend(); ++it)
            delete *it;
    for (auto it = m_ExceptionRecords.rbegin(); it != m_ExceptionRecords.rend(); ++it)
        delete *it;
}

void CScriptContainer::AddCatch(CCatchAS3* pCatch)
{
    if (!pCatch)
        return;
    m_ExceptionRecords.push_back(pCatch);
    m_Catches.push_back(pCatch);
}

void CScriptContainer::AddFinally(CFinallyAS3* pFinally)
{
    if (!pFinally)
        return;
    m_ExceptionRecords.push_back(pFinally);
    m_pLastFinally = pFinally;
}

void CScriptContainer::RemoveExceptionRecords(const Cfunction_general* pOwner)
{
    std::vector<CExceptionRecordAS3*> kept;
    for (CExceptionRecordAS3* pRecord : m_ExceptionRecords) {
        if (pRecord->m_pOwner != pOwner) {
            kept.push_back(pRecord);
            continue;
        }
        m_Catches.erase(std::remove(m_Catches.begin(), m_Catches.end(), pRecord), m_Catches.end());
        if (m_pLastFinally == pRecord)
            m_pLastFinally = nullptr;
        delete pRecord;
    }
    m_ExceptionRecords.swap(kept);
    if (!m_pLastFinally)
        for (CExceptionRecordAS3* pRecord : m_ExceptionRecords)
            if (pRecord->IsFinally())
                m_pLastFinally = static_cast<CFinallyAS3*>(pRecord);
}

void CScriptContainer::AddNestedFunction(CMethodInfoAS3* pMethod)
{
    if (pMethod)
        m_FunctionMethods.push_back(pMethod);
}

CMethodInfoAS3* CScriptContainer::GetNestedFunction(int i) const
{
    return i >= 0 && i < GetNestedFunctionCount() ? m_FunctionMethods[static_cast<size_t>(i)] : nullptr;
}

namespace {

struct BuiltinAncestry
{
    const char* package;
    const char* classes;     // blank-separated class names of the package
    const char* ancestors;   // "package class" pairs, nearest first, separated by ","
};

// The ancestor chains of the player's classes that class scripts extend.
const BuiltinAncestry kBuiltinAncestry[] = {
    {"flash.display", "Sprite",
     "flash.display DisplayObjectContainer,flash.display InteractiveObject,flash.display DisplayObject,"
     "flash.events EventDispatcher"},
    {"flash.display", "MovieClip",
     "flash.display Sprite,flash.display DisplayObjectContainer,flash.display InteractiveObject,"
     "flash.display DisplayObject,flash.events EventDispatcher"},
    {"flash.display", "SimpleButton",
     "flash.display InteractiveObject,flash.display DisplayObject,flash.events EventDispatcher"},
    {"flash.display", "Loader",
     "flash.display DisplayObjectContainer,flash.display InteractiveObject,flash.display DisplayObject,"
     "flash.events EventDispatcher"},
    {"flash.display", "Shape", "flash.display DisplayObject,flash.events EventDispatcher"},
    {"flash.text", "TextField",
     "flash.display InteractiveObject,flash.display DisplayObject,flash.events EventDispatcher"},
    {"flash.net", "URLLoader", "flash.events EventDispatcher"},
    {"flash.display", "Bitmap", "flash.display DisplayObject,flash.events EventDispatcher"},
    {"flash.filters", "ColorMatrixFilter ConvolutionFilter", "flash.filters BitmapFilter"},
    {"flash.utils", "Timer", "flash.events EventDispatcher"},
    {"flash.net", "URLStream", "flash.events EventDispatcher"},
    {"flash.events",
     "ActivityEvent ContextMenuEvent FocusEvent HTTPStatusEvent KeyboardEvent MouseEvent NetStatusEvent "
     "ProgressEvent StatusEvent SyncEvent TextEvent TimerEvent",
     "flash.events Event"},
    // The error events descend from TextEvent through ErrorEvent.
    {"flash.events", "AsyncErrorEvent IOErrorEvent SecurityErrorEvent",
     "flash.events ErrorEvent,flash.events TextEvent,flash.events Event"},
    {"flash.events", "DataEvent ErrorEvent IMEEvent", "flash.events TextEvent,flash.events Event"},
};

bool ListsWord(const char* words, const CString& strWord)
{
    const std::string list = std::string(" ") + words + " ";
    return list.find(" " + std::string(strWord.GetString()) + " ") != std::string::npos;
}

} // namespace

void CScriptContainer::GetBuiltinAncestors(CStringArray& packages, CStringArray& classes, const CString& strPackage,
                                           const CString& strClass)
{
    if (strClass.IsEmpty())
        return;
    for (const BuiltinAncestry& entry : kBuiltinAncestry) {
        if (strPackage != entry.package || !ListsWord(entry.classes, strClass))
            continue;
        const std::string ancestors = entry.ancestors;
        size_t start = 0;
        while (start < ancestors.size()) {
            size_t end = ancestors.find(',', start);
            if (end == std::string::npos)
                end = ancestors.size();
            const std::string pair = ancestors.substr(start, end - start);
            const size_t blank = pair.find(' ');
            packages.InsertAt(0, CString(pair.substr(0, blank).c_str()));
            classes.InsertAt(0, CString(pair.substr(blank + 1).c_str()));
            start = end + 1;
        }
        return;
    }
}

void CScriptContainer::AddStatement(Cstmt* pStatement)
{
    if (pStatement)
        m_Statements.push_back(pStatement);
}

void CScriptContainer::AddFunction(Cfunction_general* pFunction, BOOL bOwned)
{
    if (!pFunction)
        return;
    m_Functions.push_back(pFunction);
    m_FunctionOwned.push_back(bOwned != FALSE);
}

void CScriptContainer::ImportPackage(CZivProject* pDoc, CPackageImport* pImport)
{
    if (!pDoc || !pImport || pImport->m_bInLibrary)
        return;
    const CString& strPackage = pImport->m_strPackage;
    const CString& strClass = pImport->m_strName;
    // A whole-package import names no class to read.
    if (strClass.IsEmpty() || strClass == "*")
        return;
    // The player's packages are never read as source.
    const int nDot = strPackage.Find('.');
    if ((nDot < 0 ? strPackage : strPackage.Left(nDot)) == "flash")
        return;

    CPackageAS3* pPackage = QxAbcDocumentOf(pDoc)->FindAS3Package(strPackage);
    if (!pPackage) {
        pPackage = new CPackageAS3(strPackage);
        QxAbcDocumentOf(pDoc)->AddAS3Package(pPackage);
    } else if (pPackage->FindClass(strClass)) {
        return;   // a class is imported once per document
    }

    auto* pSymbols = new CSymbolHolder(strClass, strPackage);
    pSymbols->m_bClassFile = 1;
    pSymbols->m_bPackageFile = 1;
    pSymbols->m_bInterface = pImport->m_bAsInterface;
    pSymbols->m_bNamespaceScript = pImport->m_bAsNamespace;

    auto* pFile = new CPackageFile(pSymbols, pPackage, strClass);
    QxAbcDocumentOf(pDoc)->KeepAS3MethodRecord(pFile);
    if (m_pSymbolTable)
        m_pSymbolTable->AddPackageFile(pFile);

    // Registered before the file is read, so that a class file that
    // imports this class back finds it and reads nothing more.
    auto* pClass = new CClassHierarchy(strClass, strPackage, CString(), CString());
    pClass->m_SymbolHolder = pSymbols;
    pClass->m_bInterface = pImport->m_bAsInterface;
    pSymbols->m_pClass = pClass;
    QxAbcDocumentOf(pDoc)->RegisterAS3Class(pClass);
    pPackage->AddClass(pClass);

    pFile->Compile(pDoc, 1);
}

// ---------------------------------------------------------------------------
// CPackageFile

void CPackageFile::GetNames(CString& strPackage, CString& strName) const
{
    strPackage = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    strName = m_strClassName;
}

void CPackageFile::Compile(CZivProject* pDoc, int bImported)
{
    // Built once: a second compile would only parse the text again.
    if (m_bModelBuilt || !m_bValid)
        return;
    CString strSource;
    if (!LoadSource(pDoc, strSource))
        return;
    if (!strSource.IsEmpty() && !ParseSource(pDoc, strSource)) {
        m_bValid = 0;
        return;
    }
    if (!CheckSingleStatement(pDoc))
        return;
    DeclareFilePrivateClasses(pDoc);
    BuildScriptModel(pDoc, bImported);
    SettlePrivateClasses(pDoc);
}

BOOL CPackageFile::LoadSource(CZivProject* pDoc, CString& strSource)
{
    const CString strPackage = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    CString strPath;
    const int nRead = QxReadClassFile(pDoc, PackageFolder(strPackage), m_strClassName, strPath, strSource);
    if (nRead == 0)
        return FALSE;
    m_strSourcePath = strPath;
    // A class file that is there but cannot be read stops the compile.
    if (nRead < 0)
        m_bValid = 0;
    return nRead > 0;
}

int CPackageFile::ParseSource(CZivProject* pDoc, const CString& strSource)
{
    if (m_pSymbolTable) {
        m_pSymbolTable->m_pCurrentFunction = nullptr;
        m_pSymbolTable->m_pCurrentWith = nullptr;
    }
    CAS3Compiler compiler(pDoc, -1, this, m_pSymbolTable);
    compiler.m_bClassFile = TRUE;
    const CString strPackage = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    compiler.m_ClassName = strPackage.IsEmpty() ? m_strClassName : strPackage + "." + m_strClassName;
    compiler.Parse(strSource);
    return compiler.m_bError ? 0 : 1;
}

void CPackageFile::RegisterNamespaces(CZivProject* pDoc)
{
    if (!pDoc || GetStatementCount() != 1)
        return;
    Cstmt* pPackageStatement = GetStatement(0);
    if (!pPackageStatement || pPackageStatement->m_nKind != kStmtPackage)
        return;
    const CString strPackage = m_pPackageRecord ? m_pPackageRecord->GetName() : CString();
    const int nCount = pPackageStatement->GetMemberCount();
    for (int i = 0; i < nCount; ++i) {
        Cstmt* pMember = pPackageStatement->GetMember(i);
        if (!pMember || pMember->m_nKind != kStmtNamespace)
            continue;
        CString strName;
        pMember->GetName(strName);
        CString strUri;
        pMember->GetNamespaceValue(strUri);
        const CString strKey = strPackage.IsEmpty() ? strName : strPackage + ":" + strName;
        QxNamespaceMap(pDoc).SetAt(strKey, strUri.IsEmpty() ? strKey : strUri);
        if (m_pSymbolTable) {
            m_pSymbolTable->m_bNamespaceScript = 1;
            if (m_pSymbolTable->m_pClass)
                m_pSymbolTable->m_pClass->m_bNamespaceDefinition = 1;
        }
    }
}

CPackageFile::~CPackageFile()
{
    for (auto it = m_OwnedRecords.rbegin(); it != m_OwnedRecords.rend(); ++it)
        delete *it;
}

int QxTakeAS3ScriptNumber(CZivProject* pDoc)
{
    CAbcDocument* pAbc = QxAbcDocumentOf(pDoc);
    return pAbc ? pAbc->TakeAS3ScriptNumber() : 0;
}

void QxAddAS3EmbedRecord(CZivProject* pDoc, CObject* pRecord)
{
    if (!pRecord)
        return;
    if (CAbcDocument* pAbc = QxAbcDocumentOf(pDoc))
        pAbc->AddAS3EmbedRecord(pRecord);
    else
        delete pRecord;
}

void QxMakeProjectPath(const CZivProject* pDoc, CString& path)
{
    if (pDoc)
        pDoc->MakeAbsolutePath(path);
}

BOOL QxHasClassFile(const CZivProject* pDoc, const CString& strPackage, const CString& strName)
{
    CString path;
    return !strName.IsEmpty() && QxFindClassFile(pDoc, PackageFolder(strPackage), strName, path);
}

void QxForEachKeptPackageFile(const CZivProject* pDoc, const std::function<bool(CPackageFile*)>& visit)
{
    const CAbcDocument* pAbc = QxAbcDocumentOf(pDoc);
    if (!pAbc)
        return;
    const CObArray& records = pAbc->GetKeptAS3Records();
    for (int i = 0; i < records.GetSize(); ++i)
        if (auto* pFile = dynamic_cast<CPackageFile*>(records[i]))
            if (visit(pFile))
                return;
}

void QxForEachLibraryClassName(const CZivProject* pDoc, BOOL bClipsOnly,
                               const std::function<bool(const CString&)>& visit)
{
    if (!pDoc)
        return;
    const CZivProject* pProject = pDoc;
    for (int i = 0; i < pProject->m_LibMovieClips.GetSize(); ++i)
        if (const CZivMovie* pClip = pProject->m_LibMovieClips[i]; pClip && !pClip->m_bComponentMovie)
            if (visit(pClip->m_ClassName))
                return;
    if (bClipsOnly)
        return;
    for (int i = 0; i < pProject->m_LibSounds.GetSize(); ++i)
        if (const CSwfSound* pSound = pProject->m_LibSounds[i])
            if (visit(pSound->GetLinkageOrClass(TRUE)))
                return;
    for (int i = 0; i < pProject->m_LibBitmaps.GetSize(); ++i)
        if (const CShapeBitmap* pBitmap = pProject->m_LibBitmaps[i])
            if (visit(pBitmap->m_ClassName))
                return;
    for (int i = 0; i < pProject->m_LibBinaries.GetSize(); ++i)
        if (const auto* pBinary = dynamic_cast<const CSwfBinary*>(pProject->m_LibBinaries[i]))
            if (visit(pBinary->GetClassName()))
                return;
    for (int i = 0; i < pProject->m_LibFonts.GetSize(); ++i)
        if (const CShapeFont* pFont = pProject->m_LibFonts[i])
            if (visit(pFont->GetClassName()))
                return;
}
