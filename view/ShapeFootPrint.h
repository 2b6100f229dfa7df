// The footprint grid: one cell per pixel of the canvas view's client area.
// The shapes of the current key frame paint their outlines into it, grown by
// a small margin; the bones tools ask whether a straight segment stays on one
// side of the painted area.
#pragma once

#include "view/ByteGrid.h"

class CShapeFootPrint : public CByteGrid
{
public:
    CShapeFootPrint();
    ~CShapeFootPrint() override;

    // The cell, 0 outside the grid.
    BYTE GetCell(int x, int y) const
    {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(m_nWidth)
            || static_cast<unsigned>(y) >= static_cast<unsigned>(m_nHeight))
            return 0;
        return m_pBytes[static_cast<size_t>(y) * m_nWidth + x];
    }

    // 1 when every cell tested along the segment is set, or every one is
    // clear; 0 at the first change. The end cell (x1, y1) is never tested.
    int IsLineUniform(int x0, int y0, int x1, int y1) const;
};
