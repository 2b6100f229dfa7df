// What a sound file tells when the author chooses it on the Sound page of
// the frame events dialog (F8): a PCM WAV file its rate and length from its
// format and data chunks, an MP3 file from one pass over its frames; a file
// the program cannot use is refused with the reason and becomes no sound.
#include "actions/dialogs/FrameActionsDlg.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;
using Page = CFrameSoundPage;

using qxtest::Mp3Frames;
using qxtest::WavBytes;

class SoundFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<qxtest::ProgramWindow>(QX_SKILL_ADVANCED);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return qxtest::Choosers().Answer(dialog); });
        m_folder = fs::temp_directory_path() / ("qx_sound_files_" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        qxtest::Choosers().Clear();
        m_w.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Chooses the file on the Sound page of the current key frame; the
    // length the page shows then.
    CString Choose(const fs::path& file)
    {
        qxtest::Choosers().QueuePath(file.string().c_str());
        CString length;
        CDialog::SetModalDriver([&](CDialog& d) {
            auto& events = dynamic_cast<CFrameEvents&>(d);
            events.m_Sheet.SetActivePage(1);
            Page& page = events.m_Sheet.m_SoundPage;
            qxtest::Click(page, Page::IDC_CHOOSE);
            page.GetDlgItemText(Page::IDC_LENGTH, length);
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        m_w->PressKey(Qt::Key_F8);
        return length;
    }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return m_folder / name;
    }

    std::unique_ptr<qxtest::ProgramWindow> m_w;
    fs::path m_folder;
};

TEST_F(SoundFiles, TheFileGivesRateAndLengthOrIsRefused)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* length;   // shown; null when refused
        const char* message;
    };
    const Case cases[] = {
        {"stereo.wav", WavBytes(1, 2, 44100, 16, 176400), "  1.0 s, 44.1 kHz", ""},
        {"mono8.wav", WavBytes(1, 1, 11025, 8, 11025), "  1.0 s, 11.0 kHz", ""},
        {"float.wav", WavBytes(3, 2, 44100, 32, 352800), nullptr, "Not a PCM file. Format is IEEE_FLOAT."},
        {"tag99.wav", WavBytes(99, 2, 44100, 16, 100), nullptr, "Not a PCM file. Wave format unknown."},
        {"aiff.wav", std::string("RIFF\x04\0\0\0AIFF", 12), nullptr, "Can't locate a RIFF"},
        {"empty.wav", WavBytes(1, 2, 44100, 16, 0), nullptr, "Size of data zero"},
        // The data chunk runs past the end of the file: its size gives the
        // length, its samples are read only for playing.
        {"cut.wav", WavBytes(1, 2, 44100, 16, 176400).substr(0, 144), "  1.0 s, 44.1 kHz", ""},
        {"surround.wav", WavBytes(1, 6, 44100, 16, 1200), nullptr, "Waveform output device doesn't support format"},
        // 417,000 bytes of frames x 8 / 128,000 bit/s.
        {"frames.mp3", Mp3Frames(1000), " 26.1 s, 44.1 kHz", ""},
        {"layer2.mp3", Mp3Frames(10, "\xFF\xFD\x90\x00"), nullptr,
         "No MPEG audio Layer III frame was found in the sound file."},
        {"nothing.mp3", "", nullptr, "No MPEG audio Layer III frame was found in the sound file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        const CString shown = Choose(Write(c.name, c.bytes));
        CKeyFrame* pFrame = m_w->Doc()->GetKeyFrame(0);
        if (c.length) {
            ASSERT_EQ(1, pFrame->GetSoundCount()) << Messages().Texts();
            EXPECT_EQ(shown, CString(c.length));
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            pFrame->RemoveSoundAt(0, m_w->Doc()->GetCurrentMovie());
        } else {
            EXPECT_EQ(0, pFrame->GetSoundCount());
            EXPECT_EQ(Messages().Last(), CString(c.message));
        }
    }
    // The duration itself, not only its rounding on the page.
    Choose(Write("again.mp3", Mp3Frames(1000)));
    ASSERT_EQ(1, m_w->Doc()->GetKeyFrame(0)->GetSoundCount());
    EXPECT_FLOAT_EQ(m_w->Doc()->GetKeyFrame(0)->GetSound(0)->m_fDuration, 26.0625f);
}

// Every control of the Sound page shows whole inside the frame events
// dialog: none lies beyond the part of the page that the sheet shows.
TEST_F(SoundFiles, TheSoundPagesControlsAllShowInTheDialog)
{
    std::vector<std::string> outside;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto& events = dynamic_cast<CFrameEvents&>(d);
        events.m_Sheet.SetActivePage(1);
        Page& page = events.m_Sheet.m_SoundPage;
        CRect shown;
        d.GetClientRect(&shown);
        d.ClientToScreen(&shown);
        for (UINT nID : {Page::IDC_FILE, Page::IDC_CHOOSE, Page::IDC_REMOVE, Page::IDC_PLAY, Page::IDC_EDIT,
                         Page::IDC_LENGTH, Page::IDC_LOOPS_LABEL, Page::IDC_LOOPS, Page::IDC_STREAM, Page::IDC_HELP}) {
            CWnd* pControl = page.GetDlgItem(nID);
            if (!pControl)
                continue;
            CRect rc;
            pControl->GetWindowRect(&rc);
            if (rc.left < shown.left || rc.top < shown.top || rc.right > shown.right || rc.bottom > shown.bottom)
                outside.push_back(std::to_string(nID));
        }
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    m_w->PressKey(Qt::Key_F8);
    EXPECT_EQ(std::vector<std::string>{}, outside);
}

// A file the encoder made: the length agrees with ffprobe's to within a frame.
TEST_F(SoundFiles, AnEncodedMp3LastsAsLongAsItsFramesSay)
{
    // Three seconds of 16-bit stereo at 44,100 Hz.
    const fs::path wav = Write("tone.wav", WavBytes(1, 2, 44100, 16, 3 * 176400)), mp3 = m_folder / "tone.mp3";
    QProcess lame, probe;
    lame.start("lame", {"--quiet", "-b", "128", "--cbr", "-t", QString::fromStdString(wav.string()),
                        QString::fromStdString(mp3.string())});
    ASSERT_TRUE(lame.waitForFinished(30000) && lame.exitCode() == 0) << "lame must be installed";
    probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0",
                            QString::fromStdString(mp3.string())});
    ASSERT_TRUE(probe.waitForFinished(30000) && probe.exitCode() == 0);
    const double probed = probe.readAllStandardOutput().trimmed().toDouble();
    Choose(mp3);
    ASSERT_EQ(1, m_w->Doc()->GetKeyFrame(0)->GetSoundCount()) << Messages().Texts();
    const CSwfSound* pSound = m_w->Doc()->GetKeyFrame(0)->GetSound(0);
    EXPECT_EQ(44100, pSound->m_nSampleRate);
    EXPECT_NEAR(pSound->m_fDuration, probed, 1152.0 / 44100.0);
}

} // namespace
