// The window of the canvas with a small movie to capture: 608 x 406 at 12
// frames a second, three key frames of a moving red rectangle, the first
// with one tween (four frames, a third of a second), and a folder for the
// captures, which every folder browser chooses unless a test queued other
// folders for it. The captures come from the program's browser window
// playing the exported movie: WaitUntilClosed lets that window run, and
// DescribeCaptures tells what the files show.
#pragma once

#include "platform/Dialog.h"
#include "platform/FolderBrowser.h"
#include "support/CanvasWindowFixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace qxtest {

// How long a capture window may take: it waits up to a minute for the page
// and a minute for its player, and a loaded machine runs it slowly.
constexpr int kCaptureWindowMs = 240000;
constexpr const char* kCaptureWindowWait =
    "the capture window did not close by itself within 4 minutes (it waits for the page to load, for its player "
    "to play the movie, then takes the captures)";

// Lets a modal window that closes by itself (the browser captures) run
// until it has; whether it did within the time.
// A change of the window's caption (the capture window's saying that it
// loads its page again) is written to the test's output.
inline bool WaitUntilClosed(CDialog& d, int nMilliseconds = kCaptureWindowMs)
{
    QElapsedTimer clock;
    clock.start();
    QString caption = d.GetWidget() ? d.GetWidget()->windowTitle() : QString();
    while (d.GetWidget() && d.GetWidget()->isVisible() && clock.elapsed() < nMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (d.GetWidget() && d.GetWidget()->windowTitle() != caption) {
            caption = d.GetWidget()->windowTitle();
            std::cout << "[" << clock.elapsed() << " ms] " << caption.toStdString() << std::endl;
        }
    }
    return !d.GetWidget() || !d.GetWidget()->isVisible();
}

// The PNG captures of the folder whose names begin with the prefix, as
// "N captures WxH" (each size, when they differ), then whether every one
// shows the movie's red body ("the movie in each", else the numbers that
// do not) with the rows it spans in them, and whether they change as the
// movie moves ("moving", else "still").
inline std::string DescribeCaptures(const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png" && entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string sizes, blank;
    int top = -1, bottom = -1;
    std::vector<QImage> images;
    for (size_t i = 0; i < files.size(); ++i) {
        const QImage image = QImage(QString::fromStdString(files[i].string())).convertToFormat(QImage::Format_RGB32);
        const std::string size = std::to_string(image.width()) + "x" + std::to_string(image.height());
        if (sizes.empty() || sizes.find(size) == std::string::npos)
            sizes += (sizes.empty() ? "" : ",") + size;
        int body = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 180 && c.green() < 60 && c.blue() < 60) {
                    ++body;
                    top = top < 0 ? y : std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        if (body < 100)
            blank += " " + std::to_string(i + 1);
        images.push_back(image);
    }
    bool bMoving = false;
    for (size_t i = 1; i < images.size(); ++i)
        bMoving = bMoving || images[i] != images[0];
    return std::to_string(files.size()) + " captures " + sizes + ", " +
           (blank.empty() ? std::string("the movie in each") : "no movie in" + blank) + " (rows " +
           std::to_string(top) + "-" + std::to_string(bottom) + "), " +
           (bMoving ? "moving" : "still");
}

// The first pair of captures in a row that show the movie's red body at the
// same place ("captures 2 and 3 show the same frame"), or nothing: a player
// that falls behind on a loaded machine draws no new frame between two
// captures.
inline std::string RepeatedCapture(const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png" && entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // The leftmost column of the body in each capture (-1: none).
    std::vector<int> lefts;
    for (const auto& file : files) {
        const QImage image = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
        int left = -1;
        for (int x = 0; x < image.width() && left < 0; ++x)
            for (int y = 0; y < image.height() && left < 0; ++y) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 180 && c.green() < 60 && c.blue() < 60)
                    left = x;
            }
        lefts.push_back(left);
    }
    for (size_t i = 1; i < lefts.size(); ++i)
        if (lefts[i] == lefts[i - 1])
            return "captures " + std::to_string(i) + " and " + std::to_string(i + 1) + " show the same frame";
    return std::string();
}

class CapturedMovieTest : public CanvasWindowTest
{
protected:
    void OpenMovie(const std::string& folderName)
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow(folderName, RGB(10, 200, 30));
        if (::testing::Test::HasFatalFailure())
            return;
        // The stage begins at the origin.
        m_pDoc->m_nMovieWidth = 608;
        m_pDoc->m_nMovieHeight = 406;
        m_pDoc->m_nFrameRate = 12;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        BuildRectangleMovie({{1, 20.0f}, {0, 120.0f}, {0, 220.0f}}, RGB(220, 0, 0));
        m_captures = m_folder / "captures";
        std::filesystem::create_directories(m_captures);
        QxSetFolderBrowserResponder([this](CFolderBrowseWnd&, CString& chosen) {
            chosen = (m_browsed.empty() ? m_captures : m_browsed.front()).string().c_str();
            if (!m_browsed.empty())
                m_browsed.pop_front();
            return IDOK;
        });
    }
    void TearDown() override
    {
        QxSetFolderBrowserResponder(nullptr);
        CDialog::SetModalDriver(nullptr);
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }

    std::filesystem::path m_captures;
    // The folders the next folder browsers choose, in order.
    std::deque<std::filesystem::path> m_browsed;
};

// The window with a movie of 200 x 120 at 12 frames a second, 30 frames: a
// key frame with 28 tweens and the last, a red rectangle moving across the
// stage, whose top-left corner lies at (304 - 200 / 2, 203 - 120 / 2).
class MovingRectangleWindowTest : public CanvasWindowTest
{
protected:
    void OpenMovingRectangle(const std::string& folderName)
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow(folderName, RGB(10, 200, 30));
        if (::testing::Test::HasFatalFailure())
            return;
        m_pDoc->m_nMovieWidth = 200;
        m_pDoc->m_nMovieHeight = 120;
        m_pDoc->m_nFrameRate = 12;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);
        BuildRectangleMovie({{28, 214.0f}, {0, 334.0f}}, RGB(220, 0, 0), 60, 40, 183.0f);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }
};

} // namespace qxtest
