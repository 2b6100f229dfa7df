// The footprint grid: one cell per pixel of the canvas view's client area.
// The shapes of the current key frame paint their outlines into it, grown by
// a small margin; the bones tools ask whether a straight segment stays on one
// side of the painted area.
#pragma once

#include "platform/WinTypes.h"

#include <memory>

class CShapeFootPrint
{
public:
    CShapeFootPrint();
    virtual ~CShapeFootPrint();
    CShapeFootPrint(const CShapeFootPrint&) = delete;
    CShapeFootPrint& operator=(const CShapeFootPrint&) = delete;

    // Allocates width x height cells and clears them. 0 only when the cells
    // cannot be had (the grid is then empty).
    int Create(int nWidth, int nHeight);
    void Release();
    void Clear();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // The cell, 0 outside the grid.
    BYTE GetCell(int x, int y) const
    {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(m_nWidth)
            || static_cast<unsigned>(y) >= static_cast<unsigned>(m_nHeight))
            return 0;
        return m_pCells[static_cast<size_t>(y) * m_nWidth + x];
    }

    BOOL ClipSpan(int& x0, int y, int& x1) const;
    void FillSpan(int x0, int x1, int y, int nValue);

    // 1 when every cell tested along the segment is set, or every one is
    // clear; 0 at the first change. The end cell (x1, y1) is never tested.
    int IsLineUniform(int x0, int y0, int x1, int y1) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::unique_ptr<BYTE[]> m_pCells;
};
