// Key frames: the edit history (undo, redo, multi-frame edits, depths), the
// shape and sound lists, names, tween counts and the "$kf$" record.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "media/SwfSound.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

using qxtest::Messages;
using qxtest::TestParent;
using qxtest::TestShape;

namespace {

// Each test starts from the document and movie that DocumentTest sets up, with one key frame
// already in the movie at index 0. Frames made with new or on the stack get InitHistory before
// anything else is done with them.
class KeyFrameTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        // The shapes in the movie's key frames were built on the parents held here, so the movie
        // is emptied while those parents still exist, and the base class is torn down last.
        movie->DeleteContents();
        for (auto* p : parents)
            delete p;
        DocumentTest::TearDown();
    }
    CKeyFrame* Frame(int i) { return movie->GetKeyFrame(i); }
    // The fixture keeps the parent and deletes it in TearDown, so a test passes the pointer to its
    // shapes and must not delete it.
    TestParent* NewParent(int level = -1)
    {
        parents.push_back(new TestParent("", level));
        return parents.back();
    }
    // One single-frame edit that moves the frame's first shape to x.
    void EditX(CKeyFrame* pFrame, float x)
    {
        // The new version has to be opened before the shape is changed: the change then lands in
        // the new version and the one before keeps the old x, which is what an undo shows again.
        pFrame->NewModFrame(0, "Move", 0);
        pFrame->GetShape(0)->SetXTranslate(x);
    }

    std::vector<TestParent*> parents;
};

TEST_F(KeyFrameTest, NewFrameHasOneInitialVersion)
{
    CKeyFrame* pFrame = Frame(0);
    ASSERT_EQ(pFrame->GetModCount(), 1);
    EXPECT_EQ(pFrame->GetCurrentMod()->m_strLabel, "Initial empty mod");
    EXPECT_FALSE(pFrame->CanUndo());
    EXPECT_FALSE(pFrame->CanRedo());
}

TEST_F(KeyFrameTest, UndoAndRedoRestoreEachVersionExactly)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    pFrame->AddShape(new TestShape(NewParent()));
    EditX(pFrame, 10.0f);
    EditX(pFrame, 20.0f);

    // There are four versions now: 0 is empty, 1 has the shape at x 0, 2 at 10 and 3 at 20. Three
    // single undos walk from 3 down to 0, where nothing is left to undo.
    ASSERT_TRUE(pFrame->Undo(1));
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 10.0f);
    ASSERT_TRUE(pFrame->Undo(1));
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 0.0f);
    ASSERT_TRUE(pFrame->Undo(1));
    EXPECT_EQ(pFrame->GetShapeCount(), 0);
    EXPECT_FALSE(pFrame->CanUndo());
    ASSERT_TRUE(pFrame->Redo(1));
    ASSERT_EQ(pFrame->GetShapeCount(), 1);
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 0.0f);
    // The argument is a number of steps: from version 1 a redo of 2 passes over x 10 and stops at
    // version 3.
    ASSERT_TRUE(pFrame->Redo(2));
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 20.0f);
    ASSERT_TRUE(pFrame->Undo(1));
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 10.0f);
    ASSERT_TRUE(pFrame->Redo(1));
    EXPECT_FALSE(pFrame->CanRedo());
    // The versions are independent copies: each holds its own shape.
    EXPECT_NE(pFrame->GetMod(2)->GetShape(0), pFrame->GetMod(3)->GetShape(0));
}

TEST_F(KeyFrameTest, UndoAndRedoAtTheEndsAreRefusedWithTheirMessages)
{
    CKeyFrame* pFrame = Frame(0);
    EXPECT_FALSE(pFrame->Undo(1));
    EXPECT_EQ(Messages().Last(), "Undo button should not have been enabled");
    EXPECT_FALSE(pFrame->Redo(1));
    EXPECT_EQ(Messages().Last(), "Redo button should not have been enabled");
    // A refused undo or redo returns false, shows its message and leaves the history as it was.
    EXPECT_EQ(pFrame->GetModCount(), 1);
}

TEST_F(KeyFrameTest, LocalDepthKeepsThreeVersionsBeforeTheCurrentOne)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    pFrame->AddShape(new TestShape(NewParent()));
    // With the initial version, "Draw" and four moves there would be six versions. The depth
    // leaves the current one and three before it, so the initial version and "Draw" are dropped
    // and x 1 becomes version 0.
    for (int i = 1; i <= 4; ++i)
        EditX(pFrame, static_cast<float>(i));
    ASSERT_EQ(pFrame->GetModCount(), 4);
    EXPECT_EQ(pFrame->GetUndoCount(), 3);
    // The oldest versions went; the remaining ones are the latest edits.
    EXPECT_FLOAT_EQ(pFrame->GetMod(0)->GetShape(0)->GetX(), 1.0f);
    EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 4.0f);
}

TEST_F(KeyFrameTest, AnEditAfterUndoEndsRedoButKeepsTheLaterVersions)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    pFrame->AddShape(new TestShape(NewParent()));
    EditX(pFrame, 5.0f);
    ASSERT_TRUE(pFrame->Undo(1));
    // The undo went back to version 1, so the new version goes in right after it, at index 2, and
    // the one with x 5 moves up to index 3. It stays in the list, yet redo does not offer it.
    EditX(pFrame, 7.0f);
    EXPECT_FALSE(pFrame->CanRedo());
    EXPECT_EQ(pFrame->GetModCount(), 4);
    EXPECT_EQ(pFrame->GetMod(2), pFrame->GetCurrentMod());
    EXPECT_FLOAT_EQ(pFrame->GetMod(3)->GetShape(0)->GetX(), 5.0f);
}

TEST_F(KeyFrameTest, MultiFrameEditUndoesAndRedoesAsOne)
{
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    doc->AppendNewKeyFrame();
    std::vector<CKeyFrame*> frames{Frame(0), Frame(1), Frame(2)};
    for (CKeyFrame* pFrame : frames) {
        pFrame->NewModFrame(0, "Draw", 0);
        pFrame->AddShape(new TestShape(NewParent()));
    }
    // Frame 3 is outside the edit; its own history has nothing to redo.
    Frame(3)->NewModFrame(0, "Draw", 0);
    // The pointer is kept so that the last check can tell that neither the undo nor the redo moved
    // this frame to another version.
    CModifiedFrame* pOutside = Frame(3)->GetCurrentMod();
    // One number is drawn once and given to all three frames; it is what ties their separate
    // versions together as one edit.
    const int edit = frames[0]->NewEditNumber();
    for (CKeyFrame* pFrame : frames) {
        pFrame->NewModFrame(1, "Move", edit);
        pFrame->GetShape(0)->SetXTranslate(30.0f);
    }
    // Undo: every frame of the movie is told the edit's number.
    for (int i = 0; i < movie->GetKeyFrameCount(); ++i)
        EXPECT_TRUE(Frame(i)->UndoEdit(edit));
    for (CKeyFrame* pFrame : frames)
        EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 0.0f);
    // Redo: the number of the current frame's current version, as the
    // movie-level redo passes it.
    const int current = frames[0]->GetModEditNumber();
    EXPECT_TRUE(frames[0]->IsNextModGlobal());
    // All four frames are told the number read from frame 0. Frame 3 has no part in the edit and
    // must still answer TRUE.
    for (int i = 0; i < movie->GetKeyFrameCount(); ++i)
        EXPECT_TRUE(Frame(i)->RedoEdit(current));
    for (CKeyFrame* pFrame : frames)
        EXPECT_FLOAT_EQ(pFrame->GetShape(0)->GetX(), 30.0f);
    EXPECT_EQ(Frame(3)->GetCurrentMod(), pOutside);
}

TEST_F(KeyFrameTest, UndoEditOfAnUnknownNumberChangesNothing)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    CModifiedFrame* pCurrent = pFrame->GetCurrentMod();
    // An unknown number counts as success, not as a failure, because a movie-wide undo tells every
    // frame the number, including frames the edit never touched.
    EXPECT_TRUE(pFrame->UndoEdit(12345));
    EXPECT_EQ(pFrame->GetCurrentMod(), pCurrent);
}

TEST_F(KeyFrameTest, SingleFrameEditEndsTheChainOfAMultiFrameEdit)
{
    doc->AppendNewKeyFrame();
    const int edit = Frame(0)->NewEditNumber();
    Frame(0)->NewModFrame(1, "Move", edit);
    Frame(1)->NewModFrame(1, "Move", edit);
    // Without this check the loop below could pass merely because the flag had never been set.
    ASSERT_TRUE(Frame(1)->GetModGlobal());
    // Only frame 0 is edited here, yet the flag has to go from every version of both frames, so
    // frame 1 changes without an edit of its own.
    Frame(0)->NewModFrame(0, "Draw", 0);
    for (int f = 0; f < 2; ++f) {
        for (int m = 0; m < Frame(f)->GetModCount(); ++m)
            EXPECT_FALSE(Frame(f)->GetMod(m)->m_bGlobal) << "frame " << f << " version " << m;
    }
}

TEST_F(KeyFrameTest, GlobalDepthTrimsEveryFrameOfTheMovie)
{
    doc->AppendNewKeyFrame();
    for (int i = 0; i < 3; ++i) {
        const int edit = Frame(0)->NewEditNumber();
        Frame(0)->NewModFrame(1, "Move", edit);
        Frame(1)->NewModFrame(1, "Move", edit);
    }
    // Three global versions exceed the depth of 2 on the fourth edit.
    const int edit = Frame(0)->NewEditNumber();
    // Only frame 0 gets the fourth edit, but the trim reaches frame 1 too: it held the initial
    // version and three edits, so three undos, and is cut to two.
    Frame(0)->NewModFrame(1, "Move", edit);
    EXPECT_EQ(Frame(0)->GetUndoCount(), 2);
    EXPECT_EQ(Frame(1)->GetUndoCount(), 2);
}

TEST_F(KeyFrameTest, TrimWithALargeKeepChangesNothing)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    pFrame->NewModFrame(0, "Draw", 0);
    // The argument is how many versions to keep before the current one. Of three versions with the
    // last one current, two lie before it, so 5 drops nothing, while 1 drops the oldest and the
    // current one moves to index 1.
    pFrame->TrimHistory(5);
    EXPECT_EQ(pFrame->GetModCount(), 3);
    pFrame->TrimHistory(1);
    EXPECT_EQ(pFrame->GetModCount(), 2);
    EXPECT_EQ(pFrame->GetMod(1), pFrame->GetCurrentMod());
}

TEST_F(KeyFrameTest, DiscardOtherModsLeavesOnlyTheCurrentVersion)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->NewModFrame(0, "Draw", 0);
    pFrame->NewModFrame(0, "Draw", 0);
    // Going back one step puts the current version in the middle of three, so the discard has to
    // remove one version before it and one after it.
    pFrame->Undo(1);
    pFrame->DiscardOtherMods();
    EXPECT_EQ(pFrame->GetModCount(), 1);
    EXPECT_FALSE(pFrame->CanUndo());
    EXPECT_FALSE(pFrame->CanRedo());
}

TEST_F(KeyFrameTest, TweenCountFollowsTheDocumentDefault)
{
    CKeyFrame* pFrame = Frame(0);
    doc->m_nDefaultTweens = 10;
    EXPECT_EQ(pFrame->GetTweenCount(doc.get()), 10);
    // A count equal to the document's default is stored as -1, which means "follow the default".
    // That is why the count turns to 4 when the default does, while 7 differs from the default and
    // is kept as a number.
    pFrame->SetTweenCount(10);
    EXPECT_EQ(pFrame->GetStoredTweens(), -1);
    doc->m_nDefaultTweens = 4;
    EXPECT_EQ(pFrame->GetTweenCount(doc.get()), 4);
    pFrame->SetTweenCount(7);
    EXPECT_EQ(pFrame->GetTweenCount(doc.get()), 7);
}

TEST_F(KeyFrameTest, DisplayNames)
{
    struct Case { const char* treeName; const char* userName; BOOL prefix; BOOL frameWord; const char* expected; };
    // The user's name wins over the tree name whatever the flags. A tree name of digits only gets
    // a word in front, "frame" or "Key frame" by the last flag; one like "12a" is shown as it
    // stands. With neither name, the number passed in is used.
    const Case cases[] = {
        {"", "", TRUE, FALSE, "Key frame 7"},
        {"", "", FALSE, FALSE, "7"},
        {"12", "", TRUE, TRUE, "frame 12"},
        {"12", "", TRUE, FALSE, "Key frame 12"},
        {"12a", "", TRUE, TRUE, "12a"},
        {"12", "Intro", TRUE, TRUE, "Intro"},
        {"", "Intro", TRUE, FALSE, "Intro"},
    };
    for (const Case& c : cases) {
        CKeyFrame frame;
        frame.InitHistory();
        frame.SetTreeName(c.treeName);
        frame.SetName(c.userName);
        CString out;
        frame.GetDisplayName(out, 7, c.prefix, c.frameWord);
        EXPECT_EQ(out, c.expected) << c.treeName << "/" << c.userName;
    }
    CKeyFrame frame;
    frame.InitHistory();
    CString out;
    // Asking for the display name also changes the frame: an empty tree name is filled in with the
    // number passed.
    frame.GetDisplayName(out, 7, TRUE, FALSE);
    EXPECT_EQ(frame.GetTreeName(), "7");
}

TEST_F(KeyFrameTest, ShapeListRules)
{
    CKeyFrame* pFrame = Frame(0);
    TestParent* pA = NewParent(5);
    auto* pFirst = new TestShape(pA);
    ASSERT_TRUE(pFrame->AddShape(pFirst));
    // A second shape of the same definition is refused.
    TestShape duplicate(pA);
    // A refused shape is not taken over by the frame, so the duplicate can live on the stack.
    EXPECT_FALSE(pFrame->AddShape(&duplicate));
    EXPECT_EQ(Messages().Last(), "Cannot add this shape -- parent is not unique");
    // An empty entry is filled before appending.
    pFrame->GetCurrentMod()->m_Shapes.InsertAt(0, static_cast<ShapeByFrame*>(nullptr));
    // The empty entry pushed the first shape to index 1. The new shape takes index 0, and the
    // count is 2 where appending would have made it 3.
    auto* pSecond = new TestShape(NewParent(1));
    pFrame->AddShape(pSecond);
    EXPECT_EQ(pFrame->GetShape(0), pSecond);
    EXPECT_EQ(pFrame->GetShapeCount(), 2);
    // Insertion by level: the lowest goes first, the highest last.
    auto* pLow = new TestShape(NewParent(0));
    auto* pHigh = new TestShape(NewParent(9));
    auto* pMiddle = new TestShape(NewParent(3));
    // The list holds levels 1 and 5. Adding 9, 0 and 3 in that order gives 0, 1, 3, 5, 9, so the
    // level 3 shape ends at index 2.
    pFrame->InsertShapeByLevel(pHigh);
    pFrame->InsertShapeByLevel(pLow);
    pFrame->InsertShapeByLevel(pMiddle);
    EXPECT_EQ(pFrame->GetShape(0), pLow);
    EXPECT_EQ(pFrame->IndexOfShape(pMiddle), 2);
    EXPECT_EQ(pFrame->GetShape(pFrame->GetShapeCount() - 1), pHigh);
    // An index past the end gives null.
    EXPECT_EQ(pFrame->GetShape(99), nullptr);
}

TEST_F(KeyFrameTest, RemovingTheLastUseOfASoundDeletesItFromTheMovie)
{
    auto* pSound = new CSwfSound("a.wav");
    movie->AddSound(pSound);
    doc->AppendNewKeyFrame();
    Frame(0)->AddSound(pSound);
    Frame(1)->AddSound(pSound);
    EXPECT_EQ(pSound->GetUseCount(), 2);
    EXPECT_TRUE(Frame(0)->RemoveSound(pSound, movie));
    EXPECT_EQ(movie->GetSoundCount(), 1);
    EXPECT_EQ(pSound->GetUseCount(), 1);
    // This takes away the last use, and the sound goes with it, so pSound must not be used from
    // here on.
    EXPECT_TRUE(Frame(1)->RemoveSoundAt(0, movie));
    EXPECT_EQ(movie->GetSoundCount(), 0);
    // With the list empty, index 0 is out of range and the removal answers false.
    EXPECT_FALSE(Frame(1)->RemoveSoundAt(0, movie));
}

// ---------------------------------------------------------------------------
// The record

CString SaveFrame(CKeyFrame& frame, CZivDoc& doc)
{
    std::ostringstream text;
    ZivOutStream out(text, doc);
    frame.Save(out, &doc, FALSE);
    return CString(text.str());
}

BOOL LoadFrame(CKeyFrame& frame, CZivDoc& doc, const std::string& body, int version)
{
    std::istringstream text(body);
    // Load reads the record by the document's file version, so it is set before the reading
    // starts. It stays set on the document afterwards.
    doc.m_FileVersion = version;
    ZivInStream in(text, doc);
    return frame.Load(in, &doc);
}

TEST_F(KeyFrameTest, RecordRoundTrip)
{
    CKeyFrame* pFrame = Frame(0);
    pFrame->SetName("Intro");
    pFrame->SetTweenCountRaw(12);
    pFrame->m_nSoundLoops = 3;
    pFrame->m_bStreamSound = 1;
    auto* pSound = new CSwfSound("b.wav");
    movie->AddSound(pSound);
    pFrame->AddSound(pSound);
    const CString text = SaveFrame(*pFrame, *doc);
    EXPECT_EQ(text, "$kf$\r\n$n$\r\nIntro\r\n$g$\r\n-1\r\n$t$\r\n12\r\n$tu$\r\n1\r\n$sl$\r\n3\r\n"
                    "$ss$\r\n1\r\n$nsh$\r\n0\r\n$fs$\r\n0\r\n");
    CKeyFrame loaded;
    loaded.InitHistory();
    // The 6 characters cut off are the four of "$kf$" and the "\r\n" after it.
    std::string body = text.str().substr(6);   // the reader has taken "$kf$"
    ASSERT_TRUE(LoadFrame(loaded, *doc, body, 110));
    EXPECT_EQ(loaded.GetUserName(), "Intro");
    EXPECT_EQ(loaded.GetStoredTweens(), 12);
    EXPECT_EQ(loaded.m_nSoundLoops, 3);
    EXPECT_EQ(loaded.m_bStreamSound, 1);
}

TEST_F(KeyFrameTest, ASoundMissingFromTheMovieFailsTheSave)
{
    CSwfSound stray("c.wav");
    Frame(0)->AddSound(&stray);
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    EXPECT_FALSE(Frame(0)->Save(out, doc.get(), FALSE));
    // The sound lives on the stack and ends with this test, before TearDown runs, so the frame's
    // list must let go of the pointer first.
    Frame(0)->m_Sounds.RemoveAll();
}

TEST_F(KeyFrameTest, RecordReadingByVersion)
{
    struct Case { int version; const char* body; BOOL ok; int tweenUnit; int shapes; const char* message; };
    // A version 12 record ends after the tween count and leaves the tween unit at 0. Version 110
    // takes long and short tags alike, and $nsh$ 3 gives the list three entries although no shape
    // record follows. These bodies end lines with "\n" alone, which reads as well as the "\r\n"
    // that Save writes.
    const Case cases[] = {
        {12, "$n$\nA\n$g$\n-1\n$t$\n4\n", TRUE, 0, 0, ""},
        {110, "$name$\nA\n$group$\n-1\n$ntweens$\n4\n$tu$\n1\n$sl$\n0\n$ss$\n0\n$nsh$\n3\n", TRUE, 1, 3, ""},
        {110, "$n$\nA\n$g$\n-1\n$t$\n4\n$tu$\n1\n$sl$\n0\n$ss$\n2\n", FALSE, 1, 0, "bad value for $ss$ in CKeyFrame"},
        {110, "$x$\n", FALSE, 1, 0, "expected $name$ in CKeyFrame"},
        {110, "$n$\nA\n$t$\n4\n", FALSE, 1, 0, "expected $group$ in CKeyFrame"},
        {110, "$n$\nA\n$g$\n-1\n$t$\n4\n$tu$\n1\n$sl$\n0\n$ss$\n0\n$nsh$\n-5\n", FALSE, 1, 0,
         "bad value for $nsh$ in CKeyFrame"},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so a good record has to show no message at all rather
        // than leave the last case's.
        Messages().Clear();
        CKeyFrame frame;
        frame.InitHistory();
        EXPECT_EQ(LoadFrame(frame, *doc, c.body, c.version), c.ok) << c.body;
        if (c.ok) {
            EXPECT_EQ(frame.GetTweenUnit(), c.tweenUnit) << c.body;
            EXPECT_EQ(frame.GetCurrentMod()->m_Shapes.GetSize(), c.shapes) << c.body;
        }
        EXPECT_EQ(Messages().Last(), c.message) << c.body;
    }
}

TEST_F(KeyFrameTest, FrameGroupRecordKeepsNameAndGroup)
{
    auto* pOuter = new CFrameGroup;
    pOuter->InitHistory();
    // The outer group stands at index 0 of the movie's key frames, and that index is what the
    // record writes after $g$. On loading, 0 is turned back into this same object, so it has to be
    // in the list for both the save and the load.
    movie->m_KeyFrames.InsertAt(0, pOuter);
    CFrameGroup inner;
    inner.InitHistory();
    inner.SetName("Chapter");
    inner.SetGroup(pOuter);
    std::ostringstream text;
    ZivOutStream out(text, *doc);
    ASSERT_TRUE(inner.Save(out, doc.get(), FALSE));
    EXPECT_EQ(text.str(), "$gf$\r\n$n$\r\nChapter\r\n$g$\r\n0\r\n");
    CFrameGroup loaded;
    loaded.InitHistory();
    std::istringstream back(text.str().substr(6));
    ZivInStream in(back, *doc);
    ASSERT_TRUE(loaded.Load(in, doc.get()));
    EXPECT_EQ(loaded.GetUserName(), "Chapter");
    EXPECT_EQ(loaded.GetGroup(), pOuter);
    EXPECT_EQ(loaded.GetGroupDepth(), 1);
    EXPECT_TRUE(loaded.IsMarked());
}

TEST_F(KeyFrameTest, FrameGroupHoldsNothingAndReportsSuccess)
{
    CFrameGroup group;
    group.InitHistory();
    TestShape shape(NewParent());
    // The answer is TRUE although the shape is not taken: it stays the test's own, and the group
    // still counts none.
    EXPECT_TRUE(group.AddShape(&shape));
    EXPECT_TRUE(group.RemoveShape(&shape));
    EXPECT_EQ(group.GetShapeCount(), 0);
    EXPECT_EQ(group.GetTweenCount(doc.get()), 0);
    EXPECT_EQ(group.GetSoundCount(), 0);
    // The clone of a group's content is null, so a caller has to expect that.
    EXPECT_EQ(group.CloneContent(), nullptr);
}

} // namespace
