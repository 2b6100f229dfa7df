// The outlines the benchmarks draw: 1,000 random polygons of 3 to 50
// vertices over a 1920 x 1080 surface, the same on every run. Two sets:
// star-shaped outlines of random size around random centres (what shapes
// look like), and vertices scattered over the whole surface (large,
// self-crossing outlines: mostly fill). BenchKeyFrame makes a key frame of
// filled shapes with vertices from a set.
#pragma once

#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace qxbench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kPolygons = 1000;

struct Shape
{
    std::vector<double> x, y;
    COLORREF colour;
};

inline std::vector<Shape> MakeShapes(bool bScattered)
{
    std::mt19937 rng(bScattered ? 7 : 11);
    std::uniform_int_distribution<int> count(3, 50);
    std::uniform_real_distribution<double> ux(0, kWidth), uy(0, kHeight), unit(0, 1);
    std::vector<Shape> shapes(kPolygons);
    for (Shape& s : shapes) {
        const int n = count(rng);
        s.colour = RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF);
        if (bScattered) {
            for (int i = 0; i < n; ++i) {
                s.x.push_back(ux(rng));
                s.y.push_back(uy(rng));
            }
            continue;
        }
        const double cx = ux(rng), cy = uy(rng), r = 10 + 290 * unit(rng) * unit(rng);
        std::vector<double> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(2 * std::numbers::pi * unit(rng));
        std::sort(angles.begin(), angles.end());
        for (double a : angles) {
            const double rr = r * (0.4 + 0.6 * unit(rng));
            s.x.push_back(cx + rr * std::cos(a));
            s.y.push_back(cy + rr * std::sin(a));
        }
    }
    return shapes;
}

inline const std::vector<Shape>& Shapes(bool bScattered)
{
    static const std::vector<Shape> star = MakeShapes(false), scattered = MakeShapes(true);
    return bScattered ? scattered : star;
}

// A key frame holding the outlines as filled shapes with vertices, each on
// its own definition, with a black border of the given width (0: none); the
// shapes go before their definitions.
class BenchKeyFrame
{
public:
    explicit BenchKeyFrame(const std::vector<Shape>& shapes, int nBorder = 0)
    {
        m_frame.InitHistory();
        for (const Shape& s : shapes) {
            m_definitions.push_back(std::make_unique<NSidedShape>("S", 1));
            auto* pShape = new NSidedByFrame(m_definitions.back().get(), s.colour, nBorder, RGB(0, 0, 0), 1);
            for (size_t i = 0; i < s.x.size(); ++i)
                pShape->AddLineVertex(static_cast<float>(s.x[i]), static_cast<float>(s.y[i]), 0);
            m_frame.AddShape(pShape);
        }
    }
    ~BenchKeyFrame()
    {
        std::vector<ShapeByFrame*> owned;
        for (int i = 0; i < m_frame.GetShapeCount(); ++i)
            owned.push_back(m_frame.GetShape(i));
        m_frame.ClearShapes();
        for (ShapeByFrame* pShape : owned)
            delete pShape;
    }
    BenchKeyFrame(const BenchKeyFrame&) = delete;
    BenchKeyFrame& operator=(const BenchKeyFrame&) = delete;

    CKeyFrame& Frame() { return m_frame; }

    // Gives every shape its own radial gradient of the stops below, centred
    // on its box and reaching the box's sides.
    void SetRadialGradients()
    {
        for (int i = 0; i < m_frame.GetShapeCount(); ++i) {
            auto* pGradient = new CGradient;
            pGradient->SetLinear(0);
            for (const GradientStop& stop : kRadialStops) {
                CGradientBand& band = pGradient->NewBand();
                band.m_fPosition = stop.fPosition;
                band.m_crColor = stop.cr;
            }
            pGradient->m_fScaleX = pGradient->m_fScaleY = 1.0f;
            pGradient->m_fRotateB = pGradient->m_fRotateC = 0.0f;
            pGradient->SetCenter(0.5f, 0.5f);
            pGradient->BuildColorTable(0);
            m_frame.GetShape(i)->SetGradient(pGradient);
        }
    }

    struct GradientStop
    {
        double fPosition;
        COLORREF cr;
    };
    static constexpr GradientStop kRadialStops[] = {
        {0.0, RGB(255, 255, 255)}, {0.5, RGB(200, 40, 10)}, {1.0, RGB(0, 0, 80)}};

private:
    std::vector<std::unique_ptr<NSidedShape>> m_definitions;
    CKeyFrame m_frame;
};

} // namespace qxbench
