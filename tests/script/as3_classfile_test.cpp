// ActionScript 3 class files: the package, class, interface, namespace, use
// namespace and metadata forms with their first errors; what they record in
// the class model (the class record's base and interfaces, a file-private
// class in its file's private package, open namespaces, the classes of a package
// folder); and the queries the class model reads from the nodes.
#include "script/as3/As3BuildState.h"
#include "parser_support.h"

#include "app/ZivApp.h"
#include "import/ShapeBitmap.h"
#include "model/ZivMovie.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodInfoAS3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace as3_classfile_test {

using namespace parsetest;

namespace {

std::string PrintedClassFile(const std::string& source, int version = kAS3)
{
    return Printed(source, version, Mode::ClassFile);
}

TEST(AS3ClassFile, FormsParseAndPrintBack)
{
    const struct
    {
        const char* source;
        const char* printed;
    } cases[] = {
        {"package a.b { public class C extends Error { } }", "package a.b {\n    public class C extends Error {\n    }\n}"},
        {"package { final dynamic class C { var x:int; } }",
         "package {\n    final dynamic class C {\n        var x:int;\n    }\n}"},
        {"package p { import flash.events.IEventDispatcher; class C implements IEventDispatcher, IEventDispatcher {} }",
         "package p {\n    import flash.events.IEventDispatcher;\n"
         "    class C implements IEventDispatcher, IEventDispatcher {\n    }\n}"},
        {"package p { public interface I { function f(a:int):void; function get g():String; } }",
         "package p {\n    public interface I {\n        function f(a:int):void;\n        function get g():String;\n    }\n}"},
        {"package p { import flash.events.IEventDispatcher; interface I extends IEventDispatcher {} }",
         "package p {\n    import flash.events.IEventDispatcher;\n    interface I extends IEventDispatcher {\n    }\n}"},
        {"package p { public namespace ns = \"http://x\"; }", "package p {\n    public namespace ns = \"http://x\";\n}"},
        {"package p { namespace ns }", "package p {\n    namespace ns;\n}"},
        {"package p { [Embed(source=\"a.png\")] class C {} }",
         "package p {\n    [Embed(source = \"a.png\")]\n    class C {\n    }\n}"},
        {"package p { import flash.utils.flash_proxy; class C { use namespace flash_proxy; } }",
         "package p {\n    import flash.utils.flash_proxy;\n    class C {\n        use namespace flash_proxy;\n    }\n}"},
        // Keywords may stand as parts of a package name.
        {"package a.load.data { }", "package a.load.data {\n}"},
    };
    for (const auto& c : cases) {
        const std::string printed = PrintedClassFile(c.source);
        EXPECT_EQ(c.printed, printed) << c.source;
        if (printed.rfind("error:", 0) == 0)
            continue;
        // The printed text parses back to itself.
        EXPECT_EQ(printed, PrintedClassFile(printed)) << c.source;
    }
}

TEST(AS3ClassFile, FirstErrors)
{
    const struct
    {
        const char* source;
        Mode mode;
        const char* message;
        int line;
    } cases[] = {
        {"var x;", Mode::ClassFile, "expecting a package", 1},
        {"package {\n class C extends Widget {} }", Mode::ClassFile, "missing import statement", 2},
        {"package { class C implements Widget {} }", Mode::ClassFile, "missing import statement", 1},
        {"package { import flash.events.IEventDispatcher;\nclass C implements IEventDispatcher extends Object {} }",
         Mode::ClassFile, "Problem following implements -- expecting a comma or a left brace", 2},
        {"package { class 5 {} }", Mode::ClassFile, "expecting a variable name", 1},
        {"package { class C }", Mode::ClassFile, "missing statements", 1},
        {"package a.+ {}", Mode::ClassFile, "expecting a variable name", 1},
        {"package a", Mode::ClassFile, "missing statements", 1},
        {"package { namespace ns = 5; }", Mode::ClassFile, "Unknown namespace value", 1},
        {"package { namespace ns = \"v\" var x; }", Mode::ClassFile, "expecting a ';'", 1},
        {"package { class C { use ns; } }", Mode::ClassFile, "Expecting \"namespace\" after \"use\"", 1},
        {"package { class C { use namespace unknown; } }", Mode::ClassFile, "missing import statement", 1},
        {"package { [] class C {} }", Mode::ClassFile, "expecting one or more statements", 1},
        {"package { [Embed(source=\"a.png\") class C {} }", Mode::ClassFile, "expecting a ]", 1},
        // Only a class file declares classes, interfaces and namespaces.
        {"class C {}", Mode::Frame, "class declaration not allowed", 1},
        {"interface I {}", Mode::Frame, "class declaration not allowed", 1},
        {"class C {}", Mode::JavaScript, "class declaration not allowed", 1},
    };
    for (const auto& c : cases) {
        Parsed parsed = Parse(c.source, kAS3, c.mode);
        ASSERT_FALSE(parsed.ok) << c.source;
        EXPECT_EQ(c.message, parsed.message) << c.source;
        EXPECT_EQ(c.line, parsed.errorLine) << c.source;
        EXPECT_EQ(1u, qxtest::Messages().Count()) << c.source;
    }
}

// The symbol table of a class file: the class record receives the base
// class and the interfaces with their packages; use namespace opens the
// namespace of the table, or of the function it is in.
TEST(AS3ClassFile, ClassRecordAndOpenNamespaces)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3;
    CSymbolHolder symbols("Star", "com.shapes");
    CClassHierarchy record("Star", "com.shapes", "", "");
    symbols.m_pClass = &record;
    CAS3Compiler compiler(&doc, -1, nullptr, &symbols);
    compiler.m_bClassFile = TRUE;
    qxtest::Messages().Clear();
    compiler.Parse("package com.shapes {\n"
                   "import flash.display.Sprite;\n"
                   "import flash.events.IEventDispatcher;\n"
                   "import flash.utils.flash_proxy;\n"
                   "import other.Marked;\n"
                   "use namespace flash_proxy;\n"
                   "public class Star extends Sprite implements IEventDispatcher, Marked {\n"
                   "  function f() { use namespace Marked; }\n"
                   "} }");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();
    EXPECT_EQ("Sprite", std::string(record.m_BaseName));
    EXPECT_EQ("flash.display", std::string(record.m_BasePackage));
    ASSERT_EQ(2, record.m_InterfaceNames.GetSize());
    EXPECT_EQ("Marked", std::string(record.m_InterfaceNames[1]));
    EXPECT_EQ("flash.events", std::string(record.m_InterfacePackages[0]));
    EXPECT_EQ("other", std::string(record.m_InterfacePackages[1]));
    EXPECT_EQ("flash.utils:flash_proxy", std::string(symbols.m_strOpenNamespaceKey));
    EXPECT_EQ("flash_proxy", std::string(symbols.m_strOpenNamespaceName));

    // The function's own namespace, not the table's.
    ASSERT_EQ(1, compiler.GetStatementCount());
    Cstmt* pClass = compiler.GetStatement(0)->GetMember(5);
    ASSERT_NE(nullptr, pClass);
    ASSERT_TRUE(pClass->IsClass());
    auto* pFunction = dynamic_cast<Cfunction_general*>(pClass->GetMember(0));
    ASSERT_NE(nullptr, pFunction);
    EXPECT_EQ("other:Marked", std::string(pFunction->GetExtras().m_strOpenNamespaceKey));
}

// A class after the package block is private to the file: a record in the
// file's private package with a symbol table of its own that holds the imports
// written after the package block, attached to the file's class.
TEST(AS3ClassFile, ClassAfterThePackageBlockIsPrivateToTheFile)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3;
    CSymbolHolder* pMain = RegisterClassFile(doc, "Main", "app");

    CAS3Compiler compiler(&doc, -1, nullptr, pMain);
    compiler.m_bClassFile = TRUE;
    qxtest::Messages().Clear();
    compiler.Parse("package app { public class Main { } }\n"
                   "import flash.display.Sprite;\n"
                   "import flash.events.Event;\n"
                   "class Helper extends Sprite { var e:Event; }\n");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();
    ASSERT_EQ(2, compiler.GetStatementCount());
    auto* pHelper = dynamic_cast<Cstmt_class*>(compiler.GetStatement(1));
    ASSERT_NE(nullptr, pHelper);
    EXPECT_EQ("app", std::string(pHelper->m_strFilePackageName));
    EXPECT_EQ("Main", std::string(pHelper->m_strFileClassName));
    EXPECT_EQ("flash.display", std::string(pHelper->m_strBaseQualifier));

    CPackageAS3* pPrivate = docState.FindAS3Package("private@app:Main");
    ASSERT_NE(nullptr, pPrivate);
    ASSERT_EQ(1, pPrivate->GetClassCount());
    CClassHierarchy* pRecord = pPrivate->GetClass(0);
    EXPECT_EQ("Helper", std::string(pRecord->m_ClassName));
    EXPECT_EQ("Sprite", std::string(pRecord->m_BaseName));
    ASSERT_NE(nullptr, pRecord->m_SymbolHolder);
    EXPECT_EQ(pRecord->m_SymbolHolder, docState.FindSymbolHolder("private@app:Main", "Helper"));
    EXPECT_NE(nullptr, pRecord->m_SymbolHolder->FindImport("Event"));
    EXPECT_NE(nullptr, pRecord->m_SymbolHolder->FindImport("Sprite"));
    // The imports after the package block are not the main class's.
    EXPECT_EQ(nullptr, pMain->FindImport("Event"));
    ASSERT_EQ(1, pMain->m_pClass->GetSecondaryClassCount());
    EXPECT_EQ(pRecord, pMain->m_pClass->GetSecondaryClass(0));
    EXPECT_EQ(1, pRecord->m_Secondary);
}

// Compiled into a method record, a file-private class goes into a package
// file of its own, which the document keeps.
TEST(AS3ClassFile, PrivateClassOfACompiledFileGoesToItsOwnPackageFile)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3;
    CSymbolHolder symbols("Main", "app");
    CMethodInfoAS3 method;
    CAS3Compiler compiler(&doc, 0, &method, &symbols);
    compiler.m_bClassFile = TRUE;
    qxtest::Messages().Clear();
    compiler.Parse("package app { public class Main { } }\nclass Helper { }\n");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();
    EXPECT_EQ(1, method.GetStatementCount());
    EXPECT_EQ(0, compiler.GetStatementCount());
    const CObArray& records = docState.m_AS3Records[CAs3BuildState::as3MethodInfos];
    ASSERT_EQ(1, records.GetSize());
    auto* pFile = dynamic_cast<CHelperPackageFile*>(records[0]);
    ASSERT_NE(nullptr, pFile);
    ASSERT_EQ(1, pFile->GetStatementCount());
    EXPECT_TRUE(pFile->GetStatement(0)->IsClass());
    EXPECT_EQ("Helper", std::string(pFile->m_strClassName));
    EXPECT_EQ(docState.FindSymbolHolder("private@app:Main", "Helper"), pFile->GetSymbolHolder());
}

// The metadata and package queries over parsed nodes.
TEST(AS3ClassFile, MetadataAndMainDefinition)
{
    Parsed parsed = Parse("package p {\n"
                          "[Embed(source=\"fonts/Sans.ttf\", fontName=\"Sans\")]\n"
                          "[Embed(\"pic.png\")]\n"
                          "[SWF(width=\"550\")]\n"
                          "interface I {}\n"
                          "class C {}\n"
                          "}",
                          kAS3, Mode::ClassFile);
    ASSERT_TRUE(parsed.ok) << parsed.box;
    Cstmt* pPackage = parsed.compiler->GetStatement(0);
    ASSERT_EQ(5, pPackage->GetMemberCount());
    CString text;
    pPackage->GetMember(0)->GetEmbedSource(text);
    EXPECT_EQ("fonts/Sans.ttf", std::string(text));
    pPackage->GetMember(0)->GetEmbedFontName(text);
    EXPECT_EQ("Sans", std::string(text));
    pPackage->GetMember(1)->GetEmbedSource(text);
    EXPECT_EQ("pic.png", std::string(text));
    pPackage->GetMember(2)->GetEmbedSource(text);
    EXPECT_EQ("", std::string(text));
    pPackage->GetMainDefinitionName(text);
    EXPECT_EQ("C", std::string(text));
    CStringArray parts;
    pPackage->GetPackageNameParts(parts);
    ASSERT_EQ(1, parts.GetSize());
    EXPECT_EQ("p", std::string(parts[0]));
}

// A package's folder lends its class files to the imports; a package
// without a folder stops the parse after the finder's own message.
class AS3PackageFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_savedCore = m_pApp->m_strCoreClassesFolder;
        m_savedCoreOrder = m_pApp->m_nCoreClassesOrder;
        m_savedProjectOrder = m_pApp->m_nProjectFolderOrder;
        m_savedPaths.Append(m_pApp->m_SharedClassPaths);
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_nCoreClassesOrder = CZivApp::kDontSearch;
        m_pApp->m_nProjectFolderOrder = CZivApp::kDontSearch;
        m_root = std::filesystem::temp_directory_path() / ("qx_as3_packages_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "com" / "shapes");
        for (const char* name : {"Circle.as", "Square.as", "notes.txt"})
            std::ofstream(m_root / "com" / "shapes" / name) << "// class\n";
        std::ofstream(m_root / "Top.as") << "// class\n";
        m_pApp->AddSharedClassPath(CString(m_root.string().c_str()));
        m_doc.m_nSwfVersion = kAS3;
        m_doc.m_pApp = m_pApp;
    }
    void TearDown() override
    {
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_savedPaths);
        m_pApp->m_strCoreClassesFolder = m_savedCore;
        m_pApp->m_nCoreClassesOrder = m_savedCoreOrder;
        m_pApp->m_nProjectFolderOrder = m_savedProjectOrder;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    bool ParseFile(const char* source, CSymbolHolder& symbols)
    {
        CAS3Compiler compiler(&m_doc, -1, nullptr, &symbols);
        compiler.m_bClassFile = TRUE;
        qxtest::Messages().Clear();
        compiler.Parse(source);
        return !compiler.m_bError;
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    CString m_savedCore;
    int m_savedCoreOrder = 0;
    int m_savedProjectOrder = 0;
    CStringArray m_savedPaths;
    std::filesystem::path m_root;
    CZivDoc m_doc;
    CAs3BuildState m_docState{m_doc};
};

TEST_F(AS3PackageFolderTest, ClassFilesOfThePackageFolderAreImported)
{
    CSymbolHolder symbols;
    ASSERT_TRUE(ParseFile("package com.shapes { class Star {} }", symbols)) << qxtest::Messages().Last().str();
    CPackageImport* pCircle = symbols.FindImport("Circle");
    ASSERT_NE(nullptr, pCircle);
    EXPECT_EQ("com.shapes", std::string(pCircle->m_strPackage));
    EXPECT_NE(nullptr, symbols.FindImport("Square"));
    EXPECT_EQ(nullptr, symbols.FindImport("notes"));
    // Classes of the same package need no import to be extended.
    CSymbolHolder other;
    EXPECT_TRUE(ParseFile("package com.shapes { class Star extends Circle implements Square {} }", other))
        << qxtest::Messages().Last().str();
}

TEST_F(AS3PackageFolderTest, TheAnonymousPackageTakesTheSharedClassPaths)
{
    CSymbolHolder symbols;
    ASSERT_TRUE(ParseFile("package { class Main {} }", symbols)) << qxtest::Messages().Last().str();
    CPackageImport* pTop = symbols.FindImport("Top");
    ASSERT_NE(nullptr, pTop);
    EXPECT_EQ("", std::string(pTop->m_strPackage));
}

TEST_F(AS3PackageFolderTest, APackageWithoutAFolderStopsTheParse)
{
    CSymbolHolder symbols;
    EXPECT_FALSE(ParseFile("package com.missing { class Star {} }", symbols));
    ASSERT_EQ(1u, qxtest::Messages().Count());
    const std::string shown(qxtest::Messages().Last());
    EXPECT_EQ(0u, shown.find("Can't find package path - /com/missing")) << shown;
}

TEST_F(AS3PackageFolderTest, APackageOfLibraryClassesImportsThem)
{
    auto* pClip = new CZivMovie;
    pClip->m_ClassName = "com.lib.Hero";
    m_doc.m_LibMovieClips.Add(pClip);
    auto* pBitmap = new CShapeBitmap;
    pBitmap->m_ClassName = "com.lib.Sky";
    m_doc.m_LibBitmaps.Add(pBitmap);
    auto* pOther = new CShapeBitmap;
    pOther->m_ClassName = "com.elsewhere.Sea";
    m_doc.m_LibBitmaps.Add(pOther);
    CSymbolHolder symbols;
    ASSERT_TRUE(ParseFile("package com.lib { class Main {} }", symbols)) << qxtest::Messages().Last().str();
    ASSERT_NE(nullptr, symbols.FindImport("Hero"));
    EXPECT_EQ(1, symbols.FindImport("Hero")->m_bLoaded);
    EXPECT_NE(nullptr, symbols.FindImport("Sky"));
    EXPECT_EQ(nullptr, symbols.FindImport("Sea"));
}

} // namespace

}  // namespace as3_classfile_test
