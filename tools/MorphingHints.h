// CMorphingHints ("Morphing Hints"): one check box, "Motion is not
// principally rotation", the morph hint of the selected objects'
// definitions; it tells the outline tweens not to look for a turn.
#pragma once

#include "platform/Dialog.h"

class CMorphingHints : public CDialog
{
public:
    static constexpr UINT IDD = 4619;
    static constexpr UINT IDC_NOT_ROTATION = 1830;

    explicit CMorphingHints(int nNotRotation, CWnd* pParent = nullptr)
        : CDialog(IDD, pParent), m_nNotRotation(nNotRotation)
    {
    }

    int m_nNotRotation;   // 0 or 1

protected:
    void BuildControls() override
    {
        SetTemplate("Morphing Hints", 186, 56);
        AddButton("Motion is not principally rotation", IDC_NOT_ROTATION, 10, 10, 166, 10, BS_AUTOCHECKBOX);
        AddButton("OK", IDOK, 72, 34, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 127, 34, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Check(pDX, IDC_NOT_ROTATION, m_nNotRotation);
    }
};
