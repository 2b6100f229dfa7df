// CNumberFramesDlg: "Number of Frames", the question of Add Blank Frames...
// and Duplicate Last Frame...: 1 to 999 frames, 1 at first; the arrows step
// the number. After OK the caller reads m_nFrames.
#pragma once

#include "platform/Dialog.h"
#include "platform/Slider.h"

class CNumberFramesDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4418;
    static constexpr UINT IDC_NUMBER = 1628, IDC_SPIN = 1629;

    explicit CNumberFramesDlg(CWnd* pParent = nullptr);

    int m_nFrames = 1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSpin();

    CSpinButtonCtrl m_spin;
};
