// CAuditTrail: the user's most recent actions, oldest first, kept so that a
// trace-file report can tell what the user did before a problem.
#pragma once

#include "platform/String.h"

#include <deque>

class CAuditTrail
{
public:
    static constexpr int MaxEntries = 60;

    // Appends one entry; the oldest is dropped when the trail is full.
    void AddUserAction(const CString& text);
    int GetCount() const { return static_cast<int>(m_Entries.size()); }
    const CString& GetEntry(int index) const { return m_Entries[static_cast<size_t>(index)]; }
    void RemoveAll() { m_Entries.clear(); }

    // The report block: an empty line, the heading, then the entries from the
    // newest to the oldest, each line followed by lineEnd.
    CString Print(const char* lineEnd) const;

private:
    std::deque<CString> m_Entries;
};
