#pragma once

// The files a sweep stopped part way has done already: each line of its
// results file holds a figure, a tab and the file's path (then, it may be,
// a tab and more), so that a sweep run again goes on where it stopped.

#include <fstream>
#include <set>
#include <string>

namespace qxtest
{
inline std::set<std::string> SweptFiles(const char* results)
{
    std::set<std::string> done;
    std::ifstream in(results);
    for (std::string line; std::getline(in, line);)
        if (const size_t tab = line.find('\t'); tab != std::string::npos)
            done.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
    return done;
}
} // namespace qxtest
