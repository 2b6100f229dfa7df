#include "common/PictureFaceButton.h"

#include "platform/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPictureFaceButton, CButton)

void CPictureFaceButton::SetPicture(const CBitmap* pBitmap, int nCellWidth)
{
    m_pBitmap = pBitmap;
    m_nCellWidth = nCellWidth;
    if (GetSafeHwnd())
        Invalidate();
}

void CPictureFaceButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = lpDrawItemStruct ? lpDrawItemStruct->hDC : nullptr;
    if (!pDC || !m_pBitmap || !m_pBitmap->IsLoaded())
        return;
    const CRect rc(lpDrawItemStruct->rcItem);
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    memory.SelectObject(m_pBitmap->GetSection());
    // Centred; a pressed button shows its picture one pixel down and right.
    const int nShift = (lpDrawItemStruct->itemState & ODS_SELECTED) ? 1 : 0;
    const int cx = m_nCellWidth > 0 ? std::min(m_nCellWidth, m_pBitmap->GetWidth()) : m_pBitmap->GetWidth();
    const int x = rc.left + (rc.Width() - cx) / 2 + nShift;
    const int y = rc.top + (rc.Height() - m_pBitmap->GetHeight()) / 2 + nShift;
    pDC->BitBlt(x, y, cx, m_pBitmap->GetHeight(), &memory, 0, 0, SRCCOPY);
}

