// The runtime files of HTML5 pages laid out in a program folder of a test's
// own, each a one-line script naming itself, so that the export commands
// copy them from there; and reading back what they wrote.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {

// Every file of both runtimes and of jQuery Mobile pages, by its folder
// below "Javascripts for HTML".
inline const std::vector<std::pair<std::string, std::string>>& Html5RuntimeFiles()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"", "Core.js"},
        {"", "Ease.js"},
        {"", "ImageEffect.js"},
        {"CreateJS", "easeljs.min.js"},
        {"CreateJS", "tweenx.min.js"},
        {"CreateJS", "movieclip.min.js"},
        {"CreateJS", "zentjs.min.js"},
        {"CreateJS", "preloadjs.min.js"},
        {"CreateJS", "preloader.min.js"},
        {"CreateJS", "slideshow.min.js"},
        {"JQuery", "jquery.mobile-1.4.3.min.css"},
        {"JQuery", "images/ajax-loader.gif"},
        {"JQuery", "jquery.min.js"},
        {"JQuery", "jquery.mobile-1.4.3.min.js"},
    };
    return files;
}

inline void MakeHtml5ProgramFolder(const std::filesystem::path& program)
{
    for (const auto& [folder, name] : Html5RuntimeFiles()) {
        const std::filesystem::path file = program / "Javascripts for HTML" / folder / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "// " << name << "\n";
    }
}

// The titles of the effect descriptions (the ".xml" files) of a folder,
// sorted.
inline std::vector<std::string> DescriptionTitlesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> titles;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xml")
            titles.push_back(entry.path().stem().string());
    std::sort(titles.begin(), titles.end());
    return titles;
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace qxtest
