// The image and text buttons as they paint: a strip cell centred on the
// frame and moved while pushed, a text button that latches when pressed
// until its owner clears it, an icon with its checked variant, a spacer.
#include "app/TextBtn.h"
#include "common/BmpButton.h"
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace {

// The button face as the control paints it.
COLORREF PixelAt(CWnd& control, int x, int y)
{
    const QImage image = control.GetWidget()->grab().toImage();
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void Mouse(CWnd& control, QEvent::Type type)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control.GetWidget(), &event);
}

constexpr COLORREF kRaisedCorner = RGB(255, 255, 255); // the top-left edge of a raised frame
constexpr COLORREF kSunkenCorner = RGB(105, 105, 105); // of a pushed one

class BarButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    }
    CWnd m_host;
};

TEST_F(BarButtonsTest, ImageButtonShowsItsCellCentredAndPushedWhileChecked)
{
    // Two 16 x 16 cells: red, then blue.
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(32, 16));
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            strip.SetPixel(x, y, x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    CBmpButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 30), &m_host, 496));
    ASSERT_TRUE(button.SetBitmapStrip(&strip, 1, 16, 496));
    EXPECT_EQ(496u, button.GetCommand());
    EXPECT_EQ(16, button.GetCellOffset());
    EXPECT_EQ(16, button.GetImageHeight());

    // (40 - 16) / 2 = 12 across, (30 - 16) / 2 = 7 down.
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(button, 12, 7));
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(button, 27, 22));
    EXPECT_NE(RGB(0, 0, 255), PixelAt(button, 11, 7));
    EXPECT_EQ(kRaisedCorner, PixelAt(button, 0, 0));

    button.SetChecked(TRUE);
    EXPECT_EQ(kSunkenCorner, PixelAt(button, 0, 0));
    EXPECT_NE(RGB(0, 0, 255), PixelAt(button, 12, 7));
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(button, 13, 8));
    EXPECT_EQ(RGB(0, 0, 255), PixelAt(button, 28, 23));
    button.SetChecked(FALSE);
    EXPECT_EQ(kRaisedCorner, PixelAt(button, 0, 0));
}

TEST_F(BarButtonsTest, TextButtonLatchesWhenPressedUntilItsOwnerClearsIt)
{
    CTextBtn button;
    ASSERT_TRUE(button.Create("  Draw", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 85, 24), &m_host, 6064));
    EXPECT_EQ(kRaisedCorner, PixelAt(button, 0, 0));
    Mouse(button, QEvent::MouseButtonPress);
    EXPECT_EQ(kSunkenCorner, PixelAt(button, 0, 0));
    Mouse(button, QEvent::MouseButtonRelease);
    // Released, it stays pushed: the press checked it.
    EXPECT_TRUE(button.IsChecked());
    EXPECT_EQ(kSunkenCorner, PixelAt(button, 0, 0));
    button.SetChecked(FALSE);
    EXPECT_EQ(kRaisedCorner, PixelAt(button, 0, 0));

    // Without the show flag the button is only a patch of button face.
    button.SetShow(FALSE);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(button, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), PixelAt(button, 40, 12));

    CSpacerBtn spacer;
    ASSERT_TRUE(spacer.CreateSpacer(CRect(0, 30, 6, 54), &m_host));
    EXPECT_EQ(772, spacer.GetDlgCtrlID());
    // It shows the face of what it stands on, whatever that is.
    QPalette palette = spacer.GetWidget()->palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    spacer.GetWidget()->setPalette(palette);
    EXPECT_EQ(RGB(10, 200, 30), PixelAt(spacer, 0, 0));
    EXPECT_EQ(RGB(10, 200, 30), PixelAt(spacer, 5, 23));
}

// The state icons have a grey background (#C0C0C0) in their top-left
// corner; the checked variant turns every other background pixel white.
TEST_F(BarButtonsTest, IconButtonDrawsItsIconAndTheDitheredVariantWhileChecked)
{
    CDibTextBtn button;
    ASSERT_TRUE(button.Create("  Up", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 85, 24), &m_host, 504));
    ASSERT_TRUE(button.SetIcon(4636, nullptr));
    EXPECT_EQ(16, button.GetIconWidth());
    EXPECT_EQ(16, button.GetIconHeight());
    const COLORREF grey = RGB(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(grey, button.GetIcon().GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), button.GetCheckedIcon().GetPixel(0, 0));
    EXPECT_EQ(grey, button.GetCheckedIcon().GetPixel(1, 0));
    // The picture itself (its black edge) is the same in both.
    EXPECT_EQ(button.GetIcon().GetPixel(1, 3), button.GetCheckedIcon().GetPixel(1, 3));
    EXPECT_NE(grey, button.GetIcon().GetPixel(1, 3));

    // Drawn at (3, 4) in its own size.
    EXPECT_EQ(grey, PixelAt(button, 3, 4));
    EXPECT_EQ(button.GetIcon().GetPixel(1, 3), PixelAt(button, 4, 7));
    button.SetChecked(TRUE);
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(button, 3, 4));
    EXPECT_EQ(grey, PixelAt(button, 4, 4));

    CDibTextBtn missing;
    EXPECT_FALSE(missing.SetIcon(9, nullptr));
    EXPECT_EQ(0, missing.GetIconWidth());
}

} // namespace
