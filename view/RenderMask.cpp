#include "view/RenderMask.h"

#include "view/AliasedFill.h"
#include "view/Mask.h"
#include "view/MaskPolygon.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// A copy of the outline as filler points; null when it cannot be had.
std::unique_ptr<PolygonPoint[]> CopyPoints(int nPoints, const PolygonPoint* pPoints)
{
    std::unique_ptr<PolygonPoint[]> pCopy(new (std::nothrow) PolygonPoint[static_cast<size_t>(nPoints)]);
    if (pCopy)
        for (int i = 0; i < nPoints; ++i)
            pCopy[i] = {pPoints[i].x, pPoints[i].y, pPoints[i].restart, 1};
    return pCopy;
}

// In whole pixels the mask covers the pixels whose centres lie inside the
// outline, the very pixels a fill of the outline covers there (the aliased
// fill's), so that a shape beneath shows in just those. False when the
// outline reaches too far for that.
bool FillAtPixelCentres(CMask& mask, int nPoints, const PolygonPoint* pPoints)
{
    std::vector<POINT> corners(static_cast<size_t>(nPoints));
    std::unique_ptr<bool[]> pStarts(new (std::nothrow) bool[static_cast<size_t>(nPoints)]);
    if (!pStarts)
        return false;
    for (int i = 0; i < nPoints; ++i) {
        corners[static_cast<size_t>(i)] = POINT{pPoints[i].x, pPoints[i].y};
        pStarts[i] = pPoints[i].restart != 0;
    }
    if (!QxAliasedFillFits(corners.data(), nPoints))
        return false;
    QxAliasedSpansIn(mask.GetWidth(), mask.GetHeight(), corners.data(), pStarts.get(), nPoints,
                     [&mask](int row, int x1, int x2) {
                         // The grid's span fill leaves a span of one pixel out.
                         if (x2 - x1 == 1)
                             mask.SetCoverage(x1, row, 255);
                         else
                             mask.FillSpan(x1, x2 - 1, row, 255);
                     });
    return true;
}

} // namespace

CRenderMask::CRenderMask(CMask* pMask, unsigned nSubLines, unsigned nShift, int nPoints, const PolygonPoint* pPoints,
                         const RECT& rcBox, float fZoom, int nRestart, POINT ptOrigin)
    : m_pMask(pMask)
    , m_n(nSubLines)
    , m_s(nShift)
    , m_nPoints(nPoints)
    , m_pPoints(pPoints)
    , m_rcBox(rcBox)
    , m_fZoom(fZoom)
    , m_nRestart(nRestart)
    , m_ptOrigin(ptOrigin)
{
}

CRenderMask::~CRenderMask() = default;

void CRenderMask::Render()
{
    if (m_nPoints <= 2 || !m_pPoints || !m_pMask)
        return;
    if (m_s == 0 && FillAtPixelCentres(*m_pMask, m_nPoints, m_pPoints))
        return;
    std::unique_ptr<PolygonPoint[]> pCopy = CopyPoints(m_nPoints, m_pPoints);
    if (pCopy)
        CMaskPolygon(m_pMask, m_n, m_s).Fill(PolygonPointList{m_nPoints, pCopy.get()});
}

CRenderFootPrint::CRenderFootPrint(CShapeFootPrint* pFootPrint, int nPoints, const PolygonPoint* pPoints)
    : m_pFootPrint(pFootPrint)
    , m_nPoints(nPoints)
    , m_pPoints(pPoints)
{
}

CRenderFootPrint::~CRenderFootPrint() = default;

void CRenderFootPrint::Render()
{
    if (m_nPoints <= 2 || !m_pPoints || !m_pFootPrint)
        return;
    std::unique_ptr<PolygonPoint[]> pCopy = CopyPoints(m_nPoints, m_pPoints);
    if (pCopy)
        CFootPrintPolygon(m_pFootPrint).Fill(PolygonPointList{m_nPoints, pCopy.get()});
}
