// EPS files through File > Import Vector Graphic, run as PostScript:
// translate, scale, rotate and concat place the paths where a printer
// would, gsave and grestore bring the earlier transform back, procedures
// the file defines run as written, line widths follow the scale, and text
// comes in as the filled outline of its characters. Each case starts with
// a 10 x 10 square at the page's origin; the others are measured from it,
// in page units with y up.
#include "model/NSidedByFrame.h"
#include "VectorImportWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EpsInterpretation : public qxtest::VectorImportWindow
{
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
        // Helvetica's capital H at 20 points is 14.3 high and starts 1.6 in.
        {"text as outlines", "/Helvetica findfont 20 scalefont setfont 100 100 moveto (H) show\n",
         {101.6f, 100, 114.4f, 114.3f}, 0.6f},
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

} // namespace
