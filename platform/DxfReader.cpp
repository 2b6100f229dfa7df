#include "platform/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// The widths of a light polyline's vertices, which dxflib keeps only for
// its last vertex: the start and end width (groups 40 and 41, 0 where not
// given) of each vertex (group 10), a pair a vertex. Taken from the file's
// groups ahead of dxflib, one list a polyline (an old polyline's an empty
// one, its vertices being entities of their own), in the file's order.
struct CPolylineWidths
{
    bool bLight = false;
    bool bGiven = false;   // a vertex gives a width
    std::vector<double> widths;
};

// What dxflib does not read, taken from the file's groups ahead of it:
// the header's point style, measurement and line type scale, the line
// types' patterns, the dimension styles (their
// arrowheads' size and block, the scale, the leaders' colour), the
// names of the block records (which the styles name by handle), each
// leader's overrides of its style, and each hatch's style, loop flags and
// pattern lines, one a hatch in the file's order.
struct CDimStyle
{
    double arrowSize = -1, scale = -1, gap = -1;   // -1: not given
    int color = -1, textAbove = -1;
    std::string arrowHandle;
    bool bArrowGiven = false;
};
struct CHatchExtras
{
    int style = 0;
    std::vector<int> loopFlags;
    std::vector<QxDxfPatternLine> lines;
};
struct CLeaderExtras
{
    std::string style = "STANDARD";   // upper case
    CDimStyle overrides;
};
struct CFileExtras
{
    int pointMode = 0;
    double pointSize = 0;
    bool bMetric = false;
    double lineTypeScale = 1.0;
    std::map<std::string, std::vector<double>> lineTypes;   // by name in upper case
    std::map<std::string, CDimStyle> styles;   // by name in upper case
    std::map<std::string, std::string> blockNames;   // by the block record's handle
    std::deque<CHatchExtras> hatches;
    std::deque<CLeaderExtras> leaders;
};

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// dxflib gives the angles of single-line texts and attributes in radians.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

class CCollector : public DL_CreationAdapter
{
public:
    CCollector(QxDxfDrawing& drawing, DL_Dxf& dxf, std::deque<CPolylineWidths> polylines, CFileExtras extras)
        : m_Drawing(drawing), m_Dxf(dxf), m_Polylines(std::move(polylines)), m_Extras(std::move(extras))
    {
        m_Drawing.pointMode = m_Extras.pointMode;
        m_Drawing.pointSize = m_Extras.pointSize;
        m_Drawing.lineTypeScale = m_Extras.lineTypeScale;
        m_Drawing.lineTypes = std::move(m_Extras.lineTypes);
    }

    void addPoint(const DL_PointData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kPoint);
        e.cx = d.x, e.cy = d.y;
        e.angle = m_Dxf.getRealValue(50, 0.0);
    }

    void addLayer(const DL_LayerData& data) override
    {
        QxDxfLayer& layer = m_Drawing.layers[data.name];
        layer.color = Color();
        const int weight = attributes.getWidth();
        layer.weight = weight >= 0 && weight <= 211 ? weight : kDxfWeightDefault;
        layer.lineType = Upper(attributes.getLinetype());
    }
    void addBlock(const DL_BlockData& d) override
    {
        QxDxfBlock& b = m_Drawing.blocks[d.name];
        b.baseX = d.bpx, b.baseY = d.bpy;
        b.entities.clear();
        m_pBlock = &b.entities;
        m_bOpen = false;
    }
    void endBlock() override
    {
        m_pBlock = nullptr;
        m_bOpen = false;
    }
    void addLine(const DL_LineData& d) override { Add(QxDxfEntity::kLine).points = {d.x1, d.y1, d.x2, d.y2}; }
    void addArc(const DL_ArcData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kArc);
        e.cx = d.cx, e.cy = d.cy, e.radius = d.radius, e.angle1 = d.angle1, e.angle2 = d.angle2;
    }
    void addCircle(const DL_CircleData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kCircle);
        e.cx = d.cx, e.cy = d.cy, e.radius = d.radius;
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kEllipse);
        e.cx = d.cx, e.cy = d.cy, e.mx = d.mx, e.my = d.my, e.ratio = d.ratio;
        e.angle1 = d.angle1, e.angle2 = d.angle2;
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kPolyline);
        e.bClosed = (d.flags & 1) ? TRUE : FALSE;
        // The band's width: one for the whole line (group 43), else the
        // start and end widths its vertices give (groups 40 and 41), else
        // the polyline's defaults.
        const double whole = m_Dxf.getRealValue(43, 0.0);
        m_bWholeWidth = std::isfinite(whole) && whole > 0.0;
        e.bandWidth = m_bWholeWidth ? whole : VertexWidth();
        m_fVertexWidths = 0.0;
        m_nVertexWidths = 0;
        m_bOpen = true;
        // A light polyline's vertices come all at once, with its groups;
        // an old one's defaults serve its vertices that give no width.
        m_bLight = m_Dxf.hasValue(90);
        m_LightWidths = {};
        if (!m_Polylines.empty()) {
            if (m_Polylines.front().bLight == m_bLight)
                m_LightWidths = std::move(m_Polylines.front());
            else
                m_Polylines.clear();   // out of step with dxflib: no list fits
            if (!m_Polylines.empty())
                m_Polylines.pop_front();
        }
        m_fDefaultStart = Width(40, 0.0), m_fDefaultEnd = Width(41, 0.0);
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!m_bOpen)
            return;
        QxDxfEntity& e = List().back();
        e.points.push_back(d.x);
        e.points.push_back(d.y);
        e.bulges.push_back(d.bulge);
        // The mean of the vertices' widths: an old polyline's vertices are
        // entities of their own, a light polyline's the last one's.
        if (!m_bWholeWidth && (m_Dxf.hasValue(40) || m_Dxf.hasValue(41))) {
            m_fVertexWidths += VertexWidth();
            e.bandWidth = m_fVertexWidths / ++m_nVertexWidths;
        }
        if (m_bWholeWidth)
            return;
        const size_t vertex = e.points.size() / 2 - 1;
        if (!m_bLight) {
            e.widths.insert(e.widths.end(), {Width(40, m_fDefaultStart), Width(41, m_fDefaultEnd)});
            return;
        }
        // The list is the polyline's only while it has a pair for each
        // vertex dxflib gives.
        const std::vector<double>& w = m_LightWidths.widths;
        if (m_LightWidths.bGiven && 2 * vertex + 1 < w.size())
            e.widths.insert(e.widths.end(), {w[2 * vertex], w[2 * vertex + 1]});
        else
            e.widths.clear(), m_LightWidths.bGiven = false;
    }
    void addSpline(const DL_SplineData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kSpline);
        e.degree = static_cast<int>(std::min(d.degree, 10u));
        e.bClosed = (d.flags & 1) ? TRUE : FALSE;
        m_bSpline = true;
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (!m_bSpline)
            return;
        QxDxfEntity& e = List().back();
        e.points.push_back(d.x);
        e.points.push_back(d.y);
        e.weights.push_back(d.w);
    }
    void addKnot(const DL_KnotData& d) override
    {
        if (m_bSpline)
            List().back().knots.push_back(d.k);
    }
    void addFitPoint(const DL_FitPointData& d) override
    {
        if (!m_bSpline)
            return;
        List().back().fitPoints.push_back(d.x);
        List().back().fitPoints.push_back(d.y);
    }
    void addText(const DL_TextData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kText);
        e.cx = d.ipx, e.cy = d.ipy;
        // A text with no alignment point of its own aligns at its insertion point.
        const bool bAligned = std::isfinite(d.apx) && std::isfinite(d.apy);
        e.ax = bAligned ? d.apx : d.ipx, e.ay = bAligned ? d.apy : d.ipy;
        e.height = d.height, e.angle = d.angle * kDegreesPerRadian, e.text = d.text;
        e.hJust = d.hJustification, e.vJust = d.vJustification;
        e.sx = d.xScaleFactor > 0 ? d.xScaleFactor : 1.0;
    }
    // An insert's attribute shows its value as a text where the insert put
    // it (in the coordinates of the insert itself), unless it is hidden.
    void addAttribute(const DL_AttributeData& d) override
    {
        if ((m_Dxf.getIntValue(70, 0) & 1) == 0)
            addText(d);
    }
    void addMTextChunk(const std::string& text) override { m_Chunks += text; }
    void addMText(const DL_MTextData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kText);
        e.bParagraph = TRUE;
        e.cx = d.ipx, e.cy = d.ipy, e.height = d.height, e.width = d.width;
        e.attachment = d.attachmentPoint;
        // The angle, or the direction of the text's x axis.
        e.angle = d.angle;
        if (d.dirx != 0.0 || d.diry != 0.0)
            e.angle = std::atan2(d.diry, d.dirx) * kDegreesPerRadian;
        e.text = m_Chunks + d.text;
        m_Chunks.clear();
    }
    // The third and fourth corners of a solid are given crosswise.
    void addSolid(const DL_SolidData& d) override { AddFilled(d); }
    void addTrace(const DL_TraceData& d) override { AddFilled(d); }
    // A 3D face is drawn as its edges seen from above: an outline of its
    // corners, or, where some of its edges are hidden (group 70), the
    // others one by one.
    void add3dFace(const DL_3dFaceData& d) override
    {
        const int corners = d.x[3] == d.x[2] && d.y[3] == d.y[2] ? 3 : 4;
        const int hidden = m_Dxf.getIntValue(70, 0) & 15;
        if (hidden == 0) {
            QxDxfEntity& e = Add(QxDxfEntity::kPolyline);
            e.bClosed = TRUE;
            for (int i = 0; i < corners; ++i) {
                e.points.insert(e.points.end(), {d.x[i], d.y[i]});
                e.bulges.push_back(0.0);
            }
            return;
        }
        for (int i = 0; i < corners; ++i)
            if ((hidden & (1 << i)) == 0)
                Add(QxDxfEntity::kLine).points = {d.x[i], d.y[i], d.x[(i + 1) % corners], d.y[(i + 1) % corners]};
    }
    // A leader is drawn as the line through its vertices, with an
    // arrowhead at the first unless its flag (group 71) says none: as large
    // as its dimension style (or its own override of it) says, scaled by
    // the style's scale, the style's block or the closed filled arrow, in
    // the style's colour for leaders where it gives one. A leader of path
    // type 1 is a curve through its vertices; one of a text (creation
    // flag 0) with its hook line flag goes on from its last vertex along
    // its horizontal direction (against it by the hook's direction flag),
    // as far as the text is wide and the style's gap, where the style puts
    // the text above the line.
    void addLeader(const DL_LeaderData&) override
    {
        const int arrow = m_Dxf.getIntValue(71, 1);
        QxDxfEntity& e = Add(QxDxfEntity::kPolyline);
        m_bLeader = true;
        CLeaderExtras extras;
        if (!m_Extras.leaders.empty()) {
            extras = std::move(m_Extras.leaders.front());
            m_Extras.leaders.pop_front();
        }
        CDimStyle style;
        for (const char* name : {extras.style.c_str(), "STANDARD"})
            if (const auto it = m_Extras.styles.find(name); it != m_Extras.styles.end()) {
                style = it->second;
                break;
            }
        const CDimStyle& o = extras.overrides;
        const double size = o.arrowSize >= 0 ? o.arrowSize : style.arrowSize >= 0 ? style.arrowSize
                                                                               : m_Extras.bMetric ? 2.5 : 0.1875;
        double scale = o.scale >= 0 ? o.scale : style.scale >= 0 ? style.scale : 1.0;
        if (scale == 0.0)
            scale = 1.0;
        const int color = o.color >= 0 ? o.color : style.color;
        if (color == 0)
            e.color = m_Dxf.getIntValue(77, 7);
        else if (color > 0 && color < 256)
            e.color = color;
        e.bSplinePath = m_Dxf.getIntValue(72, 0) == 1 ? TRUE : FALSE;
        const double gap = o.gap >= 0 ? o.gap : style.gap >= 0 ? style.gap : m_Extras.bMetric ? 0.625 : 0.0625;
        const int above = o.textAbove >= 0 ? o.textAbove : style.textAbove >= 0 ? style.textAbove : 1;
        const double textWidth = m_Dxf.getRealValue(41, 1.0);
        if (m_Dxf.getIntValue(73, 3) == 0 && m_Dxf.getIntValue(75, 1) != 0 && above != 0 && textWidth > 0.0) {
            const double length = gap * scale + textWidth, turn = m_Dxf.getIntValue(74, 1) == 1 ? -1.0 : 1.0;
            const double dx = m_Dxf.getRealValue(211, 1.0), dy = m_Dxf.getRealValue(221, 0.0);
            const double hx = turn * dx * length, hy = turn * dy * length;
            if (std::isfinite(hx) && std::isfinite(hy))
                e.hookX = hx, e.hookY = hy;
        }
        if (arrow != 0 && std::isfinite(size * scale) && size * scale > 0.0) {
            e.arrowSize = size * scale;
            const CDimStyle& named = o.bArrowGiven ? o : style;
            if (const auto it = m_Extras.blockNames.find(Upper(named.arrowHandle)); it != m_Extras.blockNames.end())
                e.arrowBlock = it->second;
        }
    }
    void addLeaderVertex(const DL_LeaderVertexData& d) override
    {
        if (!m_bLeader)
            return;
        QxDxfEntity& e = List().back();
        e.points.insert(e.points.end(), {d.x, d.y});
        e.bulges.push_back(0.0);
    }
    // A dimension is drawn by the block the file made of its lines,
    // arrowheads and text (group 2), in the drawing's own coordinates: an
    // insert of it at the origin. One without a block draws nothing.
    void AddDimensionBlock()
    {
        const std::string name = m_Dxf.getStringValue(2, "");
        if (name.empty())
            return;
        QxDxfEntity& e = Add(QxDxfEntity::kInsert);
        e.text = name;
    }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { AddDimensionBlock(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { AddDimensionBlock(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { AddDimensionBlock(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { AddDimensionBlock(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { AddDimensionBlock(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { AddDimensionBlock(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { AddDimensionBlock(); }
    void addInsert(const DL_InsertData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kInsert);
        e.text = d.name;
        e.cx = d.ipx, e.cy = d.ipy, e.sx = d.sx, e.sy = d.sy, e.angle = d.angle;
        e.cols = std::max(1, d.cols), e.rows = std::max(1, d.rows);
        e.colSpacing = d.colSp, e.rowSpacing = d.rowSp;
    }
    void addHatch(const DL_HatchData& d) override
    {
        QxDxfEntity& e = Add(QxDxfEntity::kHatch);
        e.bSolid = d.solid ? TRUE : FALSE;
        m_bHatch = true;
        if (m_Extras.hatches.empty())
            return;
        CHatchExtras& extras = m_Extras.hatches.front();
        e.hatchStyle = extras.style;
        if (d.numLoops >= 0 && extras.loopFlags.size() == static_cast<size_t>(d.numLoops))
            e.loopFlags = std::move(extras.loopFlags);
        e.pattern = std::move(extras.lines);
        m_Extras.hatches.pop_front();
    }
    void addHatchLoop(const DL_HatchLoopData&) override
    {
        if (m_bHatch)
            List().back().loopEdges.push_back(0);
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override
    {
        if (!m_bHatch || List().back().loopEdges.empty() || !d.defined)
            return;
        QxDxfEntity& hatch = List().back();
        QxDxfEntity e;
        switch (d.type) {
        case 0:   // a polyline: x, y and the bulge of each vertex
            e.kind = QxDxfEntity::kPolyline;
            e.bClosed = TRUE;
            for (const std::vector<double>& v : d.vertices) {
                if (v.size() < 2)
                    continue;
                e.points.push_back(v[0]);
                e.points.push_back(v[1]);
                e.bulges.push_back(v.size() > 2 ? v[2] : 0.0);
            }
            break;
        case 1:
            e.kind = QxDxfEntity::kLine;
            e.points = {d.x1, d.y1, d.x2, d.y2};
            break;
        case 2:   // angles in radians
            e.kind = QxDxfEntity::kArc;
            e.cx = d.cx, e.cy = d.cy, e.radius = d.radius, e.angle1 = d.angle1, e.angle2 = d.angle2;
            e.bClosed = d.ccw ? FALSE : TRUE;   // clockwise
            break;
        case 3:
            e.kind = QxDxfEntity::kEllipse;
            e.cx = d.cx, e.cy = d.cy, e.mx = d.mx, e.my = d.my, e.ratio = d.ratio;
            e.angle1 = d.angle1, e.angle2 = d.angle2;
            e.bClosed = d.ccw ? FALSE : TRUE;
            break;
        case 4:
            e.kind = QxDxfEntity::kSpline;
            e.degree = static_cast<int>(std::min(d.degree, 10u));
            for (const std::vector<double>& p : d.controlPoints) {
                if (p.size() < 2)
                    continue;
                e.points.push_back(p[0]);
                e.points.push_back(p[1]);
                e.weights.push_back(p.size() > 2 ? p[2] : 1.0);
            }
            if (d.weights.size() == e.points.size() / 2)
                e.weights = d.weights;
            e.knots = d.knots;
            for (const std::vector<double>& p : d.fitPoints)
                if (p.size() >= 2) {
                    e.fitPoints.push_back(p[0]);
                    e.fitPoints.push_back(p[1]);
                }
            break;
        default:
            return;
        }
        hatch.edges.push_back(std::move(e));
        ++hatch.loopEdges.back();
    }
    void endSequence() override { m_bOpen = false; }

private:
    // A width group of the entity being added, def where it is not given,
    // 0 where it is out of range.
    double Width(int group, double def)
    {
        const double w = m_Dxf.getRealValue(group, def);
        return std::isfinite(w) && w > 0.0 && w <= 1e12 ? w : 0.0;
    }
    // The mean of the start and end widths (groups 40 and 41) of the
    // entity being added, 0 for none or one out of range.
    double VertexWidth()
    {
        const double start = m_Dxf.getRealValue(40, 0.0), end = m_Dxf.getRealValue(41, start);
        const double width = (start + end) / 2.0;
        return std::isfinite(width) && width > 0.0 ? width : 0.0;
    }
    // The colour index, or a true colour (group 420) as kDxfTrueColor | 0xRRGGBB.
    int Color() const
    {
        const int rgb = attributes.getColor24();
        return rgb >= 0 ? kDxfTrueColor | (rgb & 0xFFFFFF) : attributes.getColor();
    }
    void AddFilled(const DL_TraceData& d)
    {
        QxDxfEntity& e = Add(QxDxfEntity::kSolid);
        e.points = {d.x[0], d.y[0], d.x[1], d.y[1], d.x[3], d.y[3], d.x[2], d.y[2]};
        // Three corners: the fourth is the third again.
        if (d.x[3] == d.x[2] && d.y[3] == d.y[2])
            e.points.resize(6);
    }
    std::vector<QxDxfEntity>& List() { return m_pBlock ? *m_pBlock : m_Drawing.entities; }
    QxDxfEntity& Add(QxDxfEntity::Kind kind)
    {
        m_bOpen = false;
        m_bSpline = false;
        m_bHatch = false;
        m_bLeader = false;
        // What the entity takes "by layer" is its layer's, but for an
        // entity of a block on layer 0, which takes its insert's layer.
        const std::string& layerName = attributes.getLayer();
        const bool bByInsertLayer = m_pBlock != nullptr && layerName == "0";
        const auto layer = m_Drawing.layers.find(layerName);
        const QxDxfLayer byLayer = layer != m_Drawing.layers.end() ? layer->second : QxDxfLayer();
        int color = Color();
        if (color == kDxfColorByLayer && !bByInsertLayer)
            color = byLayer.color;
        // Hundredths of a millimetre (up to 2.11 mm), or by layer (-1).
        int weight = attributes.getWidth();
        if (weight == kDxfWeightByLayer && !bByInsertLayer)
            weight = byLayer.weight;
        if (weight != kDxfWeightByBlock && weight != kDxfWeightByLayer && (weight < 0 || weight > 211))
            weight = kDxfWeightDefault;
        std::string lineType = Upper(attributes.getLinetype());
        if (lineType == "BYLAYER" && !bByInsertLayer)
            lineType = byLayer.lineType;
        const double lineTypeScale = attributes.getLinetypeScale();
        std::vector<QxDxfEntity>& list = List();
        list.push_back({});
        list.back().kind = kind;
        list.back().color = color;
        list.back().weight = weight;
        list.back().lineType = std::move(lineType);
        list.back().layer = layerName;
        list.back().lineTypeScale = std::isfinite(lineTypeScale) && lineTypeScale > 0.0 && lineTypeScale <= 1e6
                                        ? lineTypeScale
                                        : 1.0;
        return list.back();
    }

    QxDxfDrawing& m_Drawing;
    DL_Dxf& m_Dxf;   // the groups of the entity being added
    std::vector<QxDxfEntity>* m_pBlock = nullptr;
    std::string m_Chunks;
    bool m_bOpen = false;
    bool m_bWholeWidth = false;   // the open polyline's width is one for the whole of it
    double m_fVertexWidths = 0.0;
    int m_nVertexWidths = 0;
    std::deque<CPolylineWidths> m_Polylines;   // those still to come
    CFileExtras m_Extras;
    CPolylineWidths m_LightWidths;             // the open light polyline's
    bool m_bLight = false;
    double m_fDefaultStart = 0.0, m_fDefaultEnd = 0.0;
    bool m_bSpline = false;
    bool m_bLeader = false;   // the last entity added is a leader, whose vertices follow
    bool m_bHatch = false;
};

// The file's text with every count that reserves room ahead of its data
// cut to what the file could hold: a vertex or a knot takes at least one
// group of two lines. The widths of the polylines' vertices are gathered
// on the way.
std::string WithCountsCut(const std::string& content, bool& bDamaged, std::deque<CPolylineWidths>& polylines,
                          CFileExtras& extras)
{
    const long limit = static_cast<long>(content.size() / 4 + 1);
    std::istringstream in(content);
    std::string out, code, value, entity;
    std::string variable, recordName, recordHandle;
    // The line type being read: its total length and elements, and whether
    // it draws shapes or texts (which are drawn as a whole line).
    double lineTotal = 0.0;
    std::vector<double> lineElements;
    bool bComplexLine = false;
    CDimStyle pending;   // the dimension style being read, till its name is known
    std::string pendingName;
    int overrideCode = -1;   // a leader's override: the group of the value that comes next
    bool bOverrides = false;
    const auto number = [](const std::string& v, double def) {
        char* end = nullptr;
        const double x = std::strtod(v.c_str(), &end);
        return end != v.c_str() && std::isfinite(x) && std::fabs(x) <= 1e12 ? x : def;
    };
    const auto integer = [](const std::string& v, int def) {
        char* end = nullptr;
        const long x = std::strtol(v.c_str(), &end, 10);
        return end != v.c_str() && x >= -1000000 && x <= 1000000 ? static_cast<int>(x) : def;
    };
    // A dimension style's value of group g (the same groups as a leader's overrides).
    const auto styleValue = [&](CDimStyle& style, int g, const std::string& v) {
        if (g == 41 && number(v, -1) >= 0)
            style.arrowSize = number(v, -1);
        else if (g == 40 && number(v, -1) >= 0)
            style.scale = number(v, -1);
        else if (g == 147 && number(v, -1) >= 0)
            style.gap = number(v, -1);
        else if (g == 77)
            style.textAbove = integer(v, -1);
        else if (g == 176)
            style.color = integer(v, -1);
        else if (g == 341)
            style.arrowHandle = v, style.bArrowGiven = true;
    };
    const auto endRecord = [&]() {
        if (entity == "DIMSTYLE" && !pendingName.empty())
            extras.styles[Upper(pendingName)] = pending;
        if (entity == "BLOCK_RECORD" && !recordHandle.empty())
            extras.blockNames[Upper(recordHandle)] = recordName;
        if (entity == "LTYPE" && !recordName.empty() && !bComplexLine)
            if (std::vector<double> pattern = QxDxfLinePattern(lineTotal, lineElements); !pattern.empty())
                extras.lineTypes[Upper(recordName)] = std::move(pattern);
        lineTotal = 0.0;
        lineElements.clear();
        bComplexLine = false;
        pending = CDimStyle();
        pendingName.clear();
        recordName.clear();
        recordHandle.clear();
        bOverrides = false;
        overrideCode = -1;
    };

    out.reserve(content.size() + 16);
    const auto strip = [](std::string& s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
            s.pop_back();
    };
    while (std::getline(in, code)) {
        strip(code);
        if (!std::getline(in, value)) {
            out += code + "\n";
            break;
        }
        strip(value);
        // The group code as the reader takes it: the number its line starts
        // with, whatever follows, 0 for a line with none, as an int.
        const int group = static_cast<int>(std::strtol(code.c_str(), nullptr, 10));
        if (group == 0) {
            endRecord();
            entity = value.substr(std::min(value.find_first_not_of(" \t"), value.size()));
            if (entity == "HATCH")
                extras.hatches.emplace_back();
            else if (entity == "LEADER")
                extras.leaders.emplace_back();
            // A light polyline none of whose vertices gives a width keeps no list.
            if (!polylines.empty() && !polylines.back().bGiven)
                std::vector<double>().swap(polylines.back().widths);
            if (entity == "LWPOLYLINE" || entity == "POLYLINE") {
                polylines.emplace_back();
                polylines.back().bLight = entity == "LWPOLYLINE";
            }
        } else if (entity == "LWPOLYLINE" && (group == 10 || group == 40 || group == 41)) {
            std::vector<double>& w = polylines.back().widths;
            if (group == 10) {
                w.insert(w.end(), {0.0, 0.0});
            } else if (!w.empty()) {
                char* end = nullptr;
                const double v = std::strtod(value.c_str(), &end);
                if (end != value.c_str() && std::isfinite(v) && v > 0.0 && v <= 1e12) {
                    w[w.size() - (group == 40 ? 2 : 1)] = v;
                    polylines.back().bGiven = true;
                }
            }
        }
        if (group == 9) {
            variable = value;
        } else if (entity == "SECTION" && group == 70 && variable == "$PDMODE") {
            extras.pointMode = integer(value, 0);
        } else if (entity == "SECTION" && group == 40 && variable == "$PDSIZE") {
            extras.pointSize = number(value, 0.0);
        } else if (entity == "SECTION" && group == 70 && variable == "$MEASUREMENT") {
            extras.bMetric = integer(value, 0) == 1;
        } else if (entity == "SECTION" && group == 40 && variable == "$LTSCALE") {
            const double scale = number(value, 1.0);
            extras.lineTypeScale = scale > 0.0 && scale <= 1e6 ? scale : 1.0;
        } else if (entity == "LTYPE") {
            if (group == 2)
                recordName = value;
            else if (group == 40)
                lineTotal = number(value, 0.0);
            else if (group == 49 && lineElements.size() < 1000)
                lineElements.push_back(number(value, 0.0));
            else if ((group == 74 && integer(value, 0) != 0) || group == 340)
                bComplexLine = true;
        } else if (entity == "DIMSTYLE") {
            if (group == 2)
                pendingName = value;
            else
                styleValue(pending, group, value);
        } else if (entity == "BLOCK_RECORD") {
            if (group == 2)
                recordName = value;
            else if (group == 5)
                recordHandle = value;
        } else if (entity == "LEADER") {
            CLeaderExtras& leader = extras.leaders.back();
            if (group == 3) {
                leader.style = Upper(value);
            } else if (group == 1000 && value == "DSTYLE") {
                bOverrides = true;
            } else if (bOverrides && group == 1070 && overrideCode < 0) {
                overrideCode = integer(value, -1);
            } else if (bOverrides && overrideCode >= 0 && (group == 1040 || group == 1070 || group == 1005)) {
                styleValue(leader.overrides, overrideCode, value);
                overrideCode = -1;
            } else if (group == 1002 && value.find('}') != std::string::npos) {
                bOverrides = false;
            }
        } else if (entity == "HATCH") {
            CHatchExtras& hatch = extras.hatches.back();
            std::vector<QxDxfPatternLine>& lines = hatch.lines;
            if (group == 75)
                hatch.style = integer(value, 0);
            else if (group == 92 && hatch.loopFlags.size() < 100000)
                hatch.loopFlags.push_back(integer(value, 0));
            else if (group == 53 && lines.size() < 1000)
                lines.emplace_back(), lines.back().angle = number(value, 0.0);
            else if (!lines.empty() && group == 43)
                lines.back().x = number(value, 0.0);
            else if (!lines.empty() && group == 44)
                lines.back().y = number(value, 0.0);
            else if (!lines.empty() && group == 45)
                lines.back().dx = number(value, 0.0);
            else if (!lines.empty() && group == 46)
                lines.back().dy = number(value, 0.0);
            else if (!lines.empty() && group == 49 && lines.back().dashes.size() < 1000)
                lines.back().dashes.push_back(number(value, 0.0));
        }
        if (group != 0) {
            const bool bCount = (entity == "LWPOLYLINE" && group == 90)
                                || (entity == "SPLINE" && (group == 72 || group == 73 || group == 74))
                                || (entity == "LEADER" && group == 76)
                                || (entity == "HATCH" && (group == 91 || group == 92 || group == 93 || group == 72
                                                          || group == 97 || group == 98));
            if (bCount) {
                char* end = nullptr;
                const long n = std::strtol(value.c_str(), &end, 10);
                if (end != value.c_str() && (n > limit || n < 0)) {
                    value = std::to_string(n < 0 ? 0 : limit);
                    bDamaged = true;
                }
            }
        }
        out += code;
        out += '\n';
        out += value;
        out += '\n';
    }
    return out;
}

} // namespace

std::vector<double> QxDxfLinePattern(double total, const std::vector<double>& elements)
{
    // Elements of one kind that follow each other are one.
    std::vector<double> merged;
    const auto kind = [](double v) { return v < 0.0 ? -1 : v > 0.0 ? 1 : 0; };
    for (double v : elements) {
        if (!std::isfinite(v))
            return {};
        if (!merged.empty() && kind(merged.back()) == kind(v))
            merged.back() += v;
        else
            merged.push_back(v);
    }
    if (merged.size() < 2 || !(total > 0.0) || !std::isfinite(total))
        return {};
    double sum = 0.0;
    for (double v : merged)
        sum += std::fabs(v);
    if (total > sum)
        merged.push_back(sum - total);
    if (merged.front() < 0.0) {
        const double gap = merged.front();
        merged.erase(merged.begin());
        if (merged.back() < 0.0)
            merged.back() += gap;
        else
            merged.push_back(gap);
    }
    for (double& v : merged)
        v = std::fabs(v);
    return merged;
}

BOOL QxReadDxfText(const std::string& content, QxDxfDrawing& drawing, BOOL* pDamaged)
{
    drawing = QxDxfDrawing();
    DL_Dxf dxf;
    bool bDamaged = false;
    std::deque<CPolylineWidths> polylines;
    CFileExtras extras;
    std::istringstream in(WithCountsCut(content, bDamaged, polylines, extras));
    CCollector collector(drawing, dxf, std::move(polylines), std::move(extras));
    if (pDamaged)
        *pDamaged = bDamaged ? TRUE : FALSE;
    return dxf.in(in, &collector) ? TRUE : FALSE;
}

BOOL QxReadDxfDrawing(const CString& path, QxDxfDrawing& drawing, BOOL* pDamaged)
{
    std::ifstream file(path.str(), std::ios::binary);
    if (!file)
        return FALSE;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return QxReadDxfText(content, drawing, pDamaged);
}
