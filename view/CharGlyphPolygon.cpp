/*
 * Writes the averages that the glyph scan resolves, letting the clip mask skip a pixel or weaken
 * its blend.
 */
#include "view/CharGlyphPolygon.h"

void CCharGlyphPolygon::WriteAverage(int px, int row, COLORREF crAverage, COLORREF)
{
    if (MaskClips()) {
        const int m = m_pMask->GetCoverage(px, row);
        if (m == 0)
            return;
        if (m != 255) {
            // Coverage becomes transparency: m = 200 blends at 55.
            m_pSurface->BlendPixel(px, row, 255 - m, crAverage);
            return;
        }
    }
    m_pSurface->SetPixel(px, row, crAverage);
}

void CTransparentCharGlyphPolygon::WriteAverage(int px, int row, COLORREF crAverage, COLORREF crPixel)
{
    if (MaskClips()) {
        const int m = m_pMask->GetCoverage(px, row);
        if (m == 0)
            return;
        if (m != 255) {
            m_pSurface->BlendPixel(px, row, MaskedTransparency(m_nTransparency, m), crAverage);
            return;
        }
    }
    // crPixel is the surface pixel ResolveRow has just read, so the mix needs no second read.
    m_pSurface->SetPixel(px, row,
                         Mix(crPixel, crAverage & 0xFF, (crAverage >> 8) & 0xFF, (crAverage >> 16) & 0xFF,
                             m_nTransparency));
}
