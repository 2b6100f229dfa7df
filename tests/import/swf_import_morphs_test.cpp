// Morph shapes of an imported SWF: the first path of the start edges
// becomes an n-sided shape whose vertices also hold the end positions; a
// placement's ratio changes neither the frame nor the outline, so that a
// morph and the shape that goes on where it ends are two key frames of one
// object that tween; a morph that starts where a shown one ends goes on as
// the same object.
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/VertexByFrame.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"

#include <gtest/gtest.h>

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
    struct Case
    {
        const char* name;
        int code;
        SwfFixture::Morph morph;
        // Start x, y and end x, y of each vertex (pixels).
        std::vector<std::vector<float>> vertices;
        int border;
        const char* line;   // a report line, or none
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
        for (const int ratio : {16384, 65535}) {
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
