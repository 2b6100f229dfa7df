/*
 * Lays out the size dialog and moves the two numbers between its boxes and the members, which the
 * constructor fills with the caller's values so that the boxes open on them.
 */
#include "app/CustomSizeDlg.h"

CCustomSize::CCustomSize(int nWidth, int nHeight, CWnd* pParent)
    : CDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight)
{
}

void CCustomSize::BuildControls()
{
    SetTemplate("Custom Size", 135, 45);
    AddStatic("Width", IDC_STATIC, 7, 9, 22, 8);
    AddEdit(IDC_WIDTH, 31, 7, 36, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 7, 27, 22, 8);
    AddEdit(IDC_HEIGHT, 31, 25, 36, 14);
    AddButton("OK", IDOK, 78, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 78, 25, 50, 14);
}

void CCustomSize::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The height is exchanged and checked before the width.
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    // The range check applies to the box exchanged just before it, so it must stay directly after
    // its own DDX_Text. 2 and 5000 pass; 1 and 5001 are refused.
    DDV_MinMaxInt(pDX, m_nHeight, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinSize, kMaxSize);
}
