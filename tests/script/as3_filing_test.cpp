// Where the ActionScript 3 parser files what it reads when a method or
// script is being compiled (declarations and function literals into the
// method record), the marks that tell the generator what a function or the
// method holds, the conversions of for-head declarations, the functions
// passed as arguments, new of library classes and the construction of
// registered subclasses.
#include "script/as3/As3BuildState.h"
#include "parser_support.h"

#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "model/ZivMovie.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodInfoAS3.h"

#include <gtest/gtest.h>


namespace as3_filing_test {

using namespace parsetest;

namespace {

struct MethodParse
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    CSymbolHolder symbols;
    CMethodInfoAS3 method;
    std::unique_ptr<CAS3Compiler> compiler;

    explicit MethodParse(const char* source, BOOL bRoutesNestedLiterals = FALSE)
    {
        doc.m_nSwfVersion = kAS3;
        method.m_bRoutesNestedLiterals = bRoutesNestedLiterals;
        compiler = std::make_unique<CAS3Compiler>(&doc, 0, &method, &symbols);
        qxtest::Messages().Clear();
        compiler->Parse(source);
    }
    bool ok() const { return !compiler->m_bError; }
};

TEST(AS3Filing, DeclarationsAndLiteralsGoIntoTheMethod)
{
    const struct
    {
        const char* source;
        BOOL bRoutes;
        int functions;     // in the method record
        int statements;    // in the method record
        int literalsOfG;   // nested functions of g (when there is a g)
    } cases[] = {
        {"function g() {}\nx = 1;", FALSE, 1, 1, 0},
        // The literal at script level and the one in g both go to the
        // method; g lists its own literal too.
        {"var f = function () {};\nfunction g() { var h = function () {}; }", FALSE, 3, 1, 1},
        // Routed to their function: the method keeps the script-level one.
        {"var f = function () {};\nfunction g() { var h = function () {}; }", TRUE, 2, 1, 1},
    };
    for (const auto& c : cases) {
        MethodParse parsed(c.source, c.bRoutes);
        ASSERT_TRUE(parsed.ok()) << c.source << ": " << qxtest::Messages().Last().str();
        EXPECT_EQ(0, parsed.compiler->GetFunctionCount()) << c.source;
        EXPECT_EQ(0, parsed.compiler->GetStatementCount()) << c.source;
        EXPECT_EQ(c.functions, parsed.method.GetFunctionCount()) << c.source;
        EXPECT_EQ(c.statements, parsed.method.GetStatementCount()) << c.source;
        Cfunction_general* pG = nullptr;
        for (int i = 0; i < parsed.method.GetFunctionCount(); ++i)
            if (auto* pDeclaration = dynamic_cast<Cfunction_declaration*>(parsed.method.GetFunction(i)))
                pG = pDeclaration;
        ASSERT_NE(nullptr, pG) << c.source;
        EXPECT_EQ(c.literalsOfG, pG->GetNestedFunctionCount()) << c.source;
    }
}

// A construct that needs something of the generator marks the function it
// is in, or the method when it stands at script level.
TEST(AS3Filing, MarksFallBackToTheMethod)
{
    enum Mark { kTry, kWith, kXmlFilter, kLiteral };
    const struct
    {
        const char* source;
        Mark mark;
        bool inFunction;
    } cases[] = {
        {"try { x = 1; } catch (e) { }", kTry, false},
        {"function f() { try { x = 1; } finally { } }", kTry, true},
        {"with (o) { x = 1; }", kWith, false},
        {"function f() { with (o) { x = 1; } }", kWith, true},
        {"var doc:XML = <a><b id=\"1\"/></a>;\nvar l = doc.b.(@id == 1);", kXmlFilter, false},
        {"function f(doc:XML) { var l = doc.b.(@id == 1); }", kXmlFilter, true},
        {"var g = function () {};", kLiteral, false},
        {"function f() { var g = function () {}; }", kLiteral, true},
    };
    for (const auto& c : cases) {
        MethodParse parsed(c.source);
        ASSERT_TRUE(parsed.ok()) << c.source << ": " << qxtest::Messages().Last().str();
        const CMethodInfoAS3& m = parsed.method;
        Cfunction_general* pF = nullptr;
        for (int i = 0; i < m.GetFunctionCount(); ++i)
            if (auto* pDeclaration = dynamic_cast<Cfunction_declaration*>(m.GetFunction(i)))
                pF = pDeclaration;
        if (c.inFunction) {
            ASSERT_NE(nullptr, pF) << c.source;
        }
        const int methodMarks[] = {m.m_bHasExceptionHandling, m.m_bUsesWith, m.m_bContainsXmlFilter,
                                   m.m_bContainsFunctionLiteral};
        const int functionMarks[] = {pF ? pF->m_bHasTry : 0, pF ? pF->m_bUsesWith : 0, pF ? pF->m_bHasXmlFilter : 0,
                                     pF ? pF->m_bHasClosure : 0};
        EXPECT_EQ(c.inFunction ? 0 : 1, methodMarks[c.mark]) << c.source;
        EXPECT_EQ(c.inFunction ? 1 : 0, functionMarks[c.mark]) << c.source;
        // A filter runs in a dynamic scope as a with body does.
        if (c.mark == kXmlFilter) {
            EXPECT_EQ(1, c.inFunction ? pF->m_bUsesWith : m.m_bUsesWith) << c.source;
        }
    }
}

// A declarator in a for head converts its initial value as the same
// declarator of a var statement does.
TEST(AS3Filing, ForHeadDeclarationsGetTheirConversion)
{
    auto flags = [](const Cvar_declaration* pDeclaration) {
        return std::to_string(pDeclaration->m_bConvertToUint) + std::to_string(pDeclaration->m_bConvertToInt) +
               std::to_string(pDeclaration->m_bCoerce);
    };
    const struct
    {
        const char* declarator;
        const char* flags;   // to uint, to int, coerce
    } cases[] = {
        {"i:uint = 0", "100"}, {"i:int = 1.5", "010"}, {"s:String = 5", "001"},
        {"n = 1", "001"},      {"n:Number", "000"},
    };
    for (const auto& c : cases) {
        Parsed statement = Parse(std::string("var ") + c.declarator + ";", kAS3);
        ASSERT_TRUE(statement.ok) << c.declarator << ": " << statement.message;
        auto* pVariable = dynamic_cast<Cstmt_variable*>(statement.compiler->GetStatement(0));
        ASSERT_NE(nullptr, pVariable) << c.declarator;
        EXPECT_EQ(c.flags, flags(pVariable->GetList()->GetAt(0))) << c.declarator;

        for (const std::string& head : {std::string("for (var ") + c.declarator + "; ; ) {}",
                                       std::string("for (var ") + c.declarator + " in o) {}"}) {
            Parsed parsed = Parse(head, kAS3);
            ASSERT_TRUE(parsed.ok) << head << ": " << parsed.message;
            Cstmt* pStatement = parsed.compiler->GetStatement(0);
            Cvar_list* pVars = nullptr;
            if (auto* pFor = dynamic_cast<Cstmt_for*>(pStatement))
                pVars = pFor->GetVars();
            else if (auto* pForIn = dynamic_cast<Cstmt_for_in*>(pStatement))
                pVars = pForIn->GetVars();
            ASSERT_NE(nullptr, pVars) << head;
            EXPECT_EQ(c.flags, flags(pVars->GetAt(0))) << head;
        }
    }
}

TEST(AS3Filing, FunctionLiteralsPassedToCallsAreMarkedWithTheMethod)
{
    const struct
    {
        const char* source;
        int passed;
    } cases[] = {
        {"f(function () {});", 1},
        {"o.forEach(1, function (n:int) {});", 1},
        {"var g = function () {};", 0},
        {"f((function () {}));", 1},
    };
    for (const auto& c : cases) {
        MethodParse parsed(c.source);
        ASSERT_TRUE(parsed.ok()) << c.source << ": " << qxtest::Messages().Last().str();
        ASSERT_EQ(1, parsed.method.GetFunctionCount()) << c.source;
        EXPECT_EQ(c.passed, parsed.method.GetFunction(0)->m_bPassedAsArgument) << c.source;
        // A literal handed to a call knows the method it was compiled for.
        EXPECT_EQ(c.passed ? &parsed.method : nullptr,
                  parsed.method.GetFunction(0)->GetExtras().m_pMethodBeingCompiled)
            << c.source;
    }
}

// new of a class that only the library knows: a bitmap's class is
// registered with its base class; a component clip brings the component
// packages into the imports.
TEST(AS3Filing, NewOfLibraryClasses)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3;
    auto* pBitmap = new CShapeBitmap;
    pBitmap->m_ClassName = "art.Sky";
    pBitmap->m_BaseClass = "flash.display.BitmapData";
    doc.m_LibBitmaps.Add(pBitmap);
    auto* pSea = new CShapeBitmap;
    pSea->m_ClassName = "Sea";
    pSea->m_BaseClass = "Water";
    doc.m_LibBitmaps.Add(pSea);
    auto* pPlain = new CShapeBitmap;
    pPlain->m_ClassName = "Cloud";
    doc.m_LibBitmaps.Add(pPlain);
    // A binary file's class, between the sounds and the fonts.
    auto* pData = new CSwfBinary("levels.bin");
    pData->m_ClassName = "data.Levels";
    pData->m_BaseClass = "flash.utils.ByteArray";
    doc.m_LibBinaries.Add(pData);
    auto* pClip = new CZivMovie;
    pClip->m_ClassName = "Knob";
    pClip->m_bComponentMovie = 1;
    doc.m_LibMovieClips.Add(pClip);

    CSymbolHolder symbols;
    CAS3Compiler compiler(&doc, -1, nullptr, &symbols);
    qxtest::Messages().Clear();
    // art.Sky is known through the type written with its package (an
    // import the compiler adds), Sea and Cloud by their bare names.
    compiler.Parse("var s:art.Sky;\ns = new Sky();\nvar w = new Sea();\nvar c = new Cloud();\nvar k = new Knob();\n"
                   "var l:data.Levels;\nl = new Levels();");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();

    CClassHierarchy* pSky = docState.FindAS3Class("art", "Sky");
    ASSERT_NE(nullptr, pSky);
    EXPECT_EQ("BitmapData", std::string(pSky->m_BaseName));
    EXPECT_EQ("flash.display", std::string(pSky->m_BasePackage));
    CClassHierarchy* pSeaClass = docState.FindAS3Class("", "Sea");
    ASSERT_NE(nullptr, pSeaClass);
    EXPECT_EQ("Water", std::string(pSeaClass->m_BaseName));
    EXPECT_EQ("", std::string(pSeaClass->m_BasePackage));
    CClassHierarchy* pLevels = docState.FindAS3Class("data", "Levels");
    ASSERT_NE(nullptr, pLevels);
    EXPECT_EQ("ByteArray", std::string(pLevels->m_BaseName));
    EXPECT_EQ("flash.utils", std::string(pLevels->m_BasePackage));
    // Without a base class nothing is registered.
    EXPECT_EQ(nullptr, docState.FindAS3Class("", "Cloud"));
    EXPECT_TRUE(symbols.HasPackageImport("qx.core", "*"));
    EXPECT_TRUE(symbols.HasPackageImport("qx.components", "*"));
    // A class imported by the script itself is not looked for in the
    // library.
    CZivDoc other;
    CAs3BuildState otherState{other};
    other.m_nSwfVersion = kAS3;
    auto* pOwn = new CShapeBitmap;
    pOwn->m_ClassName = "art.Sun";
    pOwn->m_BaseClass = "flash.display.BitmapData";
    other.m_LibBitmaps.Add(pOwn);
    CSymbolHolder otherSymbols;
    CAS3Compiler written(&other, -1, nullptr, &otherSymbols);
    written.Parse("import art.Sun;\nvar u = new Sun();");
    ASSERT_FALSE(written.m_bError);
    EXPECT_EQ(nullptr, otherState.FindAS3Class("art", "Sun"));

    // A second new registers nothing twice.
    compiler.Parse("var t:art.Sky;\nt = new Sky();\nvar v = new Sea();");
    EXPECT_EQ(3, docState.m_AS3Records[CAs3BuildState::as3ClassHierarchy].GetSize());
}

// var a:Base = new Derived(): accepted when the document's class registry
// has Derived below Base.
TEST(AS3Filing, ConstructionOfARegisteredSubclass)
{
    const struct
    {
        const char* source;
        bool accepted;
    } cases[] = {
        {"var a:Base = new Derived();", true},
        {"var a:Root = new Derived();", true},
        {"var a:Other = new Derived();", false},
        {"var a:Derived = new Base();", false},
    };
    for (const auto& c : cases) {
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = kAS3;
        docState.RegisterAS3Class(new CClassHierarchy("Derived", "app", "Base", "app"));
        docState.RegisterAS3Class(new CClassHierarchy("Base", "app", "Root", ""));
        CSymbolHolder symbols;
        CAS3Compiler compiler(&doc, -1, nullptr, &symbols);
        qxtest::Messages().Clear();
        compiler.Parse(c.source);
        EXPECT_EQ(c.accepted, !compiler.m_bError) << c.source;
        if (!c.accepted) {
            EXPECT_NE(std::string::npos, qxtest::Messages().Last().str().find("Type mismatch")) << c.source;
        }
    }
}

} // namespace

}  // namespace as3_filing_test
