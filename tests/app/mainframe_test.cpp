// The main window: creation through the document template (menus of the
// skill levels, status bar, tools, overlays, list models), the stage painted
// where the canvas geometry puts it, the current tool, overlay and edit mode,
// the current key frame and the font lists.
#include "app/MainFrame.h"
#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/DocTemplate.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "text/fonts/FontName.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstring>
#include <memory>

namespace mainframe_test {

namespace {

using namespace MainFrameIds;

// A main window with its canvas view and a new document, made as the
// application makes them.
class MainWindow
{
public:
    // The default level is the one the destructor puts back, so a test that passes no level runs
    // at the same level that every other window leaves behind.
    explicit MainWindow(int nSkillLevel = 33096)
    {
        // The level has to be set before the window is opened, because the frame picks its menu
        // from it while being created. Setting it afterwards would leave the default menu loaded.
        QxApp().nSkillLevel = nSkillLevel;
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
    }
    // The frame goes first, while the document its view shows still exists; only then does the
    // template go and take the document with it.
    ~MainWindow()
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow(); // the frame and its view delete themselves
        // The template owns the document and deletes it with itself.
        m_pTemplate.reset();
        // The level belongs to the application, not to this window, so it would otherwise carry
        // over into the next test.
        QxApp().nSkillLevel = 33096;
    }
    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }
    // Null when no frame was made; tests that need the canvas assert on it before they use it.
    CZivView* View() const { return m_pFrame ? m_pFrame->GetView() : nullptr; }

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

// Runs posted events in three passes, so that an event posted by a handler in one pass still has a
// later pass to run in.
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// SendMessage runs the handler before it returns, but a handler may post a further command, as the
// scope commands do. Only after the pump can a test rely on the final tool and scope.
void Command(CMainFrame* pFrame, UINT nID)
{
    pFrame->SendMessage(WM_COMMAND, nID, 0);
    Pump(); // commands the handler posts
}

// --- creation ----------------------------------------------------------------

TEST(MainWindowCreation, MakesFrameViewStatusBarAndEveryTool)
{
    MainWindow w;
    ASSERT_NE(nullptr, w.Frame());
    ASSERT_NE(nullptr, w.View());
    // The frame has to reach the very document the template made, not a second one.
    EXPECT_EQ(w.Doc(), w.Frame()->GetDocument());
    EXPECT_EQ(1, w.Frame()->GetStatusBar().GetPaneCount());
    EXPECT_EQ(65, w.Frame()->m_Tools.GetSize());
    EXPECT_EQ(10, w.Frame()->m_Overlays.GetSize());
    EXPECT_EQ(7, w.Frame()->m_ListWindows.GetSize());
    EXPECT_EQ(4133u, w.Frame()->m_Tools[0]->GetID()); // the hand tool comes first
    for (UINT nID : {4133u, 32775u, 32882u, 32949u, 6065u, 625u, 33325u})
        EXPECT_EQ(nID, w.Frame()->FindTool(nID)->GetID()) << nID;
    for (UINT nID : {146u, 4147u, 32878u})
        EXPECT_EQ(nID, w.Frame()->FindOverlay(nID)->GetID()) << nID;
    EXPECT_EQ(33317u, w.Frame()->FindListWindow(33317)->GetID());
    EXPECT_EQ(nullptr, w.Frame()->FindTool(0));
    EXPECT_EQ(nullptr, w.Frame()->FindTool(4147)); // an overlay's id is no tool
    EXPECT_EQ(nullptr, w.Frame()->FindOverlay(0));
    EXPECT_GT(w.Frame()->GetFontCount(), 0);
    // Sorting may reorder the fonts of the machine but must not lose or add one, whatever their
    // number is.
    EXPECT_EQ(w.Frame()->GetFontCount(), w.Frame()->GetSortedFontCount());
    // Any message the program raised while starting counts as a failure, and the last one is
    // printed to tell which.
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();
}

TEST(MainWindowCreation, LoadsTheMenuOfTheSkillLevel)
{
    struct Case
    {
        int nLevel;
        // A pointer to member lets each row name the flag its level must set; the loop reads it
        // from that row's own window.
        BOOL CMainFrame::*pLoaded;
        CString firstMenu;
    };
    const Case cases[] = {
        {33096, &CMainFrame::m_bAdvancedMenuLoaded, "&File"}, {773, &CMainFrame::m_bAdvancedMenuLoaded, "&File"},
        {33095, &CMainFrame::m_bBasicMenuLoaded, "&File"},    {779, &CMainFrame::m_bWizardsMenuLoaded, "&File"},
        {6196, &CMainFrame::m_bMobileMenuLoaded, "&File"},    {6213, &CMainFrame::m_bJQueryMenuLoaded, "&File"},
    };
    for (const Case& c : cases) {
        // Each level needs a window of its own, since the menu is loaded at creation. The
        // destructor at the end of each pass restores the default level.
        MainWindow w(c.nLevel);
        ASSERT_NE(nullptr, w.Frame()) << c.nLevel;
        EXPECT_TRUE(w.Frame()->*c.pLoaded) << c.nLevel;
        CMenu* pMenu = w.Frame()->GetMenu();
        ASSERT_NE(nullptr, pMenu) << c.nLevel;
        CString text;
        pMenu->GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(c.firstMenu, text) << c.nLevel;
        // Every level reaches Select/Move.
        EXPECT_NE(static_cast<UINT>(-1), pMenu->GetMenuState(kSelectObjects, MF_BYCOMMAND)) << c.nLevel;
    }
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Last().GetString();
}

TEST(MainWindowCreation, UiFontHeightFollowsScreenWidthButNeverOutgrowsTheMenuFont)
{
    struct Case
    {
        int W;
        LONG menu;
        LONG expected;
    };
    // The pairs 650/651, 1049/1050 and 1260/1261 sit on either side of each width limit. At 1300
    // the width alone gives -17, but a menu font of -15 is smaller and wins. A positive menu
    // height of 20 leaves the -17 as it is.
    const Case cases[] = {{650, -20, -13},  {651, -20, -14},  {1049, -20, -14}, {1050, -20, -13},
                          {1260, -20, -13}, {1261, -20, -17}, {1300, -15, -15}, {1300, 20, -17}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMainFrame::ComputeUIFontHeight(c.W, c.menu)) << c.W << " " << c.menu;
}

TEST(MainWindowCreation, SavedWindowWidthOnlyForANormalWindow)
{
    // The edges 10 and 810 are 800 apart and the width to save is 8 less, 792. The same edges give
    // 0 once the second argument is 3, the show state of a maximized window.
    EXPECT_EQ(792, CMainFrame::SavedWindowWidth(1, 1, 10, 810));
    EXPECT_EQ(0, CMainFrame::SavedWindowWidth(1, 3, 10, 810)); // maximized
    EXPECT_EQ(0, CMainFrame::SavedWindowWidth(-1, 1, 10, 810)); // never saved
}

// --- the stage on the canvas -------------------------------------------------

TEST(MainWindowPaint, StageOfTheNewDocumentIsPaintedAroundTheCanvasCentre)
{
    MainWindow w;
    ASSERT_NE(nullptr, w.View());
    // Every coordinate further down is worked out from this size, so a different default stage
    // would make the probes meaningless.
    EXPECT_EQ(550, w.Doc()->m_nMovieWidth);
    EXPECT_EQ(300, w.Doc()->m_nMovieHeight);
    QWidget* pWindow = w.Frame()->GetWidget();
    // A fixed window size keeps the far probes, such as (620, 420), on the visible canvas on every
    // machine.
    pWindow->resize(900, 700);
    Pump();
    const QImage shot = pWindow->grab().toImage();
    // The picture is of the whole window with its menu and bars, so canvas coordinates have to be
    // shifted by the place of the view in it.
    const QPoint at = w.View()->GetWidget()->mapTo(pWindow, QPoint(0, 0));
    // The mask drops the alpha byte, which would otherwise make every comparison with the plain
    // RGB constants fail.
    auto pixel = [&](int x, int y) { return shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF; };
    // Zoom 1, origin (0, 0): the 550 x 300 stage is centred on (304, 203),
    // that is (29, 53)-(579, 353), with a border line of 2 pixels around it.
    const QRgb white = 0xFFFFFF, canvas = 0x787878, frameLine = 0xCCCC99;
    struct Probe
    {
        int x, y;
        QRgb colour;
    };
    // The second and third stage probes lie three or four pixels inside opposite corners: (32, 56)
    // against the corner (29, 53), and (575, 349) against (579, 353). A stage that is shifted or
    // too small by more than that shows canvas there.
    const Probe probes[] = {
        {300, 200, white}, {32, 56, white}, {575, 349, white},                          // the stage
        {5, 5, canvas},    {15, 200, canvas}, {300, 40, canvas}, {300, 380, canvas},  // off stage
        {600, 200, canvas}, {620, 420, canvas},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.colour, pixel(p.x, p.y)) << p.x << "," << p.y;
    // The border line runs just outside the stage on every side.
    auto lineNear = [&](int x0, int y0, int dx, int dy) {
        // Nine pixels across the expected place are searched, so the test asks that the line is
        // there without fixing its exact pixel. From x 27 that is 23 to 31.
        for (int k = -4; k <= 4; ++k)
            if (pixel(x0 + k * dx, y0 + k * dy) == frameLine)
                return true;
        return false;
    };
    EXPECT_TRUE(lineNear(27, 200, 1, 0));
    EXPECT_TRUE(lineNear(581, 200, 1, 0));
    EXPECT_TRUE(lineNear(300, 51, 0, 1));
    EXPECT_TRUE(lineNear(300, 355, 0, 1));
    // Half of 550 x 300 taken from the centre (304, 203) gives 29 and 53; adding the full size
    // gives 579 and 353.
    EXPECT_EQ(CRect(29, 53, 579, 353), w.Frame()->m_rcMovieFrame);
}

// --- current tool, overlay and edit mode -------------------------------------

TEST(MainWindowTools, DefaultToolFollowsEditModeAndScope)
{
    struct Case
    {
        int nMode, nScope;
        int expected;
    };
    // In mode 0 each scope from 0 to 3 has its own tool, and an unknown scope such as 7 falls back
    // to the tool of scope 0. Mode 3 has no default tool and leaves 0.
    const Case cases[] = {{0, 0, 32882}, {0, 1, 32894}, {0, 2, 32916}, {0, 3, 32917}, {0, 7, 32882},
                          {1, 0, 32881}, {1, 3, 32914}, {2, 0, 625},   {2, 2, 627},   {3, 0, 0}};
    MainWindow w;
    CMainFrame* f = w.Frame();
    for (const Case& c : cases) {
        // Cleared on every pass, because SelectDefaultTool leaves a tool that is already set alone
        // and the result of the previous row would stay.
        f->m_nCurrentTool = 0;
        f->m_nEditMode = c.nMode;
        f->m_nSelectionScope = c.nScope;
        f->SelectDefaultTool();
        EXPECT_EQ(c.expected, f->m_nCurrentTool) << c.nMode << "/" << c.nScope;
    }
    f->m_nCurrentTool = 32775; // a current tool stays
    f->SelectDefaultTool();
    EXPECT_EQ(32775, f->m_nCurrentTool);
}

TEST(MainWindowTools, EndCurrentModeDropsTheOverlayOnlyWhenAsked)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    f->m_nCurrentTool = 32775;
    f->m_nCurrentOverlay = kScaleOverlay;
    f->EndCurrentMode(0, 0);
    EXPECT_EQ(static_cast<int>(kScaleOverlay), f->m_nCurrentOverlay);
    EXPECT_EQ(32775, f->m_nCurrentTool);
    // The first argument drops the overlay and also replaces the current tool, although
    // SelectDefaultTool by itself would have kept 32775.
    f->EndCurrentMode(1, 0);
    EXPECT_EQ(0, f->m_nCurrentOverlay);
    EXPECT_EQ(32882, f->m_nCurrentTool); // the select tool of mode 0, scope 0
    f->m_bPointMode = 1;
    // Point mode is ended by the second argument, independently of the first.
    f->EndCurrentMode(0, 1);
    EXPECT_EQ(0, f->m_bPointMode);
}

TEST(MainWindowTools, SelectCommandsSetToolScopeAndMode)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    struct Case
    {
        UINT nCommand;
        int tool, scope, mode;
    };
    // The new document's frame is empty: the point and joint tools keep the
    // previous tool, the object tools always take over.
    const Case cases[] = {
        {kSelectObjectsAll, 32894, 1, 0}, {kSelectObjectsToLast, 32917, 3, 0}, {kSelectPoints, 32917, 3, 0},
        {kSelectJoints, 32917, 3, 0},     {kSelectObjects, 32882, 0, 0},
    };
    // The rows depend on their order, as all run on one window: the point and joint rows expect
    // tool 32917 and scope 3 only because the row before them set these.
    for (const Case& c : cases) {
        Command(f, c.nCommand);
        EXPECT_EQ(c.tool, f->m_nCurrentTool) << c.nCommand;
        EXPECT_EQ(c.scope, f->m_nSelectionScope) << c.nCommand;
        EXPECT_EQ(c.mode, f->m_nEditMode) << c.nCommand;
    }
    // While a movie plays the commands do nothing.
    f->m_bPlaying = 1;
    Command(f, kSelectObjectsAll);
    // Still the tool of the last row, so the command changed nothing.
    EXPECT_EQ(32882, f->m_nCurrentTool);
    f->m_bPlaying = 0;
}

TEST(MainWindowTools, ScopeCommandsSwitchTheSelectToolOrOnlyTheScope)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    // Gives the scope commands a select tool to switch; with another kind of tool they change the
    // scope alone.
    Command(f, kSelectObjects);
    Command(f, kScopeAllFrames); // posts the object tool of All Frames
    // The tool arrives through a posted command, so this holds only because Command pumps the
    // events after sending.
    EXPECT_EQ(32894, f->m_nCurrentTool);
    EXPECT_EQ(1, f->m_nSelectionScope);
    Command(f, kScopeToFirst);
    EXPECT_EQ(32916, f->m_nCurrentTool);
    EXPECT_EQ(2, f->m_nSelectionScope);
    f->m_nCurrentTool = 32775; // a drawing tool stays; only the scope changes
    Command(f, kScopeToLast);
    EXPECT_EQ(32775, f->m_nCurrentTool);
    EXPECT_EQ(3, f->m_nSelectionScope);
    Command(f, kResetScope); // always back to This Frame
    EXPECT_EQ(0, f->m_nSelectionScope);
    EXPECT_EQ(32775, f->m_nCurrentTool);
}

TEST(MainWindowTools, UpdateHandlersEnableAndCheck)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    Command(f, kSelectObjectsAll);
    // Stands in for a menu item and records what the update handler does to it. The check starts
    // at -1, so a handler that never sets it can be told from one that clears it to 0.
    struct Probe : CCmdUI
    {
        BOOL bEnabled = TRUE;
        int nCheck = -1;
        void Enable(BOOL b) override { bEnabled = b; }
        void SetCheck(int n) override { nCheck = n; }
    };
    auto probe = [&](UINT nID) {
        Probe p;
        p.m_nID = nID;
        // Sends the update request down the same route as a real menu, so the frame's message map
        // is tested along with the handler.
        f->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &p, nullptr);
        return p;
    };
    EXPECT_EQ(1, probe(kSelectObjectsAll).nCheck);
    EXPECT_EQ(0, probe(kSelectObjects).nCheck);
    EXPECT_EQ(1, probe(kScopeAllFrames).nCheck);
    EXPECT_EQ(0, probe(kScopeThisFrame).nCheck);
    // Bones mode rules out the scopes that reach beyond the current frame, while the plain select
    // tool stays available.
    f->m_bBonesMode = 1;
    EXPECT_FALSE(probe(kSelectObjectsAll).bEnabled);
    EXPECT_TRUE(probe(kSelectObjects).bEnabled);
    EXPECT_FALSE(probe(kScopeAllFrames).bEnabled);
    f->m_bBonesMode = 0;
    f->m_bPlaying = 1;
    EXPECT_FALSE(probe(kSelectObjects).bEnabled);
    EXPECT_FALSE(probe(kSelectShapePoint).bEnabled);
    f->m_bPlaying = 0;
    EXPECT_TRUE(probe(kHelpTopics).bEnabled);
}

// --- current key frame ---------------------------------------------------------

TEST(MainWindowKeyFrame, IndexIsClampedAndEditStateRearmed)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    w.Doc()->AppendNewKeyFrame();
    w.Doc()->AppendNewKeyFrame();
    // A new document already has one key frame, so two more make three and the valid indexes are 0
    // to 2.
    ASSERT_EQ(3, w.Doc()->GetKeyFrameCount());
    struct Case
    {
        int frame, expected;
    };
    // Index 3 is one past the end and becomes 2, just as 99 does; -5 becomes 0. The last row sets
    // an index that is already current, and the edit state must be reset even then.
    const Case cases[] = {{1, 1}, {3, 2}, {99, 2}, {-5, 0}, {2, 2}};
    for (const Case& c : cases) {
        // All three start from values other than the expected ones, so each pass proves that the
        // call itself reset them.
        f->m_bConfirmOtherFrames = 0;
        f->m_nPasteCount = 4;
        f->m_nFrameUndoKind = 5;
        f->SetCurrentKeyFrame(c.frame, 0, 0, 0, 1, 1, 0);
        EXPECT_EQ(c.expected, f->m_nCurrentKeyFrame) << c.frame;
        // The index is kept in the application's main window state as well, and both copies must
        // hold the clamped value.
        EXPECT_EQ(c.expected, QxMainWindow().nCurrentKeyFrame) << c.frame;
        EXPECT_EQ(1, f->m_bConfirmOtherFrames);
        EXPECT_EQ(0, f->m_nPasteCount);
        EXPECT_EQ(0, f->m_nFrameUndoKind);
    }
    f->m_nFrameUndoKind = 4; // only "frame added" is forgotten
    f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
    EXPECT_EQ(4, f->m_nFrameUndoKind);
}

TEST(MainWindowKeyFrame, MovingIntoAnotherSceneMakesItCurrent)
{
    MainWindow w;
    CZivDoc* pDoc = w.Doc();
    pDoc->AppendNewKeyFrame();
    pDoc->AppendNewKeyFrame();
    ASSERT_EQ(1, pDoc->GetSceneCount());
    // Scene 0 takes key frames 0 and 1, which leaves index 2 to the second scene. The frame counts
    // of the scenes have to add up to the three key frames.
    pDoc->GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CScene("Scene 2");
    pSecond->SetFrameCount(1);
    pDoc->AddScene(pSecond);
    struct Case
    {
        int frame, scene;
    };
    // The rows go back and forth between the scenes, so a switch that worked in one direction only
    // would fail. Index 5 is clamped to 2 first and so lands in scene 1.
    const Case cases[] = {{2, 1}, {0, 0}, {1, 0}, {5, 1}};
    for (const Case& c : cases) {
        w.Frame()->SetCurrentKeyFrame(c.frame, 0, 0, 0, 1, 1, 0);
        EXPECT_EQ(c.scene, pDoc->GetCurrentScene()) << c.frame;
    }
}

TEST(MainWindowKeyFrame, OpenListWindowsAreRebuiltClosedOnesLeftAlone)
{
    // Counts the refresh calls in place of doing them, so the test needs no open list dialog.
    struct CountingList : CTreeList
    {
        using CTreeList::CTreeList;
        void Rebuild(BOOL) override { ++nRebuilds; }
        void ShowSelection() override { ++nShows; }
        int nRebuilds = 0, nShows = 0;
    };
    MainWindow w;
    CMainFrame* f = w.Frame();
    auto* pObjects = new CountingList(kListOfObjects, f);
    auto* pFrames = new CountingList(kListOfKeyFrames, f);
    // Put in front of the window's own list models, so that a search from the start of the array
    // meets these two first.
    f->m_ListWindows.InsertAt(0, pObjects);
    f->m_ListWindows.InsertAt(0, pFrames);
    f->SetCurrentKeyFrame(0, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(0, pObjects->nRebuilds);
    EXPECT_EQ(0, pFrames->nShows);
    // Each flag opens the way for one list: the shapes flag for rebuilding the object list, the
    // frames flag for showing the selection in the key frame list.
    f->m_bShapesDlgOpen = 1;
    f->m_bFramesDlgOpen = 1;
    f->SetCurrentKeyFrame(0, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(1, pObjects->nRebuilds);
    EXPECT_EQ(1, pFrames->nShows);
    f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 0, 0); // no key-frame list refresh asked
    EXPECT_EQ(1, pFrames->nShows);
}

TEST(MainWindowKeyFrame, MovieFrameRectangleAtZoomAndOrigin)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    // Zoom 2 doubles place and size: 29 and 53 become 58 and 106, and 1100 x 600 added to them
    // gives 1158 and 706. The top left kept in m_ptFrameTopLeft stays unzoomed, and its twips are
    // 20 times that, 580 and 1060.
    f->UpdateMovieFrameRect(CPoint(0, 0), 2.0f);
    EXPECT_EQ(CRect(58, 106, 1158, 706), f->m_rcMovieFrame);
    EXPECT_EQ(CPoint(29, 53), f->m_ptFrameTopLeft);
    EXPECT_EQ(CPoint(580, 1060), f->m_ptFrameTopLeftTwips);
    EXPECT_EQ(CSize(1100, 600), f->m_szZoomedMovie);
    f->m_ptFramePosition = CPoint(10, -5);
    f->UpdateMovieFrameRect(CPoint(7, 9), 1.0f);
    // The origin moves this rectangle, 29 + 7 and 53 + 9, but the frame position does not enter
    // it.
    EXPECT_EQ(CRect(36, 62, 586, 362), f->m_rcMovieFrame);
    // Here it is the other way round: the frame position counts, 29 + 10 and 53 - 5, and the
    // origin is left out.
    EXPECT_EQ(CRect(39, 48, 589, 348), f->m_rcMovieFrameUnzoomed);
}

// --- bitmaps -----------------------------------------------------------------

TEST(MainWindowBitmaps, CornerColourIsReplacedEverywhere)
{
    MainWindow w;
    struct Case
    {
        int nCorner;
        COLORREF crCornerPixel; // the pixel the corner picks
    };
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
    // 0 to 3 name the real corners; 4 stands for any other value.
    for (int nCorner : {0, 1, 2, 3, 4}) {
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateBitmap(4, 3)); // black
        bmp.SetPixel(0, 0, red);
        bmp.SetPixel(3, 0, red);
        bmp.SetPixel(3, 2, red);
        bmp.SetPixel(0, 2, red);
        bmp.SetPixel(1, 1, red); // inside, same as the corners
        bmp.SetPixel(2, 1, blue);
        w.Frame()->ReplaceCornerColor(&bmp, green, nCorner);
        if (nCorner <= 3) {
            // This pixel shares no side with a red corner, so the colour is replaced across the
            // whole bitmap and not just filled in from the corner.
            EXPECT_EQ(green, bmp.GetPixel(1, 1)) << nCorner;
            EXPECT_EQ(green, bmp.GetPixel(3, 2)) << nCorner;
            EXPECT_EQ(RGB(0, 0, 0), bmp.GetPixel(1, 0)) << nCorner;
        } else {
            // Any other corner takes black as the background.
            EXPECT_EQ(green, bmp.GetPixel(1, 0));
            EXPECT_EQ(red, bmp.GetPixel(1, 1));
        }
        // Blue is neither the corner colour nor black, so it must survive in every case.
        EXPECT_EQ(blue, bmp.GetPixel(2, 1)) << nCorner;
    }
}

TEST(MainWindowBitmaps, ButtonFaceByDisplayDepth)
{
    struct Case
    {
        COLORREF face;
        int depth;
        // Wider than a COLORREF, so that -1 for a depth without a result cannot be mistaken for a
        // colour.
        LONGLONG expected;
    };
    // Only at depth 16 does each channel drop by one, as C0 to BF or 10 to 9; depths 8 and 32 pass
    // the colour through, and depth 4 yields -1.
    const Case cases[] = {{0xC0C0C0, 16, 0xBFBFBF}, {0xC0C0C0, 32, 0xC0C0C0}, {0xD0CCD0, 16, 0xCFCBCF},
                          {RGB(10, 20, 30), 16, RGB(9, 19, 29)}, {0xC0C0C0, 8, 0xC0C0C0}, {0xC0C0C0, 4, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CMainFrame::ButtonFaceForDepth(c.face, c.depth)) << c.depth;
}

// --- installed fonts ---------------------------------------------------------

TEST(MainWindowFonts, ListsMergeCharsetsExcludeExactNamesAndSortStably)
{
    MainWindow w;
    CMainFrame* f = w.Frame();
    // The array holds plain pointers, so the entries are deleted before it is emptied. Starting
    // from no fonts makes the counts independent of what the machine has installed.
    for (int i = f->m_InstalledFonts.GetSize() - 1; i >= 0; --i)
        delete f->m_InstalledFonts[i];
    f->m_InstalledFonts.RemoveAll();
    auto add = [&](const char* face, BYTE charSet, BOOL bFixed = FALSE) {
        // Zeroed first, because strncpy writes no terminator when it fills its limit; the last
        // byte of the name then stays 0.
        LOGFONT lf{};
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        lf.lfCharSet = charSet;
        f->AddEnumeratedFont(lf, TRUETYPE_FONTTYPE, bFixed);
    };
    add("beta", 0);
    add("Alpha", 0);
    add("Alpha", 204);
    add("Alpha", 161);
    add("BETA", 238);
    add("Gamma", 0);
    // Six additions make four entries: the three of Alpha merge into one with three character
    // sets, while beta and BETA differ in case and stay apart.
    ASSERT_EQ(4, f->GetFontCount());
    // Entries keep the order in which their names first came, so Alpha is at 1, after beta.
    EXPECT_EQ(3, f->GetFontName(1)->GetCharSetCount());

    QTemporaryDir dir;
    const QString path = dir.filePath("excludefonts.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Gamma\ngamma\nNoSuchFace\nalpha\n");
    // Closing writes the buffered lines out, so the exclusion code reads the complete file.
    file.close();
    f->ApplyFontExclusions(path.toUtf8().constData());
    ASSERT_EQ(3, f->GetFontCount()); // only "Gamma" matched exactly

    // The sorted list is built again after the exclusions; the one made at start-up still reflects
    // the earlier fonts.
    f->BuildSortedFontList();
    ASSERT_EQ(3, f->GetSortedFontCount());
    // The order ignores case, or BETA would come before beta; as the two compare equal, beta stays
    // ahead because it was added first.
    EXPECT_EQ(CString("Alpha"), f->GetSortedFontName(0)->FaceName());
    EXPECT_EQ(CString("beta"), f->GetSortedFontName(1)->FaceName()); // equal names keep their order
    EXPECT_EQ(CString("BETA"), f->GetSortedFontName(2)->FaceName());

    struct Case
    {
        int nCodePage;
        const char* face;
        const char* expected;
    };
    // A code page counts only if the face was added with its character set: 1250 finds set 238 on
    // BETA but not on Alpha, which gives an empty name. An unknown face is different, as it leaves
    // the caller's string untouched.
    const Case cases[] = {{1252, "Alpha", "Western"}, {1251, "Alpha", "Cyrillic"}, {437, "Alpha", ""},
                          {1250, "Alpha", ""},        {1250, "BETA", "Central European"}, {1252, "Missing", "as it was"}};
    for (const Case& c : cases) {
        f->m_nAnsiCodePage = c.nCodePage;
        CString out = "as it was";
        f->GetScriptNameForCodePage(c.face, out);
        EXPECT_EQ(CString(c.expected), out) << c.nCodePage << " " << c.face;
    }
    CString out = "as it was";
    f->GetScriptNameForCharset("Alpha", 161, out);
    EXPECT_EQ(CString("Greek"), out);
    // Alpha was never added with set 177. The string still holds Greek from the call before, so
    // the empty result shows that it was cleared.
    f->GetScriptNameForCharset("Alpha", 177, out);
    EXPECT_EQ(CString(""), out);
}

} // namespace

}  // namespace mainframe_test
