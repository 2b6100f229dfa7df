// The program's aliased even-odd fill must paint exactly the pixels (and
// words) the device context's polygon paints for the same outline: on a
// whole surface and on a band of one, for outlines chosen for their ties
// and clipping, and for a few thousand random ones.
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "view/AliasedFill.h"
#include "view/DibSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace aliased_fill {

// Draws one outline twice, with the device context's polygon and with QxAliasedFill, and looks for
// a pixel word that differs. Compare does this on two identically painted surfaces of this size,
// first whole and then through a band of rows, and answers a text that is empty when the fills
// agree. The tests feed it a table of hand-picked outlines and then random ones, while the last
// test checks only which outlines QxAliasedFillFits accepts. A failure names the first differing
// pixel, by rows from the top.
constexpr int kWidth = 61;
constexpr int kHeight = 47;

// A background no fill colour matches, so that every written word shows.
void Paint(CDibSurface& s)
{
    DWORD* p = s.GetBits();
    // The seven shades run on across row ends: 61 % 7 is 5, so row 1 starts at shade 5 and a pixel
    // differs from the one above it. A background word copied from a neighbouring pixel or row
    // therefore shows as well.
    for (int i = 0; i < s.GetWidth() * s.GetHeight(); ++i)
        p[i] = 0x00123456u + static_cast<DWORD>(i % 7);
}

void FillWithDC(CDibSurface& s, const std::vector<POINT>& pts, COLORREF cr)
{
    CDC* pDC = s.GetDC();
    // A failed assertion leaves only this function, which has to return void for it; Compare then
    // goes on and reports the unpainted surface as a difference.
    ASSERT_NE(pDC, nullptr);
    CBrush brush(cr);
    // With a null pen the polygon has no outline of its own, so only the pixels of its interior
    // are compared.
    CPen pen(PS_NULL, 1, 0);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts.data(), static_cast<int>(pts.size()));
    // The old brush and pen go back before the local ones are destroyed, so the context is not
    // left holding a dead object.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Where the two fills of the outline differ, whole and in a band of rows
// nTop .. nBottom - 1; empty when they agree.
std::string Compare(const std::vector<POINT>& pts, COLORREF cr, int nTop, int nBottom)
{
    CDibSurface byDC, byFill;
    byDC.Create(kWidth, kHeight);
    byFill.Create(kWidth, kHeight);
    for (int pass = 0; pass < 2; ++pass) {
        // Both surfaces are painted afresh in each pass, or the whole fill of pass 0 would hide
        // what the band fill of pass 1 leaves out.
        Paint(byDC);
        Paint(byFill);
        if (pass == 0) {
            FillWithDC(byDC, pts, cr);
            QxAliasedFill(byFill, pts.data(), static_cast<int>(pts.size()), cr);
        } else {
            // The outline is passed unchanged to the band, in the coordinates of the whole
            // surface. The comparison below reads the parent surfaces over their full height, so
            // it sees the band's writes through the parent's pixels and also catches a row touched
            // outside nTop .. nBottom - 1.
            CDibSurface bandDC(byDC, nTop, nBottom), bandFill(byFill, nTop, nBottom);
            FillWithDC(bandDC, pts, cr);
            QxAliasedFill(bandFill, pts.data(), static_cast<int>(pts.size()), cr);
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The full 32-bit words are compared, so a difference in the unused top byte
                // counts too.
                const DWORD a = byDC.GetBits()[y * kWidth + x], b = byFill.GetBits()[y * kWidth + x];
                if (a != b) {
                    char text[160];
                    std::snprintf(text, sizeof text, "%s: pixel (%d, %d) is %08x by the context, %08x by the fill",
                                  pass == 0 ? "whole" : "band", x, y, a, b);
                    return text;
                }
            }
        }
    }
    return {};
}

std::string Describe(const std::vector<POINT>& pts)
{
    std::string s;
    for (const POINT& p : pts)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    return s;
}

struct Case
{
    const char* name;
    std::vector<POINT> pts;
};

TEST(AliasedFill, PaintsWhatTheContextPaintsForTrickyOutlines)
{
    // Pixels run from 0 to 60 across and 0 to 46 down, so an x of 61 or a y of 47 in this table is
    // the first coordinate past the surface.
    const Case cases[] = {
        {"square on whole pixels", {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
        {"square the other way round", {{10, 20}, {20, 20}, {20, 10}, {10, 10}}},
        {"diamond through pixel centres", {{30, 4}, {40, 14}, {30, 24}, {20, 14}}},
        {"steps of horizontal edges", {{2, 2}, {12, 2}, {12, 6}, {20, 6}, {20, 9}, {5, 9}, {5, 6}, {2, 6}}},
        {"one pixel", {{7, 7}, {8, 7}, {8, 8}, {7, 8}}},
        {"thin sliver", {{0, 0}, {60, 1}, {0, 2}}},
        {"steep sliver", {{30, 0}, {31, 46}, {32, 0}}},
        {"shallow edges", {{0, 20}, {60, 22}, {59, 25}, {1, 23}}},
        {"bow tie", {{5, 5}, {25, 25}, {25, 5}, {5, 25}}},
        {"pentagram, even-odd hole", {{30, 2}, {42, 40}, {10, 16}, {50, 16}, {18, 40}}},
        {"all on one line", {{3, 3}, {13, 13}, {23, 23}}},
        {"there and back", {{3, 3}, {40, 30}, {3, 3}, {40, 30}}},
        {"repeated points", {{10, 10}, {10, 10}, {30, 12}, {30, 12}, {15, 30}, {10, 10}}},
        {"closed explicitly", {{10, 10}, {30, 12}, {15, 30}, {10, 10}}},
        {"over every side", {{-30, -20}, {100, -5}, {80, 90}, {-10, 70}}},
        {"crossing the left side", {{-7, 3}, {20, 9}, {-3, 40}}},
        {"crossing the right side", {{40, 3}, {75, 20}, {50, 44}}},
        {"shallow across the right side", {{0, 10}, {200, 12}, {0, 13}}},
        {"shallow across the left side", {{60, 10}, {-140, 12}, {60, 13}}},
        {"left of the surface", {{-20, 5}, {-1, 5}, {-10, 30}}},
        {"right of the surface", {{61, 5}, {90, 5}, {70, 30}}},
        {"above and below", {{10, -20}, {20, -1}, {30, -20}, {30, 47}, {20, 60}, {10, 47}}},
        {"edge on the left side", {{0, 5}, {10, 5}, {0, 20}}},
        {"edge on the right side", {{61, 5}, {50, 5}, {61, 20}}},
        {"far away", {{-100000, -90000}, {120000, 30}, {10, 100000}}},
        {"needle through the surface", {{-5000, 11}, {5000, 30}, {-5000, 12}}},
        {"comb", {{0, 40}, {5, 2}, {10, 40}, {15, 2}, {20, 40}, {25, 2}, {30, 40}, {35, 2}, {40, 40}}},
    };
    const COLORREF cr = RGB(200, 30, 90);
    for (const Case& c : cases) {
        ASSERT_TRUE(QxAliasedFillFits(c.pts.data(), static_cast<int>(c.pts.size()))) << c.name;
        // The bands cover rows 0-12, 9-21 and 22-34; the rows below are compared in the whole pass
        // only.
        for (int top : {0, 9, 22}) {
            const std::string diff = Compare(c.pts, cr, top, top + 13);
            EXPECT_TRUE(diff.empty()) << c.name << ", band from " << top << ": " << diff;
        }
    }
}

TEST(AliasedFill, PaintsWhatTheContextPaintsForRandomOutlines)
{
    // The fixed seed repeats the same outlines on each run with the same standard library, so a
    // reported failure can be found again.
    std::mt19937 rng(92);
    int nFailures = 0;
    for (int k = 0; k < 4000 && nFailures < 5; ++k) {
        // Most within a little of the surface, some spread far.
        const int reach = k % 5 == 0 ? 400 : 25;
        // The near outlines take x from -25 to 86 and y from -25 to 72; the far ones, one in five,
        // take x from -400 to 461 and y from -400 to 447.
        std::uniform_int_distribution<int> x(-reach, kWidth + reach), y(-reach, kHeight + reach);
        std::uniform_int_distribution<int> count(3, 12), band(0, kHeight - 1);
        std::vector<POINT> pts(static_cast<size_t>(count(rng)));
        for (POINT& p : pts)
            p = {x(rng), y(rng)};
        const COLORREF cr = static_cast<COLORREF>(rng() & 0xFFFFFF);
        // The two rows come in either order and may be equal: 30 and 12 give rows 12 to 30, passed
        // as 12 and 31, and two equal values give a band of one row.
        const int a = band(rng), b = band(rng);
        const std::string diff = Compare(pts, cr, std::min(a, b), std::max(a, b) + 1);
        if (!diff.empty()) {
            ++nFailures;
            ADD_FAILURE() << Describe(pts) << ": " << diff;
        }
    }
}

TEST(AliasedFill, LeavesOutlinesOfFarPointsToTheContext)
{
    struct Reach
    {
        std::vector<POINT> pts;
        bool bFits;
    };
    // The limit itself still fits, on both axes and with either sign, and one unit more does not.
    // The last row tries a coordinate near the end of the 32-bit range.
    const Reach reaches[] = {
        {{{0, 0}, {kAliasedFillReach, 0}, {0, -kAliasedFillReach}}, true},
        {{{0, 0}, {kAliasedFillReach + 1, 0}, {0, 5}}, false},
        {{{0, 0}, {5, 0}, {0, -kAliasedFillReach - 1}}, false},
        {{{-2000000000, 0}, {5, 0}, {0, 5}}, false},
    };
    for (const Reach& r : reaches)
        EXPECT_EQ(QxAliasedFillFits(r.pts.data(), static_cast<int>(r.pts.size())), r.bFits) << Describe(r.pts);
}

} // namespace aliased_fill
