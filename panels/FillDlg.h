// CFillDlg: the dialog behind the colour, gradient and image-fill editors.
// It holds the colour being edited, which the caller reads after the dialog
// closed with OK, and three hooks of the apply, preview and revert protocol
// that its subclasses override.
#pragma once

#include "platform/Dialog.h"

class CFillDlg : public CDialog
{
    DECLARE_DYNAMIC(CFillDlg)
public:
    CFillDlg(UINT nIDTemplate, COLORREF crColor, CWnd* pParentWnd = nullptr)
        : CDialog(nIDTemplate, pParentWnd), m_crColor(crColor)
    {
    }

    // The colour chosen, valid after the dialog closed with OK.
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }

    virtual void ApplyFill() {}
    virtual void PreviewFill() {}
    virtual void RevertFill() {}

protected:
    COLORREF m_crColor;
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
