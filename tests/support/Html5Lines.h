// The lines of generated page code, as the HTML5 writers' tests compare them.
#pragma once

#include "platform/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The text's lines, each of which must end with CR LF.
inline std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> lines;
    std::string all(text);
    size_t at = 0;
    while (at < all.size())
    {
        const size_t end = all.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF: " << all.substr(at);
        if (end == std::string::npos)
            break;
        lines.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The lines joined with line feeds, for readable failure output.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}
