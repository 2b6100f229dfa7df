// Copying a bitmap asset for another movie: the copy is of the same kind,
// on the same file, loaded with the same pixels, carries the missing and
// used marks and the export id but none of the names, and belongs to the
// movie it was copied into, so that it outlives the original.
#include "import/DavBitmap.h"
#include "import/bitmaps/SwfBitmap.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <zlib.h>

namespace bitmap_copy_test {

const CString kPicture = QX_TEST_DATA_DIR "/model/paint_rectangle.png";

// Every pixel of the two images is the same colour and alpha.
void ExpectSamePixels(const CShapeBitmap& a, const CShapeBitmap& b)
{
    ASSERT_GT(a.GetWidth(), 0);
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
            ASSERT_EQ(a.GetAlpha(x, y), b.GetAlpha(x, y)) << x << "," << y;
        }
}

TEST(BitmapCopy, CloneKeepsKindFileMarksAndPixelsButNotTheNames)
{
    CZivProject project;
    struct Case
    {
        const char* what;
        std::unique_ptr<CShapeBitmap> pSource;
        BOOL bMissing;
    };
    Case cases[] = {
        {"the program's own reader", std::make_unique<CShapeBitmap>(kPicture), 0},
        {"the image reader", std::make_unique<CDavBitmap>(kPicture), 0},
        {"a file that went missing", std::make_unique<CDavBitmap>(kPicture), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShapeBitmap& source = *c.pSource;
        ASSERT_TRUE(source.LoadImage(&project, 1, 1, 0));
        source.SetName("Sky");
        source.m_LinkageName = "skyLink";
        source.m_ClassName = "SkyData";
        source.m_BaseClass = "flash.display.BitmapData";
        source.m_bExport = 0;
        source.m_bUsed = 1;
        source.m_nExportId = 12;
        source.m_bFileMissing = c.bMissing;

        std::unique_ptr<CShapeBitmap> pCopy(source.Clone(&project));
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(source.IsDavBitmap(), pCopy->IsDavBitmap());
        EXPECT_EQ(source.GetRuntimeClass(), pCopy->GetRuntimeClass());
        EXPECT_EQ(kPicture, pCopy->GetFileName());
        EXPECT_EQ(c.bMissing, pCopy->m_bFileMissing);
        EXPECT_EQ(1, pCopy->m_bUsed);
        EXPECT_EQ(12, pCopy->m_nExportId);
        EXPECT_EQ(CString(), pCopy->GetName());
        EXPECT_EQ(CString(), pCopy->m_LinkageName);
        EXPECT_EQ(CString(), pCopy->m_ClassName);
        EXPECT_EQ(CString(), pCopy->m_BaseClass);
        EXPECT_EQ(1, pCopy->m_bExport);
        EXPECT_EQ(0, pCopy->GetUseCount());
        if (c.bMissing) {
            // A missing file is not read again.
            EXPECT_EQ(nullptr, pCopy->GetDib());
        } else {
            EXPECT_NE(source.GetDib(), pCopy->GetDib());
            ExpectSamePixels(source, *pCopy);
        }
    }
}

TEST(BitmapCopy, CopyToMovieBelongsToTheMovieAndOutlivesTheOriginal)
{
    CZivProject project;
    CZivMovie movie;
    auto pSource = std::make_unique<CDavBitmap>(kPicture);
    ASSERT_TRUE(pSource->LoadImage(&project, 1, 1, 0));
    const COLORREF corner = pSource->GetPixel(0, 0);
    const int width = pSource->GetWidth();

    CShapeBitmap* pCopy = pSource->CopyToMovie(movie, &project);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pSource.get());
    ASSERT_EQ(1, movie.GetShapeBitmapCount());
    EXPECT_EQ(pCopy, movie.GetShapeBitmap(0));
    EXPECT_EQ(0, movie.FindBitmapIndex(pCopy));
    pSource.reset();
    EXPECT_EQ(width, pCopy->GetWidth());
    EXPECT_EQ(corner, pCopy->GetPixel(0, 0));
}

// A bitmap taken from a SWF is copied from its decoded image, which need
// not be written to a file yet.
TEST(BitmapCopy, ABitmapFromASwfCopiesItsDecodedImage)
{
    CZivProject project;
    CZivMovie movie;
    CSwfBitmap source("/nonexistent/folder/image1", CSwfBitmap::Lossless);
    // A 2 x 1 image of premultiplied 32-bit pixels: red, half-transparent
    // blue.
    const BYTE pixels[] = {255, 255, 0, 0, 128, 0, 0, 128};
    std::vector<BYTE> packed(compressBound(sizeof pixels));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(Z_OK, compress(packed.data(), &packedSize, pixels, sizeof pixels));
    ASSERT_EQ(0, source.DecodeLossless(packed.data(), packedSize, 2, 1, 5, 0, 1));
    ASSERT_EQ(128, source.GetAlpha(1, 0));
    source.SetName("image1");
    CShapeBitmap* pCopy = source.CopyToMovie(movie, &project);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(1, movie.GetShapeBitmapCount());
    EXPECT_NE(nullptr, dynamic_cast<CSwfBitmap*>(pCopy));
    EXPECT_EQ(CString("image1"), pCopy->GetName());
    ExpectSamePixels(source, *pCopy);
}

} // namespace bitmap_copy_test
