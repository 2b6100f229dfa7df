#include "import/vector/SvgFilter.h"

#include "import/vector/SvgRaster.h"

#include <algorithm>
#include <cmath>

namespace {

float FilterToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float FilterToSrgb(float c)
{
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// One line of pixels (count of them, stride floats apart) averaged over the
// window from lo before each pixel to hi after it, what lies past the ends
// transparent.
void FilterBoxLine(const float* in, float* out, int count, int stride, int lo, int hi)
{
    const float share = 1.0f / static_cast<float>(lo + hi + 1);
    double sum[4] = {0, 0, 0, 0};
    for (int i = 0; i <= hi && i < count; ++i)
        for (int k = 0; k < 4; ++k)
            sum[k] += in[static_cast<size_t>(i) * stride + k];
    for (int x = 0; x < count; ++x) {
        float* o = out + static_cast<size_t>(x) * stride;
        for (int k = 0; k < 4; ++k)
            o[k] = static_cast<float>(sum[k]) * share;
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
    const int radius = static_cast<int>(kernel.size() / 2);
    for (int x = 0; x < count; ++x) {
        float sum[4] = {0, 0, 0, 0};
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

// The picture blurred along one axis (bRows: along its rows).
void FilterBlurAxis(SvgFilterImage& image, double deviation, bool bRows)
{
    if (!(deviation > 0.0) || image.pixels.empty())
        return;
    // Past a few times the picture's size a wider blur spreads it thinner
    // still, and no more than that is taken.
    deviation = std::min(deviation, 4.0 * (image.width + image.height));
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
                FilterBoxLine(a + line * lineStep, b + line * lineStep, count, stride, w[0], w[1]);
            std::swap(a, b);
        }
    } else {
        const int radius = static_cast<int>(std::ceil(deviation * 3.0));
        std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
        double total = 0.0;
        for (int i = -radius; i <= radius; ++i)
            total += kernel[static_cast<size_t>(i + radius)] =
                static_cast<float>(std::exp(-(i * i) / (2.0 * deviation * deviation)));
        for (float& w : kernel)
            w = static_cast<float>(w / total);
        for (int line = 0; line < lines; ++line)
            FilterKernelLine(a + line * lineStep, b + line * lineStep, count, stride, kernel);
        std::swap(a, b);
    }
    if (a != image.pixels.data())
        image.pixels.swap(other);
}

} // namespace

SvgFilterImage::SvgFilterImage(int w, int h, bool linear)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4, 0.0f), bLinear(linear)
{
}

void SvgFilterImage::ToSpace(bool linear)
{
    if (linear == bLinear)
        return;
    bLinear = linear;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const float a = pixels[i + 3];
        if (a <= 0.0f)
            continue;
        for (int k = 0; k < 3; ++k) {
            const float c = std::clamp(pixels[i + k] / a, 0.0f, 1.0f);
            pixels[i + k] = (linear ? FilterToLinear(c) : FilterToSrgb(c)) * a;
        }
    }
}

bool SvgFilterImage::IsEmpty() const
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > 0.5f / 255.0f)
            return false;
    return true;
}

SvgFilterImage QxSvgFilterImageOf(const CSvgRaster& raster)
{
    SvgFilterImage image;
    image.width = raster.GetWidth();
    image.height = raster.GetHeight();
    image.pixels = raster.GetPixels();
    return image;
}

void QxSvgFilterColors(const SvgFilterImage& image, std::vector<DWORD>& colors, std::vector<BYTE>& alpha)
{
    const size_t n = static_cast<size_t>(image.width) * image.height;
    colors.assign(n, 0);
    alpha.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float* p = image.pixels.data() + i * 4;
        const float a = std::min(p[3], 1.0f);
        alpha[i] = static_cast<BYTE>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        if (a <= 0.0f)
            continue;
        auto channel = [&](float v) { return static_cast<DWORD>(std::clamp(v / a * 255.0f + 0.5f, 0.0f, 255.0f)); };
        colors[i] = channel(p[0]) | channel(p[1]) << 8 | channel(p[2]) << 16;
    }
}

SvgFilterImage QxSvgFilterAlpha(const SvgFilterImage& in)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (size_t i = 3; i < in.pixels.size(); i += 4)
        out.pixels[i] = in.pixels[i];
    return out;
}

SvgFilterImage QxSvgFilterBlur(const SvgFilterImage& in, double deviationX, double deviationY)
{
    SvgFilterImage out = in;
    FilterBlurAxis(out, deviationX, true);
    FilterBlurAxis(out, deviationY, false);
    return out;
}

SvgFilterImage QxSvgFilterOffset(const SvgFilterImage& in, int dx, int dy)
{
    SvgFilterImage out(in.width, in.height, in.bLinear);
    for (int y = 0; y < in.height; ++y) {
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
        const double c[4] = {a > 0 ? p[0] / a : 0.0, a > 0 ? p[1] / a : 0.0, a > 0 ? p[2] / a : 0.0, a};
        double v[4];
        for (int row = 0; row < 4; ++row) {
            const double* m = matrix + row * 5;
            v[row] = std::clamp(m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3] * c[3] + m[4], 0.0, 1.0);
        }
        float* o = out.pixels.data() + i;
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
    const size_t n = std::min(in.pixels.size(), in2.pixels.size());
    for (size_t i = 0; i < n; i += 4)
        combine(in.pixels.data() + i, in2.pixels.data() + i, out.pixels.data() + i);
    return out;
}

} // namespace

SvgFilterImage QxSvgFilterComposite(const SvgFilterImage& in, const SvgFilterImage& in2, SvgCompositeOperator op,
                                    const double* k)
{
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
        if (op == SvgCompositeOperator::Arithmetic)
            for (int c = 0; c < 3; ++c)
                o[c] = std::min(o[c], o[3]);
    });
}

SvgFilterImage QxSvgFilterMerge(const std::vector<const SvgFilterImage*>& layers, int width, int height, bool linear)
{
    SvgFilterImage out(width, height, linear);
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

SvgFilterImage QxSvgFilterBlend(const SvgFilterImage& in, const SvgFilterImage& in2, SvgBlendMode mode)
{
    return CombinedPixels(in, in2, [mode](const float* A, const float* B, float* o) {
        const float qa = A[3], qb = B[3];
        for (int c = 0; c < 3; ++c) {
            const float ca = A[c], cb = B[c];
            switch (mode) {
            case SvgBlendMode::Normal: o[c] = (1.0f - qa) * cb + ca; break;
            case SvgBlendMode::Multiply: o[c] = (1.0f - qa) * cb + (1.0f - qb) * ca + ca * cb; break;
            case SvgBlendMode::Screen: o[c] = cb + ca - ca * cb; break;
            case SvgBlendMode::Darken: o[c] = std::min((1.0f - qa) * cb + ca, (1.0f - qb) * ca + cb); break;
            case SvgBlendMode::Lighten: o[c] = std::max((1.0f - qa) * cb + ca, (1.0f - qb) * ca + cb); break;
            }
        }
        o[3] = 1.0f - (1.0f - qa) * (1.0f - qb);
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
        if (n == 0)
            return c;
        if (n == 1)
            return f.table[0];
        const double at = c * static_cast<double>(n - 1);
        const size_t k = std::min(static_cast<size_t>(std::max(at, 0.0)), n - 2);
        return f.table[k] + (at - static_cast<double>(k)) * (f.table[k + 1] - f.table[k]);
    }
    case SvgTransferFunction::Type::Discrete: {
        if (n == 0)
            return c;
        const size_t k = std::min(static_cast<size_t>(std::max(c * static_cast<double>(n), 0.0)), n - 1);
        return f.table[k];
    }
    case SvgTransferFunction::Type::Linear: return f.slope * c + f.intercept;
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
        lookup[k].resize(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const double v = FilterTransfer(functions[k], static_cast<double>(i) / kSteps);
            lookup[k][static_cast<size_t>(i)] = static_cast<float>(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0);
        }
    }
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
            for (int k = 0; k < 4; ++k) {
                const auto at = [&](int i) { return a[static_cast<size_t>(i) * stride + k]; };
                const auto beats = [&](float p, float q) { return bDilate ? p >= q : p <= q; };
                size_t head = 0, tail = 0;
                int entered = 0;
                for (int x = 0; x < count; ++x) {
                    for (; entered < count && entered <= x + radius; ++entered) {
                        while (tail > head && beats(at(entered), at(queue[tail - 1])))
                            --tail;
                        queue[tail++] = entered;
                    }
                    while (queue[head] < x - radius)
                        ++head;
                    b[static_cast<size_t>(x) * stride + k] = at(queue[head]);
                }
            }
        }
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
    if (width <= 0 || height <= 0)
        return out;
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
