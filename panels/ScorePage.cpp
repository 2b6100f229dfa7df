#include "panels/ScorePage.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "panels/RenameFrameDlg.h"
#include "panels/ScoreListBox.h"
#include "panels/ScoreWindow.h"
#include "platform/CmdTarget.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CScorePage, TStackedPage)
IMPLEMENT_DYNAMIC(CSelectionScorePage, CScorePage)

namespace {

// The page's size in dialog units.
constexpr int kPageWidth = 241, kPageHeight = 66;
// The help button's picture: a cell of the main window's button strip.
constexpr int kButtonCellWidth = 16, kHelpCell = 28;

// The frame menu's entries and the main window's commands they post.
struct FrameCommand
{
    UINT nPopupId;
    UINT nMainId;
};
constexpr FrameCommand kFrameCommands[] = {
    {32907, 32907}, // Sounds and Actions...: the document's own command
    {33052, 4143},  // Delete
    {33163, 32936}, // Cut
    {33164, 32937}, // Copy
    {33165, 32938}, // Paste Before Selection
    {33058, 32825}, // Add Copy of Frame
    {33059, 142},   // Add Copy of Frame to End
    {33056, 32826}, // Add Blank Frame
    {33057, 4001},  // Add Blank Frame to End
    {33166, 32864}, // Reverse Frames
    {33054, 550},   // Swap with Frame to Left
    {33055, 551},   // Swap with Frame to Right
    {33168, 32976}, // Paste to File...
};

} // namespace

// ---------------------------------------------------------------------------
// CScorePage

CScorePage::CScorePage(UINT nIDTemplate, CWnd* pParentWnd)
    : TStackedPage(nIDTemplate, pParentWnd), m_pMainFrame(QxGetMainFrame())
{
    for (const FrameCommand& c : kFrameCommands) {
        const UINT nMainId = c.nMainId;
        MapCommand(c.nPopupId, [this, nMainId] {
            // Posted, so that it runs after the menu has closed.
            if (m_pMainFrame)
                m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nMainId), 0), 0);
        });
        MapUpdate(c.nPopupId, [this, nMainId](CCmdUI* pCmdUI) {
            pCmdUI->Enable(m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, nMainId));
        });
    }
    MapCommand(kRename, &CScorePage::OnRenameFrame);
    MapUpdate(kRename, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(IDC_HELP, &CScorePage::OnHelp);
}

CScorePage::~CScorePage() = default;

void CScorePage::BuildControls()
{
    SetTemplate("", kPageWidth, kPageHeight, WS_CHILD);
    CRect rc(87, 57, 87 + 150, 57 + 8);
    MapDialogRect(&rc);
    if (m_scroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rc, this, IDC_SCROLL))
        AddTemplateItem(IDC_SCROLL, 87, 57, 150, 8);
    rc = CRect(87, 1, 87 + 150, 1 + 12);
    MapDialogRect(&rc);
    if (m_header.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_HEADER))
        AddTemplateItem(IDC_HEADER, 87, 1, 150, 12);
    rc = CRect(67, 0, 67 + 15, 14);
    MapDialogRect(&rc);
    if (m_help.Create("help", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_HELP))
        AddTemplateItem(IDC_HELP, 67, 0, 15, 14);
}

BOOL CScorePage::OnInitDialog()
{
    TStackedPage::OnInitDialog();
    m_header.m_pScorePage = this;
    m_scroll.SetOwnerPlacesThumb(TRUE);
    m_scroll.SetScrollRange(0, kScrollMax, FALSE);
    if (m_pMainFrame)
        m_help.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, kHelpCell, kButtonCellWidth, IDC_HELP);
    m_help.SetTip(AfxLoadStringOr(2793, "Help"));
    // The main window's keys work while the page has the focus.
    CMainFrame::PassKeysToMainFrame(this);
    return TRUE;
}

LRESULT CScorePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && reinterpret_cast<CWnd*>(lParam) == &m_scroll) {
        OnFrameScroll(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
        return 0;
    }
    return TStackedPage::WindowProc(message, wParam, lParam);
}

void CScorePage::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        const UINT nID = pPopupMenu->GetMenuItemID(i);
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue; // separators and sub-menus
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
        state.m_nID = nID;
        state.DoUpdate(this, nID < 0xF000);
    }
}

void CScorePage::OnFrameScroll(UINT nSBCode, int nPos)
{
    int nMin = 0, nMax = 0;
    m_scroll.GetScrollRange(&nMin, &nMax);
    const int pos = m_scroll.GetScrollPos();
    int nNew = -1;
    switch (nSBCode) {
    case SB_LINELEFT:
    case SB_PAGELEFT:
        if (pos > 0)
            nNew = pos - 1;
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        if (pos < nMax)
            nNew = pos + 1;
        break;
    case SB_THUMBTRACK:
        // The thumb reaches every place but the very end (the arrow does).
        if (nPos < nMax)
            nNew = nPos;
        break;
    default:
        break;
    }
    if (nNew < 0)
        return;
    if (m_pScoreDlg)
        m_pScoreDlg->SetFirstVisibleFrame(nNew);
    else
        m_scroll.SetScrollPos(nNew);
}

void CScorePage::OnRenameFrame()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (pDoc)
        CRenameFrameDlg::RenameKeyFrame(pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()), m_pMainFrame,
                                        this);
}

void CScorePage::OnHelp()
{
    CContextHelpDlg dlg(m_nHelpTopic, CContextHelpDlg::IDD, this);
    dlg.DoModal();
}

void CScorePage::GrowBy(int dx, int dy)
{
    const auto grow = [this](CWnd& wnd, int left, int top, int right, int bottom) {
        if (!wnd.GetSafeHwnd())
            return;
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        wnd.MoveWindow(rc.left + left, rc.top + top, rc.Width() - left + right, rc.Height() - top + bottom);
    };
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    grow(m_scroll, 0, dy, dx, dy);
    grow(m_header, 0, 0, dx, 0);
    m_header.Invalidate();
}

// ---------------------------------------------------------------------------
// CSelectionScorePage

namespace {

// The selection page's buttons: id, cell of the main window's strip, tip.
struct PageButton
{
    UINT nID;
    int x;
    int nCell;
    UINT nTip;
    const char* pszTip;
    const char* pszText;
};
constexpr PageButton kSelectionButtons[] = {
    {CSelectionScorePage::IDC_CLONE, 7, 25, 2741, "Copy selected objects to next frame", "clone"},
    {CSelectionScorePage::IDC_LENGTH, 37, 27, 2743, "Increase length of movie", "length"},
    {CSelectionScorePage::IDC_EDIT, 52, 51, 21209, "Cut/copy/paste and re-order key frames", "edit"},
};
constexpr UINT kCopyToNextFrame = 33159, kListOfKeyFramesCommand = 4145;
// The length menu's entries: the document's Increase Movie Length commands.
constexpr UINT kAddBlankFrames = 33158, kDuplicateLastFrame = 33157;

} // namespace

CSelectionScorePage::CSelectionScorePage() : CScorePage(IDD)
{
    m_nHelpTopic = 4461;
    const auto post = [this](UINT nMainId) {
        if (m_pMainFrame)
            m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nMainId), 0), 0);
    };
    MapCommand(IDC_CLONE, [post] { post(kCopyToNextFrame); });
    MapCommand(IDC_EDIT, [post] { post(kListOfKeyFramesCommand); });
    MapCommand(IDC_LENGTH, &CSelectionScorePage::OnLength);
    for (const UINT nID : {kAddBlankFrames, kDuplicateLastFrame}) {
        MapCommand(nID, [post, nID] { post(nID); });
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) {
            pCmdUI->Enable(m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, nID));
        });
    }
}

BOOL CSelectionScorePage::OnInitDialog()
{
    CScorePage::OnInitDialog();
    CBmpButton* buttons[] = {&m_clone, &m_length, &m_edit};
    for (size_t i = 0; i < std::size(kSelectionButtons); ++i) {
        const PageButton& b = kSelectionButtons[i];
        if (m_pMainFrame)
            buttons[i]->SetBitmapStrip(&m_pMainFrame->m_bmpShared3, b.nCell, kButtonCellWidth, b.nID);
        buttons[i]->SetTip(AfxLoadStringOr(b.nTip, b.pszTip));
    }
    return TRUE;
}

void CSelectionScorePage::OnLength()
{
    // The menu's right edge at the button's right edge, its top at the button's top.
    CMenu menu;
    if (!menu.LoadMenu(kLengthMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CRect rc;
    m_length.GetWindowRect(&rc);
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

CSelectionScorePage::~CSelectionScorePage() = default;

CScoreListBox* CSelectionScorePage::GetScoreList() const
{
    return m_pRows && m_pRows->GetSafeHwnd() ? m_pRows.get() : nullptr;
}

void CSelectionScorePage::BuildControls()
{
    CScorePage::BuildControls();
    CRect rc(7, 14, 7 + 230, 14 + 42);
    MapDialogRect(&rc);
    m_pRows = std::make_unique<CScoreListBox>();
    if (m_pRows->Create(rc, this, IDC_ROWS))
        AddTemplateItem(IDC_ROWS, 7, 14, 230, 42);
    CBmpButton* buttons[] = {&m_clone, &m_length, &m_edit};
    for (size_t i = 0; i < std::size(kSelectionButtons); ++i) {
        const PageButton& b = kSelectionButtons[i];
        CRect rcButton(b.x, 0, b.x + 15, 14);
        MapDialogRect(&rcButton);
        if (buttons[i]->Create(b.pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcButton, this, b.nID))
            AddTemplateItem(b.nID, b.x, 0, 15, 14);
    }
}

void CSelectionScorePage::GrowBy(int dx, int dy)
{
    CScorePage::GrowBy(dx, dy);
    if (CScoreListBox* pList = GetScoreList()) {
        CRect rc;
        pList->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pList->MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
    }
}
