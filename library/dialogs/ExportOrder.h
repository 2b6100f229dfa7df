// The export-order choice that the class-details and export dialogs share:
// "export at beginning" (0) or "export when needed" (1), or, for assets
// that have no order, the list and its label hidden and disabled.
#pragma once

#include "platform/Dialog.h"

void QxInitExportOrder(CDialog& dialog, UINT nLabelId, UINT nListId, BOOL bShow, int nOrder);
