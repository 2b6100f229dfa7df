// What opening a project does besides reading it: the object clipboard
// survives it, the project's folder becomes the working folder, the
// document starts afresh, unused definitions go and the key frames get their
// labels. And the run's temporary folder goes when the process ends.
#include "file/ProjectFixtures.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <string>

using namespace qxtest;

namespace {

class OpenProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A saved project of three key frames, opened into another document.
        TestDocument source;
        BuildProject(*source.doc, 3);
        m_path = Path("project.ziv");
        ASSERT_EQ(source.doc->OnSave(m_path, 0), 1);
    }

    CString Path(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }

    QTemporaryDir m_dir;
    CString m_path;
};

// Copied shapes come back after the open, unless the project read targets
// the other script generation (below version 9 against 9 and later).
TEST_F(OpenProjectTest, CopiedShapesSurviveTheOpenWithinOneScriptGeneration)
{
    struct Case { const char* name; int versionBefore; int versionOfFile; int copiesAfter; };
    const Case cases[] = {
        {"both automatic", -2, -2, 1},
        {"both 9 or later", 10, 9, 1},
        {"from 8 to 10", 8, 10, 0},
        {"from 10 to automatic", 10, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TestDocument source;
            BuildProject(*source.doc, 2);
            source.doc->m_nSwfVersion = c.versionOfFile;
            ASSERT_EQ(source.doc->OnSave(m_path, 0), 1);
        }
        TestDocument doc;
        BuildProject(*doc.doc, 1);
        doc.doc->m_nSwfVersion = c.versionBefore;
        CZivMovie* pMovie = doc.doc->GetCurrentMovie();
        pMovie->AddCopiedShape(doc.doc->GetKeyFrame(0)->GetShape(0)->CloneFrame());

        ASSERT_EQ(doc.doc->OpenProject(m_path), 1);
        CZivMovie* pOpened = doc.doc->GetCurrentMovie();
        ASSERT_EQ(pOpened->GetWorkShapeCount(), c.copiesAfter);
        if (c.copiesAfter) {
            ShapeByFrame* pCopy = pOpened->GetWorkShape(0);
            ASSERT_NE(pCopy->GetParentShape(), nullptr);
            EXPECT_EQ(pCopy->GetVertexCount(), 4);
        }
    }
}

// After the open: the working folder is the project's, the document's
// window state is reset, the key frames are labelled and a definition that
// no shape uses is gone.
TEST_F(OpenProjectTest, TheOpenRunsTheDocumentsStartAndItsCleanUps)
{
    {
        // An unused definition saved with the project.
        TestDocument source;
        BuildProject(*source.doc, 3);
        source.doc->AddShapeParent(new NSidedShape("unused", 1));
        ASSERT_EQ(source.doc->GetShapeParentCount(), 5);
        ASSERT_EQ(source.doc->OnSave(m_path, 0), 1);
    }
    TestDocument doc;
    doc.doc->m_MainWindowStates[0] = 3;
    doc.doc->m_MainWindowStates[1] = 4;

    ASSERT_EQ(doc.doc->OpenProject(m_path), 1);
    EXPECT_EQ(SystemPath::CurrentDirectory(), SystemPath::FullPathName(CString(m_dir.path().toUtf8().constData())));
    EXPECT_EQ(doc.doc->m_MainWindowStates[0], 0);
    EXPECT_EQ(doc.doc->m_MainWindowStates[1], 0);
    EXPECT_EQ(doc.doc->GetShapeParentCount(), 4);
    ASSERT_EQ(doc.doc->GetKeyFrameCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(doc.doc->GetKeyFrame(i)->GetTreeName(), CString(std::to_string(i + 1).c_str()));
    // A later read goes by the current version.
    EXPECT_EQ(doc.doc->m_FileVersion, doc.doc->m_nProjectFileVersion);
}

// Run in a process of its own by the next test: makes the run's temporary
// folder, leaves a file in it and prints the folder's path.
TEST(RunTempFolderChild, DISABLED_LeavesAFile)
{
    const CString folder = UserFolders::TempFolder();
    ASSERT_FALSE(folder.IsEmpty());
    std::ofstream(std::string(folder.GetString()) + "/~temp.ziv") << "$v$\r\n110\r\n";
    std::printf("folder=%s\n", folder.GetString());
}

TEST(RunTempFolderTest, GoesWhenTheProcessEnds)
{
    QProcess child;
    // The child runs its one test whatever share of the tests this process
    // was given.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(name);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=RunTempFolderChild.DISABLED_LeavesAFile"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0);
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = output.indexOf("folder=");
    ASSERT_GE(at, 0);
    const QString folder = output.mid(at + 7).section('\n', 0, 0).trimmed();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_FALSE(SystemPath::Exists(CString(folder.toUtf8().constData()))) << folder.toStdString();
}

} // namespace

namespace {

// Projects of version 79 kept the rotation centres in window pixels; the
// repair the open runs for them brings them to movie units by the canvas
// origin and zoom, and leaves an unset centre alone.
TEST_F(OpenProjectTest, Version79RotationCentresComeToMovieUnits)
{
    TestDocument doc;
    BuildProject(*doc.doc, 1, 2);
    CShapeParent* pSet = doc.doc->GetShapeParent(0);
    CShapeParent* pUnset = doc.doc->GetShapeParent(1);
    pSet->m_fRx = 110.0f;
    pSet->m_fRy = 70.0f;
    pUnset->m_fRx = pUnset->m_fRy = -1.0f;
    QxMainWindow().nOriginX = 10;
    QxMainWindow().nOriginY = 20;
    QxMainWindow().fZoom = 2.0f;
    doc.doc->RepairVersion79(doc.doc->GetMainMovie());
    QxMainWindow() = QxMainWindowState();
    EXPECT_FLOAT_EQ(pSet->m_fRx, 50.0f);
    EXPECT_FLOAT_EQ(pSet->m_fRy, 25.0f);
    EXPECT_FLOAT_EQ(pUnset->m_fRx, -1.0f);
    EXPECT_FLOAT_EQ(pUnset->m_fRy, -1.0f);
}

} // namespace
