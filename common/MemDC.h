// CMemDC: a device context that collects drawing off screen and shows it in
// one copy. It covers a rectangle of a target context; drawing on it uses
// the target's (logical) coordinates; when it is destroyed the rectangle is
// copied to the target. Windows paint through it so that nothing flickers.
//
//     CPaintDC dc(this);
//     CRect rc;
//     dc.GetClipBox(&rc);
//     CMemDC memDC(&dc, rc);
//     memDC.FillSolidRect(rc, colour);   // shown when memDC goes
#pragma once

#include "platform/DC.h"
#include "platform/Dib.h"

class CMemDC : public CDC
{
public:
    CMemDC(CDC* pDC, const CRect& rect);
    ~CMemDC() override;

    // Whether the drawing goes off screen (always: a printer's page is
    // drawn with the same one copy).
    BOOL IsOffScreen() const { return m_bMemDC; }
    const CRect& GetRect() const { return m_rect; }

private:
    CDibSection m_bitmap;
    CDibSection* m_pOldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC = FALSE;
};
