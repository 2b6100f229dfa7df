// The method and slot records of the class model: the default values of
// slots, the flags byte of a method signature, the parameters and return
// type a method takes from its function node, what each kind of method
// answers, and the statements a class constructor shares with its file.
#include "parser_support.h"

#include "script/as3/MethodKindsAS3.h"
#include "script/as3/TraitsAS3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace as3_method_records_test {

using namespace parsetest;

namespace {

TEST(AS3MethodRecords, SlotDefaultValues)
{
    struct Case
    {
        const char* text;
        const char* word;
        const char* kind;
        long long intValue;    // int, uint
        double doubleValue;    // double
        int infinity;
    };
    const Case cases[] = {
        {"5", "int", "int", 5, 0, 0},
        {" -12xyz", "int", "int", -12, 0, 0},               // blanks and a sign; stops at the first other character
        {"1073760808", "int", "int", 1073760808, 0, 0},
        {"-1073760808", "int", "int", -1073760808, 0, 0},
        {"2000000000", "int", "double", 0, 2000000000.0, 0},
        {"-1073760809", "int", "double", 0, -1073760809.0, 0},
        {"1073760809", "int", "double", 0, 1073760809.0, 0},
        {"9007199254740993", "int", "double", 0, 9007199254740992.0, 0},   // never cut to 32 bits
        {"7", "uint", "uint", 7, 0, 0},
        {"-1", "uint", "uint", 4294967295LL, 0, 0},
        {"4000000000", "uint", "double", 0, 4000000000.0, 0},
        {"abc", "int", "int", 0, 0, 0},
        {"0.1234567891", "double", "double", 0, 0.1234567891, 0},
        {"junk", "double", "double", 0, 0.0, 0},
        {"99", "infinity", "double", 0, 0.0, 1},
        {"x", "string", "string", 0, 0, 0},
        {"", "true", "true", 0, 0, 0},
        {"", "false", "false", 0, 0, 0},
        {"", "null", "null", 0, 0, 0},
        {"1", "Number", "valueisname", 0, 0, 0},
        {"1", "", "valueisname", 0, 0, 0},
    };
    for (const Case& c : cases) {
        CSlotInfoAS3 slot;
        slot.SetDefaultValue(c.text, c.word);
        const std::string where = std::string(c.text) + " as " + c.word;
        EXPECT_EQ(c.kind, slot.m_strValueKind) << where;
        if (slot.m_strValueKind == "int")
            EXPECT_EQ(c.intValue, slot.m_nIntValue) << where;
        if (slot.m_strValueKind == "uint")
            EXPECT_EQ(c.intValue, static_cast<long long>(slot.m_uUintValue)) << where;
        if (slot.m_strValueKind == "double")
            EXPECT_EQ(c.doubleValue, slot.m_DoubleValue) << where;
        EXPECT_EQ(c.infinity, slot.m_bInfinity) << where;
    }

    CSlotInfoAS3 named;
    named.SetDefaultValue("http://example.org/ns", "namespace");
    EXPECT_EQ("namespace", named.m_strValueKind);
    EXPECT_EQ("http://example.org/ns", named.m_NamespaceValue.m_strName);
    EXPECT_EQ(kAbcNsNamespace, named.m_NamespaceValue.m_nKind);
}

TEST(AS3MethodRecords, NewSlotIsUntypedAndMakePrivateMovesOnlyItsType)
{
    CSlotInfoAS3 slot;
    EXPECT_EQ(kAbcNameNone, slot.m_Type.m_nKind);
    EXPECT_EQ("*", slot.m_Type.m_strName);
    EXPECT_EQ(kAbcNsNone, slot.m_Type.m_Ns.m_nKind);
    EXPECT_EQ("null", slot.m_strValueKind);

    slot.m_Name = CQNameAS3("game", kAbcNsPackage, "ball", kAbcQName);
    slot.m_Type = CQNameAS3("game", kAbcNsPackage, "Helper", kAbcQName);
    slot.MakePrivate();
    EXPECT_EQ("private", slot.m_Type.m_Ns.m_strName);
    EXPECT_EQ(kAbcNsPrivate, slot.m_Type.m_Ns.m_nKind);
    EXPECT_EQ("Helper", slot.m_Type.m_strName);
    EXPECT_EQ("game", slot.m_Name.m_Ns.m_strName);
    EXPECT_EQ(kAbcNsPackage, slot.m_Name.m_Ns.m_nKind);
}

TEST(AS3MethodRecords, SignatureFlags)
{
    struct Case
    {
        int optionals, needArguments, activation, needRest, extra, flags;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0x00},
        {1, 0, 0, 0, 0, 0x08},
        {0, 1, 0, 0, 0, 0x01},
        {0, 0, 1, 0, 0, 0x02},
        {0, 0, 0, 1, 0, 0x04},
        {0, 0, 0, 0, 0x80, 0x80},
        {2, 1, 1, 1, 0x80, 0x8F},
    };
    for (const Case& c : cases) {
        CMethodInfoAS3 method;
        for (int i = 0; i < c.optionals; ++i)
            method.AddOptional(new COptionalAS3);
        method.m_bNeedArguments = c.needArguments;
        if (c.activation)
            method.SetActivationTraits(new CActivationTraits(nullptr));
        method.m_bNeedRest = c.needRest;
        method.m_nExtraFlags = c.extra;
        EXPECT_EQ(c.flags, method.GetMethodFlags()) << c.optionals << c.needArguments << c.activation << c.needRest;
    }
}

// The function node of a parsed declaration gives a class method its
// parameters and return type.
TEST(AS3MethodRecords, ParametersAndReturnTypeFromTheFunctionNode)
{
    CZivDoc doc;
    doc.m_nSwfVersion = kAS3;
    CSymbolHolder symbols;
    CMethodInfoAS3 script(&symbols);
    CAS3Compiler compiler(&doc, 0, &script, &symbols);
    qxtest::Messages().Clear();
    compiler.Parse("function f(a, b:*, c:String = \"x\", d:int = -5, e:Number = NaN, g:Number = Infinity,\n"
                   "           h:Number = 2.5, k:Boolean = true, m:Object = null, ...rest):int { return 1; }\n"
                   "function v() {}");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();
    ASSERT_EQ(2, script.GetFunctionCount());

    CClassFunction method(&symbols, "game", "Ball", script.GetFunction(0));
    method.BuildParameters();
    method.SetReturnTypeFromNode();
    EXPECT_EQ(kAbcQName, method.m_ReturnType.m_nKind);
    EXPECT_EQ("int", method.m_ReturnType.m_strName);
    EXPECT_EQ(kAbcNsPackage, method.m_ReturnType.m_Ns.m_nKind);

    const struct
    {
        const char* name;   // "*": the any-type
        int kind;
    } params[] = {{"*", kAbcNameNone}, {"*", kAbcNameNone}, {"String", kAbcQName}, {"int", kAbcQName},
                  {"Number", kAbcQName}, {"Number", kAbcQName}, {"Number", kAbcQName}, {"Boolean", kAbcQName},
                  {"Object", kAbcQName}};
    ASSERT_EQ(9, method.GetParamCount());   // the rest parameter has no type entry
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(params[i].name, method.GetParamType(i)->m_strName) << i;
        EXPECT_EQ(params[i].kind, method.GetParamType(i)->m_nKind) << i;
    }

    ASSERT_EQ(7, method.GetOptionalCount());
    EXPECT_EQ(kAbcConstUtf8, method.GetOptional(0)->m_nKind);
    EXPECT_EQ("x", method.GetOptional(0)->m_strValue);
    EXPECT_EQ(kAbcConstInt, method.GetOptional(1)->m_nKind);
    EXPECT_EQ(-5, method.GetOptional(1)->m_nIntValue);
    EXPECT_EQ(kAbcConstDouble, method.GetOptional(2)->m_nKind);
    EXPECT_EQ(1, method.GetOptional(2)->m_bNaN);
    EXPECT_EQ(1, method.GetOptional(3)->m_bInfinity);
    EXPECT_EQ(0, method.GetOptional(3)->m_bNaN);
    EXPECT_EQ(2.5, method.GetOptional(4)->m_DoubleValue);
    EXPECT_EQ(kAbcConstTrue, method.GetOptional(5)->m_nKind);
    EXPECT_EQ(kAbcConstNull, method.GetOptional(6)->m_nKind);
    EXPECT_EQ(kAbcMethodHasOptional, method.GetMethodFlags() & kAbcMethodHasOptional);

    CClassFunction untyped(&symbols, "game", "Ball", script.GetFunction(1));
    untyped.BuildParameters();
    untyped.SetReturnTypeFromNode();
    EXPECT_EQ(0, untyped.GetParamCount());
    EXPECT_EQ(kAbcNameNone, untyped.m_ReturnType.m_nKind);
    EXPECT_EQ(0, untyped.GetMethodFlags());
}

TEST(AS3MethodRecords, KindsAnswerForThemselves)
{
    CSymbolHolder symbols;
    CSymbolInitMethod symbolInit(&symbols);
    CClassInitMethod classInit(&symbols, "game", "Ball");
    CInstanceInitMethod instanceInit(&symbols, nullptr);
    CFrameScriptInitMethod scriptInit(&symbols, nullptr, 7);
    CClassScriptInitMethod classScriptInit(&symbols, nullptr, "game", "Ball", "flash.display", "Sprite", 8, 0, 1);
    CClassScriptInitVariableStmt variableInit(&symbols, nullptr, "game", "speed", "", "", 9, 0, 0);
    CFrameScriptMethod frameScript(&symbols);
    CFunctionMethod function(&symbols, &frameScript, 0);
    CClassConstructor constructor(&symbols, "game", "Ball");
    CClassFunction classFunction(&symbols, "game", "Ball", nullptr);

    enum { kClassInit, kInstanceInit, kScriptInit, kCompiledClassInit, kFrameScript, kFunction, kClassScriptInit,
           kClassFunction, kClassConstructor, kExceptions, kCount };
    const struct
    {
        const CMethodInfoAS3* pMethod;
        const char* name;
        int answers[kCount];
        int scriptNumber;
    } cases[] = {
        {&symbolInit, "symbol init", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {&classInit, "class init", {1, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 0},
        {&instanceInit, "instance init", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {&scriptInit, "script init", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 7},
        {&classScriptInit, "class script init", {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 8},
        {&variableInit, "variable script init", {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 9},
        {&frameScript, "frame script", {0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
        {&function, "function", {0, 0, 0, 0, 0, 1, 0, 0, 0, 1}, 0},
        {&constructor, "constructor", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 0},
        {&classFunction, "class function", {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        const CMethodInfoAS3& m = *c.pMethod;
        const int got[kCount] = {m.IsClassInit(),     m.IsInstanceInit(),  m.IsScriptInit(),
                                 m.IsCompiledClassInit(), m.IsFrameScript(), m.IsFunction(),
                                 m.IsClassScriptInit(), m.IsClassFunction(), m.IsClassConstructor(),
                                 m.WritesExceptionRecords()};
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(c.answers[i], got[i]) << c.name << " question " << i;
        EXPECT_EQ(c.scriptNumber, m.GetScriptNumber()) << c.name;
        EXPECT_EQ(1, m.IsMethod()) << c.name;
    }

    // A frame script keeps its own exception records.
    EXPECT_EQ(&frameScript, frameScript.GetExceptionContainer());
    CString strBase;
    classScriptInit.GetBaseClassName(strBase);
    EXPECT_EQ("Sprite", strBase);
    classFunction.MarkStatic();
    EXPECT_EQ(1, classFunction.IsStatic());
}

TEST(AS3MethodRecords, NestedFunctionFindsItsDeclaration)
{
    CFrameScriptMethod frameScript(nullptr);
    auto* pFirst = new Cfunction_declaration(1);
    auto* pSecond = new Cfunction_declaration(2);
    frameScript.AddFunction(pFirst);
    frameScript.AddFunction(pSecond);
    const struct
    {
        int index;
        Cfunction_general* expected;
    } cases[] = {{0, pFirst}, {1, pSecond}, {2, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        CFunctionMethod method(nullptr, &frameScript, c.index);
        method.ResolveFunctionNode();
        EXPECT_EQ(c.expected, method.GetFunctionNode()) << c.index;
    }
}

// A class constructor shares the statements of its class file: destroying
// it leaves them alive.
TEST(AS3MethodRecords, ConstructorLeavesSharedStatementsAlive)
{
    CScriptContainer file;
    auto* pStatement = new Cfunction_declaration(3);
    file.AddStatement(pStatement);
    {
        CClassConstructor constructor(nullptr, "game", "Ball");
        constructor.AddStatement(pStatement);
    }
    ASSERT_EQ(pStatement, file.GetStatementAt(0));
    pStatement->m_strName = "still here";   // a use after free shows under the sanitizers
    EXPECT_EQ("still here", dynamic_cast<Cfunction_declaration*>(file.GetStatementAt(0))->m_strName);
}

} // namespace

}  // namespace as3_method_records_test
