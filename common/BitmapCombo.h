// CBitmapCombo: an owner-drawn drop-down list whose entries are pictures
// (each entry's item data is its bitmap, which the owner keeps alive). The
// selection tool's option page shows its four scopes in one.
#pragma once

#include "platform/Controls.h"

class CBitmap;

class CBitmapCombo : public CComboBox
{
    DECLARE_DYNAMIC(CBitmapCombo)
public:
    // A drop-down list with entries of a fixed height drawn by this class.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Appends an entry showing the bitmap; its index, CB_ERR or CB_ERRSPACE,
    // or -1 when there is no bitmap.
    virtual int AddBitmap(const CBitmap* pBitmap);
    // The same with a name kept as the entry's text (never drawn: for the
    // program to find the entry by).
    int AddBitmap(const CBitmap* pBitmap, LPCTSTR lpszName);
    // Draws the entry's bitmap in an 18 x 17 box at the entry's left,
    // centred in height; nothing while the box has no current entry.
    virtual void DrawEntryBitmap(LPDRAWITEMSTRUCT lpDIS, BOOL bSelected);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    static constexpr int kItemHeight = 19;
};
