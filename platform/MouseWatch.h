// CMouseWatch: lets a window that is not a control of its own (a dialog, a
// page of a dialog) hear the mouse over its own area: left presses and
// moves reach the handlers below in client coordinates with MK_ flags.
// Presses on a child control stay with that control, as they would on any
// window; a press on a plain label or on empty space is the window's.
//
// The watch ends when the watched window's widget goes or when the watch
// object is destroyed, whichever comes first.
#pragma once

#include "platform/Wnd.h"

#include <functional>
#include <memory>

class CMouseWatch
{
public:
    CMouseWatch();
    ~CMouseWatch();
    CMouseWatch(const CMouseWatch&) = delete;
    CMouseWatch& operator=(const CMouseWatch&) = delete;

    using Handler = std::function<void(UINT nFlags, CPoint point)>;
    // Starts watching the window (which must exist); a later call replaces
    // the earlier watch. Either handler may be empty.
    BOOL Watch(CWnd* pWnd, Handler onLButtonDown, Handler onMouseMove);
    void Stop();

private:
    struct Link;
    std::unique_ptr<Link> m_pLink;   // to the filter, a child of the watched widget
};
