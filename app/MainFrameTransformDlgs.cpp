// Objects > Change Depth > Bring Forward Selection... and Send Backward
// Selection...: the author picks, in a list of the objects above (below)
// the selection, the object the selected objects go directly above
// (below) in every key frame. Transforms > Numeric... opens and closes the
// numeric transform window. The Scale/Translate commands scale and move
// the whole movie, the key frames selected in the timeline, or the
// selected objects wherever they occur. Reset Rotate Center forgets the
// selected objects' rotation centre and starts Rotate again.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/DepthOrderDlg.h"
#include "tools/NumericTransformDlg.h"
#include "view/ZivView.h"

namespace {

constexpr UINT kBringForwardSelection = 32808, kSendBackwardSelection = 32809, kNumeric = 33077;
constexpr UINT kScaleMovie = 32884, kScaleSelectedFrames = 32887, kScaleSelectedShapes = 32888;
constexpr UINT kResetRotateCenter = 33235;

template <class Dialog> void RunDepthChange(CMainFrame* pFrame, BOOL bAbove)
{
    if (pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(1, 1);
    CZivDoc* pDoc = pFrame->GetDocument();
    CKeyFrame* pCurrent = pDoc ? pDoc->GetKeyFrame(pFrame->GetCurrentKeyFrameIndex()) : nullptr;
    if (!pCurrent)
        return;
    // Members selected inside a group do not move on their own; the dialog
    // still opens for the rest of the selection.
    for (int i = 0; i < pCurrent->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pCurrent->GetShape(i); pShape && pShape->IsSelectedGroupItem())
            AfxMessageBox(AfxLoadStringOr(2072, "Not yet working for group items."), MB_OK);
    // The masks of the selected shapes move with them: the dialog lists the
    // objects past them too.
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    for (ShapeByFrame* pMask : QxMasksGoingWithSelection(pCurrent, pMovie))
        pMask->Select();
    Dialog dlg(pCurrent, pFrame);
    if (dlg.DoModal() != IDOK)
        return;
    const CMasksWithSelection masks(pCurrent, pMovie);
    // An empty list chooses nothing: nothing moves.
    if (!QxMoveSelectionByDepth(pMovie, pCurrent, dlg.GetChosen(), bAbove))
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
    // Something to move past: more than one object, and the topmost
    // (bottom) one not among the selected.
    const auto rule = [this](CCmdUI* pCmdUI, BOOL bTop) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(GetCurrentKeyFrameIndex()) : nullptr;
        const int n = pFrame ? pFrame->GetShapeCount() : 0;
        ShapeByFrame* pEnd = n > 1 ? pFrame->GetShape(bTop ? n - 1 : 0) : nullptr;
        pCmdUI->Enable(pEnd && !pEnd->IsSelected() && m_bObjectsSelected && !m_bPlaying && !m_bBonesMode);
    };
    MapCommand(kBringForwardSelection, [this] { RunDepthChange<CBringForward>(this, 1); });
    MapUpdate(kBringForwardSelection, [rule](CCmdUI* pCmdUI) { rule(pCmdUI, 1); });
    MapCommand(kSendBackwardSelection, [this] { RunDepthChange<CSendBackward>(this, 0); });
    MapUpdate(kSendBackwardSelection, [rule](CCmdUI* pCmdUI) { rule(pCmdUI, 0); });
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

void CMainFrame::ScaleTranslateMovie(BOOL bAllFrames, BOOL bAllObjects, const CString& caption)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    CScaleAllDlg dlg(caption, this);
    if (dlg.DoModal() != IDOK)
        return;
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    const float scale = static_cast<float>(dlg.m_nPercent) / 100.0f;
    const auto dx = static_cast<float>(dlg.m_nTranslateX);
    const auto dy = static_cast<float>(dlg.m_nTranslateY);
    // The whole movie scales about the middle of the screen's width and of
    // the canvas's height.
    CRect rcView(0, 0, 0, 0);
    if (CZivView* pView = GetView())
        pView->GetClientRect(&rcView);
    const auto cx = static_cast<float>(static_cast<int>(GetSystemMetrics(SM_CXFULLSCREEN) * 0.5 + 0.5));
    const auto cy = static_cast<float>(static_cast<int>(rcView.Height() * 0.5 + 0.5));
    if (!bAllObjects) {
        for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
            if (CShapeParent* pParent = pMovie->GetShapeParent(i))
                pParent->m_bMarked = 0;
        if (CKeyFrame* pCurrent = pDoc->GetKeyFrame(GetCurrentKeyFrameIndex()))
            for (int i = 0; i < pCurrent->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pCurrent->GetShape(i))
                    pShape->MarkParentIfSelected();
    }
    // Every key frame gets an undo state, also those left unchanged, so
    // that one undo takes the whole change back.
    const int nChange = pDoc->NewObjectNumber();
    const CString label = AfxLoadStringOr(2446, "Scale frames");
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        if (!pFrame)
            continue;
        pFrame->NewModFrame(1, label, nChange);
        if (bAllFrames || pFrame->IsSelected())
            pFrame->ScaleContent(bAllObjects, scale, cx, cy, dx, dy);
    }
    RefreshObjectList(1);
    RefreshMovieOverview(1);
    pMovie->MarkChanged();
    pDoc->SetModifiedFlag(TRUE);
    if (CZivView* pView = GetView())
        pView->Invalidate(TRUE);
}

void CMainFrame::MapScaleTranslateCommands()
{
    MapCommand(kScaleMovie, [this] { ScaleTranslateMovie(1, 1, AfxLoadStringOr(2265, "Scale/Translate Movie")); });
    MapUpdate(kScaleMovie, [this](CCmdUI* pCmdUI) {
        CZivDoc* pDoc = GetDocument();
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && pDoc &&
                       pDoc->GetCurrentMovie() == pDoc->GetMainMovie());
    });
    MapCommand(kScaleSelectedFrames,
               [this] { ScaleTranslateMovie(0, 1, AfxLoadStringOr(2266, "Scale/Translate Selected Frames")); });
    MapUpdate(kScaleSelectedFrames,
              [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode); });
    MapCommand(kScaleSelectedShapes,
               [this] { ScaleTranslateMovie(1, 0, AfxLoadStringOr(2267, "Scale/Translate Selected Objects")); });
    MapUpdate(kScaleSelectedShapes, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_bObjectsSelected && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    });
    // The rotate overlay that the posted Rotate starts pivots on the middle
    // of the selection again.
    MapCommand(kResetRotateCenter, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        CZivDoc* pDoc = GetDocument();
        if (CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(GetCurrentKeyFrameIndex()) : nullptr)
            pFrame->SetTransformCentre(-1.0f, -1.0f);
        PostMessage(WM_COMMAND, MainFrameIds::kRotateOverlay, 0);
    });
    MapUpdate(kResetRotateCenter, &CMainFrame::OnUpdateTransformOverlay);
}
