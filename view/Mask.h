// The clip mask: one coverage byte (0..255) per pixel of its owner's drawing
// surface. A mask layer paints its outline into it; the shapes it masks are
// then drawn through it. While the mask is not in use it reads as full
// coverage everywhere, so it never clips.
#pragma once

#include "view/ByteGrid.h"

class CMask : public CByteGrid
{
public:
    CMask();
    ~CMask() override;

    // Not in use, every byte 0.
    void Clear() override;

    BOOL IsInUse() const { return m_bInUse; }
    void SetInUse(BOOL bInUse) { m_bInUse = bInUse; }

    // 255 while not in use; otherwise the byte, 0 outside the raster.
    int GetCoverage(int x, int y) const
    {
        if (!m_bInUse)
            return 255;
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return 0;
        return m_pBytes[static_cast<size_t>(y) * m_nWidth + x];
    }

    // Inside only; values above 255 store 255.
    void SetCoverage(int x, int y, int nValue);

private:
    BOOL m_bInUse = FALSE;
};
