// A device context: the target of the platform's drawing and copying calls.
// A memory device context draws on the pixels of the bitmap section selected
// into it.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CDibSection;
class CFont;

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

// Background modes of text drawing.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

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

    // Logical coordinates: the logical point drawn on the bitmap's top-left
    // pixel ((0, 0) at first). Every drawing and copying call of this
    // context takes logical coordinates. SetWindowOrg answers the former one.
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const { return m_ptOrigin; }

    // Fills the rectangle with the colour (red in the low byte).
    void FillSolidRect(const RECT& rect, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    // A rectangle outlined with the pen and filled with the brush; the
    // right and bottom edges are outside it.
    BOOL Rectangle(const RECT& rect);
    // The dotted frame of a focused item.
    void DrawFocusRect(const RECT& rect);

    // Text: drawn in the selected font (the application's font when none
    // is selected) and the text colour; with OPAQUE background mode the
    // text's box is first filled with the background colour. Texts are
    // UTF-8 and are drawn whole, whatever their length.
    CFont* SelectObject(CFont* pFont);
    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBack; }
    int SetBkMode(int nMode);
    int GetBkMode() const { return m_nBkMode; }
    BOOL TextOut(int x, int y, const CString& text);
    // The width and height of a single line of the text.
    CSize GetTextExtent(const CString& text) const;
    // Draws the text in the rectangle by the DT_ format; with DT_CALCRECT
    // it draws nothing and makes the rectangle's bottom (and, for a single
    // line, its right) fit the text. Answers the text's height.
    int DrawText(const CString& text, LPRECT lpRect, UINT nFormat);

private:
    CPoint m_ptOrigin;
    CFont* m_pFont = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
    int m_nBkMode = OPAQUE;
    CRect m_rcClip;
    BOOL m_bClip = FALSE;
    CPoint m_ptCurrent;
    BOOL m_bMemory = FALSE;
    CDibSection* m_pBitmap = nullptr;
    CBrush* m_pBrush = nullptr;
    CPen* m_pPen = nullptr;
    int m_nPolyFillMode = ALTERNATE;
};

// Layer code: ends the calling thread's polygon painting on these pixels,
// which are about to be freed (the bitmap's destruction calls it).
void QxLetGoOfPolygonPainter(const DWORD* pBits);
