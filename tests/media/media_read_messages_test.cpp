// What the sound reads of an open tell about the sounds of the media fuzz
// seeds and its findings and about files crafted to go wrong: each file is
// read as a WAV, an MP3 and an Ogg sound of a project no window knows, the
// way an opened project's sounds are read (the reader finds the file, then
// the project loads what it must know of it for the export), with no main
// window, no document and no application object; its messages in the run's
// report as the boxes showed them, kept in media-read-messages.txt beside
// this test (support/RoadReplay.h). The project is a project file on its
// own; the window's document, made without a window, must read alike.
#include "app/ZivDoc.h"
#include "media/MP3Sound.h"
#include "media/OggSound.h"
#include "media/WavSound.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/ProjectSeeds.h"
#include "support/RoadReplay.h"
#include "support/SoundFiles.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media_read_messages {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

// The record kinds a project keeps a sound under.
const struct
{
    const char* name;
    std::function<CSwfSound*(const CString& file)> make;
} kKinds[] = {
    {"wav", [](const CString& file) -> CSwfSound* { return new CWavSound(file); }},
    {"mp3", [](const CString& file) -> CSwfSound* { return new CMP3Sound(file); }},
    {"ogg", [](const CString& file) -> CSwfSound* { return new COggSound(file); }},
};

// The sound read as an opened project's sounds are: found by the reader,
// then loaded for its length and rate; what the project knows of it after.
// The project is a project file on its own, as an open reads it, or the
// window's document made without a window: the two must tell alike.
std::string ReadAsOpened(CZivProjectFile& project, CZivMovie* pMovie, CSwfSound* pSound)
{
    pMovie->AddSound(pSound);
    const BOOL bFound = pSound->LocateFile(&project);
    project.LoadMediaInTree(pMovie, 0, 1);
    char outcome[96];
    std::snprintf(outcome, sizeof outcome, "found %d, missing %d, %d Hz, %.3f s", bFound ? 1 : 0,
                  pSound->IsMissing() ? 1 : 0, pSound->m_nSampleRate, pSound->m_fDuration);
    return outcome;
}

std::string ReadInAProjectOfItsOwn(CSwfSound* pSound)
{
    CZivProjectFile project;
    auto movie = std::make_unique<CZivMovie>();
    movie->m_bMainMovie = 1;
    movie->SetDocument(&project);
    project.m_pMainMovie = project.ZvDocCurrentMovie = movie.get();
    const std::string outcome = ReadAsOpened(project, movie.get(), pSound);
    project.m_pMainMovie = project.ZvDocCurrentMovie = nullptr;
    return outcome;
}

std::string ReadInADocument(CSwfSound* pSound)
{
    auto doc = std::make_unique<CZivDoc>();
    EXPECT_TRUE(doc->OnNewDocument());
    return ReadAsOpened(*doc, doc->m_pMainMovie, pSound);
}

TEST(MediaReadMessages, EachSoundReadTellsWhatItsBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    swftest::ScratchFolder scratch;
    const fs::path folder = fs::path(scratch.File("x")).parent_path();
    qxtest::RoadReplay replay((kSource / "tests" / "media" / "media-read-messages.txt").string(),
                              {folder.string()});

    // The inputs: the seeds of the media readers' fuzz target and what it
    // found, then files crafted to go wrong. An empty content with bFile
    // false names a file that is not there.
    struct Input
    {
        std::string name;     // as the rows name it
        std::string fileName;
        std::string bytes;
        bool bFile = true;
    };
    std::vector<Input> inputs;
    for (const fs::path& dir : {kSource / "fuzz" / "seeds" / "media", kSource / "tests" / "data" / "fuzz-media"}) {
        if (!fs::is_directory(dir))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            inputs.push_back({fs::relative(file, kSource).generic_string(), file.filename().string(),
                              std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    const std::string pcm = qxtest::WavBytes(1, 1, 22050, 16, 4410);
    const std::vector<Input> crafted = {
        {"a file that is not there", "missing.wav", "", false},
        {"an empty file", "empty.wav", ""},
        {"words", "words.mp3", "just some words, not a sound\n"},
        {"a float wave", "float.wav", qxtest::WavBytes(3, 1, 22050, 32, 800)},
        {"an A-law wave", "alaw.wav", qxtest::WavBytes(6, 1, 8000, 8, 800)},
        {"a wave of no samples", "silent.wav", qxtest::WavBytes(1, 1, 22050, 16, 0)},
        {"a wave cut in its samples", "cut.wav", pcm.substr(0, pcm.size() - 2000)},
        {"a wave cut in its header", "header.wav", pcm.substr(0, 30)},
        {"MP3 frames after a tag", "frames.mp3", qxtest::Mp3Frames(4)},
    };
    for (Input c : crafted) {
        c.name = "crafted/" + c.name;
        inputs.push_back(c);
    }

    for (const Input& input : inputs) {
        const fs::path file = folder / input.fileName;
        for (const auto& kind : kKinds)
            replay.Row(std::string(kind.name) + " read " + input.name, {}, [&] {
                fs::remove(file);
                if (input.bFile)
                    std::ofstream(file, std::ios::binary) << input.bytes;
                return ReadInAProjectOfItsOwn(kind.make(file.string().c_str()));
            });
    }
    replay.Check();

    // The window's document, made without a window, reads each sound as
    // the project file on its own does.
    for (const Input& input : inputs) {
        const fs::path file = folder / input.fileName;
        for (const auto& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + " read " + input.name);
            const auto told = [&](const std::function<std::string(CSwfSound*)>& read) {
                fs::remove(file);
                if (input.bFile)
                    std::ofstream(file, std::ios::binary) << input.bytes;
                std::string lines;
                const CDialog::ModalDriver former = CDialog::SetModalDriver(
                    [&](CDialog& d) { lines += "dialog " + std::to_string(d.GetTemplateID()) + "\n"; });
                CScriptedAsker asker;
                CRunReport report(&asker);
                {
                    CRunScope scope(report);
                    lines += read(kind.make(file.string().c_str())) + "\n";
                }
                CDialog::SetModalDriver(former);
                for (const ReportEntry& entry : report.GetEntries())
                    lines += std::to_string(entry.type) + " " + entry.text.GetString() + "\n";
                return lines;
            };
            EXPECT_EQ(told(ReadInADocument), told(ReadInAProjectOfItsOwn));
        }
    }
}

} // namespace media_read_messages
