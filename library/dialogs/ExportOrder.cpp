#include "library/dialogs/ExportOrder.h"

void QxInitExportOrder(CDialog& dialog, UINT nLabelId, UINT nListId, BOOL bShow, int nOrder)
{
    auto* pList = static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(nListId)));
    CWnd* pLabel = dialog.GetDlgItem(static_cast<int>(nLabelId));
    if (!pList || !pLabel)
        return;
    if (!bShow) {
        for (CWnd* pWnd : {static_cast<CWnd*>(pList), pLabel}) {
            pWnd->ShowWindow(SW_HIDE);
            pWnd->EnableWindow(FALSE);
        }
        return;
    }
    pList->ResetContent();
    pList->AddString("export at beginning");
    pList->AddString("export when needed");
    pList->SetCurSel(nOrder);
}
