// What a browser preview's movie holds, read back with the independent SWF
// reader (python3-yaswfp): its version, frame count and stage in twips,
// its main timeline's tags in order, the names ExportAssets gives with
// their ids, the characters it defines and its named placements.
#pragma once

#include "platform/String.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qxtest {

struct PreviewMovie
{
    struct Placement
    {
        std::string name;
        int character = 0, x = 0, y = 0;
    };
    int version = 0, frames = 0, width = 0, height = 0;
    std::vector<std::string> tags;
    std::map<std::string, int> assets;
    std::set<int> defined;
    std::vector<Placement> placed;

    int Count(const std::string& tag) const
    {
        int n = 0;
        for (const std::string& t : tags)
            n += t == tag;
        return n;
    }
};

inline PreviewMovie ReadPreviewMovie(const CString& path)
{
    const swftest::ReaderResult read = swftest::ReadWithReaderScript("export_assets_read.py", path.GetString());
    EXPECT_EQ(0, read.status) << "python3-yaswfp must be installed, and the preview movie written";
    PreviewMovie movie;
    if (read.status != 0)
        return movie;
    const auto number = [&](const std::string& key) {
        const std::string v = read.Get(key);
        return v == "<none>" ? 0 : std::stoi(v);
    };
    movie.version = number("header.Version");
    movie.frames = number("header.FrameCount");
    movie.width = number("header.FrameSize[1]") - number("header.FrameSize[0]");
    movie.height = number("header.FrameSize[3]") - number("header.FrameSize[2]");
    for (int t = 0; t < number("tags"); ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "]";
        movie.tags.push_back(read.Get(tag));
        if (read.Get(tag + ".DefinedId") != "<none>")
            movie.defined.insert(number(tag + ".DefinedId"));
        for (int a = 0; read.Get(tag + ".Assets[" + std::to_string(a) + "].Name") != "<none>"; ++a) {
            const std::string asset = tag + ".Assets[" + std::to_string(a) + "]";
            movie.assets[read.Get(asset + ".Name")] = number(asset + ".Tag");
        }
        // The reader leaves the translation unsigned.
        const auto translation = [&](const char* field) {
            const int bits = number(tag + ".Matrix.NTranslateBits");
            const long long v = std::stoll(read.Get(tag + ".Matrix." + field) == "<none>" ? std::string("0")
                                                                                           : read.Get(tag + ".Matrix." + field));
            return static_cast<int>(bits > 0 && v >= (1LL << (bits - 1)) ? v - (1LL << bits) : v);
        };
        if (movie.tags.back().rfind("PlaceObject", 0) == 0 && read.Get(tag + ".Name") != "<none>")
            movie.placed.push_back({read.Get(tag + ".Name"), number(tag + ".CharacterId"), translation("TranslateX"),
                                    translation("TranslateY")});
    }
    return movie;
}

} // namespace qxtest
