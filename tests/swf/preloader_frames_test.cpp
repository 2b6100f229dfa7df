// Preloader frames in front of the movie, exported through the menu and read
// with the independent reader: the text message's two frames with and
// without its progress bar, and the progress bar of a preloader taken from a
// project file (its outline, its clip "barmc" and where both are placed).
#include "actions/ScriptActions.h"
#include "effects/Preloader.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "preloader_test_support.h"
#include "support/PlayerRun.h"
#include "swf/ExportDriver.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using preloadertest::MenuExport;

class PreloaderFrames : public MenuExport
{
protected:
    void SetUp() override
    {
        MenuExport::SetUp();
        // Other tests of this program may have emptied the hooks.
        QxInstallPreloaderExportHooks();
        QxInstallFontExportHooks();
    }
    // A rectangle 100 x 50 at (x, y) in every key frame of the movie.
    static void AddRect(CZivMovie* pMovie, const char* name, float x, float y)
    {
        auto* pParent = new NSidedShape(name, 1);
        pMovie->AddShapeParent(pParent);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            auto* pShape = new NSidedByFrame(pParent, RGB(255, 0, 0), 1, RGB(0, 0, 0), 1);
            for (auto [px, py] : {std::pair{0, 0}, {100, 0}, {100, 50}, {0, 50}})
                pShape->AddLineVertex(static_cast<float>(px), static_cast<float>(py), 0);
            pShape->SetXTranslate(x);
            pShape->SetYTranslate(y);
            pMovie->GetKeyFrame(k)->AddShape(pShape);
        }
    }
    // A project of two key frames, filled by fill (one rectangle when none
    // is given), saved as the file.
    void SaveLoaderProject(const std::string& path,
                           const std::function<void(CZivDoc&, CZivMovie*)>& fill = nullptr)
    {
        auto loader = std::make_unique<CZivDoc>();
        QxSetDocument(loader.get());
        ASSERT_TRUE(loader->OnNewDocument());
        CZivMovie* pMovie = loader->GetMainMovie();
        pMovie->AppendNewKeyFrame();
        if (fill)
            fill(*loader, pMovie);
        else
            AddRect(pMovie, "dots", 10, 10);
        ASSERT_EQ(loader->OnSave(path.c_str(), FALSE), 1);
        loader.reset();
        QxSetDocument(doc);
    }
};

// A clip that the preloader project places is defined in the file before
// the preloader's frame places it.
TEST_F(PreloaderFrames, ClipsOfAProjectPreloaderAreDefinedBeforeTheyArePlaced)
{
    const std::string project = scratch.File("clips.ziv");
    SaveLoaderProject(project, [](CZivDoc& loader, CZivMovie* pMain) {
        auto* pClip = new CShapeSprite("spinner");
        pClip->InitMovie(&loader);
        pClip->AssignNextLevelIn(pMain);
        pMain->AddShapeParent(pClip);
        pClip->GetClipMovie()->AppendNewKeyFrame();
        AddRect(pClip->GetClipMovie(), "dot", 0, 0);
        for (int k = 0; k < pMain->GetKeyFrameCount(); ++k)
            ASSERT_TRUE(pMain->GetKeyFrame(k)->AddShape(new CSpriteByFrame(pClip)));
    });
    MakeKeyFrames({0, 0});
    AddRect(movie, "own", 0, 0);
    auto* pStyle = new CZivFilePreloader;
    pStyle->SetZivFilePreloaderValues(60, project.c_str(), 0, 100, 8, RGB(0x80, 0x40, 0x20), 50, 10, -5);
    doc->SetPreloader(pStyle);
    doc->m_bHasPreloader = 1;

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << (qxtest::Messages().Count() ? qxtest::Messages().Messages()[0].text.GetString() : "");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    const auto sprites = Indexes(tags, "DefineSprite");
    ASSERT_EQ(sprites.size(), 1U);
    const std::string clipId = Field(read, sprites[0], "CharacterID");
    size_t placed = tags.size();
    for (size_t i = 0; i < tags.size() && placed == tags.size(); ++i)
        if (tags[i] == "PlaceObject2" && Field(read, i, "CharacterId") == clipId)
            placed = i;
    ASSERT_LT(placed, tags.size());
    EXPECT_LT(sprites[0], placed);
}

// The bar of a project-file preloader: an outline one pixel wide and a clip
// "barmc" of two frames holding the filled bar, both defined in the
// preloader's first frame and placed above its objects, centred on the
// stage with the bar's offsets and 20 pixels below the centre; its colour
// in the file's byte order and its transparency as a share of 255.
TEST_F(PreloaderFrames, ProjectPreloaderBarIsPlacedAboveThePreloadersObjects)
{
    const std::string project = scratch.File("loader.ziv");
    SaveLoaderProject(project);
    doc->m_nMovieWidth = 550;
    doc->m_nMovieHeight = 400;
    MakeKeyFrames({0, 0});
    AddRect(movie, "own", 0, 0);
    auto* pStyle = new CZivFilePreloader;
    // 0xBBGGRR 0x204080: red 0x80, green 0x40, blue 0x20; 50 percent transparent.
    pStyle->SetZivFilePreloaderValues(60, project.c_str(), 1, 100, 8, RGB(0x80, 0x40, 0x20), 50, 10, -5);
    doc->SetPreloader(pStyle);
    doc->m_bHasPreloader = 1;

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty()) << (qxtest::Messages().Count() ? qxtest::Messages().Messages()[0].text.GetString() : "");
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    const auto shows = Indexes(tags, "ShowFrame");
    ASSERT_FALSE(shows.empty());
    const auto sprites = Indexes(tags, "DefineSprite");
    ASSERT_EQ(sprites.size(), 1U);
    EXPECT_LT(sprites[0], shows[0]);
    EXPECT_EQ(Field(read, sprites[0], "FrameCount"), "2");

    // The two placements of the first frame above the preloader's one object.
    size_t outline = tags.size(), clip = tags.size();
    for (size_t i = 0; i < shows[0]; ++i) {
        if (tags[i] != "PlaceObject2")
            continue;
        if (Field(read, i, "Depth") == "2")
            outline = i;
        if (Field(read, i, "Depth") == "3")
            clip = i;
    }
    ASSERT_LT(outline, tags.size());
    ASSERT_LT(clip, tags.size());
    EXPECT_EQ(Field(read, clip, "Name"), "barmc");
    EXPECT_EQ(Field(read, clip, "CharacterId"), Field(read, sprites[0], "CharacterID"));
    for (size_t place : {outline, clip}) {
        // x: 275 + 10 - 50 pixels; y: -5 + 200 pixels and 400 twips.
        EXPECT_EQ(Field(read, place, "Matrix.TranslateX"), "4700");
        EXPECT_EQ(Field(read, place, "Matrix.TranslateY"), "4300");
    }
    // The outline's shape: no fill, a line of one pixel; the clip's: filled.
    const std::string outlineId = Field(read, outline, "CharacterId");
    size_t outlineShape = tags.size(), filledShape = tags.size();
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] != "DefineShape3")
            continue;
        if (Field(read, i, "ShapeId") == outlineId)
            outlineShape = i;
        else if (Field(read, i, "Shapes.FillStyles.FillStyleCount") == "1"
                 && Field(read, i, "Shapes.LineStyles.LineStyleCount") == "0")
            filledShape = i;
    }
    ASSERT_LT(outlineShape, tags.size());
    ASSERT_LT(filledShape, tags.size());
    EXPECT_EQ(Field(read, outlineShape, "Shapes.FillStyles.FillStyleCount"), "0");
    EXPECT_EQ(Field(read, outlineShape, "Shapes.LineStyles.LineStyles[0].Width"), "20");
    EXPECT_EQ(Field(read, outlineShape, "Shapes.LineStyles.LineStyles[0].Color[0]"), "128");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color[0]"), "128");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color[1]"), "64");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color[2]"), "32");
    EXPECT_EQ(Field(read, filledShape, "Shapes.FillStyles.FillStyles[0].Color[3]"), "127");
    EXPECT_EQ(Field(read, filledShape, "ShapeBounds[1]"), "2020");
}

// The text message's two frames come first: the font, the check that lets
// the movie start at frame 3, the message at depth 1 and (with the bar) the
// outline at depth 2 and the clip "barmc" at depth 3; the second frame
// drives the bar and loops back; then the three depths are cleared and the
// movie's own frames follow. Without the bar nothing names it.
TEST_F(PreloaderFrames, TextMessageWritesTwoFramesAheadOfTheMovie)
{
    doc->m_nMovieWidth = 400;
    doc->m_nMovieHeight = 300;
    MakeKeyFrames({1, 0});
    AddRect(movie, "own", 0, 0);
    for (const BOOL bBar : {TRUE, FALSE}) {
        SCOPED_TRACE(bBar);
        auto* pStyle = new CTextPreloader;
        pStyle->SetTextPreloaderValues(90, "Loading", 12, RGB(0, 0, 255), "DejaVu Sans", 400, 0, 0, bBar, 80, 6,
                                       RGB(255, 0, 0), 0, 0, 10);
        doc->SetPreloader(pStyle);
        doc->m_bHasPreloader = 1;

        const std::string path = ExportThroughMenu();
        ASSERT_FALSE(path.empty());
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_EQ(read.status, 0);
        // The movie's 3 frames behind the preloader's 2.
        EXPECT_EQ(read.Get("header.FrameCount"), "5");
        const auto tags = Tags(read);
        const auto shows = Indexes(tags, "ShowFrame");
        ASSERT_EQ(shows.size(), 5U);
        std::vector<std::string> first(tags.begin(), tags.begin() + static_cast<long>(shows[0]) + 1);
        std::vector<std::string> expected = {"FileAttributes", "SetBackgroundColor", "DefineFont", "DefineFontInfo2",
                                             "DoAction", "DefineText2", "PlaceObject2"};
        if (bBar)
            expected.insert(expected.end(), {"DefineShape3", "DefineShape3", "DefineSprite", "PlaceObject2",
                                             "PlaceObject2"});
        expected.push_back("ShowFrame");
        EXPECT_EQ(first, expected);
        // The check jumps to frame 3 (GotoFrame 2 counts from 0).
        const auto actions = Indexes(tags, "DoAction");
        ASSERT_GE(actions.size(), 2U);
        const auto check = ActionNames(read, actions[0]);
        EXPECT_NE(std::find(check.begin(), check.end(), "ActionGotoFrame"), check.end());
        // The second frame: the bar's update, then back to frame 1 and play.
        EXPECT_GT(actions[1], shows[0]);
        EXPECT_LT(actions[1], shows[1]);
        const auto loop = ActionNames(read, actions[1]);
        ASSERT_GE(loop.size(), 2U);
        EXPECT_EQ(std::vector<std::string>(loop.end() - 2, loop.end()),
                  (std::vector<std::string>{"ActionGotoFrame", "ActionPlay"}));
        EXPECT_EQ(loop.size() > 2, bBar != 0);
        bool named = false;
        for (size_t i = 0; i < shows[1]; ++i)
            named |= Field(read, i, "Name") == "barmc";
        EXPECT_EQ(named, bBar != 0);
        // The message, centred: its placement at depth 1 at y = (150 + 12) * 20.
        size_t text = tags.size();
        for (size_t i = 0; i < shows[0]; ++i)
            if (tags[i] == "PlaceObject2" && Field(read, i, "Depth") == "1")
                text = i;
        ASSERT_LT(text, tags.size());
        EXPECT_EQ(Field(read, text, "Matrix.TranslateY"), "3240");
        // After the second frame the preloader's depths are cleared.
        size_t removed = 0;
        for (size_t i = shows[1] + 1; i < tags.size() && tags[i] == "RemoveObject2"; ++i)
            ++removed;
        EXPECT_EQ(removed, bBar ? 3U : 1U);
    }
}

// The two preloaders the writer makes for an ActionScript 1/2 movie (the
// text message and the gradient bar of "Bin/preloader.as") played in the
// independent player, its frame clock driving the player's timer. With a
// dial-up download pretended (as the preloader dialog's preview pretends
// it) the preloader shows while the file arrives and the movie's own first
// frame runs once, after it; a file that is there at once goes straight to
// the movie. The player's timer starts before the movie does (by however
// long the page took to start it), so the file is large and a frame lasts a
// second: the pretended download outlasts any such start.
TEST_F(PreloaderFrames, ScriptlessAndScriptedPreloadersShowUntilTheFileHasArrived)
{
    std::filesystem::copy_file(std::filesystem::path(QX_SOURCE_DIR) / "resources/program/Bin/preloader.as",
                               programFolder / "Bin/preloader.as");
    doc->m_nMovieWidth = 400;
    doc->m_nMovieHeight = 300;
    doc->m_nFrameRate = 1;
    MakeKeyFrames({0});
    // The movie's rectangle low on the right, away from the preloaders in
    // the middle.
    AddRect(movie, "own", 395, 284);
    // About 300 KB of script (at 5.66 KB a second: 53 frames), in texts
    // that each fit an action record.
    std::string script;
    for (int i = 0; i < 6; ++i)
        script += "var pad" + std::to_string(i) + " = \"" + std::string(50000, 'x') + "\";\n";
    script += "trace(\"movie \" + _currentframe);";
    movie->GetKeyFrame(0)->AddAction(new CActionScripting(script.c_str()));

    struct Case
    {
        const char* name;
        std::function<CEffect*()> style;
        BOOL bSimulate;
        int nStartsAt;   // the frame of the clock in which the movie starts when the file is there:
                         // the text message jumps there from its first frame, the gradient bar
                         // plays on through its second
    };
    const auto text = [] {
        auto* pStyle = new CTextPreloader;
        pStyle->SetTextPreloaderValues(100, "Loading", 24, RGB(0, 0, 255), "DejaVu Sans", 400, 0, 0, FALSE, 80, 6,
                                       RGB(0, 0, 255), 0, 0, 10);
        return pStyle;
    };
    const auto bar = [] { return new CCorvelPreloader; };
    const Case cases[] = {
        {"text_dialup", text, TRUE, 1},
        {"text_loaded", text, FALSE, 1},
        {"bar_dialup", bar, TRUE, 3},
        {"bar_loaded", bar, FALSE, 3},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        doc->SetPreloader(c.style());
        doc->m_bHasPreloader = 1;
        doc->m_bSimulateDownload = c.bSimulate;
        doc->m_nSimulatedConnection = 1;
        paths.push_back(ExportThroughMenu((std::string(c.name) + ".swf").c_str()));
        doc->m_bSimulateDownload = FALSE;
        ASSERT_FALSE(paths.back().empty()) << c.name;
    }
    const std::string out = scratch.File("played");
    ASSERT_EQ("", qxtest::PlayInPlayer(paths, "1,2,3,90", out, true));

    // Whether a picture shows the preloader (anything but the white stage in
    // the middle) and the movie (the red rectangle).
    const auto preloaderShown = [](const QImage& image) {
        for (int y = 120; y < 190 && y < image.height(); ++y)
            for (int x = 120; x < 280 && x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (color.red() < 230 || color.green() < 230 || color.blue() < 230)
                    return true;
            }
        return false;
    };
    const auto movieShown = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (color.red() > 200 && color.green() < 60 && color.blue() < 60)
                    return true;
            }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(QString::fromStdString(out + "/" + c.name + ".json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        EXPECT_TRUE(json["errors"].toArray().isEmpty());
        // The frames of the player's clock in which the movie's script ran.
        std::vector<int> ran;
        const QJsonObject byFrame = json["traceByFrame"].toObject();
        for (auto it = byFrame.begin(); it != byFrame.end(); ++it)
            for (const QJsonValue& line : it.value().toArray()) {
                EXPECT_EQ("movie 3", line.toString().toStdString());
                ran.push_back(it.key().toInt());
            }
        ASSERT_EQ(1u, ran.size()) << "the movie's first frame runs once";
        const auto picture = [&](int frame) {
            return QImage(QString::fromStdString(out + "/" + c.name + "-f" + std::to_string(frame) + ".png"));
        };
        if (c.bSimulate) {
            EXPECT_GT(ran[0], 3);
            EXPECT_LT(ran[0], 90);
            for (int frame : {1, 2, 3}) {
                SCOPED_TRACE(frame);
                EXPECT_TRUE(preloaderShown(picture(frame)));
                EXPECT_FALSE(movieShown(picture(frame)));
            }
        } else {
            EXPECT_EQ(c.nStartsAt, ran[0]);
            EXPECT_FALSE(preloaderShown(picture(1)));
            EXPECT_TRUE(movieShown(picture(c.nStartsAt)));
        }
        EXPECT_FALSE(preloaderShown(picture(90)));
        EXPECT_TRUE(movieShown(picture(90)));
    }
}

} // namespace
