/*
 * Keeps the byte raster's storage and size in step and clips row spans before writing them.
 */
#include "view/ByteGrid.h"

#include <cstring>
#include <new>

int CByteGrid::Create(int nWidth, int nHeight)
{
    Release();
    if (nWidth <= 0 || nHeight <= 0)
        return 1;
    // The size is set only after the allocation succeeds, so a failure leaves the grid empty.
    m_pBytes.reset(new (std::nothrow) BYTE[static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight)]);
    if (!m_pBytes)
        return 0;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    Clear();
    return 1;
}

void CByteGrid::Release()
{
    m_pBytes.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}

void CByteGrid::Clear()
{
    if (m_pBytes)
        std::memset(m_pBytes.get(), 0, static_cast<size_t>(m_nWidth) * m_nHeight);
}

// In a width of 10, 8..14 becomes 8..9, while 12..20 collapses to 9..9 and is refused. An empty
// grid ends at 0..0, also refused.
BOOL CByteGrid::ClipSpan(int& x0, int y, int& x1) const
{
    if (x0 >= m_nWidth)
        x0 = m_nWidth - 1;
    if (x1 >= m_nWidth)
        x1 = m_nWidth - 1;
    if (x0 < 0)
        x0 = 0;
    if (x1 < 0)
        x1 = 0;
    return x0 != x1 && y >= 0 && y < m_nHeight;
}

void CByteGrid::FillSpan(int x0, int x1, int y, int nValue)
{
    if (!ClipSpan(x0, y, x1) || x1 < x0)
        return;
    std::memset(m_pBytes.get() + static_cast<size_t>(y) * m_nWidth + x0, nValue & 0xFF,
                static_cast<size_t>(x1 - x0 + 1));
}
