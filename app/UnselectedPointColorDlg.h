// Points > Color Unselected Points > Custom...: the colour in which the
// canvas draws the points of an object that are not selected. The picker
// starts from the main window's custom colour; OK hands the colour to the
// main window (CMainFrame::SetUnselectedPointColor), Cancel changes nothing.
#pragma once

#include "app/BonesDialogs.h"

class CMainFrame;

class CUnselectedPointColorDlg : public COptionsColorDlg
{
    DECLARE_DYNAMIC(CUnselectedPointColorDlg)
public:
    static constexpr UINT IDD = 470;
    static constexpr UINT IDC_RED = kIdRed, IDC_GREEN = kIdGreen, IDC_BLUE = kIdBlue;

    CUnselectedPointColorDlg(COLORREF crColor, CMainFrame* pMainFrame);

    void OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMainFrame* m_pMainFrame; // not owned
    int m_nRed, m_nGreen, m_nBlue;
};
