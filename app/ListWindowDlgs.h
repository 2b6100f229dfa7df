// The floating explorer windows of the main window: List of Key Frames,
// List of Scenes and List of Pages (the List of Objects is the Shapes panel,
// app/ShapesDlg.h; the Movie Overview is app/AllObjectsDlg.h). Each is a
// small modeless window over the canvas with one tree: the key frames of the
// current scene (the current one marked) or the scenes (pages) of the movie
// (the current one marked). A pick in the tree acts on the document: it
// makes the key frame, scene or page current.
//
// The main window opens them (app/MainFrameListWindows.cpp) and refreshes
// them through their list models (CTreeList, found by the command id of the
// window). Closing a window by its close box posts the window's close
// command to the main window, which destroys it; a window that goes clears
// its slot and open flag in the main window and frees itself, and keeps its
// screen place for the next time it opens.
//
// The "Hint" window (CFloatingHelpDlg) shows one help page of the program
// and posts its close command (1015) when closed.
#pragma once

#include "app/ShapesDlg.h"
#include "app/TreeCtrlEx.h"
#include "app/TreeList.h"
#include "common/BmpButton.h"
#include "common/ContextHelpDlg.h"
#include "common/ResizingDialog.h"
#include "platform/BrowserCtrl.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

#include <memory>
#include <vector>

class CMainFrame;

// The base of the explorer windows whose content is a tree filled by a
// list model (app/ExplorerLists.h): List of Key Frames, List of Scenes,
// List of Pages and the Movie Overview. The window is a floating tool
// window over the canvas; it stands where it stood when it last closed, its
// close box posts its close command to the main window, which destroys it,
// and a window that goes clears its slot and open flag in the main window
// and frees itself.
class CExplorerListDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CExplorerListDlg)
public:
    // The command the list model posts to settle the user's selection.
    static constexpr UINT kSettleCommand = 0x7F10;

    CExplorerListDlg(UINT nIDTemplate, CMainFrame* pMainFrame, UINT nListId, CWnd** ppSlot, BOOL* pOpen);
    ~CExplorerListDlg() override;

    // The window's tree, which its list model fills.
    virtual CTreeCtrlEx* GetTree() = 0;
    UINT GetListId() const { return m_nListId; }
    // The command this window posts to the main window when it is closed.
    virtual UINT GetCloseCommand() const = 0;
    // The scene selector of the key frames window; nothing elsewhere.
    virtual void RefillScenes() {}
    // Empties the tree (the list model fills it again later).
    virtual void EmptyList();

    // The entries below the root, in the order they are shown (closed
    // branches included): what a user reads in the window.
    int GetRowCount();
    CString GetRowText(int nRow);
    BOOL IsRowSelected(int nRow);
    HTREEITEM GetRowItem(int nRow);
    // Whether the row carries the marker of the current key frame or scene.
    virtual BOOL IsRowMarked(int nRow) { (void)nRow; return 0; }

    BOOL OnInitDialog() override;

protected:
    // The tree told its window that the user's selection changed: the
    // list model settles what it means.
    void OnTreeSelChanged();
    // Makes the tree over the client area below nTop, leaving nButtonColumn
    // pixels at the right for a column of buttons; white, with lines.
    void PlaceTree(UINT nTreeId, int nButtonColumn, DWORD dwTreeStyle, int nTop = 0);
    // Makes a picture button of the window's button column at a place in
    // dialog units and lists it in the template (for BuildControls).
    BOOL AddPictureButton(CBmpButton& button, UINT nID, int x, int y, int cx, int cy);
    // The 16-pixel picture of cell nCell of the main window's button strip
    // (and, with bDisabledLook, the same cell of its grey strip when the
    // button is disabled), or of the secondary strip; and its tip.
    void SetStripPicture(CBmpButton& button, UINT nID, int nCell, BOOL bDisabledLook, UINT nTip, LPCTSTR lpszTip);
    void SetSecondaryPicture(CBmpButton& button, UINT nID, int nCell, UINT nTip, LPCTSTR lpszTip);
    // The collapse button's 9-pixel picture and its tip.
    void SetCollapsePicture(CBmpButton& button, UINT nID);
    void OnOK() override {}
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    // Where the window stands (the preferences), or null.
    virtual int* PlaceX() const { return nullptr; }
    virtual int* PlaceY() const { return nullptr; }

    CMainFrame* m_pMainFrame;   // not owned
    UINT m_nListId;
    CWnd** m_ppSlot;            // the main window's pointer to this window
    BOOL* m_pOpen;              // and its open flag
    BOOL m_bInitialized = FALSE;
};

// The tree of the key-frames window: a marker beside the current key frame.
class CFrameTreeCtrl : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CFrameTreeCtrl)
public:
    void SetMarkerBitmap(const CBitmap* pBitmap) { m_pMarker = pBitmap; }
    // The entry's position in a walk of the whole tree: the root 0, the
    // entry after it 2, then 3, 4...; -1 when it is not found.
    int GetRowNumber(HTREEITEM hItem) const;
    // Whether the entry of the given row (the first below the root 0) gets the marker.
    virtual BOOL IsMarkedRow(HTREEITEM hItem, int nRow) const;

protected:
    void PaintTree(CTreePaintDC& dc) override;

    const CBitmap* m_pMarker = nullptr;   // the window's
};

// The tree of the scenes and pages windows: the marker beside the current scene.
class CSceneTreeCtrl : public CFrameTreeCtrl
{
    DECLARE_DYNAMIC(CSceneTreeCtrl)
public:
    BOOL IsMarkedRow(HTREEITEM hItem, int nRow) const override;
};

class CFramesDlg : public CExplorerListDlg
{
    DECLARE_DYNAMIC(CFramesDlg)
public:
    static constexpr UINT IDC_TREE = 1330, IDC_SCENES = 1807;
    // The button column: move up, down, cut, copy, paste, paste to a file,
    // delete and reverse the selected key frames, the key frame's duration,
    // and the collapse button.
    static constexpr UINT IDC_UP = 1328, IDC_DOWN = 1329, IDC_CUT = 1325, IDC_COPY = 1324, IDC_PASTE = 1326,
                          IDC_TO_FILE = 1339, IDC_DELETE = 1338, IDC_REVERSE = 1327, IDC_DURATION = 1744,
                          IDC_COLLAPSE = 1626, IDC_HIDDEN_DEFAULT = 1341, IDC_CLONE = 1348;
    explicit CFramesDlg(CMainFrame* pMainFrame, UINT nIDTemplate = 409);
    CTreeCtrlEx* GetTree() override { return &m_Tree; }
    UINT GetCloseCommand() const override { return 548; }
    BOOL IsRowMarked(int nRow) override { return m_Tree.IsMarkedRow(GetRowItem(nRow), nRow); }
    virtual BOOL HasSceneSelector() const { return 0; }
    BOOL OnInitDialog() override;
    // The button of a control id, or null.
    CBmpButton* GetButton(UINT nID);
    // The main window's command a button posts (0 for the others).
    static UINT CommandOf(UINT nID);
    // Whether the button may be pressed now.
    BOOL IsButtonEnabled(UINT nID) const;

protected:
    void BuildControls() override;
    int* PlaceX() const override;
    int* PlaceY() const override;
    void OnFrameButton(UINT nID);
    // The key frame's duration, for it and the other key frames of the
    // scene selected in the timeline.
    void OnDuration();
    void OnCollapse();
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);

    CFrameTreeCtrl m_Tree;
    CBitmap m_bmpMarker;
    CBmpButton m_buttons[10];
    CFont m_font;
};

// The key frames of the current scene, with a selector of the scene, for a
// document with several scenes.
class CFramesScenesDlg : public CFramesDlg
{
    DECLARE_DYNAMIC(CFramesScenesDlg)
public:
    explicit CFramesScenesDlg(CMainFrame* pMainFrame);
    BOOL HasSceneSelector() const override { return 1; }
    void RefillScenes() override;
    CComboBox* GetSceneSelector() const;

protected:
    void OnSceneChosen();
};

// The scenes of the document (CScenesDlg) or the same presented as pages
// (CPagesDlg): the tree and, at the right, a column of buttons that add a
// scene, move the selected scenes up or down, cut, copy, paste (before the
// selection) and delete them, and play the selected scenes (Scenes) or edit
// the page's properties (Pages); a small button at the top collapses the
// window to its title bar.
class CScenesDlg : public CExplorerListDlg
{
    DECLARE_DYNAMIC(CScenesDlg)
public:
    static constexpr UINT IDC_TREE = 1330;
    static constexpr UINT IDC_ADD = 1769, IDC_UP = 1328, IDC_DOWN = 1329, IDC_CUT = 1325, IDC_COPY = 1324,
                          IDC_PASTE = 1326, IDC_DELETE = 1338, IDC_PLAY = 1813, IDC_COLLAPSE = 1626,
                          IDC_HIDDEN_DEFAULT = 1341;
    explicit CScenesDlg(CMainFrame* pMainFrame, UINT nIDTemplate = 4596);
    CTreeCtrlEx* GetTree() override { return &m_Tree; }
    UINT GetCloseCommand() const override { return 928; }
    BOOL IsRowMarked(int nRow) override { return m_Tree.IsMarkedRow(GetRowItem(nRow), nRow); }
    BOOL OnInitDialog() override;
    BOOL IsPages() const { return CDialog::m_nIDTemplate == 4833; }
    // The button of a control id, or null.
    CBmpButton* GetButton(UINT nID);
    // Hides the window and shows its title bar in its place.
    void OnCollapse();

protected:
    void BuildControls() override;
    int* PlaceX() const override;
    int* PlaceY() const override;

    void OnSceneButton(UINT nID);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    // Whether the button may be pressed now.
    BOOL IsButtonEnabled(UINT nID) const;

    CSceneTreeCtrl m_Tree;
    CBitmap m_bmpMarker;
    CFont m_font;
    CBmpButton m_buttons[9];
};

class CPagesDlg : public CScenesDlg
{
    DECLARE_DYNAMIC(CPagesDlg)
public:
    explicit CPagesDlg(CMainFrame* pMainFrame);
    UINT GetCloseCommand() const override { return 6222; }
};

// The list model of a command id (app/ExplorerLists.cpp).
CTreeList* QxMakeListModel(UINT nID, CMainFrame* pMainFrame);

// The "Hint" window: a modeless help page beside the canvas, named by a
// string of the string table (see QxHelpPagePath), with a "Don't show again"
// check box. The main window holds at most one; its close box posts 1015 to
// the main window, which destroys it, and the object then clears the main
// window's record of it and deletes itself.
class CFloatingHelpDlg : public CContextHelpDlg
{
    DECLARE_DYNAMIC(CFloatingHelpDlg)
public:
    static constexpr UINT IDD = 4666;
    static constexpr UINT IDC_DONT_SHOW = 1518;

    // The window opens at screen position (x, y).
    CFloatingHelpDlg(UINT nPageStringId, CMainFrame* pMainFrame, int x, int y);

    UINT GetPageStringId() const { return GetHelpId(); }
    CBrowserCtrl* GetPage() { return &m_Browser; }

    BOOL OnInitDialog() override;

    // "Don't show again": flips the flag and stores it at once as the
    // preference that stops the general hints.
    virtual void ToggleDontShow();

    BOOL m_DontShowAgain = FALSE;

protected:
    void BuildControls() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;

    CMainFrame* m_pMainFrame;

private:
    int m_x;
    int m_y;
};

// The hint of the HTML5 video player: its check box stops only this hint.
class CHtml5VideoFloatingHelpDlg : public CFloatingHelpDlg
{
    DECLARE_DYNAMIC(CHtml5VideoFloatingHelpDlg)
public:
    CHtml5VideoFloatingHelpDlg(UINT nPageStringId, CMainFrame* pMainFrame, int x, int y)
        : CFloatingHelpDlg(nPageStringId, pMainFrame, x, y) {}

    void ToggleDontShow() override;
};
