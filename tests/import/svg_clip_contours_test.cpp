// Clipping paths and masks whose shapes have several contours (a frame
// round its hole, a ring, a letter's counters) cut what they clip as
// rsvg-convert cuts it: every side of the frame shows and the hole shows
// nothing, whichever rule the clip takes, within a clip of its own too.
#include "VectorCorpusFixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace svg_clip_contours {

// rsvg-convert's picture of the file on white, cut to what draws; a null
// picture when it draws nothing or cannot be run.
QImage RsvgDrawing(const std::string& svg, const std::string& png)
{
    const std::string command = "timeout 60 rsvg-convert --background-color=white -o '" + png + "' '" + svg
                                + "' </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return QImage();
    return qxtest::Drawn(QImage(QString::fromStdString(png)));
}

class SvgClipContours : public qxtest::VectorCorpusFixture
{
};

TEST_F(SvgClipContours, ClipsOfSeveralContoursCutAsRsvgCuts)
{
    if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const std::string frame = "M20 20 H180 V180 H20 Z M60 60 H140 V140 H60 Z";
    const std::string frameHoleTurned = "M20 20 H180 V180 H20 Z M60 60 V140 H140 V60 Z";
    // Two counters, as in a letter B.
    const std::string twoCounters = "M20 20 H180 V180 H20 Z M50 40 H150 V90 H50 Z M50 110 H150 V160 H50 Z";
    const std::string ring = "M100 20 A80 80 0 1 1 100 180 A80 80 0 1 1 100 20 Z "
                             "M100 60 A40 40 0 1 1 100 140 A40 40 0 1 1 100 60 Z";
    const std::string ringTurned = "M100 20 A80 80 0 1 1 100 180 A80 80 0 1 1 100 20 Z "
                                   "M100 60 A40 40 0 1 0 100 140 A40 40 0 1 0 100 60 Z";
    const auto clip = [](const std::string& d, const char* rule) {
        return "<clipPath id='c'><path d='" + d + "' clip-rule='" + rule + "'/></clipPath>";
    };
    // A fill and lines across the hole, all clipped.
    const std::string fill = "<rect width='200' height='200' fill='blue' clip-path='url(#c)'/>";
    const std::string lines = "<g clip-path='url(#c)' stroke='red' stroke-width='30'>"
                              "<path d='M0 80 H200 M0 120 H200'/><path d='M100 0 V200'/></g>";
    const struct
    {
        const char* what;
        std::string body;
    } cases[] = {
        {"frame, even-odd, over a fill", clip(frame, "evenodd") + fill},
        {"frame, even-odd, over lines", clip(frame, "evenodd") + lines},
        {"frame, nonzero, the hole turning the other way", clip(frameHoleTurned, "nonzero") + fill},
        {"frame, nonzero, the hole turning the same way (no hole)", clip(frame, "nonzero") + fill},
        {"two overlapping discs",
         "<clipPath id='c'><circle cx='70' cy='100' r='60'/><circle cx='130' cy='100' r='60'/></clipPath>" + fill},
        {"a path of two overlapping squares, nonzero", clip("M20 20 H120 V120 H20 Z M80 80 H180 V180 H80 Z", "nonzero") + fill},
        {"two overlapping white squares as a mask",
         "<mask id='m'><rect x='20' y='20' width='100' height='100' fill='white'/>"
         "<rect x='80' y='80' width='100' height='100' fill='white'/></mask>"
         "<rect width='200' height='200' fill='blue' mask='url(#m)'/>"},
        {"two counters, even-odd", clip(twoCounters, "evenodd") + fill},
        {"ring of two circles, even-odd", clip(ring, "evenodd") + fill},
        {"ring of two circles, nonzero, turning apart", clip(ringTurned, "nonzero") + lines},
        {"frame within a clip of a triangle",
         "<clipPath id='t'><path d='M0 0 H200 L100 200 Z'/></clipPath>" + clip(frame, "evenodd")
             + "<g clip-path='url(#t)'>" + fill + "</g>"},
        {"frame as a mask",
         "<mask id='m'><path d='" + frame + "' fill='white' fill-rule='evenodd'/></mask>"
             "<rect width='200' height='200' fill='blue' mask='url(#m)'/>"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "clip-" + std::to_string(++n) + ".svg";
        std::ofstream(Path(name)) << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>" << c.body
                                  << "</svg>\n";
        const QImage reference = RsvgDrawing(Path(name), Path(name + ".png"));
        ASSERT_FALSE(reference.isNull());
        const Measured m = Measure(Path(name), reference);
        ASSERT_FALSE(m.shown.isNull());
        std::printf("%-48s mean difference %5.2f\n", c.what, m.difference);
        EXPECT_NEAR(reference.width(), m.shown.width(), 4.0);
        EXPECT_NEAR(reference.height(), m.shown.height(), 4.0);
        EXPECT_LT(m.difference, 3.0);
    }
}

} // namespace svg_clip_contours
