// Objects > Add to Group: the selected objects of the current key frame go
// into a group that is selected with them, in every key frame of the movie
// being edited, in their stacking order: the objects below the group become
// its bottom members, those above it its top members. Unselected objects
// that lay between stay outside the group. A key frame that holds such an
// object but not the group gets an object of the group for it. The change
// is one undo step over the key frames it reaches.
#include "app/AddToGroupSelect.h"
#include "app/MainFrame.h"
#include "model/widgets/JQueryWidgets.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <memory>
#include <set>
#include <vector>

namespace {

constexpr UINT kAddToGroup = 33210;

BOOL IsPickedInFrame(const ShapeByFrame* pShape) { return pShape && pShape->IsSelected() && pShape->IsEditable(); }

} // namespace

BOOL CMainFrame::CanAddToGroup() const
{
    if (!m_bObjectsSelected || m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return FALSE;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    int nPicked = 0;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (IsPickedInFrame(pFrame->GetShape(i)))
            ++nPicked;
    return nPicked >= 2;
}

void CMainFrame::MapAddToGroupCommands()
{
    MapCommand(kAddToGroup, &CMainFrame::OnAddToGroup);
    MapUpdate(kAddToGroup, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddToGroup()); });
}

void CMainFrame::OnAddToGroup()
{
    if (!m_bObjectsSelected || m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    CKeyFrame* pCurrent = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pMovie || !pCurrent || pCurrent->GetShapeCount() == 0)
        return;

    // The target: the one selected group, or the one the author chooses.
    std::vector<ShapeByFrame*> groups;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pCurrent->GetShape(i);
            IsPickedInFrame(pShape) && DYNAMIC_DOWNCAST(CShapeGroup, pShape))
            groups.push_back(pShape);
    if (groups.empty()) {
        AfxMessageBox(AfxLoadStringOr(3213, "No group was selected. Select the group to be added to and all objects "
                                            "to add to the group."),
                      MB_OK);
        return;
    }
    CShapeParent* pGroupDef = groups.front()->GetParentShape();
    if (groups.size() > 1) {
        CAddToGroupSelect dlg;
        dlg.SetMainFrame(this);
        if (dlg.DoModal() != IDOK || !dlg.m_pChosenGroup)
            return;
        pGroupDef = dlg.m_pChosenGroup;
    }
    ShapeByFrame* pGroupHere = pCurrent->FindShapeByParent(pGroupDef);
    if (!pGroupDef || !pGroupHere)
        return;

    // The definitions that join, split by their side of the group here.
    std::set<CShapeParent*> below, above;
    const int nGroupIndex = pCurrent->IndexOfShape(pGroupHere);
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (i == nGroupIndex || !IsPickedInFrame(pShape) || !pShape->GetParentShape())
            continue;
        (i < nGroupIndex ? below : above).insert(pShape->GetParentShape());
    }
    if (below.empty() && above.empty())
        return;
    if (!below.empty())
        pDoc->m_AuditTrail.AddUserAction("Add to Group - part1");
    if (!above.empty())
        pDoc->m_AuditTrail.AddUserAction("Add to Group - part2");
    pMovie->DiscardGlyphHolderHistory();
    pDoc->ClearCopyBuffers();
    m_nObjectClipKind = 0;

    // An empty object of the group, for the key frames that lack one.
    std::unique_ptr<ShapeByFrame> pTemplate(pGroupHere->CloneUnderParent(pGroupDef));
    const int nChange = pDoc->NewObjectNumber();
    const CString label("Add to Group");
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        if (!pFrame)
            continue;
        BOOL bReached = 0;
        for (int i = 0; i < pFrame->GetShapeCount() && !bReached; ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                bReached = below.count(pShape->GetParentShape()) || above.count(pShape->GetParentShape());
        if (!bReached)
            continue;
        pFrame->NewModFrame(1, label, nChange);
        auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pFrame->FindShapeByParent(pGroupDef));
        if (!pGroup && pTemplate) {
            pGroup = DYNAMIC_DOWNCAST(CShapeGroup, pTemplate->CloneFrame());
            if (pGroup)
                pFrame->InsertShapeByLevel(pGroup);
        }
        if (!pGroup)
            continue;
        // Bottom to top: those below go under the members, those above on top.
        std::vector<ShapeByFrame*> under, over;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && below.count(pShape->GetParentShape()))
                under.push_back(pShape);
            else if (pShape && above.count(pShape->GetParentShape()))
                over.push_back(pShape);
        }
        int nAt = 0;
        for (ShapeByFrame* pShape : under) {
            pShape->Deselect();
            pFrame->RemoveShape(pShape);
            pGroup->InsertMemberAt(pShape, nAt++);
        }
        for (ShapeByFrame* pShape : over) {
            pShape->Deselect();
            pFrame->RemoveShape(pShape);
            pGroup->InsertMemberAt(pShape, pGroup->GetMemberCount());
        }
        // A widget joining a widget group is marked its member, as the
        // group's content dialog marks the ones it adds.
        for (const std::vector<ShapeByFrame*>* pList : {&under, &over})
            for (ShapeByFrame* pShape : *pList)
                QxMarkJQueryGroupMember(*pGroupDef, pShape->GetParentShape());
        if (f == m_nCurrentKeyFrame)
            pGroup->Select();
    }
    // Levels follow the new stacking order.
    pMovie->NumberParentsByFirstUse();
    pMovie->MarkChanged();
    pDoc->SetModifiedFlag(TRUE);
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
}
