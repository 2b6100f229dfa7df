// The vertices of a large SVG file's path shapes written on other cores
// behind the walk over the elements: the import makes exactly the shapes,
// vertices, styles and messages it makes on one core, where every vertex is
// made by the walk itself. The file mixes what goes behind the walk with
// what does not: transforms, gradients (whose box is taken from the outline
// before its vertices go), a clip, paths of several sub-paths, open
// sub-paths both filled and stroked, markers, uses, and coordinates on both
// sides of the frame's range.
#include "import/vector/ImportSvg.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "common/Globals.h"
#include "import/vector/SvgShapesBehind.h"
#include "platform/Cores.h"
#include "support/OneCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace svg_shapes_behind {

// About 600 KB of path data in groups of their own kind.
std::string LargeFile()
{
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
                    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                    "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
                    "<clipPath id=\"c\"><rect x=\"20\" y=\"20\" width=\"200\" height=\"150\"/></clipPath>"
                    "<marker id=\"m\"><circle r=\"2\"/></marker></defs>";
    const char* const groups[] = {
        "<g transform=\"translate(1,2) rotate(3)\" stroke=\"black\">",
        "<g transform=\"scale(0.5) skewX(10)\" fill=\"url(#g)\">",
        "<g clip-path=\"url(#c)\" stroke=\"#123\" stroke-width=\"3\">",
        // Coordinates from about 4e6 to 1.2e7: some shapes lie beyond the
        // range, some just within it.
        "<g transform=\"scale(30000)\" fill-rule=\"evenodd\">",
        "<g fill=\"none\" stroke=\"green\" marker-mid=\"url(#m)\">",
        "<g transform=\"matrix(0.8 0.3 -0.2 1.1 5 7)\" fill-opacity=\"0.5\" stroke=\"red\">",
    };
    unsigned seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % (static_cast<unsigned>(range) * 100u)) / 100.0;
    };
    char buffer[256];
    int id = 0;
    for (int g = 0; g < 6 * 4; ++g) {
        s += groups[g % 6];
        for (int p = 0; p < 90; ++p) {
            const int range = g % 6 == 3 ? 400 : 300;
            std::snprintf(buffer, sizeof buffer, "<path id=\"p%d\" d=\"M%.2f,%.2f ", id++, next(range), next(range));
            s += buffer;
            for (int k = 0; k < 8; ++k) {
                std::snprintf(buffer, sizeof buffer, "C%.2f,%.2f %.2f,%.2f %.2f,%.2f L%.2f,%.2f ", next(range),
                              next(range), next(range), next(range), next(range), next(range), next(range),
                              next(range));
                s += buffer;
            }
            // Now and then a sub-path after a closed one, or after an open one.
            if (p % 5 == 1)
                s += "z M10,10 L50,12 Q60,60 20,40 z";
            else if (p % 5 == 2)
                s += "M30,30 L80,35 L60,90";
            else
                s += "A30 20 0 0 1 44 55 z";
            s += "\"/>";
        }
        s += "<use href=\"#p" + std::to_string(id - 3) + "\" x=\"5\" y=\"5\"/>";
        s += "</g>";
    }
    return s + "</svg>";
}

// Each shape as a line of text: its name, level and mask, its fill,
// border, transparencies and gradient, then its vertices, every value to
// the bit.
std::string Describe(ShapeByFrame* s)
{
    std::string text;
    char buffer[256];
    CString name;
    s->GetName(name);
    const CShapeParent* pParent = s->GetParentShape();
    std::snprintf(buffer, sizeof buffer, "%s level %d mask %d linked %d fill %d %06lx border %06lx %d %d body %d "
                  "closed %d",
                  static_cast<const char*>(name), pParent ? pParent->GetLevel() : -1,
                  pParent ? pParent->IsMask() : -1, s->HasMask() ? 1 : 0, s->IsFilled() ? 1 : 0,
                  static_cast<unsigned long>(s->GetBodyColor()), static_cast<unsigned long>(s->GetBorderColor()),
                  s->GetBorderThickness(), s->GetBorderTransparency(), s->GetBodyTransparency(),
                  s->IsClosed() ? 1 : 0);
    text += buffer;
    if (const CGradient* g = s->GetGradient()) {
        std::snprintf(buffer, sizeof buffer, " gradient %a %a %a %a %a %a", g->m_fScaleX, g->m_fScaleY,
                      g->m_fRotateB, g->m_fRotateC, g->m_fTranslateX, g->m_fTranslateY);
        text += buffer;
    }
    for (int k = 0; k < s->GetVertexCount(); ++k) {
        const CVertexByFrame* v = s->GetVertex(k);
        if (!v) {
            text += " (none)";
            continue;
        }
        std::snprintf(buffer, sizeof buffer, " %s%a %a", v->IsRestart() ? "*" : "", v->GetX(), v->GetY());
        text += buffer;
        if (v->IsCurve()) {
            std::snprintf(buffer, sizeof buffer, " ^%a %a", v->GetXControl(), v->GetYControl());
            text += buffer;
        }
    }
    return text;
}

struct Imported
{
    std::vector<std::string> shapes;
    std::vector<std::string> messages;
};

// The file imported into a new project of its own.
Imported Import(const std::string& text)
{
    Imported r;
    CZivProject project;
    auto* pMovie = new CZivMovie;
    pMovie->SetDocument(&project);
    project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
    QxSetProject(&project);
    pMovie->AppendNewKeyFrame();
    {
        CImportSvg svg(project, *pMovie, *pMovie->GetCurrentKeyFrame(), "behind.svg");
        svg.ImportText(text);
        for (ShapeByFrame* s : svg.m_Shapes)
            r.shapes.push_back(Describe(s));
        for (int i = 0; i < svg.m_Messages.GetSize(); ++i)
            r.messages.emplace_back(static_cast<const char*>(svg.m_Messages.GetAt(i)));
    }
    QxSetProject(nullptr);
    pMovie->DeleteContents();
    delete pMovie;
    return r;
}

TEST(SvgShapesBehind, ImportsWhatTheImportMakesOnOneCore)
{
    if (QxUsableCores() < 2)
        GTEST_SKIP() << "one core: nothing is written behind the walk";
    const std::string text = LargeFile();
    Imported alone;
    qxtest::OnOneCore([&] { alone = Import(text); });
    // Several times: the threads take the outlines at other moments.
    for (int run = 0; run < 3; ++run) {
        const Imported spread = Import(text);
        ASSERT_EQ(spread.shapes.size(), alone.shapes.size());
        for (size_t i = 0; i < alone.shapes.size(); ++i)
            ASSERT_EQ(spread.shapes[i], alone.shapes[i]) << "shape " << i;
        EXPECT_EQ(spread.messages, alone.messages);
    }
    // What the file holds on both sides of the range came in and was told.
    EXPECT_GT(alone.shapes.size(), 2000u);
    bool bBeyond = false;
    for (const std::string& m : alone.messages)
        bBeyond = bBeyond || m.find("beyond the drawing's range") != std::string::npos;
    EXPECT_TRUE(bBeyond);
}

// Path data written every way the grammar allows, in elements of every
// kind the outlines come from, under transforms: exponents, signs and
// points that split numbers, long and tiny numbers, relative and implicit
// commands, smooth curves, turned arcs with flags against their numbers,
// sub-paths after closes, markers.
std::string VariedFile()
{
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"400\" viewBox=\"0 0 250 200\">"
                    "<defs><radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#fe0\"/>"
                    "<stop offset=\"1\" stop-color=\"#08f\"/></radialGradient>"
                    "<marker id=\"m\"><path d=\"M0,0 L4,2 L0,4z\"/></marker></defs>";
    const char* const paths[] = {
        "M10,10 C20,5 30,25 40,10 S60,30 70,10 Q80,0 90,10 T110,10 L120,30 H100 V50 h-20 v-10 z",
        "m5 5 c10-5 20 15 30 0s20 20 30 0 q10-10 20 0t20 0l10 20h-20v20z m40 0 l10 10 10-10z",
        "M1e1,2E1 L3.5.5-.5-1.25 L+3.,4e-1 L123456789012345678e-16 7 L0.00001 -0.000049 L12.5e+1 3",
        "M50 50 A25 15 30 1150 80 a10 20 -45 0 0 -20 10 A5 5 0 01 60 60 A0 5 0 0 1 70 70 z",
        "M0 0 L1.5 2.5 3.5 4.5 5.5 6.5 M10 0 10 10 20 10 z Z M30 30 M40 40 L50 45",
        "M7.25,8.125 C7.25,8.125 9,9 12.0625,14.5 C1e-3,2e-3 3.14159265358979,2.71828182845904 100,100",
        "M200 10 a40 30 190 1 1 20 20 a40 30 -10 0 1 -20 -20 M150 150 A100 100 0 0 0 150.001 150 Z",
    };
    const char* const wrappers[] = {
        "<g transform=\"translate(3.5 -2) rotate(17)\" fill=\"#c33\" stroke=\"navy\" stroke-width=\"1.5\">",
        "<g transform=\"matrix(0.7,0.2,-0.3,1.2,10,-5)\" fill=\"url(#r)\" fill-rule=\"evenodd\">",
        "<g transform=\"scale(1.25,0.8) skewY(-12)\" fill=\"none\" stroke=\"#0a0\" marker-mid=\"url(#m)\">",
    };
    for (const char* w : wrappers) {
        s += w;
        for (const char* d : paths) {
            s += "<path d=\"";
            s += d;
            s += "\"/>";
        }
        s += "<rect x=\"12.5\" y=\"7\" width=\"80\" height=\"40\" rx=\"6\"/>"
             "<rect x=\"1\" y=\"2\" width=\"3.25\" height=\"4\"/>"
             "<circle cx=\"120\" cy=\"80\" r=\"33.3\"/><ellipse cx=\"60\" cy=\"150\" rx=\"40\" ry=\"9.5\"/>"
             "<polygon points=\"10,190 40,150 70,190 10,190\"/><polyline points=\"100 190 120 160 140 190 160 160\"/>"
             "<line x1=\"0\" y1=\"0\" x2=\"250\" y2=\"200\"/>";
        s += "</g>";
    }
    return s + "</svg>";
}

// FNV-1a over the shapes' descriptions and the messages.
uint64_t Checksum(const Imported& imported)
{
    uint64_t h = 14695981039346656037ull;
    const auto add = [&h](const std::string& text) {
        for (const char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;
    };
    for (const std::string& shape : imported.shapes)
        add(shape);
    for (const std::string& message : imported.messages)
        add(message);
    return h;
}

// The outlines of a whole import, to the bit, as the reader of path data
// and the making of the shapes have always given them (on one core and on
// all): a reader made faster must read every number, curve and arc the same.
TEST(SvgShapesBehind, ImportsTheVerticesItAlwaysMade)
{
    struct Case
    {
        const char* name;
        std::string text;
        size_t shapes;
        uint64_t checksum;
    };
    const Case cases[] = {
        // (Since a contour's place among the others of a nonzero path is
        // judged on its curves followed closely, contours of the large
        // file's scribbles that seemed to cross one another lie inside
        // or apart, and fewer shapes hold them.)
        {"large", LargeFile(), 10418, 0xea0fe4044ec64924ull},
        // (Since crossing sub-paths of the nonzero rule fill as one, the
        // varied file's crossing ones come in changed; since the curves
        // their area keeps whole stay curves, changed again.)
        {"varied", VariedFile(), 98, 0x436dc6f509ced312ull},
    };
    for (const Case& c : cases) {
        Imported alone;
        qxtest::OnOneCore([&] { alone = Import(c.text); });
        const Imported spread = Import(c.text);
        EXPECT_EQ(alone.shapes.size(), c.shapes) << c.name;
        EXPECT_EQ(Checksum(alone), c.checksum) << c.name << " on one core";
        EXPECT_EQ(Checksum(spread), c.checksum) << c.name;
    }
}

// An outline's reach, told without its vertices mapped: the largest
// magnitude on each axis of its points and its curves' control points (a
// line vertex's control point, whatever it holds, counts for nothing), and
// no reach where a point that counts is no finite number.
TEST(SvgShapesBehind, MeasuresTheReachOfAnOutline)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<SvgVertex> vertices;
        double reachX, reachY;
        int curves;
        bool bFirstRestarts;
    };
    const auto line = [](double x, double y, bool bRestart = false, double cx = 0.0, double cy = 0.0) {
        SvgVertex v;
        v.x = x, v.y = y, v.cx = cx, v.cy = cy, v.bRestart = bRestart;
        return v;
    };
    const auto curve = [](double x, double y, double cx, double cy) {
        SvgVertex v;
        v.x = x, v.y = y, v.cx = cx, v.cy = cy, v.bCurve = true;
        return v;
    };
    const Case cases[] = {
        {"empty", {}, 0.0, 0.0, 0, false},
        {"lines, negative", {line(-3.5, 2.0, true), line(1.0, -7.25)}, 3.5, 7.25, 0, true},
        {"a line's control point left over", {line(1.0, 1.0), line(2.0, 2.0, false, -900.0, kNaN)}, 2.0, 2.0, 0,
         false},
        {"control points beyond the ends", {line(0.0, 0.0), curve(1.0, 1.0, -50.0, 4.0), curve(2.0, -3.0, 1.0, 60.0)},
         50.0, 60.0, 2, false},
        {"an infinite point", {line(0.0, 0.0), line(kInf, 1.0)}, -1.0, -1.0, 0, false},
        {"a control point that is no number", {line(0.0, 0.0), curve(1.0, 1.0, 2.0, kNaN)}, -1.0, -1.0, 1, false},
        {"negative zeros", {line(-0.0, -0.0), curve(-0.0, 0.0, -0.0, -0.0)}, 0.0, 0.0, 1, false},
    };
    for (const Case& c : cases) {
        SvgOutline outline;
        outline.vertices = c.vertices;
        QxMeasureSvgOutline(outline);
        EXPECT_EQ(outline.reachX, c.reachX) << c.name;
        EXPECT_EQ(outline.reachY, c.reachY) << c.name;
        if (c.reachX == 0.0)
            EXPECT_FALSE(std::signbit(outline.reachX) || std::signbit(outline.reachY)) << c.name;
        EXPECT_EQ(outline.curves, c.curves) << c.name;
        EXPECT_EQ(outline.bFirstRestarts, c.bFirstRestarts) << c.name;
    }
}

} // namespace svg_shapes_behind
