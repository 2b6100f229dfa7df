// The main window's current tool, transform overlay, edit mode and
// selection scope: ending the current canvas mode, the default tool, the
// select tools of the three edit modes, the scope commands and the commands
// that start the transform overlays.
#include "app/MainFrame.h"

#include "app/ToolPalette.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/MessageBox.h"
#include "tools/Overlay.h"
#include "view/ZivView.h"

using namespace MainFrameIds;

namespace {

// The select tools by scope (rows) and edit mode (columns), and the scope commands.
constexpr UINT kSelectTools[4][3] = {
    {kSelectObjects, kSelectPoints, kSelectJoints},
    {kSelectObjectsAll, kSelectPointsAll, kSelectJointsAll},
    {kSelectObjectsToFirst, kSelectPointsToFirst, kSelectJointsToFirst},
    {kSelectObjectsToLast, kSelectPointsToLast, kSelectJointsToLast},
};
constexpr UINT kScopeCommands[4] = {kScopeThisFrame, kScopeAllFrames, kScopeToFirst, kScopeToLast};
// The palettes' select-points button.
constexpr UINT kPointsButton = 1460;

// The edit mode of a select tool (0 objects, 1 points, 2 joints), or -1.
int ModeOfTool(UINT nID)
{
    for (const auto& row : kSelectTools)
        for (int mode = 0; mode < 3; ++mode)
            if (row[mode] == nID)
                return mode;
    return -1;
}

} // namespace

void CMainFrame::MapCommands()
{
    for (const auto& row : kSelectTools)
        for (UINT nID : row)
            MapCommandRange(nID, nID, &CMainFrame::OnSelectTool);
    for (UINT nID : kScopeCommands)
        MapCommandRange(nID, nID, &CMainFrame::OnSelectionScope);
    MapCommand(kSelectShapePoint, &CMainFrame::OnSelectShapePoint);
    MapCommand(kSelectBonesPoint, &CMainFrame::OnSelectBonesPoint);
    MapCommand(kResetScope, &CMainFrame::OnResetScope);
    for (const auto& row : kSelectTools)
        for (UINT nID : row)
            MapUpdate(nID, &CMainFrame::OnUpdateSelectTool);
    for (UINT nID : kScopeCommands)
        MapUpdate(nID, &CMainFrame::OnUpdateSelectionScope);
    MapUpdate(kSelectShapePoint, &CMainFrame::OnUpdateNotPlaying);
    MapUpdate(kSelectBonesPoint, &CMainFrame::OnUpdateNotPlaying);
    MapUpdate(kHelpTopics, &CMainFrame::OnUpdateHelpTopics);
    MapCommand(kHelpTopics, &CMainFrame::OnHelpTopics);
    MapCommand(kSlantOverlay, &CMainFrame::OnSlant);
    MapCommand(kScaleOverlay, &CMainFrame::OnScale);
    MapCommand(kSquishOverlay, &CMainFrame::OnSquish);
    MapCommand(kPerspectiveOverlay, &CMainFrame::OnPerspective);
    MapCommand(kRotateOverlay, &CMainFrame::OnRotate);
    for (UINT nID : {kSlantOverlay, kScaleOverlay, kSquishOverlay, kPerspectiveOverlay, kRotateOverlay})
        MapUpdate(nID, &CMainFrame::OnUpdateTransformOverlay);
}

int CMainFrame::ScopeOfCommand(UINT nID)
{
    for (int scope = 0; scope < 4; ++scope) {
        if (kScopeCommands[scope] == nID)
            return scope;
        for (UINT tool : kSelectTools[scope])
            if (tool == nID)
                return scope;
    }
    return -1;
}

UINT CMainFrame::SelectToolFor(int nEditMode, int nScope)
{
    if (nEditMode < 0 || nEditMode > 2)
        return 0;
    if (nScope < 1 || nScope > 3)
        nScope = 0;
    return kSelectTools[nScope][nEditMode];
}

void CMainFrame::EndCurrentMode(BOOL bEndOverlay, BOOL bEndPoints)
{
    FocusView();
    // An object edited in place (a widget's own editor) takes its edit now.
    if (CZivDoc* pDoc = GetDocument(); pDoc && pDoc->GetCurrentMovie())
        pDoc->GetCurrentMovie()->EndInlineEdits();
    // A later drag or nudge starts a new undo step.
    m_bTransformStarted = 0;
    CloseHistoryWindows();
    CloseNumericTransform();
    // The history and numeric windows and the fill dialog close with their
    // own window code; their flags stay clear while those windows do not
    // exist. A sub-tool bar goes (a pop-up menu left no bar id).
    if (m_nSubToolBarId != 0)
        DestroySubToolBar(static_cast<UINT>(m_nSubToolBarId));
    if ((bEndOverlay && m_nCurrentOverlay != 0) || (bEndPoints && m_bPointMode)) {
        if (bEndOverlay && m_nCurrentOverlay != 0) {
            m_nCurrentOverlay = 0;
            m_nCurrentTool = 0;
        }
        if (bEndPoints && m_bPointMode)
            m_bPointMode = 0;
        InvalidateView(TRUE);
    }
    SelectDefaultTool();
    PublishCanvasState();
}

void CMainFrame::SelectDefaultTool()
{
    if (m_nCurrentTool != 0)
        return;
    if (m_nEditMode == 0 || m_nEditMode == 1 || m_nEditMode == 2)
        m_nCurrentTool = static_cast<int>(SelectToolFor(m_nEditMode, m_nSelectionScope));
}

BOOL CMainFrame::HasObjectsInFrame() const
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    return pFrame && pFrame->GetShapeCount() > 0;
}

void CMainFrame::ResetObjectScope()
{
    if (m_nSelectionScope == 0)
        return;
    PostMessage(WM_COMMAND, kScopeThisFrame, 0);
    if (CZivDoc* pDoc = GetDocument())
        pDoc->UpdateAllFrames();
}

void CMainFrame::ResetPointScope()
{
    ResetObjectScope();
}

// Select/Move Objects in its four scopes.
void CMainFrame::OnSelectObjects(UINT nID)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 0);
    m_bHidePointSelection = 0;
    // Every frame drops what the point tools left selected.
    if (CZivDoc* pDoc = GetDocument()) {
        pDoc->UpdateAllFrames();
        pDoc->RefreshFrames();
    }
    m_bPointsSelected = 0;
    m_nCurrentTool = static_cast<int>(nID);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    m_nSelectionScope = ScopeOfCommand(nID);
    m_nEditMode = 0;
    m_bPointMode = 0;
    if (CZivDoc* pDoc = GetDocument())
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame))
            pFrame->UnselectPoints();
    // The commands on the selection follow: nothing is selected any more.
    UpdateSelectionState();
    RefreshListSelections(1);
    InvalidateView(TRUE);
    PublishCanvasState();
}

void CMainFrame::OnSelectTool(UINT nID)
{
    if (ModeOfTool(nID) == 0)
        OnSelectObjects(nID);
    else if (ModeOfTool(nID) > 0)
        OnSelectPointsOrJoints(nID);
}

// Select/Move Points and the joint tools in their four scopes.
void CMainFrame::OnSelectPointsOrJoints(UINT nID)
{
    if (m_bPlaying)
        return;
    const int nMode = ModeOfTool(nID);
    if (nMode != 1 && nMode != 2)
        return;
    EndCurrentMode(1, 0);
    m_bChangeAllInstances = 1;
    m_bAskedChangeAllInstances = 0;
    m_bHidePointSelection = 0;
    // Points and joints are picked on objects that are not selected as a
    // whole, and joints on objects without selected points, in every frame.
    CZivDoc* pDoc = GetDocument();
    if (m_bObjectsSelected) {
        if (pDoc)
            pDoc->ResetFrames();
        m_bObjectsSelected = 0;
        RefreshListSelections(1);
    } else if (nMode == 2 && m_bPointsSelected) {
        if (pDoc)
            pDoc->RefreshFrames();
        m_bPointsSelected = 0;
    }
    // Without objects in the frame there is nothing to pick points of: the
    // tool stays as it was.
    if (!HasObjectsInFrame())
        return;
    m_nCurrentTool = static_cast<int>(nID);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = nMode == 1 ? AfxLoadCursor(4341) : LoadStandardCursor(IDC_ARROW);
    if (!m_hCurrentCursor)
        m_hCurrentCursor = LoadStandardCursor(IDC_CROSS);
    m_nSelectionScope = ScopeOfCommand(nID);
    QxShowPaletteScope(this, kScopeCommands[m_nSelectionScope]);
    m_nEditMode = nMode;
    m_bPointMode = 1;
    InvalidateView(TRUE);
    PublishCanvasState();
}

void CMainFrame::OnSelectionScope(UINT nID)
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 0);
    const int nScope = ScopeOfCommand(nID);
    const int nMode = ModeOfTool(static_cast<UINT>(m_nCurrentTool));
    if (nMode >= 0)
        PostMessage(WM_COMMAND, SelectToolFor(nMode, nScope), 0);
    else
        m_nSelectionScope = nScope;
}

// The cartooning palette's points button stands for the kind of point
// chosen last from its drawer (pictures: shape points cell 1, bones points 2).
void CMainFrame::OnSelectShapePoint()
{
    if (m_pToolsC)
        m_pToolsC->SetButtonImage(kPointsButton, 1, kSelectPoints);
    if (m_nSelectionScope >= 0 && m_nSelectionScope <= 3)
        PostMessage(WM_COMMAND, kSelectTools[m_nSelectionScope][1], 0);
}

void CMainFrame::OnSelectBonesPoint()
{
    if (m_pToolsC)
        m_pToolsC->SetButtonImage(kPointsButton, 2, kSelectJoints);
    if (m_nSelectionScope >= 0 && m_nSelectionScope <= 3)
        PostMessage(WM_COMMAND, kSelectTools[m_nSelectionScope][2], 0);
}

void CMainFrame::OnResetScope()
{
    m_nSelectionScope = 9999;
    ResetObjectScope();
}

void CMainFrame::OnUpdateSelectTool(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    BOOL bEnable = !m_bPlaying;
    if (nID != kSelectObjects && nID != kSelectPoints)
        bEnable = bEnable && !IsEditingButtonMovie() && !m_bBonesMode;
    pCmdUI->Enable(bEnable);
    pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(nID));
}

void CMainFrame::OnUpdateSelectionScope(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    BOOL bEnable = !m_bPlaying;
    if (nID != kScopeThisFrame)
        bEnable = bEnable && !IsEditingButtonMovie() && !m_bBonesMode;
    pCmdUI->Enable(bEnable);
    pCmdUI->SetCheck(m_nSelectionScope == ScopeOfCommand(nID));
}

void CMainFrame::OnUpdateNotPlaying(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
}

void CMainFrame::OnUpdateHelpTopics(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------------------
// The transform overlays

namespace {

constexpr UINT kSlantTextWarning = 2074, kScaleMixWarning = 2075;
// The transform button of the palettes.
constexpr UINT kTransformButton = 1468;

// The picture of a transform command in the palettes' strips.
int TransformPictureCell(UINT nID)
{
    switch (nID) {
    case kSlantOverlay: return 28;
    case kScaleOverlay: return 24;
    case kSquishOverlay: return 29;
    case kPerspectiveOverlay: return 30;
    case kRotateOverlay: return 25;
    default: return 24;
    }
}

// Whether the selected objects mix text fields with other objects.
BOOL SelectionMixesTextFields(const CKeyFrame* pFrame)
{
    BOOL bTextField = 0, bOther = 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->IsSelectedAndEditable())
            (pShape->IsTextField() ? bTextField : bOther) = 1;
    }
    return bTextField && bOther;
}

BOOL HoldsText(const CKeyFrame* pFrame)
{
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        if (const ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsText())
            return 1;
    return 0;
}

} // namespace

BOOL CMainFrame::MeasureSelectionBox(const CKeyFrame* pFrame, CRect& rc) const
{
    rc.SetRect(0, 0, 0, 0);
    const BOOL bFound = m_bPointsSelected ? pFrame->GetSelectedPointsBounds(rc, m_ptMovieOrigin, m_fZoom)
                                          : pFrame->GetSelectionBounds(rc, m_ptMovieOrigin, m_fZoom);
    return bFound && rc.Width() > 0 && rc.Height() > 0;
}

void CMainFrame::OnSlant()
{
    StartTransformOverlay(kSlantOverlay);
}

void CMainFrame::OnScale()
{
    StartTransformOverlay(kScaleOverlay);
}

void CMainFrame::OnSquish()
{
    StartTransformOverlay(kSquishOverlay);
}

void CMainFrame::OnPerspective()
{
    StartTransformOverlay(kPerspectiveOverlay);
}

void CMainFrame::OnRotate()
{
    StartTransformOverlay(kRotateOverlay);
}

void CMainFrame::StartTransformOverlay(UINT nID)
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    // The box of the selected points, or else of the selected objects. An
    // empty selection, or one that is a single line, starts nothing and
    // leaves the current tool and overlay as they are.
    // (The key frame's answer counts: with nothing selected the rectangle
    // it leaves is no box at all.)
    CRect rc(0, 0, 0, 0);
    if (!pFrame || !MeasureSelectionBox(pFrame, rc))
        return;
    EndCurrentMode(1, 1);
    const BOOL bSlantOrPerspective = nID == kSlantOverlay || nID == kPerspectiveOverlay;
    if (bSlantOrPerspective) {
        // The next change of a symbol's drawing asks whether every instance changes.
        m_bChangeAllInstances = 1;
        m_bAskedChangeAllInstances = 0;
        QxEditStyle().BeginCommand();
    }
    ShowTransformOnPalette(TransformPictureCell(nID), nID);
    if (nID == kScaleOverlay && SelectionMixesTextFields(pFrame)) {
        // The posted Select/Move ends the overlay when it arrives.
        AfxMessageBox(kScaleMixWarning);
        PostMessage(WM_COMMAND, kSelectObjects, 0);
    }
    m_pDrawingShape = nullptr;
    m_nCurrentTool = m_nCurrentOverlay = static_cast<int>(nID);
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    if (bSlantOrPerspective && HoldsText(pFrame))
        AfxMessageBox(kSlantTextWarning);
    if (COverlay* pOverlay = FindOverlay(nID)) {
        float x = -1.0f, y = -1.0f;
        if (nID == kRotateOverlay && pFrame->HaveCommonTransformCentre(x, y) && x != -1.0f && y != -1.0f)
            pOverlay->SetBoundsAndCentre(rc, x, y);
        else
            pOverlay->SetBounds(rc);
    }
    InvalidateView(TRUE);
    PublishCanvasState();
}

void CMainFrame::OnUpdateTransformOverlay(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((m_bObjectsSelected || m_bPointsSelected) && !m_bPlaying);
}

void CMainFrame::ShowTransformOnPalette(int nCell, UINT nID)
{
    // The bones palette's transform button keeps its one command.
    if (m_bBonesMode)
        return;
    // The pressed picture goes to the first palette there is, the picture
    // and command to the first whose button does not send the command yet;
    // the basic and jQuery Mobile palettes keep their buttons.
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC, m_pToolsM})
        if (pPalette) {
            pPalette->SetButtonPressedImage(kTransformButton, nCell);
            break;
        }
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC, m_pToolsM})
        if (pPalette && pPalette->GetButton(kTransformButton) &&
            pPalette->GetButtonCommand(kTransformButton) != nID) {
            pPalette->SetButtonImage(kTransformButton, nCell, nID);
            return;
        }
}

// ---------------------------------------------------------------------------
// The palette buttons' enablers

BOOL CMainFrame::CanSelectObjects() const { return !m_bPlaying; }
BOOL CMainFrame::CanSelectPoints() const { return !m_bPlaying; }
BOOL CMainFrame::CanAddPoint() const { return !m_bPlaying; }
BOOL CMainFrame::CanDeletePoint() const { return !m_bPlaying; }
BOOL CMainFrame::CanDrawLine() const { return !m_bPlaying; }
BOOL CMainFrame::CanAddCurve() const { return !m_bPlaying; }
BOOL CMainFrame::CanTransform() const { return !m_bPlaying; }
BOOL CMainFrame::CanApplyEffect() const { return !m_bPlaying; }
BOOL CMainFrame::CanFill() const { return !m_bPlaying; }
BOOL CMainFrame::CanImport() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanAddMovieClip() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanAddButton() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanInsertFromLibrary() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanAddJQueryWidget() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanDrawPrimitive() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanAddComponent() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanDrawFreehand() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanDrawPointByPoint() const { return !m_bPlaying && !m_bBonesMode; }
BOOL CMainFrame::CanAddText() const { return !m_bPlaying && !m_bBonesMode; }
