// The drawing of a DXF file as dxflib reads it: lines, polylines (their
// vertices, each with the bulge of the segment that leaves it; the edges of
// 3D faces and leaders' lines among them), arcs,
// circles, ellipses, splines, solids and traces (filled three- and
// four-sided shapes), texts (single-line and paragraph texts, and the
// values of inserts' attributes that are not hidden) and block
// inserts, each with its colour index (a "by layer" colour is the
// layer's; a "by block" colour is 0, the colour of the insert that draws
// it), their line weights (a "by layer" weight is the layer's) and the
// widths of polylines drawn as bands, hatches (the edges of each of
// their boundary loops, in their order round it; for a pattern of lines,
// its line families and which loops it fills), points (with how the header
// says to draw them), leaders' arrowheads (as their dimension style, or
// the leader's own overrides of it, size and name them), their curved
// paths and hook lines, dimensions (as inserts of the blocks the file drew
// them in), and the block definitions the inserts name. Each entity names
// its line type (a "by layer" one is the layer's); the drawing keeps the
// patterns of the file's line types. An entity of a block that lies on
// layer 0 keeps its colour, weight and line type "by layer": it takes those
// of the layer of the insert that draws it (the insert's own layer, or, for
// an insert itself on layer 0 within a block, the layer its own insert
// gives it), so the drawing keeps the layers too.
//
// Counts that a file declares ahead of its data (vertex, knot and control
// point counts) larger than the file could hold mark it as damaged (and are
// cut to that size before dxflib sees them), so a few bytes cannot make the
// reader reserve gigabytes.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <map>
#include <string>
#include <vector>

// A colour given as red, green and blue (0xRRGGBB) rather than by index.
constexpr int kDxfTrueColor = 0x1000000;
// Line weights that name none: the insert's, the drawing's default.
constexpr int kDxfWeightByLayer = -1;
constexpr int kDxfWeightByBlock = -2;
constexpr int kDxfWeightDefault = -3;
// The colour index "by layer".
constexpr int kDxfColorByLayer = 256;

// What a layer gives the entities on it "by layer": the colour index (or
// true colour), the line weight (kDxfWeightDefault where it names none) and
// the line type's name in upper case.
struct QxDxfLayer
{
    int color = 7;
    int weight = kDxfWeightDefault;
    std::string lineType = "CONTINUOUS";
};

// One family of a hatch pattern's lines: their angle in degrees, a point
// of the first line, the step from one line's origin to the next, and the
// dashes along each (above 0 drawn, below 0 a gap, 0 a dot), measured from
// the line's origin; no dashes draws the lines whole.
struct QxDxfPatternLine
{
    double angle = 0, x = 0, y = 0, dx = 0, dy = 0;
    std::vector<double> dashes;
};

struct QxDxfEntity
{
    enum Kind { kLine, kPolyline, kArc, kCircle, kEllipse, kSpline, kText, kInsert, kSolid, kHatch, kPoint } kind = kLine;
    int color = 7;                        // the index (0 by block, 256 by layer) or a true colour
    // The line weight in hundredths of a millimetre, by layer resolved (the
    // layer's); kDxfWeightByBlock, or kDxfWeightDefault where neither says.
    // Blocks' entities on layer 0 keep kDxfWeightByLayer, as they keep
    // colour 256 and the line type "BYLAYER" (see above).
    int weight = -3;
    // The line type's name in upper case (by layer resolved: the layer's; "BYBLOCK": the insert's),
    // and the entity's own scale of its pattern (group 48).
    std::string lineType = "CONTINUOUS";
    std::string layer = "0";              // the name of its layer
    double lineTypeScale = 1;
    double bandWidth = 0;                 // polylines: the width of their band, in drawing units
    // Polylines without one width for the whole (group 43): the start and end widths of the band
    // along the segment that leaves each vertex, a pair a vertex (an old polyline's defaults where
    // its vertex gives none, 0 where neither does); empty where no vertex gives a width.
    std::vector<double> widths;
    BOOL bClosed = FALSE;                 // polylines, splines
    std::vector<double> points;           // x, y pairs: line ends, polyline vertices, spline control points,
                                          // the corners of solids (filled), in their order round the edge
    std::vector<double> bulges;           // polylines: one a vertex, tan(a quarter of the arc's angle)
    double cx = 0, cy = 0, radius = 0;    // arcs and circles; the centre of ellipses; a text's or insert's point
    double angle1 = 0, angle2 = 0;        // arcs: degrees, counter-clockwise; ellipses: parameters in radians
    double mx = 0, my = 0, ratio = 1;     // ellipses: the major axis's end from the centre; minor / major
    // Splines: the degree, the knots, the weights of the control points (empty: all 1) and the fit
    // points (x, y pairs), used when there are no control points.
    int degree = 3;
    std::vector<double> knots, weights, fitPoints;
    // Texts: the text (paragraph texts with their formatting codes), the height, the angle in degrees,
    // the horizontal and vertical justification (0 left / baseline) and the alignment point (ax, ay)
    // they use; a paragraph text's attachment point (1 to 9) and width. Inserts: the block's name in
    // text, the scales, the angle, the rows and columns and their spacing.
    std::string text;
    double height = 0, angle = 0, ax = 0, ay = 0, width = 0;
    int hJust = 0, vJust = 0, attachment = 0;
    BOOL bParagraph = FALSE;
    double sx = 1, sy = 1;
    int cols = 1, rows = 1;
    double colSpacing = 0, rowSpacing = 0;
    // Hatches: filled solid (else with a pattern of lines); the edges of the boundary loops one after
    // another (lines, arcs and ellipse arcs turning clockwise when their angles say so, bulged
    // polylines, splines), and the number of edges of each loop.
    BOOL bSolid = TRUE;
    std::vector<QxDxfEntity> edges;
    std::vector<int> loopEdges;
    // Hatches of a pattern: the hatch style (group 75: 0 every loop, 1 the outer loops and those marked
    // outermost, 2 the outer ones alone), each loop's flags (group 92; empty where they do not match
    // the loops), and the pattern's line families as the file gives them (already turned and scaled).
    int hatchStyle = 0;
    std::vector<int> loopFlags;
    std::vector<QxDxfPatternLine> pattern;
    // Leaders: the arrowhead's size at the first vertex (0 for none), in drawing units, and the block
    // that draws it (its name in arrowBlock; empty for the closed filled arrow).
    double arrowSize = 0;
    std::string arrowBlock;
    // Leaders: their line a smooth curve through their vertices (else straight from one to the next),
    // and the hook line that goes on from the last vertex toward the text, in drawing units (0, 0:
    // none).
    BOOL bSplinePath = FALSE;
    double hookX = 0, hookY = 0;
};

struct QxDxfBlock
{
    double baseX = 0, baseY = 0;
    std::vector<QxDxfEntity> entities;
};

struct QxDxfDrawing
{
    std::vector<QxDxfEntity> entities;   // those of the drawing itself
    std::map<std::string, QxDxfBlock> blocks;
    std::map<std::string, QxDxfLayer> layers;   // by name, as the file spells it
    // How points are drawn (the header's $PDMODE and $PDSIZE): the figure, and its size in drawing
    // units (0: 5% of the drawing's height; below 0: that percentage of it).
    int pointMode = 0;
    double pointSize = 0;
    // The dashed and dotted line types by name (upper case): each pattern as its dashes and gaps,
    // dash first (0 a dot), in drawing units before the scales; whole line types are not kept. And
    // the drawing's scale of them all ($LTSCALE).
    std::map<std::string, std::vector<double>> lineTypes;
    double lineTypeScale = 1;
};

// The pattern of a line type as the file gives it (its total length, group
// 40, and its elements, group 49: above 0 a dash, below 0 a gap, 0 a dot)
// as it is drawn: dashes and gaps by turns from a dash, each the length of
// the elements of one kind that follow each other, a gap that the total
// length leaves at the end added, a gap at the start moved to the end.
// Empty (a whole line) for fewer than two elements or no total length.
std::vector<double> QxDxfLinePattern(double total, const std::vector<double>& elements);

// FALSE when the file cannot be read as DXF; *pDamaged (when given) tells
// whether it declares more than it holds.
BOOL QxReadDxfDrawing(const CString& path, QxDxfDrawing& drawing, BOOL* pDamaged = nullptr);
// The same for a file's content.
BOOL QxReadDxfText(const std::string& content, QxDxfDrawing& drawing, BOOL* pDamaged = nullptr);
