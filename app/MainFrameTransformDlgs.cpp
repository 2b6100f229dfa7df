// Objects > Change Depth > Bring Forward Selection... and Send Backward
// Selection...: the author picks, in a list of the objects above (below)
// the selection, the object the selected objects go directly above
// (below) in every key frame. Transforms > Numeric... opens and closes the
// numeric transform window.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "tools/DepthOrderDlg.h"
#include "tools/NumericTransformDlg.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kBringForwardSelection = 32808, kSendBackwardSelection = 32809, kNumeric = 33077;

template <class Dialog> void RunDepthChange(CMainFrame* pFrame, BOOL bAbove)
{
    if (pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(1, 1);
    CZivDoc* pDoc = pFrame->GetDocument();
    CKeyFrame* pCurrent = pDoc ? pDoc->GetKeyFrame(pFrame->GetCurrentKeyFrameIndex()) : nullptr;
    if (!pCurrent)
        return;
    Dialog dlg(pCurrent, pFrame);
    if (dlg.DoModal() != IDOK)
        return;
    // An empty list chooses nothing: nothing moves.
    if (!QxMoveSelectionByDepth(pDoc->GetCurrentMovie(), pCurrent, dlg.GetChosen(), bAbove))
        return;
    pDoc->SetModifiedFlag(TRUE);
    if (CZivView* pView = pFrame->GetView())
        pView->Invalidate(TRUE);
    pFrame->RefreshObjectList(1);
    pFrame->RefreshMovieOverview(1);
}

} // namespace

void CMainFrame::MapDepthOrderCommands()
{
    const auto rule = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_bObjectsSelected && !m_bPlaying && !m_bBonesMode); };
    MapCommand(kBringForwardSelection, [this] { RunDepthChange<CBringForward>(this, 1); });
    MapUpdate(kBringForwardSelection, rule);
    MapCommand(kSendBackwardSelection, [this] { RunDepthChange<CSendBackward>(this, 0); });
    MapUpdate(kSendBackwardSelection, rule);
}

void CMainFrame::CloseNumericTransform()
{
    auto* pDlg = dynamic_cast<CNumericTransform*>(m_pNumericTransform);
    if (!pDlg)
        return;
    m_pNumericTransform = nullptr;
    m_bNumericTransformOpen = 0;
    pDlg->Finish();
    pDlg->DestroyWindow();
}

void CMainFrame::MapNumericCommands()
{
    MapCommand(kNumeric, [this] {
        if (m_bPlaying)
            return;
        if (m_pNumericTransform) {
            CloseNumericTransform();
            return;
        }
        EndCurrentMode(1, 1);
        auto* pDlg = new CNumericTransform(this);
        m_pNumericTransform = pDlg;
        m_bNumericTransformOpen = 1;
        pDlg->Create(CNumericTransform::IDD, this);
        pDlg->ShowWindow(SW_SHOW);
    });
    MapUpdate(kNumeric, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable((m_bObjectsSelected || m_bPointsSelected) && !m_bPlaying);
    });
    MapCommand(CNumericTransform::kCmdClose, [this] { CloseNumericTransform(); });
}
