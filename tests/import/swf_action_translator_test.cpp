// The translation of action byte code back into script text for the SWF
// import. The action lists are spelled out by a small encoder of this file;
// each translation is compiled again by the program's script compiler, and
// frame scripts compiled by it translate back into scripts that compile to
// the same bytes.
#include "import/swf/ActionTranslator.h"

#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "support/MessageLog.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// --- the encoder

Bytes Cat(std::initializer_list<Bytes> pieces)
{
    Bytes out;
    for (const Bytes& piece : pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

Bytes U16(int value) { return {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF)}; }
Bytes U32(uint32_t value) { return Cat({U16(static_cast<int>(value & 0xFFFF)), U16(static_cast<int>(value >> 16))}); }
Bytes Zs(const std::string& text)
{
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}
Bytes Op(int code) { return {static_cast<BYTE>(code)}; }
// A record with a payload: code, 16-bit length, payload.
Bytes Rec(int code, const Bytes& payload) { return Cat({Op(code), U16(static_cast<int>(payload.size())), payload}); }

Bytes PushStr(const std::string& text) { return Rec(kActionPush, Cat({Op(kPushString), Zs(text)})); }
Bytes PushInt(int value) { return Rec(kActionPush, Cat({Op(kPushInteger), U32(static_cast<uint32_t>(value))})); }
Bytes PushFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Rec(kActionPush, Cat({Op(kPushFloat), U32(bits)}));
}
// The high half of the double first, each half little-endian.
Bytes PushDouble(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Rec(kActionPush, Cat({Op(kPushDouble), U32(static_cast<uint32_t>(bits >> 32)), U32(static_cast<uint32_t>(bits))}));
}
Bytes PushBool(int value) { return Rec(kActionPush, {kPushBoolean, static_cast<BYTE>(value)}); }
Bytes PushReg(int reg) { return Rec(kActionPush, {kPushRegister, static_cast<BYTE>(reg)}); }
Bytes PushConst(int index) { return Rec(kActionPush, {kPushConstant8, static_cast<BYTE>(index)}); }
Bytes Goto(int frame) { return Rec(kActionGotoFrame, U16(frame)); }
Bytes If(int offset) { return Rec(kActionIf, U16(offset)); }
Bytes Jump(int offset) { return Rec(kActionJump, U16(offset)); }
Bytes Pool(const std::vector<std::string>& strings)
{
    Bytes body = U16(static_cast<int>(strings.size()));
    for (const std::string& s : strings)
        body = Cat({body, Zs(s)});
    return Rec(kActionConstantPool, body);
}
Bytes Function(const std::string& name, const std::vector<std::string>& parameters, const Bytes& body)
{
    Bytes payload = Cat({Zs(name), U16(static_cast<int>(parameters.size()))});
    for (const std::string& p : parameters)
        payload = Cat({payload, Zs(p)});
    return Cat({Rec(kActionDefineFunction, Cat({payload, U16(static_cast<int>(body.size()))})), body});
}
Bytes With(const Bytes& body) { return Cat({Rec(kActionWith, U16(static_cast<int>(body.size()))), body}); }
Bytes End() { return Op(kActionEnd); }

// i++ as a statement: the five records of the table.
Bytes Increment(const std::string& name)
{
    return Cat({PushStr(name), PushStr(name), Op(kActionGetVariable), Op(kActionIncrement), Op(kActionSetVariable)});
}
// if (not cond) skip body; the branch offset counts from after the If.
Bytes IfBlock(const Bytes& condition, const Bytes& body)
{
    return Cat({condition, Op(kActionNot), If(static_cast<int>(body.size())), body});
}

// --- running the translator

struct Result
{
    std::string text;
    std::vector<std::string> reports;
    std::vector<std::string> stack;
    size_t used = 0;
};

Result Translate(const Bytes& code, int version = 6)
{
    CSwfActionTranslator translator(version);
    Result result;
    translator.SetReportSink([&](const CString& line) { result.reports.emplace_back(line.GetString()); });
    result.used = translator.TranslateActions(code.data(), code.size());
    result.text = translator.ScriptText().GetString();
    for (const CString& s : translator.StringStack())
        result.stack.emplace_back(s.GetString());
    return result;
}

CScriptContext MakeContext()
{
    CScriptContext context;
    context.nVersion = 6;
    context.nSourceVersion = 6;
    context.nDocumentVersion = 6;
    context.frames.keyFrames = {{"", 20}};
    context.frames.scenes = {{"Scene 1", 0}};
    return context;
}

// The bytes the program's compiler makes of a frame script; the test fails
// when the script does not compile.
Bytes Compile(const std::string& source)
{
    qxtest::Messages().Clear();
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CActionScriptCompiler compiler;
    const int compiled = compiler.CompileActions(source.c_str(), context, out);
    EXPECT_EQ(compiled, 1) << source << "\n" << qxtest::Messages().Texts();
    qxtest::Messages().Clear();
    return out.GetBytes();
}

// The braces of a text balance.
bool Balanced(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{') {
            ++depth;
        } else if (ch == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

// --- the table of statements: records in, text out, and the text compiles

struct StatementCase
{
    const char* name;
    Bytes code;
    const char* text;
};

class SwfActionStatements : public ::testing::TestWithParam<StatementCase>
{
};

TEST_P(SwfActionStatements, GivesTheTextThatCompilesAgain)
{
    const StatementCase& c = GetParam();
    const Result result = Translate(Cat({c.code, End()}));
    EXPECT_EQ(result.text, c.text);
    EXPECT_TRUE(result.reports.empty()) << result.reports.front();
    EXPECT_TRUE(result.stack.empty());
    EXPECT_EQ(result.used, c.code.size() + 1);
    Compile(result.text);
}

const Bytes kWhileCondition = Cat({PushStr("i"), Op(kActionGetVariable), PushInt(10), Op(kActionLess2)});
const Bytes kWhileBody = Increment("i");
// while (i < 10) i++: the If skips the body and the Jump; the Jump goes back
// to the first Push.
const Bytes kWhile = Cat({kWhileCondition, Op(kActionNot), If(static_cast<int>(kWhileBody.size()) + 5), kWhileBody,
                          Jump(-static_cast<int>(kWhileCondition.size() + 1 + 5 + kWhileBody.size() + 5))});

Bytes IfElse()
{
    const Bytes thenPart = Cat({Op(kActionStop), Jump(1)});
    return Cat({PushStr("a"), Op(kActionGetVariable), Op(kActionNot), If(static_cast<int>(thenPart.size())), thenPart,
                Op(kActionPlay)});
}

// while (i < 10) { if (i == 5) break; i++; }: the inner If's body is the
// Jump to the loop's end.
Bytes WhileWithBreak()
{
    const Bytes condition = kWhileCondition;
    const Bytes innerCondition = Cat({PushStr("i"), Op(kActionGetVariable), PushInt(5), Op(kActionEquals2)});
    const int rest = static_cast<int>(kWhileBody.size()) + 5;
    const Bytes inner = Cat({innerCondition, Op(kActionNot), If(5), Jump(rest)});
    const Bytes body = Cat({inner, kWhileBody});
    const int back = -static_cast<int>(condition.size() + 1 + 5 + body.size() + 5);
    return Cat({condition, Op(kActionNot), If(static_cast<int>(body.size()) + 5), body, Jump(back)});
}

const StatementCase kStatements[] = {
    {"Empty", {}, ""},
    {"GotoThenPlay", Cat({Goto(4), Op(kActionPlay)}), "gotoAndPlay(5);"},
    {"Goto", Goto(4), "gotoAndStop(5);"},
    // The next record starts after the payload, whatever the action reads.
    {"GotoWithLongerPayload", Rec(kActionGotoFrame, {4, 0, kActionStop, kActionStop}), "gotoAndStop(5);"},
    {"Assignment",
     Cat({PushStr("x"), PushStr("x"), Op(kActionGetVariable), PushInt(1), Op(kActionAdd2), Op(kActionSetVariable)}),
     "x = x + 1;"},
    {"IncrementStatement", Increment("i"), "i++;"},
    {"While", kWhile, "while (i < 10) {\r\n   i++;\r\n}"},
    {"IfElse", IfElse(), "if (a) {\r\n   stop();\r\n}\r\nelse {\r\n   play();\r\n}"},
    {"Break", WhileWithBreak(), "while (i < 10) {\r\n   if (i == 5) {\r\n      break;\r\n   }\r\n   i++;\r\n}"},
    {"Function", Function("f", {}, Op(kActionStop)), "function f() {\r\n   stop();\r\n}"},
    {"FunctionWithParameters",
     Function("add", {"a", "b"},
              Cat({PushStr("a"), Op(kActionGetVariable), PushStr("b"), Op(kActionGetVariable), Op(kActionAdd2),
                   Op(kActionReturn)})),
     "function add(a, b) {\r\n   return (a + b);\r\n}"},
    {"Call",
     Cat({PushStr("a"), Op(kActionGetVariable), PushStr("b"), Op(kActionGetVariable), Op(kActionAdd2), PushInt(1),
          PushInt(2), PushStr("f"), Op(kActionCallFunction), Op(kActionPop)}),
     "f(1, a + b);"},
    {"SetProperty", Cat({PushStr("_root"), PushInt(0), PushInt(50), Op(kActionSetProperty)}), "_root._x = 50;"},
    {"SetMember", Cat({PushStr("o"), Op(kActionGetVariable), PushStr("m"), PushInt(3), Op(kActionSetMember)}),
     "o.m = 3;"},
    {"MethodCall",
     Cat({PushInt(0), PushStr("o"), Op(kActionGetVariable), PushStr("m"), Op(kActionCallMethod), Op(kActionPop)}),
     "o.m();"},
    {"NewObject", Cat({PushStr("d"), PushInt(0), PushStr("Date"), Op(kActionNewObject), Op(kActionSetVariable)}),
     "d = new Date();"},
    {"GetUrl", Rec(kActionGetUrl, Cat({Zs("http://a/"), Zs("_blank")})), "getUrl(\"http://a/\",\"_blank\");"},
    {"GetUrl2Post", Cat({PushStr("u"), PushStr("t"), Rec(kActionGetUrl2, {2})}), "getUrl(\"u\",\"t\",\"POST\");"},
    {"GotoFrame2Play", Cat({PushInt(3), Rec(kActionGotoFrame2, {1})}), "gotoAndPlay(3);"},
    {"LocalVariable", Cat({PushStr("v"), PushInt(2), Op(kActionDefineLocal)}), "var v = 2;"},
    {"With", Cat({PushStr("o"), Op(kActionGetVariable), With(Op(kActionStop))}), "with (o) {\r\n   stop();\r\n}"},
    // A target path is a string: "/" and "../a" are no names.
    {"SetTarget", Cat({Rec(kActionSetTarget, Zs("../a")), Op(kActionStop), Rec(kActionSetTarget, Zs(""))}),
     "setTarget(\"../a\");\r\nstop();\r\nsetTarget(\"\");"},
    // The rectangle follows a constrain flag given as true as well.
    {"StartDragConstrained",
     Cat({PushInt(1), PushInt(2), PushInt(3), PushInt(4), PushBool(1), PushBool(0), PushStr("clip"),
          Op(kActionStartDrag)}),
     "startDragMovie(\"clip\", false, true, 4, 3, 2, 1);"},
    {"Delete", Cat({PushStr("v"), Op(kActionDelete2), Op(kActionPop)}), "delete v;"},
    {"OperandFreeStatements",
     Cat({Op(kActionNextFrame), Op(kActionPreviousFrame), Op(kActionStop), Op(kActionPlay), Op(kActionStopSounds)}),
     "nextFrame();\r\nprevFrame();\r\nstop();\r\nplay();\r\nstopSounds();"},
    // A record of no text of its own among others: the records around it
    // are translated; the report names it (see Untranslated below).
    {"ConstantPool", Cat({Pool({"x", "y"}), PushConst(0), PushConst(1), Op(kActionGetVariable), Op(kActionSetVariable)}),
     "x = y;"},
};

INSTANTIATE_TEST_SUITE_P(Table, SwfActionStatements, ::testing::ValuesIn(kStatements),
                         [](const ::testing::TestParamInfo<StatementCase>& info) { return info.param.name; });

// --- expressions: what is left on the stack

struct ExpressionCase
{
    const char* name;
    Bytes code;
    std::vector<std::string> stack;
};

class SwfActionExpressions : public ::testing::TestWithParam<ExpressionCase>
{
};

TEST_P(SwfActionExpressions, PushTheirText)
{
    const ExpressionCase& c = GetParam();
    const Result result = Translate(Cat({c.code, End()}));
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.stack, c.stack);
}

const ExpressionCase kExpressions[] = {
    // Floats print their value (1.5 is 1.5, 12 is 12); doubles with 8
    // decimals, or exactly when 8 decimals do not hold them.
    {"Values",
     Cat({PushDouble(2.5), PushFloat(3.0f), PushFloat(1.5f), PushFloat(12.0f), PushFloat(-0.1f), PushDouble(-1),
          PushDouble(1e-9), PushDouble(1e300), PushBool(1), PushBool(0),
          Rec(kActionPush, {kPushNull, kPushUndefined})}),
     {"2.50000000", "3", "1.5", "12", "-0.1", "-1.00000000", "1e-09", "1e+300", "true", "false", "null",
      "undefined"}},
    {"Property", Cat({PushStr("_root"), PushInt(0), Op(kActionGetProperty)}), {"_root._x"}},
    {"PropertyOfNoTarget", Cat({PushStr(""), PushInt(13), Op(kActionGetProperty)}), {"_name"}},
    // A whole number pushed as a double names the same property.
    {"PropertyIndexAsDouble", Cat({PushStr(""), PushDouble(0), Op(kActionGetProperty)}), {"_x"}},
    {"PropertyIndexOutside", Cat({PushStr(""), PushInt(22), Op(kActionGetProperty)}), {""}},
    {"NotOfNothing", Op(kActionNot), {"!"}},
    {"Member", Cat({PushStr("a"), Op(kActionGetVariable), PushStr("length"), Op(kActionGetMember)}), {"a.length"}},
    {"Index", Cat({PushStr("a"), Op(kActionGetVariable), PushInt(3), Op(kActionGetMember)}), {"a[3]"}},
    {"IndexAsDouble", Cat({PushStr("a"), Op(kActionGetVariable), PushDouble(1), Op(kActionGetMember)}), {"a[1]"}},
    {"CallOfSum",
     Cat({PushStr("a"), Op(kActionGetVariable), PushStr("b"), Op(kActionGetVariable), Op(kActionAdd2), PushInt(1),
          PushInt(2), PushStr("f"), Op(kActionCallFunction)}),
     {"f(1, a + b)"}},
    {"ArgumentCountAsDouble", Cat({PushInt(7), PushDouble(1), PushStr("f"), Op(kActionCallFunction)}), {"f(7)"}},
    // A count larger than the stack takes what the stack holds.
    {"ArgumentCountBeyondTheStack", Cat({PushInt(7), PushInt(100000), PushStr("f"), Op(kActionCallFunction)}),
     {"f(7)"}},
    {"Array", Cat({PushInt(3), PushInt(2), PushInt(1), PushInt(3), Op(kActionInitArray)}), {"[1, 2, 3]"}},
    {"ArrayOfOneNumber", Cat({PushInt(3), PushInt(1), Op(kActionInitArray)}), {"[3]"}},
    {"Object", Cat({PushStr("q"), PushInt(2), PushStr("p"), PushInt(1), PushInt(2), Op(kActionInitObject)}),
     {"{q: 2, p: 1}"}},
    {"Operators",
     Cat({PushInt(1), PushInt(2), Op(kActionSubtract), PushInt(3), Op(kActionMultiply), PushInt(4), Op(kActionBitURShift)}),
     {"(((1 - 2) * 3) >>> 4)"}},
    {"StringFunctions",
     Cat({PushStr("s"), Op(kActionGetVariable), Op(kActionStringLength), PushStr("t"), Op(kActionGetVariable),
          PushInt(1), PushInt(2), Op(kActionStringExtract), PushStr("n"), Op(kActionToInteger)}),
     {"Length(s)", "Substring(t, 1, 2)", "Int(\"n\")"}},
    {"EvalOfExpression", Cat({PushStr("a"), Op(kActionGetVariable), Op(kActionGetVariable)}), {"eval(a)"}},
    {"StringAdd", Cat({PushStr("a"), Op(kActionGetVariable), PushStr("b"), Op(kActionStringAdd)}), {"a\"b\""}},
    // A function as a value: the literal is pushed.
    {"FunctionLiteral", Cat({PushStr("f"), Function("", {}, Op(kActionStop))}), {"\"f\"", "function () {\r\n   stop();\r\n}"}},
    // A constant the pool does not hold reads as undefined.
    {"ConstantOutsideThePool", Cat({Pool({"x"}), Rec(kActionPush, {kPushConstant8, 0, kPushConstant8, 1})}),
     {"\"x\"", "undefined"}},
    {"Constant16", Cat({Pool({"x", "y"}), Rec(kActionPush, {kPushConstant16, 1, 0})}), {"\"y\""}},
};

INSTANTIATE_TEST_SUITE_P(Table, SwfActionExpressions, ::testing::ValuesIn(kExpressions),
                         [](const ::testing::TestParamInfo<ExpressionCase>& info) { return info.param.name; });

// --- rows with state around them

TEST(SwfActionTranslator, EndAloneWritesNothingAndKeepsTheStack)
{
    CSwfActionTranslator translator;
    const Bytes left = Cat({PushInt(7), End()});
    translator.TranslateActions(left.data(), left.size());
    const Bytes end = End();
    EXPECT_EQ(translator.TranslateActions(end.data(), end.size()), 1u);
    EXPECT_EQ(translator.ScriptText(), "");
    ASSERT_EQ(translator.StringStack().size(), 1u);
    // A value left by one list is popped by the next.
    const Bytes pop = Cat({Op(kActionPop), End()});
    translator.TranslateActions(pop.data(), pop.size());
    EXPECT_EQ(translator.ScriptText(), "7;");
}

TEST(SwfActionTranslator, StoreRegisterKeepsTheValueOnTheStack)
{
    const Result result = Translate(Cat({PushStr("x"), PushInt(4), Rec(kActionStoreRegister, {1}),
                                         Op(kActionSetVariable), PushReg(1)}));
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.stack, std::vector<std::string>{"4"});
}

TEST(SwfActionTranslator, PopOfNothingIsAnEmptyStatement)
{
    EXPECT_EQ(Translate(Cat({Op(kActionPop), End()})).text, ";");
}

// A button's lists, each in the handler the importer writes around it: the
// text is a button script the compiler takes.
TEST(SwfActionTranslator, IndentsInsideButtonHandlers)
{
    CSwfActionTranslator translator;
    const Bytes code = Cat({IfBlock(Cat({PushStr("a"), Op(kActionGetVariable)}), Op(kActionStop)), End()});
    for (const char* events : {"release", "press, rollOver"}) {
        translator.AppendLine(CString("on (") + events + ") {", false);
        translator.ScriptIndent() += 3;
        translator.TranslateActions(code.data(), code.size());
        translator.ScriptIndent() -= 3;
        translator.AppendLine("}", false);
    }
    EXPECT_EQ(translator.ScriptText(), "on (release) {\r\n   if (a) {\r\n      stop();\r\n   }\r\n}\r\n"
                                       "on (press, rollOver) {\r\n   if (a) {\r\n      stop();\r\n   }\r\n}");
    EXPECT_EQ(translator.ScriptIndent(), 0);
    EXPECT_TRUE(translator.FrameChanged());
    CScriptContext context = MakeContext();
    CSwfActionBuffer out;
    CBtnActionScriptCompiler compiler;
    EXPECT_EQ(compiler.CompileButtonActions(translator.ScriptText(), context, out), 1) << qxtest::Messages().Texts();
    qxtest::Messages().Clear();
}

// Strings are literals of the script: quotes, backslashes and line breaks
// inside them are escaped, so the text compiles to the same string.
TEST(SwfActionTranslator, StringsAreEscaped)
{
    const std::string value = "say \"hi\"\\\r\n\tend";
    const Result result = Translate(Cat({PushStr("s"), PushStr(value), Op(kActionSetVariable), End()}));
    EXPECT_EQ(result.text, "s = \"say \\\"hi\\\"\\\\\\r\\n\\tend\";");
    CScriptContext context = MakeContext();
    context.bConstantPool = FALSE;
    CSwfActionBuffer out;
    CActionScriptCompiler compiler;
    ASSERT_EQ(compiler.CompileActions(result.text.c_str(), context, out), 1) << qxtest::Messages().Texts();
    EXPECT_EQ(out.GetBytes(), Cat({PushStr("s"), PushStr(value), Op(kActionSetVariable)}));
}

// Strings of files before version 6 are in the Windows code page.
TEST(SwfActionTranslator, StringsOfOldFilesAreConverted)
{
    const Bytes code = Cat({PushStr("s"), PushStr("caf\xE9"), Op(kActionSetVariable), End()});
    EXPECT_EQ(Translate(code, 5).text, "s = \"caf\xC3\xA9\";");
    EXPECT_EQ(Translate(Cat({PushStr("s"), PushStr("caf\xC3\xA9"), Op(kActionSetVariable), End()}), 6).text,
              "s = \"caf\xC3\xA9\";");
}

// A pool of more than 255 strings keeps them all.
TEST(SwfActionTranslator, LargeConstantPool)
{
    std::vector<std::string> strings;
    for (int i = 0; i < 300; ++i)
        strings.push_back("s" + std::to_string(i));
    const Result result = Translate(Cat({Pool(strings), Rec(kActionPush, {kPushConstant16, 0x2B, 0x01}), End()}));
    EXPECT_EQ(result.stack, std::vector<std::string>{"\"s299\""});
}

// Actions of no text become a comment line and a report line each; the
// records after them are translated; the body of a function of registers
// and the blocks of a try are skipped with them.
TEST(SwfActionTranslator, UntranslatedActionsAreCommentsAndReportLines)
{
    const Bytes function2Body = Cat({Op(kActionStop), Op(kActionStop)});
    const Bytes function2 = Cat({Rec(kActionDefineFunction2, Cat({Zs("g"), U16(1), {2, 0, 0, 1}, Zs("p"), U16(2)})),
                                 function2Body});
    const Bytes tryBlocks = Cat({Op(kActionNextFrame), Op(kActionNextFrame), Op(kActionNextFrame)});
    const Bytes tryRecord = Cat({Rec(kActionTry, Cat({{0}, U16(1), U16(1), U16(1), Zs("e")})), tryBlocks});
    const Result result =
        Translate(Cat({function2, PushInt(1), PushInt(1), Op(kActionStrictEquals), Op(kActionPop), tryRecord,
                       Rec(kActionGoToLabel, Zs("intro")), Op(kActionPlay), Op(0x7F), End()}));
    EXPECT_EQ(result.text,
              "// untranslated action: DefineFunction2\r\n"
              "// untranslated action: StrictEquals\r\n"
              "1;\r\n"
              "// untranslated action: Try\r\n"
              "// untranslated action: GoToLabel\r\n"
              "play();\r\n"
              "// untranslated action: 0x7F");
    EXPECT_EQ(result.reports,
              (std::vector<std::string>{"Action not translated: DefineFunction2", "Action not translated: StrictEquals",
                                        "Action not translated: Try", "Action not translated: GoToLabel",
                                        "Action not translated: 0x7F"}));
    Compile(result.text);
}

// --- blocks whose bytes do not nest as the compiler nests them

// A while as the last statement of an if: both blocks end at the same
// record, and the loop is the inner one.
TEST(SwfActionBlocks, WhileInsideAnIfStaysInside)
{
    const Bytes code = Cat({IfBlock(Cat({PushStr("a"), Op(kActionGetVariable)}), kWhile), End()});
    const Result result = Translate(code);
    EXPECT_EQ(result.text, "if (a) {\r\n   while (i < 10) {\r\n      i++;\r\n   }\r\n}");
    EXPECT_TRUE(result.reports.empty());
}

// An if with an else part as the last statement of an if: the jump over the
// else part goes to the end of the outer if, which is no loop.
TEST(SwfActionBlocks, ElseAtTheEndOfAnIfIsNoBreak)
{
    const Bytes code = Cat({IfBlock(Cat({PushStr("c"), Op(kActionGetVariable)}), IfElse()), End()});
    const Result result = Translate(code);
    EXPECT_EQ(result.text,
              "if (c) {\r\n   if (a) {\r\n      stop();\r\n   }\r\n   else {\r\n      play();\r\n   }\r\n}");
}

// A function as the last statement of an if: the if closes after the
// function, not inside its body.
TEST(SwfActionBlocks, FunctionAtTheEndOfAnIf)
{
    const Bytes code =
        Cat({IfBlock(Cat({PushStr("c"), Op(kActionGetVariable)}), Function("f", {}, Op(kActionStop))), End()});
    const Result result = Translate(code);
    EXPECT_EQ(result.text, "if (c) {\r\n   function f() {\r\n      stop();\r\n   }\r\n}");
}

// Branches that leave the list, or go back into the middle of a block,
// neither loop nor crash; the text stays balanced.
TEST(SwfActionBlocks, BranchesOutsideTheList)
{
    const Bytes condition = Cat({PushStr("a"), Op(kActionGetVariable), Op(kActionNot)});
    const Result beyond = Translate(Cat({condition, If(1000), Op(kActionStop), End()}));
    EXPECT_EQ(beyond.text, "if (a) {\r\n   stop();\r\n}");
    EXPECT_EQ(beyond.reports.size(), 1u);

    const Result before = Translate(Cat({Op(kActionStop), condition, If(-100), Op(kActionPlay), End()}));
    EXPECT_EQ(before.text, "stop();\r\nif (a) {\r\n}\r\nplay();");

    // A jump back into the if's own body is no loop.
    const Bytes body = Cat({Op(kActionStop), Op(kActionPlay)});
    const Result inside = Translate(Cat({condition, If(static_cast<int>(body.size()) + 5), body, Jump(-6), End()}));
    EXPECT_EQ(inside.text, "if (a) {\r\n   stop();\r\n   play();\r\n}");

    const Result empty = Translate(Cat({condition, If(0), Op(kActionStop), End()}));
    EXPECT_EQ(empty.text, "if (a) {\r\n}\r\nstop();");

    const Result jumpOut = Translate(Cat({Jump(-30000), Jump(30000), Op(kActionStop), End()}));
    EXPECT_EQ(jumpOut.text, "stop();");
    for (const Result* r : {&beyond, &before, &inside, &empty})
        Compile(r->text);
}

// Bodies nested deeper than the translator goes are skipped with a report.
TEST(SwfActionBlocks, DeepNesting)
{
    Bytes code = Op(kActionStop);
    for (int i = 0; i < 200; ++i)
        code = With(code);
    const Result result = Translate(Cat({code, Op(kActionPlay), End()}));
    EXPECT_TRUE(Balanced(result.text)) << result.text;
    EXPECT_EQ(result.text.substr(result.text.size() - 7), "play();");
    ASSERT_FALSE(result.reports.empty());
    EXPECT_EQ(result.reports.front(), "Actions nested too deeply were not translated");
}

// Every prefix of a list cut short ends cleanly inside the bytes given, with
// a balanced text.
TEST(SwfActionBlocks, TruncatedListsEndCleanly)
{
    const Bytes code = Cat({Pool({"x", "y"}), kWhile, IfElse(), WhileWithBreak(), Function("f", {"a"}, IfElse()),
                            With(Op(kActionStop)), Rec(kActionGetUrl, Cat({Zs("u"), Zs("t")})), PushDouble(2.5),
                            Op(kActionPop), End()});
    for (size_t size = 0; size <= code.size(); ++size) {
        const Bytes cut(code.begin(), code.begin() + static_cast<long>(size));
        // Copied so that a read past the end is seen by the sanitizers.
        const Result result = Translate(cut);
        EXPECT_LE(result.used, size);
        EXPECT_TRUE(Balanced(result.text)) << size << ":\n" << result.text;
    }
}

// --- the round trip: the compiler's code translated back compiles to the
// same code again.

class SwfActionRoundTrip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(SwfActionRoundTrip, CompilesToTheSameBytes)
{
    const Bytes first = Compile(GetParam());
    ASSERT_FALSE(first.empty());
    const Result result = Translate(Cat({first, End()}));
    EXPECT_TRUE(result.reports.empty()) << result.reports.front();
    EXPECT_EQ(Compile(result.text), first) << "translated:\n" << result.text;
}

INSTANTIATE_TEST_SUITE_P(FrameScripts, SwfActionRoundTrip,
                         ::testing::Values("gotoAndPlay(5);", "gotoAndStop(3);\r\nstop();", "x = x + 1;", "i++;",
                                           "i = 0;\r\nwhile (i < 10) {\r\n   i++;\r\n}",
                                           "if (a == 1) {\r\n   play();\r\n} else {\r\n   stop();\r\n}",
                                           "while (i < 10) {\r\n   if (i == 5) {\r\n      break;\r\n   }\r\n   i++;\r\n}",
                                           "f(1, a + b);", "o.m = 3;\r\nv = o.m;\r\nw = o[2];",
                                           "function add(a, b) {\r\n   return a + b;\r\n}",
                                           "s = \"q\\\"uote\";\r\nt = \"q\\\"uote\";", "_root._x = 50;",
                                           "var v = 2;", "d = new Date();", "x = (a + b) * c - d / 2;",
                                           "if (!(a < b)) {\r\n   nextFrame();\r\n}",
                                           "with (o) {\r\n   stop();\r\n}", "getURL(\"http://a/\", \"_blank\");",
                                           "trace(x);", "a = [1, 2];\r\nb = [3];", "o = {p: 1, q: [2]};", "n = -x % 3;",
                                           "s = typeof x;", "delete v;", "v = _root._y;",
                                           "function f() {\r\n   var k = 1;\r\n   return;\r\n}"));

} // namespace
