// The first error of a script and the line it names: one table per
// dialect and script mode, then the errors that guard against text being
// dropped silently and against unbounded nesting.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <string>

namespace parser_errors_test {

using namespace parsetest;

namespace {

struct ErrorCase
{
    const char* source;
    const char* message;
    int line;   // the line the message names; 0: not checked
};

void CheckErrors(const ErrorCase* cases, size_t count, int version, Mode mode = Mode::Frame)
{
    for (size_t i = 0; i < count; ++i) {
        const ErrorCase& c = cases[i];
        Parsed parsed = Parse(c.source, version, mode);
        EXPECT_FALSE(parsed.ok) << "no error for: " << c.source;
        EXPECT_EQ(parsed.message, c.message) << "source: " << c.source << "\nbox: " << parsed.box;
        if (c.line) {
            EXPECT_EQ(parsed.errorLine, c.line) << "source: " << c.source << "\nbox: " << parsed.box;
        }
        EXPECT_EQ(qxtest::Messages().Count(), 1u) << "only the first error is shown: " << c.source;
    }
}

TEST(ParserErrors, StatementsInActionScript2)
{
    const ErrorCase cases[] = {
        {"function f() {\n    return\n    x;\n}", "missing semicolon", 3},
        {"x = 1;\nthrow\nnew Error();", "line terminator between `throw' and expression", 2},
        {"if x", "expecting a left parenthesis", 1},
        {"if (a", "expecting a right parenthesis", 1},
        {"if ()", "expecting an expression", 1},
        {"if (a)", "expecting a statement", 0},
        {"if (a) x(); else", "expecting a statement", 0},
        {"switch x", "expecting a left parenthesis", 1},
        {"switch (x) y", "expecting a left brace", 1},
        {"switch (x) { foo }", "problem with switch statement", 1},
        {"switch (x) {\ncase 1 f(); }", "expecting a colon", 2},
        {"switch (x) { case : }", "expecting an expression", 1},
        {"switch (x) { case 1: ) }", "expecting a statement", 1},
        {"try { f(); }\nx = 1;", "expecting a catch or finally", 2},
        {"try", "expecting one or more statements", 0},
        {"try {} catch 5", "expecting a left parenthesis", 1},
        {"try {} catch (5) {}", "expecting a variable name", 1},
        {"try {} catch (e if ) {}", "expecting an expression", 1},
        {"try {} catch (e {}", "expecting a right parenthesis", 1},
        {"try {} catch (e)", "expecting a statement", 0},
        {"try {} finally", "expecting a statement", 0},
        {"try {} catch (e:Error) {}", "ActionScript 1 doesn't support type assignment in variable declaration", 1},
        {"with x", "expecting a left parenthesis", 1},
        {"with (a b) {}", "expecting a right parenthesis", 1},
        {"with (a) b = 1;", "expecting one or more statements", 1},
        {"tellTarget (a) {}", "expecting a target as a string", 1},
        {"tellTarget (\"a\", b) {}", "expecting a target as a string", 1},
        {"tellTarget () {}", "expecting one or more arguments", 1},
        {"tellTarget (\"a\" \"b\") {}", "expecting a right parenthesis", 1},
        {"tellTarget (\"a\") x();", "expecting one or more statements", 1},
        {"do x(); until (a);", "expecting a 'while'", 1},
        {"do x(); while a;", "expecting a left parenthesis", 1},
        {"while (a) ", "expecting a statement", 0},
        {"for i", "expecting a left parenthesis", 1},
        {"for (i = 0; i < 3 i++) {}", "expecting a ';'", 1},
        {"for (a.b in o) {}", "expecting a variable expression", 1},
        {"for (var a, b in o) {}", "expecting a single variable", 1},
        {"for (x y) {}", "unexpected word", 1},
        {"for (var ; ;) {}", "expecting one or more variables", 1},
        {"for (var i:int = 0; ;) {}", "ActionScript 1 doesn't support type assignment in variable declaration", 1},
        {"for (var i = ; ;) {}", "expecting an expression", 1},
        {"for (;;) ", "expecting a statement", 0},
        {"{\n    a = 1;\n", "expecting a '}'", 0},
        {"{ a = 1; ) }", "expecting a '}'", 1},
        {"#initclip\na = 1;\n", "Expecting #endinitclip.", 0},
        {"#initclip\nfunction f() {}\n#endinitclip", "expecting one or more statements", 3},
        {"#include x", "expecting a string", 1},
    };
    CheckErrors(cases, std::size(cases), kAS2);
}

TEST(ParserErrors, ExpressionsInActionScript2)
{
    const ErrorCase cases[] = {
        {"x = a ? b;", "expecting a colon", 1},
        {"x = a ? : c;", "expecting an assignment expression", 1},
        {"x = a ? b : ;", "expecting an assignment expression", 1},
        {"x = a +", "expecting an expression", 1},
        {"x = a *\n;", "expecting an expression", 2},
        {"x = a ||", "expecting a 'logical and' expression", 1},
        {"x = a &&", "expecting a 'bitwise or' expression", 1},
        {"x = a |", "expecting a 'bitwise xor' expression", 1},
        {"x = a ^", "expecting a 'bitwise and' expression", 1},
        {"x = a &", "expecting an expression", 1},
        {"x = a ==", "expecting an expression", 1},
        {"x = a <", "expecting an expression", 1},
        {"x = a <<", "expecting an expression", 1},
        {"x = !", "expecting an expression", 1},
        {"x +=", "expecting an assignment expression", 1},
        {"a = 1,", "expecting an expression", 1},
        {"x = (a;", "expecting an expression or )", 1},
        {"x = ();", "expecting an expression or )", 1},
        {"x = c ? (t:v) : w;", "expecting an expression or )", 1},
        {"x = [1 2];", "expecting a comma or ]", 1},
        {"x = [1, +];", "expecting an expression", 1},
        {"x = {a:1,};", "expecting a variable, a string, or an integer", 1},
        {"x = {a 1};", "expecting a colon", 1},
        {"x = {a:1 b:2};", "expecting a '}'", 1},
        {"x = {a:};", "expecting an assignment expression", 1},
        {"x = {a:1, debugger:2};", "expecting a variable, a string, or an integer", 1},
        {"x = {1.5: 2};", "expecting a variable, a string, or an integer", 1},
        {"x = f(1 2);", "expecting a , or )", 1},
        {"x = f(1, , 2);", "expecting an assignment expression", 1},
        {"x = a[1;", "expecting a ]", 1},
        {"x = a[];", "expecting an expression", 1},
        {"x = a.;", "expecting a variable name", 1},
        {"x = (a == b).c;", "expecting a variable for the property target", 1},
        {"x = (5).c;", "expecting a variable for the property target", 1},
        {"x = f().*;", "expecting a variable name", 1},
        {"x = a:5;", "expecting a variable name", 1},
        {"x = new Sprite;", "Expecting ( or a semicolon", 1},
        {"x = new ;", "expecting an expression", 1},
        {"x = function (a, ) {};", "expecting an argument to the function", 1},
        {"x = function (...rest) {};", "expecting an argument to the function", 1},
        {"x = function (a) ;", "missing statements", 1},
        {"x = function a() {};", "expecting a left parenthesis", 1},
    };
    CheckErrors(cases, std::size(cases), kAS2);
}

TEST(ParserErrors, DeclarationsInActionScript2)
{
    const ErrorCase cases[] = {
        {"var a, 5;", "expecting a variable name", 1},
        {"var ;", "expecting one or more variables", 1},
        {"var _x;", "expecting one or more variables", 1},
        {"var x:Number;", "ActionScript 1 doesn't support type assignment in variable declaration", 1},
        {"var x = ;", "expecting an assignment expression", 1},
        {"function (a) {}", "missing function name", 1},
        {"function f a", "expecting a left parenthesis", 1},
        {"function f(1) {}", "expecting an argument to the function", 1},
        {"function f(a b) {}", "expecting a right parenthesis", 1},
        {"function f(a,) {}", "expecting an argument to the function", 1},
        {"function f(a = ) {}", "expecting an expression", 1},
        {"function f(a:Number) {}", "ActionScript 1 doesn't support type assignment in variable declaration", 1},
        {"function f():Number {}", "ActionScript 1 doesn't support type assignment in variable declaration", 1},
        {"function f()\nx = 1;", "missing statements", 2},
        // An inner declaration is no statement of a frame script: the body
        // of the outer function ends before it.
        {"function f() {\n    function g() {}\n}", "expecting a '}'", 2},
    };
    CheckErrors(cases, std::size(cases), kAS2);
}

TEST(ParserErrors, HandlerScripts)
{
    const ErrorCase buttonCases[] = {
        {"var x = 1;", "expecting a mouse event statement", 0},
        {"on (press,) {}", "expecting press, release, releaseoutside, rollover, rollout, dragover, or dragout", 1},
        {"on (keyPress \"<Enter>\") {}", "expecting press, release, releaseoutside, rollover, rollout, dragover, or dragout", 1},
        {"on (load) {}", "expecting press, release, releaseoutside, rollover, rollout, dragover, or dragout", 1},
        {"on () {}", "expecting one or more arguments", 1},
        {"on press {}", "expecting a left parenthesis", 1},
        {"on (press release) {}", "expecting a right parenthesis", 1},
        {"on (press) x = 1;", "expecting one or more statements", 1},
        {"on (press) {\n    function f() {\n        function g() {}\n    }\n}", "nested functions are not currently allowed", 3},
        {"on (press) {\n    function get x() {}\n}", "expecting a left parenthesis", 2},
    };
    CheckErrors(buttonCases, std::size(buttonCases), kAS2, Mode::Button);

    const ErrorCase clipCases[] = {
        {"onClipEvent (enterFrame) gotoAndPlay(1);", "expecting one or more statements", 1},
        {"onClipEvent (foo) {}", "expecting enterFrame, load, unload, data, mouseDown, mouseUp, mouseMove, keyDown, or keyUp\n", 1},
        {"onClipEvent (load, ) {}", "expecting enterFrame, load, unload, data, mouseDown, mouseUp, mouseMove, keyDown, or keyUp\n", 1},
        {"onClipEvent () {}", "expecting one or more arguments", 1},
        {"x = 1;", "expecting a clip event statement", 0},
    };
    CheckErrors(clipCases, std::size(clipCases), kAS2, Mode::Clip);
}

TEST(ParserErrors, ActionScript3)
{
    const ErrorCase cases[] = {
        {"#include \"a.as\"", "compiler directive #include is not supported by AS3", 1},
        {"#initclip\n#endinitclip", "compiler directive #initclip is not supported by AS3", 1},
        {"var a:int;\nvar a:int;", "variable previously declared using Var, possibly in a prior frame", 2},
        {"var s:Sprite = new Foo();", "Type mismatch between variable declaration and constructor or constructor class is unknown.", 1},
        {"var s:Sprite;\ns = new Foo();", "Type mismatch between variable declaration and constructor or constructor class is unknown.", 2},
        {"var f:IGraphicsFill = new GraphicsPath();", "Type mismatch between variable declaration and constructor or constructor class is unknown.", 1},
        {"var d:IEventDispatcher = new Point();", "Type mismatch between variable declaration and constructor or constructor class is unknown.", 1},
        {"var e:TextElement = new GroupElement();", "Type mismatch between variable declaration and constructor or constructor class is unknown.", 1},
        {"public var x;", "access modifier is not allowed", 1},
        {"_root:score = 1;", "property indicated with a colon is not supported by AS3", 1},
        {"var v:Vector.<int;", "Expecting '>' after typename", 1},
        {"var v:Vector.<Vector.<int>;", "Expecting '>' after typename", 1},
        {"var v:Vector.<5>;", "expecting a variable for the property target", 1},
        {"x = a as b.c;", "expecting a variable name", 1},
        {"x = a is ;", "expecting an expression", 1},
        {"function f(...) {}", "expecting an argument to the function", 1},
        {"import fl.controls.Button;", "Quillaxon can't import Flash fl packages.", 1},
        {"import Button;", "not proper package name", 1},
    };
    CheckErrors(cases, std::size(cases), kAS3v10);
}

TEST(ParserErrors, JavaScriptChecks)
{
    const ErrorCase cases[] = {
        {"var x:Number = 1;", "variable types are not supported by javascript", 1},
        {"for (var i:int = 0; ;) {}", "variable types are not supported by javascript", 1},
        {"function f(a:int) {}", "variable types are not supported by javascript", 1},
        {"function (a) {}(1);", "expecting an argument to the function", 1},
    };
    CheckErrors(cases, std::size(cases), kAS2, Mode::JavaScript);
}

// Text that no form accepts is an error, never dropped: a stray ")", an
// assignment to an operator expression or a literal, a second #initclip.
TEST(ParserErrors, NothingIsDroppedSilently)
{
    const ErrorCase cases[] = {
        {"x = 1;\n)", "expecting a statement", 2},
        {"a + b = 3;", "only a variable, a property or an element can be assigned to", 1},
        {"x = 1;\n1 = 2;", "only a variable, a property or an element can be assigned to", 2},
        {"\"s\" = 2;", "only a variable, a property or an element can be assigned to", 1},
        {"null = 2;", "only a variable, a property or an element can be assigned to", 1},
        {"[a, b] = c;", "only a variable, a property or an element can be assigned to", 1},
        {"f() + 1 += 2;", "only a variable, a property or an element can be assigned to", 1},
        {"{ a + b = 3; }", "only a variable, a property or an element can be assigned to", 1},
    };
    CheckErrors(cases, std::size(cases), kAS2);

    Parsed second = Parse("#initclip\na = 1;\n#endinitclip\n#initclip\nb = 2;\n#endinitclip\nc = 3;", kAS2);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.box, "There can only be 1 initclip block.");
    EXPECT_EQ(second.compiler->GetStatementCount(), 0);
}

// A chain of operators, members or calls builds a tree as deep as the chain
// is long: a few hundred links parse, a quarter of a million end with an
// error instead of a tree too deep for the code that walks it.
TEST(ParserErrors, LongChainsAreBounded)
{
    const struct
    {
        const char* start;
        const char* link;
        const char* end;
    } chains[] = {
        {"x = 1", " + 1", ";"}, {"x = a", " || a", ";"}, {"x = a", " < a", ";"}, {"x = a", ".b", ";"},
        {"x = a", "[0]", ";"}, {"f", "(1)", ";"}, {"x = a", ", a", ";"},
    };
    for (const auto& chain : chains) {
        std::string shortChain = chain.start;
        for (int i = 0; i < 300; ++i)
            shortChain += chain.link;
        Parsed parsed = Parse(shortChain + chain.end, kAS2);
        EXPECT_TRUE(parsed.ok) << chain.link << ": " << parsed.message;

        std::string longChain = chain.start;
        for (int i = 0; i < 250000; ++i)
            longChain += chain.link;
        parsed = Parse(longChain + chain.end, kAS2);
        EXPECT_FALSE(parsed.ok) << chain.link;
        EXPECT_EQ(parsed.message, "nesting is too deep") << chain.link;
    }
}

// 10,000 nested brackets of each kind end with one error, never a crash.
TEST(ParserErrors, DeepNestingEndsWithAnError)
{
    const struct
    {
        const char* open;
        const char* close;
    } shapes[] = {
        {"(", ")"}, {"[", "]"}, {"{", "}"}, {"-", ""}, {"!", ""}, {"a = ", ""},
        {"x = {a: ", "}"}, {"if (a) ", ""}, {"x = function () { ", "};"}, {"new ", "()"},
        {"x = a ? b : ", ""}, {"while (a) ", ""},
    };
    for (const auto& shape : shapes) {
        std::string source;
        for (int i = 0; i < 10000; ++i)
            source += shape.open;
        source += "x";
        for (int i = 0; i < 10000; ++i)
            source += shape.close;
        Parsed parsed = Parse(source, kAS2);
        EXPECT_FALSE(parsed.ok) << shape.open;
        EXPECT_EQ(parsed.message, "nesting is too deep") << shape.open;
    }
}

} // namespace

}  // namespace parser_errors_test
