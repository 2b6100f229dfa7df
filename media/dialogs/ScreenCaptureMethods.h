// CScreenCaptureMethods: the "Screen Capture Methods" dialog of the frame
// captures: from the web browser (0) or from the internal player (1).
#pragma once

#include "platform/Dialog.h"

class CScreenCaptureMethods : public CDialog
{
public:
    static constexpr UINT IDD = 4576;
    static constexpr UINT IDC_BROWSER = 1757;
    static constexpr UINT IDC_INTERNAL = 1758;

    explicit CScreenCaptureMethods(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    int m_nMethod = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
