#include "model/ShapeWHole.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexBlock.h"
#include "model/VertexParent.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/Glyph.h"
#include "text/fonts/ShapeFont.h"
#include "platform/FontOutline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

LOGFONT MakeLogFont(const char* face, LONG height = 51, LONG weight = 400, BYTE italic = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// A glyph shape: a definition with vertices and its per-frame shape.
struct GlyphShape
{
    std::unique_ptr<CGlyphParent> definition = std::make_unique<CGlyphParent>();
    std::unique_ptr<ShapeWVByFrame> shape = std::make_unique<ShapeWVByFrame>();
    GlyphShape() { shape->SetParent(definition.get()); }
    ~GlyphShape()
    {
        shape.reset();
        definition.reset();
    }
    int Count() const { return shape->GetVertexCount(); }
    CVertexByFrame* At(int i) const { return shape->GetVertex(i); }
    int Restarts() const
    {
        int n = 0;
        for (int i = 0; i < Count(); ++i)
            n += At(i)->IsRestart() ? 1 : 0;
        return n;
    }
};

// Reads the character and builds its vertices.
struct ReadGlyph
{
    CGlyph glyph;
    GlyphShape shape;
    BOOL bLoaded = 0;
    ReadGlyph(UINT ch, const LOGFONT& lf)
    {
        bLoaded = glyph.LoadGlyph(ch, nullptr, &lf, nullptr);
        glyph.BuildVertices(shape.shape.get());
    }
};

TEST(GlyphReader, ContoursOfLettersAndBlank)
{
    const LOGFONT lf = MakeLogFont("Liberation Sans");
    struct Case
    {
        UINT ch;
        int contours;
        int restarts;
    } cases[] = {{'O', 2, 2}, {'L', 1, 0}, {'8', 3, 3}, {'o', 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        ReadGlyph r(c.ch, lf);
        ASSERT_TRUE(r.bLoaded);
        EXPECT_FALSE(r.glyph.IsSubstitute());
        EXPECT_EQ(c.contours, r.glyph.GetContourCount());
        EXPECT_EQ(c.restarts, r.shape.Restarts());
        EXPECT_GT(r.glyph.GetCellIncX(), 0);
        EXPECT_GT(r.glyph.GetBlackBoxY(), 0u);
        // Design units: a face 51 high, y downward with the baseline at 0.
        float top = 0, bottom = -100;
        for (int i = 0; i < r.shape.Count(); ++i) {
            top = std::min(top, r.shape.At(i)->GetY());
            bottom = std::max(bottom, r.shape.At(i)->GetY());
        }
        EXPECT_LT(top, -20.0f);
        EXPECT_GT(top, -45.0f);
        EXPECT_LE(bottom, 1.0f);
        EXPECT_GE(bottom, -1.0f);
        EXPECT_NEAR(-top, r.glyph.GetGlyphOriginY(), 1.0f);
    }
}

TEST(GlyphReader, OneContourClosesImplicitlyWithoutADoubleStartPoint)
{
    ReadGlyph r('L', MakeLogFont("Liberation Sans"));
    ASSERT_TRUE(r.bLoaded);
    ASSERT_EQ(6, r.shape.Count());  // the six corners of an L
    EXPECT_FALSE(r.shape.At(0)->IsRestart());
    const float x0 = r.shape.At(0)->GetX(), y0 = r.shape.At(0)->GetY();
    for (int i = 1; i < r.shape.Count(); ++i)
        EXPECT_FALSE(r.shape.At(i)->GetX() == x0 && r.shape.At(i)->GetY() == y0) << i;
    // The definition lost the dropped vertex's parent too.
    EXPECT_EQ(r.shape.Count(), r.shape.definition->GetVertexParentCount());
}

TEST(GlyphReader, TwoContoursEachStartWithRestartAndCloseOnTheirStart)
{
    ReadGlyph r('O', MakeLogFont("Liberation Sans"));
    ASSERT_TRUE(r.bLoaded);
    std::vector<int> starts;
    for (int i = 0; i < r.shape.Count(); ++i)
        if (r.shape.At(i)->IsRestart())
            starts.push_back(i);
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(0, starts[0]);
    starts.push_back(r.shape.Count());
    for (int k = 0; k < 2; ++k) {
        CVertexByFrame* pFirst = r.shape.At(starts[k]);
        CVertexByFrame* pLast = r.shape.At(starts[k + 1] - 1);
        EXPECT_FLOAT_EQ(pFirst->GetX(), pLast->GetX());
        EXPECT_FLOAT_EQ(pFirst->GetY(), pLast->GetY());
        EXPECT_TRUE(pLast->IsCurve());  // an O is all curves
    }
}

// A glyph's vertices and vertex parents are made in one block, which goes
// when the glyph's shape and definition go; a vertex added to the glyph
// later is made on its own.
TEST(GlyphReader, AGlyphsVerticesShareOneBlockThatGoesWithTheGlyph)
{
    for (const UINT ch : {UINT('L'), UINT('O'), UINT('B'), UINT('%'), UINT('g')}) {
        SCOPED_TRACE(static_cast<char>(ch));
        auto r = std::make_unique<ReadGlyph>(ch, MakeLogFont("Liberation Sans"));
        ASSERT_TRUE(r->bLoaded);
        ASSERT_GT(r->shape.Count(), 3);
        const void* pBlock = QxVertexBlock::BlockOf(r->shape.At(0));
        ASSERT_NE(nullptr, pBlock);
        for (int i = 0; i < r->shape.Count(); ++i) {
            EXPECT_EQ(pBlock, QxVertexBlock::BlockOf(r->shape.At(i))) << i;
            EXPECT_EQ(pBlock, QxVertexBlock::BlockOf(r->shape.At(i)->GetVertexParent())) << i;
        }
        r->shape.shape->AddLineVertex(1.0f, 2.0f, 0);
        const CVertexByFrame* pAdded = r->shape.At(r->shape.Count() - 1);
        EXPECT_EQ(nullptr, QxVertexBlock::BlockOf(pAdded));
        EXPECT_EQ(nullptr, QxVertexBlock::BlockOf(pAdded->GetVertexParent()));
        const void* pFirst = r->shape.At(0);
        r.reset();
        EXPECT_EQ(nullptr, QxVertexBlock::BlockOf(pFirst));
    }
}

TEST(GlyphReader, BlankHasNoVerticesButAnAdvance)
{
    for (UINT ch : {UINT(' '), UINT(0xA0)}) {
        ReadGlyph r(ch, MakeLogFont("DejaVu Sans"));
        EXPECT_TRUE(r.bLoaded);
        EXPECT_EQ(0, r.shape.Count());
        EXPECT_GT(r.glyph.GetCellIncX(), 0);
    }
}

TEST(GlyphReader, CharacterHeightModeGivesALargerGlyphThanCellHeight)
{
    ReadGlyph cell('H', MakeLogFont("DejaVu Sans", 51));
    ReadGlyph em('H', MakeLogFont("DejaVu Sans", -51));
    ASSERT_TRUE(cell.bLoaded && em.bLoaded);
    EXPECT_GT(em.glyph.GetBlackBoxY(), cell.glyph.GetBlackBoxY());
    EXPECT_GT(em.glyph.GetCellIncX(), cell.glyph.GetCellIncX());
    EXPECT_GT(cell.glyph.GetLineHeight(), 45);
}

TEST(GlyphReader, MissingFaceFallsBackAndSaysSo)
{
    ReadGlyph missing('A', MakeLogFont("Qx No Such Face"));
    ASSERT_TRUE(missing.bLoaded);
    EXPECT_TRUE(missing.glyph.IsSubstitute());
    EXPECT_FALSE(missing.glyph.GetFaceUsed().IsEmpty());
    EXPECT_GT(missing.shape.Count(), 0);

    // The faces texts name resolve to their metric-compatible stand-ins.
    struct
    {
        const char* asked;
        const char* used;
    } aliases[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                   {"Courier New", "Liberation Mono"}};
    for (const auto& a : aliases) {
        CGlyph glyph;
        LOGFONT lf = MakeLogFont(a.asked);
        ASSERT_TRUE(glyph.LoadGlyph('A', nullptr, &lf, nullptr)) << a.asked;
        EXPECT_STREQ(a.used, glyph.GetFaceUsed().GetString());
    }
}

TEST(GlyphReader, NoFontOrNoHeightReadsNothing)
{
    CGlyph glyph;
    GlyphShape shape;
    EXPECT_FALSE(glyph.LoadGlyph('A', nullptr, nullptr, nullptr));
    LOGFONT flat = MakeLogFont("DejaVu Sans", 0);
    EXPECT_FALSE(glyph.LoadGlyph('A', nullptr, &flat, nullptr));
    EXPECT_FALSE(glyph.IsLoaded());
    glyph.BuildVertices(shape.shape.get());
    EXPECT_EQ(0, shape.Count());
}

TEST(GlyphReader, BoldAndItalicAreWiderOrSlanted)
{
    ReadGlyph regular('l', MakeLogFont("DejaVu Sans"));
    ReadGlyph bold('l', MakeLogFont("DejaVu Sans", 51, 700));
    ReadGlyph italic('l', MakeLogFont("DejaVu Sans", 51, 400, 1));
    EXPECT_GT(bold.glyph.GetGlyphMetrics().gmBlackBoxX, regular.glyph.GetGlyphMetrics().gmBlackBoxX);
    EXPECT_GT(italic.glyph.GetGlyphMetrics().gmBlackBoxX, regular.glyph.GetGlyphMetrics().gmBlackBoxX);
}

// Outlines written by hand into the buffer, in the native format.
class HandGlyph : public CGlyph
{
public:
    explicit HandGlyph(const std::vector<BYTE>& bytes)
    {
        m_cbBuffer = static_cast<DWORD>(bytes.size());
        m_lpvBuffer = new BYTE[bytes.size()];
        std::memcpy(m_lpvBuffer, bytes.data(), bytes.size());
        m_bLoaded = 1;
    }
};

struct NativeWriter
{
    std::vector<BYTE> bytes;
    size_t polygonAt = 0;
    void Put32(std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i))); }
    void Put16(std::uint16_t v) { bytes.push_back(static_cast<BYTE>(v)); bytes.push_back(static_cast<BYTE>(v >> 8)); }
    void Point(double x, double y) { Put32(static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 65536))); Put32(static_cast<std::uint32_t>(static_cast<std::int32_t>(y * 65536))); }
    void Polygon(double x, double y) { polygonAt = bytes.size(); Put32(0); Put32(TT_POLYGON_TYPE); Point(x, y); }
    void Curve(WORD type, std::initializer_list<std::pair<double, double>> pts)
    {
        Put16(type);
        Put16(static_cast<std::uint16_t>(pts.size()));
        for (auto& p : pts)
            Point(p.first, p.second);
    }
    void EndPolygon()
    {
        const std::uint32_t cb = static_cast<std::uint32_t>(bytes.size() - polygonAt);
        std::memcpy(bytes.data() + polygonAt, &cb, 4);
    }
};

TEST(GlyphReader, QuadraticRecordMakesCurvesThroughMidpoints)
{
    // Two contours so that nothing is dropped: S, then a spline P0 P1 P2.
    NativeWriter w;
    w.Polygon(0, 0);
    w.Curve(TT_PRIM_QSPLINE, {{10, 0}, {20, 10}, {20, 20}});
    w.EndPolygon();
    w.Polygon(30, 0);
    w.Curve(TT_PRIM_LINE, {{40, 0}, {30, 0}});
    w.EndPolygon();
    HandGlyph glyph(w.bytes);
    GlyphShape shape;
    glyph.BuildVertices(shape.shape.get());
    ASSERT_EQ(7, shape.Count());
    // Start, two curves and the closing line back to the start.
    EXPECT_TRUE(shape.At(0)->IsRestart());
    CVertexByFrame* c1 = shape.At(1);
    CVertexByFrame* c2 = shape.At(2);
    ASSERT_TRUE(c1->IsCurve() && c2->IsCurve());
    EXPECT_FLOAT_EQ(15, c1->GetX());
    EXPECT_FLOAT_EQ(-5, c1->GetY());
    EXPECT_FLOAT_EQ(10, c1->GetXControl());
    EXPECT_FLOAT_EQ(0, c1->GetYControl());
    EXPECT_FLOAT_EQ(20, c2->GetX());
    EXPECT_FLOAT_EQ(-20, c2->GetY());
    EXPECT_FLOAT_EQ(20, c2->GetXControl());
    EXPECT_FLOAT_EQ(-10, c2->GetYControl());
    EXPECT_FALSE(shape.At(3)->IsCurve());
    EXPECT_FLOAT_EQ(0, shape.At(3)->GetX());
    // The second polygon already ends on its start: no closing vertex.
    EXPECT_TRUE(shape.At(4)->IsRestart());
    EXPECT_FLOAT_EQ(30, shape.At(6)->GetX());
}

TEST(GlyphReader, SingleContourEndingInACurveKeepsTheCurve)
{
    NativeWriter w;
    w.Polygon(0, 0);
    w.Curve(TT_PRIM_LINE, {{10, 0}});
    w.Curve(TT_PRIM_QSPLINE, {{10, 10}, {0, 0}});
    w.EndPolygon();
    HandGlyph glyph(w.bytes);
    GlyphShape shape;
    glyph.BuildVertices(shape.shape.get());
    ASSERT_EQ(3, shape.Count());
    EXPECT_FALSE(shape.At(0)->IsRestart());
    EXPECT_TRUE(shape.At(2)->IsCurve());
    EXPECT_FALSE(shape.At(2)->IsRestart());
    EXPECT_EQ(3, shape.definition->GetVertexParentCount());
}

TEST(GlyphReader, DamagedOutlineStopsWithoutReadingPastTheBuffer)
{
    NativeWriter good;
    good.Polygon(0, 0);
    good.Curve(TT_PRIM_LINE, {{10, 0}, {10, 10}});
    good.EndPolygon();
    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    {
        Case c{"polygon size past the end", good.bytes};
        c.bytes[0] = 200;
        cases.push_back(c);
    }
    {
        Case c{"point count past the polygon", good.bytes};
        c.bytes[18] = 50;
        cases.push_back(c);
    }
    {
        Case c{"unknown record", good.bytes};
        c.bytes[16] = 3;
        cases.push_back(c);
    }
    {
        Case c{"truncated header", std::vector<BYTE>(good.bytes.begin(), good.bytes.begin() + 10)};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandGlyph glyph(c.bytes);
        GlyphShape shape;
        glyph.BuildVertices(shape.shape.get());
        EXPECT_LE(shape.Count(), 3);
        EXPECT_EQ(shape.Count(), shape.definition->GetVertexParentCount());
    }
}

} // namespace

namespace {

TEST(GlyphReader, FontAssetTakesTheLineHeight)
{
    CShapeFont font("DejaVu Sans", 400, 0, 0);
    CGlyph glyph;
    LOGFONT lf = MakeLogFont("DejaVu Sans");
    ASSERT_TRUE(glyph.LoadGlyph('A', nullptr, &lf, &font));
    EXPECT_EQ(glyph.GetLineHeight(), font.GetLineHeight());
    EXPECT_GE(font.GetLineHeight(), 51);
    // A character the face lacks reads as the face's missing-character
    // box, as the system's outline call gives it.
    GlyphShape shape;
    ASSERT_TRUE(glyph.LoadGlyph(0x4E00, nullptr, &lf, &font));
    glyph.BuildVertices(shape.shape.get());
    EXPECT_GT(shape.Count(), 0);
}

} // namespace

namespace {

// The vertices of a shape as one text: kind, restart flag, point and
// control point, and whether the definition lists the vertex's parent in
// the same place with one reference.
std::string DescribeVertices(ShapeWVByFrame& shape, const ShapeWV& definition)
{
    std::string text = std::to_string(shape.GetVertexCount()) + " vertices, "
                       + std::to_string(definition.GetVertexParentCount()) + " parents, "
                       + std::to_string(shape.GetDrawnPointCount()) + " drawn\n";
    char line[160];
    for (int i = 0; i < shape.GetVertexCount(); ++i) {
        CVertexByFrame* v = shape.GetVertex(i);
        CVertexParent* p = v->GetVertexParent();
        std::snprintf(line, sizeof line, "%s%s %a %a %a %a %d %d\n", v->IsCurve() ? "curve" : "line",
                      v->IsRestart() ? " restart" : "", v->GetX(), v->GetY(), v->IsCurve() ? v->GetXControl() : 0.0f,
                      v->IsCurve() ? v->GetYControl() : 0.0f, p == definition.GetVertexParent(i),
                      p ? p->GetRefCount() : -1);
        text += line;
    }
    return text;
}

// A new glyph shape takes its vertices into its lists whole; any other
// shape with vertices gets them added one by one. Both must give the same
// outline, the one-contour ending included.
TEST(GlyphReader, NewGlyphShapeGetsTheVerticesAddingThemOneByOneGives)
{
    std::vector<std::pair<std::string, std::unique_ptr<CGlyph>>> glyphs;
    // Letters of one and of several contours, ending on a line or a curve,
    // in a face of quadratic and one of cubic outlines.
    for (const char* face : {"Liberation Sans", "Nimbus Sans"})
        for (const UINT ch : {UINT('L'), UINT('O'), UINT('B'), UINT('S'), UINT('c'), UINT('8'), UINT('i')}) {
            auto glyph = std::make_unique<CGlyph>();
            const LOGFONT lf = MakeLogFont(face);
            ASSERT_TRUE(glyph->LoadGlyph(ch, nullptr, &lf, nullptr)) << face << " " << ch;
            glyphs.emplace_back(std::string(face) + " " + static_cast<char>(ch), std::move(glyph));
        }
    // One contour ending in a curve, one of its start point alone.
    NativeWriter curve;
    curve.Polygon(0, 0);
    curve.Curve(TT_PRIM_LINE, {{10, 0}});
    curve.Curve(TT_PRIM_QSPLINE, {{10, 10}, {5, 12}, {0, 0}});
    curve.EndPolygon();
    glyphs.emplace_back("one contour ending in a curve", std::make_unique<HandGlyph>(curve.bytes));
    NativeWriter point;
    point.Polygon(3, 4);
    point.EndPolygon();
    glyphs.emplace_back("start point alone", std::make_unique<HandGlyph>(point.bytes));
    // Records that make no vertex: a spline of one point, a line of none.
    NativeWriter idle;
    idle.Polygon(0, 0);
    idle.Curve(TT_PRIM_LINE, {{10, 0}});
    idle.Curve(TT_PRIM_QSPLINE, {{10, 10}});
    idle.Curve(TT_PRIM_LINE, {});
    idle.Curve(TT_PRIM_QSPLINE, {{20, 10}, {20, 20}});
    idle.EndPolygon();
    glyphs.emplace_back("records without vertices", std::make_unique<HandGlyph>(idle.bytes));
    // Damage after good records: in the only contour, and in the second
    // of two (its header, then one of its records).
    NativeWriter damaged;
    damaged.Polygon(0, 0);
    damaged.Curve(TT_PRIM_QSPLINE, {{10, 0}, {10, 10}, {5, 15}});
    damaged.Curve(TT_PRIM_LINE, {{0, 10}});
    damaged.EndPolygon();
    std::vector<BYTE> badRecord = damaged.bytes;
    badRecord[16 + 4 + 3 * 8] = 7;
    glyphs.emplace_back("unknown record in the only contour", std::make_unique<HandGlyph>(badRecord));
    NativeWriter two = damaged;
    const size_t second = two.bytes.size();
    two.Polygon(30, 0);
    two.Curve(TT_PRIM_LINE, {{40, 0}, {40, 10}});
    two.Curve(TT_PRIM_QSPLINE, {{35, 20}, {30, 10}});
    two.EndPolygon();
    std::vector<BYTE> badHeader = two.bytes;
    badHeader[second + 4] = 25;
    glyphs.emplace_back("second contour of a wrong type", std::make_unique<HandGlyph>(badHeader));
    std::vector<BYTE> longRecord = two.bytes;
    longRecord[second + 16 + 4 + 2 * 8 + 2] = 9;
    glyphs.emplace_back("second contour's record past its end", std::make_unique<HandGlyph>(longRecord));

    for (const auto& [name, glyph] : glyphs) {
        SCOPED_TRACE(name);
        GlyphShape whole;
        glyph->BuildVertices(whole.shape.get());
        CShapeWHole holeDefinition;
        CShapeWHoleByFrame oneByOne;
        oneByOne.SetParent(&holeDefinition);
        glyph->BuildVertices(&oneByOne);
        EXPECT_EQ(DescribeVertices(oneByOne, holeDefinition), DescribeVertices(*whole.shape, *whole.definition));
    }
}

// The reader keeps its font from one character to the next: a face file
// added or removed meanwhile, or another size, is still taken.
TEST(GlyphReader, KeptFontFollowsFaceFilesAndSizes)
{
    COutlineFont dejaVu;
    const LOGFONT dejaVuFont = MakeLogFont("DejaVu Sans");
    ASSERT_TRUE(dejaVu.CreateFontIndirect(&dejaVuFont));
    const LOGFONT own = MakeLogFont("Qx Glyph Reader Face");
    const auto read = [&own](LONG height) {
        LOGFONT lf = own;
        lf.lfHeight = height;
        auto glyph = std::make_unique<CGlyph>();
        EXPECT_TRUE(glyph->LoadGlyph('A', nullptr, &lf, nullptr));
        return glyph;
    };
    const int substituteHeight = read(51)->GetLineHeight();
    EXPECT_TRUE(read(51)->IsSubstitute());
    ASSERT_TRUE(QxAddFontFile(dejaVu.GetFilePath(), "Qx Glyph Reader Face"));
    EXPECT_FALSE(read(51)->IsSubstitute());
    // One size after another in the same face: each has the face's own
    // line height.
    const LONG heights[] = {51, -51, 200};
    std::vector<int> lineHeights;
    for (const LONG height : heights)
        lineHeights.push_back(read(height)->GetLineHeight());
    for (size_t i = 0; i < std::size(heights); ++i) {
        LOGFONT lf = dejaVuFont;
        lf.lfHeight = heights[i];
        CGlyph dejaVuGlyph;
        ASSERT_TRUE(dejaVuGlyph.LoadGlyph('A', nullptr, &lf, nullptr));
        EXPECT_EQ(dejaVuGlyph.GetLineHeight(), lineHeights[i]) << heights[i];
    }
    EXPECT_NE(lineHeights[0], lineHeights[2]);
    QxRemoveFontFile("Qx Glyph Reader Face");
    EXPECT_TRUE(read(51)->IsSubstitute());
    EXPECT_EQ(substituteHeight, read(51)->GetLineHeight());
}

} // namespace

namespace {

// Every glyph of a text in a few installed faces, folded into one checksum:
// the exact bits of each vertex (kind, restart flag, point and control
// point) and of each glyph's advance and black box. The figures were taken
// from the reader as it stood before its outline path was rewritten for
// speed; any change to a coordinate, to the order of the vertices or to the
// one-contour ending shows here. Each face is named with the size of the
// file the figures came from: another version of the face is passed over.
struct OutlineChecksum
{
    std::uint64_t hash = 1469598103934665603ull;
    long vertices = 0;
    void Add(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= p[i];
            hash *= 1099511628211ull;
        }
    }
    void AddFloat(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Add(&bits, sizeof bits);
    }
    void AddInt(long v) { Add(&v, sizeof v); }
};

TEST(GlyphReaderOutlines, EveryGlyphOfATextKeepsItsVertices)
{
    // Printable ASCII, a blank, a few Latin letters and the euro sign.
    std::vector<UINT> text;
    for (UINT ch = 32; ch < 127; ++ch)
        text.push_back(ch);
    for (const UINT ch : {0xE9u, 0xDFu, 0xD8u, 0xC7u, 0x20ACu})
        text.push_back(ch);
    struct Case
    {
        const char* face;
        LONG height;
        LONG weight;
        BYTE italic;
        const char* file;   // the face file the figures came from, and its size
        std::uintmax_t fileSize;
        long vertices;
        std::uint64_t checksum;
    } cases[] = {
        // Quadratic outlines, at the cell height and at a character height.
        {"Liberation Sans", 51, 400, 0, "LiberationSans-Regular.ttf", 410712, 1818, 0x2737096b1b7aab48ull},
        {"Liberation Sans", -200, 400, 0, "LiberationSans-Regular.ttf", 410712, 1818, 0x9f80e2710866e3afull},
        {"DejaVu Serif", 51, 400, 0, "DejaVuSerif.ttf", 380660, 2149, 0x946435865c4e439cull},
        {"DejaVu Sans", 51, 700, 0, "DejaVuSans-Bold.ttf", 708920, 1728, 0x9687ebbf6f6acb0dull},
        {"Liberation Serif", 51, 400, 1, "LiberationSerif-Italic.ttf", 375632, 2163, 0xd8b2f6c562eb1824ull},
        // Cubic outlines, split into quadratic pieces.
        {"Nimbus Sans", 51, 400, 0, "NimbusSans-Regular.otf", 82264, 1868, 0x46845a7451445799ull},
        // A regular face asked for bold and italic: both made from it.
        {"Qx Outline Checksum Face", 51, 700, 1, "LiberationSans-Regular.ttf", 410712, 1818, 0x927ba2d698b4d5f9ull},
    };
    {
        const LOGFONT regular = MakeLogFont("Liberation Sans");
        COutlineFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&regular));
        ASSERT_TRUE(QxAddFontFile(font.GetFilePath(), "Qx Outline Checksum Face"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + std::to_string(c.weight)
                     + (c.italic ? " italic" : ""));
        const LOGFONT lf = MakeLogFont(c.face, c.height, c.weight, c.italic);
        COutlineFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        const std::string path = font.GetFilePath().GetString();
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (font.IsSubstitute() || path.find(c.file) == std::string::npos || error || size != c.fileSize) {
            std::printf("passed over: %s is %s (%ju bytes)\n", c.face, path.c_str(), size);
            continue;
        }
        OutlineChecksum sum;
        for (const UINT ch : text) {
            ReadGlyph r(ch, lf);
            ASSERT_TRUE(r.bLoaded) << ch;
            const GLYPHMETRICS& gm = r.glyph.GetGlyphMetrics();
            sum.AddInt(static_cast<long>(ch));
            sum.AddInt(gm.gmCellIncX);
            sum.AddInt(gm.gmCellIncY);
            sum.AddInt(static_cast<long>(gm.gmBlackBoxX));
            sum.AddInt(static_cast<long>(gm.gmBlackBoxY));
            sum.AddInt(gm.gmptGlyphOrigin.x);
            sum.AddInt(gm.gmptGlyphOrigin.y);
            sum.AddInt(r.shape.definition->GetVertexParentCount());
            for (int i = 0; i < r.shape.Count(); ++i) {
                CVertexByFrame* v = r.shape.At(i);
                const unsigned char kind[2] = {static_cast<unsigned char>(v->IsCurve() ? 1 : 0),
                                               static_cast<unsigned char>(v->IsRestart() ? 1 : 0)};
                sum.Add(kind, sizeof kind);
                sum.AddFloat(v->GetX());
                sum.AddFloat(v->GetY());
                if (v->IsCurve()) {
                    sum.AddFloat(v->GetXControl());
                    sum.AddFloat(v->GetYControl());
                }
                ++sum.vertices;
            }
        }
        EXPECT_EQ(c.vertices, sum.vertices);
        EXPECT_EQ(c.checksum, sum.hash) << std::hex << "0x" << sum.hash << "ull";
    }
    QxRemoveFontFile("Qx Outline Checksum Face");
}

} // namespace

namespace {

// An outline too large for the glyph's own room is read into room of its
// own, whole: the same bytes as the outline call writes for it into a
// buffer of the size it answers, and the same vertices as a glyph built
// from those bytes.
TEST(GlyphReaderOutlines, AnOutlineLargerThanTheGlyphsRoomIsReadWhole)
{
    const LOGFONT lf = MakeLogFont("DejaVu Sans");
    COutlineFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // The largest outline among the face's symbols and letters.
    UINT largest = 0;
    DWORD largestSize = 0;
    for (UINT ch = 0x20; ch < 0x3000; ++ch) {
        if (!font.HasGlyph(ch))
            continue;
        const DWORD size = font.GetGlyphOutline(ch, GGO_NATIVE, nullptr, 0, nullptr, nullptr);
        if (size != GDI_ERROR && size > largestSize) {
            largest = ch;
            largestSize = size;
        }
    }
    ASSERT_GT(largestSize, 4096u) << "no outline in the face is larger than a glyph's own room";
    std::vector<BYTE> expected(largestSize);
    GLYPHMETRICS metrics{};
    ASSERT_EQ(largestSize,
              font.GetGlyphOutline(largest, GGO_NATIVE, &metrics, largestSize, expected.data(), nullptr));

    ReadGlyph r(largest, lf);
    ASSERT_TRUE(r.bLoaded) << std::hex << largest;
    ASSERT_EQ(largestSize, r.glyph.m_cbBuffer);
    EXPECT_EQ(0, std::memcmp(expected.data(), r.glyph.m_lpvBuffer, largestSize));
    EXPECT_EQ(0, std::memcmp(&metrics, &r.glyph.GetGlyphMetrics(), sizeof metrics));
    HandGlyph fromBytes(expected);
    GlyphShape built;
    fromBytes.BuildVertices(built.shape.get());
    EXPECT_EQ(DescribeVertices(*built.shape, *built.definition), DescribeVertices(*r.shape.shape, *r.shape.definition));
    EXPECT_GT(r.shape.Count(), 200);
}

} // namespace
