// "Bevel Settings": the bevel angle and thickness of the selected UI
// components, each chosen from its drop-down list. The lists open on the
// first entry whose text begins with the caller's value (none when no entry
// does); OK reads the numbers back from the texts shown, an empty list
// giving 0. Cancel changes nothing.
#pragma once

#include "platform/Dialog.h"

class CComboBox;

class CBevelSettings : public CDialog
{
public:
    static constexpr UINT IDD = 4642;
    static constexpr UINT IDC_ANGLE = 1926, IDC_THICKNESS = 1833;

    CBevelSettings(int nAngle, int nThickness, CWnd* pParent = nullptr);

    int m_nAngle;
    int m_nThickness;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox* m_pAngles = nullptr;
    CComboBox* m_pThicknesses = nullptr;
};
