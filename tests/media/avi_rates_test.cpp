// The numbers of the capture options: the AVI frame rate of captures taken
// an interval apart with the correction chosen, the default number of
// captures of a movie's length, and the time the browser captures are said
// to take. The correction and the steps are kept as 32-bit floats, so that
// numbers that would come out whole in decimals can fall just below.
#include "media/dialogs/VideoExportDlgs.h"
#include "support/DialogControls.h"

#include <gtest/gtest.h>

namespace {

TEST(AviRates, TheCorrectedRateTruncatesTheRoundedCorrection)
{
    struct Case
    {
        int nIntervalMs;    // ".1": 100, as the options give it
        int nCorrection;    // "+50%" 0, "0%" 5, "-50%" 10
        int nExpected;
    };
    const Case cases[] = {
        {100, 5, 10}, {100, 0, 15}, {100, 4, 11},
        {100, 6, 8},   // "-10%": 8.99999998..., not 9
        {500, 10, 1},  // ".5" at "-50%"
        {50, 10, 10},  // ".05" at "-50%"
        {50, 0, 30},   // ".05" at "+50%"
        {1000, 10, 1}, // never below 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExportAVI::CorrectedRate(c.nIntervalMs * 0.001, c.nCorrection), c.nExpected)
            << c.nIntervalMs << " " << c.nCorrection;
    // Captures of every frame played, at the movie's rate.
    for (int nRate : {7, 10, 12, 18, 24, 25, 30, 49, 60})
        EXPECT_EQ(nRate, CExportAVI::CorrectedRate(1.0 / nRate, 5)) << nRate;
}

TEST(AviRates, CapturesOfAMovieAndTheirTime)
{
    struct Case
    {
        float fDuration;
        float fStep;
        int nExpected;
    };
    const Case cases[] = {
        {2.5f, 0.1f, 25},  // 0.1's float lies above 0.1: one fewer
        {2.5f, 0.5f, 6},   {2.5f, 0.3f, 9}, {3.0f, 0.1f, 30}, {3.0f, 0.3f, 10},
        {2.5f, 0.25f, 11}, // exact in binary
        {0.0f, 0.1f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QxCaptureCount(c.fDuration, c.fStep), c.nExpected) << c.fDuration << " " << c.fStep;
    // 25 captures ".1" apart at 12 frames a second, slowed to 4.
    EXPECT_EQ(12, QxCaptureSeconds(100, 3.0f, 25));
    EXPECT_EQ(4, QxCaptureSeconds(100, 3.0f, 0));
}

// The options offer the default number of captures of the interval shown
// and write it anew when another interval is chosen; the AVI export takes
// at least 2 captures whatever is typed.
TEST(AviRates, TheOptionsOfferTheCapturesOfTheIntervalChosen)
{
    struct Case
    {
        bool bBrowser;      // the frame captures' options, else the AVI's
        const char* interval;
        const char* typed;  // typed after choosing, or nullptr
        const char* offered;
        int nInterval;      // ms
        int nCaptures;      // taken
    };
    const Case cases[] = {
        {true, ".1", nullptr, "25", 100, 25},  {true, ".5", nullptr, "6", 500, 6},
        {true, ".3", "7", "9", 300, 7},        {false, ".1", nullptr, "25", 100, 25},
        {false, ".25", nullptr, "11", 250, 11}, {false, ".05", "1", "50", 50, 2},
        {false, ".5", "0", "6", 500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bBrowser ? "browser " : "avi ") + c.interval);
        CString offered;
        CDialog::SetModalDriver([&](CDialog& d) {
            const UINT nList = c.bBrowser ? CSwfCaptureOptions::IDC_INTERVAL : CExportAVI::IDC_INTERVAL;
            const UINT nEdit = c.bBrowser ? CSwfCaptureOptions::IDC_CAPTURES : CExportAVI::IDC_CAPTURES;
            qxtest::Choose(d, nList, c.interval);
            d.GetDlgItemText(nEdit, offered);
            if (c.typed)
                d.SetDlgItemText(nEdit, c.typed);
            if (!c.bBrowser)
                d.SetDlgItemText(CExportAVI::IDC_FOLDER, "/tmp");
            qxtest::Click(d, IDOK);
        });
        int nInterval = 0, nCaptures = 0;
        if (c.bBrowser) {
            CSwfCaptureOptions options(2.5f);
            ASSERT_EQ(IDOK, options.DoModal());
            nInterval = options.GetIntervalMs();
            nCaptures = options.m_nCaptures;
        } else {
            CExportAVI options(2.5f);
            ASSERT_EQ(IDOK, options.DoModal());
            nInterval = options.GetIntervalMs();
            nCaptures = options.GetCaptures();
        }
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString(c.offered), offered);
        EXPECT_EQ(c.nInterval, nInterval);
        EXPECT_EQ(c.nCaptures, nCaptures);
    }
}

} // namespace
