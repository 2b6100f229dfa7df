// The main window resized as the user resizes it: once the program has
// started, the lists bar and the navigation, caption or pages bar are made
// again for the new width (keeping what they showed); while it starts,
// nothing is rebuilt; minimizing ends the pending canvas mode; maximizing
// reads again the images whose files changed, and drops a background image
// that can no longer be read.
#include "app/MainFrame.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

using qxtest::PumpEvents;

class ResizeWindow : public qxtest::ProgramWindow
{
public:
    explicit ResizeWindow(int nSkillLevel, BOOL bStarted = TRUE) : ProgramWindow(nSkillLevel)
    {
        QxGetZivApp()->m_bInitializing = !bStarted;
    }
    ~ResizeWindow() { QxGetZivApp()->m_bInitializing = 1; }

    void ResizeTo(int cx)
    {
        Window()->resize(cx, 600);
        PumpEvents();
    }
    // The border a bar was laid out with (it grows with the width it was
    // made for).
    static int Border(CWnd* pBar)
    {
        auto* pToolBar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
        return pToolBar ? pToolBar->contentsMargins().top() : -1;
    }
};

TEST(WindowResize, TheBarsAreMadeAgainForTheNewWidth)
{
    ResizeWindow w(QX_SKILL_BASIC);
    CMainFrame* f = w.Frame();
    // As at start-up: the bar names the first key frame.
    f->RefreshNavBar();
    const CString frameText = f->m_pNavBar->GetFrameText();
    ASSERT_FALSE(frameText.IsEmpty());
    struct Case
    {
        int cx;
        int nBorder;
    };
    for (const Case& c : {Case{1300, 4}, Case{900, 3}, Case{1100, 2}}) {
        SCOPED_TRACE(c.cx);
        w.ResizeTo(c.cx);
        ASSERT_EQ(c.cx, w.Window()->width());
        ASSERT_NE(nullptr, f->m_pListsBarA);
        ASSERT_NE(nullptr, f->m_pNavBar);
        EXPECT_EQ(c.nBorder, ResizeWindow::Border(f->m_pListsBarA));
        EXPECT_EQ(c.nBorder, ResizeWindow::Border(f->m_pNavBar));
        // They show what they showed.
        EXPECT_STREQ("Basic skills interface", f->m_pListsBarA->GetInterfaceText().Trim().GetString());
        EXPECT_STREQ(frameText.GetString(), f->m_pNavBar->GetFrameText().GetString());
        EXPECT_EQ(0, f->m_nSavedWindowWidth);
    }
}

TEST(WindowResize, WhileTheProgramStartsNothingIsRebuilt)
{
    ResizeWindow w(QX_SKILL_BASIC, FALSE);
    CMainFrame* f = w.Frame();
    const int nBorder = ResizeWindow::Border(f->m_pListsBarA);
    for (int cx : {1300, 700}) {
        w.ResizeTo(cx);
        EXPECT_EQ(nBorder, ResizeWindow::Border(f->m_pListsBarA)) << cx;
    }
}

TEST(WindowResize, TheCaptionAndPagesBarsKeepTheirContents)
{
    {
        ResizeWindow w(QX_SKILL_WIZARDS);
        CMainFrame* f = w.Frame();
        ASSERT_NE(nullptr, f->m_pNavBarX);
        w.ResizeTo(1300);
        ASSERT_NE(nullptr, f->m_pNavBarX);
        EXPECT_EQ(4, ResizeWindow::Border(f->m_pNavBarX));
        EXPECT_STREQ("Wizard", f->m_pNavBarX->GetLabel().Trim().GetString());
        EXPECT_NE(nullptr, f->m_pListsBarW);
    }
    ResizeWindow w(QX_SKILL_JQUERY_MOBILE);
    CMainFrame* f = w.Frame();
    w.Doc()->AddNamedScene("Second");
    w.ResizeTo(1300);
    ASSERT_NE(nullptr, f->m_pPagesBar);
    EXPECT_EQ(4, ResizeWindow::Border(f->m_pPagesBar));
    ASSERT_EQ(w.Doc()->GetSceneCount(), f->m_pPagesBar->GetTabCount());
    EXPECT_STREQ("Second", f->m_pPagesBar->GetTabText(f->m_pPagesBar->GetTabCount() - 1).GetString());
    EXPECT_EQ(0, f->m_pPagesBar->GetTabCtrl().GetCurSel());
}

TEST(WindowResize, MinimizingEndsTheCanvasModeAndNotesTheTime)
{
    ResizeWindow w(QX_SKILL_ADVANCED);
    CMainFrame* f = w.Frame();
    f->m_nCurrentOverlay = static_cast<int>(MainFrameIds::kScaleOverlay);
    f->m_bPointMode = 1;
    ASSERT_EQ(0, w.Doc()->m_tMinimized);
    w.Window()->setWindowState(Qt::WindowMinimized);
    PumpEvents();
    EXPECT_EQ(0, f->m_nCurrentOverlay);
    EXPECT_FALSE(f->m_bPointMode);
    EXPECT_GT(w.Doc()->m_tMinimized, 0);
    w.Window()->setWindowState(Qt::WindowNoState);
    PumpEvents();
}

TEST(WindowResize, MaximizingReadsChangedImagesAgainAndDropsAnUnreadableBackground)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString background = dir.filePath("back.png"), picture = dir.filePath("pic.png");
    const auto writeImage = [](const QString& path, int cx, int cy) {
        QImage image(cx, cy, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(path));
    };
    const auto writeJunk = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not an image");
    };
    struct Case
    {
        const char* what;
        BOOL bChanged;    // the files are newer than the document's reference time
        bool bReadable;   // the background file still holds an image
        int nWidth;       // the background's and the picture's width afterwards (0: dropped)
    };
    const Case cases[] = {
        {"unchanged files are left alone", FALSE, false, 4},
        {"changed files are read again", TRUE, true, 8},
        {"an unreadable background goes", TRUE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResizeWindow w(QX_SKILL_ADVANCED);
        CZivDoc* pDoc = w.Doc();
        qxtest::Messages().Clear();
        writeImage(background, 4, 3);
        writeImage(picture, 4, 3);
        pDoc->m_strBackgroundImageFile = background.toStdString().c_str();
        ASSERT_EQ(1, pDoc->LoadBackgroundImage());
        auto* pPicture = new CShapeBitmap(picture.toStdString().c_str());
        pDoc->GetCurrentMovie()->AddShapeBitmap(pPicture);
        ASSERT_TRUE(pPicture->LoadImage(pDoc, 1, 1, 0));

        pDoc->m_ReferenceTime = c.bChanged ? CTime(static_cast<time_t>(1000))
                                           : CTime::GetCurrentTime() + CTimeSpan(1, 0, 0, 0);
        if (c.bReadable)
            writeImage(background, 8, 5);
        else
            writeJunk(background);
        writeImage(picture, 8, 5);

        w.Window()->setWindowState(Qt::WindowMaximized);
        PumpEvents();
        ASSERT_TRUE(w.Window()->isMaximized());
        EXPECT_EQ(c.nWidth, pDoc->m_bBackgroundBitmapSet ? pDoc->m_BackgroundImageSize.cx : 0);
        EXPECT_EQ(c.nWidth != 0, pDoc->m_pBackgroundBitmap != nullptr);
        EXPECT_EQ(c.nWidth != 0, !pDoc->m_strBackgroundImageFile.IsEmpty());
        EXPECT_EQ(c.bChanged ? 8 : 4, pPicture->GetWidth());
        // Only the background that went is reported.
        EXPECT_EQ(c.nWidth == 0 ? 1u : 0u, qxtest::Messages().Count());
    }
}

} // namespace
