// The statement grammar: every statement form in both dialects, the button
// and clip handlers, the directives, and what the parser files where (the
// top-level functions, the #initclip block and its functions). Forms are
// checked on the printed tree; lines and list sizes where the tree's text
// does not show them.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <string>

namespace parser_statements_test {

using namespace parsetest;

namespace {

struct Case
{
    const char* source;
    int version;
    const char* printed;
};

void Check(const Case* cases, size_t count, Mode mode = Mode::Frame)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(Printed(cases[i].source, cases[i].version, mode), cases[i].printed)
            << "source: " << cases[i].source << " (version " << cases[i].version << ")";
}

TEST(ParserStatements, EveryForm)
{
    const Case cases[] = {
        {"{}", kAS2, "{\n}"},
        {"if (a) {}", kAS2, "if (a) {\n}"},
        {";", kAS2, ";"},
        {"x = 1\ny = 2", kAS2, "x = 1;\ny = 2;"},
        {"x = 1 y = 2;", kAS2, "x = 1;\ny = 2;"},
        {"if (a) b(); else c();", kAS2, "if (a) b();\nelse c();"},
        {"if (a) if (b) c(); else d();", kAS2, "if (a) if (b) c();\nelse d();"},
        {"while (a) a--;", kAS2, "while (a) a--;"},
        {"do a--; while (a);", kAS2, "do a--;\nwhile (a);"},
        {"for (;;) {}", kAS2, "for (; ; ) {\n}"},
        {"for (i = 0; i < 3; i++) f(i);", kAS2, "for (i = 0; i < 3; i++) f(i);"},
        {"for (var i = 0, j = 1; i < j; i++) {}", kAS2, "for (var i = 0, j = 1; i < j; i++) {\n}"},
        {"for (var k in o) {}", kAS2, "for (var k in o) {\n}"},
        {"for (k in o) {}", kAS2, "for (k in o) {\n}"},
        {"for each (var v in o) {}", kAS3, "for each (var v in o) {\n}"},
        {"for (var i = a in b; i; ) {}", kAS2, "error: expecting a right parenthesis"},
        {"for (i = (a in b); i; ) {}", kAS2, "for (i = a in b; i; ) {\n}"},
        {"for (;a in b;) {}", kAS2, "for (; a in b; ) {\n}"},
        {"break; continue;", kAS2, "break;\ncontinue;"},
        {"while (a) { break outer; }", kAS2, "while (a) {\n    break outer;\n}"},
        {"return;", kAS2, "return;"},
        {"return x + 1;", kAS2, "return x + 1;"},
        {"{ return }", kAS2, "{\n    return;\n}"},
        {"throw e;", kAS2, "throw e;"},
        {"switch (x) { case 1: case 2: f(); default: }", kAS2,
         "switch (x) {\ncase 1:\ncase 2:\n    f();\ndefault:\n}"},
        {"switch (x) { case a + 1: f(); case -1: case c ? d : e: }", kAS2,
         "switch (x) {\ncase a + 1:\n    f();\ncase -1:\ncase c ? d : e:\n}"},
        {"try { f(); } catch (e if e > 1) { g(); }", kAS2, "try {\n    f();\n}\ncatch (e if e > 1) {\n    g();\n}"},
        {"try {} finally {}", kAS2, "try {\n}\nfinally {\n}"},
        {"try {} catch (e:Error) {} catch (f) {}", kAS3, "try {\n}\ncatch (e:Error) {\n}\ncatch (f) {\n}"},
        {"with () {}", kAS2, "with () {\n}"},
        {"with (a.b) { c = 1; }", kAS2, "with (a.b) {\n    c = 1;\n}"},
        {"tellTarget (\"/a\", \"/b\") { stop(); }", kAS2, "tellTarget (\"/a\", \"/b\") {\n    stop();\n}"},
        {"#include \"lib/a.as\"\nx = 1;", kAS2, "#include \"lib/a.as\"\nx = 1;"},
        {"import flash.display.*;\nimport flash.events.Event", kAS3, "import flash.display.*;\nimport flash.events.Event;"},
        {"var a, b = 1, c;", kAS2, "var a, b = 1, c;"},
        {"var s:String = \"x\", n:Number;", kAS3, "var s:String = \"x\", n:Number;"},
        {"var _x = 1;", kAS3, "var _x = 1;"},
    };
    Check(cases, std::size(cases));
}

// Functions: the top-level form is filed in the function list, not among
// the statements; getters and setters; a literal inside a function.
TEST(ParserStatements, Functions)
{
    const Case cases[] = {
        {"function f(a, b) { return a + b; }\nx = f(1, 2);", kAS2,
         "function f(a, b) {\n    return a + b;\n}\nx = f(1, 2);"},
        {"x = 1;\nfunction get area() { return w; }", kAS2, "function get area() {\n    return w;\n}\nx = 1;"},
        {"function set area(v) { w = v; }", kAS2, "function set area(v) {\n    w = v;\n}"},
        {"function outer() { var g = function (y) { return y; }; return g(1); }", kAS2,
         "function outer() {\n    var g = function(y) { return y; };\n    return g(1);\n}"},
        {"function f(a:int = 0.0, ...rest):void {}", kAS3, "function f(a:int = 0, ...rest):void {\n}"},
        {"o = {onLoad: function () { init(); },\n     onData: function (d) {}\n};", kAS2,
         "o = {onLoad: function() { init(); }, onData: function(d) { }};"},
    };
    Check(cases, std::size(cases));
}

TEST(ParserStatements, Handlers)
{
    const Case buttonCases[] = {
        {"on (Press, RELEASE) { x = 1; }", kAS2, "on (press, release) {\n    x = 1;\n}"},
        {"on (releaseOutside, rollOver, rollOut, dragOver, dragOut) {}", kAS2,
         "on (releaseoutside, rollover, rollout, dragover, dragout) {\n}"},
        {"on (press) { function f() { return 1; } f(); }", kAS2,
         "on (press) {\n    function f() {\n        return 1;\n    }\n    f();\n}"},
    };
    Check(buttonCases, std::size(buttonCases), Mode::Button);

    const Case clipCases[] = {
        {"onClipEvent (enterFrame) { _x++; }", kAS2, "onClipEvent (enterframe) {\n    _x++;\n}"},
        {"onClipEvent (load, unload, mouseMove, mouseDown, mouseUp, keyDown, keyUp, data) {}", kAS2,
         "onClipEvent (load, unload, mousemove, mousedown, mouseup, keydown, keyup, data) {\n}"},
        {"onClipEvent (initialize, construct) {}", kAS2, "onClipEvent (initialize, construct) {\n}"},
        {"onClipEvent (keyPress) {}", kAS2, "onClipEvent (keypress) {\n}"},
        {"on (rollOver) {}", kAS2, "onClipEvent (rollover) {\n}"},
    };
    Check(clipCases, std::size(clipCases), Mode::Clip);
}

// The #initclip block goes to its own list with its order; its function
// declarations to the #initclip function list.
TEST(ParserStatements, InitClip)
{
    Parsed parsed = Parse("#initclip 2\nfunction Ball() {}\nBall.prototype.r = 1;\n#endinitclip\nx = 1;", kAS2);
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_EQ(parsed.compiler->GetInitClipBlockCount(), 1);
    EXPECT_EQ(parsed.compiler->GetInitClipFunctionCount(), 1);
    EXPECT_EQ(parsed.compiler->GetFunctionCount(), 0);
    EXPECT_EQ(parsed.compiler->GetStatementCount(), 1);
    int order = -2;
    parsed.compiler->GetInitClipBlock(0)->ProcessDirective(order, parsed.doc.get());
    EXPECT_EQ(order, 2);

    Parsed unordered = Parse("#initclip\n#endinitclip", kAS2);
    ASSERT_TRUE(unordered.ok) << unordered.message;
    order = -2;
    unordered.compiler->GetInitClipBlock(0)->ProcessDirective(order, unordered.doc.get());
    EXPECT_EQ(order, -1);
}

// Each statement keeps the line of its first token, also across lines.
TEST(ParserStatements, Lines)
{
    Parsed parsed = Parse("x = 1;\n\nif (a)\n{\n    b();\n}\nfor (;;)\n    break;\n/* c\n */ y =\n  2;", kAS2);
    ASSERT_TRUE(parsed.ok) << parsed.message;
    ASSERT_EQ(parsed.compiler->GetStatementCount(), 4);
    const int lines[] = {1, 3, 7, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parsed.compiler->GetStatement(i)->GetLineNumber(), lines[i]) << i;
}

// No fixed limit on the clauses of a switch, the statements of a clause or
// block, or the declarators of a var statement.
TEST(ParserStatements, NoFixedLimits)
{
    std::string clauses = "switch (x) {\n";
    for (int i = 0; i < 250; ++i)
        clauses += "case " + std::to_string(i) + ": y = " + std::to_string(i) + ";\n";
    clauses += "default:\n";
    for (int i = 0; i < 250; ++i)
        clauses += "z++;\n";
    clauses += "}\nafter = 1;";
    Parsed switchParsed = Parse(clauses, kAS2);
    ASSERT_TRUE(switchParsed.ok) << switchParsed.message;
    ASSERT_EQ(switchParsed.compiler->GetStatementCount(), 2);
    const std::string printed = switchParsed.printed;
    EXPECT_NE(printed.find("case 249:"), std::string::npos);
    size_t increments = 0;
    for (size_t at = printed.find("z++;"); at != std::string::npos; at = printed.find("z++;", at + 1))
        ++increments;
    EXPECT_EQ(increments, 250u);

    std::string declarators = "var v0";
    for (int i = 1; i < 300; ++i)
        declarators += ", v" + std::to_string(i) + " = " + std::to_string(i);
    declarators += ";\nafter = 1;";
    Parsed varParsed = Parse(declarators, kAS2);
    ASSERT_TRUE(varParsed.ok) << varParsed.message;
    ASSERT_EQ(varParsed.compiler->GetStatementCount(), 2);
    EXPECT_NE(varParsed.printed.find("v299 = 299;"), std::string::npos);

    std::string forHead = "for (var f0 = 0";
    for (int i = 1; i < 150; ++i)
        forHead += ", f" + std::to_string(i) + " = 0";
    forHead += "; ; ) {}";
    Parsed forParsed = Parse(forHead, kAS2);
    ASSERT_TRUE(forParsed.ok) << forParsed.message;
    EXPECT_NE(forParsed.printed.find("f149 = 0;"), std::string::npos);

    std::string block = "{\n";
    for (int i = 0; i < 500; ++i)
        block += "a" + std::to_string(i) + "();\n";
    block += "}";
    Parsed blockParsed = Parse(block, kAS2);
    ASSERT_TRUE(blockParsed.ok) << blockParsed.message;
    EXPECT_NE(blockParsed.printed.find("a499();"), std::string::npos);
}

} // namespace

}  // namespace parser_statements_test
