// Drawn outlines made in a test: a definition and its per-frame shape, the
// vertices added the way the drawing tools add them.
#pragma once

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"

#include <cmath>
#include <memory>

namespace qxtest {

struct DrawnShape
{
    std::unique_ptr<NSidedShape> definition;
    std::unique_ptr<NSidedByFrame> shape;

    DrawnShape() = default;
    DrawnShape(DrawnShape&&) = default;
    DrawnShape& operator=(DrawnShape&&) = default;

    // The per-frame shape goes first: it holds references on the definition
    // and its vertex parents.
    ~DrawnShape()
    {
        shape.reset();
        definition.reset();
    }
};

inline DrawnShape MakeDrawnShape(BOOL bClosed, BOOL bFill, float x, float y)
{
    DrawnShape d;
    d.definition = std::make_unique<NSidedShape>("S1", bClosed);
    d.shape = std::make_unique<NSidedByFrame>(d.definition.get(), RGB(255, 0, 0), 1, RGB(0, 0, 0), bFill);
    d.shape->SetXTranslate(x);
    d.shape->SetYTranslate(y);
    return d;
}

// A 100 x 50 rectangle at (10, 20).
inline DrawnShape MakeRectangle()
{
    DrawnShape d = MakeDrawnShape(1, 1, 10.0f, 20.0f);
    d.shape->AddLineVertex(0, 0, 0);
    d.shape->AddLineVertex(100, 0, 0);
    d.shape->AddLineVertex(100, 50, 0);
    d.shape->AddLineVertex(0, 50, 0);
    return d;
}

// An ellipse of four quadratic arcs in the box (0, 0)-(100, 100), at (200, 0);
// each arc's control point is a corner of the box.
inline DrawnShape MakeEllipse()
{
    DrawnShape d = MakeDrawnShape(1, 1, 200.0f, 0.0f);
    d.shape->AddCurveVertex(50, 0, 0, 0, 0);
    d.shape->AddCurveVertex(100, 50, 100, 0, 0);
    d.shape->AddCurveVertex(50, 100, 100, 100, 0);
    d.shape->AddCurveVertex(0, 50, 0, 100, 0);
    return d;
}

// A five-pointed star of radii 50 and 20 about (50, 50), at (0, 0).
inline DrawnShape MakeStar()
{
    DrawnShape d = MakeDrawnShape(1, 1, 0.0f, 0.0f);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 50.0 : 20.0;
        const double a = -pi / 2 + i * pi / 5;
        d.shape->AddLineVertex(static_cast<float>(50 + r * std::cos(a)), static_cast<float>(50 + r * std::sin(a)), 0);
    }
    return d;
}

// An open, unfilled free-hand line of curve vertices at (0, 0).
inline DrawnShape MakeFreeHand()
{
    DrawnShape d = MakeDrawnShape(0, 0, 0.0f, 0.0f);
    d.shape->AddCurveVertex(0, 0, 0, 0, 0);
    d.shape->AddCurveVertex(40, 0, 20, -20, 0);
    d.shape->AddCurveVertex(80, 0, 60, 20, 0);
    return d;
}

} // namespace qxtest
