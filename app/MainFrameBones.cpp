// The main window's side of the bones tools: the bones palette it makes and
// shows, the fill and effect windows it closes for the bones colour picker,
// Share Joints between Bones, which chooses the join-points tool, and the
// bones mode itself.
//
// Create bones takes the one selected object and lays the window out for
// bones editing: the bones bar and palette, a tinted frame, the movie's key
// frames parked by the document and a bones frame of their own holding a
// copy of the object's skeleton (the Draw step). Identify rotation joint of
// each bone moves to the Orient step, in which the bone select tool marks
// the joint each bone turns about; Create bones goes back to the Draw step.
// The bones bar's body button ends the mode: the bones drawn go back into
// the object's skeleton and the window returns to its normal layout.
// m_nButtonStateMode tells the steps apart: 5 Draw, 6 Orient, 4 outside.
#include "app/MainFrame.h"

#include "app/BonesDialogs.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/SharedJoint.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/StringTable.h"
#include "view/ZivView.h"

#include <cmath>

namespace {

constexpr UINT kShareJoints = 553, kCreateBones = 6064, kIdentifyJoints = 6063, kEndBonesMode = 531,
               kSelectMove = 32882, kProperties = 32952, kSpriteBar = 702, kBoneCursor = 170;
constexpr int kSelectBoneTool = 6065;
constexpr int kStateNormal = 4, kDrawStep = 5, kOrientStep = 6;
constexpr int kTintMain = 0, kTintClip = 1, kTintBones = 2, kTintButton = 4;

} // namespace

// The cursor of the bone tools; a cross when the picture cannot be had.
static HCURSOR BoneCursor()
{
    HCURSOR hCursor = AfxLoadCursor(kBoneCursor);
    return hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
}

void CMainFrame::MapBonesCommands()
{
    MapCommand(kShareJoints, &CMainFrame::OnShareJoints);
    MapUpdate(kShareJoints, &CMainFrame::OnUpdateShareJoints);
    MapCommand(kCreateBones, &CMainFrame::OnCreateBones);
    MapCommand(kIdentifyJoints, &CMainFrame::OnIdentifyRotationJoints);
    MapCommand(kEndBonesMode, &CMainFrame::OnEndBonesMode);
    MapSkeletonCommands();
    MapButtonStateCommands();
}

void CMainFrame::OpenBonesPalette()
{
    if (m_pBonesTools) {
        CWnd* pOld = m_pBonesTools;
        m_pBonesTools = nullptr;
        pOld->DestroyWindow(); // the palette deletes itself
    }
    auto* pPalette = new CBonesToolsDlg(this);
    if (!pPalette->Create(CBonesToolsDlg::kTemplate, this)) {
        delete pPalette;
        return;
    }
    m_pBonesTools = pPalette;
    pPalette->ShowWindow(SW_SHOWNA);
}

void CMainFrame::CloseFillDialogs()
{
    if (m_pFillDlg)
        m_pFillDlg->ShowWindow(SW_HIDE);
    m_bFillDlgOpen = 0;
    if (m_pDropShadowDlg)
        m_pDropShadowDlg->ShowWindow(SW_HIDE);
}

void CMainFrame::OnShareJoints()
{
    if (!BeginJointCommand())
        return;
    m_nCurrentTool = static_cast<int>(kShareJoints);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = BoneCursor();
    if (!m_bObjectsSelected)
        m_bPointMode = 1;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateShareJoints(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKey = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    pCmdUI->Enable(!m_bPlaying && pKey && pKey->GetShapeCount() > 1);
    pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(kShareJoints));
}

// ---------------------------------------------------------------------------
// Bones mode

void CMainFrame::ShowBonesDrawButton(BOOL bShow)
{
    if (m_pBonesBar)
        m_pBonesBar->HideButton(kCreateBones, !bShow);
}

void CMainFrame::CloseWindowsForBones(BOOL bAll)
{
    CloseUndoHistory();
    CloseRedoHistory();
    CloseFloatingHelp();
    CloseFillAndEffectDialogs();
    CloseMovieOverview();
    CloseFramesList();
    CloseScenesList();
    ClosePagesList();
    if (bAll) {
        CloseSymbolLibrary();
        CloseFloatingWindow();
    }
    CloseObjectsList();
    CloseTimeline();
}

// Checks the step's button of the bones bar and releases the other.
static void PressBonesStep(CBonesBar* pBar, UINT nStep)
{
    if (!pBar)
        return;
    pBar->SetButtonCheck(kCreateBones, nStep == kCreateBones);
    pBar->SetButtonCheck(kIdentifyJoints, nStep == kIdentifyJoints);
}

static void ShowStepLabel(CNavBarX* pBar, UINT nString, const char* pszFallback)
{
    if (pBar)
        pBar->SetLabel(AfxLoadStringOr(nString, pszFallback));
}

// Copies the skeleton's joints and bones into the bones frame; the joints'
// points follow the copies of their bones.
static void CopySkeletonToFrame(const CSkeleton& skeleton, CKeyFrame& frame)
{
    const int firstJoint = frame.GetJointCount();
    for (int j = 0; j < skeleton.GetJointCount(); ++j)
        if (CSharedJoint* pJoint = skeleton.GetJoint(j))
            frame.AddJoint(pJoint->Clone());
    for (int b = 0; b < skeleton.GetBoneCount(); ++b) {
        ShapeByFrame* pBone = skeleton.GetBone(b);
        ShapeByFrame* pCopy = pBone ? pBone->CloneFrame() : nullptr;
        if (!pCopy)
            continue;
        for (int j = firstJoint; j < frame.GetJointCount(); ++j) {
            CSharedJoint* pJoint = frame.GetJoint(j);
            for (int p = 0; pJoint && p < pJoint->GetPointCount(); ++p) {
                CBonesPoint* pPoint = pJoint->GetPoint(p);
                if (!pPoint || pPoint->pShape != pBone)
                    continue;
                pPoint->pShape = pCopy;
                pPoint->pVertex =
                    pPoint->pVertex ? pCopy->FindVertexOfParent(pPoint->pVertex->GetVertexParent()) : nullptr;
            }
        }
        if (!frame.InsertShape(pCopy, frame.GetShapeCount()))
            delete pCopy;
    }
}

void CMainFrame::OnCreateBones()
{
    if (m_bPlaying || m_nButtonStateMode == kDrawStep)
        return;
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    pDoc->m_bBonesDrawStep = 1;
    pDoc->m_bBonesOrientStep = 0;

    if (m_nButtonStateMode == kOrientStep) {
        // Back from the Orient step: the skeleton is in the bones frame already.
        PressBonesStep(m_pBonesBar, kCreateBones);
        ShowBonesPalette();
        HideToolPalette();
        InvalidateView(TRUE);
        m_nButtonStateMode = kDrawStep;
        RefreshPropertiesPanel();
        ShowStepLabel(m_pNavBarX, 3740, "Draw Step");
        PostMessage(WM_COMMAND, kSelectMove, 0);
        return;
    }

    pDoc->PrepareBonesMode();
    if (!m_bBonesMode) {
        CloseWindowsForBones(TRUE);
        CKeyFrame* pKey = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
        ShapeByFrame* pTarget = pKey && pKey->GetShapeCount() > 0 && pKey->HasSingleSelection()
                                    ? pKey->GetTopSelectedShape()
                                    : nullptr;
        // The bones drawn go into the object's skeleton: an object that can
        // hold none gets no bones mode.
        if (pTarget && !pTarget->GetSkeleton())
            pTarget->AddSkeleton();
        if (!pTarget || !pTarget->GetSkeleton()) {
            pDoc->m_bBonesDrawStep = 0;
            return;
        }
        m_pBonesShape = pTarget;
        m_ptBonesShapeOrigin = CPoint(static_cast<int>(pTarget->GetX()), static_cast<int>(pTarget->GetY()));
        SetFrameTint(kTintBones);

        const CZivMovie* pMovie = pDoc->GetCurrentMovie();
        const BOOL bMainMovie = pMovie && pMovie->m_bMainMovie;
        ShowPlayBar(AfxLoadStringOr(2441, "Bones"));
        if (bMainMovie)
            HideListsBar();
        else
            ShowDockingBar(kSpriteBar, FALSE, 0);
        ShowDockingBar(BarIds::kBonesBar, TRUE, 0);

        ShowBonesDrawButton(TRUE);
        ShowBonesPalette();
        HideToolPalette();
        if (m_pBonesBar) {
            CString name;
            if (CShapeParent* pParent = pTarget->GetParentShape())
                pParent->GetName(name);
            m_pBonesBar->SetShapeName(name);
            m_pBonesBar->SelectZoom(m_fZoom);
        }
        MarkTimelineFramesDirty();
        MarkTimelineRowsDirty();
        MarkTimelineEffectsDirty();
        m_bBonesMode = 1;
        pDoc->SaveFramesForBones();
    }

    // The bones frame with a copy of the object's skeleton.
    PressBonesStep(m_pBonesBar, kCreateBones);
    pDoc->AddBonesFrame();
    m_bBonesFrameFilled = 1;
    CKeyFrame* pBonesFrame = pDoc->GetKeyFrame(0);
    if (CSkeleton* pSkeleton = m_pBonesShape ? m_pBonesShape->GetSkeleton() : nullptr) {
        if (pBonesFrame)
            CopySkeletonToFrame(*pSkeleton, *pBonesFrame);
        pSkeleton->Clear();
    }
    PublishCanvasState();
    UpdateSelectionState();
    InvalidateView(TRUE);
    m_nButtonStateMode = kDrawStep;
    ShowStepLabel(m_pNavBarX, 3740, "Draw Step");
    RefreshPropertiesPanel();
    PostMessage(WM_COMMAND, kSelectMove, 0);
}

void CMainFrame::OnIdentifyRotationJoints()
{
    // The step belongs to the bones mode, whose bar alone sends it.
    if (m_bPlaying || m_nButtonStateMode == kOrientStep || !m_bBonesMode)
        return;
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    pDoc->m_bBonesDrawStep = 0;
    pDoc->m_bBonesOrientStep = 1;
    PressBonesStep(m_pBonesBar, kIdentifyJoints);
    CloseBonesPalette();
    m_nCurrentTool = kSelectBoneTool;
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = BoneCursor();
    // The first point of the first object starts marked; no other is.
    BOOL bFirst = TRUE;
    CKeyFrame* pKey = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    for (int i = 0; pKey && i < pKey->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        for (int v = 0; pShape && v < pShape->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pShape->GetVertex(v);
            if (!pVertex)
                continue;
            if (bFirst)
                pVertex->SetFlagged();
            else
                pVertex->ClearFlagged();
            bFirst = FALSE;
        }
    }
    m_nButtonStateMode = kOrientStep;
    PublishCanvasState();
    InvalidateView(TRUE);
    ShowStepLabel(m_pNavBarX, 3741, "Orient Step");
}

void CMainFrame::OnEndBonesMode()
{
    if (m_nButtonStateMode == kStateNormal || !m_bBonesMode)
        return;
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    // The document takes the bones back first: a movie that keeps its
    // bones frame keeps the window in the mode, with nothing changed.
    pDoc->m_bBonesDrawStep = 0;
    pDoc->m_bBonesOrientStep = 0;
    const int nStep = m_nButtonStateMode;
    if (!pDoc->LeaveBonesMode()) {
        pDoc->m_bBonesDrawStep = nStep == kDrawStep;
        pDoc->m_bBonesOrientStep = nStep == kOrientStep;
        return;
    }
    CloseWindowsForBones(FALSE);
    const CZivMovie* pMovie = pDoc->GetCurrentMovie();
    const BOOL bMainMovie = pMovie && pMovie->m_bMainMovie;
    // Inside a button's states the button bar stays and the state shown
    // keeps its label.
    const BOOL bButtonStates = IsEditingButtonMovie();
    SetFrameTint(bMainMovie ? kTintMain : bButtonStates ? kTintButton : kTintClip);
    ShowDockingBar(BarIds::kBonesBar, FALSE, 0);
    if (bMainMovie)
        ShowListsBar();
    else if (!bButtonStates)
        ShowDockingBar(kSpriteBar, TRUE, 0);
    HideBonesPalette();
    ShowToolPalette();

    m_fZoom = 1.0f;
    CenterMovieFrame();
    if (CZivView* pView = GetView())
        pView->ScrollToPosition(0, 0);
    m_szZoomedMovie = CSize(static_cast<int>(std::lround(static_cast<double>(pDoc->m_nMovieWidth) * m_fZoom)),
                            static_cast<int>(std::lround(static_cast<double>(pDoc->m_nMovieHeight) * m_fZoom)));
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    UpdateZoomCombo(1.0f);
    MarkTimelineFramesDirty();
    MarkTimelineRowsDirty();
    MarkTimelineEffectsDirty();

    if (bButtonStates)
        ShowPlayBar(ButtonStateLabel(m_nCurrentKeyFrame));
    else
        ShowNavigationBars();
    ShowNavSceneButtons();
    // Inside a button's states the mode is that of the state shown.
    m_nButtonStateMode = IsEditingButtonMovie() ? ButtonStateMode(m_nCurrentKeyFrame) : kStateNormal;
    m_nCurrentTool = 0;
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    PublishCanvasState();
    UpdateSelectionState();
    CKeyFrame* pKey = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    ShapeByFrame* pLast = pKey ? pKey->GetTopSelectedShape() : nullptr;
    const CShapeParent* pLastParent = pLast ? pLast->GetParentShape() : nullptr;
    if (pLast && !(pLastParent && pLastParent->IsGroup())) {
        if (m_bPropertiesShown)
            RefreshPropertiesPanel();
        else
            PostMessage(WM_COMMAND, kProperties, 0);
    }
    InvalidateView(TRUE);
    PostMessage(WM_COMMAND, kSelectMove, 0);
}
