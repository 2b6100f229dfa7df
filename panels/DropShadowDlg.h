// "Add Drop Shadow": the modeless window that sets the drop shadow of the
// selected objects: on or off, the direction the shadow falls, the x and y
// offsets (0 to 50), the transparency in percent and the colour.
//
// The main window opens it on the values of the topmost selected object
// and keeps the one open window. Preview shows the values on the selected
// objects of the current key frame; OK gives them to the selected objects
// as one undoable edit ("Drop shadow"); Cancel and closing the window give
// previewed objects back their own shadow. Each way the window asks the
// main window to close it (547) and deletes itself once it is gone.
//
// The Color button opens the drop shadow colour picker, a window of the
// main window's fill slot, on the shadow's colour; its OK gives the colour
// to this window.
//
// The direction is the index, in the order of their ids, of the radio
// button that is on; it gives the signs of the offsets (y grows downwards):
// 0 below right (+x, +y), 1 below left (-x, +y), 2 above left (-x, -y),
// 3 above right (+x, -y).
#pragma once

#include "panels/ColorPickerDlgs.h"
#include "platform/Dialog.h"
#include "platform/Slider.h"

class CMainFrame;
class CDropShadowDlg;

// The transparency slider: every position, also while its thumb is
// dragged, goes to the dialog.
class CShadowTransSlider : public CSliderCtrl
{
public:
    void SetDialog(CDropShadowDlg* pDlg) { m_pDlg = pDlg; }
    void HScroll(UINT nSBCode, UINT nPos) override;

private:
    CDropShadowDlg* m_pDlg = nullptr; // not owned
};

// The picture beside a direction: a square with its shadow falling that way.
class CShadowDirectionPicture : public CButton
{
public:
    void SetDirection(int nDirection) { m_nDirection = nDirection; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nDirection = 0;
};

// The colour button: shows the shadow colour with an edge.
class CShadowColorButton : public CButton
{
public:
    void SetColor(COLORREF crColor) { m_crColor = crColor; }
    COLORREF GetColor() const { return m_crColor; }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    COLORREF m_crColor = 0;
};

class CDropShadowDlg : public CDialog, public CShadowColorOwner
{
public:
    static constexpr UINT IDD = 384;
    static constexpr UINT IDC_ON = 1323, IDC_DIRECTION = 1301, IDC_X = 1305, IDC_X_SPIN = 475, IDC_Y = 1306,
                          IDC_Y_SPIN = 402, IDC_PERCENT = 400, IDC_PERCENT_SPIN = 399, IDC_SLIDER = 1100,
                          IDC_COLOR = 1317, IDC_PREVIEW = 94;
    // The radio buttons and their pictures, left to right.
    static constexpr UINT kRadiosLeftToRight[4] = {1301, 1303, 1304, 1302};
    static constexpr UINT kPicturesLeftToRight[4] = {1311, 1314, 1313, 1312};
    static constexpr int kMaxOffset = 50;

    // The definition's values: offsets signed, transparency 0 to 255.
    CDropShadowDlg(BOOL bOn, int x, int y, int nTransparency, COLORREF crColor, CMainFrame* pMainFrame);

    // The direction of a pair of signed offsets (0 when either is 0).
    static int DirectionOf(int x, int y);
    // The signed offsets of the dialog's direction.
    int SignedX() const;
    int SignedY() const;
    // The stored transparency (0 to 255) of the dialog's percentage.
    int Transparency() const;

    // The percentage as the slider gives it.
    void OnSliderMoved(int nPos);
    // Previewed objects take their own shadow back (Cancel, or a second
    // window replacing this one).
    void RestorePreview();
    // The colour picker's OK: the colour and its button take the choice.
    void ShadowColorChosen(COLORREF crColor) override;

    int m_bOn;
    int m_nX;          // 0 to 50, without sign
    int m_nY;
    int m_nPercent;    // transparency in percent, 0 to 100
    int m_nDirection;  // 0 to 3
    // The transparency the window opened on (0 to 255) and its percent: a
    // percent left as it was keeps the exact value, which whole percents
    // cannot all express.
    const int m_nOpenedTransparency;
    const int m_nOpenedPercent;
    COLORREF m_crColor;
    BOOL m_bPreviewed = FALSE;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    void OnToggleOn();
    void OnPreview();
    void OnColor();
    // A box's text changed: its number is held within 0 and nMax.
    void OnNumberEdited(UINT nEdit, CSpinButtonCtrl& spin, int nMax, int& value);
    void OnSpin(UINT nEdit, CSpinButtonCtrl& spin);
    void OnEditChanged(UINT nID);
    void OnSpinDelta(UINT nID);
    void EnableControls();
    // Asks the main window to close this window.
    void RequestClose();

    CMainFrame* m_pMainFrame; // not owned
    CSpinButtonCtrl m_XSpin, m_YSpin, m_PercentSpin;
    CShadowTransSlider m_Slider;
    CShadowDirectionPicture m_Pictures[4];
    CShadowColorButton m_ColorButton;
    int m_nUpdating = 0;
};
