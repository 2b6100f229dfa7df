/*
 * Draws push buttons that stay down after a press, with or without an icon. Both DrawItem methods
 * first call DrawFrame, which records the item state, latches the check flag and paints the frame,
 * and they add caption and icon only when it returns TRUE. The setters change a flag and ask for a
 * repaint, so what is seen comes from the next DrawItem.
 */
#include "app/TextBtn.h"

#include "app/MainFrame.h"
#include "platform/DC.h"
#include "platform/ButtonFace.h"

IMPLEMENT_DYNAMIC(CTextBtn, CButton)
IMPLEMENT_DYNAMIC(CDibTextBtn, CTextBtn)

namespace {

// Up to this many characters of the window text are drawn.
constexpr int kMaxCaption = 512;
// The text of a disabled button.
constexpr COLORREF kDisabledText = RGB(128, 128, 128);

CString CaptionOf(const CWnd& button)
{
    CString text;
    button.GetWindowText(text);
    if (text.GetLength() > kMaxCaption)
        text = text.Left(kMaxCaption);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// CTextBtn

void CTextBtn::SetChecked(BOOL bChecked)
{
    // Reduced to TRUE or FALSE first, so that 5 and TRUE compare as equal and cause no repaint.
    bChecked = bChecked ? TRUE : FALSE;
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    // Before the window exists the flag is only stored; the first paint picks it up.
    if (GetSafeHwnd())
        Invalidate();
}

void CTextBtn::SetShow(BOOL bShow)
{
    bShow = bShow ? TRUE : FALSE;
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CTextBtn::DrawFrame(LPDRAWITEMSTRUCT lpDIS)
{
    m_nLastAction = lpDIS->itemAction;
    m_nLastState = lpDIS->itemState;
    if (!m_bShow) {
        QxFillSolidRect(lpDIS->hDC, lpDIS->rcItem, GetSysColor(COLOR_BTNFACE));
        return FALSE;
    }
    // This test comes before the latch, so a mere focus change never checks the button.
    if (lpDIS->itemAction == ODA_FOCUS)
        return FALSE;
    // A press latches the button: it stays pushed until its owner clears
    // it. (Each paint here starts afresh, so a pressed button that was
    // checked already is drawn pushed again.)
    if (lpDIS->itemState & ODS_SELECTED)
        m_bChecked = TRUE;
    CRect rc(lpDIS->rcItem);
    DrawFrameControl(lpDIS->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH | (m_bChecked ? DFCS_CHECKED : 0));
    return TRUE;
}

void CTextBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!DrawFrame(lpDIS))
        return;
    QxDrawText(lpDIS->hDC, this, CaptionOf(*this), lpDIS->rcItem, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
               (lpDIS->itemState & ODS_DISABLED) ? kDisabledText : RGB(0, 0, 0));
}

// ---------------------------------------------------------------------------
// CDibTextBtn

BOOL CDibTextBtn::SetIcon(UINT nIDResource, const CMainFrame* pMainFrame)
{
    // Both bitmaps must be empty before they can load again, and a width of 0 makes DrawItem leave
    // the icon out if loading fails.
    m_bmpIcon.DeleteObject();
    m_bmpIconChecked.DeleteObject();
    m_nIconWidth = m_nIconHeight = 0;
    if (!m_bmpIcon.LoadBitmap(nIDResource) || !m_bmpIconChecked.LoadBitmap(nIDResource)) {
        m_bmpIcon.DeleteObject();
        m_bmpIconChecked.DeleteObject();
        return FALSE;
    }
    if (pMainFrame) {
        pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpIcon, 0);
        pMainFrame->SetBitmapBackgroundToButtonFace(&m_bmpIconChecked, 0);
    }
    m_nIconWidth = m_bmpIcon.GetWidth();
    m_nIconHeight = m_bmpIcon.GetHeight();
    // The checked variant: the background (the top-left pixel's colour) in
    // a checkerboard of itself and white.
    const COLORREF crBackground = m_bmpIconChecked.GetPixel(0, 0);
    // The recolouring has to be done by now, as the pattern replaces the final background colour.
    // Pixels (0,0) and (1,1) turn white, (1,0) keeps its colour. The background was read before
    // the loop because (0,0) itself changes.
    for (int y = 0; y < m_nIconHeight; ++y)
        for (int x = 0; x < m_nIconWidth; ++x)
            if ((x + y) % 2 == 0 && m_bmpIconChecked.GetPixel(x, y) == crBackground)
                m_bmpIconChecked.SetPixel(x, y, RGB(255, 255, 255));
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CDibTextBtn::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!DrawFrame(lpDIS))
        return;
    CRect rcText(lpDIS->rcItem);
    // A 16-pixel icon puts the text 18 pixels from the left edge, no icon 2 pixels.
    rcText.left += m_nIconWidth + 2;
    QxDrawText(lpDIS->hDC, this, CaptionOf(*this), rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
               (lpDIS->itemState & ODS_DISABLED) ? kDisabledText : RGB(0, 0, 0));
    if (m_nIconWidth > 0) {
        // Read after DrawFrame, which may just have set the flag for this press.
        const CBitmap& icon = m_bChecked ? m_bmpIconChecked : m_bmpIcon;
        QxDrawBitmap(lpDIS->hDC, 3, 4, &icon, 0, m_nIconWidth, m_nIconHeight);
    }
}
