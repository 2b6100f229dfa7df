#include "library/dialogs/LibraryListPage.h"

#include "platform/ListCtrl.h"

#include <memory>

IMPLEMENT_DYNAMIC(CLibraryListPage, CDialog)

CLibraryListPage::CLibraryListPage(UINT nIDTemplate, const char* pszCaption, int cx, int cy, int listCx)
    : CDialog(nIDTemplate, nullptr), m_pszCaption(pszCaption), m_cx(cx), m_cy(cy), m_listCx(listCx)
{
}

void CLibraryListPage::BuildControls()
{
    SetTemplate(m_pszCaption, m_cx, m_cy, WS_CHILD);
    CRect rect(0, 0, m_listCx, m_cy);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_CHILD |
                          WS_VISIBLE | WS_TABSTOP,
                      rect, this, IDC_LIST))
        AdoptChild(std::move(pList));
}

CListCtrl* CLibraryListPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
}

int CLibraryListPage::GetSelectedRow() const
{
    CListCtrl* pList = GetList();
    return pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

BOOL CLibraryListPage::PlaceList(int cx, int cy, float& scale)
{
    CListCtrl* pList = GetList();
    if (!pList || cx <= 6 || cy <= 8)
        return FALSE;
    pList->MoveWindow(3, 5, cx - 6, cy - 8);
    scale = static_cast<float>(cx - 6) / 423.0f;
    return TRUE;
}

void CLibraryListPage::SelectRowsOf(const CObject* pEntry)
{
    CListCtrl* pList = GetList();
    for (int nRow = 0; pList && nRow < pList->GetItemCount(); ++nRow)
        if (reinterpret_cast<CObject*>(pList->GetItemData(nRow)) == pEntry)
            pList->SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
}

CObject* CLibraryListPage::RowEntry(int nRow) const
{
    CListCtrl* pList = GetList();
    if (!pList || nRow < 0 || nRow >= pList->GetItemCount())
        return nullptr;
    return reinterpret_cast<CObject*>(pList->GetItemData(nRow));
}
