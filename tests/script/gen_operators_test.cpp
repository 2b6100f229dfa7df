// ActionScript 1/2 code of literals and operators: the push of each literal,
// array and object literals, the action of each binary operator with its
// operand order, the short-circuit branches of && and ||, the keep-value
// mode, and the faults only generation finds (a string too long for its
// push, a branch out of reach), checked also with an independent reader.
#include "gen_test_support.h"

#include "../swf/swf_test_support.h"
#include "script/TokenCodes.h"
#include "script/as12/GenSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gen_operators_test {

using namespace gentest;

namespace {

struct Case
{
    const char* source;
    Bytes expected;
};

void RunCases(const std::vector<Case>& cases, int version = 8)
{
    for (const Case& c : cases) {
        Generator gen(version);
        bool parsed = false;
        const Bytes bytes = gen.Expressions(c.source, &parsed);
        ASSERT_TRUE(parsed) << c.source;
        EXPECT_EQ(bytes, c.expected) << c.source;
        EXPECT_FALSE(gen.Writer().HasGenerationError()) << c.source;
        EXPECT_EQ(gen.Writer().m_KeepValue, 0) << c.source;
        EXPECT_EQ(gen.Writer().m_ValueRegister, -1) << c.source;
    }
}

const Bytes A = Cat({Str("a"), Op(kActionGetVariable)});
const Bytes B = Cat({Str("b"), Op(kActionGetVariable)});

// An operand that shows the keep-value mode it was generated in: the
// register actions of an assignment, and a record of the flag and register.
class KeepProbe : public Cexpr
{
public:
    explicit KeepProbe(std::vector<std::pair<int, int>>* pSeen) : m_pSeen(pSeen) {}
    void GenerateActions(CSwfActionBuffer* pWriter) override
    {
        m_pSeen->emplace_back(pWriter->m_KeepValue, pWriter->m_ValueRegister);
        StoreValueRegister(pWriter);
        pWriter->WriteAction(kActionSetVariable);
        PushValueRegister(pWriter);
    }

private:
    std::vector<std::pair<int, int>>* m_pSeen;
};

Bytes Kept(int reg)
{
    return Cat({Bytes{kActionStoreRegister, 1, 0, static_cast<BYTE>(reg)}, Op(kActionSetVariable),
                Bytes{kActionPush, 2, 0, kPushRegister, static_cast<BYTE>(reg)}});
}

Bytes Written(CSwfActionBuffer& w, int start)
{
    return Bytes(w.GetData() + start, w.GetData() + w.GetLength());
}

} // namespace

TEST(GenOperators, Literals)
{
    RunCases({
        {"0;", Int(0)},
        {"1234567;", Int(1234567)},
        {"2147483647;", Int(2147483647)},
        // Beyond 32 signed bits an integer is pushed as the double of its value.
        {"2147483648;", Dbl({0x00, 0x00, 0xE0, 0x41, 0x00, 0x00, 0x00, 0x00})},
        {"3000000000;", Dbl({0x0B, 0x5A, 0xE6, 0x41, 0x00, 0x00, 0x00, 0xC0})},
        {"4294967295;", Dbl({0xFF, 0xFF, 0xEF, 0x41, 0x00, 0x00, 0xE0, 0xFF})},
        {"0xFFFFFFFF;", Dbl({0xFF, 0xFF, 0xEF, 0x41, 0x00, 0x00, 0xE0, 0xFF})},
        {"0x7FFFFFFF;", Int(2147483647)},
        // Numbers keep their double precision: 0.1 and 1.1 exactly as parsed.
        {"0.1;", Dbl({0x99, 0x99, 0xB9, 0x3F, 0x9A, 0x99, 0x99, 0x99})},
        {"1.1;", Dbl({0x99, 0x99, 0xF1, 0x3F, 0x9A, 0x99, 0x99, 0x99})},
        {"1e300;", Dbl({0x3C, 0xE4, 0x37, 0x7E, 0x9C, 0x75, 0x00, 0x88})},
        {"1.5;", Dbl({0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00})},
        {"2.5e3;", Dbl({0x00, 0x88, 0xA3, 0x40, 0x00, 0x00, 0x00, 0x00})},
        {"\"Hi there\";", Str("Hi there")},
        {"\"\";", Str("")},
        {"true;", Bool(1)},
        {"false;", Bool(0)},
        {"null;", Null()},
        {"undefined;", Undef()},
        {"NaN;", Dbl({0x00, 0x00, 0xF8, 0x7F, 0x00, 0x00, 0x00, 0x00})},
    });
}

TEST(GenOperators, ArrayAndObjectLiterals)
{
    RunCases({
        {"[];", Cat({Dbl0(), Op(kActionInitArray)})},
        // The last element first: ActionInitArray takes the first from the top.
        {"[a, b];", Cat({B, A, Int(2), Op(kActionInitArray)})},
        {"[1, [2]];", Cat({Int(2), Int(1), Op(kActionInitArray), Int(1), Int(2), Op(kActionInitArray)})},
        // A hole stays a hole: undefined in its place.
        {"[1, , 3];", Cat({Int(3), Undef(), Int(1), Int(3), Op(kActionInitArray)})},
        {"({});", Cat({Dbl0(), Op(kActionInitObject)})},
        {"({x: 1, y: b});", Cat({Str("x"), Int(1), Str("y"), B, Int(2), Op(kActionInitObject)})},
    });
}

TEST(GenOperators, EachBinaryOperatorAndItsOperandOrder)
{
    const auto ab = [](int action) { return Cat({A, B, Op(action)}); };
    const auto ba = [](int action) { return Cat({B, A, Op(action)}); };
    RunCases({
        {"a * b;", ab(kActionMultiply)},
        {"a / b;", ab(kActionDivide)},
        {"a % b;", ab(kActionModulo)},
        {"a + b;", ab(kActionAdd2)},
        {"a - b;", ab(kActionSubtract)},
        {"a << b;", ab(kActionBitLShift)},
        {"a >> b;", ab(kActionBitRShift)},
        {"a >>> b;", ab(kActionBitURShift)},
        {"a & b;", ab(kActionBitAnd)},
        {"a | b;", ab(kActionBitOr)},
        {"a ^ b;", ab(kActionBitXor)},
        {"a < b;", ab(kActionLess2)},
        {"a > b;", ba(kActionLess2)},
        {"a <= b;", Cat({ba(kActionLess2), Op(kActionNot)})},
        {"a >= b;", Cat({ab(kActionLess2), Op(kActionNot)})},
        {"a == b;", ab(kActionEquals2)},
        {"a === b;", ab(kActionStrictEquals)},
        {"a != b;", Cat({ab(kActionEquals2), Op(kActionNot)})},
        {"a !== b;", Cat({ab(kActionStrictEquals), Op(kActionNot)})},
        // Precedence reaches the code: a + b * 2.
        {"a + b * 2;", Cat({A, B, Int(2), Op(kActionMultiply), Op(kActionAdd2)})},
        {"_alpha - 1;", Cat({Str(""), Int(6), Op(kActionGetProperty), Int(1), Op(kActionSubtract)})},
        // The name in the object: typeof object[name] != "undefined".
        {"\"k\" in o;", Cat({Str("o"), Op(kActionGetVariable), Str("k"), Op(kActionGetMember), Op(kActionTypeOf),
                            Str("undefined"), Op(kActionEquals2), Op(kActionNot)})},
    });
}

// Before player 6 there is no strict comparison: === holds when the types
// (typeof) are equal and the values are. The right operand waits in the
// node's register, so each operand runs once, the left first.
TEST(GenOperators, StrictEqualityBeforePlayerSix)
{
    const auto typeAndValue = [](int reg) {
        const Bytes store{kActionStoreRegister, 1, 0, static_cast<BYTE>(reg)};
        const Bytes push{kActionPush, 2, 0, kPushRegister, static_cast<BYTE>(reg)};
        return Cat({store, Op(kActionPop), Op(kActionPushDuplicate), Op(kActionTypeOf), push, Op(kActionTypeOf),
                    Op(kActionEquals2), Op(kActionStackSwap), push, Op(kActionEquals2), Op(kActionAnd)});
    };
    // i repeats, so the block pools its names.
    const Bytes incI = Cat({C8(0), C8(0), Op(kActionGetVariable)});
    RunCases(
        {
            {"a === b;", Cat({A, B, typeAndValue(0)})},
            {"a !== b;", Cat({A, B, typeAndValue(0), Op(kActionNot)})},
            {"2 === \"2\";", Cat({Int(2), Str("2"), typeAndValue(0)})},
            // An operand that writes keeps its value through the same register,
            // before the comparison takes the register over.
            {"(i++) === a;", Cat({Pool({"i", "a"}), incI, Bytes{kActionStoreRegister, 1, 0, 0}, Op(kActionIncrement),
                                  Op(kActionSetVariable), Bytes{kActionPush, 2, 0, kPushRegister, 0}, C8(1),
                                  Op(kActionGetVariable), typeAndValue(0)})},
            {"[a === b];", Cat({A, B, typeAndValue(1), Int(1), Op(kActionInitArray)})},
        },
        5);
}

// && and || leave the deciding operand: the right one is evaluated only
// when the left does not decide. The branch skips ActionPop and the right
// operand, and lands on the next action.
TEST(GenOperators, LogicalOperatorsShortCircuit)
{
    // ActionPop (1) + the push of b (6) + ActionGetVariable (1).
    const int skipB = 8;
    RunCases({
        {"a && b;", Cat({A, Op(kActionPushDuplicate), Op(kActionNot), Branch(kActionIf, skipB), Op(kActionPop), B})},
        {"a || b;", Cat({A, Op(kActionPushDuplicate), Branch(kActionIf, skipB), Op(kActionPop), B})},
        // The outer branch skips ActionPop and all of b && 1; the inner one
        // ActionPop and the push of 1.
        {"a || b && 1;", Cat({A, Op(kActionPushDuplicate), Branch(kActionIf, 1 + 7 + 1 + 1 + 5 + 1 + 8),
                              Op(kActionPop), B, Op(kActionPushDuplicate), Op(kActionNot), Branch(kActionIf, 1 + 8),
                              Op(kActionPop), Int(1)})},
    });
    // However deep, every branch lands on an action.
    Generator gen(8);
    const Bytes bytes = gen.Expressions("(a && (b || _x)) || (a > 1 && [a || b, {k: b && a}]);");
    const std::set<size_t> starts = ActionBoundaries(bytes);
    ASSERT_FALSE(starts.empty());
    const std::vector<long> targets = BranchTargets(bytes);
    EXPECT_EQ(targets.size(), 6u);
    for (long target : targets)
        EXPECT_TRUE(starts.count(static_cast<size_t>(target))) << target;
}

// Strings the lowercase mode applies to: member names of an indexed
// assignment, lowered only for players before 7.
TEST(GenOperators, StringsAsMemberNamesAreLoweredBeforeVersionSeven)
{
    struct Lowering
    {
        int version;
        int lowerCase;
        Bytes expected;
    };
    const Lowering cases[] = {
        {6, 1, Str("name")},
        {6, 0, Str("Name")},
        {7, 1, Str("Name")},
        {8, 1, Str("Name")},
    };
    for (const Lowering& c : cases) {
        Generator gen(c.version);
        gen.Writer().m_LowerCaseStrings = c.lowerCase;
        gen.FirstPass()->m_LowerCaseStrings = c.lowerCase;
        EXPECT_EQ(gen.Expressions("\"Name\";"), c.expected) << c.version << " " << c.lowerCase;
    }
    // The pooled string of a member name is always lowered.
    Generator gen(8);
    CTokenValue value;
    value.m_Text = "MixedCase";
    Cexpr_string literal(1, value);
    const int start = gen.Writer().GetLength();
    literal.GeneratePooledString(&gen.Writer());
    EXPECT_EQ(Written(gen.Writer(), start), Str("mixedcase"));
}

// Array elements, object entries, == and the relational operators keep
// values in registers: one register deeper per nested level; != and the
// arithmetic operators do not.
TEST(GenOperators, KeepValueModeAndItsRegisters)
{
    struct Shape
    {
        const char* name;
        std::function<Cexpr*(std::vector<std::pair<int, int>>*)> make;
        Bytes expected;
        std::vector<std::pair<int, int>> seen;
    };
    const auto probe = [](std::vector<std::pair<int, int>>* p) { return new KeepProbe(p); };
    const auto items = [](std::initializer_list<Cexpr*> list) {
        auto* pItems = new Citems;
        for (Cexpr* p : list)
            pItems->Add(p);
        return pItems;
    };
    const Shape cases[] = {
        {"array", [&](auto* p) { return new Cexpr_array_initializer(1, items({probe(p), probe(p)})); },
         Cat({Kept(0), Kept(0), Int(2), Op(kActionInitArray)}), {{1, 0}, {1, 0}}},
        {"nested array", [&](auto* p) { return new Cexpr_array_initializer(1, items({new Cexpr_array_initializer(1, items({probe(p)}))})); },
         Cat({Kept(1), Int(1), Op(kActionInitArray), Int(1), Op(kActionInitArray)}), {{1, 1}}},
        {"object", [&](auto* p) { return new Cexpr_object_initializer(1, items({new Cexpr_pair(1, "k", probe(p))})); },
         Cat({Str("k"), Kept(0), Int(1), Op(kActionInitObject)}), {{1, 0}}},
        {"==", [&](auto* p) { return new Cexpr_equality(1, Tok::Eq, probe(p), probe(p)); },
         Cat({Kept(0), Kept(0), Op(kActionEquals2)}), {{1, 0}, {1, 0}}},
        {"<", [&](auto* p) { return new Cexpr_relational(1, Tok::Lt, probe(p), new Cexpr_relational(1, Tok::Gt, probe(p), probe(p))); },
         Cat({Kept(0), Kept(1), Kept(1), Op(kActionLess2), Op(kActionLess2)}), {{1, 0}, {1, 1}, {1, 1}}},
        {"!=", [&](auto* p) { return new Cexpr_nonequality(1, Tok::Ne, probe(p), probe(p)); },
         Cat({Op(kActionSetVariable), Op(kActionSetVariable), Op(kActionEquals2), Op(kActionNot)}), {{0, -1}, {0, -1}}},
        {"+", [&](auto* p) { return new Cexpr_additive(1, Tok::Plus, probe(p), probe(p)); },
         Cat({Op(kActionSetVariable), Op(kActionSetVariable), Op(kActionAdd2)}), {{0, -1}, {0, -1}}},
        // Inside a kept operand, an operator without the mode still sees it.
        {"array of +", [&](auto* p) { return new Cexpr_array_initializer(1, items({new Cexpr_additive(1, Tok::Plus, probe(p), probe(p))})); },
         Cat({Kept(0), Kept(0), Op(kActionAdd2), Int(1), Op(kActionInitArray)}), {{1, 0}, {1, 0}}},
    };
    for (const Shape& c : cases) {
        Generator gen(8);
        std::vector<std::pair<int, int>> seen;
        std::unique_ptr<Cexpr> node(c.make(&seen));
        CSwfActionBuffer& w = gen.Writer();
        const int start = w.GetLength();
        QxGenerateOperand(&w, node.get());
        EXPECT_EQ(Written(w, start), c.expected) << c.name;
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(w.m_KeepValue, 0) << c.name;
        EXPECT_EQ(w.m_ValueRegister, -1) << c.name;
    }
}

// A push holds at most 65,533 bytes of string: a longer one is an error of
// its line, and nothing of it is written.
TEST(GenOperators, StringTooLongForItsPushIsAnError)
{
    for (int length : {65533, 65534, 70000}) {
        Generator gen(8);
        const std::string text(static_cast<size_t>(length), 'x');
        const Bytes bytes = gen.Expressions("a;\n\"" + text + "\";");
        const bool fits = length <= CSwfActionBuffer::kMaxPushedString;
        EXPECT_EQ(gen.Writer().HasGenerationError() != 0, !fits) << length;
        if (fits) {
            EXPECT_EQ(bytes, Cat({A, Str(text)}));
            continue;
        }
        EXPECT_EQ(bytes, A) << length;
        EXPECT_EQ(gen.Writer().GetGenerationErrorLine(), 2);
        EXPECT_EQ(gen.Writer().GetGenerationError(), CString("string constant too long (more than 65533 bytes)"));
    }
}

// A branch reaches 32,767 bytes forward at most: further is an error, not
// a wrapped offset.
TEST(GenOperators, BranchOutOfReachIsAnError)
{
    // The branch of a && "..." skips ActionPop (1) and the push (length + 5).
    for (int length : {32761, 32762}) {
        Generator gen(8);
        const std::string text(static_cast<size_t>(length), 'y');
        const Bytes bytes = gen.Expressions("a &&\n\"" + text + "\";");
        const int offset = 1 + length + 5;
        if (offset <= 32767) {
            EXPECT_FALSE(gen.Writer().HasGenerationError());
            EXPECT_EQ(bytes, Cat({A, Op(kActionPushDuplicate), Op(kActionNot), Branch(kActionIf, offset), Op(kActionPop),
                                  Str(text)}));
            continue;
        }
        EXPECT_TRUE(gen.Writer().HasGenerationError());
        EXPECT_EQ(gen.Writer().GetGenerationError(), CString("code too long for a jump (more than 32767 bytes)"));
        EXPECT_EQ(gen.Writer().GetGenerationErrorLine(), 2);
    }
    // Backward branches (loop heads) take the same check.
    Generator gen(8);
    CSwfActionBuffer& w = gen.Writer();
    const int head = w.GetLength();
    w.WriteAction(kActionPlay);
    EXPECT_TRUE(w.WriteBranchTo(kActionJump, head));
    EXPECT_EQ(Written(w, head), Cat({Op(kActionPlay), Branch(kActionJump, -6)}));
    for (int i = 0; i < 32800; ++i)
        w.WriteAction(kActionPlay);
    const int before = w.GetLength();
    EXPECT_FALSE(w.WriteBranchTo(kActionJump, head));
    EXPECT_EQ(w.GetLength(), before);
    EXPECT_TRUE(w.HasGenerationError());
}

// The compile entry shows the first generation error with its line and
// fails; later errors and a clean writer change nothing.
TEST(GenOperators, GenerationErrorsAreShownOnceByTheCompile)
{
    Generator gen(8);
    CActionScriptCompiler compiler(gen.Doc());
    EXPECT_EQ(compiler.ReportGenerationErrors(gen.FirstPass(), &gen.Writer()), 1);
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
    gen.Writer().ReportGenerationError("first", 4);
    gen.Writer().ReportGenerationError("second", 5);
    EXPECT_EQ(compiler.ReportGenerationErrors(gen.FirstPass(), &gen.Writer()), 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString("Line 4: first"));
    EXPECT_TRUE(compiler.m_bError);
    EXPECT_FALSE(gen.Writer().HasGenerationError());
    // The first pass's error (found first) wins over the writer's.
    CActionScriptCompiler other(gen.Doc());
    gen.FirstPass()->SetGenerationLine(7);
    gen.FirstPass()->ReportGenerationError("from the first pass");
    gen.Writer().ReportGenerationError("from the writer", 8);
    EXPECT_EQ(other.ReportGenerationErrors(gen.FirstPass(), &gen.Writer()), 0);
    EXPECT_EQ(qxtest::Messages().Last(), CString("Line 7: from the first pass"));
}

// The constant pool never outgrows its 16-bit record length: strings that
// do not fit are left out and pushed inline.
TEST(GenOperators, ConstantPoolStaysWithinItsRecord)
{
    const std::string s1(30000, 'p'), s2(30000, 'q'), s3(30000, 'r');
    std::string source;
    for (const std::string* s : {&s1, &s2, &s3})
        source += "\"" + *s + "\"; \"" + *s + "\";";
    Generator gen(8);
    const Bytes bytes = gen.Expressions(source);
    ASSERT_FALSE(gen.Writer().HasGenerationError());
    ASSERT_GE(bytes.size(), 5u);
    ASSERT_EQ(bytes[0], kActionConstantPool);
    EXPECT_EQ(bytes[1] | (bytes[2] << 8), 2 + 30001 + 30001);
    EXPECT_EQ(bytes[3] | (bytes[4] << 8), 2);
    const size_t pool = 3 + 2 + 30001 + 30001;
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(pool), bytes.end()),
              Cat({C8(0), C8(0), C8(1), C8(1), Str(s3), Str(s3)}));
}

// An independent reader decodes the code of a few expressions written into
// a DoAction tag of a real file: the pool, each push with its value, each
// action, and branches that land on actions.
TEST(GenOperators, IndependentReaderDecodesTheCode)
{
    Generator gen(8);
    CExportSwf0& w = gen.ExportWriter();
    w.WriteFrameRect(550, 400);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    w.WriteFileAttributes(0, "", "", FALSE);
    w.WriteSetBackgroundColor(RGB(255, 255, 255));
    w.BeginDoAction();
    const int start = w.GetBufferPosition();
    const Bytes code = gen.Expressions("speed * 2 >= _alpha || \"s\" && 0.1; [1, \"two\"]; speed != null;");
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(w.WriteActionBytes(gen.Writer()));
    ASSERT_EQ(start + static_cast<int>(code.size()), w.GetBufferPosition());
    w.EndActions();
    w.WriteShowFrame();
    w.PatchFrameCount(1);
    w.WriteEndTag();
    swftest::ScratchFolder folder;
    const std::string path = folder.File("actions.swf");
    ASSERT_TRUE(w.Finish(path.c_str()));
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    std::string tag;
    for (int i = 0; i < 8 && tag.empty(); ++i) {
        if (read.Get("tag[" + std::to_string(i) + "]").rfind("DoAction/", 0) == 0)
            tag = "tag[" + std::to_string(i) + "].Actions";
    }
    ASSERT_FALSE(tag.empty());
    const std::vector<std::string> names = {
        "ActionConstantPool", "ActionPush", "ActionGetVariable", "ActionPush", "ActionMultiply", "ActionPush",
        "ActionPush", "ActionGetProperty", "ActionLess2", "ActionNot", "ActionPushDuplicate", "ActionIf",
        "ActionPop", "ActionPush", "ActionPushDuplicate", "ActionNot", "ActionIf", "ActionPop", "ActionPush",
        "ActionPush", "ActionPush", "ActionPush", "ActionInitArray", "ActionPush", "ActionGetVariable",
        "ActionPush", "ActionEquals2", "ActionNot",
    };
    ASSERT_EQ(read.Get(tag + ".count"), std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(read.Get(tag + "[" + std::to_string(i) + "].ActionName"), names[i]) << i;
    const auto field = [&](int action, const std::string& name) {
        return read.Get(tag + "[" + std::to_string(action) + "]." + name);
    };
    // "speed" repeats: the pool is in use, and every string of the block is
    // pushed by its index.
    EXPECT_EQ(field(0, "ConstantPool[0]"), "speed");
    EXPECT_EQ(field(0, "ConstantPool[1]"), "");
    EXPECT_EQ(field(0, "ConstantPool[2]"), "s");
    EXPECT_EQ(field(0, "ConstantPool[3]"), "two");
    EXPECT_EQ(field(1, "Constant8"), "0");
    EXPECT_EQ(field(3, "Integer"), "2");
    EXPECT_EQ(field(5, "Constant8"), "1");
    EXPECT_EQ(field(6, "Integer"), "6");
    EXPECT_EQ(field(13, "Constant8"), "2");
    // The reader takes the eight bytes of a double as one little-endian
    // value; the file stores the high half first. Swapped back, they are
    // 0.1 itself.
    {
        const double read64 = std::strtod(field(18, "Double").c_str(), nullptr);
        uint64_t bits = 0;
        std::memcpy(&bits, &read64, sizeof bits);
        bits = (bits << 32) | (bits >> 32);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        EXPECT_EQ(value, 0.1);
    }
    EXPECT_EQ(field(19, "Constant8"), "3");
    EXPECT_EQ(field(21, "Integer"), "2");
    EXPECT_EQ(field(25, "Type"), "2");
    // The branches land on actions of the block.
    const std::set<size_t> starts = ActionBoundaries(code);
    const std::vector<long> targets = BranchTargets(code);
    ASSERT_EQ(targets.size(), 2u);
    for (long target : targets)
        EXPECT_TRUE(starts.count(static_cast<size_t>(target))) << target;
    // ActionPop, the push of "s" by its index, ActionPushDuplicate, ActionNot,
    // the inner ActionIf, ActionPop and the push of 0.1.
    EXPECT_EQ(field(11, "BranchOffset"), std::to_string(1 + 5 + 1 + 1 + 5 + 1 + 12));
}

// Whole frame scripts through the compile entry: the pool of the block,
// then each statement's code with the operators' code inside it.
TEST(GenOperators, FrameScriptsThroughTheCompile)
{
    const int SV = kActionSetVariable;
    const std::vector<Case> cases = {
        {"x = [a, \"s\"];", Cat({Str("x"), Str("s"), A, Int(2), Op(kActionInitArray), Op(SV)})},
        {"y = {k: 1.5};", Cat({Str("y"), Str("k"), Dbl({0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00}), Int(1),
                               Op(kActionInitObject), Op(SV)})},
        {"z = a >= b || a;", Cat({Pool({"z", "a", "b"}), C8(0), C8(1), Op(kActionGetVariable), C8(2),
                                  Op(kActionGetVariable), Op(kActionLess2), Op(kActionNot), Op(kActionPushDuplicate),
                                  Branch(kActionIf, 1 + 5 + 1), Op(kActionPop), C8(1), Op(kActionGetVariable),
                                  Op(SV)})},
    };
    for (const Case& c : cases) {
        Generator gen(8);
        int result = 0;
        EXPECT_EQ(gen.Frame(c.source, &result), c.expected) << c.source;
        EXPECT_EQ(result, 1) << c.source;
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << c.source;
    }
}

// A generation error fails the compile and shows its line once.
TEST(GenOperators, StringTooLongFailsTheCompile)
{
    Generator gen(8);
    int result = 1;
    gen.Frame("x = 1;\ny = \"" + std::string(65534, 'z') + "\";", &result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), CString("Line 2: string constant too long (more than 65533 bytes)"));
}

}  // namespace gen_operators_test
