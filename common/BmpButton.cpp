/*
 * Paints three kinds of owner-drawn button: a framed image with a pushed look, a bare image, and
 * an empty patch of bar face. The setters only record the image pointer and its geometry and ask
 * for a repaint; the drawing happens later in DrawItem, which uses that pointer again. A cell
 * offset of -1 stands for the whole bitmap, and zero or more is the left edge of a cell in a
 * strip.
 */
#include "common/BmpButton.h"

#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/ButtonFace.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBmpButton, CButton)
IMPLEMENT_DYNAMIC(CStaticBitmapBtn, CBitmapBtn)
IMPLEMENT_DYNAMIC(CSpacerBtn, CButton)

// ---------------------------------------------------------------------------
// CBmpButton

BOOL CBmpButton::SetBitmapStrip(const CBitmap* pStrip, int nCell, int nCellWidth, UINT nCommand)
{
    m_pBitmap = pStrip;
    // In pixels from the strip's left edge: cell 3 of 16-pixel cells starts at 48.
    m_nCellOffset = nCell * nCellWidth;
    m_nImageWidth = nCellWidth;
    m_nImageHeight = pStrip ? pStrip->GetHeight() : 0;
    m_nCommand = nCommand;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CBmpButton::SetBitmap(const CBitmap* pBitmap, UINT nCommand)
{
    m_pBitmap = pBitmap;
    // Selects the whole-bitmap case in DrawItem, which also draws the disabled look from this same
    // bitmap.
    m_nCellOffset = -1;
    m_nImageWidth = pBitmap ? pBitmap->GetWidth() : 0;
    m_nImageHeight = pBitmap ? pBitmap->GetHeight() : 0;
    m_nCommand = nCommand;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CBmpButton::SetChecked(BOOL bChecked)
{
    // Reduced to TRUE or FALSE first, so that another nonzero value compares equal to a set state
    // and causes no repaint.
    bChecked = bChecked ? TRUE : FALSE;
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    if (GetSafeHwnd())
        Invalidate();
}

void CBmpButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The image shows no focus mark, so a pure focus change needs no drawing; combined with
    // another action it still paints.
    if (lpDIS->itemAction == ODA_FOCUS)
        return;
    // Pushed while pressed or checked. (A pressed button that is checked
    // already keeps the look it has: each paint here starts afresh, so that
    // look is drawn again.)
    const BOOL bPushed = (lpDIS->itemState & ODS_SELECTED) || m_bChecked;
    CRect rc(lpDIS->rcItem);
    DrawFrameControl(lpDIS->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (bPushed ? DFCS_CHECKED : 0));
    if (m_pBitmap) {
        // Centred from the context's origin, without rc.left and rc.top, which relies on the item
        // rectangle starting at (0, 0). A 16-pixel image in a 24-pixel button starts at 4, or at 5
        // when pushed.
        int x = (rc.Width() - m_nImageWidth) / 2;
        int y = (rc.Height() - m_nImageHeight) / 2;
        if (bPushed) {
            ++x;
            ++y;
        }
        // The whole bitmap takes the disabled look; a cell shows the same cell
        // of the disabled strip when it has one.
        if (m_nCellOffset < 0)
            QxDrawBitmap(lpDIS->hDC, x, y, m_pBitmap, 0, m_nImageWidth, m_nImageHeight,
                         (lpDIS->itemState & ODS_DISABLED) != 0);
        else if (m_pDisabled && (lpDIS->itemState & ODS_DISABLED))
            QxDrawBitmap(lpDIS->hDC, x, y, m_pDisabled, m_nCellOffset, m_nImageWidth,
                         std::min(m_nImageHeight, m_pDisabled->GetHeight()));
        else
            QxDrawBitmap(lpDIS->hDC, x, y, m_pBitmap, m_nCellOffset, m_nImageWidth, m_nImageHeight);
    }
    // Focus-only calls return earlier and leave both records unchanged.
    m_nLastAction = lpDIS->itemAction;
    m_nLastState = lpDIS->itemState;
}

// ---------------------------------------------------------------------------
// CStaticBitmapBtn

BOOL CStaticBitmapBtn::SetStripCell(const CBitmap* pStrip, int nCell, int nCellWidth)
{
    m_pImage = pStrip;
    // Any negative cell becomes -1, so DrawItem has a single mark to test for the whole bitmap.
    m_nImageCellOffset = nCell < 0 ? -1 : nCell * nCellWidth;
    m_nImageCellWidth = nCellWidth;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CStaticBitmapBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Without an image nothing is painted, not even a background.
    if (lpDIS->itemAction == ODA_FOCUS || !m_pImage)
        return;
    if (m_nImageCellOffset < 0)
        QxDrawBitmap(lpDIS->hDC, 0, 0, m_pImage, 0, m_pImage->GetWidth(), m_pImage->GetHeight());
    else
        QxDrawBitmap(lpDIS->hDC, 0, 0, m_pImage, m_nImageCellOffset, m_nImageCellWidth, m_pImage->GetHeight());
}

// ---------------------------------------------------------------------------
// CSpacerBtn

BOOL CSpacerBtn::CreateSpacer(const RECT& rect, CWnd* pParent, BOOL bVisible)
{
    // Spacers all get the same id, so one of several on a bar can't be told apart by its id.
    return Create("", WS_CHILD | (bVisible ? WS_VISIBLE : 0) | BS_OWNERDRAW, rect, pParent, kSpacerId);
}

void CSpacerBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // The face of the bar around it, so that nothing shows where it stands.
    QxFillSolidRect(lpDIS->hDC, lpDIS->rcItem, QxGetSurroundingFace(this));
}
