/*
 * Keeps the objects tree and the current key frame in step in both directions. Rebuild empties the
 * tree and has the frame's objects insert their entries; ShowSelection only moves the highlight
 * while the entries still match the frame, and otherwise rebuilds. OnTreeSelection goes the other
 * way and has the objects read their entries. m_pCurrent records which frame the entries belong
 * to, and m_bApplying holds off refreshes meanwhile.
 */
#include "app/ShapeList.h"

#include "app/MainFrame.h"
#include "app/ShapesDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(CShapeList, CTreeList)

namespace {

constexpr UINT kListOfObjects = 4144;
constexpr int kRootImage = 13;

} // namespace

CShapeList::CShapeList(CMainFrame* pMainFrame) : CTreeList(kListOfObjects, pMainFrame) {}

CShapeTreeCtrl* CShapeList::GetTree() const
{
    // Null is a normal answer, as when the panel is closed or has no window yet, so callers must
    // check for it.
    auto* pPanel = m_pMainFrame && m_pMainFrame->m_bShapesDlgOpen ? dynamic_cast<CShapesDlg*>(m_pMainFrame->m_pShapesDlg)
                                                                  : nullptr;
    CShapeTreeCtrl* pTree = pPanel && pPanel->GetSafeHwnd() ? pPanel->GetTree() : nullptr;
    return pTree && pTree->GetSafeHwnd() ? pTree : nullptr;
}

CKeyFrame* CShapeList::CurrentKeyFrame() const
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    return pDoc ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
}

void CShapeList::Rebuild(BOOL /*bFull*/)
{
    CShapeTreeCtrl* pTree = GetTree();
    // A selection being applied from the tree does not pull the tree away
    // under it; the refresh that follows shows the result.
    if (!pTree || m_bApplying)
        return;
    m_pCurrent = CurrentKeyFrame();
    pTree->DeleteAllItems();
    pTree->ResetSelectionState();
    const HTREEITEM hRoot = pTree->InsertItem(AfxLoadStringOr(2289, "Objects"), kRootImage, kRootImage);
    if (m_pCurrent) {
        m_pCurrent->TakeChangedMark();
        // Entries are appended, so walking down from the last index puts the highest on top:
        // shapes 0, 1, 2 are listed as 2, 1, 0. IsTreeOf relies on this order.
        for (int i = m_pCurrent->GetShapeCount() - 1; i >= 0; --i)
            if (ShapeByFrame* pShape = m_pCurrent->GetShape(i))
                pShape->InsertTreeItem(pTree, hRoot);
    }
    pTree->Expand(hRoot, TVE_EXPAND);
    if (m_pCurrent)
        for (int i = 0; i < m_pCurrent->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = m_pCurrent->GetShape(i); pShape && pShape->IsSelected())
                pShape->SelectTreeItem(pTree);
    pTree->Invalidate(FALSE);
}

void CShapeList::AddObject(ShapeByFrame* pShape)
{
    CShapeTreeCtrl* pTree = GetTree();
    const HTREEITEM hRoot = pTree ? pTree->GetRootItem() : nullptr;
    if (!pShape || !hRoot)
        return;
    CString name;
    pShape->GetName(name);
    pShape->SetTreeName(name);
    int nImage = 0, nSelected = 0;
    pShape->GetTreeImages(nImage, nSelected, 0);
    // The top place fits the order of Rebuild when the object is the frame's last; elsewhere
    // IsTreeOf finds a mismatch and the next ShowSelection rebuilds.
    const HTREEITEM hItem = pTree->InsertItem(name, nImage, nSelected, hRoot, TVI_FIRST);
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(static_cast<CTreeItem*>(pShape)));
    pShape->SetHTreeItem(hItem);
    pTree->Expand(hRoot, TVE_EXPAND);
    // The entry is already in place, so the mark is taken here to spare ShowSelection a full
    // rebuild.
    if (CKeyFrame* pFrame = CurrentKeyFrame())
        pFrame->TakeChangedMark();
}

BOOL CShapeList::IsTreeOf(const CKeyFrame* pFrame) const
{
    CShapeTreeCtrl* pTree = GetTree();
    const HTREEITEM hRoot = pTree ? pTree->GetRootItem() : nullptr;
    if (!pFrame || pFrame != m_pCurrent || !hRoot)
        return FALSE;
    HTREEITEM hItem = pTree->GetChildItem(hRoot);
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        // The item data holds the CTreeItem base pointer, whose address may differ from the
        // object's own, so the object is cast the same way before comparing.
        if (!hItem || pTree->GetItemData(hItem) != reinterpret_cast<DWORD_PTR>(static_cast<const CTreeItem*>(pShape)))
            return FALSE;
        hItem = pTree->GetNextSiblingItem(hItem);
    }
    // An entry left over means that an object has gone from the frame.
    return hItem == nullptr;
}

void CShapeList::ShowSelection()
{
    CShapeTreeCtrl* pTree = GetTree();
    if (!pTree || m_bApplying)
        return;
    CKeyFrame* pFrame = CurrentKeyFrame();
    // The items of another key frame's objects, or of objects that came or
    // went since the build, cannot show this frame's selection.
    if (!pFrame) {
        Rebuild(1);
        return;
    }
    if (pFrame->TakeChangedMark() || !IsTreeOf(pFrame)) {
        Rebuild(1);
        return;
    }
    // SelectTreeItemAdd empties the old selection only when it meets a selected object; with none
    // selected, this loop alone removes the highlight.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->DeselectTreeItem(pTree);
    BOOL bFirst = 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->SelectTreeItemAdd(pTree, &bFirst);
    pTree->Invalidate(FALSE);
}

void CShapeList::OnTreeSelection(HTREEITEM /*hItem*/)
{
    CShapeTreeCtrl* pTree = GetTree();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    CKeyFrame* pFrame = CurrentKeyFrame();
    if (!pTree || !pDoc || !pFrame || m_bApplying || m_pMainFrame->m_bPlaying)
        return;
    // A tree that shows objects that are no longer the frame's applies
    // nothing (the next refresh builds it again).
    if (!IsTreeOf(pFrame))
        return;
    // Until the reset, Rebuild, ShowSelection and a nested OnTreeSelection return at once, so a
    // refresh cannot delete entries that SelectFromTree is still reading. A return added in
    // between would leave the tree frozen.
    m_bApplying = 1;
    m_pMainFrame->MarkSelectionForOtherFrames();
    m_pMainFrame->SwitchToSelectTool(pFrame);
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->SelectFromTree(pDoc, pTree, pFrame);
    m_pMainFrame->UpdateSelectionState();
    m_pMainFrame->UpdateFromSelectedShape(nullptr);
    m_bApplying = 0;
    if (CZivView* pView = m_pMainFrame->GetView())
        pView->Invalidate(FALSE);
    m_pMainFrame->MarkTimelineRowsDirty();
    pTree->Invalidate(FALSE);
}
