// The colour pickers that other windows open from a colour button and that
// hand the colour back to them.
//
// Modeless, in the main window's one fill-dialog slot (command 497 closes
// them; at most one fill dialog is open at a time):
// - CPaletteColorDlg ("Palette Color"): a colour and transparency for entry
//   i of a palette of colours. OK tells the owner the entry, the colour and
//   the transparency (0-255); Cancel and the close box tell it that the
//   choice was cancelled. The window belongs to the window that opened it.
// - CShadowColorDlg ("Drop Shadow Color"): the colour of a drop shadow,
//   without transparency. OK hands the colour to the owner; Cancel and the
//   close box only close.
// An owner that goes while its picker is open is forgotten by the picker,
// whose OK and Cancel then only close it.
//
// Modal, over the dialog of the colour button:
// - CColorButtonDlg ("Line Color"): a colour and transparency (0-255) of a
//   dialog's colour button. OK stores both into the opener's pair and into
//   its button, which repaints; Cancel changes nothing. The scroll bar
//   details' four colour buttons and the progress bar's "Color" button open
//   it under the names below.
#pragma once

#include "panels/FillDlg.h"

class CColorBtn;
class CMainFrame;
class CModelessPickerDlg;

// What a modeless picker reports to. The link between the two breaks when
// either goes first.
class CPickerOwner
{
public:
    CPickerOwner() = default;
    CPickerOwner(const CPickerOwner&) = delete;
    CPickerOwner& operator=(const CPickerOwner&) = delete;
    // The picker reporting to this owner, or null.
    CModelessPickerDlg* GetOpenPicker() const { return m_pPicker; }

protected:
    // An open picker forgets its owner.
    ~CPickerOwner();

private:
    friend class CModelessPickerDlg;
    CModelessPickerDlg* m_pPicker = nullptr;
};

// The solid colour form as a modeless window of the main window's fill
// slot: OK reports the choice, Cancel and the close box the cancel, and
// every way out asks the main window to close it (497). It deletes itself.
class CModelessPickerDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CModelessPickerDlg)
public:
    // Opens the picker in the main window's fill slot (closing the fill
    // dialog that is open) as a window of pParent (the main window when
    // null), shown.
    BOOL OpenIn(CMainFrame* pMainFrame, CWnd* pParent = nullptr);
    CPickerOwner* GetOwner() const { return m_pOwner; }

protected:
    CModelessPickerDlg(UINT nIDTemplate, COLORREF crColor, int nTransparency, CMainFrame* pMainFrame,
                       CPickerOwner* pOwner);
    ~CModelessPickerDlg() override;

    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    // What OK reports (the owner is there), and what a cancel reports.
    virtual void ReportChoice() = 0;
    virtual void ReportCancel() {}

private:
    friend class CPickerOwner;
    void Close(bool bChosen);
    void Unlink();

    CPickerOwner* m_pOwner;   // not owned; null once it went
    // OK or Cancel was handled: nothing more to report.
    BOOL m_bSettled = 0;
};

// The palette's owner: the window with the palette of colours.
class CPaletteColorOwner : public CPickerOwner
{
public:
    virtual void PaletteColorChosen(int nIndex, COLORREF crColor, int nTransparency) = 0;
    virtual void PaletteColorCancelled() = 0;

protected:
    ~CPaletteColorOwner() = default;
};

class CPaletteColorDlg : public CModelessPickerDlg
{
    DECLARE_DYNAMIC(CPaletteColorDlg)
public:
    static constexpr UINT IDD = 327;

    // Entry nIndex of the owner's palette with its colour and transparency
    // (0-255).
    CPaletteColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame, int nIndex,
                     CPaletteColorOwner* pOwner);
    int GetIndex() const { return m_nIndex; }

    // Closes the fill and effect windows of the main window and opens the
    // picker for entry nIndex as a window of pOpener; answers the picker.
    static CPaletteColorDlg* Open(CMainFrame* pMainFrame, CWnd* pOpener, CPaletteColorOwner* pOwner, int nIndex,
                                  COLORREF crColor, int nTransparency);

protected:
    void BuildControls() override;
    void ReportChoice() override;
    void ReportCancel() override;

private:
    int m_nIndex;
};

// The drop shadow's owner: the window with the shadow's colour button.
class CShadowColorOwner : public CPickerOwner
{
public:
    virtual void ShadowColorChosen(COLORREF crColor) = 0;

protected:
    ~CShadowColorOwner() = default;
};

class CShadowColorDlg : public CModelessPickerDlg
{
    DECLARE_DYNAMIC(CShadowColorDlg)
public:
    static constexpr UINT IDD = 408;

    CShadowColorDlg(COLORREF crColor, CMainFrame* pMainFrame, CShadowColorOwner* pOwner);

    // Closes the main window's fill dialog and opens the picker on the
    // shadow's colour; answers the picker.
    static CShadowColorDlg* Open(CMainFrame* pMainFrame, CShadowColorOwner* pOwner, COLORREF crColor);

protected:
    void BuildControls() override;
    void ReportChoice() override;
};

class CColorButtonDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CColorButtonDlg)
public:
    static constexpr UINT IDD = 275;

    // The opener's colour and transparency (0-255), which OK writes, and the
    // button that shows them (null for none).
    CColorButtonDlg(COLORREF& crColor, int& nTransparency, CColorBtn* pButton, CWnd* pParent);

    // What the colour button does: closes the main window's fill dialog and
    // runs the picker over pOpener; answers IDOK or IDCANCEL.
    static INT_PTR Pick(CWnd* pOpener, COLORREF& crColor, int& nTransparency, CColorBtn* pButton);

    void OnOK() override;

protected:
    void BuildControls() override;

private:
    COLORREF& m_crTarget;
    int& m_nTargetTransparency;
    CColorBtn* m_pButton;
};

// The scroll bar details' slider border, slider fill, track border and
// track fill buttons, and the progress bar's "Color" button.
using CSliderBorderColorDlg = CColorButtonDlg;
using CSliderFillColorDlg = CColorButtonDlg;
using CTrackBorderColorDlg = CColorButtonDlg;
using CTrackFillColorDlg = CColorButtonDlg;
using CProgressBarColorDlg = CColorButtonDlg;
