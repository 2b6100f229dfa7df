/*
 * Runs a colour picker that splits the given colour into three numbers, lets the data exchange
 * edit them and joins them again on OK, giving the result to the main window before it closes.
 */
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
    BuildRgbForm("Unselected Points Color", false);
}

void CUnselectedPointColorDlg::DoDataExchange(CDataExchange* pDX)
{
    COptionsColorDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue);
}

void CUnselectedPointColorDlg::OnOK()
{
    // When the exchange fails the dialog stays open and no colour is handed over.
    if (!UpdateData(TRUE))
        return;
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    if (m_pMainFrame)
        m_pMainFrame->SetUnselectedPointColor(m_crColor);
    EndDialog(IDOK);
}
