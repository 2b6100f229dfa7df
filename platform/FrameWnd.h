// CFrameWnd: a top-level frame window (a QMainWindow) with a menu bar.
//
// Commands from its menus and posted to it take the routing of the
// framework: the active view first (which passes them on to its document),
// then the frame's own table, then the application. Before a popup of its
// menu shows, every entry's update handler runs along the same route; an
// entry that has neither an update handler nor a command handler is
// disabled (m_bAutoMenuEnable).
//
// Closing the frame (the close box, Exit) first offers to save its modified
// document: for the application's main window every document of the
// application (CWinApp::SaveAllModified), for another frame its own
// (CDocument::SaveModified); when that answers FALSE the window stays.
//
// Frames live on the heap: when the window is destroyed (OnClose destroys
// it) the object deletes itself. Destroying the application's main window
// ends the application's event loop.
#pragma once

#include "platform/Accelerators.h"
#include "platform/StatusBar.h"
#include "platform/View.h"
#include "platform/Wnd.h"

class QxMenuBarSync;

// Where a window is placed when the caller does not say.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// The message a frame gets after its size or state changed: wParam the kind
// (SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED), lParam the client area's
// width (low word) and height (high word), the menu bar not counted; 0 and 0
// when minimized. A frame class takes it with MapMessage.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The default rectangle: the window system places it, at a default size.
    static const CRect rectDefault;

    // Creation runs PreCreateWindow (which may change the style), makes the
    // window and runs OnCreate; when OnCreate answers -1 the window goes
    // again and Create answers FALSE (the object stays the caller's).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Creates the frame titled with string-table entry nIDResource (its text
    // up to the first line break), or with the application's name; with a
    // context its view is made as the client area.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The window exists; the default makes the client area (OnCreateClient).
    // Answers 0, or -1 to abandon the window.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Makes the view of the context; TRUE when there is none to make.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A new view of the context's class as the client area; null on failure.
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The first update of the view, then the window shows (bMakeVisible).
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    CDocument* GetActiveDocument() const;

    // Control bars: docking is Qt's; showing and hiding go to the bar.
    void EnableDocking(DWORD dwDockStyle);
    void ShowControlBar(CWnd* pBar, BOOL bShow, BOOL bDelay);
    // Takes the bar out of the frame's edges and floats it as a small window
    // of its own over the frame, its top-left corner at the screen point; a
    // bar aligned left or right stands upright. Showing stays the caller's.
    void FloatControlBar(CWnd* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // The frame's keys: the accelerator table of the resource (LoadFrame
    // loads the one of its resource id). FALSE when there is no such table.
    BOOL LoadAccelTable(UINT nIDResource);
    HACCEL m_hAccelTable = nullptr;

    // The menu bar. The menu then belongs to the window (and goes with it);
    // the menu it replaces is handed back to its maker. The bar follows
    // entries added to or removed from the menu.
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    // The view that commands reach first; null for none. A view clears it
    // when it goes.
    CWnd* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CWnd* pViewNew) { m_pViewActive = pViewNew; }

    BOOL m_bAutoMenuEnable = TRUE;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    void OnClose() override;

protected:
    // The view goes with the frame, before the frame's other children.
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    CWnd* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    QxMenuBarSync* m_pMenuSync = nullptr;
};
