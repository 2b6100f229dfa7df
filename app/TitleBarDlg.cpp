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
    CRect rcTitle;
    GetWindowRect(&rcTitle);
    ShowWindow(SW_HIDE);
    CRect rcPanel;
    pPanel->GetWindowRect(&rcPanel);
    pPanel->SetWindowPos(nullptr, rcTitle.left + rcTitle.Width() - rcPanel.Width(), rcTitle.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pPanel->ShowWindow(SW_SHOWNA);
}

void CTitleBarDlg::StandInFor(CWnd* pPanel)
{
    if (!pPanel)
        return;
    CRect rcPanel;
    pPanel->GetWindowRect(&rcPanel);
    CString caption;
    pPanel->GetWindowText(caption);
    pPanel->ShowWindow(SW_HIDE);
    CRect rcTitle;
    GetWindowRect(&rcTitle);
    SetWindowText(caption);
    SetWindowPos(nullptr, rcPanel.left + rcPanel.Width() - rcTitle.Width(), rcPanel.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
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
QX_TITLE_PANEL(CPropertiesTitleDlg, m_pPropertiesDlg, m_pPropertiesTitle)
QX_TITLE_PANEL(CFillTitleDlg, m_pFillDlg, m_pFillTitle)

#undef QX_TITLE_PANEL
