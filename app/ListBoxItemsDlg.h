// CListBoxItems: the "List Box Items" dialog that edits the items of a list
// component (each an item text and an optional value) in its definition:
// add, edit, delete and move up and down. The changes are made on the
// definition at once, so Cancel does not undo them.
//
// CItemListCtrl: its list of items, in two columns "Name" and "Value"; a
// click makes the row under the mouse the dialog's selected item (none
// below the last row).
#pragma once

#include "common/BitmapBtn.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/ListCtrl.h"

class CListBoxItems;
class CMainFrame;
class CShapeParent;

class CItemListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CItemListCtrl)
public:
    CItemListCtrl();

    CListBoxItems* m_pDialog = nullptr; // not owned

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
};

class CListBoxItems : public CDialog
{
public:
    static constexpr UINT IDD = 4537;
    static constexpr UINT IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236, IDC_UP = 1238, IDC_DOWN = 1239;
    static constexpr UINT IDC_ITEMS = 1716;

    CListBoxItems(CShapeParent* pParent, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);
    ~CListBoxItems() override;

    // Rebuilds the rows from the definition's items and shows the selected
    // one; then brings the buttons' enabling up to date.
    void FillList();
    void UpdateButtons();

    int m_nSelected = -1; // the item the buttons act on; -1: none
    CShapeParent* m_pParent; // not owned
    CMainFrame* m_pMainFrame; // not owned
    CFont m_font;
    CBitmapBtn m_btnAdd, m_btnEdit, m_btnDelete, m_btnUp, m_btnDown;
    CItemListCtrl m_List;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnUp();
    void OnDown();
    // After every change: the rows, the buttons, the document modified.
    void Changed();
    BOOL CanEdit() const;
    BOOL CanDelete() const;
    BOOL CanMoveUp() const;
    BOOL CanMoveDown() const;
};
