// CSvgRaster: a small picture that outlines are filled and stroked into,
// and pictures drawn into, with smooth edges (sixteen samples a pixel) and
// see-through colours laid over one another, through a clipping area. The
// SVG import draws the tile of a pattern fill in it and writes it as the
// picture that the shapes' picture fill repeats.
//
//     CSvgRaster tile(64, 64);
//     tile.Fill({{{0, 0}, {32, 0}, {32, 32}}}, RGB(255, 0, 0), 1.0, false);
//     tile.Stroke({{{0, 0}, {64, 64}}}, false, 2.0, RGB(0, 0, 0), 0.5);
//     tile.GetColors(colors, alpha);   // for SaveColorsAsPng
#pragma once

#include "platform/WinTypes.h"

#include <vector>

struct SvgRasterPoint
{
    double x = 0.0, y = 0.0;
};

class CSvgRaster
{
public:
    // An empty (fully transparent) picture; sizes below 1 are taken as 1.
    CSvgRaster(int width, int height);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // Fills the contours (pixel coordinates, each closed back to its start)
    // together by the nonzero or the even-odd rule, in the colour at the
    // opacity (0 to 1).
    void Fill(const std::vector<std::vector<SvgRasterPoint>>& contours, COLORREF color, double opacity,
              bool bEvenOdd);
    // Fills the contours as Fill does with a picture of the width and
    // height (colours and alpha as GetColors gives them) that repeats both
    // ways, the matrix taking its pixels to these as DrawPicture's does.
    void FillWithTile(const std::vector<std::vector<SvgRasterPoint>>& contours, const DWORD* colors, const BYTE* alpha,
                      int width, int height, const double matrix[6], double opacity, bool bEvenOdd);
    // Strokes the lines (closed ones back to their start too) at the width
    // in pixels, with round joins and ends.
    void Stroke(const std::vector<std::vector<SvgRasterPoint>>& lines, bool bClosed, double width, COLORREF color,
                double opacity);

    // Draws a picture of the width and height (colours and alpha as
    // GetColors gives them) through the matrix from its pixels to these,
    // x' = a x + c y + e and y' = b x + d y + f, smoothly between its
    // pixels, at the opacity.
    void DrawPicture(const DWORD* colors, const BYTE* alpha, int width, int height, const double matrix[6],
                     double opacity);
    // What is drawn from now on shows only inside the contours (pixel
    // coordinates, filled together by the even-odd rule), the pixels on
    // their edges in part; no contours lift the limit.
    void SetClip(const std::vector<std::vector<SvgRasterPoint>>& contours);

    // The colours (red in the low byte) and their alpha (255 opaque), rows
    // top-down; the colours are not premultiplied.
    void GetColors(std::vector<DWORD>& colors, std::vector<BYTE>& alpha) const;
    // Whether anything was drawn.
    bool IsEmpty() const { return !m_bDrawn; }
    // Premultiplied red, green, blue and alpha of each pixel, 0 to 1, rows
    // top-down.
    const std::vector<float>& GetPixels() const { return m_Pixels; }

private:
    // How many of each pixel's samples the contours cover (by the rule);
    // FALSE when they cover nothing.
    bool Coverage(const std::vector<std::vector<SvgRasterPoint>>& contours, bool bEvenOdd,
                  std::vector<int>& coverage) const;

    int m_nWidth, m_nHeight;
    bool m_bDrawn = false;
    // Premultiplied red, green, blue and alpha of each pixel, 0 to 1.
    std::vector<float> m_Pixels;
    // How much of each pixel the clip lets through, 0 to 1 (empty: all).
    std::vector<float> m_Clip;
};
