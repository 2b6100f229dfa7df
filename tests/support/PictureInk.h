// The ink of a picture the SWF player took: the box of its dark pixels (a
// dark object on the white stage) and how many there are.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>

namespace qxtest {

struct Ink
{
    int left = 0, top = 0, right = -1, bottom = -1, pixels = 0;
};

inline Ink InkOf(const QImage& image)
{
    Ink ink;
    ink.left = image.width();
    ink.top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() > 3 * 200)
                continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

inline Ink InkOf(const QString& path)
{
    return InkOf(QImage(path));
}

} // namespace qxtest
