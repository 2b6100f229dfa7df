// The compiler object around the parser: the program loop and its mode
// checks, first-error reporting with its position, the "No errors."
// confirmation, the compile entries and what they leave in the writer.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "script/tree/SyntaxTree.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lexer_compile_test {

using qxtest::Messages;

namespace {

// A document whose SWF version decides the dialect.
std::unique_ptr<CZivDoc> MakeDoc(int version)
{
    auto doc = std::make_unique<CZivDoc>();
    doc->m_nSwfVersion = version;
    return doc;
}

enum CompilerKind { kFrame, kButton, kClip, kClassFile };

std::unique_ptr<CJSCompiler> MakeCompiler(CompilerKind mode, CZivDoc* pDoc)
{
    std::unique_ptr<CJSCompiler> compiler;
    switch (mode) {
    case kFrame: compiler = std::make_unique<CActionScriptCompiler>(pDoc); break;
    case kButton: compiler = std::make_unique<CBtnActionScriptCompiler>(pDoc); break;
    case kClip: compiler = std::make_unique<CSpriteActionScriptCompiler>(pDoc); break;
    case kClassFile:
        compiler = std::make_unique<CAS3Compiler>(pDoc);
        compiler->m_bClassFile = TRUE;
        break;
    }
    return compiler;
}

struct ErrorCase
{
    const char* name;
    CompilerKind mode;
    int version;
    const char* source;
    const char* message;   // the whole message box, or "" for none
};

TEST(CompilerParseLoop, FirstErrorOfEachMode)
{
    const ErrorCase cases[] = {
        {"a clean frame script", kFrame, 8, "x = 1;\nfunction f(a) { return a; }\n// end\n", ""},
        {"an empty script", kFrame, 8, "", ""},
        {"comments only", kFrame, 8, "  /* a */ // b\n", ""},
        {"a stray parenthesis after a statement", kFrame, 8, "x = 1;\n   )", "Line 2: )\r\n\r\nexpecting a statement"},
        {"a stray parenthesis after a missing semicolon", kFrame, 8, "x = 1\n)", "Line 2: )\r\n\r\nexpecting a statement"},
        {"an assignment to a sum", kFrame, 8, "a + b = 3;",
         "Line 1: a + b =\r\n\r\nonly a variable, a property or an element can be assigned to"},
        {"only the first of two errors", kFrame, 8, ")\n)", "Line 1: )\r\n\r\nexpecting a statement"},
        {"return, a line break and a value", kFrame, 8, "function f() {\n return\n x;\n}",
         "Line 3: missing semicolon"},
        {"a button script's variable", kButton, 8, "var x = 1;",
         "Line 1: var x = 1;\r\n\r\nexpecting a mouse event statement"},
        {"a button script's handler", kButton, 8, "on (press) { var x = 1; }\non (release) { x = 2; }", ""},
        {"a clip script's statement", kClip, 8, "x = 1;", "Line 1: x = 1;\r\n\r\nexpecting a clip event statement"},
        {"a clip script's handlers", kClip, 8, "onClipEvent (load) { x = 1; }\nonClipEvent (enterFrame) { x++; }",
         ""},
        {"a class file without a package", kClassFile, 9, "var x;", "Line 1: var x;\r\n\r\nexpecting a package"},
        {"a second initclip block", kFrame, 8, "#initclip\nx = 1;\n#endinitclip\n#initclip 2\n#endinitclip\n",
         "There can only be 1 initclip block."},
        {"nesting beyond the limit", kFrame, 8, nullptr, "nesting is too deep"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        auto doc = MakeDoc(c.version);
        auto compiler = MakeCompiler(c.mode, doc.get());
        std::string source = c.source ? c.source : std::string(2000, '(') + "1" + std::string(2000, ')');
        compiler->Parse(CString(source));
        const std::string expected = c.message;
        EXPECT_EQ(compiler->m_bError, !expected.empty());
        if (expected.empty()) {
            EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
        } else {
            ASSERT_EQ(Messages().Count(), 1u);
            if (c.source)
                EXPECT_EQ(Messages().Last().str(), expected);
            else
                EXPECT_NE(Messages().Last().Find(c.message), -1) << Messages().Last();
        }
    }
}

TEST(CompilerParseLoop, MessageNamesClassKeyFrameAndLine)
{
    auto doc = MakeDoc(8);
    CActionScriptCompiler compiler(doc.get());
    compiler.m_KeyFrameName = "Frame 3";
    compiler.Parse("x = 1;\n\t  y = 2; )\nz = 3;");
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Key Frame : Frame 3\r\nLine 2: y = 2; )\r\n\r\nexpecting a statement");

    Messages().Clear();
    compiler.m_ClassName = "Ball";
    compiler.Parse(")");
    EXPECT_EQ(Messages().Last(), "Class: Ball\r\n\r\nKey Frame : Frame 3\r\nLine 1: )\r\n\r\nexpecting a statement");
}

TEST(CompilerParseLoop, ConfirmationOnlyWithoutErrors)
{
    auto doc = MakeDoc(8);
    CActionScriptCompiler compiler(doc.get());
    compiler.Parse("x = 1;", TRUE);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "No errors.");

    Messages().Clear();
    compiler.Parse("x = ;", TRUE);
    EXPECT_TRUE(compiler.m_bError);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_NE(Messages().Last(), "No errors.");

    // The same compiler parses again from a clean state.
    Messages().Clear();
    compiler.Parse("function f() {}\ny = 2;", TRUE);
    EXPECT_FALSE(compiler.m_bError);
    EXPECT_EQ(compiler.GetFunctionCount(), 1);
    EXPECT_EQ(compiler.GetStatementCount(), 1);
    EXPECT_EQ(Messages().Last(), "No errors.");
}

TEST(CompilerParseLoop, ElementsAreFiledInTheirLists)
{
    auto doc = MakeDoc(8);
    CActionScriptCompiler compiler(doc.get());
    compiler.Parse("function a() {}\nx = 1;\n#initclip 4\nfunction b() {}\ny = 2;\n#endinitclip\nfunction c() {}\n"
                   "var z = 3\n");
    ASSERT_FALSE(compiler.m_bError) << Messages().Last();
    EXPECT_EQ(compiler.GetFunctionCount(), 2);
    EXPECT_EQ(compiler.GetStatementCount(), 2);
    EXPECT_EQ(compiler.GetInitClipFunctionCount(), 1);
    ASSERT_EQ(compiler.GetInitClipBlockCount(), 1);
    EXPECT_EQ(compiler.GetInitClipBlock(0)->m_nKind, kStmtInitClip);
    EXPECT_EQ(compiler.GetStatement(0)->m_nKind, kStmtExpression);
    EXPECT_EQ(compiler.GetStatement(1)->m_nKind, kStmtVariable);
    EXPECT_EQ(compiler.m_nSemicolonsAssumed, 1);
}

TEST(CompilerParseLoop, SameLineStatementsWithoutSemicolon)
{
    auto doc = MakeDoc(8);
    CActionScriptCompiler compiler(doc.get());
    compiler.Parse("x = 1 y = 2");
    EXPECT_FALSE(compiler.m_bError) << Messages().Last();
    EXPECT_EQ(compiler.GetStatementCount(), 2);
    EXPECT_EQ(compiler.m_nSemicolonsAssumed, 2);
}

TEST(CompilerParseLoop, TokensTakenAfterAPeek)
{
    CJSCompiler compiler;
    CStreamString stream("arguments.length + arguments");
    CTokenValue value;
    int line = 0;
    ASSERT_EQ(compiler.PeekToken(&stream), Tok::Identifier);
    ASSERT_EQ(compiler.PeekToken(&stream), Tok::Identifier);   // the same token
    ASSERT_EQ(compiler.NextToken(&stream, value, line), Tok::Identifier);
    EXPECT_EQ(value.m_Text, "arguments");
    EXPECT_EQ(compiler.NextToken(&stream, value, line), '.');
    EXPECT_EQ(compiler.NextToken(&stream, value, line), Tok::Identifier);
    EXPECT_EQ(compiler.NextToken(&stream, value, line), '+');
    EXPECT_EQ(compiler.NextToken(&stream, value, line), Tok::Identifier);
    EXPECT_EQ(compiler.NextToken(&stream, value, line), Tok::End);
    EXPECT_EQ(compiler.m_nTokensRead, 6);
    // Both, the peeked one as well.
    EXPECT_EQ(compiler.m_nArgumentsRead, 2);
}

TEST(CompilerParseLoop, KeywordsAsNames)
{
    struct NameCase
    {
        int code;
        BOOL as3;
        BOOL name;
        const char* text;
    };
    const NameCase cases[] = {
        {Tok::Identifier, FALSE, TRUE, "kept"}, {Tok::PropX, FALSE, FALSE, "_x"},
        {Tok::PropX, TRUE, TRUE, "_x"}, {Tok::Level, TRUE, FALSE, "kept"},
        {Tok::Debugger, TRUE, TRUE, "debugger"}, {Tok::On, TRUE, TRUE, "on"},
        {Tok::EnterFrame, TRUE, TRUE, "enterframe"}, {Tok::PropYMouse, TRUE, TRUE, "_ymouse"},
        {Tok::PropMaxScroll, TRUE, TRUE, "maxscroll"}, {Tok::NaN, TRUE, TRUE, "NaN"},
        {Tok::Namespace, TRUE, TRUE, "namespace"}, {Tok::Var, TRUE, FALSE, "kept"},
        {Tok::Initialize, TRUE, FALSE, "kept"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CJSCompiler::IsNameToken(c.code, c.as3), c.name);
        CString text = "kept";
        CJSCompiler::GetNameTokenText(c.code, text);
        EXPECT_EQ(text, c.text);
    }
    CString text;
    CJSCompiler::GetTokenText(Tok::Function, text);
    EXPECT_EQ(text, "function");
    CJSCompiler::GetTokenText(Tok::UshrAssign, text);
    EXPECT_EQ(text, ">>>=");
    CJSCompiler::GetTokenText('(', text);
    EXPECT_EQ(text, "(");
}

TEST(CompilerParseLoop, VariableNamedLikeAPropertyByDialect)
{
    auto as2 = MakeDoc(8);
    CActionScriptCompiler compiler2(as2.get());
    compiler2.Parse("var _x;");
    EXPECT_TRUE(compiler2.m_bError);
    EXPECT_NE(Messages().Last().Find("expecting one or more variables"), -1) << Messages().Last();

    Messages().Clear();
    auto as3 = MakeDoc(9);
    CActionScriptCompiler compiler3(as3.get());
    compiler3.Parse("var _x;");
    EXPECT_FALSE(compiler3.m_bError) << Messages().Last();
}

class CompilerEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = MakeDoc(8);
        w.SetProject(doc.get());
        ASSERT_TRUE(w.Begin(8));
    }
    void TearDown() override { w.Close(TRUE); }
    // Compiles the source through the entry into the writer, as the script
    // actions do.
    using Entry = int (CActionScriptCompiler::*)(const CString&, CScriptContext&, CSwfActionBuffer&);
    int Into(CActionScriptCompiler& compiler, Entry entry, const char* source)
    {
        return QxCompileIntoWriter(
            w, [&](CScriptContext& context, CSwfActionBuffer& out) { return (compiler.*entry)(source, context, out); });
    }

    std::unique_ptr<CZivDoc> doc;
    CExportSwf0 w;
};

TEST_F(CompilerEntries, EmptyScriptCompilesToNothing)
{
    CActionScriptCompiler compiler(doc.get());
    const int start = w.GetBufferPosition();
    EXPECT_EQ(Into(compiler, &CActionScriptCompiler::CompileActions, ""), 1);
    EXPECT_EQ(w.GetBufferPosition(), start);
    EXPECT_EQ(Messages().Count(), 0u);
}

// Each frame script has a constant pool of its own: the second script's
// strings are pushed by their index even where the first script's pool
// ended with the same string at the same place.
TEST_F(CompilerEntries, ConsecutiveScriptsPushThroughTheirOwnPools)
{
    doc->InitDocument();
    const auto pooled = [](int index) { return std::vector<BYTE>{0x96, 2, 0, 8, static_cast<BYTE>(index)}; };
    const auto set = [](int value) { return std::vector<BYTE>{0x96, 5, 0, 7, static_cast<BYTE>(value), 0, 0, 0, 0x1D}; };
    const auto pool = [](char first, char second) {
        return std::vector<BYTE>{0x88, 6, 0, 2, 0, static_cast<BYTE>(first), 0, static_cast<BYTE>(second), 0};
    };
    const auto cat = [](std::initializer_list<std::vector<BYTE>> pieces) {
        std::vector<BYTE> out;
        for (const auto& piece : pieces)
            out.insert(out.end(), piece.begin(), piece.end());
        return out;
    };
    const struct
    {
        const char* source;
        std::vector<BYTE> expected;
    } scripts[] = {
        {"a = 1; c = 2; c = 3;", cat({pool('a', 'c'), pooled(0), set(1), pooled(1), set(2), pooled(1), set(3)})},
        {"d = 1; c = 2; d = 3;", cat({pool('d', 'c'), pooled(0), set(1), pooled(1), set(2), pooled(0), set(3)})},
    };
    for (const auto& script : scripts) {
        const int start = w.GetBufferPosition();
        CActionScriptCompiler compiler(doc.get());
        ASSERT_EQ(Into(compiler, &CActionScriptCompiler::CompileActions, script.source), 1) << Messages().Last();
        EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()), script.expected)
            << script.source;
    }
}

TEST_F(CompilerEntries, ParseErrorsFailEveryEntry)
{
    CActionScriptCompiler frame(doc.get());
    EXPECT_EQ(Into(frame, &CActionScriptCompiler::CompileActions, "x = ;"), 0);
    CBtnActionScriptCompiler button(doc.get());
    EXPECT_EQ(Into(button, &CActionScriptCompiler::CompileButtonActions, "x = 1;"), 0);
    CSpriteActionScriptCompiler clip(doc.get());
    EXPECT_EQ(Into(clip, &CActionScriptCompiler::CompileClipActions, "x = 1;"), 0);
    CActionScriptCompiler initClip(doc.get());
    int order = -2;
    EXPECT_EQ(initClip.GetInitClipOrder("#initclip\n#endinitclip\n#initclip\n#endinitclip", order, doc.get()), 0);
    // One message per compile.
    EXPECT_EQ(Messages().Count(), 4u);
}

TEST_F(CompilerEntries, InitClipOrder)
{
    const struct
    {
        const char* source;
        int order;
    } cases[] = {
        {"x = 1;", -2},
        {"#initclip\nx = 1;\n#endinitclip", -1},
        {"#initclip 7\nx = 1;\n#endinitclip", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CActionScriptCompiler compiler(doc.get());
        int order = -2;
        EXPECT_EQ(compiler.GetInitClipOrder(c.source, order, doc.get()), 1) << Messages().Last();
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(CompilerEntries, ButtonRecordLengthsAreMarkedAndPatched)
{
    // A record: its 16-bit length, written as 0 and patched from the mark.
    const int start = w.GetBufferPosition();
    w.MarkActionLength();
    w.WriteU16(0);
    w.WriteU16(0x1234);
    w.WriteU16(0x5678);
    w.PatchActionLength(FALSE);
    w.MarkActionLength();
    w.WriteU16(0);
    w.WriteU16(0x9ABC);
    w.PatchActionLength(TRUE);
    const BYTE* p = w.GetBuffer() + start;
    const std::vector<BYTE> bytes(p, p + (w.GetBufferPosition() - start));
    EXPECT_EQ(bytes, (std::vector<BYTE>{6, 0, 0x34, 0x12, 0x78, 0x56, 0, 0, 0xBC, 0x9A}));
}

TEST_F(CompilerEntries, ClipCompileStartsTheEventUnionAfresh)
{
    CSwfActionBuffer out(8);
    out.m_ClipEventFlags = 0x80;
    CScriptContext context = QxMakeScriptContext(w);
    CSpriteActionScriptCompiler compiler(doc.get());
    EXPECT_EQ(compiler.CompileClipActions("onClipEvent (load) { x = 1; }", context, out), 1) << Messages().Last();
    EXPECT_EQ(out.m_ClipEventFlags & 0x80, 0);
}

TEST(Compiler3dScript, RunsOnlyAfterACleanParse)
{
    C3dScriptCompiler good;
    good.Compile("x = 2 * 3;\nif (x > 1) y = 1;");
    EXPECT_FALSE(good.m_bError) << Messages().Last();
    EXPECT_EQ(good.Execute(nullptr), 1);

    // Read as ActionScript 1/2 in any document: "_x" is no name there.
    auto as3 = MakeDoc(9);
    C3dScriptCompiler in3(as3.get());
    in3.Compile("var _x = 1;");
    EXPECT_TRUE(in3.m_bError);
    Messages().Clear();

    C3dScriptCompiler bad;
    bad.Compile("x = ;");
    EXPECT_TRUE(bad.m_bError);
    EXPECT_EQ(bad.RunScript(nullptr), 0);
    // No confirmation for a 3D script.
    EXPECT_EQ(Messages().Count(), 1u);
}

} // namespace

}  // namespace lexer_compile_test
