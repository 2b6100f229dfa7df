// CScrollBar: a scroll bar control. Its range, position and arrow state are
// the program's to set; a move by the user tells the parent window with
// WM_COMMAND, the control's id and SB_THUMBPOSITION.
//
// A bar whose owner places the thumb itself (SetOwnerPlacesThumb) moves
// only where the owner puts it: each arrow, page or drag step of the user
// sends the parent WM_HSCROLL (WM_VSCROLL for a vertical bar) with
// MAKEWPARAM(SB_ code, position asked for) and the bar as lParam, and the
// thumb then stays wherever the parent's SetScrollPos left it.
#pragma once

#include "platform/Controls.h"
#include "platform/View.h"

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;

// Scroll bar control style.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
// Arrow states of EnableScrollBar.
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The position is kept inside the range.
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    // The previous position.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos() const;
    // The page: how many positions the thumb covers (its length is that
    // share of the bar). A new bar has no page (the smallest thumb).
    void SetPageSize(UINT nPage);
    UINT GetPageSize() const;
    // The arrows the user may use (ESB_ codes; the last call stands). With
    // both arrows disabled the bar takes no input at all.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    UINT GetArrowState() const { return m_nArrows; }
    // See the top of the file.
    void SetOwnerPlacesThumb(BOOL bOwnerPlaces) { m_bOwnerPlaces = bOwnerPlaces; }

private:
    UINT m_nArrows = ESB_ENABLE_BOTH;
    BOOL m_bOwnerPlaces = FALSE;
};
