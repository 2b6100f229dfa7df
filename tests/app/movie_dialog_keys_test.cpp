// Movie Size and Movie Speed: Enter in a box presses their hidden default
// button, which takes the values as OK does; a value out of range keeps the
// dialog open with the range named.
#include "app/MovieDlgs.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the size and speed dialogs modally through one parameterised test that types into a box and
// presses Return there. Each row pairs a factory with a reader of the same dialog's member, so the
// body needs no knowledge of the concrete type. The driver acts while DoModal runs; result,
// message count and member are checked once it has returned.
struct Case
{
    const char* name;
    std::function<CDialog*()> make;
    UINT box;
    const char* typed;
    int nExpected;   // the result of DoModal
    size_t nMessages;
    std::function<int(CDialog*)> read;
    int nValue;      // the member afterwards
};

class MovieDialogKeysTest : public ::testing::TestWithParam<Case>
{
protected:
    void TearDown() override { CDialog::SetModalDriver(nullptr); }
};

TEST_P(MovieDialogKeysTest, EnterTakesTheValueAsOkDoes)
{
    const Case& c = GetParam();
    qxtest::Messages().Clear();
    std::unique_ptr<CDialog> dialog(c.make());
    bool bHiddenDefault = false, bEnded = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        // Both dialogs are looked up with the size dialog's id, so the speed dialog has to give
        // its hidden button the same number.
        CWnd* pDefault = d.GetDlgItem(CMovieSizeDlg::IDC_HIDDEN_DEFAULT);
        bHiddenDefault = pDefault && !pDefault->IsWindowVisible();
        d.SetDlgItemText(c.box, c.typed);
        d.GetDlgItem(c.box)->SetFocus();
        qxtest::PressKeyOn(d.GetDlgItem(c.box)->GetWidget(), Qt::Key_Return);
        // Sampled inside the driver, because an IDCANCEL from DoModal alone would not show that
        // the refused Return left the dialog open.
        bEnded = !d.GetWidget()->isVisible();
    });
    EXPECT_EQ(dialog->DoModal(), c.nExpected);
    EXPECT_TRUE(bHiddenDefault);
    EXPECT_EQ(bEnded, c.nExpected == IDOK);
    EXPECT_EQ(qxtest::Messages().Count(), c.nMessages);
    EXPECT_EQ(c.read(dialog.get()), c.nValue);
}

// The casts are unchecked: a row must pair each reader with the factory that makes its type.
int Width(CDialog* p) { return static_cast<CMovieSizeDlg*>(p)->m_nWidth; }
int Height(CDialog* p) { return static_cast<CMovieSizeDlg*>(p)->m_nHeight; }
int Rate(CDialog* p) { return static_cast<CMovieSpeedDlg*>(p)->m_nFrameRate; }

// The caller owns the result; the test puts it in a unique_ptr.
CDialog* MovieSize()
{
    auto* p = new CMovieSizeDlg;
    p->m_nWidth = 550;
    p->m_nHeight = 400;
    return p;
}

CDialog* MovieSpeed()
{
    auto* p = new CMovieSpeedDlg;
    p->m_nFrameRate = 24;
    return p;
}

// The names become part of the test names, so they must be unique and alphanumeric. 2881 is
// refused, so the height stays 400.
INSTANTIATE_TEST_SUITE_P(
    SizeAndSpeed, MovieDialogKeysTest,
    ::testing::Values(Case{"size", MovieSize, CMovieSizeDlg::IDC_WIDTH, "12", IDOK, 0, Width, 12},
                      Case{"sizeOutOfRange", MovieSize, CMovieSizeDlg::IDC_HEIGHT, "2881", IDCANCEL, 1, Height, 400},
                      Case{"speed", MovieSpeed, CMovieSpeedDlg::IDC_RATE, "12", IDOK, 0, Rate, 12},
                      Case{"speedOutOfRange", MovieSpeed, CMovieSpeedDlg::IDC_RATE, "61", IDCANCEL, 1, Rate, 24}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
