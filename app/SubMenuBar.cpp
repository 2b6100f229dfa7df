/*
 * Keeps a command list beside its buttons and ties the bar's lifetime to its window.
 */
#include "app/SubMenuBar.h"

#include "app/MainFrame.h"

IMPLEMENT_DYNAMIC(CSubMenuBar, CTrueColorToolBar)

CSubMenuBar::~CSubMenuBar() = default;

BOOL CSubMenuBar::SetCommands(const UINT* pCommands, int nCount)
{
    if (!pCommands || nCount <= 0)
        return FALSE;
    m_commands.assign(pCommands, pCommands + nCount);
    return SetButtons(pCommands, nCount);
}

void CSubMenuBar::PostNcDestroy()
{
    CTrueColorToolBar::PostNcDestroy();
    // A slot that already holds another bar is left alone.
    if (m_pMainFrame && m_pMainFrame->m_pSubToolBar == this)
        m_pMainFrame->m_pSubToolBar = nullptr;
    // The bar must therefore be created with new.
    delete this;
}
