// CCaptureOptions: the "Screen Capture Options" dialog of the internal
// player's frame captures: the image format (BMP 0, JPG 1, PNG 2) and the
// scope (the current frame 0, all key frames 1, all key frames and all
// tweens 2).
#pragma once

#include "platform/Dialog.h"

class CCaptureOptions : public CDialog
{
public:
    static constexpr UINT IDD = 4412;
    static constexpr UINT IDC_BMP = 1617;
    static constexpr UINT IDC_JPG = 1618;
    static constexpr UINT IDC_PNG = 1619;
    static constexpr UINT IDC_CURRENT_FRAME = 1615;
    static constexpr UINT IDC_ALL_KEY_FRAMES = 589;
    static constexpr UINT IDC_ALL_FRAMES = 1616;

    explicit CCaptureOptions(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    int m_nFormat = 0;
    int m_nScope = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
