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
        SetTemplate("Default Tweens", 186, 54);
        AddStatic("Default tweens per key frame", IDC_STATIC, 7, 9, 100, 8);
        AddEdit(IDC_TWEENS, 110, 7, 60, 14);
        AddButton("OK", IDOK, 74, 33, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 129, 33, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_TWEENS, m_nTweens);
        DDV_MinMaxInt(pDX, m_nTweens, 0, kMaxTweens);
    }
};
