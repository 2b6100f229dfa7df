// The tweens of one key frame, made per per-frame shape: a linear tween to
// the same definition's shape in the next key frame, a cubic one through the
// neighbouring key frames when the definition moves smoothly, a tapered-line
// tween for an open, unfilled outline, and the tween of the shape's mask.
#include "model/ShapeByFrame.h"

#include "model/KeyFrame.h"
#include "model/ShapeGroup.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

namespace {

ShapeByFrame* ShapeOf(CKeyFrame* pFrame, CShapeParent* pParent)
{
    return pFrame ? pFrame->FindShapeByParent(pParent, 0) : nullptr;
}

BOOL SameVertexCount(const ShapeByFrame* a, const ShapeByFrame* b, const ShapeByFrame* c, const ShapeByFrame* d)
{
    const int n = a->GetVertexCount();
    return b->GetVertexCount() == n && c->GetVertexCount() == n && d->GetVertexCount() == n;
}

// Adds a computed tween to the document's current movie; a tween that
// cannot be added is deleted.
BOOL Register(CZivProjectFile* pDoc, CTweenShape* pTween, CShapeParent* pGroup, int index)
{
    if (!pTween)
        return FALSE;
    pTween->SetRotatingGroup(pGroup);
    if (index >= 0)
        pTween->SetTweenIndex(index);
    pTween->Compute();
    CZivMovie* pMovie = QxCurrentMovieOf(QxProjectOf(pDoc));
    if (!pMovie || !pMovie->AppendTweenShape(pTween)) {
        delete pTween;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void ShapeByFrame::CountTweenShapes(int* pCount, int flag)
{
    // A group's tweens are its members'.
    if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, this)) {
        pGroup->CountGroupTweens(pCount, flag);
        return;
    }
    if (!pCount)
        return;
    // Two shapes under one mask build the mask's tween once.
    if (ShapeByFrame* pMask = GetLinkedShape(); pMask && !pMask->m_bTweenDone) {
        pMask->m_bTweenDone = 1;
        ++*pCount;
    }
    ++*pCount;
}

int ShapeByFrame::BuildTweenShapes(CZivProjectFile* pDoc, int tweens, CKeyFrame* pNext, int nextTweens, CKeyFrame* pNext2,
                                   int next2Tweens, CKeyFrame* pNext3, CKeyFrame* pPrev, int prevTweens,
                                   CKeyFrame* pPrev2, int prev2Tweens, CKeyFrame* pPrev3, int prev3Tweens,
                                   const int* rectA, const int* rectB, int unused, int tweenSetting, int option,
                                   const float* floats6, const int* ints12)
{
    if (auto* pGroup = DYNAMIC_DOWNCAST(CShapeGroup, this))
        return pGroup->BuildGroupTweens(pDoc, tweens, pNext, nextTweens, pNext2, next2Tweens, pNext3, pPrev, prevTweens,
                                        pPrev2, prev2Tweens, pPrev3, prev3Tweens, rectA, rectB, unused, tweenSetting,
                                        option, floats6, ints12);
    (void)unused;
    CShapeParent* pParent = m_pParent;
    if (!pParent)
        return 0;
    const int index = pParent->m_nTweenCounter++;
    const CZivProject* pProject = QxProjectOf(pDoc);
    const COLORREF background = pProject ? pProject->m_crBackground : RGB(255, 255, 255);

    ShapeByFrame* pNextShape = ShapeOf(pNext, pParent);
    ShapeByFrame* pEnd = (!pNextShape || m_bHold) ? this : pNextShape;

    CTweenShape* pTween = nullptr;
    if (pParent->IsSmoothMotion()) {
        // The first case whose key frames exist decides; it falls back to a
        // linear tween when a shape is missing or the vertex counts differ.
        if (pNext && pNext2 && pNext3) {
            ShapeByFrame* p2 = ShapeOf(pNext2, pParent);
            ShapeByFrame* p3 = ShapeOf(pNext3, pParent);
            if (p2 && p3 && SameVertexCount(this, pEnd, p2, p3))
                pTween = pParent->CreateCubicTween(pDoc, 0, tweenSetting, background, this, tweens, pEnd, nextTweens,
                                                   p2, next2Tweens, p3, option);
        } else if (pNext && pNext2 && pPrev) {
            ShapeByFrame* p0 = ShapeOf(pPrev, pParent);
            ShapeByFrame* p2 = ShapeOf(pNext2, pParent);
            if (p0 && p2 && SameVertexCount(p0, this, pEnd, p2))
                pTween = pParent->CreateCubicTween(pDoc, -1, tweenSetting, background, p0, prevTweens, this, tweens,
                                                   pEnd, nextTweens, p2, option);
        } else if (pNext && pPrev && pPrev2) {
            ShapeByFrame* p00 = ShapeOf(pPrev2, pParent);
            ShapeByFrame* p0 = ShapeOf(pPrev, pParent);
            if (p00 && p0 && SameVertexCount(p00, p0, this, pEnd))
                pTween = pParent->CreateCubicTween(pDoc, -2, tweenSetting, background, p00, prev2Tweens, p0,
                                                   prevTweens, this, tweens, pEnd, option);
        } else if (pPrev && pPrev2 && pPrev3) {
            ShapeByFrame* p000 = ShapeOf(pPrev3, pParent);
            ShapeByFrame* p00 = ShapeOf(pPrev2, pParent);
            ShapeByFrame* p0 = ShapeOf(pPrev, pParent);
            if (p000 && p00 && p0 && SameVertexCount(p000, p00, p0, this))
                pTween = pParent->CreateCubicTween(pDoc, -3, tweenSetting, background, p000, prev3Tweens, p00,
                                                   prev2Tweens, p0, prevTweens, this, option);
        }
        if (!pTween)
            pTween = pParent->CreateTween(pDoc, tweenSetting, background, this, tweens, pEnd, option);
    } else {
        // An open, unfilled outline with a border style tapers.
        if (GetBorderStyle() == 0 || IsClosed() || IsFilled())
            pTween = pParent->CreateTween(pDoc, tweenSetting, background, this, tweens, pEnd, option);
        else
            pTween = pParent->CreateTLTween(pDoc, 1, tweenSetting, background, this, tweens, pEnd, option);
    }
    if (!pTween)
        return 0;
    pTween->SetEndMissing(pNextShape == nullptr);
    pTween->SetOverrides(floats6, ints12, rectA, rectB);

    CShapeParent* pGroup = GetRotatingGroupParent();
    ShapeByFrame* pMask = GetLinkedShape();
    if (pMask && !pMask->m_bTweenDone && pMask->GetParentShape()) {
        pMask->m_bTweenDone = 1;
        CShapeParent* pMaskParent = pMask->GetParentShape();
        ShapeByFrame* pMaskEnd = ShapeOf(pNext, pMaskParent);
        Register(pDoc,
                 pMaskParent->CreateMaskTween(pDoc, tweenSetting, pMask, tweens, pMaskEnd ? pMaskEnd : pMask,
                                              option),
                 pGroup, -1);
    }
    return Register(pDoc, pTween, pGroup, index) ? 1 : 0;
}
