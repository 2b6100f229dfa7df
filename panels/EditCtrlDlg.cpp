/*
 * Serves as a small text box with OK and cancel buttons that a property list places over one of
 * its rows. The list sets the text with SetText and reads it with GetText, and both buttons hand
 * the closing back to the list. m_strText mirrors the box, so the text can be set and read before
 * the window exists. m_strPrevious holds the one older text that cancelling returns to.
 */
#include "panels/EditCtrlDlg.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "panels/BasePropertyList.h"
#include "platform/FrameWnd.h"

IMPLEMENT_DYNAMIC(CEditCtrlDlg, CDialog)

// ---------------------------------------------------------------------------
// CEditCtrlDlg

CEditCtrlDlg::CEditCtrlDlg(CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    MapCommand(IDC_OK, &CEditCtrlDlg::OnOkButton);
    MapCommand(IDC_CANCEL_CHANGE, &CEditCtrlDlg::OnCancelChange);
    MapMessage(WM_SIZE, &CEditCtrlDlg::OnSizeMessage);
}

void CEditCtrlDlg::BuildControls()
{
    SetTemplate("", 51, 12, WS_CHILD | WS_BORDER);
    AddEdit(IDC_EDIT, 0, 0, 29, 12, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("", IDC_OK, 29, 0, 11, 12, BS_OWNERDRAW);
    AddButton("", IDC_CANCEL_CHANGE, 40, 0, 11, 12, BS_OWNERDRAW);
    if (CButton* pHidden = AddButton("", IDC_HIDDEN_DEFAULT, 0, 0, 1, 1, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
}

void CEditCtrlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CANCEL_CHANGE, m_CancelButton);
    DDX_Control(pDX, IDC_OK, m_OkButton);
    DDX_Control(pDX, IDC_EDIT, m_Edit);
    DDX_Text(pDX, IDC_EDIT, m_strText);
}

BOOL CEditCtrlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Edit.SetMargins(2, 0);
    // Loaded once, so initialising the dialog again reuses the bitmaps.
    if (!m_OkBitmap.IsLoaded())
        m_OkBitmap.LoadBitmap(IDB_OK);
    if (!m_CancelBitmap.IsLoaded())
        m_CancelBitmap.LoadBitmap(IDB_CANCEL_CHANGE);
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        // The background is recoloured before the buttons are given the pictures.
        pFrame->SetBitmapBackgroundToButtonFace(&m_OkBitmap, 0);
        pFrame->SetBitmapBackgroundToButtonFace(&m_CancelBitmap, 0);
    }
    m_OkButton.SetPicture(&m_OkBitmap);
    m_CancelButton.SetPicture(&m_CancelBitmap);
    CString tip;
    m_OkButton.SetTip(tip.LoadString(2936) ? tip.GetString() : "OK");
    m_CancelButton.SetTip(tip.LoadString(2937) ? tip.GetString() : "Cancel change");
    return TRUE;
}

void CEditCtrlDlg::SetText(LPCTSTR lpszText)
{
    // Must be taken before m_strText is overwritten. With "12" as the current text, SetText("15")
    // keeps "12", and cancelling shows "12" again. Without a window the new text waits in
    // m_strText until the data exchange fills the box.
    m_strPrevious = m_strText;
    if (m_Edit.GetSafeHwnd())
        m_Edit.SetWindowText(lpszText);
    m_strText = lpszText;
}

void CEditCtrlDlg::GetText(CString& text)
{
    if (m_Edit.GetSafeHwnd())
        m_Edit.GetWindowText(text);
    else
        text = m_strText;
    m_strText = text;
}

void CEditCtrlDlg::OnOkButton()
{
    if (m_pList)
        m_pList->CloseInPlaceEditors();
}

void CEditCtrlDlg::OnCancelChange()
{
    // The flag is cleared first, so no edit is pending by the time the list hides the editor.
    if (m_pList)
        m_pList->m_bTextPending = FALSE;
    m_strText = m_strPrevious;
    if (m_Edit.GetSafeHwnd())
        m_Edit.SetWindowText(m_strText);
    if (m_pList)
        m_pList->HideTextEditor();
}

LRESULT CEditCtrlDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    // A minimised size would spoil the last width and height that the next change is measured
    // from.
    if (wParam == SIZE_MINIMIZED)
        return 0;
    const int cx = LOWORD(static_cast<DWORD_PTR>(lParam));
    const int cy = HIWORD(static_cast<DWORD_PTR>(lParam));
    // A last width of 0 marks the first size message, which only records the size. Later ones
    // apply the difference: from 100 to 130 wide, the box grows by 30 and both buttons move right
    // by 30 at their own width. A change in height stretches all three.
    if (m_nLastWidth != 0 && m_Edit.GetSafeHwnd()) {
        const int dx = cx - m_nLastWidth;
        const int dy = cy - m_nLastHeight;
        CRect rc;
        m_Edit.GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.right += dx;
        rc.bottom += dy;
        m_Edit.MoveWindow(&rc, TRUE);
        for (CWnd* pButton : {static_cast<CWnd*>(&m_OkButton), static_cast<CWnd*>(&m_CancelButton)}) {
            pButton->GetWindowRect(&rc);
            ScreenToClient(&rc);
            rc.OffsetRect(dx, 0);
            rc.bottom += dy;
            pButton->MoveWindow(&rc, TRUE);
        }
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    return 0;
}
