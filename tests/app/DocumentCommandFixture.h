// A canvas window on a grey canvas for tests of the document's commands:
// each is routed to the document as the window routes it, and its update
// handler answers what the menu entry would show.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "support/CanvasWindowFixture.h"

namespace qxtest {

class DocumentCommandTest : public CanvasWindowTest
{
protected:
    static constexpr COLORREF kStage = RGB(10, 200, 30);

    void SetUp() override
    {
        QxMainWindow() = QxMainWindowState();
        OpenWindow(FolderName(), kStage);
        if (HasFatalFailure())
            return;
        m_pDoc->m_crCanvas = RGB(120, 120, 120);
    }
    void TearDown() override
    {
        CFileDialog::SetResponder(nullptr);
        if (m_pFrame)
            m_pFrame->m_bSingleStep = 0;
        CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }
    // The name of the test's folder.
    virtual const char* FolderName() const = 0;

    BOOL Route(UINT nID) { return m_pDoc->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }

    StateCmdUI Update(UINT nID)
    {
        StateCmdUI ui;
        ui.m_nID = nID;
        m_pDoc->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
};

} // namespace qxtest
