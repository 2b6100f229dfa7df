// The tool rows down the window's right edge as the author meets them: each row
// stands at its skill levels with a picture and a tip on every button, and
// its buttons do their commands: the drawing settings change the selected
// shape as one undo step (the wider line widths from their pop-up, any width
// from the Line Thickness window), the point and bones buttons choose their
// tools, the frame buttons reset the scope, renumber, and open the frames'
// scaling, the scenes row deletes a scene, the list windows open and hide;
// and the main tool bar's Story Board and Import Sound buttons.
#include "tools/EditWindow.h"

#include "app/ToolRowBars.h"
#include "app/TopToolBar.h"
#include "panels/BorderThickDlg.h"
#include "panels/StoryBoardPage.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/ListWindowClicks.h"
#include "support/PopupChoice.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kEditUndo = 57643, kScopeAllFrames = 557;
constexpr UINT kFilledShape = 32862, kTransparentFill = 32863, kBorderThickness = 32827;
constexpr UINT kStoryBoard = 33067, kImportSound = 33190;

// The state of a bar's button after the window's idle update.
struct ButtonState
{
    bool bThere = false, bEnabled = false, bChecked = false;
};

ButtonState StateOf(CMainFrame* pFrame, CWnd* pBar, UINT nID)
{
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    QAction* pAction = qxtest::FindBarButton(pBar, nID);
    if (!pAction || !pAction->isVisible())
        return {};
    return {true, pAction->isEnabled(), pAction->isChecked()};
}

// Presses the button as the user does; false when it is missing or disabled.
bool Press(CMainFrame* pFrame, CWnd* pBar, UINT nID)
{
    if (!StateOf(pFrame, pBar, nID).bEnabled)
        return false;
    qxtest::FindBarButton(pBar, nID)->trigger();
    PumpEvents();
    return true;
}

TEST(ToolRows, EachRowStandsAtItsLevelsWithAPictureAndATipOnEveryButton)
{
    const std::vector<int> drawing = {QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES};
    const std::vector<int> full = {QX_SKILL_ADVANCED, QX_SKILL_BONES};
    const std::map<UINT, std::vector<int>> levelsOf = {
        {ToolRowIds::kDrawingSettings, drawing}, {ToolRowIds::kListWindows, drawing}, {ToolRowIds::kPointEditing, full},
        {ToolRowIds::kBones, full},              {ToolRowIds::kFrames, full},         {ToolRowIds::kScenes, full},
        {ToolRowIds::kSpacing, full},
    };
    // The commands each row must carry.
    const std::map<UINT, std::vector<UINT>> carries = {
        {ToolRowIds::kDrawingSettings, {kTransparentFill, kBorderThickness, ToolRowIds::kWiderWidths}},
        {ToolRowIds::kPointEditing, {137, 32785, 4138}},
        {ToolRowIds::kBones, {619, 622, 623}},
        {ToolRowIds::kFrames, {512, 560, 33013, 32887}},
        {ToolRowIds::kScenes, {33201}},
        {ToolRowIds::kSpacing, {33239}},
        {ToolRowIds::kListWindows, {168, 4167, 4243}},
    };
    for (int nLevel : {QX_SKILL_WIZARDS, QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_HTML5_KEYFRAMES,
                       QX_SKILL_JQUERY_MOBILE}) {
        SCOPED_TRACE(nLevel);
        qxtest::ProgramWindow w(nLevel);
        CMainFrame* pFrame = w.Frame();
        ASSERT_NE(pFrame, nullptr);
        for (const auto& [nBar, levels] : levelsOf) {
            SCOPED_TRACE(nBar);
            CTopToolBar* pRow = pFrame->GetDockingBar(nBar);
            const bool bExpected = std::find(levels.begin(), levels.end(), nLevel) != levels.end();
            ASSERT_EQ(pRow != nullptr, bExpected);
            if (!pRow)
                continue;
            EXPECT_TRUE(pRow->IsWindowVisible());
            // Down the right edge, clear of the palette and the top and
            // navigation bars.
            auto* pWindow = qobject_cast<QMainWindow*>(pFrame->GetWidget());
            auto* pToolBar = qobject_cast<QToolBar*>(pRow->GetWidget());
            ASSERT_TRUE(pWindow && pToolBar);
            EXPECT_EQ(pWindow->toolBarArea(pToolBar), Qt::RightToolBarArea);
            for (UINT nID : carries.at(nBar)) {
                QAction* pAction = qxtest::FindBarButton(pRow, nID);
                ASSERT_NE(pAction, nullptr) << nID;
                EXPECT_FALSE(pAction->icon().isNull()) << nID;
                EXPECT_FALSE(pAction->toolTip().isEmpty()) << nID;
            }
        }
        // The main tool bar's Story Board and Import Sound, at every level
        // with the main tool bar but the jQuery Mobile one.
        for (UINT nID : {kStoryBoard, kImportSound}) {
            QAction* pAction = qxtest::FindBarButton(pFrame->m_pListsBarA, nID);
            const bool bExpected = nLevel != QX_SKILL_WIZARDS && nLevel != QX_SKILL_JQUERY_MOBILE;
            ASSERT_EQ(pAction != nullptr, bExpected) << nID;
            if (pAction) {
                EXPECT_FALSE(pAction->icon().isNull()) << nID;
                EXPECT_FALSE(pAction->toolTip().isEmpty()) << nID;
            }
        }
        // The rows go with the main tool bar and come back with it.
        pFrame->HideListsBar();
        for (const auto& entry : levelsOf)
            EXPECT_EQ(pFrame->GetDockingBar(entry.first), nullptr);
        pFrame->ShowListsBar();
        for (const auto& [nBar, levels] : levelsOf)
            EXPECT_EQ(pFrame->GetDockingBar(nBar) != nullptr,
                      std::find(levels.begin(), levels.end(), nLevel) != levels.end());
    }
}

TEST(ToolRows, TheButtonsTipsNameTheirCommands)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    const struct
    {
        UINT nBar, nID;
        const char* pszTip;
    } cases[] = {
        {ToolRowIds::kDrawingSettings, kTransparentFill, "Transparent Fill"},
        {ToolRowIds::kDrawingSettings, kBorderThickness, "Border Thickness"},
        {ToolRowIds::kPointEditing, 4138, "Object Depth"},
        {ToolRowIds::kFrames, 33013, "Shift on Timeline"},
        {ToolRowIds::kScenes, 33201, "Delete Scene"},
        {ToolRowIds::kSpacing, 33239, "Both"},
        {ToolRowIds::kListWindows, 4243, "Zoom"},
    };
    for (const auto& c : cases) {
        QAction* pAction = qxtest::FindBarButton(w.Frame()->GetDockingBar(c.nBar), c.nID);
        ASSERT_NE(pAction, nullptr) << c.nID;
        EXPECT_EQ(pAction->toolTip().toStdString(), c.pszTip);
    }
}

TEST(ToolRows, TheRowsStayWhileAClipIsEditedAndGoWhileAButtonsStatesAre)
{
    qxtest::ProgramWindow w(QX_SKILL_ADVANCED);
    CMainFrame* pFrame = w.Frame();
    constexpr UINT kAddClip = 33082, kAddButton = 33221, kExitClip = 703;
    auto rowsShown = [pFrame] {
        int nShown = 0;
        for (const QxToolRowDef& row : QxToolRows())
            nShown += pFrame->GetDockingBar(row.nBarId) != nullptr;
        return nShown;
    };
    const int nRows = rowsShown();
    ASSERT_EQ(nRows, 7);
    // Objects > Add Movie Clip opens the clip's timeline with its bar.
    ASSERT_TRUE(qxtest::ChooseMenuEntry(pFrame, kAddClip));
    ASSERT_NE(pFrame->m_pSpriteBar, nullptr);
    EXPECT_EQ(rowsShown(), nRows);
    // A button's states inside it: the button bar alone.
    ASSERT_TRUE(qxtest::ChooseMenuEntry(pFrame, kAddButton));
    ASSERT_NE(pFrame->m_pSymbolBar, nullptr);
    EXPECT_EQ(rowsShown(), 0);
    // Back up to the main movie: the rows with the main tool bar.
    for (CTopToolBar* pBar : {static_cast<CTopToolBar*>(pFrame->m_pSymbolBar), static_cast<CTopToolBar*>(nullptr)}) {
        CTopToolBar* pBack = pBar ? pBar : pFrame->m_pSpriteBar;
        ASSERT_NE(pBack, nullptr);
        QAction* pAction = qxtest::FindBarButton(pBack, pBar ? 959u : kExitClip);
        ASSERT_NE(pAction, nullptr);
        pAction->trigger();
        PumpEvents();
    }
    EXPECT_EQ(pFrame->m_pSpriteBar, nullptr);
    ASSERT_NE(pFrame->m_pListsBarA, nullptr);
    EXPECT_EQ(rowsShown(), nRows);
}

class ToolRowsTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("tool_rows", 2);
        SelectRectangle();
    }
    CTopToolBar* Row(UINT nBar) const { return m_pFrame->GetDockingBar(nBar); }
    bool Press(UINT nBar, UINT nID) { return ::Press(m_pFrame, Row(nBar), nID); }
    ButtonState State(UINT nBar, UINT nID) { return StateOf(m_pFrame, Row(nBar), nID); }
};

TEST_F(ToolRowsTest, TransparentFillEmptiesTheSelectedShapeAsOneUndoStep)
{
    // A shape loses its fill only while it has a border: a width of 9 first.
    const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
        [&] { EXPECT_TRUE(Press(ToolRowIds::kDrawingSettings, ToolRowIds::kWiderWidths)); }, 737);
    ASSERT_TRUE(offered.bChosen);
    ASSERT_TRUE(Rect(0)->IsFilled());
    const std::string before = SavedBytes();
    ASSERT_TRUE(Press(ToolRowIds::kDrawingSettings, kTransparentFill));
    EXPECT_FALSE(Rect(0)->IsFilled());
    // The setting for new shapes stays where it was, and so does its mark.
    EXPECT_TRUE(m_pFrame->m_bFilledShape);
    EXPECT_TRUE(State(ToolRowIds::kDrawingSettings, kFilledShape).bChecked);
    EXPECT_FALSE(State(ToolRowIds::kDrawingSettings, kTransparentFill).bChecked);
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_TRUE(Rect(0)->IsFilled());
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ToolRowsTest, TheWiderWidthsPopUpGivesTheSelectedShapeItsWidthAsOneUndoStep)
{
    const float fBefore = Rect(0)->GetScaledBorderWidth();
    const std::string before = SavedBytes();
    // entry chosen, the width it gives (the entry "8" is 744)
    const struct
    {
        UINT nEntry;
        int nWidth;
    } cases[] = {{740, 12}, {743, 15}, {744, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEntry);
        const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
            [&] { EXPECT_TRUE(Press(ToolRowIds::kDrawingSettings, ToolRowIds::kWiderWidths)); }, c.nEntry);
        ASSERT_TRUE(offered.bChosen);
        EXPECT_EQ(offered.Ids(), (std::vector<UINT>{744, 737, 738, 739, 740, 741, 742, 743}));
        EXPECT_EQ(m_pFrame->m_nBorderWidth, c.nWidth);
        EXPECT_EQ(Rect(0)->GetScaledBorderWidth(), static_cast<float>(c.nWidth));
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(Rect(0)->GetScaledBorderWidth(), fBefore);
        EXPECT_EQ(SavedBytes(), before);
    }
}

TEST_F(ToolRowsTest, TheLineThicknessWindowSetsAnyWidthAndCancelChangesNothing)
{
    const float fBefore = Rect(0)->GetScaledBorderWidth();
    for (const bool bOk : {false, true}) {
        SCOPED_TRACE(bOk);
        CString caption;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetWindowText(caption);
            qxtest::Combo(d, CBorderThickDlg::IDC_WIDTH)->SetCurSel(20);
            qxtest::Click(d, bOk ? IDOK : IDCANCEL);
            if (d.GetSafeHwnd() && d.IsWindowVisible())
                d.EndDialog(IDCANCEL);
        });
        m_pDoc->SetModifiedFlag(FALSE);
        const bool bPressed = Press(ToolRowIds::kDrawingSettings, kBorderThickness);
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(bPressed);
        EXPECT_EQ(caption, "Line Thickness");
        EXPECT_EQ(Rect(0)->GetScaledBorderWidth(), bOk ? 20.0f : fBefore);
        EXPECT_EQ(m_pDoc->IsModified() != FALSE, bOk);
    }
    ASSERT_TRUE(ChooseMenu(kEditUndo));
    EXPECT_EQ(Rect(0)->GetScaledBorderWidth(), fBefore);
}

TEST_F(ToolRowsTest, ThePointAndBonesButtonsChooseTheirTools)
{
    // button, the tool it makes current (0: it keeps the current one)
    const struct
    {
        UINT nBar, nID;
        int nTool;
    } cases[] = {
        {ToolRowIds::kPointEditing, 4138, 4138}, {ToolRowIds::kPointEditing, 32904, 32904},
        {ToolRowIds::kBones, 619, 32784},        {ToolRowIds::kBones, 622, 32904},
        {ToolRowIds::kBones, 623, 32786},        {ToolRowIds::kPointEditing, 32785, 0},
        {ToolRowIds::kPointEditing, 137, 0},
    };
    Frame(0)->GetShape(0)->Deselect();
    m_pFrame->UpdateSelectionState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nID);
        const int nBefore = m_pFrame->m_nCurrentTool;
        ASSERT_TRUE(Press(c.nBar, c.nID));
        EXPECT_EQ(m_pFrame->m_nCurrentTool, c.nTool ? c.nTool : nBefore);
    }
    // Draw Bones shows checked while its line tool is current.
    ASSERT_TRUE(Press(ToolRowIds::kBones, 619));
    EXPECT_TRUE(State(ToolRowIds::kBones, 619).bChecked);
    EXPECT_TRUE(Press(ToolRowIds::kPointEditing, 4138));
    EXPECT_TRUE(State(ToolRowIds::kPointEditing, 4138).bChecked);
    EXPECT_FALSE(State(ToolRowIds::kBones, 619).bChecked);
    // Nothing of them while a movie plays.
    m_pFrame->m_bPlaying = 1;
    for (UINT nID : {137u, 32785u, 4138u})
        EXPECT_FALSE(State(ToolRowIds::kPointEditing, nID).bEnabled) << nID;
    m_pFrame->m_bPlaying = 0;
}

TEST_F(ToolRowsTest, TheFrameButtonsResetTheScopeRenumberAndScaleTheSelectedFrames)
{
    // This Frame: the scope All Frames goes back to this frame.
    ASSERT_TRUE(ChooseScope(kScopeAllFrames));
    ASSERT_NE(m_pFrame->m_nSelectionScope, 0);
    ASSERT_TRUE(Press(ToolRowIds::kFrames, 512));
    PumpEvents();
    EXPECT_EQ(m_pFrame->m_nSelectionScope, 0);

    // Renumber Frames labels the current key frame on the navigation bar again.
    ASSERT_NE(m_pFrame->m_pNavBar, nullptr);
    const CString label = m_pFrame->m_pNavBar->GetFrameText();
    m_pFrame->SetNavFrameText("stale");
    ASSERT_TRUE(Press(ToolRowIds::kFrames, 560));
    EXPECT_EQ(m_pFrame->m_pNavBar->GetFrameText(), label);

    // Shift on Timeline wants a selected object.
    SelectRectangle();
    EXPECT_TRUE(State(ToolRowIds::kFrames, 33013).bEnabled);
    Rect(0)->Deselect();
    m_pFrame->UpdateSelectionState();
    EXPECT_FALSE(State(ToolRowIds::kFrames, 33013).bEnabled);

    // Scale/Translate Selected Frames opens its window; Cancel changes nothing.
    const std::string before = SavedBytes();
    CString caption;
    CDialog::SetModalDriver([&](CDialog& d) {
        d.GetWindowText(caption);
        d.EndDialog(IDCANCEL);
    });
    const bool bPressed = Press(ToolRowIds::kFrames, 32887);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bPressed);
    EXPECT_EQ(caption, "Scale/Translate Selected Frames");
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ToolRowsTest, DeleteSceneAsksAndKeepsTheLastScene)
{
    ASSERT_EQ(m_pDoc->GetSceneCount(), 1);
    ASSERT_TRUE(Press(ToolRowIds::kScenes, 33201));
    EXPECT_STREQ(Messages().Last(), "You can't delete all the scenes.");
    EXPECT_EQ(m_pDoc->GetSceneCount(), 1);

    // Two scenes of one key frame each: No keeps both, Yes deletes the current.
    m_pDoc->GetScene(0)->SetFrameCount(1);
    auto* pScene = new CScene("S");
    pScene->SetFrameCount(1);
    m_pDoc->AddScene(pScene);
    ASSERT_EQ(m_pDoc->GetSceneCount(), 2);
    for (const int nAnswer : {IDNO, IDYES}) {
        Messages().QueueAnswer(nAnswer);
        ASSERT_TRUE(Press(ToolRowIds::kScenes, 33201));
        EXPECT_STREQ(Messages().Last(), "Are you sure you want to delete scene(s)?");
        EXPECT_EQ(m_pDoc->GetSceneCount(), nAnswer == IDYES ? 1 : 2);
    }
}

TEST_F(ToolRowsTest, TheListButtonsOpenAndHideTheListWindows)
{
    // the button that opens the list, the one that hides it, its open flag
    const struct
    {
        UINT nOpen, nHide;
        BOOL CMainFrame::*pbOpen;
    } cases[] = {{4144, 168, &CMainFrame::m_bShapesDlgOpen}, {4145, 4167, &CMainFrame::m_bFramesDlgOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nOpen);
        EXPECT_FALSE(State(ToolRowIds::kListWindows, c.nHide).bEnabled);
        ASSERT_TRUE(Press(ToolRowIds::kListWindows, c.nOpen));
        EXPECT_TRUE(m_pFrame->*c.pbOpen);
        ASSERT_TRUE(Press(ToolRowIds::kListWindows, c.nHide));
        qxtest::PumpPostedAndDeleted();
        EXPECT_FALSE(m_pFrame->*c.pbOpen);
        EXPECT_FALSE(State(ToolRowIds::kListWindows, c.nHide).bEnabled);
    }
    // Zoom leaves the view as it is.
    const float fZoom = m_pFrame->m_fZoom;
    const std::string before = SavedBytes();
    ASSERT_TRUE(Press(ToolRowIds::kListWindows, 4243));
    EXPECT_EQ(m_pFrame->m_fZoom, fZoom);
    EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ToolRowsTest, TheMainToolBarOpensTheStoryBoardAndTellsWhereSoundsAreImported)
{
    Messages().Clear();
    ASSERT_TRUE(::Press(m_pFrame, m_pFrame->m_pListsBarA, kImportSound));
    EXPECT_EQ(Messages().Count(), 1u);
    EXPECT_NE(std::string(Messages().Last()).find("For button sounds, double-click on the button"), std::string::npos);

    // The story board opens; Cancel leaves the current key frame.
    m_pFrame->SetCurrentKeyFrame(1, 0, 1, 0, 1, 1, 0);
    UINT nTemplate = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        nTemplate = d.GetTemplateID();
        d.EndDialog(IDCANCEL);
    });
    const bool bPressed = ::Press(m_pFrame, m_pFrame->m_pListsBarA, kStoryBoard);
    CDialog::SetModalDriver(nullptr);
    ASSERT_TRUE(bPressed);
    EXPECT_EQ(nTemplate, CStoryBoardDlg::IDD);
    EXPECT_EQ(m_pFrame->m_nCurrentKeyFrame, 1);
}

} // namespace
