// The picture operations of the SVG filters the import draws: pictures of
// premultiplied colour and alpha, in sRGB or in linear RGB, blurred, moved,
// flooded, put through a colour matrix or transfer functions, blended,
// eroded or dilated, tiled and laid over one another. The SVG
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

enum class SvgBlendMode { Normal, Multiply, Screen, Darken, Lighten };

// in blended onto in2 by the mode.
SvgFilterImage QxSvgFilterBlend(const SvgFilterImage& in, const SvgFilterImage& in2, SvgBlendMode mode);

// A transfer function of one channel (not premultiplied): identity, a table
// of values between which it runs straight, steps of a discrete table,
// slope times the value plus intercept, or amplitude times the value to
// the exponent plus offset; what it gives is held within 0 and 1.
struct SvgTransferFunction
{
    enum class Type { Identity, Table, Discrete, Linear, Gamma } type = Type::Identity;
    std::vector<double> table;
    double slope = 1.0, intercept = 0.0;
    double amplitude = 1.0, exponent = 1.0, offset = 0.0;
};

// Each pixel's red, green, blue and alpha through their functions.
SvgFilterImage QxSvgFilterComponentTransfer(const SvgFilterImage& in, const SvgTransferFunction functions[4]);

// Each channel the least (erode) or the most (dilate) of the pixels within
// the radii (whole pixels) on each side, the window taken within the
// picture.
SvgFilterImage QxSvgFilterMorphology(const SvgFilterImage& in, int radiusX, int radiusY, bool bDilate);

// The pixels of the rectangle (left, top, width, height, in whole pixels
// within the picture) repeated both ways over the whole picture, the
// rectangle where it was.
SvgFilterImage QxSvgFilterTile(const SvgFilterImage& in, int left, int top, int width, int height);
