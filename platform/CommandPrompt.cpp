/*
 * Splits a command's entry at its first line break into status text and tool tip. The string table
 * is asked first, the prompt table second, and the latter also supplies a tip the former lacks.
 * Both outputs are emptied at the start, so the helpers below can ignore the result.
 */
#include "platform/CommandPrompt.h"

#include "platform/Resources.h"
#include "platform/StringTable.h"

#include <string>
#include <unordered_map>

namespace {

// The prompt table: the string table's form, kept in resource "prompts.txt".
const std::unordered_map<UINT, std::string>& PromptTable()
{
    // Parsed once, on the first call, and kept for the life of the program.
    static const std::unordered_map<UINT, std::string> table = QxParseStringTable(QxFindResource("prompts.txt"));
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
    // No break means the whole entry is status text.
    if (nBreak < 0) {
        strStatus = entry;
        // A string-table entry without a tip takes the prompt table's tip.
        const auto& table = PromptTable();
        const auto it = table.find(nID);
        if (it != table.end()) {
            const CString prompt = it->second.c_str();
            const int nTip = prompt.Find('\n');
            if (nTip >= 0) {
                strTip = prompt.Mid(nTip + 1);
                const int nEnd = strTip.Find('\n');
                if (nEnd >= 0)
                    strTip = strTip.Left(nEnd);
            }
        }
        return TRUE;
    }
    // "Open a file\nOpen\nmore" gives status "Open a file" and, after the cut below, tip "Open".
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
