#include "common/WebBrowserDlg.h"

#include "common/ContextHelpDlg.h"
#include "common/Globals.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CWebBrowserDlg, CResizingDialog)

namespace {

constexpr int kCx = 286, kCy = 208;
constexpr UINT kSecurityHelp = 4563;        // "Browser Issues\windowssecurity.htm"
constexpr UINT kSecurityHelpHtml5 = 4564;   // "Browser Issues\windowssecurity_html5.htm"

} // namespace

CWebBrowserDlg::CWebBrowserDlg(const CString& page, CWnd* pFrame)
    : CResizingDialog(IDD, nullptr), m_pFrame(pFrame), m_strPage(page)
{
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_REPLAY, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(IDC_MISSING, ANCHOR_MOVE_Y);
    SetControlInfo(IDC_HELP, ANCHOR_MOVE_Y);
    MapCommand(IDC_REPLAY, &CWebBrowserDlg::OnReplay);
    MapCommand(IDC_HELP, &CWebBrowserDlg::OnHelp);
}

CWebBrowserDlg::~CWebBrowserDlg()
{
    m_Browser.DestroyWindow();
}

void CWebBrowserDlg::BuildControls()
{
    SetTemplate("Play", kCx, kCy, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CRect rc(0, 0, kCx, 189);
    MapDialogRect(&rc);
    if (m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER))
        AddTemplateItem(IDC_BROWSER, 0, 0, kCx, 189);
    AddButton("Replay", IDC_REPLAY, 226, 192, 45, 14);
    AddStatic("Animation missing?", IDC_MISSING, 18, 195, 90, 8);
    AddButton("help", IDC_HELP, 1, 192, 16, 14);
    // Enter, with no button focused, does nothing.
    if (CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 198, 195, 21, 8, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
}

BOOL CWebBrowserDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        static_cast<CButton*>(pHelp)->SetTip("Help");
    // The browser grows by what it lacks of the page; the buttons keep
    // their places at the edges.
    if (m_nPageWidth > 0 && m_nPageHeight > 0 && m_Browser.GetSafeHwnd()) {
        CRect rcBrowser;
        m_Browser.GetWindowRect(&rcBrowser);
        const int dx = std::max(0, m_nPageWidth - rcBrowser.Width());
        const int dy = std::max(0, m_nPageHeight - rcBrowser.Height());
        if (dx > 0 || dy > 0) {
            CRect rcWindow;
            GetWindowRect(&rcWindow);
            SetWindowPos(nullptr, 0, 0, rcWindow.Width() + dx, rcWindow.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    CenterWindow();
    const CAppValues* pApp = QxAppValues();
    if (CWnd* pMissing = GetDlgItem(IDC_MISSING); pMissing && !(pApp && pApp->ShowAnimationHint()))
        pMissing->ShowWindow(SW_HIDE);
    m_Browser.Navigate(m_strPage);
    return TRUE;
}

void CWebBrowserDlg::OnReplay()
{
    m_Browser.Refresh();
}

void CWebBrowserDlg::OnHelp()
{
    CContextHelpDlg help(QxIsHtml5Level(QxApp().nSkillLevel) ? kSecurityHelpHtml5 : kSecurityHelp,
                         CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}
