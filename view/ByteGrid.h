// CByteGrid: one byte per pixel of a width x height raster, row after row.
// The clip mask and the shapes' footprint are both such grids.
#pragma once

#include "platform/WinTypes.h"

#include <memory>

class CByteGrid
{
public:
    CByteGrid() = default;
    virtual ~CByteGrid() = default;
    CByteGrid(const CByteGrid&) = delete;
    CByteGrid& operator=(const CByteGrid&) = delete;

    // Allocates width x height bytes and clears them. 0 only when the bytes
    // cannot be had (the grid is then empty); a size without bytes leaves it
    // empty.
    int Create(int nWidth, int nHeight);
    void Release();
    // Every byte 0.
    virtual void Clear();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Clamps both ends into 0..width - 1; FALSE when they then meet or the
    // row is outside.
    BOOL ClipSpan(int& x0, int y, int& x1) const;
    // Bytes x0..x1 of row y := value, after clipping.
    void FillSpan(int x0, int x1, int y, int nValue);

protected:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<BYTE[]> m_pBytes;
};
