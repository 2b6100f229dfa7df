// The SVG importer on files that used to come in wrong or not at all:
// elements nested thousands deep, entities that grow without bound,
// numbers beyond what a vertex holds,
// switch elements whose first child is foreign, the transparent colour,
// paths of several sub-paths filled by their fill rule, strokes drawn
// through their transform, groups and uses that fade as one, text in nested
// tspans, the common filters drawn as pictures, and what of a drawing is
// left out said in the import's messages.
#include "import/vector/ImportSvg.h"
#include "import/vector/SvgFilter.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace svg_faults {

// What one import left behind, copied out of the importer so that a check can read it once the
// importer is gone. The shape pointers are plain ones that Result does not own or delete; they
// stay usable because the shapes outlive the importer that listed them.
struct Result
{
    int result = 0;
    std::vector<ShapeByFrame*> shapes;
    std::vector<std::string> messages;

    // A search for a part of a message, not for a whole one. Checks that give the text up to its
    // count and full stop pin the number too: "effect): 2." matches neither "effect): 12." nor
    // "effect): 20.". Checks that give a few words pin the kind of message alone.
    bool Said(const std::string& part) const
    {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(part) != std::string::npos; });
    }
    // How many contours shape i has (a restart vertex begins each; a shape
    // without any has one).
    int Contours(size_t i) const
    {
        // The restart vertices are counted over the whole shape, and the floor of one covers a
        // plain contour that carries no restart mark. An index past the list throws out of at()
        // instead of reading beyond it, so a check should assert the number of shapes first.
        int n = 0;
        for (int k = 0; k < shapes.at(i)->GetVertexCount(); ++k)
            n += shapes.at(i)->GetVertex(k)->IsRestart() ? 1 : 0;
        return std::max(n, 1);
    }
};

// The fixture supplies doc and movie. A test that loops over cases imports them one after another
// into the same key frame, so the counts rest on the list each new importer keeps of its own
// shapes and not on what the frame holds by then.
class SvgImportFaults : public qxtest::DocumentTest
{
protected:
    // The drawing comes from text and nothing is read from path; the path tells the importer where
    // the drawing would lie. Tests whose patterns or filters write picture files pass a path in a
    // temporary folder, since those files go beside the drawing under its name.
    Result Import(const std::string& text, const std::string& path = "faults.svg")
    {
        CKeyFrame* pFrame = movie->GetCurrentKeyFrame();
        CImportSvg svg(*doc, *movie, *pFrame, path.c_str());
        Result r;
        r.result = svg.ImportText(text);
        // The importer is a local of this method, so its lists have to be copied before the
        // return. For the shapes that copies pointers; the messages are turned into std::string
        // below so that they own their text.
        r.shapes = svg.m_Shapes;
        for (int i = 0; i < svg.m_Messages.GetSize(); ++i)
            r.messages.emplace_back(static_cast<const char*>(svg.m_Messages.GetAt(i)));
        return r;
    }
};

std::string SvgOf(const std::string& body)
{
    // The width and height come without a viewBox, so a unit in the body is a unit of the key
    // frame: a rectangle 7 wide gives a vertex at x 7.0 exactly. The body goes in as it is, so
    // quotes inside an attribute must already be written as &quot;.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" + body + "</svg>";
}

// With a closing text this nests, open written depth times, then inner, then close as often. With
// an empty closing text and inner it is a repeater: ten copies of a rect element become ten
// siblings, not ten levels. A depth of 0 gives inner alone.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner)
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

// Left, top, right and bottom in the drawing's units. The y axis points down, so the top is the
// smallest y and the bottom the largest.
struct Box
{
    float l = 0, t = 0, r = 0, b = 0;
};

// The box of a shape's vertices.
Box BoxOf(ShapeByFrame& shape)
{
    // The points measured are the vertices; control points are not looked at, so a curve that
    // bulges past its ends is measured short. A shape without vertices gives the box of zeros.
    Box box;
    for (int k = 0; k < shape.GetVertexCount(); ++k) {
        const float x = shape.GetVertex(k)->GetX(), y = shape.GetVertex(k)->GetY();
        // The first vertex sets all four sides and the later ones widen them. Starting the minimum
        // from the zeros of a fresh Box would instead pull the origin into the box: a square from
        // 10 to 30 would come out as 0 to 30.
        box.l = k ? std::min(box.l, x) : x, box.r = k ? std::max(box.r, x) : x;
        box.t = k ? std::min(box.t, y) : y, box.b = k ? std::max(box.b, y) : y;
    }
    return box;
}

// One drawing and the check of what it gives. The checks are lambdas without a result, so an
// ASSERT in one ends that check alone: the loop that runs the table still goes on to the next
// case.
struct FaultCase
{
    const char* what;
    std::string text;
    std::function<void(const Result&)> check;
};

// A square from 10 to 30 both ways. It is a character pointer, so it joins by + to a std::string
// but not to a literal; that is why many cases wrap it in std::string first.
const char* const kSquare = "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"red\"/>";

// Crafted files end normally with a message and keep what lies within
// the bounds.
TEST_F(SvgImportFaults, CraftedFilesEndWithAMessageAndKeepWhatIsInBounds)
{
    const std::vector<FaultCase> cases = {
        {"unknown elements nested 5,000 deep", SvgOf(kSquare + Nested("<x>", "</x>", 5000, kSquare)),
         [](const Result& r) {
             // One square stands before the nest and one at its bottom, 5,000 elements down. The
             // count of 1 says that the outer one is kept and that the reader stopped on the way
             // to the inner one, with a message in place of running out of stack.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("nested more than 256 deep")) << r.messages.size();
         }},
        {"groups nested 5,000 deep", SvgOf(Nested("<g>", "</g>", 5000, kSquare) + kSquare),
         [](const Result& r) {
             // Here the square to keep comes after the nest, where the case before had it in
             // front. The reader must find its way back out of the 5,000 groups and carry on with
             // their sibling; giving up at the limit would leave no shape at all.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("nested more than 256 deep"));
         }},
        {"entities of the document type that would grow the text a thousandfold",
         [] {
             // Each reference takes three characters and stands for 1,000, so 100,000 of them,
             // 300,000 characters of text, would grow to 100 million. The text has to be refused
             // by its size to come, not after it has been built.
             std::string refs;
             for (int i = 0; i < 100000; ++i)
                 refs += "&a;";
             return "<!DOCTYPE svg [<!ENTITY a \"" + std::string(1000, 'x') + "\">]>" + SvgOf("<desc>" + refs + "</desc>" + kSquare);
         }(),
         [](const Result& r) {
             // Refusing the entities does not refuse the drawing: the square that follows the
             // description is still read.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("entities would make it too large"));
         }},
        {"filters that read what lies behind them, of many large elements, draw it again within the bound of "
         "elements times pictures' pixels, the rest left out",
         SvgOf("<filter id=\"b\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"200\" height=\"200\">"
               "<feOffset in=\"BackgroundImage\" dx=\"1\"/></filter><g enable-background=\"new\">"
               + Nested("<rect width=\"200\" height=\"200\" fill=\"blue\"/>", "", 10, "")
               + "<rect width=\"10\" height=\"10\" filter=\"url(#b)\"/>"
               + Nested("<rect width=\"200\" height=\"200\" fill=\"blue\"/>", "", 3000, "")
               + Nested("<rect width=\"10\" height=\"10\" filter=\"url(#b)\"/>", "", 99, "") + "</g>"),
         [](const Result& r) {
             // 10 rectangles, the first filtered one, 3,000 more rectangles and 99 more filtered
             // ones make 3,110 shapes. An element whose filter is left out still counts, since it
             // then comes in as a plain shape.
             ASSERT_EQ(r.shapes.size(), 3110u);
             // Index 10 is the first filtered element, with ten rectangles behind it to draw
             // again, and it gets its picture. Index 3011 is the first of the 99 at the end, each
             // with over 3,000 elements behind it, and these stay plain shapes without a bitmap.
             EXPECT_NE(r.shapes[10]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_EQ(r.shapes[3011]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_TRUE(r.Said("Filters left out (the elements are drawn without their blur, shadow or other "
                                "effect): 99."));
         }},
        {"dash patterns finer than the dashes one path or one file may be cut into draw their strokes whole",
         SvgOf("<path stroke=\"red\" fill=\"none\" stroke-dasharray=\"0.001\" d=\"M0 0 L100000 0\"/>"
               + Nested("<path stroke=\"red\" fill=\"none\" stroke-dasharray=\"1 1\" d=\"M0 0 L7800 0\"/>", "", 6, "")),
         [](const Result& r) {
             // Five paths of 3,900 dashes fit in the file's 20,000; the
             // sixth and the fine one are whole.
             EXPECT_EQ(r.shapes.size(), 5u * 3900u + 2u);
         }},
        {"groups nested 200 deep are all read", SvgOf(Nested("<g>", "</g>", 200, kSquare)),
         [](const Result& r) {
             // The counterpart of the two nests above: 200 levels lie under the limit of 256, so
             // the square at the bottom comes in and nothing is told.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"uses that double forty times",
         [] {
             // Group u0 uses u1 twice, u1 uses u2 twice, and so on down to u40, which holds the
             // square. Drawn in full that would be 2 to the 40th squares, over a million million,
             // from a few thousand characters.
             std::string defs = "<defs>";
             for (int i = 0; i < 40; ++i)
                 defs += "<g id=\"u" + std::to_string(i) + "\"><use href=\"#u" + std::to_string(i + 1)
                         + "\"/><use href=\"#u" + std::to_string(i + 1) + "\"/></g>";
             return SvgOf(defs + "<g id=\"u40\">" + kSquare + "</g></defs><use href=\"#u0\"/>" + kSquare);
         }(),
         [](const Result& r) {
             // The one shape is the square written after the use, so nothing of the doubling chain
             // is drawn. The bound on the messages matters as much: a message for each use given
             // up would itself grow by doubling.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_LE(r.messages.size(), 2u);
         }},
        {"a path of 1,500 squares one inside the other, each the same way round",
         [] {
             // Square i runs from 0.1 i to 300 - 0.1 i, so the last, i = 1499, is 0.2 wide around
             // the point 150, 150. All run the same way round, so the winding climbs from 1 at the
             // rim to 1,500 in the middle and is nowhere zero inside.
             std::string d;
             for (int i = 0; i < 1500; ++i) {
                 const std::string a = std::to_string(i * 0.1), b = std::to_string(300 - i * 0.1);
                 d += "M" + a + " " + a + " L" + b + " " + a + " L" + b + " " + b + " L" + a + " " + b + " Z ";
             }
             return SvgOf("<path fill=\"red\" d=\"" + d + "\"/>");
         }(),
         [](const Result& r) {
             // By the nonzero rule the outermost square is the whole fill.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.Contours(0), 1);
         }},
        {"a number beyond a float", SvgOf("<path d=\"M0 0 L5e39 0 L0 10 z\"/>" + std::string(kSquare)),
         [](const Result& r) {
             // 5e39 is past the largest float, about 3.4e38. The path that holds it is dropped
             // whole, not drawn with the number cut down, and the square after it is the one shape
             // that stays.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("beyond the drawing's range"));
         }},
        {"a transform that scales to infinity",
         SvgOf("<g transform=\"scale(1e30) scale(1e30)\"><rect width=\"10\" height=\"10\"/>"
             "<text x=\"1\" y=\"1\">far</text></g>"),
         [](const Result& r) {
             // Either scale alone fits a float; their product, 1e60, does not. The rectangle and
             // the text below the group must both go, since a text is placed by another road than
             // a path's vertices.
             EXPECT_TRUE(r.shapes.empty());
             EXPECT_TRUE(r.Said("beyond the drawing's range"));
         }},
        {"a stroke width beyond a float", SvgOf("<path stroke=\"black\" stroke-width=\"1e300\" d=\"M0 0 L10 0\"/>"),
         [](const Result& r) {
             // Unlike a coordinate, a width that is too large does not cost the element its place:
             // the path stays and its thickness is held to a number between 1 and 100,000.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_GT(r.shapes[0]->GetBorderThickness(), 0);
             EXPECT_LE(r.shapes[0]->GetBorderThickness(), 100000);
         }},
    };
    for (const FaultCase& c : cases) {
        // The trace puts the case's description into any failure raised below it, which is needed
        // because the checks of all cases fail from within lambdas. It ends with the turn of the
        // loop.
        SCOPED_TRACE(c.what);
        c.check(Import(c.text));
    }
}

// A switch draws the first child whose conditions hold and that is drawn
// here; transparent is no paint; what is left out is said, once per kind.
TEST_F(SvgImportFaults, SwitchesPaintsAndWhatIsLeftOut)
{
    const std::vector<FaultCase> cases = {
        {"a foreign object first, the artwork after it",
         SvgOf("<switch><foreignObject requiredExtensions=\"http://example.org/ext\" width=\"1\" height=\"1\">"
             "<p/></foreignObject><g>" + std::string(kSquare) + "</g></switch>"),
         [](const Result& r) { EXPECT_EQ(r.shapes.size(), 1u); }},
        {"a switch of a foreign object alone draws nothing and tells it",
         SvgOf("<switch><foreignObject width=\"10\" height=\"10\"><p/></foreignObject></switch>"),
         [](const Result& r) {
             // With no other child to fall back on, the switch draws nothing. The foreign object
             // is counted then, so that an empty place in the drawing has its explanation among
             // the messages.
             EXPECT_TRUE(r.shapes.empty());
             EXPECT_TRUE(r.Said("Foreign objects left out: 1."));
         }},
        {"the first child in English of three languages",
         SvgOf("<switch><rect systemLanguage=\"fr\" width=\"5\" height=\"5\"/>"
             "<rect systemLanguage=\"de, en-GB\" width=\"7\" height=\"7\"/><rect width=\"9\" height=\"9\"/></switch>"),
         [](const Result& r) {
             // "fr" does not hold, "de, en-GB" does because one entry of its list is English of
             // some region, and the third child has no condition and would be drawn had neither
             // held. The widths 5, 7 and 9 tell which one was taken.
             ASSERT_EQ(r.shapes.size(), 1u);
             // Vertex 2 of a rectangle at the origin is the corner opposite vertex 0, whichever
             // way round it runs, so its x is the width.
             EXPECT_EQ(r.shapes[0]->GetVertex(2)->GetX(), 7.0f);
         }},
        {"a child that asks for an extension is passed over",
         SvgOf("<switch><rect requiredExtensions=\"\" width=\"5\" height=\"5\"/><rect width=\"9\" height=\"9\"/>"
             "</switch>"),
         [](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.shapes[0]->GetVertex(2)->GetX(), 9.0f);
         }},
        {"the document type's entities stand for their text; a quote of one does not end the attribute",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n\t<!ENTITY st0 \"fill:#0000FF;stroke:none;\">\n"
         "\t<!ENTITY % p \"fill:red\">\n\t<!ENTITY q 'font-family:\"Arial\"'>\n]>\n"
         + SvgOf("<rect width=\"10\" height=\"10\" style=\"&st0;\"/><text style=\"&q;\" x=\"1\" y=\"9\">a</text>"),
         [](const Result& r) {
             // Entity q holds double quotes and is used inside an attribute that double quotes
             // enclose. Put in as bare text it would end the attribute early and break the
             // element, so a second shape shows that the quotes were kept as part of the value.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.shapes[0]->GetBodyColor(), RGB(0, 0, 255));
             EXPECT_EQ(r.shapes[0]->GetBorderThickness(), 0);
             // The parameter entity, the one declared with a percent sign, has no use in the
             // drawing and must be passed over in silence.
             EXPECT_TRUE(r.messages.empty());
         }},
        {"flowed text is left out, the shapes it flows in with it",
         SvgOf("<flowRoot><flowRegion><rect width=\"90\" height=\"90\"/></flowRegion><flowPara>a</flowPara>"
               "</flowRoot>" + std::string(kSquare)),
         [](const Result& r) {
             // The rectangle in the flow region is there to bound the text and would not be seen
             // in the drawing, so it must not come in as a shape when the text is left out. The
             // one shape is the square.
             EXPECT_EQ(r.shapes.size(), 1u);
             EXPECT_TRUE(r.Said("Flowed text left out"));
         }},
        {"a filter of an image of a file outside the drawing's folder is left out and told, once for each "
         "element that names one",
         SvgOf("<defs><filter id=\"b\"><feImage href=\"../elsewhere.png\"/></filter></defs>"
               "<rect width=\"9\" height=\"9\" filter=\"url(#b)\"/><g style=\"filter:url(#b)\">"
               + std::string(kSquare) + std::string(kSquare) + "</g><rect width=\"5\" height=\"5\" filter=\"none\"/>"),
         [](const Result& r) {
             // Two rectangles and the two squares of the group. The message counts 2 and not 3,
             // because the group names the filter once however many children it has, and a filter
             // of "none" counts for nothing.
             EXPECT_EQ(r.shapes.size(), 4u);
             EXPECT_TRUE(r.Said("Filters left out (the elements are drawn without their blur, shadow or other "
                                "effect): 2."));
         }},
        {"a shadow the filter casts of the alpha alone, where its picture cannot be drawn (of more primitives "
         "than a filter may have), comes in black; another filter leaves the colours",
         SvgOf("<defs><filter id=\"s\"><feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"2\"/>"
               + [] {
                     // Sixteen moves and the blur before them make 17 primitives, more than a
                     // filter may have, so no picture is drawn and the shape itself has to stand
                     // in for what the filter paints.
                     std::string moves;
                     for (int i = 0; i < 16; ++i)
                         moves += "<feOffset dx=\"0.125\" dy=\"0.125\"/>";
                     return moves;
                 }()
               + "</filter><filter id=\"b\"><feImage href=\"../elsewhere.png\"/></filter></defs>"
                 "<g filter=\"url(#s)\"><rect width=\"9\" height=\"9\" fill=\"blue\" "
               "stroke=\"red\"/></g><rect width=\"9\" height=\"9\" fill=\"blue\" filter=\"url(#b)\"/>"),
         [](const Result& r) {
             // The first filter reads nothing of the element but its alpha, so what it casts is
             // black: the blue fill and the red stroke both turn black. The second never asks for
             // the alpha, so its element keeps its blue although it too loses its filter.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.shapes[0]->GetBodyColor(), RGB(0, 0, 0));
             EXPECT_EQ(r.shapes[0]->GetBorderColor(), RGB(0, 0, 0));
             EXPECT_EQ(r.shapes[1]->GetBodyColor(), RGB(0, 0, 255));
             EXPECT_TRUE(r.Said("Filters left out (the elements are drawn without their blur, shadow or other "
                                "effect): 2."));
         }},
        {"text in tspans inside tspans, as office programs write lines of it, comes in at their places",
         SvgOf("<text><tspan font-size=\"20\"><tspan x=\"10\" y=\"30\"><tspan/></tspan>"
               "<tspan x=\"40\" y=\"30\"><tspan fill=\"blue\">Apples</tspan></tspan></tspan></text>"
               "<text x=\"40\" y=\"30\" font-size=\"20\" fill=\"blue\">Apples</text>"),
         [](const Result& r) {
             // The empty tspan at 10, 30 gives no shape. The word takes its place from the tspan
             // around it, its size from the one outside that and its colour from the innermost.
             // The plain text beside it is the measure, so the check needs no numbers of the font.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.shapes[0]->GetX(), r.shapes[1]->GetX());
             EXPECT_EQ(r.shapes[0]->GetY(), r.shapes[1]->GetY());
             EXPECT_EQ(r.shapes[0]->GetBodyColor(), RGB(0, 0, 255));
             EXPECT_TRUE(r.messages.empty());
         }},
        {"text placed by lists of positions starts at the first ones",
         SvgOf("<text x=\"40 50 60\" y=\"30,31\">abc</text><text x=\"40\" y=\"30\">abc</text>"),
         [](const Result& r) {
             // The lists are parted by spaces in one attribute and by a comma in the other. The
             // letters after the first follow as in ordinary text, and that is not told as a loss.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.shapes[0]->GetX(), r.shapes[1]->GetX());
             EXPECT_EQ(r.shapes[0]->GetY(), r.shapes[1]->GetY());
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a transparent fill is none, its stroke stays",
         SvgOf("<rect width=\"10\" height=\"10\" fill=\"transparent\" stroke=\"blue\"/>"
             "<rect width=\"10\" height=\"10\" fill=\"red\" stroke=\"transparent\"/>"),
         [](const Result& r) {
             // The two rectangles show both sides of it. As a fill, transparent leaves the shape
             // unfilled with its blue border; as a stroke, it leaves the fill and takes the border
             // down to a thickness of 0.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_FALSE(r.shapes[0]->IsFilled());
             EXPECT_EQ(r.shapes[0]->GetBorderColor(), RGB(0, 0, 255));
             EXPECT_TRUE(r.shapes[1]->IsFilled());
             EXPECT_EQ(r.shapes[1]->GetBorderThickness(), 0);
         }},
        {"a stroke that names a gradient is the mean of its stops",
         SvgOf("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
               "<stop offset=\"1\" stop-color=\"blue\" stop-opacity=\"0\"/></linearGradient></defs>"
               "<path fill=\"none\" stroke=\"url(#g)\" d=\"M0 0 L10 0\"/>"),
         [](const Result& r) {
             // A border holds one colour, so the stops are averaged: red and blue give 127.5 in
             // each of the two channels, rounded to 128. The opacities 1 and 0 average to a half,
             // which is a transparency of 128, where 0 is opaque.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.shapes[0]->GetBorderColor(), RGB(128, 0, 128));
             EXPECT_EQ(r.shapes[0]->GetBorderTransparency(), 128);
         }},
        {"images, and clips, masks and markers the file does not hold, are told",
         SvgOf("<defs><pattern id=\"p\" width=\"4\" height=\"4\"/></defs><image width=\"10\" height=\"10\" "
               "href=\"a.png\"/><image width=\"1\" height=\"1\"/><rect width=\"9\" height=\"9\" "
               "clip-path=\"url(#c)\"/><rect width=\"9\" height=\"9\" fill=\"url(#p)\"/>"
               "<path style=\"marker-end:url(#m)\" stroke=\"red\" d=\"M0 0 L9 9\"/><g mask=\"url(#k)\"/>"),
         [](const Result& r) {
             // One image names a.png, which the folder does not hold, and the other names nothing
             // at all. Both count, so the number is 2.
             EXPECT_TRUE(r.Said("Images left out (only embedded PNG or JPEG pictures and picture files in the "
                                "drawing's folder are imported): 2."))
                 << r.messages.size();
             EXPECT_TRUE(r.Said("Clipping paths not applied (the clip path is not in the file or holds nothing to "
                                "measure; the shapes are imported whole): 1."));
             // The mask sits on a group without children, and still it is told: the count is of
             // elements that name a mask, not of shapes that would have been masked.
             EXPECT_TRUE(r.Said("Masks not applied (the shapes are imported whole): 1."));
             EXPECT_TRUE(r.Said("Markers left out (the marker is not in the file): 1."));
             // A pattern of no content fills with nothing, as it draws.
             EXPECT_FALSE(r.Said("Pattern"));
             EXPECT_FALSE(r.Said("no gradient"));
             // The two are the rectangle whose clip path could not be found, imported whole, and
             // the path. The rectangle filled by the empty pattern has no stroke either, so it
             // leaves no shape.
             EXPECT_EQ(r.shapes.size(), 2u);
         }},
        {"a clip of one upright rectangle cuts the shapes; other clips become masks",
         SvgOf("<defs><clipPath id=\"r\"><rect x=\"2\" y=\"3\" width=\"4\" height=\"5\"/></clipPath>"
               "<clipPath id=\"turned\"><rect width=\"4\" height=\"4\" transform=\"rotate(45)\"/></clipPath>"
               "<clipPath id=\"box\" clipPathUnits=\"objectBoundingBox\"><rect width=\".5\" height=\".5\"/></clipPath>"
               "<clipPath id=\"two\"><rect width=\"4\" height=\"4\"/><rect x=\"6\" width=\"4\" height=\"4\"/></clipPath>"
               "</defs><rect width=\"10\" height=\"10\" clip-path=\"url(#r)\"/>"
               "<rect width=\"10\" height=\"10\" clip-path=\"url(#turned)\"/>"
               "<rect x=\"20\" y=\"10\" width=\"10\" height=\"30\" clip-path=\"url(#box)\"/>"
               "<rect width=\"10\" height=\"10\" clip-path=\"url(#two)\"/>"
               "<rect x=\"20\" width=\"10\" height=\"10\" clip-path=\"url(#r)\"/>"
               "<rect width=\"10\" height=\"10\" clip-path=\"url(#gone)\"/>"),
         [](const Result& r) {
             // The first cut to the clip, and the one cut to the upper left
             // quarter of its box; two whole, each under a mask shape of its
             // clip; the one beside the clip gone; the last, whose clip is
             // not in the file, whole.
             ASSERT_EQ(r.shapes.size(), 7u);
             // The clip spans x 2 to 6 and y 3 to 8 and lies wholly inside the 10 by 10 rectangle,
             // so the shape that is left has the clip's own box. No mask is needed for that, which
             // keeps the drawing simpler.
             const Box cut = BoxOf(*r.shapes[0]);
             EXPECT_EQ(cut.l, 2.0f);
             EXPECT_EQ(cut.t, 3.0f);
             EXPECT_EQ(cut.r, 6.0f);
             EXPECT_EQ(cut.b, 8.0f);
             // A clip in units of the bounding box scales with the element: half of 10 by 30 is 5
             // by 15, counted from the corner at 20, 10, so the part left ends at x 25 and y 25.
             const Box box = BoxOf(*r.shapes[3]);
             EXPECT_EQ(box.l, 20.0f);
             EXPECT_EQ(box.t, 10.0f);
             EXPECT_EQ(box.r, 25.0f);
             EXPECT_EQ(box.b, 25.0f);
             // The order of the list is the order of drawing, with a mask right after the shape it
             // belongs to: 0 cut, 1 turned clip and its mask 2, 3 cut by its box, 4 and its mask
             // 5, 6 whole. The rectangle at x 20 lies beside the clip and has no entry.
             for (size_t i : {0u, 1u, 3u, 4u, 6u})
                 EXPECT_FALSE(r.shapes[i]->IsMask()) << i;
             for (size_t i : {2u, 5u}) {
                 // The mask must be tied to its shape in three ways at once: the shape links to
                 // it, its parent has a mask depth of 1, and it takes the level just above. The
                 // assertion comes first because the rest means nothing for a shape that is no
                 // mask.
                 ASSERT_TRUE(r.shapes[i]->IsMask()) << i;
                 EXPECT_EQ(r.shapes[i - 1]->GetLinkedShape(), r.shapes[i]) << i;
                 EXPECT_EQ(r.shapes[i]->GetParentShape()->GetMaskDepth(), 1) << i;
                 // Just above the shape it masks.
                 EXPECT_EQ(r.shapes[i]->GetLevel(), r.shapes[i - 1]->GetLevel() + 1) << i;
             }
             // The shape under a mask keeps its own four corners; the clip's outline lives in the
             // mask alone.
             EXPECT_EQ(r.shapes[1]->GetVertexCount(), 4);
             // The turned square's corners, the two squares as two contours.
             const Box turned = BoxOf(*r.shapes[2]);
             // A square of side 4 turned by 45 degrees about its corner at the origin has a
             // diagonal of 4 times the root of 2, 5.66. Its lowest corner lies that far down, and
             // the side corners lie half of it, 2.83, to the left and right.
             EXPECT_NEAR(turned.l, -2.83f, 0.01f);
             EXPECT_NEAR(turned.r, 2.83f, 0.01f);
             EXPECT_NEAR(turned.b, 5.66f, 0.01f);
             EXPECT_EQ(r.Contours(5), 2);
             EXPECT_TRUE(r.Said("Clipping paths not applied (the clip path is not in the file or holds nothing to "
                                "measure; the shapes are imported whole): 1."));
         }},
        {"a gradient on a shape the clip cut spans the whole shape",
         SvgOf("<defs><clipPath id=\"half\"><rect width=\"5\" height=\"10\"/></clipPath><linearGradient id=\"g\">"
               "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
               "</defs><rect width=\"10\" height=\"10\" fill=\"url(#g)\" clip-path=\"url(#half)\"/>"),
         [](const Result& r) {
             // Twice the width of what is left, its middle at that part's right edge.
             ASSERT_EQ(r.shapes.size(), 1u);
             // Cutting the rectangle to 5 wide must not squeeze the gradient into what is left.
             // Scale 2 makes it 10 wide again. The translation counts in half widths of the part:
             // its middle is 2.5, and one half width further is 5, the middle of the whole
             // rectangle.
             ASSERT_NE(r.shapes[0]->GetGradient(), nullptr);
             EXPECT_FLOAT_EQ(r.shapes[0]->GetGradient()->m_fScaleX, 2.0f);
             EXPECT_FLOAT_EQ(r.shapes[0]->GetGradient()->m_fTranslateX, 1.0f);
         }},
        {"images outside the file's folder, of other kinds or of damaged data are told, not read",
         SvgOf("<image width=\"9\" height=\"9\" href=\"../faults.png\"/><image width=\"9\" height=\"9\" href=\"/a.png\"/>"
               "<image width=\"9\" height=\"9\" href=\"file:///a.png\"/>"
               "<image width=\"9\" height=\"9\" href=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"/>"
               "<image width=\"9\" height=\"9\" href=\"data:image/png;base64,*not base64*\"/>"),
         [](const Result& r) {
             // All five are refused and counted: the parent folder, an absolute path, a file
             // address, a picture of another kind, and data that is not base64. None leaves an
             // empty shape where the picture would have been.
             EXPECT_TRUE(r.shapes.empty());
             EXPECT_TRUE(r.Said("Images left out (only embedded PNG or JPEG pictures and picture files in the "
                                "drawing's folder are imported): 5."))
                 << r.messages.size();
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text));
    }
}

// A filled path of several sub-paths is one shape whose contours fill as
// its fill rule says (the key frame fills contours by the even-odd rule);
// contours that cross under the nonzero rule become the outline of the area
// they fill together.
TEST_F(SvgImportFaults, SubPathsFillByTheirFillRule)
{
    // The outer square and the two inner ones differ in direction alone. Inside a contour that
    // runs the same way the winding is 2, which the nonzero rule fills; inside one that runs the
    // other way it is 1 - 1 = 0, a hole. The even-odd rule opens a hole in either.
    const std::string outer = "M0 0 L100 0 L100 100 L0 100 Z ";
    const std::string inner = "M20 20 L80 20 L80 80 L20 80 Z";          // the same way round
    const std::string hole = "M20 20 L20 80 L80 80 L80 20 Z";           // the other way
    // The number of contours tells the rules apart. As the key frame fills by even-odd, an inner
    // contour that the nonzero rule fills over has to be dropped (1 contour), and a hole has to be
    // kept (2). Overlapping squares join into one outline under nonzero and stay two under
    // even-odd.
    const struct
    {
        const char* what;
        std::string attributes, d;
        size_t shapes;
        int contours;   // of the first shape
    } cases[] = {
        {"nonzero, a contour inside running the same way fills over", "", outer + inner, 1, 1},
        {"nonzero, a contour inside running the other way is a hole", "", outer + hole, 1, 2},
        {"evenodd, any contour inside is a hole", "fill-rule=\"evenodd\"", outer + inner, 1, 2},
        {"evenodd in a style", "style=\"fill-rule:evenodd\"", outer + inner, 1, 2},
        {"sub-paths apart, not closed, are one shape", "", "M0 0 L10 0 L10 10 M50 50 L60 50 L60 60", 1, 2},
        {"nonzero, two squares overlapping", "", outer + "M50 50 L150 50 L150 150 L50 150 Z", 1, 1},
        {"evenodd, two squares overlapping", "fill-rule=\"evenodd\"", outer + "M50 50 L150 50 L150 150 L50 150 Z",
         1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Import(SvgOf("<path fill=\"red\" " + c.attributes + " d=\"" + c.d + "\"/>"));
        ASSERT_EQ(r.shapes.size(), c.shapes);
        EXPECT_EQ(r.Contours(0), c.contours);
        EXPECT_TRUE(r.shapes[0]->IsFilled());
    }
    // A path without fill keeps its open sub-paths apart.
    EXPECT_EQ(Import(SvgOf("<path fill=\"none\" stroke=\"red\" d=\"M0 0 L10 0 M50 50 L60 50\"/>")).shapes.size(), 2u);
}

// A circle as path data of n cubic segments, clockwise or not.
std::string CirclePath(double cx, double cy, double r, int n, bool bClockwise)
{
    // The angle grows clockwise on a y axis that points down, so a positive step is clockwise and
    // a negative one the other way. The sign goes into k as well, which lets the same formulas
    // below serve both directions.
    const double pi = 3.14159265358979323846, step = (bClockwise ? 2.0 : -2.0) * pi / n;
    // The length of a control arm for an arc of one step: four thirds of the tangent of a quarter
    // of it, times the radius. For four segments that is 4/3 times tan 22.5 degrees, 0.5523 of the
    // radius.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * r;
    std::string d = "M" + std::to_string(cx + r) + " " + std::to_string(cy);
    for (int i = 0; i < n; ++i) {
        const double a = i * step, b = (i + 1) * step;
        const auto point = [&](double x, double y) { return " " + std::to_string(x) + " " + std::to_string(y); };
        // The first control point lies k along the tangent from the start of the arc, the second k
        // back along the tangent from its end. Neighbouring segments so share a tangent where they
        // meet, and the outline has no corners.
        d += " C" + point(cx + r * std::cos(a) - k * std::sin(a), cy + r * std::sin(a) + k * std::cos(a))
             + point(cx + r * std::cos(b) + k * std::sin(b), cy + r * std::sin(b) - k * std::cos(b))
             + point(cx + r * std::cos(b), cy + r * std::sin(b));
    }
    // The space after Z lets two circles be joined into one path simply by adding their texts.
    return d + " Z ";
}

// A font-family list takes its first face that the system has, or that
// has a substitute (a metric-compatible face for the common proprietary
// ones), as other renderers take it: a face of an illustration program's
// own name ahead of the common one no longer falls to the system's
// default face, whose letters are wider.
TEST_F(SvgImportFaults, FontListsTakeTheirFirstFaceTheSystemHas)
{
    // The faces with Qx in their names are ones no system has. The rows go from a name found late
    // in the list, over the generic "serif" that stands for Times New Roman, to lists where
    // nothing is found and the first name is kept as written. They need DejaVu Sans on the system
    // that runs them.
    const struct
    {
        const char* family;
        const char* face;
    } cases[] = {
        {"'NoSuchFaceQx', 'Arial', sans-serif", "Arial"},
        {"NoSuchFaceQx, &quot;DejaVu Sans&quot;", "DejaVu Sans"},
        {"'DejaVu Sans', Arial", "DejaVu Sans"},
        {"NoSuchFaceQx, OtherMissingQx, serif", "Times New Roman"},
        {"NoSuchFaceQx, OtherMissingQx", "NoSuchFaceQx"},
        {"NoSuchFaceQx", "NoSuchFaceQx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const Result r = Import(
            SvgOf(std::string("<text x=\"10\" y=\"30\" font-size=\"20\" style=\"font-family:") + c.family + "\">Ab</text>"));
        ASSERT_EQ(r.shapes.size(), 1u);
        // A text's shape carries its font in the parent it is an instance of. The cast gives null
        // if the text came in as plain outlines, and the assertion below stops the check before
        // the font is read.
        auto* pText = dynamic_cast<CShapeText*>(r.shapes[0]->GetParentShape());
        ASSERT_NE(pText, nullptr);
        EXPECT_STREQ(static_cast<const char*>(pText->GetFont()->GetFontName()), c.face);
    }
}

// The font shorthand, as plotting programs write their texts' faces,
// gives the size, the faces, the weight and the slant, each it leaves out
// normal: the text comes in as the same text of the longhand properties
// does. A value that holds no size and faces changes nothing.
TEST_F(SvgImportFaults, TheFontShorthandGivesSizeFacesWeightAndSlant)
{
    // Each text starts from 8px and bold, and the style under test follows in the same attribute,
    // so it wins where it sets something. The base is chosen to show: a shorthand that is ignored
    // leaves 8px, and one that forgets to reset the weight leaves bold.
    const auto text = [&](const std::string& style) {
        const Result r = Import(SvgOf("<text x=\"10\" y=\"30\" style=\"font-size:8px;font-weight:bold;" + style
                                      + "\">Ab</text>"));
        EXPECT_EQ(r.shapes.size(), 1u);
        // A lambda that gives back a value cannot use ASSERT, so the count is expected above and
        // an empty list yields null, which the loop below asserts against.
        return r.shapes.empty() ? nullptr : dynamic_cast<CShapeText*>(r.shapes[0]->GetParentShape());
    };
    // A longhand that is silent on a property leaves it at the base text's value. So the second
    // row need not repeat bold, and "caption" and a size without a face stand beside an empty
    // longhand: both must change nothing. In the last row the weight declared after the shorthand
    // wins over its reset to normal.
    const struct
    {
        const char* shorthand;
        const char* longhand;
    } cases[] = {
        {"font: 30px 'DejaVu Sans', 'Bitstream Vera Sans', sans-serif", "font-size:30px;font-weight:normal;font-family:DejaVu Sans"},
        {"font:italic bold 30px/1.2 'DejaVu Sans'", "font-size:30px;font-style:italic;font-family:DejaVu Sans"},
        {"font: normal small-caps 600 30px / 2 serif", "font-size:30px;font-weight:normal;font-family:serif"},
        {"font:oblique 30px/ 40px serif", "font-size:30px;font-weight:normal;font-style:italic;font-family:serif"},
        {"font:caption", ""},
        {"font:bold 30px", ""},
        {"font: 30px serif; font-weight: bold", "font-size:30px;font-family:serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shorthand);
        CShapeText* pText = text(c.shorthand);
        CShapeText* pSame = text(c.longhand);
        ASSERT_TRUE(pText && pSame);
        // Both texts are in the movie by now, so the two are compared with each other and not with
        // numbers of the font. Size, face, weight and slant are the four things the shorthand
        // sets; the line height after a slash is read past.
        EXPECT_EQ(pText->GetFontSize(), pSame->GetFontSize());
        EXPECT_STREQ(static_cast<const char*>(pText->GetFont()->GetFontName()),
                     static_cast<const char*>(pSame->GetFont()->GetFontName()));
        EXPECT_EQ(pText->GetFont()->GetWeight(), pSame->GetFont()->GetWeight());
        EXPECT_EQ(pText->GetFont()->IsItalic(), pSame->GetFont()->IsItalic());
    }
}

// currentColor paints in the element's own color property, whether an
// attribute, a style sheet's rule or a declaration gives it and whatever
// order they come in; a group's currentColor paints each child in the
// child's colour.
TEST_F(SvgImportFaults, CurrentColorPaintsInTheElementsOwnColor)
{
    // The second row names the fill before the colour, and so does the third within one style. A
    // reader that looked the colour up on meeting currentColor would paint in whatever colour held
    // before, so the lookup has to wait until all of the element has been read.
    const struct
    {
        const char* body;
        // The colour expected of the fill. In the fourth row it is the child's blue, not the
        // group's red, because the group hands down the word currentColor and not the colour it
        // stood for there. In the last row the declaration beats the fill attribute, so color has
        // no say.
        COLORREF fill;
    } cases[] = {
        {"<style>.c{color:#ff0000}</style><rect class=\"c\" fill=\"currentColor\" width=\"9\" height=\"9\"/>",
         RGB(255, 0, 0)},
        {"<rect fill=\"currentColor\" color=\"#00ff00\" width=\"9\" height=\"9\"/>", RGB(0, 255, 0)},
        {"<rect style=\"fill:currentColor;color:#0000ff\" width=\"9\" height=\"9\"/>", RGB(0, 0, 255)},
        {"<g fill=\"currentColor\" color=\"#ff0000\"><rect color=\"#0000ff\" width=\"9\" height=\"9\"/></g>",
         RGB(0, 0, 255)},
        {"<g color=\"#ff0000\"><rect fill=\"currentColor\" width=\"9\" height=\"9\"/></g>", RGB(255, 0, 0)},
        {"<rect fill=\"currentColor\" style=\"fill:#00ff00\" color=\"#ff0000\" width=\"9\" height=\"9\"/>",
         RGB(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Result r = Import(SvgOf(c.body));
        ASSERT_EQ(r.shapes.size(), 1u);
        EXPECT_EQ(r.shapes[0]->GetBodyColor(), c.fill);
    }
}

// A path of more than 100 vertices has pairs of its curves merged, but
// only where the one curve keeps close to the two, closer the smaller its
// contour: a small dot of four curves beside a long contour keeps its
// round shape through the passes, and the waves of a small wavy outline
// (an outline of a stroke, as icon programs write them) keep their height.
TEST_F(SvgImportFaults, PathsOfManyCurvesKeepTheirSmallShapes)
{
    // The points of shape 0 that its vertices and its curves' middles are.
    const auto points = [](const Result& r) {
        std::vector<std::pair<double, double>> p;
        ShapeByFrame& shape = *r.shapes.at(0);
        for (int k = 0; k < shape.GetVertexCount(); ++k) {
            const auto* v = shape.GetVertex(k);
            p.emplace_back(v->GetX(), v->GetY());
            // A curve is stored at its end vertex, with one control point, and starts at the
            // vertex before; the very first vertex has none before it. Its middle is a quarter of
            // each end and half of the control point, the quadratic at t = 0.5.
            if (v->IsCurve() && k > 0) {
                const auto* from = shape.GetVertex(k - 1);
                p.emplace_back(0.25 * from->GetX() + 0.5 * v->GetControlX() + 0.25 * v->GetX(),
                               0.25 * from->GetY() + 0.5 * v->GetControlY() + 0.25 * v->GetY());
            }
        }
        return p;
    };
    // A square of 15 units whose sides are 30 waves each, a quarter of a
    // unit high.
    std::string waves = "M0 0";
    // Each step goes 0.5 along its side, 30 of them making 15, with the control point 0.5 to one
    // side or the other in turn. A quadratic reaches half as far as its control point, so the
    // waves are 0.25 high. Four sides make 120 curves, enough for the merging to set in.
    for (const char* side : {" q0.25 %s 0.5 0", " q%s 0.25 0 0.5", " q-0.25 %s -0.5 0", " q%s -0.25 0 -0.5"})
        for (int i = 0; i < 30; ++i) {
            char step[40];
            // Each of the side texts has a single %s, which takes the sign of the wave. The
            // longest step is about 20 characters, so the 40 of the buffer hold it with its ending
            // zero.
            std::snprintf(step, sizeof step, side, i % 2 ? "-0.5" : "0.5");
            waves += step;
        }
    waves += " Z";
    const std::vector<FaultCase> cases = {
        {"a dot of radius 0.36 beside a contour of 400 curves",
         SvgOf("<path d=\"" + CirclePath(20, 20, 8, 400, true) + CirclePath(40, 20, 0.36, 4, true) + "\"/>"),
         [&](const Result& r) {
             // The big circle ends at x 28 and the dot stands around x 40, so a point within 2
             // units of the dot's centre can belong to the dot alone.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.Contours(0), 2);
             int onDot = 0;
             for (const auto& [x, y] : points(r))
                 if (std::hypot(x - 40, y - 20) < 2.0) {
                     ++onDot;
                     // The vertices and the middles of the curves must both lie on the circle.
                     // Merging two of the four curves would leave the vertices right and pull a
                     // middle inwards, which is why points yields the middles too.
                     EXPECT_NEAR(std::hypot(x - 40, y - 20), 0.36, 0.05);
                 }
             // Without this the loop would pass on a dot that had lost its points.
             EXPECT_GE(onDot, 5);
         }},
        {"a square of 15 units with wavy sides", SvgOf("<path d=\"" + waves + "\"/>"), [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // How far the points reach off the square's sides.
             double highest = 0.0;
             // For a point the least distance to the four side lines is its height as a wave, and
             // the greatest of these over all points is the height that is left. The waves begin
             // at 0.25 high; sides smoothed flat would give nearly 0.
             for (const auto& [x, y] : points(r))
                 highest = std::max(highest, std::min({std::fabs(x), std::fabs(x - 15), std::fabs(y), std::fabs(y - 15)}));
             EXPECT_GT(highest, 0.2);
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text));
    }
}

// A stroke's width is drawn through the element's transform, in whole
// units (a tenth or more of a unit counting as one more); its opacity and
// the groups' opacity make the border see-through, and so does a width
// of half a unit or less, drawn one unit wide as faint as its share of
// the unit.
TEST_F(SvgImportFaults, StrokesAreAsThickAndSeeThroughAsDrawn)
{
    // The thickness is a whole number, and the transparency runs from 0, opaque, upwards. A width
    // of 2 scaled by 0.25 is 0.5: drawn 1 wide at half strength, 128. A width of 0.25 at half
    // opacity is an eighth as strong, 224. A half of a half is a quarter, 192.
    const struct
    {
        const char* what;
        std::string body;
        int thickness, transparency;
    } cases[] = {
        {"a tenth scaled by ten is one", "<g transform=\"scale(10)\"><path stroke-width=\"0.1\" d=\"M0 0 L10 0\"/></g>",
         1, 0},
        {"two scaled by a quarter is one, half as strong",
         "<path transform=\"scale(0.25)\" stroke-width=\"2\" d=\"M0 0 L99 0\"/>", 1, 128},
        {"a quarter with half its opacity is one, an eighth as strong",
         "<path stroke-width=\"0.25\" stroke-opacity=\"0.5\" d=\"M0 0 L10 0\"/>", 1, 224},
        {"one and a tenth is two, whole", "<path stroke-width=\"1.1\" d=\"M0 0 L10 0\"/>", 2, 0},
        {"six tenths is one, whole", "<path stroke-width=\"0.6\" d=\"M0 0 L10 0\"/>", 1, 0},
        {"three scaled by two is six", "<g transform=\"scale(2)\"><path stroke-width=\"3\" d=\"M0 0 L10 0\"/></g>", 6,
         0},
        {"stroke-opacity", "<path stroke-opacity=\"0.5\" d=\"M0 0 L10 0\"/>", 1, 128},
        {"a group's opacity with the stroke's",
         "<g opacity=\"0.5\"><path style=\"stroke-opacity:0.5\" d=\"M0 0 L10 0\"/></g>", 1, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The group around each body gives the black stroke and takes the fill away, so a row need
        // state nothing but what it is about, and a path yields one shape.
        const Result r = Import(SvgOf("<g fill=\"none\" stroke=\"black\">" + c.body + "</g>"));
        ASSERT_EQ(r.shapes.size(), 1u);
        EXPECT_EQ(r.shapes[0]->GetBorderThickness(), c.thickness);
        // A border that nothing makes see-through may report a value below 0; that counts as
        // opaque here.
        EXPECT_EQ(std::max(r.shapes[0]->GetBorderTransparency(), 0), c.transparency);
    }
}

// Markers stand on the vertices of paths, lines, polylines and polygons:
// their reference point on the vertex, turned as orient says (auto: along
// the path, halfway at a corner), scaled by the stroke's width unless in
// user units, their view box into markerWidth and markerHeight.
TEST_F(SvgImportFaults, MarkersStandOnTheVertices)
{
    // One vertex per marker is enough to catch a mistake in place, turn or scale, provided it lies
    // off the reference point. In the second row it is the reference point itself, so that row
    // checks that refX 10, through the view box, lands on the line's end whatever the angle.
    const struct
    {
        const char* what;
        std::string body;
        // In the first row the vertex 5 along the marker lies 10 out at a stroke of 2: to the
        // right at the start, at 45 degrees at the corner (100 + 7.07) and downwards at the end.
        // In the polygon's row it lies 3 - 1 = 2 past the reference point; the corner at 30, 0
        // turns it 45 degrees, so 30 + 1.41.
        std::vector<std::pair<float, float>> second;   // each marker shape's second vertex
    } cases[] = {
        {"start, mid and end along a corner, twice the stroke's width",
         "<marker id=\"m\" markerWidth=\"10\" markerHeight=\"10\" orient=\"auto\"><path d=\"M0 0 L5 0 L5 1 Z\"/></marker>"
         "<path fill=\"none\" stroke=\"black\" stroke-width=\"2\" d=\"M0 0 L100 0 L100 100\" marker-start=\"url(#m)\" "
         "marker-mid=\"url(#m)\" marker-end=\"url(#m)\"/>",
         {{10.0f, 0.0f}, {107.07f, 7.07f}, {100.0f, 110.0f}}},
        {"a view box, the reference point and a fixed angle in user units",
         "<marker id=\"v\" viewBox=\"0 0 10 10\" refX=\"10\" markerWidth=\"5\" markerHeight=\"5\" orient=\"-90\" "
         "markerUnits=\"userSpaceOnUse\"><path d=\"M0 0 L10 0 L10 10 Z\"/></marker>"
         "<line x1=\"20\" y1=\"30\" x2=\"60\" y2=\"30\" stroke=\"black\" marker-end=\"url(#v)\"/>",
         {{60.0f, 30.0f}}},
        {"a start that turns back",
         "<marker id=\"r\" markerUnits=\"userSpaceOnUse\" overflow=\"visible\" orient=\"auto-start-reverse\"><path d=\"M0 0 L4 0 L4 1 Z\"/>"
         "</marker><line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\" stroke=\"black\" marker-start=\"url(#r)\"/>",
         {{-4.0f, 0.0f}}},
        {"the shorthand on a polygon: start along the first side, both middle vertices and the end back at the "
         "start halfway between their sides",
         "<marker id=\"d\" markerUnits=\"userSpaceOnUse\" refX=\"1\" orient=\"auto\" markerWidth=\"10\">"
         "<path d=\"M0 0 L3 0 L3 1 Z\"/></marker>"
         "<polygon points=\"0,0 30,0 30,40\" style=\"marker:url(#d)\" fill=\"red\"/>",
         {{2.0f, 0.0f}, {31.41f, 1.41f}, {28.10f, 40.63f}, {0.89f, -1.79f}}},

    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each body begins with its one marker, and the cut falls behind its closing tag, which is
        // nine characters long. The marker goes into defs, and the rest is the drawing that uses
        // it.
        const Result r = Import(SvgOf("<defs>" + c.body.substr(0, c.body.find("</marker>") + 9) + "</defs>"
                                      + c.body.substr(c.body.find("</marker>") + 9)));
        // Shape 0 is the line, path or polygon itself; its markers follow in the order of its
        // vertices, which is why the loop reads shape i + 1.
        ASSERT_EQ(r.shapes.size(), c.second.size() + 1);
        for (size_t i = 0; i < c.second.size(); ++i) {
            EXPECT_NEAR(r.shapes[i + 1]->GetVertex(1)->GetX(), c.second[i].first, 0.05f) << i;
            EXPECT_NEAR(r.shapes[i + 1]->GetVertex(1)->GetY(), c.second[i].second, 0.05f) << i;
        }
        // The text after << is worked out when the check fails and not otherwise, so front() is
        // not called on an empty list.
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    }
    // What lies outside the marker's viewport (3 by 3 units unless it says
    // otherwise) is cut off.
    const Result cut = Import(SvgOf("<defs><marker id=\"c\" markerUnits=\"userSpaceOnUse\"><path d=\"M0 0 L8 0 L8 1 Z\"/>"
                                    "</marker></defs><line x1=\"10\" y1=\"10\" x2=\"20\" y2=\"10\" stroke=\"black\" "
                                    "marker-end=\"url(#c)\"/>"));
    // The marker's path is 8 long and its viewport 3, so from the line's end at x 20 it is drawn
    // as far as 23.
    ASSERT_EQ(cut.shapes.size(), 2u);
    EXPECT_EQ(BoxOf(*cut.shapes[1]).l, 20.0f);
    EXPECT_EQ(BoxOf(*cut.shapes[1]).r, 23.0f);
}

// A pattern fills its shapes with the picture of its tile, written once
// beside the drawing, its pixels lying as the tile does; masks of one grey
// show what they mask at the grey's lightness; what cannot be held is told.
TEST_F(SvgImportFaults, PatternsAndMasks)
{
    // The pictures of tiles are written beside the drawing, so the drawing is given a place in a
    // temporary folder, which is removed with its files when the test ends.
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/drawing.svg";
    const std::string checks =
        "<pattern id=\"p\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\" patternTransform=\"scale(2)\">"
        "<rect width=\"5\" height=\"5\" fill=\"red\"/></pattern>";
    // Imported twice: the second import takes the tile file of the first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Two shapes of different kinds name the same pattern, so the test can tell whether the
        // tile is made once and shared or once for each shape.
        const Result r = Import(SvgOf("<defs>" + checks + "</defs><rect width=\"40\" height=\"20\" fill=\"url(#p)\"/>"
                                      "<circle cx=\"80\" cy=\"20\" r=\"15\" fill=\"url(#p)\"/>"),
                                path);
        ASSERT_EQ(r.shapes.size(), 2u);
        CShapeBitmap* pTile = r.shapes[0]->GetParentShape()->GetShapeBitmap();
        ASSERT_NE(pTile, nullptr);
        // The same pointer, not merely an equal picture: both shapes use one bitmap.
        EXPECT_EQ(r.shapes[1]->GetParentShape()->GetShapeBitmap(), pTile);
        // A tile of 20 pixels for the 10 units scaled by two.
        EXPECT_EQ(pTile->GetWidth(), 20);
        EXPECT_EQ(pTile->GetHeight(), 20);
        // A scale of 1 means that a pixel covers a unit of the key frame. The doubling of
        // patternTransform went into the tile's pixels, which keeps the edges inside it sharp; a
        // tile of 10 pixels shown at scale 2 would blur them.
        EXPECT_FLOAT_EQ(r.shapes[0]->GetBitmapScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(r.shapes[0]->GetBitmapScaleY(), 1.0f);
        // The red square covers 5 of the tile's 10 units, so pixels 0 to 9 of 20 both ways. Pixel
        // 4, 4 is inside it and 15, 15 in the part the pattern leaves empty.
        EXPECT_EQ(pTile->GetPixel(4, 4), RGB(255, 0, 0));
        EXPECT_EQ(pTile->GetAlpha(4, 4), 255);
        EXPECT_EQ(pTile->GetAlpha(15, 15), 0);
        EXPECT_TRUE(std::filesystem::exists(folder.path().toStdString() + "/drawing_Img0.png"));
        // Checked in both passes: if the second import did not recognise the file of the first, it
        // would write a second one under the next number.
        EXPECT_FALSE(std::filesystem::exists(folder.path().toStdString() + "/drawing_Img1.png"));
        EXPECT_TRUE(r.messages.empty()) << r.messages.front();
    }
    const std::vector<FaultCase> cases = {
        {"a white mask clips, a grey one of an upright rectangle cuts and lets half through",
         SvgOf("<defs><mask id=\"w\"><circle cx=\"10\" cy=\"10\" r=\"10\" fill=\"white\"/></mask>"
               "<mask id=\"g\"><rect width=\"15\" height=\"30\" fill=\"#808080\"/></mask></defs>"
               "<rect width=\"20\" height=\"20\" fill=\"blue\" mask=\"url(#w)\"/>"
               "<rect width=\"20\" height=\"20\" fill=\"blue\" mask=\"url(#g)\"/>"),
         [](const Result& r) {
             // The blue rectangle, the white circle as its mask, and the second rectangle without
             // a mask shape. White has full lightness, so the first keeps its full strength.
             ASSERT_EQ(r.shapes.size(), 3u);
             EXPECT_TRUE(r.shapes[1]->IsMask());
             EXPECT_LE(std::max(r.shapes[0]->GetBodyTransparency(), 0), 0);
             EXPECT_FALSE(r.shapes[2]->IsMask());
             // The grey mask is an upright rectangle, so it works like a cutting clip: 20 wide
             // becomes 15. Its grey, 128 of 255, lets half through, and that goes into the shape's
             // own transparency.
             EXPECT_EQ(BoxOf(*r.shapes[2]).r, 15.0f);
             EXPECT_NEAR(r.shapes[2]->GetBodyTransparency(), 127, 1);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a gradient in a pattern's tile runs across the tile as it does in a fill",
         SvgOf("<defs><linearGradient id=\"l\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
               "stop-color=\"blue\"/></linearGradient><pattern id=\"p\" width=\"10\" height=\"10\" "
               "patternUnits=\"userSpaceOnUse\"><rect width=\"10\" height=\"10\" fill=\"url(#l)\"/></pattern>"
               "</defs><rect width=\"20\" height=\"20\" fill=\"url(#p)\"/>"),
         [](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             CShapeBitmap* pTile = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pTile, nullptr);
             ASSERT_EQ(pTile->GetWidth(), 10);
             // Each column in the colour at its middle: a twentieth, a half
             // and nineteen twentieths of the way from red to blue.
             const struct
             {
                 int x, red;
             } columns[] = {{0, 242}, {5, 115}, {9, 13}};
             // Pixel x has its middle at (x + 0.5) / 10 of the way. Column 5 is at 0.55, so its
             // red is 0.45 times 255, about 115, and the blue is the rest. Sampling at the left
             // edges of the pixels would give 128 there.
             for (const auto& c : columns) {
                 EXPECT_NEAR(GetRValue(pTile->GetPixel(c.x, 5)), c.red, 3) << c.x;
                 EXPECT_NEAR(GetBValue(pTile->GetPixel(c.x, 5)), 255 - c.red, 3) << c.x;
                 EXPECT_EQ(pTile->GetAlpha(c.x, 5), 255) << c.x;
             }
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a mask of a gradient is its area at the gradient's mean lightness, told",
         SvgOf("<defs><linearGradient id=\"l\"><stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\" "
               "stop-color=\"black\"/></linearGradient><mask id=\"m\"><circle cx=\"5\" cy=\"5\" r=\"5\" "
               "fill=\"url(#l)\"/></mask></defs><rect width=\"10\" height=\"10\" mask=\"url(#m)\"/>"),
         [](const Result& r) {
             // A mask shape has an outline but no shades, so the circle becomes the mask, and the
             // lightness, half way between white and black, becomes a transparency of 128 on the
             // rectangle. The fall from light to dark is lost, hence the message.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_TRUE(r.shapes[1]->IsMask());
             EXPECT_NEAR(r.shapes[0]->GetBodyTransparency(), 128, 1);
             EXPECT_TRUE(r.Said("Masks drawn in part"));
         }},
        {"a clip within a clip: one mask of their overlap",
         SvgOf("<defs><clipPath id=\"o\"><circle cx=\"50\" cy=\"50\" r=\"50\"/></clipPath><clipPath id=\"i\">"
               "<polygon points=\"0,0 100,0 0,100\"/></clipPath></defs><g clip-path=\"url(#o)\">"
               "<rect width=\"100\" height=\"100\" clip-path=\"url(#i)\"/></g>"),
         [](const Result& r) {
             // The shape links to a single mask, so the clip of the group and the clip of the
             // rectangle must be worked into one outline. Two masks would show as a third shape.
             ASSERT_EQ(r.shapes.size(), 2u);
             ASSERT_TRUE(r.shapes[1]->IsMask());
             // The triangle's long side meets the circle at 50 + 25 sqrt 2.
             EXPECT_NEAR(BoxOf(*r.shapes[1]).r, 85.36f, 0.05f);
             EXPECT_NEAR(BoxOf(*r.shapes[1]).b, 85.36f, 0.05f);
             EXPECT_TRUE(r.messages.empty()) << r.messages.front();
         }},
        {"clips of a clip path and of a clip path's shape: their overlaps",
         SvgOf("<defs><clipPath id=\"top\"><rect width=\"100\" height=\"30\"/></clipPath><clipPath id=\"o\" "
               "clip-path=\"url(#top)\"><circle cx=\"50\" cy=\"50\" r=\"50\"/></clipPath><clipPath id=\"s\">"
               "<circle cx=\"50\" cy=\"50\" r=\"50\" clip-path=\"url(#top)\"/><rect x=\"90\" y=\"90\" "
               "width=\"10\" height=\"10\"/></clipPath></defs><rect width=\"100\" height=\"100\" "
               "clip-path=\"url(#o)\"/><rect width=\"100\" height=\"100\" clip-path=\"url(#s)\"/>"),
         [](const Result& r) {
             // Each rectangle has its mask after it, so the masks are shapes 1 and 3.
             ASSERT_EQ(r.shapes.size(), 4u);
             // The circle's part above y 30 reaches from 50 - 10 sqrt 21 to
             // 50 + 10 sqrt 21; the second clip's square stays whole.
             for (size_t mask : {1u, 3u}) {
                 SCOPED_TRACE(mask);
                 ASSERT_TRUE(r.shapes[mask]->IsMask());
                 const Box box = BoxOf(*r.shapes[mask]);
                 EXPECT_NEAR(box.l, 4.17f, 0.05f);
                 EXPECT_NEAR(box.t, 0.0f, 0.05f);
                 // The line at y 30 passes 20 above the circle's centre, and the root of 50
                 // squared less 20 squared is 45.83, so the circle's part ends at 95.83. In the
                 // second clip the square reaches on to 100, so the right side is compared for the
                 // first mask alone.
                 EXPECT_NEAR(mask == 1 ? box.r : 95.83f, 95.83f, 0.05f);
                 EXPECT_NEAR(box.b, mask == 1 ? 30.0f : 100.0f, 0.05f);
             }
             // The circle's part and the square lie apart, so they stay two contours of one mask.
             // The clip named on the circle must not cut the square beside it.
             EXPECT_EQ(r.Contours(3), 2);
             EXPECT_TRUE(r.messages.empty()) << r.messages.front();
         }},
        {"a clip within a clip past the work the file allows: the smaller within the other's box, told",
         [] {
             // Two combs of 1,500 teeth across each other: their overlap
             // has millions of corners, past what a file of this size may
             // ask for.
             std::string a = "M0 0", b = "M0 0";
             for (int i = 0; i < 1500; ++i) {
                 a += " L" + std::to_string(i * 0.2) + " 100 L" + std::to_string(i * 0.2 + 0.1) + " 0";
                 b += " L100 " + std::to_string(i * 0.2) + " L0 " + std::to_string(i * 0.2 + 0.1);
             }
             return SvgOf("<defs><clipPath id=\"a\"><path d=\"" + a + " L300 0 Z\"/></clipPath><clipPath id=\"b\">"
                          "<path d=\"" + b + " L0 300 Z\"/></clipPath></defs><g clip-path=\"url(#a)\"><rect "
                          "width=\"300\" height=\"300\" clip-path=\"url(#b)\"/></g>");
         }(),
         [](const Result& r) {
             // The group's comb spans 300 by 100 and the rectangle's 100 by 300. Taking one within
             // the other's box leaves 100 by 100, a cut that is too generous between the teeth but
             // that ends soon and hides all that lies outside both boxes.
             ASSERT_EQ(r.shapes.size(), 2u);
             ASSERT_TRUE(r.shapes[1]->IsMask());
             // The rectangle's comb cut to the box of the group's.
             EXPECT_NEAR(BoxOf(*r.shapes[1]).r, 100.0f, 0.01f);
             EXPECT_NEAR(BoxOf(*r.shapes[1]).b, 100.0f, 0.01f);
             EXPECT_TRUE(r.Said("Clipping paths drawn in part (text in a clip path is left out, and clips of clips "
                                "more than eight deep; a clip within a clip past the work the file's size allows, or "
                                "whose overlap has more points than a shape holds, is taken within the other's box): 1."));
         }},
        {"a clip within a clip whose overlap has more points than a shape holds: the smaller within the other's "
         "box, told",
         [] {
             // Two circles of 3,000 corners, the second turned by half a
             // step: their overlap has a corner at every side.
             std::string a, b;
             for (int i = 0; i < 3000; ++i)
                 for (std::string* p : {&a, &b}) {
                     const double t = (i + (p == &b ? 0.5 : 0.0)) * 2.0 * 3.14159265358979 / 3000.0;
                     *p += std::to_string(100.0 + 80.0 * std::cos(t)) + "," + std::to_string(100.0 + 80.0 * std::sin(t)) + " ";
                 }
             return SvgOf("<defs><clipPath id=\"a\"><polygon points=\"" + a + "\"/></clipPath><clipPath id=\"b\">"
                          "<polygon points=\"" + b + "\"/></clipPath></defs><g clip-path=\"url(#a)\"><rect "
                          "width=\"300\" height=\"300\" clip-path=\"url(#b)\"/></g>");
         }(),
         [](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             ASSERT_TRUE(r.shapes[1]->IsMask());
             // The true overlap would have two corners for each of the 3,000 sides, 6,000 in all.
             // Fewer than 3,100 shows that one polygon was taken alone, with at most a few points
             // added where the other's box cuts it.
             EXPECT_LT(r.shapes[1]->GetVertexCount(), 3100);
             EXPECT_TRUE(r.Said("Clipping paths drawn in part"));
         }},
        {"a tile draws the masks and patterns inside it, patterns three tiles deep",
         SvgOf("<defs><mask id=\"m\"><circle cx=\"10\" cy=\"10\" r=\"5\" fill=\"white\"/></mask>"
               "<pattern id=\"masked\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><rect "
               "width=\"20\" height=\"20\" fill=\"blue\" mask=\"url(#m)\"/></pattern>"
               "<pattern id=\"inner\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\"><rect "
               "width=\"2\" height=\"4\" fill=\"red\"/></pattern>"
               "<pattern id=\"middle\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\"><rect "
               "width=\"20\" height=\"10\" fill=\"url(#inner)\"/></pattern>"
               "<pattern id=\"outer\" width=\"40\" height=\"40\" patternUnits=\"userSpaceOnUse\"><rect "
               "width=\"40\" height=\"20\" fill=\"url(#middle)\"/><rect y=\"20\" width=\"40\" "
               "height=\"20\" fill=\"lime\"/></pattern></defs>"
               "<rect width=\"40\" height=\"40\" fill=\"url(#masked)\"/>"
               "<rect width=\"40\" height=\"40\" fill=\"url(#outer)\"/>"),
         [](const Result& r) {
             // Both rectangles come in as one shape each: the mask was applied while the tile was
             // drawn and is not a shape of the key frame.
             ASSERT_EQ(r.shapes.size(), 2u);
             CShapeBitmap* pMasked = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pMasked, nullptr);
             EXPECT_EQ(pMasked->GetPixel(10, 10), RGB(0, 0, 255));
             EXPECT_EQ(pMasked->GetAlpha(10, 10), 255);
             // The mask's circle has its centre at 10, 10 and a radius of 5, so the tile's corner
             // at 2, 2 lies outside it and is clear though the rectangle covers it.
             EXPECT_EQ(pMasked->GetAlpha(2, 2), 0);
             // Stripes of the innermost tile, repeating, in the top half of
             // the middle tile's place; the outer tile's own lime below.
             CShapeBitmap* pOuter = r.shapes[1]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pOuter, nullptr);
             // The innermost tile is 4 wide with red in its first 2, so from each x listed two
             // columns are red and the next is clear. The values 24 and 36 lie in the second
             // repeat of the middle tile, which is 20 wide. Row 15 is in the middle tile's lower
             // half, which it leaves empty.
             for (int x : {0, 4, 24, 36}) {
                 SCOPED_TRACE(x);
                 EXPECT_EQ(pOuter->GetPixel(x, 5), RGB(255, 0, 0));
                 EXPECT_EQ(pOuter->GetAlpha(x + 1, 5), 255);
                 EXPECT_EQ(pOuter->GetAlpha(x + 2, 5), 0);
                 EXPECT_EQ(pOuter->GetAlpha(x + 2, 15), 0);
             }
             EXPECT_EQ(pOuter->GetPixel(10, 30), RGB(0, 255, 0));
             EXPECT_TRUE(r.messages.empty()) << r.messages.front();
         }},
        {"a tile draws its pictures, clipping paths and text; a damaged picture is told",
         SvgOf("<defs><clipPath id=\"left\"><rect width=\"30\" height=\"30\"/></clipPath>"
               "<clipPath id=\"round\"><circle cx=\"10\" cy=\"10\" r=\"10\"/></clipPath>"
               "<pattern id=\"pic\" width=\"40\" height=\"30\" patternUnits=\"userSpaceOnUse\">"
               "<image width=\"40\" height=\"30\" clip-path=\"url(#left)\" href=\"data:image/png;base64,"
               "iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAPklEQVR4nO3NMREAMAgEQZSkfhGIiMTIiQhEIAEPX1HczPYbJdn00hbExMTExMT7Yt2y9T82YmJiYmLiffEA5uxF0/XJuDwAAAAASUVORK5CYII=\"/></pattern>"
               "<pattern id=\"cut\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\">"
               "<rect width=\"20\" height=\"20\" fill=\"blue\" clip-path=\"url(#round)\"/>"
               "<image width=\"9\" height=\"9\" href=\"data:image/png;base64,iVBORw0KGgo=\"/></pattern>"
               "<pattern id=\"letter\" width=\"20\" height=\"20\" patternUnits=\"userSpaceOnUse\">"
               "<text x=\"2\" y=\"18\" font-family=\"DejaVu Sans\" font-size=\"20\" fill=\"lime\">H</text>"
               "</pattern></defs>"
               "<rect width=\"40\" height=\"30\" fill=\"url(#pic)\"/><rect width=\"40\" height=\"40\" "
               "fill=\"url(#cut)\"/><rect width=\"40\" height=\"40\" fill=\"url(#letter)\"/>"),
         [](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 3u);
             // The picture of four coloured quarters, its right quarter cut off.
             CShapeBitmap* pPicture = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pPicture, nullptr);
             // The tile is 40 by 30, as large as the picture is drawn, so its pixels can be read
             // by the drawing's coordinates. The clip ends at x 30, so 35, 5 is clear.
             EXPECT_EQ(pPicture->GetPixel(5, 5), RGB(0xdc, 0x28, 0x28));
             EXPECT_EQ(pPicture->GetPixel(5, 25), RGB(0x28, 0x50, 0xdc));
             EXPECT_EQ(pPicture->GetAlpha(5, 25), 255);
             EXPECT_EQ(pPicture->GetAlpha(35, 5), 0);
             // The square inside the circle only.
             CShapeBitmap* pCut = r.shapes[1]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pCut, nullptr);
             EXPECT_EQ(pCut->GetPixel(10, 10), RGB(0, 0, 255));
             EXPECT_EQ(pCut->GetAlpha(10, 10), 255);
             EXPECT_EQ(pCut->GetAlpha(1, 1), 0);
             // The letter's strokes in its colour, the tile's corner clear.
             CShapeBitmap* pLetter = r.shapes[2]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pLetter, nullptr);
             // Pixels at full strength in the exact colour are counted; the softened ones along
             // the letter's edges are not. More than 20 of them show a letter without tying the
             // test to how the font is drawn.
             int inked = 0;
             for (int y = 0; y < 20; ++y)
                 for (int x = 0; x < 20; ++x)
                     inked += pLetter->GetAlpha(x, y) == 255 && pLetter->GetPixel(x, y) == RGB(0, 255, 0) ? 1 : 0;
             EXPECT_GT(inked, 20);
             EXPECT_EQ(pLetter->GetAlpha(0, 0), 0);
             // A damaged picture is told as an image left out and not as a pattern drawn in part
             // as well, so one loss gives one message. The rest of that tile, the clipped square,
             // was checked above.
             EXPECT_FALSE(r.Said("Pattern fills drawn in part"));
             EXPECT_TRUE(r.Said("Images left out (only embedded PNG or JPEG pictures and picture files in the "
                                "drawing's folder are imported): 1."));
         }},
        {"a tile's text beyond the range and a picture shrunk to nothing leave the rest of the tile",
         SvgOf("<defs><pattern id=\"far\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\">"
               "<text y=\"5\" font-size=\"1e30\">W</text><image width=\"1e-30\" height=\"1e-30\" "
               "href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAPklEQVR4nO3NMREAMAgEQZSkfhGIiMTIiQhEIAEPX1HczPYbJdn00hbExMTExMT7Yt2y9T82YmJiYmLiffEA5uxF0/XJuDwAAAAASUVORK5CYII=\"/><image x=\"-1e30\" width=\"2e30\" height=\"1e-3\" "
               "preserveAspectRatio=\"none\" href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAACgAAAAeCAIAAADRv8uKAAAAPklEQVR4nO3NMREAMAgEQZSkfhGIiMTIiQhEIAEPX1HczPYbJdn00hbExMTExMT7Yt2y9T82YmJiYmLiffEA5uxF0/XJuDwAAAAASUVORK5CYII=\"/>"
               "<rect width=\"5\" height=\"5\" fill=\"red\"/></pattern></defs>"
               "<rect width=\"20\" height=\"20\" fill=\"url(#far)\"/>"),
         [](const Result& r) {
             // The text 1e30 high and the pictures too thin to see drop out one by one. The red
             // square after them in the tile must still be drawn, and the corner at 8, 8 must stay
             // clear, with nothing smeared over it by the numbers out of range.
             ASSERT_EQ(r.shapes.size(), 1u);
             CShapeBitmap* pTile = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pTile, nullptr);
             EXPECT_EQ(pTile->GetPixel(2, 2), RGB(255, 0, 0));
             EXPECT_EQ(pTile->GetAlpha(8, 8), 0);
             EXPECT_TRUE(r.Said("beyond the drawing's range"));
         }},
        {"an empty clip path draws nothing", SvgOf("<clipPath id=\"e\"/><rect width=\"9\" height=\"9\" "
                                                   "clip-path=\"url(#e)\"/>" + std::string(kSquare)),
         [](const Result& r) { EXPECT_EQ(r.shapes.size(), 1u); }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text, path));
    }
}

// Patterns and markers that lead back to themselves end within bounds
// with a message (the fuzz seeds hold the same).
// A group of an opacity of its own is drawn whole and then faded: where an
// opaque fill of it covers what it drew before, that does not show
// through. Each shape a later one covers is masked to what is left of it.
TEST_F(SvgImportFaults, GroupsThatFadeAsOneHideWhatTheirFillsCover)
{
    // The positions of the mask shapes in the list. Comparing the whole list of them checks at
    // once how many masks there are and which shapes they follow.
    const auto masks = [](const Result& r) {
        std::vector<size_t> at;
        for (size_t i = 0; i < r.shapes.size(); ++i)
            if (r.shapes[i]->IsMask())
                at.push_back(i);
        return at;
    };
    // The red square runs from 10 to 30 and the blue one from 20 to 40, so they share the corner
    // from 20 to 30.
    const std::string square = "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"red\"/>";
    const std::string overlapping = "<rect x=\"20\" y=\"20\" width=\"20\" height=\"20\" fill=\"blue\"/>";
    const std::vector<FaultCase> cases = {
        {"the square below is masked to what the one above leaves of it",
         SvgOf("<g opacity=\"0.5\">" + square + overlapping + "</g>"),
         [&](const Result& r) {
             // The red square, its mask, and the blue one. Faded to a half one by one, the red
             // would show through the blue in the shared corner, which a group faded as a whole
             // does not do.
             ASSERT_EQ(r.shapes.size(), 3u);
             ASSERT_EQ(masks(r), std::vector<size_t>{1});
             // The square less the other's corner: six corners.
             EXPECT_EQ(r.shapes[0]->GetLinkedShape(), r.shapes[1]);
             const Box mask = BoxOf(*r.shapes[1]);
             // The mask reaches half a unit past the square on its outer sides, 9.5 and 30.5 in
             // place of 10 and 30, so the square's own edges are not cut into. It cuts where the
             // blue square covers it.
             EXPECT_NEAR(mask.l, 9.5f, 0.01f);
             EXPECT_NEAR(mask.r, 30.5f, 0.01f);
             EXPECT_GE(r.shapes[1]->GetVertexCount(), 6);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"inside a group within it too, and through a style declaration",
         SvgOf("<g style=\"opacity:.8\"><g>" + square + overlapping + "</g></g>"),
         [&](const Result& r) { EXPECT_EQ(masks(r), std::vector<size_t>{1}); }},
        {"shapes apart, a see-through fill above, a stroke alone above, or no opacity of the group's own: "
         "nothing is masked",
         SvgOf("<g opacity=\"0.5\">" + square + "<rect x=\"50\" width=\"9\" height=\"9\"/></g>"
               "<g opacity=\"0.5\">" + square + "<rect x=\"20\" y=\"20\" width=\"20\" height=\"20\" "
               "fill-opacity=\"0.5\"/></g><g opacity=\"0.5\">" + square + "<rect x=\"20\" y=\"20\" "
               "width=\"20\" height=\"20\" fill=\"none\" stroke=\"red\"/></g>"
               "<g opacity=\"1\">" + square + overlapping + "</g>"),
         [&](const Result& r) {
             // Four groups of two shapes each. In each there is a reason to leave the lower shape
             // alone: nothing covers it, what covers it lets it be seen anyway, or at an opacity
             // of 1 nothing shows through.
             EXPECT_EQ(r.shapes.size(), 8u);
             EXPECT_TRUE(masks(r).empty());
         }},
        {"a use of an opacity of its own fades what it places as one: a group's children, a symbol's; a use "
         "without one leaves them",
         SvgOf("<defs><g id=\"two\">" + square + overlapping + "</g><symbol id=\"sym\">" + square + overlapping
               + "</symbol></defs><use href=\"#two\" opacity=\"0.5\"/><use href=\"#sym\" y=\"50\" "
               "style=\"opacity:.5\"/><use href=\"#two\" y=\"100\"/>"),
         [&](const Result& r) {
             // Each faded use gives three shapes, the red square, its mask and the blue one, and
             // the plain use gives two. So the masks stand at 1 and 4, and the last two shapes
             // have none.
             ASSERT_EQ(r.shapes.size(), 8u);
             EXPECT_EQ(masks(r), (std::vector<size_t>{1, 4}));
             // The symbol is placed 50 lower and its mask moves with it: 10 + 50, less the half
             // unit by which the mask reaches past the square.
             EXPECT_NEAR(BoxOf(*r.shapes[4]).t, 59.5f, 0.01f);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a shape the ones above cover whole is not drawn",
         SvgOf("<g opacity=\"0.5\">" + square + "<rect width=\"40\" height=\"40\"/></g>"),
         [&](const Result& r) {
             // A mask of nothing would hide the red square altogether, so the square is dropped
             // and no mask is made. The vertex at x 40 shows that the large rectangle is the one
             // that stayed.
             ASSERT_EQ(r.shapes.size(), 1u);
             EXPECT_EQ(r.shapes[0]->GetVertex(2)->GetX(), 40.0f);
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text));
    }
}

// An element under a filter of blurs, offsets, floods, colour matrices,
// composites and merges comes in as a picture of what the filter paints,
// a pixel a unit over the filter's region; a filter that paints the
// element over a shadow leaves the element a shape above the shadow's
// picture.
TEST_F(SvgImportFaults, CommonFiltersComeInAsPicturesOfWhatTheyPaint)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/filters.svg";
    // The picture of shape i at the point of the key frame: its colour and alpha.
    struct Sample
    {
        // An alpha of -1 stands for a shape without a picture, so that it cannot be mistaken for a
        // clear pixel, whose alpha is 0.
        COLORREF color = 0;
        int alpha = -1;
    };
    const auto sample = [](const Result& r, size_t i, float x, float y) {
        Sample s;
        ShapeByFrame& shape = *r.shapes.at(i);
        CShapeBitmap* pPicture = shape.GetParentShape()->GetShapeBitmap();
        if (!pPicture)
            return s;
        // The placement undone: the point less the picture's corner, divided by the size of a
        // pixel. It rounds down and does not cut off the fraction, so a point just left of the
        // picture gives -1 and not column 0. Skew is not undone, so this serves upright pictures.
        const int u = static_cast<int>(std::floor((x - shape.GetBitmapTx()) / shape.GetBitmapScaleX()));
        const int v = static_cast<int>(std::floor((y - shape.GetBitmapTy()) / shape.GetBitmapScaleY()));
        // A point beside the picture counts as a clear pixel, so the checks can ask about points
        // the filter's region does not reach.
        if (u < 0 || v < 0 || u >= pPicture->GetWidth() || v >= pPicture->GetHeight())
            return Sample{0, 0};
        return Sample{pPicture->GetPixel(u, v), pPicture->GetAlpha(u, v)};
    };
    const auto near = [](COLORREF a, COLORREF b) {
        // Up to 3 of 255 apart in each channel. That leaves room for the rounding of the steps
        // through linear light and back, where an exact comparison would fail by one or two.
        return std::abs(GetRValue(a) - GetRValue(b)) <= 3 && std::abs(GetGValue(a) - GetGValue(b)) <= 3
               && std::abs(GetBValue(a) - GetBValue(b)) <= 3;
    };
    // Whether shapes i and j are pictures of the same pixels (in the same
    // place).
    const auto samePixels = [](const Result& r, size_t i, size_t j) {
        CShapeBitmap* a = r.shapes.at(i)->GetParentShape()->GetShapeBitmap();
        CShapeBitmap* b = r.shapes.at(j)->GetParentShape()->GetShapeBitmap();
        // No picture on either side is not the same picture, so two filters that were both left
        // out do not pass as equal.
        if (!a || !b || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight())
            return false;
        for (int y = 0; y < a->GetHeight(); ++y)
            for (int x = 0; x < a->GetWidth(); ++x)
                if (a->GetPixel(x, y) != b->GetPixel(x, y) || a->GetAlpha(x, y) != b->GetAlpha(x, y))
                    return false;
        return true;
    };
    // The pixels and the upper left corner of the shape. As the pictures are of the same size, the
    // corner settles the place of upright ones.
    const auto samePicture = [&](const Result& r, size_t i, size_t j) {
        return samePixels(r, i, j) && BoxOf(*r.shapes[i]).l == BoxOf(*r.shapes[j]).l
               && BoxOf(*r.shapes[i]).t == BoxOf(*r.shapes[j]).t;
    };
    // The element most of the cases filter: a blue square from 10 to 30 under the filter with the
    // id f, so a case need supply just that filter.
    const std::string blue = "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#f)\"/>";
    // A tile of a red and a green half of a subregion repeated over the
    // region.
    constexpr const char* kTileFilter =
        "<filter id=\"t\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"40\" height=\"40\">"
               "<feFlood flood-color=\"red\" x=\"10\" y=\"10\" width=\"5\" height=\"10\" result=\"a\"/>"
               "<feFlood flood-color=\"#00ff00\" x=\"15\" y=\"10\" width=\"5\" height=\"10\" result=\"b\"/>"
               "<feMerge x=\"10\" y=\"10\" width=\"10\" height=\"10\"><feMergeNode in=\"a\"/>"
               "<feMergeNode in=\"b\"/></feMerge><feTile/></filter>";
    const std::vector<FaultCase> cases = {
        {"a blur alone: the blurred element in its place, over the filter's region (a tenth of its box more "
         "each side)",
         SvgOf("<filter id=\"f\"><feGaussianBlur stdDeviation=\"2\"/></filter>" + blue),
         [&](const Result& r) {
             // A tenth of 20 is 2, so the region and with it the picture run from 8 to 32.
             ASSERT_EQ(r.shapes.size(), 1u);
             const Box box = BoxOf(*r.shapes[0]);
             EXPECT_NEAR(box.l, 8.0f, 0.01f);
             EXPECT_NEAR(box.b, 32.0f, 0.01f);
             EXPECT_TRUE(near(sample(r, 0, 20, 20).color, RGB(0, 0, 255)));
             EXPECT_EQ(sample(r, 0, 20, 20).alpha, 255);
             // Half in at the rectangle's edge (the pixels on each side of
             // it make one between them), a little at the region's.
             EXPECT_GT(sample(r, 0, 10, 20).alpha, 128);
             EXPECT_NEAR(sample(r, 0, 9, 20).alpha + sample(r, 0, 10, 20).alpha, 255, 4);
             EXPECT_GT(sample(r, 0, 8, 20).alpha, 0);
             EXPECT_LT(sample(r, 0, 8, 20).alpha, 64);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a drop shadow as Inkscape writes it: the shadow's picture, the element a shape above it",
         SvgOf("<filter id=\"f\" style=\"color-interpolation-filters:sRGB\" x=\"-0.1\" y=\"-0.1\" width=\"1.5\" "
               "height=\"1.5\"><feFlood flood-opacity=\"0.5\" flood-color=\"rgb(0,0,0)\" result=\"flood\"/>"
               "<feComposite in=\"flood\" in2=\"SourceGraphic\" operator=\"in\" result=\"composite1\"/>"
               "<feGaussianBlur in=\"composite1\" stdDeviation=\"1\" result=\"blur\"/><feOffset dx=\"6\" dy=\"6\" "
               "result=\"offset\"/><feComposite in=\"SourceGraphic\" in2=\"offset\" operator=\"over\"/></filter>"
               + blue),
         [&](const Result& r) {
             // The shadow is the square moved by 6, from 16 to 36. So 33, 33 lies in it at the
             // flood's half opacity, and 12, 12, still inside the element, is clear in the
             // picture, which shows that the element was not painted into it.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_NEAR(sample(r, 0, 33, 33).alpha, 128, 3);
             EXPECT_EQ(sample(r, 0, 33, 33).color, RGB(0, 0, 0));
             EXPECT_EQ(sample(r, 0, 12, 12).alpha, 0);
             // The element on top stays a vector shape: no bitmap, its own colour and its own
             // right edge at 30. The importer has to see for this that the last step just lays the
             // element over the rest.
             EXPECT_EQ(r.shapes[1]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_EQ(r.shapes[1]->GetBodyColor(), RGB(0, 0, 255));
             EXPECT_EQ(BoxOf(*r.shapes[1]).r, 30.0f);
         }},
        {"what the element drawn over its shadow says is said once",
         SvgOf("<filter id=\"f\"><feOffset in=\"SourceAlpha\" dx=\"3\"/><feMerge><feMergeNode/>"
               "<feMergeNode in=\"SourceGraphic\"/></feMerge></filter><path d=\"M10 10 L30 10 L30 30 Z L\" "
               "fill=\"blue\" filter=\"url(#f)\"/>"),
         [&](const Result& r) {
             // The path data ends in a letter without its numbers, which is told. The element is
             // drawn for the shadow's picture and comes in again as the shape above it, so without
             // care its message would appear twice.
             ASSERT_EQ(r.shapes.size(), 2u);
             EXPECT_EQ(r.messages.size(), 1u);
         }},
        {"a blurred, moved alpha flooded in a colour and merged below the element",
         SvgOf("<filter id=\"f\"><feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"1\"/><feOffset dx=\"4\" "
               "dy=\"4\" result=\"moved\"/><feFlood flood-color=\"red\"/><feComposite in2=\"moved\" "
               "operator=\"in\"/><feMerge><feMergeNode/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
               + blue),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             // The shadow runs from 14 to 34 and the element ends at 30, so at 31, 31 the shadow
             // is alone and close to solid.
             EXPECT_TRUE(near(sample(r, 0, 31, 31).color, RGB(255, 0, 0)));
             EXPECT_GT(sample(r, 0, 31, 31).alpha, 240);
             EXPECT_EQ(r.shapes[1]->GetBodyColor(), RGB(0, 0, 255));
         }},
        {"a colour matrix in sRGB and in linear RGB, a shadow of the alpha alone",
         SvgOf("<filter id=\"s\" color-interpolation-filters=\"sRGB\"><feColorMatrix type=\"saturate\" "
               "values=\"0\"/></filter><filter id=\"l\"><feColorMatrix type=\"saturate\" values=\"0\"/></filter>"
               "<filter id=\"a\"><feOffset in=\"SourceAlpha\" dx=\"2\"/></filter>"
               "<rect width=\"10\" height=\"10\" fill=\"red\" filter=\"url(#s)\"/><rect width=\"10\" height=\"10\" "
               "fill=\"red\" filter=\"url(#l)\"/><rect width=\"10\" height=\"10\" fill=\"red\" filter=\"url(#a)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 3u);
             // Without saturation red becomes its share of the lightness, 0.2126. Taken straight
             // in sRGB that is 54 of 255. Taken in linear light, the default for filters, the same
             // share turns back into sRGB as 127.
             EXPECT_TRUE(near(sample(r, 0, 5, 5).color, RGB(54, 54, 54)));
             EXPECT_TRUE(near(sample(r, 1, 5, 5).color, RGB(127, 127, 127)));
             EXPECT_EQ(sample(r, 2, 5, 5).color, RGB(0, 0, 0));
             // The shadow is moved 2 to the right, from 2 to 12, so 1, 5 is clear and 10, 5 is
             // covered. The element's red is in neither, since the alpha alone was read.
             EXPECT_EQ(sample(r, 2, 1, 5).alpha, 0);
             EXPECT_EQ(sample(r, 2, 10, 5).alpha, 255);
         }},
        {"the group's opacity and clip take the picture, not what the filter reads",
         SvgOf("<clipPath id=\"c\"><rect width=\"20\" height=\"100\"/></clipPath><filter id=\"f\">"
               "<feGaussianBlur stdDeviation=\"2\"/></filter><g opacity=\"0.5\" clip-path=\"url(#c)\" "
               "filter=\"url(#f)\"><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\"/></g>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // The half opacity is the shape's own and the pixels inside stay at 255. Faded before
             // the blur, the picture would hold 128 and the group would be faded twice.
             EXPECT_EQ(r.shapes[0]->GetBodyTransparency(), 128);
             // The clip cuts the shape at x 20, after the filter. Had it cut the square first, the
             // blur would spread past the cut and leave a soft edge where a sharp one belongs.
             EXPECT_EQ(BoxOf(*r.shapes[0]).r, 20.0f);
             EXPECT_EQ(sample(r, 0, 15, 20).alpha, 255);
         }},
        {"inside a pattern's tile, the picture drawn into the tile's",
         SvgOf("<filter id=\"f\"><feGaussianBlur stdDeviation=\"1\"/></filter><pattern id=\"p\" width=\"20\" "
               "height=\"20\" patternUnits=\"userSpaceOnUse\"><rect x=\"5\" y=\"5\" width=\"10\" "
               "height=\"10\" fill=\"blue\" filter=\"url(#f)\"/></pattern><rect width=\"20\" height=\"20\" "
               "fill=\"url(#p)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             CShapeBitmap* pTile = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pTile, nullptr);
             EXPECT_EQ(pTile->GetAlpha(10, 10), 255);
             // The tile has a pixel a unit and the square's edge lies at 5, so the middles of
             // pixels 4 and 5 are half a unit to each side. At a deviation of 1 the Gaussian gives
             // 0.31 and 0.69 there, 79 and 176 of 255.
             EXPECT_NEAR(pTile->GetAlpha(4, 10), 79, 12);
             EXPECT_NEAR(pTile->GetAlpha(5, 10), 176, 12);
         }},
        {"a blur and a move far past the picture leave nothing of it",
         SvgOf("<filter id=\"b\"><feGaussianBlur stdDeviation=\"1e30 3e38\"/></filter><filter id=\"m\">"
               "<feOffset dx=\"1e300\" dy=\"-1e300\"/></filter><rect width=\"20\" height=\"20\" "
               "filter=\"url(#b)\"/><rect width=\"20\" height=\"20\" filter=\"url(#m)\"/>"),
         [&](const Result& r) {
             // A picture with nothing in it is not made into an empty shape. This is what the
             // filter asks for and not a loss, so it is not told either.
             EXPECT_TRUE(r.shapes.empty());
             EXPECT_TRUE(r.messages.empty());
         }},
        {"lights, noise, convolutions and displacements of values far past what draws come in as pictures or "
         "not at all, soon",
         SvgOf("<filter id=\"l\"><feDiffuseLighting surfaceScale=\"1e308\" diffuseConstant=\"1e308\">"
               "<feSpotLight x=\"1e308\" y=\"-1e308\" z=\"1e308\" pointsAtX=\"-1e308\" specularExponent=\"-1e308\" "
               "limitingConeAngle=\"1e308\"/></feDiffuseLighting></filter><filter id=\"n\"><feTurbulence "
               "baseFrequency=\"1e30 0.1\" numOctaves=\"1000000000\" seed=\"-1e300\" stitchTiles=\"stitch\"/>"
               "</filter><filter id=\"c\"><feConvolveMatrix order=\"2\" kernelMatrix=\"1e308 1e308 -1e308 0\" "
               "divisor=\"1e-308\" bias=\"1e308\" preserveAlpha=\"true\"/></filter><filter id=\"d\">"
               "<feDisplacementMap in2=\"SourceGraphic\" scale=\"1e300\" xChannelSelector=\"R\"/></filter>"
               "<rect width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#l)\"/><rect width=\"20\" height=\"20\" "
               "fill=\"blue\" filter=\"url(#n)\"/><rect width=\"20\" height=\"20\" fill=\"blue\" "
               "filter=\"url(#c)\"/><rect width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#d)\"/>"),
         [&](const Result& r) {
             // Whether such a filter paints anything is left open, which is why the count is a
             // bound. What does come in must be a picture: a plain shape would mean that the
             // filter had been given up, and that would have to be told.
             EXPECT_LE(r.shapes.size(), 4u);
             for (size_t i = 0; i < r.shapes.size(); ++i)
                 EXPECT_NE(r.shapes[i]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a text's own filter: the picture of its letters, over a region a tenth of their box more each side",
         SvgOf("<filter id=\"f\"><feGaussianBlur stdDeviation=\"0.5\"/></filter><text x=\"10\" y=\"50\" "
               "font-size=\"40\" fill=\"blue\" filter=\"url(#f)\">H</text>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             ASSERT_NE(r.shapes[0]->GetParentShape()->GetShapeBitmap(), nullptr);
             const Box box = BoxOf(*r.shapes[0]);
             // An H of 40 units stands on the baseline about 29 high.
             EXPECT_GT(box.b, 50.0f);
             EXPECT_LT(box.b, 55.0f);
             EXPECT_GT(box.t, 15.0f);
             EXPECT_LT(box.t, 25.0f);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"primitives cut to subregions of their own, in the drawing's units (a move within its input's) and "
         "in fractions of the element's box",
         SvgOf("<filter id=\"u\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"60\" height=\"60\">"
               "<feFlood flood-color=\"red\" x=\"10\" y=\"10\" width=\"10\" height=\"20\"/><feOffset dx=\"5\"/>"
               "</filter><filter id=\"b\" primitiveUnits=\"objectBoundingBox\"><feFlood flood-color=\"red\" "
               "x=\"0\" y=\"0\" width=\"0.5\" height=\"100%\"/></filter><rect width=\"9\" height=\"9\" "
               "filter=\"url(#u)\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" "
               "filter=\"url(#b)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 2u);
             // The flood covers x 10 to 20 and y 10 to 30 and is moved 5 to the right, to 15 to
             // 25. The move has no subregion of its own and keeps to its input's, so what passes x
             // 20 is cut: 17 is red, and 12 and 22 are clear.
             EXPECT_EQ(sample(r, 0, 12, 20).alpha, 0);
             EXPECT_EQ(sample(r, 0, 17, 20).alpha, 255);
             EXPECT_EQ(sample(r, 0, 17, 20).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 0, 22, 20).alpha, 0);
             EXPECT_EQ(sample(r, 0, 17, 32).alpha, 0);
             // Half of the element's box, 10 to 20, is flooded; 25 lies in the element but outside
             // the subregion. The blue of the element shows nowhere, as the filter does not read
             // it.
             EXPECT_EQ(sample(r, 1, 15, 20).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 1, 15, 20).alpha, 255);
             EXPECT_EQ(sample(r, 1, 25, 20).alpha, 0);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a blend, a tile of a subregion, an embedded picture, an element as an image and a dilated alpha",
         SvgOf("<defs><rect id=\"dot\" width=\"5\" height=\"5\" fill=\"red\"/></defs>"
               "<filter id=\"m\" color-interpolation-filters=\"sRGB\"><feFlood flood-color=\"#ff8000\"/>"
               "<feBlend in=\"SourceGraphic\" mode=\"multiply\"/></filter>"
               + std::string(kTileFilter) +
               "<filter id=\"i\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"40\" height=\"40\">"
               "<feImage x=\"10\" y=\"10\" width=\"20\" height=\"10\" href=\"data:image/png;base64,iVBORw0KGgoAAAA"
               "NSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQv8BD/kD/YURmXYAAAAASUVORK5CYII=\"/></filter>"
               "<filter id=\"e\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"40\" height=\"40\">"
               "<feImage href=\"#dot\"/></filter>"
               "<filter id=\"d\" x=\"-0.5\" y=\"-0.5\" width=\"2\" height=\"2\"><feMorphology in=\"SourceAlpha\" "
               "operator=\"dilate\" radius=\"3\"/></filter>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#80ff80\" filter=\"url(#m)\"/>"
               "<rect width=\"9\" height=\"9\" filter=\"url(#t)\"/><rect width=\"9\" height=\"9\" "
               "filter=\"url(#i)\"/><rect x=\"20\" width=\"9\" height=\"9\" filter=\"url(#e)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#d)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 5u);
             // Multiplied channel by channel, #80ff80 on #ff8000 gives 128, 128, 0. At x 9, inside
             // the filter's region but outside the element, there is nothing to blend and the
             // flood shows as it is.
             EXPECT_TRUE(near(sample(r, 0, 20, 20).color, RGB(128, 128, 0)));
             EXPECT_TRUE(near(sample(r, 0, 9, 20).color, RGB(255, 128, 0)));
             // The tile, red and green halves, repeats from where it stands.
             EXPECT_EQ(sample(r, 1, 22, 12).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 1, 27, 12).color, RGB(0, 255, 0));
             EXPECT_EQ(sample(r, 1, 2, 35).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 1, 7, 35).color, RGB(0, 255, 0));
             EXPECT_TRUE(near(sample(r, 2, 11, 15).color, RGB(255, 0, 0)));
             EXPECT_TRUE(near(sample(r, 2, 29, 15).color, RGB(0, 0, 255)));
             EXPECT_EQ(sample(r, 2, 20, 25).alpha, 0);
             // The element used as an image is drawn where it stands in the drawing, at the
             // origin, and not at the filtered rectangle at x 20. It is 5 wide, so 7, 7 is clear.
             EXPECT_EQ(sample(r, 3, 2, 2).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 3, 7, 7).alpha, 0);
             // Widened by 3, the square begins at 7 in place of 10: 8 is covered and 6 is not. It
             // is black, having been made from the alpha.
             EXPECT_EQ(sample(r, 4, 8, 20).alpha, 255);
             EXPECT_EQ(sample(r, 4, 8, 20).color, RGB(0, 0, 0));
             EXPECT_EQ(sample(r, 4, 6, 20).alpha, 0);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a filter that takes its primitives and region from another paints as that one does, its own "
         "attributes first; one that takes from itself is left out",
         SvgOf("<filter id=\"base\" x=\"-0.5\" y=\"-0.5\" width=\"2\" height=\"2\"><feGaussianBlur "
               "stdDeviation=\"2\"/><feOffset dx=\"4\"/></filter><filter id=\"ref\" href=\"#base\"/>"
               "<filter id=\"narrow\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#ref\" "
               "width=\"1.2\"/><filter id=\"same\" x=\"-0.5\" y=\"-0.5\" width=\"1.2\" height=\"2\">"
               "<feGaussianBlur stdDeviation=\"2\"/><feOffset dx=\"4\"/></filter><filter id=\"l1\" href=\"#l2\"/>"
               "<filter id=\"l2\" href=\"#l1\"><feOffset dx=\"4\"/></filter>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#base)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#ref)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#narrow)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#same)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#l1)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 5u);
             // The second filter has nothing of its own and takes all from the first. The third
             // goes through the second and changes the width alone, which must equal the fourth,
             // where the same is written out in full.
             EXPECT_TRUE(samePicture(r, 0, 1));
             EXPECT_TRUE(samePicture(r, 2, 3));
             // Guards the two checks above it: the narrower region has to show, or all pictures
             // would be alike for another reason.
             EXPECT_FALSE(samePicture(r, 1, 2));
             // The two filters that name each other are left out even though one holds a
             // primitive, and the element comes in as a plain shape with one message.
             EXPECT_EQ(r.shapes[4]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_TRUE(r.Said("Filters left out (the elements are drawn without their blur, shadow or other "
                                "effect): 1."));
         }},
        {"a drop shadow is the element's alpha blurred, moved and flooded, the element a shape above it",
         SvgOf("<filter id=\"d\"><feDropShadow dx=\"3\" dy=\"4\" stdDeviation=\"2\" flood-color=\"red\" "
               "flood-opacity=\"0.5\"/></filter><filter id=\"c\"><feGaussianBlur in=\"SourceAlpha\" "
               "stdDeviation=\"2\"/><feOffset dx=\"3\" dy=\"4\" result=\"o\"/><feFlood flood-color=\"red\" "
               "flood-opacity=\"0.5\"/><feComposite in2=\"o\" operator=\"in\"/><feMerge><feMergeNode/>"
               "<feMergeNode in=\"SourceGraphic\"/></feMerge></filter>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#d)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#c)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 4u);
             // Both give a shadow and the element above it, so shapes 0 and 2 are the shadows. The
             // short form is held against the same steps written out one by one, pixel for pixel.
             EXPECT_TRUE(samePicture(r, 0, 2));
             EXPECT_TRUE(near(sample(r, 0, 31, 31).color, RGB(255, 0, 0)));
             // The shadow runs from 13 to 33 and from 14 to 34, so 25, 25 is deep enough inside
             // for the blur not to matter: there it has the flood's opacity of a half.
             EXPECT_NEAR(sample(r, 0, 25, 25).alpha, 128, 3);
             EXPECT_EQ(r.shapes[1]->GetBodyColor(), RGB(0, 0, 255));
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a blur of the element over its whole region reads past the edges as its edge mode says",
         SvgOf("<filter id=\"n\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"><feGaussianBlur stdDeviation=\"3\"/>"
               "</filter><filter id=\"d\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"><feGaussianBlur "
               "stdDeviation=\"3\" edgeMode=\"duplicate\"/></filter><filter id=\"w\" x=\"0\" y=\"0\" width=\"1\" "
               "height=\"1\"><feGaussianBlur stdDeviation=\"3\" edgeMode=\"wrap\"/></filter>"
               "<g filter=\"url(#n)\"><rect width=\"20\" height=\"40\" fill=\"red\"/><rect x=\"20\" width=\"20\" "
               "height=\"40\" fill=\"blue\"/></g><g filter=\"url(#d)\"><rect width=\"20\" height=\"40\" "
               "fill=\"red\"/><rect x=\"20\" width=\"20\" height=\"40\" fill=\"blue\"/></g><g filter=\"url(#w)\">"
               "<rect width=\"20\" height=\"40\" fill=\"red\"/><rect x=\"20\" width=\"20\" height=\"40\" "
               "fill=\"blue\"/></g>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 3u);
             // None: the edge half in; duplicate: the edge's red all the way;
             // wrap: the right edge's blue comes in at the left.
             EXPECT_LT(sample(r, 0, 0.5f, 20).alpha, 200);
             EXPECT_EQ(sample(r, 1, 0.5f, 20).alpha, 255);
             EXPECT_TRUE(near(sample(r, 1, 0.5f, 20).color, RGB(255, 0, 0)));
             EXPECT_EQ(sample(r, 2, 0.5f, 20).alpha, 255);
             EXPECT_GT(GetBValue(sample(r, 2, 0.5f, 20).color), 60);
             // Ten units in, the blur no longer reaches the edge, so wrap and duplicate must
             // agree; the mode may change nothing but the rim.
             EXPECT_TRUE(near(sample(r, 2, 10, 20).color, sample(r, 1, 10, 20).color));
             EXPECT_TRUE(r.messages.empty());
         }},
        {"gradients inside the picture run as they do in a fill: padded, reflected and repeated past their "
         "ends, and radial ones out from their centre",
         SvgOf("<filter id=\"o\"><feOffset dx=\"0\"/></filter>"
               "<linearGradient id=\"l\" x2=\"0.5\"><stop offset=\"0\" stop-color=\"red\"/><stop "
               "offset=\"1\" stop-color=\"blue\"/></linearGradient>"
               "<linearGradient id=\"lr\" href=\"#l\" spreadMethod=\"reflect\"/>"
               "<linearGradient id=\"lt\" href=\"#l\" spreadMethod=\"repeat\"/>"
               "<radialGradient id=\"c\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
               "stop-color=\"blue\"/></radialGradient>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#l)\" filter=\"url(#o)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#lr)\" filter=\"url(#o)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#lt)\" filter=\"url(#o)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#c)\" filter=\"url(#o)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 4u);
             // The gradient ends half way across the box: three quarters
             // across lie half a period past its end.
             const struct
             {
                 size_t shape;
                 int red;
             } cases[] = {{0, 0}, {1, 191}, {2, 64}};
             // Pixel 27 has its middle at 27.5, and the gradient runs from 10 to 20, so it is at
             // 1.75 of its length. Padded, that is the last colour, blue. Reflected it is 0.25,
             // red 191; repeated it is 0.75, red 64. Near the start all three are red.
             for (const auto& c : cases) {
                 EXPECT_NEAR(GetRValue(sample(r, c.shape, 27, 20).color), c.red, 6) << c.shape;
                 EXPECT_NEAR(GetBValue(sample(r, c.shape, 27, 20).color), 255 - c.red, 6) << c.shape;
                 EXPECT_GT(GetRValue(sample(r, c.shape, 10, 20).color), 230) << c.shape;
                 EXPECT_LT(GetBValue(sample(r, c.shape, 10, 20).color), 25) << c.shape;
             }
             // Red in the middle, nearly blue close to the edge.
             EXPECT_GT(GetRValue(sample(r, 3, 19.5f, 19.5f).color), 230);
             EXPECT_GT(GetBValue(sample(r, 3, 19.5f, 10.5f).color), 200);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"the fill and the stroke paint over the whole region at their opacities: a colour, a gradient as it "
         "runs over the element's box, a pattern's tile placed by that box; nothing for no paint",
         SvgOf("<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
               "stop-color=\"blue\"/></linearGradient><pattern id=\"p\" width=\"0.5\" height=\"0.5\"><rect "
               "width=\"5\" height=\"5\" fill=\"red\"/></pattern><filter id=\"f\"><feOffset in=\"FillPaint\"/>"
               "</filter><filter id=\"s\"><feOffset in=\"StrokePaint\"/></filter><filter id=\"c\"><feComposite "
               "in=\"FillPaint\" in2=\"SourceAlpha\" operator=\"in\"/></filter>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#00ff00\" fill-opacity=\"0.5\" "
               "filter=\"url(#f)\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" stroke=\"red\" "
               "filter=\"url(#s)\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#g)\" "
               "filter=\"url(#c)\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"url(#p)\" "
               "filter=\"url(#f)\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" "
               "filter=\"url(#s)\"/>"),
         [&](const Result& r) {
             // Five rectangles but four shapes: the last asks for its stroke's paint and has no
             // stroke, so its filter paints nothing and no shape is made.
             ASSERT_EQ(r.shapes.size(), 4u);
             // The point 8.5, 8.5 lies outside the element's box and inside the filter's region,
             // which begins at 8. Green there shows that the paint fills the region and is not cut
             // to the element.
             EXPECT_EQ(sample(r, 0, 8.5f, 8.5f).color, RGB(0, 255, 0));
             EXPECT_NEAR(sample(r, 0, 8.5f, 8.5f).alpha, 128, 1);
             EXPECT_NEAR(sample(r, 0, 31.5f, 20).alpha, 128, 1);
             EXPECT_EQ(sample(r, 1, 9, 20).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 1, 20, 20).alpha, 255);
             // Red at the box's left, blue at its right, half way between
             // in its middle.
             const COLORREF middle = sample(r, 2, 20, 20).color;
             EXPECT_NEAR(GetRValue(middle), 128, 10);
             EXPECT_NEAR(GetBValue(middle), 128, 10);
             EXPECT_EQ(GetGValue(middle), 0);
             EXPECT_GT(GetRValue(sample(r, 2, 11, 20).color), 200);
             EXPECT_LT(GetBValue(sample(r, 2, 11, 20).color), 55);
             EXPECT_LT(GetRValue(sample(r, 2, 29, 20).color), 55);
             EXPECT_GT(GetBValue(sample(r, 2, 29, 20).color), 200);
             EXPECT_EQ(sample(r, 2, 9, 20).alpha, 0);
             // Tiles of 10 from the box's corner, red in their first half.
             EXPECT_EQ(sample(r, 3, 12, 12).color, RGB(255, 0, 0));
             EXPECT_EQ(sample(r, 3, 12, 12).alpha, 255);
             EXPECT_EQ(sample(r, 3, 17, 12).alpha, 0);
             EXPECT_EQ(sample(r, 3, 9, 12).alpha, 0);
             EXPECT_EQ(sample(r, 3, 31, 22).alpha, 255);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"what lies behind the element within the nearest container that keeps it: the children before it, of "
         "the containers between too, at their opacities there, within the rectangle the container gives; "
         "nothing of what lies outside it, nothing where no container keeps it",
         SvgOf("<filter id=\"b\"><feOffset in=\"BackgroundImage\" dx=\"5\"/></filter><filter id=\"a\"><feFlood "
               "flood-color=\"red\"/><feComposite in2=\"BackgroundAlpha\" operator=\"in\"/></filter>"
               "<rect width=\"60\" height=\"60\" fill=\"red\"/><g enable-background=\"new\" opacity=\"0.5\">"
               "<rect width=\"20\" height=\"40\" fill=\"blue\"/><g opacity=\"0.5\"><rect x=\"20\" width=\"5\" "
               "height=\"40\" fill=\"#00ff00\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"yellow\" "
               "filter=\"url(#b)\"/></g></g><g style=\"enable-background:new 0 0 15 60\"><rect width=\"20\" "
               "height=\"40\" fill=\"blue\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" filter=\"url(#a)\"/>"
               "</g><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"yellow\" filter=\"url(#b)\"/>"),
         [&](const Result& r) {
             // The red square, the blue and the green one, the first filtered picture, the second
             // container's blue and its picture. The last element also asks for its background but
             // stands in no container that keeps one, so it leaves nothing.
             ASSERT_EQ(r.shapes.size(), 6u);
             // The blue and the half green moved 5 on; the yellow element
             // not, nor the red outside the container.
             EXPECT_EQ(sample(r, 3, 20, 20).color, RGB(0, 0, 255));
             EXPECT_EQ(sample(r, 3, 20, 20).alpha, 255);
             // The green strip from 20 to 25 moves to 25 to 30. Its half opacity comes from the
             // group between it and the container. The container's own opacity is not in the
             // picture, since it fades everything later, this picture with the rest.
             EXPECT_EQ(sample(r, 3, 27, 20).color, RGB(0, 255, 0));
             EXPECT_NEAR(sample(r, 3, 27, 20).alpha, 128, 1);
             EXPECT_EQ(sample(r, 3, 31, 20).alpha, 0);
             // The picture itself lies in both groups, so it shows at a quarter of its strength, a
             // transparency of 191.
             EXPECT_NEAR(r.shapes[3]->GetBodyTransparency(), 191, 1);
             // The alpha within the rectangle kept.
             EXPECT_EQ(sample(r, 5, 12, 20).color, RGB(255, 0, 0));
             // The container's rectangle ends at x 15 while the blue goes on to 20. So at 12 there
             // is a background to flood in red and at 17 none, although something is drawn there.
             EXPECT_EQ(sample(r, 5, 12, 20).alpha, 255);
             EXPECT_EQ(sample(r, 5, 17, 20).alpha, 0);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a turned or skewed element's filter paints along its own axes, the picture placed under its "
         "transform: the same pixels as upright",
         SvgOf(std::string(kTileFilter) + "<filter id=\"b\"><feGaussianBlur "
               "stdDeviation=\"4 0\"/></filter>"
               "<rect width=\"9\" height=\"9\" filter=\"url(#t)\"/><rect width=\"9\" height=\"9\" "
               "filter=\"url(#t)\" transform=\"translate(100 0) rotate(30)\"/><rect width=\"9\" height=\"9\" "
               "filter=\"url(#t)\" transform=\"skewX(20)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#b)\"/>"
               "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"blue\" filter=\"url(#b)\" "
               "transform=\"rotate(-30)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 5u);
             // The filter works on the element as it stood before its transform. Equal pixels show
             // that the turn went into the placing; a filter run on the turned shape would blur
             // straight across the page and tile along the page's axes.
             EXPECT_TRUE(samePixels(r, 0, 1));
             EXPECT_TRUE(samePixels(r, 3, 4));
             const ShapeByFrame& turned = *r.shapes[1];
             // A turn of 30 degrees sends the picture's row direction to cos 30, sin 30. The
             // region's corner is the origin, so the translation of 100 arrives as it is.
             EXPECT_NEAR(turned.GetBitmapScaleX(), std::cos(M_PI / 6), 1e-4);
             EXPECT_NEAR(turned.GetBitmapSkew0(), std::sin(M_PI / 6), 1e-4);
             EXPECT_NEAR(turned.GetBitmapTx(), 100.0f, 1e-3f);
             // The skewed one's tile: red then green from the corner along
             // its slanted rows.
             CShapeBitmap* pSkewed = r.shapes[2]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pSkewed, nullptr);
             EXPECT_EQ(pSkewed->GetPixel(2, 2), RGB(255, 0, 0));
             EXPECT_EQ(pSkewed->GetPixel(7, 2), RGB(0, 255, 0));
             // skewX(20) sends the upright direction to tan 20, 1. The placement holds sin 20, the
             // same direction brought to a length of one.
             EXPECT_NEAR(r.shapes[2]->GetBitmapSkew1(), std::sin(20 * M_PI / 180), 1e-4);
             EXPECT_TRUE(r.messages.empty());
         }},
        {"a picture larger than a pattern's tile may be is drawn at fewer pixels a unit",
         SvgOf("<filter id=\"f\"><feGaussianBlur stdDeviation=\"8\"/></filter><rect x=\"100\" y=\"100\" "
               "width=\"2000\" height=\"1000\" fill=\"blue\" filter=\"url(#f)\"/>"),
         [&](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             CShapeBitmap* pPicture = r.shapes[0]->GetParentShape()->GetShapeBitmap();
             ASSERT_NE(pPicture, nullptr);
             // With a tenth more on each side the region is 2,400 by 1,200, close to three million
             // pixels at a pixel a unit. Held to 512 times 512 in all, a pixel covers about 3.3
             // units, and the sampling further down divides by that scale.
             EXPECT_LE(pPicture->GetWidth(), 1024);
             EXPECT_LE(pPicture->GetWidth() * pPicture->GetHeight(), 512 * 512);
             // The blur reaches as far past the rectangle as at one pixel a
             // unit (about 21), within a pixel of the picture's (3.3).
             const Box box = BoxOf(*r.shapes[0]);
             EXPECT_NEAR(box.l, 100.0f - 21.0f, 3.5f);
             EXPECT_NEAR(box.r, 2100.0f + 21.0f, 3.5f);
             // The deviation must shrink with the picture's pixels, as the checks of the box above
             // require, and the inside of the rectangle must stay solid.
             EXPECT_EQ(sample(r, 0, 1000, 600).alpha, 255);
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text, path));
    }
}

// The blur is three box blurs of the width the deviation gives, from a
// deviation of 2 pixels (odd widths centred, even ones shifted half a
// pixel each way and the third a pixel wider), the Gaussian itself below:
// a point spreads evenly, keeps its weight, as far as the boxes reach,
// and about as widely as the deviation says.
TEST(SvgFilterBlur, APointSpreadsAsTheDeviationSays)
{
    // A deviation of 2 gives boxes of 4, 4 and 5 pixels, which reach 1.5 + 1.5 + 2 = 5 to each
    // side once the two even ones are shifted opposite ways. A deviation of 2.5 gives three of 5,
    // so 6. Below 2 the Gaussian is taken as far as three deviations, here 3.
    const struct
    {
        double deviation;
        int reach;   // pixels on each side the point reaches
    } cases[] = {{2.0, 5}, {2.5, 6}, {1.0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviation);
        SvgFilterImage point(41, 1, false);
        // The pixels are four floats each, with the alpha last, so this sets the alpha of the
        // middle one of 41. With 20 pixels to each side, none of the blurs reaches an end.
        point.pixels[20 * 4 + 3] = 1.0f;
        const SvgFilterImage blurred = QxSvgFilterBlur(point, c.deviation, 0.0);
        double weight = 0.0, spread = 0.0;
        int first = -1, last = -1;
        for (int x = 0; x < 41; ++x) {
            const double a = blurred.pixels[x * 4 + 3];
            // The spread must be even about the middle. An even box that was not balanced by one
            // shifted the other way would move the whole picture by half a pixel.
            EXPECT_NEAR(a, blurred.pixels[(40 - x) * 4 + 3], 1e-6);
            weight += a;
            spread += a * (x - 20) * (x - 20);
            if (a > 1e-7) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_NEAR(weight, 1.0, 1e-5);
        EXPECT_EQ(first, 20 - c.reach);
        EXPECT_EQ(last, 20 + c.reach);
        // The weight is 1, so the sum of the squared distances is the variance and its root the
        // deviation. The boxes come near the Gaussian without matching it: for 2.0 they give the
        // root of 1.25 + 1.25 + 2, about 2.12, hence the allowance of 15 in a hundred.
        EXPECT_NEAR(std::sqrt(spread), c.deviation, 0.15 * c.deviation);
    }
}

// Blends of a half-opaque red over an opaque grey (premultiplied), each mode
// as its formula gives it; transfer functions of each type on a channel;
// erosion and dilation of a bar by their radius.
TEST(SvgFilterOperations, BlendsTransfersAndMorphology)
{
    const auto pixel = [](float r, float g, float b, float a) {
        SvgFilterImage image(1, 1, false);
        image.pixels = {r, g, b, a};
        return image;
    };
    // Premultiplied, so the first is full red at half opacity and not a dark red. Where the red
    // does not cover, half of the grey shows, 0.2, and that share is in each of the results below.
    const SvgFilterImage red = pixel(0.5f, 0.0f, 0.0f, 0.5f), grey = pixel(0.4f, 0.4f, 0.4f, 1.0f);
    const struct
    {
        // Normal is 0.5 + 0.5 times 0.4 = 0.7 in red. Multiply adds 0.5 times 0.4 to the uncovered
        // 0.2 and gives 0.4. Screen is 0.5 + 0.4 less their product, 0.7. In green the red has
        // nothing, so multiply leaves 0.2 and screen the grey's 0.4.
        SvgBlendMode mode;
        float r, g;   // red and green of the result (blue as green), alpha 1
    } blends[] = {{SvgBlendMode::Normal, 0.7f, 0.2f},
                  {SvgBlendMode::Multiply, 0.4f, 0.2f},
                  {SvgBlendMode::Screen, 0.7f, 0.4f},
                  {SvgBlendMode::Darken, 0.4f, 0.2f},
                  {SvgBlendMode::Lighten, 0.7f, 0.4f}};
    for (const auto& c : blends) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const SvgFilterImage out = QxSvgFilterBlend(red, grey, c.mode);
        EXPECT_NEAR(out.pixels[0], c.r, 1e-5);
        EXPECT_NEAR(out.pixels[1], c.g, 1e-5);
        EXPECT_NEAR(out.pixels[2], c.g, 1e-5);
        EXPECT_NEAR(out.pixels[3], 1.0f, 1e-5);
    }

    using Type = SvgTransferFunction::Type;
    // A table of three values has two stretches: 0.25 is half way along the first, from 0 to 1, so
    // 0.5. A discrete one of three has three steps: 0.5 times 3 is 1.5, so the second, 0.6. Gamma
    // is 0.8 times the root of 0.25, plus 0.2, which is 0.6.
    const struct
    {
        const char* what;
        SvgTransferFunction f;
        float in, out;
    } transfers[] = {
        {"a table runs straight between its values", {Type::Table, {0.0, 1.0, 0.0}}, 0.25f, 0.5f},
        {"a table's last value at the top", {Type::Table, {0.0, 1.0, 0.2}}, 1.0f, 0.2f},
        {"a discrete table steps", {Type::Discrete, {0.1, 0.6, 0.9}}, 0.5f, 0.6f},
        {"a discrete table's last step at the top", {Type::Discrete, {0.1, 0.6, 0.9}}, 1.0f, 0.9f},
        {"an empty table leaves the value", {Type::Table, {}}, 0.3f, 0.3f},
        {"linear", {Type::Linear, {}, 0.5, 0.25}, 0.5f, 0.5f},
        {"linear held within 0 and 1", {Type::Linear, {}, 4.0, 0.0}, 0.5f, 1.0f},
        {"gamma", {Type::Gamma, {}, 1.0, 0.0, 0.8, 0.5, 0.2}, 0.25f, 0.6f},
    };
    for (const auto& c : transfers) {
        SCOPED_TRACE(c.what);
        // On green, of a half-opaque pixel: the alpha and the other colours stay.
        SvgTransferFunction functions[4];
        // Green alone gets a function; the other three stay as they are made and must leave their
        // channels as they were.
        functions[1] = c.f;
        // The functions work on the colour without its alpha. The green is stored times the
        // pixel's alpha of 0.5 and the result is divided by it again; applied to the stored value,
        // a curve such as gamma would come out wrong.
        const SvgFilterImage out = QxSvgFilterComponentTransfer(pixel(0.1f, c.in * 0.5f, 0.2f, 0.5f), functions);
        EXPECT_NEAR(out.pixels[1] / 0.5f, c.out, 2e-3);
        EXPECT_NEAR(out.pixels[0], 0.1f, 1e-3);
        EXPECT_NEAR(out.pixels[2], 0.2f, 1e-3);
        EXPECT_NEAR(out.pixels[3], 0.5f, 1e-3);
    }

    // A bar of x 8 to 11 on a row of 20.
    SvgFilterImage bar(20, 3, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 8; x <= 11; ++x)
            bar.pixels[(y * 20 + x) * 4 + 3] = 1.0f;
    const struct
    {
        bool bDilate;
        // The bar is 4 wide. Widened by 2 it runs from 6 to 13, and narrowed by 1 from 9 to 10.
        // Narrowed by 2 on each side nothing is left, which the -1 stands for. A radius of 0 along
        // the row changes nothing.
        int radius, first, last;   // the pixels of the middle row that show
    } morphs[] = {{true, 2, 6, 13}, {true, 0, 8, 11}, {false, 1, 9, 10}, {false, 2, -1, -1}};
    for (const auto& c : morphs) {
        SCOPED_TRACE(c.radius);
        const SvgFilterImage out = QxSvgFilterMorphology(bar, c.radius, 0, c.bDilate);
        int first = -1, last = -1;
        // The picture has three rows of 20, so 20 + x is in the middle one. The radius across the
        // rows is 0 in all cases.
        for (int x = 0; x < 20; ++x)
            if (out.pixels[(20 + x) * 4 + 3] > 0.0f) {
                first = first < 0 ? x : first;
                last = x;
            }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

// The blend modes past the first five, each as its formula gives it for a
// half-opaque red over an opaque grey: 0.2 of the grey where the red does
// not cover it, and half the mode's blend of the two.
TEST(SvgFilterOperations, TheOtherBlendModes)
{
    SvgFilterImage red(1, 1, false), grey(1, 1, false);
    red.pixels = {0.5f, 0.0f, 0.0f, 0.5f};
    grey.pixels = {0.4f, 0.4f, 0.4f, 1.0f};
    // Overlay of red on 0.4 is 2 times 0.4 = 0.8, half of it and 0.2 make 0.6. Soft light takes
    // the root of 0.4, 0.632, so 0.516. Luminosity gives the grey the red's lightness of 0.3, so
    // 0.2 + 0.15 = 0.35 in all channels.
    const struct
    {
        SvgBlendMode mode;
        float r, g;   // red and green of the result (blue as green), alpha 1
    } blends[] = {{SvgBlendMode::Overlay, 0.6f, 0.2f},      {SvgBlendMode::ColorDodge, 0.7f, 0.4f},
                  {SvgBlendMode::ColorBurn, 0.4f, 0.2f},    {SvgBlendMode::HardLight, 0.7f, 0.2f},
                  {SvgBlendMode::SoftLight, 0.5162f, 0.28f}, {SvgBlendMode::Difference, 0.5f, 0.4f},
                  {SvgBlendMode::Exclusion, 0.5f, 0.4f},    {SvgBlendMode::Hue, 0.4f, 0.4f},
                  {SvgBlendMode::Saturation, 0.4f, 0.4f},   {SvgBlendMode::Color, 0.7f, 0.2714f},
                  {SvgBlendMode::Luminosity, 0.35f, 0.35f}};
    for (const auto& c : blends) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const SvgFilterImage out = QxSvgFilterBlend(red, grey, c.mode);
        EXPECT_NEAR(out.pixels[0], c.r, 1e-3);
        EXPECT_NEAR(out.pixels[1], c.g, 1e-3);
        EXPECT_NEAR(out.pixels[2], c.g, 1e-3);
        EXPECT_NEAR(out.pixels[3], 1.0f, 1e-5);
    }
}

// A convolution weighs each pixel's neighbours by the kernel turned half
// round, past the edges as the edge mode says; the light on a flat surface
// is the diffuse constant times the sine of its elevation, and none from a
// spot that points away; fractal noise is a half at the lattice's points,
// and stitched noise meets itself across the tile's edges.
TEST(SvgFilterOperations, ConvolutionLightAndNoise)
{
    // A point at the left end of a row of five, by the kernel 1 2 3 over 6.
    SvgFilterImage point(5, 1, false);
    // The alpha of the first pixel; all others are clear, so each result is the one weight that
    // falls on this pixel.
    point.pixels[3] = 1.0f;
    // Turned round, the kernel puts 3 on the left neighbour, 2 on the pixel and 1 on the right
    // one. Pixel 0 gets 2 of 6 and pixel 1 gets 3. Duplicate adds a copy to the left of pixel 0, 3
    // more, so 5. Wrap makes pixel 0 the right neighbour of pixel 4, which gets 1.
    const struct
    {
        SvgEdgeMode edge;
        float first, second, last;   // the alpha of pixels 0, 1 and 4
    } convolutions[] = {{SvgEdgeMode::None, 2.0f / 6, 3.0f / 6, 0.0f},
                        {SvgEdgeMode::Duplicate, 5.0f / 6, 3.0f / 6, 0.0f},
                        {SvgEdgeMode::Wrap, 2.0f / 6, 3.0f / 6, 1.0f / 6}};
    for (const auto& c : convolutions) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        SvgConvolution k;
        k.orderX = 3;
        k.orderY = 1;
        k.kernel = {1, 2, 3};
        k.divisor = 6;
        k.targetX = 1;
        k.targetY = 0;
        k.edge = c.edge;
        // The bounds that the edge modes work against, here the whole row.
        const int whole[4] = {0, 0, 5, 1};
        const SvgFilterImage out = QxSvgFilterConvolve(point, k, whole);
        EXPECT_NEAR(out.pixels[3], c.first, 1e-5);
        EXPECT_NEAR(out.pixels[4 + 3], c.second, 1e-5);
        EXPECT_NEAR(out.pixels[16 + 3], c.last, 1e-5);
    }

    SvgFilterImage flat(3, 3, false);
    // Every fourth float from the fourth on is an alpha, so this is a level surface: the light
    // sees no slopes whatever the surface scale.
    for (size_t i = 3; i < flat.pixels.size(); i += 4)
        flat.pixels[i] = 1.0f;
    SvgLight sun;
    sun.elevation = 30.0;
    SvgFilterImage lit = QxSvgFilterLighting(flat, sun, RGB(255, 255, 255), 5.0, false, 0.8, 1.0);
    // 0.8 times the sine of 30 degrees. Pixel 4 is the middle of the 3 by 3, and a diffuse light
    // leaves its picture opaque.
    EXPECT_NEAR(lit.pixels[4 * 4], 0.4f, 1e-4);
    EXPECT_EQ(lit.pixels[4 * 4 + 3], 1.0f);
    sun.elevation = 90.0;
    lit = QxSvgFilterLighting(flat, sun, RGB(255, 0, 0), 5.0, true, 0.5, 20.0);
    // With the light straight above, the highlight has its full strength, so the exponent of 20
    // does nothing and the constant 0.5 is what is left. The alpha follows the brightest channel,
    // so a dim highlight lies see-through over what it is merged with.
    EXPECT_NEAR(lit.pixels[4 * 4], 0.5f, 1e-4);
    EXPECT_NEAR(lit.pixels[4 * 4 + 1], 0.0f, 1e-4);
    EXPECT_NEAR(lit.pixels[4 * 4 + 3], 0.5f, 1e-4);
    SvgLight spot;
    spot.type = SvgLight::Type::Spot;
    spot.z = 10.0;
    // The spot stands 10 above the surface and points at 20, upwards. The surface lies behind it
    // and gets nothing at all.
    spot.atZ = 20.0;
    lit = QxSvgFilterLighting(flat, spot, RGB(255, 255, 255), 1.0, false, 1.0, 1.0);
    EXPECT_EQ(lit.pixels[4 * 4], 0.0f);

    const double units[6] = {1, 0, 0, 1, 0, 0};
    SvgTurbulence fractal;
    fractal.frequencyX = fractal.frequencyY = 0.25;
    fractal.bFractal = true;
    const SvgFilterImage noise = QxSvgFilterTurbulence(9, 9, fractal, units, false);
    // At a frequency of 0.25, pixel 4, 4 lies at 1, 1 of the lattice, where the noise is 0, and
    // fractal noise is moved to a half there. The colours are stored times the alpha, so they are
    // divided by it first; the alpha itself is compared as it is.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(noise.pixels[(4 * 9 + 4) * 4 + k] / (k == 3 ? 1.0f : noise.pixels[(4 * 9 + 4) * 4 + 3]), 0.5f, 1e-5);
    // Stitched, the tile's right edge is its left edge (without, not).
    for (const bool bStitch : {true, false}) {
        SCOPED_TRACE(bStitch);
        SvgTurbulence t;
        // 0.13 times 16 is 2.08 cells across the tile, not a whole number. Stitching has to bend
        // the frequency until whole cells fit, so this value makes the difference between the two
        // turns of the loop visible.
        t.frequencyX = t.frequencyY = 0.13;
        t.octaves = 3;
        t.seed = 5;
        t.bStitch = bStitch;
        const double tile[4] = {0, 0, 16, 16};
        std::copy(tile, tile + 4, t.tile);
        // One column more than the tile is wide: column 16 is where the next tile would begin, so
        // in stitched noise it has to equal column 0.
        const SvgFilterImage turbulence = QxSvgFilterTurbulence(17, 16, t, units, false);
        double seam = 0.0;
        for (int y = 0; y < 16; ++y)
            for (int k = 0; k < 4; ++k)
                seam = std::max(seam, double(std::fabs(turbulence.pixels[(y * 17) * 4 + k]
                                                       - turbulence.pixels[(y * 17 + 16) * 4 + k])));
        if (bStitch) {
            EXPECT_LT(seam, 1e-6);
        } else {
            // The unstitched turn shows that the check can tell a seam when there is one.
            EXPECT_GT(seam, 0.05);
        }
    }
}

// References that form a loop in patterns, in the content they borrow and in markers. The test
// asks that each import ends, that it keeps what can be drawn without going round, and that it
// says so where something was dropped.
TEST_F(SvgImportFaults, PatternsAndMarkersThatReferToThemselves)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/drawing.svg";
    const std::vector<FaultCase> cases = {
        {"a pattern whose tile is filled with itself",
         SvgOf("<defs><pattern id=\"p\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\"><rect width=\"10\" "
               "height=\"10\" fill=\"url(#p)\"/><rect width=\"5\" height=\"5\" fill=\"red\"/></pattern></defs>"
               "<rect width=\"40\" height=\"40\" fill=\"url(#p)\"/>"),
         [](const Result& r) {
             ASSERT_EQ(r.shapes.size(), 1u);
             // The fill that leads back to the pattern is left out of the tile, and the red square
             // beside it is enough to give the shape its picture.
             EXPECT_NE(r.shapes[0]->GetParentShape()->GetShapeBitmap(), nullptr);
             EXPECT_TRUE(r.Said("Pattern fills drawn in part"));
         }},
        {"patterns that take their tile from each other",
         SvgOf("<defs><pattern id=\"a\" href=\"#b\" width=\"10\" height=\"10\"/><pattern id=\"b\" href=\"#a\"/></defs>"
               "<rect width=\"40\" height=\"40\" fill=\"url(#a)\"/>"),
         [](const Result& r) { EXPECT_TRUE(r.shapes.empty()); }},
        {"a marker whose content carries the marker",
         SvgOf("<defs><marker id=\"m\" markerWidth=\"10\" markerHeight=\"10\" overflow=\"visible\"><path d=\"M0 0 L5 5 "
               "L9 0\" stroke=\"black\" marker-start=\"url(#m)\" marker-mid=\"url(#m)\" marker-end=\"url(#m)\"/>"
               "</marker></defs><path d=\"M0 0 L50 50 L90 0\" stroke=\"black\" fill=\"none\" marker-mid=\"url(#m)\"/>"),
         [](const Result& r) {
             // The path, and 1 + 3 + 9 + 27 of its markers' paths, each of
             // those a fill and the stroke of its open outline.
             EXPECT_EQ(r.shapes.size(), 81u);
             // The path has one middle vertex, so one marker at first; that marker's path has
             // three vertices, each with a marker again, so 3, 9 and 27 follow. A bound on the
             // depth is needed because each level triples the shapes.
             EXPECT_TRUE(r.Said("Markers are drawn inside markers more than 4 deep"));
         }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Import(c.text, path));
    }
    // The fuzz seeds of patterns, markers, clips and masks that lead back to
    // themselves or nest hundreds deep: each ends within seconds and says
    // what it left out or drew in part.
    for (const char* seed : {"pattern-self.svg", "markers-in-markers.svg", "clips-in-clips.svg"}) {
        SCOPED_TRACE(seed);
        std::ifstream in(std::string(QX_TEST_DATA_DIR) + "/../../fuzz/seeds/vector/" + seed, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A stream on a file that was not found gives an empty text and no error, so this is the
        // check that the seed is there.
        ASSERT_FALSE(text.empty());
        const auto start = std::chrono::steady_clock::now();
        // The drawing in a seed begins at its second byte, so the first is passed over.
        const Result r = Import(text.substr(1), path);
        // Taken from the steady clock, which does not jump when the system's time is set. The
        // bound of 20 seconds is wide, to hold on a slow machine too; it is there to catch growth
        // by doubling.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 20.0);
        EXPECT_FALSE(r.messages.empty());
        EXPECT_LE(r.shapes.size(), 20000u);
    }
}

} // namespace svg_faults

namespace svg_faults {

// Whether the outlines' contours, their curves followed in fine steps,
// hold the point by the even-odd rule, as the key frame fills them.
bool OutlinesHold(const std::vector<SvgOutline>& outlines, double x, double y)
{
    // One flag for all the outlines: it flips at each side that a ray from the point to the right
    // crosses, so a hole in another contour, or another outline, takes the point out again.
    bool bIn = false;
    for (const SvgOutline& o : outlines) {
        std::vector<std::pair<double, double>> polygon;
        const auto close = [&] {
            // Each corner is paired with the one before it, and the first with the last, so a
            // contour is closed here even if its last vertex does not repeat the first.
            for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const auto& [ax, ay] = polygon[i];
                const auto& [bx, by] = polygon[j];
                // A corner exactly at the height of the point counts with one of its two sides, so
                // the ray does not cross it twice. A level side never passes the first test, so
                // the division by its height is not reached with zero.
                if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax)
                    bIn = !bIn;
            }
            polygon.clear();
        };
        for (size_t k = 0; k < o.vertices.size(); ++k) {
            const SvgVertex& v = o.vertices[k];
            // The first vertex of an outline may carry the mark as well; with nothing gathered yet
            // there is nothing to close.
            if (v.bRestart && !polygon.empty())
                close();
            if (v.bCurve && !polygon.empty()) {
                // The start point is copied, not referred to: the points pushed below can move the
                // vector's memory, and a reference into it would then dangle.
                const auto [px, py] = polygon.back();
                // The 63 points between the ends; the end itself is pushed below with the straight
                // vertices. A curve is not followed by its control point, which lies off the line.
                for (int s = 1; s < 64; ++s) {
                    const double t = s / 64.0, u = 1.0 - t;
                    polygon.push_back({u * u * px + 2 * u * t * v.cx + t * t * v.x,
                                       u * u * py + 2 * u * t * v.cy + t * t * v.y});
                }
            }
            polygon.push_back({v.x, v.y});
        }
        if (!polygon.empty())
            close();
    }
    return bIn;
}

// Contours of the nonzero rule that cross themselves or one another, of
// any length, come in as the area the rule fills, the parts wound twice
// among it; the curves the area's outline follows whole stay curves.
TEST(SvgNonzeroArea, CrossingContoursFillWhatTheRuleFills)
{
    // A five-pointed star of one line, each side in six collinear steps.
    const double star[][2] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    std::string longStar = "M50 0";
    // The corners are listed so that each side passes through the star, and i modulo 5 leads the
    // last one back to the first. The pentagon in the middle is wound twice, which an even-odd
    // fill of the same line would leave empty.
    for (int i = 1; i <= 5; ++i)
        for (int s = 1; s <= 6; ++s) {
            const double* a = star[i - 1];
            const double* b = star[i % 5];
            longStar += " L" + std::to_string(a[0] + (b[0] - a[0]) * s / 6.0) + " "
                        + std::to_string(a[1] + (b[1] - a[1]) * s / 6.0);
        }
    // A limacon of 48 quadratic curves, r = 40 (1 + 2 cos t) about
    // (100, 100): its inner loop (x 100 to 140 along y 100) is wound twice.
    // (Begun half a step on, so that it crosses itself inside two curves.)
    // The 16 curves of the inner loop lie inside the area and leave its
    // outline; most of the others are outline whole.
    std::string limacon;
    // A point of the curve by its angle. The radius is negative where cos t is below -0.5, and the
    // point then lies on the far side of the centre: that is how the inner loop comes about.
    const auto at = [](double t) {
        const double r = 40.0 * (1.0 + 2.0 * std::cos(t));
        return std::pair{100.0 + r * std::cos(t), 100.0 + r * std::sin(t)};
    };
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= 48; ++i) {
        const double t = 2.0 * pi * (i + 0.5) / 48.0;
        const auto [x, y] = at(t);
        if (i == 0) {
            limacon = "M" + std::to_string(x) + " " + std::to_string(y);
            continue;
        }
        // The control point where the tangents at both ends meet.
        const double h = 2.0 * pi / 48.0, t0 = t - h;
        const auto [x0, y0] = at(t0);
        const auto tangent = [&](double u) {
            // dr is the slope of the radius by the angle. The pair is the derivative of r cos u
            // and r sin u, the direction in which the curve leaves the point.
            const double r = 40.0 * (1.0 + 2.0 * std::cos(u)), dr = -80.0 * std::sin(u);
            return std::pair{dr * std::cos(u) - r * std::sin(u), dr * std::sin(u) + r * std::cos(u)};
        };
        const auto [ax, ay] = tangent(t0);
        const auto [bx, by] = tangent(t);
        const double det = ax * by - ay * bx;
        // The control point is both k tangents on from the start and on the tangent through the
        // end. Crossing both sides with the end's tangent drops the second unknown and leaves k.
        // It needs tangents that are not parallel, which holds for these short pieces.
        const double k = ((x - x0) * by - (y - y0) * bx) / det;
        limacon += " Q" + std::to_string(x0 + k * ax) + " " + std::to_string(y0 + k * ay) + " " + std::to_string(x)
                   + " " + std::to_string(y);
    }
    // Two circles of radius 40 about 80, 100 and 120, 100. They overlap from x 80 to 120, so 100,
    // 100 is wound twice. The point 100, 60 lies in the notch above, about 45 from both centres
    // and so outside.
    const std::string circles = "M40 100 A40 40 0 1 1 120 100 A40 40 0 1 1 40 100 Z "
                                "M80 100 A40 40 0 1 1 160 100 A40 40 0 1 1 80 100 Z";
    const struct
    {
        const char* what;
        std::string d;
        std::vector<std::pair<double, double>> in, out;
        // The fewest curves the outline may have left. It keeps the result from passing with all
        // curves broken into straight lines, which would fill the same area. The star has none to
        // keep.
        int leastCurves;
    } cases[] = {
        {"a star of one line of 30 sides", longStar + " Z", {{50, 45}, {50, 10}, {20, 40}}, {{5, 80}, {50, 85}}, 0},
        {"a limacon of curves", limacon + " Z", {{120, 100}, {180, 100}, {100, 140}}, {{60, 100}, {230, 100}}, 26},
        {"two circles the same way round", circles, {{100, 100}, {50, 100}, {150, 100}}, {{100, 60}, {170, 100}}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SvgOutline> outlines;
        std::string error;
        ASSERT_TRUE(QxParseSvgPathData(c.d, outlines, error)) << error;
        // Joined under the nonzero rule. What comes back must fill the same area by the even-odd
        // rule, which is what OutlinesHold tests.
        QxJoinSvgContours(outlines, false);
        // All contours end up in one outline, parted by their restart vertices, so the count of
        // curves below need look at the first alone.
        ASSERT_EQ(outlines.size(), 1u);
        for (const auto& [x, y] : c.in)
            EXPECT_TRUE(OutlinesHold(outlines, x, y)) << x << " " << y;
        for (const auto& [x, y] : c.out)
            EXPECT_FALSE(OutlinesHold(outlines, x, y)) << x << " " << y;
        const auto curves = std::count_if(outlines[0].vertices.begin(), outlines[0].vertices.end(),
                                          [](const SvgVertex& v) { return v.bCurve; });
        EXPECT_GE(curves, c.leastCurves);
    }
}



} // namespace svg_faults
