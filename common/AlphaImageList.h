// CAlphaImageList: the three picture lists of a tool bar made from one
// bitmap strip: the pictures as they are (normal), a darker copy for the
// button under the mouse (hot) and a light grey copy for a disabled button.
// With 32-bit lists and a 32-bit strip the pictures keep their per-pixel
// alpha; otherwise the lists are 24-bit and a mask colour marks the
// transparent pixels, which the derived copies leave as they are.
#pragma once

#include "platform/ImageList.h"

class CDC;
class CDibSection;

// Kinds of list.
constexpr int ALPHA_IMAGE_NORMAL = 0;
constexpr int ALPHA_IMAGE_HOT = 1;
constexpr int ALPHA_IMAGE_DISABLED = 2;

class CAlphaImageList
{
public:
    CAlphaImageList() = default;
    virtual ~CAlphaImageList() = default;
    CAlphaImageList(const CAlphaImageList&) = delete;
    CAlphaImageList& operator=(const CAlphaImageList&) = delete;

    // Makes the three lists anew: 32-bit when the system's controls draw
    // alpha, else 24-bit, each with a mask. nUnused is not used. FALSE when
    // a list cannot be made (the size then stays -1 x -1).
    BOOL Create(int nWidth, int nHeight, UINT nUnused, int nInitial);
    // Adds the bitmap resource's pictures to the three lists (below).
    // FALSE when the lists were not made, the bitmap does not load or a
    // list refuses it; the lists may then be partly filled.
    BOOL LoadBitmap(UINT nIDResource, COLORREF crTransparent);
    BOOL AddStrip(UINT nIDResource, COLORREF crMask) { return LoadBitmap(nIDResource, crMask); }
    // The same from a strip already in memory (pixel words 0xAARRGGBB) of
    // nBitsPerPixel 32 (alpha used) or 24.
    BOOL AddPixels(const CDibSection& strip, int nBitsPerPixel, COLORREF crTransparent);

    // The list of a kind; null for any other kind.
    CImageList* GetImageList(int nKind);
    HIMAGELIST GetList(int nKind) { return GetImageList(nKind); }
    // Draws picture nImage of a kind's list; FALSE before Create or for
    // another kind.
    BOOL Draw(CDC* pDC, POINT pt, int nKind, int nImage);

    int GetDepth() const { return m_nDepth; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // The derived colours: a disabled picture's grey for a pixel, and a hot
    // picture's channel for a channel.
    static BYTE DisabledGrey(BYTE red, BYTE green, BYTE blue);
    static BYTE HotChannel(BYTE c);

private:
    CImageList m_Normal;
    CImageList m_Hot;
    CImageList m_Disabled;
    int m_nDepth = 24;
    int m_nWidth = -1;
    int m_nHeight = -1;
};
