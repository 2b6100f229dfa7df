// The 3D-script interpreter: a script compiled once and run against a 3D
// effect's variables, in single precision, with assignments stored into the
// effect and everything it does not know giving 0.
#include "effects/Effect3d.h"
#include "script/JSCompiler.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace eval3d_test {

using qxtest::Messages;

namespace {

// Compiles the script and runs it once on the effect; false when the parse failed.
bool RunScriptOn(C3dEffect& effect, const char* script)
{
    C3dScriptCompiler compiler;
    compiler.Compile(script);
    return compiler.RunScript(&effect) == 1;
}

// The bits of a float, so that results are compared exactly.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct Case
{
    const char* script;
    const char* variable;
    float expected;
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.script);
    C3dEffect effect;
    ASSERT_TRUE(RunScriptOn(effect, c.script)) << Messages().Last();
    EXPECT_EQ(Bits(effect.GetScriptVariable(c.variable)), Bits(c.expected))
        << effect.GetScriptVariable(c.variable) << " instead of " << c.expected;
}

TEST(Evaluate3d, OperatorsLiteralsAndNames)
{
    const Case cases[] = {
        {"xscale = 1 + 2 * 3;", "xscale", 7.0f},
        {"a = 10 - 4 - 3;", "a", 3.0f},
        {"a = 7 / 2;", "a", 3.5f},
        {"a = 1 / 3;", "a", 1.0f / 3.0f},
        {"a = 0x10 + 1;", "a", 17.0f},
        {"a = 2.5 * 2;", "a", 5.0f},
        {"a = true + true + false;", "a", 2.0f},
        {"a = (1 < 2) + (2 >= 2);", "a", 2.0f},
        {"a = (2 < 1) + (1 > 2) + (3 <= 2);", "a", 0.0f},
        {"a = (3 == 3) + (3 != 3) + (3 === 3) + (2 !== 3);", "a", 3.0f},
        {"a = -3 + +1;", "a", -2.0f},
        {"a = !0 + !5;", "a", 1.0f},
        // Only values above 0 are true.
        {"a = (-1 && 1) + (0.5 || 0);", "a", 1.0f},
        {"a = Math.PI;", "a", 3.14159298f},
        {"a = math.pi;", "a", 3.14159298f},
        {"a = Math.E;", "a", 0.0f},
        // Unknown names read as 0; strings, null and bit operators are 0.
        {"a = zz + 1;", "a", 1.0f},
        {"a = 'text';", "a", 0.0f},
        {"a = 6 & 3;", "a", 0.0f},
        {"a = 1 << 3;", "a", 0.0f},
        {"a = 1 ? 2 : 3;", "a", 0.0f},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Evaluate3d, ModuloTruncatesBothOperands)
{
    const Case cases[] = {
        {"a = 7 % 2.9;", "a", 1.0f},
        {"a = -7 % 2;", "a", -1.0f},
        {"a = 7.9 % -3;", "a", 1.0f},
    };
    for (const Case& c : cases)
        Check(c);
    // No integer remainder: the run goes on and stores a number.
    for (const char* script : {"a = 5 % 0; b = 1;", "a = 1e12 % 3; b = 1;", "a = -2147483648 % -1; b = 1;"}) {
        SCOPED_TRACE(script);
        C3dEffect effect;
        ASSERT_TRUE(RunScriptOn(effect, script));
        EXPECT_EQ(effect.GetScriptVariable("b"), 1.0f);
        EXPECT_FALSE(std::isnan(effect.GetScriptVariable("a")));
    }
}

TEST(Evaluate3d, AssignmentsAndUpdates)
{
    const Case cases[] = {
        {"x += 2;", "x", 2.0f},
        {"x = 3; x *= 4;", "x", 12.0f},
        {"x = 3; x /= 4;", "x", 0.75f},
        {"x = 3; x -= 4;", "x", -1.0f},
        // %= and the bit assignments do nothing and give 0.
        {"x = 5; x %= 2;", "x", 5.0f},
        {"x = 5; y = (x %= 2);", "y", 0.0f},
        {"x = 5; x |= 2;", "x", 5.0f},
        // The postfix forms give the updated value, like the prefix ones.
        {"i = 5; j = i++;", "j", 6.0f},
        {"i = 5; j = i++;", "i", 6.0f},
        {"i = 5; j = --i;", "j", 4.0f},
        {"i = 5; i--;", "i", 4.0f},
        {"a = b = 3;", "a", 3.0f},
        // Both sides of && and || run.
        {"a = (1 && 0); b = (0 && (c = 4));", "c", 4.0f},
        {"a = (1 || (c = 4));", "c", 4.0f},
        {"a = (1 && 0);", "a", 0.0f},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Evaluate3d, StatementsThatRunAndThoseThatDoNot)
{
    const Case cases[] = {
        {"if (-1) x = 5;", "x", 0.0f},
        {"if (0.5) x = 5;", "x", 5.0f},
        {"if (0) x = 5; else x = 6;", "x", 6.0f},
        {"{ x = 1; y = x + 1; }", "y", 2.0f},
        // Declarations, loops and functions are not run.
        {"var v = 3;", "v", 0.0f},
        {"for (i = 0; i < 3; i++) x = 9;", "x", 0.0f},
        {"for (i = 0; i < 3; i++) x = 9;", "i", 0.0f},
        {"while (x < 3) x = x + 1;", "x", 0.0f},
        {"function f() { x = 2; } x = 1;", "x", 1.0f},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Evaluate3d, VariablesAreSharedAcrossLetterCaseAndRuns)
{
    C3dEffect effect;
    effect.SetScriptVariable("xscale", 1.0f);
    ASSERT_TRUE(RunScriptOn(effect, "XSCALE = 2; NewName = 4; newname = newname + 1;"));
    EXPECT_EQ(effect.GetScriptVariable("xscale"), 2.0f);
    EXPECT_EQ(effect.GetScriptVariable("NEWNAME"), 5.0f);
    // One entry per name; a new one keeps the letter case of its first setting.
    ASSERT_EQ(effect.GetParmCount(), 2);
    EXPECT_STREQ(effect.GetParmAt(1)->m_strName, "NewName");
    // A second run starts from what the first left.
    ASSERT_TRUE(RunScriptOn(effect, "xscale = xscale * 3;"));
    EXPECT_EQ(effect.GetScriptVariable("xscale"), 6.0f);
    effect.ClearParms();
    EXPECT_EQ(effect.GetParmCount(), 0);
    EXPECT_EQ(effect.GetScriptVariable("xscale"), 0.0f);
}

// A name looked up again from the same text finds its own variable after
// the variables were made anew in another order, and none once they are gone.
TEST(Evaluate3d, NamesLookedUpAgainFindTheirOwnVariables)
{
    C3dEffect effect;
    const CString first("first"), second("Second");
    effect.SetParm(first, 1.0f);
    effect.SetParm(second, 2.0f);
    EXPECT_EQ(effect.GetParm(first), 1.0f);
    EXPECT_EQ(effect.GetParm(second), 2.0f);
    effect.ClearParms();
    effect.SetParm(second, 3.0f);
    effect.SetParm(first, 4.0f);
    EXPECT_EQ(effect.GetParm(first), 4.0f);
    EXPECT_EQ(effect.GetParm(second), 3.0f);
    EXPECT_EQ(effect.GetParm("SECOND"), 3.0f);
    effect.ClearParms();
    effect.SetParm("other", 5.0f);
    EXPECT_EQ(effect.GetParm(first), 0.0f);
    EXPECT_EQ(effect.GetParm(second), 0.0f);
}

TEST(Evaluate3d, DivisionByZeroFollowsTheFloatRules)
{
    C3dEffect effect;
    ASSERT_TRUE(RunScriptOn(effect, "a = 1 / 0; b = -1 / 0; c = 0 / 0; d = (c == c); e = (c != c);"));
    EXPECT_EQ(effect.GetScriptVariable("a"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(effect.GetScriptVariable("b"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(effect.GetScriptVariable("c")));
    EXPECT_EQ(effect.GetScriptVariable("d"), 0.0f);
    EXPECT_EQ(effect.GetScriptVariable("e"), 1.0f);
}

TEST(Evaluate3d, SinglePrecisionThroughout)
{
    // 16777216 + 1 is not a float: the sum stays 16777216.
    Check({"a = 16777216 + 1;", "a", 16777216.0f});
    Check({"a = 0.1 + 0.2;", "a", 0.1f + 0.2f});
}

TEST(Evaluate3d, MathFunctions)
{
    const Case cases[] = {
        {"a = Math.sqrt(16) + Math.abs(-2);", "a", 6.0f},
        {"a = Math.pow(2, 10);", "a", 1024.0f},
        {"a = Math.round(-2.5);", "a", -2.0f},
        {"a = Math.round(2.5);", "a", 3.0f},
        {"a = Math.floor(-1.5) + Math.ceil(1.2);", "a", 0.0f},
        {"a = Math.max(1, 2);", "a", 2.0f},
        {"a = Math.min(1, 2);", "a", 1.0f},
        // A NaN in either argument gives the second one.
        {"n = 0 / 0; a = Math.max(n, 3);", "a", 3.0f},
        {"n = 0 / 0; a = Math.min(3, n) == Math.min(3, n);", "a", 0.0f},
        {"a = Math.sin(0) + Math.cos(0);", "a", 1.0f},
        {"a = Math.atan2(1, 0);", "a", static_cast<float>(std::atan2(1.0, 0.0))},
        {"a = Math.exp(0) + Math.log(1);", "a", 1.0f},
        {"a = Math.sin(Math.PI / 2);", "a", static_cast<float>(std::sin(static_cast<double>(3.14159298f / 2.0f)))},
        // The arguments run in order, with their assignments.
        {"a = Math.max(x = 2, x * 3);", "a", 6.0f},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(Evaluate3d, RandomIsOneValuePerSecondWithinZeroAndOne)
{
    // Two draws in the same second are equal (a run may cross a second: try again).
    for (int attempt = 0; attempt < 3; ++attempt) {
        C3dEffect effect;
        ASSERT_TRUE(RunScriptOn(effect, "a = Math.random(); b = Math.random();"));
        const float a = effect.GetScriptVariable("a");
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
        if (a == effect.GetScriptVariable("b"))
            return;
    }
    ADD_FAILURE() << "two draws within a second differed";
}

TEST(Evaluate3d, AFailedParseRunsNothing)
{
    C3dEffect effect;
    EXPECT_FALSE(RunScriptOn(effect, "x = 1; y = ;"));
    EXPECT_EQ(effect.GetParmCount(), 0);
    Messages().Clear();
}

} // namespace

}  // namespace eval3d_test
