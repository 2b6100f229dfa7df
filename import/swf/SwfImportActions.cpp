// Frame scripts and clip event handlers of an imported SWF: their byte code
// becomes script text, and the text an "Action Script" action of the key
// frame or of the clip.
#include "import/swf/ExtractSwf.h"

#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ScriptActionMaker.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr DWORD kClipEventKeyPress = 0x20000;

} // namespace

// TranslateActions works from a pointer and leaves the reader where it was, so the count it
// returns is what moves the read position past the byte code.
void CExtractSwf::OnDoAction()
{
    const size_t used = m_Actions.TranslateActions(TagBytes(), TagBytesLeft());
    SkipBytes(used);
    // A frame whose only news is its script still becomes a key frame.
    if (!m_Actions.ScriptText().IsEmpty())
        m_bFrameChanged = TRUE;
}

// Hands the pending script to the key frame and empties the translator's buffers, so that the next
// frame doesn't get the same script again.
void CExtractSwf::CommitFrameScript(CKeyFrame* pFrame)
{
    CString& script = m_Actions.ScriptText();
    if (script.IsEmpty())
        return;
    if (std::unique_ptr<CAction> pAction{QxMakeScriptAction(QxScriptPlace::Frame, script)}) {
        // The unique_ptr lets go only after AddAction has returned, so an exception thrown inside
        // it still frees the action.
        pFrame->AddAction(pAction.get());
        pAction.release();
    } else
        ++m_nScriptsLost;
    // Also reached when no action could be made: a lost script is counted once and not carried
    // into a later frame.
    script.Empty();
    m_Actions.LastLine().Empty();
}

// Names come out in table order, not bit order, and bits without an entry are ignored: 0x410 with
// the clip table gives "press, mousedown". No match gives an empty string.
CString SwfEventNames(DWORD events, const SwfEventName* table, size_t count)
{
    CString names;
    for (size_t i = 0; i < count; ++i)
        if (events & table[i].bits) {
            if (!names.IsEmpty())
                names += ", ";
            names += table[i].name;
        }
    return names;
}

CString CExtractSwf::ClipEventNames(DWORD events)
{
    static const SwfEventName kEvents[] = {
        {0x10000, "dragout"}, {0x8000, "dragover"}, {0x1000, "releaseoutside"}, {0x800, "release"},
        {0x400, "press"},     {0x4000, "rollout"},  {0x2000, "rollover"},       {0x200, "initialize"},
        {0x20000, "keypress"}, {0x1, "load"},       {0x2, "enterframe"},        {0x4, "unload"},
        {0x8, "mousemove"},   {0x10, "mousedown"},  {0x20, "mouseup"},          {0x40, "keydown"},
        {0x80, "keyup"},      {0x100, "data"},
    };
    return SwfEventNames(events, kEvents, std::size(kEvents));
}

CString CExtractSwf::ReadClipActions()
{
    // The frame's own script waits while the handlers are translated.
    const CString frameScript = m_Actions.ScriptText(), frameLastLine = m_Actions.LastLine();
    const int frameIndent = m_Actions.ScriptIndent();
    m_Actions.ScriptText().Empty();
    m_Actions.LastLine().Empty();

    GetWord();   // reserved
    // Event masks are four bytes wide from version 6 on and two before. The first mask, ahead of
    // the handler records, is read only to get past it.
    const BOOL bWide = m_nVersion > 5;
    if (bWide)
        GetDWord();
    else
        GetWord();
    while (!IsOverrun() && TagBytesLeft() > 0) {
        const DWORD events = bWide ? GetDWord() : GetWord();
        if (events == 0 || IsOverrun())
            break;
        size_t size = GetDWord();
        // The key code byte counts towards the size: a size of 10 leaves 9 bytes of actions. A
        // size of 0 must not be decremented, as it is unsigned and would wrap.
        if (m_nVersion >= 6 && (events & kClipEventKeyPress) && size > 0) {
            GetByte();   // the key code
            --size;
        }
        const size_t start = GetPosition();
        const size_t length = std::min(size, TagBytesLeft());
        const CString names = ClipEventNames(events);
        if (names.IsEmpty()) {
            AddWarning(SwfText("Clip event handler without an event the program knows (0x%lx) left out",
                               static_cast<unsigned long>(events)));
        } else {
            m_Actions.AppendLine("onClipEvent (" + names + ") {", false);
            m_Actions.ScriptIndent() += 3;
            m_Actions.TranslateActions(TagBytes(), length);
            m_Actions.ScriptIndent() -= 3;
            m_Actions.AppendLine("}", false);
        }
        // Set from the record's length, clamped to the tag, so the next record is found even if
        // the handler was left out.
        SetPosition(start + length);
    }
    CString handlers = m_Actions.ScriptText();
    m_Actions.ScriptText() = frameScript;
    m_Actions.LastLine() = frameLastLine;
    m_Actions.ScriptIndent() = frameIndent;
    return handlers;
}

// An empty script or a null symbol returns early and does not count as a lost script.
void CExtractSwf::AttachScript(CShapeParent* pSymbol, QxScriptPlace place, const CString& script)
{
    if (script.IsEmpty() || !pSymbol)
        return;
    if (CAction* pAction = QxMakeScriptAction(place, script))
        pSymbol->AddAction(pAction);
    else
        ++m_nScriptsLost;
}
