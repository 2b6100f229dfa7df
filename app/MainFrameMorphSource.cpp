// Objects > Advanced > Morph Source...: from the current key frame to the
// last, the one selected object either continues the definition of an
// object of the previous key frame (so that the tween morphs out of that
// object) or, with "None", gets a definition of its own (so that it no
// longer morphs from the previous key frame). The change rebinds
// definitions, which the edit history cannot hold: the key frames it
// reaches keep only their current state.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/MorphSourceDlg.h"

#include <typeinfo>

namespace {

constexpr UINT kMorphSource = 32889;
constexpr UINT kGroupItemsMessage = 2072;   // "Not yet working for group items."
constexpr UINT kTargetKindMessage = 2076;   // "Unable to change the morph source of text or a symbol."
constexpr UINT kSourceKindMessage = 2077;   // "Unable to set the morph source to text, a symbol, or a group."

bool IsGroup(const ShapeByFrame* pShape)
{
    return pShape->GetParentShape() && pShape->GetParentShape()->IsGroup();
}

// Selected objects, a group counting its selected members instead of itself.
int CountSelected(const ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    if (IsGroup(pShape)) {
        int count = 0;
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            count += CountSelected(pShape->GetMember(i));
        return count;
    }
    return pShape->IsSelected() ? 1 : 0;
}

// False for a selected object whose definition cannot take another one:
// text and symbols, and anything not drawn as an outline of points (a
// text field or a picture would be bound to a definition of another
// kind); a group answers for its members.
bool CanChangeMorphSource(const ShapeByFrame* pShape)
{
    if (!pShape)
        return true;
    if (IsGroup(pShape)) {
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            if (!CanChangeMorphSource(pShape->GetMember(i)))
                return false;
        return true;
    }
    if (!pShape->IsSelected())
        return true;
    return !pShape->IsText() && !pShape->IsSymbol() && pShape->HasVertexList();
}

// A copy of the vertex definition, carrying no per-frame vertex yet.
CVertexParent* FreshCopy(const CVertexParent* pVertexParent)
{
    CVertexParent* pCopy = pVertexParent ? pVertexParent->Clone() : nullptr;
    if (pCopy)
        pCopy->ResetRefCount();
    return pCopy;
}

// After a rebinding the key frame's order may break the stacking levels:
// the first object below the level of the one before it goes just above
// the nearest earlier object of a lower level (to the bottom without one).
void RestoreLevelOrder(CKeyFrame* pFrame)
{
    for (int k = 1; k < pFrame->GetShapeCount(); ++k) {
        ShapeByFrame* pShape = pFrame->GetShape(k);
        ShapeByFrame* pBefore = pFrame->GetShape(k - 1);
        if (!pShape || !pBefore || pShape->GetLevel() >= pBefore->GetLevel())
            continue;
        int at = 0;
        for (int m = k - 1; m >= 0; --m) {
            if (ShapeByFrame* pEarlier = pFrame->GetShape(m); pEarlier && pEarlier->GetLevel() < pShape->GetLevel()) {
                at = m + 1;
                break;
            }
        }
        pFrame->RemoveShape(pShape);
        pFrame->InsertShape(pShape, at);
        return;
    }
}

} // namespace

void CMainFrame::MapMorphSourceCommands()
{
    MapCommand(kMorphSource, [this] { OnMorphSource(); });
    MapUpdate(kMorphSource, [this](CCmdUI* pCmdUI) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = CurrentKeyFrame();
        int selected = 0;
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            selected += CountSelected(pFrame->GetShape(i));
        pCmdUI->Enable(m_bObjectsSelected && pFrame && pDoc->GetVisibleFrameNumber(m_nCurrentKeyFrame) > 0 &&
                       pFrame->GetShapeCount() > 0 && selected == 1 && !m_bPlaying && !m_bBonesMode &&
                       !IsEditingButtonMovie());
    });
}

void CMainFrame::OnMorphSource()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (!pMovie || !pCurrent)
        return;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (!pShape)
            continue;
        if (pShape->IsSelectedGroupItem() || (IsGroup(pShape) && pShape->IsSelectedAndEditable())) {
            AfxMessageBox(AfxLoadStringOr(kGroupItemsMessage, "Not yet working for group items."), MB_OK);
            return;
        }
        if (!CanChangeMorphSource(pShape)) {
            AfxMessageBox(AfxLoadStringOr(kTargetKindMessage, "Unable to change the morph source of text or a symbol."),
                          MB_OK);
            return;
        }
    }
    if (pDoc->GetVisibleFrameNumber(m_nCurrentKeyFrame) <= 0)
        return;

    CMorphSourceDlg dlg(this);
    dlg.m_pOwner = this;
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->GetAuditTrail().AddUserAction("Morph Source");

    CShapeParent* pTarget = nullptr;
    for (int i = 0; i < pCurrent->GetShapeCount() && !pTarget; ++i)
        if (const ShapeByFrame* pShape = pCurrent->GetShape(i); pShape && pShape->IsSelected() && !IsGroup(pShape))
            pTarget = pShape->GetParentShape();
    if (!pTarget)
        return;
    const int last = pDoc->GetKeyFrameCount() - 1;
    const int chosen = dlg.GetChosen();

    if (chosen >= 1) {
        if (chosen > static_cast<int>(dlg.GetCandidates().size()))
            return;
        const CMorphSourceDlg::Candidate& candidate = dlg.GetCandidates()[static_cast<size_t>(chosen - 1)];
        // A definition that is itself selected later on is the object's own.
        if (candidate.bFoundSelected)
            return;
        CShapeParent* pSource = candidate.pParent;
        // Only an outline of the same kind can carry the object's points.
        if (!pSource || pSource->IsText() || pSource->IsSymbolDefinition() || pSource->IsGroup() ||
            typeid(*pSource) != typeid(*pTarget)) {
            AfxMessageBox(
                AfxLoadStringOr(kSourceKindMessage, "Unable to set the morph source to text, a symbol, or a group."),
                MB_OK);
            return;
        }
        // The source gains the target's extra points, so that every vertex
        // of the object finds a definition.
        for (int k = pSource->GetVertexParentCount(); k < pTarget->GetVertexParentCount(); ++k)
            if (CVertexParent* pCopy = FreshCopy(pTarget->GetVertexParent(k)))
                pSource->AddVertexParent(pCopy);
        pDoc->ClearCopyBuffers();
        for (int f = m_nCurrentKeyFrame; f <= last; ++f) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(f);
            if (!pFrame)
                continue;
            pFrame->DiscardOtherMods();
            pFrame->ReplaceDefinition(pTarget, pSource);
            RestoreLevelOrder(pFrame);
        }
    } else {
        CKeyFrame* pPrevious = m_nCurrentKeyFrame >= 1 ? pDoc->GetKeyFrame(m_nCurrentKeyFrame - 1) : nullptr;
        if (!pPrevious || !pPrevious->UsesParent(pTarget))
            return;
        CString name;
        pDoc->GetNewShapeName(name);
        CShapeParent* pFresh = pTarget->CloneWithName(name);
        if (!pFresh)
            return;
        pDoc->ClearCopyBuffers();
        for (int f = 0; f <= last; ++f)
            if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f))
                pFrame->DiscardOtherMods();
        // The new definition takes the old one's level; the old one and
        // everything above it go up one.
        const int level = pTarget->GetLevel();
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
            if (CShapeParent* pParent = pMovie->GetShapeParent(i); pParent && pParent->GetLevel() >= level)
                pParent->SetLevel(pParent->GetLevel() + 1);
        pDoc->AddShapeParent(pFresh);
        pFresh->SetLevel(level);
        for (int k = 0; k < pTarget->GetVertexParentCount(); ++k)
            if (CVertexParent* pCopy = FreshCopy(pTarget->GetVertexParent(k)))
                pFresh->AddVertexParent(pCopy);
        for (int f = m_nCurrentKeyFrame; f <= last; ++f)
            if (CKeyFrame* pFrame = pDoc->GetKeyFrame(f))
                pFrame->ReplaceDefinition(pTarget, pFresh);
    }
    pDoc->SetModifiedFlag(TRUE);
    InvalidateView(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
}
