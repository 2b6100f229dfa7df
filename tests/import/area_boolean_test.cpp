// The area step of the metafile imports' clips: the contours it gives,
// filled by the even-odd rule, cover exactly the points the rule keeps of
// the sets given (each by its own fill rule), checked on a grid of points
// off every corner; shapes that share sides, corners and collinear runs,
// cross themselves and each other, and many rectangles; and the work stays
// within the budget, past which nothing is made.
#include "import/vector/AreaBoolean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

bool EvenOdd(const std::vector<std::vector<AreaPoint>>& contours, double x, double y)
{
    bool in = false;
    for (const std::vector<AreaPoint>& c : contours)
        for (size_t i = 0, n = c.size(), j = n - 1; i < n; j = i++)
            if ((c[i].y > y) != (c[j].y > y) && x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
                in = !in;
    return in;
}

bool InSet(const AreaSet& set, double x, double y)
{
    if (!set.bNonzero)
        return EvenOdd(set.contours, x, y);
    int winding = 0;
    for (const std::vector<AreaPoint>& c : set.contours)
        for (size_t i = 0, n = c.size(), j = n - 1; i < n; j = i++) {
            const AreaPoint& a = c[j];
            const AreaPoint& b = c[i];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                winding += b.y > a.y ? 1 : -1;
        }
    return winding != 0;
}

AreaSet Rect(double l, double t, double r, double b, bool bNonzero = false)
{
    return AreaSet{{{{l, t}, {r, t}, {r, b}, {l, b}}}, bNonzero};
}

} // namespace

TEST(AreaBoolean, CombinedAreasCoverWhatTheRuleKeeps)
{
    std::mt19937 random(7);
    const auto polygon = [&](int n, double scale) {
        std::uniform_int_distribution<int> at(0, static_cast<int>(scale));
        std::vector<AreaPoint> points;
        for (int i = 0; i < n; ++i)
            points.push_back({static_cast<double>(at(random)), static_cast<double>(at(random))});
        return points;
    };
    std::vector<std::vector<AreaPoint>> rectangles;
    for (int i = 0; i < 300; ++i) {
        const double x = 7.0 * (i % 20), y = 9.0 * (i / 20);
        rectangles.push_back({{x, y}, {x + 9, y}, {x + 9, y + 11}, {x, y + 11}});
    }
    struct Case
    {
        std::string name;
        AreaSet a, b;
        std::function<bool(bool, bool)> rule;
    };
    const auto both = [](bool a, bool b) { return a && b; };
    const auto either = [](bool a, bool b) { return a || b; };
    const auto one = [](bool a, bool b) { return a != b; };
    const auto less = [](bool a, bool b) { return a && !b; };
    std::vector<Case> cases = {
        {"two squares sharing a side, joined", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), either},
        {"two squares sharing a corner, either", Rect(0, 0, 10, 10), Rect(10, 10, 20, 20), one},
        {"a square less one inside it", Rect(0, 0, 30, 30), Rect(10, 10, 20, 20), less},
        {"collinear runs of two rectangles", Rect(0, 0, 30, 10), Rect(10, 0, 40, 10), one},
        {"two triangles crossing", AreaSet{{{{0, 0}, {40, 0}, {0, 40}}}}, AreaSet{{{{0, 0}, {40, 0}, {40, 40}}}}, one},
        {"overlapping rectangles by the nonzero rule",
         AreaSet{rectangles, true}, Rect(20, 20, 60, 60), either},
        {"overlapping rectangles by the even-odd rule",
         AreaSet{rectangles, false}, Rect(20, 20, 60, 60), less},
    };
    for (int i = 0; i < 12; ++i) {
        const auto rule = i % 4 == 0 ? both : i % 4 == 1 ? either : i % 4 == 2 ? one : less;
        cases.push_back({"random polygons " + std::to_string(i), AreaSet{{polygon(9, 60), polygon(5, 60)}, i % 3 == 0},
                         AreaSet{{polygon(12, 60)}, i % 2 == 0}, rule});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long long budget = 10000000;
        std::vector<std::vector<AreaPoint>> out;
        ASSERT_TRUE(QxCombineAreas({&c.a, &c.b}, [&](unsigned in) { return c.rule((in & 1) != 0, (in & 2) != 0); },
                                   budget, out));
        int wrong = 0;
        for (double y = -2.37; y < 145; y += 1.1)
            for (double x = -2.61; x < 145; x += 1.3)
                if (EvenOdd(out, x, y) != c.rule(InSet(c.a, x, y), InSet(c.b, x, y)))
                    ++wrong;
        EXPECT_EQ(0, wrong);
    }
}

TEST(AreaBoolean, WorkPastTheBudgetMakesNothing)
{
    // A star of a thousand chords through its middle crosses itself
    // about half a million times.
    AreaSet star;
    star.contours.emplace_back();
    for (int i = 0; i < 1000; ++i) {
        const double a = 2 * 3.14159265358979323846 * (i * 499 % 1000) / 1000.0;
        star.contours.back().push_back({500 + 490 * std::cos(a), 500 + 490 * std::sin(a)});
    }
    const AreaSet square = Rect(0, 0, 1000, 1000);
    long long budget = 200000;
    std::vector<std::vector<AreaPoint>> out{{{0, 0}}};
    EXPECT_FALSE(QxCombineAreas({&star, &square}, [](unsigned in) { return in == 3; }, budget, out));
    EXPECT_TRUE(out.empty());
    EXPECT_LT(budget, 0);
    // Within its budget a combination is made.
    budget = 2000000000;
    EXPECT_TRUE(QxCombineAreas({&square}, [](unsigned in) { return in == 1; }, budget, out));
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(4u, out.front().size());
}

// The sweep's count of crossings is the count of every pair of sides that
// cross inside both: on shapes whose sides meet at corners, touch, overlap
// along a run or cross; up to the count asked for, and -1 past the budget.
TEST(AreaBoolean, CrossingsOfSidesAreCountedOnce)
{
    using Contours = std::vector<std::vector<AreaPoint>>;
    const std::vector<AreaPoint> star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const std::vector<AreaPoint> square{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    const struct
    {
        const char* what;
        Contours contours;
        int most, crossings;
    } cases[] = {
        {"a five-pointed star of one line", {star}, 100, 5},
        {"no more than asked for", {star}, 3, 3},
        {"a square", {square}, 100, 0},
        {"a figure eight", {{{0, 0}, {40, 40}, {40, 0}, {0, 40}}}, 100, 1},
        {"two squares across each other", {square, {{20, 20}, {60, 20}, {60, 60}, {20, 60}}}, 100, 2},
        {"a corner on another's side is no crossing", {square, {{40, 20}, {60, 10}, {60, 30}}}, 100, 0},
        {"a run along another's side is none", {square, {{10, 40}, {30, 40}, {20, 60}}}, 100, 0},
        {"a level side across an upright one", {{{0, 10}, {40, 10}, {40, 12}, {0, 12}}, {{20, 0}, {22, 0}, {21, 30}}},
         100, 4},
        {"a side coming back on itself", {{{0, 0}, {40, 0}, {20, 0}, {20, 20}}}, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long long budget = 100000;
        EXPECT_EQ(QxCountAreaCrossings(c.contours, c.most, budget), c.crossings);
        EXPECT_GT(budget, 0);
    }
    // Against every pair weighed: random polygons, many of whose sides
    // are met by others long after they begin.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    const auto cross = [](const AreaPoint& a, const AreaPoint& b, const AreaPoint& c, const AreaPoint& d) {
        const auto turn = [](const AreaPoint& p, const AreaPoint& q, const AreaPoint& r) {
            const double t = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
            return t > 0 ? 1 : t < 0 ? -1 : 0;
        };
        return turn(a, b, c) * turn(a, b, d) < 0 && turn(c, d, a) * turn(c, d, b) < 0;
    };
    for (int round = 0; round < 20; ++round) {
        Contours contours(1 + round % 3);
        for (std::vector<AreaPoint>& c : contours)
            for (int i = 0; i < 3 + round; ++i)
                c.push_back({at(random), at(random)});
        std::vector<std::pair<AreaPoint, AreaPoint>> sides;
        for (const std::vector<AreaPoint>& c : contours)
            for (size_t i = 0; i < c.size(); ++i)
                sides.push_back({c[i], c[(i + 1) % c.size()]});
        int expected = 0;
        for (size_t i = 0; i < sides.size(); ++i)
            for (size_t j = i + 1; j < sides.size(); ++j)
                expected += cross(sides[i].first, sides[i].second, sides[j].first, sides[j].second) ? 1 : 0;
        long long budget = 1000000;
        EXPECT_EQ(QxCountAreaCrossings(contours, 1000000, budget), expected) << round;
    }
    // A comb whose teeth all reach across one level band: each tooth is
    // weighed against the others, past a budget of a few per side.
    std::vector<AreaPoint> comb{{0, 0}};
    for (int i = 0; i < 400; ++i) {
        comb.push_back({i + 0.25, 100});
        comb.push_back({i + 0.5, 0});
    }
    long long budget = 4 * static_cast<long long>(comb.size());
    EXPECT_EQ(QxCountAreaCrossings({comb}, 1000, budget), -1);
}
