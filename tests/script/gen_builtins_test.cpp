// The built-in function table of ActionScript 1/2: which node each call
// becomes, the argument counts each built-in accepts, and the errors of a
// call the table refuses, through the parser of frame and button scripts.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>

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
