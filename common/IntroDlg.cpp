#include "common/IntroDlg.h"

#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/ModelHost.h"
#include "platform/Gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CIntroDlg, CDialog)

namespace {

// Help pages of the welcome window, and the help window's template.
constexpr UINT kHelpHtml5 = 830, kHelpGeneral = 914, kContextHelpTemplate = 4454;

} // namespace

CIntroDlg::CIntroDlg(UINT nIDTemplate, const CString& pagePath, int nPageWidth, int nPageHeight,
                     const CString& caption, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nPageWidth(std::max(0, nPageWidth)), m_nPageHeight(std::max(0, nPageHeight)),
      m_strCaption(caption), m_strPage(pagePath)
{
    if (const CAppValues* pApp = QxAppValues())
        m_bShowAnimationHint = pApp->ShowAnimationHint();
    MapCommand(kReplayId, &CIntroDlg::OnReplay);
    MapCommand(kHelpId, &CIntroDlg::OnHelp);
}

void CIntroDlg::BuildControls()
{
    // The template's page area; FitBrowserToPage gives it the page's size.
    SetTemplate("Welcome", 300, 196);
    CRect rcBrowser(7, 7, 293, 167);
    MapDialogRect(rcBrowser);
    if (UsesEngine())
        m_engineBrowser.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcBrowser, this, kBrowserId);
    else
        m_browser.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rcBrowser, this, kBrowserId);
    AddTemplateItem(kBrowserId, 7, 7, 286, 160);
    AddStatic("Animation missing?", kAnimationHintId, 7, 178, 80, 10);
    CRect rcHelp(90, 175, 106, 189);
    MapDialogRect(rcHelp);
    m_helpButton.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rcHelp, this, kHelpId);
    AddTemplateItem(kHelpId, 90, 175, 16, 14);
    AddButton("Replay", kReplayId, 186, 175, 50, 14);
    AddButton("Close", IDOK, 243, 175, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CIntroDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The help button shows the first 22-pixel image of the main window's
    // button images.
    if (const CBitmap* pImages = QxModelHost().SharedButtonImages(5))
        m_helpButton.SetPicture(pImages, 22);
    m_helpButton.SetTip("Help");
    SetWindowText(m_strCaption);
    if (CWnd* pHint = GetDlgItem(kAnimationHintId))
        pHint->ShowWindow(m_bShowAnimationHint ? SW_SHOW : SW_HIDE);
    if (UsesEngine())
        m_engineBrowser.Navigate(m_strPage);
    else
        m_browser.Navigate(m_strPage);
    FitBrowserToPage(m_nPageWidth + 22, m_nPageHeight + 3);
    // Centred on the desktop.
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - rc.Width()) / 2),
                 std::max(0, (GetSystemMetrics(SM_CYSCREEN) - rc.Height()) / 2), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

void CIntroDlg::FitBrowserToPage(int nWantedWidth, int nWantedHeight)
{
    CWnd& page = GetPageWindow();
    if (!GetSafeHwnd() || !page.GetSafeHwnd())
        return;
    CRect rcBrowser;
    page.GetWindowRect(&rcBrowser);
    const int dx = nWantedWidth - rcBrowser.Width();
    const int dy = nWantedHeight - rcBrowser.Height();
    ScreenToClient(&rcBrowser);
    page.MoveWindow(rcBrowser.left, rcBrowser.top, nWantedWidth, nWantedHeight, TRUE);

    auto moveBy = [this](int nID, int mx, int my) {
        if (CWnd* pControl = GetDlgItem(nID)) {
            CRect rc;
            pControl->GetWindowRect(&rc);
            ScreenToClient(&rc);
            rc.OffsetRect(mx, my);
            pControl->MoveWindow(&rc, TRUE);
        }
    };
    moveBy(IDOK, dx, dy);
    moveBy(kReplayId, dx, dy);
    moveBy(kAnimationHintId, 0, dy);
    moveBy(kHelpId, 0, dy);

    CRect rcDialog;
    GetWindowRect(&rcDialog);
    SetWindowPos(nullptr, 0, 0, rcDialog.Width() + dx, rcDialog.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
}

CWnd& CIntroDlg::GetPageWindow()
{
    if (UsesEngine())
        return m_engineBrowser;
    return m_browser;
}

void CIntroDlg::OnReplay()
{
    if (UsesEngine())
        m_engineBrowser.Refresh();
    else
        m_browser.Refresh();
}

void CIntroDlg::OnHelp()
{
    const CAppValues* pApp = QxAppValues();
    const bool bHtml5 = pApp && pApp->AtHtml5Level();
    CContextHelpDlg help(bHtml5 ? kHelpHtml5 : kHelpGeneral, kContextHelpTemplate, this);
    help.DoModal();
}
