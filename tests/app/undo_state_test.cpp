// Edit > Undo and the tool bar's Undo as the author meets them around a
// save: a save that could not write its file keeps the undo history, and
// the bar's button follows the real state after every change without a menu
// being opened first.
#include "tools/ToolWindow.h"

#include "app/TopToolBar.h"
#include "model/KeyFrame.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "panels/PropertyItem.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"

#include "panels/PropertiesDlg.h"
#include "tools/EditWindow.h"

#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643, kRectangleTool = 32775;

// The event loop runs until it has nothing left to do and waits, as it does
// between two things the author does: the window's idle updates run then.
// (The loop is driven here rather than run: a test window closed before may
// have asked the application to quit, which ends a nested loop at once.)
void LetTheWindowIdle()
{
    bool bWoken = false;
    QTimer::singleShot(30, [&bWoken] { bWoken = true; });
    while (!bWoken)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The enabled state of the Undo button of the bar that shows it, as the
// author sees it; false when no bar shows it.
bool IsBarUndoEnabled(CMainFrame* pFrame)
{
    for (CWnd* pBar : {static_cast<CWnd*>(pFrame->m_pListsBarA), static_cast<CWnd*>(pFrame->m_pListsBarW)})
        if (QAction* pAction = qxtest::FindBarButton(pBar, kEditUndo); pAction && pAction->isVisible())
            return pAction->isEnabled();
    return false;
}

class UndoAfterSave : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        QxApp().nSkillLevel = QX_SKILL_BASIC;
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->nSkillLevel = QX_SKILL_BASIC;
            // Into the current frame without asking.
            pApp->bAddToMovieMsg = 0;
        }
        m_pFrame->GetWidget()->show();
        LetTheWindowIdle();
        Messages().Clear();
        Choosers().Clear();
    }
    void DrawRectangle()
    {
        ASSERT_TRUE(m_w->ChooseMenu(kRectangleTool));
        m_w->Drag(At(40, 40), At(140, 100));
        LetTheWindowIdle();
        ASSERT_EQ(1, m_w->Current()->GetShapeCount());
    }
};

// Save As to a folder that cannot be made, compressed (as new projects
// save) and plain: the one message, and the rectangle can still be undone
// from the menu and the bar.
TEST_F(UndoAfterSave, AFailedSaveKeepsTheUndoHistory)
{
    for (const BOOL bCompressed : {TRUE, FALSE}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        m_pDoc->m_bSaveCompressed = bCompressed;
        Messages().Clear();
        ASSERT_NO_FATAL_FAILURE(DrawRectangle());
        EXPECT_TRUE(IsBarUndoEnabled(m_pFrame));

        Choosers().QueuePath("/proc/nofolder/x.ziv");
        Messages().QueueAnswer(IDOK);
        ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE_AS));
        LetTheWindowIdle();
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ("Could not create the file /proc/nofolder/x.ziv", Messages().Last());
        EXPECT_TRUE(m_pDoc->IsModified());

        EXPECT_TRUE(IsBarUndoEnabled(m_pFrame));
        ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
        EXPECT_EQ(0, m_w->Current()->GetShapeCount());
    }
}

class UndoAfterPanelChange : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("undo_state", 1);
        QxGetZivApp()->nSkillLevel = QX_SKILL_BASIC;
        m_pFrame->GetWidget()->show();
        LetTheWindowIdle();
        Messages().Clear();
        Choosers().Clear();
    }
    void TearDown() override
    {
        if (m_pFrame->m_pPropertiesDlg)
            m_pFrame->CloseFloatingWindow();
        EditWindowTest::TearDown();
    }
};

// A row of the properties panel changes the line width: the bar's Undo
// turns on as the window idles, with no menu opened. A save then ends the
// undo history, and the bar's Undo goes grey with the menu's.
TEST_F(UndoAfterPanelChange, TheBarUndoFollowsARowChangeAndASave)
{
    SelectRectangle();
    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
    LetTheWindowIdle();
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg);
    ASSERT_NE(nullptr, pPanel);
    ASSERT_FALSE(Frame(0)->CanUndoMod());
    ASSERT_FALSE(IsBarUndoEnabled(m_pFrame));

    CPropertyList* pList = pPanel->GetAllPageList();
    ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, qxtest::RowIndexOf(pList, 5), ".5"));
    ASSERT_TRUE(Frame(0)->CanUndoMod());
    LetTheWindowIdle();
    EXPECT_TRUE(IsBarUndoEnabled(m_pFrame));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CString path = CString(folder.path().toUtf8().constData()) + "/saved.ziv";
    Choosers().QueuePath(path);
    ASSERT_TRUE(ChooseMenu(ID_FILE_SAVE_AS));
    LetTheWindowIdle();
    ASSERT_EQ(0u, Messages().Count()) << Messages().Last().GetString();
    ASSERT_TRUE(SafeFile::Exists(path));
    EXPECT_FALSE(IsBarUndoEnabled(m_pFrame));
    EXPECT_FALSE(IsMenuEnabled(kEditUndo));
}

} // namespace
