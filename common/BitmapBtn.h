// CBitmapBtn: the kit's image button. It keeps a pressed state that its
// owner sets and reads (toggle buttons such as bold and italic).
#pragma once

#include "platform/ButtonST.h"

class CBitmapBtn : public CButtonST
{
    DECLARE_DYNAMIC(CBitmapBtn)
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override = default;

    // Stores the pressed state (0 or 1) and redraws when the window exists.
    void SetPressed(BOOL bPressed)
    {
        m_bPressed = bPressed ? TRUE : FALSE;
        if (GetSafeHwnd())
            Invalidate();
    }
    BOOL IsPressed() const { return m_bPressed; }

private:
    BOOL m_bPressed = FALSE;
};
