// The projects the project fuzz target starts from, for the tests that
// replay what a road tells about each of them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

namespace qxtest {

// The *.ziv files of the folder (the fuzz seeds when none is named), sorted.
inline std::vector<std::filesystem::path> ProjectSeeds(
    const std::filesystem::path& folder = std::filesystem::path(QX_SOURCE_DIR) / "fuzz" / "seeds")
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".ziv")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace qxtest
