// The commands that make a canvas tool current: the drawing tools (point by
// point, line, rectangle, square, rounded rectangle, ellipse, circles, star,
// polygon), the point tools (add point, add curve, move point), Pan and the
// three zoom tools; with them the way back from the one-shot tools and the
// zoom services the zoom and pan tools share.
#include "app/MainFrame.h"

#include "app/ShapeCountDlg.h"
#include "app/ToolPalette.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "platform/Cursor.h"
#include "tools/GlobalOps.h"
#include "tools/Overlay.h"
#include "tools/PointDrawTools.h"
#include "view/ZivView.h"

#include <algorithm>

using namespace MainFrameIds;

namespace {

constexpr UINT kShapesButton = 1462, kPointDrawingButton = 1471;
constexpr UINT kStar = 945, kPolygon = 946, kLine = 32784;
constexpr UINT kAddPoint = 32904, kAddCurve = 32788, kMovePoint = 32787, kDeletePoint = 32786;
constexpr UINT kPan = 4133, kZoomIn = 4149, kZoomOut = 108;
constexpr UINT kInsertPoint = 32785, kEditPoints = 137, kObjectDepth = 4138;
// The bones palette's names for the line, add point and delete point tools.
constexpr UINT kDrawBones = 619, kAddJoint = 622, kDeleteJoint = 623;

// A drawing tool's command: the palette group button that takes its
// picture (0 for none) and the picture's cell, its cursor, whether bones
// mode disables it and whether its menu entry shows checked while current.
struct DrawToolCommand
{
    UINT nID;
    UINT nGroupButton;
    int nCell;
    UINT nCursor;
    bool bBonesOff;
    bool bChecked;
};

constexpr DrawToolCommand kDrawTools[] = {
    {32781, kPointDrawingButton, 12, 163, true, false},  // Point by Point
    {32783, kPointDrawingButton, 13, 163, true, false},  // Point by Point, Open Border
    {kLine, 0, 0, 163, false, true},                     // Line
    {32775, kShapesButton, 7, 377, true, false},         // Rectangle
    {32780, kShapesButton, 8, 377, true, false},         // Square
    {32997, kShapesButton, 9, 377, true, false},         // Rounded Rectangle
    {32779, kShapesButton, 10, 377, true, false},        // Ellipse
    {287, kShapesButton, 11, 377, true, false},          // Circle with Curves
    {32778, 0, 0, 377, true, false},                     // Circle with Line Segments
    {kStar, kShapesButton, 15, 377, true, false},
    {kPolygon, kShapesButton, 16, 377, true, false},
    {640, 1466, 14, 377, true, false},                   // Freehand Shape
    {641, 1466, 17, 377, true, false},                   // Freehand Line
    {136, 1465, 18, 377, true, true},                    // Add Static Text
};

const DrawToolCommand* FindDrawTool(UINT nID)
{
    for (const DrawToolCommand& command : kDrawTools)
        if (command.nID == nID)
            return &command;
    return nullptr;
}

// A program cursor, or the cross when the resource is missing.
HCURSOR ToolCursor(UINT nResource)
{
    HCURSOR hCursor = AfxLoadCursor(nResource);
    return hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
}

} // namespace

void CMainFrame::MapDrawCommands()
{
    for (const DrawToolCommand& command : kDrawTools) {
        if (command.nID == kStar || command.nID == kPolygon)
            MapCommandRange(command.nID, command.nID, &CMainFrame::OnStarOrPolygon);
        else
            MapCommandRange(command.nID, command.nID, &CMainFrame::OnDrawTool);
        MapUpdate(command.nID, &CMainFrame::OnUpdateDrawTool);
    }
    MapCommandRange(kAddPoint, kAddPoint, &CMainFrame::OnAddPointOrCurve);
    MapCommandRange(kAddCurve, kAddCurve, &CMainFrame::OnAddPointOrCurve);
    MapCommand(kMovePoint, &CMainFrame::OnMovePoint);
    MapCommandRange(kDeletePoint, kDeletePoint, &CMainFrame::OnDeletePoint);
    MapCommand(kPan, &CMainFrame::OnPan);
    MapCommand(kInsertPoint, &CMainFrame::OnInsertPoint);
    MapCommand(kEditPoints, &CMainFrame::OnEditPoints);
    MapCommand(kObjectDepth, &CMainFrame::OnObjectDepth);
    MapCommandRange(kDrawBones, kDrawBones, &CMainFrame::OnBonesToolAlias);
    MapCommandRange(kAddJoint, kDeleteJoint, &CMainFrame::OnBonesToolAlias);
    for (UINT nID : {kAddPoint, kAddCurve, kMovePoint, kDeletePoint, kPan, kInsertPoint, kEditPoints, kObjectDepth,
                     kDrawBones, kAddJoint, kDeleteJoint})
        MapUpdate(nID, &CMainFrame::OnUpdatePointTool);
    for (UINT nID : {kZoomIn, kZoomOut, kZoomRectTool}) {
        MapCommandRange(nID, nID, &CMainFrame::OnZoomTool);
        MapUpdate(nID, &CMainFrame::OnUpdateZoomTool);
    }
}

// --- drawing tools ----------------------------------------------------------

namespace {

// The palette whose group buttons follow the chosen tool: the first of the
// advanced, cartooning and HTML5 palettes that exists.
CToolsDlgBase* GroupPalette(const CMainFrame* pFrame)
{
    for (CToolsDlgBase* pPalette : {pFrame->m_pToolsA, pFrame->m_pToolsC, pFrame->m_pToolsM})
        if (pPalette && pPalette->GetSafeHwnd())
            return pPalette;
    return nullptr;
}

// The group button takes the tool's picture and command.
void ShowToolOnGroupButton(const CMainFrame* pFrame, const DrawToolCommand& command)
{
    // The palette's option page of the tool: lines, text (none) or shapes.
    const UINT nPage = command.nID == kLine ? CToolsDlgBase::kLineOptionsPage
                       : command.nID == 136 ? CToolsDlgBase::kBlankPage
                       : command.nID == 32778 ? 0
                                              : CToolsDlgBase::kShapeOptionsPage;
    if (nPage)
        QxShowPaletteOptionPage(const_cast<CMainFrame*>(pFrame), nPage);
    if (command.nGroupButton == 0)
        return;
    CToolsDlgBase* pPalette = GroupPalette(pFrame);
    if (pPalette && pPalette->GetButton(command.nGroupButton) &&
        pPalette->GetButtonCommand(command.nGroupButton) != command.nID)
        pPalette->SetButtonImage(command.nGroupButton, command.nCell, command.nID);
}

// The tool becomes the current one, with its cursor, over no overlay.
void MakeToolCurrent(CMainFrame* pFrame, UINT nID, UINT nCursor)
{
    pFrame->m_nCurrentTool = static_cast<int>(nID);
    pFrame->m_nCurrentOverlay = 0;
    pFrame->m_hCurrentCursor = ToolCursor(nCursor);
}

// The advanced palette, else the cartooning one, shows its empty option
// page: the point tools have no options.
void ShowBlankOptions(CMainFrame* pFrame)
{
    for (CToolsDlgBase* pPalette : {pFrame->m_pToolsA, pFrame->m_pToolsC}) {
        if (pPalette && pPalette->GetSafeHwnd()) {
            pPalette->ShowPage(CToolsDlgBase::kBlankPage);
            return;
        }
    }
}

// What every point tool's command does first; false when the tool cannot
// start (playing, or no object in the key frame). The next edit of a shared
// outline asks again whether every instance may change.
bool BeginPointTool(CMainFrame* pFrame, BOOL bEndPoints)
{
    if (pFrame->m_bPlaying)
        return false;
    pFrame->EndCurrentMode(1, bEndPoints);
    // Move Point (which ends point editing) leaves the palette as it is.
    if (!bEndPoints)
        ShowBlankOptions(pFrame);
    pFrame->m_bChangeAllInstances = 1;
    pFrame->m_bAskedChangeAllInstances = 0;
    return pFrame->HasObjectsInFrame();
}

} // namespace

void CMainFrame::OnDrawTool(UINT nID)
{
    const DrawToolCommand* pCommand = FindDrawTool(nID);
    if (m_bPlaying || !pCommand)
        return;
    EndCurrentMode(1, 1);
    ShowToolOnGroupButton(this, *pCommand);
    // A new point-by-point outline starts from nothing.
    if (pCommand->nCursor == 163) {
        m_pDrawingShape = nullptr;
        m_pDrawingInserted = nullptr;
        QxDropPointOutlines(this);
    }
    MakeToolCurrent(this, nID, pCommand->nCursor);
    m_bPointMode = 0;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnStarOrPolygon(UINT nID)
{
    const DrawToolCommand* pCommand = FindDrawTool(nID);
    if (m_bPlaying || !pCommand)
        return;
    EndCurrentMode(1, 1);
    ShowToolOnGroupButton(this, *pCommand);
    int& nCount = nID == kStar ? m_nStarPoints : m_nPolygonSides;
    CStarDlg starDlg(this);
    CPolygonDlg polygonDlg(this);
    CShapeCountDlg& dlg = nID == kStar ? static_cast<CShapeCountDlg&>(starDlg) : polygonDlg;
    dlg.m_nIndex = std::max(0, nCount - dlg.GetFirst());
    // Cancelled: the tool that was current stays.
    if (dlg.DoModal() != IDOK || dlg.m_nIndex < 0)
        return;
    nCount = dlg.m_nIndex + dlg.GetFirst();
    MakeToolCurrent(this, nID, pCommand->nCursor);
    m_bPointMode = 0;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateDrawTool(CCmdUI* pCmdUI)
{
    const DrawToolCommand* pCommand = FindDrawTool(pCmdUI->m_nID);
    BOOL bEnable = !m_bPlaying;
    if (pCommand && pCommand->bBonesOff)
        bEnable = bEnable && !m_bBonesMode;
    pCmdUI->Enable(bEnable);
    if (pCommand && pCommand->bChecked)
        pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(pCmdUI->m_nID));
}

// --- point tools and pan -----------------------------------------------------

void CMainFrame::OnAddPointOrCurve(UINT nID)
{
    if (!BeginPointTool(this, 0))
        return;
    MakeToolCurrent(this, nID, nID == kAddPoint ? 193 : 195);
    if (!m_bObjectsSelected)
        m_bPointMode = 1;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnDeletePoint(UINT nID)
{
    // Point editing stays on.
    if (!BeginPointTool(this, 0))
        return;
    if (m_bPointsSelected) {
        // Selected points go at once, then the select tool comes back.
        CGlobalDeletePoint deletion(this);
        deletion.Execute();
        UpdateSelectionState();
        m_nCurrentTool = 0;
        SelectDefaultTool();
    } else {
        // Otherwise the tool waits for a click on a point.
        MakeToolCurrent(this, nID, 194);
        if (!m_bObjectsSelected)
            m_bPointMode = 1;
    }
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnMovePoint()
{
    if (!BeginPointTool(this, 1))
        return;
    MakeToolCurrent(this, kMovePoint, 195);
    m_bPointMode = 1;
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnPan()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    // A second Pan turns panning off: the stage goes home.
    if (m_nCurrentTool == static_cast<int>(kPan)) {
        OnNoPan();
        return;
    }
    RememberCurrentTool();
    MakeToolCurrent(this, kPan, 201);
    PublishCanvasState();
}

void CMainFrame::OnInsertPoint()
{
    // Inserting is done by Add Point; this tool only lends it its handlers.
}

void CMainFrame::OnEditPoints()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
}

void CMainFrame::OnObjectDepth()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    m_nCurrentTool = static_cast<int>(kObjectDepth);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    PublishCanvasState();
}

void CMainFrame::OnBonesToolAlias(UINT nID)
{
    if (nID == kDrawBones)
        OnDrawTool(kLine);
    else if (nID == kAddJoint)
        OnAddPointOrCurve(kAddPoint);
    else if (nID == kDeleteJoint)
        OnDeletePoint(kDeletePoint);
}

void CMainFrame::OnUpdatePointTool(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    BOOL bEnable = !m_bPlaying;
    if (nID == kMovePoint)
        bEnable = bEnable && HasObjectsInFrame();
    if (nID == kAddCurve)
        bEnable = bEnable && !m_bBonesMode;
    pCmdUI->Enable(bEnable);
    // Draw Bones shows checked while the line tool it chooses is current.
    const UINT nTool = nID == kDrawBones ? kLine : nID;
    if (nID == kAddCurve || nID == kPan || nID == kInsertPoint || nID == kEditPoints || nID == kObjectDepth ||
        nID == kDrawBones)
        pCmdUI->SetCheck(m_nCurrentTool == static_cast<int>(nTool));
}

// --- zoom tools --------------------------------------------------------------

void CMainFrame::OnZoomTool(UINT nID)
{
    if (m_bPlaying)
        return;
    // The zoom rectangle keeps the overlay: the view hands the tool the
    // mouse over it, and the overlay is current again afterwards.
    if (nID != kZoomRectTool)
        EndCurrentMode(0, 0);
    RememberCurrentTool();
    m_nCurrentTool = static_cast<int>(nID);
    if (nID != kZoomRectTool)
        m_nCurrentOverlay = 0;
    m_hCurrentCursor = ToolCursor(nID == kZoomIn ? 4864 : nID == kZoomOut ? 4865 : 377);
    PublishCanvasState();
}

void CMainFrame::OnUpdateZoomTool(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    BOOL bEnable = !m_bPlaying;
    if (nID == kZoomOut)
        bEnable = bEnable && m_fZoom >= 0.6f;
    pCmdUI->Enable(bEnable);
    if (nID != kZoomRectTool)
        pCmdUI->SetCheck(bEnable && m_nCurrentTool == static_cast<int>(nID));
}

// --- shared by the one-shot tools and the zoom tools -------------------------

void CMainFrame::RememberCurrentTool()
{
    m_nPrevTool = m_nCurrentTool;
    m_nPrevOverlay = m_nCurrentOverlay;
    m_hPrevCursor = m_hCurrentCursor;
}

void CMainFrame::RestorePreviousTool()
{
    m_nCurrentTool = m_nPrevTool;
    m_nCurrentOverlay = m_nPrevOverlay;
    m_hCurrentCursor = m_hPrevCursor ? m_hPrevCursor : LoadStandardCursor(IDC_ARROW);
    if (m_nCurrentOverlay != 0)
        UpdateOverlayBounds();
    SelectDefaultTool();
    PublishCanvasState();
}

float CMainFrame::ClampZoom(float fZoom)
{
    return std::clamp(fZoom, 0.5f, kMaxZoom);
}

void CMainFrame::CenterOnMoviePoint(int mx, int my)
{
    CRect rcClient(0, 0, 0, 0);
    if (CZivView* pView = GetView())
        pView->GetClientRect(rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    m_ptPanPosition.x =
        static_cast<int>(static_cast<float>(w / 2) - static_cast<float>(mx) * m_fZoom + 0.5f) + m_ptScrollPos.x;
    m_ptPanPosition.y =
        static_cast<int>(static_cast<float>(h / 2) - static_cast<float>(my) * m_fZoom + 0.5f) + m_ptScrollPos.y;
}

void CMainFrame::ApplyZoom(BOOL bSaveFramePosition)
{
    if (bSaveFramePosition)
        m_ptLastPanPosition = m_ptPanPosition;
    UpdateScrollOrigin();
    if (CZivDoc* pDoc = GetDocument())
        m_szZoomedMovie = CSize(static_cast<int>(static_cast<float>(pDoc->m_nMovieWidth) * m_fZoom + 0.5f),
                                static_cast<int>(static_cast<float>(pDoc->m_nMovieHeight) * m_fZoom + 0.5f));
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    if (m_nCurrentOverlay != 0)
        UpdateOverlayBounds();
    PublishCanvasState();
    if (CZivView* pView = GetView()) {
        pView->Invalidate(TRUE);
        pView->m_bInvalidateOnClick = 1;
    }
}

void CMainFrame::UpdateOverlayBounds()
{
    COverlay* pOverlay = FindOverlay(static_cast<UINT>(m_nCurrentOverlay));
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    CRect rc(0, 0, 0, 0);
    if (pFrame && MeasureSelectionBox(pFrame, rc)) {
        if (pOverlay)
            pOverlay->SetBounds(rc);
    } else {
        m_nCurrentTool = 0;
        m_nCurrentOverlay = 0;
    }
}
