/*
 * Fills a tool bar in two steps: the resource overload reads the picture size and command ids, and
 * the other overload turns them into buttons, sizes and three image lists. The lists come from
 * m_ImageList, so that member has to stay loaded while the bar paints.
 */
#include "common/AlphaToolBar.h"

#include "platform/StatusBar.h"

IMPLEMENT_DYNAMIC(CAlphaToolBar, CToolBar)

BOOL CAlphaToolBar::Create(CWnd* pParentWnd, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                    WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, CRect(0, 0, 0, 0), nID);
}

BOOL CAlphaToolBar::LoadToolBar(UINT nIDResource, UINT nUnused)
{
    (void)nUnused;
    int nWidth = 0, nHeight = 0;
    std::vector<UINT> ids;
    if (!QxLoadToolBarResource(nIDResource, nWidth, nHeight, ids))
        return FALSE;
    return LoadToolBar(nWidth, nHeight, ids, nIDResource);
}

BOOL CAlphaToolBar::LoadToolBar(int nImageWidth, int nImageHeight, const std::vector<UINT>& ids, UINT nBitmapId)
{
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    // Each button leaves 8 pixels across and 7 down around its picture: 16 x 15 pictures give 24 x
    // 22 buttons.
    SetSizes(CSize(nImageWidth + 8, nImageHeight + 7), CSize(nImageWidth, nImageHeight));
    if (!m_ImageList.Create(nImageWidth, nImageHeight, 0, static_cast<int>(ids.size())) ||
        !m_ImageList.LoadBitmap(nBitmapId, RGB(192, 192, 192)))
        return FALSE;
    SetImageList(m_ImageList.GetImageList(ALPHA_IMAGE_NORMAL));
    SetHotImageList(m_ImageList.GetImageList(ALPHA_IMAGE_HOT));
    SetDisabledImageList(m_ImageList.GetImageList(ALPHA_IMAGE_DISABLED));
    return TRUE;
}
