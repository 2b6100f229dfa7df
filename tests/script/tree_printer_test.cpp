// The printer: a tree printed as source parses back to the same tree (the
// same structural dump), and printing is stable; hand-made trees print the
// source expected, with operands that are operations in parentheses.
#include "tree_test_support.h"

#include "app/ZivDoc.h"
#include "script/JSCompiler.h"
#include "script/tree/TreePrinter.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tree_printer_test {

using namespace treetest;
using qxtest::Messages;

namespace {

// Parses the source as a frame script of a document of the version; the
// dump of what it holds, or the first error.
struct Parsed
{
    std::unique_ptr<CZivDoc> doc;
    std::unique_ptr<CJSCompiler> compiler;
    std::string error;
};

Parsed Parse(const std::string& source, int version)
{
    Parsed parsed;
    parsed.doc = std::make_unique<CZivDoc>();
    parsed.doc->m_nSwfVersion = version;
    parsed.compiler = std::make_unique<CActionScriptCompiler>(parsed.doc.get());
    Messages().Clear();
    parsed.compiler->Parse(CString(source));
    if (parsed.compiler->m_bError)
        parsed.error = Messages().Last().str();
    return parsed;
}

struct RoundTrip
{
    const char* source;
    int version;
};

TEST(TreePrinter, PrintedProgramsParseBackToTheSameTrees)
{
    const RoundTrip cases[] = {
        {"x = 1;", 8},
        {"a = b + c * d - e / f % g;", 8},
        {"a = (b + c) * d;", 8},
        {"a = b - (c - d);", 8},
        {"x = a ? b : c ? d : e;", 8},
        {"x = a || b && !c;", 8},
        {"x = -y + +z - -1;", 8},
        {"i++; --j; k += 2; m <<= 1;", 8},
        {"x = a.b.c[d](e, f);", 8},
        {"x = [1, 2, [3]]; y = {a: 1, b: \"two\"};", 8},
        {"s = \"quote \\\" backslash \\\\ tab \\t line \\n\";", 8},
        {"n = 0x1F0; m = 1.50; o = 017;", 8},
        {"if (a) b(); else if (c) d(); else { e(); }", 8},
        {"while (i < 10) { i++; }", 8},
        {"do { i--; } while (i > 0);", 8},
        {"for (var i = 0; i < 10; i++) trace(i);", 8},
        {"for (;;) { break; }", 8},
        {"for (var k in o) { continue; }", 8},
        {"for (k in o) trace(k);", 8},
        {"function f(a, b) { var c = a + b; return c; }", 8},
        {"function g() { return; }\nx = g();", 8},
        {"var a, b = 2, c = \"x\";", 8},
        {"with (_root.clip) { _x = 10; }", 8},
        {"x = typeof y; delete o.p; z = void 0;", 8},
        {"x = a == b != c; y = a === b; z = a !== b;", 8},
        {"x = a & b | c ^ d; y = ~a; z = a >>> 2 >> 1 << 3;", 8},
        {"x = new Array(3); y = new Object(); z = new Date();", 8},
        {"o = new a.b.C(1);", 8},
        {"f = function (x) { return x * 2; };", 8},
        {"switch (k) { case 1: a(); break; case \"two\": b(); default: c(); }", 8},
        {"x = a, b;", 8},
        {"x = [1, , 2];", 8},
        {"tellTarget (\"/clip\") { gotoAndStop(2); }", 8},
        {"#initclip 2\nfunction Init() { x = 1; }\ny = 2;\n#endinitclip", 8},
        {"_root:score = 10;", 8},
        {"x = a as B; y = a is C; z = \"k\" in o;", 9},
        {"for each (var o in list) trace(o);", 9},
        {"try { f(); } catch (e:Error) { g(); } finally { h(); }", 9},
        {"x = xml.item.(@id == 2);", 9},
        {"x = <a><b/></a>; r = /ab+c/gi;", 9},
        {"function f(a:int, b:String = \"x\", c:Boolean = true, d = null, e:Number = -1.5, ...rest):void { }", 9},
        {"x = ns::name;", 9},
        {"import flash.display.Sprite;\nvar s:Sprite = new Sprite();", 9},
        {"var v:Vector.<int> = new Vector.<int>();", 10},
        {"var grid:Vector.<Vector.<Number>> = new Vector.<Vector.<Number>>();", 10},
        {"function get value():int { return 1; }", 9},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.source);
        Parsed first = Parse(c.source, c.version);
        ASSERT_EQ("", first.error);
        const CString printed = QxPrintProgram(*first.compiler);
        Parsed second = Parse(printed.str(), c.version);
        ASSERT_EQ("", second.error) << printed;
        EXPECT_EQ(QxDumpProgram(*first.compiler).str(), QxDumpProgram(*second.compiler).str()) << printed;
        EXPECT_EQ(printed.str(), QxPrintProgram(*second.compiler).str());
    }
}

// Trees the parser builds in other modes (class files, button scripts) or
// that only the class model makes, printed as the source that builds them.
TEST(TreePrinter, HandMadeTreesPrintTheirSource)
{
    struct Case
    {
        const char* what;
        std::function<Cjs_element*()> make;
        const char* source;
    };
    auto strings = [](std::initializer_list<const char*> texts) {
        CStringArray array;
        for (const char* text : texts)
            array.Add(text);
        return array;
    };
    const std::vector<Case> cases = {
        {"operands that are operations",
         [] {
             return new Cexpr_multiplicative(1, Tok::Star, new Cexpr_additive(1, Tok::Plus, Id("a"), Id("b")),
                                             new Cexpr_unary(1, Tok::Minus, new Cexpr_unary(1, Tok::Minus, Id("c"))));
         },
         "(a + b) * (-(-c))"},
        {"a large hexadecimal literal", [] { return new Cexpr_hex(1, Value(CTokenValue::kInteger, "257")); }, "0x101"},
        {"a string with characters to escape", [] { return Str("a\"b\\c\n\t\x01z"); }, "\"a\\\"b\\\\c\\n\\t\\x01z\""},
        {"keys that are no names",
         [] {
             return new Cexpr_object_initializer(
                 1, Items({new Cexpr_pair(1, "a b", Int("1")), new Cexpr_pair(1, "2", Int("2")),
                           new Cexpr_pair(1, "_ok", new Cexpr_comma(1, Id("x"), Id("y")))}));
         },
         "{\"a b\": 1, 2: 2, _ok: (x, y)}"},
        {"a hole at the end", [] { return new Cexpr_array_initializer(1, Items({Int("1"), nullptr})); }, "[1, ,]"},
        {"an empty array", [] { return new Cexpr_array_initializer(1, nullptr); }, "[]"},
        {"E4X forms",
         [] {
             auto* pAttribute = Id("id");
             pAttribute->MarkAttribute();
             auto* pDescendant = Id("item");
             pDescendant->MarkDescendantAccess();
             return new Cexpr_comma(1, new Cexpr_object_property_XML(1, Id("x"), pAttribute),
                                    new Cexpr_comma(1, new Cexpr_object_property_XML(1, Id("x"), pDescendant),
                                                    new Cexpr_object_array_XML2(1, Id("x"), Str("a"))));
         },
         "x.@id, (x..item, x.@[\"a\"])"},
        {"an expression statement that starts with a function",
         [] {
             auto* pLiteral = new Cexpr_literalfunction(1);
             pLiteral->Define("", nullptr, List({}), 0);
             return Expr(new Cexpr_call(1, pLiteral, nullptr));
         },
         "(function() { })();\n"},
        {"a labelled loop", [] { return new Cstmt_labeled_stmt(1, "outer", new Cstmt_while(1, Id("x"), new Cstmt_break(1, "outer"))); },
         "outer: while (x) break outer;\n"},
        {"button handlers with a key",
         [] { return new Cstmt_on(1, List({}), Words({"press", "keypress", "<Enter>"})); },
         "on (press, keypress \"<Enter>\") {\n}\n"},
        {"tellTarget", [] { return new Cstmt_telltarget(1, List({Expr(Call("stop"))}), Words({"/a"})); },
         "tellTarget (\"/a\") {\n    stop();\n}\n"},
        {"onClipEvent", [] { return new Cstmt_onclipevent(1, List({}), Words({"enterframe", "load"})); },
         "onClipEvent (enterframe, load) {\n}\n"},
        {"#include", [] { return new Cstmt_include(1, 0, 0, "lib.as"); }, "#include \"lib.as\"\n"},
        {"a package with a class",
         [strings] {
             auto* pClass = new Cstmt_class(1, List({new Cstmt_variable(1, Vars({new Cvar_declaration("n", "int")}))}),
                                            "A", "public final", "Sprite", "flash.display", strings({"I", "J"}),
                                            strings({"", ""}));
             return new Cstmt_package(1, List({new Cstmt_import(1, new Cexpr_object_property(1, Id("flash"), Id("display"))),
                                               pClass}),
                                      new Cexpr_object_property(1, Id("a"), Id("b")));
         },
         "package a.b {\n"
         "    import flash.display;\n"
         "    public final class A extends Sprite implements I, J {\n"
         "        var n:int;\n"
         "    }\n"
         "}\n"},
        {"an interface with a method",
         [] {
             auto* pMethod = new Cfunction_declaration(1, "run", nullptr, nullptr);
             pMethod->Extras().m_strReturnType = "void";
             return new Cstmt_interface(1, List({pMethod}), "IRun", "public", "IBase", "");
         },
         "public interface IRun extends IBase {\n    function run():void;\n}\n"},
        {"namespaces", [] { return List({new Cstmt_namespace(1, "ns", "public", "http://a/b"), new Cstmt_usenamespace(1, "ns", "")}); },
         "public namespace ns = \"http://a/b\";\nuse namespace ns;\n"},
        {"metadata",
         [] { return new Cstmt_embed(1, List({Expr(Call("Embed", Items({new Cexpr_assignment(1, Tok::Assign, Id("source"), Str("a.png"))})))})); },
         "[Embed(source = \"a.png\")]\n"},
        {"a setter with access words",
         [] {
             auto* pSetter = new Cfunction_declaration(1, "value", List({}), Words({"v"}));
             pSetter->m_bSetter = 1;
             pSetter->Extras().m_strAccess = "public override";
             return pSetter;
         },
         "public override function set value(v) {\n}\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cjs_element> pNode(c.make());
        EXPECT_EQ(c.source, QxPrintTree(pNode.get()).str()) << c.what;
    }
}

TEST(TreePrinter, DumpShowsWhatTellsTreesApart)
{
    std::unique_ptr<Cjs_element> pTree(Expr(new Cexpr_assignment(
        1, Tok::AddAssign, new Cexpr_object_array(1, Id("a"), Int("0")),
        new CUserDefinedCall(1, Id("f"), Items({Str("s"), nullptr}), nullptr))));
    EXPECT_EQ("(Cstmt_expr (Cexpr_assignment += (Cexpr_object_array (Cexpr_identifier \"a\") (Cexpr_integer 3:\"0\")) "
              "(CUserDefinedCall (Cexpr_identifier \"f\") (items (Cexpr_string 4:\"s\") -))))",
              QxDumpTree(pTree.get()).str());
    // The same tree from other lines dumps the same; another operator does not.
    std::unique_ptr<Cjs_element> pOther(new Cexpr_assignment(9, Tok::SubAssign, Id("a"), Int("0")));
    std::unique_ptr<Cjs_element> pSame(new Cexpr_assignment(2, Tok::SubAssign, Id("a"), Int("0")));
    EXPECT_EQ(QxDumpTree(pOther.get()).str(), QxDumpTree(pSame.get()).str());
    std::unique_ptr<Cjs_element> pPlus(new Cexpr_assignment(2, Tok::AddAssign, Id("a"), Int("0")));
    EXPECT_NE(QxDumpTree(pOther.get()).str(), QxDumpTree(pPlus.get()).str());
}

} // namespace

namespace {

TEST(TreePrinter, AChainTooDeepToWalkPrintsAnEllipsis)
{
    Cexpr* pSum = Id("a");
    for (int i = 0; i < 262144; i++)
        pSum = new Cexpr_additive(1, Tok::Plus, pSum, Id("b"));
    std::unique_ptr<Cstmt> pStatement(Expr(pSum));
    const std::string printed = QxPrintTree(pStatement.get()).str();
    EXPECT_EQ(0u, printed.find("((((")) << printed.substr(0, 40);
    EXPECT_NE(std::string::npos, printed.find("...) + b)"));
    EXPECT_NE(std::string::npos, QxDumpTree(pStatement.get()).str().find("(Cexpr_additive + ..."));
}

} // namespace

}  // namespace tree_printer_test
