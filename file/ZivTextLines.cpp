#include "file/ZivTextLines.h"

#include <algorithm>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Texts of several lines

namespace {

// Splits a text at its CR LF pairs the way the lines are written, and says
// whether reading those lines back gives the text again: no line may hold
// another CR or LF, look like the end line or the escape mark, and the
// reader's joining (a separator only after a non-empty start) must rebuild
// the text exactly.
bool SplitForLines(const std::string& text, std::vector<std::string>& lines)
{
    lines.clear();
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        lines.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 2;
    }
    std::string rebuilt;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos || line == kZivTextLinesEnd
            || static_cast<int>(line.size()) > kZivTextLimit || (!line.empty() && line[0] == kZivEscapedText))
            return false;
        if (!rebuilt.empty())
            rebuilt += "\r\n";
        rebuilt += line;
    }
    return rebuilt == text;
}

} // namespace

void ZivWriteTextLines(ZivOutStream& out, const CString& text)
{
    std::vector<std::string> lines;
    if (SplitForLines(text.str(), lines)) {
        for (const std::string& line : lines)
            out.Line(line.c_str());
    } else {
        out.Value(text);
    }
}

bool ZivReadTextLines(ZivInStream& in, CString& result)
{
    std::string text, part;
    bool first = true;
    while (in.ReadWholeLine(part)) {
        if (part == kZivTextLinesEnd)
            break;
        if (first && !part.empty() && part[0] == kZivEscapedText) {
            // The escaped form: the whole text on one line.
            text = ZivUnescapeText(part.substr(1));
            first = false;
            continue;
        }
        first = false;
        part.erase(std::remove(part.begin(), part.end(), '\r'), part.end());
        if (!text.empty())
            text += "\r\n";
        text += part;
    }
    if (in.Failed())
        return false;
    result = CString(text.c_str(), static_cast<int>(text.size()));
    return true;
}
