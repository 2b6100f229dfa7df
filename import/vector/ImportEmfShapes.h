// CMetafileShapes: the outlines that the metafile importers (EMF, DXF through
// its EMF form, WMF) add to the key frame being edited: each a new
// definition named as the movie names shapes, above every other one, with
// its per-frame shape selected. The shapes are kept here while the records
// are read and go into the key frame together at the end (Commit), so that
// a metafile of many thousand records costs no more per shape than the
// first. It also keeps the point-reduction that turns dense polygons into
// curve segments, the eight-curve ellipse both importers draw, the limits
// on how much one import may add, the texts of text records and the mask
// shapes of clipping paths. The clipping regions (MetaRegion) and what
// they cut are here too.
//
// MetaMapping is what a metafile's device context does with coordinates:
// the world transform (enhanced metafiles), the mapping mode with the
// window and viewport, from logical to device units.
#pragma once

#include "model/ShapeWVByFrame.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKeyFrame;
class CZivMovie;
class NSidedByFrame;
class ShapeByFrame;

struct MetaPoint
{
    double x;
    double y;
};

struct MetaRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
};

// One entry of a metafile's object table: kind 0 empty, 1 pen, 2 brush (and,
// in WMF files, 5 palette, 6 font, 8 region; fonts in EMF files too).
struct MetaObject
{
    int red = 255, green = 255, blue = 255;
    int width = 0;    // pens: 0 draws no line; -1 a hairline of one unit
    int filled = 1;   // brushes: 0 does not fill
    int kind = 0;
    // Fonts: the height in logical units (negative: the em, positive: the
    // cell), escapement in tenths of a degree, weight, italic, face.
    int fontHeight = 0;
    int weight = 400;
    int italic = 0;
    int escapement = 0;    // the base line's angle, tenths of a degree counterclockwise
    int orientation = 0;   // the characters' angle
    std::string face;
    // Pens and brushes: their colour is the entry of this index in the
    // palette selected when they draw (-1: the colour itself).
    int paletteIndex = -1;
    // Dashed and dotted pens: the pattern (on, off, ...), in logical units,
    // or with bDeviceDashes in the device's pixels (a cosmetic pen's).
    std::vector<double> dashes;
    bool bDeviceDashes = false;
    // Palettes: their entries.
    std::vector<COLORREF> palette;
    // Regions (WMF): their rectangles, logical units; bDamaged when the
    // record's scans could not be read.
    std::vector<MetaRect> region;
    bool bDamaged = false;
};

// The pattern a pen of the style (PS_DASH 1 to PS_DASHDOTDOT 4; none for
// the others) draws, as the GDI draws it: a cosmetic pen's (or a pen's of
// width 1 or less) in device pixels, a geometric extended pen's in
// multiples of its width (logical units). A pen not extended (the old
// CREATEPEN records) that is wider than 1 draws whole lines, as the style is
// defined for thin pens only.
void QxSetPenDashes(MetaObject& pen, unsigned int style, bool bCosmetic, bool bExtended, double width);

// The entry at index when it is of the kind; null for -1 or another kind.
const MetaObject* QxMetaObjectOf(const std::vector<MetaObject>& table, int index, int kind);

// The pen, brush and font a device context has selected, the objects
// themselves: the GDI keeps an object while a context (or a state it saved)
// has it selected, whatever later records do to its slot in the table
// (deleting it, creating another object there).
struct MetaSelected
{
    std::shared_ptr<const MetaObject> pen, brush, font;
    // The object takes the place of its kind (pens, brushes and fonts only).
    void Select(const MetaObject& o);
};

// Its colour, black without one.
COLORREF QxMetaObjectColor(const MetaObject* pObject);
// The same with a palette-indexed colour taken from the palette (the
// default system palette of 20 colours when null); an index past the
// palette's end is its first entry.
COLORREF QxMetaObjectColor(const MetaObject* pObject, const MetaObject* pPalette);
// A colour reference of either metafile kind (red, green, blue and the
// flag byte): as an RGB colour, or as a palette index when its flag is 1.
COLORREF QxPaletteColor(int index, const MetaObject* pPalette);
// The stock default palette's index in an object's index (enhanced
// metafiles name it with the stock bit).
constexpr unsigned int kMetaDefaultPalette = 15;

// An elliptical arc as a poly-Bezier (its start, then three points for each
// segment of at most an eighth of a turn), logical units, y counted downwards:
// on the ellipse in the box, from where the ray from its centre through
// start meets it to where the ray through end does, counterclockwise as
// y downwards shows it, or clockwise (bClockwise). The same ray twice is
// the whole ellipse.
std::vector<MetaPoint> QxArcBeziers(double left, double top, double right, double bottom, MetaPoint start,
                                    MetaPoint end, bool bClockwise);
// The circle's arc from startDeg over sweepDeg degrees (positive:
// counterclockwise), at most one whole turn.
std::vector<MetaPoint> QxAngleArcBeziers(double cx, double cy, double r, double startDeg, double sweepDeg);
// A rectangle with its corners rounded by quarters of an ellipse of width
// w and height h, clockwise from the end of the top left corner's arc, as
// a closed poly-Bezier whose straight sides are segments with their
// control points on them.
std::vector<MetaPoint> QxRoundRectBeziers(double left, double top, double right, double bottom, double w,
                                          double h);
// One cubic segment (already on the stage) as the curve vertices that
// stand for it, appended to out: one, or, where its control points lie on
// either side of its chord, those of its halves.
void QxCubicVertices(MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3, std::vector<QxOutlineVertex>& out);
// The vertices of a poly-Bezier (already on the stage): its start as a
// corner, then the curve vertices of each segment (QxCubicVertices).
std::vector<QxOutlineVertex> QxBezierOutline(const std::vector<MetaPoint>& beziers);

struct MetaMapping
{
    int mode = 1;   // MM_TEXT
    double winOrgX = 0.0, winOrgY = 0.0, winExtX = 1.0, winExtY = 1.0;
    double vpOrgX = 0.0, vpOrgY = 0.0, vpExtX = 1.0, vpExtY = 1.0;
    // x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
    double m11 = 1.0, m12 = 0.0, m21 = 0.0, m22 = 1.0, dx = 0.0, dy = 0.0;
    // Device units per millimetre, for the metric and English modes.
    double unitsPerMm = 96.0 / 25.4;

    MetaPoint ToDevice(double x, double y) const;
    // What one logical unit of length becomes in device units.
    double LengthScale() const;
    // The page's scale factors by mode (device units per logical unit).
    void PageScale(double& sx, double& sy) const;
    // Modes 1 to 8; anything else keeps the mode in force.
    void SetMode(int nMode);
    // The world transforms of enhanced metafiles: 1 identity, 2 the
    // given one first, 3 the given one after, 4 set.
    void ModifyWorld(const double xf[6], int how);
};

// RestoreDC of either metafile kind: the device context saved n saves back
// (nRelative -n) or the n-th from the first (a positive n) comes back, and
// it and the saves after it leave the stack; a save that is not there
// changes nothing.
template <class Dc>
void QxRestoreSavedDc(Dc& dc, std::vector<Dc>& saved, int nRelative)
{
    const long long count = static_cast<long long>(saved.size());
    const long long keep = nRelative < 0 ? count + nRelative : static_cast<long long>(nRelative) - 1;
    if (keep < 0 || keep >= count)
        return;
    dc = saved[static_cast<size_t>(keep)];
    saved.resize(static_cast<size_t>(keep));
}

// DeleteObject of either metafile kind, for what the device contexts have
// selected from the slot: the context itself no longer has the object (the
// slot stays named, a deleted one), and each saved state keeps it but no
// longer names the slot, which another object may take from here.
template <class Dc>
void QxDeleteSelected(Dc& dc, std::vector<Dc>& saved, int slot)
{
    constexpr int kGone = -2;
    if (dc.curPen == slot)
        dc.sel.pen.reset();
    if (dc.curBrush == slot)
        dc.sel.brush.reset();
    if (dc.curFont == slot)
        dc.sel.font.reset();
    for (Dc& s : saved) {
        if (s.curPen == slot)
            s.curPen = kGone;
        if (s.curBrush == slot)
            s.curBrush = kGone;
        if (s.curFont == slot)
            s.curFont = kGone;
    }
}

// A rectangle that clips what is drawn, on the stage; none when bSet is
// clear.
struct MetaClip
{
    bool bSet = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    // Narrowed to its overlap with the rectangle of corners a and b.
    void Intersect(const MetaPoint& a, const MetaPoint& b);
};
// The polygon cut to the rectangle (its corners only: a polygon left with
// fewer than 3 is empty).
std::vector<MetaPoint> QxClipPolygon(const std::vector<MetaPoint>& points, const MetaClip& clip);
// An outline of corners and curves cut to the rectangle: as it is when it
// lies inside; else its curves are followed as short lines and the closed
// outline cut as a polygon (every contour of it on its own), the open one
// into the runs of it that lie inside (each a list of its own).
std::vector<std::vector<QxOutlineVertex>> QxClipOutline(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                                        const MetaClip& clip);
// An ellipse in the box (file units; map takes a point to the stage) that
// the clip rectangle cuts: its outline as curves on the stage, from its
// right end round, for QxClipOutline. Empty when there is no clip or the
// ellipse lies inside it (a plain ellipse shape then serves).
std::vector<QxOutlineVertex> QxClippedEllipseOutline(double left, double top, double right, double bottom,
                                                     const MetaClip& clip,
                                                     const std::function<MetaPoint(double, double)>& map);

// The clipping region of a metafile's device context, on the stage: the
// union of disjoint rectangles; the whole surface when bSet is clear, and
// nothing when it is set with no rectangle. Combine takes a result of more
// than kMaxRects rectangles as its bounds (bSimplified is then set), so
// that a region of a few bytes a rectangle costs no more than its size;
// QxCombineClip takes such a region whole, as a clipping area.
struct MetaRegion
{
    static constexpr size_t kMaxRects = 256;
    bool bSet = false;
    bool bSimplified = false;
    std::vector<MetaRect> rects;

    // The region with the rectangles given (disjoint or not), by the mode
    // of a region record: 1 the overlap, 2 the union, 3 either but not
    // both, 4 the region less the rectangles, 5 the rectangles alone; any
    // other mode changes nothing. The rectangle of corners a and b: the
    // region's overlap with it (Intersect), the region less it (Exclude).
    // A budget of rectangle operations, when given, is spent by each
    // combination; past it the results are taken as their bounds.
    void Combine(const std::vector<MetaRect>& given, int mode, long long* pBudget = nullptr);
    // The same without taking bounds: FALSE, the region as it was, when
    // the result would be more than kMaxRects rectangles or pass the
    // budget.
    bool CombineExactly(const std::vector<MetaRect>& given, int mode, long long* pBudget = nullptr);
    // The work one import may spend on its clipping: a part that every
    // file has and a part for each byte of the file, so that the time and
    // memory the clip takes grow with the file's size, no faster.
    static constexpr long long kBudget = 20000000;
    static constexpr long long kBudgetPerByte = 64;
    static long long BudgetFor(size_t fileSize)
    {
        return kBudget + kBudgetPerByte * static_cast<long long>(std::min<size_t>(fileSize, 1ull << 32));
    }
    void Intersect(const MetaPoint& a, const MetaPoint& b, long long* pBudget = nullptr);
    void Exclude(const MetaPoint& a, const MetaPoint& b, long long* pBudget = nullptr);
    void Offset(double dx, double dy);
    // Whether the points all lie inside one of the rectangles (always
    // without a region).
    bool Holds(const std::vector<MetaPoint>& points) const;
    bool Holds(const std::vector<QxOutlineVertex>& vertices) const;
    // More than one rectangle: a cut outline comes out in pieces.
    bool IsPieces() const { return bSet && rects.size() != 1; }
    // The region of one rectangle (or none) as the clip rectangle of it.
    MetaClip AsClip() const;
    static MetaRect RectOf(const MetaPoint& a, const MetaPoint& b);

private:
    bool CombineRects(const std::vector<MetaRect>& given, int mode, long long* pBudget, bool bExact);
};
// The polygon cut to each rectangle of the region: one polygon for each
// rectangle it reaches (the polygon itself without a region).
std::vector<std::vector<MetaPoint>> QxClipPolygon(const std::vector<MetaPoint>& points, const MetaRegion& region);
// The outline cut to the region: a closed one as one outline of the
// pieces each rectangle keeps (each a contour of its own), an open one as
// the runs of it inside the rectangles.
std::vector<std::vector<QxOutlineVertex>> QxClipOutline(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                                        const MetaRegion& region);
// The ellipse as curves when the region cuts it, as the rectangle's form.
std::vector<QxOutlineVertex> QxClippedEllipseOutline(double left, double top, double right, double bottom,
                                                     const MetaRegion& region,
                                                     const std::function<MetaPoint(double, double)>& map);
// What an outline becomes under the region, for shapes of the brush and
// pen: each piece with whether it takes the fill and the border. One
// rectangle cuts a closed outline into filled and bordered pieces; several
// cut the fill into one piece and the border into the runs of it inside,
// so that no border runs along the rectangles' sides.
struct MetaPiece
{
    std::vector<QxOutlineVertex> vertices;
    bool bClosed = false;
    bool bFill = true;
    bool bBorder = true;
};
std::vector<MetaPiece> QxClipPieces(const std::vector<QxOutlineVertex>& vertices, bool bClosed,
                                    const MetaRegion& region);
// The clipping area of a device context: an outline on the stage (its
// contours filled by the even-odd rule) that masks what is drawn under
// it; null for none. What is drawn shows where both the region and the
// area leave it.
using MetaClipPath = std::shared_ptr<const std::vector<QxOutlineVertex>>;
// How a clip combination came out.
enum class MetaClipResult
{
    kFollowed,
    kBounds,        // a region past the budget, taken as its bounds
    kNotFollowed,   // an area past the budget: the clip is as it was
};
// The clip of region and area combined with another area (the outline's
// contours, curves followed by short lines, by the nonzero rule or the
// even-odd one) by the mode of a region record: 1 the overlap, 2 the
// union, 3 either but not both, 4 the clip less the area, 5 the area
// alone. The result is a region of one rectangle where it is one, else
// an area with the region its bounds.
MetaClipResult QxCombineClip(MetaRegion& region, MetaClipPath& path, const std::vector<QxOutlineVertex>& outline,
                             bool bNonzero, int mode, long long& budget);
// The clip combined with rectangles (disjoint or not): in the region while
// it holds the result in at most kMaxRects rectangles and no area takes
// part; else as an area of their union. Past the budget the region takes
// the bounds (kBounds), or, with an area that the union or either-but-not-
// both needs, the clip stays (kNotFollowed).
MetaClipResult QxCombineClip(MetaRegion& region, MetaClipPath& path, const std::vector<MetaRect>& rects, int mode,
                             long long& budget);
// The outline offset, as a new area.
MetaClipPath QxOffsetClipPath(const MetaClipPath& path, double dx, double dy);
// Says what of the files' clipping the import could not follow: records
// whose clip is left out, regions taken as their bounds.
void QxTellClipping(int nNotFollowed, bool bSimplified, const CString& path);
// The points of a line as corners.
std::vector<QxOutlineVertex> QxLineOutline(const std::vector<MetaPoint>& points);
// Whether the outline is one rectangle with sides along the axes (rect).
bool QxOutlineIsRect(const std::vector<QxOutlineVertex>& outline, MetaRect& rect);
// The corners of a polygon as outline vertices; several polygons as the
// contours of one outline.
std::vector<QxOutlineVertex> QxCornerOutline(const std::vector<std::vector<MetaPoint>>& polygons);

// The points of one contour each; which contours one shape takes together
// (its holes among them): all of them under the alternate fill (bWinding
// false); under the winding fill every contour turning the other way from
// the largest one is a hole of the smallest contour around it, the others
// are shapes of their own, larger ones first (more than 500 contours are
// taken together, as under the alternate fill).
std::vector<std::vector<int>> QxGroupContours(const std::vector<std::vector<MetaPoint>>& contours, bool bWinding);

class CMetafileShapes
{
public:
    // At most this many shapes go into the key frame (those there before
    // the import counted); at most this many vertices in all.
    static constexpr int kMaxShapes = 4096;
    static constexpr long long kMaxVertices = 2000000;

    // nSmoothing is the point reduction of the options dialog: 0 none, 1
    // "2 to 1", 2 "4 to 1", 3 "9 to 1".
    CMetafileShapes(CZivMovie& movie, CKeyFrame& frame, int nSmoothing);
    // Shapes never committed are deleted with their definitions' counts.
    ~CMetafileShapes();

    CZivMovie& Movie() const { return m_movie; }
    CKeyFrame& Frame() const { return m_frame; }

    // A new definition and its shape, selected; null, and TooMany() set,
    // when the limit is reached.
    NSidedByFrame* NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled);
    // The dash pattern (stage units; empty: whole lines) of the pen that
    // draws the borders of the shapes made from now on, asked for each
    // shape with a border. A dashed shape's border becomes its dashes,
    // open lines of their own right above it, once its outline is done
    // (when the next shape is made, or at FinishDashes); a shape that does
    // not fill is left out then. A pattern that would cut one outline into more
    // than 4,000 dashes, or the import's into more than 20,000, is drawn
    // whole. As the GDI carries a pen's pattern on from one line to the
    // next, an open line that starts where the dashed open line before it
    // ended, in the same pattern, colour and width, goes on with the
    // pattern where that one left it (a polyline written as one record a
    // segment is dashed as one).
    void SetDashSource(std::function<std::vector<double>()> source) { m_DashSource = std::move(source); }
    const std::function<std::vector<double>()>& DashSource() const { return m_DashSource; }
    // The dashes of the last dashed shape made, and the dashed shapes that
    // fill nothing left out (Commit does it too): once the records are read.
    void FinishDashes();
    // Whether another shape of count vertices may still be made (sets
    // TooMany() when not).
    bool Room(long long vertices);
    bool TooMany() const { return m_bTooMany; }

    // Open lines one after another in a solid pen, nothing else drawn or
    // changed between them (as plotting programs write their curves and
    // their own dashes, a segment a record), are one shape: a line that
    // starts where the one before it ended goes on from it, any other
    // starts a contour of its own, up to kMostRunVertices vertices a shape.
    // A plot of many thousand segments so keeps within the shapes a key
    // frame holds. The importer ends the run at any other record.
    // JoinLine adds the points to the run's shape; FALSE when they are to
    // be a shape of their own, which the importer then makes and starts
    // the next run with.
    static constexpr int kMostRunVertices = 1000;
    bool JoinLine(const std::vector<MetaPoint>& points);
    void StartLineRun(NSidedByFrame* pShape) { m_pLineRun = pShape; }
    void EndLineRun() { m_pLineRun = nullptr; }
    NSidedByFrame* LineRun() const { return m_pLineRun; }

    // The polygon's corners, or, with point reduction and a smooth enough
    // outline of enough points, one curve vertex for every group of points.
    // The points left after the last group become corners: all of them
    // (bAllTail), else the one in their middle.
    void AddPolygonOutline(NSidedByFrame& shape, const std::vector<MetaPoint>& points, BOOL bAllTail) const;
    // Contours of one filled outline, each closed on its own and begun
    // with the restart mark, so that the ones inside are its holes; with
    // point reduction as AddPolygonOutline.
    void AddContours(NSidedByFrame& shape, const std::vector<const std::vector<MetaPoint>*>& contours) const;
    // Polygons as filled shapes by the fill mode: one shape for each group
    // QxGroupContours makes, polygons of fewer than 3 points left out; where
    // the bounds of bordered groups meet, the groups' fills first and their
    // borders after, so that no fill covers a border.
    void AddPolyPolygon(const std::vector<std::vector<MetaPoint>>& polygons, bool bWinding, COLORREF body,
                        int thickness, COLORREF border, BOOL bFilled, std::vector<NSidedByFrame*>* pMade = nullptr);

    // A static text of the key frame with its left end of the base line at
    // (x, y), its em height em, in the colour; null when the text is empty,
    // without a project or at the limit.
    // The reference point is the text's at (x, y), its base line drop em
    // units below that; the text turns about it by the font's escapement
    // (or, without one, its orientation), counterclockwise on the screen.
    ShapeByFrame* AddText(const std::string& utf8, double x, double y, double em, const MetaObject& font,
                          COLORREF color, int nAlign, double drop = 0.0);

    // Vertices as they are, corners and curves.
    static void AddOutline(NSidedByFrame& shape, const std::vector<QxOutlineVertex>& vertices);
    // The figures as contours of one outline: each begun with the restart
    // mark and closed on its own.
    static std::vector<QxOutlineVertex> JoinContours(const std::vector<const std::vector<QxOutlineVertex>*>& figures);

    // The curve vertices of one cubic segment (QxCubicVertices): each its
    // end and the one control point that stands for the two inner ones.
    static void AddCubic(NSidedByFrame& shape, MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3);

    // The eight curve vertices of a circle of radius r about (cx, cy), each
    // point passed through map (identity when none).
    static void AddCircle(NSidedByFrame& shape, double cx, double cy, double r,
                          const std::function<MetaPoint(MetaPoint)>& map = {});

    // The clipping path that the shapes made from now on are masked by
    // (null: none), an outline on the stage. The shapes made one after the
    // other under one path are covered by one mask shape of it, placed
    // above them and linked to them.
    // A path of fewer than three vertices shows nothing under it.
    void SetClipPath(std::shared_ptr<const std::vector<QxOutlineVertex>> path);
    // The shape just made, when the region cuts it, under a mask of its
    // part of the region (the region's rectangles within its bounds); left
    // out when the region misses it. For what the region cannot cut, texts.
    void MaskByRegion(ShapeByFrame* pShape, const MetaRegion& region);
    // Keeps the level above the shape just made free (for MaskOne).
    void KeepLevel() { ++m_nNextLevel; }
    // The shape, made before, alone under a mask of the outline (on the
    // stage) placed right after it on the level given; out of the mask it
    // was under, if any. FALSE at the shape limit, or when the outline has
    // more points than a shape holds.
    bool MaskOne(ShapeByFrame* pShape, const std::vector<QxOutlineVertex>& outline, int level);
    // Whether a mask was left out for having more points than a shape
    // holds (the shapes under it are then cut by the region's bounds only).
    // Such a mask is first cut into parts that each fit a shape (its
    // bounds halved across the longer side until each part fits): the
    // shapes go under the first part, and copies of them, each under the
    // next part, wherever they reach it; within the work budget given
    // (the importer's clipping budget, lowered by what the cut spends).
    bool MasksTooLarge() const { return m_bMasksTooLarge; }
    void UseBudget(long long* pBudget) { m_pBudget = pBudget; }
    // Whether the outline's points, its curves followed, fit one shape.
    static bool FitsOneShape(const std::vector<QxOutlineVertex>& outline);

    // The mix of the pen and brush with what lies below (SETROP2's mode).
    // A drawing in the either-or mode (XOR), one black filled shape in a
    // plain mode, then a drawing of as many shapes in XOR again leaves the
    // drawing only where the black shape is, as what lies outside it is
    // XORed twice: writers cut gradients to a shape so. Once the second
    // drawing ends, the first one and the black shape go, and the black
    // shape's outline masks the second drawing (not under a clipping path
    // or a mask of their own). Other drawings in XOR are drawn as they are.
    void SetMix(int mode);

    int GroupStep() const { return m_nGroupStep; }
    int FitPoints() const { return m_nFitPoints; }

    // The shapes made so far, in drawing order (null where one was taken
    // out); Remove deletes one.
    const std::vector<ShapeByFrame*>& Made() const { return m_Made; }
    void Remove(ShapeByFrame* pShape);
    int Count() const { return m_nCount; }
    // The made shapes go into the key frame, in order, selected.
    void Commit();

private:
    void Place(ShapeByFrame* pShape);
    // The mask of the shapes made under the path so far, above them.
    void CloseMaskRun();
    // The members (shapes made) under the outline's area cut into parts,
    // placed right above the highest of them; FALSE, nothing made, when
    // the cut or its shapes do not fit the budget or the limits.
    bool MaskInParts(const std::vector<ShapeByFrame*>& members, const std::vector<QxOutlineVertex>& outline);
    // The levels above level made free: the shapes made above it move up.
    void MakeRoomAbove(int level, int count);
    std::vector<QxOutlineVertex> OutlineOf(const std::vector<MetaPoint>& points, BOOL bAllTail) const;
    // The dashes of the dashed shape made last, if any (see SetDashSource).
    void DashPending();
    // The first XOR drawing and the black shape out, the second under the
    // shape's outline (see SetMix), when they are as that expects.
    void CutXorDrawing();

    CZivMovie& m_movie;
    CKeyFrame& m_frame;
    int m_nSmoothing;
    int m_nGroupStep;
    int m_nFitPoints;
    int m_nFrameShapes = 0;   // in the key frame before the import
    int m_nNextName = 1;
    int m_nNextLevel = 0;
    int m_nCount = 0;
    long long m_nVertices = 0;
    bool m_bTooMany = false;
    std::vector<ShapeByFrame*> m_Made;
    std::shared_ptr<const std::vector<QxOutlineVertex>> m_pClipPath;
    std::shared_ptr<const std::vector<QxOutlineVertex>> m_pRunPath;   // of the shapes in m_Run
    std::vector<ShapeByFrame*> m_Run;
    struct MaskRun
    {
        NSidedByFrame* pMask = nullptr;
        std::vector<ShapeByFrame*> members;
    };
    std::vector<MaskRun> m_Masks;
    bool m_bMaking = false;
    bool m_bMasksTooLarge = false;
    long long* m_pBudget = nullptr;
    long long m_nOwnBudget = 20000000;
    std::function<std::vector<double>()> m_DashSource;
    NSidedByFrame* m_pDashed = nullptr;
    std::vector<double> m_PendingDashes;
    // Where the last dashed open line ended, in its pattern, and how far
    // into the pattern.
    struct DashCarry
    {
        bool bSet = false;
        float x = 0, y = 0;
        std::vector<double> pattern;
        COLORREF border = 0;
        int thickness = 0;
        double phase = 0;
    };
    DashCarry m_DashCarry;
    std::vector<NSidedByFrame*> m_Hollow;   // dashed, filling nothing
    NSidedByFrame* m_pLineRun = nullptr;   // the shape of the lines of the run
    size_t m_nDashPieces = 0;
    // The drawings of SetMix: the shapes made in XOR, then in a plain mode,
    // then in XOR again.
    enum class XorStep { kNone, kFirst, kBetween, kSecond };
    XorStep m_XorStep = XorStep::kNone;
    bool m_bXor = false;
    std::vector<ShapeByFrame*> m_XorFirst, m_XorBetween, m_XorSecond;
};

// The contours of a character's outline in the native form of the font
// outlines (polygons of lines and quadratic splines, 16.16 points, y up),
// each closed, its points through map; the quadratic pieces as curve
// vertices. Damaged data ends the contours where it begins.
std::vector<std::vector<QxOutlineVertex>> QxNativeGlyphContours(const std::vector<unsigned char>& native,
                                                                const std::function<MetaPoint(double, double)>& map);

// The writable copy of a file's bytes; FALSE when it cannot be read.
BOOL QxReadWholeFile(const CString& path, std::vector<unsigned char>& bytes);
// Text of a metafile: UTF-16 units, or single bytes of the Windows Latin
// code page, as UTF-8.
std::string QxUtf8OfUtf16(const uint16_t* units, size_t count);
std::string QxUtf8OfLatin1(const char* bytes, size_t count);
