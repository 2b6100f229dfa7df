#include "app/UnselectedPointColorDlg.h"

#include "app/MainFrame.h"

IMPLEMENT_DYNAMIC(CUnselectedPointColorDlg, COptionsColorDlg)

CUnselectedPointColorDlg::CUnselectedPointColorDlg(COLORREF crColor, CMainFrame* pMainFrame)
    : COptionsColorDlg(IDD, crColor, pMainFrame), m_pMainFrame(pMainFrame), m_nRed(GetRValue(crColor)),
      m_nGreen(GetGValue(crColor)), m_nBlue(GetBValue(crColor))
{
}

void CUnselectedPointColorDlg::BuildControls()
{
    SetTemplate("Unselected Points Color", 150, 62);
    const struct
    {
        const char* label;
        UINT nID;
    } fields[] = {{"Red", IDC_RED}, {"Green", IDC_GREEN}, {"Blue", IDC_BLUE}};
    int y = 7;
    for (const auto& field : fields) {
        AddStatic(field.label, IDC_STATIC, 7, y + 2, 46, 8);
        AddEdit(field.nID, 56, y, 30, 14);
        y += 18;
    }
    AddButton("OK", IDOK, 93, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 93, 24, 50, 14);
}

void CUnselectedPointColorDlg::DoDataExchange(CDataExchange* pDX)
{
    COptionsColorDlg::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_RED), m_nRed);
    DDV_MinMaxInt(pDX, m_nRed, 0, 255);
    DDX_Text(pDX, static_cast<int>(IDC_GREEN), m_nGreen);
    DDV_MinMaxInt(pDX, m_nGreen, 0, 255);
    DDX_Text(pDX, static_cast<int>(IDC_BLUE), m_nBlue);
    DDV_MinMaxInt(pDX, m_nBlue, 0, 255);
}

void CUnselectedPointColorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    if (m_pMainFrame)
        m_pMainFrame->SetUnselectedPointColor(m_crColor);
    EndDialog(IDOK);
}
