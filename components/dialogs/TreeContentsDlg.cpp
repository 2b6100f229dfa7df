#include "components/dialogs/TreeContentsDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "common/Globals.h"
#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "components/TreeComponentItem.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CTreeCtrlSingleSelect, CTreeCtrl)

namespace {

using D = CTreeContentsDlg;

const QxListButton kButtons[] = {
    {D::IDC_ADD, QxListButtonCells::kAdd, "add", "Add to tree list"},
    {D::IDC_EDIT, QxListButtonCells::kEdit, "edit", "Edit tree element"},
    {D::IDC_DELETE, QxListButtonCells::kDelete, "Del", "Delete tree element"},
    {D::IDC_UP, QxListButtonCells::kUp, "up", "Move tree element up"},
    {D::IDC_DOWN, QxListButtonCells::kDown, "down", "Move tree element down"},
};

} // namespace

CTreeContentsDlg::CTreeContentsDlg(CTreeComponentTreeItem* pRoot, CWnd* pParent)
    : CDialog(IDD, pParent), m_pRoot(pRoot)
{
    MapCommand(IDC_ADD, &D::OnAdd);
    MapCommand(IDC_EDIT, &D::OnEdit);
    MapCommand(IDC_DELETE, &D::OnDelete);
    MapCommand(IDC_UP, [this] { Move(-1); });
    MapCommand(IDC_DOWN, [this] { Move(1); });
}

CTreeContentsDlg::~CTreeContentsDlg()
{
    Unbind();
}

void CTreeContentsDlg::BuildControls()
{
    SetTemplate("Tree Contents", 200, 220);
    int x = 6;
    for (UINT nID : {IDC_ADD, IDC_EDIT, IDC_DELETE, IDC_UP, IDC_DOWN})
        AddButton("", nID, (x += 18) - 18, 4, 16, 14);
    CRect rc(6, 22, 194, 214);
    MapDialogRect(&rc);
    m_Tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT
                      | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP,
                  rc, this, IDC_TREE);
    // Enter closes the dialog rather than pressing the first button.
    AddButton("OK", IDOK, 150, 4, 30, 14, BS_DEFPUSHBUTTON)->ShowWindow(SW_HIDE);
}

BOOL CTreeContentsDlg::OnInitDialog()
{
    m_pMainFrame = QxGetMainFrame();
    CDialog::OnInitDialog();
    QxDecorateListButtons(this, m_pMainFrame, kButtons, static_cast<int>(std::size(kButtons)));
    if (m_pRoot) {
        m_pRoot->ClearSelectedMarks();
        m_pRoot->SetSelectedMark(TRUE);
    }
    m_Tree.DeleteAllItems();
    m_Tree.SetBkColor(RGB(255, 255, 255));
    if (CTreeList* pList = m_pMainFrame ? m_pMainFrame->FindListWindow(kComponentsList) : nullptr)
        pList->SetTreeContentsWindow(this);
    Refresh();
    QxEnableIdleUpdates(this);
    return TRUE;
}

void CTreeContentsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

LRESULT CTreeContentsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    if (message == WM_DESTROY)
        Unbind();
    return CDialog::WindowProc(message, wParam, lParam);
}

void CTreeContentsDlg::Unbind()
{
    CTreeList* pList = m_pMainFrame ? m_pMainFrame->FindListWindow(kComponentsList) : nullptr;
    if (pList)
        pList->SetTreeContentsWindow(nullptr);
}

void CTreeContentsDlg::Refresh()
{
    CTreeList* pList = m_pMainFrame ? m_pMainFrame->FindListWindow(kComponentsList) : nullptr;
    if (pList)
        pList->Rebuild(TRUE);
    else
        Refill();
    UpdateButtons();
}

void CTreeContentsDlg::Refill()
{
    if (!GetSafeHwnd())
        return;
    m_Tree.DeleteAllItems();
    if (!m_pRoot)
        return;
    m_pRoot->FillTreeControl(m_Tree, nullptr);
    m_Tree.Expand(m_pRoot->GetHTreeItem(), TVE_EXPAND);
    m_pRoot->ExpandSelected(m_Tree);
}

CTreeComponentTreeItem* CTreeContentsDlg::GetSelectedElement() const
{
    HTREEITEM hItem = m_Tree.GetSelectedItem();
    if (!hItem)
        return nullptr;
    return dynamic_cast<CTreeComponentTreeItem*>(
        CTreeItem::FindByTreeId(static_cast<std::uint64_t>(m_Tree.GetItemData(hItem))));
}

CTreeComponentTreeItem* CTreeContentsDlg::Movable(int step) const
{
    CTreeComponentTreeItem* pElement = GetSelectedElement();
    CTreeComponentTreeItem* pParent = pElement ? pElement->m_Parent : nullptr;
    if (!pParent || pParent->GetChildCount() < 2)
        return nullptr;
    const int index = pParent->IndexOfChild(pElement);
    const int to = index + step;
    return index >= 0 && to >= 0 && to < pParent->GetChildCount() ? pElement : nullptr;
}

void CTreeContentsDlg::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    const CTreeComponentTreeItem* pElement = GetSelectedElement();
    QxEnableDlgItem(this, IDC_ADD, TRUE);
    QxEnableDlgItem(this, IDC_EDIT, pElement != nullptr);
    QxEnableDlgItem(this, IDC_DELETE, pElement && pElement != m_pRoot);
    QxEnableDlgItem(this, IDC_UP, Movable(-1) != nullptr);
    QxEnableDlgItem(this, IDC_DOWN, Movable(1) != nullptr);
}

void CTreeContentsDlg::Changed()
{
    Refresh();
    if (m_pMainFrame)
        if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
}

void CTreeContentsDlg::OnAdd()
{
    CTreeComponentTreeItem* pElement = GetSelectedElement();
    if (!pElement) {
        AfxMessageBox("First select a tree element");
        return;
    }
    if (pElement->EditAndAddChild(new CTreeComponentTreeItem, this))
        Changed();
}

void CTreeContentsDlg::OnEdit()
{
    CTreeComponentTreeItem* pElement = GetSelectedElement();
    if (!pElement)
        return;
    if (pElement->Edit(FALSE, this))
        Changed();
    else
        Refresh();
}

void CTreeContentsDlg::OnDelete()
{
    CTreeComponentTreeItem* pElement = GetSelectedElement();
    if (!pElement || pElement == m_pRoot || !pElement->m_Parent)
        return;
    pElement->m_Parent->RemoveChild(pElement);
    Changed();
}

void CTreeContentsDlg::Move(int step)
{
    CTreeComponentTreeItem* pElement = Movable(step);
    if (!pElement)
        return;
    CTreeComponentTreeItem* pParent = pElement->m_Parent;
    const int index = pParent->IndexOfChild(pElement);
    pParent->SwapChildren(index, index + step);
    Changed();
}
