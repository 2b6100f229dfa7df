// Glyph fills of the polygon filler: text outlines are anti-aliased by
// supersampling with an n x n box filter instead of the row-start scheme.
// Every sub-line's spans are written into a buffer of n sub-rows of the
// glyph box; when a pixel row is complete each pixel becomes the average of
// its n x n samples (the samples outside the glyph being the pixel as it was).
#pragma once

#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/Polygon.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

// The supersampling scan shared by the opaque and the transparent glyph
// kinds; Base is the colour kind whose colour and transparency it writes.
template <class Base>
class CGlyphFill : public Base
{
public:
    // x0 and W: the glyph box left and width in sub-pixels, multiples of n.
    template <class... Args>
    CGlyphFill(int nBoxLeft, int nBoxWidth, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_nBoxLeft(nBoxLeft)
        , m_nBoxWidth(nBoxWidth)
    {
    }

    void Prepare() override;
    void CollectSubLine(int y) override;
    BOOL DrawSpan(int y, long long xL, long long xR, BOOL, BOOL) override;
    void FillRun(int x0, int x1, int y) override;
    int Fill(const PolygonPointList& list) override;

protected:
    // Writes a resolved average that differs from the pixel.
    virtual void WriteAverage(int px, int row, COLORREF crAverage, COLORREF crPixel) = 0;

private:
    void LoadRow(int row);
    void ResolveRow(int row);

    int m_nBoxLeft;
    int m_nBoxWidth;
    // The part of the box over the surface, where the buffer lives.
    int m_nLeft = 0;
    int m_nWidth = 0;
    std::unique_ptr<COLORREF[]> m_pBuffer;
};

class CCharGlyphPolygon : public CGlyphFill<CSolidColorPolygon>
{
public:
    CCharGlyphPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias, unsigned nSubLines,
                      unsigned nShift, COLORREF crGlyph, int nBoxLeft, int nBoxWidth)
        : CGlyphFill(nBoxLeft, nBoxWidth, pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, crGlyph)
    {
    }

protected:
    void WriteAverage(int px, int row, COLORREF crAverage, COLORREF crPixel) override;
};

class CTransparentCharGlyphPolygon : public CGlyphFill<CTransparentPolygon>
{
public:
    CTransparentCharGlyphPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bEdgeAntiAlias,
                                 unsigned nSubLines, unsigned nShift, COLORREF crGlyph, int nTransparency,
                                 BOOL bGreenTint, BOOL bBlueTint, int nBoxLeft, int nBoxWidth)
        : CGlyphFill(nBoxLeft, nBoxWidth, pSurface, pMask, bUseMask, bEdgeAntiAlias, nSubLines, nShift, crGlyph,
                     nTransparency, bGreenTint, bBlueTint)
    {
    }

    BOOL DrawsClosingRow() const override { return 0; }

protected:
    void WriteAverage(int px, int row, COLORREF crAverage, COLORREF crPixel) override;
};

// ---------------------------------------------------------------------------

template <class Base>
void CGlyphFill<Base>::Prepare()
{
    // Only the part of the box over the surface is sampled: pixels beside
    // the surface are neither read nor written.
    const long long nLeft = std::max<long long>(m_nBoxLeft, 0);
    const long long nRight = std::min<long long>(static_cast<long long>(m_nBoxLeft) + m_nBoxWidth,
                                                 static_cast<long long>(this->m_pSurface ? this->m_pSurface->GetWidth() : 0)
                                                     * this->m_n);
    m_nLeft = static_cast<int>(nLeft);
    m_nWidth = nRight > nLeft ? static_cast<int>(nRight - nLeft) : 0;
    m_pBuffer.reset();
    if (m_nWidth > 0)
        m_pBuffer.reset(new (std::nothrow) COLORREF[static_cast<size_t>(m_nWidth) * this->m_n]);
}

template <class Base>
void CGlyphFill<Base>::CollectSubLine(int y)
{
    for (int i = 0; i + 1 < this->m_nActive; i += 2)
        DrawSpan(y, this->m_pActive[i].x, this->m_pActive[i + 1].x - 1, FALSE, FALSE);
}

template <class Base>
BOOL CGlyphFill<Base>::DrawSpan(int y, long long xL, long long xR, BOOL, BOOL)
{
    const long long a = std::max<long long>(xL, m_nLeft);
    const long long b = std::min<long long>(xR, static_cast<long long>(m_nLeft) + m_nWidth - 1);
    if (a <= b)
        FillRun(static_cast<int>(a), static_cast<int>(b), y);
    return 1;
}

template <class Base>
void CGlyphFill<Base>::FillRun(int x0, int x1, int y)
{
    x0 = std::max(x0, m_nLeft);
    x1 = std::min(x1, m_nLeft + m_nWidth - 1);
    if (x1 < x0 || y < 0)
        return;
    COLORREF* pRow = m_pBuffer.get() + static_cast<size_t>(y & (this->m_n - 1)) * m_nWidth;
    std::fill(pRow + (x0 - m_nLeft), pRow + (x1 - m_nLeft) + 1, this->m_crFill);
}

template <class Base>
void CGlyphFill<Base>::LoadRow(int row)
{
    if (row < 0 || row >= this->m_pSurface->GetHeight())
        return;
    COLORREF* pFirst = m_pBuffer.get();
    for (int i = 0; i < m_nWidth; ++i)
        pFirst[i] = this->m_pSurface->GetPixel((i + m_nLeft) >> this->m_s, row);
    for (unsigned r = 1; r < this->m_n; ++r)
        std::copy(pFirst, pFirst + m_nWidth, pFirst + static_cast<size_t>(r) * m_nWidth);
}

template <class Base>
void CGlyphFill<Base>::ResolveRow(int row)
{
    if (row < 0 || row >= this->m_pSurface->GetHeight())
        return;
    const unsigned n = this->m_n, s = this->m_s;
    const int nColumns = m_nWidth >> s;
    for (int i = 0; i < nColumns; ++i) {
        const int px = ((i << s) + m_nLeft) >> s;
        int r = 0, g = 0, b = 0;
        for (unsigned sr = 0; sr < n; ++sr) {
            const COLORREF* p = m_pBuffer.get() + static_cast<size_t>(sr) * m_nWidth + static_cast<size_t>(i) * n;
            for (unsigned j = 0; j < n; ++j) {
                r += p[j] & 0xFF;
                g += (p[j] >> 8) & 0xFF;
                b += (p[j] >> 16) & 0xFF;
            }
        }
        const COLORREF avg = RGB(r >> (2 * s), g >> (2 * s), b >> (2 * s));
        const COLORREF cur = this->m_pSurface->GetPixel(px, row);
        if (avg != cur)
            WriteAverage(px, row, avg, cur);
    }
}

template <class Base>
int CGlyphFill<Base>::Fill(const PolygonPointList& list)
{
    Prepare();
    if (list.nCount < 3 || !list.pPoints || !this->m_pSurface || m_nWidth <= 0)
        return 1;
    if (!m_pBuffer || !this->AllocateEdges(list.nCount))
        return 0;
    this->BuildEdgeTable(list);
    if (!this->HasEdgesLeft()) {
        this->FreeEdges();
        return 1;
    }
    const unsigned n = this->m_n, s = this->m_s;
    // Rows above the surface are not sampled: the scan starts at row 0.
    int y = this->FirstTopY();
    if (y < 0) {
        this->SkipTo(0);
        y = 0;
    }
    const int nStop = this->StopSubLine();
    LoadRow(y >> s);
    while (this->HasEdgesLeft() && y < nStop) {
        this->AddStartingEdges(y);
        this->CollectSubLine(y);
        this->AdvanceActiveEdges();
        this->SortActiveEdges();
        ++y;
        if ((y & static_cast<int>(n - 1)) == 0) {
            ResolveRow((y - static_cast<int>(n)) >> s);
            LoadRow(y >> s);
        }
    }
    // The last, partly scanned row is written back too.
    if ((y & static_cast<int>(n - 1)) != 0)
        ResolveRow(y >> s);
    this->FreeEdges();
    return 1;
}
