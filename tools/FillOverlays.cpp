// The gradient and image fill overlays: scale, rotate/shift and shift.
#include "tools/FillOverlays.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/StringTable.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalOps.h"
#include "tools/GlobalOpsLabels.h"

IMPLEMENT_DYNAMIC(CGradientScaleOverlay, COverlay)
IMPLEMENT_DYNAMIC(CBitmapScaleOverlay, COverlay)
IMPLEMENT_DYNAMIC(CGradientFillOverlay, COverlay)
IMPLEMENT_DYNAMIC(CBitmapRotate, COverlay)
IMPLEMENT_DYNAMIC(CBitmapShift, COverlay)

// ---------------------------------------------------------------------------
// Scale Gradient Fill, Scale Image Fill

template <class TScale>
void CFillScaleOverlay<TScale>::ExecuteScale(float l, float r, float t, float b)
{
    TScale(m_pMainFrame, l, r, t, b, m_fLeft, m_fRight, m_fTop, m_fBottom).Execute();
}

template <class TScale>
void CFillScaleOverlay<TScale>::PropagateScale()
{
    TScale(m_pMainFrame, m_fLeft, m_fRight, m_fTop, m_fBottom).Propagate();
}

template class CFillScaleOverlay<CGlobalGradientScale>;
template class CFillScaleOverlay<CGlobalBitmapScale>;

// ---------------------------------------------------------------------------
// Rotate/Shift Gradient Fill, Rotate Image Fill

void CFillRotateOverlay::TakeRelativeCentre(int dx, int dy)
{
    m_fRelCentreX = (m_fCentreX + static_cast<float>(dx) - static_cast<float>(m_rcBounds.left)) /
                    static_cast<float>(m_rcBounds.Width());
    m_fRelCentreY = (m_fCentreY + static_cast<float>(dy) - static_cast<float>(m_rcBounds.top)) /
                    static_cast<float>(m_rcBounds.Height());
}

void CFillRotateOverlay::OnLButtonDown(UINT nFlags, CPoint& point)
{
    CRotateOverlay::OnLButtonDown(nFlags, point);
    // A click without a move carries no turn and the centre where it is:
    // the gradient's centre would otherwise go to the box's corner.
    TakeRelativeCentre(0, 0);
}

void CFillRotateOverlay::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    // Selected points alone do not count: the fill belongs to the objects.
    if (!f->m_bObjectsSelected)
        return;
    if (!IsDragMove(nFlags)) {
        ShowHoverCursor(point);
        return;
    }
    if (m_nMode == kRotating) {
        TurnTo(point);
        TakeRelativeCentre(0, 0);
    } else if (m_nMode == kMovingCentre) {
        // The fill's centre follows the cross-hair, unturned (the sine and
        // cosine are those of no rotation between drags).
        m_dxCentre = point.x - f->m_ptDragStart.x;
        m_dyCentre = point.y - f->m_ptDragStart.y;
        f->ShowCursorPosition(point);
        TakeRelativeCentre(m_dxCentre, m_dyCentre);
    } else {
        return;
    }
    float l, r, t, b;
    MovieBounds(l, r, t, b);
    ExecuteRotate(l, r, t, b);
    RepaintNow();
    f->m_ptLastDrag = point;
}

template <class TRotate>
void CFillRotateOverlayOf<TRotate>::ExecuteRotate(float l, float r, float t, float b)
{
    TRotate(m_pMainFrame, l, r, t, b, m_dSine, m_dCosine, m_fRelCentreX, m_fRelCentreY).Execute();
}

template <class TRotate>
void CFillRotateOverlayOf<TRotate>::PropagateRotate()
{
    // A move of the centre shifts the fill: it is carried as a turn is.
    TRotate(m_pMainFrame, m_dSine, m_dCosine, m_fRelCentreX, m_fRelCentreY).Propagate();
}

template class CFillRotateOverlayOf<CGlobalGradientReshape>;
template class CFillRotateOverlayOf<CGlobalBitmapRotate>;

void CGradientFillOverlay::SetFillCentre(float fx, float fy)
{
    m_fFillCentreX = fx;
    m_fFillCentreY = fy;
}

void CGradientFillOverlay::SetBounds(const CRect& rc)
{
    // A centre remembered across a frame copy wins over the gradient's.
    const BOOL bRemembered = m_pMainFrame->m_bReactivateOverlay;
    CRotateOverlay::SetBounds(rc);
    if (bRemembered)
        return;
    m_fCentreX = static_cast<float>(rc.left) + static_cast<float>(rc.Width()) * m_fFillCentreX;
    m_fCentreY = static_cast<float>(rc.top) + static_cast<float>(rc.Height()) * m_fFillCentreY;
}

void CGradientFillOverlay::OnLButtonUp(UINT nFlags, CPoint& point)
{
    const BOOL bDrag = m_pMainFrame->m_bDragging && !m_bDblClkPending;
    CFillRotateOverlay::OnLButtonUp(nFlags, point);
    // The gradient's centre is now where the cross-hair is: a new box (the
    // view scrolled or zoomed) puts the cross-hair there again.
    if (bDrag) {
        m_fFillCentreX = (m_fCentreX - static_cast<float>(m_rcBounds.left)) / static_cast<float>(m_rcBounds.Width());
        m_fFillCentreY = (m_fCentreY - static_cast<float>(m_rcBounds.top)) / static_cast<float>(m_rcBounds.Height());
    }
}

// ---------------------------------------------------------------------------
// Shift Image Fill

void CBitmapShift::SetBounds(const CRect& rc)
{
    (void)rc;
    m_pMainFrame->SetDragSnapshotTaken(0);
    m_dx = m_dy = 0;
}

void CBitmapShift::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ShowCursor(LoadStandardCursor(IDC_SIZEALL));
    BeginDrag(point);
}

void CBitmapShift::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    if (!f->m_bObjectsSelected)
        return;
    if (!IsDragMove(nFlags)) {
        ShowCursor(LoadStandardCursor(IDC_SIZEALL));
        return;
    }
    m_dx = point.x - f->m_ptDragStart.x;
    m_dy = point.y - f->m_ptDragStart.y;
    f->ShowCursorPosition(point);
    const float z = f->m_fZoom;
    CGlobalBitmapShift(f, static_cast<float>(m_dx) / z, static_cast<float>(m_dy) / z).Execute();
    RepaintNow();
    f->m_ptLastDrag = point;
}

void CBitmapShift::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (!ReleaseEndsDrag())
        return;
    CMainFrame* f = m_pMainFrame;
    const float z = f->m_fZoom;
    CGlobalBitmapShift(f, static_cast<float>(m_dx) / z, static_cast<float>(m_dy) / z).Propagate();
    EndDrag(point);
    m_dx = m_dy = 0;
    f->SetDragSnapshotTaken(0);
    InvalidateAfterDrag();
}

void CBitmapShift::SaveFirstShiftVersion()
{
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f->GetDocument();
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (!pDoc || !pCurrent || pCurrent->CanUndoMod())
        return;
    CString label;
    AfxLoadString(kLabelImageShift, label);
    const BOOL bThisFrame = f->GetSelectionScope() == 0;
    const int nChange = bThisFrame ? 0 : pDoc->NewObjectNumber();
    pCurrent->NewModFrame(bThisFrame ? 0 : 1, label, nChange);
    pCurrent->ApplyToShapesIfAny(label);
    if (bThisFrame)
        return;
    // The other key frames of the scope keep the same step, so that one
    // undo takes it back everywhere.
    const int nCurrent = f->GetCurrentKeyFrameIndex();
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (!pFrame)
            continue;
        if (i == nCurrent)
            pFrame->SetModEdited(nChange);
        else
            pFrame->NewModFrame(1, label, nChange);
    }
}

void CBitmapShift::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    CPoint step(0, 0);
    switch (nChar) {
    case VK_LEFT: step.x = -1; break;
    case VK_UP: step.y = -1; break;
    case VK_RIGHT: step.x = 1; break;
    case VK_DOWN: step.y = 1; break;
    default: return;
    }
    CMainFrame* f = m_pMainFrame;
    if (!f->m_bObjectsSelected || f->m_bDragging || !CurrentKeyFrame())
        return;
    // The run's total lives in the drag start; a new run starts at zero.
    if (!f->IsDragSnapshotTaken())
        f->m_ptDragStart = CPoint(0, 0);
    f->m_ptDragStart.Offset(step.x, step.y);
    SaveFirstShiftVersion();
    CGlobalShiftBitmapOnKey shift(f, f->m_ptDragStart.x, f->m_ptDragStart.y, f->m_fZoom);
    shift.Execute();
    shift.Propagate();
    RepaintNow();
}
