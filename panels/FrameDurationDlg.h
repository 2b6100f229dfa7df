// The time between a key frame and the next, as a number of tween frames or
// as seconds at the document's frame rate: "Between This Key Frame and
// Next" for a key frame and, through its "Default Settings..." button,
// "Default Settings" for the document's default. The value box offers
// preset counts and takes a typed value; the unit box switches the unit
// the value is shown and typed in. After OK the caller reads the tween
// count and the unit; the key-frame dialog's Default Settings stores the
// new default itself.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CFrameDurationDlg : public CDialog
{
public:
    static constexpr UINT IDD_FRAME = 4540, IDD_DEFAULT = 4544;
    static constexpr UINT IDC_VALUE = 1717, IDC_UNIT = 1718, IDC_DEFAULTS = 1719, IDC_HELP = 1674;
    // The help page, "Context Help\\frameduration.htm".
    static constexpr UINT kHelpPage = 827;

    // The tween count and the unit (0 tweens, 1 seconds) shown first; the
    // frame rate converts seconds (the document's, 12 without one).
    CFrameDurationDlg(UINT nIDTemplate, int nTweens, int nUnit, CWnd* pParentWnd = nullptr);

    int m_nTweens;
    int m_nUnit;

    // The count as the value box shows it in the unit.
    static CString FormatTweens(int nTweens, int nUnit, int nFrameRate);
    // The count a typed text gives, or nPrevious when the text is not a
    // number in the unit (digits; in seconds one point allowed). Empty is 0.
    static int ParseTweens(const CString& text, int nUnit, int nFrameRate, int nPrevious);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUnitChange();
    void OnValueChange();
    void OnDefaultSettings();
    void OnHelp();

private:
    void FillValueList();
    void ShowValue();
    // Takes the value box's text as the new count and shows it again.
    void TakeTypedValue();
    int FrameRate() const;
};
