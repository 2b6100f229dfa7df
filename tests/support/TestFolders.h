// The folders a test process keeps its settings and per-user files in: its
// own, made by the test main, never the user's.
#pragma once

#include <cstdlib>
#include <string>

namespace qxtest {

inline std::string ConfigFolder()
{
    const char* folder = std::getenv("XDG_CONFIG_HOME");
    return folder ? std::string(folder) + "/" : std::string();
}

} // namespace qxtest
