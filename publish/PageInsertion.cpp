#include "publish/PageInsertion.h"

#include "model/ZivProject.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The image references after the body start tag, in one pass: a reference
// is ".gif", ".jpg" or ".png"; its tag starts at the last "<" before it and
// ends at the first ">" after it, and the next reference is looked for after
// that ">" (so a tag lists only its first image). The name is what follows
// the last "=", ">" or "<" before the extension, without quotes and line
// ends.
std::vector<PageImage> FindImages(const std::string& lower, size_t from)
{
    std::vector<PageImage> images;
    long long lastLt = -1, lastCut = -1;
    size_t resume = from;
    for (size_t i = from; i + 4 <= lower.size(); ++i) {
        const char c = lower[i];
        if (c == '<')
            lastLt = lastCut = static_cast<long long>(i);
        else if (c == '=' || c == '>')
            lastCut = static_cast<long long>(i);
        if (c != '.' || i < resume)
            continue;
        const std::string_view ext(lower.data() + i + 1, 3);
        if (ext.compare("gif") != 0 && ext.compare("jpg") != 0 && ext.compare("png") != 0)
            continue;
        if (lastLt < 0)
            continue;
        PageImage image;
        image.tagStart = static_cast<int>(lastLt);
        const size_t close = lower.find('>', i + 4);
        image.tagEnd = close == std::string::npos ? -1 : static_cast<int>(close);
        std::string name = lower.substr(static_cast<size_t>(lastCut + 1), i + 1 - static_cast<size_t>(lastCut + 1));
        name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return ch == '\r' || ch == '\n' || ch == '"'; }),
                   name.end());
        CString trimmed(name.c_str());
        trimmed.Trim();
        image.name = trimmed + CString(std::string(ext).c_str());
        images.push_back(image);
        if (close == std::string::npos)
            break;
        resume = close;
    }
    return images;
}

// Where the first of the texts stands in the lower-case text, not before
// from and before until; npos when none.
size_t FindIn(const std::string& lower, std::string_view what, size_t from, size_t until)
{
    const size_t at = lower.find(what, from);
    return at == std::string::npos || at + what.size() > until ? std::string::npos : at;
}

} // namespace

BOOL CAuthorPage::Load(const CString& text, BOOL* pbBodyFound)
{
    if (pbBodyFound)
        *pbBodyFound = FALSE;
    const std::string lower = LowerAscii(text.str());
    size_t body = lower.find("<body");
    if (body == std::string::npos)
        body = lower.find("< body");
    if (body == std::string::npos)
        return FALSE;
    if (pbBodyFound)
        *pbBodyFound = TRUE;
    const size_t end = lower.find('>', body);
    if (end == std::string::npos)
        return FALSE;
    m_strText = text;
    m_nBodyEnd = static_cast<int>(end);
    m_Images = FindImages(lower, end);
    return TRUE;
}

BOOL CAuthorPage::Read(const CString& path, BOOL* pbRead, BOOL* pbBodyFound)
{
    if (pbRead)
        *pbRead = FALSE;
    if (pbBodyFound)
        *pbBodyFound = FALSE;
    std::ifstream in;
    if (!SafeFile::OpenInput(path, in))
        return FALSE;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return FALSE;
    if (pbRead)
        *pbRead = TRUE;
    CString text;
    text.Append(bytes.data(), static_cast<int>(bytes.size()));
    return Load(text, pbBodyFound);
}

CString InsertMovieIntoPage(const CZivProject& project, const CAuthorPage& page, MovieLayout layout, int nImage,
                            const SwfEmbedValues& values)
{
    const std::string& text = page.Text().str();
    if (page.BodyEnd() < 0 || static_cast<size_t>(page.BodyEnd()) >= text.size())
        return CString();
    size_t headEnd = 0, tailStart = 0;
    if (layout == MovieLayout::AtTop) {
        headEnd = tailStart = static_cast<size_t>(page.BodyEnd()) + 1;
    } else {
        const std::vector<PageImage>& images = page.Images();
        if (nImage < 0 || nImage >= static_cast<int>(images.size()))
            return CString();
        const PageImage& image = images[static_cast<size_t>(nImage)];
        headEnd = static_cast<size_t>(image.tagStart);
        tailStart = image.tagEnd < 0 ? text.size() : static_cast<size_t>(image.tagEnd) + 1;
    }

    const int method = project.m_EmbedScript;
    const CString block = WriteSwfEmbedBlock(project, values);
    std::string out;
    out.reserve(text.size() + static_cast<size_t>(block.GetLength()) * 2 + 512);

    // The head: the script goes before the first head end tag, in any case.
    const std::string headLower = LowerAscii(std::string_view(text).substr(0, headEnd));
    const size_t headClose = FindIn(headLower, "</head>", 0, headEnd);
    std::string script;
    if (headClose != std::string::npos) {
        const std::string_view loaded = method == 1 ? "ac_runactivecontent.js" : "swfobject.js";
        const bool bLoaded = FindIn(headLower, loaded, 0, headClose) != std::string::npos;
        if (method == 0) {
            if (!bLoaded)
                script = "<script src=\"swfobject.js\" type=\"text/javascript\"></script>\n";
            script += block.str() + "\n";
        } else if (method == 1 && !bLoaded) {
            script = "<script src=\"AC_RunActiveContent.js\" type=\"text/javascript\"></script>\n";
        }
    }
    if (script.empty()) {
        out.append(text, 0, headEnd);
    } else {
        out.append(text, 0, headClose);
        out += script;
        out.append(text, headClose, headEnd - headClose);
    }

    // The body block.
    const bool bCentred = layout == MovieLayout::AtTop;
    if (bCentred)
        out += "\n<CENTER>\n";
    if (method == 0)
        out += SwfAlternativeContentDiv(values).str();
    else if (method == 1)
        out += block.str();
    if (bCentred)
        out += "\n</CENTER>\n";
    out.append(text, tailStart, std::string::npos);
    CString changed;
    changed.Append(out.data(), static_cast<int>(out.size()));
    return changed;
}

BOOL WriteChangedPage(const CString& target, const CString& text, BOOL bSamePage)
{
    if (bSamePage && !SafeFile::Copy(target, target + ".bak"))
        return FALSE;
    const std::string& in = text.str();
    std::string bytes;
    bytes.reserve(in.size() + in.size() / 32 + 2);
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r'))
            bytes += '\r';
        bytes += in[i];
    }
    if (bytes.empty() || bytes.back() != '\n')
        bytes += "\r\n";
    SafeFile::CAtomicFile file;
    if (!file.Open(target))
        return FALSE;
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.Commit() ? TRUE : FALSE;
}
