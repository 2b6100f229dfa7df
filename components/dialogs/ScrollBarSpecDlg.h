// "Scroll Bar Details" (4305): the look of a text field's scroll bar, its
// slider and its track each with a width (10 to 40), a border thickness
// (0 to 6), a border colour, whether it is filled and a fill colour; the
// colours with their transparency (0 opaque to 255). Each colour button
// opens the colour picker on its pair.
//
// The properties panel's "Scroll bar details" row posts command 666: the
// dialog opens on the topmost selected text field's values, and OK gives
// them to every selected text field of the current key frame.
#pragma once

#include "common/ColorBtn.h"
#include "platform/Dialog.h"

class CMainFrame;
class CTextField;

// The fourteen values, in the dialog's order.
struct QxScrollBarSpecs
{
    int nSliderWidth = 12;
    int nSliderBorder = 1;
    COLORREF crSliderBorder = 0;
    int nSliderBorderTransparency = 0;
    int bSliderFilled = 1;
    COLORREF crSliderFill = 0;
    int nSliderFillTransparency = 0;
    int nTrackWidth = 12;
    int nTrackBorder = 0;
    COLORREF crTrackBorder = 0;
    int nTrackBorderTransparency = 0;
    int bTrackFilled = 1;
    COLORREF crTrackFill = 0;
    int nTrackFillTransparency = 0;
};

// The values of a text field.
QxScrollBarSpecs QxScrollBarSpecsOf(const CTextField& field);

class CScrollBarSpecDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4305;
    static constexpr UINT IDC_SLIDER_WIDTH = 1101, IDC_SLIDER_BORDER = 1102, IDC_SLIDER_BORDER_COLOR = 1103,
                          IDC_SLIDER_FILLED = 1104, IDC_SLIDER_FILL_COLOR = 1105;
    static constexpr UINT IDC_TRACK_WIDTH = 1111, IDC_TRACK_BORDER = 1112, IDC_TRACK_BORDER_COLOR = 1113,
                          IDC_TRACK_FILLED = 1114, IDC_TRACK_FILL_COLOR = 1115;

    CScrollBarSpecDlg(const QxScrollBarSpecs& specs, CWnd* pParent = nullptr);

    QxScrollBarSpecs m_Specs;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void PickColor(COLORREF& color, int& transparency, CColorBtn& button);
    void OnFilledChanged(UINT nID);

    CPaletteBtn m_SliderBorderBtn, m_SliderFillBtn, m_TrackBorderBtn, m_TrackFillBtn;
};

constexpr UINT kCmdScrollBarSpecs = 666;

// Command 666: the dialog on the topmost selected text field; after OK the
// values go to every selected, editable text field of the current key
// frame, the canvas is drawn again and the panel refreshed.
void QxRunScrollBarSpecCommand(CMainFrame& frame);
