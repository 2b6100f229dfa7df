// The application's start-up pieces: the project of the command line, the
// running marker, the window placement, the character sets, and the
// document's utilities that start-up and playing use (paths, play timer,
// background image).
#include "app/MainFrame.h"
#include "app/Registry.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/IntroDlg.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "platform/Settings.h"
#include "platform/UserFolders.h"
#include "support/MessageLog.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <thread>

using qxtest::Messages;

namespace {

// The path is joined inside the test's own temporary folder and passed on as UTF-8. Nothing is
// created on disk, so a name used without a further step stands for a missing file.
CString TempPath(const QTemporaryDir& dir, const char* name)
{
    return CString(dir.filePath(name).toUtf8().constData());
}

// Each test gets a fresh application and an empty temporary folder. OpenStartupDocument builds a
// template, a frame and a document, and TearDown takes the frame down while the application that
// holds the template still exists.
class StartupDocumentTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The template or its frame may be absent when a test stops early, so both are checked
        // before the window is destroyed.
        if (CFrameWnd* pFrame = app.GetDocTemplate() ? app.GetDocTemplate()->GetFrame() : nullptr)
            pFrame->DestroyWindow();
        // The global pointers are cleared here because the application is destroyed right after
        // TearDown, and the next test must not start with pointers into it.
        QxSetDocument(nullptr);
        QxSetMainFrame(nullptr);
    }

    CZivApp app;
    QTemporaryDir dir;
};

TEST_F(StartupDocumentTest, ProjectThatCannotBeOpenedGivesAMessageAndANewDocument)
{
    struct Case
    {
        // With bMakeFolder set, a directory takes the project's name: the extension is right and
        // the path exists, yet it cannot be read as a file. The message is compared as a prefix.
        const char* name;
        bool bMakeFolder;
        const char* message;
    };
    // picture.png is not created either, yet it gets the extension message and not the one about
    // opening, so the extension is judged before the file is tried.
    const Case cases[] = {
        {"missing.ziv", false, "Could not open the file "},
        {"folder.ziv", true, "Could not open the file "},
        {"picture.png", false, "Only files with extension .ziv can be opened"},
    };
    for (const Case& c : cases) {
        // One application serves all three rows, so the log is emptied to make the count of 1
        // belong to this row.
        Messages().Clear();
        const CString path = TempPath(dir, c.name);
        if (c.bMakeFolder)
            QDir().mkpath(dir.filePath(c.name));
        // The result is true even though the project was refused, because the call falls back to a
        // new document. The failure shows only in the message log.
        ASSERT_TRUE(app.OpenStartupDocument(path)) << c.name;
        ASSERT_EQ(Messages().Count(), 1u) << c.name;
        EXPECT_EQ(Messages().Last().Find(c.message), 0) << Messages().Last().GetString();
        CZivDoc* pDoc = app.GetDocument();
        ASSERT_NE(pDoc, nullptr);
        EXPECT_NE(pDoc->GetMainMovie(), nullptr);
        // A new document starts with one key frame, which tells it from a half-read project.
        EXPECT_EQ(pDoc->GetKeyFrameCount(), 1);
        EXPECT_NE(app.GetDocTemplate()->GetFrame(), nullptr);
    }
}

TEST_F(StartupDocumentTest, DamagedProjectGivesTheReadersMessageAndANewDocument)
{
    const CString path = TempPath(dir, "damaged.ziv");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the project is opened.
    std::ofstream(path.GetString()) << "this is no project\n";
    ASSERT_TRUE(app.OpenStartupDocument(path));
    // The reader words its own messages here, so neither the text nor the exact number is fixed.
    EXPECT_GE(Messages().Count(), 1u);
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_NE(app.GetDocument()->GetMainMovie(), nullptr);
    EXPECT_EQ(app.GetDocument()->GetKeyFrameCount(), 1);
}

TEST_F(StartupDocumentTest, NoProjectGivesANewDocumentQuietly)
{
    ASSERT_TRUE(app.OpenStartupDocument(CString()));
    EXPECT_EQ(Messages().Count(), 0u);
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_NE(app.GetDocument()->GetMainMovie(), nullptr);
}

// Two runs of the program's start-up and exit on one settings store.
TEST(StartupAndExitTest, APreferenceChangedDuringARunIsThereAtTheNextStart)
{
    QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()), QSettings::IniFormat);
    // This check must stay ahead of clear(): it stops the test if the store lies outside the test
    // configuration folder, where clearing would wipe a user's real preferences.
    ASSERT_NE(store.fileName().indexOf(qxtest::ConfigFolder().c_str()), -1);
    store.clear();
    // The emptied store is written out at once, so that the registry calls and the program start
    // from it and not from older values in the file.
    store.sync();
    CRegistry registry(HKEY_CURRENT_USER);
    registry.WriteDword(QX_PREFERENCES_KEY, "nGridSize", 8);
    // 500 is deliberately beyond the limit; the main window is expected to take it as 300.
    registry.WriteDword(QX_PREFERENCES_KEY, "nViewOffsetX", 500);
    // The welcome page opens at every start; here it is closed at once.
    int nWelcomePages = 0;
    // The driver stands in for the modal loop. It counts the welcome pages and simply returns; the
    // former driver is put back at the end of the test.
    const CDialog::ModalDriver previousDriver = CDialog::SetModalDriver([&nWelcomePages](CDialog& dialog) {
        if (dynamic_cast<CIntroDlg*>(&dialog))
            ++nWelcomePages;
    });
    {
        // The first application lives in its own block, so it is gone before the second is made
        // and a value can reach the second run only through the store.
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        // The main window takes its preferences, the canvas offset kept
        // within its limits.
        ASSERT_NE(QxGetMainFrame(), nullptr);
        EXPECT_EQ(QxGetMainFrame()->m_nGridSize, 8);
        EXPECT_EQ(QxGetMainFrame()->m_ptViewOffset.x, 300);
        // The canvas starts at home: the stage's middle half way across a
        // full-screen window, moved by the offset, and clear of the top.
        {
            const CMainFrame* pFrame = QxGetMainFrame();
            const CRect stage = pFrame->m_rcMovieFrame;
            // On a screen 1920 wide the stage's middle is expected at 960 + 300 = 1260. One pixel
            // of tolerance covers the halving of odd sums.
            EXPECT_NEAR(GetSystemMetrics(SM_CXFULLSCREEN) / 2 + 300, (stage.left + stage.right) / 2, 1);
            EXPECT_EQ((GetSystemMetrics(SM_CYFULLSCREEN) - 510) / 2, pFrame->m_ptMovieOrigin.y);
            EXPECT_TRUE(pFrame->IsMovieFrameCentered());
        }
        EXPECT_FALSE(app.m_bStarting);
        EXPECT_TRUE(CNamedMutex::Exists("QuillaxonMutex"));
        ASSERT_NE(app.GetDocument(), nullptr);
        EXPECT_EQ(QxGetDocument(), app.GetDocument());
        EXPECT_EQ(app.GetDocument()->m_nGridTransparency, 0);
        EXPECT_EQ(app.GetDocument()->m_crCanvas, RGB(150, 150, 150));
        // The getting-started question comes on the first start.
        ASSERT_EQ(Messages().Count(), 1u);
        EXPECT_EQ(Messages().Last().Find("Would you like some help"), 0);
        // One changed value belongs to the application and the other to the document, so the
        // second run shows that both kinds are kept.
        app.bStatusBarOn = 0;
        app.GetDocument()->m_nLocalUndos = 5;
        // The window goes first and ExitInstance follows; the second run reads what this sequence
        // left behind.
        app.GetDocTemplate()->GetFrame()->DestroyWindow();
        app.ExitInstance();
    }
    // The question of the first run is removed from the log, so the count of 0 below speaks for
    // the second run alone.
    Messages().Clear();
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.bStatusBarOn, 0);
        EXPECT_EQ(app.GetDocument()->m_nLocalUndos, 5);
        EXPECT_EQ(Messages().Count(), 0u);   // asked once only
        app.GetDocTemplate()->GetFrame()->DestroyWindow();
        app.ExitInstance();
    }
    CDialog::SetModalDriver(previousDriver);
    // One welcome page for each of the two starts.
    EXPECT_EQ(nWelcomePages, 2);
    QxSetMainFrame(nullptr);
    QxSetDocument(nullptr);
}

TEST(RunningMarkerTest, ExistsWhileAnyHolderHoldsIt)
{
    // The name differs from the program's own marker, so the result does not depend on that one.
    const char* const name = "QuillaxonTestMarker";
    EXPECT_FALSE(CNamedMutex::Exists(name));
    {
        CNamedMutex first, second;
        ASSERT_TRUE(first.Create(name));
        ASSERT_TRUE(second.Create(name));   // a second copy of the program takes it too
        EXPECT_TRUE(CNamedMutex::Exists(name));
        // Closing one holder must not remove the marker while the other still has it. The second
        // is released by its destructor at the end of the block, without a call to Close.
        first.Close();
        EXPECT_TRUE(CNamedMutex::Exists(name));
    }
    EXPECT_FALSE(CNamedMutex::Exists(name));
    // Names that could leave the runtime folder are refused.
    CNamedMutex bad;
    EXPECT_FALSE(bad.Create("../escape"));
    EXPECT_FALSE(bad.Create("a/b"));
    EXPECT_FALSE(bad.Create(""));
}

TEST(GalleryFolderTest, FoldersFollowTheVersionAndTheDocumentsFolder)
{
    struct Case
    {
        const char* lastVersion;
        const char* clipArt;
        const char* insertMovie;
        const char* expectedClipArt;
        const char* expectedInsertMovie;
    };
    // With last version 7.0 the saved folders are kept, except that question marks are taken out:
    // "/movies?/in?" becomes "/movies/in". With 6.5, or with no version, the clip art folder is
    // set again from the program folder, even where one was saved.
    const Case cases[] = {
        {"7.0", "/mine/clips", "/movies?/in?", "/mine/clips", "/movies/in"},
        // nullptr: the user's documents folder, never the scratch folder.
        {"6.5", "/mine/clips", "", "/prog/Clip Art", nullptr},
        {"", "", "", "/prog/Clip Art", nullptr},
    };
    for (const Case& c : cases) {
        CZivApp app;
        app.m_strProgramFolder = "/prog";
        // The work folder is given a value of its own so that a wrong fallback to it would show up
        // in the comparison.
        app.m_strWorkFolder = "/work";
        app.m_strLastVersion = c.lastVersion;
        app.m_strClipArtFolder = c.clipArt;
        app.m_strInsertMovieFolder = c.insertMovie;
        app.PrepareGalleryFolders();
        EXPECT_EQ(app.m_strClipArtFolder, c.expectedClipArt) << c.lastVersion;
        EXPECT_EQ(app.m_strInsertMovieFolder,
                  c.expectedInsertMovie ? CString(c.expectedInsertMovie) : UserFolders::DocumentsFolder())
            << c.lastVersion;
        // This folder is expected to be the same in every row, whatever the last version was.
        EXPECT_EQ(app.m_strWebInterfacesFolder, "/prog/Web Interfaces");
    }
}

TEST(CharacterSetTest, CodePagesMapToFontCharacterSets)
{
    // Each pair is a code page and the character set expected for it. The last two, 874 and 0,
    // give 0, the same result as 1252.
    const std::pair<int, int> table[] = {{1250, 238}, {1251, 204}, {1252, 0},  {1253, 161}, {1254, 162},
                                         {1255, 177}, {1256, 178}, {1257, 186}, {932, 128},  {936, 134},
                                         {949, 129},  {950, 136},  {874, 0},    {0, 0}};
    for (const auto& [codePage, charSet] : table)
        EXPECT_EQ(CZivApp::CharSetOfCodePage(codePage), charSet) << codePage;
}

class PlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings profile(QSettings::NativeFormat, QSettings::UserScope, "Tarnwell", app.m_pszProfileName);
        // As with the preferences, the location is checked before anything is cleared, so a
        // profile outside the test folder is left untouched.
        ASSERT_NE(profile.fileName().indexOf(qxtest::ConfigFolder().c_str()), -1);
        profile.clear();
        profile.sync();
        // The tests place their rectangles relative to this area, so they hold for any screen size
        // or position.
        GetWorkArea(work);
    }
    // Saving takes two steps: the placement is handed to the application, which then writes it to
    // the profile for RestoreWindowPlacement to read.
    void Save(RECT rc, UINT show)
    {
        WINDOWPLACEMENT wp;
        wp.showCmd = show;
        wp.rcNormalPosition = rc;
        app.StoreWindowPlacement(wp);
        app.SaveWindowPlacement();
    }

    CZivApp app;
    RECT work = {0, 0, 800, 600};
};

TEST_F(PlacementTest, NothingSavedMeansNoPlacement)
{
    EXPECT_FALSE(app.RestoreWindowPlacement());
}

TEST_F(PlacementTest, SavedPlacementIsKeptOnTheScreen)
{
    // A window saved as minimized comes back as a normal one, with its rectangle unchanged.
    Save(RECT{work.left + 10, work.top + 20, work.left + 210, work.top + 220}, SW_SHOWMINIMIZED);
    ASSERT_TRUE(app.RestoreWindowPlacement());
    EXPECT_EQ(app.m_WindowPlacement.rcNormalPosition.left, work.left + 10);
    EXPECT_EQ(app.m_WindowPlacement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));

    // Partly off to the left and the top: shifted back inside, size kept.
    Save(RECT{work.left - 50, work.top - 30, work.left + 150, work.top + 170}, SW_SHOWNORMAL);
    // With a work area starting at (0, 0), the saved rectangle runs from (-50, -30) to (150, 170).
    // It is moved by 50 and 30 to (0, 0) and (200, 200), not cut off at the edge.
    ASSERT_TRUE(app.RestoreWindowPlacement());
    // This refers to the application's own placement and is no copy, so it is read before the next
    // save and restore.
    const RECT& rc = app.m_WindowPlacement.rcNormalPosition;
    EXPECT_EQ(rc.left, work.left);
    EXPECT_EQ(rc.top, work.top);
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_EQ(rc.bottom - rc.top, 200);

    // Wholly off: the window's current placement is used instead.
    Save(RECT{work.right + 100, work.bottom + 100, work.right + 300, work.bottom + 300}, SW_SHOWNORMAL);
    ASSERT_TRUE(app.RestoreWindowPlacement());
    // The saved left edge was 100 beyond the right one; a left edge inside shows that the saved
    // rectangle was not used.
    EXPECT_LT(app.m_WindowPlacement.rcNormalPosition.left, work.right);
}

// A document with the play timer tied to an application.
class DocumentUtilitiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shared settings go back to their defaults, so that a test does not inherit what an
        // earlier one changed.
        QxApp() = QxAppSettings();
        // The play timer signals through the application's m_bWaitingForFrame, so the document
        // needs this link.
        doc.m_pApp = &app;
        doc.InitDocument();
    }

    // The application is declared before the document and is therefore destroyed after it, which
    // keeps m_pApp valid for the document's whole life.
    CZivApp app;
    CZivDoc doc;
    QTemporaryDir dir;
};

TEST_F(DocumentUtilitiesTest, PlayTimerEndsTheFrameWaitAfterTwoPeriods)
{
    // The delays fit 840 divided by the frame rate in whole numbers: 840 / 20 = 42 and 840 / 12 =
    // 70, while 840 / 900 falls to 0. A rate of 0 counts as 1.
    EXPECT_EQ(PlayTimerDelay(20), 42u);
    EXPECT_EQ(PlayTimerDelay(12), 70u);
    EXPECT_EQ(PlayTimerDelay(900), 0u);
    EXPECT_EQ(PlayTimerDelay(0), 840u);   // no division by zero

    doc.m_nFrameRate = 20;
    // The clock is read before the timer starts, so the measured time cannot come out shorter than
    // the real wait.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(doc.StartPlayTimer());
    EXPECT_EQ(app.m_bWaitingForFrame.load(), 1);
    // The limit of five seconds turns a timer that does not fire into a failed test instead of an
    // endless loop.
    while (app.m_bWaitingForFrame && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(app.m_bWaitingForFrame.load(), 0);
    // Two periods of 42 ms make 84; 5 ms are allowed for timer inaccuracy, so at least 79 must
    // pass.
    EXPECT_GE(waited.count(), 2 * 42 - 5);
    EXPECT_FALSE(doc.m_PlayTimer.IsRunning());

    // Stop Play while a frame waits: the wait ends at once.
    doc.m_nFrameRate = 1;
    // At rate 1 a period lasts 840 ms, so the timer is still running at the next check and it is
    // StopPlayTimer that ends the wait.
    ASSERT_TRUE(doc.StartPlayTimer());
    EXPECT_TRUE(doc.m_PlayTimer.IsRunning());
    doc.StopPlayTimer();
    EXPECT_EQ(app.m_bWaitingForFrame.load(), 0);
    EXPECT_FALSE(doc.m_PlayTimer.IsRunning());

    // A frame rate of 0 plays at the slowest pace instead of failing.
    doc.m_nFrameRate = 0;
    ASSERT_TRUE(doc.StartPlayTimer());
    EXPECT_EQ(doc.m_PlayTimer.GetDelay(), 840u);
    doc.StopPlayTimer();
}

TEST_F(DocumentUtilitiesTest, PathsRelativeToTheProject)
{
    struct Case { const char* project; const char* work; const char* path; const char* absolute; };
    // A path with a drive letter counts as absolute and stays as it is, "../" is resolved against
    // the project folder, and without a project folder the work folder is used, with the missing
    // separator added.
    const Case cases[] = {
        {"C:\\Work\\", "", "C:\\Pics\\a.png", "C:\\Pics\\a.png"},
        {"/home/u/proj/", "", "/srv/a.png", "/srv/a.png"},
        {"/home/u/proj/", "", "a.png", "/home/u/proj/a.png"},
        {"/home/u/proj/", "", "../pics/a.png", "/home/u/pics/a.png"},
        {"", "/tmp/work", "a.png", "/tmp/work/a.png"},
    };
    for (const Case& c : cases) {
        doc.m_strProjectFolder = c.project;
        doc.m_strWorkFolder = c.work;
        CString path = c.path;
        // The path is rewritten in place, while the project folder must come out unchanged.
        doc.MakeAbsolutePath(path);
        EXPECT_EQ(path, c.absolute) << c.path;
        EXPECT_EQ(doc.m_strProjectFolder, c.project);
    }

    doc.m_strProjectFolder = "/home/u/proj/";
    EXPECT_EQ(doc.MakeRelativePath("/home/u/proj/a.png"), "a.png");
    EXPECT_EQ(doc.MakeRelativePath("/home/u/pics/a.png"), "../pics/a.png");
    // A path that is already relative is returned as given.
    EXPECT_EQ(doc.MakeRelativePath("pics/a.png"), "pics/a.png");
    doc.m_strProjectFolder.Empty();
    // Without a project folder there is nothing to be relative to, so the absolute path stays.
    EXPECT_EQ(doc.MakeRelativePath("/home/u/proj/a.png"), "/home/u/proj/a.png");

    // Letter case is ignored, but the whole extension must match: "jpeg" is not "jpg".
    EXPECT_TRUE(CZivDoc::HasExtension("a.JPG", "jpg"));
    EXPECT_FALSE(CZivDoc::HasExtension("a.jpeg", "jpg"));
    EXPECT_FALSE(CZivDoc::HasExtension("noextension", "jpg"));
    EXPECT_EQ(doc.PumpMessages(FALSE), 0);
}

TEST_F(DocumentUtilitiesTest, BackgroundImageLoadsAndDrawsScaled)
{
    CDibSection image;
    ASSERT_TRUE(image.Create(4, 3));
    for (int i = 0; i < 12; ++i)
        image.GetBits()[i] = 0x00FF0000;   // red
    const CString file = TempPath(dir, "back.PNG");
    ASSERT_TRUE(image.SavePng(file));

    // The folder ends in a slash and the image is given by name alone, so loading has to resolve
    // it; afterwards the document holds the full path.
    doc.m_strProjectFolder = CString(dir.path().toUtf8().constData()) + "/";
    doc.m_strBackgroundImageFile = "back.PNG";
    ASSERT_EQ(doc.LoadBackgroundImage(), 1);
    EXPECT_TRUE(doc.m_bBackgroundBitmapSet);
    EXPECT_EQ(doc.m_BackgroundImageSize.cx, 4);
    EXPECT_EQ(doc.m_BackgroundImageSize.cy, 3);
    EXPECT_EQ(doc.m_strBackgroundImageFile, file);   // as found

    CDibSurface target;
    ASSERT_TRUE(target.Create(60, 60));
    // On a black target, a pixel that is not black must come from the image.
    target.FillRGB(0, 0, 0);
    doc.m_BackgroundImageOffset = {10, 10};
    // With the origin at (5, 5) the image's first pixel lands in column 26, row 25, which is index
    // 25 * 60 + 26 = 1526. The mask drops the top byte, and the red arrives as 0xFE, not the 0xFF
    // that was stored.
    doc.DrawBackgroundImage(&target, POINT{5, 5}, 2.0f);
    // At zoom 2 the image's corner lies at origin + (21, 20).
    EXPECT_EQ(target.GetBits()[25 * 60 + 26] & 0xFFFFFF, 0x00FE0000u);
    // The neighbours to the left of the corner and above it stay black, which fixes the image's
    // position to the pixel.
    EXPECT_EQ(target.GetBits()[25 * 60 + 25] & 0xFFFFFF, 0u);
    EXPECT_EQ(target.GetBits()[24 * 60 + 26] & 0xFFFFFF, 0u);

    // Choosing the same file again only moves it.
    doc.SetBackgroundImage(file, 3, 4, "100");
    // The quality is passed as text, and "100" is brought down to 95.
    EXPECT_EQ(doc.m_nBackgroundJpegQuality, 95);
    EXPECT_EQ(doc.m_BackgroundImageOffset.x, 3);
    EXPECT_TRUE(doc.m_bBackgroundBitmapSet);
    EXPECT_EQ(Messages().Count(), 0u);

    // Clearing hides it.
    doc.SetBackgroundImage(CString(), 0, 0, "90");
    EXPECT_FALSE(doc.m_bBackgroundBitmapSet);
}

TEST_F(DocumentUtilitiesTest, BackgroundImageThatCannotBeLoadedIsDropped)
{
    struct Case { const char* name; const char* message; };
    // None of these files exists. The first two fail on their extension, and only missing.png gets
    // as far as being opened.
    const Case cases[] = {{"photo.jpeg", "File extension is not supported."},
                          {"noextension", "File extension is not supported."},
                          {"missing.png", "Could not open the file "}};
    for (const Case& c : cases) {
        Messages().Clear();
        doc.m_strBackgroundImageFile = TempPath(dir, c.name);
        // 0 means that a named image failed to load; 1 is also the answer when no image is named.
        EXPECT_EQ(doc.LoadBackgroundImage(), 0) << c.name;
        // The name is dropped with the failure, so a later load finds nothing to do and does not
        // repeat the message.
        EXPECT_TRUE(doc.m_strBackgroundImageFile.IsEmpty());
        EXPECT_FALSE(doc.m_bBackgroundBitmapSet);
        ASSERT_EQ(Messages().Count(), 1u);
        EXPECT_EQ(Messages().Last().Find(c.message), 0) << Messages().Last().GetString();
    }
    // No file: nothing to do.
    EXPECT_EQ(doc.LoadBackgroundImage(), 1);
}

} // namespace
