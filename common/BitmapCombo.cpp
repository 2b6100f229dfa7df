/*
 * Shows pictures as the entries of a drop-down list. Adding an entry stores the bitmap's address
 * as its item data, and painting gets the same address back through itemData, so no copy of the
 * picture is made here. DrawItem prepares the background and focus mark and leaves the picture to
 * DrawEntryBitmap.
 */
#include "common/BitmapCombo.h"

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CBitmapCombo, CComboBox)

BOOL CBitmapCombo::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The low two style bits hold the combo box type; whatever the caller passed there gives way
    // to the drop-down list.
    return CComboBox::Create((dwStyle & ~0x3u) | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, rect, pParentWnd, nID);
}

int CBitmapCombo::AddBitmap(const CBitmap* pBitmap)
{
    return AddBitmap(pBitmap, "");
}

int CBitmapCombo::AddBitmap(const CBitmap* pBitmap, LPCTSTR lpszName)
{
    if (!pBitmap || !pBitmap->IsLoaded())
        return -1;
    const int nIndex = AddString(lpszName ? lpszName : "");
    // The error codes are negative and no entry exists then, so there is nothing to attach the
    // bitmap to.
    if (nIndex != CB_ERR && nIndex != CB_ERRSPACE)
        SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pBitmap));
    return nIndex;
}

void CBitmapCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct)
        lpMeasureItemStruct->itemHeight = kItemHeight;
}

void CBitmapCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS || !lpDIS->hDC)
        return;
    CDC* pDC = lpDIS->hDC;
    // A disabled box gets its picture only: neither background nor focus mark is painted.
    if (!IsWindowEnabled()) {
        CBrush brush(RGB(192, 192, 192));
        CPen pen(PS_SOLID, 1, RGB(192, 192, 192));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        DrawEntryBitmap(lpDIS, FALSE);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        return;
    }
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
        CBrush brush(crWindow);
        CPen pen(PS_SOLID, 1, crWindow);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Rectangle(lpDIS->rcItem);
        pDC->SetBkColor(GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        pDC->SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawEntryBitmap(lpDIS, bSelected);
        // The old objects go back before brush and pen are destroyed at the end of the block.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    // DrawFocusRect inverts pixels, so drawing the same rectangle again when the focus leaves
    // removes it.
    if (lpDIS->itemAction & ODA_FOCUS)
        pDC->DrawFocusRect(lpDIS->rcItem);
}

void CBitmapCombo::DrawEntryBitmap(LPDRAWITEMSTRUCT lpDIS, BOOL bSelected)
{
    (void)bSelected;
    if (!lpDIS || !lpDIS->hDC || GetCurSel() < 0 || GetCount() <= 0 || static_cast<int>(lpDIS->itemID) < 0)
        return;
    const auto* pBitmap = reinterpret_cast<const CBitmap*>(lpDIS->itemData);
    CDibSection* pBits = pBitmap ? pBitmap->GetSection() : nullptr;
    if (!pBits)
        return;
    const CRect rc(lpDIS->rcItem);
    CDC source;
    source.CreateCompatibleDC(lpDIS->hDC);
    source.SelectObject(pBits);
    // In an entry 19 high the top is 19 / 2 - 8 = 1, which leaves one row free above and below a
    // picture 17 high. A smaller bitmap is copied in its own size, a larger one is cut.
    lpDIS->hDC->BitBlt(rc.left, rc.top + rc.Height() / 2 - 8, std::min(18, pBits->GetWidth()),
                       std::min(17, pBits->GetHeight()), &source, 0, 0, SRCCOPY);
}
