// The EMF importer on metafiles written record by record with libuemf: what
// pens, brushes, paths and curves make of the key frame's new shapes, the
// scale of large drawings, raster records kept as BMP files of the size they
// draw at with their own pixels and placed on their destinations, and
// records whose indexes or counts run past the table or the record refused
// with a message.
#include "import/vector/ImportEmf.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "OutlineCoverage.h"
#include "platform/FontOutline.h"
#include "support/DocumentFixture.h"
#include "support/MessageLog.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <gtest/gtest.h>

#include <uemf.h>
#include <uemf_utf.h>

#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

U_COLORREF Color(int r, int g, int b)
{
    return U_COLORREF{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0};
}

U_RECTL Box(int l, int t, int r, int b)
{
    return rectl_set(point32_set(l, t), point32_set(r, b));
}

// A metafile written with libuemf's record makers.
class Emf
{
public:
    explicit Emf(int width = 1000, int height = 0)
    {
        const U_RECTL bounds = Box(0, 0, width, height > 0 ? height : width);
        Add(U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, U_SIZEL{1000, 1000}, U_SIZEL{1000, 1000}, 0));
    }
    Emf& Add(char* record)
    {
        uint32_t size = 0;
        std::memcpy(&size, record + 4, 4);
        bytes.insert(bytes.end(), record, record + size);
        std::free(record);
        return *this;
    }
    Emf& Pen(uint32_t index, uint32_t style, int width, U_COLORREF c)
    {
        return Add(U_EMRCREATEPEN_set(index, logpen_set(style, U_POINT{static_cast<int16_t>(width), 0}, c)));
    }
    Emf& Brush(uint32_t index, uint32_t style, U_COLORREF c)
    {
        return Add(U_EMRCREATEBRUSHINDIRECT_set(index, U_LOGBRUSH{style, c, 0}));
    }
    Emf& Select(uint32_t index) { return Add(U_EMRSELECTOBJECT_set(index)); }
    Emf& Polygon(std::vector<U_POINTL> points)
    {
        return Add(U_EMRPOLYGON_set(Box(0, 0, 0, 0), static_cast<uint32_t>(points.size()), points.data()));
    }
    Emf& Polyline(std::vector<U_POINTL> points)
    {
        return Add(U_EMRPOLYLINE_set(Box(0, 0, 0, 0), static_cast<uint32_t>(points.size()), points.data()));
    }
    std::vector<unsigned char> bytes;
};

const std::vector<U_POINTL> kTriangle = {{10, 10}, {110, 10}, {60, 90}};

// A shape as the test reads it: kind of outline, colours, and its vertices
// ("x,y" for corners, "x,y~cx,cy" for curves).
std::string Describe(ShapeByFrame* p)
{
    auto* s = dynamic_cast<NSidedByFrame*>(p);
    if (!s)
        return "?";
    char text[160];
    std::snprintf(text, sizeof text, "%s body=%06lx border=%06lx/%d %s:", s->IsClosed() ? "closed" : "open",
                  static_cast<unsigned long>(s->GetBodyColor()), static_cast<unsigned long>(s->GetBorderColor()),
                  s->GetBorderThickness(), s->IsFilled() ? "filled" : "unfilled");
    std::string out = text;
    for (int i = 0; i < s->GetVertexCount(); ++i) {
        const CVertexByFrame* v = s->GetVertex(i);
        if (v->IsSpline())
            std::snprintf(text, sizeof text, " %g,%g~%g,%g", v->GetX() + s->GetX(),
                          v->GetY() + s->GetY(), v->GetXControl() + s->GetX(),
                          v->GetYControl() + s->GetY());
        else
            std::snprintf(text, sizeof text, " %g,%g", v->GetX() + s->GetX(), v->GetY() + s->GetY());
        out += text;
    }
    return out;
}

// The header of the four-colour picture of the copy tests (below).
U_BITMAPINFOHEADER FourColourHeader();

class EmfImport : public qxtest::DocumentTest
{
public:
    void SetUp() override
    {
        DocumentTest::SetUp();
        Messages().Clear();
        frame = movie->GetCurrentKeyFrame();
    }
    int Import(const Emf& emf, int smoothing = 0) { return ImportInto(dir.path(), emf, smoothing); }
    int ImportInto(const QString& folder, const Emf& emf, int smoothing = 0)
    {
        CImportEmf importer(*doc, *movie, (folder + "/drawing.emf").toStdString(), folder.toStdString(),
                            smoothing);
        const int result = importer.ImportMetafile(emf.bytes.data(), emf.bytes.size());
        scale = importer.GetScale();
        return result;
    }
    // The drawing of a copy of the four-colour picture into an empty key
    // frame: its one shape, null (with the failure told) when the import
    // tells anything or makes another number of shapes.
    NSidedByFrame* ImportFourColourCopy(const QString& folder, const std::function<void(Emf&, PU_BITMAPINFO)>& draw)
    {
        ClearFrame();
        Messages().Clear();
        U_BITMAPINFO* pInfo = bitmapinfo_set(FourColourHeader(), nullptr);
        Emf emf;
        draw(emf, pInfo);
        std::free(pInfo);
        EXPECT_EQ(1, ImportInto(folder, emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(1, frame->GetShapeCount());
        return frame->GetShapeCount() == 1 ? dynamic_cast<NSidedByFrame*>(frame->GetShape(0)) : nullptr;
    }
    void ClearFrame()
    {
        while (frame->GetShapeCount() > 0) {
            ShapeByFrame* pShape = frame->GetShape(0);
            frame->RemoveShape(pShape);
            delete pShape;
        }
    }
    // One message that holds the text given, or none without one.
    static void ExpectMessage(const char* text)
    {
        if (text) {
            EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();
            EXPECT_NE(std::string::npos, Messages().Texts().find(text)) << Messages().Texts();
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        }
    }
    std::vector<std::string> Shapes() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            out.push_back(Describe(frame->GetShape(i)));
        return out;
    }

    QTemporaryDir dir;
    CKeyFrame* frame = nullptr;
    double scale = 0.0;
};

// Each drawing record with the pen and brush selected before it.
TEST_F(EmfImport, PensAndBrushesColourTheShapes)
{
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> records;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"solid brush and pen",
         [](Emf& e) { e.Brush(1, U_BS_SOLID, Color(255, 0, 0)).Select(1).Pen(2, U_PS_SOLID, 3, Color(0, 0, 255)).Select(2).Polygon(kTriangle); },
         {"closed body=0000ff border=ff0000/3 filled: 10,10 110,10 60,90"}},
        // The old pen's dashes are defined for thin pens only.
        {"null brush leaves it unfilled, a dashed pen wider than 1 keeps its colour and width",
         [](Emf& e) { e.Brush(1, U_BS_NULL, Color(9, 9, 9)).Select(1).Pen(2, U_PS_DASH, 5, Color(0, 255, 0)).Select(2).Polygon(kTriangle); },
         {"closed body=000000 border=00ff00/5 unfilled: 10,10 110,10 60,90"}},
        // As the GDI draws them: a geometric pen's dashes three widths on and
        // one off, a cosmetic pen's dots three pixels on and three off.
        {"a dashed geometric pen's border is its dashes in its colour and width, above the fill",
         [](Emf& e) {
             U_EXTLOGPEN* pPen = extlogpen_set(U_PS_GEOMETRIC | U_PS_DASH, 5, U_BS_SOLID, Color(0, 255, 0), 0, 0, nullptr);
             e.Brush(1, U_BS_SOLID, Color(255, 0, 0)).Select(1).Add(U_EMREXTCREATEPEN_set(2, nullptr, 0, nullptr, pPen)).Select(2);
             std::free(pPen);
             e.Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
         },
         {"closed body=0000ff border=00ff00/0 filled: 0,0 20,0 20,20 0,20", "open body=ffffff border=00ff00/5 unfilled: 0,0 15,0",
          "open body=ffffff border=00ff00/5 unfilled: 20,0 20,15", "open body=ffffff border=00ff00/5 unfilled: 20,20 5,20",
          "open body=ffffff border=00ff00/5 unfilled: 0,20 0,5"}},
        {"a dotted cosmetic pen's line is its dots alone",
         [](Emf& e) { e.Pen(2, U_PS_DOT, 1, Color(0, 0, 0)).Select(2).Polyline({{0, 0}, {11, 0}}); },
         {"open body=ffffff border=000000/1 unfilled: 0,0 3,0", "open body=ffffff border=000000/1 unfilled: 6,0 9,0"}},
        // The GDI carries the pattern on from one line to the next.
        {"a dotted line written as a line record a segment is dotted as one line",
         [](Emf& e) {
             e.Pen(2, U_PS_DOT, 1, Color(0, 0, 0)).Select(2).Add(U_EMRMOVETOEX_set(point32_set(0, 0)));
             e.Add(U_EMRLINETO_set(point32_set(4, 0))).Add(U_EMRLINETO_set(point32_set(11, 0)));
         },
         {"open body=ffffff border=000000/1 unfilled: 0,0 3,0", "open body=ffffff border=000000/1 unfilled: 6,0 9,0"}},
        {"a pen of its own pattern dashes by its lengths",
         [](Emf& e) {
             const U_STYLEENTRY lengths[] = {8, 2, 2, 2};
             U_EXTLOGPEN* pPen = extlogpen_set(U_PS_GEOMETRIC | U_PS_USERSTYLE, 2, U_BS_SOLID, Color(0, 0, 255), 0, 4,
                                               const_cast<U_STYLEENTRY*>(lengths));
             e.Add(U_EMREXTCREATEPEN_set(3, nullptr, 0, nullptr, pPen)).Select(3).Polyline({{0, 0}, {0, 15}});
             std::free(pPen);
         },
         {"open body=ffffff border=ff0000/2 unfilled: 0,0 0,8", "open body=ffffff border=ff0000/2 unfilled: 0,10 0,12",
          "open body=ffffff border=ff0000/2 unfilled: 0,14 0,15"}},
        {"a stock brush then a stock pen keep both",
         [](Emf& e) { e.Select(U_GRAY_BRUSH).Select(U_WHITE_PEN).Polygon(kTriangle); },
         {"closed body=7f7f7f border=ffffff/1 filled: 10,10 110,10 60,90"}},
        {"a geometric pen keeps its colour and width",
         [](Emf& e) {
             U_EXTLOGPEN* pPen = extlogpen_set(U_PS_GEOMETRIC | U_PS_ENDCAP_ROUND | U_PS_SOLID, 4, U_BS_SOLID,
                                               Color(0, 128, 0), 0, 0, nullptr);
             e.Add(U_EMREXTCREATEPEN_set(3, nullptr, 0, nullptr, pPen)).Select(3).Polyline({{0, 0}, {50, 20}});
             std::free(pPen);
         },
         {"open body=ffffff border=008000/4 unfilled: 0,0 50,20"}},
        {"a deleted pen is no pen: polylines draw black 1",
         [](Emf& e) { e.Pen(2, U_PS_SOLID, 3, Color(0, 0, 255)).Select(2).Add(U_EMRDELETEOBJECT_set(2)).Polyline({{0, 0}, {50, 20}}); },
         {"open body=ffffff border=000000/1 unfilled: 0,0 50,20"}},
        {"rectangle and ellipse without a pen have no border",
         [](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1);
             e.Add(U_EMRRECTANGLE_set(Box(10, 20, 50, 40)));
             e.Add(U_EMRELLIPSE_set(Box(0, 0, 100, 100)));
         },
         {"closed body=ff0000 border=000000/0 filled: 10,20 50,20 50,40 10,40",
          "closed body=ff0000 border=000000/0 filled: 50.5,0~29.5898,0.0182985 86.2089,14.7911~71.4102,0.0182985 "
          "101,50.5~100.982,29.5898 86.2089,86.2089~100.982,71.4102 50.5,101~71.4102,100.982 "
          "14.7911,86.2089~29.5898,100.982 0,50.5~0.0182985,71.4102 14.7911,14.7911~0.0182985,29.5898"}},
        {"a path of curves is filled with the brush",
         [](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(255, 255, 0)).Select(1).Add(U_EMRBEGINPATH_set());
             e.Add(U_EMRMOVETOEX_set(point32_set(0, 0)));
             const U_POINTL curve[] = {{40, 0}, {40, 40}, {0, 40}, {0, 20}, {0, 10}, {0, 0}};
             e.Add(U_EMRPOLYBEZIERTO_set(Box(0, 0, 0, 0), 6, curve));
             e.Add(U_EMRCLOSEFIGURE_set()).Add(U_EMRENDPATH_set()).Add(U_EMRFILLPATH_set(Box(0, 0, 40, 40)));
         },
         {"closed body=00ffff border=000000/0 filled: 30,20~30,2.5 0,40~30,37.5 0,0~0,12.5"}},
        {"an open curve starts at its first point",
         [](Emf& e) {
             e.Pen(2, U_PS_SOLID, 2, Color(255, 0, 0)).Select(2);
             const U_POINTL curve[] = {{0, 0}, {10, 30}, {30, 30}, {40, 0}};
             e.Add(U_EMRPOLYBEZIER_set(Box(0, 0, 0, 0), 4, curve));
         },
         {"open body=000000 border=0000ff/2 unfilled: 0,0 40,0~20,45"}},
        {"curves outside a path are lines of the pen, whatever the brush",
         [](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(255, 255, 0)).Select(1).Pen(2, U_PS_SOLID, 2, Color(255, 0, 0)).Select(2);
             const U_POINTL curve[] = {{0, 0}, {10, 30}, {30, 30}, {40, 0}};
             e.Add(U_EMRPOLYBEZIER_set(Box(0, 0, 0, 0), 4, curve));
             e.Add(U_EMRMOVETOEX_set(point32_set(0, 0))).Add(U_EMRPOLYBEZIERTO_set(Box(0, 0, 0, 0), 3, curve + 1));
             e.Add(U_EMREXCLUDECLIPRECT_set(Box(600, 600, 700, 700)));
             e.Add(U_EMRPOLYBEZIER_set(Box(0, 0, 0, 0), 4, curve));
         },
         {"open body=00ffff border=0000ff/2 unfilled: 0,0 40,0~20,45",
          "open body=00ffff border=0000ff/2 unfilled: 0,0 40,0~20,45",
          "open body=00ffff border=0000ff/2 unfilled: 0,0 40,0~20,45"}},
        {"curves outside a path do not extend the shape before them",
         [](Emf& e) {
             e.Polygon(kTriangle).Pen(2, U_PS_SOLID, 1, Color(0, 0, 0)).Select(2);
             const U_POINTL curve[] = {{0, 0}, {10, 30}, {30, 30}, {40, 0}};
             e.Add(U_EMRPOLYBEZIER_set(Box(0, 0, 0, 0), 4, curve));
         },
         {"open body=000000 border=000000/1 unfilled: 0,0 40,0~20,45"}},
        // Lines one after another are one shape (as plotting programs write
        // a curve or their own dashes, a segment a record, many thousand of
        // them): a line apart from the one before starts a contour of its
        // own, and any other record (here a pen chosen) a shape of its own.
        {"lines from the current position",
         [](Emf& e) {
             e.Pen(2, U_PS_SOLID, 1, Color(0, 0, 0)).Select(2).Add(U_EMRMOVETOEX_set(point32_set(5, 5)));
             e.Add(U_EMRLINETO_set(point32_set(25, 5))).Add(U_EMRLINETO_set(point32_set(25, 30)));
             e.Add(U_EMRMOVETOEX_set(point32_set(40, 5))).Add(U_EMRLINETO_set(point32_set(50, 5)));
             e.Pen(3, U_PS_SOLID, 1, Color(0, 0, 0)).Select(3).Add(U_EMRLINETO_set(point32_set(60, 5)));
         },
         {"open body=ffffff border=000000/1 unfilled: 5,5 25,5 25,30 40,5 50,5",
          "open body=ffffff border=000000/1 unfilled: 50,5 60,5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Emf emf;
        c.records(emf);
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(c.expected, Shapes());
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
    }
}

// A Bezier segment shaped like an S (its control points on either side of
// its chord) comes in as several curves that keep to it, however it is
// drawn: one control point for the whole would lie on the chord. So does
// one bent deep, as the long sides of a crescent are (from a drawing's
// Inkscape export): one control point for it lies 5 units off.
TEST_F(EmfImport, SShapedAndDeeplyBentCurvesKeepToTheirSegment)
{
    const U_POINTL segments[][4] = {{{20, 100}, {80, -60}, {200, 260}, {260, 100}},
                                    {{100, 0}, {123, 9}, {50, 144}, {21, 138}}};
    for (const U_POINTL* s : segments) {
        SCOPED_TRACE(s[1].x);
        const auto stroke = [&](Emf& e) {
            e.Pen(2, U_PS_SOLID, 2, Color(255, 0, 0)).Select(2);
            e.Add(U_EMRPOLYBEZIER_set(Box(0, 0, 0, 0), 4, s));
        };
        struct Case
        {
            const char* name;
            std::function<void(Emf&)> records;
        };
        const Case cases[] = {
            {"a curve outside a path", stroke},
            {"a curve in a filled path",
             [&](Emf& e) {
                 e.Brush(1, U_BS_SOLID, Color(255, 255, 0)).Select(1).Add(U_EMRBEGINPATH_set());
                 e.Add(U_EMRMOVETOEX_set(s[0]));
                 e.Add(U_EMRPOLYBEZIERTO_set(Box(0, 0, 0, 0), 3, s + 1));
                 e.Add(U_EMRCLOSEFIGURE_set()).Add(U_EMRENDPATH_set()).Add(U_EMRFILLPATH_set(Box(0, 0, 0, 0)));
             }},
            {"a curve under a clipping region it lies in",
             [&](Emf& e) {
                 e.Add(U_EMREXCLUDECLIPRECT_set(Box(600, 600, 700, 700)));
                 stroke(e);
             }},
        };
        // Points along the segment, close together.
        std::vector<std::pair<double, double>> along;
        for (int i = 0; i <= 2000; ++i) {
            const double t = i / 2000.0, u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            along.emplace_back(a * s[0].x + b * s[1].x + c * s[2].x + d * s[3].x,
                               a * s[0].y + b * s[1].y + c * s[2].y + d * s[3].y);
        }
        const auto distance = [&](double x, double y) {
            double best = 1e300;
            for (const auto& [px, py] : along)
                best = std::min(best, std::hypot(px - x, py - y));
            return best;
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ClearFrame();
            Emf emf;
            c.records(emf);
            EXPECT_EQ(1, Import(emf));
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            ASSERT_EQ(1, frame->GetShapeCount());
            auto* pShape = dynamic_cast<NSidedByFrame*>(frame->GetShape(0));
            ASSERT_NE(nullptr, pShape);
            // Each curve, from the vertex before it, within a unit of the
            // segment all along.
            int curves = 0;
            for (int i = 1; i < pShape->GetVertexCount(); ++i) {
                const CVertexByFrame* v = pShape->GetVertex(i);
                if (!v->IsSpline())
                    continue;
                ++curves;
                const CVertexByFrame* from = pShape->GetVertex(i - 1);
                const double x0 = from->GetX() + pShape->GetX(), y0 = from->GetY() + pShape->GetY();
                const double cx = v->GetXControl() + pShape->GetX(), cy = v->GetYControl() + pShape->GetY();
                const double x1 = v->GetX() + pShape->GetX(), y1 = v->GetY() + pShape->GetY();
                for (int k = 0; k <= 20; ++k) {
                    const double t = k / 20.0, u = 1.0 - t;
                    const double x = u * u * x0 + 2 * u * t * cx + t * t * x1;
                    const double y = u * u * y0 + 2 * u * t * cy + t * t * y1;
                    EXPECT_LT(distance(x, y), 1.0) << Describe(pShape);
                }
            }
            EXPECT_GE(curves, 2) << Describe(pShape);
        }
    }
}

// Up to 1,000 units a drawing keeps its coordinates; wider ones shrink to
// 1,000; coordinates stop at 2,000 either way.
TEST_F(EmfImport, WideDrawingsAreScaledAndCoordinatesClamped)
{
    struct Case
    {
        int width;
        int height;   // 0: as wide
        std::vector<U_POINTL> points;
        double scale;
        const char* expected;
    };
    const Case cases[] = {
        {1000, 0, {{0, 0}, {400, 0}, {0, 300}}, 1.0, "closed body=000000 border=000000/0 unfilled: 0,0 400,0 0,300"},
        {4000, 0, {{0, 0}, {2000, 0}, {0, 1200}}, 0.25, "closed body=000000 border=000000/0 unfilled: 0,0 500,0 0,300"},
        {1000, 0, {{-9000, 0}, {100, 0}, {0, 100}}, 1.0,
         "closed body=000000 border=000000/0 unfilled: -2000,0 100,0 0,100"},
        // Taller than the coordinates' limit: brought to it whole, not flattened
        // (and then fitted to the stage as every tall drawing is).
        {800, 3000, {{0, 0}, {800, 0}, {0, 3000}}, 2.0 / 3.0,
         "closed body=000000 border=000000/0 unfilled: 246.6,0 353.267,0 246.6,400"},
        {4000, 16000, {{0, 0}, {4000, 0}, {0, 16000}}, 0.125,
         "closed body=000000 border=000000/0 unfilled: 250,0 350,0 250,400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ClearFrame();
        // A pen of width 1 keeps the unfilled triangles from being taken
        // out as invisible; their own border is then 1.
        Emf emf(c.width, c.height);
        emf.Polygon(c.points);
        Import(emf);
        EXPECT_DOUBLE_EQ(c.scale, scale);
        ASSERT_EQ(0, frame->GetShapeCount()) << "invisible shapes go";
        Emf drawn(c.width, c.height);
        drawn.Pen(1, U_PS_SOLID, 1, Color(0, 0, 0)).Select(1).Polygon(c.points);
        Import(drawn);
        std::string expected = c.expected;
        expected.replace(expected.find("/0"), 2, "/1");
        EXPECT_EQ(std::vector<std::string>{expected}, Shapes());
    }
}

// Object indexes beyond the table and counts beyond the record are left
// out with one message; the records around them are imported.
TEST_F(EmfImport, RecordsRunningPastTheTableOrTheRecordAreRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> bad;
    };
    const auto withCount = [](Emf& e, uint32_t count) {
        e.Polygon(kTriangle);
        std::memcpy(e.bytes.data() + e.bytes.size() - 3 * 8 - 4, &count, 4);
    };
    const Case cases[] = {
        {"pen index past the table", [](Emf& e) { e.Pen(5000, U_PS_SOLID, 9, Color(1, 2, 3)); }},
        {"brush index past the table", [](Emf& e) { e.Brush(2048, U_BS_SOLID, Color(1, 2, 3)); }},
        {"selection past the table", [](Emf& e) { e.Select(70000); }},
        {"point count past the record", [&](Emf& e) { withCount(e, 4); }},
        {"huge point count", [&](Emf& e) { withCount(e, 0x40000000); }},
        {"polygon counts past the points",
         [](Emf& e) {
             const uint32_t counts[] = {3, 5};
             e.Add(U_EMRPOLYPOLYGON_set(Box(0, 0, 0, 0), 2, counts, 3, kTriangle.data()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        emf.Pen(1, U_PS_SOLID, 2, Color(0, 0, 0)).Select(1);
        c.bad(emf);
        emf.Polyline({{0, 0}, {9, 9}});
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(std::vector<std::string>{"open body=ffffff border=000000/2 unfilled: 0,0 9,9"}, Shapes());
        EXPECT_EQ(CString("Damaged records left out: 1."), Messages().Last());
    }
    // A record whose size runs past the file ends the walk with the
    // shapes made so far.
    ClearFrame();
    Messages().Clear();
    Emf cut;
    cut.Polyline({{0, 0}, {9, 9}}).Polyline({{1, 1}, {5, 5}});
    cut.bytes.resize(cut.bytes.size() - 4);
    EXPECT_EQ(1, Import(cut));
    EXPECT_EQ(1, frame->GetShapeCount());
    EXPECT_NE(std::string::npos, std::string(Messages().Last()).find("File is damaged."));
}

// A raster record becomes a BMP file of the size it draws at, its own
// bitmap's pixels stretched or cut to that size (white where it has none),
// and a rectangle of that size filled with it; the invisible rectangle after
// it places it.
TEST_F(EmfImport, RasterRecordsKeepTheirPixelsAtTheSizeTheyDraw)
{
    // 2 x 2 pixels, 24 bits, rows bottom-up and padded to 4 bytes: red,
    // green on the lower row, blue, white on the upper one.
    static const unsigned char kPixels[] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    char* const bits = reinterpret_cast<char*>(const_cast<unsigned char*>(kPixels));
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, sizeof kPixels, 0, 0, 0, 0);
    const U_XFORM identity{1, 0, 0, 1, 0, 0};
    const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), W = qRgb(255, 255, 255);
    struct Probe
    {
        int x, y;
        QRgb color;
    };
    struct Case
    {
        const char* name;
        char* (*record)(PU_BITMAPINFO info, char* bits, const U_XFORM& identity);
        QSize size;
        std::vector<Probe> probes;
    };
    const Case kCases[] = {
        {"stretched DIB bits take the destination size",
         [](PU_BITMAPINFO info, char* px, const U_XFORM&) {
             return U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(20, 20), point32_set(0, 0),
                                           point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof kPixels, px);
         },
         {20, 20},
         {{0, 0, B}, {9, 9, B}, {10, 0, W}, {19, 9, W}, {0, 10, R}, {9, 19, R}, {10, 10, G}, {19, 19, G}}},
        {"a stretched copy takes the destination size",
         [](PU_BITMAPINFO info, char* px, const U_XFORM& xf) {
             return U_EMRSTRETCHBLT_set(Box(0, 0, 0, 0), point32_set(5, 5), point32_set(4, 6), point32_set(0, 0),
                                        point32_set(2, 2), xf, Color(0, 0, 0), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                        sizeof kPixels, px);
         },
         {4, 6},
         {{0, 0, B}, {3, 2, W}, {1, 3, R}, {3, 5, G}}},
        {"a copy takes the destination size, white past the source",
         [](PU_BITMAPINFO info, char* px, const U_XFORM& xf) {
             return U_EMRBITBLT_set(Box(0, 0, 0, 0), point32_set(5, 5), point32_set(3, 2), point32_set(0, 0), xf,
                                    Color(0, 0, 0), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof kPixels, px);
         },
         {3, 2},
         {{0, 0, B}, {1, 0, W}, {2, 0, W}, {0, 1, R}, {1, 1, G}, {2, 1, W}}},
        {"a copy without a source is white",
         [](PU_BITMAPINFO, char*, const U_XFORM& xf) {
             return U_EMRBITBLT_set(Box(0, 0, 0, 0), point32_set(5, 5), point32_set(5, 4), point32_set(0, 0), xf,
                                    Color(0, 0, 0), U_DIB_RGB_COLORS, U_WHITENESS, nullptr, 0, nullptr);
         },
         {5, 4},
         {{0, 0, W}, {4, 3, W}, {2, 1, W}}},
        {"DIB bits set on the device take the source size, from the lower left",
         [](PU_BITMAPINFO info, char* px, const U_XFORM&) {
             return U_EMRSETDIBITSTODEVICE_set(Box(0, 0, 0, 0), point32_set(5, 5), point32_set(1, 0),
                                               point32_set(1, 1), U_DIB_RGB_COLORS, 0, 2, info, sizeof kPixels, px);
         },
         {1, 1},
         {{0, 0, G}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        QTemporaryDir folder;
        U_BITMAPINFO* pInfo = bitmapinfo_set(header, nullptr);
        Emf emf;
        emf.Add(c.record(pInfo, bits, identity));
        std::free(pInfo);
        emf.Select(U_NULL_PEN).Select(U_NULL_BRUSH).Add(U_EMRRECTANGLE_set(Box(50, 60, 52, 62)));
        EXPECT_EQ(1, ImportInto(folder.path(), emf));

        const QImage written(folder.path() + "/drawing_Img0.bmp");
        ASSERT_EQ(c.size, written.size());
        for (const Probe& probe : c.probes)
            EXPECT_EQ(probe.color, written.pixel(probe.x, probe.y)) << probe.x << "," << probe.y;

        ASSERT_EQ(1, frame->GetShapeCount());
        auto* pShape = dynamic_cast<NSidedByFrame*>(frame->GetShape(0));
        ASSERT_NE(nullptr, pShape);
        const int right = 50 + c.size.width(), bottom = 60 + c.size.height();
        EXPECT_EQ("closed body=ffffff border=000000/0 filled: 50,60 " + std::to_string(right) + ",60 " +
                      std::to_string(right) + "," + std::to_string(bottom) + " 50," + std::to_string(bottom),
                  Describe(pShape));
        CShapeBitmap* pBitmap = pShape->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(nullptr, pBitmap);
        EXPECT_EQ(c.size, QSize(pBitmap->GetWidth(), pBitmap->GetHeight()));

        // A second import never writes over the first one's image.
        ClearFrame();
        EXPECT_EQ(1, ImportInto(folder.path(), emf));
        EXPECT_EQ(c.size, QImage(folder.path() + "/drawing_Img1.bmp").size());
    }
}

// Pictures land on their records' destinations, through the world
// transform and the mapping, when no invisible shape follows to place
// them: at (200, 100), 50 x 30, the middle two columns of a 4 x 2 source
// whether its rows are stored from the bottom or the top, turned over by a
// negative extent, upright under a mapping whose y axis points up.
TEST_F(EmfImport, PicturesLandOnTheirDestinationsWithTheirOwnPixels)
{
    // 4 x 2 pixels, 24 bits (rows of 12 bytes): red, green, blue, white
    // on the upper row; black, cyan, magenta, yellow on the lower one.
    static const unsigned char kUpper[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    static const unsigned char kLower[] = {0, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 255};
    std::vector<char> bottomUp(std::begin(kLower), std::end(kLower));
    bottomUp.insert(bottomUp.end(), std::begin(kUpper), std::end(kUpper));
    std::vector<char> topDown(std::begin(kUpper), std::end(kUpper));
    topDown.insert(topDown.end(), std::begin(kLower), std::end(kLower));
    const QRgb G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), C = qRgb(0, 255, 255), M = qRgb(255, 0, 255);
    const U_XFORM identity{1, 0, 0, 1, 0, 0};
    struct Case
    {
        const char* name;
        bool bTopDown;
        std::function<void(Emf&, PU_BITMAPINFO, char*)> draw;
        QSize size;
        // The picture's quarters: upper left, upper right, lower left,
        // lower right.
        std::array<QRgb, 4> quarters;
    };
    const auto stretched = [](int x, int y, int cx, int cy) {
        return [=](Emf& e, PU_BITMAPINFO info, char* px) {
            e.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(x, y), point32_set(cx, cy), point32_set(1, 0),
                                         point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, 24, px));
        };
    };
    const Case kCases[] = {
        {"stretched DIB bits stored from the bottom", false, stretched(200, 100, 50, 30), {50, 30}, {G, B, C, M}},
        {"stretched DIB bits stored from the top", true, stretched(200, 100, 50, 30), {50, 30}, {G, B, C, M}},
        {"a negative width turns the columns over", false, stretched(250, 100, -50, 30), {50, 30}, {B, G, M, C}},
        {"a negative height turns the rows over", true, stretched(200, 130, 50, -30), {50, 30}, {C, M, G, B}},
        {"a stretched copy",
         false,
         [&](Emf& e, PU_BITMAPINFO info, char* px) {
             e.Add(U_EMRSTRETCHBLT_set(Box(0, 0, 0, 0), point32_set(200, 100), point32_set(50, 30), point32_set(1, 0),
                                       point32_set(2, 2), identity, Color(0, 0, 0), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                       24, px));
         },
         {50, 30},
         {G, B, C, M}},
        {"through a world transform that halves and moves",
         false,
         [&](Emf& e, PU_BITMAPINFO info, char* px) {
             e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{0.5f, 0, 0, 0.5f, 100, 50}));
             stretched(200, 100, 100, 60)(e, info, px);
         },
         {50, 30},
         {G, B, C, M}},
        {"under a mapping whose y axis points up, upright from a negative height",
         true,
         [&](Emf& e, PU_BITMAPINFO info, char* px) {
             e.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC)).Add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{1, -1}));
             e.Add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{1, 1}));
             stretched(200, -100, 50, -30)(e, info, px);
         },
         {50, 30},
         {G, B, C, M}},
        {"DIB bits set on the device at the source's size",
         false,
         [](Emf& e, PU_BITMAPINFO info, char* px) {
             e.Add(U_EMRSETDIBITSTODEVICE_set(Box(0, 0, 0, 0), point32_set(200, 100), point32_set(1, 0),
                                              point32_set(2, 2), U_DIB_RGB_COLORS, 0, 2, info, 24, px));
         },
         {2, 2},
         {G, B, C, M}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        QTemporaryDir folder;
        const U_BITMAPINFOHEADER header =
            bitmapinfoheader_set(4, c.bTopDown ? -2 : 2, 1, 24, U_BI_RGB, 24, 0, 0, 0, 0);
        U_BITMAPINFO* pInfo = bitmapinfo_set(header, nullptr);
        std::vector<char> bits = c.bTopDown ? topDown : bottomUp;
        Emf emf;
        c.draw(emf, pInfo, bits.data());
        std::free(pInfo);
        EXPECT_EQ(1, ImportInto(folder.path(), emf));

        ASSERT_EQ(1, frame->GetShapeCount());
        auto* pShape = dynamic_cast<NSidedByFrame*>(frame->GetShape(0));
        ASSERT_NE(nullptr, pShape);
        const int right = 200 + c.size.width(), bottom = 100 + c.size.height();
        EXPECT_EQ("closed body=ffffff border=000000/0 filled: 200,100 " + std::to_string(right) + ",100 " +
                      std::to_string(right) + "," + std::to_string(bottom) + " 200," + std::to_string(bottom),
                  Describe(pShape));
        // The picture's fill sits where the shape is.
        EXPECT_FLOAT_EQ(200.0f, pShape->GetBitmapTx());
        EXPECT_FLOAT_EQ(100.0f, pShape->GetBitmapTy());
        CShapeBitmap* pBitmap = pShape->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(nullptr, pBitmap);
        EXPECT_EQ(c.size, QSize(pBitmap->GetWidth(), pBitmap->GetHeight()));
        const QImage written(folder.path() + "/drawing_Img0.bmp");
        ASSERT_EQ(c.size, written.size());
        const int w = c.size.width(), h = c.size.height();
        const std::array<QPoint, 4> corners = {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)};
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_EQ(c.quarters[i], written.pixel(corners[i])) << "quarter " << i;
        if (w > 2) {
            // Each quarter whole: the pixels beside the middle lines.
            EXPECT_EQ(c.quarters[0], written.pixel(w / 2 - 1, h / 2 - 1));
            EXPECT_EQ(c.quarters[3], written.pixel(w / 2, h / 2));
        }
    }

    // A clipping rectangle over the destination's upper left quarter cuts
    // the picture where it lands.
    ClearFrame();
    QTemporaryDir folder;
    U_BITMAPINFO* pInfo = bitmapinfo_set(bitmapinfoheader_set(4, 2, 1, 24, U_BI_RGB, 24, 0, 0, 0, 0), nullptr);
    Emf emf;
    emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(200, 100, 225, 115)));
    stretched(200, 100, 50, 30)(emf, pInfo, bottomUp.data());
    std::free(pInfo);
    EXPECT_EQ(1, ImportInto(folder.path(), emf));
    ASSERT_EQ(1, frame->GetShapeCount());
    auto* pShape = dynamic_cast<NSidedByFrame*>(frame->GetShape(0));
    ASSERT_NE(nullptr, pShape);
    EXPECT_EQ("closed body=ffffff border=000000/0 filled: 200,100 225,100 225,115 200,115", Describe(pShape));
    EXPECT_FLOAT_EQ(200.0f, pShape->GetBitmapTx());
    EXPECT_FLOAT_EQ(100.0f, pShape->GetBitmapTy());
}

// How many contours an outline has (vertices with the restart mark), at
// least one; its bounds.
int ContourCount(ShapeByFrame* p)
{
    int n = 0;
    for (int i = 0; i < p->GetVertexCount(); ++i)
        n += p->GetVertex(i)->IsRestart() ? 1 : 0;
    return std::max(n, 1);
}

// A plot's own dashes, each a line of a move and a line record, more of
// them than a key frame holds shapes: all come in, as contours of a few
// lines, with no word of shapes left out.
TEST_F(EmfImport, LinesApartInOnePenAreContoursOfOneShape)
{
    Emf emf;
    emf.Pen(2, U_PS_SOLID, 1, Color(0, 0, 255)).Select(2);
    constexpr int kDashes = 5000;
    for (int i = 0; i < kDashes; ++i) {
        const int x = (i % 100) * 10, y = (i / 100) * 10;
        emf.Add(U_EMRMOVETOEX_set(point32_set(x, y))).Add(U_EMRLINETO_set(point32_set(x + 5, y)));
    }
    EXPECT_EQ(1, Import(emf));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    int contours = 0;
    for (int i = 0; i < frame->GetShapeCount(); ++i) {
        auto* pShape = dynamic_cast<NSidedByFrame*>(frame->GetShape(i));
        ASSERT_NE(nullptr, pShape);
        EXPECT_FALSE(pShape->IsClosed());
        // Each contour after the first starts at a vertex of the mark.
        int own = 1;
        for (int k = 1; k < pShape->GetVertexCount(); ++k)
            own += pShape->GetVertex(k)->IsRestart() ? 1 : 0;
        EXPECT_EQ(2 * own, pShape->GetVertexCount());
        contours += own;
    }
    EXPECT_EQ(kDashes, contours);
    EXPECT_LE(frame->GetShapeCount(), 10);

    // With the pen chosen again before each, each is a shape of its own:
    // past the shapes a key frame holds the rest is left out, which is said.
    ClearFrame();
    Messages().Clear();
    Emf chosen;
    chosen.Pen(2, U_PS_SOLID, 1, Color(0, 0, 255));
    for (int i = 0; i < kDashes; ++i) {
        const int x = (i % 100) * 10, y = (i / 100) * 10;
        chosen.Select(2).Add(U_EMRMOVETOEX_set(point32_set(x, y))).Add(U_EMRLINETO_set(point32_set(x + 5, y)));
    }
    EXPECT_EQ(1, Import(chosen));
    EXPECT_EQ(4096, frame->GetShapeCount());
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(CString("Too many shapes so some not imported."), Messages().Last());
}

std::vector<float> BoundsOf(ShapeByFrame* p)
{
    float l = 0, t = 0, r = 0, b = 0;
    p->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return {l, t, r, b};
}

// The records that set the device context: holes of poly-polygons and of
// filled paths, mappings, saved contexts, world transforms, clipping, pen
// widths through the mapping, texts.
TEST_F(EmfImport, ShapesFollowTheDeviceContext)
{
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> records;
        std::function<void(EmfImport&)> check;
    };
    const U_POINTL ring[] = {{100, 100}, {900, 100}, {900, 900}, {100, 900}, {300, 300}, {300, 700}, {700, 700}, {700, 300}};
    const uint32_t counts[] = {4, 4};
    const auto text = [](Emf& e, const char* utf8, int x, int y) {
        size_t length = 0;
        uint16_t* units = U_Utf8ToUtf16le(utf8, 0, &length);
        std::vector<uint32_t> advances(length, 20);
        char* body = emrtext_set(point32_set(x, y), static_cast<uint32_t>(length), 2, units, U_ETO_NONE,
                                 Box(0, 0, 0, 0), advances.data());
        e.Add(U_EMREXTTEXTOUTW_set(Box(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
        std::free(units);
    };
    const Case cases[] = {
        {"a poly-polygon's inner polygon is a hole of one shape",
         [&](Emf& e) { e.Brush(1, U_BS_SOLID, Color(0, 128, 0)).Select(1).Add(U_EMRPOLYPOLYGON_set(Box(0, 0, 0, 0), 2, counts, 8, ring)); },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_EQ(2, ContourCount(t.frame->GetShape(0)));
             EXPECT_TRUE(t.frame->GetShape(0)->IsFilled());
         }},
        {"a filled path of two figures is one shape with a hole",
         [&](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(0, 0, 200)).Select(1).Add(U_EMRBEGINPATH_set());
             for (int f = 0; f < 2; ++f) {
                 e.Add(U_EMRMOVETOEX_set(ring[4 * f]));
                 for (int i = 1; i < 4; ++i)
                     e.Add(U_EMRLINETO_set(ring[4 * f + i]));
                 e.Add(U_EMRCLOSEFIGURE_set());
             }
             e.Add(U_EMRENDPATH_set()).Add(U_EMRFILLPATH_set(Box(0, 0, 1000, 1000)));
         },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_EQ(2, ContourCount(t.frame->GetShape(0)));
             EXPECT_EQ(RGB(0, 0, 200), t.frame->GetShape(0)->GetBodyColor());
             EXPECT_EQ(0, t.frame->GetShape(0)->GetBorderThickness());
         }},
        {"the window and viewport scale the drawing and the pen",
         [](Emf& e) {
             e.Add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC)).Add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{2540, 2540}));
             e.Add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{96, 96})).Pen(1, U_PS_SOLID, 106, Color(0, 0, 0)).Select(1);
             e.Polyline({{0, 0}, {2540, 0}});
         },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             const std::vector<float> b = BoundsOf(t.frame->GetShape(0));
             EXPECT_NEAR(96.0f, b[2] - b[0], 0.01f);
             EXPECT_EQ(4, t.frame->GetShape(0)->GetBorderThickness());
         }},
        {"a context saved and restored takes its window origin back",
         [](Emf& e) {
             e.Pen(1, U_PS_SOLID, 1, Color(0, 0, 0)).Select(1).Add(U_EMRSAVEDC_set());
             e.Add(U_EMRSETWINDOWORGEX_set(point32_set(-300, 0))).Polyline({{0, 0}, {10, 0}});
             e.Add(U_EMRRESTOREDC_set(-1)).Polyline({{0, 0}, {10, 0}});
         },
         [](EmfImport& t) {
             ASSERT_EQ(2, t.frame->GetShapeCount());
             EXPECT_NEAR(300.0f, BoundsOf(t.frame->GetShape(0))[0], 0.01f);
             EXPECT_NEAR(0.0f, BoundsOf(t.frame->GetShape(1))[0], 0.01f);
         }},
        {"a world transform moves and scales what follows",
         [](Emf& e) {
             e.Pen(1, U_PS_SOLID, 2, Color(0, 0, 0)).Select(1);
             e.Add(U_EMRMODIFYWORLDTRANSFORM_set(U_XFORM{2, 0, 0, 2, 50, 20}, U_MWT_LEFTMULTIPLY));
             e.Polyline({{0, 0}, {100, 0}});
         },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             const std::vector<float> b = BoundsOf(t.frame->GetShape(0));
             EXPECT_NEAR(50.0f, b[0], 0.01f);
             EXPECT_NEAR(200.0f, b[2] - b[0], 0.01f);
             EXPECT_EQ(4, t.frame->GetShape(0)->GetBorderThickness());
         }},
        {"the clipping rectangle cuts polygons",
         [](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(1, 2, 3)).Select(1).Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100)));
             e.Polygon({{-50, -50}, {150, -50}, {150, 150}, {-50, 150}});
         },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_EQ((std::vector<float>{0, 0, 100, 100}), BoundsOf(t.frame->GetShape(0)));
         }},
        {"a width-0 pen is the thinnest line",
         [](Emf& e) { e.Pen(1, U_PS_SOLID, 0, Color(0, 0, 255)).Select(1).Polyline({{0, 0}, {50, 0}}); },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             EXPECT_EQ(1, t.frame->GetShape(0)->GetBorderThickness());
         }},
        {"a text record is a text in the text colour",
         [&](Emf& e) {
             U_LOGFONT font = logfont_set(-40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
             size_t n = 0;
             uint16_t* face = U_Utf8ToUtf16le("DejaVu Sans", 0, &n);
             std::memcpy(font.lfFaceName, face, 2 * std::min<size_t>(n, U_LF_FACESIZE - 1));
             std::free(face);
             e.Add(U_EMREXTCREATEFONTINDIRECTW_set(3, reinterpret_cast<const char*>(&font), nullptr)).Select(3);
             e.Add(U_EMRSETTEXTCOLOR_set(Color(0, 0, 255))).Add(U_EMRSETTEXTALIGN_set(U_TA_BASELINE));
             text(e, "Größe", 100, 200);
         },
         [](EmfImport& t) {
             ASSERT_EQ(1, t.frame->GetShapeCount());
             auto* pText = dynamic_cast<CTextByFrame*>(t.frame->GetShape(0));
             ASSERT_NE(nullptr, pText);
             EXPECT_EQ(RGB(0, 0, 255), pText->GetBodyColor());
             auto* pDef = dynamic_cast<CShapeText*>(pText->GetParentShape());
             ASSERT_NE(nullptr, pDef);
             EXPECT_EQ(CString("Größe"), pDef->GetStoredText());
             const std::vector<float> b = BoundsOf(pText);
             EXPECT_NEAR(100.0f, b[0], 3.0f);
             EXPECT_LT(b[1], 200.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        c.records(emf);
        EXPECT_EQ(1, Import(emf));
        c.check(*this);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Last();
    }
}

// The crafted files of the fuzz seeds: images whose destinations would
// take gigabytes are left out past a limit, said once; 100,000 line records
// one after another come in whole as lines of 1,000 vertices each.
TEST_F(EmfImport, CraftedFilesEndWithWhatFits)
{
    struct Case
    {
        const char* file;
        int most;              // shapes other than masks
        const char* message;   // null: none
    };
    const Case cases[] = {
        {"raster-destinations-huge.emf", 4, "Images too large for the import were left out."},
        {"line-records-100000.emf", 101, nullptr},
        // A region of 50,000 rectangles: its union is more than one mask
        // shape holds, so it masks in 128 parts, a copy of the ellipse
        // under each but the first.
        {"region-rectangles-50000.emf", 128, nullptr},
        // 300 regions of 200 combined by turns, an ellipse drawn under each
        // combination: each is followed, the ellipses under masks.
        {"region-records-combined.emf", 300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ClearFrame();
        Messages().Clear();
        QTemporaryDir folder;
        std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/../../fuzz/seeds/emf/" + c.file, std::ios::binary);
        Emf emf;
        emf.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(emf.bytes.size(), 1000u);
        ImportInto(folder.path(), emf);
        int shapes = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            shapes += frame->GetShape(i)->IsMask() ? 0 : 1;
        EXPECT_EQ(c.most, shapes);
        if (!c.message) {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        } else {
            ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
            EXPECT_EQ(CString(c.message), Messages().Last());
        }
        // What was written stays within the limit of pixels.
        long long written = 0;
        for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files))
            written += info.size();
        EXPECT_LE(written, 4 * CImportEmf::kMaxImportPixels + 4096);
    }
}

} // namespace

namespace {

struct OutlinePoint
{
    double x, y, cx, cy;
    bool bCurve;
};

// The vertices of an outline shape where the stage shows them.
std::vector<OutlinePoint> OutlineOf(ShapeByFrame* p)
{
    std::vector<OutlinePoint> out;
    auto* s = dynamic_cast<NSidedByFrame*>(p);
    if (!s)
        return out;
    for (int i = 0; i < s->GetVertexCount(); ++i) {
        const CVertexByFrame* v = s->GetVertex(i);
        out.push_back({v->GetX() + s->GetX(), v->GetY() + s->GetY(), v->GetXControl() + s->GetX(),
                       v->GetYControl() + s->GetY(), v->IsSpline() != 0});
    }
    return out;
}

// Points along each curve vertex's segment (from the vertex before it),
// the segment's start first: the curved part of an outline.
std::vector<std::pair<double, double>> CurveSamples(const std::vector<OutlinePoint>& v)
{
    std::vector<std::pair<double, double>> out;
    for (size_t i = 1; i < v.size(); ++i) {
        if (!v[i].bCurve)
            continue;
        const OutlinePoint& a = v[i - 1];
        if (out.empty())
            out.push_back({a.x, a.y});
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1.0 - t;
            out.push_back({u * u * a.x + 2 * u * t * v[i].cx + t * t * v[i].x,
                           u * u * a.y + 2 * u * t * v[i].cy + t * t * v[i].y});
        }
    }
    return out;
}

Emf& Raw(Emf& e, uint32_t type, const std::vector<uint32_t>& words)
{
    std::vector<uint32_t> record{type, static_cast<uint32_t>(8 + 4 * words.size())};
    record.insert(record.end(), words.begin(), words.end());
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data());
    e.bytes.insert(e.bytes.end(), bytes, bytes + 4 * record.size());
    return e;
}

U_POINTL Pt(int x, int y)
{
    return point32_set(x, y);
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

} // namespace

// Each arc record as curves on its ellipse: where the rays from the centre
// through its start and end points meet the ellipse, the way the arc
// direction turns (counterclockwise on the screen unless set clockwise),
// what pies, chords, "to" arcs and angle arcs add to the arc. The expected
// sweep comes from the record's geometry; the outline's curves are sampled
// and must stay on the ellipse, within the sweep, and turn through all of
// it.
TEST_F(EmfImport, ArcRecordsAreCurvesOnTheirEllipse)
{
    const U_RECTL box = Box(100, 50, 300, 150);   // centre (200, 100), radii 100 and 50
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> records;
        double cx, cy, rx, ry;
        double startDeg, sweepDeg;   // positive: counterclockwise on the screen
        bool bClosed;
        std::vector<std::pair<double, double>> before;   // corners before the arc
    };
    const Case cases[] = {
        {"an arc from the right to the top, counterclockwise",
         [&](Emf& e) { e.Add(U_EMRARC_set(box, Pt(300, 100), Pt(200, 0))); }, 200, 100, 100, 50, 0, 90, false, {}},
        {"the same arc clockwise goes the long way round",
         [&](Emf& e) { e.Add(U_EMRSETARCDIRECTION_set(U_AD_CLOCKWISE)).Add(U_EMRARC_set(box, Pt(300, 100), Pt(200, 0))); },
         200, 100, 100, 50, 0, -270, false, {}},
        {"a start point off the ellipse counts by its ray",
         [&](Emf& e) { e.Add(U_EMRARC_set(box, Pt(400, 0), Pt(0, 100))); }, 200, 100, 100, 50, 45, 135, false, {}},
        {"the same start and end ray make the whole ellipse",
         [&](Emf& e) { e.Add(U_EMRARC_set(box, Pt(300, 100), Pt(300, 100))); }, 200, 100, 100, 50, 0, 360, false, {}},
        {"a pie is closed through the centre",
         [&](Emf& e) { e.Add(U_EMRPIE_set(box, Pt(300, 100), Pt(100, 100))); }, 200, 100, 100, 50, 0, 180, true,
         {{200, 100}}},
        {"a clockwise pie takes the other half",
         [&](Emf& e) { e.Add(U_EMRSETARCDIRECTION_set(U_AD_CLOCKWISE)).Add(U_EMRPIE_set(box, Pt(300, 100), Pt(100, 100))); },
         200, 100, 100, 50, 0, -180, true, {{200, 100}}},
        {"a chord is closed by the line from its end to its start",
         [&](Emf& e) { e.Add(U_EMRCHORD_set(box, Pt(100, 100), Pt(300, 100))); }, 200, 100, 100, 50, 180, 180, true,
         {}},
        {"an arc-to draws from the current position",
         [&](Emf& e) { e.Add(U_EMRMOVETOEX_set(Pt(20, 20))).Add(U_EMRARCTO_set(box, Pt(200, 200), Pt(300, 100))); },
         200, 100, 100, 50, 270, 90, false, {{20, 20}}},
        {"an angle arc of a circle from the current position",
         [&](Emf& e) { e.Add(U_EMRMOVETOEX_set(Pt(20, 250))).Add(U_EMRANGLEARC_set(Pt(200, 250), 50, 30.0f, 120.0f)); },
         200, 250, 50, 50, 30, 120, false, {{20, 250}}},
        {"an angle arc of a negative sweep turns clockwise",
         [&](Emf& e) { e.Add(U_EMRMOVETOEX_set(Pt(250, 250))).Add(U_EMRANGLEARC_set(Pt(200, 250), 50, 0.0f, -90.0f)); },
         200, 250, 50, 50, 0, -90, false, {{250, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Emf emf;
        emf.Pen(1, U_PS_SOLID, 2, Color(0, 0, 160)).Select(1).Brush(2, U_BS_SOLID, Color(200, 0, 0)).Select(2);
        c.records(emf);
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        ShapeByFrame* pShape = frame->GetShape(0);
        EXPECT_EQ(c.bClosed, dynamic_cast<NSidedByFrame*>(pShape)->IsClosed() != 0) << Describe(pShape);
        EXPECT_EQ(c.bClosed, pShape->IsFilled() != 0);
        EXPECT_EQ(RGB(0, 0, 160), pShape->GetBorderColor());
        const std::vector<OutlinePoint> v = OutlineOf(pShape);
        ASSERT_GT(v.size(), c.before.size() + 1);
        for (size_t i = 0; i < c.before.size(); ++i) {
            EXPECT_NEAR(c.before[i].first, v[i].x, 0.01);
            EXPECT_NEAR(c.before[i].second, v[i].y, 0.01);
        }
        const std::vector<std::pair<double, double>> samples = CurveSamples(v);
        ASSERT_GT(samples.size(), 2u);
        // The parameter angle of a point of the ellipse, counterclockwise
        // with y downwards.
        const auto angle = [&](const std::pair<double, double>& p) {
            return std::atan2(-(p.second - c.cy) / c.ry, (p.first - c.cx) / c.rx) / kDegree;
        };
        const auto expectAt = [&](const std::pair<double, double>& p, double deg) {
            EXPECT_NEAR(c.cx + c.rx * std::cos(deg * kDegree), p.first, 0.05);
            EXPECT_NEAR(c.cy - c.ry * std::sin(deg * kDegree), p.second, 0.05);
        };
        expectAt(samples.front(), c.startDeg);
        expectAt(samples.back(), c.startDeg + c.sweepDeg);
        double turned = 0.0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double dx = (samples[i].first - c.cx) / c.rx, dy = (samples[i].second - c.cy) / c.ry;
            EXPECT_NEAR(1.0, std::sqrt(dx * dx + dy * dy), 0.002) << "sample " << i;
            if (i > 0) {
                double step = angle(samples[i]) - angle(samples[i - 1]);
                step -= 360.0 * std::round(step / 360.0);
                turned += step;
            }
        }
        EXPECT_NEAR(c.sweepDeg, turned, 1.0);
    }
}

// A rounded rectangle: the box, its sides straight and each corner a
// quarter of the ellipse of the record's width and height.
TEST_F(EmfImport, RoundedRectanglesRoundTheirCornersByTheRecordsEllipse)
{
    Emf emf;
    emf.Brush(1, U_BS_SOLID, Color(0, 160, 0)).Select(1);
    emf.Add(U_EMRROUNDRECT_set(Box(20, 30, 220, 130), U_SIZEL{60, 40}));
    EXPECT_EQ(1, Import(emf));
    ASSERT_EQ(1, frame->GetShapeCount());
    ShapeByFrame* pShape = frame->GetShape(0);
    EXPECT_TRUE(dynamic_cast<NSidedByFrame*>(pShape)->IsClosed());
    EXPECT_EQ(RGB(0, 160, 0), pShape->GetBodyColor());
    const std::vector<float> b = BoundsOf(pShape);
    EXPECT_NEAR(20.0f, b[0], 0.5f);
    EXPECT_NEAR(30.0f, b[1], 0.5f);
    EXPECT_NEAR(220.0f, b[2], 0.5f);
    EXPECT_NEAR(130.0f, b[3], 0.5f);
    const std::vector<OutlinePoint> v = OutlineOf(pShape);
    int corners = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const OutlinePoint& a = v[(i + v.size() - 1) % v.size()];
        if (!v[i].bCurve) {
            // A straight side: along the box's edge, between two corners.
            ++corners;
            EXPECT_TRUE(a.x == v[i].x || a.y == v[i].y) << Describe(pShape);
            continue;
        }
        // Each curve's ends and middle lie on its corner's ellipse, of
        // radii 30 and 20, at the corner's side of the centre.
        const double mx = 0.25 * a.x + 0.5 * v[i].cx + 0.25 * v[i].x;
        const double my = 0.25 * a.y + 0.5 * v[i].cy + 0.25 * v[i].y;
        const double ccx = (mx < 120 ? 20 + 30 : 220 - 30), ccy = (my < 80 ? 30 + 20 : 130 - 20);
        for (const auto& [x, y] : {std::pair{a.x, a.y}, {mx, my}, {v[i].x, v[i].y}})
            EXPECT_NEAR(1.0, std::hypot((x - ccx) / 30.0, (y - ccy) / 20.0), 0.002) << Describe(pShape);
        EXPECT_TRUE((mx < ccx) == (ccx < 120) && (my < ccy) == (ccy < 80));
    }
    EXPECT_EQ(4, corners);
}

// Palette-indexed colours of pens, brushes and texts are the entries of the
// palette selected when they draw; entries set later change what follows;
// without a palette of the file's the system's default one gives them.
TEST_F(EmfImport, PaletteIndexedColoursTakeTheSelectedPalettesEntries)
{
    const auto entry = [](int r, int g, int b) { return static_cast<uint32_t>(r | g << 8 | b << 16); };
    Emf emf;
    // Brush 5 of palette entry 1, pen 6 of entry 0.
    emf.Brush(5, U_BS_SOLID, U_COLORREF{1, 0, 0, 1}).Pen(6, U_PS_SOLID, 3, U_COLORREF{0, 0, 0, 1});
    emf.Select(5).Select(6);
    emf.Add(U_EMRRECTANGLE_set(Box(0, 0, 10, 10)));
    Raw(emf, U_EMR_CREATEPALETTE, {4, 0x300u | 2u << 16, entry(0, 0, 255), entry(255, 140, 0)});
    emf.Add(U_EMRSELECTPALETTE_set(4)).Add(U_EMRREALIZEPALETTE_set());
    emf.Add(U_EMRRECTANGLE_set(Box(20, 0, 30, 10)));
    Raw(emf, U_EMR_SETPALETTEENTRIES, {4, 1, 1, entry(10, 200, 30)});
    emf.Add(U_EMRRECTANGLE_set(Box(40, 0, 50, 10)));
    emf.Add(U_EMRSELECTPALETTE_set(U_STOCK_OBJECT | 15));
    emf.Add(U_EMRRECTANGLE_set(Box(60, 0, 70, 10)));
    EXPECT_EQ(1, Import(emf));
    ASSERT_EQ(4, frame->GetShapeCount());
    const COLORREF body[] = {RGB(128, 0, 0), RGB(255, 140, 0), RGB(10, 200, 30), RGB(128, 0, 0)};
    const COLORREF border[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(body[i], frame->GetShape(i)->GetBodyColor());
        EXPECT_EQ(border[i], frame->GetShape(i)->GetBorderColor());
    }
}

// A text turns about its reference point by its font's escapement,
// counterclockwise on the screen; its base line's drop below a top
// reference turns with it.
TEST_F(EmfImport, TextsTurnByTheirFontsEscapement)
{
    const auto text = [](Emf& e, const char* utf8, int x, int y) {
        size_t length = 0;
        uint16_t* units = U_Utf8ToUtf16le(utf8, 0, &length);
        std::vector<uint32_t> advances(length, 20);
        char* body = emrtext_set(point32_set(x, y), static_cast<uint32_t>(length), 2, units, U_ETO_NONE,
                                 Box(0, 0, 0, 0), advances.data());
        e.Add(U_EMREXTTEXTOUTW_set(Box(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
        std::free(units);
    };
    // The font's own angle, and one a world transform turning by 30 degrees
    // counterclockwise on the screen adds.
    for (const int tenths : {0, 300, 900, -900, 1200}) {
        SCOPED_TRACE(tenths);
        ClearFrame();
        Emf emf;
        if (tenths == 1200) {
            const float c = std::cos(30 * kDegree), s = std::sin(30 * kDegree);
            emf.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{c, -s, s, c, 0, 0}));
        }
        const int own = tenths == 1200 ? 900 : tenths;
        U_LOGFONT font = logfont_set(-40, 0, own, own, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
        size_t n = 0;
        uint16_t* face = U_Utf8ToUtf16le("DejaVu Sans", 0, &n);
        std::memcpy(font.lfFaceName, face, 2 * std::min<size_t>(n, U_LF_FACESIZE - 1));
        std::free(face);
        emf.Add(U_EMREXTCREATEFONTINDIRECTW_set(3, reinterpret_cast<const char*>(&font), nullptr)).Select(3);
        // The reference point is the text's top left, where the world
        // transform leaves (200, 200).
        if (tenths == 1200) {
            const double c = std::cos(30 * kDegree), s = std::sin(30 * kDegree);
            text(emf, "Turned", static_cast<int>(std::lround(200 * c - 200 * s)),
                 static_cast<int>(std::lround(200 * s + 200 * c)));
        } else {
            text(emf, "Turned", 200, 200);
        }
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        auto* pText = dynamic_cast<CTextByFrame*>(frame->GetShape(0));
        ASSERT_NE(nullptr, pText);
        const double a = tenths / 10.0 * kDegree;
        EXPECT_NEAR(std::cos(a), pText->GetMatrixA(), 1e-5);
        EXPECT_NEAR(std::cos(a), pText->GetMatrixB(), 1e-5);
        EXPECT_NEAR(-std::sin(a), pText->GetMatrixC(), 1e-5);
        EXPECT_NEAR(std::sin(a), pText->GetMatrixD(), 1e-5);
        // The base line starts one drop (0.905 em) below the top, turned.
        const double tolerance = tenths == 1200 ? 1.0 : 0.01;   // the reference point in whole units
        EXPECT_NEAR(200.0 + 0.905 * 40 * std::sin(a), pText->GetX(), tolerance);
        EXPECT_NEAR(200.0 + 0.905 * 40 * std::cos(a), pText->GetY(), tolerance);
        const std::vector<float> b = BoundsOf(pText);
        if (tenths == 900 || tenths == -900) {
            // Up or down the screen: taller than wide, on the right side of
            // the reference point.
            EXPECT_GT(b[3] - b[1], 2.0f * (b[2] - b[0]));
            if (tenths == 900)
                EXPECT_LT(b[1], 100.0f);
            else
                EXPECT_GT(b[3], 300.0f);
        } else if (tenths == 0) {
            EXPECT_GT(b[2] - b[0], 2.0f * (b[3] - b[1]));
        }
    }
}

// The clipping rectangle cuts curved outlines as it cuts polygons: a
// filled one to the part inside, a stroke into its runs inside; what lies
// inside keeps its curves.
TEST_F(EmfImport, ClippingCutsCurves)
{
    const auto inside = [](ShapeByFrame* p, double l, double t, double r, double b) {
        for (const OutlinePoint& v : OutlineOf(p)) {
            EXPECT_TRUE(v.x >= l - 1e-3 && v.x <= r + 1e-3 && v.y >= t - 1e-3 && v.y <= b + 1e-3)
                << v.x << "," << v.y << " of " << Describe(p);
        }
    };
    {
        SCOPED_TRACE("an ellipse half outside is its half inside");
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(200, 0, 0)).Select(1);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100))).Add(U_EMRELLIPSE_set(Box(50, 20, 150, 80)));
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        inside(frame->GetShape(0), 0, 0, 100, 100);
        const std::vector<float> b = BoundsOf(frame->GetShape(0));
        EXPECT_NEAR(50.0f, b[0], 0.5f);
        EXPECT_NEAR(20.0f, b[1], 0.5f);
        EXPECT_NEAR(100.0f, b[2], 0.01f);
        EXPECT_NEAR(80.0f, b[3], 0.5f);
        // Its round side stays on the ellipse.
        for (const OutlinePoint& v : OutlineOf(frame->GetShape(0)))
            if (v.x < 99.9)
                EXPECT_NEAR(1.0, std::hypot((v.x - 100) / 50, (v.y - 50) / 30), 0.002);
        EXPECT_EQ(RGB(200, 0, 0), frame->GetShape(0)->GetBodyColor());
    }
    {
        SCOPED_TRACE("an ellipse inside keeps its eight curves");
        ClearFrame();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(200, 0, 0)).Select(1);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100))).Add(U_EMRELLIPSE_set(Box(10, 10, 90, 90)));
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        const std::vector<OutlinePoint> v = OutlineOf(frame->GetShape(0));
        EXPECT_EQ(8u, v.size());
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](const OutlinePoint& p) { return p.bCurve; }));
    }
    {
        SCOPED_TRACE("a circle's stroke is its run inside");
        ClearFrame();
        Emf emf;
        emf.Pen(1, U_PS_SOLID, 2, Color(0, 0, 0)).Select(1);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100)));
        emf.Add(U_EMRARC_set(Box(50, 0, 150, 100), Pt(150, 50), Pt(150, 50)));
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        EXPECT_FALSE(dynamic_cast<NSidedByFrame*>(frame->GetShape(0))->IsClosed());
        inside(frame->GetShape(0), 0, 0, 100, 100);
        const std::vector<OutlinePoint> v = OutlineOf(frame->GetShape(0));
        // From the top of the circle round its left to the bottom.
        EXPECT_NEAR(100.0, v.front().x, 0.01);
        EXPECT_NEAR(0.0, v.front().y, 0.5);
        EXPECT_NEAR(100.0, v.back().x, 0.01);
        EXPECT_NEAR(100.0, v.back().y, 0.5);
        for (const OutlinePoint& p : v)
            EXPECT_NEAR(50.0, std::hypot(p.x - 100, p.y - 50), 0.3);
    }
    for (const int right : {100, 200}) {
        SCOPED_TRACE(right == 100 ? "a stroked closed figure across the rectangle is its runs inside"
                                  : "a stroked closed figure inside stays one closed outline");
        ClearFrame();
        Emf emf;
        emf.Pen(1, U_PS_SOLID, 2, Color(0, 0, 0)).Select(1);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, right, 100))).Add(U_EMRBEGINPATH_set());
        emf.Add(U_EMRMOVETOEX_set(Pt(20, 20)));
        for (const U_POINTL& p : {Pt(150, 20), Pt(150, 80), Pt(20, 80)})
            emf.Add(U_EMRLINETO_set(p));
        emf.Add(U_EMRCLOSEFIGURE_set()).Add(U_EMRENDPATH_set()).Add(U_EMRSTROKEPATH_set(Box(0, 0, 0, 0)));
        EXPECT_EQ(1, Import(emf));
        if (right == 200) {
            ASSERT_EQ(1, frame->GetShapeCount());
            EXPECT_TRUE(dynamic_cast<NSidedByFrame*>(frame->GetShape(0))->IsClosed());
            EXPECT_EQ(4u, OutlineOf(frame->GetShape(0)).size());
            continue;
        }
        // From the start to the edge, then back in from the edge round to
        // the start.
        ASSERT_EQ(2, frame->GetShapeCount());
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(dynamic_cast<NSidedByFrame*>(frame->GetShape(i))->IsClosed());
            inside(frame->GetShape(i), 0, 0, 100, 100);
        }
        EXPECT_EQ((std::vector<float>{20, 20, 100, 20}), BoundsOf(frame->GetShape(0)));
        EXPECT_EQ((std::vector<float>{20, 20, 100, 80}), BoundsOf(frame->GetShape(1)));
    }
    {
        SCOPED_TRACE("a filled path of curves is cut");
        ClearFrame();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 200)).Select(1);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100))).Add(U_EMRBEGINPATH_set());
        emf.Add(U_EMRMOVETOEX_set(Pt(20, 50)));
        const U_POINTL curve[] = {{20, -40}, {180, -40}, {180, 50}};
        emf.Add(U_EMRPOLYBEZIERTO_set(Box(0, 0, 0, 0), 3, curve)).Add(U_EMRCLOSEFIGURE_set());
        emf.Add(U_EMRENDPATH_set()).Add(U_EMRFILLPATH_set(Box(0, 0, 0, 0)));
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        inside(frame->GetShape(0), 0, 0, 100, 100);
        const std::vector<float> b = BoundsOf(frame->GetShape(0));
        EXPECT_NEAR(100.0f, b[2], 0.01f);
        EXPECT_NEAR(0.0f, b[1], 0.01f);
    }
}

// Arc and palette records of extreme values: the import ends normally,
// every vertex finite, and a palette record whose entries run past it is
// refused with the damaged records' message.
TEST_F(EmfImport, ArcAndPaletteRecordsOfExtremeValuesEndNormally)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Emf emf;
    emf.Pen(1, U_PS_SOLID, 1, Color(0, 0, 0)).Select(1).Brush(2, U_BS_SOLID, U_COLORREF{0xFF, 0xFF, 0, 1}).Select(2);
    const U_RECTL huge = Box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    emf.Add(U_EMRARC_set(huge, Pt(INT32_MAX, 0), Pt(INT32_MIN, 0)));
    emf.Add(U_EMRPIE_set(Box(10, 10, 10, 10), Pt(10, 10), Pt(10, 10)));
    emf.Add(U_EMRCHORD_set(Box(0, 0, 100, 0), Pt(0, 0), Pt(100, 0)));
    emf.Add(U_EMRROUNDRECT_set(huge, U_SIZEL{INT32_MAX, INT32_MIN}));
    emf.Add(U_EMRANGLEARC_set(Pt(50, 50), UINT32_MAX, nan, 90.0f));
    emf.Add(U_EMRANGLEARC_set(Pt(50, 50), 40, 0.0f, inf));
    emf.Add(U_EMRANGLEARC_set(Pt(50, 50), 40, 1e30f, -1e30f));
    emf.Add(U_EMRSETARCDIRECTION_set(0xFFFFFFFF)).Add(U_EMRARCTO_set(huge, Pt(0, 0), Pt(0, 0)));
    Raw(emf, U_EMR_CREATEPALETTE, {4, 0x300u | 0xFFFFu << 16, 0});
    Raw(emf, U_EMR_CREATEPALETTE, {5, 0x300u | 1u << 16, 0x00FF00});
    Raw(emf, U_EMR_SETPALETTEENTRIES, {5, 0xFFFFFFFF, 1, 0});
    Raw(emf, U_EMR_RESIZEPALETTE, {5, 0xFFFFFFFF});
    emf.Add(U_EMRSELECTPALETTE_set(5)).Add(U_EMRSELECTPALETTE_set(4000)).Add(U_EMRRECTANGLE_set(Box(0, 0, 10, 10)));
    EXPECT_EQ(1, Import(emf));
    ASSERT_GT(frame->GetShapeCount(), 0);
    for (int i = 0; i < frame->GetShapeCount(); ++i)
        for (const OutlinePoint& v : OutlineOf(frame->GetShape(i)))
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.cx) && std::isfinite(v.cy));
    // The rectangle's brush is entry 0xFFFF of the one-entry palette: its
    // first entry.
    EXPECT_EQ(RGB(0, 255, 0), frame->GetShape(frame->GetShapeCount() - 1)->GetBodyColor());
    EXPECT_NE(std::string::npos, Messages().Texts().find("Damaged records left out: ")) << Messages().Texts();
}

namespace {

// A region record of the rectangles (none: the record without data).
Emf& Region(Emf& e, uint32_t mode, const std::vector<std::array<int, 4>>& rects)
{
    std::vector<uint32_t> words{0, mode};
    if (!rects.empty()) {
        words = {32 + 16 * static_cast<uint32_t>(rects.size()), mode, 32, 1, static_cast<uint32_t>(rects.size()),
                 16 * static_cast<uint32_t>(rects.size()), 0, 0, 1000, 1000};
        for (const auto& r : rects)
            for (int v : r)
                words.push_back(static_cast<uint32_t>(v));
    }
    return Raw(e, U_EMR_EXTSELECTCLIPRGN, words);
}

} // namespace

// The clip the device context holds: excluded rectangles, region records
// of every mode, a region moved, what SaveDC and RestoreDC keep, a clipping
// path that is a rectangle (a cut) or another outline (a mask over the
// shapes drawn under it). Each case fills the square 0..100 (or what it
// says) and names points the picture shows and points it does not.
TEST_F(EmfImport, TheClipFollowsRegionsExclusionsAndPaths)
{
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> clip;
        std::vector<std::pair<int, int>> shown, hidden;
        int masks;
    };
    const auto path = [](Emf& e, std::vector<U_POINTL> points, uint32_t mode) {
        e.Add(U_EMRBEGINPATH_set()).Polygon(points).Add(U_EMRENDPATH_set()).Add(U_EMRSELECTCLIPPATH_set(mode));
    };
    const std::vector<U_POINTL> kUpperLeft{{0, 0}, {100, 0}, {0, 100}}, kUpperRight{{0, 0}, {100, 0}, {100, 100}};
    std::vector<std::array<int, 4>> squares;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            squares.push_back({5 * x, 5 * y, 5 * x + 3, 5 * y + 3});
    const Case cases[] = {
        {"an excluded rectangle is a hole",
         [](Emf& e) { e.Add(U_EMREXCLUDECLIPRECT_set(Box(40, 40, 60, 60))); },
         {{10, 10}, {50, 20}, {90, 90}}, {{50, 50}, {45, 55}}, 0},
        {"two excluded rectangles, one across the side",
         [](Emf& e) { e.Add(U_EMREXCLUDECLIPRECT_set(Box(40, 40, 60, 60))).Add(U_EMREXCLUDECLIPRECT_set(Box(-10, 80, 30, 120))); },
         {{10, 10}, {10, 70}, {50, 90}}, {{50, 50}, {10, 90}}, 0},
        {"a region of two rectangles",
         [](Emf& e) { Region(e, U_RGN_COPY, {{0, 0, 40, 100}, {60, 0, 100, 100}}); },
         {{20, 50}, {80, 50}}, {{50, 50}}, 0},
        {"a region's overlap with a clipping rectangle",
         [](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 50, 100))); Region(e, U_RGN_AND, {{25, 0, 100, 100}}); },
         {{40, 50}}, {{10, 50}, {75, 50}}, 0},
        {"a region's union",
         [](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 30, 100))); Region(e, U_RGN_OR, {{70, 0, 100, 100}}); },
         {{10, 50}, {85, 50}}, {{50, 50}}, 0},
        {"either region but not both",
         [](Emf& e) { Region(e, U_RGN_COPY, {{0, 0, 60, 100}}); Region(e, U_RGN_XOR, {{40, 0, 100, 100}}); },
         {{20, 50}, {80, 50}}, {{50, 50}}, 0},
        {"a region less another",
         [](Emf& e) { Region(e, U_RGN_COPY, {{0, 0, 100, 100}}); Region(e, U_RGN_DIFF, {{30, 30, 70, 70}}); },
         {{10, 10}, {90, 50}}, {{50, 50}}, 0},
        {"copying no region takes the clip away",
         [](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 10, 10))); Region(e, U_RGN_COPY, {}); },
         {{50, 50}, {5, 5}}, {}, 0},
        {"a clip moved by OffsetClipRgn",
         [](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 20, 20))).Add(U_EMROFFSETCLIPRGN_set(Pt(50, 50))); },
         {{60, 60}}, {{10, 10}, {90, 90}}, 0},
        {"a restored context drops the exclusion saved after",
         [](Emf& e) { e.Add(U_EMRSAVEDC_set()).Add(U_EMREXCLUDECLIPRECT_set(Box(40, 40, 60, 60))).Add(U_EMRRESTOREDC_set(-1)); },
         {{50, 50}}, {}, 0},
        {"a clipping path of a rectangle cuts",
         [&](Emf& e) { path(e, {{0, 0}, {50, 0}, {50, 100}, {0, 100}}, U_RGN_COPY); },
         {{25, 50}}, {{75, 50}}, 0},
        {"a clipping path of a triangle masks",
         [&](Emf& e) { path(e, {{0, 0}, {100, 0}, {0, 100}}, U_RGN_COPY); },
         {{20, 20}, {10, 80}}, {{80, 80}, {60, 60}}, 1},
        {"an ellipse of the path is the clipping path, not a shape",
         [](Emf& e) {
             e.Add(U_EMRBEGINPATH_set()).Add(U_EMRELLIPSE_set(Box(0, 0, 100, 100))).Add(U_EMRENDPATH_set());
             e.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
         },
         {{50, 50}, {90, 50}}, {{5, 5}, {95, 95}}, 1},
        {"a rectangle of the path is the clip, not a shape",
         [](Emf& e) {
             e.Add(U_EMRBEGINPATH_set()).Add(U_EMRRECTANGLE_set(Box(0, 0, 50, 100))).Add(U_EMRENDPATH_set());
             e.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
         },
         {{25, 50}}, {{75, 50}}, 0},
        {"a clipping rectangle the world transform turns masks",
         [](Emf& e) {
             const float c = static_cast<float>(std::cos(45 * kDegree)), sn = static_cast<float>(std::sin(45 * kDegree));
             e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{c, sn, -sn, c, 0, 0}));
             e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 100, 100)));
             e.Add(U_EMRMODIFYWORLDTRANSFORM_set(U_XFORM{1, 0, 0, 1, 0, 0}, U_MWT_IDENTITY));
         },
         {{10, 50}, {40, 90}}, {{80, 20}, {20, 5}}, 1},
        {"a triangle path and an excluded rectangle together",
         [&](Emf& e) { path(e, {{0, 0}, {100, 0}, {0, 100}}, U_RGN_COPY); e.Add(U_EMREXCLUDECLIPRECT_set(Box(0, 0, 20, 20))); },
         {{30, 30}}, {{10, 10}, {80, 80}}, 1},
        // Paths combined with the clip: the upper left half (x + y < 100)
        // with another triangle.
        {"a path's union with the clip",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); path(e, {{100, 100}, {60, 100}, {100, 60}}, U_RGN_OR); },
         {{20, 20}, {95, 95}}, {{70, 70}}, 1},
        {"either path but not both",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); path(e, kUpperRight, U_RGN_XOR); },
         {{10, 50}, {80, 60}}, {{50, 10}, {30, 80}}, 1},
        {"the clip less a path",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); path(e, kUpperRight, U_RGN_DIFF); },
         {{10, 50}}, {{50, 10}, {80, 60}}, 1},
        {"a path inside another clips within it",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); path(e, kUpperRight, U_RGN_AND); },
         {{50, 10}}, {{10, 50}, {80, 60}}, 1},
        {"a region joined to a path",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); Region(e, U_RGN_OR, {{70, 70, 100, 100}}); },
         {{10, 10}, {85, 85}}, {{60, 60}}, 1},
        {"a region or a path but not both",
         [&](Emf& e) { path(e, kUpperLeft, U_RGN_COPY); Region(e, U_RGN_XOR, {{0, 0, 50, 50}}); },
         {{75, 10}, {10, 75}}, {{10, 10}, {40, 40}, {70, 70}}, 1},
        {"an excluded rectangle the world transform turns is a hole",
         [](Emf& e) {
             const float c = static_cast<float>(std::cos(45 * kDegree)), sn = static_cast<float>(std::sin(45 * kDegree));
             e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{c, sn, -sn, c, 0, 0}));
             e.Add(U_EMREXCLUDECLIPRECT_set(Box(0, 0, 30, 30)));
             e.Add(U_EMRMODIFYWORLDTRANSFORM_set(U_XFORM{1, 0, 0, 1, 0, 0}, U_MWT_IDENTITY));
         },
         {{50, 50}, {20, 60}, {25, 5}}, {{2, 20}, {0, 30}}, 1},
        // More rectangles than the region keeps: 300 squares of 3 units
        // with gaps of 2, taken whole as a mask of their union.
        {"a region of 300 rectangles is taken whole",
         [&](Emf& e) { Region(e, U_RGN_COPY, squares); },
         {{1, 1}, {96, 71}, {51, 36}}, {{4, 1}, {1, 4}, {50, 90}}, 1},
        {"and joined to a path by its union",
         [&](Emf& e) { path(e, {{60, 80}, {100, 80}, {100, 100}}, U_RGN_COPY); Region(e, U_RGN_OR, squares); },
         {{1, 1}, {95, 90}}, {{4, 1}, {70, 90}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1);
        c.clip(emf);
        emf.Add(U_EMRRECTANGLE_set(Box(0, 0, 100, 100)));
        EXPECT_EQ(1, Import(emf));
        for (const auto& [x, y] : c.shown)
            EXPECT_TRUE(qxtest::Shows(frame, x, y)) << x << "," << y;
        for (const auto& [x, y] : c.hidden)
            EXPECT_FALSE(qxtest::Shows(frame, x, y)) << x << "," << y;
        int masks = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            if (frame->GetShape(i)->IsMask()) {
                ++masks;
                // It covers the one rectangle under it, which it is linked to.
                EXPECT_EQ(1, frame->GetShape(i)->GetParentShape()->GetMaskDepth());
                ASSERT_GT(i, 0);
                EXPECT_TRUE(frame->GetShape(i - 1)->HasMask());
            }
        EXPECT_EQ(c.masks, masks);
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    }
}

// Under several rectangles a bordered fill and its border are cut apart:
// the fill has no border along the cuts, the border runs stop at the
// excluded rectangle; lines are cut into their runs.
TEST_F(EmfImport, RegionsCutBordersAndLinesIntoRuns)
{
    // The bordered square drawn as a record of its own, or as a path filled
    // and outlined.
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> square;
    };
    const Case cases[] = {
        {"a rectangle record", [](Emf& e) { e.Add(U_EMRRECTANGLE_set(Box(0, 0, 100, 100))); }},
        {"a path filled and outlined",
         [](Emf& e) {
             e.Add(U_EMRBEGINPATH_set()).Add(U_EMRMOVETOEX_set(point32_set(0, 0)));
             for (const U_POINTL& p : {U_POINTL{100, 0}, U_POINTL{100, 100}, U_POINTL{0, 100}})
                 e.Add(U_EMRLINETO_set(p));
             e.Add(U_EMRCLOSEFIGURE_set()).Add(U_EMRENDPATH_set());
             e.Add(U_EMRSTROKEANDFILLPATH_set(Box(0, 0, 100, 100)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Pen(2, U_PS_SOLID, 2, Color(0, 0, 0)).Select(2);
        emf.Add(U_EMREXCLUDECLIPRECT_set(Box(40, -10, 60, 110)));
        c.square(emf);
        emf.Polyline({{0, 200}, {100, 200}});
        EXPECT_EQ(1, Import(emf));
        int fills = 0, runs = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i) {
            auto* s = dynamic_cast<NSidedByFrame*>(frame->GetShape(i));
            ASSERT_NE(s, nullptr);
            if (s->IsFilled()) {
                ++fills;
                EXPECT_EQ(0, s->GetBorderThickness());
                continue;
            }
            ++runs;
            EXPECT_FALSE(s->IsClosed());
            EXPECT_EQ(2, s->GetBorderThickness());
            for (const OutlinePoint& v : OutlineOf(s))
                EXPECT_FALSE(v.x > 40.01 && v.x < 59.99) << Describe(s);
        }
        EXPECT_EQ(1, fills);
        // The square's border: top, bottom and the two sides on each side
        // of the gap; the line: its two halves.
        EXPECT_GE(runs, 4);
        EXPECT_TRUE(qxtest::Shows(frame, 20, 50));
        EXPECT_FALSE(qxtest::Shows(frame, 50, 50));
    }
}

// POLYDRAW and POLYDRAW16: moves, lines and Bezier curves from the current
// position, a figure closed where its point says so; stroked with the pen
// outside a path, part of the path inside one.
TEST_F(EmfImport, PolyDrawRecordsDrawTheirFigures)
{
    constexpr uint8_t kMove = U_PT_MOVETO, kLine = U_PT_LINETO, kCurve = U_PT_BEZIERTO, kClose = U_PT_CLOSEFIGURE;
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> records;
        std::vector<std::string> expected;
    };
    // The records as the format lays them out, padded to whole words
    // (libuemf's maker leaves them unpadded).
    const auto record = [](Emf& e, uint32_t type, const void* points, size_t pointBytes, std::vector<uint8_t> types) {
        const uint32_t count = static_cast<uint32_t>(types.size());
        const uint32_t size = static_cast<uint32_t>((28 + pointBytes + count + 3) / 4 * 4);
        std::vector<unsigned char> r(size, 0);
        std::memcpy(r.data(), &type, 4);
        std::memcpy(r.data() + 4, &size, 4);
        std::memcpy(r.data() + 24, &count, 4);
        std::memcpy(r.data() + 28, points, pointBytes);
        std::memcpy(r.data() + 28 + pointBytes, types.data(), count);
        e.bytes.insert(e.bytes.end(), r.begin(), r.end());
    };
    const auto draw = [&](Emf& e, std::vector<U_POINTL> points, std::vector<uint8_t> types) {
        record(e, U_EMR_POLYDRAW, points.data(), 8 * points.size(), types);
    };
    const Case cases[] = {
        {"a line, a curve and a line closed back to the move",
         [&](Emf& e) {
             draw(e, {{0, 0}, {100, 0}, {150, 0}, {150, 100}, {100, 100}, {0, 100}},
                  {kMove, kLine, kCurve, kCurve, kCurve, kLine | kClose});
         },
         {"closed body=0000ff border=000000/3 unfilled: 0,0 100,0 128.125,15.625~118.75,0.78125 137.5,50~137.5,30.4688 "
          "128.125,84.375~137.5,69.5312 100,100~118.75,99.2188 0,100"}},
        {"without a move it starts at the current position",
         [&](Emf& e) { e.Add(U_EMRMOVETOEX_set(Pt(10, 10))); draw(e, {{50, 10}, {50, 50}}, {kLine, kLine}); },
         {"open body=0000ff border=000000/3 unfilled: 10,10 50,10 50,50"}},
        {"two moves are two figures",
         [&](Emf& e) { draw(e, {{0, 0}, {10, 0}, {0, 20}, {10, 20}}, {kMove, kLine, kMove, kLine}); },
         {"open body=0000ff border=000000/3 unfilled: 0,0 10,0", "open body=0000ff border=000000/3 unfilled: 0,20 10,20"}},
        {"a curve short of its three points is lines",
         [&](Emf& e) { draw(e, {{0, 0}, {10, 0}, {10, 10}}, {kMove, kCurve, kCurve}); },
         {"open body=0000ff border=000000/3 unfilled: 0,0 10,0 10,10"}},
        {"the 16-bit form inside a path, filled",
         [&](Emf& e) {
             const U_POINT16 points[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {10, 10}};
             e.Add(U_EMRBEGINPATH_set());
             record(e, U_EMR_POLYDRAW16, points, sizeof points, {kMove, kLine, kLine, kLine | kClose, kMove});
             e.Add(U_EMRENDPATH_set()).Add(U_EMRFILLPATH_set(Box(0, 0, 40, 40)));
         },
         {"closed body=0000ff border=000000/0 filled: 0,0 40,0 40,40 0,40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(255, 0, 0)).Select(1).Pen(2, U_PS_SOLID, 3, Color(0, 0, 0)).Select(2);
        c.records(emf);
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(c.expected, Shapes());
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    }
}

// Clipping whose combination would take more work than the file's size
// allows is left out with one message: two stars of a thousand points
// crossing one another a hundred thousand times, joined.
TEST_F(EmfImport, ClippingItCannotFollowIsSaidOnce)
{
    Emf emf;
    emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1);
    const auto star = [](double turn) {
        std::vector<U_POINTL> points;
        for (int i = 0; i < 1000; ++i) {
            const double a = 2 * 3.14159265358979323846 * (i * 499 % 1000) / 1000.0 + turn;
            points.push_back({static_cast<int32_t>(500 + 490 * std::cos(a)), static_cast<int32_t>(500 + 490 * std::sin(a))});
        }
        return points;
    };
    const auto path = [&](std::vector<U_POINTL> points, uint32_t mode) {
        emf.Add(U_EMRBEGINPATH_set()).Polygon(points).Add(U_EMRENDPATH_set()).Add(U_EMRSELECTCLIPPATH_set(mode));
    };
    path(star(0.0), U_RGN_COPY);
    path(star(0.001), U_RGN_OR);
    emf.Add(U_EMRRECTANGLE_set(Box(0, 0, 1000, 1000)));
    EXPECT_EQ(1, Import(emf));
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(CString("1 clipping records could not be followed: what they clip is drawn whole."), Messages().Last());
}

// A text the clipping region cuts goes under a mask of the region's part
// within its bounds; one the region misses is left out; one inside it
// stays as it is.
TEST_F(EmfImport, TextsTheRegionCutsAreMasked)
{
    const auto text = [](Emf& e, int x, int y) {
        size_t length = 0;
        uint16_t* units = U_Utf8ToUtf16le("Clipped", 0, &length);
        std::vector<uint32_t> advances(length, 20);
        char* body = emrtext_set(point32_set(x, y), static_cast<uint32_t>(length), 2, units, U_ETO_NONE,
                                 Box(0, 0, 0, 0), advances.data());
        e.Add(U_EMREXTTEXTOUTW_set(Box(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
        std::free(units);
    };
    struct Case
    {
        const char* name;
        std::array<int, 4> clip;   // the clipping rectangle
        int shapes, masks;
    };
    const Case cases[] = {
        {"cut", {0, 0, 230, 400}, 2, 1},
        {"missed", {0, 0, 50, 50}, 0, 0},
        {"inside", {0, 0, 1000, 1000}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        U_LOGFONT font = logfont_set(-40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
        emf.Add(U_EMREXTCREATEFONTINDIRECTW_set(3, reinterpret_cast<const char*>(&font), nullptr)).Select(3);
        emf.Add(U_EMRINTERSECTCLIPRECT_set(Box(c.clip[0], c.clip[1], c.clip[2], c.clip[3])));
        text(emf, 200, 200);
        Import(emf);
        ASSERT_EQ(c.shapes, frame->GetShapeCount());
        int masks = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            masks += frame->GetShape(i)->IsMask() ? 1 : 0;
        EXPECT_EQ(c.masks, masks);
        if (c.masks > 0) {
            EXPECT_NE(nullptr, dynamic_cast<CTextByFrame*>(frame->GetShape(0)));
            EXPECT_TRUE(frame->GetShape(0)->HasMask());
            // The mask is the part of the clip over the text.
            const std::vector<float> b = BoundsOf(frame->GetShape(1));
            EXPECT_NEAR(230.0f, b[2], 0.01f);
            EXPECT_GE(b[0], 190.0f);
        }
    }
}

// An image under the clipping region is cut where it lands: cropped to one
// rectangle (the picture staying where it was), masked by several and by
// the clipping area together, left out where the region misses it; one an
// invisible rectangle moves is cut where it is moved to.
TEST_F(EmfImport, ImagesAreCutByTheClipWhereTheyLand)
{
    static const unsigned char kPixels[] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    char* const bits = reinterpret_cast<char*>(const_cast<unsigned char*>(kPixels));
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, sizeof kPixels, 0, 0, 0, 0);
    const auto image = [&](Emf& e) {
        U_BITMAPINFO* pInfo = bitmapinfo_set(header, nullptr);
        e.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(20, 20), point32_set(0, 0),
                                     point32_set(2, 2), U_DIB_RGB_COLORS, U_SRCCOPY, pInfo, sizeof kPixels, bits));
        std::free(pInfo);
    };
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> records;
        std::vector<float> bounds;   // the picture's rectangle; empty: none left
        int masks;
        std::vector<std::pair<int, int>> shown, hidden;
    };
    const Case cases[] = {
        {"cropped to a clipping rectangle",
         [&](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(5, 5, 15, 30))); image(e); },
         {5, 5, 15, 20}, 0, {{10, 10}}, {{2, 2}, {17, 10}}},
        {"masked by a region of two rectangles",
         [&](Emf& e) { Region(e, U_RGN_COPY, {{0, 0, 8, 20}, {12, 0, 20, 20}}); image(e); },
         {0, 0, 20, 20}, 1, {{4, 10}, {16, 10}}, {{10, 10}}},
        {"left out where the clip misses it",
         [&](Emf& e) { e.Add(U_EMRINTERSECTCLIPRECT_set(Box(30, 30, 40, 40))); image(e); },
         {}, 0, {}, {{10, 10}}},
        {"masked by a triangle path and a hole in the region together",
         [&](Emf& e) {
             e.Add(U_EMRBEGINPATH_set()).Polygon({{0, 0}, {20, 0}, {0, 20}}).Add(U_EMRENDPATH_set());
             e.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY)).Add(U_EMREXCLUDECLIPRECT_set(Box(0, 0, 5, 5)));
             image(e);
         },
         {0, 0, 20, 20}, 1, {{8, 4}, {3, 10}}, {{2, 2}, {15, 15}}},
        {"cut where an invisible rectangle moves it",
         [&](Emf& e) {
             e.Add(U_EMRINTERSECTCLIPRECT_set(Box(0, 0, 60, 65)));
             image(e);
             e.Select(U_NULL_PEN).Select(U_NULL_BRUSH).Add(U_EMRRECTANGLE_set(Box(50, 60, 52, 62)));
         },
         {50, 60, 60, 65}, 0, {{55, 62}}, {{65, 62}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        QTemporaryDir folder;
        Emf emf;
        c.records(emf);
        EXPECT_EQ(1, ImportInto(folder.path(), emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        ShapeByFrame* pImage = nullptr;
        int masks = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i) {
            ShapeByFrame* p = frame->GetShape(i);
            if (p->IsMask()) {
                ++masks;
                ASSERT_GT(i, 0);
                EXPECT_EQ(pImage, frame->GetShape(i - 1));
                EXPECT_TRUE(pImage && pImage->HasMask());
            } else if (p->GetParentShape()->HasShapeBitmap()) {
                pImage = p;
            }
        }
        EXPECT_EQ(c.masks, masks);
        if (c.bounds.empty()) {
            EXPECT_EQ(nullptr, pImage);
            EXPECT_EQ(0, frame->GetShapeCount());
            continue;
        }
        ASSERT_NE(nullptr, pImage);
        EXPECT_EQ(c.bounds, BoundsOf(pImage));
        // The picture keeps its place and size: the crop shows its part.
        const float placed = c.bounds == std::vector<float>{50, 60, 60, 65} ? 50.0f : 0.0f;
        EXPECT_FLOAT_EQ(placed, pImage->GetBitmapTx());
        EXPECT_FLOAT_EQ(1.0f, pImage->GetBitmapScaleX());
        for (const auto& [x, y] : c.shown)
            EXPECT_TRUE(qxtest::Shows(frame, x, y)) << x << "," << y;
        for (const auto& [x, y] : c.hidden)
            EXPECT_FALSE(qxtest::Shows(frame, x, y)) << x << "," << y;
    }
}

namespace {

// 4 x 2 pixels, 24 bits, rows bottom up: green, blue, cyan, magenta above
// (the last column repeats the third); black, red, white, yellow below.
const unsigned char kFourColours[] = {0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 255, 255,
                                      0, 255, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255};

char* FourColourBits()
{
    return reinterpret_cast<char*>(const_cast<unsigned char*>(kFourColours));
}

U_BITMAPINFOHEADER FourColourHeader()
{
    return bitmapinfoheader_set(4, 2, 1, 24, U_BI_RGB, sizeof kFourColours, 0, 0, 0, 0);
}

// A MASKBLT or PLGBLT record (from the record's fields as given) with its
// source and mask bitmaps after it, written here: libuemf's makers place
// the mask's header over the source's bits.
template <typename Record>
void AddMaskedCopy(Emf& e, Record r, uint32_t type, const U_BITMAPINFOHEADER& source, const char* bits,
                   uint32_t cbBits, const U_BITMAPINFOHEADER* pMask, const std::vector<U_RGBQUAD>& maskColours,
                   const char* maskBits, uint32_t cbMaskBits)
{
    std::vector<char> out(sizeof r);
    const auto append = [&out](const void* p, size_t n) {
        const size_t at = out.size();
        out.insert(out.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
        while (out.size() % 4)
            out.push_back(0);
        return static_cast<uint32_t>(at);
    };
    r.emr.iType = type;
    r.offBmiSrc = append(&source, sizeof source);
    r.cbBmiSrc = sizeof source;
    r.offBitsSrc = append(bits, cbBits);
    r.cbBitsSrc = cbBits;
    if (pMask) {
        r.offBmiMask = append(pMask, sizeof *pMask);
        append(maskColours.data(), maskColours.size() * sizeof(U_RGBQUAD));
        r.cbBmiMask = static_cast<uint32_t>(sizeof *pMask + maskColours.size() * sizeof(U_RGBQUAD));
        r.offBitsMask = append(maskBits, cbMaskBits);
        r.cbBitsMask = cbMaskBits;
    }
    r.emr.nSize = static_cast<uint32_t>(out.size());
    std::memcpy(out.data(), &r, sizeof r);
    e.bytes.insert(e.bytes.end(), out.begin(), out.end());
}

// The stage point the shape's bitmap fill puts the picture's pixel
// position (u, v) at.
std::pair<double, double> FillPoint(NSidedByFrame* p, double u, double v)
{
    return {p->GetBitmapScaleX() * u + p->GetBitmapSkew1() * v + p->GetBitmapTx(),
            p->GetBitmapSkew0() * u + p->GetBitmapScaleY() * v + p->GetBitmapTy()};
}

} // namespace

// A destination that the world transform turns or shears, and a copy onto
// a parallelogram, come in as the file draws them: a parallelogram whose
// fill's matrix lays the picture's rows along its first side and its
// columns along the other, the picture written at the sides' lengths and
// not turned over.
TEST_F(EmfImport, TurnedAndShearedPicturesComeInTurned)
{
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    const U_XFORM identity{1, 0, 0, 1, 0, 0};
    const auto stretched = [](Emf& e, PU_BITMAPINFO info) {
        e.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(40, 20), point32_set(0, 0),
                                     point32_set(4, 2), U_DIB_RGB_COLORS, U_SRCCOPY, info, sizeof kFourColours,
                                     FourColourBits()));
    };
    struct Case
    {
        const char* name;
        std::function<void(Emf&, PU_BITMAPINFO)> draw;
        // Where the first pixel goes, where the first row and the first
        // column end.
        std::array<std::pair<double, double>, 3> corners;
    };
    const Case cases[] = {
        {"a stretched picture turned by 30 degrees",
         [&](Emf& e, PU_BITMAPINFO info) {
             e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{static_cast<float>(c30), static_cast<float>(s30),
                                                      static_cast<float>(-s30), static_cast<float>(c30), 200, 100}));
             stretched(e, info);
         },
         {{{200, 100}, {200 + 40 * c30, 100 + 40 * s30}, {200 - 20 * s30, 100 + 20 * c30}}}},
        {"a stretched picture sheared",
         [&](Emf& e, PU_BITMAPINFO info) {
             e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{1, 0, 0.5f, 1, 200, 100}));
             stretched(e, info);
         },
         {{{200, 100}, {240, 100}, {210, 120}}}},
        {"a copy onto a parallelogram",
         [&](Emf& e, PU_BITMAPINFO) {
             U_EMRPLGBLT r{};
             r.aptlDst[0] = Pt(300, 100), r.aptlDst[1] = Pt(340, 130), r.aptlDst[2] = Pt(290, 120);
             r.cSrc = Pt(4, 2);
             r.xformSrc = identity;
             AddMaskedCopy(e, r, U_EMR_PLGBLT, FourColourHeader(), FourColourBits(), sizeof kFourColours, nullptr,
                           {}, nullptr, 0);
         },
         {{{300, 100}, {340, 130}, {290, 120}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        NSidedByFrame* pShape = ImportFourColourCopy(folder.path(), c.draw);
        ASSERT_NE(nullptr, pShape);
        CShapeBitmap* pBitmap = pShape->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(nullptr, pBitmap);
        const auto [corner, across, down] = c.corners;
        const double w = std::hypot(across.first - corner.first, across.second - corner.second);
        const double h = std::hypot(down.first - corner.first, down.second - corner.second);
        EXPECT_EQ(std::lround(w), pBitmap->GetWidth());
        EXPECT_EQ(std::lround(h), pBitmap->GetHeight());
        // The outline: the destination's corners in turn.
        const std::pair<double, double> opposite{across.first + down.first - corner.first,
                                                 across.second + down.second - corner.second};
        const std::array<std::pair<double, double>, 4> outline = {corner, across, opposite, down};
        ASSERT_EQ(4, pShape->GetVertexCount());
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(outline[i].first, pShape->GetVertex(i)->GetX() + pShape->GetX(), 1e-3) << i;
            EXPECT_NEAR(outline[i].second, pShape->GetVertex(i)->GetY() + pShape->GetY(), 1e-3) << i;
        }
        // The fill: the picture's corners on the outline's.
        const double pw = pBitmap->GetWidth(), ph = pBitmap->GetHeight();
        const std::array<std::pair<double, double>, 4> fill = {FillPoint(pShape, 0, 0), FillPoint(pShape, pw, 0),
                                                               FillPoint(pShape, pw, ph), FillPoint(pShape, 0, ph)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(outline[i].first, fill[i].first, 1e-3) << i;
            EXPECT_NEAR(outline[i].second, fill[i].second, 1e-3) << i;
        }
        // Its pixels as the source holds them, the upper row first.
        const QImage written(folder.path() + "/drawing_Img0.bmp");
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(qRgb(0, 255, 0), written.pixel(0, 0));
        EXPECT_EQ(qRgb(255, 0, 255), written.pixel(written.width() - 1, 0));
        EXPECT_EQ(qRgb(0, 0, 0), written.pixel(0, written.height() - 1));
        EXPECT_EQ(qRgb(255, 255, 0), written.pixel(written.width() - 1, written.height() - 1));
    }
}

// MASKBLT and PLGBLT: the picture shows where the mask picks a copy and is
// clear where it keeps what is below (a PNG file with transparency); a
// mask of more bits than one a pixel is 1 where its colour is nearer white
// than black (through its colour table where it has one); a run-length
// coded mask (RLE8, RLE4) is decoded first, what its codes leave out 0.
TEST_F(EmfImport, MaskedCopiesShowWhereTheirMaskSays)
{
    // The mask, 4 x 2, rows bottom up: 0 1 0 1 below, 1 0 1 0 above.
    static const unsigned char kMask[] = {0x50, 0, 0, 0, 0xA0, 0, 0, 0};
    char* const maskBits = reinterpret_cast<char*>(const_cast<unsigned char*>(kMask));
    const U_BITMAPINFOHEADER maskHeader = bitmapinfoheader_set(4, 2, 1, 1, U_BI_RGB, sizeof kMask, 0, 0, 2, 0);
    // An 8-bit mask of the same pixels.
    static const unsigned char kWideMask[] = {0, 1, 0, 1, 1, 0, 1, 0};
    char* const wideBits = reinterpret_cast<char*>(const_cast<unsigned char*>(kWideMask));
    const U_BITMAPINFOHEADER wideHeader = bitmapinfoheader_set(4, 2, 1, 8, U_BI_RGB, sizeof kWideMask, 0, 0, 2, 0);
    // A mask of 24 bits a pixel, rows bottom up: black, cyan, navy, orange
    // below; light grey, dark red, yellow, blue above.
    static const unsigned char kColourMask[] = {0, 0, 0, 255, 255, 0, 128, 0, 0, 100, 200, 255,
                                                200, 200, 200, 0, 0, 128, 0, 255, 255, 255, 0, 0};
    char* const colourBits = reinterpret_cast<char*>(const_cast<unsigned char*>(kColourMask));
    const U_BITMAPINFOHEADER colourHeader =
        bitmapinfoheader_set(4, 2, 1, 24, U_BI_RGB, sizeof kColourMask, 0, 0, 0, 0);
    // The same pixels run-length coded, 8 bits: the lower row as it is
    // (absolute), the upper one in runs; and by runs that skip (a move
    // right) and end the bitmap early; 4 bits: a run of two indices in
    // turn each row.
    static const unsigned char kRle8[] = {0, 4, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0, 0};
    static const unsigned char kRle8Moves[] = {0, 2, 1, 0, 1, 1, 0, 2, 1, 0, 1, 1, 0, 0, 1, 1, 0, 2, 1, 0, 1, 1, 0, 1};
    static const unsigned char kRle4[] = {4, 0x01, 0, 0, 4, 0x10, 0, 1};
    const auto rle = [](const unsigned char* bits) { return reinterpret_cast<char*>(const_cast<unsigned char*>(bits)); };
    const U_BITMAPINFOHEADER rle8Header = bitmapinfoheader_set(4, 2, 1, 8, U_BI_RLE8, sizeof kRle8, 0, 0, 2, 0);
    const U_BITMAPINFOHEADER rle8MovesHeader = bitmapinfoheader_set(4, 2, 1, 8, U_BI_RLE8, sizeof kRle8Moves, 0, 0, 2, 0);
    const U_BITMAPINFOHEADER rle4Header = bitmapinfoheader_set(4, 2, 1, 4, U_BI_RLE4, sizeof kRle4, 0, 0, 2, 0);
    const U_XFORM identity{1, 0, 0, 1, 0, 0};
    constexpr uint32_t kCopyWhereSet = 0xAACC0020;   // foreground a copy, background the destination kept
    constexpr uint32_t kCopyWhereClear = 0xCCAA0029;
    const std::vector<U_RGBQUAD> twoColours = {rgbquad_set(0, 0, 0, 0), rgbquad_set(255, 255, 255, 0)};
    const auto maskBlt = [&](uint32_t rop, const U_BITMAPINFOHEADER& header, char* bits, uint32_t size) {
        return [=, &twoColours](Emf& e, PU_BITMAPINFO) {
            U_EMRMASKBLT r{};
            r.Dest = Pt(200, 100), r.cDest = Pt(4, 2), r.dwRop = rop, r.xformSrc = identity;
            AddMaskedCopy(e, r, U_EMR_MASKBLT, FourColourHeader(), FourColourBits(), sizeof kFourColours, &header,
                          twoColours, bits, size);
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(Emf&, PU_BITMAPINFO)> draw;
        // The pixels shown on the upper row (the lower one the other way
        // round); empty: every one.
        std::string upperShown;
    };
    const Case cases[] = {
        {"a masked copy that copies where the mask is 1", maskBlt(kCopyWhereSet, maskHeader, maskBits, sizeof kMask),
         "1010"},
        {"a masked copy that copies where the mask is 0",
         maskBlt(kCopyWhereClear, maskHeader, maskBits, sizeof kMask), "0101"},
        {"a mask of eight bits a pixel, its indices naming black and white",
         maskBlt(kCopyWhereSet, wideHeader, wideBits, sizeof kWideMask), "1010"},
        {"a mask of 24 bits a pixel, 1 where nearer white", maskBlt(kCopyWhereClear, colourHeader, colourBits,
                                                                    sizeof kColourMask), "0101"},
        {"a mask coded in runs of 8 bits", maskBlt(kCopyWhereSet, rle8Header, rle(kRle8), sizeof kRle8), "1010"},
        {"a mask of 8-bit runs that move and end early",
         maskBlt(kCopyWhereSet, rle8MovesHeader, rle(kRle8Moves), sizeof kRle8Moves), "1010"},
        {"a mask coded in runs of 4 bits", maskBlt(kCopyWhereClear, rle4Header, rle(kRle4), sizeof kRle4), "0101"},
        {"a parallelogram copy shows where its mask is 1",
         [&](Emf& e, PU_BITMAPINFO) {
             U_EMRPLGBLT r{};
             r.aptlDst[0] = Pt(200, 100), r.aptlDst[1] = Pt(204, 100), r.aptlDst[2] = Pt(200, 102);
             r.cSrc = Pt(4, 2);
             r.xformSrc = identity;
             AddMaskedCopy(e, r, U_EMR_PLGBLT, FourColourHeader(), FourColourBits(), sizeof kFourColours,
                           &maskHeader, twoColours, maskBits, sizeof kMask);
         },
         "1010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        NSidedByFrame* pShape = ImportFourColourCopy(folder.path(), c.draw);
        ASSERT_NE(nullptr, pShape);
        EXPECT_EQ("closed body=ffffff border=000000/0 filled: 200,100 204,100 204,102 200,102", Describe(pShape));
        const bool bMasked = !c.upperShown.empty();
        const QString file = folder.path() + (bMasked ? "/drawing_Img0.png" : "/drawing_Img0.bmp");
        EXPECT_EQ(file.toStdString(), std::string(pShape->GetParentShape()->GetShapeBitmap()->GetFileName()));
        EXPECT_EQ(!bMasked, QFileInfo::exists(folder.path() + "/drawing_Img0.bmp"));
        const QImage written(file);
        ASSERT_EQ(QSize(4, 2), written.size());
        const QRgb upper[] = {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 255, 255), qRgb(255, 0, 255)};
        const QRgb lower[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 0)};
        for (int x = 0; x < 4; ++x) {
            const bool bUpper = !bMasked || c.upperShown[x] == '1';
            const bool bLower = !bMasked || c.upperShown[x] == '0';
            EXPECT_EQ(bUpper ? 255 : 0, qAlpha(written.pixel(x, 0))) << x;
            EXPECT_EQ(bLower ? 255 : 0, qAlpha(written.pixel(x, 1))) << x;
            if (bUpper)
                EXPECT_EQ(upper[x], written.pixel(x, 0) | 0xFF000000u) << x;
            if (bLower)
                EXPECT_EQ(lower[x], written.pixel(x, 1) | 0xFF000000u) << x;
        }
    }
}

// ALPHABLEND: the picture is see-through by the record's opacity and,
// where the record says so, by the bitmap's own alpha (32 bits a pixel,
// its colours premultiplied), a PNG file with transparency; a bitmap whose
// alpha is 0 everywhere comes in opaque.
TEST_F(EmfImport, BlendedCopiesShowByTheirAlpha)
{
    // 3 x 2 pixels, rows bottom up, blue, green, red, alpha: opaque white
    // below; above a red premultiplied at half opacity, a clear pixel, an
    // opaque green.
    static const unsigned char kBlended[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                             0,   0,   128, 128, 0,   0,   0,   0,   0,   255, 0,   255};
    // Red, green, blue above and below, the alpha byte unused.
    static const unsigned char kUnused[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0,
                                            0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};
    const U_XFORM identity{1, 0, 0, 1, 0, 0};
    const auto blend = [&](const unsigned char* bits, int width, int bitCount, uint32_t size, uint8_t opacity,
                           bool bOwnAlpha) {
        return [=](Emf& e, PU_BITMAPINFO) {
            U_BITMAPINFO* pInfo =
                bitmapinfo_set(bitmapinfoheader_set(width, 2, 1, bitCount, U_BI_RGB, size, 0, 0, 0, 0), nullptr);
            e.Add(U_EMRALPHABLEND_set(Box(0, 0, 0, 0), Pt(200, 100), Pt(width, 2), Pt(0, 0), Pt(width, 2),
                                      identity, Color(0, 0, 0), U_DIB_RGB_COLORS,
                                      U_BLEND{0, 0, opacity, static_cast<uint8_t>(bOwnAlpha ? U_AC_SRC_ALPHA : 0)},
                                      pInfo, size, reinterpret_cast<char*>(const_cast<unsigned char*>(bits))));
            std::free(pInfo);
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(Emf&, PU_BITMAPINFO)> draw;
        // The upper row's pixels as written, and their opacity (the lower
        // row's as the bitmap has them); none: an opaque BMP file.
        std::vector<QRgb> colours;
        std::vector<int> alphas;
        QRgb lowerColour = 0;
        int lowerAlpha = 255;
    };
    const Case cases[] = {
        {"the bitmap's own alpha", blend(kBlended, 3, 32, sizeof kBlended, 255, true),
         {qRgb(255, 0, 0), 0, qRgb(0, 255, 0)}, {128, 0, 255}, qRgb(255, 255, 255), 255},
        {"the bitmap's alpha and the record's opacity", blend(kBlended, 3, 32, sizeof kBlended, 128, true),
         {qRgb(255, 0, 0), 0, qRgb(0, 255, 0)}, {64, 0, 128}, qRgb(255, 255, 255), 128},
        {"the record's opacity over a bitmap of 24 bits",
         blend(kFourColours, 4, 24, sizeof kFourColours, 128, false),
         {qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 255, 255), qRgb(255, 0, 255)}, {128, 128, 128, 128},
         qRgb(0, 0, 0), 128},
        {"an alpha of 0 everywhere", blend(kUnused, 3, 32, sizeof kUnused, 255, true), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        NSidedByFrame* pShape = ImportFourColourCopy(folder.path(), c.draw);
        ASSERT_NE(nullptr, pShape);
        const bool bSeeThrough = !c.alphas.empty();
        const QString file = folder.path() + (bSeeThrough ? "/drawing_Img0.png" : "/drawing_Img0.bmp");
        EXPECT_EQ(file.toStdString(), std::string(pShape->GetParentShape()->GetShapeBitmap()->GetFileName()));
        EXPECT_EQ(!bSeeThrough, QFileInfo::exists(folder.path() + "/drawing_Img0.bmp"));
        const QImage written(file);
        ASSERT_FALSE(written.isNull());
        if (!bSeeThrough) {
            EXPECT_EQ(qRgb(255, 0, 0), written.pixel(0, 0));
            EXPECT_EQ(255, qAlpha(written.pixel(2, 0)));
            continue;
        }
        ASSERT_EQ(QSize(static_cast<int>(c.alphas.size()), 2), written.size());
        const auto colour = [](QRgb p) { return qRgb(qRed(p), qGreen(p), qBlue(p)); };
        for (int x = 0; x < written.width(); ++x) {
            const QRgb pixel = written.pixel(x, 0);
            EXPECT_NEAR(c.alphas[x], qAlpha(pixel), 1) << x;
            if (c.alphas[x] > 0)
                EXPECT_EQ(c.colours[x], colour(pixel)) << x;
        }
        EXPECT_NEAR(c.lowerAlpha, qAlpha(written.pixel(0, 1)), 1);
        EXPECT_EQ(c.lowerColour, colour(written.pixel(0, 1)));
    }
}

// Copies that OR their source onto what lies below leave it as it was where
// the source is black, those that AND it where it is white (writers draw
// pictures with transparency as such a pair): those pixels are clear.
TEST_F(EmfImport, CopiesThatOrOrAndTheirSourceLeaveItsBlackOrItsWhiteClear)
{
    // The lower row of the four colours: black, red, white, yellow.
    for (const auto& [rop, clearX] : {std::pair<uint32_t, int>{U_SRCPAINT, 0}, {U_SRCAND, 2}, {U_SRCCOPY, -1}}) {
        SCOPED_TRACE(rop);
        QTemporaryDir folder;
        NSidedByFrame* pShape = ImportFourColourCopy(folder.path(), [rop = rop](Emf& e, PU_BITMAPINFO info) {
            e.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(4, 2), point32_set(0, 0),
                                         point32_set(4, 2), U_DIB_RGB_COLORS, rop, info, sizeof kFourColours,
                                         FourColourBits()));
        });
        ASSERT_NE(nullptr, pShape);
        if (clearX < 0) {
            EXPECT_TRUE(QFileInfo::exists(folder.path() + "/drawing_Img0.bmp"));
            continue;
        }
        const QImage written(folder.path() + "/drawing_Img0.png");
        ASSERT_EQ(QSize(4, 2), written.size());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(y == 1 && x == clearX ? 0 : 255, qAlpha(written.pixel(x, y))) << x << ", " << y;
    }
}

// A drawing larger than the stage's 600 x 400 is fitted into it pictures
// and all: each picture's outline and fill scaled and moved with the
// shapes, so that it stays where it was among them.
TEST_F(EmfImport, DrawingsWithPicturesAreFittedWhole)
{
    Emf emf;
    emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1);
    emf.Polygon({{0, 0}, {1200, 0}, {1200, 800}, {0, 800}});
    U_BITMAPINFO* pInfo = bitmapinfo_set(FourColourHeader(), nullptr);
    emf.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(600, 400), point32_set(200, 100), point32_set(0, 0),
                                   point32_set(4, 2), U_DIB_RGB_COLORS, U_SRCCOPY, pInfo, sizeof kFourColours,
                                   FourColourBits()));
    // A turned one too.
    emf.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{0, 1, -1, 0, 1000, 100}));
    emf.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(200, 100), point32_set(0, 0),
                                   point32_set(4, 2), U_DIB_RGB_COLORS, U_SRCCOPY, pInfo, sizeof kFourColours,
                                   FourColourBits()));
    std::free(pInfo);
    EXPECT_EQ(1, Import(emf));
    ASSERT_EQ(3, frame->GetShapeCount());
    ASSERT_NEAR(1.0, scale, 1e-9);
    // Half the size, about the stage's middle.
    EXPECT_EQ((std::vector<float>{0, 0, 600, 400}), BoundsOf(frame->GetShape(0)));
    auto* pPicture = dynamic_cast<NSidedByFrame*>(frame->GetShape(1));
    ASSERT_NE(nullptr, pPicture);
    EXPECT_EQ((std::vector<float>{300, 200, 400, 250}), BoundsOf(pPicture));
    auto* pTurned = dynamic_cast<NSidedByFrame*>(frame->GetShape(2));
    ASSERT_NE(nullptr, pTurned);
    EXPECT_EQ((std::vector<float>{450, 50, 500, 150}), BoundsOf(pTurned));
    // Each fill on its outline: the picture's corners on the outline's.
    for (NSidedByFrame* p : {pPicture, pTurned}) {
        CShapeBitmap* pBitmap = p->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(nullptr, pBitmap);
        const double pw = pBitmap->GetWidth(), ph = pBitmap->GetHeight();
        const std::pair<double, double> fill[4] = {FillPoint(p, 0, 0), FillPoint(p, pw, 0), FillPoint(p, pw, ph),
                                                   FillPoint(p, 0, ph)};
        ASSERT_EQ(4, p->GetVertexCount());
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(p->GetVertex(i)->GetX() + p->GetX(), fill[i].first, 1e-3) << i;
            EXPECT_NEAR(p->GetVertex(i)->GetY() + p->GetY(), fill[i].second, 1e-3) << i;
        }
    }
}

// A drawing that reaches past 600 x 400 comes to the middle of that area,
// shrunk by as much as its far edges lie past it, unless it is no larger
// than the area: then it keeps its size.
TEST_F(EmfImport, DrawingsPastTheStageAreFittedByTheirSize)
{
    struct Case
    {
        const char* name;
        std::vector<U_POINTL> square;
        std::vector<float> bounds;
    };
    const Case cases[] = {
        {"a small one far to the right keeps its size", {{1500, 100}, {1600, 100}, {1600, 200}, {1500, 200}},
         {250, 150, 350, 250}},
        {"a small one far below keeps its size", {{100, 1500}, {200, 1500}, {200, 1600}, {100, 1600}},
         {250, 150, 350, 250}},
        {"one as large as the area far from the origin keeps its size",
         {{1000, 1000}, {1600, 1000}, {1600, 1400}, {1000, 1400}}, {0, 0, 600, 400}},
        {"a larger one shrunk by its far edges", {{400, 200}, {1600, 200}, {1600, 1000}, {400, 1000}},
         {75, 50, 525, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Emf emf;
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Polygon(c.square);
        EXPECT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        EXPECT_EQ(c.bounds, BoundsOf(frame->GetShape(0)));
    }
}

// A clipping path of more points than one shape holds masks exactly: cut
// into parts that each fit a mask shape, what it clips under the first
// and a copy of it under each other part; a picture under it alike.
TEST_F(EmfImport, ClipsOfMorePointsThanAShapeHoldsMaskInParts)
{
    // A saw of 2,500 teeth, 500 units wide: its teeth point down to y 40
    // between points on y 0, the area below the saw down to y 60.
    constexpr int kTeeth = 2500;
    std::vector<U_POINTL> saw;
    for (int i = 0; i < kTeeth; ++i) {
        saw.push_back(Pt(10 * i, 0));
        saw.push_back(Pt(10 * i + 5, 2000));
    }
    saw.push_back(Pt(10 * kTeeth, 0));
    saw.push_back(Pt(10 * kTeeth, 3000));
    saw.push_back(Pt(0, 3000));
    const auto clipped = [&](Emf& e) {
        e.Add(U_EMRSETWORLDTRANSFORM_set(U_XFORM{0.02f, 0, 0, 0.02f, 0, 0}));
        e.Add(U_EMRBEGINPATH_set()).Polygon(saw).Add(U_EMRENDPATH_set());
        e.Add(U_EMRSELECTCLIPPATH_set(U_RGN_COPY));
    };
    struct Case
    {
        const char* name;
        std::function<void(Emf&)> draw;
    };
    const Case cases[] = {
        {"a rectangle",
         [&](Emf& e) {
             e.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Select(U_NULL_PEN);
             e.Add(U_EMRRECTANGLE_set(Box(0, 0, 10 * kTeeth, 3000)));
         }},
        {"a picture",
         [&](Emf& e) {
             U_BITMAPINFO* pInfo = bitmapinfo_set(FourColourHeader(), nullptr);
             e.Add(U_EMRSTRETCHDIBITS_set(Box(0, 0, 0, 0), point32_set(0, 0), point32_set(10 * kTeeth, 3000),
                                          point32_set(0, 0), point32_set(4, 2), U_DIB_RGB_COLORS, U_SRCCOPY, pInfo,
                                          sizeof kFourColours, FourColourBits()));
             std::free(pInfo);
         }},
        {"a text",
         [&](Emf& e) {
             U_LOGFONT font = logfont_set(-3000, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
             size_t n = 0;
             uint16_t* face = U_Utf8ToUtf16le("DejaVu Sans", 0, &n);
             std::memcpy(font.lfFaceName, face, 2 * std::min<size_t>(n, U_LF_FACESIZE - 1));
             std::free(face);
             e.Add(U_EMREXTCREATEFONTINDIRECTW_set(3, reinterpret_cast<const char*>(&font), nullptr)).Select(3);
             size_t length = 0;
             uint16_t* units = U_Utf8ToUtf16le("MMMMMMMM", 0, &length);
             std::vector<uint32_t> advances(length, 1500);
             char* body = emrtext_set(point32_set(0, 0), static_cast<uint32_t>(length), 2, units, U_ETO_NONE,
                                      Box(0, 0, 0, 0), advances.data());
             e.Add(U_EMREXTTEXTOUTW_set(Box(0, 0, 0, 0), U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(body)));
             std::free(body);
             std::free(units);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFrame();
        Messages().Clear();
        QTemporaryDir folder;
        Emf emf;
        clipped(emf);
        c.draw(emf);
        if (c.name == std::string("a text")) {
            // Texts are copied too, each copy under its part.
            EXPECT_EQ(1, ImportInto(folder.path(), emf));
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
            int texts = 0;
            for (int i = 0; i < frame->GetShapeCount(); ++i)
                if (dynamic_cast<CTextByFrame*>(frame->GetShape(i))) {
                    ++texts;
                    EXPECT_TRUE(frame->GetShape(i)->HasMask());
                }
            EXPECT_GT(texts, 1);
            continue;
        }
        EXPECT_EQ(1, ImportInto(folder.path(), emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        int masks = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            if (frame->GetShape(i)->IsMask()) {
                ++masks;
                EXPECT_LT(frame->GetShape(i)->GetVertexCount(), kMaxOutlinePoints);
            }
        EXPECT_GT(masks, 1);
        // Along the whole saw: the tooth shows, the notch beside it not.
        for (int i : {3, 700, 1250, 1900, 2496}) {
            const double x = 0.2 * i;
            EXPECT_TRUE(qxtest::Shows(frame, x + 0.1, 50)) << i;
            EXPECT_TRUE(qxtest::Shows(frame, x + 0.01, 10)) << i;
            EXPECT_FALSE(qxtest::Shows(frame, x + 0.1, 20)) << i;
            EXPECT_FALSE(qxtest::Shows(frame, x + 0.1, 70)) << i;
        }
    }
}

namespace {

// An EMR_COMMENT of EMF+ records: each its type, its flags and its data
// words; its size and data size are worked out unless given.
struct PlusRecord
{
    uint16_t type;
    uint16_t flags;
    std::vector<uint32_t> data;
    uint32_t size = 0;
};

Emf& Plus(Emf& e, const std::vector<PlusRecord>& records)
{
    std::vector<uint32_t> words{0x2B464D45};   // "EMF+"
    for (const PlusRecord& r : records) {
        const uint32_t dataSize = static_cast<uint32_t>(4 * r.data.size());
        words.push_back(r.type | static_cast<uint32_t>(r.flags) << 16);
        words.push_back(r.size ? r.size : 12 + dataSize);
        words.push_back(dataSize);
        words.insert(words.end(), r.data.begin(), r.data.end());
    }
    words.insert(words.begin(), static_cast<uint32_t>(4 * words.size()));
    return Raw(e, U_EMR_COMMENT, words);
}

PlusRecord PlusHeader(bool bDual)
{
    return {0x4001, static_cast<uint16_t>(bDual ? 1 : 0), {0xDBC01002, 1, 96, 96}};
}

// A fill of a red at half opacity (flag S: the brush is a colour), with the
// points it names (flag C: 16-bit points) or the count given.
PlusRecord PlusFillPolygon(uint32_t argb = 0x80FF0000, uint32_t count = 3)
{
    return {0x400C, 0xC000, {argb, count, 0x000A000A, 0x000A006E, 0x005A003C}};
}

} // namespace

// LibreOffice's see-through shapes: in a file of both kinds (its EMF+
// header says so), an EMF+ fill of a colour with alpha, then the EMF records
// that draw it opaque, up to the next EMF+ records (GetDC). The EMF fills of
// that colour there take its alpha; shapes of other colours, and those drawn
// after, stay opaque, and so does everything where the EMF+ records are
// damaged, draw otherwise, or the header does not say both kinds.
TEST_F(EmfImport, SeeThroughFillsOfEmfPlusRecordsGiveTheirEmfShapesTheirAlpha)
{
    const PlusRecord getDc{0x4004, 0, {}};
    const struct
    {
        const char* what;
        std::vector<PlusRecord> fills;
        bool bDual;
        int transparency;   // of the red shape after the fills
        // A file of EMF+ records alone: the EMF+ fill is a shape of its own
        // (this transparent) before the EMF shapes, which stay opaque.
        int plusShape = -1;
    } cases[] = {
        {"a red at half opacity", {PlusFillPolygon()}, true, 127},
        {"rectangles of a red at a quarter", {{0x400A, 0xC000, {0x40FF0000, 1, 0x000A000A, 0x00500050}}}, true, 191},
        {"a red fully opaque", {PlusFillPolygon(0xFFFF0000)}, true, 0},
        {"a green", {PlusFillPolygon(0x8000FF00)}, true, 0},
        {"the header not of both kinds", {PlusFillPolygon()}, false, 0, 127},
        {"more points than the record holds", {PlusFillPolygon(0x80FF0000, 4)}, true, 0},
        {"a record longer than the comment", {{0x400C, 0xC000, PlusFillPolygon().data, 400}}, true, 0},
        {"a brush of the object table", {{0x400C, 0x4000, PlusFillPolygon().data}}, true, 0},
        {"lines drawn beside the fill", {PlusFillPolygon(), {0x400D, 0xC000, {0, 2, 0x000A000A, 0x00500050}}}, true, 0},
        {"one red at two alphas", {PlusFillPolygon(), PlusFillPolygon(0x40FF0000)}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        Emf emf;
        Plus(emf, {PlusHeader(c.bDual), getDc});
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Select(U_NULL_PEN).Polygon(kTriangle);
        Plus(emf, c.fills);
        emf.Brush(2, U_BS_SOLID, Color(255, 0, 0)).Select(2).Polygon(kTriangle);
        emf.Brush(3, U_BS_SOLID, Color(0, 0, 255)).Select(3).Polygon(kTriangle);
        Plus(emf, {getDc});
        emf.Select(2).Polygon(kTriangle);
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        std::vector<int> expected = {0, c.transparency, 0, 0};
        if (c.plusShape >= 0)
            expected.insert(expected.begin() + 1, c.plusShape);
        ASSERT_EQ(static_cast<int>(expected.size()), frame->GetShapeCount());
        for (int i = 0; i < frame->GetShapeCount(); ++i) {
            EXPECT_TRUE(frame->GetShape(i)->IsFilled()) << i;
            EXPECT_EQ(expected[i], frame->GetShape(i)->GetBodyTransparency()) << i;
        }
    }
}

namespace {

// An EMF+ pen object (kind 2) at an index: its flags and the optional data
// they name, then its brush, a colour (brush type 0) unless given.
PlusRecord PlusPen(uint8_t index, uint32_t argb, uint32_t penFlags = 0, std::vector<uint32_t> optional = {},
                   uint32_t brushType = 0)
{
    std::vector<uint32_t> data{0xDBC01002, 0, penFlags, 2, 0x3F800000};   // width 1.0
    data.insert(data.end(), optional.begin(), optional.end());
    data.insert(data.end(), {0xDBC01002, brushType, argb});
    return {0x4008, static_cast<uint16_t>(0x0200 | index), data};
}

// Lines of 16-bit points (flag C) drawn with the pen at an index, the count
// of points given.
PlusRecord PlusDrawLines(uint8_t pen, uint32_t count = 2)
{
    return {0x400D, static_cast<uint16_t>(0x4000 | pen), {count, 0x000A000A, 0x00500050}};
}

} // namespace

// See-through lines the same way: an EMF+ pen object of a colour with alpha
// (defined in an earlier comment), lines drawn with it, then the EMF records
// that draw them with an opaque pen. The EMF lines of that colour there take
// its alpha (and fills beside them theirs); every size of the pen and of the
// drawing records is checked, and a pen of another brush, a pen not defined
// or replaced, damaged records or other drawing leave everything opaque.
TEST_F(EmfImport, SeeThroughPensOfEmfPlusRecordsGiveTheirEmfLinesTheirAlpha)
{
    const PlusRecord getDc{0x4004, 0, {}};
    // A driver string of glyph indices, which the import cannot read.
    const PlusRecord glyphs{0x4036, 0x8001, {0xFF000000, 0, 0, 1, 'H', 0x41200000, 0x41A00000}};
    const struct
    {
        const char* what;
        std::vector<PlusRecord> records;
        int fill;   // the transparency of the blue fill after the records
        int line;   // and of the red line
    } cases[] = {
        {"lines of a red pen at half opacity", {PlusDrawLines(1)}, 0, 127},
        {"a pen of caps, a join and dashes", {PlusPen(1, 0x80FF0000, 0x10E, {2, 1, 0, 2, 0x40000000, 0x3F800000}), PlusDrawLines(1)}, 0, 127},
        {"custom caps", {PlusPen(1, 0x80FF0000, 0x1800, {4, 7, 8, 9, 9}), PlusDrawLines(1)}, 0, 127},
        {"a path drawn with the pen", {{0x4015, 0x0003, {1}}}, 0, 127},
        {"rectangles drawn with the pen", {{0x400B, 0x4001, {1, 0x000A000A, 0x00500050}}}, 0, 127},
        {"beside a blue fill at a quarter", {PlusFillPolygon(0x400000FF), PlusDrawLines(1)}, 191, 127},
        {"a pen of an opaque red", {PlusPen(1, 0xFFFF0000), PlusDrawLines(1)}, 0, 0},
        {"a pen of a hatch brush", {PlusPen(1, 0x80FF0000, 0, {}, 1), PlusDrawLines(1)}, 0, 0},
        {"more dashes than the pen holds", {PlusPen(1, 0x80FF0000, 0x100, {5, 0x3F800000}), PlusDrawLines(1)}, 0, 0},
        {"a custom cap past the pen", {PlusPen(1, 0x80FF0000, 0x800, {400}), PlusDrawLines(1)}, 0, 0},
        {"a pen flag not known", {PlusPen(1, 0x80FF0000, 0x2000), PlusDrawLines(1)}, 0, 0},
        {"the pen continued in records that do not come",
         {{0x4008, 0x8201, {4 * static_cast<uint32_t>(PlusPen(1, 0x80FF0000).data.size()), 0xDBC01002, 0}}, PlusDrawLines(1)}, 0, 0},
        {"the pen replaced by a brush", {{0x4008, 0x0101, {0xDBC01002, 0, 0x80FF0000}}, PlusDrawLines(1)}, 0, 0},
        {"lines of a pen not defined", {PlusDrawLines(2)}, 0, 0},
        {"more points than the record holds", {PlusDrawLines(1, 3)}, 0, 0},
        {"a path of a pen past the table", {{0x4015, 0x0003, {0x101}}}, 0, 0},
        {"glyphs drawn beside the lines", {PlusFillPolygon(0x400000FF), PlusDrawLines(1), glyphs}, 0, 0},
        {"one red at two alphas", {PlusPen(2, 0x40FF0000), PlusDrawLines(1), PlusDrawLines(2)}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        Emf emf;
        Plus(emf, {PlusHeader(true), PlusPen(1, 0x80FF0000), getDc});
        Plus(emf, c.records);
        emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Select(U_NULL_PEN).Polygon(kTriangle);
        emf.Pen(2, U_PS_SOLID, 3, Color(255, 0, 0)).Select(2).Polyline({{0, 0}, {50, 20}});
        emf.Pen(3, U_PS_SOLID, 3, Color(0, 0, 255)).Select(3).Polyline({{0, 0}, {50, 20}});
        Plus(emf, {getDc});
        emf.Select(2).Polyline({{0, 0}, {50, 20}});
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        ASSERT_EQ(4, frame->GetShapeCount());
        EXPECT_EQ(c.fill, frame->GetShape(0)->GetBodyTransparency());
        const int lines[] = {0, c.line, 0, 0};
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(lines[i], frame->GetShape(i)->GetBorderTransparency()) << i;
    }
}

namespace {

// A float of EMF+ record data as a data word.
uint32_t F(float v)
{
    uint32_t word = 0;
    std::memcpy(&word, &v, 4);
    return word;
}

// EMF+ objects at an index: a pen of a colour (width in world units), a
// linear gradient brush over a rectangle, a path gradient brush of a
// boundary of four points, a path of float points and their types, a
// bitmap of 32 bits a pixel (ARGB) and a font.
PlusRecord PlusWorldPen(uint8_t index, float width, uint32_t argb)
{
    return {0x4008, static_cast<uint16_t>(0x0200 | index), {0xDBC01002, 0, 0, 0, F(width), 0xDBC01002, 0, argb}};
}

PlusRecord PlusLinearBrush(uint8_t index)
{
    return {0x4008, static_cast<uint16_t>(0x0100 | index),
            {0xDBC01002, 4, 0, 0, F(0), F(0), F(40), F(20), 0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}};
}

PlusRecord PlusPathBrush(uint8_t index, uint32_t centre = 0xFFFFFFFF, uint32_t edge = 0xFF000080,
                         std::vector<uint32_t> blend = {}, uint32_t wrap = 0)
{
    // Flag 0x08: blend factors (a count, the positions, the factors).
    PlusRecord r{0x4008, static_cast<uint16_t>(0x0100 | index),
                 {0xDBC01002, 3, blend.empty() ? 0u : 0x08u, wrap, centre, F(20), F(10), 1, edge, 4, F(0), F(0), F(40), F(0),
                  F(40), F(20), F(0), F(20)}};
    r.data.insert(r.data.end(), blend.begin(), blend.end());
    return r;
}

// A region object at an index of its nodes' words (the count of nodes
// below the first given).
PlusRecord PlusRegion(uint8_t index, uint32_t below, const std::vector<uint32_t>& nodes)
{
    std::vector<uint32_t> data{0xDBC01002, below};
    data.insert(data.end(), nodes.begin(), nodes.end());
    return {0x4008, static_cast<uint16_t>(0x0400 | index), data};
}

// A region node of a rectangle, and one of a path (its size, then the
// path: a triangle of float points).
std::vector<uint32_t> RegionRect(float x, float y, float w, float h)
{
    return {0x10000000, F(x), F(y), F(w), F(h)};
}

std::vector<uint32_t> RegionTriangle()
{
    return {0x10000001, 40, 0xDBC01002, 3, 0, F(0), F(0), F(40), F(0), F(20), F(30), 0x00810100};
}

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

PlusRecord PlusPath(uint8_t index, const std::vector<float>& points, const std::vector<uint8_t>& types)
{
    std::vector<uint32_t> data{0xDBC01002, static_cast<uint32_t>(types.size()), 0};
    for (float v : points)
        data.push_back(F(v));
    std::vector<uint8_t> bytes = types;
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    for (size_t i = 0; i < bytes.size(); i += 4)
        data.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
    return {0x4008, static_cast<uint16_t>(0x0300 | index), data};
}

PlusRecord PlusBitmap(uint8_t index)
{
    // 2 x 1 pixels: red, then half-transparent blue.
    return {0x4008, static_cast<uint16_t>(0x0500 | index),
            {0xDBC01002, 1, 2, 1, 8, 0x0026200A, 0, 0xFFFF0000, 0x800000FF}};
}

PlusRecord PlusFont(uint8_t index)
{
    // 20 pixels (unit 2), bold, "Sans".
    return {0x4008, static_cast<uint16_t>(0x0600 | index),
            {0xDBC01002, F(20), 2, 1, 0, 4, 'S' | 'a' << 16, 'n' | 's' << 16}};
}

} // namespace

// EMF+ records draw for themselves in a file of them alone, and in a file
// of both kinds where they do more than fill and draw in colours with the
// transforms untouched, or where no EMF drawing follows them: the EMF
// records after them, their stand-ins, are then left out up to the next
// GetDC. Fills and lines of colours, of
// brushes and pens of the object table, gradients, paths, pictures and
// texts, under world and page transforms, saved and given back; every
// record's counts and sizes checked, and a file of both kinds whose EMF+
// records cannot all be read keeps its stand-ins.
TEST_F(EmfImport, EmfPlusRecordsDrawForThemselves)
{
    const PlusRecord rect{0x400A, 0xC000, {0x80FF0000, 1, 0x000A000A, 0x00140028}};   // 10,10 40 x 20
    const PlusRecord square{0x400A, 0xC000, {0xFF00FF00, 1, 0x00000000, 0x000A000A}};  // 0,0 10 x 10
    const struct
    {
        const char* what;
        bool bDual;
        std::vector<PlusRecord> records;
        std::vector<std::string> shapes;
        const char* message = nullptr;
        int gradient = -1;   // of the first shape: 1 linear, 0 in rings
        int pictures = 0;
        bool bStandIns = true;   // both kinds: EMF stand-ins after the records
    } cases[] = {
        {"rectangles of a colour", false, {rect}, {"closed body=0000ff border=0000ff/0 filled: 10,10 50,10 50,30 10,30"}},
        {"a polygon of relative points", false,
         {{0x400C, 0x8800, {0xFF00FF00, 3, 0x00280A0A, 0x0000146C}}},
         {"closed body=00ff00 border=00ff00/0 filled: 10,10 50,10 30,30"}},
        {"lines of a pen of world units under a scale", false,
         {PlusWorldPen(1, 2, 0xFF0000FF), {0x402E, 0, {F(2), F(2)}}, {0x400D, 0x4001, {2, 0x000A000A, 0x00140014}}},
         {"open body=ffffff border=ff0000/4 unfilled: 20,20 40,40"}},
        // As GDI+ draws them: a dash three widths on and one off; a custom
        // pattern by its lengths in widths.
        {"lines of a dashed pen", false,
         {{0x4008, 0x0201, {0xDBC01002, 0, 0x20, 0, F(2), 1, 0xDBC01002, 0, 0xFF0000FF}},
          {0x400D, 0x4001, {2, 0x00000000, 0x00000014}}},
         {"open body=ffffff border=ff0000/2 unfilled: 0,0 6,0", "open body=ffffff border=ff0000/2 unfilled: 8,0 14,0",
          "open body=ffffff border=ff0000/2 unfilled: 16,0 20,0"}},
        {"lines of a pen of its own dashes", false,
         {{0x4008, 0x0201, {0xDBC01002, 0, 0x120, 0, F(2), 5, 2, F(2), F(1), 0xDBC01002, 0, 0xFF0000FF}},
          {0x400D, 0x4001, {2, 0x00000000, 0x00000014}}},
         {"open body=ffffff border=ff0000/2 unfilled: 0,0 4,0", "open body=ffffff border=ff0000/2 unfilled: 6,0 10,0",
          "open body=ffffff border=ff0000/2 unfilled: 12,0 16,0", "open body=ffffff border=ff0000/2 unfilled: 18,0 20,0"}},
        {"closed lines (flag L)", false,
         {PlusWorldPen(1, 2, 0xFF0000FF), {0x400D, 0x6001, {3, 0x000A000A, 0x00140014, 0x000A0014}}},
         {"closed body=ffffff border=ff0000/2 unfilled: 10,10 20,20 20,10"}},
        {"a turn, then a move after it (flag A)", false,
         {{0x402F, 0, {F(30)}}, {0x402D, 0x2000, {F(100), F(0)}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 100,0 108.66,5 103.66,13.6603 95,8.66025"}},
        {"a set transform multiplied before", false,
         {{0x402A, 0, {F(1), 0, 0, F(1), F(5), F(5)}}, {0x402C, 0, {F(2), 0, 0, F(2), 0, 0}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 5,5 25,5 25,25 5,25"}},
        {"a state saved and given back", false,
         {{0x4025, 0, {3}}, {0x402D, 0, {F(50), F(50)}}, {0x4026, 0, {3}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10"}},
        {"a page of millimetres", false,
         {{0x4030, 6, {F(1)}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 37.7953,0 37.7953,37.7953 0,37.7953"}},
        {"a path of two figures filled as one shape with a hole", false,
         {PlusPath(4, {0, 0, 30, 0, 30, 30, 0, 30, 10, 10, 20, 10, 20, 20}, {0, 1, 1, 0x81, 0, 1, 0x81}),
          {0x4014, 0x8004, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 0,0 30,0 30,30 0,30 0,0 10,10 20,10 20,20 10,10"}},
        {"a path drawn with a pen, a figure each", false,
         {PlusWorldPen(1, 1, 0xFF000000), PlusPath(4, {0, 0, 30, 0, 10, 10, 20, 10}, {0, 1, 0, 1}),
          {0x4015, 0x0004, {1}}},
         {"open body=ffffff border=000000/1 unfilled: 0,0 30,0", "open body=ffffff border=000000/1 unfilled: 10,10 20,10"}},
        {"a linear gradient brush", false,
         {PlusLinearBrush(2), {0x400A, 0x4002, {2, 1, 0, 0x00140028}}},
         {"closed body=0000ff border=0000ff/0 filled: 0,0 40,0 40,20 0,20"}, nullptr, 1},
        {"a path gradient brush: rings of its boundary about its centre", false,
         {PlusPathBrush(2, 0xFF101010, 0xFF000000), {0x400A, 0x4002, {2, 1, 0, 0x00140028}}},
         {"closed body=040404 border=040404/0 filled: 0,0 40,0 40,20 0,20",
          "closed body=0c0c0c border=0c0c0c/0 filled: 10,5 30,5 30,15 10,15"}},
        {"a path gradient's blend factors, clamped, over more than its boundary", false,
         {PlusPathBrush(2, 0xFF202020, 0xFF000000, {2, F(0), F(0.5f), F(0), F(1)}, 4),
          {0x400A, 0x4002, {2, 1, 0, 0x00280050}}},
         {"closed body=080808 border=080808/0 filled: 0,0 40,0 40,20 0,20",
          "closed body=181818 border=181818/0 filled: 5,2.5 35,2.5 35,17.5 5,17.5",
          "closed body=202020 border=202020/0 filled: 10,5 30,5 30,15 10,15",
          "closed body=202020 border=202020/0 filled: 15,7.5 25,7.5 25,12.5 15,12.5",
          "closed body=000000 border=000000/0 filled: 0,0 80,0 80,40 0,40"}},
        {"a pie filled: from the x axis a quarter turn clockwise, to the centre", false,
         {{0x4010, 0xC000, {0xFF00FF00, F(0), F(90), 0, 0x00280028}}},
         {"closed body=00ff00 border=00ff00/0 filled: 40,20 34.1421,34.1421~39.8841,28.2363 20,40~28.2363,39.8841 20,20"}},
        {"an arc counterclockwise", false,
         {PlusWorldPen(1, 2, 0xFF0000FF), {0x4012, 0x0001, {F(90), F(-90), F(0), F(0), F(40), F(20)}}},
         {"open body=ffffff border=ff0000/2 unfilled: 20,20 34.1421,17.0711~28.2363,19.9421 40,10~39.8841,14.1181"}},
        {"a pie drawn over more than a turn: the ellipse", false,
         {PlusWorldPen(1, 2, 0xFF0000FF), {0x4011, 0x4001, {F(0), F(400), 0, 0x00280028}}},
         {"closed body=ffffff border=ff0000/2 unfilled: 40,20 34.1421,34.1421~39.8841,28.2363 20,40~28.2363,39.8841 "
          "5.85786,34.1421~11.7637,39.8841 0,20~0.115886,28.2363 5.85786,5.85786~0.115886,11.7637 "
          "20,0~11.7637,0.115886 34.1421,5.85786~28.2363,0.115886 40,20~39.8841,11.7637"}},
        {"a curve of tension 0 over its middle segment", false,
         {PlusWorldPen(1, 1, 0xFF000000), {0x4018, 0x0001, {F(0), 1, 1, 4, F(0), F(0), F(10), F(0), F(20), F(10), F(30), F(10)}}},
         {"open body=ffffff border=000000/1 unfilled: 10,0 20,10~15,5"}},
        {"a closed curve filled", false,
         {{0x4016, 0xA000, {0xFF00FF00, F(0.5f), 3, F(0), F(0), F(40), F(0), F(20), F(30)}}},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 40,0~20,-7.5 20,30~37.5,18.75 0,0~2.5,18.75"}},
        {"a closed curve drawn", false,
         {PlusWorldPen(1, 1, 0xFF000000), {0x4017, 0x0001, {F(1), 3, F(0), F(0), F(40), F(0), F(20), F(30)}}},
         {"closed body=ffffff border=000000/1 unfilled: 0,0 40,0~20,-15 20,30~45,22.5 0,0~-5,22.5"}},
        {"a curve's segments past its points", false,
         {PlusWorldPen(1, 1, 0xFF000000), {0x4018, 0x0001, {F(0.5f), 2, 2, 3, F(0), F(0), F(10), F(0), F(20), F(10)}}},
         {}, "Damaged records left out: 1."},
        {"a region of a rectangle less a rectangle", false,
         {PlusRegion(7, 2, Join({{4}, RegionRect(0, 0, 40, 40), RegionRect(10, 10, 20, 20)})), {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 40,0 40,40 0,40 0,0 40,0 10,10 10,30 30,30 30,10 10,10"}},
        {"a region of a triangle's path and a rectangle joined", false,
         {PlusRegion(7, 2, Join({{2}, RegionTriangle(), RegionRect(30, 0, 20, 10)})), {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 50,0 50,10 33.3333,10 20,30 0,0 50,0"}},
        {"a region of a triangle less the rectangle about it (the right less the left)", false,
         {PlusRegion(7, 2, Join({{5}, RegionRect(-10, -10, 60, 50), RegionTriangle()})), {0x4013, 0x8007, {0xFF808080}}},
         {}},
        {"an infinite region is filled up to the frame", false,
         {PlusRegion(7, 0, {0x10000003}), {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 100,0 500,0 500,400 100,400 100,0"}},
        {"a region of nodes past its data", false,
         {PlusRegion(7, 2, Join({{1}, RegionRect(0, 0, 40, 40)})), {0x4013, 0x8007, {0xFF808080}}},
         {}, "Damaged records left out: 1."},
        {"a region of a path past its size", false,
         {PlusRegion(7, 0, {0x10000001, 400, 0xDBC01002, 3, 0}), {0x4013, 0x8007, {0xFF808080}}},
         {}, "Damaged records left out: 1."},
        {"a fill within a clip rectangle", false,
         {{0x4032, 0x0000, {F(0), F(0), F(20), F(20)}}, square, {0x400A, 0xC000, {0xFF0000FF, 1, 0, 0x00280028}}},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10", "closed body=000000 border=000000/0 filled: 0,0 11,0 11,11 0,11",
          "closed body=ff0000 border=ff0000/0 filled: 0,0 40,0 40,40 0,40", "closed body=000000 border=000000/0 filled: 0,0 20,0 20,20 0,20"}},
        {"a clip of a path intersected and moved, then reset", false,
         {PlusPath(4, {0, 0, 40, 0, 20, 30}, {0, 1, 0x81}), {0x4033, 0x0104, {}}, {0x4035, 0, {F(5), F(5)}}, square,
          {0x4031, 0, {}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10", "closed body=000000 border=000000/0 filled: 5,5 45,5 25,35",
          "closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10"}},
        {"a clip of a region excluded", false,
         {PlusRegion(7, 0, RegionRect(0, 0, 5, 5)), {0x4034, 0x0407, {}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10",
          "closed body=000000 border=000000/0 filled: -1,-1 11,-1 11,0 -1,0 -1,-1 -1,5 11,5 11,11 -1,11 -1,5 -1,0 0,0 0,5 -1,5 -1,0 "
          "5,0 11,0 11,5 5,5 5,0"}},
        {"a clip of the rectangle less the clip (complement)", false,
         {{0x4032, 0x0000, {F(0), F(0), F(5), F(5)}}, {0x4032, 0x0500, {F(0), F(0), F(10), F(10)}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10",
          "closed body=000000 border=000000/0 filled: 0,5 10,5 10,10 0,10 0,5 5,0 10,0 10,5 5,5 5,0"}},
        {"a clip of an infinite region in place of the one before", false,
         {{0x4032, 0x0000, {F(0), F(0), F(5), F(5)}}, PlusRegion(7, 0, {0x10000003}), {0x4034, 0x0007, {}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10"}},
        {"a clip of a combine mode not known", false,
         {{0x4032, 0x0600, {F(0), F(0), F(5), F(5)}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10"}, "Damaged records left out: 1."},
        {"a driver string: its characters at their positions", false,
         {PlusFont(6), {0x4036, 0x8006, {0xFF000000, 1, 0, 3, 'H' | ' ' << 16, 'i', F(10), F(20), F(22), F(20), F(30), F(20)}}},
         {"?", "?"}},
        {"a driver string of advances the font gives: one text at the first position", false,
         {PlusFont(6), {0x4036, 0x8006, {0xFF000000, 5, 0, 2, 'H' | 'i' << 16, F(10), F(20), F(99), F(99)}}},
         {"?"}},
        {"a driver string of a glyph index past the font's glyphs", false,
         {PlusFont(6), {0x4036, 0x8006, {0xFF000000, 0, 0, 1, 0xFFFF, F(10), F(20)}}},
         {}, "1 uncoded functions were encountered."},
        {"a driver string's matrix past the record", false,
         {PlusFont(6), {0x4036, 0x8006, {0xFF000000, 1, 1, 2, 'H' | 'i' << 16, F(10), F(20), F(30), F(20)}}},
         {}, "Damaged records left out: 1."},
        {"a texture brush: its picture over the rectangle", false,
         {{0x4008, 0x0107, {0xDBC01002, 2, 0, 0, 0xDBC01002, 1, 2, 1, 8, 0x0026200A, 0, 0xFFFF0000, 0xFF0000FF}},
          {0x400A, 0x4007, {7, 1, 0, 0x00140028}}},
         {"closed body=ffffff border=000000/0 filled: 0,0 40,0 40,20 0,20"}, nullptr, -1, 1},
        {"a picture's object continued over two records", false,
         {{0x4008, 0x8505, {36, 0xDBC01002, 1, 2, 1, 8}}, {0x4008, 0x8505, {36, 0x0026200A, 0, 0xFFFF0000, 0x800000FF}},
          {0x401B, 0x4005, {0xFFFFFFFF, 2, F(0), F(0), F(2), F(1), 3, 0x000A000A, 0x000A0032, 0x0032000A}}},
         {"closed body=ffffff border=000000/0 filled: 10,10 50,10 50,50 10,50"}, nullptr, -1, 1},
        {"a continued object's parts past its size", false,
         {{0x4008, 0x8505, {8, 0xDBC01002, 1, 2, 1, 8}},
          {0x401B, 0x4005, {0xFFFFFFFF, 2, F(0), F(0), F(2), F(1), 3, 0x000A000A, 0x000A0032, 0x0032000A}}},
         {}, "Damaged records left out: 2."},
        {"a picture of pixels on three points", false,
         {PlusBitmap(5), {0x401B, 0x4005, {0xFFFFFFFF, 2, F(0), F(0), F(2), F(1), 3, 0x000A000A, 0x000A0032, 0x0032000A}}},
         {"closed body=ffffff border=000000/0 filled: 10,10 50,10 50,50 10,50"}, nullptr, -1, 1},
        {"a text of a font", false,
         {PlusFont(6), {0x401C, 0x8006, {0xFF000000, 0xFFFFFFFF, 2, F(10), F(10), F(100), F(30), 'H' | 'i' << 16}}},
         {"?"}},
        {"a fill of a brush not defined", false, {{0x400A, 0x4003, {3, 1, 0, 0x00140028}}}, {},
         "Damaged records left out: 1."},
        {"more points than the record holds", false, {{0x400C, 0xC000, {0xFF00FF00, 4, 0x000A000A, 0x00140014}}}, {},
         "Damaged records left out: 1."},
        {"relative points past the record", false, {{0x400C, 0x8800, {0xFF00FF00, 3, 0x0000000A}}}, {},
         "Damaged records left out: 1."},
        {"a path of more types than its data", false,
         {PlusPath(4, {0, 0, 30, 0, 30, 30}, {0, 1, 0x81}), {0x4008, 0x0304, {0xDBC01002, 9, 0, F(1), F(1)}},
          {0x4014, 0x8004, {0xFF808080}}},
         {}, "Damaged records left out: 1."},
        {"both kinds: the stand-ins after scaled records go, those after GetDC stay", true,
         {{0x402E, 0, {F(-1), F(2)}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 -10,0 -10,20 0,20",
          "closed body=0000ff border=000000/0 filled: 10,10 110,10 60,90"}},
        {"both kinds: fills of colours without stand-ins after them", true, {rect},
         {"closed body=0000ff border=0000ff/0 filled: 10,10 50,10 50,30 10,30",
          "closed body=0000ff border=000000/0 filled: 10,10 110,10 60,90"},
         nullptr, -1, 0, false},
        {"both kinds: records that cannot all be read keep the stand-ins", true,
         {{0x402D, 0, {F(5), F(5)}}, {0x400A, 0x4003, {3, 1, 0, 0x00140028}}},
         {"closed body=ff0000 border=000000/0 filled: 10,10 110,10 60,90",
          "closed body=0000ff border=000000/0 filled: 10,10 110,10 60,90"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        Plus(emf, {PlusHeader(c.bDual)});
        Plus(emf, c.records);
        if (c.bDual) {
            // The stand-in in blue, then after GetDC a red one drawn for all.
            emf.Brush(1, U_BS_SOLID, Color(0, 0, 255)).Select(1).Select(U_NULL_PEN);
            if (c.bStandIns)
                emf.Polygon(kTriangle);
            Plus(emf, {{0x4004, 0, {}}});
            emf.Brush(2, U_BS_SOLID, Color(255, 0, 0)).Select(2).Polygon(kTriangle);
        }
        EXPECT_EQ(c.shapes.empty() ? 0 : 1, Import(emf));
        EXPECT_EQ(c.shapes, Shapes());
        ExpectMessage(c.message);
        if (c.gradient >= 0) {
            ASSERT_GT(frame->GetShapeCount(), 0);
            const CGradient* pGradient = frame->GetShape(0)->GetGradient();
            ASSERT_NE(nullptr, pGradient);
            EXPECT_EQ(c.gradient, pGradient->IsLinear());
        }
        int pictures = 0;
        for (int i = 0; i < frame->GetShapeCount(); ++i)
            pictures += frame->GetShape(i)->GetParentShape()->HasShapeBitmap() ? 1 : 0;
        EXPECT_EQ(c.pictures, pictures);
    }
}

namespace {

// An EMF+ image object holding a metafile (type 3, an EMF) of the bytes.
PlusRecord PlusMetafile(uint8_t index, const std::vector<unsigned char>& bytes)
{
    std::vector<uint32_t> data{0xDBC01002, 2, 3, static_cast<uint32_t>(bytes.size())};
    const size_t at = data.size();
    data.resize(at + (bytes.size() + 3) / 4);
    std::memcpy(data.data() + at, bytes.data(), bytes.size());
    return {0x4008, static_cast<uint16_t>(0x0500 | index), data};
}

// The image at an index drawn from the source rectangle of its pixels onto
// the destination rectangle (float words).
PlusRecord PlusDrawImage(uint8_t image, std::array<float, 4> src, std::array<float, 4> dest)
{
    return {0x401A, image,
            {0xFFFFFFFF, 2, F(src[0]), F(src[1]), F(src[2]), F(src[3]), F(dest[0]), F(dest[1]), F(dest[2]), F(dest[3])}};
}

// A file of EMF+ records alone that draws an image object of the metafile
// given over 100 x 100 pixels onto the destination.
Emf PlusNesting(const Emf& inner, std::array<float, 4> dest)
{
    Emf e(100);
    Plus(e, {PlusHeader(false), PlusMetafile(1, inner.bytes), PlusDrawImage(1, {0, 0, 100, 100}, dest)});
    return e;
}

} // namespace

// The EMF+ records that paint past one shape's colour: clears (the clip or
// the picture's frame), infinite regions (up to the frame), images that
// hold metafiles (their shapes placed on the destination, so deep), linear
// gradients' blend factors and wrap modes, path gradients' colours at their
// points and focus scales, pens of a texture (its mean colour), and driver
// strings of glyph indices (the glyphs' outlines).
TEST_F(EmfImport, EmfPlusRecordsPaintClearsRegionsMetafilesAndGradients)
{
    const PlusRecord square{0x400A, 0xC000, {0xFF00FF00, 1, 0x00000000, 0x000A000A}};   // 0,0 10 x 10
    Emf triangle(100);
    triangle.Brush(1, U_BS_SOLID, Color(255, 0, 0)).Select(1).Select(U_NULL_PEN).Polygon({{10, 10}, {90, 10}, {50, 90}});
    Emf plusTriangle(100);
    Plus(plusTriangle, {PlusHeader(false), {0x400C, 0xC000, {0xFF0000FF, 3, 0x000A000A, 0x000A005A, 0x005A0032}}});
    const struct
    {
        const char* what;
        std::vector<PlusRecord> records;
        std::vector<std::string> shapes;
        const char* message = nullptr;
        int transparency = 0;   // of the first shape
    } cases[] = {
        {"a clear fills the picture's frame", {{0x4009, 0, {0x80FF0000}}},
         {"closed body=0000ff border=0000ff/0 filled: 100,0 500,0 500,400 100,400"}, nullptr, 127},
        {"a clear within a clip rectangle", {{0x4032, 0x0000, {F(0), F(0), F(20), F(20)}}, {0x4009, 0, {0xFFFF0000}}},
         {"closed body=0000ff border=0000ff/0 filled: 100,0 500,0 500,400 100,400",
          "closed body=000000 border=000000/0 filled: 100,0 108,0 108,8 100,8"}},
        {"a clear to no colour at all paints nothing", {{0x4009, 0, {0x00FF0000}}, square},
         {"closed body=00ff00 border=00ff00/0 filled: 0,0 10,0 10,10 0,10"}},
        {"a clear past its record", {{0x4009, 0, {}}}, {}, "Damaged records left out: 1."},
        {"an infinite region filled to the frame", {PlusRegion(7, 0, {0x10000003}), {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 100,0 500,0 500,400 100,400 100,0"}},
        {"an infinite region less a rectangle", {PlusRegion(7, 2, Join({{4, 0x10000003}, RegionRect(10, 10, 20, 20)})),
                                                 {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 500,0 500,400 100,400 100,0 500,0 104,4 104,12 112,12 112,4 104,4"}},
        {"an infinite region less a rectangle within a clip rectangle",
         {{0x4032, 0x0000, {F(10), F(10), F(370), F(40)}},
          PlusRegion(7, 2, Join({{4, 0x10000003}, RegionRect(150, 20, 100, 30)})), {0x4013, 0x8007, {0xFF808080}}},
         {"closed body=808080 border=808080/0 filled: 500,0 500,400 100,400 100,0 500,0 160,8 160,20 200,20 200,8 160,8",
          "closed body=000000 border=000000/0 filled: 104,4 252,4 252,20 104,20"}},
        {"an EMF image drawn as its shapes on its destination", {PlusMetafile(1, triangle.bytes),
                                                                 PlusDrawImage(1, {0, 0, 100, 100}, {200, 0, 50, 50})},
         {"closed body=0000ff border=000000/0 filled: 205,5 245,5 225,45"}},
        {"an EMF+ image through a source rectangle onto a parallelogram",
         {PlusMetafile(1, plusTriangle.bytes),
          {0x401B, 0x0001, {0xFFFFFFFF, 2, F(0), F(0), F(50), F(100), 3, F(0), F(0), F(100), F(0), F(50), F(100)}}},
         {"closed body=ff0000 border=ff0000/0 filled: 25,10 185,10 145,90",
          "closed body=000000 border=000000/0 filled: 100,0 150,100 50,100 0,0 100,0"}},
        {"a metafile image whose bytes are no metafile", {PlusMetafile(1, {1, 2, 3, 4}),
                                                          PlusDrawImage(1, {0, 0, 100, 100}, {0, 0, 50, 50})},
         {}, "Damaged records left out: 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        Plus(emf, {PlusHeader(false)});
        Plus(emf, c.records);
        EXPECT_EQ(c.shapes.empty() ? 0 : 1, Import(emf));
        EXPECT_EQ(c.shapes, Shapes());
        ExpectMessage(c.message);
        if (!c.shapes.empty())
            EXPECT_EQ(c.transparency, frame->GetShape(0)->GetBodyTransparency());
    }
}

// A WMF in an image object (type 2, with the placeable header): its
// logical units (the header's box) are the image's pixels.
TEST_F(EmfImport, WmfImagesAreDrawnAsTheirShapes)
{
    std::vector<uint16_t> w = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1440, 0, 0, 0};
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= w[i];
    w[10] = sum;
    const std::vector<uint16_t> records = {
        7, 0, 0x02FC, 0, 0x00FF, 0x0000, 0,              // a red brush
        4, 0, 0x012D, 0,                                 // selected
        10, 0, 0x0324, 3, 10, 10, 90, 10, 50, 90,        // the triangle
        3, 0, 0};
    const uint32_t words = 9 + static_cast<uint32_t>(records.size());
    const std::vector<uint16_t> header = {1, 9, 0x0300, static_cast<uint16_t>(words & 0xFFFF), static_cast<uint16_t>(words >> 16),
                                          1, 10, 0, 0};
    w.insert(w.end(), header.begin(), header.end());
    w.insert(w.end(), records.begin(), records.end());
    std::vector<unsigned char> wmf(2 * w.size());
    std::memcpy(wmf.data(), w.data(), wmf.size());
    std::vector<uint32_t> data{0xDBC01002, 2, 2, static_cast<uint32_t>(wmf.size())};
    const size_t at = data.size();
    data.resize(at + (wmf.size() + 3) / 4);
    std::memcpy(data.data() + at, wmf.data(), wmf.size());
    Emf emf;
    Plus(emf, {PlusHeader(false), {0x4008, 0x0501, data}, PlusDrawImage(1, {0, 0, 100, 100}, {200, 0, 50, 50})});
    EXPECT_EQ(1, Import(emf));
    ASSERT_EQ(1, frame->GetShapeCount()) << Messages().Texts();
    EXPECT_EQ(RGB(255, 0, 0), frame->GetShape(0)->GetBodyColor());
    float l = 0, t = 0, r = 0, b = 0;
    frame->GetShape(0)->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // Its box of 100 units onto the destination of 50.
    EXPECT_NEAR(205, l, 0.6);
    EXPECT_NEAR(245, r, 0.6);
    EXPECT_NEAR(5, t, 0.6);
    EXPECT_NEAR(45, b, 0.6);
}

// Metafiles in metafiles: each level draws inside the one about it, and
// what lies more than four deep is left out and counted.
TEST_F(EmfImport, MetafilesHeldInMetafilesAreDrawnSoDeep)
{
    Emf inner(100);
    Plus(inner, {PlusHeader(false), {0x400A, 0xC000, {0xFF00FF00, 1, 0, 0x00640064}}});   // all of its 100 x 100
    for (int depth = 1; depth <= 5; ++depth) {
        SCOPED_TRACE(depth);
        ClearFrame();
        Messages().Clear();
        // Each level halves the one inside it.
        Emf outer = PlusNesting(inner, {0, 0, 50, 50});
        for (int level = 1; level < depth; ++level)
            outer = PlusNesting(outer, {0, 0, 50, 50});
        Emf file(1000);
        Plus(file, {PlusHeader(false), PlusMetafile(1, outer.bytes), PlusDrawImage(1, {0, 0, 100, 100}, {0, 0, 800, 800})});
        const bool bDrawn = depth < 4;   // the file's own image is the first level
        EXPECT_EQ(bDrawn ? 1 : 0, Import(file));
        if (bDrawn) {
            const std::string side = std::to_string(800 >> depth);
            EXPECT_EQ(std::vector<std::string>{"closed body=00ff00 border=00ff00/0 filled: 0,0 " + side + ",0 " + side
                                               + "," + side + " 0," + side},
                      Shapes());
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        } else {
            EXPECT_EQ(0, frame->GetShapeCount());
            EXPECT_NE(std::string::npos, Messages().Texts().find("1 uncoded functions")) << Messages().Texts();
        }
    }
}

// Images drawing images many times over (40 times at each of three
// levels, 64,000 drawings in all) take no more than the import's work for
// metafiles: the drawings past it are left out and counted.
TEST_F(EmfImport, MetafilesDrawnManyTimesOverStayWithinTheWork)
{
    Emf level(100);
    Plus(level, {PlusHeader(false), {0x400A, 0xC000, {0xFF00FF00, 1, 0, 0x000A000A}}});
    for (int depth = 0; depth < 3; ++depth) {
        Emf next(100);
        std::vector<PlusRecord> records{PlusHeader(false), PlusMetafile(1, level.bytes)};
        for (int i = 0; i < 40; ++i)
            records.push_back(PlusDrawImage(1, {0, 0, 100, 100}, {static_cast<float>(i), 0, 50, 50}));
        Plus(next, records);
        level = next;
    }
    Emf file(1000);
    Plus(file, {PlusHeader(false), PlusMetafile(1, level.bytes), PlusDrawImage(1, {0, 0, 100, 100}, {0, 0, 800, 800})});
    EXPECT_EQ(1, Import(file));
    EXPECT_GT(frame->GetShapeCount(), 0);
    EXPECT_LT(frame->GetShapeCount(), 1000);
    EXPECT_NE(std::string::npos, Messages().Texts().find("uncoded functions")) << Messages().Texts();
}

// A closed curve filled with flag W by the winding rule: a star of one
// curve (tension 0, straight) filled in its middle too; without the flag
// its middle stays open.
TEST_F(EmfImport, FilledClosedCurvesFollowTheirWindingFlag)
{
    // A five-pointed star drawn in one stroke about (50, 50).
    std::vector<uint32_t> points;
    for (int i = 0; i < 5; ++i) {
        const double a = -3.14159265358979 / 2 + i * 4 * 3.14159265358979 / 5;
        points.push_back(F(static_cast<float>(50 + 40 * std::cos(a))));
        points.push_back(F(static_cast<float>(50 + 40 * std::sin(a))));
    }
    for (const bool bWinding : {false, true}) {
        SCOPED_TRACE(bWinding);
        ClearFrame();
        Messages().Clear();
        Emf emf;
        std::vector<uint32_t> data{0xFF000000, F(0), 5};
        data.insert(data.end(), points.begin(), points.end());
        Plus(emf, {PlusHeader(false), {0x4016, static_cast<uint16_t>(bWinding ? 0xA000 : 0x8000), data}});
        EXPECT_EQ(1, Import(emf));
        EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        EXPECT_EQ(bWinding, qxtest::Shows(frame, 50, 52));
        EXPECT_TRUE(qxtest::Shows(frame, 50, 14));   // a point of the star
        EXPECT_FALSE(qxtest::Shows(frame, 20, 20));
    }
}

// Linear gradients: their blend factors as the stops, their wrap modes as
// the periods a larger shape reaches (tiled, flipped, or padded when
// clamped); path gradients: a colour at each boundary point (wedges from
// the centre in the colours between), and focus scales (the centre colour
// over the boundary scaled by them).
TEST_F(EmfImport, EmfPlusGradientsFollowTheirBlendsWrapsColoursAndFocus)
{
    // A linear gradient of red to blue over 0..40 along x, with its flags
    // and wrap mode and the optional data given.
    const auto linear = [](uint32_t flags, uint32_t wrap, std::vector<uint32_t> optional) {
        PlusRecord r{0x4008, 0x0102,
                     {0xDBC01002, 4, flags, wrap, F(0), F(0), F(40), F(20), 0xFFFF0000, 0xFF0000FF, 0, 0}};
        r.data.insert(r.data.end(), optional.begin(), optional.end());
        return r;
    };
    const PlusRecord wide{0x400A, 0x4002, {2, 1, 0, 0x00140078}};   // 0,0 120 x 20: three periods
    const struct
    {
        const char* what;
        PlusRecord brush;
        // The bands: colour and position in 255ths.
        std::vector<std::pair<COLORREF, int>> bands;
    } cases[] = {
        {"blend factors: the red, a mix, the blue", linear(0x08, 0, {3, F(0), F(0.5f), F(1), F(0), F(0.25f), F(1)}),
         {{RGB(255, 0, 0), 0}, {RGB(191, 0, 64), 43}, {RGB(0, 0, 255), 85}, {RGB(255, 0, 0), 87}, {RGB(191, 0, 64), 128},
          {RGB(0, 0, 255), 170}, {RGB(255, 0, 0), 171}, {RGB(191, 0, 64), 212}, {RGB(0, 0, 255), 255}}},
        {"tiled", linear(0, 0, {}),
         {{RGB(255, 0, 0), 0}, {RGB(0, 0, 255), 85}, {RGB(255, 0, 0), 87}, {RGB(0, 0, 255), 170}, {RGB(255, 0, 0), 171},
          {RGB(0, 0, 255), 255}}},
        {"flipped along x", linear(0, 1, {}), {{RGB(255, 0, 0), 0}, {RGB(0, 0, 255), 85}, {RGB(255, 0, 0), 170}, {RGB(0, 0, 255), 255}}},
        {"clamped", linear(0, 4, {}), {{RGB(255, 0, 0), 0}, {RGB(0, 0, 255), 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFrame();
        Emf emf;
        Plus(emf, {PlusHeader(false), c.brush, wide});
        ASSERT_EQ(1, Import(emf));
        ASSERT_EQ(1, frame->GetShapeCount());
        const CGradient* pGradient = frame->GetShape(0)->GetGradient();
        ASSERT_NE(nullptr, pGradient);
        std::vector<std::pair<COLORREF, int>> bands;
        for (int i = 0; i < pGradient->GetBandCount(); ++i)
            bands.emplace_back(pGradient->GetBand(i)->m_crColor,
                               static_cast<int>(pGradient->GetBand(i)->m_fPosition * 255 + 0.5));
        EXPECT_EQ(c.bands, bands);
    }

    // A path gradient of a square boundary whose corners are red, green,
    // blue and white about a black centre.
    const auto path = [](uint32_t flags, std::vector<uint32_t> optional) {
        PlusRecord r{0x4008, 0x0102,
                     {0xDBC01002, 3, flags, 4, 0xFF000000, F(20), F(20), 4, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                      0xFFFFFFFF, 4, F(0), F(0), F(40), F(0), F(40), F(40), F(0), F(40)}};
        r.data.insert(r.data.end(), optional.begin(), optional.end());
        return r;
    };
    const PlusRecord fill{0x400A, 0x4002, {2, 1, 0, 0x00280028}};
    for (const bool bFocus : {false, true}) {
        SCOPED_TRACE(bFocus);
        ClearFrame();
        Emf emf;
        Plus(emf, {PlusHeader(false), bFocus ? path(0x40, {2, F(0.5f), F(0.5f)}) : path(0, {}), fill});
        ASSERT_EQ(1, Import(emf));
        const std::vector<std::string> shapes = Shapes();
        ASSERT_GT(shapes.size(), 16u);
        // The first ring: eight wedges along the top side, from the red
        // corner towards the green one, nearly their colours.
        EXPECT_EQ("closed body=0010e8 border=0010e8/0 filled: 20,20 0,0 5,0", shapes[0]);
        EXPECT_EQ("closed body=00e810 border=00e810/0 filled: 20,20 35,0 40,0", shapes[7]);
        // The last one is the centre colour over the boundary at half its
        // size with the focus; a wedge near the centre without.
        if (bFocus)
            EXPECT_EQ("closed body=000000 border=000000/0 filled: 20,20 10,10 12.5,10", shapes[shapes.size() - 32]);
        else
            EXPECT_EQ("closed body=010108 border=010108/0 filled: 20,20 18.75,19.0625 18.75,18.75", shapes.back());
    }
}

// A pen of a texture draws its lines in the picture's mean colour.
TEST_F(EmfImport, PensOfATextureDrawInItsMeanColour)
{
    Emf emf;
    // 2 x 1 pixels, red and blue: the mean a purple.
    Plus(emf, {PlusHeader(false),
               {0x4008, 0x0201,
                {0xDBC01002, 0, 0, 0, F(2), 0xDBC01002, 2, 0, 0, 0xDBC01002, 1, 2, 1, 8, 0x0026200A, 0, 0xFFFF0000,
                 0xFF0000FF}},
               {0x400D, 0x4001, {2, 0x000A000A, 0x00140014}}});
    EXPECT_EQ(1, Import(emf));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(std::vector<std::string>{"open body=ffffff border=7f007f/2 unfilled: 10,10 20,20"}, Shapes());
}

// A driver string of glyph indices (no character look-up): each glyph's
// outline from the font's file, filled in the brush's colour at its
// position; the glyph of the index the face gives a character is that
// character's.
TEST_F(EmfImport, DriverStringsOfGlyphIndicesDrawTheGlyphs)
{
    LOGFONT lf{};
    lf.lfHeight = -1000;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "Sans");
    COutlineFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    GLYPHMETRICS gm{};
    const DWORD size = font.GetGlyphOutline('H', GGO_NATIVE, &gm, 0, nullptr, nullptr);
    ASSERT_NE(GDI_ERROR, size);
    std::vector<unsigned char> h(size);
    font.GetGlyphOutline('H', GGO_NATIVE, &gm, size, h.data(), nullptr);
    // The index of the glyph the face draws for "H".
    uint32_t index = 0;
    for (uint32_t i = 1; i < 2000 && !index; ++i) {
        std::vector<unsigned char> g(size);
        if (font.GetGlyphOutline(i, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, 0, nullptr, nullptr) == size
            && font.GetGlyphOutline(i, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, size, g.data(), nullptr) == size && g == h)
            index = i;
    }
    ASSERT_NE(0u, index);
    EXPECT_EQ(GDI_ERROR, font.GetGlyphOutline(0xFFFF, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, 0, nullptr, nullptr));

    Emf emf;
    // Two glyphs of "H" at 20 pixels, the second by the first's advance.
    Plus(emf, {PlusHeader(false), PlusFont(6),
               {0x4036, 0x8006, {0xFFFF0000, 4, 0, 2, index | index << 16, F(10), F(40), F(0), F(0)}}});
    EXPECT_EQ(1, Import(emf));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    ASSERT_EQ(2, frame->GetShapeCount());
    for (int i = 0; i < 2; ++i) {
        ShapeByFrame* pGlyph = frame->GetShape(i);
        EXPECT_NE(nullptr, dynamic_cast<NSidedByFrame*>(pGlyph));
        EXPECT_TRUE(pGlyph->IsFilled());
        EXPECT_EQ(RGB(255, 0, 0), pGlyph->GetBodyColor());
        float l = 0, t = 0, r = 0, b = 0;
        pGlyph->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        // On the base line at y 40, a capital's height (about 0.73 em) tall,
        // the second one advance further on.
        EXPECT_NEAR(40.0, b, 0.5);
        EXPECT_NEAR(40.0 - 0.73 * 20, t, 1.0);
        EXPECT_NEAR(10.0 + i * gm.gmCellIncX * 0.02, l, 3.0);
        // The bar across the middle, the gap above it between the stems.
        EXPECT_TRUE(qxtest::Shows(frame, (l + r) / 2, 40.0 - 0.37 * 20));
        EXPECT_FALSE(qxtest::Shows(frame, (l + r) / 2, 40.0 - 0.6 * 20));
    }
}
