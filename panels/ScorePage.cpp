/*
 * Builds the timeline pages' controls and turns clicks, menu choices and scroll steps into work.
 * The constructors tie command ids to handlers; some handlers act here, others post a command id
 * to the main window. BuildControls creates the controls and OnInitDialog then gives them
 * pictures, tips and a scroll range, and the object page calls the base version first in both.
 * When a menu opens, OnInitMenuPopup runs the update rules mapped in the constructors. The object
 * page reads its selection from the timeline window's rows whenever it needs it and keeps no copy.
 */
#include "panels/ScorePage.h"
#include "panels/ScorePageShared.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "panels/RenameFrameDlg.h"
#include "panels/RenameShapeDlg.h"
#include "panels/ScoreObjectOps.h"
#include "panels/ScoreListBox.h"
#include "panels/ScoreWindow.h"
#include "platform/CmdTarget.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CScorePage, TStackedPage)
IMPLEMENT_DYNAMIC(CSelectionScorePage, CScorePage)

namespace {

// The page's size in dialog units.
constexpr int kPageWidth = 241, kPageHeight = 66;
// The help button's picture: a cell of the main window's button strip.
using QxScore::kButtonCellWidth;
constexpr int kHelpCell = 28;

// The frame menu's entries and the main window's commands they post.
struct FrameCommand
{
    UINT nPopupId;
    UINT nMainId;
};
// Delete, for instance, reaches the page as 33052 and goes on to the main window as 4143. The
// constructor maps each pair twice, for the command and for its enabled state, so a new line here
// needs no further code there.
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
        // The id is captured by value: the handler runs long after the loop, and each entry must
        // keep its own number.
        MapCommand(c.nPopupId, [this, nMainId] {
            // Posted, so that it runs after the menu has closed.
            if (m_pMainFrame)
                m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nMainId), 0), 0);
        });
        // The state is asked for under the main window's id, not the menu's. Without a main window
        // the entry is grey.
        MapUpdate(c.nPopupId, [this, nMainId](CCmdUI* pCmdUI) {
            pCmdUI->Enable(m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, nMainId));
        });
    }
    MapCommand(kRename, &CScorePage::OnRenameFrame);
    // Enabled without a condition; OnRenameFrame copes with a missing main window or document.
    MapUpdate(kRename, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(IDC_HELP, &CScorePage::OnHelp);
}

CScorePage::~CScorePage() = default;

void CScorePage::BuildControls()
{
    SetTemplate("", kPageWidth, kPageHeight, WS_CHILD);
    // MapDialogRect changes rc in place from dialog units to pixels. Create needs the pixels while
    // AddTemplateItem is given the units, which is why the same numbers stand twice; change both
    // together. A control that could not be created is not recorded.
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
    // Leaves the placing of the thumb to OnFrameScroll, which reckons the new position from the
    // one the bar still shows.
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
    // lParam is compared with the address of the scroll bar object, so other senders' messages go
    // on to the base class. The position is the high word, 0 to 65535, hence never negative;
    // OnFrameScroll uses it for thumb tracking alone.
    if (message == WM_HSCROLL && reinterpret_cast<CWnd*>(lParam) == &m_scroll) {
        OnFrameScroll(LOWORD(wParam), static_cast<int>(HIWORD(wParam)));
        return 0;
    }
    return TStackedPage::WindowProc(message, wParam, lParam);
}

void CScorePage::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    // The window's system menu is left as it is.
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
        // The second argument asks for an entry without a handler to be disabled. Ids from 0xF000
        // up are the range of Windows' system commands and are exempt.
        state.DoUpdate(this, nID < 0xF000);
    }
}

void CScorePage::OnFrameScroll(UINT nSBCode, int nPos)
{
    int nMin = 0, nMax = 0;
    m_scroll.GetScrollRange(&nMin, &nMax);
    const int pos = m_scroll.GetScrollPos();
    // -1 stands for no move; a step against either end leaves it so.
    int nNew = -1;
    switch (nSBCode) {
    // The page codes move by one frame, just as the arrows do.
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
    // With a range of 0 to 1600, dragging to 1599 is followed and 1600 is ignored; an arrow step
    // from 1599 then reaches 1600.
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
    // With a timeline window the bar is not set here, since the frame position is the window's to
    // change. A page without one moves its own bar.
    if (m_pScoreDlg)
        m_pScoreDlg->SetFirstVisibleFrame(nNew);
    else
        m_scroll.SetScrollPos(nNew);
}

void CScorePage::OnRenameFrame()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    // A document implies a main window, because pDoc is null without one; m_pMainFrame needs no
    // second test.
    if (pDoc)
        CRenameFrameDlg::RenameKeyFrame(pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()), m_pMainFrame,
                                        this);
}

void CScorePage::OnHelp()
{
    CContextHelpDlg dlg(m_nHelpTopic, CContextHelpDlg::IDD, this);
    dlg.DoModal();
}

// Safe to call before the controls exist, when it does nothing. 10 columns keep the range at 0 to
// 1600, 2000 columns make it 0 to 1999, and going back to a shorter scene brings it down to 1600
// again.
void CScorePage::SetFrameCount(int nColumns)
{
    if (!m_scroll.GetSafeHwnd())
        return;
    int nMin = 0, nMax = 0;
    m_scroll.GetScrollRange(&nMin, &nMax);
    // At least the usual range; a longer scene to its last key frame.
    const int nLast = std::max(nColumns - 1, kScrollMax);
    if (nMax != nLast)
        m_scroll.SetScrollRange(0, nLast, TRUE);
}

void CScorePage::GrowBy(int dx, int dy)
{
    // The four numbers say how far each edge moves. The width therefore loses left and gains
    // right, and the height loses top and gains bottom. A control that has no window is skipped.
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
    // Top and bottom both move by dy: with dy = 20 the bar slides down 20 pixels and keeps its
    // height, while its right edge follows dx.
    grow(m_scroll, 0, dy, dx, dy);
    grow(m_header, 0, 0, dx, 0);
    m_header.Invalidate();
}

// ---------------------------------------------------------------------------
// CSelectionScorePage

namespace {

// The selection page's buttons: id, cell of the main window's strip, tip.
using QxScore::PageButton;
// The order must match the button arrays in BuildControls and OnInitDialog, which are paired with
// this table by index. The left edges are 15 units apart, the width of a button, so the last one
// ends at 67, where the help button begins.
constexpr PageButton kSelectionButtons[] = {
    {CSelectionScorePage::IDC_CLONE, 7, 25, 2741, "Copy selected objects to next frame", "clone"},
    {CSelectionScorePage::IDC_SHIFT, 22, 26, 2742, "Shift selected objects right or left", "shift"},
    {CSelectionScorePage::IDC_LENGTH, 37, 27, 2743, "Increase length of movie", "length"},
    {CSelectionScorePage::IDC_EDIT, 52, 51, 21209, "Cut/copy/paste and re-order key frames", "edit"},
};
constexpr UINT kCopyToNextFrame = 33159;
using QxScore::kListOfKeyFramesCommand;
// The main window's commands behind the row menu: the selection scopes (in
// scope order), the depth steps and Add to Symbol Library...
constexpr UINT kScopeCommands[] = {554, 557, 558, 559};
constexpr UINT kBringForward = 602, kSendBackward = 603, kMainAddToSymbolLibrary = 33205;
// The length menu's entries: the document's Increase Movie Length commands.
using QxScore::kAddBlankFrames;
using QxScore::kDuplicateLastFrame;

} // namespace

CSelectionScorePage::CSelectionScorePage() : CScorePage(IDD)
{
    m_nHelpTopic = 4461;
    // The main window is tested when the command runs, not when it is mapped. The handlers below
    // hold copies of this lambda, so they outlive the constructor's local one.
    const auto post = [this](UINT nMainId) {
        if (m_pMainFrame)
            m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nMainId), 0), 0);
    };
    MapCommand(IDC_CLONE, [post] { post(kCopyToNextFrame); });
    MapCommand(IDC_EDIT, [post] { post(kListOfKeyFramesCommand); });
    MapCommand(IDC_LENGTH, &CSelectionScorePage::OnLength);
    MapCommand(IDC_SHIFT, &CSelectionScorePage::OnShift);
    // The rule is kept and evaluated afresh each time the entry's state is asked for, so it sees
    // the selection of that moment.
    const auto enable = [this](UINT nID, auto rule) {
        MapUpdate(nID, [rule](CCmdUI* pCmdUI) { pCmdUI->Enable(rule()); });
    };
    const auto count = [this] { return GetSelectedRows().size(); };
    // The selection scope: the main window's, with a check at the one in force.
    for (size_t i = 0; i < std::size(kScopeCommands); ++i) {
        const UINT nID = kScopeCommands[i];
        MapCommand(nID, [post, nID] { post(nID); });
        MapUpdate(nID, [this, nID, i](CCmdUI* pCmdUI) {
            pCmdUI->Enable(m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, nID));
            // The place in kScopeCommands doubles as the scope's value: scope 2 puts the check at
            // 558. Reordering the array would move the checks.
            pCmdUI->SetCheck(m_pMainFrame && m_pMainFrame->GetSelectionScope() == static_cast<int>(i));
        });
    }
    MapCommand(kCopyToNextFrame, [post] { post(kCopyToNextFrame); });
    enable(kCopyToNextFrame, [] { return TRUE; });
    MapCommand(kRenameObject, &CSelectionScorePage::OnRenameObject);
    enable(kRenameObject, [count] { return count() == 1; });
    MapCommand(kShiftRight, [this] { OnShiftObjects(TRUE); });
    // Shift stays enabled with nothing selected; OnShiftObjects then returns without doing
    // anything.
    enable(kShiftRight, [] { return TRUE; });
    MapCommand(kShiftLeft, [this] { OnShiftObjects(FALSE); });
    enable(kShiftLeft, [] { return TRUE; });
    MapCommand(kDeleteInAllFrames, &CSelectionScorePage::OnDeleteInAllFrames);
    enable(kDeleteInAllFrames, [count] { return count() >= 1; });
    MapCommand(kMoveUp, [this] { OnMoveDepth(TRUE); });
    MapCommand(kMoveDown, [this] { OnMoveDepth(FALSE); });
    for (const UINT nID : {kMoveUp, kMoveDown})
        enable(nID, [this, count] {
            return count() >= 1 && m_pMainFrame && m_pMainFrame->m_bObjectsSelected && !m_pMainFrame->m_bPlaying &&
                   !m_pMainFrame->m_bBonesMode;
        });
    // The selection is counted again when the command runs, since the update rule only governs the
    // menu entry. The id posted, 33205, differs from the entry's own, 33206.
    MapCommand(kAddToSymbolLibrary, [this, post, count] {
        if (count() == 1)
            post(kMainAddToSymbolLibrary);
    });
    enable(kAddToSymbolLibrary, [count] { return count() == 1; });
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
    CBmpButton* buttons[] = {&m_clone, &m_shift, &m_length, &m_edit};
    DecoratePageButtons(buttons, kSelectionButtons, std::size(kSelectionButtons));
    return TRUE;
}

void CSelectionScorePage::OnLength()
{
    // The menu's right edge at the button's right edge, its top at the button's top.
    CMenu menu;
    if (!menu.LoadMenu(kLengthMenu))
        return;
    // The loaded menu is a bar whose first sub-menu is the popup to show. The popup belongs to
    // menu, which must live until tracking ends.
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CRect rc;
    m_length.GetWindowRect(&rc);
    // Passing this page as the owner brings the popup's opening and its choices back here, to
    // OnInitMenuPopup and the handlers mapped in the constructor.
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

void CSelectionScorePage::OnShift()
{
    CMenu menu;
    if (!menu.LoadMenu(kShiftMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CRect rc;
    m_shift.GetWindowRect(&rc);
    // The choice comes back as kShiftRight or kShiftLeft and ends in OnShiftObjects.
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

// Row numbers come out in ascending order, which OnMoveDepth relies on when it takes the front one
// as the topmost. Without a timeline window the result is empty.
std::vector<int> CSelectionScorePage::GetSelectedRows() const
{
    std::vector<int> rows;
    if (!m_pScoreDlg)
        return rows;
    for (int i = 0; i < static_cast<int>(m_pScoreDlg->GetRows().size()); ++i)
        if (m_pScoreDlg->IsRowHighlighted(i))
            rows.push_back(i);
    return rows;
}

std::vector<CShapeParent*> CSelectionScorePage::SelectedObjects() const
{
    std::vector<CShapeParent*> objects;
    // m_pScoreDlg needs no test here: without it there are no selected rows and the loop body does
    // not run. Objects keep the order of their rows.
    for (int nRow : GetSelectedRows())
        objects.push_back(m_pScoreDlg->GetRows()[static_cast<size_t>(nRow)].pParent);
    return objects;
}

void CSelectionScorePage::ShowRowMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.LoadMenu(kRowMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    const int nLevel = QxApp().nSkillLevel;
    // The menu is loaded anew for each showing, so the entry removed here is back the next time
    // and the level is judged afresh.
    if (nLevel != QX_SKILL_ADVANCED && nLevel != QX_SKILL_BONES)
        pPopup->DeleteMenu(kAddToSymbolLibrary, MF_BYCOMMAND);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CSelectionScorePage::OnRenameObject()
{
    const std::vector<CShapeParent*> objects = SelectedObjects();
    if (objects.size() != 1 || !objects[0] || !m_pMainFrame)
        return;
    CShapeParent* pParent = objects[0];
    // The dialog is given the object itself, so the name is read before and after to learn whether
    // it really changed. OK alone is not enough to mark the document modified.
    CString before;
    pParent->GetName(before);
    CRenameShapeDlg dlg(pParent, m_pMainFrame, m_pMainFrame);
    if (dlg.DoModal() != IDOK)
        return;
    CString after;
    pParent->GetName(after);
    // A refused name, or the name the object had, changes nothing.
    if (after == before)
        return;
    m_pMainFrame->RefreshObjectList(1);
    m_pMainFrame->RefreshMovieOverview(1);
    m_pMainFrame->RefreshPropertiesPanel();
    m_pMainFrame->InvalidateView(TRUE);
    if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void CSelectionScorePage::OnShiftObjects(BOOL bRight)
{
    const std::vector<CShapeParent*> objects = SelectedObjects();
    if (objects.empty() || !m_pMainFrame)
        return;
    // The answers are not needed: both functions refresh the views and mark the document
    // themselves when something changed.
    if (bRight)
        QxShiftObjectsRight(m_pMainFrame, objects);
    else
        QxShiftObjectsLeft(m_pMainFrame, objects);
}

void CSelectionScorePage::OnDeleteInAllFrames()
{
    const std::vector<CShapeParent*> objects = SelectedObjects();
    // Tested before the question, so that an empty selection does not bring up a message box.
    if (objects.empty() || !m_pMainFrame)
        return;
    if (AfxMessageBox("Are you sure you want to delete the selected object in all frames?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    QxDeleteObjectsInAllFrames(m_pMainFrame, objects);
}

void CSelectionScorePage::OnMoveDepth(BOOL bUp)
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty() || !m_pMainFrame || !m_pScoreDlg)
        return;
    // The first selected row cannot go above the top row or below the last.
    const int nLast = static_cast<int>(m_pScoreDlg->GetRows().size()) - 1;
    // With five rows, moving up stops when the first selected row is 0, moving down when it is 4.
    if (bUp ? rows.front() == 0 : rows.front() == nLast)
        return;
    const UINT nID = bUp ? kBringForward : kSendBackward;
    // Posting goes past the menu's own update rule, so the main window's rule is asked here as
    // well.
    if (QxIsCommandEnabled(m_pMainFrame, nID))
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

// Button i takes definition i, so both arrays must hold at least nCount entries. The position
// passed to AddTemplateItem stays in dialog units, while rcButton is in pixels after the mapping.
void CScorePage::CreatePageButtons(CBmpButton* const* pButtons, const PageButton* pDefs, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i) {
        const PageButton& b = pDefs[i];
        CRect rcButton(b.x, 0, b.x + 15, 14);
        MapDialogRect(&rcButton);
        if (pButtons[i]->Create(b.pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcButton, this, b.nID))
            AddTemplateItem(b.nID, b.x, 0, 15, 14);
    }
}

// Needs the buttons CreatePageButtons made. Without a main window there is no strip to draw from,
// but the tips are still set, from the string table or else from the text in the definition.
void CScorePage::DecoratePageButtons(CBmpButton* const* pButtons, const PageButton* pDefs, size_t nCount)
{
    for (size_t i = 0; i < nCount; ++i) {
        const PageButton& b = pDefs[i];
        if (m_pMainFrame)
            pButtons[i]->SetBitmapStrip(&m_pMainFrame->m_bmpShared3, b.nCell, kButtonCellWidth, b.nID);
        pButtons[i]->SetTip(AfxLoadStringOr(b.nTip, b.pszTip));
    }
}

// Defined here, where CScoreListBox is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
CSelectionScorePage::~CSelectionScorePage() = default;

// Null before BuildControls and also when the list's window could not be created, so callers need
// one test for both cases.
CScoreListBox* CSelectionScorePage::GetScoreList() const
{
    return m_pRows && m_pRows->GetSafeHwnd() ? m_pRows.get() : nullptr;
}

void CSelectionScorePage::BuildControls()
{
    CScorePage::BuildControls();
    // The list spans 14 to 56 units, between the buttons and the scroll bar that starts at 57.
    CRect rc(7, 14, 7 + 230, 14 + 42);
    MapDialogRect(&rc);
    m_pRows = std::make_unique<CScoreListBox>();
    if (m_pRows->Create(rc, this, IDC_ROWS))
        AddTemplateItem(IDC_ROWS, 7, 14, 230, 42);
    CBmpButton* buttons[] = {&m_clone, &m_shift, &m_length, &m_edit};
    CreatePageButtons(buttons, kSelectionButtons, std::size(kSelectionButtons));
}

void CSelectionScorePage::GrowBy(int dx, int dy)
{
    CScorePage::GrowBy(dx, dy);
    if (CScoreListBox* pList = GetScoreList()) {
        CRect rc;
        pList->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The top left corner stays and the bottom moves by dy, as the scroll bar does, so the gap
        // between the two is kept.
        pList->MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
    }
}
