// SWF files another program wrote (tests/data/import/swf-corpus, whose
// README gives each file's origin and licence), each imported as an
// editable movie from the tool palette's import drawer into a window of the
// file's stage size, and its first frame as the canvas paints it compared
// with the independent player's picture of the file, within the limit
// support/SwfPlayerMatch.h explains (the picture of ffmpeg-picture one
// pixel right of the player's gave 2.1, as the README says).
#include "app/SubMenuBar.h"
#include "app/SwfImportDlgs.h"
#include "app/ToolPalette.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "support/DialogControls.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/ProgramWindow.h"
#include "support/SwfFixture.h"
#include "support/SwfPlayerMatch.h"
#include "support/ToolButtons.h"
#include "import/SwfOutlinedField.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace swf_corpus {

class SwfCorpus : public qxtest::SwfPlayerMatchTest
{
};

// A movie on a white stage, holding the striped picture as character 1
// unless told not to.
qxtest::SwfFixture WhiteStage(bool bStripes = true)
{
    qxtest::SwfFixture swf;
    swf.Background(255, 255, 255);
    if (bStripes)
        swf.Lossless2Argb(1, 50, 40, qxtest::StripesArgb());
    return swf;
}

// PlaceObject2 of the character with the clip depth under the matrix; a
// morph's at ratio 0.
void PlaceClipUnder(qxtest::SwfFixture& swf, int depth, int id, int clipDepth, const qxtest::SwfFixture::Bytes& matrix,
                    bool bMorph = false)
{
    qxtest::SwfFixture::Bytes clip = {static_cast<BYTE>(0x40 | (bMorph ? 0x10 : 0) | 0x04 | 0x02)};
    qxtest::SwfFixture::Put16(clip, depth);
    qxtest::SwfFixture::Put16(clip, id);
    qxtest::SwfFixture::Append(clip, matrix);
    if (bMorph)
        qxtest::SwfFixture::Put16(clip, 0);
    qxtest::SwfFixture::Put16(clip, clipDepth);
    swf.Tag(26, clip);
}
void PlaceMorphClip(qxtest::SwfFixture& swf, int depth, int id, int clipDepth)
{
    PlaceClipUnder(swf, depth, id, clipDepth, qxtest::SwfFixture::Matrix(0, 0), true);
}

TEST_F(SwfCorpus, EachFileOfAnotherProgramPaintsAsThePlayerShowsIt)
{
    const std::string corpus = std::string(QX_SOURCE_DIR) + "/tests/data/import/swf-corpus/";
    const char* const files[] = {"freehep-filled", "freehep-strokes", "freehep-curves", "ffmpeg-picture",
                                 "own-filters-blend"};
    std::vector<std::string> movies;
    for (const char* name : files)
        movies.push_back(corpus + name + ".swf");
    const std::string played = m_dir.path().toStdString() + "/played";
    // Waits for the player to have shown frame 1 of each file.
    ASSERT_EQ(qxtest::PlayInPlayer(movies, "1", played), "");
    for (const char* name : files) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        // Every file has a 400 x 300 white stage; the import takes its size.
        Doc()->m_crBackground = RGB(255, 255, 255);
        ASSERT_NO_FATAL_FAILURE(ImportAsEditableMovie(corpus + name + ".swf"));
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        EXPECT_EQ(Doc()->m_nMovieWidth, 400);
        EXPECT_EQ(Doc()->m_nMovieHeight, 300);
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        EXPECT_GT(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 0);
        ExpectTheCanvasShowsThePlayersFrames(name, played);
    }
}

// Files that other programs wrote and that Debian packages ship (the
// README names each one's package, producer and licence), each on its own
// stage: the import takes the stage's size, and the canvas is given the
// file's background, which the import leaves to the document.
TEST_F(SwfCorpus, EachShippedFileOfAnotherProgramPaintsAsThePlayerShowsIt)
{
    struct Case
    {
        const char* name;
        COLORREF background;
        int width, height;
        int shapes;   // objects in the first key frame
        double most;
    };
    const Case cases[] = {
        // Adobe Flash CS4: a stroked frame, a translucent box, a static
        // text of two centred lines in a clip, and a button whose up state
        // is a static text under its record's matrix. Its large white
        // letters on black give more edge than the limit counts on: 1.3
        // for each line of them, 2.9 in all when everything is in place;
        // the up state where the button is (its record's matrix dropped)
        // gave 3.8, the second line at the first one's start 19.9, and
        // both, as the import had it, 20.8.
        {"e2guardian-blockedflash", RGB(0, 0, 0), 350, 150, 4, 3.4},
    };
    const std::string corpus = std::string(QX_SOURCE_DIR) + "/tests/data/import/swf-corpus/";
    std::vector<std::string> movies;
    for (const Case& c : cases)
        movies.push_back(corpus + c.name + ".swf");
    const std::string played = m_dir.path().toStdString() + "/played";
    // Waits for the player to have shown frame 1 of each file.
    ASSERT_EQ(qxtest::PlayInPlayer(movies, "1", played), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        Doc()->m_crBackground = c.background;
        ASSERT_NO_FATAL_FAILURE(ImportAsEditableMovie(corpus + c.name + ".swf"));
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        EXPECT_EQ(Doc()->m_nMovieWidth, c.width);
        EXPECT_EQ(Doc()->m_nMovieHeight, c.height);
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), c.shapes);
        ExpectTheCanvasShowsThePlayersFrames(c.name, played, 1, c.most);
    }
}

// A gradient that reflects or repeats (the spread modes of SWF 8) over a
// shape several of its periods wide: FreeHEP's file of Java's cyclic
// GradientPaint (freehep-cyclic-gradient in the corpus), and gradients
// written here, linear along a slant and radial, each with three stops.
// The program's gradients pad beyond their ends; the import lays a spread
// one out over the periods the shape's bounds reach, so that the canvas
// shows the stripes and rings the player shows. The canvas's gradient is a
// table of 256 colours from end to end, so that each of n periods gets
// 256 / n steps of it, which the player does not have: hand-checked, the
// steps (and a repeat's turn back to the first colour) give 2.1 to 8.9,
// the radial repeat of six periods the most; padded, as the import did,
// the shapes were the outer colour past the first period: 36 to 81. The
// limit lies between.
TEST_F(SwfCorpus, AReflectedOrRepeatedGradientPaintsAsThePlayerShowsIt)
{
    constexpr double kMostSpreadDifference = 15.0;
    struct Case
    {
        const char* name;
        int type;     // 0x10 linear, 0x12 radial
        int spread;   // 1 reflect, 2 repeat
    };
    const Case cases[] = {
        {"gradient-linear-reflect", 0x10, 1},
        {"gradient-linear-repeat", 0x10, 2},
        {"gradient-radial-reflect", 0x12, 1},
        {"gradient-radial-repeat", 0x12, 2},
    };
    std::vector<const char*> names = {"freehep-cyclic-gradient"};
    std::vector<std::string> movies = {std::string(QX_SOURCE_DIR)
                                       + "/tests/data/import/swf-corpus/freehep-cyclic-gradient.swf"};
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage(false);
        // The gradient's square (32768 units) 1200 twips wide, turned by a
        // fifth of a right angle, centred in a rectangle of 6000 x 4000.
        const double turn = 3.14159265358979 / 10.0, scale = 1200.0 / 32768.0 * 65536.0;
        const int cosine = static_cast<int>(scale * std::cos(turn)), sine = static_cast<int>(scale * std::sin(turn));
        const qxtest::SwfFixture::Bytes fill = qxtest::SwfFixture::GradientFill(
            c.type, qxtest::SwfFixture::Matrix(4000, 3000, cosine, cosine, sine, -sine), c.spread,
            {{0, 0xD02020FF}, {128, 0xF0D000FF}, {255, 0x2040C0FF}});
        swf.RectangleShape(2, 1000, 1000, 6000, 4000, 0, false, 0, 0, fill);
        swf.Place(1, 2, 0, 0);
        swf.ShowFrame();
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 1, 8)));
    }
    ExpectEachImportShowsThePlayersFrames(
        names, movies, 1,
        [this] {
            ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
            EXPECT_GE(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 1);
        },
        kMostSpreadDifference);
}

// A morph shape filled with a bitmap, placed at a scale or with a fill of
// another scale than a pixel a pixel, written here: the outline takes the
// placement's scale and the bitmap's origin lands where the player shows it,
// not moved with either scale. The fill is not smoothed, so that the player
// gives hard rows too; its stripes run across, so that the picture changes
// only from row to row, and only the vertical origin counts.
// Hand-checked: 0.03 where outline and origin are right; the outline left
// at scale 1 gave 52 and 34, the origin moved with the fill's scale 30.
TEST_F(SwfCorpus, AMorphShapesBitmapFillUnderAPlacementsScaleLandsAsThePlayerShowsIt)
{
    struct Case
    {
        const char* name;
        int scaleX, scaleY;   // 16.16
        int tx, ty;           // twips
        int fillScale = 20 * 65536;   // 16.16, 20 for a pixel a pixel
        int width = 1000;             // the box's, in twips; its height 4/5 of it
    };
    const Case cases[] = {
        {"morph-bitmap-scale-4", 4 * 65536, 4 * 65536, 800, 400},
        {"morph-bitmap-scale-2-5", 2 * 65536, 5 * 65536, 1600, 400},
        {"morph-bitmap-fill-scale-4", 65536, 65536, 1600, 400, 80 * 65536, 3600},
    };
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage();
        qxtest::SwfFixture::Morph morph;
        const int w = c.width, h = c.width * 4 / 5;
        morph.start = morph.end = {{200, 200}, {200 + w, 200}, {200 + w, 200 + h}, {200, 200 + h}};
        morph.bitmapId = 1;
        morph.bitmapScale = c.fillScale;
        swf.MorphShape(46, 2, morph);
        swf.PlaceRatio(1, 2, 0, c.tx, c.ty, c.scaleX, c.scaleY);
        swf.ShowFrame();
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 1, 8)));
    }
    ExpectEachImportShowsThePlayersFrames(names, movies, 1, [this] {
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrame(0)->GetShapeCount(), 1);
    });
}

// A morph shape filled with a bitmap (as above) that placements of later
// frames move under new matrices: the second frame's scaled, turned, or
// only moved after a placement at a scale or with a fill of another scale,
// the third's grown to 3 at another place. The outline and the fill take
// the whole matrix of each move, as of a first placement, and the fill's
// origin lands where the player shows it at each new place; every frame is
// compared. Hand-checked: 0.01 to 0.03 each; before, the second frames gave
// 12, 6.2, 28 and 0.6 and the third 29 to 38 (the outline left at the first
// placement's scale and turn, the fill's origin moved by the move times the
// fill's scale).
TEST_F(SwfCorpus, AMorphShapeMovedByALaterPlacementTakesItsWholeMatrixAsThePlayerShowsIt)
{
    using Bytes = qxtest::SwfFixture::Bytes;
    struct Case
    {
        const char* name;
        int scale;          // 16.16, of the first placement
        Bytes move;         // the second frame's matrix
        int fillScale = 20 * 65536;
    };
    const Case cases[] = {
        {"morph-moved-scale-2", 65536, qxtest::SwfFixture::Matrix(1200, 1000, 2 * 65536, 2 * 65536)},
        {"morph-moved-turned", 65536, qxtest::SwfFixture::Matrix(3000, 600, 0, 0, 65536, -65536)},
        {"morph-scale-4-moved", 4 * 65536, qxtest::SwfFixture::Matrix(1400, 1800, 4 * 65536, 4 * 65536)},
        {"morph-fill-scale-4-moved", 65536, qxtest::SwfFixture::Matrix(2400, 1400), 80 * 65536},
    };
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage();
        qxtest::SwfFixture::Morph morph;
        morph.start = morph.end = {{200, 200}, {1200, 200}, {1200, 1000}, {200, 1000}};
        morph.bitmapId = 1;
        morph.bitmapScale = c.fillScale;
        swf.MorphShape(46, 2, morph);
        swf.PlaceRatio(1, 2, 0, 800, 400, c.scale, c.scale);
        swf.ShowFrame();
        swf.MoveTo(1, c.move);
        swf.ShowFrame();
        swf.MoveTo(1, qxtest::SwfFixture::Matrix(2000, 1600, 3 * 65536, 3 * 65536));
        swf.ShowFrame();
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 3, 8)));
    }
    ExpectEachImportShowsThePlayersFrames(names, movies, 3,
                                          [this] { ASSERT_EQ(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 3); });
}

// A chain of morph shapes that go on from one another as one object: each
// next one replaces the last at its depth (PlaceObject2 with Move and a new
// character) at ratio 0, where the last one's steps would have reached 1;
// each steps through its ratios, the third to the movie's end with nothing
// placed after it (its steps end no key frame: the import ends the tween at
// the last step, so that the movie plays as many frames as the file).
// The next morph's start lies on the stage where the last one ends: under
// the same matrix, or moved and scaled (its outline drawn at the scale's
// inverse), filled with a colour or with a bitmap whose fill follows each
// morph's fill matrices under its placement. Every frame is compared.
// Hand-checked: 0.01 to 0.13 each; before, the moved and scaled chains were
// three objects whose steps stood still (2.2 to 7.2), and the bitmap's
// origin stayed where the first morph had it (4.1 at the second key frame);
// the third morph's steps were not played (the canvas ended at its key
// frame, so that it captured 9 pictures of the file's 12), and later its
// bitmap stayed where the morph starts over its own steps (1.9, 1.5 and 0.7
// at them; 0.07, 0.05 and 0.03 now).
TEST_F(SwfCorpus, AChainOfMorphShapesGoingOnFromOneAnotherPaintsAsThePlayerShowsIt)
{
    using Point = qxtest::SwfFixture::MorphPoint;
    // x, y, w, h in twips.
    const auto box = [](int x, int y, int w, int h) {
        return std::vector<Point>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    struct Link
    {
        std::vector<Point> start, end;
        int tx, ty, scale;   // the placement's, scale 16.16
    };
    struct Case
    {
        const char* name;
        bool bBitmap;
        std::vector<Link> links;
    };
    // Each morph's start on the stage is the last one's end.
    // Each travels down by an odd number of half stripes (a fill left
    // where the last morph had it shows the other colour).
    const std::vector<Link> sameMatrix = {
        {box(200, 200, 1000, 800), box(800, 440, 1400, 1000), 800, 400, 65536},
        {box(800, 440, 1400, 1000), box(1400, 1480, 1000, 800), 800, 400, 65536},
        {box(1400, 1480, 1000, 800), box(1600, 1720, 1200, 900), 800, 400, 65536},
    };
    const std::vector<Link> movedAndScaled = {
        {box(200, 200, 1000, 800), box(800, 440, 1400, 1000), 800, 400, 65536},
        {box(100, 100, 700, 500), box(300, 540, 500, 400), 1400, 640, 2 * 65536},
        {box(1600, 1520, 1000, 800), box(1800, 1760, 1200, 900), 400, 200, 65536},
    };
    const Case cases[] = {
        {"morph-chain", false, sameMatrix},
        {"morph-chain-moved-scaled", false, movedAndScaled},
        {"morph-chain-bitmap", true, sameMatrix},
        {"morph-chain-bitmap-moved-scaled", true, movedAndScaled},
    };
    const uint32_t colours[] = {0xFF0000FF, 0x00A000FF, 0x0000FFFF, 0xFFA000FF};
    const int steps[] = {0, 16384, 32768, 49152};
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage(c.bBitmap);
        for (size_t i = 0; i < c.links.size(); ++i) {
            const Link& link = c.links[i];
            qxtest::SwfFixture::Morph morph;
            morph.start = link.start;
            morph.end = link.end;
            morph.startRgba = colours[i];
            morph.endRgba = colours[i + 1];
            if (c.bBitmap) {
                morph.bitmapId = 1;
                // A bitmap pixel two stage pixels whatever the scale, so
                // that the bitmap covers every outline.
                morph.bitmapScale = static_cast<int>(40LL * 65536 * 65536 / link.scale);
                morph.bFillFollowsEnd = true;
            }
            swf.MorphShape(46, 2 + static_cast<int>(i), morph);
        }
        for (size_t i = 0; i < c.links.size(); ++i) {
            const Link& link = c.links[i];
            swf.PlaceRatio(1, 2 + static_cast<int>(i), 0, link.tx, link.ty, link.scale, link.scale, i > 0);
            swf.ShowFrame();
            for (size_t s = 1; s < std::size(steps); ++s) {
                swf.PlaceRatio(1, 0, steps[s]);
                swf.ShowFrame();
            }
        }
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 12, 8)));
    }
    // Each morph's placement a key frame of one object, the steps its tween
    // frames; the last step a key frame of its own.
    ExpectEachImportShowsThePlayersFrames(names, movies, 12, [this] {
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        EXPECT_EQ(pMovie->GetKeyFrameCount(), 4);
        EXPECT_EQ(pMovie->GetPlayedPictureCount(), 12);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            ASSERT_EQ(pMovie->GetKeyFrame(k)->GetShapeCount(), 1);
            EXPECT_EQ(pMovie->GetKeyFrame(k)->GetShape(0)->GetParentShape(),
                      pMovie->GetKeyFrame(0)->GetShape(0)->GetParentShape());
        }
    });
}

// One morph that steps through its ratios with nothing placed after it: to
// the movie's end (0.25, 0.5, 0.75), or removed (RemoveObject2) after 0.25
// and 0.5, the empty stage the fourth frame. No later key frame ends its
// tween: the import ends it at the last step, so that the canvas plays as
// many frames as the file, each as the player shows it.
TEST_F(SwfCorpus, AMorphSteppedWithNothingAfterItPlaysEachStepAsThePlayerShowsIt)
{
    struct Case
    {
        const char* name;
        bool bRemoved;
        std::vector<int> steps;
        int keyFrames;
    };
    const Case cases[] = {
        {"morph-steps-to-end", false, {16384, 32768, 49152}, 2},
        {"morph-removed-at-half", true, {16384, 32768}, 3},
    };
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage(false);
        qxtest::SwfFixture::Morph morph;
        morph.start = {{200, 200}, {1200, 200}, {1200, 1000}, {200, 1000}};
        morph.end = {{1800, 1400}, {3400, 1400}, {3400, 2600}, {1800, 2600}};
        morph.startRgba = 0xFF0000FF;
        morph.endRgba = 0x0000FFFF;
        swf.MorphShape(46, 2, morph);
        swf.PlaceRatio(1, 2, 0, 800, 400);
        swf.ShowFrame();
        for (int ratio : c.steps) {
            swf.PlaceRatio(1, 0, ratio);
            swf.ShowFrame();
        }
        if (c.bRemoved) {
            swf.Remove(1);
            swf.ShowFrame();
        }
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 4, 8)));
    }
    size_t i = 0;
    ExpectEachImportShowsThePlayersFrames(names, movies, 4, [&] {
        const Case& c = cases[i++];
        CZivMovie* pMovie = Doc()->GetCurrentMovie();
        EXPECT_EQ(pMovie->GetKeyFrameCount(), c.keyFrames);
        EXPECT_EQ(pMovie->GetPlayedPictureCount(), 4);
    });
}

// A mask: FreeHEP's clip of two rectangles to an ellipse and this
// program's own export of a mask layer over two shapes (freehep-clipped and
// own-mask-layer in the corpus), and a movie written here whose object at
// depth 1 has a clip depth of 3, over a blue and a green bar, under a
// yellow box it does not reach; the same with a text of one glyph or a clip
// of the red box as the mask, and with the bars and the box placed out of
// the order of their depths (the box between the bars). The player shows no
// mask's own fill and the shapes it reaches only inside it; the import
// makes each a mask that counts its two shapes. Hand-checked: 0.1, 0.02,
// 0.02, 0.1, 0.02 and 0.02; placed as plain shapes, as the import did, 32,
// 39, 39, 42, 38 and 38.
TEST_F(SwfCorpus, AMaskShowsTheShapesItReachesOnlyInsideItAsThePlayerShowsIt)
{
    qxtest::SwfFixture swf = WhiteStage(false);
    swf.RectangleShape(1, 2000, 1400, 4000, 3200, 0xD02020FF);
    swf.RectangleShape(2, 400, 2400, 7200, 1200, 0x2040C0FF);
    swf.RectangleShape(3, 3400, 400, 1200, 5200, 0x20A040FF);
    swf.RectangleShape(4, 5000, 4000, 2400, 1400, 0xF0D000FF);
    swf.PlaceClip(1, 1, 3);
    swf.Place(2, 2, 0, 0);
    swf.Place(3, 3, 0, 0);
    swf.Place(4, 4, 0, 0);
    swf.ShowFrame();
    swf.End();
    // The same bars under a mask that is a text of one big glyph, or a clip
    // of the box, or under the box with the shapes placed out of the order
    // of their depths.
    const auto bars = [](qxtest::SwfFixture& s) {
        s.RectangleShape(2, 400, 2400, 7200, 1200, 0x2040C0FF);
        s.RectangleShape(3, 3400, 400, 1200, 5200, 0x20A040FF);
        s.RectangleShape(4, 5000, 4000, 2400, 1400, 0xF0D000FF);
    };
    qxtest::SwfFixture text = WhiteStage(false);
    text.Font2(5, "Sans", {{'A', qxtest::SwfFixture::GlyphOutline({{0, 0}, {1000, 0}, {700, -900}, {100, -800}})}},
               false, false, 1);
    qxtest::SwfFixture::TextRecord style;
    style.fontId = 5;
    style.height = 5000;
    style.bColor = true;
    style.rgba = 0xD02020FF;
    qxtest::SwfFixture::TextRecord glyph;
    glyph.glyphs = {{0, 5000}};
    text.Text(33, 1, {style, glyph}, 1000, 5200);
    bars(text);
    text.PlaceClip(1, 1, 3);
    for (int depth : {2, 3, 4})
        text.Place(depth, depth, 0, 0);
    text.ShowFrame();
    text.End();
    qxtest::SwfFixture clip = WhiteStage(false);
    clip.RectangleShape(1, 2000, 1400, 4000, 3200, 0xD02020FF);
    qxtest::SwfFixture inner;
    inner.Place(1, 1, 0, 0);
    inner.ShowFrame();
    inner.End();
    qxtest::SwfFixture::Bytes sprite = {6, 0, 1, 0};
    qxtest::SwfFixture::Append(sprite, inner.Tags());
    clip.Tag(39, sprite, true);
    bars(clip);
    clip.PlaceClip(1, 6, 3);
    for (int depth : {2, 3, 4})
        clip.Place(depth, depth, 0, 0);
    clip.ShowFrame();
    clip.End();
    qxtest::SwfFixture order = WhiteStage(false);
    order.RectangleShape(1, 2000, 1400, 4000, 3200, 0xD02020FF);
    bars(order);
    for (int depth : {3, 4, 2})
        order.Place(depth, depth, 0, 0);
    order.PlaceClip(1, 1, 3);
    order.ShowFrame();
    order.End();
    const std::string corpus = std::string(QX_SOURCE_DIR) + "/tests/data/import/swf-corpus/";
    const std::vector<const char*> names = {"freehep-clipped", "own-mask-layer", "clip-depth-two-shapes",
                                            "clip-depth-text", "clip-depth-clip", "clip-depth-out-of-order"};
    const std::vector<std::string> movies = {corpus + names[0] + ".swf", corpus + names[1] + ".swf",
                                             KeepMovie(names[2], swf.File(false, 8000, 6000, 0x0C00, 1, 8)),
                                             KeepMovie(names[3], text.File(false, 8000, 6000, 0x0C00, 1, 8)),
                                             KeepMovie(names[4], clip.File(false, 8000, 6000, 0x0C00, 1, 8)),
                                             KeepMovie(names[5], order.File(false, 8000, 6000, 0x0C00, 1, 8))};
    ExpectEachImportShowsThePlayersFrames(names, movies, 1, [this] {
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        const CKeyFrame* pFrame = Doc()->GetCurrentMovie()->GetKeyFrame(0);
        int masks = 0;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (pFrame->GetShape(i)->IsMask()) {
                ++masks;
                EXPECT_EQ(pFrame->GetShape(i)->GetParentShape()->GetMaskDepth(), 2);
            }
        EXPECT_EQ(masks, 1);
    });
}

// A static text whose text matrix moves it into its placement, moved by
// the placements of later frames: along, then scaled by 1.5. The player
// moves the text with its origin under each matrix; the import takes the
// origin along with each. Hand-checked: 0.16, 0.16 and 0.28; with the
// text's origin put at each later placement's translation, as the import
// had it, 16 and 28 at the second and third frames.
TEST_F(SwfCorpus, AStaticTextMovedByLaterPlacementsTakesItsOriginAlongAsThePlayerShowsIt)
{
    qxtest::SwfFixture swf = WhiteStage(false);
    swf.Font2(5, "Sans",
              {{'A', qxtest::SwfFixture::GlyphOutline({{0, 0}, {1000, 0}, {700, -900}, {100, -800}})},
               {'B', qxtest::SwfFixture::GlyphOutline({{0, 0}, {500, 0}, {500, -500}, {0, -500}})}},
              false, false, 1);
    qxtest::SwfFixture::TextRecord style;
    style.fontId = 5;
    style.height = 2000;
    style.bColor = true;
    style.rgba = 0xD02020FF;
    qxtest::SwfFixture::TextRecord glyphs;
    glyphs.glyphs = {{0, 2100}, {1, 1400}};
    swf.Text(33, 1, {style, glyphs}, 1000, 3000);
    swf.Place(1, 1, 0, 0);
    swf.ShowFrame();
    swf.MoveTo(1, qxtest::SwfFixture::Matrix(1200, 400));
    swf.ShowFrame();
    swf.MoveTo(1, qxtest::SwfFixture::Matrix(400, -600, 3 * 65536 / 2, 3 * 65536 / 2));
    swf.ShowFrame();
    swf.End();
    const std::vector<const char*> names = {"text-moved"};
    const std::vector<std::string> movies = {KeepMovie(names[0], swf.File(false, 8000, 6000, 0x0C00, 3, 8))};
    ExpectEachImportShowsThePlayersFrames(names, movies, 3,
                                          [this] { EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 3); });
}

// What the shipped file of Adobe Flash CS4 (e2guardian-blockedflash in the
// corpus) holds, written here: a button whose up state lies under its
// record's matrix inside the button (moved, and scaled by 2), placed and
// then moved and scaled by a later placement, a shape and a static text as
// up states; and a static text of two lines that start at different
// places (centred by the authoring program), each line's start and
// baseline in its record. The player draws the up state under the
// placement's matrix after the record's, and each line where its record
// puts it. Hand-checked: 0.01 to 0.33; with the record's matrix dropped, as
// the import had it, 4.0 and 8.9 (the shape) and 22 and 34 (the text), and
// with the second line at the first one's start 6.6.
TEST_F(SwfCorpus, AButtonsUpStateUnderItsRecordsMatrixAndTextLinesAtTheirOwnStartsShowAsThePlayerShowsThem)
{
    using Fixture = qxtest::SwfFixture;
    const auto font = [](Fixture& swf) {
        swf.Font2(5, "Sans",
                  {{'A', Fixture::GlyphOutline({{0, 0}, {1000, 0}, {700, -900}, {100, -800}})},
                   {'B', Fixture::GlyphOutline({{0, 0}, {500, 0}, {500, -500}, {0, -500}})}},
                  false, false, 1);
    };
    // A style record of the font in red at the start and baseline, then
    // the glyphs.
    const auto line = [](int x, int y, std::vector<std::pair<int, int>> glyphs) {
        std::vector<Fixture::TextRecord> records(2);
        records[0].fontId = 5;
        records[0].height = 1000;
        records[0].bColor = true;
        records[0].rgba = 0xD02020FF;
        records[0].bX = records[0].bY = true;
        records[0].x = x;
        records[0].y = y;
        records[1].glyphs = std::move(glyphs);
        return records;
    };
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const bool bTextUp : {false, true}) {
        Fixture swf = WhiteStage(false);
        if (bTextUp) {
            font(swf);
            swf.Text(33, 2, line(0, 800, {{0, 1050}, {1, 550}, {0, 1050}}));
        } else {
            swf.RectangleShape(2, 0, 0, 600, 400, 0x2040C0FF);
        }
        swf.Button2(3, 2, {}, false, Fixture::Matrix(700, 300, 2 * 65536, 2 * 65536));
        swf.Place(1, 3, 400, 600);
        swf.ShowFrame();
        swf.MoveTo(1, Fixture::Matrix(1600, 1800, 3 * 65536 / 2, 3 * 65536 / 2));
        swf.ShowFrame();
        swf.End();
        names.push_back(bTextUp ? "button-up-text-moved" : "button-up-shape-moved");
        movies.push_back(KeepMovie(names.back(), swf.File(false, 8000, 6000, 0x0C00, 2, 8)));
    }
    ExpectEachImportShowsThePlayersFrames(names, movies, 2,
                                          [this] { EXPECT_EQ(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 2); });

    Fixture swf = WhiteStage(false);
    font(swf);
    std::vector<Fixture::TextRecord> records = line(1300, 1500, {{0, 1050}, {1, 550}});
    const std::vector<Fixture::TextRecord> second = line(800, 2700, {{1, 550}, {0, 1050}, {1, 550}, {0, 1050}});
    records.insert(records.end(), second.begin(), second.end());
    records[2].fontId = 0;   // the second line keeps the font
    records[2].bColor = false;
    swf.Text(33, 1, records, 200, 100);
    swf.Place(1, 1, 400, 300);
    swf.ShowFrame();
    swf.End();
    ExpectEachImportShowsThePlayersFrames(std::vector<const char*>{"text-lines-centred"},
                                          {KeepMovie("text-lines-centred", swf.File(false, 8000, 6000, 0x0C00, 1, 8))},
                                          1, [] {});
}

// A text field drawn in the outlines of its font in the file (DefineFont2
// or DefineFont3 with its layout) as the mask over the two bars: one line
// left-aligned past a margin and an indent, right-aligned, centred, centred
// but wider than the box, two lines with the field's leading, a field
// placed at a scale, word-wrapped lines (left-aligned, and centred past a
// margin and an indent), centred lines of two widths past a margin, a
// password field, and HTML text of one alignment and of several. The
// import makes the mask a static text of those outlines laid out as the
// player lays out the field, or, where its lines start at different
// places, a clip of a static text for each line. The player masks with no text field (it draws the
// field and the depths it clips as if it clipped none), so the picture the
// canvas is held to is made of two of the player's: the field placed
// plainly, in red on white, gives where the player lays its glyphs out and
// how much of each pixel they cover, and the bars without the field give
// what shows there. Hand-checked: 0.04 to 0.26; as a plain text field in
// an installed face, as the import had it, 29 to 43.
TEST_F(SwfCorpus, ATextFieldMaskInTheOutlinesOfItsFontShowsWhereThePlayerLaysTheFieldOut)
{
    struct Case
    {
        const char* name;
        bool bFont3;
        qxtest::OutlinedField field;
        int scale = 65536;   // 16.16, of the placement
    };
    const auto field = [](int alignment, const char* text, int height) {
        qxtest::OutlinedField f;
        f.xMin = 600, f.xMax = 7600, f.yMin = 400, f.yMax = 5400;
        f.fontId = 5;
        f.height = height;
        f.text = text;
        f.alignment = alignment;
        return f;
    };
    Case left = {"clip-depth-field-left", false, field(0, "AB", 2400)};
    left.field.leftMargin = 200;
    left.field.indent = 300;
    Case right = {"clip-depth-field-right", true, field(1, "AB", 2400)};
    right.field.rightMargin = 400;
    // Wider than the box: it starts where a left-aligned one does.
    Case over = {"clip-depth-field-over", false, field(2, "ABAB", 2400)};
    Case lines = {"clip-depth-field-lines", false, field(0, "AB\rBA", 1600)};
    lines.field.bMultiline = true;
    lines.field.leading = 200;
    Case scaled = {"clip-depth-field-scaled", false, field(-1, "BA", 1600), 3 * 65536 / 2};
    // Word-wrapped: a word wider than the room breaks after its last letter
    // that fits, the next line at the space after the last word that fits.
    Case wrap = {"clip-depth-field-wrap", false, field(0, "ABABAB BA", 1600)};
    wrap.field.bWordWrap = wrap.field.bMultiline = true;
    // Centred past a margin, the wrapped line without the indent: the lines
    // start at different places.
    Case wrapCentre = {"clip-depth-field-wrap-centre", false, field(2, "AB BA AB", 1600)};
    wrapCentre.field.bWordWrap = wrapCentre.field.bMultiline = true;
    wrapCentre.field.leftMargin = 400;
    wrapCentre.field.indent = 600;
    Case linesCentre = {"clip-depth-field-lines-centre", true, field(2, "ABAB\rB", 1600)};
    linesCentre.field.bMultiline = true;
    linesCentre.field.rightMargin = 400;
    Case password = {"clip-depth-field-password", false, field(0, "ABBA", 1600)};
    password.field.bPassword = true;
    password.field.yMin = 2000;
    // HTML text in the field's font: paragraphs of one place, and
    // paragraphs and a line break of different alignments.
    Case html = {"clip-depth-field-html", false,
                 field(-1, "<p align=\"left\"><font face=\"Outlined\" size=\"80\" color=\"#D02020\">AB</font></p>"
                           "<P>B&amp;A</P>",
                       1600)};
    html.field.bHtml = html.field.bMultiline = true;
    Case htmlAligned = {"clip-depth-field-html-aligned", false,
                        field(-1, "<p align=\"center\">AB</p><p align=\"right\">BA<br>AB</p>", 1200)};
    htmlAligned.field.bHtml = htmlAligned.field.bMultiline = true;
    const Case cases[] = {left,    right,      {"clip-depth-field-centre", false, field(2, "AB", 2400)},
                          over,    lines,      scaled,
                          wrap,    wrapCentre, linesCentre,
                          password, html,      htmlAligned};
    const auto bars = [](qxtest::SwfFixture& swf) {
        swf.RectangleShape(2, 400, 2400, 7200, 1200, 0x2040C0FF);
        swf.RectangleShape(3, 3400, 400, 1200, 5200, 0x20A040FF);
    };
    // The movies to import, and for the player the fields placed plainly
    // and the bars alone.
    std::vector<std::string> movies, played;
    for (const Case& c : cases) {
        for (bool bMask : {true, false}) {
            qxtest::SwfFixture swf = WhiteStage(false);
            const int u = c.bFont3 ? 20 : 1;
            qxtest::FontWithLayout(swf, 5,
                                   {{'A', {{0, 0}, {1000 * u, 0}, {700 * u, -900 * u}, {100 * u, -800 * u}}, 1100 * u},
                                    {'B', {{0, 0}, {500 * u, 0}, {500 * u, -500 * u}, {0, -500 * u}}, 700 * u},
                                    {' ', {}, 300 * u},
                                    {'*', {{100 * u, -100 * u}, {900 * u, -100 * u}, {900 * u, -800 * u}, {100 * u, -800 * u}},
                                     1000 * u}},
                                   900 * u, 250 * u, c.bFont3);
            qxtest::OutlinedEditText(swf, 1, c.field);
            const qxtest::SwfFixture::Bytes matrix = qxtest::SwfFixture::Matrix(200, 100, c.scale, c.scale);
            if (bMask) {
                bars(swf);
                PlaceClipUnder(swf, 1, 1, 3, matrix);
                swf.Place(2, 2, 0, 0);
                swf.Place(3, 3, 0, 0);
            } else {
                // PlaceObject2 of the field under the matrix.
                qxtest::SwfFixture::Bytes place = {0x04 | 0x02};
                qxtest::SwfFixture::Put16(place, 1);
                qxtest::SwfFixture::Put16(place, 1);
                qxtest::SwfFixture::Append(place, matrix);
                swf.Tag(26, place);
            }
            swf.ShowFrame();
            swf.End();
            const std::string name = std::string(c.name) + (bMask ? "" : "-plain");
            (bMask ? movies : played).push_back(KeepMovie(name, swf.File(false, 8000, 6000, 0x0C00, 1, 8)));
        }
    }
    qxtest::SwfFixture barsAlone = WhiteStage(false);
    bars(barsAlone);
    barsAlone.Place(2, 2, 0, 0);
    barsAlone.Place(3, 3, 0, 0);
    barsAlone.ShowFrame();
    barsAlone.End();
    played.push_back(KeepMovie("bars", barsAlone.File(false, 8000, 6000, 0x0C00, 1, 8)));
    const std::string folder = m_dir.path().toStdString() + "/played";
    ASSERT_EQ(qxtest::PlayInPlayer(played, "1", folder), "");
    // Each pixel the bars' picture as far as the red glyphs (green 0x20 on
    // white's 0xFF) cover it, white elsewhere.
    const QImage barsPicture = QImage(QString::fromStdString(folder + "/bars-f1.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(barsPicture.isNull());
    const std::string expected = m_dir.path().toStdString() + "/expected";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(expected)));
    for (const Case& c : cases) {
        const QImage glyphs = QImage(QString::fromStdString(folder + "/" + c.name + "-plain-f1.png"))
                                  .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(glyphs.size(), barsPicture.size()) << c.name;
        QImage picture(glyphs.size(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const double cover = std::clamp((255 - qGreen(glyphs.pixel(x, y))) / (255.0 - 0x20), 0.0, 1.0);
                const QRgb under = barsPicture.pixel(x, y);
                const auto mix = [cover](int channel) {
                    return static_cast<int>(std::lround(255 + cover * (channel - 255)));
                };
                picture.setPixel(x, y, qRgb(mix(qRed(under)), mix(qGreen(under)), mix(qBlue(under))));
            }
        ASSERT_TRUE(picture.save(QString::fromStdString(expected + "/" + c.name + "-f1.png")));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        Doc()->m_crBackground = RGB(255, 255, 255);
        ASSERT_NO_FATAL_FAILURE(ImportAsEditableMovie(movies[i]));
        EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Texts();
        ASSERT_GE(Doc()->GetCurrentMovie()->GetKeyFrameCount(), 1);
        const CKeyFrame* pFrame = Doc()->GetCurrentMovie()->GetKeyFrame(0);
        int masks = 0;
        for (int k = 0; k < pFrame->GetShapeCount(); ++k)
            if (pFrame->GetShape(k)->IsMask()) {
                ++masks;
                EXPECT_EQ(pFrame->GetShape(k)->GetParentShape()->GetMaskDepth(), 2);
            }
        EXPECT_EQ(masks, 1);
        ExpectTheCanvasShowsThePlayersFrames(cases[i].name, expected);
    }
}

// Masks over several frames: a clip depth over the blue bar and the yellow
// box, whose second frame places the green bar under it and whose third
// takes the blue one away; a red morph placed with a clip depth over the
// bars that grows and moves over three frames. The player shows each frame
// with what the mask reaches in it only inside the mask; the import makes
// a mask in every key frame, each over what it reaches there (the morph's
// tweens with it). Hand-checked: 0.01 to 0.02; placed as plain shapes, as
// the import did, 35 to 54.
TEST_F(SwfCorpus, AMaskOverOtherShapesInOtherFramesOrOfAMorphShowsAsThePlayerShowsIt)
{
    const auto shapes = [](qxtest::SwfFixture& s) {
        s.RectangleShape(2, 400, 2400, 7200, 1200, 0x2040C0FF);
        s.RectangleShape(3, 3400, 400, 1200, 5200, 0x20A040FF);
        s.RectangleShape(4, 5000, 4000, 2400, 1400, 0xF0D000FF);
    };
    qxtest::SwfFixture reaches = WhiteStage(false);
    reaches.RectangleShape(1, 2000, 1400, 4000, 3200, 0xD02020FF);
    shapes(reaches);
    reaches.PlaceClip(1, 1, 3);
    reaches.Place(2, 2, 0, 0);
    reaches.Place(4, 4, 0, 0);
    reaches.ShowFrame();
    reaches.Place(3, 3, 0, 0);
    reaches.ShowFrame();
    reaches.Remove(2);
    reaches.ShowFrame();
    reaches.End();
    qxtest::SwfFixture morph = WhiteStage(false);
    qxtest::SwfFixture::Morph box;
    box.start = {{1000, 1000}, {3000, 1000}, {3000, 2600}, {1000, 2600}};
    box.end = {{2600, 1800}, {6600, 1800}, {6600, 4600}, {2600, 4600}};
    box.startRgba = box.endRgba = 0xD02020FF;
    morph.MorphShape(46, 1, box);
    shapes(morph);
    PlaceMorphClip(morph, 1, 1, 3);
    for (int depth : {2, 3, 4})
        morph.Place(depth, depth, 0, 0);
    morph.ShowFrame();
    for (int ratio : {32768, 65535}) {
        morph.PlaceRatio(1, 0, ratio);
        morph.ShowFrame();
    }
    morph.End();
    const std::vector<const char*> names = {"clip-depth-reaches-others", "clip-depth-morph"};
    const std::vector<std::string> movies = {KeepMovie(names[0], reaches.File(false, 8000, 6000, 0x0C00, 3, 8)),
                                             KeepMovie(names[1], morph.File(false, 8000, 6000, 0x0C00, 3, 8))};
    ExpectEachImportShowsThePlayersFrames(names, movies, 3, [this] {
        const CZivMovie* pMovie = Doc()->GetCurrentMovie();
        ASSERT_GE(pMovie->GetKeyFrameCount(), 2);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            const CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            int masks = 0;
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                masks += pFrame->GetShape(i)->IsMask() ? 1 : 0;
            EXPECT_EQ(masks, 1) << "key frame " << k;
        }
    });
}

// A morph mask that steps over tween frames and then reaches other shapes:
// a red morph placed with a clip depth over the blue bar and the yellow
// box steps to 0.25 and 0.5, and at 0.75 the green bar joins what it
// reaches, or the blue one leaves it; it steps on to the end. The player
// shows the morph at its ratio in every frame, over what it reaches there;
// the import ends the first key frame's tween at the frame before the
// change, so that the morph steps under its first definition there and
// under the new one from the change on. Hand-checked: 0.01 to 0.02 each;
// with the morph standing still over the tween frames, as the import had
// it, 5.0 and 12 at those frames (7.2 and 16 where the blue bar leaves).
TEST_F(SwfCorpus, AMorphMaskThatReachesOtherShapesAfterItsTweenFramesStepsOverThemAsThePlayerShowsIt)
{
    struct Case
    {
        const char* name;
        bool bGrows;   // the green bar joins (else the blue one leaves)
    };
    const Case cases[] = {{"clip-depth-morph-grows", true}, {"clip-depth-morph-loses", false}};
    std::vector<const char*> names;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        qxtest::SwfFixture swf = WhiteStage(false);
        qxtest::SwfFixture::Morph box;
        box.start = {{1000, 1000}, {3000, 1000}, {3000, 2600}, {1000, 2600}};
        box.end = {{2600, 1800}, {6600, 1800}, {6600, 4600}, {2600, 4600}};
        box.startRgba = box.endRgba = 0xD02020FF;
        swf.MorphShape(46, 1, box);
        swf.RectangleShape(2, 400, 2400, 7200, 1200, 0x2040C0FF);
        swf.RectangleShape(3, 3400, 400, 1200, 5200, 0x20A040FF);
        swf.RectangleShape(4, 5000, 4000, 2400, 1400, 0xF0D000FF);
        PlaceMorphClip(swf, 1, 1, 3);
        swf.Place(2, 2, 0, 0);
        if (!c.bGrows)
            swf.Place(3, 3, 0, 0);
        swf.Place(4, 4, 0, 0);
        swf.ShowFrame();
        for (int ratio : {16384, 32768, 49152, 65535}) {
            if (ratio == 49152) {
                if (c.bGrows)
                    swf.Place(3, 3, 0, 0);
                else
                    swf.Remove(2);
            }
            swf.PlaceRatio(1, 0, ratio);
            swf.ShowFrame();
        }
        swf.End();
        names.push_back(c.name);
        movies.push_back(KeepMovie(c.name, swf.File(false, 8000, 6000, 0x0C00, 5, 8)));
    }
    // The first key frame, the frame before the change, the change, and
    // the last step, which ends the change's tween; a mask in each.
    ExpectEachImportShowsThePlayersFrames(names, movies, 5, [this] {
        const CZivMovie* pMovie = Doc()->GetCurrentMovie();
        EXPECT_EQ(pMovie->GetPlayedPictureCount(), 5);
        EXPECT_EQ(pMovie->GetKeyFrameCount(), 4);
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            const CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            int masks = 0;
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                masks += pFrame->GetShape(i)->IsMask() ? 1 : 0;
            EXPECT_EQ(masks, 1) << "key frame " << k;
        }
    });
}

} // namespace swf_corpus
