// What the tests of the media runs share: the event loop let run until a
// run's tool ends, and numbered captures of a movie for the GIF and video
// exports.
#pragma once

#include "platform/String.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mediatest {

// Lets the event loop run until the condition holds or 20 s have gone.
inline bool PumpUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Numbered captures in the folder, 16 x 12 and red and blue in turn, or of
// noise (which no codec makes small) as wide as given.
inline std::vector<CString> WriteCaptures(const std::filesystem::path& folder, int count, int nNoiseWidth = 0)
{
    std::vector<CString> captures;
    unsigned seed = 7;
    for (int i = 1; i <= count; ++i) {
        QImage picture(nNoiseWidth ? nNoiseWidth : 16, nNoiseWidth ? nNoiseWidth * 3 / 4 : 12, QImage::Format_RGB32);
        picture.fill(i % 2 ? Qt::red : Qt::blue);
        for (int y = 0; nNoiseWidth && y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
        const std::filesystem::path file = folder / ("capture0000" + std::to_string(i) + ".png");
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string())));
        captures.push_back(file.string().c_str());
    }
    return captures;
}

} // namespace mediatest
