#include "common/ContextHelpDlg.h"

#include "common/Globals.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

IMPLEMENT_DYNAMIC(CContextHelpDlg, CResizingDialog)
IMPLEMENT_DYNAMIC(CHelpWithContinue, CContextHelpDlg)

namespace {

// Template sizes (dialog units).
constexpr int kHelpCx = 195, kHelpCy = 192;
constexpr int kHintCx = 244, kHintCy = 199, kHintPageCy = 179;

} // namespace

CString QxHelpPagePath(UINT nHelpStringId)
{
    const CAppValues* pApp = QxAppValues();
    const CString appFolder = pApp ? pApp->ProgramFolder() : CString();
    const CString programFolder = !appFolder.IsEmpty() ? appFolder : SystemPath::ProgramFolder();
    const CString helpFolder = programFolder + "/help";
    CString page;
    if (!AfxLoadString(nHelpStringId, page) || page.IsEmpty())
        return helpFolder;
    page.Replace('\\', '/');
    // A page that ships with the program rather than with its help (the
    // component documentation in "Bin") lies below the program folder.
    const CString inHelp = helpFolder + "/" + page;
    const CString inProgram = programFolder + "/" + page;
    if (!SystemPath::Exists(inHelp) && SystemPath::Exists(inProgram))
        return inProgram;
    return inHelp;
}

CContextHelpDlg::CContextHelpDlg(UINT nHelpId, UINT nIDTemplate, CWnd* pParentWnd)
    : CResizingDialog(nIDTemplate, pParentWnd), m_nHelpId(nHelpId)
{
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
}

CContextHelpDlg::~CContextHelpDlg()
{
    m_Browser.DestroyWindow();
}

void CContextHelpDlg::CreateBrowser(int x, int y, int cx, int cy)
{
    CRect rc(x, y, x + cx, y + cy);
    MapDialogRect(&rc);
    m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER);
    AddTemplateItem(IDC_BROWSER, x, y, cx, cy);
}

void CContextHelpDlg::BuildControls()
{
    SetTemplate("Help", kHelpCx, kHelpCy, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CreateBrowser(0, 0, kHelpCx, kHelpCy);
}

BOOL CContextHelpDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    // A missing page leaves the window empty; nothing else is said.
    m_Browser.Navigate(GetPagePath());
    return TRUE;
}

// ---------------------------------------------------------------------------
// CHelpWithContinue

CHelpWithContinue::CHelpWithContinue(UINT nCaptionId, UINT nHelpId, int x, int y, CWnd* pParentWnd)
    : CContextHelpDlg(nHelpId, IDD, pParentWnd), m_nCaptionId(nCaptionId), m_x(x), m_y(y)
{
    SetControlInfo(IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(IDC_DONT_SHOW, ANCHOR_MOVE_Y);
    MapCommand(IDC_DONT_SHOW, &CHelpWithContinue::OnDontShowAgain);
}

void CHelpWithContinue::BuildControls()
{
    SetTemplate("Hint", kHintCx, kHintCy, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CreateBrowser(0, 0, kHintCx, kHintPageCy);
    AddButton("Don't show again", IDC_DONT_SHOW, 7, kHintPageCy + 5, 100, 10, BS_AUTOCHECKBOX);
    AddButton("Continue", IDCANCEL, kHintCx - 57, kHintPageCy + 3, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CHelpWithContinue::OnInitDialog()
{
    CContextHelpDlg::OnInitDialog();
    CString caption;
    if (AfxLoadString(m_nCaptionId, caption))
        SetWindowText(caption);
    SetWindowPos(nullptr, m_x, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

void CHelpWithContinue::OnDontShowAgain()
{
    m_DontShowAgain = !m_DontShowAgain;
}
