// The bitmap tags of the SWF writer, written into one-frame movies and read
// back by the independent reader: lossless bitmaps (colour-mapped and
// premultiplied 32-bit), JPEG bitmaps compressed from BMP files (two streams,
// the source size, the alpha plane of DefineBitsJPEG3), the choice of tag for
// image files, BMP files the compressor refuses, and the buffer's limit.
#include "bitmap_tags_support.h"

#include "import/DavBitmap.h"
#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "platform/JpegCompress.h"
#include "support/MessageLog.h"
#include "swf/SwfTagCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

using mediatest::FindTag;
using mediatest::ReadMedia;

namespace {

// Each test gets a movie whose header and background colour are already written. Tests that loop
// over cases close it and begin a new one for each case, so that a failed or finished file does
// not affect the next.
class BitmapTags : public ::testing::Test
{
protected:
    void SetUp() override { mediatest::BeginMovie(w); }
    // Closing also covers tests that leave the movie unfinished or whose writer has already given
    // up.
    void TearDown() override { w.Close(TRUE); }
    // Ends the movie and reads it; skips when the reader is missing.
    swftest::ReaderResult Finish(const std::string& side = std::string())
    {
        const std::string out = folder.File("movie.swf");
        // The end of the movie has to be written before the reader sees it: the last frame, the
        // patched frame count and the end tag are all added here. After this call the movie takes
        // no more tags.
        EXPECT_TRUE(mediatest::FinishMovie(w, out));
        swftest::ReaderResult read = ReadMedia(out, side);
        EXPECT_NE(read.status, 3) << "python3-yaswfp is not installed";
        EXPECT_EQ(read.status, 0);
        return read;
    }
    // The JPEG writer takes a path rather than bytes, so a BMP made in memory has to go through
    // the scratch folder. Reusing a name overwrites the earlier file.
    std::string Bmp(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = folder.File(name);
        mediatest::WriteBytes(path, bytes);
        return path;
    }
    // The writer has given up on the file: failed, closed, its bytes dropped.
    void ExpectAbandoned()
    {
        EXPECT_TRUE(w.HasFailed());
        EXPECT_FALSE(w.IsOpen());
        // Bytes already flushed are dropped too, so no half-written movie can be taken for a
        // finished one.
        EXPECT_TRUE(w.GetFlushedBytes().empty());
    }

    CExportSwf0 w;
    swftest::ScratchFolder folder;
};

TEST_F(BitmapTags, Lossless2IsPremultipliedArgbRowByRow)
{
    // Colours with red in the low byte; alpha 0 transparent.
    const DWORD colors[] = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                            RGB(200, 100, 50), RGB(10, 20, 30), RGB(255, 255, 255), RGB(90, 180, 240)};
    // The fifth pixel shows the rounding down: with alpha 64, 200 × 64 / 255 = 50.2, 100 gives
    // 25.1 and 50 gives 12.5, stored as 32, 19 and 0c. Alpha 0 clears the colour altogether, and
    // alpha 255 leaves it as it was.
    const BYTE alpha[] = {255, 128, 0, 255, 64, 255, 1, 192};
    w.WriteBitmapLossless2(7, 4, 2, colors, alpha);
    const swftest::ReaderResult read = Finish();
    const int t = FindTag(read, "DefineBitsLossless2");
    ASSERT_GE(t, 0);
    const std::string p = "tag[" + std::to_string(t) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "7");
    // Format 5 is the 32-bit form, format 3 the colour-mapped one.
    EXPECT_EQ(read.Get(p + "Format"), "5");
    EXPECT_EQ(read.Get(p + "Width"), "4");
    EXPECT_EQ(read.Get(p + "Height"), "2");
    // alpha a scales each colour byte by a / 255, truncated
    EXPECT_EQ(read.Get(p + "Pixels"), "ffff0000,80800000,00000000,ff0000ff,4032190c,ff0a141e,01010101,c04387b4");
    EXPECT_GT(w.m_nBitmapBytes, 0);
}

TEST_F(BitmapTags, ColourMappedTakesTag20WithoutTableAlphaAnd36WithIt)
{
    struct Case
    {
        // The flag decides both the tag and the size of a table entry: three bytes without alpha,
        // four with it. The block handed over must match it.
        BOOL bAlpha;
        const char* tag;
        const char* table;
    };
    const Case cases[] = {{FALSE, "DefineBitsLossless", "ff0000,00ff00"},
                          {TRUE, "DefineBitsLossless2", "ff0000ff,00ff0080"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // SetUp or the case before has left a movie in the writer. It is discarded so that the
        // reader finds only this case's bitmap.
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        // Two entries, then 3 × 2 indices in rows padded to 4 bytes.
        std::vector<BYTE> block = c.bAlpha ? std::vector<BYTE>{255, 0, 0, 255, 0, 255, 0, 128}
                                           : std::vector<BYTE>{255, 0, 0, 0, 255, 0};
        // Each row has three indices and one padding byte. The reader leaves the padding out, so
        // 0, 1, 0, 0 comes back as 000100.
        block.insert(block.end(), {0, 1, 0, 0, 1, 1, 0, 0});
        w.WriteBitmapLossless(3, 3, 2, 2, c.bAlpha, block.data(), block.size());
        const swftest::ReaderResult read = Finish();
        const int t = FindTag(read, c.tag);
        ASSERT_GE(t, 0);
        const std::string p = "tag[" + std::to_string(t) + "].";
        EXPECT_EQ(read.Get(p + "Format"), "3");
        EXPECT_EQ(read.Get(p + "Colors"), "2");
        // The table is written as it was given: green with alpha 128 comes back as 00ff0080, not
        // scaled. Unlike with WriteBitmapLossless2, a caller has to multiply the colours by the
        // alpha beforehand.
        EXPECT_EQ(read.Get(p + "Table"), c.table);
        EXPECT_EQ(read.Get(p + "Indices"), "000100,010100");
    }
}

TEST_F(BitmapTags, LosslessTagsCarryTheLongHeaderEvenWhenShort)
{
    const DWORD colors[] = {RGB(1, 2, 3)};
    const BYTE alpha[] = {255};
    // One table entry of three bytes, then one index padded to a row of four. The block with alpha
    // differs only in its four-byte entry.
    const BYTE block[] = {9, 9, 9, 0, 0, 0, 0};
    const BYTE blockAlpha[] = {9, 9, 9, 9, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        std::function<void()> write;
        int code;
    };
    const Case cases[] = {
        {"colour-mapped", [&] { w.WriteBitmapLossless(2, 1, 1, 1, FALSE, block, sizeof block); }, kTagDefineBitsLossless},
        {"colour-mapped with alpha", [&] { w.WriteBitmapLossless(2, 1, 1, 1, TRUE, blockAlpha, sizeof blockAlpha); }, kTagDefineBitsLossless2},
        {"32-bit", [&] { w.WriteBitmapLossless2(2, 1, 1, colors, alpha); }, kTagDefineBitsLossless2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        // Each bitmap starts on an emptied buffer.
        c.write();
        ASSERT_FALSE(w.HasFailed());
        const BYTE* tag = w.GetBuffer();
        // A tag starts with a 16-bit little-endian word, the code in the upper ten bits and the
        // length in the lower six. The value 0x3F there says that a 32-bit length follows.
        const int header = tag[0] | tag[1] << 8;
        EXPECT_EQ(header >> 6, c.code);
        EXPECT_EQ(header & 0x3F, 0x3F);
        const int length = tag[2] | tag[3] << 8 | tag[4] << 16 | tag[5] << 24;
        // The length leaves out the header itself, two bytes for the word and four for the long
        // length.
        EXPECT_EQ(length, w.GetBufferPosition() - 6);
        // A payload this short would fit the six-bit length, so the check shows that the long form
        // is chosen by the kind of tag and not by its size.
        EXPECT_LT(length, 63);
    }
}

TEST_F(BitmapTags, JpegFromBmpHoldsTablesThenTheImageAtTheSourceSize)
{
    struct Case
    {
        int depth;
        int width;
        int height;
    };
    // 37 × 21 is no multiple of the 8-pixel JPEG block, so padding added by the compressor would
    // show in the size. At 24 bits its rows are 111 bytes long and padded to 112, which tests the
    // row stride too.
    const Case cases[] = {{24, 37, 21}, {8, 16, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        // At depth 8 only the low byte of each value is kept, as an index into the grey ramp:
        // 0xFF0000 becomes 0 (black), 0x0000FF becomes 255 and 0x80 stays 128.
        const std::string bmp = Bmp("image.bmp", mediatest::MakeBmp(c.width, c.height, c.depth, [](int x, int y) {
                                        return x < 10 ? 0xFF0000u : (y < 10 ? 0x0000FFu : 0x80u);
                                    }));
        // The path opens the file, while the second name is the one shown in messages.
        w.WriteDefineBitsJpeg2(9, bmp.c_str(), "image.bmp", 90);
        ASSERT_FALSE(w.HasFailed());
        const std::string side = folder.File("image.jpg");
        const swftest::ReaderResult read = Finish(side);
        const int t = FindTag(read, "DefineBitsJPEG2");
        ASSERT_GE(t, 0);
        const std::string p = "tag[" + std::to_string(t) + "].";
        EXPECT_EQ(read.Get(p + "Id"), "9");
        // The tables come in a stream of their own ahead of the image, each stream complete in
        // itself. rest=0 means that no bytes follow the second one.
        EXPECT_EQ(read.Get(p + "Streams"), "2");
        EXPECT_EQ(read.Get(p + "StreamEnd"), "rest=0");
        EXPECT_EQ(read.Get(p + "Stream[0]"), "tables");
        EXPECT_EQ(read.Get(p + "Stream[1]"),
                  std::to_string(c.width) + "x" + std::to_string(c.height));
        // A decoder of its own reads the image stream back to the source.
        ImageFilePixels image;
        ASSERT_TRUE(ReadImageFilePixels(side.c_str(), image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // The 8-bit image is grey and black in this corner, so the colour check holds for the
        // other case only.
        if (c.depth == 24) {
            // Top-left is red, bottom-right blue-ish (the file's rows are bottom-up).
            const DWORD topLeft = image.colors[0];
            // Red sits in the low byte of a decoded colour. The wide limits allow for JPEG loss
            // but still catch swapped channels or rows written upside down.
            EXPECT_GT(topLeft & 0xFF, 200u);
            EXPECT_LT((topLeft >> 16) & 0xFF, 60u);
        }
    }
}

TEST_F(BitmapTags, Jpeg3AlphaOffsetEndsTheJpegDataAndTheAlphaInflatesToTheImage)
{
    // The grey steps by 12 a column and ends at 19 × 12 = 228, so no channel overflows into the
    // next.
    const std::string bmp = Bmp("a.bmp", mediatest::MakeBmp(20, 10, 24, [](int x, int) { return x * 0x0C0C0Cu; }));
    // One alpha byte for each of the 20 × 10 pixels. The count is passed on its own, and the
    // inflated plane must have the same 200 bytes.
    std::vector<BYTE> alpha(200);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = static_cast<BYTE>(i);
    w.WriteDefineBitsJpeg3(4, bmp.c_str(), "a.bmp", 75, static_cast<int>(alpha.size()), alpha.data());
    ASSERT_FALSE(w.HasFailed());
    const swftest::ReaderResult read = Finish();
    const int t = FindTag(read, "DefineBitsJPEG3");
    ASSERT_GE(t, 0);
    const std::string p = "tag[" + std::to_string(t) + "].";
    // The JPEG data cut at AlphaDataOffset is exactly the two whole streams.
    EXPECT_EQ(read.Get(p + "Streams"), "2");
    EXPECT_EQ(read.Get(p + "StreamEnd"), "rest=0");
    EXPECT_EQ(read.Get(p + "Stream[1]"), "20x10");
    EXPECT_EQ(read.Get(p + "AlphaInflated"), "200");
    EXPECT_EQ(read.Get(p + "AlphaFirst"), "0001020304050607");
}

// An image with alpha sent as JPEG keeps its colours multiplied by the
// alpha, as the players expect of DefineBitsJPEG3; without alpha the
// colours go unchanged.
TEST_F(BitmapTags, JpegWithAlphaCarriesPremultipliedColours)
{
    struct Case
    {
        const char* name;
        BYTE alpha;
        const char* tag;
        int red;   // decoded, within 6
    };
    const Case cases[] = {{"half transparent", 128, "DefineBitsJPEG3", 128}, {"opaque", 255, "DefineBitsJPEG2", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        const std::vector<DWORD> colors(16 * 16, 0x0000FF);   // red in the low byte
        const std::vector<BYTE> alpha(colors.size(), c.alpha);
        const std::string png = folder.File("red.png");
        // The PNG stores the colour unmultiplied beside its alpha. The multiplication seen in the
        // decoded JPEG therefore has to happen on the way from the file to the tag.
        ASSERT_TRUE(SaveColorsAsPng(colors.data(), alpha.data(), 16, 16, png.c_str()));
        ImageFilePixels image;
        ASSERT_TRUE(ReadImageFilePixels(png.c_str(), image));
        ASSERT_TRUE(w.WriteImagePixels(6, image, png.c_str(), TRUE, 90));
        const std::string side = folder.File("red.jpg");
        const swftest::ReaderResult read = Finish(side);
        // An alpha plane of nothing but 255 carries no information, and the image goes out as
        // DefineBitsJPEG2 without one.
        ASSERT_GE(FindTag(read, c.tag), 0);
        ImageFilePixels decoded;
        ASSERT_TRUE(ReadImageFilePixels(side.c_str(), decoded));
        ASSERT_EQ(16, decoded.width);
        // The pixel at (8, 8) of an even area is compared, where 255 × 128 / 255 gives 128. The
        // margin of 6 is for JPEG loss; an unmultiplied red would read near 255.
        EXPECT_NEAR(c.red, static_cast<int>(decoded.colors[8 * 16 + 8] & 0xFF), 6);
        EXPECT_NEAR(0, static_cast<int>(decoded.colors[8 * 16 + 8] >> 8 & 0xFF), 6);
    }
}

TEST_F(BitmapTags, ImageFilesTakeTheTagTheirPixelsNeed)
{
    const std::string src = std::string(QX_SOURCE_DIR) + "/tests/data/media/";
    // An opaque JPEG file made here.
    std::vector<DWORD> pixels(30 * 20, 0x00336699);
    const std::string jpg = folder.File("photo.jpg");
    ASSERT_TRUE(SavePixelsAsImage(pixels.data(), 30, 20, jpg.c_str(), "jpg"));

    CDavBitmap withAlpha((src + "alpha_4x2.png").c_str());
    CDavBitmap indexed((src + "indexed_5x3.png").c_str());
    CDavBitmap photo(jpg.c_str());
    ASSERT_TRUE(w.DefineBitmapAsset(2, &withAlpha));
    ASSERT_TRUE(w.DefineBitmapAsset(3, &indexed));
    ASSERT_TRUE(w.DefineBitmapAsset(4, &photo));
    const swftest::ReaderResult read = Finish();

    // The tags stand in the order the assets were defined, so the first DefineBitsLossless2
    // belongs to the image with id 2. The indexed image uses the same tag, and its search has to
    // start one further on.
    const int a = FindTag(read, "DefineBitsLossless2");
    ASSERT_GE(a, 0);
    std::string p = "tag[" + std::to_string(a) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "2");
    EXPECT_EQ(read.Get(p + "Format"), "5");
    EXPECT_EQ(read.Get(p + "Pixels"), "ffff0000,80800000,00000000,ff0000ff,4032190c,ff0a141e,01010101,c04387b4");

    const int i = FindTag(read, "DefineBitsLossless2", a + 1);
    ASSERT_GE(i, 0);
    p = "tag[" + std::to_string(i) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "3");
    EXPECT_EQ(read.Get(p + "Format"), "3");
    // The four entries carry alpha because the last of them is half transparent. That is why the
    // image takes DefineBitsLossless2 although it is colour-mapped.
    EXPECT_EQ(read.Get(p + "Table"), "ff0000ff,00ff00ff,0000ffff,80808080");
    EXPECT_EQ(read.Get(p + "Indices"), "0001020300,0303020100,0101010102");

    // The photo has neither alpha nor a colour table and takes the JPEG tag, at the size of its
    // file.
    const int j = FindTag(read, "DefineBitsJPEG2");
    ASSERT_GE(j, 0);
    p = "tag[" + std::to_string(j) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "4");
    EXPECT_EQ(read.Get(p + "Stream[1]"), "30x20");
}

TEST_F(BitmapTags, BmpFilesTheCompressorRefusesStopTheFileWithTheirCode)
{
    std::vector<BYTE> good = mediatest::MakeBmp(8, 8, 24, [](int, int) { return 0x123456u; });
    std::vector<BYTE> notBmp = good;
    // The offsets follow from the BMP layout: a 14-byte file header starting with "BM", then the
    // info header with the planes at 26, the bits per pixel at 28 and the compression at 30. Each
    // variant changes a single byte of a good file.
    notBmp[0] = 'X';
    std::vector<BYTE> depth16 = good;
    depth16[28] = 16;
    std::vector<BYTE> compressed = good;
    compressed[30] = 1;
    std::vector<BYTE> planes = good;
    planes[26] = 2;
    // The file has 54 + 8 × 24 = 246 bytes, so 146 remain: the headers are whole, but the rows end
    // within the fourth. The error can only show while pixels are being read.
    std::vector<BYTE> truncated(good.begin(), good.end() - 100);
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        int code;
    };
    const Case cases[] = {{"not a BMP", notBmp, 1007},
                          {"16-bit", depth16, 1002},
                          {"compressed", compressed, 1006},
                          {"two planes", planes, 1004},
                          {"pixels cut short", truncated, JpegInputEofCode()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        // Cleared for each case, so the count of one below belongs to this file alone.
        qxtest::Messages().Clear();
        const std::string path = Bmp("bad.bmp", c.bytes);
        w.WriteDefineBitsJpeg2(5, path.c_str(), "bad.bmp", 80);
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        const std::string text = qxtest::Messages().Last().GetString();
        EXPECT_NE(text.find("This file cannot be exported to swf -- bad.bmp"), std::string::npos) << text;
        // The code ties the message to its cause; without it, any refusal would pass for the
        // expected one.
        EXPECT_NE(text.find("Jpeg error code is " + std::to_string(c.code)), std::string::npos) << text;
    }

    // A file that cannot be opened: its name, then the system's error number.
    w.Close(TRUE);
    mediatest::BeginMovie(w);
    qxtest::Messages().Clear();
    w.WriteDefineBitsJpeg2(5, folder.File("missing.bmp").c_str(), "missing.bmp", 80);
    ExpectAbandoned();
    // A file that fails to open gives two messages and no JPEG code, as the compressor never gets
    // to read it. Error number 2 is the system's "no such file".
    ASSERT_EQ(qxtest::Messages().Count(), 2u);
    EXPECT_STREQ(qxtest::Messages().Messages()[0].text.GetString(), "Can't open bmp file -- missing.bmp");
    EXPECT_STREQ(qxtest::Messages().Messages()[1].text.GetString(), "Error number = 2");
}

TEST_F(BitmapTags, DataBeyondTheBufferStopsWithOneMessageAndNoOverrun)
{
    // A fixed seed gives the same noise on each run, so the sizes do not change between runs.
    std::mt19937 random(7);
    // Noise does not compress: 1,400 × 1,200 pixels take more than the buffer
    // as JPEG at full quality and as zlib data.
    const int width = 1400, height = 1200;
    std::vector<DWORD> colors(static_cast<size_t>(width) * height);
    std::vector<BYTE> alpha(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        colors[i] = random() & 0xFFFFFF;
        alpha[i] = static_cast<BYTE>(random());
    }
    // The BMP and the lossless tag use the same noise. BMP pixels are 0xRRGGBB while the colour
    // array has red in the low byte, but for random values the swapped channels make no
    // difference.
    const std::string bmp = Bmp("noise.bmp", mediatest::MakeBmp(width, height, 24, [&](int x, int y) {
                                    return static_cast<unsigned>(colors[static_cast<size_t>(y) * width + x]);
                                }));
    struct Case
    {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"JPEG", [&] { w.WriteDefineBitsJpeg2(2, bmp.c_str(), "noise.bmp", 100); }},
        {"lossless", [&] { w.WriteBitmapLossless2(2, width, height, colors.data(), alpha.data()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        qxtest::Messages().Clear();
        c.write();
        // The writer must stop of its own accord: the limit is reached in the middle of a bitmap,
        // and what was written up to then is thrown away with the rest.
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find("Exceeded size of SWF"),
                  std::string::npos);
        // Nothing further is shown or written for the file.
        w.WriteBitmapLossless2(3, 2, 1, colors.data(), alpha.data());
        // A caller may go on writing after a failure without checking each time. The further
        // bitmap is small enough to fit, so a second message could only come from the closed file.
        EXPECT_EQ(qxtest::Messages().Count(), 1u);
    }
}

TEST_F(BitmapTags, CharacterIdsAboveSixteenBitsStopTheFile)
{
    const DWORD colors[] = {0};
    const BYTE alpha[] = {255};
    const std::string bmp = Bmp("one.bmp", mediatest::MakeBmp(1, 1, 24, [](int, int) { return 0u; }));
    struct Case
    {
        const char* name;
        std::function<void(int)> write;
    };
    const Case cases[] = {
        {"lossless2", [&](int id) { w.WriteBitmapLossless2(id, 1, 1, colors, alpha); }},
        {"jpeg2", [&](int id) { w.WriteDefineBitsJpeg2(id, bmp.c_str(), "one.bmp", 50); }},
        {"jpeg3", [&](int id) { w.WriteDefineBitsJpeg3(id, bmp.c_str(), "one.bmp", 50, 1, alpha); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        // 65535 is the largest id the 16-bit field of the tag can hold. One more would be cut to 0
        // and name another character, so it is refused.
        c.write(65535);
        EXPECT_FALSE(w.HasFailed());
        // The valid id has been written to the same movie. Clearing here makes the one message
        // below the answer to 65536.
        qxtest::Messages().Clear();
        c.write(65536);
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find("65,535"), std::string::npos);
    }
}

} // namespace
