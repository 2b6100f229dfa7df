/*
 * Wraps one drop-down list in a child dialog and routes its selection changes to whoever edits the
 * row. The combo notification reaches the virtual OnSelChange, which CCboDlg forwards to its
 * property list and CItemCboDlg to its owner. CItemCboDlg also ties a pointer to each entry it
 * adds with data, which the owner reads back by selected or remembered index. The combo is usable
 * once the dialog's initialisation has attached m_Combo.
 */
#include "panels/CboDlg.h"

#include "panels/BasePropertyList.h"
#include "platform/FrameWnd.h"

IMPLEMENT_DYNAMIC(CCJFlatComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CCboDlgBase, CDialog)
IMPLEMENT_DYNAMIC(CCboDlg, CCboDlgBase)
IMPLEMENT_DYNAMIC(CItemCboDlg, CCboDlgBase)
IMPLEMENT_DYNAMIC(CGoFrameCboDlg, CItemCboDlg)
IMPLEMENT_DYNAMIC(CGetUrlCboDlg, CItemCboDlg)

// ---------------------------------------------------------------------------
// CCboDlgBase

CCboDlgBase::CCboDlgBase(CWnd* pParentWnd) : CDialog(IDD, pParentWnd)
{
    MapNotify(CBN_SELCHANGE, IDC_COMBO, &CCboDlgBase::OnComboSelChange);
    MapMessage(WM_SIZE, &CCboDlgBase::OnSizeMessage);
}

void CCboDlgBase::BuildControls()
{
    // A borderless child laid over a row of its list; the drop-down list
    // opens below it.
    SetTemplate("", 48, 12, WS_CHILD);
    // The height of 139 units includes the opened list, not just the closed box of 12.
    AddComboBox(IDC_COMBO, 0, 0, 48, 139, CBS_DROPDOWNLIST | WS_VSCROLL);
}

void CCboDlgBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Until this attaches the control, m_Combo has no window; the wrappers below test for that and
    // do nothing or return CB_ERR.
    DDX_Control(pDX, IDC_COMBO, m_Combo);
}

BOOL CCboDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CCboDlgBase::ResetContent()
{
    if (m_Combo.GetSafeHwnd())
        m_Combo.ResetContent();
}

int CCboDlgBase::AddString(LPCTSTR lpszString)
{
    return m_Combo.GetSafeHwnd() ? m_Combo.AddString(lpszString) : CB_ERR;
}

int CCboDlgBase::GetCurSel() const
{
    return m_Combo.GetSafeHwnd() ? m_Combo.GetCurSel() : CB_ERR;
}

void CCboDlgBase::SetCurSel(int nIndex)
{
    if (!m_Combo.GetSafeHwnd())
        return;
    // Selecting from code sends no CBN_SELCHANGE, so an owner can preset the row's value without
    // triggering OnChoiceSelected.
    m_Combo.SetCurSel(nIndex);
    m_Combo.Invalidate();
}

void CCboDlgBase::OnSelChange() {}

void CCboDlgBase::OnComboSelChange()
{
    OnSelChange();
}

LRESULT CCboDlgBase::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == SIZE_MINIMIZED)
        return 0;
    const int cx = LOWORD(static_cast<DWORD_PTR>(lParam));
    const int cy = HIWORD(static_cast<DWORD_PTR>(lParam));
    // The drop-down list keeps its left and top and stretches with the pop-up.
    if (m_nLastWidth != 0 && m_Combo.GetSafeHwnd()) {
        CRect rc;
        m_Combo.GetWindowRect(&rc);
        // MoveWindow takes a child's position in its parent's client coordinates, while
        // GetWindowRect gives screen ones.
        ScreenToClient(&rc);
        rc.right += cx - m_nLastWidth;
        rc.bottom += cy - m_nLastHeight;
        m_Combo.MoveWindow(&rc, TRUE);
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    return 0;
}

// ---------------------------------------------------------------------------
// CCboDlg

void CCboDlg::OnSelChange()
{
    if (m_pList)
        m_pList->OnChoiceSelected();
}

// ---------------------------------------------------------------------------
// CItemCboDlg

int CItemCboDlg::AddStringWithData(LPCTSTR lpszString, void* pItem)
{
    const int nIndex = AddString(lpszString);
    // Both error codes are negative and name no entry; the caller gets them back unchanged. The
    // pointer is stored as it is, so the item must outlive its entry.
    if (nIndex != CB_ERR && nIndex != CB_ERRSPACE)
        m_Combo.SetItemDataPtr(nIndex, pItem);
    return nIndex;
}

void* CItemCboDlg::ItemAt(int nIndex) const
{
    // Covers -1 from GetCurSel and a remembered index left over from a longer list. Without the
    // check a bad index would yield CB_ERR cast to a pointer, which is not null.
    if (!m_Combo.GetSafeHwnd() || nIndex < 0 || nIndex >= m_Combo.GetCount())
        return nullptr;
    return m_Combo.GetItemDataPtr(nIndex);
}

void* CItemCboDlg::GetSelectedItemData() const
{
    return ItemAt(GetCurSel());
}

void* CItemCboDlg::GetRememberedItemData() const
{
    return ItemAt(m_nRememberedIndex);
}

void CItemCboDlg::OnSelChange()
{
    if (m_pOwner)
        m_pOwner->OnChoiceSelected();
}
