// The canvas grid's lines.
#include "view/Grid.h"

#include "view/DibSurface.h"

#include <algorithm>

int QxGridStep(int nGridSize, float fZoom)
{
    // The negated comparison also turns a NaN zoom into 0, the step for which QxDrawGrid draws
    // nothing.
    if (nGridSize <= 0 || !(fZoom > 0.0f))
        return 0;
    // The cast below truncates: size 5 at zoom 0.5 gives 2, and a product under 1 gives 0.
    const float fStep = static_cast<float>(nGridSize) * fZoom;
    // A step beyond any surface draws no line but the first: keep it an int.
    return fStep >= 1.0e6f ? 1000000 : static_cast<int>(fStep);
}

int QxFirstGridLine(int nOrigin, int nStep)
{
    // The remainder keeps nOrigin's sign, so the sum lies in 1 .. 2 * nStep - 1: with step 10, -3
    // gives 7 and 23 gives 13. nStep must not be 0.
    return nOrigin % nStep + nStep;
}

void QxDrawGrid(CDibSurface* pSurface, CPoint origin, int nStep, COLORREF color, unsigned nTransparencyPercent)
{
    if (!pSurface || nStep <= 0 || !pSurface->GetBits())
        return;
    const int w = pSurface->GetWidth(), h = pSurface->GetHeight();
    const int x0 = QxFirstGridLine(origin.x, nStep), y0 = QxFirstGridLine(origin.y, nStep);
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (nTransparencyPercent < 2) {
        for (int y = y0; y < h; y += nStep)
            pSurface->ClippedHorizontalLine(0, y, w - 1, r, g, b);
        for (int x = x0; x < w; x += nStep)
            pSurface->ClippedVerticalLine(x, 0, h - 1, r, g, b);
        return;
    }
    // Rounded to nearest: 50 percent gives a = 128, so alpha 127; above 100 percent the clamp
    // holds alpha at 0.
    const int a = static_cast<int>(static_cast<double>(nTransparencyPercent) * 255.0 / 100.0 + 0.5);
    const int alpha = std::clamp(255 - a, 0, 255);
    for (int y = y0; y < h; y += nStep)
        pSurface->BlendHorizontalLine(0, y, w - 1, r, g, b, alpha);
    for (int x = x0; x < w; x += nStep)
        pSurface->BlendVerticalLine(x, 0, h - 1, r, g, b, alpha);
}
