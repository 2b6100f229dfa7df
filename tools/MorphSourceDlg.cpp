// The Select Morph Source list: the candidates of the previous key frame
// and the row chosen at the start.
#include "tools/MorphSourceDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kNoneText = 2494;   // "None"

// The definition's 1-based position in the document's list, 0 when absent.
int PositionOf(CZivDoc* pDoc, CShapeParent* pParent)
{
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i) {
        if (pDoc->GetShapeParent(i) == pParent)
            return i + 1;
    }
    return 0;
}

} // namespace

void CMorphSourceDlg::BuildControls()
{
    SetTemplate("Select Morph Source", 160, 181);
    AddListBox(IDC_LIST, 7, 7, 97, 168);
    AddButton("Select", IDOK, 110, 7, 44, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 110, 25, 44, 14);
}

// Walks the objects of the previous key frame and looks up each definition that is not a group in
// the key frames from the current one to the last. The result tells whether a previous key frame
// with objects exists, not whether a candidate was found: it can be TRUE with no candidates, and
// the list then shows just "None".
BOOL CMorphSourceDlg::FindCandidates()
{
    m_Candidates.clear();
    CZivDoc* pDoc = m_pOwner ? m_pOwner->GetDocument() : nullptr;
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return 0;
    const int current = m_pOwner->GetCurrentKeyFrameIndex();
    // Key frame 0 has no key frame before it, so there is nothing it could continue.
    if (current < 1 || current >= pMovie->GetKeyFrameCount())
        return 0;
    const CKeyFrame* pPrevious = pMovie->GetKeyFrame(current - 1);
    if (!pPrevious || pPrevious->GetShapeCount() == 0)
        return 0;
    for (int i = 0; i < pPrevious->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = pPrevious->GetShape(i);
        CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        if (!pParent || pParent->IsGroup())
            continue;
        BOOL bSelected = 0, bUnselected = 0;
        for (int f = current; f < pMovie->GetKeyFrameCount(); ++f) {
            const CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
            const ShapeByFrame* pFound = pFrame ? pFrame->FindShapeByParent(pParent) : nullptr;
            if (!pFound)
                continue;
            if (pFound->IsSelected())
                bSelected = 1;
            else
                bUnselected = 1;
        }
        // A definition not found from here on sets neither flag and is offered unmarked. One found
        // selected in one key frame and unselected in another is offered and marked; one found
        // only unselected is dropped.
        if (!bUnselected || bSelected)
            m_Candidates.push_back({pParent, bSelected});
    }
    return 1;
}

BOOL CMorphSourceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nChosen = 0;
    // Without objects in the previous key frame the list stays empty.
    if (!FindCandidates())
        return TRUE;
    CZivDoc* pDoc = m_pOwner->GetDocument();
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    pList->AddString(AfxLoadStringOr(kNoneText, "None"));
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        CString line = m_Candidates[i].pParent->m_strName;
        if (line.IsEmpty())
            line.Format("S %d", PositionOf(pDoc, m_Candidates[i].pParent));
        pList->AddString(line);
        // Row 0 is "None", so candidate i stands in row i + 1: with candidates 0 and 2 marked, the
        // choice ends at row 3.
        if (m_Candidates[i].bFoundSelected)
            m_nChosen = static_cast<int>(i) + 1;
    }
    pList->SetCurSel(m_nChosen);
    return TRUE;
}

void CMorphSourceDlg::OnSelChange()
{
    const int row = static_cast<CListBox*>(GetDlgItem(IDC_LIST))->GetCurSel();
    // GetCurSel gives -1 while no row is selected; the earlier choice then stays.
    if (row >= 0)
        m_nChosen = row;
}
