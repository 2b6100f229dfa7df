// CButtonST: the owner-drawn button kit that the program's tool-palette
// buttons derive from. The kit draws the button itself: the button face,
// the picture chosen by the state (a cell of a picture strip, with an
// optional pressed picture for the checked look), a raised edge while the
// mouse is over the button, a sunken edge while it is pressed or checked,
// a greyed picture while disabled, and, while the drawer mark is on and
// the button is enabled, a small black and grey mark near the bottom-right
// corner. The drawing records the mark's top-left corner: (right - 7,
// bottom - 7), or (right - 10, bottom - 10) on a button wider than 30 pixels.
//
// The left mouse button reaches OnLButtonDown and OnLButtonUp; a subclass
// does its own work there and then calls the kit's handlers, which show the
// button down while the mouse holds it and tell the parent BN_CLICKED when
// the button comes up over the button, as a push button does.
#pragma once

#include "platform/Controls.h"

class CBitmap;

class CButtonST : public CButton
{
    DECLARE_DYNAMIC(CButtonST)
public:
    CButtonST();
    ~CButtonST() override;

    // Creates the owner-drawn button (whatever type dwStyle names).
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The picture: the cell nCell of the strip (cells nCellWidth pixels wide,
    // as high as the strip; the strip stays the caller's), and the command
    // id the button stands for. FALSE when the cell lies outside the strip.
    BOOL SetBitmaps(const CBitmap* pStrip, int nCell, int nCellWidth, UINT nCommandId);
    // The picture of the checked look (the normal one when none was given).
    BOOL SetPressedBitmap(const CBitmap* pStrip, int nCell, int nCellWidth);
    UINT GetCommandId() const { return m_nCommandId; }
    const CBitmap* GetStrip() const { return m_pStrip; }
    int GetCell() const { return m_nCell; }

    // The checked (sunken) look; repaints only on a change.
    void SetChecked(BOOL bChecked);
    BOOL IsChecked() const { return m_bChecked; }

    // The drawer mark.
    void SetDrawerMark(BOOL bOn);
    BOOL HasDrawerMark() const { return m_bDrawerMark; }
    // The top-left corner of the mark, as the last drawing recorded it (as
    // the button's size gives it before the first drawing).
    CPoint GetDrawerMarkPos() const { return m_ptDrawerMark; }

    // Whether the mouse is over the button (the raised edge).
    BOOL IsMouseOver() const { return m_bMouseOver; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The mouse, as the platform reports it: client coordinates, MK_ flags.
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    // Layer code: the mouse entered (TRUE) or left the button.
    void OnMouseHover(BOOL bOver);

private:
    void RecordDrawerMark(const RECT& rc);

    const CBitmap* m_pStrip = nullptr;
    int m_nCell = -1;
    int m_nCellWidth = 0;
    const CBitmap* m_pPressedStrip = nullptr;
    int m_nPressedCell = -1;
    int m_nPressedCellWidth = 0;
    UINT m_nCommandId = 0;
    BOOL m_bChecked = FALSE;
    BOOL m_bDrawerMark = FALSE;
    BOOL m_bMouseOver = FALSE;
    BOOL m_bMouseDown = FALSE;
    CPoint m_ptDrawerMark{0, 0};
};
