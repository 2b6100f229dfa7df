// A named per-user mutex: a marker that tells other programs of the same
// user that this program is running. Every running copy of the program
// holds it (shared) until it ends; it exists while at least one copy holds
// it. It is a lock file in the user's runtime folder, held with a shared
// lock, so it disappears with the last copy, also when a copy is killed.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CNamedMutex
{
public:
    CNamedMutex() = default;
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Takes the marker of this name (letters, digits, '-', '_' and '.'
    // only); FALSE when the name is not such a name or the runtime folder
    // cannot be used. Holding it already, it is first let go.
    BOOL Create(LPCTSTR lpszName);
    // Lets the marker go (it goes on existing while other copies hold it).
    void Close();
    BOOL IsHeld() const { return m_fd >= 0; }

    // Whether any process of this user holds the marker of this name.
    static BOOL Exists(LPCTSTR lpszName);
    // The file that carries the marker; empty for a name that is not allowed.
    static CString PathOf(LPCTSTR lpszName);

private:
    int m_fd = -1;
};
