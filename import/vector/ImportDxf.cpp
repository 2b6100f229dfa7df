// The EMF form of a DXF drawing, walked by the EMF importer like any other
// metafile. Lines, polylines, arcs and circles are written as EMF records
// with a pen of the entity's colour and no brush, so that closed outlines
// stay unfilled; arcs and circles become cubic curves (as metafile ellipses
// they would have no outline of their own), and so does a polyline with
// arcs between its vertices (its straight parts as straight cubics). Closed
// curves are stroked paths with a closed figure, so that they come back to
// their start as outlines that close. y is turned downwards and the
// drawing starts at 0, 0; a drawing smaller than 100 units is enlarged to
// 400 so that its integer coordinates keep its shape.
#include "import/vector/ImportEmf.h"

#include "platform/DxfReader.h"
#include "platform/EnhMetaFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

struct DxfOutline
{
    enum Kind { kPolyline, kPolygon, kBezier } kind = kPolyline;
    bool bClosed = false;   // curves: a closed figure
    int color = 7;
    std::vector<MetaPoint> points;
};

// The standard colours of the colour index (1 to 9); others draw black.
COLORREF IndexColor(int index)
{
    static const COLORREF kColors[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(255, 255, 0),
                                       RGB(0, 255, 0),   RGB(0, 255, 255), RGB(0, 0, 255),
                                       RGB(255, 0, 255), RGB(0, 0, 0),     RGB(128, 128, 128),
                                       RGB(192, 192, 192)};
    index = std::abs(index);
    return index >= 1 && index <= 9 ? kColors[index] : RGB(0, 0, 0);
}

// Counter-clockwise from angle a1 through sweep (radians), as cubic
// segments of at most a quarter turn each: the start, then three points a
// segment.
std::vector<MetaPoint> ArcPoints(double cx, double cy, double r, double a1, double sweep)
{
    // A negative sweep turns clockwise.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2.0) - 1e-9)));
    const double step = sweep / segments;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0) * r;
    std::vector<MetaPoint> points{{cx + r * std::cos(a1), cy + r * std::sin(a1)}};
    for (int s = 0; s < segments; ++s, a1 += step) {
        const double a2 = a1 + step;
        points.push_back({cx + r * std::cos(a1) - k * std::sin(a1), cy + r * std::sin(a1) + k * std::cos(a1)});
        points.push_back({cx + r * std::cos(a2) + k * std::sin(a2), cy + r * std::sin(a2) - k * std::cos(a2)});
        points.push_back({cx + r * std::cos(a2), cy + r * std::sin(a2)});
    }
    return points;
}

// A polyline whose vertices carry bulges: every segment as cubics, a
// straight one with its control points on the line, one with a bulge b as
// the arc of 4 atan(b) (counter-clockwise when b is positive) through both
// vertices. A closed polyline goes back to its first vertex the same way.
std::vector<MetaPoint> BulgedPoints(const QxDxfEntity& e)
{
    const size_t n = e.points.size() / 2;
    const auto at = [&](size_t i) { return MetaPoint{e.points[2 * (i % n)], e.points[2 * (i % n) + 1]}; };
    std::vector<MetaPoint> points{at(0)};
    const size_t segments = e.bClosed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const MetaPoint p0 = at(i), p1 = at(i + 1);
        // A bulge that is no number draws the segment straight.
        const double bulge = i < e.bulges.size() && std::isfinite(e.bulges[i]) ? e.bulges[i] : 0.0;
        const double dx = p1.x - p0.x, dy = p1.y - p0.y, chord = std::hypot(dx, dy);
        if (std::fabs(bulge) < 1e-9 || !(chord > 0.0) || !std::isfinite(chord)) {
            points.push_back({p0.x + dx / 3.0, p0.y + dy / 3.0});
            points.push_back({p0.x + 2.0 * dx / 3.0, p0.y + 2.0 * dy / 3.0});
            points.push_back(p1);
            continue;
        }
        const double angle = 4.0 * std::atan(bulge);
        // The centre lies on the chord's left for a counter-clockwise turn
        // of less than half a circle, at h from the chord's middle.
        const double h = chord / 2.0 / std::tan(angle / 2.0);
        const double cx = (p0.x + p1.x) / 2.0 - dy / chord * h, cy = (p0.y + p1.y) / 2.0 + dx / chord * h;
        const double r = std::hypot(p0.x - cx, p0.y - cy);
        std::vector<MetaPoint> arc = ArcPoints(cx, cy, r, std::atan2(p0.y - cy, p0.x - cx), angle);
        arc.back() = p1;
        points.insert(points.end(), arc.begin() + 1, arc.end());
    }
    return points;
}

DxfOutline OutlineOf(const QxDxfEntity& e)
{
    DxfOutline o;
    o.color = e.color;
    switch (e.kind) {
    case QxDxfEntity::kPolyline:
        if (e.points.size() >= 4 && std::any_of(e.bulges.begin(), e.bulges.end(), [](double b) { return b != 0.0; })) {
            o.kind = DxfOutline::kBezier;
            o.bClosed = e.bClosed;
            o.points = BulgedPoints(e);
            break;
        }
        [[fallthrough]];
    case QxDxfEntity::kLine:
        o.kind = e.bClosed ? DxfOutline::kPolygon : DxfOutline::kPolyline;
        for (size_t i = 0; i + 1 < e.points.size(); i += 2)
            o.points.push_back({e.points[i], e.points[i + 1]});
        break;
    case QxDxfEntity::kArc: {
        double sweep = (e.angle2 - e.angle1) * M_PI / 180.0;
        while (sweep <= 0.0)
            sweep += 2.0 * M_PI;
        o.kind = DxfOutline::kBezier;
        o.points = ArcPoints(e.cx, e.cy, e.radius, e.angle1 * M_PI / 180.0, sweep);
        break;
    }
    case QxDxfEntity::kCircle:
        o.kind = DxfOutline::kBezier;
        o.bClosed = true;
        o.points = ArcPoints(e.cx, e.cy, e.radius, 0.0, 2.0 * M_PI);
        break;
    }
    return o;
}

U_COLORREF EmfColor(COLORREF c)
{
    return U_COLORREF{static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                      static_cast<uint8_t>(GetBValue(c)), 0};
}

} // namespace

BOOL QxDxfToMetafile(const CString& path, std::vector<unsigned char>& emf)
{
    std::vector<QxDxfEntity> entities;
    if (!QxReadDxfEntities(path, entities))
        return FALSE;
    std::vector<DxfOutline> outlines;
    for (const QxDxfEntity& e : entities)
        outlines.push_back(OutlineOf(e));

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const DxfOutline& o : outlines)
        for (const MetaPoint& p : o.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    if (minX > maxX)
        minX = maxX = minY = maxY = 0.0;
    const double extent = std::max(maxX - minX, maxY - minY);
    const double f = extent > 0.0 && extent < 100.0 ? 400.0 / extent : 1.0;
    const auto point = [&](const MetaPoint& p) {
        const double x = std::clamp((p.x - minX) * f, -2e9, 2e9);
        const double y = std::clamp((maxY - p.y) * f, -2e9, 2e9);
        return point32_set(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)));
    };

    const U_RECTL bounds = rectl_set(point32_set(0, 0), point({maxX, minY}));
    const U_SIZEL device{1000, 1000};
    emf.clear();
    QxAppendEmfRecord(emf, U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, device, device, 0));
    QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    std::map<int, uint32_t> pens;
    for (const DxfOutline& o : outlines) {
        auto pen = pens.find(o.color);
        if (pen == pens.end()) {
            const uint32_t index = static_cast<uint32_t>(pens.size() + 1);
            if (index >= static_cast<uint32_t>(CImportEmf::kObjectCount))
                break;
            QxAppendEmfRecord(emf, U_EMRCREATEPEN_set(index, logpen_set(U_PS_SOLID, U_POINT{1, 0},
                                                                          EmfColor(IndexColor(o.color)))));
            pen = pens.emplace(o.color, index).first;
        }
        QxAppendEmfRecord(emf, U_EMRSELECTOBJECT_set(pen->second));
        std::vector<U_POINTL> points;
        for (const MetaPoint& p : o.points)
            points.push_back(point(p));
        const uint32_t n = static_cast<uint32_t>(points.size());
        if (o.kind == DxfOutline::kPolyline && n >= 2)
            QxAppendEmfRecord(emf, U_EMRPOLYLINE_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kPolygon && n >= 3)
            QxAppendEmfRecord(emf, U_EMRPOLYGON_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kBezier && n >= 4 && !o.bClosed)
            QxAppendEmfRecord(emf, U_EMRPOLYBEZIER_set(bounds, n, points.data()));
        else if (o.kind == DxfOutline::kBezier && n >= 4) {
            QxAppendEmfRecord(emf, U_EMRBEGINPATH_set());
            QxAppendEmfRecord(emf, U_EMRPOLYBEZIER_set(bounds, n, points.data()));
            QxAppendEmfRecord(emf, U_EMRCLOSEFIGURE_set());
            QxAppendEmfRecord(emf, U_EMRENDPATH_set());
            QxAppendEmfRecord(emf, U_EMRSTROKEPATH_set(bounds));
        }
    }
    const uint32_t eof[] = {U_EMR_EOF, 20, 0, 16, 20};
    const auto* bytes = reinterpret_cast<const unsigned char*>(eof);
    emf.insert(emf.end(), bytes, bytes + sizeof eof);
    return TRUE;
}
