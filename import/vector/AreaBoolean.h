// The area closed polygons cover, combined with the areas of others: their
// overlap, their union, either but not both, one less the other, or any
// other rule of which of them a point lies in. The metafile importers
// combine clipping paths and regions with it.
//
// The plane is cut into bands at every corner and every crossing of two
// sides; within a band the sides run across it without meeting, so the
// parts of the band the rule keeps are trapezoids between two sides. Their
// outlines, less the pieces two of them share, are the result: closed
// contours whose even-odd fill is the combined area (a hole is a contour
// inside another). The work is counted against a budget, so that a file of
// a few bytes cannot ask for hours or gigabytes: past it no result is made.
//
//     AreaSet clip{{{{0, 0}, {100, 0}, {0, 100}}}}, hole{{{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}};
//     long long budget = 1000000;
//     std::vector<std::vector<AreaPoint>> out;
//     QxCombineAreas({&clip, &hole}, [](unsigned in) { return in == 1; }, budget, out);
#pragma once

#include <functional>
#include <vector>

struct AreaPoint
{
    double x = 0.0;
    double y = 0.0;
};

// Contours, each closed from its last point back to its first; a point
// lies in the set by the even-odd rule, or by the nonzero winding rule.
struct AreaSet
{
    std::vector<std::vector<AreaPoint>> contours;
    bool bNonzero = false;
};

// The area where inside(flags) holds, flags having bit i set where a point
// lies in sets[i] (at most 32 sets); inside(0) must be false, so that the
// area is bounded. Contours of fewer than three points, or with a
// coordinate that is not finite or beyond 1e15, are left out. FALSE, with out empty, when
// the work would pass the budget; the budget is lowered by what was spent.
bool QxCombineAreas(const std::vector<const AreaSet*>& sets, const std::function<bool(unsigned)>& inside,
                    long long& budget, std::vector<std::vector<AreaPoint>>& out);

// How many times the sides of the contours (each closed from its last
// point to its first) cross one another, a crossing at the inside of both
// sides, counted up to most. The sides are swept from top to bottom, each
// weighed against those it meets in height; -1 when that work would pass
// the budget, which is lowered by what was spent.
int QxCountAreaCrossings(const std::vector<std::vector<AreaPoint>>& contours, int most, long long& budget);
