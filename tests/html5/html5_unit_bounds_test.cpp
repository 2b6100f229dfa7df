// The box both page writers place an object by: an outline of straight edges
// is boxed from its corners, and that box must be the one the outline's walk
// gives (GetBounds at the origin, zoom 1), at the snaps' edges too: values
// half a pixel from a whole one, below zero, offsets with a fraction, sides
// of no extent. Curves keep the walk.
#include "html5/export/Html5Bounds.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

CRect WalkBounds(NSidedByFrame& shape)
{
    CRect rect;
    shape.GetBounds(rect, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return rect;
}

// An outline through the corners, its second vertex a curve when asked.
std::unique_ptr<NSidedByFrame> Outline(NSidedShape& def, const std::vector<std::pair<float, float>>& corners,
                                       bool bCurve)
{
    auto shape = std::make_unique<NSidedByFrame>(&def, RGB(200, 0, 0), 0, RGB(0, 0, 0), 1);
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const auto [x, y] = corners[i];
        if (bCurve && i == 1)
            shape->AddCurveVertex(x, y, x + 10, y - 25, 0);
        else
            shape->AddLineVertex(x, y, 0);
    }
    return shape;
}

} // namespace

TEST(Html5UnitBounds, OutlinesAreBoxedAsTheirWalkBoxesThem)
{
    using Corners = std::vector<std::pair<float, float>>;
    const struct
    {
        const char* what;
        Corners corners;
        float x, y;
        bool curve;
    } cases[] = {
        {"a picture's square", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}, 10, 20, false},
        {"corners half a pixel off", {{0.5f, -0.5f}, {15.5f, 0.49f}, {16.5f, 16.51f}, {-0.49f, 15.5f}}, 3, 7, false},
        {"below zero", {{-30.7f, -12.2f}, {-4.5f, -12.2f}, {-4.5f, -0.5f}, {-30.7f, -0.5f}}, -2.75f, -0.25f, false},
        {"an offset that is not whole", {{1.25f, 2.75f}, {9.5f, 2.75f}, {9.5f, 8.5f}}, 100.6f, -100.6f, false},
        {"a flat line", {{0, 5}, {40, 5}}, 0, 0, false},
        {"a single point", {{2.4f, 2.6f}}, 1.9f, 1.1f, false},
        {"far out", {{1e6f, -1e6f}, {1e6f + 0.5f, -1e6f + 0.5f}}, 123456.7f, 0, false},
        {"a curve bulging past its ends", {{0, 0}, {20, 0}, {20, 20}}, 5, 5, true},
    };
    for (const auto& c : cases)
    {
        NSidedShape def("outline", 1);
        const auto shape = Outline(def, c.corners, c.curve);
        shape->SetXTranslate(c.x);
        shape->SetYTranslate(c.y);
        const CRect walked = WalkBounds(*shape);
        const CRect boxed = QxHtml5UnitBounds(shape.get());
        EXPECT_EQ(boxed.left, walked.left) << c.what;
        EXPECT_EQ(boxed.top, walked.top) << c.what;
        EXPECT_EQ(boxed.right, walked.right) << c.what;
        EXPECT_EQ(boxed.bottom, walked.bottom) << c.what;
    }
}

// The CreateJS-based writer draws a picture as a plain image only when its
// outline is an upright rectangle of four corners, the first at the top
// left, going round (the first and fourth on one vertical, the first two on
// one horizontal); the box measured from the corners says so from the same
// read. An outline the corners alone do not box (a curve) says nothing.
TEST(Html5UnitBounds, TheCornersBoxSaysWhetherTheyMakeAnUprightRectangle)
{
    using Corners = std::vector<std::pair<float, float>>;
    enum Answer { kUpright, kNotUpright, kNotBoxed };
    const struct
    {
        const char* what;
        Corners corners;
        bool curve;
        Answer answer;
    } cases[] = {
        {"a picture's square", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}, false, kUpright},
        {"a wide rectangle off the origin", {{-5.5f, 3}, {40, 3}, {40, 9.25f}, {-5.5f, 9.25f}}, false, kUpright},
        {"the same corners gone round the other way", {{0, 0}, {0, 16}, {16, 16}, {16, 0}}, false, kNotUpright},
        {"a corner a hair off", {{0, 0}, {16, 0}, {16, 16}, {0.01f, 16}}, false, kNotUpright},
        {"a slanted quadrilateral", {{0, 0}, {16, 4}, {20, 20}, {4, 16}}, false, kNotUpright},
        {"three corners", {{0, 0}, {16, 0}, {16, 16}}, false, kNotUpright},
        {"five corners", {{0, 0}, {16, 0}, {16, 16}, {0, 16}, {0, 0}}, false, kNotUpright},
        {"a curve", {{0, 0}, {16, 0}, {16, 16}, {0, 16}}, true, kNotBoxed},
    };
    for (const auto& c : cases)
    {
        NSidedShape def("outline", 1);
        const auto shape = Outline(def, c.corners, c.curve);
        shape->SetXTranslate(12);
        shape->SetYTranslate(7);
        CRect alone, withAnswer;
        bool bUpright = false;
        const bool bBoxed = QxHtml5LineBounds(shape.get(), withAnswer, bUpright);
        EXPECT_EQ(bBoxed, c.answer != kNotBoxed) << c.what;
        EXPECT_EQ(QxHtml5LineBounds(shape.get(), alone), bBoxed) << c.what;
        if (!bBoxed)
            continue;
        EXPECT_EQ(bUpright, c.answer == kUpright) << c.what;
        EXPECT_EQ(withAnswer, alone) << c.what;
    }
}
