// The movie: its key-frame list, registries and read slots, the clean-up of
// unused objects, levels and save order, instance and default names, and the
// movie holders.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "support/ModelDoubles.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using qxtest::Messages;
using qxtest::TestParent;
using qxtest::TestShape;

namespace {

// Puts the document's main movie, or a movie built on the spot, into a known state and checks what
// its calls return and leave behind. The fixture base supplies `doc` and `movie`, and `movie`
// starts with one key frame. The helpers work in a fixed order: AddParent registers a definition,
// then Place puts an instance of it in a frame. Only the second step makes a definition count as
// used, which decides what the clean-up keeps and which number a new name gets.
class MovieTest : public qxtest::DocumentTest
{
protected:
    // A definition registered in the movie (which owns it from then on).
    TestParent* AddParent(CZivMovie* pMovie, LPCTSTR name = "", int level = -1)
    {
        auto* p = new TestParent(name, level);
        pMovie->AddShapeParent(p);
        return p;
    }
    // Places an instance of the definition in key frame i of the movie.
    void Place(CZivMovie* pMovie, CShapeParent* pParent, int frame = 0)
    {
        // Frames are appended only until index `frame` exists: on a movie with one key frame,
        // frame 1 adds one and frame 0 adds none.
        while (pMovie->GetKeyFrameCount() <= frame)
            pMovie->AppendNewKeyFrame();
        // ASSERT_TRUE needs a function returning void, and a failure leaves just this helper: the
        // test that called it runs on.
        ASSERT_TRUE(pMovie->GetKeyFrame(frame)->AddShape(new TestShape(pParent)));
    }
    // A clip movie with its holder, as a clip definition makes them.
    CZivMovieHolder* NewClip(CZivMovieHolder* pParentHolder) { return NewClipHolder(pParentHolder); }
};

TEST_F(MovieTest, KeyFrameIndexesAreCheckedAndClamped)
{
    // The movie now has frames 0 and 1. Index 2, past the end, gives the last frame, while a
    // negative index gives null.
    movie->AppendNewKeyFrame();
    EXPECT_EQ(movie->GetKeyFrame(2), movie->GetKeyFrame(1));
    EXPECT_EQ(movie->GetKeyFrame(-1), nullptr);
    // With no frames there is no last one to fall back on, so even index 0 reads as null.
    CZivMovie empty;
    EXPECT_EQ(empty.GetKeyFrame(0), nullptr);
    EXPECT_EQ(empty.GetShapeParent(3), nullptr);
    EXPECT_FALSE(empty.SetKeyFrameAt(0, nullptr));
}

TEST_F(MovieTest, ReservedSlotsAreFilledBeforeAppending)
{
    // Reserved slots count as entries at once and read as null until filled. After two adds slots
    // 0 and 1 are taken, the count is still 3 and slot 2 is empty.
    movie->ReserveSoundSlots(3);
    auto* pA = new CSwfSound("a.wav");
    auto* pB = new CSwfSound("b.wav");
    movie->AddSound(pA);
    movie->AddSound(pB);
    EXPECT_EQ(movie->GetSoundCount(), 3);
    EXPECT_EQ(movie->GetSound(2), nullptr);
    auto* pC = new CSwfSound("c.wav");
    movie->AddSound(pC);
    EXPECT_EQ(movie->GetSoundCount(), 3);
    EXPECT_EQ(movie->GetSound(2), pC);
    EXPECT_EQ(movie->FindSoundByFile("b.wav"), pB);
    // The document's index base moves the reserved range behind the entries there.
    doc->m_InsertOffsets[qxBaseSounds] = 3;
    // The base of 3 plus the 2 slots asked for gives 5 entries.
    movie->ReserveSoundSlots(2);
    EXPECT_EQ(movie->GetSoundCount(), 5);
    // A negative number does not shrink the list: the five entries stay.
    movie->ReserveSoundSlots(-4);
    EXPECT_EQ(movie->GetSoundCount(), 5);
}

TEST_F(MovieTest, RegistryAddersSetTheListKind)
{
    auto* p = new TestParent;
    movie->AddBonesParent(p);
    // The definition holds a single list kind, so the later adder overwrites the earlier one:
    // first 2, then 5.
    EXPECT_EQ(p->m_nListKind, 2);
    movie->AddSelParent(p);
    EXPECT_EQ(p->m_nListKind, 5);
    EXPECT_EQ(movie->FindSelParent(p), 0);
    // Both lists hold the same pointer by now. Taking it out of this one leaves a single list to
    // answer for it when the movie is torn down.
    movie->m_SelParents.RemoveAll();
}

TEST_F(MovieTest, DisownedMovieDeletesOnlyItsKeyFrames)
{
    // The definition and the sound live on the stack, so a delete by the movie would be fatal. The
    // reference taken here is what the last check looks for.
    TestParent owned;
    owned.AddRef();
    CSwfSound sound;
    {
        CZivMovie working;
        working.AddShapeParent(&owned);
        working.AddSound(&sound);
        working.AppendNewKeyFrame();
        // This has to come before DeleteContents: the movie gives up the definitions and sounds
        // first, so that its lists can be emptied without deleting what they point to.
        working.DisownContents();
        working.DeleteContents();
        EXPECT_EQ(working.GetKeyFrameCount(), 0);
        EXPECT_EQ(working.GetShapeParentCount(), 0);
        EXPECT_EQ(working.GetSoundCount(), 0);
    }
    // Read after the movie itself is gone: its destructor has not touched the count either.
    EXPECT_EQ(owned.GetRefCount(), 1);
    // Brings the count back to zero before the stack object is destroyed.
    owned.Release();
}

TEST_F(MovieTest, RemovingAFrameThatIsNotThereSetsTheChangeFlags)
{
    CKeyFrame stranger;
    // Both flags are cleared first, so whatever is seen below was set by RemoveKeyFrame.
    movie->SetFramesChanged(0);
    movie->SetFrameOrderChanged(0);
    EXPECT_FALSE(movie->RemoveKeyFrame(&stranger));
    EXPECT_TRUE(movie->GetFramesChanged());
    EXPECT_TRUE(movie->GetFrameOrderChanged());
    movie->SetFramesChanged(0);
    CKeyFrame* pFrame = movie->GetKeyFrame(0);
    EXPECT_TRUE(movie->RemoveKeyFrame(pFrame));
    EXPECT_FALSE(movie->GetFramesChanged());
    // A successful removal only takes the frame out of the list. The caller owns it from then on
    // and has to delete it.
    delete pFrame;
}

TEST_F(MovieTest, FrameGroupsAreSkippedByFrameNumbers)
{
    // The list becomes group, frame, frame. Counting real frames only, number 0 is entry 1 and
    // number 1 is entry 2; there is no third, hence -1.
    auto* pGroup = new CFrameGroup;
    pGroup->InitHistory();
    movie->m_KeyFrames.InsertAt(0, pGroup);
    movie->AppendNewKeyFrame();
    EXPECT_EQ(movie->FindNthKeyFrameIndex(0), 1);
    EXPECT_EQ(movie->FindNthKeyFrameIndex(1), 2);
    EXPECT_EQ(movie->FindNthKeyFrameIndex(2), -1);
    // The same mapping the other way round: the group has no frame number, and entry 2 is real
    // frame 1, counted from 0.
    EXPECT_EQ(movie->GetVisibleFrameNumber(0), -1);
    EXPECT_EQ(movie->GetVisibleFrameNumber(2), 1);
    // Labels count real frames from 1, so entry 2 is called "2" although it is the third entry of
    // the list.
    movie->RelabelKeyFrames();
    EXPECT_EQ(movie->GetKeyFrame(0)->GetTreeName(), "Scene 1");
    EXPECT_EQ(movie->GetKeyFrame(2)->GetTreeName(), "2");
    // Navigation from the first real frame steps over the group.
    QxMainWindow().nCurrentKeyFrame = 2;
    // Before entry 1 stands only the group, so stepping back from it gives the frame itself and
    // not null.
    EXPECT_EQ(movie->GetKeyFrame(0)->GetNextKeyFrame(), nullptr);
    EXPECT_EQ(movie->GetKeyFrame(1)->GetPreviousKeyFrame(), movie->GetKeyFrame(1));
}

TEST_F(MovieTest, CopyToEndOfTheSecondOfThreeScenesGrowsOnlyThatScene)
{
    // Scenes of 2, 3 and 1 key frames.
    while (movie->GetKeyFrameCount() < 6)
        movie->AppendNewKeyFrame();
    // The document already has its first scene, so only B and C are added. The lengths are set by
    // hand to add up to the six frames.
    doc->GetScene(0)->SetFrameCount(2);
    doc->AddScene(new CScene("B"));
    doc->GetScene(1)->SetFrameCount(3);
    doc->AddScene(new CScene("C"));
    doc->GetScene(2)->SetFrameCount(1);
    CKeyFrame* pLastOfC = movie->GetKeyFrame(5);
    // Frame 2 is the first of scene B, which covers frames 2 to 4. With TRUE the copy goes behind
    // the scene's last frame, to index 5, and pushes the only frame of C to 6.
    const int index = movie->InsertKeyFrameCopy(2, TRUE);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(doc->GetScene(0)->GetFrameCount(), 2);
    EXPECT_EQ(doc->GetScene(1)->GetFrameCount(), 4);
    EXPECT_EQ(doc->GetScene(2)->GetFrameCount(), 1);
    EXPECT_EQ(movie->GetKeyFrame(6), pLastOfC);
    // Without the flag the copy goes right after the frame.
    EXPECT_EQ(movie->InsertBlankKeyFrame(0, FALSE), 1);
    // Frame 0 belongs to the first scene, which grows from 2 to 3. The scenes now hold 3 + 4 + 1 =
    // 8 frames, so the end of the last one equals the movie's frame count.
    EXPECT_EQ(doc->GetScene(0)->GetFrameCount(), 3);
    EXPECT_EQ(doc->GetSceneEndFrame(2), movie->GetKeyFrameCount());
}

TEST_F(MovieTest, DepthMovesShiftTheOnesInBetween)
{
    std::vector<TestParent*> defs;
    for (int d = 0; d < 5; ++d) {
        defs.push_back(AddParent(movie));
        defs.back()->m_nSwfDepth = d;
    }
    // The definition at depth 1 takes depth 3, and those at 2 and 3 each drop by one to close the
    // gap.
    movie->MoveDepthUp(defs[1], defs[3]);
    // Indexed by definition, not by depth: up[1] = 3 says that defs[1] is now at depth 3.
    const int up[] = {0, 3, 1, 2, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(defs[static_cast<size_t>(i)]->m_nSwfDepth, up[i]) << i;
    EXPECT_EQ(movie->GetShapeParentAtDepth(3), defs[1]);
    movie->MoveDepthDown(defs[2], defs[1]);   // depths 1 and 3: the one at 3 goes to 1
    // The two in between move up by one again, which restores the starting order.
    const int down[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(defs[static_cast<size_t>(i)]->m_nSwfDepth, down[i]) << i;
}

// ---------------------------------------------------------------------------
// Clean-up

TEST_F(MovieTest, CleanUpDeletesWhatNothingUses)
{
    TestParent* pUsed = AddParent(movie, "used", 0);
    AddParent(movie, "unused1", 1);
    TestParent* pLater = AddParent(movie, "kept", 2);
    AddParent(movie, "unused2", 3);
    // Only the definitions at levels 0 and 2 get an instance. Those at 1 and 3 are left for the
    // clean-up.
    Place(movie, pUsed);
    Place(movie, pLater);
    auto* pFont = new CShapeFont("Sans", 400, 0, 0);
    auto* pUsedFont = new CShapeFont("Serif", 400, 0, 0);
    // A font is kept for its reference count, so this stands in for a text that uses it. The other
    // font stays at zero and is deleted.
    pUsedFont->AddRef();
    movie->AddShapeFont(pFont);
    movie->AddShapeFont(pUsedFont);
    movie->AddGlyphHolder(new CGlyphHolder);
    movie->AddShapeBitmap(new CShapeBitmap("a.png"));
    movie->AddSound(new CSwfSound("a.wav"));
    EXPECT_EQ(movie->DeleteUnreferencedObjects(), 1);
    ASSERT_EQ(movie->GetShapeParentCount(), 2);
    EXPECT_EQ(movie->GetShapeParent(0), pUsed);
    EXPECT_EQ(movie->GetShapeParent(1), pLater);
    // The levels are closed up after the deletions: the kept definition moves from 2 to 1, into
    // the place of the deleted one.
    EXPECT_EQ(pLater->GetLevel(), 1);
    EXPECT_EQ(movie->GetShapeFontCount(), 1);
    EXPECT_EQ(movie->GetShapeFont(0), pUsedFont);
    EXPECT_EQ(movie->GetGlyphHolderCount(), 0);
    EXPECT_EQ(movie->GetShapeBitmapCount(), 0);
    EXPECT_EQ(movie->GetSoundCount(), 0);
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(MovieTest, ANegativeCountStopsTheCleanUpWithItsMessage)
{
    AddParent(movie, "unused");
    auto* pBroken = new CShapeFont("Sans", 400, 0, 0);
    // A new font starts at zero references, so this takes the count to -1.
    pBroken->Release();
    movie->AddShapeFont(pBroken);
    // This definition and the sound are as unused as the first one. That they survive shows that
    // the clean-up stopped at the fonts.
    movie->AddCharGlyphParent(new TestParent);
    movie->AddSound(new CSwfSound("a.wav"));
    movie->DeleteUnreferencedObjects();
    EXPECT_EQ(Messages().Last(), "Negative reference count for shape fonts. Quit the program.");
    EXPECT_EQ(movie->GetShapeParentCount(), 0);      // before the fonts: cleaned
    EXPECT_EQ(movie->GetCharGlyphParentCount(), 1);  // after: untouched
    EXPECT_EQ(movie->GetSoundCount(), 1);
    // Back to zero, so that the font is in order again when the fixture clears the movie.
    pBroken->AddRef();
}

TEST_F(MovieTest, EmptyMovieCleansUpToSuccess)
{
    CZivMovie empty;
    EXPECT_EQ(empty.DeleteUnreferencedObjects(), 1);
    empty.PurgeUnusedVertexParents();
    EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(MovieTest, PurgeLeavesNoUndo)
{
    // Adds a step to the frame's history, so that there is something to lose. The purge leaves one
    // entry, the current state, with nothing before it to go back to.
    movie->GetKeyFrame(0)->NewModFrame(0, "Draw", 0);
    movie->PurgeUnusedVertexParents();
    EXPECT_EQ(movie->GetKeyFrame(0)->GetModCount(), 1);
    EXPECT_FALSE(movie->GetKeyFrame(0)->CanUndo());
}

// ---------------------------------------------------------------------------
// Levels

TEST_F(MovieTest, SortByLevel)
{
    // `levels` are given in the order of registration, and `order[i]` is the index of the
    // definition expected at position i after the sort.
    struct Case { std::vector<int> levels; int result; std::vector<int> order; };
    // Levels 3, 7, 5 are sorted to 3, 5, 7, which are definitions 0, 2, 1. A duplicate level, a
    // negative one or a huge one gives 0 and leaves the order alone. All levels at zero is
    // accepted as it stands, and so is an empty movie.
    const Case cases[] = {
        {{3, 7, 5}, 1, {0, 2, 1}},
        {{4, 4}, 0, {0, 1}},
        {{0, 0, 0}, 1, {0, 1, 2}},
        {{2, -1, 1}, 0, {0, 1, 2}},
        {{}, 1, {}},
        {{1, 2000000000}, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        CZivMovie m;
        std::vector<CShapeParent*> parents;
        for (int level : c.levels) {
            parents.push_back(new TestParent("", level));
            m.AddShapeParent(parents.back());
        }
        EXPECT_EQ(m.SortShapeParentsByLevel(), c.result);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(m.GetShapeParent(static_cast<int>(i)), parents[static_cast<size_t>(c.order[i])]);
        // Picks out the first case: a sort that moved something also renumbers, so 3, 5, 7 become
        // 0, 1, 2.
        if (c.result && c.levels.size() == 3 && c.levels[0] == 3) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(m.GetShapeParent(i)->GetLevel(), i);
        }
        // The movie owns the definitions, so the pointers in `parents` must not be used after
        // this.
        m.DeleteContents();
    }
}

TEST_F(MovieTest, NumberByFirstUse)
{
    // Each inner list is one key frame with its definitions from back to front. In the first case
    // D comes right after B in the second frame and is slotted in there, so C moves up to 3. In
    // the second case the frames disagree about A and B, and the later one wins. Definitions
    // without an instance keep -1.
    struct Case { std::vector<std::vector<int>> frames; std::vector<int> levels; };
    // Definitions 0..3 are A, B, C, D.
    const Case cases[] = {
        {{{0, 1, 2}, {1, 3}}, {0, 1, 3, 2}},
        {{{0, 1}, {1, 0}}, {1, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        CZivMovie* m = new CZivMovie;
        // This movie is not part of the document, so it has to be told which one to work with
        // before numbering.
        m->SetDocument(doc.get());
        std::vector<TestParent*> defs;
        for (int i = 0; i < 4; ++i)
            defs.push_back(AddParent(m));
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (int d : c.frames[f])
                Place(m, defs[static_cast<size_t>(d)], static_cast<int>(f));
        }
        m->NumberParentsByFirstUse();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(defs[static_cast<size_t>(i)]->GetLevel(), c.levels[static_cast<size_t>(i)]) << "definition " << i;
        // The list used while numbering is emptied again.
        EXPECT_EQ(m->GetOrderedParentCount(), 0);
        // The document's current movie is the main movie again.
        EXPECT_EQ(doc->GetCurrentMovie(), movie);
        m->DeleteContents();
        delete m;
    }
}

TEST_F(MovieTest, LevelsMustAscendInEveryFrame)
{
    TestParent* pA = AddParent(movie, "", 2);
    TestParent* pB = AddParent(movie, "", 3);
    Place(movie, pA);
    Place(movie, pB);
    // B was placed after A, so its level must be higher: 3 over 2 passes, 1 fails, and an equal 2
    // fails as well.
    EXPECT_TRUE(movie->CheckLevelsAscend());
    pB->SetLevel(1);
    EXPECT_FALSE(movie->CheckLevelsAscend());
    pB->SetLevel(2);
    EXPECT_FALSE(movie->CheckLevelsAscend());
}

// ---------------------------------------------------------------------------
// Names

TEST_F(MovieTest, FirstNamesOfAnEmptyProject)
{
    // Nothing is placed yet, so each kind starts at 1 with its own prefix.
    CString name;
    movie->MakeClipInstanceName(name);
    EXPECT_EQ(name, "mc1");
    movie->MakeButtonInstanceName(name);
    EXPECT_EQ(name, "btn1");
    movie->MakeScrollBarInstanceName(name);
    EXPECT_EQ(name, "scrollbar1");
    movie->MakeJqRadioInstanceName(name);
    EXPECT_EQ(name, "radio1");
}

TEST_F(MovieTest, InstanceNumbersStartAfterTheProjectsUsedObjects)
{
    CZivMovieHolder* pClipHolder = NewClip(doc->GetMainMovieHolder());
    TestParent* pClipDef = AddParent(movie, "mc1");
    // Ties the definition to the clip's movie, which lets the count go on into the clip.
    pClipDef->m_pHolder = pClipHolder;
    Place(movie, pClipDef);
    for (int i = 0; i < 2; ++i) {
        TestParent* pButton = AddParent(movie, "b");
        pButton->m_bButton = 1;
        Place(movie, pButton);
    }
    CZivMovie* pClip = pClipHolder->GetMovie();
    TestParent* pInner = AddParent(pClip, "b");
    pInner->m_bButton = 1;
    Place(pClip, pInner);
    CString name;
    // Asked of the clip, yet the whole project is counted: two buttons in the main movie and one
    // in the clip make 3, so the search starts at 4.
    pClip->MakeButtonInstanceName(name);
    EXPECT_EQ(name, "btn4");
    TestParent* pTaken = AddParent(pClip, "btn4");
    pTaken->m_bButton = 1;
    Place(pClip, pTaken);
    // Now four buttons are used: the count starts at 5, which is free.
    pClip->MakeButtonInstanceName(name);
    EXPECT_EQ(name, "btn5");
    // Not marked as a button, so the count stays at four and the search starts at 5 again. That
    // name is now taken by an instance, so the next number is used.
    TestParent* pTaken5 = AddParent(pClip, "btn5");
    Place(pClip, pTaken5);
    pClip->MakeButtonInstanceName(name);
    EXPECT_EQ(name, "btn6");
    // A definition with the name but no instance does not block it.
    AddParent(movie, "mc2");
    movie->MakeClipInstanceName(name);
    EXPECT_EQ(name, "mc2");
    // A div is numbered after the window components.
    TestParent* pWindow = AddParent(movie, "w");
    pWindow->m_bWindow = 1;
    Place(movie, pWindow);
    movie->MakeDivInstanceName(name);
    EXPECT_EQ(name, "div2");
}

TEST_F(MovieTest, AllNumbersTakenFallsBack)
{
    // None of these is called "flv" plus a number. The count of 999 alone puts the first number to
    // try at 1000, which brings the fallback name.
    for (int i = 0; i < 999; ++i) {
        TestParent* pVideo = AddParent(movie, "v");
        pVideo->m_bVideo = 1;
        Place(movie, pVideo);
    }
    CString name;
    movie->MakeVideoInstanceName(name);
    EXPECT_EQ(name, "flv1a");
}

TEST_F(MovieTest, ClipsThatHoldEachOtherDoNotLoopTheCount)
{
    CZivMovieHolder* pA = NewClip(doc->GetMainMovieHolder());
    CZivMovieHolder* pB = NewClip(pA);
    TestParent* pAInMain = AddParent(movie, "a");
    pAInMain->m_pHolder = pA;
    Place(movie, pAInMain);
    TestParent* pBInA = AddParent(pA->GetMovie(), "b");
    pBInA->m_pHolder = pB;
    Place(pA->GetMovie(), pBInA);
    // Closes the ring: A holds B and B holds A. The three placed clips are counted once each,
    // which makes 4 the next number.
    TestParent* pAInB = AddParent(pB->GetMovie(), "a2");
    pAInB->m_pHolder = pA;
    Place(pB->GetMovie(), pAInB);
    CString name;
    movie->MakeClipInstanceName(name);
    EXPECT_EQ(name, "mc4");
    doc->GetMainMovieHolder()->LinkChildMovies();
    // The main movie holds A directly, and the instance inside B does not take over as its parent.
    EXPECT_EQ(pA->GetParentHolder(), doc->GetMainMovieHolder());
    EXPECT_EQ(pB->GetParentHolder(), pA);
}

TEST_F(MovieTest, DefaultNames)
{
    CString name;
    TestParent* pText = AddParent(movie);
    pText->m_bText = 1;
    Place(movie, pText);
    CZivMovieHolder* pClipHolder = NewClip(doc->GetMainMovieHolder());
    TestParent* pClip = AddParent(movie);
    pClip->m_pHolder = pClipHolder;
    Place(movie, pClip);
    // The text and the clip are not counted as plain shapes, so the first number is still free.
    movie->MakeDefaultShapeName(name);
    EXPECT_EQ(name, "S1");
    Place(movie, AddParent(movie));
    movie->MakeDefaultShapeName(name);
    EXPECT_EQ(name, "S2");
    TestParent* pGroup = AddParent(movie);
    pGroup->m_bGroup = 1;
    Place(movie, pGroup);
    // The one placed group is counted, giving 2. No bones exist yet, so their number starts at 1.
    movie->MakeGroupName(name);
    EXPECT_EQ(name, "G2");
    movie->MakeBonesName(name);
    EXPECT_EQ(name, "B1");
    movie->AddSymbolGlyphParent(new TestParent);
    movie->MakeSpriteName(name);
    EXPECT_EQ(name, "S2");
}

// ---------------------------------------------------------------------------
// Holders

TEST_F(MovieTest, AHolderLeavesASharedMovieAlive)
{
    auto* pMovie = new CZivMovie;
    auto* pFirst = new CZivMovieHolder(pMovie);
    auto* pSecond = new CZivMovieHolder(pMovie);
    pFirst->AddRef();
    pSecond->AddRef();
    // Each holder keeps one reference on the movie, apart from the count of the holder itself.
    EXPECT_EQ(pMovie->GetRefCount(), 2);
    // Only lowers the holder's own count; the holder is destroyed by the delete that follows,
    // which gives back its reference on the movie.
    pFirst->Release();
    delete pFirst;
    EXPECT_EQ(pSecond->GetMovie(), pMovie);
    EXPECT_EQ(pMovie->GetRefCount(), 1);
    pSecond->Release();
    delete pSecond;   // the last holder deletes the movie
}

TEST_F(MovieTest, HolderNames)
{
    CString name;
    doc->GetMainMovieHolder()->GetDisplayName(name);
    EXPECT_EQ(name, "Main movie");
    CZivMovieHolder* pClipHolder = NewClip(doc->GetMainMovieHolder());
    TestParent* pClip = AddParent(movie, "walker");
    pClip->m_pHolder = pClipHolder;
    // The name is that of the definition pointing to this holder, so m_pHolder must be set before
    // asking.
    pClipHolder->GetDisplayName(name);
    EXPECT_EQ(name, "walker");
}

} // namespace
