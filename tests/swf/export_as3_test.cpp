// The SWF export of movies of version 9 and 10 (the ActionScript 3 road),
// through the program window's Export SWF command: the tags of the file,
// the program's main timeline class and its frame scripts, the objects'
// definitions and placements, read back with the independent reader, the
// ABC verifier and the SWF player.
#include "swf/as3_class_sources.h"
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/PublishDlgs.h"
#include "app/RemovedCodeDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/described/CodeTemplates.h"
#include "effects/filters/FilterEffectV10.h"
#include "effects/filters/NativeFilters.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeButton.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "support/As3Harness.h"
#include "support/As3TestRun.h"
#include "support/ClipboardText.h"
#include "support/DialogControls.h"
#include "support/ExportReports.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"
#include "text/shapes/TextField.h"
#include "text/shapes/TextFieldByFrame.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;
using swftest::ReaderResult;

constexpr UINT kExportSwfMenu = 4000;
constexpr UINT kSwfStatistics = 32977;
// The largest mean difference per channel between the player's picture of a
// frame and the canvas's (the two anti-alias edges their own way).
constexpr double kMaxMeanDifference = 0.8;

class As3ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        doc->m_crBackground = RGB(255, 255, 255);
        movie = doc->GetMainMovie();
        Messages().Clear();
    }


    // Key frames with these tween counts (the new movie's one key frame is
    // the first).
    void SetKeyFrames(const std::vector<int>& tweens)
    {
        while (movie->GetKeyFrameCount() < static_cast<int>(tweens.size()))
            movie->AppendNewKeyFrame();
        for (size_t k = 0; k < tweens.size(); ++k)
            movie->GetKeyFrame(static_cast<int>(k))->SetTweenCountRaw(tweens[k]);
    }
    void AddScript(int k, const char* text)
    {
        movie->GetKeyFrame(k)->AddAction(new CActionScripting(text));
    }
    // Chooses File > Export SWF and names the file.
    std::string ExportThroughMenu(const char* name)
    {
        return qxtest::ExportThroughMenu(window, kExportSwfMenu, scratch.File(name));
    }
    static ReaderResult Read(const std::string& path)
    {
        return swftest::ReadWithReaderScript("as3_movie_read.py", path);
    }
    // The first ten entries of the movie's SymbolClass tag as the reader
    // prints them ("id:class"), each followed by a blank.
    static std::string SymbolNames(const std::string& path)
    {
        const ReaderResult read = Read(path);
        EXPECT_EQ(read.status, 0);
        std::string symbols;
        for (int i = 0; !read.Get("symbol." + std::to_string(i)).empty() && i < 10; ++i)
            symbols += read.Get("symbol." + std::to_string(i)) + " ";
        return symbols;
    }
    // The stage's top-left corner on the canvas, in pixels: the export
    // measures positions from it.
    CPoint StageCorner()
    {
        CMainFrame* pFrame = window.Frame();
        pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
        return CPoint(pFrame->m_ptFrameTopLeftTwips.x / 20, pFrame->m_ptFrameTopLeftTwips.y / 20);
    }
    // A w x h rectangle of the colour, drawn at (x, y) on the stage in key
    // frame k of the timeline, under a definition of its own.
    ShapeByFrame* AddRect(CZivMovie* pTimeline, int k, const char* name, int x, int y, int w, int h, COLORREF color)
    {
        while (pTimeline->GetKeyFrameCount() <= k)
            pTimeline->AppendNewKeyFrame();
        auto* pDef = new NSidedShape(name, 1);
        pDef->AssignNextLevelIn(pTimeline);
        pTimeline->AddShapeParent(pDef);
        auto* pRect = new NSidedByFrame(pDef, color, 1, color, 1);
        for (auto [px, py] : {std::pair{0, 0}, {w, 0}, {w, h}, {0, h}})
            pRect->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
        pRect->SetXTranslate(static_cast<float>(x));
        pRect->SetYTranslate(static_cast<float>(y));
        EXPECT_TRUE(pTimeline->GetKeyFrame(k)->AddShape(pRect));
        return pRect;
    }

    // A button whose up frame is a w x h rectangle of the colour, placed in
    // the first key frame at (x, y) from the stage's corner.
    CShapeButton* AddButton(const char* name, int x, int y, int w, int h, COLORREF color)
    {
        auto* pButton = new CShapeButton(name);
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        CZivMovie* pStates = pButton->GetClipMovie();
        while (pStates->GetKeyFrameCount() < 3)
            pStates->AppendNewKeyFrame();
        AddRect(pStates, 0, "up", 0, 0, w, h, color);
        const CPoint corner = StageCorner();
        auto* pShape = new CButtonByFrame(pButton);
        pShape->SetXTranslate(static_cast<float>(corner.x + x));
        pShape->SetYTranslate(static_cast<float>(corner.y + y));
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
        return pButton;
    }

    // The played check of the version-10 filters of an object that is
    // placed again (defined below).
    void ExpectVersionTenFiltersKeptWhenPlacedAgain(const std::function<CShapeParent*()>& make,
                                                    const std::function<ShapeByFrame*(CShapeParent*)>& place);

    // Played alone, the movie runs without errors and traces these lines;
    // the test is skipped when the player is not installed (its last step).
    void ExpectPlayedTrace(const std::string& path, const std::vector<std::string>& lines)
    {
        const std::string missing = as3test::MissingPlayerParts();
        if (!missing.empty())
            GTEST_SKIP() << "the SWF player is not installed:" << missing;
        std::string failure;
        const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure);
        ASSERT_TRUE(failure.empty()) << failure;
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].errors, "");
        EXPECT_EQ(played[0].trace, lines);
    }

    // The player's result for the movie, pictures of the chosen frames
    // included; empty when it did not run.
    // clicks: "X,Y@F" each, stage pixels after frame F.
    // The movie was written without a message and its code block passes
    // the independent verifier.
    static testing::AssertionResult ExportedCleanly(const std::string& path)
    {
        if (Messages().Count() != 0)
            return testing::AssertionFailure() << Messages().Last().str();
        const std::string fault = as3test::VerifyAbc(path);
        if (!fault.empty())
            return testing::AssertionFailure() << fault;
        return testing::AssertionSuccess();
    }
    // The player ran the movie and reported no error.
    static testing::AssertionResult PlayedCleanly(const QJsonObject& played)
    {
        if (played.isEmpty())
            return testing::AssertionFailure() << "the player wrote nothing";
        if (!played["errors"].toArray().isEmpty())
            return testing::AssertionFailure() << QJsonDocument(played["errors"].toArray()).toJson().data();
        return testing::AssertionSuccess();
    }
    QJsonObject Play(const std::string& path, const std::vector<int>& frames,
                     const std::vector<std::string>& clicks = {})
    {
        QStringList numbers;
        for (int f : frames)
            numbers << QString::number(f);
        const std::string out = scratch.File("played");
        QStringList arguments{QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"),
                              "--out", QString::fromStdString(out), "--browser", as3test::kChromium, "--movie",
                              QString::fromStdString(path), "--frames", numbers.join(',')};
        for (const std::string& click : clicks)
            arguments << "--click" << QString::fromStdString(click);
        QProcess player;
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.start(QStandardPaths::findExecutable("node"), arguments);
        const bool finished = player.waitForStarted(10000) && player.waitForFinished(300000);
        EXPECT_TRUE(finished && player.exitCode() == 0) << player.readAll().toStdString();
        QFile file(QString::fromStdString(out + "/" + fs::path(path).stem().string() + ".json"));
        if (!finished || !file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // Every frame as Play Once paints it on the canvas, captured to
    // <prefix>001.png and on in the scratch folder.
    std::string PaintFrames(const char* prefix)
    {
        CMainFrame* pFrame = window.Frame();
        doc->m_CaptureBase = CString(scratch.File(prefix).c_str());
        doc->m_CaptureExt = "png";
        doc->m_nCaptureNumber = 1;
        doc->m_nCaptureDigits = 3;
        doc->m_bCaptureWhilePlaying = 1;
        pFrame->m_bFastestSpeed = 1;
        pFrame->m_bPlaying = 1;
        pFrame->m_bPlayOnce = 1;
        pFrame->m_bPlayLoop = 0;
        doc->PlayOnCanvas(window.View());
        pFrame->m_bPlaying = pFrame->m_bPlayOnce = 0;
        return scratch.File(prefix);
    }

    qxtest::ProgramWindow window;
    // The program's own classes (a button's base class) come from the
    // source tree's program folder.
    swftest::SourceProgramFolder programFolder;
    swftest::ScratchFolder scratch;
    CZivDoc* doc = nullptr;
    CZivMovie* movie = nullptr;
};

// The played tests take seconds each: they run in three processes, side by
// side.
class As3ExportPlacementTest : public As3ExportTest
{
};
class As3ExportClassTest : public As3ExportTest
{
};
class As3ExportNamingTest : public As3ExportTest
{
};
// The version-10 filters of the objects the program writes no clip class
// for, and those of objects placed again.
class As3ExportKeptFiltersTest : public As3ExportTest
{
};
class As3ExportKeptButtonFiltersTest : public As3ExportTest
{
};
class As3ExportFilteredObjectsTest : public As3ExportTest
{
};
class As3ExportFilteredVideoTest : public As3ExportTest
{
};
class As3ExportUnnamedFilteredTextsTest : public As3ExportTest
{
};

// An empty movie of one key frame: the header, the tags in their order, the
// ActionScript 3 flag, the DoABC tag's head and the main timeline's class
// linked to the main timeline; the block passes the ABC verifier.
TEST_F(As3ExportTest, EmptyMovieCarriesTheProgram)
{
    struct Case { int version; const char* project; const char* timelineClass; };
    const Case cases[] = {
        {9, "", "doc_ziv.MainTimeline"},
        {10, "/home/me/my game.ziv", "mygame_ziv.MainTimeline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        doc->m_nSwfVersion = c.version;
        doc->m_ScriptName.Empty();
        if (*c.project) {
            doc->SetPathName(c.project);
            doc->m_ScriptName = "mygame_ziv";
        }
        const std::string path = ExportThroughMenu("empty.swf");
        const ReaderResult read = Read(path);
        ASSERT_EQ(read.status, 0) << "python3-yaswfp must be installed";
        EXPECT_EQ(read.Get("signature"), "FWS");
        EXPECT_EQ(read.Get("version"), std::to_string(c.version));
        EXPECT_EQ(read.Get("frames"), "1");
        EXPECT_EQ(read.Get("tags"), "69,77,9,86,82,76,1,0");
        EXPECT_EQ(read.Get("fileattributes.as3"), "1");
        EXPECT_EQ(read.Get("doabc.head"), "01 00 00 00 00 10 00 2e 00");
        EXPECT_EQ(read.Get("symbol.0"), std::string("0:") + c.timelineClass);
        EXPECT_EQ(read.Get("symbol.1"), "<none>");
        EXPECT_EQ(read.Get("fault.0"), "<none>");
        EXPECT_EQ(as3test::VerifyAbc(path), "");
        EXPECT_EQ(Messages().Count(), 0u);
    }
}

// 16,000 frames are written; one more stops the export with the message
// and no file.
TEST_F(As3ExportTest, FrameLimit)
{
    struct Case { int firstTweens; bool written; };
    const Case cases[] = {{15998, true}, {15999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTweens);
        SetKeyFrames({c.firstTweens, 0});
        Messages().Clear();
        const std::string path = ExportThroughMenu(c.written ? "long.swf" : "too-long.swf");
        EXPECT_EQ(fs::exists(path), c.written);
        if (c.written) {
            EXPECT_EQ(Read(path).Get("frames"), "16000");
            EXPECT_EQ(Messages().Count(), 0u);
        } else {
            ASSERT_EQ(Messages().Count(), 2u);
            EXPECT_EQ(Messages().Messages()[0].text,
                      CString("There are more than 16,000 frames (key frames plus tweens). SWF cannot be created."));
            EXPECT_EQ(Messages().Messages()[1].text, CString("SWF file was not created."));
        }
    }
}

// A drawn shape, a clip and a button on the main timeline with frame
// scripts (and a second shape in the last key frame): every id is defined
// once and before it is placed, the objects stand at depths 1, 2 and 3 in
// list order, only the clip with a blend mode
// takes PlaceObject3, the clip and the button are placed under their names;
// the frame scripts run on their frames and see the clip by its name; two
// exports are the same bytes and leave the project as it was, unmodified.
TEST_F(As3ExportTest, ObjectsAndFrameScripts)
{
    SetKeyFrames({2, 0});
    const CPoint corner = StageCorner();
    AddRect(movie, 0, "S1", corner.x + 10, corner.y + 10, 60, 40, RGB(255, 0, 0));

    auto* pClip = new CShapeSprite("myclip");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    pClip->SetBlendMode(3);
    // Scripts of the ActionScript 1/2 kinds that the clip and the button
    // keep: this road writes no action records for them.
    pClip->AddAction(new CSpriteActionScripting("onClipEvent (load) {\r\n  n = 0;\r\n}\r\n"));
    AddRect(pClip->GetClipMovie(), 0, "inner", 0, 0, 50, 50, RGB(0, 0, 255));
    pClip->GetClipMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"inside \" + this.name);\r\n"));
    auto* pClipShape = new CSpriteByFrame(pClip);
    pClipShape->SetXTranslate(static_cast<float>(corner.x + 100));
    pClipShape->SetYTranslate(static_cast<float>(corner.y + 60));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pClipShape));

    AddButton("mybutton", 200, 150, 80, 30, RGB(0, 160, 0))
        ->AddAction(new CBtnActionScripting("on (release) {\r\n  play();\r\n}\r\n"));
    AddRect(movie, 1, "S2", corner.x + 300, corner.y + 200, 90, 70, RGB(255, 128, 0));

    AddScript(0, "var count:int = 2;\r\ntrace(\"first \" + myclip.name + \" \" + count);\r\n");
    AddScript(1, "count = count + 1;\r\ntrace(\"last \" + count);\r\nstop();\r\n");

    const std::string project = scratch.File("objects.ziv");
    ASSERT_TRUE(doc->OnSaveDocument(project.c_str()));
    const std::vector<BYTE> saved = swftest::ReadAll(project);
    const std::string path = ExportThroughMenu("objects.swf");
    const std::string again = ExportThroughMenu("objects-again.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    EXPECT_EQ(swftest::ReadAll(path), swftest::ReadAll(again));
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->OnSaveDocument(project.c_str()));
    EXPECT_EQ(swftest::ReadAll(project), saved);

    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    EXPECT_EQ(read.Get("frames"), "4");
    // No DoAction, no DoInitAction, no clip actions: the program holds the code.
    const std::string tags = "," + read.Get("tags") + ",";
    EXPECT_EQ(tags.find(",12,"), std::string::npos) << tags;
    EXPECT_EQ(tags.find(",59,"), std::string::npos) << tags;
    EXPECT_EQ(read.Get("clipactions"), "0");
    const auto place = [&](int i) { return read.Get("place." + std::to_string(i)); };
    EXPECT_EQ(place(0).rfind("PlaceObject2:1:", 0), 0u) << place(0);
    EXPECT_EQ(place(1).rfind("PlaceObject3:2:", 0), 0u) << place(1);
    EXPECT_EQ(place(1).substr(place(1).size() - 7), ":myclip");
    EXPECT_EQ(place(2).rfind("PlaceObject2:3:", 0), 0u) << place(2);
    EXPECT_EQ(place(2).substr(place(2).size() - 9), ":mybutton");
    // The clip's class is linked to its sprite; the SymbolClass lists the
    // classes last made first.
    const std::string clipId = place(1).substr(15, place(1).find(':', 15) - 15);
    EXPECT_EQ(read.Get("symbol.0"), clipId + ":objects_ziv.myclip");
    EXPECT_EQ(read.Get("symbol.1"), "0:objects_ziv.MainTimeline");
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    // Played: the frame scripts run on their frames, and frames 1 and 4
    // look as the canvas paints them.
    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const std::vector<int> chosen = {1, 4};
    const QJsonObject played = Play(path, chosen);
    ASSERT_TRUE(PlayedCleanly(played));
    std::map<int, std::vector<std::string>> traced;
    const QJsonObject byFrame = played["traceByFrame"].toObject();
    for (auto it = byFrame.begin(); it != byFrame.end(); ++it)
        for (const QJsonValue& line : it.value().toArray())
            traced[it.key().toInt()].push_back(line.toString().toStdString());
    // The clip's own script runs when it first shows, the timeline's on its frames.
    std::sort(traced[1].begin(), traced[1].end());
    EXPECT_EQ(traced, (std::map<int, std::vector<std::string>>{{1, {"first myclip 2", "inside myclip"}},
                                                               {4, {"last 3"}}}));
    const std::string canvas = PaintFrames("canvas-");
    for (int frame : chosen) {
        char name[32];
        std::snprintf(name, sizeof name, "canvas-%03d.png", frame);
        const QImage own(QString::fromStdString(scratch.File(name)));
        const QImage seen(played["frames"].toObject()[QString::number(frame)].toString());
        ASSERT_FALSE(own.isNull()) << "the canvas painted no frame " << frame;
        QImage blank(own.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_GT(qxtest::MeanDifference(own, blank), kMaxMeanDifference) << frame;
        const double difference = qxtest::MeanDifference(own, seen);
        EXPECT_GE(difference, 0.0) << frame;
        EXPECT_LE(difference, kMaxMeanDifference) << frame;
    }
}

// A button without a class of its own is of a class of the program that
// runs its actions on their mouse events: pressed, it traces and sends the
// timeline that holds it to its second frame, whose script runs. An
// ActionScript 1/2 script of on() handlers on the same button is kept
// unwritten and does not stop the export.
TEST_F(As3ExportTest, ButtonActionsRunOnTheirEvents)
{
    SetKeyFrames({0, 0});
    const CPoint corner = StageCorner();
    auto* pButton = new CShapeButton("go");
    pButton->InitMovie(doc);
    pButton->AssignNextLevelIn(movie);
    doc->AddShapeParent(pButton);
    CZivMovie* pStates = pButton->GetClipMovie();
    while (pStates->GetKeyFrameCount() < 3)
        pStates->AppendNewKeyFrame();
    AddRect(pStates, 0, "up", 0, 0, 100, 60, RGB(0, 160, 0));
    auto* pPressed = new CActionScripting("trace(\"pressed \" + e.type);\r\ngotoAndStop(2);\r\n");
    pPressed->m_bPress = 1;
    pPressed->m_bRelease = 0;
    pButton->AddAction(pPressed);
    pButton->AddAction(new CBtnActionScripting("on (release) {\r\n  play();\r\n}\r\n"));
    auto* pShape = new CButtonByFrame(pButton);
    pShape->SetXTranslate(static_cast<float>(corner.x + 40));
    pShape->SetYTranslate(static_cast<float>(corner.y + 30));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
    AddScript(0, "stop();\r\n");
    AddScript(1, "trace(\"second\");\r\n");

    const std::string path = ExportThroughMenu("button-actions.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Texts();
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    const std::string button = read.Get("button.0");
    const std::string id = button.substr(0, button.find(':'));
    // The classes last made first: the main timeline's, then the button's.
    const std::string main = read.Get("symbol.0");
    EXPECT_EQ(main.rfind("0:", 0), 0u) << main;
    EXPECT_NE(main.find(".MainTimeline"), std::string::npos) << main;
    EXPECT_EQ(read.Get("symbol.1"), id + ":qx.instances.__DefineButton0");
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {1, 2}, {"90,60@1"});
    ASSERT_TRUE(PlayedCleanly(played));
    std::vector<std::string> traced;
    for (const QJsonValue& line : played["trace"].toArray())
        traced.push_back(line.toString().toStdString());
    EXPECT_EQ(traced, (std::vector<std::string>{"pressed click", "second"}));
}

// Clips that carry version-10 filters get classes whose constructors add
// them to their filter lists, a named clip's class named after it, an
// unnamed one's after its place, a button's in its instance class; the
// filters' runtime classes come into the movie from the program's class
// folder. Played, each shows through its filter: posterized to full green,
// and desaturated to grey.
TEST_F(As3ExportPlacementTest, VersionTenFiltersJoinTheClipsFilterLists)
{
    doc->m_nSwfVersion = 10;
    SetKeyFrames({2});
    const CPoint corner = StageCorner();
    const auto addClip = [&](const char* name, int x, CFilterEffectV10* pFilter) {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(movie);
        doc->AddShapeParent(pClip);
        AddRect(pClip->GetClipMovie(), 0, "inner", 0, 0, 80, 60, RGB(77, 200, 100));
        pClip->AddFilterEffectV10(pFilter);
        auto* pClipShape = new CSpriteByFrame(pClip);
        pClipShape->SetXTranslate(static_cast<float>(corner.x + x));
        pClipShape->SetYTranslate(static_cast<float>(corner.y + 40));
        EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(pClipShape));
    };
    auto* pPosterize = new CPosterizeFilter;
    pPosterize->m_nRedLevels = pPosterize->m_nGreenLevels = pPosterize->m_nBlueLevels = 2;
    addClip("poster", 20, pPosterize);
    addClip("", 200, new CDesaturationFilter);
    // A button's instance class adds them too.
    auto* pButtonPosterize = new CPosterizeFilter;
    pButtonPosterize->m_nRedLevels = pButtonPosterize->m_nGreenLevels = pButtonPosterize->m_nBlueLevels = 2;
    AddButton("knob", 380, 40, 80, 60, RGB(77, 200, 100))->AddFilterEffectV10(pButtonPosterize);

    const std::string path = ExportThroughMenu("filtered.swf");
    EXPECT_TRUE(ExportedCleanly(path));
    const std::string symbols = SymbolNames(path);
    EXPECT_NE(symbols.find(".poster "), std::string::npos) << symbols;
    EXPECT_NE(symbols.find(".FilteredClip"), std::string::npos) << symbols;

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {2});
    ASSERT_TRUE(PlayedCleanly(played));
    const QImage seen(played["frames"].toObject()["2"].toString());
    ASSERT_FALSE(seen.isNull());
    const QColor posterized = seen.pixelColor(60, 70), grey = seen.pixelColor(240, 70);
    EXPECT_LE(posterized.red() + std::abs(posterized.green() - 255) + posterized.blue(), 12)
        << posterized.red() << " " << posterized.green() << " " << posterized.blue();
    // 0.299 * 77 + 0.587 * 200 + 0.114 * 100 = 152.
    EXPECT_LE(std::abs(grey.red() - 152) + std::abs(grey.green() - 152) + std::abs(grey.blue() - 152), 12)
        << grey.red() << " " << grey.green() << " " << grey.blue();
    const QColor button = seen.pixelColor(420, 70);
    EXPECT_LE(button.red() + std::abs(button.green() - 255) + button.blue(), 12)
        << button.red() << " " << button.green() << " " << button.blue();
}

// An object that carries native filters as well is placed again in every
// frame of its motion, each placement giving it its native filter list: its
// version-10 filters stay behind that list, whether a generated constructor
// (a clip) or a compiled instance class (a button) adds them. Played, the
// moving object shows posterized in the middle of its motion and at its
// end, and its list holds the drop shadow and the posterize filter.
// make: the object named "poster", placed in key frame 0 (the test moves
// it); place: a new placement of it for key frame 1.
void As3ExportTest::ExpectVersionTenFiltersKeptWhenPlacedAgain(
    const std::function<CShapeParent*()>& make, const std::function<ShapeByFrame*(CShapeParent*)>& place)
{
    doc->m_nSwfVersion = 10;
    SetKeyFrames({4, 0});
    const CPoint corner = StageCorner();
    CShapeParent* pObject = make();
    pObject->AddFilterEffect(new CDropShadowFilter);
    auto* pPosterize = new CPosterizeFilter;
    pPosterize->m_nRedLevels = pPosterize->m_nGreenLevels = pPosterize->m_nBlueLevels = 2;
    pObject->AddFilterEffectV10(pPosterize);
    ShapeByFrame* pStart = movie->GetKeyFrame(0)->FindShapeByParent(pObject);
    ASSERT_NE(nullptr, pStart);
    pStart->SetXTranslate(static_cast<float>(corner.x + 20));
    pStart->SetYTranslate(static_cast<float>(corner.y + 40));
    ShapeByFrame* pEnd = place(pObject);
    pEnd->SetXTranslate(static_cast<float>(corner.x + 60));
    pEnd->SetYTranslate(static_cast<float>(corner.y + 40));
    EXPECT_TRUE(movie->GetKeyFrame(1)->AddShape(pEnd));
    AddScript(1, "import flash.filters.DropShadowFilter;\r\nimport flash.filters.ShaderFilter;\r\n"
                      "trace(poster.filters.length + \" \" + (poster.filters[0] is DropShadowFilter) + \" \" + "
                      "(poster.filters[1] is ShaderFilter));\r\nstop();\r\n");

    const std::string path = ExportThroughMenu("placed-again.swf");
    EXPECT_TRUE(ExportedCleanly(path));

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {3, 6});
    ASSERT_TRUE(PlayedCleanly(played));
    EXPECT_EQ(played["trace"].toArray(), QJsonArray({"2 true true"}));
    for (const char* frame : {"3", "6"}) {
        const QImage seen(played["frames"].toObject()[frame].toString());
        ASSERT_FALSE(seen.isNull()) << frame;
        const QColor posterized = seen.pixelColor(90, 70);
        EXPECT_LE(posterized.red() + std::abs(posterized.green() - 255) + posterized.blue(), 12)
            << frame << ": " << posterized.red() << " " << posterized.green() << " " << posterized.blue();
    }
}

TEST_F(As3ExportKeptFiltersTest, VersionTenFiltersOfAClipStayWhenItIsPlacedAgain)
{
    ExpectVersionTenFiltersKeptWhenPlacedAgain(
        [&]() -> CShapeParent* {
            auto* pClip = new CShapeSprite("poster");
            pClip->InitMovie(doc);
            pClip->AssignNextLevelIn(movie);
            doc->AddShapeParent(pClip);
            AddRect(pClip->GetClipMovie(), 0, "inner", 0, 0, 80, 60, RGB(77, 200, 100));
            EXPECT_TRUE(movie->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
            return pClip;
        },
        [](CShapeParent* p) -> ShapeByFrame* { return new CSpriteByFrame(dynamic_cast<CShapeSprite*>(p)); });
}

TEST_F(As3ExportKeptButtonFiltersTest, VersionTenFiltersOfAButtonStayWhenItIsPlacedAgain)
{
    ExpectVersionTenFiltersKeptWhenPlacedAgain(
        [&]() -> CShapeParent* { return AddButton("poster", 20, 40, 80, 60, RGB(77, 200, 100)); },
        [](CShapeParent* p) -> ShapeByFrame* { return new CButtonByFrame(dynamic_cast<CShapeButton*>(p)); });
}

// Buttons are defined ahead of the frames: a hit-area rectangle only when
// the up frame's one shape at full size does not serve, grown by the
// percentage around the up frame; buttons that show one timeline share one
// definition.
TEST_F(As3ExportTest, ButtonsAreDefinedAhead)
{
    struct Case { int hitArea; bool shared; const char* records; };
    const Case cases[] = {
        {100, false, "f/1/"},     // the up shape is the hit area
        {120, false, "7/1/"},     // up, over and down; a hit rectangle of its own
        {100, true, "f/1/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitArea);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        movie = doc->GetMainMovie();
        const CPoint corner = StageCorner();
        auto* pButton = new CShapeButton("knob");
        pButton->InitMovie(doc);
        pButton->AssignNextLevelIn(movie);
        doc->AddShapeParent(pButton);
        pButton->SetHitArea(c.hitArea);
        CZivMovie* pStates = pButton->GetClipMovie();
        while (pStates->GetKeyFrameCount() < 3)
            pStates->AppendNewKeyFrame();
        AddRect(pStates, 0, "up", 0, 0, 100, 50, RGB(0, 160, 0));
        for (int n = 0; n < (c.shared ? 2 : 1); ++n) {
            auto* pInstance = new CButtonByFrame(pButton);
            pInstance->SetXTranslate(static_cast<float>(corner.x + 20 + 150 * n));
            pInstance->SetYTranslate(static_cast<float>(corner.y + 20));
            ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pInstance));
            if (n == 0 && c.shared) {
                // A second button object showing the same timeline.
                auto* pTwin = new CShapeButton("twin");
                pTwin->InitMovie(pStates, doc->GetMainMovieHolder());
                pTwin->AssignNextLevelIn(movie);
                doc->AddShapeParent(pTwin);
                pButton = pTwin;
            }
        }
        const ReaderResult read = Read(ExportThroughMenu("buttons.swf"));
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.Get("fault.0"), "<none>");
        EXPECT_EQ(read.Get("button.1"), "<none>");
        const std::string button = read.Get("button.0");
        const std::string id = button.substr(0, button.find(':'));
        EXPECT_EQ(button.find(c.records), id.size() + 1) << button;
        EXPECT_EQ(read.Get("place.0").rfind("PlaceObject2:1:" + id + ":knob", 0), 0u) << read.Get("place.0");
        if (c.shared)
            EXPECT_EQ(read.Get("place.1").rfind("PlaceObject2:2:" + id + ":twin", 0), 0u) << read.Get("place.1");
        if (c.hitArea == 100) {
            EXPECT_EQ(button.find(",8/"), std::string::npos) << button;
            continue;
        }
        // The hit record names the rectangle: the up frame's box, 10
        // pixels wider on each side and 5 higher above and below (the
        // bounds of a shape keep 50 twips of margin).
        const size_t hit = button.find(",8/");
        ASSERT_NE(hit, std::string::npos) << button;
        const std::string hitId = button.substr(hit + 3, button.find('/', hit + 3) - hit - 3);
        CRect box;
        ASSERT_TRUE(pStates->GetKeyFrame(0)->GetShapesBounds(box, CPoint(0, 0), 1.0f));
        const std::string expected = hitId + ":" + std::to_string((box.left - 10) * 20 - 50) + ","
                                     + std::to_string((box.right + 10) * 20 + 50) + ","
                                     + std::to_string((box.top - 5) * 20 - 50) + ","
                                     + std::to_string((box.bottom + 5) * 20 + 50);
        std::string shape = "<none>";
        for (int i = 0; read.Get("shape." + std::to_string(i)) != "<none>"; ++i)
            if (read.Get("shape." + std::to_string(i)).rfind(hitId + ":", 0) == 0)
                shape = read.Get("shape." + std::to_string(i));
        EXPECT_EQ(shape, expected);
    }
}

// A clip timeline with a class name of its own is built as that class and
// linked to its sprite, placed or not: a placed clip of class game.Hero and
// a library clip of class game.Villain that nothing places but is exported.
TEST_F(As3ExportClassTest, ClassedClipsAreLinkedToTheirSprites)
{
    const CPoint corner = StageCorner();
    auto* pHero = new CShapeSprite("hero");
    pHero->InitMovie(doc);
    pHero->AssignNextLevelIn(movie);
    doc->AddShapeParent(pHero);
    pHero->GetClipMovie()->m_ClassName = "game.Hero";
    AddRect(pHero->GetClipMovie(), 0, "body", 0, 0, 30, 30, RGB(0, 0, 255));
    auto* pHeroShape = new CSpriteByFrame(pHero);
    pHeroShape->SetXTranslate(static_cast<float>(corner.x + 40));
    pHeroShape->SetYTranslate(static_cast<float>(corner.y + 40));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pHeroShape));

    auto* pVillain = new CZivMovie;
    pVillain->SetDocument(doc);
    pVillain->m_bMainMovie = 0;
    pVillain->m_ClassName = "game.Villain";
    AddRect(pVillain, 0, "shape", 0, 0, 20, 20, RGB(255, 0, 0));
    pVillain->GetKeyFrame(0)->AddAction(new CActionScripting("trace(\"villain\");\r\n"));
    doc->AddLibMovieClip(pVillain);
    AddScript(0, "import flash.utils.getQualifiedClassName;\r\ntrace(getQualifiedClassName(hero));\r\n");

    const std::string path = ExportThroughMenu("classes.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    const std::string place = read.Get("place.0");
    const std::string heroId = place.substr(15, place.find(':', 15) - 15);
    std::vector<std::string> symbols;
    for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i)
        symbols.push_back(read.Get("symbol." + std::to_string(i)));
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[1], heroId + ":game.Hero");
    EXPECT_EQ(symbols[2], "0:doc_ziv.MainTimeline");
    EXPECT_NE(symbols[0].find(":game.Villain"), std::string::npos) << symbols[0];
    EXPECT_NE(symbols[0].rfind("0:", 0), 0u) << symbols[0];
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    ExpectPlayedTrace(path, {"game::Hero"});
}

// The document class and the class file of a clip's class are the
// timelines' classes: compiled from the class path with every class they
// name, the main timeline's frame scripts joining the document class and
// its named clips properties of it; a clip whose class has no file extends
// the class file of its base class. Each class is linked to its timeline's
// character. Played, the scripts reach the class's members, a top-level
// class and the named clips as properties of their classes (classes the
// program knows before the script imports them); Haxe compiles a program
// against the classes.
TEST_F(As3ExportClassTest, DocumentClassAndClassFiles)
{
    const as3test::detail::ClassPathScope classPath({
        {"Main.as", "package {\n"
                    "  import flash.display.MovieClip;\n"
                    "  import tools.Counter;\n"
                    "  public class Main extends MovieClip {\n"
                    "    public var greeting:String;\n"
                    "    public var counter:Counter;\n"
                    "    public function Main() {\n"
                    "      greeting = \"hello\";\n"
                    "      counter = new Counter(40);\n"
                    "      trace(\"main \" + greeting);\n"
                    "    }\n"
                    "    public function greet(who:String):String { return greeting + \" \" + who; }\n"
                    "  }\n"
                    "}\n"},
        {"tools/Counter.as", as3test::kCounterClass},
        {"game/Hero.as", as3test::kHeroClass},
        {"game/Base.as", "package game {\n"
                         "  import flash.display.MovieClip;\n"
                         "  public class Base extends MovieClip {\n"
                         "    public function hello():String { return \"hello from \" + name; }\n"
                         "  }\n"
                         "}\n"},
        // A class of the top-level package, named by the frame script alone.
        {"Tune.as", "package {\n"
                    "  public class Tune {\n"
                    "    public static var plays:int = 3;\n"
                    "  }\n"
                    "}\n"},
    });
    ASSERT_NE(nullptr, classPath.App());
    doc->m_strAS3DocClass = "Main";
    SetKeyFrames({0, 0});
    const CPoint corner = StageCorner();
    auto* pHero = new CShapeSprite("hero");
    pHero->InitMovie(doc);
    pHero->AssignNextLevelIn(movie);
    doc->AddShapeParent(pHero);
    pHero->GetClipMovie()->m_ClassName = "game.Hero";
    AddRect(pHero->GetClipMovie(), 0, "body", 0, 0, 30, 30, RGB(0, 0, 255));
    auto* pHeroShape = new CSpriteByFrame(pHero);
    pHeroShape->SetXTranslate(static_cast<float>(corner.x + 40));
    pHeroShape->SetYTranslate(static_cast<float>(corner.y + 40));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pHeroShape));
    ASSERT_TRUE(movie->GetKeyFrame(1)->AddShape(new CSpriteByFrame(pHero)));
    // A clip whose class has no file of its own but extends a class file's.
    auto* pVillain = new CShapeSprite("villain");
    pVillain->InitMovie(doc);
    pVillain->AssignNextLevelIn(movie);
    doc->AddShapeParent(pVillain);
    pVillain->GetClipMovie()->m_ClassName = "game.Villain";
    pVillain->GetClipMovie()->m_BaseClassName = "game.Base";
    AddRect(pVillain->GetClipMovie(), 0, "cape", 0, 0, 20, 20, RGB(255, 0, 0));
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pVillain)));
    ASSERT_TRUE(movie->GetKeyFrame(1)->AddShape(new CSpriteByFrame(pVillain)));
    AddScript(1, "import game.Hero;\r\nimport game.Base;\r\n"
                 "trace(\"second \" + counter.next());\r\ntrace(Tune + \" \" + Tune.plays);\r\n"
                 "trace((hero is Hero) + \" \" + hero.speak() + \" \" + villain.hello());\r\nstop();\r\n");

    const std::string path = ExportThroughMenu("docclass.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    const std::string place = read.Get("place.0");
    const std::string heroId = place.substr(15, place.find(':', 15) - 15);
    const std::string villainPlace = read.Get("place.1");
    const std::string villainId = villainPlace.substr(15, villainPlace.find(':', 15) - 15);
    EXPECT_EQ(read.Get("symbol.0"), heroId + ":game.Hero");
    EXPECT_EQ(read.Get("symbol.1"), "0:Main");
    EXPECT_EQ(read.Get("symbol.2"), villainId + ":game.Villain");
    EXPECT_EQ(read.Get("symbol.3"), "<none>");
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    EXPECT_EQ(as3test::HaxeSwfLibCheck(path, {"Main:greet", "game.Hero:speak", "tools.Counter:next"}), "");

    ExpectPlayedTrace(path, {"main hello", "second 41", "[class Tune] 3", "true I am hero hello from villain"});
}

// A class file's Embed metadata on a BitmapData class: the image is a
// character of the movie and the class is linked to it; played, the class
// makes the image's pixels.
TEST_F(As3ExportClassTest, EmbeddedBitmapIsACharacterOfItsClass)
{
    const as3test::detail::ClassPathScope classPath(std::vector<as3test::ClassFile>{
        {"art/Logo.as", "package art {\n"
                        "  import flash.display.BitmapData;\n"
                        "  [Embed(source=\"logo.png\")]\n"
                        "  public class Logo extends BitmapData {\n"
                        "    public function Logo(w:int, h:int) { super(w, h); }\n"
                        "  }\n"
                        "}\n"},
    });
    ASSERT_NE(nullptr, classPath.App());
    QImage logo(3, 2, QImage::Format_ARGB32);
    logo.fill(QColor(0, 0, 255));
    logo.setPixel(1, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(logo.save(QString::fromStdString(scratch.File("logo.png"))));
    ASSERT_TRUE(doc->OnSaveDocument(scratch.File("embed.ziv").c_str()));
    AddScript(0, "import flash.display.BitmapData;\r\nimport art.Logo;\r\n"
                 "var b:BitmapData = new Logo(0, 0);\r\n"
                 "trace(b.width + \"x\" + b.height + \" \" + b.getPixel(1, 0).toString(16) + \" \""
                 " + b.getPixel(0, 1).toString(16));\r\n");

    const std::string path = ExportThroughMenu("embed.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    std::vector<std::string> symbols;
    for (int i = 0; read.Get("symbol." + std::to_string(i)) != "<none>"; ++i)
        symbols.push_back(read.Get("symbol." + std::to_string(i)).substr(
            read.Get("symbol." + std::to_string(i)).find(':') + 1));
    EXPECT_EQ(symbols, (std::vector<std::string>{"art.Logo", "embed_ziv.MainTimeline"}));
    const std::string tags = "," + read.Get("tags") + ",";
    EXPECT_NE(tags.find(",36,"), std::string::npos) << tags;   // the image
    EXPECT_EQ(as3test::VerifyAbc(path), "");

    ExpectPlayedTrace(path, {"3x2 ff0000 ff"});
}

// Version-10 filters reach the objects whose classes the program does not
// write: a clip of a class file of the author's gets them once its base
// class is made, before the rest of its constructor runs, whether the class
// declares a constructor or not; a dynamic text gets them from each key
// frame that shows it, after its native filters and the same list however
// often a frame runs. Played, the clips show posterized to full green and
// the field's white box through its tritone as blue.
TEST_F(As3ExportFilteredObjectsTest, VersionTenFiltersReachClassFilesAndDynamicTexts)
{
    const int coreOrder = QxGetZivApp()->m_nCoreClassesOrder;
    const as3test::detail::ClassPathScope classPath({
        {"art/Lamp.as", "package art {\n"
                        "  import flash.display.MovieClip;\n"
                        "  public class Lamp extends MovieClip {\n"
                        "    public function Lamp() {\n"
                        "      var shown:int = filters.length;\n"
                        "      trace(\"lamp \" + shown);\n"
                        "    }\n"
                        "  }\n"
                        "}\n"},
        {"art/Plain.as", "package art {\n"
                         "  import flash.display.MovieClip;\n"
                         "  public class Plain extends MovieClip {\n"
                         "  }\n"
                         "}\n"},
    });
    ASSERT_NE(nullptr, classPath.App());
    // The filters' runtime classes still come from the program's folder.
    classPath.App()->m_nCoreClassesOrder = coreOrder;
    doc->m_nSwfVersion = 10;
    SetKeyFrames({0, 0});
    const CPoint corner = StageCorner();
    // Each object stands at the same place in both key frames.
    const auto showTwice = [&](const std::function<ShapeByFrame*()>& make, int x) {
        for (int k = 0; k < 2; ++k) {
            ShapeByFrame* pShape = make();
            pShape->SetXTranslate(static_cast<float>(corner.x + x));
            pShape->SetYTranslate(static_cast<float>(corner.y + 40));
            EXPECT_TRUE(movie->GetKeyFrame(k)->AddShape(pShape));
        }
    };
    const auto posterize = [] {
        auto* pFilter = new CPosterizeFilter;
        pFilter->m_nRedLevels = pFilter->m_nGreenLevels = pFilter->m_nBlueLevels = 2;
        return pFilter;
    };
    for (const auto& [name, className, x] : {std::tuple{"lamp", "art.Lamp", 20}, std::tuple{"plain", "art.Plain", 140}}) {
        auto* pClip = new CShapeSprite(name);
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(movie);
        doc->AddShapeParent(pClip);
        pClip->GetClipMovie()->m_ClassName = className;
        AddRect(pClip->GetClipMovie(), 0, "inner", 0, 0, 80, 60, RGB(77, 200, 100));
        pClip->AddFilterEffectV10(posterize());
        showTwice([pClip] { return new CSpriteByFrame(pClip); }, x);
    }
    auto* pField = new CTextField("notes", "Hi", nullptr, 14, 0);
    pField->SetFontName("DejaVu Sans");
    pField->SetBorder(1);
    pField->AssignNextLevelIn(movie);
    movie->AddShapeParent(pField);
    auto* pTritone = new CTritoneFilter;
    pTritone->m_nHighlights = 0x0000FF;
    pField->AddFilterEffectV10(pTritone);
    showTwice(
        [pField] {
            auto* pShape = new CTextFieldByFrame(pField);
            pShape->SetWidth(150);
            pShape->SetHeight(40);
            return pShape;
        },
        260);
    AddScript(1, "trace(notes.filters.length);\r\nstop();\r\n");

    const std::string path = ExportThroughMenu("filtered-own.swf");
    EXPECT_TRUE(ExportedCleanly(path));
    const std::string symbols = SymbolNames(path);
    EXPECT_NE(symbols.find(":art.Lamp "), std::string::npos) << symbols;
    EXPECT_NE(symbols.find(":art.Plain "), std::string::npos) << symbols;
    EXPECT_EQ(symbols.find("FilteredClip"), std::string::npos) << symbols;

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {2});
    ASSERT_TRUE(PlayedCleanly(played));
    EXPECT_EQ(played["trace"].toArray(), QJsonArray({"lamp 1", "1"}));
    const QImage seen(played["frames"].toObject()["2"].toString());
    ASSERT_FALSE(seen.isNull());
    for (int x : {60, 180}) {
        const QColor clip = seen.pixelColor(x, 70);
        EXPECT_LE(clip.red() + std::abs(clip.green() - 255) + clip.blue(), 12)
            << x << ": " << clip.red() << " " << clip.green() << " " << clip.blue();
    }
    const QColor box = seen.pixelColor(390, 60);
    EXPECT_LE(box.red() + box.green() + std::abs(box.blue() - 255), 12)
        << box.red() << " " << box.green() << " " << box.blue();
}

// The frames reach a filtered dynamic text by a name, which the movie gives
// it when the project gives none: in a movie that writes its texts without
// names, and inside a clip that has neither a name nor a class of its own
// (which then gets a class for the frames that set the filters up). Played,
// both fields' white boxes show through their tritones as blue.
TEST_F(As3ExportUnnamedFilteredTextsTest, VersionTenFiltersReachUnnamedTexts)
{
    doc->m_nSwfVersion = 10;
    doc->m_bUnnamedTextFields = 1;
    SetKeyFrames({0, 0});
    const CPoint corner = StageCorner();
    const auto addField = [](CZivMovie* pTimeline, const char* name) {
        auto* pField = new CTextField(name, "Hi", nullptr, 14, 0);
        pField->SetFontName("DejaVu Sans");
        pField->SetBorder(1);
        pField->AssignNextLevelIn(pTimeline);
        pTimeline->AddShapeParent(pField);
        auto* pTritone = new CTritoneFilter;
        pTritone->m_nHighlights = 0x0000FF;
        pField->AddFilterEffectV10(pTritone);
        return pField;
    };
    const auto place = [](CZivMovie* pTimeline, int k, ShapeByFrame* pShape, int x, int y) {
        pShape->SetXTranslate(static_cast<float>(x));
        pShape->SetYTranslate(static_cast<float>(y));
        EXPECT_TRUE(pTimeline->GetKeyFrame(k)->AddShape(pShape));
    };
    const auto sized = [](CTextField* pField) {
        auto* pShape = new CTextFieldByFrame(pField);
        pShape->SetWidth(150);
        pShape->SetHeight(40);
        return pShape;
    };
    CTextField* pNotes = addField(movie, "notes");
    auto* pClip = new CShapeSprite("");
    pClip->InitMovie(doc);
    pClip->AssignNextLevelIn(movie);
    doc->AddShapeParent(pClip);
    pClip->GetClipMovie()->AppendNewKeyFrame();
    place(pClip->GetClipMovie(), 0, sized(addField(pClip->GetClipMovie(), "")), 0, 0);
    // Both stand in both key frames of the main timeline.
    for (int k = 0; k < 2; ++k) {
        place(movie, k, sized(pNotes), corner.x + 20, corner.y + 40);
        place(movie, k, new CSpriteByFrame(pClip), corner.x + 220, corner.y + 40);
    }
    AddScript(1, "stop();\r\n");

    const std::string path = ExportThroughMenu("filtered-unnamed.swf");
    EXPECT_TRUE(ExportedCleanly(path));
    const std::string symbols = SymbolNames(path);
    EXPECT_NE(symbols.find("FilteredClip"), std::string::npos) << symbols;

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {2});
    ASSERT_TRUE(PlayedCleanly(played));
    const QImage seen(played["frames"].toObject()["2"].toString());
    ASSERT_FALSE(seen.isNull());
    for (int x : {150, 350}) {
        const QColor box = seen.pixelColor(x, 60);
        EXPECT_LE(box.red() + box.green() + std::abs(box.blue() - 255), 12)
            << x << ": " << box.red() << " " << box.green() << " " << box.blue();
    }
}

// A video file of one w x h frame of one colour (w and h multiples of 16)
// in the screen-video format: 16 x 16 blocks, each its pixels' blue, green
// and red bytes zlib-compressed.
std::string SolidVideo(int w, int h, QColor colour)
{
    QByteArray block;
    for (int i = 0; i < 16 * 16; ++i)
        block.append(static_cast<char>(colour.blue())).append(static_cast<char>(colour.green()))
            .append(static_cast<char>(colour.red()));
    const QByteArray packed = qCompress(block).mid(4);   // without Qt's length word
    std::string frame = {'\x13', static_cast<char>(0x00 | (w >> 8)), static_cast<char>(w & 0xFF),
                         static_cast<char>(0x00 | (h >> 8)), static_cast<char>(h & 0xFF)};
    for (int b = 0; b < (w / 16) * (h / 16); ++b) {
        frame += static_cast<char>(packed.size() >> 8);
        frame += static_cast<char>(packed.size() & 0xFF);
        frame += packed.toStdString();
    }
    const auto be = [](unsigned value, int bytes) {
        std::string out;
        for (int k = bytes - 1; k >= 0; --k)
            out += static_cast<char>((value >> (8 * k)) & 0xFF);
        return out;
    };
    const unsigned size = static_cast<unsigned>(frame.size());
    return std::string("FLV\x01\x01", 5) + be(9, 4) + be(0, 4) + '\x09' + be(size, 3) + be(0, 3) + '\0' + be(0, 3)
           + frame + be(11 + size, 4);
}

// A video clip is the player object of a class of its own, which takes
// the clip's version-10 filters: the class is linked to the character the
// clip is placed as, and the frame script reaches it by the clip's name.
// Played, the object holds its filter (the picture is not compared: the
// test's player shows no frame of this video).
TEST_F(As3ExportFilteredVideoTest, VideoClipIsItsPlayersClassWithItsFilters)
{
    doc->m_nSwfVersion = 10;
    SetKeyFrames({29});
    std::ofstream(scratch.File("clip.flv"), std::ios::binary) << SolidVideo(64, 48, QColor(200, 40, 40));
    ASSERT_TRUE(movie->ImportVideoAsObject("clip.flv", 64, 48));
    CShapeParent* pClip = movie->GetShapeParent(movie->GetShapeParentCount() - 1);
    ASSERT_TRUE(pClip && pClip->IsVideoClipParent());
    pClip->AddFilterEffectV10(new CDesaturationFilter);
    const CPoint corner = StageCorner();
    ShapeByFrame* pPlaced = movie->GetKeyFrame(0)->FindShapeByParent(pClip);
    ASSERT_NE(nullptr, pPlaced);
    pPlaced->SetXTranslate(static_cast<float>(corner.x + 100));
    pPlaced->SetYTranslate(static_cast<float>(corner.y + 100));
    CString name;
    pClip->GetName(name);
    const std::string clip = name.GetString();
    AddScript(0, ("import flash.utils.getQualifiedClassName;\r\nimport flash.filters.ShaderFilter;\r\n"
                  "trace(getQualifiedClassName(" + clip + ") + \" \" + " + clip + ".filters.length + \" \" + ("
                  + clip + ".filters[0] is ShaderFilter));\r\n").c_str());

    const std::string path = ExportThroughMenu("video.swf");
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    const std::string symbols = SymbolNames(path);
    EXPECT_NE(symbols.find(":qx.instances.__ImportFlv0 "), std::string::npos) << symbols;

    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {30});
    ASSERT_TRUE(PlayedCleanly(played));
    EXPECT_EQ(played["trace"].toArray(), QJsonArray({"qx.instances::__ImportFlv0 1 true"}));
}

// A named text field is a property of the timeline's class: the frame
// script reads its text.
TEST_F(As3ExportPlacementTest, NamedTextFieldIsAProperty)
{
    const CPoint corner = StageCorner();
    auto* pField = new CTextField("total", "Hello", nullptr, 14, 0);
    pField->SetFontName("DejaVu Sans");
    pField->AssignNextLevelIn(movie);
    movie->AddShapeParent(pField);
    auto* pShape = new CTextFieldByFrame(pField);
    pShape->SetXTranslate(static_cast<float>(corner.x + 20));
    pShape->SetYTranslate(static_cast<float>(corner.y + 20));
    pShape->SetWidth(150);
    pShape->SetHeight(40);
    ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(pShape));
    AddScript(0, "trace(total.text);\r\n");

    const std::string path = ExportThroughMenu("field.swf");
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    EXPECT_NE(read.Get("place.0").find(":total"), std::string::npos) << read.Get("place.0");
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    ExpectPlayedTrace(path, {"Hello"});
}

// Key frames outside the play interval (a preview of chosen scenes) give
// no frames: the scripts of the others run on the frames the file has.
TEST_F(As3ExportPlacementTest, PlayIntervalLeavesKeyFramesOut)
{
    SetKeyFrames({1, 1, 0});
    AddScript(0, "trace(\"a\");\r\n");
    AddScript(1, "trace(\"b\");\r\n");
    AddScript(2, "trace(\"c\");\r\nstop();\r\n");
    movie->GetKeyFrame(1)->m_bOutsidePlayInterval = 1;
    const std::string path = ExportThroughMenu("interval.swf");
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("frames"), "3");
    // As many ShowFrame tags as the header counts.
    const std::string tags = "," + read.Get("tags") + ",";
    int shown = 0;
    for (size_t at = tags.find(",1,"); at != std::string::npos; at = tags.find(",1,", at + 1))
        ++shown;
    EXPECT_EQ(shown, 3) << tags;
    const std::string missing = as3test::MissingPlayerParts();
    if (!missing.empty())
        GTEST_SKIP() << "the SWF player is not installed:" << missing;
    const QJsonObject played = Play(path, {1, 3});
    ASSERT_FALSE(played.isEmpty());
    EXPECT_EQ(played["frameCount"].toInt(), 3);
    const QJsonObject byFrame = played["traceByFrame"].toObject();
    EXPECT_EQ(byFrame["1"].toArray(), QJsonArray({"a"}));
    EXPECT_EQ(byFrame["3"].toArray(), QJsonArray({"c"}));
    EXPECT_EQ(played["trace"].toArray(), QJsonArray({"a", "c"}));
}

// The statistics measure a trial export on the same road, whose file does
// not stay.
TEST_F(As3ExportTest, StatisticsMeasureTheTrialExport)
{
    AddScript(0, "trace(\"measured\");\r\n");
    int version = 0;
    int total = -1;
    CDialog::SetModalDriver([&](CDialog& d) {
        auto* pDialog = dynamic_cast<CSwfStatisticsDlg*>(&d);
        ASSERT_NE(nullptr, pDialog);
        version = pDialog->m_nVersion;
        total = pDialog->m_nTotalKB;
        qxtest::Click(d, IDOK);
    });
    ASSERT_TRUE(window.ChooseMenu(kSwfStatistics));
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(version, 9);
    EXPECT_GE(total, 0);
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    EXPECT_FALSE(fs::exists(std::string(doc->GetExportTemporaryFolder().str()) + "~temp2.swf"));
}

// Objects that scripts and the program's classes reach by name are placed
// under their names without blanks, made unique in the file: a button
// "play button" becomes playbutton, and another button of that name then
// playbutton_1. Scripts reach both; the project keeps its names, and the
// changes are reported once the file is written.
TEST_F(As3ExportNamingTest, InstanceNamesLoseTheirBlanksInTheFileOnly)
{
    CShapeButton* pFirst = AddButton("play button", 10, 10, 40, 20, RGB(0, 160, 0));
    CShapeButton* pSecond = AddButton("playbutton", 60, 10, 40, 20, RGB(0, 0, 160));
    AddScript(0, "trace(playbutton.name + \" \" + playbutton_1.name);\r\n");

    qxtest::ExportReports report;
    const std::string path = ExportThroughMenu("renamed.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    EXPECT_EQ(report.m_caption, CString("Instance Name Issues"));
    EXPECT_EQ(report.m_text, CString("There are some instance name conflicts. The following changes have been made "
                                     "in exporting the swf.\r\nAction script code which references these instance "
                                     "names has not been changed.\r\n\r\nplay button -> playbutton\r\n"
                                     "playbutton -> playbutton_1"));
    CString first, second;
    pFirst->GetName(first);
    pSecond->GetName(second);
    EXPECT_EQ(first, CString("play button"));
    EXPECT_EQ(second, CString("playbutton"));

    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    std::vector<std::string> names;
    for (int i = 0; read.values.count("place." + std::to_string(i)); ++i) {
        const std::string place = read.Get("place." + std::to_string(i));
        names.push_back(place.substr(place.rfind(':') + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"playbutton", "playbutton_1"}));
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    ExpectPlayedTrace(path, {"playbutton playbutton_1"});
}

// A video clip is placed as an instance of a class of the program that
// extends the video player: the empty sprite of a reserved character linked
// to qx.instances.__ImportFlv0, held by a property of that class. Played,
// the player makes the clip's class, whose set-up sizes it and plays its
// file beside the movie (a video without frames).
TEST_F(As3ExportNamingTest, VideoClipIsAPlayerOfItsClass)
{
    {
        // The FLV header (version 1, video) and the size of no tag before.
        std::ofstream video(scratch.File("intro.flv"), std::ios::binary);
        video.write("FLV\x01\x01\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    }
    ASSERT_TRUE(movie->ImportVideoAsObject(CString(scratch.File("intro.flv").c_str()), 160, 120));
    auto* pClip = dynamic_cast<CShapeFlvSprite*>(movie->GetShapeParent(movie->GetShapeParentCount() - 1));
    ASSERT_NE(pClip, nullptr);
    pClip->SetName("intro");
    AddScript(0, "import flash.display.Sprite;\r\nimport flash.utils.getQualifiedClassName;\r\n"
                 "trace(getQualifiedClassName(intro) + \" \" + (intro is Sprite) + \" \" + intro.numChildren);\r\n");

    const std::string path = ExportThroughMenu("video.swf");
    EXPECT_EQ(Messages().Count(), 0u) << Messages().Last().str();
    const ReaderResult read = Read(path);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.Get("fault.0"), "<none>");
    std::string linked;
    for (int i = 0; read.values.count("symbol." + std::to_string(i)); ++i) {
        const std::string symbol = read.Get("symbol." + std::to_string(i));
        if (symbol.find(":qx.instances.__ImportFlv0") != std::string::npos)
            linked = symbol.substr(0, symbol.find(':'));
    }
    ASSERT_FALSE(linked.empty());
    const std::string place = read.Get("place.0");
    EXPECT_NE(place.find(":" + linked + ":intro"), std::string::npos) << place;
    EXPECT_EQ(as3test::VerifyAbc(path), "");
    ExpectPlayedTrace(path, {"qx.instances::__ImportFlv0 true 1"});
}

// Motion scripts whose description is gone from the program folder are
// left out of the file and listed; one found again by its id (its file
// renamed) stays. The project keeps them all.
TEST_F(As3ExportTest, MotionScriptsWithoutTheirFileAreLeftOut)
{
    ShapeByFrame* pRect = AddRect(movie, 0, "logo", 20, 20, 40, 40, RGB(200, 0, 0));
    CShapeParent* pLogo = pRect->GetParentShape();
    struct Script { const char* name; const char* id; };
    const Script scripts[] = {{"bounce", "as3-bounce-1"}, {"gone", "as3-gone-1"}, {"old bounce", "as3-bounce-1"}};
    std::vector<CEffect*> added;
    for (const Script& script : scripts) {
        auto* pScript = new CMotionScriptAS3Parameters(script.name);
        pScript->SetId(script.id);
        pLogo->AddMotionScript(pScript);
        added.push_back(pScript);
    }
    std::string listed;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (!dynamic_cast<CRemovedMotionScriptDlg*>(&d))
            return;
        qxtest::Click(d, CRemovedMotionScriptDlg::kCopyButton);
        listed = qxtest::ClipboardText();
        d.SendMessage(WM_CLOSE);
    });
    ExportThroughMenu("motion-scripts.swf");
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(listed, "logo, motion script \"gone\" removed due to missing script\r\n");
    ASSERT_EQ(pLogo->GetMotionScriptCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pLogo->GetMotionScript(i), added[i]);
}

// What the program cannot hold stops the export before a file is written:
// a frame script that does not compile (the compiler's first error), two
// clip timelines that would take one class name (the names listed).
TEST_F(As3ExportTest, ProgramFaultsStopTheExport)
{
    struct Case { const char* name; const char* message; };
    const Case cases[] = {
        {"script", "Line 1"},
        {"classes", "There are duplicate symbol names shown below. This needs to be corrrected.\r\n\r\ndoc_ziv.ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = 9;
        movie = doc->GetMainMovie();
        SetKeyFrames({0, 0});
        AddScript(0, "trace(\"fine\");\r\n");
        if (std::string(c.name) == "script") {
            AddScript(1, "var a:int = ;\r\ntrace(b +);\r\n");
        } else {
            // Two clips of their own, both named "ball", each with a script.
            for (int n = 0; n < 2; ++n) {
                auto* pClip = new CShapeSprite("ball");
                pClip->InitMovie(doc);
                pClip->AssignNextLevelIn(movie);
                doc->AddShapeParent(pClip);
                AddRect(pClip->GetClipMovie(), 0, "inner", 0, 0, 20, 20, RGB(0, 0, 255));
                pClip->GetClipMovie()->GetKeyFrame(0)->AddAction(new CActionScripting("trace(1);\r\n"));
                ASSERT_TRUE(movie->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip)));
            }
        }
        Messages().Clear();
        const std::string path = ExportThroughMenu("stopped.swf");
        EXPECT_FALSE(fs::exists(path));
        ASSERT_EQ(Messages().Count(), 2u);
        EXPECT_NE(Messages().Messages()[0].text.Find(c.message), -1) << Messages().Messages()[0].text.GetString();
        EXPECT_EQ(Messages().Messages()[1].text, CString("SWF file was not created."));
    }
}

} // namespace
