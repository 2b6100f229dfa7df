// How far apart two pictures are, for tests that compare what the canvas
// paints with what another program shows.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace qxtest {

// Mean absolute difference per channel of two pictures of one size;
// negative when the sizes differ or a picture is missing.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return -1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                   + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

// The share of pixels of two pictures of one size whose colours differ by
// more than a quarter in some channel (edges antialiased apart count only
// when far off); 1 when the sizes differ.
inline double ShareFarApart(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long long off = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            off += std::abs(qRed(p[col]) - qRed(q[col])) > 64 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 64
                           || std::abs(qBlue(p[col]) - qBlue(q[col])) > 64
                       ? 1
                       : 0;
    }
    return static_cast<double>(off) / (static_cast<double>(x.width()) * x.height());
}

// The share of pixels of either picture whose colour the other's pixels
// within one pixel of it do not span (each channel outside the range of the
// other's 3 x 3 neighbourhood by more than a quarter): an edge antialiased
// apart (a blend of its neighbours) does not count, a corner more than a
// pixel off does.
inline double DifferenceBeyondAPixel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    const auto spanned = [](const QImage& in, int x, int y, QRgb p) {
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (in.valid(x + dx, y + dy)) {
                    const QRgb q = in.pixel(x + dx, y + dy);
                    const int c[3] = {qRed(q), qGreen(q), qBlue(q)};
                    for (int i = 0; i < 3; ++i)
                        low[i] = std::min(low[i], c[i]), high[i] = std::max(high[i], c[i]);
                }
        const int v[3] = {qRed(p), qGreen(p), qBlue(p)};
        for (int i = 0; i < 3; ++i)
            if (v[i] < low[i] - 64 || v[i] > high[i] + 64)
                return false;
        return true;
    };
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!spanned(b, x, y, a.pixel(x, y)) || !spanned(a, x, y, b.pixel(x, y)))
                ++off;
    return static_cast<double>(off) / (a.width() * a.height());
}

} // namespace qxtest
