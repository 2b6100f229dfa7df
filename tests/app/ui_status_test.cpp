// What the main window tells the author outside the canvas: the navigation
// bar after a change of key frame, the status bar texts of the pointer and
// the selection, the prompts of menu entries and bar buttons, and the
// selection carried from one key frame to the next.
#include "app/MainFrame.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/IntroDlg.h"
#include "model/EditStyle.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/CommandPrompt.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/StatusTip.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/ModelDoubles.h"
#include "view/ZivView.h"

#include "../model/ShapeFixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A main window with its canvas view and a new document of three key
// frames, made as the application makes them.
class UiWindow
{
public:
    explicit UiWindow(int nSkillLevel = 33096)
    {
        QxApp().nSkillLevel = nSkillLevel;
        m_pTemplate = qxtest::OpenProgramWindow(m_pDoc, m_pFrame);
    }
    ~UiWindow()
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow();
        m_pTemplate.reset();
        QxApp().nSkillLevel = 33096;
    }
    CMainFrame* Frame() const { return m_pFrame; }
    CZivDoc* Doc() const { return m_pDoc; }

    // Three key frames in the one scene.
    void MakeThreeFrames()
    {
        m_pDoc->AppendNewKeyFrame();
        m_pDoc->AppendNewKeyFrame();
        if (CScene* pScene = m_pDoc->GetScene(0))
            pScene->SetFrameCount(3);
    }

private:
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CZivDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

void Pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QAction* FindMenuAction(const QList<QAction*>& actions, UINT nID)
{
    for (QAction* pAction : actions) {
        if (QMenu* pMenu = pAction->menu()) {
            if (QAction* pFound = FindMenuAction(pMenu->actions(), nID))
                return pFound;
        } else if (!pAction->isSeparator() && pAction->data().toUInt() == nID) {
            return pAction;
        }
    }
    return nullptr;
}

// --- navigation bar ----------------------------------------------------------

TEST(UiNavigationBar, FollowsTheCurrentKeyFrame)
{
    UiWindow w;
    ASSERT_NE(nullptr, w.Frame());
    ASSERT_NE(nullptr, w.Frame()->m_pNavBar);
    w.MakeThreeFrames();
    w.Doc()->m_nFrameRate = 2;
    w.Doc()->m_nDefaultTweens = 2;
    for (int i = 0; i < 3; ++i)
        w.Doc()->GetKeyFrame(i)->SetTweenUnit(0); // lengths in tweens
    w.Frame()->RefreshNavBar();
    CNavBar* pBar = w.Frame()->m_pNavBar;
    int nMin = 0, nMax = 0;
    pBar->GetFrameRange(&nMin, &nMax);
    EXPECT_EQ(1, nMin);
    EXPECT_EQ(3, nMax);

    struct Case
    {
        int frame;
        const char* caption;
        const char* time;
        int pos;
        UINT arrows; // 1 left arrow off, 2 right arrow off
    };
    // Each key frame spans its two tweens and itself: 3 frames at 2 a second.
    const Case cases[] = {
        {1, " Key frame 2", " 1.5 sec", 2, 0},
        {2, " Key frame 3", " 3.0 sec", 3, 2},
        {0, " Key frame 1", " 0.0 sec", 1, 1},
        {7, " Key frame 3", " 3.0 sec", 3, 2},
    };
    for (const Case& c : cases) {
        w.Frame()->SetCurrentKeyFrame(c.frame, 0, 0, 0, 1, 1, 0);
        EXPECT_EQ(CString(c.caption), pBar->GetFrameText()) << c.frame;
        EXPECT_EQ(CString(c.time), pBar->GetElapsedText()) << c.frame;
        EXPECT_EQ(c.pos, pBar->GetFramePos()) << c.frame;
        EXPECT_EQ(c.arrows, pBar->GetFrameArrows()) << c.frame;
        EXPECT_EQ(CString(" 2 tweens"), pBar->GetTweenText()) << c.frame;
    }
}

TEST(UiNavigationBar, OneFrameLeavesOnlyTheLeftArrowOffAndNoFrameRateNoTime)
{
    UiWindow w;
    ASSERT_NE(nullptr, w.Frame()->m_pNavBar);
    w.Doc()->m_nFrameRate = 0;
    w.Frame()->RefreshNavBar();
    EXPECT_EQ(1u, w.Frame()->m_pNavBar->GetFrameArrows());
    EXPECT_EQ(CString(" Key frame 1"), w.Frame()->m_pNavBar->GetFrameText());
    EXPECT_EQ(CString(), w.Frame()->FormatNavFrameTime());
}

TEST(UiNavigationBar, WithoutTheBarTheDocumentStillLearnsTheFrameCount)
{
    UiWindow w(779); // the Wizards level has no navigation bar
    ASSERT_NE(nullptr, w.Frame());
    EXPECT_EQ(nullptr, w.Frame()->m_pNavBar);
    EXPECT_EQ(1, w.Frame()->GetNavScrollPos());
    w.Frame()->SetNavScrollRange(1, 4, 1);
    if (w.Doc()->UsesScenes()) {
        EXPECT_EQ(4, w.Doc()->GetScene(w.Doc()->GetCurrentScene())->GetFrameCount());
    }
}

// --- status bar --------------------------------------------------------------

TEST(UiStatusBar, PointerStageBorderAndSelectionTexts)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    // Zoom 1, origin (0, 0): the 550 x 300 stage lies at (29, 53)-(579, 353).
    f->m_fZoom = 1.0f;
    f->m_ptMovieOrigin = CPoint(0, 0);
    f->UpdateMovieFrameRect(f->m_ptMovieOrigin, f->m_fZoom);
    ASSERT_EQ(CRect(29, 53, 579, 353), f->m_rcMovieFrame);
    f->ResetDragBounds();
    f->ResetDrawBounds();

    struct Case
    {
        int x, y;
        const char* text;
    };
    const Case cases[] = {
        {129, 153, "  Mouse: (100, 100)"},
        {29, 53, "  Movie Frame: 550 x 300"},   // the corner
        {300, 355, "  Movie Frame: 550 x 300"}, // two pixels below the bottom edge
        {300, 356, "  Mouse: (271, 303)"},
        {-8000, 0, "  Mouse: (-5000, -53)"},    // clamped
        {200000, 10, ""},                       // out of reach: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text), f->FormatCursorPosition(CPoint(c.x, c.y))) << c.x << "," << c.y;

    // A selection being moved: its box in movie coordinates and its size.
    const float box[4] = {129.0f, 229.0f, 153.0f, 203.0f};
    std::copy(box, box + 4, f->m_rcDragBounds);
    EXPECT_EQ(CString("  Mouse: (100, 100)  Selection: (100.0, 100.0) x (200.0, 150.0)  W=100.0,  H=50.0"),
              f->FormatCursorPosition(CPoint(129, 153)));
    EXPECT_EQ(CString("  Selection: (100.0, 100.0) x (200.0, 150.0)  W=100.0,  H=50.0"), f->FormatSelectionSize());
    // A value beyond the limit hides it and every later one, and the size.
    f->m_rcDragBounds[1] = 200000.0f;
    EXPECT_EQ(CString("  Mouse: (100, 100)  Selection: (100.0, 100.0) x (***, ***)"),
              f->FormatCursorPosition(CPoint(129, 153)));
    f->ResetDragBounds();
    EXPECT_EQ(CString(), f->FormatSelectionSize());

    // At zoom 2 the pointer has a decimal.
    f->m_fZoom = 2.0f;
    f->UpdateMovieFrameRect(CPoint(0, 0), 2.0f);
    ASSERT_EQ(CPoint(58, 106), f->m_rcMovieFrame.TopLeft());
    EXPECT_EQ(CString("  Mouse: (15.0, 10.5)"), f->FormatCursorPosition(CPoint(88, 127)));
}

TEST(UiStatusBar, DrawingPointDragAndScaleRotationTexts)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    f->m_fZoom = 1.0f;
    f->UpdateMovieFrameRect(CPoint(0, 0), 1.0f);
    f->ResetDragBounds();
    f->ResetDrawBounds();
    const CPoint pointer(129, 153); // movie (100, 100)

    // A shape being drawn shows its box.
    const float box[4] = {129.0f, 229.0f, 153.0f, 203.0f};
    std::copy(box, box + 4, f->m_rcDrawBounds);
    f->m_bVertexDrag = 1;
    EXPECT_EQ(CString("  Mouse: (100, 100)  Dragging: (100.0, 100.0) x (200.0, 150.0)  W=100.0,  H=50.0"),
              f->FormatCursorPosition(pointer));
    f->m_bVertexDrag = 0;
    f->ResetDrawBounds();

    // A dragged point shows where it is, under a point tool only.
    f->m_fDragInfo[0] = 139.0f;
    f->m_fDragInfo[1] = 163.5f;
    f->m_fDragInfo[2] = 1.0f;
    f->m_nCurrentTool = MainFrameIds::kSelectPoints;
    EXPECT_EQ(CString("  Mouse: (100, 100)  Selection: (110.0, 110.5)"), f->FormatCursorPosition(pointer));
    f->m_nCurrentTool = MainFrameIds::kSelectObjects;
    EXPECT_EQ(CString("  Mouse: (100, 100)"), f->FormatCursorPosition(pointer));

    // The scale and rotation of a selection: a leading zero is dropped in
    // the pointer's text, and only a leading one.
    std::copy(box, box + 4, f->m_rcDragBounds);
    f->m_bHasSelectionBounds = 1;
    const float values[4] = {0.5f, 1.0f, 10.25f, -0.5f};
    std::copy(values, values + 4, f->m_rcSelectionBounds);
    EXPECT_EQ(CString("  Mouse: (100, 100)  Selection: (100.0, 100.0) x (200.0, 150.0)  W=100.0,  H=50.0"
                      "  Scale/Rot: Sx=.50 Sy=1.00 Rb=10.25 Rc=-.50"),
              f->FormatCursorPosition(pointer));
    EXPECT_EQ(CString("  Selection: (100.0, 100.0) x (200.0, 150.0)  W=100.0,  H=50.0"
                      "  Scale/Rot: Sx=0.5 Sy=1.0 Rb=10.2 Rc=-0.5"),
              f->FormatSelectionSize());
    f->m_bHasSelectionBounds = 0;
}

TEST(UiStatusBar, PaneZeroKeepsItsTextWhileAMoviePlays)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    f->UpdateMovieFrameRect(CPoint(0, 0), 1.0f);
    f->ShowCursorPosition(CPoint(129, 153));
    EXPECT_EQ(CString("  Mouse: (100, 100)"), f->GetStatusBar().GetPaneText(0));
    f->SetStatusText("Rotate");
    EXPECT_EQ(CString("  Rotate"), f->GetStatusBar().GetPaneText(0));
    f->m_bPlaying = 1;
    f->ShowCursorPosition(CPoint(300, 200));
    f->SetStatusText("other");
    EXPECT_EQ(CString("  Rotate"), f->GetStatusBar().GetPaneText(0));
    f->m_bPlaying = 0;
}

// --- selection queries and bar anchors ----------------------------------------

TEST(UiSelectionQueries, ExactlyOneSelectedObjectOfTheKind)
{
    UiWindow w;
    CZivDoc* pDoc = w.Doc();
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    CKeyFrame* pFrame = pDoc->GetKeyFrame(0);
    std::vector<ShapeByFrame*> rects, clips;
    for (int i = 0; i < 2; ++i) {
        qxtest::DrawnShape drawn = qxtest::MakeRectangle();
        pDoc->GetMainMovie()->AddShapeParent(drawn.definition.release());
        rects.push_back(drawn.shape.get());
        ASSERT_TRUE(pFrame->AddShape(drawn.shape.release()));
        auto* pClip = new CShapeSprite(i == 0 ? "mcA" : "mcB");
        pClip->InitMovie(pDoc);
        pClip->AssignNextLevelIn(pDoc->GetMainMovie());
        pDoc->AddShapeParent(pClip);
        clips.push_back(new CSpriteByFrame(pClip));
        ASSERT_TRUE(pFrame->AddShape(clips.back()));
    }
    struct Case
    {
        std::vector<ShapeByFrame*> selected;
        BOOL bObject, bSprite;
    };
    const Case cases[] = {
        {{}, FALSE, FALSE},
        {{rects[0]}, TRUE, FALSE},
        {{rects[0], rects[1]}, FALSE, FALSE},
        {{clips[0]}, TRUE, TRUE},
        {{clips[0], rects[1]}, FALSE, TRUE}, // one clip among the selection
        {{clips[0], clips[1]}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            pFrame->GetShape(i)->Deselect();
        for (ShapeByFrame* pShape : c.selected)
            pShape->Select();
        EXPECT_EQ(c.bObject, f->HasSingleSelectedObject()) << c.selected.size();
        EXPECT_EQ(c.bSprite, f->HasSingleSelectedSprite()) << c.selected.size();
        EXPECT_FALSE(f->HasSingleSelectedGroup());
    }
}

TEST(UiBarAnchors, BelowTheButtonOfTheFirstBarSearched)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    f->GetWidget()->show();
    Pump();
    constexpr UINT kUndo = 57643, kNew = 57600;
    // Undo is on the lists bar: the point hangs just below it.
    CTopToolBar* pLists = f->GetDockingBar(BarIds::kListsBarA);
    ASSERT_NE(nullptr, pLists);
    CRect rcButton, rcBar;
    ASSERT_TRUE(pLists->GetButtonScreenRect(kUndo, rcButton));
    pLists->GetWindowRect(rcBar);
    CPoint pt(-1, -1);
    f->GetBarButtonAnchor(kUndo, pt);
    EXPECT_EQ(CPoint(rcButton.left + 6, rcBar.bottom + 1), pt);
    // A command no bar holds leaves the point.
    pt = CPoint(-1, -1);
    f->GetBarButtonAnchor(33071, pt);
    EXPECT_EQ(CPoint(-1, -1), pt);
    // With the button bar shown only it is searched.
    f->ShowDockingBar(BarIds::kSymbolBar, TRUE, 0);
    Pump();
    ASSERT_NE(nullptr, f->GetDockingBar(BarIds::kSymbolBar));
    f->GetBarButtonAnchor(kNew, pt);
    EXPECT_EQ(CPoint(-1, -1), pt);
    f->GetBarButtonAnchor(kUndo, pt);
    EXPECT_NE(CPoint(-1, -1), pt);
    f->ShowDockingBar(BarIds::kSymbolBar, FALSE, 0);
}

// --- prompts -----------------------------------------------------------------

TEST(UiPrompts, StatusTextAndToolTipOfAnId)
{
    struct Case
    {
        UINT nID;
        const char* status;
        const char* tip;
    };
    const Case cases[] = {
        {32991, "Select the previously selected objects or points", "Last Selection"},
        {4133, "Pan the View", "Pan the View"}, // a tip alone serves as the status text
        {32839, "No pan", ""},                 // a status text without a tip
        {1, "", ""},                            // no prompt at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.status), AfxCommandStatusText(c.nID)) << c.nID;
        EXPECT_EQ(CString(c.tip), AfxCommandToolTip(c.nID)) << c.nID;
    }
}

TEST(UiPrompts, MenuEntriesBarButtonsAndBarControlsCarryThem)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    auto* pWindow = qobject_cast<QMainWindow*>(f->GetWidget());
    ASSERT_NE(nullptr, pWindow);
    ASSERT_NE(nullptr, pWindow->menuBar());

    // A hovered menu entry puts its status text in the status bar.
    QAction* pSelect = FindMenuAction(pWindow->menuBar()->actions(), MainFrameIds::kSelectObjects);
    ASSERT_NE(nullptr, pSelect);
    EXPECT_EQ(QString("Select/Move Objects  - This Frame"), pSelect->statusTip());
    pSelect->showStatusText(pWindow->menuBar());
    Pump();
    EXPECT_EQ(QString("Select/Move Objects  - This Frame"), pWindow->statusBar()->currentMessage());

    // The navigation bar's buttons and controls show their tool tips.
    ASSERT_NE(nullptr, f->m_pNavBar);
    auto* pNav = qobject_cast<QToolBar*>(f->m_pNavBar->GetWidget());
    ASSERT_NE(nullptr, pNav);
    QString playTip, frameTip;
    for (QAction* pAction : pNav->actions()) {
        if (pAction->toolTip() == "Play Movie")
            playTip = pAction->toolTip();
        if (QWidget* pControl = pNav->widgetForAction(pAction))
            if (pControl->toolTip() == "Key Frame")
                frameTip = pControl->toolTip();
    }
    EXPECT_EQ(QString("Play Movie"), playTip);
    EXPECT_EQ(QString("Key Frame"), frameTip);
}

TEST(UiPrompts, PaletteButtonsShowTheirStatusTextInTheMainWindow)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    f->CreateToolPalette();
    ASSERT_NE(nullptr, f->m_pToolsA);
    CToolsDlgBase* pPalette = f->m_pToolsA;
    // A button whose command has a prompt (the line tool's).
    CToolbarBtn* pButton = nullptr;
    for (UINT nControlId : pPalette->GetButtonIds())
        if (pPalette->GetButtonCommand(nControlId) == 32784)
            pButton = pPalette->GetButton(nControlId);
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(CString("Draw Line Point by Point"), QxGetStatusTip(pButton));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(pButton->GetWidget(), &enter);
    auto* pWindow = qobject_cast<QMainWindow*>(f->GetWidget());
    ASSERT_NE(nullptr, pWindow);
    EXPECT_EQ(QString("Draw Line Point by Point"), pWindow->statusBar()->currentMessage());
    f->CloseAllToolPalettes();
}

// --- help ----------------------------------------------------------------------

TEST(UiHelp, AHelpFileThatCannotBeOpenedIsReportedByItsReason)
{
    UiWindow w;
    CMainFrame* f = w.Frame();
    ASSERT_NE(nullptr, f);
    qxtest::Messages().Clear();
    // No help file lies beside the program here: the request says so.
    f->SendMessage(WM_COMMAND, MainFrameIds::kHelpTopics, 0);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString("The following file was not found: ") + f->GetHelpFilePath(), qxtest::Messages().Last());
    qxtest::Messages().Clear();

    struct Case
    {
        int nResult;
        const char* text;
    };
    const Case cases[] = {
        {31, "There is no application associated with this file extension."},
        {26, "A sharing violation occurred."},
        {42, ""}, // opened
        {4, ""},  // a reason without a message
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text), CMainFrame::HelpFailureText(c.nResult, "x")) << c.nResult;
}

// --- selection carried to the next key frame ---------------------------------

TEST(UiKeyFrame, SelectionGoesWithTheAuthorInThisFrameScopeOnly)
{
    struct Case
    {
        int nScope;
        BOOL bCarried;
    };
    const Case cases[] = {{0, TRUE}, {1, FALSE}};
    for (const Case& c : cases) {
        UiWindow w;
        CZivDoc* pDoc = w.Doc();
        CMainFrame* f = w.Frame();
        qxtest::DrawnShape drawn = qxtest::MakeRectangle();
        NSidedShape* pDefinition = drawn.definition.release();
        NSidedByFrame* pShape = drawn.shape.release();
        pDoc->GetMainMovie()->AddShapeParent(pDefinition);
        pDoc->GetKeyFrame(0)->AddShape(pShape);
        ASSERT_GE(pDoc->InsertKeyFrameCopy(0, FALSE), 0);
        ASSERT_EQ(2, pDoc->GetKeyFrameCount());
        ASSERT_EQ(1, pDoc->GetKeyFrame(1)->GetShapeCount());

        f->SetCurrentKeyFrame(0, 0, 0, 0, 1, 1, 0);
        f->m_nSelectionScope = c.nScope;
        pShape->Select();
        f->UpdateSelectionState();
        EXPECT_TRUE(f->m_bObjectsSelected);
        EXPECT_TRUE(f->HasSelectedObject());

        f->SetCurrentKeyFrame(1, 0, 1, 1, 1, 1, 0);
        ShapeByFrame* pNext = pDoc->GetKeyFrame(1)->GetShape(0);
        ASSERT_NE(nullptr, pNext);
        EXPECT_EQ(c.bCarried, pNext->IsSelected()) << c.nScope;
        EXPECT_EQ(c.bCarried, f->m_bObjectsSelected) << c.nScope;
        if (c.bCarried) {
            EXPECT_FALSE(pShape->IsSelected()); // the old frame lets go of it
        }
    }
}

// --- the started program -----------------------------------------------------

TEST(UiStartup, TheCanvasShowsTheFirstKeyFrameAndFollowsThePointer)
{
    // The welcome page is closed at once; the question is answered No.
    const CDialog::ModalDriver previousDriver = CDialog::SetModalDriver([](CDialog&) {});
    // The application's start takes its editing preferences from the
    // settings: the tests after this one start from their own.
    const QxEditStyleState style = QxEditStyle();
    {
        CZivApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* f = QxGetMainFrame();
        ASSERT_NE(nullptr, f);
        // The document's start ended the current mode: Select/Move is current.
        EXPECT_EQ(static_cast<int>(MainFrameIds::kSelectObjects), f->m_nCurrentTool);
        if (f->m_pNavBar) {
            EXPECT_EQ(CString(" Key frame 1"), f->m_pNavBar->GetFrameText());
        }
        CZivView* pView = f->GetView();
        ASSERT_NE(nullptr, pView);
        const CPoint stage = f->m_rcMovieFrame.TopLeft();
        pView->OnMouseMove(0, stage + CPoint(100, 100));
        EXPECT_EQ(CString("  Mouse: (100, 100)"), f->GetStatusBar().GetPaneText(0));
        app.GetDocTemplate()->GetFrame()->DestroyWindow();
        app.ExitInstance();
    }
    CDialog::SetModalDriver(previousDriver);
    QxEditStyle() = style;
    QxSetMainFrame(nullptr);
    QxSetDocument(nullptr);
    qxtest::Messages().Clear();
}

} // namespace
