// The FILTER records of a PlaceObject3's filter list as plain values, and
// their encoder. The filters of effects/ keep what a filter is (its values
// and their curves over the object's life) and fill one of these records
// for the time of the frame being written; the encoder only writes the
// bytes: the FilterID, then the record's fields in the file's order, the
// flags last.
//
// Field forms: extents, distances and angles are written as 16.16 FIXED
// (QxWriteFilterFixed), a strength as 8.8 FIXED from its percentage, the
// convolution and colour matrix values as 32-bit floats, colours as RGBA.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <variant>
#include <vector>

class CExportSwf0;

// The FilterID byte that opens each record.
enum QxSwfFilterId : int
{
    kFilterDropShadow = 0,
    kFilterBlur = 1,
    kFilterGlow = 2,
    kFilterBevel = 3,
    kFilterGradientGlow = 4,
    kFilterConvolution = 5,
    kFilterColorMatrix = 6,
    kFilterGradientBevel = 7,
};

// A colour as the records write it: red, green, blue, alpha (255 opaque).
struct SwfFilterColor
{
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;
    BYTE alpha = 255;

    bool operator==(const SwfFilterColor&) const = default;
};

// The flag byte's fields that the shadow, glow and bevel kinds share. The
// number of passes is the quality (1 low, 2 medium, 3 high), kept to the
// width of its field (5 bits, 4 when the record has the on-top flag).
struct SwfFilterFlags
{
    bool inner = false;              // inner shadow or inner glow
    bool knockout = false;
    bool compositeSource = true;     // the object itself is drawn too
    int passes = 1;

    bool operator==(const SwfFilterFlags&) const = default;
};

// The fields the drop shadow, the bevel and the gradient kinds write after
// their colours, in the file's order, and their flags.
struct SwfFilterShadow
{
    double blurX = 0.0;              // pixels
    double blurY = 0.0;
    double angle = 0.0;              // radians
    double distance = 0.0;           // pixels
    int strengthPercent = 100;       // 100 is 1.0
    SwfFilterFlags flags;

    bool operator==(const SwfFilterShadow&) const = default;
};

struct SwfDropShadowFilter
{
    SwfFilterColor color;
    SwfFilterShadow shadow;

    bool operator==(const SwfDropShadowFilter&) const = default;
};

struct SwfBlurFilter
{
    double blurX = 0.0;              // pixels
    double blurY = 0.0;
    int passes = 1;                  // 5 bits, then 3 reserved bits of 0

    bool operator==(const SwfBlurFilter&) const = default;
};

struct SwfGlowFilter
{
    SwfFilterColor color;
    double blurX = 0.0;              // pixels
    double blurY = 0.0;
    int strengthPercent = 100;
    SwfFilterFlags flags;

    bool operator==(const SwfGlowFilter&) const = default;
};

// The bevel's two colours are written highlight first, then shadow.
struct SwfBevelFilter
{
    SwfFilterColor highlight;
    SwfFilterColor shadowColor;
    SwfFilterShadow shadow;
    bool onTop = false;

    bool operator==(const SwfBevelFilter&) const = default;
};

// One colour of a gradient filter and its ratio 0..255 along the gradient.
struct SwfFilterGradientStop
{
    SwfFilterColor color;
    int ratio = 0;

    bool operator==(const SwfFilterGradientStop&) const = default;
};

// The gradient glow and the gradient bevel share one layout. The record
// counts its colours in one byte: stops past the 255th are not written.
struct SwfGradientFilter
{
    bool bevel = false;              // FilterID 7, else 4
    std::vector<SwfFilterGradientStop> stops;
    SwfFilterShadow shadow;
    bool onTop = false;

    bool operator==(const SwfGradientFilter&) const = default;
};

// A columns x rows kernel, row by row (missing values are written as 0),
// with its divisor, bias, the colour past the edges and two flags.
struct SwfConvolutionFilter
{
    int columns = 3;
    int rows = 3;
    double divisor = 1.0;
    double bias = 0.0;
    std::vector<double> matrix;
    SwfFilterColor defaultColor{0, 0, 0, 0};
    bool clamp = false;
    bool preserveAlpha = true;

    bool operator==(const SwfConvolutionFilter&) const = default;
};

// The first four rows of a 5 x 5 colour matrix, row by row.
struct SwfColorMatrixFilter
{
    std::array<double, 20> matrix{};

    bool operator==(const SwfColorMatrixFilter&) const = default;
};

using SwfFilter = std::variant<SwfDropShadowFilter, SwfBlurFilter, SwfGlowFilter, SwfBevelFilter, SwfGradientFilter,
                               SwfConvolutionFilter, SwfColorMatrixFilter>;

// The FilterID a record is written with.
QxSwfFilterId QxFilterIdOf(const SwfFilter& filter);

// One FILTER record at the writer's position.
void QxWriteSwfFilter(CExportSwf0& writer, const SwfFilter& filter);

// The field forms, for the records and their callers: a value as 16.16
// FIXED (truncated toward zero, its magnitude held below 2^31); a
// percentage as 8.8 FIXED (percent x 2.56, truncated); a colour as RGBA.
void QxWriteFilterFixed(CExportSwf0& writer, double value);
void QxWriteFilterStrength(CExportSwf0& writer, int percent);
void QxWriteFilterColor(CExportSwf0& writer, const SwfFilterColor& color);
