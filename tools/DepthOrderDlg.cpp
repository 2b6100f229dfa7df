#include "tools/DepthOrderDlg.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"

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

BOOL QxMoveSelectionByDepth(CZivMovie* pMovie, CKeyFrame* pCurrent, CShapeParent* pTarget, BOOL bAbove)
{
    if (!pMovie || !pCurrent || !pTarget)
        return 0;
    // Levels follow the stacking order of the key frames.
    pMovie->NumberParentsByFirstUse();
    std::set<CShapeParent*> marked;
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pCurrent->GetShape(i);
        if (pShape && pShape->IsSelected() && pShape->GetParentShape() && pShape->GetParentShape() != pTarget)
            marked.insert(pShape->GetParentShape());
    }
    if (marked.empty())
        return 0;
    const int nTarget = pTarget->GetLevel();
    // One undo step over every key frame the change reaches.
    CZivDoc* pDoc = QxGetDocument();
    const int nChange = pDoc ? pDoc->NewObjectNumber() : 0;
    const CString label("Change Depth");
    BOOL bChanged = 0;
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        if (!pFrame)
            continue;
        const int n = pFrame->GetShapeCount();
        if (n < 2)
            continue;
        // The object the moved ones go next to: the topmost at or below
        // the target's level (bring), the bottommost at or above it (send).
        int p = -1;
        if (bAbove) {
            for (int i = n - 1; i >= 0 && p < 0; --i)
                if (pFrame->GetShape(i) && pFrame->GetShape(i)->GetLevel() <= nTarget)
                    p = i;
        } else {
            for (int i = 0; i < n && p < 0; ++i)
                if (pFrame->GetShape(i) && pFrame->GetShape(i)->GetLevel() >= nTarget)
                    p = i;
        }
        if (p < 0)
            continue;
        std::vector<ShapeByFrame*> moved, before, after;
        for (int i = 0; i < n; ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && marked.count(pShape->GetParentShape()))
                moved.push_back(pShape);
            else if (bAbove ? i <= p : i < p)
                before.push_back(pShape);
            else
                after.push_back(pShape);
        }
        if (moved.empty())
            continue;
        std::vector<ShapeByFrame*> order = before;
        order.insert(order.end(), moved.begin(), moved.end());
        order.insert(order.end(), after.begin(), after.end());
        // The new order as positions in the frame, so that it applies to the
        // copies the undo step makes.
        std::vector<int> positions;
        bool bSame = true;
        for (int i = 0; i < n; ++i) {
            int at = 0;
            while (at < n && pFrame->GetShape(at) != order[static_cast<size_t>(i)])
                ++at;
            positions.push_back(at);
            bSame = bSame && at == i;
        }
        if (bSame)
            continue;
        pFrame->NewModFrame(1, label, nChange);
        std::vector<ShapeByFrame*> shapes;
        for (int i = 0; i < n; ++i)
            shapes.push_back(pFrame->GetShape(i));
        for (int i = 0; i < n; ++i)
            pFrame->SetShapeAt(shapes[static_cast<size_t>(positions[static_cast<size_t>(i)])], i);
        bChanged = 1;
    }
    pMovie->NumberParentsByFirstUse();
    return bChanged;
}
