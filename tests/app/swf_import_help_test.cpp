// The help button of the Import SWF mode dialog opens the page on the
// import as an editable movie, and the page is there to show.
#include "app/SwfImportDlgs.h"
#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "support/ProgramWindow.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(SwfImportHelp, TheModeDialogsHelpButtonOpensTheEditableImportPage)
{
    qxtest::ProgramWindow w;
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    CString page;
    CImportSwfWarningsDlg dialog(1, TRUE);
    CDialog::SetModalDriver([&](CDialog& d) {
        CDialog::SetModalDriver([&](CDialog& help) {
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&help))
                page = pHelp->GetPagePath();
            help.EndDialog(IDCANCEL);
        });
        CWnd* pButton = d.GetDlgItem(CImportSwfWarningsDlg::IDC_HELP_BUTTON);
        ASSERT_NE(pButton, nullptr);
        pButton->SendMessage(BM_CLICK);
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(page.Right(34) == "Context Help/importswfasshapes.htm") << page.GetString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(page.GetString())));
}

} // namespace
