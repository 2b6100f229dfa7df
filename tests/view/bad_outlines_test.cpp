// Outlines and fills at the edges of what the canvas is given, painted by the
// key frame's own paint, on one thread and in bands: no fault (the sanitizer
// run checks the memory and the arithmetic) and no pixel written outside the
// outline's box.
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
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
    OneShapeFrame(const std::vector<Point>& outline, int nGradientBands, BOOL bLinear)
    {
        m_frame.InitHistory();
        if (outline.empty())
            return;
        auto* pShape = new NSidedByFrame(&m_definition, RGB(20, 120, 220), 0, RGB(0, 0, 0), 1);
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
    const struct
    {
        const char* name;
        std::vector<Point> outline;
        int nGradientBands;
        BOOL bLinear;
        bool bDraws;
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
    };
    CDibSurface empty;
    OneShapeFrame({}, 0, FALSE).Paint(empty, 1);
    ASSERT_TRUE(empty.HasSize(kWidth, kHeight));
    for (const auto& c : cases) {
        // The box, a pixel wider on every side (end pixels, ramps and the
        // closing row), within the surface.
        float l = c.outline[0].x, t = c.outline[0].y, r = l, b = t;
        for (const Point& p : c.outline) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        const auto inBox = [&](int x, int y) {
            return x >= std::floor(l) - 1 && x <= std::ceil(r) + 1 && y >= std::floor(t) - 1 && y <= std::ceil(b) + 1;
        };
        OneShapeFrame frame(c.outline, c.nGradientBands, c.bLinear);
        for (int nBands : {1, 4}) {
            CDibSurface surface;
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
