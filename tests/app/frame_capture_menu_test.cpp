// File > Export/Publish Movie > As Frame Captures... as the author reaches
// it: the entry stands in the menu of the levels that export movies, it runs
// the capture, a capture that cannot be saved says why, and the pointer is
// out of the picture while the browser plays the movie.
#include "app/SwfCapture.h"
#include "app/ZivApp.h"
#include "media/dialogs/CaptureOptions.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "support/CapturedMovieFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>

#include <filesystem>
#include <string>

namespace frame_capture_menu_test {

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kCaptureFrames = 32872;

TEST(FrameCaptureMenu, TheEntryStandsInTheExportMenuOfTheMovieLevels)
{
    for (const int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_BONES}) {
        SCOPED_TRACE(nLevel);
        qxtest::ProgramWindow w(nLevel);
        QAction* pEntry = w.MenuEntry(kCaptureFrames);
        ASSERT_NE(nullptr, pEntry);
        EXPECT_EQ(QString("As Frame Captures..."), pEntry->text());
        // Beside the other exports of the movie's pictures.
        bool bInExportMenu = false;
        for (QObject* pOwner : pEntry->associatedObjects())
            if (auto* pMenu = qobject_cast<QMenu*>(pOwner))
                bInExportMenu = bInExportMenu || pMenu->title() == "&Export/Publish Movie";
        EXPECT_TRUE(bInExportMenu);
    }
}

class FrameCaptureMenuRun : public qxtest::MovingRectangleWindowTest
{
protected:
    void SetUp() override { OpenMovingRectangle("qx_frame_capture_menu"); }
};

// The current frame by the internal player, into a file that is written,
// one whose folder is not there and one that takes no bytes. The document
// lists the capture's file whether it was written or not.
TEST_F(FrameCaptureMenuRun, TheCurrentFrameIsSavedOrTheAuthorIsToldWhyNot)
{
    std::error_code ignored;
    fs::create_symlink("/dev/full", m_folder / "full.png", ignored);
    const struct
    {
        fs::path path;
        const char* message;
    } cases[] = {
        {m_folder / "shot.png", ""},
        {m_folder / "missing" / "shot.png", "Cannot open file for writing!"},
        {m_folder / "full.png", "Cannot write to file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        Messages().Clear();
        CDialog::SetModalDriver([](CDialog& d) {
            if (dynamic_cast<CScreenCaptureMethods*>(&d))
                qxtest::Click(d, CScreenCaptureMethods::IDC_INTERNAL);
            else if (dynamic_cast<CCaptureOptions*>(&d))
                qxtest::Click(d, CCaptureOptions::IDC_PNG);
            qxtest::Click(d, IDOK);
        });
        qxtest::Choosers().QueuePath(c.path.string().c_str());
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kCaptureFrames));
        CDialog::SetModalDriver(nullptr);
        // The capture is taken as the canvas paints next.
        m_pView->GetWidget()->repaint();
        qxtest::PumpEvents();
        ASSERT_EQ(1, m_pDoc->m_CapturedFiles.GetSize());
        EXPECT_EQ(CString(c.path.string().c_str()), m_pDoc->m_CapturedFiles[0]);
        if (*c.message) {
            ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
            EXPECT_EQ(CString(c.message), Messages().Last());
            EXPECT_FALSE(fs::is_regular_file(c.path));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            const QImage capture(QString::fromStdString(c.path.string()));
            EXPECT_EQ(200, capture.width());
            EXPECT_EQ(120, capture.height());
        }
    }
}

// From the web browser, into a folder that is not there: each capture says
// that its file cannot be opened and the run goes on to its end, and the
// document lists each capture's file all the same, in order, for the
// exports that read the list. The pointer is hidden while the page plays
// and shows again afterwards.
TEST_F(FrameCaptureMenuRun, BrowserCapturesHideThePointerAndTellEachFailedFile)
{
    bool bFinished = false, bHiddenWhileCapturing = false;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CScreenCaptureMethods*>(&d)) {
            qxtest::Click(d, CScreenCaptureMethods::IDC_BROWSER);
        } else if (dynamic_cast<CSwfCaptureOptions*>(&d)) {
            qxtest::Click(d, CSwfCaptureOptions::IDC_PNG);
            d.SetDlgItemText(CSwfCaptureOptions::IDC_CAPTURES, "2");
        } else if (dynamic_cast<CSwfCapture*>(&d)) {
            // The window closes itself after its captures.
            QElapsedTimer clock;
            clock.start();
            while (d.GetWidget() && d.GetWidget()->isVisible() && clock.elapsed() < qxtest::kCaptureWindowMs) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                const QCursor* pCursor = QGuiApplication::overrideCursor();
                if (pCursor && pCursor->shape() == Qt::BlankCursor)
                    bHiddenWhileCapturing = true;
            }
            bFinished = !d.GetWidget() || !d.GetWidget()->isVisible();
            return;
        }
        qxtest::Click(d, IDOK);
    });
    qxtest::Choosers().QueuePath((m_folder / "missing" / "take.png").string().c_str());
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kCaptureFrames));
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bFinished) << qxtest::kCaptureWindowWait;

    const std::vector<qxtest::ShownMessage>& shown = Messages().Messages();
    ASSERT_EQ(4u, shown.size()) << Messages().Texts();
    EXPECT_NE(-1, shown[0].text.Find("It should take about"));
    EXPECT_EQ(CString("Cannot open file for writing!"), shown[1].text);
    EXPECT_EQ(CString("Cannot open file for writing!"), shown[2].text);
    EXPECT_EQ(CString("Finished captures."), shown[3].text);
    ASSERT_EQ(2, m_pDoc->m_CapturedFiles.GetSize());
    EXPECT_EQ(CString((m_folder / "missing" / "take00001.png").string().c_str()), m_pDoc->m_CapturedFiles[0]);
    EXPECT_EQ(CString((m_folder / "missing" / "take00002.png").string().c_str()), m_pDoc->m_CapturedFiles[1]);
    EXPECT_TRUE(bHiddenWhileCapturing);
    const QCursor* pCursor = QGuiApplication::overrideCursor();
    EXPECT_TRUE(!pCursor || pCursor->shape() != Qt::BlankCursor);
}

} // namespace

}  // namespace frame_capture_menu_test
