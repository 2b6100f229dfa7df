// Export for Web > Capture Movie Frames... from the web browser, as the
// author runs it: the options offer the number of captures the movie's
// length gives, the author is told how long it takes, and the program's
// browser window, playing the exported movie, is saved into as many
// numbered files of the movie's size as were asked for.
#include "app/PreviewPages.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "app/SwfCapture.h"
#include "platform/WebBrowserCtrl.h"
#include "support/CapturedMovieFixture.h"
#include "support/DialogControls.h"
#include "support/ExportForWebPopup.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kCaptureFrames = 32872;

class BrowserCaptures : public qxtest::MovingRectangleWindowTest
{
protected:
    void SetUp() override { OpenMovingRectangle("qx_browser_captures"); }
};

TEST_F(BrowserCaptures, TheBrowserWindowIsSavedIntoTheCapturesAskedFor)
{
    CString offeredCaptures, duration;
    BOOL bFinished = FALSE;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CScreenCaptureMethods*>(&d)) {
            qxtest::Click(d, CScreenCaptureMethods::IDC_BROWSER);
        } else if (dynamic_cast<CSwfCaptureOptions*>(&d)) {
            d.GetDlgItemText(CSwfCaptureOptions::IDC_CAPTURES, offeredCaptures);
            d.GetDlgItemText(CSwfCaptureOptions::IDC_DURATION, duration);
            qxtest::Click(d, CSwfCaptureOptions::IDC_PNG);
            d.SetDlgItemText(CSwfCaptureOptions::IDC_CAPTURES, "3");
        } else if (dynamic_cast<CSwfCapture*>(&d)) {
            // The window closes itself after its captures.
            bFinished = qxtest::WaitUntilClosed(d);
            return;
        }
        qxtest::Click(d, IDOK);
    });
    qxtest::Choosers().QueuePath((m_folder / "take.png").string().c_str());
    ASSERT_TRUE(qxtest::ChooseExportForWebEntry(m_pFrame, kCaptureFrames));
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(bFinished) << qxtest::kCaptureWindowWait;

    // 30 frames at 12 a second: 2.5 s, 25 captures at ".1" (the step's
    // float lies above 0.1); ".1" of movie time at 4 frames a second is
    // 300 ms, so 3 captures take trunc(0.3 * 3 + 0.5) + 4 seconds.
    EXPECT_EQ(CString("25"), offeredCaptures);
    EXPECT_EQ(CString("2.5"), duration);
    const std::vector<qxtest::ShownMessage>& shown = Messages().Messages();
    ASSERT_EQ(2u, shown.size()) << Messages().Texts();
    EXPECT_EQ(CString("Screen captures will be taken while the animation plays at a slower than normal speed. Please "
                      "be patient.\r\n\r\nIt should take about 5 seconds."),
              shown[0].text);
    EXPECT_EQ(CString("Finished captures."), shown[1].text);

    // The page puts the movie in its top-left corner.
    std::ifstream in(QxPreviewPagePath().GetString(), std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, page.find("\r\n<BODY LEFTMARGIN=\"0\" MARGINWIDTH=\"0\" TOPMARGIN=\"0\" "
                                           "MARGINHEIGHT=\"0\" BGCOLOR=\"#0ac81e\">\r\n<object classid="))
        << page;
    EXPECT_EQ(std::string::npos, page.find("CENTER>"));

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
        if (entry.path().extension() == ".png")
            names.insert(entry.path().filename().string());
    EXPECT_EQ((std::set<std::string>{"take00001.png", "take00002.png", "take00003.png"}), names);
    ASSERT_EQ(3, m_pDoc->m_CapturedFiles.GetSize());
    // The player draws the movie, which moves from one capture to the next;
    // the captures hold the stage, the rectangle 40 rows below its top (a
    // build without the engine shows a link instead).
    const bool bEngine = CWebBrowserCtrl::HasEngine();
    if (bEngine)
        EXPECT_EQ(qxtest::DescribeCaptures(m_folder, "take"),
                  "3 captures 200x120, the movie in each (rows 40-79), moving");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const QImage capture = QImage(QString::fromStdString((m_folder / name).string()));
        ASSERT_FALSE(capture.isNull());
        EXPECT_EQ(200, capture.width());
        EXPECT_EQ(120, capture.height());
        // The page's stage colour fills the picture's corner.
        if (bEngine)
            EXPECT_EQ(QColor(10, 200, 30).rgb(), capture.convertToFormat(QImage::Format_RGB32).pixel(0, 0));
    }
}

} // namespace
