// ActionScript 3 class files built into the class model: each fixture file
// lies on a temporary class path and is taken in the way a script's import
// takes it (read, parsed, built). The records are checked as the ABC block
// writer will see them: instance flags, protected namespaces, super and
// interface names, trait names with their namespaces, disp and slot ids,
// method signatures with optional values, the scripts that create the
// classes and the bodies of the fixed methods; then what a broken class
// file or a missing embedded file does.
#include "script/as3/As3BuildState.h"
#include "support/As3Harness.h"
#include "support/As3Passes.h"

#include "script/as3/ClassVariable.h"
#include "script/as3/EmbedBytesAS3.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace as3_package_files_test {

namespace {

using as3test::ClassFile;

class AS3PackageFilesTest : public ::testing::Test
{
protected:
    // Writes the files and takes the class in as an import of a script.
    void Compile(const std::vector<ClassFile>& files, const char* package, const char* className)
    {
        m_pClassPath.reset();
        m_pClassPath = std::make_unique<as3test::detail::ClassPathScope>(files);
        m_doc.m_nSwfVersion = 10;
        m_doc.m_pApp = m_pClassPath->App();
        qxtest::Messages().Clear();
        CPackageImport import(package, className, 0);
        m_script.ImportPackage(&m_doc, &import);
    }

    CSymbolHolder* Table(const char* package, const char* className) const
    {
        return m_docState.FindSymbolHolder(package, className);
    }

    // The trait of that name in the list, or none.
    static CMemberInfoAS3* Trait(const CTraitsAS3* pTraits, const char* name)
    {
        for (int i = 0; pTraits && i < pTraits->GetTraitCount(); ++i)
            if (pTraits->GetTrait(i)->m_Name.m_strName == name)
                return pTraits->GetTrait(i);
        return nullptr;
    }

    // The code of a method's body as the collecting pass makes it.
    std::vector<BYTE> Body(CMethodInfoAS3* pMethod)
    {
        as3test::CollectingModule writer;
        writer.SetAbcDocument(&m_docState);
        writer.SetAbcPools(&m_pools);
        writer.SetVersion(10);
        writer.ResetMethodState();
        pMethod->EmitBody(&writer);
        return writer.GetAbcCode();
    }

    // The code the emitter makes of a sequence, with the same pools.
    std::vector<BYTE> Emitted(const std::function<void(CAbcModule&)>& emit)
    {
        as3test::CollectingModule writer;
        writer.SetAbcDocument(&m_docState);
        writer.SetAbcPools(&m_pools);
        writer.SetVersion(10);
        writer.ResetMethodState();
        emit(writer);
        return writer.GetAbcCode();
    }

    std::unique_ptr<as3test::detail::ClassPathScope> m_pClassPath;
    CZivDoc m_doc;
    CAs3BuildState m_docState{m_doc};
    CSymbolHolder m_symbols;
    CFrameScriptMethod m_script{&m_symbols};
    CAbcConstantPools m_pools;
};

std::string Ns(const CQNameAS3& name)
{
    return std::to_string(name.m_Ns.m_nKind) + " " + std::string(name.m_Ns.m_strName) + "::" +
           std::string(name.m_strName);
}

const std::vector<ClassFile> kShapes = {
    {"p/A.as", "package p {\n"
               "  public class A extends B implements I {\n"
               "    public static var count:int = 1;\n"
               "    public static var label:String;\n"
               "    private var size:int = 5;\n"
               "    private var title:String = \"t\";\n"
               "    protected var depth:Number;\n"
               "    var loose:Boolean = true;\n"
               "    public static function first():void {}\n"
               "    public function run(a:int, b:String = \"x\", ...rest):int { return a; }\n"
               "    private static function second():void {}\n"
               "    protected static function third():void {}\n"
               "    override public function draw():void {}\n"
               "    final public function stop():void {}\n"
               "    public function get width():Number { return 1; }\n"
               "  }\n"
               "}\n"},
    {"p/B.as", "package p { public class B { public function draw():void {} } }\n"},
    {"p/I.as", "package p { public interface I { function run(a:int, b:String = \"x\", ...rest):int; } }\n"},
    {"p/D.as", "package p { public dynamic class D {} }\n"},
    {"p/F.as", "package p { public final class F {} }\n"},
};

// The class header: flags, names and namespaces of every kind of class.
TEST_F(AS3PackageFilesTest, ClassAndInstanceRecords)
{
    Compile(kShapes, "p", "A");
    for (const char* other : {"D", "F"}) {
        CPackageImport import("p", other, 0);
        m_script.ImportPackage(&m_doc, &import);
    }
    ASSERT_EQ(nullptr, QxFindFailedPackageFile(&m_doc)) << qxtest::Messages().Last().str();
    const struct
    {
        const char* className;
        int flags;
        const char* superName;
        const char* protectedNs;
    } cases[] = {
        {"A", 9, "22 p::B", "p:A"},
        {"B", 9, "22 ::Object", "p:B"},
        {"I", 5, "0 ::*", ""},
        {"D", 8, "22 ::Object", "p:D"},
        {"F", 11, "22 ::Object", "p:F"},
    };
    for (const auto& c : cases) {
        CSymbolHolder* pTable = Table("p", c.className);
        ASSERT_NE(nullptr, pTable) << c.className;
        ASSERT_EQ(1, pTable->GetInstanceTraitsCount()) << c.className;
        const CInstanceTraits* pInstance = pTable->GetInstanceTraits(0);
        EXPECT_EQ(c.flags, pInstance->m_nInstanceFlags) << c.className;
        EXPECT_EQ(std::string("22 p::") + c.className, Ns(pInstance->m_Name)) << c.className;
        EXPECT_EQ(c.superName, Ns(pInstance->m_SuperName)) << c.className;
        if (c.flags & kAbcClassProtectedNs) {
            EXPECT_EQ(c.protectedNs, std::string(pInstance->m_ProtectedNs.m_strName)) << c.className;
            EXPECT_EQ(kAbcNsProtected, pInstance->m_ProtectedNs.m_nKind) << c.className;
        }
        const CClassTraits* pClass = pInstance->m_pClassTraits;
        ASSERT_NE(nullptr, pClass);
        EXPECT_EQ(std::string(c.className) + "$", std::string(pClass->m_Name.m_strName));
        ASSERT_NE(nullptr, pClass->m_pInitMethod);
        EXPECT_EQ(std::string(c.className) + "cinit", std::string(pClass->m_pInitMethod->m_Name.m_strName));
        // The class is created by a script of its own, in a Class slot.
        ASSERT_EQ(1, pTable->GetScriptTraitsCount()) << c.className;
        const CScriptTraits* pScript = pTable->GetScriptTraits(0);
        const CMemberInfoAS3* pSlot = Trait(pScript, c.className);
        ASSERT_NE(nullptr, pSlot) << c.className;
        EXPECT_EQ(kAbcTraitClass, pSlot->m_nTraitKind);
        EXPECT_EQ(pClass, static_cast<const CSlotInfoAS3*>(pSlot)->m_pClassTraits);
        EXPECT_EQ(std::string(pScript->m_Name.m_strName) + "$init",
                  std::string(pScript->m_pInitMethod->m_Name.m_strName));
    }
    const CInstanceTraits* pA = Table("p", "A")->GetInstanceTraits(0);
    ASSERT_EQ(1, pA->GetInterfaceCount());
    EXPECT_EQ("22 p::I", Ns(*pA->GetInterface(0)));
    // Scripts are numbered in build order across the files.
    std::vector<int> numbers;
    for (const char* name : {"A", "B", "I", "D", "F"})
        numbers.push_back(Table("p", name)->GetScriptTraits(0)->m_nScriptNumber);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), numbers);
}

// Members: namespaces, trait kinds, disp ids, attributes, slot ids and
// where the variables' initial values run.
TEST_F(AS3PackageFilesTest, MemberTraits)
{
    Compile(kShapes, "p", "A");
    CSymbolHolder* pTable = Table("p", "A");
    ASSERT_NE(nullptr, pTable) << qxtest::Messages().Last().str();
    const CInstanceTraits* pInstance = pTable->GetInstanceTraits(0);
    const CClassTraits* pClass = pInstance->m_pClassTraits;
    const struct
    {
        const char* name;
        bool bStatic;
        const char* qname;
        int kind;
        int id;
        int attributes;
    } cases[] = {
        {"count", true, "22 ::count", kAbcTraitSlot, 1, 0},
        {"label", true, "22 ::label", kAbcTraitSlot, 2, 0},
        {"size", false, "5 private:p:A::size", kAbcTraitSlot, 0, 0},
        {"depth", false, "24 p:A::depth", kAbcTraitSlot, 0, 0},
        {"loose", false, "23 p::loose", kAbcTraitSlot, 0, 0},
        {"first", true, "22 ::first", kAbcTraitMethod, 3, kAbcTraitFinal},
        {"second", true, "5 private:p:A::second", kAbcTraitMethod, 4, kAbcTraitFinal},
        {"third", true, "26 p:A::third", kAbcTraitMethod, 5, kAbcTraitFinal},
        {"run", false, "22 ::run", kAbcTraitMethod, 0, 0},
        {"draw", false, "22 ::draw", kAbcTraitMethod, 0, kAbcTraitOverride},
        {"stop", false, "22 ::stop", kAbcTraitMethod, 0, kAbcTraitFinal},
        {"width", false, "22 ::width", kAbcTraitGetter, 0, 0},
    };
    for (const auto& c : cases) {
        const CMemberInfoAS3* pTrait = Trait(c.bStatic ? static_cast<const CTraitsAS3*>(pClass) : pInstance, c.name);
        ASSERT_NE(nullptr, pTrait) << c.name;
        EXPECT_EQ(c.qname, Ns(pTrait->m_Name)) << c.name;
        EXPECT_EQ(c.kind, pTrait->m_nTraitKind) << c.name;
        EXPECT_EQ(c.id, pTrait->m_nSlotId) << c.name;
        EXPECT_EQ(c.attributes, pTrait->m_nTraitAttributes) << c.name;
    }
    // The statics' values run in the class initialiser; of the instance
    // variables those the slot's default cannot hold run in the constructor.
    EXPECT_EQ(2, pClass->m_pInitMethod->GetStatementCount());
    const CMethodInfoAS3* pConstructor = pInstance->m_pInitMethod;
    ASSERT_EQ(3, pConstructor->GetStatementCount());
    std::vector<std::string> initialised;
    for (int i = 0; i < pConstructor->GetStatementCount(); ++i) {
        CString name, attributes, type, package, text, kind;
        CStringArray names;
        CStringArray packages;
        pConstructor->GetStatement(i)->GetDeclarationInfo(0, name, attributes, type, package, text, kind, names,
                                                           packages);
        initialised.push_back(std::string(name));
    }
    EXPECT_EQ((std::vector<std::string>{"title", "depth", "loose"}), initialised);
    // Static methods follow the class initialiser in the method list.
    ASSERT_GE(pTable->GetMethodInfoCount(), 4);
    EXPECT_EQ(pClass->m_pInitMethod, pTable->GetMethodInfo(0));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(kAbcTraitFinal, pTable->GetMethodInfo(i)->m_nTraitAttributes) << i;
    // The compiler finds the members under the names it stores them by.
    const CClassVariable* pSize = pTable->FindMember(nullptr, "p", "A", "size");
    ASSERT_NE(nullptr, pSize);
    EXPECT_TRUE(pSize->m_bPrivate);
    EXPECT_EQ("int", std::string(pSize->m_strTypeName));
}

// Signatures: parameter types, optional values (also those naming a
// constant), the rest parameter and the activation slots.
TEST_F(AS3PackageFilesTest, MethodSignatures)
{
    Compile({{"q/S.as", "package q {\n"
                        "  public class S {\n"
                        "    public static const MAX:int = 10;\n"
                        "    public function f(a:int, b:String = \"x\", ...rest):void {}\n"
                        "    public function g(n:Number = NaN, m:Number = Infinity, k = MAX, u:int = -7):void {}\n"
                        "    public function h(s, t:*):void { try { s = 1; } catch (e:Error) {} var local:int; }\n"
                        "  }\n"
                        "}\n"}},
            "q", "S");
    CSymbolHolder* pTable = Table("q", "S");
    ASSERT_NE(nullptr, pTable) << qxtest::Messages().Last().str();
    const CInstanceTraits* pInstance = pTable->GetInstanceTraits(0);
    auto method = [&](const char* name) { return static_cast<CMethodInfoAS3*>(Trait(pInstance, name)); };

    CMethodInfoAS3* pF = method("f");
    ASSERT_NE(nullptr, pF);
    ASSERT_EQ(2, pF->GetParamCount());
    EXPECT_EQ("22 ::int", Ns(*pF->GetParamType(0)));
    EXPECT_EQ("22 ::String", Ns(*pF->GetParamType(1)));
    ASSERT_EQ(1, pF->GetOptionalCount());
    EXPECT_EQ(kAbcConstUtf8, pF->GetOptional(0)->m_nKind);
    EXPECT_EQ("x", std::string(pF->GetOptional(0)->m_strValue));
    EXPECT_EQ(kAbcMethodNeedRest | kAbcMethodHasOptional, pF->GetMethodFlags());

    CMethodInfoAS3* pG = method("g");
    ASSERT_NE(nullptr, pG);
    ASSERT_EQ(4, pG->GetOptionalCount());
    EXPECT_EQ(kAbcConstDouble, pG->GetOptional(0)->m_nKind);
    EXPECT_EQ(1, pG->GetOptional(0)->m_bNaN);
    EXPECT_EQ(1, pG->GetOptional(1)->m_bInfinity);
    EXPECT_EQ(kAbcConstInt, pG->GetOptional(2)->m_nKind);
    EXPECT_EQ(10, pG->GetOptional(2)->m_nIntValue);
    EXPECT_EQ(kAbcConstInt, pG->GetOptional(3)->m_nKind);
    EXPECT_EQ(-7, pG->GetOptional(3)->m_nIntValue);
    EXPECT_EQ("0 ::*", Ns(*pG->GetParamType(2)));

    // Untyped and "*" parameters take the any-type; a try gives the method
    // an activation with a slot per parameter and local, numbered in order.
    CMethodInfoAS3* pH = method("h");
    ASSERT_NE(nullptr, pH);
    EXPECT_EQ("0 ::*", Ns(*pH->GetParamType(0)));
    EXPECT_EQ("0 ::*", Ns(*pH->GetParamType(1)));
    const CActivationTraits* pActivation = pH->GetActivationTraits();
    ASSERT_NE(nullptr, pActivation);
    std::vector<std::string> slots;
    for (int i = 0; i < pActivation->GetTraitCount(); ++i)
        slots.push_back(std::to_string(pActivation->GetTrait(i)->m_nSlotId) + " " + Ns(pActivation->GetTrait(i)->m_Name));
    ASSERT_GE(slots.size(), 3u);
    EXPECT_EQ("1 23 q::s", slots[0]);
    EXPECT_EQ("2 23 q::t", slots[1]);
}

// A function literal inside a static method joins the static methods
// after the class initialiser, just before its method, and has no trait.
TEST_F(AS3PackageFilesTest, LiteralsOfStaticMethodsFollowTheClassInitialiser)
{
    Compile({{"s/L.as", "package s {\n"
                        "  public class L {\n"
                        "    public function m():void {}\n"
                        "    public static function f():Array { return [1].map(function(x:*, i:int, a:Array):int { return x; }); }\n"
                        "  }\n"
                        "}\n"}},
            "s", "L");
    CSymbolHolder* pTable = Table("s", "L");
    ASSERT_NE(nullptr, pTable) << qxtest::Messages().Last().str();
    const CInstanceTraits* pInstance = pTable->GetInstanceTraits(0);
    const CClassTraits* pClass = pInstance->m_pClassTraits;
    ASSERT_GE(pTable->GetMethodInfoCount(), 5);
    EXPECT_EQ(pClass->m_pInitMethod, pTable->GetMethodInfo(0));
    CMethodInfoAS3* pLiteral = pTable->GetMethodInfo(1);
    EXPECT_TRUE(pLiteral->NodeIsFunctionLiteral());
    EXPECT_EQ(Trait(pClass, "f"), pTable->GetMethodInfo(2));
    EXPECT_EQ(Trait(pInstance, "m"), pTable->GetMethodInfo(3));
    for (const CTraitsAS3* pTraits : {static_cast<const CTraitsAS3*>(pClass), static_cast<const CTraitsAS3*>(pInstance)})
        for (int i = 0; i < pTraits->GetTraitCount(); ++i)
            EXPECT_NE(static_cast<CMemberInfoAS3*>(pLiteral), pTraits->GetTrait(i));
}

// A class private to its file: private names, its protected namespace
// named after the file, no script of its own, a Class slot in the script
// of the file's class; and the default constructor of both.
TEST_F(AS3PackageFilesTest, FilePrivateClassAndDefaultConstructor)
{
    Compile({{"Main.as", "package {\n"
                         "  public class Main { public function make():Object { return new Helper(); } }\n"
                         "}\n"
                         "class Helper {\n"
                         "  protected var level:int;\n"
                         "  public function Helper() {}\n"
                         "}\n"}},
            "", "Main");
    CSymbolHolder* pMain = Table("", "Main");
    CSymbolHolder* pHelper = Table("private@Main", "Helper");
    ASSERT_NE(nullptr, pMain) << qxtest::Messages().Last().str();
    ASSERT_NE(nullptr, pHelper);
    const CInstanceTraits* pInstance = pHelper->GetInstanceTraits(0);
    EXPECT_EQ("5 private@Main::Helper", Ns(pInstance->m_Name));
    EXPECT_EQ("Main.as$25:Helper", std::string(pInstance->m_ProtectedNs.m_strName));
    const CMemberInfoAS3* pLevel = Trait(pInstance, "level");
    ASSERT_NE(nullptr, pLevel);
    EXPECT_EQ("24 private@Main:Helper::level", Ns(pLevel->m_Name));
    EXPECT_EQ(0, pHelper->GetScriptTraitsCount());
    EXPECT_EQ(1, pInstance->m_pInitMethod->GetFunctionNode() != nullptr);

    ASSERT_EQ(1, pMain->GetScriptTraitsCount());
    const CMemberInfoAS3* pSlot = Trait(pMain->GetScriptTraits(0), "Helper");
    ASSERT_NE(nullptr, pSlot);
    EXPECT_EQ("5 private@Main::Helper", Ns(pSlot->m_Name));
    EXPECT_EQ(kAbcTraitClass, pSlot->m_nTraitKind);
    EXPECT_EQ(pInstance->m_pClassTraits, static_cast<const CSlotInfoAS3*>(pSlot)->m_pClassTraits);

    // Main declares no constructor: its default one constructs the base.
    CMethodInfoAS3* pConstructor = pMain->GetInstanceTraits(0)->m_pInitMethod;
    ASSERT_NE(nullptr, pConstructor);
    EXPECT_EQ(nullptr, pConstructor->GetFunctionNode());
    EXPECT_EQ((std::vector<BYTE>{kAvm2GetLocal0, kAvm2PushScope, kAvm2GetLocal0, kAvm2ConstructSuper, 0,
                                 kAvm2ReturnVoid}),
              Body(pConstructor));
    EXPECT_EQ(1, pConstructor->m_nMaxStack);
}

// The script that creates a class pushes Object, the base's ancestors and
// the base as scopes, creates the class, pops them again and stores it;
// the classes private to the file follow.
TEST_F(AS3PackageFilesTest, ScriptsCreateClassesInTheirScopeChains)
{
    const std::vector<ClassFile> files = {
        {"q/Plain.as", "package q { public class Plain {} }\n"},
        {"q/Kid.as", "package q { public class Kid extends Mid {} }\n"},
        {"q/Mid.as", "package q { public class Mid extends Top {} }\n"},
        {"Top.as", "package { public class Top extends Deep {} }\n"},
        {"Deep.as", "package { public class Deep {} }\n"},
        {"q/View.as", "package q { import flash.display.Sprite; public class View extends Sprite {} }\n"},
        {"q/Shape.as", "package q { public interface Shape {} }\n"},
        {"q/Owner.as", "package q { public class Owner {} }\nclass Inner {}\n"},
    };
    using Chain = std::vector<std::pair<const char*, const char*>>;
    const struct
    {
        const char* className;
        Chain chain;   // the scopes pushed, outermost first; empty for an interface
        int depth;
    } cases[] = {
        {"Plain", {{"", "Object"}}, 2},
        // The walk stops after the first base in the top-level package.
        {"Kid", {{"", "Object"}, {"", "Top"}, {"q", "Mid"}}, 4},
        {"View",
         {{"", "Object"},
          {"flash.events", "EventDispatcher"},
          {"flash.display", "DisplayObject"},
          {"flash.display", "InteractiveObject"},
          {"flash.display", "DisplayObjectContainer"},
          {"flash.display", "Sprite"}},
         7},
        {"Shape", {}, 1},
        {"Owner", {{"", "Object"}}, 2},
    };
    Compile(files, "q", "Plain");
    for (const char* name : {"Kid", "View", "Shape", "Owner"}) {
        CPackageImport import("q", name, 0);
        m_script.ImportPackage(&m_doc, &import);
    }
    ASSERT_EQ(nullptr, QxFindFailedPackageFile(&m_doc)) << qxtest::Messages().Last().str();
    for (const auto& c : cases) {
        CSymbolHolder* pTable = Table("q", c.className);
        ASSERT_NE(nullptr, pTable) << c.className;
        CMethodInfoAS3* pInit = pTable->GetScriptTraits(0)->m_pInitMethod;
        CClassTraits* pClass = pTable->GetInstanceTraits(0)->m_pClassTraits;
        const std::vector<BYTE> body = Body(pInit);
        const std::vector<BYTE> expected = Emitted([&](CAbcModule& w) {
            auto getlex = [&](const char* package, const char* name) {
                if (*package)
                    w.EmitOpPackageName(kAvm2GetLex, package, name);
                else
                    w.EmitOpPublicName(kAvm2GetLex, name);
            };
            w.EmitOp(kAvm2GetLocal0);
            w.EmitOp(kAvm2PushScope);
            w.EmitOpNssetName(kAvm2FindPropStrict, c.className, kAbcMultiname, w.GetPackageNamespace("q"));
            if (c.chain.empty())
                w.EmitOp(kAvm2PushNull);
            for (const auto& [package, name] : c.chain) {
                getlex(package, name);
                w.EmitOp(kAvm2PushScope);
            }
            if (!c.chain.empty())
                getlex(c.chain.back().first, c.chain.back().second);
            w.EmitOpClass(kAvm2NewClass, pClass);
            for (size_t i = 0; i < c.chain.size(); ++i)
                w.EmitOp(kAvm2PopScope);
            w.EmitOpName(kAvm2InitProperty, "q", kAbcNsPackage, c.className, kAbcQName);
            if (std::string(c.className) == "Owner") {
                // In the package and namespace of Owner's file.
                CSymbolHolder* pInner = Table("private@q:Owner", "Inner");
                w.EmitOpNssetName(kAvm2FindPropStrict, "Inner", kAbcMultiname,
                                  w.GetPackageNamespace("private@q:Owner"));
                getlex("", "Object");
                w.EmitOp(kAvm2PushScope);
                getlex("", "Object");
                w.EmitOpClass(kAvm2NewClass, pInner->GetInstanceTraits(0)->m_pClassTraits);
                w.EmitOp(kAvm2PopScope);
                w.EmitOpName(kAvm2InitProperty, "private@q:Owner", kAbcNsPrivate, "Inner", kAbcQName);
            }
            w.EmitOp(kAvm2ReturnVoid);
        });
        EXPECT_EQ(expected, body) << c.className;
        EXPECT_EQ(c.depth, pInit->m_nBodyScopeDepth) << c.className;
        EXPECT_EQ(2, pInit->m_nMaxStack) << c.className;
    }
}

// A script that uses a class whose file does not parse stops there: the
// file's first error is the only one shown.
TEST_F(AS3PackageFilesTest, ABrokenClassFileStopsTheScriptThatUsesIt)
{
    m_pClassPath = std::make_unique<as3test::detail::ClassPathScope>(
        std::vector<ClassFile>{{"game/Hero.as", "package game {\n  public class Hero {\n    public function Hero( {}\n  }\n}\n"}});
    m_doc.m_nSwfVersion = 10;
    m_doc.m_pApp = m_pClassPath->App();
    qxtest::Messages().Clear();
    CAS3Compiler compiler(&m_doc, -1, &m_script, &m_symbols);
    compiler.Parse("import game.Hero;\nvar h = new Hero();\nvar j = new Hero();\ntrace(h + j);\n");
    EXPECT_TRUE(compiler.m_bError);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    const std::string shown = qxtest::Messages().Last().str();
    EXPECT_NE(std::string::npos, shown.find("Class: game.Hero")) << shown;
    EXPECT_NE(std::string::npos, shown.find("Line 3:")) << shown;
}

// Package-level definitions other than classes: a function, a variable and
// a namespace each get a script of their own.
TEST_F(AS3PackageFilesTest, PackageLevelFunctionVariableAndNamespace)
{
    Compile({{"u/twice.as", "package u { public function twice(n:int = 2):int { return n * 2; } }\n"},
             {"u/limit.as", "package u { public const limit:int = 7; }\n"},
             {"u/extra.as", "package u { public namespace extra; }\n"},
             {"u/named.as", "package u { public namespace named = \"http://example.org/named\"; }\n"}},
            "u", "twice");
    for (const char* name : {"limit", "extra", "named"}) {
        CPackageImport import("u", name, 0);
        m_script.ImportPackage(&m_doc, &import);
    }
    ASSERT_EQ(nullptr, QxFindFailedPackageFile(&m_doc)) << qxtest::Messages().Last().str();

    CSymbolHolder* pTwice = Table("u", "twice");
    ASSERT_EQ(1, pTwice->GetScriptTraitsCount());
    const CMemberInfoAS3* pFunction = Trait(pTwice->GetScriptTraits(0), "twice");
    ASSERT_NE(nullptr, pFunction);
    EXPECT_EQ("22 u::twice", Ns(pFunction->m_Name));
    EXPECT_EQ(kAbcTraitMethod, pFunction->m_nTraitKind);
    EXPECT_EQ(1, pFunction->m_nSlotId);
    EXPECT_EQ(1, static_cast<const CMethodInfoAS3*>(pFunction)->GetOptionalCount());

    CSymbolHolder* pLimit = Table("u", "limit");
    const CMemberInfoAS3* pConst = Trait(pLimit->GetScriptTraits(0), "limit");
    ASSERT_NE(nullptr, pConst);
    EXPECT_EQ(kAbcTraitConst, pConst->m_nTraitKind);
    EXPECT_EQ("22 ::int", Ns(static_cast<const CSlotInfoAS3*>(pConst)->m_Type));
    EXPECT_EQ(1, pLimit->GetScriptTraits(0)->m_pInitMethod->GetStatementCount());

    // A namespace without a URI stands for itself.
    const struct
    {
        const char* name;
        const char* uri;
    } namespaces[] = {{"extra", "u:extra"}, {"named", "http://example.org/named"}};
    for (const auto& n : namespaces) {
        CString uri;
        EXPECT_TRUE(QxNamespaceMap(&m_doc).Lookup(CString("u:") + n.name, uri)) << n.name;
        EXPECT_EQ(n.uri, std::string(uri));
        const auto* pSlot = static_cast<const CSlotInfoAS3*>(Trait(Table("u", n.name)->GetScriptTraits(0), n.name));
        ASSERT_NE(nullptr, pSlot);
        EXPECT_EQ("namespace", std::string(pSlot->m_strValueKind));
        EXPECT_EQ(n.uri, std::string(pSlot->m_NamespaceValue.m_strName));
    }
}

// An interface that extends one that extends it back: the registry's
// search ends with no.
TEST_F(AS3PackageFilesTest, InterfaceCyclesEndTheSearch)
{
    Compile({{"c/Ping.as", "package c { public interface Ping extends Pong {} }\n"},
             {"c/Pong.as", "package c { public interface Pong extends Ping {} }\n"},
             {"c/Solo.as", "package c { public interface Solo {} }\n"}},
            "c", "Ping");
    ASSERT_NE(nullptr, Table("c", "Pong")) << qxtest::Messages().Last().str();
    EXPECT_FALSE(m_docState.IsAS3SubclassOf("Ping", "Solo"));
    EXPECT_TRUE(m_docState.IsAS3SubclassOf("Ping", "Pong"));
}

// Files that are not one package block stop with their first error,
// naming the class and the line; nothing is built for them.
TEST_F(AS3PackageFilesTest, BrokenClassFilesStopWithTheirFirstError)
{
    const struct
    {
        const char* source;
        const char* message;
    } cases[] = {
        {"package b {\n  public class Bad {\n    function f( {}\n  }\n}\n", "Line 3:"},
        {"", "Line 1: expecting a package"},
        {"// only a comment\n", "Line 1: expecting a package"},
        {"package b {\n}\npackage b {\n  public class Bad {}\n}\n", "Line 3: There can only be 1 package block."},
        {"var x;\n", "Line 1:"},
    };
    for (const auto& c : cases) {
        m_docState.ClearAS3BuildState();
        Compile({{"b/Bad.as", c.source}}, "b", "Bad");
        ASSERT_NE(nullptr, QxFindFailedPackageFile(&m_doc)) << c.source;
        const std::string shown = qxtest::Messages().Last().str();
        EXPECT_NE(std::string::npos, shown.find("Class: b.Bad")) << shown;
        EXPECT_NE(std::string::npos, shown.find(c.message)) << shown;
        EXPECT_EQ(1u, qxtest::Messages().Count()) << c.source;
        CSymbolHolder* pTable = Table("b", "Bad");
        ASSERT_NE(nullptr, pTable);
        EXPECT_EQ(0, pTable->GetClassTraitsCount()) << c.source;
        EXPECT_EQ(0, pTable->GetScriptTraitsCount()) << c.source;
    }
}

// Embed metadata before a Class variable: the file is looked for in the
// project, then in the package's folder, then among the core classes; a
// file found nowhere is reported and no class names it.
TEST_F(AS3PackageFilesTest, EmbeddedAssetVariables)
{
    const std::vector<ClassFile> files = {
        {"g/Game.as", "package g {\n"
                      "  public class Game {\n"
                      "    [Embed(source=\"img/logo.png\")]\n"
                      "    public static const Logo:Class;\n"
                      "    [Embed(source=\"gone.mp3\")]\n"
                      "    public static const Gone:Class;\n"
                      "  }\n"
                      "}\n"},
        {"g/img/logo.png", "png"},
    };
    // The class path doubles as the core-classes folder here.
    auto scope = std::make_unique<as3test::detail::ClassPathScope>(files);
    CZivApp* pApp = scope->App();
    const CString savedCore = pApp->m_strCoreClassesFolder;
    pApp->m_strCoreClassesFolder = pApp->GetSharedClassPath(0);
    m_doc.m_pApp = pApp;
    m_doc.m_nSwfVersion = 10;
    qxtest::Messages().Clear();
    CPackageImport import("g", "Game", 0);
    m_script.ImportPackage(&m_doc, &import);
    pApp->m_strCoreClassesFolder = savedCore;

    ASSERT_EQ(1u, qxtest::Messages().Count());
    const std::string shown = qxtest::Messages().Last().str();
    EXPECT_EQ(0u, shown.find("Can't find binary file")) << shown;
    EXPECT_NE(std::string::npos, shown.find("gone.mp3")) << shown;
    const CObArray& embeds = m_docState.m_AS3Records[CAs3BuildState::as3EmbedBytes];
    ASSERT_EQ(1, embeds.GetSize());
    const auto* pEmbed = static_cast<const CEmbedBytes*>(embeds[0]);
    EXPECT_EQ("Game_Logo", std::string(pEmbed->m_strClassName));
    EXPECT_NE(std::string::npos, std::string(pEmbed->m_strSource).find("logo.png"));

    // The found file's variable names its class; the missing one's names none.
    CSymbolHolder* pTable = Table("g", "Game");
    ASSERT_NE(nullptr, pTable);
    const CMethodInfoAS3* pClassInit = pTable->GetClassTraits(0)->m_pInitMethod;
    ASSERT_EQ(2, pClassInit->GetStatementCount());
    std::vector<std::string> values;
    for (int i = 0; i < 2; ++i) {
        const Cvar_declaration* pDeclaration = pClassInit->GetStatement(i)->GetDeclaration(0);
        CString text;
        if (pDeclaration->GetInitialValue())
            pDeclaration->GetInitialValue()->GetText(text);
        values.push_back(std::string(text));
    }
    EXPECT_EQ((std::vector<std::string>{"Game_Logo", ""}), values);
}

// Embed metadata on a class itself: the file goes into the document's
// embed list for the class, made absolute under the project folder unless
// it names a ".fon" font.
TEST_F(AS3PackageFilesTest, EmbedMetadataOnTheClass)
{
    m_doc.m_strProjectFolder = "/project/";
    Compile({{"e/Pic.as", "package e { [Embed(source=\"art/pic.png\")] public class Pic {} }\n"},
             {"e/Old.as", "package e { [Embed(source=\"OLD.FON\", fontName=\"Old\")] public class Old {} }\n"}},
            "e", "Pic");
    CPackageImport import("e", "Old", 0);
    m_script.ImportPackage(&m_doc, &import);
    const CObArray& embeds = m_docState.m_AS3Records[CAs3BuildState::as3EmbedBytes];
    ASSERT_EQ(2, embeds.GetSize()) << qxtest::Messages().Last().str();
    std::map<std::string, std::pair<std::string, std::string>> found;
    for (int i = 0; i < embeds.GetSize(); ++i) {
        const auto* pEmbed = static_cast<const CEmbedBytes*>(embeds[i]);
        EXPECT_EQ("e", std::string(pEmbed->m_strPackage));
        found[std::string(pEmbed->m_strClassName)] = {std::string(pEmbed->m_strSource),
                                                      std::string(pEmbed->m_strFontName)};
    }
    EXPECT_EQ("/project/art/pic.png", found["Pic"].first);
    EXPECT_EQ("OLD.FON", found["Old"].first);
    EXPECT_EQ("Old", found["Old"].second);
}

// The asset class's name and base follow the file's title and extension.
TEST(AS3EmbeddedAsset, NameAndBaseFromTheFile)
{
    const struct
    {
        const char* source;
        const char* className;
        const char* qualifiedBase;
    } cases[] = {
        {"img/logo.png", "Game_Logo", "flash.display.BitmapData"},
        {"/sounds/beep.mp3", "Game_Beep", "flash.media.Sound"},
        {"LOGO.PNG", "Game_LOGO", "flash.display.BitmapData"},
        {"font.ttf", "Game_Font", "flash.text.Font"},
        {"data.xml", "Game_Data", "flash.utils.ByteArray"},
        {"raw", "Game_Raw", "flash.utils.ByteArray"},
    };
    qxtest::Messages().Clear();
    for (const auto& c : cases) {
        QxEmbeddedAsset asset;
        QxResolveEmbeddedAsset(nullptr, c.source, "Sans", "Game", "", asset);
        EXPECT_EQ(c.className, std::string(asset.className)) << c.source;
        EXPECT_EQ(c.qualifiedBase, std::string(asset.qualifiedBase)) << c.source;
    }
}

} // namespace

}  // namespace as3_package_files_test
