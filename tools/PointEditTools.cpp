// The point editing tools: see PointEditTools.h.
#include "tools/PointEditTools.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Cursor.h"

// Turns mouse presses, moves and releases into point edits on the current key frame. Handlers take
// the window point by reference and pass it through ToCanvas once, so code that forwards to
// MovePointTool must hand over the point unconverted. A press that finds or makes a point stores
// it in m_Grab and sets m_bGrabbed; moves with the left button down then drag it until
// ReleasePoint. The searches and edits themselves are in PointEdits, while the tools keep the drag
// state, choose the cursor and refresh the window after a change.
IMPLEMENT_DYNAMIC(MovePointTool, CDrawTool)
IMPLEMENT_DYNAMIC(AddPointTool, MovePointTool)
IMPLEMENT_DYNAMIC(AddPointAllFrTool, AddPointTool)
IMPLEMENT_DYNAMIC(AddCurveTool, MovePointTool)
IMPLEMENT_DYNAMIC(ExtendCurveTool, MovePointTool)
IMPLEMENT_DYNAMIC(DeletePointTool, CDrawTool)
IMPLEMENT_DYNAMIC(SelectBoneTool, CDrawTool)

namespace {

// The cursors of the point tools: over a target, elsewhere.
constexpr UINT kCursorMove = 172, kCursorMoveElsewhere = 195;
constexpr UINT kCursorInsert = 170, kCursorInsertElsewhere = 193;
constexpr UINT kCursorDelete = 171, kCursorDeleteElsewhere = 194;
constexpr UINT kCursorBone = 4690, kCursorBoneElsewhere = 4691;

constexpr const char* kMovePoint = "Move point";

CZivDoc* DocOf(const CMainFrame* f)
{
    return f ? f->GetDocument() : nullptr;
}

CKeyFrame* FrameOf(const CMainFrame* f)
{
    // Yields null for a missing window, document or key frame, so a non-null result also proves
    // that f can be used. Callers rely on this when they test pFrame alone.
    CZivDoc* pDoc = DocOf(f);
    return pDoc ? pDoc->GetKeyFrame(f->m_nCurrentKeyFrame) : nullptr;
}

void ShowCursor(CMainFrame* f, UINT nId)
{
    if (!f)
        return;
    // When the cursor cannot be loaded, the one in use stays. The handle is also stored in the
    // window, so that the stored cursor and the one on screen agree.
    if (HCURSOR hCursor = AfxLoadCursor(nId)) {
        f->m_hCurrentCursor = hCursor;
        ::SetCursor(hCursor);
    }
}

// The cursor by whether the pointer is over what the tool works on.
void HoverCursor(CMainFrame* f, BOOL bTarget, UINT nTarget, UINT nElsewhere)
{
    ShowCursor(f, bTarget ? nTarget : nElsewhere);
}

} // namespace

// ---------------------------------------------------------------------------
// MovePointTool

void MovePointTool::GrabPoint(CPoint point)
{
    // With no key frame, or no point under the pointer, grab stays as constructed, and the call
    // below then clears the grab state instead of starting a drag. The step flag is 0 because an
    // existing point has not been changed yet.
    QxPointGrab grab;
    CMainFrame* f = m_pMainFrame;
    if (CKeyFrame* pFrame = FrameOf(f))
        PointEdits::FindPointForMove(pFrame, point, f->m_ptMovieOrigin, f->m_fZoom, grab);
    GrabPoint(point, grab, 0);
}

void MovePointTool::GrabPoint(CPoint point, const QxPointGrab& grab, BOOL bStepTaken)
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    // Offsets are measured from this press position for the whole drag, so it is set once here and
    // not moved along by DragPoint.
    f->m_ptDragStart = f->m_ptLastDrag = point;
    // With bStepTaken set, DragPoint skips its own "Move point" version, and making a point and
    // placing it are undone together.
    f->SetDragSnapshotTaken(bStepTaken);
    m_Grab = grab;
    // Kind 0 means that there is no point, so an empty grab ends up as not grabbed and not
    // dragging.
    m_bGrabbed = grab.nKind != 0;
    f->m_bDragging = m_bGrabbed;
}

void MovePointTool::DragPoint(CPoint point)
{
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    if (!pFrame || !m_bGrabbed)
        return;
    // This is the total offset since the press, not the change since the last move. A press at
    // (100, 100) with the pointer now at (130, 90) gives (30, -10), however many moves lay
    // between.
    const CPoint offset(point.x - f->m_ptDragStart.x, point.y - f->m_ptDragStart.y);
    // Waiting for the first move means that a press and release without movement leaves no undo
    // step. The version must be taken before the point moves, or the older version would not keep
    // the old position.
    if (!f->IsDragSnapshotTaken()) {
        // The first step of the drag records its one undo step.
        pFrame->NewModFrame(0, kMovePoint, 0);
        pFrame->ApplyToShapesIfAny(CString(kMovePoint));
        f->SetDragSnapshotTaken(1);
    }
    // The grab names the point by shape and vertex index, so the point is looked up again on each
    // step and found in the version just taken.
    PointEdits::MoveGrabbedPoint(pFrame, m_Grab, offset, f->m_fZoom);
    InvalidateCanvas();
    f->m_ptLastDrag = point;
}

void MovePointTool::ReleasePoint()
{
    CMainFrame* f = m_pMainFrame;
    // A release after a press that grabbed nothing stops here, without a redraw or a list refresh.
    if (!m_bGrabbed || !f)
        return;
    m_bGrabbed = 0;
    f->m_bDragging = 0;
    InvalidateCanvas();
    f->RefreshObjectList(1);
}

BOOL MovePointTool::MakeAndGrabPoint(CPoint& point, PointMaker edit)
{
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return 0;
    ToCanvas(point);
    // The old grab is cleared before the edit, so a click that misses cannot leave an earlier
    // point attached to the pointer.
    m_bGrabbed = 0;
    f->m_bDragging = 0;
    QxPointGrab grab;
    // A click that misses changes nothing and grabs nothing.
    if (!edit(DocOf(f), f->m_nCurrentKeyFrame, point, f->m_ptMovieOrigin, f->m_fZoom, grab))
        return 0;
    InvalidateCanvas();
    // The edit has already taken the version, hence the 1: the drag that follows joins that undo
    // step. The point was converted above, as GrabPoint expects.
    GrabPoint(point, grab, 1);
    f->RefreshObjectList(1);
    return 1;
}

void MovePointTool::DragOrHoverSegment(UINT nFlags, CPoint& point, BOOL bStraightOnly, UINT nOver, UINT nElsewhere)
{
    // The drag branch must come before ToCanvas, because MovePointTool::OnMouseMove converts the
    // point itself; converting here as well would apply the conversion twice.
    if (m_bGrabbed && (nFlags & MK_LBUTTON)) {
        MovePointTool::OnMouseMove(nFlags, point);
        return;
    }
    ToCanvas(point);
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    // The null segment pointer says that just the presence of a segment matters, and the final 0
    // switches the selection rule off, so unselected shapes count as targets too.
    HoverCursor(f,
                pFrame &&
                    PointEdits::FindSegmentShape(pFrame, point, f->m_ptMovieOrigin, f->m_fZoom, nullptr, bStraightOnly,
                                                 0) >= 0,
                nOver, nElsewhere);
}

void MovePointTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ToCanvas(point);
    GrabPoint(point);
}

void MovePointTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    ToCanvas(point);
    // The button state is tested along with the grab, so a move without the left button shows the
    // hover cursor even if a grab is still recorded.
    if (m_bGrabbed && (nFlags & MK_LBUTTON)) {
        DragPoint(point);
        return;
    }
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    HoverCursor(f, pFrame && PointEdits::HasPointHandleAt(pFrame, point, f->m_ptMovieOrigin, f->m_fZoom),
                kCursorMove, kCursorMoveElsewhere);
}

void MovePointTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    // The flag works once: it swallows a single release and clears itself, so the next release is
    // handled normally.
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    ReleasePoint();
}

// ---------------------------------------------------------------------------
// AddPointTool and AddPointAllFrTool

void AddPointTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    // The plain insert tool is never current; its press does nothing.
    (void)nFlags;
    (void)point;
}

void AddPointTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    DragOrHoverSegment(nFlags, point, 0, kCursorInsert, kCursorInsertElsewhere);
}

void AddPointTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    MovePointTool::OnLButtonUp(nFlags, point);
}

void AddPointAllFrTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    // A click that misses every segment changes nothing and grabs nothing.
    if (MakeAndGrabPoint(point, PointEdits::InsertPointInAllFrames))
        m_pMainFrame->RefreshMovieOverview(1);
}

// ---------------------------------------------------------------------------
// AddCurveTool

void AddCurveTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    if (!pFrame)
        return;
    // Conversion waits until a key frame is known, and both paths below then use the same
    // converted point.
    ToCanvas(point);
    m_bGrabbed = 0;
    f->m_bDragging = 0;
    if (pFrame->GetShapeCount() == 0)
        return;
    QxPointGrab grab;
    if (PointEdits::AddCurveAt(DocOf(f), f->m_nCurrentKeyFrame, point, f->m_ptMovieOrigin, f->m_fZoom, grab)) {
        InvalidateCanvas();
        GrabPoint(point, grab, 1);
        f->RefreshObjectList(1);
    } else {
        // An already curved segment changes nothing; a point under the
        // pointer is still grabbed.
        GrabPoint(point);
    }
}

void AddCurveTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    // Asking for straight segments keeps the target cursor off segments that are already curved,
    // which AddCurveAt refuses.
    DragOrHoverSegment(nFlags, point, 1, kCursorMove, kCursorMoveElsewhere);
}

void AddCurveTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    // The curve is an undo step of its own: the history and the object
    // clipboard stay as they are.
    MovePointTool::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------
// ExtendCurveTool

void ExtendCurveTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    MakeAndGrabPoint(point, PointEdits::AppendPointAt);
}

void ExtendCurveTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    if (m_bGrabbed && (nFlags & MK_LBUTTON)) {
        MovePointTool::OnMouseMove(nFlags, point);
        return;
    }
    // No target test is made here: AppendPointAt chooses the line by its selection, not by what
    // lies under the pointer.
    ShowCursor(m_pMainFrame, kCursorInsert);
}

void ExtendCurveTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    MovePointTool::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------
// DeletePointTool

void DeletePointTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
}

void DeletePointTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ToCanvas(point);
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    HoverCursor(f, pFrame && PointEdits::HasPointHandleAt(pFrame, point, f->m_ptMovieOrigin, f->m_fZoom),
                kCursorDelete, kCursorDeleteElsewhere);
}

// Works on the release, so the press handler stays empty. A vertex is tried first and a control
// point second.
void DeletePointTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    if (m_IgnoreButtonUp) {
        m_IgnoreButtonUp = 0;
        return;
    }
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    if (!pFrame)
        return;
    ToCanvas(point);
    f->m_bDragging = 0;
    if (pFrame->GetShapeCount() == 0)
        return;
    CZivDoc* pDoc = DocOf(f);
    // The result has three cases: 1 for a deleted vertex, 0 for none deleted, and -1 for a vertex
    // that was hit but had to stay. Just 0 goes on to RemoveCurveAt, so a refused deletion does
    // not take out a curve at the same spot instead.
    const int deleted = PointEdits::DeletePointAt(pDoc, f->m_nCurrentKeyFrame, point, f->m_ptMovieOrigin, f->m_fZoom);
    BOOL bChanged = deleted > 0;
    if (deleted == 0)
        bChanged = PointEdits::RemoveCurveAt(pDoc, f->m_nCurrentKeyFrame, point, f->m_ptMovieOrigin, f->m_fZoom);
    if (bChanged) {
        InvalidateCanvas();
        f->RefreshObjectList(1);
    }
}

// ---------------------------------------------------------------------------
// SelectBoneTool

void SelectBoneTool::OnLButtonDown(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    CMainFrame* f = m_pMainFrame;
    if (!f)
        return;
    ToCanvas(point);
    // The mark is toggled on the press, so the release has nothing to do but clear the ignore
    // flag.
    if (PointEdits::ToggleBoneMarkAt(DocOf(f), f->m_nCurrentKeyFrame, point, f->m_ptMovieOrigin, f->m_fZoom))
        InvalidateCanvas();
}

void SelectBoneTool::OnMouseMove(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    ToCanvas(point);
    CMainFrame* f = m_pMainFrame;
    CKeyFrame* pFrame = FrameOf(f);
    HoverCursor(f,
                pFrame && PointEdits::FindSegmentShape(pFrame, point, f->m_ptMovieOrigin, f->m_fZoom, nullptr, 1, 0) >= 0,
                kCursorBone, kCursorBoneElsewhere);
}

void SelectBoneTool::OnLButtonUp(UINT nFlags, CPoint& point)
{
    (void)nFlags;
    (void)point;
    m_IgnoreButtonUp = 0;
}
