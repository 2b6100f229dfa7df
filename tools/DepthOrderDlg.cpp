#include "tools/DepthOrderDlg.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/DefinitionStates.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <set>

CDepthOrderDlg::CDepthOrderDlg(UINT nIDTemplate, BOOL bAbove, CKeyFrame* pFrame, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_bAbove(bAbove), m_pFrame(pFrame)
{
    MapNotify(LBN_SELCHANGE, IDC_LIST_ABOVE, &CDepthOrderDlg::OnSelChange);
    MapNotify(LBN_SELCHANGE, IDC_LIST_BELOW, &CDepthOrderDlg::OnSelChange);
}

CShapeParent* CDepthOrderDlg::GetChosen() const
{
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_Listed.size()))
        return nullptr;
    return m_Listed[static_cast<size_t>(m_nChosen)];
}

void CDepthOrderDlg::BuildControls()
{
    SetTemplate(m_bAbove ? "Bring Shapes Forward" : "Send Shapes Backward", 236, 130);
    AddStatic(m_bAbove ? "Position shapes above:" : "Position shapes below:", IDC_STATIC, 7, 7, 120, 8);
    AddListBox(ListId(), 7, 18, 120, 86);
    AddButton("", ThumbnailId(), 136, 18, 92, 86, BS_OWNERDRAW);
    AddButton("Select", IDOK, 20, 110, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 76, 110, 50, 14);
}

BOOL CDepthOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Thumbnail.SubclassDlgItem(ThumbnailId(), this);
    CZivDoc* pDoc = QxGetDocument();
    m_Thumbnail.m_crBackground = pDoc ? pDoc->m_crBackground : RGB(255, 255, 255);
    Fill();
    return TRUE;
}

void CDepthOrderDlg::Fill()
{
    m_Listed.clear();
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(ListId())));
    const int nCount = m_pFrame ? m_pFrame->GetShapeCount() : 0;
    int nSelected = -1;
    if (m_bAbove) {
        for (int i = nCount - 1; i >= 0 && nSelected < 0; --i)
            if (m_pFrame->GetShape(i) && m_pFrame->GetShape(i)->IsSelected())
                nSelected = i;
    } else {
        for (int i = 0; i < nCount && nSelected < 0; ++i)
            if (m_pFrame->GetShape(i) && m_pFrame->GetShape(i)->IsSelected())
                nSelected = i;
    }
    if (nSelected >= 0) {
        const auto add = [&](int i) {
            ShapeByFrame* pShape = m_pFrame->GetShape(i);
            CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
            if (!pParent || pParent->IsKeptOutOfDepthLists())
                return;
            CString name;
            pParent->GetName(name);
            m_Listed.push_back(pParent);
            if (pList)
                pList->AddString(name);
        };
        if (m_bAbove)
            for (int i = nCount - 1; i > nSelected; --i)
                add(i);
        else
            for (int i = nSelected - 1; i >= 0; --i)
                add(i);
    }
    m_nChosen = 0;
    if (pList && !m_Listed.empty())
        pList->SetCurSel(0);
    ShowRow(0);
}

void CDepthOrderDlg::ShowRow(int nRow)
{
    m_Thumbnail.m_pShape = nullptr;
    if (m_pFrame && nRow >= 0 && nRow < static_cast<int>(m_Listed.size()))
        m_Thumbnail.m_pShape = m_pFrame->FindShapeByParent(m_Listed[static_cast<size_t>(nRow)]);
    if (m_Thumbnail.GetSafeHwnd())
        m_Thumbnail.Invalidate();
}

void CDepthOrderDlg::OnSelChange()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(ListId())));
    m_nChosen = pList ? std::max(0, pList->GetCurSel()) : 0;
    ShowRow(m_nChosen);
}

void CDepthOrderDlg::OnOK()
{
    // The list's cursor row is the choice, whether or not a notification came.
    OnSelChange();
    CDialog::OnOK();
}

namespace {

// The object a frame's moved objects go next to: the topmost at or below
// the target's level (bring), the bottommost at or above it (send); -1 when
// the frame holds none.
int FindAnchor(const CKeyFrame* pFrame, int nTarget, BOOL bAbove)
{
    const int n = pFrame->GetShapeCount();
    if (bAbove) {
        for (int i = n - 1; i >= 0; --i)
            if (pFrame->GetShape(i) && pFrame->GetShape(i)->GetLevel() <= nTarget)
                return i;
    } else {
        for (int i = 0; i < n; ++i)
            if (pFrame->GetShape(i) && pFrame->GetShape(i)->GetLevel() >= nTarget)
                return i;
    }
    return -1;
}

// The frame's new order as positions into its present list; empty when the
// frame keeps its order.
std::vector<int> NewOrder(const CKeyFrame* pFrame, const std::set<CShapeParent*>& marked, int nTarget, BOOL bAbove)
{
    const int n = pFrame->GetShapeCount();
    if (n < 2)
        return {};
    const int p = FindAnchor(pFrame, nTarget, bAbove);
    if (p < 0)
        return {};
    // Positions, not objects: the order then applies as well to the copies
    // an undo step makes.
    std::vector<int> moved, before, after;
    for (int i = 0; i < n; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && marked.count(pShape->GetParentShape()))
            moved.push_back(i);
        else if (bAbove ? i <= p : i < p)
            before.push_back(i);
        else
            after.push_back(i);
    }
    if (moved.empty())
        return {};
    std::vector<int> order = before;
    order.insert(order.end(), moved.begin(), moved.end());
    order.insert(order.end(), after.begin(), after.end());
    for (int i = 0; i < n; ++i)
        if (order[static_cast<size_t>(i)] != i)
            return order;
    return {};
}

// A mask masks the objects directly below it down to its masking depth; in
// the new order no mask may lie within that range of another mask.
BOOL MasksOverlap(const CKeyFrame* pFrame, const std::vector<int>& order)
{
    const auto at = [&](size_t i) { return pFrame->GetShape(order[i]); };
    for (size_t i = 0; i < order.size(); ++i) {
        if (!at(i) || !at(i)->IsMask())
            continue;
        for (size_t j = i + 1; j < order.size(); ++j) {
            ShapeByFrame* pAbove = at(j);
            if (pAbove && pAbove->IsMask() && pAbove->GetParentShape() &&
                pAbove->GetParentShape()->GetMaskDepth() >= static_cast<int>(j - i))
                return 1;
        }
    }
    return 0;
}

} // namespace

int QxMoveDefinitionsByDepth(CZivMovie* pMovie, const std::set<CShapeParent*>& marked, CShapeParent* pTarget,
                             BOOL bAbove, const CString& label, int nChange)
{
    if (!pMovie || !pTarget || marked.empty() || marked.count(pTarget))
        return 0;
    // Levels follow the stacking order of the key frames. They are the
    // movie's, outside the versions: the versions note them for undo, and
    // a move that changes no frame leaves them as they were.
    const CDefinitionStates before(pMovie);
    pMovie->NumberParentsByFirstUse();
    const int nTarget = pTarget->GetLevel();
    // Every frame's new order is worked out and checked before any frame
    // changes, so that a refusal leaves the movie as it was.
    std::vector<std::pair<CKeyFrame*, std::vector<int>>> changes;
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        if (!pFrame)
            continue;
        std::vector<int> order = NewOrder(pFrame, marked, nTarget, bAbove);
        if (order.empty())
            continue;
        if (MasksOverlap(pFrame, order)) {
            before.RestoreLevels();
            AfxMessageBox(AfxLoadStringOr(
                              2073, "Mask would fall within masking depth of another mask so level change is cancelled"),
                          MB_OK);
            return -1;
        }
        changes.emplace_back(pFrame, std::move(order));
    }
    if (changes.empty()) {
        before.RestoreLevels();
        return 0;
    }
    // One undo step over every key frame the change reaches.
    if (nChange == 0) {
        CZivDoc* pDoc = QxGetDocument();
        nChange = pDoc ? pDoc->NewObjectNumber() : 0;
    }
    for (auto& [pFrame, order] : changes) {
        pFrame->NewModFrame(1, label, nChange);
        std::vector<ShapeByFrame*> shapes;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            shapes.push_back(pFrame->GetShape(i));
        for (size_t i = 0; i < order.size(); ++i)
            pFrame->SetShapeAt(shapes[static_cast<size_t>(order[i])], static_cast<int>(i));
    }
    pMovie->NumberParentsByFirstUse();
    before.NoteChanges(pMovie, changes.front().first);
    return 1;
}

BOOL QxMoveSelectionByDepth(CZivMovie* pMovie, CKeyFrame* pCurrent, CShapeParent* pTarget, BOOL bAbove)
{
    if (!pMovie || !pCurrent || !pTarget)
        return 0;
    std::set<CShapeParent*> marked;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (pShape && pShape->IsSelected() && pShape->GetParentShape() && pShape->GetParentShape() != pTarget)
            marked.insert(pShape->GetParentShape());
    }
    return QxMoveDefinitionsByDepth(pMovie, marked, pTarget, bAbove, CString("Change Depth"), 0) > 0;
}
