/*
 * Builds and runs a top-level frame window on a QMainWindow, from creation to self-deletion.
 * Create makes the Qt window, attaches it and two helper objects to it, and then runs OnCreate,
 * which makes the view named by the creation context; LoadFrame wraps this with a title and
 * accelerators from resources. The helpers turn Qt events back into frame behaviour: one mirrors
 * menu changes into the menu bar, the other reports size changes as WM_SIZE. Commands go to the
 * active view first, then the frame, then the application. Closing asks for unsaved documents to
 * be handled before the window goes, and PostNcDestroy finally deletes the frame.
 */
#include "platform/FrameWnd.h"

#include "platform/Document.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"
#include "platform/WinApp.h"
#include "platform/WndQt.h"

#include <QActionEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Shows the frame's menu in the window's menu bar: the bar holds the same
// entries as the menu and is refilled whenever entries are added or removed.
class QxMenuBarSync : public QObject
{
public:
    // The window is the QObject parent, so this object dies with it; a pointer held elsewhere must
    // be cleared when the window goes.
    explicit QxMenuBarSync(QMainWindow* pWindow) : QObject(pWindow), m_pWindow(pWindow) {}

    void SetMenu(QMenu* pMenu)
    {
        // The old menu stops being watched first, so later changes to it no longer refill the bar.
        if (m_pMenu)
            m_pMenu->removeEventFilter(this);
        m_pMenu = pMenu;
        if (m_pMenu)
            m_pMenu->installEventFilter(this);
        Refill();
    }
    QMenu* Menu() const { return m_pMenu.data(); }

    void Refill()
    {
        // QMainWindow::menuBar() creates a bar when there is none. With neither a menu nor a bar
        // this returns early, so a frame without a menu gets no empty bar.
        if (!m_pMenu && !m_pWindow->menuWidget())
            return;
        QMenuBar* pBar = m_pWindow->menuBar();
        pBar->clear();
        // The bar shares the menu's QAction objects rather than copying them, so a changed text,
        // check mark or enabled state shows without a refill.
        if (m_pMenu)
            pBar->addActions(m_pMenu->actions());
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pMenu && (pEvent->type() == QEvent::ActionAdded || pEvent->type() == QEvent::ActionRemoved))
            Refill();
        // False lets the menu handle the event itself as well; the filter only observes.
        return false;
    }

private:
    QMainWindow* m_pWindow;
    // Becomes null by itself when the menu is deleted elsewhere, so Refill then just empties the
    // bar.
    QPointer<QMenu> m_pMenu;
};

// Tells the frame when its window changed size or was minimized.
class QxFrameSizeWatch : public QObject
{
public:
    explicit QxFrameSizeWatch(QMainWindow* pWindow) : QObject(pWindow), m_pWindow(pWindow)
    {
        pWindow->installEventFilter(this);
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // The frame that owns the window now; none once the window was let go.
        CWnd* pFrame = pWatched == m_pWindow ? CWnd::FromWidget(m_pWindow) : nullptr;
        if (!pFrame)
            return false;
        const bool bMinimized = m_pWindow->isMinimized();
        // Minimizing is taken from the state change and sizes from Resize events. A Resize that
        // arrives while minimized is dropped, so handlers don't lay out for a hidden window.
        if (pEvent->type() == QEvent::WindowStateChange && bMinimized) {
            pFrame->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
        } else if (pEvent->type() == QEvent::Resize && !bMinimized) {
            const QWidget* pMenuBar = m_pWindow->menuWidget();
            const int cx = m_pWindow->width();
            // The reported height leaves out a visible menu bar: a window 600 high with a bar of
            // 22 reports 578. It never falls below 0.
            const int cy = std::max(0, m_pWindow->height() - (pMenuBar && pMenuBar->isVisible() ? pMenuBar->height() : 0));
            const UINT nType = m_pWindow->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
            // Width goes in the low word and height in the high word, each cut to 16 bits.
            pFrame->SendMessage(WM_SIZE, nType, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(cx), static_cast<WORD>(cy))));
        }
        return false;
    }

private:
    QMainWindow* m_pWindow;
};

CFrameWnd::CFrameWnd() = default;

// A window that still exists is destroyed by the CWnd part (without
// deleting this object a second time).
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, CCreateContext* pContext)
{
    // One object holds one window at a time; a second call fails and leaves the existing window
    // alone.
    if (GetSafeHwnd())
        return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd;
    // The default rectangle's size is left to the window system, as its
    // place is; a size is taken in 64 bits so that no rectangle overflows.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    auto extent = [](LONG from, LONG to) {
        const long long size = static_cast<long long>(to) - from;
        // A reversed rectangle gives 0, and one from -2000000000 to 2000000000 gives INT_MAX
        // instead of wrapping to a negative size.
        return static_cast<int>(std::clamp<long long>(size, 0, INT_MAX));
    };
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = bDefault ? CW_USEDEFAULT : extent(rect.left, rect.right);
    cs.cy = bDefault ? CW_USEDEFAULT : extent(rect.top, rect.bottom);
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    if (!PreCreateWindow(cs))
        return FALSE;
    // The style is read back because PreCreateWindow takes the structure by reference and an
    // override may have changed it.
    dwStyle = static_cast<DWORD>(cs.style);
    auto* pWindow = new QMainWindow(pParentWnd ? pParentWnd->GetWidget() : nullptr);
    if (bDefault) {
        // A window made maximized covers the work area from the start, also
        // where no window manager maximizes it.
        QScreen* pScreen = QGuiApplication::primaryScreen();
        if ((dwStyle & WS_MAXIMIZE) && pScreen)
            pWindow->setGeometry(pScreen->availableGeometry());
        else
            pWindow->resize(800, 600);
    } else {
        pWindow->move(rect.left, rect.top);
        // The Qt window is at least 1 by 1 even for an empty rectangle, while the structure given
        // to OnCreate keeps the 0.
        pWindow->resize(std::max(1, extent(rect.left, rect.right)), std::max(1, extent(rect.top, rect.bottom)));
    }
    // Must come before the steps below, which act on the frame's window; the size watch also finds
    // the frame through this link.
    AttachWidget(pWindow);
    m_pMenuSync = new QxMenuBarSync(pWindow);
    new QxFrameSizeWatch(pWindow);
    SetWindowText(lpszWindowName);
    ApplyCreateStyle(dwStyle);
    if (dwStyle & WS_MAXIMIZE)
        pWindow->setWindowState(Qt::WindowMaximized);
    // The context is held only while OnCreate runs, since OnCreate has no parameter for it. It
    // belongs to the caller and is dropped straight after.
    m_pCreateContext = pContext;
    const int nCreated = OnCreate(&cs);
    m_pCreateContext = nullptr;
    if (nCreated == -1) {
        // Abandoned: the window goes, the object stays the caller's.
        const QList<QWidget*> children = pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* pChild : children)
            if (CWnd* pChildWnd = FromWidget(pChild))
                pChildWnd->DestroyWindow();
        // The sync object is a child of the window about to be deleted, so the pointer is cleared
        // first.
        m_pMenuSync = nullptr;
        if (QWidget* pWidget = DetachWidget())
            pWidget->deleteLater();
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A view that cannot be made becomes -1, which makes Create abandon the window.
    return OnCreateClient(lpCreateStruct, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    // Having no view class is not an error: the frame is simply created without a view.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    return CreateView(pContext) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass || !GetSafeHwnd())
        return nullptr;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    // The runtime class may make something other than a view; such an object is deleted here and
    // null is returned.
    auto* pView = dynamic_cast<CView*>(pObject);
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    if (!pView->Create(this, nID, pContext->m_pCurrentDoc)) {
        delete pView;
        return nullptr;
    }
    // Only the first view becomes active by itself; views created later don't take its place.
    if (!m_pViewActive)
        SetActiveView(pView);
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible)
{
    // Runs before the window is shown, so the view has its first content by the time it is
    // painted.
    if (auto* pView = dynamic_cast<CView*>(m_pViewActive))
        pView->OnInitialUpdate();
    if (bMakeVisible && GetSafeHwnd()) {
        const bool bMaximized = (GetStyle() & WS_MAXIMIZE) != 0;
        ShowWindow(bMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
        UpdateWindow();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    auto* pView = dynamic_cast<CView*>(m_pViewActive);
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::EnableDocking(DWORD /*dwDockStyle*/)
{
    // Qt's main window docks bars on every side by itself.
}

void CFrameWnd::ShowControlBar(CWnd* pBar, BOOL bShow, BOOL /*bDelay*/)
{
    if (pBar && pBar->GetSafeHwnd())
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

void CFrameWnd::FloatControlBar(CWnd* pBar, CPoint point, DWORD dwStyle)
{
    QWidget* pWidget = pBar ? pBar->GetWidget() : nullptr;
    if (!pWidget || !GetWidget())
        return;
    auto* pToolBar = qobject_cast<QToolBar*>(pWidget);
    if (auto* pWindow = qobject_cast<QMainWindow*>(GetWidget()); pWindow && pToolBar)
        pWindow->removeToolBar(pToolBar);
    const bool bVisible = pWidget->isVisibleTo(GetWidget()) && !pWidget->isHidden();
    // Owned by the frame, so that it stays over it and goes with it.
    pWidget->setParent(GetWidget(), Qt::Tool | Qt::FramelessWindowHint);
    // Vertical needs a left or right flag without the top flag; left and top together give a
    // horizontal bar.
    if (pToolBar)
        pToolBar->setOrientation((dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) && !(dwStyle & CBRS_ALIGN_TOP)
                                     ? Qt::Vertical
                                     : Qt::Horizontal);
    // Follows the orientation, because the bar's preferred size depends on it.
    pWidget->adjustSize();
    pWidget->move(point.x, point.y);
    if (bVisible)
        pWidget->show();
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) {}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CString title;
    if (AfxLoadString(nIDResource, title)) {
        // Only the text before the first line break is the title: "Editor\nDoc" gives "Editor".
        int nBreak = title.Find('\n');
        if (nBreak >= 0)
            title = title.Left(nBreak);
    } else {
        title = AfxGetAppName();
    }
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, pContext))
        return FALSE;
    // The result is ignored, so a frame without an accelerator table still loads.
    LoadAccelTable(nIDResource);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    HACCEL hAccel = LoadAccelerators(nIDResource);
    if (!hAccel || !GetSafeHwnd())
        return FALSE;
    m_hAccelTable = hAccel;
    QxInstallAccelerators(this, hAccel);
    return TRUE;
}

BOOL CFrameWnd::SetMenu(CMenu* pMenu)
{
    auto* pWindow = qobject_cast<QMainWindow*>(GetWidget());
    if (!pWindow || !m_pMenuSync)
        return FALSE;
    QMenu* pNew = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    QMenu* pOld = m_pMenuSync->Menu();
    // The replaced menu is released from the window, so it is not deleted along with it. The
    // window flags are passed again because setParent without them would turn the popup into a
    // plain child widget.
    if (pOld && pOld != pNew)
        pOld->setParent(nullptr, pOld->windowFlags());
    if (pNew)
        pNew->setParent(pWindow, pNew->windowFlags());
    m_pMenuSync->SetMenu(pNew);
    return TRUE;
}

CMenu* CFrameWnd::GetMenu() const
{
    return m_pMenuSync ? CMenu::FromHandle(m_pMenuSync->Menu()) : nullptr;
}

void CFrameWnd::DrawMenuBar()
{
    if (m_pMenuSync && GetSafeHwnd())
        m_pMenuSync->Refill();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first handler that accepts the command ends the search, so a view can override the
    // frame, and the frame the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    // The count is read afresh on each pass because an update handler may add or remove entries.
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        UINT nID = pPopupMenu->GetMenuItemID(i);
        if (nID == 0 || nID == static_cast<UINT>(-1))
            continue; // separators and popups
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
        state.m_nID = nID;
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    // The main window answers for every document through the application, another frame only for
    // its active one. A refusal returns before the base class is called, and the window stays
    // open.
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
    } else if (CDocument* pDoc = GetActiveDocument(); pDoc && !pDoc->SaveModified()) {
        return;
    }
    CWnd::OnClose();
}

void CFrameWnd::OnDestroy()
{
    // The view is destroyed while the frame's window still exists, before the base class handling.
    if (auto* pView = dynamic_cast<CView*>(m_pViewActive))
        pView->DestroyWindow();
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    m_pMenuSync = nullptr;
    // The frame must have been made with new, and nothing may touch it after this call. An
    // abandoned Create does not delete it; there the caller still owns it.
    delete this;
}
