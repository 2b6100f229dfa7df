// The program's runtime filter classes (qx.filters): each one, made with the
// arguments a filter's statement gives it, compiles with its base classes
// into a movie that the independent verifier accepts, and the SWF player
// takes it into an object's filter list and draws the object through the
// filter's kernel as the class says.
#include "support/As3Harness.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace filter_classes_play_test {

namespace {

const std::string kFilterFolder = std::string(QX_SOURCE_DIR) + "/resources/program/Bin/AS3/Classes/qx/filters/";

std::string ReadFilterClass(const std::string& name)
{
    std::ifstream in(kFilterFolder + name + ".as", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stage pixel, or the average of a run of pixels going right (wide) or
// down (tall) from it, and the colour expected there.
struct Probe
{
    int x, y;
    int red, green, blue;
    int wide = 1, tall = 1;
};

struct Case
{
    const char* label;
    const char* left;        // colour of the square's left half (x 20 to 70)
    const char* right;       // and of its right half (x 70 to 120); y 10 to 90
    const char* statements;  // make the filter in f; s is the square's sprite
    std::vector<Probe> probes;
};

std::string Program(const Case& c)
{
    return std::string("import flash.display.Sprite;\n"
                       "import qx.filters.*;\n"
                       "var s:Sprite = new Sprite();\n"
                       "s.graphics.beginFill(")
           + c.left
           + ");\n"
             "s.graphics.drawRect(20, 10, 50, 80);\n"
             "s.graphics.endFill();\n"
             "s.graphics.beginFill("
           + c.right
           + ");\n"
             "s.graphics.drawRect(70, 10, 50, 80);\n"
             "s.graphics.endFill();\n"
             "addChild(s);\n"
             "var f:* = null;\n"
           + c.statements
           + "\n"
             "s.filters = [f];\n"
             "trace(s.filters.length);\n";
}

QColor Average(const QImage& image, const Probe& p)
{
    int red = 0, green = 0, blue = 0;
    for (int dy = 0; dy < p.tall; ++dy)
        for (int dx = 0; dx < p.wide; ++dx) {
            const QColor pixel = image.pixelColor(p.x + dx, p.y + dy);
            red += pixel.red();
            green += pixel.green();
            blue += pixel.blue();
        }
    const int n = p.wide * p.tall;
    return QColor(red / n, green / n, blue / n);
}

TEST(FilterClassesPlay, EachFilterIsTakenByThePlayerAndDrawsItsKernel)
{
    // Colours: 0x4DC864 is (77, 200, 100); the greys 64 and 192 are 0x404040
    // and 0xC0C0C0. The stage is white, 200 by 100.
    const std::vector<Case> cases = {
        {"posterize_two_levels", "0x4DC864", "0x4DC864", "f = new PosterizeFilter(2, 2, 2);", {{70, 50, 0, 255, 0}}},
        // 77 -> 2 of 7 steps, 200 -> 5 of 7, 100 -> 1 of 3.
        {"posterize_defaults", "0x4DC864", "0x4DC864", "f = new PosterizeFilter(8, 8, 4);", {{70, 50, 73, 182, 85}}},
        {"desaturation", "0xFF0000", "0xFF0000", "f = new DesaturationFilter( 1.00);", {{70, 50, 76, 76, 76}}},
        {"desaturation_half", "0xFF0000", "0xFF0000", "f = new DesaturationFilter( 0.50);", {{70, 50, 166, 38, 38}}},
        {"halftone_threshold", "0x3C3C3C", "0xC8C8C8", "f = new HalftoneFilter(3);",
         {{40, 50, 0, 0, 0}, {100, 50, 255, 255, 255}}},
        // Every other line black: two lines average half the red.
        {"scanlines", "0xFF0000", "0xFF0000", "f = new ScanlinesFilter( 1.00, 0);",
         {{70, 50, 128, 0, 0, 1, 2}, {70, 61, 128, 0, 0, 1, 2}, {70, 50, 255, 0, 0, 4, 1}}},
        {"scanlines_vertical", "0xFF0000", "0xFF0000", "f = new ScanlinesFilter( 1.00, 1);",
         {{70, 50, 128, 0, 0, 2, 1}, {70, 50, 255, 0, 0, 1, 4}}},
        // At the border: 64 + (4 * 64 - 3 * 64 - 192) / 4 and 192 + (4 * 192 - 3 * 192 - 64) / 4.
        {"sharpen", "0x404040", "0xC0C0C0", "f = new SharpenFilter(0.250);",
         {{69, 50, 32, 32, 32}, {70, 50, 224, 224, 224}, {40, 50, 64, 64, 64}}},
        // No toning, full strength: white paper, a black stroke at the border.
        {"sketch", "0x404040", "0xC0C0C0", "f = new SketchFilter( 1.00,  3.00, 0, 2);",
         {{40, 50, 255, 255, 255}, {69, 50, 0, 0, 0}}},
        // Grey 64 halfway from blue shadows to green midtones; white the red highlights.
        {"tritone", "0x404040", "0xFFFFFF", "f = new TritoneFilter(16711680, 65280, 255,  0.50,  0.00);",
         {{40, 50, 0, 128, 127}, {100, 50, 255, 0, 0}}},
        {"tritone_blend_full", "0x404040", "0xFFFFFF", "f = new TritoneFilter(16711680, 65280, 255,  0.50,  2.00);",
         {{40, 50, 64, 64, 64}}},
        {"vignet_sized", "0xC8C8C8", "0xC8C8C8",
         "f = new VignetFilter( 2.00);\nf.objectWidth = 100;\nf.objectHeight = 80;",
         {{70, 50, 200, 200, 200}, {21, 11, 0, 0, 0}}},
        {"vignet_measuring", "0xC8C8C8", "0xC8C8C8", "f = new VignetFilter( 2.00);\nf.sizeTo(s);",
         {{70, 50, 200, 200, 200}, {21, 11, 0, 0, 0}}},
        {"vignet_unsized", "0xC8C8C8", "0xC8C8C8", "f = new VignetFilter( 2.00);", {{21, 11, 200, 200, 200}}},
        // Clones of half size: the left colour starts again halfway.
        {"fractional_clone", "0xFF0000", "0x0000FF",
         "f = new ZoomFilter(  0.500);\nf.objectWidth = 100;\nf.objectHeight = 80;",
         {{30, 30, 255, 0, 0}, {60, 30, 0, 0, 255}, {80, 30, 255, 0, 0}, {110, 30, 0, 0, 255}}},
        // The green half is keyed out (the stage shows), the red kept.
        {"chroma_key", "0x00FF00", "0xFF0000", "f = new KeyFilter(65280,   0.400,   1.000,   0.000, true, false);",
         {{40, 50, 255, 255, 255}, {100, 50, 255, 0, 0}}},
        {"chroma_key_inverted", "0x00FF00", "0xFF0000",
         "f = new KeyFilter(65280,   0.400,   1.000,   0.000, false, true);",
         {{40, 50, 0, 255, 0}, {100, 50, 255, 255, 255}}},
        // Below line 40 of the square its upper rows mirrored, fading: at
        // line 60 about half the red over the white stage.
        {"reflection", "0xFF0000", "0xFF0000", "f = new ReflectionFilter(40, 40,  1.00);",
         {{70, 40, 255, 0, 0}, {70, 70, 255, 131, 131}}},
    };

    std::vector<as3test::ClassFile> classes;
    for (const char* name : {"KernelFilter", "SizedKernelFilter", "DesaturationFilter", "HalftoneFilter",
                             "PosterizeFilter", "ReflectionFilter", "ScanlinesFilter", "SharpenFilter", "SketchFilter",
                             "TritoneFilter", "VignetFilter", "ZoomFilter", "KeyFilter"}) {
        const std::string text = ReadFilterClass(name);
        ASSERT_FALSE(text.empty()) << name;
        classes.push_back({std::string("qx/filters/") + name + ".as", text});
    }

    swftest::ScratchFolder scratch;
    std::vector<std::string> movies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string movie = scratch.File(std::string(c.label) + ".swf");
        const as3test::Compiled compiled = as3test::CompileProgram(classes, Program(c), movie);
        ASSERT_TRUE(compiled.ok) << compiled.error;
        EXPECT_EQ("", as3test::VerifyAbc(movie));
        movies.push_back(movie);
    }

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing
                                 << "); run ./setup to install it";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies(movies, scratch.File("played"), failure);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), movies.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ("", played[i].errors);
        ASSERT_FALSE(played[i].trace.empty());
        EXPECT_EQ("1", played[i].trace[0]);
        const QImage picture(QString::fromStdString(scratch.File("played/" + std::string(c.label) + "-f2.png")));
        ASSERT_FALSE(picture.isNull());
        for (const Probe& p : c.probes) {
            const QColor seen = Average(picture, p);
            EXPECT_LE(std::abs(seen.red() - p.red) + std::abs(seen.green() - p.green) + std::abs(seen.blue() - p.blue),
                      12)
                << "at (" << p.x << ", " << p.y << ") seen " << seen.red() << " " << seen.green() << " " << seen.blue()
                << ", expected " << p.red << " " << p.green << " " << p.blue;
        }
    }
}

} // namespace

}  // namespace filter_classes_play_test
