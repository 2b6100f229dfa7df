// A movie of two kinds of tweens in every key frame: 70 stars that change
// colour from key frame to key frame and 70 bordered stars that grow and
// shrink, at places drawn from a fixed seed (the same movie every time).
// The SWF export's benchmark and its tests of long files use it.
#pragma once

#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"

#include <cmath>
#include <numbers>
#include <random>

namespace qxtest {

// Adds the stars to every key frame of the movie, at places up to (maxX,
// maxY) pixels.
inline void AddColourStars(CZivMovie& movie, float maxX, float maxY)
{
    constexpr int kEach = 70, kPoints = 10;
    const int keyFrames = movie.GetKeyFrameCount();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> ux(0, maxX), uy(0, maxY), unit(0, 1);
    for (int s = 0; s < 2 * kEach; ++s) {
        const bool bColour = s < kEach;
        auto* pParent = new NSidedShape("S", 1);
        movie.AddShapeParent(pParent);
        ShapeByFrame* pFirst = nullptr;
        const float x = ux(rng), y = uy(rng);
        for (int k = 0; k < keyFrames; ++k) {
            ShapeByFrame* pShape;
            if (!pFirst) {
                pShape = pFirst = new NSidedByFrame(pParent, RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF),
                                                    bColour ? 0 : 1, RGB(0, 0, 0), 1);
                if (!bColour)
                    pShape->SetBorderThickness(2);
                for (int i = 0; i < kPoints; ++i) {
                    const double a = 2 * std::numbers::pi * i / kPoints;
                    const double r = i % 2 ? 8 : 20;
                    pShape->AddLineVertex(static_cast<float>(30 + r * std::cos(a)),
                                          static_cast<float>(30 + r * std::sin(a)), 0);
                }
            } else {
                pShape = pFirst->CloneFrame();
                if (bColour)
                    pShape->SetBodyColor(RGB(rng() & 0xFF, rng() & 0xFF, rng() & 0xFF));
                else
                    pShape->ScaleAbout(0.6f + unit(rng), 30, 30);
            }
            pShape->SetXTranslate(x + static_cast<float>(k % 3));
            pShape->SetYTranslate(y);
            movie.GetKeyFrame(k)->AddShape(pShape);
        }
    }
}

} // namespace qxtest
