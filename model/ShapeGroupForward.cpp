// CShapeGroup: the operations that a group hands on to its members. Each
// follows one of a few fixed forms: every member in turn (lowest first or
// topmost first), the first member that answers yes, every member answers
// yes, the first member found, or each member paired with the member of the
// same index of a second group (the copy of this group made before an
// interactive edit). A member that is a group applies the same forms, so a
// call reaches shapes at any depth. The group's own position and colours
// never change: moving or colouring a group is moving or colouring its
// members. A group has no outline: its bounds are the union of its members',
// a point is in it when it is in a member, its tweens are its members'; the
// editing transforms of a group selected as a whole also move its own bones.
#include "model/ShapeGroup.h"

#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

using Members = CTypedPtrArray<CObArray, ShapeByFrame*>;

// Every member, lowest first.
template <class Fn>
void EachMember(const Members& members, Fn fn)
{
    // The size is read again on each pass, so a member that fn appends is visited too. If fn takes
    // out the member at hand, the next one slides into its index and is passed over; a call that
    // may remove members belongs in EachMemberReversed. Null entries are skipped.
    for (int i = 0; i < members.GetSize(); ++i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

// Every member, topmost first.
template <class Fn>
void EachMemberReversed(const Members& members, Fn fn)
{
    // Walking down keeps the indexes still to come valid when fn removes the member at hand: with
    // members 0, 1 and 2, taking out 2 leaves 1 and 0 where they were.
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

// Every member, lowest first; the last member's answer, 0 without members.
template <class Fn>
auto LastAnswer(const Members& members, Fn fn)
{
    // The decltype only asks for the result type of fn; the null pointer in it is never passed to
    // a call. The braces value-initialise the answer, which gives 0 or a null pointer when no
    // member is visited.
    decltype(fn(static_cast<ShapeByFrame*>(nullptr))) answer{};
    // All members are called although one answer survives, so work done inside fn reaches each of
    // them. With answers 3, 5 and 0 the result is 0, not 5.
    EachMember(members, [&](ShapeByFrame* p) { answer = fn(p); });
    return answer;
}

// 1 as soon as a member answers non-zero; 0 when none does.
template <class Fn>
BOOL AnyYes(const Members& members, Fn fn, bool bTopFirst = false)
{
    // The count is taken once, so fn must not shorten the list and then let the walk go on. With n
    // = 3 and bTopFirst set, the indexes visited are 2, 1, 0.
    const int n = members.GetSize();
    for (int k = 0; k < n; ++k) {
        ShapeByFrame* p = members.GetAt(bTopFirst ? n - 1 - k : k);
        // A yes ends the walk and the members after it are not called at all. Edits that may
        // change one member only rely on this; a call that has to reach every member cannot use
        // this form. Any non-zero answer comes back as plain 1.
        if (p && fn(p))
            return 1;
    }
    return 0;
}

// 0 as soon as a member answers 0; 1 otherwise (also without members).
template <class Fn>
BOOL AllYes(const Members& members, Fn fn, bool bTopFirst = false)
{
    const int n = members.GetSize();
    for (int k = 0; k < n; ++k) {
        ShapeByFrame* p = members.GetAt(bTopFirst ? n - 1 - k : k);
        // A null entry counts as a yes. The 0 also serves as a stop signal for the methods that
        // hand an out-pointer along: once a member answers 0, no later member can write to that
        // pointer.
        if (p && !fn(p))
            return 0;
    }
    return 1;
}

// The first non-null answer; none when there is none.
template <class Fn>
auto FirstFound(const Members& members, Fn fn, bool bTopFirst = false)
{
    const int n = members.GetSize();
    for (int k = 0; k < n; ++k) {
        ShapeByFrame* p = members.GetAt(bTopFirst ? n - 1 - k : k);
        // A null entry and a member that answers null take the same path, on to the next index.
        // The walk ends at the first hit, so later members are not asked.
        if (auto found = p ? fn(p) : nullptr)
            return found;
    }
    // With a return type of auto every return has to deduce the same type, so the null is built in
    // fn's own pointer type; a bare nullptr here would not compile.
    return decltype(fn(static_cast<ShapeByFrame*>(nullptr))){};
}

// The union of the members' rectangles as the given call gives them;
// (0, 0, 1, 1) without members; a side of zero length becomes one unit.
template <class Fn>
CRect& UnionOf(const Members& members, CRect& rect, Fn bounds)
{
    // The sides start inside out, so the first rectangle replaces all four of them. From then on
    // they only grow: (10, 10, 30, 20) and (25, 5, 60, 15) give (10, 5, 60, 20).
    long left = INT_MAX, top = INT_MAX, right = -INT_MAX, bottom = -INT_MAX;
    bool bAny = false;
    EachMember(members, [&](ShapeByFrame* p) {
        CRect r;
        bounds(p, r);
        left = std::min<long>(left, r.left);
        top = std::min<long>(top, r.top);
        right = std::max<long>(right, r.right);
        bottom = std::max<long>(bottom, r.bottom);
        bAny = true;
    });
    // A list that holds only null entries ends here as well. Without this case the inside-out
    // start values would leave the function as a rectangle.
    if (!bAny) {
        rect.SetRect(0, 0, 1, 1);
        return rect;
    }
    // Only exact equality is widened. A level line with top and bottom both 40 comes back with
    // bottom 41, so its height is 1 and not 0.
    if (right == left)
        right = left + 1;
    if (bottom == top)
        bottom = top + 1;
    rect.SetRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
    return rect;
}

} // namespace

// Finds the partner of member i for the paired edits. The groups are matched by index alone, so
// the reference must hold its members in the same order as this group. A null answer makes the
// caller leave that member as it is.
ShapeByFrame* CShapeGroup::PairedMember(ShapeByFrame* pOther, int index) const
{
    // The MFC cast gives null both for a null pointer and for a shape that is not a CShapeGroup,
    // so callers may hand in their reference untested.
    auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pOther);
    // A group is refused as its own reference: the paired edits read start values from the
    // reference while they write to this group, and with one object for both, the values read
    // would already be edited ones.
    if (!pGroup || pGroup == this || pGroup->m_Members.GetSize() != m_Members.GetSize())
        return nullptr;
    // Equal counts were checked just above, so an index valid for this group is valid for the
    // other one too.
    return pGroup->GetMember(index);
}

// Member i gets the call with member i of the paired group; a pair that does
// not match (another kind, another member count) changes nothing.
#define QX_PAIRED(call)                                                                                            \
    for (int i = 0; i < m_Members.GetSize(); ++i) {                                                                \
        ShapeByFrame* p = m_Members.GetAt(i);                                                                      \
        ShapeByFrame* pRef = PairedMember(pReference, i);                                                          \
        if (p && pRef)                                                                                             \
            p->call;                                                                                               \
    }

// ---------------------------------------------------------------------------
// Each member

void CShapeGroup::WriteSwfPlacement(CExportSwf0* pWriter, int nStateFlags)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->WriteSwfPlacement(pWriter, nStateFlags); });
}

void CShapeGroup::SetXTranslate(float x)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetXTranslate(x); });
}

void CShapeGroup::SetYTranslate(float y)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetYTranslate(y); });
}

// The group stores no position of its own to update here. Its bones stay where they are;
// MoveIfSelected and MoveFromReference are the moves that take them along.
void CShapeGroup::MoveBy(float dx, float dy)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->MoveBy(dx, dy); });
}

// The answer is that of the last member alone. If that member has no vertex to give, its null
// stands, even when a lower member has one.
CVertexByFrame* CShapeGroup::GetLastVertex()
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->GetLastVertex(); });
}

void CShapeGroup::SetEaseIfSelected(int ease)
{
    EachMemberReversed(m_Members, [&](ShapeByFrame* p) { p->SetEaseIfSelected(ease); });
}

void CShapeGroup::SetEase(int ease)
{
    EachMemberReversed(m_Members, [&](ShapeByFrame* p) { p->SetEase(ease); });
}

void CShapeGroup::SetBodyColor(COLORREF color)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetBodyColor(color); });
}

void CShapeGroup::SetBodyTransparency(int transparency)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetBodyTransparency(transparency); });
}

void CShapeGroup::CloseOutline()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->CloseOutline(); });
}

void CShapeGroup::OpenOutline()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->OpenOutline(); });
}

// All members get the same centre, so they scale about one common point and not each about its own
// middle; this is what keeps the group's arrangement in proportion.
void CShapeGroup::ScaleAbout(float factor, float cx, float cy)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ScaleAbout(factor, cx, cy); });
}

void CShapeGroup::ScaleYAbout(float factor, float y0)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ScaleYAbout(factor, y0); });
}

void CShapeGroup::ReplaceVertexOfParent(CShapeParent* pParent, CVertexParent* pOld, CVertexParent* pNew)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ReplaceVertexOfParent(pParent, pOld, pNew); });
}

// Topmost first, so that a member which leaves the list during its own call does not make the walk
// pass over a neighbour.
void CShapeGroup::RemoveIfEmpty(CKeyFrame* pFrame)
{
    EachMemberReversed(m_Members, [&](ShapeByFrame* p) { p->RemoveIfEmpty(pFrame); });
}

// The running total is in pCounter, which passes through all members. The return value is only the
// last member's answer and is not a sum over the group.
int CShapeGroup::CountSelectedEditable(int* pCounter)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->CountSelectedEditable(pCounter); });
}

// The coordinate goes to each member as it stands. The group does not work out its own left side
// first, so this does not shift the group as one block; the other five alignments work the same
// way.
int CShapeGroup::AlignLeft(float x)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignLeft(x); });
}

int CShapeGroup::AlignRight(float x)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignRight(x); });
}

int CShapeGroup::AlignTop(float y)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignTop(y); });
}

int CShapeGroup::AlignBottom(float y)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignBottom(y); });
}

int CShapeGroup::AlignCenterX(float x)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignCenterX(x); });
}

int CShapeGroup::AlignCenterY(float y)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->AlignCenterY(y); });
}

void CShapeGroup::FlagVerticesOfMarkedParents()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->FlagVerticesOfMarkedParents(); });
}

void CShapeGroup::FlagControlsOfMarkedParents()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->FlagControlsOfMarkedParents(); });
}

void CShapeGroup::ClearVertexAndControlFlags()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearVertexAndControlFlags(); });
}

void CShapeGroup::ClearVertexFlagsOfEditedShape()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearVertexFlagsOfEditedShape(); });
}

void CShapeGroup::ClearVertexFlags()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearVertexFlags(); });
}

void CShapeGroup::ClearAllControlFlags()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearAllControlFlags(); });
}

void CShapeGroup::PushSelectFlaggedVertices()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->PushSelectFlaggedVertices(); });
}

void CShapeGroup::PropagateVertexSelection()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->PropagateVertexSelection(); });
}

void CShapeGroup::UnselectInstance()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->UnselectInstance(); });
}

void CShapeGroup::UnselectInstancePoints()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->UnselectInstancePoints(); });
}

void CShapeGroup::ResetFlaggedVertices()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ResetFlaggedVertices(); });
}

void CShapeGroup::ApplyFlaggedVertices()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ApplyFlaggedVertices(); });
}

// The |= calls StoreDragStart on each member and then merges the answers. AnyYes would stop at the
// first yes and leave the members after it without a stored start.
BOOL CShapeGroup::StoreDragStart()
{
    BOOL bStored = 0;
    EachMember(m_Members, [&](ShapeByFrame* p) { bStored |= p->StoreDragStart(); });
    return bStored;
}

void CShapeGroup::SetTransformCentre(float x, float y)
{
    EachMemberReversed(m_Members, [&](ShapeByFrame* p) { p->SetTransformCentre(x, y); });
}

void CShapeGroup::ApplyCurrentBorderColor()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ApplyCurrentBorderColor(); });
}

void CShapeGroup::ApplyCurrentBorderWidth()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ApplyCurrentBorderWidth(); });
}

void CShapeGroup::ApplyCurrentBorderStyle()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ApplyCurrentBorderStyle(); });
}

// The answers are merged bit by bit and no member is left out, so the result is non-zero when at
// least one member gave a non-zero answer, while the rest still get their call.
int CShapeGroup::SetBitmapFill(CShapeBitmap* pBitmap, float scaleX, float scaleY, float skew0, float skew1,
                               float offsetX, float offsetY)
{
    int taken = 0;
    EachMember(m_Members, [&](ShapeByFrame* p) {
        taken |= p->SetBitmapFill(pBitmap, scaleX, scaleY, skew0, skew1, offsetX, offsetY);
    });
    return taken;
}

void CShapeGroup::SetGradientFill(const CGradient* pGradient)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetGradientFill(pGradient); });
}

void CShapeGroup::PrepareFillColorChange(BOOL* pFlag)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->PrepareFillColorChange(pFlag); });
}

void CShapeGroup::ApplyCurrentFillColor(BOOL bFlag)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ApplyCurrentFillColor(bFlag); });
}

void CShapeGroup::TurnFillOn()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->TurnFillOn(); });
}

void CShapeGroup::TurnFillOff()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->TurnFillOff(); });
}

void CShapeGroup::SetDropShadow(BYTE bOn, int x, int y, COLORREF color, int transparency)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetDropShadow(bOn, x, y, color, transparency); });
}

// One pAllDeleted is shared by the whole group: each member sees what the ones below it left
// there, and the caller reads it after the last call.
void CShapeGroup::DeleteFlaggedVertices(BOOL* pAllDeleted)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->DeleteFlaggedVertices(pAllDeleted); });
}

void CShapeGroup::ToggleFlaggedVertexKinds()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ToggleFlaggedVertexKinds(); });
}

void CShapeGroup::ResetSymbolChangeMark()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ResetSymbolChangeMark(); });
}

void CShapeGroup::ClearSymbolMarkIfInstance(BOOL* pFlag)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ClearSymbolMarkIfInstance(pFlag); });
}

void CShapeGroup::NewSymbolVersion(const CString& label)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->NewSymbolVersion(label); });
}

void CShapeGroup::SyncVerticesWithParent(CShapeParent* pParent, int argument)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SyncVerticesWithParent(pParent, argument); });
}

void CShapeGroup::EndInlineEdit()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->EndInlineEdit(); });
}

// Members first, then the group's own bones.
void CShapeGroup::SetSkeletonMarks(BOOL bMark)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetSkeletonMarks(bMark); });
    ShapeByFrame::SetSkeletonMarks(bMark);
}

// The qualified call runs the base version on this group itself. Written without ShapeByFrame:: it
// would call this method again without end.
void CShapeGroup::UnselectBonePoints()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->UnselectBonePoints(); });
    ShapeByFrame::UnselectBonePoints();
}

// ---------------------------------------------------------------------------
// The first member that answers yes, or every member answers yes

BOOL CShapeGroup::ContainsSymbol()
{
    return AnyYes(m_Members, [](ShapeByFrame* p) { return p->ContainsSymbol(); });
}

// A member's own ContainsMovieClip speaks of what lies inside it, as this one does, so the member
// has to be asked about itself as well. Without the first question a clip lying directly in the
// group could be missed.
BOOL CShapeGroup::ContainsMovieClip() const
{
    return AnyYes(m_Members, [](ShapeByFrame* p) { return p->IsMovieClip() || p->ContainsMovieClip(); });
}

BOOL CShapeGroup::ContainsButton() const
{
    return AnyYes(m_Members, [](ShapeByFrame* p) { return p->IsButton() || p->ContainsButton(); });
}

// The walk ends at the first member that answers yes, so pSelected carries only what the members
// up to that one wrote.
BOOL CShapeGroup::NoteSelected(BOOL* pSelected)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->NoteSelected(pSelected); });
}

BOOL CShapeGroup::NoteSelectedOrFlagged(BOOL* pSelected, BOOL* pFlagged)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->NoteSelectedOrFlagged(pSelected, pFlagged); });
}

// At most one member answers yes before the walk ends, the lowest that does; members above it are
// not offered the position.
BOOL CShapeGroup::SelectPointAt(float x, float y)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->SelectPointAt(x, y); });
}

BOOL CShapeGroup::AllowsEditOfSelection()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->AllowsEditOfSelection(); });
}

// Here 0 means that the search can stop, not that nothing was found: the result of the search is
// in pFound, pX and pY. A group whose members all answer 1 answers 1 as well, so an enclosing
// group goes on with its next member.
BOOL CShapeGroup::GetSelectedPoint(BOOL* pFound, float* pX, float* pY)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->GetSelectedPoint(pFound, pX, pY); });
}

BOOL CShapeGroup::SetSelectedPoint(float x, float y)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->SetSelectedPoint(x, y); });
}

BOOL CShapeGroup::ClassifySelectedSymbols(BOOL* pButton, BOOL* pOther)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->ClassifySelectedSymbols(pButton, pOther); });
}

BOOL CShapeGroup::AllSelectedAreButtons()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->AllSelectedAreButtons(); });
}

BOOL CShapeGroup::AllSelectedAreMovieClips()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->AllSelectedAreMovieClips(); });
}

BOOL CShapeGroup::AllSelectedAreTexts()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->AllSelectedAreTexts(); });
}

BOOL CShapeGroup::AllSelectedAreTextFields()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->AllSelectedAreTextFields(); });
}

BOOL CShapeGroup::NoSelectedTextField()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->NoSelectedTextField(); });
}

BOOL CShapeGroup::CountSelectedGradients(int* pCounter)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->CountSelectedGradients(pCounter); });
}

BOOL CShapeGroup::CountSelectedBitmapFills(int* pCounter)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->CountSelectedBitmapFills(pCounter); });
}

// The FindSingle methods share one protocol. The same pFound goes through the members, and a 0
// from one of them ends the search at every level, since the group returns that 0 to the group
// around it. An empty group answers 1 and leaves pFound untouched.
BOOL CShapeGroup::FindSingleSelectedSymbol(BOOL* pFound)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->FindSingleSelectedSymbol(pFound); });
}

BOOL CShapeGroup::FindSingleSelected(BOOL* pFound)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->FindSingleSelected(pFound); });
}

BOOL CShapeGroup::FindSingleSelectedMovieClip(BOOL* pFound)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->FindSingleSelectedMovieClip(pFound); });
}

BOOL CShapeGroup::FindSingleSelectedNonText(BOOL* pFound)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->FindSingleSelectedNonText(pFound); });
}

BOOL CShapeGroup::FindSingleSelectedTextWithStates(BOOL* pFound)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->FindSingleSelectedTextWithStates(pFound); });
}

BOOL CShapeGroup::FindSelectedMovieClip()
{
    return AllYes(m_Members, [](ShapeByFrame* p) { return p->FindSelectedMovieClip(); });
}

// The one question of this kind that is asked topmost first. All members get the same pX and pY,
// so a member sees the values that the ones above it left there.
BOOL CShapeGroup::CheckCommonCentre(float* pX, float* pY)
{
    return AllYes(m_Members, [&](ShapeByFrame* p) { return p->CheckCommonCentre(pX, pY); }, true);
}

// A selected, editable group counts as one shape; otherwise its members
// count themselves.
void CShapeGroup::UpdateSingleSelectionFlag(int* pFlag)
{
    // The return matters: without it the group would be counted once for itself and then again
    // through its members.
    if (ShapeByFrame::IsSelectedAndEditable()) {
        ShapeByFrame::UpdateSingleSelectionFlag(pFlag);
        return;
    }
    EachMember(m_Members, [&](ShapeByFrame* p) { p->UpdateSingleSelectionFlag(pFlag); });
}

// ---------------------------------------------------------------------------
// The first member found

ShapeByFrame* CShapeGroup::GetIfSelectedWithGradient()
{
    return FirstFound(m_Members, [](ShapeByFrame* p) { return p->GetIfSelectedWithGradient(); });
}

ShapeByFrame* CShapeGroup::GetIfSelectedWithBitmapFill()
{
    return FirstFound(m_Members, [](ShapeByFrame* p) { return p->GetIfSelectedWithBitmapFill(); });
}

// The search ends at the first non-null parent, so pCount holds only what the members up to that
// one added to it.
CVertexParent* CShapeGroup::GetSingleSelectedVertexParent(int* pCount)
{
    return FirstFound(m_Members, [&](ShapeByFrame* p) { return p->GetSingleSelectedVertexParent(pCount); });
}

// ---------------------------------------------------------------------------
// Point edits: a group selected as a whole keeps its members' points out of
// reach unless the points are being edited.

namespace {

// Both flags are needed. A group that is not selected lets the click through to its members, and a
// selected one does so only while m_bPointEditing is set. The hit tests then answer -1 and the
// edits 0, the same values as for a miss.
BOOL PointsOutOfReach(const ShapeByFrame* pGroup)
{
    return pGroup->m_bSelected && !pGroup->m_bPointEditing;
}

// Asks the topmost member first, so that of two overlapping points the upper one is taken. It
// cannot be built on AnyYes, because 0 is a valid index and means a hit here.
int FirstHit(const Members& members, const std::function<int(ShapeByFrame*)>& fn)
{
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* p = members.GetAt(i);
        // A null entry gets -1, the value for a miss, and the walk goes on below it.
        const int hit = p ? fn(p) : -1;
        if (hit >= 0)
            return hit;
    }
    return -1;
}

} // namespace

// The index returned is the one the member gave. It counts within that member and does not say
// which member it was.
int CShapeGroup::HitVertex(CPoint point, CPoint origin, float zoom)
{
    if (PointsOutOfReach(this))
        return -1;
    return FirstHit(m_Members, [&](ShapeByFrame* p) { return p->HitVertex(point, origin, zoom); });
}

int CShapeGroup::HitControlPoint(CPoint point, CPoint origin, float zoom)
{
    if (PointsOutOfReach(this))
        return -1;
    return FirstHit(m_Members, [&](ShapeByFrame* p) { return p->HitControlPoint(point, origin, zoom); });
}

int CShapeGroup::HitSegment(CPoint point, CPoint origin, float zoom)
{
    if (PointsOutOfReach(this))
        return -1;
    return FirstHit(m_Members, [&](ShapeByFrame* p) { return p->HitSegment(point, origin, zoom); });
}

// Topmost first and one insertion at most: the member that takes the click ends the walk, so
// overlapping outlines below it do not get a vertex as well.
BOOL CShapeGroup::InsertVertexAtClick(CPoint point, CPoint origin, float zoom, float offsetX, float offsetY)
{
    if (PointsOutOfReach(this))
        return 0;
    return AnyYes(m_Members,
                  [&](ShapeByFrame* p) { return p->InsertVertexAtClick(point, origin, zoom, offsetX, offsetY); }, true);
}

// The member is looked for by parent and not by a click position, and the walk goes lowest first,
// unlike the two edits around it that take a point.
BOOL CShapeGroup::InsertVertexInOtherFrame(CShapeParent* pParent, CVertexParent* pVertexParent)
{
    if (PointsOutOfReach(this))
        return 0;
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->InsertVertexInOtherFrame(pParent, pVertexParent); });
}

BOOL CShapeGroup::AddPointAtOpenEnd(CPoint point, CPoint origin, float zoom)
{
    if (PointsOutOfReach(this))
        return 0;
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->AddPointAtOpenEnd(point, origin, zoom); }, true);
}

// ---------------------------------------------------------------------------
// Paired with the copy made before the edit

void CShapeGroup::MovePointsFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    // The macro refers to a variable named pReference, so each method that uses it has to give its
    // first parameter exactly that name. Inside the call, pRef is the partner of the member at
    // hand, which is how a nested group receives its own matching subgroup as reference.
    QX_PAIRED(MovePointsFromReference(pRef, dx, dy))
}

void CShapeGroup::MoveFlaggedVerticesFrom(ShapeByFrame* pReference, float dx, float dy)
{
    QX_PAIRED(MoveFlaggedVerticesFrom(pRef, dx, dy))
}

void CShapeGroup::MoveBonePointsFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    // The members are paired by the macro. The base call after it receives the whole reference
    // again, since the group's own skeleton belongs to the group and not to a member.
    QX_PAIRED(MoveBonePointsFromReference(pRef, dx, dy))
    // Then the group's own skeleton.
    ShapeByFrame::MoveBonePointsFromReference(pReference, dx, dy);
}

void CShapeGroup::ScaleFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                     float g, float h)
{
    QX_PAIRED(ScaleFromReference(pRef, a, b, c, d, e, f, g, h))
}

void CShapeGroup::SquishFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                      float g, float h)
{
    QX_PAIRED(SquishFromReference(pRef, a, b, c, d, e, f, g, h))
}

void CShapeGroup::RotateFromReference(ShapeByFrame* pReference, float left, float right, float top, float bottom,
                                      double sine, double cosine, float fx, float fy)
{
    QX_PAIRED(RotateFromReference(pRef, left, right, top, bottom, sine, cosine, fx, fy))
}

void CShapeGroup::SlantFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                     float g, float h)
{
    QX_PAIRED(SlantFromReference(pRef, a, b, c, d, e, f, g, h))
}

void CShapeGroup::PerspectiveFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                           float f, float g, float h, float l, float m)
{
    QX_PAIRED(PerspectiveFromReference(pRef, a, b, c, d, e, f, g, h, l, m))
}

void CShapeGroup::ScaleGradientFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                             float f, float g, float h)
{
    QX_PAIRED(ScaleGradientFromReference(pRef, a, b, c, d, e, f, g, h))
}

void CShapeGroup::ScaleBitmapFillFromReference(ShapeByFrame* pReference, float a, float b, float c, float d, float e,
                                               float f, float g, float h)
{
    QX_PAIRED(ScaleBitmapFillFromReference(pRef, a, b, c, d, e, f, g, h))
}

void CShapeGroup::ReshapeGradientFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                               float bottom, double sine, double cosine, float fx, float fy)
{
    QX_PAIRED(ReshapeGradientFromReference(pRef, left, right, top, bottom, sine, cosine, fx, fy))
}

void CShapeGroup::RotateBitmapFillFromReference(ShapeByFrame* pReference, float left, float right, float top,
                                                float bottom, double sine, double cosine, float fx, float fy)
{
    QX_PAIRED(RotateBitmapFillFromReference(pRef, left, right, top, bottom, sine, cosine, fx, fy))
}

void CShapeGroup::ShiftBitmapFillFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    QX_PAIRED(ShiftBitmapFillFromReference(pRef, dx, dy))
}

// The index goes unchanged to every matching pair; it is not translated into a position within the
// group as a whole.
void CShapeGroup::MoveVertexFrom(ShapeByFrame* pReference, int index, int dx, int dy, float zoom)
{
    QX_PAIRED(MoveVertexFrom(pRef, index, dx, dy, zoom))
}

void CShapeGroup::MoveControlPointFrom(ShapeByFrame* pReference, int index, int dx, int dy, float zoom)
{
    QX_PAIRED(MoveControlPointFrom(pRef, index, dx, dy, zoom))
}

// ---------------------------------------------------------------------------
// Bone bindings: the members first, then the group's own skeleton.

#define QX_MEMBERS_THEN_OWN(call)                          \
    EachMember(m_Members, [&](ShapeByFrame* p) { p->call; }); \
    ShapeByFrame::call;

// The macro pastes the call text twice, once inside the loop and once with the base class in
// front, so its arguments are evaluated for each member and once more for the group. They should
// be plain names without side effects. It expands to two statements and needs the braces of a
// function body around it.
void CShapeGroup::BindToOwnSkeleton(const CShapeFootPrint* pFootPrint, CPoint offset)
{
    QX_MEMBERS_THEN_OWN(BindToOwnSkeleton(pFootPrint, offset))
}

// The qualified half of the macro works on the skeleton of this group; a nested group does the
// same for its own, so skeletons at all depths are reached, the innermost first.
void CShapeGroup::RetargetOwnSkeleton(ShapeByFrame* pOther) { QX_MEMBERS_THEN_OWN(RetargetOwnSkeleton(pOther)) }
void CShapeGroup::SelectOwnBone(BOOL bFlag) { QX_MEMBERS_THEN_OWN(SelectOwnBone(bFlag)) }
void CShapeGroup::MarkOwnBoundVertices() { QX_MEMBERS_THEN_OWN(MarkOwnBoundVertices()) }
void CShapeGroup::ClearOwnBoneVertexFlags() { QX_MEMBERS_THEN_OWN(ClearOwnBoneVertexFlags()) }

void CShapeGroup::RemoveOwnMappingsOfShape(const ShapeByFrame* pShape)
{
    QX_MEMBERS_THEN_OWN(RemoveOwnMappingsOfShape(pShape))
}

void CShapeGroup::ReleaseVertexBinding(const CVertexByFrame* pVertex)
{
    QX_MEMBERS_THEN_OWN(ReleaseVertexBinding(pVertex))
}

// The members and the group's own mappings both have to be told: a vertex of a member can be bound
// by the skeleton of that member or by one of a group around it, and a mapping left out would go
// on naming pOld.
void CShapeGroup::ReplaceMappedVertex(const CVertexByFrame* pOld, CVertexByFrame* pNew)
{
    QX_MEMBERS_THEN_OWN(ReplaceMappedVertex(pOld, pNew))
}

#undef QX_MEMBERS_THEN_OWN

// ---------------------------------------------------------------------------
// Previews, colour picking, the colour table and the settings of the
// selected definitions. Each member in turn unless said otherwise.

#define QX_EACH_MEMBER(call) EachMember(m_Members, [&](ShapeByFrame* p) { p->call; });

// The dialog object is passed by reference through all members, so a member sees any change that a
// lower one made to it. The same holds for pGradientRefused.
void CShapeGroup::ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused)
{
    QX_EACH_MEMBER(ApplyFillPreview(dialog, pGradientRefused))
}

void CShapeGroup::RestoreFill() { QX_EACH_MEMBER(RestoreFill()) }
void CShapeGroup::EndFillPreview() { QX_EACH_MEMBER(EndFillPreview()) }
void CShapeGroup::ApplyBorderPreview(const QxBorderPreviewValues& dialog) { QX_EACH_MEMBER(ApplyBorderPreview(dialog)) }
void CShapeGroup::RestoreBorder() { QX_EACH_MEMBER(RestoreBorder()) }
void CShapeGroup::ApplyShadowPreview(const QxShadowPreviewValues& dialog) { QX_EACH_MEMBER(ApplyShadowPreview(dialog)) }
void CShapeGroup::RestoreShadow() { QX_EACH_MEMBER(RestoreShadow()) }
void CShapeGroup::AddToColourTable() { QX_EACH_MEMBER(AddToColourTable()) }
void CShapeGroup::InvertBodyColour() { QX_EACH_MEMBER(InvertBodyColour()) }

void CShapeGroup::ReplaceFoundColour(int index, COLORREF color, int transparency)
{
    QX_EACH_MEMBER(ReplaceFoundColour(index, color, transparency))
}

void CShapeGroup::ReplaceSetColour(int index, COLORREF color, int transparency)
{
    QX_EACH_MEMBER(ReplaceSetColour(index, color, transparency))
}

void CShapeGroup::RemoveAllEffects(BOOL* pHadEffects) { QX_EACH_MEMBER(RemoveAllEffects(pHadEffects)) }
void CShapeGroup::CloseOutlineIfSelected() { QX_EACH_MEMBER(CloseOutlineIfSelected()) }
void CShapeGroup::OpenOutlineIfSelected() { QX_EACH_MEMBER(OpenOutlineIfSelected()) }
void CShapeGroup::SmoothMotionOffIfSelected() { QX_EACH_MEMBER(SmoothMotionOffIfSelected()) }
void CShapeGroup::SmoothMotionOnIfSelected() { QX_EACH_MEMBER(SmoothMotionOnIfSelected()) }
void CShapeGroup::MakeMaskIfSelected() { QX_EACH_MEMBER(MakeMaskIfSelected()) }
void CShapeGroup::ClearMaskIfSelected() { QX_EACH_MEMBER(ClearMaskIfSelected()) }
void CShapeGroup::SetMaskDepthIfSelected(int depth) { QX_EACH_MEMBER(SetMaskDepthIfSelected(depth)) }
void CShapeGroup::SetSymbolBcOnIfSelected() { QX_EACH_MEMBER(SetSymbolBcOnIfSelected()) }
void CShapeGroup::SetSymbolBcOffIfSelected() { QX_EACH_MEMBER(SetSymbolBcOffIfSelected()) }
void CShapeGroup::SetFieldReadOnlyIfSelected(int value) { QX_EACH_MEMBER(SetFieldReadOnlyIfSelected(value)) }
void CShapeGroup::SetFieldXsIfSelected(int value) { QX_EACH_MEMBER(SetFieldXsIfSelected(value)) }
void CShapeGroup::SetFieldBorderIfSelected(int value) { QX_EACH_MEMBER(SetFieldBorderIfSelected(value)) }
void CShapeGroup::SetWordWrapIfSelected(int value) { QX_EACH_MEMBER(SetWordWrapIfSelected(value)) }
void CShapeGroup::SetFieldHtmlIfSelected(int value) { QX_EACH_MEMBER(SetFieldHtmlIfSelected(value)) }
void CShapeGroup::SetFieldMultilineIfSelected(int value) { QX_EACH_MEMBER(SetFieldMultilineIfSelected(value)) }
void CShapeGroup::SetFieldPasswordIfSelected(int value) { QX_EACH_MEMBER(SetFieldPasswordIfSelected(value)) }
void CShapeGroup::SetFieldScrollBarIfSelected(int value) { QX_EACH_MEMBER(SetFieldScrollBarIfSelected(value)) }
void CShapeGroup::SetBlendModeIfSelected(int mode) { QX_EACH_MEMBER(SetBlendModeIfSelected(mode)) }
void CShapeGroup::SetHitAreaIfSelected(int value) { QX_EACH_MEMBER(SetHitAreaIfSelected(value)) }
void CShapeGroup::SetLineSpacingIfSelected(int value) { QX_EACH_MEMBER(SetLineSpacingIfSelected(value)) }
void CShapeGroup::SetAlignmentIfSelected(int value) { QX_EACH_MEMBER(SetAlignmentIfSelected(value)) }

// The group adds no call for itself; apply runs only where a member chooses to run it. The
// function object is handed on by reference, so state it captures is shared across the whole
// group.
void CShapeGroup::ForEachSelectedComponent(const std::function<void(CComponentByFrame&)>& apply)
{
    QX_EACH_MEMBER(ForEachSelectedComponent(apply))
}

// The four sides and the flag are accumulators owned by the caller. They go through the members in
// turn and the group resets none of them, so the caller has to set their start values before the
// first call.
void CShapeGroup::AddSelectedBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft,
                                    int* pBottom, int* pTop, BOOL* pFlag)
{
    QX_EACH_MEMBER(AddSelectedBounds(scratch, origin, zoom, pRight, pLeft, pBottom, pTop, pFlag))
}

void CShapeGroup::AddBounds(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft, int* pBottom,
                            int* pTop, BOOL* pFlag)
{
    QX_EACH_MEMBER(AddBounds(scratch, origin, zoom, pRight, pLeft, pBottom, pTop, pFlag))
}

void CShapeGroup::AddBoundsIfMarked(CRect& scratch, CPoint origin, float zoom, int* pRight, int* pLeft,
                                    int* pBottom, int* pTop, BOOL* pFlag)
{
    QX_EACH_MEMBER(AddBoundsIfMarked(scratch, origin, zoom, pRight, pLeft, pBottom, pTop, pFlag))
}

void CShapeGroup::AddSelectedBoundsF(CPoint origin, float zoom, float* pRight, float* pLeft, float* pBottom,
                                     float* pTop, BOOL* pFlag)
{
    QX_EACH_MEMBER(AddSelectedBoundsF(origin, zoom, pRight, pLeft, pBottom, pTop, pFlag))
}

// All members are asked and the last answer counts, a null included, so this is not a search that
// ends at the first glyph.
CModifiedGlyph* CShapeGroup::GetModifiedGlyph(const CString& label)
{
    return LastAnswer(m_Members, [&](ShapeByFrame* p) { return p->GetModifiedGlyph(label); });
}

#undef QX_EACH_MEMBER

// The first member that answers yes (the pickers: the topmost first).

BOOL CShapeGroup::PickColourAt(CPoint point, CColourPickControl& control, const CDibSurface* pCanvas)
{
    // What is drawn on top is what the user sees at the point, so the topmost member has to be
    // asked first; its yes keeps the shapes hidden below it from overwriting the choice in
    // control.
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->PickColourAt(point, control, pCanvas); }, true);
}

BOOL CShapeGroup::PickGradientAt(CPoint point, CFillPreviewValues& dialog)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->PickGradientAt(point, dialog); }, true);
}

BOOL CShapeGroup::IsInstanceOfClip(CZivMovie* pMovie)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->IsInstanceOfClip(pMovie); });
}

BOOL CShapeGroup::HasSelectedButton()
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->HasSelectedButton(); });
}

BOOL CShapeGroup::HasSelectedTextOfType(int type, BOOL* pFlag)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->HasSelectedTextOfType(type, pFlag); });
}

// The three Uses questions on sound, bitmap and font stop at the first member that answers yes.
// They ask the members only; UsesStateHolder below also asks the group itself.
BOOL CShapeGroup::UsesSound(BOOL* pFlag, const CSwfSound* pSound)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->UsesSound(pFlag, pSound); });
}

BOOL CShapeGroup::UsesBitmap(BOOL* pFlag, const CShapeBitmap* pBitmap)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->UsesBitmap(pFlag, pBitmap); });
}

BOOL CShapeGroup::UsesFont(BOOL* pFlag, const CShapeFont* pFont)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->UsesFont(pFlag, pFont); });
}

ShapeByFrame* CShapeGroup::GetIfSelectedText()
{
    return FirstFound(m_Members, [&](ShapeByFrame* p) { return p->GetIfSelectedText(); }, true);
}

// A group's own definition: its state holders, the edit mark and the hide
// marks.

BOOL CShapeGroup::UsesStateHolder(BOOL* pFlag, const CGlyphHolder* pHolder)
{
    // The early return leaves pFlag as the member that answered yes left it. The base class is
    // asked only when none of the members uses the holder.
    if (AnyYes(m_Members, [&](ShapeByFrame* p) { return p->UsesStateHolder(pFlag, pHolder); }))
        return 1;
    return ShapeByFrame::UsesStateHolder(pFlag, pHolder);
}

BOOL CShapeGroup::IsSelectedInGroup()
{
    // When the whole group is selected, the answer rests on the group's own place: yes inside
    // another group, no at the top level. The members are not asked in that case, as they are
    // inside this group and not the selection itself.
    if (IsSelectedAsWhole())
        return HasGroupParent();
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->IsSelectedInGroup(); });
}

void CShapeGroup::MarkParentForEdit()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->MarkParentForEdit(); });
    ShapeByFrame::MarkParentForEdit();
}

void CShapeGroup::ResetParentFlagIfOf(CShapeParent* pParent)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->ResetParentFlagIfOf(pParent); });
    ShapeByFrame::ResetParentFlagIfOf(pParent);
}

void CShapeGroup::SetParentFlag()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SetParentFlag(); });
    ShapeByFrame::SetParentFlag();
}

void CShapeGroup::ResetParentFlagAndDeselect()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ResetParentFlagAndDeselect(); });
    // The members are handled whether or not the group is selected. Only the group's own part
    // depends on it, so this test must come after the loop.
    if (!IsSelected())
        return;
    SetVisible(0);
    m_bSelected = 0;
    // The mark sits on the definition, which other frames share, so clearing it reaches beyond
    // this one shape. A group without a definition is left with only its own flags cleared.
    if (m_pParent)
        m_pParent->m_bSelectedAll = 0;
}

// ---------------------------------------------------------------------------
// Bounds and hit testing

CRect& CShapeGroup::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                              float g, float h, BOOL bFlag)
{
    // The scale and the other factors are not applied to the union but passed to each member,
    // which applies them to its own rectangle; the union is then taken over the finished results.
    return UnionOf(m_Members, rect,
                   [&](ShapeByFrame* p, CRect& r) { p->GetBounds(r, origin, zoom, scale, c, d, e, f, g, h, bFlag); });
}

CRect& CShapeGroup::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                     float f, float g, float h, BOOL bFlag)
{
    (void)scale, (void)c, (void)d, (void)e, (void)f, (void)g, (void)h, (void)bFlag;
    // Whatever scale and factors the caller gives, the members get fixed ones: 1 for the first
    // three, 0 for the rest and for the flag. Only origin and zoom have an influence on the
    // result.
    return UnionOf(m_Members, rect, [&](ShapeByFrame* p, CRect& r) {
        p->GetControlBounds(r, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    });
}

// Answers an extent of zero and does not look at the members. A caller that wants the space the
// members take up has to use the bounds instead.
void CShapeGroup::GetXExtent(float& least, float& greatest)
{
    least = 0.0f;
    greatest = 0.0f;
}

void CShapeGroup::GetYExtent(float& least, float& greatest)
{
    least = 0.0f;
    greatest = 0.0f;
}

BOOL CShapeGroup::GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX, float fScaleY,
                                  float fSkew0, float fSkew1, int n1, int n2, int cx, int cy)
{
    BOOL bScaled = 0;
    // One pass gives both results: the rectangle through UnionOf and the merged answer through |=.
    // Stopping at the first yes would leave later members out of the rectangle.
    UnionOf(m_Members, rect, [&](ShapeByFrame* p, CRect& r) {
        bScaled |= p->GetEffectBounds(r, origin, zoom, fScale, fScaleX, fScaleY, fSkew0, fSkew1, n1, n2, cx, cy);
    });
    return bScaled;
}

BOOL CShapeGroup::ContainsPoint(CPoint point, CPoint origin, float zoom)
{
    return AnyYes(m_Members, [&](ShapeByFrame* p) { return p->ContainsPoint(point, origin, zoom); }, true);
}

// Measures the group in this frame and in pNext and writes eight numbers to v, which must have
// room for them. A rectangle (10, 20, 50, 100) gives centre 30 and 60, width 40 and height 80. The
// centre is in whole units: sides 0 and 5 have their centre at 2.
void CShapeGroup::GetTweenRects(BOOL bValid, CKeyFrame* pNext, CRect& rcThis, CRect& rcNext, int* v)
{
    // An invalid request still fills all outputs. The unset value in v tells a caller that nothing
    // was measured, while the two one-unit rectangles remain usable.
    if (!bValid) {
        for (int k = 0; k < 8; ++k)
            v[k] = kUnsetInt;
        rcThis.SetRect(0, 0, 1, 1);
        rcNext.SetRect(0, 0, 1, 1);
        return;
    }
    // Origin 0, zoom 1 and neutral factors give the plain size, independent of how the view is
    // scrolled or zoomed.
    GetBounds(rcThis, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The copy is the fallback for a missing next frame, a missing definition or a definition that
    // does not occur there: both halves of v are then equal and describe a group that stands
    // still.
    rcNext = rcThis;
    // The && binds before the ?, so the lookup runs only when both pointers are set. The partner
    // in the next frame is the shape with the same definition, not the one at the same index.
    if (ShapeByFrame* pOther = pNext && m_pParent ? pNext->FindShapeByParent(m_pParent, 0) : nullptr)
        pOther->GetBounds(rcNext, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // centre x, centre y, width, height of this frame, then of the next.
    v[0] = rcThis.CenterPoint().x;
    v[1] = rcThis.CenterPoint().y;
    v[2] = rcThis.Width();
    v[3] = rcThis.Height();
    v[4] = rcNext.CenterPoint().x;
    v[5] = rcNext.CenterPoint().y;
    v[6] = rcNext.Width();
    v[7] = rcNext.Height();
}

// ---------------------------------------------------------------------------
// Transforms that also move the group's bones

template <class Rule>
void CShapeGroup::TransformBones(ShapeByFrame* pSnapshot, Rule rule)
{
    // Bones follow only when the group is selected as a whole. When single members are transformed
    // inside it, the skeleton stays put.
    if (!m_pSkeleton || !IsSelectedAsWhole())
        return;
    // Without a snapshot, old and new bone are the same object. That works because each vertex is
    // read completely before it is written and no vertex depends on another.
    CSkeleton* pFrom = pSnapshot ? pSnapshot->GetSkeleton() : m_pSkeleton;
    if (!pFrom || pFrom->GetBoneCount() != m_pSkeleton->GetBoneCount())
        return;
    for (int b = 0; b < m_pSkeleton->GetBoneCount(); ++b) {
        ShapeByFrame* pBone = m_pSkeleton->GetBone(b);
        ShapeByFrame* pOld = pFrom->GetBone(b);
        // Bones are matched by index and then by vertex count. One pair that does not match is
        // skipped alone, while a different number of bones stops the whole step above.
        if (!pBone || !pOld || pBone->GetVertexCount() != pOld->GetVertexCount())
            continue;
        // The bone keeps its own position and only its vertices change, so these two values hold
        // for the whole inner loop.
        const float bx = pBone->GetX(), by = pBone->GetY();
        for (int k = 0; k < pBone->GetVertexCount(); ++k) {
            CVertexByFrame* v = pBone->GetVertex(k);
            CVertexByFrame* o = pOld->GetVertex(k);
            if (!v || !o)
                continue;
            // Vertices are stored relative to their bone, whereas the rules work on absolute
            // positions. A bone at 100 with a vertex at 20 gives 120; if the rule makes 150 of it,
            // the line below stores 50.
            float x = pOld->GetX() + o->GetX();
            float y = pOld->GetY() + o->GetY();
            rule(x, y);
            v->SetX(x - bx);
            v->SetY(y - by);
        }
    }
}

void CShapeGroup::MirrorX(float x0)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->MirrorX(x0); });
    // The distance to the axis changes sides: with x0 = 50 a point at 30 lands on 70. Applying it
    // twice gives the start position back, so no snapshot is needed.
    TransformBones(nullptr, [&](float& x, float&) { x = x0 + (x0 - x); });
}

void CShapeGroup::MirrorY(float y0)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->MirrorY(y0); });
    TransformBones(nullptr, [&](float&, float& y) { y = y0 + (y0 - y); });
}

int CShapeGroup::MoveIfSelected(float dx, float dy)
{
    int answer = 0;
    EachMember(m_Members, [&](ShapeByFrame* p) { answer = p->MoveIfSelected(dx, dy); });
    // Each member decides for itself whether it is selected. The bones have no such test of their
    // own here, so the group makes it once for all of them and moves them whole, without touching
    // their vertices.
    if (m_pSkeleton && IsSelectedAsWhole()) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = m_pSkeleton->GetBone(i))
                pBone->MoveBy(dx, dy);
        }
    }
    return answer;
}

void CShapeGroup::MoveFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        // Pairs as QX_PAIRED does; the bones need a separate step because they are not members and
        // PairedMember does not find them.
        ShapeByFrame* pRef = PairedMember(pReference, i);
        if (p && pRef)
            p->MoveFromReference(pRef, dx, dy);
    }
    CSkeleton* pFrom = pReference ? pReference->GetSkeleton() : nullptr;
    // The counts must agree, since the loop uses one index for both skeletons. The members above
    // have been moved by then, whatever this test says.
    if (m_pSkeleton && pFrom && IsSelectedAsWhole() && pFrom->GetBoneCount() == m_pSkeleton->GetBoneCount()) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            ShapeByFrame* pBone = m_pSkeleton->GetBone(i);
            ShapeByFrame* pOld = pFrom->GetBone(i);
            if (pBone && pOld) {
                // The position is set from the snapshot plus the full distance, not added to the
                // current one. A bone that began at 100 and gets dx = 5 and then dx = 8 ends at
                // 108, not at 113.
                pBone->SetXTranslate(pOld->GetX() + dx);
                pBone->SetYTranslate(pOld->GetY() + dy);
            }
        }
    }
}

namespace {

// The rules of the stretch, skew, rotate and taper transforms, for a point
// given by its position in the snapshot; single precision throughout.
struct StretchRule
{
    // a and b are the two x limits, c and d the two y limits; e and f belong to a and b, g and h
    // to c and d. A point on x = a moves by (b - a) * e, one on x = b by (b - a) * f.
    float a, b, c, d, e, f, g, h;
    void operator()(float& x, float& y) const
    {
        // Both results are computed from the old position, so x may be overwritten before y is
        // worked out.
        const float ox = x, oy = y;
        // With a = 0, b = 100, e = 0 and f = 0.5 the side at 0 stays, the point 40 moves to 60 and
        // the side at 100 moves to 150.
        x = ox + (ox - a) * f + (b - ox) * e;
        y = oy + (oy - c) * h + (d - oy) * g;
    }
};

struct SkewRule
{
    // The same eight values in the same order as in StretchRule, so the callers pass them on
    // alike; only their use differs.
    float a, b, c, d, e, f, g, h;
    void operator()(float& x, float& y) const
    {
        // The copies are necessary here: y is computed from the old x, and x has already been
        // changed when that line runs.
        const float ox = x, oy = y;
        // x shifts by an amount that depends on y. With c = 0, d = 100, g = 0 and h = 0.2, a point
        // at the height 50 moves 10 to the right, one at 100 moves 20 and one at 0 stays.
        x = ox + (oy - c) * h + (d - oy) * g;
        y = oy + (ox - a) * f + (b - ox) * e;
    }
};

} // namespace


void CShapeGroup::StretchFrom(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f, float g,
                              float h)
{
    // The members transform themselves from their partners first. The bone step then takes the
    // same eight values through StretchRule, so bones and members have to be kept on the same
    // arguments.
    QX_PAIRED(StretchFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pReference, StretchRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::StretchVerticesFrom(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f,
                                      float g, float h)
{
    QX_PAIRED(StretchVerticesFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pReference, StretchRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::SkewFrom(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f, float g,
                           float h)
{
    QX_PAIRED(SkewFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pReference, SkewRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::RotateFrom(ShapeByFrame* pReference, float a, float b, float c, float d, float sn, float cs,
                             float g, float h)
{
    // The pivot below is a fraction of the box: g = 0.5 and h = 0.5 put it in the middle, while 0
    // and 0 put it on (a, c).
    QX_PAIRED(RotateFrom(pRef, a, b, c, d, sn, cs, g, h))
    const float cx = a + (b - a) * g;
    const float cy = c + (d - c) * h;
    // The vertical distance is taken as cy - y and turned back at the end, because y grows
    // downwards. With the pivot at (0, 0), sn = 1 and cs = 0, the point (10, 0) goes to (0, -10),
    // a quarter turn anticlockwise on the screen.
    TransformBones(pReference, [&](float& x, float& y) {
        const float u = x - cx;
        const float w = cy - y;
        x = cx + (u * cs - w * sn);
        y = cy - (u * sn + w * cs);
    });
}

void CShapeGroup::TaperFrom(ShapeByFrame* pReference, float a, float b, float c, float d, float e, float f, float g,
                            float h, float l, float m)
{
    QX_PAIRED(TaperFrom(pRef, a, b, c, d, e, f, g, h, l, m))
    const float my = (c + d) / 2.0f;
    const float mx = (a + b) / 2.0f;
    // A side of zero length tapers nothing.
    if (d == c || b == a)
        return;
    // Both divisors are known to be non-zero here, as the return above has dealt with equal sides.
    // By that point the members are already tapered; only the bones are left out in that case.
    const float A = 1.0f / (d - c);
    const float B = 1.0f / (b - a);
    // mm and ll are the fixed lines of the taper, given as fractions of the box by m and l, in the
    // same way as the pivot in RotateFrom.
    const float mm = c + (d - c) * m;
    const float ll = a + (b - a) * l;
    TransformBones(pReference, [&](float& x, float& y) {
        const float ox = x, oy = y;
        // Only one direction is applied. If e or f is set, x is stretched about ll and y spreads
        // from or closes towards the middle my in proportion to the distance from ll; g and h then
        // have no effect on the bones.
        if (f != 0.0f || e != 0.0f) {
            x = ox + f * (ox - ll) + e * (ll - ox);
            y = oy + (ox - ll) * f * (oy - my) * B - B * (ll - ox) * e * (oy - my);
        } else {
            // y is assigned first, but both lines read only the saved ox and oy, so the order
            // makes no difference.
            y = oy + (oy - mm) * h + (mm - oy) * g;
            x = ox + (oy - mm) * h * (ox - mx) * A - A * (mm - oy) * g * (ox - mx);
        }
    });
}

// ---------------------------------------------------------------------------
// Tweens

void CShapeGroup::CountGroupTweens(int* pCount, int flag)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->CountTweenShapes(pCount, flag); });
}

// Builds the tweens of a group by preparing one set of override values and handing it to each
// member, so that the members grow, spin and fade about the whole group and not each about itself.
// Returns the last member's answer, or 0 without a definition or without members.
int CShapeGroup::BuildGroupTweens(CZivProjectFile* pDoc, int tweens, CKeyFrame* pNext, int nextTweens, CKeyFrame* pNext2,
                                  int next2Tweens, CKeyFrame* pNext3, CKeyFrame* pPrev, int prevTweens,
                                  CKeyFrame* pPrev2, int prev2Tweens, CKeyFrame* pPrev3, int prev3Tweens,
                                  const int* rectA, const int* rectB, int unused, int tweenSetting, int option,
                                  const float* floats6, const int* ints12)
{
    CShapeParent* p = m_pParent;
    if (!p)
        return 0;
    // Working copies, since the caller's arrays are const and FillEffectOverrides writes into
    // them. An array that was not given starts out as unset, which lets the group's own effects
    // fill it.
    float fl[6];
    int in[12];
    for (int k = 0; k < 6; ++k)
        fl[k] = floats6 ? floats6[k] : kUnsetFloat;
    for (int k = 0; k < 12; ++k)
        in[k] = ints12 ? ints12[k] : kUnsetInt;
    int rcA[4] = {0, 0, 0, 0}, rcB[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        rcA[k] = rectA ? rectA[k] : 0;
        rcB[k] = rectB ? rectB[k] : 0;
    }
    // This must run before the members are called, because they receive fl, in and both rectangles
    // as they stand after it.
    FillEffectOverrides(pNext, fl, in, rcA, rcB);
    // Counted once for the group, whatever the number of members.
    ++p->m_nTweenCounter;
    int answer = 0;
    EachMember(m_Members, [&](ShapeByFrame* m) {
        answer = m->BuildTweenShapes(pDoc, tweens, pNext, nextTweens, pNext2, next2Tweens, pNext3, pPrev, prevTweens,
                                     pPrev2, prev2Tweens, pPrev3, prev3Tweens, rcA, rcB, unused, tweenSetting,
                                     option, fl, in);
    });
    return answer;
}

// Turns the effects on the group's definition into values for its members. In fl, slots 0 and 1
// hold the scale, 2 and 3 the X factor, 4 and 5 the Y factor; in each pair the first is for this
// frame and the second for the next. A pair that is already set is kept, so values given from
// outside win over the group's own effects.
void CShapeGroup::FillEffectOverrides(CKeyFrame* pNext, float fl[6], int in[12], int rcA[4], int rcB[4])
{
    CShapeParent* p = m_pParent;
    if (!p)
        return;
    const int frame = m_nOccurrence;
    const int total = p->m_nTweenCount;
    // The even slots stand for this frame and are tested as a set; if one of them is missing, all
    // eight are measured anew.
    BOOL bCentreKnown = in[0] != kUnsetInt && in[2] != kUnsetInt && in[4] != kUnsetInt && in[6] != kUnsetInt;
    // Fills the centres, widths and heights of both frames from the group's
    // rectangles when an effect needs them and the caller gave none.
    auto fillRects = [&]() {
        // Runs at most once with effect: the flag is set at the end, so later effects reuse the
        // rectangles. When the caller gave the centres, its rectangles are left alone too.
        if (bCentreKnown)
            return;
        CRect rThis, rNext;
        int v[8];
        GetTweenRects(1, pNext, rThis, rNext, v);
        // The order changes here. GetTweenRects lists four values for this frame and then four for
        // the next, while in keeps the two frames side by side: centre x in 0 and 1, centre y in 2
        // and 3, width in 4 and 5, height in 6 and 7.
        in[0] = v[0], in[2] = v[1], in[4] = v[2], in[6] = v[3];
        in[1] = v[4], in[3] = v[5], in[5] = v[6], in[7] = v[7];
        rcA[0] = rThis.left, rcA[1] = rThis.top, rcA[2] = rThis.right, rcA[3] = rThis.bottom;
        rcB[0] = rNext.left, rcB[1] = rNext.top, rcB[2] = rNext.right, rcB[3] = rNext.bottom;
        bCentreKnown = 1;
    };
    if (fl[0] == kUnsetFloat) {
        BOOL bScales = 0;
        float s0 = 1.0f, s1 = 1.0f;
        // All transitions work on the same s0 and s1, so each one starts from what the previous
        // one left.
        for (int i = 0; i < p->GetTransitionCount(); ++i) {
            CEffect* e = p->GetTransition(i);
            e->AdjustScale(frame, 0, total, 0, &s0);
            e->AdjustScale(frame + 1, 0, total, 0, &s1);
            bScales |= e->IsExpand() || e->IsShrink();
        }
        // The scale is stored only when an expand or shrink effect is present. Otherwise the slots
        // remain unset, which is different from a scale of 1: nothing is measured and the members
        // get no override.
        if (bScales) {
            fillRects();
            fl[0] = s0;
            fl[1] = s1;
        }
    }
    // Handles one axis; slot is the place of this frame's value and slot + 1 that of the next
    // frame.
    auto spinPair = [&](int slot, bool bX) {
        if (fl[slot] != kUnsetFloat)
            return;
        float spin0 = 1.0f, rot0 = 1.0f, spin1 = 1.0f, rot1 = 1.0f;
        BOOL bAnswered = 0;
        for (int i = 0; i < p->GetSpinRotateCount(); ++i) {
            CEffect* e = p->GetSpinRotate(i);
            // Spin and rotate effects collect in separate factors. An effect that is neither gets
            // a null here and is skipped before either pointer is used.
            float* now = e->IsSpin() ? &spin0 : e->IsRotate() ? &rot0 : nullptr;
            float* next = e->IsSpin() ? &spin1 : &rot1;
            if (!now)
                continue;
            if (bX) {
                // Only the answer for this frame decides whether the pair is stored; the one for
                // the next frame is not looked at.
                bAnswered |= e->AdjustScaleX(frame, 0, total, 0, now) != 0;
                e->AdjustScaleX(frame + 1, 0, total, 0, next);
            } else {
                bAnswered |= e->AdjustScaleY(frame, 0, total, 0, now) != 0;
                e->AdjustScaleY(frame + 1, 0, total, 0, next);
            }
        }
        if (bAnswered) {
            fillRects();
            // The two kinds are combined by multiplying: a spin factor of 0.5 and a rotate factor
            // of 0.8 give 0.4. A kind that does not occur keeps its 1 and changes nothing.
            fl[slot] = spin0 * rot0;
            fl[slot + 1] = spin1 * rot1;
        }
    };
    spinPair(2, true);
    spinPair(4, false);
    // The colours are handled as one block: if the caller set either the body or the border value,
    // both are kept. Fades need no centre, so the rectangles are not measured for them.
    if (in[8] == kUnsetInt && in[10] == kUnsetInt) {
        BOOL bFades = 0;
        int body0 = 0, border0 = 0, body1 = 0, border1 = 0;
        for (int i = 0; i < p->GetTransitionCount(); ++i) {
            CEffect* e = p->GetTransition(i);
            e->AdjustColors(frame, 0, total, 0, &body0, &border0);
            e->AdjustColors(frame + 1, 0, total, 0, &body1, &border1);
            bFades |= e->IsFadeIn() || e->IsFadeOut();
        }
        // As with the scale, the slots are filled only when a fade in or a fade out is among the
        // transitions.
        if (bFades) {
            in[8] = body0, in[9] = body1, in[10] = border0, in[11] = border1;
        }
    }
}

// The members drop their links first and the base call then clears the group's own, which the loop
// does not touch.
void CShapeGroup::ClearTweenLink()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearTweenLink(); });
    ShapeByFrame::ClearTweenLink();
}

void CShapeGroup::LinkTween(CZivProjectFile* pDoc, CKeyFrame* pFrame)
{
    // Here the walk goes topmost first, the reverse of ClearTweenLink, and the group itself is
    // linked after all of its members.
    EachMemberReversed(m_Members, [&](ShapeByFrame* p) { p->LinkTween(pDoc, pFrame); });
    ShapeByFrame::LinkTween(pDoc, pFrame);
}
