// The AVM2 code of literal and operator expressions of ActionScript 3, one
// expression statement compiled on its own: the push chosen for each
// number, the shortening of initialisers, the operator instructions, the
// short-circuit of && and || (which leave the deciding operand), the ?:
// branches and the compare-and-branch ending of conditions. Each case is
// generated on a first pass and on a writing pass over one set of pools, as
// an export does, and once more to show that generating a tree changes it
// in no way that a second export would see.
#include "parser_support.h"
#include "support/As3TestRun.h"

#include "swf/swf_test_support.h"

#include "script/abc/AbcPools.h"
#include "swf/Avm2Opcodes.h"
#include "support/As3Passes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace as3_operators_code_test {

namespace {

using Bytes = std::vector<int>;

// An expression of an ActionScript 3 frame script, compiled as a value: the
// only item of an array initialiser, so that no statement drops its value.
struct Compiled
{
    parsetest::Parsed parsed;
    CAbcConstantPools pools;
    as3test::CollectingModule first;
    as3test::WritingModule writer;
    as3test::WritingModule again;

    explicit Compiled(const std::string& expression) : parsed(parsetest::Parse("[" + expression + "];", parsetest::kAS3))
    {
        for (CAbcModule* pPass : Passes()) {
            pPass->SetAbcPools(&pools);
            pPass->m_pAbcSymbols = parsed.symbols.get();
        }
    }

    std::vector<CAbcModule*> Passes() { return {&first, &writer, &again}; }

    Cexpr* Expression() const
    {
        if (!parsed.ok || parsed.compiler->GetStatementCount() < 1)
            return nullptr;
        const auto* pArray = dynamic_cast<Cexpr_array_initializer*>(parsed.compiler->GetStatement(0)->GetExpression());
        return pArray && pArray->GetItems() ? pArray->GetItems()->GetAt(0) : nullptr;
    }

    // The writing pass's code of the generation; both later passes must
    // make the first pass's code.
    Bytes Run(const std::function<void(Cexpr*, CAbcModule*)>& generate)
    {
        Cexpr* pExpression = Expression();
        EXPECT_NE(pExpression, nullptr) << parsed.message;
        if (!pExpression)
            return {};
        for (CAbcModule* pPass : Passes()) {
            pPass->ResetMethodState();
            pPass->BeginLocals(1, nullptr, nullptr);
            generate(pExpression, pPass);
        }
        EXPECT_EQ(first.GetAbcCode(), writer.GetAbcCode());
        EXPECT_EQ(writer.GetAbcCode(), again.GetAbcCode()) << "a second generation made other code";
        EXPECT_TRUE(writer.GetAbcError().IsEmpty()) << writer.GetAbcError().str();
        return Bytes(writer.GetAbcCode().begin(), writer.GetAbcCode().end());
    }

    Bytes Value()
    {
        return Run([](Cexpr* pExpression, CAbcModule* pPass) { pExpression->GenerateAbc(pPass); });
    }
};

struct Case
{
    const char* source;
    Bytes code;
};

void ExpectCode(const Case& c, const Bytes& code)
{
    EXPECT_EQ(code, c.code) << c.source;
}

} // namespace

TEST(As3OperatorCode, NumberLiteralsTakeTheShortestPushOfTheirValue)
{
    // Pooled values are entry 1 of fresh pools.
    const Case cases[] = {
        {"127", {kAvm2PushByte, 0x7F}},
        {"128", {kAvm2PushShort, 0x80, 0x01}},
        {"32763", {kAvm2PushShort, 0xFB, 0xFF, 0x01}},
        {"32764", {kAvm2PushInt, 0x01}},
        {"1073760808", {kAvm2PushInt, 0x01}},
        {"1073760809", {kAvm2PushDouble, 0x01}},
        {"-5", {kAvm2PushByte, 0xFB}},
        {"-128", {kAvm2PushByte, 0x80}},
        {"-0", {kAvm2PushByte, 0x00}},
        {"-300", {kAvm2PushShort, 0xD4, 0xFD, 0x03}},
        {"-2.5", {kAvm2PushDouble, 0x01}},
        {"0x7FFF", {kAvm2PushShort, 0xFF, 0xFF, 0x01}},
        {"0x8000", {kAvm2PushInt, 0x01}},
        {"10.0", {kAvm2PushByte, 0x0A}},
        {"10.", {kAvm2PushByte, 0x0A}},
        {".0", {kAvm2PushByte, 0x00}},
        {"11.0", {kAvm2PushDouble, 0x01}},
        {"0.50", {kAvm2PushDouble, 0x01}},
    };
    for (const Case& c : cases) {
        Compiled compiled(c.source);
        ExpectCode(c, compiled.Value());
    }
}

TEST(As3OperatorCode, LargeAndFractionalLiteralsArePooledExactly)
{
    struct Pooled { const char* source; double value; };
    const Pooled cases[] = {
        {"9007199254740993", 9007199254740992.0},   // nearest double of the exact integer
        {"4294967296", 4294967296.0},
        {"0.1", 0.1},
        {"-2.5", -2.5},
        {"1e300", 1e300},
    };
    for (const Pooled& c : cases) {
        Compiled compiled(c.source);
        const Bytes code = compiled.Value();
        ASSERT_EQ(code.size(), 2u) << c.source;
        EXPECT_EQ(code[0], kAvm2PushDouble) << c.source;
        EXPECT_EQ(compiled.pools.GetDouble(code[1]), c.value) << c.source;
    }
}

TEST(As3OperatorCode, OperatorsEmitTheirInstructionAfterBothOperands)
{
    const Case cases[] = {
        {"7 * 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Multiply}},
        {"7 / 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Divide}},
        {"7 % 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Modulo}},
        {"7 + 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Add}},
        // Taking one is a decrement; taking anything else a subtraction.
        {"7 - 1", {kAvm2PushByte, 7, kAvm2Decrement}},
        {"7 - 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Subtract}},
        {"7 << 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2LShift}},
        {"7 >> 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2RShift}},
        {"7 >>> 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2URShift}},
        {"7 & 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2BitAnd}},
        {"7 | 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2BitOr}},
        {"7 ^ 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2BitXor}},
        {"7 < 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2LessThan}},
        {"7 >= 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2GreaterEquals}},
        {"7 == 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Equals}},
        {"7 != 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2Equals, kAvm2Not}},
        {"7 === 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2StrictEquals}},
        {"7 !== 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2StrictEquals, kAvm2Not}},
        {"typeof 7", {kAvm2PushByte, 7, kAvm2TypeOf}},
        {"!true", {kAvm2PushTrue, kAvm2Not}},
        {"~7", {kAvm2PushByte, 7, kAvm2BitNot}},
        {"void 7", {kAvm2PushByte, 7, kAvm2Pop, kAvm2PushUndefined}},
        {"+\"7\"", {kAvm2PushString, 1, kAvm2ConvertD}},
        // Only equal integer literals are shortened, two duplicates at most.
        {"[1, 1, 1, 1]", {kAvm2PushByte, 1, kAvm2Dup, kAvm2Dup, kAvm2PushByte, 1, kAvm2NewArray, 4}},
        {"[]", {kAvm2NewArray, 0}},
        {"[{a: 1}]", {kAvm2PushString, 1, kAvm2PushByte, 1, kAvm2NewObject, 1, kAvm2NewArray, 1}},
        {"[1, , 2]", {kAvm2PushByte, 1, kAvm2PushUndefined, kAvm2PushByte, 2, kAvm2NewArray, 3}},
        // The arguments of new RegExpr are shortened as initialiser items.
        {"new RegExpr(1, 1)", {kAvm2FindPropStrict, 1, kAvm2PushByte, 1, kAvm2Dup, kAvm2ConstructProp, 1, 2}},
    };
    for (const Case& c : cases) {
        Compiled compiled(c.source);
        ExpectCode(c, compiled.Value());
    }
}

TEST(As3OperatorCode, AndAndOrLeaveTheOperandThatDecided)
{
    const Case cases[] = {
        // 1 && 2: the left value is kept when false, else replaced by the right.
        {"1 && 2", {kAvm2PushByte, 1, kAvm2CoerceA, kAvm2Dup, kAvm2IfFalse, 4, 0, 0, kAvm2Pop, kAvm2PushByte, 2,
                     kAvm2CoerceA}},
        {"1 || 2", {kAvm2PushByte, 1, kAvm2CoerceA, kAvm2Dup, kAvm2IfTrue, 4, 0, 0, kAvm2Pop, kAvm2PushByte, 2,
                     kAvm2CoerceA}},
        // Two Booleans stay Booleans (a comparison needs no conversion).
        {"true && 1 < 2", {kAvm2PushTrue, kAvm2Dup, kAvm2IfFalse, 6, 0, 0, kAvm2Pop, kAvm2PushByte, 1, kAvm2PushByte,
                            2, kAvm2LessThan}},
    };
    for (const Case& c : cases) {
        Compiled compiled(c.source);
        ExpectCode(c, compiled.Value());
    }
}

TEST(As3OperatorCode, ConditionalJumpsOverEachBranch)
{
    const Case cases[] = {
        // A < test jumps with its own negated branch; string literals meet as they are.
        {"1 < 2 ? \"a\" : \"b\"", {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2IfNlt, 6, 0, 0, kAvm2PushString, 1,
                                    kAvm2Jump, 2, 0, 0, kAvm2PushString, 2}},
        // Any other test: its value and iffalse; other values meet untyped.
        {"1 <= 2 ? 3 : 4", {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2LessEquals, kAvm2IfFalse, 7, 0, 0,
                             kAvm2PushByte, 3, kAvm2CoerceA, kAvm2Jump, 3, 0, 0, kAvm2PushByte, 4, kAvm2CoerceA}},
        {"1 === 2 ? 3 : 4", {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2StrictEquals, kAvm2IfFalse, 7, 0, 0,
                              kAvm2PushByte, 3, kAvm2CoerceA, kAvm2Jump, 3, 0, 0, kAvm2PushByte, 4, kAvm2CoerceA}},
        {"!true ? 3 : 4", {kAvm2PushTrue, kAvm2IfTrue, 7, 0, 0, kAvm2PushByte, 3, kAvm2CoerceA, kAvm2Jump, 3, 0, 0,
                            kAvm2PushByte, 4, kAvm2CoerceA}},
    };
    for (const Case& c : cases) {
        Compiled compiled(c.source);
        ExpectCode(c, compiled.Value());
        EXPECT_EQ(compiled.writer.GetStackDepth(), 1) << c.source << ": one value at the join";
    }
}

TEST(As3OperatorCode, ConditionsBranchBackToALoopOrAheadOverABody)
{
    struct Condition { const char* source; Bytes backward; Bytes forward; };
    // The backward target is position 0; an offset counts from the end of the branch.
    const Condition cases[] = {
        {"1 < 2", {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2IfLt, 0xF8, 0xFF, 0xFF},
         {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2IfNlt, 0, 0, 0}},
        {"1 !== 2", {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2IfStrictNe, 0xF8, 0xFF, 0xFF},
         {kAvm2PushByte, 1, kAvm2PushByte, 2, kAvm2IfStrictEq, 0, 0, 0}},
        {"7 & 2", {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2BitAnd, kAvm2IfTrue, 0xF7, 0xFF, 0xFF},
         {kAvm2PushByte, 7, kAvm2PushByte, 2, kAvm2BitAnd, kAvm2IfFalse, 0, 0, 0}},
        {"!true", {kAvm2PushTrue, kAvm2IfFalse, 0xFB, 0xFF, 0xFF}, {kAvm2PushTrue, kAvm2IfTrue, 0, 0, 0}},
    };
    for (const Condition& c : cases) {
        Compiled backward(c.source);
        EXPECT_EQ(backward.Run([](Cexpr* e, CAbcModule* w) { e->GenerateAbcCondition(w, 0); }), c.backward)
            << c.source;
        Compiled forward(c.source);
        EXPECT_EQ(forward.Run([](Cexpr* e, CAbcModule* w) { e->GenerateAbcCondition(w, 1000); }), c.forward)
            << c.source;
    }
}

TEST(As3OperatorCode, IncrementsOfRegisterVariablesChangeThemInPlace)
{
    struct Increment { const char* body; const char* code; };
    // In f(): i is register 1, x (or m) register 2; the cases' code follows the defaults.
    const Increment cases[] = {
        // A statement: the register is changed in place.
        {"var i:int = 0; i++;", "C2 01"},
        // The old value stays for the store: getlocal, dup, increment_i, setlocal.
        {"var i:int = 0; var x:int; x = i++;", "D1 2A C0 D5 D6"},
        // The new value of a Number, converted back for its register.
        {"var n:Number = 0; var m:Number = ++n;", "D1 91 2A 75 D5"},
        // A while condition keeps the old value for its test and loops back while it holds.
        {"var i:int = 3; while (i--) {}", "D1 2A C1 D5 11 F7 FF FF"},
        // An assignment used as a value keeps a copy across its store.
        {"var i:int = 0; var x:int; if ((x = 5)) {}", "24 05 2A D7 D6 D3 08 03 12"},
        // One more for a uint wraps around as a uint.
        {"var u:uint = 4294967295; u++;", "D1 91 74 D5"},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Increment& c : cases) {
        const std::string movie = scratch.File("increment" + std::to_string(n++) + ".swf");
        const std::string source = std::string("function f():void { ") + c.body + " }";
        const as3test::Compiled compiled = as3test::CompileFrameScript(source, movie);
        ASSERT_TRUE(compiled.ok) << c.body << ": " << compiled.error;
        ASSERT_EQ(compiled.code.size(), 2u) << c.body;
        const std::string code = as3test::Hex(compiled.code[1]);
        EXPECT_NE(code.find(c.code), std::string::npos) << c.body << "\n  got " << code;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.body;
    }
}

}  // namespace as3_operators_code_test
