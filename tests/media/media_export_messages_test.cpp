// What the media exports tell about inputs crafted to go wrong: the mobile
// app's packaging and preview (inputs missing, a descriptor that cannot be
// made, the SDK's tools failing by their codes or not starting), the
// animated GIF export (no converter folder, a converter that cannot start
// or fails on either file) and the video build (a capture that cannot be
// read, a file that cannot be written). Each run goes the way its dialog
// drives it, with no main window, no document and no application object;
// its messages in the run's report as the boxes showed them, kept in
// media-export-messages.txt beside this test (support/RoadReplay.h).
#include "media/GifExport.h"
#include "media/MobileApp.h"
#include "media/VideoExport.h"
#include "media_runs.h"
#include "support/FileSizeLimit.h"
#include "support/RoadReplay.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace media_export_messages {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QX_SOURCE_DIR);

using mediatest::PumpUntil;
using mediatest::WriteCaptures;

// A folder made afresh, empty.
fs::path Fresh(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A tool of the folder that reads a line (the packager's password) and
// ends with the code; the converter's code may depend on the file it makes
// (its last argument).
void WriteTool(const fs::path& folder, const char* name, const std::string& body)
{
    fs::create_directories(folder);
    std::ofstream(folder / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(folder / name, fs::perms::owner_all);
}

std::string ExitTool(int nExitCode)
{
    return "read -r line\nexit " + std::to_string(nExitCode);
}

// ---------------------------------------------------------------------------
// The mobile app

// The play and program folders of a row: the program's "Bin/AIR" holds the
// descriptors unless the row takes them away; a name in blocked stands in
// the play folder as a folder, so that no file can be put there.
struct AirSetup
{
    bool bReleaseDescriptor = true;
    bool bPreviewDescriptor = true;
    std::string blocked;
};

CAirAppHost MakeHost(const fs::path& folder, const AirSetup& setup)
{
    const fs::path play = Fresh(folder / "play");
    const fs::path program = Fresh(folder / "program");
    fs::create_directories(program / "Bin/AIR");
    if (setup.bReleaseDescriptor)
        std::ofstream(program / "Bin/AIR/descriptor-release.xml") << "<application/>";
    if (setup.bPreviewDescriptor)
        std::ofstream(program / "Bin/AIR/descriptor-preview.xml") << "<application/>";
    if (!setup.blocked.empty())
        fs::create_directories(play / setup.blocked);
    CAirAppHost host;
    host.playFolder = play.string().c_str();
    host.programFolder = program.string().c_str();
    // The movie's export, as the document writes it.
    host.fnExportSwf = [](const CString& path) {
        std::ofstream(path.GetString(), std::ios::binary) << "FWS";
        return TRUE;
    };
    return host;
}

// A packaging as its dialog runs it: the descriptor made when the dialog
// opens (the dialog names it once there is one), then Run: the inputs
// checked, the movie exported and the packager started, its end awaited.
std::string Package(const CAirAppHost& host, const CString& certificate, const CString& sdk)
{
    CMobileAppRun run(host, QxRunReport());
    CAirPackageChoices choices;
    choices.certificate = certificate;
    const BOOL bDescriptor = run.PrepareDescriptor();
    if (bDescriptor)
        choices.descriptorName = kAirAppDescriptor;
    std::string outcome = "descriptor " + std::to_string(bDescriptor);
    if (!run.CheckPackageInputs(sdk, choices))
        return outcome + ", inputs refused";
    if (!run.ExportMovie("myApp.swf"))
        return outcome + ", no movie";
    int nEnded = -1;
    if (!run.StartPackager(sdk, choices, "secret", [&](int nExitCode) { nEnded = nExitCode; }))
        return outcome + ", not started";
    if (!PumpUntil([&] { return nEnded >= 0; }))
        return outcome + ", the packager did not end within 20 s";
    return outcome + ", ended " + std::to_string(nEnded);
}

// A preview as its dialog runs it: the movie exported and the preview's
// descriptor put beside it, then the simulator started, its end awaited.
std::string Preview(const CAirAppHost& host, const CString& sdk)
{
    CMobileAppRun run(host, QxRunReport());
    if (!run.ExportMovie("myApp.swf"))
        return "no movie";
    run.CopyPreviewDescriptor("descriptor-preview.xml");
    const std::string copied =
        "descriptor " + std::to_string(fs::is_regular_file(fs::path(host.playFolder.GetString()) / "descriptor-preview.xml"));
    int nEnded = -1;
    if (!run.StartSimulator(sdk, {"-profile", "mobileDevice", "descriptor-preview.xml"},
                            [&](int nExitCode) { nEnded = nExitCode; }))
        return copied + ", not started";
    if (!PumpUntil([&] { return nEnded >= 0; }))
        return copied + ", the simulator did not end within 20 s";
    return copied + ", ended " + std::to_string(nEnded);
}

// ---------------------------------------------------------------------------
// The captures of the GIF and video exports

// The GIF export as its command runs it: refused before anything runs, or
// both files made one after the other, the end awaited.
std::string ExportGif(const CString& converterFolder, const std::vector<CString>& captures)
{
    CGifExportRun run(converterFolder, 100, 0, captures, QxRunReport());
    if (!run.CanRun())
        return "refused";
    int nEnded = -1;
    run.Start(nullptr, [&](BOOL bAllMade) { nEnded = bAllMade; });
    if (!PumpUntil([&] { return nEnded >= 0; }))
        return "the converter did not end within 20 s";
    const fs::path folder = QxGifOutputFolder(captures).GetString();
    return "made " + std::to_string(run.MadeCount()) + ", optimize.gif "
           + std::to_string(fs::exists(folder / "animate_using_optimize.gif")) + ", optimizeplus.gif "
           + std::to_string(fs::exists(folder / "animate_using_optimizeplus.gif"));
}

// The video build as its progress window runs it, never cancelled.
std::string BuildVideo(const std::vector<CString>& captures, const CString& output, rlim_t nDiskBytes)
{
    CVideoBuild build;
    build.captures = captures;
    build.outputFile = output;
    build.nRate = 10;
    int frames = 0;
    if (nDiskBytes) {
        qxtest::FileSizeLimit full(nDiskBytes);
        frames = QxBuildVideoFile(build, [](int, int) { return TRUE; });
    } else {
        frames = QxBuildVideoFile(build, [](int, int) { return TRUE; });
    }
    return std::to_string(frames) + " frames, " + (fs::exists(output.GetString()) ? "a file" : "no file");
}

TEST(MediaExportMessages, EachExportTellsWhatItsBoxesToldBefore)
{
    ASSERT_NO_FATAL_FAILURE(qxtest::AssertNothingOfTheWindow());
    swftest::ScratchFolder scratch;
    const fs::path folder = fs::path(scratch.File("x")).parent_path();
    qxtest::RoadReplay replay((kSource / "tests" / "media" / "media-export-messages.txt").string(),
                              {folder.string()});
    const CString certificate = (folder / "my.p12").string().c_str();
    const fs::path sdk = folder / "sdk";
    const CString sdkFolder = sdk.string().c_str();
    const CString emptySdk = Fresh(folder / "empty-sdk").string().c_str();

    // The packaging: what it lacks, and the packager's codes (one the
    // packager's table lacks among them).
    struct PackageRow
    {
        const char* name;
        AirSetup setup;
        bool bCertificate;
        int sdk;  // 0: none chosen, 1: the SDK, 2: a folder without the packager
        int nExitCode;
    };
    const PackageRow packageRows[] = {
        {"no certificate", {}, false, 1, 0},
        {"no SDK folder", {}, true, 0, 0},
        {"no descriptor in the program", {false, true, ""}, true, 1, 0},
        {"a descriptor that cannot be made", {true, true, kAirAppDescriptor}, true, 1, 0},
        {"a packager that cannot start", {}, true, 2, 0},
        {"the packager failing: invalid certificate", {}, true, 1, 8},
        {"the packager failing: an unexpected element", {}, true, 1, 103},
        {"the packager failing: a code of no text", {}, true, 1, 42},
    };
    for (const PackageRow& row : packageRows)
        replay.Row(std::string("package: ") + row.name, {}, [&] {
            WriteTool(Fresh(sdk), "adt", ExitTool(row.nExitCode));
            return Package(MakeHost(folder, row.setup), row.bCertificate ? certificate : CString(),
                           row.sdk == 0 ? CString() : row.sdk == 1 ? sdkFolder : emptySdk);
        });

    // The preview: the descriptor it copies, and the simulator's codes.
    struct PreviewRow
    {
        const char* name;
        AirSetup setup;
        int sdk;
        int nExitCode;
    };
    const PreviewRow previewRows[] = {
        {"no preview descriptor in the program", {true, false, ""}, 1, 0},
        {"a descriptor that cannot be copied", {true, true, "descriptor-preview.xml"}, 1, 0},
        {"no SDK folder", {}, 0, 0},
        {"a simulator that cannot start", {}, 2, 0},
        {"the simulator failing: no descriptor", {}, 1, 6},
        {"the simulator failing: the runtime's version", {}, 1, 4},
        {"the simulator failing: a code of no text", {}, 1, 42},
    };
    for (const PreviewRow& row : previewRows)
        replay.Row(std::string("preview: ") + row.name, {}, [&] {
            WriteTool(Fresh(sdk), "adl", ExitTool(row.nExitCode));
            return Preview(MakeHost(folder, row.setup), row.sdk == 0 ? CString() : row.sdk == 1 ? sdkFolder : emptySdk);
        });

    // The animated GIF: the converter's folder, and a converter failing on
    // the first file or only on the second.
    const fs::path captures = folder / "captures";
    const fs::path converter = folder / "converter";
    struct GifRow
    {
        const char* name;
        const char* script;  // the converter's; null: none in its folder
        bool bFolder;
    };
    const GifRow gifRows[] = {
        {"no converter folder", "exit 0", false},
        {"a folder without the converter", nullptr, true},
        {"a converter failing on the first file", "exit 3", true},
        {"a converter failing on the second file",
         "for last; do :; done\ncase \"$last\" in *optimizeplus.gif) exit 5;; esac\n: > \"$last\"\nexit 0", true},
    };
    for (const GifRow& row : gifRows)
        replay.Row(std::string("gif: ") + row.name, {}, [&] {
            const std::vector<CString> shots = WriteCaptures(Fresh(captures), 2);
            Fresh(converter);
            if (row.script)
                WriteTool(converter, "convert", row.script);
            return ExportGif(row.bFolder ? CString(converter.string().c_str()) : CString(), shots);
        });

    // The video: captures that cannot be read, first or after one that
    // can, and a file that cannot be written or fills the disk.
    const fs::path plainFile = folder / "plain-file";
    struct VideoRow
    {
        const char* name;
        int nGood;             // captures written before the bad one
        const char* bad;       // the bad capture's content; null: not there, "": no bad one
        bool bUnwritable;
        rlim_t nDiskBytes = 0;  // the room on the disk, 0: enough
        int nNoiseWidth = 0;    // captures of noise as wide
    };
    const VideoRow videoRows[] = {
        {"a capture that is not there", 0, nullptr, false},
        {"a capture that is no picture, after one that is", 1, "just words", false},
        {"a capture that is not there, after two that are", 2, nullptr, false},
        {"a file that cannot be written", 2, "", true},
        {"a disk that fills as the file closes", 40, "", false, 4096},
        {"a disk that fills as the frames are written", 40, "", false, 65536, 160},
    };
    for (const VideoRow& row : videoRows)
        replay.Row(std::string("video: ") + row.name, {}, [&] {
            std::vector<CString> shots = WriteCaptures(Fresh(captures), row.nGood, row.nNoiseWidth);
            if (!row.bad || *row.bad) {
                const fs::path bad = captures / "capture00009.png";
                if (row.bad)
                    std::ofstream(bad) << row.bad;
                shots.push_back(bad.string().c_str());
            }
            std::ofstream(plainFile) << "not a folder";
            const fs::path output = row.bUnwritable ? plainFile / "movie.avi" : folder / "movie.avi";
            std::error_code ignored;
            fs::remove(output, ignored);
            return BuildVideo(shots, output.string().c_str(), row.nDiskBytes);
        });

    replay.Check();
}

} // namespace media_export_messages
