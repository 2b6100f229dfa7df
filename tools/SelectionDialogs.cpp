#include "tools/SelectionDialogs.h"

#include "platform/Controls.h"

// ---------------------------------------------------------------------------
// Point position

CGetPointPosition::CGetPointPosition(float x, float y, CWnd* pParent) : CDialog(IDD, pParent), m_fX(x), m_fY(y) {}

void CGetPointPosition::BuildControls()
{
    SetTemplate("Get Point Position", 149, 45);
    AddStatic("X", IDC_STATIC, 7, 9, 8, 8);
    AddEdit(IDC_X, 17, 7, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 60, 9, 22, 8);
    AddStatic("Y", IDC_STATIC, 7, 27, 8, 8);
    AddEdit(IDC_Y, 17, 25, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 60, 27, 22, 8);
    AddButton("Close", IDOK, 92, 7, 50, 14, BS_DEFPUSHBUTTON);
}

void CGetPointPosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_X), m_fX);
    DDX_Text(pDX, static_cast<int>(IDC_Y), m_fY);
}

CSetPointPosition::CSetPointPosition(float currentX, float currentY, float newX, float newY, CWnd* pParent)
    : CDialog(IDD, pParent), m_fCurrentX(currentX), m_fCurrentY(currentY), m_fNewX(newX), m_fNewY(newY)
{
}

void CSetPointPosition::BuildControls()
{
    SetTemplate("Set Point Position", 231, 60);
    constexpr DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    AddButton("Current", IDC_STATIC, 7, 4, 80, 50, BS_GROUPBOX);
    AddStatic("X", IDC_STATIC, 13, 19, 8, 8);
    AddEdit(IDC_CURRENT_X, 23, 17, 36, 14, kReadOnly);
    AddStatic("pixels", IDC_STATIC, 62, 19, 22, 8);
    AddStatic("Y", IDC_STATIC, 13, 37, 8, 8);
    AddEdit(IDC_CURRENT_Y, 23, 35, 36, 14, kReadOnly);
    AddStatic("pixels", IDC_STATIC, 62, 37, 22, 8);
    AddButton("New", IDC_STATIC, 92, 4, 80, 50, BS_GROUPBOX);
    AddStatic("X", IDC_STATIC, 98, 19, 8, 8);
    AddEdit(IDC_NEW_X, 108, 17, 36, 14);
    AddStatic("pixels", IDC_STATIC, 147, 19, 22, 8);
    AddStatic("Y", IDC_STATIC, 98, 37, 8, 8);
    AddEdit(IDC_NEW_Y, 108, 35, 36, 14);
    AddStatic("pixels", IDC_STATIC, 147, 37, 22, 8);
    AddButton("OK", IDOK, 177, 7, 50, 14);
    AddButton("Cancel", IDCANCEL, 177, 24, 50, 14);
    // The default button is invisible: Return in a field does not close
    // the window; OK does.
    AddButton("Button1", IDC_HIDDEN_DEFAULT, 177, 41, 50, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

void CSetPointPosition::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_NEW_X), m_fNewX);
    DDV_MinMaxFloat(pDX, m_fNewX, kMin, kMax);
    DDX_Text(pDX, static_cast<int>(IDC_NEW_Y), m_fNewY);
    DDV_MinMaxFloat(pDX, m_fNewY, kMin, kMax);
    DDX_Text(pDX, static_cast<int>(IDC_CURRENT_Y), m_fCurrentY);
    DDX_Text(pDX, static_cast<int>(IDC_CURRENT_X), m_fCurrentX);
}
