// CTabCtrl: a row of tabs (a tab bar without pages). Choosing a tab tells
// the parent window with WM_COMMAND, the control's id and TCN_SELCHANGE.
#pragma once

#include "platform/Wnd.h"

class CImageList;

constexpr int TCN_SELCHANGE = -551;

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Inserts a tab with the text before tab nItem (at the end when nItem is
    // the count or more); the new tab's index, or -1 without a window.
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int GetItemCount() const;
    CString GetItemText(int nItem) const;
    BOOL DeleteAllItems();
    // Removes tab nItem; FALSE for a bad index.
    BOOL DeleteItem(int nItem);
    int GetCurSel() const;
    // The previous selection, or -1 for a bad index.
    int SetCurSel(int nItem);
    // The pictures the tabs show (not owned; it must outlive the tabs'
    // pictures being set), and the picture of tab nItem (-1 for none).
    void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }
    BOOL SetItemImage(int nItem, int nImage);
    // The width that shows every tab whole.
    int GetIdealWidth() const;
    // The tip shown over tab nItem.
    BOOL SetItemTip(int nItem, LPCTSTR lpszTip);

private:
    CImageList* m_pImageList = nullptr;
};
