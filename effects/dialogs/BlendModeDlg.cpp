#include "effects/dialogs/BlendModeDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <iterator>

namespace {

constexpr UINT kBlendModeHelpTopic = 1001;

const QxListButton kButtons[] = {
    {CBlendModeDlg::IDC_HELP, QxListButtonCells::kHelp, "help", "Help"},
};

} // namespace

CBlendModeDlg::CBlendModeDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                             CWnd* pParent)
    : CResizingDialog(IDD, pParent), m_pObject(pObject), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    SetControlInfo(IDC_MODES, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_REPLAY, IDC_HELP, IDC_HIDDEN})
        SetControlInfo(nID, ANCHOR_MOVE_X);
    MapNotify(LBN_SELCHANGE, IDC_MODES, &CBlendModeDlg::OnSelChange);
    for (UINT nID = kFirstMode; nID < kFirstMode + kModeCount; ++nID)
        MapCommand(nID, [this, nID] { OnMode(nID); });
    MapCommand(kBuildPreview, &CBlendModeDlg::OnBuildPreview);
    MapCommand(IDC_REPLAY, &CBlendModeDlg::OnReplay);
    MapCommand(IDC_HELP, &CBlendModeDlg::OnHelp);
    // Enter in the list goes to this hidden default button, which does
    // nothing, so the dialog stays open.
    MapCommand(IDC_HIDDEN, [] {});
    MapMessage(WM_SIZE, &CBlendModeDlg::OnSizeMessage);
}

CBlendModeDlg::~CBlendModeDlg()
{
    m_Browser.DestroyWindow();
}

void CBlendModeDlg::BuildControls()
{
    SetTemplate("Blend Mode", 360, 220, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddButton("help", IDC_HELP, 341, 1, 16, 14);
    if (CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 290, 2, 21, 8, BS_DEFPUSHBUTTON))
        pHidden->ShowWindow(SW_HIDE);
    AddListBox(IDC_MODES, 3, 16, 80, 200, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    CRect rcBrowser(87, 16, 87 + 210, 16 + 200);
    MapDialogRect(&rcBrowser);
    m_Browser.Create(WS_CHILD | WS_VISIBLE, rcBrowser, this, IDC_BROWSER);
    AddTemplateItem(IDC_BROWSER, 87, 16, 210, 200);
    AddButton("OK", IDOK, 304, 16, 50, 14);
    AddButton("Cancel", IDCANCEL, 304, 33, 50, 14);
    AddButton("Replay", IDC_REPLAY, 304, 60, 50, 14);
}

BOOL CBlendModeDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    QxDecorateListButtons(this, m_pMainFrame, kButtons, static_cast<int>(std::size(kButtons)));
    m_nStartingMode = m_pObject ? m_pObject->GetBlendMode() : 1;
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODES))) {
        pList->ResetContent();
        for (UINT mode = 1; mode <= kModeCount; ++mode) {
            CString name;
            if (m_pObject)
                m_pObject->GetBlendModeName(name, static_cast<int>(mode));
            const int index = pList->AddString(name);
            if (index >= 0)
                pList->SetItemData(index, kFirstMode + mode - 1);
        }
        // A mode outside the list selects nothing.
        m_nCurrent = m_nStartingMode - 1;
        pList->SetCurSel(m_nCurrent >= 0 && m_nCurrent < static_cast<int>(kModeCount) ? m_nCurrent : -1);
    }
    m_nPrevious = m_nCurrent;
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

void CBlendModeDlg::OnSelChange()
{
    StopReplayTimer();
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODES));
    const int selected = pList ? pList->GetCurSel() : -1;
    if (selected < 0 || selected >= pList->GetCount())
        return;
    m_nPrevious = m_nCurrent;
    m_nCurrent = selected;
    PostMessage(WM_COMMAND, static_cast<WPARAM>(pList->GetItemData(selected)));
}

void CBlendModeDlg::OnMode(UINT nID)
{
    if (m_pObject)
        m_pObject->SetBlendMode(static_cast<int>(nID - kFirstMode + 1));
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CBlendModeDlg::OnBuildPreview()
{
    StopReplayTimer();
    if (m_bBusy || !m_pDoc)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    m_pDoc->PumpMessages(FALSE);
    const CString blank = QxPreviewPagePath();
    if (QxWriteBlankPage(blank, m_pApp ? m_pApp->bMarkOfWeb : TRUE))
        m_Browser.Navigate(blank);
    m_pDoc->PumpMessages(FALSE);
    CRect rcBrowser;
    m_Browser.GetClientRect(&rcBrowser);
    const int offX = static_cast<int>(0.5 * (m_pDoc->m_nMovieWidth - rcBrowser.Width()));
    const int offY = static_cast<int>(0.5 * (m_pDoc->m_nMovieHeight - rcBrowser.Height()));
    {
        CCurrentMovieSaver saver(m_pDoc);
        saver.SetMovie(m_pDoc->GetMainMovieHolder());
        m_pDoc->PreviewShapeInBrowser(m_pObject, 8, 0, offX, offY);
    }
    m_pDoc->PumpMessages(FALSE);
    if (!m_pDoc->m_strPreviewPage.IsEmpty())
        m_Browser.Navigate(m_pDoc->m_strPreviewPage);
    m_pDoc->PumpMessages(FALSE);
    m_bBusy = FALSE;
}

void CBlendModeDlg::OnReplay()
{
    QxReplayPreview(m_Browser, m_pDoc);
}

void CBlendModeDlg::OnHelp()
{
    CContextHelpDlg help(kBlendModeHelpTopic, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

LRESULT CBlendModeDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    QxReplayDlgSized(*this, wParam, lParam, m_nSizeCount, m_nReplayTimer, kReplayTimer);
    return 0;
}

void CBlendModeDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (!QxReplayDlgTimer(*this, nIDEvent, m_nReplayTimer, kReplayTimer, m_Browser))
        CResizingDialog::OnTimer(nIDEvent);
}

void CBlendModeDlg::StopReplayTimer()
{
    QxStopTimer(*this, m_nReplayTimer);
}

void CBlendModeDlg::OnOK()
{
    StopReplayTimer();
    if (m_bBusy)
        return;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    CResizingDialog::OnOK();
}

void CBlendModeDlg::OnCancel()
{
    StopReplayTimer();
    if (m_bBusy)
        return;
    if (m_pObject)
        m_pObject->SetBlendMode(m_nStartingMode);
    CResizingDialog::OnCancel();
}
