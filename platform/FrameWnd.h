// CFrameWnd: a top-level frame window (a QMainWindow) with a menu bar.
//
// Commands from its menus and posted to it take the routing of the
// framework: the active view first (which passes them on to its document),
// then the frame's own table, then the application. Before a popup of its
// menu shows, every entry's update handler runs along the same route; an
// entry that has neither an update handler nor a command handler is
// disabled (m_bAutoMenuEnable).
//
// Frames live on the heap: when the window is destroyed (OnClose destroys
// it) the object deletes itself. Destroying the application's main window
// ends the application's event loop.
#pragma once

#include "platform/Wnd.h"

class QxMenuBarSync;

// Where a window is placed when the caller does not say.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The default rectangle: the window system places it, at a default size.
    static const CRect rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr);
    // Creates the frame titled with string-table entry nIDResource (its text
    // up to the first line break), or with the application's name.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr);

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

protected:
    void PostNcDestroy() override;

private:
    CWnd* m_pViewActive = nullptr;
    QxMenuBarSync* m_pMenuSync = nullptr;
};
