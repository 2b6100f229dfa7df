// Closing the main window as the user closes it (the close box, File > Exit):
// a play on the canvas ends first and the close follows; the option values
// reach the settings store; the program's temporary files go and the user's
// files of the same names stay; a cancelled save question keeps everything;
// the window itself goes on the close timer.
#include "app/MainFrame.h"
#include "app/Registry.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/DocCommands.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/UserFolders.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kListOfObjects = MainFrameIds::kListOfObjects;
constexpr UINT kListOfKeyFrames = MainFrameIds::kListOfKeyFrames;

// The 31 values a close writes.
const char* const kClosingValues[] = {
    "nNavToolBarPos", "nSkillLevel", "nBrowser", "bDontAskSkillLevel", "bDontAskGuideWizard",
    "bDontAskSuggestions", "bDontShowHtml5Video", "bDontShowCSS3Compat", "bDontAskLocalHttp", "bDontSurveyAgain",
    "bDontAskSaveClass", "bNotifySwfHtmlExport", "bShowShapes", "bShowFrames", "bShowScore", "bShowExplorer",
    "bMarkOfWeb", "bEnableOpenGL", "bLimitCheckPopups", "bAddToSymbolLibrary", "nIconSpacing", "nIconSize",
    "nIconColumns", "nIconSubmenu", "nMouseWheel", "nTweenUnit", "bDrawModeAfter", "bScenesIconPref",
    "bRetainSelection", "bDrawSymbolsPref", "nDefaultTweens",
};

// The program's window, and whether its template still has it (the close
// timer destroys it).
class ClosableWindow : public qxtest::ProgramWindow
{
public:
    CMainFrame* LiveFrame() const
    {
        return m_pTemplate ? dynamic_cast<CMainFrame*>(m_pTemplate->GetFrame()) : nullptr;
    }
};

class ClosingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearStore();
        m_pWindow = std::make_unique<ClosableWindow>();
        ASSERT_NE(nullptr, Frame());
    }
    void TearDown() override
    {
        m_pWindow.reset();
        ClearStore();   // the values written are no other test's start
    }

    static void ClearStore()
    {
        QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()), QSettings::IniFormat);
        store.clear();
        store.sync();
    }
    static bool Stored(const char* name, DWORD& value)
    {
        return CRegistry(HKEY_CURRENT_USER).ReadDword(QX_PREFERENCES_KEY, name, value);
    }

    CMainFrame* Frame() const { return m_pWindow ? m_pWindow->LiveFrame() : nullptr; }
    void WaitForWindowToGo() const
    {
        QElapsedTimer clock;
        clock.start();
        while (Frame() && clock.elapsed() < 3000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }

    std::unique_ptr<ClosableWindow> m_pWindow;
};

// Closed while the loop plays: the play stops, the close completes after it
// without reopening the lists closed for the play, and the list that was
// open is remembered for the next start.
TEST_F(ClosingTest, ClosingDuringLoopPlayCompletesAfterThePlay)
{
    CMainFrame* f = Frame();
    f->GetDocument()->AppendNewKeyFrame();
    f->m_bFastestSpeed = 1;
    ASSERT_TRUE(m_pWindow->ChooseMenu(kListOfObjects));
    ASSERT_TRUE(f->m_bShapesDlgOpen);

    BOOL bPlayingAtClose = FALSE, bOpenAfterClose = FALSE;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        bPlayingAtClose = f->m_bPlayLoop;
        m_pWindow->Window()->close();   // the close box
        bOpenAfterClose = Frame() != nullptr && f->m_nCloseTimer == 0;
    });
    closer.start(100);
    ASSERT_TRUE(m_pWindow->ChooseMenu(MainFrameIds::kPlayLoop));

    EXPECT_TRUE(bPlayingAtClose);
    EXPECT_TRUE(bOpenAfterClose);   // during the play the close only stopped it
    ASSERT_EQ(f, Frame());
    EXPECT_EQ(0, f->m_bPlaying | f->m_bPlayLoop);
    EXPECT_EQ(nullptr, f->m_pShapesDlg);
    EXPECT_NE(0u, f->m_nCloseTimer);
    DWORD value = 0;
    ASSERT_TRUE(Stored("bShowShapes", value));
    EXPECT_EQ(1u, value);
    WaitForWindowToGo();
    EXPECT_EQ(nullptr, Frame());
}

// File > Exit with no unsaved change asks nothing, writes the 31 values as
// the application holds them, deletes the program's temporary files (not a
// user's file of such a name in the working folder) and closes the windows
// and palettes before the window goes.
TEST_F(ClosingTest, ExitWritesTheSettingsAndRemovesTheTemporaryFiles)
{
    CMainFrame* f = Frame();
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    pApp->nBrowser = 3;
    pApp->bDontSurveyAgain = 1;
    pApp->nIconSpacing = 2;
    pApp->nDefaultTweens = 9;
    pApp->bShowShapes = 1;   // stale: the window's own state counts
    ASSERT_TRUE(m_pWindow->ChooseMenu(kListOfKeyFrames));
    f->ShowToolPalette();
    ASSERT_NE(nullptr, f->m_pToolsA);

    const fs::path temp(UserFolders::TempFolder().GetString());
    const char* const names[] = {"~tempbuf.ziv", "~tempbuf.txt", "~temp.bmp", "~player.swf", "~test.html"};
    for (const char* name : names)
        std::ofstream(temp / name) << "x";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const fs::path userFile = fs::path(work.path().toStdString()) / "~test.html";
    std::ofstream(userFile) << "the user's page";
    fs::current_path(work.path().toStdString());

    ASSERT_TRUE(m_pWindow->ChooseMenu(ID_APP_EXIT));
    EXPECT_EQ(0u, Messages().Count());
    for (const char* name : kClosingValues) {
        DWORD value = 0;
        EXPECT_TRUE(Stored(name, value)) << name;
    }
    const struct
    {
        const char* name;
        DWORD value;
    } expected[] = {{"nBrowser", 3},        {"bDontSurveyAgain", 1}, {"nIconSpacing", 2}, {"nDefaultTweens", 9},
                    {"bShowShapes", 0},     {"bShowFrames", 1},      {"nSkillLevel", QX_SKILL_ADVANCED}};
    for (const auto& e : expected) {
        DWORD value = 12345;
        Stored(e.name, value);
        EXPECT_EQ(e.value, value) << e.name;
    }
    for (const char* name : names)
        EXPECT_FALSE(fs::exists(temp / name)) << name;
    EXPECT_TRUE(fs::exists(userFile));

    ASSERT_EQ(f, Frame());
    EXPECT_EQ(nullptr, f->m_pFramesDlg);
    EXPECT_EQ(nullptr, f->m_pToolsA);
    EXPECT_EQ(0, f->m_bAutoSaveAllowed);
    WaitForWindowToGo();
    EXPECT_EQ(nullptr, Frame());
}

// Cancel at the save question: the window stays as it was, nothing is
// written and autosave goes on; No closes without saving.
TEST_F(ClosingTest, CancellingTheSaveQuestionKeepsTheWindowAndWritesNothing)
{
    CMainFrame* f = Frame();
    f->GetDocument()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(m_pWindow->ChooseMenu(kListOfObjects));
    f->ShowToolPalette();
    Messages().QueueAnswer(IDCANCEL);
    m_pWindow->Window()->close();
    qxtest::PumpEvents();
    EXPECT_EQ(1u, Messages().Count());
    ASSERT_EQ(f, Frame());
    EXPECT_EQ(0u, f->m_nCloseTimer);
    EXPECT_EQ(1, f->m_bAutoSaveAllowed);
    EXPECT_NE(nullptr, f->m_pShapesDlg);
    EXPECT_NE(nullptr, f->m_pToolsA);
    EXPECT_TRUE(f->GetDocument()->IsModified());
    DWORD value = 0;
    EXPECT_FALSE(Stored("nSkillLevel", value));

    Messages().QueueAnswer(IDNO);
    m_pWindow->Window()->close();
    qxtest::PumpEvents();
    EXPECT_EQ(2u, Messages().Count());
    EXPECT_TRUE(Stored("nSkillLevel", value));
    WaitForWindowToGo();
    EXPECT_EQ(nullptr, Frame());
}

// Single step is a mode that outlives its command: a close ends it and goes on.
TEST_F(ClosingTest, ClosingInSingleStepEndsItAndCloses)
{
    CMainFrame* f = Frame();
    f->GetDocument()->AppendNewKeyFrame();
    ASSERT_TRUE(m_pWindow->ChooseMenu(MainFrameIds::kSingleStep));
    ASSERT_EQ(1, f->m_bSingleStep);
    m_pWindow->Window()->close();
    qxtest::PumpEvents();
    ASSERT_EQ(f, Frame());
    EXPECT_EQ(0, f->m_bSingleStep | f->m_bPlaying);
    EXPECT_NE(0u, f->m_nCloseTimer);
    WaitForWindowToGo();
    EXPECT_EQ(nullptr, Frame());
}

// Closed while a button's states are edited, by the close box or by
// File > Exit: the project is asked about with the main movie current, the
// timeline the project is kept with.
TEST_F(ClosingTest, ClosingInAButtonsStatesReturnsToTheMainMovieBeforeTheSaveQuestion)
{
    CMainFrame* f = Frame();
    CZivDoc* pDoc = f->GetDocument();
    const struct
    {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"the close box", [this] { m_pWindow->Window()->close(); }},
        {"File > Exit", [this] { EXPECT_TRUE(m_pWindow->ChooseMenu(ID_APP_EXIT)); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(m_pWindow->ChooseMenu(33221)); // Objects > Add Button
        ASSERT_TRUE(f->IsEditingButtonMovie());
        ASSERT_NE(pDoc->GetMainMovie(), pDoc->GetCurrentMovie());
        pDoc->SetModifiedFlag(TRUE);

        bool bAsked = false, bMainMovieThen = false, bInStatesThen = true;
        const MessageBoxResponder previous =
            SetMessageBoxResponder([&](const CString&, const CString&, UINT) {
                bAsked = true;
                bMainMovieThen = pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
                bInStatesThen = f->IsEditingButtonMovie() != 0;
                return IDCANCEL;
            });
        way.close();
        qxtest::PumpEvents();
        SetMessageBoxResponder(previous);
        ASSERT_TRUE(bAsked);
        EXPECT_TRUE(bMainMovieThen);
        EXPECT_FALSE(bInStatesThen);
        // Cancelled: the window stays, at the main movie.
        ASSERT_EQ(f, Frame());
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_EQ(pDoc->GetMainMovie(), pDoc->GetCurrentMovie());
    }
    pDoc->SetModifiedFlag(FALSE);
}

} // namespace
