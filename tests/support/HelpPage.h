// The help page a dialog's help button opens: the dialog is opened by the
// caller's command, its help button (1674) pressed, the help window's page
// noted and both closed again.
#pragma once

#include "common/ContextHelpDlg.h"
#include "platform/Dialog.h"
#include "support/DialogControls.h"

#include <functional>

namespace qxtest {

// The path of the page shown (empty when no help window came), from the
// folder "Context Help" on: "Context Help/preload.htm".
inline CString HelpPageOpenedBy(const std::function<void()>& open)
{
    CString page;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&d)) {
            page = pHelp->GetPagePath();
            d.EndDialog(IDCANCEL);
            return;
        }
        Click(d, 1674);
        Click(d, IDCANCEL);
    });
    open();
    CDialog::SetModalDriver(nullptr);
    const int at = page.Find("Context Help/");
    return at < 0 ? CString() : page.Mid(at);
}

} // namespace qxtest
