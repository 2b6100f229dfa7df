// CCheckedListBox: an owner-drawn list box whose selected entry is drawn
// highlighted with a check mark at its left. Entries are as high as their
// text needs when wrapped to the list's width, and at least 16 pixels. The
// lists of effects, filters, skins, motion paths and preloaders use it.
//
// The list box must be created with LBS_OWNERDRAWFIXED or
// LBS_OWNERDRAWVARIABLE and LBS_HASSTRINGS.
#pragma once

#include "platform/Controls.h"

class CCheckedListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckedListBox)
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The left edge of an entry's text, from the entry's left edge.
    static constexpr int kTextIndent = 23;
    static constexpr int kMinItemHeight = 16;
};
