/*
 * Handles two kinds of canvas press: picks that feed the open fill dialog, and a drag that moves
 * the stage. The droppers share one press handler, which converts the point, walks the key frame's
 * objects and stops at the first whose Pick returns TRUE; the subclasses differ in what Pick hands
 * over. The stage drag needs its press first, since a move is measured from the positions stored
 * there, and its release gives the tool up.
 */
#include "tools/EyeDropperTools.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/FillDlg.h"
#include "platform/Cursor.h"
#include "text/fonts/GlyphHolder.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

IMPLEMENT_DYNAMIC(EyeDropperTool, CDrawTool)
IMPLEMENT_DYNAMIC(ColorEyeDropperTool, EyeDropperTool)
IMPLEMENT_DYNAMIC(GradientEyeDropperTool, EyeDropperTool)
IMPLEMENT_DYNAMIC(CDragMovieFrameTool, CDrawTool)

namespace {

// Whether the pick may take the object: shown, not locked, under the point.
bool IsPickableAt(ShapeByFrame* pShape, CPoint point, const CMainFrame* f)
{
    return pShape && pShape->IsVisible() && !pShape->IsLocked() &&
           pShape->ContainsPoint(point, f->m_ptMovieOrigin, f->m_fZoom);
}

// An object whose look is not its fill colour: a clip-like definition (an
// image, a clip, a field...) or a fill with an image.
bool ShowsMoreThanItsColor(const ShapeByFrame* pShape)
{
    const CShapeParent* pDefinition = pShape->GetParentShape();
    return pDefinition && (pDefinition->IsClipLikeDefinition() || pDefinition->GetShapeBitmap() != nullptr);
}

} // namespace

// ---------------------------------------------------------------------------
// Eye droppers

CFillDlg* EyeDropperTool::OpenFillDialog(const CMainFrame* pFrame)
{
    if (!pFrame || !pFrame->m_bFillDlgOpen)
        return nullptr;
    // The drawing defaults' colour windows derive from CFillDlg too, so the cast lets them
    // through; a window of another type gives null, and the press does nothing.
    return dynamic_cast<CFillDlg*>(pFrame->m_pFillDlg);
}

void EyeDropperTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    ToCanvas(point);
    CFillDlg* pDialog = OpenFillDialog(f);
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
    // A key frame implies a main window, so f is used below without another test.
    if (!pDialog || !pKeyFrame)
        return;
    // Higher indexes lie on top: with three objects the order is 2, 1, 0. An empty frame starts at
    // -1 and picks nothing.
    for (int i = pKeyFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pKeyFrame->GetShape(i);
        if (IsPickableAt(pShape, point, f) && Pick(pShape, point, pDialog))
            return;
    }
}

BOOL ColorEyeDropperTool::Pick(ShapeByFrame* pShape, CPoint point, CFillDlg* pDialog)
{
    if (!ShowsMoreThanItsColor(pShape)) {
        pDialog->TakePickedColor(pShape->GetBodyColor(), pShape->GetBodyTransparency());
        return 1;
    }
    // The colour the canvas shows there; a point off the canvas picks nothing.
    CZivView* pView = m_pMainFrame->GetView();
    const CDibSurface* pSurface = pView ? pView->GetSurface() : nullptr;
    if (pSurface && point.x >= 0 && point.y >= 0 && point.x < pSurface->GetWidth() &&
        point.y < pSurface->GetHeight())
        pDialog->TakePickedColor(pSurface->GetPixel(point.x, point.y), 0);
    // Also reached when no pixel could be read: the object still answers, so those below it are
    // not asked.
    return 1;
}

BOOL GradientEyeDropperTool::Pick(ShapeByFrame* pShape, CPoint point, CFillDlg* pDialog)
{
    (void)point;
    const ShapeByFrame* pSource = pShape;
    // An instance of a shared outline shows its outline's fill.
    if (pShape->IsNonText()) {
        // The instance itself stays the source when its holder has no current shape.
        const CShapeParent* pDefinition = pShape->GetParentShape();
        const CGlyphHolder* pHolder = pDefinition ? pDefinition->GetGlyphHolder() : nullptr;
        if (pHolder && pHolder->GetCurrentShape())
            pSource = pHolder->GetCurrentShape();
    }
    if (const CGradient* pGradient = pSource->GetGradient()) {
        pDialog->SetFocus();
        pDialog->TakePickedGradient(*pGradient);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Movie-frame drag

void CDragMovieFrameTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    ToCanvas(point);
    offsetAtPress = f->m_ptFrameOffset;
    framePosAtPress = f->m_ptPanPosition;
    BeginDrag(point);
}

void CDragMovieFrameTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    CMainFrame* f = m_pMainFrame;
    if (!f || !IsDragging(nFlags) || f->m_fZoom <= 0.0f)
        return;
    ToCanvas(point);
    // The distance is taken from the press, not from the last move, so dropped fractions do not
    // add up. At zoom 2, 5 pixels give 2.5, so 2 units: an offset of 10 becomes 12, while the
    // canvas place below moves by the full 5 pixels.
    const CPoint d(point.x - f->m_ptDragStart.x, point.y - f->m_ptDragStart.y);
    // The offset is kept in movie units, the fraction dropped.
    f->m_ptFrameOffset = CPoint(static_cast<int>(static_cast<float>(d.x) / f->m_fZoom) + offsetAtPress.x,
                                static_cast<int>(static_cast<float>(d.y) / f->m_fZoom) + offsetAtPress.y);
    // At a zoom of about 1 the placing is left to CenterMovieFrame.
    if (f->m_fZoom > 0.99f && f->m_fZoom < 1.01f) {
        f->CenterMovieFrame();
    } else {
        f->m_ptPanPosition = CPoint(framePosAtPress.x + d.x, framePosAtPress.y + d.y);
        f->m_ptLastPanPosition = f->m_ptPanPosition;
    }
    ShowPannedCanvas(point);
}

void CDragMovieFrameTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    CMainFrame* f = m_pMainFrame;
    // A release marked to be ignored is used up here and leaves the tool and the drag state as
    // they are.
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    if (!f)
        return;
    // The moves already stored the offset, so nothing is computed from the release point.
    f->m_bDragging = 0;
    f->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    // One drag, then the selection tool of the edit mode.
    f->m_nCurrentTool = 0;
    f->SelectDefaultTool();
    f->PublishCanvasState();
    if (CZivView* pView = f->GetView()) {
        pView->Invalidate(TRUE);
        pView->m_bInvalidateOnClick = 1;
    }
}
