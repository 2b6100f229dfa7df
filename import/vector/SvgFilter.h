// The picture operations of the SVG filters the import draws: pictures of
// premultiplied colour and alpha, in sRGB or in linear RGB, blurred, moved,
// flooded, put through a colour matrix, transfer functions or a
// convolution, blended, eroded or dilated, tiled, displaced, lit and laid
// over one another, and noise made. The SVG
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

// How a primitive reads past its input's edge: transparent, the edge's
// pixels repeated outward, or the picture from the other side.
enum class SvgEdgeMode { None, Duplicate, Wrap };

// The same blur of the pixels of the rectangle (left, top, width, height,
// within the picture) alone, what lies past its edges read as the mode
// says; nothing outside it.
SvgFilterImage QxSvgFilterBlurWithin(const SvgFilterImage& in, double deviationX, double deviationY,
                                     SvgEdgeMode mode, const int rect[4]);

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

enum class SvgBlendMode
{
    Normal,
    Multiply,
    Screen,
    Darken,
    Lighten,
    Overlay,
    ColorDodge,
    ColorBurn,
    HardLight,
    SoftLight,
    Difference,
    Exclusion,
    Hue,
    Saturation,
    Color,
    Luminosity
};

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

// A convolution by the kernel of orderX x orderY weights (rows top-down),
// its target at (targetX, targetY): each pixel the sum of its neighbours
// by the kernel turned half round, over the divisor, plus the bias (times
// the alpha); past the rectangle's edges (left, top, width, height) read
// as the mode says, nothing outside it. With bPreserveAlpha the colours
// alone (not premultiplied) and the alpha as it was.
struct SvgConvolution
{
    int orderX = 3, orderY = 3;
    std::vector<double> kernel;
    double divisor = 1.0, bias = 0.0;
    int targetX = 1, targetY = 1;
    SvgEdgeMode edge = SvgEdgeMode::Duplicate;
    bool bPreserveAlpha = false;
};
SvgFilterImage QxSvgFilterConvolve(const SvgFilterImage& in, const SvgConvolution& c, const int rect[4]);

// Each pixel of in taken from the place that in2's channels (0 red to 3
// alpha, not premultiplied) move it to: by scale times the channel less a
// half, in pixels on each axis (the scale's matrix of pixels per unit);
// nothing from past the picture.
SvgFilterImage QxSvgFilterDisplace(const SvgFilterImage& in, const SvgFilterImage& in2, const double scale[4],
                                   int channelX, int channelY);

// Perlin's noise as turbulence (the sum of its magnitudes) or fractal noise,
// of the base frequencies and octaves, in each channel. Each pixel at the
// point of the element's units that toUnits (a 2 x 3 matrix) gives its
// corner; with bStitch the frequencies fit the tile (left, top, width,
// height in those units) so that it repeats without a seam.
struct SvgTurbulence
{
    double frequencyX = 0.0, frequencyY = 0.0;
    int octaves = 1;
    double seed = 0.0;
    bool bFractal = false;
    bool bStitch = false;
    double tile[4] = {};
};
SvgFilterImage QxSvgFilterTurbulence(int width, int height, const SvgTurbulence& t, const double toUnits[6],
                                     bool linear);

// A light that shines on the surface the alpha of a picture makes: from
// afar (azimuth and elevation, in degrees), from a point, or from a point
// towards another within a cone (spot). Points are in the picture's
// pixels, heights in pixels too.
struct SvgLight
{
    enum class Type { Distant, Point, Spot } type = Type::Distant;
    double azimuth = 0.0, elevation = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    double atX = 0.0, atY = 0.0, atZ = 0.0;
    double spotExponent = 1.0;
    double coneAngle = 0.0;
    bool bCone = false;
};

// The surface of in's alpha times surfaceScale lit in the colour (sRGB):
// diffusely by the constant (an opaque picture), or as a highlight by the
// constant and exponent (alpha the brightest channel).
SvgFilterImage QxSvgFilterLighting(const SvgFilterImage& in, const SvgLight& light, COLORREF color,
                                   double surfaceScale, bool bSpecular, double constant, double exponent);
