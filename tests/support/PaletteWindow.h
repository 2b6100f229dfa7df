// A fixture with the program's window at the Advanced level and its tool
// palette, for tests that reach a command through the palette's buttons and
// drawers. The message log starts empty; OpenWindow opens a new window (the
// old one closes).
#pragma once

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/ModelHost.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qxtest {

class PaletteWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Messages().Clear();
        OpenWindow();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        if (QxGetZivApp())
            QxGetZivApp()->nIconSubmenu = 0;
        m_w.reset();
    }
    void OpenWindow()
    {
        m_pPalette = nullptr;
        m_w.reset();
        m_w = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        f = m_w->Frame();
        ASSERT_NE(f, nullptr);
        QxGetZivApp()->nIconSubmenu = 1;
        f->CreateToolPalette();
        PumpEvents();
        for (CToolsDlgBase* p : {f->m_pToolsZ, f->m_pToolsA, f->m_pToolsC, f->m_pToolsM, f->m_pToolsJ})
            if (p && !m_pPalette)
                m_pPalette = p;
        ASSERT_NE(m_pPalette, nullptr);
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    }
    CZivDoc* Doc() const { return m_w->Doc(); }
    // A white stage of w by h pixels with the canvas at zoom 1, and where
    // its top left corner lies in the canvas's picture, in pixels.
    void MakeWhiteStage(int w, int h, float& left, float& top)
    {
        Doc()->m_nMovieWidth = w;
        Doc()->m_nMovieHeight = h;
        Doc()->m_crBackground = RGB(255, 255, 255);
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        POINT corner = {0, 0};
        ASSERT_TRUE(QxModelHost().UpdateExportStageOrigin(corner));
        left = corner.x / 20.0f;
        top = corner.y / 20.0f;
    }
    // The canvas's picture of each of the first `frames` frames, as Play Once
    // captures them into PNG files named `prefix` and a three-digit number.
    std::vector<QImage> PlayOnceCaptures(const std::string& prefix, int frames)
    {
        f->UpdateMovieFrameRect(f->m_ptMovieOrigin, 1.0f);
        f->m_bFastestSpeed = 1;
        Doc()->m_CaptureBase = CString(prefix.c_str());
        Doc()->m_CaptureExt = "png";
        Doc()->m_nCaptureNumber = 1;
        Doc()->m_nCaptureDigits = 3;
        Doc()->m_bCaptureWhilePlaying = 1;
        f->m_bPlaying = 1;
        f->m_bPlayOnce = 1;
        f->m_bPlayLoop = 0;
        Doc()->PlayOnCanvas(m_w->View());
        f->m_bPlaying = f->m_bPlayOnce = 0;
        Doc()->m_bCaptureWhilePlaying = 0;
        std::vector<QImage> images;
        for (int i = 1; i <= frames; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%03d", i);
            images.emplace_back(QString::fromStdString(prefix + number + ".png"));
        }
        return images;
    }

    std::unique_ptr<ProgramWindow> m_w;
    CMainFrame* f = nullptr;
    CToolsDlgBase* m_pPalette = nullptr;
};

} // namespace qxtest
