/*
 * Hit-tests a gradient stop's rectangles and converts the stop to a gradient band.
 */
#include "model/Marker.h"

#include "model/Gradient.h"

IMPLEMENT_DYNAMIC(CMarker, CObject)

BOOL CMarker::HitTest(int x, int y) const
{
    const CPoint point(x, y);
    return m_rcRightHalf.PtInRect(point) || m_rcLeftHalf.PtInRect(point) || m_rcBox.PtInRect(point);
}

CGradientBand* CMarker::ToGradientBand() const
{
    auto* pBand = new CGradientBand;
    pBand->m_crColor = m_crColor;
    pBand->m_fPosition = m_fPosition;
    // Adding 0.5 before the cast rounds to nearest: 50 percent gives 128.
    pBand->m_nTransparency = static_cast<int>(m_nTransparency * 255 / 100.0 + 0.5);
    return pBand;
}
