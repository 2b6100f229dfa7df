// What the SVG import draws beyond plain shapes: clipping paths and masks
// as the areas that mask shapes of the key frame make, markers at the
// vertices of paths, lines, polylines and polygons, and pattern fills as
// pictures of their tile that the shapes' picture fill repeats.
#include "import/vector/ImportSvg.h"

#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "import/vector/AreaBoolean.h"
#include "import/vector/ImportEmfShapes.h"
#include "import/vector/SvgMatrix.h"
#include "import/vector/SvgRaster.h"
#include "import/vector/SvgTokenizer.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/FontOutline.h"
#include "platform/ImagePixels.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>

using namespace std::string_view_literals;

namespace {

constexpr double kClipPi = 3.14159265358979323846;

// How deep markers are drawn inside markers.
constexpr int kSvgMostMarkerNesting = 4;

// How deep a pattern's tile is drawn inside the tiles of patterns that
// fill shapes of other tiles (the top tile counted as one).
constexpr int kSvgMostPatternNesting = 3;

// An outline as contours of short lines (each curve in eight), as the
// picture of the drawing fills and strokes it.
std::vector<std::vector<SvgRasterPoint>> RasterContours(const std::vector<QxOutlineVertex>& points)
{
    std::vector<std::vector<SvgRasterPoint>> contours;
    SvgRasterPoint last;
    for (const QxOutlineVertex& v : points) {
        if (contours.empty() || (v.bRestart && !contours.back().empty()))
            contours.emplace_back();
        if (v.bCurve && !contours.back().empty()) {
            for (int k = 1; k <= 8; ++k) {
                const double t = k / 8.0, u = 1.0 - t;
                contours.back().push_back({u * u * last.x + 2 * u * t * v.cx + t * t * v.x,
                                           u * u * last.y + 2 * u * t * v.cy + t * t * v.y});
            }
        } else {
            contours.back().push_back({v.x, v.y});
        }
        last = {v.x, v.y};
    }
    return contours;
}

// How deep the clip paths of clip paths (and of their shapes) are followed.
constexpr int kSvgMostClipNesting = 8;

// The pieces a quadratic curve of a clip's outline is cut into for the
// intersection of two clips.
constexpr int kClipCurvePieces = 8;


std::string_view ClipTrim(std::string_view s) { return CSvgTokenizer::Trim(s); }

std::string_view ClipLocalName(const CXmlNode& node)
{
    std::string_view name = node.Name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string ClipReferencedId(std::string_view value)
{
    value = ClipTrim(value);
    if (value.substr(0, 4) == "url("sv) {
        const size_t close = value.find(')');
        value = ClipTrim(value.substr(4, close == std::string_view::npos ? std::string_view::npos : close - 4));
        if (!value.empty() && (value.front() == '\'' || value.front() == '"'))
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
    }
    if (!value.empty() && value.front() == '#')
        value.remove_prefix(1);
    return std::string(value);
}

const char* ClipHref(const CXmlNode& node)
{
    const char* p = node.Attribute("xlink:href");
    return *p ? p : node.Attribute("href");
}

// The value of a property given as an attribute or in the style attribute
// (whose declaration wins); empty when neither gives it.
std::string ClipProperty(const CXmlNode& node, std::string_view name)
{
    std::string value;
    if (node.HasAttribute(std::string(name).c_str()))
        value = std::string(ClipTrim(node.Attribute(std::string(name).c_str())));
    std::string_view declarations = node.Attribute("style");
    while (!declarations.empty()) {
        const size_t semi = declarations.find(';');
        const std::string_view one = declarations.substr(0, semi);
        const size_t colon = one.find(':');
        if (colon != std::string_view::npos && ClipTrim(one.substr(0, colon)) == name)
            value = std::string(ClipTrim(one.substr(colon + 1)));
        if (semi == std::string_view::npos)
            break;
        declarations.remove_prefix(semi + 1);
    }
    return value;
}

// The element's transform attribute (the identity without one or for one
// that cannot be read).
CMatrix ClipOwnTransform(const CXmlNode& node)
{
    CMatrix m;
    if (node.HasAttribute("transform")) {
        std::string error;
        CMatrix t;
        if (QxParseSvgTransform(node.Attribute("transform"), t, error))
            m = t;
    }
    return m;
}

// A view box mapped into a viewport of the width and height as
// preserveAspectRatio says (centred and scaled uniformly to fit unless it
// says otherwise); FALSE when there is no usable view box.
bool ClipViewBox(std::string_view viewBox, std::string_view aspect, double width, double height, CMatrix& m)
{
    CSvgTokenizer t(viewBox);
    double x = 0, y = 0, w = 0, h = 0;
    if (!(t.ReadNumber(x) && t.ReadNumber(y) && t.ReadNumber(w) && t.ReadNumber(h)) || !(w > 0.0) || !(h > 0.0))
        return false;
    aspect = ClipTrim(aspect);
    double sx = width / w, sy = height / h, ox = 0.0, oy = 0.0;
    if (aspect.substr(0, 4) != "none"sv) {
        const double s = aspect.find("slice") != std::string_view::npos ? std::max(sx, sy) : std::min(sx, sy);
        const auto align = [&](const char* min, const char* max) {
            return aspect.find(min) != std::string_view::npos ? 0.0 : aspect.find(max) != std::string_view::npos ? 1.0 : 0.5;
        };
        ox = (width - w * s) * align("xMin", "xMax");
        oy = (height - h * s) * align("YMin", "YMax");
        sx = sy = s;
    }
    m = QxSvgAffine(sx, 0, 0, sy, ox - x * sx, oy - y * sy);
    return true;
}

// The lightness a mask takes from a colour.
double ClipLuminance(COLORREF c)
{
    return (0.2125 * GetRValue(c) + 0.7154 * GetGValue(c) + 0.0721 * GetBValue(c)) / 255.0;
}

// The region's contours as the outline of one shape.
std::vector<QxOutlineVertex> ClipOutlineOf(const SvgClipRegion& region)
{
    std::vector<QxOutlineVertex> out(region.vertices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const SvgVertex& v = region.vertices[i];
        out[i].x = static_cast<float>(v.x);
        out[i].y = static_cast<float>(v.y);
        out[i].cx = static_cast<float>(v.cx);
        out[i].cy = static_cast<float>(v.cy);
        out[i].bCurve = v.bCurve;
        out[i].bRestart = v.bRestart;
    }
    return out;
}

void ClipGrow(SvgClipRegion& region, double x, double y)
{
    region.left = std::min(region.left, x);
    region.right = std::max(region.right, x);
    region.top = std::min(region.top, y);
    region.bottom = std::max(region.bottom, y);
}

// The region cut to the box of the other.
std::shared_ptr<SvgClipRegion> ClipCutToBox(const SvgClipRegion& region, const SvgClipRegion& box)
{
    auto cut = std::make_shared<SvgClipRegion>();
    MetaClip clip;
    clip.Intersect({box.left, box.top}, {box.right, box.bottom});
    for (const std::vector<QxOutlineVertex>& piece : QxClipOutline(ClipOutlineOf(region), true, clip)) {
        if (piece.size() < 3)
            continue;
        for (size_t i = 0; i < piece.size(); ++i) {
            SvgVertex v;
            v.x = piece[i].x;
            v.y = piece[i].y;
            v.cx = piece[i].cx;
            v.cy = piece[i].cy;
            v.bCurve = piece[i].bCurve;
            v.bRestart = i == 0 || piece[i].bRestart;
            ClipGrow(*cut, v.x, v.y);
            cut->vertices.push_back(v);
        }
        const QxOutlineVertex& a = piece.front();
        const QxOutlineVertex& b = piece.back();
        if (a.x != b.x || a.y != b.y) {
            SvgVertex v;
            v.x = a.x;
            v.y = a.y;
            cut->vertices.push_back(v);
        }
    }
    return cut;
}

// The region's contours as straight lines (each curve in pieces), for
// the area operations; its fill, as the mask shape's, is even-odd.
AreaSet ClipAreaOf(const SvgClipRegion& region)
{
    AreaSet set;
    double lastX = 0.0, lastY = 0.0;
    for (const SvgVertex& v : region.vertices) {
        if (set.contours.empty() || v.bRestart)
            set.contours.emplace_back();
        std::vector<AreaPoint>& contour = set.contours.back();
        if (v.bCurve && !contour.empty()) {
            for (int k = 1; k <= kClipCurvePieces; ++k) {
                const double t = static_cast<double>(k) / kClipCurvePieces, u = 1.0 - t;
                contour.push_back({u * u * lastX + 2 * u * t * v.cx + t * t * v.x,
                                   u * u * lastY + 2 * u * t * v.cy + t * t * v.y});
            }
        } else {
            contour.push_back({v.x, v.y});
        }
        lastX = v.x, lastY = v.y;
    }
    return set;
}

// Contours of the area operations as a region: each begins with a restart
// vertex and ends back at its start.
std::shared_ptr<SvgClipRegion> ClipRegionOfContours(const std::vector<std::vector<AreaPoint>>& contours)
{
    auto region = std::make_shared<SvgClipRegion>();
    for (const std::vector<AreaPoint>& c : contours) {
        if (c.size() < 3)
            continue;
        for (size_t i = 0; i <= c.size(); ++i) {
            const AreaPoint& p = c[i % c.size()];
            SvgVertex v;
            v.x = p.x;
            v.y = p.y;
            v.bRestart = i == 0;
            ClipGrow(*region, v.x, v.y);
            region->vertices.push_back(v);
        }
    }
    return region;
}

// The region that the shapes of a clip path or a mask make, each shape's
// contours from its start in the region's vertices (starts), as the area
// that any of them covers: the region's contours are filled by the even-odd
// rule, which would leave out where two shapes overlap. Kept as it is where
// no two shapes' boxes overlap, and (counted in approximated) where the
// work would pass the budget or where the union holds more points than one
// mask shape.
std::shared_ptr<SvgClipRegion> ClipUnionOfShapes(std::shared_ptr<SvgClipRegion> region, std::vector<size_t> starts,
                                                 long long& budget, int& approximated)
{
    starts.push_back(region->vertices.size());
    struct Box
    {
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    };
    std::vector<Box> boxes;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        Box box;
        for (size_t i = starts[k]; i < starts[k + 1]; ++i) {
            const SvgVertex& v = region->vertices[i];
            box.l = std::min({box.l, v.x, v.bCurve ? v.cx : v.x});
            box.r = std::max({box.r, v.x, v.bCurve ? v.cx : v.x});
            box.t = std::min({box.t, v.y, v.bCurve ? v.cy : v.y});
            box.b = std::max({box.b, v.y, v.bCurve ? v.cy : v.y});
        }
        if (box.r >= box.l)
            boxes.push_back(box);
    }
    // (From left to right, each box against those that begin before it ends.)
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.l < b.l; });
    bool bOverlap = false;
    for (size_t i = 0; i < boxes.size() && !bOverlap; ++i)
        for (size_t j = i + 1; j < boxes.size() && boxes[j].l < boxes[i].r && !bOverlap; ++j)
            bOverlap = boxes[i].t < boxes[j].b && boxes[j].t < boxes[i].b;
    if (!bOverlap)
        return region;
    // The shapes a few at a time (the area operations take at most 32
    // sets), the union so far among them.
    constexpr size_t kSetsAtOnce = 31;
    AreaSet united;
    bool bAny = false;
    for (size_t k = 0; k + 1 < starts.size();) {
        std::vector<AreaSet> sets;
        if (bAny)
            sets.push_back(united);
        for (; k + 1 < starts.size() && sets.size() < kSetsAtOnce; ++k) {
            SvgClipRegion shape;
            shape.vertices.assign(region->vertices.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                                  region->vertices.begin() + static_cast<std::ptrdiff_t>(starts[k + 1]));
            if (!shape.vertices.empty())
                sets.push_back(ClipAreaOf(shape));
        }
        std::vector<const AreaSet*> pointers;
        for (const AreaSet& set : sets)
            pointers.push_back(&set);
        std::vector<std::vector<AreaPoint>> out;
        if (!QxCombineAreas(pointers, [](unsigned in) { return in != 0; }, budget, out)) {
            ++approximated;
            return region;
        }
        united.contours = std::move(out);
        bAny = true;
    }
    std::shared_ptr<SvgClipRegion> whole = ClipRegionOfContours(united.contours);
    if (whole->IsEmpty() || !CMetafileShapes::FitsOneShape(ClipOutlineOf(*whole))) {
        ++approximated;
        return region;
    }
    return whole;
}

// Whether the region is one upright rectangle (of the region's box): its
// corners alone, straight, once round.
bool ClipIsUprightRectangle(const SvgClipRegion& region)
{
    if (region.IsEmpty())
        return false;
    const double e = 1e-4 * std::max(1.0, std::max(region.right - region.left, region.bottom - region.top));
    auto near = [e](double a, double b) { return std::fabs(a - b) <= e; };
    std::vector<std::pair<double, double>> corners;
    for (size_t i = 0; i < region.vertices.size(); ++i) {
        const SvgVertex& v = region.vertices[i];
        if (v.bCurve || (i > 0 && v.bRestart))
            return false;
        if (!(near(v.x, region.left) || near(v.x, region.right)) || !(near(v.y, region.top) || near(v.y, region.bottom)))
            return false;
        if (corners.empty() || !near(corners.back().first, v.x) || !near(corners.back().second, v.y))
            corners.emplace_back(v.x, v.y);
    }
    if (corners.size() > 1 && near(corners.front().first, corners.back().first)
        && near(corners.front().second, corners.back().second))
        corners.pop_back();
    if (corners.size() != 4)
        return false;
    // Neighbours share an x or a y: the sides run upright.
    for (size_t i = 0; i < 4; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % 4];
        if (!near(a.first, b.first) && !near(a.second, b.second))
            return false;
    }
    return true;
}

} // namespace

bool CImportSvg::CutToRectangle(Style& style, const SvgClipRegion& region) const
{
    if (!ClipIsUprightRectangle(region))
        return false;
    NarrowClipRectangle(style, region.left, region.top, region.right, region.bottom);
    return true;
}

void CImportSvg::NarrowClipRectangle(Style& style, double x0, double y0, double x1, double y1)
{
    MetaClip cut;
    if (style.bClip)
        cut.Intersect({style.clipLeft, style.clipTop}, {style.clipRight, style.clipBottom});
    cut.Intersect({x0, y0}, {x1, y1});
    style.bClip = true;
    style.clipLeft = cut.left;
    style.clipTop = cut.top;
    style.clipRight = std::max(cut.right, cut.left);
    style.clipBottom = std::max(cut.bottom, cut.top);
}

std::vector<std::vector<QxOutlineVertex>> CImportSvg::CutToStyleClip(const std::vector<QxOutlineVertex>& outline,
                                                                       bool bClosed, const Style& style)
{
    // A float holds 24 bits: four steps of its last bit, at the size of
    // the largest coordinate of the rectangle.
    const double most = std::max({1.0, std::fabs(style.clipLeft), std::fabs(style.clipTop),
                                  std::fabs(style.clipRight), std::fabs(style.clipBottom)});
    const double margin = most * 4.0 / (1 << 24);
    const auto inside = [&](double x, double y) {
        return x >= style.clipLeft - margin && x <= style.clipRight + margin && y >= style.clipTop - margin
               && y <= style.clipBottom + margin;
    };
    if (std::all_of(outline.begin(), outline.end(), [&](const QxOutlineVertex& v) {
            return inside(v.x, v.y) && (!v.bCurve || inside(v.cx, v.cy));
        }))
        return {outline};
    MetaClip clip;
    clip.Intersect({style.clipLeft, style.clipTop}, {style.clipRight, style.clipBottom});
    return QxClipOutline(outline, bClosed, clip);
}

void CImportSvg::AddToRegion(SvgClipRegion& region, const SvgOutline& outline, const CMatrix& matrix) const
{
    // Each contour of the outline (a frame's outer side and its hole, the
    // rings of a letter) goes in on its own: it begins with a restart
    // vertex and ends back at its own start, so that no edge joins one
    // contour to the next. A contour that can hold no area (a lone point,
    // a straight line there and back) is left out.
    const std::vector<SvgVertex>& all = outline.vertices;
    for (size_t start = 0; start < all.size();) {
        size_t end = start + 1;
        while (end < all.size() && !all[end].bRestart)
            ++end;
        const bool bArea = end - start >= 3
                           || std::any_of(all.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                                          all.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](const SvgVertex& v) { return v.bCurve; });
        if (!bArea) {
            start = end;
            continue;
        }
        const size_t first = region.vertices.size();
        for (size_t i = start; i < end; ++i) {
            SvgVertex v = all[i];
            QxMapPoint(matrix, v.x, v.y);
            ClipGrow(region, v.x, v.y);
            if (v.bCurve) {
                QxMapPoint(matrix, v.cx, v.cy);
                ClipGrow(region, v.cx, v.cy);
            }
            region.vertices.push_back(v);
        }
        region.vertices[first].bRestart = true;
        const SvgVertex a = region.vertices[first];
        const SvgVertex& b = region.vertices.back();
        if (a.x != b.x || a.y != b.y) {
            SvgVertex v;
            v.x = a.x;
            v.y = a.y;
            region.vertices.push_back(v);
        }
        start = end;
    }
}

void CImportSvg::ClipToArea(Style& style, std::shared_ptr<SvgClipRegion> region)
{
    if (region->IsEmpty() || !CutToRectangle(style, *region))
        NarrowRegion(style, std::move(region));
}

void CImportSvg::SetClipBudget(size_t fileSize)
{
    if (m_bClipBudgetSet)
        return;
    m_nClipBudget = MetaRegion::BudgetFor(fileSize);
    // A quarter as much again, at most what a file of no size allows, for
    // cutting the parts of groups that fade as one (a second or two).
    m_nFadeBudget = std::min(m_nClipBudget / 4, MetaRegion::BudgetFor(0));
    m_bClipBudgetSet = true;
}

void CImportSvg::NarrowRegion(Style& style, std::shared_ptr<SvgClipRegion> region)
{
    if (style.pRegion && !region->IsEmpty() && !style.pRegion->IsEmpty()) {
        // The overlap of the two areas, within the work the file's size
        // allows and when one mask shape holds its points; else the smaller
        // of the two cut to the other's box.
        const SvgClipRegion& outer = *style.pRegion;
        const AreaSet inner = ClipAreaOf(*region), given = ClipAreaOf(outer);
        std::vector<std::vector<AreaPoint>> overlap;
        std::shared_ptr<SvgClipRegion> exact;
        if (QxCombineAreas({&inner, &given}, [](unsigned in) { return in == 3; }, m_nClipBudget, overlap))
            exact = ClipRegionOfContours(overlap);
        if (exact && CMetafileShapes::FitsOneShape(ClipOutlineOf(*exact))) {
            region = std::move(exact);
        } else {
            ++m_nClipsApproximated;
            const auto area = [](const SvgClipRegion& r) { return (r.right - r.left) * (r.bottom - r.top); };
            region = area(*region) <= area(outer) ? ClipCutToBox(*region, outer) : ClipCutToBox(outer, *region);
        }
    } else if (style.pRegion) {
        region = std::make_shared<SvgClipRegion>();
    }
    if (region->IsEmpty())
        style.bClippedAway = true;
    style.pRegion = std::move(region);
}

std::shared_ptr<SvgClipRegion> CImportSvg::ClipRegionOf(const CXmlNode& clip, const Style& style,
                                                         const CXmlNode& element, int depth)
{
    CMatrix base = QxMatrixThen(ClipOwnTransform(clip), style.matrix);
    if (ClipTrim(clip.Attribute("clipPathUnits")) == "objectBoundingBox"sv) {
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        if (!ElementBox(element, CMatrix(), box, 0) || !(box[2] > box[0]) || !(box[3] > box[1]))
            return nullptr;
        base = QxMatrixThen(QxMatrixThen(ClipOwnTransform(clip), QxSvgAffine(box[2] - box[0], 0, 0, box[3] - box[1],
                                                                                 box[0], box[1])),
                            style.matrix);
    }
    auto region = std::make_shared<SvgClipRegion>();
    std::vector<size_t> starts;
    for (CXmlNode child = clip.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsElement())
            continue;
        CXmlNode shape = child;
        CMatrix m = base;
        if (ClipLocalName(child) == "use"sv) {
            const auto it = m_Ids.find(ClipReferencedId(ClipHref(child)));
            if (it == m_Ids.end())
                continue;
            shape = CXmlNode(it->second);
            const Style none;
            const CMatrix move = QxSvgAffine(1, 0, 0, 1, Length(child, "x", none, SvgAxis::X, 0.0),
                                            Length(child, "y", none, SvgAxis::Y, 0.0));
            m = QxMatrixThen(move, QxMatrixThen(ClipOwnTransform(child), base));
        }
        if (ClipProperty(shape, "display") == "none" || ClipProperty(shape, "visibility") == "hidden")
            continue;
        m = QxMatrixThen(ClipOwnTransform(shape), m);
        std::vector<SvgOutline> outlines;
        const Style local;
        if (!ElementOutlines(shape, local, outlines, nullptr)) {
            // Text in a clip path is not drawn as its outline.
            if (ClipLocalName(shape) == "text"sv)
                ++m_nClipsApproximated;
            continue;
        }
        if (ClipLocalName(shape) == "path"sv)
            QxJoinSvgContours(outlines, ClipProperty(shape, "clip-rule") == "evenodd");
        // A shape with a clip of its own adds the part of it that clip
        // leaves (the clip in the shape's coordinates); one that cannot be
        // followed adds the shape whole.
        const std::string own = ClipProperty(shape, "clip-path");
        Style within;
        within.matrix = m;
        if (!own.empty() && own != "none" && ClipWithin(within, own, shape, depth)) {
            auto piece = std::make_shared<SvgClipRegion>();
            for (const SvgOutline& o : outlines)
                AddToRegion(*piece, o, m);
            NarrowRegion(within, std::move(piece));
            starts.push_back(region->vertices.size());
            for (const SvgVertex& v : within.pRegion->vertices) {
                ClipGrow(*region, v.x, v.y);
                if (v.bCurve)
                    ClipGrow(*region, v.cx, v.cy);
                region->vertices.push_back(v);
            }
            continue;
        }
        for (const SvgOutline& o : outlines) {
            starts.push_back(region->vertices.size());
            AddToRegion(*region, o, m);
        }
    }
    region = ClipUnionOfShapes(std::move(region), std::move(starts), m_nClipBudget, m_nClipsApproximated);
    // A clip path with a clip of its own is the part of its area that
    // clip leaves (in the coordinates of the element it clips).
    const std::string own = ClipProperty(clip, "clip-path");
    if (!own.empty() && own != "none") {
        Style within;
        within.matrix = style.matrix;
        if (ClipWithin(within, own, element, depth)) {
            NarrowRegion(within, std::move(region));
            return std::const_pointer_cast<SvgClipRegion>(within.pRegion);
        }
    }
    return region;
}

bool CImportSvg::ClipWithin(Style& within, const std::string& reference, const CXmlNode& element, int depth)
{
    const auto it = m_Ids.find(ClipReferencedId(reference));
    const CXmlNode clip = it == m_Ids.end() ? CXmlNode() : CXmlNode(it->second);
    if (!clip || ClipLocalName(clip) != "clipPath"sv) {
        ++m_nClipped;
        return false;
    }
    if (depth >= kSvgMostClipNesting) {
        // Clips of clips deeper than this are not followed.
        ++m_nClipsApproximated;
        return false;
    }
    std::shared_ptr<SvgClipRegion> area = ClipRegionOf(clip, within, element, depth + 1);
    if (!area) {
        ++m_nClipped;
        return false;
    }
    within.pRegion = std::move(area);
    return true;
}

void CImportSvg::ApplyMask(Style& style, const CXmlNode& element)
{
    if (style.maskUrl.empty())
        return;
    const std::string id = std::move(style.maskUrl);
    style.maskUrl.clear();
    const auto it = m_Ids.find(id);
    const CXmlNode mask = it == m_Ids.end() ? CXmlNode() : CXmlNode(it->second);
    if (!mask || ClipLocalName(mask) != "mask"sv) {
        ++m_nMasked;
        return;
    }
    // (In a pattern's tile the area limits what the tile's picture takes.)
    CMatrix base = style.matrix;
    if (ClipTrim(mask.Attribute("maskContentUnits")) == "objectBoundingBox"sv) {
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        if (!ElementBox(element, CMatrix(), box, 0) || !(box[2] > box[0]) || !(box[3] > box[1])) {
            ++m_nMasked;
            return;
        }
        base = QxMatrixThen(QxSvgAffine(box[2] - box[0], 0, 0, box[3] - box[1], box[0], box[1]), style.matrix);
    }
    // The area of the mask's shapes that are not black, at the opacity
    // their lightness gives (the lightest when they differ).
    auto region = std::make_shared<SvgClipRegion>();
    std::vector<size_t> starts;
    double lightest = 0.0, darkest = 1.0;
    bool bPart = false;
    Style top;
    ApplyPresentation(mask, top);
    // A filter that makes every colour white and keeps the alpha (as
    // drawings written through cairo put under a mask's content, so that
    // the mask is its opacity alone).
    const auto whitens = [&](const CXmlNode& node) {
        const std::string filter = ClipProperty(node, "filter");
        if (filter.empty())
            return false;
        const auto found = m_Ids.find(ClipReferencedId(filter));
        if (found == m_Ids.end() || ClipLocalName(CXmlNode(found->second)) != "filter"sv)
            return false;
        int nPrimitives = 0;
        CXmlNode matrix;
        for (CXmlNode child = CXmlNode(found->second).FirstChild(); child; child = child.NextSibling())
            if (child.IsElement()) {
                ++nPrimitives;
                matrix = child;
            }
        if (nPrimitives != 1 || ClipLocalName(matrix) != "feColorMatrix"sv
            || ClipTrim(matrix.Attribute("type")) != "matrix"sv)
            return false;
        static constexpr double kWhite[20] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
        double values[21] = {};
        CSvgTokenizer t(matrix.Attribute("values"));
        return t.ReadNumbers(values, 21) == 20 && std::equal(values, values + 20, kWhite);
    };
    const std::function<void(const CXmlNode&, const Style&, const CMatrix&, int, bool)> visit =
        [&](const CXmlNode& node, const Style& parent, const CMatrix& outer, int depth, bool bWhite) {
            if (!node.IsElement() || depth > 32)
                return;
            bWhite = bWhite || whitens(node);
            Style s = parent;
            ApplyPresentation(node, s);
            if (!s.bVisible || ClipProperty(node, "display") == "none")
                return;
            CMatrix m = QxMatrixThen(ClipOwnTransform(node), outer);
            const std::string_view name = ClipLocalName(node);
            if (name == "g"sv || name == "a"sv) {
                for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
                    visit(child, s, m, depth + 1, bWhite);
                return;
            }
            if (name == "use"sv) {
                const auto found = m_Ids.find(ClipReferencedId(ClipHref(node)));
                if (found == m_Ids.end() || depth > 16)
                    return;
                const Style none;
                const CMatrix move = QxSvgAffine(1, 0, 0, 1, Length(node, "x", none, SvgAxis::X, 0.0),
                                                Length(node, "y", none, SvgAxis::Y, 0.0));
                visit(CXmlNode(found->second), s, QxMatrixThen(move, m), depth + 1, bWhite);
                return;
            }
            std::vector<SvgOutline> outlines;
            double light = 0.0;
            if (name == "image"sv) {
                // A picture is taken as its box, fully shown.
                const double x = Length(node, "x", s, SvgAxis::X, 0.0), y = Length(node, "y", s, SvgAxis::Y, 0.0);
                const double w = Length(node, "width", s, SvgAxis::X, 0.0),
                             h = Length(node, "height", s, SvgAxis::Y, 0.0);
                if (!(w > 0.0) || !(h > 0.0))
                    return;
                SvgOutline o;
                for (const auto& p : std::initializer_list<std::pair<double, double>>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}) {
                    SvgVertex v;
                    v.x = p.first;
                    v.y = p.second;
                    o.vertices.push_back(v);
                }
                outlines.push_back(std::move(o));
                light = s.opacity;
                bPart = true;
            } else if (ElementOutlines(node, s, outlines, nullptr)) {
                if (!s.bFill || name == "line"sv) {
                    bPart = bPart || s.bStroke;
                    return;
                }
                if (!s.fillUrl.empty()) {
                    // A gradient counts by the mean lightness of its stops.
                    bPart = true;
                    const Gradient* pGradient = FindGradient(s.fillUrl);
                    if (!pGradient)
                        return;
                    for (const Gradient::Stop& stop : pGradient->stops)
                        light += (bWhite ? 1.0 : ClipLuminance(stop.color)) * stop.opacity;
                    light /= std::max<double>(1.0, static_cast<double>(pGradient->stops.size()));
                } else {
                    light = bWhite ? 1.0 : ClipLuminance(s.crFill);
                }
                light *= s.fillOpacity * s.opacity;
                if (s.bStroke)
                    bPart = true;
                if (name == "path"sv)
                    QxJoinSvgContours(outlines, s.bEvenOdd);
            } else {
                // Text in a mask is left out of it.
                bPart = bPart || name == "text"sv;
                return;
            }
            if (light < 1.0 / 255.0) {
                // A black shape hides what lies under it: the area cannot
                // hold that.
                bPart = true;
                return;
            }
            lightest = std::max(lightest, light);
            darkest = std::min(darkest, light);
            for (const SvgOutline& o : outlines) {
                starts.push_back(region->vertices.size());
                AddToRegion(*region, o, m);
            }
        };
    for (CXmlNode child = mask.FirstChild(); child; child = child.NextSibling())
        visit(child, top, base, 0, whitens(mask));
    if (lightest - darkest > 0.02)
        bPart = true;
    if (bPart)
        ++m_nMasksApproximated;
    style.opacity *= std::clamp(lightest, 0.0, 1.0);
    region = ClipUnionOfShapes(std::move(region), std::move(starts), m_nClipBudget, m_nMasksApproximated);
    // An upright rectangle cuts what it masks.
    ClipToArea(style, std::move(region));
}

bool CImportSvg::ElementBox(const CXmlNode& node, const CMatrix& toBox, double box[4], int depth)
{
    if (!node.IsElement() || depth > 32 || ClipProperty(node, "display") == "none")
        return false;
    const std::string_view name = ClipLocalName(node);
    bool bAny = false;
    auto grow = [&](double x, double y) {
        QxMapPoint(toBox, x, y);
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
        bAny = true;
    };
    if (name == "g"sv || name == "a"sv || name == "switch"sv || name == "svg"sv || name == "symbol"sv) {
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
            if (child.IsElement())
                bAny = ElementBox(child, QxMatrixThen(ClipOwnTransform(child), toBox), box, depth + 1) || bAny;
        return bAny;
    }
    const Style none;
    if (name == "use"sv) {
        const auto it = m_Ids.find(ClipReferencedId(ClipHref(node)));
        if (it == m_Ids.end())
            return false;
        const CXmlNode target(it->second);
        const CMatrix move = QxSvgAffine(1, 0, 0, 1, Length(node, "x", none, SvgAxis::X, 0.0),
                                        Length(node, "y", none, SvgAxis::Y, 0.0));
        return ElementBox(target, QxMatrixThen(ClipOwnTransform(target), QxMatrixThen(move, toBox)), box, depth + 1);
    }
    if (name == "image"sv) {
        const double x = Length(node, "x", none, SvgAxis::X, 0.0), y = Length(node, "y", none, SvgAxis::Y, 0.0);
        grow(x, y);
        grow(x + Length(node, "width", none, SvgAxis::X, 0.0), y + Length(node, "height", none, SvgAxis::Y, 0.0));
        return bAny;
    }
    std::vector<SvgOutline> outlines;
    const bool bQuiet = m_bQuiet;
    m_bQuiet = true;
    const bool bShape = ElementOutlines(node, none, outlines, nullptr);
    m_bQuiet = bQuiet;
    if (!bShape)
        return false;
    for (const SvgOutline& o : outlines)
        for (const SvgVertex& v : o.vertices) {
            grow(v.x, v.y);
            if (v.bCurve)
                grow(v.cx, v.cy);
        }
    return bAny;
}

void CImportSvg::DrawMarkers(const Style& style, const std::vector<SvgPathVertex>& vertices, int depth)
{
    if (vertices.empty() || (style.markerStart.empty() && style.markerMid.empty() && style.markerEnd.empty()))
        return;
    if (m_nMarkerDepth >= kSvgMostMarkerNesting) {
        if (!m_bMarkersTooDeep)
            AddMessage("Markers are drawn inside markers more than " + std::to_string(kSvgMostMarkerNesting)
                       + " deep; the deeper ones are left out.");
        m_bMarkersTooDeep = true;
        return;
    }
    ++m_nMarkerDepth;
    // The direction at a vertex: halfway between the way the path comes in
    // and the way it goes out, or the one of them it has.
    auto direction = [](const SvgPathVertex& v) {
        double x = 0.0, y = 0.0;
        auto add = [&](double dx, double dy) {
            const double len = std::hypot(dx, dy);
            if (len > 0.0) {
                x += dx / len;
                y += dy / len;
            }
        };
        if (v.bIn)
            add(v.inX, v.inY);
        if (v.bOut)
            add(v.outX, v.outY);
        if (std::hypot(x, y) < 1e-9) {
            // Back the way it came: the incoming direction.
            x = v.bIn ? v.inX : v.outX;
            y = v.bIn ? v.inY : v.outY;
        }
        return x == 0.0 && y == 0.0 ? 0.0 : std::atan2(y, x) * 180.0 / kClipPi;
    };
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const SvgPathVertex& v = vertices[i];
        const double angle = direction(v);
        if (i == 0 && !style.markerStart.empty()) {
            // A start marker turns the way the path leaves its start.
            SvgPathVertex start = v;
            start.bIn = false;
            DrawMarker(style.markerStart, style, v, start.bOut ? direction(start) : angle, true, depth);
        }
        if (i > 0 && i + 1 < n && !style.markerMid.empty())
            DrawMarker(style.markerMid, style, v, angle, false, depth);
        // The end of a closed sub-path turns halfway between its closing
        // segment and its first.
        if (i + 1 == n && !style.markerEnd.empty())
            DrawMarker(style.markerEnd, style, v, angle, false, depth);
    }
    --m_nMarkerDepth;
}

void CImportSvg::DrawMarker(const std::string& id, const Style& style, const SvgPathVertex& v, double angle,
                            bool bStart, int depth)
{
    const auto it = m_Ids.find(id);
    const CXmlNode marker = it == m_Ids.end() ? CXmlNode() : CXmlNode(it->second);
    if (!marker || ClipLocalName(marker) != "marker"sv) {
        ++m_nMarked;
        return;
    }
    const Style none;
    const double width = Length(marker, "markerWidth", none, SvgAxis::X, 3.0);
    const double height = Length(marker, "markerHeight", none, SvgAxis::Y, 3.0);
    if (!(width > 0.0) || !(height > 0.0))
        return;
    // The marker's content into its viewport, its reference point onto the
    // vertex, turned as it is oriented and scaled by the stroke's width.
    CMatrix content;
    ClipViewBox(marker.Attribute("viewBox"), marker.Attribute("preserveAspectRatio"), width, height, content);
    double rx = Length(marker, "refX", none, SvgAxis::X, 0.0), ry = Length(marker, "refY", none, SvgAxis::Y, 0.0);
    QxMapPoint(content, rx, ry);
    const std::string_view orient = ClipTrim(marker.Attribute("orient"));
    double turn = 0.0;
    if (orient == "auto"sv) {
        turn = angle;
    } else if (orient == "auto-start-reverse"sv) {
        turn = bStart ? angle + 180.0 : angle;
    } else {
        std::string_view rest;
        double a = 0.0;
        if (CSvgTokenizer::ParseLeadingNumber(orient, a, &rest)) {
            rest = ClipTrim(rest);
            turn = rest == "rad"sv ? a * 180.0 / kClipPi : rest == "grad"sv ? a * 0.9 : rest == "turn"sv ? a * 360.0 : a;
        }
    }
    const double scale = ClipTrim(marker.Attribute("markerUnits")) == "userSpaceOnUse"sv ? 1.0 : style.strokeWidth;
    if (!(scale > 0.0))
        return;
    const double c = std::cos(turn * kClipPi / 180.0), s = std::sin(turn * kClipPi / 180.0);
    const CMatrix place = QxSvgAffine(scale * c, scale * s, -scale * s, scale * c, v.x, v.y);
    const CMatrix viewport = QxMatrixThen(QxSvgAffine(1, 0, 0, 1, -rx, -ry), QxMatrixThen(place, style.matrix));
    Style ms;
    ms.matrix = QxMatrixThen(content, viewport);
    ms.opacity = style.opacity;
    ms.pRegion = style.pRegion;
    ms.bClip = style.bClip;
    ms.clipLeft = style.clipLeft;
    ms.clipTop = style.clipTop;
    ms.clipRight = style.clipRight;
    ms.clipBottom = style.clipBottom;
    // What lies outside the viewport is cut off, where the viewport stays
    // upright.
    const std::string overflow = ClipProperty(marker, "overflow");
    const CMatrix& m = viewport;
    const auto small = [](double a) { return std::fabs(a) < 1e-6; };
    if (overflow != "visible" && overflow != "auto" && small(m.m12) && small(m.m21)) {
        double x0 = 0.0, y0 = 0.0, x1 = width, y1 = height;
        QxMapPoint(m, x0, y0);
        QxMapPoint(m, x1, y1);
        NarrowClipRectangle(ms, x0, y0, x1, y1);
    }
    ApplyPresentation(marker, ms);
    ++m_nUseDepth;
    for (CXmlNode child = marker.FirstChild(); child; child = child.NextSibling())
        Walk(child, ms, depth + 1);
    --m_nUseDepth;
}

CString CImportSvg::PictureBase() const
{
    CString base = m_FileName;
    if (CZivProject::HasExtension(base, "svg"))
        base = base.Left(base.GetLength() - 4);
    return base;
}

CString CImportSvg::PictureFileFor(const std::string& bytes, const char* extension)
{
    // The same bytes again take the file written for them, and so does a
    // file of the same bytes left by an earlier import of the drawing.
    if (const auto known = m_PictureFiles.find(bytes); known != m_PictureFiles.end())
        return known->second;
    if (m_PictureFiles.size() >= kSvgMostPictureFiles)
        return CString();
    const CString base = PictureBase();
    CString file;
    bool bHeld = false;
    for (;;) {
        file.Format("%s_Img%d.%s", base.GetString(), m_nImageFiles++, extension);
        if (!SafeFile::Exists(file))
            break;
        std::ifstream in(file.GetString(), std::ios::binary | std::ios::ate);
        if (in && in.tellg() == static_cast<std::streamoff>(bytes.size())) {
            std::string held(bytes.size(), '\0');
            in.seekg(0);
            if (in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes) {
                bHeld = true;
                break;
            }
        }
    }
    if (!bHeld && !WritePictureFile(file, bytes))
        return CString();
    m_PictureFiles.emplace(bytes, file);
    return file;
}

struct CImportSvg::TilePlace
{
    CXmlNode content;          // the element whose children draw the tile
    int width = 0, height = 0; // its pixels
    CMatrix toPixels;          // the content's coordinates to the pixels
    CMatrix pixelToFrame;      // the pixels into the space beyond the element
    std::string key;
};

struct CImportSvg::TilePixels
{
    std::vector<DWORD> colors;
    std::vector<BYTE> alpha;
    int width = 0, height = 0;
};

bool CImportSvg::PlacePatternTile(const CXmlNode& pattern, const std::vector<SvgOutline>& local, const Style& style,
                                  TilePlace& place)
{
    // The pattern and those its href leads to: the first of them that has
    // an attribute gives it, the first with content its content.
    std::vector<CXmlNode> chain;
    for (CXmlNode n = pattern; n && chain.size() < 16;) {
        if (std::find(chain.begin(), chain.end(), n) != chain.end())
            break;
        chain.push_back(n);
        const auto it = m_Ids.find(ClipReferencedId(ClipHref(n)));
        n = it != m_Ids.end() && ClipLocalName(CXmlNode(it->second)) == "pattern"sv ? CXmlNode(it->second) : CXmlNode();
    }
    auto attribute = [&](const char* name) -> const char* {
        for (const CXmlNode& n : chain)
            if (n.HasAttribute(name))
                return n.Attribute(name);
        return nullptr;
    };
    CXmlNode content;
    for (const CXmlNode& n : chain) {
        for (CXmlNode child = n.FirstChild(); child && !content; child = child.NextSibling())
            if (child.IsElement())
                content = n;
        if (content)
            break;
    }
    // The box of what the pattern fills, in the element's coordinates.
    double bl = 1e300, bt = 1e300, br = -1e300, bb = -1e300;
    for (const SvgOutline& o : local)
        for (const SvgVertex& v : o.vertices) {
            bl = std::min(bl, v.x);
            br = std::max(br, v.x);
            bt = std::min(bt, v.y);
            bb = std::max(bb, v.y);
        }
    if (!(br >= bl) || !(bb >= bt))
        return false;
    const double bw = br - bl, bh = bb - bt;
    const bool bUserUnits = attribute("patternUnits") && ClipTrim(attribute("patternUnits")) == "userSpaceOnUse"sv;
    const bool bBoxContent =
        attribute("patternContentUnits") && ClipTrim(attribute("patternContentUnits")) == "objectBoundingBox"sv;
    const Style none;
    auto value = [&](const char* name, SvgAxis axis, double origin, double size) {
        const char* a = attribute(name);
        double v = 0.0;
        if (!a)
            return bUserUnits ? 0.0 : origin;
        const std::string_view text = ClipTrim(a);
        if (bUserUnits) {
            if (!ParseLength(text, v, none, axis))
                v = 0.0;
            return v;
        }
        if (!CSvgTokenizer::ParseLeadingNumber(text, v))
            v = 0.0;
        if (!text.empty() && text.back() == '%')
            v /= 100.0;
        return origin + v * size;
    };
    const double x = value("x", SvgAxis::X, bl, bw), y = value("y", SvgAxis::Y, bt, bh);
    const double w = value("width", SvgAxis::X, 0.0, bw), h = value("height", SvgAxis::Y, 0.0, bh);
    if (!(w > 0.0) || !(h > 0.0) || !content)
        return false;
    CMatrix transform;
    if (const char* t = attribute("patternTransform")) {
        std::string error;
        if (!QxParseSvgTransform(t, transform, error))
            AddMessage(error);
    }
    const CMatrix toFrame = QxMatrixThen(transform, style.matrix);
    const double scale = std::sqrt(std::fabs(double(toFrame.m11) * toFrame.m22 - double(toFrame.m12) * toFrame.m21));
    double W = std::ceil(w * scale), H = std::ceil(h * scale);
    if (!std::isfinite(W) || !std::isfinite(H))
        return false;
    W = std::clamp(W, 1.0, double(kSvgMostTileSide));
    H = std::clamp(H, 1.0, double(kSvgMostTileSide));
    if (W * H > kSvgMostTilePixels) {
        const double f = std::sqrt(kSvgMostTilePixels / (W * H));
        W = std::max(1.0, std::floor(W * f));
        H = std::max(1.0, std::floor(H * f));
    }
    place.pixelToFrame = QxMatrixThen(QxSvgAffine(w / W, 0, 0, h / H, x, y), toFrame);
    // The content into the tile (its origin at the tile's corner), then
    // into the tile's pixels.
    CMatrix toTile;
    const char* viewBox = attribute("viewBox");
    if (!viewBox || !ClipViewBox(viewBox, attribute("preserveAspectRatio") ? attribute("preserveAspectRatio") : "", w, h,
                                 toTile)) {
        if (bBoxContent)
            toTile = QxSvgAffine(bw, 0, 0, bh, 0, 0);
    }
    const CMatrix toPixels = QxMatrixThen(toTile, QxSvgAffine(W / w, 0, 0, H / h, 0, 0));
    // A tile drawn before for the same values serves again.
    char key[512];
    std::snprintf(key, sizeof key, "%s %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g",
                  content.Attribute("id"), x, y, w, h, W, H, double(toPixels.m11),
                  double(toPixels.m12), double(toPixels.m21), double(toPixels.m22), double(toPixels.dx),
                  double(toPixels.dy), bw, bh, style.opacity);
    place.content = content;
    place.width = static_cast<int>(W);
    place.height = static_cast<int>(H);
    place.toPixels = toPixels;
    place.key = key;
    return true;
}

std::unique_ptr<CSvgRaster> CImportSvg::DrawPatternTile(const CXmlNode& pattern, const TilePlace& place)
{
    const double W = place.width, H = place.height;
    if (m_fTilePixels + W * H > kSvgMostImportTilePixels) {
        ++m_nPatterns;
        return nullptr;
    }
    m_fTilePixels += W * H;
    auto raster = std::make_unique<CSvgRaster>(place.width, place.height);
    Style cs;
    cs.matrix = place.toPixels;
    ApplyPresentation(pattern, cs);
    CSvgRaster* pOuter = m_pRaster;
    const std::shared_ptr<const SvgClipRegion> outerArea = m_pRasterClipArea;
    const bool bOuterRect = m_bRasterClipRect;
    double outerRect[4];
    std::copy(m_RasterClipRect, m_RasterClipRect + 4, outerRect);
    m_pRaster = raster.get();
    m_pRasterClipArea.reset();
    m_bRasterClipRect = false;
    ++m_nUseDepth;
    ++m_nPatternDepth;
    for (CXmlNode child = place.content.FirstChild(); child; child = child.NextSibling())
        Walk(child, cs, 1);
    --m_nPatternDepth;
    --m_nUseDepth;
    // The tile being drawn around this one (if any) takes its clip back.
    m_pRaster = pOuter;
    m_pRasterClipArea = outerArea;
    m_bRasterClipRect = bOuterRect;
    std::copy(outerRect, outerRect + 4, m_RasterClipRect);
    return raster;
}

CShapeBitmap* CImportSvg::PatternPicture(const CXmlNode& pattern, const std::vector<SvgOutline>& local,
                                         const Style& style, CMatrix& pixelToFrame)
{
    TilePlace place;
    if (!PlacePatternTile(pattern, local, style, place))
        return nullptr;
    pixelToFrame = place.pixelToFrame;
    const std::string& key = place.key;
    if (const auto known = m_PatternPictures.find(key); known != m_PatternPictures.end()) {
        pixelToFrame = known->second.second;
        return known->second.first;
    }
    const std::unique_ptr<CSvgRaster> drawn = DrawPatternTile(pattern, place);
    if (!drawn)
        return nullptr;
    const CSvgRaster& raster = *drawn;
    CShapeBitmap* pBitmap = nullptr;
    if (!raster.IsEmpty()) {
        std::vector<DWORD> colors;
        std::vector<BYTE> alpha;
        raster.GetColors(colors, alpha);
        pBitmap = PictureOfPixels(colors, alpha, raster.GetWidth(), raster.GetHeight());
        // A tile that cannot be written leaves the shapes unfilled.
        if (!pBitmap)
            ++m_nPatterns;
    }
    m_PatternPictures.emplace(key, std::make_pair(pBitmap, pixelToFrame));
    return pBitmap;
}

CShapeBitmap* CImportSvg::PictureOfPixels(const std::vector<DWORD>& colors, const std::vector<BYTE>& alpha, int width,
                                          int height)
{
    // Written as a PNG file beside the drawing under a name no file has
    // yet; a file of the same bytes written before (by this import or an
    // earlier one) serves instead, and the new one goes again.
    CString written;
    for (int n = m_nImageFiles; written.IsEmpty() || SafeFile::Exists(written); ++n)
        written.Format("%s_Img%d.png", PictureBase().GetString(), n);
    std::string bytes;
    if (SaveColorsAsPng(colors.data(), alpha.data(), width, height, written)) {
        std::ifstream in(written.GetString(), std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        bytes = read.str();
    }
    const CString file = bytes.empty() ? CString() : PictureFileFor(bytes, "png");
    if (file != written)
        SafeFile::Remove(written);
    if (file.IsEmpty())
        return nullptr;
    CString relative = m_Project.MakeRelativePath(file);
    if (relative.IsEmpty())
        relative = file;
    CShapeBitmap* pBitmap = QxGetBitmap(m_Project, m_Movie, relative);
    return pBitmap && pBitmap->GetWidth() > 0 && pBitmap->GetHeight() > 0 ? pBitmap : nullptr;
}

bool CImportSvg::FillWithNestedPattern(const CXmlNode& pattern, const std::vector<SvgOutline>& local,
                                       const Style& style, const std::vector<QxOutlineVertex>& points)
{
    if (m_nPatternDepth >= kSvgMostPatternNesting) {
        ++m_nPatternsApproximated;
        return false;
    }
    TilePlace place;
    if (!PlacePatternTile(pattern, local, style, place))
        return false;
    // A tile deeper down leaves out what lies past the limit: the depth is
    // part of its key.
    const std::string key = place.key + " @" + std::to_string(m_nPatternDepth);
    std::shared_ptr<const TilePixels> tile;
    if (const auto known = m_NestedTiles.find(key); known != m_NestedTiles.end()) {
        tile = known->second;
    } else {
        const std::unique_ptr<CSvgRaster> drawn = DrawPatternTile(pattern, place);
        if (drawn && !drawn->IsEmpty()) {
            auto pixels = std::make_shared<TilePixels>();
            drawn->GetColors(pixels->colors, pixels->alpha);
            pixels->width = drawn->GetWidth();
            pixels->height = drawn->GetHeight();
            tile = std::move(pixels);
        }
        m_NestedTiles.emplace(key, tile);
    }
    if (!tile)
        return false;
    const std::vector<std::vector<SvgRasterPoint>> contours = RasterContours(points);
    const CMatrix& m = place.pixelToFrame;
    const double matrix[6] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    SetRasterClip(style);
    m_pRaster->FillWithTile(contours, tile->colors.data(), tile->alpha.data(), tile->width, tile->height, matrix,
                            style.fillOpacity * style.opacity, style.bEvenOdd);
    return true;
}

void CImportSvg::DrawInRaster(const std::vector<QxOutlineVertex>& points, bool bClosed, bool bFill, COLORREF crFill,
                              double fillOpacity, bool bEvenOdd, double strokeWidth, COLORREF crStroke,
                              double strokeOpacity)
{
    const std::vector<std::vector<SvgRasterPoint>> contours = RasterContours(points);
    if (bFill)
        m_pRaster->Fill(contours, crFill, fillOpacity, bEvenOdd);
    if (strokeWidth > 0.0)
        m_pRaster->Stroke(contours, bClosed, strokeWidth, crStroke, strokeOpacity);
}

bool CImportSvg::FillGradientInRaster(const Gradient& g, const SvgOutline& local,
                                      const std::vector<QxOutlineVertex>& points, const Style& style, double opacity)
{
    if (g.stops.empty())
        return false;
    const std::vector<std::vector<SvgRasterPoint>> contours = RasterContours(points);
    // The pixels of the outline's box within the picture: the tile of the
    // gradient's colours, placed there.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const std::vector<SvgRasterPoint>& c : contours)
        for (const SvgRasterPoint& p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    const int x0 = static_cast<int>(std::clamp(std::floor(left), 0.0, double(m_pRaster->GetWidth())));
    const int y0 = static_cast<int>(std::clamp(std::floor(top), 0.0, double(m_pRaster->GetHeight())));
    const int x1 = static_cast<int>(std::clamp(std::ceil(right), 0.0, double(m_pRaster->GetWidth())));
    const int y1 = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, double(m_pRaster->GetHeight())));
    if (x1 <= x0 || y1 <= y0)
        return true;   // nothing of it lies in the picture
    // Each pixel's middle back in the gradient's coordinates.
    std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
    for (const SvgVertex& v : local.vertices) {
        box[0] = std::min(box[0], v.x);
        box[1] = std::min(box[1], v.y);
        box[2] = std::max(box[2], v.x);
        box[3] = std::max(box[3], v.y);
    }
    CMatrix toGradient = GradientToFrame(g, box, style);
    const double det = double(toGradient.m11) * toGradient.m22 - double(toGradient.m12) * toGradient.m21;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return false;
    toGradient.Invert();
    const double dx = g.x2 - g.x1, dy = g.y2 - g.y1, length2 = dx * dx + dy * dy;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<DWORD> colors(static_cast<size_t>(w) * h);
    std::vector<BYTE> alpha(colors.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double u = x0 + x + 0.5, v = y0 + y + 0.5;
            QxMapPoint(toGradient, u, v);
            // Where along the gradient: 0 at its start (the centre), 1 at
            // its end (the circle); a gradient of no length or radius takes
            // its last stop.
            double t = 1.0;
            if (g.bLinear && length2 > 0.0)
                t = ((u - g.x1) * dx + (v - g.y1) * dy) / length2;
            else if (!g.bLinear && g.r > 0.0)
                t = std::hypot(u - g.cx, v - g.cy) / g.r;
            if (!std::isfinite(t))
                t = 1.0;
            if (g.spread == Gradient::Spread::Repeat)
                t -= std::floor(t);
            else if (g.spread == Gradient::Spread::Reflect)
                t = 1.0 - std::fabs(std::fmod(std::fabs(t), 2.0) - 1.0);
            t = std::clamp(t, 0.0, 1.0);
            // Between the stops on either side of it.
            size_t k = 0;
            while (k < g.stops.size() && g.stops[k].offset <= t)
                ++k;
            const Gradient::Stop& a = g.stops[k == 0 ? 0 : k - 1];
            const Gradient::Stop& b = g.stops[std::min(k, g.stops.size() - 1)];
            const double span = b.offset - a.offset;
            const double f = span > 0.0 ? std::clamp((t - a.offset) / span, 0.0, 1.0) : 0.0;
            const auto mix = [f](int p, int q) { return static_cast<int>(p + (q - p) * f + 0.5); };
            const size_t i = static_cast<size_t>(y) * w + x;
            colors[i] = RGB(mix(GetRValue(a.color), GetRValue(b.color)), mix(GetGValue(a.color), GetGValue(b.color)),
                            mix(GetBValue(a.color), GetBValue(b.color)));
            alpha[i] = static_cast<BYTE>(std::clamp(a.opacity + (b.opacity - a.opacity) * f, 0.0, 1.0) * 255.0 + 0.5);
        }
    const double matrix[6] = {1.0, 0.0, 0.0, 1.0, double(x0), double(y0)};
    m_pRaster->FillWithTile(contours, colors.data(), alpha.data(), w, h, matrix, opacity, style.bEvenOdd);
    return true;
}

void CImportSvg::SetRasterClip(const Style& style)
{
    const bool bSame = m_pRasterClipArea == style.pRegion && m_bRasterClipRect == style.bClip
                       && (!style.bClip
                           || (m_RasterClipRect[0] == style.clipLeft && m_RasterClipRect[1] == style.clipTop
                               && m_RasterClipRect[2] == style.clipRight && m_RasterClipRect[3] == style.clipBottom));
    if (bSame)
        return;
    m_pRasterClipArea = style.pRegion;
    m_bRasterClipRect = style.bClip;
    m_RasterClipRect[0] = style.clipLeft, m_RasterClipRect[1] = style.clipTop;
    m_RasterClipRect[2] = style.clipRight, m_RasterClipRect[3] = style.clipBottom;
    // The area cut to the rectangle, or the rectangle alone.
    std::shared_ptr<const SvgClipRegion> pArea = style.pRegion;
    if (style.bClip) {
        auto box = std::make_shared<SvgClipRegion>();
        const double corners[4][2] = {{style.clipLeft, style.clipTop},
                                      {style.clipRight, style.clipTop},
                                      {style.clipRight, style.clipBottom},
                                      {style.clipLeft, style.clipBottom}};
        for (const auto& c : corners) {
            SvgVertex v;
            v.x = c[0];
            v.y = c[1];
            v.bRestart = box->vertices.empty();
            ClipGrow(*box, v.x, v.y);
            box->vertices.push_back(v);
        }
        pArea = pArea ? std::shared_ptr<const SvgClipRegion>(ClipCutToBox(*pArea, *box)) : box;
    }
    std::vector<std::vector<SvgRasterPoint>> contours;
    if (pArea) {
        // The area's contours as short lines (each curve in eight); one of
        // no area when nothing of it is left, so that nothing passes.
        SvgRasterPoint last;
        for (const SvgVertex& v : pArea->vertices) {
            if (contours.empty() || v.bRestart)
                contours.emplace_back();
            if (v.bCurve && !contours.back().empty()) {
                for (int k = 1; k <= 8; ++k) {
                    const double t = k / 8.0, u = 1.0 - t;
                    contours.back().push_back(
                        {u * u * last.x + 2 * u * t * v.cx + t * t * v.x, u * u * last.y + 2 * u * t * v.cy + t * t * v.y});
                }
            } else {
                contours.back().push_back({v.x, v.y});
            }
            last = {v.x, v.y};
        }
        if (contours.empty())
            contours.push_back({{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}});
    }
    m_pRaster->SetClip(contours);
}

void CImportSvg::DrawPictureInRaster(const CXmlNode& node, const Style& style, const std::string& bytes,
                                     const CString& file)
{
    ImageFilePixels picture;
    if (!(bytes.empty() ? ReadImageFilePixels(file, picture) : ReadImageBytesPixels(bytes, picture))
        || picture.width <= 0 || picture.height <= 0) {
        ++m_nImages;
        return;
    }
    // The picture's pixels into the element's box as the key frame takes
    // them: scaled uniformly and centred unless preserveAspectRatio says
    // "none", then through the element's transform (here into the tile).
    CMatrix m;
    if (!PicturePlacement(node, style, picture.width, picture.height, m))
        return;
    const double matrix[6] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    SetRasterClip(style);
    m_pRaster->DrawPicture(picture.colors.data(), picture.alpha.data(), picture.width, picture.height, matrix,
                           style.opacity);
}

void CImportSvg::DrawTextInRaster(const std::string& text, double& x, double y, const Style& style)
{
    std::vector<std::vector<SvgRasterPoint>> contours;
    if (!TextRunContours(text, x, y, style, contours) || !style.bFill)
        return;
    SetRasterClip(style);
    m_pRaster->Fill(contours, style.crFill, style.fillOpacity * style.opacity, false);
}

bool CImportSvg::TextBox(const CXmlNode& node, const Style& style, double box[4])
{
    Style own = style;
    own.matrix = CMatrix();
    own.bClip = false;
    own.pRegion.reset();
    double grown[4] = {1e300, 1e300, -1e300, -1e300};
    // (What the laying out meets is said when the text is drawn.)
    double* const pOuter = m_pTextBox;
    const bool bQuiet = m_bQuiet, bOutOfRange = m_bOutOfRange;
    m_pTextBox = grown;
    m_bQuiet = true;
    ImportText(node, own);
    m_bQuiet = bQuiet;
    m_bOutOfRange = bOutOfRange;
    m_pTextBox = pOuter;
    if (!(grown[2] >= grown[0]) || !(grown[3] >= grown[1]))
        return false;
    box[0] = std::min(box[0], grown[0]);
    box[1] = std::min(box[1], grown[1]);
    box[2] = std::max(box[2], grown[2]);
    box[3] = std::max(box[3], grown[3]);
    return true;
}

bool CImportSvg::TextRunContours(const std::string& text, double& x, double y, const Style& style,
                                 std::vector<std::vector<SvgRasterPoint>>& contours)
{
    // The face at an em of 1000 units, each unit a thousandth of the font
    // size in element units.
    LOGFONT logFont{};
    logFont.lfHeight = -1000;
    logFont.lfWeight = style.fontWeight;
    logFont.lfItalic = static_cast<BYTE>(style.bItalic ? 1 : 0);
    std::strncpy(logFont.lfFaceName, style.fontFamily.c_str(), sizeof logFont.lfFaceName - 1);
    COutlineFont font;
    if (!font.CreateFontIndirect(&logFont))
        return false;
    const double unit = style.fontSize / 1000.0;
    // The characters of the UTF-8 text.
    std::vector<UINT> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        UINT code = extra ? c & (0x3F >> extra) : c;
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
        codes.push_back(code);
    }
    double advance = 0.0;
    std::vector<double> advances;
    for (UINT code : codes) {
        GLYPHMETRICS metrics{};
        font.GetGlyphOutline(code, GGO_METRICS, &metrics, 0, nullptr, nullptr);
        advances.push_back(metrics.gmCellIncX * unit);
        advance += advances.back();
    }
    double pen = x;
    if (style.textAnchor == "middle"sv)
        pen -= advance / 2.0;
    else if (style.textAnchor == "end"sv)
        pen -= advance;
    x += advance;
    if (!style.bFill)
        return true;
    // Each glyph's polygons as contours of short lines (each spline piece
    // in eight), to be filled together by the nonzero rule.
    std::vector<BYTE> buffer;
    for (size_t g = 0; g < codes.size(); ++g) {
        GLYPHMETRICS metrics{};
        const DWORD size = font.GetGlyphOutline(codes[g], GGO_NATIVE, &metrics, 0, nullptr, nullptr);
        if (size != GDI_ERROR && size > 0) {
            buffer.assign(size, 0);
            if (font.GetGlyphOutline(codes[g], GGO_NATIVE, &metrics, size, buffer.data(), nullptr) == GDI_ERROR)
                buffer.clear();
        } else {
            buffer.clear();
        }
        const double originX = pen;
        const auto toPixels = [&](std::pair<double, double> p) {
            double px = originX + p.first * unit, py = y - p.second * unit;
            QxMapPoint(style.matrix, px, py);
            return SvgRasterPoint{px, py};
        };
        std::vector<SvgRasterPoint> contour;
        std::pair<double, double> last;
        QxNativeOutlineSink sink;
        sink.start = [&](double px, double py) {
            contour.assign(1, toPixels(last = {px, py}));
        };
        sink.line = [&](double px, double py) { contour.push_back(toPixels(last = {px, py})); };
        sink.quad = [&](double cx, double cy, double px, double py) {
            for (int k = 1; k <= 8; ++k) {
                const double t = k / 8.0, u = 1.0 - t;
                contour.push_back(toPixels({u * u * last.first + 2 * u * t * cx + t * t * px,
                                            u * u * last.second + 2 * u * t * cy + t * t * py}));
            }
            last = {px, py};
        };
        sink.close = [&]() { contours.push_back(std::move(contour)); };
        QxWalkNativeOutline(buffer.data(), buffer.size(), sink);
        pen += advances[g];
    }
    return true;
}

// What an element of a group that fades as one draws, in the key frame.
struct CImportSvg::FadedArea
{
    // The areas its opaque fills cover (opaque within the group), one a fill.
    std::vector<AreaSet> opaque;
    // The box of all it draws, strokes and all; bUnknown when part of it
    // has no box to tell (its text, or an inner viewport).
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    bool bUnknown = false;
    void Grow(const double b[4], double reach)
    {
        box[0] = std::min(box[0], b[0] - reach);
        box[1] = std::min(box[1], b[1] - reach);
        box[2] = std::max(box[2], b[2] + reach);
        box[3] = std::max(box[3], b[3] + reach);
    }
    bool Empty() const { return !(box[2] >= box[0]) || !(box[3] >= box[1]); }
};

void CImportSvg::AddFadedArea(const CXmlNode& node, const Style& parent, int depth, FadedArea& area)
{
    if (!node.IsElement() || depth > kSvgMostNesting)
        return;
    const std::string_view name = ClipLocalName(node);
    const bool bLeaf = name == "rect"sv || name == "circle"sv || name == "ellipse"sv || name == "line"sv
                       || name == "polyline"sv || name == "polygon"sv || name == "path"sv;
    const bool bGroup = name == "g"sv || name == "a"sv;
    const bool bBoxed = name == "use"sv || name == "image"sv;
    const bool bUnknown = name == "text"sv || name == "svg"sv || name == "switch"sv;
    if (!bLeaf && !bGroup && !bBoxed && !bUnknown)
        return;   // draws nothing where it stands
    // Read as the walk reads it, without its messages or counts.
    Style s = parent;
    s.filterUrl.clear();
    const bool bQuiet = m_bQuiet;
    const int nClipped = m_nClipped, nMasked = m_nMasked;
    m_bQuiet = true;
    ApplyPresentation(node, s);
    const bool bPlaced = (s.bVisible || bGroup) && ApplyTransformAttribute(node, s);
    m_bQuiet = bQuiet;
    m_nClipped = nClipped, m_nMasked = nMasked;
    if (!bPlaced)
        return;
    if (bUnknown) {
        area.bUnknown = true;
        return;
    }
    // What a clip or a mask leaves of it covers the shapes below in part
    // only: it draws, but it hides nothing.
    const bool bCovers = s.clipUrl.empty() && s.maskUrl.empty() && s.filterUrl.empty();
    if (bGroup) {
        FadedArea inner;
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
            AddFadedArea(child, s, depth + 1, inner);
        area.bUnknown = area.bUnknown || inner.bUnknown;
        if (!inner.Empty())
            area.Grow(inner.box, 0.0);
        if (bCovers)
            for (AreaSet& a : inner.opaque)
                area.opaque.push_back(std::move(a));
        return;
    }
    if (!s.bVisible)
        return;
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    if (bBoxed) {
        if (ElementBox(node, s.matrix, box, depth))
            area.Grow(box, 0.0);
        return;
    }
    std::vector<SvgOutline> outlines;
    m_bQuiet = true;
    const bool bShape = ElementOutlines(node, s, outlines, nullptr);
    m_bQuiet = bQuiet;
    if (!bShape)
        return;
    // Half the stroke, and as much again for a mitred corner.
    const double reach = s.bStroke ? QxScaledStrokeWidth(s.matrix, s.strokeWidth) : 0.0;
    SvgClipRegion region;
    for (const SvgOutline& o : outlines) {
        for (const SvgVertex& v0 : o.vertices) {
            SvgVertex v = v0;
            QxMapPoint(s.matrix, v.x, v.y);
            const double point[4] = {v.x, v.y, v.x, v.y};
            area.Grow(point, reach);
            if (v.bCurve) {
                QxMapPoint(s.matrix, v.cx, v.cy);
                const double control[4] = {v.cx, v.cy, v.cx, v.cy};
                area.Grow(control, reach);
            }
        }
        // (A fill closes what is open.)
        AddToRegion(region, o, s.matrix);
    }
    // A fill hides what lies below it where it is opaque: a colour, or a
    // gradient of opaque stops, filling the whole shape.
    bool bOpaque = bCovers && s.bFill && s.fillOpacity * s.opacity >= 0.999 && !region.IsEmpty()
                   && name != "line"sv && name != "polyline"sv;
    if (bOpaque && !s.fillUrl.empty()) {
        const Gradient* pGradient = FindGradient(s.fillUrl);
        bOpaque = pGradient && !pGradient->stops.empty()
                  && std::all_of(pGradient->stops.begin(), pGradient->stops.end(),
                                 [](const Gradient::Stop& stop) { return stop.opacity >= 0.999; });
    }
    if (bOpaque) {
        AreaSet fill = ClipAreaOf(region);
        fill.bNonzero = !s.bEvenOdd;
        area.opaque.push_back(std::move(fill));
    }
}

std::vector<std::shared_ptr<SvgClipRegion>> CImportSvg::FadedGroupCuts(const CXmlNode& group, const Style& style,
                                                                     int depth)
{
    std::vector<CXmlNode> children;
    for (CXmlNode child = group.FirstChild(); child; child = child.NextSibling())
        if (child.IsElement())
            children.push_back(child);
    std::vector<std::shared_ptr<SvgClipRegion>> cuts(children.size());
    if (children.size() < 2)
        return cuts;
    // Past the work allowed the group fades part by part.
    if (m_nFadeBudget <= 0) {
        ++m_nFadesApproximated;
        return cuts;
    }
    // Opacities within the group are of the group: a fill at the group's
    // opacity is opaque in it.
    Style inner = style;
    inner.opacity = 1.0;
    // The opaque fills of the children after the one at hand, from the
    // last back, each with its box: a child is cut only by those that
    // reach into its box, so that the work stays near it.
    struct Cover
    {
        AreaSet area;
        double box[4];
    };
    std::vector<Cover> above;
    bool bPart = false;
    for (size_t k = children.size(); k-- > 0 && m_nFadeBudget > 0;) {
        FadedArea area;
        AddFadedArea(children[k], inner, depth + 1, area);
        if (!above.empty() && area.bUnknown) {
            bPart = true;   // what it draws cannot be bounded, so it is not cut
        } else if (!above.empty() && !area.Empty()) {
            const double l = area.box[0] - 0.5, t = area.box[1] - 0.5, r = area.box[2] + 0.5, b = area.box[3] + 0.5;
            std::vector<const AreaSet*> meeting;
            for (const Cover& c : above)
                if (c.box[0] < r && c.box[2] > l && c.box[1] < b && c.box[3] > t)
                    meeting.push_back(&c.area);
            // Its box less what lies above it, where any of that meets
            // it: 31 covers at a time.
            AreaSet left{{{{l, t}, {r, t}, {r, b}, {l, b}}}};
            bool bMet = false, bDone = true;
            for (size_t first = 0; first < meeting.size() && !left.contours.empty(); first += 31) {
                std::vector<const AreaSet*> sets{&left};
                sets.insert(sets.end(), meeting.begin() + static_cast<std::ptrdiff_t>(first),
                            meeting.begin() + static_cast<std::ptrdiff_t>(std::min(first + 31, meeting.size())));
                std::vector<std::vector<AreaPoint>> overlap, rest;
                if (!QxCombineAreas(sets, [](unsigned in) { return in > 1 && (in & 1) != 0; }, m_nFadeBudget, overlap)
                    || (!overlap.empty()
                        && !QxCombineAreas(sets, [](unsigned in) { return in == 1; }, m_nFadeBudget, rest))) {
                    bDone = false;
                    break;
                }
                if (!overlap.empty()) {
                    bMet = true;
                    left.contours = std::move(rest);
                    left.bNonzero = false;
                }
            }
            if (!bDone) {
                bPart = true;
            } else if (bMet) {
                std::shared_ptr<SvgClipRegion> region = ClipRegionOfContours(left.contours);
                if (region->IsEmpty() || CMetafileShapes::FitsOneShape(ClipOutlineOf(*region)))
                    cuts[k] = std::move(region);
                else
                    bPart = true;
            }
        }
        // What it covers joins what lies above.
        for (AreaSet& a : area.opaque) {
            Cover c{std::move(a), {1e300, 1e300, -1e300, -1e300}};
            for (const std::vector<AreaPoint>& contour : c.area.contours)
                for (const AreaPoint& p : contour) {
                    c.box[0] = std::min(c.box[0], p.x);
                    c.box[1] = std::min(c.box[1], p.y);
                    c.box[2] = std::max(c.box[2], p.x);
                    c.box[3] = std::max(c.box[3], p.y);
                }
            if (c.box[2] > c.box[0] && c.box[3] > c.box[1])
                above.push_back(std::move(c));
        }
    }
    m_nFadesApproximated += bPart || m_nFadeBudget <= 0 ? 1 : 0;
    return cuts;
}
