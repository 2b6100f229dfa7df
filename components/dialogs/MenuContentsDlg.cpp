/*
 * Edits one level of a menu directly in the popup it is given. The constructor wires the commands
 * to handlers; a handler changes the popup, corrects m_nSelected, rebuilds the list box from the
 * popup with FillList and ends in Changed, which marks the document modified. m_nSelected is the
 * shared state: the handlers act on it, not on the list box, and the Can... tests check it against
 * the popup's count. Editing or adding an item passes m_nLevel and this dialog on to the item's
 * own Edit.
 */
#include "components/dialogs/MenuContentsDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "common/Globals.h"
#include "app/ZivDoc.h"
#include "common/ListBoxItems.h"
#include "components/MenuPopup.h"
#include "platform/IdleUpdate.h"

#include <iterator>

namespace {

using D = CMenuContentsDlg;

const QxListButton kButtons[] = {
    {D::IDC_ADD, QxListButtonCells::kAdd, "add", "Add menu item"},
    {D::IDC_EDIT, QxListButtonCells::kEdit, "edit", "Edit menu item"},
    {D::IDC_DELETE, QxListButtonCells::kDelete, "Del", "Delete menu item"},
    {D::IDC_UP, QxListButtonCells::kUp, "up", "Move menu item up"},
    {D::IDC_DOWN, QxListButtonCells::kDown, "down", "Move menu item down"},
    {D::IDC_HELP, QxListButtonCells::kHelp, "help", "Help"},
};

const QxMenuEntry kAddEntries[] = {{D::ID_ADD_ITEM, "Add Item"}, {D::ID_ADD_SUBMENU, "Add Submenu"}};

} // namespace

// Without a popup the dialog starts with orientation 0 and width 100, a width that passes the 10
// to 500 check in DoDataExchange.
CMenuContentsDlg::CMenuContentsDlg(UINT nTemplate, CMenuPopup* pPopup, int nLevel, const CString& itemName,
                                   const CString& itemValue, CWnd* pParent)
    : CDialog(nTemplate, pParent), m_nLevel(nLevel), m_pPopup(pPopup),
      m_Orientation(pPopup ? pPopup->m_Orientation : 0), m_ItemName(itemName),
      m_ItemWidth(pPopup ? pPopup->m_ItemWidth : 100), m_ItemValue(itemValue), m_nTemplate(nTemplate)
{
    MapCommand(IDC_ADD, &D::OnAdd);
    // AddNew takes over the new item: it either deletes it or hands it to the popup.
    MapCommand(ID_ADD_ITEM, [this] { AddNew(new CMenuTextItem); });
    MapCommand(ID_ADD_SUBMENU, [this] { AddNew(new CMenuPopupItem(new CSubmenuPopup)); });
    MapCommand(IDC_EDIT, &D::OnEdit);
    MapCommand(IDC_DELETE, &D::OnDelete);
    MapCommand(IDC_UP, &D::OnUp);
    MapCommand(IDC_DOWN, &D::OnDown);
    MapNotify(LBN_SELCHANGE, IDC_ITEMS, &D::OnSelChange);
    // The selection is read again first, so that OnEdit acts on the row just clicked; with no row
    // selected the index is -1 and nothing opens.
    AddCommandEntry(LBN_DBLCLK, IDC_ITEMS, IDC_ITEMS, [this](UINT) {
        OnSelChange();
        if (m_nSelected >= 0)
            OnEdit();
    });
}

CMenuContentsDlg::~CMenuContentsDlg()
{
    m_ListFont.DeleteObject();
}

// On a 1920 x 1080 screen level 0 opens at (820, 250) and level 1 at (840, 270).
CPoint CMenuContentsDlg::PlaceFor(int nLevel, int screenWidth, int screenHeight)
{
    return CPoint(screenWidth / 2 + 20 * nLevel - 140, screenHeight / 2 + 20 * nLevel - 290);
}

void CMenuContentsDlg::BuildControls()
{
    const bool bSubmenu = m_nTemplate == kMenuItemWithSubmenu;
    SetTemplate(bSubmenu ? "Menu Item with Submenu" : "Menu Contents", 214, bSubmenu ? 218 : 198);
    int y = 4;
    AddButton(bSubmenu ? "Name and Geometry" : "Geometry", IDC_STATIC, 6, y, 202, bSubmenu ? 68 : 48, BS_GROUPBOX);
    y += 14;
    if (bSubmenu) {
        AddStatic("Menu item name", IDC_STATIC, 14, y + 2, 78, 8);
        AddEdit(IDC_NAME, 96, y, 104, 14);
        y += 20;
    } else {
        // DoDataExchange exchanges the name in both forms, so the field has to exist here too,
        // though hidden.
        AddEdit(IDC_NAME, 96, y, 104, 14)->ShowWindow(SW_HIDE);
    }
    AddStatic(bSubmenu ? "Submenu orientation" : "Menu orientation", IDC_STATIC, 14, y + 2, 78, 8);
    // The box sorts its strings, and the row number is stored as the orientation. This works
    // because "Horizontal" sorts before "Vertical"; a new or reworded entry could shift the
    // numbers.
    AddComboBox(IDC_ORIENTATION, 96, y, 70, 40, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    y += 18;
    AddStatic(bSubmenu ? "Submenu item width" : "Menu item width", IDC_STATIC, 14, y + 2, 78, 8);
    AddEdit(IDC_WIDTH, 96, y, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("pixels", IDC_STATIC, 140, y + 2, 30, 8);
    // Hidden, but needed as the control that DoDataExchange uses for m_ItemValue.
    AddEdit(IDC_VALUE, 140, y, 40, 14)->ShowWindow(SW_HIDE);
    y += 24;
    AddButton(bSubmenu ? "Submenu Items" : "Menu Items", IDC_STATIC, 6, y, 202, 136, BS_GROUPBOX);
    y += 12;
    int x = 12;
    // The expression yields x before the step, so the buttons stand at 12, 30, 48, 66 and 84, with
    // a gap of 2 between them.
    for (UINT nID : {IDC_ADD, IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN})
        AddButton("", nID, (x += 18) - 18, y, 16, 14);
    AddButton("", IDC_HELP, 188, y, 16, 14)->ShowWindow(SW_HIDE);
    AddListBox(IDC_ITEMS, 12, y + 16, 190, 100, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    // Enter means OK (the fields taken), not a press of the first button.
    AddButton("OK", IDOK, 150, y, 30, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

BOOL CMenuContentsDlg::OnInitDialog()
{
    m_pMainFrame = QxGetMainFrame();
    CDialog::OnInitDialog();
    if (auto* pOrientation = dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(IDC_ORIENTATION)))) {
        pOrientation->AddString("Horizontal");
        pOrientation->AddString("Vertical");
        // Set by hand because the base class's data exchange ran while the box was still empty. A
        // value other than 1 shows as "Horizontal".
        pOrientation->SetCurSel(m_Orientation == 1 ? 1 : 0);
    }
    QxDecorateListButtons(this, m_pMainFrame, kButtons, static_cast<int>(std::size(kButtons)));
    QxSetListEditorFont(m_ListFont, GetDlgItem(static_cast<int>(IDC_ITEMS)));
    // Has to come before FillList, which shows this selection.
    if (m_pPopup && m_pPopup->GetCount() > 0)
        m_nSelected = 0;
    FillList();
    const CPoint at = PlaceFor(m_nLevel, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Brings the idle messages that WindowProc answers by refreshing the buttons.
    QxEnableIdleUpdates(this);
    return TRUE;
}

void CMenuContentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_ORIENTATION, m_Orientation);
    DDX_Text(pDX, IDC_NAME, m_ItemName);
    DDX_Text(pDX, IDC_WIDTH, m_ItemWidth);
    // The range check applies to the field exchanged just before it, so it must stay directly
    // after the width.
    DDV_MinMaxInt(pDX, m_ItemWidth, 10, 500);
    DDX_Text(pDX, IDC_VALUE, m_ItemValue);
}

void CMenuContentsDlg::OnClose()
{
    // The close box takes the fields, as Enter does.
    OnOK();
}

LRESULT CMenuContentsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CMenuContentsDlg::FillList()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(IDC_ITEMS)));
    if (!pList)
        return;
    pList->ResetContent();
    for (int i = 0; m_pPopup && i < m_pPopup->GetCount(); ++i) {
        CString text;
        // A null item still gets an empty row, which keeps row numbers equal to popup indexes.
        if (const CMenuItem* pItem = m_pPopup->GetAt(i))
            pItem->GetListText(text);
        pList->AddString(text);
    }
    ShowSelection();
}

void CMenuContentsDlg::ShowSelection()
{
    // An index of -1 clears the list box's selection.
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(IDC_ITEMS))))
        pList->SetCurSel(m_nSelected);
    UpdateButtons();
}

BOOL CMenuContentsDlg::CanEdit() const
{
    return m_pPopup && m_pPopup->GetCount() > 0 && m_nSelected >= 0 && m_nSelected < m_pPopup->GetCount();
}

BOOL CMenuContentsDlg::CanMoveUp() const
{
    return CanEdit() && m_nSelected > 0;
}

BOOL CMenuContentsDlg::CanMoveDown() const
{
    // With three items, index 2 is the last and cannot move down.
    return CanEdit() && m_nSelected < m_pPopup->GetCount() - 1;
}

void CMenuContentsDlg::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    QxEnableDlgItem(this, IDC_ADD, TRUE);
    QxEnableDlgItem(this, IDC_EDIT, CanEdit());
    QxEnableDlgItem(this, IDC_DELETE, CanEdit());
    QxEnableDlgItem(this, IDC_UP, CanMoveUp());
    QxEnableDlgItem(this, IDC_DOWN, CanMoveDown());
}

void CMenuContentsDlg::Changed()
{
    // Needed although FillList has already shown a selection: AddNew sets m_nSelected only after
    // the refill.
    ShowSelection();
    if (m_pMainFrame)
        if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
}

void CMenuContentsDlg::OnSelChange()
{
    // GetCurSel gives -1 when no row is selected, the same value m_nSelected uses for none.
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(static_cast<int>(IDC_ITEMS))))
        m_nSelected = pList->GetCurSel();
    UpdateButtons();
}

void CMenuContentsDlg::OnAdd()
{
    // The chosen entry arrives as a command of its own, handled by the ID_ADD_ITEM and
    // ID_ADD_SUBMENU lambdas in the constructor.
    QxTrackMenuBelowButton(this, IDC_ADD, kAddEntries, static_cast<int>(std::size(kAddEntries)));
}

void CMenuContentsDlg::AddNew(CMenuItem* pItem)
{
    // A plain item whose dialog was cancelled is dropped; a new sub-menu
    // item is always added.
    if (!m_pPopup || !pItem->Edit(m_nLevel, TRUE, this)) {
        delete pItem;
        return;
    }
    // From here the item belongs to the popup and must not be deleted here.
    m_pPopup->Add(pItem);
    FillList();
    m_nSelected = m_pPopup->GetCount() - 1;
    Changed();
}

void CMenuContentsDlg::OnEdit()
{
    if (!CanEdit())
        return;
    CMenuItem* pItem = m_pPopup->GetAt(m_nSelected);
    if (!pItem || !pItem->Edit(m_nLevel, FALSE, this))
        return;
    // The edit may have changed the item's text, so the rows are rebuilt; the selection stays.
    FillList();
    Changed();
}

void CMenuContentsDlg::OnDelete()
{
    if (!CanEdit())
        return;
    m_pPopup->RemoveAt(m_nSelected);
    // The row above becomes selected: deleting index 2 of 4 selects index 1.
    --m_nSelected;   // deleting the first item leaves none selected
    FillList();
    Changed();
}

void CMenuContentsDlg::OnUp()
{
    if (!CanMoveUp())
        return;
    // The swap needs the old index, so it comes before the decrement. With index 2 selected, items
    // 2 and 1 change places and index 1 is selected, so the selection follows the moved item.
    m_pPopup->Swap(m_nSelected, m_nSelected - 1);
    --m_nSelected;
    FillList();
    Changed();
}

void CMenuContentsDlg::OnDown()
{
    if (!CanMoveDown())
        return;
    m_pPopup->Swap(m_nSelected, m_nSelected + 1);
    ++m_nSelected;
    FillList();
    Changed();
}
