// The small dialogs of the movie-wide numbers: Movie Size, Movie Speed and
// Default Tweens. Each takes its caller's values, refuses a number out of
// its range with the range named and stays open, and hands its values back
// only through OK.
#include "app/DefaultTweensDlg.h"
#include "app/MovieDlgs.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using qxtest::Messages;

namespace {

// Drives the three number dialogs without a user, through a shared helper that installs a modal
// driver, runs DoModal and removes the driver again. The driver notes what the boxes show, fills
// them, does any extra step and clicks one button. The tests then compare the result, the last
// logged message and the dialog's members. The message log is shared by all the tests, so it is
// emptied before each one and again before each table row.
class MovieDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { Messages().Clear(); }
    // Run already removes its driver; this also covers a test left early by an exception, so no
    // later test meets a stale one.
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Runs the dialog, filling its boxes, then pressing the button; answers
    // DoModal's value. What the boxes showed on opening goes to pShown.
    static INT_PTR Run(CDialog& dialog, const std::vector<std::pair<UINT, const char*>>& entries, UINT nButton,
                       std::vector<CString>* pShown = nullptr, std::function<void(CDialog&)> more = {})
    {
        // The lambda holds references to Run's parameters, so it must not outlive this call.
        CDialog::SetModalDriver([&](CDialog& d) {
            for (const auto& entry : entries) {
                // The box is read before it is overwritten, otherwise pShown would get the typed
                // text instead of the caller's value.
                if (pShown) {
                    CString shown;
                    d.GetDlgItemText(entry.first, shown);
                    pShown->push_back(shown);
                }
                d.SetDlgItemText(entry.first, entry.second);
            }
            // Runs after the boxes are filled and before the button, while the controls still
            // exist; an empty function is skipped.
            if (more)
                more(d);
            d.GetDlgItem(nButton)->SendMessage(BM_CLICK);
        });
        const INT_PTR result = dialog.DoModal();
        CDialog::SetModalDriver(nullptr);
        return result;
    }
};

TEST_F(MovieDialogsTest, MovieSizeTakesOneTo2880PixelsEachWay)
{
    struct Case
    {
        const char* width;
        const char* height;
        INT_PTR result;
        const char* message;
    };
    // Both ends of the range and the numbers just outside it. In a refused row OK leaves the
    // dialog open, the driver has nothing more to press, and DoModal gives IDCANCEL.
    const Case cases[] = {
        {"640", "480", IDOK, ""},
        {"1", "2880", IDOK, ""},
        {"0", "480", IDCANCEL, "Enter an integer between 1 and 2880."},
        {"2881", "480", IDCANCEL, "Enter an integer between 1 and 2880."},
        {"640", "0", IDCANCEL, "Enter an integer between 1 and 2880."},
    };
    for (const Case& c : cases) {
        // Without this a row could pass on its predecessor's message: "0" and "2881" expect the
        // same text, and an accepted row expects none.
        Messages().Clear();
        CMovieSizeDlg dialog;
        dialog.m_nWidth = 550;
        dialog.m_nHeight = 400;
        std::vector<CString> shown;
        const INT_PTR result = Run(dialog, {{CMovieSizeDlg::IDC_WIDTH, c.width}, {CMovieSizeDlg::IDC_HEIGHT, c.height}},
                                   IDOK, &shown);
        EXPECT_EQ(result, c.result) << c.width << " x " << c.height;
        EXPECT_EQ(Messages().Last(), c.message) << c.width << " x " << c.height;
        // The order follows the entries given to Run, width first, and the values are those set
        // before DoModal, not the typed ones.
        EXPECT_EQ(shown, (std::vector<CString>{"550", "400"}));
        // The members are compared with the typed numbers only after OK; a refused row is judged
        // by its result and message.
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.m_nWidth, atoi(c.width));
            EXPECT_EQ(dialog.m_nHeight, atoi(c.height));
        }
    }
}

TEST_F(MovieDialogsTest, MovieSizeCheckBoxAndCancel)
{
    CMovieSizeDlg dialog;
    dialog.m_nWidth = 550;
    dialog.m_nHeight = 400;
    // Only the width is typed, so the height box keeps the 400 it opened with and passes the range
    // check on OK.
    EXPECT_EQ(Run(dialog, {{CMovieSizeDlg::IDC_WIDTH, "600"}}, IDOK, nullptr,
                  [](CDialog& d) { d.GetDlgItem(CMovieSizeDlg::IDC_ADD_RIGHT_BOTTOM)->SendMessage(BM_CLICK); }),
              IDOK);
    EXPECT_EQ(dialog.m_nWidth, 600);
    EXPECT_EQ(dialog.m_bAddToRightAndBottom, 1);

    CMovieSizeDlg cancelled;
    cancelled.m_nWidth = 550;
    cancelled.m_nHeight = 400;
    // 9999 is out of range on purpose: OK would refuse it with a message, whereas Cancel has to
    // close without one and drop the valid 700 and the tick as well.
    EXPECT_EQ(Run(cancelled, {{CMovieSizeDlg::IDC_WIDTH, "700"}, {CMovieSizeDlg::IDC_HEIGHT, "9999"}}, IDCANCEL,
                  nullptr,
                  [](CDialog& d) { d.GetDlgItem(CMovieSizeDlg::IDC_ADD_RIGHT_BOTTOM)->SendMessage(BM_CLICK); }),
              IDCANCEL);
    EXPECT_EQ(cancelled.m_nWidth, 550);
    EXPECT_EQ(cancelled.m_nHeight, 400);
    EXPECT_EQ(cancelled.m_bAddToRightAndBottom, 0);
    EXPECT_TRUE(Messages().Messages().empty()) << "Cancel checks nothing";
}

TEST_F(MovieDialogsTest, RatesAndTweenCountsHaveTheirRanges)
{
    struct Case
    {
        bool speed;
        const char* text;
        INT_PTR result;
        const char* message;
    };
    // Zero separates the two ranges: it is refused as a rate but accepted as a tween count. 60 and
    // 10000 are the last numbers accepted, 61 and 10001 the first refused.
    const Case cases[] = {
        {true, "60", IDOK, ""},
        {true, "1", IDOK, ""},
        {true, "61", IDCANCEL, "Enter an integer between 1 and 60."},
        {true, "0", IDCANCEL, "Enter an integer between 1 and 60."},
        {false, "0", IDOK, ""},
        {false, "10000", IDOK, ""},
        {false, "10001", IDCANCEL, "Enter an integer between 0 and 10000."},
    };
    for (const Case& c : cases) {
        Messages().Clear();
        std::vector<CString> shown;
        // Carries the member out of the branch, since each dialog is destroyed at the end of its
        // own block.
        int value = 0;
        if (c.speed) {
            CMovieSpeedDlg dialog;
            dialog.m_nFrameRate = 12;
            EXPECT_EQ(Run(dialog, {{CMovieSpeedDlg::IDC_RATE, c.text}}, IDOK, &shown), c.result) << c.text;
            EXPECT_EQ(shown, std::vector<CString>{"12"});
            value = dialog.m_nFrameRate;
        } else {
            CDefaultTweensDlg dialog(12);
            EXPECT_EQ(Run(dialog, {{CDefaultTweensDlg::IDC_TWEENS, c.text}}, IDOK, &shown), c.result) << c.text;
            EXPECT_EQ(shown, std::vector<CString>{"12"});
            value = dialog.m_nTweens;
        }
        EXPECT_EQ(Messages().Last(), c.message) << c.text;
        if (c.result == IDOK) {
            EXPECT_EQ(value, atoi(c.text));
        }
    }

    // 30 is a valid rate, so only the Cancel button can be what keeps the member at 12.
    CMovieSpeedDlg cancelled;
    cancelled.m_nFrameRate = 12;
    EXPECT_EQ(Run(cancelled, {{CMovieSpeedDlg::IDC_RATE, "30"}}, IDCANCEL), IDCANCEL);
    EXPECT_EQ(cancelled.m_nFrameRate, 12);
}

} // namespace
