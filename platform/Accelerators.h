// Accelerator tables: the keys of a window that send commands. A table is
// an ACCELERATORS block of the program's resources (resources/ui/menus.txt):
//
//     ACCELERATORS 128
//     KEY "Ctrl+N" 57600
//     KEY "Space" 32882
//     END
//
// Keys are written as key sequences are ("Ctrl+Shift+L", "Alt+F3", "Del",
// "Esc", "Ctrl+Enter"; Enter stands for both Enter keys; a punctuation
// character such as ">" matches whether or not Shift typed it).
//
// A frame window that loads a table (CFrameWnd::LoadAccelTable) translates
// every key pressed while it or one of its child windows (the canvas, the
// bars) has the keyboard, and while one of the floating windows it owns
// (palettes, the timeline, list windows, modeless dialogs) has it: a key of
// the table is taken from the window that would have received it and its
// command goes through the frame's command routing, after the command's
// update handler said it is enabled (a disabled command's key does
// nothing). A key whose command no handler takes stays an ordinary key of
// the window that has the keyboard, and so does every key typed into a text
// box of a floating window, and every key a drop-down list of a floating
// window is typed with (keys without Ctrl or Alt other than the function
// keys, and Ctrl+A). Keys pressed in modal dialogs, menus and windows the
// frame does not own are theirs.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CFrameWnd;
class CWnd;

// One entry of a table: the key (a Qt key code with its modifier bits, as
// a key sequence's first combination gives it) and the command.
struct QxAccelEntry
{
    int nKey = 0;
    UINT nCommand = 0;
};

struct QxAccelTable
{
    UINT nID = 0;
    std::vector<QxAccelEntry> entries;
};
typedef const QxAccelTable* HACCEL;

// The table of the resource, read once and kept for the run; null when the
// resources hold no such table.
HACCEL LoadAccelerators(UINT nIDResource);

// The command of a key (Qt key code with modifier bits), or 0.
UINT QxFindAccelerator(HACCEL hAccel, int nKey);

// Makes pFrame translate its keys through the table (null stops it). The
// translation goes with the frame's window.
void QxInstallAccelerators(CFrameWnd* pFrame, HACCEL hAccel);

// Makes a control of a floating window keep the editing keys typed into it
// (Ctrl+A, Delete and the keys without Ctrl or Alt, the arrows with Shift
// among them) while it has the keyboard, as a text box does: they act on
// the control, never as the frame's commands on the canvas. The function
// keys and the frame's other Ctrl and Alt keys still reach the frame.
void QxKeepEditingKeys(CWnd* pControl);

// Makes the keys pressed while another top-level window of the program (a
// floating palette) has the keyboard translate through the table into the
// frame's commands, as the frame's own keys do (null stops it). The
// translation goes with that window.
void QxRelayAccelerators(CWnd* pWindow, CFrameWnd* pFrame, HACCEL hAccel);
