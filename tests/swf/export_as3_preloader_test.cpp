// An ActionScript 3 movie published behind a preloader, through File >
// Export: the preloader's two frames come first (the main timeline's class
// linked before them), the movie's frame scripts are the frames after them,
// and a movie of one key frame gets two closing frames, the last of which
// stops it; a motion script that enters in the last key frame stops the
// movie eleven frames later. Read back with the independent readers and
// played.
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/MotionScriptEffect.h"
#include "effects/Preloader.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/ExportReports.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;


// The "frameN" methods the program's DoABC names, as the ABC reader reads
// them.
std::set<std::string> FrameMethods(const std::string& swf, const swftest::ScratchFolder& scratch)
{
    const std::string tags = scratch.File("tags.bin");
    const std::vector<BYTE> bytes = swftest::TagsOf(swftest::ReadAll(swf));
    std::ofstream(tags, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("abc_read.py", tags);
    std::set<std::string> names;
    for (const auto& [key, value] : read.values) {
        const size_t at = value.find("::frame");
        if (at != std::string::npos && key.find(".name") != std::string::npos)
            names.insert(value.substr(at + 2));
    }
    return names;
}

class As3PreloaderExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        PlainVersion9();
        pApp = QxGetZivApp();
        ASSERT_NE(nullptr, pApp);
        savedProgram = pApp->m_strProgramFolder;
        // The preloader style's frame scripts, beside a program of the test's.
        const fs::path frames = fs::path(scratch.File("program")) / "Bin/AS3/Preloader frames/Loader";
        fs::create_directories(frames);
        std::ofstream(frames / "frame1.as") << "trace(\"loading \" + currentFrame);\n";
        std::ofstream(frames / "frame2.as") << "trace(\"loaded \" + currentFrame);\n";
        pApp->m_strProgramFolder = CString(scratch.File("program").c_str());
        Messages().Clear();
    }
    void TearDown() override { pApp->m_strProgramFolder = savedProgram; }
    // The document exports uncompressed at version 9.
    void PlainVersion9()
    {
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        movie = doc->GetMainMovie();
    }

    std::string Export(const char* name)
    {
        return qxtest::ExportThroughMenu(window, swftest::kExportSwf, scratch.File(name));
    }
    // What the player traced while it played the first frames.
    std::vector<std::string> Traces(const std::string& path, int frames)
    {
        const std::string out = scratch.File("played");
        QProcess player;
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.start(QStandardPaths::findExecutable("node"),
                     {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"), "--out",
                      QString::fromStdString(out), "--browser", as3test::kChromium, "--movie",
                      QString::fromStdString(path), "--frames", QString::number(frames)});
        const bool finished = player.waitForStarted(10000) && player.waitForFinished(300000);
        EXPECT_TRUE(finished && player.exitCode() == 0) << player.readAll().toStdString();
        QFile file(QString::fromStdString(out + "/" + fs::path(path).stem().string() + ".json"));
        std::vector<std::string> lines;
        if (finished && file.open(QIODevice::ReadOnly))
            for (const QJsonValue& line : QJsonDocument::fromJson(file.readAll()).object()["trace"].toArray())
                lines.push_back(line.toString().toStdString());
        return lines;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
    CZivApp* pApp = nullptr;
    CString savedProgram;
    swftest::ScratchFolder scratch;
};

TEST_F(As3PreloaderExport, PreloaderFramesComeFirstAndOneKeyFrameCloses)
{
    struct Case
    {
        const char* name;
        bool bPreloader;
        std::vector<int> tweens;            // of each key frame
        const char* frames;                 // the patched count
        const char* tags;
        std::set<std::string> methods;
        std::vector<std::string> traced;    // over the first eight frames: the
                                            // movie stops, or plays on from frame 1
        bool bMotionScript = false;         // an object with a motion script
                                            // enters in the last key frame
    };
    const Case cases[] = {
        {"one key frame behind a preloader", true, {0}, "5", "69,77,9,86,82,76,1,1,1,1,1,0",
         {"frame1", "frame2", "frame3", "frame5"}, {"loading 1", "loaded 2", "k0 3"}},
        {"key frames at 1 and 5 behind a preloader", true, {3, 0}, "7", "69,77,9,86,82,76,1,1,1,1,1,1,1,0",
         {"frame1", "frame2", "frame3", "frame7"}, {"loading 1", "loaded 2", "k0 3", "k1 7", "loading 1"}},
        {"no preloader", false, {3, 0}, "5", "69,77,9,86,82,76,1,1,1,1,1,0", {"frame1", "frame5"},
         {"k0 1", "k1 5", "k0 1"}},
        // The motion script plays on past the last key frame (index 30),
        // which the body holds for twelve more frames: the movie stops
        // eleven frames after it.
        {"a motion script starting in the last key frame", false, {29, 0}, "43", nullptr,
         {"frame1", "frame31", "frame42"}, {"k0 1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        PlainVersion9();
        while (movie->GetKeyFrameCount() < static_cast<int>(c.tweens.size()))
            movie->AppendNewKeyFrame();
        for (size_t k = 0; k < c.tweens.size(); ++k) {
            movie->GetKeyFrame(static_cast<int>(k))->SetTweenCountRaw(c.tweens[k]);
            const std::string script = "trace(\"k" + std::to_string(k) + " \" + currentFrame);";
            movie->GetKeyFrame(static_cast<int>(k))->AddAction(new CActionScripting(script.c_str()));
        }
        if (c.bMotionScript) {
            auto* pDef = new NSidedShape("scripted", 1);
            pDef->AssignNextLevelIn(movie);
            movie->AddShapeParent(pDef);
            pDef->AddMotionScript(new CMotionScriptEffect);
            auto* pRect = new NSidedByFrame(pDef, RGB(0, 0, 255), 1, RGB(0, 0, 255), 1);
            for (auto [px, py] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 20}})
                pRect->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
            ASSERT_TRUE(movie->GetKeyFrame(movie->GetKeyFrameCount() - 1)->AddShape(pRect));
        }
        doc->SetPreloader(c.bPreloader ? new CUserDefinedPreloader("Loader") : nullptr);
        Messages().Clear();
        const std::string path = Export("loading.swf");
        const swftest::ReaderResult read = swftest::ReadWithReaderScript("as3_movie_read.py", path);
        ASSERT_EQ(0, read.status) << "python3-yaswfp must be installed";
        EXPECT_EQ(c.frames, read.Get("frames"));
        if (c.tags)
            EXPECT_EQ(c.tags, read.Get("tags"));
        EXPECT_EQ("0:doc_ziv.MainTimeline", read.Get("symbol.0"));
        EXPECT_EQ("<none>", read.Get("fault.0"));
        EXPECT_EQ(c.methods, FrameMethods(path, scratch));
        EXPECT_EQ("", as3test::VerifyAbc(path));
        EXPECT_EQ(c.traced, Traces(path, 8));
        // Only the notice that one key frame behind a preloader is rarely
        // what the author wants.
        EXPECT_EQ(c.bPreloader && c.tweens.size() == 1 ? 1u : 0u, Messages().Count());
    }
}

// The preloader's class name comes from the project file and names the
// folder its frame scripts are read from: only a listed preloader class or
// a dotted name of identifiers does; any other name reads nothing and is
// reported, as is a frame script that is not there.
TEST_F(As3PreloaderExport, ClassNameNamesAFolderOnlyWhenSafeAndMissingScriptsAreReported)
{
    const fs::path program = scratch.File("program");
    const auto write = [](const fs::path& folder, const char* frame1, const char* frame2) {
        fs::create_directories(folder);
        if (frame1)
            std::ofstream(folder / "frame1.as") << "trace(\"" << frame1 << "\");\n";
        if (frame2)
            std::ofstream(folder / "frame2.as") << "trace(\"" << frame2 << "\");\n";
    };
    const fs::path frames = program / "Bin/AS3/Preloader frames";
    // Scripts outside the preloader folder that "../" names would reach.
    write(program / "Bin/x", "escaped one", "escaped two");
    write(program / "x", "escaped three", "escaped four");
    write(frames / "Half", nullptr, "only second");
    write(frames / "qx.Dotted", "dotted first", "dotted second");
    write(frames / "odd-listed", "listed first", "listed second");
    const CStringArray savedClasses = [&] {
        CStringArray copy;
        copy.Copy(doc->m_AS3PreloaderClasses);
        return copy;
    }();
    doc->m_AS3PreloaderClasses.RemoveAll();
    doc->m_AS3PreloaderClasses.Add("odd-listed");

    struct Case
    {
        const char* className;
        std::vector<std::string> present;   // traced texts the file holds
        std::vector<std::string> absent;    // and those it must not
        std::string report;                 // the "Preloader" report, "" for none
    };
    const std::string half = (frames / "Half/frame1.as").string();
    const Case cases[] = {
        {"../../x", {}, {"escaped one", "escaped two", "escaped three", "escaped four"},
         "The preloader class \"../../x\" is not a preloader class name: its frame scripts were left out."},
        {"../x", {}, {"escaped one", "escaped two"},
         "The preloader class \"../x\" is not a preloader class name: its frame scripts were left out."},
        {"Half", {"only second"}, {}, "The preloader's frame script was not found and was left out: " + half},
        {"qx.Dotted", {"dotted first", "dotted second"}, {}, ""},
        {"odd-listed", {"listed first", "listed second"}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_TRUE(doc->OnNewDocument());
        PlainVersion9();
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"movie\");"));
        doc->SetPreloader(new CUserDefinedPreloader(c.className));
        Messages().Clear();
        qxtest::ExportReports reports;
        const std::string path = Export("guarded.swf");
        const std::vector<BYTE> bytes = swftest::ReadAll(path);
        ASSERT_FALSE(bytes.empty()) << Messages().Texts();
        const std::string content(bytes.begin(), bytes.end());
        EXPECT_NE(std::string::npos, content.find("movie"));
        for (const std::string& text : c.present)
            EXPECT_NE(std::string::npos, content.find(text)) << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(std::string::npos, content.find(text)) << text;
        EXPECT_EQ(c.report, reports.Of("Preloader"));
        EXPECT_EQ("", as3test::VerifyAbc(path));
    }
    doc->m_AS3PreloaderClasses.Copy(savedClasses);
}

} // namespace
