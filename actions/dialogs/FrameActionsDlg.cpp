/*
 * Lists a key frame's actions in a property page, applies changes straight to that frame, and
 * hosts the page beside a sound page in one dialog. Add commands come from a popup menu picked by
 * skill level and end in AddAction; edit, delete and move commands work on the action at m_nSel
 * and then rebuild the list from the key frame. The main frame pointer has to be set before the
 * sheet is created, because the page reads its key frame while initialising. The change flags of
 * the two pages are combined once the modal loop has ended.
 */
#include "actions/dialogs/FrameActionsDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "actions/ButtonGetURL.h"
#include "actions/JavascriptActions.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/ListBoxItems.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CFrameActionsPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CFrameEventsSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CFrameEvents, CDialog)

namespace {

const QxListButton kFrameActionsPageButtons[] = {
    {QxListButtonIds::kAdd, 31, "+", "Add Action"},          {QxListButtonIds::kEdit, 0, "…", "Edit Action"},
    {QxListButtonIds::kDelete, 3, "✕", "Delete Action"},   {QxListButtonIds::kUp, 1, "▲", "Move Action Up"},
    {QxListButtonIds::kDown, 2, "▼", "Move Action Down"}, {QxListButtonIds::kHelp, 28, "?", "Help"},
};

// The add menus.
using FramePage = CFrameActionsPage;
// Entries with id 0 and no text carry no command and only divide the menu into groups. The other
// ids are mapped in the page's constructor, so a new entry here also needs a MapCommand there.
const QxMenuEntry kFrameAddMenuBasic[] = {
    {FramePage::kAddGetURL, "Go To URL (URL Link)..."}, {FramePage::kAddGoToFrame, "Go To Key Frame..."}, {0, nullptr},
    {FramePage::kAddPlayMovie, "Play Movie"},           {FramePage::kAddStopMovie, "Stop Movie"},         {FramePage::kAddStopSounds, "Stop Sounds"},
};
const QxMenuEntry kFrameAddMenuAdvanced[] = {
    {FramePage::kAddScript, "Action Script (AS1)..."},
    {0, nullptr},
    {FramePage::kAddGetURL, "Go To URL (URL Link)..."},
    {FramePage::kAddGoToFrame, "Go To Frame..."},
    {0, nullptr},
    {FramePage::kAddLoadMovie, "Load Movie..."},
    {FramePage::kAddUnloadMovie, "Unload Movie..."},
    {0, nullptr},
    {FramePage::kAddPlayMovie, "Play Movie"},
    {FramePage::kAddStopMovie, "Stop Movie"},
    {FramePage::kAddStopSounds, "Stop Sounds"},
    {0, nullptr},
    {FramePage::kAddSetDynamicText, "Set Dynamic Text..."},
    {FramePage::kAddLoadDynamicText, "Load Dynamic Text..."},
    {0, nullptr},
    {FramePage::kAddFSCommand, "FS Command..."},
    {FramePage::kAddJavascript, "Javascript..."},
};
// The script entry shares kAddScript with the advanced menu, so both make a CActionScripting; only
// the label differs.
const QxMenuEntry kFrameAddMenuAS3[] = {
    {FramePage::kAddScript, "Action Script (AS3)..."}, {0, nullptr},
    {FramePage::kAddGetURL, "Go To URL (URL Link)..."}, {FramePage::kAddGoToFrame, "Go To Frame..."}, {0, nullptr},
    {FramePage::kAddPlayMovie, "Play Movie"},           {FramePage::kAddStopMovie, "Stop Movie"},     {FramePage::kAddStopSounds, "Stop Sounds"},
};
// "Load TextArea..." reuses kAddLoadDynamicText, and OnAddLoadDynamicText picks the action class
// by skill level. The Javascript entry has its own id because it makes a CJavascriptHtml5 instead
// of a CJavascript.
const QxMenuEntry kFrameAddMenuHtml5[] = {
    {FramePage::kAddGetURL, "Go To URL (URL Link)..."}, {FramePage::kAddGoToFrame, "Go To Key Frame..."}, {0, nullptr},
    {FramePage::kAddPlayMovie, "Play Movie"},           {FramePage::kAddStopMovie, "Stop Movie"},         {0, nullptr},
    {FramePage::kAddLoadDynamicText, "Load TextArea..."}, {FramePage::kAddHtml5Javascript, "Custom Javascript..."},
};

constexpr const char* kFirstFrameStopWarning = "It is unreliable to put a stop movie action in the first frame. ";

BOOL IsHtml5SkillLevelForFrameActions(int nLevel)
{
    return QxIsHtml5Level(nLevel);
}

// Without an application object the level counts as basic, so callers get a usable level and the
// shortest choice of actions.
int FrameActionsSkillLevel()
{
    CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->nSkillLevel : QX_SKILL_BASIC;
}

// Whether the movie holds a text field among its shape definitions.
BOOL MovieHasTextFieldForFrameActions(const CZivMovie* pMovie)
{
    // A null movie fails the loop condition at once and gives FALSE; otherwise the search stops at
    // the first text field.
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetShapeParent(i); pParent && pParent->IsTextField())
            return TRUE;
    return FALSE;
}

} // namespace

// ---------------------------------------------------------------------------
// CFrameActionsPage

CFrameActionsPage::CFrameActionsPage() : CPropertyPage(IDD, "Actions")
{
    MapCommand(kAdd, &CFrameActionsPage::OnAdd);
    MapCommand(kEdit, &CFrameActionsPage::OnEdit);
    MapCommand(kDelete, &CFrameActionsPage::OnDelete);
    MapCommand(kUp, &CFrameActionsPage::OnMoveUp);
    MapCommand(kDown, &CFrameActionsPage::OnMoveDown);
    MapCommand(kHelp, &CFrameActionsPage::OnHelp);
    MapNotify(LBN_SELCHANGE, kList, &CFrameActionsPage::OnSelChange);
    MapNotify(LBN_DBLCLK, kList, &CFrameActionsPage::OnDoubleClick);

    // These commands build a fresh action and hand it to AddAction, which either stores it in the
    // key frame or deletes it. The lambdas must not touch the pointer afterwards.
    MapCommand(kAddStopMovie, [this] { AddAction(new CStopMovie); });
    MapCommand(kAddPlayMovie, [this] { AddAction(new CPlayMovie); });
    MapCommand(kAddStopSounds, [this] { AddAction(new CStopSounds); });
    MapCommand(kAddGetURL, [this] { AddAction(new CGetURL); });
    MapCommand(kAddGoToFrame, [this] { AddAction(new CGoToFrame); });
    MapCommand(kAddLoadMovie, [this] { AddAction(new CLoadMovie); });
    MapCommand(kAddUnloadMovie, [this] { AddAction(new CUnloadMovie); });
    MapCommand(kAddFSCommand, [this] { AddAction(new CFSCommand); });
    MapCommand(kAddJavascript, [this] { AddAction(new CJavascript); });
    MapCommand(kAddHtml5Javascript, [this] { AddAction(new CJavascriptHtml5); });
    MapCommand(kAddScript, [this] { AddAction(new CActionScripting); });
    MapCommand(kAddSetDynamicText, [this] { AddAction(new CSetDynamicText); });
    MapCommand(kAddLoadDynamicText, &CFrameActionsPage::OnAddLoadDynamicText);
    // The two text entries also need update handlers, since they make sense only when the movie
    // has a text field to fill.
    MapUpdate(kAddSetDynamicText, &CFrameActionsPage::OnUpdateTextFieldEntry);
    MapUpdate(kAddLoadDynamicText, &CFrameActionsPage::OnUpdateLoadDynamicText);
}

// The buttons are 16 units wide at a pitch of 18, starting at x 2. Help stands apart at 110 so
// that its right edge, 126, lines up with that of the list (2 + 124).
void CFrameActionsPage::BuildControls()
{
    SetTemplate("Actions", 128, 72, WS_CHILD);
    AddButton("+", kAdd, 2, 2, 16, 14);
    AddButton("…", kEdit, 20, 2, 16, 14);
    AddButton("✕", kDelete, 38, 2, 16, 14);
    AddButton("▲", kUp, 56, 2, 16, 14);
    AddButton("▼", kDown, 74, 2, 16, 14);
    AddButton("?", kHelp, 110, 2, 16, 14);
    AddListBox(kList, 2, 18, 124, 52);
}

BOOL CFrameActionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    QxDecorateListButtons(this, m_pMainFrame, kFrameActionsPageButtons, static_cast<int>(std::size(kFrameActionsPageButtons)));
    QxSetListEditorFont(m_ListFont, GetList());
    CKeyFrame* pFrame = GetKeyFrame();
    // The selection is chosen before FillList, whose closing UpdateControls call already reads
    // m_nSel. An empty frame leaves it at -1.
    if (pFrame && pFrame->GetActionCount() > 0)
        m_nSel = 0;
    FillList();
    SelectCurrent();
    return TRUE;
}

// The key frame is looked up on each call instead of being cached, so the page follows
// m_nCurrentKeyFrame. The result is null without a main frame or document, and callers have to
// test it.
CKeyFrame* CFrameActionsPage::GetKeyFrame() const
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    return pDoc ? pDoc->GetKeyFrame(m_pMainFrame->m_nCurrentKeyFrame) : nullptr;
}

CListBox* CFrameActionsPage::GetList() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(kList));
}

void CFrameActionsPage::FillList()
{
    CListBox* pList = GetList();
    if (!pList)
        return;
    // While this flag is set OnSelChange ignores notifications, so emptying the list cannot
    // overwrite m_nSel before SelectCurrent restores it.
    m_bFilling = TRUE;
    pList->ResetContent();
    CKeyFrame* pFrame = GetKeyFrame();
    for (int i = 0; pFrame && i < pFrame->GetActionCount(); ++i) {
        CString text;
        // A null action still gets an empty line. Skipping it would shift the later entries and
        // break the rule that entry i is action i.
        if (CAction* pAction = pFrame->GetAction(i))
            pAction->GetDescription(text);
        pList->AddString(text);
    }
    m_bFilling = FALSE;
    UpdateControls();
}

// Puts m_nSel back into the list box after a refill; -1 clears the highlight. It changes only the
// display, never m_nSel.
void CFrameActionsPage::SelectCurrent()
{
    m_bFilling = TRUE;
    if (CListBox* pList = GetList())
        pList->SetCurSel(m_nSel);
    m_bFilling = FALSE;
}

// Pulls a selection past the end back to the last action: with 3 actions, 5 becomes 2. With no
// actions the result is -1, so callers that index with it check the count first.
void CFrameActionsPage::ClampSelection()
{
    CKeyFrame* pFrame = GetKeyFrame();
    const int nCount = pFrame ? pFrame->GetActionCount() : 0;
    if (m_nSel >= nCount)
        m_nSel = nCount - 1;
}

// Derives the button states from m_nSel and the current counts. It also runs at idle time through
// OnKickIdle, so it has to stay cheap and must not change the selection.
void CFrameActionsPage::UpdateControls()
{
    if (!GetSafeHwnd())
        return;
    CKeyFrame* pFrame = GetKeyFrame();
    const int nActions = pFrame ? pFrame->GetActionCount() : 0;
    CListBox* pList = GetList();
    const int nEntries = pList ? pList->GetCount() : 0;
    BOOL bEdit = FALSE;
    if (nActions > 0 && m_nSel != -1) {
        // The clamp is local: a stale m_nSel is read as the last action here, while m_nSel itself
        // is left to ClampSelection.
        const int nIndex = m_nSel < nActions ? m_nSel : nActions - 1;
        CAction* pAction = pFrame->GetAction(nIndex);
        bEdit = pAction && pAction->HasEditor();
    }
    QxEnableDlgItem(this, kEdit, bEdit);
    QxEnableDlgItem(this, kDelete, m_nSel != -1);
    QxEnableDlgItem(this, kUp, m_nSel > 0);
    // With 3 entries Down is enabled for selections 0 and 1 and disabled for 2, the last one.
    QxEnableDlgItem(this, kDown, m_nSel != -1 && m_nSel < nEntries - 1);
    QxEnableDlgItem(this, kAdd, TRUE);
    QxEnableDlgItem(this, kHelp, TRUE);
}

// Callers pass FALSE when they refresh the timeline themselves, as AddAction does, or when only
// the order of the actions changed.
void CFrameActionsPage::MarkChanged(BOOL bTimeline)
{
    if (CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
    m_bChanged = 1;
    if (bTimeline && m_pMainFrame)
        m_pMainFrame->RefreshTimeline();
}

// The HTML5 test comes first, so the document's script version matters only at the two advanced
// levels. There a missing document falls through to the plain advanced menu.
UINT CFrameActionsPage::GetAddMenuId() const
{
    const int nLevel = FrameActionsSkillLevel();
    if (IsHtml5SkillLevelForFrameActions(nLevel))
        return kMenuHtml5;
    if (nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES) {
        CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
        return pDoc && pDoc->IsAS3() ? kMenuAS3 : kMenuAdvanced;
    }
    return kMenuBasic;
}

// Only shows the menu. The chosen entry comes back as its own command and reaches AddAction
// through the constructor's map.
void CFrameActionsPage::OnAdd()
{
    switch (GetAddMenuId()) {
    case kMenuHtml5:
        QxTrackMenuBelowButton(this, kAdd, kFrameAddMenuHtml5, static_cast<int>(std::size(kFrameAddMenuHtml5)));
        break;
    case kMenuAS3:
        QxTrackMenuBelowButton(this, kAdd, kFrameAddMenuAS3, static_cast<int>(std::size(kFrameAddMenuAS3)));
        break;
    case kMenuAdvanced:
        QxTrackMenuBelowButton(this, kAdd, kFrameAddMenuAdvanced, static_cast<int>(std::size(kFrameAddMenuAdvanced)));
        break;
    default:
        QxTrackMenuBelowButton(this, kAdd, kFrameAddMenuBasic, static_cast<int>(std::size(kFrameAddMenuBasic)));
        break;
    }
}

// Gives the popup's entries their update pass before they are seen; the system menu has no entries
// of this page and is left alone.
void CFrameActionsPage::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

void CFrameActionsPage::OnUpdateTextFieldEntry(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    pCmdUI->Enable(pDoc && MovieHasTextFieldForFrameActions(pDoc->GetCurrentMovie()));
}

void CFrameActionsPage::OnUpdateLoadDynamicText(CCmdUI* pCmdUI)
{
    // Both kinds the entry makes fill a text field of the movie.
    OnUpdateTextFieldEntry(pCmdUI);
}

// One menu command stands for two action classes, so the level is read again here, when the entry
// is chosen.
void CFrameActionsPage::OnAddLoadDynamicText()
{
    if (IsHtml5SkillLevelForFrameActions(FrameActionsSkillLevel()))
        AddAction(new CLoadTextAreaHtml5);
    else
        AddAction(new CLoadVariables);
}

// Takes ownership of pAction on every path: it ends up either in the key frame or deleted. The
// list line is appended without a refill, because a new action goes at the end.
void CFrameActionsPage::AddAction(CAction* pAction)
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (!pAction)
        return;
    // The frame is tested first, so no editor opens when there is nowhere to store the action.
    // Edit(TRUE) marks a new action; OnEdit passes FALSE for an existing one.
    if (!pFrame || !pAction->Edit(TRUE)) {
        delete pAction;
        return;
    }
    pFrame->AddAction(pAction);
    CString text;
    pAction->GetDescription(text);
    CListBox* pList = GetList();
    m_bFilling = TRUE;
    const int nIndex = pList ? pList->AddString(text) : -1;
    m_bFilling = FALSE;
    // A list box reports failure with negative values such as -1 and -2; all of them become -1,
    // the page's single value for no selection.
    m_nSel = nIndex < 0 ? -1 : nIndex;
    SelectCurrent();
    UpdateControls();
    MarkChanged(FALSE);
    // m_pMainFrame needs no test here, since GetKeyFrame returned a frame and does so only with a
    // main frame.
    CZivDoc* pDoc = m_pMainFrame->GetDocument();
    if (pDoc && pDoc->GetKeyFrameIndex(pFrame) == 0) {
        // The whole frame is searched, not just the new action. Adding a sound stop to a first
        // frame that already holds a movie stop therefore shows the message too, and the break
        // keeps it to one.
        for (int i = 0; i < pFrame->GetActionCount(); ++i) {
            CAction* pEach = pFrame->GetAction(i);
            if (pEach && pEach->IsStopMovie()) {
                AfxMessageBox(kFirstFrameStopWarning, MB_OK | MB_ICONINFORMATION);
                break;
            }
        }
    }
    // This is the only timeline refresh of an add, as MarkChanged was given FALSE; it runs after
    // the message has been closed.
    m_pMainFrame->RefreshTimeline();
}

void CFrameActionsPage::OnEdit()
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (m_nSel < 0 || !pFrame || pFrame->GetActionCount() == 0)
        return;
    ClampSelection();
    CAction* pAction = pFrame->GetAction(m_nSel);
    // A cancelled editor leaves the list, the modified flag and the timeline untouched.
    if (!pAction || !pAction->Edit(FALSE))
        return;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkChanged(TRUE);
}

// The list's selection is copied first because OnEdit works on m_nSel. A double click with nothing
// selected gives -1, and OnEdit returns at once.
void CFrameActionsPage::OnDoubleClick()
{
    if (CListBox* pList = GetList())
        m_nSel = pList->GetCurSel();
    OnEdit();
}

void CFrameActionsPage::OnDelete()
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (m_nSel < 0 || !pFrame || pFrame->GetActionCount() == 0)
        return;
    ClampSelection();
    pFrame->RemoveActionAt(m_nSel);
    // The selection moves to the action before the deleted one: deleting entry 2 selects entry 1,
    // and deleting entry 0 leaves -1, no selection.
    --m_nSel;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkChanged(TRUE);
}

void CFrameActionsPage::OnMoveUp()
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (m_nSel < 0 || !pFrame || pFrame->GetActionCount() == 0)
        return;
    ClampSelection();
    // The first action has no predecessor; without this test the swap would use index -1.
    if (m_nSel == 0)
        return;
    pFrame->SwapActions(m_nSel, m_nSel - 1);
    // The selection follows the moved action, so repeated clicks carry the same action further up.
    --m_nSel;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkChanged(FALSE);
}

void CFrameActionsPage::OnMoveDown()
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (m_nSel < 0 || !pFrame || pFrame->GetActionCount() == 0)
        return;
    ClampSelection();
    // The last action stays where it is: with 3 actions, index 2 meets 3 - 1 and returns before a
    // swap with index 3.
    if (m_nSel >= pFrame->GetActionCount() - 1)
        return;
    pFrame->SwapActions(m_nSel, m_nSel + 1);
    ++m_nSel;
    FillList();
    SelectCurrent();
    UpdateControls();
    MarkChanged(FALSE);
}

void CFrameActionsPage::OnSelChange()
{
    // The list's own emptying and filling is no choice of the author's.
    if (m_bFilling)
        return;
    // GetCurSel gives -1 when nothing is selected, which is also what m_nSel uses, so the value is
    // stored unchanged.
    if (CListBox* pList = GetList())
        m_nSel = pList->GetCurSel();
    UpdateControls();
}

void CFrameActionsPage::OnHelp()
{
    CContextHelpDlg help(kHelpId, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// CFrameEventsSheet and CFrameEvents

CFrameEventsSheet::CFrameEventsSheet()
{
    AddPage(&m_ActionsPage);
    AddPage(&m_SoundPage);
}

CFrameEvents::CFrameEvents(CWnd* pParent) : CDialog(IDD, pParent) {}

// The empty static covers the whole 138 by 101 client area and only marks where the sheet goes;
// OnInitDialog hides it after measuring it.
void CFrameEvents::BuildControls()
{
    SetTemplate("Frame Actions and Sound", 138, 101);
    AddStatic("", IDC_PLACEHOLDER, 0, 0, 138, 101);
}

BOOL CFrameEvents::OnInitDialog()
{
    CDialog::OnInitDialog();
    // This must come before Create, because the actions page finds its key frame through this
    // pointer when it fills its list.
    m_Sheet.m_ActionsPage.m_pMainFrame = QxGetMainFrame();
    if (m_Sheet.Create(this)) {
        if (CWnd* pPlace = GetDlgItem(IDC_PLACEHOLDER)) {
            CRect rc;
            pPlace->GetWindowRect(&rc);
            // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
            // client coordinates, hence the conversion.
            ScreenToClient(&rc);
            pPlace->ShowWindow(SW_HIDE);
            m_Sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            m_Sheet.LayoutPages();
        }
        const int nActive = m_Sheet.GetActiveIndex() < 0 ? 0 : m_Sheet.GetActiveIndex();
        // Each page is activated once so that both are brought up inside the resized sheet, and
        // then the page that was active returns to the front.
        for (int i = 0; i < m_Sheet.GetPageCount(); ++i)
            m_Sheet.SetActivePage(i);
        m_Sheet.SetActivePage(nActive);
    }
    return TRUE;
}

// The page objects are members of m_Sheet and outlive their windows, so their flags can still be
// read after the modal loop.
INT_PTR CFrameEvents::DoModal()
{
    const INT_PTR nResult = CDialog::DoModal();
    // However the dialog was closed, the changes made stay and are reported.
    m_bChanged = m_Sheet.m_ActionsPage.m_bChanged || m_Sheet.m_SoundPage.m_bChanged ? 1 : 0;
    return nResult;
}

// The sheet's window is destroyed before the base class handles the dialog's own destruction; the
// test covers a sheet that was never created.
void CFrameEvents::OnDestroy()
{
    if (m_Sheet.GetSafeHwnd())
        m_Sheet.DestroyWindow();
    CDialog::OnDestroy();
}
