// The document: a new document, the forwarding to the movie being edited,
// the scenes with their frame arithmetic and records, and the trace file.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using qxtest::Messages;

namespace {

// Runs each test against a newly created document that is also registered as the program's global
// one, with the main window state and settings reset first. Scenes store frame counts while the
// movie holds one flat list of key frames, so a scene's first frame is the sum of the counts
// before it. Tests change the scenes, the movie or the global state, then check that both sides
// still agree. Work that touches frames directly must also update the owning scene's count, or
// later scenes shift.
class DocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are reset before the document is built because OnNewDocument reads them:
        // skill level and version flags decide the first scene's name and m_nSwfVersion.
        QxMainWindow() = QxMainWindowState();
        QxApp() = QxAppSettings();
        doc = std::make_unique<CZivDoc>();
        // Registered before OnNewDocument, so code that looks up the document through the global
        // already finds this one.
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        // Borrowed from the document, and still valid after a second OnNewDocument.
        movie = doc->GetMainMovie();
    }
    // TearDown runs before the fixture's members are destroyed, so the global never points to a
    // dead document.
    void TearDown() override { QxSetDocument(nullptr); }

    // Scenes of the given key-frame counts over a main movie of as many frames.
    void MakeScenes(const std::vector<int>& counts)
    {
        int total = 0;
        for (int c : counts)
            total += c;
        // The movie only grows here: from the one frame of a new document, {2, 3, 1} appends five
        // to reach six.
        while (movie->GetKeyFrameCount() < total)
            movie->AppendNewKeyFrame();
        // Scene 0 already exists, so it is resized rather than added; counts must hold at least
        // one entry.
        doc->GetScene(0)->SetFrameCount(counts[0]);
        for (size_t i = 1; i < counts.size(); ++i) {
            auto* pScene = new CScene("S");
            pScene->SetFrameCount(counts[i]);
            // Unlike AddNamedScene, AddScene appends no frame to the movie, so the frames are made
            // beforehand.
            doc->AddScene(pScene);
        }
    }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
};

TEST_F(DocTest, NewDocument)
{
    ASSERT_EQ(doc->GetSceneCount(), 1);
    CString name;
    doc->GetScene(0)->GetName(name);
    EXPECT_EQ(name, "Scene 1");
    EXPECT_EQ(doc->m_nMovieWidth, 550);
    EXPECT_EQ(doc->m_nMovieHeight, 300);
    EXPECT_EQ(doc->m_nFrameRate, 16);
    EXPECT_EQ(doc->m_nDefaultTweens, 6);
    EXPECT_EQ(doc->GetKeyFrameCount(), 1);
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    EXPECT_EQ(doc->GetCurrentMovieHolder(), doc->GetMainMovieHolder());
    EXPECT_TRUE(doc->GetMainMovieHolder()->m_bRoot);
    EXPECT_EQ(movie->GetRefCount(), 1);
    // The value when neither version flag is set; with both set it is 10.
    EXPECT_EQ(doc->m_nSwfVersion, -2);
    EXPECT_TRUE(doc->UsesScenes());
}

TEST_F(DocTest, JQueryPageSetsStartWithPage1AndVersionSettingsApply)
{
    // Set before OnNewDocument, which takes the page name and version from these settings.
    QxApp().nSkillLevel = QX_SKILL_HTML5_JQUERY;
    QxApp().bVersion9Movies = 1;
    QxApp().bVersion10Movies = 1;
    CZivDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    CString name;
    other.GetScene(0)->GetName(name);
    EXPECT_EQ(name, "Page1");
    EXPECT_EQ(other.m_nSwfVersion, 10);
}

TEST_F(DocTest, ASecondNewDocumentStartsAfresh)
{
    movie->AppendNewKeyFrame();
    doc->AddNamedScene("Two");
    ASSERT_TRUE(doc->OnNewDocument());
    // The movie object is kept and emptied down to one frame, so pointers to it survive while
    // pointers to its old frames must not be relied on.
    EXPECT_EQ(doc->GetMainMovie(), movie);
    EXPECT_EQ(doc->GetSceneCount(), 1);
    EXPECT_EQ(doc->GetKeyFrameCount(), 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocTest, ModifiedFlagRespectsTheBlock)
{
    doc->SetModifiedFlag(FALSE);
    // The block stops the flag from being raised but lets it be cleared, so both directions are
    // tried under it.
    doc->m_bNoModifiedFlag = 1;
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->IsModified());
    doc->m_bNoModifiedFlag = 0;
    doc->SetModifiedFlag(TRUE);
    doc->m_bNoModifiedFlag = 1;
    doc->SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocTest, ForwardersFollowTheCurrentMovie)
{
    auto* pClip = new CZivMovie;
    pClip->SetDocument(doc.get());
    // Not being the main movie is what switches scenes off below; the clip is then one range of
    // frames, 0 to 3.
    pClip->m_bMainMovie = 0;
    for (int i = 0; i < 3; ++i)
        pClip->AppendNewKeyFrame();
    auto* pHolder = new CZivMovieHolder(pClip);
    // Paired with the Release at the end of the test.
    pHolder->AddRef();
    pHolder->SetParentHolder(doc->GetMainMovieHolder());

    CCurrentMovieSaver saver(doc.get());
    EXPECT_EQ(saver.SetMovie(pHolder), pHolder);
    EXPECT_EQ(doc->GetKeyFrameCount(), 3);
    EXPECT_FALSE(doc->UsesScenes());
    EXPECT_EQ(doc->GetSceneFirstFrame(0), 0);
    EXPECT_EQ(doc->GetSceneEndFrame(0), 3);
    {
        // Nested savers restore what was current when each was made.
        CCurrentMovieSaver inner(doc.get());
        // No current movie is an accepted state: the forwarders answer null and 0.
        inner.SetMovie(nullptr);
        EXPECT_EQ(doc->GetCurrentMovie(), nullptr);
        EXPECT_EQ(doc->GetKeyFrameCount(), 0);
        // The inner saver goes back to the clip, not the main movie, so savers must be restored in
        // reverse order of creation.
        inner.Restore();
    }
    EXPECT_EQ(doc->GetCurrentMovie(), pClip);
    saver.Restore();
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    EXPECT_EQ(doc->GetKeyFrameCount(), 1);

    // 7 is just a value other than -1, to show that adding a frame through the document drops both
    // cached indices.
    doc->m_nCachedFrameA = doc->m_nCachedFrameB = 7;
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    doc->AddKeyFrame(pFrame);
    EXPECT_EQ(doc->m_nCachedFrameA, -1);
    EXPECT_EQ(doc->m_nCachedFrameB, -1);
    EXPECT_EQ(doc->GetKeyFrameIndex(pFrame), 1);

    // Release leaves the holder itself alive, hence the explicit delete after it.
    pHolder->Release();
    delete pHolder;
}

// ---------------------------------------------------------------------------
// Scenes and frame arithmetic

TEST_F(DocTest, FrameArithmeticOfThreeScenes)
{
    MakeScenes({2, 3, 1});
    const int firsts[] = {0, 2, 5};
    // Ends are exclusive: scene 1 covers frames 2 to 4 and ends at 5, where scene 2 starts.
    const int ends[] = {2, 5, 6};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(doc->GetSceneFirstFrame(s), firsts[s]);
        EXPECT_EQ(doc->GetSceneEndFrame(s), ends[s]);
    }
    const int sceneOf[] = {0, 0, 1, 1, 1, 2};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(doc->GetSceneOfFrame(f), sceneOf[f]) << f;
    // A frame beyond the movie falls back to scene 0 instead of reporting an error.
    EXPECT_EQ(doc->GetSceneOfFrame(40), 0);
    // The seventh entry is the position just past the last frame: it counts as a start but not as
    // an end.
    const BOOL starts[] = {1, 0, 1, 0, 0, 1, 1};
    // IsSceneEnd means the last frame itself, so it is true at 4 for scene 1 although
    // GetSceneEndFrame gives 5.
    const BOOL endsAt[] = {0, 1, 0, 0, 1, 1, 0};
    for (int f = 0; f <= 6; ++f) {
        EXPECT_EQ(doc->IsSceneStart(f), starts[f]) << f;
        EXPECT_EQ(doc->IsSceneEnd(f), endsAt[f]) << f;
    }
    doc->SetCurrentScene(1);
    // The current scene lives in the document but the current frame in the main window; frame 3
    // less first frame 2 gives a zero-based 1 within the scene.
    QxMainWindow().nCurrentKeyFrame = 3;
    EXPECT_EQ(doc->GetCurrentSceneFirstFrame(), 2);
    EXPECT_EQ(doc->GetFrameInScene(), 1);
    EXPECT_TRUE(doc->IsFirstKeyFrameOfScene(movie->GetKeyFrame(2), doc->GetScene(1)));
    EXPECT_FALSE(doc->IsFirstKeyFrameOfScene(movie->GetKeyFrame(3), doc->GetScene(1)));
}

TEST_F(DocTest, AddingRemovingAndReorderingKeepTheArithmetic)
{
    MakeScenes({2, 3, 1});
    // A blank frame added at the end of scene 1 grows only that scene.
    EXPECT_EQ(doc->InsertBlankKeyFrame(3, TRUE), 5);
    // Scene 1 grew from 3 frames to 4, so scene 2 now starts at 2 + 4 = 6 and ends at 7.
    EXPECT_EQ(doc->GetSceneFirstFrame(2), 6);
    EXPECT_EQ(doc->GetSceneEndFrame(2), movie->GetKeyFrameCount());
    // Removing a frame of the current scene and telling the scene.
    doc->SetCurrentScene(1);
    CKeyFrame* pFrame = movie->GetKeyFrame(2);
    // RemoveKeyFrame takes the frame out of the movie but neither deletes it nor lowers the
    // scene's count, so the caller does both. The count call acts on the current scene, which is
    // why scene 1 was selected first.
    doc->RemoveKeyFrame(pFrame);
    delete pFrame;
    doc->SetCurrentSceneFrameCount(doc->GetScene(1)->GetFrameCount() - 1);
    EXPECT_EQ(doc->GetSceneFirstFrame(2), 5);
    EXPECT_EQ(doc->GetSceneEndFrame(2), movie->GetKeyFrameCount());
    // Moving the last scene to the front.
    CScene* pLast = doc->GetScene(2);
    // Taken out without being deleted, then put back in front. The counts become 1, 2, 3, giving
    // first frames 0, 1, 3 and an end of 6.
    doc->m_Scenes.RemoveAt(2);
    doc->InsertScene(0, pLast);
    EXPECT_EQ(doc->GetSceneIndex(pLast), 0);
    EXPECT_EQ(doc->GetSceneFirstFrame(1), 1);
    EXPECT_EQ(doc->GetSceneFirstFrame(2), 3);
    EXPECT_EQ(doc->GetSceneEndFrame(2), movie->GetKeyFrameCount());
    EXPECT_EQ(doc->GetScene(7), nullptr);
}

TEST_F(DocTest, OneSceneOfOneFrame)
{
    // A lone frame in a lone scene is not reported as an end, whereas the one-frame last scene of
    // three is both start and end.
    EXPECT_FALSE(doc->IsSceneEnd(0));
    EXPECT_TRUE(doc->IsSceneStart(0));
}

TEST_F(DocTest, OnlyTheCurrentEndFrameRepairsAStaleSingleScene)
{
    while (movie->GetKeyFrameCount() < 7)
        movie->AppendNewKeyFrame();
    doc->GetScene(0)->SetFrameCount(4);
    // Must come before the next check, since GetCurrentSceneEndFrame writes the movie's 7 back
    // into the scene while this call just reports the stored 4.
    EXPECT_EQ(doc->GetSceneEndFrame(0), 4);
    EXPECT_EQ(doc->GetCurrentSceneEndFrame(), 7);
    EXPECT_EQ(doc->GetScene(0)->GetFrameCount(), 7);
}

TEST_F(DocTest, AddingAScene)
{
    movie->AppendNewKeyFrame();   // the single scene's count (1) is now stale
    // The old scene is first brought up to the movie's 2 frames, then one blank frame is appended
    // for the new scene. The new scene becomes current and the main window moves to its frame,
    // index 2.
    doc->AddNamedScene("Two");
    ASSERT_EQ(doc->GetSceneCount(), 2);
    EXPECT_EQ(doc->GetScene(0)->GetFrameCount(), 2);
    EXPECT_EQ(doc->GetScene(1)->GetFrameCount(), 1);
    EXPECT_EQ(movie->GetKeyFrameCount(), 3);
    EXPECT_EQ(doc->GetCurrentScene(), 1);
    EXPECT_EQ(QxMainWindow().nCurrentKeyFrame, 2);
    EXPECT_EQ(movie->GetKeyFrame(2)->GetShapeCount(), 0);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocTest, DeletingTheFirstOfTwoScenes)
{
    MakeScenes({2, 3});
    // Remembered to show which frames survive: the first two go, and this one moves from index 2
    // to 0.
    CKeyFrame* pFirstOfSecond = movie->GetKeyFrame(2);
    doc->SetCurrentScene(0);
    // Removes the scene together with its frames, 5 - 2 = 3 remaining, and asks nothing;
    // OnDeleteScene is the one that asks.
    doc->DeleteCurrentScene();
    EXPECT_EQ(doc->GetSceneCount(), 1);
    EXPECT_EQ(doc->GetCurrentScene(), 0);
    EXPECT_EQ(movie->GetKeyFrameCount(), 3);
    EXPECT_EQ(movie->GetKeyFrame(0), pFirstOfSecond);
}

TEST_F(DocTest, TheLastSceneCannotBeDeleted)
{
    // With a single scene the command ends with a message and no question, so no answer is queued.
    doc->OnDeleteScene();
    EXPECT_EQ(Messages().Last(), "You can't delete all the scenes.");
    EXPECT_EQ(doc->GetSceneCount(), 1);
    MakeScenes({1, 1});
    // The answer has to be queued before the command that asks for it.
    Messages().QueueAnswer(IDNO);
    doc->OnDeleteScene();
    EXPECT_EQ(doc->GetSceneCount(), 2);
    Messages().QueueAnswer(IDYES);
    doc->OnDeleteScene();
    EXPECT_EQ(doc->GetSceneCount(), 1);
}

TEST_F(DocTest, ScenesAreNotUsedWhileBones)
{
    MakeScenes({2, 3});
    // Bones mode turns scenes off even for the main movie, so scene 1 answers with the whole
    // movie, 0 to 5, instead of 2 to 5.
    QxMainWindow().bBonesMode = 1;
    EXPECT_FALSE(doc->UsesScenes());
    EXPECT_EQ(doc->GetSceneFirstFrame(1), 0);
    EXPECT_EQ(doc->GetSceneEndFrame(1), 5);
}

TEST_F(DocTest, SceneRecord)
{
    // The record is line based, so Save drops the line break inside the name; kept, it would split
    // the value over two lines.
    CScene scene("Intro\r\nPart");
    scene.SetFrameCount(4);
    scene.m_strTheme = "b";
    scene.m_bDialog = 1;
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    ASSERT_TRUE(scene.Save(out, doc.get()));
    EXPECT_EQ(text.str(), "$sce$\r\n$n$\r\nIntroPart\r\n$s$\r\n4\r\n$t$\r\nb\r\n$d$\r\n1\r\n");

    struct Case { int version; const char* body; BOOL ok; const char* theme; BOOL dialog; const char* message; };
    // Version 110 has the theme and dialog fields; 109 ends after the count and leaves the
    // defaults "a" and 0. A failed load keeps what it had already read: with $d$ 2 the theme is
    // "b" but the dialog flag stays 0.
    const Case cases[] = {
        {110, "$n$\nA\n$s$\n3\n$t$\nb\n$d$\n1\n", TRUE, "b", 1, ""},
        {109, "$n$\nA\n$s$\n3\n", TRUE, "a", 0, ""},
        {110, "$n$\nA\n$s$\n3\n$t$\nb\n$d$\n2\n", FALSE, "b", 0, "bad value for $d$ in CScene"},
        {110, "$s$\n3\n", FALSE, "a", 0, "expected $n$ in CScene"},
    };
    for (const Case& c : cases) {
        // Otherwise a message from the previous case would still be the last one.
        Messages().Clear();
        CScene loaded;
        std::istringstream in(c.body);
        // The version comes from the document, not the record, so it is set before the stream is
        // made and read.
        doc->m_FileVersion = c.version;
        ZivInStream stream(in, *doc);
        EXPECT_EQ(loaded.Load(stream, doc.get()), c.ok) << c.body;
        EXPECT_EQ(loaded.m_strTheme, c.theme) << c.body;
        EXPECT_EQ(loaded.m_bDialog, c.dialog) << c.body;
        EXPECT_EQ(Messages().Last(), c.message) << c.body;
    }
}

TEST_F(DocTest, CloneOfASceneKeepsNameAndCountOnly)
{
    CScene scene("Pages");
    scene.SetFrameCount(2);
    scene.m_strTheme = "c";
    scene.m_bDialog = 1;
    auto* pFrame = new CKeyFrame;
    pFrame->InitHistory();
    scene.m_KeyFrames.Add(pFrame);
    std::unique_ptr<CScene> pClone(scene.Clone());
    EXPECT_EQ(pClone->m_strName, "Pages");
    EXPECT_EQ(pClone->GetFrameCount(), 2);
    // Theme and dialog flag fall back to the defaults of a new scene.
    EXPECT_EQ(pClone->m_strTheme, "a");
    EXPECT_EQ(pClone->m_bDialog, 0);
    ASSERT_EQ(pClone->m_KeyFrames.GetSize(), 1);
    EXPECT_NE(pClone->m_KeyFrames[0], pFrame);
    // The clone holds its own copy of the frame, so the test deletes both copies, one each.
    delete pClone->m_KeyFrames[0];
    delete pFrame;
}

// ---------------------------------------------------------------------------
// Trace file

std::string ReadAll(const CString& path)
{
    // Binary mode keeps the \r\n pairs that the layout check compares. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path.str(), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST_F(DocTest, TraceFileGoesToTheUsersFolderWithItsLayout)
{
    // The user's own data folder (a test location under the test main),
    // never the program folder.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const CString path = doc->GetBugReportPath();
    // Find gives 0 when the path begins with the folder; the check below uses the same rule to
    // exclude the source folder.
    EXPECT_EQ(path.Find(dataFolder.toStdString().c_str()), 0) << path;
    EXPECT_NE(path.Find(QX_SOURCE_DIR), 0) << path;
    doc->WriteBugReport("bad scene pointer");
    doc->GetAuditTrail().AddUserAction("Draw");
    doc->GetAuditTrail().AddUserAction("Move");
    // The same document appends to its file. The opening blank line is written once, and the
    // actions are listed newest first.
    doc->WriteBugReport("bad CGradient pointer");
    EXPECT_EQ(ReadAll(path),
              "\r\n"
              "bad scene pointer\r\n\r\nUser actions (last is on top):\r\n"
              "bad CGradient pointer\r\n\r\nUser actions (last is on top):\r\nMove\r\nDraw\r\n");
    // The next run of the program starts the file afresh.
    CZivDoc nextRun;
    // The first report of a new document object replaces the file, even while the older document
    // still exists.
    nextRun.WriteBugReport("again");
    EXPECT_EQ(ReadAll(path), "\r\nagain\r\n\r\nUser actions (last is on top):\r\n");
}

TEST_F(DocTest, AuditTrailKeepsTheLastSixty)
{
    CAuditTrail trail;
    for (int i = 0; i < 65; ++i) {
        CString text;
        text.Format("a%d", i);
        trail.AddUserAction(text);
    }
    // Of a0 to a64 the five oldest are dropped. Entry 0 is the oldest one kept, the opposite order
    // to the report's.
    EXPECT_EQ(trail.GetCount(), 60);
    EXPECT_EQ(trail.GetEntry(0), "a5");
}

} // namespace
