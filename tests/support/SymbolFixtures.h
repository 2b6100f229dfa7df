// Symbols for model tests: a selected drawing made a symbol in its place, a
// further instance of that symbol, and the drawing an instance shows.
#pragma once

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace qxtest {

// The selected shape of the frame made a symbol (bAsk and answer as the
// conversion takes them): the instance takes the shape's place and the
// shape goes, with its definition once nothing shows that any more.
inline ShapeByFrame* ConvertToSymbolInPlace(CZivDoc& doc, CKeyFrame* pFrame, ShapeByFrame* pShape, BOOL bAsk = 1,
                                            int answer = 0)
{
    CShapeParent* pDefinition = pShape->GetParentShape();
    ShapeByFrame* pInstance = pShape->ConvertSelectedToSymbol(&bAsk, &answer);
    EXPECT_NE(pInstance, nullptr);
    if (!pInstance)
        return nullptr;
    pFrame->SetShapeAt(pInstance, pFrame->IndexOfShape(pShape));
    delete pShape;
    if (pDefinition->GetRefCount() == 0 && doc.GetCurrentMovie()->RemoveShapeParent(pDefinition))
        delete pDefinition;
    return pInstance;
}

// A further instance of the symbol, added to the frame: a key frame shows a
// definition once, so it stands on a copy of the symbol, which shares the
// drawing.
inline CNonTextByFrame* AddSymbolInstance(CZivDoc& doc, CKeyFrame* pFrame, CNonTextByFrame* pFirst)
{
    CShapeParent* pCopy = pFirst->GetParentShape()->CloneWithName("copy");
    pCopy->AssignNextLevel();
    doc.AddShapeParent(pCopy);
    auto* p = static_cast<CNonTextByFrame*>(pFirst->CloneUnderParent(pCopy));
    pFrame->AddShape(p);
    return p;
}

// The drawing a symbol instance shows.
inline ShapeByFrame* SymbolMasterOf(ShapeByFrame* pInstance)
{
    return pInstance->GetParentShape()->GetGlyphHolder()->GetCurrentShape();
}

// A blue 40 x 40 square round the origin, in the first key frame of a
// clip's movie (the drawing the preview and clip tests play): the shape, or
// null when the key frame did not take it.
inline NSidedByFrame* AddBlueSquareToClip(CZivMovie* pInner)
{
    auto* pDef = new NSidedShape("square", 1);
    pDef->AssignNextLevelIn(pInner);
    pInner->AddShapeParent(pDef);
    auto* pSquare = new NSidedByFrame(pDef, RGB(0, 0, 255), 1, RGB(0, 0, 255), 1);
    for (auto [x, y] : {std::pair{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})
        pSquare->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    return pInner->GetKeyFrame(0)->AddShape(pSquare) ? pSquare : nullptr;
}

} // namespace qxtest
