// The one step of the link that runs a dialog: the context-help window of
// its help id. It stands with the dialogs, so that the link itself includes
// none.
#include "common/ContextHelpDlg.h"
#include "common/HyperlinkStatic.h"

void CHyperlinkStatic::OpenHelp()
{
    CContextHelpDlg dlg(static_cast<UINT>(m_nHelpId), CContextHelpDlg::IDD, GetParent());
    dlg.DoModal();
}
