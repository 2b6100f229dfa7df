// "Import Warnings": what an import collected is shown one problem a line in
// a read-only text box; an import that collected nothing shows no dialog.
#include "import/dialogs/ImportErrorsDlg.h"
#include "platform/Controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace import_errors_dialog_test {

namespace {

struct Shown
{
    // Stays 0 when the driver is never called, which is how the test recognises that no dialog was
    // shown.
    int nRuns = 0;
    CString caption;
    CString text;
    BOOL bReadOnly = FALSE;
};

Shown Show(const std::vector<const char*>& lines)
{
    CStringArray array;
    for (const char* line : lines)
        array.Add(line);
    Shown shown;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++shown.nRuns;
        d.GetWindowText(shown.caption);
        CWnd* pBox = d.GetDlgItem(CImportErrorsDlg::IDC_WARNINGS);
        // Without the box, text stays empty and bReadOnly FALSE, so the expectations fail instead
        // of a null pointer being used.
        if (pBox) {
            pBox->GetWindowText(shown.text);
            shown.bReadOnly = (pBox->GetStyle() & ES_READONLY) != 0;
        }
        // Sent last, after the caption and text have been copied out of the dialog.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CImportErrorsDlg::ShowMessages(array);
    // The driver holds shown by reference, so it must be removed before this function returns.
    CDialog::SetModalDriver(nullptr);
    return shown;
}

} // namespace

TEST(ImportWarnings, ShowsEveryLineOnceInOrder)
{
    struct Case
    {
        std::vector<const char*> lines;
        int nRuns;
        const char* text;
    };
    // The empty message in the third case keeps its own line, hence two line breaks in a row; none
    // follows the last message.
    const Case cases[] = {
        {{}, 0, ""},
        {{"unknown element <foo> after id \"a\""}, 1, "unknown element <foo> after id \"a\""},
        {{"bad colour", "", "bad path data \"M 1\""}, 1, "bad colour\r\n\r\nbad path data \"M 1\""},
    };
    for (const Case& c : cases) {
        const Shown shown = Show(c.lines);
        EXPECT_EQ(c.nRuns, shown.nRuns) << c.text;
        // With no dialog, the caption is still empty and would fail the checks below.
        if (c.nRuns == 0)
            continue;
        EXPECT_EQ(CString("Import Warnings"), shown.caption);
        EXPECT_EQ(CString(c.text), shown.text);
        EXPECT_TRUE(shown.bReadOnly);
    }
}

} // namespace import_errors_dialog_test
