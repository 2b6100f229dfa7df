// Placement of a per-frame shape from the snapshot of a drag.
#include "model/ShapeByFrame.h"

#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/ZivProject.h"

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

void ShapeByFrame::ApplyMotionPath(CZivProjectFile* pDoc, CKeyFrame* pFrame)
{
    if (m_pParent)
        m_pParent->ApplyMotionPath(pDoc, pFrame);
}
