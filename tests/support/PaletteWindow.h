// A fixture with the program's window at the Advanced level and its tool
// palette, for tests that reach a command through the palette's buttons and
// drawers. The message log starts empty; OpenWindow opens a new window (the
// old one closes).
#pragma once

#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <memory>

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

    std::unique_ptr<ProgramWindow> m_w;
    CMainFrame* f = nullptr;
    CToolsDlgBase* m_pPalette = nullptr;
};

} // namespace qxtest
