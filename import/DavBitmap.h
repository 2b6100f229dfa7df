// CDavBitmap: the bitmap asset of every image format that the image reader
// decodes (as opposed to the program's own reader of plain BMP files). It
// remembers what the decoding found: an alpha plane, a colour-mapped
// (palette) form for lossless export, and a transparent palette colour.
//
// Only PNG, GIF and BMP files get these: a palette image its colour-mapped
// form (a transparent index only when some pixel carries it; its table
// entry stays where the file put it), an image with an alpha channel its
// alpha plane. JPEG, TIFF and PCX files keep only their colours.
#pragma once

#include "import/ShapeBitmap.h"

#include <vector>

class CDavBitmap : public CShapeBitmap
{
    DECLARE_DYNCREATE(CDavBitmap)
public:
    CDavBitmap() = default;
    explicit CDavBitmap(const CString& fileName) : CShapeBitmap(fileName) {}
    ~CDavBitmap() override = default;

    BOOL IsDavBitmap() const override { return 1; }
    BOOL HasAlphaPlane() const override { return m_bHasAlphaPlane; }
    BOOL IsColorMapped() const override { return m_bColorMapped; }
    BOOL HasTransparentIndex() const override { return m_bTransparentIndex; }
    BOOL HasTransparency() const override { return m_bTransparencyInUse; }
    COLORREF GetTransparentColor() const override { return m_crTransparent; }
    int GetPaletteSize() const override { return m_nPaletteSize; }
    int GetColorMappedSize() const override { return static_cast<int>(m_ColorMapped.size()); }
    const BYTE* GetColorMappedData() const override { return m_ColorMapped.empty() ? nullptr : m_ColorMapped.data(); }
    const BYTE* GetAlphaPlane() const override { return m_AlphaPlane.empty() ? nullptr : m_AlphaPlane.data(); }
    BYTE GetAlpha(int x, int y) const override;
    int GetPixelCount() const override { return GetWidth() * GetHeight(); }
    // "bmp" (24-bit), "jpg"/"jpeg" and "png" (with the alpha plane when the
    // image has one), by the path's extension; FALSE for an empty path, no
    // image, another extension, or a file that cannot be written. The
    // colour-mapped data and the alpha plane stay as they are.
    BOOL SaveImage(const CString& path) const override;
    // FALSE for no image or a file that cannot be written.
    BOOL WriteBmp(const CString& path) const override;
    CShapeBitmap* Clone(const CZivProject* pProject) const override;
    // What a failed read of an image (or metafile) says, by the reader's
    // result: 2 a header of another kind, 3 damaged data after a header, 5
    // a file that cannot be opened, 8 too little memory, and the rest;
    // null for 0 and for results without a message.
    static const char* ReadErrorText(int result);
    // The message of a failed load of the image at path: a file that is
    // not there, not an image, damaged, or too large.
    static CString LoadFailureText(const CString& path);
    // The palette index of the transparent colour; -1 when there is none.
    int GetTransparentIndex() const { return m_nTransparentIndex; }
    // "$dvb$" and "$dlb$" (file/ZivAssetRecords.cpp).
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    BOOL SaveLibraryRecord(ZivOutStream& out, CZivProjectFile* pDoc) override;

protected:
    void KeepImageDetails(const ImageFilePixels& image, const CString& path) override;

    int m_bHasAlphaPlane = 0;       // a 32-bit image whose alpha plane was taken
    int m_bColorMapped = 0;         // an 8-bit palette image prepared for lossless export
    int m_bTransparentIndex = 0;    // the image names a transparent colour
    int m_bTransparencyInUse = 0;   // ... and some pixel carries it
    COLORREF m_crTransparent = 0;   // the first pixel with the transparent index
    int m_nPaletteSize = 256;
    int m_nTransparentIndex = -1;
    std::vector<BYTE> m_ColorMapped;
    std::vector<BYTE> m_AlphaPlane;
};
