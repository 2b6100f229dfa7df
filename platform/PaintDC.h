// Windows that paint themselves and follow the mouse through messages, as
// the program's own controls do.
//
// QxRouteWindowMessages makes the layer send a window the messages WM_PAINT,
// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_CONTEXTMENU
// (the menu key, lParam -1), WM_MOUSELEAVE and WM_SIZE (each reaching its
// class's MapMessage handlers). For WM_PAINT the layer
// prepares a bitmap of the window's client size filled with the window's
// background; a handler opens a CPaintDC on the window, draws on it, and
// the bitmap is shown when the handler returns. A window whose handler does
// not open a CPaintDC is painted by its widget as usual. Mouse messages carry
// MK_LBUTTON, MK_RBUTTON, MK_SHIFT and MK_CONTROL as the buttons and keys stand, and go
// on to the widget after the handler (the default processing).
#pragma once

#include "platform/DC.h"
#include "platform/Wnd.h"

#include <memory>

class CPaintDC : public CDC
{
public:
    // Binds to the window's paint in progress; outside a paint the context
    // has no bitmap and draws nothing.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    BOOL IsPainting() const { return GetSelectedBitmap() != nullptr; }

private:
    CWnd* m_pWnd;
};

// Layer and program code: routes the messages above to the window (call
// once the window exists; a second call does nothing).
void QxRouteWindowMessages(CWnd* pWnd);

// The description of the font the window's text is drawn in; FALSE when
// the window has none.
struct LOGFONT;
BOOL QxGetWindowFont(const CWnd* pWnd, LOGFONT& logFont);

// Tests: paints the window's client area through WM_PAINT into pixels
// (0x00RRGGBB words, rows top-down, width x height). FALSE when the
// window has no widget or its WM_PAINT handler opened no CPaintDC.
class CDibSection;
BOOL QxPaintWindowInto(CWnd* pWnd, CDibSection& pixels);
