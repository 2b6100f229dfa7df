// CFillPage: a page of the fill dialog that edits a colour in four fields:
// red, green and blue (0-255) and the transparency percentage (0-100), each
// an edit box with an up-down control. The "RGB and HSL Sliders" window
// drives any such page through these fields and ApplyEditedColor.
#pragma once

#include "panels/ColorAdjust.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

class CFillDlg;

class CFillPage : public CDialog, public CColorFields
{
    DECLARE_DYNAMIC(CFillPage)
public:
    static constexpr UINT IDC_RED = 1080, IDC_GREEN = 1081, IDC_BLUE = 1082, IDC_TRANSPARENCY = 400;
    static constexpr UINT IDC_RED_SPIN = 1083, IDC_GREEN_SPIN = 1084, IDC_BLUE_SPIN = 1085, IDC_TRANSPARENCY_SPIN = 399;

    CFillPage(UINT nIDTemplate, CFillDlg* pFillDlg);
    ~CFillPage() override;

    CFillDlg* GetFillDialog() const { return m_pFillDlg; }

    int GetColorField(int nField) const override;
    void SetColorField(int nField, int nValue) override;
    // Empty here: the pages re-read their fields and store the colour.
    void ApplyEditedColor(BOOL bRefreshCode) override;
    void UpdateFromControls(BOOL bRefreshCode) { ApplyEditedColor(bRefreshCode); }
    CWnd* GetFieldsWindow() override { return this; }

protected:
    // The four fields with their up-down controls, the labels on their
    // left, in a column from (x, y).
    void AddColorFields(int x, int y);
    // Ranges 0-255 and 0-100, buddies and positions from the fields.
    void InitColorFields();
    static UINT FieldId(int nField);
    // Hides the label of a field (a picker without transparency).
    void HideFieldLabel(int nField);

    CFillDlg* m_pFillDlg;   // not owned
    CSpinButtonCtrl m_Spins[4];
    CStatic* m_pLabels[4] = {};   // owned by the window
};
