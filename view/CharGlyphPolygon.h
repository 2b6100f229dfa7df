// Glyph fills of the polygon filler: text outlines are anti-aliased by
// supersampling with an n x n box filter instead of the row-start scheme.
// Every sub-line's spans mark their samples in n sub-rows of the glyph box
// (one bit a sample, the n x n of a pixel in one word); when a pixel row is complete each pixel becomes the
// average of its n x n samples, the marked ones being the glyph's colour and
// the others the pixel as it was. A row's pixels are read from the surface
// only where a span reaches, and only those are averaged: a pixel no span
// touched averages to itself and is left as it is.
#pragma once

#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/Polygon.h"

#include <algorithm>
#include <cstdint>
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
    void LoadColumns(int nFrom, int nTo);
    void ResolveRow(int row);

    int m_nBoxLeft;
    int m_nBoxWidth;
    // The part of the box over the surface, where the samples live.
    int m_nLeft = 0;
    int m_nWidth = 0;
    // The pixels of the row being sampled as they were, and the samples the
    // glyph covers: one word a pixel, bit r * n + j for sub-row r and
    // sub-column j (n is at most 8).
    std::unique_ptr<COLORREF[]> m_pPixels;
    std::unique_ptr<std::uint64_t[]> m_pMasks;
    // The pixel row being sampled and the columns (sub-pixels from m_nLeft,
    // whole pixels) read for it so far.
    int m_nRow = -1;
    int m_nLoadedFrom = 0;
    int m_nLoadedTo = 0;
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

// The samples a pixel's word marks: its set bits (counted without relying on
// a population count instruction).
inline int GlyphSamplesCovered(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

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
    m_pPixels.reset();
    m_pMasks.reset();
    if (m_nWidth > 0 && this->m_n <= 8) {
        const size_t nColumns = static_cast<size_t>(m_nWidth) >> this->m_s;
        m_pPixels.reset(new (std::nothrow) COLORREF[nColumns]);
        m_pMasks.reset(new (std::nothrow) std::uint64_t[nColumns]);
    }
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
    // The whole pixels under the run are read in before it covers them.
    const unsigned n = this->m_n, s = this->m_s;
    const int nMask = static_cast<int>(n - 1);
    const int nFrom = (x0 - m_nLeft) & ~nMask;
    const int nTo = ((x1 - m_nLeft) | nMask) + 1;
    if (m_nLoadedFrom >= m_nLoadedTo) {
        LoadColumns(nFrom, nTo);
        m_nLoadedFrom = nFrom;
        m_nLoadedTo = nTo;
    } else {
        if (nFrom < m_nLoadedFrom) {
            LoadColumns(nFrom, m_nLoadedFrom);
            m_nLoadedFrom = nFrom;
        }
        if (nTo > m_nLoadedTo) {
            LoadColumns(m_nLoadedTo, nTo);
            m_nLoadedTo = nTo;
        }
    }
    // Bits j0..j1 of the sub-row's n bits for the sub-columns the run covers.
    const unsigned nRow = static_cast<unsigned>(y & nMask) * n;
    const std::uint64_t all = ((std::uint64_t{1} << n) - 1) << nRow;
    std::uint64_t* pRow = m_pMasks.get();
    const int i0 = x0 - m_nLeft, i1 = x1 - m_nLeft;
    const int p0 = i0 >> s, p1 = i1 >> s;
    const unsigned j0 = static_cast<unsigned>(i0) & (n - 1), j1 = static_cast<unsigned>(i1) & (n - 1);
    const std::uint64_t first = all & (all << j0);
    const std::uint64_t last = all & (all >> (n - 1 - j1));
    if (p0 == p1) {
        pRow[p0] |= first & last;
        return;
    }
    pRow[p0] |= first;
    for (int p = p0 + 1; p < p1; ++p)
        pRow[p] |= all;
    pRow[p1] |= last;
}

template <class Base>
void CGlyphFill<Base>::LoadRow(int row)
{
    m_nRow = row;
    m_nLoadedFrom = m_nLoadedTo = 0;
}

template <class Base>
void CGlyphFill<Base>::LoadColumns(int nFrom, int nTo)
{
    const unsigned s = this->m_s;
    const BOOL bOnSurface = m_nRow >= 0 && m_nRow < this->m_pSurface->GetHeight();
    for (int p = nFrom >> s; p < (nTo >> s); ++p) {
        if (bOnSurface)
            m_pPixels[p] = this->m_pSurface->GetPixel(p + (m_nLeft >> s), m_nRow);
        m_pMasks[p] = 0;
    }
}

template <class Base>
void CGlyphFill<Base>::ResolveRow(int row)
{
    if (row < 0 || row >= this->m_pSurface->GetHeight())
        return;
    // The sum of the samples: the covered ones in the glyph's colour, the
    // others in the pixel's.
    const unsigned n = this->m_n, s = this->m_s;
    const int nSamples = static_cast<int>(n * n);
    const COLORREF crFill = this->m_crFill;
    const int fr = crFill & 0xFF, fg = (crFill >> 8) & 0xFF, fb = (crFill >> 16) & 0xFF;
    for (int p = m_nLoadedFrom >> s; p < (m_nLoadedTo >> s); ++p) {
        const int k = GlyphSamplesCovered(m_pMasks[p]);
        const COLORREF cr = m_pPixels[p];
        const int r = k * fr + (nSamples - k) * static_cast<int>(cr & 0xFF);
        const int g = k * fg + (nSamples - k) * static_cast<int>((cr >> 8) & 0xFF);
        const int b = k * fb + (nSamples - k) * static_cast<int>((cr >> 16) & 0xFF);
        const COLORREF avg = RGB(r >> (2 * s), g >> (2 * s), b >> (2 * s));
        const int px = p + (m_nLeft >> s);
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
    if (!m_pPixels || !m_pMasks || !this->AllocateEdges(list.nCount))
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
