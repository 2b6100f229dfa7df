// How much of a colour a picture shows, line by line: the coverage of the
// colour over white at each pixel, summed along each row and each column,
// for comparing where two renderers put the same object.
#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qxtest {

struct CoverageProfile
{
    std::vector<double> rows, cols;
};

// A pixel counts as far as it lies on the way from white to the colour
// (within 24 a channel of that mix, and more than a tenth of the way):
// other colours add nothing.
inline CoverageProfile CoverageOf(const QImage& image, int red, int green, int blue)
{
    CoverageProfile p{std::vector<double>(static_cast<size_t>(image.height())),
                      std::vector<double>(static_cast<size_t>(image.width()))};
    const int c[3] = {red, green, blue};
    const int k = static_cast<int>(std::min_element(c, c + 3) - c);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb q = image.pixel(x, y);
            const int v[3] = {qRed(q), qGreen(q), qBlue(q)};
            const double w = std::clamp((255.0 - v[k]) / (255.0 - c[k]), 0.0, 1.0);
            bool bOnTheWay = w > 0.1;
            for (int i = 0; i < 3 && bOnTheWay; ++i)
                bOnTheWay = std::abs(v[i] - (255.0 - w * (255 - c[i]))) < 24;
            if (bOnTheWay) {
                p.rows[static_cast<size_t>(y)] += w;
                p.cols[static_cast<size_t>(x)] += w;
            }
        }
    return p;
}

} // namespace qxtest
