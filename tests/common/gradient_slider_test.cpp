// The gradient picker's stop controls, driven with the mouse: in add mode a
// click on the track makes a black stop there, sorted in, at most eight;
// dragging a stop past its neighbour swaps them with the selection
// following; a locked stop refuses to move and says so once; the strip
// paints the gradient the stops describe; the fields, the colour wheel and
// the sliders window change the selected stop; delete asks first and never
// leaves fewer than two stops.
#include "common/ColorModel.h"
#include "model/Gradient.h"
#include "panels/ColorAdjust.h"
#include "panels/GradientPage.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace gradient_slider_test {

namespace {

struct Stop
{
    float position;
    COLORREF color;
    int percent;   // transparency
};

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), QPointF(pWidget->mapToGlobal(point)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void Click(CWnd& control, QPoint point)
{
    SendMouse(control.GetWidget(), QEvent::MouseButtonPress, point, Qt::LeftButton);
    SendMouse(control.GetWidget(), QEvent::MouseButtonRelease, point, Qt::NoButton);
}

void Drag(CWnd& control, QPoint from, QPoint to)
{
    SendMouse(control.GetWidget(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(control.GetWidget(), QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(control.GetWidget(), QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFF;
}

class GradientSliderTest : public ::testing::Test
{
protected:
    void Open(const std::vector<Stop>& stops, BOOL bFirstLocked = 0)
    {
        CGradient gradient;
        for (const Stop& s : stops) {
            auto* pBand = new CGradientBand;
            pBand->m_fPosition = s.position;
            pBand->m_crColor = s.color;
            pBand->m_nTransparency = QxTransparencyFromPercent(s.percent);
            gradient.AddBand(pBand);
        }
        m_pDlg = std::make_unique<CBasicGradientNoTransDlg>(stops.empty() ? nullptr : &gradient, nullptr);
        m_pDlg->m_bFirstStopLocked = bFirstLocked;
        ASSERT_TRUE(m_pDlg->Create(CBasicGradientNoTransDlg::IDD, nullptr));
        m_pDlg->ShowWindow(SW_SHOW);
        qxtest::Messages().Clear();
    }
    CGradientPage& Page() { return m_pDlg->GetPage(); }
    CMultiSlider& Slider() { return Page().GetSlider(); }
    int Count() const { return m_pDlg->GetShapeCount(); }
    std::vector<float> Positions() const
    {
        std::vector<float> out;
        for (int i = 0; i < Count(); ++i)
            out.push_back(m_pDlg->GetShape(i)->m_fPosition);
        return out;
    }
    // The track point of a position.
    QPoint At(float position)
    {
        const CRect& track = Slider().GetTrackRect();
        return QPoint(track.left + static_cast<int>(position * static_cast<float>(track.Width())),
                      (track.top + track.bottom) / 2);
    }
    QPoint BoxOf(int nStop) const
    {
        const CRect& box = m_pDlg->GetShape(nStop)->m_rcBox;
        return QPoint(box.CenterPoint().x, box.CenterPoint().y);
    }
    CString Text(UINT nID)
    {
        CString text;
        Page().GetDlgItemText(static_cast<int>(nID), text);
        return text;
    }
    void PressAdd() { Page().GetDlgItem(CGradientPage::IDC_ADD_STOP)->SendMessage(BM_CLICK); }

    std::unique_ptr<CBasicGradientNoTransDlg> m_pDlg;
};

TEST_F(GradientSliderTest, AddModeMakesABlackStopWhereClickedUpToEight)
{
    Open({});
    ASSERT_EQ(2, Count()) << "a white stop at 0 and a black one at 1";
    EXPECT_FALSE(Page().GetDlgItem(CGradientPage::IDC_DELETE_STOP)->IsWindowEnabled());

    // At the very left end: after the stop already at 0, selected.
    PressAdd();
    Click(Slider(), At(0.0f));
    ASSERT_EQ(3, Count());
    EXPECT_EQ(RGB(255, 255, 255), m_pDlg->GetShape(0)->m_crColor);
    EXPECT_EQ(0.0f, m_pDlg->GetShape(1)->m_fPosition);
    EXPECT_EQ(RGB(0, 0, 0), m_pDlg->GetShape(1)->m_crColor);
    EXPECT_EQ(1, Slider().GetSelected());
    EXPECT_EQ(0, Page().m_nAddMode);
    EXPECT_TRUE(Page().GetDlgItem(CGradientPage::IDC_DELETE_STOP)->IsWindowEnabled());

    // Without add mode a click on the track adds nothing.
    Click(Slider(), At(0.5f));
    EXPECT_EQ(3, Count());

    for (float p : {0.6f, 0.3f, 0.9f, 0.45f, 0.75f}) {
        PressAdd();
        Click(Slider(), At(p));
    }
    ASSERT_EQ(8, Count());
    const std::vector<float> positions = Positions();
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_NEAR(0.75f, m_pDlg->GetShape(Slider().GetSelected())->m_fPosition, 0.02f);

    // A ninth is refused, without a message.
    PressAdd();
    Click(Slider(), At(0.2f));
    EXPECT_EQ(8, Count());
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

TEST_F(GradientSliderTest, APressOnThePageOutsideTheSliderEndsAddModeAndTheChoiceOfKindIsHidden)
{
    Open({});
    QWidget* pPage = Page().GetWidget();
    // A point of the page's own area, under no control.
    QPoint empty(-1, -1);
    for (int y = 0; y < pPage->height() && empty.x() < 0; y += 2)
        for (int x = 0; x < pPage->width() && empty.x() < 0; x += 2)
            if (!pPage->childAt(x, y))
                empty = QPoint(x, y);
    ASSERT_GE(empty.x(), 0);

    // The picker edits the stops only: no linear or radial choice.
    for (UINT nID : {CGradientPage::IDC_LINEAR, CGradientPage::IDC_RADIAL})
        EXPECT_FALSE(Page().GetDlgItem(static_cast<int>(nID))->IsWindowVisible());

    PressAdd();
    ASSERT_EQ(CGradientPage::IDC_ADD_STOP, Page().m_nAddMode);
    // Over the page the add mode shows its cursor, the arrow without it.
    SendMouse(pPage, QEvent::MouseMove, empty, Qt::NoButton);
    EXPECT_EQ(Page().GetAddCursor(), GetCursor());

    Click(Page(), empty);
    EXPECT_EQ(0, Page().m_nAddMode);
    SendMouse(pPage, QEvent::MouseMove, empty, Qt::NoButton);
    EXPECT_EQ(LoadStandardCursor(IDC_ARROW), GetCursor());
    // The next click on the track selects instead of adding.
    Click(Slider(), At(0.5f));
    EXPECT_EQ(2, Count());
}

TEST_F(GradientSliderTest, DraggingAStopPastItsNeighbourSwapsThemAndTheSelectionFollows)
{
    Open({{0.0f, RGB(255, 0, 0), 0}, {0.5f, RGB(0, 255, 0), 0}, {1.0f, RGB(0, 0, 255), 0}});
    Drag(Slider(), BoxOf(0), At(0.7f));
    ASSERT_EQ(3, Count());
    EXPECT_EQ(RGB(0, 255, 0), m_pDlg->GetShape(0)->m_crColor);
    EXPECT_EQ(RGB(255, 0, 0), m_pDlg->GetShape(1)->m_crColor);
    EXPECT_EQ(1, Slider().GetSelected());
    const float p = m_pDlg->GetShape(1)->m_fPosition;
    EXPECT_NEAR(0.7f, p, 0.02f);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%#5.3f", static_cast<double>(p));
    EXPECT_STREQ(expected, Text(CGradientPage::IDC_POSITION).GetString());
    // The selected stop's colour is in the fields.
    EXPECT_STREQ("255", Text(CFillPage::IDC_RED).GetString());
    EXPECT_STREQ("0", Text(CFillPage::IDC_GREEN).GetString());
}

TEST_F(GradientSliderTest, ALockedFirstStopRefusesToMoveAndSaysSoOnce)
{
    Open({{0.0f, RGB(0, 0, 0), 100}, {1.0f, RGB(0, 0, 0), 0}}, 1);
    for (int i = 0; i < 2; ++i)
        Drag(Slider(), BoxOf(0), At(0.4f));
    EXPECT_EQ(0.0f, m_pDlg->GetShape(0)->m_fPosition);
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_STREQ("Transparency or position can't be changed.", qxtest::Messages().Last().GetString());
    // Its transparency stays 100 whatever is typed.
    Page().SetDlgItemText(CFillPage::IDC_TRANSPARENCY, "40");
    EXPECT_STREQ("100", Text(CFillPage::IDC_TRANSPARENCY).GetString());
    EXPECT_EQ(100, m_pDlg->GetShape(0)->m_nTransparency);
    EXPECT_EQ(1u, qxtest::Messages().Count());
    // The other stop moves.
    Drag(Slider(), BoxOf(1), At(0.6f));
    EXPECT_NEAR(0.6f, m_pDlg->GetShape(1)->m_fPosition, 0.02f);
}

TEST_F(GradientSliderTest, TheStripPaintsTheGradientOfTheStops)
{
    struct Case
    {
        const char* name;
        std::vector<Stop> stops;
        float at;
        COLORREF expected;
    };
    const Case cases[] = {
        {"a single stop fills before it", {{0.3f, RGB(200, 0, 0), 0}}, 0.1f, RGB(200, 0, 0)},
        {"... and after it", {{0.3f, RGB(200, 0, 0), 0}}, 0.9f, RGB(200, 0, 0)},
        {"black to white halfway", {{0.0f, RGB(0, 0, 0), 0}, {1.0f, RGB(255, 255, 255), 0}}, 0.5f,
         RGB(127, 127, 127)},
        // Two stops in one column: no ramp between them, the next starts from the second.
        {"stops in one column", {{0.0f, RGB(0, 0, 0), 0}, {0.5f, RGB(255, 0, 0), 0}, {0.5001f, RGB(0, 0, 255), 0},
                                 {1.0f, RGB(0, 0, 255), 0}}, 0.75f, RGB(0, 0, 255)},
        {"fully transparent shows almost white", {{0.0f, RGB(0, 0, 0), 100}}, 0.5f, RGB(254, 254, 254)},
    };
    for (const Case& c : cases) {
        Open(c.stops);
        CGradientStrip& strip = Page().GetStrip();
        const QImage shot = strip.GetWidget()->grab().toImage();
        const int x = std::min(shot.width() - 1, static_cast<int>(c.at * static_cast<float>(shot.width())));
        const QRgb pixel = Pixel(shot, x, shot.height() / 2);
        EXPECT_NEAR(qRed(Rgb(c.expected)), qRed(pixel), 1) << c.name;
        EXPECT_NEAR(qGreen(Rgb(c.expected)), qGreen(pixel), 1) << c.name;
        EXPECT_NEAR(qBlue(Rgb(c.expected)), qBlue(pixel), 1) << c.name;
    }
}

TEST_F(GradientSliderTest, FieldsWheelAndSlidersWindowChangeTheSelectedStop)
{
    Open({{0.0f, RGB(0, 0, 0), 0}, {1.0f, RGB(255, 255, 255), 0}});
    Page().SetDlgItemText(CFillPage::IDC_RED, "300");
    EXPECT_STREQ("255", Text(CFillPage::IDC_RED).GetString()) << "a number above 255 is corrected";
    EXPECT_EQ(RGB(255, 0, 0), m_pDlg->GetShape(0)->m_crColor);
    EXPECT_EQ(RGB(255, 0, 0), Page().GetSwatch().GetColor());

    // The wheel gives the colour it shows where it is clicked.
    CGPageColorWheel& wheel = Page().GetWheel();
    wheel.GetWidget()->grab();
    const QPoint point(wheel.GetWidget()->width() / 3, wheel.GetWidget()->height() / 2);
    const COLORREF shown = wheel.GetShownColor(CPoint(point.x(), point.y()));
    ASSERT_NE(CGPageColorWheel::kNoColor, shown);
    Click(wheel, point);
    EXPECT_EQ(shown, m_pDlg->GetShape(0)->m_crColor);
    EXPECT_EQ(std::to_string(GetGValue(shown)), Text(CFillPage::IDC_GREEN).GetString());

    // The sliders window writes the page's fields and so the stop.
    Page().GetDlgItem(CFillDlg::IDC_SLIDERS)->SendMessage(BM_CLICK);
    CColorAdjust* pAdjust = m_pDlg->GetColorAdjust();
    ASSERT_NE(nullptr, pAdjust);
    pAdjust->OnBlueChanged(77);
    EXPECT_EQ(77, GetBValue(m_pDlg->GetShape(0)->m_crColor));
    pAdjust->OnTransparencyChanged(30);
    EXPECT_EQ(30, m_pDlg->GetShape(0)->m_nTransparency);
    EXPECT_EQ(QxTransparencyFromPercent(30), Page().GetSwatch().GetTransparency());
}

TEST_F(GradientSliderTest, DeleteAsksAndKeepsAtLeastTwoStops)
{
    Open({{0.0f, RGB(0, 0, 0), 0}, {0.5f, RGB(255, 0, 0), 0}, {1.0f, RGB(255, 255, 255), 0}});
    Click(Slider(), BoxOf(1));
    ASSERT_EQ(1, Slider().GetSelected());
    CWnd* pDelete = Page().GetDlgItem(CGradientPage::IDC_DELETE_STOP);
    qxtest::Messages().QueueAnswer(IDNO);
    pDelete->SendMessage(BM_CLICK);
    EXPECT_EQ(3, Count());
    EXPECT_STREQ("Are you sure you want to delete the selected color pointer?",
                 qxtest::Messages().Last().GetString());
    qxtest::Messages().QueueAnswer(IDYES);
    pDelete->SendMessage(BM_CLICK);
    ASSERT_EQ(2, Count());
    EXPECT_EQ(RGB(255, 255, 255), m_pDlg->GetShape(1)->m_crColor);
    EXPECT_EQ(0, Slider().GetSelected());
    EXPECT_FALSE(pDelete->IsWindowEnabled());
}

} // namespace

}  // namespace gradient_slider_test
