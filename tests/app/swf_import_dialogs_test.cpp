// The mode dialog of Import SWF, as it opens from the program's window: the
// captions of its choices are shown whole, and its help button carries its
// picture or a short caption with the tip "Help", not a word in its place.
#include "app/SwfImportDlgs.h"
#include "platform/ButtonFace.h"
#include "platform/Controls.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SwfImportDialogs, TheModeChoicesShowTheirWholeCaptions)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    int nChecked = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        for (const UINT id : {CImportSwfWarningsDlg::IDC_AS_OBJECT, CImportSwfWarningsDlg::IDC_AS_EDITABLE}) {
            SCOPED_TRACE(id);
            CWnd* pChoice = d.GetDlgItem(static_cast<int>(id));
            ASSERT_NE(pChoice, nullptr);
            CString caption;
            pChoice->GetWindowText(caption);
            CRect rc;
            pChoice->GetWindowRect(&rc);
            // The round mark and its gap take about one text height.
            const CSize text = QxGetTextExtent(pChoice, caption);
            EXPECT_LE(text.cx + text.cy, rc.Width()) << caption.GetString();
            // Nothing to its right covers the end of the caption.
            CWnd* pOptions = d.GetDlgItem(static_cast<int>(id == CImportSwfWarningsDlg::IDC_AS_OBJECT
                                                                ? CImportSwfWarningsDlg::IDC_OBJECT_OPTIONS
                                                                : CImportSwfWarningsDlg::IDC_EDITABLE_OPTIONS));
            ASSERT_NE(pOptions, nullptr);
            CRect options;
            pOptions->GetWindowRect(&options);
            EXPECT_LE(rc.right, options.left);
            ++nChecked;
        }
        CString help;
        d.GetDlgItem(CImportSwfWarningsDlg::IDC_HELP_BUTTON)->GetWindowText(help);
        EXPECT_NE(std::string(help), "help");
        d.EndDialog(IDCANCEL);
    });
    CImportSwfWarningsDlg mode(1, TRUE, w.Frame());
    EXPECT_EQ(mode.DoModal(), IDCANCEL);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(nChecked, 2);
}

} // namespace
