// How much of a colour a picture shows, line by line: the coverage of the
// colour over white at each pixel, summed along each row and each column,
// for comparing where two renderers put the same object.
#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace qxtest {

struct CoverageProfile
{
    std::vector<double> rows, cols;
};

// How far a pixel lies on the way from white to the colour (within 24 a
// channel of that mix, and more than a tenth of the way): 0 for other
// colours.
inline double CoverageWeight(QRgb q, int red, int green, int blue)
{
    const int c[3] = {red, green, blue};
    const int k = static_cast<int>(std::min_element(c, c + 3) - c);
    const int v[3] = {qRed(q), qGreen(q), qBlue(q)};
    const double w = std::clamp((255.0 - v[k]) / (255.0 - c[k]), 0.0, 1.0);
    bool bOnTheWay = w > 0.1;
    for (int i = 0; i < 3 && bOnTheWay; ++i)
        bOnTheWay = std::abs(v[i] - (255.0 - w * (255 - c[i]))) < 24;
    return bOnTheWay ? w : 0.0;
}

// A pixel counts as its coverage weight: other colours add nothing.
inline CoverageProfile CoverageOf(const QImage& image, int red, int green, int blue)
{
    CoverageProfile p{std::vector<double>(static_cast<size_t>(image.height())),
                      std::vector<double>(static_cast<size_t>(image.width()))};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const double w = CoverageWeight(image.pixel(x, y), red, green, blue); w > 0.0) {
                p.rows[static_cast<size_t>(y)] += w;
                p.cols[static_cast<size_t>(x)] += w;
            }
    return p;
}

// The lines (rows or columns) whose weights differ by more than the
// tolerance, as " index: a/b".
inline std::string LinesApart(const std::vector<double>& a, const std::vector<double>& b, double tolerance)
{
    std::string off;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance) {
            char line[64];
            std::snprintf(line, sizeof line, " %zu: %.1f/%.1f", i, a[i], b[i]);
            off += line;
        }
    return off;
}

} // namespace qxtest
