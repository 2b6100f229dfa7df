/*
 * Resets the mask and stores single coverage bytes within its raster.
 */
#include "view/Mask.h"

CMask::CMask() = default;

CMask::~CMask()
{
    Release();
}

void CMask::Clear()
{
    m_bInUse = FALSE;
    CByteGrid::Clear();
}

void CMask::SetCoverage(int x, int y, int nValue)
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return;
    // Only the top is capped, so nValue must be 0 or more.
    m_pBytes[static_cast<size_t>(y) * m_nWidth + x] = static_cast<BYTE>(nValue < 256 ? nValue : 255);
}
