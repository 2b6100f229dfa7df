// The mask passes of the tween paints. A tween of a mask definition paints
// in the canvas's mask pass only, into a mask cleared for it first.
#pragma once

#include "model/ShapeParent.h"
#include "view/Mask.h"

// Clears the mask for a tween of a mask definition. Answers whether the
// paint goes on: always for other definitions, in the mask pass only for a
// mask.
inline BOOL QxTweenMaskPrologue(const CShapeParent* p, CMask* pMask, int asMask)
{
    if (!p || !p->IsMask())
        return 1;
    if (pMask)
        pMask->Clear();
    return asMask ? 1 : 0;
}

// The same for a tween that paints the mask itself: outside the mask pass
// the cleared mask is also left unused.
inline BOOL QxTweenOwnMaskPrologue(const CShapeParent* p, CMask* pMask, int asMask)
{
    if (QxTweenMaskPrologue(p, pMask, asMask))
        return 1;
    if (pMask)
        pMask->SetInUse(0);
    return 0;
}
