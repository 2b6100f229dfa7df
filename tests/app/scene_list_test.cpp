// Editing the scene list as the Scenes window asks the document to: moving
// selected scenes up and down, deleting, cutting, copying and pasting them,
// and playing only the selected ones. The key frames always stay the scenes'
// runs one after the other.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

// Drives a real document through the scene-list edits and checks two orders after them: the scenes
// by name and the movie's key frames by the scene they were made for. MakeScenes builds the list
// and records an owner letter for each frame it appends, Select sets the selection flags, and a
// document command then runs. Order and FrameOwners read the result back as strings, so a scene
// moved without its frames shows up as a mismatch. Scene names must be distinct single letters
// when a list is built, because lookups compare the first character.
class SceneListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // State left by an earlier test, such as a raised playing flag, is wiped before the new
        // document exists.
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        // Emptied last, so that Last() can't return a message from creating the document.
        Messages().Clear();
    }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while the
    // document is still alive.
    void TearDown() override { QxSetDocument(nullptr); }

    // Scenes named by the letters, scene i holding sizes[i] key frames.
    void MakeScenes(const std::string& names, const std::vector<int>& sizes)
    {
        CZivMovie* pMovie = doc->GetMainMovie();
        doc->DeleteAllScenes();
        // Taking a frame out of the movie doesn't free it, hence the separate delete. Index 0 is
        // read afresh on each pass because the list shrinks.
        while (pMovie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = pMovie->m_KeyFrames[0];
            pMovie->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
        // The old keys point to deleted frames, and a new frame could be given the same address.
        owner.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            auto* pScene = new CScene(CString(std::string(1, names[i]).c_str()));
            // This sets only the scene's count; the frames themselves are appended to the movie
            // below, and the two must agree for the runs to line up.
            pScene->SetFrameCount(sizes[i]);
            doc->AddScene(pScene);
            for (int k = 0; k < sizes[i]; ++k) {
                pMovie->AppendNewKeyFrame();
                owner[pMovie->m_KeyFrames[pMovie->GetKeyFrameCount() - 1]] = names[i];
            }
        }
    }
    void Select(const std::string& names)
    {
        for (int i = 0; i < doc->GetSceneCount(); ++i) {
            CScene* pScene = doc->GetScene(i);
            // Scenes not named are deselected here, so Select("") clears the whole selection.
            pScene->m_bSelected = names.find(pScene->GetSceneName()[0]) != std::string::npos;
        }
    }
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < doc->GetSceneCount(); ++i)
            order += doc->GetScene(i)->GetSceneName()[0];
        return order;
    }
    // The scene each key frame was made for, in the movie's order.
    std::string FrameOwners() const
    {
        std::string owners;
        CZivMovie* pMovie = doc->GetMainMovie();
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            auto it = owner.find(pMovie->m_KeyFrames[k]);
            // A frame that MakeScenes didn't create, such as a pasted copy, reads as '?'.
            owners += it == owner.end() ? '?' : it->second;
        }
        return owners;
    }
    // The owners the frames should show for a scene order.
    std::string ExpectedOwners(const std::string& order) const
    {
        std::string owners;
        for (char c : order)
            for (int i = 0; i < doc->GetSceneCount(); ++i)
                if (doc->GetScene(i)->GetSceneName()[0] == c)
                    owners += std::string(static_cast<size_t>(doc->GetScene(i)->GetFrameCount()), c);
        return owners;
    }

    std::unique_ptr<CZivDoc> doc;
    std::map<CKeyFrame*, char> owner;
};

TEST_F(SceneListTest, UpAndDownGatherTheSelectedScenesWithTheirFrames)
{
    struct Case
    {
        const char* scenes;
        const char* selected;
        bool up;
        const char* expected;
    };
    // The selected scenes end up side by side, just past the neighbour of the outermost one in the
    // direction of the move. BD moved down in ABCDE lands behind E, giving ACEBD; BD moved up in
    // ABCD lands before A, giving BDAC. With no neighbour on that side, or nothing selected, the
    // order stays.
    const Case cases[] = {
        {"ABCD", "B", false, "ACBD"},  {"ABCDE", "BD", false, "ACEBD"}, {"ABCD", "D", false, "ABCD"},
        {"ABCD", "AC", false, "BDAC"}, {"ABCD", "C", true, "ACBD"},     {"ABCD", "BD", true, "BDAC"},
        {"ABCD", "A", true, "ABCD"},   {"ABCDE", "CE", true, "ACEBD"},  {"ABCD", "", true, "ABCD"},
    };
    for (const Case& c : cases) {
        const std::string scenes = c.scenes;
        std::vector<int> sizes;
        // Sizes run 1, 2, 3, 1, 2, so neighbours differ and a move that shifts the wrong number of
        // frames is noticed.
        for (size_t i = 0; i < scenes.size(); ++i)
            sizes.push_back(static_cast<int>(i % 3) + 1);
        MakeScenes(scenes, sizes);
        Select(c.selected);
        doc->SetCurrentScene(2);
        // Held by pointer because its index may change: when B moves down in ABCD, C goes from
        // index 2 to 1.
        CScene* pCurrent = doc->GetScene(2);
        if (c.up)
            doc->MoveSelectedScenesUp();
        else
            doc->MoveSelectedScenesDown();
        const std::string what = scenes + (c.up ? " up " : " down ") + c.selected;
        EXPECT_EQ(Order(), c.expected) << what;
        EXPECT_EQ(FrameOwners(), ExpectedOwners(c.expected)) << what;
        EXPECT_EQ(doc->GetScene(doc->m_nCurrentScene), pCurrent) << what << ": the current scene stays current";
        // The frames belong in the movie's list after a move; none may remain in a scene's own
        // list.
        for (int i = 0; i < doc->GetSceneCount(); ++i)
            EXPECT_EQ(doc->GetScene(i)->m_KeyFrames.GetSize(), 0) << what;
    }
}

TEST_F(SceneListTest, MovingBKeepsItsFramesBehindC)
{
    MakeScenes("ABCD", {2, 3, 2, 1});
    CZivMovie* pMovie = doc->GetMainMovie();
    std::vector<CKeyFrame*> before;
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
        before.push_back(pMovie->m_KeyFrames[k]);
    ASSERT_EQ(before.size(), 8u);
    Select("B");
    doc->MoveSelectedScenesDown();
    // Old index for each new position. B's run 2 to 4 and C's run 5 to 6 change places; comparing
    // pointers shows that the same frame objects moved, in their old order within each run.
    const std::vector<int> from = {0, 1, 5, 6, 2, 3, 4, 7};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(pMovie->m_KeyFrames[k], before[static_cast<size_t>(from[static_cast<size_t>(k)])]) << k;
}

TEST_F(SceneListTest, PastedScenesAreNamedByThePasteCount)
{
    MakeScenes("ABC", {1, 2, 1});
    doc->GetScene(1)->SetName("X");
    Select("X");
    doc->CopySelectedScenes();
    Select("");
    for (int i = 0; i < 3; ++i)
        doc->PasteScenes();
    ASSERT_EQ(doc->GetSceneCount(), 6);
    EXPECT_EQ(doc->GetScene(3)->GetSceneName(), "Copy of X");
    EXPECT_EQ(doc->GetScene(4)->GetSceneName(), "Copy (2) of X");
    EXPECT_EQ(doc->GetScene(5)->GetSceneName(), "Copy (3) of X");
    // Four frames at first, plus two for each of the three pastes, makes ten.
    EXPECT_EQ(doc->GetMainMovie()->GetKeyFrameCount(), 4 + 3 * 2);
    EXPECT_EQ(doc->GetScene(1)->GetSceneName(), "X") << "the copied scene keeps its name";

    // After Cut the first paste keeps the name, the next one is a copy.
    MakeScenes("ABC", {1, 2, 1});
    doc->GetScene(1)->SetName("X");
    Select("X");
    doc->CutSelectedScenes();
    EXPECT_EQ(Order(), "AC");
    // Renaming the scene left its frames' owner letter at B, so "AC" shows that both of them went
    // with the cut.
    EXPECT_EQ(FrameOwners(), "AC");
    Select("");
    doc->PasteScenes();
    doc->PasteScenes();
    ASSERT_EQ(doc->GetSceneCount(), 4);
    EXPECT_EQ(doc->GetScene(2)->GetSceneName(), "X");
    EXPECT_EQ(doc->GetScene(3)->GetSceneName(), "Copy of X");
    EXPECT_EQ(doc->GetMainMovie()->GetKeyFrameCount(), 2 + 2 * 2);
}

TEST_F(SceneListTest, PasteGoesBeforeTheLastSelectedScene)
{
    MakeScenes("ABCD", {1, 1, 1, 1});
    Select("A");
    doc->CopySelectedScenes();
    Select("BD");
    doc->PasteScenes();
    // With B and D selected the copy goes in before D, giving A, B, C, copy, D. At one frame per
    // scene, frame and scene indexes match.
    ASSERT_EQ(doc->GetSceneCount(), 5);
    EXPECT_EQ(doc->GetScene(3)->GetSceneName(), "Copy of A");
    EXPECT_EQ(doc->GetScene(4)->GetSceneName(), "D");
    CZivMovie* pMovie = doc->GetMainMovie();
    EXPECT_EQ(owner.count(pMovie->m_KeyFrames[3]), 0u) << "the pasted scene brings a copy of the frame";
    EXPECT_EQ(owner[pMovie->m_KeyFrames[4]], 'D');
}

TEST_F(SceneListTest, DeleteAndCutNeverRemoveEveryScene)
{
    MakeScenes("AB", {2, 1});
    Select("AB");
    doc->DeleteSelectedScenes();
    EXPECT_EQ(Messages().Last(), "You can't delete all the scenes.");
    Messages().Clear();
    doc->CutSelectedScenes();
    EXPECT_EQ(Messages().Last(), "You can't delete all the scenes.");
    EXPECT_EQ(Order(), "AB");
    EXPECT_EQ(doc->GetMainMovie()->GetKeyFrameCount(), 3);
    // A refused cut must not fill the scene clipboard either.
    EXPECT_EQ(doc->GetCopiedSceneCount(), 0);

    Select("A");
    doc->SetCurrentScene(1);
    doc->DeleteSelectedScenes();
    EXPECT_EQ(Order(), "B");
    EXPECT_EQ(FrameOwners(), "B");
    // B was current at index 1 and is now the sole scene, so the index has to drop to 0.
    EXPECT_EQ(doc->m_nCurrentScene, 0);
}

TEST_F(SceneListTest, PlayKeepsOnlyTheSelectedScenesInTheInterval)
{
    MakeScenes("ABC", {2, 3, 1});
    Select("B");
    doc->PlaySelectedScenes();
    CZivMovie* pMovie = doc->GetMainMovie();
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
        // A has two frames, so B's three are at 2, 3 and 4.
        const bool inB = k >= 2 && k < 5;
        EXPECT_EQ(pMovie->m_KeyFrames[k]->m_bOutsidePlayInterval, inB ? 0 : 1) << k;
    }
}

TEST_F(SceneListTest, NothingHappensWhilePlaying)
{
    MakeScenes("AB", {1, 1});
    Select("A");
    // Copied before playing starts, so the paste below has something to insert and an unchanged
    // count is due to the playing flag.
    doc->CopySelectedScenes();
    QxMainWindow().bPlaying = 1;
    doc->PasteScenes();
    EXPECT_EQ(doc->GetSceneCount(), 2);
    QxMainWindow().bPlaying = 0;
}

} // namespace
