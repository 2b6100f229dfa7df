// Mouse cursors: the standard ones and the program's own (cursor resources
// "cursor_<id>.xpm" in resources/ui). A cursor handle lives as long as the
// program; handles of the same cursor are equal.
#pragma once

#include "platform/WinTypes.h"

class QCursor;
class QWidget;
struct QxCursorHandle;
typedef const QxCursorHandle* HCURSOR;

// Standard cursors.
enum class QxStandardCursor { Arrow, Cross, Hand, IBeam, Wait, SizeAll, SizeVer, SizeHor };
#define IDC_ARROW QxStandardCursor::Arrow
#define IDC_CROSS QxStandardCursor::Cross
#define IDC_HAND QxStandardCursor::Hand
#define IDC_IBEAM QxStandardCursor::IBeam
#define IDC_WAIT QxStandardCursor::Wait
#define IDC_SIZEALL QxStandardCursor::SizeAll
#define IDC_SIZENS QxStandardCursor::SizeVer
#define IDC_SIZEWE QxStandardCursor::SizeHor

HCURSOR LoadStandardCursor(QxStandardCursor which);
// The program's cursor resource, or null when there is none.
HCURSOR AfxLoadCursor(UINT nIDResource);
// The resource id a cursor was loaded from; 0 for a standard cursor.
UINT QxCursorResourceId(HCURSOR hCursor);

// Shows the cursor over the window that takes the mouse now (the canvas
// names itself while it handles a mouse message). Answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
void QxSetCursorWindow(QWidget* pWidget);
// The cursor last set, or null.
HCURSOR GetCursor();
// Layer code: the Qt cursor of a handle.
const QCursor* QxCursorOf(HCURSOR hCursor);

// The pointer's display count: each call with FALSE lowers it, each with
// TRUE raises it; while it is below 0 the pointer is hidden over every
// window of the program. Answers the new count.
int ShowCursor(BOOL bShow);
// True while the pointer is hidden.
BOOL QxCursorHidden();
