#include "tools/HistoryDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "platform/Controls.h"
#include "view/ZivView.h"

namespace {

// A row that stands for the last edit of the key-frame list.
constexpr const char* kFrameEditRow = "Frame edit";
constexpr const char* kFrameAddedRow = "Frame added";
constexpr const char* kGlobalSuffix = " (global)";
constexpr int kFrameAddedKind = 5;
constexpr UINT kEditUndo = 57643, kEditRedo = 57644;

} // namespace

CModHistoryDlg::CModHistoryDlg(CMainFrame* pMainFrame, BOOL bUndo)
    : CDialog(IDD, pMainFrame), m_MainFrame(pMainFrame), m_IsUndo(bUndo)
{
    MapNotify(LBN_SELCHANGE, IDC_HISTORY, &CModHistoryDlg::OnSelChange);
}

void CModHistoryDlg::BuildControls()
{
    SetTemplate("", 79, 81, WS_POPUP | WS_BORDER);
    AddListBox(IDC_HISTORY, 0, 0, 79, 81);
}

void CModHistoryDlg::FillRows()
{
    m_Rows.clear();
    CZivDoc* pDoc = m_MainFrame->GetDocument();
    const int nCount = pDoc ? pDoc->GetKeyFrameCount() : 0;
    if (nCount == 0)
        return;
    int index = m_MainFrame->GetCurrentKeyFrameIndex();
    if (index >= nCount)
        index = nCount - 1;
    CKeyFrame* pFrame = pDoc->GetKeyFrame(index);
    if (pFrame == nullptr)
        return;
    if (m_IsUndo) {
        if (pDoc->GetCopiedKeyFrameCount() > 0)
            m_Rows.push_back({nullptr, 1, kFrameEditRow});
        else if (m_MainFrame->m_nFrameUndoKind == kFrameAddedKind)
            m_Rows.push_back({nullptr, 1, kFrameAddedRow});
    }
    const int nMods = m_IsUndo ? pFrame->GetUndoCount() : pFrame->GetRedoCount();
    for (int c = 0; c < nMods; ++c) {
        CModifiedFrame* pMod = m_IsUndo ? pFrame->GetUndoModAt(nMods - c - 1) : pFrame->GetRedoModAt(c);
        if (pMod == nullptr)
            continue;
        CString text = pMod->m_strLabel;
        if (pMod->m_bGlobal)
            text += kGlobalSuffix;
        m_Rows.push_back({pMod, 0, text});
    }
}

CString CModHistoryDlg::GetRowText(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_Rows[static_cast<size_t>(index)].text : CString();
}

BOOL CModHistoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillRows();
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_HISTORY))) {
        for (const Row& row : m_Rows)
            pList->AddString(row.text);
        // No row shows picked: a click on a row already picked would not
        // reach the window, and the first row is the one picked most.
        pList->SetCurSel(-1);
    }
    m_Selected = 0;
    // Hanging from the bar's Undo (or Redo) button; over the canvas's
    // top-left corner while no shown bar carries that button.
    CPoint corner(0, 0);
    if (!m_MainFrame->GetCommandButtonPos(m_IsUndo ? kEditUndo : kEditRedo, corner)) {
        corner = CPoint(0, 0);
        if (CZivView* pView = m_MainFrame->GetView())
            pView->ClientToScreen(&corner);
    }
    CRect rc;
    GetWindowRect(rc);
    MoveWindow(corner.x, corner.y, rc.Width(), rc.Height());
    return TRUE;
}

CModifiedFrame* CModHistoryDlg::GetEntryMod(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_Rows[static_cast<size_t>(index)].pMod : nullptr;
}

BOOL CModHistoryDlg::IsFrameEditEntry(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_Rows[static_cast<size_t>(index)].bFrameLevel : 0;
}

void CModHistoryDlg::UndoFrameEdit()
{
    m_MainFrame->UndoFrameEdit();
}

void CModHistoryDlg::OnSelChange()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_HISTORY));
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= GetRowCount())
        return;
    m_Selected = nRow;
    CZivDoc* pDoc = m_MainFrame->GetDocument();
    if (pDoc == nullptr)
        return;
    if (m_IsUndo)
        pDoc->HistoryStepBack(*this);
    else
        pDoc->HistoryStepForward(*this);
}

void CModHistoryDlg::Close()
{
    // The jump is over: the versions brought back carry their selection.
    m_MainFrame->UpdateSelectionState();
    m_MainFrame->ForgetHistoryWindow(this);
    // The list that asked is still in its notification: the window goes
    // once that is over.
    PostMessage(WM_CLOSE, 0, 0);
}

void CModHistoryDlg::OnCancel()
{
    m_MainFrame->ForgetHistoryWindow(this);
    DestroyWindow();
}

void CModHistoryDlg::PostNcDestroy()
{
    delete this;
}
