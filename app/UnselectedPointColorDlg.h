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
    // The fields, on the picker's page (GetFieldsPage).
    static constexpr UINT IDC_RED = 1080, IDC_GREEN = 1081, IDC_BLUE = 1082;

    CUnselectedPointColorDlg(COLORREF crColor, CMainFrame* pMainFrame);

    void OnOK() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMainFrame* m_pMainFrame; // not owned
    int m_nRed, m_nGreen, m_nBlue;
};
