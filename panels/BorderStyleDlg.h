// "Line Style": whether the border of the selected shape is tapered (not,
// at both ends, at end 1 or at end 2) and how wide it gets at its widest
// point, 2 to 10 pixels. The width list works only for a tapered line. The
// caller passes the taper style and the widest width minus 2 (a list
// index) and reads both after OK.
#pragma once

#include "platform/Dialog.h"

class CBorderStyleDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4620;
    static constexpr UINT IDC_TAPER = 1832, IDC_WIDEST = 1833;
    static constexpr int kWidestEntries = 9;   // "2" to "10"

    CBorderStyleDlg(int nTaper, int nWidestIndex, CWnd* pParent = nullptr);

    // 0 none, 1 tapered both ends, 2 tapered end 1, 3 tapered end 2.
    int m_nTaper;
    // The entry of the widest width: 0 is "2" .. 8 is "10".
    int m_nWidestIndex;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnTaperChanged();
    void EnableWidest();
};
