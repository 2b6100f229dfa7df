// The parts of a project's path that opening and saving it work with.
#pragma once

#include "platform/String.h"
#include "platform/SystemPath.h"

#include <string>

namespace ZivProjectPaths {

// The folder of the project's own path with its trailing separator ("" when
// there is none), and the file name after it. The project's path is one the
// user chose on this system, where "\" may be part of a name; only a path
// with a drive, from Windows, is also split at "\".
inline size_t LastSeparator(const CString& path)
{
    return path.str().find_last_of(SystemPath::HasDrive(path) ? "/\\" : "/");
}

inline CString FolderOf(const CString& path)
{
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? CString() : CString(path.str().substr(0, slash + 1));
}

inline CString NameOf(const CString& path)
{
    const size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : CString(path.str().substr(slash + 1));
}

inline CString TitleOf(const CString& path)
{
    const std::string name = NameOf(path).str();
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? CString(name) : CString(name.substr(0, dot));
}

inline CString WithoutSlash(const CString& folder)
{
    std::string s = folder.str();
    while (!s.empty() && (s.back() == '/' || s.back() == '\\'))
        s.pop_back();
    return CString(s);
}

} // namespace ZivProjectPaths
