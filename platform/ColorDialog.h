// CColorDialog: the platform's colour chooser over QColorDialog, starting
// at a colour (red in the low byte); GetColor answers the colour chosen.
//
// Tests: a responder (SetResponder) answers DoModal instead of the window:
// it may choose a colour with SetColor and returns IDOK or IDCANCEL.
#pragma once

#include "platform/WinTypes.h"

#include <functional>

class CWnd;

class CColorDialog
{
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    virtual ~CColorDialog() = default;

    virtual int DoModal();
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF cr) { m_crColor = cr; }
    DWORD GetFlags() const { return m_dwFlags; }

    using Responder = std::function<int(CColorDialog& dialog)>;
    // Installs a responder (or none); answers the previous one.
    static Responder SetResponder(Responder responder);

private:
    COLORREF m_crColor;
    DWORD m_dwFlags;
    CWnd* m_pParent;
};
