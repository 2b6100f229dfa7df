// CThumbnail: an owner-drawn button that shows one object of a key frame,
// scaled to fit the button, on a background colour. The owning dialog sets
// the object and the colour and repaints the button.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"

class ShapeByFrame;

class CThumbnail : public CButton
{
    DECLARE_DYNAMIC(CThumbnail)
public:
    ShapeByFrame* m_pShape = nullptr;
    COLORREF m_crBackground = 0;

    // The scale and offset at which an object whose unit-scale bounds are
    // rcBounds is drawn in a button of nWidth x nHeight pixels.
    static float Placement(const CRect& rcBounds, int nWidth, int nHeight, CPoint& offset);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
