// The clip mask: one coverage byte (0..255) per pixel of its owner's drawing
// surface. A mask layer paints its outline into it; the shapes it masks are
// then drawn through it. While the mask is not in use it reads as full
// coverage everywhere, so it never clips.
#pragma once

#include "platform/WinTypes.h"

#include <memory>

class CMask
{
public:
    CMask();
    virtual ~CMask();
    CMask(const CMask&) = delete;
    CMask& operator=(const CMask&) = delete;

    // Allocates width x height bytes and clears them. 0 only when the bytes
    // cannot be had (the mask is then empty).
    int Create(int nWidth, int nHeight);
    void Release();
    // Not in use, every byte 0.
    void Clear();

    BOOL IsInUse() const { return m_bInUse; }
    void SetInUse(BOOL bInUse) { m_bInUse = bInUse; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // 255 while not in use; otherwise the byte, 0 outside the raster.
    int GetCoverage(int x, int y) const
    {
        if (!m_bInUse)
            return 255;
        if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
            return 0;
        return m_pBytes[static_cast<size_t>(y) * m_nWidth + x];
    }

    // Clamps both ends into 0..width - 1; FALSE when they then meet or the
    // row is outside.
    BOOL ClipSpan(int& x0, int y, int& x1) const;
    // Bytes x0..x1 of row y := value, after clipping.
    void FillSpan(int x0, int x1, int y, int nValue);
    // Inside only; values above 255 store 255.
    void SetCoverage(int x, int y, int nValue);

private:
    BOOL m_bInUse = FALSE;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<BYTE[]> m_pBytes;
};
