// The event handlers of ActionScript 1/2: on (events) { ... } in button
// scripts and onClipEvent (events) { ... } in clip scripts (where on (...)
// is a clip handler too). Each event is handed on as a string value with
// its name in small letters.
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/StreamString.h"
#include "script/tree/SyntaxTree.h"

namespace {

struct QxEventWord
{
    int token;
    const char* text;
    bool button;   // also a button event
};

const QxEventWord kEventWords[] = {
    {Tok::Press, "press", true},
    {Tok::Release, "release", true},
    {Tok::ReleaseOutside, "releaseoutside", true},
    {Tok::RollOver, "rollover", true},
    {Tok::RollOut, "rollout", true},
    {Tok::DragOver, "dragover", true},
    {Tok::DragOut, "dragout", true},
    {Tok::Load, "load", false},
    {Tok::Unload, "unload", false},
    {Tok::EnterFrame, "enterframe", false},
    {Tok::MouseMove, "mousemove", false},
    {Tok::MouseDown, "mousedown", false},
    {Tok::MouseUp, "mouseup", false},
    {Tok::KeyDown, "keydown", false},
    {Tok::KeyUp, "keyup", false},
    {Tok::Data, "data", false},
    {Tok::Initialize, "initialize", false},
    {Tok::KeyPress, "keypress", false},
    {Tok::Construct, "construct", false},
};

const char* EventText(int token, bool bButton)
{
    for (const QxEventWord& word : kEventWords)
        if (word.token == token && (word.button || !bButton))
            return word.text;
    return nullptr;
}

} // namespace

// The shared form: keyword "(" event { "," event } ")" block. Only between
// the parentheses are the event words events: the lexer's reading of them
// as names stops there.
Cstmt* CJSCompiler::ParseEventHandler(CStreamString* ps, BOOL bButton)
{
    const int line = SkipToken(ps);
    Cfunction_args* pEvents = nullptr;
    {
        CFlagScope<BOOL> head(m_bInEventHead, TRUE);
        if (!ParseEventHead(ps, bButton, pEvents))
            return nullptr;
    }
    Cstmt_list* pBody = ParseBlock(ps);
    if (!pBody) {
        if (!m_bError)
            ReportError(kMsgExpectingStatements);
        delete pEvents;
        return nullptr;
    }
    if (!pEvents) {
        ReportError(kMsgExpectingArguments);
        delete pBody;
        return nullptr;
    }
    if (bButton)
        return new Cstmt_on(line, pBody, pEvents);
    return new Cstmt_onclipevent(line, pBody, pEvents);
}

// "(" event { "," event } ")": the events in a new list (none for "()");
// FALSE after an error (reported).
BOOL CJSCompiler::ParseEventHead(CStreamString* ps, BOOL bButton, Cfunction_args*& pEvents)
{
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return FALSE;
    const int eventMessage = bButton ? kMsgExpectingButtonEvent : kMsgExpectingClipEvent;
    for (;;) {
        int tokenLine = 0;
        if (PeekToken(ps) == Tok::RParen) {
            SkipToken(ps);
            return TRUE;
        }
        const char* pText = EventText(TakeCode(ps, tokenLine), bButton);
        if (!pText) {
            ReportError(eventMessage);
            break;
        }
        if (!pEvents)
            pEvents = new Cfunction_args;
        pEvents->Add(CTokenValue(CTokenValue::kString, pText));
        const int token = PeekToken(ps);
        if (token == Tok::Comma) {
            SkipToken(ps);
            if (!EventText(PeekToken(ps), bButton)) {
                ReportError(eventMessage);
                break;
            }
        } else if (token != Tok::RParen) {
            ReportError(kMsgExpectingRightParen);
            break;
        }
    }
    delete pEvents;
    pEvents = nullptr;
    return FALSE;
}

Cstmt* CJSCompiler::ParseOn(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::On)
        return nullptr;
    return ParseEventHandler(ps, TRUE);
}

Cstmt* CJSCompiler::ParseOnClipEvent(CStreamString* ps)
{
    const int token = PeekToken(ps);
    if (token != Tok::OnClipEvent && token != Tok::On)
        return nullptr;
    return ParseEventHandler(ps, FALSE);
}
