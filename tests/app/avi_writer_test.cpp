// The AVI writer of the video export, read back with ffprobe and ffmpeg.
#include "platform/AviWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace avi_writer_test {

namespace {

// Folds success and failure into one string: standard output when the tool ended normally with
// code 0, else "failed: " plus its standard error. Callers need no second check, since a failure
// text can't match what they expect and shows up in the assertion.
std::string RunTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // waitForFinished waits at most 60 seconds and is also false when the program couldn't be
    // started. The exit status and code mean something only after it returned true, so it has to
    // come first.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return "failed: " + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// "key=value" lines of ffprobe about the first video stream.
std::map<std::string, std::string> Probe(const std::string& file)
{
    std::map<std::string, std::string> fields;
    // -count_frames makes ffprobe decode the stream; without it nb_read_frames holds no count.
    const std::string out = RunTool("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                            "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
                                            "default=nw=1", QString::fromStdString(file)});
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the output, and start =
        // end + 1 ends the loop.
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(start, end - start);
        const std::size_t eq = line.find('=');
        // Lines without "=" are skipped, so a failed run usually leaves the map without the
        // expected keys.
        if (eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return fields;
}

// A picture that differs from frame to frame and from pixel to pixel.
ImageFilePixels Picture(int width, int height, int n)
{
    // The same arguments give the same pixels, so a test can build the picture again for
    // comparison instead of keeping it.
    ImageFilePixels image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Wraps within a byte: in frame 0 column 63 has red 252 and column 64 has 0.
            const DWORD r = (x * 4 + n * 20) & 0xFF;
            const DWORD g = (y * 5) & 0xFF;
            // Not masked like the other two: n may be at most 55, or 200 + n would run over the
            // byte. The tests stay below 7.
            const DWORD b = (x < width / 2 ? 40 : 200) + n;
            // Red sits in the low byte and the rows are stored one after another, so pixel (x, y)
            // is at y * width + x, as MeanDifference reads it.
            image.colors.push_back(r | g << 8 | b << 16);
        }
    image.alpha.assign(image.colors.size(), 255);
    return image;
}

// The mean difference of the colour channels between a decoded frame and
// the picture written (0: the same picture).
double MeanDifference(const QImage& decoded, const ImageFilePixels& picture)
{
    // No real mean exceeds 255, so 256 fails every tolerance. An image that couldn't be loaded has
    // width 0 and ends here too.
    if (decoded.width() != picture.width || decoded.height() != picture.height)
        return 256;
    double sum = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const QRgb got = decoded.pixel(x, y);
            const DWORD want = picture.colors[static_cast<size_t>(y) * picture.width + x];
            // The casts to int come before the subtraction; with unsigned DWORD values a negative
            // difference would wrap to a huge one.
            sum += std::abs(qRed(got) - static_cast<int>(want & 0xFF)) +
                   std::abs(qGreen(got) - static_cast<int>(want >> 8 & 0xFF)) +
                   std::abs(qBlue(got) - static_cast<int>(want >> 16 & 0xFF));
        }
    return sum / (3.0 * picture.width * picture.height);
}

struct CodecCase
{
    AviCodec codec;
    const char* codecName;  // as ffprobe names it
    // An upper limit, inclusive: 0 asks for identical pixels, which only a lossless codec can
    // give.
    double tolerance;       // mean channel difference after decoding
};

} // namespace

TEST(AviWriter, EachCodecWritesItsFramesAtTheRateAndSizeAndTheyDecodeBack)
{
    const CodecCase cases[] = {
        {AviCodec::Png, "png", 0},
        {AviCodec::RawRgb, "rawvideo", 0},
        {AviCodec::Mjpeg, "mjpeg", 8},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.codecName);
        // A new folder for each codec, so decoded pictures of an earlier case can't be taken for
        // those of this one.
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/movie.avi";
        // Neither side is a multiple of 8, so the JPEG case also has incomplete blocks at the
        // right and bottom edges.
        constexpr int kFrames = 7, kWidth = 66, kHeight = 38, kRate = 8;
        CAviWriter writer;
        ASSERT_TRUE(writer.Open(file.c_str(), kRate, kWidth, kHeight, c.codec)) << writer.GetError().GetString();
        for (int n = 0; n < kFrames; ++n)
            ASSERT_TRUE(writer.AddFrame(Picture(kWidth, kHeight, n))) << writer.GetError().GetString();
        // The file has to be closed before ffprobe and ffmpeg read it.
        ASSERT_TRUE(writer.Close()) << writer.GetError().GetString();

        // Not const, because operator[] inserts an empty string for a missing key; the comparison
        // then fails instead of throwing.
        auto fields = Probe(file);
        EXPECT_EQ(fields["codec_name"], c.codecName);
        EXPECT_EQ(fields["width"], std::to_string(kWidth));
        EXPECT_EQ(fields["height"], std::to_string(kHeight));
        EXPECT_EQ(fields["r_frame_rate"], "8/1");
        EXPECT_EQ(fields["nb_read_frames"], std::to_string(kFrames));

        const QString pattern = dir.path() + "/decoded%02d.png";
        // The pictures go to files, so a good run prints nothing; any other text is RunTool's
        // failure message.
        ASSERT_EQ(RunTool("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-pix_fmt", "rgb24", pattern}),
                  "");
        for (int n = 0; n < kFrames; ++n) {
            // ffmpeg numbers its output pictures from 1, so frame 0 is decoded01.png.
            const QImage decoded(dir.path() + QString::asprintf("/decoded%02d.png", n + 1));
            EXPECT_LE(MeanDifference(decoded, Picture(kWidth, kHeight, n)), c.tolerance) << "frame " << n;
        }
    }
}

TEST(AviWriter, APictureOfAnotherSizeIsScaledToTheStream)
{
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/movie.avi";
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(file.c_str(), 10, 40, 30, AviCodec::Png));
    ASSERT_TRUE(writer.AddFrame(Picture(40, 30, 0)));
    // Twice as wide but lower than the stream, so both sides have to change. Only the stream's
    // size and the frame count are checked, not the scaled pixels.
    ASSERT_TRUE(writer.AddFrame(Picture(80, 20, 1)));
    ASSERT_TRUE(writer.Close());
    auto fields = Probe(file);
    EXPECT_EQ(fields["width"], "40");
    EXPECT_EQ(fields["height"], "30");
    EXPECT_EQ(fields["nb_read_frames"], "2");
}

// With a sound track the file holds a sound stream as long as the
// pictures, also when the samples end first; an MP4 file of odd-sized
// pictures keeps the even size its video needs.
TEST(AviWriter, ASoundTrackLastsAsLongAsThePictures)
{
    struct Case
    {
        const char* name;
        double fSoundSeconds;
        // ffprobe's whole output, one line a stream; a sound stream has no width or height, so its
        // line is the codec alone.
        const char* streams;  // codec and size of each stream
    };
    // The pictures last 0.5 seconds: 0.3 is a track that ends early, 2.0 one that has to be cut.
    const Case cases[] = {
        {"sound.avi", 0.3, "mjpeg,31,21\npcm_s16le\n"},
        {"sound.mp4", 0.3, "h264,30,20\naac\n"},
        {"long.mp4", 2.0, "h264,30,20\naac\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string file = (std::filesystem::path(dir.path().toStdString()) / c.name).string();
        CAviWriter writer;
        // The cast comes before the doubling, so the count is even and holds whole pairs of
        // samples, one for each of two channels.
        writer.SetSoundTrack(std::vector<float>(static_cast<size_t>(c.fSoundSeconds * 44100) * 2, 0.5f), 44100);
        // Mjpeg is asked for in every case, yet the MP4 files are expected to hold h264: the file
        // name decides there.
        ASSERT_TRUE(writer.Open(file.c_str(), 10, 31, 21, AviCodec::Mjpeg)) << writer.GetError().GetString();
        for (int n = 0; n < 5; ++n)
            ASSERT_TRUE(writer.AddFrame(Picture(31, 21, n))) << writer.GetError().GetString();
        ASSERT_TRUE(writer.Close()) << writer.GetError().GetString();
        EXPECT_EQ(RunTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of",
                                      "csv=p=0", QString::fromStdString(file)}),
                  c.streams);
        // 5 frames at 10 a second: half a second of sound, decoded to
        // 8 kHz mono 16-bit samples.
        QProcess decode;
        // s16le output has no header, so its byte count alone gives the length.
        decode.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(file), "-map", "0:a", "-ac", "1", "-ar",
                                "8000", "-f", "s16le", "-"});
        ASSERT_TRUE(decode.waitForFinished(60000));
        // Two bytes a sample at 8000 a second: 0.5 seconds are 8000 bytes, and the tolerance
        // allows 480 either way. No output counts as 0 and fails.
        EXPECT_NEAR(static_cast<double>(decode.readAllStandardOutput().size()) / 2 / 8000, 0.5, 0.03);
    }
}

TEST(AviWriter, AnAbandonedFileIsGoneAndFailuresSaySo)
{
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/movie.avi";
    {
        CAviWriter writer;
        ASSERT_TRUE(writer.Open(file.c_str(), 10, 40, 30, AviCodec::Mjpeg));
        ASSERT_TRUE(writer.AddFrame(Picture(40, 30, 0)));
        writer.Abandon();
        // Checked while the writer still exists, so it is Abandon and not the destructor that
        // removed the file.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    {
        // A writer that goes without Close leaves no half file either.
        CAviWriter writer;
        ASSERT_TRUE(writer.Open(file.c_str(), 10, 40, 30, AviCodec::Mjpeg));
        ASSERT_TRUE(writer.AddFrame(Picture(40, 30, 0)));
    }
    // Stands after the block because the writer's destructor has to run first.
    EXPECT_FALSE(std::filesystem::exists(file));

    // One writer goes through all the failures and then opens a file, so a refused Open must leave
    // it usable.
    CAviWriter writer;
    EXPECT_FALSE(writer.Open((dir.path().toStdString() + "/no such folder/movie.avi").c_str(), 10, 40, 30,
                             AviCodec::Png));
    EXPECT_NE(std::string(writer.GetError().GetString()).find("Error: AVIFileOpen"), std::string::npos)
        << writer.GetError().GetString();
    EXPECT_FALSE(writer.Open(file.c_str(), 0, 40, 30, AviCodec::Png));
    // No file is open after the refused Open calls, so there is nothing to add the frame to.
    EXPECT_FALSE(writer.AddFrame(Picture(40, 30, 0)));
    ASSERT_TRUE(writer.Open(file.c_str(), 10, 40, 30, AviCodec::Png));
    ImageFilePixels empty;
    EXPECT_FALSE(writer.AddFrame(empty));
    EXPECT_FALSE(writer.GetError().IsEmpty());
}

}  // namespace avi_writer_test
