// CFillDlg: the dialog behind the colour, gradient and image-fill editors.
// It holds the colour being edited, which the caller reads after the dialog
// closed with OK, and three hooks of the apply, preview and revert protocol
// that its subclasses override.
#pragma once

#include "platform/Dialog.h"

#include <memory>

class CGradient;

class CFillDlg : public CDialog
{
    DECLARE_DYNAMIC(CFillDlg)
public:
    CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd = nullptr);
    ~CFillDlg() override;

    // The colour chosen, valid after the dialog closed with OK.
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }

    // What the eye droppers pick on the canvas: a colour with its
    // transparency (0-255), or a copy of a gradient that the dialog keeps.
    virtual void TakePickedColor(COLORREF crColor, int nTransparency);
    virtual void TakePickedGradient(const CGradient& gradient);
    int GetTransparency() const { return m_nTransparency; }
    // The gradient last picked, or null.
    const CGradient* GetPickedGradient() const { return m_pPickedGradient.get(); }

    virtual void ApplyFill() {}
    virtual void PreviewFill() {}
    virtual void RevertFill() {}

protected:
    BOOL OnInitDialog() override;
    // The plain colour form: red, green and blue edits (0-255 each), with a
    // transparency edit below them when asked, and OK and Cancel beside.
    static constexpr UINT kIdRed = 1101, kIdGreen = 1102, kIdBlue = 1103, kIdTransparency = 1104;
    void BuildRgbForm(LPCTSTR lpszCaption, bool bTransparency);
    // Exchanges and checks the form's edits; pTransparency null when the
    // form has no transparency edit.
    static void ExchangeRgb(CDataExchange* pDX, int& nRed, int& nGreen, int& nBlue, int* pTransparency = nullptr);

    COLORREF m_crColor;
    int m_nTransparency = 0;
    std::unique_ptr<CGradient> m_pPickedGradient;
};

// The general one-colour picker: constructed with a colour and the main
// window; its destruction is the base's.
class CBasicColorNoTransDlg : public CFillDlg
{
    DECLARE_DYNAMIC(CBasicColorNoTransDlg)
public:
    CBasicColorNoTransDlg(COLORREF crColor, CWnd* pMainWnd) : CFillDlg(kTemplate, crColor, pMainWnd) {}
    // The picker's template hides the transparency.
    static constexpr UINT kTemplate = 469;
};
