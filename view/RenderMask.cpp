#include "view/RenderMask.h"

#include "view/MaskPolygon.h"

#include <memory>
#include <new>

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
