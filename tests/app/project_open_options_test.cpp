// Opening a project through File > Open: the plain copy of an expanded
// compressed project that the option file asks for, and the sound kinds
// that the "Cannot Find File" dialog offers for a missing sound at each
// skill level.
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "file/dialogs/MissingFileDlg.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "model/KeyFrame.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "platform/UserFolders.h"
#include "platform/WaveOut.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SoundFiles.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

namespace project_open_options_test {

using namespace qxtest;
namespace fs = std::filesystem;

std::string ContentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ProjectOpenOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
    }
    CString Path(const char* name) const { return CString(m_dir.filePath(name).toUtf8().constData()); }
    static void Choose(DocumentWindow& w, UINT nID)
    {
        if (w.Doc()->IsModified())
            Messages().QueueAnswer(IDNO);
        ASSERT_TRUE(w.ChooseMenu(nID)) << nID;
    }

    QTemporaryDir m_dir;
};

// A machine with no sound output: the output knows no format and cannot
// be opened. It records whether anything was asked of it.
class SilentMachineOutput : public CWaveOutput
{
public:
    explicit SilentMachineOutput(int& asked) : m_asked(asked) {}
    bool Supports(const WaveOutFormat&) override { return ++m_asked, false; }
    bool Open(const WaveOutFormat&) override { return ++m_asked, false; }
    bool Play(std::vector<BYTE>) override { return ++m_asked, false; }
    void Close() override {}
    bool IsOpen() const override { return false; }

private:
    int& m_asked;
};

// A project whose key frame plays a WAV or an MP3 sound, opened on a
// machine with no sound output: nothing plays and nothing is said (no test
// page is written for the MP3), the sound stays on its key frame, and the
// SWF export writes it.
TEST_F(ProjectOpenOptionsTest, SoundsOpenSilentlyAndExportWhereNothingCanPlayThem)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::string bytes;
        std::function<CSwfSound*(const CString&)> make;
    };
    const Case cases[] = {
        {"WAV", "drum.wav", WavBytes(1, 1, 22050, 16, 4410), [](const CString& f) { return new CWavSound(f); }},
        {"MP3", "tune.mp3", Mp3Frames(20), [](const CString& f) { return new CMP3Sound(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString sound = Path(c.file), project = Path("drum.ziv"), movie = Path("drum.swf");
        std::ofstream(sound.GetString(), std::ios::binary) << c.bytes;
        DocumentWindow w;
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
        CSwfSound* pSound = c.make(sound);
        pSound->SetName("drum");
        w.Doc()->AddSound(pSound);
        w.Doc()->GetKeyFrame(0)->AddSound(pSound);
        Choosers().QueuePath(project);
        Choose(w, ID_FILE_SAVE_AS);
        Choose(w, ID_FILE_NEW);

        int asked = 0;
        CWaveOut::SetOutput(std::make_unique<SilentMachineOutput>(asked));
        Messages().Clear();
        std::filesystem::remove(QxPreviewMoviePath().GetString());
        std::filesystem::remove(QxPreviewPagePath().GetString());
        Choosers().QueuePath(project);
        Choose(w, ID_FILE_OPEN);
        EXPECT_EQ(project, w.Doc()->GetPathName());
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(0, asked) << "opening asked the sound output";
        EXPECT_FALSE(std::filesystem::exists(QxPreviewMoviePath().GetString())) << "opening played the sound";
        EXPECT_FALSE(std::filesystem::exists(QxPreviewPagePath().GetString())) << "opening played the sound";
        ASSERT_EQ(1, w.Doc()->GetKeyFrame(0)->GetSoundCount());
        EXPECT_FALSE(w.Doc()->GetKeyFrame(0)->GetSound(0)->IsMissing());

        w.Doc()->m_bCompressSwf = 0;
        Choosers().QueuePath(movie);
        ASSERT_TRUE(w.ChooseMenu(CZivDoc::kCmdExportSwf));
        CWaveOut::SetOutput(nullptr);
        int sounds = 0;
        for (const swftest::SwfTag& tag : swftest::TagListOf(swftest::ReadAll(movie.GetString())))
            sounds += tag.code == 14;   // DefineSound
        EXPECT_EQ(1, sounds);
        CFileDialog::SetResponder(nullptr);
    }
}

// "MakeAsciiZiv": a compressed project opened leaves a copy of its
// expansion as "~ascii.ziv" beside "~temp.ziv"; without the option, or for a
// plain project, there is none. A copy that cannot be made is said, and the
// project opens all the same.
TEST_F(ProjectOpenOptionsTest, AnExpandedProjectLeavesAPlainCopyWhenTheOptionAsks)
{
    DocumentWindow w;
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    const CString packed = Path("packed.ziv"), plain = Path("plain.ziv");
    w.Doc()->AppendNewKeyFrame();
    for (const CString& path : {packed, plain}) {
        w.Doc()->m_bSaveCompressed = path == packed;
        Choosers().QueuePath(path);
        Choose(w, ID_FILE_SAVE_AS);
    }
    ASSERT_EQ("\x1f\x8b", ContentOf(packed.GetString()).substr(0, 2));
    const fs::path folder = UserFolders::TempFolder().GetString();
    const fs::path copy = folder / "~ascii.ziv", expansion = folder / "~temp.ziv";

    struct Case
    {
        const char* name;
        BOOL bOption;
        CString project;
        bool bBlocked;   // a folder stands where the copy goes
        bool bCopy;
    };
    const Case cases[] = {
        {"compressed, option on", 1, packed, false, true},
        {"compressed, option off", 0, packed, false, false},
        {"plain, option on", 1, plain, false, false},
        {"compressed, the copy cannot be made", 1, packed, true, false},
    };
    const BOOL bSavedOption = pApp->m_bMakeAsciiZiv;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(copy);
        if (c.bBlocked) {
            fs::create_directories(copy);
            std::ofstream(copy / "keep") << "x";
        }
        pApp->m_bMakeAsciiZiv = c.bOption;
        Choose(w, ID_FILE_NEW);
        Messages().Clear();
        Choosers().QueuePath(c.project);
        Choose(w, ID_FILE_OPEN);
        EXPECT_EQ(c.project, w.Doc()->GetPathName());
        EXPECT_EQ(2, w.Doc()->GetKeyFrameCount());
        if (c.bBlocked) {
            ASSERT_EQ(2u, Messages().Count());
            EXPECT_EQ(0, Messages().Messages()[0].text.Find("CopyFile failed with error "))
                << Messages().Messages()[0].text.GetString();
            EXPECT_EQ("Could not create the file", Messages().Last());
            EXPECT_TRUE(fs::is_directory(copy));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
            EXPECT_EQ(c.bCopy, fs::is_regular_file(copy));
        }
        if (c.bCopy) {
            const std::string text = ContentOf(copy);
            EXPECT_EQ(ContentOf(expansion), text);
            EXPECT_EQ("$v$", text.substr(0, 3));
        }
    }
    pApp->m_bMakeAsciiZiv = bSavedOption;
    fs::remove_all(copy);
}

// A sound of the project that is not where the project says: its dialog's
// "..." offers MP3 and WAV files, and OGG files too at the two HTML5 levels.
TEST_F(ProjectOpenOptionsTest, TheMissingSoundsBrowserOffersTheSoundsOfTheLevel)
{
    const char* const plainKinds = "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||";
    const char* const withOgg = "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||";
    struct Case
    {
        int nLevel;
        const char* filter;
    };
    const Case cases[] = {
        {QX_SKILL_ADVANCED, plainKinds},
        {QX_SKILL_HTML5_KEYFRAMES, withOgg},
        {QX_SKILL_JQUERY_MOBILE, withOgg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLevel);
        const CString wav = Path("drum.wav"), project = Path("with_sound.ziv");
        std::ofstream(wav.GetString(), std::ios::binary) << "RIFF";
        DocumentWindow w(c.nLevel);
        CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); });
        auto* pSound = new CWavSound(wav);
        pSound->SetName("drum");
        w.Doc()->AddSound(pSound);
        w.Doc()->GetKeyFrame(0)->AddSound(pSound);
        Choosers().QueuePath(project);
        Choose(w, ID_FILE_SAVE_AS);
        ASSERT_EQ(project, w.Doc()->GetPathName());
        fs::remove(wav.GetString());
        Choose(w, ID_FILE_NEW);

        int shown = 0;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (!dynamic_cast<CCantFindFile*>(&d))
                return;
            ++shown;
            Click(d, CCantFindFile::IDC_BROWSE);
            Click(d, IDCANCEL);
        });
        Choosers().Clear();
        Choosers().QueuePath(project);
        Choose(w, ID_FILE_OPEN);
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(project, w.Doc()->GetPathName());
        EXPECT_EQ(1, shown);
        ASSERT_EQ(2u, Choosers().Count());
        EXPECT_EQ(CString(c.filter), Choosers().Choosers()[1].filter);
    }
}

} // namespace project_open_options_test
