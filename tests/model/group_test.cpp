// Groups: the definition's button side and its record, membership and
// finding, the per-frame record written into a project and read back, the
// operations a group passes to its members (move, transforms, colours,
// selection, deletion), its rectangle, painting with its effect values,
// handles and tweens.
#include "actions/ButtonMovieControl.h"
#include "file/ZivTagStream.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "model/ModelFileFixtures.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/TweenShape.h"
#include "support/DocumentFixture.h"
#include "support/GroupFixtures.h"
#include "support/MessageLog.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using qxtest::Messages;
using qxtest::ReadBytes;
using qxtest::Reopened;
using qxtest::WriteBytes;

namespace {

// Fixture for the group tests. It works on the document that DocumentTest sets up and keeps its
// first key frame in frame; the helpers build members, wrap them in groups and measure the result
// in whole pixels.
class GroupTest : public qxtest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        frame = doc->GetKeyFrame(0);
        // A fatal check, because nearly every test adds shapes through frame and would otherwise
        // dereference null.
        ASSERT_NE(frame, nullptr);
    }

    // A w x h rectangle at (x, y) with n vertices along its outline (4 or
    // more), its definition in the current movie.
    NSidedByFrame* NewRect(float x, float y, float w, float h, COLORREF color, int n = 4)
    {
        CString name;
        doc->GetNewShapeName(name);
        // Each rectangle gets a definition of its own, registered in the document before the
        // instance is made. Two calls therefore never share a definition, which the tests that
        // compare or count definitions rely on.
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(doc->GetCurrentMovie());
        doc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, color, 1, RGB(0, 0, 0), 1);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->AddLineVertex(0, 0, 0);
        // The extra vertices lie evenly on the top edge, so the outline keeps its shape whatever n
        // is. With n = 4 the loop does not run; with n = 6 it adds points at w/3 and 2w/3, which
        // makes six with the origin and the three corners below.
        for (int k = 1; k < n - 3; ++k)
            pShape->AddLineVertex(w * k / (n - 3), 0, 0);
        pShape->AddLineVertex(w, 0, 0);
        pShape->AddLineVertex(w, h, 0);
        pShape->AddLineVertex(0, h, 0);
        return pShape;
    }

    // A group of the shapes under a new group definition, in the key frame.
    CShapeGroup* NewGroup(std::initializer_list<ShapeByFrame*> members, CKeyFrame* pFrame = nullptr)
    {
        // Without a key frame the group is only returned. That form is for a group about to become
        // a member of another one, since an inner group belongs to its outer group and not to the
        // frame.
        CShapeGroup* pGroup = qxtest::NewGroupOf(*doc, members);
        if (pFrame) {
            EXPECT_TRUE(pFrame->AddShape(pGroup));
        }
        return pGroup;
    }

    static CRect Bounds(ShapeByFrame* p)
    {
        CRect r;
        // Measured with a zero offset and neutral factors, so the rectangle comes back in the same
        // coordinates that NewRect was given.
        p->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return r;
    }

    std::string Path(const char* name) const { return qxtest::TestFilePath("qx_group_", name); }

    CKeyFrame* frame = nullptr;
};

// ---------------------------------------------------------------------------
// The definition

TEST_F(GroupTest, DefinitionCountsItsStatesAndSoundsAndOwnsItsActions)
{
    // The defaults of a new definition are checked first, since the older-file test near the end
    // expects the same hit area of 100 when a file does not carry the value.
    CShapeGroupParent def("G1");
    EXPECT_TRUE(def.IsGroup());
    EXPECT_EQ(def.GetHitArea(), 100);
    EXPECT_EQ(def.GetOverState(), nullptr);
    EXPECT_EQ(def.GetActionCount(), 0);

    // The holder and the sound are locals declared after def, so they are destroyed before it. The
    // reset at the end has to drop def's uses of them while they still exist.
    CGlyphHolder holder;
    CWavSound sound;
    def.SetOverState(&holder);
    def.SetOverState(&holder);   // the same one again is neutral
    EXPECT_EQ(holder.GetUseCount(), 1);
    def.SetUpSound(&sound);
    def.SetDownSound(&sound);
    // One sound in two button slots counts as two uses, one for each slot.
    EXPECT_EQ(sound.GetRefCount(), 2);

    // The return value tells whether the call changed anything: the first call turns the states
    // on, the second finds them on already.
    EXPECT_TRUE(def.SetStatesOn());
    EXPECT_FALSE(def.SetStatesOn());
    def.AddAction(new CPlayMovie);
    def.AddAction(new CStopMovie);
    // With two actions the valid indexes are 0 and 1, so 2 is the first one past the end. A
    // refused index leaves the list as it was.
    EXPECT_FALSE(def.RemoveActionAt(2));
    EXPECT_FALSE(def.RemoveActionAt(-1));
    EXPECT_EQ(def.GetActionCount(), 2);
    def.SwapActions(0, 1);
    // The swap has put the stop action first, and it is then removed by its pointer instead of its
    // index.
    EXPECT_NE(dynamic_cast<CStopMovie*>(def.GetAction(0)), nullptr);
    EXPECT_TRUE(def.RemoveAction(def.GetAction(0)));
    EXPECT_EQ(def.GetActionCount(), 1);

    // Clearing the button gives every use back.
    def.ResetButtonSettings();
    EXPECT_EQ(holder.GetUseCount(), 0);
    EXPECT_EQ(sound.GetRefCount(), 0);
    EXPECT_EQ(def.GetActionCount(), 0);
    EXPECT_FALSE(def.HasStates());
}

// The reference count of the sound tells who holds it through this test: 1 for the definition, 2
// with the named clone, 3 with the copied target, then back down to 1 as those two let go.
TEST_F(GroupTest, CloningSharesSoundsCopiesStateDrawingsAndAppendsActionClones)
{
    auto* pSound = new CWavSound;
    doc->AddSound(pSound);
    auto* pHolder = new CGlyphHolder;
    // The holder needs a real shape inside, because the test later checks that the clone has its
    // own drawing with its own definition.
    pHolder->SetShape(NewRect(0, 0, 10, 10, RGB(1, 2, 3)));
    doc->AddGlyphHolder(pHolder);

    auto* pDef = new CShapeGroupParent("G1");
    doc->AddShapeParent(pDef);
    pDef->SetOverState(pHolder);
    pDef->SetUpSound(pSound);
    pDef->SetHitArea(60);
    pDef->AddAction(new CPlayMovie);
    // Counted before cloning, so that the one holder the clone adds to the document can be told
    // from those already there.
    const int holders = doc->GetGlyphHolderCount();

    // The clone is not added to the document, so the test owns it and destroys it itself.
    std::unique_ptr<CShapeParent> pCopy(pDef->CloneWithName("G9"));
    ASSERT_TRUE(pCopy->IsGroup());
    EXPECT_EQ(pCopy->m_strName, CString("G9"));
    EXPECT_EQ(pSound->GetRefCount(), 2);
    EXPECT_EQ(pCopy->GetUpSound(), pSound);
    ASSERT_NE(pCopy->GetOverState(), nullptr);
    EXPECT_NE(pCopy->GetOverState(), pHolder);
    EXPECT_EQ(doc->GetGlyphHolderCount(), holders + 1);
    // The copy goes down to the definition of the drawn shape. Were it shared, editing the over
    // state of one button would change the other.
    EXPECT_NE(pCopy->GetOverState()->GetCurrentShape()->GetParentShape(),
              pHolder->GetCurrentShape()->GetParentShape());
    EXPECT_EQ(pCopy->GetHitArea(), 60);
    EXPECT_EQ(pCopy->GetActionCount(), 1);
    // Actions are cloned and not shared, so each definition can change or delete its own.
    EXPECT_NE(pCopy->GetAction(0), pDef->GetAction(0));

    // CopyTo keeps the target's actions and adds the clones after them.
    CShapeGroupParent target;
    target.AddAction(new CStopMovie);
    pDef->CopyTo(&target);
    ASSERT_EQ(target.GetActionCount(), 2);
    EXPECT_NE(dynamic_cast<CStopMovie*>(target.GetAction(0)), nullptr);
    EXPECT_EQ(pSound->GetRefCount(), 3);
    // The target gives back its use of the sound through the reset, taking the count from 3 to 2.
    // The clone gives back its own when it is destroyed, which leaves the original definition's
    // single use.
    target.ResetButtonSettings();
    pCopy.reset();
    EXPECT_EQ(pSound->GetRefCount(), 1);
}

// ---------------------------------------------------------------------------
// Membership

TEST_F(GroupTest, MembersLinkToTheGroupAndUngroupBackToTheSameObjects)
{
    NSidedByFrame* a = NewRect(0, 0, 10, 10, RGB(255, 0, 0));
    NSidedByFrame* b = NewRect(20, 0, 10, 10, RGB(0, 255, 0));
    NSidedByFrame* c = NewRect(40, 0, 10, 10, RGB(0, 0, 255));
    // The inner group is built without a key frame because it goes into the outer one on the next
    // line.
    CShapeGroup* inner = NewGroup({c});
    CShapeGroup* outer = NewGroup({a, b, inner}, frame);
    EXPECT_TRUE(outer->IsMarked());
    EXPECT_FALSE(a->IsMarked());
    // The count is of instances that use the definition, and there is one so far.
    EXPECT_EQ(outer->GetParentShape()->GetRefCount(), 1);
    EXPECT_EQ(a->GetGroupParent(), outer->GetParentShape());
    // Membership is recorded on both sides, on the instance and on its definition, and ungrouping
    // has to clear both.
    EXPECT_EQ(a->GetParentShape()->m_pGroupParent, outer->GetParentShape());
    // The depth counts the groups around a definition: inner lies in one group, and c in two.
    EXPECT_EQ(inner->GetParentShape()->m_nGroupDepth, 1);
    EXPECT_EQ(c->GetParentShape()->m_nGroupDepth, 2);

    // Finding at any depth.
    EXPECT_EQ(outer->FindByParent(c->GetParentShape()), c);
    // The search includes the group it starts from, so a group's own definition finds the group
    // itself.
    EXPECT_EQ(outer->FindByParent(outer->GetParentShape()), outer);
    EXPECT_EQ(outer->FindGroupOfParent(inner->GetParentShape()), inner);
    // This search answers with groups alone. The definition of c is found inside but belongs to a
    // plain shape, so the result is null, although FindByParent above finds c.
    EXPECT_EQ(outer->FindGroupOfParent(c->GetParentShape()), nullptr);
    EXPECT_TRUE(outer->ContainsParent(c->GetParentShape()));
    EXPECT_EQ(frame->FindShapeByParent(c->GetParentShape(), 0), c);

    // An empty entry (a record that announced more members) is filled first.
    outer->m_Members.SetAt(1, nullptr);
    outer->AddMember(b);
    EXPECT_EQ(outer->GetMember(1), b);
    // Owned by the test, since RemoveMember does not find it and no group or frame takes it over.
    std::unique_ptr<NSidedByFrame> stranger(NewRect(0, 0, 1, 1, 0));
    outer->RemoveMember(stranger.get());   // not a member: nothing
    EXPECT_EQ(outer->GetMemberCount(), 3);

    // Ungroup: each member out, last first, into the frame at the group's place.
    const int at = frame->GetShapeCount() - 1;
    // Taking the last member first and inserting each at the same index keeps the drawing order: a
    // ends up below b, and b below inner. The result is the number of members moved out.
    EXPECT_EQ(outer->UngroupInto(frame), 3);
    EXPECT_EQ(outer->GetMemberCount(), 0);
    for (ShapeByFrame* m : {static_cast<ShapeByFrame*>(a), static_cast<ShapeByFrame*>(b),
                            static_cast<ShapeByFrame*>(inner)}) {
        EXPECT_EQ(m->GetGroupParent(), nullptr);
        EXPECT_EQ(m->GetParentShape()->m_pGroupParent, nullptr);
    }
    // Ungrouping leaves the emptied group in the frame, so the caller removes it and then deletes
    // it.
    frame->RemoveShape(outer);
    delete outer;
    // The frame held at + 1 shapes; the group has left and three members have come, which makes at
    // + 3.
    ASSERT_EQ(frame->GetShapeCount(), at + 3);
    EXPECT_EQ(frame->GetShape(at), a);
    EXPECT_EQ(frame->GetShape(at + 1), b);
    EXPECT_EQ(frame->GetShape(at + 2), inner);
    // The contents of an inner group are renumbered too: c lost the outer group around it and goes
    // from depth 2 to 1.
    EXPECT_EQ(c->GetParentShape()->m_nGroupDepth, 1);
}

// Three ways to copy a group are compared: a frame clone with new members under the same
// definitions, a clone under a given definition that has no members, and a paste that makes new
// definitions.
TEST_F(GroupTest, ClonesCopyMembersAndTheSkeletonAsTheirKindSays)
{
    CShapeGroup* group = NewGroup({NewRect(0, 0, 10, 10, 0), NewRect(5, 5, 10, 10, 0)}, frame);
    group->AddSkeleton();
    std::unique_ptr<ShapeByFrame> clone(group->CloneFrame());
    ASSERT_EQ(clone->GetMemberCount(), 2);
    EXPECT_NE(clone->GetMember(0), group->GetMember(0));
    // The member instances are new but share their definitions, as the same shapes do in two key
    // frames.
    EXPECT_EQ(clone->GetMember(0)->GetParentShape(), group->GetMember(0)->GetParentShape());
    EXPECT_NE(clone->GetSkeleton(), nullptr);
    // The group and its clone now both use the group definition.
    EXPECT_EQ(group->GetParentShape()->GetRefCount(), 2);

    std::unique_ptr<ShapeByFrame> bare(group->CloneUnderParent(group->GetParentShape()));
    EXPECT_EQ(bare->GetMemberCount(), 0);

    // A text group under the same definition differs in one point: its clone comes back without
    // the skeleton that a plain group's clone keeps.
    CTextGroup text;
    text.SetParent(group->GetParentShape());
    text.AddSkeleton();
    std::unique_ptr<ShapeByFrame> textClone(text.CloneFrame());
    EXPECT_NE(dynamic_cast<CTextGroup*>(textClone.get()), nullptr);
    EXPECT_EQ(textClone->GetSkeleton(), nullptr);

    const int before = doc->GetShapeParentCount();
    std::unique_ptr<ShapeByFrame> pasted(group->PasteIntoMovie(doc.get()));
    ASSERT_NE(pasted, nullptr);
    // Three new definitions: one for the group and one for each of its two members.
    EXPECT_EQ(doc->GetShapeParentCount(), before + 3);
    EXPECT_NE(pasted->GetParentShape(), group->GetParentShape());
    // The pasted members have to point at the new group definition; a link left on the old one
    // would tie them to the group they were copied from.
    EXPECT_EQ(pasted->GetMember(0)->GetGroupParent(), pasted->GetParentShape());
}

// ---------------------------------------------------------------------------
// Operations passed to the members

TEST_F(GroupTest, AGroupOfThreeMovesScalesRotatesAndRecoloursItsMembers)
{
    // The squares take three corners of a 40 x 40 area and leave the bottom right free, so the
    // places of b and c show which way a rotation went.
    NSidedByFrame* a = NewRect(0, 0, 10, 10, RGB(255, 0, 0));
    NSidedByFrame* b = NewRect(30, 0, 10, 10, RGB(0, 255, 0));
    NSidedByFrame* c = NewRect(0, 30, 10, 10, RGB(0, 0, 255));
    CShapeGroup* group = NewGroup({a, b, c}, frame);
    EXPECT_EQ(Bounds(group), CRect(0, 0, 40, 40));

    group->Select();
    EXPECT_TRUE(group->m_bSelected);
    EXPECT_TRUE(a->m_bSelected && b->m_bSelected && c->m_bSelected);

    // Move: the members move, the group's own position stays.
    group->MoveIfSelected(5, 7);
    EXPECT_EQ(Bounds(group), CRect(5, 7, 45, 47));
    // The offset is stored in the members. A group position that moved as well would count the
    // offset twice.
    EXPECT_EQ(group->GetX(), 0.0f);
    group->MoveBy(-5, -7);
    EXPECT_EQ(Bounds(group), CRect(0, 0, 40, 40));

    // Scale by 2 about the top left, from the copy made before the edit.
    std::unique_ptr<ShapeByFrame> before(group->CloneFrame());
    group->ScaleFromReference(before.get(), 0, 40, 0, 40, 0, 1, 0, 1);
    EXPECT_EQ(Bounds(group), CRect(0, 0, 80, 80));
    // b covered 30 to 40 across and 0 to 10 down; doubled about (0, 0) it covers 60 to 80 and 0 to
    // 20. Both its place and its size have scaled.
    EXPECT_EQ(Bounds(b), CRect(60, 0, 80, 20));

    // Rotate a quarter turn about the group's centre: members keep their
    // places relative to each other.
    std::unique_ptr<ShapeByFrame> scaled(group->CloneFrame());
    group->RotateFromReference(scaled.get(), 0, 80, 0, 80, 1.0, 0.0, 0.5f, 0.5f);
    const CRect rb = Bounds(b);
    const CRect rc = Bounds(c);
    // The centre of the group is (40, 40). The centre of b goes from (70, 10) to (10, 10) and that
    // of c from (10, 70) to (70, 70), a turn to the left on the screen. The tolerance of one pixel
    // allows for rounding to whole pixels.
    EXPECT_NEAR(rb.CenterPoint().x, 10, 1);
    EXPECT_NEAR(rb.CenterPoint().y, 10, 1);
    EXPECT_NEAR(rc.CenterPoint().x, 70, 1);
    EXPECT_NEAR(rc.CenterPoint().y, 70, 1);

    // A paired call with a copy that does not match changes nothing.
    CShapeGroup other(group->GetParentShape());
    const CRect kept = Bounds(group);
    group->MoveFromReference(&other, 100, 100);
    EXPECT_EQ(Bounds(group), kept);

    // Recolour from the current style.
    QxEditStyle().crBody = RGB(9, 8, 7);
    QxEditStyle().BeginCommand();
    BOOL flag = 0;
    // The change runs in two steps that share a flag: the prepare call goes over the group first,
    // and the apply call receives the flag it left.
    group->PrepareFillColorChange(&flag);
    group->ApplyCurrentFillColor(flag);
    EXPECT_EQ(a->GetBodyColor(), RGB(9, 8, 7));
    EXPECT_EQ(c->GetBodyColor(), RGB(9, 8, 7));

    group->Deselect();
    EXPECT_FALSE(group->m_bSelected || a->m_bSelected || b->m_bSelected);
    // The definition carries a selection mark of its own, which has to go together with the marks
    // on the instances.
    EXPECT_FALSE(group->GetParentShape()->m_bSelectedAll);
}

TEST_F(GroupTest, AnswersOfAnEmptyGroupAndOfItsMembers)
{
    CShapeGroup* empty = NewGroup({}, frame);
    // With no members there is nothing to unite, and the answer is a box of one pixel instead of
    // an empty or inverted rectangle.
    EXPECT_EQ(Bounds(empty), CRect(0, 0, 1, 1));
    EXPECT_FALSE(empty->ContainsSymbol());
    EXPECT_FALSE(empty->IsSelectedAndEditable());
    // True because no selected member contradicts it. The other questions ask for something to
    // exist and so get no, null or zero.
    EXPECT_TRUE(empty->AllSelectedAreButtons());
    EXPECT_EQ(empty->GetIfSelected(), nullptr);
    int counter = 0;
    EXPECT_EQ(empty->CountSelectedEditable(&counter), 0);

    NSidedByFrame* line = NewRect(10, 10, 0, 20, 0);
    CShapeGroup* thin = NewGroup({line}, frame);

    // Levels: the members' then the group's own.
    int level = -5;
    thin->GetLevel(&level);
    EXPECT_EQ(level, thin->GetParentShape()->GetLevel());
    int uses = 0;
    // The count is added to the caller's variable, which is why it starts at zero.
    thin->CountUsesOfParent(line->GetParentShape(), &uses);
    EXPECT_EQ(uses, 1);
}

TEST_F(GroupTest, DeletingSelectedMembersKeepsTheGroupUntilItIsEmpty)
{
    NSidedByFrame* a = NewRect(0, 0, 10, 10, 0);
    NSidedByFrame* b = NewRect(20, 0, 10, 10, 0);
    CShapeGroup* group = NewGroup({a, b}, frame);
    const int shapes = frame->GetShapeCount();

    a->Select();
    // The group itself was not selected; one selected member is enough for it to answer yes.
    EXPECT_TRUE(group->IsSelectedAndEditable());
    // The frame passes the deletion into the group, which loses a and stays. The pointer a is not
    // used after this.
    frame->DeleteSelectedShapes();
    ASSERT_EQ(frame->GetShapeCount(), shapes);
    ASSERT_EQ(group->GetMemberCount(), 1);
    EXPECT_EQ(group->GetMember(0), b);

    b->Select();
    // With b gone the group has no members left and leaves the frame as well, so from here only
    // the frame's count is read.
    frame->DeleteSelectedShapes();
    EXPECT_EQ(frame->GetShapeCount(), shapes - 1);
}

TEST_F(GroupTest, LockAndSelectionMarksReachEveryMember)
{
    // The member sits two groups down, so the checks on it show that the calls pass through an
    // inner group too.
    NSidedByFrame* a = NewRect(0, 0, 10, 10, 0);
    CShapeGroup* inner = NewGroup({a});
    CShapeGroup* group = NewGroup({inner}, frame);
    group->Select();
    group->ToggleLock();
    EXPECT_TRUE(group->GetParentShape()->m_bLocked);
    EXPECT_TRUE(a->GetParentShape()->m_bLocked);
    // A locked group is not editable even though it is still selected.
    EXPECT_FALSE(group->IsEditable());
    group->SetLock(0);
    EXPECT_FALSE(a->GetParentShape()->m_bLocked);

    group->GetParentShape()->m_bEditMark = 0;
    int count = 0;
    // The list is shared by the whole program, so what earlier selections left in it is cleared
    // before counting.
    QxSelection().selectedParents.clear();
    group->CollectSelectedParent(&count);
    // The definitions of the group, of the inner group and of a, each counted once.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(group->GetParentShape()->m_bEditMark);

    // The group is never taken as the found button, even as a button.
    group->GetParentShape()->m_bBt = 1;
    QxSelection().pFoundParent = nullptr;
    // The call still reports success; only the found definition stays unset.
    EXPECT_TRUE(group->FindSelectedButton());
    EXPECT_EQ(QxSelection().pFoundParent, nullptr);
}

// ---------------------------------------------------------------------------
// Painting

TEST_F(GroupTest, ASelectedGroupDrawsCornerHandlesAndItsMembersPaint)
{
    CShapeGroup* group = NewGroup({NewRect(10, 10, 20, 20, RGB(255, 0, 0)), NewRect(40, 40, 20, 20, RGB(0, 0, 255))},
                                  frame);
    CDibSurface surface;
    surface.Create(100, 100);
    surface.FillColor(RGB(255, 255, 255));
    ShapePaintArgs args;
    args.pSurface = &surface;
    args.bNoMarks = 1;
    group->Paint(args);
    EXPECT_EQ(surface.GetPixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(surface.GetPixel(50, 50), RGB(0, 0, 255));
    // A point inside the group's rectangle but between its members: the group paints no background
    // of its own.
    EXPECT_EQ(surface.GetPixel(35, 35), RGB(255, 255, 255));

    // Cleared again so that the handles are the only thing drawn, and the probes below cannot hit
    // a member's fill.
    surface.FillColor(RGB(255, 255, 255));
    group->Select();
    group->PaintVertexHandles(doc.get(), &surface, 0, 0, RGB(0, 0, 0), RGB(0, 0, 0), CPoint(0, 0), 1.0f);
    // A handle reaches from half its size before the corner up to, but not including, half its
    // size after it. The probe at the top left therefore takes the full half size, and the one at
    // the bottom right takes one less.
    EXPECT_EQ(surface.GetPixel(10 - ShapeByFrame::GetHandleHalfSize(), 10), RGB(0, 0, 0));
    EXPECT_EQ(surface.GetPixel(60, 60 + ShapeByFrame::GetHandleHalfSize() - 1), RGB(0, 0, 0));
    // No handles of the members' vertices inside the group.
    EXPECT_EQ(surface.GetPixel(30, 10), RGB(255, 255, 255));
}

// An expanding transition that halves the size, and a fade that makes the
// body half transparent.
class HalfEffect : public CEffect
{
public:
    explicit HalfEffect(bool bFade) : m_bFade(bFade) {}
    // The copy has to carry the flag along, or a cloned fade would turn into an expansion.
    CEffect* Clone() const override { return new HalfEffect(m_bFade); }
    BOOL IsTransition() const override { return 1; }
    BOOL IsExpand() const override { return !m_bFade; }
    BOOL IsFadeIn() const override { return m_bFade; }
    // The factor is multiplied in and not assigned, so an expansion applied twice would give a
    // quarter of the size.
    int AdjustScale(int, int, int, int, float* value) override
    {
        if (m_bFade)
            return 0;
        *value *= 0.5f;
        return 1;
    }
    int AdjustColors(int, int, int, int, int* pBody, int* pBorder) override
    {
        if (!m_bFade)
            return 0;
        *pBody = 128;
        *pBorder = 128;
        return 1;
    }

private:
    bool m_bFade;
};

TEST_F(GroupTest, TheGroupsEffectActsOnEveryMemberAboutTheGroupsCentre)
{
    // The two squares span (0, 0) to (100, 100), which puts the centre of the group at (50, 50).
    NSidedByFrame* a = NewRect(0, 0, 20, 20, RGB(255, 0, 0));
    NSidedByFrame* b = NewRect(80, 80, 20, 20, RGB(255, 0, 0));
    CShapeGroup* inner = NewGroup({b});
    CShapeGroup* group = NewGroup({a, inner}, frame);
    group->GetParentShape()->AddTransition(new HalfEffect(false));
    // The inner group's own expansion does not apply inside the outer one.
    inner->GetParentShape()->AddTransition(new HalfEffect(false));

    CDibSurface surface;
    surface.Create(120, 120);
    surface.FillColor(RGB(255, 255, 255));
    ShapePaintArgs args;
    args.pSurface = &surface;
    args.bNoMarks = 1;
    group->Paint(args);
    // Halved about (50, 50): the members now cover (25, 25)-(35, 35) and
    // (65, 65)-(75, 75).
    EXPECT_EQ(surface.GetPixel(30, 30), RGB(255, 0, 0));
    // The centre of b was (90, 90), 40 from the centre of the group; half of that gives 50 + 20 =
    // 70. Scaled about its own centre it would have stayed at 90.
    EXPECT_EQ(surface.GetPixel(70, 70), RGB(255, 0, 0));
    // This point and the next lay inside the members at full size and are background now.
    EXPECT_EQ(surface.GetPixel(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.GetPixel(90, 90), RGB(255, 255, 255));
    // The caller's values are left as they were.
    EXPECT_EQ(args.fScale, kUnsetFloat);

    // A fade of the group reaches the members' transparency.
    group->GetParentShape()->DeleteTransitions();
    // Both expansions go, so that the members are back at full size and (10, 10) and (90, 90) lie
    // inside them again.
    inner->GetParentShape()->DeleteTransitions();
    group->GetParentShape()->AddTransition(new HalfEffect(true));
    surface.FillColor(RGB(255, 255, 255));
    group->Paint(args);
    const COLORREF faded = surface.GetPixel(10, 10);
    EXPECT_NE(faded, RGB(255, 0, 0));
    EXPECT_NE(faded, RGB(255, 255, 255));
    // The square in the inner group has exactly the same colour as the direct member, so the fade
    // reaches both depths with equal strength.
    EXPECT_EQ(surface.GetPixel(90, 90), faded);
}

// ---------------------------------------------------------------------------
// Tweens

TEST_F(GroupTest, TweensAreTheMembersAndFallBackToLinearWhenVertexCountsDiffer)
{
    // Four key frames, each with a group of the same two definitions; the
    // second member has a different vertex count in the third frame.
    while (doc->GetKeyFrameCount() < 4)
        doc->AppendNewKeyFrame();
    NSidedByFrame* a0 = NewRect(0, 0, 10, 10, 0);
    NSidedByFrame* b0 = NewRect(20, 0, 10, 10, 0);
    CShapeGroup* g0 = NewGroup({a0, b0}, doc->GetKeyFrame(0));
    // Smooth motion is switched on for the group and for both members, so that the vertex counts
    // alone decide which tween comes out cubic.
    g0->GetParentShape()->m_bSmoothMotion = 1;
    a0->GetParentShape()->m_bSmoothMotion = 1;
    b0->GetParentShape()->m_bSmoothMotion = 1;
    for (int k = 1; k < 4; ++k) {
        // The clones share the definitions of the first group, which lets a member be followed
        // from one key frame to the next. Each clone goes over to its key frame.
        auto* g = static_cast<CShapeGroup*>(g0->CloneFrame());
        g->MoveBy(10.0f * k, 0);
        ASSERT_TRUE(doc->GetKeyFrame(k)->AddShape(g));
    }
    auto* g2 = static_cast<CShapeGroup*>(doc->GetKeyFrame(2)->GetShape(doc->GetKeyFrame(2)->GetShapeCount() - 1));
    // This gives b a fifth vertex in the third key frame, so its counts over the four frames are
    // 4, 4, 5, 4, while a has 4 in each.
    g2->GetMember(1)->AddLineVertex(5, 5, 0);

    const int tweens = movie->PrepareKeyFrameTweens(0, nullptr, FALSE, 0);
    (void)tweens;
    // One tween for each member and none for the group itself.
    ASSERT_EQ(movie->GetTweenShapeCount(), 2);
    CTweenShape* ta = movie->GetTweenShape(0);
    CTweenShape* tb = movie->GetTweenShape(1);
    ASSERT_NE(ta, nullptr);
    ASSERT_NE(tb, nullptr);
    EXPECT_TRUE(ta->IsCubic());
    // The first two key frames of b match, but the cubic tween also looks at frames beyond them,
    // and the mismatch in the third is enough to make it linear.
    EXPECT_FALSE(tb->IsCubic());
}

// ---------------------------------------------------------------------------
// The records in a project

TEST_F(GroupTest, NestedGroupsSaveAndReopenToTheSameBytes)
{
    const std::string wav = Path("click.wav");
    // Four bytes are enough here, because the test saves and reopens the reference to the sound
    // and does not play it.
    WriteBytes(wav, "RIFF");
    auto* pSound = new CWavSound(wav.c_str());
    doc->AddSound(pSound);
    NSidedByFrame* a = NewRect(0, 0, 10, 10, RGB(255, 0, 0));
    NSidedByFrame* b = NewRect(20, 0, 10, 10, RGB(0, 255, 0));
    CShapeGroup* inner = NewGroup({b});
    CShapeGroup* outer = NewGroup({a, inner}, frame);
    auto* pDef = static_cast<CShapeGroupParent*>(outer->GetParentShape());
    // The button values are set away from their defaults, so that a field lost in the file would
    // show after reopening.
    pDef->m_bBt = 1;
    pDef->SetStatesOn();
    pDef->SetDownSound(pSound);
    pDef->SetDownSoundLoop(3);
    pDef->SetHitArea(75);
    frame->AddShape(NewGroup({}));   // an empty group

    const std::string first = Path("a.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, first));
    const std::string bytes = ReadBytes(first);
    EXPECT_NE(bytes.find("$sgp$\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("$ngi$\r\n2\r\n"), std::string::npos);
    // The number after this tag is the count of members, and the empty group writes 0 instead of
    // leaving the line out.
    EXPECT_NE(bytes.find("$ngi$\r\n0\r\n"), std::string::npos);

    Reopened reopened;
    ASSERT_EQ(reopened.doc->OpenProject(first.c_str()), 1);
    CKeyFrame* pFrame = reopened.doc->GetKeyFrame(0);
    // The outer group and the empty one. The inner group is a member and must not appear as a
    // shape of the frame.
    ASSERT_EQ(pFrame->GetShapeCount(), 2);
    auto* pOuter = dynamic_cast<CShapeGroup*>(pFrame->GetShape(0));
    ASSERT_NE(pOuter, nullptr);
    ASSERT_EQ(pOuter->GetMemberCount(), 2);
    auto* pInner = dynamic_cast<CShapeGroup*>(pOuter->GetMember(1));
    ASSERT_NE(pInner, nullptr);
    ASSERT_EQ(pInner->GetMemberCount(), 1);
    EXPECT_EQ(pInner->GetMember(0)->GetBodyColor(), RGB(0, 255, 0));
    // The link from the inner definition to the outer one is restored by the load as well, not
    // just the nesting of the instances.
    EXPECT_EQ(pInner->GetParentShape()->m_pGroupParent, pOuter->GetParentShape());
    EXPECT_EQ(pFrame->GetShape(1)->GetMemberCount(), 0);
    CShapeParent* pRead = pOuter->GetParentShape();
    EXPECT_TRUE(pRead->HasStates());
    EXPECT_EQ(pRead->GetHitArea(), 75);
    EXPECT_EQ(pRead->GetDownSoundLoop(), 3);
    ASSERT_NE(pRead->GetDownSound(), nullptr);
    // Loading counts the one slot that uses the sound, as setting it by hand does.
    EXPECT_EQ(pRead->GetDownSound()->GetRefCount(), 1);
    EXPECT_EQ(pRead->GetUpSound(), nullptr);

    const std::string second = Path("b.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*reopened.doc, second));
    // Comparing whole files also covers the fields that are not checked one by one above.
    EXPECT_EQ(ReadBytes(second), bytes);
}

// Whether the message was shown since the log was last cleared.
bool Shown(const std::string& text)
{
    for (const auto& m : Messages().Messages()) {
        if (std::string(m.text.str()) == text)
            return true;
    }
    return false;
}

// Replaces the first value line after the n-th occurrence of the tag.
std::string WithValue(std::string bytes, const std::string& tag, const std::string& value, int n = 0)
{
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
        at = bytes.find("\r\n" + tag + "\r\n", at);
        if (at == std::string::npos)
            return bytes;
        // Skips the tag and the two line breaks around it: for a tag of four characters that is 8,
        // which lands on the first character of the value.
        at += tag.size() + 4;
    }
    const size_t end = bytes.find("\r\n", at);
    return bytes.replace(at, end - at, value);
}

TEST_F(GroupTest, IndexesThatNameNothingFailTheOpen)
{
    const std::string wav = Path("click.wav");
    WriteBytes(wav, "RIFF");
    auto* pSound = new CWavSound(wav.c_str());
    doc->AddSound(pSound);
    CShapeGroup* group = NewGroup({NewRect(0, 0, 10, 10, 0)}, frame);
    group->GetParentShape()->SetUpSound(pSound);
    const std::string path = Path("good.ziv");
    ASSERT_TRUE(qxtest::SavePlain(*doc, path));
    const std::string bytes = ReadBytes(path);

    // Each case spoils one value of a good file. The numbers lie past the end, below zero and at
    // the top of the int range, and the open has to refuse each with a message that names the tag
    // and the class.
    struct Case
    {
        const char* tag;
        const char* value;
        const char* message;
    } cases[] = {
        {"$us$", "7", "bad value for $us$ in CShapeGroupParent"},
        {"$os$", "-5", "bad value for $os$ in CShapeGroupParent"},
        {"$oh$", "3", "bad value for $oh$ in CShapeGroupParent"},
        {"$dh$", "2147483647", "bad value for $dh$ in CShapeGroupParent"},
        {"$hs$", "2", "bad value for $hs$ in CShapeGroupParent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string bad = Path("bad.ziv");
        WriteBytes(bad, WithValue(bytes, c.tag, c.value));
        // Cleared for each case, so that a message from the case before cannot satisfy the check.
        Messages().Clear();
        Reopened reopened;
        EXPECT_EQ(reopened.doc->OpenProject(bad.c_str()), 0);
        EXPECT_TRUE(Shown(c.message));
    }
    // The group's own definition index, and a group link to a shape that is
    // no group.
    for (const char* tag : {"$p$", "$gp$"}) {
        SCOPED_TRACE(tag);
        // The replacement starts at the first group instance record, because the same tags may
        // stand in earlier records that have to stay intact.
        const size_t at = bytes.find("$sg$\r\n");
        ASSERT_NE(at, std::string::npos);
        std::string bad = bytes.substr(0, at) + WithValue(bytes.substr(at), tag, "0");
        // For the definition index the bad value is 999, which is beyond the few definitions in
        // this file; the 0 above is meant for the group link.
        if (std::string(tag) == "$p$")
            bad = bytes.substr(0, at) + WithValue(bytes.substr(at), tag, "999");
        WriteBytes(Path("bad.ziv"), bad);
        Messages().Clear();
        Reopened reopened;
        EXPECT_EQ(reopened.doc->OpenProject(Path("bad.ziv").c_str()), 0);
        EXPECT_TRUE(Shown(std::string("bad value for ") + tag + " in CShapeGroup"));
    }
}

TEST_F(GroupTest, OlderFilesLeaveTheButtonSettingsAtTheirDefaults)
{
    CShapeGroupParent def("G1");
    def.SetHitArea(40);
    def.SetStatesOn();
    ZivRecordContext ctx;
    std::ostringstream out;
    ZivOutStream writer(out, ctx);
    ASSERT_EQ(def.SaveParent(writer, nullptr, 1), 1);
    std::string text = out.str();
    // The record opens with its own tag. LoadParent starts behind it, so the 7 characters of the
    // tag and its line break are cut off.
    ASSERT_EQ(text.rfind("$sgp$\r\n", 0), 0u);
    text = text.substr(7);

    // The same text is read under two file versions. For version 48 the reader leaves the button
    // settings alone, so the hit area stays 100 and the states stay off; the current version reads
    // 40 and on.
    for (int version : {48, kZivFileVersion}) {
        SCOPED_TRACE(version);
        ZivRecordContext readCtx;
        readCtx.m_FileVersion = version;
        std::istringstream in(text);
        ZivInStream reader(in, readCtx);
        char line[kZivLineLimit];
        CShapeGroupParent read;
        ASSERT_EQ(read.LoadParent(reader, nullptr, line), 1);
        EXPECT_EQ(read.m_strName, CString("G1"));
        EXPECT_EQ(read.GetHitArea(), version == 48 ? 100 : 40);
        EXPECT_EQ(read.HasStates(), version == 48 ? 0 : 1);
    }

    // A broken object writes nothing and fails.
    def.m_nValid = 0;
    // The stream has to stay empty as well: a partial record would leave a project that cannot be
    // read back.
    std::ostringstream none;
    ZivOutStream noneWriter(none, ctx);
    EXPECT_EQ(def.SaveParent(noneWriter, nullptr, 1), 0);
    EXPECT_TRUE(none.str().empty());
    def.m_nValid = 1;
}

} // namespace
