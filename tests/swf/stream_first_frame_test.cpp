// What the body writes at the start of key frames besides their actions: a
// key frame that streams an MP3 opens the movie's sound stream (its head
// before the first frame's blocks, one block per frame after that, whole
// MP3 frames paced by the samples due); a one-key-frame main movie asked to
// stop on its frame gets a Stop after the frame's sound; a movie that holds
// a component carries the component library's code in its first frame.
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "preloader_test_support.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using preloadertest::MenuExport;

class StreamFirstFrame : public MenuExport
{
protected:
    template <class T> T* AddSound(const std::string& name, const std::vector<BYTE>& bytes, int keyFrame)
    {
        const std::string path = scratch.File(name);
        mediatest::WriteBytes(path, bytes);
        auto* pSound = new T(path.c_str());
        pSound->AddRef();
        movie->AddSound(pSound);
        movie->GetKeyFrame(keyFrame)->AddSound(pSound);
        return pSound;
    }
};

// 44,100 Hz MPEG-1 frames of 1,152 samples at 12 frames a second: 3,675
// samples are due per movie frame, so the blocks carry three MP3 frames
// until the remainders add up to a fourth (in the sixth frame).
TEST_F(StreamFirstFrame, StreamHeadThenOneBlockPerFramePacedByTheSamplesDue)
{
    doc->m_nFrameRate = 12;
    MakeKeyFrames({4, 0});   // 5 + 1 frames
    AddSound<CMP3Sound>("music.mp3", mediatest::MakeMpeg1Mp3(40), 0);
    movie->GetKeyFrame(0)->m_bStreamSound = 1;

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty());
    const swftest::ReaderResult read = mediatest::ReadMedia(path);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    ASSERT_EQ(Count(tags, "SoundStreamHead"), 1);
    EXPECT_EQ(Count(tags, "StartSound"), 0);
    EXPECT_EQ(Count(tags, "DefineSound"), 0);
    const auto shows = Indexes(tags, "ShowFrame");
    const auto blocks = Indexes(tags, "SoundStreamBlock");
    ASSERT_EQ(shows.size(), 6U);
    ASSERT_EQ(blocks.size(), 6U);
    const size_t head = Indexes(tags, "SoundStreamHead")[0];
    EXPECT_LT(head, blocks[0]);
    EXPECT_LT(head, shows[0]);
    // reserved 0; playback 44,100 Hz, 16-bit, stereo; MP3; stream 44,100 Hz, 16-bit, stereo
    EXPECT_EQ(Field(read, head, "Fields"), "3,1,1,2,3,1,1");
    EXPECT_EQ(Field(read, head, "SamplesPerFrame"), "3675");
    const int counts[] = {3456, 3456, 3456, 3456, 3456, 4608};
    const int seeks[] = {0, 219, 438, 657, 876, 1095};
    for (size_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        // Each frame's block lies between the previous ShowFrame and its own.
        EXPECT_LT(blocks[f], shows[f]);
        if (f > 0) {
            EXPECT_GT(blocks[f], shows[f - 1]);
        }
        EXPECT_EQ(Field(read, blocks[f], "SampleCount"), std::to_string(counts[f]));
        EXPECT_EQ(Field(read, blocks[f], "Seek"), std::to_string(seeks[f]));
        EXPECT_EQ(Field(read, blocks[f], "Mp3Bytes"), std::to_string(counts[f] / 1152 * 417));
    }
}

// A stream whose file has gone is reported, and the movie is written silent.
TEST_F(StreamFirstFrame, MissingStreamFileLeavesTheMovieSilent)
{
    MakeKeyFrames({2, 0});
    CMP3Sound* pSound = AddSound<CMP3Sound>("music.mp3", mediatest::MakeMpeg1Mp3(4), 0);
    movie->GetKeyFrame(0)->m_bStreamSound = 1;
    std::filesystem::remove(std::string(pSound->GetFileName()));

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty());
    bool reported = false;
    for (const auto& message : qxtest::Messages().Messages())
        reported |= std::string(message.text.GetString()).find("Error number = ") != std::string::npos;
    EXPECT_TRUE(reported);
    const auto tags = Tags(mediatest::ReadMedia(path));
    EXPECT_EQ(Count(tags, "ShowFrame"), 4);
    EXPECT_EQ(Count(tags, "SoundStreamHead") + Count(tags, "SoundStreamBlock"), 0);
}

// The stop of a one-key-frame movie comes after the frame's StartSound and
// only when the document asks for it and the movie has one key frame.
TEST_F(StreamFirstFrame, OneKeyFrameMovieStopsAfterItsSoundWhenAsked)
{
    struct Case
    {
        int keyFrames;
        BOOL bStop;
        bool bStopWritten;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {2, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyFrames << " key frames, stop " << c.bStop);
        while (movie->GetKeyFrameCount() > 1) {
            CKeyFrame* pLast = movie->GetKeyFrame(movie->GetKeyFrameCount() - 1);
            movie->RemoveKeyFrame(pLast);
            delete pLast;
        }
        MakeKeyFrames(std::vector<int>(static_cast<size_t>(c.keyFrames), 0));
        if (movie->GetKeyFrame(0)->GetSoundCount() == 0) {
            mediatest::WavFormat format;
            format.frames = 200;
            AddSound<CWavSound>("beep.wav", mediatest::MakeWav(format, mediatest::Tone(4000, 500, format.rate)), 0);
        }
        doc->m_bStopFirstFrame = c.bStop;

        const std::string path = ExportThroughMenu();
        ASSERT_FALSE(path.empty());
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const auto starts = Indexes(tags, "StartSound");
        ASSERT_EQ(starts.size(), 1U);
        const auto actions = Indexes(tags, "DoAction");
        ASSERT_EQ(actions.size(), c.bStopWritten ? 1U : 0U);
        if (c.bStopWritten) {
            EXPECT_GT(actions[0], starts[0]);
            EXPECT_LT(actions[0], Indexes(tags, "ShowFrame")[0]);
            EXPECT_EQ(ActionNames(read, actions[0]), std::vector<std::string>{"ActionStop"});
        }
    }
}

// The library's action records (between its first 32 bytes and its last 5)
// open the first frame of a movie that holds a component, before the
// frame's own actions; a movie without one does not read the library.
TEST_F(StreamFirstFrame, ComponentLibraryCodeOpensTheFirstFrameOfAMovieWithComponents)
{
    // The smallest library the export accepts: a header and filler up to
    // byte 32, the records ActionPlay and ActionNextFrame, and five bytes.
    std::vector<BYTE> library = {'F', 'W', 'S', 7, 0, 0, 0, 0};
    library.resize(32, 0);
    library.insert(library.end(), {0x06, 0x04});
    library.insert(library.end(), {0x00, 0x40, 0x00, 0x00, 0x00});
    library[4] = static_cast<BYTE>(library.size());
    mediatest::WriteBytes((programFolder / "Bin" / "zcomponents7.swf").string(), library);

    MakeKeyFrames({0, 0});
    for (const bool bComponent : {false, true}) {
        SCOPED_TRACE(bComponent);
        if (bComponent) {
            auto* pComponent = new qxtest::TestParent("bar");
            pComponent->m_bScrollBar = 1;
            pComponent->AddRef();
            movie->AddShapeParent(pComponent);
        }

        const std::string path = ExportThroughMenu();
        ASSERT_FALSE(path.empty());
        for (const auto& message : qxtest::Messages().Messages())
            ADD_FAILURE() << message.text.GetString();
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_EQ(read.status, 0);
        const auto tags = Tags(read);
        const auto actions = Indexes(tags, "DoAction");
        EXPECT_EQ(doc->m_bUsesComponents, bComponent ? 1 : 0);
        if (!bComponent) {
            EXPECT_TRUE(actions.empty());
            continue;
        }
        ASSERT_EQ(actions.size(), 1U);
        EXPECT_LT(actions[0], Indexes(tags, "ShowFrame")[0]);
        EXPECT_EQ(ActionNames(read, actions[0]), (std::vector<std::string>{"ActionPlay", "ActionNextFrame"}));
    }
}

} // namespace
