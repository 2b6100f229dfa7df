// Circles and ellipses only a few units across on the stage, in DXF
// drawings over 100 units across (which come in at their own size, or
// fitted to the stage), as the canvas shows them: round, as wide along
// their diagonals as along their axes. The canvas draws a piece of curve
// under a few units across as the straight line between its ends, so that
// a circle of quarter turns came in as a diamond, its diagonals a third
// shorter than its axes; a diamond of them is a pixel or so off the
// circle, within what the corpus comparison forgives, so the picture is
// measured here.
#include "VectorCorpusFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

class DxfSmallCurves : public qxtest::VectorCorpusFixture
{
protected:
    static bool Dark(const QImage& p, int x, int y)
    {
        if (x < 0 || y < 0 || x >= p.width() || y >= p.height())
            return false;
        const QRgb c = p.pixel(x, y);
        return qRed(c) < 215 || qGreen(c) < 215 || qBlue(c) < 215;
    }

    // How far the outline reaches from its middle along the direction at
    // angle degrees: the farthest drawn pixel on that ray.
    static double Reach(const QImage& p, double cx, double cy, double degrees)
    {
        const double a = degrees * std::numbers::pi / 180.0;
        double reach = 0.0;
        for (double t = 0.0; t < 12.0; t += 0.05) {
            const int x = static_cast<int>(std::lround(cx + t * std::cos(a)));
            const int y = static_cast<int>(std::lround(cy + t * std::sin(a)));
            if (Dark(p, x, y))
                reach = t;
        }
        return reach;
    }
};

TEST_F(DxfSmallCurves, SmallCirclesAndEllipsesOfLargeDrawingsComeInRound)
{
    // A line along the drawing's width under the curve, 30 stage units
    // below it; the drawings of 1,200 units are fitted to the stage by a half.
    const struct
    {
        const char* what;
        double width;   // the drawing's, and the line's
        std::string curve;
        double radius;   // on the stage
    } cases[] = {
        {"a circle of radius 3.4", 200, "0\nCIRCLE\n8\n0\n10\n100\n20\n30\n40\n3.4\n", 3.4},
        {"a circle of radius 3 off the whole units", 200, "0\nCIRCLE\n8\n0\n10\n100.5\n20\n30.5\n40\n3\n", 3.0},
        {"an ellipse of equal axes", 200,
         "0\nELLIPSE\n8\n0\n10\n100\n20\n30\n11\n3.4\n21\n0\n40\n1\n41\n0\n42\n6.283185307\n", 3.4},
        {"a circle of radius 7.6 fitted to 3.8", 1200, "0\nCIRCLE\n8\n0\n10\n600\n20\n60\n40\n7.6\n", 3.8},
    };
    // Room about the 600 x 400 a drawing is fitted to, so that the stage's
    // edge stays clear of it.
    SizeStage(1600, 1100, 640, 440);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + std::to_string(c.width) + "\n21\n0\n";
        const std::string file =
            Write("curve.dxf", "0\nSECTION\n2\nENTITIES\n" + line + c.curve + "0\nENDSEC\n0\nEOF\n");
        const QImage shown = Shown(file);
        ASSERT_FALSE(shown.isNull());
        // The curve's pixels: all but the line's rows at the bottom.
        int l = shown.width(), t = shown.height(), r = -1, b = -1;
        for (int y = 0; y + 12 < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (Dark(shown, x, y))
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        ASSERT_GE(r, 0) << "the curve draws nothing";
        const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
        double axes = 0.0, diagonals = 0.0;
        for (int k = 0; k < 4; ++k) {
            axes += Reach(shown, cx, cy, 90.0 * k) / 4.0;
            diagonals += Reach(shown, cx, cy, 45.0 + 90.0 * k) / 4.0;
        }
        EXPECT_NEAR(c.radius, axes, 1.0);
        EXPECT_NEAR(axes, diagonals, 0.6);
        ASSERT_TRUE(m_w->ChooseMenu(57643));   // Edit > Undo: the next import comes in alone
    }
}

} // namespace
