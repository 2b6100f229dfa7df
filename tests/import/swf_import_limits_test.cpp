// SWF files the import must read whole or within bounds: shapes of the
// later shape tag with its line records, the outlines of one fill kept as
// one shape (its holes stay holes), a file of more definitions than
// the tables hold (what was read before the limit stays placed), a font
// whose glyphs share their bytes, bitmaps past the import's total of
// pixels and an action list of one long chain of operators.
#include "import/swf/ActionTranslator.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/NonTextSymbol.h"
#include "model/VertexByFrame.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "model/ZivMovie.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using qxtest::SwfBits;
using qxtest::SwfFixture;
using Bytes = std::vector<BYTE>;

namespace swf_import_limits {

void Put16(Bytes& out, int v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// One line style of the later shape tag.
struct LineStyle2
{
    int width = 40;
    int startCap = 0, join = 0, endCap = 0;   // 0 round, 1 none, 2 square / miter
    bool bFill = false;
    Bytes fillOrColour = {0, 0, 255, 255};    // RGBA, or a whole fill style
};

// A DefineShape4 of one closed square path (w twips at x, y) filled with
// solid yellow and bordered with the line style.
Bytes Shape4(int id, int x, int y, int w, const LineStyle2& line, int fillIndex = 1)
{
    Bytes body;
    Put16(body, id);
    Append(body, SwfFixture::Rect(x - line.width, x + w + line.width, y - line.width, y + w + line.width));
    Append(body, SwfFixture::Rect(x, x + w, y, y + w));
    body.push_back(0x01);   // non-scaling strokes... and the winding rule off
    body.push_back(1);
    Append(body, {0x00, 255, 255, 0, 255});
    body.push_back(1);
    Put16(body, line.width);
    SwfBits flags;
    flags.Put(static_cast<uint32_t>(line.startCap), 2);
    flags.Put(static_cast<uint32_t>(line.join), 2);
    flags.Put(line.bFill ? 1 : 0, 1);
    flags.Put(0, 3);
    flags.Put(0, 5);
    flags.Put(0, 1);
    flags.Put(static_cast<uint32_t>(line.endCap), 2);
    Append(body, flags.Bytes());
    if (line.join == 2)
        Put16(body, 0x0300);
    Append(body, line.fillOrColour);
    SwfBits s;
    s.Put(1, 4);
    s.Put(1, 4);
    s.Put(0, 1);
    s.Put(0x0D, 5);   // line style, fill style 1, move-to
    const int nm = SwfBits::SignedBits({x, y});
    s.Put(static_cast<uint32_t>(nm), 5);
    s.PutSigned(x, nm);
    s.PutSigned(y, nm);
    s.Put(static_cast<uint32_t>(fillIndex), 1);
    s.Put(1, 1);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{w, 0}, {0, w}, {-w, 0}, {0, -w}}) {
        const int n = std::max(SwfBits::SignedBits({dx, dy}), 2);
        s.Put(1, 1);
        s.Put(1, 1);
        s.Put(static_cast<uint32_t>(n - 2), 4);
        s.Put(1, 1);
        s.PutSigned(dx, n);
        s.PutSigned(dy, n);
    }
    s.Put(0, 6);
    Append(body, s.Bytes());
    return body;
}

class SwfImportLimits : public qxtest::SwfImportProject
{
protected:
    ShapeByFrame* Master(int frame, int index) const
    {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(frame);
        auto* pInstance = pFrame && index < pFrame->GetShapeCount()
                              ? dynamic_cast<CNonTextByFrame*>(pFrame->GetShape(index))
                              : nullptr;
        return pInstance ? pInstance->GetMaster() : nullptr;
    }
};

TEST_F(SwfImportLimits, TheLaterShapeTagGivesItsOutlineFillAndBorder)
{
    // A linear gradient from red to blue as a line's fill.
    Bytes gradient = {0x10};
    Append(gradient, SwfFixture::Matrix(0, 0));
    Append(gradient, {2, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    struct Case
    {
        const char* name;
        LineStyle2 line;
        COLORREF border;
        int transparency;
        int thickness;
        const char* reportLine;   // none: no report line
    } const cases[] = {
        {"round ends, a colour", {40, 0, 0, 0, false, {0, 0, 255, 255}}, RGB(0, 0, 255), 0, 2, nullptr},
        {"square ends and a miter join with its limit",
         {60, 2, 2, 2, false, {0, 128, 0, 255}},
         RGB(0, 128, 0),
         0,
         3,
         "Borders with square or flat ends or corners (drawn round): 1"},
        {"flat ends, a bevel join", {20, 1, 1, 1, false, {0, 128, 0, 255}}, RGB(0, 128, 0), 0, 1,
         "Borders with square or flat ends or corners (drawn round): 1"},
        {"a solid fill style as the line's colour", {40, 0, 0, 0, true, {0x00, 255, 0, 0, 128}}, RGB(255, 0, 0), 127,
         2, nullptr},
        {"a gradient as the line's fill", {40, 0, 0, 0, true, gradient}, RGB(0, 0, 0), 0, 2,
         "Borders filled with a gradient or bitmap (drawn black): 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMovie();
        SwfFixture swf;
        swf.Tag(83, Shape4(1, 200, 200, 400, c.line), true);
        swf.Place(1, 1, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 1, 8)));
        if (c.reportLine) {
            ASSERT_EQ(report.lines.size(), 1u);
            EXPECT_EQ(report.lines[0], c.reportLine);
        } else {
            EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        }
        ShapeByFrame* pMaster = Master(0, 0);
        ASSERT_NE(pMaster, nullptr);
        ASSERT_EQ(pMaster->GetVertexCount(), 4);
        EXPECT_TRUE(pMaster->IsClosed());
        EXPECT_TRUE(pMaster->IsFilled());
        EXPECT_FLOAT_EQ(pMaster->GetVertex(0)->GetX(), 30.0f);
        EXPECT_FLOAT_EQ(pMaster->GetVertex(1)->GetY(), 30.0f);
        EXPECT_EQ(pMaster->GetBodyColor(), RGB(255, 255, 0));
        EXPECT_EQ(pMaster->GetBorderColor(), c.border);
        EXPECT_EQ(pMaster->GetBorderTransparency(), c.transparency);
        EXPECT_EQ(pMaster->GetBorderThickness(), c.thickness);
    }
}

// A path that selects fill 0 (no fill) is a border on its own: it stays
// unfilled, whatever fill flag the record sets.
TEST_F(SwfImportLimits, APathOfFillZeroIsABorderOnly)
{
    for (const int fill : {0, 1}) {
        SCOPED_TRACE(fill);
        FreshMovie();
        SwfFixture swf;
        swf.Tag(83, Shape4(1, 200, 200, 400, LineStyle2{}, fill), true);
        swf.Place(1, 1, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 1, 8)));
        ShapeByFrame* pMaster = Master(0, 0);
        ASSERT_NE(pMaster, nullptr);
        EXPECT_EQ(pMaster->IsFilled() != 0, fill == 1);
        EXPECT_EQ(pMaster->GetBorderThickness(), 2);
    }
}

// A DefineShape3 of two square outlines, the second inside the first: of
// one fill they are one shape whose second outline is a hole (each outline
// begins with a restart vertex); of two fills they are two shapes.
TEST_F(SwfImportLimits, TheOutlinesOfOneFillAreOneShape)
{
    for (const bool bSameFill : {true, false}) {
        SCOPED_TRACE(bSameFill ? "one fill" : "two fills");
        FreshMovie();
        Bytes body;
        Put16(body, 1);
        Append(body, SwfFixture::Rect(0, 400, 0, 400));
        Append(body, {2, 0x00, 255, 0, 0, 255, 0x00, 0, 0, 255, 255, 0});
        SwfBits s;
        s.Put(2, 4);
        s.Put(0, 4);
        const auto outline = [&s](int x, int y, int w, int fill) {
            s.Put(0, 1);
            s.Put(0x05, 5);   // fill style 1, move-to
            const int nm = SwfBits::SignedBits({x, y});
            s.Put(static_cast<uint32_t>(nm), 5);
            s.PutSigned(x, nm);
            s.PutSigned(y, nm);
            s.Put(static_cast<uint32_t>(fill), 2);
            for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{w, 0}, {0, w}, {-w, 0}, {0, -w}}) {
                const int n = std::max(SwfBits::SignedBits({dx, dy}), 2);
                s.Put(1, 1);
                s.Put(1, 1);
                s.Put(static_cast<uint32_t>(n - 2), 4);
                s.Put(1, 1);
                s.PutSigned(dx, n);
                s.PutSigned(dy, n);
            }
        };
        outline(0, 0, 400, 1);
        outline(100, 100, 200, bSameFill ? 1 : 2);
        s.Put(0, 6);
        Append(body, s.Bytes());
        SwfFixture swf;
        swf.Tag(32, body, true);
        swf.Place(1, 1, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        EXPECT_TRUE(report.lines.empty()) << report.lines.front();
        ASSERT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), bSameFill ? 1 : 2);
        ShapeByFrame* pMaster = Master(0, 0);
        ASSERT_NE(pMaster, nullptr);
        if (!bSameFill) {
            EXPECT_EQ(pMaster->GetVertexCount(), 4);
            continue;
        }
        // The first outline's four edges and the edge that closes it, the
        // move to the second and its four edges.
        ASSERT_EQ(pMaster->GetVertexCount(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(pMaster->GetVertex(i)->IsRestart() != 0, i == 0 || i == 5) << "vertex " << i;
        EXPECT_FLOAT_EQ(pMaster->GetVertex(4)->GetX(), pMaster->GetVertex(0)->GetX());
        EXPECT_FLOAT_EQ(pMaster->GetVertex(5)->GetX(), 5.0f);
        EXPECT_FLOAT_EQ(pMaster->GetVertex(5)->GetY(), 5.0f);
        EXPECT_TRUE(pMaster->IsFilled());
        EXPECT_TRUE(pMaster->IsClosed());
    }
}

// Definitions past the table's limit are left out with one line and a
// count; the import goes on, so the definitions before the limit keep
// their placements, and the placements of those left out leave no line
// each.
TEST_F(SwfImportLimits, PastTheTableOfDefinitionsWhatWasReadStaysPlaced)
{
    const int kDefined = static_cast<int>(CExtractSwf::kMostObjects) + 5;
    SwfFixture swf;
    for (int id = 1; id <= kDefined; ++id)
        swf.RectangleShape(id, 0, 0, 20, 20, 0x00FF00FF);
    swf.Place(1, 1, 0, 0);
    swf.Place(2, kDefined, 100, 0);
    swf.Place(3, kDefined - 1, 200, 0);
    swf.ShowFrame();
    swf.Place(1, 0, 400, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 2)));
    EXPECT_TRUE(report.Has("Exceeded number of objects that Quillaxon can effectively handle"));
    EXPECT_TRUE(report.Has("Objects past the limit of 2000, left out: 5 definitions and 2 of their placements"));
    EXPECT_FALSE(report.Has("Missing shape/text"));
    ASSERT_EQ(pMovie->GetKeyFrameCount(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(pMovie->GetKeyFrame(k)->GetShapeCount(), 1);
        EXPECT_FLOAT_EQ(pMovie->GetKeyFrame(k)->GetShape(0)->GetX(), k == 0 ? 0.0f : 20.0f);
    }
}

// DefineFont of many glyphs whose offsets all name the bytes of one long
// outline: read once per glyph it would give glyphs times edges vertices.
TEST_F(SwfImportLimits, AFontWhoseGlyphsShareTheirBytesReadsNoMoreThanItsSize)
{
    const int kGlyphs = 1000, kEdges = 1000;
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < kEdges; ++i)
        points.push_back({(i % 2) * 100, i * 10});
    const Bytes outline = SwfFixture::GlyphOutline(points);
    Bytes body;
    Put16(body, 1);
    for (int i = 0; i < kGlyphs; ++i)
        Put16(body, kGlyphs * 2);
    Append(body, outline);
    SwfFixture swf;
    swf.Tag(10, body, true);
    swf.ShowFrame();
    swf.End();
    CExtractSwf run(project, 0, 7, TRUE);
    run.SetReport(&report);
    ASSERT_TRUE(run.ImportBytes(swf.File(false)));
    CFontTagObject* pTag = run.FindFontTagById(1);
    ASSERT_NE(pTag, nullptr);
    ASSERT_NE(pTag->GetFont(), nullptr);
    CShapeFont& font = *pTag->GetFont();
    ASSERT_EQ(font.GetGlyphCount(), kGlyphs);
    long vertices = 0;
    for (int i = 0; i < font.GetGlyphCount(); ++i)
        vertices += font.GetGlyph(i)->GetVertexCount();
    // The first glyphs are whole; together no more than twice the tag.
    EXPECT_EQ(font.GetGlyph(0)->GetVertexCount(), kEdges + 1);
    EXPECT_LE(vertices, static_cast<long>(2 * (body.size() + 64)));
    EXPECT_TRUE(report.Has("glyphs share their outlines' bytes"));
}

// The bitmaps of one file hold a total of pixels: a bitmap that would pass
// it is left out (counted on one line), later smaller ones still come in,
// and numbers go to the bitmaps kept only.
TEST_F(SwfImportLimits, BitmapsPastTheTotalOfPixelsAreLeftOutWithOneLine)
{
    SwfFixture swf;
    swf.Lossless2Argb(1, 8, 8, Bytes(8 * 8 * 4, 255));
    swf.Lossless2Argb(2, 8, 4, Bytes(8 * 4 * 4, 255));
    swf.Lossless2Argb(3, 4, 4, Bytes(4 * 4 * 4, 255));
    swf.Lossless2Argb(4, 2, 2, Bytes(2 * 2 * 4, 255));
    for (int id : {10, 11, 12, 13})
        swf.RectangleShape(id, 0, 0, 40, 40, 0xFFFFFFFF, false, 0, id - 9);
    for (int id : {10, 11, 12, 13})
        swf.Place(id - 9, id, 0, 0);
    swf.ShowFrame();
    swf.End();
    CExtractSwf run(project, 0, 7, TRUE);
    run.SetReport(&report);
    run.SetMostImportPixels(8 * 8 + 16 + 2);
    ASSERT_TRUE(run.ImportBytes(swf.File(false)));
    // 64 + 16 kept; 32 and then 4 would pass 82.
    EXPECT_TRUE(report.Has("Bitmaps past 82 pixels in all, left out: 2")) << report.lines.size();
    EXPECT_TRUE(report.Has("Bitmap fills without their bitmap (white instead): 2"));
    EXPECT_FALSE(report.Has("Unable to read"));
    ASSERT_EQ(pMovie->GetShapeBitmapCount(), 2);
}

// Key frames past the total of objects: each key frame takes a copy of
// every object shown, so a few bytes a frame that move one of many objects
// would make copies without end. The frame past the total stops the import
// with one line; the key frames before it stay. A clip's key frames count
// toward the same total.
TEST_F(SwfImportLimits, KeyFramesPastTheTotalOfObjectsStopTheImportWithOneLine)
{
    // The objects shown at depths 1 on, then frames each moving the first.
    const auto frames = [](SwfFixture& timeline, int firstId, int objects, int moves) {
        for (int depth = 1; depth <= objects; ++depth)
            timeline.Place(depth, firstId + depth - 1, depth * 100, 0);
        timeline.ShowFrame();
        for (int f = 1; f <= moves; ++f) {
            timeline.Place(1, 0, f * 20, 0);
            timeline.ShowFrame();
        }
        timeline.End();
    };
    // Each key frame counts its copies and itself as kKeyFrameWeight.
    const size_t kWeight = CExtractSwf::kKeyFrameWeight;
    const size_t kMost = 20 * (10 + kWeight);
    const std::string line = "More than " + std::to_string(kMost)
                             + " objects in the key frames of the movie and its clips; the import stops here";
    struct Case
    {
        const char* what;
        bool bClip;      // the main timeline shows a clip of 15 key frames of ten objects
        int made;        // key frames of the main timeline
        int shapes;      // ... each holding
    };
    const Case cases[] = {
        {"ten objects in the main timeline", false, 20, 10},
        // 15 x 18 of the clip, then 9 a key frame of the main timeline.
        {"a clip of ten objects shown and moved", true, static_cast<int>((kMost - 15 * (10 + kWeight)) / (1 + kWeight)),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshMovie();
        SwfFixture swf;
        for (int id = 1; id <= 10; ++id)
            swf.RectangleShape(id, 0, 0, 40, 40, 0xFF0000FF);
        if (c.bClip) {
            SwfFixture inner;
            frames(inner, 1, 10, 14);
            swf.Sprite(20, 15, inner);
            frames(swf, 20, 1, 50);
        } else {
            frames(swf, 1, 10, 50);
        }
        CExtractSwf run(project, 0, 7, TRUE);
        run.SetReport(&report);
        run.SetMostFrameObjects(kMost);
        ASSERT_TRUE(run.ImportBytes(swf.File(false, 11000, 8000, 0x0C00, 51)));
        EXPECT_EQ(std::count(report.lines.begin(), report.lines.end(), line), 1) << report.lines.size();
        int made = 0;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k); pFrame && pFrame->GetShapeCount() > 0) {
                EXPECT_EQ(pFrame->GetShapeCount(), c.shapes) << k;
                ++made;
            }
        EXPECT_EQ(made, c.made);
    }
}

// One long chain of additions: each operator would copy the whole
// expression built so far; past the longest expression the chain is cut
// with a report line and the rest of the list still translates.
TEST(SwfActionLimits, ALongChainOfOperatorsIsCutAtTheLongestExpression)
{
    Bytes list;
    const auto push = [&list](const std::string& text) {
        list.push_back(0x96);
        Put16(list, static_cast<int>(text.size() + 2));
        list.push_back(0);
        list.insert(list.end(), text.begin(), text.end());
        list.push_back(0);
    };
    push("x");
    push("a");
    for (int i = 0; i < 20000; ++i) {
        push("v");
        list.push_back(0x47);   // add
    }
    list.push_back(0x1D);   // set variable: x = (the chain)
    list.push_back(0x07);   // stop
    list.push_back(0);
    CSwfActionTranslator translator(6);
    std::vector<std::string> lines;
    translator.SetReportSink([&lines](const CString& line) { lines.push_back(std::string(line)); });
    EXPECT_EQ(translator.TranslateActions(list.data(), list.size()), list.size());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("is longer than 8192"), std::string::npos) << lines[0];
    const std::string text(translator.ScriptText());
    EXPECT_LE(text.size(), static_cast<size_t>(2 * CSwfActionTranslator::kMostExpression));
    EXPECT_NE(text.find("stop();"), std::string::npos);
    EXPECT_EQ(text.rfind("x = ", 0), 0u) << text.substr(0, 40);
}

} // namespace swf_import_limits
