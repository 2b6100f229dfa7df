// The compile entries of frame, button and clip scripts need no document and
// no main window: what they need comes in a script context (versions, the
// frames a goto names), what they make comes back in an action buffer, and
// the marks of the player features the code uses go to the context. The
// expected records are spelled out byte by byte from the action format.
#include "common/Globals.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace compile_without_document_test {

namespace {

using Bytes = std::vector<BYTE>;

Bytes Cat(std::initializer_list<Bytes> pieces)
{
    Bytes out;
    for (const Bytes& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

Bytes U16(int value) { return {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF)}; }
Bytes U32(DWORD value) { return Cat({U16(static_cast<int>(value & 0xFFFF)), U16(static_cast<int>(value >> 16))}); }
Bytes Op(int code) { return {static_cast<BYTE>(code)}; }
// ActionPush of a constant-pool index, of an inline string, of an integer.
Bytes C8(int index) { return {kActionPush, 2, 0, kPushConstant8, static_cast<BYTE>(index)}; }
Bytes Str(const std::string& text)
{
    Bytes out = Cat({Op(kActionPush), U16(static_cast<int>(text.size()) + 2), Op(kPushString)});
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return out;
}
Bytes Int(int value) { return Cat({Op(kActionPush), U16(5), Op(kPushInteger), U32(static_cast<DWORD>(value))}); }

// Version 8 throughout; a timeline of four key frames (5, 3, 1 and 2 frames)
// in two scenes, the second starting at the third key frame.
CScriptContext MakeContext()
{
    CScriptContext context;
    context.nVersion = 8;
    context.nSourceVersion = 8;
    context.nDocumentVersion = 8;
    context.frames.keyFrames = {{"intro", 5}, {"menu", 3}, {"", 1}, {"end", 2}};
    context.frames.scenes = {{"Main", 0}, {"Level2", 2}};
    context.strKeyFrame = "intro";
    return context;
}

class CompileWithoutDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qxtest::Messages().Clear();
        // No document and no main window is current while these compile.
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    }
    void TearDown() override { qxtest::Messages().Clear(); }
};

// A frame script: "a" and "x" repeat, so the collecting pass puts its five
// strings in a pool and every push names its string by index (trace is a
// call of one argument whose value is dropped); the if skips its body with
// a patched branch; the goto to the second scene's second frame is frame
// 5 + 3 + 2 of the movie, 0-based 9.
TEST_F(CompileWithoutDocument, FrameScriptWithPoolBranchAndSceneGoto)
{
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CActionScriptCompiler compiler;
    const char* source = "trace(\"a\");\r\nx = 1 + y;\r\nif (x) {\r\n  gotoAndPlay(\"level2\", 2);\r\n}\r\ns = \"a\";";
    ASSERT_EQ(compiler.CompileActions(source, context, out), 1) << qxtest::Messages().Last();
    const Bytes goto9 = Cat({Op(kActionGotoFrame), U16(2), U16(9), Op(kActionPlay)});
    const Bytes skip = Cat({Op(kActionIf), U16(2), U16(static_cast<int>(goto9.size()))});
    const Bytes expected = Cat({
        Op(kActionConstantPool), U16(16), U16(5), {'a', 0, 't', 'r', 'a', 'c', 'e', 0, 'x', 0, 'y', 0, 's', 0},
        C8(0), Int(1), C8(1), Op(kActionCallFunction), Op(kActionPop),
        C8(2), Int(1), C8(3), Op(kActionGetVariable), Op(kActionAdd2), Op(kActionSetVariable),
        C8(2), Op(kActionGetVariable), Op(kActionNot), skip, goto9,
        C8(4), C8(0), Op(kActionSetVariable),
    });
    EXPECT_EQ(out.GetBytes(), expected);
    EXPECT_EQ(out.GetVersion(), 8);
    EXPECT_FALSE(out.HasGenerationError());
    EXPECT_EQ(out.GetPoolSize(), 0) << "the pool is the block's alone";
    EXPECT_FALSE(context.bNeedsVersion6);
    EXPECT_FALSE(context.bNeedsVersion7);

    // Without a pool every string is pushed inline.
    CScriptContext inlineContext = MakeContext();
    inlineContext.bConstantPool = FALSE;
    CSwfActionBuffer inlined;
    CActionScriptCompiler again;
    ASSERT_EQ(again.CompileActions("trace(\"a\");\r\ns = \"a\";", inlineContext, inlined), 1);
    EXPECT_EQ(inlined.GetBytes(), Cat({Str("a"), Int(1), Str("trace"), Op(kActionCallFunction), Op(kActionPop),
                                       Str("s"), Str("a"), Op(kActionSetVariable)}));
}

// A button script: one condition record per handler; the first carries its
// length, the last 0, and the buffer's mark is left on the last one for the
// writer to patch. No pool in a button.
TEST_F(CompileWithoutDocument, ButtonScriptConditionRecords)
{
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CBtnActionScriptCompiler compiler;
    ASSERT_EQ(compiler.CompileButtonActions("on (press) { play(); }\r\non (release) { x = \"b\"; x = \"b\"; }", context,
                                            out),
              1)
        << qxtest::Messages().Last();
    const Bytes second = Cat({U16(0), U16(0x0008), Str("x"), Str("b"), Op(kActionSetVariable), Str("x"), Str("b"),
                              Op(kActionSetVariable), Op(kActionEnd)});
    EXPECT_EQ(out.GetBytes(), Cat({U16(6), U16(0x0004), Op(kActionPlay), Op(kActionEnd), second}));
    EXPECT_EQ(out.GetActionMark(), 6);
}

// A clip script: one clip-action record per handler with its 32-bit event
// flags and size; the union of the events for the clip's header; a
// construct handler needs player 7, which the context is told.
TEST_F(CompileWithoutDocument, ClipScriptEventRecords)
{
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CSpriteActionScriptCompiler compiler;
    ASSERT_EQ(compiler.CompileClipActions("onClipEvent (load) { n = 0; }\r\n"
                                          "onClipEvent (mouseDown, enterFrame) { stop(); }\r\n"
                                          "onClipEvent (construct) {}",
                                          context, out),
              1)
        << qxtest::Messages().Last();
    EXPECT_EQ(out.GetBytes(), Cat({U32(0x1), U32(16), Str("n"), Int(0), Op(kActionSetVariable), Op(kActionEnd),
                                   U32(0x12), U32(2), Op(kActionStop), Op(kActionEnd),
                                   U32(0x40000), U32(1), Op(kActionEnd)}));
    EXPECT_EQ(out.m_ClipEventFlags, 0x1 | 0x2 | 0x10 | 0x40000);
    EXPECT_FALSE(context.bNeedsVersion6);
    EXPECT_TRUE(context.bNeedsVersion7);
}

// A fault found while generating is shown with the context's key frame and
// fails the compile: a string too long for its push.
TEST_F(CompileWithoutDocument, GenerationErrorNamesTheKeyFrame)
{
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CActionScriptCompiler compiler;
    const std::string longText(70000, 'w');
    EXPECT_EQ(compiler.CompileActions(("x = 1;\r\ny = \"" + longText + "\";").c_str(), context, out), 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(),
              CString("Key Frame : intro\r\nLine 2: string constant too long (more than 65533 bytes)"));
}

} // namespace

}  // namespace compile_without_document_test
