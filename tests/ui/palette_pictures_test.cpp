// The tool palettes cut their buttons' pictures from picture strips, cell
// by cell; the strip's top-left colour is the background the palette
// replaces with the button face. A cell a button, a drawer's choice or a
// pressed look points to must hold a picture, not just that background.
#include "platform/Dib.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StripCells
{
    const char* pszWhat;
    UINT nStrip;
    int nCellWidth;
    std::vector<int> cells;
};

// The advanced, cartooning and HTML5 palettes' buttons, the pictures the
// points, transform, import, text, component, library, effects and widget
// buttons take for the choice last made (a text field or div, each kind of
// Objects > Add Component, each library of File > Insert from Animation
// Libraries, each command of the Effects menu, each jQuery Mobile widget),
// and the bones palette's buttons.
const std::vector<int> kPaletteCells = {0, 1, 3, 11, 12, 14, 18, 20, 21, 24, 31, 32, 37, 38, 40, 54, 60, 63, 75, 84};
const std::vector<int> kPointsCells = {1, 2};
const std::vector<int> kTransformCells = {24, 25, 26, 27, 28, 29, 30};
const std::vector<int> kImportCells = {3, 4, 5, 6, 71, 72};
const std::vector<int> kBonesCells = {0, 22, 23, 24, 31, 42, 43, 44, 45};
const std::vector<int> kComponentCells = {19, 48, 49, 50, 51, 52, 53, 60, 61, 65, 66, 67, 68, 69, 73, 74, 83};
const std::vector<int> kLibraryCells = {33, 34, 35, 36, 37};
const std::vector<int> kEffectCells = {54, 55, 56, 57, 58, 59, 62, 63, 64, 70};
const std::vector<int> kWidgetCells = {48, 75, 76, 77, 79, 80, 81, 82};

const StripCells kStrips[] = {
    {"small palette buttons", 145, 18, kPaletteCells},
    {"small points choices", 145, 18, kPointsCells},
    {"small transform choices", 145, 18, kTransformCells},
    {"small import kinds", 145, 18, kImportCells},
    {"bones palette buttons", 145, 18, kBonesCells},
    {"small component kinds", 145, 18, kComponentCells},
    {"small libraries", 145, 18, kLibraryCells},
    {"small effects", 145, 18, kEffectCells},
    {"small widgets", 145, 18, kWidgetCells},
    {"large palette buttons", 4853, 26, kPaletteCells},
    {"large points choices", 4853, 26, kPointsCells},
    {"large transform choices", 4853, 26, kTransformCells},
    {"large import kinds", 4853, 26, kImportCells},
    {"large component kinds", 4853, 26, kComponentCells},
    {"large libraries", 4853, 26, kLibraryCells},
    {"large effects", 4853, 26, kEffectCells},
    {"large widgets", 4853, 26, kWidgetCells},
    {"basic palette buttons", 4384, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
};

TEST(PalettePictures, EveryCellInUseHoldsAPicture)
{
    for (const StripCells& row : kStrips) {
        SCOPED_TRACE(row.pszWhat);
        CDibSection bits;
        int nDepth = 0;
        ASSERT_TRUE(QxLoadBitmapResource(row.nStrip, bits, nDepth)) << "strip " << row.nStrip;
        const int w = bits.GetWidth(), h = bits.GetHeight();
        const DWORD* p = bits.GetBits();
        ASSERT_NE(nullptr, p);
        const DWORD background = p[0] & 0xFFFFFF;
        for (int nCell : row.cells) {
            ASSERT_LE((nCell + 1) * row.nCellWidth, w) << "cell " << nCell << " lies past the strip's end";
            bool bDrawn = false;
            for (int y = 0; y < h && !bDrawn; ++y)
                for (int x = nCell * row.nCellWidth; x < (nCell + 1) * row.nCellWidth && !bDrawn; ++x)
                    bDrawn = (p[y * w + x] & 0xFFFFFF) != background;
            EXPECT_TRUE(bDrawn) << "cell " << nCell << " of strip " << row.nStrip << " is blank";
        }
    }
}

} // namespace
