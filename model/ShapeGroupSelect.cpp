// CShapeGroup: selection, locking and the edits that change the member list.
// A group can be selected as a whole or the user can work on members inside
// it: selecting a group passes the call on to its members, which mark their
// own state, and then marks the group's.
#include "model/ShapeGroup.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/SelectionScope.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

namespace {

template <class Fn>
void EachMember(const CTypedPtrArray<CObArray, ShapeByFrame*>& members, Fn fn)
{
    for (int i = 0; i < members.GetSize(); ++i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

// The key frame being edited, which forgets the shapes taken out of it.
CKeyFrame* QxCurrentKeyFrame()
{
    CZivProject* pProject = QxGetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    return pMovie ? pMovie->GetCurrentKeyFrame() : nullptr;
}

} // namespace

BOOL CShapeGroup::IsSelectedGroupItem() const
{
    if (IsSelected())
        return 0;
    BOOL bFound = 0;
    EachMember(m_Members, [&](const ShapeByFrame* p) { bFound = bFound || p->IsSelected() || p->IsSelectedGroupItem(); });
    return bFound;
}

void CShapeGroup::Select()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->Select(); });
    m_bSelected = 1;
}

void CShapeGroup::Deselect()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->Deselect(); });
    ShapeByFrame::Deselect();
}

void CShapeGroup::SelectInAllFrames()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SelectInAllFrames(); });
    ShapeByFrame::SelectInAllFrames();
}

void CShapeGroup::SelectToFirstFrame()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SelectToFirstFrame(); });
    SelectThroughFrames(1);
    if (m_pParent)
        m_pParent->m_bSelectedAll = 0;
}

void CShapeGroup::SelectToLastFrame()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SelectToLastFrame(); });
    SelectThroughFrames(0);
    if (m_pParent)
        m_pParent->m_bSelectedAll = 0;
}

void CShapeGroup::MarkParentIfSelected()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->MarkParentIfSelected(); });
    if (IsSelectedAsWhole())
        m_pParent->m_bMarked = 1;
}

int* CShapeGroup::CollectSelectedParent(int* pCount)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->CollectSelectedParent(pCount); });
    int* pResult = ShapeByFrame::CollectSelectedParent(pCount);
    if (pResult && m_pParent)
        m_pParent->m_bEditMark = 1;
    return pResult;
}

void CShapeGroup::SelectIfParentMarked()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SelectIfParentMarked(); });
    if (m_pParent && m_pParent->m_bEditMark)
        m_bSelected = 1;
}

void CShapeGroup::SelectIfParentSelected()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->SelectIfParentSelected(); });
    if (m_pParent && m_pParent->m_bSelectedAll)
        m_bSelected = 1;
}

void CShapeGroup::PushSelectEdit(CZivProjectFile* pDoc)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->PushSelectEdit(pDoc); });
    if (IsSelectedAsWhole()) {
        // Without the document, the published scope (as when no window exists).
        QxSelectShapeInScope(this, pDoc ? QxModelHost().SelectionScope() : QxMainWindow().nSelectionScope);
    }
}

void CShapeGroup::PropagateSelection()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->PropagateSelection(); });
    if (IsSelectedAsWhole()) {
        QxSelectShapeInScope(this, QxModelHost().SelectionScope());
    }
}

void CShapeGroup::UnselectWithBones(BOOL bClearDefinition)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->UnselectWithBones(bClearDefinition); });
    ShapeByFrame::UnselectWithBones(bClearDefinition);
}

BOOL CShapeGroup::IsSelectedAndEditable() const
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p && p->IsSelectedAndEditable())
            return 1;
    }
    return 0;
}

BOOL CShapeGroup::HasSelection()
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p && p->HasSelection())
            return 1;
    }
    return 0;
}

BOOL CShapeGroup::CountSelectedGroups(BOOL* pFound)
{
    if (IsSelectedAsWhole()) {
        // The group counts as one selected group; a second one fails.
        if (*pFound)
            return 0;
        *pFound = 1;
        return 1;
    }
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p && !p->CountSelectedGroups(pFound))
            return 0;
    }
    return 1;
}

BOOL CShapeGroup::FindSelectedButton()
{
    // The group itself is never the found button.
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p && !p->FindSelectedButton())
            return 0;
    }
    return 1;
}

ShapeByFrame* CShapeGroup::GetIfSelected()
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (ShapeByFrame* pFound = p ? p->GetIfSelected() : nullptr)
            return pFound;
    }
    return nullptr;
}

void CShapeGroup::ToggleLock()
{
    if (!IsSelected() || !m_pParent)
        return;
    m_pParent->m_bLocked = !m_pParent->m_bLocked;
    const BOOL bLock = m_pParent->m_bLocked;
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetLock(bLock); });
}

void CShapeGroup::SetLock(BOOL bLock)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->SetLock(bLock); });
    ShapeByFrame::SetLock(bLock);
}

// ---------------------------------------------------------------------------
// Edits that change the member list

ShapeByFrame* CShapeGroup::ReplaceMemberOfParent(CShapeParent* pParent, ShapeByFrame* pNew)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember)
            continue;
        if (pMember->GetParentShape() == pParent) {
            m_Members.SetAt(i, pNew);
            if (pNew)
                LinkMember(pNew, 1, 1);
            pMember->SetGroupParent(nullptr);
            if (CKeyFrame* pFrame = QxCurrentKeyFrame())
                pFrame->ForgetShape(pMember);
            return pMember;
        }
        if (pMember->IsMarked()) {
            if (ShapeByFrame* pFound = pMember->ReplaceMemberOfParent(pParent, pNew))
                return pFound;
        }
    }
    return nullptr;
}

BOOL CShapeGroup::ReplaceMemberWithSameParent(ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember)
            continue;
        if (!pMember->IsMarked() && pMember->GetParentShape() == pShape->GetParentShape()) {
            InsertMember(pShape, i);
            pShape->SetGroupParent(m_pParent);
            if (CKeyFrame* pFrame = QxCurrentKeyFrame())
                pFrame->ForgetShape(pMember);
            RemoveMember(pMember);
            delete pMember;
            return 1;
        }
        if (pMember->ReplaceMemberWithSameParent(pShape))
            return 1;
    }
    return 0;
}

BOOL CShapeGroup::DeleteSelectedMembers(CKeyFrame* pFrame)
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* pMember = m_Members.GetAt(i);
        if (!pMember)
            continue;
        auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pMember);
        BOOL bGoes = 0;
        if (pGroup && !pGroup->IsSelectedAsWhole())
            bGoes = pGroup->DeleteSelectedMembers(pFrame);
        else
            bGoes = pMember->IsSelected() && pMember->IsEditable();
        if (bGoes) {
            if (pFrame)
                pFrame->ForgetShape(pMember);
            RemoveMember(pMember);
            delete pMember;
        }
    }
    return GetMemberCount() == 0;
}
