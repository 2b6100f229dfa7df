// "Reduction in Points": the point reduction of dense polygons that the
// metafile imports (EMF, DXF and WMF) ask for.
#pragma once

#include "platform/Dialog.h"

class CWmfOptions : public CDialog
{
    DECLARE_DYNAMIC(CWmfOptions)
public:
    static constexpr UINT IDD = 307;
    static constexpr UINT IDC_NONE = 1169;
    static constexpr UINT IDC_2_TO_1 = 1224;
    static constexpr UINT IDC_4_TO_1 = 1170;
    static constexpr UINT IDC_9_TO_1 = 1171;

    explicit CWmfOptions(CWnd* pParent = nullptr);

    // 0 none, 1 "2 to 1", 2 "4 to 1", 3 "9 to 1".
    int m_nReduction = 1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
};
