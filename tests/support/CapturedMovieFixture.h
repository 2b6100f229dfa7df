// The window of the canvas with a small movie to capture: 608 x 406 at 12
// frames a second, three key frames of a moving red rectangle, the first
// with one tween (four pictures when played), and a folder for the
// captures, which every folder browser chooses unless a test queued other
// folders for it.
#pragma once

#include "platform/FolderBrowser.h"
#include "support/CanvasWindowFixture.h"

#include <deque>
#include <filesystem>
#include <string>

namespace qxtest {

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

} // namespace qxtest
