// What the EPS import does with a painted path or image before it becomes
// shapes: a stroked path cut into the pieces of its dash pattern, and the
// samples of an image turned into the colours and alpha of a picture file.
// Both work on what Ghostscript wrote back, in page coordinates.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

// One element of a painted path in page coordinates: 'M' and 'L' with one
// point, 'C' with three, 'Z' with none.
struct EpsPathElement
{
    char op = 'M';
    double p[6] = {0, 0, 0, 0, 0, 0};
};

// A dash pattern as the stroke had it: the lengths (on, off, on, ...) and
// the offset in user space, and the linear part (a b c d, x' = a x + c y)
// of the user space's map to the page, with which lengths along the path
// are measured.
struct EpsDash
{
    std::vector<double> lengths;
    double offset = 0.0;
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
    // The line's cap (0 butt, 1 round, 2 square): a dash of no length
    // paints a dot under the two others, as wide as the line (in page
    // units).
    int cap = 0;
    double width = 0.0;
};

// The most pieces one stroked path is cut into; a finer pattern leaves the
// path whole.
constexpr size_t kEpsMostDashPieces = 4000;
// The most pieces all the stroked paths of one file are cut into; the
// paths past it are left whole.
constexpr size_t kEpsMostDashPiecesInAll = 20000;

// The path cut into its dashes: each sub-path on its own from the pattern's
// offset, curves followed along their length and cut where a dash ends. The
// pieces are open sub-paths ('M' then 'L' and 'C'). A dash of no length
// under a round or square cap is the cap alone: pDots, when given,
// receives each as a closed outline of its own to fill (a circle as wide
// as the line, or a square turned the way the path runs). FALSE (path
// unchanged) when the pattern draws everything (no lengths, or none above
// zero), is no pattern PostScript takes, the page map cannot be undone, or
// the path would be cut into more than kEpsMostDashPieces.
bool QxDashEpsPath(std::vector<EpsPathElement>& path, const EpsDash& dash, std::vector<EpsPathElement>* pDots = nullptr);

// The sub-paths of a stroked path that go nowhere (a moveto and segments
// back to its point) taken out of it: under a round or square cap (1, 2)
// each paints its cap, which dots receives as a closed outline to fill (a
// square upright on the page); under a butt cap they paint nothing.
void QxEpsLoneDots(std::vector<EpsPathElement>& path, int cap, double width, std::vector<EpsPathElement>& dots);

// Each open sub-path of a stroked path goes on by half its width beyond
// both ends, the way it runs there: what a square cap paints, for the
// program's lines, which end where their outline does. Closed sub-paths
// and those of no length stay as they are.
void QxSquareEpsCaps(std::vector<EpsPathElement>& path, double halfWidth);

// The most points the outline of one wide stroke's sub-path may have; a
// longer sub-path stays a stroke.
constexpr size_t kEpsMostBandPoints = 1500;

// Each open sub-path of a stroked path taken out of it as the outline of
// what it paints: its two sides half the width away, its ends cut straight
// across there (a butt cap, or a square one whose line QxSquareEpsCaps has
// drawn out), its corners joined as the line join says (0 mitred up to the
// miter limit, else bevelled as 2; 1 round), curves followed in straight
// steps. bands receives each as a closed outline, to be filled by the
// nonzero rule (an inside corner crosses over itself). The program's lines
// end round half their width past their ends, which a wide stroke would
// show. Closed sub-paths, those of no length and those past
// kEpsMostBandPoints stay in the path.
void QxEpsBands(std::vector<EpsPathElement>& path, double halfWidth, int join, double miterLimit,
                std::vector<EpsPathElement>& bands);

// A clipping path of upright rectangles stacked one above another, some of
// them of no height (as a program writes a region it has cut into rows of
// its own resolution, the rows of one width merged), is the shape they
// cover as a renderer paints it (every pixel a row touches): each reaches
// half way to the next one above and below it, at most half a unit of the
// page either way, and when there is one at each height, each overlapping
// the next, they become one outline. TRUE when the path was of that kind
// (three rectangles or more, of two heights or more, that do not overlap
// in height); any other path stays as it is.
bool QxEpsRowsAsBands(std::vector<EpsPathElement>& path);

// The points of an open chain that keep it within the tolerance of where it
// runs (its ends among them).
std::vector<std::pair<double, double>> QxThinnedChain(const std::vector<std::pair<double, double>>& chain,
                                                      double tolerance);

// The samples of an image as Ghostscript's image operators had them.
struct EpsImage
{
    char kind = 'C';         // C colours, M a mask painted in one colour
    int width = 0, height = 0, bits = 8;
    // G gray, R RGB, K CMYK, X indexed, M mask; A RGB drawn twice, on
    // white (source 0) and on black (source 1), where the image has a
    // mask of its own
    char space = 'G';
    char base = 'R';         // the indexed space's base (G, R or K)
    int highest = 0;         // the indexed space's highest index
    std::string lookup;      // its table, base components a byte each
    std::vector<double> decode;
    double red = 0, green = 0, blue = 0;   // a mask's colour
    // The samples of each source (one, or one for each component), their
    // rows starting at byte boundaries.
    std::vector<std::string> sources;
};

// The most pixels one image may have.
constexpr long long kEpsMostImagePixels = 16LL * 1024 * 1024;

// The image's pixels, rows top-down as its samples run (red in the lowest
// byte of a colour), and their alpha: the rows the samples reach (rows),
// the part of the last one they do not reach transparent, as are a mask's
// unpainted pixels. FALSE for an image this reader does not take (size,
// bits per component, colour space) or one without samples.
bool QxEpsImagePixels(const EpsImage& image, std::vector<DWORD>& colors, std::vector<BYTE>& alpha, int& rows);

// A small filled outline of straight sides (as plotting programs paint
// the cells of a map and its colour bar, a path each) and its colour.
struct EpsCell
{
    std::vector<std::pair<double, double>> points;   // its corners, on the page
    double left = 0, bottom = 0, right = 0, top = 0; // their box
    bool bEvenOdd = false;
    unsigned char red = 0, green = 0, blue = 0;
};

// The largest width and height of a cell's box, in points of the page, and
// the most corners it may have.
constexpr double kEpsMostCellSide = 32.0;
constexpr size_t kEpsMostCellCorners = 64;

// The path as a cell when it is one: a moveto and linetos only (sides of
// no length left out), closed or not, within those bounds. A path of no
// area is a cell that fills nothing.
bool QxEpsPathCell(const std::vector<EpsPathElement>& path, bool bEvenOdd, EpsCell& cell);

// The fewest cells painted one after another that come in as one picture;
// fewer stay shapes of their own. The most pixels such a picture may have.
constexpr size_t kEpsFewestCellsAsPicture = 256;
constexpr long long kEpsMostCellPicturePixels = 4LL * 1024 * 1024;

// The cells painted in their order into a picture of their box, a pixel a
// point of the page, as Ghostscript paints them on its smoothed pages (each
// pixel of 4 x 4 samples, so that cells that meet leave no seam): image is
// drawn on white and on black ("A"), and place maps its pixels to the page.
// FALSE when no cell fills anything or the picture would pass
// kEpsMostCellPicturePixels.
bool QxEpsCellsPicture(const std::vector<EpsCell>& cells, EpsImage& image, double place[6]);
