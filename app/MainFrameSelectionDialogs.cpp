// Points > Get Position... shows where the one selected point of the
// current key frame is and remembers it; Points > Set Position... moves
// that point to a typed position, proposing the remembered one. Positions
// are shown as the status bar shows the mouse: from the stage's corner in
// the main movie, from the clip's origin inside a clip. "Select Which Shape "
// picks one member of the selected group. Command 497 closes the modeless
// fill dialog.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ProcessWatcher.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "tools/SelectionDialogs.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kGetPointPosition = 32900, kSetPointPosition = 32899, kCloseFillDialog = 497;
constexpr UINT kStrMovePoint = 2447; // "Move point"

// The corner the shown coordinates count from, in canvas pixels.
CPoint DisplayOrigin(const CMainFrame* pFrame)
{
    CZivDoc* pDoc = pFrame->GetDocument();
    if (pDoc && pDoc->GetCurrentMovie() == pDoc->GetMainMovie())
        return pFrame->m_rcMovieFrame.TopLeft();
    return pFrame->m_ptMovieOrigin;
}

void ToDisplay(const CMainFrame* pFrame, float& x, float& y)
{
    const float z = pFrame->m_fZoom;
    const CPoint corner = DisplayOrigin(pFrame);
    x = (x * z + static_cast<float>(pFrame->m_ptMovieOrigin.x) - static_cast<float>(corner.x)) / z;
    y = (y * z + static_cast<float>(pFrame->m_ptMovieOrigin.y) - static_cast<float>(corner.y)) / z;
}

void FromDisplay(const CMainFrame* pFrame, float& x, float& y)
{
    const float z = pFrame->m_fZoom;
    const CPoint corner = DisplayOrigin(pFrame);
    x = (x * z + static_cast<float>(corner.x) - static_cast<float>(pFrame->m_ptMovieOrigin.x)) / z;
    y = (y * z + static_cast<float>(corner.y) - static_cast<float>(pFrame->m_ptMovieOrigin.y)) / z;
}

} // namespace

CKeyFrame* CMainFrame::CurrentKeyFrameForPoints() const
{
    CZivDoc* pDoc = GetDocument();
    return pDoc && m_fZoom > 0.0f ? pDoc->GetKeyFrame(GetCurrentKeyFrameIndex()) : nullptr;
}

void CMainFrame::OnGetPointPosition()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 0);
    CKeyFrame* pFrame = CurrentKeyFrameForPoints();
    float x = 0.0f, y = 0.0f;
    if (!pFrame || !pFrame->GetSelectedPoint(x, y))
        return;
    // Only a point that was found is remembered for Set Position.
    m_ptStoredPoint[0] = x;
    m_ptStoredPoint[1] = y;
    m_bPointPositionValid = 1;
    ToDisplay(this, x, y);
    CGetPointPosition dlg(x, y, this);
    dlg.DoModal();
}

void CMainFrame::OnSetPointPosition()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 0);
    if (!m_bPointsSelected)
        return;
    CKeyFrame* pFrame = CurrentKeyFrameForPoints();
    float x = 0.0f, y = 0.0f;
    if (!pFrame || !pFrame->GetSelectedPoint(x, y))
        return;
    float newX = m_bPointPositionValid ? m_ptStoredPoint[0] : x;
    float newY = m_bPointPositionValid ? m_ptStoredPoint[1] : y;
    ToDisplay(this, x, y);
    ToDisplay(this, newX, newY);
    CSetPointPosition dlg(x, y, newX, newY, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_bPointPositionValid = 0;
    CString label;
    label.LoadString(kStrMovePoint);
    pFrame->NewModFrame(0, label, 0);
    float toX = dlg.m_fNewX, toY = dlg.m_fNewY;
    FromDisplay(this, toX, toY);
    pFrame->MoveSelectedPoint(toX, toY);
    if (CZivDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    if (CZivView* pView = GetView())
        pView->Invalidate(TRUE);
}

void CMainFrame::MapSelectionDialogCommands()
{
    const auto rule = [this](CCmdUI* pCmdUI) {
        float x = 0.0f, y = 0.0f;
        CKeyFrame* pFrame = m_bPointsSelected && !m_bPlaying ? CurrentKeyFrameForPoints() : nullptr;
        pCmdUI->Enable(pFrame && pFrame->GetSelectedPoint(x, y));
    };
    MapCommand(kGetPointPosition, [this] { OnGetPointPosition(); });
    MapUpdate(kGetPointPosition, rule);
    MapCommand(kSetPointPosition, [this] { OnSetPointPosition(); });
    MapUpdate(kSetPointPosition, rule);
    MapCommand(kCloseFillDialog, [this] { CloseFillDialog(); });
}

void CMainFrame::CloseFillDialog()
{
    // First, so that an outside editor that ends later tells no dialog.
    QxEditorWatchFlag() = FALSE;
    CWnd* pDlg = m_pFillDlg;
    if (!pDlg)
        return;
    m_pFillDlg = nullptr;
    m_bFillDlgOpen = 0;
    pDlg->DestroyWindow();
}

void CMainFrame::OpenGroupSelect()
{
    CKeyFrame* pFrame = CurrentKeyFrameForPoints();
    if (!pFrame || !pFrame->HasSingleSelection())
        return;
    ShapeByFrame* pGroup = nullptr;
    for (int i = 0; i < pFrame->GetShapeCount() && !pGroup; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            pGroup = pShape;
    }
    if (!pGroup || !pGroup->IsMarked())
        return;
    // The select tool ignores button releases while the dialog is up.
    m_bGroupSelectOpen = 1;
    CGroupSelect dlg(pGroup, this);
    dlg.DoModal();
    // The release of the click that closed the dialog may still come: the
    // flag stays a moment longer.
    m_nGroupSelectTimer = StartGroupSelectTimer();
    if (m_nGroupSelectTimer == 0)
        m_bGroupSelectOpen = 0;
    UpdateSelectionState();
    if (CZivView* pView = GetView())
        pView->Invalidate(TRUE);
}
