// The main window changes size: the bars whose buttons are laid out for the
// window's width (the lists bar and the navigation, caption or pages bar)
// are made again for the new width; maximizing lets the document reload
// changed images, and minimizing ends the pending canvas mode.
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/Scene.h"
#include "platform/Time.h"

void CMainFrame::MapResizeMessages()
{
    MapMessage(WM_SIZE, &CMainFrame::OnSizeMessage);
}

LRESULT CMainFrame::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int /*cy*/)
{
    const CZivApp* pApp = QxGetZivApp();
    const BOOL bInitializing = !pApp || pApp->m_bInitializing;
    CZivDoc* pDoc = GetDocument();

    // A minimized window has no width to lay the bars out for; a rebuild
    // in progress does not start another.
    if (!bInitializing && nType != SIZE_MINIMIZED && !m_bRebuildingBars && cx > 0) {
        m_bRebuildingBars = 1;
        if (m_pListsBarA || m_pListsBarW) {
            m_nSavedWindowWidth = cx;
            HideListsBar();
            ShowListsBar();
            if (CTopToolBar* pLists = m_pListsBarA ? static_cast<CTopToolBar*>(m_pListsBarA)
                                                   : static_cast<CTopToolBar*>(m_pListsBarW))
                pLists->SelectZoom(m_fZoom);
            m_nSavedWindowWidth = 0;
        }
        m_nSavedWindowWidth = cx;
        if (m_pNavBar) {
            ShowDockingBar(BarIds::kNavBar, FALSE, 0);
            ShowDockingBar(BarIds::kNavBar, TRUE, 0);
            RefreshNavBar();
            // The new bar shows the scene controls as the level and the
            // document have them.
            ShowNavSceneButtons();
        } else if (m_pNavBarX) {
            // The caption bar keeps its text (play mode, wizard, clip).
            const CString caption = m_pNavBarX->GetLabel();
            ShowDockingBar(BarIds::kNavBarX, FALSE, 0);
            ShowDockingBar(BarIds::kNavBarX, TRUE, 0);
            if (m_pNavBarX)
                m_pNavBarX->SetLabel(caption);
            RefreshNavBar();
        } else if (m_pPagesBar) {
            ShowDockingBar(BarIds::kPagesBar, FALSE, 0);
            ShowDockingBar(BarIds::kPagesBar, TRUE, 0);
            if (m_pPagesBar && pDoc) {
                m_pPagesBar->GetTabCtrl().DeleteAllItems();
                for (int i = 0; i < pDoc->GetSceneCount(); ++i)
                    if (const CScene* pScene = pDoc->GetScene(i))
                        m_pPagesBar->AppendTab(pScene->m_strName);
                m_pPagesBar->RecalcTabs();
                m_pPagesBar->GetTabCtrl().SetCurSel(0);
            }
        }
        m_nSavedWindowWidth = 0;
        m_bRebuildingBars = 0;
    }

    // Images changed on disk while the window was small come in again.
    if (nType == SIZE_MAXIMIZED && !bInitializing && pDoc)
        pDoc->ReloadChangedBitmaps();
    if (nType == SIZE_MINIMIZED) {
        if (pDoc)
            pDoc->m_tMinimized = static_cast<long long>(CTime::GetCurrentTime().GetTime());
        EndCurrentMode(1, 1);
    }
}
