// The "RGB and HSL Sliders" window of the colour pickers, opened by the
// picker's sliders button: it starts from the picker's colour, dragging a
// red, green or blue slider writes that field and moves the hue,
// saturation and lightness sliders, dragging a hue, saturation or lightness
// slider writes all three fields; its close box and a second press of the
// button close it, and it goes with its picker. A picker without
// transparency opens it without the transparency slider.
#include "app/UnselectedPointColorDlg.h"
#include "panels/ColorAdjust.h"
#include "support/MessageLog.h"
#include "tools/DrawingOptionDialogs.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <string>

namespace {

constexpr UINT kRed = 1080, kGreen = 1081, kBlue = 1082, kTransparency = 400;

// A field of a picker's colour page.
int Field(CFillDlg& picker, UINT nID)
{
    CString text;
    picker.GetFieldsPage()->GetDlgItemText(static_cast<int>(nID), text);
    return std::stoi(std::string(text.GetString()));
}

void SendMouse(QWidget* pWidget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), QPointF(pWidget->mapToGlobal(point)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Drags the slider's thumb to client x.
void DragThumb(CSliderCtrl& slider, int x)
{
    CRect thumb;
    slider.GetThumbRect(&thumb);
    QWidget* pWidget = slider.GetWidget();
    const QPoint from(thumb.CenterPoint().x, thumb.CenterPoint().y);
    const QPoint to(x, from.y());
    SendMouse(pWidget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseButtonRelease, to, Qt::NoButton);
    qxtest::Pump();
}

class ColourSlidersTest : public qxtest::ToolWindowTest
{
protected:
    // Opens the drawing fill colour picker from its swatch on the shape options page.
    CDrawFillColorDlg* OpenFillPicker()
    {
        m_pPage = std::make_unique<CDrawShapeOptionDlg>(m_pFrame, m_pFrame);
        EXPECT_TRUE(m_pPage->Create(CDrawShapeOptionDlg::IDD, m_pFrame));
        m_pPage->GetDlgItem(CDrawShapeOptionDlg::IDC_FILL_SWATCH)->SendMessage(BM_CLICK);
        return dynamic_cast<CDrawFillColorDlg*>(m_pFrame->m_pFillDlg);
    }
    static void PressSliders(CFillDlg& picker)
    {
        picker.GetFieldsPage()->GetDlgItem(CFillDlg::IDC_SLIDERS)->SendMessage(BM_CLICK);
    }
    // The page goes before the window, as it does when its palette closes.
    void TearDown() override
    {
        m_pPage.reset();
        qxtest::ToolWindowTest::TearDown();
    }

    std::unique_ptr<CDrawShapeOptionDlg> m_pPage;
};

TEST_F(ColourSlidersTest, DraggingTheSlidersWritesThePickersFields)
{
    m_pFrame->m_crFillColor = RGB(200, 50, 50);
    m_pFrame->m_nFillTransparency = 0;
    CDrawFillColorDlg* pPicker = OpenFillPicker();
    ASSERT_NE(nullptr, pPicker);
    PressSliders(*pPicker);
    CColorAdjust* pAdjust = pPicker->GetColorAdjust();
    ASSERT_NE(nullptr, pAdjust);
    EXPECT_TRUE(pPicker->IsColorAdjustOpen());
    EXPECT_EQ("RGB and HSL Sliders", pAdjust->GetWidget()->windowTitle().toStdString());
    EXPECT_EQ(0, pAdjust->GetSlider(CColorAdjust::IDC_HUE).GetPos());
    EXPECT_EQ(191, pAdjust->GetSlider(CColorAdjust::IDC_SATURATION).GetPos());
    EXPECT_EQ(200, pAdjust->GetSlider(CColorAdjust::IDC_LIGHTNESS).GetPos());

    // Red to its right end: the red field, and the HSL sliders follow.
    CColorSlider& red = pAdjust->GetSlider(CColorAdjust::IDC_RED);
    DragThumb(red, red.GetWidget()->width() - 1);
    EXPECT_EQ(255, Field(*pPicker, kRed));
    EXPECT_EQ(50, Field(*pPicker, kGreen));
    EXPECT_EQ(50, Field(*pPicker, kBlue));
    EXPECT_EQ(255, pAdjust->GetLightness());
    EXPECT_EQ(205, pAdjust->GetSlider(CColorAdjust::IDC_SATURATION).GetPos());

    // Hue to the middle: all three fields from the hue, and the RGB sliders follow.
    CColorSlider& hue = pAdjust->GetSlider(CColorAdjust::IDC_HUE);
    DragThumb(hue, hue.GetWidget()->width() / 2);
    const int h = hue.GetPos();
    EXPECT_GT(h, 90);
    EXPECT_LT(h, 270);
    int r, g, b;
    CColorAdjust::HslToRgb(h, 205, 255, r, g, b);
    EXPECT_EQ(r, Field(*pPicker, kRed));
    EXPECT_EQ(g, Field(*pPicker, kGreen));
    EXPECT_EQ(b, Field(*pPicker, kBlue));
    EXPECT_EQ(g, pAdjust->GetSlider(CColorAdjust::IDC_GREEN).GetPos());

    // Transparency 100 % is 100 in the field and 255 stored; OK keeps it all.
    CColorSlider& transparency = pAdjust->GetSlider(CColorAdjust::IDC_TRANSPARENCY);
    DragThumb(transparency, transparency.GetWidget()->width() - 1);
    EXPECT_EQ(100, Field(*pPicker, kTransparency));
    pPicker->GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    qxtest::Pump();
    EXPECT_EQ(RGB(r, g, b), m_pFrame->m_crFillColor);
    EXPECT_EQ(255, m_pFrame->m_nFillTransparency);
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg) << "the picker and its sliders window are gone";
}

TEST_F(ColourSlidersTest, TheCloseBoxAndASecondPressCloseTheWindow)
{
    CDrawFillColorDlg* pPicker = OpenFillPicker();
    ASSERT_NE(nullptr, pPicker);
    for (bool bCloseBox : {true, false}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "second press");
        PressSliders(*pPicker);
        CColorAdjust* pAdjust = pPicker->GetColorAdjust();
        ASSERT_NE(nullptr, pAdjust);
        if (bCloseBox) {
            pAdjust->SendMessage(WM_CLOSE);
            EXPECT_EQ(pAdjust, pPicker->GetColorAdjust()) << "the picker closes it, not the window itself";
            qxtest::Pump();
        } else {
            PressSliders(*pPicker);
        }
        EXPECT_EQ(nullptr, pPicker->GetColorAdjust());
        EXPECT_FALSE(pPicker->IsColorAdjustOpen());
    }
    // Open when its picker is cancelled: it goes with the picker.
    PressSliders(*pPicker);
    ASSERT_NE(nullptr, pPicker->GetColorAdjust());
    pPicker->GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
    qxtest::Pump();
    EXPECT_EQ(nullptr, m_pFrame->m_pFillDlg);
}

TEST_F(ColourSlidersTest, APickerWithoutTransparencyOpensTheWindowWithoutItsSlider)
{
    bool bHidden = false;
    int nGreen = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& picker = dynamic_cast<CFillDlg&>(d);
        PressSliders(picker);
        CColorAdjust* pAdjust = picker.GetColorAdjust();
        ASSERT_NE(nullptr, pAdjust);
        CColorSlider& transparency = pAdjust->GetSlider(CColorAdjust::IDC_TRANSPARENCY);
        bHidden = !transparency.GetWidget()->isVisibleTo(pAdjust->GetWidget()) && !transparency.IsWindowEnabled();
        CColorSlider& green = pAdjust->GetSlider(CColorAdjust::IDC_GREEN);
        DragThumb(green, green.GetWidget()->width() - 1);
        nGreen = Field(picker, kGreen);
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    ASSERT_TRUE(m_w->ChooseMenu(33009));
    CDialog::SetModalDriver(nullptr);
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(255, nGreen);
    EXPECT_EQ(255, GetGValue(m_pFrame->m_crUnselectedPointCustom));
}

} // namespace
