// The export corpus (export_corpus.h) played by an independent SWF player:
// every movie at versions 4 to 8 is exported through the document's export
// entry and played by tests/player/play.mjs (the npm package
// @ruffle-rs/ruffle in headless Chromium, all movies in one browser). The
// player's pictures of chosen frames must match the canvas's own pictures of
// the same frames (its Play Once captures) within a small mean difference,
// and the lines the scripts trace must be the expected text, frame by frame.
//
// Needs node, /usr/bin/chromium and tests/player/node_modules, which ./setup
// installs; without them the test fails and says so. With
// QX_PLAYER_CORPUS_KEEP=DIR the movies and both sides' pictures are copied
// to DIR for a look.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "export_corpus.h"
#include "export_hooks_kept.h"
#include "support/ImageDifference.h"
#include "support/CanvasWindowFixture.h"
#include "support/MessageLog.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using exportcorpus::Corpus;

const char* const kChromium = "/usr/bin/chromium";

// The frames of each movie that are compared (counted from 1). A scripts
// movie stops on its first frame, while its clip goes on playing in the
// player; the canvas paints a clip's first frame, so only that frame is
// comparable there.
struct Chosen
{
    const char* fixture;
    std::vector<int> frames;
    // Frames compared by the box that the fill colour covers rather than by
    // the mean difference: the two draw a one-pixel border half a pixel
    // apart, and a rectangle zoomed five times has a border five times as
    // long (that alone measured 0.96 and 0.92, above the bound).
    std::vector<int> boxed = {};
    QRgb fill = 0;
    // Frames the player shows for the test's own check, compared by neither.
    std::vector<int> shownOnly = {};
};
const Chosen kChosen[] = {
    {"shapes", {1, 3, 6, 7}},   // a key frame, a tween, the key frames after it
    {"scripts", {1}},
    {"media", {1}},
    {"texts", {1}},
    {"traces", {1, 2}},
};
const Chosen kChosenEffects[] = {
    {"fade", {1, 2, 3, 4, 5}},   // a fade in, at its key frames and between them
    // A zoom in from 500 percent (5 and 4 times its size in frames 1 and 2),
    // a rotation and a spin.
    {"turns", {3, 4, 5, 6, 7}, {1, 2}, qRgb(0, 160, 0)},
    // A move bouncing out of its first tween and easing into its second:
    // the in-between frames stand where the equations put them.
    {"eased", {2, 3, 4, 7, 8, 9, 11}},
    // Texts turning both ways and spinning, at their key frames and between
    // them; two reach below their baseline and start with a side bearing
    // (those stood 8 pixels low and 3 to the right, turned so, from the
    // first frame on).
    {"textturns", {1, 2, 3, 4, 5, 6, 7}},
    // Texts growing, shrinking, zooming in and out and fading out, at their
    // key frames and between them; the zooming ones cover the boxes the
    // canvas paints them in (below).
    {"sizes", {1, 2, 3, 4, 5, 6, 7}},
};

// The largest mean difference, per channel in 0..255, between the player's
// picture of a frame and the canvas's. The two draw the same shapes with
// their own anti-aliasing (a one-pixel border lies half a pixel apart), and
// the corpus's frames measured 0.10 (texts) to 0.47 (clips and a button).
// The texts exported 29 pixels to the left measured 1.3, a rectangle left
// at the previous key frame's place 6.5.
constexpr double kMaxMeanDifference = 0.8;

// The lines each frame of a movie traces at the version; none but the
// traces movie traces.
std::map<int, std::vector<std::string>> ExpectedTrace(const std::string& fixture, int version)
{
    if (fixture != "traces")
        return {};
    std::vector<std::string> first = {"total 30", "half of it is 15.", "big", "1"};
    // Clip events are part of the format from version 5 on: a player reads
    // none in a version 4 file.
    if (version >= 5)
        first.push_back("clip loaded");
    return {{1, first}, {2, {"second frame"}}};
}

std::string MovieName(const std::string& fixture, int version)
{
    return fixture + "-v" + std::to_string(version);
}

// The canvas's picture of the frame (from 1), as the play's capture names it.
fs::path CanvasPicture(const fs::path& canvas, const std::string& fixture, int frame)
{
    char name[16];
    std::snprintf(name, sizeof name, "-%03d.png", frame);
    return canvas / (fixture + name);
}

class PlayerCorpus : public qxtest::CanvasWindowTest
{
protected:
    swftest::KeptExportHooks keptHooks;
    swftest::ScratchFolder scratch;

    void SetUp() override { exportcorpus::InstallExportHooks(); }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->m_bPlaying = m_pFrame->m_bPlayOnce = m_pFrame->m_bPlayLoop = 0;
        if (m_pTemplate)
            CloseWindow();
        QxMainWindow() = QxMainWindowState();
    }

    // What the player needs, or why it cannot run.
    static std::string MissingPlayerParts(std::string& node)
    {
        node = QStandardPaths::findExecutable("node").toStdString();
        const std::string modules = std::string(QX_SOURCE_DIR) + "/tests/player/node_modules/";
        std::string missing;
        if (node.empty())
            missing += " node";
        if (!fs::exists(kChromium))
            missing += std::string(" ") + kChromium;
        for (const char* part : {"@ruffle-rs/ruffle/ruffle.js", "playwright-core/package.json"})
            if (!fs::exists(modules + part))
                missing += " tests/player/node_modules/" + std::string(part);
        return missing;
    }

    // The fixture's movie in the program's window: exported at every version
    // into movies/, as the window's export writes it (positions taken from
    // the stage's corner on the canvas), with the player's arguments for it;
    // and the canvas's pictures of every frame, as Play Once captures them:
    // <prefix>001.png for frame 1 and so on.
    void ExportAndPaint(const Chosen& chosen, const fs::path& movies, const std::string& prefix,
                        QStringList& arguments,
                        const std::vector<int>& versions = {std::begin(exportcorpus::kVersions),
                                                            std::end(exportcorpus::kVersions)})
    {
        m_pDoc->OnNewDocument();
        m_pDoc->m_crBackground = RGB(255, 255, 255);
        Corpus shown(chosen.fixture, m_pDoc);
        ASSERT_TRUE(shown.ok) << chosen.fixture;
        m_pFrame->UpdateMovieFrameRect(m_pFrame->m_ptMovieOrigin, 1.0f);

        QStringList frames;
        for (const std::vector<int>* list : {&chosen.frames, &chosen.boxed, &chosen.shownOnly})
            for (int f : *list)
                frames << QString::number(f);
        for (int version : versions) {
            const std::vector<BYTE> bytes = shown.Export(version);
            ASSERT_FALSE(bytes.empty()) << chosen.fixture << " at version " << version << " was not exported: "
                                         << qxtest::Messages().Last().str();
            const fs::path file = movies / (MovieName(chosen.fixture, version) + ".swf");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            arguments << "--movie" << QString::fromStdString(file.string()) << "--frames" << frames.join(',');
        }

        m_pFrame->m_bFastestSpeed = 1;
        m_pDoc->m_CaptureBase = CString(prefix.c_str());
        m_pDoc->m_CaptureExt = "png";
        m_pDoc->m_nCaptureNumber = 1;
        m_pDoc->m_nCaptureDigits = 3;
        m_pDoc->m_bCaptureWhilePlaying = 1;
        m_pFrame->m_bPlaying = 1;
        m_pFrame->m_bPlayOnce = 1;
        m_pFrame->m_bPlayLoop = 0;
        m_pDoc->PlayOnCanvas(m_pView);
        m_pFrame->m_bPlaying = 0;
    }

    // Runs the player over the movies the arguments name; the output it
    // printed, for the messages. Fails the test when it does not end well.
    void Play(const std::string& node, const QStringList& arguments, std::string& output)
    {
        QElapsedTimer clock;
        clock.start();
        QProcess player;
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.start(QString::fromStdString(node), arguments);
        ASSERT_TRUE(player.waitForStarted(10000)) << "node did not start";
        const bool finished = player.waitForFinished(180000);
        output = player.readAll().toStdString();
        if (!finished)
            player.kill();
        ASSERT_TRUE(finished) << "the player took too long:\n" << output;
        ASSERT_EQ(QProcess::NormalExit, player.exitStatus()) << output;
        ASSERT_EQ(0, player.exitCode()) << output;
        std::printf("[ player   ] %d movies played in %.1f s\n", static_cast<int>(arguments.count("--movie")),
                    static_cast<double>(clock.elapsed()) / 1000.0);
        if (const char* keep = std::getenv("QX_PLAYER_CORPUS_KEEP"))
            fs::copy(scratch.File(""), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // A chosen frame as the canvas painted it and as the player showed it.
    struct PlayedFrame
    {
        int frame;
        QImage own;
        QImage seen;
    };
    using FrameCheck = std::function<void(const Chosen&, const PlayedFrame&)>;

    // The player's result for the movie at the version against the
    // expected trace lines and the canvas's pictures; the further check, if
    // any, is given each chosen frame.
    static void CheckPlayed(const Chosen& chosen, int version, const fs::path& played, const fs::path& canvas,
                            const std::string& output, const FrameCheck& checkFrame = {})
    {
        const std::string name = MovieName(chosen.fixture, version);
        QFile file(QString::fromStdString((played / (name + ".json")).string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name << ": the player wrote no result\n" << output;
        const QJsonObject result = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonArray errors = result["errors"].toArray();
        EXPECT_TRUE(errors.isEmpty()) << name << ": " << QJsonDocument(errors).toJson().toStdString();

        // The movie has the frames Play Once shows.
        int shown = 0;
        while (fs::exists(CanvasPicture(canvas, chosen.fixture, shown + 1)))
            ++shown;
        EXPECT_EQ(shown, result["frameCount"].toInt()) << name;

        const std::map<int, std::vector<std::string>> expected = ExpectedTrace(chosen.fixture, version);
        std::map<int, std::vector<std::string>> traced;
        const QJsonObject byFrame = result["traceByFrame"].toObject();
        for (auto it = byFrame.begin(); it != byFrame.end(); ++it)
            for (const QJsonValue& line : it.value().toArray())
                traced[it.key().toInt()].push_back(line.toString().toStdString());
        EXPECT_EQ(expected, traced) << name << " traced other lines, or in other frames";
        std::vector<std::string> all, allTraced;
        for (const auto& [frame, lines] : expected)
            all.insert(all.end(), lines.begin(), lines.end());
        for (const QJsonValue& line : result["trace"].toArray())
            allTraced.push_back(line.toString().toStdString());
        EXPECT_EQ(all, allTraced) << name << " traced lines outside its frames";

        const QJsonObject pictures = result["frames"].toObject();
        std::string measured;
        for (int frame : chosen.frames) {
            const QImage own(QString::fromStdString(CanvasPicture(canvas, chosen.fixture, frame).string()));
            const QImage seen(pictures[QString::number(frame)].toString());
            ASSERT_FALSE(own.isNull()) << name << ": the canvas painted no frame " << frame;
            ASSERT_FALSE(seen.isNull()) << name << ": the player gave no picture of frame " << frame;
            const double difference = qxtest::MeanDifference(own, seen);
            ASSERT_GE(difference, 0.0) << name << " frame " << frame << ": the canvas's picture is " << own.width()
                                       << " x " << own.height() << ", the player's " << seen.width() << " x "
                                       << seen.height();
            char text[48];
            std::snprintf(text, sizeof text, " %d: %.3f", frame, difference);
            measured += text;
            // The frame shows enough for the comparison to tell.
            QImage blank(own.size(), QImage::Format_RGB32);
            blank.fill(Qt::white);
            EXPECT_GT(qxtest::MeanDifference(own, blank), kMaxMeanDifference) << name << " frame " << frame;
            EXPECT_LE(difference, kMaxMeanDifference) << name << " frame " << frame;
            if (checkFrame)
                checkFrame(chosen, PlayedFrame{frame, own, seen});
        }
        std::printf("[ player   ] %s, mean difference by frame:%s\n", name.c_str(), measured.c_str());

        // The boxed frames: the fill colour covers the same box, to a pixel,
        // and as many pixels within a border's worth.
        for (int frame : chosen.boxed) {
            const QImage own(QString::fromStdString(CanvasPicture(canvas, chosen.fixture, frame).string()));
            const QImage seen(pictures[QString::number(frame)].toString());
            ASSERT_FALSE(own.isNull()) << name << ": the canvas painted no frame " << frame;
            ASSERT_FALSE(seen.isNull()) << name << ": the player gave no picture of frame " << frame;
            const ColourCover painted = CoverOf(own, chosen.fill), shown = CoverOf(seen, chosen.fill);
            ASSERT_GT(painted.count, 0) << name << " frame " << frame << ": the canvas shows no fill";
            for (int side = 0; side < 4; ++side)
                EXPECT_NEAR(painted.edges[side], shown.edges[side], 1)
                    << name << " frame " << frame << ", side " << side << " (left, top, right, bottom)";
            EXPECT_NEAR(painted.count, shown.count, painted.count / 50) << name << " frame " << frame;
        }
    }

    // The pixels of a picture within a little of a colour: how many, and the
    // box around them (left, top, right, bottom).
    struct ColourCover
    {
        int count = 0;
        int edges[4] = {1 << 30, 1 << 30, -1, -1};
    };
    static ColourCover CoverOf(const QImage& picture, QRgb colour)
    {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        ColourCover cover;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (std::abs(qRed(row[x]) - qRed(colour)) > 24 || std::abs(qGreen(row[x]) - qGreen(colour)) > 24
                    || std::abs(qBlue(row[x]) - qBlue(colour)) > 24)
                    continue;
                ++cover.count;
                cover.edges[0] = std::min(cover.edges[0], x);
                cover.edges[1] = std::min(cover.edges[1], y);
                cover.edges[2] = std::max(cover.edges[2], x);
                cover.edges[3] = std::max(cover.edges[3], y);
            }
        }
        return cover;
    }

    // Exports and paints each chosen movie at the versions in the program's
    // window, hands the folder of the canvas's pictures to the check given,
    // plays them all in one run of the player and checks each.
    void PlayAndCheck(const Chosen* first, const Chosen* last, const char* window,
                      const std::vector<int>& versions = {std::begin(exportcorpus::kVersions),
                                                          std::end(exportcorpus::kVersions)},
                      const std::function<void(const fs::path&)>& checkCanvas = {},
                      const FrameCheck& checkFrame = {})
    {
        std::string node;
        const std::string missing = MissingPlayerParts(node);
        ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                     << "); run ./setup to install it";

        const fs::path movies = scratch.File("movies");
        const fs::path played = scratch.File("played");
        const fs::path canvas = scratch.File("canvas");
        fs::create_directories(movies);
        fs::create_directories(canvas);

        QStringList arguments = {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"),
                                 "--out", QString::fromStdString(played.string()), "--browser", kChromium};
        OpenWindow(window, RGB(255, 255, 255));
        if (HasFatalFailure())
            return;
        for (const Chosen* chosen = first; chosen != last; ++chosen) {
            ExportAndPaint(*chosen, movies, (canvas / chosen->fixture).string() + "-", arguments, versions);
            if (HasFatalFailure())
                return;
        }
        if (checkCanvas)
            checkCanvas(canvas);

        std::string output;
        Play(node, arguments, output);
        if (HasFatalFailure())
            return;
        for (const Chosen* chosen = first; chosen != last; ++chosen)
            for (int version : versions)
                CheckPlayed(*chosen, version, played, canvas, output, checkFrame);
    }
};

// Every movie of the corpus at every version: the player's pictures of the
// chosen frames match the canvas's, and its trace lines are the expected
// ones.
TEST_F(PlayerCorpus, PlayedFramesMatchTheCanvasAndTracesAreExpected)
{
    PlayAndCheck(std::begin(kChosen), std::end(kChosen), "qx_player_corpus");
}

// The effects of the corpus, in a suite of their own: a fade, a zoom, a
// rotation, a spin and eased moves look in the player as the canvas paints
// them.
class PlayerEffects : public PlayerCorpus
{
};

TEST_F(PlayerEffects, FadesZoomsTurnsAndEasedMovesLookAsTheCanvasPaintsThem)
{
    const std::vector<int> versions(std::begin(exportcorpus::kVersions), std::end(exportcorpus::kVersions));
    PlayAndCheck(std::begin(kChosenEffects), std::end(kChosenEffects), "qx_player_effects", versions,
                 [](const fs::path& canvas) {
                     // The pictures are to agree on curves, not on a straight
                     // line: the canvas puts the moving rectangle where bounce
                     // ease out (frames 2 to 5) and quadratic ease in (frames 7
                     // to 10) put it, 200 pixels a key frame.
                     const struct
                     {
                         int frame;
                         double moved;
                     } eased[] = {{3, 200 * 0.91}, {5, 200 * 0.94}, {8, 200 * 1.16}, {10, 200 * 1.64}};
                     const auto left = [&](int frame) {
                         const QImage picture(QString::fromStdString(CanvasPicture(canvas, "eased", frame).string()));
                         return CoverOf(picture, qRgb(160, 0, 160)).edges[0];
                     };
                     for (const auto& e : eased)
                         EXPECT_NEAR(e.moved, left(e.frame) - left(1), 1.5) << "frame " << e.frame;
                 },
                 [](const Chosen& chosen, const PlayedFrame& played) {
                     // The zooming texts grow about the centre the canvas
                     // grows them about: each covers the canvas's box, to a
                     // pixel, at every frame (the one zooming in from 200
                     // percent stood 2 pixels to the right and 1 down there).
                     if (std::string(chosen.fixture) != "sizes")
                         return;
                     const struct
                     {
                         const char* text;
                         QRgb colour;
                     } zooms[] = {{"Nearer", qRgb(0, 140, 0)}, {"Farther", qRgb(160, 0, 160)},
                                  {"Nearest", qRgb(200, 110, 0)}};
                     for (const auto& z : zooms) {
                         const ColourCover painted = CoverOf(played.own, z.colour), shown = CoverOf(played.seen, z.colour);
                         ASSERT_GT(painted.count, 0) << z.text << " frame " << played.frame;
                         for (int side = 0; side < 4; ++side)
                             EXPECT_NEAR(painted.edges[side], shown.edges[side], 1)
                                 << z.text << " frame " << played.frame << ", side " << side
                                 << " (left, top, right, bottom)";
                     }
                 });
}

// Between their key frames the canvas spins a clip and zooms it in as it
// does a drawn rectangle beside it: the same box about the same centre, at
// every frame; and the player shows the clip where the canvas paints it
// (the SWF placed a spinning clip at the stage's corner and a zooming one
// mostly off the stage), at every version.
TEST_F(PlayerEffects, TheCanvasSpinsAndZoomsAClipAsADrawnShape)
{
    const struct
    {
        QRgb drawn, clip;
    } pairs[] = {{qRgb(255, 128, 0), qRgb(0, 0, 255)}, {qRgb(0, 160, 0), qRgb(200, 0, 200)}};
    // The first two frames zoom both rectangles in, their borders half as
    // long again and the clip's drawn wider (0.85 by the mean): there only
    // the clips' boxes are compared.
    const std::vector<int> zoomed = {1, 2};
    const Chosen chosen[] = {{"clipsizes", {3, 4, 5, 6, 7}, {}, 0, zoomed}};
    const auto sameBoxes = [&](const QImage& own, const QImage& seen, const std::string& where) {
        for (const auto& pair : pairs) {
            const ColourCover painted = CoverOf(own, pair.clip), shown = CoverOf(seen, pair.clip);
            ASSERT_GT(painted.count, 0) << where;
            for (int side = 0; side < 4; ++side)
                EXPECT_NEAR(painted.edges[side], shown.edges[side], 1)
                    << "the clip at " << where << ", side " << side << " (left, top, right, bottom)";
        }
    };
    const std::vector<int> versions(std::begin(exportcorpus::kVersions), std::end(exportcorpus::kVersions));
    PlayAndCheck(
        std::begin(chosen), std::end(chosen), "qx_clip_sizes", versions,
        [&](const fs::path& canvas) {
            for (int frame = 1; frame <= 7; ++frame) {
                const QImage picture(QString::fromStdString(CanvasPicture(canvas, "clipsizes", frame).string()));
                ASSERT_FALSE(picture.isNull()) << "frame " << frame;
                for (const auto& pair : pairs) {
                    const ColourCover drawn = CoverOf(picture, pair.drawn), clip = CoverOf(picture, pair.clip);
                    ASSERT_GT(drawn.count, 0) << "frame " << frame;
                    // The clip stands 260 pixels to the right of the drawn one.
                    const int shift[4] = {260, 0, 260, 0};
                    for (int side = 0; side < 4; ++side)
                        EXPECT_NEAR(drawn.edges[side] + shift[side], clip.edges[side], 1)
                            << "frame " << frame << ", side " << side << " (left, top, right, bottom)";
                }
            }
        },
        [&](const Chosen&, const PlayedFrame& played) {
            sameBoxes(played.own, played.seen, "frame " + std::to_string(played.frame));
        });
    if (HasFatalFailure())
        return;
    for (int version : versions) {
        const std::string name = MovieName("clipsizes", version);
        QFile file(QString::fromStdString(scratch.File("played/" + name + ".json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QJsonObject pictures = QJsonDocument::fromJson(file.readAll()).object()["frames"].toObject();
        for (int frame : zoomed)
            sameBoxes(QImage(QString::fromStdString(CanvasPicture(scratch.File("canvas"), "clipsizes", frame).string())),
                      QImage(pictures[QString::number(frame)].toString()), name + " frame " + std::to_string(frame));
    }
}

// A button's go-to-frame action and a frame's stop action, as a user works
// them: the movie stops on its first key frame until the button (a green
// rectangle at 200, 150) is clicked, then it shows the third key frame and
// stops there. Played twice at every version: left alone, and clicked.
TEST_F(PlayerCorpus, AButtonGoesToTheKeyFrameItNamesAndTheFrameStops)
{
    std::string node;
    const std::string missing = MissingPlayerParts(node);
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    const fs::path movies = scratch.File("movies");
    const fs::path played = scratch.File("played");
    fs::create_directories(movies);
    QStringList arguments = {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"),
                             "--out", QString::fromStdString(played.string()), "--browser", kChromium};
    exportcorpus::Corpus navigation("navigation");
    ASSERT_TRUE(navigation.ok);
    for (int version : exportcorpus::kVersions) {
        const std::vector<BYTE> bytes = navigation.Export(version);
        ASSERT_FALSE(bytes.empty()) << "version " << version;
        for (const char* form : {"left", "clicked"}) {
            const fs::path file = movies / ("navigation-" + std::string(form) + "-v" + std::to_string(version) + ".swf");
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            arguments << "--movie" << QString::fromStdString(file.string()) << "--frames" << "3";
            if (std::string(form) == "clicked")
                arguments << "--click" << "250,175@1";
        }
    }
    std::string output;
    Play(node, arguments, output);
    if (HasFatalFailure())
        return;

    for (int version : exportcorpus::kVersions) {
        for (const char* form : {"left", "clicked"}) {
            const std::string name = "navigation-" + std::string(form) + "-v" + std::to_string(version);
            QFile file(QString::fromStdString((played / (name + ".json")).string()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name << ": the player wrote no result\n" << output;
            const QJsonObject result = QJsonDocument::fromJson(file.readAll()).object();
            EXPECT_TRUE(result["errors"].toArray().isEmpty()) << name;
            std::vector<std::string> traced;
            for (const QJsonValue& line : result["trace"].toArray())
                traced.push_back(line.toString().toStdString());
            // Left alone it stays on the first key frame; clicked, it jumps
            // over the second to the third and stays there.
            const std::vector<std::string> expected = std::string(form) == "clicked"
                                                          ? std::vector<std::string>{"one", "three"}
                                                          : std::vector<std::string>{"one"};
            EXPECT_EQ(expected, traced) << name;
        }
    }
}

// The corpus test with the program's shipped 3D scripts beside it: the
// scripts are found through the application's program folder, so the test
// makes the application object when there is none.
class PlayerCorpus3d : public PlayerCorpus
{
protected:
    void SetUp() override
    {
        PlayerCorpus::SetUp();
        if (!AfxGetApp())
            m_pApp = std::make_unique<CZivApp>();
        if (CZivApp* pApp = QxGetZivApp()) {
            m_OldProgramFolder = pApp->m_strProgramFolder;
            pApp->m_strProgramFolder = (std::string(QX_SOURCE_DIR) + "/resources/program").c_str();
        }
    }
    void TearDown() override
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_strProgramFolder = m_OldProgramFolder;
        PlayerCorpus::TearDown();
        m_pApp.reset();
    }
    std::unique_ptr<CZivApp> m_pApp;
    CString m_OldProgramFolder;
};

// A rectangle with a 3D effect: the canvas plays its clip frame by frame as
// the player plays the exported clip, on through the later key frames that
// hold it (frames 9, 12 and 17 are frames 8, 11 and 16 of the clip).
TEST_F(PlayerCorpus3d, TheCanvasPlaysA3dClipFrameByFrameAsThePlayerDoes)
{
    const Chosen chosen{"threed", {1, 4, 9, 12, 17}};
    // The clip is the same at every version: two of them are played.
    PlayAndCheck(&chosen, &chosen + 1, "qx_player_corpus3d", {6, 8}, [](const fs::path& canvas) {
        // The clip moves: each frame compared differs from the one three
        // frames before by far more than the canvas differs from the player
        // (their pictures measured under 0.07).
        for (int frame : {4, 9, 12, 17}) {
            const QImage before(QString::fromStdString(CanvasPicture(canvas, "threed", frame - 3).string()));
            const QImage after(QString::fromStdString(CanvasPicture(canvas, "threed", frame).string()));
            EXPECT_GT(qxtest::MeanDifference(before, after), 0.4) << "frame " << frame;
        }
    });
}

// The edges of a 3D clip's faces, in a suite of their own (the player
// takes seconds).
class PlayerCorpus3dEdges : public PlayerCorpus3d
{
};

// The black edges that a 3D effect's line thickness gives every face are
// painted on the canvas as the player draws them: about as many dark
// pixels (the faces are light red) on both sides, frame by frame.
TEST_F(PlayerCorpus3dEdges, TheEdgesOfA3dClipsFacesArePaintedAsThePlayerDrawsThem)
{
    const auto dark = [](const QImage& picture) {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                count += std::max({qRed(row[x]), qGreen(row[x]), qBlue(row[x])}) < 128 ? 1 : 0;
        }
        return count;
    };
    const Chosen chosen{"threedlined", {1, 4, 9}};
    PlayAndCheck(&chosen, &chosen + 1, "qx_player_corpus3d_lines", {8}, {},
                 [&dark](const Chosen& c, const PlayedFrame& f) {
                     const int painted = dark(f.own), shown = dark(f.seen);
                     std::printf("[ player   ] %s frame %d: %d dark pixels painted, %d shown\n", c.fixture, f.frame,
                                 painted, shown);
                     EXPECT_GT(shown, 300) << c.fixture << " frame " << f.frame;
                     EXPECT_NEAR(painted, shown, shown / 5) << c.fixture << " frame " << f.frame;
                 });
}

} // namespace
