/*
 * Edits the members of one jQuery widget group in a modal dialog: a list with buttons to add,
 * edit, delete and reorder. The group itself is the data; the list box only mirrors it, and m_nSel
 * holds the chosen row between refills. Most changes follow one path: close the member's
 * properties panel, check the selection, change the group, refill the list, show the selection
 * again and mark the document modified. The panel runs beside the list for m_pEditedMember and
 * sends its commands back here, where the member is changed and the panel reloaded or replaced.
 */
#include "app/JQueryGroupWidgets.h"

#include "actions/dialogs/ActionListButtons.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/ListBoxItems.h"
#include "model/KeyFrame.h"
#include "model/ShapePropertyValues.h"
#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "panels/PropertiesDlg.h"
#include "panels/SelectionSummary.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/JQueryWidgetTools.h"
#include "view/ZivView.h"

#include <iterator>
#include <vector>

namespace {

using D = CJQueryGroupWidgets;

constexpr UINT kHelpTopic = 6226;
constexpr UINT kTipAdd = 21196, kTipEdit = 21197, kTipDelete = 21198, kTipUp = 21199, kTipDown = 21200,
               kTipHelp = 2793;

// The add menu in its order; each group kind keeps some of the entries.
const QxMenuEntry kAddEntries[] = {{D::ID_ADD_BUTTON, "Button"},       {D::ID_ADD_CHECKBOX, "CheckBox"},
                                   {D::ID_ADD_RADIOBOX, "RadioBox"},   {D::ID_ADD_TEXT, "Text"},
                                   {D::ID_ADD_TEXTINPUT, "TextInput"}, {D::ID_ADD_NAVBAR, "Navbar"}};

// Null while the control does not exist, so the methods that fill or read the list test the
// result.
CListBox* MemberList(CDialog* pDialog)
{
    return dynamic_cast<CListBox*>(pDialog->GetDlgItem(static_cast<int>(D::IDC_MEMBERS)));
}

// Accepts null, and a dynamic_cast of a null definition is null again, so LabelOf and
// IsGroupedMember need no test of their own.
CShapeParent* DefinitionOf(const ShapeByFrame* pMember)
{
    return pMember ? pMember->GetParentShape() : nullptr;
}

// The list label of a member: the single widget's or the group's.
CString LabelOf(const ShapeByFrame* pMember)
{
    CShapeParent* pParent = DefinitionOf(pMember);
    if (auto* pWidget = dynamic_cast<CShapeJQuery*>(pParent))
        return pWidget->GetListLabel();
    if (auto* pGroup = dynamic_cast<CShapeGroupParentJQuery*>(pParent))
        return pGroup->GetListLabel();
    return CString();
}

// Whether the member's definition sits in a group (a navbar in a toolbar).
BOOL IsGroupedMember(const ShapeByFrame* pMember)
{
    CShapeParent* pParent = DefinitionOf(pMember);
    if (auto* pWidget = dynamic_cast<CShapeJQuery*>(pParent))
        return pWidget->IsGrouped();
    if (auto* pGroup = dynamic_cast<CShapeGroupParentJQuery*>(pParent))
        return pGroup->IsInToolbar();
    return FALSE;
}

// Marks a grouped single widget selected for the member dialog's edits;
// widget groups take no mark this way.
void ForceSelect(ShapeByFrame* pMember)
{
    if (auto* pWidget = DYNAMIC_DOWNCAST(CJQueryByFrame, pMember))
        pWidget->ForceSelect();
}

// The member marked selected while its values are gathered or a parameter
// is set on it, as a selected widget reports and takes them: a grouped
// single widget takes its group member's mark; a widget group (a navbar in
// a toolbar) takes none that way and is selected plainly. Both marks go
// when the scope ends.
class QxMemberMark
{
public:
    QxMemberMark(ShapeByFrame* pMember, BOOL bSelect) : m_pMember(pMember)
    {
        // A single widget in a group refuses the plain selection.
        if (bSelect)
            pMember->Select();
        m_bGrouped = IsGroupedMember(pMember);
        if (m_bGrouped)
            ForceSelect(pMember);
        // Tested after the steps above, so a navbar that already reports itself selected is not
        // selected again.
        m_bSelectedGroup = pMember->IsJQueryNavbar() && !pMember->IsSelected();
        if (m_bSelectedGroup)
            pMember->Select();
    }
    ~QxMemberMark()
    {
        // One call ends either mark. A member that took neither keeps the selection state it has.
        if (m_bGrouped || m_bSelectedGroup)
            m_pMember->Deselect();
    }
    // A copy would deselect the member a second time, at the end of its own scope.
    QxMemberMark(const QxMemberMark&) = delete;
    QxMemberMark& operator=(const QxMemberMark&) = delete;

private:
    ShapeByFrame* m_pMember;
    BOOL m_bGrouped = FALSE;
    BOOL m_bSelectedGroup = FALSE;
};

// The summary kind flag a member dialog of each widget kind answers to,
// the first that holds deciding (button, text input, check box, radio box,
// text, navbar).
BOOL IsMemberOfWidgetKind(const ShapeByFrame* pMember)
{
    return pMember && (pMember->IsJQueryText() || pMember->IsJQueryButton() || pMember->IsJQueryTextInput()
                       || pMember->IsJQueryCheckBox() || pMember->IsJQueryRadioBox() || pMember->IsJQueryNavbar());
}

// The factory lives only for this call. The member it returns, which may be null, is passed to the
// group by AddNewMember.
template <class Factory>
ShapeByFrame* MakeWith(CMainFrame* pMainFrame)
{
    Factory factory;
    return factory.Create(pMainFrame);
}

} // namespace

CJQueryGroupWidgets::CJQueryGroupWidgets(CJQueryShapeGroup* pGroup, CMainFrame* pMainFrame, CWnd* pParent)
    : CDialog(IDD, pParent), m_pMainFrame(pMainFrame), m_pGroup(pGroup)
{
    MapCommand(IDC_ADD, &D::OnAdd);
    MapCommand(IDC_EDIT, &D::OnEdit);
    MapCommand(IDC_DELETE, &D::OnDelete);
    MapCommand(IDC_UP, [this] { Move(-1); });
    MapCommand(IDC_DOWN, [this] { Move(1); });
    MapCommand(IDC_HELP, &D::OnHelp);
    MapNotify(LBN_SELCHANGE, IDC_MEMBERS, &D::OnSelChange);
    MapNotify(LBN_DBLCLK, IDC_MEMBERS, &D::OnDblClk);
    for (const QxMenuEntry& entry : kAddEntries) {
        // Copied by value into the handler, which runs long after this loop has ended.
        const UINT nID = entry.nID;
        MapCommand(nID, [this, nID] { AddKind(nID); });
        // OnAdd leaves out the kinds that do not suit the group, so whatever the menu shows can be
        // enabled.
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    }
    MapCommand(ID_PARAMETER, &D::OnParameter);
    MapCommand(ID_EDIT_TEXT, &D::OnEditText);
    MapCommand(ID_BUTTON_EVENTS, &D::OnButtonEvents);
    MapCommand(ID_CONTENT, &D::OnMemberContent);
    MapCommand(ID_CLOSE_MEMBER, &D::CloseMemberProperties);
    // Looked up once, when the dialog is made, and used by OnDelete. It stays null without a frame
    // or document.
    if (CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr)
        m_pKeyFrame = pDoc->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame);
}

CJQueryGroupWidgets::~CJQueryGroupWidgets()
{
    // The panel's close handler holds a pointer to this object, so the panel must go first. After
    // OnOK or OnCancel this finds no panel and does nothing.
    CloseMemberProperties();
    m_ListFont.DeleteObject();
}

void CJQueryGroupWidgets::BuildControls()
{
    SetTemplate("Content", 294, 79);
    AddListBox(IDC_MEMBERS, 4, 20, 285, 55, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL);
    const struct
    {
        UINT nID;
        const char* pszText;
        int x;
    } buttons[] = {{IDC_ADD, "add", 4}, {IDC_EDIT, "edit", 22}, {IDC_DELETE, "Del", 40},
                   {IDC_UP, "up", 57},  {IDC_DOWN, "down", 75}, {IDC_HELP, "help", 271}};
    for (const auto& b : buttons)
        AddButton(b.pszText, b.nID, b.x, 2, 18, 15);
}

BOOL CJQueryGroupWidgets::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("Content of " + LabelOf(m_pGroup));
    const CString tips[] = {AfxLoadStringOr(kTipAdd, "Add widget (e.g. Button, Text)"),
                            AfxLoadStringOr(kTipEdit, "Edit selected widget's properties"),
                            AfxLoadStringOr(kTipDelete, "Delete selected widget from Toolbar or ControlGroup"),
                            AfxLoadStringOr(kTipUp, "Move selected widget up in list"),
                            AfxLoadStringOr(kTipDown, "Move selected widget down in list"),
                            AfxLoadStringOr(kTipHelp, "Help")};
    const QxListButton buttons[] = {{IDC_ADD, QxListButtonCells::kAdd, "add", tips[0]},
                                    {IDC_EDIT, QxListButtonCells::kEdit, "edit", tips[1]},
                                    {IDC_DELETE, QxListButtonCells::kDelete, "Del", tips[2]},
                                    {IDC_UP, QxListButtonCells::kUp, "up", tips[3]},
                                    {IDC_DOWN, QxListButtonCells::kDown, "down", tips[4]},
                                    {IDC_HELP, QxListButtonCells::kHelp, "help", tips[5]}};
    QxDecorateListButtons(this, m_pMainFrame, buttons, static_cast<int>(std::size(buttons)));
    QxSetListEditorFont(m_ListFont, MemberList(this));
    // Set before the list is filled, because FillMemberList ends by working out the button states
    // from m_nSel.
    if (MemberCount() > 0)
        m_nSel = 0;
    FillMemberList();
    ShowSelection();
    QxEnableIdleUpdates(this);
    return TRUE;
}

LRESULT CJQueryGroupWidgets::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The idle messages keep the buttons in step with the state without each handler having to do
    // it. Answering 0 tells the modal loop that no further idle work is waiting.
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CJQueryGroupWidgets::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CDialog::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // The system menu holds none of the commands mapped here, so it is left alone.
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

void CJQueryGroupWidgets::OnOK()
{
    // The panel is a window owned by this dialog and has to close before the dialog ends.
    CloseMemberProperties();
    CDialog::OnOK();
}

void CJQueryGroupWidgets::OnCancel()
{
    CloseMemberProperties();
    // This handler takes nothing back: members are changed in place while the dialog runs, so the
    // view is redrawn to show them as they now are.
    if (CZivView* pView = m_pMainFrame ? m_pMainFrame->GetView() : nullptr)
        pView->Invalidate(TRUE);
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------
// The list

int CJQueryGroupWidgets::MemberCount() const
{
    return m_pGroup ? m_pGroup->GetMemberCount() : 0;
}

// Null for an index outside the group, and also when there is no group.
ShapeByFrame* CJQueryGroupWidgets::Member(int index) const
{
    return m_pGroup && index >= 0 && index < MemberCount() ? m_pGroup->GetMember(index) : nullptr;
}

// Makes m_nSel usable as an index, or answers FALSE when nothing is selected or the group is
// empty. With three members a selection of 4 becomes 2; -1 is refused and left as it is.
BOOL CJQueryGroupWidgets::ClampSelection()
{
    if (m_nSel < 0 || MemberCount() == 0)
        return FALSE;
    if (m_nSel >= MemberCount())
        m_nSel = MemberCount() - 1;
    return TRUE;
}

// Emptying the list box also drops its highlight but leaves m_nSel alone, so callers follow this
// with ShowSelection.
void CJQueryGroupWidgets::FillMemberList()
{
    if (CListBox* pList = MemberList(this)) {
        pList->ResetContent();
        for (int i = 0; i < MemberCount(); ++i)
            pList->AddString(LabelOf(Member(i)));
    }
    UpdateButtons();
}

void CJQueryGroupWidgets::ShowSelection()
{
    // A selection of -1 clears the highlight.
    if (CListBox* pList = MemberList(this))
        pList->SetCurSel(m_nSel);
}

void CJQueryGroupWidgets::UpdateButtons()
{
    // Can be called before the window exists or after it is gone.
    if (!GetSafeHwnd())
        return;
    if (m_nSel >= MemberCount() && MemberCount() > 0 && m_nSel != -1)
        m_nSel = MemberCount() - 1;
    const CListBox* pList = MemberList(this);
    // Counted from the rows shown. With three rows nLast is 2, so "down" works for rows 0 and 1
    // but not for 2. With an empty or missing list it is -1 and "down" stays off.
    const int nLast = (pList ? pList->GetCount() : 0) - 1;
    QxEnableDlgItem(this, IDC_ADD, TRUE);
    QxEnableDlgItem(this, IDC_HELP, TRUE);
    QxEnableDlgItem(this, IDC_EDIT, MemberCount() > 0 && m_nSel != -1 && !IsBlocked());
    QxEnableDlgItem(this, IDC_DELETE, m_nSel != -1);
    QxEnableDlgItem(this, IDC_UP, m_nSel > 0);
    QxEnableDlgItem(this, IDC_DOWN, m_nSel != -1 && m_nSel < nLast);
}

void CJQueryGroupWidgets::MarkModified()
{
    m_bChanged = TRUE;
    if (CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
}

void CJQueryGroupWidgets::OnSelChange()
{
    // The panel shows the member selected before, so it may not stay open beside another row.
    CloseMemberProperties();
    if (CListBox* pList = MemberList(this))
        m_nSel = pList->GetCurSel();
    UpdateButtons();
}

// ---------------------------------------------------------------------------
// Adding

void CJQueryGroupWidgets::OnAdd()
{
    if (IsBlocked() || !m_pGroup)
        return;
    CloseMemberProperties();
    std::vector<QxMenuEntry> entries;
    for (const QxMenuEntry& entry : kAddEntries) {
        BOOL bKeep;
        // A toolbar takes buttons, texts and a navbar; a list view or a navbar takes buttons only;
        // any other group takes everything except a navbar.
        if (m_pGroup->IsJQueryToolbar())
            bKeep = entry.nID == ID_ADD_BUTTON || entry.nID == ID_ADD_TEXT || entry.nID == ID_ADD_NAVBAR;
        else if (m_pGroup->IsJQueryListView() || m_pGroup->IsJQueryNavbar())
            bKeep = entry.nID == ID_ADD_BUTTON;
        else
            bKeep = entry.nID != ID_ADD_NAVBAR;
        if (bKeep)
            entries.push_back(entry);
    }
    QxTrackMenuBelowButton(this, IDC_ADD, entries.data(), static_cast<int>(entries.size()));
}

void CJQueryGroupWidgets::AddKind(UINT nCommand)
{
    if (!m_pGroup)
        return;
    // The menu offers the navbar to every toolbar, so the limit of one is enforced here, before
    // anything is created.
    if (nCommand == ID_ADD_NAVBAR && m_pGroup->IsJQueryToolbar()) {
        for (int i = 0; i < MemberCount(); ++i)
            if (const ShapeByFrame* pMember = Member(i); pMember && pMember->IsJQueryNavbar()) {
                AfxMessageBox("Toolbar already has a Navbar", MB_OK);
                return;
            }
    }
    ShapeByFrame* pMember = nullptr;
    switch (nCommand) {
    case ID_ADD_TEXT: pMember = MakeWith<CAddJQueryTextToGroup>(m_pMainFrame); break;
    case ID_ADD_BUTTON: pMember = MakeWith<CAddJQueryButtonToGroup>(m_pMainFrame); break;
    case ID_ADD_CHECKBOX: pMember = MakeWith<CAddJQueryCheckBoxToGroup>(m_pMainFrame); break;
    case ID_ADD_RADIOBOX: pMember = MakeWith<CAddJQueryRadioBoxToGroup>(m_pMainFrame); break;
    case ID_ADD_TEXTINPUT: pMember = MakeWith<CAddJQueryTextInputToGroup>(m_pMainFrame); break;
    case ID_ADD_NAVBAR: pMember = MakeWith<CAddJQueryNavbarToGroup>(m_pMainFrame); break;
    default: break;
    }
    // A factory that returns nothing leaves the group, the list and the modified flag untouched.
    if (pMember)
        AddNewMember(pMember);
}

void CJQueryGroupWidgets::AddNewMember(ShapeByFrame* pMember)
{
    // The member joins the group before its panel opens, because OpenMemberDialog counts the
    // group's buttons: a toolbar's first button has to be in the group to count as the only one.
    m_pGroup->AddMember(pMember);
    // The mark of the group's kind decides how the member writes itself.
    if (const CShapeParent* pGroupDef = m_pGroup->GetParentShape())
        QxMarkJQueryGroupMember(*pGroupDef, DefinitionOf(pMember));
    EditMember(pMember);
    FillMemberList();
    // The row is found by comparing pointers, so this does not depend on where the group puts a
    // new member. If it is not found, nothing is selected.
    m_nSel = -1;
    for (int i = 0; i < MemberCount(); ++i)
        if (Member(i) == pMember)
            m_nSel = i;
    ShowSelection();
    UpdateButtons();
    MarkModified();
}

// ---------------------------------------------------------------------------
// Editing, deleting, moving

void CJQueryGroupWidgets::OnEdit()
{
    if (IsBlocked())
        return;
    CloseMemberProperties();
    if (!ClampSelection())
        return;
    // The panel opens without waiting for input, so the lines below run before the user has
    // changed anything in it. Later changes refill the list from the command handlers.
    EditMember(Member(m_nSel));
    FillMemberList();
    ShowSelection();
    MarkModified();
}

void CJQueryGroupWidgets::OnDblClk()
{
    CloseMemberProperties();
    // The row is read from the list box itself. One outside the members opens nothing here,
    // whereas OnEdit would move it to the last member.
    if (CListBox* pList = MemberList(this))
        m_nSel = pList->GetCurSel();
    if (m_nSel < 0 || MemberCount() == 0 || m_nSel >= MemberCount())
        return;
    EditMember(Member(m_nSel));
    FillMemberList();
    ShowSelection();
    MarkModified();
}

void CJQueryGroupWidgets::OnDelete()
{
    if (IsBlocked())
        return;
    CloseMemberProperties();
    if (!ClampSelection())
        return;
    ShapeByFrame* pMember = Member(m_nSel);
    // The panel's commands work on m_pEditedMember, so it must not go on pointing at the member
    // deleted below.
    if (pMember == m_pEditedMember)
        m_pEditedMember = nullptr;
    // The group and the key frame let go of the member before it is deleted, so neither is left
    // with a dangling pointer.
    m_pGroup->RemoveMember(pMember);
    if (m_pKeyFrame)
        m_pKeyFrame->ForgetShape(pMember);
    delete pMember;
    // Deleting the first entry leaves no selection.
    --m_nSel;
    // Otherwise the row above becomes the selection: deleting row 2 selects row 1.
    FillMemberList();
    ShowSelection();
    MarkModified();
}

// Swaps the selected member with its neighbour, delta being -1 for up and 1 for down. At the ends
// nothing happens: row 0 going up gives -1, and row 2 of three going down gives 3.
void CJQueryGroupWidgets::Move(int delta)
{
    if (IsBlocked())
        return;
    CloseMemberProperties();
    if (!ClampSelection())
        return;
    const int nTo = m_nSel + delta;
    if (nTo < 0 || nTo >= MemberCount())
        return;
    m_pGroup->SwapMembers(m_nSel, nTo);
    // The selection follows the member, so repeated clicks keep moving the same one.
    m_nSel = nTo;
    FillMemberList();
    ShowSelection();
    MarkModified();
}

void CJQueryGroupWidgets::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// The member's properties dialog

void CJQueryGroupWidgets::GatherMemberValues(CSelectionSummary& summary, BOOL bSelect)
{
    // Reads the member being edited, not the canvas's selection. Without one the summary stays as
    // the caller passed it.
    ShapeByFrame* pMember = m_pEditedMember;
    if (!pMember)
        return;
    // Has to last until the function returns, since the values are read while the member is
    // marked.
    const QxMemberMark mark(pMember, bSelect);
    ShapePropertyValues merged;
    pMember->FillPropertyValues(merged);
    QxSummaryContext context;
    if (CZivApp* pApp = QxGetZivApp())
        context.nSkillLevel = pApp->nSkillLevel;
    QxFinishSelectionSummary(merged, TRUE, context, summary);
    // Emptied after the summary is finished, because that call fills it in; the panel then gets a
    // blank text instead of -1.
    if (summary.m_strText[18] == "-1")
        summary.m_strText[18].Empty();
}

void CJQueryGroupWidgets::EditMember(ShapeByFrame* pMember)
{
    // Recorded before the kind is tested, so it is set even when no panel opens.
    // CloseMemberProperties does not clear it.
    m_pEditedMember = pMember;
    CloseMemberProperties();
    if (!IsMemberOfWidgetKind(pMember))
        return;
    CSelectionSummary summary;
    GatherMemberValues(summary, TRUE);
    OpenMemberDialog(summary);
}

void CJQueryGroupWidgets::OpenMemberDialog(const CSelectionSummary& summary)
{
    ShapeByFrame* pMember = m_pEditedMember;
    // The position row is offered to a toolbar's only button.
    if (auto* pButton = dynamic_cast<CShapeJQuery*>(DefinitionOf(pMember)); pButton && pMember->IsJQueryButton()) {
        int nButtons = 0;
        if (m_pGroup->IsJQueryToolbar())
            for (int i = 0; i < MemberCount(); ++i)
                nButtons += Member(i) && Member(i)->IsJQueryButton() ? 1 : 0;
        // Worked out again at each opening, since members come and go. One button in a toolbar
        // gives 1, two give 0, and in any other group the count stays 0.
        pButton->m_bSoleToolbarButton = nButtons == 1 ? 1 : 0;
    }
    CPropertiesDlg* pDlg = QxCreatePropertiesDlg(summary, TRUE, FALSE, m_pMainFrame, DefinitionOf(pMember));
    if (!pDlg)
        return;
    // The panel has no dialog for the member's kind: nothing to show.
    if (pDlg->IsEmptyPropertiesDlg()) {
        delete pDlg;
        return;
    }
    // Its rows change the member: their commands come here, not to the
    // main window, which acts on the canvas's selection.
    pDlg->SetCommandTarget(this, [this, pDlg] {
        // CloseMemberProperties clears m_pMemberDlg before it destroys the panel, so this does
        // nothing then. It acts when the panel goes by itself, and the comparison keeps an old
        // panel from clearing the state of a newer one.
        if (m_pMemberDlg == pDlg) {
            m_pMemberDlg = nullptr;
            m_bMemberDlgOpen = 0;
            CloseMemberTitle();
        }
    });
    // Owned by this dialog, which is modal: a window of the main window's
    // would take no input while it runs.
    if (!pDlg->Create(CPropertiesDlg::IDD, this)) {
        delete pDlg;
        return;
    }
    // Recorded only once the window exists, so the failures above leave no pointer to a deleted
    // panel.
    m_pMemberDlg = pDlg;
    m_bMemberDlgOpen = 1;
    pDlg->ShowWindow(SW_SHOW);
    // The title bar it collapses into, hidden until then; owned by this
    // dialog too, for the same reason.
    auto* pTitle = new CPropertiesTitleDlg(m_pMainFrame, pDlg, this, &m_pMemberTitle);
    if (!pTitle->Create(CTitleBarDlg::IDD, this)) {
        // The panel is already open and stays so, just without a title bar to collapse into.
        delete pTitle;
        return;
    }
    m_pMemberTitle = pTitle;
    pTitle->ShowWindow(SW_HIDE);
    pDlg->SetTitleWindow(pTitle);
}

void CJQueryGroupWidgets::CloseMemberTitle()
{
    CWnd* pTitle = m_pMemberTitle;
    if (!pTitle)
        return;
    // Cleared before the window is destroyed, so a call made during the destruction finds nothing
    // left to close.
    m_pMemberTitle = nullptr;
    // A dialog with a window frees itself when that window is destroyed, so deleting it here as
    // well would free it twice. One without a window has to be deleted directly.
    if (pTitle->GetSafeHwnd())
        pTitle->DestroyWindow();   // deletes itself
    else
        delete pTitle;
}

void CJQueryGroupWidgets::CloseMemberProperties()
{
    if (!m_pMemberDlg)
        return;
    m_bMemberDlgOpen = 0;
    CPropertiesDlg* pDlg = m_pMemberDlg;
    // Cleared first: the panel's close handler compares itself with this pointer and must not
    // match while it is being destroyed from here.
    m_pMemberDlg = nullptr;
    if (pDlg->GetSafeHwnd())
        pDlg->DestroyWindow();   // deletes itself
    else
        delete pDlg;
    CloseMemberTitle();
}

void CJQueryGroupWidgets::RefreshMemberProperties()
{
    if (!m_pMemberDlg || !m_bMemberDlgOpen)
        return;
    // Also covers OnMemberContent, which sets no modified flag of its own.
    MarkModified();
    CSelectionSummary summary;
    // FALSE skips the plain selection made when a member is first opened. The marks a grouped
    // member needs are still set.
    GatherMemberValues(summary, FALSE);
    // A dialog of another kind than the member's now is replaced.
    const int nKind = m_pMemberDlg->GetSummaryKind();
    // The open panel still fits if the flag of its own kind is set. The range is checked first
    // because the kind serves as an index.
    BOOL bFits = nKind >= 0 && nKind < CSelectionSummary::kIntCount && summary.m_nInt[nKind];
    // Any other kind flag from 45 to 85 means that the member now needs a different panel. The
    // family flag does not count, as it may be set beside the kind's own.
    for (int i = 45; i <= 85 && bFits; ++i)
        if (summary.m_nInt[i] && i != nKind && i != QxSummaryKind::kJQueryFamily)
            bFits = FALSE;
    if (bFits) {
        // Repaints only when loading reports TRUE.
        if (m_pMemberDlg->LoadValues(CPropertyValues(summary)))
            m_pMemberDlg->Invalidate(TRUE);
        return;
    }
    // Closing keeps m_pEditedMember, so the new panel opens for the same member with the summary
    // already gathered.
    CloseMemberProperties();
    OpenMemberDialog(summary);
}

// Keeps the name and value for OnParameter, which takes no arguments. They have to be stored
// before ID_PARAMETER is sent, and a second call replaces the first.
void CJQueryGroupWidgets::TakeJQueryParameter(const CString& name, int nValue)
{
    m_sJQueryParamName = name;
    m_nJQueryParamValue = nValue;
}

void CJQueryGroupWidgets::OnParameter()
{
    ShapeByFrame* pMember = m_pEditedMember;
    if (!pMember)
        return;
    MarkModified();
    {
        // The inner block ends this mark before the refresh, which sets and removes a mark of its
        // own on the same member.
        const QxMemberMark mark(pMember, FALSE);
        pMember->SetJQueryProperty(m_sJQueryParamName, m_nJQueryParamValue);
    }
    RefreshMemberProperties();
    // The member's label may depend on what was just set, so the rows are rebuilt; m_nSel brings
    // the highlight back.
    FillMemberList();
    ShowSelection();
}

void CJQueryGroupWidgets::OnEditText()
{
    // Null when no member is being edited, and for a widget group such as a navbar, whose
    // definition is of another class.
    auto* pWidget = dynamic_cast<CShapeJQuery*>(DefinitionOf(m_pEditedMember));
    if (!pWidget)
        return;
    // Set only for the length of the edit, and cleared before the panel and list are refreshed.
    m_bTextEdit = 1;
    CJQueryEditText(pWidget, m_pMainFrame).EditText();
    m_bTextEdit = 0;
    MarkModified();
    RefreshMemberProperties();
    FillMemberList();
    ShowSelection();
}

void CJQueryGroupWidgets::OnButtonEvents()
{
    // The definition is passed on uncast, so the only test is that there is one.
    CShapeParent* pButton = DefinitionOf(m_pEditedMember);
    if (!pButton)
        return;
    m_bButtonEvents = 1;
    CJQueryButtonEvents dialog(pButton);
    dialog.DoModal();
    m_bButtonEvents = 0;
    MarkModified();
    RefreshMemberProperties();
    FillMemberList();
    ShowSelection();
}

void CJQueryGroupWidgets::OnMemberContent()
{
    // Only a widget group has content to list; for a single widget the cast gives null and nothing
    // opens.
    auto* pGroup = DYNAMIC_DOWNCAST(CJQueryShapeGroup, m_pEditedMember);
    if (!pGroup)
        return;
    // The same dialog runs again on the inner group, with its own selection and panel. It changes
    // that group directly, so no result is read back; the refresh below shows the new state in the
    // panel, if it is still open.
    CJQueryGroupWidgets nested(pGroup, m_pMainFrame, nullptr);
    nested.DoModal();
    RefreshMemberProperties();
}
