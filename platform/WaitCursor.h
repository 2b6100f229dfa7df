// The wait cursor over the whole program while a CWaitCursor lives, and the
// pointer's position on the screen.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    bool m_bShown;
};

// The pointer's position in screen coordinates, and moving it there.
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);
