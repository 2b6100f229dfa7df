#include "platform/Geometry.h"

#include <gtest/gtest.h>

// Found by argument lookup when a check prints a rectangle.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

TEST(Rect, EmptyNullAndContainment)
{
    struct Case { CRect rect; BOOL empty; BOOL null; };
    const Case cases[] = {
        {CRect(0, 0, 0, 0), TRUE, TRUE},     {CRect(1, 1, 1, 5), TRUE, FALSE},
        {CRect(1, 1, 5, 1), TRUE, FALSE},    {CRect(5, 1, 1, 5), TRUE, FALSE}, // inverted
        {CRect(-3, -3, -2, -2), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rect.IsRectEmpty(), c.empty) << c.rect;
        EXPECT_EQ(c.rect.IsRectNull(), c.null) << c.rect;
    }

    const CRect r(10, 20, 30, 40);
    struct PtCase { CPoint pt; BOOL inside; };
    const PtCase points[] = {
        {CPoint(10, 20), TRUE},  {CPoint(29, 39), TRUE},  {CPoint(30, 25), FALSE},
        {CPoint(15, 40), FALSE}, {CPoint(9, 25), FALSE},  {CPoint(15, 19), FALSE},
    };
    for (const PtCase& p : points)
        EXPECT_EQ(r.PtInRect(p.pt), p.inside) << p.pt.x << "," << p.pt.y;
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.Size(), CSize(20, 20));
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2));
}

TEST(Rect, NormalizeSwapsInvertedEdges)
{
    CRect r(30, 40, 10, 20);
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    CRect half(10, 40, 30, 20);
    half.NormalizeRect();
    EXPECT_EQ(half, CRect(10, 20, 30, 40));
}

TEST(Rect, IntersectAndUnion)
{
    struct Case { CRect a, b; BOOL meets; CRect common; BOOL any; CRect both; };
    const Case cases[] = {
        // overlapping
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), TRUE, CRect(5, 5, 10, 10), TRUE, CRect(0, 0, 15, 15)},
        // touching edges do not overlap (right/bottom are outside)
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), FALSE, CRect(), TRUE, CRect(0, 0, 20, 10)},
        // disjoint
        {CRect(0, 0, 5, 5), CRect(20, 20, 30, 30), FALSE, CRect(), TRUE, CRect(0, 0, 30, 30)},
        // one empty: no intersection, union is the other
        {CRect(0, 0, 0, 0), CRect(2, 2, 4, 4), FALSE, CRect(), TRUE, CRect(2, 2, 4, 4)},
        {CRect(2, 2, 4, 4), CRect(50, 50, 50, 60), FALSE, CRect(), TRUE, CRect(2, 2, 4, 4)},
        // both empty
        {CRect(1, 1, 1, 1), CRect(3, 3, 2, 2), FALSE, CRect(), FALSE, CRect()},
        // contained
        {CRect(0, 0, 100, 100), CRect(10, 10, 20, 20), TRUE, CRect(10, 10, 20, 20), TRUE, CRect(0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        CRect out(7, 7, 8, 8);
        EXPECT_EQ(out.IntersectRect(&c.a, &c.b), c.meets) << c.a << c.b;
        EXPECT_EQ(out, c.common) << c.a << c.b;
        EXPECT_EQ(c.a & c.b, c.common) << "operator&" << c.a << c.b;
        CRect u(7, 7, 8, 8);
        EXPECT_EQ(u.UnionRect(&c.a, &c.b), c.any) << c.a << c.b;
        EXPECT_EQ(u, c.both) << c.a << c.b;
        EXPECT_EQ(c.a | c.b, c.both) << c.a << c.b;
    }

    // The destination may be one of the sources.
    CRect r(0, 0, 10, 10);
    r &= CRect(5, -5, 20, 5);
    EXPECT_EQ(r, CRect(5, 0, 10, 5));
    r |= CRect(0, 0, 1, 1);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
}

TEST(Rect, MovingAndResizing)
{
    CRect r(10, 20, 30, 40);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 17, 32, 43));
    r.DeflateRect(2, 3);
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(9, 18, 33, 44));
    r.DeflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    r.OffsetRect(-10, 5);
    EXPECT_EQ(r, CRect(0, 25, 20, 45));
    r.MoveToXY(100, 200);
    EXPECT_EQ(r, CRect(100, 200, 120, 220));

    EXPECT_EQ(r + CPoint(1, 2), CRect(101, 202, 121, 222));
    EXPECT_EQ(r - CSize(1, 2), CRect(99, 198, 119, 218));
    r += CPoint(-100, -200);
    EXPECT_EQ(r, CRect(0, 0, 20, 20));

    // The corners are views into the rectangle.
    r.TopLeft() = CPoint(5, 6);
    r.BottomRight().Offset(1, 1);
    EXPECT_EQ(r, CRect(5, 6, 21, 21));
    EXPECT_EQ(CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6));
    EXPECT_NE(CRect(1, 2, 3, 4), CRect(1, 2, 3, 5));
}

TEST(Point, ArithmeticAndPackedValues)
{
    CPoint p(3, 4);
    EXPECT_EQ(p - CPoint(1, 1), CSize(2, 3)); // point minus point is a size
    EXPECT_EQ(p + CSize(1, 1), CPoint(4, 5));
    EXPECT_EQ(-p, CPoint(-3, -4));
    p -= CSize(3, 4);
    EXPECT_EQ(p, CPoint(0, 0));
    // The packed form holds two signed 16-bit values.
    EXPECT_EQ(CPoint(static_cast<DWORD>(0xFFFE0003u)), CPoint(3, -2));
    EXPECT_EQ(CSize(static_cast<DWORD>(0x0005FFFFu)), CSize(-1, 5));
}
