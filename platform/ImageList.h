// CImageList: a list of pictures of one size, each with its transparency.
// A list of 32-bit colour (ILC_COLOR32) keeps a per-pixel alpha; a list of
// 24-bit colour keeps only the mask: a picture added with a mask colour is
// transparent where its pixels have that colour, opaque elsewhere.
//
// Pictures are added from a strip: a bitmap section holding them side by
// side, one image width each (a rest narrower than an image is dropped).
// Pixel words of a strip are 0xAARRGGBB; the alpha byte counts only when
// the strip is added without a mask to a 32-bit list.
#pragma once

#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <vector>

class CBitmap;
class CDibSection;
class QImage;
class CImageList;
typedef CImageList* HIMAGELIST;

// Creation flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
// Drawing styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

class CImageList
{
public:
    CImageList() = default;
    virtual ~CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // An empty list of cx x cy pictures; nInitial and nGrow only reserve.
    // FALSE when a size is not positive or the list exists already.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_nWidth > 0 ? const_cast<CImageList*>(this) : nullptr; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // 32 or 24 (0 before Create).
    int GetColorDepth() const { return m_nDepth; }
    CSize GetImageSize() const { return CSize(m_nWidth, m_nHeight); }

    // Adds the pictures of a strip whose height is the list's; pixels of
    // the mask colour become transparent. The first new index, or -1.
    int Add(const CDibSection* pStrip, COLORREF crMask);
    // Adds a strip without a mask: a 32-bit list takes the alpha byte of
    // every pixel, a 24-bit list makes every pixel opaque.
    int Add(const CDibSection* pStrip);
    int Add(const CBitmap* pStrip, COLORREF crMask);

    // A picture's pixel as 0xAARRGGBB (alpha 0 transparent, 255 opaque);
    // 0 outside.
    DWORD GetPixel(int nImage, int x, int y) const;

    // Draws the picture onto the context's bitmap at the (logical) point,
    // blending it by its alpha. FALSE for a bad index or no bitmap.
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;

    // Layer code: the picture as an image with alpha.
    QImage GetQImage(int nImage) const;

private:
    int AddPictures(const CDibSection* pStrip, bool bMask, COLORREF crMask);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDepth = 0;
    std::vector<std::vector<DWORD>> m_images; // 0xAARRGGBB, rows top-down
};

// The program's bitmap resource nID ("bitmap_<id>.xpm" in resources/ui)
// read into pixel words 0xAARRGGBB, with its depth: 32 when the picture has
// an alpha channel (transparent pixels), else 24 (every alpha byte 255).
// FALSE when there is no such resource or it cannot be read.
BOOL QxLoadBitmapResource(UINT nID, CDibSection& bits, int& nBitsPerPixel);
