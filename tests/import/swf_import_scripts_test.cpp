// Frame scripts and clip event handlers of an imported SWF come back as
// "Action Script" actions of the key frames and clips, whose text the
// program's compiler compiles again.
#include "actions/ScriptActions.h"
#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using qxtest::SwfFixture;
using Bytes = SwfFixture::Bytes;

namespace import_scripts {

// An action record with a body: the code, a 16-bit length, then the payload. The length counts the
// payload alone, without the three bytes before it. The format gives a length only to codes from
// 0x80 up, so one-byte actions such as stop must not go through here.
Bytes Rec(int code, const Bytes& payload)
{
    Bytes out = {static_cast<BYTE>(code)};
    SwfFixture::Put16(out, static_cast<int>(payload.size()));
    SwfFixture::Append(out, payload);
    return out;
}
// A push record's payload is a type byte and then the value. A string ends with a zero byte, so
// "x" gives a payload of 3 bytes, and a text with a zero inside it would be read as ending there.
Bytes PushStr(const std::string& text)
{
    Bytes payload = {kPushString};
    payload.insert(payload.end(), text.begin(), text.end());
    payload.push_back(0);
    return Rec(kActionPush, payload);
}
Bytes PushInt(int value)
{
    Bytes payload = {kPushInteger};
    // The lowest byte goes first: 258 gives 2, 1, 0, 0. With the type byte the payload is 5 bytes.
    for (int i = 0; i < 4; ++i)
        payload.push_back(static_cast<BYTE>(value >> (8 * i)));
    return Rec(kActionPush, payload);
}
// name = value;
Bytes Assign(const std::string& name, int value)
{
    // The name has to be pushed before the value, because the set-variable action takes the value
    // off the top of the stack and then the name beneath it.
    Bytes out = PushStr(name);
    SwfFixture::Append(out, PushInt(value));
    // This action has no body, so its code stands alone without a length.
    out.push_back(kActionSetVariable);
    return out;
}
const Bytes kStop = {kActionStop};
const Bytes kPlay = {kActionPlay};

} // namespace import_scripts

namespace {

using namespace import_scripts;

enum Compiled { kFrameScript, kClipScript, kButtonScript };

// Whether the program's compiler takes the text as a script of the kind.
bool Compiles(const CString& text, Compiled kind)
{
    // Messages left from earlier work would otherwise be printed as if this text had caused them.
    qxtest::Messages().Clear();
    CScriptContext context;
    context.nVersion = context.nSourceVersion = context.nDocumentVersion = 6;
    context.frames.keyFrames = {{"", 20}};
    context.frames.scenes = {{"Scene 1", 0}};
    CSwfActionBuffer out;
    CActionScriptCompiler frameCompiler;
    CSpriteActionScriptCompiler clipCompiler;
    CBtnActionScriptCompiler buttonCompiler;
    // Only the compiler of the given kind runs; the other two stay idle. Every kind other than the
    // first two ends at the button compiler.
    const int compiled = kind == kFrameScript  ? frameCompiler.CompileActions(text, context, out)
                         : kind == kClipScript ? clipCompiler.CompileClipActions(text, context, out)
                                               : buttonCompiler.CompileButtonActions(text, context, out);
    // A return of 1 is not enough: a compile that reports success but writes no bytes counts as a
    // failure too.
    const bool ok = compiled == 1 && !out.GetBytes().empty();
    // The failure is recorded here, with the text and the compiler's messages, so callers can
    // ignore the returned value.
    EXPECT_TRUE(ok) << text.GetString() << "\n" << qxtest::Messages().Texts();
    qxtest::Messages().Clear();
    return ok;
}

class SwfImportScripts : public qxtest::SwfImportProject
{
protected:
    // The script of the key frame's only script action ("" without one).
    static std::string FrameScript(CKeyFrame* pFrame)
    {
        // A null frame, no action and several actions all give "", as does a single action of
        // another type below. An expected "" therefore proves little alone, and the action count
        // has to be checked beside it.
        if (!pFrame || pFrame->GetActionCount() != 1)
            return "";
        auto* pScript = dynamic_cast<CActionScripting*>(pFrame->GetAction(0));
        return pScript ? std::string(pScript->m_strScript) : "";
    }
};

// Each frame's DoAction text becomes its key frame's script; a frame whose
// only news is its script is a key frame of its own, the objects carried
// over; a frame with no script gets no action.
TEST_F(SwfImportScripts, FrameScriptsBecomeActionScriptActionsOfTheirKeyFrames)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 400, 400, 0xC80000FF);
    swf.Place(1, 1, 200, 200);
    swf.DoAction(Assign("x", 1));
    swf.ShowFrame();
    // Character 0 moves the object already at depth 1 instead of placing a new one. The move alone
    // makes this a key frame, with no script.
    swf.Place(1, 0, 300, 200);
    swf.ShowFrame();
    // Nothing on the display list changes in this third frame, so only the script can make it a
    // key frame.
    swf.DoAction(kStop);
    swf.ShowFrame();
    swf.End();
    // The stage is in twips, 20 to a pixel: 11000 x 8000 is 550 x 400 pixels. The rate is 8.8
    // fixed point, so 0x0C00 is 12 frames a second.
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 3)));
    // The first line is read only when the check fails, which is when there is one; front() on an
    // empty list would be undefined.
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 3);
    struct Row
    {
        int frame;
        const char* script;
    } const rows[] = {{0, "x = 1;"}, {1, ""}, {2, "stop();"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        CKeyFrame* pFrame = pMovie->GetKeyFrame(row.frame);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->GetShapeCount(), 1);
        EXPECT_EQ(FrameScript(pFrame), row.script);
        // The first character of an empty script is the terminating zero, so that row expects no
        // action at all, not an action with empty text.
        EXPECT_EQ(pFrame->GetActionCount(), *row.script ? 1 : 0);
        if (*row.script) {
            CString text;
            pFrame->GetAction(0)->GetDescription(text);
            EXPECT_EQ(std::string(text), "Action Script");
            Compiles(row.script, kFrameScript);
        }
    }
}

// A clip's event records become its "onClipEvent (...) {" handlers, one
// script action of the clip; the frame script read before the placement
// stays the frame's; a sprite's own frame script is its key frame's.
TEST_F(SwfImportScripts, ClipEventsBecomeTheClipsScriptAndTheFrameKeepsItsOwn)
{
    // SWF 5 stores clip event flags in 16 bits and SWF 6 in 32, so the same version must go to
    // both the placement and the file header.
    for (const int version : {5, 6}) {
        SCOPED_TRACE(version);
        // Both rounds share one movie and one report, so each starts by emptying them.
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0x00FF00FF);
        SwfFixture inner;
        inner.Place(1, 1, 0, 0);
        inner.DoAction(kStop);
        inner.ShowFrame();
        // A sprite's tags are a list of their own and need their own end tag, apart from the one
        // of the file.
        inner.End();
        // The sprite's body starts with its character number, 2, and its frame count, 1, each in
        // 16 bits with the low byte first.
        Bytes sprite = {2, 0, 1, 0};
        SwfFixture::Append(sprite, inner.Tags());
        swf.Tag(39, sprite, true);
        swf.DoAction(Assign("a", 2));
        // Each record's flags become the event names of one handler: 0x01 | 0x02 gives "load,
        // enterframe" and 0x10 gives "mousedown".
        swf.PlaceWithClipEvents(1, 2, 2000, 1000,
                                {{0x01 | 0x02, Assign("x", 1)}, {0x10, Assign("y", 3)}}, version);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 1, version)));
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(FrameScript(pFrame), "a = 2;");
        ASSERT_EQ(pFrame->GetShapeCount(), 1);
        // The handlers are looked up on the clip symbol behind the placed instance, not on the
        // instance.
        auto* pClip = dynamic_cast<CShapeSprite*>(pFrame->GetShape(0)->GetParentShape());
        ASSERT_NE(pClip, nullptr);
        ASSERT_EQ(pClip->GetActionCount(), 1);
        auto* pHandlers = dynamic_cast<CSpriteActionScripting*>(pClip->GetAction(0));
        ASSERT_NE(pHandlers, nullptr);
        // The comparison is exact: line ends are CR LF, statements are indented by three spaces,
        // and no line end follows the last brace.
        EXPECT_EQ(std::string(pHandlers->m_strScript),
                  "onClipEvent (load, enterframe) {\r\n   x = 1;\r\n}\r\nonClipEvent (mousedown) {\r\n   y = 3;\r\n}");
        Compiles(pHandlers->m_strScript, kClipScript);
        CZivMovie* pInner = pClip->GetClipMovie();
        ASSERT_NE(pInner, nullptr);
        // A missing key frame needs no check of its own here, since it would give "" and fail the
        // comparison.
        EXPECT_EQ(FrameScript(pInner->GetKeyFrame(0)), "stop();");
    }
}

// DefineButton and DefineButton2 placed: the up state's shape becomes a
// button whose handlers are one script action of its symbol.
TEST_F(SwfImportScripts, ButtonsBecomeButtonsWithTheirHandlersAsOneScript)
{
    const Bytes stopPlay = [] {
        Bytes b = kStop;
        SwfFixture::Append(b, kPlay);
        return b;
    }();
    struct Case
    {
        const char* name;
        // A std::function and not a plain function pointer, because the DefineButton case captures
        // stopPlay.
        std::function<void(SwfFixture&)> define;   // the button, character 2, on shape 1
        // Flags of one record share one handler: 0x08 | 0x04 gives "release, press". 0x10 and
        // 0x100 both mean dragout, which is then named once.
        const char* script;                        // "" for no script action
    } const cases[] = {
        {"release and press", [](SwfFixture& s) { s.Button2(2, 1, {{0x08 | 0x04, kStop}}); },
         "on (release, press) {\r\n   stop();\r\n}"},
        {"two handlers",
         [](SwfFixture& s) { s.Button2(2, 1, {{0x01, Assign("a", 1)}, {0x10 | 0x100, kPlay}}); },
         "on (rollover) {\r\n   a = 1;\r\n}\r\non (dragout) {\r\n   play();\r\n}"},
        {"action offset 0", [](SwfFixture& s) { s.Button2(2, 1, {}); }, ""},
        {"filters and blend mode before the up state",
         [](SwfFixture& s) { s.Button2(2, 1, {{0x08, kStop}}, true); }, "on (release) {\r\n   stop();\r\n}"},
        {"DefineButton", [&](SwfFixture& s) { s.Button(2, 1, stopPlay); }, "stop();\r\nplay();"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 400, 400, 0x0000C8FF);
        c.define(swf);
        // The frame gets a script of its own in each case, so that a button's actions ending up in
        // the frame, or the reverse, would show.
        swf.DoAction(Assign("f", 1));
        swf.Place(1, 2, 200, 200);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(FrameScript(pFrame), "f = 1;");
        ASSERT_EQ(pFrame->GetShapeCount(), 1);
        CShapeParent* pSymbol = pFrame->GetShape(0)->GetParentShape();
        ASSERT_NE(pSymbol, nullptr);
        EXPECT_TRUE(pSymbol->IsBt()) << "the symbol is a button";
        // 200 twips are 10 pixels.
        EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 10.0f);
        if (!*c.script) {
            EXPECT_EQ(pSymbol->GetActionCount(), 0);
            // The checks below need an action to look at, and this case has none.
            continue;
        }
        ASSERT_EQ(pSymbol->GetActionCount(), 1);
        auto* pHandlers = dynamic_cast<CBtnActionScripting*>(pSymbol->GetAction(0));
        ASSERT_NE(pHandlers, nullptr);
        EXPECT_EQ(std::string(pHandlers->m_strScript), c.script);
        // A DefineButton's statements are a plain script, not handlers.
        Compiles(pHandlers->m_strScript, std::string(c.name) == "DefineButton" ? kFrameScript : kButtonScript);
    }
}

} // namespace
