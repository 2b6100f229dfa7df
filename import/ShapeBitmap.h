// CShapeBitmap: a bitmap asset of a movie (an image file with its name).
// Fills and bitmap shapes count their uses; the movie's clean-up deletes a
// bitmap that nothing uses any more.
#pragma once

#include "platform/Dib.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <memory>

class CZivDoc;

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
    // Export state: the character id of the running export (-1 before it
    // defines the bitmap), the equal bitmap it was merged into, the shared
    // copy that stands for it, and whether its image file could not be found.
    int m_nExportId = -1;
    CShapeBitmap* m_pAlias = nullptr;
    CShapeBitmap* m_pSharedCopy = nullptr;
    BOOL m_bFileMissing = 0;

    // The decoded image that bitmap fills paint from; none until loaded.
    CDibSection* GetDib() const { return m_pDib.get(); }
    int GetWidth() const { return m_pDib ? m_pDib->GetWidth() : 0; }
    int GetHeight() const { return m_pDib ? m_pDib->GetHeight() : 0; }
    // Takes an image made by the program (or none).
    void SetDib(std::unique_ptr<CDibSection> pDib) { m_pDib = std::move(pDib); }
    // Loaded from an image file (not made by the program).
    BOOL IsImageFile() const { return !m_strFileName.IsEmpty(); }
    // The images are decoded to opaque 32-bit pixels: no alpha plane and no
    // transparent palette entry survive the decoding.
    BOOL HasAlphaChannel() const { return 0; }
    BOOL HasTransparency() const { return 0; }
    // Reads the file (as given, else relative to the document's project
    // folder). 1 when an image of positive size was read.
    BOOL LoadImage(CZivDoc* pDoc, int a, int b, int c);
    BOOL m_bLoadFailed = 0;   // loading failed once: not tried again

private:
    std::unique_ptr<CDibSection> m_pDib;
public:

protected:
    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_strName;
};
