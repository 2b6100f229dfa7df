// Movie Size and Movie Speed close only through their buttons: Enter in the
// dialog presses its hidden default button, which does nothing, so a value
// typed and confirmed with Enter is not taken by accident; OK still takes it.
#include "app/MovieDlgs.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case
{
    const char* name;
    std::function<CDialog*()> make;
    UINT box;
};

class MovieDialogKeysTest : public ::testing::TestWithParam<Case>
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
};

TEST_P(MovieDialogKeysTest, EnterLeavesTheDialogOpenAndOkTakesTheValue)
{
    qxtest::Messages().Clear();
    for (bool bThenOk : {false, true}) {
        SCOPED_TRACE(bThenOk);
        std::unique_ptr<CDialog> dialog(GetParam().make());
        bool bHiddenDefault = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            CWnd* pDefault = d.GetDlgItem(CMovieSizeDlg::IDC_HIDDEN_DEFAULT);
            bHiddenDefault = pDefault && !pDefault->IsWindowVisible();
            d.SetDlgItemText(GetParam().box, "12");
            qxtest::PressKeyOn(d.GetWidget(), Qt::Key_Return);
            if (bThenOk)
                d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(dialog->DoModal(), bThenOk ? IDOK : IDCANCEL);
        EXPECT_TRUE(bHiddenDefault);
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    SizeAndSpeed, MovieDialogKeysTest,
    ::testing::Values(Case{"size",
                           [] {
                               auto* p = new CMovieSizeDlg;
                               p->m_nWidth = 550;
                               p->m_nHeight = 400;
                               return static_cast<CDialog*>(p);
                           },
                           CMovieSizeDlg::IDC_WIDTH},
                      Case{"speed",
                           [] {
                               auto* p = new CMovieSpeedDlg;
                               p->m_nFrameRate = 24;
                               return static_cast<CDialog*>(p);
                           },
                           CMovieSpeedDlg::IDC_RATE}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
