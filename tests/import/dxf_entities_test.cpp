// DXF drawings through File > Import Vector Graphic: block definitions are
// drawn only where an insert places them, moved, scaled and turned as the
// insert says, in the insert's colour where they draw "by block"; texts,
// paragraph texts and the values of inserts' attributes become the filled
// outlines of their characters (one
// shape a character, its counters open), on their baselines and at their
// height; ellipses and splines become outlines of
// their own extent; solid hatches are filled, with their holes, and hatches
// of a pattern drawn in its lines; points come in as the header says and
// leaders with their arrowheads.
#include "model/NSidedByFrame.h"
#include "model/VertexByFrame.h"
#include "VectorImportWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Dxf(const std::string& entities, const std::string& blocks = std::string(),
                const std::string& header = std::string(), const std::string& tables = std::string())
{
    std::string text = "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n";
    if (!tables.empty())
        text += "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n";
    if (!blocks.empty())
        text += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
    return text + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// A reference line from (0, 0) to (400, 0): every other shape is measured
// from it in the drawing's own units (y up), since the import moves the
// drawing as a whole.
const std::string kReference = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n400\n21\n0\n";

class DxfEntities : public qxtest::VectorImportWindow
{
protected:
    // The box of the shapes from the first'th on, in the drawing's units.
    std::vector<float> BoxOfTheRest(int first = 1) const
    {
        std::vector<float> all = {1e9f, 1e9f, -1e9f, -1e9f};
        for (int i = first; i < Frame()->GetShapeCount(); ++i) {
            const std::vector<float> b = Box(i);
            all = {std::min(all[0], b[0]), std::min(all[1], b[1]), std::max(all[2], b[2]), std::max(all[3], b[3])};
        }
        return all;
    }
    // The shape's box in the drawing's units: x1, y1, x2, y2.
    std::vector<float> Box(int i) const
    {
        const std::vector<float> ref = Bounds(Frame()->GetShape(0));
        const std::vector<float> b = Bounds(Frame()->GetShape(i));
        return {b[0] - ref[0], ref[1] - b[3], b[2] - ref[0], ref[1] - b[1]};
    }
    static void ExpectBox(const std::vector<float>& expected, const std::vector<float>& box, float tolerance)
    {
        ASSERT_EQ(4u, box.size());
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(expected[k], box[k], tolerance) << "coordinate " << k;
    }
};

// A square block inserted twice (scaled 2 in red, turned a quarter in
// green; its outline draws "by block"), and a block that nothing inserts.
TEST_F(DxfEntities, BlocksAreDrawnWhereInsertedWithTheInsertsTransformAndColour)
{
    const std::string square = "0\nLWPOLYLINE\n8\n0\n62\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n";
    const std::string blocks = "0\nBLOCK\n8\n0\n2\nSQ\n70\n0\n10\n0\n20\n0\n3\nSQ\n" + square + "0\nENDBLK\n8\n0\n"
                               "0\nBLOCK\n8\n0\n2\nUNUSED\n70\n0\n10\n0\n20\n0\n3\nUNUSED\n"
                               "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n300\n21\n300\n0\nENDBLK\n8\n0\n";
    const std::string inserts = "0\nINSERT\n8\n0\n62\n1\n2\nSQ\n10\n50\n20\n20\n41\n2\n42\n2\n"
                                "0\nINSERT\n8\n0\n62\n3\n2\nSQ\n10\n150\n20\n20\n50\n90\n";
    Import(Write("blocks.dxf", Dxf(kReference + inserts, blocks)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(3, Frame()->GetShapeCount());
    ExpectBox({50, 20, 70, 40}, Box(1), 0.6f);
    ExpectBox({140, 20, 150, 30}, Box(2), 0.6f);
    auto* pRed = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
    auto* pGreen = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(2));
    ASSERT_TRUE(pRed && pGreen);
    EXPECT_EQ(RGB(255, 0, 0), pRed->GetBorderColor());
    EXPECT_EQ(RGB(0, 255, 0), pGreen->GetBorderColor());
    EXPECT_TRUE(pRed->IsClosed());
}

// An entity of a block that lies on layer 0 takes what it draws "by layer"
// (colour, line weight, line type) from the insert's layer, and through
// inserts on layer 0 within blocks from the outermost insert's; on a layer
// of its own, or with a colour of its own, it keeps those; "by block" is the
// insert's colour, which the insert itself may take from its layer. Layer
// 0 is magenta, so that a block drawn in layer 0's colour shows.
TEST_F(DxfEntities, BlockEntitiesOnLayerZeroTakeTheInsertsLayer)
{
    const std::string tables = "0\nTABLE\n2\nLTYPE\n70\n1\n"
                               "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n15\n49\n10\n49\n-5\n"
                               "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n4\n"
                               "0\nLAYER\n2\n0\n70\n0\n62\n6\n6\nCONTINUOUS\n"
                               "0\nLAYER\n2\nRED\n70\n0\n62\n1\n6\nDASHED\n370\n200\n"
                               "0\nLAYER\n2\nGREEN\n70\n0\n62\n3\n6\nCONTINUOUS\n"
                               "0\nLAYER\n2\nBLUE\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n";
    const struct
    {
        const char* what;
        const char* line;    // the groups of the line of block B
        const char* inner;   // those of block OUTER's insert of B (nullptr: B is inserted itself)
        const char* outer;   // those of the drawing's insert
        COLORREF color;
        int thickness;
        int pieces;
    } cases[] = {
        {"on layer 0, inserted on RED", "8\n0\n", nullptr, "8\nRED\n", RGB(255, 0, 0), 2, 7},
        {"on layer 0, inserted on layer 0", "8\n0\n", nullptr, "8\n0\n", RGB(255, 0, 255), 1, 1},
        {"on layer 0 of a colour of its own", "8\n0\n62\n5\n", nullptr, "8\nRED\n", RGB(0, 0, 255), 2, 7},
        {"on layer 0 of its own weight and line type", "8\n0\n370\n0\n6\nCONTINUOUS\n", nullptr, "8\nRED\n",
         RGB(255, 0, 0), 1, 1},
        {"on a layer of its own", "8\nGREEN\n", nullptr, "8\nRED\n", RGB(0, 255, 0), 1, 1},
        {"by block, the insert by layer", "8\n0\n62\n0\n", nullptr, "8\nGREEN\n", RGB(0, 255, 0), 1, 1},
        {"through an insert on layer 0", "8\n0\n", "8\n0\n", "8\nRED\n", RGB(255, 0, 0), 2, 7},
        {"by block through an insert on layer 0", "8\n0\n62\n0\n", "8\n0\n", "8\nBLUE\n", RGB(0, 0, 255), 1, 1},
        {"through an insert on a layer of its own", "8\n0\n", "8\nGREEN\n", "8\nRED\n", RGB(0, 255, 0), 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string blocks = std::string("0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n0\nLINE\n") + c.line
                             + "10\n0\n20\n50\n11\n100\n21\n50\n0\nENDBLK\n8\n0\n";
        if (c.inner != nullptr)
            blocks += std::string("0\nBLOCK\n8\n0\n2\nOUTER\n70\n0\n10\n0\n20\n0\n3\nOUTER\n0\nINSERT\n") + c.inner
                      + "2\nB\n10\n0\n20\n0\n0\nENDBLK\n8\n0\n";
        const std::string insert = std::string("0\nINSERT\n") + c.outer + "2\n" + (c.inner ? "OUTER" : "B") + "\n10\n0\n20\n0\n";
        Import(Write("layer0.dxf", Dxf(kReference + insert, blocks, "", tables)));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        ASSERT_EQ(c.pieces + 1, Frame()->GetShapeCount());
        for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
            auto* pPiece = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
            ASSERT_NE(pPiece, nullptr);
            EXPECT_EQ(c.color, pPiece->GetBorderColor()) << "piece " << i;
            EXPECT_EQ(c.thickness, pPiece->GetBorderThickness()) << "piece " << i;
        }
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// A dimension is drawn by the block it names (group 2), whose lines stand
// in the drawing's own coordinates, in the dimension's colour where they
// draw "by block"; one naming no block draws nothing.
TEST_F(DxfEntities, DimensionsAreDrawnByTheirBlocks)
{
    const std::string blocks = "0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n3\n*D1\n"
                               "0\nLINE\n8\n0\n62\n0\n10\n100\n20\n-30\n11\n300\n21\n-30\n0\nENDBLK\n8\n0\n";
    const std::string dimensions = "0\nDIMENSION\n8\n0\n62\n5\n2\n*D1\n10\n200\n20\n-30\n70\n32\n13\n100\n23\n0\n14\n300\n24\n0\n"
                                   "0\nDIMENSION\n8\n0\n10\n200\n20\n-60\n70\n1\n13\n0\n23\n0\n14\n400\n24\n0\n";
    Import(Write("dimensions.dxf", Dxf(kReference + dimensions, blocks)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(2, Frame()->GetShapeCount());
    ExpectBox({100, -30, 300, -30}, Box(1), 0.6f);
    auto* pLine = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
    ASSERT_TRUE(pLine);
    EXPECT_EQ(RGB(0, 0, 255), pLine->GetBorderColor());
}

// An ellipse of axes 120 and 60, a cubic spline whose control polygon is
// 60 x 60 (the curve reaches three quarters of its height), a text 20 high
// in blue, a paragraph text of two lines hanging from its top-left point,
// and a cubic spline given by three fit points alone, 100 wide and 50
// high, which passes through them and bends between them as CAD programs
// draw it (a quarter of the way along it stands 37.5 high; the points
// joined, 25).
TEST_F(DxfEntities, TextsEllipsesAndSplinesComeInAtTheirPlaceAndSize)
{
    const std::string ellipse = "0\nELLIPSE\n8\n0\n10\n100\n20\n100\n11\n60\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n";
    const std::string spline = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n8\n73\n4\n74\n0\n"
                               "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
                               "10\n200\n20\n0\n10\n200\n20\n60\n10\n260\n20\n60\n10\n260\n20\n0\n";
    const std::string text = "0\nTEXT\n8\n0\n62\n5\n10\n0\n20\n200\n40\n20\n1\nHI\n";
    const std::string paragraph = "0\nMTEXT\n8\n0\n62\n1\n10\n300\n20\n200\n40\n10\n41\n100\n71\n1\n1\nA\\PB\n";
    const std::string fitted = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n74\n3\n"
                               "11\n420\n21\n0\n11\n470\n21\n50\n11\n520\n21\n0\n";
    Import(Write("entities.dxf", Dxf(kReference + ellipse + spline + text + paragraph + fitted)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    // One filled shape a character: the counters of A and B are cut into it.
    ASSERT_EQ(3 + 4 + 1, Frame()->GetShapeCount());
    ExpectBox({40, 70, 160, 130}, Box(1), 0.8f);
    ExpectBox({200, 0, 260, 45}, Box(2), 0.8f);
    // The characters: H and I in blue, A and B (with their counters) in red.
    std::vector<float> blue{1e9f, 1e9f, -1e9f, -1e9f}, red = blue;
    int nBlue = 0, nRed = 0;
    for (int i = 3; i < 3 + 4; ++i) {
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
        ASSERT_NE(pShape, nullptr);
        EXPECT_TRUE(pShape->IsFilled());
        const bool bBlue = pShape->GetBodyColor() == RGB(0, 0, 255);
        EXPECT_TRUE(bBlue || pShape->GetBodyColor() == RGB(255, 0, 0));
        std::vector<float>& u = bBlue ? blue : red;
        (bBlue ? nBlue : nRed)++;
        const std::vector<float> b = Box(i);
        u = {std::min(u[0], b[0]), std::min(u[1], b[1]), std::max(u[2], b[2]), std::max(u[3], b[3])};
    }
    EXPECT_EQ(2, nBlue);
    EXPECT_EQ(2, nRed);
    // "HI" stands on y 200, its capitals 20 high, from x 0 on.
    EXPECT_NEAR(200.0f, blue[1], 0.8f);
    EXPECT_NEAR(220.0f, blue[3], 1.5f);
    EXPECT_NEAR(0.0f, blue[0], 3.0f);
    EXPECT_GT(blue[2], 15.0f);
    // "A" hangs from y 200; "B" stands a line and two thirds lower.
    EXPECT_NEAR(200.0f, red[3], 1.0f);
    EXPECT_NEAR(200.0f - 10.0f - 10.0f * 5.0f / 3.0f, red[1], 1.0f);
    EXPECT_NEAR(300.0f, red[0], 2.0f);

    ExpectBox({420, 0, 520, 50}, Box(7), 0.8f);
    ShapeByFrame* pFitted = Frame()->GetShape(7);
    const std::vector<float> ref = Bounds(Frame()->GetShape(0)), box = Bounds(pFitted);
    // The outline's height (drawing units, y up) where it is nearest to a
    // quarter of the way along.
    float nearest = 1e9f, height = 0.0f;
    for (int i = 0; i < pFitted->GetVertexCount(); ++i) {
        const CVertexByFrame* v = pFitted->GetVertex(i);
        const float x = v->GetX() + pFitted->GetX() - ref[0], y = ref[1] - (v->GetY() + pFitted->GetY());
        if (std::abs(x - 445.0f) < nearest)
            nearest = std::abs(x - 445.0f), height = y;
    }
    EXPECT_LT(nearest, 4.0f) << "a vertex near a quarter of the way along";
    EXPECT_NEAR(37.5f, height, 2.0f) << "box " << box[0] << " " << box[1] << " " << box[2] << " " << box[3];
}

// The characters' outlines are the font's own: the point reduction that
// rounds a metafile's dense polygons leaves them as they are (at "2 to 1"
// a G lost its bar and an o and an s were notched), so every reduction
// gives the same vertices as none.
TEST_F(DxfEntities, TextsKeepTheirOutlinesAtEveryPointReduction)
{
    const std::string file = Write("text.dxf", Dxf(kReference + "0\nTEXT\n8\n0\n10\n0\n20\n100\n40\n60\n1\nGhost\n"));
    std::vector<std::vector<float>> first;
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        reduction = level;
        Import(file);
        ASSERT_GT(Frame()->GetShapeCount(), 5);
        std::vector<std::vector<float>> vertices;
        for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = Frame()->GetShape(i);
            std::vector<float> v;
            for (int k = 0; k < pShape->GetVertexCount(); ++k)
                v.insert(v.end(), {pShape->GetVertex(k)->GetX() + pShape->GetX(),
                                   pShape->GetVertex(k)->GetY() + pShape->GetY(),
                                   pShape->GetVertex(k)->IsCurve() ? 1.0f : 0.0f});
            vertices.push_back(std::move(v));
        }
        if (level == 0)
            first = vertices;
        else
            EXPECT_EQ(first, vertices);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo: the next import comes in alone
        ASSERT_EQ(0, Frame()->GetShapeCount());
    }
}

// Hatches of edge loops: a solid red square with a square hole (one filled
// shape, the hole cut into it), a solid half disc whose arc turns
// clockwise (the format gives its angles mirrored: from 0 to 180 it is the
// lower half), and a hatch of a pattern of lines whose lines the file does
// not give, left out with one message that says so.
TEST_F(DxfEntities, SolidHatchesAreFilledWithTheirHolesAndPatternHatchesAreLeftOutWithAMessage)
{
    const auto line = [](double x1, double y1, double x2, double y2) {
        return "72\n1\n10\n" + std::to_string(x1) + "\n20\n" + std::to_string(y1) + "\n11\n" + std::to_string(x2)
               + "\n21\n" + std::to_string(y2) + "\n";
    };
    const auto square = [&](double a, double b) {
        return "92\n1\n93\n4\n" + line(a, a, b, a) + line(b, a, b, b) + line(b, b, a, b) + line(a, b, a, a) + "97\n0\n";
    };
    const std::string head = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n";
    const std::string holed = head + "62\n1\n2\nSOLID\n70\n1\n71\n0\n91\n2\n" + square(50, 150) + square(75, 125)
                              + "75\n0\n76\n1\n98\n0\n";
    const std::string half = head + "62\n3\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n2\n" + line(200, 50, 300, 50)
                             + "72\n2\n10\n250\n20\n50\n40\n50\n50\n0\n51\n180\n73\n0\n97\n0\n75\n0\n76\n1\n98\n0\n";
    const std::string lines = head + "62\n5\n2\nANSI31\n70\n0\n71\n0\n91\n1\n" + square(320, 380)
                              + "75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n0\n98\n0\n";
    Import(Write("hatches.dxf", Dxf(kReference + holed + half + lines)));
    ASSERT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    EXPECT_NE(std::string::npos, qxtest::Messages().Texts().find("1 hatch filled with a pattern of lines was left out"))
        << qxtest::Messages().Texts();
    ASSERT_EQ(3, Frame()->GetShapeCount());
    const struct
    {
        COLORREF color;
        std::vector<float> box;
    } filled[] = {{RGB(255, 0, 0), {50, 50, 150, 150}}, {RGB(0, 255, 0), {200, 0, 300, 50}}};
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
        ASSERT_NE(pShape, nullptr);
        EXPECT_TRUE(pShape->IsFilled());
        EXPECT_EQ(filled[i - 1].color, pShape->GetBodyColor());
        ExpectBox(filled[i - 1].box, Box(i), 1.0f);
    }
    // The hole's corners are the shape's too.
    std::vector<std::pair<float, float>> corners;
    ShapeByFrame* pHoled = Frame()->GetShape(1);
    const std::vector<float> ref = Bounds(Frame()->GetShape(0));
    for (int k = 0; k < pHoled->GetVertexCount(); ++k)
        corners.emplace_back(pHoled->GetVertex(k)->GetX() + pHoled->GetX() - ref[0],
                             ref[1] - (pHoled->GetVertex(k)->GetY() + pHoled->GetY()));
    for (const auto& corner : {std::make_pair(75.0f, 75.0f), std::make_pair(125.0f, 125.0f)})
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](const std::pair<float, float>& c) {
            return std::abs(c.first - corner.first) < 1.0f && std::abs(c.second - corner.second) < 1.0f;
        })) << corner.first << ", " << corner.second;
}

// Lines as wide as the file makes them: polylines drawn as bands of a width
// (one for the whole line, a width at each vertex, an old polyline's
// vertices' widths over its defaults, a block's band under an insert that
// scales it by 2) come in that wide, scaled with the drawing;
// line weights come in as many units as millimetres, whatever the drawing's
// scale (their own, their layer's "by layer", their insert's "by block"),
// the default and weights under 1.5 mm one unit, as every line was. Drawn
// at its size and ten times larger (fitted to 600 x 400 on the stage, by
// 0.15).
TEST_F(DxfEntities, PolylineWidthsAndLineWeightsGiveTheLinesTheirThickness)
{
    const std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
                               "0\nLAYER\n2\nHEAVY\n70\n0\n62\n5\n6\nCONTINUOUS\n370\n200\n0\nENDTAB\n0\nENDSEC\n";
    // Lengths in the drawing's units, to be scaled: {n} for n tens of them.
    const struct
    {
        const char* entity;
        double band;   // the band's width, 0 for none
        int weight;    // the thickness its line weight gives
    } cases[] = {
        {"0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n43\n{0.8}\n10\n0\n20\n{5}\n10\n{10}\n20\n{10}\n10\n{20}\n20\n{5}\n", 8, 0},
        {"0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n{15}\n40\n{0.6}\n41\n{0.6}\n10\n{20}\n20\n{15}\n40\n{0.6}\n"
         "41\n{0.6}\n",
         6, 0},
        // An old polyline whose vertices' widths are not its defaults.
        {"0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n40\n{1}\n41\n{1}\n0\nVERTEX\n8\n0\n10\n0\n20\n{18}\n40\n{0.2}\n41\n{0.2}\n"
         "0\nVERTEX\n8\n0\n10\n{20}\n20\n{18}\n40\n{0.2}\n41\n{0.2}\n0\nSEQEND\n8\n0\n",
         2, 0},
        {"0\nLINE\n8\n0\n370\n211\n10\n0\n20\n{20}\n11\n{20}\n21\n{20}\n", 0, 2},
        {"0\nLINE\n8\nHEAVY\n370\n-1\n10\n0\n20\n{22}\n11\n{20}\n21\n{22}\n", 0, 2},
        {"0\nLINE\n8\n0\n370\n-3\n10\n0\n20\n{24}\n11\n{20}\n21\n{24}\n", 0, 1},
        {"0\nLINE\n8\n0\n370\n100\n10\n0\n20\n{26}\n11\n{20}\n21\n{26}\n", 0, 1},
    };
    // A block of a line "by block" and a band 3 wide, inserted scaled by 2
    // with a weight of 1.58 mm.
    const std::string block = "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n"
                              "0\nLINE\n8\n0\n370\n-2\n10\n0\n20\n0\n11\n0\n21\n{5}\n"
                              "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n43\n{0.3}\n10\n{1}\n20\n0\n10\n{1}\n20\n{5}\n"
                              "0\nENDBLK\n8\n0\n";
    const std::string insert = "0\nINSERT\n8\n0\n370\n158\n2\nB\n10\n{30}\n20\n0\n41\n2\n42\n2\n";
    for (const double scale : {1.0, 10.0}) {
        SCOPED_TRACE(scale);
        const auto scaled = [&](std::string text) {
            for (size_t at; (at = text.find('{')) != std::string::npos;) {
                const size_t end = text.find('}', at);
                text.replace(at, end - at + 1, std::to_string(std::stod(text.substr(at + 1, end - at - 1)) * 10 * scale));
            }
            return text;
        };
        std::string entities = scaled("0\nLINE\n8\n0\n10\n0\n20\n0\n11\n{40}\n21\n0\n");
        for (const auto& c : cases)
            entities += scaled(c.entity);
        const std::string text = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n" + tables + "0\nSECTION\n2\nBLOCKS\n" + scaled(block)
                                 + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + scaled(insert)
                                 + "0\nENDSEC\n0\nEOF\n";
        Import(Write("widths.dxf", text));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        // The reference line, the cases, the insert's line and band.
        ASSERT_EQ(static_cast<int>(std::size(cases)) + 3, Frame()->GetShapeCount());
        const double fit = scale == 1.0 ? 1.0 : 0.15;
        std::vector<int> expected = {1};
        for (const auto& c : cases)
            expected.push_back(c.band > 0 ? static_cast<int>(std::lround(c.band * scale * fit)) : c.weight);
        expected.push_back(2);
        expected.push_back(static_cast<int>(std::lround(3 * 2 * scale * fit)));
        for (int i = 0; i < Frame()->GetShapeCount(); ++i)
            EXPECT_EQ(expected[static_cast<size_t>(i)], Frame()->GetShape(i)->GetBorderThickness()) << "shape " << i;
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// Bands whose vertices give them widths that change along them come in as
// filled outlines of the band in the line's colour, as the DXF renderers
// draw them: the sides offset by half the width at each end of a segment,
// met at the corners where the sides of the segments on either side cross,
// the ends square; an arc's band widens evenly along it. A light polyline
// tapering from nothing to 40, one whose widths change at its corner (its
// outer sides meet at x = 359), and an old polyline whose vertex takes the
// polyline's default widths of 10 and 30 round a half circle of radius 50
// (60 out from its centre half way round).
TEST_F(DxfEntities, BandsOfChangingWidthAreFilledOutlinesOfTheBand)
{
    const struct
    {
        const char* entity;
        std::vector<float> box;
        std::pair<float, float> corner;   // a vertex of the outline
    } cases[] = {
        {"0\nLWPOLYLINE\n8\n0\n62\n1\n90\n2\n70\n0\n10\n0\n20\n100\n40\n0\n41\n40\n10\n200\n20\n100\n",
         {0, 80, 200, 120},
         {200, 80}},
        {"0\nLWPOLYLINE\n8\n0\n62\n3\n90\n3\n70\n0\n10\n250\n20\n0\n40\n20\n41\n20\n10\n350\n20\n0\n40\n20\n"
         "41\n40\n10\n350\n20\n100\n",
         {250, -10, 370, 100},
         {359, -10}},
        {"0\nPOLYLINE\n8\n0\n62\n5\n66\n1\n70\n0\n40\n10\n41\n30\n0\nVERTEX\n8\n0\n10\n0\n20\n200\n42\n1\n"
         "0\nVERTEX\n8\n0\n10\n100\n20\n200\n0\nSEQEND\n8\n0\n",
         {-5, 140, 115, 200},
         {50, 140}},
    };
    std::string entities = kReference;
    for (const auto& c : cases)
        entities += c.entity;
    Import(Write("bands.dxf", Dxf(entities)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(1 + static_cast<int>(std::size(cases)), Frame()->GetShapeCount());
    const COLORREF colors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    const std::vector<float> ref = Bounds(Frame()->GetShape(0));
    for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
        SCOPED_TRACE(i);
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
        ASSERT_NE(pShape, nullptr);
        EXPECT_TRUE(pShape->IsFilled());
        EXPECT_EQ(colors[i - 1], pShape->GetBodyColor());
        ExpectBox(cases[i - 1].box, Box(i), 0.8f);
        float nearest = 1e9f;
        for (int k = 0; k < pShape->GetVertexCount(); ++k)
            nearest = std::min(nearest, std::hypot(pShape->GetVertex(k)->GetX() + pShape->GetX() - ref[0] - cases[i - 1].corner.first,
                                                   ref[1] - (pShape->GetVertex(k)->GetY() + pShape->GetY()) - cases[i - 1].corner.second));
        EXPECT_LT(nearest, 0.8f) << cases[i - 1].corner.first << ", " << cases[i - 1].corner.second;
    }
}

// A turned text comes in turned: "LI" 20 high turned a quarter, its
// baseline going up from x 300, y 0, its letters to the left of it.
TEST_F(DxfEntities, TurnedTextsComeInTurned)
{
    const std::string text = "0\nTEXT\n8\n0\n62\n5\n10\n300\n20\n0\n40\n20\n1\nLI\n50\n90\n";
    Import(Write("turned.dxf", Dxf(kReference + text)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(1 + 2, Frame()->GetShapeCount());
    std::vector<float> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
        const std::vector<float> b = Box(i);
        box = {std::min(box[0], b[0]), std::min(box[1], b[1]), std::max(box[2], b[2]), std::max(box[3], b[3])};
    }
    ExpectBox({280, 0, 300, box[3]}, box, 3.0f);
    EXPECT_GT(box[3], 15.0f);
}

// An insert's attributes show their values as texts where the insert put
// them: "HI" 20 high standing on y 200 from x 0, "LI" turned a quarter
// (its baseline going up from x 300, y 0), and a hidden one ("XX") not at
// all. The block itself draws nothing but its attributes' definitions,
// which an insert does not draw.
TEST_F(DxfEntities, InsertsShowTheValuesOfTheirAttributesButNotHiddenOnes)
{
    const std::string blocks = "0\nBLOCK\n8\n0\n2\nTAG\n70\n2\n10\n0\n20\n0\n3\nTAG\n"
                               "0\nATTDEF\n8\n0\n10\n0\n20\n0\n40\n20\n1\nDEF\n3\nName\n2\nNAME\n70\n0\n"
                               "0\nENDBLK\n8\n0\n";
    const std::string attribute = "0\nATTRIB\n8\n0\n62\n%d\n10\n%d\n20\n%d\n40\n20\n1\n%s\n2\nNAME\n70\n%d\n50\n%d\n";
    std::string entities = kReference + "0\nINSERT\n8\n0\n66\n1\n2\nTAG\n10\n0\n20\n0\n";
    const struct
    {
        int color, x, y;
        const char* text;
        int flags, angle;
    } attributes[] = {{5, 0, 200, "HI", 0, 0}, {1, 300, 0, "LI", 0, 90}, {3, 150, 100, "XX", 1, 0}};
    for (const auto& a : attributes) {
        char record[200];
        std::snprintf(record, sizeof record, attribute.c_str(), a.color, a.x, a.y, a.text, a.flags, a.angle);
        entities += record;
    }
    entities += "0\nSEQEND\n8\n0\n";
    Import(Write("attributes.dxf", Dxf(entities, blocks)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(1 + 4, Frame()->GetShapeCount());
    std::vector<float> blue{1e9f, 1e9f, -1e9f, -1e9f}, red = blue;
    for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
        auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
        ASSERT_NE(pShape, nullptr);
        const bool bBlue = pShape->GetBodyColor() == RGB(0, 0, 255);
        ASSERT_TRUE(bBlue || pShape->GetBodyColor() == RGB(255, 0, 0));
        std::vector<float>& u = bBlue ? blue : red;
        const std::vector<float> b = Box(i);
        u = {std::min(u[0], b[0]), std::min(u[1], b[1]), std::max(u[2], b[2]), std::max(u[3], b[3])};
    }
    ExpectBox({0, 200, blue[2], 220}, blue, 3.0f);
    EXPECT_GT(blue[2], 15.0f);
    ExpectBox({280, 0, 300, red[3]}, red, 3.0f);
    EXPECT_GT(red[3], 15.0f);
}

// A drawing taller than the metafile's import keeps (2,000 units high once
// brought to 1,000 wide) keeps its shape when it is fitted to the stage: a
// rectangle of 800 x 3,000 (no wider than 1,000) and one of 4,000 x 16,575
// (an architect's sheet of symbols one above another) come in 400 high and
// as wide as their proportions give.
TEST_F(DxfEntities, DrawingsMuchTallerThanWideKeepTheirShape)
{
    const std::pair<int, int> sizes[] = {{800, 3000}, {4000, 16575}};
    for (const auto& [wide, high] : sizes) {
        SCOPED_TRACE(wide);
        const std::string w = std::to_string(wide), h = std::to_string(high);
        Import(Write("tall.dxf", Dxf("0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n" + w + "\n20\n0\n10\n" + w
                                     + "\n20\n" + h + "\n10\n0\n20\n" + h + "\n")));
        ASSERT_EQ(1, Frame()->GetShapeCount());
        const std::vector<float> b = Bounds(Frame()->GetShape(0));
        EXPECT_NEAR(400.0f, b[3] - b[1], 2.0f);
        EXPECT_NEAR(400.0f * wide / high, b[2] - b[0], 2.0f);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
        ASSERT_EQ(0, Frame()->GetShapeCount());
    }
}

// A path written as a line for each of its segments (as some programs
// export curves): 50 zigzags of 100 lines each, every line going on from
// where the one before it ends, come in whole as one polyline a zigzag,
// the 5,000 lines no longer passing what a key frame holds (the import
// left the last zigzags out and said so); a line that leaves a gap, or
// changes colour, starts a shape of its own.
TEST_F(DxfEntities, PathsWrittenALineASegmentComeInWhole)
{
    std::string lines;
    for (int z = 0; z < 50; ++z)
        for (int k = 0; k < 100; ++k) {
            const int x = 4 * k, y = 6 * z;
            lines += "0\nLINE\n8\n0\n62\n" + std::to_string(1 + z % 2) + "\n10\n" + std::to_string(x) + "\n20\n"
                     + std::to_string(y + 2 * (k % 2)) + "\n11\n" + std::to_string(x + 4) + "\n21\n"
                     + std::to_string(y + 2 * ((k + 1) % 2)) + "\n";
        }
    Import(Write("segments.dxf", Dxf(kReference + lines)));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(51, Frame()->GetShapeCount());
    for (int z = 0; z < 50; ++z) {
        SCOPED_TRACE(z);
        ASSERT_EQ(101, Frame()->GetShape(1 + z)->GetVertexCount());
        ExpectBox({0, 6.0f * z, 400, 6.0f * z + 2}, Box(1 + z), 0.5f);
    }
}

// A drawing of Inkscape's outline export (tests/data/import/vector-corpus):
// a rounded rectangle, a wave and a capsule, each path written as splines
// for its curves and lines for its straight parts, every line after the
// curve it leads to, and each closed path followed by a polyline of its
// one point; beside them a triangle. Each path comes in whole, one shape
// of all its pieces, as the same lines written in order would.
TEST_F(DxfEntities, PathsWrittenOutOfOrderComeInWhole)
{
    std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/import/vector-corpus/inkscape12-curves-and-lines.dxf");
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Import(Write("outlines.dxf", text));
    EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    ASSERT_EQ(4, Frame()->GetShapeCount());
    // The shapes by their boxes, x from the drawing's left and y down from
    // its top, as the source picture (sources/curves-and-lines.svg) has
    // them: the rectangle, the capsule, the wave and the triangle.
    std::vector<std::vector<float>> boxes;
    const std::vector<float> all = Bounds(Frame()->GetShape(0));
    float left = all[0], top = all[1];
    for (int i = 1; i < 4; ++i) {
        const std::vector<float> b = Bounds(Frame()->GetShape(i));
        left = std::min(left, b[0]), top = std::min(top, b[1]);
    }
    for (int i = 0; i < 4; ++i) {
        const std::vector<float> b = Bounds(Frame()->GetShape(i));
        boxes.push_back({b[0] - left, b[1] - top, b[2] - left, b[3] - top});
    }
    std::sort(boxes.begin(), boxes.end());
    const std::vector<std::vector<float>> expected = {
        {0, 1.25f, 85, 61.25f}, {97.5f, 71.25f, 142.5f, 101.25f}, {105, 0, 185, 42.5f}, {155, 76.25f, 185, 101.25f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectBox(expected[i], boxes[i], 1.0f);
    }
}

// Points drawn as the header's $PDMODE and $PDSIZE say, as ezdxf draws
// them: a point at (200, 100) as a dot, as nothing, as a cross or an X
// reaching the size from it each way, with a circle or a square of the size
// across, and of sizes relative to the drawing's height (100 with the
// reference line: 5% of it for 0, the percentage for one below 0).
TEST_F(DxfEntities, PointsAreDrawnAsTheHeaderSays)
{
    const struct
    {
        int mode;
        const char* size;
        int shapes;
        std::vector<float> box;
    } cases[] = {
        {0, "10", 1, {200, 99, 201, 100}}, {1, "10", 0, {}},   {2, "10", 2, {190, 90, 210, 110}},
        {3, "10", 2, {190, 90, 210, 110}}, {34, "10", 3, {190, 90, 210, 110}}, {65, "10", 1, {195, 95, 205, 105}},
        {3, "0", 2, {195, 95, 205, 105}},  {3, "-20", 2, {180, 80, 220, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.size);
        const std::string header = "9\n$PDMODE\n70\n" + std::to_string(c.mode) + "\n9\n$PDSIZE\n40\n" + c.size + "\n";
        Import(Write("points.dxf", Dxf(kReference + "0\nPOINT\n8\n0\n62\n5\n10\n200\n20\n100\n", "", header)));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        ASSERT_EQ(c.shapes + 1, Frame()->GetShapeCount());
        if (c.shapes > 0)
            ExpectBox(c.box, BoxOfTheRest(), 1.5f);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// Leaders from (100, 100) to (200, 100) with an arrowhead at their first
// vertex pointing away from the line: the closed filled arrow of the
// standard style (its size 20 scaled by 1.5: 30 long, 30 sin 9.46 degrees
// to each side), none where the leader's flag says so, that of the style it
// names (40 long, in the style's colour for leaders), its own override's
// size, and a dot (a disc of half the size across its tip and a tail of
// the rest) that its style names by the handle of a block record; an
// integral sign (two quarter circles of 0.354 of the size through the tip)
// whose block the drawing has, drawn as the standard shape; the hook line
// of a leader of a text 50 (150) wide, which goes on from its last vertex
// by that and the style's gap (0.0625 by 1.5), along its direction or
// against it.
TEST_F(DxfEntities, LeadersHaveTheArrowheadsTheirStylesGive)
{
    const std::string tables =
        "0\nTABLE\n2\nBLOCK_RECORD\n0\nBLOCK_RECORD\n5\nA1\n2\n_DOT\n0\nBLOCK_RECORD\n5\nA2\n2\n_INTEGRAL\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n105\n20\n2\nStandard\n40\n1.5\n41\n20\n0\nDIMSTYLE\n105\n21\n"
        "2\nBIG\n41\n40\n176\n1\n0\nDIMSTYLE\n105\n22\n2\nDOTS\n41\n20\n341\nA1\n0\nDIMSTYLE\n105\n23\n"
        "2\nINT\n41\n20\n341\nA2\n0\nENDTAB\n";
    // The block of the integral sign, as a square: the standard shape is drawn instead.
    const std::string blocks = "0\nBLOCK\n8\n0\n2\n_INTEGRAL\n70\n0\n10\n0\n20\n0\n3\n_INTEGRAL\n"
                               "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n-1\n20\n-1\n10\n1\n20\n-1\n10\n1\n20\n1\n"
                               "10\n-1\n20\n1\n0\nENDBLK\n8\n0\n";
    const auto leader = [](const std::string& own) {
        return "0\nLEADER\n8\n0\n100\nAcDbLeader\n" + own + "76\n2\n10\n100\n20\n100\n10\n200\n20\n100\n";
    };
    const struct
    {
        const char* what;
        std::string own;
        int shapes;
        std::vector<float> box;
        COLORREF color;
        std::vector<float> line = {100, 100, 200, 100};
    } cases[] = {
        {"the standard style's", "3\nStandard\n", 2, {100, 95.07f, 130, 104.93f}, RGB(0, 0, 0)},
        {"none", "3\nStandard\n71\n0\n", 1, {}, RGB(0, 0, 0)},
        {"a style's of its own", "3\nBIG\n", 2, {100, 93.42f, 140, 106.58f}, RGB(255, 0, 0)},
        {"the leader's override", "3\nBIG\n", 2, {100, 98.36f, 110, 101.64f}, RGB(255, 0, 0)},
        {"a dot", "3\nDOTS\n", 3, {90, 90, 120, 110}, RGB(0, 0, 0)},
        {"an integral sign", "3\nINT\n", 3, {92.93f, 92.93f, 107.07f, 107.07f}, RGB(0, 0, 0)},
        {"a hook line", "3\nStandard\n71\n0\n73\n0\n75\n1\n74\n0\n41\n50\n", 1, {}, RGB(0, 0, 0),
         {100, 100, 250.09f, 100}},
        {"a hook line turned back", "3\nStandard\n71\n0\n73\n0\n75\n1\n74\n1\n41\n150\n", 1, {}, RGB(0, 0, 0),
         {49.91f, 100, 200, 100}},
        {"no hook line without a text", "3\nStandard\n71\n0\n75\n1\n74\n0\n41\n50\n", 1, {}, RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string entity = leader(c.own);
        if (std::string(c.what) == "the leader's override")
            entity += "1001\nACAD\n1000\nDSTYLE\n1002\n{\n1070\n41\n1040\n10\n1002\n}\n";
        Import(Write("leaders.dxf", Dxf(kReference + entity, blocks, "", tables)));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        ASSERT_EQ(c.shapes + 1, Frame()->GetShapeCount());
        // The arrowhead's shapes after the line's.
        ExpectBox(c.line, Box(1), 1.0f);
        if (c.shapes > 1)
            ExpectBox(c.box, BoxOfTheRest(2), 1.0f);
        auto* pLine = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(c.color, pLine->GetBorderColor());
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// A leader of path type 1 through (100, 100), (150, 150) and (200, 100) is
// a curve through them, leaving and reaching its ends along its first and
// last segments: at a quarter of the way across it is already higher than
// the straight line (125), and it is followed in many short steps.
TEST_F(DxfEntities, LeadersOfPathTypeOneAreCurvesThroughTheirVertices)
{
    const std::string leader = "0\nLEADER\n8\n0\n100\nAcDbLeader\n71\n0\n72\n1\n76\n3\n10\n100\n20\n100\n"
                               "10\n150\n20\n150\n10\n200\n20\n100\n";
    Import(Write("curve.dxf", Dxf(kReference + leader)));
    ASSERT_EQ(2, Frame()->GetShapeCount());
    ExpectBox({100, 100, 200, 150}, Box(1), 1.0f);
    auto* pCurve = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
    ASSERT_NE(pCurve, nullptr);
    EXPECT_GT(pCurve->GetVertexCount(), 3);
    const std::vector<float> ref = Bounds(Frame()->GetShape(0));
    bool bAbove = false;
    for (int i = 0; i < pCurve->GetVertexCount(); ++i) {
        const float x = pCurve->GetVertex(i)->GetX() + pCurve->GetX() - ref[0];
        const float y = ref[1] - (pCurve->GetVertex(i)->GetY() + pCurve->GetY());
        if (std::fabs(x - 125) < 4 && y > 129)
            bAbove = true;
    }
    EXPECT_TRUE(bAbove) << "the curve is not above its straight line a quarter of the way";
}

// A hatch of a pattern of lines over the square from (0, 0) to (100, 100)
// with an island from (30, 30) to (70, 70): a family of lines across it 10
// apart from y = 5, drawn in the hatch's colour where the hatch style fills
// (the island left out, or taken in by the style that ignores inner loops),
// dashed from each line's origin (10 on, 10 off), or left out with a message when the
// lines are too close together for what the import holds.
TEST_F(DxfEntities, PatternHatchesDrawTheirLinesWithinTheirLoops)
{
    const auto square = [](int flags, double a, double b) {
        const auto v = [](double x, double y) { return "10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n"; };
        return "92\n" + std::to_string(flags | 2) + "\n72\n0\n73\n1\n93\n4\n" + v(a, a) + v(b, a) + v(b, b) + v(a, b)
               + "97\n0\n";
    };
    const auto hatch = [&](int style, const std::string& family) {
        return "0\nHATCH\n8\n0\n62\n1\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nLINES\n70\n0\n71\n0\n91\n2\n"
               + square(1, 0, 100) + square(0, 30, 70) + "75\n" + std::to_string(style) + "\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n"
               + family + "98\n0\n";
    };
    const std::string lines = "53\n0\n43\n0\n44\n5\n45\n0\n46\n10\n79\n0\n";
    const struct
    {
        const char* what;
        std::string hatch;
        int pieces;
        float right;   // where the pieces end on the right
        std::string message;
    } cases[] = {
        {"the island left out", hatch(0, lines), 14, 100, ""},
        {"the island taken in", hatch(2, lines), 10, 100, ""},
        {"dashed", hatch(2, "53\n0\n43\n0\n44\n5\n45\n0\n46\n10\n79\n2\n49\n10\n49\n-10\n"), 50, 90, ""},
        // 10 on, 5 off, a dot, 5 off: five dashes and five dots a line.
        {"dashes and dots", hatch(2, "53\n0\n43\n0\n44\n5\n45\n0\n46\n10\n79\n4\n49\n10\n49\n-5\n49\n0\n49\n-5\n"),
         100, 95, ""},
        {"too dense", hatch(0, "53\n0\n43\n0\n44\n5\n45\n0\n46\n0.001\n79\n0\n"), 0, 0,
         "1 hatch filled with a pattern of lines was left out (its pattern has more lines than can be imported)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Import(Write("patterns.dxf", Dxf(kReference + c.hatch)));
        EXPECT_EQ(c.message.empty() ? 0u : 1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        EXPECT_NE(std::string::npos, qxtest::Messages().Texts().find(c.message)) << qxtest::Messages().Texts();
        ASSERT_EQ(c.pieces + 1, Frame()->GetShapeCount());
        if (c.pieces > 0) {
            ExpectBox({0, 5, c.right, 95}, BoxOfTheRest(), 1.0f);
            auto* pLine = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
            ASSERT_NE(pLine, nullptr);
            EXPECT_EQ(RGB(255, 0, 0), pLine->GetBorderColor());
        }
        if (Frame()->GetShapeCount() > 0)
            ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

} // namespace

// Lines of a dashed or dotted line type come in as their dashes, each a
// line of its own, as ezdxf draws them: the pattern of the entity's own
// line type, its layer's ("by layer") or its insert's ("by block"), scaled
// by the drawing's $LTSCALE (2 here: DASHED's 5 on and 2.5 off draw 10 and
// 5) and the entity's own scale (group 48), measured along the line where
// it lies in the drawing (an insert that scales its block by 2 draws a
// line twice as long, in dashes of the same length). A line 100 long is 6
// whole dashes and gaps and a seventh dash; a circle of radius 50 is 21
// dashes; a dotted line 100 long is 20 dots of a pixel, one every 5 from
// its start (none where it ends, as the pattern's gap ends there); a
// pattern that spans less than 3 units of the stage, and a line type the
// file does not give, draw the whole line.
TEST_F(DxfEntities, LinesOfADashedLineTypeComeInAsTheirDashes)
{
    const std::string tables = "0\nTABLE\n2\nLTYPE\n70\n2\n"
                               "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n7.5\n49\n5\n49\n-2.5\n"
                               "0\nLTYPE\n2\nDOTS\n70\n0\n3\n. .\n72\n65\n73\n2\n40\n2.5\n49\n0\n49\n-2.5\n"
                               "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n1\n"
                               "0\nLAYER\n2\nHIDDEN\n70\n0\n62\n5\n6\nDASHED\n0\nENDTAB\n";
    const std::string header = "9\n$LTSCALE\n40\n2\n";
    const std::string block = "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n"
                              "0\nLINE\n8\n0\n6\nBYBLOCK\n10\n0\n20\n0\n11\n100\n21\n0\n0\nENDBLK\n8\n0\n";
    const auto line = [](const std::string& groups) {
        return "0\nLINE\n8\n0\n" + groups + "10\n0\n20\n50\n11\n100\n21\n50\n";
    };
    const struct
    {
        const char* what;
        std::string entity;
        int pieces;
        float first;   // the first dash's length
        bool bDots;
    } cases[] = {
        {"its own", line("6\nDASHED\n"), 7, 10, false},
        {"its layer's", "0\nLINE\n8\nHIDDEN\n10\n0\n20\n50\n11\n100\n21\n50\n", 7, 10, false},
        {"its own scale", line("6\nDASHED\n48\n2\n"), 4, 20, false},
        {"a circle", "0\nCIRCLE\n8\n0\n6\nDASHED\n10\n200\n20\n50\n40\n50\n", 21, 0, false},
        {"its insert's", "0\nINSERT\n8\n0\n6\nDASHED\n2\nB\n10\n0\n20\n50\n", 7, 10, false},
        {"its insert's, scaled", "0\nINSERT\n8\n0\n6\nDASHED\n2\nB\n10\n0\n20\n50\n41\n2\n42\n2\n", 14, 10, false},
        {"by block outside a block", line("6\nBYBLOCK\n"), 1, 100, false},
        {"dotted", line("6\nDOTS\n"), 20, 0, true},
        {"finer than the stage", line("6\nDASHED\n48\n0.1\n"), 1, 100, false},
        {"not in the file", line("6\nDASHDOT\n"), 1, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Import(Write("dashes.dxf", Dxf(kReference + c.entity, block, header, tables)));
        EXPECT_EQ(0u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
        ASSERT_EQ(c.pieces + 1, Frame()->GetShapeCount());
        for (int i = 1; i < Frame()->GetShapeCount(); ++i) {
            auto* pPiece = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(i));
            ASSERT_NE(pPiece, nullptr);
            // A dash is an open line; a dot a filled pixel.
            EXPECT_EQ(c.bDots, pPiece->IsFilled() != FALSE) << "piece " << i;
        }
        if (c.first > 0) {
            const std::vector<float> b = Box(1);
            EXPECT_NEAR(c.first, b[2] - b[0], 1.0f);
            EXPECT_NEAR(0, b[0], 1.0f);
        }
        if (c.bDots)
            ExpectBox({0, 49, 96, 51}, BoxOfTheRest(), 1.0f);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// Dashes that would take the import past the shapes a key frame holds: the
// lines that pass it are drawn whole, with one message that says how many.
TEST_F(DxfEntities, DashesPastWhatAKeyFrameHoldsLeaveTheirLinesWhole)
{
    const std::string tables = "0\nTABLE\n2\nLTYPE\n70\n1\n"
                               "0\nLTYPE\n2\nFINE\n70\n0\n3\n_ _\n72\n65\n73\n2\n40\n4\n49\n2.5\n49\n-1.5\n0\nENDTAB\n";
    std::string lines;
    for (int i = 0; i < 50; ++i)
        lines += "0\nLINE\n8\n0\n6\nFINE\n10\n0\n20\n" + std::to_string(5 * i + 5) + "\n11\n400\n21\n"
                 + std::to_string(5 * i + 5) + "\n";
    Import(Write("many.dxf", Dxf(kReference + lines, "", "", tables)));
    ASSERT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();
    EXPECT_NE(std::string::npos, qxtest::Messages().Texts().find("lines of a dashed or dotted line type were drawn whole"))
        << qxtest::Messages().Texts();
    // 40 lines of 100 dashes, 10 whole, and the reference line.
    EXPECT_EQ(1 + 40 * 100 + 10, Frame()->GetShapeCount());
}
