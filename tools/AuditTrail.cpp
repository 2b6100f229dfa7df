#include "tools/AuditTrail.h"

void CAuditTrail::AddUserAction(const CString& text)
{
    if (m_Entries.size() < static_cast<size_t>(MaxEntries)) {
        m_Entries.push_back(text);
        return;
    }
    m_Entries[m_nOldest] = text;
    m_nOldest = (m_nOldest + 1) % m_Entries.size();
}

CString CAuditTrail::Print(const char* lineEnd) const
{
    CString out;
    out += lineEnd;
    out += "User actions (last is on top):";
    out += lineEnd;
    for (int i = GetCount() - 1; i >= 0; --i) {
        out += GetEntry(i);
        out += lineEnd;
    }
    return out;
}
