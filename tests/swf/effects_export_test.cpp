// Drawn rectangles with transitions, spins and rotations, exported through
// the document's export and read back with the independent reader: a fade
// in goes into the fill's alpha, a zoom, a spin and a rotation into the
// outline of every frame, key frames and in-between frames alike, as the
// canvas paints them.
#include "export_corpus.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The alpha of every red shape the movie defines, frame by frame (-1 for a
// frame that defines none: the shape stays as it was).
std::vector<int> RedAlphaByFrame(const swftest::ReaderResult& read)
{
    std::vector<int> alphas;
    int alpha = -1;
    const int tags = std::stoi(read.Get("tags"));
    for (int i = 0; i < tags; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string kind = read.Get(tag);
        if (kind.rfind("ShowFrame", 0) == 0) {
            alphas.push_back(alpha);
            alpha = -1;
        } else if (kind.rfind("DefineShape", 0) == 0) {
            const std::string color = tag + ".Shapes.FillStyles.FillStyles[0].Color";
            if (read.Get(color + "[0]") == "255" && read.Get(color + "[1]") == "0" && read.Get(color + "[2]") == "0")
                alpha = std::stoi(read.Get(color + "[3]"));
        }
    }
    return alphas;
}

// The size in pixels of the shape of the fill colour that each frame
// defines, by colour ("r,g,b"); a frame that defines none keeps the last.
std::vector<std::map<std::string, std::pair<double, double>>> SizesByFrame(const swftest::ReaderResult& read)
{
    std::vector<std::map<std::string, std::pair<double, double>>> frames(1);
    const int tags = std::stoi(read.Get("tags"));
    for (int i = 0; i < tags; ++i) {
        const std::string tag = "tag[" + std::to_string(i) + "]";
        const std::string kind = read.Get(tag);
        if (kind.rfind("ShowFrame", 0) == 0) {
            frames.push_back(frames.back());
        } else if (kind.rfind("DefineShape", 0) == 0) {
            const std::string color = tag + ".Shapes.FillStyles.FillStyles[0].Color";
            const std::string key =
                read.Get(color + "[0]") + "," + read.Get(color + "[1]") + "," + read.Get(color + "[2]");
            const auto bound = [&](int k) { return std::stod(read.Get(tag + ".ShapeBounds[" + std::to_string(k) + "]")); };
            frames.back()[key] = {(bound(1) - bound(0)) / 20.0, (bound(3) - bound(2)) / 20.0};
        }
    }
    frames.pop_back();
    return frames;
}

TEST(EffectsExport, ZoomSpinAndRotationShapeTheOutlines)
{
    exportcorpus::InstallExportHooks();
    exportcorpus::Corpus turns("turns");
    ASSERT_TRUE(turns.ok);
    swftest::ScratchFolder folder;
    const std::vector<BYTE> bytes = turns.Export(8);
    ASSERT_FALSE(bytes.empty());
    const std::string path = folder.File("turns.swf");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
    ASSERT_EQ(read.status, 0);
    const auto frames = SizesByFrame(read);
    ASSERT_EQ(7u, frames.size());
    // The 100 x 50 rectangles' boxes take their 1-pixel border: 7 pixels
    // more across (103 for the zoom's, written with a thinner edge).
    const std::string zoom = "0,160,0", turn = "0,0,255", spin = "255,128,0";
    // Zoom in from 500 percent over 2 key frames: 5 times as wide at the
    // first key frame, its own size from the third.
    const double own = frames[4].at(zoom).first - 3.0;
    EXPECT_NEAR(5.0, (frames[0].at(zoom).first - 3.0) / own, 0.02);
    EXPECT_NEAR(100.0, own, 1.0);
    // Rotation by 90 degrees over the first 4 key frames (frames 0, 2, 4
    // and 6): 0, 90, 180 and 270 degrees; 45 degrees between them.
    const double across[] = {107, 115, 57, 115, 107, 115, 57};
    for (size_t f = 0; f < frames.size(); ++f)
        EXPECT_NEAR(across[f], frames[f].at(turn).first, 2.0) << "frame " << f;
    // Spin by 45 degrees a key frame: 22 degrees (a whole number) at the
    // in-between frame after the first key frame; 90 at the third key frame.
    const auto spun = [&](size_t f) { return frames[f].at(spin).first - 7.0; };
    EXPECT_NEAR(100.0 * std::cos(22.0 * 3.141592653589793 / 180.0), spun(1), 2.0);
    EXPECT_NEAR(0.0, spun(4), 1.0);
    EXPECT_NEAR(57.0, frames[4].at(spin).second, 1.0);   // the height stays
}

TEST(EffectsExport, AFadeInIsWrittenIntoTheFillOfEachFrame)
{
    exportcorpus::InstallExportHooks();
    exportcorpus::Corpus fade("fade");
    ASSERT_TRUE(fade.ok);
    swftest::ScratchFolder folder;
    for (int version : {6, 8}) {
        SCOPED_TRACE(version);
        const std::vector<BYTE> bytes = fade.Export(version);
        ASSERT_FALSE(bytes.empty());
        const std::string path = folder.File("fade-v" + std::to_string(version) + ".swf");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        // Transparency 255 at the first key frame (alpha 0), 191 a frame
        // later, 127 at the second key frame, 63, then the rectangle's own.
        const std::vector<int> expected = {0, 64, 128, 192, 255};
        const std::vector<int> alphas = RedAlphaByFrame(read);
        ASSERT_GE(alphas.size(), expected.size());
        EXPECT_EQ(expected, std::vector<int>(alphas.begin(), alphas.begin() + 5));
    }
}

} // namespace
