// The frame rate of the AVI file for captures taken at a rate, with the
// correction chosen: the correction is kept as a 32-bit float, so that a
// rate that would come out whole in decimals can fall just below it.
#include "media/VideoExportDlgs.h"

#include <gtest/gtest.h>

namespace {

TEST(AviRates, TheCorrectedRateTruncatesTheRoundedCorrection)
{
    struct Case
    {
        int nRate;          // captures a second (".1" s apart: 10)
        int nCorrection;    // "+50%" 0, "0%" 5, "-50%" 10
        int nExpected;
    };
    const Case cases[] = {
        {10, 5, 10}, {10, 0, 15}, {10, 4, 11},
        {10, 6, 8},    // "-10%": 8.99999998..., not 9
        {2, 10, 1},    // ".5" at "-50%"
        {20, 10, 10},  // ".05" at "-50%"
        {20, 0, 30},   // ".05" at "+50%"
        {1, 10, 1},    // never below 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExportAVI::CorrectedRate(c.nRate, c.nCorrection), c.nExpected) << c.nRate << " " << c.nCorrection;
}

} // namespace
