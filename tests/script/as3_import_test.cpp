// User classes taken into the class model on their first use inside a
// method or script: the package record, symbol table, package file and
// class record the import makes, the class file read from the class path
// and parsed, each class once per document; namespaces defined by an
// imported file in the document's namespace map, opened by a later import
// and usable as attribute words; new of a class file at the top of the
// class paths; the file-private classes a class file's class knows.
#include "script/as3/As3BuildState.h"
#include "parser_support.h"

#include "app/ZivApp.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/ScriptContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace as3_import_test {

using namespace parsetest;

namespace {

// Class files on a shared class path of their own, the other folders out
// of the search.
class AS3ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_savedCoreOrder = m_pApp->m_nCoreClassesOrder;
        m_savedProjectOrder = m_pApp->m_nProjectFolderOrder;
        m_savedPaths.Append(m_pApp->m_SharedClassPaths);
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_nCoreClassesOrder = CZivApp::kDontSearch;
        m_pApp->m_nProjectFolderOrder = CZivApp::kDontSearch;
        m_root = std::filesystem::temp_directory_path() / ("qx_as3_import_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "com" / "shapes");
        std::filesystem::create_directories(m_root / "app");
        m_pApp->AddSharedClassPath(CString(m_root.string().c_str()));
        m_doc.m_nSwfVersion = kAS3;
        m_doc.m_pApp = m_pApp;
        qxtest::Messages().Clear();
    }
    void TearDown() override
    {
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_savedPaths);
        m_pApp->m_nCoreClassesOrder = m_savedCoreOrder;
        m_pApp->m_nProjectFolderOrder = m_savedProjectOrder;
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    void WriteClass(const std::string& relative, const std::string& text)
    {
        std::ofstream(m_root / relative) << text;
    }

    // A script compiled into a method record (bClassFile: a class file).
    bool Compile(const char* source, CSymbolHolder& symbols, CMethodInfoAS3* pMethod, BOOL bClassFile = FALSE,
                 CString* pPrinted = nullptr)
    {
        CAS3Compiler compiler(&m_doc, pMethod ? 0 : -1, pMethod, &symbols);
        compiler.m_bClassFile = bClassFile;
        compiler.Parse(source);
        if (pPrinted && pMethod)
            for (int i = 0; i < pMethod->GetStatementCount(); ++i)
                *pPrinted += QxPrintTree(pMethod->GetStatement(i));
        return !compiler.m_bError;
    }

    int PackageFileCount() const
    {
        int n = 0;
        const CObArray& records = m_docState.m_AS3Records[CAs3BuildState::as3MethodInfos];
        for (int i = 0; i < records.GetSize(); ++i)
            if (auto* pFile = dynamic_cast<CPackageFile*>(records[i]); pFile && !pFile->IsHelperFile())
                ++n;
        return n;
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    int m_savedCoreOrder = 0;
    int m_savedProjectOrder = 0;
    CStringArray m_savedPaths;
    std::filesystem::path m_root;
    CZivDoc m_doc;
    CAs3BuildState m_docState{m_doc};
};

TEST_F(AS3ImportTest, FirstUseInAMethodReadsTheClassFileOnce)
{
    WriteClass("com/shapes/Circle.as", "package com.shapes {\n"
                                       "public class Circle { public function area():Number { return 3; } }\n"
                                       "}\n");
    CSymbolHolder symbols("Main", "");
    CMethodInfoAS3 method(&symbols);
    ASSERT_TRUE(Compile("import com.shapes.Circle;\n"
                        "var a = new Circle();\n"
                        "var b:Circle = new Circle();\n",
                        symbols, &method))
        << qxtest::Messages().Last().str();

    CPackageAS3* pPackage = m_docState.FindAS3Package("com.shapes");
    ASSERT_NE(nullptr, pPackage);
    ASSERT_EQ(1, pPackage->GetClassCount());
    CClassHierarchy* pClass = pPackage->GetClass(0);
    EXPECT_EQ("Circle", std::string(pClass->m_ClassName));
    CSymbolHolder* pCircle = m_docState.FindSymbolHolder("com.shapes", "Circle");
    ASSERT_NE(nullptr, pCircle);
    EXPECT_EQ(pClass, pCircle->m_pClass);
    EXPECT_EQ(1, pCircle->m_bClassFile);

    // One package file, in the script's table, holding the parsed file.
    EXPECT_EQ(1, PackageFileCount());
    ASSERT_EQ(1, symbols.GetPackageFileCount());
    CPackageFile* pFile = symbols.GetPackageFile(0);
    ASSERT_EQ(1, pFile->GetStatementCount());
    EXPECT_EQ(kStmtPackage, pFile->GetStatement(0)->m_nKind);
    CString strPackage, strName;
    pFile->GetNames(strPackage, strName);
    EXPECT_EQ("com.shapes", std::string(strPackage));
    EXPECT_EQ("Circle", std::string(strName));
    EXPECT_EQ(0u, qxtest::Messages().Count());

    // Another script of the document that uses the class reads nothing more.
    CSymbolHolder other("Other", "");
    CMethodInfoAS3 otherMethod(&other);
    ASSERT_TRUE(Compile("import com.shapes.Circle;\nvar c = new Circle();\n", other, &otherMethod));
    EXPECT_EQ(1, PackageFileCount());
    EXPECT_EQ(0, other.GetPackageFileCount());
}

// A method's imports go to the script that encloses it.
TEST_F(AS3ImportTest, AMethodImportsIntoItsEnclosingScript)
{
    WriteClass("com/shapes/Circle.as", "package com.shapes { public class Circle { } }\n");
    CSymbolHolder scriptSymbols("Main", "");
    CMethodInfoAS3 script(&scriptSymbols);
    CSymbolHolder symbols("Main", "");
    CMethodInfoAS3 method(&symbols);
    method.m_pEnclosingScript = &script;
    ASSERT_TRUE(Compile("import com.shapes.Circle;\nvar c = new Circle();\n", symbols, &method));
    EXPECT_EQ(1, scriptSymbols.GetPackageFileCount());
    EXPECT_EQ(0, symbols.GetPackageFileCount());
}

// Two class files that use each other: each is read once, and reading one
// never comes back to the other.
TEST_F(AS3ImportTest, ClassFilesThatUseEachOtherAreReadOnce)
{
    WriteClass("com/shapes/Circle.as", "package com.shapes {\n"
                                       "import com.shapes.Square;\n"
                                       "public class Circle { function f() { return new Square(); } }\n"
                                       "}\n");
    WriteClass("com/shapes/Square.as", "package com.shapes {\n"
                                       "import com.shapes.Circle;\n"
                                       "public class Square { function g() { return new Circle(); } }\n"
                                       "}\n");
    CSymbolHolder symbols("Main", "");
    CMethodInfoAS3 method(&symbols);
    ASSERT_TRUE(Compile("import com.shapes.Circle;\nvar c = new Circle();\n", symbols, &method))
        << qxtest::Messages().Last().str();
    CPackageAS3* pPackage = m_docState.FindAS3Package("com.shapes");
    ASSERT_NE(nullptr, pPackage);
    EXPECT_EQ(2, pPackage->GetClassCount());
    EXPECT_NE(nullptr, pPackage->FindClass("Square"));
    EXPECT_EQ(2, PackageFileCount());
}

// What is not read as source.
TEST_F(AS3ImportTest, UsesThatReadNoSource)
{
    WriteClass("com/shapes/Circle.as", "package com.shapes { public class Circle { } }\n");
    const struct
    {
        const char* source;
        bool inMethod;
        const char* package;    // the package that must stay unknown
    } cases[] = {
        // Outside a method or script (a syntax check) nothing is loaded.
        {"import com.shapes.Circle;\nvar c = new Circle();\n", false, "com.shapes"},
        // Imported but never used.
        {"import com.shapes.Circle;\nvar n = 1;\n", true, "com.shapes"},
        // The player's own packages.
        {"import flash.net.URLStream;\nvar u = new URLStream();\n", true, "flash.net"},
    };
    for (const auto& c : cases) {
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = kAS3;
        doc.m_pApp = m_pApp;
        CSymbolHolder symbols("Main", "");
        CMethodInfoAS3 method(&symbols);
        CAS3Compiler compiler(&doc, 0, c.inMethod ? &method : nullptr, &symbols);
        compiler.Parse(c.source);
        ASSERT_FALSE(compiler.m_bError) << c.source << qxtest::Messages().Last().str();
        EXPECT_EQ(nullptr, docState.FindAS3Package(c.package)) << c.source;
        EXPECT_EQ(0, symbols.GetPackageFileCount()) << c.source;
    }
}

// A class the class path does not hold still gets its records (it is
// imported once), with nothing parsed into its file and nothing shown.
TEST_F(AS3ImportTest, AMissingClassFileReadsNothing)
{
    CSymbolHolder symbols("Main", "");
    CMethodInfoAS3 method(&symbols);
    ASSERT_TRUE(Compile("import com.shapes.Gone;\nvar g = new Gone();\n", symbols, &method));
    ASSERT_EQ(1, symbols.GetPackageFileCount());
    EXPECT_EQ(0, symbols.GetPackageFile(0)->GetStatementCount());
    EXPECT_NE(nullptr, m_docState.FindAS3Class("com.shapes", "Gone"));
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

// A namespace defined by a class file enters the document's namespace map
// when the file is read; its URI, or without one its qualified name.
TEST_F(AS3ImportTest, NamespacesOfAnImportedFileEnterTheNamespaceMap)
{
    WriteClass("com/shapes/tools.as", "package com.shapes { public namespace tools = \"http://shapes/tools\"; }\n");
    WriteClass("com/shapes/bare.as", "package com.shapes { namespace bare; }\n");
    WriteClass("Top.as", "package { namespace top; }\n");
    CSymbolHolder symbols("Main", "app");
    CMethodInfoAS3 method(&symbols);
    ASSERT_TRUE(Compile("package app {\n"
                        "import com.shapes.tools;\n"
                        "import com.shapes.bare;\n"
                        "public class Main {\n"
                        "use namespace tools;\n"
                        "use namespace bare;\n"
                        "} }\n",
                        symbols, &method, TRUE))
        << qxtest::Messages().Last().str();
    const struct
    {
        const char* key;
        const char* uri;
    } expected[] = {
        {"com.shapes:tools", "http://shapes/tools"},
        {"com.shapes:bare", "com.shapes:bare"},
    };
    for (const auto& e : expected) {
        CString strUri;
        ASSERT_TRUE(QxNamespaceMap(&m_doc).Lookup(e.key, strUri)) << e.key;
        EXPECT_EQ(e.uri, std::string(strUri)) << e.key;
    }
    EXPECT_EQ(1, m_docState.FindSymbolHolder("com.shapes", "tools")->m_bNamespaceScript);

    // In the anonymous package the key is the name alone.
    CPackageImport top("", "Top", 0);
    method.ImportPackage(&m_doc, &top);
    CString strUri;
    ASSERT_TRUE(QxNamespaceMap(&m_doc).Lookup("top", strUri));
    EXPECT_EQ("top", std::string(strUri));
}

// A class file that imports a namespace the document knows opens it, and
// the namespace's name is then an attribute word of the class's members.
TEST_F(AS3ImportTest, AnImportedNamespaceIsOpenedAndNamesMembers)
{
    WriteClass("com/shapes/tools.as", "package com.shapes { public namespace tools = \"http://shapes/tools\"; }\n");
    {
        // The first class file opens it itself and declares in it.
        CSymbolHolder symbols("First", "app");
        symbols.m_bPackageFile = 1;
        CMethodInfoAS3 method(&symbols);
        CString printed;
        ASSERT_TRUE(Compile("package app { import com.shapes.tools;\n"
                            "public class First { use namespace tools;\n"
                            "tools function f() { } } }\n",
                            symbols, &method, TRUE, &printed))
            << qxtest::Messages().Last().str();
        EXPECT_NE(std::string::npos, std::string(printed).find("tools function f()")) << printed.str();
    }
    // The second finds it in the document's map on import.
    CSymbolHolder symbols("Second", "app");
    symbols.m_bPackageFile = 1;
    CMethodInfoAS3 method(&symbols);
    CString printed;
    ASSERT_TRUE(Compile("package app { import com.shapes.tools;\n"
                        "public class Second {\n"
                        "tools function g() { } } }\n",
                        symbols, &method, TRUE, &printed))
        << qxtest::Messages().Last().str();
    EXPECT_EQ("com.shapes:tools", std::string(symbols.m_strOpenNamespaceKey));
    EXPECT_EQ("tools", std::string(symbols.m_strOpenNamespaceName));
    EXPECT_NE(std::string::npos, std::string(printed).find("tools function g()")) << printed.str();
}

// The namespace's name is an attribute only at class level: inside a
// function it is a name like any other.
TEST_F(AS3ImportTest, TheNamespaceWordIsANameInsideFunctions)
{
    CSymbolHolder symbols("Main", "app");
    symbols.SetOpenNamespace("app:tools", "tools");
    CMethodInfoAS3 method(&symbols);
    CString printed;
    ASSERT_TRUE(Compile("package app { public class Main {\n"
                        "function f() { var tools = 1; return tools; } } }\n",
                        symbols, &method, TRUE, &printed))
        << qxtest::Messages().Last().str();
    EXPECT_NE(std::string::npos, std::string(printed).find("return tools;")) << printed.str();
}

// new of a class whose file lies at the top of the class paths imports it
// from the anonymous package and reads it.
TEST_F(AS3ImportTest, NewOfATopLevelClassFile)
{
    WriteClass("Gadget.as", "package { public class Gadget { } }\n");
    CSymbolHolder symbols("Main", "");
    CMethodInfoAS3 method(&symbols);
    ASSERT_TRUE(Compile("var g = new Gadget();\nvar h = new Gizmo();\n", symbols, &method))
        << qxtest::Messages().Last().str();
    CPackageImport* pImport = symbols.FindImport("Gadget");
    ASSERT_NE(nullptr, pImport);
    EXPECT_EQ("", std::string(pImport->m_strPackage));
    EXPECT_EQ(1, pImport->m_bUsed);
    CSymbolHolder* pGadget = m_docState.FindSymbolHolder("", "Gadget");
    ASSERT_NE(nullptr, pGadget);
    EXPECT_EQ(1, symbols.GetPackageFileCount());
    // A name with no class file stays a plain constructor call.
    EXPECT_EQ(nullptr, symbols.FindImport("Gizmo"));
}

// The class of a class file knows the classes declared after its package
// block, each once.
TEST(AS3FilePrivateClasses, TheFilesClassKnowsThem)
{
    CZivDoc doc;
    CAs3BuildState docState{doc};
    doc.m_nSwfVersion = kAS3;
    CSymbolHolder* pMain = RegisterClassFile(doc, "Main", "app");
    CAS3Compiler compiler(&doc, -1, nullptr, pMain);
    compiler.m_bClassFile = TRUE;
    qxtest::Messages().Clear();
    compiler.Parse("package app { public class Main { } }\nclass Helper { }\nclass Extra { }\n");
    ASSERT_FALSE(compiler.m_bError) << qxtest::Messages().Last().str();
    const CStringArray& names = pMain->GetFilePrivateClasses();
    ASSERT_EQ(2, names.GetSize());
    EXPECT_EQ("Helper", std::string(names[0]));
    EXPECT_EQ("Extra", std::string(names[1]));
}

// The classes of one class file know each other wherever they stand: the
// file's class constructs a private subclass declared further down into a
// variable of its private base, and a private class extends one declared
// below it. What still does not fit is refused on the line it stands on.
TEST(AS3FilePrivateClasses, TheyKnowEachOtherInAnyOrder)
{
    const char kMismatch[] = "Type mismatch between variable declaration and constructor";
    const struct
    {
        const char* source;
        const char* fault;   // null: accepted
        int line;            // of the fault
    } cases[] = {
        {"package app { public class Main {\n"
         "  public function f():void { var c:Card = new Ace(); var d:Card; d = new King(); }\n"
         "} }\n"
         "class King extends Face { }\n"
         "class Ace extends Card { }\n"
         "class Face extends Card { }\n"
         "class Card { }\n",
         nullptr, 0},
        {"package app { public class Main { } }\n"
         "class Pair { public function f():void { var p:Pair = new Ace(); } }\n"
         "class Ace extends Card { }\n"
         "class Card { }\n",
         kMismatch, 2},
        {"package app { public class Main {\n"
         "  public function f():void { var c:Card; c = new Ace(); }\n"
         "} }\n"
         "class Ace { }\n"
         "class Card { }\n",
         kMismatch, 2},
        {"package app { public class Main { } }\n"
         "class Ace extends Card { }\n"
         "class King extends Nowhere { }\n"
         "class Card { }\n",
         "missing import statement", 3},
    };
    for (const auto& c : cases) {
        CZivDoc doc;
        CAs3BuildState docState{doc};
        doc.m_nSwfVersion = kAS3;
        CSymbolHolder* pMain = RegisterClassFile(doc, "Main", "app");
        CAS3Compiler compiler(&doc, -1, nullptr, pMain);
        compiler.m_bClassFile = TRUE;
        qxtest::Messages().Clear();
        compiler.Parse(c.source);
        EXPECT_EQ(c.fault != nullptr, compiler.m_bError != FALSE) << c.source << qxtest::Messages().Last().str();
        if (!c.fault)
            continue;
        ASSERT_EQ(1u, qxtest::Messages().Count()) << c.source;
        const std::string shown = qxtest::Messages().Last().str();
        EXPECT_NE(std::string::npos, shown.find(c.fault)) << shown;
        EXPECT_NE(std::string::npos, shown.find("Line " + std::to_string(c.line) + ":")) << shown;
    }
}

} // namespace

}  // namespace as3_import_test
