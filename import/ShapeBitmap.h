// CShapeBitmap: a bitmap asset of a movie (an image file with its name).
// Fills and bitmap shapes count their uses; the movie's clean-up deletes a
// bitmap that nothing uses any more.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CShapeBitmap : public CObject
{
    DECLARE_DYNAMIC(CShapeBitmap)
public:
    CShapeBitmap() = default;
    explicit CShapeBitmap(const CString& fileName) : m_strFileName(fileName) {}
    ~CShapeBitmap() override = default;

    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    CString GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& path) { m_strFileName = path; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }

    BOOL m_bUsed = 0;   // mark of the used-object pass

protected:
    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_strName;
};
