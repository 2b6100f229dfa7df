/*
 * Runs an edit of the selection on the current key frame and, if the scope reaches further, on the
 * other key frames. A derived class supplies Apply for one frame; Execute and Propagate decide
 * which frames get it, in what order, and under which undo version and change number.
 * CGlobalChange does both halves in Execute, while CGlobalTransform splits them: Execute for each
 * drag step and Propagate at the end. Scope, the ask-once flag and the drag-snapshot flag are kept
 * in the main window, because the edit objects are short-lived.
 */
#include "tools/GlobalChange.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/DefinitionStates.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/GlobalOpsLabels.h"
#include "view/ZivView.h"

namespace {

// Every other scope value is treated here as reaching further key frames.
enum Scope { ThisFrame = 0 };

} // namespace

// ---------------------------------------------------------------------------
// CGlobalChange

CGlobalChange::CGlobalChange(CMainFrame* pMainFrame) : m_MainFrame(pMainFrame) {}

// Constructors run from base to derived, so when several of them load a label the most derived
// one's stays.
void CGlobalChange::LoadLabel(UINT nId)
{
    AfxLoadString(nId, m_Label);
}

CZivDoc* CGlobalChange::Document() const
{
    return m_MainFrame ? m_MainFrame->GetDocument() : nullptr;
}

// A non-null answer also proves that the main window and the document exist; callers rely on this
// and use Document() afterwards without a test.
CKeyFrame* CGlobalChange::CurrentKeyFrame() const
{
    CZivDoc* pDoc = Document();
    return pDoc ? pDoc->GetKeyFrame(m_MainFrame->GetCurrentKeyFrameIndex()) : nullptr;
}

// Runs before Apply in each Execute here, so that the version is recorded ahead of the change.
// Later steps of a drag skip it.
void CGlobalChange::SaveSnapshot(CKeyFrame* pFrame, int nScope, int nChangeNumber)
{
    if (nScope == ThisFrame)
        pFrame->NewModFrame(0, m_Label, 0);
    else
        pFrame->NewModFrame(1, m_Label, nChangeNumber);
    pFrame->ApplyToShapesIfAny(m_Label);
}

// Answers 1 without a question when the flag is already clear, so a clear flag counts as consent.
// The caller must have recorded the current frame's version first, since a refusal alters its
// mark.
BOOL CGlobalChange::ConfirmOtherFrames(CZivDoc* pDoc, CKeyFrame* pCurrent)
{
    if (!m_MainFrame->IsAskOnceSet() || pDoc->GetKeyFrameCount() <= 1)
        return 1;
    // Cleared before the answer is known, so the question is not put again after either answer.
    // After a refusal it is the reset scope that keeps later edits to the current frame.
    m_MainFrame->SetAskOnce(0);
    CString question;
    AfxLoadString(kConfirmOtherFramesText, question);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return 1;
    // Point editing (mode 1) and object editing have separate scopes; just the one in use goes
    // back.
    if (m_MainFrame->GetEditMode() == 1)
        m_MainFrame->ResetPointScope();
    else
        m_MainFrame->ResetObjectScope();
    pCurrent->SetModGlobal(0);
    return 0;
}

void CGlobalChange::RepaintCurrent() const
{
    // The view paints the current key frame at the main window's origin and
    // zoom; the paint is done at once so the change shows before any question.
    if (CZivView* pView = m_MainFrame->GetView()) {
        pView->Invalidate(FALSE);
        pView->UpdateWindow();
    }
}

void CGlobalChange::SnapJoints(CKeyFrame* pFrame)
{
    pFrame->AlignJointPoints(0);
}

// Wraps Apply for one frame, so the propagation loops call this and not Apply; calling Apply
// directly would leave the masks out of the edit.
void CGlobalChange::ApplyWithMasks(CKeyFrame* pFrame)
{
    CZivDoc* pDoc = Document();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    switch (m_nWithMasks) {
    case MasksInEdit::Apart: Apply(pFrame); break;
    case MasksInEdit::AsOne: {
        // Nothing calls this object: it works through its construction and destruction around
        // Apply. It needs a name, since an unnamed temporary would be destroyed before Apply ran.
        const CMasksWithSelection masks(pFrame, pMovie);
        Apply(pFrame);
        break;
    }
    case MasksInEdit::Following: {
        CMasksFollowingSelection masks(pFrame, pMovie);
        Apply(pFrame);
        // Must come after Apply, because the masks follow the distance the shapes have moved by
        // then.
        masks.Follow();
        break;
    }
    }
}

void CGlobalChange::Execute()
{
    CZivDoc* pDoc = Document();
    if (pDoc == nullptr || pDoc->GetKeyFrameCount() == 0)
        return;
    const int nScope = m_MainFrame->GetSelectionScope();
    const int nCurrent = m_MainFrame->GetCurrentKeyFrameIndex();
    // Taken once for the whole edit, so that the versions in all the changed key frames carry the
    // same number.
    const int nChange = pDoc->NewObjectNumber();
    m_Result = 0;
    CKeyFrame* pCurrent = pDoc->GetKeyFrame(nCurrent);
    if (pCurrent == nullptr)
        return;
    // What the edit changes of the definitions themselves (a quarter turn
    // their rotation centres) goes into its versions for undo.
    const CDefinitionStates before(pDoc->GetCurrentMovie());
    SaveSnapshot(pCurrent, nScope, nChange);
    ApplyWithMasks(pCurrent);
    RepaintCurrent();
    // The scope is tested first, so an edit of this frame alone neither asks nor uses up the
    // ask-once flag.
    if (nScope != ThisFrame && ConfirmOtherFrames(pDoc, pCurrent)) {
        for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
            CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
            if (pFrame == nullptr)
                continue;
            // The current frame was changed above and is merely stamped with the number. A second
            // Apply would double the edit: a quarter turn would become a half turn.
            if (i == nCurrent) {
                pFrame->SetModEdited(nChange);
                continue;
            }
            pFrame->NewModFrame(1, m_Label, nChange);
            ApplyWithMasks(pFrame);
        }
    }
    // Compared last, when every frame has been changed, and noted on the current frame's version.
    before.NoteChanges(pDoc->GetCurrentMovie(), pCurrent);
}

// ---------------------------------------------------------------------------
// CGlobalTransform

CGlobalTransform::CGlobalTransform(CMainFrame* pMainFrame) : CGlobalChange(pMainFrame)
{
    // The default for the derived drags, nudges and box transforms, whose constructors in this
    // file leave it alone.
    m_nWithMasks = MasksInEdit::AsOne;
}

void CGlobalTransform::Execute()
{
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (pCurrent == nullptr)
        return;
    m_SnapshotOthers = 1;
    const int nChange = Document()->NewObjectNumber();
    // A drag step that changes a symbol's drawing changes it in the symbol's
    // holder: the drag's version notes it for undo.
    const CDefinitionStates before(Document()->GetCurrentMovie());
    // The flag sits in the main window because each mouse event may bring a new operation object;
    // a member would forget that the drag already has its version.
    if (!m_MainFrame->IsDragSnapshotTaken()) {
        SaveSnapshot(pCurrent, m_MainFrame->GetSelectionScope(), nChange);
        m_MainFrame->SetDragSnapshotTaken(1);
    }
    ApplyWithMasks(pCurrent);
    before.NoteChanges(Document()->GetCurrentMovie(), pCurrent);
}

void CGlobalTransform::Propagate()
{
    PropagateWith(0);
}

void CGlobalTransform::PropagatePrecise()
{
    PropagateWith(1);
}

// Brings the canvas box of the selection back to model units. With the origin at 100 and a zoom of
// 2, a left edge at 140 becomes (140 - 100) / 2 = 20 and a right edge at 200 becomes 50.
BOOL CGlobalTransform::MeasureBounds(CKeyFrame* pFrame, BOOL bPrecise)
{
    const CPoint origin = m_MainFrame->GetCanvasOrigin();
    const float zoom = m_MainFrame->GetZoom();
    const BOOL bPoints = m_MainFrame->m_bPointsSelected;
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    BOOL bAny = 0;
    if (bPrecise) {
        bAny = bPoints ? pFrame->GetSelectedPointsBoundsF(l, t, r, b, origin, zoom)
                       : pFrame->GetSelectionBoundsF(l, t, r, b, origin, zoom);
        if (l == r || t == b)
            return 0;
    } else {
        // Whole canvas pixels here; the branch above keeps fractions and refuses only edges that
        // are exactly equal.
        CRect rc;
        bAny = bPoints ? pFrame->GetSelectedPointsBounds(rc, origin, zoom)
                       : pFrame->GetSelectionBounds(rc, origin, zoom);
        if (rc.Width() == 0 || rc.Height() == 0)
            return 0;
        l = static_cast<float>(rc.left);
        r = static_cast<float>(rc.right);
        t = static_cast<float>(rc.top);
        b = static_cast<float>(rc.bottom);
    }
    if (bAny) {
        m_BoundsLeft = (l - static_cast<float>(origin.x)) / zoom;
        m_BoundsRight = (r - static_cast<float>(origin.x)) / zoom;
        m_BoundsTop = (t - static_cast<float>(origin.y)) / zoom;
        m_BoundsBottom = (b - static_cast<float>(origin.y)) / zoom;
    }
    return 1;
}

// Repeats the finished drag on the other key frames. The current one already shows it and just
// receives the change number.
void CGlobalTransform::PropagateWith(BOOL bPrecise)
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (pCurrent == nullptr || m_MainFrame->GetSelectionScope() == ThisFrame)
        return;
    if (!ConfirmOtherFrames(pDoc, pCurrent))
        return;
    const BOOL bSymbolChange = m_MainFrame->IsSymbolChangeAllowed();
    // Off for the length of the walk and put back after the loop. A return added in between would
    // leave it off for the edits that follow.
    m_MainFrame->SetSymbolChangeAllowed(0);
    const int nCurrent = m_MainFrame->GetCurrentKeyFrameIndex();
    // A later key of a run of nudges changes the versions the run's first
    // key made: they keep their shared number, so that one undo takes the
    // run back in every key frame.
    const int nChange = m_SnapshotOthers ? pDoc->NewObjectNumber() : pCurrent->GetModEditNumber();
    const CDefinitionStates before(pDoc->GetCurrentMovie());
    CString skipped;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame == nullptr)
            continue;
        if (i == nCurrent) {
            pFrame->SetModEdited(nChange);
            continue;
        }
        // Comes before the box is measured, so a frame that is then skipped has a version with
        // this number too.
        if (m_SnapshotOthers)
            pFrame->NewModFrame(1, m_Label, nChange);
        // The box is measured anew in each frame, so the same transform values work on that
        // frame's own selection. Moves clear m_UseBounds and are never skipped here.
        if (m_UseBounds && !MeasureBounds(pFrame, bPrecise)) {
            NoteSkippedFrame(skipped, i);
            continue;
        }
        ApplyWithMasks(pFrame);
    }
    m_MainFrame->SetSymbolChangeAllowed(bSymbolChange);
    before.NoteChanges(pDoc->GetCurrentMovie(), pCurrent);
    ReportSkippedFrames(skipped);
}

// Indexes count from 0 and the list from 1: skipping frames 0 and 4 gives "1, 5".
void CGlobalTransform::NoteSkippedFrame(CString& frames, int nIndex)
{
    CString number;
    number.Format("%d", nIndex + 1);
    if (!frames.IsEmpty())
        frames += ", ";
    frames += number;
}

void CGlobalTransform::ReportSkippedFrames(const CString& frames) const
{
    if (frames.IsEmpty())
        return;
    m_MainFrame->SetStatusText(CString("Left unchanged, the selection having no width or height there: key frame ") + frames);
}

// ---------------------------------------------------------------------------
// Moves

CGlobalMoveShapes::CGlobalMoveShapes(CMainFrame* pMainFrame, int dx, int dy, float zoom)
    : CGlobalTransform(pMainFrame), m_dx(dx), m_dy(dy), m_Zoom(zoom)
{
    // A move needs no selection box. With this cleared, a level line, which has no height, still
    // moves in the other key frames.
    m_UseBounds = 0;
    LoadLabel(kLabelMove);
}

// The zoom of -1 marks the offset as model units and steers Apply to m_x and m_y.
CGlobalMoveShapes::CGlobalMoveShapes(CMainFrame* pMainFrame, float x, float y)
    : CGlobalTransform(pMainFrame), m_x(x), m_y(y), m_Zoom(-1.0f)
{
    m_UseBounds = 0;
    LoadLabel(kLabelMove);
}

void CGlobalMoveShapes::Apply(CKeyFrame* pFrame)
{
    // The pixel constructor leaves m_x and m_y at 0, so with a zoom of 0 or less its offset is not
    // used and the selection moves by nothing.
    if (m_Zoom > 0.0f)
        pFrame->MoveSelectionByPixels(m_dx, m_dy, m_Zoom);
    else
        pFrame->MoveSelection(m_x, m_y);
    SnapJoints(pFrame);
}

void CGlobalMovePoints::Apply(CKeyFrame* pFrame)
{
    // A drag on the canvas lands the points on the grid when its snap is on.
    if (m_Zoom > 0.0f) {
        // Published just before the drag, so the vertices meet the grid settings of this moment.
        // The numeric branch needs no grid.
        m_MainFrame->PublishGridState();
        pFrame->DragFlaggedVerticesInView(m_dx, m_dy, m_Zoom);
    } else
        pFrame->MoveSelectedPoints(m_x, m_y);
    SnapJoints(pFrame);
}

CGlobalMoveBonesPoints::CGlobalMoveBonesPoints(CMainFrame* pMainFrame, int dx, int dy, float zoom)
    : CGlobalMovePoints(pMainFrame, dx, dy, zoom)
{
    // Replaces the plain move label that the base constructor has just loaded.
    LoadLabel(kLabelMoveBones);
}

// This class has just the pixel constructor, so the offset and zoom are set and no model-unit
// branch is needed.
void CGlobalMoveBonesPoints::Apply(CKeyFrame* pFrame)
{
    pFrame->MoveSelectedBonePoints(m_dx, m_dy, m_Zoom);
    SnapJoints(pFrame);
}

// The corner is a fixed reference: it goes unchanged to every key frame, and no box is measured on
// the way.
CGlobalMoveShapesAbs::CGlobalMoveShapesAbs(CMainFrame* pMainFrame, float x, float y, float left, float top)
    : CGlobalTransform(pMainFrame), m_x(x), m_y(y), m_Left(left), m_Top(top)
{
    m_UseBounds = 0;
    LoadLabel(kLabelMove);
}

void CGlobalMoveShapesAbs::Apply(CKeyFrame* pFrame)
{
    pFrame->MoveSelectionTo(m_x, m_y, m_Left, m_Top);
    SnapJoints(pFrame);
}

void CGlobalMovePointsAbs::Apply(CKeyFrame* pFrame)
{
    pFrame->MoveSelectedPointsTo(m_x, m_y, m_Left, m_Top);
    SnapJoints(pFrame);
}

CGlobalMoveShapesOnKey::CGlobalMoveShapesOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom)
    : CGlobalTransform(pMainFrame), m_dx(dx), m_dy(dy), m_Zoom(zoom)
{
    m_UseBounds = 0;
    LoadLabel(kLabelMove);
}

void CGlobalMoveShapesOnKey::Execute()
{
    CKeyFrame* pCurrent = CurrentKeyFrame();
    if (pCurrent == nullptr)
        return;
    // Propagate on this same object reads the flag. At 0 it makes no new versions and reuses the
    // number stored in the current frame; at 1, on the first key of a run, it records versions
    // under a fresh number.
    m_SnapshotOthers = 0;
    const int nChange = Document()->NewObjectNumber();
    if (!m_MainFrame->IsDragSnapshotTaken()) {
        SaveSnapshot(pCurrent, m_MainFrame->GetSelectionScope(), nChange);
        m_MainFrame->SetDragSnapshotTaken(1);
        m_SnapshotOthers = 1;
    }
    ApplyWithMasks(pCurrent);
}

void CGlobalMoveShapesOnKey::Apply(CKeyFrame* pFrame)
{
    pFrame->MoveSelectionByPixels(m_dx, m_dy, m_Zoom);
    SnapJoints(pFrame);
}

void CGlobalMovePointsOnKey::Apply(CKeyFrame* pFrame)
{
    // Unlike the drag in CGlobalMovePoints, a nudge does not publish the grid state.
    pFrame->MoveSelectedPointsByPixels(m_dx, m_dy, m_Zoom);
    SnapJoints(pFrame);
}

CGlobalMoveBonesPointsOnKey::CGlobalMoveBonesPointsOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom)
    : CGlobalMovePointsOnKey(pMainFrame, dx, dy, zoom)
{
    LoadLabel(kLabelMoveBones);
}

void CGlobalMoveBonesPointsOnKey::Apply(CKeyFrame* pFrame)
{
    pFrame->MoveSelectedBonePoints(m_dx, m_dy, m_Zoom);
    SnapJoints(pFrame);
}

CGlobalShiftBitmapOnKey::CGlobalShiftBitmapOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom)
    : CGlobalMoveShapesOnKey(pMainFrame, dx, dy, zoom)
{
}

void CGlobalShiftBitmapOnKey::Apply(CKeyFrame* pFrame)
{
    // Turns pixels into model units: 10 pixels at zoom 2 shift the fill by 5. A zoom of 0 or less
    // counts as 1, which keeps the division valid. Only fills shift, so no joint snap follows.
    const float zoom = m_Zoom > 0.0f ? m_Zoom : 1.0f;
    pFrame->ShiftSelectionBitmapFills(static_cast<float>(m_dx) / zoom, static_cast<float>(m_dy) / zoom);
}
