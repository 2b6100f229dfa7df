// "Line Thickness": the border width for new shapes and the selection, one
// entry of a list of whole pixel widths "0" to "20" (four empty entries
// follow, which choose widths 21 to 24). The chosen entry's index is the
// width.
#pragma once

#include "platform/Dialog.h"

class CBorderThickDlg : public CDialog
{
public:
    static constexpr UINT IDD = 243;
    static constexpr UINT IDC_WIDTH = 1143;
    static constexpr int kEntryCount = 25;

    explicit CBorderThickDlg(int nWidth, CWnd* pParent = nullptr);

    // The index of the chosen entry, which is the width.
    int m_nWidth = 1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
