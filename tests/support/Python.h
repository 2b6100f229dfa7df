// The Python the tests run their checking scripts with: the system's own
// (the one the Debian packages that ./setup installs belong to), not a
// per-user wrapper that PATH may put first and that costs about a second
// each start.
#pragma once

#include <filesystem>
#include <string>

namespace qxtest {

inline const std::string& PythonProgram()
{
    static const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    return python;
}

} // namespace qxtest
