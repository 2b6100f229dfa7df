// Edit > Undo and the tool bar's Undo as the author meets them around a
// save: a save that could not write its file keeps the undo history, so
// does an autosave (a copy beside the project), and
// the bar's button follows the real state after every change without a menu
// being opened first.
#include "tools/ToolWindow.h"

#include "app/TopToolBar.h"
#include "model/KeyFrame.h"
#include "model/ShapeWV.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "panels/PropertyItem.h"
#include "support/DialogControls.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLog.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"

#include "app/ShapesDlg.h"
#include "panels/PropertiesDlg.h"
#include "tools/EditWindow.h"

#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace undo_state_test {

namespace {

using qxtest::Choosers;
using qxtest::Messages;

constexpr UINT kEditUndo = 57643, kEditRedo = 57644, kEditCopy = 57634, kRectangleTool = 32775, kAddPointAllTool = 32904,
               kPolygonTool = 32781, kDeletePointTool = 32786;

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
bool IsBarButtonEnabled(CMainFrame* pFrame, UINT nID)
{
    for (CWnd* pBar : {static_cast<CWnd*>(pFrame->m_pListsBarA), static_cast<CWnd*>(pFrame->m_pListsBarW)})
        if (QAction* pAction = qxtest::FindBarButton(pBar, nID); pAction && pAction->isVisible())
            return pAction->isEnabled();
    return false;
}

bool IsBarUndoEnabled(CMainFrame* pFrame)
{
    return IsBarButtonEnabled(pFrame, kEditUndo);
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
    // The outline points the definitions of the movie being edited list
    // (a drawn object's outline is its symbol's drawing).
    int VertexParentCount() const
    {
        int count = 0;
        const CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
        for (const auto* pList : {&pMovie->m_ShapeParents, &pMovie->m_SymbolGlyphParents})
            for (int i = 0; i < pList->GetSize(); ++i)
                if (const auto* pDefinition = dynamic_cast<const ShapeWV*>((*pList)[i]))
                    count += pDefinition->GetVertexParentCount();
        return count;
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

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// File > Save of a saved project when the disk fills part of the way through
// the new file, compressed and plain: the former file stays as it was with
// its permissions, nothing of the new one is left in its folder, one message
// names the file, the project stays modified and the rectangle drawn since
// can still be undone.
TEST_F(UndoAfterSave, ASaveThatFailsPartwayKeepsTheFormerFileAndTheUndoHistory)
{
    for (const BOOL bCompressed : {TRUE, FALSE}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::string target = folder.filePath("project.ziv").toStdString();
        m_pDoc->m_bSaveCompressed = bCompressed;
        Messages().Clear();
        Choosers().QueuePath(target.c_str());
        ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE_AS));
        LetTheWindowIdle();
        ASSERT_EQ(0u, Messages().Count()) << Messages().Texts();
        ASSERT_FALSE(m_pDoc->IsModified());
        namespace fs = std::filesystem;
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const std::string former = FileBytes(target);
        ASSERT_GT(former.size(), 64u);

        ASSERT_NO_FATAL_FAILURE(DrawRectangle());
        ASSERT_TRUE(m_pDoc->IsModified());
        Messages().QueueAnswer(IDOK);
        {
            const qxtest::FileSizeLimit full(64);
            ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE));
        }
        LetTheWindowIdle();
        ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
        EXPECT_NE(Messages().Last().Find(target.c_str()), -1) << Messages().Texts();
        EXPECT_EQ(former, FileBytes(target));
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::status(target).permissions() & fs::perms::all);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path().toStdString()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(std::vector<std::string>{"project.ziv"}, left);
        EXPECT_TRUE(m_pDoc->IsModified());

        EXPECT_TRUE(IsBarUndoEnabled(m_pFrame));
        ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
        EXPECT_EQ(0, m_w->Current()->GetShapeCount());
    }
}

// A point deleted from a drawn polygon is only in the history: the save
// that defers the end of the history until its file is in place writes
// what a save of the project without a history writes, and the history
// ends with it.
TEST_F(UndoAfterSave, TheSaveThatEndsTheHistoryWritesWhatASaveWithoutOneWrites)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    m_pDoc->m_bSaveCompressed = FALSE;
    Messages().Clear();
    ASSERT_TRUE(m_w->ChooseMenu(kPolygonTool));
    for (const CPoint corner : {CPoint(40, 40), CPoint(140, 40), CPoint(140, 100), CPoint(40, 100), CPoint(40, 40)})
        m_w->Click(At(corner.x, corner.y));
    LetTheWindowIdle();
    Choosers().QueuePath(folder.filePath("drawn.ziv").toStdString().c_str());
    ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE_AS));
    LetTheWindowIdle();
    const int points = VertexParentCount();
    ASSERT_GT(points, 0);
    ASSERT_TRUE(m_w->ChooseMenu(kDeletePointTool));
    Messages().QueueAnswer(IDYES);
    m_w->Click(At(140, 100));
    LetTheWindowIdle();
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(0, Messages().Last().Find("This will change all instances of this symbol.")) << Messages().Texts();
    Messages().Clear();
    // The deleted point stays listed while it can be undone.
    ASSERT_TRUE(IsBarUndoEnabled(m_pFrame));
    ASSERT_EQ(points, VertexParentCount());
    for (const char* name : {"with history.ziv", "without history.ziv"}) {
        Choosers().QueuePath(folder.filePath(name).toStdString().c_str());
        ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE_AS));
        LetTheWindowIdle();
    }
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(points - 1, VertexParentCount());
    EXPECT_EQ(FileBytes(folder.filePath("without history.ziv").toStdString()),
              FileBytes(folder.filePath("with history.ziv").toStdString()));
}

// The autosave of a saved project with a rectangle drawn since, as its timer
// fires while the window runs (the timer the save started, made to fire in
// a moment): the copy beside the project holds the rectangle, the project
// stays modified, and Edit > Undo still takes the rectangle back.
TEST_F(UndoAfterSave, AnAutosaveKeepsTheUndoHistory)
{
    for (const BOOL bCompressed : {TRUE, FALSE}) {
        SCOPED_TRACE(bCompressed ? "compressed" : "plain");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::string target = folder.filePath("project.ziv").toStdString();
        const std::string copy = folder.filePath("AutoSave_project.ziv").toStdString();
        m_pDoc->m_bSaveCompressed = bCompressed;
        m_pFrame->m_bAutoSave = 1;
        m_pFrame->m_nAutoSaveInterval = 0;
        Messages().Clear();
        Choosers().QueuePath(target.c_str());
        ASSERT_TRUE(m_w->ChooseMenu(ID_FILE_SAVE_AS));
        LetTheWindowIdle();
        ASSERT_EQ(0u, Messages().Count()) << Messages().Texts();
        ASSERT_EQ(CMainFrame::kAutoSaveTimerId, m_pFrame->m_nAutoSaveTimer);
        const std::string saved = FileBytes(target);

        ASSERT_NO_FATAL_FAILURE(DrawRectangle());
        ASSERT_TRUE(IsBarUndoEnabled(m_pFrame));
        m_pFrame->SetTimer(CMainFrame::kAutoSaveTimerId, 20, nullptr);
        // Waits for the autosave copy to appear beside the project.
        QElapsedTimer clock;
        clock.start();
        while (!std::filesystem::exists(copy) && clock.elapsed() < 10000)
            qxtest::PumpEventsFor(20);
        LetTheWindowIdle();
        ASSERT_TRUE(std::filesystem::exists(copy)) << "no autosave within 10 s";
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(saved, FileBytes(target));
        EXPECT_NE(saved, FileBytes(copy));
        EXPECT_TRUE(m_pDoc->IsModified());

        EXPECT_TRUE(IsBarUndoEnabled(m_pFrame));
        ASSERT_TRUE(m_w->ChooseMenu(kEditUndo));
        EXPECT_EQ(0, m_w->Current()->GetShapeCount());
        m_pFrame->m_bAutoSave = 0;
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

// What the bar and the Objects panel's column of buttons show as the window
// idles, with no menu opened, after a row of the properties panel changes
// the line width: the bar's Undo on and Redo off; after Edit > Undo the
// other way round, and after Edit > Redo as after the change. The panel's
// Cut, Copy and Delete stay on while the rectangle is selected and its
// Paste comes on once the rectangle is copied.
TEST_F(UndoAfterPanelChange, TheBarsAndThePanelsButtonsFollowARowChangeItsUndoAndRedo)
{
    SelectRectangle();
    PressKey(Qt::Key_F9, Qt::NoModifier);
    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
    LetTheWindowIdle();
    auto* pObjects = dynamic_cast<CShapesDlg*>(m_pFrame->m_pShapesDlg);
    ASSERT_NE(nullptr, pObjects);
    auto* pPanel = dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg);
    ASSERT_NE(nullptr, pPanel);

    struct Shown
    {
        bool bUndo, bRedo, bCut, bCopy, bPaste, bDelete;
    };
    const auto expectShown = [&](const char* when, const Shown& shown) {
        SCOPED_TRACE(when);
        LetTheWindowIdle();
        EXPECT_EQ(shown.bUndo, IsBarButtonEnabled(m_pFrame, kEditUndo));
        EXPECT_EQ(shown.bRedo, IsBarButtonEnabled(m_pFrame, kEditRedo));
        const auto enabled = [&](UINT nID) { return static_cast<bool>(pObjects->GetDlgItem(nID)->IsWindowEnabled()); };
        EXPECT_EQ(shown.bCut, enabled(CShapesDlg::IDC_CUT));
        EXPECT_EQ(shown.bCopy, enabled(CShapesDlg::IDC_COPY));
        EXPECT_EQ(shown.bPaste, enabled(CShapesDlg::IDC_PASTE));
        EXPECT_EQ(shown.bDelete, enabled(CShapesDlg::IDC_DELETE));
    };
    expectShown("before the change", {false, false, true, true, false, true});

    CPropertyList* pList = pPanel->GetAllPageList();
    ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, qxtest::RowIndexOf(pList, 5), ".5"));
    ASSERT_TRUE(Frame(0)->CanUndoMod());
    expectShown("after the change", {true, false, true, true, false, true});

    ASSERT_TRUE(ChooseMenu(kEditUndo));
    expectShown("after Undo", {false, true, true, true, false, true});
    ASSERT_TRUE(ChooseMenu(kEditRedo));
    expectShown("after Redo", {true, false, true, true, false, true});

    ASSERT_TRUE(ChooseMenu(kEditCopy));
    expectShown("after Copy", {true, false, true, true, true, true});
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
}

} // namespace

}  // namespace undo_state_test
