// CShapeBitmap: a bitmap asset of a movie (an image file with its name).
// Fills and bitmap shapes count their uses; the movie's clean-up deletes a
// bitmap that nothing uses any more.
#pragma once

#include "platform/Dib.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <memory>

class CZivProjectFile;
class CZivMovie;
class CZivProject;
struct ImageFilePixels;
class ZivInStream;
class ZivOutStream;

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
    // The display copy (GetDib) is opaque 32-bit pixels; the alpha plane and
    // colour table alpha a file has (CDavBitmap) go with it to the exporters
    // and to the canvas, which paints each pixel by its alpha.
    BOOL HasAlphaChannel() const { return 0; }
    virtual BOOL HasTransparency() const { return 0; }
    // Kind answers of the assets read through the image reader.
    virtual BOOL IsDavBitmap() const { return 0; }
    virtual BOOL HasAlphaPlane() const { return 0; }
    virtual BOOL IsColorMapped() const { return 0; }
    virtual BOOL HasTransparentIndex() const { return 0; }
    // Whether the image file was written after the document's reference
    // time (an outside editor changed it); a file that cannot be read marks
    // the asset missing and answers no.
    virtual BOOL IsFileNewer(const CZivProject* pProject);
    // Finds the image file: the stored path, the moved-files folder, then
    // the user. A file found elsewhere becomes the file name; FALSE marks
    // the asset missing.
    virtual BOOL LocateFile(CZivProjectFile* pDoc);
    // Reads the file (as given, else relative to the project's folder; no
    // project: as given). 1 when an image of positive size was read; a
    // failed load keeps what an earlier one read.
    BOOL LoadImage(const CZivProject* pProject, int a, int b, int c);
    // Takes pixels already decoded from the image file at path as a load
    // would (display copy and details); FALSE for an empty image.
    BOOL TakeImage(const ImageFilePixels& image, const CString& path);
    // Writes the image to path in the format its extension names. The base
    // (an image the program reads itself) writes nothing and answers yes.
    virtual BOOL SaveImage(const CString& path) const { (void)path; return 1; }
    // Writes a bottom-up 24-bit BMP of the pixels, colours multiplied by
    // the alpha plane. The base writes nothing and answers no.
    virtual BOOL WriteBmp(const CString& path) const { (void)path; return 0; }

    // A new asset of the same kind on the same file, with the missing mark,
    // the used mark and the export id; loaded (relative to the project's
    // folder) unless the file is missing. Name, linkage name, class name,
    // base class and export flag keep their defaults. The caller owns it.
    virtual CShapeBitmap* Clone(const CZivProject* pProject) const;
    // The clone, added to the movie's bitmaps (which own it from then on).
    CShapeBitmap* CopyToMovie(CZivMovie& movie, const CZivProject* pProject) const;

    // The pixel size of a JPEG, GIF, PNG, BMP, TIFF or PCX file read from its
    // head, without loading the image; FALSE for any other file, a file
    // shorter than 24 bytes, or one that cannot be opened (two messages say
    // so).
    static BOOL GetImageSize(const CString& path, int& width, int& height);

    // The colour at (x, y) as a colour word (red in the lowest byte), x and
    // y clamped into the image; white when nothing was loaded.
    COLORREF GetPixel(int x, int y) const;
    // What the reader found besides the opaque colours (none here; see
    // CDavBitmap): the alpha at (x, y) (255 opaque), the colour-mapped form
    // (colour table, then index rows padded to 4 bytes), the alpha plane
    // (one byte a pixel, rows from the top) and the colour of the first
    // pixel that carries the transparent index.
    virtual BYTE GetAlpha(int x, int y) const { (void)x, (void)y; return 255; }
    virtual int GetPixelCount() const { return 0; }
    virtual int GetPaletteSize() const { return 0; }
    virtual int GetColorMappedSize() const { return 0; }
    virtual const BYTE* GetColorMappedData() const { return nullptr; }
    virtual const BYTE* GetAlphaPlane() const { return nullptr; }
    virtual COLORREF GetTransparentColor() const { return 0; }
    BOOL m_bLoadFailed = 0;   // loading failed once: not tried again

    // Project records (file/ZivAssetRecords.cpp): the record in a movie's
    // list ("$b$"), the one in the symbol library ("$blb$"), and the fields
    // that follow the tag, which every kind shares.
    virtual BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc);
    virtual BOOL SaveLibraryRecord(ZivOutStream& out, CZivProjectFile* pDoc);
    BOOL Read(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    BOOL IsExported(BOOL bAS3) const { return bAS3 ? !m_ClassName.IsEmpty() && m_bExport : !m_LinkageName.IsEmpty(); }
    CString m_LinkageName;    // "$lk$"
    CString m_ClassName;      // "$cl$"
    CString m_BaseClass;      // "$bc$"
    BOOL m_bExport = 1;       // "$ex$"
    int m_nCheck = 1;         // validity mark: records are written only when 1

private:
    std::unique_ptr<CDibSection> m_pDib;
public:

protected:
    // Gives the copy what Clone copies and loads it unless it is missing.
    CShapeBitmap* FinishClone(CShapeBitmap* pCopy, const CZivProject* pProject) const;
    // Takes what the reader found in the file at path besides the opaque
    // colours; called after every successful load.
    virtual void KeepImageDetails(const ImageFilePixels& image, const CString& path) { (void)image, (void)path; }

    int m_nUseCount = 0;
    CString m_strFileName;
    CString m_strName;
};
