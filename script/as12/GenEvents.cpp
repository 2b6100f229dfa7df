// ActionScript 1/2 code of the event handlers and the statements that
// change where or how actions are produced:
//
//   on (events) { }          a button condition-action record: the size
//                            field (linked by the button compile entry),
//                            the condition word, the body, ActionEnd
//   onClipEvent (events) { } a clip-action record: the event flags (16 bits
//                            before player 6, 32 from it), the record size,
//                            the body, ActionEnd
//   tellTarget ("t") { }     ActionSetTarget of the target, the body, and
//                            ActionSetTarget of "" to return to this clip
//   #include "file"          the file compiled in place
//   #initclip ... #endinitclip  the clip's initialisation actions
#include "script/as12/GenStatements.h"
#include "script/as12/GenSupport.h"

#include "common/RunReport.h"
#include "model/ZivMovieScripts.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr UINT kIdCouldNotOpen = 2038;        // "Could not open the file"
constexpr UINT kIdIncludesItself = 43700;     // "The file includes itself:"

struct QxEventBit
{
    const char* name;
    DWORD bit;
};

// The condition word of a button's condition-action record.
const QxEventBit kButtonConditions[] = {
    {"rollover", kButtonCondIdleToOverUp},
    {"rollout", kButtonCondOverUpToIdle},
    {"press", kButtonCondOverUpToOverDown},
    {"release", kButtonCondOverDownToOverUp},
    {"releaseoutside", kButtonCondOutDownToIdle},
    {"dragover", kButtonCondDragOver},
    {"dragout", kButtonCondDragOut},
};

// The event flags of a clip-action record.
const QxEventBit kClipEvents[] = {
    {"load", kClipEventLoad},
    {"enterframe", kClipEventEnterFrame},
    {"unload", kClipEventUnload},
    {"mousemove", kClipEventMouseMove},
    {"mousedown", kClipEventMouseDown},
    {"mouseup", kClipEventMouseUp},
    {"keydown", kClipEventKeyDown},
    {"keyup", kClipEventKeyUp},
    {"data", kClipEventData},
    {"initialize", kClipEventInitialize},
    {"press", kClipEventPress},
    {"release", kClipEventRelease},
    {"releaseoutside", kClipEventReleaseOutside},
    {"rollover", kClipEventRollOver},
    {"rollout", kClipEventRollOut},
    {"dragover", kClipEventDragOver},
    {"dragout", kClipEventDragOut},
    {"keypress", kClipEventKeyPress},
    {"construct", kClipEventConstruct},
};
// The events every player knows; the others came with player 6.
constexpr DWORD kPlayer5ClipEvents = kClipEventLoad | kClipEventEnterFrame | kClipEventUnload | kClipEventMouseMove
                                     | kClipEventMouseDown | kClipEventMouseUp | kClipEventKeyDown | kClipEventKeyUp
                                     | kClipEventData;

// The files whose text is being compiled by an #include, outermost first.
thread_local std::vector<CString> t_IncludeStack;

// The included file's text: its lines without carriage returns, joined by
// "\r\n". FALSE, after the message, when it cannot be read. (The trial
// compile of the version probes shows no message: the export that follows
// reports the same fault.)
BOOL ReadIncludedFile(const CString& path, CString& text)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        if (!QxIsScriptProbeRunning())
            QxRunReport().Tell(AfxLoadStringOr(kIdCouldNotOpen, "Could not open the file") + " " + path, MB_OK,
                               ReportSeverity::kError, path);
        return FALSE;
    }
    CString line;
    BOOL bFirst = TRUE;
    while (file.ReadString(line)) {
        line.Remove('\r');
        if (!bFirst)
            text += "\r\n";
        text += line;
        bFirst = FALSE;
    }
    file.Close();
    return TRUE;
}

// The absolute path of an #include, or empty (after the message) when the
// file is one whose text is being compiled already: a file that includes
// itself, directly or through others, is compiled once.
CString ResolveInclude(const CString& strFileName, const std::function<void(CString&)>& makeAbsolutePath)
{
    CString path = strFileName;
    if (makeAbsolutePath)
        makeAbsolutePath(path);
    const CString full = SystemPath::FullPathName(SystemPath::Normalize(path));
    for (const CString& open : t_IncludeStack)
        if (open == full) {
            if (!QxIsScriptProbeRunning())
                QxRunReport().Tell(AfxLoadStringOr(kIdIncludesItself, "The file includes itself:") + " " + path,
                                   MB_OK, ReportSeverity::kError, path);
            return CString();
        }
    return path;
}

class CIncludeLevel
{
public:
    explicit CIncludeLevel(const CString& path)
    {
        t_IncludeStack.push_back(SystemPath::FullPathName(SystemPath::Normalize(path)));
    }
    ~CIncludeLevel() { t_IncludeStack.pop_back(); }
    CIncludeLevel(const CIncludeLevel&) = delete;
    CIncludeLevel& operator=(const CIncludeLevel&) = delete;
};

} // namespace

BOOL QxCompilingInclude()
{
    return !t_IncludeStack.empty();
}

// ---------------------------------------------------------------------------
// on

int Cstmt_on::GetEventFlags(CSwfActionBuffer*)
{
    DWORD flags = 0;
    Cfunction_args* pEvents = GetWords();
    for (int i = 0; pEvents && i < pEvents->GetCount(); ++i)
        for (const QxEventBit& event : kButtonConditions)
            if (pEvents->GetAt(i)->m_Text == event.name)
                flags |= event.bit;
    return static_cast<int>(flags);
}

void Cstmt_on::GenerateActions(CSwfActionBuffer* pWriter)
{
    const int flags = GetEventFlags(pWriter);
    pWriter->WriteButtonConditionHead(flags ? flags : kButtonCondOverDownToOverUp);
    QxGenStatementList(this, GetBody(), pWriter);
    pWriter->WriteAction(kActionEnd);
}

// ---------------------------------------------------------------------------
// onClipEvent

int Cstmt_onclipevent::GetEventFlags(CSwfActionBuffer* pWriter)
{
    Cfunction_args* pEvents = GetWords();
    if (!pEvents)
        return 0;
    DWORD present = 0;
    for (int i = 0; i < pEvents->GetCount(); ++i)
        for (const QxEventBit& event : kClipEvents)
            if (pEvents->GetAt(i)->m_Text == event.name)
                present |= event.bit;
    // The marks are set whatever the export's version.
    if (present & ~kPlayer5ClipEvents & ~static_cast<DWORD>(kClipEventConstruct))
        QxMarkNeedsVersion6(pWriter);
    if (present & kClipEventConstruct)
        QxMarkNeedsVersion7(pWriter);
    if (!pWriter->m_Swf6OrLater)
        return static_cast<int>(present & kPlayer5ClipEvents);
    return static_cast<int>(present);
}

// A key-press handler names no key: its record's key code is 0.
void Cstmt_onclipevent::GenerateActions(CSwfActionBuffer* pWriter)
{
    int flags = GetEventFlags(pWriter);
    if (!flags)
        flags = kClipEventLoad;
    const int mark = pWriter->BeginClipEvent(flags);
    QxGenStatementList(this, GetBody(), pWriter);
    pWriter->EndClipEvent(mark);
}

// ---------------------------------------------------------------------------
// tellTarget

// Further targets after the first are ignored.
void Cstmt_telltarget::GenerateActions(CSwfActionBuffer* pWriter)
{
    Cfunction_args* pTargets = GetWords();
    const CString target = pTargets && pTargets->GetCount() > 0 ? pTargets->GetAt(0)->m_Text : CString();
    pWriter->WriteActionSetTarget(target);
    QxGenStatementList(this, GetBody(), pWriter);
    pWriter->WriteActionSetTarget("");
}

// ---------------------------------------------------------------------------
// #include and #initclip

// The included text is compiled into the buffer at this place by a compiler
// of its own, with its own functions (and its own error message, which names
// no key frame).
//
// No constant pool is used on either side of an #include. A pool is the
// player's one active table: the included block's would replace the
// including script's, and code of the including script written before the
// block runs after it again in a loop or a function, where its 8-bit
// constant pushes would find the included file's strings. So the collecting
// pass of the including script drops its pool when it meets the #include and
// collects nothing more, and the included compiles collect nothing either
// (QxCompilingInclude): every string is pushed inline.
void Cstmt_include::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (pWriter->IsCollecting()) {
        pWriter->ClearConstantPool();
        pWriter->m_bInlinePoolStrings = TRUE;
        return;
    }
    // (After a generation error the script fails anyway; the included
    // compile would take the error over and clear it.)
    if (pWriter->HasGenerationError())
        return;
    CScriptContext* pContext = QxScriptContext();
    CScriptContext included = pContext ? *pContext : CScriptContext();
    const CString path = ResolveInclude(m_strFileName, included.makeAbsolutePath);
    CString text;
    if (path.IsEmpty() || !ReadIncludedFile(path, text))
        return;
    CIncludeLevel level(path);
    // The text stands for lines of the including script, so it compiles as
    // a script even where the buffer holds a clip's initialisation.
    const BOOL bInitClip = pWriter->m_bInitClip;
    pWriter->m_bInitClip = FALSE;
    included.nVersion = pWriter->GetVersion();
    included.strKeyFrame.Empty();
    CActionScriptCompiler compiler;
    compiler.CompileActions(text, included, *pWriter);
    pWriter->m_bInitClip = bInitClip;
    if (pContext) {
        pContext->bNeedsVersion6 |= included.bNeedsVersion6;
        pContext->bNeedsVersion7 |= included.bNeedsVersion7;
    }
}

void Cstmt_include::ProcessDirective(int& nOrder, CZivProject* pDoc)
{
    const CString path =
        ResolveInclude(m_strFileName, [pDoc](CString& file) { QxMakeIncludePathAbsolute(pDoc, file); });
    CString text;
    if (path.IsEmpty() || !ReadIncludedFile(path, text))
        return;
    CIncludeLevel level(path);
    CActionScriptCompiler compiler(pDoc);
    compiler.GetInitClipOrder(text, nOrder, pDoc);
}

// The block's actions are asked for only when a clip's initialisation
// actions are written; its functions come ahead of it from the compiler.
void Cstmt_initclip::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxMarkNeedsVersion6(pWriter);
    QxGenStatementList(this, m_pBody, pWriter);
}
