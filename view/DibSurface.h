// The program's off-screen drawing surface: a 32-bit top-down bitmap with its
// own memory device context, whose pixels the program writes directly.
//
// A pixel word is 0x00RRGGBB (bytes blue, green, red, unused); the pixel at
// (x, y) is word y * width + x. Colours given as COLORREF (red in the low
// byte) are swapped into pixel order on the way in and back on the way out.
// Blending works per channel in integer fixed point:
//     new = ((value - old) * w + old * 256) >> 8,  w = 0..255.
#pragma once

#include "common/ColorModel.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <memory>

class CMask;
class CPaintBands;

// A row next to a band as what is painted in the band reads it: the row as
// it was before that fill or line (see CPaintBands).
class CRowBelow
{
public:
    virtual DWORD PixelAt(int x) const = 0;
    // Whether an opaque pixel of the band's row next to this one, whose
    // word is a mix of a colour with this row's pixel, may be handed over
    // (TakeMix) instead of reading the pixel now: a thick line's edge
    // pixels then go on without waiting for this row.
    virtual bool TakesMixes() const { return false; }
    // Takes the write of pixel x of the band's row next to this one: the
    // word MixWords(this row's x, px, f) with bRowFirst, else MixWords(px,
    // this row's x, f), written in its place before anything painted later
    // reads or writes that pixel.
    virtual void TakeMix(int /*x*/, DWORD /*px*/, int /*f*/, bool /*bRowFirst*/) const {}

protected:
    ~CRowBelow() = default;
};

class CDibSurface
{
public:
    CDibSurface();
    ~CDibSurface();
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;
    // A band of the other surface: the same pixels, of which only rows
    // nTop .. nBottom - 1 are written; reads of row nBottom see the row set
    // by SetRowBelow and reads of row nTop - 1 the one set by SetRowAbove
    // (0 when none). Its device context draws on the band's rows only, in
    // the surface's coordinates. It must not outlive the surface.
    CDibSurface(const CDibSurface& whole, int nTop, int nBottom);

    // Bands: the rows written, the rows next to them as they read them, and
    // the painter that collects fills while a frame is painted in bands.
    int GetBandTop() const { return m_nTop; }
    int GetBandBottom() const { return m_nBottom; }
    bool HasRow(int y) const { return y >= m_nTop && y < m_nBottom; }
    void SetRowBelow(const CRowBelow* pRow) { m_pRowBelow = pRow; }
    void SetRowAbove(const CRowBelow* pRow) { m_pRowAbove = pRow; }
    void SetBands(CPaintBands* pBands) { m_pBands = pBands; }
    CPaintBands* GetBands() const { return m_pBands; }
    // Paints what the bands collected so far: called before writing to the
    // surface other than through a fill they collect.
    void FlushBands();

    // Life cycle
    int Create(int nWidth, int nHeight);
    void Destroy();
    bool HasSize(int nWidth, int nHeight) const { return nWidth == m_nWidth && nHeight == m_nHeight; }
    // Re-creates the surface when the size differs and both are positive.
    void EnsureSize(int nWidth, int nHeight);
    void EnableOpenGL(BOOL bEnable) { m_bUseOpenGL = bEnable; }
    CDC* GetDC() const { return m_pDC.get(); }

    BOOL IsValid() const { return m_bValid; }
    BOOL IsGLReady() const { return m_bGLReady; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    DWORD* GetBits() const { return m_pBits; }
    const BITMAPINFO& GetBitmapInfo() const { return m_bmi; }

    // Whole surface and rectangles
    void FillColor(COLORREF cr);
    void FillRGB(int r, int g, int b);
    void FillRect(int x, int y, int w, int h, int r, int g, int b);
    void FillRectColor(const RECT& rc, COLORREF cr);
    void BlendRect(int x, int y, int w, int h, int r, int g, int b, int nWeight);
    void DrawFrame(int x1, int y1, int x2, int y2);
    void SetBorders(const RECT& rc);
    void DrawCutCornerFrame(int x1, int y1, int x2, int y2);
    void DrawTriangleMarker(int x1, int y1, int x2, int y2);
    bool ClipRect(int& x, int& y, int& w, int& h) const;

    // Pixels and runs
    bool IsInside(int x, int y) const
    {
        return x >= 0 && x < m_nWidth && HasRow(y);
    }
    void SetPixel(int x, int y, COLORREF cr)
    {
        if (IsInside(x, y))
            m_pBits[static_cast<size_t>(y) * m_nWidth + x] = ColorToPixel(cr);
    }
    void PutPixel(int x, int y, DWORD px)
    {
        if (IsInside(x, y))
            m_pBits[static_cast<size_t>(y) * m_nWidth + x] = px;
    }
    COLORREF GetPixel(int x, int y) const
    {
        if (IsInside(x, y))
            return PixelToColor(m_pBits[static_cast<size_t>(y) * m_nWidth + x]);
        if (m_pRowBelow && y == m_nBottom && x >= 0 && x < m_nWidth)
            return PixelToColor(m_pRowBelow->PixelAt(x));
        if (m_pRowAbove && y == m_nTop - 1 && x >= 0 && x < m_nWidth)
            return PixelToColor(m_pRowAbove->PixelAt(x));
        return 0;
    }
    // Transparency 0 writes the colour; otherwise blends with weight 255 - t.
    void BlendPixel(int x, int y, int nTransparency, COLORREF cr)
    {
        if (!IsInside(x, y))
            return;
        DWORD& px = m_pBits[static_cast<size_t>(y) * m_nWidth + x];
        if (nTransparency <= 0)
            px = ColorToPixel(cr);
        else if (nTransparency < 255)
            px = BlendWord(px, ColorToPixel(cr), 255 - nTransparency);
    }
    bool ClipSpan(int& x1, int y, int& x2) const
    {
        if (x1 >= m_nWidth)
            x1 = m_nWidth - 1;
        if (x2 >= m_nWidth)
            x2 = m_nWidth - 1;
        if (x1 < 0)
            x1 = 0;
        if (x2 < 0)
            x2 = 0;
        return x1 != x2 && HasRow(y);
    }
    bool ClipVertical(int x, int& y1, int& y2) const;
    void FillSpan(int x1, int x2, int y, DWORD px)
    {
        if (!ClipSpan(x1, y, x2))
            return;
        FillWords(m_pBits + static_cast<size_t>(y) * m_nWidth + x1, static_cast<size_t>(x2 - x1) + 1, px);
    }
    // Writes the word into n words from p on, several at a time.
    static void FillWords(DWORD* p, size_t n, DWORD px);
    // The mix a thick line's edge pixel takes: each channel of word a
    // moved towards word b's by f / 512 (0 .. 511), the top byte clear.
    static DWORD MixPixelWords(DWORD a, DWORD b, int f);
    void BlendSpan(int x1, int x2, int y, DWORD px, int nWeight)
    {
        if (!ClipSpan(x1, y, x2))
            return;
        DWORD* p = m_pBits + static_cast<size_t>(y) * m_nWidth;
        for (int x = x1; x <= x2; ++x)
            p[x] = BlendWord(p[x], px, nWeight);
    }
    void HorizontalLine(int x1, int y, int x2, int r, int g, int b);
    void VerticalLine(int x, int y1, int y2, int r, int g, int b);
    void ClippedHorizontalLine(int x1, int y, int x2, int r, int g, int b);
    void BlendHorizontalLine(int x1, int y, int x2, int r, int g, int b, int nWeight);
    void ClippedVerticalLine(int x, int y1, int y2, int r, int g, int b);
    void BlendVerticalLine(int x, int y1, int y2, int r, int g, int b, int nWeight);

    // Lines
    void SetLineWidth(int nWidth) { m_nLineWidth = nWidth; }
    void SetLineColor(COLORREF cr) { m_crLine = ColorToPixel(cr); }
    void SetLineStyle(int nStyle) { m_nLineStyle = nStyle; }
    void SetOffset(int x, int y) { m_ptPen = CPoint(x, y); }
    CPoint GetOffset() const { return m_ptPen; }
    int GetLineWidth() const { return m_nLineWidth; }
    COLORREF GetLineColor() const { return PixelToColor(m_crLine); }
    int GetLineStyle() const { return m_nLineStyle; }
    void LineTo(int x, int y);
    void MaskedLineTo(const CMask* pMask, int x, int y);
    void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b);
    void DrawMaskedLine(const CMask* pMask, int x1, int y1, int x2, int y2, int r, int g, int b);
    void ThickLine(int x1, int y1, int x2, int y2, COLORREF cr, int nWidth, int nTransparency);
    void MaskedThickLine(const CMask* pMask, int x1, int y1, int x2, int y2, COLORREF cr, int nWidth,
                         int nTransparency);

    // Images
    void CopyFromBitmap(CDC* pDC, CDibSection* pBitmap);
    void BlendScaled(const CDibSurface* pSource, int x, int y, double dZoom, int nWeight);
    void StretchX(const CDibSurface* pSource, int x, int y, double dFactor);
    void Stretch(const CDibSurface* pSource, int x, int y, double dFactorX, double dFactorY);
    void BlitTo(CDC* pDC, int xSrc, int ySrc) const;
    // Copies the box of the surface to the same place of the device context.
    void BlitRectTo(CDC* pDC, const CRect& box) const;
    // Copies the other surface in with its top-left corner at (x, y),
    // clipped to this surface.
    void CopyFrom(const CDibSurface& source, int x, int y);
    // The same for the box of the other surface only.
    void CopyFrom(const CDibSurface& source, const CRect& box, int x, int y);

    // One channel-wise blend of a pixel word towards another, weight 0..255.
    static DWORD BlendWord(DWORD oldPx, DWORD newPx, int w)
    {
        DWORD out = oldPx & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int o = static_cast<int>((oldPx >> shift) & 0xFF);
            const int v = static_cast<int>((newPx >> shift) & 0xFF);
            out |= static_cast<DWORD>((((v - o) * w + o * 256) >> 8) & 0xFF) << shift;
        }
        return out;
    }

private:
    void SetupOpenGL();
    void LineWalk(const CMask* pMask, int x1, int y1, int x2, int y2, DWORD px);
    void ThickWalk(const CMask* pMask, int x1, int y1, int x2, int y2, COLORREF cr, int nWidth, int nTransparency);
    void ScaledWalk(const CDibSurface* pSource, int x, int y, double dFactorX, double dFactorY, bool bBlend,
                    int nWeight);

    BOOL m_bValid = FALSE;
    BOOL m_bGLReady = FALSE;
    BOOL m_bUseOpenGL = FALSE;
    int m_nLineWidth = 1;
    CPoint m_ptPen;
    DWORD m_crLine = 0;
    int m_nLineStyle = 0;
    BITMAPINFO m_bmi{};
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
    const CRowBelow* m_pRowBelow = nullptr;
    const CRowBelow* m_pRowAbove = nullptr;
    CPaintBands* m_pBands = nullptr;
    std::unique_ptr<CDibSection> m_hBitmap;
    CDibSection* m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    std::unique_ptr<CDC> m_pDC;
};
