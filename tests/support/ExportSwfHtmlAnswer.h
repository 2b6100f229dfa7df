// Answers the next "Export as SWF and HTML" dialog through its controls: the
// SWF and page paths by their "..." buttons, the subfolder when given, then
// OK.
#pragma once

#include "app/PublishDlgs.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qxtest {

inline void AnswerExportSwfHtmlDialog(const std::filesystem::path& swf, const std::filesystem::path& page,
                                      const char* subfolder)
{
    CDialog::SetModalDriver([=](CDialog& d) {
        ASSERT_NE(nullptr, dynamic_cast<CExportSwfHtmlDlg*>(&d));
        if (subfolder) {
            Click(d, CExportSwfHtmlDlg::IDC_IN_SUBFOLDER);
            d.GetDlgItem(CExportSwfHtmlDlg::IDC_SUBFOLDER)->SetWindowText(subfolder);
        }
        Choosers().QueuePath(swf.string().c_str());
        Click(d, CExportSwfHtmlDlg::IDC_SWF_BROWSE);
        Choosers().QueuePath(page.string().c_str());
        Click(d, CExportSwfHtmlDlg::IDC_HTML_BROWSE);
        Click(d, IDOK);
    });
}

} // namespace qxtest
