// The ActionScript 1/2 code of function declarations and function literals:
// one ActionDefineFunction record with the name, the parameters and the
// body's actions, compiled through the frame script's compile entry.
#include "gen_statements_support.h"

#include <string>

namespace gen_functions_test {

using namespace qxgen;

namespace {

class GenFunctions : public GenFixture
{
};

TEST_F(GenFunctions, DefineFunctionRecords)
{
    const struct
    {
        const char* source;
        int version;
        Bytes expected;
    } cases[] = {
        // Length 6: the counts (4), the name and its zero (2); no parameters,
        // no code.
        {"function f(){}", 8, {0x9B, 0x06, 0x00, 0x66, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"function add(a, b) { return a + b; }", 8,
         DefineFunction("add", {"a", "b"}, Seq({Get(Str("a")), Get(Str("b")), Op(kActionAdd2), Op(kActionReturn)}))},
        // A literal: the empty name is one zero byte; the function is left on
        // the stack for the store.
        {"f = function (x) {};", 8,
         Seq({Str("f"), {0x9B, 0x07, 0x00, 0x00, 0x01, 0x00, 0x78, 0x00, 0x00, 0x00}, Op(kActionSetVariable)})},
        // From player 6 names count in UTF-8 bytes.
        {"function \xC3\xA9() {}", 6, {0x9B, 0x07, 0x00, 0xC3, 0xA9, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // Statements without code give code size 0.
        {"function f() { ; {} }", 8, DefineFunction("f", {}, {})},
        // A literal inside a body; the repeated name is pooled.
        {"function f() { var g = function () { return 1; }; return g; }", 8,
         Seq({Pool({"g"}),
              DefineFunction("f", {}, Seq({Const(0), DefineFunction("", {}, Seq({Int(1), Op(kActionReturn)})),
                                           Op(kActionDefineLocal), Get(Const(0)), Op(kActionReturn)}))})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Bytes actual = Compile(c.source, c.version);
        EXPECT_EQ(actual, c.expected) << "actual   " << Hex(actual) << "\nexpected " << Hex(c.expected);
    }
}

TEST_F(GenFunctions, FunctionsComeBeforeTheStatementsInSourceOrder)
{
    const Bytes actual = Compile("x = 1;\nfunction f() {}\ny = 2;\nfunction g(p) {}\nz = 3;");
    const Bytes expected = Seq({DefineFunction("f", {}, {}), DefineFunction("g", {"p"}, {}),
                                Str("x"), Int(1), Op(kActionSetVariable), Str("y"), Int(2), Op(kActionSetVariable),
                                Str("z"), Int(3), Op(kActionSetVariable)});
    EXPECT_EQ(actual, expected) << Hex(actual);
}

TEST_F(GenFunctions, ABreakInAFunctionLiteralDoesNotLeaveTheLoopAroundIt)
{
    const Bytes literal = Seq({Str("f"), DefineFunction("", {}, Jump(0)), Op(kActionSetVariable)});
    const Bytes expected = Seq({Get(Str("a")), Op(kActionNot), If(Len(literal) + 5), literal,
                                Jump(-(Len(Get(Str("a"))) + 1 + 5 + Len(literal) + 5))});
    const Bytes actual = Compile("while (a) { f = function () { break; }; }");
    EXPECT_EQ(actual, expected) << Hex(actual);
}

TEST_F(GenFunctions, ABodyBeyondSixteenBitsFailsTheCompile)
{
    // 5,000 stores of 14 bytes each: more code than the record can size.
    std::string source = "function f() {\n";
    for (int i = 0; i < 5000; ++i)
        source += "x = 1;\n";
    source += "}\n";
    int ok = 1;
    Compile(source.c_str(), 8, kFrame, &ok);
    EXPECT_EQ(ok, 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), "Line 1: code too long for a function, a with or a try block (more than 65535 bytes)");
}

} // namespace

}  // namespace gen_functions_test
