// The EMF form of a DXF drawing, walked by the EMF importer like any other
// metafile. dxflib reads the entities; lines, polylines (their straight
// segments; bulges are not followed), arcs and circles are written as EMF
// records with a pen of the entity's colour and no brush, so that closed
// outlines stay unfilled. y is turned downwards and the drawing starts at
// 0, 0; a drawing smaller than 100 units is enlarged to 400 so that its
// integer coordinates keep its shape.
#include "import/vector/ImportEmf.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

struct DxfOutline
{
    enum Kind { kPolyline, kPolygon, kBezier } kind = kPolyline;
    int color = 7;                       // the drawing's colour index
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

class CDxfCollector : public DL_CreationAdapter
{
public:
    std::vector<DxfOutline> outlines;

    void addLayer(const DL_LayerData& data) override { m_LayerColors[data.name] = attributes.getColor(); }
    void addLine(const DL_LineData& d) override { Add(DxfOutline::kPolyline, {{d.x1, d.y1}, {d.x2, d.y2}}); }
    // A circle is drawn with its pen like an arc: as a metafile ellipse it
    // would have no outline of its own.
    void addCircle(const DL_CircleData& d) override { AddArc(d.cx, d.cy, d.radius, 0.0, 2.0 * M_PI); }
    void addArc(const DL_ArcData& d) override
    {
        double sweep = (d.angle2 - d.angle1) * M_PI / 180.0;
        while (sweep <= 0.0)
            sweep += 2.0 * M_PI;
        AddArc(d.cx, d.cy, d.radius, d.angle1 * M_PI / 180.0, sweep);
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        Add(d.flags & 1 ? DxfOutline::kPolygon : DxfOutline::kPolyline, {});
        m_pOpen = &outlines.back();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_pOpen)
            m_pOpen->points.push_back({d.x, d.y});
    }
    void endSequence() override { m_pOpen = nullptr; }

private:
    // Counter-clockwise from angle a1 through sweep, as cubic segments of at
    // most a quarter turn each.
    void AddArc(double cx, double cy, double r, double a1, double sweep)
    {
        const int segments = std::max(1, static_cast<int>(std::ceil(sweep / (M_PI / 2.0) - 1e-9)));
        const double step = sweep / segments;
        const double k = 4.0 / 3.0 * std::tan(step / 4.0) * r;
        std::vector<MetaPoint> points{{cx + r * std::cos(a1), cy + r * std::sin(a1)}};
        for (int s = 0; s < segments; ++s, a1 += step) {
            const double a2 = a1 + step;
            points.push_back({cx + r * std::cos(a1) - k * std::sin(a1), cy + r * std::sin(a1) + k * std::cos(a1)});
            points.push_back({cx + r * std::cos(a2) + k * std::sin(a2), cy + r * std::sin(a2) - k * std::cos(a2)});
            points.push_back({cx + r * std::cos(a2), cy + r * std::sin(a2)});
        }
        Add(DxfOutline::kBezier, std::move(points));
    }
    void Add(DxfOutline::Kind kind, std::vector<MetaPoint> points)
    {
        m_pOpen = nullptr;
        int color = attributes.getColor();
        if (color == 256 || color == 0) {   // by layer, by block
            const auto it = m_LayerColors.find(attributes.getLayer());
            color = it != m_LayerColors.end() ? it->second : 7;
        }
        outlines.push_back({kind, color, std::move(points)});
    }

    std::map<std::string, int> m_LayerColors;
    DxfOutline* m_pOpen = nullptr;
};

// Appends one record made by libuemf and frees it.
void Append(std::vector<unsigned char>& emf, char* record)
{
    if (!record)
        return;
    uint32_t size = 0;
    std::memcpy(&size, record + 4, 4);
    emf.insert(emf.end(), record, record + size);
    std::free(record);
}

U_COLORREF EmfColor(COLORREF c)
{
    return U_COLORREF{static_cast<uint8_t>(GetRValue(c)), static_cast<uint8_t>(GetGValue(c)),
                      static_cast<uint8_t>(GetBValue(c)), 0};
}

} // namespace

BOOL QxDxfToMetafile(const CString& path, std::vector<unsigned char>& emf)
{
    CDxfCollector collector;
    DL_Dxf dxf;
    if (!dxf.in(path.str(), &collector))
        return FALSE;

    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const auto extend = [&](double x, double y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    };
    for (const DxfOutline& o : collector.outlines)
        for (const MetaPoint& p : o.points)
            extend(p.x, p.y);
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
    Append(emf, U_EMRHEADER_set(bounds, bounds, nullptr, 0, nullptr, device, device, 0));
    Append(emf, U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    std::map<int, uint32_t> pens;
    for (const DxfOutline& o : collector.outlines) {
        auto pen = pens.find(o.color);
        if (pen == pens.end()) {
            const uint32_t index = static_cast<uint32_t>(pens.size() + 1);
            Append(emf, U_EMRCREATEPEN_set(index, logpen_set(U_PS_SOLID, U_POINT{1, 0}, EmfColor(IndexColor(o.color)))));
            pen = pens.emplace(o.color, index).first;
        }
        Append(emf, U_EMRSELECTOBJECT_set(pen->second));
        std::vector<U_POINTL> points;
        for (const MetaPoint& p : o.points)
            points.push_back(point(p));
        switch (o.kind) {
        case DxfOutline::kPolyline:
            if (points.size() >= 2)
                Append(emf, U_EMRPOLYLINE_set(bounds, static_cast<uint32_t>(points.size()), points.data()));
            break;
        case DxfOutline::kPolygon:
            if (points.size() >= 3)
                Append(emf, U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(points.size()), points.data()));
            break;
        case DxfOutline::kBezier:
            if (points.size() >= 4)
                Append(emf, U_EMRPOLYBEZIER_set(bounds, static_cast<uint32_t>(points.size()), points.data()));
            break;
        }
    }
    const uint32_t eof[] = {U_EMR_EOF, 20, 0, 16, 20};
    const auto* bytes = reinterpret_cast<const unsigned char*>(eof);
    emf.insert(emf.end(), bytes, bytes + sizeof eof);
    return TRUE;
}
