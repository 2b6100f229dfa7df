// The document commands as a user reaches them: File > New, Open, Save,
// Save As, the recent files and Exit through the main window's File menu,
// the window's close box, the "save changes?" question and the caption.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "platform/DocCommands.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using qxtest::Choosers;
using qxtest::Messages;

namespace {

const char* const kRecentSection = "Recent File List";

// The program's application object, started as the program starts it (the
// welcome page closed at once), with an empty recent-file list.
class DocCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDriver = CDialog::SetModalDriver([](CDialog&) {});
        ClearRecentFiles();
        Start();
    }
    void TearDown() override
    {
        Stop();
        CDialog::SetModalDriver(m_previousDriver);
    }

    static void ClearRecentFiles()
    {
        CZivApp profile;
        profile.SetRegistryKey("Tarnwell");
        profile.WriteProfileString(kRecentSection, nullptr, nullptr);
    }

    void Start()
    {
        m_pApp = std::make_unique<CZivApp>();
        ASSERT_TRUE(m_pApp->InitInstance());
        Messages().Clear();
        Choosers().Clear();
    }
    // Ends the run as the program does once its window has gone.
    void Stop()
    {
        if (!m_pApp)
            return;
        if (CFrameWnd* pFrame = Frame())
            pFrame->DestroyWindow();
        m_pApp->ExitInstance();
        m_pApp.reset();
        QxSetMainFrame(nullptr);
        QxSetDocument(nullptr);
    }

    CFrameWnd* Frame() const { return m_pApp->GetDocTemplate() ? m_pApp->GetDocTemplate()->GetFrame() : nullptr; }
    // A close of the main window completes on its close timer, half a
    // second after the close itself.
    void WaitForWindowToGo() const
    {
        QElapsedTimer clock;
        clock.start();
        while (Frame() && clock.elapsed() < 3000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
    CZivDoc* Doc() const { return m_pApp->GetDocument(); }
    std::string Caption() const
    {
        return Frame() ? Frame()->GetWidget()->windowTitle().toStdString() : std::string();
    }
    CString PathOf(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }
    static std::string ContentOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The File menu of the window's menu bar, prepared as when the user
    // opens it (its update handlers run).
    QMenu* OpenFileMenu() const
    {
        auto* pWindow = qobject_cast<QMainWindow*>(Frame()->GetWidget());
        for (QAction* pAction : pWindow->menuBar()->actions()) {
            if (pAction->menu() && pAction->text() == "&File") {
                Q_EMIT pAction->menu()->aboutToShow();
                return pAction->menu();
            }
        }
        return nullptr;
    }
    static QAction* Entry(QMenu* pMenu, UINT nID)
    {
        for (QAction* pAction : pMenu->actions())
            if (!pAction->menu() && !pAction->isSeparator() && pAction->data().toUInt() == nID)
                return pAction;
        return nullptr;
    }
    static int PositionOf(QMenu* pMenu, UINT nID) { return static_cast<int>(pMenu->actions().indexOf(Entry(pMenu, nID))); }
    // Chooses the File menu's entry as the user does; false when it is
    // missing or greyed.
    bool Choose(UINT nID) const
    {
        QMenu* pMenu = OpenFileMenu();
        QAction* pAction = pMenu ? Entry(pMenu, nID) : nullptr;
        if (!pAction || !pAction->isEnabled())
            return false;
        pAction->trigger();
        QCoreApplication::processEvents();
        return true;
    }
    // The number of "save changes?" questions shown so far.
    static int SaveQuestions()
    {
        int n = 0;
        for (const auto& m : Messages().Messages())
            if (m.text.Find("Save changes to ") == 0)
                ++n;
        return n;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CZivApp> m_pApp;
    CDialog::ModalDriver m_previousDriver;
};

// The walk of a new user: a new project, saved under a name, the window
// closed; the next run opens it through File > Open and the recent files,
// and ends with File > Exit.
TEST_F(DocCommandsTest, NewSaveAsCloseAndReopenThroughTheFileMenu)
{
    EXPECT_EQ(Caption(), "Untitled - Mervolanth");
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ(Caption(), "Untitled* - Mervolanth");

    // File > New on a modified project asks first; No gives the changes up.
    Messages().QueueAnswer(IDNO);
    ASSERT_TRUE(Choose(ID_FILE_NEW));
    EXPECT_EQ(Messages().Last(), "Save changes to Untitled?");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Caption(), "Untitled - Mervolanth");

    // File > Save As with the chooser's answer.
    Doc()->AppendNewKeyFrame();
    Doc()->SetModifiedFlag(TRUE);
    const CString path = PathOf("movie.ziv");
    Choosers().QueuePath(path);
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    ASSERT_EQ(Choosers().Count(), 1u);
    EXPECT_FALSE(Choosers().Choosers()[0].bOpen);
    EXPECT_EQ(Choosers().Choosers()[0].filter, "Mervolanth Files (*.ziv)|*.ziv||");
    EXPECT_EQ(Choosers().Choosers()[0].defaultExt, "ziv");
    ASSERT_TRUE(SafeFile::Exists(path));
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Caption(), "movie.ziv - Mervolanth");

    // The close box: a change made since is given up.
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ(Caption(), "movie.ziv* - Mervolanth");
    Messages().QueueAnswer(IDNO);
    Frame()->GetWidget()->close();
    WaitForWindowToGo();
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(SaveQuestions(), 2);
    Stop();

    // The next run lists the project before Exit and opens it.
    Start();
    QMenu* pMenu = OpenFileMenu();
    ASSERT_NE(pMenu, nullptr);
    QAction* pRecent = Entry(pMenu, ID_FILE_MRU_FILE1);
    ASSERT_NE(pRecent, nullptr);
    EXPECT_EQ(pRecent->text().toStdString(), "&1 movie.ziv");
    EXPECT_TRUE(pRecent->isEnabled());
    EXPECT_LT(PositionOf(pMenu, ID_FILE_MRU_FILE1), PositionOf(pMenu, ID_APP_EXIT));
    // Opening the menu again shows the entry once.
    pMenu = OpenFileMenu();
    EXPECT_EQ(Entry(pMenu, ID_FILE_MRU_FILE1 + 1), nullptr);
    EXPECT_EQ(PositionOf(pMenu, ID_FILE_MRU_FILE1) + 2, PositionOf(pMenu, ID_APP_EXIT));

    Choosers().QueuePath(path);
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    ASSERT_EQ(Choosers().Count(), 1u);
    EXPECT_TRUE(Choosers().Choosers()[0].bOpen);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 2);
    EXPECT_EQ(Caption(), "movie.ziv - Mervolanth");

    // A new project, then the recent entry brings the file back.
    ASSERT_TRUE(Choose(ID_FILE_NEW));
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 1);
    ASSERT_TRUE(Choose(ID_FILE_MRU_FILE1));
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 2);

    // File > Exit with nothing changed closes without a question.
    ASSERT_TRUE(Choose(ID_APP_EXIT));
    WaitForWindowToGo();
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(SaveQuestions(), 0);
}

// The answers to the question on a modified project, and what File > New
// then does.
TEST_F(DocCommandsTest, TheSaveQuestionDecidesWhetherTheActionGoesOn)
{
    struct Case
    {
        const char* name;
        bool bTitled;         // the project has a file
        int answer;           // to the question
        const char* chosen;   // the chooser's answer (Save As of an untitled project), or none
        bool bNewMade;        // File > New went on
        const char* written;  // the file the save wrote, or none
    };
    const Case cases[] = {
        {"cancel", true, IDCANCEL, nullptr, false, nullptr},
        {"no", true, IDNO, nullptr, true, nullptr},
        {"yes, to its file", true, IDYES, nullptr, true, "saved.ziv"},
        {"yes, untitled, name chosen", false, IDYES, "chosen.ziv", true, "chosen.ziv"},
        {"yes, untitled, chooser cancelled", false, IDYES, nullptr, false, nullptr},
        {"yes, untitled, the save fails", false, IDYES, "chosen.txt", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A project of two key frames, saved when the case wants a file
        // (which then goes, to see whether the answer writes it again).
        Doc()->SetModifiedFlag(FALSE);
        ASSERT_TRUE(Choose(ID_FILE_NEW));
        Doc()->AppendNewKeyFrame();
        if (c.bTitled) {
            ASSERT_TRUE(Doc()->DoSave(PathOf("saved.ziv")));
            SafeFile::Remove(PathOf("saved.ziv"));
        }
        Doc()->SetModifiedFlag(TRUE);
        Messages().Clear();
        Choosers().Clear();
        Messages().QueueAnswer(c.answer);
        if (c.chosen)
            Choosers().QueuePath(PathOf(c.chosen));

        ASSERT_TRUE(Choose(ID_FILE_NEW));
        EXPECT_EQ(SaveQuestions(), 1);
        EXPECT_EQ(Choosers().Count(), c.bTitled || c.answer != IDYES ? 0u : 1u);
        EXPECT_EQ(Doc()->GetKeyFrameCount(), c.bNewMade ? 1 : 2);
        EXPECT_EQ(Doc()->IsModified(), c.bNewMade ? FALSE : TRUE);
        for (const char* name : {"saved.ziv", "chosen.ziv", "chosen.txt"}) {
            const bool bWritten = c.written && std::string(c.written) == name;
            EXPECT_EQ(SafeFile::Exists(PathOf(name)), bWritten) << name;
            SafeFile::Remove(PathOf(name));
        }
    }
}

// A save that does not happen keeps the window open; Cancel too.
TEST_F(DocCommandsTest, ExitStopsWhenTheSaveFailsOrIsCancelled)
{
    Doc()->SetModifiedFlag(TRUE);
    Messages().QueueAnswer(IDYES);
    Choosers().QueuePath(PathOf("wrong.txt"));   // refused: not a project name
    ASSERT_TRUE(Choose(ID_APP_EXIT));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(SafeFile::Exists(PathOf("wrong.txt")));

    Messages().QueueAnswer(IDCANCEL);
    Frame()->GetWidget()->close();
    QCoreApplication::processEvents();
    ASSERT_NE(Frame(), nullptr);

    // Yes with a good name saves, then the window goes.
    Messages().QueueAnswer(IDYES);
    Choosers().QueuePath(PathOf("kept.ziv"));
    ASSERT_TRUE(Choose(ID_APP_EXIT));
    WaitForWindowToGo();
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_TRUE(SafeFile::Exists(PathOf("kept.ziv")));
}

// File > Save of a saved project writes to its file without asking; of a
// new one it asks for a name first.
TEST_F(DocCommandsTest, SaveAsksForANameOnlyWhileTheProjectHasNone)
{
    Choosers().QueuePath(PathOf("first.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    EXPECT_EQ(Choosers().Count(), 1u);
    ASSERT_TRUE(SafeFile::Exists(PathOf("first.ziv")));
    SafeFile::Remove(PathOf("first.ziv"));
    Doc()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    EXPECT_EQ(Choosers().Count(), 1u);
    EXPECT_TRUE(SafeFile::Exists(PathOf("first.ziv")));
    EXPECT_EQ(Caption(), "first.ziv - Mervolanth");
}

// A recent file that is gone leaves the list when it is chosen.
TEST_F(DocCommandsTest, ARecentFileThatIsGoneLeavesTheList)
{
    for (const char* name : {"kept.ziv", "gone.ziv"}) {
        Choosers().QueuePath(PathOf(name));
        ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    }
    SafeFile::Remove(PathOf("gone.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_NEW));
    ASSERT_TRUE(Choose(ID_FILE_MRU_FILE1));   // the newest: gone.ziv
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_GT(Messages().Count(), 0u);
    QMenu* pMenu = OpenFileMenu();
    ASSERT_NE(Entry(pMenu, ID_FILE_MRU_FILE1), nullptr);
    EXPECT_EQ(Entry(pMenu, ID_FILE_MRU_FILE1)->text().toStdString(), "&1 kept.ziv");
    EXPECT_EQ(Entry(pMenu, ID_FILE_MRU_FILE1 + 1), nullptr);
}

// Save As writes the name the user chose, as chosen: never an existing file
// or folder of another spelling; a "\" in the name is part of it; a
// read-only project is not replaced.
TEST_F(DocCommandsTest, SaveWritesOnlyTheChosenFileAndNeverAReadOnlyOne)
{
    namespace fs = std::filesystem;
    const fs::path dir = m_dir.path().toStdString();
    const auto contentOf = ContentOf;
    std::ofstream(dir / "movie.ziv") << "former";
    std::ofstream(dir / "autosave_notes.ZIV") << "the author's";   // not an autosave
    fs::create_directory(dir / "Sub");

    Doc()->SetModifiedFlag(TRUE);
    Choosers().QueuePath(PathOf("MOVIE.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    EXPECT_EQ(contentOf(dir / "movie.ziv"), "former");
    EXPECT_GT(fs::file_size(dir / "MOVIE.ziv"), 20u);
    EXPECT_EQ(Doc()->GetPathName(), PathOf("MOVIE.ziv"));
    EXPECT_EQ(contentOf(dir / "autosave_notes.ZIV"), "the author's");

    Messages().Clear();
    Doc()->SetModifiedFlag(TRUE);
    Choosers().QueuePath(PathOf("SUB/new.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    EXPECT_TRUE(fs::is_empty(dir / "Sub"));
    EXPECT_GT(Messages().Count(), 0u);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetPathName(), PathOf("MOVIE.ziv"));

    // A name with "\" is saved and opened as it stands.
    Choosers().QueuePath(PathOf("a\\b.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    EXPECT_TRUE(fs::is_regular_file(dir / "a\\b.ziv"));
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(Caption(), "a\\b.ziv - Mervolanth");
    ASSERT_TRUE(Choose(ID_FILE_NEW));
    Choosers().QueuePath(PathOf("a\\b.ziv"));
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    EXPECT_EQ(Doc()->GetPathName(), PathOf("a\\b.ziv"));
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 1);

    // Saving over a read-only project is refused; a writable one keeps its mode.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(dir / "a\\b.ziv", fs::perms::owner_read | fs::perms::owner_write);
    Doc()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(fs::status(dir / "a\\b.ziv").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir / "a\\b.ziv", readOnly);
    const std::string before = contentOf(dir / "a\\b.ziv");
    Doc()->AppendNewKeyFrame();
    Doc()->SetModifiedFlag(TRUE);
    ASSERT_TRUE(Choose(ID_FILE_SAVE));
    EXPECT_EQ(Messages().Last(), "Cannot save: \"a\\b.ziv\" is read-only.");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(contentOf(dir / "a\\b.ziv"), before);
    EXPECT_EQ(fs::status(dir / "a\\b.ziv").permissions(), readOnly);
}

// New, Open, Save and Save As wait until no movie plays and the main
// timeline is edited again; a new project is refused while a movie plays.
// A compressed project through File > Open: a good stream opens whole; a
// damaged one shows its own message alone and the project on screen stays.
TEST_F(DocCommandsTest, ACompressedProjectOpensThroughTheFileMenuAndADamagedOneSaysSo)
{
    Doc()->AppendNewKeyFrame();
    Doc()->m_bSaveCompressed = TRUE;
    const CString packed = PathOf("packed.ziv");
    Choosers().QueuePath(packed);
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    std::string bytes = ContentOf(packed.GetString());
    ASSERT_GT(bytes.size(), 40u);
    ASSERT_EQ(bytes.substr(0, 2), "\x1f\x8b");
    bytes[bytes.size() / 2] ^= 0x55;
    const CString damaged = PathOf("damaged.ziv");
    std::ofstream(damaged.GetString(), std::ios::binary) << bytes;

    ASSERT_TRUE(Choose(ID_FILE_NEW));
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 1);
    Choosers().QueuePath(packed);
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    EXPECT_EQ(Doc()->GetPathName(), packed);
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 2);
    EXPECT_EQ(Caption(), "packed.ziv - Mervolanth");

    Messages().Clear();
    Choosers().QueuePath(damaged);
    ASSERT_TRUE(Choose(ID_FILE_OPEN));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Unable to expand data using gzread\r\n" + damaged);
    EXPECT_EQ(Doc()->GetPathName(), packed);
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 2);
    EXPECT_EQ(Caption(), "packed.ziv - Mervolanth");
}

TEST_F(DocCommandsTest, TheFileCommandsNeedTheMainTimelineAndNoPlay)
{
    const UINT ids[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS};
    auto expectEnabled = [&](bool bEnabled) {
        QMenu* pMenu = OpenFileMenu();
        ASSERT_NE(pMenu, nullptr);
        for (UINT nID : ids) {
            ASSERT_NE(Entry(pMenu, nID), nullptr) << nID;
            EXPECT_EQ(Entry(pMenu, nID)->isEnabled(), bEnabled) << nID;
        }
        // Exit stays available.
        EXPECT_TRUE(Entry(pMenu, ID_APP_EXIT)->isEnabled());
    };
    expectEnabled(true);

    auto* pMain = dynamic_cast<CMainFrame*>(Frame());
    ASSERT_NE(pMain, nullptr);
    pMain->m_bPlaying = 1;
    pMain->PublishCanvasState();
    expectEnabled(false);
    Doc()->AppendNewKeyFrame();
    EXPECT_FALSE(Doc()->OnNewDocument());
    EXPECT_EQ(Doc()->GetKeyFrameCount(), 2);
    pMain->m_bPlaying = 0;
    pMain->PublishCanvasState();
    expectEnabled(true);

    // A clip's timeline, then a button's state timeline.
    auto* pClip = new CZivMovie;
    pClip->SetDocument(Doc());
    pClip->m_bMainMovie = 0;
    pClip->AppendNewKeyFrame();
    auto* pHolder = new CZivMovieHolder(pClip);
    pHolder->AddRef();
    pHolder->SetParentHolder(Doc()->GetMainMovieHolder());
    {
        CCurrentMovieSaver saver(Doc());
        saver.SetMovie(pHolder);
        expectEnabled(false);
        pClip->m_bButtonMovie = 1;
        expectEnabled(false);
        saver.Restore();
    }
    expectEnabled(true);
    pHolder->Release();
    delete pHolder;
}

// A message given no caption is titled as the application.
TEST_F(DocCommandsTest, AMessageWithoutCaptionIsTitledAsTheApplication)
{
    AfxMessageBox("Hello");
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Messages()[0].caption, "Mervolanth");
    EXPECT_EQ(CString(AfxGetAppName()), "Mervolanth");
}

// A project opened, like a new one, shows from the canvas's top left with
// the selection scopes back to the current frame.
TEST_F(DocCommandsTest, OpeningStartsTheCanvasAtItsOriginWithTheFrameScope)
{
    const CString path = PathOf("scrolled.ziv");
    Choosers().QueuePath(path);
    ASSERT_TRUE(Choose(ID_FILE_SAVE_AS));
    auto* pMain = dynamic_cast<CMainFrame*>(Frame());
    ASSERT_NE(pMain, nullptr);
    for (UINT nID : {ID_FILE_OPEN, ID_FILE_NEW}) {
        SCOPED_TRACE(nID);
        pMain->m_ptScrollPos = CPoint(40, 30);
        pMain->m_nSelectionScope = 2;
        if (nID == ID_FILE_OPEN)
            Choosers().QueuePath(path);
        ASSERT_TRUE(Choose(nID));
        QCoreApplication::processEvents();
        EXPECT_EQ(pMain->m_ptScrollPos, CPoint(0, 0));
        EXPECT_EQ(pMain->m_nSelectionScope, 0);
    }
}

} // namespace
