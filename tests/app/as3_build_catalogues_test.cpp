// The lists the ActionScript 3 build reads from folders: the installed motion
// scripts (read once until cleared) and the class files of the project's
// folder and of the shared class paths (names as written).
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "script/as3/As3BuildState.h"
#include "effects/described/CodeTemplates.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

class AS3BuildCataloguesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AfxGetApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_savedFolder = m_pApp->m_strProgramFolder;
        m_savedPaths.Append(m_pApp->m_SharedClassPaths);
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_dir = fs::temp_directory_path() /
                ("qx_catalogues_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "program");
        m_pApp->m_strProgramFolder = Path("program");
    }
    void TearDown() override
    {
        m_pApp->m_strProgramFolder = m_savedFolder;
        m_pApp->m_SharedClassPaths.RemoveAll();
        m_pApp->m_SharedClassPaths.Append(m_savedPaths);
        fs::remove_all(m_dir);
    }

    CString Path(const std::string& relative) const { return CString((m_dir / relative).string()); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        fs::create_directories((m_dir / relative).parent_path());
        std::ofstream(m_dir / relative, std::ios::binary) << bytes;
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    CString m_savedFolder;
    CStringArray m_savedPaths;
    fs::path m_dir;
};

TEST_F(AS3BuildCataloguesTest, MotionScriptsAreReadOnceUntilTheCatalogueIsCleared)
{
    const std::string folder = "program/Motion Scripts AS3/";
    Write(folder + "Wave.xml", "<script id=\"Wave\" version=\"10\" as1=\"wave_as1\" more=\"x\">\r\n<body/>\r\n");
    Write(folder + "Plain.xml", "<script>\r\n");
    Write(folder + "Shout.XML", "\"Shout\" \"9\" \"\"\r\n");   // not a description by its name
    Write(folder + "notes.txt", "\"Notes\" \"9\" \"\"\r\n");
    fs::create_directories(m_dir / (folder + "Folder.xml"));

    CZivDoc doc;

    CAs3BuildState docState{doc};
    doc.LoadAS3MotionScripts();
    struct Expected
    {
        const char* name;
        const char* id;
        int version;
        const char* equivalent;
    };
    const Expected expected[] = {{"Plain", "", 0, ""}, {"Wave", "Wave", 10, "wave_as1"}};
    ASSERT_EQ(2, doc.GetAS3MotionScriptCount());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        CMotionScriptAS3Parameters* pScript = doc.GetAS3MotionScript(i);
        ASSERT_NE(nullptr, pScript);
        EXPECT_STREQ(expected[i].name, pScript->GetName());
        EXPECT_STREQ(expected[i].id, pScript->GetId());
        EXPECT_EQ(expected[i].version, pScript->GetMinPlayerVersion());
        EXPECT_STREQ(expected[i].equivalent, pScript->GetAS1Equivalent());
    }
    EXPECT_EQ(nullptr, doc.GetAS3MotionScript(2));

    // A file added later is seen only after the catalogue was cleared.
    Write(folder + "Zoom.xml", "\"Zoom\" \"9\" \"zoom\"\r\n");
    doc.LoadAS3MotionScripts();
    EXPECT_EQ(2, doc.GetAS3MotionScriptCount());
    doc.ClearAS3MotionScripts();
    EXPECT_EQ(0, doc.GetAS3MotionScriptCount());
    doc.LoadAS3MotionScripts();
    ASSERT_EQ(3, doc.GetAS3MotionScriptCount());
    EXPECT_STREQ("zoom", doc.GetAS3MotionScript(2)->GetAS1Equivalent());
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(AS3BuildCataloguesTest, ClassPathClassesAreTheClassFilesOfTheProjectAndTheSharedPaths)
{
    Write("project/Main.as", "package {}");
    Write("project/Helper.as", "package {}");
    Write("project/Shouting.AS", "package {}");   // another spelling of the extension
    Write("project/readme.txt", "");
    fs::create_directories(m_dir / "project/Folder.as");
    Write("shared one/Button.as", "package {}");
    Write("shared one/Main.as", "package {}");
    Write("shared two/Slider.as", "package {}");
    m_pApp->AddSharedClassPath(Path("shared one") + "/");
    m_pApp->AddSharedClassPath(Path("shared two"));
    m_pApp->AddSharedClassPath(Path("missing"));

    CZivDoc doc;

    CAs3BuildState docState{doc};
    // Never saved: no folder, and the shared paths are not searched either.
    docState.m_ClassPathClasses.Add("stale");
    docState.LoadClassPathClasses();
    EXPECT_EQ(0, docState.m_ClassPathClasses.GetSize());
    EXPECT_FALSE(docState.IsClassInClassPaths("Button"));

    doc.m_strProjectFolder = Path("project") + "/";
    docState.LoadClassPathClasses();
    std::vector<std::string> names;
    for (int i = 0; i < docState.m_ClassPathClasses.GetSize(); ++i)
        names.push_back(docState.m_ClassPathClasses[i].GetString());
    EXPECT_EQ((std::vector<std::string>{"Helper", "Main", "Button", "Main", "Slider"}), names);

    struct Case
    {
        const char* name;
        bool bFound;
    };
    const Case cases[] = {{"Slider", true}, {"slider", false}, {"Shouting", false},
                          {"Folder", false}, {"readme", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bFound, docState.IsClassInClassPaths(c.name) != FALSE) << c.name;

    // A new build starts from an empty list.
    docState.ClearAS3BuildState();
    EXPECT_FALSE(docState.IsClassInClassPaths("Slider"));
}

} // namespace
