// CAuditTrail: the user's most recent actions, oldest first, kept so that a
// trace-file report can tell what the user did before a problem.
#pragma once

#include "platform/String.h"

#include <vector>

class CAuditTrail
{
public:
    static constexpr int MaxEntries = 60;

    // Appends one entry; the oldest is dropped when the trail is full.
    void AddUserAction(const CString& text);
    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    const CString& GetEntry(int index) const
    {
        return m_Entries[(m_nOldest + static_cast<size_t>(index)) % m_Entries.size()];
    }
    void RemoveAll()
    {
        m_Entries.clear();
        m_nOldest = 0;
    }

    // The report block: an empty line, the heading, then the entries from the
    // newest to the oldest, each line followed by lineEnd.
    CString Print(const char* lineEnd) const;

private:
    // The entries as a ring once the trail is full: a new entry takes the
    // place of the oldest, which the next one then follows. Nothing is
    // allocated before the first entry, and nothing per entry once full.
    std::vector<CString> m_Entries;
    size_t m_nOldest = 0;
};
