// Drawn rectangles with transitions, spins and rotations, exported through
// the document's export and read back with the independent reader: a fade
// in goes into the alpha the rectangle shows with, a zoom, a spin and a
// rotation into the outline it shows in every frame, key frames and
// in-between frames alike, as the canvas paints them. What a frame shows is
// its definition under the placement's matrix and colour transform.
#include "export_corpus.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the movie's depths show in frames 1 to count, read with the
// independent reader.
swftest::ReaderResult ReadLooks(const std::vector<BYTE>& bytes, swftest::ScratchFolder& folder,
                                const std::string& name, int count)
{
    const std::string path = folder.File(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string frames;
    for (int f = 1; f <= count; ++f)
        frames += (f > 1 ? "," : "") + std::to_string(f);
    return swftest::ReadWithReaderScript("effect_looks_read.py", path, {frames}, true);
}

// The key of the depth that shows the fill colour ("r,g,b") in the frame
// (from 1); empty when none does.
std::string DepthOfColour(const swftest::ReaderResult& read, int frame, const std::string& colour)
{
    const std::string prefix = "frame[" + std::to_string(frame) + "].depth[";
    for (const auto& [key, value] : read.values)
        if (key.starts_with(prefix) && key.ends_with(".fill") && value.starts_with(colour + ","))
            return key.substr(0, key.size() - 5);
    return std::string();
}

// The width and height in pixels of the outline shown at the depth.
std::pair<double, double> SizeShown(const swftest::ReaderResult& read, const std::string& depth)
{
    std::stringstream in(read.Get(depth));
    std::string item;
    double l = 1e9, r = -1e9, t = 1e9, b = -1e9;
    while (std::getline(in, item, ';')) {
        const size_t comma = item.find(',');
        if (comma == std::string::npos)
            continue;
        const double x = std::stod(item.substr(0, comma)), y = std::stod(item.substr(comma + 1));
        l = std::min(l, x);
        r = std::max(r, x);
        t = std::min(t, y);
        b = std::max(b, y);
    }
    return {(r - l) / 20.0, (b - t) / 20.0};
}

// The alpha the fill shown at the depth has.
int FillAlpha(const swftest::ReaderResult& read, const std::string& depth)
{
    const std::string fill = read.Get(depth + ".fill");
    return std::stoi(fill.substr(fill.rfind(',') + 1));
}

TEST(EffectsExport, ZoomSpinAndRotationShapeTheOutlines)
{
    exportcorpus::InstallExportHooks();
    exportcorpus::Corpus turns("turns");
    ASSERT_TRUE(turns.ok);
    swftest::ScratchFolder folder;
    for (int version : {6, 8}) {
        SCOPED_TRACE(version);
        const std::vector<BYTE> bytes = turns.Export(version);
        ASSERT_FALSE(bytes.empty());
        const swftest::ReaderResult read = ReadLooks(bytes, folder, "turns.swf", 7);
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0) << read.Get("error");
        EXPECT_EQ(read.Get("frames"), "7");
        EXPECT_EQ(read.Get("undefined"), "0");
        const std::string zoom = "0,160,0", turn = "0,0,255", spin = "255,128,0";
        const auto size = [&](int frame, const std::string& colour) {
            const std::string depth = DepthOfColour(read, frame, colour);
            EXPECT_FALSE(depth.empty()) << colour << " in frame " << frame;
            // The border stays one pixel wide, within a tenth, however the
            // frame is shown.
            if (!depth.empty()) {
                std::stringstream line(read.Get(depth + ".line"));
                int width = 0, alpha = 0;
                line >> width >> alpha;
                EXPECT_NEAR(20, width, 2) << colour << " in frame " << frame;
                EXPECT_EQ(255, alpha) << colour << " in frame " << frame;
            }
            return depth.empty() ? std::pair{0.0, 0.0} : SizeShown(read, depth);
        };
        // Zoom in from 500 percent over 2 key frames: 5 times as wide at the
        // first key frame, its own size from the third.
        const double own = size(5, zoom).first;
        EXPECT_NEAR(100.0, own, 0.5);
        EXPECT_NEAR(5.0, size(1, zoom).first / own, 0.01);
        // Rotation by 90 degrees over the first 4 key frames (frames 1, 3, 5
        // and 7): 0, 90, 180 and 270 degrees; 45 degrees between them.
        const double across[] = {100, 106.07, 50, 106.07, 100, 106.07, 50};
        for (int f = 0; f < 7; ++f)
            EXPECT_NEAR(across[f], size(f + 1, turn).first, 0.5) << "frame " << f + 1;
        // Spin by 45 degrees a key frame: 22 degrees (a whole number) at the
        // in-between frame after the first key frame; 90 at the third key frame.
        EXPECT_NEAR(100.0 * std::cos(22.0 * 3.141592653589793 / 180.0), size(2, spin).first, 0.5);
        EXPECT_NEAR(0.0, size(5, spin).first, 0.5);
        EXPECT_NEAR(50.0, size(5, spin).second, 0.5);   // the height stays
    }
}

TEST(EffectsExport, AFadeInFadesTheFillAndTheBorderOfEachFrame)
{
    exportcorpus::InstallExportHooks();
    exportcorpus::Corpus fade("fade");
    ASSERT_TRUE(fade.ok);
    swftest::ScratchFolder folder;
    for (int version : {6, 8}) {
        SCOPED_TRACE(version);
        const std::vector<BYTE> bytes = fade.Export(version);
        ASSERT_FALSE(bytes.empty());
        const swftest::ReaderResult read = ReadLooks(bytes, folder, "fade.swf", 7);
        ASSERT_NE(read.status, 3) << "python3-yaswfp is not installed";
        ASSERT_EQ(read.status, 0);
        // Transparency 255 at the first key frame (alpha 0), 191 a frame
        // later, 127 at the second key frame, 63, then the rectangle's own;
        // its black border fades with it, as the canvas paints it.
        const std::vector<int> expected = {0, 64, 128, 192, 255, 255, 255};
        for (int f = 1; f <= 7; ++f) {
            const std::string depth = DepthOfColour(read, f, "255,0,0");
            ASSERT_FALSE(depth.empty()) << "frame " << f;
            EXPECT_EQ(expected[f - 1], FillAlpha(read, depth)) << "frame " << f;
            EXPECT_EQ("20 " + std::to_string(expected[f - 1]), read.Get(depth + ".line")) << "frame " << f;
            // The rectangle beside it keeps its own look.
            const std::string still = DepthOfColour(read, f, "0,0,255");
            ASSERT_FALSE(still.empty()) << "frame " << f;
            EXPECT_EQ(255, FillAlpha(read, still)) << "frame " << f;
        }
    }
}

} // namespace
