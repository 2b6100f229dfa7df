// The ActionScript 3 symbol table as the parser uses it.
#include "script/as3/SymbolHolder.h"

#include "script/abc/ApiCatalog.h"

#include "actions/Action.h"
#include "model/ZivProject.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "media/SwfSound.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/FileFind.h"
#include "text/fonts/ShapeFont.h"
#include "common/Globals.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/ClassVariable.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/MethodKindsAS3.h"
#include "script/as3/AbcModule.h"
#include "script/as3/ScriptContainer.h"
#include "script/JSCompiler.h"
#include "model/KeyFrame.h"
#include "script/tree/SyntaxTree.h"

#include <algorithm>
#include <memory>
#include <vector>

CSymbolHolder::~CSymbolHolder()
{
    for (auto it = m_Variables.rbegin(); it != m_Variables.rend(); ++it)
        delete *it;
    for (auto it = m_WithVariables.rbegin(); it != m_WithVariables.rend(); ++it)
        delete *it;
    for (auto it = m_Slots.rbegin(); it != m_Slots.rend(); ++it)
        delete *it;
    for (auto it = m_Imports.rbegin(); it != m_Imports.rend(); ++it)
        delete *it;
    for (auto& entry : m_ClassVariables)
        delete entry.second;
}

void CSymbolHolder::AddVariable(CFunctionVariable* pVariable)
{
    if (!pVariable)
        return;
    if (pVariable->m_pOwner)
        pVariable->m_pOwner->AddVariable(pVariable);
    else
        m_Variables.push_back(pVariable);
}

namespace {

template <class T>
void DeleteRecordsLastFirst(std::vector<T*>& list)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        delete *it;
    list.clear();
}

} // namespace

void CSymbolHolder::DeleteVariables()
{
    DeleteRecordsLastFirst(m_Variables);
}

void CSymbolHolder::DeleteWithVariables()
{
    DeleteRecordsLastFirst(m_WithVariables);
}

void CSymbolHolder::DeleteSlots()
{
    DeleteRecordsLastFirst(m_Slots);
}

CFunctionVariable* CSymbolHolder::FindFunctionVariable(Cfunction_general* pFunction, const CString& strName)
{
    for (int i = 0; i < pFunction->GetVariableCount(); ++i) {
        CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (pVariable->m_strName == strName)
            return pVariable;
    }
    return nullptr;
}

CFunctionVariable* CSymbolHolder::FindLocalVariable(const CString& strName, Cfunction_general* pFunction) const
{
    if (pFunction)
        return FindFunctionVariable(pFunction, strName);
    for (CFunctionVariable* pVariable : m_Variables)
        if (pVariable->m_strName == strName)
            return pVariable;
    return nullptr;
}

CFunctionVariable* CSymbolHolder::FindVariableInScope(const CString& strName, Cfunction_general* pFunction) const
{
    if (pFunction) {
        if (CFunctionVariable* pVariable = FindFunctionVariable(pFunction, strName))
            return pVariable;
        if (Cfunction_general* pOuter = pFunction->m_pEnclosing)
            if (CFunctionVariable* pVariable = FindFunctionVariable(pOuter, strName))
                return pVariable;
    }
    return FindLocalVariable(strName, nullptr);
}

CWithVariable* CSymbolHolder::FindWithVariable(const CString& strName, const Cstmt* pWith) const
{
    for (CWithVariable* pVariable : m_WithVariables)
        if (pVariable->m_strName == strName && pVariable->m_pWith == pWith)
            return pVariable;
    return nullptr;
}

void CSymbolHolder::AddSlot(CSlotInfoAS3* pSlot)
{
    if (!pSlot)
        return;
    // A name the base class (or one of its ancestors) declares is
    // inherited, not a slot of this class.
    if (!m_strClassName.IsEmpty() && !m_strBaseClass.IsEmpty())
        if (const auto* pDoc = QxAbcDocumentOf(QxGetProject())) {
            const int dot = m_strBaseClass.ReverseFind('.');
            const CString basePackage = dot < 0 ? CString() : m_strBaseClass.Left(dot);
            const CString baseName = dot < 0 ? m_strBaseClass : m_strBaseClass.Mid(dot + 1);
            const CSymbolHolder* pBase = pDoc->FindSymbolHolder(basePackage, baseName);
            if (pBase && pBase->FindMember(nullptr, basePackage, baseName, pSlot->m_Name.m_strName, 0)) {
                delete pSlot;
                return;
            }
        }
    m_Slots.push_back(pSlot);
}

void CSymbolHolder::DeclareStageInstances(const CZivMovie* pMovie)
{
    if (!pMovie)
        return;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        const CShapeParent* pObject = pMovie->GetShapeParent(i);
        if (!pObject)
            continue;
        const bool bSprite = pObject->IsMovieClipParent() || pObject->IsButton() ||
                             (pObject->IsComponentDefinition() && pObject->GetClipMovie());
        if (!bSprite && !pObject->IsTextField())
            continue;
        CString name;
        pObject->GetName(name);
        if (name.IsEmpty())
            continue;
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3(CString(), kAbcNsPackage, name, kAbcQName);
        AddSlot(pSlot);
    }
}

BOOL CSymbolHolder::CheckScript(int& errorMark, CZivProject* pDoc, int currentKeyFrame, const CString& text,
                                BOOL bFrameScript, BOOL bShow)
{
    DeleteVariables();
    DeleteWithVariables();
    DeleteSlots();
    auto compile = [&](const CString& code, const CString& label, CScriptContainer* pMethod) {
        m_pCurrentFunction = nullptr;
        m_pCurrentWith = nullptr;
        CAS3Compiler compiler(pDoc, -1, pMethod, this);
        if (!label.IsEmpty())
            compiler.SetSourceFrameLabel(label);
        compiler.Parse(code, FALSE);
        errorMark = compiler.m_bError ? 1 : 0;
    };
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (bFrameScript && pMovie) {
        DeclareStageInstances(pMovie);
        const int earlier = std::min(currentKeyFrame, pMovie->GetKeyFrameCount());
        int swfFrame = 0;
        for (int i = 0; i < earlier; ++i) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
            if (!pFrame)
                continue;
            // Its script actions' text and the statements of its other
            // actions.
            CString code;
            for (int a = 0; a < pFrame->GetActionCount(); ++a)
                if (const CAction* pAction = pFrame->GetAction(a))
                    pAction->WriteAS3Code(code, pMovie);
            if (!code.IsEmpty()) {
                CString label;
                pFrame->GetLabel(label, i + 1, TRUE);
                CString frames;
                frames.Format(" (%d swf frames)", swfFrame);
                compile(code, label + frames, nullptr);
            }
            swfFrame += 1 + pFrame->GetTweenCount(pDoc);
        }
    }
    // The text itself is compiled as the export compiles a frame script:
    // parsed into a frame-script method, then its code and that of its
    // functions made on a collecting pass of a module of the check's own,
    // which is thrown away. The module takes the parser's warnings and those
    // of the code (a member that a class does not have), so that the check
    // warns of what the export's report would.
    CFrameScriptMethod script(this);
    std::vector<std::unique_ptr<CFunctionMethod>> functions;
    CAbcModule module(QxAbcDocumentOf(pDoc));
    module.SetFaultsQuiet(TRUE);
    module.BeginPass(TRUE, pDoc ? pDoc->GetSwfVersion() : 9);
    compile(text, CString(), &script);
    if (errorMark)
        return errorMark;
    // The class files the text took in know their bases, as in the export.
    if (CAbcDocument* pAbc = QxAbcDocumentOf(pDoc)) {
        pAbc->BuildBuiltinClassHierarchy();
        pAbc->LinkAS3BaseClasses();
    }
    module.ResetMethodState();
    module.CompileScriptMethod(&script);
    for (int f = 0; f < script.GetFunctionCount(); ++f) {
        auto pFunction = std::make_unique<CFunctionMethod>(this, &script, f);
        pFunction->ResolveFunctionNode();
        pFunction->BuildParameters();
        pFunction->SetReturnTypeFromNode();
        pFunction->m_pExceptionContainer = &script;
        module.ResetMethodState();
        module.CompileFunctionMethod(pFunction.get());
        functions.push_back(std::move(pFunction));
    }
    if (bShow)
        CJSCompiler::ConfirmNoErrors(module.GetAbcWarnings());
    return errorMark;
}

CSlotInfoAS3* CSymbolHolder::FindVariable(const CString& strName) const
{
    for (CSlotInfoAS3* pSlot : m_Slots)
        if (pSlot->m_Name.m_strName == strName)
            return pSlot;
    return nullptr;
}

void CSymbolHolder::AddPackageImport(const CString& strPackage, const CString& strName, int bAutomatic)
{
    if (!HasPackageImport(strPackage, strName))
        AddImportRecord(new CPackageImport(strPackage, strName, bAutomatic));
}

void CSymbolHolder::AddImportRecord(CPackageImport* pImport)
{
    if (!pImport)
        return;
    m_Imports.push_back(pImport);
    m_ImportsByPair.emplace(std::make_pair(pImport->m_strPackage, pImport->m_strName), pImport);
    if (pImport->m_strName == "*")
        m_WholePackageImports.push_back(pImport);
    if (pImport->m_strName != "*" && !m_ImportsByName.count(pImport->m_strName))
        m_ImportsByName[pImport->m_strName] = pImport;
}

CPackageImport* CSymbolHolder::FindPackageImport(const CString& strPackage, const CString& strName) const
{
    auto it = m_ImportsByPair.find(std::make_pair(strPackage, strName));
    return it == m_ImportsByPair.end() ? nullptr : it->second;
}

int CSymbolHolder::HasPackageImport(const CString& strPackage, const CString& strName) const
{
    return FindPackageImport(strPackage, strName) != nullptr;
}

CPackageImport* CSymbolHolder::FindImport(const CString& strName) const
{
    auto it = m_ImportsByName.find(strName);
    return it == m_ImportsByName.end() ? nullptr : it->second;
}

void CSymbolHolder::ImportName(const CString& strPackage, const CString& strName, const CZivProject* pDoc)
{
    if (HasPackageImport(strPackage, strName))
        return;
    AddPackageImport(strPackage, strName, 0);
    // A class the document knows already (a class file read before, or a
    // class generated for a timeline) is named by its package; no file is
    // read for it.
    if (const CAbcDocument* pAbc = strName != "*" ? QxAbcDocumentOf(pDoc) : nullptr;
        pAbc && pAbc->FindSymbolHolder(strPackage, strName))
        if (CPackageImport* pImport = FindPackageImport(strPackage, strName))
            pImport->m_bLoaded = 1;
    NoteImportedPackage(strPackage);
}

void CSymbolHolder::AddFilePrivateClass(const CString& strName)
{
    for (int i = 0; i < m_FilePrivateClasses.GetSize(); ++i)
        if (m_FilePrivateClasses[i] == strName)
            return;
    m_FilePrivateClasses.Add(strName);
}

// ---------------------------------------------------------------------------
// Class members

namespace {

// The longest chain of base records a member search follows.
constexpr int kMaxBaseRecords = 100;

CString QualifiedKey(const CString& strNamespace, const CString& strName)
{
    return strNamespace.IsEmpty() ? strName : strNamespace + ":" + strName;
}

CClassVariable* FindInMap(const std::unordered_map<std::string, CClassVariable*>& map, const CString& strKey)
{
    auto it = map.find(std::string(strKey));
    return it == map.end() ? nullptr : it->second;
}

} // namespace

void CSymbolHolder::AddClassVariable(CClassVariable* pMember)
{
    if (!pMember)
        return;
    const CString strKey = !m_strOpenNamespaceKey.IsEmpty() && pMember->m_strNamespaceKey == m_strOpenNamespaceKey
                               ? QualifiedKey(m_strOpenNamespaceKey, pMember->m_strName)
                               : pMember->m_strName;
    CClassVariable*& pSlot = m_ClassVariables[std::string(strKey)];
    if (pSlot != pMember)
        delete pSlot;
    pSlot = pMember;
}

CClassVariable* CSymbolHolder::FindClassVariable(const CString& strKey) const
{
    return FindInMap(m_ClassVariables, strKey);
}

int CSymbolHolder::IsMemberNameFree(const CString& strName, const CString& strNamespace) const
{
    const CString strKey = !m_strOpenNamespaceKey.IsEmpty() && strNamespace == m_strOpenNamespaceKey
                               ? QualifiedKey(m_strOpenNamespaceKey, strName)
                               : strName;
    return FindClassVariable(strKey) == nullptr;
}

void CSymbolHolder::GetOpenNamespace(CString& strOut, const Cfunction_general* pFunction) const
{
    if (pFunction && !pFunction->GetExtras().m_strOpenNamespaceKey.IsEmpty()) {
        strOut = pFunction->GetExtras().m_strOpenNamespaceKey;
        return;
    }
    if (pFunction && pFunction->m_pEnclosing && !pFunction->m_pEnclosing->GetExtras().m_strOpenNamespaceKey.IsEmpty()) {
        strOut = pFunction->m_pEnclosing->GetExtras().m_strOpenNamespaceKey;
        return;
    }
    if (!m_strOpenNamespaceKey.IsEmpty())
        strOut = m_strOpenNamespaceKey;
}

CClassVariable* CSymbolHolder::FindClassMember(const Cfunction_general* pFunction, const CString& /*strTypePackage*/,
                                               const CString& strTypeClass, const CString& strName,
                                               int bInheritedOnly) const
{
    if (strTypeClass.IsEmpty())
        return nullptr;
    return FindMember(pFunction, CString(), strTypeClass, strName, bInheritedOnly);
}

CClassVariable* CSymbolHolder::FindMember(const Cfunction_general* pFunction, const CString& /*strPackage*/,
                                          const CString& /*strClass*/, const CString& strName,
                                          int bInheritedOnly) const
{
    if (m_strDefinitionName.IsEmpty())
        return nullptr;
    CString strNamespace;
    GetOpenNamespace(strNamespace, pFunction);
    const CString strKey = QualifiedKey(strNamespace, strName);
    auto lookUp = [&](const CSymbolHolder* pTable) -> CClassVariable* {
        if (CClassVariable* pMember = pTable->FindClassVariable(strKey))
            return pMember;
        return strKey != strName ? pTable->FindClassVariable(strName) : nullptr;
    };
    if (!bInheritedOnly)
        if (CClassVariable* pMember = lookUp(this))
            return pMember;
    const CClassHierarchy* pRecord = m_pClass;
    for (int step = 0; pRecord && step < kMaxBaseRecords; ++step) {
        pRecord = pRecord->m_pBaseRecord;
        if (!pRecord || pRecord->m_BuiltIn || !pRecord->m_SymbolHolder)
            return nullptr;
        if (CClassVariable* pMember = lookUp(pRecord->m_SymbolHolder))
            return pMember;
    }
    return nullptr;
}

int CSymbolHolder::IsOutsideClass(const CString& strName) const
{
    if (m_pDerivedTimelineTable && m_pDerivedTimelineTable->FindLocalVariable(strName, nullptr))
        return 1;
    if (!m_pClass)
        return 0;
    return FindClassMember(nullptr, m_pClass->m_Package, m_pClass->m_ClassName, strName, 0) == nullptr;
}

int CSymbolHolder::LacksMember(const CString& strName, int catalogueVersion) const
{
    if (QxAS3IsObjectMember(strName, FALSE))
        return 0;
    const CSymbolHolder* pTable = this;
    const CClassHierarchy* pRecord = m_pClass;
    for (int step = 0; step < kMaxBaseRecords; ++step) {
        if (!pTable || !pRecord || !pTable->m_bPackageFile || pTable->m_strDefinitionName.IsEmpty() ||
            pRecord->m_bInterface)
            return 0;
        for (const auto& entry : pTable->m_ClassVariables)
            if (entry.second->m_strName == strName)
                return 0;
        // A dynamic class takes any name at run time.
        bool bSealed = false;
        for (const CInstanceTraits* pTraits : pTable->m_InstanceTraits)
            if (pTraits && pTraits->m_Name.m_strName == pTable->m_strDefinitionName)
                bSealed = (pTraits->m_nInstanceFlags & kAbcClassSealed) != 0;
        if (!bSealed)
            return 0;
        if (pRecord->m_BaseName.IsEmpty() || (pRecord->m_BaseName == "Object" && pRecord->m_BasePackage.IsEmpty()))
            return 1;
        const CClassHierarchy* pBase = pRecord->m_pBaseRecord;
        // A player class for the base: its members as the player tables list them.
        if (!pBase || pBase->m_BuiltIn)
            return QxAS3SealedClassLacksMember(pRecord->m_BaseName, pRecord->m_BasePackage, strName, FALSE,
                                               catalogueVersion)
                       ? 1
                       : 0;
        pRecord = pBase;
        pTable = pRecord->m_SymbolHolder;
    }
    return 0;
}

int CSymbolHolder::LacksStaticMember(const CString& strName) const
{
    if (!m_bPackageFile || m_strDefinitionName.IsEmpty() || !m_pClass || m_pClass->m_bInterface)
        return 0;
    if (QxAS3IsObjectMember(strName, TRUE))
        return 0;
    for (const auto& entry : m_ClassVariables)
        if (entry.second->m_strName == strName && entry.second->m_bStatic)
            return 0;
    return 1;
}

void CSymbolHolder::AddPrivateMemberName(const CString& strName)
{
    if (!IsPrivateMemberName(strName))
        m_PrivateMemberNames.Add(strName);
}

int CSymbolHolder::IsPrivateMemberName(const CString& strName) const
{
    for (int i = 0; i < m_PrivateMemberNames.GetSize(); ++i)
        if (m_PrivateMemberNames[i] == strName)
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Registers

int CSymbolHolder::AssignRegisters(Cfunction_general* pFunction, int nFirstRegister, int bWantArguments)
{
    if (!pFunction)
        return 0;
    int next = nFirstRegister;
    int argumentsRegister = -1;
    int parameters = 0;
    const int bUsesArguments = pFunction->m_bUsesArguments;
    // The list may grow below (the arguments variable): count first.
    const int count = pFunction->GetVariableCount();
    for (int i = 0; i < count; ++i) {
        CFunctionVariable* pVariable = pFunction->GetVariable(i);
        if (!pVariable || (!pVariable->m_bDeclared && !pVariable->m_bParameter))
            continue;
        if (!pVariable->m_bParameter && bUsesArguments && argumentsRegister < 0)
            argumentsRegister = next++;
        if (pVariable->m_strName != "arguments")
            pVariable->m_nRegister = next++;
        if (pVariable->m_bParameter)
            ++parameters;
    }
    if (bUsesArguments && argumentsRegister < 0 && bWantArguments)
        argumentsRegister = next;
    if (bUsesArguments && bWantArguments) {
        // A body collected again keeps the arguments variable it made.
        CFunctionVariable* pArguments = nullptr;
        for (int i = 0; i < count && !pArguments; ++i)
            if (CFunctionVariable* pVariable = pFunction->GetVariable(i); pVariable && pVariable->m_bArguments)
                pArguments = pVariable;
        if (!pArguments) {
            pArguments = new CFunctionVariable("arguments", pFunction, "arguments", 1, 1, 0);
            pArguments->m_bArguments = 1;
            pArguments->m_nLine = pFunction->GetLine();
            AddVariable(pArguments);
        }
        pArguments->m_nRegister = argumentsRegister;
    }
    return parameters;
}

// ---------------------------------------------------------------------------
// Imports

namespace {

// The classes of the player's packages, by the part after "flash."; the
// first row whose text stands at that place applies.
struct PlayerPackage
{
    const char* part;
    const char* classes;
};

const PlayerPackage kPlayerPackages[] = {
    {".accessibility", "Accessibility AccessibilityProperties"},
    {".display",
     "ActionScriptVersion AVM1Movie Bitmap BitmapData BitmapDataChannel BlendMode CapsStyle DisplayObject "
     "DisplayObjectContainer FrameLabel GradientType Graphics IBitmapDrawable InteractiveObject InterpolationMethod "
     "JointStyle LineScaleMode Loader LoaderInfo MorphShape MovieClip PixelSnapping Scene Shape SimpleButton "
     "SpreadMethod Sprite Stage StageAlign StageQuality StageScaleMode SWFVersion"},
    {".errors", "EOFError IllegalOperationError InvalidSWFError IOError MemoryError ScriptTimeoutError "
                "StackOverflowError"},
    {".events",
     "ActivityEvent AsyncErrorEvent ContextMenuEvent DataEvent ErrorEvent Event EventDispatcher EventPhase "
     "FocusEvent HTTPStatusEvent IEventDispatcher IMEEvent IOErrorEvent KeyboardEvent MouseEvent NetStatusEvent "
     "ProgressEvent SecurityErrorEvent StatusEvent SyncEvent TextEvent TimerEvent"},
    {".external", "ExternalInterface"},
    {".filters", "BevelFilter BitmapFilter BitmapFilterQuality BitmapFilterType BlurFilter ColorMatrixFilter "
                 "ConvolutionFilter DisplacementMapFilter DisplacementMapFilterMode DropShadowFilter GlowFilter "
                 "GradientBevelFilter GradientGlowFilter"},
    {".geom", "ColorTransform Matrix Point Rectangle Transform"},
    {".media", "Camera ID3Info Microphone Sound SoundChannel SoundLoaderContext SoundMixer SoundTransform Video"},
    {".net", "FileFilter FileReference FileReferenceList IDynamicPropertyOutput IDynamicPropertyWriter "
             "LocalConnection NetConnection NetStream ObjectEncoding Responder SharedObject SharedObjectFlushStatus "
             "Socket URLLoader URLLoaderDataFormat URLRequest URLRequestHeader URLRequestMethod URLStream "
             "URLVariables XMLSocket"},
    {".printing", "PrintJob PrintJobOptions PrintJobOrientation"},
    {".system", "ApplicationDomain Capabilities IME IMEConversionMode LoaderContext Security SecurityDomain "
                "SecurityPanel System"},
    {".text", "AntiAliasType CSMSettings Font FontStyle FontType GridFitType StaticText StyleSheet TextColorType "
              "TextDisplayMode TextField TextFieldAutoSize TextFieldType TextFormat TextFormatAlign "
              "TextLineMetrics TextRenderer TextSnapshot"},
    {".ui", "ContextMenu ContextMenuBuiltInItems ContextMenuItem Keyboard KeyLocation Mouse"},
    {".utils", "ByteArray Dictionary Endian IDataInput IDataOutput IExternalizable Proxy Timer"},
    {".xml", "XMLDocument XMLNode XMLNodeType"},
};


} // namespace

void CSymbolHolder::NoteImportedPackage(const CString& strPackage)
{
    if (m_bImportsSeveralPackages)
        return;
    if (!m_strImportedPackage.IsEmpty() && m_strImportedPackage != strPackage)
        m_bImportsSeveralPackages = 1;
    else if (m_strImportedPackage.IsEmpty())
        m_strImportedPackage = strPackage;
}

void CSymbolHolder::ImportClass(const CString& strPackage, const CString& strName, const CZivProject* pDoc)
{
    int bInLibrary = 0;
    if (!HasPackageImport(strPackage, strName)) {
        const CString full = strPackage.IsEmpty() ? strName : strPackage + "." + strName;
        QxForEachLibraryClassName(pDoc, FALSE, [&](const CString& className) {
            bInLibrary = !className.IsEmpty() && className == full;
            return bInLibrary != 0;
        });
        auto* pImport = new CPackageImport(strPackage, strName, 0);
        pImport->m_bInLibrary = bInLibrary;
        AddImportRecord(pImport);
    }
    if (strName == "*") {
        ImportPackageClasses(strPackage, pDoc);
    } else if (CPackageImport* pImport = FindPackageImport(strPackage, strName)) {
        // The class by its name: the recorded pair (an earlier class of
        // that name from another package gives way).
        m_ImportsByName[strName] = pImport;
    }
    NoteImportedPackage(strPackage);
}

void CSymbolHolder::ImportPackageClasses(const CString& strPackage, const CZivProject* pDoc)
{
    auto addClass = [this, &strPackage](const CString& className, int bInLibrary) {
        if (CPackageImport* pKnown = FindImport(className);
            pKnown && pKnown->m_strPackage == strPackage && pKnown->m_strName == className)
            return;
        auto pImport = std::make_unique<CPackageImport>(strPackage, className, 0);
        pImport->m_bInLibrary = bInLibrary;
        m_ImportsByName[className] = pImport.get();
        m_PackageClasses.push_back(std::move(pImport));
    };
    if (strPackage.Left(6) == "flash.") {
        for (const PlayerPackage& row : kPlayerPackages) {
            if (strPackage.Find(row.part) != 5)
                continue;
            const std::string classes = row.classes;
            size_t start = 0;
            while (start < classes.size()) {
                size_t end = classes.find(' ', start);
                if (end == std::string::npos)
                    end = classes.size();
                addClass(CString(classes.substr(start, end - start).c_str()), 0);
                start = end + 1;
            }
            return;
        }
        return;
    }
    CString relative = strPackage;
    relative.Replace('.', '\\');
    CString folder;
    BOOL bInLibrary = FALSE;
    if (!QxFindAS3PackageFolder(pDoc, relative, folder, bInLibrary))
        return;
    if (bInLibrary) {
        QxForEachLibraryClassName(pDoc, FALSE, [&](const CString& className) {
            const int dot = className.ReverseFind('.');
            if (dot >= 0 && className.Left(dot) == strPackage)
                addClass(className.Mid(dot + 1), 1);
            return false;
        });
        return;
    }
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*.as");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDirectory())
            addClass(finder.GetFileTitle(), 0);
    }
}

// ---------------------------------------------------------------------------
// Records and file-private classes

void CSymbolHolder::InsertMethodInfo(int index, CMethodInfoAS3* pMethod)
{
    if (index < 0 || index > GetMethodInfoCount())
        index = GetMethodInfoCount();
    m_MethodInfos.insert(m_MethodInfos.begin() + index, pMethod);
}

namespace {

void MarkPrivate(CString& strType, CString& strPackage, const CString& strName, const CString& filePackage)
{
    if (strType == strName && strPackage.IsEmpty())
        strPackage = filePackage;
}

// The variables, parameter types and return type of a function.
void MarkPrivateInFunction(Cfunction_general& function, const CString& strName, const CString& filePackage)
{
    for (int i = 0; i < function.GetVariableCount(); ++i)
        if (CFunctionVariable* pVariable = function.GetVariable(i))
            MarkPrivate(pVariable->m_strTypeName, pVariable->m_strTypePackage, strName, filePackage);
    Cfunction_general::CExtras& extras = function.Extras();
    for (int i = 0; i < extras.m_ParameterTypes.GetSize(); ++i) {
        while (extras.m_ParameterPackages.GetSize() <= i)
            extras.m_ParameterPackages.Add(CString());
        if (extras.m_ParameterTypes[i] == strName && extras.m_ParameterPackages[i].IsEmpty())
            extras.m_ParameterPackages.SetAt(i, filePackage);
    }
    MarkPrivate(extras.m_strReturnType, extras.m_strReturnPackage, strName, filePackage);
}

} // namespace

CString CSymbolHolder::GetPrivateNamespaceKey() const
{
    return "private:" + (m_strPackageName.IsEmpty() ? m_strClassName : m_strPackageName + ":" + m_strClassName);
}

CString QxFilePrivatePackage(const CString& package, const CString& className)
{
    CString key = package.IsEmpty() ? className : package + ":" + className;
    key.Replace('.', ':');
    return kQxFilePrivatePrefix + key;
}

bool QxIsFilePrivatePackage(const CString& package)
{
    return package.Find(kQxFilePrivatePrefix) == 0;
}

CString CSymbolHolder::GetFilePrivatePackage() const
{
    return QxIsFilePrivatePackage(m_strPackageName) ? m_strPackageName
                                                    : QxFilePrivatePackage(m_strPackageName, m_strClassName);
}

void CSymbolHolder::MarkPrivateClass(const CString& strName)
{
    const CString filePackage = GetFilePrivatePackage();
    for (CMethodInfoAS3* pMethod : m_MethodInfos) {
        if (!pMethod)
            continue;
        for (int i = 0; i < pMethod->GetParamCount(); ++i) {
            CQNameAS3* pType = pMethod->GetParamType(i);
            if (pType && pType->m_strName == strName && pType->m_Ns.m_strName.IsEmpty()) {
                pType->m_Ns.m_strName = filePackage;
                pType->m_Ns.m_nKind = kAbcNsPrivate;
            }
        }
    }
    for (CFunctionVariable* pVariable : m_Variables) {
        if (pVariable->m_bFunction && pVariable->m_pFunction)
            MarkPrivateInFunction(*pVariable->m_pFunction, strName, filePackage);
        else
            MarkPrivate(pVariable->m_strTypeName, pVariable->m_strTypePackage, strName, filePackage);
    }
    for (auto& entry : m_ClassVariables) {
        CClassVariable* pMember = entry.second;
        if (pMember->m_strOwnerClass == strName && pMember->m_strPackage.IsEmpty())
            pMember->m_strPackage = filePackage;
        MarkPrivate(pMember->m_strTypeName, pMember->m_strTypePackage, strName, filePackage);
        if (pMember->m_bMethod && pMember->m_pFunctionNode)
            MarkPrivateInFunction(*pMember->m_pFunctionNode, strName, filePackage);
    }
}
