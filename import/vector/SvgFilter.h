// The picture operations of the SVG filters the import draws: pictures of
// premultiplied colour and alpha, in sRGB or in linear RGB, blurred, moved,
// flooded, put through a colour matrix and laid over one another. The SVG
// import draws an element under such a filter into a CSvgRaster and runs
// the filter's primitives on that picture.
//
//     SvgFilterImage source = QxSvgFilterImageOf(raster);
//     SvgFilterImage shadow = QxSvgFilterAlpha(source);
//     shadow = QxSvgFilterOffset(QxSvgFilterBlur(shadow, 3.0, 3.0), 6, 6);
//     SvgFilterImage result = QxSvgFilterComposite(source, shadow, SvgCompositeOperator::Over, nullptr);
//     result.ToSpace(false);   // back to sRGB
//     QxSvgFilterColors(result, colors, alpha);
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CSvgRaster;

struct SvgFilterImage
{
    int width = 0, height = 0;
    // Premultiplied red, green, blue and alpha of each pixel, 0 to 1, rows
    // top-down.
    std::vector<float> pixels;
    // Whether the colours are in linear RGB (else sRGB).
    bool bLinear = false;

    SvgFilterImage() = default;
    // A transparent picture.
    SvgFilterImage(int w, int h, bool linear);
    // The colours taken into linear RGB (bLinear) or into sRGB.
    void ToSpace(bool linear);
    // Whether any pixel shows.
    bool IsEmpty() const;
};

// The picture a raster holds (in sRGB).
SvgFilterImage QxSvgFilterImageOf(const CSvgRaster& raster);

// The colours (red in the low byte, not premultiplied) and alpha (255
// opaque) of the picture, as CSvgRaster::GetColors gives them.
void QxSvgFilterColors(const SvgFilterImage& image, std::vector<DWORD>& colors, std::vector<BYTE>& alpha);

// The alpha alone, in black.
SvgFilterImage QxSvgFilterAlpha(const SvgFilterImage& in);

// A Gaussian blur of the deviations (pixels) on each axis, what lies past
// the picture's edge transparent: three box blurs of the width the
// deviation gives (from a deviation of 2 pixels), the Gaussian itself
// below that; a deviation of 0 leaves that axis as it is.
SvgFilterImage QxSvgFilterBlur(const SvgFilterImage& in, double deviationX, double deviationY);

// Moved by whole pixels, what comes in from past the edge transparent.
SvgFilterImage QxSvgFilterOffset(const SvgFilterImage& in, int dx, int dy);

// The whole picture in one colour (sRGB) at the opacity, in the space.
SvgFilterImage QxSvgFilterFlood(int width, int height, COLORREF color, double opacity, bool linear);

// Each pixel's colour and alpha (not premultiplied) through the 4 x 5
// matrix of rows red, green, blue, alpha: each row's first four terms
// times red, green, blue and alpha, and the fifth, held within 0 and 1.
SvgFilterImage QxSvgFilterColorMatrix(const SvgFilterImage& in, const double matrix[20]);

enum class SvgCompositeOperator { Over, In, Out, Atop, Xor, Arithmetic };

// in laid on in2 by the operator; arithmetic takes k1 to k4 from k.
SvgFilterImage QxSvgFilterComposite(const SvgFilterImage& in, const SvgFilterImage& in2, SvgCompositeOperator op,
                                    const double* k);

// The pictures laid over one another, the first at the bottom.
SvgFilterImage QxSvgFilterMerge(const std::vector<const SvgFilterImage*>& layers, int width, int height, bool linear);
