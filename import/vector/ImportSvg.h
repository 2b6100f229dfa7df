// CImportSvg: File > Import Vector Graphic for SVG files. The file is read
// as XML (CXmlTree, which expands no external entities) and walked element by
// element: groups hand their presentation state (fill, stroke, opacities,
// font, transform) down to their content, use elements place what they refer
// to, gradients fill the shapes that name them, and every rect, circle,
// ellipse, line, polyline, polygon and path becomes outline shapes of the key
// frame, every text run a text shape, every image of embedded PNG or JPEG
// data or of a picture file beside the SVG file a picture-filled rectangle
// (embedded data written as a file beside the SVG file). Clip paths and
// masks of one upright rectangle cut what they clip; other clip paths, and
// masks of one grey, become mask shapes above the shapes they clip (the
// mask's grey their opacity); a group of an opacity of its own masks each
// part that later parts cover to what their opaque fills leave of it, so
// that it fades as one. Markers are drawn at the vertices of paths,
// lines, polylines and polygons, and a pattern fills with a picture of its
// tile that repeats. An element under a filter of blurs, offsets,
// floods, colour matrices, composites and merges comes in as a picture of
// what the filter paints (below the element as it stands when the filter
// paints the element over it); other filters are left out (but for the
// black of a shadow cast of the alpha alone). The shapes made are left
// selected; problems that do not stop the import are collected as message
// lines.
//
//     CImportSvg svg(project, movie, frame, path);
//     svg.Import();
//     if (!svg.m_Messages.IsEmpty()) ... show them
//
// CImportEps derives from it and hands its outlines to the same shape maker.
#pragma once

#include "model/Matrix.h"
#include "platform/XmlTree.h"
#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <array>
#include <vector>

class CKeyFrame;
class CShapeBitmap;
class CShapeParent;
class CSvgPathsAhead;
class CSvgShapesBehind;
class QxVertexBlock;
class CSvgRaster;
struct SvgRasterPoint;
class CZivMovie;
class CZivProject;
class ShapeByFrame;
class ShapeWVByFrame;
class CGradient;
struct QxOutlineVertex;

// One vertex of an outline: a straight vertex, or a curve vertex with the
// control point of the quadratic segment that ends at it; restart begins a
// further contour of the same shape.
struct SvgVertex
{
    double x = 0.0, y = 0.0;
    double cx = 0.0, cy = 0.0;
    bool bCurve = false;
    bool bRestart = false;
};

// The area a clip path or a mask leaves to draw in, in the key frame's
// coordinates: its contours, each beginning with a restart vertex, and
// their box.
struct SvgClipRegion
{
    std::vector<SvgVertex> vertices;
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    bool IsEmpty() const { return vertices.size() < 3 || !(right > left) || !(bottom > top); }
};

// One shape's worth of outline.
struct SvgOutline
{
    std::vector<SvgVertex> vertices;
    bool bClosed = false;
    bool bTruncated = false;   // the vertex limit cut it
    // Measured where the path was read ahead (QxMeasureSvgOutline), else
    // negative: the largest magnitudes of its x and of its y coordinates
    // (the curves' control points among them; negative when one is no
    // finite number), how many of its vertices are curve vertices and
    // whether the first is a restart vertex. Code
    // that changes the vertices afterwards makes a new outline or sets
    // them back to -1.
    double reachX = -1.0, reachY = -1.0;
    int curves = -1;
    bool bFirstRestarts = false;   // its first vertex begins a contour (when measured)
    // Where its path data was read (QxParseSvgPathData), else negative: the
    // height its vertices travel up and down over its height (see
    // kSvgMostTangle).
    double tangle = -1.0;
};

// The most vertices one outline takes; what follows is dropped with a message.
constexpr int kSvgMaxShapeVertices = 4000;

// The most embedded pictures of different data one import writes as
// files; the others are left out with the images counted in the report.
constexpr size_t kSvgMostPictureFiles = 256;

// How deep elements may be nested inside one another (uses counted as a
// level each); what lies deeper is left out with a message.
constexpr int kSvgMostNesting = 256;

// The largest side of a pattern's tile picture, in pixels, the most pixels
// it takes, and the most pixels the tiles of one import take together
// (the patterns past it are left out); the pictures of what filters paint
// keep to the same bounds, and count with the tiles.
constexpr int kSvgMostTileSide = 1024;
constexpr double kSvgMostTilePixels = 512.0 * 512.0;
constexpr double kSvgMostImportTilePixels = 16.0 * 1024.0 * 1024.0;

// The largest magnitude of a coordinate in the key frame: an outline that
// reaches beyond it (or holds a value that is not finite) is left out.
constexpr double kSvgMostCoordinate = 1.0e7;

// The sub-paths of a filled path as one outline: every contour starts with
// a restart vertex and ends back at its start; a path whose fill rule is
// nonzero (bEvenOdd FALSE) leaves out the contours that lie inside an area
// filled on both their sides, since the key frame fills an outline by the
// even-odd rule, and contours that cross one another under that rule go to
// outlines of their own. The outlines are replaced by the result.
// When contours cross one another or themselves, the nonzero rule's area
// becomes contours that the even-odd rule fills the same: the curves that
// its outline follows whole stay curves, those it cuts become eight or
// more straight steps (as many as keep within a twentieth of a unit of
// the curve, up to 32).
void QxJoinSvgContours(std::vector<SvgOutline>& outlines, bool bEvenOdd);

// How many times a level line may cross a contour on the average (its
// height travelled up and down over its height) for QxJoinSvgContours to
// look at its crossings of its own: a more tangled one is taken as though
// it had none.
constexpr double kSvgMostTangle = 6.0;

// The most times a single contour may cross itself for QxJoinSvgContours
// to find the area the nonzero rule fills: one crossing itself more often
// (a scribble) is taken by the even-odd rule.
constexpr int kSvgMostSelfCrossings = 16;

// How many times the contour of the vertices (each curve followed through
// its middle) crosses itself, counted up to one more than
// kSvgMostSelfCrossings; 0 for a contour more tangled than kSvgMostTangle.
// (A tangle not negative is the contour's, measured before.)
int QxCountSvgCrossings(const std::vector<SvgVertex>& vertices, double tangle = -1.0);

// A vertex of path data as markers stand on it: its point, and the
// directions the path comes in and goes out there (bIn, bOut when it does).
struct SvgPathVertex
{
    double x = 0.0, y = 0.0;
    double inX = 0.0, inY = 0.0, outX = 0.0, outY = 0.0;
    bool bIn = false, bOut = false;
};

// Reads SVG path data into outlines: a sub-path that is closed and followed
// by more data becomes a further contour of the same outline (each contour
// ending with an explicit vertex at its start); a moveto after drawing that
// was not closed starts a new outline. Cubic segments become quadratic ones,
// arcs are cut into 45-degree or narrower pieces; numbers of a magnitude
// below 0.0001 read as 0. FALSE, with the outlines read so far, when the
// data is malformed: the message is what was expected, a blank line and the
// text that followed. pVertices, when given, receives the path's vertices
// for its markers: each moveto's point and the end of each segment (a
// closepath's at the sub-path's start). pSpare, when given, holds empty
// vertex lists whose memory the outlines take before they ask for new.
bool QxParseSvgPathData(std::string_view data, std::vector<SvgOutline>& outlines, std::string& error,
                        std::vector<SvgPathVertex>* pVertices = nullptr,
                        std::vector<std::vector<SvgVertex>>* pSpare = nullptr);

// Thins an outline of more than 100 vertices: pairs of curve vertices in a
// row become one curve vertex fitted to both, in passes (at most ten) that
// stop once fewer than 100 vertices are left or a pass takes away fewer
// than five.
void QxReduceSvgOutline(SvgOutline& outline);

// The colour word of an SVG colour value (keywords, #rgb, #rrggbb, rgb();
// a number sign with another count of digits gives 221 for each
// component): FALSE for a value that is no colour.
bool QxParseSvgColor(std::string_view text, COLORREF& color);

// The bytes of base64 text (white space skipped); empty for text that is
// not base64.
std::string QxDecodeSvgBase64(std::string_view text);

// Whether a file reference stays in the SVG file's folder or below it: a
// relative path without ".." parts, no scheme, no drive.
bool QxIsSvgLocalReference(std::string_view href);

// Which dimension a percentage of the viewport refers to.
enum class SvgAxis { X, Y, Other };

class CImportSvg
{
public:
    CImportSvg(CZivProject& project, CZivMovie& movie, CKeyFrame& frame, const CString& path);
    virtual ~CImportSvg();
    CImportSvg(const CImportSvg&) = delete;
    CImportSvg& operator=(const CImportSvg&) = delete;

    // Imports the file into the key frame: 1 when the file was read, 0 when
    // it could not be opened or is no well-formed document (the reason is
    // among the messages).
    virtual int Import();
    // The same for the file's content.
    virtual int ImportText(const std::string& text);

    // The problems met, one line each.
    CStringArray m_Messages;
    // The shapes made, in the order they entered the key frame.
    std::vector<ShapeByFrame*> m_Shapes;
    // The definitions of the mask shapes made for clipping paths and masks;
    // they show their masking once the shapes are placed (a mask that shows
    // its masking is not moved with the selection).
    std::vector<CShapeParent*> m_MaskParents;
    // Whether the outlines of paths become symbols: as the program draws
    // new outlines at construction; the SVG entry turns it off.
    bool m_bSymbols;

    // The presentation state an element inherits and changes.
    struct Style
    {
        bool bFill = true;
        COLORREF crFill = 0;
        COLORREF crColor = 0;      // the color property, which currentColor paints in
        // The fill and the stroke are currentColor: each element paints them
        // in its own color property, whichever of its attributes, rules and
        // declarations gives that, and whatever order they come in.
        bool bFillCurrent = false, bStrokeCurrent = false;
        std::string fillUrl;       // the gradient named by the fill, if any
        bool bStroke = false;
        COLORREF crStroke = 0;
        std::string strokeUrl;     // the gradient named by the stroke, if any
        double strokeWidth = 1.0;
        // The stroke's width is its thickness as it stands (its integer part):
        // not rounded, not raised to 1, and a stroked outline of width 0 is kept.
        bool bWholeWidth = false;
        double fillOpacity = 1.0;
        double strokeOpacity = 1.0;
        double opacity = 1.0;      // the product of the element's and its groups' opacities
        double fontSize = 16.0;
        int fontWeight = 400;
        bool bItalic = false;
        std::string fontFamily = "Arial";
        std::string textAnchor = "start";
        bool bVisible = true;
        bool bEvenOdd = false;     // fill-rule evenodd (else nonzero)
        // The stroke's dash pattern (lengths in element units) and where
        // along it the stroke begins; none for a solid stroke.
        std::shared_ptr<const std::vector<double>> pDashes;
        double dashOffset = 0.0;
        CMatrix matrix;            // element coordinates to the key frame's
        std::string groupId;
        // The clip path and the mask the element names, until its transform
        // is known.
        std::string clipUrl;
        std::string maskUrl;
        // The filter the element names (of the element alone).
        std::string filterUrl;
        // Under a filter that draws the alpha alone (a shadow of it): every
        // paint is black.
        bool bSilhouette = false;
        // The markers a path, line, polyline or polygon takes.
        std::string markerStart, markerMid, markerEnd;
        // The area outside which nothing is drawn (clipping paths and masks
        // other than upright rectangles), in the key frame's coordinates:
        // the shapes drawn under it are masked by a mask shape made of it.
        std::shared_ptr<const SvgClipRegion> pRegion;
        // A clip or mask that leaves nothing.
        bool bClippedAway = false;
        // The rectangle of the key frame that cuts what is drawn (the
        // element's and its groups' clips together).
        bool bClip = false;
        double clipLeft = 0.0, clipTop = 0.0, clipRight = 0.0, clipBottom = 0.0;
    };

protected:
    // Narrows the style's clipping rectangle to its overlap with the
    // rectangle from (x0, y0) to (x1, y1) in key frame units (an empty
    // overlap cuts everything away).
    static void NarrowClipRectangle(Style& style, double x0, double y0, double x1, double y1);
    // The outline (on the stage) cut to the style's clipping rectangle:
    // whole where it lies inside it up to the rounding of its points'
    // single-precision coordinates, so that an outline drawn along the
    // clip's edges (as plotting programs clip their areas to the axes) is
    // not cut; else the pieces inside.
    static std::vector<std::vector<QxOutlineVertex>> CutToStyleClip(const std::vector<QxOutlineVertex>& outline,
                                                                    bool bClosed, const Style& style);
    // Adds a message; the id of the last element that had one follows it
    // on a line of its own.
    void AddMessage(const std::string& text);
    // A value that could not be read: the message, a blank line, what
    // followed in the text (context), the id as AddMessage gives it.
    void SyntaxError(const std::string& text, const std::string& context);
    // Turns outlines in element coordinates into shapes of the key frame
    // with the style's fill, stroke and transform; the id names them. The
    // outlines of a path become symbols when the program draws so.
    void AddOutlineShapes(std::vector<SvgOutline>& outlines, const Style& style, const std::string& id,
                          bool bPath = false);
    // A gradient as its element and the elements it refers to state it.
    struct Gradient
    {
        bool bLinear = true;
        bool bUserSpace = false;
        double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 0.0;
        double cx = 0.5, cy = 0.5, r = 0.5;
        // Beyond its ends: the end colours go on (pad), or the stops are
        // taken again, mirrored each other time (reflect) or not (repeat).
        enum class Spread { Pad, Reflect, Repeat } spread = Spread::Pad;
        CMatrix transform;
        struct Stop
        {
            double offset;
            COLORREF color;
            double opacity;
        };
        std::vector<Stop> stops;
    };
    // One shape of AddOutlineShapes: the outline in element coordinates,
    // mapped the outline (or the part of it the clip leaves) in the key
    // frame's. With pBehind (the outline itself, within the frame's range,
    // mapped left empty) its vertices are written behind the walk, through
    // the style's matrix, and the outline's vertices go with them.
    void AddOutlineShape(const SvgOutline& outline, const std::vector<QxOutlineVertex>& mapped, const Style& style,
                         const std::string& id, bool bSymbols, bool bFill, int thickness, COLORREF crStroke,
                         double strokeOpacity, const Gradient* pGradient, CShapeBitmap* pPicture = nullptr,
                         const CMatrix* pPictureMatrix = nullptr, SvgOutline* pBehind = nullptr);
    // A length in user units: a number with an optional unit (px, pt, pc,
    // mm, cm, in, em, ex, %); FALSE for text that is no length.
    bool ParseLength(std::string_view text, double& value, const Style& style, SvgAxis axis) const;
    // Adds the outline, mapped, as a contour (or contours) of the area.
    void AddToRegion(SvgClipRegion& region, const SvgOutline& outline, const CMatrix& matrix) const;
    // When the area is one upright rectangle, the style's shapes are cut to
    // it (with the cut in force): TRUE; else FALSE and nothing changes.
    bool CutToRectangle(Style& style, const SvgClipRegion& region) const;
    // The style draws only inside the area too: their overlap (within the
    // work budget; past it the smaller of the two cut to the other's box).
    void NarrowRegion(Style& style, std::shared_ptr<SvgClipRegion> region);
    // The style draws only inside the area as well as in what it drew in
    // before: an upright rectangle cuts, another area masks (an empty one
    // leaves nothing).
    void ClipToArea(Style& style, std::shared_ptr<SvgClipRegion> region);
    // Clips and masks drawn in part so far (one within another past the
    // work budget taken within the other's box among them).
    int ClipsApproximated() const { return m_nClipsApproximated; }
    // The work a clip within a clip may take, for the whole import, from
    // the size of the file read (the first call of a reading counts).
    void SetClipBudget(size_t fileSize);

    CZivProject& m_Project;
    CZivMovie& m_Movie;
    CKeyFrame& m_Frame;
    CString m_FileName;
    std::string m_LastId;
    double m_fViewportWidth = 500.0;
    double m_fViewportHeight = 500.0;

private:
    // Indexes the elements' ids and collects the data of the path
    // elements, in the order of the document.
    void IndexIds(const CXmlNode& node, std::vector<std::pair<const void*, std::string_view>>& paths,
                  std::vector<CXmlNode>& styles);
    // Begins reading the paths' data ahead when the document holds enough.
    void StartPathsAhead(const std::vector<std::pair<const void*, std::string_view>>& paths);
    void Walk(const CXmlNode& node, const Style& parent, int depth);
    // What the element draws, its presentation, transform, clip and mask
    // taken into the style (parent is its group's).
    void DrawElementContent(const CXmlNode& node, std::string_view name, Style& style, const Style& parent, int depth);
    // The children of the drawing, a group or a symbol a use places, the
    // container a level of the walk while they are drawn (depth its own).
    void WalkChildren(const CXmlNode& container, const Style& style, int depth);
    // The children of a group (or of a symbol a use places) that fades as
    // one, each masked to what the children after it leave of it.
    void WalkFaded(const CXmlNode& container, const Style& style, int depth);
    // What became of an element's filter: the picture of what it paints
    // replaces the element, lies below the element (which the filter
    // paints over it as it stands), or the filter is left out.
    enum class FilterDrawn { kWhole, kBelow, kLeftOut };
    // Draws the picture of what the element's filter paints (unclipped:
    // the element's style before its clip and mask, clipped: after them)
    // into the key frame, or into the picture being drawn; kLeftOut, with
    // nothing drawn, for a filter of other primitives or forms, one past
    // the bound of pictures' pixels, or one of an element without a box.
    FilterDrawn DrawFiltered(const CXmlNode& node, std::string_view name, const Style& unclipped, const Style& clipped,
                             int depth);
    // A picture of the pixels (as CSvgRaster::GetColors gives them) written
    // as a PNG file beside the drawing (one of the same bytes serves
    // again); null when it cannot be written.
    CShapeBitmap* PictureOfPixels(const std::vector<DWORD>& colors, const std::vector<BYTE>& alpha, int width,
                                  int height);
    // How many filters' pictures are being drawn, one inside the other.
    int m_nFilterDepth = 0;
    // The containers the walk is inside, outermost first: each with the
    // child being drawn, the style its children take and the picture they
    // go to (none for the key frame). A filter that reads what lies behind
    // its element draws the children before it from these.
    struct WalkLevel
    {
        CXmlNode container;
        CXmlNode child;
        const Style* pStyle = nullptr;
        const CSvgRaster* pRaster = nullptr;
    };
    std::vector<WalkLevel> m_WalkLevels;
    // The elements drawn again into those pictures, and those times the
    // pictures' pixels, bounded on their own.
    long m_nBehindElements = 0;
    double m_fBehindWork = 0.0;
    void ApplyPresentation(const CXmlNode& node, Style& style);
    // Whether the filter of the id blurs or moves the element's alpha and
    // nothing else (a shadow cast by it alone).
    bool FilterDrawsAlphaOnly(const std::string& id) const;
    // A presentation attribute (bDeclaration FALSE) or a declaration of a
    // style attribute.
    void ApplyProperty(std::string_view name, std::string_view value, Style& style, bool bDeclaration);
    // The font shorthand: its style, weight, size and faces.
    void ApplyFontShorthand(std::string_view value, Style& style, bool bDeclaration);
    bool ApplyTransformAttribute(const CXmlNode& node, Style& style);
    // The clip path the style names, in its coordinates: a clip of one
    // rectangle that stays upright in the key frame narrows the style's
    // clip; another is counted as not applied.
    void ApplyClip(Style& style, const CXmlNode& element);
    // The mask the style names: its shapes of one grey (or white) become
    // the area the element is drawn in, their lightness its opacity.
    void ApplyMask(Style& style, const CXmlNode& element);
    // The area of the clip path's shapes (clipPathUnits, its transform and
    // theirs), in the key frame's coordinates; null when the area cannot be
    // found.
    // depth counts the clip paths of clip paths this one lies within.
    std::shared_ptr<SvgClipRegion> ClipRegionOf(const CXmlNode& clip, const Style& style, const CXmlNode& element,
                                                int depth = 0);
    // The area of the clip path the reference names, in the coordinates of
    // within's matrix and the element's box, as within's region: FALSE
    // (counted) when there is none or it lies too deep.
    bool ClipWithin(Style& within, const std::string& reference, const CXmlNode& element, int depth);
    // The outlines of a rect, circle, ellipse, line, polyline, polygon or
    // path in its own coordinates; FALSE for another element. pVertices
    // receives the vertices its markers stand on.
    bool ElementOutlines(const CXmlNode& node, const Style& style, std::vector<SvgOutline>& outlines,
                         std::vector<SvgPathVertex>* pVertices);
    // The box (left, top, right, bottom) of what the element draws, through
    // toBox; FALSE when it draws nothing.
    bool ElementBox(const CXmlNode& node, const CMatrix& toBox, double box[4], int depth);
    // For each element child of a group that fades as one, the area the
    // children after it leave it, where they cover part of it (null where
    // they leave it whole): the group's shapes hide what lies below their
    // opaque fills, as the group drawn whole and then faded would.
    std::vector<std::shared_ptr<SvgClipRegion>> FadedGroupCuts(const CXmlNode& group, const Style& style, int depth);
    // What an element of such a group draws and covers, added to area.
    struct FadedArea;
    void AddFadedArea(const CXmlNode& node, const Style& parent, int depth, FadedArea& area);
    // How many groups that fade as one enclose the element walked, and the
    // work left for cutting their shapes (as much as for clips).
    int m_nFading = 0;
    long long m_nFadeBudget = 0;
    // The markers of the element at its vertices.
    void DrawMarkers(const Style& style, const std::vector<SvgPathVertex>& vertices, int depth);
    void DrawMarker(const std::string& id, const Style& style, const SvgPathVertex& v, double angle, bool bStart,
                    int depth);
    // The picture of a pattern's tile for the outlines (element
    // coordinates) and how its pixels lie in the key frame; null when the
    // pattern draws nothing or its picture cannot be written.
    CShapeBitmap* PatternPicture(const CXmlNode& pattern, const std::vector<SvgOutline>& local, const Style& style,
                                 CMatrix& pixelToFrame);
    // Where a pattern's tile lies for the outlines (element coordinates)
    // under the style: its content, its pixels and their place in the
    // space beyond the element (the key frame, or the tile being drawn),
    // and the key of the values that shape it.
    struct TilePlace;
    bool PlacePatternTile(const CXmlNode& pattern, const std::vector<SvgOutline>& local, const Style& style,
                          TilePlace& place);
    // The tile drawn into a picture of its own; null past the bound of
    // tile pixels (counted as a pattern left out).
    std::unique_ptr<CSvgRaster> DrawPatternTile(const CXmlNode& pattern, const TilePlace& place);
    // Fills the mapped outline (pixels of the tile being drawn) with the
    // pattern the style's fill names, its tile drawn inside this one, a
    // level deeper; FALSE when the pattern draws nothing.
    bool FillWithNestedPattern(const CXmlNode& pattern, const std::vector<SvgOutline>& local, const Style& style,
                               const std::vector<QxOutlineVertex>& points);
    // The file beside the SVG file that holds the bytes of a picture (one
    // written before for the same bytes, or a new one); empty after a
    // message or past the bound of files.
    CString PictureFileFor(const std::string& bytes, const char* extension);
    // The SVG file's path without its extension, which the pictures' file
    // names begin with.
    CString PictureBase() const;
    // Closes the run of shapes made under one clip area: a mask shape of
    // the area above them, on the level pNext (the shape that follows the
    // run, or none) took, which moves up one.
    void CloseClipRun(ShapeByFrame* pNext);
    // Fills and strokes a mapped outline into the pattern tile being drawn.
    void DrawInRaster(const std::vector<QxOutlineVertex>& points, bool bClosed, bool bFill, COLORREF crFill,
                      double fillOpacity, bool bEvenOdd, double strokeWidth, COLORREF crStroke, double strokeOpacity);
    // Limits what is drawn into the pattern tile from now on to the
    // style's clip (none: the whole tile).
    void SetRasterClip(const Style& style);
    // Draws an image element's picture (the bytes of its file, or the file)
    // into the pattern tile being drawn.
    void DrawPictureInRaster(const CXmlNode& node, const Style& style, const std::string& bytes, const CString& file);
    // Draws a run of text into the pattern tile being drawn, from x on the
    // baseline y (element units), and moves x past it.
    void DrawTextInRaster(const std::string& text, double& x, double y, const Style& style);
    // The outlines of a run of text from x on the baseline y as contours
    // of short lines through the style's matrix, and x moved past it;
    // FALSE when the face cannot be had.
    bool TextRunContours(const std::string& text, double& x, double y, const Style& style,
                         std::vector<std::vector<SvgRasterPoint>>& contours);
    // The box of what a text element draws in its own units (left, top,
    // right, bottom grown to take it), laid out in the style; FALSE when
    // it draws nothing.
    bool TextBox(const CXmlNode& node, const Style& style, double box[4]);
    // While TextBox lays a text out: the box its runs grow, none drawn.
    double* m_pTextBox = nullptr;
    void ImportElementShape(const CXmlNode& node, const Style& style, int depth);
    // The first child of a switch element whose conditions hold and that
    // this importer draws; a null node when there is none.
    CXmlNode ChooseSwitchChild(const CXmlNode& node) const;
    // The lines that say what of the drawing was left out, once it is read.
    void ReportLeftOut();
    void ImportText(const CXmlNode& node, const Style& style);
    void ImportUse(const CXmlNode& node, const Style& style, int depth);
    // An image element whose picture is embedded as PNG or JPEG data or is
    // a picture file in the SVG file's folder: a rectangle filled with the
    // picture, at the element's place; any other is counted as left out.
    void ImportImage(const CXmlNode& node, const Style& style);
    // A rectangle of the key frame (its corners) filled with the picture,
    // whose pixels m takes into the key frame, under the style's clip and
    // opacity.
    void AddPictureShape(CShapeBitmap* pBitmap, const std::vector<QxOutlineVertex>& box, const CMatrix& m,
                         const Style& style);
    // Writes an embedded picture's bytes; FALSE after a message.
    bool WritePictureFile(const CString& file, const std::string& bytes);
    double Length(const CXmlNode& node, const char* name, const Style& style, SvgAxis axis,
                  double fallback);
    // The matrix that takes a picture of pw x ph pixels into an image
    // element's box (scaled uniformly and aligned unless preserveAspectRatio
    // says "none") and then through the element's transform; false when the
    // box is empty.
    bool PicturePlacement(const CXmlNode& node, const Style& style, double pw, double ph, CMatrix& m);
    const Gradient* FindGradient(const std::string& id);
    void ReadGradient(const CXmlNode& node, Gradient& g, int depth);
    // The gradient for the shape of the outline; pCut, when the clip cut
    // it, is what is left of it in the key frame.
    CGradient* MakeGradient(const Gradient& g, const SvgOutline& local, const Style& style,
                            const std::vector<QxOutlineVertex>* pCut = nullptr) const;
    // The gradient's own coordinates to the key frame's (or the picture's)
    // for a shape of the box (left, top, right, bottom in element
    // coordinates, which a gradient of the bounding box's units spans).
    static CMatrix GradientToFrame(const Gradient& g, const std::array<double, 4>& box, const Style& style);
    // Fills a mapped outline into the picture being drawn with the
    // gradient, each pixel in the colour the gradient gives at its middle;
    // FALSE (nothing drawn) where the gradient has no stops.
    bool FillGradientInRaster(const Gradient& g, const SvgOutline& local, const std::vector<QxOutlineVertex>& points,
                              const Style& style, double opacity);
    void AddTextRun(const std::string& text, double& x, double y, const Style& style);

    std::unique_ptr<CXmlTree> m_pDocument;
    // The path data of a large document read on the other cores while the
    // elements are walked; it ends before the document does.
    std::unique_ptr<CSvgPathsAhead> m_pPathsAhead;
    // The vertices of the shapes made from paths read ahead, written on the
    // other cores behind the walk (ended before the paths read ahead are).
    std::unique_ptr<CSvgShapesBehind> m_pShapesBehind;
    // The paths read ahead and the shapes written behind end: every shape
    // made so far is whole.
    void EndPathsAhead();
    // The vertex lists of the outlines the walk read itself and is done
    // with, for the next paths it reads (a few, none of them long).
    std::vector<std::vector<SvgVertex>> m_SpareVertices;
    static constexpr size_t kSpareLists = 64;
    static constexpr size_t kSpareVertices = 1024;
    // An outline mapped into the key frame, the walk's own (kept for the
    // next shape's).
    std::vector<QxOutlineVertex> m_Mapped;
    // The room the vertices of the shapes share (those written behind the
    // walk and those the walk makes itself), a few hundred shapes' worth at
    // a time (ended with the paths read ahead).
    std::unique_ptr<QxVertexBlock> m_pRuns;
    // That room with the given bytes left (a new one when it has not);
    // null for an outline too large to share one.
    QxVertexBlock* RunsFor(size_t bytes);
    // The outline's vertices made in the shape, their objects in a run of
    // the shared room (RunsFor) where the shape can take them so.
    void PutOutline(ShapeWVByFrame& shape, const QxOutlineVertex* pOutline, int count);
    std::map<std::string, CXmlNode> m_Ids;
    // The rules of the document's style elements whose selectors name an
    // element, classes or an id (others are not followed), in the order
    // they apply: by how much their selector names, then as written. Their
    // declarations outrank an element's presentation attributes and yield
    // to its style attribute.
    struct StyleRule
    {
        std::string element;   // empty for any
        std::vector<std::string> classes;
        std::string id;
        std::string declarations;
    };
    std::vector<StyleRule> m_StyleRules;
    void ReadStyleSheet(std::string_view text);
    bool RuleMatches(const StyleRule& rule, const CXmlNode& node) const;
    std::map<std::string, std::unique_ptr<Gradient>> m_Gradients;
    int m_nUseDepth = 0;
    // Elements drawn so far, uses counted again: a file of uses that refer
    // to uses that refer to uses stops at a bound instead of growing
    // without end.
    long m_nElementsDrawn = 0;
    long m_nElementsUsed = 0;
    bool m_bTooMany = false;
    bool m_bTooDeep = false;
    bool m_bUsesTooDeep = false;
    bool m_bOutOfRange = false;
    // What of the drawing is not imported, counted for the report.
    int m_nImageFiles = 0;   // the number of the next picture file written
    // The files of the embedded pictures, by their bytes.
    std::map<std::string, CString> m_PictureFiles;
    int m_nImages = 0, m_nClipped = 0, m_nMasked = 0, m_nMarked = 0, m_nPatterns = 0, m_nForeign = 0, m_nFlowed = 0,
        m_nFiltered = 0;
    // Groups that fade as one whose shapes were not all cut to what covers them.
    int m_nFadesApproximated = 0;
    // Clips, masks and patterns drawn in part only, counted for the report.
    int m_nClipsApproximated = 0, m_nMasksApproximated = 0, m_nPatternsApproximated = 0;
    // The run of shapes made under one clip area.
    std::shared_ptr<const SvgClipRegion> m_pRunRegion;
    int m_nRunShapes = 0;
    // While a pattern's tile is drawn: the picture its outlines go to
    // instead of the key frame.
    CSvgRaster* m_pRaster = nullptr;
    // The clip last set on that picture: its area (kept, so that the shapes
    // under the same clip take it as it stands) and its rectangle.
    std::shared_ptr<const SvgClipRegion> m_pRasterClipArea;
    bool m_bRasterClipRect = false;
    double m_RasterClipRect[4] = {};
    // The pictures of the pattern tiles drawn so far, by pattern and the
    // values that shape its tile, with how their pixels lie.
    std::map<std::string, std::pair<CShapeBitmap*, CMatrix>> m_PatternPictures;
    // The pixels of the pattern tiles drawn so far.
    double m_fTilePixels = 0.0;
    // Lengths read for a box that is measured only say nothing.
    bool m_bQuiet = false;
    // How many pattern tiles are being drawn, one inside the other.
    int m_nPatternDepth = 0;
    // The tiles of patterns drawn inside other tiles, by the same key as
    // the pictures of m_PatternPictures.
    struct TilePixels;
    std::map<std::string, std::shared_ptr<const TilePixels>> m_NestedTiles;
    // The work left for intersecting clips within clips (the area
    // operations of AreaBoolean), and whether it was set for the file.
    long long m_nClipBudget = 0;
    bool m_bClipBudgetSet = false;
    int m_nMarkerDepth = 0;
    // The dashes the dashed strokes were cut into so far; past a bound
    // the strokes are drawn whole.
    size_t m_nDashPieces = 0;
    // The outlines' dashes as open outlines; FALSE (nothing changed) when
    // the pattern draws the stroke whole or cannot be followed.
    bool DashOutlines(const std::vector<SvgOutline>& outlines, const Style& style, std::vector<SvgOutline>& dashes);
    bool m_bMarkersTooDeep = false;
    // The number of the next default shape name and the next stacking
    // level, found once: every shape made here takes the next of each.
    int m_nNextShapeNumber = -1;
    int m_nNextLevel = -1;

    // The shapes made and not in the key frame yet: each is of a definition
    // made for it, so that none can be refused, and they enter the key
    // frame together when the file has been read (EnterFrame), the key frame
    // looked at once.
    std::vector<ShapeByFrame*> m_ToEnter;

protected:
    // A name and level for a new definition, as the movie's defaults give
    // them (the movie's own search looks through every definition).
    CString NextShapeName();
    int NextLevel();
    // Puts a shape made here into the key frame as AddShape would, selected,
    // and counts it among the shapes made; it enters the key frame with the
    // others at EnterFrame. The style's clip area, if any, masks it.
    void AddToFrame(ShapeByFrame* pShape, const Style* pStyle = nullptr);
    // The shapes given to AddToFrame since the last call enter the key frame,
    // in the order they were made (each file read ends with it).
    void EnterFrame();
};

// File > Import Vector Graphic of an SVG file: the file's shapes enter the
// movie's current key frame as one undo step, centred on the stage and
// selected; the problems met are shown afterwards.
void QxImportSvgFile(CZivProject& project, CZivMovie& movie, const CString& path);

// The frame of the vector entries around an importer of this family that
// make makes for the key frame; its messages are shown afterwards.
void QxRunOutlineImport(CZivProject& project, CZivMovie& movie, const char* label,
                        const std::function<std::unique_ptr<CImportSvg>(CKeyFrame&)>& make);
