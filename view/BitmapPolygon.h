// Bitmap fill of the polygon filler: a bitmap tiled over the plane through
// the shape's and the fill's transforms.
#pragma once

#include "view/Polygon.h"

#include <vector>

class CShapeBitmap;

// What a bitmap fill reads of a bitmap: its pixels (COLORREF order, row after
// row), an optional alpha plane (one byte a pixel, rows of width bytes) and
// an optional colour that marks transparent pixels.
struct BitmapFillImage
{
    const COLORREF* pPixels; // null: every pixel reads white
    int nWidth;
    int nHeight;
    const BYTE* pAlpha;      // null: no alpha plane
    BOOL bHasTransparentColor;
    COLORREF crTransparent;

    // Coordinates are clamped into the bitmap.
    COLORREF GetPixel(int x, int y) const;
};

// The alpha each pixel of a bitmap asset is painted with, one byte a pixel,
// rows from the top: its alpha plane, else the alpha of the colour table
// entry the pixel names. Left empty when every pixel is opaque.
void PaintAlphaOf(const CShapeBitmap& bitmap, std::vector<BYTE>& alpha);

// A loaded bitmap asset as a fill reads it: its colours into pixels and,
// when some pixel is not opaque, its alpha into alpha.
BitmapFillImage FillImageOf(const CShapeBitmap& bitmap, std::vector<COLORREF>& pixels, std::vector<BYTE>& alpha);

class CBitmapPolygon : public CPolygon
{
public:
    CBitmapPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                   unsigned nShift, const BitmapFillImage& bitmap, float fScale, int nTransparency, float a, float b,
                   float c, float d, float e, float f, float g, float h, float fFillOffsetX, float fFillOffsetY,
                   float fBitmapOffsetX, float fBitmapOffsetY, int nOriginX, int nOriginY);

    BOOL IsBitmapFill() const override { return 1; }
    bool BlendsLevelEdges() const override { return LevelEdgesBlendable(); }
    void Prepare() override;
    void FillRun(int x0, int x1, int row) override;
    void LeftEdgePixel(int col, int row, long long xL) override;
    void RightEdgePixel(int col, int row, long long xR) override;
    void MaskedRun(int x0, int x1, int row) override;

    // The bitmap pixel (p, q) under surface pixel (x, y): wrapped into the
    // bitmap where the fill tiles it, taken to its nearest edge pixel where
    // the outline lies on the one picture (LiesOnPicture), so that its
    // other side does not show along its edges.
    void BitmapPosition(int x, int y, int& p, int& q) const;
    // The sample under surface pixel (x, y) and the transparency to write
    // it with; false when the sample is to be skipped.
    bool SampleAt(int x, int y, COLORREF& cr, int& nTransparency) const;

private:
    // Whether every point of the outline lies on the bitmap's rectangle or
    // within a pixel and a half of the stage of it (as the exported movie
    // writes such a fill clipped).
    bool LiesOnPicture() const;

    BitmapFillImage m_bitmap;
    int m_nWidth;
    int m_nHeight;
    int m_nTransparency;
    float m_fScale;
    float m_a, m_b, m_c, m_d;
    float m_e, m_f, m_g, m_h;
    float m_fFillOffsetX, m_fFillOffsetY;
    float m_fBitmapOffsetX, m_fBitmapOffsetY;
    int m_ox, m_oy;
    float m_i11 = 1, m_i12 = 0, m_i21 = 0, m_i22 = 1;
    float m_j11 = 1, m_j12 = 0, m_j21 = 0, m_j22 = 1;
    bool m_bClamped = false;
};
