// The colour arithmetic the program's colour controls share: red, green and
// blue against the hue, saturation and lightness the user sees, the
// transparency percentage against the 8-bit transparency of drawing, and
// the blend with which a control shows a transparent colour.
//
// "Lightness" here is the largest of the three components and saturation
// the spread of the components relative to it (the value and saturation of
// the hue-saturation-value model); hue runs 0-360, the others 0-255.
#pragma once

#include "platform/WinTypes.h"

// A transparency percentage (0 opaque .. 100) as 8-bit transparency
// (0 .. 255): 0 gives 0, 50 gives 128, 100 gives 255.
constexpr int QxTransparencyFromPercent(int nPercent)
{
    return static_cast<int>(nPercent * 255 / 100.0 + 0.5);
}

// One component moved toward a target by 8-bit transparency t: unchanged at
// t = 0, ((target - c) * t + c * 256) >> 8 otherwise (so at t = 255 a
// component moved toward white ends at 254 or 255).
constexpr int QxBlendComponent(int c, int target, int t)
{
    return t > 0 ? ((target - c) * t + c * 256) >> 8 : c;
}

// How a control shows a colour of transparency t: moved toward white, or
// toward a background colour.
constexpr COLORREF QxBlendToward(COLORREF cr, COLORREF background, int t)
{
    return RGB(QxBlendComponent(GetRValue(cr), GetRValue(background), t),
               QxBlendComponent(GetGValue(cr), GetGValue(background), t),
               QxBlendComponent(GetBValue(cr), GetBValue(background), t));
}

constexpr COLORREF QxBlendTowardWhite(COLORREF cr, int t)
{
    return QxBlendToward(cr, RGB(255, 255, 255), t);
}

// COLORREF (red low) <-> pixel word (blue low).
constexpr DWORD ColorToPixel(COLORREF cr)
{
    return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
}
constexpr COLORREF PixelToColor(DWORD px)
{
    return ((px & 0xFF) << 16) | (px & 0xFF00) | ((px >> 16) & 0xFF);
}
