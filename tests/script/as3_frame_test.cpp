// The method frame of ActionScript 3 bodies: receiver scope, parameter
// registers, activation object, the closing returnvoid, function literals
// and nested functions, compiled from sources into a movie whose ABC block
// the independent verifier accepts.
#include "script/as3/As3BuildState.h"
#include "support/As3TestRun.h"
#include "support/As3Passes.h"

#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace as3_frame_test {

namespace {

TEST(AS3Frame, BodiesStartAndEndAsTheirKindNeeds)
{
    struct Case
    {
        const char* source;
        int body;            // 0: the frame script, then each function in order
        const char* code;    // the body's code
        int locals;
    };
    const Case cases[] = {
        // An empty frame script: its receiver as a scope, returnvoid.
        {"", 0, "D0 30 47", 1},
        // An empty function: exactly one returnvoid.
        {"function f() {}", 1, "D0 30 47", 1},
        // One that ends in a return gets no second one.
        {"function f() { return; }", 1, "D0 30 47", 1},
        // Parameters take registers 1 and 2; nothing else.
        {"function f(a, b) {}", 1, "D0 30 47", 3},
        // A try statement: the activation right after the two parameters,
        // in register 3, and the parameters copied into its slots 1 and 2.
        {"function f(a, b) { try { } catch (e) { } }", 1,
         "D0 30 57 2A D7 30 65 01 D1 6D 01 65 01 D2 6D 02", 0},
        // A function literal runs in the scopes it was made in: no receiver
        // scope, just its return.
        {"var g = function (a) { };", 1, "47", 0},
        // Declarations make no code.
        {"import flash.display.Sprite;", 0, "D0 30 47", 1},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Case& c : cases) {
        const std::string movie = scratch.File("frame" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(c.source, movie);
        ASSERT_TRUE(compiled.ok) << c.source << ": " << compiled.error;
        ASSERT_LT(c.body, static_cast<int>(compiled.code.size())) << c.source;
        const std::string code = as3test::Hex(compiled.code[c.body]);
        EXPECT_EQ(0u, code.rfind(c.code, 0)) << c.source << "\n  got " << code;
        if (c.locals)
            EXPECT_EQ(c.locals, compiled.localCounts[c.body]) << c.source;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.source;
        ASSERT_EQ(compiled.code.size(), compiled.written.size()) << c.source;
        for (size_t i = 0; i < compiled.code.size(); ++i)
            EXPECT_EQ(as3test::Hex(compiled.code[i]), as3test::Hex(compiled.written[i])) << c.source << ": body " << i << " passes differ";
    }
}

// Where a declared variable's value goes: a register, an activation slot
// (whatever gave the function its activation), a slot of the timeline.
TEST(AS3Frame, VariablesStoreWhereTheyLive)
{
    struct Case
    {
        const char* source;
        int body;
        const char* code;   // a pattern of the body's code (hex bytes)
    };
    const Case cases[] = {
        // A register, converted to the declared type.
        {"function f(n) { var x:int = n; }", 1, "^D0 30 D1 73 D6 47$"},
        // An int literal needs no conversion to int.
        {"function f() { var x:int = 5; }", 1, "^D0 30 24 05 D5 47$"},
        // With a try statement the locals are activation slots.
        {"function f(n) { try { } catch (e) { } var x:int = n; }", 1, " 65 01 65 01 6C 01 73 6D 02 47$"},
        // A function literal gives an activation too: the store still
        // names its scope object (the literal's body is filed first).
        {"function f() { var a:int = 1; var g = function () {}; }", 2, "65 01 24 01 6D 01 "},
        // A frame script's variable is a property of the timeline.
        {"var s = 1;", 0, "^D0 30 5E \\S\\S 24 01 68 \\S\\S 47$"},
    };
    swftest::ScratchFolder scratch;
    int n = 0;
    for (const Case& c : cases) {
        const std::string movie = scratch.File("vars" + std::to_string(n++) + ".swf");
        const as3test::Compiled compiled = as3test::CompileFrameScript(c.source, movie);
        ASSERT_TRUE(compiled.ok) << c.source << ": " << compiled.error;
        const std::string code = as3test::Hex(compiled.code.at(c.body));
        EXPECT_TRUE(std::regex_search(code, std::regex(c.code))) << c.source << "\n  got " << code;
        EXPECT_EQ("", as3test::VerifyAbc(movie)) << c.source;
    }
}

} // namespace

namespace {

// A class constructor compiled from a function declaration, on the
// collecting pass and again on the writing pass.
struct ConstructorCase
{
    const char* source;
    bool documentClass;    // the class is the document's class, with frame scripts at frames 126 and 127
    const char* code;      // a pattern of the body's code (hex bytes)
};

TEST(AS3Frame, ConstructorsCallTheirBaseOnceAndRegisterFrameScripts)
{
    const ConstructorCase cases[] = {
        // No call of the base constructor: super() comes first.
        {"function C() {}", false, "^D0 30 D0 49 00 47$"},
        {"function C(a) { super(a); }", false, "^D0 30 D0 D1 49 01 47$"},
        // A call written later is the only one.
        {"function C() { trace(1); super(); }", false, "^D0 30 5D .* D0 49 00 47$"},
        // The document class: the frame scripts are registered right after
        // the call of the base constructor, frame 127 pushed as a short.
        {"function C() { super(); trace(2); }", true,
         "^D0 30 D0 49 00 5D \\S\\S 24 7E 60 \\S\\S 25 7F 60 \\S\\S 4F \\S\\S 04 5D .* 47$"},
    };
    for (const ConstructorCase& c : cases) {
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = 10;
        doc.m_strAS3DocClass = c.documentClass ? "C" : "";
        CSymbolHolder symbols;
        CFrameScriptMethod script(&symbols);
        qxtest::Messages().Clear();
        CAS3Compiler compiler(&doc, 0, &script, &symbols);
        compiler.Parse(c.source);
        ASSERT_FALSE(compiler.m_bError) << c.source << ": " << qxtest::Messages().Last().str();
        ASSERT_EQ(1, script.GetFunctionCount());

        CClassConstructor constructor(&symbols, "", "C");
        constructor.SetFunctionNode(script.GetFunction(0));
        CFrameScriptMethod frame126(&symbols);
        CFrameScriptMethod frame127(&symbols);
        frame126.m_nFrameIndex = 126;
        frame127.m_nFrameIndex = 127;
        frame126.m_Name = CQNameAS3("", kAbcNsPackage, "frame127", kAbcQName);
        frame127.m_Name = CQNameAS3("", kAbcNsPackage, "frame128", kAbcQName);
        // Only a class bound to a timeline has frame scripts to register.
        if (c.documentClass) {
            constructor.AddFrameScript(&frame126);
            constructor.AddFrameScript(&frame127);
        }

        CAbcConstantPools pools;
        std::vector<BYTE> collected;
        for (int pass = 0; pass < 2; ++pass) {
            as3test::CollectingModule first;
            first.SetAbcDocument(&docState);
            first.SetAbcPools(&pools);
            first.SetVersion(10);
            first.ResetMethodState();
            constructor.EmitBody(&first);
            ASSERT_EQ("", std::string(first.GetAbcError().GetString())) << c.source;
            if (pass == 1)
                EXPECT_EQ(as3test::Hex(collected), as3test::Hex(first.GetAbcCode())) << c.source << ": compiled again";
            collected = first.GetAbcCode();
        }
        const std::string code = as3test::Hex(collected);
        EXPECT_TRUE(std::regex_search(code, std::regex(c.code))) << c.source << "\n  got " << code;

        as3test::WritingModule writer;
        writer.SetAbcDocument(&docState);
        writer.SetAbcPools(&pools);
        writer.SetVersion(10);
        writer.ResetMethodState();
        constructor.EmitBody(&writer);
        EXPECT_EQ("", std::string(writer.GetAbcError().GetString())) << c.source;
        EXPECT_EQ(code, as3test::Hex(writer.GetAbcCode())) << c.source << ": the writing pass";
    }
}

// Functions declared in the body of a class's methods: several in one
// body, calling each other and themselves, reading the instance's private
// member, kept in a variable and called through it; in an instance and in
// a static method.
TEST(AS3Frame, FunctionsDeclaredInAClassMethodRunAsTheyMean)
{
    const std::vector<as3test::ClassFile> files = {
        {"pk/Walker.as",
         "package pk {\n"
         "  public class Walker {\n"
         "    private var base:int = 3;\n"
         "    public function Walker() {}\n"
         "    public function run(n:int):String {\n"
         "      function a(k:int):int { return k <= 0 ? base : b(k - 1) + 1; }\n"
         "      function b(k:int):int { return a(k - 1) * 2; }\n"
         "      var f:Function = b;\n"
         "      return a(n) + ',' + f(n);\n"
         "    }\n"
         "    public static function twice(n:int):String {\n"
         "      return String(odd(n)) + even(n);\n"
         "      function even(k:int):Boolean { return k == 0 || odd(k - 1); }\n"
         "      function odd(k:int):Boolean { return k != 0 && even(k - 1); }\n"
         "    }\n"
         "  }\n"
         "}\n"}};
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("walker.swf");
    const as3test::Compiled compiled =
        as3test::CompileProgram(files, "import pk.Walker;\ntrace(new Walker().run(3)); trace(Walker.twice(3));\n", movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    EXPECT_EQ("", as3test::VerifyAbc(movie));
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({movie}, scratch.File("played"), failure);
    ASSERT_EQ(1u, played.size()) << failure;
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ((std::vector<std::string>{"15,14", "truefalse"}), played[0].trace);
}

// A Haxe program typed against the movie's class compiles: the functions
// of the frame script are methods of Main that Haxe finds with the
// parameter and result types the block declares.
TEST(AS3Frame, HaxeCallsTheMethodsOfTheTimelineClass)
{
    swftest::ScratchFolder scratch;
    const std::string movie = scratch.File("methods.swf");
    const as3test::Compiled compiled = as3test::CompileFrameScript(
        "function twice(n:int):int { return n * 2; }\n"
        "function greet(name:String, times:uint):String { var s:String = ''; for (var i:uint = 0; i < times; i++) s += name; return s; }\n"
        "function ratio(a:Number, b:Number = 2):Number { return a / b; }\n"
        "function clear(flag:Boolean):void { if (flag) trace('cleared'); }\n"
        "function later():Function { return function (x:int):int { return x + 1; }; }\n",
        movie);
    ASSERT_TRUE(compiled.ok) << compiled.error;
    ASSERT_EQ("", as3test::VerifyAbc(movie));
    EXPECT_EQ("", as3test::HaxeSwfLibCheck(movie, {"Main:twice,greet,ratio,clear,later"}));
}

} // namespace

}  // namespace as3_frame_test
