#include "platform/CommandPrompt.h"

#include "platform/Resources.h"
#include "platform/StringTable.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

std::string Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The prompt table: "<id><TAB><text>" lines, '#' starts a comment line.
const std::unordered_map<UINT, std::string>& PromptTable()
{
    static const std::unordered_map<UINT, std::string> table = [] {
        std::unordered_map<UINT, std::string> entries;
        const char* pszText = QxFindResource("prompts.txt");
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
    }();
    return table;
}

} // namespace

BOOL AfxLoadCommandPrompt(UINT nID, CString& strStatus, CString& strTip)
{
    strStatus.Empty();
    strTip.Empty();
    if (nID == 0)
        return FALSE;
    CString entry;
    if (!AfxLoadString(nID, entry)) {
        const auto& table = PromptTable();
        const auto it = table.find(nID);
        if (it == table.end())
            return FALSE;
        entry = it->second.c_str();
    }
    const int nBreak = entry.Find('\n');
    if (nBreak < 0) {
        strStatus = entry;
        return TRUE;
    }
    strStatus = entry.Left(nBreak);
    strTip = entry.Mid(nBreak + 1);
    // Only the first line after the break is the tip.
    const int nEnd = strTip.Find('\n');
    if (nEnd >= 0)
        strTip = strTip.Left(nEnd);
    return TRUE;
}

CString AfxCommandStatusText(UINT nID)
{
    CString status, tip;
    AfxLoadCommandPrompt(nID, status, tip);
    return status.IsEmpty() ? tip : status;
}

CString AfxCommandToolTip(UINT nID)
{
    CString status, tip;
    AfxLoadCommandPrompt(nID, status, tip);
    return tip;
}
