// Clipping paths with holes in them (a frame: an outer contour and one
// inside it) mask what is painted under them as Ghostscript clips it: the
// frame's every side shows, the hole shows nothing, whichever rule the clip
// takes and whether its sub-paths end with closepath or not.
#include "VectorCorpusFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class EpsClipHoles : public qxtest::VectorCorpusFixture
{
};

TEST_F(EpsClipHoles, AFrameClipMasksAllRoundItsHole)
{
    if (std::system("gs --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript (gs) is not installed";
    // The outer contour and the hole, each as a sub-path of its own.
    const std::string outer = "newpath 20 20 moveto 180 20 lineto 180 180 lineto 20 180 lineto ";
    const std::string hole = "60 60 moveto 140 60 lineto 140 140 lineto 60 140 lineto ";
    const std::string holeTurned = "60 60 moveto 60 140 lineto 140 140 lineto 140 60 lineto ";
    // Two wide lines and one across them, all through the hole.
    const std::string lines = "newpath 1 0 0 setrgbcolor 30 setlinewidth 0 80 moveto 200 80 lineto stroke"
                              " 0 120 moveto 200 120 lineto stroke 100 0 moveto 100 200 lineto stroke\n";
    const std::string fill = "0 0 1 setrgbcolor 0 0 200 200 rectfill\n";
    const struct
    {
        const char* what;
        std::string body;
    } cases[] = {
        {"even-odd, closed sub-paths, over lines", outer + "closepath " + hole + "closepath eoclip " + lines},
        {"even-odd, open sub-paths, over a fill", outer + hole + "eoclip " + fill},
        {"nonzero, the hole turning the other way, over lines",
         outer + "closepath " + holeTurned + "closepath clip " + lines},
        {"nonzero, open sub-paths, over a fill", outer + holeTurned + "clip " + fill},
        {"within a clip of a triangle", "newpath 0 0 moveto 200 0 lineto 100 200 lineto closepath clip " + outer + hole
                                            + "eoclip " + fill},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "frame-" + std::to_string(++n) + ".eps";
        std::ofstream(Path(name)) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 200\n" << c.body << "showpage\n";
        const QImage reference = qxtest::GhostscriptDrawing(Path(name), Path(name + ".png"));
        ASSERT_FALSE(reference.isNull());
        const Measured m = Measure(Path(name), reference);
        ASSERT_FALSE(m.shown.isNull());
        std::printf("%-52s mean difference %5.2f\n", c.what, m.difference);
        EXPECT_NEAR(reference.width(), m.shown.width(), 4.0);
        EXPECT_NEAR(reference.height(), m.shown.height(), 4.0);
        EXPECT_LT(m.difference, 3.0);
    }
}

} // namespace
