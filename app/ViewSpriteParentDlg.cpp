#include "app/ViewSpriteParentDlg.h"

#include "platform/Controls.h"

CViewSpriteParent::CViewSpriteParent(BOOL bShow, int nPercent, CWnd* pParent)
    : CDialog(IDD, pParent), m_bShow(bShow ? 1 : 0), m_nPercent(nPercent)
{
}

void CViewSpriteParent::BuildControls()
{
    SetTemplate("Overlay Main Movie", 186, 70);
    AddButton("Show the main movie under the timeline", IDC_SHOW, 7, 7, 172, 10, BS_AUTOCHECKBOX);
    AddStatic("Transparency (%)", IDC_STATIC, 7, 26, 70, 8);
    AddEdit(IDC_TRANSPARENCY, 80, 24, 40, 14);
    AddButton("OK", IDOK, 74, 49, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 49, 50, 14);
}

void CViewSpriteParent::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SHOW, m_bShow);
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nPercent);
}

int QxTransparencyToPercent(int nTransparency)
{
    return static_cast<int>(static_cast<double>(nTransparency) * 100.0 / 255.0 + 0.5);
}
