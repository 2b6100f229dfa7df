// The colour model the colour controls share, the swatch buttons and the
// fill dialog's sample: hue, saturation and lightness from red, green and
// blue and back; the transparency blend; a transparent solid colour shows
// two shades; an image fill tiles its image and survives a matrix that has
// no inverse.
#include "common/ColorBtn.h"
#include "common/ColorModel.h"
#include "panels/ColorAdjust.h"
#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// Qt's qRgb sets the alpha byte to 0xFF; masking it off leaves 0xRRGGBB, the same form Pixel
// returns, so the two compare directly. A COLORREF holds red in its low byte instead and must not
// be compared with either.
QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

// A pixel of a control's picture, without its alpha.
QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Saturation runs from 0 to 255, and lightness is the largest of the three channels, not their
// mean. For (100, 50, 25) the spread is 75, so s = 75 * 255 / 100 = 191.25, cut to 191; h = (50 -
// 25) / 75 * 60 = 20; l = 100.
TEST(ColourModelTest, RedGreenBlueGiveHueSaturationAndLightness)
{
    struct Case
    {
        int r, g, b;
        int h, s, l;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 255, 255},   {0, 255, 0, 120, 255, 255}, {0, 0, 255, 240, 255, 255},
        // (0 - 1) / 255 * 60 = -0.235, plus 360: 359.76, hence 359.
        {255, 0, 1, 359, 255, 255},
        // Greys have no hue and no saturation.
        {128, 128, 128, 0, 0, 128}, {0, 0, 0, 0, 0, 0},
        // Red wins a tie for the largest, then green.
        {200, 200, 0, 60, 255, 200}, {0, 200, 200, 180, 255, 200}, {100, 50, 25, 20, 191, 100},
    };
    for (const Case& c : cases) {
        // -1 lies outside the expected ranges, so an output that is left unwritten fails the
        // comparison.
        int h = -1, s = -1, l = -1;
        CColorAdjust::RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(c.h, h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.s, s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.l, l) << c.r << "," << c.g << "," << c.b;
    }
}

// The way back cuts fractions off too. For (180, 128, 200) the smallest channel is 200 * (1 - 128
// / 255) = 99.6, hence 99. For hue 359 blue is 255 * (1 - 59 / 60) = 4.25, hence 4, which is why
// the round trip from (255, 0, 1) is not exact.
TEST(ColourModelTest, HueSaturationAndLightnessGiveTheColourBack)
{
    struct Case
    {
        int h, s, l;
        int r, g, b;
    };
    const Case cases[] = {
        {0, 255, 255, 255, 0, 0},   {60, 255, 255, 255, 255, 0}, {120, 255, 255, 0, 255, 0},
        {240, 255, 255, 0, 0, 255}, {300, 255, 255, 255, 0, 255}, {30, 255, 200, 200, 100, 0},
        // The hue of (255, 0, 1), truncated to 359, comes back a little bluer.
        {359, 255, 255, 255, 0, 4}, {180, 128, 200, 99, 200, 200}, {270, 255, 100, 50, 0, 100},
    };
    for (const Case& c : cases) {
        int r = -1, g = -1, b = -1;
        CColorAdjust::HslToRgb(c.h, c.s, c.l, r, g, b);
        EXPECT_EQ(c.r, r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(c.g, g) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(c.b, b) << c.h << "," << c.s << "," << c.l;
    }
    // Hue 360 is hue 0; any hue of a grey leaves the grey.
    for (int s : {0, 90, 255}) {
        // These start without a value: HslToRgb has to write all three outputs even when the
        // saturation is 0.
        int r0, g0, b0, r1, g1, b1;
        CColorAdjust::HslToRgb(0, s, 200, r0, g0, b0);
        CColorAdjust::HslToRgb(360, s, 200, r1, g1, b1);
        EXPECT_EQ(r0, r1);
        EXPECT_EQ(g0, g1);
        EXPECT_EQ(b0, b1);
    }
    for (int hue : {0, 45, 120, 200, 300, 359, 360}) {
        int r, g, b;
        CColorAdjust::HslToRgb(hue, 0, 128, r, g, b);
        EXPECT_EQ(128, r) << hue;
        EXPECT_EQ(128, g) << hue;
        EXPECT_EQ(128, b) << hue;
    }
}

TEST(ColourModelTest, TransparencyLightensTowardWhiteOrTheBackground)
{
    // The percentage is scaled to 0..255 and rounded, not cut: 50 percent is 127.5 and gives 128.
    EXPECT_EQ(0, QxTransparencyFromPercent(0));
    EXPECT_EQ(128, QxTransparencyFromPercent(50));
    EXPECT_EQ(255, QxTransparencyFromPercent(100));
    // Fully transparent previews almost white, never as the colour itself.
    for (COLORREF cr : {RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 0, 77)}) {
        // The expected values fit a weight of n / 256 with the fraction cut off. At n = 255 black
        // becomes 255 * 255 / 256 = 254, so pure white is not reached.
        const COLORREF shown = QxBlendTowardWhite(cr, 255);
        for (int c : {GetRValue(shown), GetGValue(shown), GetBValue(shown)})
            EXPECT_GE(c, 254) << std::hex << cr;
        // Without transparency the colour must come back exactly, with no rounding loss.
        EXPECT_EQ(cr, QxBlendTowardWhite(cr, 0));
    }
    // Grey 128 at half weight: 128 + 127 * 128 / 256 = 191.5, hence 191.
    EXPECT_EQ(RGB(191, 191, 191), QxBlendTowardWhite(RGB(128, 128, 128), 128));
    EXPECT_EQ(RGB(64, 0, 0), QxBlendToward(RGB(128, 0, 0), RGB(0, 0, 0), 128));
}

// A dialog to put controls on.
class ColourControlsTest : public ::testing::Test
{
protected:
    // Each test gets a dialog of its own. It is created but not shown, and a failed assertion here
    // keeps the test body from running.
    void SetUp() override
    {
        m_pDlg = std::make_unique<CFillDlg>(900, RGB(0, 0, 0));
        ASSERT_TRUE(m_pDlg->Create(900, nullptr));
    }
    // grab() renders the widget on request, even when it is not on screen. Each shot is therefore
    // a new painting and picks up state that was changed without an explicit repaint.
    QImage Shot(CWnd& control) { return control.GetWidget()->grab().toImage(); }

    // Owns the parent of the controls. The tests hold their controls as locals, which are
    // destroyed at the end of the test body, before this dialog.
    std::unique_ptr<CFillDlg> m_pDlg;
};

TEST_F(ColourControlsTest, ATransparentSolidColourShowsTheLightenedColourCrossedByThePureOne)
{
    CColorSample sample;
    ASSERT_TRUE(sample.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 30), m_pDlg.get(), 1090));
    sample.SetFillDialog(m_pDlg.get());
    struct Case
    {
        int nTransparency;
        // The grid lines are 12 pixels apart, starting at 11. Neither coordinate of (5, 5) or (39,
        // 29) falls on one, while the three grid points below each have exactly one coordinate on
        // a line.
        QRgb plain;   // away from the grid
        QRgb grid;    // on the rows and columns 11, 23, 35...
    };
    // At 0 the lightened and the pure colour are equal, so no grid can be seen. At 255 the plain
    // area is 128 + 127 * 255 / 256 = 254.5, cut to 254, and the grid keeps the pure 128.
    for (const Case& c : {Case{0, Rgb(128, 128, 128), Rgb(128, 128, 128)},
                          Case{128, Rgb(191, 191, 191), Rgb(128, 128, 128)},
                          Case{255, Rgb(254, 254, 254), Rgb(128, 128, 128)}}) {
        sample.SetColor(RGB(128, 128, 128), c.nTransparency);
        const QImage shot = Shot(sample);
        EXPECT_EQ(c.plain, Pixel(shot, 5, 5)) << c.nTransparency;
        EXPECT_EQ(c.plain, Pixel(shot, 39, 29)) << c.nTransparency;
        EXPECT_EQ(c.grid, Pixel(shot, 11, 5)) << c.nTransparency;
        EXPECT_EQ(c.grid, Pixel(shot, 5, 23)) << c.nTransparency;
        EXPECT_EQ(c.grid, Pixel(shot, 35, 0)) << c.nTransparency;
    }
}

// The painter maps a sample pixel back through the inverse matrix and wraps the result into the
// image. With offset 5, column 0 maps to -5 and wraps to 5 in an image 10 wide; mirrored, column 1
// maps to -1 and wraps to 9.
TEST_F(ColourControlsTest, AnImageFillTilesItsImageAndShowsNothingForAMatrixWithoutInverse)
{
    // A 10 x 4 image whose column x is red x * 20.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qx-sample-" + std::to_string(::getpid()) + ".png");
    {
        CDibSection image;
        ASSERT_TRUE(image.Create(10, 4));
        // A pixel is 0x00RRGGBB here, so the shift by 16 sets red. The four rows are identical,
        // which makes the test independent of whether rows are stored top down or bottom up.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x)
                image.GetBits()[y * 10 + x] = static_cast<DWORD>(x * 20) << 16;
        ASSERT_TRUE(image.SavePng(path.string().c_str()));
    }
    CColorSample sample;
    ASSERT_TRUE(sample.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 30, 20), m_pDlg.get(), 1090));
    sample.SetFillDialog(m_pDlg.get());
    // The sample takes the kind of fill and the matrix from the dialog, so both are set there and
    // not on the sample.
    m_pDlg->m_nFillKind = CFillDlg::kImage;
    ASSERT_EQ(1, sample.SetBitmapFile(path.string().c_str()));
    // Removing the file before the first shot also shows that the sample keeps the loaded picture
    // and does not read the file again to paint.
    std::filesystem::remove(path);

    struct Case
    {
        const char* name;
        // The first two numbers are the scales, the next two the off-diagonal terms and the last
        // two the offset. The singular case has the determinant 1 * 1 - 1 * 1 = 0.
        float matrix[6];
        int x;
        int expectedColumn;   // -1: the empty face
    };
    const Case cases[] = {
        {"identity: the image as it is", {1, 1, 0, 0, 0, 0}, 3, 3},
        {"offset 5: sample column 0 shows image column w - 5", {1, 1, 0, 0, 5, 0}, 0, 5},
        {"offset w: image column 0", {1, 1, 0, 0, 10, 0}, 0, 0},
        {"mirrored", {-1, 1, 0, 0, 0, 0}, 1, 9},
        {"all zero", {0, 0, 0, 0, 0, 0}, 3, -1},
        {"singular", {1, 1, 1, 1, 0, 0}, 3, -1},
    };
    // The system colour is a COLORREF with red in the low byte, so it is taken apart and rebuilt
    // in Qt's order before the comparison.
    const QColor face = QColor::fromRgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                                        GetBValue(GetSysColor(COLOR_BTNFACE)));
    for (const Case& c : cases) {
        // Writes straight into the dialog's matrix without telling the sample; the next shot
        // paints with the new values.
        std::copy(c.matrix, c.matrix + 6, m_pDlg->m_ImageMatrix);
        const QImage shot = Shot(sample);
        const QRgb expected = c.expectedColumn < 0 ? (face.rgb() & 0xFFFFFF) : Rgb(c.expectedColumn * 20, 0, 0);
        EXPECT_EQ(expected, Pixel(shot, c.x, 1)) << c.name;
    }
}

TEST_F(ColourControlsTest, AnUnsupportedImageIsRefusedWithAMessage)
{
    // The sample is never created as a window here, so SetBitmapFile has to work without one.
    CColorSample sample;
    for (const char* pszPath : {"/tmp/picture.jpeg", "/tmp/picture.svg"}) {
        // Cleared on each round, so that the message found afterwards belongs to this path and not
        // to the one before.
        qxtest::Messages().Clear();
        EXPECT_EQ(0, sample.SetBitmapFile(pszPath)) << pszPath;
        EXPECT_STREQ("Not a supported image format", qxtest::Messages().Last().GetString()) << pszPath;
        EXPECT_TRUE(sample.GetFileName().IsEmpty());
    }
    // A supported name that cannot be read fails without this message.
    qxtest::Messages().Clear();
    // The upper-case ending is accepted as a supported format, so the failure here comes from
    // reading the file and not from its name.
    EXPECT_EQ(0, sample.SetBitmapFile("/tmp/qx-no-such-picture.JPG"));
    EXPECT_NE(CString("Not a supported image format"), qxtest::Messages().Last());
}

TEST_F(ColourControlsTest, ASwatchShowsItsColourLightenedAndMovesWhenPressed)
{
    CColorBtn swatch;
    ASSERT_TRUE(swatch.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 16), m_pDlg.get(), 1000));
    swatch.SetColor(RGB(0, 0, 200));
    QImage shot = Shot(swatch);
    EXPECT_EQ(Rgb(0, 0, 200), Pixel(shot, 8, 8));
    EXPECT_EQ(Rgb(102, 102, 51), Pixel(shot, 3, 3)) << "the swatch's border";
    EXPECT_EQ(Rgb(0, 0, 0), Pixel(shot, 19, 15)) << "the raised frame's dark corner";
    swatch.SetTransparency(255);
    shot = Shot(swatch);
    // Blue starts at 200 and still ends at 254: 200 + 55 * 255 / 256 = 254.8, cut off.
    EXPECT_EQ(Rgb(254, 254, 254), Pixel(shot, 8, 8));
    // Pressed: the swatch's border moves one pixel right and down.
    static_cast<QAbstractButton*>(swatch.GetWidget())->setDown(true);
    shot = Shot(swatch);
    EXPECT_EQ(Rgb(102, 102, 51), Pixel(shot, 4, 4));
    // Column 3 held the left border while the button was up. Testing it away from the corner shows
    // that the border has moved and was not merely drawn a second time.
    EXPECT_NE(Rgb(102, 102, 51), Pixel(shot, 3, 8));
    // Without the edge only the face shows.
    static_cast<QAbstractButton*>(swatch.GetWidget())->setDown(false);
    swatch.SetDrawEdge(0);
    shot = Shot(swatch);
    // With the edge off, the middle and the dark corner must both match the top left pixel, so
    // neither the swatch nor the frame is left.
    EXPECT_EQ(Pixel(shot, 0, 0), Pixel(shot, 8, 8));
    EXPECT_EQ(Pixel(shot, 0, 0), Pixel(shot, 19, 15));
}

TEST(ColourPickerTest, TheGeneralPickerGivesTheTypedColourOnOkAndOffersTheSliders)
{
    for (bool bOk : {true, false}) {
        CBasicColorNoTransDlg picker(RGB(1, 2, 3), nullptr);
        bool bSliders = false;
        // DoModal does not return until the dialog ends, so the steps run from this driver while
        // the dialog is open. It must be installed before DoModal and must finish by pressing a
        // button.
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& p = dynamic_cast<CBasicColorNoTransDlg&>(d);
            CWnd* pFields = p.GetFieldsPage();
            EXPECT_EQ(CString("1"), [&] { CString t; pFields->GetDlgItemText(CBasicColorNoTransDlg::IDC_RED, t); return t; }());
            pFields->SetDlgItemText(CBasicColorNoTransDlg::IDC_GREEN, "200");
            // The sliders window is opened and left open on purpose: the last check of the loop
            // needs one that the picker itself has to take down.
            pFields->GetDlgItem(CFillDlg::IDC_SLIDERS)->SendMessage(BM_CLICK);
            bSliders = p.GetColorAdjust() != nullptr;
            d.GetDlgItem(bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(bOk ? IDOK : IDCANCEL, picker.DoModal());
        // The driver refers to locals of this round, so it must not outlive them.
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bSliders);
        // Cancel gives back the initial colour although green was already typed as 200.
        EXPECT_EQ(bOk ? RGB(1, 200, 3) : RGB(1, 2, 3), picker.GetColor());
        EXPECT_EQ(nullptr, picker.GetColorAdjust()) << "the sliders window goes with the picker";
    }
}

} // namespace
