// Frames > Default Tweens...: the number of tween frames a key frame gets
// when it has no count of its own, from 0 to 10,000.
#pragma once

#include "platform/Dialog.h"

class CDefaultTweensDlg : public CDialog
{
public:
    static constexpr UINT IDD = 266, IDC_TWEENS = 1056;
    static constexpr int kMaxTweens = 10000;

    explicit CDefaultTweensDlg(int nTweens, CWnd* pParentWnd = nullptr)
        : CDialog(IDD, pParentWnd), m_nTweens(nTweens)
    {
    }

    int m_nTweens;

protected:
    void BuildControls() override
    {
        SetTemplate("Default Tweens", 200, 54);
        AddStatic("Default tweens per key frame", IDC_STATIC, 7, 9, 120, 8);
        AddEdit(IDC_TWEENS, 130, 7, 63, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
        AddButton("OK", IDOK, 88, 33, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 143, 33, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TWEENS, m_nTweens);
        DDV_MinMaxInt(pDX, m_nTweens, 0, kMaxTweens);
    }
};
