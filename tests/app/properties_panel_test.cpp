// The properties panel as the author reaches it: P opens and closes it, it
// follows the selection, and its rows apply themselves through the main
// window's commands.
#include "tools/EditWindow.h"

#include "actions/DynamicText.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeGroup.h"
#include "model/ShapeGroupParent.h"
#include "model/ShapeParent.h"
#include "app/ToolPalette.h"
#include "app/TopToolBar.h"
#include "panels/ColorPickerDlgs.h"
#include "panels/DropShadowDlg.h"
#include "panels/FillColorPage.h"
#include "panels/EaseInOutDlg.h"
#include "panels/HtmlDivEditorDlg.h"
#include "model/ShapeDiv.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "platform/Dib.h"
#include "platform/WndQt.h"
#include "platform/ButtonFace.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"
#include "actions/Action.h"
#include "model/ShapeButton.h"
#include "actions/dialogs/ButtonActionsDlg.h"
#include "media/dialogs/ButtonSoundDlgs.h"
#include "media/WavSound.h"
#include "model/ZivMovie.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "support/GroupFixtures.h"
#include "support/ListWindowClicks.h"
#include "support/DialogControls.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/dialogs/EmbedFontDlg.h"
#include "text/dialogs/TextFieldLeadingDlg.h"
#include "components/dialogs/AS3ComponentSkinsDlg.h"
#include "app/PreviewPages.h"
#include "tools/SelectionDialogs.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include "app/ZivDoc.h"
#include "platform/ColorDialog.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWheelEvent>
#include "platform/FileDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qxtest::Messages;

constexpr UINT kObjectsProperties = 32952;

class PropertiesPanelTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        m_nOldLevel = QxGetZivApp() ? QxGetZivApp()->nSkillLevel : 0;
        OpenMovie("properties_panel", 1);
        QxGetZivApp()->nSkillLevel = QX_SKILL_BASIC;
    }
    void TearDown() override
    {
        if (m_pFrame->m_pPropertiesDlg)
            m_pFrame->CloseFloatingWindow();
        EditWindowTest::TearDown();
    }
    CPropertiesDlg* Panel() const { return dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg); }
    void PressP()
    {
        qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
        qxtest::PumpEvents();
    }
    void Unselect()
    {
        CGlobalUnselectShapes(m_pFrame).Execute();
        Frame(0)->UnselectShapes(0);
        m_pFrame->UpdateSelectionState();
    }
    // A second rectangle, filled with its own colour, at (x, 200).
    ShapeByFrame* AddRectangle(COLORREF crBody, float x)
    {
        auto* pDef = new NSidedShape("S2", 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, crBody, 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(200.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }
    std::vector<CString> Labels(CPropertyList* pList) const
    {
        std::vector<CString> labels;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            labels.push_back(pList->GetPropertyItem(i)->m_Label);
        return labels;
    }
    // Picks a choice of the row as the author does: the row, then the entry.
    void Choose(CPropertyList* pList, int nRowId, const char* pszChoice)
    {
        int nIndex = -1;
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nRowId)
                nIndex = i;
        ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, nIndex, pszChoice)) << nRowId;
    }
    // Presses the "..." of a row of the All page, as the author does.
    void PressRowButton(int nRowId)
    {
        ASSERT_NE(nullptr, Panel());
        CPropertyList* pList = Panel()->GetAllPageList();
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nRowId) {
                pList->SelectPropertyItem(i);
                ASSERT_NE(nullptr, pList->GetEllipsisButton());
                ASSERT_TRUE(pList->GetEllipsisButton()->IsWindowVisible());
                pList->GetEllipsisButton()->SendMessage(BM_CLICK, 0, 0);
                qxtest::PumpEvents();
                return;
            }
        FAIL() << "no row " << nRowId;
    }
    int m_nOldLevel = 0;
};

TEST_F(PropertiesPanelTest, PWithNothingSelectedShowsFourEmptyPagesAndOpensAgainWhereItWasMoved)
{
    Unselect();
    PressP();
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    EXPECT_TRUE(pDlg->IsEmptyPropertiesDlg());
    CString caption;
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Nothing Selected"), caption);
    ASSERT_NE(nullptr, pDlg->GetSheet());
    EXPECT_EQ(4, pDlg->GetSheet()->GetPageCount());
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, pDlg->GetPageList(i)) << i;
        EXPECT_EQ(0, pDlg->GetPageList(i)->GetPropertyCount()) << i;
    }
    pDlg->MoveWindow(321, 123, 300, 400);
    qxtest::PumpEvents();
    CRect moved;
    pDlg->GetWindowRect(&moved);

    PressP();
    EXPECT_EQ(nullptr, m_pFrame->m_pPropertiesDlg);
    EXPECT_FALSE(m_pFrame->m_bPropertiesShown);

    PressP();
    ASSERT_NE(nullptr, Panel());
    CRect again;
    Panel()->GetWindowRect(&again);
    EXPECT_EQ(moved.left, again.left);
    EXPECT_EQ(moved.top, again.top);
}

// The panel keeps its place as it moves (not only when it closes) and the
// next panel opens with the size the author gave this one; its two buttons
// say what they do.
TEST_F(PropertiesPanelTest, ThePanelRemembersEveryMoveAndItsSize)
{
    CWinApp* pApp = AfxGetApp();
    Unselect();
    PressP();
    ASSERT_NE(nullptr, Panel());
    auto* pHelp = dynamic_cast<CButton*>(Panel()->GetDlgItem(CPropertiesDlg::IDC_HELPBUTTON));
    auto* pCollapse = dynamic_cast<CButton*>(Panel()->GetDlgItem(CPropertiesDlg::IDC_COLLAPSE));
    ASSERT_NE(nullptr, pHelp);
    ASSERT_NE(nullptr, pCollapse);
    EXPECT_EQ(CString("Help"), pHelp->GetTip());
    EXPECT_EQ(CString("Collapse to Title Bar"), pCollapse->GetTip());

    Panel()->MoveWindow(333, 144, 310, 470);
    qxtest::PumpEvents();
    CRect moved;
    Panel()->GetWindowRect(&moved);
    EXPECT_EQ(moved.left, QxGetZivApp()->nXPropertyDlg);
    EXPECT_EQ(moved.top, QxGetZivApp()->nYPropertyDlg);

    PressP();
    ASSERT_EQ(nullptr, Panel());
    EXPECT_EQ(moved.Width(), static_cast<int>(pApp->GetProfileInt("148", "CX", 0)));
    EXPECT_EQ(moved.Height(), static_cast<int>(pApp->GetProfileInt("148", "CY", 0)));
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    CRect again;
    Panel()->GetWindowRect(&again);
    EXPECT_EQ(moved, again);
    pApp->WriteProfileInt("148", "CX", 0);
    pApp->WriteProfileInt("148", "CY", 0);
}

// With one group selected, Objects > Properties first lets the author pick
// inside it; the panel then shows the dialog of what was picked.
TEST_F(PropertiesPanelTest, OneSelectedGroupOpensTheMemberChooserFirst)
{
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(0)->AddShape(pGroup));
    Unselect();
    CGlobalSelectShape(m_pFrame, pGroup).Execute();
    m_pFrame->UpdateSelectionState();

    int nChoosers = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pChooser = dynamic_cast<CGroupSelect*>(&d);
        ASSERT_NE(nullptr, pChooser);
        ++nChoosers;
        pChooser->Pick(pMembers[1]);
    });
    ASSERT_TRUE(ChooseMenu(kObjectsProperties));
    CDialog::SetModalDriver(nullptr);
    qxtest::PumpEvents();
    EXPECT_EQ(1, nChoosers);
    EXPECT_TRUE(pMembers[1]->IsSelected());
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsNonTextPropertiesDlg());
    CString caption;
    Panel()->GetWindowText(caption);
    EXPECT_EQ(CString("Shape M2"), caption);

    // A single rectangle opens the panel at once.
    PressP();
    SelectRectangle();
    nChoosers = 0;
    CDialog::SetModalDriver([&](CDialog&) { ++nChoosers; });
    PressP();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(0, nChoosers);
    EXPECT_NE(nullptr, Panel());
}

TEST_F(PropertiesPanelTest, AtBasicTheShapeDialogListsItsFourteenRowsAndFollowsTheSelection)
{
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kObjectsProperties));
    qxtest::PumpEvents();
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(pDlg->IsNonTextPropertiesDlg());
    const std::vector<CString> expected = {
        "Look",    "  Position/size", "  Is filled", "  Color/fill", "  Line width", "  Line color",
        "  Is closed", "Effects", "  Motion script", "  Fade/size", "  Spin/rotate", "  Drop shadow",
        "Behavior", "  Is a button"};
    EXPECT_EQ(expected, Labels(pDlg->GetAllPageList()));
    EXPECT_EQ(std::vector<CString>(expected.begin() + 1, expected.begin() + 7), Labels(pDlg->GetLookPageList()));
    CString caption;
    pDlg->GetWindowText(caption);
    CString name;
    Rect(0)->GetParentShape()->GetName(name);
    EXPECT_EQ(name.IsEmpty() ? CString("Object Properties") : CString("Shape ") + name, caption);

    // Another rectangle of the same kind: the same dialog, page and row;
    // two of them have no name and mixed colours.
    pDlg->GetSheet()->SetActivePage(1);
    pDlg->GetLookPageList()->SelectPropertyItem(2);
    AddRectangle(RGB(0, 200, 0), 300.0f);
    CGlobalSelectShape(m_pFrame, Frame(0)->GetShape(1)).Execute();
    m_pFrame->UpdateSelectionState();
    m_pFrame->RefreshPropertiesPanel();
    EXPECT_EQ(pDlg, Panel());
    EXPECT_EQ(1, pDlg->GetSheet()->GetActiveIndex());
    EXPECT_EQ(2, pDlg->GetLookPageList()->GetCurRow());
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Object Properties"), caption);
    CPropertyItem* pFill = pDlg->GetLookPageList()->FindPropertyItem(3);
    ASSERT_NE(nullptr, pFill);
    EXPECT_EQ(CString("mixed colors"), pFill->m_Value);
    EXPECT_EQ(1, pDlg->GetLookPageList()->FindPropertyItem(2)->m_nChoice);

    // Nothing selected: the movie dialog replaces it.
    Unselect();
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsEmptyPropertiesDlg());
}

// Another rectangle of the kind shown: the dialog stays and only its
// values change; the page, the scroll position and the current row stay.
TEST_F(PropertiesPanelTest, AnotherRectangleKeepsThePageScrollAndRow)
{
    Rect(0)->GetParentShape()->SetName("S1");
    ShapeByFrame* pOther = AddRectangle(RGB(0, 200, 0), 300.0f);
    pOther->GetParentShape()->SetName("S2");
    SelectRectangle();
    PressP();
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    // Short enough that the All page scrolls.
    pDlg->MoveWindow(260, 140, 280, 300);
    qxtest::PumpEvents();
    CPropertyList* pList = pDlg->GetAllPageList();
    ASSERT_LT(pList->GetVisibleRowCount() + 3, pList->GetPropertyCount());
    pList->SetTopIndex(3);
    pList->SelectPropertyItem(4);
    ASSERT_EQ(3, pList->GetTopIndex());

    Unselect();
    CGlobalSelectShape(m_pFrame, pOther).Execute();
    m_pFrame->UpdateSelectionState();
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_EQ(pDlg, Panel());
    EXPECT_EQ(0, pDlg->GetSheet()->GetActiveIndex());
    EXPECT_EQ(3, pList->GetTopIndex());
    EXPECT_EQ(4, pList->GetCurRow());
    CString caption;
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Shape S2"), caption);
}

// A row's label is painted alike wherever it stands: the bold of the
// heading above it stays with the heading.
TEST_F(PropertiesPanelTest, TheLabelsUnderAHeadingKeepTheNormalFont)
{
    SelectRectangle();
    PressP();
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    CPropertyList* pList = pDlg->GetAllPageList();
    ASSERT_TRUE(pList->GetPropertyItem(0)->IsHeading());
    ASSERT_FALSE(pList->GetPropertyItem(1)->IsHeading());
    // The label cell of the list's row at the top index + nRowOnScreen.
    const auto labelPixels = [&](int nTop, int nRowOnScreen) {
        pList->SetTopIndex(nTop);
        CDibSection pixels;
        EXPECT_TRUE(QxPaintWindowInto(pList, pixels));
        const int top = nRowOnScreen * CPropertyList::kRowHeight;
        std::vector<DWORD> cell;
        for (int y = top; y < top + CPropertyList::kRowHeight - 1; ++y)
            for (int x = 0; x < 60; ++x)
                cell.push_back(pixels.GetBits()[y * pixels.GetWidth() + x] & 0xFFFFFF);
        return cell;
    };
    // "  Position/size" under "Look", and at the top with "Look" scrolled off.
    const std::vector<DWORD> underHeading = labelPixels(0, 1);
    const std::vector<DWORD> atTop = labelPixels(1, 0);
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(underHeading, atTop);
}

// The wheel over the rows scrolls them as the scroll bar's arrows would,
// the desktop's lines per notch, and stops at either end.
TEST_F(PropertiesPanelTest, TheWheelScrollsTheRowsWithinTheirEnds)
{
    SelectRectangle();
    PressP();
    CPropertiesDlg* pDlg = Panel();
    ASSERT_NE(nullptr, pDlg);
    pDlg->MoveWindow(260, 140, 280, 300);
    qxtest::PumpEvents();
    CPropertyList* pList = pDlg->GetAllPageList();
    const int nMaxTop = pList->GetPropertyCount() - pList->GetVisibleRowCount();
    const int nStep = std::max(1, QApplication::wheelScrollLines());
    ASSERT_GT(nMaxTop, nStep);
    QWidget* pWidget = pList->GetWidget();
    auto wheel = [&](int delta) {
        const QPoint at(20, 20);
        QWheelEvent event(QPointF(at), QPointF(pWidget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pWidget, &event);
        qxtest::PumpEvents();
        return pList->GetTopIndex();
    };
    EXPECT_EQ(nStep, wheel(-120));
    EXPECT_EQ(0, wheel(120));
    // Half notches add up to one.
    EXPECT_EQ(0, wheel(-60));
    EXPECT_EQ(nStep, wheel(-60));
    EXPECT_EQ(nMaxTop, wheel(-120 * (nMaxTop + 2)));
    EXPECT_EQ(0, wheel(120 * (nMaxTop + 2)));
}

// "  Position/size" shows where the selection stands on the stage, and a
// row no object gave a value to shows none (never the "-1" marker).
TEST_F(PropertiesPanelTest, PositionRowShowsTheSelectionsCornerInStageUnits)
{
    ShapeByFrame* pLeft = AddRectangle(RGB(0, 200, 0), 300.0f);
    ShapeByFrame* pRight = AddRectangle(RGB(0, 0, 200), 350.0f);
    auto positionShown = [this](ShapeByFrame* pShape) {
        Unselect();
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        if (!Panel())
            PressP();
        else
            m_pFrame->RefreshPropertiesPanel();
        CPropertyItem* pRow = Panel() ? Panel()->GetAllPageList()->FindPropertyItem(103) : nullptr;
        return pRow ? pRow->m_Value : CString("no row");
    };
    const CString left = positionShown(pLeft);
    const CString right = positionShown(pRight);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(2, std::sscanf(left.GetString(), "(%lf, %lf)", &x1, &y1)) << left.GetString();
    ASSERT_EQ(2, std::sscanf(right.GetString(), "(%lf, %lf)", &x2, &y2)) << right.GetString();
    EXPECT_NEAR(50.0, x2 - x1, 0.11);
    EXPECT_NEAR(0.0, y2 - y1, 0.11);
    EXPECT_NE(-1, left.Find(".0,")) << "one decimal";

    // The selection summary of a selected rectangle at Basic leaves no row
    // text at the marker.
    for (int nPage = 0; nPage < 4; ++nPage)
        for (int i = 0; i < Panel()->GetPageList(nPage)->GetPropertyCount(); ++i) {
            CPropertyItem* pItem = Panel()->GetPageList(nPage)->GetPropertyItem(i);
            EXPECT_NE(CString("-1"), pItem->m_Value) << pItem->m_Label.GetString();
        }
}

// Lets the program's timers run for the time given.
void RunFor(int nMilliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < nMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST_F(PropertiesPanelTest, ATextReplacesTheShapeDialogWhereItStands)
{
    auto* pDef = new CShapeText("label", "Hello", nullptr, 20, 0);
    m_pDoc->AddShapeParent(pDef);
    auto* pText = new CTextByFrame(pDef, RGB(0, 0, 255), 0, 0, 1);
    pText->SetXTranslate(300.0f);
    pText->SetYTranslate(100.0f);
    ASSERT_TRUE(Frame(0)->AddShape(pText));
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsNonTextPropertiesDlg());
    Panel()->MoveWindow(260, 140, 280, 420);
    qxtest::PumpEvents();
    CRect before;
    Panel()->GetWindowRect(&before);

    Unselect();
    CGlobalSelectShape(m_pFrame, pText).Execute();
    m_pFrame->UpdateSelectionState();
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsTextPropertiesDlg());
    EXPECT_TRUE(m_pFrame->m_bPropertiesShown);
    EXPECT_TRUE(Panel()->IsWindowVisible());
    CRect after;
    Panel()->GetWindowRect(&after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    CString caption;
    Panel()->GetWindowText(caption);
    EXPECT_EQ(CString("Text label"), caption);
}

// A shape drawn while the panel is open: the panel is rebuilt once, a
// quarter of a second later, for the new selection.
TEST_F(PropertiesPanelTest, ARectangleDrawnWithThePanelOpenRebuildsItOnceAQuarterSecondLater)
{
    Unselect();
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsEmptyPropertiesDlg());
    // A mark the rebuilt panel does not carry: the last page in front.
    Panel()->GetSheet()->SetActivePage(3);
    const int nShapesBefore = Frame(0)->GetShapeCount();

    ASSERT_TRUE(ChooseMenu(32775)); // the rectangle tool
    QWidget* pCanvas = m_pView->GetWidget();
    auto mouse = [pCanvas](QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(pCanvas->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pCanvas, &e);
    };
    const QPoint from(m_pFrame->m_rcMovieFrame.left + 120, m_pFrame->m_rcMovieFrame.top + 60);
    mouse(QEvent::MouseButtonPress, from);
    for (int k = 1; k <= 5; ++k)
        mouse(QEvent::MouseMove, from + QPoint(12, 8) * k);
    mouse(QEvent::MouseButtonRelease, from + QPoint(60, 40));
    ASSERT_EQ(nShapesBefore + 1, Frame(0)->GetShapeCount());

    // Not yet: the same panel, still marked.
    CPropertiesDlg* pOld = Panel();
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(3, pOld->GetSheet()->GetActiveIndex());
    EXPECT_NE(0u, m_pFrame->m_nPropertiesTimer);

    QElapsedTimer clock;
    clock.start();
    while ((!Panel() || Panel()->GetSheet()->GetActiveIndex() == 3) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 nWaited = clock.elapsed();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsNonTextPropertiesDlg());
    EXPECT_EQ(0, Panel()->GetSheet()->GetActiveIndex());
    EXPECT_GE(nWaited, 200);
    EXPECT_EQ(0u, m_pFrame->m_nPropertiesTimer);

    // Once: marked again, the panel stays as it is.
    Panel()->GetSheet()->SetActivePage(2);
    RunFor(600);
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(2, Panel()->GetSheet()->GetActiveIndex());
}

// "  Is filled" no: the exported movie defines the rectangle without a
// fill style, its edges drawing with no fill on either side.
TEST_F(PropertiesPanelTest, IsFilledNoExportsTheShapeWithoutAFillStyle)
{
    ASSERT_EQ(1, Frame(0)->GetShapeCount());
    // Selected as a click selects it: the drawing settings take its fill.
    SelectRectangle();
    m_pFrame->UpdateFromSelectedShape(nullptr);
    PressP();
    ASSERT_NE(nullptr, Panel());
    // A shape without a border keeps its fill; this one gets one first.
    Choose(Panel()->GetAllPageList(), 5, "1");
    ASSERT_NE(nullptr, Panel());
    Messages().Clear();
    Choose(Panel()->GetAllPageList(), 2, "no");
    EXPECT_EQ(0u, Messages().Count());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(0, Panel()->GetAllPageList()->FindPropertyItem(2)->m_nChoice);

    swftest::ScratchFolder folder;
    const std::string path = folder.File("unfilled.swf");
    CFileDialog::SetResponder([&](CFileDialog& dialog) {
        dialog.SetPathName(path.c_str());
        return IDOK;
    });
    const bool bChosen = ChooseMenu(CZivDoc::kCmdExportSwf);
    CFileDialog::SetResponder(nullptr);
    ASSERT_TRUE(bChosen);
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    if (read.status == 3)
        GTEST_SKIP() << "python3-yaswfp is not installed";
    ASSERT_EQ(0, read.status);
    std::vector<std::string> shapes;
    for (int i = 0; read.values.count("tag[" + std::to_string(i) + "]"); ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        if (read.Get(tag).rfind("DefineShape", 0) == 0)
            shapes.push_back(tag);
    }
    ASSERT_EQ(1u, shapes.size());
    EXPECT_EQ("0", read.Get(shapes[0] + ".Shapes.FillStyles.FillStyleCount"));
    EXPECT_EQ("1", read.Get(shapes[0] + ".Shapes.LineStyles.LineStyleCount"));
    const std::string first = shapes[0] + ".Shapes.ShapeRecords[0].";
    for (const char* side : {"FillStyle0", "FillStyle1"}) {
        const std::string value = read.Get(first + side);
        EXPECT_TRUE(value == "<none>" || value == "None" || value == "0") << side << "=" << value;
    }

    // And "yes" gives it back.
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 2, "yes");
    EXPECT_EQ(1, Panel()->GetAllPageList()->FindPropertyItem(2)->m_nChoice);
}

TEST_F(PropertiesPanelTest, TheLineWidthRowSetsTheLineAndItsBlankChoiceDoesNothing)
{
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    CPropertyList* pList = Panel()->GetAllPageList();
    const int nUndoBefore = Frame(0)->GetUndoCount();

    Choose(pList, 5, ".5");
    // The row applied Line Thickness .5 (747): one edit, and the reloaded
    // panel shows the new width.
    EXPECT_EQ(nUndoBefore + 1, Frame(0)->GetUndoCount());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(2, Panel()->GetAllPageList()->FindPropertyItem(5)->m_nChoice);

    pList = Panel()->GetAllPageList();
    Choose(pList, 5, "");
    EXPECT_EQ(nUndoBefore + 1, Frame(0)->GetUndoCount());
}

// A Set Dynamic Text action filling the field of that object name.
template <typename T>
T* FillField(LPCTSTR field)
{
    auto* pAction = new T;
    pAction->m_strObjectName = field;
    pAction->m_strVariableName = "fieldvar";
    return pAction;
}

class PropertyRowCommandsTest : public PropertiesPanelTest
{
protected:
    ShapeByFrame* AddTextField(LPCTSTR name)
    {
        auto* pDef = new CTextField(name, "text", nullptr, 12, 0);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new CTextFieldByFrame(pDef);
        pShape->SetXTranslate(300.0f);
        pShape->SetYTranslate(100.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    }
    // A button placed in the first key frame, its up state a rectangle.
    ShapeByFrame* AddButton(LPCTSTR name, float x)
    {
        auto* pButton = new CShapeButton(name);
        pButton->InitMovie(m_pDoc);
        pButton->AssignNextLevelIn(m_pDoc->GetMainMovie());
        m_pDoc->AddShapeParent(pButton);
        pButton->GetClipMovie()->AppendNewKeyFrame();
        auto* pInstance = new CButtonByFrame(pButton);
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(200.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pInstance));
        return pInstance;
    }
    // A movie clip placed in the first key frame.
    ShapeByFrame* AddClip(LPCTSTR name, float x)
    {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(m_pDoc);
        pClip->AssignNextLevelIn(m_pDoc->GetMainMovie());
        m_pDoc->AddShapeParent(pClip);
        pClip->GetClipMovie()->AppendNewKeyFrame();
        auto* pInstance = new CSpriteByFrame(pClip);
        pInstance->SetXTranslate(x);
        pInstance->SetYTranslate(200.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pInstance));
        return pInstance;
    }
    ShapeByFrame* AddText(LPCTSTR name, float x)
    {
        auto* pDef = new CShapeText(name, "Hello", nullptr, 20, 0);
        m_pDoc->AddShapeParent(pDef);
        auto* pText = new CTextByFrame(pDef, RGB(0, 0, 255), 0, 0, 1);
        pText->SetXTranslate(x);
        pText->SetYTranslate(100.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pText));
        return pText;
    }
    CString Caption()
    {
        CString caption;
        if (Panel())
            Panel()->GetWindowText(caption);
        return caption;
    }
    // The line editor of a row of the All page, opened as a click opens it.
    QLineEdit* OpenEditor(int nRowId)
    {
        CPropertyList* pList = Panel() ? Panel()->GetAllPageList() : nullptr;
        for (int i = 0; pList && i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nRowId) {
                pList->SelectPropertyItem(i);
                return pList->GetTextEditor() ? qobject_cast<QLineEdit*>(pList->GetTextEditor()->GetWidget())
                                              : nullptr;
            }
        return nullptr;
    }
    void Select(std::initializer_list<ShapeByFrame*> shapes)
    {
        Unselect();
        for (ShapeByFrame* p : shapes)
            CGlobalSelectShape(m_pFrame, p).Execute();
        m_pFrame->UpdateSelectionState();
        qxtest::PumpEvents();
    }
};

TEST_F(PropertyRowCommandsTest, HitAreaRowSetsEverySelectedButton)
{
    // Two selected buttons and a third left unselected.
    ShapeByFrame* pFirst = AddButton("bt1", 200.0f);
    ShapeByFrame* pSecond = AddButton("bt2", 300.0f);
    ShapeByFrame* pThird = AddButton("bt3", 400.0f);
    Select({pFirst, pSecond});
    PressP();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 17, "150 %");
    EXPECT_EQ(150, pFirst->GetParentShape()->GetHitArea());
    EXPECT_EQ(150, pSecond->GetParentShape()->GetHitArea());
    EXPECT_EQ(100, pThird->GetParentShape()->GetHitArea());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(2, Panel()->GetAllPageList()->FindPropertyItem(17)->m_nChoice);
}

TEST_F(PropertyRowCommandsTest, MultilineOffClearsScrollBarWordWrapAndHtmlAndOnClearsPassword)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    ShapeByFrame* pField = AddTextField("field1");
    ShapeByFrame* pOther = AddTextField("field2");
    CShapeParent* pDef = pField->GetParentShape();
    for (CShapeParent* p : {pDef, pOther->GetParentShape()}) {
        p->SetFieldMultiline(1);
        p->SetFieldScrollBar(1);
        p->SetWordWrap(1);
        p->SetFieldHtml(1);
    }
    Select({pField});
    PressP();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 30, "no");
    EXPECT_EQ(0, pDef->GetFieldMultiline());
    EXPECT_EQ(0, pDef->GetFieldScrollBar());
    EXPECT_EQ(0, pDef->GetWordWrap());
    EXPECT_EQ(0, pDef->GetFieldHtml());
    // The unselected field keeps its settings.
    EXPECT_EQ(1, pOther->GetParentShape()->GetFieldScrollBar());
    EXPECT_EQ(1, pOther->GetParentShape()->GetWordWrap());

    pDef->SetFieldPassword(1);
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 30, "yes");
    EXPECT_EQ(1, pDef->GetFieldMultiline());
    EXPECT_EQ(0, pDef->GetFieldPassword());
}

TEST_F(PropertyRowCommandsTest, RenamingATextFieldRetargetsItsSetDynamicTextActionsCaseExact)
{
    ShapeByFrame* pField = AddTextField("total");
    CShapeParent* pButton = AddButton("bt1", 200.0f)->GetParentShape();
    auto* pFrameFill = FillField<CSetDynamicText>("total");
    auto* pFrameOtherCase = FillField<CSetDynamicText>("Total");
    auto* pFrameOtherKind = new CLoadVariables;
    pFrameOtherKind->m_strURL = "total";
    auto* pButtonFill = FillField<CBtnSetDynamicText>("total");
    Frame(0)->AddAction(pFrameFill);
    Frame(0)->AddAction(pFrameOtherCase);
    Frame(0)->AddAction(pFrameOtherKind);
    pButton->AddAction(pButtonFill);
    ASSERT_EQ(1, pButton->GetActionCount());

    pField->GetParentShape()->SetName("sum");
    m_pFrame->RenameInstance("total", "sum");

    EXPECT_EQ(CString("sum"), pFrameFill->m_strObjectName);
    EXPECT_EQ(CString("sum"), pButtonFill->m_strObjectName);
    EXPECT_EQ(CString("fieldvar"), pButtonFill->m_strVariableName);
    EXPECT_EQ(CString("Total"), pFrameOtherCase->m_strObjectName);
    EXPECT_EQ(CString("total"), pFrameOtherKind->m_strURL);
}

// The switches of the shape dialog, picked in their rows: Is a symbol posts
// 508 and 509, Has bones 530; each changes the rectangle, and the panel
// reloads the symbol row with the new state.
TEST_F(PropertyRowCommandsTest, SymbolAndBonesRowsSwitchTheShape)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    for (const char* choice : {"yes", "no", "yes", "no"}) {
        SCOPED_TRACE(choice);
        const int nWanted = choice[0] == 'y' ? 1 : 0;
        ASSERT_NE(nullptr, Panel());
        Choose(Panel()->GetAllPageList(), 15, choice);
        ShapeByFrame* pShape = Frame(0)->GetShape(0);
        ASSERT_NE(nullptr, pShape);
        EXPECT_EQ(nWanted, pShape->IsSymbol() ? 1 : 0);
        if (!pShape->IsSelected()) {
            CGlobalSelectShape(m_pFrame, pShape).Execute();
            m_pFrame->UpdateSelectionState();
            m_pFrame->RefreshPropertiesPanel();
        }
        ASSERT_NE(nullptr, Panel());
        CPropertyItem* pRow = Panel()->GetAllPageList()->FindPropertyItem(15);
        ASSERT_NE(nullptr, pRow);
        EXPECT_EQ(nWanted, pRow->m_nChoice);
    }
    ASSERT_FALSE(Frame(0)->GetShape(0)->HasSkeleton());
    Choose(Panel()->GetAllPageList(), 18, "yes");
    EXPECT_TRUE(Frame(0)->GetShape(0)->HasSkeleton());
}

// "  Has states" on a symbol's page: for a symbol marked a button (as a
// project may mark one), "yes" gives the button its states and "no" takes
// them away, from either page that shows the row; a plain shape shows the
// row without a value. Two selected button symbols are refused with the
// message, and neither changes.
TEST_F(PropertyRowCommandsTest, HasStatesRowSwitchesTheStatesOfTheOneSelectedButtonSymbol)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    AddRectangle(RGB(0, 200, 0), 300.0f);
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    CPropertyItem* pRow = Panel()->GetAllPageList()->FindPropertyItem(14);
    ASSERT_NE(nullptr, pRow);
    EXPECT_FALSE(pRow->GetValueShown());
    // Both rectangles become symbols marked buttons.
    Select({Frame(0)->GetShape(0), Frame(0)->GetShape(1)});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 15, "yes");
    ShapeByFrame* pFirst = Frame(0)->GetShape(0);
    ShapeByFrame* pSecond = Frame(0)->GetShape(1);
    ASSERT_TRUE(pFirst->IsSymbol());
    ASSERT_TRUE(pSecond->IsSymbol());
    pFirst->SetIsButton(1);
    pSecond->SetIsButton(1);
    CShapeParent* pDef = pFirst->GetParentShape();
    ASSERT_FALSE(pDef->HasStates());
    Select({pFirst});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    ASSERT_NE(nullptr, Panel()->GetAllPageList()->FindPropertyItem(14));
    EXPECT_TRUE(Panel()->GetAllPageList()->FindPropertyItem(14)->GetValueShown());

    struct Step
    {
        int nPage;
        const char* choice;
        BOOL bStates;
    };
    for (const Step& step : {Step{0, "yes", TRUE}, Step{0, "no", FALSE}, Step{3, "yes", TRUE}, Step{3, "no", FALSE}}) {
        SCOPED_TRACE(std::to_string(step.nPage) + step.choice);
        ASSERT_NE(nullptr, Panel());
        Panel()->GetSheet()->SetActivePage(step.nPage);
        qxtest::PumpEvents();
        m_pDoc->SetModifiedFlag(FALSE);
        Choose(Panel()->GetPageList(step.nPage), 14, step.choice);
        EXPECT_EQ(step.bStates, pDef->HasStates() ? TRUE : FALSE);
        EXPECT_TRUE(m_pDoc->IsModified());
        ASSERT_NE(nullptr, Panel());
        for (int nPage : {0, 3})
            EXPECT_EQ(step.bStates ? 1 : 0, Panel()->GetPageList(nPage)->FindPropertyItem(14)->m_nChoice) << nPage;
    }
    EXPECT_EQ(0u, Messages().Count());

    Select({pFirst, pSecond});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 14, "yes");
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(CString("Button states can only be viewed or edited for a single button. Reduce the selections to one."),
              Messages().Last());
    EXPECT_FALSE(pDef->HasStates());
    EXPECT_FALSE(pSecond->GetParentShape()->HasStates());
}

// A group marked a button shows "  Has states" on the group's page too;
// a group that is no button shows the row without a value.
TEST_F(PropertyRowCommandsTest, HasStatesRowOfAGroupMarkedAButton)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(0)->AddShape(pGroup));
    SelectRectangle();
    PressP();
    Select({pGroup});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsGroupPropertiesDlg());
    ASSERT_NE(nullptr, Panel()->GetAllPageList()->FindPropertyItem(14));
    EXPECT_FALSE(Panel()->GetAllPageList()->FindPropertyItem(14)->GetValueShown());

    pGroup->SetIsButton(1);
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    CPropertyItem* pRow = Panel()->GetAllPageList()->FindPropertyItem(14);
    ASSERT_NE(nullptr, pRow);
    EXPECT_TRUE(pRow->GetValueShown());
    EXPECT_EQ(0, pRow->m_nChoice);
    Choose(Panel()->GetAllPageList(), 14, "yes");
    EXPECT_TRUE(pGroup->GetParentShape()->HasStates());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(1, Panel()->GetAllPageList()->FindPropertyItem(14)->m_nChoice);
    EXPECT_EQ(0u, Messages().Count()) << std::string(Messages().Last());
}

// A placed button's "  Actions" opens the Button Actions dialog and its
// "  Sound" the sound dialog, each for that button; the sound dialog
// cancelled after removing the sound leaves the button's sound, OK takes
// it away.
TEST_F(PropertyRowCommandsTest, TheButtonsActionsAndSoundRowsOpenTheirDialogsForTheButton)
{
    ShapeByFrame* pButton = AddButton("b1", 250.0f);
    CShapeParent* pDef = pButton->GetParentShape();
    auto* pSound = new CWavSound("click.wav");
    m_pDoc->AddSound(pSound);
    pDef->SetUpSound(pSound);
    pDef->SetUpSoundLoop(2);
    Select({pButton});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsButtonPropertiesDlg());

    std::vector<UINT> opened;
    CDialog::SetModalDriver([&](CDialog& d) {
        opened.push_back(d.GetTemplateID());
        d.EndDialog(IDCANCEL);
    });
    PressRowButton(12);
    CDialog::SetModalDriver(nullptr);
    ASSERT_EQ(std::vector<UINT>{CBtnActionsDlg::IDD}, opened);
    EXPECT_EQ(0, pDef->GetActionCount());

    for (UINT nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        opened.clear();
        CString file;
        CDialog::SetModalDriver([&](CDialog& d) {
            opened.push_back(d.GetTemplateID());
            if (d.GetTemplateID() != CBtnSoundDlg::IDD) {
                d.EndDialog(IDCANCEL);
                return;
            }
            d.GetDlgItemText(CBtnSoundDlg::IDC_FILE, file);
            Messages().QueueAnswer(IDYES);
            qxtest::Click(d, CBtnSoundDlg::IDC_REMOVE);
            qxtest::Click(d, nEnd);
        });
        ASSERT_NE(nullptr, Panel());
        PressRowButton(16);
        CDialog::SetModalDriver(nullptr);
        ASSERT_EQ(std::vector<UINT>{CBtnSoundDlg::IDD}, opened);
        EXPECT_EQ(CString("click.wav"), file);
        EXPECT_EQ(nEnd == IDOK ? nullptr : pSound, pDef->GetUpSound());
    }
}

// A shape with bones gets the bones dialog: the shape's rows with "Body"
// pressed; "Bones" switches the canvas to the bones, and then the rows of
// the shape's look and effects show no value.
TEST_F(PropertyRowCommandsTest, AShapeWithBonesShowsTheBonesDialog)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 18, "yes");
    ASSERT_TRUE(Frame(0)->GetShape(0)->HasSkeleton());
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsBonesPropertiesDlg());
    EXPECT_TRUE(Panel()->IsNonTextPropertiesDlg());
    EXPECT_EQ(4460u, Panel()->GetHelpStringId());
    CTextBtn* pBody = Panel()->GetFirstTopButton();
    CTextBtn* pBones = Panel()->GetSecondTopButton();
    ASSERT_NE(nullptr, pBody);
    ASSERT_NE(nullptr, pBones);
    EXPECT_EQ(CString("Shape points can be edited"), pBody->GetTip());
    EXPECT_EQ(CString("Add, edit, and delete bones"), pBones->GetTip());
    CPropertyItem* pFilled = Panel()->GetAllPageList()->FindPropertyItem(2);
    ASSERT_NE(nullptr, pFilled);
    EXPECT_EQ(m_pFrame->m_nButtonStateMode == 5, !pFilled->GetValueShown());

    // A reload while the canvas edits the bones (editing state 5) hides the
    // values of the shape's look and effects, on every page that has them.
    const int nState = m_pFrame->m_nButtonStateMode;
    ASSERT_TRUE(nState == 0 || nState == 4);
    m_pFrame->m_nButtonStateMode = 5;
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_TRUE(Panel()->IsBonesPropertiesDlg());
    for (int nPage : {0, 1}) {
        CPropertyItem* pRow = Panel()->GetPageList(nPage)->FindPropertyItem(2);
        ASSERT_NE(nullptr, pRow);
        EXPECT_FALSE(pRow->GetValueShown()) << nPage;
    }
    EXPECT_FALSE(Panel()->GetEffectsPageList()->FindPropertyItem(27)->GetValueShown());
    // The position of the object is no look of it.
    EXPECT_TRUE(Panel()->GetAllPageList()->FindPropertyItem(103)->GetValueShown());
    m_pFrame->m_nButtonStateMode = nState;
    m_pFrame->RefreshPropertiesPanel();
    EXPECT_TRUE(Panel()->GetAllPageList()->FindPropertyItem(2)->GetValueShown());

    // "Bones" posts the bones step (6064), which edits the bones.
    pBones->SendMessage(BM_CLICK, 0, 0);
    qxtest::PumpEvents();
    EXPECT_EQ(5, m_pFrame->m_nButtonStateMode);
}

// The shape's bones dialog kept by the panel across a change of the canvas
// between the bones and the body (the bones bar, the panel's buttons): its
// caption and the two buttons follow at each reload.
TEST_F(PropertyRowCommandsTest, TheShapeBonesDialogFollowsTheCanvasEditingState)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
    CSelectionSummary summary;
    summary.SetStartValues();
    summary.m_nInt[QxSummaryKind::kNonTextBones] = 1;
    summary.m_strText[33] = "s1";
    const int nState = m_pFrame->m_nButtonStateMode;
    struct Step
    {
        int nState;
        const char* pszCaption;
        bool bBones;
    };
    m_pFrame->m_nButtonStateMode = 5;
    CPropertiesDlg* pDlg = QxCreatePropertiesDlg(summary, TRUE, FALSE, m_pFrame);
    ASSERT_TRUE(pDlg->Create(CPropertiesDlg::IDD, m_pFrame));
    ASSERT_TRUE(pDlg->IsBonesPropertiesDlg());
    ASSERT_TRUE(pDlg->IsNonTextPropertiesDlg());
    // 6, the orient step, leaves both as they were.
    for (const Step& step : {Step{5, "Bones Properties", true}, Step{4, "Shape s1", false}, Step{6, "Shape s1", false},
                             Step{5, "Bones Properties", true}, Step{0, "Shape s1", false}}) {
        SCOPED_TRACE(step.nState);
        m_pFrame->m_nButtonStateMode = step.nState;
        pDlg->LoadValues(CPropertyValues(summary));
        CString caption;
        pDlg->GetWindowText(caption);
        EXPECT_EQ(CString(step.pszCaption), caption);
        EXPECT_EQ(step.bBones, pDlg->GetSecondTopButton()->IsChecked() != FALSE);
        EXPECT_EQ(!step.bBones, pDlg->GetFirstTopButton()->IsChecked() != FALSE);
    }
    m_pFrame->m_nButtonStateMode = nState;
    pDlg->DestroyWindow();
}

// The dialog of a group with bones: the group's rows, "Body" and "Bones"
// following the canvas, and "  Has bones" without a value while the bones
// are edited.
TEST_F(PropertyRowCommandsTest, TheGroupBonesDialogFollowsTheCanvasEditingState)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
    CSelectionSummary summary;
    summary.SetStartValues();
    summary.m_nInt[QxSummaryKind::kGroupBones] = 1;
    summary.m_nInt[91] = 1;
    summary.m_strText[33] = "g1";
    const int nState = m_pFrame->m_nButtonStateMode;
    m_pFrame->m_nButtonStateMode = 5;
    CPropertiesDlg* pDlg = QxCreatePropertiesDlg(summary, TRUE, FALSE, m_pFrame);
    ASSERT_TRUE(pDlg->Create(CPropertiesDlg::IDD, m_pFrame));
    EXPECT_TRUE(pDlg->IsGroupPropertiesDlg());
    EXPECT_TRUE(pDlg->IsBonesPropertiesDlg());
    EXPECT_EQ(4460u, pDlg->GetHelpStringId());
    CString caption;
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Bones Properties"), caption);
    ASSERT_NE(nullptr, pDlg->GetSecondTopButton());
    EXPECT_TRUE(pDlg->GetSecondTopButton()->IsChecked());
    EXPECT_FALSE(pDlg->GetFirstTopButton()->IsChecked());
    for (CPropertyList* pList : {pDlg->GetAllPageList(), pDlg->GetBehaviorPageList()}) {
        CPropertyItem* pRow = pList->FindPropertyItem(18);
        ASSERT_NE(nullptr, pRow);
        EXPECT_FALSE(pRow->GetValueShown());
    }

    m_pFrame->m_nButtonStateMode = nState;
    pDlg->LoadValues(CPropertyValues(summary));
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Group g1"), caption);
    EXPECT_TRUE(pDlg->GetFirstTopButton()->IsChecked());
    EXPECT_FALSE(pDlg->GetSecondTopButton()->IsChecked());
    EXPECT_TRUE(pDlg->GetAllPageList()->FindPropertyItem(18)->GetValueShown());
    EXPECT_EQ(1, pDlg->GetAllPageList()->FindPropertyItem(18)->m_nChoice);
    pDlg->DestroyWindow();
}

// The text field's "..." rows: "  Text" opens the field's font dialog (663),
// whose Cancel changes nothing; "  Embed characters" opens the embedding
// dialog (955), whose choice every selected field takes.
TEST_F(PropertyRowCommandsTest, TextFieldFontAndEmbeddingRowsOpenTheirDialogs)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    ShapeByFrame* pField = AddTextField("field1");
    auto* pDef = dynamic_cast<CTextField*>(pField->GetParentShape());
    ASSERT_NE(nullptr, pDef);
    Select({pField});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsTextFieldPropertiesDlg());
    auto clickEllipsis = [this](int nRowId) {
        CPropertyList* pList = Panel()->GetAllPageList();
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nRowId) {
                pList->SelectPropertyItem(i);
                ASSERT_NE(nullptr, pList->GetEllipsisButton());
                ASSERT_TRUE(pList->GetEllipsisButton()->IsWindowVisible());
                pList->GetEllipsisButton()->SendMessage(BM_CLICK, 0, 0);
                qxtest::PumpEvents();
                return;
            }
        FAIL() << "no row " << nRowId;
    };

    const CString face = pDef->GetFontName();
    CString text, textAfter;
    pDef->GetText(text);
    int nOpened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nOpened;
        qxtest::Click(d, IDCANCEL);
    });
    clickEllipsis(33);
    EXPECT_EQ(1, nOpened);
    EXPECT_EQ(face, pDef->GetFontName());
    pDef->GetText(textAfter);
    EXPECT_EQ(text, textAfter);

    ASSERT_EQ(0, pDef->GetEmbedFlags());
    nOpened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++nOpened;
        EXPECT_NE(nullptr, dynamic_cast<CEmbedFontDlg*>(&d));
        qxtest::Click(d, CEmbedFontDlg::IDC_EMBED_ALL);
        qxtest::Click(d, IDOK);
    });
    ASSERT_NE(nullptr, Panel());
    clickEllipsis(75);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, nOpened);
    EXPECT_EQ(1, pDef->GetEmbedFlags());
}

// The masking depth as its row holds it: a typed number sets it, and a row
// left without text gives depth 0.
TEST_F(PropertyRowCommandsTest, MaskingDepthRowSetsTheDepthAndAnEmptyRowGivesZero)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    CShapeParent* pDef = Rect(0)->GetParentShape();
    ASSERT_TRUE(pDef->IsMask());
    PressP();
    ASSERT_NE(nullptr, Panel());
    CPropertyList* pList = Panel()->GetAllPageList();
    int nIndex = -1;
    for (int i = 0; i < pList->GetPropertyCount(); ++i)
        if (pList->GetPropertyItem(i)->m_nID == 26)
            nIndex = i;
    ASSERT_GE(nIndex, 0);
    pList->SelectPropertyItem(nIndex);
    ASSERT_NE(nullptr, pList->GetTextEditor());
    auto* pEdit = qobject_cast<QLineEdit*>(pList->GetTextEditor()->GetWidget());
    ASSERT_NE(nullptr, pEdit);
    pEdit->setText("4");
    qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
    qxtest::PumpEvents();
    EXPECT_EQ(4, pDef->GetMaskDepth());

    ASSERT_NE(nullptr, Panel());
    CPropertyItem* pRow = Panel()->GetCurrentPageList()->FindPropertyItem(26);
    ASSERT_NE(nullptr, pRow);
    pRow->SetValue(CString());
    m_pFrame->SendMessage(WM_COMMAND, 611, 0);
    EXPECT_EQ(0, pDef->GetMaskDepth());
}

// The caption names the object's kind and name; a selection of kinds that
// share no dialog shows the movie dialog.
TEST_F(PropertyRowCommandsTest, CaptionsNameTheObjectAndAMixtureOfKindsShowsTheMovieDialog)
{
    Rect(0)->GetParentShape()->SetName("S1");
    ShapeByFrame* pClip = AddClip("mc1", 300.0f);
    ShapeByFrame* pText = AddText("t1", 420.0f);
    Select({Rect(0)});
    PressP();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsNonTextPropertiesDlg());
    EXPECT_EQ(CString("Shape S1"), Caption());

    Select({pClip});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsSpritePropertiesDlg());
    EXPECT_EQ(CString("Movie Clip mc1"), Caption());

    Select({Rect(0), pText});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsEmptyPropertiesDlg());
    EXPECT_EQ(0, Panel()->GetAllPageList()->GetPropertyCount());
}

// Typed numbers, as the author types them into the row's editor: text that
// is no number, or none, is refused, applies nothing and leaves the editor
// open with it; a number beyond the bound is reported and the bound applies.
// Leaving the page commits what the editor holds.
TEST_F(PropertyRowCommandsTest, TypedNumbersAreCheckedInTheEditorAndLeavingThePageCommits)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    CShapeParent* pDef = Rect(0)->GetParentShape();
    ASSERT_EQ(1, pDef->GetMaskDepth());
    PressP();
    ASSERT_NE(nullptr, Panel());

    struct Case
    {
        const char* typed;
        const char* message;
        int nDepth;
        bool bEditorStays;
    };
    const Case cases[] = {
        {"abc", "Value is not an integer. Re-enter.", 1, true},
        {"", "Value is not an integer. Re-enter.", 1, true},
        {"2000", "Value cannot be greater than 1000", 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* pEdit = OpenEditor(26);
        ASSERT_NE(nullptr, pEdit);
        const int nUndo = Frame(0)->GetUndoCount();
        Messages().Clear();
        pEdit->setText(c.typed);
        qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
        qxtest::PumpEvents();
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ(CString(c.message), Messages().Last());
        EXPECT_EQ(c.nDepth, pDef->GetMaskDepth());
        ASSERT_NE(nullptr, Panel());
        CPropertyList* pList = Panel()->GetAllPageList();
        EXPECT_EQ(c.bEditorStays, pList->IsTextPending() != 0);
        EXPECT_EQ(c.bEditorStays, pList->GetTextEditor()->IsWindowVisible() != 0);
        if (c.bEditorStays) {
            EXPECT_EQ(nUndo, Frame(0)->GetUndoCount());
            EXPECT_EQ(QString::fromUtf8(c.typed), pEdit->text());
            pList->HideInPlaceEditors();
        }
    }

    // A value typed and left on the page: picking another tab applies it.
    QLineEdit* pEdit = OpenEditor(26);
    ASSERT_NE(nullptr, pEdit);
    pEdit->setText("7");
    auto* pTabs = qobject_cast<QTabBar*>(Panel()->GetSheet()->GetTabControl()->GetWidget());
    ASSERT_NE(nullptr, pTabs);
    pTabs->setCurrentIndex(2);
    qxtest::PumpEvents();
    EXPECT_EQ(7, pDef->GetMaskDepth());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(2, Panel()->GetSheet()->GetActiveIndex());
}

// The Up and Down keys in a page move its current row, which opens the
// row's editor; neither goes past the first or the last row.
TEST_F(PropertyRowCommandsTest, ArrowKeysMoveTheCurrentRow)
{
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    CPropertyList* pList = Panel()->GetAllPageList();
    const int nLast = pList->GetPropertyCount() - 1;
    ASSERT_GT(nLast, 4);
    pList->SelectPropertyItem(1);
    struct Step
    {
        int nKey;
        int nRow;
    };
    for (const Step& step : {Step{Qt::Key_Down, 2}, Step{Qt::Key_Down, 3}, Step{Qt::Key_Up, 2}}) {
        qxtest::PressKeyOn(pList->GetWidget(), step.nKey);
        EXPECT_EQ(step.nRow, pList->GetCurRow());
    }
    // "  Is filled" (2) is a choice: its drop-down stands open.
    ASSERT_NE(nullptr, pList->GetChoiceEditor());
    EXPECT_TRUE(pList->GetChoiceEditor()->IsWindowVisible());
    for (int i = 0; i < 4; ++i)
        qxtest::PressKeyOn(pList->GetWidget(), Qt::Key_Up);
    EXPECT_EQ(0, pList->GetCurRow());
    pList->SelectPropertyItem(nLast);
    qxtest::PressKeyOn(pList->GetWidget(), Qt::Key_Down);
    EXPECT_EQ(nLast, pList->GetCurRow());
    ASSERT_EQ(Panel()->GetAllPageList(), pList);
}

// While a message about a typed value waits for the author, the panel and
// its row stay whatever happens meanwhile: a refresh that would replace it,
// and the rebuild after a drawn shape, run once the message is answered.
TEST_F(PropertyRowCommandsTest, ThePanelIsNotReplacedWhileItsMessageWaits)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    ShapeByFrame* pText = AddText("t1", 420.0f);
    SelectRectangle();
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    PressP();
    CPropertiesDlg* pOld = Panel();
    ASSERT_NE(nullptr, pOld);
    ASSERT_TRUE(pOld->IsNonTextPropertiesDlg());
    QLineEdit* pEdit = OpenEditor(26);
    ASSERT_NE(nullptr, pEdit);

    bool bSameWhileAsked = false;
    const MessageBoxResponder previous =
        SetMessageBoxResponder([&](const CString&, const CString&, UINT type) {
            // Meanwhile the selection becomes a text, the panel is asked
            // to follow, and the rebuild timer runs out.
            Select({pText});
            m_pFrame->RefreshPropertiesPanel();
            m_pFrame->RequestPropertiesRefresh(FALSE);
            m_pFrame->SendMessage(WM_TIMER, m_pFrame->m_nPropertiesTimer, 0);
            bSameWhileAsked = Panel() == pOld && pOld->IsWindowVisible();
            return DefaultMessageBoxAnswer(type);
        });
    pEdit->setText("x");
    qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
    SetMessageBoxResponder(previous);
    EXPECT_TRUE(bSameWhileAsked);

    // Answered: the refresh asked meanwhile replaces the panel.
    QElapsedTimer clock;
    clock.start();
    while ((!Panel() || !Panel()->IsTextPropertiesDlg()) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_NE(nullptr, Panel());
    EXPECT_TRUE(Panel()->IsTextPropertiesDlg());
    EXPECT_TRUE(m_pFrame->m_bPropertiesShown);
}

// Each dialog's help page names every row the dialog lists, at every skill
// level: shapes, texts and groups on one page, the movie clip, the button,
// the text field and the shape with bones on their own.
TEST_F(PropertyRowCommandsTest, EachHelpPageNamesTheRowsOfItsDialog)
{
    auto page = [](UINT nId) {
        CString name;
        EXPECT_TRUE(AfxLoadString(nId, name)) << nId;
        name.Replace("\\", "/");
        const std::filesystem::path path =
            std::filesystem::path(QX_SOURCE_DIR) / "resources/program/help" / name.GetString();
        std::string text;
        if (FILE* f = std::fopen(path.string().c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        // The page's words as a reader sees them.
        for (auto [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&gt;", ">"}, {"&lt;", "<"}})
            for (size_t at; (at = text.find(from)) != std::string::npos;)
                text.replace(at, from.size(), to);
        return text;
    };
    ShapeByFrame* pMembers[2] = {};
    CShapeGroup* pGroup = qxtest::NewGroupOfTwoRectangles(*m_pDoc, pMembers);
    ASSERT_TRUE(Frame(0)->AddShape(pGroup));
    const std::vector<ShapeByFrame*> objects = {Rect(0), pGroup, AddText("t1", 420.0f), AddTextField("f1"),
                                                AddClip("mc1", 200.0f), AddButton("b1", 250.0f)};
    SelectRectangle();
    PressP();
    auto pageNamesEveryRow = [&](int nLevel) {
        ASSERT_NE(nullptr, Panel());
        ASSERT_FALSE(Panel()->IsEmptyPropertiesDlg());
        const std::string text = page(Panel()->GetHelpStringId());
        ASSERT_FALSE(text.empty()) << Panel()->GetHelpStringId();
        CPropertyList* pList = Panel()->GetAllPageList();
        for (int i = 0; i < pList->GetPropertyCount(); ++i) {
            const CPropertyItem* pItem = pList->GetPropertyItem(i);
            if (pItem->IsHeading())
                continue;
            const std::string label = CString(pItem->m_Label).Trim().GetString();
            EXPECT_NE(std::string::npos, text.find(label))
                << label << " (level " << nLevel << ", help " << Panel()->GetHelpStringId() << ")";
        }
    };
    // The last two are the HTML5 levels.
    const int levels[] = {QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES, QX_SKILL_WIZARDS, 6196, 6213};
    for (int nLevel : levels) {
        QxGetZivApp()->nSkillLevel = nLevel;
        for (ShapeByFrame* pObject : objects) {
            Select({pObject});
            m_pFrame->RefreshPropertiesPanel();
            pageNamesEveryRow(nLevel);
        }
    }

    // The shape with bones.
    QxGetZivApp()->nSkillLevel = QX_SKILL_BONES;
    Select({Rect(0)});
    m_pFrame->RefreshPropertiesPanel();
    ASSERT_NE(nullptr, Panel());
    Choose(Panel()->GetAllPageList(), 18, "yes");
    ASSERT_TRUE(Rect(0)->HasSkeleton());
    for (int nLevel : levels) {
        // Rows are built as the dialog opens: it opens anew at each level.
        QxGetZivApp()->nSkillLevel = nLevel;
        m_pFrame->CloseFloatingWindow();
        PressP();
        ASSERT_NE(nullptr, Panel());
        ASSERT_TRUE(Panel()->IsBonesPropertiesDlg());
        pageNamesEveryRow(nLevel);
    }
}

// The text field's "  Leading" opens the leading window on the topmost
// selected field; OK gives the chosen leading to every selected field and
// Cancel to none. "  Variable name" gives the typed name to the selected
// field, and nothing happens while another kind of object is selected too.
TEST_F(PropertyRowCommandsTest, TextFieldLeadingAndVariableNameRowsSetTheSelectedFields)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    ShapeByFrame* pFirst = AddTextField("f1");
    ShapeByFrame* pSecond = AddTextField("f2");
    ShapeByFrame* pOther = AddTextField("f3");
    auto field = [](ShapeByFrame* p) { return dynamic_cast<CTextField*>(p->GetParentShape()); };
    ASSERT_NE(nullptr, field(pFirst));
    Select({pFirst, pSecond});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsTextFieldPropertiesDlg());
    ASSERT_NE(nullptr, Panel()->GetAllPageList()->FindPropertyItem(76));
    EXPECT_EQ(CString("2"), Panel()->GetAllPageList()->FindPropertyItem(76)->m_Value);

    struct Case
    {
        const char* chosen;
        UINT nButton;
        int nLeading;
    };
    for (const Case& c : {Case{"8", IDOK, 8}, Case{"4", IDCANCEL, 8}}) {
        SCOPED_TRACE(c.chosen);
        CString shown;
        int nOpened = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            ++nOpened;
            shown = qxtest::Selected(d, CTextFieldLeadingDlg::IDC_LEADING);
            qxtest::Choose(d, CTextFieldLeadingDlg::IDC_LEADING, c.chosen);
            qxtest::Click(d, c.nButton);
        });
        ASSERT_NE(nullptr, Panel());
        PressRowButton(76);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(1, nOpened);
        EXPECT_EQ(c.nButton == IDOK ? CString("2") : CString("8"), shown);
        EXPECT_EQ(c.nLeading, field(pFirst)->GetLeading());
        EXPECT_EQ(c.nLeading, field(pSecond)->GetLeading());
        EXPECT_EQ(2, field(pOther)->GetLeading());
        ASSERT_NE(nullptr, Panel());
        EXPECT_EQ(CString("8"), Panel()->GetAllPageList()->FindPropertyItem(76)->m_Value);
    }

    Select({pFirst});
    m_pFrame->RefreshPropertiesPanel();
    const CString before = field(pSecond)->GetVariableName();
    QLineEdit* pEdit = OpenEditor(73);
    ASSERT_NE(nullptr, pEdit);
    pEdit->setText("score");
    qxtest::PressKeyOn(pEdit, Qt::Key_Return, Qt::NoModifier, "\r");
    qxtest::PumpEvents();
    EXPECT_EQ(CString("score"), field(pFirst)->GetVariableName());
    EXPECT_EQ(before, field(pSecond)->GetVariableName());
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(CString("score"), Panel()->GetAllPageList()->FindPropertyItem(73)->m_Value);

    // A field with a rectangle: the name stays.
    Select({pFirst, Rect(0)});
    m_pFrame->SendMessage(WM_COMMAND, 930, 0);
    EXPECT_EQ(CString("score"), field(pFirst)->GetVariableName());
}

// The button dialog's two buttons above its pages: "Symbol" stands pressed,
// "States" opens the button's state timeline (Edit Button States, 960).
TEST_F(PropertyRowCommandsTest, TheButtonDialogsStatesButtonOpensTheStateTimeline)
{
    ShapeByFrame* pButton = AddButton("bt1", 200.0f);
    Select({pButton});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsButtonPropertiesDlg());
    CTextBtn* pSymbol = Panel()->GetFirstTopButton();
    CTextBtn* pStates = Panel()->GetSecondTopButton();
    ASSERT_NE(nullptr, pSymbol);
    ASSERT_NE(nullptr, pStates);
    CString text;
    pStates->GetWindowText(text);
    EXPECT_EQ(CString("States"), text);
    EXPECT_EQ(CString("Properties of button symbol"), pSymbol->GetTip());
    EXPECT_EQ(CString("Up/over/down button states"), pStates->GetTip());
    EXPECT_TRUE(pSymbol->IsChecked());
    EXPECT_FALSE(pStates->IsChecked());
    ASSERT_FALSE(m_pDoc->IsEditingButtonStates());

    pStates->SendMessage(BM_CLICK, 0, 0);
    qxtest::PumpEvents();
    EXPECT_TRUE(m_pDoc->IsEditingButtonStates());
    EXPECT_EQ(pButton->GetParentShape()->GetClipMovie(), m_pDoc->GetCurrentMovie());
}

TEST_F(PropertyRowCommandsTest, ComponentVersionSixInAnActionScript3MovieAsksFirst)
{
    m_pDoc->m_nSwfVersion = 10;
    Messages().Clear();
    Messages().QueueAnswer(IDNO);
    m_pFrame->SendMessage(WM_COMMAND, 967, 0);
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_EQ(10, m_pDoc->m_nSwfVersion);
    // The question names the version the movie is given.
    EXPECT_NE(-1, Messages().Last().Find("changing the Flash version to 8?")) << Messages().Last().GetString();

    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    m_pFrame->SendMessage(WM_COMMAND, 967, 0);
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(8, m_pDoc->m_nSwfVersion);
}

TEST_F(PropertyRowCommandsTest, ObjectRowsSetMorphingMaskDepthAndCaching)
{
    SelectRectangle();
    PressP();
    ASSERT_NE(nullptr, Panel());
    CShapeParent* pDef = Rect(0)->GetParentShape();
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    EXPECT_TRUE(pDef->IsMask());
    EXPECT_EQ(1, pDef->GetMaskDepth());
    m_pFrame->SendMessage(WM_COMMAND, 610, 0);
    EXPECT_FALSE(pDef->IsMask());
    EXPECT_EQ(-1, pDef->GetMaskDepth());
    m_pFrame->SendMessage(WM_COMMAND, 607, 0);
    EXPECT_TRUE(pDef->IsSmoothMotion());
    m_pFrame->SendMessage(WM_COMMAND, 606, 0);
    EXPECT_FALSE(pDef->IsSmoothMotion());
    // Nothing happens while unselected.
    Unselect();
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    EXPECT_FALSE(pDef->IsMask());
}

// Show All Masking: every mask of the movie shows its masking and cannot be
// picked meanwhile; a second time gives it back. Other objects stay.
TEST_F(PropertyRowCommandsTest, ShowAllMaskingTogglesEveryMaskOfTheMovie)
{
    ShapeByFrame* pMask = AddRectangle(RGB(0, 200, 0), 300.0f);
    Select({pMask});
    m_pFrame->SendMessage(WM_COMMAND, 609, 0);
    CShapeParent* pMaskDef = pMask->GetParentShape();
    CShapeParent* pOther = Rect(0)->GetParentShape();
    ASSERT_TRUE(pMaskDef->IsMask());
    ASSERT_TRUE(pMask->IsEditable());

    // Options > Show All Masking, chosen in the menu.
    QAction* pEntry = qxtest::FindMenuEntry(m_pFrame, 33005);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_EQ(QString("Show &All Masking\tCtrl+M"), pEntry->text());
    EXPECT_FALSE(pEntry->isChecked());
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, 33005));
    EXPECT_TRUE(m_pFrame->m_bShowAllMasking);
    EXPECT_TRUE(pMaskDef->IsShowingMasking());
    EXPECT_FALSE(pMask->IsEditable());
    EXPECT_FALSE(pOther->IsShowingMasking());
    EXPECT_TRUE(Rect(0)->IsEditable());
    pEntry = qxtest::FindMenuEntry(m_pFrame, 33005);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_TRUE(pEntry->isChecked());

    // Ctrl+M on the canvas gives it back.
    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_M, Qt::ControlModifier);
    qxtest::PumpEvents();
    EXPECT_FALSE(m_pFrame->m_bShowAllMasking);
    EXPECT_FALSE(pMaskDef->IsShowingMasking());
    EXPECT_TRUE(pMask->IsEditable());
}

// The drop shadow row opens "Add Drop Shadow" on the topmost selected
// object's shadow. Offsets -3 and 0 show as direction 0 with 3 and 0; the
// boxes hold their numbers within range; Preview shows the values on every
// selected object; OK gives them as one edit, which Undo takes back, and
// the window goes.
TEST_F(PropertyRowCommandsTest, DropShadowRowPreviewsAndAppliesOneUndoableEdit)
{
    ShapeByFrame* pSecond = AddRectangle(RGB(0, 200, 0), 300.0f);
    ShapeByFrame* pThird = AddRectangle(RGB(0, 0, 200), 400.0f);
    std::vector<CShapeParent*> defs = {Rect(0)->GetParentShape(), pSecond->GetParentShape(),
                                       pThird->GetParentShape()};
    for (CShapeParent* pDef : defs) {
        pDef->SetShadow(TRUE);
        pDef->SetShadowX(-3);
        pDef->SetShadowY(0);
        pDef->SetShadowTransparency(192);
        pDef->SetShadowColor(RGB(10, 20, 30));
    }
    Select({Rect(0), pSecond});
    PressP();
    const int nUndoBefore = Frame(0)->GetUndoCount();
    PressRowButton(20);
    auto* pDlg = dynamic_cast<CDropShadowDlg*>(m_pFrame->m_pDropShadowDlg);
    ASSERT_NE(nullptr, pDlg);
    CString caption;
    pDlg->GetWindowText(caption);
    EXPECT_EQ(CString("Add Drop Shadow"), caption);
    auto text = [pDlg](UINT nId) {
        CString t;
        pDlg->GetDlgItemText(static_cast<int>(nId), t);
        return t;
    };
    auto checked = [pDlg](UINT nId) {
        return dynamic_cast<CButton*>(pDlg->GetDlgItem(static_cast<int>(nId)))->GetCheck() == BST_CHECKED;
    };
    EXPECT_TRUE(checked(CDropShadowDlg::IDC_ON));
    EXPECT_TRUE(checked(1301));
    EXPECT_EQ(CString("3"), text(CDropShadowDlg::IDC_X));
    EXPECT_EQ(CString("0"), text(CDropShadowDlg::IDC_Y));
    EXPECT_EQ(CString("75"), text(CDropShadowDlg::IDC_PERCENT));

    // Below left, 70 held at 50, then 4 and 6.
    qxtest::Click(*pDlg, 1302);
    pDlg->SetDlgItemText(CDropShadowDlg::IDC_X, "70");
    EXPECT_EQ(CString("50"), text(CDropShadowDlg::IDC_X));
    pDlg->SetDlgItemText(CDropShadowDlg::IDC_X, "4");
    pDlg->SetDlgItemText(CDropShadowDlg::IDC_Y, "6");
    // The colour button opens the drop shadow colour picker on the colour;
    // a cancelled choice keeps the colour, OK gives the picked one. The
    // shadow window stays open meanwhile.
    for (const int nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton);
        qxtest::Click(*pDlg, CDropShadowDlg::IDC_COLOR);
        auto* pPicker = dynamic_cast<CShadowColorDlg*>(m_pFrame->m_pFillDlg);
        ASSERT_NE(nullptr, pPicker);
        EXPECT_EQ(RGB(10, 20, 30), pPicker->GetColor());
        pPicker->GetFieldsPage()->SetDlgItemText(CFillColorPage::IDC_HEX, "#5A5046");
        pPicker->GetDlgItem(nButton)->SendMessage(BM_CLICK);
        qxtest::PumpEvents();
        EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
        ASSERT_EQ(pDlg, m_pFrame->m_pDropShadowDlg);
        EXPECT_EQ(nButton == IDOK ? RGB(90, 80, 70) : RGB(10, 20, 30), pDlg->m_crColor);
    }
    qxtest::Click(*pDlg, CDropShadowDlg::IDC_PREVIEW);
    for (int i : {0, 1}) {
        EXPECT_EQ(-4, defs[i]->GetShadowX()) << i;
        EXPECT_EQ(6, defs[i]->GetShadowY()) << i;
    }
    EXPECT_EQ(-3, defs[2]->GetShadowX());
    EXPECT_EQ(nUndoBefore, Frame(0)->GetUndoCount());

    qxtest::Click(*pDlg, IDOK);
    qxtest::PumpEvents();
    EXPECT_EQ(nullptr, m_pFrame->m_pDropShadowDlg);
    EXPECT_EQ(nUndoBefore + 1, Frame(0)->GetUndoCount());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(defs[i]->HasShadow());
        EXPECT_EQ(-4, defs[i]->GetShadowX());
        EXPECT_EQ(6, defs[i]->GetShadowY());
        // The percent was left alone: the 192 it came from stays (75 %
        // alone would give 191).
        EXPECT_EQ(192, defs[i]->GetShadowTransparency());
        EXPECT_EQ(RGB(90, 80, 70), defs[i]->GetShadowColor());
    }
    EXPECT_EQ(-3, defs[2]->GetShadowX());
    EXPECT_EQ(192, defs[2]->GetShadowTransparency());
    EXPECT_EQ(RGB(10, 20, 30), defs[2]->GetShadowColor());

    // Undo gives the objects the shadow they had before the preview; Redo
    // the one OK gave.
    m_pFrame->SendMessage(WM_COMMAND, 57643, 0);
    qxtest::PumpEvents();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(defs[i]->HasShadow());
        EXPECT_EQ(-3, defs[i]->GetShadowX());
        EXPECT_EQ(0, defs[i]->GetShadowY());
        EXPECT_EQ(192, defs[i]->GetShadowTransparency());
        EXPECT_EQ(RGB(10, 20, 30), defs[i]->GetShadowColor());
    }
    m_pFrame->SendMessage(WM_COMMAND, 57644, 0);
    qxtest::PumpEvents();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(-4, defs[i]->GetShadowX());
        EXPECT_EQ(192, defs[i]->GetShadowTransparency());
        EXPECT_EQ(RGB(90, 80, 70), defs[i]->GetShadowColor());
    }

    // An edited percent is stored as its share of 255: 50 % as 128.
    PressRowButton(20);
    pDlg = dynamic_cast<CDropShadowDlg*>(m_pFrame->m_pDropShadowDlg);
    ASSERT_NE(nullptr, pDlg);
    pDlg->SetDlgItemText(CDropShadowDlg::IDC_PERCENT, "50");
    qxtest::Click(*pDlg, IDOK);
    qxtest::PumpEvents();
    EXPECT_EQ(128, defs[0]->GetShadowTransparency());
}

// Cancel gives previewed objects their shadow back; a second window
// replaces the first, which gives back its preview as it goes.
TEST_F(PropertyRowCommandsTest, DropShadowCancelRestoresAndASecondWindowClosesTheFirst)
{
    CShapeParent* pDef = Rect(0)->GetParentShape();
    pDef->SetShadow(FALSE);
    SelectRectangle();
    PressP();
    PressRowButton(20);
    auto* pFirst = dynamic_cast<CDropShadowDlg*>(m_pFrame->m_pDropShadowDlg);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_FALSE(pFirst->GetDlgItem(CDropShadowDlg::IDC_X)->IsWindowEnabled());
    qxtest::Click(*pFirst, CDropShadowDlg::IDC_ON);
    EXPECT_TRUE(pFirst->GetDlgItem(CDropShadowDlg::IDC_X)->IsWindowEnabled());
    qxtest::Click(*pFirst, CDropShadowDlg::IDC_PREVIEW);
    ASSERT_TRUE(pDef->HasShadow());
    QPointer<QWidget> pFirstWindow = pFirst->GetWidget();

    PressRowButton(20);
    auto* pSecond = dynamic_cast<CDropShadowDlg*>(m_pFrame->m_pDropShadowDlg);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_TRUE(pFirstWindow.isNull());
    EXPECT_FALSE(pDef->HasShadow());
    EXPECT_FALSE(dynamic_cast<CButton*>(pSecond->GetDlgItem(CDropShadowDlg::IDC_ON))->GetCheck() == BST_CHECKED);

    qxtest::Click(*pSecond, CDropShadowDlg::IDC_ON);
    // The arrows and the slider keep the boxes in step, within range.
    auto* pXSpin = dynamic_cast<CSpinButtonCtrl*>(pSecond->GetDlgItem(CDropShadowDlg::IDC_X_SPIN));
    auto* pSlider = dynamic_cast<CSliderCtrl*>(pSecond->GetDlgItem(CDropShadowDlg::IDC_SLIDER));
    ASSERT_NE(nullptr, pXSpin);
    ASSERT_NE(nullptr, pSlider);
    pSecond->SetDlgItemText(CDropShadowDlg::IDC_X, "50");
    pXSpin->Step(1);
    CString x;
    pSecond->GetDlgItemText(CDropShadowDlg::IDC_X, x);
    EXPECT_EQ(CString("50"), x);
    pXSpin->Step(-1);
    pSecond->GetDlgItemText(CDropShadowDlg::IDC_X, x);
    EXPECT_EQ(CString("49"), x);
    pSlider->SetPos(40);
    pSlider->HScroll(SB_THUMBTRACK, 40);
    CString percent;
    pSecond->GetDlgItemText(CDropShadowDlg::IDC_PERCENT, percent);
    EXPECT_EQ(CString("40"), percent);
    qxtest::Click(*pSecond, CDropShadowDlg::IDC_PREVIEW);
    EXPECT_TRUE(pDef->HasShadow());
    EXPECT_EQ(49, pDef->GetShadowX());
    EXPECT_EQ(102, pDef->GetShadowTransparency());
    // The command is checked by the first selected object's shadow.
    qxtest::StateCmdUI shown;
    m_pFrame->OnCmdMsg(534, CN_UPDATE_COMMAND_UI, &shown, nullptr);
    EXPECT_TRUE(shown.m_bEnabled);
    EXPECT_EQ(1, shown.m_nCheck);
    const int nUndoBefore = Frame(0)->GetUndoCount();
    // A colour picker still open goes with the window.
    qxtest::Click(*pSecond, CDropShadowDlg::IDC_COLOR);
    ASSERT_NE(nullptr, dynamic_cast<CShadowColorDlg*>(m_pFrame->m_pFillDlg));
    qxtest::Click(*pSecond, IDCANCEL);
    qxtest::PumpEvents();
    EXPECT_EQ(nullptr, m_pFrame->m_pDropShadowDlg);
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
    EXPECT_FALSE(pDef->HasShadow());
    EXPECT_EQ(nUndoBefore, Frame(0)->GetUndoCount());

    // Without a selection the command is disabled and opens nothing.
    Unselect();
    qxtest::StateCmdUI state;
    state.m_nID = 534;
    m_pFrame->OnCmdMsg(534, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_FALSE(state.m_bEnabled);
    m_pFrame->SendMessage(WM_COMMAND, 534, 0);
    EXPECT_EQ(nullptr, m_pFrame->m_pDropShadowDlg);
}

// Effects > Drop Shadow... opens the same window on the topmost selected
// object's shadow; without a selection the entry is closed and the command
// does nothing. At the HTML5 levels a div is refused. The advanced
// palette's effects button takes the drop shadow, also when the command
// then refuses. The modify command (33023) opens the window on the same
// rule.
TEST_F(PropertyRowCommandsTest, TheDropShadowCommandsOpenTheWindowOnTheSelection)
{
    constexpr UINT kEffectsDropShadow = 32981, kModifyDropShadow = 33023;
    CShapeParent* pDef = Rect(0)->GetParentShape();
    pDef->SetShadow(TRUE);
    pDef->SetShadowX(-7);
    pDef->SetShadowY(-2);
    const auto shownX = [this] {
        CString x;
        if (auto* pDlg = dynamic_cast<CDropShadowDlg*>(m_pFrame->m_pDropShadowDlg))
            pDlg->GetDlgItemText(CDropShadowDlg::IDC_X, x);
        return x;
    };
    const auto closeWindow = [this] {
        if (m_pFrame->m_pDropShadowDlg)
            m_pFrame->m_pDropShadowDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
        qxtest::PumpEvents();
        ASSERT_EQ(nullptr, m_pFrame->m_pDropShadowDlg);
    };

    Unselect();
    qxtest::PumpEvents();
    EXPECT_FALSE(IsMenuEnabled(kEffectsDropShadow));
    for (const UINT nID : {kEffectsDropShadow, kModifyDropShadow}) {
        m_pFrame->SendMessage(WM_COMMAND, nID, 0);
        EXPECT_EQ(nullptr, m_pFrame->m_pDropShadowDlg) << nID;
    }

    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kEffectsDropShadow));
    ASSERT_NE(nullptr, m_pFrame->m_pDropShadowDlg);
    EXPECT_EQ(CString("7"), shownX());
    closeWindow();
    m_pFrame->SendMessage(WM_COMMAND, kModifyDropShadow, 0);
    ASSERT_NE(nullptr, m_pFrame->m_pDropShadowDlg);
    EXPECT_EQ(CString("7"), shownX());
    closeWindow();
    EXPECT_TRUE(qxtest::Messages().Messages().empty());

    // A div: refused at the HTML5 levels, taken at the others. The
    // advanced palette's effects button takes the drop shadow even so.
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    // Small icons: a palette with option pages.
    const int nIconSize = QxGetZivApp()->nIconSize;
    QxGetZivApp()->nIconSize = 0;
    m_pFrame->ShowToolPalette();
    qxtest::PumpEvents();
    CToolsDlgBase* pPalette = m_pFrame->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    ASSERT_TRUE(pPalette->HasOptionPages());
    pPalette->ShowPage(CToolsDlgBase::kShapeOptionsPage);
    ASSERT_NE(kEffectsDropShadow, pPalette->GetButtonCommand(1936));
    CShapeDiv* pDivDef = CShapeDiv::CShapeDivNamed("shadowdiv");
    m_pDoc->AddShapeParent(pDivDef);
    auto* pDiv = new CDivByFrame(pDivDef);
    ASSERT_TRUE(Frame(0)->AddShape(pDiv));
    Select({pDiv});
    for (const int nLevel : {QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE, QX_SKILL_ADVANCED}) {
        SCOPED_TRACE(nLevel);
        QxGetZivApp()->nSkillLevel = nLevel;
        qxtest::Messages().Clear();
        m_pFrame->SendMessage(WM_COMMAND, kEffectsDropShadow, 0);
        EXPECT_EQ(kEffectsDropShadow, pPalette->GetButtonCommand(1936));
        EXPECT_EQ(CToolsDlgBase::kBlankPage, pPalette->GetActivePageId());
        if (nLevel == QX_SKILL_ADVANCED) {
            EXPECT_NE(nullptr, m_pFrame->m_pDropShadowDlg);
            EXPECT_TRUE(qxtest::Messages().Messages().empty());
            closeWindow();
        } else {
            EXPECT_EQ(nullptr, m_pFrame->m_pDropShadowDlg);
            ASSERT_EQ(1u, qxtest::Messages().Messages().size());
            EXPECT_EQ("Drop shadow effect cannot be applied to Html Div objects.",
                      std::string(qxtest::Messages().Messages()[0].text));
        }
    }
    m_pFrame->CloseAllToolPalettes();
    QxGetZivApp()->nIconSize = nIconSize;
    QxGetZivApp()->nSkillLevel = QX_SKILL_BASIC;
}

// A div's panel: its rows, and "  Html inside Div", whose editor shows the
// topmost selected div's HTML. OK gives the edited HTML to every selected
// div and to no other; Cancel changes no div, not even the second one.
TEST_F(PropertyRowCommandsTest, HtmlDivRowEditsTheSelectedDivsAndCancelChangesNothing)
{
    auto addDiv = [this](const char* name, const char* html, float x) {
        CShapeDiv* pDef = CShapeDiv::CShapeDivNamed(name);
        pDef->SetText(html);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new CDivByFrame(pDef);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(100.0f);
        EXPECT_TRUE(Frame(0)->AddShape(pShape));
        return pShape;
    };
    ShapeByFrame* pFirst = addDiv("div1", "<p>one</p>", 100.0f);
    ShapeByFrame* pSecond = addDiv("div2", "<p>two</p>", 200.0f);
    ShapeByFrame* pThird = addDiv("div3", "<p>three</p>", 300.0f);
    Select({pFirst, pSecond});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Panel()->IsHtmlDivPropertiesDlg());
    // Two divs have no one name.
    CString caption;
    Panel()->GetWindowText(caption);
    EXPECT_EQ(CString("Object Properties"), caption);
    EXPECT_EQ((std::vector<CString>{"Look", "  Position/size", "  Html inside Div", "Effects", "  CSS3 animation"}),
              Labels(Panel()->GetAllPageList()));
    EXPECT_EQ(0, Panel()->GetBehaviorPageList()->GetPropertyCount());
    auto html = [](ShapeByFrame* p) {
        CString text;
        p->GetParentShape()->GetText(text);
        return text;
    };
    // The topmost selected div is the one the editor shows.
    const CString shown = html(Frame(0)->GetTopSelectedShape());

    CString opened;
    CDialog::SetModalDriver([&](CDialog& d) {
        EXPECT_NE(nullptr, dynamic_cast<CHtmlDivEditorDlg*>(&d));
        d.GetDlgItemText(CHtmlDivEditorDlg::IDC_HTML, opened);
        d.SetDlgItemText(CHtmlDivEditorDlg::IDC_HTML, "<b>changed</b>");
        qxtest::Click(d, IDCANCEL);
    });
    m_pDoc->SetModifiedFlag(FALSE);
    PressRowButton(147);
    EXPECT_EQ(shown, opened);
    EXPECT_EQ(CString("<p>one</p>"), html(pFirst));
    EXPECT_EQ(CString("<p>two</p>"), html(pSecond));
    EXPECT_FALSE(m_pDoc->IsModified());

    CDialog::SetModalDriver([&](CDialog& d) {
        d.SetDlgItemText(CHtmlDivEditorDlg::IDC_HTML, "<b>changed</b>");
        qxtest::Click(d, IDOK);
    });
    PressRowButton(147);
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(CString("<b>changed</b>"), html(pFirst));
    EXPECT_EQ(CString("<b>changed</b>"), html(pSecond));
    EXPECT_EQ(CString("<p>three</p>"), html(pThird));
    EXPECT_TRUE(m_pDoc->IsModified());
}

// The ease in/out row: the dialog lists the equations (without the
// exponential, overshooting and elastic ones at the HTML5 levels) with the
// object's own selected; browsing changes the object only while the dialog
// is open; OK gives the chosen one to the selection as one edit, Cancel
// leaves it. An equation the list does not offer selects no row and OK
// keeps it.
TEST_F(PropertyRowCommandsTest, EaseRowChoosesTheEquationOfTheSelection)
{
    struct Case
    {
        int nLevel;
        int nStart;
        const char* pszChoice; // null: choose nothing
        int nButton;
        size_t nRows;
        const char* pszSelected;
        int nAfter;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, 0, "Cubic ease in", IDOK, 31, "Linear tweening", 4},
        {QX_SKILL_ADVANCED, 2, "Elastic ease in*", IDCANCEL, 31, "Quadratic ease out", 2},
        {QX_SKILL_HTML5_KEYFRAMES, 22, nullptr, IDOK, 22, "", 22},
        {QX_SKILL_HTML5_KEYFRAMES, 22, "Bounce ease out*", IDOK, 22, "", 29},
    };
    ShapeByFrame* pSecond = AddRectangle(RGB(0, 200, 0), 300.0f);
    ShapeByFrame* pOther = AddRectangle(RGB(0, 0, 200), 400.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStart << " " << (c.pszChoice ? c.pszChoice : "-"));
        QxGetZivApp()->nSkillLevel = c.nLevel;
        // An edit gives the key frame new states: find the objects again.
        pSecond = Frame(0)->GetShape(1);
        pOther = Frame(0)->GetShape(2);
        for (ShapeByFrame* p : {Rect(0), pSecond, pOther})
            p->SetEase(c.nStart);
        Select({Rect(0), pSecond});
        if (Panel())
            m_pFrame->CloseFloatingWindow();
        PressP();
        const int nUndoBefore = Frame(0)->GetUndoCount();
        size_t nRows = 0;
        CString selected;
        int nWhileOpen = -1;
        CDialog::SetModalDriver([&](CDialog& d) {
            EXPECT_NE(nullptr, dynamic_cast<CEaseInOutDlg*>(&d));
            nRows = qxtest::ListEntries(d, CEaseInOutDlg::IDC_LIST).size();
            selected = qxtest::ListSelected(d, CEaseInOutDlg::IDC_LIST);
            if (c.pszChoice) {
                qxtest::ChooseListEntry(d, CEaseInOutDlg::IDC_LIST, c.pszChoice);
                nWhileOpen = Frame(0)->GetTopSelectedShape()->GetEase();
            }
            qxtest::Click(d, static_cast<UINT>(c.nButton));
        });
        PressRowButton(102);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(c.nRows, nRows);
        EXPECT_EQ(CString(c.pszSelected), selected);
        if (c.pszChoice) {
            EXPECT_NE(c.nStart, nWhileOpen);
        }
        EXPECT_EQ(c.nAfter, Rect(0)->GetEase());
        EXPECT_EQ(c.nAfter, Frame(0)->GetShape(1)->GetEase());
        EXPECT_EQ(c.nStart, Frame(0)->GetShape(2)->GetEase());
        EXPECT_EQ(nUndoBefore + (c.nButton == IDOK ? 1 : 0), Frame(0)->GetUndoCount());
    }
}

// Rows that post the drawing commands, picked as the author picks them:
// each posted command changes the selected rectangle.
TEST_F(PropertyRowCommandsTest, FillAndLineRowsChangeTheRectangle)
{
    AddRectangle(RGB(0, 200, 0), 300.0f);
    Select({Frame(0)->GetShape(1)});
    PressP();
    ASSERT_NE(nullptr, Panel());
    ASSERT_TRUE(Frame(0)->GetShape(1)->IsFilled());
    struct Case
    {
        int nRow;
        const char* pszChoice;
        std::function<bool(ShapeByFrame*)> done;
    };
    const Case cases[] = {
        {5, "3", [](ShapeByFrame* p) { return p->GetBorderThickness() == 3; }},
        {2, "no", [](ShapeByFrame* p) { return !p->IsFilled(); }},
        {2, "yes", [](ShapeByFrame* p) { return p->IsFilled() != 0; }},
        {5, "1", [](ShapeByFrame* p) { return p->GetBorderThickness() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRow << " " << c.pszChoice);
        ASSERT_NE(nullptr, Panel());
        Choose(Panel()->GetAllPageList(), c.nRow, c.pszChoice);
        EXPECT_TRUE(c.done(Frame(0)->GetShape(1)));
        EXPECT_TRUE(Frame(0)->GetShape(0)->IsFilled());
    }
}

// "  Is filled" sets the fill it names, whatever the program's fill
// setting was: "no" twice leaves the shape unfilled, and a setting out of
// step with the shape does not turn the choice round.
TEST_F(PropertyRowCommandsTest, IsFilledSetsTheFillItNames)
{
    Select({AddRectangle(RGB(0, 200, 0), 300.0f)});
    // Each edit makes a new version of the key frame's objects.
    const auto shape = [this] { return Frame(0)->GetShape(1); };
    PressP();
    ASSERT_NE(nullptr, Panel());
    // A shape without a border keeps its fill; this one gets one first.
    Choose(Panel()->GetAllPageList(), 5, "1");
    ASSERT_TRUE(shape()->IsFilled());
    const struct
    {
        int nSettingBefore;
        const char* pszChoice;
        bool bFilledAfter;
    } cases[] = {
        {1, "no", false}, {0, "no", false}, {1, "yes", true}, {1, "yes", true}, {0, "no", false}, {0, "yes", true},
        {1, "no", false},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << nCase++ << ": " << c.nSettingBefore << " " << c.pszChoice);
        m_pFrame->m_bFilledShape = c.nSettingBefore;
        ASSERT_NE(nullptr, Panel());
        Choose(Panel()->GetAllPageList(), 2, c.pszChoice);
        EXPECT_EQ(c.bFilledAfter, shape()->IsFilled() != 0);
        EXPECT_EQ(c.bFilledAfter ? 1 : 0, m_pFrame->m_bFilledShape);
        ASSERT_NE(nullptr, Panel());
        EXPECT_EQ(c.bFilledAfter ? 1 : 0, Panel()->GetAllPageList()->FindPropertyItem(2)->m_nChoice);
        EXPECT_TRUE(Frame(0)->GetShape(0)->IsFilled());
    }
}

// Typed numbers: a number beyond a bound is reported and held at the bound;
// text that is no number, or no text, is refused and applies nothing.
TEST(PropertyRows, NumberRowsCheckTheTypedText)
{
    QxRowDef def = *QxFindRowDef(26);
    def.nMin = 1;
    def.nMax = 100;
    struct Case
    {
        const char* typed;
        BOOL bValid;
        const char* held;
        const char* message;
    };
    const Case cases[] = {
        {"250", TRUE, "100", "Value cannot be greater than 100"},
        {"0", TRUE, "1", "Value cannot be less than 1"},
        {"42", TRUE, "42", nullptr},
        {"abc", FALSE, "abc", "Value is not an integer. Re-enter."},
        {"", FALSE, "", "Value is not an integer. Re-enter."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().Clear();
        CPropertyItem item(def, TRUE);
        item.SetValue(c.typed);
        EXPECT_EQ(c.bValid, item.Validate());
        EXPECT_EQ(CString(c.held), item.m_Value);
        if (c.message) {
            ASSERT_EQ(1u, Messages().Count());
            EXPECT_EQ(CString(c.message), Messages().Last());
        } else {
            EXPECT_EQ(0u, Messages().Count());
        }
    }
}

// Which command a choice posts: the blank never posts, nor does a row
// whose value is hidden; an index beyond the choices shows the blank.
TEST(PropertyRows, ChoicesPostTheirCommandsAndTheBlankPostsNothing)
{
    struct Case
    {
        int nRow;
        int nChoice;
        BOOL bShown;
        UINT nCommand;
    };
    const Case cases[] = {
        {5, 0, TRUE, 32885}, {5, 2, TRUE, 747},  {5, 10, TRUE, 32844}, {5, 11, TRUE, 0},
        {5, 2, FALSE, 0},    {2, 0, TRUE, 32862}, {2, 1, TRUE, 32862}, {17, 2, TRUE, 515},
        {22, 3, TRUE, 585},  {-22, 3, TRUE, 0},  {15, 0, TRUE, 509},  {18, 1, TRUE, 530},
        {30, 0, TRUE, 656},  {5, 99, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nRow << " " << c.nChoice);
        CPropertyItem item(*QxFindRowDef(c.nRow), c.bShown);
        item.SetChoiceIndex(c.nChoice);
        EXPECT_EQ(c.nCommand, item.GetApplyCommand());
    }
    CPropertyItem width(*QxFindRowDef(5), TRUE);
    width.SetChoiceIndex(42);
    EXPECT_EQ(CString(), width.GetValueText());
}

} // namespace

namespace {

// Each dialog's help button names a page that lies in the help folder.
TEST(PropertiesPanelHelp, EveryDialogsHelpPageExists)
{
    for (UINT nId : {4457u, 4458u, 4459u, 4460u, 4478u}) {
        SCOPED_TRACE(nId);
        CString name;
        ASSERT_TRUE(AfxLoadString(nId, name));
        name.Replace("\\", "/");
        const std::filesystem::path page =
            std::filesystem::path(QX_SOURCE_DIR) / "resources/program/help" / name.GetString();
        EXPECT_TRUE(std::filesystem::exists(page)) << page;
    }
}

// "  Scroll bar skin" of a text field in an ActionScript 3 movie opens the
// scroll-bar skin picker on the field's skin; a skin that needs player
// version 10 is given only when the author agrees to export at version 10,
// and Cancel asks nothing and changes nothing.
TEST_F(PropertyRowCommandsTest, ScrollBarSkinRowPicksTheFieldsSkinOnceItsVersionIsAgreed)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    const std::filesystem::path program = std::filesystem::path(QxPreviewFolder().GetString()) / "scroll_bar_skins";
    const std::filesystem::path skins = program / "Bin/AS3/Skins";
    std::filesystem::remove_all(program);
    std::filesystem::create_directories(skins / "Tangerine/ScrollBar");
    std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/AS3/Skins/Azure",
                          skins / "Azure", std::filesystem::copy_options::recursive);
    std::ofstream(skins / "Tangerine/name.txt") << "Tangerine\r\n";
    std::ofstream(skins / "Tangerine/info.txt") << "swfv\r\n10\r\ncolors\r\n2\r\ncshadow\r\n1\r\n";
    const CString keptProgram = QxGetZivApp()->m_strProgramFolder;
    QxGetZivApp()->m_strProgramFolder = program.string().c_str();
    m_pDoc->LoadAS3ComponentSkins(QxGetZivApp());
    QxGetZivApp()->m_strProgramFolder = keptProgram;

    struct Case
    {
        const char* name;
        UINT nButton;
        int answer;      // to the version question; 0: none asked
        const char* skinAfter;
        int versionAfter;
    };
    const Case cases[] = {
        {"cancel", IDCANCEL, 0, "Azure", 9},
        {"declined", IDOK, IDNO, "Azure", 9},
        {"agreed", IDOK, IDYES, "Tangerine", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pDoc->m_nSwfVersion = 9;
        ShapeByFrame* pShape = AddTextField(c.name);
        auto* pField = dynamic_cast<CTextField*>(pShape->GetParentShape());
        ASSERT_NE(nullptr, pField);
        pField->SetScrollBar(1);
        Select({pShape});
        if (!Panel())
            PressP();
        ASSERT_NE(nullptr, Panel());
        Messages().Clear();
        if (c.answer)
            Messages().QueueAnswer(c.answer);
        CString caption, shown, description;
        std::vector<CString> entries;
        CDialog::SetModalDriver([&](CDialog& d) {
            ASSERT_EQ(CTextFieldScrollBarDlg::IDD, d.GetTemplateID());
            d.GetWindowText(caption);
            entries = qxtest::ListEntries(d, CTextFieldScrollBarDlg::IDC_LIST);
            shown = qxtest::ListSelected(d, CTextFieldScrollBarDlg::IDC_LIST);
            qxtest::ChooseListEntry(d, CTextFieldScrollBarDlg::IDC_LIST, "Tangerine");
            d.GetDlgItem(CTextFieldScrollBarDlg::IDC_DESCRIPTION)->GetWindowText(description);
            qxtest::Click(d, c.nButton);
        });
        PressRowButton(134);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString("AS3 Component Skins for ScrollBar"), caption);
        EXPECT_EQ((std::vector<CString>{"Azure", "Tangerine"}), entries);
        EXPECT_EQ(CString("Azure"), shown);
        EXPECT_EQ(CString("Minimum Flash version required 10, Some colors parameterized"), description);
        EXPECT_EQ(c.answer ? 1u : 0u, Messages().Count());
        EXPECT_EQ(CString(c.skinAfter), pField->GetSkin());
        EXPECT_EQ(c.versionAfter, m_pDoc->GetSwfVersion());
    }
    std::filesystem::remove_all(program);
}

// Every label of every page of the panel is shown whole, for each kind of
// object the panel shows and at the skill level that lists the most rows:
// the label's text, in the font it is painted in (a heading's bold), is no
// wider than its cell left of the divider ("  Filters (Flash 8)" and
// "  Library symbol" among the longest).
TEST_F(PropertyRowCommandsTest, EveryPagesLabelsAreShownWhole)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    struct Kind
    {
        const char* name;
        std::function<ShapeByFrame*()> add;
    };
    const Kind kinds[] = {
        {"rectangle", [&] { return Rect(0); }},
        {"text field", [&] { return AddTextField("field"); }},
        {"button", [&] { return AddButton("button", 100.0f); }},
        {"movie clip", [&] { return AddClip("clip", 200.0f); }},
        {"text", [&] { return AddText("text", 300.0f); }},
    };
    std::set<std::string> seen;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ShapeByFrame* pShape = kind.add();
        ASSERT_NE(nullptr, pShape);
        Unselect();
        CGlobalSelectShape(m_pFrame, pShape).Execute();
        m_pFrame->UpdateSelectionState();
        PressP();
        CPropertiesDlg* pDlg = Panel();
        ASSERT_NE(nullptr, pDlg);
        for (int nPage = 0; nPage < 4; ++nPage) {
            CPropertyList* pList = pDlg->GetPageList(nPage);
            ASSERT_NE(nullptr, pList);
            // The first paint places the divider.
            CDibSection pixels;
            ASSERT_TRUE(QxPaintWindowInto(pList, pixels));
            ASSERT_GT(pList->m_nDividerX, 0);
            // The list paints a label in the device context's own font, a
            // heading's in a bold one of 12 pixels.
            CDC dc, headingDc;
            dc.CreateCompatibleDC(nullptr);
            headingDc.CreateCompatibleDC(nullptr);
            LOGFONT heading{};
            heading.lfHeight = -12;
            heading.lfWeight = 700;
            CFont headingFont;
            headingFont.CreateFontIndirect(&heading);
            headingDc.SelectObject(&headingFont);
            for (int i = 0; i < pList->GetPropertyCount(); ++i) {
                const CPropertyItem* pItem = pList->GetPropertyItem(i);
                const CString& label = pItem->m_Label;
                seen.insert(label.GetString());
                const int nText = (pItem->IsHeading() ? headingDc : dc).GetTextExtent(label).cx;
                // The cell, less the text's margin of 3 on either side.
                EXPECT_LE(nText, pList->m_nDividerX - 6)
                    << "page " << nPage << ": \"" << label.GetString() << "\" is cut";
            }
        }
        pDlg->GetWidget()->close();
        qxtest::PumpPostedAndDeleted();
        ASSERT_EQ(nullptr, Panel());
    }
    // The longest labels were among those measured.
    EXPECT_TRUE(seen.count("  Filters (Flash 8)"));
    EXPECT_TRUE(seen.count("  Library symbol"));
}

} // namespace

