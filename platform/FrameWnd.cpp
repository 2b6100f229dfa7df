#include "platform/FrameWnd.h"

#include "platform/Menu.h"
#include "platform/StringTable.h"
#include "platform/WinApp.h"
#include "platform/WndQt.h"

#include <QActionEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Shows the frame's menu in the window's menu bar: the bar holds the same
// entries as the menu and is refilled whenever entries are added or removed.
class QxMenuBarSync : public QObject
{
public:
    explicit QxMenuBarSync(QMainWindow* pWindow) : QObject(pWindow), m_pWindow(pWindow) {}

    void SetMenu(QMenu* pMenu)
    {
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
        if (!m_pMenu && !m_pWindow->menuWidget())
            return;
        QMenuBar* pBar = m_pWindow->menuBar();
        pBar->clear();
        if (m_pMenu)
            pBar->addActions(m_pMenu->actions());
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pMenu && (pEvent->type() == QEvent::ActionAdded || pEvent->type() == QEvent::ActionRemoved))
            Refill();
        return false;
    }

private:
    QMainWindow* m_pWindow;
    QPointer<QMenu> m_pMenu;
};

CFrameWnd::CFrameWnd() = default;

// A window that still exists is destroyed by the CWnd part (without
// deleting this object a second time).
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR /*lpszClassName*/, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd)
{
    if (GetSafeHwnd())
        return FALSE;
    auto* pWindow = new QMainWindow(pParentWnd ? pParentWnd->GetWidget() : nullptr);
    if (rect.left == CW_USEDEFAULT) {
        pWindow->resize(800, 600);
    } else {
        pWindow->move(rect.left, rect.top);
        pWindow->resize(std::max<int>(1, rect.right - rect.left), std::max<int>(1, rect.bottom - rect.top));
    }
    AttachWidget(pWindow);
    m_pMenuSync = new QxMenuBarSync(pWindow);
    SetWindowText(lpszWindowName);
    ApplyCreateStyle(dwStyle);
    if (dwStyle & WS_MAXIMIZE)
        pWindow->setWindowState(Qt::WindowMaximized);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd)
{
    CString title;
    if (AfxLoadString(nIDResource, title)) {
        int nBreak = title.Find('\n');
        if (nBreak >= 0)
            title = title.Left(nBreak);
    } else {
        title = AfxGetAppName();
    }
    return Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd);
}

BOOL CFrameWnd::SetMenu(CMenu* pMenu)
{
    auto* pWindow = qobject_cast<QMainWindow*>(GetWidget());
    if (!pWindow || !m_pMenuSync)
        return FALSE;
    QMenu* pNew = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    QMenu* pOld = m_pMenuSync->Menu();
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

void CFrameWnd::PostNcDestroy()
{
    m_pMenuSync = nullptr;
    delete this;
}
