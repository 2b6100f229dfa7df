// CWnd: a window of the program. It owns its Qt widget (GetWidget) and
// delegates to it; the window handle HWND is the CWnd itself, so m_hWnd and
// GetSafeHwnd answer this object while the widget exists and null otherwise.
//
// Child windows (controls) carry a numeric id, found again with GetDlgItem.
// Messages: WM_COMMAND reaches OnCommand and the command table (CCmdTarget);
// WM_TIMER reaches OnTimer; WM_CLOSE reaches OnClose; other messages reach the
// handlers a class maps with MapMessage, or WindowProc when a class overrides
// it. PostMessage queues the message on the event loop and may be called from
// any thread.
//
// Destroying: DestroyWindow calls OnDestroy, destroys the child windows, lets
// the widget go and calls PostNcDestroy (where self-deleting windows delete
// themselves). A widget that Qt deletes on its own (with its parent) only
// detaches its CWnd, which then has no window.
#pragma once

#include "platform/CmdTarget.h"
#include "platform/Geometry.h"
#include "platform/MessageBox.h"
#include "platform/String.h"

#include <map>
#include <memory>
#include <vector>

class QWidget;
class QTimer;
class CRgn;
class CFont;
class CWinApp;
class QxWndLink;

// Messages the layer dispatches (their platform values).
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }

// Messages of painting and the mouse, sent to windows that map them (see
// platform/PaintDC.h). A mouse message's lParam holds the client point:
// x in the low word, y in the high word (signed); wParam the MK_ keys
// (platform/View.h).
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
// The right button pressed; and a context menu asked for from the keyboard
// (lParam -1: no point, the window picks one).
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<short>(static_cast<WORD>(l & 0xFFFF)); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<short>(static_cast<WORD>((l >> 16) & 0xFFFF)); }

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
// Places in the stacking order for SetWindowPos.
inline CWnd* const HWND_TOP = nullptr;
inline CWnd* const HWND_BOTTOM = reinterpret_cast<CWnd*>(1);
inline CWnd* const HWND_TOPMOST = reinterpret_cast<CWnd*>(-1);
inline CWnd* const HWND_NOTOPMOST = reinterpret_cast<CWnd*>(-2);

// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;

// Check states of buttons.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

// The id of controls that nobody looks up (labels, frames).
constexpr UINT IDC_STATIC = 0xFFFF;

// The timer procedure a window timer may call instead of OnTimer.
typedef void (*TIMERPROC)(HWND hWnd, UINT message, UINT_PTR idEvent, DWORD dwTime);

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // Destroys the window when it still exists.
    ~CWnd() override;

    // The window handle: this object while its widget exists, else null.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hWnd) { return hWnd; }
    // The Qt widget of the window (null when there is none). For layer code.
    QWidget* GetWidget() const { return m_pWidget; }
    // The window whose widget this is, or null.
    static CWnd* FromWidget(const QWidget* pWidget);

    // A plain window: a child of pParentWnd when dwStyle has WS_CHILD, else a
    // top-level window owned by pParentWnd. rect is in the parent's client
    // coordinates (screen coordinates for a top-level window).
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID);
    virtual BOOL DestroyWindow();

    // Visibility, enabling, text.
    BOOL ShowWindow(int nCmdShow);   // whether it was visible before
    BOOL IsWindowVisible() const;    // it and all its parents are shown
    BOOL EnableWindow(BOOL bEnable = TRUE); // whether it was disabled before
    BOOL IsWindowEnabled() const;    // its own state, whatever its parent's
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    // Draws the window's text in the font (which must outlive the window or
    // the next SetFont); null returns to the default font.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    // Position and size. Child windows use their parent's client coordinates,
    // top-level windows screen coordinates.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const; // screen coordinates
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    // Centres the window on its owner (or pAlternateOwner), or on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // The style the window was created with; WS_VISIBLE and WS_DISABLED
    // follow the window's current state.
    DWORD GetStyle() const;

    // Focus and family.
    CWnd* SetFocus();                // the window that had the focus
    static CWnd* GetFocus();
    CWnd* GetParent() const;         // the parent, or the owner of a top-level window
    CWnd* GetTopLevelParent() const;

    // Controls by id.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);       // the previous id
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // The number in the control's text (blanks around it allowed); 0 and
    // *lpTrans FALSE when the text is not a number or out of range.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and unchecks the other buttons from nIDFirst to nIDLast.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The id of the checked button from nIDFirst to nIDLast, or 0.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    // Makes this object the window of the parent's control nID (which keeps
    // its widget, id and notifications). FALSE when there is no such control
    // or this object already has a window.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Dispatches a message: WM_COMMAND, WM_TIMER, WM_CLOSE and the mapped
    // messages; others answer DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Window timers: OnTimer(nIDEvent) every nElapse milliseconds (or the
    // procedure when one is given) until KillTimer. Setting an id again
    // restarts it. SetTimer answers nIDEvent, or 0 when the window does not
    // exist or the id is 0.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Opens the clipboard for this window (see Clipboard.h).
    BOOL OpenClipboard();

    // The message box of this window, through the program's one message-box call.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Command routing: a command (lParam 0) runs only when its update handler
    // leaves it enabled; control notifications go to the command table.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // A popup menu of this window is about to show.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

protected:
    virtual void OnTimer(UINT_PTR nIDEvent);
    // The user asked to close the window; the default destroys it.
    virtual void OnClose();
    // The window is being destroyed; its widget and children still exist.
    virtual void OnDestroy();
    // The window is gone; self-deleting windows delete themselves here.
    virtual void PostNcDestroy();

    template <class T>
    void MapMessage(UINT message, LRESULT (T::*pfn)(WPARAM, LPARAM))
    {
        static_assert(std::is_base_of_v<CWnd, T>, "message handlers belong to a window");
        m_messages.push_back({message, [this, pfn](WPARAM w, LPARAM l) { return (static_cast<T*>(this)->*pfn)(w, l); }});
    }

    // Layer code: makes pWidget this window's widget, with control id nID.
    // The window owns the widget from now on.
    void AttachWidget(QWidget* pWidget, UINT nID = 0);
    // Lets the widget go without deleting it (when another object takes it).
    QWidget* DetachWidget();
    // Keeps a window object that lives as long as this window (controls made
    // by a dialog's builder, wrappers handed out by GetDlgItem).
    template <class T>
    T* AdoptChild(std::unique_ptr<T> pChild)
    {
        T* p = pChild.get();
        m_ownedChildren.push_back(std::move(pChild));
        return p;
    }
    // Applies WS_VISIBLE and WS_DISABLED of a new window's style to its widget.
    void ApplyCreateStyle(DWORD dwStyle);

    static bool IsTopLevel(const QWidget* pWidget);

private:
    friend class QxWndLink;
    // Called when Qt deletes the widget without DestroyWindow.
    void OnWidgetGone();
    void KillAllTimers();

    QWidget* m_pWidget = nullptr;
    QxWndLink* m_pLink = nullptr;
    std::map<UINT_PTR, QTimer*> m_timers;
    std::vector<std::unique_ptr<CWnd>> m_ownedChildren;
    struct MessageEntry
    {
        UINT message;
        std::function<LRESULT(WPARAM, LPARAM)> fn;
    };
    std::vector<MessageEntry> m_messages;
};

// A message id of its own for a name; the same name gives the same id.
// Ids run from 0xC000 up.
UINT RegisterWindowMessage(LPCTSTR lpString);

// Child windows in z-order: GW_CHILD the first child of pWnd, GW_HWNDNEXT
// the sibling after pWnd; null at the end.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;
CWnd* QxGetWindow(CWnd* pWnd, UINT nCmd);

// The application's main window, or null.
CWnd* AfxGetMainWnd();
