// The bitmaps and sounds of a SWF import: each bitmap decodes into full
// colour and alpha and is written as a file of its own in the folder of
// extracted files, numbered by the bitmaps read before it ("_Img0.png",
// "_Img1.jpg"),
// each MP3 sound as an MP3
// file of its tag's frames ("_Aud0.mp3"), started by the frames that start
// it; no extracted file replaces one already there, and what cannot be
// read leaves a report line without stopping the import.
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "import/swf/ExtractSwf.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "support/MessageLog.h"
#include "support/Python.h"
#include "support/SwfFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using qxtest::SwfFixture;
using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;

namespace {

// The PNG's mode, width, height, then each pixel as "r,g,b,a", read by an
// imaging library apart from the program's.
std::vector<std::string> PngPixelsReadByPil(const fs::path& png)
{
    const std::string command = qxtest::PythonProgram() +
                                " -c 'import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                "print(im.mode, im.size[0], im.size[1], *(\",\".join(map(str, p)) for p in "
                                "im.convert(\"RGBA\").getdata()))' '" +
                                png.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[512];
        while (fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        pclose(pipe);
    }
    std::vector<std::string> words;
    std::istringstream in(output);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 4 x 2 JPEG stream of two colour halves.
Bytes SmallJpeg()
{
    std::vector<DWORD> pixels(8);
    for (int i = 0; i < 8; ++i)
        pixels[i] = (i % 4) < 2 ? 0x00FF0000u : 0x000000FFu;
    Bytes jpeg;
    EncodePixelsAsJpeg(pixels.data(), 4, 2, 90, jpeg);
    return jpeg;
}

class SwfMediaImport : public ::testing::Test
{
protected:
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    qxtest::SwfReportLines report;
    fs::path folder;

    void SetUp() override
    {
        qxtest::Messages().Clear();
        QxMainWindow() = QxMainWindowState();
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        QxSetProject(&project);
        folder = fs::path(::testing::TempDir()) /
                 ("qx_swf_media_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        QxSetProject(nullptr);
        delete pMovie;
        fs::remove_all(folder);
    }
    BOOL Import(const SwfFixture& swf) { return Import(swf, folder); }
    BOOL Import(const SwfFixture& swf, const fs::path& into)
    {
        CExtractSwf run(project, 0, 7, FALSE);
        run.SetReport(&report);
        return run.ImportBytes(swf.File(false, 11000, 8000, 0x0C00, 2), CString(into.string().c_str()));
    }
};

TEST_F(SwfMediaImport, LosslessAlphaJpegAndMp3BecomeFilesEqualToTheirTags)
{
    // 3 x 2 pixels: opaque red, green, blue; invisible; a fifth-opaque white
    // and a half-opaque grey (premultiplied in the tag).
    const BYTE kArgb[] = {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255,
                          0, 0, 0, 0,     51, 51, 51, 51,  128, 64, 64, 64};
    const DWORD kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0, 0xFFFFFF, 0x808080};
    const BYTE kAlpha[] = {255, 255, 255, 0, 51, 128};
    const Bytes jpeg = SmallJpeg();
    ASSERT_FALSE(jpeg.empty());
    const Bytes frames = [] {
        Bytes f = SwfFixture::Mp3Frame(0x11);
        SwfFixture::Append(f, SwfFixture::Mp3Frame(0x22));
        return f;
    }();

    SwfFixture swf;
    swf.Lossless2Argb(1, 3, 2, Bytes(std::begin(kArgb), std::end(kArgb)));
    swf.JpegTag(21, 2, jpeg);
    swf.DefineSound(3, 2, 2304, frames);
    swf.StartSound(3);
    // Bitmaps join the movie where shapes fill with them.
    swf.RectangleShape(10, 0, 0, 60, 40, 0xFFFFFFFF, false, 0, 1);
    swf.RectangleShape(11, 0, 0, 80, 40, 0xFFFFFFFF, false, 0, 2);
    swf.Place(1, 10, 0, 0);
    swf.Place(2, 11, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();

    ImageFilePixels png;
    ASSERT_TRUE(ReadImageFilePixels(CString((folder / "_Img0.png").string().c_str()), png));
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 2);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(png.alpha[i], kAlpha[i]);
        if (kAlpha[i])
            EXPECT_EQ(png.colors[i] & 0xFFFFFF, kColors[i]);
    }
    // The same pixels and alpha for an independent reader (its invisible
    // pixel's colour is the file's business).
    const std::vector<std::string> pil = PngPixelsReadByPil(folder / "_Img0.png");
    ASSERT_EQ(pil.size(), 9u) << (pil.empty() ? "python3-pil must be installed" : pil[0]);
    EXPECT_EQ(pil[0], "RGBA");
    EXPECT_EQ(pil[1] + "x" + pil[2], "3x2");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string& pixel = pil[3 + i];
        const std::string alpha = "," + std::to_string(kAlpha[i]);
        EXPECT_EQ(pixel.substr(pixel.rfind(',')), alpha) << pixel;
        const DWORD c = kColors[i];
        if (kAlpha[i])
            EXPECT_EQ(pixel, std::to_string(c & 0xFF) + "," + std::to_string(c >> 8 & 0xFF) + "," +
                                 std::to_string(c >> 16 & 0xFF) + alpha);
    }
    // The JPEG stream as it stands, and it still reads as the image.
    EXPECT_EQ(ReadAll(folder / "_Img1.jpg"), jpeg);
    ImageFilePixels jpg;
    ASSERT_TRUE(ReadImageFilePixels(CString((folder / "_Img1.jpg").string().c_str()), jpg));
    EXPECT_EQ(jpg.width, 4);
    // Both bitmaps are assets of the movie with their files and images.
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 2);
    EXPECT_EQ(pMovie->GetShapeBitmap(0)->GetWidth(), 3);
    EXPECT_TRUE(pMovie->GetShapeBitmap(0)->HasAlphaPlane());
    EXPECT_FALSE(pMovie->GetShapeBitmap(1)->GetFileName().IsEmpty());

    EXPECT_EQ(ReadAll(folder / "_Aud0.mp3"), frames);
    ASSERT_EQ(pMovie->GetSoundCount(), 1);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetSoundCount(), 1);
    CSwfSound* pSound = pFrame->GetSound(0);
    EXPECT_EQ(pSound->m_nSampleRate, 44100);
    // 826 audio bytes at 128 kbit/s.
    EXPECT_NEAR(pSound->m_fDuration, 826 * 8 / 128000.0, 1e-6);
    // Only where sox reads MP3 files (its MP3 format is a package of its own).
    if (std::system("sox -h 2>/dev/null | grep -q '^AUDIO FILE FORMATS:.* mp3'") == 0) {
        const std::string command = "soxi -r '" + (folder / "_Aud0.mp3").string() + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        char line[64] = {};
        ASSERT_NE(pipe, nullptr);
        EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
        pclose(pipe);
        EXPECT_EQ(std::atoi(line), 44100);
    }
}

// A PNG file of 3 x 2 pixels whose first pixel is half-transparent red.
SwfFixture::Bytes SmallPng()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return SwfFixture::Bytes(bytes.begin(), bytes.end());
}

// Lossless formats and the JPEG variants, each read back from its file;
// the JPEG tags may hold a PNG file instead (as haxe writes its embedded
// pictures), which keeps its own transparency.
TEST_F(SwfMediaImport, EveryBitmapKindKeepsItsColours)
{
    const Bytes jpeg = SmallJpeg();
    // The tables-only stream of a JPEGTables tag and the image stream of a
    // DefineBits: here the whole stream serves as both.
    Bytes swapped = {0xFF, 0xD9, 0xFF, 0xD8};
    swapped.insert(swapped.end(), jpeg.begin() + 2, jpeg.end());
    struct Case
    {
        const char* name;
        void (*add)(SwfFixture& swf, const Bytes& jpeg, const Bytes& swapped);
        const char* file;
        DWORD firstColor;   // red in the lowest byte; kAnyColor: not looked at
        int firstAlpha;
        int width;
    };
    constexpr DWORD kAnyColor = 0xFFFFFFFF;
    const Case kCases[] = {
        {"colour-mapped with alpha, width 5 kept",
         [](SwfFixture& s, const Bytes&, const Bytes&) {
             // Two entries (red opaque, blue half-transparent), rows of 5
             // indices padded to 8.
             Bytes data = {255, 0, 0, 255, 0, 0, 255, 128};
             for (int y = 0; y < 2; ++y)
                 for (int x = 0; x < 8; ++x)
                     data.push_back(BYTE(x % 2));
             s.Lossless(36, 12, 3, 5, 2, data, 1);
         },
         "_Img0.png", 0x0000FF, 255, 5},
        {"15-bit, width 3 kept",
         [](SwfFixture& s, const Bytes&, const Bytes&) {
             // 0x7C00 is full red; rows of 3 pixels padded to 8 bytes.
             Bytes data;
             for (int y = 0; y < 2; ++y)
                 data.insert(data.end(), {0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0, 0});
             s.Lossless(20, 300, 4, 3, 2, data);
         },
         "_Img0.png", 0x0000FF, 255, 3},
        {"a format of no known layout: a byte a pixel, black",
         [](SwfFixture& s, const Bytes&, const Bytes&) { s.Lossless(20, 9, 7, 3, 2, Bytes(6, 0x5A)); },
         "_Img0.png", 0x000000, 255, 3},
        {"JPEG2 beginning with an end and a start marker",
         [](SwfFixture& s, const Bytes&, const Bytes& sw) { s.JpegTag(21, 4, sw); }, "_Img0.jpg", kAnyColor, 255,
         4},
        {"DefineBits after JPEGTables",
         [](SwfFixture& s, const Bytes& j, const Bytes&) {
             s.JpegTag(8, 0, j);
             s.JpegTag(6, 65535, j);
         },
         "_Img0.jpg", kAnyColor, 255, 4},
        {"JPEG3 with its alpha plane",
         [](SwfFixture& s, const Bytes& j, const Bytes&) { s.Jpeg3(2, j, Bytes(8, 99)); }, "_Img0.png", kAnyColor,
         99, 4},
        {"JPEG2 holding a PNG file",
         [](SwfFixture& s, const Bytes&, const Bytes&) { s.JpegTag(21, 5, SmallPng()); }, "_Img0.png", 0x0000FF, 128,
         3},
        {"JPEG3 holding a PNG file and an alpha block",
         [](SwfFixture& s, const Bytes&, const Bytes&) { s.Jpeg3(6, SmallPng(), Bytes(6, 7)); }, "_Img0.png",
         0x0000FF, 128, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        report.lines.clear();
        SwfFixture swf;
        c.add(swf, jpeg, swapped);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf));
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        ImageFilePixels image;
        ASSERT_TRUE(ReadImageFilePixels(CString((folder / c.file).string().c_str()), image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.alpha.empty() ? 255 : image.alpha[0], c.firstAlpha);
        if (c.firstColor != kAnyColor)
            EXPECT_EQ(image.colors[0] & 0xFFFFFF, c.firstColor);
        if (std::string(c.file).ends_with(".jpg")) {
            // One standard stream: it starts with the start marker.
            const Bytes written = ReadAll(folder / c.file);
            ASSERT_GE(written.size(), 2u);
            EXPECT_EQ(written[0], 0xFF);
            EXPECT_EQ(written[1], 0xD8);
            EXPECT_GT(image.colors[0] & 0xFF, 200u);   // the red half
        }
    }
}

TEST_F(SwfMediaImport, ExtractedFilesNeverReplaceFilesThere)
{
    for (const char* name : {"_Img0.png", "_Aud0.mp3"}) {
        std::ofstream out(folder / name, std::ios::binary);
        out << "keep";
    }
    SwfFixture swf;
    swf.Lossless2Argb(1, 1, 1, {255, 1, 2, 3});
    swf.DefineSound(2, 2, 1152, SwfFixture::Mp3Frame(0x33));
    swf.StartSound(2);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_EQ(ReadAll(folder / "_Img0.png"), Bytes({'k', 'e', 'e', 'p'}));
    EXPECT_EQ(ReadAll(folder / "_Aud0.mp3"), Bytes({'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(fs::exists(folder / "_Img0 (2).png"));
    EXPECT_EQ(ReadAll(folder / "_Aud0 (2).mp3"), SwfFixture::Mp3Frame(0x33));
    ASSERT_EQ(pMovie->GetSoundCount(), 1);
    EXPECT_NE(std::string(pMovie->GetSound(0)->GetFileName()).find("_Aud0 (2).mp3"), std::string::npos);
}

TEST_F(SwfMediaImport, DamagedBitmapsLeaveReportLinesAndTheImportGoesOn)
{
    const Bytes jpeg = SmallJpeg();
    SwfFixture swf;
    // A JPEG cut in its scan, a DefineBits without tables, lossless data
    // that do not inflate, a JPEG whose alpha plane does not; then a good
    // bitmap, the one file written.
    swf.JpegTag(21, 1, Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    swf.JpegTag(6, 2, jpeg);
    swf.Lossless(20, 3, 5, 2, 2, {});
    {
        SwfFixture::Bytes body = {4, 0, 5, 2, 0, 2, 0, 0x78, 0x9C, 0xFF, 0xFF};
        swf.Tag(20, body, true);
    }
    {
        SwfFixture::Bytes body = {7, 0};
        for (int i = 0; i < 4; ++i)
            body.push_back(BYTE(jpeg.size() >> (8 * i)));
        body.insert(body.end(), jpeg.begin(), jpeg.end());
        body.insert(body.end(), {0x78, 0x9C, 0xFF, 0xFF});
        swf.Tag(35, body, true);
    }
    swf.Lossless2Argb(5, 1, 1, {255, 9, 9, 9});
    swf.RectangleShape(6, 0, 0, 20, 20, 0xFFFFFFFF, false, 0, 5);
    swf.Place(1, 6, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_TRUE(report.Has("Bitmap 1: JPEG: ")) << report.lines.size();   // libjpeg's own words
    EXPECT_TRUE(report.Has("Unable to read JPEG data (bitmap 1)"));
    EXPECT_TRUE(report.Has("Bitmap 2: JPEG: no JPEGTables"));
    EXPECT_TRUE(report.Has("Bitmap 4: Zlib data error"));
    EXPECT_EQ(std::count(report.lines.begin(), report.lines.end(), "Bitmap 7: Zlib data error"), 1);
    EXPECT_TRUE(report.Has("Unable to read JPEG data (bitmap 7)"));
    EXPECT_TRUE(report.bDone);
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 1);
    const std::vector<fs::path> written(fs::directory_iterator(folder), fs::directory_iterator{});
    ASSERT_EQ(written.size(), 1u);
    // The bitmaps that could not be read took no number.
    EXPECT_EQ(written[0].filename(), "_Img0.png");
}

TEST_F(SwfMediaImport, StreamSoundsAreOneFileAndAnAdpcmStreamDoesNotStopTheImport)
{
    SwfFixture swf;
    swf.StreamHead(1);   // ADPCM: read past
    swf.StreamBlock({0x12, 0x34, 0x56, 0x78, 0x9A});
    swf.ShowFrame();
    swf.StreamHead(2);
    swf.StreamBlock(SwfFixture::Mp3Frame(0x44));
    swf.ShowFrame();
    swf.StreamBlock(SwfFixture::Mp3Frame(0x55));
    swf.ShowFrame();
    swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    swf.Place(1, 1, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    Bytes both = SwfFixture::Mp3Frame(0x44);
    SwfFixture::Append(both, SwfFixture::Mp3Frame(0x55));
    EXPECT_EQ(ReadAll(folder / "_Aud0.mp3"), both);
    ASSERT_EQ(pMovie->GetSoundCount(), 1);
    // The stream starts in the frame of its head; the square still comes.
    CKeyFrame* pStart = pMovie->GetKeyFrame(1);
    ASSERT_NE(pStart, nullptr);
    ASSERT_EQ(pStart->GetSoundCount(), 1);
    EXPECT_TRUE(pStart->m_bStreamSound);
    EXPECT_NEAR(pStart->GetSound(0)->m_fDuration, 826 * 8 / 128000.0, 1e-6);
    bool bSquare = false;
    for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
        bSquare |= pMovie->GetKeyFrame(k) && pMovie->GetKeyFrame(k)->GetShapeCount() == 1;
    EXPECT_TRUE(bSquare);
}

// Each stream block moves the report's bar, and each move lets the window
// run, so a long stream within one frame keeps the window live.
TEST_F(SwfMediaImport, EveryMoveOfTheBarLetsTheWindowRun)
{
    SwfFixture swf;
    swf.StreamHead(2);
    for (BYTE fill : {0x11, 0x22, 0x33})
        swf.StreamBlock(SwfFixture::Mp3Frame(fill));
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_GE(std::count(report.steps.begin(), report.steps.end(), 'b'), 4) << report.steps;
    for (size_t i = 0; i < report.steps.size(); ++i)
        if (report.steps[i] == 'b')
            EXPECT_TRUE(i + 1 < report.steps.size() && report.steps[i + 1] == 'p') << report.steps << " at " << i;
}

TEST_F(SwfMediaImport, SoundsNoFrameStartsAreDroppedAndAdpcmIsReported)
{
    SwfFixture swf;
    swf.DefineSound(1, 1, 100, {1, 2, 3});
    swf.DefineSound(2, 2, 1152, SwfFixture::Mp3Frame(0x66));
    swf.DefineSound(3, 2, 1152, {0xFF, 0x00, 0x12, 0x34, 5, 6});   // not a Layer III frame
    swf.StartSound(3);
    swf.StartSound(9);   // no such sound
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_TRUE(report.Has("Missing wav sound"));
    EXPECT_TRUE(report.Has("Bad MP3 frame header"));
    EXPECT_TRUE(fs::exists(folder / "_Aud0.mp3"));   // written, never started
    EXPECT_TRUE(fs::exists(folder / "_Aud1.mp3"));
    ASSERT_EQ(pMovie->GetSoundCount(), 1);
    EXPECT_EQ(ReadAll(folder / "_Aud1.mp3").size(), 0u);
}

// Only shapes, texts, buttons and clips fill the character table: a file
// whose definitions leave it one slot short still imports its bitmap and
// its event and stream sounds.
TEST_F(SwfMediaImport, BitmapsAndSoundsDoNotCountAgainstTheTableOfCharacters)
{
    const int kShapes = static_cast<int>(CExtractSwf::kMostObjects) - 1;
    SwfFixture swf;
    swf.Lossless2Argb(1, 1, 1, {255, 1, 2, 3});
    swf.RectangleShape(2, 0, 0, 20, 20, 0xFFFFFFFF, false, 0, 1);
    for (int id = 3; id < 2 + kShapes; ++id)
        swf.RectangleShape(id, 0, 0, 20, 20, 0x00FF00FF);
    swf.DefineSound(5000, 2, 1152, SwfFixture::Mp3Frame(0x44));
    swf.StartSound(5000);
    swf.StreamHead(2);
    swf.StreamBlock(SwfFixture::Mp3Frame(0x55));
    swf.Place(1, 2, 0, 0);
    swf.Place(2, 1 + kShapes, 100, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_FALSE(report.Has("Exceeded number of objects"));
    EXPECT_EQ(pMovie->GetShapeBitmapCount(), 1);
    EXPECT_EQ(pMovie->GetSoundCount(), 2);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetSoundCount(), 2);
    EXPECT_EQ(ReadAll(folder / "_Aud0.mp3"), SwfFixture::Mp3Frame(0x44));
    EXPECT_EQ(ReadAll(folder / "_Aud1.mp3"), SwfFixture::Mp3Frame(0x55));
}

// A sound whose file cannot be made is reported and still defined, with
// neither rate nor duration; the import goes on.
TEST_F(SwfMediaImport, ASoundWithoutItsFileStaysWithNeitherRateNorDuration)
{
    SwfFixture swf;
    swf.DefineSound(1, 2, 1152, SwfFixture::Mp3Frame(0x66));
    swf.StartSound(1);
    swf.RectangleShape(2, 0, 0, 20, 20, 0x00FF00FF);
    swf.Place(1, 2, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf, folder / "not there"));
    EXPECT_TRUE(report.Has("ERROR: Can't open file")) << (report.lines.empty() ? "" : report.lines.front());
    ASSERT_EQ(pMovie->GetSoundCount(), 1);
    EXPECT_EQ(pMovie->GetSound(0)->m_nSampleRate, 0);
    EXPECT_EQ(pMovie->GetSound(0)->m_fDuration, 0.0f);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetSoundCount(), 1);
    EXPECT_EQ(pFrame->GetShapeCount(), 1);
}

} // namespace

namespace {

// A shape that fills with an imported bitmap takes it, with the fill's
// scale and origin; a fill whose bitmap is missing stays white.
TEST_F(SwfMediaImport, BitmapFillsTakeTheirBitmap)
{
    SwfFixture swf;
    swf.Lossless2Argb(4, 2, 1, {255, 10, 20, 30, 255, 40, 50, 60});
    swf.RectangleShape(1, 200, 400, 40, 20, 0xFFFFFFFF, false, 0, 4);
    swf.RectangleShape(2, 0, 0, 40, 20, 0xFFFFFFFF, false, 0, 9);
    swf.Place(1, 1, 0, 0);
    swf.Place(2, 2, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 1);
    CShapeBitmap* pBitmap = pMovie->GetShapeBitmap(0);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetShapeCount(), 2);
    std::vector<CShapeBitmap*> fills;
    for (int i = 0; i < 2; ++i) {
        auto* pInstance = dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(i));
        ASSERT_NE(pInstance, nullptr);
        ShapeByFrame* pDrawing = pInstance->GetMaster();
        ASSERT_NE(pDrawing, nullptr);
        fills.push_back(pDrawing->GetParentShape()->GetShapeBitmap());
        if (fills.back()) {
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapScaleY(), 1.0f);
            // 200 and 400 twips, as the file says.
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapTx(), 10.0f);
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapTy(), 20.0f);
        }
    }
    EXPECT_EQ(std::count(fills.begin(), fills.end(), pBitmap), 1);
    EXPECT_EQ(std::count(fills.begin(), fills.end(), nullptr), 1);
    EXPECT_TRUE(report.Has("Bitmap fills without their bitmap (white instead): 1"));
}

// A shape defined before the bitmap it fills with (as some writers order
// their tags) takes the bitmap when it comes, if that is before the shape is
// placed; one placed first, or whose bitmap never comes, stays white and is
// counted.
TEST_F(SwfMediaImport, AShapeDefinedBeforeItsBitmapTakesItWhenItComes)
{
    enum When { kBeforePlacing, kAfterPlacing, kNever };
    struct Case
    {
        const char* what;
        When when;
    };
    const Case cases[] = {
        {"the bitmap between the shape and its placement", kBeforePlacing},
        {"the bitmap after the placement", kAfterPlacing},
        {"no bitmap", kNever},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete pMovie;
        pMovie = new CZivMovie;
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        report.lines.clear();
        SwfFixture swf;
        swf.RectangleShape(1, 200, 400, 40, 20, 0xFFFFFFFF, false, 0, 4);
        if (c.when == kBeforePlacing)
            swf.Lossless2Argb(4, 2, 1, {255, 10, 20, 30, 255, 40, 50, 60});
        swf.Place(1, 1, 0, 0);
        if (c.when == kAfterPlacing)
            swf.Lossless2Argb(4, 2, 1, {255, 10, 20, 30, 255, 40, 50, 60});
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf));
        CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(pFrame->GetShapeCount(), 1);
        auto* pInstance = dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(0));
        ASSERT_NE(pInstance, nullptr);
        ShapeByFrame* pDrawing = pInstance->GetMaster();
        ASSERT_NE(pDrawing, nullptr);
        CShapeBitmap* pFill = pDrawing->GetParentShape()->GetShapeBitmap();
        if (c.when == kBeforePlacing) {
            ASSERT_EQ(pMovie->GetShapeBitmapCount(), 1);
            EXPECT_EQ(pFill, pMovie->GetShapeBitmap(0));
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapTx(), 10.0f);
            EXPECT_FLOAT_EQ(pDrawing->GetBitmapTy(), 20.0f);
            EXPECT_FALSE(report.Has("Bitmap fills without their bitmap"));
        } else {
            EXPECT_EQ(pFill, nullptr);
            EXPECT_TRUE(report.Has("Bitmap fills without their bitmap (white instead): 1"));
        }
    }
}

// A bitmap joins a movie where a shape first fills with it; further shapes
// of that movie share it, a shape of another movie (a clip's) fills with a
// copy of its own there; a bitmap no shape fills with is no asset of any
// movie, while its file stays.
TEST_F(SwfMediaImport, ABitmapJoinsEachMovieThatFillsWithItAndUnusedOnesGo)
{
    SwfFixture swf;
    swf.Lossless2Argb(4, 2, 1, {255, 10, 20, 30, 255, 40, 50, 60});
    swf.Lossless2Argb(5, 1, 1, {255, 1, 2, 3});
    for (int id : {1, 2, 6})
        swf.RectangleShape(id, 0, 0, 40, 20, 0xFFFFFFFF, false, 0, 4);
    swf.SpriteShowing(3, 2);
    swf.Place(1, 1, 0, 0);
    swf.Place(2, 3, 0, 0);
    swf.Place(3, 6, 1000, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();

    const auto fillOf = [](ShapeByFrame* pShape) -> CShapeBitmap* {
        auto* pInstance = dynamic_cast<CNonTextByFrame*>(pShape);
        return pInstance && pInstance->GetMaster() ? pInstance->GetMaster()->GetParentShape()->GetShapeBitmap()
                                                   : nullptr;
    };
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 1);
    CShapeBitmap* pMain = pMovie->GetShapeBitmap(0);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetShapeCount(), 3);
    CZivMovie* pInner = nullptr;
    int mainFills = 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (auto* pClip = dynamic_cast<CShapeSprite*>(pFrame->GetShape(i)->GetParentShape()))
            pInner = pClip->GetClipMovie();
        else
            mainFills += fillOf(pFrame->GetShape(i)) == pMain;
    }
    EXPECT_EQ(mainFills, 2);
    ASSERT_NE(pInner, nullptr);
    ASSERT_EQ(pInner->GetShapeBitmapCount(), 1);
    CShapeBitmap* pCopy = pInner->GetShapeBitmap(0);
    EXPECT_NE(pCopy, pMain);
    ASSERT_NE(pInner->GetKeyFrame(0), nullptr);
    ASSERT_EQ(pInner->GetKeyFrame(0)->GetShapeCount(), 1);
    EXPECT_EQ(fillOf(pInner->GetKeyFrame(0)->GetShape(0)), pCopy);
    EXPECT_EQ(std::string(pCopy->GetFileName()), std::string(pMain->GetFileName()));
    EXPECT_EQ(pCopy->GetWidth(), 2);
    EXPECT_EQ(pCopy->GetPixel(1, 0), pMain->GetPixel(1, 0));
    EXPECT_EQ(pCopy->GetPixel(1, 0), RGB(40, 50, 60));
    EXPECT_EQ(pMain->GetUseCount(), 2);
    EXPECT_EQ(pCopy->GetUseCount(), 1);
    // The unused bitmap's file was written and stays; its asset is gone.
    EXPECT_TRUE(fs::exists(folder / "_Img1.png"));
    for (CZivMovie* p : {pMovie, pInner})
        for (int i = 0; i < p->GetShapeBitmapCount(); ++i)
            EXPECT_EQ(p->GetShapeBitmap(i)->GetName().Find("_Img1"), -1);
}

} // namespace
