// Placement of a per-frame shape from the snapshot of a drag, and the two
// shortened paint forms the canvas and the tools use around Paint.
#include "model/ShapeByFrame.h"

#include "model/ShapeParent.h"
#include "model/Skeleton.h"

void ShapeByFrame::PlaceFrom(ShapeByFrame* pOther, float dx, float dy)
{
    if (pOther == nullptr)
        return;
    m_fX = pOther->m_fX + dx;
    m_fY = pOther->m_fY + dy;
    if (m_pParent && m_pParent->GetShapeBitmap()) {
        SetBitmapTx(pOther->GetBitmapTx() + dx);
        SetBitmapTy(pOther->GetBitmapTy() + dy);
    }
    // The bones follow from their own places in the snapshot; a snapshot
    // with fewer bones places only those it has.
    CSkeleton* pSkeleton = GetSkeleton();
    CSkeleton* pFrom = pOther->GetSkeleton();
    if (pSkeleton && pFrom) {
        for (int i = 0; i < pSkeleton->GetBoneCount() && i < pFrom->GetBoneCount(); ++i) {
            ShapeByFrame* pBone = pSkeleton->GetBone(i);
            ShapeByFrame* pBoneFrom = pFrom->GetBone(i);
            if (pBone && pBoneFrom) {
                pBone->m_fX = pBoneFrom->m_fX + dx;
                pBone->m_fY = pBoneFrom->m_fY + dy;
            }
        }
    }
}

void ShapeByFrame::DragSelectionFrom(CKeyFrame* pFrame, ShapeByFrame* pOther, float dx, float dy)
{
    // Between the first and the last key frame of a motion path the path
    // sets the position (the definition says so once).
    if (m_pParent && IsSelectedAndEditable() && m_pParent->IsPositionSetByMotionPath(pFrame))
        return;
    MoveFromReference(pOther, dx, dy);
}

void ShapeByFrame::PaintWithEffects(const ShapePaintArgs& args)
{
    ShapePaintArgs a = args;
    a.bNoMarks = 0;
    a.bMaskPass = 0;
    a.fScaleFactor = 1.0f;
    a.A = 1.0f;
    a.B = 1.0f;
    a.C = 0.0f;
    a.D = 0.0f;
    a.F = 0.0f;
    a.G = 0.0f;
    a.fOffsetX = 0.0f;
    a.fOffsetY = 0.0f;
    a.bFoldTranslation = 0;
    // The mask that shows its masking is written into the mask first, once
    // however many shapes lie under it.
    ShapeByFrame* pMask = m_pLinked;
    const CShapeParent* pMaskParent = pMask ? pMask->GetParentShape() : nullptr;
    if (pMaskParent && pMaskParent->IsShowingMasking() && !pMask->m_bTweenDone) {
        pMask->m_bTweenDone = 1;
        ShapePaintArgs m = a;
        m.bMaskPass = 1;
        m.bEdge = 1;
        m.bOutlineOnly = 0;
        m.nFade = 0;
        pMask->Paint(m);
    }
    Paint(a);
}

void ShapeByFrame::PaintHighlighting(const CShapeParent* pHighlighted, const ShapePaintArgs& args)
{
    if (args.nFade != -1) {
        PaintWithEffects(args);
        return;
    }
    ShapePaintArgs a = args;
    a.nFade = pHighlighted == m_pParent ? 0 : 210;
    PaintWithEffects(a);
}

void ShapeByFrame::ApplyMotionPath(CZivDoc* pDoc, CKeyFrame* pFrame)
{
    if (m_pParent)
        m_pParent->ApplyMotionPath(pDoc, pFrame);
}
