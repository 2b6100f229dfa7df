// A WAV sound's preview: Load without its information mode plays the whole
// data chunk once, at the file's rate and layout, through the program's one
// sound output, and returns at once. A test output records what it was
// given; a second preview or an information read stops the first; what
// cannot be played is refused with its message and leaves the output
// closed. The desktop's own output, which a machine without sound lacks,
// either plays or says so without waiting.
#include "media/WavSound.h"
#include "platform/WaveOut.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

// What the test output was asked, and how it answers.
struct OutputLog
{
    std::vector<std::string> calls;   // "supports", "open", "play", "close"
    WaveOutFormat format;
    std::vector<BYTE> played;
    bool bOpen = false;
    bool bRefuseFormat = false, bFailOpen = false, bFailPlay = false;
    // A file whose presence is noted when the output closes.
    std::filesystem::path watched;
    bool bWatchedAtClose = false;
};

class RecordingOutput : public CWaveOutput
{
public:
    explicit RecordingOutput(OutputLog& log) : m_log(log) {}
    bool Supports(const WaveOutFormat&) override
    {
        m_log.calls.push_back("supports");
        return !m_log.bRefuseFormat;
    }
    bool Open(const WaveOutFormat& format) override
    {
        m_log.calls.push_back("open");
        m_log.format = format;
        m_log.bOpen = !m_log.bFailOpen;
        return m_log.bOpen;
    }
    bool Play(std::vector<BYTE> samples) override
    {
        m_log.calls.push_back("play");
        m_log.played = std::move(samples);
        return !m_log.bFailPlay;
    }
    void Close() override
    {
        if (m_log.bOpen)
            m_log.calls.push_back("close");
        m_log.bOpen = false;
        if (!m_log.watched.empty())
            m_log.bWatchedAtClose = std::filesystem::exists(m_log.watched);
    }
    bool IsOpen() const override { return m_log.bOpen; }

private:
    OutputLog& m_log;
};

// A WAV file of the layout whose data chunk is the given bytes.
std::string WavWithData(unsigned channels, uint32_t rate, unsigned bits, const std::vector<BYTE>& data)
{
    std::string file = qxtest::WavBytes(1, channels, rate, bits, static_cast<uint32_t>(data.size()));
    file.replace(file.size() - data.size(), data.size(), reinterpret_cast<const char*>(data.data()), data.size());
    return file;
}

// A sine of the layout, frames long, as little-endian sample bytes.
std::vector<BYTE> Tone(unsigned channels, unsigned bits, int frames)
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < frames; ++i)
        for (unsigned c = 0; c < channels; ++c) {
            const double v = std::sin(i * (0.05 + 0.03 * c)) * 0.8;
            if (bits == 8) {
                bytes.push_back(static_cast<BYTE>(128 + std::lround(v * 127)));
            } else {
                const int s = static_cast<int>(std::lround(v * 32767));
                bytes.push_back(static_cast<BYTE>(s & 0xFF));
                bytes.push_back(static_cast<BYTE>(s >> 8 & 0xFF));
            }
        }
    return bytes;
}

class WavPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("qx_wav_preview_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        CWaveOut::SetOutput(std::make_unique<RecordingOutput>(m_log));
    }
    void TearDown() override
    {
        CWaveOut::SetOutput(nullptr);
        CWaveOut::Stop();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    CString Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return CString((m_folder / name).string().c_str());
    }
    // "sox stat" of a file; empty when sox is not installed.
    static QString SoxStat(const QStringList& input)
    {
        if (QStandardPaths::findExecutable("sox").isEmpty())
            return QString();
        QProcess sox;
        sox.start("sox", input + QStringList{"-n", "stat"});
        EXPECT_TRUE(sox.waitForFinished(30000));
        EXPECT_EQ(0, sox.exitCode()) << sox.readAllStandardError().toStdString();
        return QString::fromUtf8(sox.readAllStandardError());
    }

    OutputLog m_log;
    fs::path m_folder;
};

// Every layout the output takes is played whole, as the file holds it; a
// partial frame at the end of the data is left out.
TEST_F(WavPreview, ThePreviewPlaysTheFileAsItIs)
{
    struct Case
    {
        const char* name;
        unsigned channels, bits;
        int rate, frames;
        int extraBytes;   // after the last whole frame
    };
    const Case cases[] = {
        {"stereo16.wav", 2, 16, 44100, 44100, 0},
        {"mono8.wav", 1, 8, 11025, 5000, 0},
        {"stereo8.wav", 2, 8, 22050, 3001, 0},
        {"mono16-odd.wav", 1, 16, 22050, 2205, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log = OutputLog();
        Messages().Clear();
        std::vector<BYTE> data = Tone(c.channels, c.bits, c.frames);
        const std::vector<BYTE> frames = data;
        data.insert(data.end(), c.extraBytes, BYTE{0x7F});
        const CString path = Write(c.name, WavWithData(c.channels, c.rate, c.bits, data));
        CWavSound sound(path);
        ASSERT_TRUE(sound.Load(nullptr, 0)) << Messages().Texts();
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ((std::vector<std::string>{"supports", "open", "play"}), m_log.calls);
        EXPECT_TRUE(CWaveOut::IsOpen());
        EXPECT_EQ(c.rate, m_log.format.sampleRate);
        EXPECT_EQ(static_cast<int>(c.channels), m_log.format.channels);
        EXPECT_EQ(static_cast<int>(c.bits), m_log.format.bitsPerSample);
        EXPECT_TRUE(m_log.played == frames) << m_log.played.size() << " bytes played of " << frames.size();
        EXPECT_EQ(c.rate, sound.m_nSampleRate);
        EXPECT_FLOAT_EQ(static_cast<float>(c.frames) / static_cast<float>(c.rate), sound.m_fDuration);

        // sox reads the file and what was played alike.
        if (c.extraBytes == 0) {
            const QString raw = QString::fromStdString((m_folder / "played.raw").string());
            std::ofstream(raw.toStdString(), std::ios::binary)
                .write(reinterpret_cast<const char*>(m_log.played.data()), static_cast<long>(m_log.played.size()));
            const QString ofFile = SoxStat({QString(path.GetString())});
            const QString ofPlayed = SoxStat({"-t", "raw", "-r", QString::number(c.rate), "-e",
                                              c.bits == 8 ? "unsigned-integer" : "signed-integer", "-b",
                                              QString::number(c.bits), "-c", QString::number(c.channels), raw});
            EXPECT_EQ(ofFile.toStdString(), ofPlayed.toStdString());
            if (!ofFile.isEmpty()) {
                EXPECT_TRUE(ofFile.contains("Samples read")) << ofFile.toStdString();
            }
        }
    }
}

// One preview at a time: a second one, an information read and the stop the
// export asks for each end the one that plays.
TEST_F(WavPreview, APreviewStopsWhenAnotherStartsOrTheFileIsRead)
{
    const std::vector<BYTE> first = Tone(1, 16, 1000), second = Tone(2, 8, 700);
    CWavSound a(Write("a.wav", WavWithData(1, 22050, 16, first)));
    CWavSound b(Write("b.wav", WavWithData(2, 11025, 8, second)));
    ASSERT_TRUE(a.Load(nullptr, 0));
    ASSERT_TRUE(b.Load(nullptr, 0));
    EXPECT_EQ((std::vector<std::string>{"supports", "open", "play", "close", "supports", "open", "play"}),
              m_log.calls);
    EXPECT_TRUE(m_log.played == second);
    EXPECT_EQ(11025, m_log.format.sampleRate);

    m_log.calls.clear();
    ASSERT_TRUE(a.Load(nullptr, 1));
    EXPECT_EQ((std::vector<std::string>{"close", "supports"}), m_log.calls);
    EXPECT_FALSE(CWaveOut::IsOpen());

    ASSERT_TRUE(a.Load(nullptr, 0));
    m_log.calls.clear();
    CSwfSound::StopPlayback();
    EXPECT_EQ((std::vector<std::string>{"close"}), m_log.calls);
    EXPECT_FALSE(CWaveOut::IsOpen());
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
}

// File > Export SWF... stops a preview that still plays before it writes
// the file.
TEST_F(WavPreview, TheSwfExportStopsAPlayingPreviewFirst)
{
    qxtest::ProgramWindow w;
    CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
    CWavSound sound(Write("long.wav", WavWithData(2, 22050, 16, Tone(2, 16, 22050))));
    ASSERT_TRUE(sound.Load(w.Doc(), 0)) << Messages().Texts();
    ASSERT_TRUE(CWaveOut::IsOpen());
    m_log.calls.clear();
    m_log.watched = m_folder / "movie.swf";
    qxtest::Choosers().QueuePath(m_log.watched.string().c_str());
    ASSERT_TRUE(w.ChooseMenu(CZivDoc::kCmdExportSwf));
    CFileDialog::SetResponder(nullptr);
    qxtest::Choosers().Clear();
    EXPECT_TRUE(fs::exists(m_log.watched));
    EXPECT_EQ((std::vector<std::string>{"close"}), m_log.calls);
    EXPECT_FALSE(m_log.bWatchedAtClose) << "the output closed only after the file was written";
    EXPECT_FALSE(CWaveOut::IsOpen());
}

// What the output refuses: the message, the answer, the output closed; a
// format it cannot play is refused by the information read too and leaves
// the asset as it was.
TEST_F(WavPreview, WhatCannotBePlayedIsRefusedAndClosed)
{
    struct Case
    {
        const char* name;
        int infoOnly;
        bool bRefuseFormat, bFailOpen, bFailPlay;
        const char* message;
        bool bRateStored;
    };
    const Case cases[] = {
        {"format refused, reading", 1, true, false, false, "Waveform output device doesn't support format", false},
        {"format refused, playing", 0, true, false, false, "Waveform output device doesn't support format", false},
        {"no output", 0, false, true, false, "Problem opening output device", true},
        {"will not start", 0, false, false, true, "Problem with waveOutWrite return", true},
    };
    const CString path = Write("tone.wav", WavWithData(2, 44100, 16, Tone(2, 16, 441)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log = OutputLog();
        m_log.bRefuseFormat = c.bRefuseFormat;
        m_log.bFailOpen = c.bFailOpen;
        m_log.bFailPlay = c.bFailPlay;
        Messages().Clear();
        CWavSound sound(path);
        EXPECT_FALSE(sound.Load(nullptr, c.infoOnly));
        EXPECT_EQ(Messages().Texts(), std::string(c.message) + "\n");
        EXPECT_FALSE(CWaveOut::IsOpen());
        EXPECT_EQ(c.bRateStored ? 44100 : 0, sound.m_nSampleRate);
        if (c.bFailPlay) {
            ASSERT_FALSE(m_log.calls.empty());
            EXPECT_EQ("close", m_log.calls.back());
        }
    }
}

// A data chunk that runs past the end of the file: the information read
// takes the length from the chunk's size; playing reads the samples and is
// refused, the output left closed.
TEST_F(WavPreview, ADataChunkCutShortIsFoundOnlyByPlaying)
{
    struct Case
    {
        int infoOnly;
        BOOL bLoaded;
        const char* messages;
    };
    const Case cases[] = {
        {1, TRUE, ""},
        {0, FALSE, "Can't read waveform data subchunk\n"},
    };
    // One second of 16-bit stereo at 44,100 Hz, of which 400 bytes are there.
    const std::string whole = WavWithData(2, 44100, 16, Tone(2, 16, 44100));
    const CString path = Write("cut.wav", whole.substr(0, whole.size() - 176000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infoOnly);
        m_log = OutputLog();
        Messages().Clear();
        CWavSound sound(path);
        EXPECT_EQ(c.bLoaded, sound.Load(nullptr, c.infoOnly));
        EXPECT_EQ(Messages().Texts(), c.messages);
        EXPECT_EQ(44100, sound.m_nSampleRate);
        EXPECT_FLOAT_EQ(1.0f, sound.m_fDuration);
        EXPECT_FALSE(CWaveOut::IsOpen());
    }
}

// The desktop's output: where the machine has one the sound plays while
// Load has long returned; where it has none the preview says so. Either way
// nothing waits for the sound and the stop closes the output.
TEST_F(WavPreview, TheDesktopOutputPlaysOrSaysItCannot)
{
    CWaveOut::SetOutput(nullptr);
    // Three seconds of sound.
    CWavSound sound(Write("long.wav", WavWithData(2, 22050, 16, Tone(2, 16, 3 * 22050))));
    QElapsedTimer clock;
    clock.start();
    const BOOL bPlayed = sound.Load(nullptr, 0);
    EXPECT_LT(clock.elapsed(), 2000);
    if (bPlayed) {
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_TRUE(CWaveOut::IsOpen());
    } else {
        EXPECT_EQ(Messages().Texts(), "Problem opening output device\n");
        EXPECT_FALSE(CWaveOut::IsOpen());
    }
    CSwfSound::StopPlayback();
    EXPECT_FALSE(CWaveOut::IsOpen());
    if (!bPlayed)
        return;
    // A short sound (0.2 s) closes the output by itself once it has been
    // heard, not as soon as the sound server holds it.
    CWavSound blip(Write("blip.wav", WavWithData(1, 22050, 16, Tone(1, 16, 4410))));
    clock.restart();
    ASSERT_TRUE(blip.Load(nullptr, 0)) << Messages().Texts();
    while (CWaveOut::IsOpen() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(CWaveOut::IsOpen());
    EXPECT_GE(clock.elapsed(), 200);
}

} // namespace
