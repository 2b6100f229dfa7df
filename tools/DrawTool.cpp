// CDrawTool: the services every canvas tool shares (conversion, grid snap,
// drawn bounds, the selection's drag step, the arrow-key nudge, adding a
// new object under "Add to Movie") and the transient outline.
#include "tools/DrawTool.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivMovie.h"
#include "tools/AddToMovieDlg.h"
#include "tools/GlobalChange.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CDrawTool, CObject)

namespace {

constexpr const char* kAddLabel = "Add to Movie";

// One coordinate to the nearest grid line of step s from origin o, halves
// away from the origin.
LONG SnapCoordinate(LONG c, LONG o, int s)
{
    const LONG d = c - o;
    const double q = static_cast<double>(d) / s;
    const LONG k = static_cast<LONG>(d > 0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5));
    return o + s * k;
}

} // namespace

CDrawTool::CDrawTool(UINT nID, CMainFrame* pMainFrame) : CCanvasTarget(nID, pMainFrame) {}

// ---------------------------------------------------------------------------
// Input

void CDrawTool::OnLButtonDblClk(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    m_IgnoreButtonUp = 1;
}

void CDrawTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    if (m_IgnoreButtonUp)
        m_IgnoreButtonUp = 0;
}

void CDrawTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f || !f->m_bObjectsSelected || f->m_bDragging)
        return;
    CZivDoc* pDoc = f->GetDocument();
    if (!pDoc || !pDoc->GetKeyFrame(f->m_nCurrentKeyFrame))
        return;
    // The move's own first step records the run's one undo step "Move" (in
    // the other key frames of the scope too), later keys change that step.
    NudgeByArrowKey(nChar, [this](CPoint offset) { MoveSelectionOnKey(offset); });
}

BOOL CDrawTool::NudgeByArrowKey(UINT nChar, const std::function<void(CPoint)>& move)
{
    CPoint step(0, 0);
    switch (nChar) {
    case VK_LEFT: step.x = -1; break;
    case VK_UP: step.y = -1; break;
    case VK_RIGHT: step.x = 1; break;
    case VK_DOWN: step.y = 1; break;
    default: return 0;
    }
    CMainFrame* f = m_pMainFrame;
    // The run's total is shared with the Shift+arrow moves of the main window.
    if (!f->IsDragSnapshotTaken())
        f->m_ptKeyMoveTotal = CPoint(0, 0);
    f->m_ptKeyMoveTotal.Offset(step.x, step.y);
    if (WithinMoveRange(f->m_ptKeyMoveTotal.x, f->m_ptKeyMoveTotal.y))
        move(f->m_ptKeyMoveTotal);
    InvalidateCanvas();
    return 1;
}

// ---------------------------------------------------------------------------
// Services

void CDrawTool::ToCanvas(CPoint& point) const
{
    // The view scrolls by moving the movie origin, never its device
    // context: client points are canvas points as they stand.
    (void)point;
}

void CDrawTool::SnapToGrid(CPoint& point) const
{
    const CMainFrame* f = m_pMainFrame;
    if (!f || !f->m_bSnapToGrid || f->m_nGridSize <= 0)
        return;
    const int s = static_cast<int>(static_cast<float>(f->m_nGridSize) * f->m_fZoom);
    if (s <= 0)
        return;
    const CPoint origin = f->GetGridOrigin();
    point.x = SnapCoordinate(point.x, origin.x, s);
    point.y = SnapCoordinate(point.y, origin.y, s);
}

void CDrawTool::SetDrawBounds(CPoint a, CPoint b) const
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    const float k = f->m_fZoom > 0.0001f ? 1.0f / f->m_fZoom : 1.0f;
    f->m_rcDrawBounds[0] = static_cast<float>(std::min(a.x, b.x)) * k;
    f->m_rcDrawBounds[1] = static_cast<float>(std::max(a.x, b.x)) * k;
    f->m_rcDrawBounds[2] = static_cast<float>(std::min(a.y, b.y)) * k;
    f->m_rcDrawBounds[3] = static_cast<float>(std::max(a.y, b.y)) * k;
}

void CDrawTool::BeginDrag(CPoint point) const
{
    CMainFrame* f = m_pMainFrame;
    f->m_ptDragStart = f->m_ptLastDrag = point;
    f->m_bDragging = 1;
}

BOOL CDrawTool::IsDragging(UINT nFlags) const
{
    return m_pMainFrame->m_bDragging && (nFlags & MK_LBUTTON);
}

void CDrawTool::DragSelection(UINT nFlags, CPoint point, const std::function<void()>& redraw)
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    ToCanvas(point);
    if (f->m_bObjectsSelected && f->m_bDragging && (nFlags & MK_LBUTTON)) {
        f->m_bMovedByDrag = 1;
        CPoint snapped = point;
        SnapToGrid(snapped);
        const CPoint offset(snapped.x - f->m_ptDragStart.x, snapped.y - f->m_ptDragStart.y);
        if (WithinMoveRange(offset.x, offset.y))
            MoveSelectionByDrag(offset);
    }
    if (redraw)
        redraw();
    else
        InvalidateCanvas();
    f->m_ptLastDrag = point;
}

BOOL CDrawTool::AddNewShape(CKeyFrame* pKeyFrame, ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    CMainFrame* f = m_pMainFrame;
    CZivDoc* pDoc = f ? f->GetDocument() : nullptr;
    if (!pDoc || !pKeyFrame) {
        delete pShape;
        return 0;
    }

    // Where the object goes.
    const int nSkill = QxApp().nSkillLevel;
    const int n = pDoc->GetKeyFrameCount();
    const CZivApp* pApp = QxGetZivApp();
    const BOOL bAsk = pApp ? pApp->bAddToMovieMsg : 1;
    int nChoice = CAddClipartOptionsDlg::kCurrentFrame;
    if (nSkill == QX_SKILL_HTML5_KEYFRAMES && (pShape->IsTextField() || pShape->IsMediaPlayer()))
        nChoice = CAddClipartOptionsDlg::kAllFrames;
    else if (nSkill == QX_SKILL_JQUERY_MOBILE || n <= 1 || !bAsk || pDoc->IsButtonMovie())
        nChoice = CAddClipartOptionsDlg::kCurrentFrame;
    else {
        const UINT nTemplate = pDoc->UsesScenes() && pDoc->GetSceneCount() > 1 ? CAddClipartOptionsDlg::IDD_SCENES
                                                                               : CAddClipartOptionsDlg::IDD;
        CAddClipartOptionsDlg dlg(nTemplate, kAddLabel, f);
        if (dlg.DoModal() != IDOK || dlg.m_nChoice < 0 || dlg.m_nChoice >= dlg.GetChoiceCount()) {
            // Nothing is placed: the drawing goes, and with it what was made
            // for it (its definition and drawing), as a cancelled placement
            // of any new object does, so that the project is as it was.
            delete pShape;
            if (CZivMovie* pMovie = pDoc->GetCurrentMovie())
                pMovie->DeleteUnreferencedObjects();
            return 0;
        }
        nChoice = dlg.m_nChoice;
    }

    const int c = f->m_nCurrentKeyFrame;
    int nNextLabel = n;
    for (int j = c + 1; j < n; ++j) {
        CString name;
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(j))
            pFrame->GetName(name);
        if (!name.IsEmpty()) {
            nNextLabel = j;
            break;
        }
    }
    const int nSceneEnd = nChoice == CAddClipartOptionsDlg::kCurrentToSceneEnd ? pDoc->GetCurrentSceneEndFrame() : n;
    auto takes = [&](int j) {
        switch (nChoice) {
        case CAddClipartOptionsDlg::kAllFrames: return true;
        case CAddClipartOptionsDlg::kCurrentToLast: return j >= c;
        case CAddClipartOptionsDlg::kCurrentToNextLabel: return j >= c && j < nNextLabel;
        case CAddClipartOptionsDlg::kCurrentToSceneEnd: return j >= c && j < nSceneEnd;
        default: return j == c;
        }
    };

    const BOOL bOneFrame = nChoice == CAddClipartOptionsDlg::kCurrentFrame;
    const int nEdit = bOneFrame ? 0 : pKeyFrame->NewEditNumber();
    // The given key frame takes the object itself, the others a copy.
    BOOL bGivenInserted = 0;
    auto addTo = [&](CKeyFrame* pFrame) {
        ShapeByFrame* pAdded = pShape;
        if (pFrame != pKeyFrame) {
            pAdded = pShape->CloneFrame();
            if (!pAdded)
                return;
            pAdded->Deselect();
        }
        pFrame->NewModFrame(bOneFrame ? 0 : 1, kAddLabel, nEdit);
        pFrame->InsertShapeByLevel(pAdded);
        if (pFrame == pKeyFrame)
            bGivenInserted = 1;
    };
    for (int i = 0; i < n; ++i) {
        const int j = pDoc->GetKeyFrameOfVisibleFrame(i);
        if (j < 0 || !takes(j))
            continue;
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(j))
            addTo(pFrame);
    }
    // The frame the object was drawn on takes it even when the walk over
    // the shown frames does not reach it (a frame group's member, a frame
    // the walk skips): the object the author just drew is never lost.
    if (!bGivenInserted)
        addTo(pKeyFrame);

    f->RefreshObjectList(1);
    InvalidateCanvas();
    return 1;
}

// ---------------------------------------------------------------------------
// The transient outline

void CDrawTool::InvalidateCanvas() const
{
    if (m_pMainFrame)
        if (CZivView* pView = m_pMainFrame->GetView())
            pView->Invalidate(FALSE);
}

void CDrawTool::ShowPannedCanvas(CPoint point) const
{
    CMainFrame* f = m_pMainFrame;
    f->UpdateScrollOrigin();
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, f->m_fZoom);
    InvalidateCanvas();
    f->m_ptLastDrag = point;
}

void CDrawTool::SetTransientRect(const CRect& rc)
{
    SetTransientPath({CPoint(rc.left, rc.top), CPoint(rc.right, rc.top), CPoint(rc.right, rc.bottom),
                      CPoint(rc.left, rc.bottom)},
                     1);
}

void CDrawTool::SetTransientPath(const std::vector<CPoint>& points, BOOL bClosed)
{
    m_Transient.clear();
    AddTransientPath(points, bClosed);
}

void CDrawTool::AddTransientPath(const std::vector<CPoint>& points, BOOL bClosed)
{
    m_Transient.push_back(TransientPath{points, bClosed});
    InvalidateCanvas();
}

void CDrawTool::ClearTransient()
{
    if (m_Transient.empty())
        return;
    m_Transient.clear();
    InvalidateCanvas();
}

void CDrawTool::DrawTransient(CDibSurface* pSurface) const
{
    if (!pSurface || m_Transient.empty())
        return;
    // Black dots over a white line: seen on any background.
    const int nStyle = pSurface->GetLineStyle();
    const COLORREF crLine = pSurface->GetLineColor();
    const int nWidth = pSurface->GetLineWidth();
    pSurface->SetLineWidth(1);
    for (const COLORREF cr : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
        pSurface->SetLineColor(cr);
        pSurface->SetLineStyle(cr == 0 ? 2 : 0);
        for (const TransientPath& path : m_Transient) {
            if (path.points.empty())
                continue;
            pSurface->SetOffset(path.points[0].x, path.points[0].y);
            for (size_t i = 1; i < path.points.size(); ++i)
                pSurface->LineTo(path.points[i].x, path.points[i].y);
            if (path.bClosed && path.points.size() > 2)
                pSurface->LineTo(path.points[0].x, path.points[0].y);
        }
    }
    pSurface->SetLineStyle(nStyle);
    pSurface->SetLineColor(crLine);
    pSurface->SetLineWidth(nWidth);
}

// ---------------------------------------------------------------------------
// The moves (edit operations)

void CDrawTool::MoveSelectionOnKey(CPoint offset)
{
    CGlobalMoveShapesOnKey move(m_pMainFrame, offset.x, offset.y, m_pMainFrame->m_fZoom);
    move.Execute();
    move.Propagate();
}

void CDrawTool::MoveSelectionByDrag(CPoint offset)
{
    CGlobalMoveShapes move(m_pMainFrame, offset.x, offset.y, m_pMainFrame->m_fZoom);
    move.Execute();
}
