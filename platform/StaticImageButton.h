// CStaticImageButton: a static control that shows a picture or a text and
// tells its parent where it was pressed. It takes no action itself: a press
// of the left mouse button records the point (client coordinates) and sends
// the parent WM_COMMAND with the control's id and STN_CLICKED; the parent
// decides from the point what the press means (a strip of zones, say).
#pragma once

#include "platform/Controls.h"

constexpr int STN_CLICKED = 0;

class CStaticImageButton : public CStatic
{
    DECLARE_DYNAMIC(CStaticImageButton)
public:
    // Starts telling presses (after Create); FALSE without a window.
    BOOL TrackPresses();
    // Where the left button last went down, in client coordinates.
    CPoint GetLastPress() const { return m_ptLastPress; }
    // A press at a client point, as the mouse gives it: recorded and told.
    void OnPressAt(CPoint point);

private:
    CPoint m_ptLastPress{-1, -1};
};
