#include "platform/StringTable.h"

#include "platform/String.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

// Generated at build time from resources/strings.txt.
extern const char* const g_qxStringTableText;

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

const std::unordered_map<UINT, std::string>& Table()
{
    static const std::unordered_map<UINT, std::string> table = QxParseStringTable(g_qxStringTableText);
    return table;
}

} // namespace

std::unordered_map<UINT, std::string> QxParseStringTable(const char* pszText)
{
    std::unordered_map<UINT, std::string> entries;
    if (!pszText)
        return entries;
    const std::string all(pszText);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        char* stop = nullptr;
        const unsigned long id = std::strtoul(line.c_str(), &stop, 10);
        if (stop != line.c_str() + tab)
            continue;
        entries[static_cast<UINT>(id)] = Unescape(line.substr(tab + 1));
    }
    return entries;
}

BOOL AfxLoadString(UINT id, CString& text)
{
    auto it = Table().find(id);
    if (it == Table().end()) {
        text.Empty();
        return FALSE;
    }
    text = it->second;
    return TRUE;
}

CString AfxLoadStringOr(UINT id, const char* pszFallback)
{
    CString text;
    if (!AfxLoadString(id, text) || text.IsEmpty())
        text = pszFallback;
    return text;
}

CString QxLoadText(UINT id)
{
    CString text;
    AfxLoadString(id, text);
    return text;
}
