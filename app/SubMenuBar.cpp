#include "app/SubMenuBar.h"

#include "app/MainFrame.h"

IMPLEMENT_DYNAMIC(CSubMenuBar, CToolBar)

CSubMenuBar::~CSubMenuBar() = default;

BOOL CSubMenuBar::LoadTrueColorBitmap(int nButtonWidth, BOOL bTopRightTransparent, UINT nBitmapId)
{
    m_bmpPictures.DeleteObject();
    if (nButtonWidth <= 0 || !m_bmpPictures.LoadBitmap(nBitmapId))
        return FALSE;
    // The transparent colour becomes the button face (corner 3 is the
    // bottom-left pixel, where a bottom-up bitmap stores its first one).
    if (m_pMainFrame)
        m_pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpPictures, bTopRightTransparent ? 1 : 3);
    return SetBitmap(&m_bmpPictures);
}

BOOL CSubMenuBar::SetCommands(const UINT* pCommands, int nCount)
{
    if (!pCommands || nCount <= 0)
        return FALSE;
    m_commands.assign(pCommands, pCommands + nCount);
    return SetButtons(pCommands, nCount);
}

void CSubMenuBar::PostNcDestroy()
{
    CToolBar::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pSubToolBar == this)
        m_pMainFrame->m_pSubToolBar = nullptr;
    delete this;
}
