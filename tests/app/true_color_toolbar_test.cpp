// The true-colour tool bar: image lists cut from a bitmap, one picture per
// button width, with the bitmap's first stored pixel or its top-right
// pixel as the transparent colour; states without a bitmap keep the bar's
// own look.
#include "app/MainFrame.h"
#include "app/TrueColorToolBar.h"
#include "platform/Dib.h"
#include "platform/ImageList.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bitmap of the program, one whose top-right and bottom-left pixels
// differ when there is one, so that the two choices of the transparent
// colour can be told apart.
UINT BitmapWithTwoCornerColours(CDibSection& bits)
{
    UINT nFirst = 0;
    for (UINT nID : {4291u, 4313u, 4338u, 4342u, 4345u, 4356u, 4357u, 4384u, 4410u, 4414u, 431u, 432u, 433u, 434u,
                     119u, 145u, 150u, 165u, 167u, 183u}) {
        CDibSection candidate;
        int nDepth = 0;
        if (!QxLoadBitmapResource(nID, candidate, nDepth) || candidate.GetWidth() < 2 || candidate.GetHeight() < 2)
            continue;
        if (!nFirst)
            nFirst = nID;
        const DWORD* p = candidate.GetBits();
        const int w = candidate.GetWidth(), h = candidate.GetHeight();
        if ((p[w - 1] & 0xFFFFFF) != (p[(h - 1) * w] & 0xFFFFFF)) {
            QxLoadBitmapResource(nID, bits, nDepth);
            return nID;
        }
    }
    int nDepth = 0;
    if (nFirst)
        QxLoadBitmapResource(nFirst, bits, nDepth);
    return nFirst;
}

class TrueColorToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>();
        m_nBitmap = BitmapWithTwoCornerColours(m_bits);
        ASSERT_NE(0u, m_nBitmap);
    }
    // A new bar on the main window.
    std::unique_ptr<CTrueColorToolBar> NewBar()
    {
        auto pBar = std::make_unique<CTrueColorToolBar>();
        EXPECT_TRUE(pBar->CreateEx(m_w->Frame(), TBSTYLE_FLAT));
        return pBar;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    CDibSection m_bits;
    UINT m_nBitmap = 0;
};

TEST_F(TrueColorToolBarTest, TheNumberOfPicturesIsTheBitmapWidthOverTheButtonWidth)
{
    const int w = m_bits.GetWidth(), h = m_bits.GetHeight();
    struct Case
    {
        int nButtonWidth;
        bool bLoads;
    };
    const Case cases[] = {{h, true}, {h + 1, true}, {w / 2, true}, {w, true}, {w + 1, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nButtonWidth);
        auto pBar = NewBar();
        EXPECT_EQ(c.bLoads, bool(pBar->LoadTrueColorImages(c.nButtonWidth, FALSE, m_nBitmap)));
        if (!c.bLoads) {
            EXPECT_EQ(nullptr, pBar->GetImageList());
            continue;
        }
        ASSERT_NE(nullptr, pBar->GetImageList());
        EXPECT_EQ(w / c.nButtonWidth, pBar->GetImageList()->GetImageCount());
        EXPECT_EQ(CSize(c.nButtonWidth, h), pBar->GetImageList()->GetImageSize());
    }
}

// Every pixel of the mask colour is transparent and every other opaque:
// the top-right colour with the flag, the first stored (bottom-left)
// colour without it.
TEST_F(TrueColorToolBarTest, TheMaskColourIsTheTopRightOrTheFirstStoredPixel)
{
    const int w = m_bits.GetWidth(), h = m_bits.GetHeight();
    const DWORD* p = m_bits.GetBits();
    for (BOOL bTopRight : {TRUE, FALSE}) {
        SCOPED_TRACE(bTopRight ? "top right" : "first stored");
        const DWORD mask = (bTopRight ? p[w - 1] : p[(h - 1) * w]) & 0xFFFFFF;
        auto pBar = NewBar();
        ASSERT_TRUE(pBar->LoadTrueColorImages(h, bTopRight, m_nBitmap));
        const CImageList* pList = pBar->GetImageList();
        ASSERT_NE(nullptr, pList);
        int nWrong = 0;
        for (int nImage = 0; nImage < pList->GetImageCount(); ++nImage)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < h; ++x) {
                    const DWORD source = p[y * w + nImage * h + x] & 0xFFFFFF;
                    const bool bTransparent = (pList->GetPixel(nImage, x, y) >> 24) == 0;
                    nWrong += bTransparent != (source == mask) ? 1 : 0;
                }
        EXPECT_EQ(0, nWrong);
    }
}

// The hot and disabled looks come only from a bitmap given for them; a
// missing bitmap fails the load.
TEST_F(TrueColorToolBarTest, HotAndDisabledListsOnlyWhenTheirBitmapIsGiven)
{
    const int h = m_bits.GetHeight();
    auto pBar = NewBar();
    ASSERT_TRUE(pBar->LoadTrueColorImages(h, FALSE, m_nBitmap, 0, 0));
    EXPECT_NE(nullptr, pBar->GetImageList());
    EXPECT_EQ(nullptr, pBar->GetHotImageList());
    EXPECT_EQ(nullptr, pBar->GetDisabledImageList());

    ASSERT_TRUE(pBar->LoadTrueColorImages(h, FALSE, m_nBitmap, m_nBitmap, m_nBitmap));
    EXPECT_NE(nullptr, pBar->GetHotImageList());
    EXPECT_NE(nullptr, pBar->GetDisabledImageList());

    auto pOther = NewBar();
    EXPECT_FALSE(pOther->LoadTrueColorImages(h, FALSE, m_nBitmap, 99999, 0));
    EXPECT_EQ(nullptr, pOther->GetHotImageList());
    EXPECT_FALSE(pOther->InstallImageList(1234, m_nBitmap, h, FALSE));
}

} // namespace
