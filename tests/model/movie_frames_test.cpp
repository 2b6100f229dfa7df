// The movie's operations on its key-frame list as a whole: undo and redo of
// edits over several key frames and the history jumps, moving selected key
// frames, adding frames at the end of a scene, tween rescaling, played-frame
// counts, trimming and the clip origin shift.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ModifiedFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "support/MessageLog.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using qxtest::Messages;
using qxtest::TestParent;
using qxtest::TestShape;

namespace {

class MovieFramesTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        DocumentTest::TearDown();
    }

    CKeyFrame* Frame(int i) { return movie->GetKeyFrame(i); }
    // A shape of a new definition of the movie, put into key frame i's current version.
    ShapeByFrame* AddShape(int i)
    {
        auto* pParent = new TestParent;
        movie->AddShapeParent(pParent);
        auto* pShape = new TestShape(pParent);
        EXPECT_TRUE(Frame(i)->AddShape(pShape));
        return pShape;
    }
    // The main movie with key frames named after the letters, each holding
    // the given number of shapes (one scene of them all).
    void MakeFrames(const std::string& names, int shapes = 1)
    {
        while (movie->GetKeyFrameCount() < static_cast<int>(names.size()))
            movie->AppendNewKeyFrame();
        for (size_t i = 0; i < names.size(); ++i) {
            Frame(static_cast<int>(i))->SetName(CString(names.substr(i, 1).c_str()));
            for (int k = 0; k < shapes; ++k)
                AddShape(static_cast<int>(i));
        }
        doc->GetScene(0)->SetFrameCount(movie->GetKeyFrameCount());
    }
    void SetScenes(const std::vector<int>& counts)
    {
        doc->DeleteAllScenes();
        for (int count : counts) {
            auto* pScene = new CScene("s");
            pScene->SetFrameCount(count);
            doc->AddScene(pScene);
        }
    }
    std::vector<int> SceneCounts() const
    {
        std::vector<int> counts;
        for (int s = 0; s < doc->GetSceneCount(); ++s)
            counts.push_back(doc->GetScene(s)->GetFrameCount());
        return counts;
    }
    std::string Order()
    {
        std::string order;
        for (int i = 0; i < movie->GetKeyFrameCount(); ++i)
            order += static_cast<const char*>(Frame(i)->GetUserName());
        return order;
    }
    // An edit over the key frames [first, last]: each gets a version with
    // the global flag and one edit number, and a shape more.
    void GlobalEdit(int first, int last)
    {
        const int edit = Frame(first)->NewEditNumber();
        for (int i = first; i <= last; ++i) {
            Frame(i)->NewModFrame(1, "Move", edit);
            AddShape(i);
        }
    }
    void LocalEdit(int i)
    {
        Frame(i)->NewModFrame(0, "Draw", 0);
        AddShape(i);
    }
    std::vector<int> ShapeCounts()
    {
        std::vector<int> counts;
        for (int i = 0; i < movie->GetKeyFrameCount(); ++i)
            counts.push_back(Frame(i)->GetShapeCount());
        return counts;
    }

};

// ---------------------------------------------------------------------------
// Undo and redo across key frames

TEST_F(MovieFramesTest, GlobalEditUndoesAndRedoesAsOneStep)
{
    MakeFrames("ABC");
    GlobalEdit(0, 2);
    ASSERT_EQ(ShapeCounts(), (std::vector<int>{2, 2, 2}));

    doc->Undo(1);
    EXPECT_EQ(ShapeCounts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(movie->GetKeyFrameCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(movie->CanRedoFrame(i)) << i;

    doc->Redo(1);
    EXPECT_EQ(ShapeCounts(), (std::vector<int>{2, 2, 2}));
    const CAuditTrail& trail = doc->m_AuditTrail;
    ASSERT_GE(trail.GetCount(), 2);
    EXPECT_EQ(trail.GetEntry(trail.GetCount() - 2), CString("Undo"));
    EXPECT_EQ(trail.GetEntry(trail.GetCount() - 1), CString("Redo"));
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(MovieFramesTest, EditOfOneFrameUndoesThatFrameAlone)
{
    MakeFrames("ABC");
    GlobalEdit(0, 2);
    LocalEdit(1);
    movie->UndoMovieEdit(1);
    EXPECT_EQ(ShapeCounts(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(movie->GetKeyFrameCount(), 3);
    movie->RedoMovieEdit(1);
    EXPECT_EQ(ShapeCounts(), (std::vector<int>{2, 3, 2}));
}

TEST_F(MovieFramesTest, UndoRemovesTheEmptyFramesAnEditAppended)
{
    struct Case
    {
        const char* name;
        std::vector<int> scenesBefore;   // frames of each scene before the edit
        std::vector<int> added;          // frames the edit appends to each scene
        std::vector<int> scenesAfter;
    };
    const Case cases[] = {
        {"one scene", {2}, {2}, {2}},
        {"scene by scene", {2, 1}, {1, 2}, {2, 1}},
        {"an emptied scene keeps one frame", {2, 0}, {0, 2}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The frames of each scene, the content ones first, then the
        // frames the edit will fill (empty until then).
        int total = 0;
        std::vector<int> counts;
        for (size_t s = 0; s < c.scenesBefore.size(); ++s)
            counts.push_back(c.scenesBefore[s] + c.added[s]);
        for (int n : counts)
            total += n;
        while (movie->GetKeyFrameCount() < total)
            movie->AppendNewKeyFrame();
        SetScenes(counts);
        int first = 0;
        for (size_t s = 0; s < counts.size(); ++s) {
            for (int k = 0; k < c.scenesBefore[s]; ++k)
                AddShape(first + k);
            first += counts[s];
        }
        GlobalEdit(0, total - 1);

        movie->UndoMovieEdit(0);
        int kept = 0;
        for (int n : c.scenesAfter)
            kept += n;
        EXPECT_EQ(movie->GetKeyFrameCount(), kept);
        EXPECT_EQ(SceneCounts(), c.scenesAfter);
        // The whole history is gone.
        for (int i = 0; i < movie->GetKeyFrameCount(); ++i) {
            EXPECT_FALSE(movie->CanUndoFrame(i)) << i;
            EXPECT_FALSE(movie->CanRedoFrame(i)) << i;
        }
        EXPECT_EQ(Messages().Count(), 0u);
    }
}

TEST_F(MovieFramesTest, UndoOfAnEditThatFilledEveryFrameLeavesOneNewFrame)
{
    MakeFrames("ABC", 0);
    GlobalEdit(0, 2);
    QxMainWindow().nCurrentKeyFrame = 2;
    movie->UndoMovieEdit(2);
    ASSERT_EQ(movie->GetKeyFrameCount(), 1);
    EXPECT_EQ(Frame(0)->GetShapeCount(), 0);
    EXPECT_EQ(Frame(0)->GetUserName(), CString());
    EXPECT_EQ(SceneCounts(), (std::vector<int>{1}));
    EXPECT_EQ(QxMainWindow().nCurrentKeyFrame, 0);
}

TEST_F(MovieFramesTest, UndoAndRedoAnswersForAFrameIndex)
{
    EXPECT_FALSE(movie->CanUndoFrame(0));
    EXPECT_FALSE(movie->CanRedoFrame(0));
    MakeFrames("AB");
    LocalEdit(1);
    // An index past the end stands for the last key frame.
    EXPECT_TRUE(movie->CanUndoFrame(5));
    EXPECT_FALSE(movie->CanUndoFrame(0));
    movie->UndoMovieEdit(5);
    EXPECT_TRUE(movie->CanRedoFrame(5));
    movie->DeleteContents();
    EXPECT_FALSE(movie->CanUndoFrame(0));
}

// The entries of a history window for the current key frame: newest first,
// the undo list from the current version down to the second one, the redo
// list from the version after the current one to the newest.
class FakeHistory : public CZivMovie::HistoryList
{
public:
    FakeHistory(CKeyFrame* pFrame, BOOL bUndo, int chosen, BOOL bFrameEditRow = 0) : m_chosen(chosen)
    {
        if (bFrameEditRow)
            m_mods.push_back(nullptr);
        const int count = bUndo ? pFrame->GetUndoCount() : pFrame->GetRedoCount();
        for (int c = 0; c < count; ++c)
            m_mods.push_back(bUndo ? pFrame->GetUndoModAt(count - c - 1) : pFrame->GetRedoModAt(c));
        m_bFrameEditRow = bFrameEditRow;
    }
    int GetChosen() const override { return m_chosen; }
    CModifiedFrame* GetEntryMod(int index) const override { return m_mods.at(static_cast<size_t>(index)); }
    BOOL IsFrameEditEntry(int index) const override { return m_bFrameEditRow && index == 0; }
    void UndoFrameEdit() override { ++frameEditsUndone; }
    void Close() override { ++closed; }

    int frameEditsUndone = 0;
    int closed = 0;

private:
    std::vector<CModifiedFrame*> m_mods;
    int m_chosen;
    BOOL m_bFrameEditRow = 0;
};

TEST_F(MovieFramesTest, HistoryJumpsStepTheFramesTogether)
{
    // Frame 0: initial, two drawings of its own, then two edits over both
    // frames; frame 1: initial and the two shared edits. A third frame comes
    // after the edits and has nothing to undo.
    MakeFrames("AB", 0);
    LocalEdit(0);
    LocalEdit(0);
    GlobalEdit(0, 1);
    GlobalEdit(0, 1);
    movie->AppendNewKeyFrame();
    ASSERT_EQ(ShapeCounts(), (std::vector<int>{4, 2, 0}));

    struct Case
    {
        int chosen;
        std::vector<int> after;
    };
    // Undo rows of frame 0: 0 and 1 the shared edits, 2 and 3 its drawings.
    const Case undo[] = {{0, {3, 1, 0}}, {1, {2, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 0, 0}}};
    for (const Case& c : undo) {
        SCOPED_TRACE(c.chosen);
        FakeHistory list(Frame(0), TRUE, c.chosen);
        doc->HistoryStepBack(list);
        EXPECT_EQ(ShapeCounts(), c.after);
        EXPECT_EQ(list.closed, 1);
        // And back to the newest versions.
        FakeHistory redo(Frame(0), FALSE, Frame(0)->GetRedoCount() - 1);
        doc->HistoryStepForward(redo);
        EXPECT_EQ(ShapeCounts(), (std::vector<int>{4, 2, 0}));
    }
    // Redo rows of frame 0 after going back to its initial version: its
    // own drawings, or everything.
    const Case redo[] = {{0, {1, 0, 0}}, {1, {2, 0, 0}}, {3, {4, 2, 0}}};
    for (const Case& c : redo) {
        SCOPED_TRACE(c.chosen);
        FakeHistory back(Frame(0), TRUE, 3);
        doc->HistoryStepBack(back);
        FakeHistory list(Frame(0), FALSE, c.chosen);
        doc->HistoryStepForward(list);
        EXPECT_EQ(ShapeCounts(), c.after);
        EXPECT_EQ(list.closed, 1);
        FakeHistory rest(Frame(0), FALSE, Frame(0)->GetRedoCount() - 1);
        if (Frame(0)->GetRedoCount() > 0)
            doc->HistoryStepForward(rest);
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(MovieFramesTest, FrameEditRowIsUndoneByTheWindowsOwner)
{
    MakeFrames("AB", 0);
    LocalEdit(0);
    LocalEdit(0);
    FakeHistory list(Frame(0), TRUE, 1, TRUE);
    movie->UndoToHistoryEntry(list);
    EXPECT_EQ(list.frameEditsUndone, 1);
    // The frame-list edit takes the place of the current frame's own undo.
    EXPECT_EQ(ShapeCounts(), (std::vector<int>{2, 0}));
}

// ---------------------------------------------------------------------------
// Moving selected key frames

TEST_F(MovieFramesTest, MovingSelectedFramesKeepsTheirOrderAndTheSceneCounts)
{
    struct Case
    {
        std::vector<int> scenes;
        int currentScene;
        const char* selected;
        BOOL right;
        const char* order;
    };
    const Case cases[] = {
        {{5}, 0, "BD", TRUE, "ACEBD"},
        {{5}, 0, "BD", FALSE, "BDACE"},
        {{5}, 0, "C", TRUE, "ABDCE"},
        {{5}, 0, "", TRUE, "ABCDE"},
        {{5}, 0, "E", TRUE, "ABCDE"},     // the scene's last frame is selected
        {{5}, 0, "A", FALSE, "ABCDE"},    // the scene's first frame is selected
        {{5}, 0, "AD", FALSE, "ABCDE"},
        {{3, 2}, 0, "B", TRUE, "ACBDE"},
        {{3, 2}, 0, "C", TRUE, "ABCDE"},  // last of the current scene
        {{3, 2}, 1, "C", TRUE, "ABDCE"},  // across the scene border
        {{3, 2}, 1, "D", FALSE, "ABCDE"}, // first of the current scene
        {{3, 2}, 0, "D", FALSE, "ABDCE"},
        // Selections outside the current scene at the ends of the movie stay.
        {{3, 2}, 0, "E", TRUE, "ABCDE"},
        {{3, 2}, 1, "A", FALSE, "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + (c.right ? " right" : " left"));
        SetUp();
        MakeFrames("ABCDE");
        SetScenes(c.scenes);
        doc->SetCurrentScene(c.currentScene);
        for (const char* p = c.selected; *p; ++p)
            Frame(*p - 'A')->Select();
        doc->m_nCachedFrameA = doc->m_nCachedFrameB = 3;
        if (c.right)
            doc->MoveSelectedKeyFramesLater();
        else
            doc->MoveSelectedKeyFramesEarlier();
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(SceneCounts(), c.scenes);
        EXPECT_EQ(doc->m_nCachedFrameA, -1);
        EXPECT_EQ(doc->m_nCachedFrameB, -1);
    }
}

// ---------------------------------------------------------------------------
// Increase Movie Length

TEST_F(MovieFramesTest, BlankFramesGoAfterTheCurrentScene)
{
    struct Case
    {
        std::vector<int> scenes;
        int current;   // the main window's current key frame
        int n;
        std::vector<int> shapes;
        std::vector<int> scenesAfter;
    };
    const Case cases[] = {
        {{5}, 2, 3, {1, 1, 1, 1, 1, 0, 0, 0}, {8}},
        {{4, 6}, 1, 2, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, {6, 6}},
        {{4, 6}, 7, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {4, 7}},
        {{5}, 0, 0, {1, 1, 1, 1, 1}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SetUp();
        int total = 0;
        for (int n : c.scenes)
            total += n;
        MakeFrames(std::string("ABCDEFGHIJ").substr(0, static_cast<size_t>(total)));
        SetScenes(c.scenes);
        QxMainWindow().nCurrentKeyFrame = c.current;
        doc->SetModifiedFlag(FALSE);
        movie->SetFramesChanged(0);
        movie->AddBlankFrames(c.n);
        EXPECT_EQ(ShapeCounts(), c.shapes);
        EXPECT_EQ(SceneCounts(), c.scenesAfter);
        EXPECT_EQ(movie->GetFramesChanged(), c.n > 0 ? 1 : 0);
        EXPECT_EQ(doc->IsModified(), c.n > 0 ? TRUE : FALSE);
    }
}

TEST_F(MovieFramesTest, DuplicatesCopyTheLastFrameWithoutSelection)
{
    MakeFrames("AB", 2);
    CKeyFrame* pLast = Frame(1);
    pLast->SetTweenCountRaw(7);
    pLast->SetTweenUnit(0);
    pLast->GetShape(0)->Select();
    QxMainWindow().nCurrentKeyFrame = 0;
    movie->DuplicateLastFrame(2);
    ASSERT_EQ(movie->GetKeyFrameCount(), 4);
    for (int i = 2; i < 4; ++i) {
        CKeyFrame* pCopy = Frame(i);
        ASSERT_EQ(pCopy->GetShapeCount(), 2);
        EXPECT_EQ(pCopy->GetShape(0)->GetParentShape(), pLast->GetShape(0)->GetParentShape());
        EXPECT_NE(pCopy->GetShape(0), pLast->GetShape(0));
        EXPECT_EQ(pCopy->GetStoredTweens(), 7);
        EXPECT_EQ(pCopy->GetTweenUnit(), 0);
        EXPECT_EQ(pCopy->CountSelectedShapes(), 0);
    }
    EXPECT_TRUE(pLast->GetShape(0)->IsSelected());
    EXPECT_EQ(SceneCounts(), (std::vector<int>{4}));
}

TEST_F(MovieFramesTest, TheNumberOfFramesIsAskedFor)
{
    MakeFrames("AB");
    struct Case
    {
        const char* typed;   // null: Cancel
        int frames;
    };
    const Case cases[] = {{nullptr, 2}, {"3", 5}, {"0", 5}};
    for (const Case& c : cases) {
        doc->SetModifiedFlag(FALSE);
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!c.typed) {
                d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                return;
            }
            d.SetDlgItemText(1628, c.typed);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        movie->AddBlankFrames();
        EXPECT_EQ(movie->GetKeyFrameCount(), c.frames);
        EXPECT_EQ(doc->IsModified(), c.typed && c.typed[0] != '0' ? TRUE : FALSE);
    }
    // Without the window nobody is asked, and no frame is added.
    CModelHost alone;
    QxSetModelHost(&alone);
    int opened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++opened;
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    movie->AddBlankFrames();
    movie->DuplicateLastFrame();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(movie->GetKeyFrameCount(), 5);
}

// ---------------------------------------------------------------------------
// Tween counts, played frames, trimming, clip origin

TEST_F(MovieFramesTest, SpeedFollowingTweenCountsAreRescaled)
{
    struct Case
    {
        int oldSpeed, newSpeed, unit, tweens, expected;
    };
    const Case cases[] = {
        {12, 24, 1, 4, 9}, {24, 12, 1, 9, 4}, {24, 12, 1, 0, 0}, {12, 24, 0, 4, 4}, {10, 15, 1, 2, 3}, {20, 10, 1, 9, 4},
    };
    MakeFrames("A");
    for (const Case& c : cases) {
        Frame(0)->SetTweenUnit(c.unit);
        Frame(0)->SetTweenCountRaw(c.tweens);
        movie->RescaleTweensForSpeed(c.oldSpeed, c.newSpeed);
        EXPECT_EQ(Frame(0)->GetTweenCount(doc.get()), c.expected) << c.oldSpeed << "->" << c.newSpeed;
    }
}

TEST_F(MovieFramesTest, PlayedFramesCombineTheTwoLists)
{
    struct Case
    {
        std::vector<int> keys, alts;
        BOOL altOnly, overlay;
        int offset, expected;
    };
    const Case cases[] = {
        {{4, 2, 7}, {}, 0, 0, 0, 9},
        {{5}, {}, 0, 0, 0, 1},
        {{4, 2, 7}, {1, 1}, 0, 0, 0, 9},          // the second list is not played
        {{4, 2, 7}, {3, 5, 9}, 1, 0, 0, 11},      // it alone
        {{4, 2, 7}, {1, 1}, 0, 1, 2, 11},         // laid over from frame 2, one past the end
        {{4, 2, 7}, {1}, 0, 1, 1, 8},             // over the middle frame
    };
    for (const Case& c : cases) {
        SetUp();
        movie->DeleteContents();
        for (int t : c.keys) {
            movie->AppendNewKeyFrame();
            Frame(movie->GetKeyFrameCount() - 1)->SetTweenCountRaw(t);
        }
        for (int t : c.alts) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            pFrame->SetTweenCountRaw(t);
            movie->AddAltKeyFrame(pFrame);
        }
        movie->m_bPlayAltOnly = c.altOnly;
        movie->m_bOverlayAlt = c.overlay;
        movie->m_nAltOffset = c.offset;
        EXPECT_EQ(movie->CountPlayedFrames(), c.expected);
    }
}

TEST_F(MovieFramesTest, TrimmingTheKeyFrameList)
{
    MakeFrames("A");
    movie->DeleteAllButFirstKeyFrame();
    EXPECT_EQ(Order(), "A");
    MakeFrames("ABC");
    movie->DeleteAllButFirstKeyFrame();
    EXPECT_EQ(Order(), "A");

    MakeFrames("AB");
    std::vector<CKeyFrame*> owned = {Frame(0), Frame(1)};
    movie->ForgetKeyFrames();
    ASSERT_EQ(movie->GetKeyFrameCount(), 2);
    EXPECT_EQ(movie->m_KeyFrames[0], nullptr);
    EXPECT_EQ(movie->m_KeyFrames[1], nullptr);
    for (CKeyFrame* pFrame : owned)
        delete pFrame;
}

TEST_F(MovieFramesTest, LoadedFramesMoveToTheClipOrigin)
{
    for (BOOL bMain : {TRUE, FALSE}) {
        CZivMovie clip;
        clip.SetDocument(doc.get());
        clip.m_bMainMovie = bMain;
        float dx = 7.0f, dy = 8.0f;
        clip.GetClipOriginShift(dx, dy);
        EXPECT_EQ(dx, bMain ? 7.0f : -304.5f);
        EXPECT_EQ(dy, bMain ? 8.0f : -203.0f);

        auto* pParent = new TestParent;
        clip.AddShapeParent(pParent);
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        auto* pShape = new TestShape(pParent);
        pShape->SetXTranslate(400.0f);
        pShape->SetYTranslate(300.0f);
        pFrame->AddShape(pShape);
        clip.AddAltKeyFrame(pFrame);
        clip.ShiftAltFramesToClipOrigin();
        EXPECT_EQ(pShape->GetX(), bMain ? 400.0f : 95.5f);
        EXPECT_EQ(pShape->GetY(), bMain ? 300.0f : 97.0f);
        clip.DeleteContents();
    }
}

// With the main window: the navigation bar follows the frames added, and a
// current frame that an undo removed gives way to the first one.
TEST(MovieFramesWindowTest, TheMainWindowFollowsTheFrameList)
{
    QxMainWindow() = QxMainWindowState();
    auto pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                          RUNTIME_CLASS(CZivView));
    auto* pDoc = dynamic_cast<CZivDoc*>(pTemplate->OpenDocumentFile(nullptr, TRUE));
    ASSERT_NE(pDoc, nullptr);
    auto* pFrame = dynamic_cast<CMainFrame*>(pTemplate->GetFrame());
    ASSERT_NE(pFrame, nullptr);
    pDoc->m_pMainFrame = pFrame;
    QxSetDocument(pDoc);
    pFrame->ShowDockingBar(BarIds::kNavBar, TRUE, 0);
    ASSERT_NE(pFrame->m_pNavBar, nullptr);
    pFrame->m_pNavBar->SetFrameRange(1, 1, FALSE);
    CZivMovie* pMovie = pDoc->GetMainMovie();

    pMovie->AddBlankFrames(2);
    int lo = 0, hi = 0;
    pFrame->m_pNavBar->GetFrameRange(&lo, &hi);
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(pMovie->GetKeyFrameCount(), 3);

    // An edit over the three frames leaves content in the first alone; its
    // undo takes the other two away while the third is current.
    auto* pKept = new TestParent;
    pMovie->AddShapeParent(pKept);
    ASSERT_TRUE(pMovie->GetKeyFrame(0)->AddShape(new TestShape(pKept)));
    const int edit = pMovie->GetKeyFrame(0)->NewEditNumber();
    for (int i = 0; i < 3; ++i) {
        auto* pParent = new TestParent;
        pMovie->AddShapeParent(pParent);
        pMovie->GetKeyFrame(i)->NewModFrame(1, "Paste objects", edit);
        ASSERT_TRUE(pMovie->GetKeyFrame(i)->AddShape(new TestShape(pParent)));
    }
    pFrame->SetCurrentKeyFrame(2, 0, 1, 0, 1, 1, 0);
    pMovie->UndoMovieEdit(2);
    EXPECT_EQ(pMovie->GetKeyFrameCount(), 1);
    EXPECT_EQ(pFrame->m_nCurrentKeyFrame, 0);
    EXPECT_EQ(QxMainWindow().nCurrentKeyFrame, 0);
    pFrame->m_pNavBar->GetFrameRange(&lo, &hi);
    EXPECT_EQ(hi, 1);

    QxSetDocument(nullptr);
    pTemplate.reset();
    QxMainWindow() = QxMainWindowState();
}

} // namespace
