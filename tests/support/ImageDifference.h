// How far apart two pictures are, for tests that compare what the canvas
// paints with what another program shows.
#pragma once

#include <QImage>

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

} // namespace qxtest
