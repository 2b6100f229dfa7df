// The Shapes panel (caption "Objects", List of Objects): a floating,
// resizable window that lists the objects of the current key frame as a
// tree under a root item, front-most first, with a column of buttons beside
// it that bring the selected objects forward or send them back, cut, copy,
// paste, delete and lock them. The panel owns no data: the objects list
// model (command 4144) fills its tree; selecting, renaming and group rules
// are the multi-select tree's; every button posts the main window's command
// of the same operation, so panel, menus and keys share one implementation.
// What the panel adds: the window and its buttons, a marker after the label
// of each object selected on the canvas, the collapse to its title bar and
// the place it is remembered at.
#pragma once

#include "app/TreeCtrlEx.h"
#include "common/BmpButton.h"
#include "common/ResizingDialog.h"
#include "platform/Gdi.h"

#include <memory>

class CMainFrame;

// The tree of the panel: the multi-select tree with the canvas-selection
// marker; a double click asks for the properties panel.
class CShapeTreeCtrl : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CShapeTreeCtrl)
public:
    void SetSelectedMarker(const CBitmap* pBitmap) { m_pMarker = pBitmap; }
    void PaintTree(CTreePaintDC& dc) override;
    int GetLabelTrailingWidth(HTREEITEM hItem) const override;

protected:
    BOOL OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // While a label is edited the keys go to the label editor only.
    BOOL OnBeginLabelEdit(HTREEITEM hItem) override;
    BOOL OnEndLabelEdit(HTREEITEM hItem, LPCTSTR pszText) override;

private:
    const CBitmap* m_pMarker = nullptr;   // not owned
};

class CShapesDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CShapesDlg)
public:
    static constexpr UINT IDD = 455;
    static constexpr UINT IDC_TREE = 1366;
    static constexpr UINT IDC_UP = 1367, IDC_DOWN = 1368, IDC_CUT = 1369, IDC_COPY = 1370, IDC_PASTE = 1371,
                          IDC_DELETE = 1373, IDC_LOCK = 1374, IDC_LOCK_ALL = 1375, IDC_COLLAPSE = 1626,
                          IDC_HIDDEN_DEFAULT = 1341;

    explicit CShapesDlg(CMainFrame* pMainFrame);
    ~CShapesDlg() override;

    BOOL OnInitDialog() override;

    CShapeTreeCtrl* GetTree() { return &m_tree; }
    // Empties the tree (the main frame, when it closes the list windows).
    void DeleteAllItems();
    // The button of a control id, or null.
    CBmpButton* GetButton(UINT nID);
    // The command a button posts to the main window (0 for the collapse button).
    static UINT CommandOfButton(UINT nID);
    // The object rows (the items under the root), front-most first.
    int GetRowCount();
    HTREEITEM GetRowItem(int nRow);
    CString GetRowText(int nRow);
    BOOL IsRowSelected(int nRow);
    // Whether the main window's accelerator keys work in the panel.
    void SetKeysToMainWindow(BOOL bOn);
    // Hides the panel and shows its title bar in its place.
    void OnCollapse();

protected:
    void BuildControls() override;
    void OnOK() override {}
    // The close box: the main window closes the panel and its title bar.
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    // Every move after the initialisation stores the panel's place for its
    // next opening: the frame's corner, where SetWindowPos puts it back
    // whatever the height of the caption.
    virtual void OnMove(int x, int y);

private:
    LRESULT OnMoveMessage(WPARAM wParam, LPARAM lParam);
    void OnPanelButton(UINT nID);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    void StorePlace() const;

    CMainFrame* m_pMainFrame;   // not owned
    int m_bInitialized = 0;
    CShapeTreeCtrl m_tree;
    CBmpButton m_buttons[9];
    CFont m_font;
    // The state icons (lock, bones, mask), the selected marker and the
    // images of the object kinds.
    CBitmap m_bmpLock, m_bmpBones, m_bmpMask, m_bmpMarker, m_bmpKinds;
};
