// The current drawing settings as the author sets and uses them: the colours
// and the width chosen on the tool palette's option pages are those of the
// next shape of every drawing tool, the box tools and the point-by-point
// tools alike; and the "Shape Fill" window of Objects > Color/Image Fill...
// fills every selected object with its colour in one undoable edit and keeps
// the colour for the next shape.
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ToolButtons.h"
#include "panels/FillBodyDlg.h"
#include "panels/FillColorPage.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <string>

namespace current_settings_test {

namespace {

using qxtest::Pump;

constexpr UINT kRectangle = 32775, kPolygon = 32781, kOpenBorder = 32783, kLine = 32784;
constexpr UINT kFillSelected = 113, kUndo = 57643, kSelectObjects = 32882;

class CurrentSettingsTest : public qxtest::ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Small icons in two columns: the palette with option pages.
        QxGetZivApp()->nIconSize = 0;
        QxGetZivApp()->nIconColumns = 1;
        QxGetZivApp()->nIconSubmenu = 0;
        m_pPalette = qxtest::OpenSkillPalette(m_pFrame);
        ASSERT_NE(nullptr, m_pPalette);
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
        Redraw();
    }

    CDrawOptionPage* Page(UINT nPage) const { return dynamic_cast<CDrawOptionPage*>(m_pPalette->GetPage(nPage)); }
    CDrawFillColorDlg* ColorWindow() const { return dynamic_cast<CDrawFillColorDlg*>(m_pFrame->m_pFillDlg); }
    static void Click(CWnd* pButton)
    {
        ASSERT_NE(nullptr, pButton);
        qobject_cast<QAbstractButton*>(pButton->GetWidget())->click();
        Pump();
    }
    // Types into a colour window's fields, which lie on its colour page.
    static void Type(CDialog& d, UINT nID, int value)
    {
        auto* pFill = dynamic_cast<CFillDlg*>(&d);
        CWnd* pFields = pFill && pFill->GetFieldsPage() ? pFill->GetFieldsPage() : &d;
        pFields->SetDlgItemText(static_cast<int>(nID), std::to_string(value).c_str());
    }
    // Types the colour and transparency into the open colour window and
    // confirms it.
    void Confirm(COLORREF cr, int nTransparency)
    {
        CDrawFillColorDlg* pWindow = ColorWindow();
        ASSERT_NE(nullptr, pWindow);
        Type(*pWindow, CDrawFillColorDlg::IDC_RED, GetRValue(cr));
        Type(*pWindow, CDrawFillColorDlg::IDC_GREEN, GetGValue(cr));
        Type(*pWindow, CDrawFillColorDlg::IDC_BLUE, GetBValue(cr));
        Type(*pWindow, CDrawFillColorDlg::IDC_TRANSPARENCY, nTransparency);
        Click(pWindow->GetDlgItem(IDOK));
        EXPECT_EQ(nullptr, ColorWindow());
    }
    // A swatch of the option page the tool brings up, clicked, and the colour
    // chosen in its window.
    void PickOnPage(UINT nTool, UINT nSwatch, COLORREF cr, int nTransparency)
    {
        ASSERT_TRUE(m_w->ChooseMenu(nTool));
        CDrawOptionPage* pPage = Page(m_pPalette->GetActivePageId());
        ASSERT_NE(nullptr, pPage);
        Click(pPage->GetDlgItem(static_cast<int>(nSwatch)));
        Confirm(cr, nTransparency);
    }
    // A rectangle of its own definition in the current key frame; answers
    // the definition (an edit gives the key frame new per-frame shapes).
    CShapeParent* AddRect(const char* name, int x, COLORREF crBody)
    {
        auto* pDef = new NSidedShape(name, 1);
        m_pDoc->AddShapeParent(pDef);
        auto* pShape = new NSidedByFrame(pDef, crBody, 1, RGB(0, 0, 0), 1);
        for (auto [vx, vy] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
            pShape->AddLineVertex(static_cast<float>(vx), static_cast<float>(vy), 0);
        pShape->SetXTranslate(static_cast<float>(x));
        pShape->SetYTranslate(20.0f);
        EXPECT_TRUE(m_w->Current()->AddShape(pShape));
        return pDef;
    }
    ShapeByFrame* Shape(CShapeParent* pDef) const { return m_w->Current()->FindShapeByParent(pDef); }
    CString LastEditLabel() const
    {
        CModifiedFrame* pMod = m_w->Current()->GetCurrentMod();
        return pMod ? pMod->m_strLabel : CString();
    }

    CToolsDlgBase* m_pPalette = nullptr;
};

TEST_F(CurrentSettingsTest, EveryDrawingToolDrawsWithTheColoursAndWidthChosenOnThePalette)
{
    // Fill and border from the shape page, the width from the line page.
    // Transparencies are typed in percent: 12 % is 31 of 255.
    PickOnPage(kRectangle, CDrawOptionPage::IDC_FILL_SWATCH, RGB(0, 0, 255), 12);
    PickOnPage(kRectangle, CDrawOptionPage::IDC_BORDER_SWATCH, RGB(255, 0, 0), 16);
    ASSERT_TRUE(m_w->ChooseMenu(kLine));
    qxtest::Choose(*Page(CToolsDlgBase::kLineOptionsPage), CDrawOptionPage::IDC_WIDTH_LIST, "3");

    struct Case
    {
        UINT nTool;
        bool bBox;     // dragged out, or drawn point by point
        BOOL bFilled;
    };
    const Case cases[] = {
        {kRectangle, true, 1}, {kPolygon, false, 1}, {kOpenBorder, false, 1}, {kLine, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTool);
        const int nBefore = m_w->Current()->GetShapeCount();
        ASSERT_TRUE(m_w->ChooseMenu(c.nTool));
        if (c.bBox) {
            m_w->Drag(At(20, 20), At(120, 80));
        } else {
            m_w->Click(At(20, 20));
            m_w->Click(At(120, 30));
            m_w->Mouse(QEvent::MouseButtonPress, At(90, 90));
            m_w->Mouse(QEvent::MouseButtonRelease, At(90, 90));
            m_w->Mouse(QEvent::MouseButtonPress, At(90, 90));
            m_w->Mouse(QEvent::MouseButtonDblClick, At(90, 90));
            m_w->Mouse(QEvent::MouseButtonRelease, At(90, 90));
            Pump();
        }
        // The new shape is the top one.
        ASSERT_EQ(nBefore + 1, m_w->Current()->GetShapeCount());
        ShapeByFrame* pShape = m_w->Current()->GetShape(nBefore);
        EXPECT_EQ(RGB(255, 0, 0), pShape->GetBorderColor());
        EXPECT_EQ(3, pShape->GetBorderThickness());
        EXPECT_EQ(RGB(0, 0, 255), pShape->GetBodyColor());
        EXPECT_EQ(31, pShape->GetBodyTransparency());
        EXPECT_EQ(c.bFilled, pShape->IsFilled());
    }
}

TEST_F(CurrentSettingsTest, ShapeFillGivesItsColourToEverySelectedObjectInOneUndoableEdit)
{
    CShapeParent* pA = AddRect("A", 20, RGB(10, 10, 10));
    CShapeParent* pB = AddRect("B", 100, RGB(20, 20, 20));
    CShapeParent* pC = AddRect("C", 200, RGB(30, 30, 30));
    Redraw();
    ASSERT_TRUE(m_w->ChooseMenu(kSelectObjects));
    m_w->Click(At(30, 30));
    m_w->Click(At(110, 30), Qt::ShiftModifier);
    ASSERT_TRUE(Shape(pA)->IsSelected());
    ASSERT_TRUE(Shape(pB)->IsSelected());
    ASSERT_FALSE(Shape(pC)->IsSelected());
    const std::string before = m_w->FrameRecords();

    m_pPalette->ShowPage(CToolsDlgBase::kShapeOptionsPage);
    ASSERT_TRUE(m_w->ChooseMenu(kFillSelected));
    auto* pWindow = dynamic_cast<CFillBodyDlg*>(m_pFrame->m_pFillDlg);
    ASSERT_NE(nullptr, pWindow);
    // No drawing tool's options apply while the fill is edited.
    EXPECT_EQ(CToolsDlgBase::kBlankPage, m_pPalette->GetActivePageId());
    EXPECT_EQ("Shape Fill", pWindow->GetWidget()->windowTitle().toStdString());
    CFillColorPage* pPage = pWindow->GetColorPage();
    CString red;
    pPage->GetDlgItemText(static_cast<int>(CFillPage::IDC_RED), red);
    EXPECT_STREQ("20", red) << "the window starts from the topmost selected object";
    // 25 % is 64 of 255.
    Type(*pPage, CFillPage::IDC_RED, 0);
    Type(*pPage, CFillPage::IDC_GREEN, 160);
    Type(*pPage, CFillPage::IDC_BLUE, 0);
    Type(*pPage, CFillPage::IDC_TRANSPARENCY, 25);
    Click(pWindow->GetDlgItem(IDOK));
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);

    for (CShapeParent* pDef : {pA, pB}) {
        EXPECT_EQ(RGB(0, 160, 0), Shape(pDef)->GetBodyColor());
        EXPECT_EQ(64, Shape(pDef)->GetBodyTransparency());
    }
    EXPECT_EQ(RGB(30, 30, 30), Shape(pC)->GetBodyColor());
    EXPECT_EQ(CString("Color fill"), LastEditLabel());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The colour is the drawing fill from now on.
    EXPECT_EQ(RGB(0, 160, 0), m_pFrame->m_crFillColor);
    EXPECT_EQ(RGB(0, 160, 0), static_cast<CDrawShapeOptionDlg*>(Page(CToolsDlgBase::kShapeOptionsPage))
                                  ->GetFillSwatch()
                                  .GetColor());

    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(before, m_w->FrameRecords());
}

TEST_F(CurrentSettingsTest, ShapeFillWithNothingSelectedAsksForAShapeFirst)
{
    AddRect("A", 20, RGB(10, 10, 10));
    qxtest::Messages().Clear();
    ASSERT_TRUE(m_w->ChooseMenu(kFillSelected));
    EXPECT_EQ(nullptr, ColorWindow());
    EXPECT_STREQ("First select a shape.", qxtest::Messages().Last());
}

} // namespace

}  // namespace current_settings_test
