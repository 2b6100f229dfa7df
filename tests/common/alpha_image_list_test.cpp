// The three picture lists of a tool bar: hot and disabled pictures derived
// from one strip, with alpha or with a mask colour.
#include "app/ZivApp.h"
#include "common/AlphaImageList.h"
#include "common/MemDC.h"
#include "platform/Dib.h"

#include <gtest/gtest.h>

namespace {

// Checks drawing helpers by writing known pixels, running the code and reading pixels back. Small
// strips go through AddPixels, which fills the normal, hot and disabled lists together, and
// GetPixel then compares each list with worked colours. The later tests paint through an
// off-screen context and a progress bar in the same manner. Lists need a successful Create before
// they take or draw pictures, and a device context needs its bitmap selected first. Equal channels
// make this mask read the same in COLORREF and pixel-word order.
constexpr COLORREF kMask = RGB(192, 192, 192);

// Builds a pixel word as 0xAARRGGBB. RGB() puts red in the low byte instead, so the two are not
// interchangeable. Channels must lie in 0 to 255, or they spill into their neighbours.
DWORD Argb(int a, int r, int g, int b)
{
    return (static_cast<DWORD>(a) << 24) | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) |
           static_cast<DWORD>(b);
}

// A strip of two 2 x 2 pictures from the pixel words given row by row.
void MakeStrip(CDibSection& strip, const std::vector<DWORD>& words)
{
    ASSERT_TRUE(strip.Create(4, 2));
    // At most eight words fit. Rows are four wide, so words 0 and 1 are the top of picture 0,
    // words 2 and 3 the top of picture 1, and word 4 starts the second row.
    std::copy(words.begin(), words.end(), strip.GetBits());
}

// Black and white come through both conversions unchanged; the middle value 128 is lightened to
// 180 when disabled and darkened to 97 when hot.
struct ColourCase
{
    int value;    // red = green = blue
    int disabled; // grey of the disabled picture
    int hot;      // each channel of the hot picture
};

} // namespace

TEST(AlphaImageList, DerivesHotAndDisabledColoursAtBothDepths)
{
    const ColourCase cases[] = {{255, 255, 255}, {0, 0, 0}, {128, 180, 97}};
    for (bool bAlpha : {false, true}) {
        CZivApp app;
        // Set before Create, which takes the depth of the lists from it: 32 bits when on, 24 when
        // off.
        app.m_bCommonControls6 = bAlpha;
        CAlphaImageList lists;
        ASSERT_TRUE(lists.Create(2, 2, 0, 2));
        EXPECT_EQ(bAlpha ? 32 : 24, lists.GetDepth());
        CDibSection strip;
        // Opaque filler for the pixels that no case uses.
        std::vector<DWORD> words(8, Argb(255, 10, 20, 30));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int v = cases[i].value;
            words[i] = Argb(255, v, v, v);
        }
        MakeStrip(strip, words);
        ASSERT_TRUE(lists.AddPixels(strip, bAlpha ? 32 : 24, kMask));
        for (int kind : {ALPHA_IMAGE_NORMAL, ALPHA_IMAGE_HOT, ALPHA_IMAGE_DISABLED})
            EXPECT_EQ(2, lists.GetImageList(kind)->GetImageCount());
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(testing::Message() << "value " << cases[i].value << (bAlpha ? " 32-bit" : " 24-bit"));
            const int x = static_cast<int>(i) % 2, y = 0;
            // Finds the case in the top row: case 2 is word 2, so picture 1, x 0. This holds for
            // up to four cases.
            const int image = static_cast<int>(i) / 2;
            const int v = cases[i].value, g = cases[i].disabled, h = cases[i].hot;
            // Opaque pixels read back with alpha 255 from the 24-bit lists too.
            EXPECT_EQ(Argb(255, v, v, v), lists.GetImageList(ALPHA_IMAGE_NORMAL)->GetPixel(image, x, y));
            EXPECT_EQ(Argb(255, g, g, g), lists.GetImageList(ALPHA_IMAGE_DISABLED)->GetPixel(image, x, y));
            EXPECT_EQ(Argb(255, h, h, h), lists.GetImageList(ALPHA_IMAGE_HOT)->GetPixel(image, x, y));
        }
    }
}

TEST(AlphaImageList, HalfTransparentPixelKeepsItsAlphaInAllThreeLists)
{
    CZivApp app;
    app.m_bCommonControls6 = 1;
    CAlphaImageList lists;
    ASSERT_TRUE(lists.Create(2, 2, 0, 2));
    CDibSection strip;
    MakeStrip(strip, std::vector<DWORD>(8, Argb(128, 200, 100, 50)));
    ASSERT_TRUE(lists.AddPixels(strip, 32, kMask));
    // The expected colours come from the class's own functions, so this test is about the alpha;
    // the table above checks the numbers.
    const BYTE grey = CAlphaImageList::DisabledGrey(200, 100, 50);
    EXPECT_EQ(Argb(128, 200, 100, 50), lists.GetImageList(ALPHA_IMAGE_NORMAL)->GetPixel(1, 1, 1));
    EXPECT_EQ(Argb(128, grey, grey, grey), lists.GetImageList(ALPHA_IMAGE_DISABLED)->GetPixel(1, 1, 1));
    EXPECT_EQ(Argb(128, CAlphaImageList::HotChannel(200), CAlphaImageList::HotChannel(100),
                   CAlphaImageList::HotChannel(50)),
              lists.GetImageList(ALPHA_IMAGE_HOT)->GetPixel(1, 1, 1));

    // Drawn over white, the half-transparent pixel blends half way.
    CDibSection target;
    ASSERT_TRUE(target.Create(2, 2));
    // Four opaque white pixels, so the blend below has a known background.
    std::fill(target.GetBits(), target.GetBits() + 4, 0xFFFFFFFFu);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Draw reaches the pixels through the context, so the target is selected before it.
    dc.SelectObject(&target);
    ASSERT_TRUE(lists.Draw(&dc, CPoint(0, 0), ALPHA_IMAGE_NORMAL, 0));
    EXPECT_EQ(227u, (target.GetBits()[0] >> 16) & 0xFF); // (200 * 128 + 255 * 127) / 255, rounded
    EXPECT_EQ(152u, target.GetBits()[0] & 0xFF);         // (50 * 128 + 255 * 127) / 255, rounded
}

TEST(AlphaImageList, StripWithoutAlphaUsesTheMaskColourEvenInThirtyTwoBitLists)
{
    CZivApp app;
    app.m_bCommonControls6 = 1;
    CAlphaImageList lists;
    ASSERT_TRUE(lists.Create(2, 2, 0, 2));
    CDibSection strip;
    // A 24-bit strip's alpha bytes mean nothing: 0 here must not make the
    // pictures transparent.
    std::vector<DWORD> words(8, Argb(0, 128, 128, 128));
    words[0] = Argb(0, 192, 192, 192);
    MakeStrip(strip, words);
    // The depth given here describes the strip, not the lists: 24 selects the mask colour although
    // the lists are 32-bit.
    ASSERT_TRUE(lists.AddPixels(strip, 24, kMask));
    for (int kind : {ALPHA_IMAGE_NORMAL, ALPHA_IMAGE_HOT, ALPHA_IMAGE_DISABLED}) {
        SCOPED_TRACE(kind);
        const CImageList* pList = lists.GetImageList(kind);
        EXPECT_EQ(Argb(0, 192, 192, 192), pList->GetPixel(0, 0, 0)); // mask pixel untouched, transparent
        EXPECT_EQ(255u, pList->GetPixel(0, 1, 0) >> 24);
    }
    // The same 128 to 180 step as in the table, now with alpha 255 although the strip held 0.
    EXPECT_EQ(Argb(255, 180, 180, 180), lists.GetImageList(ALPHA_IMAGE_DISABLED)->GetPixel(0, 1, 0));
}

TEST(AlphaImageList, RefusesWhatItCannotDo)
{
    CAlphaImageList lists;
    CDC dc;
    EXPECT_FALSE(lists.Draw(&dc, CPoint(0, 0), ALPHA_IMAGE_NORMAL, 0)); // before Create
    // This strip does load once the lists exist, as the next test shows, so the refusal comes from
    // the missing Create.
    EXPECT_FALSE(lists.LoadBitmap(4542, kMask));
    EXPECT_EQ(-1, lists.GetWidth());
    ASSERT_TRUE(lists.Create(16, 16, 0, 4));
    // 3 and -1 lie just outside the valid kinds on either side.
    EXPECT_EQ(nullptr, lists.GetImageList(3));
    EXPECT_EQ(nullptr, lists.GetList(-1));
    EXPECT_FALSE(lists.Draw(&dc, CPoint(0, 0), 3, 0));
    EXPECT_FALSE(lists.LoadBitmap(1, kMask)); // no such resource
    // A refused Create also gives up the earlier 16 x 16 lists, so the width returns to -1.
    EXPECT_FALSE(lists.Create(0, 16, 0, 4));
    EXPECT_EQ(-1, lists.GetWidth());
}

TEST(AlphaImageList, LoadsAProgramStripIntoPicturesOfItsWidth)
{
    CDibSection strip;
    int bpp = 0;
    // Loaded separately to learn its size: the height goes into Create, and the width tells how
    // many pictures to expect.
    ASSERT_TRUE(QxLoadBitmapResource(4542, strip, bpp));
    CAlphaImageList lists;
    ASSERT_TRUE(lists.Create(16, strip.GetHeight(), 0, 4));
    ASSERT_TRUE(lists.LoadBitmap(4542, kMask));
    // Whole pictures of 16 pixels; the division discards any narrower remainder.
    EXPECT_EQ(strip.GetWidth() / 16, lists.GetImageList(ALPHA_IMAGE_HOT)->GetImageCount());
}

TEST(MemDC, ShowsItsDrawingInTheTargetOnlyWhenItGoes)
{
    CDibSection page;
    ASSERT_TRUE(page.Create(20, 10));
    std::fill(page.GetBits(), page.GetBits() + 200, 0xFF000000u);
    CDC target;
    target.CreateCompatibleDC(nullptr);
    target.SelectObject(&page);
    {
        // The inner block matters: the drawing reaches the page when memDC is destroyed at its
        // end.
        CMemDC memDC(&target, CRect(5, 2, 15, 8));
        ASSERT_TRUE(memDC.IsOffScreen());
        // Target coordinates; the part outside the rectangle is not copied.
        memDC.FillSolidRect(CRect(0, 0, 20, 10), RGB(255, 0, 0));
        memDC.FillSolidRect(CRect(5, 2, 6, 3), RGB(0, 0, 255));
        // Pixels are indexed as row * 20 + column. This one is still black because the blue exists
        // only off screen.
        EXPECT_EQ(0u, page.GetBits()[2 * 20 + 5] & 0xFFFFFF);
    }
    EXPECT_EQ(0x0000FFu, page.GetBits()[2 * 20 + 5] & 0xFFFFFF);
    // Column 14, row 7 is the last pixel inside, since the right and bottom bounds 15 and 8 are
    // exclusive.
    EXPECT_EQ(0xFF0000u, page.GetBits()[7 * 20 + 14] & 0xFFFFFF);
    // One row above and, below, one column to the right of the rectangle: both were filled red off
    // screen but stay black on the page.
    EXPECT_EQ(0u, page.GetBits()[1 * 20 + 5] & 0xFFFFFF);
    EXPECT_EQ(0u, page.GetBits()[2 * 20 + 15] & 0xFFFFFF);
}

#include "common/ProgressCtrlEx.h"
#include "platform/PaintDC.h"

namespace {

// The number of pixels of the bar colour at the start of the middle row.
int BarPixels(CProgressCtrlEx& bar)
{
    CDibSection pixels;
    // -1 keeps a failed paint apart from an empty bar, which gives 0.
    if (!QxPaintWindowInto(&bar, pixels))
        return -1;
    const COLORREF cr = bar.GetBarColor();
    // Reorders the COLORREF, red lowest, into the pixel word's order with red highest; the alpha
    // byte is masked off in the comparison.
    const DWORD word = (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) |
                       GetBValue(cr);
    const DWORD* pRow = pixels.GetBits() + static_cast<size_t>(pixels.GetHeight() / 2) * pixels.GetWidth();
    int n = 0;
    // Counts the unbroken run from the left edge and stops at the first other colour.
    while (n < pixels.GetWidth() && (pRow[n] & 0xFFFFFF) == word)
        ++n;
    return n;
}

} // namespace

TEST(ProgressCtrlEx, PaintsTheDonePartInTheBarColour)
{
    CProgressCtrlEx bar;
    EXPECT_EQ(-1, bar.SetPos(10)); // no window yet
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 14), &host, 219));
    bar.SetRange(0, 100);
    EXPECT_EQ(0, bar.SetPos(50)); // the position without a window was not kept
    // 50 of 100 over a width of 200 gives 100 pixels; each further position adds 2.
    EXPECT_EQ(100, bar.GetDrawnWidth());
    EXPECT_EQ(100, BarPixels(bar));
    bar.SetPos(51);
    EXPECT_EQ(102, bar.GetDrawnWidth());
    EXPECT_EQ(102, BarPixels(bar));

    bar.SetPos(99);
    EXPECT_EQ(1, bar.SetStep(1));
    // StepIt and OffsetPos return the position before the move, so 99 is returned while the bar
    // goes to 100.
    EXPECT_EQ(99, bar.StepIt());
    EXPECT_EQ(100, bar.GetPos());
    EXPECT_EQ(200, BarPixels(bar));
    EXPECT_EQ(100, bar.OffsetPos(-75));
    // 100 - 75 = 25, and 25 of 100 over 200 pixels is 50.
    EXPECT_EQ(50, BarPixels(bar));

    // Equal bounds: the paint ends without drawing the bar.
    bar.SetRange(40, 40);
    EXPECT_EQ(0, BarPixels(bar));
}
