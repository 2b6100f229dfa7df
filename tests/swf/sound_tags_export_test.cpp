// Sounds and bitmaps of a movie reach the SWF file through the export: the
// movie's WAV and MP3 sounds and its image become DefineSound and
// DefineBitsLossless2 records that the independent reader decodes, and a
// sound the export cannot take stops it with its message and no file.
#include "app/ZivDoc.h"
#include "bitmap_tags_support.h"
#include "common/Globals.h"
#include "import/DavBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/ZivMovie.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "swf/ExportDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Fixture that gives each test a fresh current document, its main movie and a scratch folder.
// Tests write media into the folder, hang it on the movie, export, and then inspect the output
// file or the message log.
class MediaExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper only returns from that helper, so the wrapper is
        // needed to stop SetUp before it uses a document that was not created.
        ASSERT_NO_FATAL_FAILURE(qxtest::NewCurrentDocument(doc));
        doc->m_bCompressSwf = 0;
        doc->m_bLoadDefinitionsFirst = 1;
        movie = doc->GetMainMovie();
        ASSERT_GT(movie->GetKeyFrameCount(), 0);
        // Other tests of this program may have emptied the hooks.
        QxInstallMediaExportHooks();
        // The refusal test searches the whole log, so text left by an earlier test could otherwise
        // satisfy it.
        qxtest::Messages().Clear();
    }
    // Runs before the fixture's members are destroyed, so the global document pointer is cleared
    // while doc still exists.
    void TearDown() override { QxSetDocument(nullptr); }

    std::string File(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = folder.File(name);
        mediatest::WriteBytes(path, bytes);
        return path;
    }
    // T must be constructible from a path. The reference is taken before the movie receives the
    // sound, and the returned pointer is the same object the movie was given.
    template <class T> T* AddSound(const std::string& path)
    {
        auto* pSound = new T(path.c_str());
        pSound->AddRef();
        movie->AddSound(pSound);
        return pSound;
    }

    std::unique_ptr<CZivDoc> doc;
    // Borrowed from doc; usable only while doc lives.
    CZivMovie* movie = nullptr;
    swftest::ScratchFolder folder;
};

TEST_F(MediaExport, SoundsAndImagesOfTheMovieAreDefinedInTheFile)
{
    mediatest::WavFormat format;
    format.frames = 3000;
    AddSound<CWavSound>(File("tone.wav", mediatest::MakeWav(format, mediatest::Tone(8000, 500, format.rate))));
    AddSound<CMP3Sound>(File("music.mp3", mediatest::MakeMpeg1Mp3(4)));
    auto* pBitmap = new CDavBitmap((std::string(QX_SOURCE_DIR) + "/tests/data/media/alpha_4x2.png").c_str());
    pBitmap->AddRef();
    movie->AddShapeBitmap(pBitmap);

    const std::string out = folder.File("movie.swf");
    ASSERT_TRUE(doc->ExportSwf(out.c_str(), TRUE, TRUE, FALSE));
    const swftest::ReaderResult read = mediatest::ReadMedia(out);
    // Checked apart from the general status so that a missing reader is reported as such and not
    // as a bad export.
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const int wav = mediatest::FindTag(read, "DefineSound");
    ASSERT_GE(wav, 0);
    // Starting one past the first hit finds the second sound. The format checks below expect the
    // WAV first and the MP3 second, the order in which they were added.
    const int mp3 = mediatest::FindTag(read, "DefineSound", wav + 1);
    ASSERT_GE(mp3, 0);
    std::string p = "tag[" + std::to_string(wav) + "].";
    // Format 1 is ADPCM: the WAV samples are re-encoded, with the code size taken from the
    // document's setting.
    EXPECT_EQ(read.Get(p + "Format"), "1");
    EXPECT_EQ(read.Get(p + "SampleCount"), "3000");
    EXPECT_EQ(read.Get(p + "Packets"), "3000");
    EXPECT_EQ(read.Get(p + "CodeBits"), std::to_string(doc->m_nAdpcmBits));
    p = "tag[" + std::to_string(mp3) + "].";
    EXPECT_EQ(read.Get(p + "Format"), "2");
    // An MPEG-1 Layer III frame holds 1152 samples, so four frames give 4608.
    EXPECT_EQ(read.Get(p + "SampleCount"), std::to_string(4 * 1152));
    const int image = mediatest::FindTag(read, "DefineBitsLossless2");
    ASSERT_GE(image, 0);
    // Eight ARGB pixels for the 4x2 image, with colour premultiplied by alpha as this tag
    // requires: pure red at alpha 80 is stored as 80800000, not 80ff0000.
    EXPECT_EQ(read.Get("tag[" + std::to_string(image) + "].Pixels"),
              "ffff0000,80800000,00000000,ff0000ff,4032190c,ff0a141e,01010101,c04387b4");
}

TEST_F(MediaExport, ASoundTheExportCannotTakeStopsItWithoutAFile)
{
    mediatest::WavFormat format;
    format.channels = 4;
    format.frames = 100;
    // The samples are all silence; the channel count is what the expected message names.
    AddSound<CWavSound>(File("surround.wav", mediatest::MakeWav(format, [](int, int) { return 0; })));
    const std::string out = folder.File("movie.swf");
    EXPECT_FALSE(doc->ExportSwf(out.c_str(), TRUE, TRUE, FALSE));
    EXPECT_FALSE(std::filesystem::exists(out));
    bool shown = false;
    // The log may hold several messages, so one match anywhere is enough.
    for (const auto& message : qxtest::Messages().Messages())
        shown |= std::string(message.text.GetString()).find("it has 4 channels") != std::string::npos;
    EXPECT_TRUE(shown);
}

} // namespace
