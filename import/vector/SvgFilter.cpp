/*
 * Computes the primitives of SVG filters on pictures of four floats a pixel, red, green, blue and
 * alpha, the colours premultiplied by the alpha. A raster comes in through QxSvgFilterImageOf,
 * passes from primitive to primitive as new pictures that leave their inputs untouched, and goes
 * out as bytes through QxSvgFilterColors. Premultiplied values are averaged and composited as they
 * are, while curves, matrices and hue blends divide the alpha out first and multiply the new one
 * back in. The flag bLinear tells whether the colours are linear light or sRGB; primitives do not
 * compare the flags of two inputs, so the caller brings them to one space with ToSpace beforehand.
 * Blurs and convolutions held to a rectangle cut it out, work on that part and paste it back, so
 * that their edge modes act at the rectangle's own edges.
 */
#include "import/vector/SvgFilter.h"

#include "import/vector/SvgRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// The sRGB curve to linear light, a straight piece near black and a power above it: 0.5 gives
// about 0.214. The value must not be premultiplied, as the curve is not proportional.
float FilterToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The inverse of FilterToLinear; its threshold is the other's carried over, 0.04045 / 12.92 =
// 0.0031308, so a value goes back by the piece it came by.
float FilterToSrgb(float c)
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// One line of pixels (count of them, stride floats apart) averaged over the
// window from lo before each pixel to hi after it, what lies past the ends
// transparent.
void FilterBoxLine(const float* in, float* out, int count, int stride, int lo, int hi)
{
    // The divisor stays the full window even where the window hangs over an end, so edges fade
    // out: with lo = hi = 1 the end pixel of an opaque line gets 2/3.
    const float share = 1.0f / static_cast<float>(lo + hi + 1);
    // A running sum makes the cost independent of the window's width. It is kept in double because
    // each pixel is added and later subtracted again, and float rounding would pile up along a
    // long line.
    double sum[4] = {0, 0, 0, 0};
    // The window of pixel 0 reaches hi pixels ahead; those before the line count as nothing and
    // are not added.
    for (int i = 0; i <= hi && i < count; ++i)
        for (int k = 0; k < 4; ++k)
            sum[k] += in[static_cast<size_t>(i) * stride + k];
    for (int x = 0; x < count; ++x) {
        float* o = out + static_cast<size_t>(x) * stride;
        for (int k = 0; k < 4; ++k)
            o[k] = static_cast<float>(sum[k]) * share;
        // Moves the window on to x + 1: with lo = hi = 1 at x = 3, pixel 5 enters and pixel 2
        // leaves. The leaving pixel is read after its place in the output was written, so in and
        // out must be different buffers.
        const int enter = x + hi + 1, leave = x - lo;
        if (enter < count)
            for (int k = 0; k < 4; ++k)
                sum[k] += in[static_cast<size_t>(enter) * stride + k];
        if (leave >= 0)
            for (int k = 0; k < 4; ++k)
                sum[k] -= in[static_cast<size_t>(leave) * stride + k];
    }
}

// One line weighed by the kernel (weights of offsets -radius to radius).
void FilterKernelLine(const float* in, float* out, int count, int stride, const std::vector<float>& kernel)
{
    // The kernel has an odd number of weights, the middle one for the pixel itself.
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int x = 0; x < count; ++x) {
        float sum[4] = {0, 0, 0, 0};
        // Weights that fall past the ends are dropped and the rest not scaled up, which fades the
        // edges just as FilterBoxLine does.
        const int from = std::max(0, x - radius), to = std::min(count - 1, x + radius);
        for (int i = from; i <= to; ++i) {
            const float w = kernel[static_cast<size_t>(i - x + radius)];
            const float* p = in + static_cast<size_t>(i) * stride;
            for (int k = 0; k < 4; ++k)
                sum[k] += p[k] * w;
        }
        float* o = out + static_cast<size_t>(x) * stride;
        for (int k = 0; k < 4; ++k)
            o[k] = sum[k];
    }
}

// Where a line of count pixels reads at i past its ends: -1 for nothing.
int FilterEdgeIndex(int i, int count, SvgEdgeMode mode)
{
    if (i >= 0 && i < count)
        return i;
    switch (mode) {
    case SvgEdgeMode::None: return -1;
    // Needs a count of at least 1, as the clamp has no valid range otherwise; the blur and the
    // convolution turn empty pictures away before they get here.
    case SvgEdgeMode::Duplicate: return std::clamp(i, 0, count - 1);
    // The remainder of a negative number is negative in C++, hence the second step: for i = -7 and
    // count = 5, -7 % 5 is -2, and -2 + 5 gives 3.
    case SvgEdgeMode::Wrap: return (i % count + count) % count;
    }
    return -1;
}

// FilterBoxLine with what lies past the ends read as the mode says.
void FilterBoxLineEdges(const float* in, float* out, int count, int stride, int lo, int hi, SvgEdgeMode mode)
{
    const float share = 1.0f / static_cast<float>(lo + hi + 1);
    double sum[4] = {0, 0, 0, 0};
    // A pixel enters and leaves through the same index mapping, so exactly what was added is later
    // taken off, even where several window places read the same edge pixel.
    const auto add = [&](int i, double sign) {
        const int at = FilterEdgeIndex(i, count, mode);
        if (at >= 0)
            for (int k = 0; k < 4; ++k)
                sum[k] += sign * in[static_cast<size_t>(at) * stride + k];
    };
    // Starts at -lo, not at 0, because places before the line can carry colour here.
    for (int i = -lo; i <= hi; ++i)
        add(i, 1.0);
    for (int x = 0; x < count; ++x) {
        float* o = out + static_cast<size_t>(x) * stride;
        for (int k = 0; k < 4; ++k)
            o[k] = static_cast<float>(sum[k]) * share;
        add(x + hi + 1, 1.0);
        add(x - lo, -1.0);
    }
}

// FilterKernelLine with what lies past the ends read as the mode says.
void FilterKernelLineEdges(const float* in, float* out, int count, int stride, const std::vector<float>& kernel,
                           SvgEdgeMode mode)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int x = 0; x < count; ++x) {
        float sum[4] = {0, 0, 0, 0};
        for (int i = x - radius; i <= x + radius; ++i) {
            const int at = FilterEdgeIndex(i, count, mode);
            // A place that reads nothing loses its weight; the others are not raised to make up
            // for it.
            if (at < 0)
                continue;
            const float w = kernel[static_cast<size_t>(i - x + radius)];
            const float* p = in + static_cast<size_t>(at) * stride;
            for (int k = 0; k < 4; ++k)
                sum[k] += p[k] * w;
        }
        float* o = out + static_cast<size_t>(x) * stride;
        for (int k = 0; k < 4; ++k)
            o[k] = sum[k];
    }
}

// The picture blurred along one axis (bRows: along its rows), what lies
// past its edges read as the mode says.
void FilterBlurAxis(SvgFilterImage& image, double deviation, bool bRows, SvgEdgeMode mode = SvgEdgeMode::None)
{
    // Written as a negated comparison so that a deviation that is no number is turned away too. A
    // deviation of 0 leaves this axis unblurred while the other may still be blurred.
    if (!(deviation > 0.0) || image.pixels.empty())
        return;
    // Past a few times the picture's size a wider blur spreads it thinner
    // still, and no more than that is taken.
    deviation = std::min(deviation, 4.0 * (image.width + image.height));
    // One pair of line routines serves both directions. Along rows, neighbours lie 4 floats apart
    // and lines a whole row apart; along columns the two distances change places.
    const int lines = bRows ? image.height : image.width;
    const int count = bRows ? image.width : image.height;
    const int stride = bRows ? 4 : image.width * 4;
    const size_t lineStep = bRows ? static_cast<size_t>(image.width) * 4 : 4;
    std::vector<float> other(image.pixels.size());
    float* a = image.pixels.data();
    float* b = other.data();
    if (deviation >= 2.0) {
        // Three box blurs of the width d: centred when d is odd; when it is
        // even the first two centred on the edge before and after the
        // pixel, the third one wider and centred.
        const int d = static_cast<int>(std::floor(deviation * 3.0 * std::sqrt(2.0 * 3.14159265358979323846) / 4.0 + 0.5));
        const int h = d / 2;
        const bool bOdd = d % 2 != 0;
        const int windows[3][2] = {{h, bOdd ? h : h - 1}, {bOdd ? h : h - 1, h}, {h, h}};
        for (const auto& w : windows) {
            for (int line = 0; line < lines; ++line)
                if (mode == SvgEdgeMode::None)
                    FilterBoxLine(a + line * lineStep, b + line * lineStep, count, stride, w[0], w[1]);
                else
                    FilterBoxLineEdges(a + line * lineStep, b + line * lineStep, count, stride, w[0], w[1], mode);
            // After the swap a is the newest result and b the buffer to overwrite next.
            std::swap(a, b);
        }
    } else {
        const int radius = static_cast<int>(std::ceil(deviation * 3.0));
        std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
        double total = 0.0;
        // The total adds up the weights as rounded to float, the very numbers that are divided
        // next.
        for (int i = -radius; i <= radius; ++i)
            total += kernel[static_cast<size_t>(i + radius)] =
                static_cast<float>(std::exp(-(i * i) / (2.0 * deviation * deviation)));
        // Makes the weights sum to 1, so that an evenly coloured area keeps its value.
        for (float& w : kernel)
            w = static_cast<float>(w / total);
        for (int line = 0; line < lines; ++line)
            if (mode == SvgEdgeMode::None)
                FilterKernelLine(a + line * lineStep, b + line * lineStep, count, stride, kernel);
            else
                FilterKernelLineEdges(a + line * lineStep, b + line * lineStep, count, stride, kernel, mode);
        std::swap(a, b);
    }
    // Three swaps or one leave the result in the second buffer; exchanging the vectors hands it to
    // the picture without a copy.
    if (a != image.pixels.data())
        image.pixels.swap(other);
}

} // namespace

// Makes a transparent black picture. Negative sizes count as 0, and the sizes are widened before
// they are multiplied so that the product does not overflow an int.
SvgFilterImage::SvgFilterImage(int w, int h, bool linear)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4, 0.0f), bLinear(linear)
{
}

// Converts the colours in place and leaves alpha alone; nothing happens when the picture is in the
// wanted space already.
void SvgFilterImage::ToSpace(bool linear)
{
    if (linear == bLinear)
        return;
    bLinear = linear;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const float a = pixels[i + 3];
        // A transparent pixel has no colour to convert, and dividing by its alpha would fail.
        if (a <= 0.0f)
            continue;
        // The curve must see the plain colour: 0.25 under alpha 0.5 is 0.5, which becomes 0.214
        // and is stored as 0.107. Converting 0.25 itself would give 0.051, far too dark.
        for (int k = 0; k < 3; ++k) {
            const float c = std::clamp(pixels[i + k] / a, 0.0f, 1.0f);
            pixels[i + k] = (linear ? FilterToLinear(c) : FilterToSrgb(c)) * a;
        }
    }
}

// A picture counts as empty when its alphas would all round to the byte 0, hence the threshold of
// half a byte step. One without pixels is empty too.
bool SvgFilterImage::IsEmpty() const
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > 0.5f / 255.0f)
            return false;
    return true;
}

// Takes over the raster's floats as they are; bLinear keeps the value a default-made picture has,
// so the pixels must be in that space.
SvgFilterImage QxSvgFilterImageOf(const CSvgRaster& raster)
{
    SvgFilterImage image;
    image.width = raster.GetWidth();
    image.height = raster.GetHeight();
    image.pixels = raster.GetPixels();
    return image;
}

// Gives plain colours with red in the lowest byte, as a COLORREF has them, and the alpha apart. No
// colour space is converted here, so a linear picture has to go through ToSpace(false) first.
void QxSvgFilterColors(const SvgFilterImage& image, std::vector<DWORD>& colors, std::vector<BYTE>& alpha)
{
    const size_t n = static_cast<size_t>(image.width) * image.height;
    colors.assign(n, 0);
    alpha.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float* p = image.pixels.data() + i * 4;
        const float a = std::min(p[3], 1.0f);
        // Adding a half before the cast rounds to the nearest byte: an alpha of 0.5 gives 128.
        alpha[i] = static_cast<BYTE>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        if (a <= 0.0f)
            continue;
        // The clamp catches colours that lie slightly above their alpha; a red of 0.25 under alpha
        // 0.5 gives 128.
        auto channel = [&](float v) { return static_cast<DWORD>(std::clamp(v / a * 255.0f + 0.5f, 0.0f, 255.0f)); };
        colors[i] = channel(p[0]) | channel(p[1]) << 8 | channel(p[2]) << 16;
    }
}

// Copies just every fourth float: the new picture is zeroed, so the colours stay black.
SvgFilterImage QxSvgFilterAlpha(const SvgFilterImage& in)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (size_t i = 3; i < in.pixels.size(); i += 4)
        out.pixels[i] = in.pixels[i];
    return out;
}

// A Gaussian separates into its axes, so blurring the rows and then the columns of that result
// equals the two-dimensional blur at far less cost.
SvgFilterImage QxSvgFilterBlur(const SvgFilterImage& in, double deviationX, double deviationY)
{
    SvgFilterImage out = in;
    FilterBlurAxis(out, deviationX, true);
    FilterBlurAxis(out, deviationY, false);
    return out;
}

namespace {

// The rectangle (left, top, width, height) held within the picture.
bool FilterWithin(const SvgFilterImage& in, const int rect[4], int r[4])
{
    // Limits the corners first and derives the size from them: left -10 and width 30 in a picture
    // 100 wide become 0 and 20. Negative sizes count as 0, and the return value is false when
    // nothing is left.
    r[0] = std::clamp(rect[0], 0, in.width);
    r[1] = std::clamp(rect[1], 0, in.height);
    r[2] = std::clamp(rect[0] + std::max(rect[2], 0), r[0], in.width) - r[0];
    r[3] = std::clamp(rect[1] + std::max(rect[3], 0), r[1], in.height) - r[1];
    return r[2] > 0 && r[3] > 0;
}

// The pixels of the rectangle as a picture of their own, and back.
SvgFilterImage FilterCut(const SvgFilterImage& in, const int r[4])
{
    // The rectangle must come from FilterWithin, as rows are copied without a further check.
    SvgFilterImage out(r[2], r[3], in.bLinear);
    for (int y = 0; y < r[3]; ++y) {
        const float* p = in.pixels.data() + (static_cast<size_t>(y + r[1]) * in.width + r[0]) * 4;
        std::copy(p, p + static_cast<size_t>(r[2]) * 4, out.pixels.data() + static_cast<size_t>(y) * r[2] * 4);
    }
    return out;
}

SvgFilterImage FilterPasted(const SvgFilterImage& part, const int r[4], int width, int height)
{
    // Everything outside the rectangle stays transparent. The width and height must be those the
    // rectangle was limited to.
    SvgFilterImage out(width, height, part.bLinear);
    for (int y = 0; y < r[3]; ++y) {
        const float* p = part.pixels.data() + static_cast<size_t>(y) * r[2] * 4;
        std::copy(p, p + static_cast<size_t>(r[2]) * 4,
                  out.pixels.data() + (static_cast<size_t>(y + r[1]) * width + r[0]) * 4);
    }
    return out;
}

} // namespace

SvgFilterImage QxSvgFilterBlurWithin(const SvgFilterImage& in, double deviationX, double deviationY,
                                     SvgEdgeMode mode, const int rect[4])
{
    int r[4];
    // A rectangle that misses the picture gives a transparent result, not the unblurred input.
    if (!FilterWithin(in, rect, r))
        return SvgFilterImage(in.width, in.height, in.bLinear);
    // Cutting first keeps colour outside the rectangle from bleeding in, and lets Duplicate and
    // Wrap repeat the rectangle's edge pixels instead of the picture's.
    SvgFilterImage part = FilterCut(in, r);
    FilterBlurAxis(part, deviationX, true, mode);
    FilterBlurAxis(part, deviationY, false, mode);
    return FilterPasted(part, r, in.width, in.height);
}

SvgFilterImage QxSvgFilterOffset(const SvgFilterImage& in, int dx, int dy)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (int y = 0; y < in.height; ++y) {
        // Works backwards from each output pixel to the one that lands there: with dx = 3, column
        // 5 reads column 2, and columns 0 to 2 stay transparent. What moves past an edge is lost.
        const int from = y - dy;
        if (from < 0 || from >= in.height)
            continue;
        for (int x = 0; x < in.width; ++x) {
            const int fx = x - dx;
            if (fx < 0 || fx >= in.width)
                continue;
            const float* p = in.pixels.data() + (static_cast<size_t>(from) * in.width + fx) * 4;
            std::copy(p, p + 4, out.pixels.data() + (static_cast<size_t>(y) * in.width + x) * 4);
        }
    }
    return out;
}

SvgFilterImage QxSvgFilterFlood(int width, int height, COLORREF color, double opacity, bool linear)
{
    SvgFilterImage out(width, height, linear);
    const float a = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
    float c[3] = {GetRValue(color) / 255.0f, GetGValue(color) / 255.0f, GetBValue(color) / 255.0f};
    // The colour is given in sRGB, so it is brought to linear light where asked for, and that
    // before the opacity is multiplied in.
    for (float& v : c)
        v = (linear ? FilterToLinear(v) : v) * a;
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        out.pixels[i] = c[0];
        out.pixels[i + 1] = c[1];
        out.pixels[i + 2] = c[2];
        out.pixels[i + 3] = a;
    }
    return out;
}

SvgFilterImage QxSvgFilterColorMatrix(const SvgFilterImage& in, const double matrix[20])
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (size_t i = 0; i < in.pixels.size(); i += 4) {
        const float* p = in.pixels.data() + i;
        const double a = p[3];
        // The matrix works on plain colours. A transparent pixel goes in as black with alpha 0
        // instead of being skipped, since the constant column can make it visible.
        const double c[4] = {a > 0 ? p[0] / a : 0.0, a > 0 ? p[1] / a : 0.0, a > 0 ? p[2] / a : 0.0, a};
        double v[4];
        for (int row = 0; row < 4; ++row) {
            const double* m = matrix + row * 5;
            // Four rows of five: the factors of red, green, blue and alpha, then a constant. The
            // last row 0 0 0 0 1, for one, makes the whole picture opaque.
            v[row] = std::clamp(m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3] * c[3] + m[4], 0.0, 1.0);
        }
        float* o = out.pixels.data() + i;
        // Multiplied by the new alpha, not the old one; both are clamped already, so no colour can
        // exceed it.
        for (int k = 0; k < 3; ++k)
            o[k] = static_cast<float>(v[k] * v[3]);
        o[3] = static_cast<float>(v[3]);
    }
    return out;
}

namespace {

// The two inputs' pixels taken pairwise (premultiplied RGBA), each pair
// giving the output's pixel at its place.
template <class Combine>
SvgFilterImage CombinedPixels(const SvgFilterImage& in, const SvgFilterImage& in2, Combine combine)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    // Pixels are paired by their place in the arrays, so both pictures need the same width for the
    // pairs to match. Where the second has fewer pixels, the rest of the output stays transparent.
    const size_t n = std::min(in.pixels.size(), in2.pixels.size());
    for (size_t i = 0; i < n; i += 4)
        combine(in.pixels.data() + i, in2.pixels.data() + i, out.pixels.data() + i);
    return out;
}

} // namespace

SvgFilterImage QxSvgFilterComposite(const SvgFilterImage& in, const SvgFilterImage& in2, SvgCompositeOperator op,
                                    const double* k)
{
    // With premultiplied input one formula serves colours and alpha alike. An alpha of 0.5 over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1. The factors k are read for Arithmetic alone and may be
    // null otherwise.
    return CombinedPixels(in, in2, [op, k](const float* A, const float* B, float* o) {
        const float aa = A[3], ab = B[3];
        for (int c = 0; c < 4; ++c) {
            switch (op) {
            case SvgCompositeOperator::Over: o[c] = A[c] + B[c] * (1.0f - aa); break;
            case SvgCompositeOperator::In: o[c] = A[c] * ab; break;
            case SvgCompositeOperator::Out: o[c] = A[c] * (1.0f - ab); break;
            case SvgCompositeOperator::Atop: o[c] = A[c] * ab + B[c] * (1.0f - aa); break;
            case SvgCompositeOperator::Xor: o[c] = A[c] * (1.0f - ab) + B[c] * (1.0f - aa); break;
            case SvgCompositeOperator::Arithmetic:
                o[c] = static_cast<float>(
                    std::clamp(k[0] * A[c] * B[c] + k[1] * A[c] + k[2] * B[c] + k[3], 0.0, 1.0));
                break;
            }
        }
        // The free factors can push a colour above its alpha: with k[1] = 1 and k[2] = -1, colour
        // 1 less 0.2 is 0.8 while alpha 1 less 0.5 is 0.5, so the colour is cut to 0.5. This needs
        // a loop of its own, because o[3] is computed last.
        if (op == SvgCompositeOperator::Arithmetic)
            for (int c = 0; c < 3; ++c)
                o[c] = std::min(o[c], o[3]);
    });
}

SvgFilterImage QxSvgFilterMerge(const std::vector<const SvgFilterImage*>& layers, int width, int height, bool linear)
{
    SvgFilterImage out(width, height, linear);
    // The first layer lies at the bottom and each later one is composited over what is there. No
    // layers give a transparent picture. Layers are taken to be in the space the flag names, and
    // their pointers must not be null.
    for (const SvgFilterImage* pLayer : layers) {
        const size_t n = std::min(out.pixels.size(), pLayer->pixels.size());
        for (size_t i = 0; i < n; i += 4) {
            const float* A = pLayer->pixels.data() + i;
            float* o = out.pixels.data() + i;
            for (int c = 0; c < 4; ++c)
                o[c] = A[c] + o[c] * (1.0f - A[3]);
        }
    }
    return out;
}

namespace {

// The blend function of a mode that treats each colour channel alone, of
// the backdrop's channel b and the source's s (not premultiplied).
float FilterSeparableBlend(SvgBlendMode mode, float b, float s)
{
    // Multiplies by the doubled source up to 0.5 and screens above it: for b = 0.5, a source of
    // 0.25 gives 0.25 and one of 0.75 gives 0.75.
    const auto hardLight = [](float b, float s) {
        return s <= 0.5f ? b * 2.0f * s : b + (2.0f * s - 1.0f) - b * (2.0f * s - 1.0f);
    };
    switch (mode) {
    // Overlay is hard light with the two swapped, so the backdrop decides between multiplying and
    // screening.
    case SvgBlendMode::Overlay: return hardLight(s, b);
    // The order of the tests settles the cases that would divide by zero: a black backdrop stays
    // black even under a white source, and after that a white source gives white.
    case SvgBlendMode::ColorDodge: return b <= 0.0f ? 0.0f : s >= 1.0f ? 1.0f : std::min(1.0f, b / (1.0f - s));
    case SvgBlendMode::ColorBurn:
        // The mirror of ColorDodge: a white backdrop stays white even under black, and only then
        // does a black source give black.
        return b >= 1.0f ? 1.0f : s <= 0.0f ? 0.0f : 1.0f - std::min(1.0f, (1.0f - b) / s);
    case SvgBlendMode::HardLight: return hardLight(b, s);
    case SvgBlendMode::SoftLight: {
        if (s <= 0.5f)
            return b - (1.0f - 2.0f * s) * b * (1.0f - b);
        // The two pieces meet at b = 0.25, where both give 0.5.
        const float d = b <= 0.25f ? ((16.0f * b - 12.0f) * b + 4.0f) * b : std::sqrt(b);
        return b + (2.0f * s - 1.0f) * (d - b);
    }
    case SvgBlendMode::Difference: return std::fabs(b - s);
    case SvgBlendMode::Exclusion: return b + s - 2.0f * b * s;
    // Returns the source for a mode not listed; the four hue and luminosity modes mix channels and
    // are worked out in QxSvgFilterBlend.
    default: return s;
    }
}

// The weights sum to 1, so adding d to each channel raises the luminosity by exactly d, which
// FilterSetLum relies on.
float FilterLum(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

// The colour moved to the luminosity, its channels brought back within 0
// and 1 about it.
void FilterSetLum(float c[3], float l)
{
    const float d = l - FilterLum(c);
    for (int k = 0; k < 3; ++k)
        c[k] += d;
    const float lum = FilterLum(c);
    const float n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
    // Pulls the channels towards the luminosity, which itself stays put. Red (1, 0, 0) moved to
    // 0.8 becomes (1.5, 0.5, 0.5) and is drawn in to (1, 0.714, 0.714), whose luminosity is 0.8
    // again. The second test in each condition avoids dividing by zero for a grey.
    for (int k = 0; k < 3; ++k) {
        if (n < 0.0f && lum - n > 0.0f)
            c[k] = lum + (c[k] - lum) * lum / (lum - n);
        if (x > 1.0f && x - lum > 0.0f)
            c[k] = lum + (c[k] - lum) * (1.0f - lum) / (x - lum);
    }
}

float FilterSat(const float c[3]) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

// The colour given the saturation, its hue kept.
void FilterSetSat(float c[3], float sat)
{
    // Sorts the channels' indices, not their values, so that the references below write back into
    // the right channels.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return c[a] < c[b]; });
    float& lo = c[order[0]];
    float& mid = c[order[1]];
    float& hi = c[order[2]];
    // Spreads the channels from 0 to the saturation: (0.2, 0.6, 1.0) at 0.4 becomes (0, 0.2, 0.4).
    // The middle is computed first because it needs the old ends. A grey has no hue to keep and
    // becomes black.
    if (hi > lo) {
        mid = (mid - lo) * sat / (hi - lo);
        hi = sat;
    } else {
        mid = hi = 0.0f;
    }
    lo = 0.0f;
}

} // namespace

SvgFilterImage QxSvgFilterBlend(const SvgFilterImage& in, const SvgFilterImage& in2, SvgBlendMode mode)
{
    // The order of the enum picks the path: the modes up to Lighten have formulas for
    // premultiplied colours, those after it need plain ones. A mode added before Lighten needs a
    // case in the second switch, or its colours stay 0.
    if (mode > SvgBlendMode::Lighten)
        return CombinedPixels(in, in2, [mode](const float* A, const float* B, float* o) {
            // The source (in) over the backdrop (in2), where both show the
            // mode's blend of their colours.
            const float qa = A[3], qb = B[3];
            float s[3], b[3], mixed[3];
            for (int c = 0; c < 3; ++c) {
                s[c] = qa > 0.0f ? std::clamp(A[c] / qa, 0.0f, 1.0f) : 0.0f;
                b[c] = qb > 0.0f ? std::clamp(B[c] / qb, 0.0f, 1.0f) : 0.0f;
            }
            switch (mode) {
            case SvgBlendMode::Hue:
                // The saturation is set before the luminosity, because FilterSetSat moves the
                // darkest channel to 0 and so changes the luminosity that FilterSetLum then puts
                // right.
                std::copy(s, s + 3, mixed);
                FilterSetSat(mixed, FilterSat(b));
                FilterSetLum(mixed, FilterLum(b));
                break;
            case SvgBlendMode::Saturation:
                std::copy(b, b + 3, mixed);
                FilterSetSat(mixed, FilterSat(s));
                FilterSetLum(mixed, FilterLum(b));
                break;
            case SvgBlendMode::Color:
                std::copy(s, s + 3, mixed);
                FilterSetLum(mixed, FilterLum(b));
                break;
            case SvgBlendMode::Luminosity:
                std::copy(b, b + 3, mixed);
                FilterSetLum(mixed, FilterLum(s));
                break;
            default:
                for (int c = 0; c < 3; ++c)
                    mixed[c] = FilterSeparableBlend(mode, b[c], s[c]);
            }
            o[3] = qa + qb - qa * qb;
            // Three shares add up: the source where the backdrop is clear, the backdrop where the
            // source is clear, and the blend where both show. With both alphas 0.5 each share
            // weighs 0.25, matching the alpha of 0.75.
            for (int c = 0; c < 3; ++c)
                o[c] = std::clamp(A[c] * (1.0f - qb) + B[c] * (1.0f - qa) + qa * qb * std::clamp(mixed[c], 0.0f, 1.0f),
                                  0.0f, o[3]);
        });
    return CombinedPixels(in, in2, [mode](const float* A, const float* B, float* o) {
        const float qa = A[3], qb = B[3];
        for (int c = 0; c < 3; ++c) {
            const float ca = A[c], cb = B[c];
            switch (mode) {
            case SvgBlendMode::Normal: o[c] = (1.0f - qa) * cb + ca; break;
            case SvgBlendMode::Multiply: o[c] = (1.0f - qa) * cb + (1.0f - qb) * ca + ca * cb; break;
            case SvgBlendMode::Screen: o[c] = cb + ca - ca * cb; break;
            // Darken takes the smaller of the two stacking orders, source over backdrop and
            // backdrop over source, channel by channel; Lighten takes the larger.
            case SvgBlendMode::Darken: o[c] = std::min((1.0f - qa) * cb + ca, (1.0f - qb) * ca + cb); break;
            case SvgBlendMode::Lighten: o[c] = std::max((1.0f - qa) * cb + ca, (1.0f - qb) * ca + cb); break;
            }
        }
        o[3] = 1.0f - (1.0f - qa) * (1.0f - qb);
        // Keeps rounding from lifting a colour above its alpha.
        for (int c = 0; c < 3; ++c)
            o[c] = std::clamp(o[c], 0.0f, o[3]);
    });
}

namespace {

double FilterTransfer(const SvgTransferFunction& f, double c)
{
    const size_t n = f.table.size();
    switch (f.type) {
    case SvgTransferFunction::Type::Identity: return c;
    case SvgTransferFunction::Type::Table: {
        // An empty table leaves the value as it was, and a single entry is returned for any input;
        // the interpolation below needs at least two.
        if (n == 0)
            return c;
        if (n == 1)
            return f.table[0];
        // The n entries bound n - 1 intervals. With the table 0, 1, 0 an input of 0.75 lies at
        // 1.5, so k = 1 and the result is 0.5. Capping k at n - 2 lets an input of 1 end on the
        // last entry without reading past it.
        const double at = c * static_cast<double>(n - 1);
        const size_t k = std::min(static_cast<size_t>(std::max(at, 0.0)), n - 2);
        return f.table[k] + (at - static_cast<double>(k)) * (f.table[k + 1] - f.table[k]);
    }
    case SvgTransferFunction::Type::Discrete: {
        if (n == 0)
            return c;
        // Here the n entries are steps of equal width: with four of them 0.5 picks entry 2. An
        // input of 1 would pick entry n and is held at the last.
        const size_t k = std::min(static_cast<size_t>(std::max(c * static_cast<double>(n), 0.0)), n - 1);
        return f.table[k];
    }
    case SvgTransferFunction::Type::Linear: return f.slope * c + f.intercept;
    // A negative exponent gives infinity at 0; the caller turns results that are not finite into
    // 0.
    case SvgTransferFunction::Type::Gamma: return f.amplitude * std::pow(c, f.exponent) + f.offset;
    }
    return c;
}

} // namespace

SvgFilterImage QxSvgFilterComponentTransfer(const SvgFilterImage& in, const SvgTransferFunction functions[4])
{
    // Each function as a table of 256 steps of its input, which is what
    // the colours' bytes tell apart.
    constexpr int kSteps = 256;
    std::vector<float> lookup[4];
    for (int k = 0; k < 4; ++k) {
        // One entry more than there are steps, because the lookup also reads the next entry: an
        // input of 1 uses i = 255 with t = 1 and so reads entry 256.
        lookup[k].resize(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const double v = FilterTransfer(functions[k], static_cast<double>(i) / kSteps);
            // Tested before the clamp, as clamping would let a value that is no number through.
            lookup[k][static_cast<size_t>(i)] = static_cast<float>(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0);
        }
    }
    // Interpolates between neighbouring entries, so inputs finer than the steps still give a
    // smooth result.
    const auto apply = [&](int k, float c) {
        const float at = std::clamp(c, 0.0f, 1.0f) * kSteps;
        const int i = std::min(static_cast<int>(at), kSteps - 1);
        const float t = at - static_cast<float>(i);
        return lookup[k][static_cast<size_t>(i)] * (1.0f - t) + lookup[k][static_cast<size_t>(i) + 1] * t;
    };
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (size_t i = 0; i < in.pixels.size(); i += 4) {
        const float* p = in.pixels.data() + i;
        const float a = p[3];
        float* o = out.pixels.data() + i;
        // Function 3 shapes the alpha and is applied first, as the colours are looked up plain and
        // then multiplied by the new alpha. Transparent pixels take part as black and can become
        // visible.
        const float alpha = apply(3, a);
        for (int k = 0; k < 3; ++k)
            o[k] = apply(k, a > 0.0f ? p[k] / a : 0.0f) * alpha;
        o[3] = alpha;
    }
    return out;
}

SvgFilterImage QxSvgFilterMorphology(const SvgFilterImage& in, int radiusX, int radiusY, bool bDilate)
{
    SvgFilterImage out = in;
    if (in.pixels.empty())
        return out;
    // A window that reaches across the picture from any pixel has the same result as a wider one,
    // so larger radii are cut to the picture's size.
    radiusX = std::clamp(radiusX, 0, in.width);
    radiusY = std::clamp(radiusY, 0, in.height);
    std::vector<float> other(in.pixels.size());
    // Along the rows, then along the columns.
    for (int pass = 0; pass < 2; ++pass) {
        const bool bRows = pass == 0;
        const int radius = bRows ? radiusX : radiusY;
        if (radius == 0)
            continue;
        const int lines = bRows ? in.height : in.width, count = bRows ? in.width : in.height;
        const size_t stride = bRows ? 4 : static_cast<size_t>(in.width) * 4;
        const size_t lineStep = bRows ? static_cast<size_t>(in.width) * 4 : 4;
        // The window's extreme by a queue of the pixels that may yet be
        // one, in order: each pixel enters and leaves it once.
        std::vector<int> queue(static_cast<size_t>(count));
        for (int line = 0; line < lines; ++line) {
            const float* a = out.pixels.data() + line * lineStep;
            float* b = other.data() + line * lineStep;
            // Each channel takes its extreme by itself. Colours still cannot exceed their alpha,
            // because the largest or smallest of values below others is below the largest or
            // smallest of those.
            for (int k = 0; k < 4; ++k) {
                const auto at = [&](int i) { return a[static_cast<size_t>(i) * stride + k]; };
                // An equal value wins too: the newer pixel stays in the window longer, so the
                // older one can go.
                const auto beats = [&](float p, float q) { return bDilate ? p >= q : p <= q; };
                size_t head = 0, tail = 0;
                int entered = 0;
                for (int x = 0; x < count; ++x) {
                    // Takes in pixels up to x + radius: several at the start of the line, then at
                    // most one a step. The window ends with the line, so what lies outside the
                    // picture does not count as transparent and erosion does not eat in from its
                    // edges.
                    for (; entered < count && entered <= x + radius; ++entered) {
                        // Pixels the new one beats can never be the extreme again and are dropped
                        // from the back. Dilating 3, 1, 2 with radius 1: the 2 removes the 1, the
                        // 3 stays in front until it leaves, and the result is 3, 3, 2.
                        while (tail > head && beats(at(entered), at(queue[tail - 1])))
                            --tail;
                        queue[tail++] = entered;
                    }
                    // The queue cannot run empty here, since the pixel entered last is at its back
                    // and lies at x or beyond.
                    while (queue[head] < x - radius)
                        ++head;
                    b[static_cast<size_t>(x) * stride + k] = at(queue[head]);
                }
            }
        }
        // Hands the result to the picture, so that the columns' pass reads what the rows' pass
        // made.
        out.pixels.swap(other);
    }
    return out;
}

SvgFilterImage QxSvgFilterTile(const SvgFilterImage& in, int left, int top, int width, int height)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    left = std::clamp(left, 0, in.width);
    top = std::clamp(top, 0, in.height);
    width = std::min(width, in.width - left);
    height = std::min(height, in.height - top);
    // An empty tile has nothing to repeat and would make the remainder below divide by zero.
    if (width <= 0 || height <= 0)
        return out;
    // Finds the tile's pixel that repeats at v, on either side of it: for a tile from 10 with size
    // 4, v = 8 gives -2, then 2, so pixel 12. The second remainder is for negative distances.
    const auto wrap = [](int v, int from, int size) { return from + ((v - from) % size + size) % size; };
    for (int y = 0; y < in.height; ++y) {
        const int fy = wrap(y, top, height);
        for (int x = 0; x < in.width; ++x) {
            const float* p = in.pixels.data() + (static_cast<size_t>(fy) * in.width + wrap(x, left, width)) * 4;
            std::copy(p, p + 4, out.pixels.data() + (static_cast<size_t>(y) * in.width + x) * 4);
        }
    }
    return out;
}

namespace {

// A value held within 0 and most, nothing for one that is no number.
double FilterUnit(double v, double most = 1.0) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, most); }

} // namespace

SvgFilterImage QxSvgFilterConvolve(const SvgFilterImage& in, const SvgConvolution& c, const int rect[4])
{
    int r[4];
    // The kernel must hold exactly orderX times orderY weights, as the loops index it unchecked. A
    // mismatch, an order below 1 or an empty rectangle gives a transparent picture.
    if (!FilterWithin(in, rect, r) || c.orderX <= 0 || c.orderY <= 0
        || c.kernel.size() != static_cast<size_t>(c.orderX) * c.orderY)
        return SvgFilterImage(in.width, in.height, in.bLinear);
    // As in the blur, the edge mode then works at the rectangle's edges. The source is kept apart
    // from the output because neighbours are still needed after a pixel is written.
    const SvgFilterImage part = FilterCut(in, r);
    SvgFilterImage out(part.width, part.height, part.bLinear);
    const int w = part.width, h = part.height;
    // With the alpha kept, the colours not premultiplied.
    std::vector<float> plain;
    if (c.bPreserveAlpha) {
        plain = part.pixels;
        for (size_t i = 0; i < plain.size(); i += 4)
            for (int k = 0; k < 3; ++k)
                plain[i + k] = plain[i + 3] > 0.0f ? plain[i + k] / plain[i + 3] : 0.0f;
    }
    const float* source = c.bPreserveAlpha ? plain.data() : part.pixels.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            for (int i = 0; i < c.orderY; ++i) {
                // The target is the kernel's cell that lies over the pixel being computed; with a
                // target of 1 the first cell reads the row above.
                const int sy = FilterEdgeIndex(y - c.targetY + i, h, c.edge);
                if (sy < 0)
                    continue;
                for (int j = 0; j < c.orderX; ++j) {
                    const int sx = FilterEdgeIndex(x - c.targetX + j, w, c.edge);
                    if (sx < 0)
                        continue;
                    // The kernel is applied turned by half a turn, as a convolution is defined:
                    // for one row of weights 1, 2, 3 with its target in the middle, the left
                    // neighbour is weighed by 3.
                    const double weight = c.kernel[static_cast<size_t>(c.orderY - 1 - i) * c.orderX + (c.orderX - 1 - j)];
                    const float* p = source + (static_cast<size_t>(sy) * w + sx) * 4;
                    for (int k = 0; k < 4; ++k)
                        sum[k] += p[k] * weight;
                }
            }
            const size_t at = (static_cast<size_t>(y) * w + x) * 4;
            float* o = out.pixels.data() + at;
            if (c.bPreserveAlpha) {
                // The alpha is the input's own at this pixel; the convolved plain colours are
                // clamped and then premultiplied by it.
                const float a = part.pixels[at + 3];
                for (int k = 0; k < 3; ++k)
                    o[k] = static_cast<float>(FilterUnit(sum[k] / c.divisor + c.bias)) * a;
                o[3] = a;
            } else {
                const double a = FilterUnit(sum[3] / c.divisor + c.bias);
                // The bias is scaled by the alpha, as the colours are premultiplied, and the
                // result is held to at most that alpha.
                for (int k = 0; k < 3; ++k)
                    o[k] = static_cast<float>(FilterUnit(sum[k] / c.divisor + c.bias * a, a));
                o[3] = static_cast<float>(a);
            }
        }
    return FilterPasted(out, r, in.width, in.height);
}

SvgFilterImage QxSvgFilterDisplace(const SvgFilterImage& in, const SvgFilterImage& in2, const double scale[4],
                                   int channelX, int channelY)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    // The map is read at the same place as the output pixel, so pictures of different sizes are
    // refused with a transparent result.
    if (in2.width != in.width || in2.height != in.height)
        return out;
    channelX = std::clamp(channelX, 0, 3);
    channelY = std::clamp(channelY, 0, 3);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * in.width + x) * 4;
            const float* m = in2.pixels.data() + at;
            // Colours of the map are read plain, its alpha as it is. A transparent map pixel reads
            // 0, which after the 0.5 is taken off means a full shift one way, not none.
            const auto channel = [&](int k) {
                return k == 3 ? m[3] : m[3] > 0.0f ? std::clamp(m[k] / m[3], 0.0f, 1.0f) : 0.0f;
            };
            const double cx = channel(channelX) - 0.5, cy = channel(channelY) - 0.5;
            // The scale is a 2 by 2 matrix, so a turned or sheared filter space can shift both
            // axes by one channel. From the pixel's centre: x = 4, a factor of 20 and a channel
            // value of 0.6 give 4.5 + 2, so pixel 6.
            const double fx = std::floor(x + 0.5 + scale[0] * cx + scale[2] * cy);
            const double fy = std::floor(y + 0.5 + scale[1] * cx + scale[3] * cy);
            // Negated so that a coordinate that is no number fails as well, before the casts
            // below. Places outside the input leave the pixel transparent.
            if (!(fx >= 0.0 && fx < in.width && fy >= 0.0 && fy < in.height))
                continue;
            const float* p = in.pixels.data() + (static_cast<size_t>(fy) * in.width + static_cast<size_t>(fx)) * 4;
            std::copy(p, p + 4, out.pixels.data() + at);
        }
    return out;
}

namespace {

// Perlin's noise as the reference code of the turbulence primitive makes
// it: a lattice of 256 gradients a channel, picked by a permutation, both
// from a Park and Miller random sequence of the seed.
class FilterNoise
{
public:
    // The order of the draws is part of the result: the gradients of the four channels first, then
    // the shuffle. Drawing one number more or less would change the pattern of every seed.
    explicit FilterNoise(long seed)
    {
        seed = SetupSeed(seed);
        int i = 0;
        for (int k = 0; k < 4; ++k)
            for (i = 0; i < kSize; ++i) {
                m_Lattice[i] = i;
                for (int j = 0; j < 2; ++j) {
                    seed = Random(seed);
                    // Maps the random number to a component from -1 up to 255/256; the division by
                    // the length then makes the gradient a unit vector.
                    m_Gradient[k][i][j] = static_cast<double>((seed % (kSize + kSize)) - kSize) / kSize;
                }
                const double s = std::sqrt(m_Gradient[k][i][0] * m_Gradient[k][i][0]
                                           + m_Gradient[k][i][1] * m_Gradient[k][i][1]);
                // (A zero gradient stays zero.)
                if (s > 0.0) {
                    m_Gradient[k][i][0] /= s;
                    m_Gradient[k][i][1] /= s;
                }
            }
        // Relies on i being 256 after the loops above, so the shuffle runs from entry 255 down to
        // 1, exchanging each with a randomly chosen one.
        while (--i) {
            const int k = m_Lattice[i];
            seed = Random(seed);
            const int j = static_cast<int>(seed % kSize);
            m_Lattice[i] = m_Lattice[j];
            m_Lattice[j] = k;
        }
        // Repeats the start of both tables behind their 256 entries, so that the sum of a
        // permutation value and a cell index, at most 255 + 255, needs no masking. The last two
        // copies read entries the first two wrote.
        for (i = 0; i < kSize + 2; ++i) {
            m_Lattice[kSize + i] = m_Lattice[i];
            for (int k = 0; k < 4; ++k)
                for (int j = 0; j < 2; ++j)
                    m_Gradient[k][kSize + i][j] = m_Gradient[k][i][j];
        }
    }

    // The tile's size in lattice cells, and the first cell past it, counted with kPerlinN added as
    // Noise counts.
    struct Stitch
    {
        // (Wide enough for the octaves' doublings.)
        long long width = 0, height = 0, wrapX = 0, wrapY = 0;
    };

    // Gradient noise at a point: each of the four lattice corners around it gives the dot product
    // of its gradient and the offset to the point, and these are blended. It is 0 at the lattice
    // points themselves.
    double Noise(int channel, const double vec[2], const Stitch* pStitch) const
    {
        // The offset keeps coordinates down to -4096 positive, where cutting off the fraction is
        // the same as rounding down.
        double t = vec[0] + kPerlinN;
        // Keeps the casts to int within range and turns away values that are no numbers.
        if (!(std::fabs(t) < 1e9) || !(std::fabs(vec[1] + kPerlinN) < 1e9))
            return 0.0;
        long long bx0 = static_cast<int>(t);
        long long bx1 = bx0 + 1;
        const double rx0 = t - static_cast<int>(t), rx1 = rx0 - 1.0;
        t = vec[1] + kPerlinN;
        long long by0 = static_cast<int>(t);
        long long by1 = by0 + 1;
        const double ry0 = t - static_cast<int>(t), ry1 = ry0 - 1.0;
        // Cells past the tile go back to its beginning, so opposite edges share gradients and join
        // without a seam: a tile of 8 cells from 0 wraps at 4104, and cell 4104 becomes 4096. This
        // must come before the masking, which loses the cell's true place.
        if (pStitch) {
            if (bx0 >= pStitch->wrapX)
                bx0 -= pStitch->width;
            if (bx1 >= pStitch->wrapX)
                bx1 -= pStitch->width;
            if (by0 >= pStitch->wrapY)
                by0 -= pStitch->height;
            if (by1 >= pStitch->wrapY)
                by1 -= pStitch->height;
        }
        bx0 &= kMask;
        bx1 &= kMask;
        by0 &= kMask;
        by1 &= kMask;
        // The column picks a permutation entry, and that plus the row picks the corner's gradient.
        const int i = m_Lattice[bx0], j = m_Lattice[bx1];
        const int b00 = m_Lattice[i + by0], b10 = m_Lattice[j + by0];
        const int b01 = m_Lattice[i + by1], b11 = m_Lattice[j + by1];
        // The curve is flat at 0 and 1, so the noise passes from cell to cell without a crease.
        const auto curve = [](double v) { return v * v * (3.0 - 2.0 * v); };
        const auto lerp = [](double f, double a, double b) { return a + f * (b - a); };
        const double sx = curve(rx0), sy = curve(ry0);
        const double* q = m_Gradient[channel][b00];
        double u = rx0 * q[0] + ry0 * q[1];
        q = m_Gradient[channel][b10];
        double v = rx1 * q[0] + ry0 * q[1];
        const double a = lerp(sx, u, v);
        q = m_Gradient[channel][b01];
        u = rx0 * q[0] + ry1 * q[1];
        q = m_Gradient[channel][b11];
        v = rx1 * q[0] + ry1 * q[1];
        const double b = lerp(sx, u, v);
        return lerp(sy, a, b);
    }

    static constexpr int kPerlinN = 0x1000;

private:
    static constexpr int kSize = 0x100;
    static constexpr int kMask = 0xff;
    static constexpr long kRandM = 2147483647;   // 2^31 - 1
    static constexpr long kRandA = 16807;        // 7^5, a primitive root of m
    static constexpr long kRandQ = 127773;       // m / a
    static constexpr long kRandR = 2836;         // m % a

    // Brings the seed into 1 to m - 1. 0 becomes 1, since a multiplying generator would stay at 0
    // for good, and -5 becomes 6.
    static long SetupSeed(long seed)
    {
        if (seed <= 0)
            seed = -(seed % (kRandM - 1)) + 1;
        if (seed > kRandM - 1)
            seed = kRandM - 1;
        return seed;
    }
    static long Random(long seed)
    {
        // Computes a * seed mod m without the full product, which would overflow a 32-bit long.
        // For the seed 127773 it gives -2836, and adding m makes 2147480811, which is 16807 *
        // 127773.
        long result = kRandA * (seed % kRandQ) - kRandR * (seed / kRandQ);
        if (result <= 0)
            result += kRandM;
        return result;
    }

    int m_Lattice[kSize + kSize + 2] = {};
    double m_Gradient[4][kSize + kSize + 2][2] = {};
};

} // namespace

SvgFilterImage QxSvgFilterTurbulence(int width, int height, const SvgTurbulence& t, const double toUnits[6],
                                     bool linear)
{
    SvgFilterImage out(width, height, linear);
    // The seed truncated towards zero (and held within the generator's
    // range).
    const double seed = std::isfinite(t.seed) ? std::clamp(std::trunc(t.seed), -2147483646.0, 2147483646.0) : 0.0;
    const FilterNoise noise(static_cast<long>(seed));
    double fx = t.frequencyX, fy = t.frequencyY;
    FilterNoise::Stitch start;
    // A tile without an extent cannot be stitched, and the fitting below would divide by its size.
    const bool bStitch = t.bStitch && t.tile[2] > 0.0 && t.tile[3] > 0.0;
    if (bStitch) {
        // The frequencies nearest that fit a whole number of lattice cells
        // into the tile.
        const auto fit = [](double f, double size) {
            if (f == 0.0)
                return f;
            const double lo = std::floor(size * f) / size, hi = std::ceil(size * f) / size;
            // Chooses by ratio, not by difference: for a tile of 100 and 0.024 the candidates are
            // 0.02 and 0.03, with ratios 1.2 and 1.25, so 0.02. Below one cell a tile, lo is 0 and
            // its ratio infinite, so the upper one is taken.
            return f / lo < hi / f ? lo : hi;
        };
        fx = fit(fx, t.tile[2]);
        fy = fit(fy, t.tile[3]);
        const auto whole = [](double v) { return static_cast<long long>(std::clamp(v, -1e9, 1e9)); };
        start.width = whole(t.tile[2] * fx + 0.5);
        start.wrapX = whole(t.tile[0] * fx + FilterNoise::kPerlinN + start.width);
        start.height = whole(t.tile[3] * fy + 0.5);
        start.wrapY = whole(t.tile[1] * fy + FilterNoise::kPerlinN + start.height);
    }
    // (Past 24 octaves what each adds is below what a channel's byte
    // tells apart.)
    const int octaves = std::clamp(t.octaves, 0, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The noise is looked up in the filter's own units, so the pattern keeps its place and
            // size when the picture is drawn at another resolution.
            const double px = toUnits[0] * x + toUnits[2] * y + toUnits[4];
            const double py = toUnits[1] * x + toUnits[3] * y + toUnits[5];
            float v[4];
            for (int k = 0; k < 4; ++k) {
                // A fresh copy for each channel, as the octaves change it on the way.
                FilterNoise::Stitch stitch = start;
                double vec[2] = {px * fx, py * fy};
                double sum = 0.0, ratio = 1.0;
                for (int octave = 0; octave < octaves; ++octave) {
                    const double n = noise.Noise(k, vec, bStitch ? &stitch : nullptr);
                    // Each octave has twice the frequency and half the height of the one before.
                    // Fractal noise keeps the sign, turbulence takes the absolute value, which
                    // makes its creases.
                    sum += (t.bFractal ? n : std::fabs(n)) / ratio;
                    vec[0] *= 2;
                    vec[1] *= 2;
                    ratio *= 2;
                    if (bStitch) {
                        stitch.width *= 2;
                        // Only the part above kPerlinN doubles with the frequency: 2 * (4104 -
                        // 4096) + 4096 = 4112, which is this formula.
                        stitch.wrapX = 2 * stitch.wrapX - FilterNoise::kPerlinN;
                        stitch.height *= 2;
                        stitch.wrapY = 2 * stitch.wrapY - FilterNoise::kPerlinN;
                    }
                }
                // The signed sum lies about 0 and is moved to lie about 0.5. Without octaves
                // fractal noise is therefore an even half-clear grey, and turbulence is
                // transparent.
                const double c = t.bFractal ? (sum + 1.0) / 2.0 : sum;
                v[k] = static_cast<float>(std::clamp(std::isfinite(c) ? c : 0.0, 0.0, 1.0));
            }
            float* o = out.pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
            // The noise values count as plain colours of the space asked for and are premultiplied
            // by the fourth channel's.
            for (int k = 0; k < 3; ++k)
                o[k] = v[k] * v[3];
            o[3] = v[3];
        }
    return out;
}

SvgFilterImage QxSvgFilterLighting(const SvgFilterImage& in, const SvgLight& light, COLORREF color,
                                   double surfaceScale, bool bSpecular, double constant, double exponent)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    const int w = in.width, h = in.height;
    if (w <= 0 || h <= 0)
        return out;
    // The input's alpha serves as a height map; its colours are not used.
    const auto alpha = [&](int x, int y) { return static_cast<double>(in.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3]); };
    double lightColor[3] = {GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0};
    if (in.bLinear)
        for (double& c : lightColor)
            c = FilterToLinear(static_cast<float>(c));
    const double pi = 3.14159265358979323846;
    const double azimuth = light.azimuth * pi / 180.0, elevation = light.elevation * pi / 180.0;
    // A unit vector towards a light infinitely far away, the same for each pixel.
    const double distant[3] = {std::cos(azimuth) * std::cos(elevation), std::sin(azimuth) * std::cos(elevation),
                               std::sin(elevation)};
    // The direction in which the spot light shines. A light placed on its own target has none; the
    // vector is then 0 and the light gives nothing.
    double spot[3] = {light.atX - light.x, light.atY - light.y, light.atZ - light.z};
    const double spotLength = std::sqrt(spot[0] * spot[0] + spot[1] * spot[1] + spot[2] * spot[2]);
    for (double& v : spot)
        v = spotLength > 0.0 ? v / spotLength : 0.0;
    // Kept as a cosine to be compared with one. The cosine falls as the angle grows, so a smaller
    // value lies outside the cone: 30 degrees give 0.866.
    const double cone = std::cos(std::min(std::fabs(light.coneAngle), 180.0) * pi / 180.0);
    exponent = std::clamp(exponent, 1.0, 128.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The surface's normal by the Sobel kernels, those at the edges
            // taking the pixels there are and their own factor.
            const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, w - 1);
            const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, h - 1);
            double gx = 0.0, gy = 0.0, wx = 0.0, wy = 0.0;
            for (int yy = y0; yy <= y1; ++yy) {
                const double weight = yy == y ? 2.0 : 1.0;
                gx += weight * (alpha(x1, yy) - alpha(x0, yy));
                wx += weight;
            }
            for (int xx = x0; xx <= x1; ++xx) {
                const double weight = xx == x ? 2.0 : 1.0;
                gy += weight * (alpha(xx, y1) - alpha(xx, y0));
                wy += weight;
            }
            const double spanX = x1 - x0, spanY = y1 - y0;
            // The factor follows from the pixels used: inside, the weights sum to 4 over a span of
            // 2, giving 1/4; in a corner 3 over 1, giving 2/3. A picture one pixel wide has no
            // span and no slope.
            const double nx = spanX > 0 ? -surfaceScale * 2.0 / (wx * spanX) * gx : 0.0;
            const double ny = spanY > 0 ? -surfaceScale * 2.0 / (wy * spanY) * gy : 0.0;
            const double nLength = std::sqrt(nx * nx + ny * ny + 1.0);
            // A level surface gives (0, 0, 1), facing the viewer.
            const double N[3] = {nx / nLength, ny / nLength, 1.0 / nLength};
            // The direction to the light, and its colour there.
            double L[3] = {distant[0], distant[1], distant[2]};
            double shine[3] = {lightColor[0], lightColor[1], lightColor[2]};
            if (light.type != SvgLight::Type::Distant) {
                // From the raised surface point to the light, so the direction changes from pixel
                // to pixel. A light exactly on the surface gives no direction and is left at 0.
                L[0] = light.x - x;
                L[1] = light.y - y;
                L[2] = light.z - surfaceScale * alpha(x, y);
                const double length = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
                for (double& v : L)
                    v = length > 0.0 ? v / length : 0.0;
                if (light.type == SvgLight::Type::Spot) {
                    // The cosine of the angle between the spot's axis and the ray to this pixel;
                    // negated, as L points back at the light. At 0 or below the pixel is beside or
                    // behind the spot and stays dark.
                    const double along = -(L[0] * spot[0] + L[1] * spot[1] + L[2] * spot[2]);
                    const double f = along <= 0.0 || (light.bCone && along < cone) || spotLength <= 0.0
                                         ? 0.0
                                         : std::pow(along, light.spotExponent);
                    for (double& c : shine)
                        c *= f;
                }
            }
            float* o = out.pixels.data() + (static_cast<size_t>(y) * w + x) * 4;
            if (!bSpecular) {
                // Diffuse light falls with the angle between normal and light. A surface turned
                // away gives a negative value, which is clamped to black, and the result is opaque
                // throughout.
                const double f = constant * (N[0] * L[0] + N[1] * L[1] + N[2] * L[2]);
                for (int k = 0; k < 3; ++k)
                    o[k] = static_cast<float>(FilterUnit(f * shine[k]));
                o[3] = 1.0f;
            } else {
                // The halfway vector between the light and a viewer straight above the picture, at
                // (0, 0, 1). The highlight is brightest where the normal points along it, and a
                // higher exponent makes it smaller.
                double H[3] = {L[0], L[1], L[2] + 1.0};
                const double length = std::sqrt(H[0] * H[0] + H[1] * H[1] + H[2] * H[2]);
                const double dot = length > 0.0 ? (N[0] * H[0] + N[1] * H[1] + N[2] * H[2]) / length : 0.0;
                // Negative values are cut to 0 first, as an even exponent would turn them into
                // light.
                const double f = constant * std::pow(std::max(dot, 0.0), exponent);
                float most = 0.0f;
                for (int k = 0; k < 3; ++k) {
                    o[k] = static_cast<float>(FilterUnit(f * shine[k]));
                    most = std::max(most, o[k]);
                }
                // The highlight's alpha its brightest channel, its colours
                // as given (premultiplied by that alpha).
                o[3] = most;
            }
        }
    return out;
}
