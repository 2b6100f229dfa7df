// EPS files through File > Import Vector Graphic, run as PostScript:
// translate, scale, rotate and concat place the paths where a printer
// would, gsave and grestore bring the earlier transform back, procedures
// the file defines run as written, line widths follow the scale, and text
// comes in as the filled outline of its characters. Each case starts with
// a 10 x 10 square at the page's origin; the others are measured from it,
// in page units with y up.
#include "import/ShapeBitmap.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeParent.h"
#include "VectorImportWindow.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Whether the point of the key frame lies within the shape's outline by the
// even-odd rule, as the key frame fills it (its sides taken straight).
bool Covers(ShapeByFrame* p, float px, float py)
{
    bool bInside = false;
    const int n = p->GetVertexCount();
    int first = 0;
    for (int i = 0; i < n; ++i) {
        const bool bLast = i + 1 == n || p->GetVertex(i + 1)->IsRestart();
        const int j = bLast ? first : i + 1;
        const float xi = p->GetVertex(i)->GetX() + p->GetX(), yi = p->GetVertex(i)->GetY() + p->GetY();
        const float xj = p->GetVertex(j)->GetX() + p->GetX(), yj = p->GetVertex(j)->GetY() + p->GetY();
        if ((yi > py) != (yj > py) && px < xi + (py - yi) * (xj - xi) / (yj - yi))
            bInside = !bInside;
        if (bLast)
            first = i + 1;
    }
    return bInside;
}

class EpsInterpretation : public qxtest::VectorImportWindow
{
protected:
    // The shapes at the key frame's places masked lie under the mask at
    // mask, which shows its masking; those at free are masked by nothing.
    void ExpectMasked(const std::vector<int>& masked, int mask, const std::vector<int>& free)
    {
        ASSERT_LT(mask, Frame()->GetShapeCount());
        ShapeByFrame* pMask = Frame()->GetShape(mask);
        ASSERT_TRUE(pMask->IsMask());
        EXPECT_TRUE(pMask->GetParentShape()->IsShowingMasking());
        for (int i : masked) {
            EXPECT_FALSE(Frame()->GetShape(i)->IsMask()) << i;
            EXPECT_EQ(pMask, Frame()->GetShape(i)->GetLinkedShape()) << i;
        }
        for (int i : free) {
            EXPECT_FALSE(Frame()->GetShape(i)->IsMask()) << i;
            EXPECT_EQ(nullptr, Frame()->GetShape(i)->GetLinkedShape()) << i;
        }
    }
};

TEST_F(EpsInterpretation, TransformsProceduresAndTextPlaceThePaths)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<float> box;   // of the last shape: x1, y1, x2, y2 from the page's origin
        float tolerance = 0.01f;
        int lineWidth = -1;       // of the last shape, when it is stroked
    };
    const std::string tri = "newpath 0 0 moveto 10 0 lineto 10 10 lineto closepath fill\n";
    const Case cases[] = {
        {"translated and scaled", "gsave 50 50 translate 2 2 scale " + tri + "grestore\n", {50, 50, 70, 70}},
        {"grestore brings the transform back", "gsave 50 50 translate 3 3 scale grestore\n" + tri, {0, 0, 10, 10}},
        {"rotated a quarter about the origin", "gsave 100 0 translate 90 rotate " + tri + "grestore\n",
         {90, 0, 100, 10}, 0.05f},
        {"concat of a matrix that turns over", "gsave [1 0 0 -1 20 60] concat " + tri + "grestore\n", {20, 50, 30, 60}},
        // A producer's coordinates in sixteenths of a point.
        {"drawn in sixteenths", "gsave 0.0625 0.0625 scale newpath 1600 1600 moveto 3200 1600 lineto 3200 3200 lineto "
                                "closepath fill grestore\n",
         {100, 100, 200, 200}},
        {"procedures of the file", "/t { translate } bind def\n/box { newpath 0 0 moveto 10 0 lineto 10 10 lineto "
                                   "0 10 lineto closepath } def\n/f /fill load def\ngsave 30 40 t box f grestore\n",
         {30, 40, 40, 50}},
        {"a line's width follows the scale", "gsave 2 2 scale 1.5 setlinewidth newpath 10 10 moveto 60 10 lineto "
                                             "stroke grestore\n",
         {20, 20, 120, 20}, 0.01f, 3},
        // PostScript draws the thinnest line it can down to a width of 0.
        {"a hairline is one unit wide", "0 setlinewidth newpath 10 10 moveto 60 10 lineto stroke\n", {10, 10, 60, 10},
         0.01f, 1},
        {"a line under half a unit wide is one unit wide", "0.3 setlinewidth newpath 10 10 moveto 60 10 lineto stroke\n",
         {10, 10, 60, 10}, 0.01f, 1},
        {"so is one made thin by the scale", "gsave 0.5 0.5 scale 0.9 setlinewidth newpath 20 20 moveto 120 20 lineto "
                                             "stroke grestore\n",
         {10, 10, 60, 10}, 0.01f, 1},
        // Helvetica's capital H at 20 points is 14.3 high and runs from 1.6
        // to 12.9; the point its advance leaves the text at (14.4) is no
        // point of its outline.
        {"text as outlines", "/Helvetica findfont 20 scalefont setfont 100 100 moveto (H) show\n",
         {101.6f, 100, 112.9f, 114.3f}, 0.6f},
        {"a character shown by its name", "/Helvetica findfont 20 scalefont setfont 100 100 moveto /H glyphshow\n",
         {101.6f, 100, 112.9f, 114.3f}, 0.6f},
        // A font whose characters are procedures that fill: each character
        // where it stands, once.
        {"text in a font of procedures",
         "/T3 8 dict dup begin /FontType 3 def /FontMatrix [0.01 0 0 0.01 0 0] def /FontBBox [0 0 100 100] def "
         "/Encoding 256 array def 0 1 255 { Encoding exch /.notdef put } for Encoding 65 /box put "
         "/BuildChar { pop pop 100 0 0 0 100 100 setcachedevice 10 10 moveto 90 10 lineto 90 90 lineto "
         "closepath fill } def end definefont pop\n/T3 findfont 50 scalefont setfont 100 100 moveto (A) show\n",
         {105, 105, 145, 145}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Write("case.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n"
                                                   "newpath 0 0 moveto 10 0 lineto 10 10 lineto 0 10 lineto closepath fill\n"
                                                   + c.body);
        qxtest::Messages().Clear();
        Import(file);
        EXPECT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();   // the notice
        EXPECT_TRUE(warnings.empty()) << warnings;
        ASSERT_EQ(2, Frame()->GetShapeCount());
        const std::vector<float> ref = Bounds(Frame()->GetShape(0));
        const std::vector<float> b = Bounds(Frame()->GetShape(1));
        // The square's bottom-left corner is the page's origin.
        const std::vector<float> box = {b[0] - ref[0], ref[3] - b[3], b[2] - ref[0], ref[3] - b[1]};
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(c.box[k], box[k], c.tolerance) << "coordinate " << k;
        if (c.lineWidth >= 0) {
            auto* pShape = dynamic_cast<NSidedByFrame*>(Frame()->GetShape(1));
            ASSERT_NE(pShape, nullptr);
            EXPECT_EQ(c.lineWidth, pShape->GetBorderThickness());
        }
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// Images, clips and dashes as a printer paints them: each image form comes
// in as a picture of its samples where the image matrix and the transform
// put it; a clip of an upright rectangle cuts what is painted under it
// until grestore or initclip, another becomes a mask above it, clips
// within clips narrowing what is left; a dash pattern cuts a stroke into
// its dashes, its lengths in the user space's units. Measured, as above,
// from a 10 x 10 square at the page's origin.
TEST_F(EpsInterpretation, ImagesClipsAndDashesPaintAsAPrinterWould)
{
    using Boxes = std::vector<std::vector<float>>;
    struct Case
    {
        const char* what;
        std::string body;
        Boxes boxes;   // of the shapes after the square: x1, y1, x2, y2 from the page's origin
        // The pictures' pixels, left to right along their first row, as
        // 0xAARRGGBB (alpha 0: not painted); none for a case without one.
        std::vector<unsigned> pixels;
        std::function<void(ShapeByFrame*)> check;
        std::string warning;   // the import's warnings, when it has any
        int pixelTolerance = 0;   // per channel, for colours converted through a profile
    };
    const std::string box = "gsave 20 30 translate 40 20 scale ";
    const std::string lab = "[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>] ";
    const Case cases[] = {
        {"gray samples from a procedure", box + "2 1 8 [2 0 0 -1 0 1] {<00ff>} image grestore\n",
         {{20, 30, 60, 50}}, {0xff000000, 0xffffffff}},
        {"RGB samples read from the file", box + "/s 6 string def 2 1 8 [2 0 0 -1 0 1] {currentfile s readhexstring pop}"
                                                 " false 3 colorimage\nff0000 0000ff\ngrestore\n",
         {{20, 30, 60, 50}}, {0xffff0000, 0xff0000ff}},
        {"CMYK samples, one source a component", box + "2 1 8 [2 0 0 -1 0 1] {<00ff>} {<ff00>} {<0000>} {<0000>}"
                                                       " true 4 colorimage grestore\n",
         {{20, 30, 60, 50}}, {0xffff00ff, 0xff00ffff}},
        {"a mask painted in the colour in force", box + "1 0 0 setrgbcolor 2 1 true [2 0 0 -1 0 1] {<80>} imagemask"
                                                        " grestore\n",
         {{20, 30, 60, 50}}, {0xffff0000, 0x00000000}},
        {"a dictionary image through two filters", box + "/DeviceGray setcolorspace << /ImageType 1 /Width 2 /Height 1"
                                                         " /BitsPerComponent 8 /ImageMatrix [2 0 0 -1 0 1] /DataSource"
                                                         " currentfile /ASCIIHexDecode filter /RunLengthDecode filter"
                                                         " >> image\n0100ff80>\ngrestore\n",
         {{20, 30, 60, 50}}, {0xff000000, 0xffffffff}},
        {"indexed colours, two bits a sample", box + "[/Indexed /DeviceRGB 1 <00ff00 0000ff>] setcolorspace << /ImageType 1"
                                                    " /Width 2 /Height 1 /BitsPerComponent 2 /ImageMatrix [2 0 0 -1 0 1]"
                                                    " /DataSource <10> >> image grestore\n",
         {{20, 30, 60, 50}}, {0xff00ff00, 0xff0000ff}},
        // Colours of other spaces come in as Ghostscript draws them in RGB.
        {"Lab samples", box + lab + "setcolorspace << /ImageType 1 /Width 2 /Height 1 /BitsPerComponent 8 /ImageMatrix"
                                    " [2 0 0 -1 0 1] /DataSource <ff8080 808080> /Decode [0 100 -128 127 -128 127] >>"
                                    " image grestore\n",
         {{20, 30, 60, 50}}, {0xffffffff, 0xff777777}, nullptr, "", 2},
        {"indexed colours over Lab", box + "[/Indexed " + lab + "1 <ff8080 808080>] setcolorspace << /ImageType 1 /Width 2"
                                           " /Height 1 /BitsPerComponent 8 /ImageMatrix [2 0 0 -1 0 1] /DataSource <0001>"
                                           " /Decode [0 255] >> image grestore\n",
         {{20, 30, 60, 50}}, {0xffffffff, 0xff777777}, nullptr, "", 2},
        {"a spot colour's tints", box + "[/Separation /Spot /DeviceCMYK {0 0 3 -1 roll 0}] setcolorspace << /ImageType 1"
                                        " /Width 2 /Height 1 /BitsPerComponent 8 /ImageMatrix [2 0 0 -1 0 1] /DataSource"
                                        " <00ff> /Decode [0 1] >> image grestore\n",
         {{20, 30, 60, 50}}, {0xffffffff, 0xffffff00}},
        {"a mask painted in a Lab colour", box + lab + "setcolorspace 50 0 0 setcolor 2 1 true [2 0 0 -1 0 1] {<80>}"
                                                 " imagemask grestore\n",
         {{20, 30, 60, 50}}, {0xff777777, 0x00000000}, nullptr, "", 2},
        {"a path filled in a Lab colour", lab + "setcolorspace 50 0 0 setcolor newpath 20 30 moveto 60 30 lineto 60 50"
                                                " lineto closepath fill\n",
         {{20, 30, 60, 50}}, {},
         [](ShapeByFrame* p) {
             const COLORREF c = p->GetBodyColor();
             EXPECT_NEAR(119, GetRValue(c), 2);
             EXPECT_NEAR(119, GetGValue(c), 2);
             EXPECT_NEAR(119, GetBValue(c), 2);
         }},
        // Images with a mask of their own: the mask is the picture's
        // transparency.
        {"an image with a mask image", box + "/DeviceRGB setcolorspace << /ImageType 3 /InterleaveType 3 /DataDict"
                                             " << /ImageType 1 /Width 2 /Height 1 /BitsPerComponent 8 /ImageMatrix"
                                             " [2 0 0 -1 0 1] /DataSource currentfile /ASCIIHexDecode filter /Decode"
                                             " [0 1 0 1 0 1] >> /MaskDict << /ImageType 1 /Width 2 /Height 1"
                                             " /BitsPerComponent 1 /ImageMatrix [2 0 0 -1 0 1] /DataSource <40> /Decode"
                                             " [0 1] >> >> image\nff0000 0000ff>\ngrestore\n",
         {{20, 30, 60, 50}}, {0xffff0000, 0x00000000}},
        {"an image whose mask is a sample of each pixel", box + "/DeviceGray setcolorspace << /ImageType 3 /InterleaveType 1"
                                                              " /DataDict << /ImageType 1 /Width 2 /Height 1"
                                                              " /BitsPerComponent 8 /ImageMatrix [2 0 0 -1 0 1]"
                                                              " /DataSource <00ff80ff> /Decode [0 1] >> /MaskDict <<"
                                                              " /ImageType 1 /Width 2 /Height 1 /BitsPerComponent 8"
                                                              " /ImageMatrix [2 0 0 -1 0 1] /Decode [0 1] >> >> image"
                                                              " grestore\n",
         {{20, 30, 60, 50}}, {0xffffffff, 0x00000000}},
        {"an image with a masked colour", box + "/DeviceRGB setcolorspace << /ImageType 4 /Width 2 /Height 1"
                                                " /BitsPerComponent 8 /ImageMatrix [2 0 0 -1 0 1] /DataSource <ff0000"
                                                " 0000ff> /MaskColor [255 0 0] /Decode [0 1 0 1 0 1] >> image"
                                                " grestore\n",
         {{20, 30, 60, 50}}, {0x00000000, 0xff0000ff}},
        {"one bit a sample", box + "4 1 1 [4 0 0 -1 0 1] {<a0>} image grestore\n",
         {{20, 30, 60, 50}}, {0xffffffff, 0xff000000, 0xffffffff, 0xff000000}},
        {"a turned image keeps its turn in the picture's matrix",
         "gsave 50 50 translate 90 rotate 20 20 scale 2 1 8 [2 0 0 -1 0 1] {<00ff>} image grestore\n",
         {{30, 50, 50, 70}}, {0xff000000, 0xffffffff},
         [](ShapeByFrame* p) {
             EXPECT_NEAR(std::abs(p->GetBitmapSkew0()), 10.0f, 0.01f);
             EXPECT_NEAR(p->GetBitmapScaleX(), 0.0f, 0.01f);
         }},
        {"dashes along a line", "[10 10] 0 setdash newpath 0 100 moveto 100 100 lineto stroke\n",
         {{0, 100, 10, 100}, {20, 100, 30, 100}, {40, 100, 50, 100}, {60, 100, 70, 100}, {80, 100, 90, 100}}},
        {"a pattern of one length is on and off by turns", "[10] 0 setdash newpath 0 100 moveto 50 100 lineto stroke\n",
         {{0, 100, 10, 100}, {20, 100, 30, 100}, {40, 100, 50, 100}}},
        {"a pattern finer than is kept leaves the line solid", "[0.01] 0 setdash newpath 0 100 moveto 100 100 lineto stroke\n",
         {{0, 100, 100, 100}}, {}, nullptr, "Dashed lines drawn solid (their pattern is finer, or the file has more dashes, than can be imported): 1."},
        {"the offset starts the pattern part-way", "[10 10] 5 setdash newpath 0 100 moveto 60 100 lineto stroke\n",
         {{0, 100, 5, 100}, {15, 100, 25, 100}, {35, 100, 45, 100}, {55, 100, 60, 100}}},
        {"dash lengths follow the scale", "gsave 2 2 scale [5 5] 0 setdash newpath 0 50 moveto 30 50 lineto stroke grestore\n",
         {{0, 100, 10, 100}, {20, 100, 30, 100}, {40, 100, 50, 100}}},
        // A dash of no length is its cap alone, a dot as wide as the line
        // filled in its colour (round or square as the cap is); under butt
        // caps nothing. A square cap lengthens an open line, dashes and
        // all, by half its width at each end; the program's lines end
        // where their outline does, as a butt cap.
        {"dots of round caps", "1 setlinecap 4 setlinewidth 1 0 0 setrgbcolor [0 10] 0 setdash newpath 0 100 moveto"
                               " 45 100 lineto stroke\n",
         {{-2, 98, 2, 102}, {8, 98, 12, 102}, {18, 98, 22, 102}, {28, 98, 32, 102}, {38, 98, 42, 102}}, {},
         [](ShapeByFrame* p) {
             EXPECT_TRUE(p->IsFilled());
             EXPECT_EQ(RGB(255, 0, 0), p->GetBodyColor());
             EXPECT_EQ(0, p->GetBorderThickness());
         }},
        {"a dot of a square cap along a curve", "2 setlinecap 6 setlinewidth [0 1000] 0 setdash newpath 0 100 moveto"
                                                " 0 150 100 150 100 100 curveto stroke\n",
         {{-3, 97, 3, 103}},
         {},
         [](ShapeByFrame* p) { EXPECT_EQ(4, p->GetVertexCount()); }},
        {"a stroke of no length is its cap", "1 setlinecap 6 setlinewidth newpath 50 100 moveto 0 0 rlineto stroke 2"
                                             " setlinecap newpath 70 100 moveto closepath stroke 0 setlinecap newpath"
                                             " 90 100 moveto 0 0 rlineto stroke\n",
         {{47, 97, 53, 103}, {67, 97, 73, 103}}, {},
         [](ShapeByFrame* p) { EXPECT_EQ(4, p->GetVertexCount()); }},
        {"no dots of butt caps", "[0 10] 0 setdash newpath 0 100 moveto 45 100 lineto stroke\n", {}},
        {"dashes of square caps go on beyond their ends", "2 setlinecap 4 setlinewidth [10 10] 0 setdash newpath 0 100"
                                                          " moveto 45 100 lineto stroke\n",
         {{-2, 100, 12, 100}, {18, 100, 32, 100}, {38, 100, 47, 100}}},
        {"a square-capped line goes on beyond its ends", "2 setlinecap 4 setlinewidth newpath 0 100 moveto 0 150 100 150"
                                                         " 100 100 curveto 100 100 lineto stroke\n",
         {{0, 98, 100, 137.5f}}},
        {"a round-capped or closed line ends where it does", "1 setlinecap 4 setlinewidth newpath 0 100 moveto 40 100"
                                                             " lineto stroke 2 setlinecap newpath 0 150 moveto 40 150"
                                                             " lineto 40 190 lineto closepath stroke\n",
         {{0, 100, 40, 100}, {0, 150, 40, 190}}},
        // A line wider than 5 units whose ends are not round is the
        // outline of what it paints, filled in its colour: the program's
        // lines end round, half their width past the ends.
        {"a wide line of butt caps is the outline it paints", "0 0 1 setrgbcolor 10 setlinewidth newpath 0 100 moveto"
                                                              " 50 100 lineto stroke\n",
         {{0, 95, 50, 105}}, {},
         [](ShapeByFrame* p) {
             EXPECT_TRUE(p->IsFilled());
             EXPECT_EQ(RGB(0, 0, 255), p->GetBodyColor());
             EXPECT_EQ(0, p->GetBorderThickness());
             EXPECT_EQ(4, p->GetVertexCount());
         }},
        {"a wide arc is cut straight across at its ends", "20 setlinewidth newpath 100 100 50 0 90 arc stroke\n",
         {{100, 100, 160, 160}}},
        {"a wide corner of square caps, mitred", "2 setlinecap 10 setlinewidth newpath 0 100 moveto 50 100 lineto 50 150"
                                                 " lineto stroke\n",
         {{-5, 95, 55, 155}}, {}, [](ShapeByFrame* p) { EXPECT_TRUE(Covers(p, Bounds(p)[2] - 0.5f, Bounds(p)[3] - 0.5f)); }},
        {"a round join", "1 setlinejoin 10 setlinewidth newpath 0 100 moveto 50 100 lineto 50 150 lineto stroke\n",
         {{0, 95, 55, 150}}, {}, [](ShapeByFrame* p) { EXPECT_FALSE(Covers(p, Bounds(p)[2] - 0.5f, Bounds(p)[3] - 0.5f)); }},
        // Turned back sharply, the band's inner sides cross: one outline of
        // what it covers (the key frame would leave the overlap a hole). Its
        // miter would reach past the limit of 10: the corner is bevelled.
        {"a wide line turned back on itself", "20 setlinewidth newpath 0 100 moveto 100 110 lineto 0 120 lineto stroke\n",
         {{-1, 90.05f, 101, 129.95f}}, {},
         [](ShapeByFrame* p) {
             // Where the two arms overlap, (10, 110) on the page.
             const std::vector<float> b = Bounds(p);
             EXPECT_TRUE(Covers(p, b[0] + 11.0f, b[1] + 19.95f));
         }},
        {"a wide closed line and a round-capped one stay lines", "10 setlinewidth newpath 0 100 moveto 50 100 lineto 50"
                                                                 " 150 lineto closepath stroke 1 setlinecap newpath 0"
                                                                 " 200 moveto 50 200 lineto stroke\n",
         {{0, 100, 50, 150}, {0, 200, 50, 200}}, {},
         [](ShapeByFrame* p) {
             EXPECT_FALSE(p->IsFilled());
             EXPECT_EQ(10, p->GetBorderThickness());
         }},
        // 30 along the curve from its start ends at (12.72, 126.00).
        {"dashes along a curve", "[30 1000] 0 setdash newpath 0 100 moveto 0 150 100 150 100 100 curveto stroke\n",
         {{0, 100, 12.73f, 126.01f}}},
        {"a rectangle clip cuts until grestore", "gsave 0 0 50 300 rectclip newpath 0 100 moveto 100 100 lineto stroke"
                                                 " grestore newpath 0 200 moveto 100 200 lineto stroke\n",
         {{0, 100, 50, 100}, {0, 200, 100, 200}}},
        {"initclip ends the clip", "0 0 50 300 rectclip initclip newpath 0 100 moveto 100 100 lineto stroke\n",
         {{0, 100, 100, 100}}},
        {"a rectangle clip cuts a picture", "0 0 40 300 rectclip " + box + "2 1 8 [2 0 0 -1 0 1] {<00ff>} image grestore\n",
         {{20, 30, 40, 50}}, {0xff000000, 0xffffffff}},
        // A clip of another shape becomes a mask above what it clips,
        // which shows its masking, until grestore.
        {"a round clip masks until grestore", "gsave newpath 50 150 40 0 360 arc clip newpath 0 150 moveto 100 150 lineto"
                                              " stroke newpath 0 160 moveto 100 160 lineto stroke grestore newpath 0 200"
                                              " moveto 100 200 lineto stroke\n",
         {{0, 150, 100, 150}, {0, 160, 100, 160}, {10, 110, 90, 190}, {0, 200, 100, 200}}, {},
         [this](ShapeByFrame*) { ExpectMasked({1, 2}, 3, {4}); }},
        {"an even-odd clip of a ring", "newpath 50 150 40 0 360 arc 50 150 20 0 360 arc eoclip newpath 0 150 moveto"
                                       " 100 150 lineto stroke\n",
         {{0, 150, 100, 150}, {10, 110, 90, 190}}, {},
         [this](ShapeByFrame* p) {
             ExpectMasked({1}, 2, {});
             // The hole is the mask's second contour.
             auto* pMask = dynamic_cast<NSidedByFrame*>(p);
             ASSERT_NE(pMask, nullptr);
             EXPECT_GT(pMask->GetVertexCount(), 16);
         }},
        {"a rectangle within a round clip cuts and masks", "newpath 50 150 40 0 360 arc clip 0 0 50 300 rectclip"
                                                           " newpath 0 150 moveto 100 150 lineto stroke\n",
         {{0, 150, 50, 150}, {10, 110, 90, 190}}, {}, [this](ShapeByFrame*) { ExpectMasked({1}, 2, {}); }},
        // Two round clips: their overlap, a lens whose corners lie where
        // the circles cross (75, 150 +- 31.22), not either circle cut to
        // the other's box (which would reach from 110 to 190).
        {"a round clip within a round clip", "newpath 50 150 40 0 360 arc clip newpath 100 150 40 0 360 arc clip"
                                             " newpath 0 150 moveto 100 150 lineto stroke\n",
         {{0, 150, 100, 150}, {60, 118.78f, 90, 181.22f}}, {}, [this](ShapeByFrame*) { ExpectMasked({1}, 2, {}); }},
        // Two combs of 1,500 teeth across each other: their overlap has
        // millions of corners, past the work the file may ask for.
        {"a clip within a clip past the work allowed", "newpath 0 0 moveto 0 1 1499 { dup 0.2 mul 100 lineto 0.2 mul"
                                                       " 0.1 add 0 lineto } for 300 0 lineto closepath clip newpath 0 0"
                                                       " moveto 0 1 1499 { dup 100 exch 0.2 mul lineto 0 exch 0.2 mul"
                                                       " 0.1 add lineto } for 0 300 lineto closepath clip 0 0 300 300"
                                                       " rectfill\n",
         {{0, 0, 300, 300}, {0, 0, 100, 100}}, {}, [this](ShapeByFrame*) { ExpectMasked({1}, 2, {}); },
         "Clipping paths drawn in part (a clip within a clip past the work the file's size allows, or whose overlap"
         " has more points than a shape holds, is taken as the smaller of the two within the other's box): 1."},
        {"a round clip masks a picture", "newpath 40 40 20 0 360 arc clip " + box + "2 1 8 [2 0 0 -1 0 1] {<00ff>} image"
                                         " grestore\n",
         {{20, 30, 60, 50}, {20, 20, 60, 60}}, {}, [this](ShapeByFrame*) { ExpectMasked({1}, 2, {}); }},
        // Each picture's clip is its own, the second's not the first's.
        {"two pictures under round clips", "gsave newpath 40 40 20 0 360 arc clip " + box + "2 1 8 [2 0 0 -1 0 1]"
                                           " {<00ff>} image grestore grestore newpath 40 140 10 0 360 arc clip " + box
                                           + "2 1 8 [2 0 0 -1 0 1] {<00ff>} image grestore\n",
         {{20, 30, 60, 50}, {20, 20, 60, 60}, {20, 30, 60, 50}, {30, 130, 50, 150}}, {},
         [this](ShapeByFrame*) {
             ExpectMasked({1}, 2, {});
             ExpectMasked({3}, 4, {});
         }},
        {"a clip of nothing leaves nothing", "newpath clip newpath 0 150 moveto 100 150 lineto stroke\n", {}},
        // The header's box (its high-resolution one) is the outermost clip,
        // as Ghostscript crops the file to it: a line and a fill that reach
        // past it, and a picture.
        {"what is painted past the box is cut to it", "newpath -40 100 moveto 350 100 lineto stroke -40 200 100 50"
                                                       " rectfill gsave 280 20 translate 40 20 scale 2 1 8"
                                                       " [2 0 0 -1 0 1] {<00ff>} image grestore\n",
         {{-10.5f, 100, 300, 100}, {-10.5f, 200, 60, 250}, {280, 20, 300, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box leaves room round the reference square for the caps that
        // reach past its corner.
        const std::string file = Write("case.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -12 -12 300 300\n"
                                                   "%%HiResBoundingBox: -10.5 -10.5 300 300\n"
                                                   "newpath 0 0 moveto 10 0 lineto 10 10 lineto 0 10 lineto closepath fill\n"
                                                   + c.body);
        qxtest::Messages().Clear();
        Import(file);
        EXPECT_EQ(1u, qxtest::Messages().Count()) << qxtest::Messages().Texts();   // the notice
        EXPECT_NE(std::string::npos, warnings.find(c.warning)) << warnings;
        if (c.warning.empty())
            EXPECT_TRUE(warnings.empty()) << warnings;
        ASSERT_EQ(static_cast<int>(c.boxes.size()) + 1, Frame()->GetShapeCount());
        const std::vector<float> ref = Bounds(Frame()->GetShape(0));
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            ShapeByFrame* pShape = Frame()->GetShape(static_cast<int>(i) + 1);
            const std::vector<float> b = Bounds(pShape);
            const std::vector<float> at = {b[0] - ref[0], ref[3] - b[3], b[2] - ref[0], ref[3] - b[1]};
            const std::vector<float>& want = c.boxes[i];
            const float x1 = want[0], y1 = std::min(want[1], want[3]), x2 = want[2], y2 = std::max(want[1], want[3]);
            const std::vector<float> expected = {x1, y1, x2, y2};
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(expected[k], at[k], 0.6f) << "shape " << i << " coordinate " << k;
        }
        ShapeByFrame* pLast = Frame()->GetShape(Frame()->GetShapeCount() - 1);
        if (!c.pixels.empty()) {
            CShapeBitmap* pBitmap = pLast->GetParentShape() ? pLast->GetParentShape()->GetShapeBitmap() : nullptr;
            ASSERT_NE(pBitmap, nullptr);
            const QImage picture(QString::fromStdString(Path("case_Img0.png")));
            ASSERT_EQ(static_cast<int>(c.pixels.size()), picture.width());
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = qAlpha(picture.pixel(x, 0)) ? picture.pixel(x, 0) : 0u;
                const QRgb want = c.pixels[x];
                if (c.pixelTolerance == 0) {
                    EXPECT_EQ(want, p) << "pixel " << x;
                    continue;
                }
                EXPECT_EQ(qAlpha(want), qAlpha(p)) << "pixel " << x;
                EXPECT_NEAR(qRed(want), qRed(p), c.pixelTolerance) << "pixel " << x;
                EXPECT_NEAR(qGreen(want), qGreen(p), c.pixelTolerance) << "pixel " << x;
                EXPECT_NEAR(qBlue(want), qBlue(p), c.pixelTolerance) << "pixel " << x;
            }
        }
        if (c.check)
            c.check(pLast);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
        std::remove(Path("case_Img0.png").c_str());
    }
}

// A fill of more vertices than one shape holds comes in as several shapes;
// a hole among its last contours still leaves its hole, whichever fill
// rule, and what lies round it and beside it is still filled. A square 200
// wide with a hole 100 wide, 2,000 small squares beside it, the hole's
// contour last.
TEST_F(EpsInterpretation, AFillOfMoreVerticesThanAShapeHoldsKeepsItsHoles)
{
    for (const char* fill : {"fill", "eofill"}) {
        SCOPED_TRACE(fill);
        const std::string file = Write("case.eps", std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n"
                                                   "newpath 0 0 moveto 10 0 lineto 10 10 lineto 0 10 lineto closepath fill\n"
                                                   "newpath 20 20 moveto 220 20 lineto 220 220 lineto 20 220 lineto closepath\n"
                                                   "0 1 1999 { dup 100 mod 2 mul 20 add exch 100 idiv 2 mul 230 add moveto"
                                                   " 1 0 rlineto 0 1 rlineto -1 0 rlineto closepath } for\n"
                                                   "70 70 moveto 70 170 lineto 170 170 lineto 170 70 lineto closepath ")
                                                   + fill + "\n");
        Import(file);
        EXPECT_TRUE(warnings.empty()) << warnings;
        ASSERT_GT(Frame()->GetShapeCount(), 2);
        const std::vector<float> ref = Bounds(Frame()->GetShape(0));
        // How many shapes cover the point (x, y) of the page.
        const auto covering = [&](float x, float y) {
            int count = 0;
            for (int i = 1; i < Frame()->GetShapeCount(); ++i)
                count += Covers(Frame()->GetShape(i), ref[0] + x, ref[3] - y) ? 1 : 0;
            return count;
        };
        EXPECT_EQ(0, covering(120, 120)) << "the hole";
        EXPECT_EQ(1, covering(45, 120)) << "round the hole";
        EXPECT_EQ(1, covering(120, 200)) << "round the hole";
        EXPECT_EQ(1, covering(20.5f, 230.5f)) << "the first small square";
        EXPECT_EQ(1, covering(218.5f, 268.5f)) << "the last small square";
        EXPECT_EQ(0, covering(21.5f, 231.5f)) << "between small squares";
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
    }
}

// Small filled outlines of straight sides painted one after another, as
// plotting programs paint the cells of a map: a few hundred or more in a
// row come in as one picture of them (however many paths that is), fewer
// stay shapes; what follows them comes in after them as before.
TEST_F(EpsInterpretation, CellsOfAMapInARowComeInAsOnePicture)
{
    // A grid of columns x rows cells of 2 x 2 points from (60, 60), red by
    // column and green by row, each painted as the program that wrote it
    // does, then a blue square too large to be a cell.
    const auto grid = [](int columns, int rows, const char* paint, const char* side = "") {
        char text[256];
        std::snprintf(text, sizeof text,
                      "0 1 %d { /i exch def 0 1 %d { /j exch def i %d div j %d div 0 setrgbcolor"
                      " newpath i 2 mul 60 add j 2 mul 60 add moveto 2 0 rlineto %s0 2 rlineto -2 0 rlineto"
                      " closepath %s } for } for\n",
                      columns - 1, rows - 1, std::max(1, columns - 1), std::max(1, rows - 1), side, paint);
        return std::string(text) + "0 0 1 setrgbcolor 250 250 40 40 rectfill\n";
    };
    const struct
    {
        const char* name;
        std::string body;
        int shapes;              // besides the reference square
        int pictureWidth;        // 0: no picture
    } cases[] = {
        {"5,120 cells, more than the paths a file may paint", grid(64, 80, "fill"), 2, 128},
        {"cells each stroked thin in their colour after their fill", grid(20, 16, "gsave fill grestore 0.25 setlinewidth stroke"), 2, 40},
        {"cells with sides of no length, as R writes them", grid(20, 16, "fill", "0 0 rlineto "), 2, 40},
        {"a few cells stay shapes", grid(5, 4, "fill"), 21, 0},
        {"cells of curves are shapes", grid(20, 16, "currentpoint 1 0 360 arc fill"), 321, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write("case.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n"
                                                   "0 0 0 setrgbcolor 0 0 40 40 rectfill\n" + c.body);
        Import(file);
        EXPECT_TRUE(warnings.empty()) << warnings;
        ASSERT_EQ(c.shapes + 1, Frame()->GetShapeCount());
        // The blue square comes last, where the file puts it.
        const std::vector<float> ref = Bounds(Frame()->GetShape(0));
        ShapeByFrame* pLast = Frame()->GetShape(Frame()->GetShapeCount() - 1);
        const std::vector<float> b = Bounds(pLast);
        EXPECT_NEAR(250.0f, b[0] - ref[0], 0.6f);
        EXPECT_NEAR(250.0f, ref[3] - b[3], 0.6f);
        if (c.pictureWidth > 0) {
            ShapeByFrame* pPicture = Frame()->GetShape(1);
            ASSERT_NE(nullptr, pPicture->GetParentShape()->GetShapeBitmap());
            const QImage picture(QString::fromStdString(Path("case_Img0.png")));
            ASSERT_EQ(c.pictureWidth, picture.width());
            // The top row's cells: the first black, the last red; a pixel
            // where two cells meet is whole, of one of them.
            const int right = picture.width() - 1;
            EXPECT_EQ(qRgba(0, 255, 0, 255), picture.pixel(0, 0));
            EXPECT_EQ(qRgba(255, 255, 0, 255), picture.pixel(right, 0));
            EXPECT_EQ(qRgba(0, 0, 0, 255), picture.pixel(0, picture.height() - 1));
            for (int x = 0; x < picture.width(); ++x)
                EXPECT_EQ(255, qAlpha(picture.pixel(x, picture.height() / 2))) << "pixel " << x;
            const std::vector<float> at = Bounds(pPicture);
            EXPECT_NEAR(60.0f, at[0] - ref[0], 0.6f);
            EXPECT_NEAR(60.0f + c.pictureWidth, at[2] - ref[0], 0.6f);
        }
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo
        std::remove(Path("case_Img0.png").c_str());
    }
}

} // namespace
