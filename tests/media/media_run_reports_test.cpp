// The media roads run with no main window and no document: the mobile app's
// packaging and preview, the sounds' reads and the animated GIF export tell
// what they have to say to the report their caller gives, with the words a
// message box showed, and show no box themselves.
#include "common/Globals.h"
#include "common/RunReport.h"
#include "media/GifExport.h"
#include "media/MP3Sound.h"
#include "media/MobileApp.h"
#include "media/VideoExport.h"
#include "media/WavSound.h"
#include "media_runs.h"
#include "model/ModelHost.h"
#include "support/MessageLog.h"
#include "support/NothingOfTheWindow.h"
#include "swf/swf_test_support.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mediatest::PumpUntil;
using qxtest::Messages;

std::vector<CString> TextsOf(const CRunReport& report)
{
    std::vector<CString> texts;
    for (const ReportEntry& entry : report.GetEntries())
        texts.push_back(entry.text);
    return texts;
}

class MediaRunReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
        ASSERT_FALSE(QxModelHost().HasMainWindow());
        Messages().Clear();
    }
    void TearDown() override
    {
        // Nothing reached a message box.
        EXPECT_EQ(Messages().Count(), 0u) << Messages().Texts();
    }

    fs::path Folder(const std::string& name) const
    {
        const fs::path folder = scratch.File(name);
        fs::create_directories(folder);
        return folder;
    }

    // A folder below a plain file: nothing can be written into it.
    fs::path UnwritableFolder() const
    {
        const fs::path file = scratch.File("plain-file");
        std::ofstream(file) << "not a folder";
        return file / "folder";
    }

    // A tool that ends with the code.
    fs::path StubTool(const std::string& folderName, const char* name, int nExitCode) const
    {
        const fs::path folder = Folder(folderName);
        std::ofstream(folder / name) << "#!/bin/sh\nread -r line\nexit " << nExitCode << "\n";
        fs::permissions(folder / name, fs::perms::owner_all);
        return folder;
    }

    swftest::ScratchFolder scratch;
};

// ---------------------------------------------------------------------------
// The mobile app

CAirAppHost PlayHost(const fs::path& play, const fs::path& program)
{
    CAirAppHost host;
    host.playFolder = play.string().c_str();
    host.programFolder = program.string().c_str();
    return host;
}

// A packaging with an input missing is told the first one missing and runs
// nothing.
TEST_F(MediaRunReports, APackagingTellsTheFirstMissingInput)
{
    struct Case
    {
        const char* certificate;
        const char* sdk;
        const char* descriptor;
        const char* told;  // null: the inputs are there
    };
    const Case cases[] = {
        {"", "", "", "Missing code signing certificate file"},
        {"", "/sdk/bin", "myApp-app.xml", "Missing code signing certificate file"},
        {"my.p12", "", "myApp-app.xml", "Missing AIR SDT bin folder"},
        {"my.p12", "/sdk/bin", "", "Missing application descriptor xml file -- email support@mervolanth.example"},
        {"my.p12", "/sdk/bin", "myApp-app.xml", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told ? c.told : "complete");
        CScriptedAsker asker;
        CRunReport report(&asker);
        CMobileAppRun run(PlayHost(Folder("play"), Folder("program")), report);
        CAirPackageChoices choices;
        choices.certificate = c.certificate;
        choices.descriptorName = c.descriptor;
        EXPECT_EQ(run.CheckPackageInputs(c.sdk, choices), c.told ? FALSE : TRUE);
        if (!c.told) {
            EXPECT_TRUE(report.GetEntries().empty());
            continue;
        }
        ASSERT_EQ(TextsOf(report), std::vector<CString>{c.told});
        EXPECT_EQ(report.GetEntries()[0].type, UINT(MB_OK));
        EXPECT_TRUE(report.HasErrors());
    }
}

// The packager's failure is told by its code's text before the caller hears
// of the end; the simulator's caller hears first (the dialog's button reads
// Run again before the text shows). A tool that cannot start is told so.
TEST_F(MediaRunReports, TheToolsFailuresAreToldWhenTheyEnd)
{
    const fs::path play = Folder("play");
    CScriptedAsker asker;
    CRunReport report(&asker);
    CMobileAppRun run(PlayHost(play, Folder("program")), report);

    CAirPackageChoices choices;
    choices.certificate = "my.p12";
    choices.descriptorName = kAirAppDescriptor;
    int nEnded = -1;
    size_t toldBeforeEnd = 99;
    ASSERT_TRUE(run.StartPackager(StubTool("sdk", "adt", 8).string().c_str(), choices, "secret", [&](int nExitCode) {
        nEnded = nExitCode;
        toldBeforeEnd = report.GetEntries().size();
    }));
    ASSERT_TRUE(PumpUntil([&] { return nEnded >= 0; })) << "the stub packager did not end within 20 s";
    EXPECT_EQ(nEnded, 8);
    EXPECT_EQ(toldBeforeEnd, 1u);
    EXPECT_EQ(TextsOf(report), std::vector<CString>{"Invalid certificate"});

    nEnded = -1;
    ASSERT_TRUE(run.StartSimulator(StubTool("sdk", "adl", 6).string().c_str(), {"descriptor-preview.xml"},
                                   [&](int nExitCode) {
                                       nEnded = nExitCode;
                                       toldBeforeEnd = report.GetEntries().size();
                                   }));
    ASSERT_TRUE(PumpUntil([&] { return nEnded >= 0; })) << "the stub simulator did not end within 20 s";
    EXPECT_EQ(toldBeforeEnd, 1u);
    EXPECT_EQ(TextsOf(report).back(), CString("The application descriptor file cannot be found."));

    // No SDK folder, or one without the tool: nothing that the search path
    // happens to find is started.
    EXPECT_FALSE(run.StartSimulator("", {}, nullptr));
    EXPECT_FALSE(run.StartPackager(Folder("empty").string().c_str(), choices, "secret", nullptr));
    const std::vector<CString> texts = TextsOf(report);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], CString("error code not specified"));
    EXPECT_EQ(texts[3], CString("error code not specified"));
}

// The descriptors the runs put into the play folder: the program's own
// missing, or a play folder that cannot be written, is told; an export that
// failed stops the run (it said why itself).
TEST_F(MediaRunReports, TheDescriptorsAndTheMovieThatCannotBePutIntoThePlayFolderAreTold)
{
    const fs::path program = Folder("program");
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CMobileAppRun run(PlayHost(Folder("play"), program), report);
        EXPECT_FALSE(run.PrepareDescriptor());
        run.CopyPreviewDescriptor("descriptor-preview.xml");
        EXPECT_EQ(TextsOf(report), (std::vector<CString>{"can't find descriptor-release.xml in Quillaxon\\Bin\\AIR folder",
                                                         "can't find sample file -- CPreviewMobileApp"}));
    }
    fs::create_directories(program / "Bin/AIR");
    std::ofstream(program / "Bin/AIR/descriptor-release.xml") << "<application/>";
    std::ofstream(program / "Bin/AIR/descriptor-preview.xml") << "<application/>";
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CAirAppHost host = PlayHost(UnwritableFolder(), program);
        CString exported;
        host.fnExportSwf = [&](const CString& path) {
            exported = path;
            return FALSE;
        };
        CMobileAppRun run(host, report);
        EXPECT_FALSE(run.PrepareDescriptor());
        run.CopyPreviewDescriptor("descriptor-preview.xml");
        EXPECT_FALSE(run.ExportMovie("myApp.swf"));
        EXPECT_EQ(exported, CString((UnwritableFolder() / "myApp.swf").string().c_str()));
        EXPECT_EQ(TextsOf(report), (std::vector<CString>{"Could not create the file", "Could not create the file"}));
        EXPECT_EQ(report.GetEntries()[0].subject, CString((UnwritableFolder() / kAirAppDescriptor).string().c_str()));
    }
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        const fs::path play = Folder("play-ok");
        CMobileAppRun run(PlayHost(play, program), report);
        EXPECT_TRUE(run.PrepareDescriptor());
        EXPECT_TRUE(fs::exists(play / kAirAppDescriptor));
        EXPECT_TRUE(report.GetEntries().empty());
    }
}

// ---------------------------------------------------------------------------
// Sounds

void WriteWav(const fs::path& file, uint16_t formatTag)
{
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + 8);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(formatTag);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(8);
    u32(0);
    u32(0);
}

// A sound file that cannot be read, or holds nothing the program can use,
// is refused with the words its message box had, naming the file.
TEST_F(MediaRunReports, ASoundThatCannotBeReadIsToldWithItsFile)
{
    const fs::path folder = Folder("sounds");
    WriteWav(folder / "float.wav", 3);
    std::ofstream(folder / "noise.mp3") << std::string(600, 'x');
    struct Case
    {
        const char* file;
        bool mp3;
        const char* told;
    };
    const Case cases[] = {
        {"missing.wav", false, "Can't read sound file"},
        {"float.wav", false, "Not a PCM file. Format is IEEE_FLOAT."},
        {"missing.mp3", true, "Can't read sound file"},
        {"noise.mp3", true, "No MPEG audio Layer III frame was found in the sound file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CString path = (folder / c.file).string().c_str();
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        CWavSound wav(path);
        CMP3Sound mp3(path);
        CSwfSound& sound = c.mp3 ? static_cast<CSwfSound&>(mp3) : wav;
        EXPECT_FALSE(sound.Load(nullptr, CSwfSound::kLoadInfoWithoutOutput));
        ASSERT_EQ(TextsOf(report), std::vector<CString>{c.told});
        EXPECT_EQ(report.GetEntries()[0].subject, path);
        EXPECT_EQ(report.GetEntries()[0].severity, ReportSeverity::kError);
    }
}

// ---------------------------------------------------------------------------
// The video export

// A capture that cannot be read or a file that cannot be written is told;
// a build cancelled between the frames leaves no file and tells nothing.
TEST_F(MediaRunReports, TheVideoBuildTellsWhatStoppedIt)
{
    const fs::path folder = Folder("captures");
    const std::vector<CString> captures = mediatest::WriteCaptures(folder, 2);
    const CString missing = (folder / "capture00009.png").string().c_str();
    struct Case
    {
        const char* name;
        std::vector<CString> captures;
        CString output;
        int nCancelAt;  // -1: never
        int frames;
        const char* told;  // the start of the text told, null: nothing
    };
    const Case cases[] = {
        {"written", captures, (folder / "movie.avi").string().c_str(), -1, 2, nullptr},
        {"missing capture", {missing}, (folder / "none.avi").string().c_str(), -1, 0, "Could not read the capture \""},
        {"unwritable", captures, (UnwritableFolder() / "movie.avi").string().c_str(), -1, 0, ""},
        {"cancelled", captures, (folder / "cancelled.avi").string().c_str(), 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedAsker asker;
        CRunReport report(&asker);
        CRunScope scope(report);
        CVideoBuild build;
        build.captures = c.captures;
        build.outputFile = c.output;
        build.nRate = 10;
        std::vector<int> asked;
        EXPECT_EQ(QxBuildVideoFile(build,
                                   [&](int nFrame, int nCount) {
                                       asked.push_back(nFrame);
                                       EXPECT_EQ(nCount, static_cast<int>(c.captures.size()));
                                       return nFrame != c.nCancelAt;
                                   }),
                  c.frames);
        EXPECT_EQ(fs::exists(c.output.GetString()), c.frames > 0);
        if (c.frames > 0)
            EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
        if (!c.told) {
            EXPECT_TRUE(report.GetEntries().empty()) << report.Text().GetString();
            continue;
        }
        ASSERT_EQ(report.GetEntries().size(), 1u);
        const ReportEntry& entry = report.GetEntries()[0];
        EXPECT_FALSE(entry.text.IsEmpty());
        EXPECT_EQ(entry.text.Find(c.told), 0) << entry.text.GetString();
        EXPECT_EQ(entry.severity, ReportSeverity::kError);
        EXPECT_EQ(entry.subject, *c.told ? missing : c.output);
    }
}

// ---------------------------------------------------------------------------
// The animated GIF export

// No converter folder is refused before anything runs; a converter that
// cannot write its GIF is told with the file and ends the export, the
// second GIF never started; one that cannot start is told too.
TEST_F(MediaRunReports, TheGifExportTellsWhatItCouldNotMake)
{
    const fs::path folder = Folder("captures");
    const std::vector<CString> captures = mediatest::WriteCaptures(folder, 2);
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CGifExportRun run("", 100, 0, captures, report);
        EXPECT_FALSE(run.CanRun());
        ASSERT_EQ(TextsOf(report),
                  std::vector<CString>{"Choose the folder of ImageMagick, the one that holds convert."});
        EXPECT_EQ(report.GetEntries()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION));
    }
    // The first GIF's place is taken by a folder: the converter cannot
    // write it.
    fs::create_directories(folder / "animate_using_optimize.gif");
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        CGifExportRun run("/usr/bin", 100, 0, captures, report);
        ASSERT_TRUE(run.CanRun());
        std::vector<int> steps;
        int nEnded = -1;
        EXPECT_TRUE(run.Start([&](int nStep) { steps.push_back(nStep); }, [&](BOOL bAllMade) { nEnded = bAllMade; }));
        ASSERT_TRUE(PumpUntil([&] { return nEnded >= 0; })) << "the converter did not end within 20 s";
        EXPECT_EQ(nEnded, FALSE);
        EXPECT_EQ(steps, std::vector<int>{0});
        EXPECT_EQ(run.MadeCount(), 0);
        ASSERT_EQ(report.GetEntries().size(), 1u);
        const CString gif = (folder / "animate_using_optimize.gif").string().c_str();
        EXPECT_EQ(report.GetEntries()[0].text.Find("ImageMagick could not make \"" + gif + "\" (exit code "), 0)
            << report.GetEntries()[0].text.GetString();
        EXPECT_EQ(report.GetEntries()[0].subject, gif);
        EXPECT_FALSE(fs::exists(folder / "animate_using_optimizeplus.gif"));
    }
    {
        CScriptedAsker asker;
        CRunReport report(&asker);
        const fs::path empty = Folder("no-converter");
        CGifExportRun run(empty.string().c_str(), 100, 0, captures, report);
        int nEnded = -1;
        EXPECT_FALSE(run.Start(nullptr, [&](BOOL bAllMade) { nEnded = bAllMade; }));
        EXPECT_EQ(nEnded, FALSE);
        ASSERT_EQ(report.GetEntries().size(), 1u);
        EXPECT_EQ(report.GetEntries()[0].text.Find("Unable to start \"" + CString((empty / "convert").string().c_str()) +
                                                   "\": "),
                  0);
    }
}

} // namespace
