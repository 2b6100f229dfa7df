// The canvas tool framework through the real window: the catalogue makes
// every tool and each survives a gesture on the canvas; the services a tool
// builds on (grid snap, adding a new object under "Add to Movie", the
// arrow-key nudge, the drag step, the transient outline) reached by mouse
// and key events on the canvas view.
#include "ToolWindow.h"

#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "platform/Controls.h"
#include "platform/Cursor.h"
#include "platform/IdleUpdate.h"
#include "app/ToolPalette.h"
#include "tools/AddToMovieDlg.h"
#include "tools/DrawTool.h"
#include "tools/ToolCatalogue.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using qxtest::Pump;
using qxtest::ToolWindow;

// A tool that uses the framework's services the way the drawing tools do:
// the press snaps a copy of the point and records it; the release, when
// asked, makes a 60 x 40 rectangle at the press and adds it to the current
// key frame; moves with the button held drag the selection or show a
// rubber band.
class ProbeTool : public CDrawTool
{
public:
    using CDrawTool::CDrawTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override
    {
        (void)nFlags;
        CPoint snapped = point;
        SnapToGrid(snapped);
        m_snapped.push_back(snapped);
        GetMainFrame()->m_ptDragStart = snapped;
        GetMainFrame()->m_bDragging = 1;
    }
    void OnMouseMove(UINT nFlags, CPoint& point) override
    {
        if (!GetMainFrame()->m_bDragging)
            return;
        if (m_bDragSelection)
            DragSelection(nFlags, point);
        else
            SetTransientRect(CRect(GetMainFrame()->m_ptDragStart, point));
    }
    void OnLButtonUp(UINT nFlags, CPoint& point) override
    {
        CDrawTool::OnLButtonUp(nFlags, point);
        GetMainFrame()->m_bDragging = 0;
        ClearTransient();
        if (!m_bAdd)
            return;
        CZivDoc* pDoc = GetMainFrame()->GetDocument();
        auto* pDef = new NSidedShape("Probe", 1);
        pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, RGB(10, 20, 30), 1, 0, 1);
        const CPoint o = GetMainFrame()->m_ptMovieOrigin;
        for (auto [x, y] : {std::pair{0, 0}, {60, 0}, {60, 40}, {0, 40}})
            pShape->AddLineVertex(static_cast<float>(point.x - o.x + x), static_cast<float>(point.y - o.y + y), 0);
        pShape->Select();   // what was just drawn is selected
        m_added.push_back(AddNewShape(pDoc->GetKeyFrame(GetMainFrame()->m_nCurrentKeyFrame), pShape));
    }

    bool m_bAdd = false;
    bool m_bDragSelection = false;
    std::vector<CPoint> m_snapped;
    std::vector<BOOL> m_added;
};

// The probe, found before every other tool of its id, made current.
ProbeTool* InstallProbe(ToolWindow& w, UINT nID = 6065)
{
    auto* pProbe = new ProbeTool(nID, w.Frame());
    w.Frame()->m_Tools.InsertAt(0, pProbe);
    w.Frame()->m_nCurrentTool = static_cast<int>(nID);
    w.Frame()->m_nCurrentOverlay = 0;
    return pProbe;
}

// A selected 60 x 40 rectangle in the current key frame.
void AddSelectedRectangle(ToolWindow& w)
{
    auto* pDef = new NSidedShape("R", 1);
    w.Doc()->AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, RGB(200, 0, 0), 0, RGB(200, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {60, 0}, {60, 40}, {0, 40}})
        pShape->AddLineVertex(static_cast<float>(x + 100), static_cast<float>(y + 100), 0);
    ASSERT_TRUE(w.Current()->AddShape(pShape));
    pShape->Select();
    w.Frame()->UpdateSelectionState();
    ASSERT_TRUE(w.Frame()->m_bObjectsSelected);
}

CRect SelectionBox(ToolWindow& w)
{
    CRect rc;
    w.Current()->GetSelectionBounds(rc, w.Frame()->m_ptMovieOrigin, w.Frame()->m_fZoom);
    return rc;
}

CString CurrentLabel(CKeyFrame* pFrame)
{
    return pFrame->GetCurrentMod() ? pFrame->GetCurrentMod()->m_strLabel : CString();
}

// Answers the "Add to Movie" dialog with a choice, or closes it, and
// records how many choices it offered and its title.
struct AddToMovieAnswer
{
    std::optional<int> choice;   // empty: the dialog is closed without Continue
    bool bEscape = false;        // with no choice: closed by the Escape key
    int nShown = 0;
    int nChoices = 0;
    int nClosedByEscape = 0;
    CString title;

    void Install()
    {
        CDialog::SetModalDriver([this](CDialog& dlg) {
            CDialog* pDlg = &dlg;
            ++nShown;
            pDlg->GetWindowText(title);
            for (UINT id = CAddClipartOptionsDlg::IDC_FIRST_CHOICE; pDlg->GetDlgItem(id); ++id)
                ++nChoices;
            if (!choice) {
                if (bEscape) {
                    qxtest::PressKeyOn(pDlg->GetWidget(), Qt::Key_Escape);
                    nClosedByEscape += !pDlg->GetWidget() || !pDlg->GetWidget()->isVisible();
                }
                return;
            }
            pDlg->GetDlgItem(CAddClipartOptionsDlg::IDC_FIRST_CHOICE + *choice)->SendMessage(BM_CLICK);
            pDlg->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
    }
};

// --- the catalogue ------------------------------------------------------------

TEST(ToolCatalogue, EveryIdIsMadeOnceInOrderAndEachToolSurvivesAGestureOnAnEmptyFrame)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    const auto catalogue = QxToolCatalogue();
    ASSERT_EQ(static_cast<INT_PTR>(catalogue.size()), f->m_Tools.GetSize());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].pszClass);
        CDrawTool* pTool = f->FindTool(catalogue[i].nID);
        ASSERT_NE(nullptr, pTool);
        EXPECT_EQ(f->m_Tools[static_cast<INT_PTR>(i)], pTool);
        EXPECT_EQ(catalogue[i].nID, pTool->GetCommandId());
    }
    EXPECT_EQ(nullptr, f->FindTool(0));

    // Press, move, release, double click and Esc with each tool current
    // leave the window usable: a drawing tool adds at most the one object
    // the gesture drew, and no tool takes an object away.
    for (const QxToolEntry& entry : catalogue) {
        SCOPED_TRACE(entry.pszClass);
        const int nBefore = w.Current()->GetShapeCount();
        f->m_nCurrentTool = static_cast<int>(entry.nID);
        f->m_nCurrentOverlay = 0;
        // A tool that asks something on the press (the text tool) is answered Cancel.
        CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
        w.Drag(QPoint(200, 200), QPoint(260, 240));
        w.Mouse(QEvent::MouseButtonDblClick, QPoint(260, 240));
        w.Mouse(QEvent::MouseButtonRelease, QPoint(260, 240));
        w.PressKey(Qt::Key_Escape);
        const int nAfter = w.Current()->GetShapeCount();
        EXPECT_GE(nAfter, nBefore);
        EXPECT_LE(nAfter, nBefore + 1);
        CDialog::SetModalDriver(nullptr);
    }
}

TEST(ToolFramework, ADoubleClickMakesTheToolIgnoreTheReleaseThatFollows)
{
    ToolWindow w;
    CDrawTool* pTool = w.Frame()->FindTool(6065);
    w.Frame()->m_nCurrentTool = 6065;
    w.Mouse(QEvent::MouseButtonPress, QPoint(200, 200));
    w.Mouse(QEvent::MouseButtonDblClick, QPoint(200, 200));
    EXPECT_TRUE(pTool->m_IgnoreButtonUp);
    w.Mouse(QEvent::MouseButtonRelease, QPoint(200, 200));
    EXPECT_FALSE(pTool->m_IgnoreButtonUp);
}

// --- grid snap ----------------------------------------------------------------

TEST(ToolFramework, GridSnapRoundsToTheNearestLineWithHalvesAwayFromTheOrigin)
{
    struct Case
    {
        BOOL bSnap;
        int nGrid;
        float fZoom;
        CPoint press, expected;
    };
    // The stage's top-left corner is at (100, 100) in every case.
    const Case cases[] = {
        {1, 10, 1.0f, {114, 96}, {110, 100}},
        {1, 10, 1.0f, {115, 95}, {120, 90}},
        {1, 10, 1.0f, {85, 84}, {80, 80}},      // left of and above the origin
        {0, 10, 1.0f, {114, 96}, {114, 96}},    // snap off
        {1, 0, 1.0f, {114, 96}, {114, 96}},     // no spacing
        {1, 10, 1.5f, {122, 108}, {115, 115}},  // step 15
        {1, 10, 1.5f, {123, 107}, {130, 100}},
    };
    ToolWindow w;
    ProbeTool* pProbe = InstallProbe(w);
    CMainFrame* f = w.Frame();
    for (const Case& c : cases) {
        f->m_bSnapToGrid = c.bSnap;
        f->m_nGridSize = c.nGrid;
        f->m_fZoom = c.fZoom;
        f->m_rcMovieFrame = CRect(100, 100, 700, 500);
        pProbe->m_snapped.clear();
        w.Click(QPoint(c.press.x, c.press.y));
        ASSERT_EQ(1u, pProbe->m_snapped.size());
        EXPECT_EQ(c.expected, pProbe->m_snapped[0]) << c.press.x << "," << c.press.y << " zoom " << c.fZoom;
    }
}

// --- adding a new object ------------------------------------------------------

TEST(AddToMovie, OneKeyFrameTakesTheObjectWithoutAskingInOneUndoStep)
{
    ToolWindow w;
    ProbeTool* pProbe = InstallProbe(w);
    pProbe->m_bAdd = true;
    AddToMovieAnswer answer;
    answer.Install();
    const std::string before = w.FrameRecords();

    w.Click(QPoint(300, 250));
    EXPECT_EQ(0, answer.nShown);
    ASSERT_EQ(1, w.Current()->GetShapeCount());
    EXPECT_EQ(CString("Add to Movie"), CurrentLabel(w.Current()));
    EXPECT_FALSE(w.Current()->GetModGlobal());
    EXPECT_EQ(1, w.Current()->GetUndoCount());
    EXPECT_TRUE(w.Doc()->IsModified());
    const std::string added = w.FrameRecords();

    ASSERT_TRUE(w.ChooseMenu(57643));   // Edit > Undo
    EXPECT_EQ(before, w.FrameRecords());
    ASSERT_TRUE(w.ChooseMenu(57644));   // Edit > Redo
    EXPECT_EQ(added, w.FrameRecords());
}

TEST(AddToMovie, TheChoiceDecidesWhichKeyFramesTakeTheObjectAsOneMultiFrameStep)
{
    struct Case
    {
        const char* name;
        int nCurrent;
        std::optional<int> choice;
        const char* labelled;       // the key frame names, "" for none
        std::vector<int> takes;     // shape count per key frame after the add
    };
    const Case cases[] = {
        {"current frame", 1, CAddClipartOptionsDlg::kCurrentFrame, "", {0, 1, 0, 0}},
        {"all frames", 1, CAddClipartOptionsDlg::kAllFrames, "", {1, 1, 1, 1}},
        {"current to last", 1, CAddClipartOptionsDlg::kCurrentToLast, "", {0, 1, 1, 1}},
        {"to the next labelled frame", 0, CAddClipartOptionsDlg::kCurrentToNextLabel, "..L.", {1, 1, 0, 0}},
        {"no labelled frame after: to the last", 1, CAddClipartOptionsDlg::kCurrentToNextLabel, "L...", {0, 1, 1, 1}},
        {"cancelled", 1, std::nullopt, "", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindow w;
        w.MakeFrames(4);
        for (int i = 0; c.labelled[i]; ++i)
            if (c.labelled[i] == 'L')
                w.Doc()->GetKeyFrame(i)->SetName("label");
        w.Frame()->SetCurrentKeyFrame(c.nCurrent, 0, 1, 0, 1, 1, 0);
        Pump();
        ProbeTool* pProbe = InstallProbe(w);
        pProbe->m_bAdd = true;
        AddToMovieAnswer answer;
        answer.choice = c.choice;
        answer.Install();
        std::vector<int> undoBefore;
        for (int i = 0; i < 4; ++i)
            undoBefore.push_back(w.Doc()->GetKeyFrame(i)->GetUndoCount());

        w.Click(QPoint(300, 250));
        EXPECT_EQ(1, answer.nShown);
        EXPECT_EQ(CString("Add to Movie"), answer.title);
        EXPECT_EQ(4, answer.nChoices);   // one scene: no "end of scene" choice
        ASSERT_EQ(1u, pProbe->m_added.size());
        EXPECT_EQ(c.choice.has_value(), static_cast<bool>(pProbe->m_added[0]));

        int nEdit = -1;
        for (int i = 0; i < 4; ++i) {
            CKeyFrame* pFrame = w.Doc()->GetKeyFrame(i);
            EXPECT_EQ(c.takes[static_cast<size_t>(i)], pFrame->GetShapeCount()) << "key frame " << i;
            // Each key frame that takes the object has one new step.
            EXPECT_EQ(undoBefore[static_cast<size_t>(i)] + c.takes[static_cast<size_t>(i)], pFrame->GetUndoCount());
            if (!c.takes[static_cast<size_t>(i)] || pFrame->GetShapeCount() == 0)
                continue;
            EXPECT_EQ(CString("Add to Movie"), CurrentLabel(pFrame));
            const bool bMulti = c.choice != CAddClipartOptionsDlg::kCurrentFrame;
            EXPECT_EQ(bMulti, static_cast<bool>(pFrame->GetModGlobal()));
            if (nEdit < 0)
                nEdit = pFrame->GetModEditNumber();
            EXPECT_EQ(nEdit, pFrame->GetModEditNumber());   // one change number for the step
            EXPECT_EQ(bMulti, nEdit != 0);
            // The frame drawn on keeps the new object selected, the copies are not.
            EXPECT_EQ(i == c.nCurrent, static_cast<bool>(pFrame->GetShape(0)->IsSelected()));
        }
    }
}

// The drawing tools in a movie of several key frames: the question comes
// once a drawing; closed with Escape it leaves the project as it was, with
// nothing drawn, nothing added to the library and no undo step, and the
// next drawing, placed, is there in one step.
TEST(AddToMovie, ADrawingWhosePlacementIsCancelledLeavesNothingBehind)
{
    struct Case
    {
        const char* name;
        UINT nTool;
    };
    const Case cases[] = {{"rectangle", 32775}, {"text field", 33063}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindow w;
        w.MakeFrames(3);
        w.Doc()->SetModifiedFlag(FALSE);
        const std::string before = w.SavedBytes();
        const int nDefinitions = w.Doc()->GetShapeParentCount();
        ASSERT_TRUE(w.ChooseMenu(c.nTool));
        AddToMovieAnswer answer;
        answer.bEscape = true;
        answer.Install();
        w.Drag(QPoint(200, 150), QPoint(320, 230));
        EXPECT_EQ(1, answer.nShown);
        EXPECT_EQ(1, answer.nClosedByEscape) << "Escape did not close Add to Movie";
        EXPECT_EQ(before, w.SavedBytes());
        EXPECT_EQ(nDefinitions, w.Doc()->GetShapeParentCount());
        EXPECT_FALSE(w.Doc()->IsModified());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, w.Doc()->GetKeyFrame(i)->GetUndoCount()) << "key frame " << i;

        answer.choice = CAddClipartOptionsDlg::kCurrentFrame;
        w.Drag(QPoint(200, 150), QPoint(320, 230));
        EXPECT_EQ(2, answer.nShown);
        EXPECT_EQ(1, w.Current()->GetShapeCount());
        EXPECT_EQ(1, w.Current()->GetUndoCount());
        CDialog::SetModalDriver(nullptr);
    }
}

TEST(AddToMovie, TheScenesTemplateOffersTheEndOfTheSceneAndStopsThere)
{
    ToolWindow w;
    w.MakeFrames(4);
    // Two scenes of two key frames each.
    w.Doc()->GetScene(0)->SetFrameCount(2);
    auto* pSecond = new CScene("Second");
    pSecond->SetFrameCount(2);
    w.Doc()->AddScene(pSecond);
    ASSERT_TRUE(w.Doc()->UsesScenes());
    ASSERT_EQ(2, w.Doc()->GetSceneCount());
    ProbeTool* pProbe = InstallProbe(w);
    pProbe->m_bAdd = true;
    AddToMovieAnswer answer;
    answer.choice = CAddClipartOptionsDlg::kCurrentToSceneEnd;
    answer.Install();
    w.Click(QPoint(300, 250));
    EXPECT_EQ(5, answer.nChoices);
    EXPECT_EQ(1, w.Doc()->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(1, w.Doc()->GetKeyFrame(1)->GetShapeCount());
    EXPECT_EQ(0, w.Doc()->GetKeyFrame(2)->GetShapeCount());
}

TEST(AddToMovie, AKeyFrameTheShownFramesSkipStillTakesTheObjectDrawnOnIt)
{
    ToolWindow w;
    w.MakeFrames(3);
    // The current key frame is one the walk over the shown frames passes by.
    CKeyFrame* pHidden = w.Doc()->GetKeyFrame(1);
    w.Frame()->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    Pump();
    pHidden->m_bMarked = 1;
    ProbeTool* pProbe = InstallProbe(w);
    pProbe->m_bAdd = true;
    for (const std::optional<int> choice : {std::optional<int>(CAddClipartOptionsDlg::kCurrentFrame),
                                            std::optional<int>(CAddClipartOptionsDlg::kAllFrames)}) {
        AddToMovieAnswer answer;
        answer.choice = choice;
        answer.Install();
        const int nBefore = pHidden->GetShapeCount();
        w.Click(QPoint(300, 250));
        EXPECT_EQ(nBefore + 1, pHidden->GetShapeCount()) << "choice " << *choice;
        EXPECT_EQ(CString("Add to Movie"), CurrentLabel(pHidden));
    }
    EXPECT_EQ(1, w.Doc()->GetKeyFrame(0)->GetShapeCount());   // from "All frames" only
    EXPECT_EQ(1, w.Doc()->GetKeyFrame(2)->GetShapeCount());
}

// --- the nudge and the drag step ----------------------------------------------

TEST(ToolFramework, ArrowKeysNudgeTheSelectionOneUndoStepPerRun)
{
    ToolWindow w;
    InstallProbe(w);
    AddSelectedRectangle(w);
    const std::string before = w.FrameRecords();
    const CRect start = SelectionBox(w);
    const int nUndo = w.Current()->GetUndoCount();

    for (int i = 0; i < 5; ++i)
        w.PressKey(Qt::Key_Right);
    w.PressKey(Qt::Key_Down);
    EXPECT_EQ(start.left + 5, SelectionBox(w).left);
    EXPECT_EQ(start.top + 1, SelectionBox(w).top);
    EXPECT_EQ(nUndo + 1, w.Current()->GetUndoCount());
    EXPECT_EQ(CString("Move"), CurrentLabel(w.Current()));
    const std::string afterRun = w.FrameRecords();

    // A click ends the run: the next keys make a new step.
    w.Click(QPoint(600, 500));
    w.PressKey(Qt::Key_Left);
    w.PressKey(Qt::Key_Up);
    EXPECT_EQ(start.left + 4, SelectionBox(w).left);
    EXPECT_EQ(start.top, SelectionBox(w).top);
    EXPECT_EQ(nUndo + 2, w.Current()->GetUndoCount());

    // Other keys, nothing selected, or the button held: nothing moves.
    w.PressKey(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(nUndo + 2, w.Current()->GetUndoCount());
    w.Mouse(QEvent::MouseButtonPress, QPoint(600, 500));
    w.PressKey(Qt::Key_Right);
    w.Mouse(QEvent::MouseButtonRelease, QPoint(600, 500));
    EXPECT_EQ(start.left + 4, SelectionBox(w).left);
    w.Current()->UnselectShapes(0);
    w.Frame()->UpdateSelectionState();
    w.PressKey(Qt::Key_Right);
    EXPECT_EQ(nUndo + 2, w.Current()->GetUndoCount());

    ASSERT_TRUE(w.ChooseMenu(57643));   // Edit > Undo
    EXPECT_EQ(afterRun, w.FrameRecords());
    ASSERT_TRUE(w.ChooseMenu(57643));
    EXPECT_EQ(before, w.FrameRecords());
}

TEST(ToolFramework, ANudgeRunStopsAtTheLargestOffset)
{
    ToolWindow w;
    InstallProbe(w);
    AddSelectedRectangle(w);
    const CRect start = SelectionBox(w);
    // 2999 keys' worth accumulated in the run, then three more.
    w.PressKey(Qt::Key_Right);
    w.Frame()->m_ptKeyMoveTotal.x = CDrawTool::kMaxMoveOffset - 1;
    w.PressKey(Qt::Key_Right);
    EXPECT_EQ(start.left + CDrawTool::kMaxMoveOffset, SelectionBox(w).left);
    w.PressKey(Qt::Key_Right);
    w.PressKey(Qt::Key_Right);
    EXPECT_EQ(start.left + CDrawTool::kMaxMoveOffset, SelectionBox(w).left);
}

TEST(ToolFramework, TheDragStepMovesTheSelectionByTheSnappedOffsetInOneStep)
{
    ToolWindow w;
    ProbeTool* pProbe = InstallProbe(w);
    pProbe->m_bDragSelection = true;
    AddSelectedRectangle(w);
    CMainFrame* f = w.Frame();
    f->m_bSnapToGrid = 1;
    f->m_nGridSize = 10;
    f->m_rcMovieFrame.left = f->m_rcMovieFrame.top = 0;
    const CRect start = SelectionBox(w);
    const int nUndo = w.Current()->GetUndoCount();
    // From (200, 200) to (233, 218): the snapped offset is (30, 20).
    w.Drag(QPoint(200, 200), QPoint(233, 218), 10);
    EXPECT_EQ(start.left + 30, SelectionBox(w).left);
    EXPECT_EQ(start.top + 20, SelectionBox(w).top);
    EXPECT_EQ(nUndo + 1, w.Current()->GetUndoCount());
    EXPECT_EQ(CString("Move"), CurrentLabel(w.Current()));
    EXPECT_TRUE(f->m_bMovedByDrag);
    EXPECT_EQ(CPoint(233, 218), f->m_ptLastDrag);
}

// --- the transient outline ----------------------------------------------------

TEST(ToolFramework, TheRubberBandIsPaintedOverTheFrameWhileTheDragGoesOnAndLeavesNothingBehind)
{
    ToolWindow w;
    InstallProbe(w);
    const CRect band(150, 120, 400, 300);
    auto darkOnBand = [&] {
        w.View()->UpdateWindow();
        Pump();
        const CDibSection& shown = w.View()->GetWindowImage();
        int nDark = 0;
        for (int x = band.left + 1; x < band.right; ++x) {
            const DWORD px = shown.GetBits()[static_cast<size_t>(band.top) * shown.GetWidth() + x] & 0xFFFFFF;
            if (px == 0)
                ++nDark;
        }
        return nDark;
    };
    EXPECT_EQ(0, darkOnBand());
    w.Mouse(QEvent::MouseButtonPress, QPoint(band.left, band.top));
    w.Mouse(QEvent::MouseMove, QPoint(band.right, band.bottom));
    // Dotted: a good part of the top edge is dark, not all of it.
    const int nDark = darkOnBand();
    EXPECT_GT(nDark, band.Width() / 4);
    EXPECT_LT(nDark, band.Width());
    w.Mouse(QEvent::MouseButtonRelease, QPoint(band.right, band.bottom));
    EXPECT_EQ(0, darkOnBand());
}

} // namespace

// --- the commands that choose the drawing and point tools -----------------

namespace {

using namespace MainFrameIds;

TEST(DrawToolCommands, EachDrawingToolByItsMenuEntryBecomesCurrentAndDropsTheOverlay)
{
    struct Case
    {
        UINT nID;
        UINT nCursor;
        bool bBonesOff;
        bool bChecked;
    };
    const Case cases[] = {
        {32781, 163, true, false}, {32783, 163, true, false}, {32784, 163, false, true},
        {32775, 377, true, false}, {32780, 377, true, false}, {32997, 377, true, false},
        {32779, 377, true, false}, {287, 377, true, false},   {32778, 377, true, false},
    };
    ToolWindow w;
    CMainFrame* f = w.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        f->m_nCurrentOverlay = static_cast<int>(kScaleOverlay);
        f->m_bPointMode = 1;
        ASSERT_TRUE(w.ChooseMenu(c.nID));
        EXPECT_EQ(static_cast<int>(c.nID), f->m_nCurrentTool);
        EXPECT_EQ(0, f->m_nCurrentOverlay);
        EXPECT_FALSE(f->m_bPointMode);
        EXPECT_EQ(c.nCursor, QxCursorResourceId(f->m_hCurrentCursor));
        EXPECT_EQ(c.bChecked, w.MenuEntry(c.nID)->isChecked());

        f->m_bBonesMode = 1;
        EXPECT_EQ(!c.bBonesOff, w.MenuEntry(c.nID)->isEnabled());
        f->m_bBonesMode = 0;
        f->m_bPlaying = 1;
        EXPECT_FALSE(w.MenuEntry(c.nID)->isEnabled());
        f->m_bPlaying = 0;
    }
}

TEST(DrawToolCommands, StarAndPolygonAskForTheirCountAndCancelKeepsTheToolBefore)
{
    struct Case
    {
        UINT nID;
        int nFirst;
        int CMainFrame::*pCount;
    };
    for (const Case& c : {Case{945, 5, &CMainFrame::m_nStarPoints}, Case{946, 3, &CMainFrame::m_nPolygonSides}}) {
        SCOPED_TRACE(c.nID);
        ToolWindow w;
        CMainFrame* f = w.Frame();
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        int nShownIndex = -1;
        bool bOk = true;
        CDialog::SetModalDriver([&](CDialog& dlg) {
            CDialog* pDlg = &dlg;
            auto* pCombo = dynamic_cast<CComboBox*>(pDlg->GetDlgItem(1848));
            ASSERT_NE(nullptr, pCombo);
            nShownIndex = pCombo->GetCurSel();
            EXPECT_EQ(20 - c.nFirst + 1, pCombo->GetCount());
            pCombo->SetCurSel(3);
            pDlg->GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        ASSERT_TRUE(w.ChooseMenu(c.nID));
        EXPECT_EQ(5 - c.nFirst, nShownIndex);   // the count of 5 preset
        EXPECT_EQ(c.nFirst + 3, f->*c.pCount);
        EXPECT_EQ(static_cast<int>(c.nID), f->m_nCurrentTool);
        EXPECT_EQ(377u, QxCursorResourceId(f->m_hCurrentCursor));

        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        bOk = false;
        ASSERT_TRUE(w.ChooseMenu(c.nID));
        EXPECT_EQ(3, nShownIndex);
        EXPECT_EQ(c.nFirst + 3, f->*c.pCount);
        EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    }
}

TEST(DrawToolCommands, PointToolsNeedObjectsAndSetPointModeWithoutASelection)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    // An empty frame: Add Point (F5) leaves the tool, Move Point (F7) is disabled.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    w.PressKey(Qt::Key_F5);
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    w.PressKey(Qt::Key_F7);
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);

    AddSelectedRectangle(w);
    struct Case
    {
        int nKey;
        UINT nMenu;
        UINT nTool;
        UINT nCursor;
        bool bSelected;
        bool bPointMode;
    };
    const Case cases[] = {
        {Qt::Key_F5, 0, 32904, 193, true, false},
        {0, 32904, 32904, 193, false, true},
        {Qt::Key_F7, 0, 32787, 195, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTool);
        if (!c.bSelected)
            w.Current()->UnselectShapes(0);
        f->UpdateSelectionState();
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        f->m_bPointMode = 0;
        f->m_bChangeAllInstances = 0;
        f->m_bAskedChangeAllInstances = 1;
        if (c.nKey)
            w.PressKey(c.nKey);
        else
            ASSERT_TRUE(w.ChooseMenu(c.nMenu));
        EXPECT_EQ(static_cast<int>(c.nTool), f->m_nCurrentTool);
        EXPECT_EQ(c.nCursor, QxCursorResourceId(f->m_hCurrentCursor));
        EXPECT_EQ(c.bPointMode, static_cast<bool>(f->m_bPointMode));
        EXPECT_TRUE(f->m_bChangeAllInstances);
        EXPECT_FALSE(f->m_bAskedChangeAllInstances);
    }
}

// Add Point, Add Curve and Delete Point empty the palette's option area, on
// an empty frame too, whether chosen from the menu, by key or on the
// palette (Add Curve is on the palette only); Move Point leaves the area as
// it is, and the point-by-point and line buttons show the shape and line
// options.
TEST(DrawToolCommands, ThePointToolsShowTheEmptyOptionPage)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    // Small icons: the advanced palette with option pages (large icons in
    // one column, the application's own default, have none).
    QxGetZivApp()->nIconSize = 0;
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(f);
    ASSERT_EQ(f->m_pToolsA, pPalette);
    ASSERT_TRUE(pPalette->HasOptionPages());
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    enum class By { Key, Menu, Palette };
    struct Case
    {
        By by;
        int nId; // the key, the menu command or the palette button
        bool bObjects;
        UINT nTool; // the current tool afterwards
        UINT nPage;
    };
    const Case cases[] = {
        // On an empty frame the entries are disabled; the key (F5 is Add
        // Point, F7 Move Point) and the palette button still run the
        // command, which keeps the tool but empties the option area.
        {By::Key, Qt::Key_F5, false, kSelectObjects, CToolsDlgBase::kBlankPage},
        {By::Palette, 1467, false, kSelectObjects, CToolsDlgBase::kBlankPage},
        {By::Menu, 32904, true, 32904, CToolsDlgBase::kBlankPage},
        {By::Menu, 32786, true, 32786, CToolsDlgBase::kBlankPage},
        {By::Key, Qt::Key_F7, true, 32787, CToolsDlgBase::kSelectionPage},
        {By::Palette, 1467, true, 32904, CToolsDlgBase::kBlankPage},
        {By::Palette, 1469, true, 32788, CToolsDlgBase::kBlankPage},
        {By::Palette, 1472, true, 32786, CToolsDlgBase::kBlankPage},
        {By::Palette, 1471, true, 32781, CToolsDlgBase::kShapeOptionsPage},
        {By::Palette, 1463, true, 32784, CToolsDlgBase::kLineOptionsPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        if (c.bObjects && w.Current()->GetShapeCount() == 0)
            AddSelectedRectangle(w);
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        pPalette->ShowPage(CToolsDlgBase::kSelectionPage);
        ASSERT_EQ(CToolsDlgBase::kSelectionPage, pPalette->GetActivePageId());
        switch (c.by) {
        case By::Key: w.PressKey(c.nId); break;
        case By::Menu: ASSERT_TRUE(w.ChooseMenu(static_cast<UINT>(c.nId))); break;
        case By::Palette: {
            f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
            CToolbarBtn* pButton = pPalette->GetButton(static_cast<UINT>(c.nId));
            ASSERT_NE(nullptr, pButton);
            ASSERT_TRUE(pButton->IsWindowEnabled());
            qxtest::ClickToolButton(pButton);
            Pump();
            break;
        }
        }
        EXPECT_EQ(static_cast<int>(c.nTool), f->m_nCurrentTool);
        EXPECT_EQ(c.nPage, pPalette->GetActivePageId());
        // What the palette shows is the page asked for, the others hidden.
        for (UINT nPage : {CToolsDlgBase::kShapeOptionsPage, CToolsDlgBase::kBlankPage,
                           CToolsDlgBase::kLineOptionsPage, CToolsDlgBase::kSelectionPage}) {
            ASSERT_NE(nullptr, pPalette->GetPage(nPage));
            EXPECT_EQ(nPage == c.nPage, static_cast<bool>(pPalette->GetPage(nPage)->IsWindowVisible())) << nPage;
        }
    }
    f->CloseAllToolPalettes();
}

} // namespace

namespace {

TEST(DrawToolCommands, TheShapesGroupButtonStandsForTheShapeToolChosenLast)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    f->ShowToolPalette();
    Pump();
    CToolsDlgBase* pPalette = f->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    CToolbarBtn* pShapes = pPalette->GetButton(1462);
    ASSERT_NE(nullptr, pShapes);
    auto press = [&] {
        qxtest::ClickToolButton(pShapes);
        Pump();
    };
    press();
    EXPECT_EQ(287, f->m_nCurrentTool);   // the button's first tool: Circle with Curves

    ASSERT_TRUE(w.ChooseMenu(32775));
    EXPECT_EQ(32775u, pPalette->GetButtonCommand(1462));
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    press();
    EXPECT_EQ(32775, f->m_nCurrentTool);

    // A star cancelled in its dialog: the button already shows the star,
    // the tool before stays current.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    CDialog::SetModalDriver([](CDialog& dlg) { dlg.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); });
    ASSERT_TRUE(w.ChooseMenu(945));
    EXPECT_EQ(945u, pPalette->GetButtonCommand(1462));
    EXPECT_EQ(static_cast<int>(kSelectObjects), f->m_nCurrentTool);
    f->CloseAllToolPalettes();
}

} // namespace

namespace {

TEST(DrawToolCommands, DeleteDeletesTheSelectedPointsAtOnceElseWaitsForAClick)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    AddSelectedRectangle(w);
    auto* pShape = static_cast<NSidedByFrame*>(w.Current()->GetShape(0));

    // No point selected: the tool waits, chosen by its key.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    w.PressKey(Qt::Key_F6);
    EXPECT_EQ(32786, f->m_nCurrentTool);
    EXPECT_EQ(194u, QxCursorResourceId(f->m_hCurrentCursor));
    EXPECT_EQ(4, pShape->GetVertexCount());

    // A selected point goes at once, as one undo step, and the select tool
    // is back: by the menu, and by the Delete key while no object is selected.
    w.Current()->UnselectShapes(0);
    pShape->GetVertex(1)->SetFlagged();
    f->UpdateSelectionState();
    ASSERT_TRUE(f->m_bPointsSelected);
    ASSERT_FALSE(f->m_bObjectsSelected);
    const std::string before = w.FrameRecords();
    const int nUndo = w.Current()->GetUndoCount();
    w.PressKey(Qt::Key_Delete);
    pShape = static_cast<NSidedByFrame*>(w.Current()->GetShape(0));
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ(3, pShape->GetVertexCount());
    ASSERT_TRUE(w.ChooseMenu(57643));   // Edit > Undo
    EXPECT_EQ(before, w.FrameRecords());
    pShape = static_cast<NSidedByFrame*>(w.Current()->GetShape(0));
    pShape->GetVertex(1)->SetFlagged();
    f->UpdateSelectionState();
    ASSERT_TRUE(w.ChooseMenu(32786));
    pShape = static_cast<NSidedByFrame*>(w.Current()->GetShape(0));
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ(3, pShape->GetVertexCount());
    EXPECT_EQ(nUndo + 1, w.Current()->GetUndoCount());
    EXPECT_EQ(static_cast<int>(CMainFrame::SelectToolFor(f->m_nEditMode, f->m_nSelectionScope)), f->m_nCurrentTool);
    ASSERT_TRUE(w.ChooseMenu(57643));   // Edit > Undo
    EXPECT_EQ(before, w.FrameRecords());
}

// The bones palette's Draw Bones, Add Joint and Delete Joint choose the
// line, add point and delete point tools; Object Depth takes the canvas;
// Insert Point and Edit Points change no tool. Each is disabled while a
// movie plays.
TEST(DrawToolCommands, BonesNamesAndTheQuietPointCommandsChooseTheirTools)
{
    ToolWindow w;
    CMainFrame* f = w.Frame();
    AddSelectedRectangle(w);
    struct Case
    {
        UINT nCommand;
        int nTool;       // current afterwards; 0: the select tool stays
        bool bChecked;   // the update rule checks it while that tool is current
    };
    const Case cases[] = {
        {619, 32784, true},   // Draw Bones
        {622, 32904, false},  // Add Joint
        {623, 32786, false},  // Delete Joint
        {4138, 4138, true},   // Object Depth
        {32785, 0, false},    // Insert Point
        {137, 0, false},      // Edit Points
    };
    auto update = [f](UINT nID, bool& bEnabled, int& nCheck) {
        struct Probe : CCmdUI
        {
            bool* pEnabled;
            int* pCheck;
            void Enable(BOOL bOn) override { *pEnabled = bOn != FALSE; }
            void SetCheck(int n) override { *pCheck = n; }
        } probe;
        probe.m_nID = nID;
        probe.pEnabled = &bEnabled;
        probe.pCheck = &nCheck;
        bEnabled = false;
        nCheck = -1;
        return f->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr) != FALSE;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        f->m_nCurrentTool = static_cast<int>(kSelectObjects);
        f->m_nCurrentOverlay = 0;
        bool bEnabled = false;
        int nCheck = -1;
        ASSERT_TRUE(update(c.nCommand, bEnabled, nCheck));
        EXPECT_TRUE(bEnabled);
        f->SendMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, BN_CLICKED), 0);
        Pump();
        EXPECT_EQ(c.nTool ? c.nTool : static_cast<int>(kSelectObjects), f->m_nCurrentTool);
        if (c.bChecked) {
            ASSERT_TRUE(update(c.nCommand, bEnabled, nCheck));
            EXPECT_EQ(1, nCheck);
        }
        f->m_bPlaying = 1;
        ASSERT_TRUE(update(c.nCommand, bEnabled, nCheck));
        EXPECT_FALSE(bEnabled);
        f->m_bPlaying = 0;
    }
}

} // namespace
