#include "app/TitleBarDlg.h"

#include "app/MainFrame.h"
#include "platform/Accelerators.h"
#include "platform/Gdi.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CTitleBarDlg, CDialog)
IMPLEMENT_DYNAMIC(CShapesTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CFramesTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CScenesTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CPagesTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CSymbolsTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CExplorerTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CPropertiesTitleDlg, CTitleBarDlg)
IMPLEMENT_DYNAMIC(CFillTitleDlg, CTitleBarDlg)

namespace {

constexpr UINT kMainAccelerators = 128;
// The strip of title-bar pictures: 9-pixel cells, 0 collapse, 1 expand.
constexpr int kTitleCellWidth = 9;
constexpr int kExpandCell = 1;

// The client area of a window in screen coordinates.
CRect ClientOnScreen(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    pWnd->ClientToScreen(&rc);
    return rc;
}

// Moves a window (its size kept) so that the top right corner of its client
// area lands on the point. A panel and its title bar stand flush by their
// client areas: where the window manager's frame of a window just shown is
// not known yet, its frame corner would put it a caption's height off.
void MoveClientTopRightTo(CWnd* pWnd, CPoint to)
{
    // A second step corrects what the first missed by a frame that became
    // known meanwhile.
    for (int i = 0; i < 2; ++i) {
        const CRect client = ClientOnScreen(pWnd);
        const int dx = to.x - client.right, dy = to.y - client.top;
        if (dx == 0 && dy == 0)
            return;
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pWnd->SetWindowPos(nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace

CTitleBarDlg::CTitleBarDlg(CMainFrame* pMainFrame) : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_EXPAND, &CTitleBarDlg::Expand);
}

CTitleBarDlg::~CTitleBarDlg() = default;

void CTitleBarDlg::BuildControls()
{
    // Caption empty until a panel collapses into it.
    SetTemplate("", 73, 10, WS_POPUP | WS_CAPTION | WS_SYSMENU);
}

BOOL CTitleBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc(62, 3, 62 + 8, 3 + 6);
    MapDialogRect(&rc);
    if (m_btnExpand.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_EXPAND)) {
        if (m_pMainFrame)
            m_btnExpand.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, kExpandCell, kTitleCellWidth, IDC_EXPAND);
        m_btnExpand.SetTip(AfxLoadStringOr(2734, "Expand to Full Size"));
    }
    // The main window's keys work here too.
    CMainFrame::PassKeysToMainFrame(this);
    if (m_pMainFrame)
        QxRelayAccelerators(this, m_pMainFrame, LoadAccelerators(kMainAccelerators));
    return TRUE;
}

void CTitleBarDlg::Expand()
{
    CWnd* pPanel = GetPanel();
    if (!pPanel || !pPanel->GetSafeHwnd())
        return;
    const CRect rcTitle = ClientOnScreen(this);
    ShowWindow(SW_HIDE);
    MoveClientTopRightTo(pPanel, CPoint(rcTitle.right, rcTitle.top));
    pPanel->ShowWindow(SW_SHOWNA);
    MoveClientTopRightTo(pPanel, CPoint(rcTitle.right, rcTitle.top));
}

void CTitleBarDlg::StandInFor(CWnd* pPanel)
{
    if (!pPanel)
        return;
    const CRect rcPanel = ClientOnScreen(pPanel);
    CString caption;
    pPanel->GetWindowText(caption);
    pPanel->ShowWindow(SW_HIDE);
    SetWindowText(caption);
    // Shown first: the window has its final size only once it is shown.
    ShowWindow(SW_SHOWNA);
    MoveClientTopRightTo(this, CPoint(rcPanel.right, rcPanel.top));
}

void CTitleBarDlg::OnCancel()
{
    // The title bar never closes itself: the main frame closes the panel
    // and its title bar.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetCloseCommand()), 0), 0);
}

void CTitleBarDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (CWnd** pSlot = GetSlot(); pSlot && *pSlot == this)
        *pSlot = nullptr;
    delete this;
}

void QxInstallTitleBar(CTitleBarDlg* pTitle)
{
    CWnd** pSlot = pTitle ? pTitle->GetSlot() : nullptr;
    if (!pSlot || *pSlot) {
        delete pTitle;
        return;
    }
    *pSlot = pTitle;
    if (!pTitle->Create(CTitleBarDlg::IDD, pTitle->GetMainFrame())) {
        *pSlot = nullptr;
        delete pTitle;
        return;
    }
    pTitle->ShowWindow(SW_HIDE);
}

// --- the panels ------------------------------------------------------------

#define QX_TITLE_PANEL(TClass, panelMember, titleMember)                                                   \
    CWnd* TClass::GetPanel() const { return m_pMainFrame ? m_pMainFrame->panelMember : nullptr; }         \
    CWnd** TClass::GetSlot() const { return m_pMainFrame ? &m_pMainFrame->titleMember : nullptr; }

QX_TITLE_PANEL(CShapesTitleDlg, m_pShapesDlg, m_pShapesTitle)
QX_TITLE_PANEL(CFramesTitleDlg, m_pFramesDlg, m_pFramesTitle)
QX_TITLE_PANEL(CScenesTitleDlg, m_pScenesDlg, m_pScenesTitle)
QX_TITLE_PANEL(CPagesTitleDlg, m_pPagesDlg, m_pPagesTitle)
QX_TITLE_PANEL(CSymbolsTitleDlg, m_pSymbolLibrary, m_pSymbolsTitle)
QX_TITLE_PANEL(CExplorerTitleDlg, m_pAllObjectsDlg, m_pExplorerTitle)
QX_TITLE_PANEL(CFillTitleDlg, m_pFillDlg, m_pFillTitle)

#undef QX_TITLE_PANEL

CPropertiesTitleDlg::CPropertiesTitleDlg(CMainFrame* pMainFrame, CWnd* pKept, CWnd* pKeeper, CWnd** pKeeperSlot)
    : CTitleBarDlg(pMainFrame), m_pKept(pKept), m_pKeeper(pKeeper), m_pKeeperSlot(pKeeperSlot)
{
}

CWnd* CPropertiesTitleDlg::GetPanel() const
{
    if (m_pKeeper)
        return m_pKept;
    return m_pMainFrame ? m_pMainFrame->m_pPropertiesDlg : nullptr;
}

CWnd** CPropertiesTitleDlg::GetSlot() const
{
    if (m_pKeeper)
        return m_pKeeperSlot;
    return m_pMainFrame ? &m_pMainFrame->m_pPropertiesTitle : nullptr;
}

void CPropertiesTitleDlg::OnCancel()
{
    if (m_pKeeper)
        m_pKeeper->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetCloseCommand()), 0), 0);
    else
        CTitleBarDlg::OnCancel();
}
