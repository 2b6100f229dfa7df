// The timeline window's page: the frame ruler (clicks go to a frame, Shift
// keeps the key frames selected before, a right click on the current frame
// opens the frame menu whose entries run the main window's frame commands),
// the numbers and shading it draws, and the frame scroll bar that moves the
// ruler and the rows together.
#include "model/KeyFrame.h"
#include "panels/ScoreListBox.h"
#include "panels/ScorePage.h"
#include "panels/ScoreWindow.h"
#include "platform/Controls.h"
#include "platform/Dib.h"
#include "platform/IdleUpdate.h"
#include "platform/PaintDC.h"
#include "support/PopupChoice.h"
#include "tools/EditWindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

namespace {

using qxtest::EditWindowTest;
using qxtest::PumpEvents;

constexpr UINT kScoreTimeline = 638;

class ScoreRulerTest : public EditWindowTest
{
protected:
    void OpenScore(const char* name, int nKeyFrames)
    {
        OpenMovie(name, nKeyFrames);
        ASSERT_TRUE(ChooseMenu(kScoreTimeline));
        ASSERT_NE(nullptr, Score());
        ASSERT_NE(nullptr, Page());
    }
    CScoreDlg* Score() const { return dynamic_cast<CScoreDlg*>(m_pFrame->m_pScoreDlg); }
    CScorePage* Page() const { return Score() ? Score()->GetScorePage() : nullptr; }
    QWidget* Ruler() const { return Page()->GetHeader().GetWidget(); }
    QScrollBar* Bar() const { return qobject_cast<QScrollBar*>(Page()->GetScrollBar().GetWidget()); }

    // A press of a mouse button on the ruler, at client x.
    void PressRuler(int x, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pRuler = Ruler();
        const QPointF at(x, pRuler->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, pRuler->mapToGlobal(at), button, button, modifiers);
        QCoreApplication::sendEvent(pRuler, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pRuler->mapToGlobal(at), button, Qt::NoButton, modifiers);
        QCoreApplication::sendEvent(pRuler, &release);
        PumpEvents();
    }
    // The client x of the middle of frame f's cell at frame position 0.
    static int CellMiddle(int f) { return 2 + 8 * f + 4; }

    QImage RulerImage() const
    {
        Ruler()->repaint();
        return Ruler()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The columns where the band of the numbers holds dark pixels.
    static std::vector<int> DarkColumnsOfNumbers(const QImage& image)
    {
        std::vector<int> columns;
        const int mid = image.height() / 2;
        for (int x = 0; x < image.width(); ++x)
            for (int y = std::max(mid - 12, 2); y < mid - 1; ++y)
                if (qGray(image.pixel(x, y)) < 100) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
};

TEST_F(ScoreRulerTest, AClickGoesToTheFrameUnderThePointerAndShiftKeepsTheSelection)
{
    OpenScore("qx_ruler_click", 4);
    PressRuler(CellMiddle(2), Qt::LeftButton);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);

    // Past the last key frame nothing changes.
    PressRuler(CellMiddle(7), Qt::LeftButton);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);

    for (int k = 0; k < 4; ++k)
        Frame(k)->Deselect();
    Frame(0)->Select();
    Frame(1)->Select();
    PressRuler(CellMiddle(3), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(3, m_pFrame->m_nCurrentKeyFrame);
    EXPECT_TRUE(Frame(0)->IsSelected());
    EXPECT_TRUE(Frame(1)->IsSelected());

    // The frame position counts: at position 2 the first cell is frame 2.
    Score()->SetFirstVisibleFrame(2);
    PressRuler(CellMiddle(1), Qt::LeftButton);
    EXPECT_EQ(3, m_pFrame->m_nCurrentKeyFrame);
    PressRuler(CellMiddle(0), Qt::LeftButton);
    EXPECT_EQ(2, m_pFrame->m_nCurrentKeyFrame);
}

TEST_F(ScoreRulerTest, ARightClickOnTheCurrentFrameOpensTheFrameMenu)
{
    OpenScore("qx_ruler_menu", 3);
    PressRuler(CellMiddle(1), Qt::LeftButton);
    ASSERT_EQ(1, m_pFrame->m_nCurrentKeyFrame);

    // Elsewhere than the current frame no menu opens.
    const qxtest::OfferedPopup none = qxtest::ChooseInPopup([&] { PressRuler(CellMiddle(2), Qt::RightButton); }, 0);
    EXPECT_FALSE(none.bShown);

    const qxtest::OfferedPopup offered =
        qxtest::ChooseInPopup([&] { PressRuler(CellMiddle(1), Qt::RightButton); }, 33057);
    ASSERT_TRUE(offered.bShown);
    const std::vector<UINT> expected = {32907, 33052, 33163, 33164, 33165, 33058, 33059,
                                        33056, 33057, 33166, 33054, 33055, 33168, 33182};
    EXPECT_EQ(expected, offered.Ids());
    // "Add Blank Frame to End" ran the main window's command.
    EXPECT_TRUE(offered.bChosen);
    EXPECT_EQ(4, m_pDoc->GetKeyFrameCount());

    // Nothing is pasted from an empty frame buffer; while a movie plays
    // only Rename stays available.
    auto enabledOf = [](const qxtest::OfferedPopup& popup, UINT nID) {
        for (size_t i = 0; i < popup.entries.size(); ++i)
            if (popup.entries[i].first == nID)
                return static_cast<bool>(popup.enabled[i]);
        return false;
    };
    // The new frame became current; the menu opens on it.
    ASSERT_EQ(3, m_pFrame->m_nCurrentKeyFrame);
    PressRuler(CellMiddle(1), Qt::LeftButton);
    const qxtest::OfferedPopup idle = qxtest::ChooseInPopup([&] { PressRuler(CellMiddle(1), Qt::RightButton); }, 0);
    ASSERT_TRUE(idle.bShown);
    EXPECT_TRUE(enabledOf(idle, 33056));
    EXPECT_FALSE(enabledOf(idle, 33165));
    EXPECT_TRUE(enabledOf(idle, 33182));
    m_pFrame->m_bPlaying = 1;
    const qxtest::OfferedPopup playing =
        qxtest::ChooseInPopup([&] { PressRuler(CellMiddle(1), Qt::RightButton); }, 0);
    m_pFrame->m_bPlaying = 0;
    ASSERT_TRUE(playing.bShown);
    for (UINT nID : {33052u, 33058u, 33059u, 33056u, 33057u, 33054u, 33055u})
        EXPECT_FALSE(enabledOf(playing, nID)) << nID;
    EXPECT_TRUE(enabledOf(playing, 33182));
}

TEST_F(ScoreRulerTest, RenameFromTheFrameMenuNamesTheCurrentKeyFrame)
{
    OpenScore("qx_ruler_rename", 2);
    m_pDoc->SetModifiedFlag(FALSE);
    struct Case
    {
        const char* typed;
        bool bOk;
        const char* expected;
        bool bModified;
    };
    const Case cases[] = {
        {"Intro", true, "Intro", true},
        {"Other", false, "Intro", false}, // cancelled
        {"Intro", true, "Intro", false},  // the same name changes nothing
    };
    for (const Case& c : cases) {
        m_pDoc->SetModifiedFlag(FALSE);
        CDialog::SetModalDriver([&](CDialog& dialog) {
            dialog.GetDlgItem(1523)->SetWindowText(c.typed);
            dialog.EndDialog(c.bOk ? IDOK : IDCANCEL);
            if (c.bOk)
                dialog.UpdateData(TRUE);
        });
        qxtest::ChooseInPopup([&] { PressRuler(CellMiddle(0), Qt::RightButton); }, 33182);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(CString(c.expected), Frame(0)->GetUserName()) << c.typed;
        EXPECT_EQ(c.bModified, static_cast<bool>(m_pDoc->IsModified())) << c.typed;
    }
}

TEST_F(ScoreRulerTest, TheRulerNumbersEveryTenthFrameFromTheFramePosition)
{
    OpenScore("qx_ruler_numbers", 4);
    Score()->MoveWindow(0, 0, 900, 200);
    PumpEvents();
    ASSERT_GT(Ruler()->width(), 120);

    // At position 0 the first number, 10, stands at 72 pixels.
    std::vector<int> dark = DarkColumnsOfNumbers(RulerImage());
    ASSERT_FALSE(dark.empty());
    EXPECT_NEAR(72, (dark.front() + dark[std::min<size_t>(dark.size() - 1, 4)]) / 2, 8);
    EXPECT_GT(dark.front(), 50);

    // At position 9 the 10 would stand on the left edge: the first number is 20, at 80.
    Score()->SetFirstVisibleFrame(9);
    dark = DarkColumnsOfNumbers(RulerImage());
    ASSERT_FALSE(dark.empty());
    EXPECT_GT(dark.front(), 62);
    EXPECT_LT(dark.front(), 84);
}

TEST_F(ScoreRulerTest, SelectedKeyFramesAreShadedAndTheRoomAfterTheSceneIsGrey)
{
    OpenScore("qx_ruler_shading", 4);
    for (int k = 0; k < 4; ++k)
        Frame(k)->Deselect();
    Frame(2)->Select();
    const QImage image = RulerImage();
    const int y = image.height() - 4;
    // Cells: frame l spans 8 l + 1 .. 8 l + 8 at position 0.
    EXPECT_EQ(qRgb(255, 224, 193), image.pixel(8 * 2 + 4, y));
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(8 * 1 + 4, y));
    EXPECT_EQ(qRgb(230, 230, 230), image.pixel(8 * 5 + 4, y));
}

TEST_F(ScoreRulerTest, TheFrameScrollBarStepsOneFrameAndStaysInItsRange)
{
    OpenScore("qx_ruler_scroll", 3);
    QScrollBar* pBar = Bar();
    ASSERT_NE(nullptr, pBar);
    ASSERT_EQ(CScorePage::kScrollMax, pBar->maximum());
    struct Case
    {
        int from;
        QAbstractSlider::SliderAction action;
        int expected;
    };
    const int max = CScorePage::kScrollMax;
    const Case cases[] = {
        {0, QAbstractSlider::SliderSingleStepSub, 0},
        {5, QAbstractSlider::SliderSingleStepSub, 4},
        {5, QAbstractSlider::SliderPageStepAdd, 6},
        {5, QAbstractSlider::SliderPageStepSub, 4},
        {max - 1, QAbstractSlider::SliderSingleStepAdd, max},
        {max, QAbstractSlider::SliderSingleStepAdd, max},
    };
    for (const Case& c : cases) {
        Score()->SetFirstVisibleFrame(c.from);
        pBar->triggerAction(c.action);
        PumpEvents();
        EXPECT_EQ(c.expected, Score()->GetFirstVisibleFrame()) << c.from << " " << c.action;
        EXPECT_EQ(c.expected, pBar->value()) << c.from << " " << c.action;
    }

    // Dragging the thumb goes anywhere but the very end.
    Score()->SetFirstVisibleFrame(0);
    pBar->setSliderDown(true);
    pBar->setSliderPosition(40);
    EXPECT_EQ(40, Score()->GetFirstVisibleFrame());
    pBar->setSliderPosition(max);
    EXPECT_EQ(40, Score()->GetFirstVisibleFrame());
    EXPECT_EQ(40, pBar->value());
    pBar->setSliderDown(false);
    PumpEvents();

    // The rows start at the frame position too: the first mark painted is
    // the first frame shown, in the same place; the selected one is filled.
    SelectRectangle();
    // The selection reaches the rows at idle.
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    PumpEvents();
    CScoreListBox* pList = Score()->GetRowList();
    ASSERT_NE(nullptr, pList);
    const auto paintFirstMark = [&](DWORD& centre) {
        CDibSection pixels;
        EXPECT_TRUE(QxPaintWindowInto(pList, pixels));
        EXPECT_FALSE(pList->GetCellAreas().empty());
        const CScoreHitArea area = pList->GetCellAreas().empty() ? CScoreHitArea() : pList->GetCellAreas().front();
        const CPoint mid = area.rect.CenterPoint();
        centre = pixels.GetBits()[mid.y * pixels.GetWidth() + mid.x] & 0xFFFFFF;
        return area;
    };
    DWORD centre0 = 0, centre1 = 0;
    Score()->SetFirstVisibleFrame(0);
    const CScoreHitArea at0 = paintFirstMark(centre0);
    Score()->SetFirstVisibleFrame(1);
    const CScoreHitArea at1 = paintFirstMark(centre1);
    EXPECT_EQ(0, at0.nColumn);
    EXPECT_EQ(1, at1.nColumn);
    EXPECT_EQ(at0.rect, at1.rect);
    EXPECT_EQ(0x5AACFFu, centre0);
    EXPECT_EQ(0xFFFFFFu, centre1);
}

} // namespace
