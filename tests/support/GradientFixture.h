// Gradients for export tests: a linear gradient across a shape's box, from
// its left edge to its right, with the bands given.
#pragma once

#include "model/Gradient.h"

#include <initializer_list>

namespace qxtest {

// One band: its colour, its place from 0 (left) to 1 (right) and its
// transparency (0 opaque, 255 clear).
struct GradientStop
{
    COLORREF color;
    double position;
    int transparency;
};

// A new linear gradient, untransformed, centred on the shape's box.
inline CGradient* NewLinearGradient(std::initializer_list<GradientStop> stops)
{
    auto* pGradient = new CGradient;
    pGradient->m_bLinear = 1;
    pGradient->m_fScaleX = 1;
    pGradient->m_fScaleY = 1;
    pGradient->m_fRotateB = 0;
    pGradient->m_fRotateC = 0;
    pGradient->m_fTranslateX = 0.5f;
    pGradient->m_fTranslateY = 0.5f;
    for (const GradientStop& stop : stops) {
        auto* pBand = new CGradientBand;
        pBand->m_crColor = stop.color;
        pBand->m_fPosition = stop.position;
        pBand->m_nTransparency = stop.transparency;
        pGradient->AddBand(pBand);
    }
    return pGradient;
}

} // namespace qxtest
