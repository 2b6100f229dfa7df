// Morph shapes of an imported SWF: the first path of the start edges
// becomes an n-sided shape whose vertices also hold the end positions; a
// placement's ratio changes neither the frame nor the outline, so that a
// morph and the shape that goes on where it ends are two key frames of one
// object that tween (even steps of the ratio are its frames; a step that
// parts from their pace keys the frame before); a morph that starts where a
// shown one ends goes on as the same object.
#include "app/SubMenuBar.h"
#include "app/SwfImportDlgs.h"
#include "actions/ScriptActions.h"
#include "app/ToolPalette.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeSprite.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/FileDialog.h"
#include "support/DialogControls.h"
#include "support/ImageDifference.h"
#include "support/MessageLog.h"
#include "support/PaletteWindow.h"
#include "support/PlayerRun.h"
#include "support/SwfFixture.h"
#include "support/SwfPlayerMatch.h"
#include "support/SwfImportProject.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using qxtest::SwfFixture;

namespace {

class SwfImportMorphs : public qxtest::SwfImportProject
{
protected:
    // The n-sided shape of the key frame (none when it holds another).
    NSidedByFrame* MorphIn(int keyFrame) const
    {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(keyFrame);
        if (!pFrame || pFrame->GetShapeCount() != 1)
            return nullptr;
        return dynamic_cast<NSidedByFrame*>(pFrame->GetShape(0));
    }
};

using Point = SwfFixture::MorphPoint;

// A square of 1000 twips at (x, y).
std::vector<Point> Square(int x, int y)
{
    return {{x, y}, {x + 1000, y}, {x + 1000, y + 1000}, {x, y + 1000}};
}

TEST_F(SwfImportMorphs, TheFirstPathBecomesVerticesWithStartAndEndPositions)
{
    SwfFixture::Morph moved;
    moved.start = Square(0, 0);
    moved.end = Square(100, 0);
    SwfFixture::Morph twoPaths = moved;
    twoPaths.secondPath = Square(3000, 3000);
    SwfFixture::Morph lineChange = moved;
    lineChange.lineWidth = 40;
    lineChange.bLineChangeAfterFirstEdge = true;
    SwfFixture::Morph longerEnd = moved;
    longerEnd.end = {{100, 0}, {600, 0}, {1100, 0}, {1100, 1000}, {100, 1000}};
    SwfFixture::Morph misplaced = moved;
    misplaced.offsetError = 3;
    SwfFixture::Morph bordered = moved;
    bordered.lineWidth = 60;
    // Borders that select no fill: one of an odd width lies half a pixel
    // up and left of its outline, at both ends, where the player's centred
    // border covers the pixels the canvas draws; one of an even width
    // stays on it.
    SwfFixture::Morph oddAlone = bordered;
    oddAlone.fillIndex = 0;
    SwfFixture::Morph evenAlone = oddAlone;
    evenAlone.lineWidth = 40;
    struct Case
    {
        const char* name;
        int code;
        SwfFixture::Morph morph;
        // Start x, y and end x, y of each vertex (pixels).
        std::vector<std::vector<float>> vertices;
        int border;
        const char* line;   // a report line, or none
        bool bFilled = true;
    } const cases[] = {
        {"moved square", 46, moved, {{50, 0, 55, 0}, {50, 50, 55, 50}, {0, 50, 5, 50}, {0, 0, 5, 0}}, 0, nullptr},
        {"DefineMorphShape2", 84, bordered,
         {{50, 0, 55, 0}, {50, 50, 55, 50}, {0, 50, 5, 50}, {0, 0, 5, 0}}, 3, nullptr},
        {"second path", 46, twoPaths, {{50, 0, 55, 0}, {50, 50, 55, 50}, {0, 50, 5, 50}, {0, 0, 5, 0}}, 0, nullptr},
        {"line change in the first path", 46, lineChange, {{50, 0, 55, 0}}, 2, nullptr},
        // The end edges' fifth edge has no vertex to end.
        {"longer end", 46, longerEnd, {{50, 0, 30, 0}, {50, 50, 55, 0}, {0, 50, 55, 50}, {0, 0, 5, 50}}, 0,
         nullptr},
        {"end edges elsewhere", 46, misplaced, {{50, 0, 50, 0}, {50, 50, 50, 50}, {0, 50, 0, 50}, {0, 0, 0, 0}}, 0,
         "end edges are not where its start edges end"},
        {"odd border alone", 84, oddAlone,
         {{49.5f, -0.5f, 54.5f, -0.5f}, {49.5f, 49.5f, 54.5f, 49.5f}, {-0.5f, 49.5f, 4.5f, 49.5f},
          {-0.5f, -0.5f, 4.5f, -0.5f}},
         3, nullptr, false},
        {"even border alone", 84, evenAlone, {{50, 0, 55, 0}, {50, 50, 55, 50}, {0, 50, 5, 50}, {0, 0, 5, 0}}, 2,
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        swf.MorphShape(c.code, 4, c.morph);
        swf.PlaceRatio(1, 4, 0, 2000, 2000);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 1, 8)));
        NSidedByFrame* pShape = MorphIn(0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_FLOAT_EQ(pShape->GetX(), 100.0f);
        EXPECT_FLOAT_EQ(pShape->GetY(), 100.0f);
        // The start fill, red; the end fill (blue) is not applied.
        EXPECT_EQ(pShape->IsFilled() != 0, c.bFilled);
        if (c.bFilled)
            EXPECT_EQ(pShape->GetBodyColor(), RGB(255, 0, 0));
        EXPECT_EQ(pShape->GetBorderThickness(), c.border);
        ASSERT_EQ(pShape->GetVertexCount(), static_cast<int>(c.vertices.size()));
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const CVertexByFrame* v = pShape->GetVertex(static_cast<int>(i));
            EXPECT_FLOAT_EQ(v->GetX(), c.vertices[i][0]) << i;
            EXPECT_FLOAT_EQ(v->GetY(), c.vertices[i][1]) << i;
            EXPECT_FLOAT_EQ(v->GetX2(), c.vertices[i][2]) << i;
            EXPECT_FLOAT_EQ(v->GetY2(), c.vertices[i][3]) << i;
        }
        EXPECT_EQ(pShape->IsClosed() != 0, c.vertices.size() == 4);
        EXPECT_EQ(c.line != nullptr && report.Has(c.line), c.line != nullptr);
    }
    pMovie->DeleteContents();
}

TEST_F(SwfImportMorphs, ACurveKeepsItsControlPointsAtBothEnds)
{
    SwfFixture::Morph curved;
    curved.start = Square(0, 0);
    curved.end = Square(100, 0);
    curved.start[1] = {1000, 0, true, 500, -400};
    curved.end[1] = {1100, 0, true, 600, -200};
    SwfFixture swf;
    swf.MorphShape(46, 4, curved);
    swf.PlaceRatio(1, 4, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    NSidedByFrame* pShape = MorphIn(0);
    ASSERT_NE(pShape, nullptr);
    const CVertexByFrame* v = pShape->GetVertex(0);
    ASSERT_TRUE(v->IsSpline());
    EXPECT_FLOAT_EQ(v->GetXControl(), 25.0f);
    EXPECT_FLOAT_EQ(v->GetYControl(), -20.0f);
    EXPECT_FLOAT_EQ(v->GetXControl2(), 30.0f);
    EXPECT_FLOAT_EQ(v->GetYControl2(), -10.0f);
    EXPECT_FLOAT_EQ(v->GetX2(), 55.0f);
    EXPECT_FALSE(pShape->GetVertex(1)->IsSpline());
    pMovie->DeleteContents();
}

// A morph placed at ratio 0, stepped to a half and to its end, then the
// morph that starts where it ends in its place, then a drawn shape where
// that one ends: one object whose key frames are the outlines the morphs
// start from, the ratio steps their tween frames.
TEST_F(SwfImportMorphs, RatioStepsAreTweenFramesAndAFollowingMorphGoesOnAsTheSameObject)
{
    SwfFixture::Morph first, second;
    first.start = Square(0, 0);
    first.end = Square(1000, 0);
    second.start = Square(1000, 0);
    second.end = Square(1000, 2000);
    second.startRgba = 0x00FF00FF;
    SwfFixture swf;
    swf.MorphShape(46, 4, first);
    swf.MorphShape(46, 5, second);
    swf.PlaceRatio(1, 4, 0);
    swf.ShowFrame();
    swf.PlaceRatio(1, 0, 32768);
    swf.ShowFrame();
    swf.PlaceRatio(1, 0, 65535);
    swf.ShowFrame();
    swf.Remove(1);
    swf.PlaceRatio(1, 5, 0);
    swf.ShowFrame();
    swf.PlaceRatio(1, 0, 65535);
    swf.ShowFrame();
    // A drawn square where the second morph ends goes on as the object; the
    // same square a pixel further is an object of its own.
    swf.RectangleShape(7, 1000, 2000, 1000, 1000, 0x0000FFFF);
    swf.Remove(1);
    swf.Place(1, 7, 0, 0);
    swf.ShowFrame();
    swf.Remove(1);
    swf.Place(1, 7, 20, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 4);
    // The first vertex (the square's top right corner) of each key frame.
    const float expected[3][2] = {{50, 0}, {100, 0}, {100, 100}};
    const COLORREF colors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    const int tweens[4] = {2, 1, 0, 0};
    NSidedByFrame* pFirst = MorphIn(0);
    ASSERT_NE(pFirst, nullptr);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        NSidedByFrame* pShape = MorphIn(k);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->GetParentShape(), pFirst->GetParentShape()) << "one object";
        EXPECT_NEAR(pShape->GetVertex(0)->GetX(), expected[k][0], 0.001f);
        EXPECT_NEAR(pShape->GetVertex(0)->GetY(), expected[k][1], 0.001f);
        EXPECT_EQ(pShape->GetBodyColor(), colors[k]);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pMovie->GetKeyFrame(k)->GetTweenCount(&project), tweens[k]) << "key frame " << k;
    CKeyFrame* pLast = pMovie->GetKeyFrame(3);
    ASSERT_EQ(pLast->GetShapeCount(), 1);
    EXPECT_NE(pLast->GetShape(0)->GetParentShape(), pFirst->GetParentShape());
    pMovie->DeleteContents();
}

// Whatever ratio a placement gives, the morph is placed at its start
// outline; the steps that follow are tween frames, the last one (the movie
// ends there) the key frame that ends the tween, at the last step's ratio.
TEST_F(SwfImportMorphs, AnyRatioLeavesTheStartOutline)
{
    for (const int placedAt : {0, 32768, 65535}) {
        SCOPED_TRACE(placedAt);
        FreshMovie();
        SwfFixture::Morph far;
        far.start = Square(0, 0);
        far.end = Square(131072, 0);
        SwfFixture swf;
        swf.MorphShape(46, 4, far);
        swf.PlaceRatio(1, 4, placedAt);
        swf.ShowFrame();
        for (const int ratio : {32768, 65535}) {
            swf.PlaceRatio(1, 0, ratio);
            swf.ShowFrame();
        }
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 2);
        EXPECT_EQ(pMovie->GetKeyFrame(0)->GetTweenCount(&project), 1);
        NSidedByFrame* pShape = MorphIn(0);
        ASSERT_NE(pShape, nullptr);
        EXPECT_NEAR(pShape->GetVertex(0)->GetX(), 50.0f, 0.01f);
        EXPECT_NEAR(pShape->GetVertex(0)->GetX2(), 50.0f + 6553.6f, 0.01f);
        NSidedByFrame* pEnd = MorphIn(1);
        ASSERT_NE(pEnd, nullptr);
        EXPECT_EQ(pEnd->GetParentShape(), pShape->GetParentShape());
        EXPECT_NEAR(pEnd->GetVertex(0)->GetX(), 50.0f + 6553.6f, 0.05f);
        pMovie->DeleteContents();
    }
}

} // namespace

namespace {

// A colour transform given in several frames starts each time from the
// object's own colour: a text's and a morph's as well as a shape's.
TEST_F(SwfImportMorphs, ColourTransformsOfTextsAndMorphsDoNotCompound)
{
    SwfFixture::Morph square;
    square.start = Square(0, 0);
    square.end = Square(0, 0);
    square.startRgba = 0xC80000FF;
    SwfFixture::TextRecord style;
    style.fontId = 1;
    style.height = 240;
    style.bColor = true;
    style.rgba = 0xC80000FF;
    SwfFixture::TextRecord glyphs;
    glyphs.glyphs = {{0, 200}};
    SwfFixture swf;
    swf.Font2(1, "Sans", {{'A', SwfFixture::GlyphOutline({{0, 0}, {600, 0}, {300, -700}})}}, false, false, 1);
    swf.Text(33, 3, {style, glyphs});
    swf.MorphShape(46, 4, square);
    swf.Place(1, 3, 0, 0);
    swf.Place(2, 4, 0, 0);
    swf.ShowFrame();
    // Red times a half, then times a half again of the same red: 100 both
    // times; opacity a half of 255.
    const SwfFixture::Bytes half = SwfFixture::CxformWithAlpha(128, 256, 256, 128);
    for (int frame = 0; frame < 2; ++frame) {
        swf.Place(1, 0, 20 * frame, 0, half);
        swf.Place(2, 0, 20 * frame, 0, half);
        swf.ShowFrame();
    }
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 3);
    for (int k = 1; k < 3; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        ASSERT_EQ(pFrame->GetShapeCount(), 2);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << k << ", object " << i);
            EXPECT_EQ(pFrame->GetShape(i)->GetBodyColor(), RGB(100, 0, 0));
            EXPECT_EQ(pFrame->GetShape(i)->GetBodyTransparency(), 255 - 127);
        }
    }
    pMovie->DeleteContents();
}

} // namespace

// A drawn shape placed where a shown morph ends at the morph's own depth,
// the morph not removed first: the shape goes on as the morph's object, and
// a later move of that depth moves it (the morph's placement is gone from
// the depth as well as from the display list).
TEST_F(SwfImportMorphs, AMoveAfterAShapeGoesOnAsAMorphAtItsDepthMovesThatObject)
{
    SwfFixture::Morph morph;
    morph.start = Square(0, 0);
    morph.end = Square(1000, 0);
    SwfFixture swf;
    swf.MorphShape(46, 4, morph);
    swf.RectangleShape(7, 1000, 0, 1000, 1000, 0x0000FFFF);
    swf.PlaceRatio(1, 4, 0);
    swf.ShowFrame();
    swf.PlaceRatio(1, 0, 65535);
    swf.ShowFrame();
    swf.Place(1, 7, 0, 0);
    swf.ShowFrame();
    // The move in a frame already changed by its label moves the frame's
    // objects at once.
    swf.FrameLabel("moved");
    swf.Place(1, 0, 400, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 3);
    NSidedByFrame* pGoesOn = MorphIn(1);
    NSidedByFrame* pMoved = MorphIn(2);
    ASSERT_NE(pGoesOn, nullptr);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(pMoved->GetParentShape(), pGoesOn->GetParentShape()) << "one object";
    EXPECT_NEAR(pMoved->GetX() - pGoesOn->GetX(), 20.0f, 0.001f);
    // The morph's first key frame stays where it was placed.
    ASSERT_NE(MorphIn(0), nullptr);
    EXPECT_NEAR(MorphIn(0)->GetX(), 0.0f, 0.001f);
    EXPECT_NEAR(MorphIn(0)->GetY(), 0.0f, 0.001f);
    pMovie->DeleteContents();
}

// A morph's line of 5 pixels placed at scale 3, removed and placed again
// at scale 1, then moved to a turn at scale 2: each placement and move
// widens the line by its own scale, not by an earlier one's.
TEST_F(SwfImportMorphs, EachPlacementWidensTheLineByItsOwnScale)
{
    SwfFixture::Morph lined;
    lined.start = Square(0, 0);
    lined.end = Square(1000, 0);
    lined.lineWidth = 100;
    SwfFixture swf;
    swf.MorphShape(46, 4, lined);
    swf.PlaceRatio(1, 4, 0, 0, 0, 3 * 65536, 3 * 65536);
    swf.ShowFrame();
    swf.Remove(1);
    swf.PlaceRatio(1, 4, 0, 4000, 0);
    swf.ShowFrame();
    swf.MoveTo(1, SwfFixture::Matrix(8000, 0, 0, 0, 2 * 65536, -2 * 65536));
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 3)));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 3);
    const int widths[] = {15, 5, 10};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(MorphIn(k), nullptr) << k;
        EXPECT_EQ(MorphIn(k)->GetBorderThickness(), widths[k]) << "key frame " << k;
    }
    pMovie->DeleteContents();
}

// A clip placed with PlaceObject3 carrying a filter list of every kind (each
// of its own length), a blend mode and bitmap caching before its clip
// actions: the import reads past them to the handlers, and says what it
// left out.
TEST_F(SwfImportMorphs, APlaceObject3ReadsPastItsFiltersToItsClipActions)
{
    using Bytes = SwfFixture::Bytes;
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0x00FF00FF);
    SwfFixture inner;
    inner.Place(1, 1, 0, 0);
    inner.ShowFrame();
    inner.End();
    Bytes sprite = {2, 0, 1, 0};
    SwfFixture::Append(sprite, inner.Tags());
    swf.Tag(39, sprite, true);
    Bytes body{0x80 | 0x04 | 0x02, 0x01 | 0x02 | 0x04};
    SwfFixture::Put16(body, 1);
    SwfFixture::Put16(body, 2);
    SwfFixture::Append(body, SwfFixture::Matrix(2000, 1000));
    // Drop shadow, blur, glow, bevel, gradient glow of two colours,
    // convolution of 3 by 2, colour matrix, gradient bevel of one colour.
    const std::vector<std::pair<int, Bytes>> filters = {
        {0, Bytes(23, 1)}, {1, Bytes(9, 1)}, {2, Bytes(15, 1)}, {3, Bytes(27, 1)},
        {4, [] { Bytes b{2}; b.resize(1 + 10 + 19, 1); return b; }()},
        {5, [] { Bytes b{3, 2}; b.resize(2 + 8 + 24 + 5, 1); return b; }()},
        {6, Bytes(80, 1)},
        {7, [] { Bytes b{1}; b.resize(1 + 5 + 19, 1); return b; }()},
    };
    body.push_back(static_cast<BYTE>(filters.size()));
    for (const auto& [kind, bytes] : filters) {
        body.push_back(static_cast<BYTE>(kind));
        SwfFixture::Append(body, bytes);
    }
    SwfFixture::Append(body, {2, 1});   // blend mode, caching
    // The clip actions: reserved word, all events, one handler of load
    // (stop), the end.
    SwfFixture::Append(body, {0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 2, 0, 0, 0, 0x07, 0x00, 0, 0, 0, 0});
    swf.Tag(70, body, true);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_TRUE(report.Has("Placements whose filters, blend mode or hiding were not imported: 1"));
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_EQ(pFrame->GetShapeCount(), 1);
    auto* pClip = dynamic_cast<CShapeSprite*>(pFrame->GetShape(0)->GetParentShape());
    ASSERT_NE(pClip, nullptr);
    ASSERT_EQ(pClip->GetActionCount(), 1);
    auto* pHandlers = dynamic_cast<CSpriteActionScripting*>(pClip->GetAction(0));
    ASSERT_NE(pHandlers, nullptr);
    EXPECT_EQ(std::string(pHandlers->m_strScript), "onClipEvent (load) {\r\n   stop();\r\n}");
    pMovie->DeleteContents();
}

namespace swf_morphs_played {

// Morph movies written here, each played by the tests' player and imported
// as an editable movie from the tool palette's import drawer into a window
// of the movie's stage size: the canvas shows every frame as the player
// does, within the limit support/SwfPlayerMatch.h explains.
class SwfMorphsPlayed : public qxtest::SwfPlayerMatchTest
{
protected:
    // The movies (names[i] in bytes[i]) played for their first frames, then
    // each imported into a new window on white with no message: it plays
    // as many pictures as the file, each as the player showed it.
    void ExpectEachImportShowsThePlayersFrames(const std::vector<std::string>& names,
                                               const std::vector<SwfFixture::Bytes>& bytes, int frames)
    {
        std::vector<std::string> movies;
        for (size_t i = 0; i < names.size(); ++i)
            movies.push_back(KeepMovie(names[i], bytes[i]));
        SwfPlayerMatchTest::ExpectEachImportShowsThePlayersFrames(names, movies, frames, [&] {
            EXPECT_EQ(Doc()->GetCurrentMovie()->GetPlayedPictureCount(), frames);
        });
    }
};

// 50 x 40 pixels, the top left quarter red and the rest blue, as ARGB: a
// picture that shows where its origin lies, across and down.
SwfFixture::Bytes QuartersArgb()
{
    SwfFixture::Bytes argb;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool bRed = x < 25 && y < 20;
            argb.insert(argb.end(), {255, BYTE(bRed ? 220 : 0), 0, BYTE(bRed ? 0 : 200)});
        }
    return argb;
}

// 50 x 40 pixels of red and blue squares one pixel wide, as ARGB: drawn at
// two stage pixels a pixel, a picture that a pixel's move across or down
// turns half to the other colour.
SwfFixture::Bytes CheckersArgb()
{
    SwfFixture::Bytes argb;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool bRed = (x + y) % 2 == 0;
            argb.insert(argb.end(), {255, BYTE(bRed ? 220 : 0), 0, BYTE(bRed ? 0 : 200)});
        }
    return argb;
}

// PlaceObject2 (code 26) or PlaceObject3 (70) with a ratio: a new character
// at the depth under the matrix (id != 0) or a step of the depth's object.
SwfFixture::Bytes PlaceWithRatio(int code, int depth, int id, const SwfFixture::Bytes& matrix, int ratio)
{
    SwfFixture::Bytes body{BYTE(0x10 | (id ? 0x02 | 0x04 : 0x01))};
    if (code == 70)
        body.push_back(0);
    SwfFixture::Put16(body, depth);
    if (id) {
        SwfFixture::Put16(body, id);
        body.insert(body.end(), matrix.begin(), matrix.end());
    }
    SwfFixture::Put16(body, ratio);
    return body;
}

// x, y, w, h in twips.
std::vector<Point> Box(int x, int y, int w, int h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// DefineMorphShape (code 46) of a solid-coloured morph with a line, whose
// width at the end is endWidth twips (the fixture writes one width for both
// ends).
void MorphShapeWithEndWidth(SwfFixture& swf, int id, const SwfFixture::Morph& m, int endWidth)
{
    SwfFixture part;
    part.MorphShape(46, id, m);
    // Past the long tag header: the id, the two bounds, the offset, the
    // fill (its count, type and two colours), the line count and the start
    // width.
    SwfFixture::Bytes body(part.Tags().begin() + 6, part.Tags().end());
    const size_t at = 2 + 2 * SwfFixture::Rect(0, 4000, 0, 4000).size() + 4 + 10 + 1 + 2;
    body[at] = BYTE(endWidth);
    body[at + 1] = BYTE(endWidth >> 8);
    swf.Tag(46, body, true);
}

// One morph (character 2, red to blue, or a bitmap fill) placed at depth 1
// under a matrix in the first frame, stepped through its ratios in the next
// ones, then removed by its depth (RemoveObject2) or by its character
// (RemoveObject) or left to the movie's end: five frames in all. A line
// widens with the placement's scale (both ways, or turned); the bitmap fill
// follows the morph over the steps that end no later morph (its end fill's
// top left at the end outline's first point; the box moves down a stripe
// and a half a step), and lands where the player shows it at any place,
// scale or turn (a picture of quarters shows its origin across and down
// where the stripes repeat), also where the place is not a whole pixel (a
// picture of one-pixel checkers turns half to the other colour a pixel
// off); the steps of a morph removed at its end or
// with RemoveObject play; a morph placed and stepped with PlaceObject3
// plays as with PlaceObject2; a line whose end width differs from its
// start's goes from the one to the other over the steps (also under a
// scale, and where the morph is removed half way). Steps of a box that
// crosses the stage that part from the pace of the first (uneven, standing
// still, or at the end early) show as the player shows them too: the frame
// before each such step ends a tween.
// Hand-checked: 0.0 to 0.8 each; before, the line at scale 3 gave 4.0 to
// 5.2 and turned at scale 2 4.2 to 5.5 (its own width), the striped fill
// 4.7 to 9.3 at the steps, 19 to 37 at scale 2 (where the morph starts),
// the quarters 3.3 to 4.7, 2.2 to 18, and turned 1.7 to 4.1 (the fill's
// origin not moved with the placement), the checkers placed 0.65 or 0.85
// of a pixel past a whole one 4.7 to 14 (the fill a pixel left and up of
// the player's), the morph removed at its end or by
// its character 2.2 to 7.0 at the steps (they stood still) and the
// PlaceObject3 movie 4.1 to 6.7 (nothing placed), the crossing box's
// uneven steps 4.0 to 23 where they part from an even tween, the lines
// whose end widths differ 1.0 to 8.5 at the steps (they kept their start
// widths).
TEST_F(SwfMorphsPlayed, EachFrameOfAMorphShowsAsThePlayerShowsIt)
{
    enum class Removal { None, ByDepth, ByCharacter };
    struct Case
    {
        std::string name;
        SwfFixture::Morph morph;
        SwfFixture::Bytes matrix;
        std::vector<int> steps;
        Removal removal = Removal::None;
        int placeCode = 26;
        int endLineWidth = 0;   // twips; 0: the start's
    };
    SwfFixture::Morph coloured;
    coloured.start = Box(200, 200, 1000, 800);
    coloured.end = Box(800, 440, 1400, 1000);
    SwfFixture::Morph lined = coloured;
    lined.lineWidth = 100;
    SwfFixture::Morph small = lined;
    small.start = Box(100, 100, 500, 400);
    small.end = Box(400, 220, 700, 500);
    SwfFixture::Morph wide = lined;
    wide.lineWidth = 160;
    // A box of the bitmap's size that moves without growing.
    SwfFixture::Morph bitmap;
    bitmap.start = Box(200, 200, 2000, 1600);
    bitmap.end = Box(1400, 680, 2000, 1600);
    bitmap.bitmapId = 1;
    bitmap.bitmapScale = 40 * 65536;
    bitmap.bFillFollowsEnd = true;
    SwfFixture::Morph quarters = bitmap;
    quarters.bitmapId = 3;
    SwfFixture::Morph checkers = bitmap;
    checkers.bitmapId = 4;
    // A box that crosses the stage: a step's share of the way shows.
    SwfFixture::Morph crossing = coloured;
    crossing.start = Box(200, 200, 2000, 1600);
    crossing.end = Box(5200, 2600, 2000, 1600);
    const std::vector<int> toEnd = {16384, 32768, 49152, 65535}, toHalf = {16384, 32768, 49152},
                           atEnd = {21845, 43690, 65535};
    // A quarter, a half, then an eighth twice; standing still, then on
    // again; at the end in two steps, then standing there.
    const std::vector<int> uneven = {16384, 49152, 57344, 65535}, standing = {16384, 16384, 49152, 65535},
                           endsEarly = {32768, 65535, 65535, 65535};
    const SwfFixture::Bytes at = SwfFixture::Matrix(800, 400);
    const Case cases[] = {
        {"morph-line-scale-3", small, SwfFixture::Matrix(400, 200, 3 * 65536, 3 * 65536), toEnd},
        {"morph-line-turned-scale-2", wide, SwfFixture::Matrix(3400, 200, 0, 0, 2 * 65536, -2 * 65536), toEnd},
        {"morph-bitmap-to-end", bitmap, at, toEnd},
        {"morph-bitmap-scale-2-to-end", bitmap, SwfFixture::Matrix(400, 400, 2 * 65536, 2 * 65536), toEnd},
        {"morph-bitmap-removed", bitmap, at, toHalf, Removal::ByDepth},
        {"morph-bitmap-quarters", quarters, SwfFixture::Matrix(500, 100), toEnd},
        {"morph-bitmap-quarters-scale-2", quarters, SwfFixture::Matrix(300, 300, 2 * 65536, 2 * 65536), toEnd},
        {"morph-bitmap-quarters-turned", quarters, SwfFixture::Matrix(500, 3700, 0, 0, -65536, 65536), toEnd},
        {"morph-bitmap-quarters-turned-back", quarters, SwfFixture::Matrix(3900, 300, 0, 0, 65536, -65536), toEnd},
        {"morph-bitmap-checkers-past-half-a-pixel", checkers, SwfFixture::Matrix(513, 113), toEnd},
        {"morph-bitmap-checkers-turned-past-half-a-pixel", checkers,
         SwfFixture::Matrix(517, 3717, 0, 0, -65536, 65536), toEnd},
        {"morph-bitmap-checkers-scale-2-past-half-a-pixel", checkers,
         SwfFixture::Matrix(313, 317, 2 * 65536, 2 * 65536), toEnd},
        {"morph-steps-uneven", crossing, at, uneven},
        {"morph-steps-standing-still", crossing, at, standing},
        {"morph-steps-end-early", crossing, at, endsEarly},
        {"morph-steps-uneven-removed", crossing, at, {16384, 49152, 57344}, Removal::ByDepth},
        {"morph-removed-at-end", coloured, at, atEnd, Removal::ByDepth},
        {"morph-removed-by-character", coloured, at, toHalf, Removal::ByCharacter},
        {"morph-removed-by-character-at-end", coloured, at, atEnd, Removal::ByCharacter},
        {"morph-placeobject3", lined, at, toEnd, Removal::None, 70},
        {"morph-line-widening", lined, at, toEnd, Removal::None, 26, 400},
        {"morph-line-narrowing-scale-2", wide, SwfFixture::Matrix(400, 200, 2 * 65536, 2 * 65536), toEnd,
         Removal::None, 26, 40},
        {"morph-line-widening-removed", lined, at, toHalf, Removal::ByDepth, 26, 500},
    };
    std::vector<std::string> names;
    std::vector<SwfFixture::Bytes> movies;
    for (const Case& c : cases) {
        SwfFixture swf;
        swf.Background(255, 255, 255);
        if (c.morph.bitmapId == 1)
            swf.Lossless2Argb(1, 50, 40, qxtest::StripesArgb());
        else if (c.morph.bitmapId == 3)
            swf.Lossless2Argb(3, 50, 40, QuartersArgb());
        else if (c.morph.bitmapId == 4)
            swf.Lossless2Argb(4, 50, 40, CheckersArgb());
        if (c.endLineWidth)
            MorphShapeWithEndWidth(swf, 2, c.morph, c.endLineWidth);
        else
            swf.MorphShape(46, 2, c.morph);
        swf.Tag(c.placeCode, PlaceWithRatio(c.placeCode, 1, 2, c.matrix, 0));
        swf.ShowFrame();
        for (const int ratio : c.steps) {
            swf.Tag(c.placeCode, PlaceWithRatio(c.placeCode, 1, 0, {}, ratio));
            swf.ShowFrame();
        }
        if (c.removal == Removal::ByDepth) {
            swf.Remove(1);
        } else if (c.removal == Removal::ByCharacter) {
            SwfFixture::Bytes remove;
            SwfFixture::Put16(remove, 2);
            SwfFixture::Put16(remove, 1);
            swf.Tag(5, remove);
        }
        if (c.removal != Removal::None)
            swf.ShowFrame();
        swf.End();
        names.push_back(c.name);
        movies.push_back(swf.File(false, 8000, 6000, 0x0C00, 5, 8));
    }
    ExpectEachImportShowsThePlayersFrames(names, movies, 5);
}

// Two morphs crossing the stage in the same frames, the one at depth 1
// stepped evenly and the other, at depth 2, unevenly (a quarter, a half,
// then the end, standing there): where the second parts from its pace,
// the frame before becomes a key frame with both at the ratios they showed
// in it, the first stepped in the frame read before the second. The
// canvas shows every frame as the player does. Hand-checked: 0.0 to 0.1;
// before, 14 to 18 at the second morph's uneven steps.
TEST_F(SwfMorphsPlayed, MorphsSteppedInOneFrameEachShowAsThePlayerShowsThem)
{
    SwfFixture::Morph first, second;
    first.start = Box(200, 200, 1600, 1200);
    first.end = Box(5600, 200, 1600, 1200);
    second = first;
    second.start = Box(200, 3400, 1600, 1200);
    second.end = Box(5600, 4000, 1600, 1200);
    second.startRgba = 0x00A000FF;
    SwfFixture swf;
    swf.Background(255, 255, 255);
    swf.MorphShape(46, 2, first);
    swf.MorphShape(46, 3, second);
    swf.PlaceRatio(1, 2, 0);
    swf.PlaceRatio(2, 3, 0);
    swf.ShowFrame();
    const int steps[][2] = {{16384, 16384}, {32768, 49152}, {49152, 65535}, {65535, 65535}};
    for (const auto& step : steps) {
        swf.PlaceRatio(1, 0, step[0]);
        swf.PlaceRatio(2, 0, step[1]);
        swf.ShowFrame();
    }
    swf.End();
    ExpectEachImportShowsThePlayersFrames({"morphs-stepped-together"}, {swf.File(false, 8000, 6000, 0x0C00, 5, 8)},
                                          5);
}

} // namespace swf_morphs_played
