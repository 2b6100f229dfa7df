/*
 * Handles the mouse on the tool-palette buttons and turns it into commands or drawers. A press on
 * a drawer button starts a hold timer; its release posts the click command, while the timer or a
 * press on the mark calls the virtual OpenDrawer. m_nHoldTimer is the state the three mouse and
 * timer handlers share: nonzero means the press is still undecided. Buttons without a drawer skip
 * the timer and post on the press. The select tools choose their command from the main window's
 * selection scope at that moment.
 */
#include "app/ToolbarBtn.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CToolbarBtn, CButtonST)
IMPLEMENT_DYNAMIC(CNoDrawerToolbarBtn, CToolbarBtn)

namespace {

// The select tools by scope: objects, shape points, bones points.
constexpr UINT kObjectScopes[4] = {32882, 32894, 32916, 32917};
// The index is the scope, not the order of the ids: scope 2 gives 32915 and scope 3 gives 32914,
// so the row must not be sorted.
constexpr UINT kShapePointScopes[4] = {32881, 32895, 32915, 32914};
constexpr UINT kBonesPointScopes[4] = {625, 626, 627, 628};

// Can be null, when there is no main window or it is of another class; callers test for that.
CMainFrame* MainWindow()
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        return pFrame;
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

} // namespace

int QxMainWindowSelectionScope()
{
    const CMainFrame* pFrame = MainWindow();
    return pFrame ? pFrame->GetSelectionScope() : -1;
}

// A scope of -1 (no main window) gives 0, which PostToMainWindow drops, so the callers need no
// test of their own.
UINT QxScopeCommand(const UINT (&commands)[4], int nScope)
{
    return nScope >= 0 && nScope <= 3 ? commands[nScope] : 0;
}

// ---------------------------------------------------------------------------
// CToolbarBtn

CToolbarBtn::CToolbarBtn()
{
    SetDrawerMark(TRUE);
}

BOOL CToolbarBtn::SetImage(const CBitmap* pStrip, int nCell, int nCellSize, UINT nCommand)
{
    return SetBitmaps(pStrip, nCell, nCellSize, nCommand);
}

BOOL CToolbarBtn::SetPressedImage(const CBitmap* pStrip, int nCell, int nCellSize)
{
    return SetPressedBitmap(pStrip, nCell, nCellSize);
}

CRect CToolbarBtn::GetDrawerMarkRect() const
{
    const CPoint at = GetDrawerMarkPos();
    // Right and bottom are exclusive: a mark at (20, 18) covers x 20 to 26 and y 18 to 24.
    return CRect(at.x, at.y, at.x + 7, at.y + 7);
}

void CToolbarBtn::PostToMainWindow(UINT nCommand)
{
    if (nCommand == 0)
        return;
    // The command is queued, so it runs after the mouse handler has gone on to its base class. A
    // main window that is not a CMainFrame still gets it through the fallback below.
    CWnd* pMain = MainWindow();
    if (!pMain)
        pMain = AfxGetMainWnd();
    if (pMain)
        pMain->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCommand), 0), 0);
}

void CToolbarBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on the drawer mark opens the drawer at once.
    if (HasDrawer()) {
        const CRect mark = GetDrawerMarkRect();
        if (point.x >= mark.left && point.x < mark.right && point.y >= mark.top && point.y < mark.bottom) {
            if (m_nHoldTimer)
                KillTimer(m_nHoldTimer);
            // Zero tells OnLButtonUp that this press is settled, so the release posts no click.
            m_nHoldTimer = 0;
            OpenDrawer();
            return;
        }
    }
    // Otherwise the hold timer decides between a click and a hold.
    if (m_nHoldTimer)
        KillTimer(m_nHoldTimer);
    m_nHoldTimer = SetTimer(kToolButtonHoldTimer, kToolButtonHoldMilliseconds, nullptr);
    if (m_nHoldTimer == 0)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
    CButtonST::OnLButtonDown(nFlags, point);
}

void CToolbarBtn::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nHoldTimer && m_nHoldTimer != 0) {
        // Held long enough: the drawer, and no click on release.
        KillTimer(m_nHoldTimer);
        // Windows timers repeat, so this one is stopped and forgotten before the drawer opens;
        // otherwise it would fire again after another 250 ms.
        m_nHoldTimer = 0;
        OpenDrawer();
    }
    CButtonST::OnTimer(nIDEvent);
}

void CToolbarBtn::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Released before the hold ended: a click runs the button's command.
    if (m_nHoldTimer) {
        // With the 250 ms limit, a press of 100 ms still has its timer and posts the command;
        // after 400 ms OnTimer has cleared it and nothing is posted.
        KillTimer(m_nHoldTimer);
        m_nHoldTimer = 0;
        PostToMainWindow(ClickCommand());
    }
    CButtonST::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------
// CNoDrawerToolbarBtn and its kin

CNoDrawerToolbarBtn::CNoDrawerToolbarBtn()
{
    // The base constructor has already turned the mark on, so it is turned off here.
    SetDrawerMark(FALSE);
}

void CNoDrawerToolbarBtn::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base call goes to CButtonST and passes over CToolbarBtn, so no hold timer starts.
    PostToMainWindow(PressCommand());
    CButtonST::OnLButtonDown(nFlags, point);
}

void CNoDrawerToolbarBtn::OnLButtonUp(UINT nFlags, CPoint point)
{
    CButtonST::OnLButtonUp(nFlags, point);
}

UINT CSelectShapeBtn::PressCommand() const
{
    return QxScopeCommand(kObjectScopes, QxMainWindowSelectionScope());
}

UINT CSelectShapePointBtn::PressCommand() const
{
    return QxScopeCommand(kShapePointScopes, QxMainWindowSelectionScope());
}

UINT CSelectPointBtn::ClickCommand() const
{
    // The button's own command only tells which row to use; the scope picks the entry. With
    // command 32915 and scope 1 the result is 32895; with command 626 and scope 2 it is 627.
    const UINT nOwn = GetCommandId();
    bool bShapePoints = false;
    for (UINT nID : kShapePointScopes)
        bShapePoints = bShapePoints || nID == nOwn;
    return QxScopeCommand(bShapePoints ? kShapePointScopes : kBonesPointScopes, QxMainWindowSelectionScope());
}

// ---------------------------------------------------------------------------
// The drawers: each asks the main window for its group's drawer.

namespace {

void OpenGroupDrawer(void (CMainFrame::*pfnOpen)())
{
    if (CMainFrame* pFrame = MainWindow())
        (pFrame->*pfnOpen)();
}

} // namespace

void CSelectPointBtn::OpenDrawer()
{
    // This only clears the pressed look; the drawer itself is opened by the next call, which does
    // nothing without a CMainFrame.
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenSelectPointDrawer);
}

void CImportsBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenImportDrawer);
}

void CMakeSpriteBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenMovieClipDrawer);
}

void CMakeButtonBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenButtonDrawer);
}

void CLibrariesBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenLibraryDrawer);
}

void CPrimitiveBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenShapeDrawer);
}

void CComponentBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenComponentDrawer);
}

void CJQueryWidgetBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenJQueryWidgetDrawer);
}

void CFreehandBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenFreehandDrawer);
}

void CAddTextBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenTextDrawer);
}

void CEffectBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenEffectDrawer);
}

void CNSidedBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenPointByPointDrawer);
}

void CTransformBtn::OpenDrawer()
{
    ReleaseForDrawer();
    OpenGroupDrawer(&CMainFrame::OpenTransformDrawer);
}
