#include "platform/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <map>
#include <string>

namespace {

class CCollector : public DL_CreationAdapter
{
public:
    explicit CCollector(std::vector<QxDxfEntity>& entities) : m_Entities(entities) {}

    void addLayer(const DL_LayerData& data) override { m_LayerColors[data.name] = attributes.getColor(); }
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
    void addPolyline(const DL_PolylineData& d) override
    {
        Add(QxDxfEntity::kPolyline).bClosed = (d.flags & 1) ? TRUE : FALSE;
        m_bOpen = true;
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_bOpen) {
            m_Entities.back().points.push_back(d.x);
            m_Entities.back().points.push_back(d.y);
            m_Entities.back().bulges.push_back(d.bulge);
        }
    }
    void endSequence() override { m_bOpen = false; }

private:
    QxDxfEntity& Add(QxDxfEntity::Kind kind)
    {
        m_bOpen = false;
        int color = attributes.getColor();
        if (color == 256 || color == 0) {   // by layer, by block
            const auto it = m_LayerColors.find(attributes.getLayer());
            color = it != m_LayerColors.end() ? it->second : 7;
        }
        m_Entities.push_back({});
        m_Entities.back().kind = kind;
        m_Entities.back().color = color;
        return m_Entities.back();
    }

    std::vector<QxDxfEntity>& m_Entities;
    std::map<std::string, int> m_LayerColors;
    bool m_bOpen = false;
};

} // namespace

BOOL QxReadDxfEntities(const CString& path, std::vector<QxDxfEntity>& entities)
{
    entities.clear();
    CCollector collector(entities);
    DL_Dxf dxf;
    return dxf.in(path.str(), &collector) ? TRUE : FALSE;
}
