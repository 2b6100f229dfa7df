/*
 * Rectangle arithmetic in two layers: free functions on the plain RECT, which check their
 * pointers, and members of CPoint, CSize and CRect, which build on them or move the edges
 * directly. The members here that take a rectangle pointer read it unchecked, so it must not be
 * null. Edges may end up inverted; such a rectangle counts as empty until NormalizeRect puts it in
 * order.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <utility>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT lprcDst, LPCRECT lprcSrc)
{
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT lprc)
{
    // A null pointer counts as empty, and so does a rectangle with inverted edges.
    return lprc == nullptr || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2)
{
    if (lprc1 == nullptr || lprc2 == nullptr)
        return FALSE;
    // Compares edges, not areas: two empty rectangles at different places are unequal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}

BOOL PtInRect(LPCRECT lprc, POINT pt)
{
    if (lprc == nullptr)
        return FALSE;
    // For (0, 0, 10, 10) the point (0, 0) is inside and (10, 5) is not.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (lprc == nullptr)
        return FALSE;
    // Negative amounts shrink; the two-argument CRect::DeflateRect relies on this.
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Work on copies: the destination may be one of the sources.
    const RECT a = *lprcSrc1;
    const RECT b = *lprcSrc2;
    // (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Rectangles that only touch give equal
    // edges, and separate ones give inverted edges; both are caught by the emptiness test below.
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(&a) || IsRectEmpty(&b) || IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2)
{
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Copies again, since operator|= passes the same rectangle as destination and source.
    const RECT a = *lprcSrc1;
    const RECT b = *lprcSrc2;
    const bool emptyA = IsRectEmpty(&a) != FALSE;
    const bool emptyB = IsRectEmpty(&b) != FALSE;
    if (emptyA && emptyB) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // An empty rectangle must not stretch the result: (100, 100, 100, 100) joined with (0, 0, 10,
    // 10) stays (0, 0, 10, 10).
    if (emptyA)
        *lprcDst = b;
    else if (emptyB)
        *lprcDst = a;
    else
        *lprcDst = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                        std::max(a.bottom, b.bottom)};
    return TRUE;
}

// ---------------------------------------------------------------------------

CSize CPoint::operator-(POINT point) const
{
    return CSize(x - point.x, y - point.y);
}

CRect CPoint::operator+(const RECT* lpRect) const
{
    // The copy is moved, so the caller's rectangle stays as it was.
    CRect r(lpRect);
    r.OffsetRect(x, y);
    return r;
}

CRect CPoint::operator-(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(-x, -y);
    return r;
}

CRect CSize::operator+(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(cx, cy);
    return r;
}

CRect CSize::operator-(const RECT* lpRect) const
{
    CRect r(lpRect);
    r.OffsetRect(-cx, -cy);
    return r;
}

// The rectangle serves as four margins, one per edge, not as a position. They are passed on by
// value before an edge moves, so it may even be this rectangle.
void CRect::InflateRect(LPCRECT lpRect)
{
    InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::DeflateRect(LPCRECT lpRect)
{
    DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Nothing stops the edges from crossing: left 0 and right 10 deflated by 6 on each side become 6
// and 4, an empty rectangle.
void CRect::DeflateRect(int l, int t, int r, int b)
{
    left += l;
    top += t;
    right -= r;
    bottom -= b;
}

void CRect::NormalizeRect()
{
    // Each axis is put in order on its own: (10, 0, 4, 5) becomes (4, 0, 10, 5).
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
