#include "tools/AuditTrail.h"

void CAuditTrail::AddUserAction(const CString& text)
{
    m_Entries.push_back(text);
    while (static_cast<int>(m_Entries.size()) > MaxEntries)
        m_Entries.pop_front();
}

CString CAuditTrail::Print(const char* lineEnd) const
{
    CString out;
    out += lineEnd;
    out += "User actions (last is on top):";
    out += lineEnd;
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
        out += *it;
        out += lineEnd;
    }
    return out;
}
