// Layer code: owner drawing of list-box and combo-box entries (see
// Controls.h). The control's window object draws each entry and tells its
// height; the layer shows what it drew.
#pragma once

#include "platform/WinTypes.h"

class QAbstractItemView;
class QComboBox;
class QWidget;

// Entries of pView are drawn by the window of pControl (the list itself, or
// the combo box whose drop-down list pView is).
void QxInstallOwnerDraw(QAbstractItemView* pView, QWidget* pControl, UINT nCtlType, bool bVariable);
// The closed combo box's face shows its current entry drawn by its window.
void QxInstallComboFace(QComboBox* pCombo);
