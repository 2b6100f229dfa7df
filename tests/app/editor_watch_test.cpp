// The editor-watch flag: the process watcher of an outside editor tells the
// dialog that started it only while the flag is set, and the main window
// clears it when the fill dialog closes, so that nothing is told to a
// dialog that is gone.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ProcessWatcher.h"
#include "platform/DocTemplate.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EditorWatchTest, ClosingTheFillDialogStopsTheWatch)
{
    std::unique_ptr<CZivApp> pOwnApp;
    if (!QxGetZivApp())
        pOwnApp = std::make_unique<CZivApp>();
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;
    std::unique_ptr<CSingleDocTemplate> pTemplate = qxtest::OpenProgramWindow(pDoc, pFrame);
    ASSERT_NE(nullptr, pFrame);

    // The application's member is the flag the watcher reads.
    pApp->m_bEditorWatch = TRUE;
    EXPECT_TRUE(QxEditorWatchFlag());
    // The fill dialog asks the main window to close it with command 497.
    pFrame->SendMessage(WM_COMMAND, 497, 0);
    EXPECT_FALSE(QxEditorWatchFlag());
    EXPECT_FALSE(pApp->m_bEditorWatch);

    pFrame->DestroyWindow();
    pTemplate.reset();
}

} // namespace
