// The pieces the ActionScript 1/2 generators share (GenSupport.h), the two
// register actions of the keep-value mode, and the report of the faults
// that code generation finds.
#include "script/as12/GenSupport.h"
#include "script/as12/GenStatements.h"

#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace {

// The movie-clip properties in the order of their SWF index.
const char* const kPropertyNames[] = {
    "_x",           "_y",          "_xscale",   "_yscale",    "_currentframe", "_totalframes",
    "_alpha",       "_visible",    "_width",    "_height",    "_rotation",     "_target",
    "_framesloaded", "_name",      "_droptarget", "_url",     "_highquality",  "_focusrect",
    "_soundbuftime", "_quality",   "_xmouse",   "_ymouse",
};

// Entries must be all lowercase: QxIsVersion6FeatureName compares them exactly with a name that
// has already been lowercased, so an entry with a capital would never match.
const char* const kVersion6Names[] = {
    "enabled",   "focusenabled", "hitarea",     "tabchildren", "tabenabled",       "tabindex",
    "trackasmenu", "usehandcursor", "ondata",   "ondragout",   "ondragover",       "onenterframe",
    "onkeydown", "onkeyup",      "onkillfocus", "onload",      "onmousedown",      "onmousemove",
    "onmouseup", "onpress",      "onrelease",   "onreleaseoutside", "onrollout",   "onrollover",
    "onsetfocus", "onunload",
};

constexpr UINT kIdClass = 3889;      // "Class"
constexpr UINT kIdKeyFrame = 2286;   // "Key Frame "

// One pointer per thread, so a scope opened on one thread is not seen by generators running on
// another.
thread_local CScriptContext* t_pScriptContext = nullptr;

} // namespace

CScriptContext* QxScriptContext()
{
    return t_pScriptContext;
}

// The initializer saves the current context before the body replaces it. Nested scopes thus form a
// chain through m_pOuter and must end in reverse order of their creation.
CScriptContextScope::CScriptContextScope(CScriptContext& context) : m_pOuter(t_pScriptContext)
{
    t_pScriptContext = &context;
}

CScriptContextScope::~CScriptContextScope()
{
    t_pScriptContext = m_pOuter;
}

CKeepValueOperand::CKeepValueOperand(CSwfActionBuffer* pWriter) : m_pWriter(pWriter)
{
    m_pWriter->m_KeepValue = 1;
    ++m_pWriter->m_ValueRegister;
}

// m_bActive makes a second call do nothing, so the destructor after an explicit Leave does not
// lower m_ValueRegister twice.
void CKeepValueOperand::Leave()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_pWriter->m_KeepValue = 0;
    --m_pWriter->m_ValueRegister;
}

int QxKeepRegister(int depth)
{
    // Depth 5 gives register 1. A negative depth is caught first because % would keep its sign (-1
    // % 4 is -1), which is no register number.
    return depth < 0 ? 0 : depth % 4;
}

// The position in kPropertyNames is the answer, so reordering that table changes the generated
// code. An empty name fails the first test, since its first character is the terminator.
int QxMovieClipPropertyIndex(const CString& name)
{
    // Every property name begins with an underscore.
    if (name.GetString()[0] != '_')
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(kPropertyNames)); ++i) {
        if (name == kPropertyNames[i])
            return i;
    }
    return -1;
}

BOOL QxIsMovieClipPropertyName(const CString& name)
{
    // "scroll" and "maxscroll" have no index, so TRUE here does not promise one from
    // QxMovieClipPropertyIndex.
    return QxMovieClipPropertyIndex(name) >= 0 || name == "scroll" || name == "maxscroll";
}

void QxPushPropertyIndex(CSwfActionBuffer* pWriter, int index)
{
    // The -1 of an unknown name is not filtered out here and would be pushed as an integer;
    // callers check first.
    if (index == 0)
        pWriter->PushDoubleZero();
    else
        pWriter->PushInteger(index);
}

BOOL QxIsVersion6FeatureName(const CString& lowered)
{
    // Built once, on the first call. The views point into string literals, which live as long as
    // the program.
    static const std::unordered_set<std::string_view> names(std::begin(kVersion6Names), std::end(kVersion6Names));
    return names.count(std::string_view(lowered.GetString(), static_cast<size_t>(lowered.GetLength()))) != 0;
}

void QxMarkVersion6Name(CSwfActionBuffer* pWriter, const CString& name)
{
    CString lowered = name;
    lowered.MakeLower();
    if (QxIsVersion6FeatureName(lowered))
        QxMarkNeedsVersion6(pWriter);
}

void QxMarkNeedsVersion6(CSwfActionBuffer*)
{
    // The mark goes into the context and not the buffer; with no context current it is dropped.
    if (CScriptContext* pContext = QxScriptContext())
        pContext->bNeedsVersion6 = TRUE;
}

void QxMarkNeedsVersion7(CSwfActionBuffer*)
{
    if (CScriptContext* pContext = QxScriptContext())
        pContext->bNeedsVersion7 = TRUE;
}

BOOL QxKeepsStringCase(CSwfActionBuffer* pWriter)
{
    // Either version is enough: a buffer of version 6 still keeps case when the document is
    // version 7. Without a context the buffer alone decides.
    if (pWriter->GetVersion() >= 7)
        return TRUE;
    const CScriptContext* pContext = QxScriptContext();
    return pContext && pContext->nDocumentVersion >= 7;
}

void QxGenerateOperand(CSwfActionBuffer* pWriter, Cexpr* pOperand)
{
    if (!pOperand)
        return;
    // When the mode is already on, the operand takes the plain path below and uses the register of
    // the surrounding depth.
    if (!pWriter->m_KeepValue && (pOperand->IsAssignment() || QxGenIsUpdate(pOperand))) {
        CKeepValueOperand keep(pWriter);
        pOperand->GenerateValueActions(pWriter);
        // Ended before the read, so that GenerateGetVariable runs with the mode off, as on the
        // plain path outside it.
        keep.Leave();
        pOperand->GenerateGetVariable(pWriter);
        return;
    }
    pOperand->GenerateValueActions(pWriter);
    pOperand->GenerateGetVariable(pWriter);
}

// For a && b with a = 0 the stack goes 0, then 0 0, then 0 1 after ActionNot; ActionIf takes the 1
// and jumps, leaving 0. With a = 5 it takes a 0 and falls through, the 5 is popped and b takes its
// place. Both paths leave one value.
void QxGenerateShortCircuit(CSwfActionBuffer* pWriter, Cexpr* pLeft, Cexpr* pRight, BOOL bOr)
{
    QxGenerateOperand(pWriter, pLeft);
    pWriter->WriteAction(kActionPushDuplicate);
    if (!bOr)
        pWriter->WriteAction(kActionNot);
    const int branch = pWriter->WriteBranch(kActionIf);
    pWriter->WriteAction(kActionPop);
    QxGenerateOperand(pWriter, pRight);
    pWriter->PatchBranch(branch);
}

// ---------------------------------------------------------------------------
// The register actions of the keep-value mode

void Cexpr::StoreValueRegister(CSwfActionBuffer* pWriter)
{
    // The register follows from the current depth, so the store and its PushValueRegister must run
    // at the same m_ValueRegister to meet in one register.
    if (pWriter->m_KeepValue)
        pWriter->WriteStoreRegister(QxKeepRegister(pWriter->m_ValueRegister));
}

void Cexpr::PushValueRegister(CSwfActionBuffer* pWriter)
{
    if (pWriter->m_KeepValue)
        pWriter->PushRegister(QxKeepRegister(pWriter->m_ValueRegister));
}

// ---------------------------------------------------------------------------
// Faults found while generating

int CJSCompiler::ReportGenerationErrors(CSwfActionBuffer* pFirstPass, CSwfActionBuffer* pWriter)
{
    CSwfActionBuffer* pFaulty = nullptr;
    // The first pass is looked at first, so its fault is the one reported when both buffers have
    // one. Either pointer may be null.
    for (CSwfActionBuffer* pOne : {pFirstPass, pWriter}) {
        if (pOne && pOne->HasGenerationError() && !pFaulty)
            pFaulty = pOne;
    }
    if (!pFaulty)
        return 1;
    // With an error already recorded no second message is shown, but the faults are still cleared
    // and the result is still 0.
    if (!m_bError) {
        CString text;
        if (!m_ClassName.IsEmpty())
            text += AfxLoadStringOr(kIdClass, "Class") + ": " + m_ClassName + "\r\n\r\n";
        if (!m_KeyFrameName.IsEmpty())
            text += AfxLoadStringOr(kIdKeyFrame, "Key Frame ") + ": " + m_KeyFrameName + "\r\n";
        CString head;
        head.Format("Line %d: ", pFaulty->GetGenerationErrorLine());
        text += head + pFaulty->GetGenerationError();
        ShowError(text);
    }
    for (CSwfActionBuffer* pOne : {pFirstPass, pWriter}) {
        if (pOne)
            pOne->ClearGenerationError();
    }
    return 0;
}
