// The projection of one outline: the point list of its contours, the
// camera, the side faces sorted farthest first, and the visible cap.
#include "effects/3d/OutlineProjector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
double Radians(double degrees) { return degrees / 180.0 * kPi; }

struct Vec3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

// A positive angle turns y towards z: (0, 1, 0) turned by 90 degrees becomes (0, 0, 1). RotateY in
// the same way turns z towards x, and RotateZ turns x towards y. Angles are in radians.
Vec3 RotateX(Vec3 v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vec3 RotateY(Vec3 v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vec3 RotateZ(Vec3 v, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The rotation of a transform (about x, then y, then z) and its inverse.
struct Rotation
{
    // In radians; the callers convert from the transform's degrees.
    double ax, ay, az;
    Vec3 Apply(Vec3 v) const { return RotateZ(RotateY(RotateX(v, ax), ay), az); }
    // Undoes the turns in the opposite order with negated angles. Turning keeps lengths, so a
    // distance measured after Invert, in the object's own space, equals the one seen by the
    // camera.
    Vec3 Invert(Vec3 v) const { return RotateX(RotateY(RotateZ(v, -az), -ay), -ax); }
};

enum class Kind
{
    Start,     // first point of a contour
    Line,      // reached by a straight segment
    Control,   // control point of the quadratic segment ending at the next point
    CurveEnd,  // end of a quadratic segment
};

struct Point
{
    double x = 0.0, y = 0.0;
    Kind kind = Kind::Line;
    // Index into the merged point list of Draw, not into the contour; it stays 0 until Draw has
    // joined the contours there.
    int last = 0;   // of a start point: the index of its contour's last point
};

// A contour as a closed path: where it begins and its segments.
struct Segment
{
    // The control point cx, cy has a meaning just when curve is set. x, y is where the segment
    // ends; its beginning is the end of the segment before it.
    bool curve = false;
    double cx = 0.0, cy = 0.0;
    double x = 0.0, y = 0.0;
};

// The contours of the outline as point lists (kinds as above), in outline
// units. Each contour begins and ends at its last point.
std::vector<std::vector<Point>> Contours(const Qx3dOutline& outline)
{
    const auto& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    std::vector<int> starts{0};
    for (int i = 1; i < n - 1; ++i)
        if (v[i].restart)
            starts.push_back(i);
    // An empty outline leaves the one range from 0 to 0, which yields no points and so no contour.
    std::vector<std::vector<Point>> contours;
    for (size_t c = 0; c < starts.size(); ++c) {
        const int s = starts[c];
        const int e = c + 1 < starts.size() ? starts[c + 1] : n;
        std::vector<Point> pts;
        // Whatever kind is passed, the first point of a contour becomes its Start, so a contour
        // that opens with a straight vertex needs no special case.
        auto add = [&](double x, double y, Kind kind) {
            if (pts.empty())
                kind = Kind::Start;
            pts.push_back({x, y, kind, 0});
        };
        for (int i = s; i < e; ++i) {
            if (v[i].spline) {
                if (i == s)
                    add(v[n - 1].x, v[n - 1].y, Kind::Start);
                // A curve vertex gives two points, control then end. Draw relies on this order: it
                // finds a curve's control and end at the next two indices.
                add(v[i].cx, v[i].cy, Kind::Control);
                add(v[i].x, v[i].y, Kind::CurveEnd);
            } else {
                add(v[i].x, v[i].y, Kind::Line);
            }
        }
        // A single open contour is closed by a point at its first vertex.
        if (starts.size() == 1 && n > 1 && (v[0].x != v[n - 1].x || v[0].y != v[n - 1].y))
            add(v[0].x, v[0].y, v[0].spline && pts.back().kind == Kind::Control ? Kind::CurveEnd : Kind::Line);
        if (!pts.empty())
            contours.push_back(std::move(pts));
    }
    return contours;
}

// The contour run the other way round: from its last point through its
// segments backwards, each curve keeping its control point.
void Reverse(std::vector<Point>& pts)
{
    // With fewer than three points there is no closed path whose direction could matter.
    const int k = static_cast<int>(pts.size());
    if (k < 3)
        return;
    // The positions reached and how: the start stands for the last point.
    std::vector<Segment> segments;
    double px = pts[k - 1].x, py = pts[k - 1].y;
    // from[j] is where segment j begins, and from[j + 1] where it ends. Entry 0 is the contour's
    // last point, since the contour is closed.
    std::vector<std::pair<double, double>> from{{px, py}};
    for (int i = 1; i < k; ++i) {
        // A curve takes up two points of the list, so the index moves one further. A control point
        // with nothing after it is treated as the end of a straight segment.
        if (pts[i].kind == Kind::Control && i + 1 < k) {
            segments.push_back({true, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y});
            ++i;
        } else {
            segments.push_back({false, 0.0, 0.0, pts[i].x, pts[i].y});
        }
        from.push_back({segments.back().x, segments.back().y});
    }
    std::vector<Point> out{{px, py, Kind::Start, 0}};
    // Each segment is left towards its old beginning. Points C, A, B, C hold the segments C-A,
    // A-B, B-C and come out as C, B, A, C. Segment 0 leads back to the last point, so the result
    // is closed again. A curve from A to B has the same shape run from B to A with the same
    // control point.
    for (int j = static_cast<int>(segments.size()) - 1; j >= 0; --j) {
        const auto [x, y] = from[static_cast<size_t>(j)];
        if (segments[static_cast<size_t>(j)].curve) {
            out.push_back({segments[static_cast<size_t>(j)].cx, segments[static_cast<size_t>(j)].cy, Kind::Control, 0});
            out.push_back({x, y, Kind::CurveEnd, 0});
        } else {
            out.push_back({x, y, Kind::Line, 0});
        }
    }
    pts = std::move(out);
}

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Squared distance in x and y from (ex, ey) to the segment a-b.
double SegmentDistance2(double ex, double ey, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // t is the foot of the perpendicular as a fraction of the segment, held to its ends. From (14,
    // 3) to the segment (0, 0)-(10, 0), t is 1.4 and becomes 1, giving 16 + 9 = 25. A segment of
    // no length is measured at a.
    double t = len2 > 0.0 ? ((ex - ax) * dx + (ey - ay) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double fx = ax + t * dx - ex, fy = ay + t * dy - ey;
    return fx * fx + fy * fy;
}

} // namespace

COLORREF C3dOutlineProjector::Shade(COLORREF colour, double shade)
{
    // A negative shade, possible with a negative ambient part, would make negative channels whose
    // sign bits spill into the neighbouring ones. Above 1 the colour brightens until a channel
    // reaches 255: at 1.5 a channel of 100 becomes 150, and one of 200 stops at 255.
    if (shade < 0.0)
        shade = 0.0;
    auto channel = [shade](int value) { return std::min(255, static_cast<int>(value * shade)); };
    return static_cast<COLORREF>(channel(colour & 0xFF) | (channel((colour >> 8) & 0xFF) << 8)
                                 | (channel((colour >> 16) & 0xFF) << 16));
}

// Tells the direction of the first contour from the sign of its turns. The square (0, 0), (1, 0),
// (1, 1), (0, 1) is positive. A contour that turns both ways is decided by its area; fewer than
// three points, or points all on one line, give false.
bool C3dOutlineProjector::IsFirstContourPositive(const Qx3dOutline& outline)
{
    const auto& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    int end = n;
    for (int i = 1; i < n; ++i)
        if (v[i].restart) {
            end = i;
            break;
        }
    // The contour's points, its curves flattened.
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < end; ++i) {
        if (v[i].spline && i > 0) {
            const double x0 = v[i - 1].x, y0 = v[i - 1].y;
            // Three points inside the curve, at 1/4, 1/2 and 3/4, and then its end. Without them a
            // contour made of curves could have too few corners to show its direction. A curve at
            // vertex 0 has no vertex before it here and gives just its end.
            for (int k = 1; k < 4; ++k) {
                const double t = k / 4.0, u = 1.0 - t;
                p.push_back({u * u * x0 + 2 * u * t * v[i].cx + t * t * v[i].x,
                             u * u * y0 + 2 * u * t * v[i].cy + t * t * v[i].y});
            }
        }
        p.push_back({v[i].x, v[i].y});
    }
    // The closing point repeats the first one and would add an edge of no length.
    if (p.size() > 1 && p.front() == p.back())
        p.pop_back();
    const size_t m = p.size();
    if (m < 3)
        return false;
    bool negative = false, positive = false;
    for (size_t j = 0; j < m; ++j) {
        const auto& a = p[j];
        const auto& b = p[(j + 1) % m];
        const auto& c = p[(j + 2) % m];
        const double z = Cross(b.first - a.first, b.second - a.second, c.first - b.first, c.second - b.second);
        if (z < 0.0)
            negative = true;
        else if (z > 0.0)
            positive = true;
        if (negative && positive) {
            // A concave outline has corners of both signs, so no single corner can be trusted.
            // This sum is twice the signed area; its sign is enough.
            double area = 0.0;
            for (size_t i = 0; i < m; ++i)
                area += p[i].first * p[(i + 1) % m].second - p[i].second * p[(i + 1) % m].first;
            return area > 0.0;
        }
    }
    if (!negative && !positive)
        return false;
    return Cross(p[1].first - p[0].first, p[1].second - p[0].second, p[2].first - p[0].first,
                 p[2].second - p[0].second) >= 0.0;
}

// The squared distance from the eye to a letter's centre, halfway through its thickness, for
// ordering letters before they are drawn. The eye is worked out as in Draw, so a change to the
// camera or to the placing of points there has to be made here too.
float C3dOutlineProjector::EyeDistanceSquared(const Qx3dOutline& outline, bool bCentred, float centreX,
                                              float centreY, float scale, float letterX, float letterY,
                                              int thickness, const Qx3dTransform& t) const
{
    double tx = t.tx, ty = t.ty;
    Rotation r{Radians(t.xrotate), Radians(t.yrotate), Radians(t.zrotate)};
    if (bCentred) {
        // A letter turned about its own centre does not move that centre, so the rotation has no
        // effect on the distance and is dropped. The offsets are the negated position of the
        // letter, so subtracting them adds that position to the translation.
        r = {0.0, 0.0, 0.0};
        const int offX = static_cast<int>((-centreX - letterX) * scale - outline.x + m_Origin.x);
        const int offY = static_cast<int>((-centreY - letterY) * scale - outline.y + m_Origin.y);
        tx -= offX;
        ty -= offY;
    }
    const double d = t.focallength + thickness * 0.5;
    Vec3 e = r.Invert({-tx, -ty, -d - t.tz});
    if (!bCentred) {
        // Here the letters turn together about the common origin. The eye is already in the
        // object's space, so the letter's placed centre is subtracted there, after the inverse
        // rotation.
        e.x -= (centreX + letterX) * scale + outline.x - m_Origin.x;
        e.y -= (centreY + letterY) * scale + outline.y - m_Origin.y;
    }
    return static_cast<float>(e.x * e.x + e.y * e.y + e.z * e.z);
}

// Each letter is turned and projected about its own centre; its place in the layout goes to the
// sink as an offset and so does not affect the perspective.
void C3dOutlineProjector::DrawCentred(const Qx3dOutline& outline, float centreX, float centreY, float scale,
                                      float letterX, float letterY, COLORREF fill, int thickness,
                                      const Qx3dTransform& t, const Qx3dLook& look)
{
    Draw(true, outline, centreX, centreY, scale, letterX, letterY, fill, thickness, t, look);
}

// The layout position is part of the points themselves, so all letters turn and shrink as one
// body. No centre is needed, and zeros are passed for it.
void C3dOutlineProjector::DrawPlaced(const Qx3dOutline& outline, float scale, float letterX, float letterY,
                                     COLORREF fill, int thickness, const Qx3dTransform& t, const Qx3dLook& look)
{
    Draw(false, outline, 0.0f, 0.0f, scale, letterX, letterY, fill, thickness, t, look);
}

void C3dOutlineProjector::Begin(COLORREF fill, float alpha, int lineWidth, double x, double y, bool bNewStyles)
{
    // Alpha is opacity in percent, with its fraction cut off; the sink gets transparency from 0 to
    // 255. Alpha 40 gives 60 percent, hence 153; alpha 50 gives 127.5, rounded to 128.
    const int transparency = std::clamp(100 - static_cast<int>(alpha), 0, 100);
    const int transparency255 = static_cast<int>(transparency * 255 / 100.0 + 0.5);
    // The first path has to set styles even if the caller asks for none, as there are no earlier
    // ones to go on with. Later paths without new styles continue with the last ones sent.
    if (m_bFirst || bNewStyles) {
        m_Sink.StylesAndMove(m_bFirst, fill, transparency255, std::max(0, lineWidth), 0, x, y);
        m_bFirst = false;
    } else {
        m_Sink.MoveTo(x, y);
    }
}

// Brings the contours to one direction, places and projects their points, and finds the side faces
// turned to the eye. These go to the sink farthest first, and then the cap, which covers them.
// Visibility, light and sort distance are all computed in the object's space, where the side walls
// stand straight along z; just the positions sent to the sink are projected.
void C3dOutlineProjector::Draw(bool bCentred, const Qx3dOutline& outline, float centreX, float centreY,
                               float scale, float letterX, float letterY, COLORREF fill, int thickness,
                               const Qx3dTransform& t, const Qx3dLook& look)
{
    if (outline.vertices.empty())
        return;
    const double ambient = look.perAmbient * 0.01;
    // Points from the object towards the light. With all light angles zero the light stands on the
    // eye's side, so an unturned front cap gets the full 1 on top of the ambient part.
    const Vec3 lightCamera =
        RotateZ(RotateY(RotateX({0.0, 0.0, -1.0}, Radians(look.lightX)), Radians(look.lightY)), Radians(look.lightZ));

    // Which way the contours run: the hole of a letter may come first, its
    // box inside the outer contour's.
    bool bOuterSecond = false;
    {
        std::vector<int> restarts;
        for (int i = 0; i < static_cast<int>(outline.vertices.size()); ++i)
            if (outline.vertices[static_cast<size_t>(i)].restart)
                restarts.push_back(i);
        if (restarts.size() == 2) {
            auto box = [&](int from, int to, double b[4]) {
                b[0] = b[1] = 1e300;
                b[2] = b[3] = -1e300;
                for (int i = from; i < to; ++i) {
                    const auto& v = outline.vertices[static_cast<size_t>(i)];
                    b[0] = std::min<double>(b[0], v.x);
                    b[1] = std::min<double>(b[1], v.y);
                    b[2] = std::max<double>(b[2], v.x);
                    b[3] = std::max<double>(b[3], v.y);
                }
            };
            double first[4], second[4];
            box(0, restarts[1], first);
            box(restarts[1], static_cast<int>(outline.vertices.size()), second);
            // The second box has to be larger on all four sides; boxes that touch or merely
            // overlap do not count as outer and hole.
            bOuterSecond = second[0] < first[0] && second[1] < first[1] && second[2] > first[2] && second[3] > first[3];
        }
    }
    std::vector<std::vector<Point>> contours = Contours(outline);
    // A hole runs against its outer contour, so when the hole comes first its direction is the
    // opposite of the one wanted. Contours are reversed all together, which keeps holes opposite
    // to their outer contours. The face normals below point out of the letter's body just for this
    // direction.
    const bool bPositive = IsFirstContourPositive(outline) != bOuterSecond;
    if (!bPositive)
        for (auto& c : contours)
            Reverse(c);

    // The point list, its positions scaled and placed.
    std::vector<Point> pts;
    int offsetX = 0, offsetY = 0;
    if (bCentred) {
        // Multiplied by 20 before the fraction is cut, so the offset keeps twentieths: 1.27
        // becomes 25. EyeDistanceSquared cuts the same value to whole units, here 1.
        offsetX = static_cast<int>(20.0 * ((-centreX - letterX) * scale - outline.x + m_Origin.x));
        offsetY = static_cast<int>(20.0 * ((-centreY - letterY) * scale - outline.y + m_Origin.y));
    }
    for (auto& c : contours) {
        const int first = static_cast<int>(pts.size());
        for (Point p : c) {
            if (bCentred) {
                p.x = static_cast<float>((p.x - centreX) * scale);
                p.y = static_cast<float>((p.y - centreY) * scale);
            } else {
                p.x = static_cast<float>((p.x + letterX) * scale + outline.x - m_Origin.x);
                p.y = static_cast<float>((p.y + letterY) * scale + outline.y - m_Origin.y);
            }
            pts.push_back(p);
        }
        // Set after any reversal and after joining, since both change the indices.
        pts[static_cast<size_t>(first)].last = static_cast<int>(pts.size()) - 1;
    }
    m_Sink.SetOffset(offsetX, offsetY);

    // The camera.
    const Rotation r{Radians(t.xrotate), Radians(t.yrotate), Radians(t.zrotate)};
    const double f = t.focallength;
    // Puts the middle of the body this far from the eye, so that an unturned, unmoved front face
    // with zscale 1 lies at distance f and keeps its size. With f 300 and thickness 20, d is 310
    // and the front is at 300; a back point at x 32 lies at 320 and is drawn 30 from the middle.
    const double d = f + thickness * 0.5;
    const double zf = t.zscale * (thickness / -2.0);
    const double zb = t.zscale * (thickness / 2.0);
    // The camera sees an object point at its rotated position plus the translation and d. The eye
    // is the point for which that sum is zero, solved for the object's space.
    const Vec3 eye = r.Invert({-t.tx, -t.ty, -d - t.tz});
    const Vec3 light = r.Invert(lightCamera);
    const Vec3 rb = r.Apply({0.0, 0.0, zb}), rf = r.Apply({0.0, 0.0, zf});
    // Front and back of a point differ just in z, so their distance after rotation is the same for
    // every point, and one rotation per point is enough.
    const Vec3 delta{rb.x - rf.x, rb.y - rf.y, rb.z - rf.z};

    const size_t m = pts.size();
    struct Work
    {
        Vec3 object;
        double fx = 0, fy = 0, bx = 0, by = 0;
        double facing = 0, light = 0, key = 0;
    };
    std::vector<Work> w(m);
    auto project = [&](double cx, double cy, double cz, double& px, double& py) {
        // A point at or behind the eye would divide by zero or be mirrored; it is held at the near
        // plane instead.
        cz = std::max(cz, kNearPlane);
        px = f * cx / cz + 150.0;
        py = f * cy / cz + 150.0;
    };
    std::vector<size_t> faces;
    // Runs backwards because each point needs results from later ones: a start copies its
    // contour's last point, and a face reads the position and, for a curve, the facing of the next
    // point.
    for (size_t k = m; k-- > 0;) {
        const size_t next = k + 1 < m ? k + 1 : 0;
        Work& p = w[k];
        if (pts[k].kind == Kind::Start) {
            const Work& last = w[static_cast<size_t>(pts[k].last)];
            p.object = last.object;
            p.fx = last.fx;
            p.fy = last.fy;
            p.bx = last.bx;
            p.by = last.by;
        } else {
            p.object = {t.xscale * pts[k].x, t.yscale * pts[k].y, zf};
            const Vec3 rc = r.Apply(p.object);
            const Vec3 c{rc.x + t.tx, rc.y + t.ty, rc.z + t.tz + d};
            project(c.x, c.y, c.z, p.fx, p.fy);
            project(c.x + delta.x, c.y + delta.y, c.z + delta.z, p.bx, p.by);
        }
        // The next point opens another contour, or the list wraps round to index 0; no wall joins
        // the two. The wall that closes this contour begins at its start point.
        if (pts[next].kind == Kind::Start)
            continue;
        // The side face from this point to the next.
        const Vec3& a = p.object;
        const Vec3& b = w[next].object;
        // The normal is (dy, -dx) brought to length 1. The edge from (0, 0) to (10, 0) gets (0,
        // -1), outwards for a positive contour. Going through the angle avoids dividing by the
        // length, which is zero for repeated points.
        const double theta = std::atan2(-(b.x - a.x), b.y - a.y);
        const double nx = std::cos(theta), ny = std::sin(theta);
        // How far the eye stands in front of the wall's plane, negative when behind it. The normal
        // has no z part, so the depth does not matter. For the edge above, an eye at y -300 gives
        // 300, visible, and one at y 50 gives -50, hidden.
        p.facing = nx * (eye.x - a.x) + ny * (eye.y - a.y);
        p.light = nx * light.x + ny * light.y;
        if (pts[next].kind == Kind::Control) {
            const size_t end = next + 1 < m ? next + 1 : 0;
            // A curved wall is judged by its two legs, start to control and control to end, and is
            // kept if either one faces the eye. Its distance is taken to the leg that faces the
            // eye more. The face is stored under its start point; the control point adds none of
            // its own.
            if (p.facing > 0.0 || w[next].facing > 0.0) {
                p.key = w[next].facing < p.facing
                            ? SegmentDistance2(eye.x, eye.y, a.x, a.y, b.x, b.y)
                            : SegmentDistance2(eye.x, eye.y, b.x, b.y, w[end].object.x, w[end].object.y);
                faces.push_back(k);
            }
        } else if (pts[k].kind != Kind::Control && p.facing > 0.0) {
            p.key = SegmentDistance2(eye.x, eye.y, a.x, a.y, b.x, b.y);
            faces.push_back(k);
        }
    }
    // Farthest first; faces of equal distance in the order found.
    std::stable_sort(faces.begin(), faces.end(), [&](size_t a, size_t b) { return w[a].key > w[b].key; });

    const int line = look.lineThickness;
    for (size_t i : faces) {
        const size_t next = i + 1 < m ? i + 1 : 0;
        const Work& p = w[i];
        const Work& q = w[next];
        if (pts[next].kind != Kind::Control) {
            const COLORREF colour = Shade(fill, ambient + (p.light + 1.0) / 2.0);
            Begin(colour, look.alpha, line, p.fx, p.fy, true);
            m_Sink.LineTo(p.bx, p.by);
            m_Sink.LineTo(q.bx, q.by);
            m_Sink.LineTo(q.fx, q.fy);
            m_Sink.LineTo(p.fx, p.fy);
            continue;
        }
        const size_t end = next + 1 < m ? next + 1 : 0;
        const Work& e = w[end];
        // The average light of both legs, brought from -1..1 to 0..1 as for a flat wall: with 1
        // and 0 the result is 0.75 plus ambient.
        const COLORREF colour = Shade(fill, ambient + (p.light + q.light) / 4.0 + 0.5);
        if (p.facing > 0.0 && q.facing > 0.0) {
            Begin(colour, look.alpha, line, p.fx, p.fy, true);
            m_Sink.LineTo(p.bx, p.by);
            m_Sink.CurveTo(q.bx, q.by, e.bx, e.by);
            m_Sink.LineTo(e.fx, e.fy);
            m_Sink.CurveTo(q.fx, q.fy, p.fx, p.fy);
            continue;
        }
        // Seen edge-on: only the part on the visible side of the turn.
        const double sum = std::fabs(p.facing) + std::fabs(q.facing);
        // Cuts a quadratic curve at t: mid is the control point of the part from p0 to the cut, s
        // the point of the cut. For 0, 10, 10 at t 0.5, mid is 5 and s is 7.5.
        auto split = [](double p0, double p1, double p2, double t, double& mid, double& s) {
            mid = p0 + t * (p1 - p0);
            s = mid + t * ((p1 + t * (p2 - p1)) - mid);
        };
        if (p.facing > 0.0) {
            const double tt = sum > 0.0 ? std::fabs(p.facing) / sum : 0.5;
            double fqx, fqy, fsx, fsy, bqx, bqy, bsx, bsy;
            split(p.fx, q.fx, e.fx, tt, fqx, fsx);
            split(p.fy, q.fy, e.fy, tt, fqy, fsy);
            split(p.bx, q.bx, e.bx, tt, bqx, bsx);
            split(p.by, q.by, e.by, tt, bqy, bsy);
            Begin(colour, look.alpha, line, fsx, fsy, true);
            m_Sink.LineTo(bsx, bsy);
            m_Sink.CurveTo(bqx, bqy, p.bx, p.by);
            m_Sink.LineTo(p.fx, p.fy);
            m_Sink.CurveTo(fqx, fqy, fsx, fsy);
        } else {
            // The visible part lies at the curve's end, so the curve is split running backwards
            // from e, and the share is that of the second leg. Front and back use the same share,
            // so the cut edges belong together.
            const double tt = sum > 0.0 ? std::fabs(q.facing) / sum : 0.5;
            double fqx, fqy, fsx, fsy, bqx, bqy, bsx, bsy;
            split(e.fx, q.fx, p.fx, tt, fqx, fsx);
            split(e.fy, q.fy, p.fy, tt, fqy, fsy);
            split(e.bx, q.bx, p.bx, tt, bqx, bsx);
            split(e.by, q.by, p.by, tt, bqy, bsy);
            Begin(colour, look.alpha, line, e.fx, e.fy, true);
            m_Sink.LineTo(e.bx, e.by);
            m_Sink.CurveTo(bqx, bqy, bsx, bsy);
            m_Sink.LineTo(fsx, fsy);
            m_Sink.CurveTo(fqx, fqy, e.fx, e.fy);
        }
    }

    // The cap facing the eye.
    bool bFront;
    // The eye's depth in the object's space decides which cap is seen. Between the two planes
    // neither cap faces it, and the side walls are the whole picture.
    if (eye.z < zf)
        bFront = true;
    else if (eye.z > zb)
        bFront = false;
    else
        return;
    // The front cap's normal is (0, 0, -1) and the back's (0, 0, 1), so the light on them is just
    // the z part with its sign.
    const COLORREF colour = Shade(fill, ambient + ((bFront ? -light.z : light.z) + 1.0) / 2.0);
    bool bFirstStart = true;
    for (size_t k = 0; k < m; ++k) {
        const double x = bFront ? w[k].fx : w[k].bx;
        const double y = bFront ? w[k].fy : w[k].by;
        switch (pts[k].kind) {
        case Kind::Start:
            // New styles go out with the first contour alone; the others just move, so outer
            // contours and holes stay in one path with one fill.
            Begin(colour, look.alpha, line, x, y, bFirstStart);
            bFirstStart = false;
            break;
        case Kind::Line:
            m_Sink.LineTo(x, y);
            break;
        case Kind::Control: {
            const size_t n = k + 1 < m ? k + 1 : 0;
            // Draws the whole curve, including its end, so the CurveEnd point that follows adds
            // nothing.
            m_Sink.CurveTo(x, y, bFront ? w[n].fx : w[n].bx, bFront ? w[n].fy : w[n].by);
            break;
        }
        case Kind::CurveEnd:
            // Reached through its control point; a curve end without one
            // is reached by a straight segment.
            if (k == 0 || pts[k - 1].kind != Kind::Control)
                m_Sink.LineTo(x, y);
            break;
        }
    }
}
