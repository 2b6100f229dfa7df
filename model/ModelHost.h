// CModelHost: what the movie model, the project file, the text objects and
// the script compiler ask of the program around them: the refreshes of the
// window's panels, the canvas and its overlays, the progress of long work.
// The window installs its own host when it makes the document; without one
// (a test, a tool, an export run on its own) the defaults below do nothing
// and answer as a program without a window would.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CGlyphHolder;

class CModelHost
{
public:
    virtual ~CModelHost() = default;

    // --- waiting events and progress
    // Handles the window's waiting events during long work: 1 when the
    // program was asked to quit (never with bIdle).
    virtual int PumpMessages(BOOL bIdle)
    {
        (void)bIdle;
        return 0;
    }

    // --- panels and lists

    // --- canvas, overlays and play

    // --- editing state
    // The selection scope that selecting an object, a point or a control
    // point follows: 0 this frame, 1 all frames, 2 this frame to the first,
    // 3 this frame to the last. Without a window, the published one.
    virtual int SelectionScope();
    // A holder of its own for a button state's drawing: a copy of the
    // drawing on a copy of its definition, named and listed in the current
    // movie; none without a document.
    virtual CGlyphHolder* CopyStateDrawing(const CGlyphHolder* pHolder)
    {
        (void)pHolder;
        return nullptr;
    }

    // --- text and fonts

    // --- scripts and export
};

// The installed host, or one whose answers are the defaults above.
CModelHost& QxModelHost();
void QxSetModelHost(CModelHost* pHost);
