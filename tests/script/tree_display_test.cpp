// The tree display: the items every node adds below its parent in the
// compiler tree dialog, and the dialog's two trees.
#include "tree_test_support.h"

#include "app/CompilerTreeDlg.h"
#include "script/JSCompiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tree_display_test {

using namespace treetest;

namespace {

class TreeDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), &m_host,
                                  100));
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        m_host.DestroyWindow();
    }

    // The items the node adds below the top of an empty tree.
    std::string Show(Cjs_element* pNode)
    {
        m_tree.DeleteAllItems();
        pNode->ShowTree(&m_tree, TVI_ROOT);
        delete pNode;
        return Render(m_tree, TVI_ROOT);
    }

    CWnd m_host;
    CTreeCtrl m_tree;
};

Cstmt* Block(std::initializer_list<Cstmt*> statements)
{
    return new Cstmt_block(1, List(statements));
}

TEST_F(TreeDisplayTest, ItemsOfEachForm)
{
    struct Case
    {
        const char* source;
        std::function<Cjs_element*()> make;
        const char* items;
    };
    const std::vector<Case> cases = {
        {"a = b;", [] { return Expr(new Cexpr_assignment(1, Tok::Assign, Id("a"), Id("b"))); },
         "expression\n"
         "  = +\n"
         "    variable\n"
         "      a\n"
         "    value\n"
         "      b\n"},
        {"x += 1", [] { return new Cexpr_assignment(1, Tok::AddAssign, Id("x"), Int("1")); },
         "+= +\n"
         "  variable\n"
         "    x\n"
         "  value\n"
         "    integer +\n"
         "      integer +\n"
         "        1\n"},
        {"x %= 2", [] { return new Cexpr_assignment(1, Tok::ModAssign, Id("x"), Int("2")); },
         "assignment unknown +\n"
         "  variable\n"
         "    x\n"
         "  value\n"
         "    integer +\n"
         "      integer +\n"
         "        2\n"},
        {"if (a) b();", [] { return new Cstmt_if(1, Id("a"), Expr(Call("b")), nullptr); },
         "if\n"
         "  expression\n"
         "    a\n"
         "  statement 1\n"
         "    expression\n"
         "      call +\n"
         "        b\n"
         "  statement 2\n"},
        {"for (;;) {}", [] { return new Cstmt_for(1, nullptr, nullptr, nullptr, nullptr, Block({})); },
         "for\n"
         "  vars\n"
         "  expression 1\n"
         "  expression 2\n"
         "  expression 3\n"
         "  statement\n"
         "    block +\n"
         "      statement list\n"},
        {"var a:int = 5;",
         [] { return new Cstmt_variable(1, Vars({new Cvar_declaration("a", "int", Int("5"))})); },
         "variable list +\n"
         "  var a:int = +\n"
         "    integer +\n"
         "      integer +\n"
         "        5\n"},
        {"static var a, b;",
         [] {
             auto* pFirst = new Cvar_declaration("a", "");
             pFirst->Extras().m_strAttributes = "static";
             return new Cstmt_variable(1, Vars({pFirst, new Cvar_declaration("b", "")}));
         },
         "variable list +\n"
         "  static var a\n"
         "  var b\n"},
        {"a !== b", [] { return new Cexpr_strictnonequality(1, Tok::StrictNe, Id("a"), Id("b")); },
         "!=\n"
         "  expression 1\n"
         "    a\n"
         "  expression 2\n"
         "    b\n"},
        {"new Array(3)", [] { return new Cexpr_newArray(1, Id("Array"), Items({Int("3")})); },
         "new\n"
         "  expression 1\n"
         "    Array\n"
         "  args\n"
         "    argument list +\n"
         "      integer +\n"
         "        integer +\n"
         "          3\n"},
        {"new a[0]()", [] { return new Cexpr_newObjectArray(1, new Cexpr_object_array(1, Id("a"), Int("0")), nullptr); },
         "newObjectProperty\n"
         "  expression 1\n"
         "    object array\n"
         "      expression 1\n"
         "        a\n"
         "      expression 2\n"
         "        integer +\n"
         "          integer +\n"
         "            0\n"
         "  args\n"},
        {"outer: while (x) {}", [] { return new Cstmt_labeled_stmt(1, "outer", new Cstmt_while(1, Id("x"), Block({}))); },
         "outer\n"
         "  outer\n"
         "  while\n"
         "    expression\n"
         "      x\n"
         "    statement\n"
         "      block +\n"
         "        statement list\n"},
        {"class A {}",
         [] { return new Cstmt_class(1, List({}), "A", "", "", "", CStringArray(), CStringArray()); },
         "A +\n"
         "  A\n"
         "  statement list\n"},
        {"namespace ns;", [] { return new Cstmt_namespace(1, "ns", "", ""); },
         "ns\n"
         "  ns\n"},
        {"use namespace ns;", [] { return new Cstmt_usenamespace(1, "ns", ""); }, "use namespace\n"},
        {"import flash.events.Event;",
         [] { return new Cstmt_import(1, new Cexpr_object_property(1, Id("flash"), Id("Event"))); },
         "import +\n"
         "  object property\n"
         "    target\n"
         "      flash\n"
         "    property\n"
         "      Event\n"},
        {"try {} catch (e:Error) {} finally {}",
         [] {
             auto* pCatch = new Cstmt_catch(1, "Error", "e", "");
             pCatch->SetStatement(Block({}));
             return new Cstmt_try(1, 0, 0, Block({}), Block({}), List({pCatch}));
         },
         "try\n"
         "  block\n"
         "    block +\n"
         "      statement list\n"
         "  catch\n"
         "    statement list +\n"
         "      \n"
         "        e(Error)\n"
         "        expression\n"
         "        statement\n"
         "          block +\n"
         "            statement list\n"
         "  finally\n"
         "    block +\n"
         "      statement list\n"},
        {"switch (k) { case 1: break; default: }",
         [] {
             auto* pClauses = new Cclauses;
             auto* pCase = new Cstmt_list(1, Int("1"));
             pCase->Add(new Cstmt_break(1, ""));
             pClauses->Add(pCase);
             pClauses->Add(new Cstmt_list(1));
             return new Cstmt_switch(1, 0, Id("k"), pClauses);
         },
         "switch\n"
         "  expression\n"
         "    k\n"
         "  clauses\n"
         "    clauses list +\n"
         "      statement list +\n"
         "        integer +\n"
         "          integer +\n"
         "            1\n"
         "        break\n"
         "      statement list\n"},
        {"on (press, release) { stop(); }",
         [] { return new Cstmt_on(1, List({Expr(Call("stop"))}), Words({"press", "release"})); },
         "on +\n"
         "  function args +\n"
         "    string +\n"
         "      press\n"
         "    string +\n"
         "      release\n"
         "  statement list +\n"
         "    expression\n"
         "      call +\n"
         "        stop\n"},
        {"#initclip 2", [] { return new Cstmt_initclip(1, List({new Cstmt_empty(1)}), "2"); },
         "#initclip +\n"
         "  statement list +\n"
         "    empty\n"},
        {"#include \"a.as\"", [] { return new Cstmt_include(1, 0, 0, "a.as"); },
         "include +\n"
         "  a.as\n"},
        {"continue outer; break;", [] { return List({new Cstmt_continue(1, "outer"), new Cstmt_break(1, "")}); },
         "statement list +\n"
         "  continue +\n"
         "    outer\n"
         "  break\n"},
        {"return x ? 1 : 2;",
         [] { return new Cstmt_return(1, new Cexpr_quest_colon(1, Id("x"), Int("1"), Int("2"))); },
         "return +\n"
         "  quest colon +\n"
         "    expression 1\n"
         "      x\n"
         "    expression 2\n"
         "      integer +\n"
         "        integer +\n"
         "          1\n"
         "    expression 3\n"
         "      integer +\n"
         "        integer +\n"
         "          2\n"},
        {"typeof a; -b; c++; d--", [] {
             return List({Expr(new Cexpr_unary(1, Tok::Typeof, Id("a"))), Expr(new Cexpr_unary(1, Tok::Minus, Id("b"))),
                          Expr(new Cexpr_postfix(1, Tok::PlusPlus, Id("c"))),
                          Expr(new Cexpr_postfix(1, Tok::MinusMinus, Id("d")))});
         },
         "statement list +\n"
         "  expression\n"
         "    type of\n"
         "      a\n"
         "  expression\n"
         "    -\n"
         "      b\n"
         "  expression\n"
         "    ++ postfix\n"
         "      c\n"
         "  expression\n"
         "    - - postfix\n"
         "      d\n"},
        {"{a: 1}", [] { return new Cexpr_object_initializer(1, Items({new Cexpr_pair(1, "a", Int("1"))})); },
         "object initializer expression\n"
         "  argument list +\n"
         "    pair\n"
         "      a\n"
         "      expression\n"
         "        integer +\n"
         "          integer +\n"
         "            1\n"},
        {"/a+/g", [] {
             return new Cexpr_regexp(1, Value(CTokenValue::kString, "/a+"), Value(CTokenValue::kString, "g"));
         },
         "regexp expression +\n"
         "  string +\n"
         "    /a+\n"
         "  string +\n"
         "    g\n"},
        {"_root:score", [] { return new Cexpr_object_variable(1, Id("_root"), Id("score")); },
         "object variable\n"
         "  target\n"
         "    _root\n"
         "  variable\n"
         "    score\n"},
        {"function f(a) { return; }",
         [] { return new Cfunction_declaration(1, "f", List({new Cstmt_return(1, nullptr)}), Words({"a"})); },
         "f +\n"
         "  function args +\n"
         "    string +\n"
         "      a\n"
         "  statement list +\n"
         "    return\n"},
        {"[1,,2]", [] { return new Cexpr_array_initializer(1, Items({Int("1"), nullptr, Int("2")})); },
         "array initializer expression\n"
         "  argument list +\n"
         "    integer +\n"
         "      integer +\n"
         "        1\n"
         "    integer +\n"
         "      integer +\n"
         "        2\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.items, Show(c.make())) << c.source;
}

TEST_F(TreeDisplayTest, TokenValueKindNames)
{
    const std::pair<int, const char*> kinds[] = {
        {0, "undefined"}, {1, "null"}, {2, "boolean"}, {3, "integer"}, {4, "string"}, {5, "float"}, {6, "array"},
        {7, "object"}, {8, "char"}, {9, ""}, {11, "builtin"}, {12, "NaN"}, {13, "Infinity"}, {14, ""},
    };
    for (const auto& [kind, name] : kinds) {
        auto* pArgs = new Cfunction_args;
        pArgs->Add(Value(kind, "t"));
        EXPECT_EQ(std::string("on +\n  function args +\n    ") + name + " +\n      t\n",
                  Show(new Cstmt_on(1, nullptr, pArgs)))
            << kind;
    }
}

// ---------------------------------------------------------------------------
// The dialog

std::string ShowInDialog(CJSCompiler& compiler, std::string& functions)
{
    std::string statements;
    auto previous = CDialog::SetModalDriver([&](CDialog& dialog) {
        auto& dlg = static_cast<CCompilerTreeDlg&>(dialog);
        statements = Render(dlg.GetStatementTree(), TVI_ROOT);
        functions = Render(dlg.GetFunctionTree(), TVI_ROOT);
        EXPECT_EQ(&dlg.GetStatementTree(), dlg.GetDlgItem(CCompilerTreeDlg::IDC_STATEMENT_TREE));
        EXPECT_EQ(&dlg.GetFunctionTree(), dlg.GetDlgItem(CCompilerTreeDlg::IDC_FUNCTION_TREE));
    });
    CCompilerTreeDlg dlg("stop();", &compiler);
    dlg.DoModal();
    CDialog::SetModalDriver(previous);
    return statements;
}

TEST(CompilerTreeDialog, StatementsAboveAndFunctionsBelow)
{
    CJSCompiler compiler;
    compiler.AddStatement(Expr(Call("stop")));
    compiler.AddStatement(new Cstmt_empty(2));
    compiler.AddFunction(new Cfunction_declaration(3, "go", List({}), nullptr));
    std::string functions;
    EXPECT_EQ("Global Statements +\n"
              "  expression\n"
              "    call +\n"
              "      stop\n"
              "  empty\n",
              ShowInDialog(compiler, functions));
    EXPECT_EQ("Functions +\n"
              "  go +\n"
              "    statement list\n",
              functions);
}

TEST(CompilerTreeDialog, NoFunctionsLeavesTheRootAlone)
{
    CJSCompiler compiler;
    compiler.AddStatement(new Cstmt_empty(1));
    std::string functions;
    ShowInDialog(compiler, functions);
    EXPECT_EQ("Functions\n", functions);
}

} // namespace

namespace {

// A left-nested chain a + this + this ... of the depth.
Cexpr* Chain(int nDepth)
{
    Cexpr* pSum = Id("a");
    for (int i = 0; i < nDepth; i++)
        pSum = new Cexpr_additive(1, Tok::Plus, pSum, new Cexpr_this(1));
    return pSum;
}

// The depth of the deepest item, and its text.
void Deepest(CTreeCtrl& tree, HTREEITEM hItem, int nDepth, int& nDeepest, std::string& text)
{
    for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) {
        if (nDepth > nDeepest) {
            nDeepest = nDepth;
            text = tree.GetItemText(h).str();
        }
        Deepest(tree, h, nDepth + 1, nDeepest, text);
    }
}

TEST_F(TreeDisplayTest, AChainTooDeepToWalkEndsInAnEllipsis)
{
    std::unique_ptr<Cexpr> pShallow(Chain(10));
    m_tree.DeleteAllItems();
    pShallow->ShowTree(&m_tree, TVI_ROOT);
    int nDeepest = 0;
    std::string text;
    Deepest(m_tree, TVI_ROOT, 0, nDeepest, text);
    EXPECT_EQ("a", text);

    std::unique_ptr<Cexpr> pDeep(Chain(262144));
    m_tree.DeleteAllItems();
    pDeep->ShowTree(&m_tree, TVI_ROOT);
    nDeepest = 0;
    Deepest(m_tree, TVI_ROOT, 0, nDeepest, text);
    EXPECT_EQ("...", text);
    // Each level of the chain adds its label and "expression 1".
    EXPECT_EQ(2 * CTreeDepthGuard::kMaxDepth, nDeepest);
}

} // namespace

}  // namespace tree_display_test
