// The SVG and EPS importers on small files: what outlines, contours, curves,
// colours and transforms the shapes of the key frame get, and how damaged
// or unusual input is read.
#include "import/vector/ImportEps.h"
#include "import/vector/ImportSvg.h"
#include "import/vector/SvgTokenizer.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <random>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// What an import left: the shapes made and the message lines.
struct Imported
{
    // These pointers outlive the importer that made them. Run destroys it on return, while the
    // shapes stay in the key frame's entries, where the test on empty entries finds the same
    // pointers again.
    std::vector<ShapeByFrame*> shapes;
    std::vector<std::string> messages;
    // What Import returned. It stays 0 for an unclosed element and even for a file that is no XML,
    // so a check on damaged input has to look at the messages and the shapes as well.
    int result = 0;

    // The vertices of a shape, "x,y" for a straight vertex and "x,y^cx,cy"
    // for a curve vertex (its control point after the caret); "*" marks a
    // contour start, "closed" or "open" ends the list.
    std::string Outline(size_t i) const
    {
        // An index past the end gives a text that matches no expected outline, so the comparison
        // fails and prints it. Box and Curves go through at(), which throws instead.
        if (i >= shapes.size())
            return "no shape";
        std::ostringstream out;
        ShapeByFrame* s = shapes[i];
        for (int k = 0; k < s->GetVertexCount(); ++k) {
            const CVertexByFrame* v = s->GetVertex(k);
            if (!v)
                continue;
            // A shape of one contour usually shows no "*". Where contours are joined, the first
            // one carries the mark too, as in "*0,0 10,0 0,10 0,0 *2,2 4,2 2,4 2,2 open".
            out << (v->IsRestart() ? "*" : "") << Num(v->GetX()) << "," << Num(v->GetY());
            if (v->IsCurve())
                out << "^" << Num(v->GetXControl()) << "," << Num(v->GetYControl());
            out << " ";
        }
        // This is the flag of the whole shape, not of a contour. Joined contours close by
        // repeating their first vertex while the flag stays open, so "open" after such a list does
        // not mean that the outline has a gap.
        out << (s->IsClosed() ? "closed" : "open");
        return out.str();
    }
    // The box of a shape's vertices: left, top, width, height.
    std::string Box(size_t i) const
    {
        // The starting values lie outside all coordinates used here, so the first vertex replaces
        // all four. A shape without vertices would keep them and give a left of 1e+09 and a
        // negative width.
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        for (int k = 0; k < shapes.at(i)->GetVertexCount(); ++k)
            if (const CVertexByFrame* v = shapes.at(i)->GetVertex(k)) {
                // Control points are left out, so the box of a curved shape fits the drawn curve
                // only where vertices sit on its extremes. The half circle of radius 40 in four
                // pieces has a vertex at its top, 40,-40, and gives exactly "0 -40 80 40".
                l = std::min(l, v->GetX());
                r = std::max(r, v->GetX());
                t = std::min(t, v->GetY());
                b = std::max(b, v->GetY());
            }
        return Num(l) + " " + Num(t) + " " + Num(r - l) + " " + Num(b - t);
    }
    int Curves(size_t i) const
    {
        // The starting vertex of a path is a straight one, so a path made only of curves has one
        // vertex more than this count: 5 vertices for 4 curves.
        int n = 0;
        for (int k = 0; k < shapes.at(i)->GetVertexCount(); ++k)
            n += shapes.at(i)->GetVertex(k)->IsCurve() ? 1 : 0;
        return n;
    }
    bool Said(const std::string& part) const
    {
        // A part of the text is enough, so a check can name the fault without fixing the
        // surrounding message, which also carries what followed in the data and the last id.
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
    static std::string Num(float v)
    {
        // Rounding to two decimals makes the expected texts independent of float noise: 62.265625
        // becomes 62.27. The price is that small differences vanish, so a check on tiny values has
        // to compare the float itself.
        const float r = std::round(v * 100.0f) / 100.0f;
        std::ostringstream out;
        // A small negative value such as -0.001 rounds to minus zero, which a stream prints as
        // "-0". Putting plain zero in its place keeps the text "0".
        out << (r == 0.0f ? 0.0f : r);
        return out.str();
    }
};

// GoogleTest builds a new fixture for each test, but the cases of one table share it. Their shapes
// therefore pile up in the same key frame, and a check may rely on the shapes of its own import,
// not on the frame's count.
class VectorImportTest : public qxtest::DocumentTest
{
protected:
    // Writes the text to a file, imports it into the current key frame and copies out what the
    // importer holds. The ending of the name picks the importer, so a case that means EPS must be
    // called ".eps" in lower case.
    Imported Run(const std::string& name, const std::string& text)
    {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        // Binary mode keeps line breaks and zero bytes as they are in the text. The stream is a
        // temporary that closes at the end of this statement, so the whole file is on disk before
        // the importer opens it.
        std::ofstream(path, std::ios::binary) << text;
        CKeyFrame* pFrame = movie->GetCurrentKeyFrame();
        const CString file(path.c_str());
        std::unique_ptr<CImportSvg> pImport;
        // The size is tested first because size() - 4 is unsigned: for a shorter name it would
        // wrap round and substr would throw.
        if (name.size() > 4 && name.substr(name.size() - 4) == ".eps")
            pImport = std::make_unique<CImportEps>(*doc, *movie, *pFrame, file);
        else
            pImport = std::make_unique<CImportSvg>(*doc, *movie, *pFrame, file);
        Imported r;
        r.result = pImport->Import();
        // Shapes and messages have to be copied before the return, since the importer and its
        // lists go away with pImport.
        r.shapes = pImport->m_Shapes;
        for (int i = 0; i < pImport->m_Messages.GetSize(); ++i)
            r.messages.emplace_back(static_cast<const char*>(pImport->m_Messages.GetAt(i)));
        return r;
    }
    // The document is 400 by 300 without a viewBox, so coordinates in the body come out unchanged
    // in the outlines, and a height of 50% is 150. The xlink prefix is declared for the cases that
    // use xlink:href.
    static std::string Svg(const std::string& body)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"400\" height=\"300\">"
               + body + "</svg>";
    }

    // Removes itself and the files in it when the fixture is destroyed. A later case with the same
    // file name would overwrite the earlier file.
    QTemporaryDir m_dir;
};

// One row of a table: an input and the assertions on what it became.
struct Case
{
    // Shown with each failure of the case through SCOPED_TRACE, which is how a failing row is
    // found in a long table.
    const char* what;
    const char* file;
    // A std::string rather than a character pointer, because one case holds a zero byte that would
    // end a C string.
    std::string text;
    // An ASSERT that fails in here returns from this function alone, so the remaining cases of the
    // table still run.
    std::function<void(const Imported&)> check;
};

// The import is handed in as a function because Run is a protected member of the fixture. A lambda
// written inside a test body may call it; this free function may not.
void RunTable(VectorImportTest& t, const std::vector<Case>& cases,
              const std::function<Imported(const std::string&, const std::string&)>& run)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(run(c.file, c.text));
    }
}

TEST_F(VectorImportTest, PathsCurvesTransformsColoursAndEpsPathsBecomeTheirShapes)
{
    const std::vector<Case> cases = {
        {"two closed sub-paths are two contours of one shape", "contours.svg",
         Svg("<path fill-rule=\"evenodd\" d=\"M0 0 L10 0 L0 10 z M2 2 L4 2 L2 4 z\"/>"),
         [](const Imported& r) {
             // The count is asserted before the outline is read, so two shapes of one contour each
             // fail here with a clear number.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.Outline(0), "*0,0 10,0 0,10 0,0 *2,2 4,2 2,4 2,2 open");
         }},
        {"one closed outline repeats no vertex", "closed.svg", Svg("<path d=\"M0 0 L10 0 L10 10 z\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "0,0 10,0 10,10 closed"); }},
        {"numbers run together split where a new one begins", "compact.svg", Svg("<path d=\"M10-5L3.5.5\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "10,-5 3.5,0.5 open"); }},
        {"an arc of chord 80 is four curves", "arc80.svg", Svg("<path d=\"M0 0 A40 40 0 0 1 80 0\"/>"),
         [](const Imported& r) {
             // Four curves need five vertices, the start and the end of each piece. The half
             // circle is thus cut every 45 degrees.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.shapes[0]->GetVertexCount(), 5);
             EXPECT_EQ(r.Curves(0), 4);
             EXPECT_EQ(r.Box(0), "0 -40 80 40");
         }},
        {"an arc of chord 100 is eight curves", "arc100.svg", Svg("<path d=\"M0 0 A50 50 0 0 0 100 0\"/>"),
         [](const Imported& r) {
             // The longer chord doubles the pieces. The sweep flag is 0 here, so the half circle
             // hangs below its chord: y runs from 0 to 50 rather than up to a negative value.
             EXPECT_EQ(r.Curves(0), 8);
             EXPECT_EQ(r.Box(0), "0 0 100 50");
         }},
        {"a bend of a chord under 30 that one quadratic follows is one curve", "cubic1.svg",
         Svg("<path d=\"M0 0 C0 5.5 4.5 10 10 10\"/>"), [](const Imported& r) { EXPECT_EQ(r.Curves(0), 1); }},
        {"a cubic that turns back within a short chord is halved twice, each quarter a curve", "cubic2.svg",
         Svg("<path d=\"M60 60 C70 60 45 40 70 40\"/>"),
         [](const Imported& r) {
             EXPECT_EQ(r.Curves(0), 4);
             // The quarters' ends lie on the cubic.
             EXPECT_EQ(r.Outline(0).substr(0, 26), "60,60 62.27,56.88^63.42,59");
         }},
        {"a cubic of a longer chord that four curves follow is four", "cubic4.svg",
         Svg("<path d=\"M0 0 C0 30 70 30 70 0\"/>"), [](const Imported& r) { EXPECT_EQ(r.Curves(0), 4); }},
        {"a transform list applies from its last function", "transform.svg",
         Svg("<g transform=\"rotate(0)\"><path transform=\"translate(10,0) scale(2)\" d=\"M1 1 L3 1\"/></g>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "12,2 16,2 open"); }},
        {"#ABC doubles each digit", "short.svg", Svg("<rect width=\"10\" height=\"10\" fill=\"#ABC\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // A is 170 as the byte AA, B is 187 as BB and C is 204 as CC.
             EXPECT_EQ(r.shapes[0]->GetBodyColor(), RGB(170, 187, 204));
             EXPECT_TRUE(r.shapes[0]->IsFilled());
         }},
        {"a filled and stroked open sub-path: the fill closed, its stroke ending where the path ends",
         "open.svg",
         Svg("<path id=\"cup\" fill=\"red\" stroke=\"blue\" stroke-width=\"4\" d=\"M0 0 L10 0 L10 10\"/>"),
         [](const Imported& r) {
             // One closed outline with a border would also stroke the side from 10,10 back to 0,0,
             // which the path does not draw. The sub-path therefore gives two shapes: first the
             // fill without a border, then the border without a fill.
             ASSERT_EQ(r.shapes.size(), 2u);
             // The fill takes the id.
             CString fillName, strokeName;
             r.shapes[0]->GetParentShape()->GetName(fillName);
             r.shapes[1]->GetParentShape()->GetName(strokeName);
             EXPECT_STREQ(fillName.GetString(), "cup");
             // The id goes to one of the two shapes, so a lookup by name finds the fill and not
             // its stroke.
             EXPECT_STRNE(strokeName.GetString(), "cup");
             EXPECT_TRUE(r.shapes[0]->IsFilled());
             EXPECT_EQ(r.shapes[0]->GetBorderThickness(), 0);
             EXPECT_FALSE(r.shapes[1]->IsFilled());
             EXPECT_EQ(r.shapes[1]->GetBorderThickness(), 4);
             EXPECT_EQ(r.shapes[1]->GetBorderColor(), RGB(0, 0, 255));
             EXPECT_EQ(r.Outline(1), "0,0 10,0 10,10 open");
         }},
        {"open sub-paths after a closed one: one fill of all, the stroke closing only the closed one",
         "mixed.svg",
         Svg("<path fill=\"red\" stroke=\"blue\" d=\"M0 0 L10 0 L10 10 Z M50 50 L60 50 L60 60 M80 0 L90 0\"/>"),
         [](const Imported& r) {
             // One shape for the fill and two for the strokes. The fill comes first in the list,
             // as it does for a single open sub-path.
             ASSERT_EQ(r.shapes.size(), 3u);
             EXPECT_TRUE(r.shapes[0]->IsFilled());
             // The fill repeats 50,50 to close the second contour, while the stroke in the next
             // outline stops at 60,60. The line from 80,0 to 90,0 encloses nothing and is absent
             // here; it turns up as a stroke of its own.
             EXPECT_EQ(r.Outline(0), "*0,0 10,0 10,10 0,0 *50,50 60,50 60,60 50,50 open");
             EXPECT_EQ(r.Outline(1), "*0,0 10,0 10,10 0,0 *50,50 60,50 60,60 open");
             EXPECT_EQ(r.Outline(2), "80,0 90,0 open");
             EXPECT_FALSE(r.shapes[1]->IsFilled());
             EXPECT_FALSE(r.shapes[2]->IsFilled());
         }},
        {"a filled and stroked closed sub-path stays one shape", "closedstroke.svg",
         Svg("<path fill=\"red\" stroke=\"blue\" d=\"M0 0 L10 0 L10 10 Z\"/>"),
         [](const Imported& r) {
             // With the path closed by its own Z, fill and stroke follow the same outline, so no
             // split is needed. The thickness of 1 is the default, as no stroke-width is given.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.shapes[0]->IsFilled());
             EXPECT_EQ(r.shapes[0]->GetBorderThickness(), 1);
             EXPECT_EQ(r.Outline(0), "0,0 10,0 10,10 closed");
         }},
        {"the EPS triangle is red and filled", "triangle.eps",
         "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n1 0 0 setrgbcolor\nnewpath\n10 10 moveto\n"
         "50 10 lineto\n50 50 lineto\nclosepath\nfill\nnewpath\n",
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.shapes[0]->GetBodyColor(), RGB(255, 0, 0));
             EXPECT_TRUE(r.shapes[0]->IsFilled());
             // EPS counts y upwards and the shapes count it downwards, so y is taken from the top
             // of the bounding box: 100 - 10 = 90 and 100 - 50 = 50.
             EXPECT_EQ(r.Outline(0), "10,90 50,90 50,50 closed");
         }},
    };
    RunTable(*this, cases, [this](const std::string& f, const std::string& t) { return Run(f, t); });
}

TEST_F(VectorImportTest, DamagedAndUnusualInputIsReadByItsStructure)
{
    // Five thousand linetos whose y alternates between 1 and 0, so that no three vertices in a row
    // lie on one line. With the moveto that makes 5001 vertices, well past what a shape keeps.
    const std::string many = [] {
        std::string d = "M0 0";
        for (int i = 1; i <= 5000; ++i)
            d += " L" + std::to_string(i) + " " + std::to_string(i % 2);
        return d;
    }();
    const std::vector<Case> cases = {
        {"a separate closing tag swallows nothing", "closing.svg",
         Svg("<rect width=\"10\" height=\"10\"></rect><circle cx=\"50\" cy=\"50\" r=\"5\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.shapes.size(), 2u); }},
        {"a line break after the element name", "break.svg", Svg("<polyline\npoints=\"0 0 10 0 10 10\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "0,0 10,0 10,10 open"); }},
        {"defs stay hidden until a use places them", "defs.svg",
         Svg("<defs><rect id=\"d\" width=\"5\" height=\"5\"/></defs><rect width=\"10\" height=\"10\"/>"
             "<use xlink:href=\"#d\" x=\"20\"/><use href=\"#d\" x=\"40\"/>"),
         [](const Imported& r) {
             // Entry 0 is the plain rectangle, as the one inside defs makes no shape where it
             // stands. The two uses follow in document order, one through xlink:href and one
             // through href, each moved by its own x.
             ASSERT_EQ(r.shapes.size(), 3u);
             EXPECT_EQ(r.Box(1), "20 0 5 5");
             EXPECT_EQ(r.Box(2), "40 0 5 5");
         }},
        {"an unclosed defs keeps what came before it and hides its content", "unclosed.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"10\" height=\"10\"/><defs>"
         "<rect width=\"5\" height=\"5\"/>",
         [](const Imported& r) {
             // A file that is not well-formed is still a result of 0: what could be read stays,
             // and the fault is told by a message.
             EXPECT_EQ(r.result, 0);
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("not a well-formed")) << r.messages.size();
         }},
        {"circle and ellipse radii are r and rx", "radii.svg",
         Svg("<circle cx=\"50\" cy=\"50\" r=\"20\"/><ellipse cx=\"100\" cy=\"50\" rx=\"30\" ry=\"10\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             // The centre less the radius gives the corner, and twice the radius the size: 50 - 20
             // = 30 and 40 wide. For the ellipse 100 - 30 = 70 and 50 - 10 = 40, with 60 by 20.
             EXPECT_EQ(r.Box(0), "30 30 40 40");
             EXPECT_EQ(r.Box(1), "70 40 60 20");
         }},
        {"S reflects the previous cubic control point", "smooth.svg",
         Svg("<path d=\"M0 0 C0 -10 10 -10 10 0 S20 10 20 0\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "0,0 10,0^5,-15 20,0^15,15 open"); }},
        {"T reflects the previous quadratic control point", "smoothq.svg",
         Svg("<path d=\"M0 0 Q10 -10 20 0 T40 0\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "0,0 20,0^10,-10 40,0^30,10 open"); }},
        {"lengths in in, %, em and ex are units, and inherit is no inch", "units.svg",
         Svg("<rect width=\"2in\" height=\"50%\"/><g font-size=\"10\" stroke=\"black\" stroke-width=\"4\">"
             "<rect width=\"3em\" height=\"2ex\" stroke-width=\"inherit\"/></g>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             // Two inches are 180, so an inch counts as 90 units, and 50% is half of the
             // document's height of 300.
             EXPECT_EQ(r.Box(0), "0 0 180 150");
             // The group's font size is 10: 3em is 30, and 2ex is 10 because an ex counts as half
             // an em.
             EXPECT_EQ(r.Box(1), "0 0 30 10");
             // The word "inherit" begins with the letters of the unit "in". It has to be taken as
             // a whole, which leaves the group's width of 4 in force.
             EXPECT_EQ(r.shapes[1]->GetBorderThickness(), 4);
         }},
        {"a second EPS moveto starts a new contour", "contours.eps",
         "%!PS\nnewpath 0 0 moveto 10 0 lineto 10 10 lineto 20 20 moveto 30 20 lineto 30 30 lineto fill\n",
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // Without a bounding box y is counted down from 500: 0 becomes 500, 10 becomes 490
             // and 30 becomes 470. Neither contour has a closepath, so the fill closes both by
             // repeating their first vertex.
             EXPECT_EQ(r.Outline(0), "*0,500 10,500 10,490 0,500 *20,480 30,480 30,470 20,480 open");
         }},
        {"a shape keeps its first 3,997 vertices and says so once", "many.svg",
         Svg("<path d=\"" + many + "\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // A lineto is refused when fewer than four places are left, even though it needs one.
             // The outline thus stops at 3997 vertices and not at the limit itself.
             EXPECT_EQ(r.shapes[0]->GetVertexCount(), 3997);
             // More than a thousand further linetos are dropped after the limit, yet there is one
             // message for the path and not one for each.
             EXPECT_EQ(r.messages.size(), 1u);
             EXPECT_TRUE(r.Said("too many vertices"));
         }},
        {"a malformed number ends the path data with a message", "badnumber.svg",
         Svg("<path d=\"M 0 0 L 10 x 20\"/><rect width=\"5\" height=\"5\"/>"),
         [](const Imported& r) {
             // The path breaks off in its first lineto, before a segment is complete. The import
             // goes on after the message, so a faulty path does not cost the rest of the document.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("expecting float or integer"));
         }},
        {"a use that refers to itself ends", "cycle.svg",
         Svg("<g id=\"a\"><use href=\"#a\"/><rect width=\"5\" height=\"5\"/></g>"),
         [](const Imported& r) {
             // A lower bound is enough: the case asks that the import ends and keeps the
             // rectangle, not how many times the group is entered before the cycle is noticed.
             EXPECT_GE(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("circle"));
         }},
        {"uses of uses of uses end at a bound", "laughs.svg",
         [] {
             std::string body = "<defs><rect id=\"u0\" width=\"1\" height=\"1\"/>";
             // Each level uses the one below it ten times, so the last use stands for 10 to the
             // 9th rectangles from less than a hundred use elements. Without a bound the import
             // would run out of time or memory.
             for (int level = 1; level <= 9; ++level) {
                 body += "<g id=\"u" + std::to_string(level) + "\">";
                 for (int k = 0; k < 10; ++k)
                     body += "<use href=\"#u" + std::to_string(level - 1) + "\"/>";
                 body += "</g>";
             }
             return Svg(body + "</defs><use href=\"#u9\"/>");
         }(),
         [](const Imported& r) {
             // The bound itself is left open; the check asks for far fewer shapes than a full
             // expansion, together with the message that says why shapes are absent.
             EXPECT_LT(r.shapes.size(), 1000000u);
             EXPECT_TRUE(r.Said("too many elements"));
         }},
        {"EPS procedures that call each other end at a bound", "loop.eps",
         "%!PS\n/a { 0 0 moveto 1 0 lineto } def\n/b { a a a a a a a a a a } def\n/c { b b b b b b b b b b } def\n"
         "/d { c c c c c c c c c c } def\n/e { d d d d d d d d d d } def\n/f { e e e e e e e e e e } def\n"
         "/g { f f f f f f f f f f } def\n/h { g g g g g g g g g g } def\nnewpath h h h h h h h h h h stroke\n",
         [](const Imported& r) { EXPECT_LE(r.shapes.size(), 1u); }},
        {"a file that is no XML imports nothing", "junk.svg", std::string("\xff\xfe<\0s", 4),
         [](const Imported& r) {
             // Even four bytes that hold no element end with a result of 0. The empty list and the
             // message are what tell a caller that nothing came in.
             EXPECT_EQ(r.result, 0);
             EXPECT_TRUE(r.shapes.empty());
             EXPECT_FALSE(r.messages.empty());
         }},
    };
    RunTable(*this, cases, [this](const std::string& f, const std::string& t) { return Run(f, t); });
}

// How values are read: stroke widths and font sizes in whole units,
// opacities as transparencies, colours that are no colours, numbers too
// small to matter, transform lists with unknown functions or arguments left
// out, outlines ending where they began; and the messages of values that
// could not be read, each with what followed it and the last id.
TEST_F(VectorImportTest, ValuesComeInAsWholeUnitsAndFaultsAreToldWithWhatFollowed)
{
    // These helpers return the check of a row. They capture by value because the returned function
    // runs after the helper has ended; a captured pointer stays valid since it points to a string
    // literal.
    const auto box = [](const char* expected) {
        return [expected](const Imported& r) {
            ASSERT_EQ(r.shapes.size(), 1u);
            EXPECT_EQ(r.Box(0), expected);
            // The streamed part is evaluated only when the expectation fails, and then the list
            // has a message, so front() is not called on an empty one.
            EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        };
    };
    // Messages are not looked at here, unlike in the helpers for boxes and colours. Thickness is a
    // whole number, so the rows give fractional and scaled widths and state the whole number they
    // become.
    const auto thickness = [](int expected) {
        return [expected](const Imported& r) {
            ASSERT_EQ(r.shapes.size(), 1u);
            EXPECT_EQ(r.shapes[0]->GetBorderThickness(), expected);
        };
    };
    // No message is expected either: a colour that cannot be read is replaced quietly and the
    // shape stays filled.
    const auto filled = [](COLORREF expected) {
        return [expected](const Imported& r) {
            ASSERT_EQ(r.shapes.size(), 1u);
            EXPECT_TRUE(r.shapes[0]->IsFilled());
            EXPECT_EQ(r.shapes[0]->GetBodyColor(), expected);
            EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        };
    };
    // Compares the complete message: the fault, an empty line, at most 30 characters of what
    // followed, then the last id. In the row with "x 7 8 9" the quoted text breaks off inside 17,
    // and without an id in the document the last line is left out.
    const auto said = [](const char* expected) {
        return [expected](const Imported& r) {
            ASSERT_EQ(r.messages.size(), 1u);
            EXPECT_EQ(r.messages[0], expected);
        };
    };
    const std::string stroked = "fill=\"none\" stroke=\"black\" ";
    const std::vector<Case> cases = {
        {"a stop of half opacity is 127 transparent, a shape's body 128", "opacity.svg",
         Svg("<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\" stop-opacity=\"0.5\"/>"
             "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
             "<rect width=\"10\" height=\"10\" fill=\"url(#g)\" fill-opacity=\"0.5\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             const CGradient* g = r.shapes[0]->GetGradient();
             ASSERT_NE(g, nullptr);
             ASSERT_EQ(g->GetBandCount(), 2);
             // Half of 255 is 127.5. For a gradient stop it ends up as 127 and for the body as
             // 128, so the two conversions must not be merged into one without changing a value.
             EXPECT_EQ(g->GetBand(0)->m_nTransparency, 127);
             // A stop without an opacity is opaque, which as a transparency is 0.
             EXPECT_EQ(g->GetBand(1)->m_nTransparency, 0);
             EXPECT_EQ(r.shapes[0]->GetBodyTransparency(), 128);
         }},
        {"a stroke width of 1.2 is 2", "w12.svg", Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"1.2\"/>"),
         thickness(2)},
        {"a stroke width of 0.2 is 1", "w02.svg", Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"0.2\"/>"),
         thickness(1)},
        {"a stroke width of 2.05 is 2", "w205.svg",
         Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"2.05\"/>"), thickness(2)},
        {"scaled by 3 and 1, a width of 4 is 9", "scaled.svg",
         Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"4\" transform=\"scale(3,1)\"/>"),
         thickness(9)},
        {"scaled by 2, a width of 3 is 6", "doubled.svg",
         Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"3\" transform=\"scale(2)\"/>"),
         thickness(6)},
        {"turned, a width keeps its thickness", "turned.svg",
         Svg("<rect " + stroked + "width=\"9\" height=\"9\" stroke-width=\"3\" transform=\"rotate(90)\"/>"),
         thickness(3)},
        {"an attribute's font size is its integer part", "em.svg",
         Svg("<g font-size=\"12.9\"><rect width=\"1em\" height=\"10\"/></g>"), box("0 0 12 10")},
        {"a declaration's font size is the nearest whole size", "emstyle.svg",
         Svg("<g style=\"font-size:12.5\"><rect width=\"1em\" height=\"10\"/></g>"), box("0 0 13 10")},
        {"a font size in em is of the parent's size, taken once", "emem.svg",
         Svg("<g font-size=\"2em\"><rect width=\"1em\" height=\"10\"/></g>"), box("0 0 32 10")},
        {"an unknown colour is grey", "foo.svg", Svg("<rect width=\"9\" height=\"9\" fill=\"foo\"/>"),
         filled(RGB(128, 128, 128))},
        {"an empty colour is grey", "empty.svg", Svg("<rect width=\"9\" height=\"9\" fill=\"\"/>"),
         filled(RGB(128, 128, 128))},
        {"five digits of a colour are 221 each", "hex5.svg", Svg("<rect width=\"9\" height=\"9\" fill=\"#12345\"/>"),
         filled(RGB(221, 221, 221))},
        {"four digits of a colour are 221 each", "hex4.svg", Svg("<rect width=\"9\" height=\"9\" fill=\"#1234\"/>"),
         filled(RGB(221, 221, 221))},
        {"a number below a ten-thousandth is 0", "tiny.svg", Svg("<path d=\"M0.00005 3 L10 -0.00009\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // The floats are compared directly because Num would turn 0.00005 into "0" in any
             // case and hide a value that was kept.
             EXPECT_EQ(r.shapes[0]->GetVertex(0)->GetX(), 0.0f);
             EXPECT_EQ(r.shapes[0]->GetVertex(1)->GetY(), 0.0f);
         }},
        {"the closes are counted over the whole data", "closes.svg",
         Svg("<path fill=\"none\" stroke=\"black\" d=\"M0 0 L10 0 L0 10 z M5 5 L6 6 M20 20 L30 20 L30 30 z\"/>"),
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             // The data holds two closes, so even this sub-path, alone in its shape, has the
             // joined form: a start mark, its first vertex again and the open flag. A path with a
             // single close gives "closed" without a repeat.
             EXPECT_EQ(r.Outline(1), "*20,20 30,20 30,30 20,20 open");
         }},
        {"an unknown transform function is passed over", "foo3.svg",
         Svg("<rect width=\"10\" height=\"10\" transform=\"foo(3) translate(5)\"/>"), box("5 0 10 10")},
        {"arguments left out take their defaults", "defaults.svg",
         Svg("<rect width=\"10\" height=\"10\" transform=\"translate() scale() rotate() matrix(1 0 0 1 5)\"/>"),
         box("5 0 10 10")},
        {"a polyline ending at its start is closed", "back.svg", Svg("<polyline points=\"0,0 10,0 10,10 0,0\"/>"),
         [](const Imported& r) { EXPECT_EQ(r.Outline(0), "0,0 10,0 10,10 closed"); }},
        {"an x without its y is a fault; the pairs before it stay", "odd.svg",
         Svg("<polyline id=\"pl\" points=\"0,0 10,0 10\"/>"),
         [](const Imported& r) {
             EXPECT_EQ(r.Outline(0), "0,0 10,0 open");
             ASSERT_EQ(r.messages.size(), 1u);
             // The data ended where the missing y should stand, so the place for the text that
             // followed is empty and three line breaks come in a row.
             EXPECT_EQ(r.messages[0], "expecting float or integer\r\n\r\n\r\nLast SVG id encountered was pl");
         }},
        {"path data that is no number", "nan.svg", Svg("<path id=\"p1\" d=\"M0 0 L 5 x 7 8 9 10 11 12 13 14 15 16 17 18 19\"/>"),
         said("expecting float or integer\r\n\r\nx 7 8 9 10 11 12 13 14 15 16 1\r\nLast SVG id encountered was p1")},
        {"too many arguments name translate", "many.svg",
         Svg("<rect width=\"10\" height=\"10\" transform=\"scale(1,2,3)\"/>"),
         said("too many arguments to translate\r\n\r\n3)")},
    };
    RunTable(*this, cases, [this](const std::string& f, const std::string& t) { return Run(f, t); });
}

// Paths of many curve segments are thinned in passes that merge pairs of
// curve vertices; straight vertices, contour starts and paths of at most
// 100 vertices stay as they are.
TEST_F(VectorImportTest, PathsOfManyCurvesAreThinnedInPasses)
{
    // count small waves of quadratic segments, 2 units long each.
    const auto waves = [](int count, const char* between = "") {
        std::string d = "M0 0";
        for (int i = 0; i < count; ++i)
            d += std::string(between) + (i % 2 ? " q1 -1 2 0" : " q1 1 2 0");
        return Svg("<path d=\"" + d + "\"/>");
    };
    // count sharp spikes, 2 units wide and 10 high.
    const auto zigzag = [](int count) {
        // A quadratic reaches half the height of its control point, so an offset of 20 gives a
        // spike 10 high, against half a unit for the waves. One curve over two such spikes would
        // miss both.
        std::string d = "M0 0";
        for (int i = 0; i < count; ++i)
            d += i % 2 ? " q1 -20 2 0" : " q1 20 2 0";
        return Svg("<path d=\"" + d + "\"/>");
    };
    // Thinning must keep both ends of the path, so the last vertex and the x of the first are
    // checked besides the count. For 400 curves the vertices go 401, 201, 101, 51: at 101 another
    // pass is due, at 51 none.
    const auto vertices = [](int expected, const char* last) {
        return [expected, last](const Imported& r) {
            ASSERT_EQ(r.shapes.size(), 1u);
            EXPECT_EQ(r.shapes[0]->GetVertexCount(), expected);
            const CVertexByFrame* v = r.shapes[0]->GetVertex(r.shapes[0]->GetVertexCount() - 1);
            EXPECT_EQ(Imported::Num(v->GetX()) + "," + Imported::Num(v->GetY()), last);
            EXPECT_EQ(Imported::Num(r.shapes[0]->GetVertex(0)->GetX()), "0");
        };
    };
    const std::vector<Case> cases = {
        {"400 curves halve in passes until fewer than 100 vertices are left", "c400.svg", waves(400),
         vertices(51, "800,0")},
        {"100 curves and the start are one pass too many", "c100.svg", waves(100), vertices(51, "200,0")},
        {"99 curves and the start are kept", "c99.svg", waves(99), vertices(100, "198,0")},
        {"straight vertices between the curves are not merged", "lines.svg", waves(200, " l0 0"),
         vertices(401, "400,0")},
        {"pairs of curves that one curve does not follow are kept", "zigzag.svg", zigzag(200),
         vertices(201, "400,0")},
    };
    RunTable(*this, cases, [this](const std::string& f, const std::string& t) { return Run(f, t); });
}

// What an EPS file holds besides paths hides no path after it: the samples
// of an image read from the file itself (hexadecimal or ASCII85 lines,
// however much they look like program text) become a picture, the text of
// strings over several lines is only text, and a clipping path that leaves
// the line draws nothing; the program text after them is read again.
TEST_F(VectorImportTest, EpsImagesTextsAndClipsDrawNothingAndHideNoPathAfterThem)
{
    // The program text that each case must still reach. No bounding box is given, so its y of 10
    // shows up as 490.
    const std::string after = "newpath 10 10 moveto 20 10 lineto stroke\n";
    const auto onlyTheLineAfter = [](const Imported& r) {
        ASSERT_EQ(r.shapes.size(), 1u);
        EXPECT_EQ(r.Outline(0), "10,490 20,490 open");
    };
    // The picture is a shape of its own whose bitmap hangs on the parent shape, and it comes
    // before the line. Samples mistaken for program text would add shapes, and program text taken
    // for samples would lose the line.
    const auto pictureThenTheLine = [](const Imported& r) {
        ASSERT_EQ(r.shapes.size(), 2u);
        ASSERT_TRUE(r.shapes[0]->GetParentShape());
        EXPECT_NE(r.shapes[0]->GetParentShape()->GetShapeBitmap(), nullptr);
        EXPECT_EQ(r.Outline(1), "10,490 20,490 open");
    };
    const std::vector<Case> cases = {
        {"ASCII85 samples up to their end mark", "a85.eps",
         "%!PS\ngsave\n2 2 8 [2 0 0 -2 0 2]\ncurrentfile /ASCII85Decode filter\nimage\n"
         "0 0 50 0 90 arc stroke\nGa<8V~>\ngrestore\n" + after,
         pictureThenTheLine},
        {"ASCII85 samples read by a procedure", "a85proc.eps",
         "%!PS\n/s 4 string def\n2 2 8 [2 0 0 -2 0 2] {currentfile /ASCII85Decode filter s readstring pop}\n"
         "false 3 colorimage\n50 50 10 0 360 arc stroke\n~>\n" + after,
         pictureThenTheLine},
        {"hexadecimal samples up to the first other line", "hex.eps",
         "%!PS\n/rd {currentfile 3 string readhexstring pop} bind def\n2 2 8 [2 0 0 -2 0 2] {rd} false 3 colorimage\n"
         "ff0000 00ff00\n0000ff ffffff\n" + after,
         pictureThenTheLine},
        {"an image from a string is followed by program text at once", "string.eps",
         "%!PS\n/pix <ff00ff00> def\n2 2 8 [2 0 0 -2 0 2] {pix} image\n" + after, pictureThenTheLine},
        // Text comes in as the filled outline of its characters, on the
        // baseline where it was shown; the program text of the string is
        // only text.
        {"text over two lines", "text.eps",
         "%!PS\n/Helvetica findfont 12 scalefont setfont\n100 100 moveto (first line\n"
         "0 0 moveto 50 50 lineto stroke ) show\n" + after,
         [](const Imported& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_TRUE(r.shapes[0]->IsFilled());
             // The outline of a text depends on the font found on the machine, so bounds with a
             // tolerance are checked here and not the vertices.
             float l = 0, t = 0, rt = 0, b = 0;
             r.shapes[0]->GetBoundsF(l, t, rt, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
             // The text starts at the x of the moveto, 100. Its baseline is at 500 - 100 = 400,
             // and no letter of the string hangs below that line, so the bottom of the box is the
             // baseline itself.
             EXPECT_NEAR(l, 100.0f, 1.0f);
             EXPECT_NEAR(b, 400.0f, 0.5f);
             // Ten characters of size 12 could not reach 200 units to the right. The extent shows
             // that the second line of the string is part of the text as well.
             EXPECT_GT(rt, 300.0f);
             EXPECT_EQ(r.Outline(1), "10,490 20,490 open");
         }},
        // It masks the line: a mask shape of the triangle above it.
        {"a clipping path that is no rectangle", "clip.eps",
         "%!PS\nnewpath 0 0 moveto 100 0 lineto 100 100 lineto closepath clip\n" + after,
         [](const Imported& r) {
             // The mask is made in addition to the line and follows it in the list, although the
             // clip comes first in the program.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.Outline(0), "10,490 20,490 open");
             EXPECT_TRUE(r.shapes[1]->IsMask());
             // The link goes from the masked shape to its mask, by pointer, so the mask has to
             // stay in existence as long as the line refers to it.
             EXPECT_EQ(r.shapes[0]->GetLinkedShape(), r.shapes[1]);
             EXPECT_EQ(r.Outline(1), "0,500 100,500 100,400 0,500 closed");
             EXPECT_TRUE(r.messages.empty()) << r.messages.back();
         }},
        {"a clipping path that is a rectangle leaves the line inside it", "rectclip.eps",
         "%!PS\n0 0 100 100 rectclip\n" + after, onlyTheLineAfter},
    };
    RunTable(*this, cases, [this](const std::string& f, const std::string& t) { return Run(f, t); });
}

} // namespace

// The order of the entries matters as well as their number: an import reuses gaps from the front
// and appends what is left over.
TEST_F(VectorImportTest, ShapesFillTheKeyFramesEmptyEntriesInOrderThenGoAtTheEnd)
{
    const std::string three =
        Svg("<rect width=\"10\" height=\"10\"/><rect x=\"20\" width=\"10\" height=\"10\"/>"
            "<rect x=\"40\" width=\"10\" height=\"10\"/>");
    const Imported before = Run("before.svg", three);
    CKeyFrame* pFrame = movie->GetCurrentKeyFrame();
    ASSERT_EQ(pFrame->GetShapeCount(), 3);
    for (const int emptied : {0, 2}) {
        // The frame's entry still holds the address after the delete, so it must be set to null at
        // once; that null is also what marks the entry as free. From here on the first and third
        // pointers in before.shapes dangle and must not be used.
        delete pFrame->GetShape(emptied);
        pFrame->SetShapeAt(nullptr, emptied);
    }
    const Imported after = Run("after.svg", three);
    ASSERT_EQ(after.shapes.size(), 3u);
    // Three shapes meet two gaps: entries 0 and 2 take the first two and the third is appended,
    // which makes 3 + 1 = 4 entries.
    ASSERT_EQ(pFrame->GetShapeCount(), 4);
    // The middle shape of the first import keeps its place between the new ones.
    const std::vector<ShapeByFrame*> expected = {after.shapes[0], before.shapes[1], after.shapes[1],
                                                 after.shapes[2]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pFrame->GetShape(i), expected[i]) << "entry " << i;
}

// Numbers of path data and the other values come out as the full decimal
// conversion gives them, to the last bit: short decimals, long ones,
// exponents, signs and leading zeros.
TEST(SvgNumbers, ValuesAreTheCorrectlyRoundedDecimals)
{
    // 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold; it has to round to the
    // even neighbour ending in 2. Such long texts fail if digits are gathered in a double and
    // scaled afterwards.
    std::vector<std::string> texts = {"0.1", "-0.0", "+2.5", "123456789012345", "1234567890123456", ".000000000000001",
                                      "9007199254740993", "1e-2", "2.5E+3", "0.30000000000000004", "400.00", "-.75"};
    // With a fixed seed, and the engine's raw output in place of a distribution, the same texts
    // are made on each run and platform, so a failing number can be found again.
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        std::string t = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 18);
        // The point may stand before any digit or, when it equals digits, nowhere. With 3 digits
        // the forms are ".123", "1.23", "12.3" and "123"; no text ends in a point.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        double read = 0.0, expected = 0.0;
        std::string_view rest;
        ASSERT_TRUE(CSvgTokenizer::ParseLeadingNumber(t, read, &rest));
        EXPECT_TRUE(rest.empty());
        // std::from_chars takes a leading minus but no plus, so the plus is skipped for the
        // expected value only. The tokenizer has to accept the sign itself.
        const char* first = t.c_str() + (t[0] == '+' ? 1 : 0);
        std::from_chars(first, t.c_str() + t.size(), expected);
        // The bytes are compared because == holds 0.0 and -0.0 to be equal, and the sign of "-0.0"
        // has to survive.
        EXPECT_EQ(0, std::memcmp(&read, &expected, sizeof read)) << read << " " << expected;
        CSvgTokenizer path(t);
        ASSERT_TRUE(path.ReadNumber(read));
        EXPECT_EQ(0, std::memcmp(&read, &expected, sizeof read));
    }
    // The same numbers in one long run of path data, read a command's worth
    // at a time, apart by each separator the grammar allows (the common
    // case reads them there, and the end of the text the general way).
    static const char* const kSeparators[] = {" ", ",", ", ", "  ", "\n\t"};
    std::string data;
    // The separator changes with the index, so all five kinds occur at many places. Without one,
    // neighbours such as "1" and "5" would run together into another number.
    for (size_t i = 0; i < texts.size(); ++i)
        data += (i > 0 ? kSeparators[i % 5] : "") + texts[i];
    CSvgTokenizer path(data);
    for (size_t i = 0; i < texts.size(); i += 6) {
        // Six numbers are what a cubic command takes. The 20012 texts leave two over, so the last
        // call asks for fewer and ends exactly at the end of the data.
        const int count = static_cast<int>(std::min<size_t>(6, texts.size() - i));
        double read[6];
        ASSERT_EQ(path.ReadNumbers(read, count), count) << texts[i];
        for (int k = 0; k < count; ++k) {
            const std::string& t = texts[i + k];
            double expected = 0.0;
            std::from_chars(t.c_str() + (t[0] == '+' ? 1 : 0), t.c_str() + t.size(), expected);
            EXPECT_EQ(0, std::memcmp(&read[k], &expected, sizeof expected)) << t;
        }
    }
    // Nothing may be left over, neither a number nor a separator.
    EXPECT_TRUE(path.AtEnd());
}

// An outline takes at most kSvgMaxShapeVertices: a command asking while
// fewer than four places are left is refused and the outline marked cut. A
// curve's four vertices go in whole; an arc's pieces each ask for their
// place, so the arc the limit falls in keeps those that still fit. After a
// moveto and a lineto (two vertices) the limit falls inside the 999th arc
// of four pieces, and after the 999th curve of four vertices.
TEST(SvgPathData, TheVertexLimitFallsInsideAnArcAndAfterACurve)
{
    const struct
    {
        const char* name;
        const char* there;
        const char* back;
        size_t vertices;
    } cases[] = {
        {"arcs", " A10 10 0 0 1 21 0", " A10 10 0 0 1 1 0", 3997},
        {"curves", " C5 5 15 5 40 0", " C35 -5 15 -5 1 0", 3998},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string d = "M0 0 L1 0";
        // 1100 commands of four vertices each come to 4400, so the limit falls well before the
        // end. The commands go there and back between the same two points, which keeps the shape
        // of every second piece alike.
        for (int i = 0; i < 1100; ++i)
            d += i % 2 == 0 ? c.there : c.back;
        std::vector<SvgOutline> outlines;
        std::string error;
        // Reaching the limit is no error: the call succeeds and the outline itself carries the
        // mark that it was cut.
        ASSERT_TRUE(QxParseSvgPathData(d, outlines, error));
        ASSERT_EQ(outlines.size(), 1u);
        // The arcs reach 2 + 998*4 = 3994, and the next arc adds three pieces before the fourth is
        // refused at 3997. The curves reach 2 + 999*4 = 3998 because the last one went in whole at
        // 3994.
        EXPECT_EQ(outlines[0].vertices.size(), c.vertices);
        EXPECT_TRUE(outlines[0].bTruncated);
        // The moveto and the lineto are the two straight vertices, so the look at the curves
        // starts at index 2. A cut that put in a straight vertex would show here.
        for (size_t i = 2; i < outlines[0].vertices.size(); ++i)
            ASSERT_TRUE(outlines[0].vertices[i].bCurve) << i;
    }
}

// The key frame fills an outline by the even-odd rule. A filled path of the
// nonzero rule whose contours cross themselves or one another comes out as
// contours that the even-odd rule fills where the nonzero rule does: at
// each point, whether the joined outlines hold it, by the even-odd rule
// over all their contours (straight sides; curves are only in the last
// case, which the points keep clear of), against what the path's own rule
// says.
TEST(SvgPathContours, NonzeroCrossingsFillWhereTheRuleDoes)
{
    // Follows a ray from the point to the right and flips the answer at each side it crosses, over
    // the contours of all outlines together. An odd number of crossings means inside, which is the
    // even-odd rule.
    const auto holds = [](const std::vector<SvgOutline>& outlines, double x, double y) {
        bool bIn = false;
        for (const SvgOutline& o : outlines)
            for (size_t start = 0; start < o.vertices.size();) {
                // A contour runs up to the next start mark. The search begins one vertex later,
                // because the contour's own first vertex carries a mark too.
                size_t end = start + 1;
                while (end < o.vertices.size() && !o.vertices[end].bRestart)
                    ++end;
                // j trails i by one and begins at the last vertex, so the closing side is
                // included. Where the first vertex is repeated at the end, that side has no length
                // and changes nothing.
                for (size_t i = start, j = end - 1; i < end; j = i++) {
                    const SvgVertex& a = o.vertices[i];
                    const SvgVertex& b = o.vertices[j];
                    // A side counts when exactly one of its ends lies below the point's height in
                    // the sense of y greater than that of the point. A corner at that very height
                    // is then counted once and not twice, level sides drop out, and the divisor
                    // cannot be 0.
                    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                        bIn = !bIn;
                }
                start = end;
            }
        return bIn;
    };
    const struct
    {
        const char* name;
        const char* d;
        // The rule the path itself has, which is handed to the join. The check afterwards uses the
        // even-odd rule for all rows, since that is how the key frame will fill the result.
        bool bEvenOdd;
        double x, y;
        bool bInside;
    } cases[] = {
        // A five-pointed star of one line: its middle is wound twice.
        {"star's middle", "M50 0 L79 90 L2 35 L98 35 L21 90 Z", false, 50, 45, true},
        {"star's point", "M50 0 L79 90 L2 35 L98 35 L21 90 Z", false, 50, 10, true},
        {"outside the star", "M50 0 L79 90 L2 35 L98 35 L21 90 Z", false, 5, 80, false},
        {"star by the even-odd rule", "M50 0 L79 90 L2 35 L98 35 L21 90 Z", true, 50, 45, false},
        // A figure eight is wound once each way: both loops filled, by either rule.
        {"figure eight", "M0 0 L40 40 L40 0 L0 40 Z", false, 35, 20, true},
        // Two squares the same way round, crossing: their overlap is wound twice.
        {"overlap of two squares", "M0 0 H40 V40 H0 Z M20 20 H60 V60 H20 Z", false, 30, 30, true},
        // Running opposite ways, the overlap is wound none: a hole.
        {"overlap of opposite squares", "M0 0 H40 V40 H0 Z M20 20 V60 H60 V20 Z", false, 30, 30, false},
        {"rest of opposite squares", "M0 0 H40 V40 H0 Z M20 20 V60 H60 V20 Z", false, 50, 50, true},
        // A hole inside a ring of curves, nested without a crossing, stays a hole.
        {"nested hole", "M0 50 A50 50 0 0 1 100 50 A50 50 0 0 1 0 50 Z M30 30 V70 H70 V30 Z", false, 50, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SvgOutline> outlines;
        std::string error;
        ASSERT_TRUE(QxParseSvgPathData(c.d, outlines, error)) << error;
        // Rewrites the list in place. Two squares come in as two outlines and leave as one that
        // holds all contours, so the single outline is asserted before the point is tested.
        QxJoinSvgContours(outlines, c.bEvenOdd);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_EQ(holds(outlines, c.x, c.y), c.bInside);
    }
}
