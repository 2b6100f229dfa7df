// Export for Web > Capture Movie Frames... with the internal player and
// "All key frames", as the author runs it: one PNG file a key frame,
// numbered on from the name chosen and padded to the digits of the count,
// each showing what the canvas shows of its key frame.
#include "media/dialogs/CaptureOptions.h"
#include "media/dialogs/ScreenCaptureMethods.h"
#include "support/CanvasWindowFixture.h"
#include "support/DialogControls.h"
#include "support/ExportForWebPopup.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kCaptureFrames = 32872;

class FrameCaptures : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow("qx_frame_captures", RGB(10, 200, 30));
        if (HasFatalFailure())
            return;
        m_pDoc->m_nMovieWidth = 608;
        m_pDoc->m_nMovieHeight = 406;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        // Twelve key frames, the rectangle a little further right in each.
        std::vector<std::pair<int, float>> frames;
        for (int i = 0; i < 12; ++i)
            frames.push_back({0, 20.0f + 40.0f * static_cast<float>(i)});
        BuildRectangleMovie(frames, RGB(220, 0, 0));
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }

    // The canvas's picture of the movie while it shows key frame i.
    QImage CanvasOf(int i)
    {
        m_pFrame->m_nCurrentKeyFrame = i;
        m_pFrame->PublishCanvasState();
        m_pView->Invalidate(FALSE);
        m_pView->GetWidget()->repaint();
        qxtest::PumpEvents();
        const CRect& rc = m_pFrame->m_rcMovieFrame;
        return m_pView->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
            rc.left, rc.top, rc.Width(), rc.Height());
    }
};

TEST_F(FrameCaptures, AllKeyFramesGiveOneNumberedPictureEachAsTheCanvasShowsIt)
{
    CDialog::SetModalDriver([](CDialog& d) {
        if (dynamic_cast<CScreenCaptureMethods*>(&d)) {
            qxtest::Click(d, CScreenCaptureMethods::IDC_INTERNAL);
        } else if (dynamic_cast<CCaptureOptions*>(&d)) {
            qxtest::Click(d, CCaptureOptions::IDC_PNG);
            qxtest::Click(d, CCaptureOptions::IDC_ALL_KEY_FRAMES);
        }
        qxtest::Click(d, IDOK);
    });
    qxtest::Choosers().QueuePath((m_folder / "shot7.png").string().c_str());
    ASSERT_TRUE(qxtest::ChooseExportForWebEntry(m_pFrame, kCaptureFrames));
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();

    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_folder))
        files += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(12, files);
    for (int i = 0; i < 12; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "shot%02d.png", 7 + i);
        SCOPED_TRACE(name);
        const QImage capture = QImage(QString::fromStdString((m_folder / name).string())).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(capture.isNull());
        EXPECT_TRUE(capture == CanvasOf(i));
    }
}

} // namespace
