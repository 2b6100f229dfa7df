// The slide shows' wipes as a player shows them: a red slide followed by a
// blue one that a wipe of the shipped transition table brings in, pictured
// in the middle of the wipe and after it. Both the version-8 clip and the
// version-9 class play the same cases.
#pragma once

#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "support/As3Harness.h"
#include "support/ComponentFixtures.h"
#include "support/Halves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace qxtest {

// A part of the show, in fractions of its width and height, and the share
// of it the new (blue) slide covers, at least and at most.
struct WipeProbe
{
    double left, top, right, bottom;
    double least, most;
};

struct WipeCase
{
    const char* name;
    const char* id;
    std::vector<WipeProbe> halfway;   // half the wipe's time gone
};

inline const std::vector<WipeCase>& WipeCases()
{
    static const std::vector<WipeCase> cases = {
        {"wipe from the left", "0x4013ff01", {{0, 0, 0.3, 1, 0.95, 1}, {0.7, 0, 1, 1, 0, 0.05}}},
        {"wipe from the bottom", "0x4013ff12", {{0, 0.7, 1, 1, 0.95, 1}, {0, 0, 1, 0.3, 0, 0.05}}},
        {"circle in", "0x4013ff13", {{0, 0, 0.12, 0.12, 0.95, 1}, {0.4, 0.4, 0.6, 0.6, 0, 0.05}}},
        {"clock wipe", "0x4013ff07", {{0.65, 0, 1, 1, 0.9, 1}, {0, 0, 0.35, 1, 0, 0.1}}},
        {"dissolve", "0x4013ff08", {{0, 0, 0.5, 1, 0.25, 0.75}, {0.5, 0, 1, 1, 0.25, 0.75}}},
    };
    return cases;
}

// How long the show's slides last: the first one (red) a second, then the
// wipe to the second one (blue) two seconds, at the shows' 12 steps a
// second, counted in the movie's frames from the first one.
constexpr int kWipeStart = 14;
constexpr int kWipeHalfway = kWipeStart + 12;
constexpr int kWipeDone = kWipeStart + 30;

// Gives the show its two slides, of one-colour pictures of its size.
inline void AddWipeSlides(CShapeSlideShow& show, const std::string& red, const std::string& blue, const char* id)
{
    show.SetSlideShowNa(0);
    auto* pFirst = new CSlidePage;
    pFirst->m_strImage = red.c_str();
    pFirst->m_nSlideDuration = 1;
    show.AddSlide(pFirst);
    auto* pSecond = new CSlidePage;
    pSecond->m_strImage = blue.c_str();
    pSecond->m_strTransition = id;
    pSecond->m_nTransitionTime = 1;   // two seconds
    pSecond->m_nSlideDuration = 10;
    show.AddSlide(pSecond);
}

// The box of the picture's red and blue pixels: the show's view.
inline QRect SlidesBox(const QImage& picture)
{
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.green() < 60 && (c.red() > 200) != (c.blue() > 200))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The share of the blue pixels among the red and blue ones in the part of
// the box; -1 when the part has neither.
inline double NewShare(const QImage& picture, const QRect& box, const WipeProbe& part)
{
    const int x0 = box.left() + static_cast<int>(part.left * box.width());
    const int x1 = box.left() + static_cast<int>(part.right * box.width());
    const int y0 = box.top() + static_cast<int>(part.top * box.height());
    const int y1 = box.top() + static_cast<int>(part.bottom * box.height());
    int red = 0, blue = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.green() >= 60)
                continue;
            red += c.red() > 200 && c.blue() < 60;
            blue += c.blue() > 200 && c.red() < 60;
        }
    return red + blue == 0 ? -1.0 : static_cast<double>(blue) / (red + blue);
}

// Before the wipe the show is red; halfway its probes hold; after it the
// show is blue, at the size it had.
inline void ExpectWipePictures(const WipeCase& wipe, const QImage& before, const QImage& halfway,
                               const QImage& done)
{
    SCOPED_TRACE(wipe.name);
    const QRect box = SlidesBox(before);
    ASSERT_GT(box.width(), 100);
    ASSERT_GT(box.height(), 100);
    const WipeProbe whole{0, 0, 1, 1, 0, 0};
    EXPECT_EQ(NewShare(before, box, whole), 0.0);
    for (const WipeProbe& probe : wipe.halfway) {
        const double share = NewShare(halfway, box, probe);
        EXPECT_GE(share, probe.least) << "at " << probe.left << "," << probe.top;
        EXPECT_LE(share, probe.most) << "at " << probe.left << "," << probe.top;
    }
    EXPECT_EQ(SlidesBox(halfway), box);
    EXPECT_EQ(NewShare(done, box, whole), 1.0);
    EXPECT_EQ(SlidesBox(done), box);
}

// Plays the movies of the cases, in their order, and checks each one's
// pictures (in the normal half of a test run: see support/Halves.h).
inline void PlayAndExpectWipes(const std::vector<std::string>& movies, const std::string& outFolder)
{
    if (!PlaysInThisHalf("the slide wipes"))
        return;
    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::string frames =
        std::to_string(kWipeStart - 2) + "," + std::to_string(kWipeHalfway) + "," + std::to_string(kWipeDone);
    const std::vector<as3test::Played> played = as3test::PlayMoviesPicturing(movies, outFolder, failure, frames);
    ASSERT_EQ("", failure);
    ASSERT_EQ(played.size(), WipeCases().size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ("", played[i].errors);
        const auto picture = [&](int frame) { return QImage(QString::fromStdString(played[i].pictures.at(frame))); };
        ExpectWipePictures(WipeCases()[i], picture(kWipeStart - 2), picture(kWipeHalfway), picture(kWipeDone));
    }
}

} // namespace qxtest
