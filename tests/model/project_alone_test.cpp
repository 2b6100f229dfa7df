// The movie model on a project that stands alone: no document and no main
// window. The project the model works on is one the test makes; what the
// model asks of the window goes to the host's defaults.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "app/ZivDoc.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <gtest/gtest.h>

namespace {

class ProjectAloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QxSetDocument(nullptr);
        QxMainWindow() = QxMainWindowState();
        main = NewHolder();
        project.m_pMainMovie = project.ZvDocCurrentMovie = main->GetMovie();
        project.m_pMainMovieHolder = project.m_pCurrentMovieHolder = main;
        QxSetProject(&project);
    }
    void TearDown() override
    {
        QxSetProject(nullptr);
        for (CZivMovieHolder* p : {clip, main}) {
            if (!p)
                continue;
            p->GetMovie()->DeleteContents();
            p->Release();
            delete p;
        }
    }

    static CZivMovieHolder* NewHolder()
    {
        auto* pMovie = new CZivMovie;
        pMovie->AppendNewKeyFrame();
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        return pHolder;
    }

    // A definition of the movie at the level.
    static CShapeParent* AddDefinition(CZivMovie* pMovie, int level)
    {
        auto* pDef = new NSidedShape("R", 1);
        pMovie->AddShapeParent(pDef);
        pDef->m_nLevel = level;
        return pDef;
    }

    CZivProject project;
    CZivMovieHolder* main = nullptr;
    CZivMovieHolder* clip = nullptr;
};

// A new definition takes the level above the highest of the movie being
// edited, and joins that movie: the clip's while the saver has switched to
// it, the main movie's again once it has put the main movie back.
TEST_F(ProjectAloneTest, NewDefinitionsJoinTheMovieBeingEdited)
{
    AddDefinition(main->GetMovie(), 7);
    clip = NewHolder();
    AddDefinition(clip->GetMovie(), 2);

    CCurrentMovieSaver saver;
    EXPECT_EQ(saver.SetMovie(clip), clip);
    EXPECT_EQ(project.GetCurrentMovie(), clip->GetMovie());
    auto* pInClip = new NSidedShape("C", 1);
    pInClip->AddToMovie(QxCurrentMovie());
    EXPECT_EQ(pInClip->m_nLevel, 3);
    EXPECT_GE(clip->GetMovie()->FindShapeParent(pInClip), 0);

    EXPECT_EQ(saver.Restore(), main);
    EXPECT_EQ(project.GetCurrentMovie(), main->GetMovie());
    auto* pInMain = new NSidedShape("M", 1);
    pInMain->AssignNextLevel();
    EXPECT_EQ(pInMain->m_nLevel, 8);
    EXPECT_LT(main->GetMovie()->FindShapeParent(pInMain), 0);   // a level only
    delete pInMain;

    // Without a project nothing is current: a definition starts at 0.
    QxSetProject(nullptr);
    auto* pAlone = new NSidedShape("A", 1);
    pAlone->AddToMovie(QxCurrentMovie());
    EXPECT_EQ(pAlone->m_nLevel, 0);
    delete pAlone;
}

// The project's paths without a document: relative to the project folder,
// and left as they are while the project has never been saved (a project on
// its own knows no work folder).
TEST_F(ProjectAloneTest, PathsAreTheProjectFoldersOwn)
{
    struct Case
    {
        const char* folder;
        const char* path;
        const char* absolute;
        const char* relative;
    } const cases[] = {
        {"/work/p/", "a.png", "/work/p/a.png", "a.png"},
        {"/work/p/", "sub/b.wav", "/work/p/sub/b.wav", "sub/b.wav"},
        {"/work/p/", "/work/p/sub/c.png", "/work/p/sub/c.png", "sub/c.png"},
        {"/work/p/", "/elsewhere/d.png", "/elsewhere/d.png", "../../elsewhere/d.png"},
        {"", "e.png", "e.png", "e.png"},
        {"", "/abs/f.png", "/abs/f.png", "/abs/f.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.path);
        project.m_strProjectFolder = c.folder;
        CString path = c.path;
        project.MakeAbsolutePath(path);
        EXPECT_STREQ(path, c.absolute);
        EXPECT_STREQ(project.MakeRelativePath(c.path), c.relative);
    }
}

// What the model asks of the window has the answers of a program without
// one, and the project is no document.
TEST_F(ProjectAloneTest, TheWindowsAnswersAreTheDefaults)
{
    double left = -1.0, top = -1.0;
    EXPECT_FALSE(QxModelHost().GetSelectionStagePosition(left, top));
    EXPECT_EQ(left, -1.0);
    EXPECT_EQ(QxDocumentOf(&project), nullptr);
    EXPECT_EQ(QxProjectOf(static_cast<CZivDoc*>(nullptr)), nullptr);
    // An empty movie at the automatic version (6 at least) works out as
    // a document's does.
    EXPECT_EQ(project.GetSwfVersion(), 6);
    EXPECT_FALSE(project.IsAS3());
    EXPECT_EQ(project.GetLibMovieClip(0), nullptr);
    EXPECT_EQ(project.GetLibSound(-1), nullptr);
}

} // namespace
