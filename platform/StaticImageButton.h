// CStaticImageButton: a static control that shows a picture or a text and
// tells its parent where it was pressed. It takes no action itself: a press
// of the left mouse button records the point (client coordinates) and sends
// the parent WM_COMMAND with the control's id and STN_CLICKED; the parent
// decides from the point what the press means (a strip of zones, say).
#pragma once

#include "platform/Controls.h"

class CBitmap;

constexpr int STN_CLICKED = 0;

class CStaticImageButton : public CStatic
{
    DECLARE_DYNAMIC(CStaticImageButton)
public:
    // Starts telling presses (after Create); FALSE without a window.
    BOOL TrackPresses();
    // Shows cell nCell (nCellWidth wide, the strip's height high) of a
    // picture strip in place of the text. FALSE without a window or when
    // the cell lies outside the strip.
    BOOL SetImage(const CBitmap* pStrip, int nCell, int nCellWidth);
    // The cell shown, -1 before any.
    int GetImageCell() const { return m_nCell; }
    // Where the left button last went down, in client coordinates.
    CPoint GetLastPress() const { return m_ptLastPress; }
    // A press at a client point, as the mouse gives it: recorded and told.
    void OnPressAt(CPoint point);

private:
    CPoint m_ptLastPress{-1, -1};
    int m_nCell = -1;
};
