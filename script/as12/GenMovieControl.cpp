// ActionScript 1/2 code of the global built-in actions: going to frames
// (numbers, labels and scenes resolved while compiling against the key
// frames and scenes the compilation is given), URL requests and loading of movies and variables,
// printing, fscommand, clips and their properties, dragging, eval, the
// timer and the single-record actions.
//
// A literal argument (an integer or a string literal) is resolved here; any
// other argument is compiled into code that computes it when the movie runs.
#include "script/as12/GenCalls.h"

#include "script/ScriptContext.h"
#include "script/as12/GenSupport.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"
#include "swf/SwfRecordFlags.h"

#include <climits>
#include <cstdlib>

namespace {

Cexpr* Argument(const Cexpr_call& call, int i)
{
    Citems* pArguments = call.GetArguments();
    return pArguments && i < pArguments->GetCount() ? pArguments->GetAt(i) : nullptr;
}

int ArgumentCount(const Cexpr_call& call)
{
    return call.GetArguments() ? call.GetArguments()->GetCount() : 0;
}

bool IsIntegerLiteral(const Cexpr* p) { return p && p->m_nKind == kExprInteger; }
bool IsStringLiteral(const Cexpr* p) { return p && p->m_nKind == kExprString; }

CString TextOf(const Cexpr* p)
{
    CString strText;
    if (p)
        p->GetText(strText);
    return strText;
}

// The value of an integer literal's decimal text, held within int.
int IntegerValue(const Cexpr* p)
{
    const long long value = std::strtoll(TextOf(p).GetString(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The request method of a string-literal third argument.
int MethodBits(const Cexpr* pMethod)
{
    if (!IsStringLiteral(pMethod))
        return 0;
    CString strMethod = TextOf(pMethod);
    strMethod.MakeLower();
    if (strMethod == "post")
        return kGetUrl2MethodPost;
    if (strMethod == "get")
        return kGetUrl2MethodGet;
    return 0;
}

// A level number as the target "_level<n>".
void PushLevel(CSwfActionBuffer* pWriter, const Cexpr* pLevel)
{
    pWriter->PushPooledString("_level" + TextOf(pLevel));
}

// A method of the clip the script runs in: this.<name>(...) with the
// arguments already pushed; the result is dropped.
void CallMethodOfThis(CSwfActionBuffer* pWriter, LPCTSTR pszMethod)
{
    pWriter->PushPooledStringLiteral("this");
    pWriter->WriteAction(kActionGetVariable);
    pWriter->PushPooledStringLiteral(pszMethod);
    pWriter->WriteAction(kActionCallMethod);
    pWriter->WriteAction(kActionPop);
}

// ---------------------------------------------------------------------------
// Frames: a key frame j stands for its tween count plus one frames; frame
// indexes are 0-based.

class CFrameTable
{
public:
    // The table of the compilation under way; none (no frames, no scenes)
    // outside a compile entry.
    explicit CFrameTable(const CScriptFrameTable* pTable) : m_pTable(pTable) {}

    int GetKeyFrameCount() const { return m_pTable ? static_cast<int>(m_pTable->keyFrames.size()) : 0; }
    // The frame index of key frame j (the total frame count for j = N).
    int FrameIndexOf(int j) const
    {
        long long frame = 0;
        for (int k = 0; k < j && k < GetKeyFrameCount(); ++k)
            frame += m_pTable->keyFrames[static_cast<size_t>(k)].nFrames;
        return frame > INT_MAX ? INT_MAX : static_cast<int>(frame);
    }
    // The frame index of the first key frame from j0 on whose label is
    // exactly the label; the total frame count when none is.
    int FrameOfLabel(const CString& strLabel, int j0) const
    {
        for (int j = j0 < 0 ? 0 : j0; j < GetKeyFrameCount(); ++j) {
            if (m_pTable->keyFrames[static_cast<size_t>(j)].strLabel == strLabel)
                return FrameIndexOf(j);
        }
        return FrameIndexOf(GetKeyFrameCount());
    }
    // The scene whose name, in any case, is the text; -1 when none is.
    int FindScene(const CString& strScene) const
    {
        if (!m_pTable)
            return -1;
        CString strWanted = strScene;
        strWanted.MakeLower();
        for (size_t s = 0; s < m_pTable->scenes.size(); ++s) {
            CString strName = m_pTable->scenes[s].strName;
            strName.MakeLower();
            if (strName == strWanted)
                return static_cast<int>(s);
        }
        return -1;
    }
    int SceneFirstKeyFrame(int s) const { return m_pTable->scenes[static_cast<size_t>(s)].nFirstKeyFrame; }

private:
    const CScriptFrameTable* m_pTable;
};

// ActionGotoFrame2 of a frame computed when the movie runs.
void WriteComputedGoto(CSwfActionBuffer* pWriter, Cexpr* pFrame, BOOL bPlay)
{
    QxGenerateArgument(pWriter, pFrame, TRUE);
    pWriter->WriteGotoFrame2(bPlay);
}

// gotoAndPlay and gotoAndStop: ActionGotoFrame to a frame known while
// compiling, else ActionGotoFrame2 of the computed frame.
void GenerateGoto(const Cexpr_call& call, CSwfActionBuffer* pWriter, BOOL bPlay)
{
    const CScriptContext* pContext = QxScriptContext();
    const CFrameTable frames(pContext ? &pContext->frames : nullptr);
    Cexpr* pFrame = Argument(call, 0);
    int j0 = 0;        // the first key frame of the scene
    long long bias = 0;   // the frame index of that key frame
    if (ArgumentCount(call) == 2) {
        // gotoAndPlay(scene, frame): a scene that is not found writes nothing.
        if (!IsStringLiteral(pFrame))
            return;
        const int s = frames.FindScene(TextOf(pFrame));
        if (s < 0)
            return;
        j0 = frames.SceneFirstKeyFrame(s);
        bias = frames.FrameIndexOf(j0);
        pFrame = Argument(call, 1);
    }
    long long frame = 0;
    if (IsIntegerLiteral(pFrame)) {
        frame = static_cast<long long>(IntegerValue(pFrame)) - 1 + bias;
    } else if (IsStringLiteral(pFrame)) {
        frame = frames.FrameOfLabel(TextOf(pFrame), j0);
    } else {
        // A computed frame: the scene is not applied.
        WriteComputedGoto(pWriter, pFrame, bPlay);
        return;
    }
    if (frame < 0)
        frame = 0;
    pWriter->WriteActionU16(kActionGotoFrame, {static_cast<int>(frame & 0xFFFF)});
    if (bPlay)
        pWriter->WriteAction(kActionPlay);
}

} // namespace

// ---------------------------------------------------------------------------
// Frames

void CScriptGoToAndPlay::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    GenerateGoto(*this, pWriter, TRUE);
}

void CScriptGoToAndStop::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    GenerateGoto(*this, pWriter, FALSE);
}

// ---------------------------------------------------------------------------
// URL requests

// getURL(url [, window [, method]])
void CScriptGetUrl::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const int n = ArgumentCount(*this);
    QxGenerateArgument(pWriter, Argument(*this, 0));
    if (n >= 2)
        QxGenerateArgument(pWriter, Argument(*this, 1));
    else
        pWriter->PushPooledString("");
    pWriter->WriteGetUrl2(n == 3 ? MethodBits(Argument(*this, 2)) : 0);
}

// loadMovie(url [, target [, method]]) and loadMovieNum(url, level [, method]).
// A target names a clip or a level; a method argument adds its bits.
void CScriptLoadMovie::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const int n = ArgumentCount(*this);
    QxGenerateArgument(pWriter, Argument(*this, 0));
    Cexpr* pTarget = Argument(*this, 1);
    if (n == 1)
        pWriter->PushPooledString("");
    else if (IsStringLiteral(pTarget))
        pTarget->GenerateValueActions(pWriter);
    else if (IsIntegerLiteral(pTarget))
        PushLevel(pWriter, pTarget);
    else
        QxGenerateArgument(pWriter, pTarget);
    int flags = 0;
    if (n >= 2)
        flags = kGetUrl2TargetIsClip;
    if (n == 3)
        flags |= MethodBits(Argument(*this, 2));
    pWriter->WriteGetUrl2(flags);
}

// loadVariables(url, target [, method])
void CScriptLoadVariables::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const int n = ArgumentCount(*this);
    QxGenerateArgument(pWriter, Argument(*this, 0));
    QxGenerateArgument(pWriter, Argument(*this, 1));
    pWriter->WriteGetUrl2(kGetUrl2LoadVariables | kGetUrl2TargetIsClip
                          | (n == 3 ? MethodBits(Argument(*this, 2)) : 0));
}

// loadVariablesNum(url, level [, method])
void CScriptLoadVariablesNum::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const int n = ArgumentCount(*this);
    QxGenerateArgument(pWriter, Argument(*this, 0));
    Cexpr* pLevel = Argument(*this, 1);
    if (pLevel && pLevel->IsInteger())
        PushLevel(pWriter, pLevel);
    else
        QxGenerateArgument(pWriter, pLevel);
    pWriter->WriteGetUrl2(kGetUrl2LoadVariables | kGetUrl2TargetIsClip
                          | (n == 3 ? MethodBits(Argument(*this, 2)) : 0));
}

// print(target [, "bframe" | "bmax" | "bmovie"])
void CScriptPrint::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    CString strUrl = "print:";
    Cexpr* pBounds = Argument(*this, 1);
    if (ArgumentCount(*this) == 2 && IsStringLiteral(pBounds)) {
        CString strBounds = TextOf(pBounds);
        strBounds.MakeLower();
        strUrl += "#" + strBounds;
    }
    pWriter->PushPooledString(strUrl);
    QxGenerateArgument(pWriter, Argument(*this, 0));
    pWriter->WriteGetUrl2(0);
}

// fscommand(command, arguments): the URL "FSCommand:" and the command.
void CScriptFSCommand::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    Cexpr* pCommand = Argument(*this, 0);
    if (IsStringLiteral(pCommand) || !pCommand) {
        pWriter->PushPooledString("FSCommand:" + TextOf(pCommand));
    } else {
        // A computed command is joined to the prefix when the movie runs.
        pWriter->PushPooledStringLiteral("FSCommand:");
        QxGenerateArgument(pWriter, pCommand);
        pWriter->WriteAction(kActionStringAdd);
    }
    if (Cexpr* pParameters = Argument(*this, 1))
        QxGenerateArgument(pWriter, pParameters);
    else
        pWriter->PushPooledString("");
    pWriter->WriteGetUrl2(0);
}

// unloadMovie() unloads the clip the script runs in; unloadMovie(target) and
// unloadMovieNum(level) unload the named clip or level.
void CScriptUnloadMovie::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    Cexpr* pTarget = Argument(*this, 0);
    if (!pTarget) {
        pWriter->PushDoubleZero();
        CallMethodOfThis(pWriter, "unloadMovie");
        return;
    }
    CString strTarget;
    if (IsStringLiteral(pTarget)) {
        strTarget = TextOf(pTarget);
    } else if (IsIntegerLiteral(pTarget)) {
        strTarget = "_level" + TextOf(pTarget);
    } else {
        // A computed target: an empty URL loaded into it.
        pWriter->PushPooledString("");
        QxGenerateArgument(pWriter, pTarget);
        pWriter->WriteGetUrl2(kGetUrl2TargetIsClip);
        return;
    }
    pWriter->WriteGetUrl("", strTarget);
}

// ---------------------------------------------------------------------------
// Clips and properties

// duplicateMovieClip(clip, name, depth): the clip's duplicateMovieClip
// method; its result (the new clip) stays on the stack.
void CScriptDuplicateMovieClip::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    QxGenerateArgument(pWriter, Argument(*this, 2));
    QxGenerateArgument(pWriter, Argument(*this, 1));
    pWriter->PushInteger(ArgumentCount(*this) - 1);
    Cexpr* pClip = Argument(*this, 0);
    if (pClip) {
        pClip->GenerateValueActions(pWriter);
        pClip->GenerateGetVariable(pWriter);
        // A clip named by a path string: the clip at that path.
        if (IsStringLiteral(pClip))
            pWriter->WriteAction(kActionGetVariable);
    }
    pWriter->PushPooledStringLiteral("duplicateMovieClip");
    pWriter->WriteAction(kActionCallMethod);
}

// getProperty(target, property): the property's number is taken from its
// name while compiling (0, _x, for a name that is none).
void CScriptGetProperty::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    if (ArgumentCount(*this) != 2)
        return;
    QxGenerateArgument(pWriter, Argument(*this, 0), TRUE);
    const int index = QxMovieClipPropertyIndex(TextOf(Argument(*this, 1)));
    if (index < 0)
        pWriter->PushInteger(0);
    else
        QxPushPropertyIndex(pWriter, index);
    pWriter->WriteAction(kActionGetProperty);
}

// setProperty(target, property, value): the property's number goes as a
// float (its high 16 bits given here).
void CScriptSetProperty::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    if (ArgumentCount(*this) != 3)
        return;
    static const struct {
        const char* name;
        int high;   // the high 16 bits of the property number as a float
    } kSettable[] = {
        {"_x", 0x0000},        {"_y", 0x3F80},        {"_xscale", 0x4000},  {"_yscale", 0x4040},
        {"_alpha", 0x40C0},    {"_visible", 0x40E0},  {"_width", 0x4100},   {"_height", 0x4110},
        {"_rotation", 0x4120}, {"_name", 0x4150},     {"_highquality", 0x4180}, {"_focusrect", 0x4188},
        {"_soundbuftime", 0x4190},
    };
    QxGenerateArgument(pWriter, Argument(*this, 0), TRUE);
    const CString strProperty = TextOf(Argument(*this, 1));
    int high = 0;
    for (const auto& entry : kSettable) {
        if (strProperty == entry.name) {
            high = entry.high;
            break;
        }
    }
    pWriter->PushFloatHigh(high);
    QxGenerateArgument(pWriter, Argument(*this, 2), TRUE);
    pWriter->WriteAction(kActionSetProperty);
}

// startDrag(): the clip the script runs in; startDrag(lock [, l, t, r, b])
// with a boolean first argument: its startDrag method; otherwise
// startDrag(target [, lock [, l, t, r, b]]): ActionStartDrag.
void CScriptStartDrag::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const int n = ArgumentCount(*this);
    if (n == 0) {
        pWriter->PushDoubleZero();
        CallMethodOfThis(pWriter, "startDrag");
        return;
    }
    Cexpr* pFirst = Argument(*this, 0);
    if ((n == 1 || n == 5) && pFirst && pFirst->m_nValueType == kValueBoolean) {
        for (int i = n - 1; i >= 0; --i)
            QxGenerateArgument(pWriter, Argument(*this, i));
        pWriter->PushInteger(n);
        CallMethodOfThis(pWriter, "startDrag");
        return;
    }
    // ActionStartDrag takes the target, the lock flag, the constrain flag
    // and, when that is set, the left, top, right and bottom limits.
    if (n >= 6) {
        for (int i = 2; i <= 5; ++i)
            QxGenerateArgument(pWriter, Argument(*this, i));
        pWriter->PushInteger(1);
    } else {
        pWriter->PushInteger(0);
    }
    if (n >= 2)
        QxGenerateArgument(pWriter, Argument(*this, 1));
    else
        pWriter->PushInteger(0);
    QxGenerateArgument(pWriter, pFirst);
    pWriter->WriteAction(kActionStartDrag);
}

void CScriptStopDrag::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionEndDrag); }

// eval(expression): the variable the value names.
void CScriptEval::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    for (int i = 0; i < ArgumentCount(*this); ++i)
        QxGenerateArgument(pWriter, Argument(*this, i));
    pWriter->WriteAction(kActionGetVariable);
}

// ---------------------------------------------------------------------------
// Single records

void CScriptGetTimer::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionGetTime); }
void CScriptNextFrame::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionNextFrame); }
void CScriptPrevFrame::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionPreviousFrame); }
void CScriptPlayMovie::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionPlay); }
void CScriptStopMovie::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionStop); }
void CScriptToggleQuality::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionToggleQuality); }
void CScriptStopSounds::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->WriteAction(kActionStopSounds); }

// updateAfterEvent(): the player's global function, its result dropped.
void CScriptUpdateAfterEvent::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushDoubleZero();
    if (GetCallee())
        GetCallee()->GenerateValueActions(pWriter);
    pWriter->WriteAction(kActionCallFunction);
    pWriter->WriteAction(kActionPop);
}
