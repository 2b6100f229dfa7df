// The questions nodes answer from their children: the walks for a final
// return or throw, the static-type cache, the discarded call result, the
// declaration queries the class model reads, the trait defaults of var
// declarations and the parameter-type tables.
#include "tree_test_support.h"
#include "script/as3/AbcModule.h"

#include "script/tree/NodeSideTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tree_queries_test {

using namespace treetest;

namespace {

Cstmt* Return(Cexpr* pValue = nullptr)
{
    return new Cstmt_return(1, pValue);
}

Cstmt* Throw()
{
    return new Cstmt_throw(1, Id("e"));
}

Cstmt* Block(std::initializer_list<Cstmt*> statements)
{
    return new Cstmt_block(1, List(statements));
}

Cstmt* If(Cstmt* pThen, Cstmt* pElse = nullptr)
{
    return new Cstmt_if(1, Id("x"), pThen, pElse);
}

TEST(TreeWalks, EndsWithReturnAndThrow)
{
    struct Case
    {
        const char* source;
        std::function<Cstmt*()> make;
        int endsWithReturn;
        int endsWithThrow;
    };
    const std::vector<Case> cases = {
        {"return;", [] { return Return(); }, 1, 0},
        {"throw e;", [] { return Throw(); }, 0, 1},
        {"{}", [] { return Block({}); }, 0, 0},
        {"{ f(); return 1; }", [] { return Block({Expr(Call("f")), Return(Int("1"))}); }, 1, 0},
        {"{ return 1; f(); }", [] { return Block({Return(Int("1")), Expr(Call("f"))}); }, 0, 0},
        {"{ if (x) return 1; }", [] { return Block({If(Return(Int("1")))}); }, 1, 0},
        {"{ if (x) return 1; else y(); }", [] { return Block({If(Return(Int("1")), Expr(Call("y")))}); }, 0, 0},
        {"if (x) y(); else return;", [] { return If(Expr(Call("y")), Return()); }, 1, 0},
        {"if (x) y(); else throw e;", [] { return If(Expr(Call("y")), Throw()); }, 0, 0},
        {"if (x) throw e; else y();", [] { return If(Throw(), Expr(Call("y"))); }, 0, 1},
        {"while (x) { return; }", [] { return new Cstmt_while(1, Id("x"), Block({Return()})); }, 1, 0},
        {"do throw e; while (x);", [] { return new Cstmt_do_while(1, Id("x"), Throw()); }, 0, 1},
        {"for (;;) return;", [] { return new Cstmt_for(1, nullptr, nullptr, nullptr, nullptr, Return()); }, 1, 0},
        {"for (k in o) return;", [] { return new Cstmt_for_in(1, nullptr, Id("k"), Id("o"), Return()); }, 0, 0},
        {"x = 1;", [] { return Expr(new Cexpr_assignment(1, Tok::Assign, Id("x"), Int("1"))); }, 0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cstmt> pStatement(c.make());
        EXPECT_EQ(c.endsWithReturn, pStatement->EndsWithReturn()) << c.source;
        EXPECT_EQ(c.endsWithThrow, pStatement->EndsWithThrow()) << c.source;
    }
    std::unique_ptr<Cstmt_list> pList(List({Expr(Call("f")), Throw()}));
    EXPECT_EQ(1, pList->EndsWithThrow());
    EXPECT_EQ(0, pList->EndsWithReturn());
}

TEST(TreeWalks, SimpleReturnBlock)
{
    std::unique_ptr<Cstmt> pSimple(Block({Return(Id("a"))}));
    std::unique_ptr<Cstmt> pConditional(Block({Return(new Cexpr_quest_colon(1, Id("a"), Int("1"), Int("2")))}));
    std::unique_ptr<Cstmt> pTwo(Block({Expr(Call("f")), Return(Id("a"))}));
    std::unique_ptr<Cstmt> pBare(Block({Return()}));
    EXPECT_EQ(1, pSimple->IsSimpleReturnBlock());
    EXPECT_EQ(0, pConditional->IsSimpleReturnBlock());
    EXPECT_EQ(0, pTwo->IsSimpleReturnBlock());
    EXPECT_EQ(1, pBare->IsSimpleReturnBlock());
    EXPECT_EQ(2, pTwo->GetStatementCount());
    EXPECT_TRUE(pTwo->GetStatement(1)->IsReturn());
    EXPECT_EQ(nullptr, pTwo->GetStatement(2));
}

TEST(TreeWalks, DeclaredVariablesCountedNestedOrDirect)
{
    // { var a, b; if (x) { var c; } for (var i = 0;;) {} }
    std::unique_ptr<Cstmt> pBlock(Block({
        new Cstmt_variable(1, Vars({new Cvar_declaration("a", ""), new Cvar_declaration("b", "")})),
        If(Block({new Cstmt_variable(1, Vars({new Cvar_declaration("c", "")}))})),
        new Cstmt_for(1, Vars({new Cvar_declaration("i", "", Int("0"))}), nullptr, nullptr, nullptr, Block({})),
    }));
    EXPECT_EQ(4, pBlock->CountDeclaredVariables(1));
    EXPECT_EQ(2, pBlock->CountDeclaredVariables(0));
    EXPECT_EQ(2, pBlock->GetStatement(0)->GetDeclaredVariableCount());
}

// A node whose type the test sets; it counts how often it was computed.
class CTypedExpr : public Cexpr
{
public:
    CTypedExpr() : Cexpr(1) {}
    void GetTypeName(CAbcModule*, CString& strType) override
    {
        ++m_nComputed;
        strType = m_strType;
    }
    void GetTypePackage(CAbcModule*, CString& strPackage) override { strPackage = "flash.display"; }
    int m_nComputed = 0;
    CString m_strType = "Sprite";
};

TEST(TreeTypes, StaticTypeIsComputedOnceAndKept)
{
    CTypedExpr node;
    CString strType, strPackage;
    node.GetStaticType(nullptr, strType, strPackage);
    EXPECT_STREQ("Sprite", strType.GetString());
    EXPECT_STREQ("flash.display", strPackage.GetString());
    node.m_strType = "MovieClip";
    node.SetExpectedType("Shape", "flash.display", 1);
    node.GetStaticType(nullptr, strType, strPackage);
    EXPECT_STREQ("Sprite", strType.GetString());
    EXPECT_EQ(1, node.m_nComputed);
    ASSERT_NE(nullptr, node.FindTypeState());
    EXPECT_STREQ("Shape", node.FindTypeState()->m_strExpectedType.GetString());
    EXPECT_EQ(1, node.m_nCoerceFlag);
}

// The records kept beside the tree (an expression's type state, a name's
// extras) go with their nodes: none is left once the tree is deleted, so a
// node made later where one of them lay never finds a former record.
TEST(TreeTypes, RecordsBesideTheTreeGoWithTheirNodes)
{
    auto& states = CNodeSideTable<Cexpr::CTypeState>::Get();
    auto& extras = CNodeSideTable<Cexpr_identifier::CNameExtras>::Get();
    const size_t nStates = states.GetCount();
    const size_t nExtras = extras.GetCount();
    {
        Cexpr_identifier* pA = Id("a");
        Cexpr_identifier* pB = Id("b");
        std::unique_ptr<Cexpr> pSum(new Cexpr_additive(1, Tok::Plus, pA, pB));
        pSum->SetExpectedType("Number", "", 1);
        pB->SetExpectedType("int", "", 0);
        pA->SetQualifier("game");
        pB->MarkAttribute();
        EXPECT_EQ(nStates + 2, states.GetCount());
        EXPECT_EQ(nExtras + 2, extras.GetCount());
        EXPECT_STREQ("int", pB->FindTypeState()->m_strExpectedType.GetString());
        EXPECT_EQ(nullptr, pA->FindTypeState());
        CString strQualifier;
        pA->GetQualifier(strQualifier);
        EXPECT_STREQ("game", strQualifier.GetString());
        EXPECT_EQ(0, pA->IsAttribute());
        EXPECT_EQ(1, pB->IsAttribute());
    }
    EXPECT_EQ(nStates, states.GetCount());
    EXPECT_EQ(nExtras, extras.GetCount());
}

TEST(TreeCalls, DiscardCallResultOfAnExpressionStatement)
{
    auto* pUser = new CUserDefinedCall(1, Id("f"), nullptr, nullptr);
    std::unique_ptr<Cstmt> pCallStatement(Expr(pUser));
    auto* pMath = new CMathAbs(1, Id("abs"), Items({Int("1")}));
    std::unique_ptr<Cstmt> pMemberCall(Expr(new Cexpr_object_property(1, Id("Math"), pMath)));
    auto* pNew = new Cexpr_new(1, Id("A"), nullptr);
    std::unique_ptr<Cstmt> pNewStatement(Expr(pNew));
    std::unique_ptr<Cstmt> pAssignment(Expr(new Cexpr_assignment(1, Tok::Assign, Id("x"), Int("1"))));
    std::unique_ptr<Cstmt> pReturn(Return(new CUserDefinedCall(1, Id("g"), nullptr, nullptr)));

    Cjs_element probe;
    EXPECT_EQ(1, probe.DiscardCallResult(pCallStatement.get()));
    EXPECT_EQ(0, pUser->m_bKeepResult);
    EXPECT_EQ(1, probe.DiscardCallResult(pMemberCall.get()));
    EXPECT_EQ(0, pMath->m_bKeepResult);
    EXPECT_EQ(1, probe.DiscardCallResult(pNewStatement.get()));
    EXPECT_EQ(0, pNew->m_bKeepResult);
    EXPECT_EQ(0, probe.DiscardCallResult(pAssignment.get()));
    EXPECT_EQ(0, probe.DiscardCallResult(pReturn.get()));
    EXPECT_EQ(0, probe.DiscardCallResult(nullptr));
    auto* pKept = static_cast<CUserDefinedCall*>(pReturn->GetExpression());
    EXPECT_EQ(1, pKept->m_bKeepResult);
}

TEST(TreeCalls, ExpressionStatementTakesTheLineOfItsExpression)
{
    std::unique_ptr<Cstmt> pStatement(new Cstmt_expr(3, new Cexpr_this(7)));
    EXPECT_EQ(7, pStatement->GetLineNumber());
}

TEST(TreeCalls, XmlAccessReservesTemporariesForItsMember)
{
    // x.(a == 1): the filter needs three registers from the next free one.
    auto* pFilter = new Cexpr_equality(1, Tok::Eq, Id("a"), Int("1"));
    std::unique_ptr<Cexpr> pAccess(new Cexpr_object_property_XML(1, Id("x"), pFilter));
    int nNext = 4, nCount = 0;
    EXPECT_EQ(1, pAccess->AllocateTemporaries(nNext, nCount));
    ASSERT_NE(nullptr, pFilter->FindTypeState());
    EXPECT_EQ(4, pFilter->FindTypeState()->m_nTemporaryBase);
    EXPECT_EQ(7, nNext);
    EXPECT_EQ(1, nCount);
    std::unique_ptr<Cexpr> pPlain(new Cexpr_object_property_XML(1, Id("x"), Id("y")));
    nNext = 4;
    nCount = 0;
    EXPECT_EQ(0, pPlain->AllocateTemporaries(nNext, nCount));
    EXPECT_EQ(4, nNext);
}

// ---------------------------------------------------------------------------
// Declarations

Cexpr* Dotted(std::initializer_list<const char*> parts)
{
    Cexpr* pName = nullptr;
    for (const char* part : parts)
        pName = pName ? static_cast<Cexpr*>(new Cexpr_object_property(1, pName, Id(part))) : Id(part);
    return pName;
}

std::string Joined(const CStringArray& parts)
{
    std::string out;
    for (int i = 0; i < parts.GetSize(); i++)
        out += (i ? "|" : "") + std::string(parts[i].GetString());
    return out;
}

TEST(TreeDeclarations, ImportAndPackageNameParts)
{
    struct Case
    {
        std::initializer_list<const char*> path;
        const char* parts;
        const char* name;
        const char* package;
    };
    const Case cases[] = {
        {{"flash", "events", "Event"}, "flash|events", "Event", "flash.events"},
        {{"Foo"}, "", "Foo", ""},
        {{"a", "b", "C"}, "a|b", "C", "a.b"},
        {{"a", "*"}, "a", "*", "a"},
    };
    for (const Case& c : cases) {
        Cstmt_import import(1, Dotted(c.path));
        CStringArray parts;
        CString strName = "untouched";
        import.GetImportNameParts(parts, strName);
        EXPECT_EQ(c.parts, Joined(parts)) << c.name;
        EXPECT_STREQ(c.name, strName.GetString());
        CString strPackage;
        import.GetImportPackage(strPackage, strName);
        EXPECT_STREQ(c.package, strPackage.GetString());
    }
    CStringArray parts;
    parts.Add("first");
    Cstmt_package package(1, nullptr, Dotted({"com", "example", "app"}));
    package.GetPackageNameParts(parts);
    EXPECT_EQ("first|com|example|app", Joined(parts));
    Cstmt_package anonymous(1, nullptr, nullptr);
    parts.RemoveAll();
    anonymous.GetPackageNameParts(parts);
    EXPECT_EQ(0, parts.GetSize());
    EXPECT_EQ(0, anonymous.GetMemberCount());
    EXPECT_EQ(nullptr, anonymous.GetMember(0));
}

Cstmt* Class(const char* name)
{
    return new Cstmt_class(1, List({}), name, "public", "", "", CStringArray(), CStringArray());
}

Cstmt* Interface(const char* name)
{
    return new Cstmt_interface(1, List({}), name, "public", "", "");
}

TEST(TreeDeclarations, MainDefinitionOfAPackage)
{
    Cstmt_package classAfterInterface(1, List({Interface("I"), Class("A")}), Id("p"));
    Cstmt_package onlyInterfaces(1, List({Interface("I"), Interface("J")}), Id("p"));
    Cstmt_package function(1, List({new Cstmt_import(1, Id("X")), new Cfunction_declaration(1, "run", List({}), nullptr)}),
                           Id("p"));
    CString strName = "untouched";
    classAfterInterface.GetMainDefinitionName(strName);
    EXPECT_STREQ("A", strName.GetString());
    onlyInterfaces.GetMainDefinitionName(strName);
    EXPECT_STREQ("", strName.GetString());
    function.GetMainDefinitionName(strName);
    EXPECT_STREQ("run", strName.GetString());
    EXPECT_EQ(2, classAfterInterface.GetMemberCount());
    EXPECT_TRUE(classAfterInterface.GetMember(1)->IsClass());
}

Cstmt_embed* Embed(Citems* pArguments)
{
    return new Cstmt_embed(1, List({Expr(Call("Embed", pArguments))}));
}

Cexpr* Named(const char* name, const char* value)
{
    return new Cexpr_assignment(1, Tok::Assign, Id(name), Str(value));
}

TEST(TreeDeclarations, EmbedSourceAndFontName)
{
    struct Case
    {
        const char* what;
        std::function<Cstmt_embed*()> make;
        const char* source;
        const char* fontName;
    };
    const std::vector<Case> cases = {
        {"bare file", [] { return Embed(Items({Str("pic.png")})); }, "pic.png", ""},
        {"source =", [] { return Embed(Items({Named("source", "pic.png")})); }, "pic.png", ""},
        {"font", [] { return Embed(Items({Named("source", "a.ttf"), Named("fontName", "Arial")})); }, "a.ttf", "Arial"},
        {"bare then font", [] { return Embed(Items({Str("a.ttf"), Named("fontName", "Arial")})); }, "a.ttf", ""},
        {"other metadata", [] { return Embed(Items({Named("width", "550")})); }, "", ""},
        {"no arguments", [] { return Embed(nullptr); }, "", ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Cstmt_embed> pEmbed(c.make());
        CString strSource = "untouched", strFontName = "untouched";
        pEmbed->GetEmbedSource(strSource);
        pEmbed->GetEmbedFontName(strFontName);
        EXPECT_STREQ(c.source, strSource.GetString()) << c.what;
        EXPECT_STREQ(c.fontName, strFontName.GetString()) << c.what;
    }
}

TEST(TreeDeclarations, ClassQueriesAndInsertedMembers)
{
    CStringArray interfaces, qualifiers;
    interfaces.Add("IEventDispatcher");
    qualifiers.Add("flash.events");
    Cstmt_class cls(1, List({Expr(Id("a"))}), "A", "public final", "Sprite", "flash.display", interfaces, qualifiers);
    CString strName, strPackage, strAttributes;
    cls.GetBaseClass(strName, strPackage);
    EXPECT_STREQ("Sprite", strName.GetString());
    EXPECT_STREQ("flash.display", strPackage.GetString());
    cls.GetAttributes(strAttributes);
    EXPECT_STREQ("public final", strAttributes.GetString());
    CStringArray names, packages;
    cls.GetInterfaceLists(names, packages);
    EXPECT_EQ("IEventDispatcher", Joined(names));
    EXPECT_EQ("flash.events", Joined(packages));
    cls.InsertMember(0, Expr(Id("generated")));
    ASSERT_EQ(2, cls.GetMemberCount());
    CString strText;
    cls.GetMember(0)->GetExpression()->GetText(strText);
    EXPECT_STREQ("generated", strText.GetString());
    cls.SetFileClassName("A");
    cls.SetFilePackageName("p");
    EXPECT_STREQ("A", cls.m_strFileClassName.GetString());
    EXPECT_STREQ("p", cls.m_strFilePackageName.GetString());
    cls.m_nFileClassFlag = 1;
    cls.ClearFileClassFlag();
    EXPECT_EQ(0, cls.m_nFileClassFlag);

    Cstmt_usenamespace use(1, "mx_internal", "mx.core");
    use.GetNamespaceUse(strName, strPackage);
    EXPECT_STREQ("mx_internal", strName.GetString());
    EXPECT_STREQ("mx.core", strPackage.GetString());
    Cstmt_namespace ns(1, "ns", "public", "http://example.com");
    ns.GetNamespaceValue(strText);
    EXPECT_STREQ("http://example.com", strText.GetString());
}

TEST(TreeDeclarations, TraitDefaultOfAVarDeclaration)
{
    struct Case
    {
        const char* source;
        std::function<Cexpr*()> value;
        const char* kind;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"5", [] { return Int("5"); }, "int", "5"},
        {"-5", [] { return new Cexpr_unary(1, Tok::Minus, Int("5")); }, "int", "-5"},
        {"1.5", [] { return Float("1.5"); }, "double", "1.5"},
        {"-1.5", [] { return new Cexpr_unary(1, Tok::Minus, Float("1.5")); }, "double", "-1.5"},
        {"\"s\"", [] { return Str("s"); }, "string", "s"},
        {"true", [] { return new Cexpr_true(1); }, "true", ""},
        {"false", [] { return new Cexpr_false(1); }, "false", ""},
        {"null", [] { return new Cexpr_null(1); }, "null", ""},
        {"Infinity", [] { return new Cexpr_infinity(1); }, "infinity", ""},
        {"x", [] { return Id("x"); }, "", ""},
        {"!true", [] { return new Cexpr_unary(1, Tok::Not, new Cexpr_true(1)); }, "", ""},
        {"(none)", [] { return nullptr; }, "", ""},
    };
    for (const Case& c : cases) {
        Cstmt_variable statement(1, Vars({new Cvar_declaration("v", "Number", c.value())}));
        statement.GetDeclaration(0)->Extras().m_strAttributes = "static";
        statement.GetDeclaration(0)->Extras().m_TypeParameterNames.Add("T");
        CString strName, strAttributes, strType, strPackage, strText = "untouched", strKind = "untouched";
        CStringArray names, packages;
        statement.GetDeclarationInfo(0, strName, strAttributes, strType, strPackage, strText, strKind, names,
                                     packages);
        EXPECT_STREQ("v", strName.GetString()) << c.source;
        EXPECT_STREQ("static", strAttributes.GetString()) << c.source;
        EXPECT_STREQ("Number", strType.GetString()) << c.source;
        EXPECT_STREQ(c.kind, strKind.GetString()) << c.source;
        EXPECT_STREQ(c.text, strText.GetString()) << c.source;
        EXPECT_EQ("T", Joined(names));
        int bHasInitialiser = 0;
        statement.ForwardToDeclarations(bHasInitialiser);
        EXPECT_EQ(statement.GetDeclaration(0)->GetInitialValue() != nullptr, bHasInitialiser != 0) << c.source;
    }
}

TEST(TreeDeclarations, FirstNewDeclaration)
{
    Cstmt_variable withNew(1, Vars({new Cvar_declaration("s", "Sprite", new Cexpr_new(1, Id("Sprite"), nullptr)),
                                    new Cvar_declaration("n", "int", Int("1"))}));
    Cstmt_variable withoutNew(1, Vars({new Cvar_declaration("n", "int", Int("1"))}));
    CString strName, strType;
    EXPECT_EQ(1, withNew.GetFirstNewDeclaration(strName, strType));
    EXPECT_STREQ("s", strName.GetString());
    EXPECT_STREQ("Sprite", strType.GetString());
    EXPECT_EQ(0, withoutNew.GetFirstNewDeclaration(strName, strType));
}

TEST(TreeDeclarations, InitClipOrder)
{
    Cstmt_initclip numbered(1, List({}), "3");
    Cstmt_initclip plain(1, List({}), "");
    int nOrder = -2;
    numbered.ProcessDirective(nOrder, nullptr);
    EXPECT_EQ(3, nOrder);
    plain.ProcessDirective(nOrder, nullptr);
    EXPECT_EQ(-1, nOrder);
    nOrder = -2;
    Cstmt_empty other(1);
    other.ProcessDirective(nOrder, nullptr);
    EXPECT_EQ(-2, nOrder);
}

TEST(TreeDeclarations, ParameterTypeTables)
{
    CParmTypenameArray table;
    CStringArray first, second;
    first.Add("int");
    second.Add("Vector");
    second.Add("String");
    table.Add(first);
    table.Add(second);
    second.RemoveAll();   // the table keeps its own copy
    CStringArray out;
    out.Add("stale");
    table.GetList(1, out);
    EXPECT_EQ("Vector|String", Joined(out));
    table.GetList(5, out);
    EXPECT_EQ(0, out.GetSize());
    EXPECT_EQ(2, table.GetCount());

    Cfunction_general function(1);
    out.RemoveAll();
    out.Add("kept");
    function.GetParameterTypeNames(0, out);
    EXPECT_EQ("kept", Joined(out)) << "an empty table leaves the list alone";
    function.Extras().m_ParameterTypeNames.Add(first);
    function.GetParameterTypeNames(0, out);
    EXPECT_EQ("int", Joined(out));
    CString strType;
    function.GetTypeName(strType);
    EXPECT_STREQ("Function", strType.GetString());
}

TEST(TreeDeclarations, FunctionDeclarationBodyQueries)
{
    Cfunction_declaration function(4);
    function.Define("init",
                    Words({"a", "b"}),
                    List({new Cstmt_variable(1, Vars({new Cvar_declaration("local", "")})), Return()}), 1);
    CString strName;
    function.GetName(strName);
    EXPECT_STREQ("init", strName.GetString());
    EXPECT_EQ(2, function.GetStatementCount());
    EXPECT_EQ(2, function.GetMemberCount());
    EXPECT_TRUE(function.GetMember(1)->IsReturn());
    EXPECT_EQ(1, function.GetParameterInfo("local"));
    EXPECT_EQ(0, function.GetParameterInfo("a"));
    EXPECT_EQ(4, function.GetLine());
    EXPECT_EQ(1, function.m_bUsesArguments);
    EXPECT_EQ(2, function.GetParameters()->GetCount());
}

} // namespace

}  // namespace tree_queries_test
