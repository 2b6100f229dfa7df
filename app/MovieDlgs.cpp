/*
 * Lays out the two number dialogs in code and ties their edit fields to the members. The members
 * go into the controls when a dialog opens and come back on OK, where the range checks run.
 */
#include "app/MovieDlgs.h"

CMovieSizeDlg::CMovieSizeDlg(CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    // Enter presses the hidden default button, which means OK.
    MapCommand(IDC_HIDDEN_DEFAULT, &CMovieSizeDlg::OnOK);
}

// ES_NUMBER stops letters and signs from being typed; the range is left to the checks in
// DoDataExchange.
void CMovieSizeDlg::BuildControls()
{
    SetTemplate("Movie Size", 190, 86);
    AddStatic("Movie width", IDC_STATIC, 7, 9, 50, 8);
    AddEdit(IDC_WIDTH, 60, 7, 44, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 108, 9, 30, 8);
    AddStatic("Movie height", IDC_STATIC, 7, 27, 50, 8);
    AddEdit(IDC_HEIGHT, 60, 25, 44, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 108, 27, 30, 8);
    AddButton("Add change in size to right and bottom", IDC_ADD_RIGHT_BOTTOM, 7, 45, 176, 10, BS_AUTOCHECKBOX);
    AddButton("OK", IDOK, 78, 65, 50, 14);
    AddButton("Cancel", IDCANCEL, 133, 65, 50, 14);
    // The default button is hidden; Enter pressing it means OK.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, 7, 65, 50, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

void CMovieSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The height is exchanged and checked before the width.
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    // A check must directly follow the exchange of its own field, because a failed one returns the
    // focus to the field exchanged last. It also ends the exchange: with height 0 and width 5000
    // only the height is reported. The member already holds the refused number then, so the
    // members count only after IDOK.
    DDV_MinMaxInt(pDX, m_nHeight, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinSize, kMaxSize);
    DDX_Check(pDX, IDC_ADD_RIGHT_BOTTOM, m_bAddToRightAndBottom);
}

CMovieSpeedDlg::CMovieSpeedDlg(CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    MapCommand(CMovieSizeDlg::IDC_HIDDEN_DEFAULT, &CMovieSpeedDlg::OnOK);
}

void CMovieSpeedDlg::BuildControls()
{
    SetTemplate("Movie Speed", 170, 50);
    AddStatic("Movie speed", IDC_STATIC, 7, 9, 48, 8);
    AddEdit(IDC_RATE, 58, 7, 36, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("fps", IDC_STATIC, 98, 9, 20, 8);
    AddButton("OK", IDOK, 58, 29, 50, 14);
    AddButton("Cancel", IDCANCEL, 113, 29, 50, 14);
    AddButton("Button1", CMovieSizeDlg::IDC_HIDDEN_DEFAULT, 7, 29, 50, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

void CMovieSpeedDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_RATE, m_nFrameRate);
    // Both ends are allowed: 1 and 60 pass, 0 and 61 are refused.
    DDV_MinMaxInt(pDX, m_nFrameRate, kMinRate, kMaxRate);
}
