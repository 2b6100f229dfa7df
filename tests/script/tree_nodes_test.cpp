// The node catalogue: every node class with its kind code, label, value type
// and children (each child given to a constructor is owned and deleted once
// with its owner), and the kind questions, each answered by its own family
// of classes and by no other.
#include "tree_test_support.h"

#include "script/as3/FunctionVariable.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tree_nodes_test {

using namespace treetest;

namespace {

struct CatalogueRow
{
    const char* className;
    int kind;
    const char* name;      // the display name (GetName)
    int valueType;         // expressions; -1 for statements and lists
    int probes;            // probe children the factory hands over
    std::function<Cjs_element*()> make;
};

std::ostream& operator<<(std::ostream& out, const CatalogueRow& row)
{
    return out << row.className << " \"" << row.name << "\"";
}

Cexpr_literalfunction* LiteralFunction()
{
    auto* pLiteral = new Cexpr_literalfunction(1);
    pLiteral->Define("", Words({"a"}), PL(), 0);
    pLiteral->SetFunction(new CProbeFunction);
    return pLiteral;
}

Cstmt_catch* Catch()
{
    auto* pCatch = new Cstmt_catch(1, "Error", "e", "");
    pCatch->SetExpression(PE());
    pCatch->SetStatement(PS());
    return pCatch;
}

Cvar_list* ProbeVars()
{
    return Vars({new Cvar_declaration("a", "int", PE())});
}

Cclauses* ProbeClauses()
{
    auto* pClauses = new Cclauses;
    auto* pClause = new Cstmt_list(1, PE());
    pClause->Add(PS());
    pClauses->Add(pClause);
    pClauses->Add(new Cstmt_list(1));   // default
    return pClauses;
}

Cexpr_pair* Pair()
{
    return new Cexpr_pair(1, "key", PE());
}

CStringArray Strings(std::initializer_list<const char*> texts)
{
    CStringArray strings;
    for (const char* text : texts)
        strings.Add(text);
    return strings;
}

#define CALL_ROW(cls) {#cls, kExprCall, "call", 0, 2, [] { return new cls(1, PE(), Items({PE()})); }}
#define NEW_ROW(cls) {#cls, kExprNew, "new", 0, 2, [] { return new cls(1, PE(), Items({PE()})); }}

const std::vector<CatalogueRow>& Catalogue()
{
    static const std::vector<CatalogueRow> rows = {
        // Statements.
        {"Cstmt_block", 0, "block", -1, 1, [] { return new Cstmt_block(1, PL()); }},
        {"Cstmt_variable", 1, "variable", -1, 1, [] { return new Cstmt_variable(1, ProbeVars()); }},
        {"Cstmt_empty", 2, "empty", -1, 0, [] { return new Cstmt_empty(1); }},
        {"Cstmt_expr", 3, "expression", -1, 1, [] { return new Cstmt_expr(1, PE()); }},
        {"Cstmt_if", 4, "if", -1, 3, [] { return new Cstmt_if(1, PE(), PS(), PS()); }},
        {"Cstmt_while", 5, "while", -1, 2, [] { return new Cstmt_while(1, PE(), PS()); }},
        {"Cstmt_for", 6, "for", -1, 5, [] { return new Cstmt_for(1, ProbeVars(), PE(), PE(), PE(), PS()); }},
        {"Cstmt_for_in", 7, "for in", -1, 4, [] { return new Cstmt_for_in(1, ProbeVars(), PE(), PE(), PS()); }},
        {"Cstmt_continue", 8, "continue", -1, 0, [] { return new Cstmt_continue(1, "outer"); }},
        {"Cstmt_break", 9, "break", -1, 0, [] { return new Cstmt_break(1, ""); }},
        {"Cstmt_return", 10, "return", -1, 1, [] { return new Cstmt_return(1, PE()); }},
        {"Cstmt_with", 11, "with", -1, 2, [] { return new Cstmt_with(1, PS(), PE()); }},
        {"Cstmt_try", 12, "try", -1, 4, [] { return new Cstmt_try(1, 0, 0, PS(), PS(), List({Catch()})); }},
        {"Cstmt_throw", 13, "throw", -1, 1, [] { return new Cstmt_throw(1, PE()); }},
        {"Cstmt_do_while", 14, "do while", -1, 2, [] { return new Cstmt_do_while(1, PE(), PS()); }},
        {"Cstmt_switch", 15, "switch", -1, 3, [] { return new Cstmt_switch(1, 0, PE(), ProbeClauses()); }},
        {"Cstmt_labeled_stmt", 16, "outer", -1, 1, [] { return new Cstmt_labeled_stmt(1, "outer", PS()); }},
        {"Cstmt_on", 17, "on", -1, 1, [] { return new Cstmt_on(1, PL(), Words({"press"})); }},
        {"Cstmt_telltarget", 18, "telltarget", -1, 1, [] { return new Cstmt_telltarget(1, PL(), Words({"/a"})); }},
        {"Cstmt_onclipevent", 19, "onclipevent", -1, 1,
         [] { return new Cstmt_onclipevent(1, PL(), Words({"load"})); }},
        {"Cstmt_include", 20, "include", -1, 0, [] { return new Cstmt_include(1, 0, 0, "a.as"); }},
        {"Cstmt_initclip", 21, "#initclip", -1, 1, [] { return new Cstmt_initclip(1, PL(), "2"); }},
        {"Cstmt_import", 22, "import", -1, 1, [] { return new Cstmt_import(1, PE()); }},
        {"Cstmt_package", 23, "package", -1, 2, [] { return new Cstmt_package(1, PL(), PE()); }},
        {"Cstmt_class", 24, "A", -1, 1,
         [] { return new Cstmt_class(1, PL(), "A", "public", "B", "", Strings({"I"}), Strings({""})); }},
        {"Cstmt_embed", 25, "embed", -1, 1, [] { return new Cstmt_embed(1, PL()); }},
        {"Cstmt_for_each", 26, "for each", -1, 4, [] { return new Cstmt_for_each(1, ProbeVars(), PE(), PE(), PS()); }},
        {"Cstmt_interface", 27, "I", -1, 1, [] { return new Cstmt_interface(1, PL(), "I", "public", "", ""); }},
        {"Cstmt_namespace", 28, "ns", -1, 0, [] { return new Cstmt_namespace(1, "ns", "public", "http://a"); }},
        {"Cstmt_usenamespace", 29, "use namespace", -1, 0, [] { return new Cstmt_usenamespace(1, "ns", ""); }},
        {"Cstmt_catch", kStmtCatch, "", -1, 2, [] { return Catch(); }},
        {"Cfunction_declaration", kStmtFunctionDeclaration, "f", -1, 1,
         [] { return new Cfunction_declaration(1, "f", PL(), Words({"a"})); }},
        {"Cfunction_literalAS3", kStmtFunctionLiteral, "", -1, 0, [] { return new Cfunction_literalAS3(1, nullptr); }},
        // The statement list: no kind; its statements and case expression.
        {"Cstmt_list", -1, "", -1, 2, [] {
             auto* pList = new Cstmt_list(1, PE());
             pList->Add(PS());
             return pList;
         }},
        // Expressions.
        {"Cexpr_comma", 0, "comma", 0, 2, [] { return new Cexpr_comma(1, PE(), PE()); }},
        {"Cexpr_assignment", 1, "set variable", 0, 2, [] { return new Cexpr_assignment(1, Tok::Assign, PE(), PE()); }},
        {"Cexpr_quest_colon", 2, "quest colon", 0, 3, [] { return new Cexpr_quest_colon(1, PE(), PE(), PE()); }},
        {"Cexpr_logical_and", 3, "logical and", 0, 2, [] { return new Cexpr_logical_and(1, PE(), PE()); }},
        {"Cexpr_logical_or", 3, "logical or", 0, 2, [] { return new Cexpr_logical_or(1, PE(), PE()); }},
        {"Cexpr_bitwise_and", 4, "bitwise and", 0, 2, [] { return new Cexpr_bitwise_and(1, PE(), PE()); }},
        {"Cexpr_bitwise_or", 4, "bitwise or", 0, 2, [] { return new Cexpr_bitwise_or(1, PE(), PE()); }},
        {"Cexpr_bitwise_xor", 4, "bitwise xor", 0, 2, [] { return new Cexpr_bitwise_xor(1, PE(), PE()); }},
        {"Cexpr_equality", 5, "==", 0, 2, [] { return new Cexpr_equality(1, Tok::Eq, PE(), PE()); }},
        {"Cexpr_nonequality", 5, "!=", 0, 2, [] { return new Cexpr_nonequality(1, Tok::Ne, PE(), PE()); }},
        {"Cexpr_strictequality", 5, "===", 0, 2, [] { return new Cexpr_strictequality(1, Tok::StrictEq, PE(), PE()); }},
        {"Cexpr_strictnonequality", 5, "!=", 0, 2,
         [] { return new Cexpr_strictnonequality(1, Tok::StrictNe, PE(), PE()); }},
        {"Cexpr_relational", 6, "<", 0, 2, [] { return new Cexpr_relational(1, Tok::Lt, PE(), PE()); }},
        {"Cexpr_relational", 6, ">", 0, 2, [] { return new Cexpr_relational(1, Tok::Gt, PE(), PE()); }},
        {"Cexpr_relational", 6, "<=", 0, 2, [] { return new Cexpr_relational(1, Tok::Le, PE(), PE()); }},
        {"Cexpr_relational", 6, ">=", 0, 2, [] { return new Cexpr_relational(1, Tok::Ge, PE(), PE()); }},
        {"Cexpr_relational", 6, "relational", 0, 2, [] { return new Cexpr_relational(1, Tok::In, PE(), PE()); }},
        {"Cexpr_shift", 7, "shift", 0, 2, [] { return new Cexpr_shift(1, Tok::Shl, PE(), PE()); }},
        {"Cexpr_multiplicative", 8, "multiply", 0, 2, [] { return new Cexpr_multiplicative(1, Tok::Star, PE(), PE()); }},
        {"Cexpr_divide", 8, "divide", 0, 2, [] { return new Cexpr_divide(1, Tok::Slash, PE(), PE()); }},
        {"Cexpr_modulo", 8, "modulo", 0, 2, [] { return new Cexpr_modulo(1, Tok::Percent, PE(), PE()); }},
        {"Cexpr_additive", 9, "add", 0, 2, [] { return new Cexpr_additive(1, Tok::Plus, PE(), PE()); }},
        {"Cexpr_subtractive", 9, "subtract", 0, 2, [] { return new Cexpr_subtractive(1, Tok::Minus, PE(), PE()); }},
        {"Cexpr_this", 10, "this", 0, 0, [] { return new Cexpr_this(1); }},
        {"Cexpr_null", 11, "null", 1, 0, [] { return new Cexpr_null(1); }},
        {"Cexpr_true", 12, "true", 2, 0, [] { return new Cexpr_true(1); }},
        {"Cexpr_false", 13, "false", 2, 0, [] { return new Cexpr_false(1); }},
        {"Cexpr_identifier", 14, "identifier expression", 0, 0, [] { return Id("a"); }},
        {"Cexpr_float", 15, "float", 5, 0, [] { return Float("1.5"); }},
        {"Cexpr_integer", 16, "integer", 3, 0, [] { return Int("1"); }},
        {"Cexpr_hex", 16, "integer", 3, 0, [] { return new Cexpr_hex(1, Value(CTokenValue::kInteger, "257")); }},
        {"Cexpr_string", 17, "string", 4, 0, [] { return Str("s"); }},
        {"Cexpr_call", 18, "call", 0, 2, [] { return new Cexpr_call(1, PE(), Items({PE()})); }},
        {"Cexpr_object_property", 19, "object property", 0, 2, [] { return new Cexpr_object_property(1, PE(), PE()); }},
        {"Cexpr_object_array", 20, "object array", 0, 2, [] { return new Cexpr_object_array(1, PE(), PE()); }},
        {"Cexpr_new", 21, "new", 0, 2, [] { return new Cexpr_new(1, PE(), Items({PE()})); }},
        {"Cexpr_postfix", 26, "postfix", 0, 1, [] { return new Cexpr_postfix(1, Tok::PlusPlus, PE()); }},
        {"Cexpr_unary", 27, "unary", 0, 1, [] { return new Cexpr_unary(1, Tok::Minus, PE()); }},
        {"Cexpr_regexp", 28, "regexp expression", 11, 0,
         [] { return new Cexpr_regexp(1, Value(CTokenValue::kString, "/a+"), Value(CTokenValue::kString, "g")); }},
        {"Cexpr_array_initializer", 29, "array initializer expression", 6, 1,
         [] { return new Cexpr_array_initializer(1, Items({PE(), nullptr})); }},
        {"Cexpr_object_initializer", 30, "object initializer expression", 7, 1,
         [] { return new Cexpr_object_initializer(1, Items({Pair()})); }},
        {"Cexpr_object_variable", 31, "object variable", 0, 2, [] { return new Cexpr_object_variable(1, PE(), PE()); }},
        {"CUserDefinedCall", 32, "call", 0, 2, [] { return new CUserDefinedCall(1, PE(), Items({PE()}), nullptr); }},
        {"Cexpr_undefined", 33, "undefined", 0, 0, [] { return new Cexpr_undefined(1); }},
        {"Cexpr_nan", 34, "NaN", 12, 0, [] { return new Cexpr_nan(1); }},
        {"Cexpr_xml", 35, "xml string", 14, 0, [] { return new Cexpr_xml(1, Value(CTokenValue::kXml, "<a/>")); }},
        {"Cexpr_is", 36, "is", 0, 2, [] { return new Cexpr_is(1, PE(), PE()); }},
        {"Cexpr_as", 37, "as", 0, 2, [] { return new Cexpr_as(1, PE(), PE()); }},
        {"Cexpr_literalfunction", 38, "", 0, 2, [] { return LiteralFunction(); }},
        {"Cexpr_in", 39, "in", 0, 2, [] { return new Cexpr_in(1, PE(), PE()); }},
        {"Cexpr_infinity", 40, "Infinity", 13, 0, [] { return new Cexpr_infinity(1); }},
        {"Cexpr_object_property_XML", 41, "object property XML", 0, 2,
         [] { return new Cexpr_object_property_XML(1, PE(), PE()); }},
        {"Cexpr_object_array_XML", 41, "object property XML", 0, 2,
         [] { return new Cexpr_object_array_XML(1, PE(), PE()); }},
        {"Cexpr_object_array_XML2", 41, "object property XML", 0, 2,
         [] { return new Cexpr_object_array_XML2(1, PE(), PE()); }},
        {"Cexpr_pair", 0, "pair", 0, 1, [] { return Pair(); }},
        // The built-in calls.
        CALL_ROW(CFlashObjectCall), CALL_ROW(CFlashNoPopCall), CALL_ROW(CFlashPopCall), CALL_ROW(CMathAbs),
        CALL_ROW(CMathAcos), CALL_ROW(CMathAsin), CALL_ROW(CMathAtan), CALL_ROW(CMathAtan2), CALL_ROW(CMathCeil),
        CALL_ROW(CMathCos), CALL_ROW(CMathExp), CALL_ROW(CMathFloor), CALL_ROW(CMathLog), CALL_ROW(CMathMax),
        CALL_ROW(CMathMin), CALL_ROW(CMathPow), CALL_ROW(CMathRandom), CALL_ROW(CMathRound), CALL_ROW(CMathSin),
        CALL_ROW(CMathSqrt), CALL_ROW(CMathTan), CALL_ROW(CMouseHide), CALL_ROW(CMouseShow),
        CALL_ROW(CScriptUpdateAfterEvent), CALL_ROW(CScriptDuplicateMovieClip), CALL_ROW(CScriptEval),
        CALL_ROW(CScriptFSCommand), CALL_ROW(CScriptGetProperty), CALL_ROW(CScriptGetTimer), CALL_ROW(CScriptGetUrl),
        CALL_ROW(CScriptGoToAndPlay), CALL_ROW(CScriptGoToAndStop), CALL_ROW(CScriptLoadMovie),
        CALL_ROW(CScriptLoadVariables), CALL_ROW(CScriptLoadVariablesNum), CALL_ROW(CScriptNextFrame),
        CALL_ROW(CScriptPlayMovie), CALL_ROW(CScriptPrevFrame), CALL_ROW(CScriptPrint), CALL_ROW(CScriptSetProperty),
        CALL_ROW(CScriptStartDrag), CALL_ROW(CScriptStopDrag), CALL_ROW(CScriptStopMovie), CALL_ROW(CScriptStopSounds),
        CALL_ROW(CScriptSuper), CALL_ROW(CScriptToggleQuality), CALL_ROW(CScriptUnloadMovie),
        // The constructions.
        NEW_ROW(Cexpr_newArray), NEW_ROW(Cexpr_newColor), NEW_ROW(Cexpr_newContextMenu),
        NEW_ROW(Cexpr_newContextMenuItem), NEW_ROW(Cexpr_newDate), NEW_ROW(Cexpr_newError), NEW_ROW(Cexpr_newLoadVars),
        NEW_ROW(Cexpr_newMovieClip), NEW_ROW(Cexpr_newMovieClipLoader), NEW_ROW(Cexpr_newNetConnection),
        NEW_ROW(Cexpr_newNetStream), NEW_ROW(Cexpr_newObject), NEW_ROW(Cexpr_newPrintJob), NEW_ROW(Cexpr_newSound),
        NEW_ROW(Cexpr_newString), NEW_ROW(Cexpr_newTextFormat), NEW_ROW(Cexpr_newXML), NEW_ROW(Cexpr_newXMLSocket),
        {"Cexpr_newIntrinsicClass", kExprNew, "newIntrinsicClass", 0, 2,
         [] { return new Cexpr_newIntrinsicClass(1, "Matrix3D", PE(), Items({PE()})); }},
        {"Cexpr_newFunction", kExprNew, "newFunction", 0, 2, [] { return new Cexpr_newFunction(1, PE(), Items({PE()})); }},
        {"Cexpr_newObjectProperty", kExprNew, "newObjectProperty", 0, 2,
         [] { return new Cexpr_newObjectProperty(1, PE(), Items({PE()})); }},
        {"Cexpr_newObjectArray", kExprNew, "newObjectProperty", 0, 2,
         [] { return new Cexpr_newObjectArray(1, PE(), Items({PE()})); }},
    };
    return rows;
}
#undef CALL_ROW
#undef NEW_ROW

class TreeCatalogueTest : public ::testing::TestWithParam<CatalogueRow>
{
};

TEST_P(TreeCatalogueTest, ClassKindLabelAndOwnedChildren)
{
    const CatalogueRow& row = GetParam();
    Alive() = 0;
    Cjs_element* pNode = row.make();
    EXPECT_EQ(row.probes, Alive()) << "children held";
    EXPECT_STREQ(row.className, pNode->GetRuntimeClass()->m_lpszClassName);
    CString strName;
    pNode->GetName(strName);
    EXPECT_STREQ(row.name, strName.GetString());
    if (const auto* pStatement = dynamic_cast<const Cstmt*>(pNode)) {
        EXPECT_EQ(row.kind, pStatement->m_nKind);
    } else if (const auto* pExpression = dynamic_cast<const Cexpr*>(pNode)) {
        EXPECT_EQ(row.kind, pExpression->m_nKind);
        EXPECT_EQ(row.valueType, pExpression->m_nValueType);
    }
    EXPECT_EQ(1, pNode->m_nFlag);
    EXPECT_EQ(1, pNode->GetLineNumber());
    delete pNode;
    EXPECT_EQ(0, Alive()) << "children deleted with the node";
}

INSTANTIATE_TEST_SUITE_P(Nodes, TreeCatalogueTest, ::testing::ValuesIn(Catalogue()));

TEST(TreeCatalogue, ListsDeleteTheirItemsAndFunctionsNotTheirNestedOnes)
{
    Alive() = 0;
    auto* pItems = Items({PE(), nullptr, PE()});
    EXPECT_EQ(3, pItems->GetCount());
    EXPECT_EQ(nullptr, pItems->GetAt(1));   // a hole
    delete pItems;

    auto* pClauses = ProbeClauses();
    delete pClauses;

    auto* pOuter = new Cfunction_declaration(1, "outer", PL(), nullptr);
    auto* pNested = new CProbeFunction;
    pOuter->AddNestedFunction(pNested);
    EXPECT_EQ(1, pOuter->GetNestedFunctionCount());
    EXPECT_EQ(pNested, pOuter->GetNestedFunction(0));
    delete pOuter;
    EXPECT_EQ(1, Alive()) << "the nested function is listed, not owned";
    delete pNested;
    EXPECT_EQ(0, Alive());
}

// A local variable record that counts itself among the probes.
class CProbeVariable : public CFunctionVariable
{
public:
    explicit CProbeVariable(const char* name) : CFunctionVariable(name, nullptr, "", 0, 1, 1) { ++Alive(); }
    ~CProbeVariable() override { --Alive(); }
};

TEST(TreeCatalogue, FunctionsOwnTheirLocalVariableRecords)
{
    Alive() = 0;
    auto* pFunction = new Cfunction_declaration(1, "f", PL(), nullptr);
    pFunction->AddVariable(new CProbeVariable("a"));
    pFunction->AddVariable(new CProbeVariable("b"));
    ASSERT_EQ(2, pFunction->GetVariableCount());
    EXPECT_STREQ("b", pFunction->GetVariable(1)->m_strName.GetString());
    EXPECT_EQ(nullptr, pFunction->GetVariable(2));
    EXPECT_EQ(3, Alive());
    delete pFunction;
    EXPECT_EQ(0, Alive());
}

TEST(TreeCatalogue, TreesOfAnyDepthAreDeletedWithoutExhaustingTheStack)
{
    // A left-nested chain of operators (a + 1 + 1 ...) and a right-nested
    // chain of assignments (a = a = ...), deeper than a recursive deletion
    // survives.
    constexpr int kDepth = 262144;
    Alive() = 0;
    Cexpr* pSum = PE();
    for (int i = 0; i < kDepth; i++)
        pSum = new Cexpr_additive(1, Tok::Plus, pSum, new Cexpr_this(1));
    Cexpr* pAssignments = PE();
    for (int i = 0; i < kDepth; i++)
        pAssignments = new Cexpr_assignment(1, Tok::Assign, new Cexpr_this(1), pAssignments);
    EXPECT_EQ(2, Alive());
    delete pSum;
    std::unique_ptr<Cjs_element> pOwned(new Cstmt_expr(1, pAssignments));
    pOwned.reset();
    EXPECT_EQ(0, Alive());
}

TEST(TreeCatalogue, StatementListsOfAnyLengthAreDeletedWhole)
{
    // A script's statements are deleted a few hundred at a time: around and
    // across that count every statement and every node below it goes, and
    // empty places are passed over.
    for (int nCount : {1, 255, 256, 257, 1000}) {
        Alive() = 0;
        std::vector<Cstmt*> statements;
        for (int i = 0; i < nCount; i++)
            statements.push_back(i % 7 == 3 ? nullptr
                                            : new Cstmt_expr(1, new Cexpr_additive(1, Tok::Plus, PE(), PE())));
        QxDeleteChildren(statements);
        EXPECT_EQ(0, Alive()) << nCount << " statements";
    }
}

TEST(TreeCatalogue, WideNodesDeepInATreeAreDeletedWhole)
{
    // While a tree is deleted the nodes still to go wait in a list, which
    // grows when a wide node adds its items: arrays of many items (each a
    // small subtree) below a statement list, reached once the deletion is
    // under way, and several side by side, so that the list grows again
    // while nodes queued before the growth still wait.
    struct Case
    {
        int nItems;
        int nArrays;
    };
    const Case cases[] = {{1, 1}, {1023, 1}, {1024, 1}, {1025, 2}, {5000, 2}, {70000, 3}};
    for (const Case& c : cases) {
        Alive() = 0;
        auto* pList = new Cstmt_list(1);
        int nProbes = 0;
        for (int a = 0; a < c.nArrays; ++a) {
            auto* pItems = new Citems;
            for (int i = 0; i < c.nItems; ++i) {
                if (i % 5 == 2) {
                    pItems->Add(PE());
                    nProbes += 1;
                } else {
                    pItems->Add(new Cexpr_additive(1, Tok::Plus, PE(), new Cexpr_additive(1, Tok::Plus, PE(), PE())));
                    nProbes += 3;
                }
            }
            pList->Add(new Cstmt_expr(1, new Cexpr_array_initializer(1, pItems)));
        }
        ASSERT_EQ(nProbes, Alive());
        delete pList;
        EXPECT_EQ(0, Alive()) << c.nArrays << " arrays of " << c.nItems << " items";
    }
}

TEST(TreeCatalogue, SettersReplaceAndDeleteWhatTheyHeld)
{
    Alive() = 0;
    auto* pWith = new Cstmt_with(1, nullptr, PE());
    pWith->SetBody(PS());
    pWith->SetBody(PS());
    EXPECT_EQ(2, Alive());
    auto* pCatch = new Cstmt_catch(1, "", "e", "");
    pCatch->SetExpression(PE());
    pCatch->SetExpression(PE());
    pCatch->SetStatement(PS());
    auto* pList = new Cstmt_list(1);
    pList->SetCaseExpression(PE());
    pList->SetCaseExpression(PE());
    auto* pDeclaration = new Cvar_declaration("a", "", PE());
    pDeclaration->SetInitialiser(PE());
    auto* pPair = new Cexpr_pair(1, "k", PE());
    pPair->SetValue(PE());
    auto* pLiteral = new Cexpr_literalfunction(1);
    pLiteral->Define("f", nullptr, PL(), 0);
    pLiteral->Define("f", nullptr, PL(), 0);
    pLiteral->SetFunction(new CProbeFunction);
    pLiteral->SetFunction(new CProbeFunction);
    EXPECT_EQ(9, Alive());   // one of each pair: the replaced ones are gone
    delete pWith;
    delete pCatch;
    delete pList;
    delete pDeclaration;
    delete pPair;
    delete pLiteral;
    EXPECT_EQ(0, Alive());
}

// ---------------------------------------------------------------------------
// Kind questions: a sample of every family; each question is answered 1 by
// the samples named and 0 by all others.

using Sample = std::pair<std::string, std::function<Cexpr*()>>;

std::vector<Sample> ExpressionSamples()
{
    return {
        {"identifier", [] { return Id("a"); }},
        {"_alpha", [] { return Id("_alpha"); }},
        {"this", [] { return new Cexpr_this(1); }},
        {"null", [] { return new Cexpr_null(1); }},
        {"true", [] { return new Cexpr_true(1); }},
        {"false", [] { return new Cexpr_false(1); }},
        {"NaN", [] { return new Cexpr_nan(1); }},
        {"Number.NaN", [] { return new Cexpr_object_property(1, Id("Number"), Id("NaN")); }},
        {"Infinity", [] { return new Cexpr_infinity(1); }},
        {"0", [] { return Int("0"); }},
        {"7", [] { return Int("7"); }},
        {"0x101", [] { return new Cexpr_hex(1, Value(CTokenValue::kInteger, "257")); }},
        {"0.0", [] { return Float("0.0"); }},
        {"1.5", [] { return Float("1.5"); }},
        {"string", [] { return Str("s"); }},
        {"xml", [] { return new Cexpr_xml(1, Value(CTokenValue::kXml, "<a/>")); }},
        {"a.b.c", [] { return new Cexpr_object_property(1, new Cexpr_object_property(1, Id("a"), Id("b")), Id("c")); }},
        {"a[0]", [] { return new Cexpr_object_array(1, Id("a"), Int("0")); }},
        {"x.y xml", [] { return new Cexpr_object_property_XML(1, Id("x"), Id("y")); }},
        {"[]", [] { return new Cexpr_array_initializer(1, nullptr); }},
        {"[1]", [] { return new Cexpr_array_initializer(1, Items({Int("1")})); }},
        {"function", [] { return new Cexpr_literalfunction(1); }},
        {"a = 1", [] { return new Cexpr_assignment(1, Tok::Assign, Id("a"), Int("1")); }},
        {"a ? b : c", [] { return new Cexpr_quest_colon(1, Id("a"), Id("b"), Id("c")); }},
        {"a && b", [] { return new Cexpr_logical_and(1, Id("a"), Id("b")); }},
        {"a || b", [] { return new Cexpr_logical_or(1, Id("a"), Id("b")); }},
        {"a & b", [] { return new Cexpr_bitwise_and(1, Id("a"), Id("b")); }},
        {"a ^ b", [] { return new Cexpr_bitwise_xor(1, Id("a"), Id("b")); }},
        {"a == b", [] { return new Cexpr_equality(1, Tok::Eq, Id("a"), Id("b")); }},
        {"a != b", [] { return new Cexpr_nonequality(1, Tok::Ne, Id("a"), Id("b")); }},
        {"a !== b", [] { return new Cexpr_strictnonequality(1, Tok::StrictNe, Id("a"), Id("b")); }},
        {"a < b", [] { return new Cexpr_relational(1, Tok::Lt, Id("a"), Id("b")); }},
        {"a > b", [] { return new Cexpr_relational(1, Tok::Gt, Id("a"), Id("b")); }},
        {"a >= b", [] { return new Cexpr_relational(1, Tok::Ge, Id("a"), Id("b")); }},
        {"a << b", [] { return new Cexpr_shift(1, Tok::Shl, Id("a"), Id("b")); }},
        {"a * b", [] { return new Cexpr_multiplicative(1, Tok::Star, Id("a"), Id("b")); }},
        {"a / b", [] { return new Cexpr_divide(1, Tok::Slash, Id("a"), Id("b")); }},
        {"180 / Math.PI", [] {
             return new Cexpr_divide(1, Tok::Slash, Int("180"), new Cexpr_object_property(1, Id("Math"), Id("PI")));
         }},
        {"a % b", [] { return new Cexpr_modulo(1, Tok::Percent, Id("a"), Id("b")); }},
        {"a + b", [] { return new Cexpr_additive(1, Tok::Plus, Id("a"), Id("b")); }},
        {"a - b", [] { return new Cexpr_subtractive(1, Tok::Minus, Id("a"), Id("b")); }},
        {"-a", [] { return new Cexpr_unary(1, Tok::Minus, Id("a")); }},
        {"-1", [] { return new Cexpr_unary(1, Tok::Minus, Int("1")); }},
        {"-1.5", [] { return new Cexpr_unary(1, Tok::Minus, Float("1.5")); }},
        {"!a", [] { return new Cexpr_unary(1, Tok::Not, Id("a")); }},
        {"typeof a", [] { return new Cexpr_unary(1, Tok::Typeof, Id("a")); }},
        {"delete a", [] { return new Cexpr_unary(1, Tok::Delete, Id("a")); }},
        {"a++", [] { return new Cexpr_postfix(1, Tok::PlusPlus, Id("a")); }},
        {"a is B", [] { return new Cexpr_is(1, Id("a"), Id("B")); }},
        {"a as B", [] { return new Cexpr_as(1, Id("a"), Id("B")); }},
        {"a as Class", [] { return new Cexpr_as(1, Id("a"), Id("Class")); }},
        {"a in b", [] { return new Cexpr_in(1, Id("a"), Id("b")); }},
        {"f()", [] { return Call("f"); }},
        {"user f()", [] { return new CUserDefinedCall(1, Id("f"), nullptr, nullptr); }},
        {"Math.abs()", [] { return new CMathAbs(1, Id("abs"), Items({Int("1")})); }},
        {"stop()", [] { return new CScriptStopMovie(1, Id("stop"), nullptr); }},
        {"super()", [] { return new CScriptSuper(1, Id("super"), nullptr); }},
        {"new A()", [] { return new Cexpr_new(1, Id("A"), nullptr); }},
        {"new f()", [] { return new Cexpr_newFunction(1, Id("f"), nullptr); }},
        {"new a[0]()", [] { return new Cexpr_newObjectArray(1, new Cexpr_object_array(1, Id("a"), Int("0")), nullptr); }},
        {"a, b", [] { return new Cexpr_comma(1, Id("a"), Id("b")); }},
    };
}

const std::map<std::string, std::pair<std::function<int(const Cexpr&)>, std::set<std::string>>>& ExpressionQuestions()
{
    static const std::map<std::string, std::pair<std::function<int(const Cexpr&)>, std::set<std::string>>> table = {
        {"IsIdentifier", {[](const Cexpr& e) { return e.IsIdentifier(); }, {"identifier", "_alpha"}}},
        {"IsMovieClipProperty", {[](const Cexpr& e) { return e.IsMovieClipProperty(); }, {"_alpha"}}},
        {"IsThis", {[](const Cexpr& e) { return e.IsThis(); }, {"this"}}},
        {"IsNull", {[](const Cexpr& e) { return e.IsNull(); }, {"null"}}},
        {"IsTrue", {[](const Cexpr& e) { return e.IsTrue(); }, {"true"}}},
        {"IsFalse", {[](const Cexpr& e) { return e.IsFalse(); }, {"false"}}},
        {"IsNaN", {[](const Cexpr& e) { return e.IsNaN(); }, {"NaN", "Number.NaN"}}},
        {"IsInfinity", {[](const Cexpr& e) { return e.IsInfinity(); }, {"Infinity"}}},
        {"IsInteger", {[](const Cexpr& e) { return e.IsInteger(); }, {"0", "7", "0x101"}}},
        {"IsZero", {[](const Cexpr& e) { return e.IsZero(); }, {"0"}}},
        {"IsHex", {[](const Cexpr& e) { return e.IsHex(); }, {"0x101"}}},
        {"IsFloat", {[](const Cexpr& e) { return e.IsFloat(); }, {"0.0", "1.5"}}},
        {"IsFloatZero", {[](const Cexpr& e) { return e.IsFloatZero(); }, {"0.0"}}},
        {"IsString", {[](const Cexpr& e) { return e.IsString(); }, {"string"}}},
        {"IsXml", {[](const Cexpr& e) { return e.IsXml(); }, {"xml"}}},
        {"IsMemberAccess", {[](const Cexpr& e) { return e.IsMemberAccess(); }, {"Number.NaN", "a.b.c", "x.y xml"}}},
        {"IsChainedMemberAccess", {[](const Cexpr& e) { return e.IsChainedMemberAccess(); }, {"a.b.c"}}},
        {"IsXmlMemberAccess", {[](const Cexpr& e) { return e.IsXmlMemberAccess(); }, {"x.y xml"}}},
        {"IsIndexAccess", {[](const Cexpr& e) { return e.IsIndexAccess(); }, {"a[0]"}}},
        {"IsArrayInitializer", {[](const Cexpr& e) { return e.IsArrayInitializer(); }, {"[]", "[1]"}}},
        {"IsEmptyArrayInitializer", {[](const Cexpr& e) { return e.IsEmptyArrayInitializer(); }, {"[]"}}},
        {"IsFunctionLiteral", {[](const Cexpr& e) { return e.IsFunctionLiteral(); }, {"function"}}},
        {"IsAssignment", {[](const Cexpr& e) { return e.IsAssignment(); }, {"a = 1"}}},
        {"IsConditional", {[](const Cexpr& e) { return e.IsConditional(); }, {"a ? b : c"}}},
        {"IsLogicalOr", {[](const Cexpr& e) { return e.IsLogicalOr(); }, {"a || b"}}},
        {"IsEquality", {[](const Cexpr& e) { return e.IsEquality(); }, {"a == b", "a != b", "a !== b"}}},
        {"IsNonEquality", {[](const Cexpr& e) { return e.IsNonEquality(); }, {"a != b", "a !== b"}}},
        {"IsRelational", {[](const Cexpr& e) { return e.IsRelational(); }, {"a < b", "a > b", "a >= b"}}},
        {"IsLess", {[](const Cexpr& e) { return e.IsLess(); }, {"a < b"}}},
        {"IsGreater", {[](const Cexpr& e) { return e.IsGreater(); }, {"a > b"}}},
        {"IsGreaterOrEqual", {[](const Cexpr& e) { return e.IsGreaterOrEqual(); }, {"a >= b"}}},
        {"IsShift", {[](const Cexpr& e) { return e.IsShift(); }, {"a << b"}}},
        {"IsMultiply", {[](const Cexpr& e) { return e.IsMultiply(); }, {"a * b", "a / b", "180 / Math.PI", "a % b"}}},
        {"IsDivide", {[](const Cexpr& e) { return e.IsDivide(); }, {"a / b", "180 / Math.PI"}}},
        {"IsRadiansToDegrees", {[](const Cexpr& e) { return e.IsRadiansToDegrees(); }, {"180 / Math.PI"}}},
        {"IsAddition", {[](const Cexpr& e) { return e.IsAddition(); }, {"a + b", "a - b"}}},
        {"IsSubtraction", {[](const Cexpr& e) { return e.IsSubtraction(); }, {"a - b"}}},
        {"IsNegation", {[](const Cexpr& e) { return e.IsNegation(); }, {"-a", "-1", "-1.5"}}},
        {"IsNegativeInteger", {[](const Cexpr& e) { return e.IsNegativeInteger(); }, {"-1"}}},
        {"IsNegativeFloat", {[](const Cexpr& e) { return e.IsNegativeFloat(); }, {"-1.5"}}},
        {"IsNot", {[](const Cexpr& e) { return e.IsNot(); }, {"!a"}}},
        {"IsIs", {[](const Cexpr& e) { return e.IsIs(); }, {"a is B"}}},
        {"IsAs", {[](const Cexpr& e) { return e.IsAs(); }, {"a as B", "a as Class"}}},
        {"IsAsClass", {[](const Cexpr& e) { return e.IsAsClass(); }, {"a as Class"}}},
        {"IsCall", {[](const Cexpr& e) { return e.IsCall(); },
                    {"user f()", "Math.abs()", "new A()", "new f()", "new a[0]()"}}},
        {"IsCallExpression", {[](const Cexpr& e) { return e.IsCallExpression(); },
                              {"f()", "user f()", "Math.abs()", "stop()", "super()"}}},
        {"IsUserDefinedCall", {[](const Cexpr& e) { return e.IsUserDefinedCall(); }, {"user f()"}}},
        {"IsSuperCall", {[](const Cexpr& e) { return e.IsSuperCall(); }, {"super()"}}},
        {"IsNew", {[](const Cexpr& e) { return e.IsNew(); }, {"new A()", "new f()", "new a[0]()"}}},
        {"IsNewFunction", {[](const Cexpr& e) { return e.IsNewFunction(); }, {"new f()"}}},
        {"IsNewObjectArray", {[](const Cexpr& e) { return e.IsNewObjectArray(); }, {"new a[0]()"}}},
        {"IsBinaryOperator", {[](const Cexpr& e) { return e.IsBinaryOperator(); },
                              {"a && b", "a || b", "a & b", "a ^ b", "a << b", "a * b", "a / b", "180 / Math.PI",
                               "a % b", "a + b", "a - b"}}},
        {"HasPrimitiveResult", {[](const Cexpr& e) { return e.HasPrimitiveResult(); },
                                {"true", "false", "a && b", "a || b", "a ^ b", "a == b", "a != b", "a !== b", "a < b",
                                 "a > b", "a >= b", "-a", "-1", "-1.5", "!a", "typeof a", "a is B", "a in b"}}},
    };
    return table;
}

TEST(TreeQuestions, EachExpressionQuestionIsAnsweredByItsOwnFamilyOnly)
{
    std::vector<std::pair<std::string, std::unique_ptr<Cexpr>>> samples;
    for (auto& [name, make] : ExpressionSamples())
        samples.emplace_back(name, std::unique_ptr<Cexpr>(make()));
    for (const auto& [question, entry] : ExpressionQuestions()) {
        const auto& [ask, expected] = entry;
        for (const auto& [name, pNode] : samples) {
            const bool bExpected = expected.count(name) > 0;
            EXPECT_EQ(bExpected, ask(*pNode) != 0) << question << " of " << name;
        }
        for (const std::string& name : expected)
            EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [&](const auto& s) { return s.first == name; }))
                << question << " names an unknown sample " << name;
    }
}

TEST(TreeQuestions, EachStatementQuestionIsAnsweredByItsOwnClassOnly)
{
    struct Question
    {
        const char* name;
        std::function<int(const Cstmt&)> ask;
        const char* answeredBy;
    };
    const std::vector<Question> questions = {
        {"IsExpressionStatement", [](const Cstmt& s) { return s.IsExpressionStatement(); }, "Cstmt_expr"},
        {"IsBreak", [](const Cstmt& s) { return s.IsBreak(); }, "Cstmt_break"},
        {"IsImport", [](const Cstmt& s) { return s.IsImport(); }, "Cstmt_import"},
        {"IsUseNamespace", [](const Cstmt& s) { return s.IsUseNamespace(); }, "Cstmt_usenamespace"},
        {"IsEmbed", [](const Cstmt& s) { return s.IsEmbed(); }, "Cstmt_embed"},
        {"IsTry", [](const Cstmt& s) { return s.IsTry(); }, "Cstmt_try"},
        {"IsCatch", [](const Cstmt& s) { return s.IsCatch(); }, "Cstmt_catch"},
        {"IsEmpty", [](const Cstmt& s) { return s.IsEmpty(); }, "Cstmt_empty"},
        {"IsReturn", [](const Cstmt& s) { return s.IsReturn(); }, "Cstmt_return"},
        {"IsIf", [](const Cstmt& s) { return s.IsIf(); }, "Cstmt_if"},
        {"IsPackage", [](const Cstmt& s) { return s.IsPackage(); }, "Cstmt_package"},
        {"IsClass", [](const Cstmt& s) { return s.IsClass(); }, "Cstmt_class"},
        {"IsInterface", [](const Cstmt& s) { return s.IsInterface(); }, "Cstmt_interface"},
        {"IsNamespace", [](const Cstmt& s) { return s.IsNamespace(); }, "Cstmt_namespace"},
        {"IsFunctionDeclaration", [](const Cstmt& s) { return s.IsFunctionDeclaration(); }, "Cfunction_declaration"},
        {"IsFunctionLiteral", [](const Cstmt& s) { return s.IsFunctionLiteral(); }, "Cfunction_literalAS3"},
        {"IsVariableStatement", [](const Cstmt& s) { return s.IsVariableStatement(); }, "Cstmt_variable"},
        {"IsBlock", [](const Cstmt& s) { return s.IsBlock(); }, "Cstmt_block"},
    };
    for (const CatalogueRow& row : Catalogue()) {
        std::unique_ptr<Cjs_element> pNode(row.make());
        const auto* pStatement = dynamic_cast<const Cstmt*>(pNode.get());
        if (!pStatement)
            continue;
        for (const Question& question : questions)
            EXPECT_EQ(std::string(question.answeredBy) == row.className, question.ask(*pStatement) != 0)
                << question.name << " of " << row.className;
    }
}

// Names and literals keep their text whole: empty, longer than a string's
// own buffer, with a zero byte inside, and longer than the node pool's
// largest piece (such a text comes from the general heap). A negated number
// literal makes its new text from its own.
TEST(TreeTexts, NamesAndLiteralsKeepTheirTextWhole)
{
    const std::vector<std::string> texts = {"", "x", "a_name_of_more_than_sixteen_bytes", std::string("a\0b", 3),
                                            std::string(1500, 'q')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        std::unique_ptr<Cexpr_identifier> pName(new Cexpr_identifier(1, CString(text)));
        std::unique_ptr<Cexpr_string> pString(new Cexpr_string(1, CTokenValue(CTokenValue::kString, CString(text))));
        EXPECT_EQ(text, pName->Text().str());
        EXPECT_EQ(text, QxTextOf(pName.get()).str());
        EXPECT_EQ(text, QxTextOf(pString.get()).str());
        EXPECT_EQ(CTokenValue::kString, pString->GetTokenKind());
    }
    std::unique_ptr<Cexpr> pInteger(Int("12"));
    pInteger->Negate();
    pInteger->Negate();
    EXPECT_EQ("--12", QxTextOf(pInteger.get()).str());
    std::unique_ptr<Cexpr> pFloat(Float("0.0"));
    EXPECT_EQ(1, pFloat->IsFloatZero());
    pFloat->Negate();
    EXPECT_EQ("-0.0", QxTextOf(pFloat.get()).str());
    EXPECT_EQ(0, pFloat->IsFloatZero());
}

TEST(TreeQuestions, LogicalOperatorsOfTwoBooleansAreBoolean)
{
    std::unique_ptr<Cexpr> pBoth(new Cexpr_logical_and(1, new Cexpr_true(1), new Cexpr_false(1)));
    std::unique_ptr<Cexpr> pEither(new Cexpr_logical_or(1, new Cexpr_false(1), new Cexpr_true(1)));
    std::unique_ptr<Cexpr> pMixed(new Cexpr_logical_and(1, new Cexpr_true(1), Id("x")));
    EXPECT_EQ(kValueBoolean, pBoth->m_nValueType);
    EXPECT_EQ(kValueBoolean, pEither->m_nValueType);
    EXPECT_EQ(0, pMixed->m_nValueType);
}

TEST(TreeQuestions, ChildrenAndTextsOfAccessCallAndAssignment)
{
    auto* pObject = new Cexpr_object_property(1, Id("a"), Id("b"));
    auto* pMember = new Cexpr_object_property(1, pObject, Id("c"));
    std::unique_ptr<Cexpr> pCall(new Cexpr_call(1, pMember, Items({Int("1")})));
    CString strText;
    pMember->GetText(strText);
    EXPECT_STREQ("a.b.c", strText.GetString());
    pCall->GetRootName(strText);
    EXPECT_STREQ("a", strText.GetString());
    pCall->GetMemberName(strText);
    EXPECT_STREQ("c", strText.GetString());
    EXPECT_EQ(pMember, pCall->GetOperand());
    EXPECT_EQ(1, pCall->GetArguments()->GetCount());
    EXPECT_EQ(pObject, pMember->GetObject());
    ASSERT_NE(nullptr, pMember->GetRootObject());
    pMember->GetRootObject()->GetText(strText);
    EXPECT_STREQ("a", strText.GetString());
    CStringArray names;
    pCall->CollectNames(names);
    ASSERT_EQ(3, names.GetSize());
    EXPECT_STREQ("c", names[2].GetString());

    std::unique_ptr<Cexpr> pAssignment(new Cexpr_assignment(1, Tok::AddAssign, Id("x"), Int("1")));
    EXPECT_EQ(Tok::AddAssign, pAssignment->GetOperator());
    pAssignment->GetLeft()->GetText(strText);
    EXPECT_STREQ("x", strText.GetString());
    EXPECT_TRUE(pAssignment->GetRight()->IsInteger());
    // The accessors of one class answer none on every other.
    EXPECT_EQ(nullptr, pAssignment->GetObject());
    EXPECT_EQ(nullptr, pAssignment->GetArguments());
    EXPECT_EQ(nullptr, pCall->GetLeft());
    EXPECT_EQ(0, pCall->GetOperator());
}

} // namespace

}  // namespace tree_nodes_test
