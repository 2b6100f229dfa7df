// Objects > Change Depth > Bring Forward Selection... and Send Backward
// Selection...: the author picks, in a list of the objects above (below)
// the selection, the object the selected objects go directly above
// (below) in every key frame.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "tools/DepthOrderDlg.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kBringForwardSelection = 32808, kSendBackwardSelection = 32809;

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
