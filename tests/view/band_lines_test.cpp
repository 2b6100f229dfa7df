// The one-pixel lines a repaint in bands paints, where they meet the edges
// of the surface or lie far off it, must be the surface's own thin lines:
// each case painted by CPaintBands into several bands and by the surface on
// one thread, over a speckled picture (a line's pixels take from their
// neighbours, so a pixel read or written in the wrong place shows).
//
// And the device context's polygons, which the bands' fills of bordered
// shapes go through, land on the bitmap they are drawn on when drawing goes
// from one bitmap to another and back.
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "view/DibSurface.h"
#include "view/PaintBands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace band_lines {

constexpr int kWidth = 97;
constexpr int kHeight = 80;

void Speckle(CDibSurface& surface, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            surface.SetPixel(x, y, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
}

std::string FirstDifference(const CDibSurface& a, const CDibSurface& b)
{
    const size_t n = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    for (size_t i = 0; i < n; ++i)
        if (a.GetBits()[i] != b.GetBits()[i])
            return "pixel (" + std::to_string(i % a.GetWidth()) + ", " + std::to_string(i / a.GetWidth()) + ")";
    return {};
}

struct EdgeLine
{
    const char* name;
    int x1, y1, x2, y2;
    int nTransparency;
};

const EdgeLine kEdgeLines[] = {
    {"along the first column", 0, -5, 0, 90, 0},
    {"along the last column", kWidth - 1, 3, kWidth - 1, 70, 0},
    {"just off the left side", -1, 2, -1, 60, 0},
    {"along the first row", -10, 0, 120, 0, 0},
    {"along the last row", -3, kHeight - 1, 100, kHeight - 1, 0},
    {"just under the last row", 5, kHeight, 90, kHeight, 0},
    {"shallow, from off the left to off the right", -30, 10, 130, 50, 0},
    {"shallow, ending on the right side", 40, 60, kWidth - 1, 20, 0},
    {"steep, leaving at the top and the bottom", 20, -40, 70, 130, 0},
    {"steep, along the right side", kWidth - 2, 5, kWidth, 75, 0},
    {"diagonal, out at the left", 10, 10, -20, 40, 0},
    {"diagonal, out at the right", 80, 5, 120, 45, 0},
    {"far off, across the whole surface", -1000000000, -999999990, 1000000000, 1000000010, 0},
    {"far off, steep", 5, -2000000000, 6, 2000000000, 0},
    {"far off, never on the surface", -2000000000, -5, -1999999000, 700, 0},
    {"see-through", -8, 30, 110, 44, 120},
    {"wholly see-through", 3, 3, 90, 77, 255},
    {"a point", 50, 40, 50, 40, 0},
};

TEST(BandLinesTest, LinesAtTheSurfaceEdgesAreTheSurfacesThinLines)
{
    for (int nBands : {2, 3, CPaintBands::kMaxLineBands}) {
        for (const EdgeLine& l : kEdgeLines) {
            CDibSurface one, many;
            ASSERT_EQ(one.Create(kWidth, kHeight), 1);
            ASSERT_EQ(many.Create(kWidth, kHeight), 1);
            Speckle(one, 7);
            Speckle(many, 7);
            const COLORREF cr = RGB(250, 20, 130);
            // Enough items for the bands to be used; each line over the
            // ones before.
            CPaintBands bands(many, nBands);
            ASSERT_EQ(bands.GetBandCount(), nBands);
            for (int k = 0; k < CPaintBands::kMinFills; ++k) {
                one.ThickLine(l.x1, l.y1, l.x2, l.y2, cr, 1, l.nTransparency);
                bands.AddLine(l.x1, l.y1, l.x2, l.y2, cr, l.nTransparency);
            }
            bands.Flush();
            EXPECT_EQ(FirstDifference(one, many), "") << l.name << ", " << nBands << " bands";
        }
    }
}

// A triangle drawn through the surface's device context.
void Triangle(CDibSurface& surface, int x, int y, COLORREF cr)
{
    CDC* pDC = surface.GetDC();
    ASSERT_NE(pDC, nullptr);
    const POINT corners[] = {{x, y}, {x + 30, y + 4}, {x + 6, y + 25}};
    CBrush brush(cr);
    CPen pen(PS_NULL, 1, 0);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(corners, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

TEST(BandLinesTest, PolygonsLandOnTheBitmapTheyAreDrawnOn)
{
    struct Case
    {
        const char* name;
        int nWidthA, nHeightA, nWidthB, nHeightB;
    };
    const Case cases[] = {
        {"two bitmaps of one size", 60, 50, 60, 50},
        {"two bitmaps of different sizes", 60, 50, 45, 70},
    };
    for (const Case& c : cases) {
        // The two triangles of A and the one of B, each bitmap's alone
        // (bTurns false) or by turns: A, B, A.
        auto draw = [&c](CDibSurface& a, CDibSurface& b, bool bTurns) {
            ASSERT_EQ(a.Create(c.nWidthA, c.nHeightA), 1);
            ASSERT_EQ(b.Create(c.nWidthB, c.nHeightB), 1);
            a.FillColor(RGB(255, 255, 255));
            b.FillColor(RGB(255, 255, 255));
            Triangle(a, 2, 3, RGB(200, 0, 0));
            if (bTurns)
                Triangle(b, 10, 8, RGB(0, 150, 0));
            Triangle(a, 20, 20, RGB(0, 0, 200));
            if (!bTurns)
                Triangle(b, 10, 8, RGB(0, 150, 0));
        };
        CDibSurface aloneA, aloneB, a, b;
        draw(aloneA, aloneB, false);
        draw(a, b, true);
        EXPECT_EQ(FirstDifference(aloneA, a), "") << c.name;
        EXPECT_EQ(FirstDifference(aloneB, b), "") << c.name;
        EXPECT_NE(a.GetPixel(8, 8), RGB(255, 255, 255)) << c.name;
    }
    // A surface made again at another size: the polygon lands on its new
    // pixels, within them.
    CDibSurface s;
    ASSERT_EQ(s.Create(60, 50), 1);
    Triangle(s, 2, 3, RGB(200, 0, 0));
    s.Destroy();
    ASSERT_EQ(s.Create(40, 30), 1);
    s.FillColor(RGB(255, 255, 255));
    Triangle(s, 2, 3, RGB(200, 0, 0));
    EXPECT_EQ(s.GetPixel(8, 8), RGB(200, 0, 0));
}

} // namespace band_lines
