// CCustomSize: asks for a width and a height in pixels, each 2 to 5000
// (the video import's custom video size). The height is checked first, so
// with both out of range only the height is reported; a refused value keeps
// the dialog open with the focus on its box. Cancel leaves the caller's
// values as they were.
#pragma once

#include "platform/Dialog.h"

class CCustomSize : public CDialog
{
public:
    static constexpr UINT IDD = 4593;
    static constexpr UINT IDC_WIDTH = 1444, IDC_HEIGHT = 1445;
    static constexpr int kMinSize = 2, kMaxSize = 5000;

    CCustomSize(int nWidth, int nHeight, CWnd* pParent = nullptr);

    int m_nWidth;
    int m_nHeight;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
