// Drawing settings and the grid through the real window: the border and
// fill commands as the properties panel's rows post them, the Points and
// Options menu entries, and the canvas the grid is painted on.
#include "EditWindow.h"

#include "app/TopToolBar.h"
#include "app/ViewSpriteParentDlg.h"
#include "model/ZivMovie.h"
#include "model/KeyFramePaint.h"
#include "model/ShapeWVByFrame.h"
#include "panels/BorderThickDlg.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "view/DibSurface.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMouseEvent>

namespace {

using namespace qxtest;

constexpr UINT kNoBorder = 32885, kBorderThickness = 32827, kFilledShape = 32862, kTransparentFill = 32863;
constexpr UINT kAreaSmall = 32832, kAreaMedium = 32833, kAreaBig = 32834, kHideSelection = 32865;
constexpr UINT kAntialiased = 32869, kOverlayMainMovie = 33084;
constexpr UINT kSnapToGrid = 33004, kNoGrid = 32966, kGrid6 = 32969, kGrid10 = 33187, kGrid12 = 32970,
               kGrid18 = 32968, kGrid24 = 32971;
constexpr UINT kEditUndo = 57643;

class DrawingSettingsTest : public EditWindowTest
{
protected:
    void SetUp() override { OpenMovie("drawing_settings", 2); }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        EditWindowTest::TearDown();
    }
    // A command as a row of the properties panel posts it.
    void Post(UINT nID)
    {
        m_pFrame->PostMessage(WM_COMMAND, nID);
        PumpEvents();
    }
    CString LastLabel() const
    {
        CModifiedFrame* pMod = Frame(0)->GetCurrentMod();
        return pMod ? pMod->m_strLabel : CString();
    }
    // A click of the left button on the canvas, in client coordinates.
    void Click(QPoint client)
    {
        QWidget* pCanvas = m_pView->GetWidget();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, QPointF(client), QPointF(pCanvas->mapToGlobal(client)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(pCanvas, &e);
        }
        PumpEvents();
    }
    bool IsChecked(UINT nID) const
    {
        QAction* pAction = MenuEntry(nID);
        return pAction && pAction->isChecked();
    }
};

TEST_F(DrawingSettingsTest, BorderCommandsSetTheWidthForNewShapesAndGiveItToTheSelection)
{
    struct Case
    {
        UINT nID;
        int nWidth;
        float fFraction;
    };
    const Case cases[] = {{746, 1, 0.25f}, {747, 1, 0.5f}, {32830, 3, 1.0f}, {744, 8, 1.0f}, {743, 15, 1.0f},
                          {kNoBorder, 0, 1.0f}};
    SelectRectangle();
    const int nOtherFrame = Rect(1)->GetBorderThickness();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        const std::string before = SavedBytes();
        Post(c.nID);
        EXPECT_EQ(c.nWidth, m_pFrame->m_nBorderWidth);
        EXPECT_EQ(c.fFraction, m_pFrame->m_fBorderWidthScale);
        EXPECT_EQ(c.nWidth, Rect(0)->GetBorderThickness());
        EXPECT_EQ(c.fFraction, Rect(0)->GetStrokeScale());
        EXPECT_EQ(nOtherFrame, Rect(1)->GetBorderThickness()); // scope: this frame
        EXPECT_EQ(CString("Border"), LastLabel());
        // One undo step each.
        const std::string after = SavedBytes();
        ASSERT_TRUE(ChooseMenu(kEditUndo));
        EXPECT_EQ(before, SavedBytes());
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(after, SavedBytes());
    }
    EXPECT_EQ(0u, Messages().Count());
    // The panel's rows reach the width even while a movie plays.
    m_pFrame->m_bPlaying = 1;
    Post(32829);
    m_pFrame->m_bPlaying = 0;
    EXPECT_EQ(2, m_pFrame->m_nBorderWidth);
}

TEST_F(DrawingSettingsTest, AnUnfilledShapeKeepsItsBorderWhenNoBorderIsAsked)
{
    SelectRectangle();
    Post(32829);
    Post(kTransparentFill);
    ASSERT_FALSE(Rect(0)->IsFilled());
    const int nBorder = Rect(0)->GetBorderThickness();
    ASSERT_EQ(2, nBorder);
    Post(kNoBorder);
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("No fill with no border is not allowed."), Messages().Last());
    EXPECT_EQ(nBorder, Rect(0)->GetBorderThickness());
    // New shapes are still drawn without a border.
    EXPECT_EQ(0, m_pFrame->m_nBorderWidth);
}

TEST_F(DrawingSettingsTest, FilledShapeTogglesTheFillAndTransparentFillLeavesTheSetting)
{
    SelectRectangle();
    Post(32828); // a shape without a border cannot lose its fill
    ASSERT_TRUE(Rect(0)->IsFilled());
    ASSERT_EQ(1, m_pFrame->m_bFilledShape);
    m_pFrame->m_nCurrentOverlay = static_cast<int>(MainFrameIds::kScaleOverlay);
    Post(kFilledShape);
    EXPECT_EQ(0, m_pFrame->m_bFilledShape);
    EXPECT_FALSE(Rect(0)->IsFilled());
    EXPECT_EQ(CString("Fill"), LastLabel());
    EXPECT_EQ(0, m_pFrame->m_nCurrentOverlay);
    Post(kFilledShape);
    EXPECT_EQ(1, m_pFrame->m_bFilledShape);
    EXPECT_TRUE(Rect(0)->IsFilled());

    Post(kTransparentFill);
    EXPECT_FALSE(Rect(0)->IsFilled());
    EXPECT_EQ(1, m_pFrame->m_bFilledShape);
    EXPECT_EQ(CString("Fill"), LastLabel());

    // Nothing while a movie plays.
    m_pFrame->m_bPlaying = 1;
    Post(kFilledShape);
    m_pFrame->m_bPlaying = 0;
    EXPECT_EQ(1, m_pFrame->m_bFilledShape);
    EXPECT_FALSE(Rect(0)->IsFilled());
}

TEST_F(DrawingSettingsTest, TheLineThicknessDialogChoosesAWholeWidth)
{
    SelectRectangle();
    m_pFrame->m_nBorderWidth = 3;
    m_pFrame->m_fBorderWidthScale = 0.5f;
    m_pDoc->SetModifiedFlag(FALSE);
    int nShown = -2;
    int nEntries = 0;
    int nChoice = 12;
    bool bOk = true;
    CDialog::SetModalDriver([&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(CString("Line Thickness"), caption);
        auto* pCombo = dynamic_cast<CComboBox*>(d.GetDlgItem(CBorderThickDlg::IDC_WIDTH));
        ASSERT_NE(nullptr, pCombo);
        nShown = pCombo->GetCurSel();
        nEntries = pCombo->GetCount();
        pCombo->SetCurSel(nChoice);
        d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
    });
    Post(kBorderThickness);
    EXPECT_EQ(3, nShown);
    EXPECT_EQ(25, nEntries);
    EXPECT_EQ(12, m_pFrame->m_nBorderWidth);
    EXPECT_EQ(1.0f, m_pFrame->m_fBorderWidthScale);
    EXPECT_EQ(12, Rect(0)->GetBorderThickness());
    EXPECT_TRUE(m_pDoc->IsModified());

    // Cancel, and OK with no entry chosen (a width beyond the list), change nothing.
    const std::string before = SavedBytes();
    bOk = false;
    nChoice = 4;
    Post(kBorderThickness);
    m_pFrame->m_nBorderWidth = 40;
    bOk = true;
    nChoice = -1;
    Post(kBorderThickness);
    EXPECT_EQ(-1, nShown);
    EXPECT_EQ(40, m_pFrame->m_nBorderWidth);
    EXPECT_EQ(before, SavedBytes());
}

TEST_F(DrawingSettingsTest, TheSettingsFollowTheObjectClickedOn)
{
    SelectRectangle();
    Post(32831); // width 4
    Post(kTransparentFill);
    ASSERT_EQ(4, Rect(0)->GetBorderThickness());
    ASSERT_FALSE(Rect(0)->IsFilled());
    // Other settings for new shapes, with nothing selected; a click on the
    // object takes its settings back.
    CGlobalUnselectShapes(m_pFrame).Execute();
    m_pFrame->m_bObjectsSelected = 0;
    m_pFrame->m_nBorderWidth = 1;
    m_pFrame->m_bFilledShape = 1;
    ASSERT_TRUE(ChooseMenu(MainFrameIds::kSelectObjects));
    const CRect rc = Box(0);
    const float z = m_pFrame->m_fZoom;
    // On the border: the unfilled inside is no part of the object.
    Click(QPoint(m_pFrame->m_ptMovieOrigin.x + static_cast<int>((rc.left + 1) * z),
                 m_pFrame->m_ptMovieOrigin.y + static_cast<int>((rc.top + rc.bottom) / 2 * z)));
    ASSERT_TRUE(m_pFrame->m_bObjectsSelected);
    EXPECT_EQ(4, m_pFrame->m_nBorderWidth);
    EXPECT_EQ(0, m_pFrame->m_bFilledShape);
}

TEST_F(DrawingSettingsTest, PointsMenuSetsTheSelectionAreaAndHidesSelectedPoints)
{
    struct Case
    {
        UINT nID;
        int nSize;
    };
    for (const Case& c : {Case{kAreaBig, 4}, Case{kAreaSmall, 2}, Case{kAreaMedium, 3}}) {
        SCOPED_TRACE(c.nID);
        ASSERT_TRUE(ChooseMenu(c.nID));
        EXPECT_EQ(c.nSize, m_pFrame->m_nPointHitSize);
        for (UINT nID : {kAreaSmall, kAreaMedium, kAreaBig})
            EXPECT_EQ(nID == c.nID, IsChecked(nID));
    }
    // Medium is the handles' usual size again.
    EXPECT_EQ(4, ShapeByFrame::GetHandleHalfSize());

    ASSERT_TRUE(ChooseMenu(kHideSelection));
    EXPECT_EQ(1, m_pFrame->m_bHidePointSelection);
    EXPECT_FALSE(QxCanvasPaint().bPointDecorations);
    EXPECT_EQ(QString("Show Points"), MenuEntry(kHideSelection)->text());
    EXPECT_TRUE(IsChecked(kHideSelection));
    ASSERT_TRUE(ChooseMenu(kHideSelection));
    EXPECT_EQ(0, m_pFrame->m_bHidePointSelection);
    EXPECT_EQ(QString("Hide Points"), MenuEntry(kHideSelection)->text());

    m_pFrame->m_bBonesMode = 1;
    EXPECT_FALSE(IsMenuEnabled(kHideSelection));
    m_pFrame->m_bBonesMode = 0;
    m_pFrame->m_bPlaying = 1;
    EXPECT_FALSE(IsMenuEnabled(kHideSelection));
    EXPECT_FALSE(IsMenuEnabled(kAreaBig));
    m_pFrame->m_bPlaying = 0;
}

TEST_F(DrawingSettingsTest, AntialiasedRenderingTogglesTheCanvasSetting)
{
    ASSERT_EQ(1, m_pFrame->m_bAntialiased);
    EXPECT_TRUE(IsChecked(kAntialiased));
    ASSERT_TRUE(ChooseMenu(kAntialiased));
    EXPECT_EQ(0, m_pFrame->m_bAntialiased);
    EXPECT_EQ(0, QxCanvasPaint().bAntiAlias);
    EXPECT_FALSE(IsChecked(kAntialiased));
    // Always offered; a play on the canvas ignores it.
    m_pFrame->m_bPlaying = 1;
    ASSERT_TRUE(ChooseMenu(kAntialiased));
    m_pFrame->m_bPlaying = 0;
    EXPECT_EQ(0, m_pFrame->m_bAntialiased);
    ASSERT_TRUE(ChooseMenu(kAntialiased));
    EXPECT_EQ(1, m_pFrame->m_bAntialiased);
}

TEST_F(DrawingSettingsTest, OverlayMainMovieIsOfferedInAClipsTimelineWithTheTransparencyInPercent)
{
    EXPECT_FALSE(IsMenuEnabled(kOverlayMainMovie)); // the main movie is edited
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    CZivMovie clip;
    clip.m_bMainMovie = 0;
    clip.SetDocument(m_pDoc);
    clip.AppendNewKeyFrame();
    CZivMovie* pMain = m_pDoc->ZvDocCurrentMovie;
    m_pDoc->ZvDocCurrentMovie = &clip;
    pApp->nViewSpriteParentTrans = 128;

    struct Case
    {
        bool bOk;
        const char* pszPercent;
        int nShownPercent;  // 128 shows as 50 %
        int bOn, nStored;
    };
    const Case cases[] = {{true, "40", 50, 1, 102}, {false, "90", 40, 1, 102}, {true, "150", 40, 1, 255},
                          {true, "-5", 100, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPercent);
        CString shown;
        CDialog::SetModalDriver([&](CDialog& d) {
            d.GetDlgItemText(CViewSpriteParent::IDC_TRANSPARENCY, shown);
            dynamic_cast<CButton*>(d.GetDlgItem(CViewSpriteParent::IDC_SHOW))->SetCheck(BST_CHECKED);
            d.SetDlgItemText(CViewSpriteParent::IDC_TRANSPARENCY, c.pszPercent);
            d.GetDlgItem(c.bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        ASSERT_TRUE(ChooseMenu(kOverlayMainMovie));
        EXPECT_EQ(std::to_string(c.nShownPercent), std::string(shown));
        EXPECT_EQ(c.bOn, m_pFrame->m_bOverlayMainMovie);
        EXPECT_EQ(c.nStored, pApp->nViewSpriteParentTrans);
        EXPECT_EQ(c.bOn, QxCanvasPaint().bShowParentMovie);
        EXPECT_EQ(c.nStored, QxCanvasPaint().nParentTransparency);
        EXPECT_TRUE(IsChecked(kOverlayMainMovie));
    }
    m_pDoc->ZvDocCurrentMovie = pMain;
    pApp->nViewSpriteParentTrans = 210;
    QxCanvasPaint().bShowParentMovie = 0;
}

// --- the grid ----------------------------------------------------------------

TEST_F(DrawingSettingsTest, GridMenuChoosesTheGridAndSnapFollowsIt)
{
    struct Case
    {
        UINT nID;
        int nSize;
    };
    const Case grids[] = {{kGrid6, 6}, {kGrid10, 10}, {kGrid12, 12}, {kGrid18, 18}, {kGrid24, 24}};
    ASSERT_EQ(0, m_pFrame->m_nGridSize);
    EXPECT_TRUE(IsChecked(kNoGrid));
    EXPECT_FALSE(IsMenuEnabled(kSnapToGrid));
    for (const Case& c : grids) {
        SCOPED_TRACE(c.nSize);
        ASSERT_TRUE(ChooseMenu(c.nID));
        EXPECT_EQ(1, m_pFrame->m_bGrid);
        EXPECT_EQ(c.nSize, m_pFrame->m_nGridSize);
        EXPECT_TRUE(QxCanvasPaint().bGrid);
        EXPECT_EQ(c.nSize, QxCanvasPaint().nGridSpacing);
        for (const Case& other : grids)
            EXPECT_EQ(other.nID == c.nID, IsChecked(other.nID));
        EXPECT_FALSE(IsChecked(kNoGrid));
        EXPECT_TRUE(IsMenuEnabled(kSnapToGrid));
    }
    // A pixel grid keeps the snap setting; No Grid turns snapping off.
    ASSERT_TRUE(ChooseMenu(kSnapToGrid));
    EXPECT_EQ(1, m_pFrame->m_bSnapToGrid);
    EXPECT_TRUE(IsChecked(kSnapToGrid));
    EXPECT_TRUE(QxPointEdit().bSnapToGrid);
    ASSERT_TRUE(ChooseMenu(kGrid10));
    EXPECT_EQ(1, m_pFrame->m_bSnapToGrid);
    ASSERT_TRUE(ChooseMenu(kNoGrid));
    EXPECT_EQ(0, m_pFrame->m_bGrid);
    EXPECT_EQ(0, m_pFrame->m_bSnapToGrid);
    EXPECT_EQ(0, m_pFrame->m_nGridSize);
    EXPECT_FALSE(QxPointEdit().bSnapToGrid);
    EXPECT_FALSE(IsMenuEnabled(kSnapToGrid));

    m_pFrame->m_bPlaying = 1;
    for (UINT nID : {kNoGrid, kGrid10, kSnapToGrid})
        EXPECT_FALSE(IsMenuEnabled(nID)) << nID;
    m_pFrame->m_bPlaying = 0;
}

// The grid's lines run through the stage's top-left corner, where the
// points snap, one zoomed step apart.
TEST_F(DrawingSettingsTest, TheCanvasShowsTheGridThroughTheStageCornerAtTheZoom)
{
    ASSERT_NE(nullptr, m_pFrame->m_pListsBarA);
    auto* pCombo = qobject_cast<QComboBox*>(m_pFrame->m_pListsBarA->GetZoomCombo().GetWidget());
    ASSERT_NE(nullptr, pCombo);
    ASSERT_TRUE(ChooseMenu(kGrid10));
    for (int nIndex : {1, 2}) { // 1x, 2x
        SCOPED_TRACE(nIndex);
        pCombo->setCurrentIndex(nIndex);
        Q_EMIT pCombo->activated(nIndex);
        PumpEvents();
        const int nStep = static_cast<int>(10 * m_pFrame->m_fZoom);
        ASSERT_EQ(nIndex == 1 ? 10 : 20, nStep);
        m_pView->QxPaint();
        const CDibSurface* pSurface = m_pView->GetSurface();
        ASSERT_NE(nullptr, pSurface);
        const CRect stage = m_pFrame->m_rcMovieFrame;
        const COLORREF grid = m_pDoc->m_crGrid;
        // A row below the rectangles, between two horizontal lines.
        const int nBelow = m_pFrame->m_ptMovieOrigin.y + static_cast<int>(80 * m_pFrame->m_fZoom);
        const int y = stage.top + ((nBelow - stage.top) / nStep + 1) * nStep + nStep / 2;
        for (int x = stage.left + 1; x <= stage.left + 3 * nStep; ++x)
            EXPECT_EQ((x - stage.left) % nStep == 0, pSurface->GetPixel(x, y) == grid) << x;
    }
    // Without a grid the lines' places show the stage's colour.
    const CRect stage = m_pFrame->m_rcMovieFrame;
    const int y = stage.top + ((m_pFrame->m_ptMovieOrigin.y + 160 - stage.top) / 20 + 1) * 20 + 10;
    ASSERT_EQ(m_pDoc->m_crGrid, m_pView->GetSurface()->GetPixel(stage.left + 20, y));
    ASSERT_TRUE(ChooseMenu(kNoGrid));
    m_pView->QxPaint();
    EXPECT_EQ(m_pDoc->m_crBackground, m_pView->GetSurface()->GetPixel(stage.left + 20, y));
}

} // namespace
