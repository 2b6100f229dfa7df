#pragma once

#include "model/ShapeParent.h"

// The frame the canvas draws around an object that carries effects: violet
// for motion scripts, 3D effects, filters, CSS effects and blend modes (and,
// for texts, text animations), green for transitions and spins.
constexpr COLORREF kEffectMarkColour = RGB(150, 130, 255);
constexpr COLORREF kMotionMarkColour = RGB(0, 155, 70);

inline BOOL QxHasEffectMark(const CShapeParent* p)
{
    return p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
           || p->HasCssEffectFlag() || p->GetBlendMode() > kBlendModeNormal;
}

// The colour of p's frame; FALSE where p has none. bTextAnimation counts a
// text animation as an effect.
inline BOOL QxEffectMarkColour(const CShapeParent* p, COLORREF& crFrame, BOOL bTextAnimation = FALSE)
{
    if (QxHasEffectMark(p) || (bTextAnimation && p->HasTextillateFlag())) {
        crFrame = kEffectMarkColour;
        return 1;
    }
    if (p->HasTransition() || p->HasSpinRotate()) {
        crFrame = kMotionMarkColour;
        return 1;
    }
    return 0;
}
