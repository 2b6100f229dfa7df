// Preset effects on the objects of a key frame: adding each kind once with
// its settings, the guards (selected and editable, or a marked definition),
// changing and removing effects of a kind, the drop shadow and groups
// handing the operations to their members; the key frames an added effect
// lacks; and moving shapes between movies (pasting under a new definition,
// copying into a clip's own movie).
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture whose helpers build shapes in the document's key frames. Effects live on a shape's
// definition while the calls under test go to the shape in the key frame, so a test acts on the
// shape and reads the outcome through Def.
class PresetEffectsTest : public qxtest::DocumentTest
{
protected:
    // A selected 40 x 30 rectangle in key frame index, under a new definition.
    NSidedByFrame* NewRect(int index = 0, BOOL bSelect = 1)
    {
        // Each rectangle gets a definition with a new name and level, so effects added in one
        // round of a loop cannot show up on the rectangle of the next.
        CString name;
        doc->GetNewShapeName(name);
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 1, RGB(0, 0, 0), 1);
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {40.0f, 0.0f}, {40.0f, 30.0f}, {0.0f, 30.0f}})
            pShape->AddLineVertex(x, y, 0);
        // EXPECT rather than ASSERT, because gtest's fatal ASSERT macros can only be used in
        // functions returning void and this one returns the shape. The key frame holds the shape
        // from here on; the tests never delete it.
        EXPECT_TRUE(doc->GetKeyFrame(index)->AddShape(pShape));
        if (bSelect)
            pShape->Select();
        return pShape;
    }

    // Dereferences without a check, so the shape must have a definition. Every shape under the
    // same definition, such as one made by CloneFrame, sees the same effect lists.
    static CShapeParent& Def(ShapeByFrame* p) { return *p->GetParentShape(); }
};

// One row per kind of transition, so a single loop can run the same checks on all six. The two add
// members take the transition frames first, then the add frames.
struct TransitionCase
{
    const char* name;
    std::function<int(ShapeByFrame*, int, int)> add;
    std::function<int(ShapeByFrame*, int, int)> addIfMarked;
    std::function<int(ShapeByFrame*)> remove;
    // A pointer to a const member function, called as (e->*c.is)(). It tells which kind was added
    // without a cast to the effect's class.
    BOOL (CEffect::*is)() const;
};

// Lambdas give all rows one signature although the zooms take a third argument. The zoom rows fix
// it at 300 percent, the value the first test reads back.
const TransitionCase kTransitions[] = {
    {"fade in", [](ShapeByFrame* p, int n, int f) { return p->AddFadeIn(n, f); },
     [](ShapeByFrame* p, int n, int f) { return p->AddFadeInIfMarked(n, f); },
     [](ShapeByFrame* p) { return p->RemoveFadeIn(); }, &CEffect::IsFadeIn},
    {"fade out", [](ShapeByFrame* p, int n, int f) { return p->AddFadeOut(n, f); },
     [](ShapeByFrame* p, int n, int f) { return p->AddFadeOutIfMarked(n, f); },
     [](ShapeByFrame* p) { return p->RemoveFadeOut(); }, &CEffect::IsFadeOut},
    {"expand", [](ShapeByFrame* p, int n, int f) { return p->AddExpand(n, f); },
     [](ShapeByFrame* p, int n, int f) { return p->AddExpandIfMarked(n, f); },
     [](ShapeByFrame* p) { return p->RemoveExpand(); }, &CEffect::IsExpand},
    {"shrink", [](ShapeByFrame* p, int n, int f) { return p->AddShrink(n, f); },
     [](ShapeByFrame* p, int n, int f) { return p->AddShrinkIfMarked(n, f); },
     [](ShapeByFrame* p) { return p->RemoveShrink(); }, &CEffect::IsShrink},
    {"zoom in", [](ShapeByFrame* p, int n, int f) { return p->AddZoomIn(n, f, 300); },
     [](ShapeByFrame* p, int n, int f) { return p->AddZoomInIfMarked(n, f, 300); },
     [](ShapeByFrame* p) { return p->RemoveZoomIn(); }, &CEffect::IsZoomIn},
    {"zoom out", [](ShapeByFrame* p, int n, int f) { return p->AddZoomOut(n, f, 300); },
     [](ShapeByFrame* p, int n, int f) { return p->AddZoomOutIfMarked(n, f, 300); },
     [](ShapeByFrame* p) { return p->RemoveZoomOut(); }, &CEffect::IsZoomOut},
};

TEST_F(PresetEffectsTest, EachTransitionIsAddedOnceWithItsSettingsAndRemovedAgain)
{
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.name);
        doc->SetModifiedFlag(FALSE);
        // A new definition per round, so the count starts at 0 and the one transition found below
        // came from this row's call.
        NSidedByFrame* p = NewRect();
        EXPECT_EQ(c.add(p, 3, 0), 1);
        EXPECT_TRUE(doc->IsModified());
        ASSERT_EQ(Def(p).GetTransitionCount(), 1);
        // Kept across the refused second add to show that the existing effect stays unchanged:
        // still 3 frames, not 5. It must not be used after the removal below, which deletes the
        // effect.
        const CEffect* e = Def(p).GetTransition(0);
        EXPECT_TRUE((e->*c.is)());
        EXPECT_EQ(e->GetTransitionFrames(), 3);
        EXPECT_EQ(e->GetAddFrames(), 0);
        if (e->IsZoomIn() || e->IsZoomOut()) {
            EXPECT_EQ(e->GetZoomPercent(), 300);
        }
        // A second one of the kind is refused.
        EXPECT_EQ(c.add(p, 5, 1), 0);
        EXPECT_EQ(Def(p).GetTransitionCount(), 1);
        EXPECT_EQ(e->GetTransitionFrames(), 3);
        // Removal takes it out (and deletes it); nothing is left to remove.
        EXPECT_EQ(c.remove(p), 1);
        EXPECT_EQ(Def(p).GetTransitionCount(), 0);
        EXPECT_EQ(c.remove(p), 0);
    }
}

TEST_F(PresetEffectsTest, GuardsLeaveUnselectedLockedAndUnmarkedShapesAlone)
{
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.name);
        // Neither selected nor marked, so both forms must answer 0 and leave the definition's list
        // empty.
        NSidedByFrame* pIdle = NewRect(0, 0);
        EXPECT_EQ(c.add(pIdle, 2, 1), 0);
        EXPECT_EQ(c.addIfMarked(pIdle, 2, 1), 0);
        EXPECT_EQ(Def(pIdle).GetTransitionCount(), 0);

        // The marked forms look at the definition's mark, not the selection.
        Def(pIdle).m_bMarked = 1;
        // The shape is still unselected here, so the answer 1 shows that the mark alone is enough.
        // The marked form also refuses a second effect of the kind, as the repeated call checks.
        EXPECT_EQ(c.addIfMarked(pIdle, 2, 1), 1);
        EXPECT_EQ(Def(pIdle).GetTransitionCount(), 1);
        EXPECT_EQ(c.addIfMarked(pIdle, 2, 1), 0);
    }
    // NewRect selects the shape, so the lock is the only thing that can turn the calls below away.
    // The ASSERT on IsEditable makes sure the lock took hold first.
    NSidedByFrame* pLocked = NewRect();
    pLocked->SetLock(1);
    ASSERT_FALSE(pLocked->IsEditable());
    EXPECT_EQ(pLocked->AddFadeIn(2, 1), 0);
    EXPECT_EQ(pLocked->AddSpin(0, 45), 0);
    EXPECT_EQ(Def(pLocked).GetTransitionCount() + Def(pLocked).GetSpinRotateCount(), 0);
}

TEST_F(PresetEffectsTest, ZoomIsBlockedByTheGrowOrShrinkOfItsEnd)
{
    // An expand and a zoom in compete for the opening, a shrink and a zoom out for the closing.
    // Only a pair at the same end is refused, so each rectangle ends with two transitions.
    NSidedByFrame* p = NewRect();
    ASSERT_EQ(p->AddExpand(2, 1), 1);
    EXPECT_EQ(p->AddZoomIn(2, 1, 400), 0);
    EXPECT_EQ(p->AddZoomOut(2, 1, 400), 1);   // an expand does not block the closing zoom
    NSidedByFrame* q = NewRect();
    ASSERT_EQ(q->AddShrink(2, 1), 1);
    EXPECT_EQ(q->AddZoomOut(2, 1, 400), 0);
    EXPECT_EQ(q->AddZoomIn(2, 1, 400), 1);
    EXPECT_EQ(Def(q).GetTransitionCount(), 2);
    // Choosing no preset adds nothing and answers 0, but it does not clear what is there: both
    // transitions stay.
    EXPECT_EQ(q->AddPresetNone(), 0);
    EXPECT_EQ(Def(q).GetTransitionCount(), 2);
}

TEST_F(PresetEffectsTest, SpinAndRotateAreAddedOnceWithTheirSettings)
{
    NSidedByFrame* p = NewRect();
    EXPECT_EQ(p->AddSpin(1, 30), 1);
    EXPECT_EQ(p->AddSpin(0, 60), 0);
    // The arguments are direction, degrees, the flags for initial, final and all frames, start
    // frames, end frames and add frames. The refused call after it differs in every one of them,
    // so if it overwrote the first rotate, the checks below would show it.
    EXPECT_EQ(p->AddRotate(1, 15, 1, 0, 0, 6, 7, 0), 1);
    EXPECT_EQ(p->AddRotate(0, 90, 0, 1, 1, 2, 2, 1), 0);
    ASSERT_EQ(Def(p).GetSpinRotateCount(), 2);
    // Spin and rotate share one list and stand in the order they were added, so index 0 is the
    // spin and index 1 the rotate.
    const CEffect* spin = Def(p).GetSpinRotate(0);
    const CEffect* rotate = Def(p).GetSpinRotate(1);
    ASSERT_TRUE(spin->IsSpin());
    EXPECT_EQ(spin->GetDirection(), 1);
    EXPECT_EQ(spin->GetDegrees(), 30);
    ASSERT_TRUE(rotate->IsRotate());
    EXPECT_EQ(rotate->GetDirection(), 1);
    EXPECT_EQ(rotate->GetDegrees(), 15);
    EXPECT_EQ(rotate->GetInitialFramesFlag(), 1);
    EXPECT_EQ(rotate->GetFinalFramesFlag(), 0);
    EXPECT_EQ(rotate->GetAllFramesFlag(), 0);
    EXPECT_EQ(rotate->GetStartFrames(), 6);
    EXPECT_EQ(rotate->GetEndFrames(), 7);
    EXPECT_EQ(rotate->GetAddFrames(), 0);

    // Removing the rotate leaves the spin; the answer counts the entries looked at.
    EXPECT_EQ(p->RemoveRotate(), 2);
    ASSERT_EQ(Def(p).GetSpinRotateCount(), 1);
    EXPECT_TRUE(Def(p).GetSpinRotate(0)->IsSpin());
    // Answers 1 although no rotate is left, because the spin was looked at. A nonzero answer from
    // these removers is therefore no proof that something was removed.
    EXPECT_EQ(p->RemoveRotate(), 1);
    EXPECT_EQ(p->RemoveSpin(), 1);
    EXPECT_EQ(Def(p).GetSpinRotateCount(), 0);
}

TEST_F(PresetEffectsTest, SettersChangeEveryEffectOfTheirKindAndNoOther)
{
    // The effects go straight onto the definition, which skips the check that refuses a second one
    // of a kind. The list becomes fade in, fade out, fade in, zoom in, at indexes 0 to 3.
    NSidedByFrame* p = NewRect();
    // Two fade ins (as a loaded file may hold) beside a fade out and a zoom in.
    Def(p).AddTransition(new CFadeIn);
    Def(p).AddTransition(new CFadeOut);
    Def(p).AddTransition(new CFadeIn);
    Def(p).AddTransition(new CZoomIn);
    // The answer 4 is the length of the list, not the number of changed effects: only entries 0
    // and 2 are fade ins.
    EXPECT_EQ(p->SetFadeInTiming(7, 0), 4);
    for (int i : {0, 2}) {
        EXPECT_EQ(Def(p).GetTransition(i)->GetTransitionFrames(), 7);
        EXPECT_EQ(Def(p).GetTransition(i)->GetAddFrames(), 0);
    }
    // The fade out between the two fade ins keeps the 2 frames it was created with, so the setter
    // picks by kind and not by position.
    EXPECT_EQ(Def(p).GetTransition(1)->GetTransitionFrames(), 2);
    // Here the percent comes second and the add frames last. Again all 4 entries are counted and
    // only the zoom in changes.
    EXPECT_EQ(p->SetZoomInTiming(5, 250, 0), 4);
    EXPECT_EQ(Def(p).GetTransition(3)->GetTransitionFrames(), 5);
    EXPECT_EQ(Def(p).GetTransition(3)->GetZoomPercent(), 250);
    EXPECT_EQ(Def(p).GetTransition(3)->GetAddFrames(), 0);

    Def(p).AddSpinRotate(new CSpinEffect);
    Def(p).AddSpinRotate(new CRotateEffect);
    EXPECT_EQ(p->SetSpinSettings(1, 12), 2);
    EXPECT_EQ(p->SetRotateSettings(1, 20, 1, 1, 0, 3, 4, 0), 2);
    const CEffect* spin = Def(p).GetSpinRotate(0);
    const CEffect* rotate = Def(p).GetSpinRotate(1);
    EXPECT_EQ(spin->GetDegrees(), 12);
    EXPECT_EQ(rotate->GetDegrees(), 20);
    EXPECT_EQ(rotate->GetInitialFramesFlag() + rotate->GetFinalFramesFlag(), 2);
    EXPECT_EQ(rotate->GetAllFramesFlag(), 0);
    EXPECT_EQ(rotate->GetStartFrames(), 3);
    EXPECT_EQ(rotate->GetEndFrames(), 4);

    // Without a selection the setter answers 0 instead of the list's length, and the 7 frames set
    // earlier remain.
    p->Deselect();
    EXPECT_EQ(p->SetFadeInTiming(1, 1), 0);
    EXPECT_EQ(Def(p).GetTransition(0)->GetTransitionFrames(), 7);
}

TEST_F(PresetEffectsTest, RemoversTakeTheFirstEntryOfTheirList)
{
    NSidedByFrame* p = NewRect();
    CShapeParent& d = Def(p);
    // Member pointers let one loop cover five separate effect lists of the definition, each with
    // its own adder, counter and remover.
    struct Case
    {
        const char* name;
        int (CShapeParent::*add)(CEffect*);
        int (CShapeParent::*count)() const;
        int (ShapeByFrame::*remove)();
    };
    const Case cases[] = {
        {"3D", &CShapeParent::Add3dEffect, &CShapeParent::Get3dEffectCount, &ShapeByFrame::Remove3dEffect},
        {"filter", &CShapeParent::AddFilterEffect, &CShapeParent::GetFilterEffectCount, &ShapeByFrame::RemoveFilter},
        {"filter 10", &CShapeParent::AddFilterEffectV10, &CShapeParent::GetFilterEffectV10Count,
         &ShapeByFrame::RemoveFilterV10},
        {"css", &CShapeParent::AddCssEffect, &CShapeParent::GetCssEffectCount, &ShapeByFrame::RemoveCssEffect},
        {"textillate", &CShapeParent::AddTextillateEffect, &CShapeParent::GetTextillateEffectCount,
         &ShapeByFrame::RemoveTextillateEffect},
    };
    // The adders accept any CEffect, so plain fades can fill every list; the removers go by the
    // list, not by the effect's kind. Each call takes one entry: the count goes 2, 1, 0, and a
    // call on the empty list answers 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (d.*c.add)(new CFadeIn);
        (d.*c.add)(new CFadeOut);
        // The parentheses around the member pointer expression are required, since a function call
        // binds tighter than ->* and .* do.
        EXPECT_EQ((p->*c.remove)(), 1);
        ASSERT_EQ((d.*c.count)(), 1);
        EXPECT_EQ((p->*c.remove)(), 1);
        EXPECT_EQ((d.*c.count)(), 0);
        EXPECT_EQ((p->*c.remove)(), 0);
    }
}

TEST_F(PresetEffectsTest, DropShadowAndTextFieldValuesFollowTheSelection)
{
    NSidedByFrame* p = NewRect();
    p->SetDropShadow(1, 4, 5, RGB(0, 0, 0), 50);
    ASSERT_TRUE(Def(p).HasShadow());
    p->Deselect();
    // The removal needs a selected shape: the same call answers 0 here and 1 once the shape is
    // selected again.
    EXPECT_EQ(p->RemoveDropShadow(), 0);
    EXPECT_TRUE(Def(p).HasShadow());
    p->Select();
    EXPECT_EQ(p->RemoveDropShadow(), 1);
    EXPECT_FALSE(Def(p).HasShadow());
    // A shadow already off keeps its settings.
    Def(p).SetShadowX(9);
    EXPECT_EQ(p->RemoveDropShadow(), 0);
    EXPECT_EQ(9, Def(p).GetShadowX());
    // A drawn shape is no text field.
    EXPECT_EQ(p->SetTextFieldValues(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14), 0);
}

TEST_F(PresetEffectsTest, AGroupHandsTheOperationsToItsMembers)
{
    NSidedByFrame* a = NewRect(0, 0);
    NSidedByFrame* b = NewRect(0, 0);
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    // NewRect put both shapes into the key frame. They are taken out before grouping so that the
    // frame and the group do not both hold them; RemoveShape leaves them alive.
    pFrame->RemoveShape(a);
    pFrame->RemoveShape(b);
    CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, {a, b});
    ASSERT_TRUE(pFrame->AddShape(pGroup));
    CShapeParent* pDef = pGroup->GetParentShape();

    // Called through the base type, so the group's own handling has to be reached without the
    // caller knowing that it is a group.
    ShapeByFrame* g = pGroup;
    EXPECT_EQ(g->AddFadeOut(2, 1), 0);
    g->Select();
    // The answer is the sum over the members, one each. The effects land on the members'
    // definitions, and the group's own definition stays empty.
    EXPECT_EQ(g->AddFadeOut(2, 1), 2);
    EXPECT_EQ(g->AddSpin(0, 10), 2);
    EXPECT_EQ(Def(a).GetTransitionCount() + Def(b).GetTransitionCount(), 2);
    EXPECT_EQ(pDef->GetTransitionCount(), 0);
    EXPECT_EQ(g->RemoveSpin(), 2);
    EXPECT_EQ(Def(a).GetSpinRotateCount() + Def(b).GetSpinRotateCount(), 0);
}

// ---------------------------------------------------------------------------
// Key frames an added effect lacks

TEST_F(PresetEffectsTest, ShortfallSplitsIntoFramesWithinAndBeyondTheMovie)
{
    // Four frames on top of the one the document starts with make the five that the cases below
    // count on.
    for (int i = 0; i < 4; ++i)
        doc->AppendNewKeyFrame();
    ASSERT_EQ(doc->GetKeyFrameCount(), 5);
    NSidedByFrame* p = NewRect(0);
    // The definition shows in key frames 0 and 1.
    ASSERT_TRUE(doc->GetKeyFrame(1)->AddShape(p->CloneFrame()));

    // The rows fit one sum: an effect of n frames needs n + 1 key frames, less the shown ones not
    // used, never below 0 free. With 2 shown and 3 following, 5 frames and 0 used need 6 - 2 = 4,
    // so 3 within and 1 beyond. With 2 frames and 5 used nothing is free, so all 3 are lacking and
    // fit within the movie.
    struct Case
    {
        int frames, used, within, beyond;
    };
    const Case cases[] = {
        {1, 0, 0, 0},   // two frames hold one effect of one frame
        {2, 0, 1, 0},   // key frame 2 joins
        {3, 0, 2, 0},   // up to the last key frame of the movie
        {5, 0, 3, 1},   // one more than the movie has
        {1, 2, 2, 0},   // the frames are taken by other effects
        {2, 5, 3, 0},   // more used than shown counts as none free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.used << " used");
        // No row expects -1, so an output that is left unwritten fails the check.
        int within = -1, beyond = -1;
        p->GetEffectFrameShortfall(doc.get(), c.frames, c.used, within, beyond);
        EXPECT_EQ(within, c.within);
        EXPECT_EQ(beyond, c.beyond);
    }
}

// ---------------------------------------------------------------------------
// Moving shapes between movies

TEST_F(PresetEffectsTest, PastingGivesTheCopyANewDefinitionAtTheNextLevel)
{
    NSidedByFrame* p = NewRect();
    // Counted after NewRect, so the original's definition is included and the pasted one must
    // appear at exactly this index.
    const int before = movie->GetShapeParentCount();
    int topLevel = 0;
    for (int i = 0; i < before; ++i)
        topLevel = std::max(topLevel, movie->GetShapeParent(i)->m_nLevel);

    // The paste registers the new definition in the movie but puts the copy in no key frame; the
    // caller does that, as at the end of this part.
    ShapeByFrame* pCopy = p->PasteIntoMovie(doc.get());
    ASSERT_NE(pCopy, nullptr);
    CShapeParent* pNew = pCopy->GetParentShape();
    ASSERT_NE(pNew, &Def(p));
    EXPECT_EQ(movie->GetShapeParentCount(), before + 1);
    EXPECT_EQ(movie->GetShapeParent(before), pNew);
    EXPECT_GT(pNew->m_nLevel, topLevel);
    CString oldName, newName;
    Def(p).GetName(oldName);
    pNew->GetName(newName);
    EXPECT_NE(newName, oldName);
    EXPECT_EQ(pCopy->GetVertexCount(), p->GetVertexCount());
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pCopy));

    // A clip instance is named as a clip.
    auto* pClip = new CShapeSprite("mcA");
    pClip->InitMovie(doc.get());
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    auto* pInstance = new CSpriteByFrame(pClip);
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pInstance));
    ShapeByFrame* pClipCopy = pInstance->PasteIntoMovie(doc.get());
    ASSERT_NE(pClipCopy, nullptr);
    CString clipName;
    pClipCopy->GetParentShape()->GetName(clipName);
    EXPECT_EQ(CString(clipName.Left(2)), CString("mc"));
    ASSERT_TRUE(doc->GetKeyFrame(0)->AddShape(pClipCopy));
}

TEST_F(PresetEffectsTest, CopyingIntoAClipReplacesItsContent)
{
    auto* pClip = new CShapeSprite("mcA");
    pClip->InitMovie(doc.get());
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    // The instance stands outside the movie that is copied into it.
    auto instance = std::make_unique<CSpriteByFrame>(pClip);
    // No key frame takes this instance, so the unique_ptr owns it. It is destroyed when the test
    // body ends, before the fixture tears the document down.
    CSpriteByFrame* pInstance = instance.get();
    // Fetched once and read after both copies, so copying must refill this same movie object
    // rather than put another in its place.
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    ASSERT_NE(pClipMovie, nullptr);

    NSidedByFrame* p = NewRect();
    doc->AppendNewKeyFrame();
    ASSERT_TRUE(doc->GetKeyFrame(1)->AddShape(p->CloneFrame()));

    // With 0 only the shape itself is copied: the document has two key frames by now, yet the clip
    // gets one.
    p->CopyIntoClipMovie(pInstance, 0);
    // The current movie must be the same after the copy as before, since NewRect and other edits
    // act on whichever movie is current.
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    ASSERT_EQ(pClipMovie->GetKeyFrameCount(), 1);
    ASSERT_EQ(pClipMovie->GetKeyFrame(0)->GetShapeCount(), 1);
    EXPECT_EQ(pClipMovie->GetKeyFrame(0)->GetShape(0)->GetVertexCount(), 4);

    // The whole movie: both key frames, each with the rectangle.
    p->CopyIntoClipMovie(pInstance, 1);
    EXPECT_EQ(doc->GetCurrentMovie(), movie);
    // Two frames and not three: the frame left by the first copy was replaced, not added to.
    ASSERT_EQ(pClipMovie->GetKeyFrameCount(), 2);
    EXPECT_EQ(pClipMovie->GetKeyFrame(0)->GetShapeCount(), 1);
    EXPECT_EQ(pClipMovie->GetKeyFrame(1)->GetShapeCount(), 1);
}

} // namespace
