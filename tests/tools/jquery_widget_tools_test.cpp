// The jQuery Mobile widget tools of Objects > Add jQuery Mobile Widget,
// through the real window at the jQuery Mobile level: the tool chosen from
// the menu, its text answered in the text dialog, a drag on the canvas; the
// toolbar and navbar commands across the top of the stage.
#include "JQueryToolWindow.h"

#include "model/widgets/JQueryWidgetFrames.h"
#include "model/widgets/JQueryWidgets.h"
#include "support/DialogControls.h"
#include "support/ToolButtons.h"
#include "app/ToolPalette.h"
#include "app/ToolbarBtn.h"
#include "text/fonts/ShapeFont.h"
#include "tools/JQueryWidgetTools.h"

#include <memory>
#include <string>

namespace jquery_widget_tools_test {

namespace {

using namespace qxtest;

constexpr UINT kButton = 33311, kListView = 33321, kCheckBox = 33323, kRadioBox = 33324, kTextInput = 33322,
               kControlGroup = 33325, kToolbar = 33320, kNavbar = 33328;

class JQueryWidgetTools : public JQueryToolWindowTest
{
protected:
    // The model box (x, y, w, h) dragged with the tool.
    ShapeByFrame* DragOut(UINT nTool, int x, int y, int w, int h)
    {
        EXPECT_TRUE(m_w->ChooseMenu(nTool));
        EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(nTool));
        const int before = K()->GetShapeCount();
        const CPoint o = F()->m_ptMovieOrigin;
        m_w->Drag(QPoint(o.x + x, o.y + y), QPoint(o.x + x + w, o.y + y + h));
        return K()->GetShapeCount() == before + 1 ? Newest() : nullptr;
    }
};

TEST_F(JQueryWidgetTools, DraggedWidgetsTakeTheirSizeAndStandAboveTheBox)
{
    F()->m_fZoom = 1.0f;
    struct Case
    {
        UINT nTool;
        const char* answer;     // the text typed, nullptr: no dialog
        const char* caption;
        const char* name;
        float w, h, dy;         // size and the offset of y from the box's top
    };
    const Case cases[] = {
        {kButton, "Buy", "Button Label", "jbtn1", 89, 47, -8},
        {kCheckBox, "Agree", "Checkbox Label", "check1", 89, 47, -8},
        {kRadioBox, "Yes", "Radiobox Label", "radio1", 89, 47, -8},
        {kTextInput, "", "TextInput Text", "textin1", 184, 37, -8},
        {kControlGroup, nullptr, "", "contain1", 89, 47, -8},
        {kListView, nullptr, "", "listv1", 200, 100, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.clear();
        if (c.answer)
            m_answers = {c.answer};
        const int x = 20 + 210 * (n % 2), y = 40 + 120 * (n / 2);
        ++n;
        ShapeByFrame* pShape = DragOut(c.nTool, x, y, 200, 100);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(m_prompts, c.answer ? std::vector<std::string>{c.caption} : std::vector<std::string>{});
        CString name;
        pShape->GetParentShape()->GetName(name);
        EXPECT_EQ(std::string(name), c.name);
        EXPECT_FLOAT_EQ(pShape->GetBoxWidth(), c.w);
        EXPECT_FLOAT_EQ(pShape->GetBoxHeight(), c.h);
        EXPECT_FLOAT_EQ(pShape->GetX(), static_cast<float>(x));
        EXPECT_FLOAT_EQ(pShape->GetY(), static_cast<float>(y) + c.dy);
        EXPECT_EQ(F()->m_nCurrentTool, 32882);
    }
    // Every widget with a text shares the movie's Arial font at weight 600,
    // the text input too.
    CShapeFont* pFont = nullptr;
    for (int i = 0; i < K()->GetShapeCount(); ++i) {
        auto* pWidget = dynamic_cast<CShapeJQuery*>(K()->GetShape(i)->GetParentShape());
        if (!pWidget)
            continue;
        ASSERT_NE(pWidget->GetFont(), nullptr);
        if (pFont)
            EXPECT_EQ(pWidget->GetFont(), pFont);
        pFont = pWidget->GetFont();
    }
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(std::string(pFont->GetFontName()), "Arial");
    EXPECT_EQ(pFont->GetWeight(), 600);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last();
}

TEST_F(JQueryWidgetTools, ACancelledOrEmptyTextMakesNoButtonButATextInput)
{
    F()->m_fZoom = 1.0f;
    // An empty label is refused with a message; cancelled, nothing is made.
    m_answers = {""};
    EXPECT_EQ(DragOut(kButton, 20, 40, 200, 100), nullptr);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(std::string(Messages().Last()), "Blank string is not allowed");
    m_answers = {"<cancel>"};
    EXPECT_EQ(DragOut(kCheckBox, 20, 40, 200, 100), nullptr);
    // One blank is a text.
    m_answers = {" "};
    EXPECT_NE(DragOut(kButton, 20, 40, 200, 100), nullptr);
    // The text input is made after Cancel, empty, in the shared font.
    m_answers = {"<cancel>"};
    ShapeByFrame* pShape = DragOut(kTextInput, 20, 200, 100, 30);
    ASSERT_NE(pShape, nullptr);
    auto* pInput = dynamic_cast<CShapeJQueryTextInput*>(pShape->GetParentShape());
    ASSERT_NE(pInput, nullptr);
    EXPECT_TRUE(pInput->m_strText.IsEmpty());
    auto* pButton = dynamic_cast<CShapeJQuery*>(K()->GetShape(K()->GetShapeCount() - 2)->GetParentShape());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pInput->GetFont(), pButton->GetFont());
}

TEST_F(JQueryWidgetTools, BarsGoAcrossTheTopOfTheStageTwoOfEachKind)
{
    CZivDoc* pDoc = m_w->Doc();
    pDoc->m_nMovieWidth = 550;
    pDoc->m_nMovieHeight = 400;
    for (UINT nCommand : {kToolbar, kNavbar}) {
        SCOPED_TRACE(nCommand);
        const float height = nCommand == kToolbar ? 45.0f : 36.0f;
        for (int i = 0; i < 2; ++i) {
            const int before = K()->GetShapeCount();
            ASSERT_TRUE(m_w->ChooseMenu(nCommand));
            ASSERT_EQ(K()->GetShapeCount(), before + 1);
            auto* pBar = dynamic_cast<CJQueryShapeGroup*>(Newest());
            ASSERT_NE(pBar, nullptr);
            EXPECT_EQ(nCommand == kToolbar, pBar->IsJQueryToolbar() != 0);
            EXPECT_FLOAT_EQ(pBar->m_Width, 550.0f);
            EXPECT_FLOAT_EQ(pBar->m_Height, height);
            // Placed at the stage's corner (29, 3); a header, as a new bar
            // is, is drawn with its bottom on the stage's top edge, where it
            // then stays.
            EXPECT_FLOAT_EQ(pBar->GetX(), 29.0f);
            EXPECT_FLOAT_EQ(pBar->GetY(), 3.0f - height);
            EXPECT_FLOAT_EQ(pBar->GetWidgetWidth(), 550.0f);
        }
        Messages().Clear();
        const int before = K()->GetShapeCount();
        ASSERT_TRUE(m_w->ChooseMenu(nCommand));
        EXPECT_EQ(K()->GetShapeCount(), before);
        EXPECT_EQ(std::string(Messages().Last()),
                  nCommand == kToolbar ? "Page already has 2 Toolbars." : "Page already has 2 Navbars.");
    }
}

// The widgets palette's one widget button shows the widget chosen last and
// sends its command, whether it is drawn or placed at once; a click on the
// button chooses that widget again.
TEST_F(JQueryWidgetTools, TheWidgetButtonKeepsTheWidgetChosenLast)
{
    CToolsDlgBase* pPalette = qxtest::OpenSkillPalette(F());
    ASSERT_NE(pPalette, nullptr);
    ASSERT_EQ(pPalette, F()->m_pToolsJ);
    CToolbarBtn* pButton = pPalette->GetButton(30182);
    ASSERT_NE(pButton, nullptr);
    struct Case
    {
        UINT nCommand;
        int nCell;
    };
    const Case cases[] = {{kButton, 48},    {kListView, 77},     {kTextInput, 81}, {kCheckBox, 79},
                          {kRadioBox, 80},  {kControlGroup, 76}, {kNavbar, 82},    {kToolbar, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        ASSERT_TRUE(m_w->ChooseMenu(c.nCommand));
        EXPECT_EQ(pPalette->GetButtonCommand(30182), c.nCommand);
        EXPECT_EQ(pButton->GetCell(), c.nCell);
    }
    ASSERT_TRUE(m_w->ChooseMenu(kListView));
    ASSERT_TRUE(m_w->ChooseMenu(32882));
    qxtest::ClickToolButton(pButton);
    qxtest::PumpEvents();
    EXPECT_EQ(F()->m_nCurrentTool, static_cast<int>(kListView));
}

} // namespace

}  // namespace jquery_widget_tools_test
