// Visiting a definition's shape in every key frame of a movie, for the
// changes made "in all frames" (position, size).
#pragma once

#include "model/KeyFrame.h"
#include "model/ZivMovie.h"

class CShapeParent;
class ShapeByFrame;

// Calls fn with the definition's shape (the last when a key frame holds
// several) in each key frame of the movie that holds one.
template <typename Fn>
void QxForDefinitionInKeyFrames(CZivMovie* pMovie, CShapeParent* pParent, Fn fn)
{
    for (int i = 0; pMovie && pParent && i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (ShapeByFrame* pShape = pFrame ? pFrame->FindLastShapeByParent(pParent) : nullptr)
            fn(pShape);
    }
}
