/*
 * Drawing collects in a bitmap the size of the rectangle, seeded from the target; the destructor
 * copies it back, provided the constructor got as far as setting m_bMemDC.
 */
#include "common/MemDC.h"

#include <algorithm>

CMemDC::CMemDC(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_rect(rect)
{
    CreateCompatibleDC(pDC);
    if (!pDC || m_rect.Width() <= 0 || m_rect.Height() <= 0 || !m_bitmap.Create(m_rect.Width(), m_rect.Height()))
        return;
    // Start from what the target shows, so that parts left undrawn stay.
    std::fill(m_bitmap.GetBits(), m_bitmap.GetBits() + static_cast<size_t>(m_rect.Width()) * m_rect.Height(),
              0xFFFFFFFFu);
    m_pOldBitmap = SelectObject(&m_bitmap);
    // Puts the rectangle's corner at the bitmap's first pixel; the BitBlt below relies on it.
    SetWindowOrg(m_rect.left, m_rect.top);
    BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), pDC, m_rect.left, m_rect.top, SRCCOPY);
    m_bMemDC = TRUE;
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC)
        return;
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    // m_bitmap is destroyed after this body, so it must be deselected by then.
    SelectObject(m_pOldBitmap);
}
