// The main window's floating windows as the user meets them: the list
// windows opened and closed from the menus and keys and following the
// document, First and Last Key Frame, the close commands the windows post,
// the hints, the bones palette, the group buttons of the palettes with their
// sub-tool bars and menus, the transform button showing the last transform,
// and the open lists and palette places kept across a restart.
#include "app/BonesDialogs.h"
#include "app/ListWindowDlgs.h"
#include "app/Registry.h"
#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "common/IntroDlg.h"
#include "model/ShapeByFrame.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/PictureButton.h"
#include "platform/Settings.h"
#include "support/ListWindowClicks.h"
#include "support/PopupChoice.h"
#include "support/TestFolders.h"
#include "support/ToolButtons.h"
#include "tools/ToolWindow.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QSettings>
#include <QToolBar>
#include <QTreeWidget>

namespace {

using qxtest::Pump;
using qxtest::ToolWindow;

// A rectangle drawn with the rectangle tool between two canvas points.
void DrawRectangle(ToolWindow& w, QPoint a, QPoint b)
{
    // Into the current frame without asking.
    if (CZivApp* pApp = QxGetZivApp())
        pApp->bAddToMovieMsg = 0;
    ASSERT_TRUE(w.ChooseMenu(32775));
    w.Drag(a, b);
}

// The mouse on a palette button: pressed at a client point, released after
// the given time (0: at once).
void PressButton(CToolbarBtn* pButton, QPoint at, int nHoldMs)
{
    QWidget* pWidget = pButton->GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(pWidget->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &press);
    if (nHoldMs > 0) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < nHoldMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(pWidget->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pWidget, &release);
    qxtest::PumpPostedAndDeleted();
}

QPoint MarkPoint(CToolbarBtn* pButton)
{
    const CRect rc = pButton->GetDrawerMarkRect();
    return QPoint(rc.left + 2, rc.top + 2);
}

// A click of the user on an entry of a tree.
void ClickTreeItem(CTreeCtrlEx* pTree, HTREEITEM hItem)
{
    qxtest::ClickTreeEntry(pTree, hItem);
}

// A click of the user on a row of an explorer window's tree.
void ClickRow(CExplorerListDlg* pWindow, int nRow)
{
    ClickTreeItem(pWindow->GetTree(), pWindow->GetRowItem(nRow));
}

// The rows of the objects list (the Shapes panel): the entries below its root.
struct ObjectsRows
{
    CShapesDlg* pPanel;
    HTREEITEM Row(int nRow) const
    {
        CTreeCtrlEx* pTree = pPanel->GetTree();
        HTREEITEM hRoot = pTree->GetRootItem();
        int n = 0;
        for (HTREEITEM h = hRoot ? pTree->GetChildItem(hRoot) : nullptr; h; h = pTree->GetNextSiblingItem(h), ++n)
            if (n == nRow)
                return h;
        return nullptr;
    }
    int GetRowCount() const
    {
        int n = 0;
        while (Row(n))
            ++n;
        return n;
    }
    BOOL IsRowSelected(int nRow) const { return Row(nRow) && pPanel->GetTree()->IsItemSelected(Row(nRow)); }
    BOOL IsWindowVisible() const { return pPanel->IsWindowVisible(); }
};

void ClickRow(const ObjectsRows* pRows, int nRow)
{
    ClickTreeItem(pRows->pPanel->GetTree(), pRows->Row(nRow));
}

// A button of a docking bar, clicked.
bool ClickBarButton(CWnd* pBar, UINT nID)
{
    QAction* pAction = qxtest::FindBarButton(pBar, nID);
    if (!pAction || !pAction->isEnabled())
        return false;
    pAction->trigger();
    qxtest::PumpPostedAndDeleted();
    return true;
}

// --- list windows -----------------------------------------------------------

TEST(ListWindows, OpenAndCloseFromMenusKeysAndCloseBoxAndFollowTheDocument)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    w.MakeFrames(3);
    const CPoint o = f->m_ptMovieOrigin;
    DrawRectangle(w, QPoint(o.x + 20, o.y + 20), QPoint(o.x + 60, o.y + 60));
    DrawRectangle(w, QPoint(o.x + 100, o.y + 20), QPoint(o.x + 140, o.y + 60));
    ASSERT_EQ(w.Current()->GetShapeCount(), 2);

    // List of Objects from the menu: the frame's objects, top first, the
    // selection marked and following a click on the canvas.
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kListOfObjects));
    auto* pShapesPanel = dynamic_cast<CShapesDlg*>(f->m_pShapesDlg);
    ASSERT_NE(pShapesPanel, nullptr);
    const ObjectsRows objects{pShapesPanel};
    const ObjectsRows* pObjects = &objects;
    EXPECT_TRUE(f->m_bShapesDlgOpen);
    EXPECT_TRUE(pObjects->IsWindowVisible());
    EXPECT_TRUE(w.MenuEntry(MainFrameIds::kListOfObjects)->isChecked());
    ASSERT_EQ(pObjects->GetRowCount(), 2);
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kSelectObjects));
    w.Click(QPoint(o.x + 40, o.y + 40));
    EXPECT_TRUE(w.Current()->GetShape(0)->IsSelected());
    EXPECT_FALSE(pObjects->IsRowSelected(0)); // top row: the second rectangle
    EXPECT_TRUE(pObjects->IsRowSelected(1));
    // A click in the list selects on the canvas.
    ClickRow(pObjects, 0);
    EXPECT_TRUE(w.Current()->GetShape(1)->IsSelected());
    EXPECT_FALSE(w.Current()->GetShape(0)->IsSelected());

    // List of Key Frames; Last and First Key Frame move the mark; a pick
    // in the list changes the frame.
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kListOfKeyFrames));
    auto* pFrames = dynamic_cast<CExplorerListDlg*>(f->m_pFramesDlg);
    ASSERT_NE(pFrames, nullptr);
    ASSERT_EQ(pFrames->GetRowCount(), 3);
    EXPECT_TRUE(pFrames->IsRowMarked(0));
    // The navigation bar's First and Last Key Frame buttons.
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(ClickBarButton(f->m_pNavBar, MainFrameIds::kFirstKeyFrame)); // disabled on the first
    ASSERT_TRUE(ClickBarButton(f->m_pNavBar, MainFrameIds::kLastKeyFrame));
    EXPECT_EQ(f->m_nCurrentKeyFrame, 2);
    EXPECT_TRUE(pFrames->IsRowMarked(2));
    EXPECT_EQ(pObjects->GetRowCount(), 0); // the objects of the new frame
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(ClickBarButton(f->m_pNavBar, MainFrameIds::kLastKeyFrame));
    ASSERT_TRUE(ClickBarButton(f->m_pNavBar, MainFrameIds::kFirstKeyFrame));
    EXPECT_EQ(f->m_nCurrentKeyFrame, 0);
    EXPECT_TRUE(pFrames->IsRowMarked(0));
    EXPECT_EQ(pObjects->GetRowCount(), 2);
    ClickRow(pFrames, 1);
    EXPECT_EQ(f->m_nCurrentKeyFrame, 1);

    // F9 closes the objects list; the close box of the key frames list posts
    // its close command, and a second close command finds nothing to close.
    w.PressKey(Qt::Key_F9);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pShapesDlg, nullptr);
    EXPECT_FALSE(f->m_bShapesDlgOpen);
    EXPECT_FALSE(w.MenuEntry(MainFrameIds::kListOfObjects)->isChecked());
    pFrames->GetWidget()->close();
    f->PostMessage(WM_COMMAND, 548, 0);
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pFramesDlg, nullptr);
    EXPECT_FALSE(f->m_bFramesDlgOpen);

    // Nothing opens in bones mode or while playing, and the entries say so.
    for (BOOL CMainFrame::*pState : {&CMainFrame::m_bBonesMode, &CMainFrame::m_bPlaying}) {
        f->*pState = 1;
        EXPECT_FALSE(w.MenuEntry(MainFrameIds::kListOfObjects)->isEnabled());
        f->SendMessage(WM_COMMAND, MainFrameIds::kListOfObjects, 0);
        EXPECT_EQ(f->m_pShapesDlg, nullptr);
        f->*pState = 0;
    }
}

TEST(ListWindows, ScenesAndPagesListTheScenesAndGoToThem)
{
    ToolWindow w(QX_SKILL_JQUERY_MOBILE);
    CMainFrame* f = w.Frame();
    CZivDoc* pDoc = w.Doc();
    w.MakeFrames(2);
    // Two pages of one key frame each.
    pDoc->GetScene(0)->SetFrameCount(1);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(1);
    pDoc->AddScene(pSecond);
    ASSERT_EQ(pDoc->GetSceneCount(), 2);

    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kListOfPages));
    auto* pPages = dynamic_cast<CExplorerListDlg*>(f->m_pPagesDlg);
    ASSERT_NE(pPages, nullptr);
    EXPECT_TRUE(dynamic_cast<CPagesDlg*>(pPages));
    ASSERT_EQ(pPages->GetRowCount(), 2);
    EXPECT_EQ(pPages->GetRowText(1), CString("Second"));
    EXPECT_TRUE(pPages->IsRowSelected(0));
    ClickRow(pPages, 1);
    EXPECT_EQ(pDoc->GetCurrentScene(), 1);
    EXPECT_EQ(f->m_nCurrentKeyFrame, 1);
    EXPECT_TRUE(pPages->IsRowSelected(1));
    // The command toggles.
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kListOfPages));
    EXPECT_EQ(f->m_pPagesDlg, nullptr);

    // The List of Scenes (Shift+F2) opens only for a document with scenes;
    // with several scenes the key frames list is the one grouped by scene.
    f->SendMessage(WM_COMMAND, MainFrameIds::kListOfScenes, 0);
    if (pDoc->UsesScenes()) {
        ASSERT_NE(dynamic_cast<CExplorerListDlg*>(f->m_pScenesDlg), nullptr);
        EXPECT_EQ(dynamic_cast<CExplorerListDlg*>(f->m_pScenesDlg)->GetRowCount(), 2);
        f->SendMessage(WM_COMMAND, 928, 0);
        EXPECT_EQ(f->m_pScenesDlg, nullptr);
    } else {
        EXPECT_EQ(f->m_pScenesDlg, nullptr);
    }
    f->SendMessage(WM_COMMAND, MainFrameIds::kListOfKeyFrames, 0);
    ASSERT_NE(f->m_pFramesDlg, nullptr);
    EXPECT_EQ(dynamic_cast<CFramesScenesDlg*>(f->m_pFramesDlg) != nullptr, pDoc->UsesScenes() != FALSE);
}

// --- closing ---------------------------------------------------------------

// A floating window that frees itself when it goes, as the program's do.
class CStandInWindow : public CDialog
{
public:
    explicit CStandInWindow(CWnd* pParent) : CDialog(100, pParent) {}

protected:
    void BuildControls() override { SetTemplate("Stand-in", 80, 40); }
    void PostNcDestroy() override
    {
        CDialog::PostNcDestroy();
        delete this;
    }
};

TEST(FloatingWindows, EachCloseCommandClosesItsWindowOnceAndKeepsWhatItMust)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    struct Case
    {
        UINT nCommand;
        CWnd* CMainFrame::*pSlot;
        BOOL CMainFrame::*pFlag; // null: the window has none
    };
    const Case cases[] = {
        {601, &CMainFrame::m_pShapesDlg, &CMainFrame::m_bShapesDlgOpen},
        {548, &CMainFrame::m_pFramesDlg, &CMainFrame::m_bFramesDlgOpen},
        {928, &CMainFrame::m_pScenesDlg, &CMainFrame::m_bScenesDlgOpen},
        {6222, &CMainFrame::m_pPagesDlg, &CMainFrame::m_bPagesDlgOpen},
        {947, &CMainFrame::m_pSymbolLibrary, &CMainFrame::m_bSymbolLibraryOpen},
        {639, &CMainFrame::m_pScoreDlg, &CMainFrame::m_bScoreDlgOpen},
        {499, &CMainFrame::m_pPropertiesDlg, &CMainFrame::m_bPropertiesShown},
        {750, &CMainFrame::m_pAllObjectsDlg, &CMainFrame::m_bAllObjectsDlgOpen},
        {953, &CMainFrame::m_pGuideWizard, &CMainFrame::m_bGuideOpen},
        {1015, &CMainFrame::m_pFloatingHelpDlg, &CMainFrame::m_bFloatingHelpOpen},
        {839, &CMainFrame::m_pSwfImportProgress, nullptr},
        {547, &CMainFrame::m_pDropShadowDlg, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        auto* pWindow = new CStandInWindow(f);
        ASSERT_TRUE(pWindow->Create(100, f));
        pWindow->SetWindowPos(nullptr, -10, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        f->*c.pSlot = pWindow;
        if (c.pFlag)
            f->*c.pFlag = 1;
        // The window and its title both say close.
        f->PostMessage(WM_COMMAND, c.nCommand, 0);
        f->PostMessage(WM_COMMAND, c.nCommand, 0);
        qxtest::PumpPostedAndDeleted();
        EXPECT_EQ(f->*c.pSlot, nullptr);
        if (c.pFlag) {
            EXPECT_FALSE(f->*c.pFlag);
        }
        // Without its window the command changes nothing, the flag included.
        if (c.pFlag) {
            f->*c.pFlag = 1;
            f->SendMessage(WM_COMMAND, c.nCommand, 0);
            EXPECT_TRUE(f->*c.pFlag);
            f->*c.pFlag = 0;
        }
    }
    // The properties panel is reopened where it was closed, off the screen or not.
    ASSERT_NE(QxGetZivApp(), nullptr);
    EXPECT_EQ(QxGetZivApp()->nXPropertyDlg, -10);
    EXPECT_EQ(QxGetZivApp()->nYPropertyDlg, 600);
}

TEST(FloatingWindows, HintsOpenAtTheirPlaceAndReplaceEachOther)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program"; // where the hints' pages are
    // Insert > Add Button makes the new button and offers the button states' hint.
    ASSERT_TRUE(w.ChooseMenu(33221));
    qxtest::PumpPostedAndDeleted();
    auto* pHint = dynamic_cast<CFloatingHelpDlg*>(f->m_pFloatingHelpDlg);
    ASSERT_NE(pHint, nullptr);
    EXPECT_TRUE(f->m_bFloatingHelpOpen);
    EXPECT_TRUE(pHint->IsWindowVisible());
    CRect rc;
    pHint->GetWindowRect(&rc);
    CPoint place(250, 5);   // from the canvas's top left corner
    f->GetView()->ClientToScreen(&place);
    EXPECT_EQ(rc.TopLeft(), place);
    EXPECT_TRUE(pHint->GetPagePath().Right(32) == "help/Context Help/buttonhint.htm") << pHint->GetPagePath().GetString();

    // The video hint takes its place.
    f->PostMessage(WM_COMMAND, 762, 0);
    qxtest::PumpPostedAndDeleted();
    auto* pVideo = dynamic_cast<CHtml5VideoFloatingHelpDlg*>(f->m_pFloatingHelpDlg);
    ASSERT_NE(pVideo, nullptr);
    EXPECT_EQ(pVideo->GetPageStringId(), 126u);
    // Its close box closes it.
    pVideo->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pFloatingHelpDlg, nullptr);
    EXPECT_FALSE(f->m_bFloatingHelpOpen);

    // No hint in bones mode.
    f->m_bBonesMode = 1;
    f->SendMessage(WM_COMMAND, 1016, 0);
    EXPECT_EQ(f->m_pFloatingHelpDlg, nullptr);
    f->m_bBonesMode = 0;
}

TEST(FloatingWindows, BonesPaletteIsMadeShownHiddenAndClosed)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    f->ShowBonesPalette();
    CWnd* pPalette = f->m_pBonesTools;
    ASSERT_NE(pPalette, nullptr);
    EXPECT_TRUE(pPalette->IsWindowVisible());
    f->HideBonesPalette();
    EXPECT_FALSE(pPalette->IsWindowVisible());
    // Views > Tools in bones mode shows it again, the same window.
    f->m_bBonesMode = 1;
    f->SendMessage(WM_COMMAND, 32927, 0);
    EXPECT_EQ(f->m_pBonesTools, pPalette);
    EXPECT_TRUE(pPalette->IsWindowVisible());
    f->m_bBonesMode = 0;
    f->CloseBonesPalette();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pBonesTools, nullptr);
}

// --- group buttons -----------------------------------------------------------

class GroupButtons : public ::testing::Test
{
protected:
    void Open(int nLevel, int nIconSubmenu)
    {
        m_w = std::make_unique<ToolWindow>(nLevel);
        ASSERT_NE(QxGetZivApp(), nullptr);
        QxGetZivApp()->nIconSize = 0;
        QxGetZivApp()->nIconSubmenu = nIconSubmenu;
        f = m_w->Frame();
        f->CreateToolPalette();
        qxtest::PumpPostedAndDeleted();
    }
    void TearDown() override
    {
        if (QxGetZivApp())
            QxGetZivApp()->nIconSubmenu = 0;
        m_w.reset();
    }
    // The bones level with a rectangle drawn; the answer is the cartooning
    // palette's points button, null without it.
    CToolbarBtn* OpenBonesWithRectangle(int nIconSubmenu)
    {
        Open(QX_SKILL_BONES, nIconSubmenu);
        const CPoint o = f->m_ptMovieOrigin;
        DrawRectangle(*m_w, QPoint(o.x + 20, o.y + 20), QPoint(o.x + 60, o.y + 60));
        return f->m_pToolsC ? f->m_pToolsC->GetButton(1460) : nullptr;
    }
    CToolsDlgBase* Palette() const
    {
        for (CToolsDlgBase* p : {f->m_pToolsA, f->m_pToolsC, f->m_pToolsM, f->m_pToolsJ})
            if (p)
                return p;
        return nullptr;
    }

    std::unique_ptr<ToolWindow> m_w;
    CMainFrame* f = nullptr;
};

TEST_F(GroupButtons, MarkOrHoldFloatsTheGroupsBarBesideTheButtonAndOnlyOne)
{
    Open(QX_SKILL_ADVANCED, 1);
    CToolbarBtn* pClips = Palette()->GetButton(1487);
    // (The imports button stays grey while no import runs; the shapes button is live.)
    CToolbarBtn* pShapes = Palette()->GetButton(1462);
    ASSERT_NE(pClips, nullptr);
    ASSERT_NE(pShapes, nullptr);
    EXPECT_TRUE(pClips->HasDrawer());
    EXPECT_FALSE(Palette()->GetButton(1460)->HasDrawer()); // a drawer only on the cartooning palette
    f->m_nCurrentTool = MainFrameIds::kSelectObjects;

    PressButton(pClips, MarkPoint(pClips), 0);
    CSubMenuBar* pBar = f->m_pSubToolBar;
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 706);
    EXPECT_EQ(f->m_nSubToolBarId, 706);
    EXPECT_EQ(pBar->GetCommands(), (std::vector<UINT>{33082, 33081}));
    EXPECT_EQ(pBar->GetCount(), 2);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(f->m_nCurrentTool, 0);
    CRect rcButton, rcBar;
    pClips->GetWindowRect(&rcButton);
    pBar->GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.TopLeft(), CPoint(rcButton.right - 3, rcButton.top + rcButton.Height() / 2));

    // Held 250 ms: the shapes bar takes the place of the first.
    PressButton(pShapes, QPoint(3, 3), 400);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    EXPECT_EQ(f->m_pSubToolBar->GetDlgCtrlID(), 143);
    EXPECT_EQ(f->m_pSubToolBar->GetCount(), 7);
    int nBars = 0;
    for (QToolBar* pToolBar : f->GetWidget()->findChildren<QToolBar*>())
        if (CWnd* pWnd = CWnd::FromWidget(pToolBar); dynamic_cast<CSubMenuBar*>(pWnd))
            ++nBars;
    EXPECT_EQ(nBars, 1);

    // Ending the canvas mode removes it.
    ASSERT_TRUE(m_w->ChooseMenu(MainFrameIds::kSelectObjects));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pSubToolBar, nullptr);
    EXPECT_EQ(f->m_nSubToolBarId, 0);

    // While a movie plays the group is not offered.
    f->m_bPlaying = 1;
    f->OnPaletteMakeSpriteButton();
    EXPECT_EQ(f->m_pSubToolBar, nullptr);
    f->m_bPlaying = 0;

    // Without a palette the bar is made but not shown.
    f->CloseAllToolPalettes();
    qxtest::PumpPostedAndDeleted();
    f->OnPaletteLibrariesButton();
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    EXPECT_FALSE(f->m_pSubToolBar->IsWindowVisible());
}

TEST_F(GroupButtons, TheBarsCommandsChooseTheToolAndAShortClickRunsTheButtons)
{
    CToolbarBtn* pPoints = OpenBonesWithRectangle(1);
    ASSERT_NE(pPoints, nullptr);
    ASSERT_TRUE(pPoints->HasDrawer());

    // A short click runs the button's own command: the point tool of the scope.
    f->m_nCurrentTool = MainFrameIds::kSelectObjects;
    PressButton(pPoints, QPoint(3, 3), 0);
    EXPECT_EQ(f->m_nCurrentTool, static_cast<int>(MainFrameIds::kSelectPoints));
    EXPECT_EQ(f->m_pSubToolBar, nullptr);

    // The bar's "Select/move bones point" chooses the joint tool and the bar goes.
    PressButton(pPoints, MarkPoint(pPoints), 0);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    auto* pToolBar = qobject_cast<QToolBar*>(f->m_pSubToolBar->GetWidget());
    ASSERT_NE(pToolBar, nullptr);
    ASSERT_EQ(pToolBar->actions().size(), 2);
    pToolBar->actions().at(1)->trigger();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_nCurrentTool, static_cast<int>(MainFrameIds::kSelectJoints));
    EXPECT_EQ(f->m_pSubToolBar, nullptr);

}

// With menus instead of bars.
class GroupMenus : public GroupButtons
{
};

TEST_F(GroupMenus, TheMenuOpensBesideTheButtonAndItsEntryChoosesTheTool)
{
    CToolbarBtn* pPoints = OpenBonesWithRectangle(0);
    ASSERT_NE(pPoints, nullptr);
    // The menu opens 10 pixels right of the button and 5 above its bottom;
    // its first entry, "Select/move shape point", chooses the point tool,
    // and no bar id is kept.
    constexpr UINT kShapePointEntry = 677;
    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { PressButton(pPoints, MarkPoint(pPoints), 0); }, kShapePointEntry);
    qxtest::PumpPostedAndDeleted();
    ASSERT_FALSE(offered.entries.empty());
    EXPECT_EQ(offered.entries.front().first, kShapePointEntry);
    ASSERT_TRUE(offered.bChosen);
    CRect rcButton;
    pPoints->GetWindowRect(&rcButton);
    EXPECT_EQ(offered.at, QPoint(rcButton.right + 10, rcButton.bottom - 5));
    EXPECT_EQ(f->m_nSubToolBarId, 0);
    EXPECT_EQ(f->m_pSubToolBar, nullptr);
    EXPECT_EQ(f->m_nCurrentTool, static_cast<int>(MainFrameIds::kSelectPoints));
}

// --- the transform button ----------------------------------------------------

TEST(TransformButton, ShowsTheLastTransformChosen)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(QxGetZivApp(), nullptr);
    QxGetZivApp()->nIconSize = 0;
    f->CreateToolPalette();
    CToolsDlgBase* pPalette = f->m_pToolsA;
    ASSERT_NE(pPalette, nullptr);
    const CPoint o = f->m_ptMovieOrigin;
    DrawRectangle(w, QPoint(o.x + 20, o.y + 20), QPoint(o.x + 60, o.y + 60));
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kSelectObjects));
    w.Click(QPoint(o.x + 40, o.y + 40));
    EXPECT_EQ(pPalette->GetButtonCommand(1468), MainFrameIds::kScaleOverlay);
    for (UINT nID : {MainFrameIds::kRotateOverlay, MainFrameIds::kSlantOverlay, MainFrameIds::kSquishOverlay,
                     MainFrameIds::kPerspectiveOverlay, MainFrameIds::kScaleOverlay}) {
        ASSERT_TRUE(w.ChooseMenu(nID)) << nID;
        EXPECT_EQ(pPalette->GetButtonCommand(1468), nID);
        EXPECT_EQ(f->m_nCurrentOverlay, static_cast<int>(nID));
    }
    // The flips show themselves there too; the quarter turns do not.
    for (UINT nID : {32811u, 32812u}) {
        ASSERT_TRUE(w.ChooseMenu(nID)) << nID;
        EXPECT_EQ(pPalette->GetButtonCommand(1468), nID);
    }
    ASSERT_TRUE(w.ChooseMenu(32813u));
    EXPECT_EQ(pPalette->GetButtonCommand(1468), 32812u);
    // The button then runs the transform it shows.
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kRotateOverlay));
    ASSERT_TRUE(w.ChooseMenu(MainFrameIds::kSelectObjects));
    w.Click(QPoint(o.x + 40, o.y + 40));
    ASSERT_EQ(f->m_nCurrentOverlay, 0);
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    qxtest::ClickToolButton(pPalette->GetButton(1468));
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_nCurrentOverlay, static_cast<int>(MainFrameIds::kRotateOverlay));

    // The numeric window's close box closes it.
    ASSERT_TRUE(w.ChooseMenu(33077));
    ASSERT_NE(f->m_pNumericTransform, nullptr);
    f->m_pNumericTransform->GetWidget()->close();
    qxtest::PumpPostedAndDeleted();
    EXPECT_EQ(f->m_pNumericTransform, nullptr);
    EXPECT_FALSE(f->m_bNumericTransformOpen);
}

// --- kept for the next start -------------------------------------------------

TEST(FloatingWindowsRestart, OpenListsAndPlacesOfListsAndPaletteComeBack)
{
    QSettings store(QString::fromUtf8(Settings::FileOfKey(QX_PREFERENCES_KEY).GetString()), QSettings::IniFormat);
    ASSERT_NE(store.fileName().indexOf(qxtest::ConfigFolder().c_str()), -1);
    store.clear();
    store.sync();
    CRegistry registry(HKEY_CURRENT_USER);
    // No getting-started question.
    registry.WriteDword(QX_PREFERENCES_KEY, "bDontAskGuideWizard", 1);
    registry.WriteDword(QX_PREFERENCES_KEY, "nSkillLevel", QX_SKILL_ADVANCED);
    const CDialog::ModalDriver previousDriver = CDialog::SetModalDriver([](CDialog&) {});
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* f = dynamic_cast<CMainFrame*>(app.GetDocTemplate()->GetFrame());
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->m_bShapesDlgOpen);
        ASSERT_TRUE(qxtest::ChooseMenuEntry(f, MainFrameIds::kListOfObjects));
        ASSERT_TRUE(qxtest::ChooseMenuEntry(f, MainFrameIds::kListOfKeyFrames));
        ASSERT_TRUE(qxtest::ChooseMenuEntry(f, MainFrameIds::kListOfKeyFrames)); // closed again
        ASSERT_NE(f->m_pShapesDlg, nullptr);
        f->m_pShapesDlg->SetWindowPos(nullptr, 321, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ASSERT_NE(f->m_pToolsA, nullptr);
        f->m_pToolsA->SetWindowPos(nullptr, 77, 88, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The close box of the main window.
        f->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        app.ExitInstance();
    }
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* f = dynamic_cast<CMainFrame*>(app.GetDocTemplate()->GetFrame());
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->m_bShapesDlgOpen);
        EXPECT_FALSE(f->m_bFramesDlgOpen);
        ASSERT_NE(f->m_pShapesDlg, nullptr);
        CRect rc;
        f->m_pShapesDlg->GetWindowRect(&rc);
        EXPECT_EQ(rc.TopLeft(), CPoint(321, 222));
        ASSERT_NE(f->m_pToolsA, nullptr);
        EXPECT_TRUE(f->m_pToolsA->IsWindowVisible());
        f->m_pToolsA->GetWindowRect(&rc);
        EXPECT_EQ(rc.TopLeft(), CPoint(77, 88));
        f->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        app.ExitInstance();
    }
    CDialog::SetModalDriver(previousDriver);
    QxSetMainFrame(nullptr);
    QxSetDocument(nullptr);
}

} // namespace
