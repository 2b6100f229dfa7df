// The program's gradients pad beyond their ends. A gradient that reflects
// or repeats its stops is drawn as one that pads over the periods a shape
// reaches: its stops laid out again in each period.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// The stops of one period (positions from 0 to 1, read and written through
// position(stop)) over periods periods from first on, their positions in
// the span of them all. A reflected odd period takes its stops backwards;
// a stop where the one before ends, and like it (same(a, b)), is taken once.
template <typename Stop, typename Position, typename Same>
std::vector<Stop> QxStopsOverPeriods(const std::vector<Stop>& stops, bool bReflect, int first, int periods,
                                     Position position, Same same)
{
    std::vector<Stop> laid;
    laid.reserve(stops.size() * static_cast<size_t>(periods > 0 ? periods : 0));
    for (int k = first; k < first + periods; ++k) {
        const bool bBackwards = bReflect && k % 2 != 0;
        for (size_t i = 0; i < stops.size(); ++i) {
            Stop stop = stops[bBackwards ? stops.size() - 1 - i : i];
            double& at = position(stop);
            at = (k - first + (bBackwards ? 1.0 - at : at)) / periods;
            if (!laid.empty() && at <= position(laid.back()) + 1e-9 && same(laid.back(), stop))
                continue;
            laid.push_back(stop);
        }
    }
    return laid;
}
