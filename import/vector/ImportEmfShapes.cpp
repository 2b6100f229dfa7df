#include "import/vector/ImportEmfShapes.h"

#include "model/Bezier.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// The points of each group handed to the curve fit, by reduction level.
const int kSamples1[] = {0, 2, 4};
const int kSamples2[] = {0, 1, 3, 5, 7, 8};
const int kSamples3[] = {0, 1, 5, 9, 13, 17, 18};

bool IsSampled(int nLevel, int j)
{
    const int* first = kSamples3;
    const int* last = std::end(kSamples3);
    if (nLevel == 1) {
        first = kSamples1;
        last = std::end(kSamples1);
    } else if (nLevel == 2) {
        first = kSamples2;
        last = std::end(kSamples2);
    }
    return std::find(first, last, j) != last;
}

// Whether every point lies near the midpoint of its neighbours: the mean of
// the squared distances is at most 6.
bool IsSmoothOutline(const std::vector<MetaPoint>& points)
{
    const size_t n = points.size();
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const MetaPoint& a = points[(i + n - 1) % n];
        const MetaPoint& b = points[(i + 1) % n];
        const double dx = points[i].x - (a.x + b.x) / 2.0;
        const double dy = points[i].y - (a.y + b.y) / 2.0;
        sum += dx * dx + dy * dy;
    }
    return sum / static_cast<double>(n) <= 6.0;
}

void AddCorner(NSidedByFrame& shape, const MetaPoint& p)
{
    shape.AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
}

} // namespace

CMetafileShapes::CMetafileShapes(CZivMovie& movie, CKeyFrame& frame, int nSmoothing)
    : m_movie(movie), m_frame(frame), m_nSmoothing(nSmoothing)
{
    static const int kStep[] = {1, 5, 9, 19};
    static const int kFit[] = {1, 3, 6, 7};
    const int level = nSmoothing < 0 ? 0 : (nSmoothing > 3 ? 3 : nSmoothing);
    m_nGroupStep = kStep[level];
    m_nFitPoints = kFit[level];
}

NSidedByFrame* CMetafileShapes::NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled)
{
    CString name;
    m_movie.MakeDefaultShapeName(name);
    auto* pDef = new NSidedShape(name, bClosed);
    pDef->AssignNextLevelIn(&m_movie);
    m_movie.AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, body, thickness, border, bFilled);
    if (!m_frame.AddShape(pShape)) {
        delete pShape;
        return nullptr;
    }
    pShape->Select();
    return pShape;
}

void CMetafileShapes::AddCubic(NSidedByFrame& shape, MetaPoint p0, MetaPoint p1, MetaPoint p2, MetaPoint p3)
{
    const double cx = 0.75 * (p1.x + p2.x) - 0.25 * (p0.x + p3.x);
    const double cy = 0.75 * (p1.y + p2.y) - 0.25 * (p0.y + p3.y);
    shape.AddCurveVertex(static_cast<float>(p3.x), static_cast<float>(p3.y), static_cast<float>(cx),
                         static_cast<float>(cy), 0);
}

void CMetafileShapes::AddPolygonOutline(NSidedByFrame& shape, const std::vector<MetaPoint>& points,
                                        BOOL bAllTail) const
{
    const int n = static_cast<int>(points.size());
    const int g = m_nGroupStep;
    const int whole = (n / g) * g;
    if (m_nSmoothing == 0 || n / g < 5 || !IsSmoothOutline(points)) {
        for (const MetaPoint& p : points)
            AddCorner(shape, p);
        return;
    }
    std::vector<BezierPoint> samples;
    int j = 0;
    for (int i = 0; i < whole; ++i, ++j) {
        if (IsSampled(m_nSmoothing, j))
            samples.push_back({points[i].x, points[i].y});
        if (static_cast<int>(samples.size()) < m_nFitPoints)
            continue;
        CCubicBezier fit;
        fit.FitCurve(samples.data(), static_cast<int>(samples.size()), 4.0);
        AddCubic(shape, {fit.x0, fit.y0}, {fit.x1, fit.y1}, {fit.x2, fit.y2}, {fit.x3, fit.y3});
        samples.clear();
        j = -1;
    }
    if (n == whole + 1 || whole + 3 >= n - 1)
        return;
    if (bAllTail) {
        for (int i = whole; i < n; ++i)
            AddCorner(shape, points[i]);
    } else {
        AddCorner(shape, points[(whole + n - 1) / 2]);
    }
}

void CMetafileShapes::AddCircle(NSidedByFrame& shape, double cx, double cy, double r,
                                const std::function<MetaPoint(MetaPoint)>& map)
{
    const double angle = 22.5 * 3.1415926535 / 180.0;
    const double R = 1.082 * r;
    const double a = R * std::sin(angle);
    const double b = R * std::cos(angle);
    const double m = 0.7071068 * r;
    const double vertices[8][4] = {
        {cx, cy - r, cx - a, cy - b}, {cx + m, cy - m, cx + a, cy - b}, {cx + r, cy, cx + b, cy - a},
        {cx + m, cy + m, cx + b, cy + a}, {cx, cy + r, cx + a, cy + b}, {cx - m, cy + m, cx - a, cy + b},
        {cx - r, cy, cx - b, cy + a},     {cx - m, cy - m, cx - b, cy - a},
    };
    for (const auto& v : vertices) {
        MetaPoint anchor{v[0], v[1]};
        MetaPoint control{v[2], v[3]};
        if (map) {
            anchor = map(anchor);
            control = map(control);
        }
        shape.AddCurveVertex(static_cast<float>(anchor.x), static_cast<float>(anchor.y),
                             static_cast<float>(control.x), static_cast<float>(control.y), 0);
    }
}

const MetaObject* QxMetaObjectOf(const std::vector<MetaObject>& table, int index, int kind)
{
    if (index < 0 || static_cast<size_t>(index) >= table.size() || table[index].kind != kind)
        return nullptr;
    return &table[index];
}

COLORREF QxMetaObjectColor(const MetaObject* pObject)
{
    return pObject ? RGB(pObject->red & 0xFF, pObject->green & 0xFF, pObject->blue & 0xFF) : RGB(0, 0, 0);
}

BOOL QxReadWholeFile(const CString& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in;
    if (!SafeFile::OpenInput(path, in))
        return FALSE;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
