// A device context: the target of the platform's drawing and copying calls.
// A memory device context draws on the pixels of the bitmap section selected
// into it.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDibSection;

// Raster operation of BitBlt: a plain copy.
constexpr DWORD SRCCOPY = 0x00CC0020;

// GetDeviceCaps indexes.
// Kinds of region GetClipBox answers.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Polygon fill modes: alternate is even-odd, winding is non-zero.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// A brush: the colour that fills shapes.
class CBrush
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF cr) { CreateSolidBrush(cr); }
    BOOL CreateSolidBrush(COLORREF cr)
    {
        m_crColor = cr;
        m_bCreated = TRUE;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        const BOOL bWas = m_bCreated;
        m_bCreated = FALSE;
        return bWas;
    }
    BOOL IsCreated() const { return m_bCreated; }
    COLORREF GetColor() const { return m_crColor; }

private:
    COLORREF m_crColor = 0;
    BOOL m_bCreated = FALSE;
};

// A pen: the style, width and colour of outlines. PS_NULL draws nothing.
class CPen
{
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF cr) { CreatePen(nStyle, nWidth, cr); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF cr)
    {
        m_nStyle = nStyle;
        m_nWidth = nWidth;
        m_crColor = cr;
        m_bCreated = TRUE;
        return TRUE;
    }
    BOOL DeleteObject()
    {
        const BOOL bWas = m_bCreated;
        m_bCreated = FALSE;
        return bWas;
    }
    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_crColor; }

private:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
    BOOL m_bCreated = FALSE;
};

class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Makes this a memory device context (compatible with pDC, or with the
    // screen when pDC is null) with no bitmap selected.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selects a bitmap section into a memory device context; answers the one
    // it replaces (null at first).
    CDibSection* SelectObject(CDibSection* pBitmap);
    CDibSection* GetSelectedBitmap() const { return m_pBitmap; }
    // Select a brush or pen; answer the one selected before (null for the
    // context's default: a white brush, a black one-pixel pen).
    CBrush* SelectObject(CBrush* pBrush);
    CPen* SelectObject(CPen* pPen);

    int SetPolyFillMode(int nMode);
    int GetPolyFillMode() const { return m_nPolyFillMode; }

    // Fills a closed polygon of nCount points with the brush (by the fill
    // mode) and outlines it with the pen, without anti-aliasing. A pixel is
    // filled when its centre lies inside.
    BOOL Polygon(const POINT* pPoints, int nCount);

    // Copies nWidth x nHeight pixels from (xSrc, ySrc) of pSrcDC to (x, y)
    // of this context, both sides clipped to their bitmaps. Only SRCCOPY.
    // A printer context (platform/Print.h) copies onto its page instead.
    virtual BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // The device's size in pixels (HORZRES, VERTRES) and pixels per inch
    // (LOGPIXELSX, LOGPIXELSY): a memory context answers its bitmap's size
    // and 96; a printer context its page's printable area.
    virtual int GetDeviceCaps(int nIndex) const;
    // Whether the context draws on a printer page.
    virtual BOOL IsPrinting() const { return FALSE; }

    // The current position of line drawing: MoveTo sets it and answers the
    // previous one; LineTo draws a line from it to (x, y) with the pen
    // and makes (x, y) current.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_ptCurrent; }

    // The box of the area a paint has to renew: the part of the window
    // that was invalidated, or the whole bitmap when none was named.
    // Answers SIMPLEREGION, or NULLREGION when the box is empty.
    int GetClipBox(LPRECT lpRect) const;
    // Layer code: the window paint names the invalidated box.
    void QxSetClipBox(const CRect& rc) { m_rcClip = rc; m_bClip = TRUE; }

private:
    CRect m_rcClip;
    BOOL m_bClip = FALSE;
    CPoint m_ptCurrent;
    BOOL m_bMemory = FALSE;
    CDibSection* m_pBitmap = nullptr;
    CBrush* m_pBrush = nullptr;
    CPen* m_pPen = nullptr;
    int m_nPolyFillMode = ALTERNATE;
};
