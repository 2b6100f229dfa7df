#include "common/CheckedListBox.h"

#include "platform/DC.h"
#include "platform/Gdi.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCheckedListBox, CListBox)

namespace {

// The check mark in a box cx wide and cy high at (x, y): a short stroke
// down to the right, then a long one up to the right, two pixels thick.
void DrawCheckMark(CDC* pDC, int x, int y, int cx, int cy, COLORREF cr)
{
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOld = pDC->SelectObject(&pen);
    const int midY = y + cy / 2;
    for (int d = 0; d < 2; ++d) {
        pDC->MoveTo(x + 3, midY - 1 + d);
        pDC->LineTo(x + 6, midY + 2 + d);
        pDC->LineTo(x + cx - 3, midY - 5 + d);
    }
    pDC->SelectObject(pOld);
}

} // namespace

void CCheckedListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // -1: an empty list that has the focus; nothing to draw.
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC || static_cast<int>(lpDrawItemStruct->itemID) == -1)
        return;
    CDC* pDC = lpDrawItemStruct->hDC;
    CString text;
    GetText(static_cast<int>(lpDrawItemStruct->itemID), text);
    const CRect rcItem(lpDrawItemStruct->rcItem);
    const COLORREF crOldText = pDC->GetTextColor();
    const COLORREF crOldBack = pDC->GetBkColor();
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        pDC->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        pDC->FillSolidRect(rcItem, GetSysColor(COLOR_HIGHLIGHT));
        DrawCheckMark(pDC, rcItem.left + 4, rcItem.top + 1, 15, std::min(rcItem.Height(), 16),
                      GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->FillSolidRect(rcItem, crOldBack);
    }
    // One line, vertically centred; an entry made taller by a long text
    // shows it wrapped, centred as a block, so that all of it is seen.
    CRect rcText(rcItem.left + kTextIndent, rcItem.top, rcItem.right, rcItem.bottom);
    CRect rcNeed(rcText.left, 0, rcText.right, 0);
    pDC->DrawText(text, &rcNeed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const CSize line = pDC->GetTextExtent("Ag");
    if (rcNeed.Height() > line.cy && rcText.Height() >= rcNeed.Height()) {
        rcText.top += (rcText.Height() - rcNeed.Height()) / 2;
        pDC->DrawText(text, &rcText, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    } else {
        pDC->DrawText(text, &rcText, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
}

void CCheckedListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!lpMeasureItemStruct)
        return;
    CString text;
    if (static_cast<int>(lpMeasureItemStruct->itemID) >= 0 &&
        static_cast<int>(lpMeasureItemStruct->itemID) < GetCount())
        GetText(static_cast<int>(lpMeasureItemStruct->itemID), text);
    // A context of the list box with no font selected: the system's font.
    CDC dc;
    // Measured at the width the text is drawn in, right of the check mark.
    CRect rc(0, 0, std::max(1, static_cast<int>(lpMeasureItemStruct->itemWidth) - kTextIndent), 0);
    dc.DrawText(text, &rc, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(kMinItemHeight, rc.Height()));
}
