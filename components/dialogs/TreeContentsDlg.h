// CTreeContentsDlg: "Tree Contents" (4769), the elements of a tree
// component in a tree control, with add (a child of the selected element),
// edit, delete (with its subtree; never the root), move up and move down
// among its siblings. It works on the live elements: there is no OK or
// Cancel, and every change stays however the dialog is closed.
//
// The dialog hands itself to the main window's components list (6194),
// which fills the tree control: after every refresh the element marked
// selected (the root) is selected and only its row is open.
//
// CTreeCtrlSingleSelect: the tree control, one row selected at a time.
#pragma once

#include "platform/Dialog.h"
#include "platform/TreeCtrl.h"

class CMainFrame;
class CTreeComponentTreeItem;

class CTreeCtrlSingleSelect : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlSingleSelect)
public:
    CTreeCtrlSingleSelect() = default;
};

class CTreeContentsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4769;
    static constexpr UINT IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236, IDC_UP = 1238, IDC_DOWN = 1239,
                          IDC_TREE = 1366;
    static constexpr UINT kComponentsList = 6194;

    CTreeContentsDlg(CTreeComponentTreeItem* pRoot, CWnd* pParent = nullptr);
    ~CTreeContentsDlg() override;

    // Empties the tree control and fills it from the root; opens the root's
    // row and selects the marked rows. The components list calls it.
    void Refill();
    // The element of the selected row, or none.
    CTreeComponentTreeItem* GetSelectedElement() const;
    CTreeCtrl& GetTree() { return m_Tree; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Asks the components list to refresh, which refills the control.
    void Refresh();
    void Changed();
    void UpdateButtons();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void Move(int step);
    // The selected element when it can move by step among its siblings.
    CTreeComponentTreeItem* Movable(int step) const;
    void Unbind();

    CTreeComponentTreeItem* m_pRoot;   // not owned
    CMainFrame* m_pMainFrame = nullptr;   // not owned
    CTreeCtrlSingleSelect m_Tree;
};
