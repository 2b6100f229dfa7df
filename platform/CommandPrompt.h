// The prompt of a command or control id: the string-table entry of the id,
// "status text\ntool tip". The status text shows in the frame's status bar
// while the pointer rests on the menu entry or button; the tool tip shows
// over the button. Ids without an entry in the string table are looked up in
// the program's prompt table (resource "prompts.txt", the same form).
#pragma once

#include "platform/String.h"

// FALSE when the id has no prompt; then both texts are empty.
BOOL AfxLoadCommandPrompt(UINT nID, CString& strStatus, CString& strTip);

// The text the status bar shows for the id: the status text, or the tool tip
// where the entry names only the tool tip.
CString AfxCommandStatusText(UINT nID);
// The tool tip of the id (the second part of its entry), or empty.
CString AfxCommandToolTip(UINT nID);
