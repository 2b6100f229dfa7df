/*
 * Cuts bitmap resources into masked image lists and hands them to the tool bar.
 * LoadTrueColorImages runs InstallImageList once per look, and the message passed picks both the
 * member that owns the list and the setter that shows it. A list moves into its member only after
 * the bar has taken it, so a failed load leaves that look as it was.
 */
#include "app/TrueColorToolBar.h"

#include "platform/Dib.h"

IMPLEMENT_DYNAMIC(CTrueColorToolBar, CToolBar)

namespace {

// A pixel word 0xAARRGGBB as a colour value.
COLORREF ColorOfPixel(DWORD pixel)
{
    // COLORREF keeps red in the low byte, so red and blue change places and alpha is dropped:
    // 0xFF102030 becomes 0x00302010.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace

CTrueColorToolBar::CTrueColorToolBar() = default;

// The lists go with the bar, which no longer shows anything.
CTrueColorToolBar::~CTrueColorToolBar() = default;

BOOL CTrueColorToolBar::LoadTrueColorImages(int nButtonWidth, BOOL bTopRightMask, UINT nNormalId, UINT nHotId,
                                            UINT nDisabledId)
{
    if (!InstallImageList(TB_SETIMAGELIST, nNormalId, nButtonWidth, bTopRightMask))
        return FALSE;
    // A failure here or below leaves the lists installed before it in use.
    if (nHotId && !InstallImageList(TB_SETHOTIMAGELIST, nHotId, nButtonWidth, bTopRightMask))
        return FALSE;
    if (nDisabledId && !InstallImageList(TB_SETDISABLEDIMAGELIST, nDisabledId, nButtonWidth, bTopRightMask))
        return FALSE;
    return TRUE;
}

BOOL CTrueColorToolBar::InstallImageList(UINT nMessage, UINT nBitmapId, int nButtonWidth, BOOL bTopRightMask)
{
    std::unique_ptr<CImageList>* pSlot = nMessage == TB_SETIMAGELIST            ? &m_pNormal
                                         : nMessage == TB_SETHOTIMAGELIST      ? &m_pHot
                                         : nMessage == TB_SETDISABLEDIMAGELIST ? &m_pDisabled
                                                                               : nullptr;
    if (!pSlot || nButtonWidth <= 0)
        return FALSE;
    CDibSection bitmap;
    int nBitsPerPixel = 0;
    if (!QxLoadBitmapResource(nBitmapId, bitmap, nBitsPerPixel))
        return FALSE;
    const int cx = bitmap.GetWidth(), cy = bitmap.GetHeight();
    // A bitmap 100 pixels wide with 16-pixel buttons gives 6 images; one narrower than a button
    // gives 0 and is refused.
    const int nImages = cx / nButtonWidth;
    if (cy <= 0 || nImages <= 0 || !bitmap.GetBits())
        return FALSE;
    // Rows are kept top-down: the first pixel a bottom-up bitmap stores is
    // the bottom-left one.
    const DWORD* pBits = bitmap.GetBits();
    const COLORREF crMask =
        ColorOfPixel(bTopRightMask ? pBits[cx - 1] : pBits[static_cast<size_t>(cy - 1) * static_cast<size_t>(cx)]);

    auto pList = std::make_unique<CImageList>();
    if (!pList->Create(nButtonWidth, cy, ILC_COLOR24 | ILC_MASK, nImages, 0))
        return FALSE;
    if (pList->Add(&bitmap, crMask) < 0)
        return FALSE;
    // The default case can only mean the disabled list, as a message without a slot was turned
    // away above.
    switch (nMessage) {
    case TB_SETIMAGELIST: SetImageList(pList.get()); break;
    case TB_SETHOTIMAGELIST: SetHotImageList(pList.get()); break;
    default: SetDisabledImageList(pList.get()); break;
    }
    // The bar shows the new list now; the old one may go.
    *pSlot = std::move(pList);
    return TRUE;
}
