// CMarker: one colour stop of a gradient as the gradient slider edits it:
// its colour, its place along the gradient and its transparency in
// percent, and the rectangles the slider lays it out in. A stop turns into
// a gradient band and back (CGradientBand::ToMarker).
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/WinTypes.h"

class CGradientBand;

class CMarker : public CObject
{
    DECLARE_DYNAMIC(CMarker)
public:
    CMarker() = default;
    ~CMarker() override = default;

    // The point lies on the stop: in the right or the left half of its tip,
    // or in its box.
    BOOL HitTest(int x, int y) const;
    // A new band with the stop's colour and position and its transparency
    // brought from percent to 0..255; the caller owns it.
    CGradientBand* ToGradientBand() const;

    int m_nTransparency = 0;       // percent, 0 opaque to 100
    float m_fPosition = -1.0f;     // 0 at the left end to 1 at the right; -1 until set
    COLORREF m_crColor = 0;
    CRect m_rcBox;                 // the coloured box, slider client coordinates
    CRect m_rcRightHalf;           // the right half of the tip under the box
    CRect m_rcLeftHalf;            // its left half
};
