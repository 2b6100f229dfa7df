// The tool palettes of the skill levels, worked with the mouse: each level's
// palette holds its tools with their pictures and its drawer buttons; a
// click runs a button's tool, a held press or a press on the drawer mark
// opens the drawer instead, and a tool chosen from a drawer becomes current
// and stays on its button. The option pages follow the drawing defaults.
#include "app/ToolPalette.h"
#include "app/SubMenuBar.h"
#include "platform/IdleUpdate.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <set>

namespace {

using qxtest::PressToolButton;
using qxtest::ProgramWindow;
using qxtest::PumpEvents;

constexpr UINT kSelectObjects = 32882;

CToolsDlgBase* OpenPalette(CMainFrame* f)
{
    return qxtest::OpenSkillPalette(f);
}

// Whether a button's picture holds anything but the strip's background.
bool ShowsAPicture(const CToolbarBtn* pButton, int nCellWidth)
{
    const CBitmap* pStrip = pButton->GetStrip();
    if (!pStrip || pButton->GetCell() < 0)
        return false;
    const COLORREF crBackground = pStrip->GetPixel(0, 0);
    const int x0 = pButton->GetCell() * nCellWidth;
    for (int y = 0; y < pStrip->GetHeight(); ++y)
        for (int x = x0; x < x0 + nCellWidth; ++x)
            if (pStrip->GetPixel(x, y) != crBackground)
                return true;
    return false;
}

QPoint MarkOf(const CToolbarBtn* pButton)
{
    const CRect rc = pButton->GetDrawerMarkRect();
    return QPoint(rc.left + 2, rc.top + 2);
}

class ToolPalettes : public ::testing::Test
{
protected:
    void Open(int nLevel, int nIconSize = 0, int nIconColumns = 1, int nIconSubmenu = 1)
    {
        m_w = std::make_unique<ProgramWindow>(nLevel);
        f = m_w->Frame();
        ASSERT_NE(f, nullptr);
        QxGetZivApp()->nIconSize = nIconSize;
        QxGetZivApp()->nIconColumns = nIconColumns;
        QxGetZivApp()->nIconSubmenu = nIconSubmenu;
        m_pPalette = OpenPalette(f);
        ASSERT_NE(m_pPalette, nullptr);
        f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    }
    void TearDown() override
    {
        if (QxGetZivApp()) {
            QxGetZivApp()->nIconSize = 0;
            QxGetZivApp()->nIconColumns = 1;
            QxGetZivApp()->nIconSubmenu = 0;
        }
        m_w.reset();
    }
    CToolbarBtn* Button(UINT nId) const { return m_pPalette->GetButton(nId); }

    std::unique_ptr<ProgramWindow> m_w;
    CMainFrame* f = nullptr;
    CToolsDlgBase* m_pPalette = nullptr;
};

TEST_F(ToolPalettes, EachLevelShowsItsToolsWithPicturesAndItsDrawers)
{
    const std::set<UINT> advanced = {1449, 1460, 1461, 1462, 1463, 1465, 1466, 1467, 1468,
                                     1469, 1470, 1471, 1472, 1486, 1487, 1531, 1912, 1936};
    const std::set<UINT> advancedDrawers = {1461, 1462, 1465, 1466, 1468, 1471, 1486, 1487, 1531, 1912, 1936};
    std::set<UINT> html5 = advanced;
    html5.erase(1486);
    html5.erase(1487);
    std::set<UINT> jquery = html5;
    jquery.erase(1912);
    jquery.insert(30182);
    const std::set<UINT> html5Drawers = {1462, 1465, 1466, 1468, 1471, 1531, 1912, 1936};
    const std::set<UINT> jqueryDrawers = {1462, 1465, 1466, 1468, 1471, 1531, 30182, 1936};
    std::set<UINT> cartoonDrawers = advancedDrawers;
    cartoonDrawers.insert(1460);
    const std::set<UINT> basic = {1506, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1520};

    struct Case
    {
        int nLevel, nIconSize, nIconColumns;
        const char* pszClass;
        std::set<UINT> buttons, drawers;
        bool bPages;
    };
    const Case cases[] = {
        {QX_SKILL_BASIC, 0, 1, "CToolsZDlg", basic, {}, false},
        {QX_SKILL_ADVANCED, 0, 1, "CToolsADlg", advanced, advancedDrawers, true},
        {QX_SKILL_ADVANCED, 1, 0, "CTools1XADlg", advanced, advancedDrawers, false},
        {QX_SKILL_BONES, 1, 1, "CToolsCDlg", advanced, cartoonDrawers, true},
        {QX_SKILL_HTML5_KEYFRAMES, 0, 1, "CToolsMDlg", html5, html5Drawers, true},
        {QX_SKILL_HTML5_KEYFRAMES, 1, 0, "CTools1XMDlg", html5, html5Drawers, false},
        {QX_SKILL_JQUERY_MOBILE, 0, 1, "CToolsJDlg", jquery, jqueryDrawers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszClass);
        Open(c.nLevel, c.nIconSize, c.nIconColumns);
        EXPECT_STREQ(m_pPalette->GetRuntimeClass()->m_lpszClassName, c.pszClass);
        EXPECT_TRUE(m_pPalette->IsWindowVisible());
        const std::vector<UINT> ids = m_pPalette->GetButtonIds();
        EXPECT_EQ(std::set<UINT>(ids.begin(), ids.end()), c.buttons);
        CRect rcPalette;
        m_pPalette->GetClientRect(&rcPalette);
        for (UINT nId : ids) {
            SCOPED_TRACE(nId);
            CToolbarBtn* pButton = Button(nId);
            ASSERT_NE(pButton, nullptr);
            EXPECT_TRUE(pButton->IsWindowVisible());
            EXPECT_EQ(pButton->HasDrawer() != FALSE, c.drawers.count(nId) == 1);
            EXPECT_TRUE(ShowsAPicture(pButton, m_pPalette->GetPictureCellSize()));
            // Inside the palette, clear of every other button.
            CRect rc;
            pButton->GetWindowRect(&rc);
            m_pPalette->ScreenToClient(&rc);
            EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= rcPalette.right && rc.bottom <= rcPalette.bottom);
            for (UINT nOther : ids) {
                if (nOther == nId)
                    continue;
                CRect rcOther, overlap;
                Button(nOther)->GetWindowRect(&rcOther);
                m_pPalette->ScreenToClient(&rcOther);
                EXPECT_FALSE(overlap.IntersectRect(&rc, &rcOther)) << nOther;
            }
        }
        // The option pages: the selection page first.
        EXPECT_EQ(m_pPalette->HasOptionPages() != FALSE, c.bPages);
        EXPECT_EQ(m_pPalette->GetActivePageId(), c.bPages ? CToolsDlgBase::kSelectionPage : 0u);
        m_w.reset();
    }
}

TEST_F(ToolPalettes, AClickRunsTheToolAHoldOrTheMarkOpensTheDrawerInstead)
{
    Open(QX_SKILL_ADVANCED);
    CToolbarBtn* pShapes = Button(1462);
    ASSERT_NE(pShapes, nullptr);
    ASSERT_TRUE(pShapes->IsWindowEnabled());

    // A short click: the button's tool.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    PressToolButton(pShapes, QPoint(3, 3), 0);
    EXPECT_EQ(f->m_nCurrentTool, 287);
    EXPECT_EQ(f->m_pSubToolBar, nullptr);

    // Held for 250 ms: the drawer beside the button, and no tool.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    PressToolButton(pShapes, QPoint(3, 3), 400);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    EXPECT_EQ(f->m_pSubToolBar->GetCommands(), (std::vector<UINT>{287, 32779, 32780, 32775, 32997, 945, 946}));
    EXPECT_EQ(f->m_nCurrentTool, 0);
    EXPECT_FALSE(pShapes->IsHoldPending());

    // A press on the mark opens the drawer at once; its release posts nothing.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    EXPECT_EQ(f->m_pSubToolBar, nullptr);
    PressToolButton(Button(1466), MarkOf(Button(1466)), 0);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    EXPECT_EQ(f->m_pSubToolBar->GetCommands(), (std::vector<UINT>{640, 641}));
    EXPECT_EQ(f->m_nCurrentTool, 0);

    // A button without a drawer runs its tool on the press already.
    f->m_nCurrentTool = static_cast<int>(kSelectObjects);
    QWidget* pLine = Button(1463)->GetWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(pLine->mapToGlobal(QPoint(3, 3))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pLine, &press);
    PumpEvents();
    EXPECT_EQ(f->m_nCurrentTool, 32784);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(pLine->mapToGlobal(QPoint(3, 3))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pLine, &release);
    PumpEvents();

    // While a movie plays the drawers stay shut.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    f->m_bPlaying = 1;
    f->OpenShapeDrawer();
    EXPECT_EQ(f->m_pSubToolBar, nullptr);
    f->m_bPlaying = 0;
}

TEST_F(ToolPalettes, AToolChosenFromADrawerIsCurrentAndStaysOnTheButton)
{
    // From the icon bar: the rectangle, with its picture (not a blank cell).
    Open(QX_SKILL_ADVANCED);
    CToolbarBtn* pShapes = Button(1462);
    PressToolButton(pShapes, MarkOf(pShapes), 0);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    auto* pBar = qobject_cast<QToolBar*>(f->m_pSubToolBar->GetWidget());
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->actions().size(), 7);
    pBar->actions().at(3)->trigger();
    PumpEvents();
    EXPECT_EQ(f->m_nCurrentTool, 32775);
    EXPECT_EQ(pShapes->GetCommand(), 32775u);
    EXPECT_TRUE(ShowsAPicture(pShapes, m_pPalette->GetPictureCellSize()));
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(pShapes->IsPressed());
    // A click repeats it.
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(pShapes->IsPressed());
    qxtest::ClickToolButton(pShapes);
    EXPECT_EQ(f->m_nCurrentTool, 32775);

    // From the pop-up menu: the freehand line.
    m_w.reset();
    Open(QX_SKILL_HTML5_KEYFRAMES, 0, 1, 0);
    CToolbarBtn* pFreehand = Button(1466);
    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { PressToolButton(pFreehand, MarkOf(pFreehand), 0); }, 641);
    PumpEvents();
    ASSERT_TRUE(offered.bChosen);
    ASSERT_EQ(offered.entries.size(), 2u);
    EXPECT_EQ(offered.entries.front().first, 640u);
    EXPECT_EQ(f->m_nCurrentTool, 641);
    EXPECT_EQ(pFreehand->GetCommand(), 641u);
    EXPECT_TRUE(ShowsAPicture(pFreehand, m_pPalette->GetPictureCellSize()));
}

TEST_F(ToolPalettes, TheHtml5LevelsOfferTheirOwnComponentsAndEffects)
{
    for (int nLevel : {QX_SKILL_ADVANCED, QX_SKILL_HTML5_KEYFRAMES}) {
        Open(nLevel, 0, 1, 0);
        // (The drawers are asked for as their buttons would.)
        for (UINT nButton : {1531u, 1936u}) {
            const qxtest::OfferedPopup offered = qxtest::ChooseInPopup(
                [&] { nButton == 1531 ? f->OpenComponentDrawer() : f->OpenEffectDrawer(); }, 0);
            ASSERT_FALSE(offered.entries.empty()) << nButton;
            const UINT nFirst = offered.entries.front().first;
            if (nButton == 1531)
                EXPECT_EQ(nFirst, nLevel == QX_SKILL_ADVANCED ? 6084u : 6229u);
            else
                EXPECT_EQ(nFirst, nLevel == QX_SKILL_ADVANCED ? 731u : 33306u);
        }
        m_w.reset();
    }
}

TEST(ToolPaletteScopes, SelectButtonsPostTheSelectToolOfTheScope)
{
    struct Case
    {
        int nLevel;
        UINT nButton, nCommand; // the button's command before the press
        int nScope;
        int nTool;              // the tool current after the press (0: nothing posted)
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, 1449, 32882, 2, 32916}, {QX_SKILL_ADVANCED, 1449, 32882, 9999, 0},
        {QX_SKILL_ADVANCED, 1460, 32881, 1, 32895}, {QX_SKILL_BONES, 1460, 32881, 3, 32914},
        {QX_SKILL_BONES, 1460, 678, 2, 627},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nButton << " scope " << c.nScope);
        qxtest::ToolWindow w(c.nLevel);
        CMainFrame* f = w.Frame();
        // Points are picked on an object.
        QxGetZivApp()->bAddToMovieMsg = 0;
        ASSERT_TRUE(w.ChooseMenu(32775));
        const CPoint o = f->m_ptMovieOrigin;
        w.Drag(QPoint(o.x + 20, o.y + 20), QPoint(o.x + 60, o.y + 60));
        ASSERT_TRUE(w.ChooseMenu(kSelectObjects));
        CToolsDlgBase* pPalette = OpenPalette(f);
        ASSERT_NE(pPalette, nullptr);
        CToolbarBtn* pButton = pPalette->GetButton(c.nButton);
        ASSERT_NE(pButton, nullptr);
        pButton->SetImage(pPalette->GetNormalStrip(), 1, pPalette->GetPictureCellSize(), c.nCommand);
        f->m_nSelectionScope = c.nScope;
        f->m_nCurrentTool = 0;
        qxtest::ClickToolButton(pButton);
        EXPECT_EQ(f->m_nCurrentTool, c.nTool);
    }
}

TEST(ToolPaletteScopes, TheCartoonPointsButtonRepeatsTheKindOfPointChosenFromItsDrawer)
{
    qxtest::ToolWindow w(QX_SKILL_BONES);
    CMainFrame* f = w.Frame();
    QxGetZivApp()->bAddToMovieMsg = 0;
    QxGetZivApp()->nIconSubmenu = 1;
    ASSERT_TRUE(w.ChooseMenu(32775));
    const CPoint o = f->m_ptMovieOrigin;
    w.Drag(QPoint(o.x + 20, o.y + 20), QPoint(o.x + 60, o.y + 60));
    ASSERT_TRUE(w.ChooseMenu(kSelectObjects));
    CToolsDlgBase* pPalette = OpenPalette(f);
    ASSERT_NE(pPalette, nullptr);
    CToolbarBtn* pPoints = pPalette->GetButton(1460);
    ASSERT_NE(pPoints, nullptr);
    // "Select/move bones point" from the drawer: the joint tool, and the
    // button then stands for bones points in every scope.
    PressToolButton(pPoints, MarkOf(pPoints), 0);
    ASSERT_NE(f->m_pSubToolBar, nullptr);
    auto* pBar = qobject_cast<QToolBar*>(f->m_pSubToolBar->GetWidget());
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->actions().size(), 2);
    pBar->actions().at(1)->trigger();
    PumpEvents();
    EXPECT_EQ(f->m_nCurrentTool, 625);
    EXPECT_TRUE(ShowsAPicture(pPoints, pPalette->GetPictureCellSize()));
    ASSERT_TRUE(w.ChooseMenu(kSelectObjects));
    f->m_nSelectionScope = 1;
    f->m_nCurrentTool = 0;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    qxtest::ClickToolButton(pPoints);
    EXPECT_EQ(f->m_nCurrentTool, 626);
    QxGetZivApp()->nIconSubmenu = 0;
}

TEST_F(ToolPalettes, OptionPagesShowTheDrawingDefaultsAndOneColumnPalettesHaveNone)
{
    Open(QX_SKILL_ADVANCED);
    // The page follows the tool chosen: lines, shapes, text (none).
    for (const auto& [nTool, nPage] : {std::pair{32784u, CToolsDlgBase::kLineOptionsPage},
                                       std::pair{32775u, CToolsDlgBase::kShapeOptionsPage},
                                       std::pair{136u, CToolsDlgBase::kBlankPage}}) {
        ASSERT_TRUE(m_w->ChooseMenu(nTool)) << nTool;
        EXPECT_EQ(m_pPalette->GetActivePageId(), nPage) << nTool;
    }
    // Thickness 1 x 1.0: entry 3 of the shape page's list, entry 2 of the line page's.
    f->m_nBorderWidth = 1;
    f->m_fBorderWidthScale = 1.0f;
    m_pPalette->ShowPage(CToolsDlgBase::kShapeOptionsPage);
    auto* pShapeList = dynamic_cast<CComboBox*>(
        m_pPalette->GetPage(CToolsDlgBase::kShapeOptionsPage)->GetDlgItem(CDrawOptionPage::IDC_WIDTH_LIST));
    ASSERT_NE(pShapeList, nullptr);
    EXPECT_EQ(pShapeList->GetCurSel(), 3);
    m_pPalette->ShowPage(CToolsDlgBase::kLineOptionsPage);
    auto* pLineList = dynamic_cast<CComboBox*>(
        m_pPalette->GetPage(CToolsDlgBase::kLineOptionsPage)->GetDlgItem(CDrawOptionPage::IDC_WIDTH_LIST));
    ASSERT_NE(pLineList, nullptr);
    EXPECT_EQ(pLineList->GetCurSel(), 2);
    m_pPalette->SetFillColorSwatch(RGB(10, 20, 30), 128);
    auto* pShapePage = dynamic_cast<CDrawShapeOptionDlg*>(m_pPalette->GetPage(CToolsDlgBase::kShapeOptionsPage));
    ASSERT_NE(pShapePage, nullptr);
    EXPECT_EQ(pShapePage->GetFillSwatch().GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(pShapePage->GetFillSwatch().GetTransparency(), 128);
    m_pPalette->SetLineColorSwatch(RGB(40, 50, 60), 200);
    auto* pLinePage = dynamic_cast<CDrawLineOptionDlg*>(m_pPalette->GetPage(CToolsDlgBase::kLineOptionsPage));
    ASSERT_NE(pLinePage, nullptr);
    EXPECT_EQ(pLinePage->GetLineSwatch().GetColor(), RGB(40, 50, 60));
    EXPECT_EQ(pLinePage->GetLineSwatch().GetTransparency(), 200);
    // The pages show the drawing defaults' transparency too.
    f->m_nFillTransparency = 64;
    m_pPalette->ShowPage(CToolsDlgBase::kShapeOptionsPage);
    EXPECT_EQ(pShapePage->GetFillSwatch().GetTransparency(), 64);
    // The import commands show the import button pressed, the others released.
    m_pPalette->PressImportButton();
    for (UINT nId : m_pPalette->GetButtonIds())
        EXPECT_EQ(Button(nId)->IsPressed() != FALSE, nId == 1461) << nId;
    m_w.reset();

    Open(QX_SKILL_ADVANCED, 1, 0);
    EXPECT_FALSE(m_pPalette->HasOptionPages());
    m_pPalette->SetFillColorSwatch(RGB(10, 20, 30), 0);
    m_pPalette->SetSelectionScope(557);
    EXPECT_EQ(m_pPalette->GetPage(CToolsDlgBase::kShapeOptionsPage), nullptr);
}

TEST_F(ToolPalettes, PressedLooksAndEnablersFollowTheMainWindow)
{
    // The basic palette's effects button works while a movie plays; its fill
    // button never shows pressed.
    Open(QX_SKILL_BASIC);
    f->m_bPlaying = 1;
    f->m_nCurrentTool = 113;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(Button(1514)->IsWindowEnabled());
    EXPECT_FALSE(Button(1506)->IsWindowEnabled());
    EXPECT_FALSE(Button(1511)->IsPressed());
    f->m_bPlaying = 0;
    m_w.reset();

    // The jQuery Mobile palette's effects button shows pressed for CSS3
    // animation, not for Fade/Size.
    Open(QX_SKILL_JQUERY_MOBILE);
    f->m_nCurrentTool = 33306;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(Button(1936)->IsPressed());
    f->m_nCurrentTool = 637;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_FALSE(Button(1936)->IsPressed());
    // Bones mode greys the tools that add objects, not the select tools.
    f->m_nCurrentTool = 0;
    f->m_bBonesMode = 1;
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    EXPECT_TRUE(Button(1449)->IsWindowEnabled());
    EXPECT_FALSE(Button(1462)->IsWindowEnabled());
    f->m_bBonesMode = 0;
}

} // namespace

TEST_F(ToolPalettes, APaletteStoresItsPlaceOnEveryMoveAfterItsInitialisation)
{
    // Opening moves the palette to the shared place and stores nothing.
    Open(QX_SKILL_ADVANCED);
    CRect opened;
    m_pPalette->GetWindowRect(&opened);
    EXPECT_EQ(QxGetZivApp()->nXToolsDlg, opened.left);
    EXPECT_EQ(QxGetZivApp()->nYToolsDlg, opened.top);
    // A move stores the frame's corner, where the next palette opens.
    for (const QPoint to : {QPoint(210, 330), QPoint(90, 150)}) {
        m_pPalette->GetWidget()->move(to);
        PumpEvents();
        CRect rc;
        m_pPalette->GetWindowRect(&rc);
        EXPECT_EQ(QxGetZivApp()->nXToolsDlg, rc.left);
        EXPECT_EQ(QxGetZivApp()->nYToolsDlg, rc.top);
        EXPECT_NE(rc.TopLeft(), opened.TopLeft());
    }
}
