// Outlines, fills and borders at the edges of what the canvas is given,
// painted by the key frame's own paint, on one thread and in bands, and as
// the in-between frame of a tween: no fault (the sanitizer run checks the
// memory and the arithmetic) and no pixel written outside the outline's box.
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenShapeWV.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/PaintBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace bad_outlines {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

struct Point
{
    float x, y;
};

// A frame of one filled shape (or none), with its gradient when it has one.
class OneShapeFrame
{
public:
    OneShapeFrame(const std::vector<Point>& outline, int nGradientBands, BOOL bLinear, int nBorder,
                  int nBorderTransparency = 0)
    {
        m_frame.InitHistory();
        if (outline.empty())
            return;
        auto* pShape = new NSidedByFrame(&m_definition, RGB(20, 120, 220), nBorder, RGB(0, 0, 0), 1);
        pShape->SetBorderTransparency(nBorderTransparency);
        for (const Point& p : outline)
            pShape->AddLineVertex(p.x, p.y, 0);
        if (nGradientBands > 0) {
            auto* pGradient = new CGradient;
            pGradient->SetLinear(bLinear);
            for (int i = 0; i < nGradientBands; ++i) {
                CGradientBand& band = pGradient->NewBand();
                band.m_fPosition = nGradientBands == 1 ? 0.5 : static_cast<double>(i) / (nGradientBands - 1);
                band.m_crColor = RGB(17 * i, 255 - 17 * i, (i & 1) ? 200 : 10);
                band.m_nTransparency = (i % 3) * 60;
            }
            pGradient->m_fScaleX = pGradient->m_fScaleY = 1.0f;
            pGradient->m_fRotateB = pGradient->m_fRotateC = 0.0f;
            pGradient->SetCenter(0.5f, 0.5f);
            pGradient->BuildColorTable(0);
            pShape->SetGradient(pGradient);
        }
        m_frame.AddShape(pShape);
    }
    ~OneShapeFrame()
    {
        if (m_frame.GetShapeCount() > 0) {
            ShapeByFrame* pShape = m_frame.GetShape(0);
            m_frame.ClearShapes();
            delete pShape;
        }
    }
    OneShapeFrame(const OneShapeFrame&) = delete;
    OneShapeFrame& operator=(const OneShapeFrame&) = delete;

    // The frame painted whole into the surface, in the bands given.
    void Paint(CDibSurface& surface, int nBands)
    {
        CMask mask;
        CPaintBands::SetRepaintBandCount(nBands);
        m_frame.Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
        CPaintBands::SetRepaintBandCount(0);
    }

    // The surface cleared, then the middle frame of a tween of two frames
    // from the shape to its copy moved by (dx, dy).
    void PaintTween(CDibSurface& surface, float dx, float dy)
    {
        CKeyFrame blank;
        blank.InitHistory();
        CMask mask;
        blank.Paint(&surface, &mask, CRect(0, 0, kWidth, kHeight), nullptr, CPoint(0, 0), 1.0f);
        mask.Create(kWidth, kHeight);
        ShapeByFrame* pStart = m_frame.GetShape(0);
        std::unique_ptr<ShapeByFrame> pEnd(pStart->CloneFrame());
        pEnd->SetXTranslate(dx);
        pEnd->SetYTranslate(dy);
        CTweenShapeWV tween(nullptr, 1, RGB(255, 255, 255), pStart, 2, pEnd.get(), 0);
        tween.Compute();
        tween.Paint(nullptr, &surface, &mask, 0, 0, CPoint(0, 0), 1.0f, 1);
    }

private:
    NSidedShape m_definition{"S", 1};
    CKeyFrame m_frame;
};

std::vector<Point> Star(float cx, float cy, float rOuter, float rInner, int nPoints)
{
    std::vector<Point> out;
    for (int i = 0; i < nPoints; ++i) {
        const double a = 2 * std::numbers::pi * i / nPoints;
        const float r = (i & 1) ? rInner : rOuter;
        out.push_back({cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
    }
    return out;
}

TEST(BadOutlinesTest, PaintWithinTheirBoxWithoutFault)
{
    std::vector<Point> spike = Star(150, 100, 60, 30, 12);
    spike[3] = {2.0e9f, 120.0f};
    std::vector<Point> farLeft = Star(150, 100, 60, 30, 12);
    farLeft[7] = {-1.5e9f, -3.0e8f};
    std::vector<Point> plusBillion = Star(150, 100, 60, 30, 12);
    plusBillion[5] = {1.0e9f, 1.0e9f};
    std::vector<Point> minusBillion = Star(150, 100, 60, 30, 12);
    minusBillion[2] = {-1.0e9f, 80.0f};
    const struct
    {
        const char* name;
        std::vector<Point> outline;
        int nGradientBands;
        BOOL bLinear;
        bool bDraws;
        int nBorder = 0;
        bool bTween = false;   // painted as a tween moving by (kTweenDx, kTweenDy)
        int nBorderTransparency = 0;   // a see-through border is one coverage of its own
    } cases[] = {
        {"40,000 points", Star(150, 100, 90, 45, 40000), 0, FALSE, true},
        {"40,000 points, radial gradient of 15 bands", Star(150, 100, 90, 45, 40000), 15, FALSE, true},
        {"one point far to the right", spike, 0, FALSE, true},
        {"one point far up and left, linear gradient", farLeft, 3, TRUE, true},
        {"all points far outside", Star(4.0e8f, -7.0e8f, 90, 45, 20), 0, FALSE, false},
        {"zero area: one line", {{20, 20}, {120, 70}, {220, 120}, {70, 45}}, 0, FALSE, false},
        {"zero area: one point", {{40, 40}, {40, 40}, {40, 40}}, 2, FALSE, false},
        {"radial gradient of one band", Star(100, 90, 70, 50, 9), 1, FALSE, true},
        {"linear gradient of one band", Star(100, 90, 70, 50, 9), 1, TRUE, true},
        {"radial gradient of 15 bands", Star(160, 110, 120, 20, 30), 15, FALSE, true},
        {"linear gradient of 15 bands", Star(160, 110, 120, 20, 30), 15, TRUE, true},
        {"bordered, 40,000 points", Star(150, 100, 90, 45, 40000), 0, FALSE, true, 1},
        {"bordered, one point at +1e9", plusBillion, 0, FALSE, true, 1},
        {"thick border, one point at -1e9", minusBillion, 0, FALSE, true, 6},
        {"bordered, all points far outside", Star(4.0e8f, -7.0e8f, 90, 45, 20), 0, FALSE, false, 3},
        {"6 px border, 40,000 points", Star(150, 100, 90, 45, 40000), 0, FALSE, true, 6},
        {"border wider than its shape", Star(150, 100, 4, 2, 8), 0, FALSE, true, 20},
        {"thick border, zero area: one line", {{20, 20}, {120, 70}, {220, 120}, {70, 45}}, 0, FALSE, true, 5},
        {"thick border, zero area: one point", {{40, 40}, {40, 40}, {40, 40}}, 0, FALSE, false, 6},
        {"thick border at the surface's first corner", Star(0, 0, 40, 20, 10), 0, FALSE, true, 6},
        {"thick border at the surface's last corner", Star(300, 200, 40, 20, 10), 0, FALSE, true, 7},
        {"bordered tween, one point at +1e9", plusBillion, 0, FALSE, true, 2, true},
        {"tween of 40,000 points", Star(150, 100, 90, 45, 40000), 0, FALSE, true, 0, true},
        {"see-through 6 px border, 40,000 points", Star(150, 100, 90, 45, 40000), 0, FALSE, true, 6, false, 120},
        {"see-through thick border, one point at -1e9", minusBillion, 0, FALSE, true, 6, false, 120},
        {"see-through thick border, one point at +1e9", plusBillion, 0, FALSE, true, 5, false, 200},
        {"see-through border wider than its shape", Star(150, 100, 4, 2, 8), 0, FALSE, true, 20, false, 90},
        {"see-through thick border, zero area: one line", {{20, 20}, {120, 70}, {220, 120}, {70, 45}}, 0, FALSE,
         true, 5, false, 120},
        {"see-through thick border, zero area: one point", {{40, 40}, {40, 40}, {40, 40}}, 0, FALSE, false, 6, false,
         120},
        {"see-through thick border at the surface's first corner", Star(0, 0, 40, 20, 10), 0, FALSE, true, 6, false,
         120},
        {"see-through thick border at the surface's last corner", Star(300, 200, 40, 20, 10), 0, FALSE, true, 7,
         false, 120},
        {"see-through thick border, all points far outside", Star(4.0e8f, -7.0e8f, 90, 45, 20), 0, FALSE, false, 6,
         false, 120},
        {"see-through bordered tween, one point at +1e9", plusBillion, 0, FALSE, true, 4, true, 120},
    };
    constexpr float kTweenDx = 30.0f, kTweenDy = -20.0f;
    CDibSurface empty;
    OneShapeFrame({}, 0, FALSE, 0).Paint(empty, 1);
    ASSERT_TRUE(empty.HasSize(kWidth, kHeight));
    for (const auto& c : cases) {
        // The box (of both ends for a tween), a pixel wider on every side
        // (end pixels, ramps and the closing row) and the border's width
        // more, within the surface.
        float l = c.outline[0].x, t = c.outline[0].y, r = l, b = t;
        for (const Point& p : c.outline) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        if (c.bTween) {
            l = std::min(l, l + kTweenDx);
            r = std::max(r, r + kTweenDx);
            t = std::min(t, t + kTweenDy);
            b = std::max(b, b + kTweenDy);
        }
        const int margin = 1 + c.nBorder;
        const auto inBox = [&](int x, int y) {
            return x >= std::floor(l) - margin && x <= std::ceil(r) + margin && y >= std::floor(t) - margin
                   && y <= std::ceil(b) + margin;
        };
        OneShapeFrame frame(c.outline, c.nGradientBands, c.bLinear, c.nBorder, c.nBorderTransparency);
        // A tween paints on its own, not through the key frame's bands.
        for (int nBands : c.bTween ? std::vector<int>{1} : std::vector<int>{1, 4}) {
            CDibSurface surface;
            if (c.bTween)
                frame.PaintTween(surface, kTweenDx, kTweenDy);
            else
                frame.Paint(surface, nBands);
            ASSERT_TRUE(surface.HasSize(kWidth, kHeight)) << c.name;
            int nChanged = 0, nOutside = 0;
            std::string first;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (surface.GetPixel(x, y) == empty.GetPixel(x, y))
                        continue;
                    ++nChanged;
                    if (!inBox(x, y) && nOutside++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
                }
            }
            EXPECT_EQ(nOutside, 0) << c.name << ", " << nBands << " bands: first at " << first;
            EXPECT_EQ(nChanged > 0, c.bDraws) << c.name << ", " << nBands << " bands: " << nChanged << " changed";
        }
    }
}

} // namespace bad_outlines
