// Pixel drawing for the program's own painted controls (colour swatches,
// colour sliders, the gradient slider and its companions): plain fills,
// lines, polygons and 3D edges straight on the pixels of the bitmap a
// device context draws on, or of an off-screen surface. Everything is
// clipped to the bitmap; coordinates are the bitmap's pixels.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CDC;

// DrawEdge's kinds of edge and the sides it draws.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_DIAGONAL = 0x0010;
// A diagonal from one corner to the opposite one; the flag names the
// corner it ends in. With BF_MIDDLE the half of the box on the side of the
// box's top edge is filled.
constexpr UINT BF_DIAGONAL_ENDTOPLEFT = BF_DIAGONAL | BF_TOP | BF_LEFT;
constexpr UINT BF_DIAGONAL_ENDBOTTOMLEFT = BF_DIAGONAL | BF_BOTTOM | BF_LEFT;
constexpr UINT BF_MIDDLE = 0x0800;

// The 3D colours the painted controls use.
struct QxEdgeColors
{
    static COLORREF Face();        // the button face
    static COLORREF Highlight();   // white
    static COLORREF Light();
    static COLORREF Shadow();
    static COLORREF DarkShadow();
};

class QxPixels
{
public:
    // The bitmap selected into the context (nothing when none is).
    explicit QxPixels(CDC* pDC);
    // The pixels of an off-screen surface (one that hands out its words and
    // its size: the canvas's drawing surface).
    template <class Surface>
        requires requires(const Surface& s) { s.GetBits(); s.GetWidth(); s.GetHeight(); }
    explicit QxPixels(const Surface& surface) : QxPixels(surface.GetBits(), surface.GetWidth(), surface.GetHeight())
    {
    }
    // Top-down words of the given size (nothing without words).
    QxPixels(DWORD* pBits, int nWidth, int nHeight);

    bool IsEmpty() const { return !m_pBits; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    void SetPixel(int x, int y, COLORREF cr);
    // Black outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    // Right and bottom edges excluded.
    void FillRect(const RECT& rc, COLORREF cr);
    // A line from (x1, y1) to (x2, y2), the end point itself not drawn.
    void Line(int x1, int y1, int x2, int y2, COLORREF cr);
    // Fills the polygon: a pixel is filled when its centre lies inside.
    void FillPolygon(const POINT* pPoints, int nCount, COLORREF cr);
    // A 3D edge of the kind (EDGE_RAISED, EDGE_SUNKEN) on the sides named,
    // or a diagonal (BF_DIAGONAL_...), with BF_MIDDLE filling the face.
    void DrawEdge(const RECT& rc, UINT nEdge, UINT nFlags);

private:
    DWORD* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
