// The sound tags of the SWF writer, written into one-frame movies and read
// back by the independent reader: ADPCM DefineSound from WAV files (format
// fields, packets, samples decoded back close to the tone), WAV files the
// export refuses, MP3 DefineSound and the MP3 stream's head and blocks,
// DefineButtonSound with its SOUNDINFO records, DefineBinaryData of small and
// large files, and character ids past 16 bits.
#include "bitmap_tags_support.h"

#include "app/ZivApp.h"
#include "media/Mp3Frames.h"
#include "platform/Zlib.h"
#include "media/WavFile.h"
#include "support/MessageLog.h"
#include "swf/SwfTagCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using mediatest::FindTag;
using mediatest::ReadMedia;

namespace {

// GoogleTest builds a new fixture for each test, so w and folder are not shared between tests.
// Cases looped inside one test do share them and call Restart, or close and begin the movie
// themselves, before writing.
class SoundTags : public ::testing::Test
{
protected:
    void SetUp() override { mediatest::BeginMovie(w); }
    // Also runs after Finish and after a refused export, so Close is called here on a writer that
    // may no longer be open.
    void TearDown() override { w.Close(TRUE); }
    // Gives the next case an open movie again after a finished or abandoned one. The log is
    // cleared last, so that messages logged while closing or beginning do not count towards the
    // checks for exactly one message.
    void Restart()
    {
        w.Close(TRUE);
        mediatest::BeginMovie(w);
        qxtest::Messages().Clear();
    }
    // Every call writes the same movie.swf, so a test that finishes several movies must check each
    // result, and read its side file, before the next call. The checks are EXPECT rather than
    // ASSERT because ASSERT macros cannot be used in a function that returns a value. A missing
    // reader fails the test here instead of skipping it.
    swftest::ReaderResult Finish(const std::string& side = std::string())
    {
        const std::string out = folder.File("movie.swf");
        EXPECT_TRUE(mediatest::FinishMovie(w, out));
        swftest::ReaderResult read = ReadMedia(out, side);
        EXPECT_NE(read.status, 3) << "python3-yaswfp is not installed";
        EXPECT_EQ(read.status, 0);
        return read;
    }
    // Writing the same name twice in a test replaces the earlier file, as the looped cases do with
    // theirs.
    std::string File(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = folder.File(name);
        mediatest::WriteBytes(path, bytes);
        return path;
    }
    // What a refused export leaves behind: the failure flag set, the writer closed and no flushed
    // bytes kept. The writer takes no further tags until Restart.
    void ExpectAbandoned()
    {
        EXPECT_TRUE(w.HasFailed());
        EXPECT_FALSE(w.IsOpen());
        EXPECT_TRUE(w.GetFlushedBytes().empty());
    }
    // The decoded channels the reader wrote beside the file.
    static std::vector<std::vector<int>> Decoded(const std::string& side)
    {
        // Each line of the side file is one channel, its samples separated by blanks. A missing
        // file gives no channels at all, so check the size before indexing.
        std::vector<std::vector<int>> channels;
        std::ifstream in(side);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream values(line);
            channels.emplace_back();
            int v;
            while (values >> v)
                channels.back().push_back(v);
        }
        return channels;
    }

    CExportSwf0 w;
    // Members are destroyed in reverse order, so the folder goes before w. TearDown has closed the
    // writer by then.
    swftest::ScratchFolder folder;
};

TEST_F(SoundTags, WavToneBecomesThreeAdpcmPacketsThatDecodeBackToTheTone)
{
    mediatest::WavFormat format;
    format.rate = 22050;
    // Not a multiple of the 4,096 samples in a full packet, so the last packet is a short one:
    // 10,000 - 2 x 4,096 = 1,808.
    format.frames = 10000;
    const auto tone = mediatest::Tone(12000.0, 440.0, format.rate);
    const std::string wav = File("tone.wav", mediatest::MakeWav(format, tone));
    ASSERT_TRUE(w.WriteWavSound(wav.c_str(), 6));
    const std::string side = folder.File("samples.txt");
    const swftest::ReaderResult read = Finish(side);
    const int t = FindTag(read, "DefineSound");
    ASSERT_GE(t, 0);
    const std::string p = "tag[" + std::to_string(t) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "6");
    // ADPCM, 22,050 Hz, 16-bit, mono
    EXPECT_EQ(read.Get(p + "FormatByte"), "1a");
    EXPECT_EQ(read.Get(p + "SampleCount"), "10000");
    EXPECT_EQ(read.Get(p + "CodeBits"), "4");
    EXPECT_EQ(read.Get(p + "Packets"), "4096,4096,1808");
    // The data ends within the last byte.
    EXPECT_LT(std::stoi(read.Get(p + "SpareBits")), 8);
    const auto channels = Decoded(side);
    ASSERT_EQ(channels.size(), 1u);
    ASSERT_EQ(channels[0].size(), 10000u);
    double worst = 0;
    for (int i = 0; i < 10000; ++i)
        worst = std::max(worst, std::fabs(channels[0][i] - tone(i, 0)));
    // ADPCM loses detail, so the samples are compared within a bound, here an eighth of the tone's
    // amplitude of 12,000. The largest single error is tested, not the mean, so one bad packet
    // start is enough to fail.
    EXPECT_LT(worst, 1500.0);
    EXPECT_GT(w.m_nSoundBytes, 0);
}

// Calls EncodeAdpcm directly, because WriteWavSound takes no code size. The test therefore writes
// the fields that come before the sound data itself: id, format byte and sample count.
TEST_F(SoundTags, MoreCodeBitsFollowTheToneMoreClosely)
{
    mediatest::WavFormat format;
    format.channels = 2;
    format.frames = 5000;
    const auto tone = mediatest::Tone(9000.0, 300.0, format.rate);
    std::vector<short> samples;
    for (int f = 0; f < format.frames; ++f) {
        samples.push_back(static_cast<short>(tone(f, 0)));
        // The right channel is negated, so swapped or merged channels would show up as a large
        // error.
        samples.push_back(static_cast<short>(-tone(f, 1)));
    }
    // Larger than any error two 16-bit channels can add up to: 10,000 samples x 65,535 is about
    // 655 million. The 2-bit pass therefore just sets the mark that 3, 4 and 5 bits must each
    // beat.
    double previous = 1e9;
    for (int bits = 2; bits <= 5; ++bits) {
        SCOPED_TRACE(bits);
        Restart();
        w.BeginTag(kTagDefineSound);
        w.WriteU16(1);
        // From the high bits down: 0001 for ADPCM, 10 for rate index 2, 1 for 16-bit and 1 for
        // stereo. The same layout gives 1a for mono, 13 at rate index 0 and 2f for 44,100 Hz
        // stereo MP3.
        w.WriteBits(0x1B, 8);   // ADPCM, 22,050 Hz, 16-bit, stereo
        w.WriteU32(static_cast<DWORD>(format.frames));
        // The count is in frames, not in shorts: samples holds 10,000 interleaved values, left
        // before right, for 5,000 frames. The packets are counted the same way, 4,096 + 904.
        w.EncodeAdpcm(bits, 2, format.frames, samples.data());
        w.EndTag(FALSE);
        const std::string side = folder.File("s.txt");
        const swftest::ReaderResult read = Finish(side);
        const std::string p = "tag[" + std::to_string(FindTag(read, "DefineSound")) + "].";
        EXPECT_EQ(read.Get(p + "CodeBits"), std::to_string(bits));
        EXPECT_EQ(read.Get(p + "Packets"), "4096,904");
        const auto channels = Decoded(side);
        ASSERT_EQ(channels.size(), 2u);
        double error = 0;
        for (int f = 0; f < format.frames; ++f)
            error += std::fabs(channels[0][f] - samples[2 * f]) + std::fabs(channels[1][f] - samples[2 * f + 1]);
        EXPECT_LT(error, previous);
        previous = error;
    }
}

TEST_F(SoundTags, RatesAreDeclaredAsTheNearestSwfRate)
{
    // Rates between two SWF rates go to the closer one: 8,000 is 2,488 away from 5,512 but 3,025
    // from 11,025, so index 0; 32,000 is 9,950 from 22,050 but 12,100 from 44,100, so index 2.
    // Anything above 44,100 stays at index 3.
    const std::pair<int, int> cases[] = {{5512, 0}, {8000, 0}, {11025, 1}, {16000, 1}, {22050, 2},
                                         {32000, 2}, {44100, 3}, {48000, 3}, {96000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CExportSwf0::SoundRateIndex(c.first), c.second) << c.first;
}

// 8-bit WAV samples are unsigned with silence at 128, so a value v becomes (v - 128) x 256: 128
// gives 0, 255 gives 127 x 256 = 32,512 and 0 gives -32,768. Just the first sample of a channel is
// compared exactly, since the later ones pass through the lossy code.
TEST_F(SoundTags, EightBitSamplesAreCentredAndScaled)
{
    // Stereo 8-bit: the packet's first samples are written as they are.
    const std::vector<std::pair<int, int>> frames = {{128, 255}, {0, 128}, {128, 128}};
    mediatest::WavFormat format;
    format.channels = 2;
    format.bits = 8;
    format.rate = 8000;
    format.frames = 3;
    const std::string wav = File("b.wav", mediatest::MakeWav(format, [&](int f, int c) {
                                     return c == 0 ? frames[f].first : frames[f].second;
                                 }));
    ASSERT_TRUE(w.WriteWavSound(wav.c_str(), 2));
    const std::string side = folder.File("s.txt");
    const swftest::ReaderResult read = Finish(side);
    const std::string p = "tag[" + std::to_string(FindTag(read, "DefineSound")) + "].";
    // ADPCM, 5,500 Hz, 16-bit, stereo
    EXPECT_EQ(read.Get(p + "FormatByte"), "13");
    const auto channels = Decoded(side);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0][0], 0);
    EXPECT_EQ(channels[1][0], 32512);

    // The lowest 8-bit value must land on the lowest 16-bit value without wrapping round, this
    // time in a mono file.
    Restart();
    format.channels = 1;
    format.frames = 2;
    const std::string low = File("low.wav", mediatest::MakeWav(format, [](int f, int) { return f == 0 ? 0 : 255; }));
    ASSERT_TRUE(w.WriteWavSound(low.c_str(), 2));
    const swftest::ReaderResult again = Finish(side);
    EXPECT_EQ(Decoded(side)[0][0], -32768);
}

TEST_F(SoundTags, WavFilesTheEncoderCannotTakeAreRefusedWithAMessage)
{
    mediatest::WavFormat good;
    good.frames = 100;
    const auto silence = [](int, int) { return 0; };
    // Builds a WAV that differs from the good one in a single format field, so a refusal can be
    // put down to that field. The change is made on a copy, and good stays as it is for the next
    // row.
    auto with = [&](auto change) {
        mediatest::WavFormat s = good;
        change(s);
        return mediatest::MakeWav(s, silence);
    };
    std::vector<BYTE> noData = mediatest::MakeWav(good, silence);
    // The RIFF header takes 12 bytes and the format chunk 8 + 16, so the data chunk's id starts at
    // 12 + 24 = 36.
    noData[36] = 'x';   // the data chunk's id
    std::vector<BYTE> notRiff = mediatest::MakeWav(good, silence);
    // Byte 8 is the W of WAVE, after RIFF and its 4-byte size. The RIFF mark itself stays intact.
    notRiff[8] = 'X';
    std::vector<BYTE> shortData = mediatest::MakeWav(good, silence);
    // The header still declares 100 frames, so the sizes look right and the fault appears when the
    // samples are read.
    shortData.resize(shortData.size() - 10);
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        // A fragment looked for inside the logged text, so it must match the program's wording
        // letter for letter, odd spelling included.
        const char* message;
    };
    const Case cases[] = {
        {"block alignment 0", with([](auto& s) { s.blockAlign = 0; }), "block alignment is 0"},
        {"three channels", with([](auto& s) { s.channels = 3; }), "it has 3 channels"},
        {"24-bit", with([](auto& s) { s.bits = 24; }), "it has 24 bits a sample"},
        {"32-bit", with([](auto& s) { s.bits = 32; }), "it has 32 bits a sample"},
        {"alignment not matching", with([](auto& s) { s.blockAlign = 4; }), "does not match"},
        {"not PCM", with([](auto& s) { s.formatTag = 3; }), "Not a PCM file"},
        {"empty data", with([](auto& s) { s.frames = 0; }), "Size of data subchunk zero"},
        {"no data chunk", noData, "Can't assend out of data subchunk"},
        {"not RIFF WAVE", notRiff, "Can't locate a RIFF"},
        {"data cut short", shortData, "Problem reading data subchunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string path = File("bad.wav", c.bytes);
        // The previous case left the writer closed, hence the Restart above. One refusal must log
        // exactly one message, not a second one from a caller further up.
        EXPECT_FALSE(w.WriteWavSound(path.c_str(), 3));
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find(c.message), std::string::npos)
            << qxtest::Messages().Last().GetString();
    }
    Restart();
    EXPECT_FALSE(w.WriteWavSound(folder.File("gone.wav").c_str(), 3));
    ExpectAbandoned();
    // The whole text is compared here: the message carries the bare file name, not the scratch
    // folder's path.
    EXPECT_STREQ(qxtest::Messages().Last().GetString(), "Can't read sound file -- gone.wav");
}

TEST_F(SoundTags, Mp3DefineSoundCopiesEveryFrameAfterAnyGarbage)
{
    // Holds false starts on purpose. FF FF has the sync bits but names Layer I, FF E0 names a
    // reserved layer, and the last FF stands right before the first real frame. The search has to
    // move on byte by byte to find that frame.
    const std::vector<BYTE> garbage = {0x00, 0xFF, 0xFF, 0xE0, 0x12, 0xFF};
    const std::string mp3 = File("song.mp3", mediatest::MakeMpeg1Mp3(5, garbage));
    ASSERT_TRUE(w.WriteMp3Sound(mp3.c_str(), 8));
    const swftest::ReaderResult read = Finish();
    const std::string p = "tag[" + std::to_string(FindTag(read, "DefineSound")) + "].";
    EXPECT_EQ(read.Get(p + "Id"), "8");
    // MP3, 44,100 Hz, 16-bit, stereo
    EXPECT_EQ(read.Get(p + "FormatByte"), "2f");
    EXPECT_EQ(read.Get(p + "SampleCount"), std::to_string(5 * 1152));
    EXPECT_EQ(read.Get(p + "SeekSamples"), "0");
    // 5 x 417 = 2,085 bytes, so the six bytes of garbage are not copied. The sample count likewise
    // comes from the frames, 5 x 1,152 = 5,760.
    EXPECT_EQ(read.Get(p + "Mp3Bytes"), std::to_string(5 * 417));
}

TEST_F(SoundTags, MissingOrEmptyMp3StopsTheFileWithoutAHalfWrittenTag)
{
    struct Case
    {
        const char* name;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", folder.File("none.mp3"), "Can't read sound file -- none.mp3"},
        {"empty", File("empty.mp3", {}), "no MPEG audio Layer III frames -- empty.mp3"},
        {"no frames", File("text.mp3", std::vector<BYTE>(500, 'a')), "no MPEG audio Layer III frames -- text.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Taken after Restart, so it is the end of the movie's opening bytes. An unchanged
        // position after the refusal shows that no tag header or id was written before the frames
        // were looked for.
        const int before = w.GetBufferPosition();
        EXPECT_FALSE(w.WriteMp3Sound(c.path.c_str(), 4));
        EXPECT_EQ(w.GetBufferPosition(), before);
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find(c.message), std::string::npos)
            << qxtest::Messages().Last().GetString();
    }
}

TEST_F(SoundTags, Mp3FrameHeadersTable)
{
    struct Case
    {
        BYTE b[4] = {};
        BOOL valid = FALSE;
        // version is 1, 2 or 25, the last for MPEG 2.5. Rows with a refused header leave these
        // fields at 0, and the loop does not compare them.
        int version = 0, rate = 0, bitRate = 0, samples = 0, length = 0;
        BOOL stereo = FALSE;
    };
    // The length is samples / 8 x bit rate / sample rate, cut to a whole number, plus one byte if
    // padded: 144 x 128,000 / 44,100 = 417.96 gives 417, or 418 padded; 72 x 64,000 / 22,050 =
    // 208.98 gives 208; 72 x 64,000 / 12,000 gives 384.
    const Case cases[] = {
        {{0xFF, 0xFB, 0x90, 0x64}, TRUE, 1, 44100, 128000, 1152, 417, TRUE},
        {{0xFF, 0xFB, 0x92, 0xC4}, TRUE, 1, 44100, 128000, 1152, 418, FALSE},   // padded, mono
        {{0xFF, 0xF3, 0x80, 0xC4}, TRUE, 2, 22050, 64000, 576, 208, FALSE},
        {{0xFF, 0xE3, 0x84, 0x00}, TRUE, 25, 12000, 64000, 576, 384, TRUE},
        {{0xFF, 0xEB, 0x90, 0x64}, FALSE},   // reserved version
        {{0xFF, 0xFD, 0x90, 0x64}, FALSE},   // Layer II
        {{0xFF, 0xFB, 0x0C, 0x64}, FALSE},   // rate index 3, free bit rate
        {{0xFF, 0xFB, 0xF0, 0x64}, FALSE},   // bit-rate index 15
        {{0xFE, 0xFB, 0x90, 0x64}, FALSE},
    };
    for (const Case& c : cases) {
        Mp3FrameHeader h;
        ASSERT_EQ(ParseMp3FrameHeader(c.b, h), c.valid) << std::hex << int(c.b[1]) << int(c.b[2]);
        if (!c.valid)
            continue;
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.sampleRate, c.rate);
        EXPECT_EQ(h.bitRate, c.bitRate);
        EXPECT_EQ(h.Samples(), c.samples);
        EXPECT_EQ(h.Length(), c.length);
        EXPECT_EQ(h.bStereo, c.stereo);
    }
}

TEST_F(SoundTags, StreamPacesWholeMp3FramesToTheMovieFrames)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> file;
        int frameBytes;
        const char* head;        // rate, size, type, compression, rate, size, type
        // The sample rate divided by 12 movie frames a second, cut to a whole number: 22,050 / 12
        // = 1,837.5 becomes 1,837.
        int perFrame;
        // A block brings the stream up to the whole MP3 frames due so far. For MPEG-1, five movie
        // frames make 18,375 samples, or 15 MP3 frames; six make 22,050, or 19, so the sixth block
        // holds 4 instead of 3. The seventh gets the one frame left of 20.
        std::vector<std::pair<int, int>> blocks;   // (SampleCount, MP3 frames)
    };
    const Case cases[] = {
        // 44,100 Hz at 12 frames a second: 3,675 samples a frame.
        {"MPEG-1", mediatest::MakeMpeg1Mp3(20), 417, "3,1,1,2,3,1,1", 3675,
         {{3456, 3}, {3456, 3}, {3456, 3}, {3456, 3}, {3456, 3}, {4608, 4}, {1152, 1}}},
        // 22,050 Hz: 1,837 samples a frame.
        {"MPEG-2", mediatest::MakeMpeg2Mp3(12), 208, "2,1,0,2,2,1,0", 1837,
         {{1728, 3}, {1728, 3}, {1728, 3}, {1728, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const std::string path = File("stream.mp3", c.file);
        ASSERT_TRUE(w.OpenMp3Stream(path.c_str()));
        // Eight movie frames are more than either stream lasts (seven and four blocks), so the
        // writer reaches the end of the file and must close the stream by itself. The block is
        // written before ShowFrame because it belongs to the frame that ShowFrame ends.
        for (int frame = 0; frame < 8; ++frame) {
            w.WriteStreamSoundBlocks();
            w.WriteShowFrame();
        }
        EXPECT_FALSE(w.IsMp3StreamOpen());
        const swftest::ReaderResult read = Finish();
        const int head = FindTag(read, "SoundStreamHead");
        ASSERT_GE(head, 0);
        EXPECT_EQ(read.Get("tag[" + std::to_string(head) + "].Fields"), c.head);
        EXPECT_EQ(read.Get("tag[" + std::to_string(head) + "].SamplesPerFrame"), std::to_string(c.perFrame));
        // No latency field follows.
        EXPECT_EQ(read.Get("tag[" + std::to_string(head) + "].Length"), "4");
        int at = head;
        int total = 0;
        for (const auto& block : c.blocks) {
            // Searching from the tag after the last match walks the blocks in file order. The
            // search after the loop then proves that no extra block follows.
            at = FindTag(read, "SoundStreamBlock", at + 1);
            ASSERT_GE(at, 0);
            const std::string p = "tag[" + std::to_string(at) + "].";
            EXPECT_EQ(read.Get(p + "Mp3Bytes"), std::to_string(block.second * c.frameBytes));
            total += block.second;
            // The last block says what it holds; the others what is due.
            EXPECT_EQ(read.Get(p + "SampleCount"), std::to_string(block.first));
        }
        // No MP3 frame is lost or sent twice: 20 x 417 = 8,340 bytes and 12 x 208 = 2,496 bytes
        // are the whole files.
        EXPECT_EQ(total * c.frameBytes, static_cast<int>(c.file.size()));
        EXPECT_EQ(FindTag(read, "SoundStreamBlock", at + 1), -1);
    }
}

TEST_F(SoundTags, ButtonSoundsCarrySoundInfoOnlyForTheirSounds)
{
    const int start = w.GetBufferPosition();
    // Button 9, followed by pairs of sound id and loop count; the fourth state is left to its
    // default.
    w.WriteDefineButtonSound(9, 5, 0, 0, 0, 6, 3);
    w.CheckCapacity();
    const std::vector<BYTE> bytes(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition());
    // The first two bytes are the tag header, low byte first: code 17 x 64 + length 14 = 1,102 =
    // 0x044E. The length is 2 for the button id, then 3 + 2 + 5 + 2 for the four states. Flag 0x04
    // in a SOUNDINFO announces the 16-bit loop count after it; a state with sound id 0 has no
    // SOUNDINFO at all.
    const std::vector<BYTE> expected = {
        0x4E, 0x04, 0x09, 0x00,                           // DefineButtonSound 9 (14 bytes)
        0x05, 0x00, 0x00,                                 //  sound 5, SOUNDINFO without loops
        0x00, 0x00,                                       //  none
        0x06, 0x00, 0x04, 0x03, 0x00,                     //  sound 6, loops 3
        0x00, 0x00};                                      //  none
    EXPECT_EQ(bytes, expected);
}

TEST_F(SoundTags, BinaryDataOfAnySizeIsCopiedWhole)
{
    // The seed is fixed, so a failing run can be repeated with the same bytes.
    std::mt19937 random(3);
    // With its 6 bytes of id and reserved field, the empty record fits the short tag header, which
    // holds lengths below 63. The other two need the long form with a 32-bit length.
    for (size_t size : {size_t(0), size_t(1000), size_t(7'000'000)}) {
        SCOPED_TRACE(size);
        Restart();
        std::vector<BYTE> bytes(size);
        for (BYTE& b : bytes)
            b = static_cast<BYTE>(random());
        const std::string path = File("blob.bin", bytes);
        w.WriteDefineBinaryData(12, path.c_str());
        ASSERT_FALSE(w.HasFailed());
        const swftest::ReaderResult read = Finish();
        const std::string p = "tag[" + std::to_string(FindTag(read, "DefineBinaryData")) + "].";
        EXPECT_EQ(read.Get(p + "Id"), "12");
        EXPECT_EQ(read.Get(p + "Reserved"), "0");
        EXPECT_EQ(read.Get(p + "Length"), std::to_string(size));
        // adler-32 of the bytes
        unsigned a = 1, b = 0;
        // Both sums are reduced at each step, so b stays below 65,521 and b << 16 fits in 32 bits.
        // An empty file gives a = 1 and b = 0, so a sum of 1.
        for (BYTE x : bytes) {
            a = (a + x) % 65521;
            b = (b + a) % 65521;
        }
        EXPECT_EQ(read.Get(p + "Sum"), std::to_string(b << 16 | a));
    }
    // A file that cannot be opened leaves an empty record and the file goes on.
    Restart();
    // Unlike a missing sound file, which abandons the export, this logs one message and leaves the
    // writer open.
    w.WriteDefineBinaryData(13, folder.File("absent.bin").c_str());
    EXPECT_FALSE(w.HasFailed());
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    const swftest::ReaderResult read = Finish();
    const std::string p = "tag[" + std::to_string(FindTag(read, "DefineBinaryData")) + "].";
    EXPECT_EQ(read.Get(p + "Length"), "0");
}

TEST_F(SoundTags, CharacterIdsAboveSixteenBitsStopTheFile)
{
    mediatest::WavFormat format;
    format.frames = 10;
    const std::string wav = File("t.wav", mediatest::MakeWav(format, [](int, int) { return 0; }));
    const std::string mp3 = File("t.mp3", mediatest::MakeMpeg1Mp3(1));
    const std::string bin = File("t.bin", {1, 2, 3});
    const std::function<void(int)> writes[] = {
        [&](int id) { w.WriteWavSound(wav.c_str(), id); },
        [&](int id) { w.WriteMp3Sound(mp3.c_str(), id); },
        [&](int id) { w.WriteDefineBinaryData(id, bin.c_str()); },
    };
    for (const auto& write : writes) {
        Restart();
        // The highest id that fits in 16 bits. It must pass silently, because the count of one
        // message below covers both writes.
        write(65535);
        EXPECT_FALSE(w.HasFailed());
        write(65536);
        ExpectAbandoned();
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find("65,535"), std::string::npos);
    }
}

TEST_F(SoundTags, ComponentLibraryActionsAreCopiedFromThePlainOrCompressedFile)
{
    // The program folder of the test: a scratch folder holding Bin/.
    std::unique_ptr<CZivApp> pOwnApp;
    // An application object may already exist in the test process, so one is made just when there
    // is none; it then lives until the end of this test.
    if (!AfxGetApp())
        pOwnApp = std::make_unique<CZivApp>();
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(pApp, nullptr);
    // The application object can outlive this test, so its folder is put back at the end.
    const CString savedFolder = pApp->m_strProgramFolder;
    pApp->m_strProgramFolder = folder.File("program").c_str();
    std::filesystem::create_directories(folder.File("program/Bin"));
    w.SetProgramFolder(pApp->m_strProgramFolder);

    // A library: 32 bytes before its actions, the actions, 5 bytes after.
    auto library = [](bool bCompressed, const std::vector<BYTE>& actions) {
        std::vector<BYTE> body;
        // 24 filler bytes after the 8-byte file header make up the 32 bytes that are skipped.
        for (int i = 0; i < 24; ++i)
            body.push_back(0x77);
        for (BYTE b : actions)
            body.push_back(b);
        // A zero that ends the action list, then a ShowFrame tag (40 00) and an End tag (00 00).
        // For actions7 the file unpacks to 8 + 24 + 7 + 5 = 44 bytes, and 44 - 32 - 5 leaves the 7
        // to copy.
        for (BYTE b : {0x00, 0x40, 0x00, 0x00, 0x00})
            body.push_back(b);
        std::vector<BYTE> file = {static_cast<BYTE>(bCompressed ? 'C' : 'F'), 'W', 'S', 7};
        // The size field counts the unpacked file with its header, in the compressed form too.
        // Compression covers just what follows the first 8 bytes.
        mediatest::Put32(file, static_cast<unsigned>(body.size() + 8));
        if (!bCompressed) {
            file.insert(file.end(), body.begin(), body.end());
            return file;
        }
        // Short data can grow when packed, so the buffer gets 64 spare bytes. ZlibCompress2 takes
        // the room in length and returns the packed size there.
        std::vector<BYTE> packed(body.size() + 64);
        ULONG length = static_cast<ULONG>(packed.size());
        ZlibCompress2(packed.data(), &length, body.data(), static_cast<ULONG>(body.size()), 9);
        file.insert(file.end(), packed.begin(), packed.begin() + length);
        return file;
    };
    const std::vector<BYTE> actions7 = {0x96, 0x02, 0x00, 0x08, 0x00, 0x1C, 0x07};
    const std::vector<BYTE> actions6 = {0x06, 0x07};
    struct Case
    {
        const char* name;
        int version;
        // An empty vector means that the file is not put in the folder.
        std::vector<BYTE> file6, file7;
        std::vector<BYTE> copied;
        const char* message;   // null: none
    };
    std::vector<BYTE> damaged = library(true, actions7);
    // The cut takes the 4-byte checksum of the zlib data and the last two bytes before it, while
    // the header stays whole.
    damaged.resize(damaged.size() - 6);
    std::vector<BYTE> notSwf = library(false, actions7);
    notSwf[0] = 'Z';
    const std::vector<BYTE> tooShort = {'F', 'W', 'S', 7, 20, 0, 0, 0, 1, 2, 3};
    // Version 6 reads the first file, versions 7 and 8 the second. Where both exist they hold
    // different actions, so reading the wrong one shows in the copied bytes. Damaged data copies
    // nothing and logs nothing.
    const Case cases[] = {
        {"plain, version 8", 8, library(false, actions6), library(false, actions7), actions7, nullptr},
        {"compressed, version 7", 7, {}, library(true, actions7), actions7, nullptr},
        {"version 6", 6, library(true, actions6), library(false, actions7), actions6, nullptr},
        {"missing", 7, {}, {}, {}, "ERROR: Can't open file"},
        {"not a SWF", 7, {}, notSwf, {}, "Illegal Header - not a Shockwave Flash File"},
        {"too short", 7, {}, tooShort, {}, "File size is too short"},
        {"damaged data", 7, {}, damaged, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart is not used because it begins a movie without the case's version.
        w.Close(TRUE);
        mediatest::BeginMovie(w, c.version);
        qxtest::Messages().Clear();
        // Files of the previous case must not answer for a missing one. Removing a file that does
        // not exist is no error.
        std::filesystem::remove(folder.File("program/Bin/zcomponents6.swf"));
        std::filesystem::remove(folder.File("program/Bin/zcomponents7.swf"));
        if (!c.file6.empty())
            mediatest::WriteBytes(folder.File("program/Bin/zcomponents6.swf"), c.file6);
        if (!c.file7.empty())
            mediatest::WriteBytes(folder.File("program/Bin/zcomponents7.swf"), c.file7);
        const int start = w.GetBufferPosition();
        EXPECT_EQ(w.WriteComponentLibrary(), c.copied.empty() ? FALSE : TRUE);
        // When the library cannot be used, copied is empty, so this also checks that nothing was
        // added to the buffer.
        EXPECT_EQ(std::vector<BYTE>(w.GetBuffer() + start, w.GetBuffer() + w.GetBufferPosition()), c.copied);
        if (c.message) {
            ASSERT_EQ(qxtest::Messages().Count(), 1u);
            EXPECT_NE(std::string(qxtest::Messages().Last().GetString()).find(c.message), std::string::npos);
        } else {
            EXPECT_EQ(qxtest::Messages().Count(), 0u);
        }
        // The export goes on.
        EXPECT_FALSE(w.HasFailed());
    }
    w.SetProgramFolder(CString());
    pApp->m_strProgramFolder = savedFolder;
}

} // namespace
