// The small timing dialogs reached from the menus: the number of frames that
// Add Blank Frames... adds, and the help of the frame duration and Movie
// Overview windows.
#include "app/AllObjectsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "panels/FrameDurationDlg.h"
#include "support/MessageLog.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdlib>

namespace {

using qxtest::ToolWindow;

constexpr UINT kAddBlankFrames = 33158;

// The modal driver is shared by all dialogs, and the tests' drivers capture their locals by
// reference. Clearing it in TearDown keeps a driver from outliving its test, even when an ASSERT
// returns early.
class TimingDialogsTest : public ::testing::Test
{
protected:
    ToolWindow w;
    // Initialised from w, so it has to stay declared after it.
    CZivDoc* doc = w.Doc();

    void TearDown() override { CDialog::SetModalDriver(nullptr); }
};

TEST_F(TimingDialogsTest, AddBlankFramesTakesOneToNineHundredNinetyNine)
{
    w.MakeFrames(2);
    const struct
    {
        const char* typed;
        bool bAccepted;
    } cases[] = {{"0", false}, {"1000", false}, {"3", true}, {"999", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one document, so the count is read afresh each round: by the time "999"
        // is typed, "3" has already added its frames.
        const int nBefore = doc->GetKeyFrameCount();
        // Without this, a refusal from an earlier case would make the driver take an accepted
        // number for a refused one.
        qxtest::Messages().Clear();
        bool bStillOpen = false;
        CDialog::SetModalDriver([&](CDialog& dialog) {
            dialog.SetDlgItemText(1628, c.typed);
            dialog.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
            // A refused number is said and keeps the question open.
            bStillOpen = qxtest::Messages().Count() > 0;
            if (bStillOpen)
                dialog.EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(w.ChooseMenu(kAddBlankFrames));
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(!c.bAccepted, bStillOpen);
        const int nAdded = c.bAccepted ? std::atoi(c.typed) : 0;
        EXPECT_EQ(nBefore + nAdded, doc->GetKeyFrameCount());
        if (!c.bAccepted) {
            EXPECT_EQ(CString("Enter an integer between 1 and 999."), qxtest::Messages().Last());
        }
    }
}

// Each help button opens its own page, and the page is there to show.
TEST_F(TimingDialogsTest, FrameDurationAndOverviewHelpOpenTheirPages)
{
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    CString page;
    CFrameDurationDlg duration(CFrameDurationDlg::IDD_FRAME, 6, 0);
    CDialog::SetModalDriver([&](CDialog& dialog) {
        // Pressing Help opens a second modal dialog from inside the first one's driver, so the
        // driver for it must be in place before the click. It closes the help, after which the
        // outer driver goes on to close the duration dialog.
        CDialog::SetModalDriver([&](CDialog& help) {
            // If another kind of dialog opens, page stays empty and the checks below fail.
            if (auto* pHelp = dynamic_cast<CContextHelpDlg*>(&help))
                page = pHelp->GetPagePath();
            help.EndDialog(IDCANCEL);
        });
        dialog.GetDlgItem(CFrameDurationDlg::IDC_HELP)->SendMessage(BM_CLICK);
        dialog.EndDialog(IDCANCEL);
    });
    duration.DoModal();
    // The folder, slash and file name make 13 + 17 = 30 characters; a renamed page needs a new
    // length too.
    EXPECT_TRUE(page.Right(30) == "Context Help/frameduration.htm") << page.GetString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(page.GetString())));

    // The default settings have no help of their own.
    bool bHelpShown = true;
    // Replaces the help driver still installed from above. The flag starts true, so a driver that
    // never ran fails the test.
    CDialog::SetModalDriver([&](CDialog& dialog) {
        bHelpShown = dialog.GetDlgItem(CFrameDurationDlg::IDC_HELP) != nullptr;
        dialog.EndDialog(IDCANCEL);
    });
    CFrameDurationDlg defaults(CFrameDurationDlg::IDD_DEFAULT, 6, 0);
    defaults.DoModal();
    EXPECT_FALSE(bHelpShown);

    // Never run modally, so no driver is needed; only its page path is asked for.
    CContextHelpDlg overviewHelp(CAllObjectsDlg::kHelpPage, CAllObjectsDlg::kHelpTemplate);
    page = overviewHelp.GetPagePath();
    EXPECT_TRUE(page.Right(25) == "Context Help/explorer.htm") << page.GetString();
    EXPECT_TRUE(QFileInfo::exists(QString::fromUtf8(page.GetString())));
}

} // namespace
