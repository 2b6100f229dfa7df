// CLibSound: an entry of the symbol library's list of sounds. It points at a
// sound asset that it does not own; the document's library list counts the
// entry as one use of the sound when it adds it and gives that use back when
// it removes the entry.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CSwfSound;

class CLibSound : public CObject
{
    DECLARE_DYNAMIC(CLibSound)
public:
    explicit CLibSound(CSwfSound* pSound) : m_pSound(pSound) {}
    ~CLibSound() override = default;
    CLibSound(const CLibSound&) = delete;
    CLibSound& operator=(const CLibSound&) = delete;

    CSwfSound* GetSound() const { return m_pSound; }
    // The linkage class name of the entry's sound (empty when it has none),
    // and its base class.
    CString GetClassName() const;
    CString GetBaseClass() const;

    int m_bUsed = 1;     // use flag: the entry is in use
    int m_bKeep = 0;     // keep mark of the library's clean-up
    CSwfSound* m_pSound; // not owned
};
