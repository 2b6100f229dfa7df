// The two halves of an object: the definition's defaults, shadow, lists of
// effects and their queries, copies and levels; the per-frame shape's
// defaults, definition link and counts, copies, selection queries, levels,
// definition order and copied definitions; and the motion path that places
// the object in the key frames between its first and last.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/NonTextSymbol.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "import/ShapeBitmap.h"
#include "support/MessageLog.h"
#include "ShapeFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using qxtest::DrawnShape;
using qxtest::Messages;

namespace {

// An effect of a chosen kind and duration.
class TestEffect : public CEffect
{
public:
    // The order carries meaning: IsTransition tests for kinds up to Shrink and IsMotionScript for
    // kinds from Script on. A new transition must go before Shrink, and a new script kind after
    // Script.
    enum Kind { FadeIn, FadeOut, Expand, Shrink, Spin, Rotate, Script, Script9 };
    // Clone also passes through this constructor, so clones enter the live count just like
    // originals.
    TestEffect(Kind kind, int frames) : m_kind(kind), m_frames(frames) { ++s_live; }
    ~TestEffect() override { --s_live; }
    CEffect* Clone() const override { return new TestEffect(m_kind, m_frames); }
    BOOL IsFadeIn() const override { return m_kind == FadeIn; }
    BOOL IsFadeOut() const override { return m_kind == FadeOut; }
    BOOL IsExpand() const override { return m_kind == Expand; }
    BOOL IsShrink() const override { return m_kind == Shrink; }
    BOOL IsTransition() const override { return m_kind <= Shrink; }
    BOOL IsSpinRotate() const override { return m_kind == Spin || m_kind == Rotate; }
    BOOL IsSpin() const override { return m_kind == Spin; }
    BOOL IsRotate() const override { return m_kind == Rotate; }
    BOOL IsMotionScript() const override { return m_kind >= Script; }
    BOOL IsAS3MotionScript() const override { return m_kind == Script9; }
    int GetMinPlayerVersion() const override { return m_kind == Script9 ? 9 : 5; }
    // Spin and Rotate run at the start and at the end, so they take part in both halves of the
    // time a definition's effects need. The fades, Expand and Shrink belong to one side only.
    BOOL RunsAtStart() const override { return m_kind == FadeIn || m_kind == Expand || IsSpinRotate(); }
    BOOL RunsAtEnd() const override { return m_kind == FadeOut || m_kind == Shrink || IsSpinRotate(); }
    int GetTransitionFrames() const override { return m_frames; }
    int GetStartFrames() const override { return m_frames; }
    // The end takes twice the start's frames, so a result shows which of the two was asked: a
    // Rotate of 2 counts as 2 at the start and 4 at the end.
    int GetEndFrames() const override { return m_frames * 2; }
    int AdjustScale(int, int, int, int, float* value) override
    {
        // Only Expand changes the value, halving it and answering 1. Other kinds answer 0 and
        // leave the value as it was.
        if (m_kind != Expand)
            return 0;
        *value *= 0.5f;
        return 1;
    }

    // The count is shared by all tests in the program, so an effect leaked by an earlier test
    // would also upset a later check for zero.
    static int s_live;

private:
    Kind m_kind;
    int m_frames;
};

int TestEffect::s_live = 0;

// A motion script of the ActionScript 3 road for player 9.
class TestScript : public CMotionScriptEffect
{
public:
    // These two answers decide the version queries: the script counts for player 9 and not for
    // player 10.
    BOOL IsAS3MotionScript() const override { return 1; }
    int GetMinPlayerVersion() const override { return 9; }
};

TEST(ShapeParentTest, NewDefinitionDefaults)
{
    NSidedShape def;
    // A level of -1 means none has been given yet; the first level handed out in an empty movie is
    // 0.
    EXPECT_EQ(def.GetLevel(), -1);
    EXPECT_EQ(def.GetRefCount(), 0);
    EXPECT_EQ(def.GetBlendMode(), 1);
    EXPECT_EQ(def.GetShadowX(), 5);
    EXPECT_EQ(def.GetShadowY(), 5);
    EXPECT_EQ(def.GetShadowColor(), 0u);
    // A new definition starts at 192, while switching the shadow off stores 75, so the two states
    // can't be checked against one shared default.
    EXPECT_EQ(def.GetShadowTransparency(), 192);
    EXPECT_EQ(def.GetMaskDepth(), -1);
    EXPECT_EQ(def.GetMotionPath(), nullptr);
    // Counts can't be negative, so a sum of 0 shows that all eight lists are empty.
    EXPECT_EQ(def.GetTransitionCount() + def.GetSpinRotateCount() + def.GetMotionScriptCount()
                  + def.Get3dEffectCount() + def.GetFilterEffectCount() + def.GetFilterEffectV10Count()
                  + def.GetCssEffectCount() + def.GetTextillateEffectCount(),
              0);
    EXPECT_TRUE(def.HasVertices());
    EXPECT_TRUE(def.IsClosed());
    // Base answers of the interface.
    EXPECT_EQ(def.GetHitArea(), 100);
    EXPECT_EQ(def.GetLineSpacing(), 100);
    EXPECT_EQ(def.GetAS2FormVersion(), 8);
    EXPECT_TRUE(def.IsAlignLeft());
    EXPECT_EQ(def.GetClipMovie(), nullptr);
    // The rectangle starts with other values, so the null result must have been written by the
    // call.
    CRect r(1, 2, 3, 4);
    def.GetImportRect(r);
    EXPECT_TRUE(r.IsRectNull());
    // The base class can't copy itself and answers null, so a caller cloning through a base
    // pointer has to allow for that. A vertex parent that isn't found gives -1.
    CShapeParent plain;
    EXPECT_FALSE(plain.HasVertices());
    EXPECT_EQ(plain.Clone(), nullptr);
    EXPECT_EQ(plain.FindVertexParent(nullptr), -1);
}

TEST(ShapeParentTest, ShadowOffResetsItsSettings)
{
    CShapeParent def;
    // The settings are changed while the shadow is on, so that the values read after switching it
    // off can only come from the reset.
    def.SetShadow(1);
    def.SetShadowX(9);
    def.SetShadowColor(RGB(1, 2, 3));
    def.SetShadow(0);
    EXPECT_FALSE(def.HasShadow());
    EXPECT_EQ(def.GetShadowX(), 5);
    EXPECT_EQ(def.GetShadowColor(), 0u);
    // The transparency was not set in this test, so 75 comes from switching the shadow off and not
    // from an earlier value.
    EXPECT_EQ(def.GetShadowTransparency(), 75);
}

TEST(ShapeParentTest, NamesOfBlendModesAndMorphHints)
{
    CShapeParent def;
    CString name;
    struct Case { int mode; const char* name; };
    // A mode of -1 asks for the definition's own mode, set to 3 below, hence "Multiply". The other
    // rows name a mode and ignore the stored one. The names run from 1 to 14, so 0 and 15 lie just
    // outside and must clear the name left by the row before.
    const Case cases[] = {{1, "Normal"}, {14, "Hardlight"}, {0, ""}, {15, ""}, {-1, "Multiply"}};
    def.SetBlendMode(3);
    for (const Case& c : cases) {
        def.GetBlendModeName(name, c.mode);
        EXPECT_EQ(name, c.name) << c.mode;
    }
    NSidedShape shape;
    shape.DescribeMorphHints(name);
    EXPECT_EQ(name, "none");
    shape.SetMorphHintNu(1);
    shape.DescribeMorphHints(name);
    EXPECT_EQ(name, "yes");
}

TEST(ShapeParentTest, EffectListsOwnTheirEffects)
{
    {
        CShapeParent def;
        // The pointer is kept only to name the effect for removal. The list deletes the effect
        // when it is removed, so the pointer must not be used after that.
        TestEffect* fade = new TestEffect(TestEffect::FadeIn, 4);
        // Adding answers the index of the new effect, 0 and then 1.
        EXPECT_EQ(def.AddTransition(fade), 0);
        EXPECT_EQ(def.AddTransition(new TestEffect(TestEffect::FadeOut, 6)), 1);
        // This effect was never added, so removal answers 0 and must not delete it; it lives on
        // the stack. It dies with the block, before the live count is read.
        TestEffect stranger(TestEffect::Spin, 1);
        EXPECT_FALSE(def.RemoveTransition(&stranger));
        EXPECT_TRUE(def.RemoveTransition(fade));
        EXPECT_EQ(def.GetTransitionCount(), 1);
        def.AddMotionScript(new CMotionScriptEffect);
        EXPECT_TRUE(def.RemoveAllMotionScripts());
        // The second call finds an empty list and answers 0, so the result tells whether something
        // was removed.
        EXPECT_FALSE(def.RemoveAllMotionScripts());
        // This script is a local object, which the definition must not delete. Detaching empties
        // the list without deleting, and it has to happen before the block ends, since the
        // definition's destructor deletes what its lists still hold.
        CMotionScriptEffect kept;
        def.AddMotionScript(&kept);
        def.DetachMotionScripts();
        EXPECT_EQ(def.GetMotionScriptCount(), 0);
        def.Add3dEffect(new TestEffect(TestEffect::Spin, 1));
        def.SetMotionPath(new CLinearMotionPath);
        // The second path replaces the first, and the definition owns both in turn. Paths are not
        // part of the live count, so the check below speaks for the effects only.
        def.SetMotionPath(new CLinearMotionPath);
    }
    // Zero covers each way out: the fade-in deleted by removal, the fade-out and the 3D effect
    // deleted with the definition, and the stranger by leaving its scope.
    EXPECT_EQ(TestEffect::s_live, 0);
}

TEST(ShapeParentTest, QueriesAndSpansOverTheLists)
{
    CShapeParent def;
    EXPECT_FALSE(def.HasTransition());
    EXPECT_EQ(def.GetEffectsEndFrame(), 0);
    def.AddTransition(new TestEffect(TestEffect::FadeIn, 4));
    // Two fade-ins of different length show that the longer one counts, not the first or the sum.
    def.AddTransition(new TestEffect(TestEffect::FadeIn, 7));
    def.AddTransition(new TestEffect(TestEffect::FadeOut, 3));
    def.AddTransition(new TestEffect(TestEffect::Shrink, 5));
    def.AddSpinRotate(new TestEffect(TestEffect::Rotate, 2));
    def.AddMotionScript(new TestScript);
    EXPECT_TRUE(def.HasTransition());
    EXPECT_TRUE(def.HasSpinRotate());
    EXPECT_TRUE(def.HasRotateEffect());
    EXPECT_TRUE(def.HasMotionScriptFlags());
    EXPECT_TRUE(def.HasAS3MotionScriptForPlayer9());
    EXPECT_FALSE(def.HasAS3MotionScriptForPlayer10());
    // Version -1 accepts a script of any version. Version 10 finds nothing, because the one script
    // in the list reports 9.
    EXPECT_TRUE(def.HasMotionScriptForVersion(-1));
    EXPECT_FALSE(def.HasMotionScriptForVersion(10));
    EXPECT_FALSE(def.HasTextMotionScript());
    // Start: max(7, rotate start 2) = 7; end: max(3, 5, rotate end 4) = 5.
    EXPECT_EQ(def.GetEffectsEndFrame(), 12);
    // The 10 is the longest fade-in, 7, plus the fade-out, 3. The Shrink of 5 stays out of it and
    // appears in the grow and shrink span instead.
    EXPECT_EQ(def.GetTransitionSpans(), 10);
    EXPECT_EQ(def.GetGrowShrinkSpans(), 5);
}

TEST(ShapeParentTest, CopyToKeepsTheTargetsNameAndAppendsClones)
{
    // The source is open and the target below is closed, so an open target after the copy shows
    // that the flag was taken over.
    NSidedShape source("Source", 0);
    source.SetBlendMode(4);
    source.SetShadow(1);
    source.SetLevel(9);
    source.m_bLocked = 1;
    source.SetMorphHintNu(1);
    source.AddTransition(new TestEffect(TestEffect::FadeIn, 2));
    source.SetMotionPath(new CLinearMotionPath);
    NSidedShape target("Target", 1);
    // The target's own effect comes first in its list. After the copy, index 0 is still this
    // fade-out and index 1 is the clone of the source's fade-in.
    target.AddTransition(new TestEffect(TestEffect::FadeOut, 3));
    source.CopyTo(&target);
    CString name;
    target.GetName(name);
    EXPECT_EQ(name, "Target");
    EXPECT_EQ(target.IsClosed(), 0);
    EXPECT_EQ(target.GetBlendMode(), 4);
    EXPECT_TRUE(target.HasShadow());
    // The level and the lock stay behind: the source has 9 and 1, the target still answers -1 and
    // 0.
    EXPECT_EQ(target.GetLevel(), -1);
    EXPECT_EQ(target.m_bLocked, 0);
    EXPECT_EQ(target.GetMorphHintNu(), 1);
    ASSERT_EQ(target.GetTransitionCount(), 2);
    EXPECT_TRUE(target.GetTransition(0)->IsFadeOut());
    // The effect and the motion path must be new objects, since each definition deletes its own; a
    // shared pointer would be deleted twice.
    EXPECT_NE(target.GetTransition(1), source.GetTransition(0));
    ASSERT_NE(target.GetMotionPath(), nullptr);
    EXPECT_NE(target.GetMotionPath(), source.GetMotionPath());

    // The caller owns the clone. It has the source's own class, even though it comes back as a
    // pointer to the base.
    std::unique_ptr<CShapeParent> clone(source.CloneWithName("Copy"));
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(NSidedShape)));
    clone->GetName(name);
    EXPECT_EQ(name, "Copy");
    EXPECT_EQ(clone->GetVertexParentCount(), 0);
}

TEST(ShapeParentTest, BitmapFillCounts)
{
    // The bitmaps outlive the definition, so their use counts can still be read once it is gone.
    CShapeBitmap a;
    CShapeBitmap b;
    {
        NSidedShape def;
        def.SetShapeBitmap(&a);
        // Setting the bitmap it already has leaves the count at 1, so a repeated call can't leave
        // a use behind that is never released.
        def.SetShapeBitmap(&a);
        EXPECT_EQ(a.GetUseCount(), 1);
        // The first argument is the bitmap to look for, the second its replacement. The definition
        // uses a and not b, so this call changes nothing and answers 0.
        EXPECT_FALSE(def.ReplaceShapeBitmap(&b, &a));
        EXPECT_EQ(a.GetUseCount(), 1);
        EXPECT_TRUE(def.ReplaceShapeBitmap(&a, &b));
        EXPECT_EQ(a.GetUseCount(), 0);
        EXPECT_EQ(b.GetUseCount(), 1);
        // The clone counts as a second user of b. Both users end with the block, which takes the
        // count from 2 back to 0.
        std::unique_ptr<CShapeParent> clone(def.Clone());
        EXPECT_EQ(b.GetUseCount(), 2);
    }
    EXPECT_EQ(b.GetUseCount(), 0);
}

TEST(ShapeByFrameTest, NewPerFrameShapeDefaults)
{
    // A shape can exist without a definition, so code that reads the parent has to allow for null.
    NSidedByFrame s;
    EXPECT_EQ(s.m_bFill, 1);
    EXPECT_EQ(s.GetBorderThickness(), 1);
    EXPECT_EQ(s.GetBodyColor(), 0u);
    EXPECT_EQ(s.GetBorderTransparency(), 0);
    EXPECT_FLOAT_EQ(s.GetX(), 0.0f);
    // A centre of -1 is what reads back when none has been set; 0 would be a real position.
    EXPECT_FLOAT_EQ(s.GetRotationCentreX(), -1.0f);
    EXPECT_EQ(s.GetEase(), 0);
    EXPECT_EQ(s.GetParentShape(), nullptr);
    EXPECT_EQ(s.GetGradient(), nullptr);
    EXPECT_EQ(s.m_nValid, 1);
    EXPECT_FLOAT_EQ(s.GetBorderScale(), 1.0f);
    EXPECT_EQ(s.GetBorderThickness2(), 2);
    EXPECT_FLOAT_EQ(s.GetBitmapScaleY(), 1.0f);
}

TEST(ShapeByFrameTest, AttachingMovesTheCountAndABitmapFillDropsTheGradient)
{
    NSidedShape first;
    NSidedShape second;
    CShapeBitmap bitmap;
    // Only the second definition has a bitmap fill. The gradient therefore survives under the
    // first and is dropped on attaching to the second.
    second.SetShapeBitmap(&bitmap);
    {
        NSidedByFrame s;
        s.SetParent(&first);
        s.SetGradient(new CGradient);
        EXPECT_EQ(first.GetRefCount(), 1);
        // Attaching to the second definition releases the first: its count goes from 1 to 0 while
        // the second's goes from 0 to 1.
        s.SetParent(&second);
        EXPECT_EQ(first.GetRefCount(), 0);
        EXPECT_EQ(second.GetRefCount(), 1);
        EXPECT_EQ(s.GetGradient(), nullptr);
        // Moving a shape with a bitmap fill moves the fill too.
        s.MoveBy(3.0f, 4.0f);
        // The fill starts at 0 and moves with the shape, 0 + 3 = 3. If it stayed put, the picture
        // would slide inside the outline.
        EXPECT_FLOAT_EQ(s.GetBitmapTx(), 3.0f);
        // The distances are divided by the scale before they are added: x is 3 + 10 / 2 = 8, and
        // the fill's y is 4 + 20 / 2 = 14.
        s.MoveByScaled(10, 20, 2.0f);
        EXPECT_FLOAT_EQ(s.GetX(), 8.0f);
        EXPECT_FLOAT_EQ(s.GetBitmapTy(), 14.0f);
    }
    EXPECT_EQ(second.GetRefCount(), 0);
    // Locals are destroyed in reverse order, so the bitmap goes before the second definition.
    // Clearing the fill here releases the use while the bitmap still exists.
    second.SetShapeBitmap(nullptr);
}

TEST(ShapeByFrameTest, CopyToCountsAndKeepsSelectionAndOccurrence)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.shape->Select();
    rect.shape->SetOccurrence(3);
    // The x of 5 is there to be lost: the copy reads -1, while selection and occurrence come
    // along.
    rect.shape->SetRotationCentre(5.0f, -1.0f);
    std::unique_ptr<ShapeByFrame> copy(rect.shape->CloneFrame());
    // One count is for the rectangle's own shape and one for the copy. Deleting the copy gives its
    // count back.
    EXPECT_EQ(rect.definition->GetRefCount(), 2);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_EQ(copy->GetOccurrence(), 3);
    EXPECT_FLOAT_EQ(copy->GetRotationCentreX(), -1.0f);
    copy.reset();
    EXPECT_EQ(rect.definition->GetRefCount(), 1);
}

// The values few shapes have (a group, a mask over the shape, a rotation
// centre of its own, a gradient of the base kinds) are kept apart from the
// shape: each reads back as set, clearing one leaves the others, none of
// them counts as an edit remembered, and a copy for another key frame keeps
// the group only (and the label a list gave the shape, kept in the same
// record), for a drawn shape (its copy made field by field) as for a symbol
// instance (made in one pass).
TEST(ShapeByFrameTest, RarelySetValuesReadBackAndFollowCopies)
{
    DrawnShape rect = qxtest::MakeRectangle();
    CShapeNonText symbol("S", nullptr);
    // The instance refers to the symbol, which is declared first and so outlives it. The group and
    // the mask are likewise referred to by address and stay owned by this test.
    CNonTextByFrame instance(&symbol, 0, 0, 0, 1);
    NSidedShape group;
    DrawnShape mask = qxtest::MakeRectangle();
    ShapeByFrame* const shapes[] = {rect.shape.get(), &instance};
    for (ShapeByFrame* pShape : shapes) {
        SCOPED_TRACE(pShape->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(pShape->GetGroupParent(), nullptr);
        EXPECT_EQ(pShape->GetLinkedShape(), nullptr);
        EXPECT_FALSE(pShape->HasMask());
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreX(), -1.0f);
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreY(), -1.0f);
        // The qualified call bypasses any override in the derived class, so it reads the value
        // kept by the base for both kinds of shape.
        EXPECT_EQ(pShape->ShapeByFrame::GetGradient(), nullptr);

        // The label a list gives the shape shares the record.
        pShape->SetTreeName("label");
        pShape->SetGroupParent(&group);
        // The link does not own the mask. The same mask is linked in both passes, and its own
        // holder deletes it in the end.
        pShape->SetLinkedShape(mask.shape.get());
        pShape->SetRotationCentre(5.0f, 6.0f);
        auto* pGradient = new CGradient;
        pShape->ShapeByFrame::SetGradient(pGradient);
        EXPECT_EQ(pShape->GetGroupParent(), &group);
        EXPECT_TRUE(pShape->HasGroupParent());
        EXPECT_EQ(pShape->GetLinkedShape(), mask.shape.get());
        EXPECT_TRUE(pShape->HasMask());
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreX(), 5.0f);
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreY(), 6.0f);
        EXPECT_EQ(pShape->ShapeByFrame::GetGradient(), pGradient);
        // None of them is an edit in progress (a file open may read such a
        // shape back from its record).
        EXPECT_FALSE(pShape->RemembersEdit());

        // The copy is made while all the values are set, so each one missing from it was left out
        // on purpose and not merely absent.
        std::unique_ptr<ShapeByFrame> copy(pShape->CloneFrame());
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->RemembersEdit());
        EXPECT_EQ(copy->GetTreeName(), CString("label"));
        EXPECT_EQ(copy->GetGroupParent(), &group);
        EXPECT_EQ(copy->GetLinkedShape(), nullptr);
        EXPECT_FLOAT_EQ(copy->GetRotationCentreX(), -1.0f);
        EXPECT_EQ(copy->ShapeByFrame::GetGradient(), nullptr);

        // The link and the group are cleared first, with the centre and gradient still set. As the
        // values share a record, clearing one must not throw the record away while others are in
        // use.
        pShape->ClearLinkedShape();
        pShape->SetGroupParent(nullptr);
        EXPECT_EQ(pShape->GetLinkedShape(), nullptr);
        EXPECT_FALSE(pShape->HasGroupParent());
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreY(), 6.0f);
        EXPECT_EQ(pShape->ShapeByFrame::GetGradient(), pGradient);
        // Setting -1 for both coordinates takes the centre away again. With the gradient gone too,
        // the label is the last value left and must still read back.
        pShape->SetRotationCentre(-1.0f, -1.0f);
        pShape->ShapeByFrame::SetGradient(nullptr);
        EXPECT_FLOAT_EQ(pShape->GetRotationCentreX(), -1.0f);
        EXPECT_EQ(pShape->ShapeByFrame::GetGradient(), nullptr);
        EXPECT_EQ(pShape->GetTreeName(), CString("label"));
        pShape->SetTreeName("");

        // A copy made while the shape has no group has none either.
        std::unique_ptr<ShapeByFrame> plain(pShape->CloneFrame());
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetGroupParent(), nullptr);
    }
}

TEST(ShapeByFrameTest, SelectionInAllFramesAndLocking)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.shape->SelectInAllFrames();
    // Selecting in all frames leaves m_bSelected at 0, yet the shape answers as selected. Code
    // that tests the field alone would miss such a shape, so it has to ask IsSelected.
    EXPECT_EQ(rect.shape->m_bSelected, 0);
    EXPECT_TRUE(rect.shape->IsSelected());
    rect.shape->ToggleLock();
    EXPECT_FALSE(rect.shape->IsEditable());
    // A locked shape can stay selected and still not count for edits, which is why this query is
    // separate from IsSelected.
    EXPECT_FALSE(rect.shape->IsSelectedAndEditable());
    rect.shape->SetLock(0);
    rect.shape->MarkParentIfSelected();
    EXPECT_TRUE(rect.definition->m_bMarked);
    // Deselecting also ends the selection made for all frames, not just the one for this frame.
    rect.shape->Deselect();
    EXPECT_FALSE(rect.shape->IsSelected());
    // The shape is no longer selected, so the call is ignored and the ease stays 0.
    rect.shape->SetEaseIfSelected(3);
    EXPECT_EQ(rect.shape->GetEase(), 0);
}

TEST(ShapeByFrameTest, SelectionQueriesStopAtTheFirstZero)
{
    DrawnShape a = qxtest::MakeRectangle();
    DrawnShape b = qxtest::MakeRectangle();
    DrawnShape plain = qxtest::MakeRectangle();
    DrawnShape locked = qxtest::MakeRectangle();
    a.shape->SetGradient(new CGradient);
    b.shape->SetGradient(new CGradient);
    for (DrawnShape* d : {&a, &b, &plain, &locked})
        d->shape->Select();
    // The lock is set on the definition, and the per-frame shape answers by it.
    locked.definition->m_bLocked = 1;
    ShapeByFrame* shapes[] = {a.shape.get(), b.shape.get(), plain.shape.get(), locked.shape.get()};

    int counter = 0;
    int visited = 0;
    for (ShapeByFrame* s : shapes) {
        ++visited;
        // A nonzero answer means go on and zero means stop. The two gradient shapes bring the
        // counter to 2, the plain one answers 0 as the third visited, and the locked one is not
        // reached.
        if (!s->CountSelectedGradients(&counter))
            break;
    }
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(visited, 3);

    BOOL found = 0;
    // The first selected shape sets the flag and lets the visit go on. The second finds it already
    // set and answers 0, so a visit that stops with the flag set has met more than one selected
    // shape.
    EXPECT_TRUE(a.shape->FindSingleSelected(&found));
    EXPECT_FALSE(b.shape->FindSingleSelected(&found));
    EXPECT_TRUE(found);
    // A locked shape never stops a visit.
    EXPECT_TRUE(locked.shape->AllSelectedAreButtons());
    EXPECT_FALSE(plain.shape->AllSelectedAreButtons());
    BOOL selected = 0;
    EXPECT_FALSE(locked.shape->NoteSelected(&selected));
    EXPECT_EQ(a.shape->GetIfSelectedWithGradient(), a.shape.get());
    EXPECT_EQ(plain.shape->GetIfSelectedWithGradient(), nullptr);

    BOOL sel = 0;
    BOOL flagged = 0;
    // Deselected and without flagged points, the shape reports nothing. One flagged point is then
    // enough for a nonzero answer, and the two flags tell which reason applied.
    plain.shape->Deselect();
    EXPECT_FALSE(plain.shape->NoteSelectedOrFlagged(&sel, &flagged));
    plain.shape->GetVertex(2)->SetFlagged();
    EXPECT_TRUE(plain.shape->NoteSelectedOrFlagged(&sel, &flagged));
    EXPECT_FALSE(sel);
    EXPECT_TRUE(flagged);
}

// A per-frame shape that answers as a button instance.
class ButtonShape : public NSidedByFrame
{
public:
    explicit ButtonShape(CShapeParent* pParent) : NSidedByFrame(pParent, 0, 1, 0, 1) {}
    // Only the kind answers differ from an ordinary drawn shape, so the searches below must
    // recognise a button by asking these queries.
    BOOL IsButton() const override { return 1; }
    BOOL IsSymbol() const override { return 1; }
};

TEST(ShapeByFrameTest, FoundAndCollectedDefinitions)
{
    // The selection state is global. It is reset here so earlier tests can't disturb the result,
    // and again at the end because it would otherwise keep pointers to this test's local
    // definitions.
    QxSelection() = QxSelectionState();
    NSidedShape d1, d2;
    ButtonShape b1(&d1), b2(&d2);
    DrawnShape plain = qxtest::MakeRectangle();
    b1.Select();
    b2.Select();
    plain.shape->Select();
    // A selected shape that is not a button lets the search go on and leaves the found definition
    // alone.
    EXPECT_TRUE(plain.shape->FindSelectedButton());
    EXPECT_EQ(QxSelection().pFoundParent, nullptr);
    EXPECT_TRUE(b1.FindSelectedButton());
    EXPECT_EQ(QxSelection().pFoundParent, &d1);
    // A second button stops the search with 0, and the definition found first is kept.
    EXPECT_FALSE(b2.FindSelectedButton());
    EXPECT_EQ(QxSelection().pFoundParent, &d1);
    BOOL button = 0, other = 0;
    EXPECT_TRUE(b1.ClassifySelectedSymbols(&button, &other));
    // The plain shape is no symbol, so it stops the visit without setting either flag. The button
    // flag stems from the call before.
    EXPECT_FALSE(plain.shape->ClassifySelectedSymbols(&button, &other));
    EXPECT_TRUE(button);
    EXPECT_FALSE(other);

    int count = 0;
    // A collected shape answers the address of the counter, one that is not selected answers null.
    // The counter is also the next free slot: d2 goes to slot 0, the plain definition to slot 1,
    // which leaves 2.
    EXPECT_EQ(b2.CollectSelectedParent(&count), &count);
    EXPECT_EQ(plain.shape->CollectSelectedParent(&count), &count);
    b1.Deselect();
    EXPECT_EQ(b1.CollectSelectedParent(&count), nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(QxSelection().selectedParents[0], &d2);
    EXPECT_EQ(QxSelection().selectedParents[1], plain.definition.get());
    // Collecting also marks the definition. The first one stays unmarked because its shape was
    // deselected before its turn.
    EXPECT_TRUE(d2.m_bMarked);
    EXPECT_FALSE(d1.m_bMarked);
    QxSelection() = QxSelectionState();
}

TEST(ShapeByFrameTest, VertexFlagsOfMarkedParents)
{
    DrawnShape ellipse = qxtest::MakeEllipse();
    // The mark sits on the definition's vertex, the flags on the per-frame one. Only the point
    // that belongs to the marked vertex may be flagged, so point 0 stays clear.
    ellipse.definition->GetVertexParent(1)->m_bMark = 1;
    ellipse.shape->FlagVerticesOfMarkedParents();
    ellipse.shape->FlagControlsOfMarkedParents();
    EXPECT_TRUE(ellipse.shape->GetVertex(1)->IsFlagged());
    EXPECT_TRUE(ellipse.shape->GetVertex(1)->IsControlFlagged());
    EXPECT_FALSE(ellipse.shape->GetVertex(0)->IsFlagged());
    // A point and its control are flagged separately. This call clears the point flags only, and
    // the control flags need a call of their own.
    ellipse.shape->ClearVertexFlags();
    EXPECT_FALSE(ellipse.shape->GetVertex(1)->IsFlagged());
    EXPECT_TRUE(ellipse.shape->GetVertex(1)->IsControlFlagged());
    ellipse.shape->ClearAllControlFlags();
    EXPECT_FALSE(ellipse.shape->GetVertex(1)->IsControlFlagged());

    DrawnShape rect = qxtest::MakeRectangle();
    rect.definition->GetVertexParent(0)->m_bMark = 1;
    rect.shape->FlagControlsOfMarkedParents();
    // The same call flagged a point of the ellipse, but the rectangle's marked corner gets no
    // control flag.
    EXPECT_FALSE(rect.shape->GetVertex(0)->IsControlFlagged());
}

TEST(ShapeByFrameTest, LevelsGroupDepthAndRotatingGroups)
{
    DrawnShape rect = qxtest::MakeRectangle();
    rect.definition->SetLevel(4);
    int maximum = 4;
    // An equal level does not count as a raise: 4 against 4 answers 0. Against 2 the maximum
    // becomes 4 and the answer is 1.
    EXPECT_FALSE(rect.shape->RaiseLevel(&maximum));
    maximum = 2;
    EXPECT_TRUE(rect.shape->RaiseLevel(&maximum));
    EXPECT_EQ(maximum, 4);
    int minimum = 10;
    // The definition is not marked yet, so its lower level is ignored and the minimum stays 10.
    // Once marked, it brings the minimum down to 4.
    rect.shape->LowerToLevelOfMarked(&minimum);
    EXPECT_EQ(minimum, 10);
    rect.definition->m_bMarked = 1;
    rect.shape->LowerToLevelOfMarked(&minimum);
    EXPECT_EQ(minimum, 4);

    CShapeParent inner;
    CShapeParent outer;
    // The chain runs from the shape's definition to inner and on to outer. Two steps up give a
    // group depth of 2.
    rect.definition->m_pGroupParent = &inner;
    inner.m_pGroupParent = &outer;
    EXPECT_EQ(rect.shape->UpdateGroupDepth(), rect.definition.get());
    EXPECT_EQ(rect.definition->m_nGroupDepth, 2);
    EXPECT_EQ(rect.shape->GetRotatingGroupParent(), nullptr);
    inner.AddSpinRotate(new TestEffect(TestEffect::Rotate, 1));
    EXPECT_EQ(rect.shape->GetRotatingGroupParent(), &inner);
    // With both groups rotating, the outermost one is answered, so the search can't end at the
    // first rotating group it meets.
    outer.AddSpinRotate(new TestEffect(TestEffect::Rotate, 1));
    EXPECT_EQ(rect.shape->GetRotatingGroupParent(), &outer);

    int uses = 0;
    // The counter is added to and not reset: one use of the definition, then one of the vertex,
    // make 2.
    rect.shape->CountUsesOfParent(rect.definition.get(), &uses);
    rect.shape->CountUsesOfVertexParent(rect.definition->GetVertexParent(2), &uses);
    EXPECT_EQ(uses, 2);
}

// The movie-level operations: a document with one movie.
class ShapeInMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main window state is global and holds the current key frame, so it is reset to keep
        // one test's choice from reaching the next.
        QxMainWindow() = QxMainWindowState();
        doc = std::make_unique<CZivDoc>();
        // The document is made the current one before it is set up, so code run by OnNewDocument
        // can already find it.
        QxSetDocument(doc.get());
        ASSERT_TRUE(doc->OnNewDocument());
        // The movie belongs to the document. This pointer is only borrowed and ends with the reset
        // in TearDown.
        movie = doc->GetMainMovie();
    }
    void TearDown() override
    {
        // The document is destroyed while it is still the current one, and the global pointer is
        // cleared right after, so it doesn't outlast the object for long.
        doc.reset();
        QxSetDocument(nullptr);
    }

    // A definition in the movie, with a 20 x 20 square in the given key
    // frames at the given positions (the movie owns them).
    NSidedShape* AddSquares(const std::vector<std::pair<int, CPoint>>& places)
    {
        NSidedShape* def = new NSidedShape("S1", 1);
        movie->AddShapeParent(def);
        for (const auto& [frame, at] : places) {
            // Key frames are appended until the wanted index exists, so a square can be placed in
            // key frame 1 alone and key frame 0 stays without it.
            while (movie->GetKeyFrameCount() <= frame)
                movie->AppendNewKeyFrame();
            NSidedByFrame* s = new NSidedByFrame(def, 0, 1, 0, 1);
            s->SetXTranslate(static_cast<float>(at.x));
            s->SetYTranslate(static_cast<float>(at.y));
            // The first square creates the definition's four vertices. Later ones attach to those
            // same four; calling AddLineVertex again would add new vertices to the definition.
            if (def->GetVertexParentCount() == 0) {
                s->AddLineVertex(0, 0, 0);
                s->AddLineVertex(20, 0, 0);
                s->AddLineVertex(20, 20, 0);
                s->AddLineVertex(0, 20, 0);
            } else {
                for (int i = 0; i < 4; ++i) {
                    CLineVertexByFrame* v = new CLineVertexByFrame(def->GetVertexParent(i));
                    // The corners come out in the order used above: (0, 0), (20, 0), (20, 20), (0,
                    // 20). The order must match, because point i is tied to vertex i of the
                    // definition.
                    v->SetX(i == 1 || i == 2 ? 20.0f : 0.0f);
                    v->SetY(i >= 2 ? 20.0f : 0.0f);
                    s->AddVertex(v);
                }
            }
            // The key frame owns the shape once it is added. EXPECT is used because ASSERT returns
            // without a value, which doesn't compile in a function that returns one.
            EXPECT_TRUE(movie->GetKeyFrame(frame)->AddShape(s));
        }
        return def;
    }
    // The answer is null when the key frame holds no shape of this definition.
    ShapeByFrame* ShapeIn(int frame, CShapeParent* def) { return movie->GetKeyFrame(frame)->FindShapeByParent(def); }

    std::unique_ptr<CZivDoc> doc;
    CZivMovie* movie = nullptr;
};

TEST_F(ShapeInMovieTest, LinearMotionPathPlacesTheInnerKeyFrames)
{
    // Centres (10, 10) in the first key frame and (100, 50) in the last.
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(500, 500)}, {2, CPoint(90, 40)}});
    // With equal tween counts the middle key frame lies halfway: (10 + 100) / 2 = 55 and (10 + 50)
    // / 2 = 30.
    for (int i = 0; i < 3; ++i)
        movie->GetKeyFrame(i)->SetTweenCount(9);
    def->SetMotionPath(new CLinearMotionPath);
    def->ApplyMotionPath(movie, nullptr);
    // GetX gives the shape's translation. The 10 added is half the square's side and turns it into
    // the centre that the path places.
    EXPECT_FLOAT_EQ(ShapeIn(1, def)->GetX() + 10.0f, 55.0f);
    EXPECT_FLOAT_EQ(ShapeIn(1, def)->GetY() + 10.0f, 30.0f);

    // Tween counts 0 and 9: the middle key frame lies at 1 / 11.
    movie->GetKeyFrame(0)->SetTweenCount(0);
    // Only the given key frame is placed, at x about 18.18 and y about 13.64.
    def->ApplyMotionPath(doc.get(), movie->GetKeyFrame(1));
    EXPECT_NEAR(ShapeIn(1, def)->GetX() + 10.0f, 10.0f + 90.0f / 11.0f, 1e-4);
    EXPECT_NEAR(ShapeIn(1, def)->GetY() + 10.0f, 10.0f + 40.0f / 11.0f, 1e-4);
    // A first or last key frame given: nothing moves.
    ShapeIn(0, def)->MoveBy(11.0f, 0.0f);
    // The first shape has just moved by 11. Placing the middle again would give 21 + 79 / 11,
    // about 28.18, so the unchanged 18.18 shows that nothing was placed.
    def->ApplyMotionPath(movie, movie->GetKeyFrame(2));
    EXPECT_NEAR(ShapeIn(1, def)->GetX() + 10.0f, 10.0f + 90.0f / 11.0f, 1e-4);
}

TEST_F(ShapeInMovieTest, MotionPathSetsThePositionOnlyInInnerKeyFramesAndSaysSoOnce)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(5, 5)}, {2, CPoint(10, 10)}});
    // Without a motion path even an inner key frame's position is free.
    EXPECT_FALSE(def->IsPositionSetByMotionPath(movie->GetKeyFrame(1)));
    def->SetMotionPath(new CLinearMotionPath);
    // The first and last key frames define where the path begins and ends, so their positions
    // remain the user's to set.
    EXPECT_FALSE(def->IsPositionSetByMotionPath(movie->GetKeyFrame(0)));
    EXPECT_FALSE(def->IsPositionSetByMotionPath(movie->GetKeyFrame(2)));
    EXPECT_TRUE(def->IsPositionSetByMotionPath(movie->GetKeyFrame(1)));
    EXPECT_TRUE(def->IsPositionSetByMotionPath(movie->GetKeyFrame(1)));
    // Two queries answered yes but only one message was shown. The count also shows that the
    // queries for the first and last key frames stayed silent.
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Position of the object is set by the motion path.");

    // Shown in one key frame only: nothing to place.
    NSidedShape* single = AddSquares({{1, CPoint(7, 7)}});
    single->SetMotionPath(new CLinearMotionPath);
    // First and last key frame are the same here, so there is no inner one and the position stays
    // at 7.
    single->ApplyMotionPath(movie, nullptr);
    EXPECT_FLOAT_EQ(ShapeIn(1, single)->GetX(), 7.0f);
}

TEST_F(ShapeInMovieTest, NextLevelAndUnusedDefinitions)
{
    NSidedShape fresh;
    // No definition in the movie has a level yet, so the count starts at 0.
    fresh.AssignNextLevelIn(movie);
    EXPECT_EQ(fresh.GetLevel(), 0);
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}});
    def->SetLevel(7);
    // This form is given no movie and finds it by itself. The next level is one above the highest
    // in use, 7 + 1 = 8.
    fresh.AssignNextLevel();
    EXPECT_EQ(fresh.GetLevel(), 8);
    EXPECT_FALSE(def->IsUnusedInMovie(movie));
    // The definition was given a level but has no shape in any key frame, so it counts as unused.
    EXPECT_TRUE(fresh.IsUnusedInMovie(movie));
}

TEST_F(ShapeInMovieTest, SelectingToTheFirstOrLastKeyFrame)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(0, 0)}, {2, CPoint(0, 0)}});
    // The selecting calls take no key frame, so the range starts at the current one. It has to
    // match the key frame whose shape is called.
    QxMainWindow().nCurrentKeyFrame = 1;
    ShapeIn(1, def)->SelectToFirstFrame();
    EXPECT_TRUE(ShapeIn(0, def)->IsSelected());
    EXPECT_TRUE(ShapeIn(1, def)->IsSelected());
    EXPECT_FALSE(ShapeIn(2, def)->IsSelected());
    // Key frame 0 is deselected so the next call can be seen to work forwards only, from the
    // current key frame to the last.
    ShapeIn(0, def)->Deselect();
    ShapeIn(1, def)->SelectToLastFrame();
    EXPECT_FALSE(ShapeIn(0, def)->IsSelected());
    EXPECT_TRUE(ShapeIn(2, def)->IsSelected());
}

TEST_F(ShapeInMovieTest, CopiedDefinitionsAndDefinitionOrder)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(0, 0)}});
    ShapeIn(0, def)->AddParentToCopiedOnce();
    // Both shapes have the same definition, so the second call finds it listed and adds nothing.
    ShapeIn(1, def)->AddParentToCopiedOnce();
    EXPECT_EQ(movie->GetSelParentCount(), 1);
    // This form doesn't look for duplicates, and the same definition is now listed twice.
    ShapeIn(1, def)->AddParentToCopied();
    EXPECT_EQ(movie->GetSelParentCount(), 2);

    // Definition order: d first and other third of five becomes third.
    std::vector<NSidedShape*> others;
    for (int i = 0; i < 4; ++i) {
        others.push_back(new NSidedShape);
        movie->AddShapeParent(others.back());
    }
    // Adding definitions to the movie doesn't fill the order list. The indexes checked below hold
    // only if it starts empty.
    ASSERT_EQ(movie->GetOrderedParentCount(), 0);
    movie->AddOrderedParent(def);
    movie->AddOrderedParent(others[0]);
    movie->AddOrderedParent(others[1]);
    movie->AddOrderedParent(others[2]);
    movie->AddOrderedParent(others[3]);
    // The list goes from def, 0, 1, 2, 3 to 0, 1, def, 2, 3. Taking def out first moves others[1]
    // down to index 1, and def follows at 2.
    ShapeIn(0, def)->PlaceParentAfter(doc.get(), others[1]);
    EXPECT_EQ(movie->GetOrderedParent(1), others[1]);
    EXPECT_EQ(movie->GetOrderedParent(2), def);
    // Already after: nothing changes.
    ShapeIn(0, def)->PlaceParentAfter(doc.get(), others[0]);
    EXPECT_EQ(movie->GetOrderedParent(2), def);
}

TEST_F(ShapeInMovieTest, TurningAPointIntoACurveInEveryKeyFrame)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(30, 0)}, {2, CPoint(60, 0)}});
    CVertexParent* old = def->GetVertexParent(2);
    // One use for each of the three key frames.
    EXPECT_EQ(old->GetRefCount(), 3);
    // The call goes to the middle shape, but the vertex is shared, so the point is replaced in the
    // definition and in each key frame. After this the old pointer must not be used.
    static_cast<ShapeWVByFrame*>(ShapeIn(1, def))->ToggleVertexKind(old);
    CVertexParent* curve = def->GetVertexParent(2);
    ASSERT_TRUE(curve->IsSpline());
    EXPECT_EQ(curve->GetRefCount(), 3);
    for (int k = 0; k < 3; ++k) {
        CVertexByFrame* v = ShapeIn(k, def)->GetVertex(2);
        EXPECT_TRUE(v->IsSpline()) << k;
        EXPECT_EQ(v->GetVertexParent(), curve) << k;
        // The new control lies midway between point 1 at (20, 0) and point 2 at (20, 20), which is
        // (20, 10). It is the same in each key frame because points are stored relative to the
        // shape, without its shift of 30 or 60.
        EXPECT_FLOAT_EQ(v->GetXControl(), 20.0f) << k;
        EXPECT_FLOAT_EQ(v->GetYControl(), 10.0f) << k;
    }
}

TEST_F(ShapeInMovieTest, CarryingAPointSelectionToTheFirstKeyFrame)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}, {1, CPoint(0, 0)}, {2, CPoint(0, 0)}});
    QxMainWindow().nCurrentKeyFrame = 1;
    // This flag is an older selection in another key frame and on another point. Carrying the new
    // selection must clear it, or a later edit would move both points.
    ShapeIn(2, def)->GetVertex(0)->SetFlagged();
    ShapeIn(1, def)->GetVertex(3)->SetFlaggedToFirstFrame();
    EXPECT_TRUE(ShapeIn(0, def)->GetVertex(3)->IsFlagged());
    EXPECT_TRUE(ShapeIn(1, def)->GetVertex(3)->IsFlagged());
    // Only key frames 0 and 1 get the flag: the range ends at the current key frame.
    EXPECT_FALSE(ShapeIn(2, def)->GetVertex(3)->IsFlagged());
    EXPECT_FALSE(ShapeIn(2, def)->GetVertex(0)->IsFlagged());
    EXPECT_FALSE(ShapeIn(0, def)->GetVertex(0)->IsFlagged());
}

TEST_F(ShapeInMovieTest, AShapeWithoutPointsLeavesItsKeyFrame)
{
    NSidedShape* def = AddSquares({{0, CPoint(0, 0)}});
    NSidedShape* emptyDef = new NSidedShape;
    movie->AddShapeParent(emptyDef);
    NSidedByFrame* empty = new NSidedByFrame(emptyDef, 0, 1, 0, 1);
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(empty));
    // This shape has four points, so it stays where it is.
    ShapeIn(0, def)->RemoveIfEmpty(movie->GetKeyFrame(0));
    EXPECT_NE(ShapeIn(0, def), nullptr);
    // The shape leaves the key frame but is not deleted, so it belongs to the test again.
    empty->RemoveIfEmpty(movie->GetKeyFrame(0));
    EXPECT_EQ(ShapeIn(0, emptyDef), nullptr);
    // The key frame no longer holds the shape, so it is deleted here. Its definition is still
    // alive in the movie until TearDown, so the shape can release its use of it.
    delete empty;
}

} // namespace
