// A drawn rectangle fading in over its first 2 key frames, exported through
// the document's export and read back with the independent reader: the
// rectangle's fill is fully transparent in its first key frame, half way in
// its second, its own from the third on, and in between at the in-between
// frames, as the canvas paints it.
#include "export_corpus.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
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
