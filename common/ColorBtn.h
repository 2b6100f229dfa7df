// CColorBtn: a push button that shows a colour swatch on its face. The
// dialog that owns it opens the colour picker on a click and gives the
// button the chosen colour.
#pragma once

#include "platform/Controls.h"

class CColorBtn : public CButton
{
    DECLARE_DYNAMIC(CColorBtn)
public:
    CColorBtn() = default;
    ~CColorBtn() override = default;

    // Stores the colour the swatch paints (red in the low byte) and shows it
    // when the button exists.
    void SetColor(COLORREF cr)
    {
        m_crColor = cr;
        if (GetSafeHwnd())
            SetFaceColor(cr);
    }
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor = 0;
};
