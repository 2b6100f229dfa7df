// Image files read into bitmap assets: each format gives the right pixels,
// and the palette and alpha forms the exporters write are kept for PNG, GIF
// and BMP files only (a transparent index only when some pixel carries it).
// An image whose header announces too many pixels is refused unread.
#include "import/DavBitmap.h"
#include "model/ZivProject.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace image_loading_test {

namespace {

const std::string kData = std::string(QX_TEST_DATA_DIR) + "/import/";

COLORREF Rgb(int r, int g, int b) { return RGB(r, g, b); }

// A 3 x 2 palette image: red, green, blue / blue, white, index 3.
QImage PaletteImage(QRgb fourth)
{
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), fourth, qRgb(255, 255, 255)});
    const int indices[] = {0, 1, 2, 2, 4, 3};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, static_cast<uint>(indices[i]));
    return image;
}

// 3 x 2 colours with alpha 255, 128, 0 in the top row.
QImage AlphaImage()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 160, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 255, 0));
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 1, qRgba(40, 80, 120, 255));
    return image;
}

// 32 x 16: a red left half and a blue right half (blocks a JPEG keeps).
QImage HalvesImage()
{
    QImage image(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, x < 16 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

struct Probe
{
    int x, y;
    COLORREF colour;
};

struct Case
{
    const char* name;
    std::function<std::string(const QString& folder)> make;   // answers the file's path
    int width, height;
    std::vector<Probe> probes;
    int tolerance;
    BOOL bColorMapped, bAlphaPlane, bTransparentIndex, bTransparency;
    int colorMappedSize;
    int transparentIndex;
    COLORREF transparentColour;
};

std::string Saved(const QString& folder, const char* name, const QImage& image, const char* format)
{
    const QString path = folder + "/" + name;
    EXPECT_TRUE(image.save(path, format)) << name;
    return path.toStdString();
}

int Distance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
           + std::abs(GetBValue(a) - GetBValue(b));
}

} // namespace

TEST(ImageLoading, EachFormatGivesItsPixelsAndTheFormsItsExportNeeds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Probe> palette = {{0, 0, Rgb(255, 0, 0)}, {1, 0, Rgb(0, 160, 0)}, {1, 1, Rgb(255, 255, 255)}};
    // The committed GIF and PCX files: 4 x 3, indices 0 1 2 3 / 1 2 3 0 /
    // 2 3 0 1 of red, green, blue and (250, 250, 250); the GIF names index 3
    // transparent, the PCX has index 200 = (1, 2, 3) at (1, 1).
    const std::vector<Probe> gif = {{0, 0, Rgb(255, 0, 0)}, {1, 0, Rgb(0, 160, 0)}, {2, 2, Rgb(255, 0, 0)}};
    const Case cases[] = {
        {"8-bit BMP", [](const QString& f) { return Saved(f, "palette.bmp", PaletteImage(qRgb(9, 9, 9)), "BMP"); },
         3, 2, palette, 0, 1, 0, 0, 0, 5 * 3 + 4 * 2, -1, 0},
        {"PNG with alpha", [](const QString& f) { return Saved(f, "alpha.png", AlphaImage(), "PNG"); }, 3, 2,
         {{0, 0, Rgb(255, 0, 0)}, {1, 1, Rgb(40, 80, 120)}}, 0, 0, 1, 1, 0, 0, -1, 0},
        {"palette PNG, transparent entry used",
         [](const QString& f) { return Saved(f, "transparent.png", PaletteImage(qRgba(0, 0, 0, 0)), "PNG"); }, 3, 2,
         palette, 0, 1, 0, 1, 1, 5 * 4 + 4 * 2, 3, Rgb(0, 0, 0)},
        {"JPEG", [](const QString& f) { return Saved(f, "halves.jpg", HalvesImage(), "JPEG"); }, 32, 16,
         {{2, 2, Rgb(255, 0, 0)}, {29, 13, Rgb(0, 0, 255)}}, 24, 0, 0, 0, 0, 0, -1, 0},
        {"TIFF with alpha (kept as colours only)",
         [](const QString& f) { return Saved(f, "alpha.tif", AlphaImage(), "TIFF"); }, 3, 2,
         {{0, 0, Rgb(255, 0, 0)}, {2, 1, Rgb(40, 80, 120)}}, 0, 0, 0, 0, 0, 0, -1, 0},
        {"GIF, transparent index used", [](const QString&) { return kData + "transparent_used.gif"; }, 4, 3, gif, 0,
         1, 0, 1, 1, 4 * 4 + 4 * 3, 3, Rgb(250, 250, 250)},
        {"GIF, transparent index unused", [](const QString&) { return kData + "transparent_unused.gif"; }, 4, 3,
         gif, 0, 1, 0, 0, 0, 3 * 3 + 4 * 3, -1, 0},
        {"8-bit PCX", [](const QString&) { return kData + "palette.pcx"; }, 4, 3,
         {{0, 0, Rgb(255, 0, 0)}, {1, 1, Rgb(1, 2, 3)}, {3, 0, Rgb(250, 250, 250)}}, 0, 0, 0, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDavBitmap bitmap(c.make(dir.path()).c_str());
        ASSERT_TRUE(bitmap.LoadImage(nullptr, 1, 1, 0));
        ASSERT_EQ(c.width, bitmap.GetWidth());
        ASSERT_EQ(c.height, bitmap.GetHeight());
        for (const Probe& p : c.probes)
            EXPECT_LE(Distance(p.colour, bitmap.GetPixel(p.x, p.y)), c.tolerance) << p.x << "," << p.y;
        EXPECT_EQ(c.bColorMapped, bitmap.IsColorMapped());
        EXPECT_EQ(c.bAlphaPlane, bitmap.HasAlphaPlane());
        EXPECT_EQ(c.bTransparentIndex, bitmap.HasTransparentIndex());
        EXPECT_EQ(c.bTransparency, bitmap.HasTransparency());
        EXPECT_EQ(c.colorMappedSize, bitmap.GetColorMappedSize());
        EXPECT_EQ(c.transparentIndex, bitmap.GetTransparentIndex());
        EXPECT_EQ(c.transparentColour, bitmap.GetTransparentColor());
        EXPECT_EQ(c.bColorMapped, bitmap.GetColorMappedData() != nullptr);
        EXPECT_EQ(c.bAlphaPlane, bitmap.GetAlphaPlane() != nullptr);
    }
}

TEST(ImageLoading, TheAlphaPlaneAndTheColourMappedRowsAreTheFilesOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDavBitmap alpha(Saved(dir.path(), "alpha.png", AlphaImage(), "PNG").c_str());
    ASSERT_TRUE(alpha.LoadImage(nullptr, 1, 1, 0));
    const int expected[][3] = {{0, 0, 255}, {1, 0, 128}, {2, 0, 0}, {1, 1, 255}, {-1, 0, 255}, {3, 1, 255}};
    for (const auto& e : expected)
        EXPECT_EQ(e[2], alpha.GetAlpha(e[0], e[1])) << e[0] << "," << e[1];

    // Width 3: each index row is padded to 4 bytes; the transparent entry
    // (index 3) is 0, 0, 0, 0 and the others keep alpha 255.
    CDavBitmap mapped(Saved(dir.path(), "transparent.png", PaletteImage(qRgba(0, 0, 0, 0)), "PNG").c_str());
    ASSERT_TRUE(mapped.LoadImage(nullptr, 1, 1, 0));
    ASSERT_EQ(5 * 4 + 8, mapped.GetColorMappedSize());
    const BYTE* data = mapped.GetColorMappedData();
    const std::vector<BYTE> table(data, data + 20);
    const std::vector<BYTE> rows(data + 20, data + 28);
    EXPECT_EQ((std::vector<BYTE>{255, 0, 0, 255, 0, 160, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255}),
              table);
    EXPECT_EQ((std::vector<BYTE>{0, 1, 2, 0, 2, 4, 3, 0}), rows);
    EXPECT_EQ(255, mapped.GetAlpha(0, 0));
}

// WriteBmp: a bottom-up 24-bit BMP, rows padded to 4 bytes, colours
// multiplied by the alpha plane; SaveImage: the format of the extension,
// a PNG keeping the alpha plane, nothing for an empty path or no image.
TEST(ImageLoading, AnImageWritesItselfAsBmpPremultipliedOrInTheFormatOfItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDavBitmap alpha(Saved(dir.path(), "alpha.png", AlphaImage(), "PNG").c_str());
    ASSERT_TRUE(alpha.LoadImage(nullptr, 1, 1, 0));

    const std::string bmp = dir.path().toStdString() + "/premultiplied.bmp";
    ASSERT_TRUE(alpha.WriteBmp(bmp.c_str()));
    std::ifstream in(bmp, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(54u + 2 * 12, file.size());
    const auto word = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    EXPECT_EQ('B', file[0]);
    EXPECT_EQ('M', file[1]);
    EXPECT_EQ(78, word(2));
    EXPECT_EQ(54, word(10));
    EXPECT_EQ(40, word(14));
    EXPECT_EQ(3, word(18));
    EXPECT_EQ(2, word(22));
    EXPECT_EQ(24, file[28]);
    EXPECT_EQ(0, word(34));   // image size left 0
    // The bottom row first (opaque), then the top row: red at alpha 255,
    // green 160 at alpha 128 (160 x 128/255 = 80.3), blue at alpha 0.
    EXPECT_EQ((std::vector<unsigned char>{120, 80, 40, 120, 80, 40, 120, 80, 40, 0, 0, 0,
                                          0, 0, 255, 0, 80, 0, 0, 0, 0, 0, 0, 0}),
              std::vector<unsigned char>(file.begin() + 54, file.end()));

    struct Save
    {
        const char* name;   // empty: an empty path
        BOOL bWritten;
        int alphaOfGreen;   // read back at (1, 0); -1 when nothing is written
    };
    const Save saves[] = {
        {"copy.bmp", 1, 255}, {"copy.png", 1, 128}, {"copy.jpg", 1, 255}, {"copy.txt", 0, -1}, {"", 0, -1},
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        const QString path = *s.name ? dir.path() + "/" + s.name : QString();
        EXPECT_EQ(s.bWritten, alpha.SaveImage(path.toStdString().c_str()));
        const QImage back(path);
        EXPECT_EQ(s.alphaOfGreen < 0, back.isNull());
        if (back.isNull())
            continue;
        EXPECT_EQ(3, back.width());
        EXPECT_EQ(2, back.height());
        EXPECT_EQ(s.alphaOfGreen, qAlpha(back.pixel(1, 0)));
        // (A JPEG this small mixes its colours; only its size is looked at.)
        if (s.name != std::string("copy.jpg"))
            EXPECT_EQ(Rgb(40, 80, 120), Rgb(qRed(back.pixel(2, 1)), qGreen(back.pixel(2, 1)), qBlue(back.pixel(2, 1))));
    }
    // What the image keeps for the exporters is untouched by saving.
    EXPECT_TRUE(alpha.HasAlphaPlane());
    EXPECT_EQ(128, alpha.GetAlpha(1, 0));

    CDavBitmap unloaded("nothing.png");
    EXPECT_FALSE(unloaded.SaveImage((dir.path() + "/unloaded.bmp").toStdString().c_str()));
    EXPECT_FALSE(unloaded.WriteBmp((dir.path() + "/unloaded.bmp").toStdString().c_str()));
}

TEST(ImageLoading, GetPixelClampsIntoTheImageAndAnswersWhiteWithoutOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDavBitmap bitmap(Saved(dir.path(), "palette.bmp", PaletteImage(qRgb(9, 9, 9)), "BMP").c_str());
    ASSERT_TRUE(bitmap.LoadImage(nullptr, 1, 1, 0));
    EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(-5, bitmap.GetHeight() + 3));   // (0, 1)
    EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(99, -1));                        // (2, 0)
    CDavBitmap notLoaded(bitmap.GetFileName());
    EXPECT_EQ(RGB(255, 255, 255), notLoaded.GetPixel(0, 0));
    EXPECT_EQ(255, notLoaded.GetAlpha(0, 0));
}

namespace {

void Write(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The head of a PNG file announcing width x height: the signature and a
// whole header chunk, nothing after it.
std::vector<BYTE> PngHead(unsigned width, unsigned height)
{
    std::vector<BYTE> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<BYTE>(v >> shift));
    for (BYTE v : {8, 6, 0, 0, 0})   // depth, RGBA, methods
        b.push_back(v);
    unsigned crc = 0xFFFFFFFFu;   // over the chunk's type and data
    for (size_t i = 12; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<BYTE>(crc >> shift));
    return b;
}

// A PCX header of 8 bits, one plane, announcing width x height, and a few bytes.
std::vector<BYTE> PcxHead(unsigned width, unsigned height)
{
    std::vector<BYTE> b(128, 0);
    b[0] = 10, b[1] = 5, b[2] = 1, b[3] = 8;
    b[8] = static_cast<BYTE>((width - 1) & 0xFF), b[9] = static_cast<BYTE>((width - 1) >> 8);
    b[10] = static_cast<BYTE>((height - 1) & 0xFF), b[11] = static_cast<BYTE>((height - 1) >> 8);
    b[65] = 1;
    b[66] = static_cast<BYTE>(width & 0xFF), b[67] = static_cast<BYTE>(width >> 8);
    b.insert(b.end(), 64, 0x11);
    return b;
}

} // namespace

TEST(ImageLoading, AnImageAnnouncingTooManyPixelsIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<BYTE> small = PcxHead(4, 3);
    struct Bad
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    const Bad cases[] = {
        {"huge.png", PngHead(60000, 60000)},
        {"wide.png", PngHead(70000, 1)},
        {"huge.pcx", PcxHead(60000, 60000)},
        {"empty.png", {}},
        {"truncated.pcx", std::vector<BYTE>(small.begin(), small.begin() + 40)},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path().toStdString() + "/" + c.name;
        Write(path, c.bytes);
        CDavBitmap bitmap(path.c_str());
        EXPECT_FALSE(bitmap.LoadImage(nullptr, 1, 1, 0));
        EXPECT_EQ(0, bitmap.GetWidth());
        EXPECT_FALSE(bitmap.IsColorMapped());
    }
}

} // namespace image_loading_test

namespace image_loading_test {

namespace {

std::vector<BYTE> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Written(const QString& folder, const char* name, const std::vector<BYTE>& bytes)
{
    const std::string path = (folder + "/" + name).toStdString();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace

// The pixel size read from a file's head: JPEG (its frame header found
// past the segments before it), GIF, PNG, BMP (both header forms, rows from
// the top too), TIFF (either byte order, short or long sizes) and PCX (its
// window); other and short files give none, and a file that cannot be
// opened says so.
TEST(ImageLoading, GetImageSizeReadsTheSizeFromTheHeadOfTheFile)
{
    qxtest::Messages().Clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    QImage image(37, 21, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    struct SizeCase
    {
        const char* name;
        std::function<std::string()> make;
        BOOL bFound;
        int width, height;
    };
    const SizeCase cases[] = {
        {"JPEG", [&] { return Saved(folder, "a.jpg", image, "JPG"); }, TRUE, 37, 21},
        {"JPEG with an EXIF segment first",
         [&] {
             std::vector<BYTE> jpeg = Bytes(Saved(folder, "b.jpg", image, "JPG"));
             // SOI, then an APP1 of 12 bytes, then the file's own segments.
             const std::vector<BYTE> app1 = {0xFF, 0xE1, 0x00, 0x0C, 'E', 'x', 'i', 'f', 0, 0, 1, 2, 3, 4};
             jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
             return Written(folder, "b.jpg", jpeg);
         },
         TRUE, 37, 21},
        {"GIF",
         [&] {
             // The logical screen of 37 x 21, a two-entry table, an empty image.
             return Written(folder, "c.gif", {'G', 'I', 'F', '8', '9', 'a', 37, 0, 21, 0, 0x80, 0, 0, 0, 0, 0, 255,
                                              255, 255, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';'});
         },
         TRUE, 37, 21},
        {"PNG", [&] { return Saved(folder, "d.png", image, "PNG"); }, TRUE, 37, 21},
        {"BMP", [&] { return Saved(folder, "e.bmp", image, "BMP"); }, TRUE, 37, 21},
        {"BMP with its rows from the top",
         [&] {
             std::vector<BYTE> bmp = Bytes(Saved(folder, "e2.bmp", image, "BMP"));
             const int32_t height = -21;
             std::memcpy(bmp.data() + 22, &height, 4);
             return Written(folder, "e2.bmp", bmp);
         },
         TRUE, 37, 21},
        {"BMP with the old 12-byte header",
         [&] {
             return Written(folder, "e3.bmp", {'B', 'M', 38, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 37, 0,
                                               21, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
         },
         TRUE, 37, 21},
        {"TIFF, Intel order", [&] { return Saved(folder, "e4.tif", image, "TIFF"); }, TRUE, 37, 21},
        {"TIFF, Motorola order, a short width and a long height",
         [&] {
             return Written(folder, "e5.tif", {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2, 0x01, 0x00, 0, 3, 0, 0, 0, 1, 0,
                                               37, 0, 0, 0x01, 0x01, 0, 4, 0, 0, 0, 1, 0, 0, 0, 21, 0, 0, 0, 0});
         },
         TRUE, 37, 21},
        {"PCX whose window does not start at 0",
         [&] {
             std::vector<BYTE> pcx(128, 0);
             const BYTE head[] = {0x0A, 5, 1, 8, 2, 0, 3, 0, 38, 0, 23, 0};
             std::memcpy(pcx.data(), head, sizeof head);
             return Written(folder, "e6.pcx", pcx);
         },
         TRUE, 37, 21},
        {"PNG cut to 23 bytes",
         [&] {
             std::vector<BYTE> png = Bytes(Saved(folder, "f.png", image, "PNG"));
             png.resize(23);
             return Written(folder, "f.png", png);
         },
         FALSE, 0, 0},
        {"PNG signature without IHDR first",
         [&] {
             std::vector<BYTE> png = Bytes(Saved(folder, "g.png", image, "PNG"));
             png[12] = 'X';
             return Written(folder, "g.png", png);
         },
         FALSE, 0, 0},
        {"JPEG whose scan comes before any frame header",
         [&] {
             return Written(folder, "h.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0, 0, 0xFF, 0xDA, 0x00, 0x04, 1, 2,
                                              0xFF, 0xC0, 0x00, 0x0B, 8, 0, 9, 0, 9, 1, 1, 0x11, 0});
         },
         FALSE, 0, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        const std::string path = c.make();
        EXPECT_EQ(CShapeBitmap::GetImageSize(path.c_str(), width, height), c.bFound);
        if (c.bFound) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
    EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
    int width = 0, height = 0;
    EXPECT_FALSE(CShapeBitmap::GetImageSize((folder + "/none.png").toStdString().c_str(), width, height));
    ASSERT_EQ(qxtest::Messages().Count(), 2u);
    EXPECT_EQ(std::string(qxtest::Messages().Messages()[0].text), "Unable to open sImageFile in CShapeBitmap in GetImageSize");
    EXPECT_EQ(std::string(qxtest::Messages().Messages()[1].text), "Error number = " + std::to_string(ENOENT));
    qxtest::Messages().Clear();
}

} // namespace image_loading_test
