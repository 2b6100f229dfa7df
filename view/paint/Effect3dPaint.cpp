#include "view/paint/Effect3dPaint.h"

#include "effects/3d/Effect3dScene.h"
#include "effects/Effect3d.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "view/DibSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Twips as the writer makes them: trunc(20 v + 0.5) less the offset.
int Twips(double v, int offset) { return static_cast<int>(v * 20.0 + 0.5) - offset; }

// The extent of a frame's points in twips, as the writer gathers it.
class ExtentSink : public Qx3dFaceSink
{
public:
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    void SetOffset(int ox, int oy) override
    {
        m_OffsetX = ox;
        m_OffsetY = oy;
    }
    void StylesAndMove(bool, COLORREF, int, int, COLORREF, double x, double y) override { Add(x, y); }
    void MoveTo(double x, double y) override { Add(x, y); }
    void LineTo(double x, double y) override { Add(x, y); }
    void CurveTo(double cx, double cy, double x, double y) override
    {
        Add(cx, cy);
        Add(x, y);
    }
    bool Empty() const { return minX > maxX; }

private:
    void Add(double x, double y)
    {
        const int tx = Twips(x, m_OffsetX), ty = Twips(y, m_OffsetY);
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    int m_OffsetX = 0, m_OffsetY = 0;
};

// The faces of a frame as filled polygons in view pixels.
class PolygonSink : public Qx3dFaceSink
{
public:
    struct Face
    {
        COLORREF fill = 0;
        int transparency = 0;
        int lineWidth = 0;     // view pixels; 0: no edge
        COLORREF line = 0;
        std::vector<std::vector<std::pair<double, double>>> rings;
    };
    std::vector<Face> faces;

    // Frame pixels (less the offset) to view pixels.
    PolygonSink(double originX, double originY, double zoom) : m_X(originX), m_Y(originY), m_Zoom(zoom) {}

    void SetOffset(int ox, int oy) override
    {
        m_OffsetX = ox / 20.0;
        m_OffsetY = oy / 20.0;
    }
    void StylesAndMove(bool, COLORREF fill, int transparency, int lineWidth, COLORREF line, double x,
                       double y) override
    {
        // The edge is as wide as the export's line, at least a pixel when there is one.
        const int width = lineWidth > 0 ? std::max(1, static_cast<int>(std::lround(lineWidth * m_Zoom))) : 0;
        faces.push_back({fill, transparency, width, line, {}});
        MoveTo(x, y);
    }
    void MoveTo(double x, double y) override
    {
        faces.back().rings.emplace_back();
        Add(x, y);
    }
    void LineTo(double x, double y) override { Add(x, y); }
    void CurveTo(double cx, double cy, double x, double y) override
    {
        auto& ring = faces.back().rings.back();
        const auto [x0, y0] = m_Last;
        const double px = View(cx, m_OffsetX, m_X), py = View(cy, m_OffsetY, m_Y);
        const double ex = View(x, m_OffsetX, m_X), ey = View(y, m_OffsetY, m_Y);
        for (int k = 1; k <= 8; ++k) {
            const double t = k / 8.0, u = 1.0 - t;
            ring.push_back({u * u * x0 + 2 * u * t * px + t * t * ex, u * u * y0 + 2 * u * t * py + t * t * ey});
        }
        m_Last = {ex, ey};
    }

private:
    double View(double v, double offset, double origin) const { return origin + (v - offset) * m_Zoom; }
    void Add(double x, double y)
    {
        m_Last = {View(x, m_OffsetX, m_X), View(y, m_OffsetY, m_Y)};
        faces.back().rings.back().push_back(m_Last);
    }
    double m_X, m_Y, m_Zoom;
    double m_OffsetX = 0.0, m_OffsetY = 0.0;
    std::pair<double, double> m_Last{0.0, 0.0};
};

// Fills a face's rings, even-odd, sampling each row at its pixels' centres.
void FillFace(CDibSurface& surface, const PolygonSink::Face& face)
{
    double top = 1e300, bottom = -1e300;
    for (const auto& ring : face.rings)
        for (const auto& p : ring) {
            top = std::min(top, p.second);
            bottom = std::max(bottom, p.second);
        }
    if (top > bottom)
        return;
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(surface.GetHeight() - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double ys = y + 0.5;
        xs.clear();
        for (const auto& ring : face.rings) {
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const auto& a = ring[i];
                const auto& b = ring[(i + 1) % n];
                if ((a.second <= ys && ys < b.second) || (b.second <= ys && ys < a.second))
                    xs.push_back(a.first + (ys - a.second) * (b.first - a.first) / (b.second - a.second));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int to = std::min(surface.GetWidth() - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1);
            for (int x = from; x <= to; ++x)
                surface.BlendPixel(x, y, face.transparency, face.fill);
        }
    }
}

// Draws a face's edge along its rings, opaque, as the export's line style has it.
void StrokeFace(CDibSurface& surface, const PolygonSink::Face& face)
{
    if (face.lineWidth <= 0)
        return;
    for (const auto& ring : face.rings)
        for (size_t i = 1; i < ring.size(); ++i)
            surface.ThickLine(static_cast<int>(std::lround(ring[i - 1].first)),
                              static_cast<int>(std::lround(ring[i - 1].second)),
                              static_cast<int>(std::lround(ring[i].first)), static_cast<int>(std::lround(ring[i].second)),
                              face.line, face.lineWidth, 0);
}

} // namespace

BOOL QxPaint3dEffect(ShapePaintArgs& a, ShapeByFrame* pShape, int frame)
{
    CShapeParent* pObject = pShape ? pShape->GetParentShape() : nullptr;
    if (!pObject || !a.pSurface || pObject->Get3dEffectCount() == 0)
        return FALSE;
    auto* pEffect = dynamic_cast<C3dEffect*>(pObject->Get3dEffect(0));
    if (!pEffect)
        return FALSE;
    const int frames = pEffect->GetTransitionFrames();
    if (frames <= 0)
        return FALSE;
    Qx3dScene scene(*pEffect, QxProjectOf(a.pDoc), pShape);
    if (!scene.LoadScript())
        return FALSE;
    scene.Prepare();
    // Where the export places the clip: the object's centre less the
    // centre of its last frame.
    ExtentSink extent;
    scene.DrawFrame(frames - 1, extent);
    POINT origin = scene.GetCentre();
    if (!extent.Empty()) {
        origin.x -= static_cast<int>((extent.minX + extent.maxX) * 0.5 * 0.05);
        origin.y -= static_cast<int>((extent.minY + extent.maxY) * 0.5 * 0.05);
    }
    if (frame < 0 || frame >= frames)
        frame = frames - 1;
    PolygonSink faces(a.origin.x + origin.x * a.zoom, a.origin.y + origin.y * a.zoom, a.zoom);
    scene.DrawFrame(frame, faces);
    // Each face its fill, then its edge, the way the player draws each
    // style set of the shape over the ones before it.
    for (const PolygonSink::Face& face : faces.faces) {
        FillFace(*a.pSurface, face);
        StrokeFace(*a.pSurface, face);
    }
    return TRUE;
}
