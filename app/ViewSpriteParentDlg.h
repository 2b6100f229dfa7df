// "Overlay Main Movie": while a clip's or a button's timeline is edited,
// whether the main movie shows faded under it, and how transparent it is
// in percent.
#pragma once

#include "platform/Dialog.h"

class CViewSpriteParent : public CDialog
{
public:
    static constexpr UINT IDD = 4883;
    static constexpr UINT IDC_SHOW = 4884, IDC_TRANSPARENCY = 4885;

    CViewSpriteParent(BOOL bShow, int nPercent, CWnd* pParent = nullptr);

    int m_bShow = 0;
    int m_nPercent = 0;    // 0 .. 100

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The application keeps the transparency as 0 .. 255; the dialog shows
// percent (QxPercentToTransparency, model/FillPreview.h, goes back).
int QxTransparencyToPercent(int nTransparency);
