#include "publish/PageInsertion.h"

#include "model/ZivProject.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where the lower-case text what first stands in text in any case, not
// before from and ending by until; npos when nowhere. The page is not
// copied to be searched.
size_t FindNoCase(std::string_view text, std::string_view what, size_t from, size_t until)
{
    until = std::min(until, text.size());
    if (what.empty() || until < what.size())
        return std::string::npos;
    for (size_t i = from; i + what.size() <= until; ++i) {
        if (Lower(text[i]) != what[0])
            continue;
        size_t k = 1;
        while (k < what.size() && Lower(text[i + k]) == what[k])
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string::npos;
}

// The image references after the body start tag, in one pass: a reference
// is ".gif", ".jpg" or ".png" in any case; its tag starts at the last "<"
// before it and ends at the first ">" after it, and the next reference is
// looked for after that ">" (so a tag lists only its first image). The name
// is what follows the last "=", ">" or "<" before the extension, in lower
// case, without quotes and line ends.
std::vector<PageImage> FindImages(std::string_view text, size_t from)
{
    std::vector<PageImage> images;
    long long lastLt = -1, lastCut = -1;
    size_t resume = from;
    for (size_t i = from; i + 4 <= text.size(); ++i) {
        const char c = text[i];
        if (c == '<')
            lastLt = lastCut = static_cast<long long>(i);
        else if (c == '=' || c == '>')
            lastCut = static_cast<long long>(i);
        if (c != '.' || i < resume || lastLt < 0)
            continue;
        const char ext[4] = {Lower(text[i + 1]), Lower(text[i + 2]), Lower(text[i + 3]), 0};
        const std::string_view extension(ext, 3);
        if (extension.compare("gif") != 0 && extension.compare("jpg") != 0 && extension.compare("png") != 0)
            continue;
        PageImage image;
        image.tagStart = static_cast<int>(lastLt);
        const size_t close = text.find('>', i + 4);
        image.tagEnd = close == std::string::npos ? -1 : static_cast<int>(close);
        std::string name;
        for (size_t k = static_cast<size_t>(lastCut + 1); k <= i; ++k)
            if (text[k] != '\r' && text[k] != '\n' && text[k] != '"')
                name += Lower(text[k]);
        CString trimmed(std::move(name));
        trimmed.Trim();
        image.name = trimmed + ext;
        images.push_back(std::move(image));
        if (close == std::string::npos)
            break;
        resume = close;
    }
    return images;
}

} // namespace

BOOL CAuthorPage::Load(const CString& text, BOOL* pbBodyFound)
{
    if (pbBodyFound)
        *pbBodyFound = FALSE;
    const std::string& page = text.str();
    size_t body = FindNoCase(page, "<body", 0, page.size());
    if (body == std::string::npos)
        body = FindNoCase(page, "< body", 0, page.size());
    if (body == std::string::npos)
        return FALSE;
    if (pbBodyFound)
        *pbBodyFound = TRUE;
    const size_t end = page.find('>', body);
    if (end == std::string::npos)
        return FALSE;
    m_nBodyEnd = static_cast<int>(end);
    m_Images = FindImages(page, end);
    m_strText = text;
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
    // Read whole, in one piece: the page is read as it is.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return FALSE;
    if (pbRead)
        *pbRead = TRUE;
    return Load(CString(std::move(bytes).str()), pbBodyFound);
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
    const size_t headClose = FindNoCase(text, "</head>", 0, headEnd);
    std::string script;
    if (headClose != std::string::npos) {
        const std::string_view loaded = method == 1 ? "ac_runactivecontent.js" : "swfobject.js";
        const bool bLoaded = FindNoCase(text, loaded, 0, headClose) != std::string::npos;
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
    return CString(std::move(out));
}

BOOL WriteChangedPage(const CString& target, const CString& text, BOOL bSamePage)
{
    if (bSamePage && !SafeFile::Copy(target, target + ".bak"))
        return FALSE;
    const std::string& in = text.str();
    SafeFile::CAtomicFile file;
    if (!file.Open(target))
        return FALSE;
    // Written in the runs between the line feeds that need their CR.
    std::ostream& out = file.Stream();
    size_t from = 0;
    for (size_t at = in.find('\n'); at != std::string::npos; at = in.find('\n', at + 1)) {
        if (at > 0 && in[at - 1] == '\r')
            continue;
        out.write(in.data() + from, static_cast<std::streamsize>(at - from));
        out.write("\r", 1);
        from = at;
    }
    out.write(in.data() + from, static_cast<std::streamsize>(in.size() - from));
    if (in.empty() || in.back() != '\n')
        out.write("\r\n", 2);
    return file.Commit() ? TRUE : FALSE;
}
