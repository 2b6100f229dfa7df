// Declarations: the default values of parameters as constants, the
// function records (getters, setters, rest parameters, uses of arguments),
// and what an ActionScript 3 script enters into its symbol table: variables
// of the script and of functions, parameters, imports, timeline slots, and
// the type a new or an XML literal gives.
#include "parser_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parser_declarations_test {

using namespace parsetest;

namespace {

Cfunction_declaration* FirstFunction(const Parsed& parsed)
{
    return parsed.compiler->GetFunctionCount() ? parsed.compiler->GetFunction(0) : nullptr;
}

const CTokenValue* Parameter(const Parsed& parsed, int index)
{
    Cfunction_declaration* pFunction = FirstFunction(parsed);
    if (!pFunction || !pFunction->GetParameters() || index >= pFunction->GetParameters()->GetCount())
        return nullptr;
    return pFunction->GetParameters()->GetAt(index);
}

TEST(ParserDeclarations, ParameterDefaults)
{
    const struct
    {
        const char* source;
        int kind;           // CTokenValue default kind
        double number;      // integer or double value
        const char* text;   // default text (or string value)
    } cases[] = {
        // Doubles keep their full precision.
        {"function f(a:Number = 1.1) {}", CTokenValue::kDefaultDouble, 1.1, "1.1"},
        {"function f(a:Number = -2.75) {}", CTokenValue::kDefaultDouble, -2.75, "-2.75"},
        {"function f(a:Number = 0.1) {}", CTokenValue::kDefaultDouble, 0.1, "0.1"},
        {"function f(n:int = 0.0) {}", CTokenValue::kDefaultInteger, 0, "0"},
        {"function f(n:uint = 0.) {}", CTokenValue::kDefaultInteger, 0, "0"},
        {"function f(n:Number = 0.0) {}", CTokenValue::kDefaultDouble, 0, "0.0"},
        {"function f(x = 1000000000) {}", CTokenValue::kDefaultInteger, 1000000000, "1000000000"},
        {"function f(x = 2000000000) {}", CTokenValue::kDefaultDouble, 2000000000.0, "2000000000"},
        {"function f(x = -5) {}", CTokenValue::kDefaultInteger, -5, "-5"},
        {"function f(x = -3000000000) {}", CTokenValue::kDefaultDouble, -3000000000.0, "-3000000000"},
        {"function f(x = 0x10) {}", CTokenValue::kDefaultInteger, 16, "16"},
        // A name the parser cannot look up is left to the code generator,
        // never taken for a string; a string stays one whatever it spells.
        {"function f(a = LIMIT) {}", CTokenValue::kDefaultNamed, 0, "LIMIT"},
        {"function f(a = Config.LIMIT) {}", CTokenValue::kDefaultNamed, 0, "Config.LIMIT"},
        {"const LIMIT = 3; function f(a = \"LIMIT\") {}", CTokenValue::kDefaultString, 0, "LIMIT"},
        {"const LIMIT = 3; function f(a = LIMIT) {}", CTokenValue::kDefaultInteger, 3, "3"},
        {"const LIMIT = 3; function f(a = -LIMIT) {}", CTokenValue::kDefaultInteger, -3, "-3"},
        {"function f(a = \"text\") {}", CTokenValue::kDefaultString, 0, "text"},
        {"function f(a = StageAlign.TOP_LEFT) {}", CTokenValue::kDefaultString, 0, "TL"},
        {"function f(a = Keyboard.SPACE) {}", CTokenValue::kDefaultInteger, 32, "32"},
        {"function f(a = -Infinity) {}", CTokenValue::kDefaultDouble, -HUGE_VAL, ""},
        {"function f(a = true) {}", CTokenValue::kDefaultTrue, 0, ""},
        {"function f(a = false) {}", CTokenValue::kDefaultFalse, 0, ""},
        {"function f(a = null) {}", CTokenValue::kDefaultNull, 0, ""},
        {"function f(a = [1]) {}", CTokenValue::kNoDefault, 0, ""},
        {"function f(a) {}", CTokenValue::kNoDefault, 0, ""},
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(c.source, kAS3);
        ASSERT_TRUE(parsed.ok) << c.source << ": " << parsed.message;
        const CTokenValue* pValue = Parameter(parsed, 0);
        ASSERT_NE(pValue, nullptr) << c.source;
        EXPECT_EQ(pValue->Parameter().m_nDefaultKind, c.kind) << c.source;
        if (c.kind == CTokenValue::kDefaultInteger) {
            EXPECT_EQ(pValue->Parameter().m_nIntegerDefault, static_cast<int>(c.number)) << c.source;
        }
        if (c.kind == CTokenValue::kDefaultDouble) {
            EXPECT_EQ(pValue->Parameter().m_DoubleDefault, c.number) << c.source;
        }
        if (c.kind == CTokenValue::kDefaultString || c.kind == CTokenValue::kDefaultNamed) {
            EXPECT_EQ(pValue->Parameter().m_StringDefault.str(), c.text) << c.source;
        }
        if (c.kind != CTokenValue::kNoDefault && *c.text) {
            EXPECT_EQ(pValue->Parameter().m_DefaultText.str(), c.text) << c.source;
        }
    }

    Parsed special = Parse("function f(a:Number = NaN, b:Number = Infinity) {}", kAS3);
    ASSERT_TRUE(special.ok) << special.message;
    EXPECT_TRUE(Parameter(special, 0)->Parameter().m_bNaNDefault);
    EXPECT_EQ(Parameter(special, 0)->Parameter().m_nDefaultKind, CTokenValue::kDefaultDouble);
    EXPECT_TRUE(Parameter(special, 1)->Parameter().m_bInfinityDefault);
}

TEST(ParserDeclarations, FunctionRecords)
{
    Parsed rest = Parse("function f(a, ...rest) { return arguments.length; }", kAS2);
    ASSERT_TRUE(rest.ok) << rest.message;
    EXPECT_FALSE(Parameter(rest, 0)->m_bRest);
    EXPECT_TRUE(Parameter(rest, 1)->m_bRest);
    EXPECT_EQ(Parameter(rest, 1)->m_Text.str(), "rest");
    EXPECT_TRUE(FirstFunction(rest)->m_bUsesArguments);

    Parsed plain = Parse("function f(a) { return a; }", kAS2);
    ASSERT_TRUE(plain.ok) << plain.message;
    EXPECT_FALSE(FirstFunction(plain)->m_bUsesArguments);

    Parsed getter = Parse("function get x() { return 1; }\nfunction set x(v) {}", kAS2);
    ASSERT_TRUE(getter.ok) << getter.message;
    ASSERT_EQ(getter.compiler->GetFunctionCount(), 2);
    EXPECT_TRUE(getter.compiler->GetFunction(0)->m_bGetter);
    EXPECT_EQ(getter.compiler->GetFunction(0)->m_strName.str(), "x");
    EXPECT_TRUE(getter.compiler->GetFunction(1)->m_bSetter);

    Parsed typed = Parse("function f(s:Sprite):Sprite { return s; }", kAS3);
    ASSERT_TRUE(typed.ok) << typed.message;
    EXPECT_EQ(FirstFunction(typed)->GetExtras().m_strReturnType.str(), "Sprite");
    EXPECT_EQ(FirstFunction(typed)->GetExtras().m_strReturnPackage.str(), "flash.display");
    ASSERT_EQ(FirstFunction(typed)->GetExtras().m_ParameterPackages.GetSize(), 1);
    EXPECT_EQ(FirstFunction(typed)->GetExtras().m_ParameterPackages[0].str(), "flash.display");

    // A JavaScript check reads and drops the call list after a function.
    Parsed script = Parse("function (a) { return a; }(b)\nx = 1;", kAS2, Mode::JavaScript);
    ASSERT_TRUE(script.ok) << script.message;
    EXPECT_EQ(script.compiler->GetFunctionCount(), 1);
    EXPECT_EQ(script.compiler->GetStatementCount(), 1);
}

TEST(ParserDeclarations, ActionScript3SymbolTable)
{
    Parsed parsed = Parse("import a.b.Widget;\n"
                          "var s:Sprite = new MovieClip();\n"
                          "var w:Widget = new Widget();\n"
                          "var d:XML = <a/>;\n"
                          "const N:int = 7;\n"
                          "count = 5;\n"
                          "shape = new Shape();\n"
                          "function f(p:int, q) { var local:String; total = 1; }\n"
                          "try { var t:Sprite = new Unknown(); } catch (e) {}\n",
                          kAS3);
    ASSERT_TRUE(parsed.ok) << parsed.box;
    CSymbolHolder& symbols = *parsed.symbols;

    CPackageImport* pImport = symbols.FindImport("Widget");
    ASSERT_NE(pImport, nullptr);
    EXPECT_EQ(pImport->m_strPackage.str(), "a.b");
    EXPECT_TRUE(pImport->m_bUsed);

    CFunctionVariable* pSprite = symbols.FindLocalVariable("s", nullptr);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_TRUE(pSprite->m_bDeclared);
    EXPECT_EQ(pSprite->m_strTypeName.str(), "MovieClip");
    EXPECT_EQ(pSprite->m_strDeclaredType.str(), "Sprite");
    EXPECT_EQ(pSprite->m_strTypePackage.str(), "flash.display");
    EXPECT_EQ(symbols.FindLocalVariable("w", nullptr)->m_strTypePackage.str(), "a.b");
    EXPECT_TRUE(symbols.FindLocalVariable("d", nullptr)->m_bXml);

    CFunctionVariable* pConst = symbols.FindLocalVariable("N", nullptr);
    ASSERT_NE(pConst, nullptr);
    EXPECT_TRUE(pConst->m_bConst);
    EXPECT_EQ(pConst->m_nConstKind, CTokenValue::kDefaultInteger);
    EXPECT_EQ(pConst->m_nConstInt, 7);

    // Names assigned without var become variables, typed by a new.
    CFunctionVariable* pCount = symbols.FindLocalVariable("count", nullptr);
    ASSERT_NE(pCount, nullptr);
    EXPECT_FALSE(pCount->m_bDeclared);
    EXPECT_EQ(symbols.FindLocalVariable("shape", nullptr)->m_strTypeName.str(), "Shape");

    // The function's own variables are its parameters and locals.
    Cfunction_declaration* pFunction = FirstFunction(parsed);
    ASSERT_NE(pFunction, nullptr);
    CFunctionVariable* pParameter = CSymbolHolder::FindFunctionVariable(pFunction, "p");
    ASSERT_NE(pParameter, nullptr);
    EXPECT_TRUE(pParameter->m_bParameter);
    EXPECT_EQ(pParameter->m_nIndex, 0);
    EXPECT_TRUE(CSymbolHolder::FindFunctionVariable(pFunction, "q")->m_bUntyped);
    EXPECT_NE(CSymbolHolder::FindFunctionVariable(pFunction, "local"), nullptr);
    EXPECT_NE(CSymbolHolder::FindFunctionVariable(pFunction, "total"), nullptr);
    EXPECT_EQ(symbols.FindLocalVariable("local", nullptr), nullptr);
    // The function's name is a variable of the script.
    CFunctionVariable* pName = symbols.FindLocalVariable("f", nullptr);
    ASSERT_NE(pName, nullptr);
    EXPECT_TRUE(pName->m_bFunction);

    // Script-level vars are slots of the timeline class; locals are not.
    ASSERT_NE(symbols.FindVariable("s"), nullptr);
    EXPECT_EQ(symbols.FindVariable("s")->m_Type.m_strName.str(), "Sprite");
    EXPECT_EQ(symbols.FindVariable("s")->m_Type.m_Ns.m_strName.str(), "flash.display");
    EXPECT_EQ(symbols.FindVariable("local"), nullptr);
    EXPECT_EQ(symbols.FindVariable("count"), nullptr);
}

TEST(ParserDeclarations, VectorAndDottedTypes)
{
    Parsed parsed = Parse("var v:Vector.<int>;\nvar s:flash.display.Sprite;", kAS3v10);
    ASSERT_TRUE(parsed.ok) << parsed.box;
    Cvar_declaration* pVector = parsed.compiler->GetStatement(0)->GetDeclaration(0);
    ASSERT_NE(pVector, nullptr);
    EXPECT_EQ(std::string(pVector->m_Type.View()), "Vector");
    EXPECT_EQ(pVector->GetExtras().m_strTypePackage.str(), "__AS3__.vec");
    ASSERT_EQ(pVector->GetExtras().m_TypeParameterNames.GetSize(), 1);
    EXPECT_EQ(pVector->GetExtras().m_TypeParameterNames[0].str(), "int");
    Cvar_declaration* pSprite = parsed.compiler->GetStatement(1)->GetDeclaration(0);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(std::string(pSprite->m_Type.View()), "Sprite");
    EXPECT_EQ(pSprite->GetExtras().m_strTypePackage.str(), "flash.display");
    EXPECT_TRUE(parsed.symbols->HasPackageImport("flash.display", "Sprite"));

    // Below version 10 ".<" is no type argument.
    Parsed old = Parse("var v:Vector.<int>;", kAS3);
    EXPECT_FALSE(old.ok);
}

} // namespace

}  // namespace parser_declarations_test
