#include "view/RenderPolygon.h"

#include "model/Gradient.h"
#include "platform/DC.h"
#include "view/AliasedFill.h"
#include "view/CharGlyphPolygon.h"
#include "view/DibSurface.h"
#include "view/GradientPolygon.h"
#include "view/PaintBands.h"

#include <algorithm>
#include <memory>
#include <new>

CRenderPolygon::CRenderPolygon(CDibSurface* pSurface, CMask* pMask, BOOL bUseMask, BOOL bAntiAlias,
                               unsigned nSubLines, unsigned nShift, int nPoints, const PolygonPoint* pPoints,
                               COLORREF crFill, int nTransparency, BOOL bGlyph, int nGlyphLeft, int nGlyphWidth,
                               BOOL bGreenTint, BOOL bBlueTint, const BitmapFillImage* pBitmap,
                               const CGradient* pGradient, const RECT& rcGradient, float fScale, int nReserved,
                               POINT ptReference, float a, float b, float c, float d, float e, float f, float g,
                               float h, float fFillOffsetX, float fFillOffsetY, float fBitmapOffsetX,
                               float fBitmapOffsetY, float fOriginX, float fOriginY)
    : m_pSurface(pSurface)
    , m_pMask(pMask)
    , m_bUseMask(bUseMask)
    , m_bAntiAlias(bAntiAlias)
    , m_n(nSubLines)
    , m_s(nShift)
    , m_nPoints(nPoints)
    , m_pPoints(pPoints)
    , m_crFill(crFill)
    , m_nTransparency(std::clamp(nTransparency, 0, 255))
    , m_bGlyph(bGlyph)
    , m_nGlyphLeft(nGlyphLeft)
    , m_nGlyphWidth(nGlyphWidth)
    , m_bGreenTint(bGreenTint)
    , m_bBlueTint(bBlueTint)
    , m_pBitmap(pBitmap)
    , m_pGradient(pGradient)
    , m_rcGradient(rcGradient)
    , m_fScale(fScale)
    , m_nReserved(nReserved)
    , m_ptReference(ptReference)
    , m_a(a), m_b(b), m_c(c), m_d(d), m_e(e), m_f(f), m_g(g), m_h(h)
    , m_fFillOffsetX(fFillOffsetX)
    , m_fFillOffsetY(fFillOffsetY)
    , m_fBitmapOffsetX(fBitmapOffsetX)
    , m_fBitmapOffsetY(fBitmapOffsetY)
    , m_fOriginX(fOriginX)
    , m_fOriginY(fOriginY)
{
}

CRenderPolygon::~CRenderPolygon() = default;

namespace {

// Whether every point lies on one line (or all on one point): an outline
// that encloses nothing. The filler would still weigh the end pixels of the
// slivers its rounding leaves between edges on that line.
bool EnclosesNothing(const PolygonPoint* pPoints, int nPoints)
{
    int k = 1;
    while (k < nPoints && pPoints[k].x == pPoints[0].x && pPoints[k].y == pPoints[0].y)
        ++k;
    if (k >= nPoints)
        return true;
    const long long ax = static_cast<long long>(pPoints[k].x) - pPoints[0].x;
    const long long ay = static_cast<long long>(pPoints[k].y) - pPoints[0].y;
    for (int i = k + 1; i < nPoints; ++i) {
        const long long bx = static_cast<long long>(pPoints[i].x) - pPoints[0].x;
        const long long by = static_cast<long long>(pPoints[i].y) - pPoints[0].y;
        if (static_cast<__int128>(ax) * by != static_cast<__int128>(ay) * bx)
            return false;
    }
    return true;
}

// A kind of fill, as a value.
template <class T>
struct FillKind
{
    using Fill = T;
};

GradientColorTable TableOf(const CGradient& gradient)
{
    return GradientColorTable{gradient.m_bLinear,   gradient.m_fTranslateX, gradient.m_fTranslateY,
                              gradient.m_Red,       gradient.m_Green,       gradient.m_Blue,
                              gradient.m_Transparency};
}

// The pixel table of the gradient's tables with the tints: the one kept
// with the gradient while its tables stay as they were, else a new one,
// kept (a repaint of the same gradient makes none).
std::shared_ptr<const GradientPixelTable> PixelTableOf(const CGradient& gradient, BOOL bGreenTint, BOOL bBlueTint)
{
    const int nKey = (bGreenTint ? 1 : 0) | (bBlueTint ? 2 : 0);
    if (auto pKept = std::static_pointer_cast<const GradientPixelTable>(gradient.GetPaintForm(nKey)))
        return pKept;
    auto pTable = std::make_shared<GradientPixelTable>();
    pTable->Build(TableOf(gradient), bGreenTint, bBlueTint);
    gradient.KeepPaintForm(nKey, pTable);
    return pTable;
}

} // namespace

bool CRenderPolygon::UsesDC(bool bRestart) const
{
    return !m_bGlyph && !m_pBitmap && !m_pGradient && m_nTransparency <= 0 && m_n == 1 && !m_bUseMask && !bRestart;
}

bool CRenderPolygon::PaintsInBands() const
{
    return !m_bGlyph && !m_pBitmap && !m_bUseMask;
}

bool CRenderPolygon::WritesOnlyItsRows(const PolygonPoint* pPoints, int nPoints) const
{
    if (!pPoints || nPoints <= 2 || m_s != 0 || !UsesDC(false))
        return false;
    return std::all_of(pPoints, pPoints + nPoints, [](const PolygonPoint& p) {
        return p.restart == 0 && p.x >= -kAliasedFillReach && p.x <= kAliasedFillReach && p.y >= -kAliasedFillReach
               && p.y <= kAliasedFillReach;
    });
}

void CRenderPolygon::RenderInto(CDibSurface* pSurface, const PolygonPoint* pPoints) const
{
    CRenderPolygon copy(*this);
    copy.m_pSurface = pSurface;
    copy.m_pPoints = pPoints;
    copy.Render();
}

void CRenderPolygon::Render()
{
    if (m_nPoints <= 2 || !m_pPoints || !m_pSurface || EnclosesNothing(m_pPoints, m_nPoints))
        return;
    if (m_pGradient && !m_pPixelTable)
        m_pPixelTable = PixelTableOf(*m_pGradient, m_bGreenTint, m_bBlueTint);
    if (CPaintBands* pBands = m_pSurface->GetBands()) {
        if (PaintsInBands()) {
            pBands->Add(*this, m_pPoints, m_nPoints, m_s);
            return;
        }
        pBands->Flush();
    }
    // The filler reads the points as given when each has its weight of one
    // (the outlines of the shapes, and the bands' copies of them); others
    // are copied with it.
    bool bRestart = false, bWeighed = true;
    for (int i = 0; i < m_nPoints; ++i) {
        bRestart = bRestart || m_pPoints[i].restart != 0;
        bWeighed = bWeighed && m_pPoints[i].one == 1;
    }
    std::unique_ptr<PolygonPoint[]> pCopy;
    if (!bWeighed) {
        pCopy.reset(new (std::nothrow) PolygonPoint[static_cast<size_t>(m_nPoints)]);
        if (!pCopy)
            return;
        for (int i = 0; i < m_nPoints; ++i)
            pCopy[i] = {m_pPoints[i].x, m_pPoints[i].y, m_pPoints[i].restart, 1};
    }
    const PolygonPoint* pList = pCopy ? pCopy.get() : m_pPoints;
    const PolygonPointList list{m_nPoints, pList};

    // In whole pixels (one sub-line) the colour kinds fill whole pixels:
    // their end pixels would weigh the span's last pixel by the sub-pixels
    // left of its last one, none, and leave it out.
    const BOOL bEdge = m_n > 1 ? m_bAntiAlias : FALSE;
    // The first kind that fits.
    if (m_bGlyph) {
        if (m_nTransparency <= 0) {
            CCharGlyphPolygon(m_pSurface, m_pMask, m_bUseMask, m_bAntiAlias, m_n, m_s, m_crFill, m_nGlyphLeft,
                              m_nGlyphWidth)
                .Fill(list);
        } else {
            CTransparentCharGlyphPolygon(m_pSurface, m_pMask, m_bUseMask, m_bAntiAlias, m_n, m_s, m_crFill,
                                         m_nTransparency, m_bGreenTint, m_bBlueTint, m_nGlyphLeft, m_nGlyphWidth)
                .Fill(list);
        }
    } else if (m_pBitmap) {
        CBitmapPolygon polygon(m_pSurface, m_pMask, m_bUseMask, m_bAntiAlias, m_n, m_s, *m_pBitmap, m_fScale,
                               m_nTransparency, m_a, m_b, m_c, m_d, m_e, m_f, m_g, m_h, m_fFillOffsetX, m_fFillOffsetY,
                               m_fBitmapOffsetX, m_fBitmapOffsetY, static_cast<int>(m_fOriginX),
                               static_cast<int>(m_fOriginY));
        FillColourWith(polygon, list);
    } else if (m_pGradient) {
        const GradientColorTable table = TableOf(*m_pGradient);
        // The fill of the gradient's kind, with the pixel table taken.
        auto fill = [&](auto kind) {
            typename decltype(kind)::Fill polygon(m_pSurface, m_pMask, m_bUseMask, bEdge, m_n, m_s, table,
                                                  m_rcGradient, m_bGreenTint, m_bBlueTint, m_fScale, m_a, m_b, m_c,
                                                  m_d, m_e, m_f, m_g, m_h, m_fFillOffsetX, m_fFillOffsetY,
                                                  m_fBitmapOffsetX, m_fBitmapOffsetY, m_fOriginX, m_fOriginY);
            polygon.UsePixelTable(m_pPixelTable.get());
            FillColourWith(polygon, list);
        };
        if (m_pGradient->m_bLinear)
            fill(FillKind<CLinGradientPolygon>());
        else
            fill(FillKind<CRadGradientPolygon>());
    } else if (m_nTransparency > 0) {
        CTransparentPolygon polygon(m_pSurface, m_pMask, m_bUseMask, bEdge, m_n, m_s, m_crFill,
                                    m_nTransparency, m_bGreenTint, m_bBlueTint);
        FillColourWith(polygon, list);
    } else if (UsesDC(bRestart)) {
        RenderWithDC(pList);
    } else {
        CSolidColorPolygon polygon(m_pSurface, m_pMask, m_bUseMask, bEdge, m_n, m_s, m_crFill);
        FillColourWith(polygon, list);
    }
}

void CRenderPolygon::FillWith(CPolygon& polygon, const PolygonPointList& list) const
{
    if (!m_bClosingRow)
        polygon.LeaveOutClosingRow();
    polygon.SetRowPhase(m_nRaise);
    polygon.Fill(list);
}

void CRenderPolygon::FillColourWith(CPolygon& polygon, const PolygonPointList& list) const
{
    // In whole pixels a see-through, gradient, picture or holed fill
    // covers the pixels the opaque one does (by their centres), so that two
    // of them sharing an edge meet without a gap or an overlap.
    if (m_n == 1)
        polygon.FillAtPixelCentres(list);
    else
        FillWith(polygon, list);
}

void CRenderPolygon::RenderWithDC(const PolygonPoint* pPoints)
{
    std::unique_ptr<POINT[]> pCorners(new (std::nothrow) POINT[static_cast<size_t>(m_nPoints)]);
    if (!pCorners)
        return;
    for (int i = 0; i < m_nPoints; ++i)
        pCorners[i] = POINT{pPoints[i].x, pPoints[i].y};
    // The program's own span fill paints the context's pixels straight into
    // the surface's rows; only outlines reaching too far go to the context.
    if (QxAliasedFillFits(pCorners.get(), m_nPoints)) {
        QxAliasedFill(*m_pSurface, pCorners.get(), m_nPoints, m_crFill);
        return;
    }
    CDC* pDC = m_pSurface->GetDC();
    if (!pDC)
        return;
    CBrush brush(m_crFill);
    CPen pen(PS_NULL, 1, 0);
    // The context's fill mode stays as it is: its default, alternate,
    // agrees with the filler's even-odd rule. The previous brush and pen
    // are always put back, so the context never keeps these locals.
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pCorners.get(), m_nPoints);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
