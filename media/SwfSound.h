// CSwfSound: a sound asset of a movie (a sound file with its name). Key frames
// and buttons that play it count their uses; the movie's clean-up deletes a
// sound that nothing uses any more.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CSwfSound : public CObject
{
    DECLARE_DYNAMIC(CSwfSound)
public:
    CSwfSound() = default;
    explicit CSwfSound(const CString& fileName) : m_strFileName(fileName) {}
    ~CSwfSound() override = default;

    // Uses of the sound; releasing never deletes it.
    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetRefCount() const { return m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    CString GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& path) { m_strFileName = path; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }

    BOOL m_bExcluded = 0;   // a frame-sound record that names it adds nothing
    BOOL m_bUsed = 0;       // mark of the used-object pass
    // Export state: the character id of the running export (-1 before it
    // defines the sound), the equal sound it was merged into, the shared
    // copy that stands for it, and whether its file could not be located.
    int m_nExportId = -1;
    CSwfSound* m_pAlias = nullptr;
    CSwfSound* m_pSharedCopy = nullptr;
    BOOL m_bFileMissing = 0;

protected:
    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_strName;
};
