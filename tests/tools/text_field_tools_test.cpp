// The text field and div tools, the eye droppers, the movie-frame drag and
// Break Apart Text, through the real window: tools chosen from the menus,
// synthetic drags on the canvas, and what the document holds afterwards.
#include "ShapeToolWindow.h"

#include "model/Gradient.h"
#include "model/ShapeDiv.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <memory>

namespace text_field_tools_test {

namespace {

using namespace qxtest;

constexpr UINT kAddDynamicText = 33063, kAddDiv = 6229, kRepositionMovieFrame = 33078;
constexpr UINT kBreakIntoCharacters = 32934, kConvertToShape = 32935;
constexpr UINT kRectangle = 32775, kSelectObjects = 32882, kUndo = 57643;
// These two are never chosen from a menu here; the dropper test writes them straight into the
// frame's current tool.
constexpr UINT kColorDropper = 700, kGradientDropper = 701;

// The window is not built in SetUp because the skill level differs from test to test. Each test
// calls Open first; the accessors and Drag go through m_w, which is null until then.
class BoxTools : public ::testing::Test
{
protected:
    void Open(int nSkillLevel) { m_w = std::make_unique<ToolWindow>(nSkillLevel); }
    CMainFrame* F() const { return m_w->Frame(); }
    CKeyFrame* K() const { return m_w->Current(); }
    // The last index is the shape added last. The frame must not be empty, since a count of 0
    // would ask for index -1, so the callers check the count beforehand.
    ShapeByFrame* Newest() const { return K()->GetShape(K()->GetShapeCount() - 1); }
    // Press, moves, release; bHold waits for the view's hold time first.
    void Drag(QPoint from, QPoint to, bool bHold = false)
    {
        // The press comes before the optional wait, because the hold is timed from a button that
        // is already down.
        m_w->Mouse(QEvent::MouseButtonPress, from);
        if (bHold) {
            QElapsedTimer clock;
            clock.start();
            // The loop has to run events, or the view's timer could never fire. It ends when no
            // hold timer is running, when the hold has elapsed, or after two seconds, so a timer
            // that never fires cannot hang the test.
            while (F()->GetView()->m_nHoldTimer != 0 && !F()->GetView()->m_bHoldElapsed && clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Four moves at the quarters of the way. The last, k = 4, lands exactly on the end point,
        // so the release adds no further distance.
        for (int k = 1; k <= 4; ++k)
            m_w->Mouse(QEvent::MouseMove, from + (to - from) * k / 4);
        m_w->Mouse(QEvent::MouseButtonRelease, to);
        Pump();
    }
    // Window pixels to movie units: take off the movie's origin, then divide by the zoom. Both are
    // read at the moment of the call, so a test must set the zoom before it computes an expected
    // position.
    float ModelX(int x) const { return static_cast<float>(x - F()->m_ptMovieOrigin.x) / F()->m_fZoom; }
    float ModelY(int y) const { return static_cast<float>(y - F()->m_ptMovieOrigin.y) / F()->m_fZoom; }

    std::unique_ptr<ToolWindow> m_w;
};

TEST_F(BoxTools, TextFieldDragMakesAFieldOfTheDraggedBox)
{
    Open(QX_SKILL_ADVANCED);
    struct Case
    {
        QPoint from, to;
        float zoom;
        bool bHold;
        const char* name;
    };
    // Either direction gives the same box; at zoom 2 the model box is half.
    const Case cases[] = {
        {{120, 100}, {320, 150}, 1.0f, true, "txt1"},
        {{320, 150}, {120, 100}, 1.0f, false, "txt2"},
        {{120, 100}, {320, 150}, 2.0f, false, "txt3"},
    };
    // The cases share one window and their fields pile up in one frame. The expected names txt1 to
    // txt3 therefore depend on the order of the cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F()->m_fZoom = c.zoom;
        // The tool is chosen anew in each pass, since a finished drag hands over to the selection
        // tool, as the last check of the loop shows.
        ASSERT_TRUE(m_w->ChooseMenu(kAddDynamicText));
        ASSERT_EQ(static_cast<int>(kAddDynamicText), F()->m_nCurrentTool);
        const int before = K()->GetShapeCount();
        Drag(c.from, c.to, c.bHold);
        ASSERT_EQ(before + 1, K()->GetShapeCount());
        auto* pField = dynamic_cast<CTextFieldByFrame*>(Newest());
        ASSERT_NE(nullptr, pField);
        // The drag spans 320 - 120 = 200 by 150 - 100 = 50 pixels. At zoom 2 that makes a field of
        // 100 by 25 movie units.
        EXPECT_FLOAT_EQ(200.0f / c.zoom, pField->GetWidth());
        EXPECT_FLOAT_EQ(50.0f / c.zoom, pField->GetHeight());
        // The expected corner is the top left of the box, (120, 100), also in the case that drags
        // from the bottom right.
        EXPECT_FLOAT_EQ(ModelX(120), pField->GetX());
        EXPECT_FLOAT_EQ(ModelY(100), pField->GetY());
        EXPECT_EQ(m_w->Doc()->m_crDefaultText, pField->GetBodyColor());
        EXPECT_EQ(1, pField->GetBorderThickness());
        EXPECT_TRUE(pField->IsFilled());

        CTextField* pDefinition = pField->GetTextField();
        ASSERT_NE(nullptr, pDefinition);
        EXPECT_EQ(CString(c.name), pDefinition->m_strName);
        EXPECT_EQ(CString(c.name) + "var", pDefinition->GetVariableName());
        EXPECT_EQ(16, pDefinition->GetFontSize());
        EXPECT_EQ(400, pDefinition->GetWeight());
        EXPECT_EQ(0, pDefinition->GetItalic());
        EXPECT_EQ(QxGetZivApp()->m_strUiFontName, pDefinition->GetFontName());
        EXPECT_EQ(QxGetZivApp()->m_strUiFontName, pDefinition->GetSecondFontName());
        EXPECT_EQ(CString("Add to Movie"), K()->GetCurrentMod()->m_strLabel);
        EXPECT_EQ(static_cast<int>(kSelectObjects), F()->m_nCurrentTool);
    }
    F()->m_fZoom = 1.0f;

    // A click makes nothing; Undo takes the last field away.
    ASSERT_TRUE(m_w->ChooseMenu(kAddDynamicText));
    // The records of the whole frame are compared, not just the count, so a click that altered an
    // existing field would show as well.
    const std::string before = m_w->FrameRecords();
    Drag(QPoint(200, 200), QPoint(201, 201));
    EXPECT_EQ(before, m_w->FrameRecords());
    // Three fields stand here and one undo must leave two. Had the click recorded a step of its
    // own, this undo would have used that one up and left three.
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    EXPECT_EQ(2, K()->GetShapeCount());
}

TEST_F(BoxTools, DivDragAtTheHtml5LevelMakesADivOfTheBox)
{
    Open(QX_SKILL_HTML5_KEYFRAMES);
    ASSERT_TRUE(m_w->ChooseMenu(kAddDiv));
    // The drag runs up and to the left: 300 to 150 and 260 to 110, a box of 150 by 150 whose top
    // left corner is (150, 110).
    Drag(QPoint(300, 260), QPoint(150, 110), true);
    ASSERT_EQ(1, K()->GetShapeCount());
    auto* pDiv = dynamic_cast<CDivByFrame*>(Newest());
    ASSERT_NE(nullptr, pDiv);
    EXPECT_FLOAT_EQ(150.0f, pDiv->GetBoxWidth());
    EXPECT_FLOAT_EQ(150.0f, pDiv->GetBoxHeight());
    EXPECT_FLOAT_EQ(ModelX(150), pDiv->GetX());
    EXPECT_FLOAT_EQ(ModelY(110), pDiv->GetY());
    EXPECT_EQ(CString("div1"), pDiv->GetParentShape()->m_strName);
    // The string starts non-empty so that the check below proves GetText really cleared it.
    CString html = "x";
    pDiv->GetParentShape()->GetText(html);
    EXPECT_TRUE(html.IsEmpty());
    EXPECT_EQ(0u, pDiv->GetBodyColor());

    // The text field is larger at the HTML5 levels.
    ASSERT_TRUE(m_w->ChooseMenu(kAddDynamicText));
    Drag(QPoint(100, 300), QPoint(200, 340));
    auto* pField = dynamic_cast<CTextFieldByFrame*>(Newest());
    ASSERT_NE(nullptr, pField);
    EXPECT_EQ(18, pField->GetTextField()->GetFontSize());
}

TEST_F(BoxTools, DivEntryIsOffOutsideTheHtml5Levels)
{
    Open(QX_SKILL_ADVANCED);
    // The entry must still be found in the menu; it is only disabled at this level.
    QAction* pEntry = FindMenuEntry(F(), kAddDiv);
    ASSERT_NE(nullptr, pEntry);
    EXPECT_FALSE(pEntry->isEnabled());
}

TEST_F(BoxTools, MovieFrameDragMovesTheStageAndKeepsTheOffset)
{
    Open(QX_SKILL_ADVANCED);
    struct Case
    {
        float zoom;
        int offset;   // movie units for a 100-pixel drag
    };
    for (const Case& c : {Case{1.0f, 100}, Case{2.0f, 50}}) {
        SCOPED_TRACE(c.zoom);
        F()->m_fZoom = c.zoom;
        // From the stage's default place (where a drag at zoom 1 puts it).
        F()->CenterMovieFrame();
        F()->UpdateMovieFrameRect(F()->m_ptMovieOrigin, F()->m_fZoom);
        // The starting values are read after the stage is put back and before the drag. The second
        // case would otherwise build on the first one's shift.
        const CPoint offset = F()->m_ptFrameOffset;
        const CRect frame = F()->m_rcMovieFrame;
        ASSERT_TRUE(m_w->ChooseMenu(kRepositionMovieFrame));
        ASSERT_EQ(static_cast<int>(kRepositionMovieFrame), F()->m_nCurrentTool);
        Drag(QPoint(200, 200), QPoint(300, 200));
        EXPECT_EQ(offset.x + c.offset, F()->m_ptFrameOffset.x);
        EXPECT_EQ(offset.y, F()->m_ptFrameOffset.y);
        // The frame's rectangle is in window pixels, so it moves by 100 at both zooms, while the
        // offset above counts movie units: 100 / 2 = 50 at zoom 2.
        EXPECT_EQ(frame.left + 100, F()->m_rcMovieFrame.left);
        EXPECT_EQ(frame.top, F()->m_rcMovieFrame.top);
        // One drag, then the selection tool.
        EXPECT_EQ(static_cast<int>(kSelectObjects), F()->m_nCurrentTool);
        EXPECT_TRUE(m_w->Doc()->IsModified());
    }
}

TEST_F(BoxTools, EyeDroppersPickFromTheTopmostObjectIntoTheOpenFillDialog)
{
    Open(QX_SKILL_ADVANCED);
    // Two overlapping rectangles: the second is on top.
    for (QPoint from : {QPoint(100, 100), QPoint(150, 130)}) {
        ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
        Drag(from, from + QPoint(100, 80));
    }
    ASSERT_EQ(2, K()->GetShapeCount());
    // The two shapes get different colours and transparencies, so each pick tells which of them
    // was hit.
    K()->GetShape(0)->SetBodyColor(RGB(10, 20, 30));
    K()->GetShape(0)->SetBodyTransparency(40);
    K()->GetShape(1)->SetBodyColor(RGB(90, 80, 70));
    K()->GetShape(1)->SetBodyTransparency(5);

    // The dialog starts on a colour that neither rectangle has; finding it unchanged after a click
    // means nothing was picked.
    CBasicColorNoTransDlg dialog(RGB(1, 2, 3), nullptr);
    // The fill dialog's droppers make these tools current.
    F()->m_nCurrentTool = static_cast<int>(kColorDropper);
    // Closed dialog: nothing is picked.
    m_w->Click(QPoint(170, 150));
    EXPECT_EQ(RGB(1, 2, 3), dialog.GetColor());

    F()->m_pFillDlg = &dialog;
    F()->m_bFillDlgOpen = 1;
    struct Case
    {
        QPoint at;
        COLORREF color;
        int transparency;
    };
    // The rectangles cover 100..200 x 100..180 and 150..250 x 130..210. The point (170, 150) lies
    // in both and must give the upper one; (110, 110) lies in the first alone.
    for (const Case& c : {Case{{170, 150}, RGB(90, 80, 70), 5}, Case{{110, 110}, RGB(10, 20, 30), 40}}) {
        m_w->Click(c.at);
        EXPECT_EQ(c.color, dialog.GetColor());
        EXPECT_EQ(c.transparency, dialog.GetTransparency());
        // Unlike the box tools, the dropper stays current after a pick, so the next case can click
        // at once.
        EXPECT_EQ(static_cast<int>(kColorDropper), F()->m_nCurrentTool);
    }

    // The gradient dropper: a plain fill gives nothing, a gradient a copy.
    F()->m_nCurrentTool = static_cast<int>(kGradientDropper);
    m_w->Click(QPoint(170, 150));
    EXPECT_EQ(nullptr, dialog.GetPickedGradient());
    auto* pGradient = new CGradient;
    pGradient->AddBand(new CGradientBand);
    pGradient->AddBand(new CGradientBand);
    // A rectangle drawn as a symbol shows its shared drawing's fill.
    ShapeByFrame* pFilled = K()->GetShape(1);
    if (pFilled->IsNonText())
        pFilled = pFilled->GetParentShape()->GetGlyphHolder()->GetCurrentShape();
    pFilled->SetGradient(pGradient);
    m_w->Click(QPoint(170, 150));
    // The null check has to come first: a null pointer would also pass the comparison that tells
    // the copy from the original.
    ASSERT_NE(nullptr, dialog.GetPickedGradient());
    EXPECT_NE(pGradient, dialog.GetPickedGradient());
    EXPECT_EQ(2, dialog.GetPickedGradient()->GetBandCount());

    // The dialog is a local of this test, so the frame must let go of it before it is destroyed.
    F()->m_pFillDlg = nullptr;
    F()->m_bFillDlgOpen = 0;
}

TEST_F(BoxTools, BreakApartTextRunsOnSelectedTextsOnly)
{
    Open(QX_SKILL_ADVANCED);
    CZivDoc* pDoc = m_w->Doc();
    auto* pFont = new CShapeFont("DejaVu Sans", 400, 0, 0);
    pDoc->AddFont(pFont);
    LOGFONT logFont = QxDesignLogFont(*pFont);
    // The font needs glyphs for both letters of the text, L and T, before the text is built on it.
    ASSERT_TRUE(QxCreateGlyphs(pDoc, logFont, pFont, "LT", 0));
    auto* pText = new CShapeText("LT", "LT", pFont, 40, 0);
    pText->AssignNextLevelIn(pDoc->GetCurrentMovie());
    pDoc->AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, RGB(0, 0, 0), 0, 0, 1);
    pShape->SetXTranslate(50.0f);
    pShape->SetYTranslate(80.0f);
    ASSERT_TRUE(K()->AddShape(pShape));
    K()->SelectOnly(pShape);
    F()->UpdateSelectionState();

    // With a drawn shape selected too, both entries are off.
    ASSERT_TRUE(m_w->ChooseMenu(kRectangle));
    Drag(QPoint(300, 300), QPoint(360, 340));
    ASSERT_EQ(2, K()->GetShapeCount());
    // The shape is fetched again by index, because the rectangle's edit step may have left a copy
    // in the frame in place of the object added above.
    pShape = dynamic_cast<CTextByFrame*>(K()->GetShape(0));
    ASSERT_NE(nullptr, pShape);
    pShape->Select();
    K()->GetShape(1)->Select();
    F()->UpdateSelectionState();
    EXPECT_FALSE(m_w->ChooseMenu(kConvertToShape));
    EXPECT_FALSE(m_w->ChooseMenu(kBreakIntoCharacters));

    // The text alone: converted into one shape in its place.
    K()->SelectOnly(pShape);
    F()->UpdateSelectionState();
    ASSERT_TRUE(m_w->ChooseMenu(kConvertToShape));
    // The count stays at two: the rectangle, and one shape for the whole text instead of one per
    // letter.
    ASSERT_EQ(2, K()->GetShapeCount());
    EXPECT_FALSE(K()->GetShape(0) && K()->GetShape(0)->IsText());
    ShapeByFrame* pConverted = Newest();
    EXPECT_FALSE(pConverted->IsText());
    EXPECT_FLOAT_EQ(50.0f, pConverted->GetX());
    EXPECT_EQ(CString("convert text to shapes"), K()->GetCurrentMod()->m_strLabel);

    // Undo brings the text back; breaking it gives one text per letter.
    ASSERT_TRUE(m_w->ChooseMenu(kUndo));
    // Undo can also put another object in the frame, so the old pointer is not used again.
    pShape = dynamic_cast<CTextByFrame*>(K()->GetShape(0));
    ASSERT_NE(nullptr, pShape);
    K()->SelectOnly(pShape);
    F()->UpdateSelectionState();
    ASSERT_TRUE(m_w->ChooseMenu(kBreakIntoCharacters));
    int texts = 0;
    // Texts are counted over all slots, so the test does not depend on where the new ones land.
    // The total of three below is the two letters and the rectangle.
    for (int i = 0; i < K()->GetShapeCount(); ++i)
        texts += K()->GetShape(i) && K()->GetShape(i)->IsText() ? 1 : 0;
    EXPECT_EQ(2, texts);
    EXPECT_EQ(3, K()->GetShapeCount());
}

} // namespace

}  // namespace text_field_tools_test
