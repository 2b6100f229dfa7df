// The built-in function table of ActionScript 1/2: which node each call
// becomes, the argument counts each built-in accepts, and the errors of a
// call the table refuses, through the parser of frame and button scripts;
// then the records each global built-in action writes, with frame numbers,
// labels and scenes resolved against a small movie.
#include "gen_calls_support.h"
#include "parser_support.h"

#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>

namespace gen_builtins_test {

using namespace parsetest;

namespace {

// The class of the first call node of the parsed program, or "error: " and
// the message of the first error.
std::string CallClass(const std::string& source, int version = kAS2, Mode mode = Mode::Frame)
{
    Parsed parsed = Parse(source, version, mode);
    if (!parsed.ok)
        return "error: " + parsed.message;
    std::smatch match;
    const std::regex callClass("\\((Cexpr_call|CUserDefinedCall|CFlash\\w+|CMath\\w+|CMouse\\w+|CScript\\w+)\\b");
    if (!std::regex_search(parsed.dump, match, callClass))
        return "no call in " + parsed.dump;
    return match[1];
}

const char* const kUnknown = "error: miss-spelled or unknown function or incorrect number of arguments";

struct Case
{
    const char* source;
    const char* node;   // the call's class, or "error: " and the message
};

void Check(const Case* cases, size_t count, int version = kAS2, Mode mode = Mode::Frame)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(CallClass(cases[i].source, version, mode), cases[i].node) << "source: " << cases[i].source;
}

TEST(GenBuiltinsTable, GlobalActionsAndTheirArgumentCounts)
{
    const Case cases[] = {
        {"gotoAndPlay(5);", "CScriptGoToAndPlay"},
        {"gotoAndPlay('Scene 2', 1);", "CScriptGoToAndPlay"},
        {"gotoAndPlay();", kUnknown},
        {"gotoAndPlay(1, 2, 3);", kUnknown},
        {"gotoAndStop(7);", "CScriptGoToAndStop"},
        {"duplicateMovieClip(mc, 'm2', 5);", "CScriptDuplicateMovieClip"},
        {"duplicateMovieClip(mc, 'm2');", kUnknown},
        {"getURL('u');", "CScriptGetUrl"},
        {"getURL('u', '_blank', 'GET');", "CScriptGetUrl"},
        {"getURL('u', '_blank', 'GET', 4);", kUnknown},
        {"getURL();", kUnknown},
        {"x = getProperty(mc, _x);", "CScriptGetProperty"},
        {"x = getProperty(mc);", kUnknown},
        {"setProperty(mc, _x, 1);", "CScriptSetProperty"},
        {"setProperty(mc, _x);", kUnknown},
        {"toggleHighQuality();", "CScriptToggleQuality"},
        {"toggleHighQuality(1);", kUnknown},
        {"play();", "CScriptPlayMovie"},
        {"Play();", "CScriptPlayMovie"},
        {"PLAY();", "CScriptPlayMovie"},
        {"play(1);", kUnknown},
        {"stop();", "CScriptStopMovie"},
        {"stopAllSounds();", "CScriptStopSounds"},
        {"fscommand('quit', '');", "CScriptFSCommand"},
        {"fscommand('quit');", kUnknown},
        {"loadMovie('a.swf', 'mc');", "CScriptLoadMovie"},
        {"loadMovieNum('a.swf', 2);", "CScriptLoadMovie"},
        {"loadMovieNum();", kUnknown},
        {"unloadMovie();", "CScriptUnloadMovie"},
        {"unloadMovie(mc);", "CScriptUnloadMovie"},
        {"unloadMovieNum(3, 4, 5, 6);", "CScriptUnloadMovie"},
        {"print(mc, 'bframe');", "CScriptPrint"},
        {"print();", kUnknown},
        {"print(mc, 'bframe', 3);", kUnknown},
        {"loadVariables('v.txt', mc);", "CScriptLoadVariables"},
        {"loadVariables(url);", kUnknown},
        {"loadVariablesNum('v.txt', 0, 'GET');", "CScriptLoadVariablesNum"},
        {"loadVariablesNum('v.txt');", kUnknown},
        {"startDrag();", "CScriptStartDrag"},
        {"startDrag('mc', true, 0, 0, 10, 10);", "CScriptStartDrag"},
        {"stopDrag();", "CScriptStopDrag"},
        {"stopDrag(mc);", kUnknown},
        {"updateAfterEvent();", "CScriptUpdateAfterEvent"},
        {"nextFrame();", "CScriptNextFrame"},
        {"prevFrame();", "CScriptPrevFrame"},
        {"prevFrame(2);", kUnknown},
        {"x = eval('a');", "CScriptEval"},
        {"x = eval();", kUnknown},
        {"x = getTimer();", "CScriptGetTimer"},
        {"x = getTimer(1);", kUnknown},
        // Names in no list are the script's own functions.
        {"setInterval(f, 10);", "CUserDefinedCall"},
        {"myFunction();", "CUserDefinedCall"},
    };
    Check(cases, std::size(cases));
}

TEST(GenBuiltinsTable, MathMouseAndPlayerMethods)
{
    const Case cases[] = {
        {"x = Math.random();", "CMathRandom"},
        {"x = Math.random(5);", kUnknown},
        {"x = Math.PI();", kUnknown},
        {"x = Math.max(1);", kUnknown},
        {"x = Math.max(1, 2);", "CMathMax"},
        {"x = MATH.Sqrt(2);", "CMathSqrt"},
        {"x = Math.atan2(y, x);", "CMathAtan2"},
        {"x = Math.floor(a, b);", kUnknown},
        {"Mouse.hide();", "CMouseHide"},
        {"Mouse.show();", "CMouseShow"},
        {"Mouse.hide(1);", kUnknown},
        // Another member of Mouse goes on to the method lists.
        {"x = Mouse.getBounds();", "CFlashNoPopCall"},
        {"Mouse.addListener(l);", "CFlashPopCall"},
        {"x = s.charAt(i);", "CFlashNoPopCall"},
        {"x = a.b.charAt(0);", "CFlashNoPopCall"},
        {"x = s.CharCodeAt(0);", "CFlashNoPopCall"},
        {"x = arr.push(5);", "CFlashPopCall"},
        {"mc.gotoAndPlay(5);", "CFlashPopCall"},
        {"mc.lineTo(10, 10);", "CFlashPopCall"},
        {"mc.createEmptyMovieClip('h', 1);", "CFlashNoPopCall"},
        {"o.f();", "CUserDefinedCall"},
        {"a['f'](1);", "CUserDefinedCall"},
        {"a[i](x);", "CUserDefinedCall"},
        // A call of a call's result: the parser's plain call.
        {"f(1)(2);", "Cexpr_call"},
    };
    Check(cases, std::size(cases));
}

// Button handlers, and names the lexer lowers in version-6 movies, take the
// same table.
TEST(GenBuiltinsTable, ButtonScriptsAndLoweredNames)
{
    EXPECT_EQ(CallClass("on (press) { stop(); }", kAS2, Mode::Button), "CScriptStopMovie");
    EXPECT_EQ(CallClass("on (release) { getURL('u', '_self'); }", kAS2, Mode::Button), "CScriptGetUrl");
    EXPECT_EQ(CallClass("onClipEvent (load) { Mouse.hide(); }", kAS2, Mode::Clip), "CMouseHide");
    EXPECT_EQ(CallClass("GotoAndStop(3);", kAS1), "CScriptGoToAndStop");
    EXPECT_EQ(CallClass("on (press) { stop(4); }", kAS2, Mode::Button), kUnknown);
}

// A call whose function name is empty is reported with its own message, and
// the lookup leaves callee and arguments to the caller.
TEST(GenBuiltinsTable, BlankFunctionNameIsReported)
{
    CZivDoc doc;
    doc.m_nSwfVersion = 8;
    struct Blank
    {
        const char* name;
        std::function<Cexpr*()> callee;
    } const blanks[] = {
        {"a blank name", [] { return new Cexpr_identifier(1, CString("")); }},
        {"a blank member of Math",
         [] { return new Cexpr_object_property(1, new Cexpr_identifier(1, CString("Math")),
                                               new Cexpr_identifier(1, CString(""))); }},
        {"a blank member of an object",
         [] { return new Cexpr_object_property(1, new Cexpr_identifier(1, CString("o")),
                                               new Cexpr_identifier(1, CString(""))); }},
    };
    for (const Blank& blank : blanks) {
        SCOPED_TRACE(blank.name);
        CActionScriptCompiler compiler(&doc);
        qxtest::Messages().Clear();
        std::unique_ptr<Cexpr> callee(blank.callee());
        EXPECT_EQ(compiler.CreateBuiltinCall(1, callee.get(), nullptr), nullptr);
        EXPECT_TRUE(compiler.m_bError);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(qxtest::Messages().Last().str().find("name of function is blank or is possibly a reserved name"),
                  std::string::npos);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The records of the global built-in actions.

namespace {

struct Generated
{
    const char* source;
    const char* actions;   // the decoded records
};

// A movie of three key frames of 0, 4 and 2 tween frames (9 frames), the
// third labelled "end".
class GenBuiltinsActions : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        qxtest::DocumentTest::SetUp();
        while (movie->GetKeyFrameCount() < 3)
            movie->AppendNewKeyFrame();
        const int tweens[] = {0, 4, 2};
        for (int i = 0; i < 3; ++i)
            movie->GetKeyFrame(i)->SetTweenCountRaw(tweens[i]);
        movie->GetKeyFrame(2)->SetName("end");
        doc->GetScene(0)->SetFrameCount(3);
    }
    void Check(const Generated* cases, size_t count, int version = 8)
    {
        for (size_t i = 0; i < count; ++i) {
            const gencalls::Compiled compiled = gencalls::CompileExpressions(doc.get(), cases[i].source, version);
            EXPECT_TRUE(compiled.ok) << cases[i].source;
            EXPECT_EQ(compiled.actions, cases[i].actions) << "source: " << cases[i].source;
        }
    }
};

TEST_F(GenBuiltinsActions, FramesByNumberAndLabel)
{
    const Generated cases[] = {
        {"gotoAndStop(7);", "GotoFrame 6"},
        {"gotoAndStop(1);", "GotoFrame 0"},
        {"gotoAndPlay(0);", "GotoFrame 0; Play"},
        {"gotoAndPlay('end');", "GotoFrame 6; Play"},
        // Labels match in their exact case; an absent one is the frame after
        // the last.
        {"gotoAndStop('End');", "GotoFrame 9"},
        {"gotoAndStop('nowhere');", "GotoFrame 9"},
        {"gotoAndStop(f);", "Push 'f'; GetVariable; GotoFrame2 0x00"},
        {"gotoAndPlay(f + 1);", "Push 'f'; GetVariable; Push 1; Add2; GotoFrame2 0x01"},
    };
    Check(cases, std::size(cases));
}

// Scenes of 3 and 2 key frames; the second scene starts at frame 9 and its
// second key frame (one tween) is labelled "lbl".
TEST_F(GenBuiltinsActions, FramesOfScenes)
{
    movie->AppendNewKeyFrame();
    movie->AppendNewKeyFrame();
    movie->GetKeyFrame(3)->SetTweenCountRaw(1);
    movie->GetKeyFrame(4)->SetTweenCountRaw(0);
    movie->GetKeyFrame(4)->SetName("lbl");
    movie->GetKeyFrame(0)->SetName("early");
    doc->AddScene(new CScene("Scene 2"));
    doc->GetScene(1)->SetFrameCount(2);
    const Generated cases[] = {
        {"gotoAndPlay('Scene 2', 1);", "GotoFrame 9; Play"},
        {"gotoAndStop('SCENE 2', 2);", "GotoFrame 10"},
        {"gotoAndStop('Scene 2', 'lbl');", "GotoFrame 11"},
        // A label is looked for from the scene's first key frame on.
        {"gotoAndStop('Scene 2', 'early');", "GotoFrame 12"},
        {"gotoAndStop('Nowhere', 1);", ""},
        {"gotoAndStop(s, 1);", ""},
        {"gotoAndPlay('Scene 2', f);", "Push 'f'; GetVariable; GotoFrame2 0x01"},
    };
    Check(cases, std::size(cases));
}

TEST_F(GenBuiltinsActions, UrlRequestsAndLoading)
{
    const Generated cases[] = {
        {"getURL('u');", "Push 'u'; Push ''; GetURL2 0x00"},
        {"getURL('u', '_blank', 'Get');", "Push 'u'; Push '_blank'; GetURL2 0x01"},
        {"getURL(u, w, 'POST');", "Push 'u'; GetVariable; Push 'w'; GetVariable; GetURL2 0x02"},
        {"getURL('u', '_self', m);", "Push 'u'; Push '_self'; GetURL2 0x00"},
        {"loadMovie('a.swf');", "Push 'a.swf'; Push ''; GetURL2 0x00"},
        {"loadMovie('a.swf', mc);", "Push 'a.swf'; Push 'mc'; GetVariable; GetURL2 0x40"},
        {"loadMovieNum('a.swf', 2);", "Push 'a.swf'; Push '_level2'; GetURL2 0x40"},
        // The method keeps the target a clip.
        {"loadMovie('a.swf', 'mc', 'POST');", "Push 'a.swf'; Push 'mc'; GetURL2 0x42"},
        {"loadVariablesNum('v.txt', 0);", "Push 'v.txt'; Push '_level0'; GetURL2 0xC0"},
        {"loadVariables('v.txt', mc, m);", "Push 'v.txt'; Push 'mc'; GetVariable; GetURL2 0xC0"},
        {"loadVariables('v.txt', 'mc', 'get');", "Push 'v.txt'; Push 'mc'; GetURL2 0xC1"},
        {"unloadMovieNum(3);", "GetURL '' '_level3'"},
        {"unloadMovie('_root.mc');", "GetURL '' '_root.mc'"},
        {"unloadMovie(mc);", "Push ''; Push 'mc'; GetVariable; GetURL2 0x40"},
        {"unloadMovie();", "Push 0.0d; Push 'this'; GetVariable; Push 'unloadMovie'; CallMethod; Pop"},
        {"print(mc, 'bFrame');", "Push 'print:#bframe'; Push 'mc'; GetVariable; GetURL2 0x00"},
        {"print('mc');", "Push 'print:'; Push 'mc'; GetURL2 0x00"},
        {"fscommand('quit', '');", "Push 'FSCommand:quit'; Push ''; GetURL2 0x00"},
        {"fscommand(cmd, 'x');", "Push 'FSCommand:'; Push 'cmd'; GetVariable; StringAdd; Push 'x'; GetURL2 0x00"},
    };
    Check(cases, std::size(cases));
}

TEST_F(GenBuiltinsActions, ClipsPropertiesAndDragging)
{
    const Generated cases[] = {
        {"getProperty(mc, _x);", "Push 'mc'; GetVariable; Push 0.0d; GetProperty"},
        {"getProperty(mc, _alpha);", "Push 'mc'; GetVariable; Push 6; GetProperty"},
        {"getProperty('mc', _ymouse);", "Push 'mc'; Push 21; GetProperty"},
        {"getProperty(mc, '_ALPHA');", "Push 'mc'; GetVariable; Push 0; GetProperty"},
        {"setProperty(mc, _name, 'b');", "Push 'mc'; GetVariable; Push 13.0f; Push 'b'; SetProperty"},
        {"setProperty(mc, _x, a + 1);", "Push 'mc'; GetVariable; Push 0.0f; Push 'a'; GetVariable; Push 1; Add2; SetProperty"},
        {"setProperty(mc, _width, 10);", "Push 'mc'; GetVariable; Push 8.0f; Push 10; SetProperty"},
        {"setProperty(mc, _height, 10);", "Push 'mc'; GetVariable; Push 9.0f; Push 10; SetProperty"},
        {"setProperty(mc, _soundbuftime, 5);", "Push 'mc'; GetVariable; Push 18.0f; Push 5; SetProperty"},
        {"duplicateMovieClip(mc, 'm2', 5);",
         "Push 5; Push 'm2'; Push 2; Push 'mc'; GetVariable; Push 'duplicateMovieClip'; CallMethod"},
        {"duplicateMovieClip('mc', 'm' + i, i);",
         "Push 'i'; GetVariable; Push 'm'; Push 'i'; GetVariable; Add2; Push 2; Push 'mc'; GetVariable; "
         "Push 'duplicateMovieClip'; CallMethod"},
        {"startDrag();", "Push 0.0d; Push 'this'; GetVariable; Push 'startDrag'; CallMethod; Pop"},
        {"startDrag(true);", "Push true; Push 1; Push 'this'; GetVariable; Push 'startDrag'; CallMethod; Pop"},
        {"startDrag(false, 0, 0, 10, 20);",
         "Push 20; Push 10; Push 0; Push 0; Push false; Push 5; Push 'this'; GetVariable; Push 'startDrag'; "
         "CallMethod; Pop"},
        {"startDrag('mc');", "Push 0; Push 0; Push 'mc'; StartDrag"},
        {"startDrag(mc, true);", "Push 0; Push true; Push 'mc'; GetVariable; StartDrag"},
        {"startDrag('mc', true, 0, 0, 10, 20);", "Push 0; Push 0; Push 10; Push 20; Push 1; Push true; Push 'mc'; StartDrag"},
        {"stopDrag();", "EndDrag"},
        {"eval('a' + i);", "Push 'a'; Push 'i'; GetVariable; Add2; GetVariable"},
    };
    Check(cases, std::size(cases));
}

TEST_F(GenBuiltinsActions, SingleRecords)
{
    const Generated cases[] = {
        {"play(); stop(); nextFrame(); prevFrame(); toggleHighQuality(); stopAllSounds(); getTimer();",
         "Play; Stop; NextFrame; PreviousFrame; ToggleQuality; StopSounds; GetTime"},
        {"updateAfterEvent();", "Push 0.0d; Push 'updateAfterEvent'; CallFunction; Pop"},
    };
    Check(cases, std::size(cases));
}

// A target too long for the 16-bit length of ActionGetURL stops the
// compilation with an error instead of writing a wrapped length.
TEST_F(GenBuiltinsActions, OverlongUnloadTargetIsAnError)
{
    const std::string target(70000, 't');
    const gencalls::Compiled compiled =
        gencalls::Compile(doc.get(), "unloadMovie('" + target + "');");
    EXPECT_FALSE(compiled.ok);
    EXPECT_NE(compiled.actions.find("string constant too long"), std::string::npos) << compiled.actions.substr(0, 200);
}

} // namespace

}  // namespace gen_builtins_test
