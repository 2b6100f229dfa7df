// File > Export/Publish Movie > As Frame Captures... as the author reaches
// it: the entry stands in the menu of the levels that export movies, it runs
// the capture, a capture that cannot be saved says why, and the pointer is
// out of the picture while the browser plays the movie.
#include "app/SwfCapture.h"
#include "app/ZivApp.h"
#include "media/dialogs/CaptureOptions.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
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
// one whose folder is not there and one that takes no bytes: a file not
// written is told with its folder and the system's reason. The document
// lists the capture's file whether it was written or not.
TEST_F(FrameCaptureMenuRun, TheCurrentFrameIsSavedOrTheAuthorIsToldWhyNot)
{
    std::error_code ignored;
    fs::create_symlink("/dev/full", m_folder / "full.png", ignored);
    const struct
    {
        fs::path path;
        const char* reason;
    } cases[] = {
        {m_folder / "shot.png", ""},
        {m_folder / "missing" / "shot.png", "(No such file or directory):"},
        {m_folder / "full.png", "(No space left on device):"},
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
        if (*c.reason) {
            ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
            const CString folder(c.path.parent_path().string().c_str());
            const CString file(c.path.filename().string().c_str());
            EXPECT_EQ("These files could not be written in " + folder + " " + c.reason + "\r\n" + file,
                      Messages().Last());
            EXPECT_FALSE(fs::is_regular_file(c.path));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            const QImage capture(QString::fromStdString(c.path.string()));
            EXPECT_EQ(200, capture.width());
            EXPECT_EQ(120, capture.height());
        }
    }
}

// Every key frame, or every frame as the movie plays, into a folder that is
// not there: one message at the end of the run names the folder, the
// system's reason and each file, in order.
TEST_F(FrameCaptureMenuRun, ACaptureRunIntoAMissingFolderTellsItsFilesOnce)
{
    const struct
    {
        UINT scope;
        int files;
    } cases[] = {{CCaptureOptions::IDC_ALL_KEY_FRAMES, 2}, {CCaptureOptions::IDC_ALL_FRAMES, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        Messages().Clear();
        CDialog::SetModalDriver([&c](CDialog& d) {
            if (dynamic_cast<CScreenCaptureMethods*>(&d))
                qxtest::Click(d, CScreenCaptureMethods::IDC_INTERNAL);
            else if (dynamic_cast<CCaptureOptions*>(&d)) {
                qxtest::Click(d, CCaptureOptions::IDC_PNG);
                qxtest::Click(d, c.scope);
            }
            qxtest::Click(d, IDOK);
        });
        qxtest::Choosers().QueuePath((m_folder / "missing" / "run.png").string().c_str());
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kCaptureFrames));
        CDialog::SetModalDriver(nullptr);
        // The play that captures every frame is started by a posted command.
        QElapsedTimer clock;
        clock.start();
        while (m_pDoc->m_CapturedFiles.GetSize() < c.files && clock.elapsed() < qxtest::kCaptureWindowMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        while ((m_pDoc->m_bCaptureWhilePlaying || m_pFrame->m_bPlayOnce) && clock.elapsed() < qxtest::kCaptureWindowMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(c.files, m_pDoc->m_CapturedFiles.GetSize()) << "waited for the run's captures";
        qxtest::PumpEvents();
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        CString expected =
            "These files could not be written in " + CString((m_folder / "missing").string().c_str()) +
            " (No such file or directory):";
        for (int i = 0; i < m_pDoc->m_CapturedFiles.GetSize(); ++i) {
            const CString& file = m_pDoc->m_CapturedFiles[i];
            expected += "\r\n" + file.Mid(file.ReverseFind('/') + 1);
        }
        EXPECT_EQ(expected, Messages().Last());
        EXPECT_FALSE(fs::exists(m_folder / "missing"));
    }
}

// A movie of one key frame does not play: every frame of it is its key
// frame, captured at once, and the entry is there for the next capture.
TEST_F(FrameCaptureMenuRun, EveryFrameOfAMovieOfOneKeyFrameIsItsKeyFrame)
{
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    CKeyFrame* pLast = pMovie->GetKeyFrame(1);
    ASSERT_TRUE(pMovie->RemoveKeyFrame(pLast));
    delete pLast;
    ASSERT_EQ(1, pMovie->GetKeyFrameCount());
    CDialog::SetModalDriver([](CDialog& d) {
        if (dynamic_cast<CScreenCaptureMethods*>(&d))
            qxtest::Click(d, CScreenCaptureMethods::IDC_INTERNAL);
        else if (dynamic_cast<CCaptureOptions*>(&d)) {
            qxtest::Click(d, CCaptureOptions::IDC_PNG);
            qxtest::Click(d, CCaptureOptions::IDC_ALL_FRAMES);
        }
        qxtest::Click(d, IDOK);
    });
    qxtest::Choosers().QueuePath((m_folder / "one.png").string().c_str());
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kCaptureFrames));
    CDialog::SetModalDriver(nullptr);
    qxtest::PumpEvents();
    ASSERT_EQ(1, m_pDoc->m_CapturedFiles.GetSize());
    EXPECT_TRUE(fs::is_regular_file(m_pDoc->m_CapturedFiles[0].GetString()));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    QAction* pEntry = qxtest::FindMenuEntry(m_pFrame, kCaptureFrames);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isEnabled());
}

// From the web browser, into a folder that is not there: the run goes on to
// its end and then says, once, which files could not be written there and
// why, in place of saying it finished; the document lists each capture's
// file all the same, in order, for the exports that read the list. The
// pointer is hidden while the page plays and shows again afterwards.
TEST_F(FrameCaptureMenuRun, BrowserCapturesHideThePointerAndTellTheFilesNotWrittenOnce)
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
    ASSERT_EQ(2u, shown.size()) << Messages().Texts();
    EXPECT_NE(-1, shown[0].text.Find("It should take about"));
    EXPECT_EQ("These files could not be written in " + CString((m_folder / "missing").string().c_str()) +
                  " (No such file or directory):\r\ntake00001.png\r\ntake00002.png",
              shown[1].text);
    ASSERT_EQ(2, m_pDoc->m_CapturedFiles.GetSize());
    EXPECT_EQ(CString((m_folder / "missing" / "take00001.png").string().c_str()), m_pDoc->m_CapturedFiles[0]);
    EXPECT_EQ(CString((m_folder / "missing" / "take00002.png").string().c_str()), m_pDoc->m_CapturedFiles[1]);
    EXPECT_TRUE(bHiddenWhileCapturing);
    const QCursor* pCursor = QGuiApplication::overrideCursor();
    EXPECT_TRUE(!pCursor || pCursor->shape() != Qt::BlankCursor);
}

} // namespace

}  // namespace frame_capture_menu_test
