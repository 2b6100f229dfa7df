#include "common/SXButton.h"

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSXButton, CQuietButton)
IMPLEMENT_DYNAMIC(CLabelBtn, CSXButton)

namespace {

// The item action of a change of focus only: nothing to draw.
constexpr UINT kFocusAction = 0x0004;

// The greyed look of a disabled picture: each pixel's brightness, lifted
// toward white so that the picture reads as inactive.
void GreyOut(CDibSection& bitmap)
{
    DWORD* pBits = bitmap.GetBits();
    const size_t n = static_cast<size_t>(bitmap.GetWidth()) * static_cast<size_t>(bitmap.GetHeight());
    for (size_t i = 0; i < n; ++i) {
        const DWORD px = pBits[i];
        const int nLuma = (((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11) / 100;
        const DWORD g = static_cast<DWORD>(128 + nLuma / 2);
        pBits[i] = (g << 16) | (g << 8) | g;
    }
}

} // namespace

CSXButton::CSXButton() = default;
CSXButton::~CSXButton() = default;

void CSXButton::Repaint()
{
    if (GetSafeHwnd())
        Invalidate();
}

void CSXButton::SetBitmapStrip(CBitmap* pBitmap, int nCell, int nCellWidth, UINT nCommandId)
{
    m_pBitmap = pBitmap;
    m_nCellOffset = nCell * nCellWidth;
    m_nImageWidth = nCellWidth;
    m_nImageHeight = pBitmap ? pBitmap->GetHeight() : 0;
    m_nCommandId = nCommandId;
    Repaint();
}

void CSXButton::SetBitmap(CBitmap* pBitmap, UINT nCommandId)
{
    m_pBitmap = pBitmap;
    m_nCellOffset = -1;
    m_nImageWidth = pBitmap ? pBitmap->GetWidth() : 0;
    m_nImageHeight = pBitmap ? pBitmap->GetHeight() : 0;
    m_nCommandId = nCommandId;
    Repaint();
}

BOOL CSXButton::LoadBitmap(UINT nIDResource, int nWidth, int nHeight)
{
    return LoadMappedBitmap(nIDResource, nWidth, nHeight, 0, FALSE);
}

BOOL CSXButton::LoadMappedBitmap(UINT nIDResource, int nWidth, int nHeight, COLORREF crFrom, BOOL bMap)
{
    CBitmap loaded;
    auto pCopy = std::make_unique<CBitmap>();
    if (!loaded.LoadBitmap(nIDResource) || nWidth <= 0 || nHeight <= 0 || !pCopy->CreateBitmap(nWidth, nHeight))
        return FALSE;
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    // Nearest pixel of the loaded bitmap for each pixel of the copy.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            COLORREF cr = loaded.GetPixel(x * loaded.GetWidth() / nWidth, y * loaded.GetHeight() / nHeight);
            if (bMap && cr == crFrom)
                cr = crFace;
            pCopy->SetPixel(x, y, cr);
        }
    m_pLoaded = std::move(pCopy);
    m_pBitmap = m_pLoaded.get();
    m_nImageWidth = nWidth;
    m_nImageHeight = nHeight;
    Repaint();
    return TRUE;
}

void CSXButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bPressedByMouse = TRUE;
    OnPress();
}

void CSXButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bPressedByMouse = FALSE;
    OnRelease();
}

void CSXButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS->itemAction == kFocusAction)
        return;
    BOOL bPushed = FALSE;
    if (lpDIS->itemState & ODS_SELECTED) {
        if (m_bChecked)
            return;
        OnPressedDrawn();
        bPushed = TRUE;
    } else {
        bPushed = m_bChecked;
    }
    CDC* pDC = lpDIS->hDC;
    const CDibSection* pSource = m_pBitmap ? m_pBitmap->GetSection() : nullptr;
    if (pDC && pSource && m_nImageWidth > 0 && m_nImageHeight > 0) {
        const RECT& rc = lpDIS->rcItem;
        int x = rc.left + ((rc.right - rc.left) - m_nImageWidth) / 2;
        int y = rc.top + ((rc.bottom - rc.top) - m_nImageHeight) / 2;
        if (bPushed) {
            ++x;
            ++y;
        }
        CDC source;
        source.CreateCompatibleDC(pDC);
        if (m_nCellOffset < 0) {
            // The whole bitmap, greyed while the button is disabled.
            CDibSection grey;
            CDibSection* pShown = const_cast<CDibSection*>(pSource);
            if ((lpDIS->itemState & ODS_DISABLED) && grey.Create(pSource->GetWidth(), pSource->GetHeight())) {
                std::copy_n(pSource->GetBits(),
                            static_cast<size_t>(pSource->GetWidth()) * static_cast<size_t>(pSource->GetHeight()),
                            grey.GetBits());
                GreyOut(grey);
                pShown = &grey;
            }
            source.SelectObject(pShown);
            pDC->BitBlt(x, y, m_nImageWidth, m_nImageHeight, &source, 0, 0, SRCCOPY);
            source.SelectObject(static_cast<CDibSection*>(nullptr));
        } else {
            source.SelectObject(const_cast<CDibSection*>(pSource));
            pDC->BitBlt(x, y, m_nImageWidth, m_nImageHeight, &source, m_nCellOffset, 0, SRCCOPY);
            source.SelectObject(static_cast<CDibSection*>(nullptr));
        }
    }
    m_nLastAction = lpDIS->itemAction;
    m_nLastState = lpDIS->itemState;
}
