/*
 * Edits a component's items in place through the CShapeParent pointer, with m_nSelected as the one
 * number that names both an item of the definition and a row of the list. A mouse press or a
 * handler sets that number, and the Can... tests read it. Each handler makes its test first,
 * changes the definition, corrects m_nSelected where the item moved or went, and ends in Changed,
 * which rebuilds the rows and marks the document modified. Clicks and idle messages run
 * UpdateButtons again, so the enabling follows the selection.
 */
#include "app/ListBoxItemsDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ListBoxItems.h"
#include "effects/Parameter.h"
#include "model/ShapeParent.h"
#include "platform/IdleUpdate.h"
#include "platform/StringTable.h"
#include "platform/View.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CItemListCtrl, CListCtrl)

CItemListCtrl::CItemListCtrl()
{
    MapMessage(WM_LBUTTONDOWN, &CItemListCtrl::OnLButtonDown);
}

LRESULT CItemListCtrl::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // The row under the mouse becomes the selected item; none below the rows.
    const int nRow = HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    // m_pDialog is null until OnInitDialog sets it, and a press before that changes nothing. With
    // three rows, a hit on the last one stores 2 and a press below them stores -1, which leaves
    // only Add enabled.
    if (m_pDialog)
        m_pDialog->m_nSelected = nRow >= 0 && nRow < GetItemCount() ? nRow : -1;
    return 0; // the list goes on with the press
}

CListBoxItems::CListBoxItems(CShapeParent* pParent, CMainFrame* pMainFrame, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pParent(pParent), m_pMainFrame(pMainFrame)
{
    MapCommand(IDC_ADD, &CListBoxItems::OnAdd);
    MapCommand(IDC_EDIT, &CListBoxItems::OnEdit);
    MapCommand(IDC_DELETE, &CListBoxItems::OnDelete);
    MapCommand(IDC_UP, &CListBoxItems::OnUp);
    MapCommand(IDC_DOWN, &CListBoxItems::OnDown);
    // A click in the list moves the selection; the buttons follow at once.
    MapNotify(NM_CLICK, IDC_ITEMS, &CListBoxItems::UpdateButtons);
}

CListBoxItems::~CListBoxItems()
{
    m_font.DeleteObject();
}

void CListBoxItems::BuildControls()
{
    SetTemplate("List Box Items", 262, 150);
    CRect rc(7, 7, 7 + 190, 7 + 136);
    MapDialogRect(&rc);
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, rc,
                  this, IDC_ITEMS);
    struct ButtonPlace
    {
        CBitmapBtn* pButton;
        UINT nID;
        int x;
    };
    const ButtonPlace buttons[] = {{&m_btnAdd, IDC_ADD, 205},
                                   {&m_btnEdit, IDC_EDIT, 229},
                                   {&m_btnDelete, IDC_DELETE, 205},
                                   {&m_btnUp, IDC_UP, 229},
                                   {&m_btnDown, IDC_DOWN, 205}};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // Two buttons share a line: i / 2 gives 0, 0, 1, 1, 2, so the tops are 7, 7, 27, 27 and 47
        // dialog units.
        const int y = 7 + static_cast<int>(i / 2) * 20;
        CRect rcButton(buttons[i].x, y, buttons[i].x + 20, y + 16);
        MapDialogRect(&rcButton);
        buttons[i].pButton->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rcButton, this,
                                   buttons[i].nID);
    }
    AddButton("OK", IDOK, 205, 110, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 205, 129, 50, 14);
}

BOOL CListBoxItems::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.m_pDialog = this;
    CRect rc;
    m_List.GetClientRect(&rc);
    // Half of the client width for each of the two columns: 300 pixels give 300 / 200.0 * 100 =
    // 150.
    const int nWidth = static_cast<int>(rc.Width() / 200.0 * 100);
    m_List.InsertColumn(0, AfxLoadStringOr(2870, "Name"), LVCFMT_LEFT, nWidth);
    m_List.InsertColumn(1, AfxLoadStringOr(2871, "Value"), LVCFMT_LEFT, nWidth);

    QxSetUpListEditorButtons(m_pMainFrame ? &m_pMainFrame->m_bmpShared3 : nullptr,
                             m_pMainFrame ? &m_pMainFrame->m_bmpShared4 : nullptr, {&m_btnAdd, &m_btnEdit, &m_btnDelete, &m_btnUp, &m_btnDown},
                             {"Add List Item", "Edit List Item", "Delete List Item", "Move Up List Item",
                              "Move Down List Item"},
                             {2874, 2875, 2876, 2877, 2878});
    QxSetListEditorFont(m_font, &m_List);

    // Has to be set before FillList, which selects and scrolls to the row with this number; an
    // empty list keeps -1.
    if (m_pParent && m_pParent->GetItemCount() > 0)
        m_nSelected = 0;
    FillList();
    QxEnableIdleUpdates(this);
    return TRUE;
}

LRESULT CListBoxItems::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CListBoxItems::FillList()
{
    m_List.DeleteAllItems();
    const int nCount = m_pParent ? m_pParent->GetItemCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        CParameter* pItem = m_pParent->GetItem(i);
        CString text, value;
        // A null item still gets a row, with empty texts, so that row numbers and item indexes
        // stay equal.
        if (pItem) {
            pItem->GetName(text);
            pItem->GetValueText(value);
        }
        m_List.InsertItem(i, text);
        m_List.SetItemData(i, static_cast<DWORD_PTR>(i));
        m_List.SetItemText(i, 1, value);
        if (i == m_nSelected) {
            m_List.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_List.EnsureVisible(i, FALSE);
        }
    }
    // Comes after the rows are in, because CanMoveDown counts the rows of the list and not the
    // items of the definition.
    UpdateButtons();
}

BOOL CListBoxItems::CanEdit() const
{
    return m_pParent && m_pParent->GetItemCount() > 0 && m_nSelected >= 0;
}

BOOL CListBoxItems::CanDelete() const
{
    return CanEdit();
}

BOOL CListBoxItems::CanMoveUp() const
{
    return CanEdit() && m_nSelected > 0;
}

BOOL CListBoxItems::CanMoveDown() const
{
    // With three rows, item 1 can move down (1 < 2) but item 2 cannot.
    return CanEdit() && m_nSelected < m_List.GetItemCount() - 1;
}

void CListBoxItems::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    m_btnAdd.EnableWindow(TRUE);
    m_btnEdit.EnableWindow(CanEdit());
    m_btnDelete.EnableWindow(CanDelete());
    m_btnUp.EnableWindow(CanMoveUp());
    m_btnDown.EnableWindow(CanMoveDown());
}

void CListBoxItems::Changed()
{
    // The rebuild selects by number, so callers must have corrected m_nSelected before they come
    // here.
    FillList();
    if (m_pMainFrame)
        if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
}

void CListBoxItems::OnAdd()
{
    if (!m_pParent)
        return;
    auto* pItem = new CTextParmNoHelp;
    // Until AddItem the new item belongs to this method, so it is deleted here when Edit answers
    // false. m_nSelected is left as it was.
    if (!pItem->Edit(TRUE, this)) {
        delete pItem;
        return;
    }
    m_pParent->AddItem(pItem);
    Changed();
}

void CListBoxItems::OnEdit()
{
    if (!CanEdit())
        return;
    // The cast gives null for a null item or one of another parameter type, and the command then
    // does nothing.
    auto* pItem = dynamic_cast<CTextParmNoHelp*>(m_pParent->GetItem(m_nSelected));
    if (!pItem || !pItem->Edit(FALSE, this))
        return;
    Changed();
}

void CListBoxItems::OnDelete()
{
    if (!CanDelete())
        return;
    m_pParent->RemoveItem(m_nSelected);
    --m_nSelected; // deleting the first item leaves none selected
    if (m_pMainFrame)
        m_pMainFrame->RefreshTimeline();
    Changed();
}

void CListBoxItems::OnUp()
{
    if (!CanMoveUp())
        return;
    // The selection travels with the item: item 3 changes places with item 2 and m_nSelected
    // becomes 2, so pressing again moves the same item further.
    m_pParent->SwapItems(m_nSelected, m_nSelected - 1);
    --m_nSelected;
    Changed();
}

void CListBoxItems::OnDown()
{
    if (!CanMoveDown())
        return;
    m_pParent->SwapItems(m_nSelected, m_nSelected + 1);
    ++m_nSelected;
    Changed();
}
