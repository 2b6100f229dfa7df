// What the program's list editors share (the "List Box Items" dialog, the
// page and menu lists of the components, the action lists): their five
// buttons and their font.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"

class CBitmap;

// The list editors' five buttons (add, edit, delete, up, down): the cells
// of the main window's strip of 16-pixel images (the four that can be
// disabled also from its disabled strip; no images without the strip) and
// the tool tips.
void QxSetUpListEditorButtons(const CBitmap* pStrip, const CBitmap* pDisabledStrip, CButton* const (&buttons)[5],
                              const char* const (&tips)[5], const UINT (&tipIds)[5]);
// The list editors' font: the interface face at the program's font size,
// medium weight, made in font (which the dialog keeps while the list lives)
// and given to the list. FALSE when it cannot be made.
BOOL QxSetListEditorFont(CFont& font, CWnd* pList);
