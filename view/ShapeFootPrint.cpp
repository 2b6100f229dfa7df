/*
 * Walks a segment cell by cell over the footprint grid and stops at the first cell that differs
 * from the first one tested. One of four loops runs, chosen by the slope of the segment, and they
 * share one test, which remembers the state seen so far. Cells outside the grid read as clear, so
 * a segment may leave it.
 */
#include "view/ShapeFootPrint.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

CShapeFootPrint::CShapeFootPrint() = default;

CShapeFootPrint::~CShapeFootPrint()
{
    Release();
}

int CShapeFootPrint::IsLineUniform(int x0, int y0, int x1, int y1) const
{
    // The end cell as given, before the ends are ordered.
    const int xEnd = x1;
    const int yEnd = y1;
    // Both ends are swapped together so that y only grows; xdir then holds the x direction.
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // A segment wholly beside the grid tests only clear cells.
    if (std::max(x0, x1) < 0 || std::min(x0, x1) >= m_nWidth || y1 < 0 || y0 >= m_nHeight)
        return 1;
    // Taken in 64 bits, as the difference of two ints can overflow an int.
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = static_cast<long long>(y1) - y0;
    const int xdir = x1 >= x0 ? 1 : -1;

    int nState = -1; // -1 before the first tested cell, else 0 clear / 1 set
    // Answers false when the cell breaks the uniformity.
    auto test = [&](long long x, long long y) {
        // Compared with the end as given: after a swap the walk starts at that cell.
        if (x == xEnd && y == yEnd)
            return true;
        const int nCell = (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
                              ? 0
                              : (GetCell(static_cast<int>(x), static_cast<int>(y)) != 0);
        if (nState < 0) {
            nState = nCell;
            return true;
        }
        return nCell == nState;
    };

    if (dy == 0) {
        long long x = xdir > 0 ? static_cast<long long>(x0) - 1 : x0;
        for (long long i = 0; i < dx; ++i) {
            x += xdir;
            if (!test(x, y0))
                return 0;
        }
    } else if (dx == 0) {
        for (long long y = y0; y < y1; ++y)
            if (!test(x0, y))
                return 0;
    } else if (dx == dy) {
        for (long long m = 0; m < dy; ++m)
            if (!test(x0 + m * xdir, y0 + m))
                return 0;
    } else if (dx < dy) {
        // The slope as a 16-bit fraction; x moves when the sum wraps. With dx 2 and dy 4 the step
        // is 32768, and the four rows test x0, x0, x0+1 and x0+1 when going right.
        const std::uint32_t step = static_cast<std::uint32_t>((dx * 65536) / dy);
        std::uint16_t acc = 0;
        long long x = x0, y = y0;
        if (!test(x, y))
            return 0;
        for (long long i = 0; i < dy - 1; ++i) {
            const std::uint16_t accNext = static_cast<std::uint16_t>(acc + step);
            if (accNext <= acc)
                x += xdir;
            acc = accNext;
            ++y;
            if (!test(x, y))
                return 0;
        }
    } else {
        const std::uint32_t step = static_cast<std::uint32_t>((dy * 65536) / dx);
        std::uint16_t acc = 0;
        long long x = x0, y = y0;
        for (long long i = 0; i < dx - 1; ++i) {
            const std::uint16_t accNext = static_cast<std::uint16_t>(acc + step);
            if (accNext <= acc)
                ++y;
            acc = accNext;
            x += xdir;
            if (!test(x, y))
                return 0;
        }
    }
    return 1;
}
