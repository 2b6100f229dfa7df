// CMenuContentsDlg: one level of a menu component: its orientation and
// item width and its list of items (add a plain item or a sub-menu, edit,
// delete, move up and down), and for a sub-menu also the name of the item
// that opens it. It works on the live popup: every change to the list takes
// effect at once and stays, whichever way the dialog closes. The fields
// (orientation, width, name) are taken by Enter and the close box, which
// check the width (10 to 500) and keep the dialog open when it is wrong;
// Esc leaves them as they were. The caller copies them back.
//
// Each deeper level opens itself again, modal above this one, 20 pixels
// right of and below it.
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CMainFrame;
class CMenuItem;
class CMenuPopup;

class CMenuContentsDlg : public CDialog
{
public:
    // The two forms: the top level, and a sub-menu item with its popup.
    static constexpr UINT kMenuContents = 4766, kMenuItemWithSubmenu = 4762;
    static constexpr UINT IDC_ORIENTATION = 30103, IDC_NAME = 1646, IDC_WIDTH = 1444, IDC_VALUE = 30102;
    static constexpr UINT IDC_ADD = 1237, IDC_EDIT = 1240, IDC_DELETE = 1236, IDC_UP = 1238, IDC_DOWN = 1239,
                          IDC_HELP = 1674, IDC_ITEMS = 1235;
    // The entries of the add button's menu.
    static constexpr UINT ID_ADD_ITEM = 33262, ID_ADD_SUBMENU = 33263;

    CMenuContentsDlg(UINT nTemplate, CMenuPopup* pPopup, int nLevel, const CString& itemName,
                     const CString& itemValue, CWnd* pParent = nullptr);
    ~CMenuContentsDlg() override;

    // Where a dialog of the nesting level opens on a screen of the size.
    static CPoint PlaceFor(int nLevel, int screenWidth, int screenHeight);

    int m_nLevel;
    int m_nSelected = -1;   // the item the buttons act on; -1: none
    CMenuPopup* m_pPopup;   // not owned
    int m_Orientation;      // 0 "Horizontal", 1 "Vertical"
    CString m_ItemName;
    int m_ItemWidth;        // pixels, 10 to 500
    CString m_ItemValue;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    void ShowSelection();
    void UpdateButtons();
    // After a change: the selection shown, the buttons, the document
    // modified.
    void Changed();
    void OnAdd();
    void AddNew(CMenuItem* pItem);
    void OnEdit();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnSelChange();
    BOOL CanEdit() const;
    BOOL CanMoveUp() const;
    BOOL CanMoveDown() const;

    UINT m_nTemplate;
    CMainFrame* m_pMainFrame = nullptr;   // not owned
    CFont m_ListFont;
};
