// Which node an ActionScript 3 call becomes: a call of the player's static
// methods whose result is a value or is dropped (with the Number result of
// the Math functions that always give one), a user call, super(...), or
// the parser's "unknown function" error where a player class has no such
// method or the arguments do not fit.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <regex>

namespace as3_builtin_calls_test {

using namespace parsetest;

namespace {

const char* const kUnknown = "error: miss-spelled or unknown function or incorrect number of arguments";

// The class of the first call node of the parsed script and, for a player
// method with a value, its result type after a colon; or "error: " and the
// first error's message.
std::string CallNode(const std::string& source, int version = kAS3)
{
    Parsed parsed = Parse(source, version);
    if (!parsed.ok)
        return "error: " + parsed.message;
    for (int i = 0; i < parsed.compiler->GetStatementCount(); ++i) {
        Cexpr* pExpression = parsed.compiler->GetStatement(i)->GetExpression();
        // var x = call; or x = call;: the call is the value.
        if (pExpression && pExpression->IsAssignment())
            pExpression = pExpression->GetRight();
        if (!pExpression)
            continue;
        std::string node = pExpression->GetRuntimeClass()->m_lpszClassName;
        if (auto* pValueCall = dynamic_cast<CFlashNoPopCall*>(pExpression))
            node += ":" + std::string(pValueCall->m_strResultType.GetString());
        return node;
    }
    return "no call in " + parsed.dump;
}

TEST(AS3BuiltinCalls, PlayerMethodsBecomeValueOrVoidCallsWhenTheirArgumentsFit)
{
    const struct
    {
        const char* source;
        const char* node;
    } cases[] = {
        {"ExternalInterface.call('f', 1);", "CFlashNoPopCall:"},
        {"ExternalInterface.addCallback('f', g);", "CFlashPopCall"},
        {"ExternalInterface.available();", kUnknown},
        {"x = Math.random();", "CFlashNoPopCall:"},
        {"x = Math.random(1);", kUnknown},
        {"x = Math.sqrt(2);", "CFlashNoPopCall:Number"},
        {"x = Math.floor(2.5);", "CFlashNoPopCall:"},
        {"x = Math.floor(2.5, 1);", kUnknown},
        {"x = Math.pow(2);", kUnknown},
        {"x = Math.atan2(1, 2);", "CFlashNoPopCall:Number"},
        {"x = Math.max();", kUnknown},
        {"x = Math.max(1, 2, 3);", "CFlashNoPopCall:Number"},
        {"x = Math.min(4);", "CFlashNoPopCall:Number"},
        {"x = Math.PI();", kUnknown},
        {"Mouse.hide();", "CFlashPopCall"},
        {"Mouse.hide(true);", kUnknown},
        {"x = Keyboard.isAccessible();", "CFlashNoPopCall:"},
        {"SharedObject.getLocal('so');", "CFlashNoPopCall:"},
        {"SoundMixer.stopAll();", "CFlashPopCall"},
        {"Security.allowDomain('*');", "CFlashPopCall"},
        {"System.setClipboard('t');", "CFlashPopCall"},
        {"System.gc();", "CFlashPopCall"},
        {"System.gc(1);", kUnknown},
        {"System.exit(0);", "CFlashPopCall"},
        {"System.exit();", kUnknown},
        {"System.pause();", "CFlashPopCall"},
        {"System.resume();", "CFlashPopCall"},
        {"System.collect();", kUnknown},
        // Classes match exactly: another case is another name.
        {"math.floor(1);", "CUserDefinedCall"},
        {"Sound.play();", "CUserDefinedCall"},
        {"a.b.c(1);", "CUserDefinedCall"},
        {"x[0](1);", "CUserDefinedCall"},
        {"f(1, 2);", "CUserDefinedCall"},
        {"trace('t');", "CUserDefinedCall"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallNode(c.source), c.node) << "source: " << c.source;
}

// Only the classes' static methods are called through them: an instance
// method, a method of another language's form of the class, or one whose
// player came after the movie's version is a method the class does not
// have.
TEST(AS3BuiltinCalls, OnlyStaticMethodsOfTheMovieVersionsPlayer)
{
    const struct
    {
        const char* source;
        int version;
        const char* node;
    } cases[] = {
        {"Camera.setMode(320, 240, 15);", kAS3, kUnknown},
        {"Camera.getCamera();", kAS3, "CFlashNoPopCall:"},
        {"Microphone.setSilenceLevel(0);", kAS3, kUnknown},
        {"SoundChannel.stop();", kAS3, kUnknown},
        {"SharedObject.flush();", kAS3, kUnknown},
        {"SharedObject.clear();", kAS3, kUnknown},
        {"x = URLStream.readInt();", kAS3, kUnknown},
        {"x = Font.hasGlyphs('a');", kAS3, kUnknown},
        {"x = Font.enumerateFonts(false);", kAS3, "CFlashNoPopCall:"},
        {"x = TextSnapshot.getText(0, 1);", kAS3, kUnknown},
        {"Mouse.addListener(o);", kAS3, kUnknown},
        {"Mouse.show();", kAS3, "CFlashPopCall"},
        {"IME.setCompositionString('k');", kAS3, "CFlashPopCall"},
        {"IME.compositionAbandoned();", kAS3, kUnknown},
        {"IME.compositionAbandoned();", kAS3v10, "CFlashPopCall"},
        {"IME.compositionSelectionChanged(0, 2);", kAS3v10, "CFlashPopCall"},
        {"IME.compositionSelectionChanged(0);", kAS3v10, kUnknown},
        {"System.disposeXML(x);", kAS3, kUnknown},
        {"System.disposeXML(x);", kAS3v10, "CFlashPopCall"},
        {"System.disposeXML();", kAS3v10, kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallNode(c.source, c.version), c.node) << "source: " << c.source << " version " << c.version;
}

TEST(AS3BuiltinCalls, SuperCallIsANodeOfItsOwn)
{
    Parsed parsed = Parse("package { import flash.display.Sprite; public class A extends Sprite { public function A() { super(); } } }", kAS3,
                          Mode::ClassFile);
    ASSERT_TRUE(parsed.ok) << parsed.box;
    EXPECT_TRUE(std::regex_search(parsed.dump, std::regex("CScriptSuper"))) << parsed.dump;
    EXPECT_FALSE(std::regex_search(parsed.dump, std::regex("CUserDefinedCall"))) << parsed.dump;
}

} // namespace

}  // namespace as3_builtin_calls_test
