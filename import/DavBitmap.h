// CDavBitmap: the bitmap asset of every image format that the image reader
// decodes (as opposed to the program's own reader of plain BMP files). It
// remembers what the decoding found: an alpha plane, a colour-mapped
// (palette) form for lossless export, and a transparent palette colour.
#pragma once

#include "import/ShapeBitmap.h"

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
    COLORREF GetTransparentColor() const { return m_crTransparent; }
    int GetPaletteSize() const { return m_nPaletteSize; }
    int GetColorMappedSize() const { return m_nColorMappedSize; }
    // "$dvb$" and "$dlb$" (file/ZivAssetRecords.cpp).
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    BOOL SaveLibraryRecord(ZivOutStream& out, CZivDoc* pDoc) override;

protected:
    int m_bHasAlphaPlane = 0;       // a 32-bit image whose alpha plane was taken
    int m_bColorMapped = 0;         // an 8-bit palette image prepared for lossless export
    int m_bTransparentIndex = 0;    // the image names a transparent colour
    int m_bTransparencyInUse = 0;   // ... and some pixel carries it
    COLORREF m_crTransparent = 0;   // the first pixel with the transparent index
    int m_nPaletteSize = 256;
    int m_nColorMappedSize = 0;
};
