// A SWF file imported as an editable movie into a project on its own (no
// window): shapes become drawn symbols with their fills and borders, the
// display list becomes key frames with tween frames, moves and colour
// transforms land on the frames' instances, objects stack by depth, and
// what is not imported leaves a report line.
#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportReport.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/MessageLog.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using qxtest::SwfFixture;

namespace {


class SwfImport : public qxtest::SwfImportProject
{
protected:
    CNonTextByFrame* Instance(int frame, int index) const
    {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(frame);
        return pFrame && index < pFrame->GetShapeCount() ? dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(index))
                                                          : nullptr;
    }
};

// A 20 x 20 pixel red square at depth 1, placed in frame 1 at (10, 10)
// pixels and moved 5 pixels right in each of frames 2 to 9; then 3 frames
// without tags: 12 frames.
SwfFixture MovingSquare()
{
    SwfFixture swf;
    swf.Background(255, 255, 255);
    swf.RectangleShape(1, 0, 0, 400, 400, 0xC80000FF);
    swf.Place(1, 1, 200, 200);
    swf.ShowFrame();
    for (int f = 2; f <= 9; ++f) {
        swf.Place(1, 0, 200 + (f - 1) * 100, 200);
        swf.ShowFrame();
    }
    for (int f = 0; f < 3; ++f)
        swf.ShowFrame();
    swf.End();
    return swf;
}

// The frames the square stands still at its end are the tween of its last
// place, ended by a key frame of its own: the last of several key frames
// plays no in-between frames, and the movie plays all 12.
TEST_F(SwfImport, MovedSquareGivesNineKeyFramesAndOneEndingItsStillFramesPlainOrCompressed)
{
    for (bool bCompressed : {false, true}) {
        SCOPED_TRACE(bCompressed ? "CWS" : "FWS");
        FreshMovie();
        // 550 x 400 at 12.5 frames a second.
        ASSERT_TRUE(Import(MovingSquare().File(bCompressed, 11000, 8000, 0x0C80, 12)));
        EXPECT_EQ(project.m_nMovieWidth, 550);
        EXPECT_EQ(project.m_nMovieHeight, 400);
        EXPECT_EQ(project.m_nFrameRate, 12);
        EXPECT_TRUE(report.bDone);
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 10);
        EXPECT_EQ(pMovie->GetPlayedPictureCount(), 12);
        CShapeParent* pSymbol = nullptr;
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(k);
            CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            ASSERT_EQ(pFrame->GetShapeCount(), 1);
            CNonTextByFrame* pInstance = Instance(k, 0);
            ASSERT_NE(pInstance, nullptr);
            // One object throughout, so that the frames tween.
            if (k == 0)
                pSymbol = pInstance->GetParentShape();
            EXPECT_EQ(pInstance->GetParentShape(), pSymbol);
            EXPECT_FLOAT_EQ(pInstance->GetX(), 10.0f + 5.0f * static_cast<float>(std::min(k, 8)));
            EXPECT_FLOAT_EQ(pInstance->GetY(), 10.0f);
            EXPECT_EQ(pInstance->GetBodyColor(), RGB(200, 0, 0));
            EXPECT_EQ(pFrame->GetTweenCount(&project), k == 8 ? 2 : 0);
        }
        // The master: a closed, filled square of four line vertices.
        ShapeByFrame* pMaster = Instance(0, 0)->GetMaster();
        ASSERT_NE(pMaster, nullptr);
        ASSERT_EQ(pMaster->GetVertexCount(), 4);
        EXPECT_TRUE(pMaster->IsClosed());
        EXPECT_TRUE(pMaster->IsFilled());
        EXPECT_FLOAT_EQ(pMaster->GetVertex(1)->GetX(), 20.0f);
        EXPECT_FLOAT_EQ(pMaster->GetVertex(1)->GetY(), 20.0f);
    }
}

TEST_F(SwfImport, ColourTransformsMultiplyByTheirEightEightTermThenAdd)
{
    struct Case
    {
        const char* name;
        std::vector<int> terms;   // multipliers r, g, b, a, add terms r, g, b, a
        COLORREF color;
        int transparency;
    };
    // The square is red 200, green 100, blue 0, alpha 255.
    const Case cases[] = {
        {"multiplier 128", {128, 256, 256, 256, 0, 0, 0, 0}, RGB(100, 100, 0), 0},
        {"add after multiplying", {128, 128, 256, 256, 10, -20, 300, 0}, RGB(110, 30, 255), 0},
        {"half alpha", {256, 256, 256, 128, 0, 0, 0, 0}, RGB(200, 100, 0), 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMovie();
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xC86400FF);
        const auto& t = c.terms;
        swf.Place(1, 1, 0, 0, SwfFixture::CxformWithAlpha(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]));
        swf.ShowFrame();
        // The same transform again on a move does not compound.
        SwfFixture::Bytes move = {0x09, 1, 0};
        SwfFixture::Append(move, SwfFixture::CxformWithAlpha(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]));
        swf.Tag(26, move);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 2)));
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 2);
        for (int k = 0; k < 2; ++k) {
            CNonTextByFrame* pInstance = Instance(k, 0);
            ASSERT_NE(pInstance, nullptr);
            EXPECT_EQ(pInstance->GetBodyColor(), c.color) << k;
            EXPECT_EQ(pInstance->GetBodyTransparency(), c.transparency) << k;
        }
    }
}

TEST_F(SwfImport, ObjectsStackByDepthNotByTheOrderOfPlacement)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    swf.RectangleShape(2, 0, 0, 200, 200, 0x0000FFFF);
    swf.Place(5, 1, 0, 0);
    swf.Place(2, 2, 100, 100);
    swf.ShowFrame();
    // Removing the lower one and labelling the frame makes a key frame.
    swf.Remove(2);
    swf.FrameLabel("alone");
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 2)));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 2);
    ASSERT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 2);
    EXPECT_EQ(Instance(0, 0)->GetBodyColor(), RGB(0, 0, 255));   // depth 2 below
    EXPECT_EQ(Instance(0, 1)->GetBodyColor(), RGB(255, 0, 0));   // depth 5 above
    ASSERT_EQ(pMovie->GetKeyFrame(1)->GetShapeCount(), 1);
    EXPECT_EQ(Instance(1, 0)->GetBodyColor(), RGB(255, 0, 0));
    CString label;
    pMovie->GetKeyFrame(1)->GetName(label);
    EXPECT_EQ(std::string(label), "alone");
}

// A placement with a clip depth masks the objects above it up to that
// depth: the import makes it a mask over the shapes it reaches, moved up
// over them and counting them, in each frame; a key frame that reaches
// other shapes than the one before shows it as a mask of its own over them.
// Where it reaches nothing, or is given to a placed object, it stays a
// plain shape at its depth with a report line. Shapes it does not reach
// whose stacking levels fall among those of the ones it does take levels
// behind or in front of them, as their depths lie. Each frame as its shapes' colours from the
// bottom, a mask with its count, a shape the mask links with "~".
TEST_F(SwfImport, AClipDepthMakesAMaskOverTheShapesItReachesOrStaysPlainWithALine)
{
    struct Case
    {
        const char* name;
        void (*frames)(SwfFixture&);
        const char* shown;
        bool bLine;
    };
    const Case cases[] = {
        {"over two shapes, one moving",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(2, 2, 0, 0);
             s.Place(3, 3, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
             s.Place(2, 0, 100, 0);
             s.ShowFrame();
         },
         "b~ g~ r2 y | b~ g~ r2 y", false},
        {"placed after the shapes it reaches",
         [](SwfFixture& s) {
             s.Place(2, 2, 0, 0);
             s.Place(3, 3, 0, 0);
             s.PlaceClip(1, 1, 3);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
         },
         "b~ g~ r2 y", false},
        // The program's masks cover the shapes whose stacking levels lie
        // between the lowest they count and their own: a shape placed
        // between the ones it reaches takes a level in front of them (the
        // box's depth is above theirs) or behind the mask (the box's below).
        {"a shape in front of it placed between those it reaches",
         [](SwfFixture& s) {
             s.Place(3, 3, 0, 0);
             s.Place(4, 4, 0, 0);
             s.Place(2, 2, 0, 0);
             s.PlaceClip(1, 1, 3);
             s.ShowFrame();
         },
         "b~ g~ r2 y", false},
        {"a shape behind it placed between those it reaches",
         [](SwfFixture& s) {
             s.Place(3, 2, 0, 0);
             s.Place(1, 4, 0, 0);
             s.Place(4, 3, 0, 0);
             s.PlaceClip(2, 1, 4);
             s.ShowFrame();
         },
         "y b~ g~ r2", false},
        // The program's masks do not nest: the outer one stays plain.
        {"a mask among those it reaches",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 4);
             s.PlaceClip(2, 2, 3);
             s.Place(3, 3, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
         },
         "r g~ b1 y", true},
        // A key frame that reaches other shapes has a mask of its own.
        {"what it reaches changes",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(2, 2, 0, 0);
             s.Place(3, 3, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
             s.Remove(3);
             s.ShowFrame();
         },
         "b~ g~ r2 y | b~ r1 y", false},
        {"what it reaches grows, then changes back",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(2, 2, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
             s.Place(3, 3, 0, 0);
             s.ShowFrame();
             s.Remove(3);
             s.ShowFrame();
         },
         "b~ r1 y | b~ g~ r2 y | b~ r1 y", false},
        // The box takes a level in front of the second frame's mask, which
        // lies among the third's: the levels are arranged again.
        {"what it reaches grows, then loses its first shape",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(2, 2, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
             s.Place(3, 3, 0, 0);
             s.ShowFrame();
             s.Remove(2);
             s.ShowFrame();
         },
         "b~ r1 y | b~ g~ r2 y | g~ r1 y", false},
        {"reaching nothing in a later frame",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(2, 2, 0, 0);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
             s.Remove(2);
             s.ShowFrame();
         },
         "b~ r1 y | r y", true},
        {"given to a placed object",
         [](SwfFixture& s) {
             s.Place(1, 1, 0, 0);
             s.PlaceClip(1, 0, 3);
             s.Place(2, 2, 0, 0);
             s.ShowFrame();
         },
         "r b", true},
        {"reaching nothing",
         [](SwfFixture& s) {
             s.PlaceClip(1, 1, 3);
             s.Place(4, 4, 0, 0);
             s.ShowFrame();
         },
         "r y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMovie();
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 400, 400, 0xC80000FF);
        swf.RectangleShape(2, 0, 100, 600, 100, 0x0000C8FF);
        swf.RectangleShape(3, 100, 0, 100, 600, 0x00C800FF);
        swf.RectangleShape(4, 300, 300, 400, 400, 0xC8C800FF);
        c.frames(swf);
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        EXPECT_EQ(report.Has("Clip depth"), c.bLine);
        std::string shown;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
            pFrame->AssignMaskLinks(pMovie, 0, FALSE);
            shown += k ? " |" : "";
            for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
                const ShapeByFrame* pShape = pFrame->GetShape(i);
                const COLORREF body = pShape->GetBodyColor();
                shown += i || k ? " " : "";
                shown += body == RGB(200, 0, 0) ? "r" : body == RGB(0, 0, 200) ? "b" : body == RGB(0, 200, 0) ? "g" : "y";
                if (pShape->IsMask())
                    shown += std::to_string(pShape->GetParentShape()->GetMaskDepth());
                if (pShape->GetLinkedShape())
                    shown += "~";
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SwfImport, ShapeOutlinesStylesAndGradients)
{
    SwfFixture swf;
    // A gradient square with a border of 10 twips.
    swf.RectangleShape(1, 0, 0, 2000, 1000, 0x00FF00FF, true, 10);
    // A curve: pen at (0, 0), control delta (20, 0), anchor delta (0, 20),
    // and a border of 50 twips; a 16-bit fill count of 0.
    qxtest::SwfBits r;
    r.Put(0, 4);                // fill bits
    r.Put(1, 4);                // line bits
    r.Put(0b001001, 6);         // style change: line style, move-to
    r.Put(1, 5);                // move-to in 1-bit fields
    r.PutSigned(0, 1);
    r.PutSigned(0, 1);
    r.Put(1, 1);                // line style 1
    r.Put(1, 1);                // edge
    r.Put(0, 1);                // curved
    r.Put(6 - 2, 4);            // 6-bit deltas
    for (int v : {20, 0, 0, 20})
        r.PutSigned(v, 6);
    r.Put(0, 6);                // end
    SwfFixture::Bytes curve = {2, 0};
    SwfFixture::Append(curve, SwfFixture::Rect(0, 20, 0, 20));
    SwfFixture::Append(curve, {255, 0, 0, 1, 50, 0, 9, 9, 9});
    SwfFixture::Append(curve, r.Bytes());
    swf.Tag(2, curve);
    swf.Place(1, 1, 0, 0);
    swf.Place(2, 2, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
    ASSERT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 2);

    ShapeByFrame* pSquare = Instance(0, 0)->GetMaster();
    ASSERT_NE(pSquare, nullptr);
    EXPECT_EQ(pSquare->GetBorderThickness(), 1);   // 0.5 pixels
    CGradient* pGradient = pSquare->GetGradient();
    ASSERT_NE(pGradient, nullptr);
    EXPECT_TRUE(pGradient->IsLinear());
    // The gradient square spans the 100 x 50 box: scale 1 and centred.
    EXPECT_NEAR(pGradient->m_fScaleX, 1.0f, 0.01f);
    EXPECT_NEAR(pGradient->m_fScaleY, 1.0f, 0.01f);
    EXPECT_NEAR(pGradient->m_fTranslateX, 0.5f, 0.01f);
    EXPECT_NEAR(pGradient->m_fTranslateY, 0.5f, 0.01f);

    // The open curve starts where its move put the pen: its first vertex,
    // from which its one edge runs.
    ShapeByFrame* pCurve = Instance(0, 1)->GetMaster();
    ASSERT_NE(pCurve, nullptr);
    ASSERT_EQ(pCurve->GetVertexCount(), 2);
    EXPECT_FLOAT_EQ(pCurve->GetVertex(0)->GetX(), 0.0f);
    EXPECT_FLOAT_EQ(pCurve->GetVertex(0)->GetY(), 0.0f);
    auto* pVertex = dynamic_cast<CSplineVertexByFrame*>(pCurve->GetVertex(1));
    ASSERT_NE(pVertex, nullptr);
    EXPECT_FLOAT_EQ(pVertex->GetX(), 1.0f);
    EXPECT_FLOAT_EQ(pVertex->GetY(), 1.0f);
    EXPECT_FLOAT_EQ(pVertex->m_fXControl, 1.0f);
    EXPECT_FLOAT_EQ(pVertex->m_fYControl, 0.0f);
    EXPECT_FALSE(pCurve->IsClosed());
    EXPECT_EQ(pCurve->GetBorderThickness(), 2);   // 2.5 pixels
    EXPECT_EQ(pCurve->GetBorderColor(), RGB(9, 9, 9));
}

// A long path of every kind of edge record (curves, general, vertical and
// horizontal lines) at every field width from 2 to 17 bits, with the
// widths' extreme values: each edge gives the vertex its record gives, from
// the path's first edge to the last ones near the tag's end.
TEST_F(SwfImport, EdgesOfEveryKindAndWidthGiveTheVerticesTheirRecordsGive)
{
    struct Edge
    {
        int x, y, cx, cy;
        bool bCurve;
    };
    std::vector<Edge> edges;
    qxtest::SwfBits s;
    s.Put(1, 4);   // fill bits
    s.Put(0, 4);   // line bits
    s.Put(0b000101, 6);   // style change: fill style 1, move-to
    s.Put(14, 5);
    s.PutSigned(4000, 14);
    s.PutSigned(4000, 14);
    s.Put(1, 1);   // fill style 1
    int x = 4000, y = 4000;
    for (int i = 0; i < 160; ++i) {
        const int n = 2 + (i / 4) % 16;
        const int sign = i % 2 ? -1 : 1;
        // The largest value of the width (the smallest when negative), else
        // one of a third of it; never 0.
        const auto value = [&](int k) {
            const int most = sign > 0 ? (1 << (n - 1)) - 1 : -(1 << (n - 1));
            const int v = (i + k) % 3 == 0 ? most : most / 3;
            return v == 0 ? sign : v;
        };
        s.Put(1, 1);   // edge
        const int kind = i % 4;
        s.Put(kind == 0 ? 0 : 1, 1);
        s.Put(static_cast<uint32_t>(n - 2), 4);
        if (kind == 0) {
            const int cx = x + value(0), cy = y + value(1);
            x = cx + value(2);
            y = cy + value(3);
            for (int k = 0; k < 4; ++k)
                s.PutSigned(value(k), n);
            edges.push_back({x, y, cx, cy, true});
            continue;
        }
        if (kind == 1) {
            s.Put(1, 1);
            s.PutSigned(value(0), n);
            s.PutSigned(value(1), n);
            x += value(0);
            y += value(1);
        } else {
            s.Put(0, 1);
            s.Put(kind == 2 ? 1 : 0, 1);
            s.PutSigned(value(0), n);
            (kind == 2 ? y : x) += value(0);
        }
        edges.push_back({x, y, 0, 0, false});
    }
    s.Put(0, 6);   // end
    SwfFixture::Bytes body;
    SwfFixture::Put16(body, 1);
    SwfFixture::Append(body, SwfFixture::Rect(0, 11000, 0, 8000));
    SwfFixture::Append(body, {1, 0x00, 200, 10, 10, 255, 0});   // one solid fill, no line styles
    SwfFixture::Append(body, s.Bytes());
    SwfFixture swf;
    swf.Tag(32, body, true);
    swf.Place(1, 1, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(true)));
    ASSERT_NE(Instance(0, 0), nullptr);
    ShapeByFrame* pDrawing = Instance(0, 0)->GetMaster();
    ASSERT_NE(pDrawing, nullptr);
    ASSERT_EQ(pDrawing->GetVertexCount(), static_cast<int>(edges.size()));
    // The drawing may be moved as a whole: each vertex from the first one.
    const float x0 = pDrawing->GetVertex(0)->GetX(), y0 = pDrawing->GetVertex(0)->GetY();
    const auto fromFirst = [&](int twips, int firstTwips) { return static_cast<float>((twips - firstTwips) / 20.0); };
    for (size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        const Edge& e = edges[i];
        CVertexByFrame* pVertex = pDrawing->GetVertex(static_cast<int>(i));
        EXPECT_NEAR(pVertex->GetX() - x0, fromFirst(e.x, edges[0].x), 0.02f);
        EXPECT_NEAR(pVertex->GetY() - y0, fromFirst(e.y, edges[0].y), 0.02f);
        auto* pSpline = dynamic_cast<CSplineVertexByFrame*>(pVertex);
        ASSERT_EQ(pSpline != nullptr, e.bCurve);
        if (pSpline) {
            EXPECT_NEAR(pSpline->m_fXControl - x0, fromFirst(e.cx, edges[0].x), 0.02f);
            EXPECT_NEAR(pSpline->m_fYControl - y0, fromFirst(e.cy, edges[0].y), 0.02f);
        }
    }
}

// A path of a border (2 pixels) through four points, with or without a
// fill, that comes back to its start with or without its line, or stops:
// where the line ends on a path without a fill, so does the drawing, so
// that the way back drawn by nothing is not drawn as its border; an open
// line starts at its first point, which its first edge leaves.
TEST_F(SwfImport, ALineThatEndsOrComesBackWithoutItsLineStaysOpen)
{
    const std::vector<std::pair<int, int>> points = {{400, 1400}, {1000, 600}, {1400, 1400}, {2200, 1000}};
    enum class Back { WithTheLine, WithoutALine, None };
    struct Case
    {
        const char* name;
        bool bFilled;
        Back back;
        std::vector<int> vertices;   // indices into points, in the drawing's order
        bool bClosed;
    } const cases[] = {
        {"line back without a line", false, Back::WithoutALine, {0, 1, 2, 3}, false},
        {"line that stops", false, Back::None, {0, 1, 2, 3}, false},
        {"line back with its line", false, Back::WithTheLine, {1, 2, 3, 0}, true},
        {"filled, back without a line", true, Back::WithoutALine, {1, 2, 3, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        qxtest::SwfBits r;
        r.Put(1, 4);                // fill bits
        r.Put(1, 4);                // line bits
        r.Put(0b001101, 6);         // style change: line, fill 1, move-to
        r.Put(13, 5);
        r.PutSigned(points[0].first, 13);
        r.PutSigned(points[0].second, 13);
        r.Put(c.bFilled ? 1 : 0, 1);
        r.Put(1, 1);                // line style 1
        const auto edgeTo = [&r](std::pair<int, int> from, std::pair<int, int> to) {
            r.Put(0b11, 2);         // a straight edge
            r.Put(13 - 2, 4);
            r.Put(1, 1);            // general line
            r.PutSigned(to.first - from.first, 13);
            r.PutSigned(to.second - from.second, 13);
        };
        for (size_t i = 1; i < points.size(); ++i)
            edgeTo(points[i - 1], points[i]);
        if (c.back == Back::WithoutALine) {
            r.Put(0b001000, 6);     // style change: line style 0
            r.Put(0, 1);
        }
        if (c.back != Back::None)
            edgeTo(points.back(), points.front());
        r.Put(0, 6);                // end
        SwfFixture::Bytes body = {1, 0};
        SwfFixture::Append(body, SwfFixture::Rect(0, 2400, 0, 1600));
        SwfFixture::Append(body, {1, 0x00, 0, 200, 0, 1, 40, 0, 0, 0, 160});
        SwfFixture::Append(body, r.Bytes());
        SwfFixture swf;
        swf.Tag(2, body);
        swf.Place(1, 1, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
        ASSERT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 1);
        ShapeByFrame* pDrawing = Instance(0, 0)->GetMaster();
        ASSERT_NE(pDrawing, nullptr);
        ASSERT_EQ(pDrawing->GetVertexCount(), static_cast<int>(c.vertices.size()));
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(pDrawing->GetVertex(static_cast<int>(i))->GetX(), points[c.vertices[i]].first / 20.0f);
            EXPECT_FLOAT_EQ(pDrawing->GetVertex(static_cast<int>(i))->GetY(), points[c.vertices[i]].second / 20.0f);
        }
        EXPECT_EQ(pDrawing->IsClosed() != 0, c.bClosed);
        EXPECT_EQ(pDrawing->IsFilled() != 0, c.bFilled);
        EXPECT_EQ(pDrawing->GetBorderThickness(), 2);
        EXPECT_EQ(pDrawing->GetBorderColor(), RGB(0, 0, 160));
    }
    pMovie->DeleteContents();
}

TEST_F(SwfImport, ASpriteBecomesAMovieClipWithItsOwnTimeline)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0x00FF00FF);
    // The sprite: the square at (0, 0), then moved to (5, 0) pixels, over
    // three frames.
    SwfFixture inner;
    inner.Place(1, 1, 0, 0);
    inner.ShowFrame();
    inner.Place(1, 0, 100, 0);
    inner.ShowFrame();
    inner.ShowFrame();
    inner.End();
    SwfFixture::Bytes sprite = {2, 0, 3, 0};
    const SwfFixture::Bytes innerTags = inner.Tags();
    SwfFixture::Append(sprite, innerTags);
    swf.Tag(39, sprite, true);
    // Placed twice in the main movie: two clips of one movie.
    swf.Place(1, 2, 2000, 1000);
    swf.Place(2, 2, 4000, 1000);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
    CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
    ASSERT_EQ(pFrame->GetShapeCount(), 2);
    auto* pFirst = dynamic_cast<CSpriteByFrame*>(pFrame->GetShape(0));
    auto* pSecond = dynamic_cast<CSpriteByFrame*>(pFrame->GetShape(1));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FLOAT_EQ(pFirst->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(pSecond->GetX(), 200.0f);
    auto* pClip = dynamic_cast<CShapeSprite*>(pFirst->GetParentShape());
    ASSERT_NE(pClip, nullptr);
    CZivMovie* pInner = pClip->GetClipMovie();
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner, dynamic_cast<CShapeSprite*>(pSecond->GetParentShape())->GetClipMovie());
    EXPECT_FALSE(pInner->m_bMainMovie);
    // The third frame, where the square stands still, ends the clip with a
    // key frame of its own, so that the clip plays its three frames.
    ASSERT_EQ(pInner->GetKeyFrameCount(), 3);
    EXPECT_EQ(pInner->GetPlayedPictureCount(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CKeyFrame* pKey = pInner->GetKeyFrame(k);
        ASSERT_EQ(pKey->GetShapeCount(), 1);
        auto* pSquare = dynamic_cast<CNonTextByFrame*>(pKey->GetShape(0));
        ASSERT_NE(pSquare, nullptr);
        // Inside a clip no stage origin is added.
        EXPECT_FLOAT_EQ(pSquare->GetX(), 5.0f * static_cast<float>(std::min(k, 1)));
        EXPECT_EQ(pKey->GetTweenCount(&project), 0);
    }
    // The main timeline goes on where it was.
    EXPECT_EQ(pFrame->GetTweenCount(&project), 0);
}

// A shape placed inside a sprite and on the main timeline too: each movie
// gets a drawn symbol of its own with the shape's outline and fill (the
// main movie a copy of the definition), nothing is missing, and a gradient
// fits the drawing once in each.
TEST_F(SwfImport, AShapeOfTwoMoviesIsADrawingOfItsOwnInEach)
{
    for (bool bGradient : {false, true}) {
        SCOPED_TRACE(bGradient ? "gradient" : "solid");
        FreshMovie();
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 400, 200, 0x00FF00FF, bGradient);
        swf.SpriteShowing(2, 1);
        swf.Place(1, 2, 2000, 1000);
        swf.Place(2, 1, 200, 400);
        swf.Place(3, 1, 600, 400);   // a second instance in the main movie
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(pFrame->GetShapeCount(), 3);
        CZivMovie* pInner = nullptr;
        std::vector<CNonTextByFrame*> drawn;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            if (auto* pClip = dynamic_cast<CShapeSprite*>(pFrame->GetShape(i)->GetParentShape()))
                pInner = pClip->GetClipMovie();
            else if (auto* pInstance = dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(i)))
                drawn.push_back(pInstance);
        }
        ASSERT_NE(pInner, nullptr);
        ASSERT_EQ(drawn.size(), 2u);
        ASSERT_NE(pInner->GetKeyFrame(0), nullptr);
        auto* pInInner = dynamic_cast<CNonTextByFrame*>(pInner->GetKeyFrame(0)->GetShape(0));
        ASSERT_NE(pInInner, nullptr);
        ShapeByFrame* pMain = drawn[0]->GetMaster();
        ShapeByFrame* pClipDrawing = pInInner->GetMaster();
        ASSERT_NE(pMain, nullptr);
        ASSERT_NE(pClipDrawing, nullptr);
        // Both main instances share one drawing; the clip's is another.
        EXPECT_EQ(drawn[1]->GetMaster(), pMain);
        EXPECT_NE(pMain->GetParentShape(), pClipDrawing->GetParentShape());
        EXPECT_NE(pMain->GetVertex(0)->GetVertexParent(), pClipDrawing->GetVertex(0)->GetVertexParent());
        ASSERT_EQ(pMovie->GetSymbolGlyphParentCount(), 1);
        EXPECT_EQ(pMovie->GetSymbolGlyphParent(0), pMain->GetParentShape());
        ASSERT_EQ(pInner->GetSymbolGlyphParentCount(), 1);
        EXPECT_EQ(pInner->GetSymbolGlyphParent(0), pClipDrawing->GetParentShape());
        EXPECT_TRUE(pMain->IsNonTextGlyph());
        ASSERT_EQ(pMain->GetVertexCount(), pClipDrawing->GetVertexCount());
        for (int v = 0; v < pMain->GetVertexCount(); ++v) {
            EXPECT_FLOAT_EQ(pMain->GetVertex(v)->GetX(), pClipDrawing->GetVertex(v)->GetX()) << v;
            EXPECT_FLOAT_EQ(pMain->GetVertex(v)->GetY(), pClipDrawing->GetVertex(v)->GetY()) << v;
        }
        EXPECT_EQ(pMain->GetBodyColor(), pClipDrawing->GetBodyColor());
        ASSERT_EQ(pMain->GetGradient() != nullptr, bGradient);
        if (bGradient) {
            ASSERT_NE(pClipDrawing->GetGradient(), nullptr);
            EXPECT_FLOAT_EQ(pMain->GetGradient()->m_fScaleX, pClipDrawing->GetGradient()->m_fScaleX);
            EXPECT_FLOAT_EQ(pMain->GetGradient()->m_fTranslateX, pClipDrawing->GetGradient()->m_fTranslateX);
        }
    }
}

TEST_F(SwfImport, WhatIsNotImportedLeavesAReportLineAndTheRestStays)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    swf.Tag(59, {1, 0, 0});        // a clip's initialisation actions
    swf.Tag(82, {0, 0, 0, 0});     // byte code of a later version
    swf.Tag(82, {0, 0, 0, 0});
    swf.Tag(60, {2, 0, 1, 0, 176, 0, 144, 0, 0, 2});   // a video stream, as FFmpeg writes one
    swf.Tag(76, {0, 0});            // class names of a later version
    swf.Place(1, 9, 0, 0);          // a character never defined
    swf.Place(2, 1, 0, 0);
    // A shape tag cut short inside its records.
    swf.Tag(2, {3, 0, 0x08, 0, 0});
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    EXPECT_TRUE(report.Has("Missing shape/text"));
    EXPECT_TRUE(report.Has("Not imported: DoInitAction (tag 59), 1 time"));
    EXPECT_TRUE(report.Has("Not imported: DoABC (tag 82), 2 times"));
    EXPECT_TRUE(report.Has("Not imported: DefineVideoStream (tag 60), 1 time"));
    EXPECT_TRUE(report.Has("Not imported: SymbolClass (tag 76), 1 time"));
    EXPECT_TRUE(report.Has("Tag 2 ends before its last field"));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 1);
    EXPECT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 1);
}

TEST_F(SwfImport, TagsLeftOutGiveTheirOwnLineEachTimeTheyStand)
{
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {3, "Missing free character"},
        {17, "Missing button sound"},
        {23, "Missing button color transform"},
        {40, "Missing character name"},
    };
    SwfFixture swf;
    for (const auto& c : cases) {
        swf.Tag(c.code, {1, 0});
        swf.Tag(c.code, {1, 0});
    }
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::count(report.lines.begin(), report.lines.end(), std::string(c.line)), 2);
    }
    // They are named where they stand, not again in the closing summary.
    EXPECT_EQ(report.lines.size(), 8u);
}

TEST_F(SwfImport, ClosingTheReportStopsAfterTheCurrentTagAndKeepsWhatWasMade)
{
    report.bStopped = false;
    SwfFixture swf = MovingSquare();
    // Stopped from the start: the first tag is read, nothing more.
    report.bStopped = true;
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 12)));
    EXPECT_EQ(pMovie->GetKeyFrameCount(), 0);
    EXPECT_TRUE(report.bDone);
}

} // namespace
