#include "import/vector/ImportEmf.h"
#include "import/vector/ImportWmf.h"

#include "common/RunReport.h"
#include "import/DavBitmap.h"
#include "import/vector/MetafilePictures.h"
#include "import/vector/VectorImportEntry.h"
#include "model/Gradient.h"
#include "model/GradientPeriods.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/EnhMetaFile.h"
#include "platform/FontOutline.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <tuple>

namespace {

const char* const kNotMetafile = CDavBitmap::ReadErrorText(2);
const char* const kDamaged = CDavBitmap::ReadErrorText(3);
const char* const kCannotOpen = CDavBitmap::ReadErrorText(5);

// The records' fixed parts as they lie in the file.
template <typename T>
T Read(const char* record)
{
    T value;
    std::memcpy(&value, record, sizeof value);
    return value;
}

// Whether count items of itemSize bytes from offset lie inside the record.
bool Fits(size_t nSize, size_t offset, unsigned long long count, size_t itemSize)
{
    return offset <= nSize && count <= (nSize - offset) / itemSize;
}

// Where the brush of an EMF+ pen object's data begins: after its version,
// type (0), flags, unit and width and the optional data its flags name (the
// transform; the caps, join, miter limit, line style, dash cap and dash
// offset; the dashes; the alignment; the compound line; the custom start
// and end caps, a byte count, then the cap). 0 for flags this reader does
// not know and data that runs past the record.
size_t PlusPenBrushAt(const char* data, size_t dataSize)
{
    if (dataSize < 20 || Read<uint32_t>(data + 4) != 0)
        return 0;
    const uint32_t penFlags = Read<uint32_t>(data + 8);
    if (penFlags & ~0x1FFFu)
        return 0;
    size_t at = 20;
    const auto skip = [&](size_t n) {
        if (n > dataSize - at)
            return false;
        at += n;
        return true;
    };
    // A count, then that many items.
    const auto skipCounted = [&](size_t item) {
        if (!skip(4))
            return false;
        const uint32_t count = Read<uint32_t>(data + at - 4);
        return Fits(dataSize, at, count, item) && skip(count * item);
    };
    if ((penFlags & 0x01) && !skip(24))
        return 0;
    for (uint32_t bit = 0x02; bit <= 0x80; bit <<= 1)
        if ((penFlags & bit) && !skip(4))
            return 0;
    if (((penFlags & 0x100) && !skipCounted(4)) || ((penFlags & 0x200) && !skip(4))
        || ((penFlags & 0x400) && !skipCounted(4)) || ((penFlags & 0x800) && !skipCounted(1))
        || ((penFlags & 0x1000) && !skipCounted(1)))
        return 0;
    return at;
}

// The dash pattern of an EMF+ pen object's data, in pen widths (none: a
// whole line): its line style's (dash, dot, dash-dot, dash-dot-dot, as
// GDI+ draws them) or, for a custom style, its own lengths. Read where
// PlusPenBrushAt takes the data.
std::vector<double> PlusPenDashes(const char* data, size_t dataSize)
{
    static const std::vector<double> kStyles[4] = {{3, 1}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
    if (PlusPenBrushAt(data, dataSize) == 0)
        return {};
    const uint32_t penFlags = Read<uint32_t>(data + 8);
    size_t at = 20 + ((penFlags & 0x01) ? 24 : 0);
    for (uint32_t bit = 0x02; bit < 0x20; bit <<= 1)
        at += (penFlags & bit) ? 4 : 0;
    if (!(penFlags & 0x20))
        return {};
    const uint32_t style = Read<uint32_t>(data + at);
    at += 4 + ((penFlags & 0x40) ? 4 : 0) + ((penFlags & 0x80) ? 4 : 0);
    if (style >= 1 && style <= 4)
        return kStyles[style - 1];
    if (style != 5 || !(penFlags & 0x100))
        return {};
    // A custom style's lengths, all of them finite and not negative, some
    // of them more than nothing.
    const uint32_t count = Read<uint32_t>(data + at);
    std::vector<double> dashes;
    double sum = 0;
    for (uint32_t i = 0; i < count && i < 64; ++i) {
        const float v = Read<float>(data + at + 4 + 4 * static_cast<size_t>(i));
        if (!std::isfinite(v) || v < 0 || v > 1e6f)
            return {};
        dashes.push_back(v);
        sum += v;
    }
    return count <= 64 && sum > 0 ? dashes : std::vector<double>{};
}

// The colour (ARGB) of an EMF+ pen object's data whose brush is one colour:
// the brush's version, type (0, a colour) and colour. False for other
// brushes and what PlusPenBrushAt refuses.
bool ReadPlusPenColor(const char* data, size_t dataSize, uint32_t& argb)
{
    const size_t at = PlusPenBrushAt(data, dataSize);
    if (at == 0 || dataSize - at < 12 || Read<uint32_t>(data + at + 4) != 0)
        return false;
    argb = Read<uint32_t>(data + at + 8);
    return true;
}

// count EMF+ points from at: pairs of floats, of 16-bit integers (flag C,
// 0x4000) or, relative to the point before (flag P, 0x0800), of one byte
// (7 bits, the top bit clear) or two (15 bits, big-endian, the top bit set)
// each. The end of the points in end; false when they run past the data.
bool ReadPlusPoints(const char* data, size_t size, size_t at, uint32_t count, uint16_t flags,
                    std::vector<MetaPoint>& points, size_t* pEnd = nullptr)
{
    points.clear();
    if (at > size)
        return false;
    if (flags & 0x0800) {
        if (count > (size - at) / 2)
            return false;
        double x = 0.0, y = 0.0;
        const auto next = [&](double& v) {
            if (at >= size)
                return false;
            const auto first = static_cast<unsigned char>(data[at]);
            if (first & 0x80) {
                if (at + 2 > size)
                    return false;
                int value = (first & 0x7F) << 8 | static_cast<unsigned char>(data[at + 1]);
                if (value & 0x4000)
                    value -= 0x8000;
                v += value;
                at += 2;
            } else {
                v += (first & 0x40) ? static_cast<int>(first) - 0x80 : static_cast<int>(first);
                at += 1;
            }
            return true;
        };
        for (uint32_t i = 0; i < count; ++i) {
            if (!next(x) || !next(y))
                return false;
            points.push_back({x, y});
        }
    } else {
        const size_t item = (flags & 0x4000) ? 4 : 8;
        if (!Fits(size, at, count, item))
            return false;
        points.resize(count);
        for (uint32_t i = 0; i < count; ++i, at += item)
            points[i] = (flags & 0x4000) ? MetaPoint{static_cast<double>(Read<int16_t>(data + at)),
                                                     static_cast<double>(Read<int16_t>(data + at + 2))}
                                         : MetaPoint{static_cast<double>(Read<float>(data + at)),
                                                     static_cast<double>(Read<float>(data + at + 4))};
    }
    if (pEnd)
        *pEnd = at;
    return true;
}

// A rectangle of an EMF+ record (x, y, width, height): floats, or 16-bit
// integers with flag C.
bool ReadPlusRect(const char* data, size_t size, size_t at, uint16_t flags, double rect[4])
{
    const size_t item = (flags & 0x4000) ? 2 : 4;
    if (at > size || size - at < 4 * item)
        return false;
    for (int i = 0; i < 4; ++i)
        rect[i] = item == 2 ? Read<int16_t>(data + at + 2 * i) : Read<float>(data + at + 4 * i);
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(rect[i]) || std::fabs(rect[i]) > 1e7)
            return false;
    return true;
}

bool PlusFinite(const std::vector<MetaPoint>& points)
{
    for (const MetaPoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7 || std::fabs(p.y) > 1e7)
            return false;
    return true;
}

// An EMF+ path's data (version, count, flags, the points, a type each):
// its points and types; false where they run past the data, are not
// finite or their types are run-length coded (flag R), which this reader
// does not read.
bool ReadPlusPathData(const char* data, size_t size, std::vector<MetaPoint>& points, std::vector<unsigned char>& types)
{
    if (size < 12)
        return false;
    const uint32_t count = Read<uint32_t>(data + 4);
    const uint32_t pathFlags = Read<uint32_t>(data + 8);
    size_t end = 0;
    if ((pathFlags & 0x1000) || !ReadPlusPoints(data, size, 12, count, static_cast<uint16_t>(pathFlags), points, &end)
        || !PlusFinite(points) || !Fits(size, end, count, 1))
        return false;
    types.assign(data + end, data + end + count);
    return true;
}

// A cardinal spline through the points as a poly-Bezier (its start, then
// three points a segment): each segment from one point to the next, its
// control points along the line through the points either side of them
// by the tension's third (a tension of 0 draws straight lines, 0.5 the
// usual curve); closed, a last segment back to the first point; open,
// the ends their own neighbours. The segments from first, count of them.
std::vector<MetaPoint> CardinalBeziers(const std::vector<MetaPoint>& p, double tension, bool bClosed, size_t first,
                                       size_t segments)
{
    const size_t n = p.size();
    const auto count = static_cast<long long>(n);
    const auto at = [&](long long i) -> const MetaPoint& {
        return p[static_cast<size_t>(bClosed ? (i % count + count) % count : std::clamp<long long>(i, 0, count - 1))];
    };
    const double k = tension / 3.0;
    std::vector<MetaPoint> out{at(static_cast<long long>(first))};
    for (size_t s = first; s < first + segments; ++s) {
        const auto i = static_cast<long long>(s);
        const MetaPoint &a = at(i - 1), &b = at(i), &c = at(i + 1), &d = at(i + 2);
        out.push_back({b.x + k * (c.x - a.x), b.y + k * (c.y - a.y)});
        out.push_back({c.x - k * (d.x - b.x), c.y - k * (d.y - b.y)});
        out.push_back(c);
    }
    return out;
}

// One matrix after another (m11, m12, m21, m22, dx, dy; a point is a row
// times the matrix).
void PlusThen(const double a[6], const double b[6], double out[6])
{
    const double r[6] = {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                         a[2] * b[1] + a[3] * b[3], a[4] * b[0] + a[5] * b[2] + b[4],
                         a[4] * b[1] + a[5] * b[3] + b[5]};
    std::copy(r, r + 6, out);
}

// An EMF+ brush object's data (version, type, then by type): a colour, a
// hatch (its colour taken), a texture (its flags, wrap mode, the transform
// its flags name, then the image object, read by the caller from
// imageAt), a linear gradient (its flags, wrap mode, rectangle, two
// colours, the two again, then the transform, the preset colours or blend
// factors its flags name) or a path gradient (its flags, wrap mode, centre
// colour and point, surrounding colours (the first taken), the boundary
// points or path, then the transform and the preset colours or blend
// factors its flags name). False for damaged data.
template <typename Object>
bool ReadPlusBrush(const char* data, size_t size, Object& o)
{
    if (size < 12)
        return false;
    o.brushType = static_cast<int>(Read<uint32_t>(data + 4));
    o.colors.clear();
    o.positions.clear();
    switch (o.brushType) {
    case 0:
        o.colors = {Read<uint32_t>(data + 8)};
        return true;
    case 1:   // a hatch: its fore colour
        if (size < 20)
            return false;
        o.colors = {Read<uint32_t>(data + 12)};
        o.brushType = 0;
        return true;
    case 4: {
        if (size < 48)
            return false;
        const uint32_t flags = Read<uint32_t>(data + 8);
        double rect[4];
        if (!ReadPlusRect(data, size, 16, 0, rect))
            return false;
        double xf[6] = {1, 0, 0, 1, 0, 0};
        size_t at = 48;
        if (flags & 0x02) {
            if (size - at < 24)
                return false;
            for (int i = 0; i < 6; ++i)
                xf[i] = Read<float>(data + at + 4 * i);
            at += 24;
        }
        const auto apply = [&](double x, double y, double out[2]) {
            out[0] = xf[0] * x + xf[2] * y + xf[4];
            out[1] = xf[1] * x + xf[3] * y + xf[5];
        };
        apply(rect[0], rect[1] + rect[3] / 2, o.from);
        apply(rect[0] + rect[2], rect[1] + rect[3] / 2, o.to);
        o.wrap = static_cast<int>(std::min<uint32_t>(Read<uint32_t>(data + 12), 4));
        o.blendPositions.clear();
        o.blendFactors.clear();
        if ((flags & 0x08) && !(flags & 0x04) && size - at >= 4) {   // blend factors along it
            const uint32_t count = Read<uint32_t>(data + at);
            if (count < 2 || count > 64 || !Fits(size, at + 4, count, 8))
                return false;
            for (uint32_t i = 0; i < count; ++i) {
                const double position = Read<float>(data + at + 4 + 4 * i);
                const double factor = Read<float>(data + at + 4 + 4 * count + 4 * i);
                if (!std::isfinite(position) || !std::isfinite(factor))
                    return false;
                o.blendPositions.push_back(std::clamp(position, 0.0, 1.0));
                o.blendFactors.push_back(std::clamp(factor, 0.0, 1.0));
            }
        }
        if ((flags & 0x04) && size - at >= 4) {   // preset colours
            const uint32_t count = Read<uint32_t>(data + at);
            if (count >= 2 && count <= 64 && Fits(size, at + 4, count, 8)) {
                for (uint32_t i = 0; i < count; ++i) {
                    o.positions.push_back(std::clamp<double>(Read<float>(data + at + 4 + 4 * i), 0.0, 1.0));
                    o.colors.push_back(Read<uint32_t>(data + at + 4 + 4 * count + 4 * i));
                }
                return true;
            }
        }
        // Its start and end colours (the two reserved words after them
        // are to be ignored).
        o.colors = {Read<uint32_t>(data + 32), Read<uint32_t>(data + 36)};
        o.positions = {0.0, 1.0};
        return true;
    }
    case 2: {   // a texture: its flags, wrap mode, transform, then the image
        if (size < 16)
            return false;
        const uint32_t flags = Read<uint32_t>(data + 8);
        o.wrap = static_cast<int>(Read<uint32_t>(data + 12));
        if (o.wrap < 0 || o.wrap > 4)
            return false;
        size_t at = 16;
        if (flags & 0x02) {
            if (size - at < 24)
                return false;
            for (int i = 0; i < 6; ++i)
                o.xf[i] = Read<float>(data + at + 4 * i);
            at += 24;
            for (double v : o.xf)
                if (!std::isfinite(v) || std::fabs(v) > 1e7)
                    return false;
        }
        o.imageAt = at;
        return true;
    }
    case 3: {
        if (size < 32)
            return false;
        const uint32_t flags = Read<uint32_t>(data + 8);
        o.wrap = static_cast<int>(Read<uint32_t>(data + 12));
        if (o.wrap < 0 || o.wrap > 4)
            return false;
        const uint32_t centre = Read<uint32_t>(data + 16);
        o.centre[0] = Read<float>(data + 20);
        o.centre[1] = Read<float>(data + 24);
        const uint32_t count = Read<uint32_t>(data + 28);
        if (count < 1 || !Fits(size, 32, count, 4))
            return false;
        const uint32_t surround = Read<uint32_t>(data + 32);
        o.surround.assign(count, 0);
        std::memcpy(o.surround.data(), data + 32, 4ull * count);
        o.centreColor = centre;
        o.bPreset = false;
        o.focus[0] = o.focus[1] = 0.0;
        size_t at = 32 + 4ull * count;
        o.boundary.clear();
        o.boundaryTypes.clear();
        if (flags & 0x01) {   // a path: its size, then the path object
            if (size - at < 4 + 12)
                return false;
            const uint32_t pathSize = Read<uint32_t>(data + at);
            const char* path = data + at + 4;
            if (pathSize > size - at - 4 || pathSize < 12
                || !ReadPlusPathData(path, pathSize, o.boundary, o.boundaryTypes))
                return false;
            at += 4 + pathSize;
        } else {   // points, a polygon
            size_t end = 0;
            if (size - at < 4 || !ReadPlusPoints(data, size, at + 4, Read<uint32_t>(data + at), 0, o.boundary, &end))
                return false;
            at = end;
            o.boundaryTypes.assign(o.boundary.size(), 1);
            if (!o.boundaryTypes.empty()) {
                o.boundaryTypes.front() = 0;
                o.boundaryTypes.back() |= 0x80;
            }
        }
        if (o.boundary.empty() || !PlusFinite(o.boundary) || !std::isfinite(o.centre[0]) || !std::isfinite(o.centre[1]))
            return false;
        if (flags & 0x02) {   // the transform: boundary and centre through it
            if (size - at < 24)
                return false;
            double m[6];
            for (int i = 0; i < 6; ++i)
                m[i] = Read<float>(data + at + 4 * i);
            at += 24;
            const auto apply = [&](double& x, double& y) {
                const double tx = m[0] * x + m[2] * y + m[4], ty = m[1] * x + m[3] * y + m[5];
                x = tx;
                y = ty;
            };
            for (MetaPoint& p : o.boundary)
                apply(p.x, p.y);
            apply(o.centre[0], o.centre[1]);
            if (!PlusFinite(o.boundary) || !std::isfinite(o.centre[0]) || !std::isfinite(o.centre[1]))
                return false;
        }
        o.colors = {surround, centre};
        o.positions = {0.0, 1.0};
        // Preset colours or blend factors: a count, the positions, then
        // as many colours or factors.
        if ((flags & 0x0C) && size - at >= 4) {
            const uint32_t n = Read<uint32_t>(data + at);
            if (n < 2 || n > 64 || !Fits(size, at + 4, n, 8))
                return false;
            std::vector<double> positions, factors;
            std::vector<uint32_t> colors;
            for (uint32_t i = 0; i < n; ++i) {
                const double position = Read<float>(data + at + 4 + 4 * i);
                if (!std::isfinite(position))
                    return false;
                positions.push_back(std::clamp(position, 0.0, 1.0));
                if (flags & 0x04) {
                    colors.push_back(Read<uint32_t>(data + at + 4 + 4 * n + 4 * i));
                } else {
                    const double factor = Read<float>(data + at + 4 + 4 * n + 4 * i);
                    if (!std::isfinite(factor))
                        return false;
                    factors.push_back(std::clamp(factor, 0.0, 1.0));
                }
            }
            if (flags & 0x04) {
                o.colors = std::move(colors);
                o.positions = std::move(positions);
                o.bPreset = true;
            } else {
                o.blendPositions = std::move(positions);
                o.blendFactors = std::move(factors);
            }
            at += 4 + 8ull * n;
        } else if (flags & 0x0C) {
            return false;
        }
        // Focus scales: their count (2), then x and y.
        if (flags & 0x40) {
            if (size - at < 12 || Read<uint32_t>(data + at) != 2)
                return false;
            for (int i = 0; i < 2; ++i) {
                const double f = Read<float>(data + at + 4 + 4 * i);
                if (!std::isfinite(f))
                    return false;
                o.focus[i] = std::clamp(f, 0.0, 1.0);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Device pixels of one EMF+ unit: world and display units and pixels are
// pixels of the reference device, then points, inches, documents (1/300
// inch) and millimetres.
double PlusUnitPixels(int unit, double dpi)
{
    switch (unit) {
    case 3: return dpi / 72.0;
    case 4: return dpi;
    case 5: return dpi / 300.0;
    case 6: return dpi / 25.4;
    default: return 1.0;
    }
}

// The EMF drawing records: what a file of both kinds has its EMF records
// draw in place of EMF+ ones.
bool IsEmfDrawing(uint32_t type)
{
    switch (type) {
    case U_EMR_POLYBEZIER: case U_EMR_POLYGON: case U_EMR_POLYLINE: case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYLINETO: case U_EMR_POLYPOLYLINE: case U_EMR_POLYPOLYGON: case U_EMR_SETPIXELV:
    case U_EMR_ANGLEARC: case U_EMR_ELLIPSE: case U_EMR_RECTANGLE: case U_EMR_ROUNDRECT: case U_EMR_ARC:
    case U_EMR_CHORD: case U_EMR_PIE: case U_EMR_EXTFLOODFILL: case U_EMR_LINETO: case U_EMR_ARCTO:
    case U_EMR_POLYDRAW: case U_EMR_FILLPATH: case U_EMR_STROKEANDFILLPATH: case U_EMR_STROKEPATH:
    case U_EMR_FILLRGN: case U_EMR_FRAMERGN: case U_EMR_INVERTRGN: case U_EMR_PAINTRGN: case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT: case U_EMR_MASKBLT: case U_EMR_PLGBLT: case U_EMR_SETDIBITSTODEVICE:
    case U_EMR_STRETCHDIBITS: case U_EMR_EXTTEXTOUTA: case U_EMR_EXTTEXTOUTW: case U_EMR_POLYBEZIER16:
    case U_EMR_POLYGON16: case U_EMR_POLYLINE16: case U_EMR_POLYBEZIERTO16: case U_EMR_POLYLINETO16:
    case U_EMR_POLYPOLYLINE16: case U_EMR_POLYPOLYGON16: case U_EMR_POLYDRAW16: case U_EMR_POLYTEXTOUTA:
    case U_EMR_POLYTEXTOUTW: case U_EMR_ALPHABLEND: case U_EMR_TRANSPARENTBLT: case U_EMR_GRADIENTFILL:
        return true;
    default:
        return false;
    }
}

// The points of a 32-bit (bShort false) or 16-bit poly record: count at
// countAt, the points at pointsAt. Empty with FALSE when the count runs past
// the record.
BOOL ReadPoints(const char* record, size_t nSize, size_t countAt, size_t pointsAt, BOOL bShort,
                std::vector<MetaPoint>& points)
{
    if (countAt + 4 > nSize)
        return FALSE;
    const uint32_t count = Read<uint32_t>(record + countAt);
    const size_t item = bShort ? sizeof(U_POINT16) : sizeof(U_POINTL);
    if (!Fits(nSize, pointsAt, count, item))
        return FALSE;
    points.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (bShort) {
            const auto p = Read<U_POINT16>(record + pointsAt + i * item);
            points[i] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        } else {
            const auto p = Read<U_POINTL>(record + pointsAt + i * item);
            points[i] = {static_cast<double>(p.x), static_cast<double>(p.y)};
        }
    }
    return TRUE;
}

// The colours and fills of the stock objects 0 to 8 (white, light grey,
// grey, dark grey, black and null brush; white, black and null pen).
struct StockObject
{
    int kind;
    int level;
    int fillOrWidth;
};
const StockObject kStock[] = {{2, 255, 1}, {2, 204, 1}, {2, 127, 1}, {2, 51, 1}, {2, 0, 1},
                              {2, 255, 0}, {1, 255, 1}, {1, 0, 1},   {1, 0, 0}};

// The fixed part of each record that is read, whatever libuemf's check of
// the record says.
size_t FixedSize(uint32_t type)
{
    switch (type) {
    case U_EMR_HEADER: return U_SIZE_EMRHEADER_MIN;
    case U_EMR_SETMAPMODE: return sizeof(U_EMRSETMAPMODE);
    case U_EMR_SETWINDOWEXTEX:
    case U_EMR_SETWINDOWORGEX:
    case U_EMR_SETVIEWPORTEXTEX:
    case U_EMR_SETVIEWPORTORGEX: return sizeof(U_EMRSETWINDOWEXTEX);
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SCALEVIEWPORTEXTEX: return sizeof(U_EMRSCALEWINDOWEXTEX);
    case U_EMR_SETWORLDTRANSFORM: return sizeof(U_EMRSETWORLDTRANSFORM);
    case U_EMR_MODIFYWORLDTRANSFORM: return sizeof(U_EMRMODIFYWORLDTRANSFORM);
    case U_EMR_RESTOREDC: return sizeof(U_EMRRESTOREDC);
    case U_EMR_SETPOLYFILLMODE: return sizeof(U_EMRSETPOLYFILLMODE);
    case U_EMR_SETROP2: return sizeof(U_EMRSETROP2);
    case U_EMR_SETTEXTCOLOR: return sizeof(U_EMRSETTEXTCOLOR);
    case U_EMR_SETTEXTALIGN: return sizeof(U_EMRSETTEXTALIGN);
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_EXTTEXTOUTA: return sizeof(U_EMREXTTEXTOUTW);
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_SELECTOBJECT:
    case U_EMR_DELETEOBJECT: return sizeof(U_EMR) + 4;
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_RECTANGLE:
    case U_EMR_ELLIPSE: return sizeof(U_EMR) + sizeof(U_RECTL);
    case U_EMR_MOVETOEX:
    case U_EMR_LINETO: return sizeof(U_EMRLINETO);
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYGON16:
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYLINE16: return offsetof(U_EMRPOLYPOLYGON, aPolyCounts);
    case U_EMR_CREATEPEN: return sizeof(U_EMRCREATEPEN);
    case U_EMR_EXTCREATEPEN: return offsetof(U_EMREXTCREATEPEN, elp) + offsetof(U_EXTLOGPEN, elpNumEntries);
    case U_EMR_CREATEBRUSHINDIRECT: return sizeof(U_EMRCREATEBRUSHINDIRECT);
    case U_EMR_BITBLT: return sizeof(U_EMRBITBLT);
    case U_EMR_STRETCHBLT: return sizeof(U_EMRSTRETCHBLT);
    case U_EMR_SETDIBITSTODEVICE: return sizeof(U_EMRSETDIBITSTODEVICE);
    case U_EMR_STRETCHDIBITS: return sizeof(U_EMRSTRETCHDIBITS);
    case U_EMR_MASKBLT: return sizeof(U_EMRMASKBLT);
    case U_EMR_PLGBLT: return sizeof(U_EMRPLGBLT);
    case U_EMR_ALPHABLEND: return sizeof(U_EMRALPHABLEND);
    case U_EMR_ARC:
    case U_EMR_ARCTO:
    case U_EMR_CHORD:
    case U_EMR_PIE: return sizeof(U_EMRARC);
    case U_EMR_ROUNDRECT: return sizeof(U_EMRROUNDRECT);
    case U_EMR_ANGLEARC: return sizeof(U_EMRANGLEARC);
    case U_EMR_SETARCDIRECTION: return sizeof(U_EMRSETARCDIRECTION);
    case U_EMR_SELECTPALETTE: return sizeof(U_EMRSELECTPALETTE);
    case U_EMR_CREATEPALETTE: return U_SIZE_EMRCREATEPALETTE;
    case U_EMR_SETPALETTEENTRIES: return U_SIZE_EMRSETPALETTEENTRIES;
    case U_EMR_RESIZEPALETTE: return sizeof(U_EMRRESIZEPALETTE);
    case U_EMR_OFFSETCLIPRGN: return sizeof(U_EMROFFSETCLIPRGN);
    case U_EMR_SELECTCLIPPATH: return sizeof(U_EMRSELECTCLIPPATH);
    case U_EMR_EXTSELECTCLIPRGN: return U_SIZE_EMREXTSELECTCLIPRGN;
    case U_EMR_POLYDRAW: return U_SIZE_EMRPOLYDRAW;
    case U_EMR_POLYDRAW16: return U_SIZE_EMRPOLYDRAW16;
    default: return sizeof(U_EMR);
    }
}

// A colour reference into a table entry: its colour, or a palette index
// (flag byte 1, the index in its low 16 bits).
void EmfSetColor(MetaObject& o, const U_COLORREF& c)
{
    o.red = c.Red;
    o.green = c.Green;
    o.blue = c.Blue;
    o.paletteIndex = c.Reserved == 1 ? (c.Red | c.Green << 8) : -1;
}

// Palette entries as the files hold them: red, green, blue, flags.
COLORREF EmfPaletteEntry(const char* at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return RGB(b[0], b[1], b[2]);
}

// An EMF+ colour (ARGB) as a colour of the model, and its alpha as the
// body's transparency of a shape.
COLORREF PlusRgb(uint32_t argb)
{
    return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
}

void PlusBodyAlpha(ShapeByFrame* pShape, uint32_t argb)
{
    if (pShape && (argb >> 24) < 255)
        pShape->SetBodyTransparency(255 - static_cast<int>(argb >> 24));
}

// Rectangles as the contours of one filled outline, each closed on its
// own (so that the fill does not run from one to the next); empty for none.
std::vector<QxOutlineVertex> RectsOutline(const std::vector<MetaRect>& rects)
{
    std::vector<std::vector<MetaPoint>> polygons;
    for (const MetaRect& q : rects)
        polygons.push_back({{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}, {q.left, q.top}});
    return polygons.empty() ? std::vector<QxOutlineVertex>() : QxCornerOutline(polygons);
}

// Two colours (ARGB) mixed: f of the way from a to b.
uint32_t PlusMix(uint32_t a, uint32_t b, double f)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
        out |= static_cast<uint32_t>(std::clamp<long>(std::lround(ca + (cb - ca) * f), 0, 255)) << shift;
    }
    return out;
}

} // namespace

CImportEmf::CImportEmf(CZivProject& project, CZivMovie& movie, const CString& path, const CString& folder,
                       int nSmoothing)
    : m_project(project), m_movie(movie), m_strPath(path), m_strFolder(folder), m_nSmoothing(nSmoothing),
      m_Objects(kObjectCount + 2)
{
}

float CImportEmf::MapX(double v) const
{
    return std::clamp(static_cast<float>(v * m_dScale), -2000.0f, 2000.0f);
}

float CImportEmf::MapY(double v) const
{
    return std::clamp(static_cast<float>(v * m_dScale), -2000.0f, 2000.0f);
}

MetaPoint CImportEmf::Map(double x, double y) const
{
    const MetaPoint d = m_dc.map.ToDevice(x, y);
    return DeviceToStage(d.x, d.y);
}

MetaPoint CImportEmf::DeviceToStage(double x, double y) const
{
    return m_pNest ? m_pNest->Place(x, y) : MetaPoint{MapX(x), MapY(y)};
}

int CImportEmf::StageWidth(int width) const
{
    if (width == 0)
        return 0;
    if (width < 0)
        return 1;
    const double w = StageLength(width, false);
    return std::clamp(static_cast<int>(w + 0.5), 1, 2000);
}

int CImportEmf::Import()
{
    std::vector<unsigned char> bytes;
    if (CZivProject::HasExtension(m_strPath, "dxf")) {
        if (!SafeFile::Exists(m_strPath)) {
            QxRunReport().Tell(kCannotOpen, MB_OK, ReportSeverity::kError, m_strPath);
            return 0;
        }
        if (!QxDxfToMetafile(m_strPath, bytes)) {
            QxRunReport().Tell(kNotMetafile, MB_OK, ReportSeverity::kError, m_strPath);
            return 0;
        }
    } else if (!QxReadWholeFile(m_strPath, bytes)) {
        QxRunReport().Tell(kCannotOpen, MB_OK, ReportSeverity::kError, m_strPath);
        return 0;
    }
    return ImportMetafile(bytes.data(), bytes.size());
}

BOOL CImportEmf::IsEnhMetafile(const unsigned char* data, size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    return size >= U_SIZE_EMRHEADER_MIN && Read<uint32_t>(p) == U_EMR_HEADER
           && Read<uint32_t>(p + offsetof(U_EMRHEADER, dSignature)) == U_ENHMETA_SIGNATURE;
}

int CImportEmf::ImportMetafile(const unsigned char* data, size_t size)
{
    if (!IsEnhMetafile(data, size)) {
        QxRunReport().Tell(kNotMetafile, MB_OK, ReportSeverity::kError, m_strPath);
        return 0;
    }
    // The images go beside the folder's prefix: the file's base name.
    m_strImagePrefix = CMetafilePictures::PrefixFor(m_strPath, m_strFolder);

    BeginFrame();
    if (!m_pFrame)
        return 0;
    CMetafileShapes shapes(m_movie, *m_pFrame, m_nSmoothing);
    m_pShapes = &shapes;
    shapes.SetDashSource([this] { return PenDashes(); });
    CMetafilePictures pictures(m_project, m_movie, shapes, m_strImagePrefix);
    m_pPictures = &pictures;
    m_nRegionBudget = MetaRegion::BudgetFor(size);
    m_nFileSize = size;
    m_nNestWork = MetafileNest::WorkFor(size);
    shapes.UseBudget(&m_nRegionBudget);
    const BOOL bDamaged = !QxWalkEnhMetaFile(data, size, [this](const char* record, size_t nSize, BOOL bSafe) {
        OnRecord(record, nSize, bSafe);
    });
    if (bDamaged)
        QxRunReport().Tell(kDamaged, MB_OK, ReportSeverity::kWarning, m_strPath);
    const int result = FinishFrame();
    m_pPictures = nullptr;
    m_pShapes = nullptr;
    return result;
}

void CImportEmf::DrawNested(const unsigned char* data, size_t size, MetafileNest& nest)
{
    if (!IsEnhMetafile(data, size)) {
        ++nest.refused;
        return;
    }
    m_pNest = &nest;
    m_nDepth = nest.depth;
    m_pFrame = &nest.pShapes->Frame();
    m_pShapes = nest.pShapes;
    m_pPictures = nest.pPictures;
    m_strImagePrefix = CMetafilePictures::PrefixFor(m_strPath, m_strFolder);
    m_nRegionBudget = *nest.pBudget;
    m_nPlusPixels = *nest.pSourcePixels;
    m_pNestWork = nest.pWork;
    m_nFileSize = size;
    m_dc.region = nest.region;
    m_dc.clipPath = nest.clipPath;
    // The lines of the metafile inside are drawn whole.
    const auto outerDashes = m_pShapes->DashSource();
    m_pShapes->SetDashSource({});
    if (!QxWalkEnhMetaFile(data, size,
                           [this](const char* record, size_t nSize, BOOL bSafe) { OnRecord(record, nSize, bSafe); }))
        ++m_nRefusedRecords;
    m_pShapes->SetDashSource(outerDashes);
    ReplayPlusPending();
    EndPlusStretch();
    *nest.pSourcePixels = m_nPlusPixels;
    nest.Count(m_nShapeCount, m_nRefusedRecords, m_nUnsupportedRecords, m_nClipsNotFollowed,
               m_bRegionsSimplified || m_dc.region.bSimplified, m_nRegionBudget);
    m_pShapes = nullptr;
    m_pPictures = nullptr;
    m_pNest = nullptr;
}

void CImportEmf::PlusMetafileImage(const PlusObject& image, const double src[4], const MetaPoint& corner,
                                   const MetaPoint& across, const MetaPoint& down)
{
    // Metafiles in metafiles only so deep, and only so much of them: what
    // lies deeper or past the work is left out.
    const long long work = MetafileNest::kDrawingWork + static_cast<long long>(image.metafile->size());
    if (m_nDepth + 1 > MetafileNest::kMaxDepth || work > *m_pNestWork) {
        ++m_nUnsupportedRecords;
        return;
    }
    *m_pNestWork -= work;
    if (src[2] == 0.0 || src[3] == 0.0)
        return;
    MetafileNest nest;
    nest.pShapes = m_pShapes;
    nest.pPictures = m_pPictures;
    nest.pBudget = &m_nRegionBudget;
    nest.pSourcePixels = &m_nPlusPixels;
    nest.pWork = m_pNestWork;
    nest.depth = m_nDepth + 1;
    // The source rectangle's corner onto the corner, its width along the
    // first side, its height along the other.
    const double ax = (across.x - corner.x) / src[2], ay = (across.y - corner.y) / src[2];
    const double dx = (down.x - corner.x) / src[3], dy = (down.y - corner.y) / src[3];
    const double place[6] = {ax, ay, dx, dy, corner.x - src[0] * ax - src[1] * dx, corner.y - src[0] * ay - src[1] * dy};
    std::copy(place, place + 6, nest.place);
    // Under the clip, and within the destination.
    nest.region = PlusClipped() ? m_Plus.region : m_dc.region;
    nest.clipPath = PlusClipped() ? m_Plus.clipPath : m_dc.clipPath;
    const std::vector<QxOutlineVertex> destination =
        QxCornerOutline({{corner, across, {across.x + down.x - corner.x, across.y + down.y - corner.y}, down}});
    MetaRect rect;
    if (QxOutlineIsRect(destination, rect) && !nest.clipPath)
        nest.region.Combine({rect}, U_RGN_AND, &m_nRegionBudget);
    else
        CountClip(QxCombineClip(nest.region, nest.clipPath, destination, false, U_RGN_AND, m_nRegionBudget));
    const std::vector<unsigned char>& bytes = *image.metafile;
    if (image.metafileType <= 2)
        CImportWmf(m_project, m_movie, m_strPath, m_strFolder, m_nSmoothing).DrawNested(bytes.data(), bytes.size(), nest);
    else
        CImportEmf(m_project, m_movie, m_strPath, m_strFolder, m_nSmoothing).DrawNested(bytes.data(), bytes.size(), nest);
    m_nShapeCount += nest.shapes;
    m_nRefusedRecords += nest.refused;
    m_nUnsupportedRecords += nest.unsupported;
    m_nClipsNotFollowed += nest.clipsNotFollowed;
    m_bRegionsSimplified = m_bRegionsSimplified || nest.bSimplified;
    // What is drawn after it is under this drawing's clip again.
    m_pShapes->SetClipPath(PlusClipped() ? m_Plus.clipPath : m_dc.clipPath);
}

void CImportEmf::BeginFrame()
{
    m_pFrame = m_movie.GetCurrentKeyFrame();
    if (!m_pFrame)
        return;
    for (int i = 0; i < m_pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = m_pFrame->GetShape(i))
            pShape->Deselect();
}

void CImportEmf::OnRecord(const char* record, size_t nSize, BOOL bSafe)
{
    if (m_pShapes->TooMany()) {
        m_bTooManyShapes = TRUE;
        return;
    }
    // Fields that run past the record, colour tables and bitmaps larger than
    // the record included: such a record is left out.
    const uint32_t type = Read<U_EMR>(record).iType;
    if (type != U_EMR_MOVETOEX && type != U_EMR_LINETO)
        m_pShapes->EndLineRun();
    // The EMF records that stand in for EMF+ ones drawn already, or that
    // stand in for them now.
    if (m_pPlusPending && IsEmfDrawing(type))
        m_pPlusPending = nullptr;
    if (m_bPlusSkipsEmf && IsEmfDrawing(type))
        return;
    if (!bSafe || nSize < FixedSize(type)) {
        ++m_nRefusedRecords;
        return;
    }
    std::vector<MetaPoint> points;
    const auto readPoly = [&](BOOL bShort) {
        const size_t countAt = offsetof(U_EMRPOLYLINE, cptl);
        if (ReadPoints(record, nSize, countAt, countAt + 4, bShort, points)) {
            if (!m_pShapes->Room(static_cast<long long>(points.size()))) {
                m_bTooManyShapes = TRUE;
                return FALSE;
            }
            for (MetaPoint& pt : points)
                pt = Map(pt.x, pt.y);
            ++m_nShapeCount;
            return TRUE;
        }
        ++m_nRefusedRecords;
        return FALSE;
    };
    const auto SaveRaster = [&](const EmfRasterImage& image) {
        ++m_nRasterRecords;
        ++m_nShapeCount;
        SaveImage(record, nSize, image);
    };
    const auto box = [&](auto&& add) {
        const auto rc = Read<U_RECTL>(record + sizeof(U_EMR));
        ++m_nShapeCount;
        add(rc.left, rc.top, rc.right, rc.bottom);
    };
    const auto polyCounts = [&](BOOL bShort, std::vector<int>& counts) {
        // nPolys, the point total, the counts, then the points.
        const auto head = Read<U_EMRPOLYPOLYGON>(record);
        const size_t countsAt = offsetof(U_EMRPOLYPOLYGON, aPolyCounts);
        const size_t pointsAt = countsAt + 4ull * head.nPolys;
        const size_t item = bShort ? sizeof(U_POINT16) : sizeof(U_POINTL);
        unsigned long long total = 0;
        if (Fits(nSize, countsAt, head.nPolys, 4) && Fits(nSize, pointsAt, head.cptl, item)) {
            for (uint32_t i = 0; i < head.nPolys; ++i) {
                const uint32_t c = Read<uint32_t>(record + countsAt + 4 * i);
                total += c;
                counts.push_back(static_cast<int>(std::min<uint32_t>(c, head.cptl)));
            }
        }
        if (counts.empty() || total > head.cptl) {
            ++m_nRefusedRecords;
            return FALSE;
        }
        if (!m_pShapes->Room(static_cast<long long>(head.cptl) + 2ll * head.nPolys)) {
            m_bTooManyShapes = TRUE;
            return FALSE;
        }
        for (uint32_t i = 0; i < head.cptl; ++i) {
            if (bShort) {
                const auto pt = Read<U_POINT16>(record + pointsAt + i * item);
                points.push_back(Map(pt.x, pt.y));
            } else {
                const auto pt = Read<U_POINTL>(record + pointsAt + i * item);
                points.push_back(Map(pt.x, pt.y));
            }
        }
        ++m_nShapeCount;
        return TRUE;
    };
    const auto pair = [&](size_t at) {
        const auto v = Read<U_POINTL>(record + at);
        return std::pair<double, double>{static_cast<double>(v.x), static_cast<double>(v.y)};
    };
    // What is drawn from here is masked by the context's clipping path.
    m_pShapes->SetClipPath(m_dc.clipPath);
    if (m_dc.region.bSimplified)
        m_bRegionsSimplified = TRUE;
    switch (type) {
    case U_EMR_HEADER:
        SetHeader(record);
        break;
    case U_EMR_SETMAPMODE:
        m_nMapMode = static_cast<int>(Read<U_EMRSETMAPMODE>(record).iMode);
        m_dc.map.SetMode(m_nMapMode);
        break;
    case U_EMR_SETWINDOWEXTEX:
        if (const auto [x, y] = pair(sizeof(U_EMR)); x != 0 && y != 0)
            m_dc.map.winExtX = x, m_dc.map.winExtY = y;
        break;
    case U_EMR_SETWINDOWORGEX:
        std::tie(m_dc.map.winOrgX, m_dc.map.winOrgY) = pair(sizeof(U_EMR));
        break;
    case U_EMR_SETVIEWPORTEXTEX:
        if (const auto [x, y] = pair(sizeof(U_EMR)); x != 0 && y != 0)
            m_dc.map.vpExtX = x, m_dc.map.vpExtY = y;
        break;
    case U_EMR_SETVIEWPORTORGEX:
        std::tie(m_dc.map.vpOrgX, m_dc.map.vpOrgY) = pair(sizeof(U_EMR));
        break;
    case U_EMR_SCALEWINDOWEXTEX:
    case U_EMR_SCALEVIEWPORTEXTEX: {
        const auto r = Read<U_EMRSCALEWINDOWEXTEX>(record);
        if (r.xNum == 0 || r.xDenom == 0 || r.yNum == 0 || r.yDenom == 0)
            break;
        double& ex = type == U_EMR_SCALEWINDOWEXTEX ? m_dc.map.winExtX : m_dc.map.vpExtX;
        double& ey = type == U_EMR_SCALEWINDOWEXTEX ? m_dc.map.winExtY : m_dc.map.vpExtY;
        ex = ex * r.xNum / r.xDenom;
        ey = ey * r.yNum / r.yDenom;
        break;
    }
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
        const auto xf = Read<U_XFORM>(record + sizeof(U_EMR));
        const double m[6] = {xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx, xf.eDy};
        m_dc.map.ModifyWorld(m, type == U_EMR_SETWORLDTRANSFORM
                                    ? 4
                                    : static_cast<int>(Read<U_EMRMODIFYWORLDTRANSFORM>(record).iMode));
        break;
    }
    case U_EMR_INTERSECTCLIPRECT:
    case U_EMR_EXCLUDECLIPRECT: {
        // The rectangle as the mapping turns it: under a world transform
        // that turns the drawing, a polygon.
        const auto rc = Read<U_RECTL>(record + sizeof(U_EMR));
        const bool bIntersect = type == U_EMR_INTERSECTCLIPRECT;
        if (m_dc.map.m12 == 0.0 && m_dc.map.m21 == 0.0) {
            CountClip(QxCombineClip(m_dc.region, m_dc.clipPath,
                                    {MetaRegion::RectOf(Map(rc.left, rc.top), Map(rc.right, rc.bottom))},
                                    bIntersect ? U_RGN_AND : U_RGN_DIFF, m_nRegionBudget));
            break;
        }
        ClipToOutline(QxCornerOutline({{Map(rc.left, rc.top), Map(rc.right, rc.top), Map(rc.right, rc.bottom),
                                        Map(rc.left, rc.bottom)}}),
                      bIntersect ? U_RGN_AND : U_RGN_DIFF);
        break;
    }
    case U_EMR_EXTSELECTCLIPRGN:
        SelectClipRegion(record, nSize);
        break;
    case U_EMR_OFFSETCLIPRGN: {
        const auto pt = Read<U_EMROFFSETCLIPRGN>(record).ptlOffset;
        const MetaPoint o = Map(0, 0), d = Map(pt.x, pt.y);
        OffsetClip(d.x - o.x, d.y - o.y);
        break;
    }
    case U_EMR_SAVEDC:
        // Far more saves than a drawing needs are taken as one.
        if (m_SavedDc.size() < 10000)
            m_SavedDc.push_back(m_dc);
        break;
    case U_EMR_RESTOREDC:
        RestoreDc(Read<U_EMRRESTOREDC>(record).iRelative);
        break;
    case U_EMR_SETPOLYFILLMODE:
        m_dc.fillMode = static_cast<int>(Read<U_EMRSETPOLYFILLMODE>(record).iMode) == 2 ? 2 : 1;
        break;
    case U_EMR_SETROP2:
        m_dc.mix = static_cast<int>(Read<U_EMRSETROP2>(record).iMode);
        if (m_pShapes)
            m_pShapes->SetMix(m_dc.mix);
        break;
    case U_EMR_SETTEXTCOLOR: {
        const U_COLORREF c = Read<U_EMRSETTEXTCOLOR>(record).crColor;
        m_dc.textColor = RGB(c.Red, c.Green, c.Blue);
        m_dc.textPaletteIndex = c.Reserved == 1 ? (c.Red | c.Green << 8) : -1;
        break;
    }
    case U_EMR_SETTEXTALIGN:
        m_dc.textAlign = Read<U_EMRSETTEXTALIGN>(record).iMode;
        break;
    case U_EMR_EXTCREATEFONTINDIRECTW:
        CreateFont(record, nSize);
        break;
    case U_EMR_EXTTEXTOUTW:
    case U_EMR_EXTTEXTOUTA:
        AddText(record, nSize, type == U_EMR_EXTTEXTOUTW);
        break;
    case U_EMR_CREATEDIBPATTERNBRUSHPT:
    case U_EMR_CREATEMONOBRUSH: {
        // A picture brush: filled in grey, the picture left out.
        const uint32_t index = Read<uint32_t>(record + sizeof(U_EMR));
        if (!IsTableIndex(index))
            break;
        MetaObject& o = m_Objects[index];
        o.kind = 2;
        o.paletteIndex = -1;
        o.red = o.green = o.blue = 128;
        o.filled = 1;
        break;
    }
    case U_EMR_MOVETOEX: {
        const auto pt = Read<U_EMRMOVETOEX>(record).ptl;
        const MetaPoint at = Map(pt.x, pt.y);
        m_fCurX = static_cast<float>(at.x);
        m_fCurY = static_cast<float>(at.y);
        m_bFigureOpen = false;
        break;
    }
    case U_EMR_LINETO: {
        const auto pt = Read<U_EMRLINETO>(record).ptl;
        ++m_nShapeCount;
        const MetaPoint to = Map(pt.x, pt.y);
        AddLineTo(to);
        m_fCurX = static_cast<float>(to.x);
        m_fCurY = static_cast<float>(to.y);
        break;
    }
    case U_EMR_POLYLINE:
    case U_EMR_POLYLINE16:
    case U_EMR_POLYLINETO:
    case U_EMR_POLYLINETO16:
        if (readPoly(type == U_EMR_POLYLINE16 || type == U_EMR_POLYLINETO16))
            AddPolyline(points, type == U_EMR_POLYLINETO || type == U_EMR_POLYLINETO16);
        break;
    case U_EMR_POLYGON:
    case U_EMR_POLYGON16:
        if (readPoly(type == U_EMR_POLYGON16))
            AddPolygon(points);
        break;
    case U_EMR_POLYBEZIER:
    case U_EMR_POLYBEZIER16:
    case U_EMR_POLYBEZIERTO:
    case U_EMR_POLYBEZIERTO16:
        if (readPoly(type == U_EMR_POLYBEZIER16 || type == U_EMR_POLYBEZIERTO16))
            AddPolyBezier(points, type == U_EMR_POLYBEZIERTO || type == U_EMR_POLYBEZIERTO16);
        break;
    case U_EMR_POLYPOLYGON:
    case U_EMR_POLYPOLYGON16: {
        std::vector<int> counts;
        if (polyCounts(type == U_EMR_POLYPOLYGON16, counts))
            AddPolyPolygon(counts, points);
        break;
    }
    case U_EMR_POLYPOLYLINE:
    case U_EMR_POLYPOLYLINE16: {
        std::vector<int> counts;
        if (polyCounts(type == U_EMR_POLYPOLYLINE16, counts))
            AddPolyPolyline(counts, points);
        break;
    }
    case U_EMR_RECTANGLE:
        box([this](float l, float t, float r, float b) { AddRectangle(l, t, r, b); });
        break;
    case U_EMR_ELLIPSE:
        box([this](float l, float t, float r, float b) { AddEllipse(l, t, r, b); });
        break;
    case U_EMR_BITBLT: {
        // The source, if any, is copied at the destination's size.
        const auto r = Read<U_EMRBITBLT>(record);
        EmfRasterImage image{r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cDest.x, r.cDest.y, FALSE, r.offBmiSrc,
                             r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y};
        image.clearColor = QxCopyClearColor(r.dwRop);
        SaveRaster(image);
        break;
    }
    case U_EMR_STRETCHBLT: {
        const auto r = Read<U_EMRSTRETCHBLT>(record);
        EmfRasterImage image{r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc,
                             r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y};
        image.clearColor = QxCopyClearColor(r.dwRop);
        SaveRaster(image);
        break;
    }
    case U_EMR_SETDIBITSTODEVICE: {
        const auto r = Read<U_EMRSETDIBITSTODEVICE>(record);
        SaveRaster({r.cSrc.x, r.cSrc.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, TRUE, r.offBmiSrc, r.cbBmiSrc,
                    r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y});
        break;
    }
    case U_EMR_STRETCHDIBITS: {
        const auto r = Read<U_EMRSTRETCHDIBITS>(record);
        EmfRasterImage image{r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc,
                             r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y};
        image.clearColor = QxCopyClearColor(r.dwRop);
        SaveRaster(image);
        break;
    }
    case U_EMR_ALPHABLEND: {
        // The source stretched over the destination and blended: by the
        // opacity the record gives the whole of it and, where it says so,
        // by the bitmap's own alpha.
        const auto r = Read<U_EMRALPHABLEND>(record);
        EmfRasterImage image{r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc,
                             r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y};
        image.constantAlpha = r.Blend.Global;
        image.bSourceAlpha = (r.Blend.Op & U_AC_SRC_ALPHA) != 0;
        if (image.constantAlpha == 0) {
            ++m_nRasterRecords;
            break;
        }
        SaveRaster(image);
        break;
    }
    case U_EMR_MASKBLT: {
        // The source copied at the destination's size; the mask picks the
        // foreground operation (the high byte of the operation's code) where
        // it is 1 and the background one (the highest byte) where it is 0:
        // the source shows where that operation is not the one that keeps
        // the destination.
        const auto r = Read<U_EMRMASKBLT>(record);
        constexpr uint32_t kKeepDestination = 0xAA;
        const int shows = (((r.dwRop >> 24 & 0xFF) != kKeepDestination) ? 1 : 0)
                          | (((r.dwRop >> 16 & 0xFF) != kKeepDestination) ? 2 : 0);
        EmfRasterImage image{r.cDest.x, r.cDest.y, r.Src.x, r.Src.y, r.cDest.x, r.cDest.y, FALSE, r.offBmiSrc,
                             r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.Dest.x, r.Dest.y};
        image.offBmiMask = r.offBmiMask, image.cbBmiMask = r.cbBmiMask;
        image.offBitsMask = r.offBitsMask, image.cbBitsMask = r.cbBitsMask;
        image.maskX = r.Mask.x, image.maskY = r.Mask.y;
        image.maskShows = r.cbBmiMask > 0 ? shows : 3;
        if (image.maskShows == 0) {
            ++m_nRasterRecords;
            break;
        }
        SaveRaster(image);
        break;
    }
    case U_EMR_PLGBLT: {
        // The source onto the parallelogram of three corners, where the
        // mask, if any, is 1.
        const auto r = Read<U_EMRPLGBLT>(record);
        EmfRasterImage image{1, 1, r.Src.x, r.Src.y, r.cSrc.x, r.cSrc.y, FALSE, r.offBmiSrc, r.cbBmiSrc,
                             r.offBitsSrc, r.cbBitsSrc, 0, 0};
        image.bParallelogram = TRUE;
        for (int i = 0; i < 3; ++i)
            image.plg[2 * i] = r.aptlDst[i].x, image.plg[2 * i + 1] = r.aptlDst[i].y;
        image.offBmiMask = r.offBmiMask, image.cbBmiMask = r.cbBmiMask;
        image.offBitsMask = r.offBitsMask, image.cbBitsMask = r.cbBitsMask;
        image.maskX = r.Mask.x, image.maskY = r.Mask.y;
        image.maskShows = r.cbBmiMask > 0 ? 2 : 3;
        SaveRaster(image);
        break;
    }
    case U_EMR_SETPIXELV:
    case U_EMR_PAINTRGN:
        ++m_nRasterRecords;
        break;
    case U_EMR_POLYDRAW:
    case U_EMR_POLYDRAW16: {
        // The points, then one type byte for each.
        const BOOL bShort = type == U_EMR_POLYDRAW16;
        const size_t countAt = offsetof(U_EMRPOLYDRAW, cptl);
        const uint32_t count = Read<uint32_t>(record + countAt);
        const size_t typesAt = countAt + 4 + static_cast<size_t>(count) * (bShort ? 4 : 8);
        if (!Fits(nSize, countAt + 4, count, bShort ? 4 : 8) || !Fits(nSize, typesAt, count, 1)) {
            ++m_nRefusedRecords;
            break;
        }
        if (readPoly(bShort))
            PolyDraw(points, reinterpret_cast<const unsigned char*>(record + typesAt));
        break;
    }
    case U_EMR_SELECTOBJECT:
        SelectObject(record);
        break;
    case U_EMR_CREATEPEN:
        CreatePen(record, nSize, FALSE);
        break;
    case U_EMR_EXTCREATEPEN:
        CreatePen(record, nSize, TRUE);
        break;
    case U_EMR_CREATEBRUSHINDIRECT:
        CreateBrush(record);
        break;
    case U_EMR_DELETEOBJECT:
        DeleteObject(record);
        break;
    case U_EMR_BEGINPATH:
        m_PathShapes.clear();
        m_OwnPathShapes.clear();
        m_Figures.clear();
        m_bFigureOpen = false;
        m_pCurShape = nullptr;
        m_bInPath = TRUE;
        break;
    case U_EMR_CLOSEFIGURE:
        if (m_bInPath && m_bFigureOpen && !m_Figures.empty()) {
            Figure& f = m_Figures.back();
            f.bClosed = true;
            m_bFigureOpen = false;
            m_fCurX = f.vertices.front().x;
            m_fCurY = f.vertices.front().y;
        } else if (m_pCurShape) {
            m_pCurShape->SetClosed();
        }
        break;
    case U_EMR_ENDPATH:
        m_bInPath = FALSE;
        break;
    case U_EMR_SELECTCLIPPATH:
        SelectClipPath(static_cast<int>(Read<U_EMRSELECTCLIPPATH>(record).iMode));
        m_Figures.clear();
        m_PathShapes.clear();
        m_OwnPathShapes.clear();
        m_bInPath = FALSE;
        break;
    case U_EMR_ABORTPATH:
        m_Figures.clear();
        m_PathShapes.clear();
        m_OwnPathShapes.clear();
        m_bInPath = FALSE;
        break;
    case U_EMR_FILLPATH:
    case U_EMR_STROKEANDFILLPATH:
    case U_EMR_STROKEPATH:
        if (m_pCurShape || !m_Figures.empty())
            ApplyPath(static_cast<int>(type));
        m_Figures.clear();
        m_OwnPathShapes.clear();
        m_bInPath = FALSE;
        break;
    case U_EMR_SETARCDIRECTION:
        m_dc.bClockwise = Read<U_EMRSETARCDIRECTION>(record).iArcDirection == U_AD_CLOCKWISE;
        break;
    case U_EMR_ARC:
    case U_EMR_ARCTO:
    case U_EMR_CHORD:
    case U_EMR_PIE:
    case U_EMR_ROUNDRECT:
    case U_EMR_ANGLEARC:
        if (!m_pShapes->Room(64)) {
            m_bTooManyShapes = TRUE;
            break;
        }
        ++m_nShapeCount;
        AddArcRecord(type, record);
        break;
    case U_EMR_COMMENT:
        ReadPlusComment(record, nSize);
        break;
    case U_EMR_CREATEPALETTE:
        CreatePalette(record, nSize);
        break;
    case U_EMR_SELECTPALETTE: {
        const uint32_t index = Read<U_EMRSELECTPALETTE>(record).ihPal;
        if (index == (U_STOCK_OBJECT | kMetaDefaultPalette))
            m_dc.curPalette = -1;
        else if (IsTableIndex(index) && m_Objects[index].kind == 5)
            m_dc.curPalette = static_cast<int>(index);
        break;
    }
    case U_EMR_SETPALETTEENTRIES:
        SetPaletteEntries(record, nSize);
        break;
    case U_EMR_RESIZEPALETTE: {
        const auto r = Read<U_EMRRESIZEPALETTE>(record);
        if (IsTableIndex(r.ihPal) && m_Objects[r.ihPal].kind == 5 && r.cEntries <= 1024)
            m_Objects[r.ihPal].palette.resize(r.cEntries, RGB(0, 0, 0));
        break;
    }
    case U_EMR_REALIZEPALETTE:
        // Colours are taken from the selected palette as each shape is
        // drawn: realizing it changes nothing further.
        break;
    default:
        break;
    }
}

void CImportEmf::ReadPlusComment(const char* record, size_t nSize)
{
    // The comment's byte count, "EMF+", then records of a type and flags
    // (16 bits each), a size (the whole record) and a data size.
    constexpr uint32_t kPlusSignature = 0x2B464D45;
    constexpr size_t kHead = 12;
    if (nSize < U_SIZE_EMRCOMMENT + 4)
        return;
    const uint32_t cbData = Read<uint32_t>(record + sizeof(U_EMR));
    if (cbData < 4 || cbData > nSize - U_SIZE_EMRCOMMENT || Read<uint32_t>(record + U_SIZE_EMRCOMMENT) != kPlusSignature)
        return;
    // EMF+ records end what the EMF records before them stood in for.
    ReplayPlusPending();
    EndPlusStretch();
    std::map<COLORREF, int> fills, lines;
    // Two alphas for one colour: which EMF shape is which is not known.
    const auto keep = [](std::map<COLORREF, int>& alphas, uint32_t argb) {
        const int alpha = static_cast<int>(argb >> 24);
        const auto [it, bNew] = alphas.emplace(RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF), alpha);
        if (!bNew && it->second != alpha)
            it->second = 255;
    };
    bool bOther = false;   // drawn otherwise than by fills or pens of a colour
    bool bDrawing = false;
    // The world or page transform moved, before or by the comment.
    const auto moved = [](const PlusState& p) {
        const double identity[6] = {1, 0, 0, 1, 0, 0};
        return !std::equal(p.world, p.world + 6, identity) || p.pageScale != 1.0 || (p.pageUnit != 1 && p.pageUnit != 2);
    };
    bool bMoved = moved(m_Plus);
    const char* const first = record + U_SIZE_EMRCOMMENT + 4;
    const char* at = first;
    for (size_t left = cbData - 4; left >= kHead;) {
        const uint16_t type = Read<uint16_t>(at);
        const uint16_t flags = Read<uint16_t>(at + 2);
        const uint32_t size = Read<uint32_t>(at + 4);
        const uint32_t dataSize = Read<uint32_t>(at + 8);
        if (size < kHead || size > left || dataSize > size - kHead)
            return;   // damaged: the EMF records draw as they stand
        const char* data = at + kHead;
        bDrawing = bDrawing || PlusDraws(type);
        bMoved = bMoved || (type >= 0x4025 && type <= 0x4030);
        // The fills whose brush is a colour (flag S), the lines of a pen
        // object (its index in the low byte), and their counts of rectangles
        // or points (16-bit (flag C) or 32-bit, or relative (flag P) of one
        // to five bytes each).
        const bool bColor = (flags & 0x8000) != 0, bShort = (flags & 0x4000) != 0, bRelative = (flags & 0x0800) != 0;
        const size_t point = bRelative ? 1 : bShort ? 4 : 8, rect = bShort ? 8 : 16;
        const auto fits = [&](size_t fixed, size_t item) {
            if (dataSize < fixed + 4)
                return false;
            const uint32_t count = Read<uint32_t>(data + fixed);
            return Fits(dataSize, fixed + 4, count, item);
        };
        bool bFill = false, bWellFormed = false;
        int pen = -1;   // the pen object a line is drawn with
        switch (type) {
        case 0x4001:   // the header: bit 0 of its flags, both kinds in the file
            if (dataSize >= 16) {
                m_bPlusDual = (flags & 1) != 0;
                m_bPlusHeader = true;
                // Its logical resolution, for the units of inches and the like.
                const uint32_t dpi = Read<uint32_t>(data + 8);
                m_dPlusDpi = dpi >= 10 && dpi <= 10000 ? dpi : 96.0;
            }
            break;
        case 0x4008: {   // an object: its kind (2, a pen) and index; bit 15, continued
            uint32_t argb = 0;
            if ((flags >> 8) == 2 && ReadPlusPenColor(data, dataSize, argb))
                m_PlusPens[flags & 0xFF] = argb;
            else
                m_PlusPens.erase(flags & 0xFF);
            break;
        }
        case 0x400A:   // FillRects: the brush, the count, the rectangles
            bFill = true;
            bWellFormed = fits(4, rect);
            break;
        case 0x400C:   // FillPolygon: the brush, the count, the points
            bFill = true;
            bWellFormed = fits(4, point);
            break;
        case 0x400E:   // FillEllipse: the brush, the rectangle
            bFill = true;
            bWellFormed = dataSize >= 4 + rect;
            break;
        case 0x4014:   // FillPath: the brush (the path is an object)
            bFill = true;
            bWellFormed = dataSize >= 4;
            break;
        case 0x400B:   // DrawRects: the count, the rectangles
            pen = fits(0, rect) ? flags & 0xFF : -1;
            break;
        case 0x400D:   // DrawLines and DrawBeziers: the count, the points
        case 0x4019:
            pen = fits(0, point) ? flags & 0xFF : -1;
            break;
        case 0x400F:   // DrawEllipse: the rectangle
            pen = dataSize >= rect ? flags & 0xFF : -1;
            break;
        case 0x4015:   // DrawPath: the pen (the path is an object)
            pen = dataSize >= 4 && Read<uint32_t>(data) <= 0xFF ? static_cast<int>(Read<uint32_t>(data)) : -1;
            break;
        default:
            // Other drawing records (curves, arcs, pies, images, texts,
            // fills of other brushes).
            bOther = bOther || PlusDraws(type);
            break;
        }
        const bool bLine = type == 0x400B || type == 0x400D || type == 0x400F || type == 0x4015 || type == 0x4019;
        if (bFill && bColor && bWellFormed)
            keep(fills, Read<uint32_t>(data));
        else if (bFill)
            bOther = true;
        if (const auto it = m_PlusPens.find(pen); bLine && it != m_PlusPens.end())
            keep(lines, it->second);
        else if (bLine)
            bOther = true;
        at += size;
        left -= size;
    }
    // The EMF+ records draw for themselves in a file of them alone, and in
    // a file of both kinds unless they only fill and draw lines in colours,
    // the transforms untouched: the EMF shapes after such records stand in
    // for them whole (with their holes and curves, where LibreOffice's EMF+
    // polygons lie off its EMF shapes) and take their alpha.
    // In a file of both kinds, only where all of them can be read: the EMF
    // records stand in for them otherwise (they are read once without
    // drawing to see).
    const auto walk = [&](bool bDrawn) {
        at = first;
        for (size_t left = cbData - 4; left >= kHead;) {
            const uint16_t type = Read<uint16_t>(at);
            const uint32_t size = Read<uint32_t>(at + 4);
            if (bDrawn || !PlusDraws(type))
                OnPlusRecord(type, Read<uint16_t>(at + 2), at + kHead, Read<uint32_t>(at + 8));
            at += size;
            left -= size;
        }
    };
    bool bOwn = m_bPlusHeader && bDrawing && (!m_bPlusDual || bOther || bMoved);
    if (bOwn && m_bPlusDual) {
        const PlusState state = m_Plus;
        const auto saved = m_PlusSaved;
        const auto objects = m_PlusObjects;
        const bool bSkips = m_bPlusSkipsEmf;
        const int refused = m_nRefusedRecords, unsupported = m_nUnsupportedRecords;
        const BOOL bTooMany = m_bTooManyShapes;
        const PlusPart part = m_PlusPart;
        const long long budget = m_nRegionBudget, pixels = m_nPlusPixels;
        const int clipsNotFollowed = m_nClipsNotFollowed;
        const BOOL bSimplified = m_bRegionsSimplified;
        m_bPlusDry = true;
        walk(true);
        m_bPlusDry = false;
        bOwn = refused == m_nRefusedRecords && unsupported == m_nUnsupportedRecords;
        m_Plus = state;
        m_PlusSaved = saved;
        m_PlusObjects = objects;
        m_bPlusSkipsEmf = bSkips;
        m_nRefusedRecords = refused;
        m_nUnsupportedRecords = unsupported;
        m_bTooManyShapes = bTooMany;
        m_PlusPart = part;
        m_nRegionBudget = budget;
        m_nPlusPixels = pixels;
        m_nClipsNotFollowed = clipsNotFollowed;
        m_bRegionsSimplified = bSimplified;
    }
    walk(bOwn);
    // The EMF records after EMF+ drawing not drawn are its stand-ins.
    if (bDrawing && !bOwn)
        m_bPlusSkipsEmf = false;
    // Only where every drawing record of the comment is such a fill or
    // line: the EMF records after it then draw nothing else of their own.
    if (!m_bPlusDual || bOther || bOwn)
        return;
    for (std::map<COLORREF, int>* alphas : {&fills, &lines})
        for (auto it = alphas->begin(); it != alphas->end();)
            it = it->second == 255 ? alphas->erase(it) : std::next(it);
    m_PlusFills = std::move(fills);
    m_PlusLines = std::move(lines);
    m_nPlusFirstMade = m_pShapes->Made().size();
    // Drawn for themselves after all when no EMF drawing stands in for them
    // before the next EMF+ records (or the end).
    m_pPlusPending = record;
}

void CImportEmf::ReplayPlusPending()
{
    const char* const record = m_pPlusPending;
    if (!record)
        return;
    m_pPlusPending = nullptr;
    m_PlusFills.clear();
    m_PlusLines.clear();
    // A comment whose records' sizes were checked when it was read: its
    // drawing records (its objects are read already).
    constexpr size_t kHead = 12;
    const char* at = record + U_SIZE_EMRCOMMENT + 4;
    for (size_t left = Read<uint32_t>(record + sizeof(U_EMR)) - 4; left >= kHead;) {
        const uint16_t type = Read<uint16_t>(at);
        const uint32_t size = Read<uint32_t>(at + 4);
        if (PlusDraws(type))
            OnPlusRecord(type, Read<uint16_t>(at + 2), at + kHead, Read<uint32_t>(at + 8));
        at += size;
        left -= size;
    }
}

bool CImportEmf::PlusDraws(uint16_t type)
{
    return (type >= 0x4009 && type <= 0x401C) || type == 0x4036;
}

double CImportEmf::PlusScale() const
{
    const double* w = m_Plus.world;
    return std::sqrt(std::fabs(w[0] * w[3] - w[1] * w[2])) * PlusUnitPixels(m_Plus.pageUnit, m_dPlusDpi)
           * m_Plus.pageScale * m_dScale;
}

MetaPoint CImportEmf::PlusMap(double x, double y) const
{
    const double* w = m_Plus.world;
    const double f = PlusUnitPixels(m_Plus.pageUnit, m_dPlusDpi) * m_Plus.pageScale;
    return DeviceToStage((w[0] * x + w[2] * y + w[4]) * f, (w[1] * x + w[3] * y + w[5]) * f);
}

void CImportEmf::OnPlusRecord(uint16_t type, uint16_t flags, const char* data, size_t dataSize)
{
    if (m_pShapes->TooMany()) {
        m_bTooManyShapes = TRUE;
        return;
    }
    const bool bColor = (flags & 0x8000) != 0;
    const int low = flags & 0xFF;
    // Mapped points, and outlines of them.
    const auto mapped = [&](const std::vector<MetaPoint>& points) {
        std::vector<QxOutlineVertex> out;
        for (const MetaPoint& p : points) {
            const MetaPoint m = PlusMap(p.x, p.y);
            QxOutlineVertex v;
            v.x = static_cast<float>(m.x);
            v.y = static_cast<float>(m.y);
            out.push_back(v);
        }
        return out;
    };
    const auto rectOutline = [&](const double r[4]) {
        return mapped({{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}});
    };
    // Cubic curves from their start, three points each, mapped to the page.
    const auto curveOutline = [&](const std::vector<MetaPoint>& points) {
        std::vector<MetaPoint> m;
        for (const MetaPoint& p : points)
            m.push_back(PlusMap(p.x, p.y));
        std::vector<QxOutlineVertex> out(1);
        out[0].x = static_cast<float>(m[0].x);
        out[0].y = static_cast<float>(m[0].y);
        for (size_t i = 0; i + 3 < m.size(); i += 3)
            QxCubicVertices(m[i], m[i + 1], m[i + 2], m[i + 3], out);
        return out;
    };
    const auto ellipseOutline = [&](const double r[4]) {
        const double cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2, rx = r[2] / 2, ry = r[3] / 2, k = 0.5522847498;
        const std::vector<MetaPoint> ring = {
            {cx + rx, cy},          {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry},
            {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy},          {cx - rx, cy - k * ry},
            {cx - k * rx, cy - ry}, {cx, cy - ry},          {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry},
            {cx + rx, cy}};
        return curveOutline(ring);
    };
    const auto leftOut = [&]() { ++m_nUnsupportedRecords; };
    const auto refused = [&]() { ++m_nRefusedRecords; };
    // The transform given, before (flag A clear) or after the world one.
    const auto modify = [&](const double m[6], bool bAfter) {
        for (int i = 0; i < 6; ++i)
            if (!std::isfinite(m[i]) || std::fabs(m[i]) > 1e7)
                return;
        double product[6];
        if (bAfter)
            PlusThen(m_Plus.world, m, product);
        else
            PlusThen(m, m_Plus.world, product);
        // A product past any drawing's size is not followed.
        for (int i = 0; i < 6; ++i)
            if (!(std::fabs(product[i]) <= 1e9))
                return;
        std::copy(product, product + 6, m_Plus.world);
    };
    const bool bAfter = (flags & 0x2000) != 0;
    switch (type) {
    case 0x4004:   // GetDC: the EMF records after it draw
        m_bPlusSkipsEmf = false;
        return;
    case 0x4008:
        ReadPlusObject(flags, data, dataSize);
        return;
    case 0x4025:   // Save, BeginContainerNoParams: the stack index
    case 0x4028:
    case 0x4027: {   // BeginContainer: the rectangles, the unit, the index
        const size_t indexAt = type == 0x4027 ? 36 : 0;
        if (dataSize < indexAt + 4)
            return refused();
        if (m_PlusSaved.size() < 4096)
            m_PlusSaved.emplace_back(Read<uint32_t>(data + indexAt), m_Plus);
        if (type == 0x4027) {
            double dest[4], src[4];
            if (ReadPlusRect(data, dataSize, 0, 0, dest) && ReadPlusRect(data, dataSize, 16, 0, src) && src[2] != 0
                && src[3] != 0) {
                const double f = PlusUnitPixels(static_cast<int>(Read<uint32_t>(data + 32)), m_dPlusDpi);
                const double sx = dest[2] / (src[2] * f), sy = dest[3] / (src[3] * f);
                const double m[6] = {sx, 0, 0, sy, dest[0] - src[0] * sx, dest[1] - src[1] * sy};
                modify(m, false);
            }
        }
        return;
    }
    case 0x4026:   // Restore, EndContainer: back to the state saved by the index
    case 0x4029: {
        if (dataSize < 4)
            return refused();
        const uint32_t index = Read<uint32_t>(data);
        for (size_t i = m_PlusSaved.size(); i-- > 0;)
            if (m_PlusSaved[i].first == index) {
                m_Plus = m_PlusSaved[i].second;
                m_PlusSaved.resize(i);
                break;
            }
        return;
    }
    case 0x402A:   // SetWorldTransform, MultiplyWorldTransform: a matrix
    case 0x402C: {
        if (dataSize < 24)
            return refused();
        double m[6];
        for (int i = 0; i < 6; ++i)
            m[i] = Read<float>(data + 4 * i);
        if (type == 0x402A) {
            const double identity[6] = {1, 0, 0, 1, 0, 0};
            std::copy(identity, identity + 6, m_Plus.world);
        }
        modify(m, bAfter);
        return;
    }
    case 0x402B: {   // ResetWorldTransform
        const double identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(identity, identity + 6, m_Plus.world);
        return;
    }
    case 0x402D:   // TranslateWorldTransform, ScaleWorldTransform: two floats
    case 0x402E: {
        if (dataSize < 8)
            return refused();
        const double a = Read<float>(data), b = Read<float>(data + 4);
        const double t[6] = {1, 0, 0, 1, a, b}, s[6] = {a, 0, 0, b, 0, 0};
        modify(type == 0x402D ? t : s, bAfter);
        return;
    }
    case 0x402F: {   // RotateWorldTransform: degrees, clockwise on the screen
        if (dataSize < 4)
            return refused();
        const double angle = Read<float>(data) * 3.14159265358979323846 / 180.0;
        if (!std::isfinite(angle))
            return refused();
        const double r[6] = {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
        modify(r, bAfter);
        return;
    }
    case 0x4030: {   // SetPageTransform: the unit in the flags, the scale
        if (dataSize < 4)
            return refused();
        const double scale = Read<float>(data);
        if (std::isfinite(scale) && scale > 0 && scale < 1e6) {
            m_Plus.pageUnit = low;
            m_Plus.pageScale = scale;
        }
        return;
    }
    case 0x4031:   // ResetClip
        m_Plus.region = MetaRegion();
        m_Plus.clipPath = nullptr;
        return;
    case 0x4032: {   // SetClipRect: the combine mode in the flags, the rectangle
        double r[4];
        if ((flags >> 8 & 0xF) > 5 || !ReadPlusRect(data, dataSize, 0, 0, r))
            return refused();
        PlusClip(rectOutline(r), flags >> 8 & 0xF);
        return;
    }
    case 0x4033: {   // SetClipPath: the combine mode and the path object's index in the flags
        const PlusObject* pPath = PlusObjectOf(static_cast<size_t>(low), 3);
        if ((flags >> 8 & 0xF) > 5 || !pPath)
            return refused();
        std::vector<bool> closed;
        const std::vector<std::vector<QxOutlineVertex>> figures = PlusFigures(pPath->points, pPath->types, closed);
        std::vector<const std::vector<QxOutlineVertex>*> all;
        for (const auto& f : figures)
            if (f.size() >= 3)
                all.push_back(&f);
        PlusClip(all.empty() ? std::vector<QxOutlineVertex>()
                             : all.size() == 1 ? *all[0] : CMetafileShapes::JoinContours(all),
                 flags >> 8 & 0xF);
        return;
    }
    case 0x4034: {   // SetClipRegion: the combine mode and the region object's index
        const PlusObject* pRegion = PlusObjectOf(static_cast<size_t>(low), 4);
        std::vector<QxOutlineVertex> outline;
        if ((flags >> 8 & 0xF) > 5 || !pRegion)
            return refused();
        if (pRegion->nodes.front().type == 0x10000003) {
            // An infinite region: a rectangle past anything drawn.
            PlusClip(QxCornerOutline({{{-1e6, -1e6}, {1e6, -1e6}, {1e6, 1e6}, {-1e6, 1e6}}}), flags >> 8 & 0xF);
            return;
        }
        if (!PlusRegionOutline(*pRegion, outline)) {
            ++m_nClipsNotFollowed;
            return;
        }
        PlusClip(outline, flags >> 8 & 0xF);
        return;
    }
    case 0x4035: {   // OffsetClip: dx, dy in world units
        if (dataSize < 8)
            return refused();
        const double dx = Read<float>(data), dy = Read<float>(data + 4);
        if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > 1e7 || std::fabs(dy) > 1e7)
            return refused();
        const MetaPoint o = PlusMap(0, 0), d = PlusMap(dx, dy);
        std::swap(m_dc.region, m_Plus.region);
        std::swap(m_dc.clipPath, m_Plus.clipPath);
        OffsetClip(d.x - o.x, d.y - o.y);
        std::swap(m_dc.region, m_Plus.region);
        std::swap(m_dc.clipPath, m_Plus.clipPath);
        return;
    }
    default:
        break;
    }
    if (!PlusDraws(type))
        return;
    // The EMF records after this drawing stand in for it in a file of both
    // kinds: they are left out up to the next EmfPlusGetDC.
    m_bPlusSkipsEmf = m_bPlusDual != FALSE;
    // What is drawn is masked by the EMF+ records' own clip where they
    // set one, else by the EMF context's.
    m_pShapes->SetClipPath(PlusClipped() ? m_Plus.clipPath : m_dc.clipPath);
    switch (type) {
    case 0x400A:   // FillRects: the brush, the count, the rectangles
    case 0x400B: {   // DrawRects: the count, the rectangles
        const size_t countAt = type == 0x400A ? 4 : 0;
        const size_t item = (flags & 0x4000) ? 8 : 16;
        if (dataSize < countAt + 4 || !Fits(dataSize, countAt + 4, Read<uint32_t>(data + countAt), item))
            return refused();
        const uint32_t count = Read<uint32_t>(data + countAt);
        for (uint32_t i = 0; i < count; ++i) {
            double r[4];
            if (!ReadPlusRect(data, dataSize, countAt + 4 + i * item, flags, r))
                return refused();
            if (type == 0x400A)
                PlusFill(rectOutline(r), bColor, Read<uint32_t>(data));
            else
                PlusDrawLine(rectOutline(r), true, low);
        }
        return;
    }
    case 0x400C:   // FillPolygon: the brush, the count, the points
    case 0x400D:   // DrawLines (flag L: closed) and DrawBeziers: the count, the points
    case 0x4019: {
        const size_t countAt = type == 0x400C ? 4 : 0;
        std::vector<MetaPoint> points;
        if (dataSize < countAt + 4
            || !ReadPlusPoints(data, dataSize, countAt + 4, Read<uint32_t>(data + countAt), flags, points)
            || !PlusFinite(points))
            return refused();
        if (type == 0x4019) {
            if (points.size() < 4)
                return;
            PlusDrawLine(curveOutline(points), false, low);
        } else if (type == 0x400C) {
            PlusFill(mapped(points), bColor, Read<uint32_t>(data));
        } else {
            PlusDrawLine(mapped(points), (flags & 0x2000) != 0, low);
        }
        return;
    }
    case 0x400E:   // FillEllipse: the brush, the rectangle
    case 0x400F: {   // DrawEllipse: the rectangle
        double r[4];
        if (!ReadPlusRect(data, dataSize, type == 0x400E ? 4 : 0, flags, r))
            return refused();
        if (type == 0x400E)
            PlusFill(ellipseOutline(r), bColor, Read<uint32_t>(data));
        else
            PlusDrawLine(ellipseOutline(r), true, low);
        return;
    }
    case 0x4014:   // FillPath: the brush; DrawPath: the pen; the path object's index in the flags
    case 0x4015: {
        if (dataSize < 4)
            return refused();
        const PlusObject* pPath = PlusObjectOf(static_cast<size_t>(low), 3);
        if (!pPath)
            return refused();
        const PlusObject& path = *pPath;
        std::vector<bool> closed;
        const std::vector<std::vector<QxOutlineVertex>> figures = PlusFigures(path.points, path.types, closed);
        if (type == 0x4014) {
            std::vector<const std::vector<QxOutlineVertex>*> all;
            for (const auto& f : figures)
                if (f.size() >= 3)
                    all.push_back(&f);
            if (!all.empty())
                PlusFill(all.size() == 1 ? *all[0] : CMetafileShapes::JoinContours(all), bColor, Read<uint32_t>(data));
        } else {
            const uint32_t pen = Read<uint32_t>(data);
            for (size_t i = 0; i < figures.size(); ++i)
                PlusDrawLine(figures[i], closed[i], pen < 256 ? static_cast<int>(pen) : -1);
        }
        return;
    }
    case 0x401A:   // DrawImage: attributes, source unit and rectangle, destination rectangle
    case 0x401B: {   // DrawImagePoints: the same with three points for the destination
        double src[4];
        if (dataSize < 8 || !ReadPlusRect(data, dataSize, 8, 0, src))
            return refused();
        MetaPoint corner{}, across{}, down{};
        if (type == 0x401A) {
            double r[4];
            if (!ReadPlusRect(data, dataSize, 24, flags, r))
                return refused();
            corner = PlusMap(r[0], r[1]);
            across = PlusMap(r[0] + r[2], r[1]);
            down = PlusMap(r[0], r[1] + r[3]);
        } else {
            std::vector<MetaPoint> points;
            if (dataSize < 28 || Read<uint32_t>(data + 24) != 3
                || !ReadPlusPoints(data, dataSize, 28, 3, flags, points) || !PlusFinite(points))
                return refused();
            corner = PlusMap(points[0].x, points[0].y);
            across = PlusMap(points[1].x, points[1].y);
            down = PlusMap(points[2].x, points[2].y);
        }
        PlusImage(low, src, corner, across, down);
        return;
    }
    case 0x401C: {   // DrawString: the brush, the format, the length, the layout rectangle, the text
        double rect[4];
        if (dataSize < 28 || !ReadPlusRect(data, dataSize, 12, 0, rect)
            || !Fits(dataSize, 28, Read<uint32_t>(data + 8), 2))
            return refused();
        PlusString(low, bColor, Read<uint32_t>(data), data + 28, Read<uint32_t>(data + 8), rect);
        return;
    }
    case 0x4010:   // FillPie: the brush, the start and sweep angles, the rectangle
    case 0x4011:   // DrawPie and DrawArc: the angles, the rectangle
    case 0x4012: {
        const size_t anglesAt = type == 0x4010 ? 4 : 0;
        double r[4];
        if (dataSize < anglesAt + 8 || !ReadPlusRect(data, dataSize, anglesAt + 8, flags, r))
            return refused();
        // Degrees clockwise on the screen from the x axis, to where the
        // ray from the centre meets the ellipse; a whole turn at most.
        const double start = Read<float>(data + anglesAt), sweep = Read<float>(data + anglesAt + 4);
        if (!std::isfinite(start) || !std::isfinite(sweep) || std::fabs(start) > 1e7 || std::fabs(sweep) > 1e7)
            return refused();
        if (sweep == 0.0 || r[2] == 0.0 || r[3] == 0.0)
            return;
        const double pi = 3.14159265358979323846;
        const double cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2, reach = std::fabs(r[2]) + std::fabs(r[3]);
        const double a0 = start * pi / 180.0, a1 = (start + std::clamp(sweep, -360.0, 360.0)) * pi / 180.0;
        const std::vector<MetaPoint> arc =
            QxArcBeziers(r[0], r[1], r[0] + r[2], r[1] + r[3], {cx + reach * std::cos(a0), cy + reach * std::sin(a0)},
                         {cx + reach * std::cos(a1), cy + reach * std::sin(a1)}, sweep > 0);
        std::vector<QxOutlineVertex> outline = curveOutline(arc);
        if (type == 0x4012) {
            PlusDrawLine(outline, false, low);
            return;
        }
        if (std::fabs(sweep) < 360.0)
            outline.push_back(mapped({{cx, cy}}).front());
        if (type == 0x4010)
            PlusFill(outline, bColor, Read<uint32_t>(data));
        else
            PlusDrawLine(outline, true, low);
        return;
    }
    case 0x4016:   // FillClosedCurve: the brush, the tension, the count, the points
    case 0x4017:   // DrawClosedCurve: the tension, the count, the points
    case 0x4018: {   // DrawCurve: the tension, the first segment, their count, the count, the points
        const size_t tensionAt = type == 0x4016 ? 4 : 0;
        const size_t countAt = type == 0x4018 ? 12 : tensionAt + 4;
        std::vector<MetaPoint> points;
        if (dataSize < countAt + 4
            || !ReadPlusPoints(data, dataSize, countAt + 4, Read<uint32_t>(data + countAt),
                               type == 0x4018 ? static_cast<uint16_t>(flags & ~0x0800) : flags, points)
            || !PlusFinite(points))
            return refused();
        const double tension = Read<float>(data + tensionAt);
        if (!std::isfinite(tension) || std::fabs(tension) > 1e3)
            return refused();
        const bool bClosed = type != 0x4018;
        size_t first = 0, count = bClosed ? points.size() : points.size() - std::min<size_t>(points.size(), 1);
        if (type == 0x4018) {
            first = Read<uint32_t>(data + 4);
            count = Read<uint32_t>(data + 8);
            if (points.size() < 2 || first >= points.size() || count > points.size() - 1 - first)
                return refused();
        } else if (points.size() < 3) {
            return refused();
        }
        if (count == 0)
            return;
        const std::vector<MetaPoint> beziers = CardinalBeziers(points, tension, bClosed, first, count);
        if (!PlusFinite(beziers))
            return refused();
        // Filled by the winding rule with flag W, else by the even-odd one.
        if (type == 0x4016)
            PlusFill((flags & 0x2000) ? NonzeroOutline(curveOutline(beziers)) : curveOutline(beziers), bColor,
                     Read<uint32_t>(data));
        else
            PlusDrawLine(curveOutline(beziers), bClosed, low);
        return;
    }
    case 0x4013: {   // FillRegion: the brush; the region object's index in the flags
        const PlusObject* pRegion = PlusObjectOf(static_cast<size_t>(low), 4);
        if (dataSize < 4 || !pRegion)
            return refused();
        // An infinite region (or part of one) ends at the picture's frame.
        std::vector<QxOutlineVertex> outline;
        const std::vector<QxOutlineVertex> page = PageOutline();
        if (!PlusRegionOutline(*pRegion, outline, &page))
            return leftOut();
        if (!outline.empty())
            PlusFill(outline, bColor, Read<uint32_t>(data));
        return;
    }
    case 0x4009: {   // Clear: the colour, over the clip or the picture's frame
        if (dataSize < 4)
            return refused();
        if ((Read<uint32_t>(data) >> 24) != 0)
            PlusFill(PageOutline(), true, Read<uint32_t>(data));
        return;
    }
    case 0x4036: {   // DrawDriverString: the brush, options, whether a matrix follows, the count, glyphs, positions
        if (dataSize < 16)
            return refused();
        const uint32_t options = Read<uint32_t>(data + 4);
        const bool bMatrix = Read<uint32_t>(data + 8) != 0;
        const uint32_t count = Read<uint32_t>(data + 12);
        if (!Fits(dataSize, 16, count, 10) || (bMatrix && dataSize - 16 - 10ull * count < 24))
            return refused();
        double matrix[6];
        if (bMatrix)
            for (int i = 0; i < 6; ++i) {
                matrix[i] = Read<float>(data + 16 + 10ull * count + 4 * i);
                if (!std::isfinite(matrix[i]) || std::fabs(matrix[i]) > 1e7)
                    return refused();
            }
        PlusDriverString(low, bColor, Read<uint32_t>(data), options, data + 16, data + 16 + 2ull * count, count,
                         bMatrix ? matrix : nullptr);
        return;
    }
    default:
        // No other drawing record is known.
        return leftOut();
    }
}

void CImportEmf::ReadPlusObject(uint16_t flags, const char* data, size_t dataSize)
{
    const size_t id = flags & 0xFF;
    if (id >= m_PlusObjects.size())
        return;
    m_PlusObjects[id].reset();
    const int kind = flags >> 8 & 0x7F;
    // An object continued over several records (flag C): each record
    // holds its whole size, then the next part of its data; the last part
    // may come with the flag clear. Read once all of it is there.
    std::vector<char> whole;
    const bool bContinued = (flags & 0x8000) != 0;
    const bool bPart = m_PlusPart.id == static_cast<int>(id) && m_PlusPart.kind == kind;
    if (bContinued || bPart) {
        if (bContinued) {
            if (dataSize < 4) {
                m_PlusPart = PlusPart();
                ++m_nRefusedRecords;
                return;
            }
            const uint32_t total = Read<uint32_t>(data);
            data += 4;
            dataSize -= 4;
            if (!bPart || m_PlusPart.total != total) {
                // A new object: its size within the file's.
                m_PlusPart = PlusPart();
                if (total == 0 || total > m_nFileSize) {
                    ++m_nRefusedRecords;
                    return;
                }
                m_PlusPart.id = static_cast<int>(id);
                m_PlusPart.kind = kind;
                m_PlusPart.total = total;
            }
        }
        if (dataSize > m_PlusPart.total - m_PlusPart.data.size()) {
            m_PlusPart = PlusPart();
            ++m_nRefusedRecords;
            return;
        }
        m_PlusPart.data.insert(m_PlusPart.data.end(), data, data + dataSize);
        if (m_PlusPart.data.size() < m_PlusPart.total) {
            if (!bContinued) {   // ended short
                m_PlusPart = PlusPart();
                ++m_nRefusedRecords;
            }
            return;
        }
        whole = std::move(m_PlusPart.data);
        m_PlusPart = PlusPart();
        data = whole.data();
        dataSize = whole.size();
    } else if (m_PlusPart.id == static_cast<int>(id)) {
        m_PlusPart = PlusPart();
    }
    auto made = std::make_shared<PlusObject>();
    PlusObject& o = *made;
    bool bRead = false;
    // A brush at the data: a texture's picture read too, and its mean
    // colour taken, for what takes one colour of it (texts, lines).
    const auto readBrush = [&](const char* brush, size_t size) {
        if (!ReadPlusBrush(brush, size, o)
            || (o.brushType == 2 && (!ReadPlusBitmap(brush + o.imageAt, size - o.imageAt, o) || !o.bits)))
            return false;
        if (o.brushType == 2) {
            const size_t n = (o.bits->size() - sizeof(U_BITMAPINFOHEADER)) / 4;
            unsigned long long sum[4] = {};
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < 4; ++c)
                    sum[c] += static_cast<unsigned char>((*o.bits)[sizeof(U_BITMAPINFOHEADER) + 4 * i + c]);
            uint32_t mean = 0;
            for (int c = 0; c < 4; ++c)
                mean |= static_cast<uint32_t>(n ? sum[c] / n : 0) << (8 * c);
            o.colors = {mean};
        }
        return true;
    };
    switch (kind) {
    case 1:
        bRead = readBrush(data, dataSize);
        break;
    case 2: {   // a pen: its unit and width, then its brush (a texture's lines in its mean colour)
        const size_t brushAt = PlusPenBrushAt(data, dataSize);
        if (brushAt == 0)
            break;
        o.unit = static_cast<int>(Read<uint32_t>(data + 12));
        o.width = Read<float>(data + 16);
        o.dashes = PlusPenDashes(data, dataSize);
        bRead = std::isfinite(o.width) && o.width >= 0 && o.width < 1e6 && readBrush(data + brushAt, dataSize - brushAt);
        break;
    }
    case 3:   // a path: the count, its flags, the points, a type each
        bRead = ReadPlusPathData(data, dataSize, o.points, o.types);
        break;
    case 4: {   // a region: the count of nodes below the first, then the nodes
        if (dataSize < 8)
            break;
        const uint32_t below = Read<uint32_t>(data + 4);
        if (below >= 4096)
            break;
        size_t at = 8;
        // Each node its type, then a rectangle, a path's size and the
        // path, or its two nodes (depth first, the left one first).
        bool bDamaged = false;
        const std::function<size_t(int)> node = [&](int depth) -> size_t {
            if (bDamaged || depth > 64 || o.nodes.size() > below || dataSize - at < 4) {
                bDamaged = true;
                return 0;
            }
            const size_t index = o.nodes.size();
            o.nodes.emplace_back();
            const uint32_t type = Read<uint32_t>(data + at);
            at += 4;
            o.nodes[index].type = type;
            if (type >= 1 && type <= 5) {
                const size_t left = node(depth + 1);
                const size_t right = node(depth + 1);
                o.nodes[index].left = left;
                o.nodes[index].right = right;
            } else if (type == 0x10000000) {
                double r[4];
                if (!ReadPlusRect(data, dataSize, at, 0, r)) {
                    bDamaged = true;
                    return 0;
                }
                std::copy(r, r + 4, o.nodes[index].rect);
                at += 16;
            } else if (type == 0x10000001) {
                if (dataSize - at < 4) {
                    bDamaged = true;
                    return 0;
                }
                const uint32_t length = Read<uint32_t>(data + at);
                at += 4;
                std::vector<MetaPoint> points;
                std::vector<unsigned char> types;
                if (length > dataSize - at || !ReadPlusPathData(data + at, length, points, types)) {
                    bDamaged = true;
                    return 0;
                }
                o.nodes[index].points = std::move(points);
                o.nodes[index].types = std::move(types);
                at += length;
            } else if (type != 0x10000002 && type != 0x10000003) {
                bDamaged = true;
            }
            return index;
        };
        node(0);
        bRead = !bDamaged;
        break;
    }
    case 5:   // an image: a bitmap
        bRead = ReadPlusBitmap(data, dataSize, o);
        break;
    case 6: {   // a font: the em size, its unit, the style, the family's name
        if (dataSize < 24)
            break;
        o.emSize = Read<float>(data + 4);
        o.unit = static_cast<int>(Read<uint32_t>(data + 8));
        const uint32_t style = Read<uint32_t>(data + 12);
        const uint32_t length = Read<uint32_t>(data + 20);
        if (!std::isfinite(o.emSize) || o.emSize <= 0 || o.emSize > 1e5 || !Fits(dataSize, 24, length, 2))
            break;
        std::vector<uint16_t> units(length);
        std::memcpy(units.data(), data + 24, 2 * units.size());
        o.face = QxUtf8OfUtf16(units.data(), units.size());
        o.weight = (style & 1) ? 700 : 400;
        o.bItalic = (style & 2) != 0;
        bRead = true;
        break;
    }
    default:
        // String formats, image attributes, custom caps: not needed.
        return;
    }
    // An object that cannot be read is none: what draws with it is refused.
    if (bRead) {
        o.kind = kind;
        m_PlusObjects[id] = std::move(made);
    }
}

bool CImportEmf::ReadPlusBitmap(const char* data, size_t dataSize, PlusObject& o)
{
    // Its version and type (2, a metafile): the metafile's type, its size,
    // then its bytes, drawn as its shapes where the image is drawn.
    if (dataSize >= 16 && Read<uint32_t>(data + 4) == 2) {
        const uint32_t type = Read<uint32_t>(data + 8), size = Read<uint32_t>(data + 12);
        if (type < 1 || type > 5 || size > dataSize - 16 || size == 0)
            return false;
        o.metafile = std::make_shared<const std::vector<unsigned char>>(data + 16, data + 16 + size);
        o.metafileType = static_cast<int>(type);
        return true;
    }
    // Its version and type (1, a bitmap), then the bitmap: its size,
    // stride, pixel format and type, then pixels or a compressed file.
    {
        if (dataSize < 28 || Read<uint32_t>(data + 4) != 1)
            return false;
        const int32_t width = Read<int32_t>(data + 8), height = Read<int32_t>(data + 12);
        const int32_t stride = Read<int32_t>(data + 16);
        const uint32_t format = Read<uint32_t>(data + 20);
        const uint32_t bitmapType = Read<uint32_t>(data + 24);
        std::vector<DWORD> pixels;   // top row first, ARGB
        long long w = 0, h = 0;
        if (bitmapType == 0) {
            const int bytes = format == 0x00021808 ? 3 : (format == 0x0026200A || format == 0x000E200B || format == 0x00022009) ? 4 : 0;
            if (bytes == 0 || width <= 0 || height <= 0 || stride < width * static_cast<long long>(bytes)
                || static_cast<long long>(width) * height > CMetafilePictures::kMaxImagePixels
                || !Fits(dataSize, 28, static_cast<unsigned long long>(stride) * height, 1))
                return false;
            w = width;
            h = height;
            pixels.resize(static_cast<size_t>(w * h));
            for (long long y = 0; y < h; ++y)
                for (long long x = 0; x < w; ++x) {
                    const auto* p = reinterpret_cast<const unsigned char*>(data + 28 + y * stride + x * bytes);
                    DWORD a = bytes == 4 && format != 0x00022009 ? p[3] : 255;
                    DWORD r = p[2], g = p[1], b = p[0];
                    if (format == 0x0026200A) {   // not premultiplied: made so
                        r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
                    }
                    pixels[static_cast<size_t>(y * w + x)] = a << 24 | r << 16 | g << 8 | b;
                }
            o.bAlpha = bytes == 4 && format != 0x00022009;
        } else if (bitmapType == 1) {
            // A compressed file (PNG, JPEG, GIF...), read as the image files are.
            // A file of its own beside the pictures, for as long as it is read.
            CString path;
            int number = 0;
            do {
                path.Format("%s_plus%d.tmp", m_strImagePrefix.GetString(), number++);
            } while (SafeFile::Exists(path));
            std::ofstream out;
            if (!SafeFile::OpenOutput(path, out))
                return false;
            out.write(data + 28, static_cast<std::streamsize>(dataSize - 28));
            out.close();
            CDibSection image;
            const BOOL bLoaded = out && image.LoadImageFile(path.GetString());
            SafeFile::Remove(path);
            if (!bLoaded || image.GetWidth() <= 0 || image.GetHeight() <= 0
                || static_cast<long long>(image.GetWidth()) * image.GetHeight() > CMetafilePictures::kMaxImagePixels)
                return false;
            w = image.GetWidth();
            h = image.GetHeight();
            pixels.resize(static_cast<size_t>(w * h));
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = 0xFF000000u | (image.GetBits()[i] & 0xFFFFFF);
        } else {
            return false;
        }
        // A DIB of 32 bits a pixel, the bottom row first; all of one
        // import's within the pixels the records' bitmaps may have.
        if (m_nPlusPixels + w * h > CMetafilePictures::kMaxSourcePixels)
            return false;
        m_nPlusPixels += w * h;
        U_BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = static_cast<int32_t>(w);
        header.biHeight = static_cast<int32_t>(h);
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = U_BI_RGB;
        auto bits = std::make_shared<std::vector<char>>(sizeof header + static_cast<size_t>(w * h * 4));
        std::memcpy(bits->data(), &header, sizeof header);
        for (long long y = 0; y < h; ++y)
            std::memcpy(bits->data() + sizeof header + (h - 1 - y) * w * 4, pixels.data() + y * w,
                        static_cast<size_t>(w * 4));
        o.bits = std::move(bits);
        return true;
    }
}

std::vector<std::vector<QxOutlineVertex>> CImportEmf::PlusFigures(const std::vector<MetaPoint>& points,
                                                                  const std::vector<unsigned char>& types,
                                                                  std::vector<bool>& closed) const
{
    // A type's low three bits: 0 a figure's start, 1 a line, 3 a Bezier
    // point (three a segment); bit 0x80 closes the figure at that point.
    std::vector<std::vector<QxOutlineVertex>> figures;
    closed.clear();
    std::vector<MetaPoint> m;
    for (const MetaPoint& p : points)
        m.push_back(PlusMap(p.x, p.y));
    bool bOpen = false;
    for (size_t i = 0; i < m.size() && i < types.size(); ++i) {
        const int kind = types[i] & 7;
        if (kind == 0 || !bOpen) {
            figures.emplace_back();
            closed.push_back(false);
            QxOutlineVertex v;
            v.x = static_cast<float>(m[i].x);
            v.y = static_cast<float>(m[i].y);
            figures.back().push_back(v);
            bOpen = true;
        } else if (kind == 3 && i + 2 < m.size() && i > 0) {
            QxCubicVertices(m[i - 1], m[i], m[i + 1], m[i + 2], figures.back());
            i += 2;
        } else {
            QxOutlineVertex v;
            v.x = static_cast<float>(m[i].x);
            v.y = static_cast<float>(m[i].y);
            figures.back().push_back(v);
        }
        if (i < types.size() && (types[i] & 0x80)) {
            closed.back() = true;
            bOpen = false;
        }
    }
    return figures;
}

void CImportEmf::PlusFill(const std::vector<QxOutlineVertex>& outline, bool bColor, uint32_t brush)
{
    PlusObject solid;
    const PlusObject* pBrush = &solid;
    if (bColor) {
        solid.colors = {brush};
    } else if (const PlusObject* p = PlusObjectOf(brush, 1)) {
        pBrush = p;
    } else {
        ++m_nRefusedRecords;
        return;
    }
    if (outline.size() < 3 || !m_pShapes->Room(static_cast<long long>(outline.size())))
        return;
    if (m_bPlusDry)
        return;
    if (pBrush->brushType == 2)
        return PlusTextureFill(outline, *pBrush);
    if (pBrush->brushType == 3)
        return PlusPathGradientFill(outline, *pBrush);
    NSidedByFrame* pShape = PlusColorShape(outline, pBrush->colors.front());
    if (!pShape)
        return;
    if (pBrush->brushType == 0 || pBrush->colors.size() < 2)
        return PlusMaskByRegion(pShape);
    // A linear gradient: along the line between its ends, placed on the
    // shape's box as the gradient fills take it.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const QxOutlineVertex& v : outline) {
        left = std::min(left, double(v.x));
        right = std::max(right, double(v.x));
        top = std::min(top, double(v.y));
        bottom = std::max(bottom, double(v.y));
    }
    const double w = std::max(right - left, 1.0), h = std::max(bottom - top, 1.0);
    double m[6];   // the gradient's unit square on the stage
    const MetaPoint a = PlusMap(pBrush->from[0], pBrush->from[1]), b = PlusMap(pBrush->to[0], pBrush->to[1]);
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0.0 && dy == 0.0)
        return PlusMaskByRegion(pShape);
    const double u[6] = {dx, dy, -dy, dx, (a.x + b.x) / 2, (a.y + b.y) / 2};
    std::copy(u, u + 6, m);
    // Its stops: the preset colours, or its two colours by the blend's
    // factors at their positions.
    std::vector<std::pair<double, uint32_t>> stops;
    const PlusObject& g = *pBrush;
    if (g.blendPositions.size() >= 2) {
        for (size_t i = 0; i < g.blendPositions.size(); ++i)
            stops.emplace_back(g.blendPositions[i], PlusMix(g.colors.front(), g.colors.back(), g.blendFactors[i]));
    } else {
        for (size_t i = 0; i < g.colors.size(); ++i)
            stops.emplace_back(i < g.positions.size() ? g.positions[i] : 1.0, g.colors[i]);
    }
    // Tiled past its ends (flipped on every other period where the wrap
    // mode flips along the gradient), but clamped: the periods the shape's
    // box reaches, when they take few enough bands (else padded).
    constexpr int kMostBands = 15;
    if (g.wrap != 4) {
        double lowest = 1e300, highest = -1e300;
        for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
            const double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        const double first = std::floor(lowest + 1e-6), last = std::ceil(highest - 1e-6);
        const double periods = last - first;
        if (std::isfinite(periods) && periods > 1.0 && periods * static_cast<double>(stops.size()) <= kMostBands) {
            stops = QxStopsOverPeriods(
                stops, g.wrap == 1 || g.wrap == 3, static_cast<int>(std::fmod(first, 2.0)), static_cast<int>(periods),
                [](std::pair<double, uint32_t>& stop) -> double& { return stop.first; },
                [](const std::pair<double, uint32_t>& x, const std::pair<double, uint32_t>& y) {
                    return x.second == y.second;
                });
            // The unit square spans those periods.
            const double shift = (first + last) / 2.0 - 0.5;
            const double spanned[6] = {periods * u[0], periods * u[1], u[2], u[3], shift * u[0] + u[4],
                                       shift * u[1] + u[5]};
            std::copy(spanned, spanned + 6, m);
        }
    }
    auto* p = new CGradient;
    p->SetLinear(1);
    p->m_fScaleX = static_cast<float>(m[0] / w);
    p->m_fRotateB = static_cast<float>(m[1] / w);
    p->m_fRotateC = static_cast<float>(m[2] / h);
    p->m_fScaleY = static_cast<float>(m[3] / h);
    p->m_fTranslateX = static_cast<float>((m[4] - left) / w);
    p->m_fTranslateY = static_cast<float>((m[5] - top) / h);
    // A stop at the place of the one before (a hard edge where a period
    // begins again) goes one entry of the gradient's table further: the
    // table skips a band that does not advance.
    int lastEntry = -1;
    for (const auto& [at, c] : stops) {
        CGradientBand& band = p->NewBand();
        band.m_crColor = PlusRgb(c);
        double position = at;
        if (lastEntry >= 0 && lastEntry < 255 && static_cast<int>(255 * position) <= lastEntry)
            position = (lastEntry + 1.5) / 255.0;
        band.m_fPosition = static_cast<float>(position);
        lastEntry = std::max(lastEntry, static_cast<int>(255 * band.m_fPosition));
        band.m_nTransparency = 255 - static_cast<int>(c >> 24);
    }
    pShape->SetGradient(p);
    PlusMaskByRegion(pShape);
}

NSidedByFrame* CImportEmf::PlusColorShape(const std::vector<QxOutlineVertex>& outline, uint32_t argb)
{
    const COLORREF color = PlusRgb(argb);
    NSidedByFrame* pShape = m_pShapes->NewShape(TRUE, color, 0, color, TRUE);
    if (!pShape)
        return nullptr;
    ++m_nShapeCount;
    CMetafileShapes::AddOutline(*pShape, outline);
    PlusBodyAlpha(pShape, argb);
    return pShape;
}

std::vector<QxOutlineVertex> CImportEmf::PageOutline() const
{
    const MetaRect& b = m_Bounds;
    return QxCornerOutline({{DeviceToStage(b.left, b.top), DeviceToStage(b.right, b.top),
                             DeviceToStage(b.right, b.bottom), DeviceToStage(b.left, b.bottom)}});
}

std::vector<QxOutlineVertex> CImportEmf::NonzeroOutline(const std::vector<QxOutlineVertex>& outline)
{
    // The nonzero area as a clip of it alone, then whether it differs
    // from the even-odd one anywhere.
    MetaRegion region;
    MetaClipPath path;
    if (QxCombineClip(region, path, outline, true, U_RGN_COPY, m_nRegionBudget) != MetaClipResult::kFollowed)
        return outline;
    // Where the rules differ: nothing but slivers of the arithmetic when
    // they agree.
    MetaRegion apart = region;
    MetaClipPath apartPath = path;
    if (QxCombineClip(apart, apartPath, outline, false, U_RGN_XOR, m_nRegionBudget) != MetaClipResult::kFollowed)
        return outline;
    double area = 0.0;   // twice over
    if (apartPath) {
        // Each contour's (from a restart to the next) on its own.
        const std::vector<QxOutlineVertex>& v = *apartPath;
        for (size_t first = 0; first < v.size();) {
            size_t end = first + 1;
            while (end < v.size() && !v[end].bRestart)
                ++end;
            double twice = 0.0;
            for (size_t i = first; i < end; ++i) {
                const QxOutlineVertex& b = v[i + 1 < end ? i + 1 : first];
                twice += double(v[i].x) * b.y - double(b.x) * v[i].y;
            }
            area += std::fabs(twice);
            first = end;
        }
    } else {
        for (const MetaRect& q : apart.rects)
            area += 2 * (q.right - q.left) * (q.bottom - q.top);
    }
    if (apart.bSet && area < 1.0)
        return outline;
    if (path)
        return *path;
    return RectsOutline(region.rects);
}

void CImportEmf::PlusMaskByRegion(ShapeByFrame* pShape)
{
    if (m_Plus.region.bSet && !m_Plus.clipPath)
        m_pShapes->MaskByRegion(pShape, m_Plus.region);
}

void CImportEmf::PlusClip(const std::vector<QxOutlineVertex>& outline, int combine)
{
    // The clip combines as the EMF context's does, by the even-odd rule.
    std::swap(m_dc.region, m_Plus.region);
    std::swap(m_dc.clipPath, m_Plus.clipPath);
    const int fillMode = m_dc.fillMode;
    m_dc.fillMode = 1;
    // Replace, intersect, union, either but not both, exclude; the outline
    // less the clip is the outline where the outline and the clip differ.
    const int modes[] = {U_RGN_COPY, U_RGN_AND, U_RGN_OR, U_RGN_XOR, U_RGN_DIFF};
    const auto combineWith = [&](int mode) {
        if (outline.size() >= 3) {
            ClipToOutline(outline, mode);
        } else if (mode == U_RGN_AND || mode == U_RGN_COPY) {
            // An empty outline: nothing shows where it is the clip.
            if (mode == U_RGN_COPY)
                m_dc.clipPath = nullptr;
            m_dc.region.Combine({}, mode);
        }
    };
    if (combine == 5) {
        combineWith(U_RGN_XOR);
        combineWith(U_RGN_AND);
    } else {
        combineWith(modes[combine]);
    }
    m_dc.fillMode = fillMode;
    std::swap(m_dc.region, m_Plus.region);
    std::swap(m_dc.clipPath, m_Plus.clipPath);
    // What is drawn is masked by the area alone: the region cutting it
    // goes into the area.
    if (!PlusFoldRegion(m_Plus.region, m_Plus.clipPath))
        ++m_nClipsNotFollowed;
}

bool CImportEmf::PlusFoldRegion(MetaRegion& region, MetaClipPath& path)
{
    if (!path || !region.bSet || region.Holds(*path))
        return true;
    // The region's rectangles as contours of an outline the area is cut by.
    std::vector<std::vector<MetaPoint>> polygons;
    for (const MetaRect& q : region.rects)
        polygons.push_back({{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}});
    MetaRegion within;
    MetaClipPath cut = path;
    if (polygons.empty()) {
        path = nullptr;
        return true;
    }
    const MetaClipResult result =
        QxCombineClip(within, cut, QxCornerOutline(polygons), false, U_RGN_AND, m_nRegionBudget);
    if (result == MetaClipResult::kNotFollowed || (cut && within.bSet && !within.Holds(*cut)))
        return false;
    if (result == MetaClipResult::kBounds)
        m_bRegionsSimplified = TRUE;
    region = within;
    path = cut;
    return true;
}

void CImportEmf::PlusClipWithin(const std::vector<QxOutlineVertex>& outline, MetaRegion& region, MetaClipPath& path)
{
    region = PlusClipped() ? m_Plus.region : m_dc.region;
    path = PlusClipped() ? m_Plus.clipPath : m_dc.clipPath;
    if (!path)   // the outline masks as it is, within the region
        path = std::make_shared<const std::vector<QxOutlineVertex>>(outline);
    else
        CountClip(QxCombineClip(region, path, outline, false, U_RGN_AND, m_nRegionBudget));
    if (!PlusFoldRegion(region, path))
        ++m_nClipsNotFollowed;
}

bool CImportEmf::PlusRegionOutline(const PlusObject& r, std::vector<QxOutlineVertex>& outline,
                                   const std::vector<QxOutlineVertex>* pBounds)
{
    // Each node an area on the stage: a region of rectangles, an outline
    // within it, or neither (everything), combined as the clips are.
    struct Area
    {
        MetaRegion region;
        MetaClipPath path;
    };
    // The area as rectangles (no outline) or as one outline.
    const auto asOperand = [&](const Area& a, std::vector<MetaRect>& rects, std::vector<QxOutlineVertex>& shape) {
        rects.clear();
        shape.clear();
        if (!a.path) {
            if (a.region.bSet)
                rects = a.region.rects;
            else
                rects = {{-1e6, -1e6, 1e6, 1e6}};
            return true;
        }
        MetaRegion region = a.region;
        MetaClipPath path = a.path;
        if (!PlusFoldRegion(region, path))
            return false;
        if (!path) {
            rects = region.rects;
            return true;
        }
        shape = *path;
        return true;
    };
    bool bFollowed = true;
    const auto combine = [&](Area& a, const Area& b, int mode) {
        std::vector<MetaRect> rects;
        std::vector<QxOutlineVertex> shape;
        if (!asOperand(b, rects, shape)) {
            bFollowed = false;
            return;
        }
        const MetaClipResult result = shape.empty()
                                          ? QxCombineClip(a.region, a.path, rects, mode, m_nRegionBudget)
                                          : QxCombineClip(a.region, a.path, shape, false, mode, m_nRegionBudget);
        if (result == MetaClipResult::kNotFollowed)
            bFollowed = false;
        else if (result == MetaClipResult::kBounds)
            m_bRegionsSimplified = TRUE;
    };
    bool bInfinite = false;
    const std::function<Area(size_t, int)> area = [&](size_t index, int depth) -> Area {
        Area a;
        if (index >= r.nodes.size() || depth > 64 || !bFollowed) {
            bFollowed = false;
            return a;
        }
        const PlusObject::Node& n = r.nodes[index];
        switch (n.type) {
        case 0x10000000: {   // a rectangle, through the transforms
            const double* q = n.rect;
            Area leaf;
            leaf.path = std::make_shared<const std::vector<QxOutlineVertex>>(
                QxCornerOutline({{PlusMap(q[0], q[1]), PlusMap(q[0] + q[2], q[1]), PlusMap(q[0] + q[2], q[1] + q[3]),
                                  PlusMap(q[0], q[1] + q[3])}}));
            MetaRect rect;
            if (QxOutlineIsRect(*leaf.path, rect)) {
                a.region.bSet = true;
                a.region.rects = {rect};
                return a;
            }
            return leaf;
        }
        case 0x10000001: {   // a path's figures
            std::vector<bool> closed;
            const std::vector<std::vector<QxOutlineVertex>> figures = PlusFigures(n.points, n.types, closed);
            std::vector<const std::vector<QxOutlineVertex>*> all;
            for (const auto& f : figures)
                if (f.size() >= 3)
                    all.push_back(&f);
            if (all.empty()) {
                a.region.bSet = true;
                return a;
            }
            a.path = std::make_shared<const std::vector<QxOutlineVertex>>(
                all.size() == 1 ? *all[0] : CMetafileShapes::JoinContours(all));
            return a;
        }
        case 0x10000002:   // empty
            a.region.bSet = true;
            return a;
        case 0x10000003:   // infinite: everything, or all within the bounds given
            if (pBounds) {
                MetaRect rect;
                if (QxOutlineIsRect(*pBounds, rect)) {
                    a.region.bSet = true;
                    a.region.rects = {rect};
                } else {
                    a.path = std::make_shared<const std::vector<QxOutlineVertex>>(*pBounds);
                }
                return a;
            }
            if (depth == 0)
                bInfinite = true;
            return a;
        default:   // two nodes combined: and, or, xor, the left less the right, the right less the left
            a = area(n.left, depth + 1);
            const Area b = area(n.right, depth + 1);
            const int modes[] = {U_RGN_AND, U_RGN_OR, U_RGN_XOR, U_RGN_DIFF};
            if (n.type == 5) {
                combine(a, b, U_RGN_XOR);
                combine(a, b, U_RGN_AND);
            } else {
                combine(a, b, modes[n.type - 1]);
            }
            return a;
        }
    };
    const Area whole = area(0, 0);
    // Infinite at the top, or everything by its combinations.
    if (!bFollowed || bInfinite || (!whole.path && !whole.region.bSet))
        return false;
    std::vector<MetaRect> rects;
    outline.clear();
    if (!asOperand(whole, rects, outline))
        return false;
    if (whole.path)
        return true;
    // Several rectangles: the area they make, its contours merged where
    // they meet (else each its own, closed).
    if (rects.size() > 1) {
        MetaRegion merged;
        MetaClipPath path;
        if (QxCombineClip(merged, path, RectsOutline(rects), true, U_RGN_COPY, m_nRegionBudget)
                == MetaClipResult::kFollowed
            && path) {
            outline = *path;
            return true;
        }
    }
    outline = RectsOutline(rects);
    return true;
}

void CImportEmf::PlusTextureFill(const std::vector<QxOutlineVertex>& outline, const PlusObject& brush)
{
    // The texture's pixels through its transform and the world's onto the
    // stage: a pixel's corner, and where the next pixel along a row and
    // along a column begin.
    const double* t = brush.xf;
    const auto toStage = [&](double u, double v) {
        return PlusMap(t[0] * u + t[2] * v + t[4], t[1] * u + t[3] * v + t[5]);
    };
    const MetaPoint o = toStage(0, 0), pu = toStage(1, 0), pv = toStage(0, 1);
    const double ux = pu.x - o.x, uy = pu.y - o.y, vx = pv.x - o.x, vy = pv.y - o.y;
    const double det = ux * vy - uy * vx;
    if (!(std::fabs(det) > 1e-9))
        return;
    // The outline's bounds in the texture's pixels.
    double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
    const auto take = [&](double x, double y) {
        const double dx = x - o.x, dy = y - o.y;
        const double u = (dx * vy - dy * vx) / det, v = (ux * dy - uy * dx) / det;
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
    };
    for (const QxOutlineVertex& q : outline) {
        take(q.x, q.y);
        if (q.bCurve)
            take(q.cx, q.cy);
    }
    u0 = std::floor(u0);
    v0 = std::floor(v0);
    u1 = std::ceil(u1);
    v1 = std::ceil(v1);
    const double cols = u1 - u0, rows = v1 - v0;
    // Within the pixels of one picture and of the import's.
    if (!(cols >= 1 && rows >= 1) || cols * rows > static_cast<double>(CMetafilePictures::kMaxImagePixels)
        || m_nPlusPixels + static_cast<long long>(cols * rows) > CMetafilePictures::kMaxSourcePixels) {
        ++m_nUnsupportedRecords;
        return;
    }
    m_nPlusPixels += static_cast<long long>(cols * rows);
    const auto* head = reinterpret_cast<const U_BITMAPINFOHEADER*>(brush.bits->data());
    const long long w = head->biWidth, h = head->biHeight;
    const char* src = brush.bits->data() + sizeof(U_BITMAPINFOHEADER);
    const long long W = static_cast<long long>(cols), H = static_cast<long long>(rows);
    // The texture repeated over the bounds, every other copy flipped where
    // the wrap mode says, or once (clamped) with nothing around it.
    auto bits = std::make_shared<std::vector<char>>(sizeof(U_BITMAPINFOHEADER) + static_cast<size_t>(W * H * 4), 0);
    U_BITMAPINFOHEADER header = *head;
    header.biWidth = static_cast<int32_t>(W);
    header.biHeight = static_cast<int32_t>(H);
    std::memcpy(bits->data(), &header, sizeof header);
    const bool bFlipX = brush.wrap == 1 || brush.wrap == 3, bFlipY = brush.wrap == 2 || brush.wrap == 3;
    const auto place = [](long long p, long long n, bool bFlip) {
        const long long tile = p >= 0 ? p / n : -((-p - 1) / n) - 1;
        const long long at = p - tile * n;
        return bFlip && (tile & 1) ? n - 1 - at : at;
    };
    for (long long y = 0; y < H; ++y) {
        const long long v = static_cast<long long>(v0) + y;
        if (brush.wrap == 4 && (v < 0 || v >= h))
            continue;
        const long long sy = place(v, h, bFlipY);
        char* row = bits->data() + sizeof header + (H - 1 - y) * W * 4;
        for (long long x = 0; x < W; ++x) {
            const long long u = static_cast<long long>(u0) + x;
            if (brush.wrap == 4 && (u < 0 || u >= w))
                continue;
            std::memcpy(row + x * 4, src + ((h - 1 - sy) * w + place(u, w, bFlipX)) * 4, 4);
        }
    }
    MetaPicture picture;
    picture.pInfo = bits->data();
    picture.cbInfo = sizeof header;
    picture.pBits = bits->data() + sizeof header;
    picture.cbBits = bits->size() - sizeof header;
    picture.srcWidth = W;
    picture.srcHeight = H;
    picture.corner = toStage(u0, v0);
    picture.across = toStage(u1, v0);
    picture.down = toStage(u0, v1);
    picture.opposite = toStage(u1, v1);
    picture.bSourceAlpha = brush.bAlpha || brush.wrap == 4 ? TRUE : FALSE;
    MetaRegion region;
    MetaClipPath path;
    PlusClipWithin(outline, region, path);
    ++m_nRasterRecords;
    ++m_nShapeCount;
    m_pPictures->Place(picture, region, path);
}

void CImportEmf::PlusPathGradientFill(const std::vector<QxOutlineVertex>& outline, const PlusObject& brush)
{
    // The colour at a position from the boundary (0) to the centre (1):
    // between the preset colours about it, or the surrounding and the
    // centre colour by the blend's share there.
    const auto between = [](const std::vector<double>& at, double t, size_t& i) {
        i = 0;
        while (i + 2 < at.size() && at[i + 1] < t)
            ++i;
        const double span = at[i + 1] - at[i];
        return span > 0 ? std::clamp((t - at[i]) / span, 0.0, 1.0) : 1.0;
    };
    // The surrounding colour is the boundary's where it is at (edge).
    const auto colourAt = [&](double t, uint32_t edge) {
        size_t i = 0;
        if (brush.blendPositions.size() >= 2) {
            const double f = between(brush.blendPositions, t, i);
            const double share = brush.blendFactors[i] + (brush.blendFactors[i + 1] - brush.blendFactors[i]) * f;
            return PlusMix(edge, brush.centreColor, share);
        }
        if (!brush.bPreset)
            return PlusMix(edge, brush.centreColor, t);
        const double f = between(brush.positions, t, i);
        return PlusMix(brush.colors[i], brush.colors[i + 1], f);
    };
    // A colour at each of the boundary's points (the last one given for
    // the points after): the rings are then wedges from the centre, a few
    // to each side, each in the colour between its side's ends.
    const auto surroundAt = [&](size_t i) { return brush.surround[std::min(i, brush.surround.size() - 1)]; };
    bool bPerPoint = false;
    for (size_t i = 1; i < brush.surround.size() && i < brush.boundary.size() && !brush.bPreset; ++i)
        bPerPoint = bPerPoint || brush.surround[i] != brush.surround[0];
    // As many rings as the colours' steps need, 32 at most (16 of wedges).
    std::vector<uint32_t> ends = brush.colors;
    if (bPerPoint)
        for (uint32_t c : brush.surround)
            ends.insert(ends.end(), {c, brush.centreColor});
    int steps = 1;
    for (size_t i = 1; i < ends.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            steps = std::max(steps, std::abs(static_cast<int>(ends[i] >> shift & 0xFF)
                                             - static_cast<int>(ends[i - 1] >> shift & 0xFF)));
    const int rings = std::clamp(steps / 8, 2, bPerPoint ? 16 : 32);
    // With focus scales the rings end at the boundary scaled by them about
    // the centre, which is all the centre colour.
    const bool bFocus = brush.focus[0] > 0.0 || brush.focus[1] > 0.0;
    // The boundary's bounds in world units, the size of a tile.
    double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
    for (const MetaPoint& p : brush.boundary) {
        bx0 = std::min(bx0, p.x);
        bx1 = std::max(bx1, p.x);
        by0 = std::min(by0, p.y);
        by1 = std::max(by1, p.y);
    }
    const double bw = bx1 - bx0, bh = by1 - by0;
    if (!(bw > 0 && bh > 0))
        return;
    // The tiles over the outline's bounds (in world units) but where the
    // gradient is clamped: one (and one where more than 16 would be
    // needed, each of as many shapes as rings).
    long long i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    if (brush.wrap != 4) {
        const MetaPoint o = PlusMap(0, 0), px = PlusMap(1, 0), py = PlusMap(0, 1);
        const double ax = px.x - o.x, ay = px.y - o.y, cx = py.x - o.x, cy = py.y - o.y, det = ax * cy - ay * cx;
        if (std::fabs(det) > 1e-12) {
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const QxOutlineVertex& q : outline) {
                const double dx = q.x - o.x, dy = q.y - o.y;
                const double x = (dx * cy - dy * cx) / det, y = (ax * dy - ay * dx) / det;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            i0 = static_cast<long long>(std::floor((x0 - bx0) / bw));
            i1 = static_cast<long long>(std::ceil((x1 - bx0) / bw)) - 1;
            j0 = static_cast<long long>(std::floor((y0 - by0) / bh));
            j1 = static_cast<long long>(std::ceil((y1 - by0) / bh)) - 1;
            if (i1 < i0 || j1 < j0 || (i1 - i0 + 1) * (j1 - j0 + 1) > 16)
                i0 = i1 = j0 = j1 = 0;
        }
    }
    // Whether the outline is the boundary itself: the rings then cover it
    // without a mask.
    std::vector<bool> closed;
    const std::vector<std::vector<QxOutlineVertex>> own = PlusFigures(brush.boundary, brush.boundaryTypes, closed);
    bool bSame = i0 == 0 && i1 == 0 && j0 == 0 && j1 == 0 && !PlusClipped() && !m_dc.clipPath && own.size() == 1;
    if (bSame) {
        // The same corners, in either order, with the closing one or not.
        std::vector<std::pair<float, float>> a, b;
        for (const QxOutlineVertex& q : own.front())
            a.emplace_back(q.x, q.y);
        for (const QxOutlineVertex& q : outline)
            b.emplace_back(q.x, q.y);
        for (auto* v : {&a, &b}) {
            if (v->size() > 1 && v->front() == v->back())
                v->pop_back();
            std::sort(v->begin(), v->end());
        }
        bSame = a == b;
    }
    MetaRegion region;
    MetaClipPath path;
    if (!bSame) {
        PlusClipWithin(outline, region, path);
        m_pShapes->SetClipPath(path);
    }
    // What is drawn after the rings is under the clip again.
    struct Restore
    {
        CImportEmf& emf;
        bool bMasked;
        ~Restore()
        {
            if (bMasked)
                emf.m_pShapes->SetClipPath(emf.PlusClipped() ? emf.m_Plus.clipPath : emf.m_dc.clipPath);
        }
    } restore{*this, !bSame};
    for (long long j = j0; j <= j1; ++j)
        for (long long i = i0; i <= i1; ++i) {
            // The tile's copy of the boundary, flipped on every other tile
            // where the wrap mode says.
            const bool bFlipX = (brush.wrap == 1 || brush.wrap == 3) && (i & 1);
            const bool bFlipY = (brush.wrap == 2 || brush.wrap == 3) && (j & 1);
            const auto tile = [&](double x, double y) {
                return MetaPoint{(bFlipX ? bx0 + bx1 - x : x) + i * bw, (bFlipY ? by0 + by1 - y : y) + j * bh};
            };
            const MetaPoint c = tile(brush.centre[0], brush.centre[1]);
            for (int k = 0; k < rings + (bFocus ? 1 : 0); ++k) {
                const double f = static_cast<double>(k) / rings;
                const double sx = 1.0 - f * (1.0 - brush.focus[0]), sy = 1.0 - f * (1.0 - brush.focus[1]);
                const double t = k == rings ? 1.0 : (k + 0.5) / rings;
                std::vector<MetaPoint> points;
                for (const MetaPoint& p : brush.boundary) {
                    const MetaPoint q = tile(p.x, p.y);
                    points.push_back({c.x + sx * (q.x - c.x), c.y + sy * (q.y - c.y)});
                }
                if (bPerPoint) {
                    size_t n = points.size();
                    if (n > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
                        --n;
                    const size_t parts = std::clamp<size_t>(32 / std::max<size_t>(n, 1), 1, 8);
                    const MetaPoint mc = PlusMap(c.x, c.y);
                    for (size_t j = 0; j < n; ++j)
                        for (size_t r = 0; r < parts; ++r) {
                            const MetaPoint &p0 = points[j], &p1 = points[(j + 1) % n];
                            const auto along = [&](double u) {
                                return PlusMap(p0.x + (p1.x - p0.x) * u, p0.y + (p1.y - p0.y) * u);
                            };
                            const double u0 = static_cast<double>(r) / parts, u1 = static_cast<double>(r + 1) / parts;
                            if (!m_pShapes->Room(3))
                                return;
                            const uint32_t edge = PlusMix(surroundAt(j), surroundAt((j + 1) % n), (u0 + u1) / 2);
                            NSidedByFrame* pWedge =
                                PlusColorShape(QxCornerOutline({{mc, along(u0), along(u1)}}), colourAt(t, edge));
                            if (!pWedge)
                                return;
                            if (region.bSet && !path)
                                m_pShapes->MaskByRegion(pWedge, region);
                        }
                    continue;
                }
                std::vector<bool> ringClosed;
                const std::vector<std::vector<QxOutlineVertex>> figures =
                    PlusFigures(points, brush.boundaryTypes, ringClosed);
                std::vector<const std::vector<QxOutlineVertex>*> all;
                for (const auto& f : figures)
                    if (f.size() >= 3)
                        all.push_back(&f);
                if (all.empty())
                    return;
                const std::vector<QxOutlineVertex> ring =
                    all.size() == 1 ? *all[0] : CMetafileShapes::JoinContours(all);
                if (!m_pShapes->Room(static_cast<long long>(ring.size())))
                    return;
                NSidedByFrame* pShape = PlusColorShape(ring, colourAt(t, brush.surround.front()));
                if (!pShape)
                    return;
                if (region.bSet && !path)
                    m_pShapes->MaskByRegion(pShape, region);
            }
        }
}

void CImportEmf::PlusDrawLine(const std::vector<QxOutlineVertex>& outline, bool bClosed, int pen)
{
    const PlusObject* pPen = pen >= 0 ? PlusObjectOf(static_cast<size_t>(pen), 2) : nullptr;
    if (!pPen) {
        ++m_nRefusedRecords;
        return;
    }
    if (outline.size() < 2 || !m_pShapes->Room(static_cast<long long>(outline.size())))
        return;
    if (m_bPlusDry)
        return;
    const PlusObject& o = *pPen;
    // The width in world units goes through the transforms; in another
    // unit, only through the page's.
    const double width = o.unit == 0 ? o.width * PlusScale() : o.width * PlusUnitPixels(o.unit, m_dPlusDpi) * m_dScale;
    const int thickness = width < 2000.0 ? std::max(1, static_cast<int>(width + 0.5)) : 2000;
    const uint32_t argb = o.colors.front();
    const COLORREF color = RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
    // Its dashes, in its widths (a line thinner than one unit dashes as one
    // of one unit), in place of the EMF pen's.
    std::vector<double> dashes;
    for (double d : o.dashes)
        dashes.push_back(d * std::max(1.0, width));
    const auto emfDashes = m_pShapes->DashSource();
    m_pShapes->SetDashSource([&dashes] { return dashes; });
    NSidedByFrame* pShape = m_pShapes->NewShape(bClosed ? TRUE : FALSE, m_crLineBody, thickness, color, FALSE);
    m_pShapes->SetDashSource(emfDashes);
    if (!pShape)
        return;
    ++m_nShapeCount;
    CMetafileShapes::AddOutline(*pShape, outline);
    if ((argb >> 24) < 255)
        pShape->SetBorderTransparency(255 - static_cast<int>(argb >> 24));
    PlusMaskByRegion(pShape);
}

void CImportEmf::PlusImage(int image, const double src[4], const MetaPoint& corner, const MetaPoint& across,
                           const MetaPoint& down)
{
    const PlusObject* pImage = PlusObjectOf(static_cast<size_t>(image), 5);
    if (!pImage) {
        ++m_nRefusedRecords;
        return;
    }
    if (m_bPlusDry)
        return;
    const PlusObject& o = *pImage;
    if (o.metafile)
        return PlusMetafileImage(o, src, corner, across, down);
    MetaPicture picture;
    picture.pInfo = o.bits->data();
    picture.cbInfo = sizeof(U_BITMAPINFOHEADER);
    picture.pBits = o.bits->data() + sizeof(U_BITMAPINFOHEADER);
    picture.cbBits = o.bits->size() - sizeof(U_BITMAPINFOHEADER);
    picture.srcX = std::llround(src[0]);
    picture.srcY = std::llround(src[1]);
    picture.srcWidth = std::llround(src[2]);
    picture.srcHeight = std::llround(src[3]);
    picture.corner = corner;
    picture.across = across;
    picture.down = down;
    picture.opposite = {across.x + down.x - corner.x, across.y + down.y - corner.y};
    picture.bSourceAlpha = o.bAlpha ? TRUE : FALSE;
    ++m_nRasterRecords;
    ++m_nShapeCount;
    if (PlusClipped())
        m_pPictures->Place(picture, m_Plus.region, m_Plus.clipPath);
    else
        m_pPictures->Place(picture, m_dc.region, m_dc.clipPath);
}

bool CImportEmf::PlusFont(const PlusObject& f, const double world[6], MetaObject& o, double& em) const
{
    const double* w = world;
    const double det = std::sqrt(std::fabs(w[0] * w[3] - w[1] * w[2]));
    em = f.unit == 0 ? f.emSize * (det * PlusUnitPixels(m_Plus.pageUnit, m_dPlusDpi) * m_Plus.pageScale * m_dScale)
                     : f.emSize * PlusUnitPixels(f.unit, m_dPlusDpi) * det * m_Plus.pageScale * m_dScale;
    if (!(em > 0.0 && em < 2000.0))
        return false;
    o.kind = 6;
    o.fontHeight = -static_cast<int>(std::lround(em));
    o.weight = f.weight;
    o.italic = f.bItalic ? 1 : 0;
    o.face = f.face;
    if (w[1] != 0.0 || w[2] != 0.0)
        o.escapement = static_cast<int>(std::lround(std::atan2(-w[1], w[0]) * 1800.0 / 3.14159265358979323846));
    return true;
}

bool CImportEmf::PlusTextObjects(int font, bool bColor, uint32_t brush, const PlusObject*& pFont, uint32_t& argb)
{
    pFont = PlusObjectOf(static_cast<size_t>(font), 6);
    const PlusObject* pBrush = bColor ? nullptr : PlusObjectOf(brush, 1);
    if (!pFont || (!bColor && !pBrush)) {
        ++m_nRefusedRecords;
        return false;
    }
    if (m_bPlusDry)
        return false;
    argb = bColor ? brush : pBrush->colors.front();
    return true;
}

void CImportEmf::PlusString(int font, bool bColor, uint32_t brush, const char* text, size_t count,
                            const double rect[4])
{
    if (count == 0)
        return;
    const PlusObject* pFont = nullptr;
    uint32_t argb = 0;
    if (!PlusTextObjects(font, bColor, brush, pFont, argb))
        return;
    std::vector<uint16_t> units(count);
    std::memcpy(units.data(), text, 2 * count);
    const std::string utf8 = QxUtf8OfUtf16(units.data(), units.size());
    MetaObject o;
    double em = 0.0;
    if (!PlusFont(*pFont, m_Plus.world, o, em))
        return;
    // The layout rectangle's top left: the first line's top, its base line
    // an ascent below.
    const MetaPoint at = PlusMap(rect[0], rect[1]);
    ++m_nShapeCount;
    ShapeByFrame* pText = m_pShapes->AddText(utf8, at.x, at.y, em, o, RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF),
                                             0, 0.905 * em);
    if (pText && (argb >> 24) < 255)
        pText->SetBodyTransparency(255 - static_cast<int>(argb >> 24));
    if (pText)
        PlusMaskByRegion(pText);
}

void CImportEmf::PlusDriverString(int font, bool bColor, uint32_t brush, uint32_t options, const char* text,
                                  const char* positions, size_t count, const double* matrix)
{
    const PlusObject* pFont = nullptr;
    uint32_t argb = 0;
    if (!PlusTextObjects(font, bColor, brush, pFont, argb))
        return;
    // Without flag CmapLookup the glyphs are the font's glyph indices.
    if (!(options & 1))
        return PlusGlyphs(*pFont, argb, text, positions, count, (options & 4) != 0, matrix);
    // The matrix turns the glyphs and their positions before the world
    // transform.
    double world[6];
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    PlusThen(matrix ? matrix : identity, m_Plus.world, world);
    MetaObject o;
    double em = 0.0;
    if (!PlusFont(*pFont, world, o, em))
        return;
    // With flag RealizedAdvance the glyphs follow the first one as the
    // font spaces them: one text there.
    std::vector<uint16_t> units(count);
    std::memcpy(units.data(), text, 2 * count);
    const bool bAdvance = (options & 4) != 0;
    for (size_t i = 0; i < (bAdvance ? std::min<size_t>(count, 1) : count); ++i) {
        const uint16_t unit = Read<uint16_t>(text + 2 * i);
        double x = Read<float>(positions + 8 * i), y = Read<float>(positions + 8 * i + 4);
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) {
            ++m_nRefusedRecords;
            return;
        }
        if (!bAdvance && (unit == ' ' || (unit >= 0xD800 && unit < 0xE000)))
            continue;
        if (matrix) {
            const double tx = matrix[0] * x + matrix[2] * y + matrix[4], ty = matrix[1] * x + matrix[3] * y + matrix[5];
            x = tx;
            y = ty;
        }
        // Each glyph's position is its base line's left end.
        const MetaPoint at = PlusMap(x, y);
        ++m_nShapeCount;
        const std::string utf8 = bAdvance ? QxUtf8OfUtf16(units.data(), units.size()) : QxUtf8OfUtf16(&unit, 1);
        ShapeByFrame* pText = m_pShapes->AddText(utf8, at.x, at.y, em, o,
                                                 RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF), 0, 0.0);
        if (pText && (argb >> 24) < 255)
            pText->SetBodyTransparency(255 - static_cast<int>(argb >> 24));
        if (pText)
            PlusMaskByRegion(pText);
    }
}

void CImportEmf::PlusGlyphs(const PlusObject& f, uint32_t argb, const char* glyphs, const char* positions, size_t count,
                            bool bAdvance, const double* matrix)
{
    // The face at 1,000 units to the em; the em in world units.
    constexpr double kEm = 1000.0;
    LOGFONT lf{};
    lf.lfHeight = -static_cast<LONG>(kEm);
    lf.lfWeight = f.weight;
    lf.lfItalic = f.bItalic ? 1 : 0;
    std::strncpy(lf.lfFaceName, f.face.c_str(), LF_FACESIZE - 1);
    COutlineFont face;
    const double em = f.unit == 0 ? f.emSize
                                  : f.emSize * PlusUnitPixels(f.unit, m_dPlusDpi)
                                        / (PlusUnitPixels(m_Plus.pageUnit, m_dPlusDpi) * m_Plus.pageScale);
    if (!face.CreateFontIndirect(&lf) || !(em > 0.0 && em < 1e5)) {
        ++m_nUnsupportedRecords;
        return;
    }
    // With flag RealizedAdvance each glyph after the first goes where the
    // one before it ends.
    double x = 0.0, y = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t glyph = Read<uint16_t>(glyphs + 2 * i);
        if (!bAdvance || i == 0) {
            x = Read<float>(positions + 8 * i);
            y = Read<float>(positions + 8 * i + 4);
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e7 || std::fabs(y) > 1e7) {
                ++m_nRefusedRecords;
                return;
            }
        }
        GLYPHMETRICS gm{};
        const DWORD size = face.GetGlyphOutline(glyph, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, 0, nullptr, nullptr);
        if (size == GDI_ERROR) {
            ++m_nUnsupportedRecords;
            continue;
        }
        std::vector<unsigned char> native(size);
        if (size > 0 && face.GetGlyphOutline(glyph, GGO_NATIVE | GGO_GLYPH_INDEX, &gm, size, native.data(), nullptr)
                            == GDI_ERROR)
            continue;
        // Font units (y up) from the glyph's origin on its base line.
        const double k = em / kEm, ox = x, oy = y;
        const auto map = [&](double u, double v) {
            double px = ox + u * k, py = oy - v * k;
            if (matrix) {
                const double tx = matrix[0] * px + matrix[2] * py + matrix[4];
                py = matrix[1] * px + matrix[3] * py + matrix[5];
                px = tx;
            }
            return PlusMap(px, py);
        };
        const std::vector<std::vector<QxOutlineVertex>> contours = QxNativeGlyphContours(native, map);
        x += gm.gmCellIncX * k;
        if (contours.empty())
            continue;
        std::vector<const std::vector<QxOutlineVertex>*> all;
        for (const auto& c : contours)
            all.push_back(&c);
        PlusFill(all.size() == 1 ? contours.front() : CMetafileShapes::JoinContours(all), true, argb);
    }
}

void CImportEmf::EndPlusStretch()
{
    if (m_PlusFills.empty() && m_PlusLines.empty())
        return;
    const std::vector<ShapeByFrame*>& made = m_pShapes->Made();
    for (size_t i = m_nPlusFirstMade; i < made.size(); ++i) {
        ShapeByFrame* pShape = made[i];
        if (!pShape || pShape->IsMask())
            continue;
        if (const auto it = m_PlusFills.find(pShape->GetBodyColor()); pShape->IsFilled() && it != m_PlusFills.end())
            pShape->SetBodyTransparency(255 - it->second);
        if (const auto it = m_PlusLines.find(pShape->GetBorderColor());
            pShape->GetBorderThickness() != 0 && it != m_PlusLines.end())
            pShape->SetBorderTransparency(255 - it->second);
    }
    m_PlusFills.clear();
    m_PlusLines.clear();
}

const MetaObject* CImportEmf::Palette() const
{
    return QxMetaObjectOf(m_Objects, m_dc.curPalette, 5);
}

void CImportEmf::CreatePalette(const char* record, size_t nSize)
{
    const uint32_t index = Read<uint32_t>(record + offsetof(U_EMRCREATEPALETTE, ihPal));
    if (!IsTableIndex(index))
        return;
    const size_t at = offsetof(U_EMRCREATEPALETTE, lgpl);
    const uint16_t count = Read<uint16_t>(record + at + 2);
    const size_t entriesAt = at + 4;
    if (!Fits(nSize, entriesAt, count, 4)) {
        ++m_nRefusedRecords;
        return;
    }
    MetaObject& o = m_Objects[index];
    o = MetaObject();
    o.kind = 5;
    for (uint16_t i = 0; i < count; ++i)
        o.palette.push_back(EmfPaletteEntry(record + entriesAt + 4 * i));
}

void CImportEmf::SetPaletteEntries(const char* record, size_t nSize)
{
    const auto r = Read<U_EMRSETPALETTEENTRIES>(record);
    const size_t entriesAt = offsetof(U_EMRSETPALETTEENTRIES, aPalEntries);
    if (!Fits(nSize, entriesAt, r.cEntries, 4)) {
        ++m_nRefusedRecords;
        return;
    }
    if (!IsTableIndex(r.ihPal) || m_Objects[r.ihPal].kind != 5)
        return;
    std::vector<COLORREF>& palette = m_Objects[r.ihPal].palette;
    for (uint32_t i = 0; i < r.cEntries && static_cast<unsigned long long>(r.iStart) + i < palette.size(); ++i)
        palette[r.iStart + i] = EmfPaletteEntry(record + entriesAt + 4ull * i);
}

bool CImportEmf::MappingFlips() const
{
    const MetaPoint o = m_dc.map.ToDevice(0.0, 0.0);
    const MetaPoint x = m_dc.map.ToDevice(1.0, 0.0);
    const MetaPoint y = m_dc.map.ToDevice(0.0, 1.0);
    return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x) < 0.0;
}

void CImportEmf::AddArcRecord(uint32_t type, const char* record)
{
    // The arc's direction is the one the screen shows.
    const bool bFlips = MappingFlips();
    std::vector<MetaPoint> beziers;
    MetaPoint centre{};
    if (type == U_EMR_ANGLEARC) {
        const auto r = Read<U_EMRANGLEARC>(record);
        const double sign = bFlips ? -1.0 : 1.0;
        beziers = QxAngleArcBeziers(r.ptlCenter.x, r.ptlCenter.y, std::min<uint32_t>(r.nRadius, 1u << 30),
                                    sign * r.eStartAngle, sign * r.eSweepAngle);
    } else if (type == U_EMR_ROUNDRECT) {
        const auto r = Read<U_EMRROUNDRECT>(record);
        if ((r.szlCorner.cx == 0 || r.szlCorner.cy == 0) && !m_bInPath) {
            // Corners of no size: the plain rectangle.
            AddRectangle(r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom);
            return;
        }
        beziers = QxRoundRectBeziers(r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom,
                                     r.szlCorner.cx, r.szlCorner.cy);
    } else {
        const auto r = Read<U_EMRARC>(record);
        beziers = QxArcBeziers(r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom,
                               {static_cast<double>(r.ptlStart.x), static_cast<double>(r.ptlStart.y)},
                               {static_cast<double>(r.ptlEnd.x), static_cast<double>(r.ptlEnd.y)},
                               m_dc.bClockwise != bFlips);
        centre = Map((static_cast<double>(r.rclBox.left) + r.rclBox.right) / 2.0,
                     (static_cast<double>(r.rclBox.top) + r.rclBox.bottom) / 2.0);
    }
    if (beziers.size() < 4)
        return;
    for (MetaPoint& p : beziers)
        p = Map(p.x, p.y);
    const std::vector<MetaPoint> rest(beziers.begin() + 1, beziers.end());
    const bool bFromCurrent = type == U_EMR_ARCTO || type == U_EMR_ANGLEARC;
    if (m_bInPath) {
        if (bFromCurrent) {
            PathLines({beziers.front()}, TRUE);
            PathCurves(rest, TRUE);
        } else if (type == U_EMR_PIE) {
            StartFigure(centre);
            PathLines({beziers.front()}, TRUE);
            PathCurves(rest, TRUE);
        } else {
            PathCurves(beziers, FALSE);
        }
        if (type == U_EMR_CHORD || type == U_EMR_PIE || type == U_EMR_ROUNDRECT) {
            m_Figures.back().bClosed = true;
            m_bFigureOpen = false;
        }
        return;
    }
    std::vector<QxOutlineVertex> vertices = QxBezierOutline(beziers);
    switch (type) {
    case U_EMR_ARCTO:
    case U_EMR_ANGLEARC: {
        QxOutlineVertex from;
        from.x = m_fCurX;
        from.y = m_fCurY;
        vertices.insert(vertices.begin(), from);
        m_fCurX = static_cast<float>(beziers.back().x);
        m_fCurY = static_cast<float>(beziers.back().y);
        AddOutlineShape(vertices, FALSE);
        break;
    }
    case U_EMR_ARC:
        AddOutlineShape(vertices, FALSE);
        break;
    case U_EMR_PIE: {
        QxOutlineVertex c;
        c.x = static_cast<float>(centre.x);
        c.y = static_cast<float>(centre.y);
        vertices.insert(vertices.begin(), c);
        AddOutlineShape(vertices, TRUE);
        break;
    }
    case U_EMR_ROUNDRECT:
        // The last corner ends where the outline starts.
        vertices.erase(vertices.begin());
        AddOutlineShape(vertices, TRUE);
        break;
    default:   // the chord: closed by the line from its end to its start
        AddOutlineShape(vertices, TRUE);
        break;
    }
}

void CImportEmf::AddOutlineShape(const std::vector<QxOutlineVertex>& vertices, BOOL bClosed)
{
    for (const MetaPiece& piece : QxClipPieces(vertices, bClosed != FALSE, m_dc.region)) {
        if (piece.vertices.size() < 2 || !m_pShapes->Room(static_cast<long long>(piece.vertices.size())))
            continue;
        // The border of a closed outline cut in runs: none without a pen.
        const int runWidth = bClosed ? PenWidth(0) : PenWidth(1);
        if (!piece.bClosed && runWidth == 0)
            continue;
        NSidedByFrame* pShape =
            piece.bClosed ? NewShape(TRUE, BrushColor(), piece.bBorder ? PenWidth(0) : 0, PenColor(),
                                     piece.bFill && BrushFills(), TRUE)
                          : NewShape(FALSE, m_crLineBody, runWidth, PenColor(), FALSE, TRUE);
        if (pShape)
            CMetafileShapes::AddOutline(*pShape, piece.vertices);
    }
}

void CImportEmf::SetHeader(const char* record)
{
    const auto bounds = Read<U_RECTL>(record + offsetof(U_EMRHEADER, rclBounds));
    const double width = static_cast<double>(bounds.right) - static_cast<double>(bounds.left);
    const double height = static_cast<double>(bounds.bottom) - static_cast<double>(bounds.top);
    m_Bounds = {static_cast<double>(bounds.left), static_cast<double>(bounds.top), static_cast<double>(bounds.right),
                static_cast<double>(bounds.bottom)};
    m_dScale = m_pNest ? m_pNest->LengthScale() : width > 1000.0 ? 1000.0 / width : 1.0;
    // Coordinates are kept within 2,000 units: a drawing that would stand
    // taller is brought to that height whole, so that it keeps its shape
    // rather than being flattened against the limit.
    if (!m_pNest && height * m_dScale > 2000.0)
        m_dScale = 2000.0 / height;
    // The reference device's resolution, for the metric and English modes.
    const auto device = Read<U_SIZEL>(record + offsetof(U_EMRHEADER, szlDevice));
    const auto mm = Read<U_SIZEL>(record + offsetof(U_EMRHEADER, szlMillimeters));
    if (device.cx > 0 && mm.cx > 0)
        m_dc.map.unitsPerMm = static_cast<double>(device.cx) / mm.cx;
}

BOOL CImportEmf::IsTableIndex(unsigned int index)
{
    if (index < static_cast<unsigned int>(kObjectCount))
        return TRUE;
    ++m_nRefusedRecords;
    return FALSE;
}

void CImportEmf::CreatePen(const char* record, size_t nSize, BOOL bExtended)
{
    uint32_t index = 0, style = 0, width = 0;
    bool bCosmetic = false;
    U_COLORREF color{};
    std::vector<double> userDashes;
    if (bExtended) {
        const auto r = Read<U_EMREXTCREATEPEN>(record);
        index = r.ihPen;
        // Geometric pens carry their end-cap, join and type in the upper
        // bits; the line's own style is in the lowest ones.
        style = r.elp.elpPenStyle & U_PS_STYLE_MASK;
        width = r.elp.elpWidth;
        bCosmetic = (r.elp.elpPenStyle & U_PS_GEOMETRIC) == 0;
        color = r.elp.elpColor;
        // A pattern of the pen's own: its lengths (logical units) after
        // the pen.
        const size_t entriesAt = offsetof(U_EMREXTCREATEPEN, elp) + offsetof(U_EXTLOGPEN, elpStyleEntry);
        if (style == U_PS_USERSTYLE && r.elp.elpNumEntries <= 64
            && Fits(nSize, entriesAt, r.elp.elpNumEntries, sizeof(uint32_t)))
            for (uint32_t i = 0; i < r.elp.elpNumEntries; ++i)
                userDashes.push_back(Read<uint32_t>(record + entriesAt + 4 * i));
    } else {
        const auto r = Read<U_EMRCREATEPEN>(record);
        index = r.ihPen;
        style = r.lopn.lopnStyle;
        width = static_cast<uint32_t>(std::max<int16_t>(r.lopn.lopnWidth.x, 0));
        color = r.lopn.lopnColor;
    }
    if (!IsTableIndex(index))
        return;
    MetaObject& o = m_Objects[index];
    o.kind = 1;
    o.paletteIndex = -1;
    if (style == U_PS_NULL) {
        o.red = o.green = o.blue = 0;
        o.width = 0;
        return;
    }
    // A width of 0 (and every cosmetic pen) is the thinnest line; dashed
    // and dotted lines are drawn in their pattern.
    EmfSetColor(o, color);
    o.width = bCosmetic || width == 0 ? -1 : static_cast<int>(std::min<uint32_t>(width, 100000));
    QxSetPenDashes(o, style, bCosmetic, bExtended != FALSE, width);
    if (!userDashes.empty()) {
        o.dashes = userDashes;
        o.bDeviceDashes = bCosmetic;
    }
}

double CImportEmf::StageLength(double length, bool bDevice) const
{
    return length * (bDevice ? 1.0 : m_dc.map.LengthScale()) * m_dScale;
}

std::vector<double> CImportEmf::PenDashes() const
{
    // Inside a path bracket the figures are drawn when the path is.
    const MetaObject* pPen = m_dc.sel.pen.get();
    std::vector<double> dashes;
    if (pPen && !m_bInPath)
        for (double d : pPen->dashes)
            dashes.push_back(StageLength(d, pPen->bDeviceDashes));
    return dashes;
}

void CImportEmf::CreateBrush(const char* record)
{
    const auto r = Read<U_EMRCREATEBRUSHINDIRECT>(record);
    if (!IsTableIndex(r.ihBrush))
        return;
    MetaObject& o = m_Objects[r.ihBrush];
    o.kind = 2;
    o.paletteIndex = -1;
    if (r.lb.lbStyle == 0 || r.lb.lbStyle == 2) {
        EmfSetColor(o, r.lb.lbColor);
        o.filled = 1;
    } else {
        const int level = r.lb.lbStyle == 1 ? 0 : 255;
        o.red = o.green = o.blue = level;
        o.filled = 0;
    }
}

void CImportEmf::SelectObject(const char* record)
{
    const uint32_t index = Read<U_EMRSELECTOBJECT>(record).ihObject;
    if (index & U_STOCK_OBJECT) {
        const uint32_t stock = index & ~U_STOCK_OBJECT;
        if (stock >= std::size(kStock))
            return;
        // The stock brush and the stock pen each keep a slot of their own,
        // so that selecting one does not take the other away.
        const StockObject& s = kStock[stock];
        const int slot = s.kind == 2 ? kStockBrushSlot : kStockPenSlot;
        MetaObject& o = m_Objects[slot];
        o.kind = s.kind;
        o.paletteIndex = -1;
        o.red = o.green = o.blue = s.level;
        if (s.kind == 2) {
            o.filled = s.fillOrWidth;
            m_nCurBrush = slot;
        } else {
            o.width = s.fillOrWidth ? -1 : 0;
            m_nCurPen = slot;
        }
        m_dc.sel.Select(o);
        return;
    }
    if (!IsTableIndex(index))
        return;
    m_nLastObject = static_cast<int>(index);
    m_dc.sel.Select(m_Objects[index]);
    if (m_Objects[index].kind == 1)
        m_nCurPen = static_cast<int>(index);
    else if (m_Objects[index].kind == 2)
        m_nCurBrush = static_cast<int>(index);
    else if (m_Objects[index].kind == 6)
        m_dc.curFont = static_cast<int>(index);
}

void CImportEmf::DeleteObject(const char* record)
{
    const uint32_t index = Read<U_EMRDELETEOBJECT>(record).ihObject;
    if (index & U_STOCK_OBJECT)
        return;
    if (IsTableIndex(index)) {
        m_Objects[index].kind = 0;
        QxDeleteSelected(m_dc, m_SavedDc, static_cast<int>(index));
    }
}

COLORREF CImportEmf::BrushColor() const
{
    return QxMetaObjectColor(m_dc.sel.brush.get(), Palette());
}

BOOL CImportEmf::BrushFills() const
{
    const MetaObject* pBrush = m_dc.sel.brush.get();
    return pBrush && pBrush->filled;
}

COLORREF CImportEmf::PenColor() const
{
    return QxMetaObjectColor(m_dc.sel.pen.get(), Palette());
}

int CImportEmf::PenWidth(int nDefault) const
{
    const MetaObject* pPen = m_dc.sel.pen.get();
    return pPen ? StageWidth(pPen->width) : nDefault;
}

NSidedByFrame* CImportEmf::NewShape(BOOL bClosed, COLORREF body, int thickness, COLORREF border, BOOL bFilled,
                                    BOOL bMark)
{
    NSidedByFrame* pShape = m_pShapes->NewShape(bClosed, body, thickness, border, bFilled);
    if (pShape && bMark)
        m_PathShapes.push_back(pShape);
    m_pCurShape = pShape;
    return pShape;
}

void CImportEmf::AddPolyline(std::vector<MetaPoint> points, BOOL bTo)
{
    if (m_bInPath) {
        PathLines(points, bTo);
        return;
    }
    // The "to" form draws from the current position.
    if (bTo)
        points.insert(points.begin(), MetaPoint{m_fCurX, m_fCurY});
    if (points.size() < 2)
        return;
    if (!m_dc.region.Holds(points)) {
        // Lines cut to the clipping region: the runs of them inside.
        AddOutlineShape(QxLineOutline(points), FALSE);
    } else if (NSidedByFrame* pShape = NewShape(FALSE, m_crLineBody, PenWidth(1), PenColor(), FALSE, TRUE)) {
        for (const MetaPoint& p : points)
            pShape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    }
    if (bTo) {
        m_fCurX = static_cast<float>(points.back().x);
        m_fCurY = static_cast<float>(points.back().y);
    }
}

void CImportEmf::AddLineTo(const MetaPoint& to)
{
    if (m_bInPath) {
        PathLines({to}, TRUE);
        return;
    }
    const std::vector<MetaPoint> line{{m_fCurX, m_fCurY}, to};
    if (!m_dc.region.Holds(line)) {
        m_pShapes->EndLineRun();
        AddOutlineShape(QxLineOutline(line), FALSE);
        return;
    }
    // Lines one after another are one shape (CMetafileShapes::JoinLine),
    // while no curve has gone on from them.
    if (m_pShapes->LineRun() != m_pCurShape || !m_pShapes->JoinLine(line)) {
        if (NSidedByFrame* pShape = NewShape(FALSE, m_crLineBody, PenWidth(1), PenColor(), FALSE, TRUE)) {
            pShape->AddLineVertex(m_fCurX, m_fCurY, 0);
            pShape->AddLineVertex(static_cast<float>(to.x), static_cast<float>(to.y), 0);
            m_pShapes->StartLineRun(pShape);
        }
    }
}

void CImportEmf::AddPolygon(const std::vector<MetaPoint>& points)
{
    if (m_bInPath) {
        PathPolygon(points);
        return;
    }
    if (points.size() < 3) {
        m_pCurShape = nullptr;
        return;
    }
    if (m_dc.region.IsPieces() && !m_dc.region.Holds(points)) {
        // Several rectangles cut it: the fill and the border on their own.
        m_pCurShape = nullptr;
        AddOutlineShape(QxCornerOutline({points}), TRUE);
        return;
    }
    const std::vector<MetaPoint> clipped = QxClipPolygon(points, m_dc.region.AsClip());
    if (clipped.size() < 3) {
        m_pCurShape = nullptr;
        return;
    }
    if (NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), FALSE))
        m_pShapes->AddPolygonOutline(*pShape, clipped, FALSE);
}

void CImportEmf::AddPolyPolygon(const std::vector<int>& counts, const std::vector<MetaPoint>& points)
{
    if (m_bInPath) {
        size_t at = 0;
        for (int count : counts) {
            PathPolygon(std::vector<MetaPoint>(points.begin() + static_cast<std::ptrdiff_t>(at),
                                               points.begin() + static_cast<std::ptrdiff_t>(at + count)));
            at += static_cast<size_t>(count);
        }
        return;
    }
    // One shape of several contours: the inner ones are holes, as the fill
    // mode has it.
    std::vector<std::vector<MetaPoint>> polygons;
    size_t first = 0;
    for (int count : counts) {
        const size_t n = static_cast<size_t>(count);
        polygons.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(first),
                              points.begin() + static_cast<std::ptrdiff_t>(first + n));
        first += n;
    }
    if (m_dc.region.IsPieces() && !m_dc.region.Holds(points)) {
        // Several rectangles cut it: the fill and the border on their own.
        m_pCurShape = nullptr;
        AddOutlineShape(QxCornerOutline(polygons), TRUE);
        return;
    }
    for (std::vector<MetaPoint>& polygon : polygons)
        polygon = QxClipPolygon(polygon, m_dc.region.AsClip());
    std::vector<NSidedByFrame*> made;
    m_pShapes->AddPolyPolygon(polygons, m_dc.fillMode == 2, BrushColor(), PenWidth(0), PenColor(), BrushFills(),
                              &made);
    for (NSidedByFrame* pShape : made)
        m_PathShapes.push_back(pShape);
    m_pCurShape = made.empty() ? nullptr : made.back();
}

void CImportEmf::AddPolyBezier(const std::vector<MetaPoint>& points, BOOL bTo)
{
    if (m_bInPath) {
        PathCurves(points, bTo);
        return;
    }
    if (points.size() <= 2)
        return;
    std::vector<MetaPoint> run = points;
    if (bTo)
        run.insert(run.begin(), MetaPoint{m_fCurX, m_fCurY});
    const size_t segments = (run.size() - 1) / 3;
    if (segments == 0)
        return;
    // Outside a path the curves are lines of the pen: the brush fills
    // nothing (a path's curves are filled by FILLPATH).
    if (m_dc.region.bSet) {
        // Cut to the clipping region: the stroke into its runs inside.
        run.resize(segments * 3 + 1);
        const std::vector<QxOutlineVertex> vertices = QxBezierOutline(run);
        for (const MetaPiece& piece : QxClipPieces(vertices, false, m_dc.region))
            if (piece.vertices.size() >= 2 && m_pShapes->Room(static_cast<long long>(piece.vertices.size())))
                if (NSidedByFrame* pShape =
                        NewShape(FALSE, BrushColor(), piece.bBorder ? PenWidth(0) : 0, PenColor(), FALSE, TRUE))
                    CMetafileShapes::AddOutline(*pShape, piece.vertices);
        if (bTo) {
            m_fCurX = static_cast<float>(run.back().x);
            m_fCurY = static_cast<float>(run.back().y);
        }
        return;
    }
    // Inside a path the curves go on from the figure drawn so far; outside
    // one every record is an outline of its own.
    NSidedByFrame* pShape = m_bInPath ? m_pCurShape : nullptr;
    if (!pShape) {
        pShape = NewShape(FALSE, BrushColor(), PenWidth(0), PenColor(), FALSE, TRUE);
        if (!pShape)
            return;
        // A curve that does not come back to its start begins with it.
        const MetaPoint& start = run.front();
        const MetaPoint& end = run[segments * 3];
        if (start.x != end.x || start.y != end.y)
            pShape->AddLineVertex(static_cast<float>(start.x), static_cast<float>(start.y), 0);
    }
    const long long before = pShape->GetVertexCount();
    for (size_t s = 0; s < segments; ++s)
        CMetafileShapes::AddCubic(*pShape, run[3 * s], run[3 * s + 1], run[3 * s + 2], run[3 * s + 3]);
    // The curves an S was cut into count against the import's vertices too.
    const long long extra = pShape->GetVertexCount() - before - static_cast<long long>(segments);
    if (extra > 0 && !m_pShapes->Room(extra))
        m_bTooManyShapes = TRUE;
    if (bTo) {
        m_fCurX = static_cast<float>(run[segments * 3].x);
        m_fCurY = static_cast<float>(run[segments * 3].y);
    }
}

void CImportEmf::AddRectangle(double left, double top, double right, double bottom)
{
    const std::vector<MetaPoint> box{Map(left, top), Map(right, top), Map(right, bottom), Map(left, bottom)};
    if (m_bInPath)
        KeepForClipPath(m_pShapes->Made().size(), QxCornerOutline({box}));
    if (m_dc.region.IsPieces() && !m_dc.region.Holds(box)) {
        AddOutlineShape(QxCornerOutline({box}), TRUE);
        return;
    }
    const std::vector<MetaPoint> corners = QxClipPolygon(box, m_dc.region.AsClip());
    if (corners.empty())
        return;
    // Closed: the pen draws all four sides.
    if (NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), TRUE))
        for (const MetaPoint& p : corners)
            pShape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
}

void CImportEmf::AddEllipse(double left, double top, double right, double bottom)
{
    const auto map = [this](double x, double y) { return Map(x, y); };
    const size_t before = m_pShapes->Made().size();
    if (m_bInPath) {
        // Its curves, for a clipping path that takes it back.
        MetaRegion nothing;
        nothing.bSet = true;
        KeepForClipPath(before, QxClippedEllipseOutline(left, top, right, bottom, nothing, map));
    }
    // Part of it outside the clip: the ellipse as curves, cut.
    const std::vector<QxOutlineVertex> clipped = QxClippedEllipseOutline(left, top, right, bottom, m_dc.region, map);
    if (!clipped.empty()) {
        AddOutlineShape(clipped, TRUE);
        return;
    }
    NSidedByFrame* pShape = NewShape(TRUE, BrushColor(), PenWidth(0), PenColor(), BrushFills(), TRUE);
    if (!pShape)
        return;
    // The circle of the box's width, squeezed to its height, then mapped.
    const double r = (right - left) / 2.0 + 0.5;
    const double cx = (left + right) / 2.0 + 0.5;
    const double cy = (top + bottom) / 2.0 + 0.5;
    const double ratio = right != left ? (bottom - top) / (right - left) : 1.0;
    CMetafileShapes::AddCircle(*pShape, cx, cy, r,
                               [&](MetaPoint p) { return Map(p.x, cy + (p.y - cy) * ratio); });
}

void CImportEmf::AddPolyPolyline(const std::vector<int>& counts, const std::vector<MetaPoint>& points)
{
    size_t first = 0;
    for (int count : counts) {
        const size_t n = static_cast<size_t>(count);
        const std::vector<MetaPoint> line(points.begin() + static_cast<std::ptrdiff_t>(first),
                                          points.begin() + static_cast<std::ptrdiff_t>(first + n));
        first += n;
        if (n < 2)
            continue;
        if (!m_dc.region.Holds(line)) {
            AddOutlineShape(QxLineOutline(line), FALSE);
            continue;
        }
        if (m_pShapes->Room(static_cast<long long>(n)))
            if (NSidedByFrame* pShape = NewShape(FALSE, m_crLineBody, PenWidth(1), PenColor(), FALSE, TRUE))
                for (const MetaPoint& p : line)
                    pShape->AddLineVertex(static_cast<float>(p.x), static_cast<float>(p.y), 0);
    }
}

void CImportEmf::RestoreDc(int nRelative)
{
    QxRestoreSavedDc(m_dc, m_SavedDc, nRelative);
    if (m_pShapes)
        m_pShapes->SetMix(m_dc.mix);
}

void CImportEmf::CreateFont(const char* record, size_t nSize)
{
    if (nSize < U_SIZE_EMREXTCREATEFONTINDIRECTW_LOGFONT)
        return;
    const uint32_t index = Read<uint32_t>(record + offsetof(U_EMREXTCREATEFONTINDIRECTW, ihFont));
    if (!IsTableIndex(index))
        return;
    const auto lf = Read<U_LOGFONT>(record + offsetof(U_EMREXTCREATEFONTINDIRECTW, elfw));
    MetaObject& o = m_Objects[index];
    o.kind = 6;
    o.fontHeight = lf.lfHeight;
    o.weight = lf.lfWeight;
    o.italic = lf.lfItalic;
    o.escapement = lf.lfEscapement;
    o.orientation = lf.lfOrientation;
    o.face = QxUtf8OfUtf16(lf.lfFaceName, U_LF_FACESIZE);
}

void CImportEmf::AddText(const char* record, size_t nSize, BOOL bWide)
{
    const auto r = Read<U_EMREXTTEXTOUTW>(record);
    const U_EMRTEXT& t = r.emrtext;
    const size_t unit = bWide ? 2 : 1;
    if (t.nChars == 0 || !Fits(nSize, t.offString, t.nChars, unit)) {
        if (t.nChars != 0)
            ++m_nRefusedRecords;
        return;
    }
    ++m_nShapeCount;
    std::string text;
    if (bWide) {
        std::vector<uint16_t> units(t.nChars);
        std::memcpy(units.data(), record + t.offString, 2 * units.size());
        text = QxUtf8OfUtf16(units.data(), units.size());
    } else {
        text = QxUtf8OfLatin1(record + t.offString, t.nChars);
    }
    static const MetaObject kDefaultFont = [] {
        MetaObject f;
        f.kind = 6;
        f.fontHeight = -12;
        return f;
    }();
    const MetaObject* pFont = m_dc.sel.font.get();
    const MetaObject& font = pFont ? *pFont : kDefaultFont;
    // The em: a negative height is the em itself, a positive one the cell.
    const double height = std::fabs(static_cast<double>(font.fontHeight));
    const double em = (font.fontHeight < 0 ? height : height / 1.15) * m_dc.map.LengthScale() * m_dScale;
    // The reference point is the top, the base line or the bottom.
    const unsigned int vertical = m_dc.textAlign & (U_TA_BASELINE | U_TA_BOTTOM);
    double x = t.ptlReference.x, y = t.ptlReference.y;
    const MetaPoint at = (m_dc.textAlign & U_TA_UPDATECP) ? MetaPoint{m_fCurX, m_fCurY} : Map(x, y);
    const double drop = vertical == 0 ? 0.905 * em : vertical == U_TA_BOTTOM ? -0.212 * em : 0.0;
    const COLORREF color =
        m_dc.textPaletteIndex >= 0 ? QxPaletteColor(m_dc.textPaletteIndex, Palette()) : m_dc.textColor;
    // A world transform that turns the drawing turns its texts with it.
    MetaObject turned = font;
    const MetaMapping& map = m_dc.map;
    if (map.m12 != 0.0 || map.m21 != 0.0) {
        const double world = std::atan2(-map.m12, map.m11) * 1800.0 / 3.14159265358979323846;
        const int own = font.escapement != 0 ? font.escapement : font.orientation;
        turned.escapement = static_cast<int>(std::lround(std::fmod(own + world, 3600.0)));
        turned.orientation = 0;
    }
    ShapeByFrame* pText =
        m_pShapes->AddText(text, at.x, at.y, em, turned, color, static_cast<int>(m_dc.textAlign & 6), drop);
    // The region cannot cut a text: a mask of it does, where no clipping
    // path masks the text already.
    if (!m_dc.clipPath)
        m_pShapes->MaskByRegion(pText, m_dc.region);
}

CImportEmf::Figure& CImportEmf::OpenFigure()
{
    if (!m_bFigureOpen || m_Figures.empty())
        StartFigure({m_fCurX, m_fCurY});
    return m_Figures.back();
}

void CImportEmf::StartFigure(const MetaPoint& at)
{
    Figure f;
    QxOutlineVertex v;
    v.x = static_cast<float>(at.x);
    v.y = static_cast<float>(at.y);
    f.vertices.push_back(v);
    m_Figures.push_back(std::move(f));
    m_bFigureOpen = true;
}

void CImportEmf::PathLines(const std::vector<MetaPoint>& points, BOOL bTo)
{
    if (points.empty() || (!bTo && points.size() < 2))
        return;
    size_t first = 0;
    if (!bTo) {
        StartFigure(points.front());
        first = 1;
    }
    Figure& f = OpenFigure();
    for (size_t i = first; i < points.size(); ++i) {
        QxOutlineVertex v;
        v.x = static_cast<float>(points[i].x);
        v.y = static_cast<float>(points[i].y);
        f.vertices.push_back(v);
    }
    m_fCurX = f.vertices.back().x;
    m_fCurY = f.vertices.back().y;
}

void CImportEmf::PathCurves(const std::vector<MetaPoint>& points, BOOL bTo)
{
    std::vector<MetaPoint> run = points;
    if (bTo)
        run.insert(run.begin(), MetaPoint{m_fCurX, m_fCurY});
    else if (!run.empty())
        StartFigure(run.front());
    if (run.size() < 4)
        return;
    Figure& f = OpenFigure();
    const size_t segments = (run.size() - 1) / 3;
    const size_t before = f.vertices.size();
    for (size_t k = 0; k < segments; ++k)
        QxCubicVertices(run[3 * k], run[3 * k + 1], run[3 * k + 2], run[3 * k + 3], f.vertices);
    // The curves an S was cut into count against the import's vertices too.
    const long long extra = static_cast<long long>(f.vertices.size() - before - segments);
    if (extra > 0 && !m_pShapes->Room(extra))
        m_bTooManyShapes = TRUE;
    m_fCurX = f.vertices.back().x;
    m_fCurY = f.vertices.back().y;
}

void CImportEmf::PathPolygon(const std::vector<MetaPoint>& points)
{
    if (points.size() < 3)
        return;
    PathLines(points, FALSE);
    m_Figures.back().bClosed = true;
    m_bFigureOpen = false;
}

void CImportEmf::ApplyPath(int type)
{
    const bool bFill = type != U_EMR_STROKEPATH;
    const bool bStroke = type != U_EMR_FILLPATH;
    const COLORREF body = BrushColor();
    const BOOL bFilled = bFill && BrushFills();
    const int thickness = bStroke ? PenWidth(1) : 0;
    const COLORREF border = PenColor();
    // Rectangles and ellipses of the path are shapes of their own.
    for (NSidedByFrame* pShape : m_PathShapes) {
        pShape->SetBodyColor(body);
        if (bFilled)
            pShape->SetFilled();
        else
            pShape->SetUnfilled();
        pShape->SetBorderColor(border);
        pShape->SetBorderThickness(thickness);
    }
    m_PathShapes.clear();
    m_pCurShape = nullptr;

    const auto same = [](const QxOutlineVertex& a, const QxOutlineVertex& b) {
        return a.x == b.x && a.y == b.y && a.bCurve == b.bCurve;
    };
    // The figures of a filled path are cut to the clipping region, their
    // curves among them. Where the region cuts one, the border goes only
    // where the figure's own outline runs: the fills come without it, and
    // the outline's runs inside the region after them.
    std::vector<Figure> outlines;
    if (m_dc.region.bSet && bFill) {
        if (bStroke && thickness != 0)
            outlines = m_Figures;
        bool bCut = false;
        for (Figure& f : m_Figures) {
            std::vector<std::vector<QxOutlineVertex>> cut = QxClipOutline(f.vertices, true, m_dc.region);
            std::vector<QxOutlineVertex> inside;
            if (!cut.empty())
                inside = std::move(cut.front());
            if (!inside.empty())
                inside.front().bRestart = false;
            bCut = bCut || inside.size() != f.vertices.size()
                   || !std::equal(inside.begin(), inside.end(), f.vertices.begin(), same);
            f.vertices = std::move(inside);
        }
        if (!bCut)
            outlines.clear();
    }
    const int fillThickness = outlines.empty() ? thickness : 0;
    std::vector<const Figure*> figures;
    for (const Figure& f : m_Figures)
        if (f.vertices.size() >= 2)
            figures.push_back(&f);
    // A figure that ends where it starts needs no corner at its start.
    const auto single = [](const Figure& f, bool bClosed) {
        std::vector<QxOutlineVertex> v = f.vertices;
        if (bClosed && v.size() > 2 && v.back().x == v.front().x && v.back().y == v.front().y)
            v.erase(v.begin());
        return v;
    };
    const auto make = [&](const std::vector<QxOutlineVertex>& vertices, BOOL bClosed) {
        if (!m_pShapes->Room(static_cast<long long>(vertices.size())))
            return;
        if (NSidedByFrame* pShape = m_pShapes->NewShape(bClosed, body, bFill ? fillThickness : thickness, border,
                                                        bFilled)) {
            CMetafileShapes::AddOutline(*pShape, vertices);
            m_pCurShape = pShape;
        }
    };
    if (!bFill) {
        for (const Figure* f : figures) {
            if (!m_dc.region.bSet) {
                make(single(*f, f->bClosed), f->bClosed ? TRUE : FALSE);
                continue;
            }
            // A stroke is cut into the runs of it inside the rectangle.
            std::vector<QxOutlineVertex> open = f->vertices;
            if (f->bClosed) {
                QxOutlineVertex back = open.front();
                if (back.x != open.back().x || back.y != open.back().y) {
                    back.bCurve = false;
                    open.push_back(back);
                }
            }
            const std::vector<std::vector<QxOutlineVertex>> runs = QxClipOutline(open, false, m_dc.region);
            // A figure inside the rectangle comes back whole.
            if (runs.size() == 1 && runs.front().size() == open.size()
                && std::equal(open.begin(), open.end(), runs.front().begin(), same)) {
                make(single(*f, f->bClosed), f->bClosed ? TRUE : FALSE);
                continue;
            }
            for (const std::vector<QxOutlineVertex>& run : runs)
                make(run, FALSE);
        }
        return;
    }
    // The figures of one filled path are one outline: the ones inside the
    // others are their holes, as the fill mode has it.
    std::vector<std::vector<MetaPoint>> anchors;
    for (const Figure* f : figures) {
        std::vector<MetaPoint> a;
        for (const QxOutlineVertex& v : f->vertices)
            a.push_back({v.x, v.y});
        anchors.push_back(std::move(a));
    }
    for (const std::vector<int>& group : QxGroupContours(anchors, m_dc.fillMode == 2)) {
        if (group.size() == 1) {
            make(single(*figures[static_cast<size_t>(group.front())], true), TRUE);
            continue;
        }
        std::vector<int> order = group;
        std::sort(order.begin(), order.end());
        std::vector<const std::vector<QxOutlineVertex>*> parts;
        for (int i : order)
            parts.push_back(&figures[static_cast<size_t>(i)]->vertices);
        make(CMetafileShapes::JoinContours(parts), TRUE);
    }
    for (Figure& f : outlines) {
        if (f.vertices.size() < 2)
            continue;
        if (f.vertices.front().x != f.vertices.back().x || f.vertices.front().y != f.vertices.back().y) {
            QxOutlineVertex back = f.vertices.front();
            back.bCurve = false;
            back.bRestart = false;
            f.vertices.push_back(back);
        }
        for (const std::vector<QxOutlineVertex>& run : QxClipOutline(f.vertices, false, m_dc.region))
            if (run.size() >= 2 && m_pShapes->Room(static_cast<long long>(run.size())))
                if (NSidedByFrame* pShape = m_pShapes->NewShape(FALSE, body, thickness, border, FALSE))
                    CMetafileShapes::AddOutline(*pShape, run);
    }
}

void CImportEmf::CountClip(MetaClipResult result)
{
    if (result == MetaClipResult::kNotFollowed)
        ++m_nClipsNotFollowed;
    else if (result == MetaClipResult::kBounds)
        m_bRegionsSimplified = TRUE;
}

void CImportEmf::ClipToOutline(const std::vector<QxOutlineVertex>& outline, int mode)
{
    MetaRect rect;
    if (QxOutlineIsRect(outline, rect)) {
        // A rectangle: the region holds it, together with the path.
        CountClip(QxCombineClip(m_dc.region, m_dc.clipPath, {rect}, mode, m_nRegionBudget));
        return;
    }
    if (mode < U_RGN_AND || mode > U_RGN_COPY)
        return;
    if (mode == U_RGN_COPY) {
        m_dc.region = MetaRegion();
        m_dc.clipPath = std::make_shared<const std::vector<QxOutlineVertex>>(outline);
    } else if (mode == U_RGN_AND && !m_dc.clipPath) {
        // The first path within the region: it masks as it is, curves and all.
        m_dc.clipPath = std::make_shared<const std::vector<QxOutlineVertex>>(outline);
    } else {
        // Combined with the clip there is: the new area, by the fill mode.
        CountClip(QxCombineClip(m_dc.region, m_dc.clipPath, outline, m_dc.fillMode == 2, mode, m_nRegionBudget));
    }
}

void CImportEmf::SelectClipRegion(const char* record, size_t nSize)
{
    // The region's rectangles are in device units.
    const uint32_t cbData = Read<uint32_t>(record + sizeof(U_EMR));
    const int mode = static_cast<int>(Read<uint32_t>(record + sizeof(U_EMR) + 4));
    const size_t at = U_SIZE_EMREXTSELECTCLIPRGN;
    if (cbData == 0) {
        // Copying no region takes the clip away.
        if (mode == U_RGN_COPY) {
            m_dc.region = MetaRegion();
            m_dc.clipPath = nullptr;
        }
        return;
    }
    if (!Fits(nSize, at, 1, sizeof(U_RGNDATAHEADER))) {
        ++m_nRefusedRecords;
        return;
    }
    const auto head = Read<U_RGNDATAHEADER>(record + at);
    const size_t rectsAt = at + sizeof(U_RGNDATAHEADER);
    if (!Fits(nSize, rectsAt, head.nCount, sizeof(U_RECTL))) {
        ++m_nRefusedRecords;
        return;
    }
    std::vector<MetaRect> rects;
    rects.reserve(head.nCount);
    for (uint32_t i = 0; i < head.nCount; ++i) {
        const auto rc = Read<U_RECTL>(record + rectsAt + 16ull * i);
        rects.push_back(MetaRegion::RectOf(DeviceToStage(rc.left, rc.top), DeviceToStage(rc.right, rc.bottom)));
    }
    CountClip(QxCombineClip(m_dc.region, m_dc.clipPath, rects, mode, m_nRegionBudget));
}

void CImportEmf::OffsetClip(double dx, double dy)
{
    m_dc.region.Offset(dx, dy);
    m_dc.clipPath = QxOffsetClipPath(m_dc.clipPath, dx, dy);
}

void CImportEmf::KeepForClipPath(size_t nFirstMade, std::vector<QxOutlineVertex> outline)
{
    m_OwnPathShapes.push_back({nFirstMade, std::move(outline)});
}

void CImportEmf::SelectClipPath(int mode)
{
    // The path's figures, each closed, and its rectangles and ellipses,
    // which no longer draw.
    std::vector<const std::vector<QxOutlineVertex>*> parts;
    for (const Figure& f : m_Figures)
        if (f.vertices.size() >= 3)
            parts.push_back(&f.vertices);
    for (const OwnPathShape& own : m_OwnPathShapes)
        if (own.outline.size() >= 3)
            parts.push_back(&own.outline);
    // The shapes made for them since: every one from where each began.
    const std::vector<ShapeByFrame*>& made = m_pShapes->Made();
    const size_t first = m_OwnPathShapes.empty() ? made.size() : m_OwnPathShapes.front().nFirstMade;
    for (size_t i = first; i < made.size(); ++i) {
        auto* pShape = dynamic_cast<NSidedByFrame*>(made[i]);
        if (!pShape)
            continue;
        m_PathShapes.erase(std::remove(m_PathShapes.begin(), m_PathShapes.end(), pShape), m_PathShapes.end());
        if (m_pCurShape == pShape)
            m_pCurShape = nullptr;
        m_pShapes->Remove(pShape);
    }
    if (mode < U_RGN_AND || mode > U_RGN_COPY)
        return;
    if (parts.empty()) {
        // An empty path: nothing shows where it is the clip.
        if (mode == U_RGN_AND || mode == U_RGN_COPY) {
            if (mode == U_RGN_COPY)
                m_dc.clipPath = nullptr;
            m_dc.region.Combine({}, mode);
        }
        return;
    }
    ClipToOutline(parts.size() == 1 ? *parts.front() : CMetafileShapes::JoinContours(parts), mode);
}

void CImportEmf::PolyDraw(const std::vector<MetaPoint>& points, const unsigned char* types)
{
    // Outside a path the figures are a path of their own, stroked.
    std::vector<Figure> figures;
    std::vector<NSidedByFrame*> pathShapes;
    const bool bOutside = !m_bInPath;
    if (bOutside) {
        std::swap(figures, m_Figures);
        std::swap(pathShapes, m_PathShapes);
        m_bFigureOpen = false;
        m_bInPath = TRUE;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const unsigned char kind = types[i] & ~U_PT_CLOSEFIGURE;
        bool bClose = (types[i] & U_PT_CLOSEFIGURE) != 0;
        if (kind == U_PT_MOVETO) {
            StartFigure(points[i]);
            m_fCurX = static_cast<float>(points[i].x);
            m_fCurY = static_cast<float>(points[i].y);
            bClose = false;
        } else if (kind == U_PT_BEZIERTO && i + 2 < points.size() && (types[i + 1] & ~U_PT_CLOSEFIGURE) == U_PT_BEZIERTO
                   && (types[i + 2] & ~U_PT_CLOSEFIGURE) == U_PT_BEZIERTO) {
            // Three points: the two control points and the end.
            PathCurves({points[i], points[i + 1], points[i + 2]}, TRUE);
            bClose = (types[i + 2] & U_PT_CLOSEFIGURE) != 0;
            i += 2;
        } else {
            // A line, and what is left of a curve short of its points.
            PathLines({points[i]}, TRUE);
        }
        if (bClose && m_bFigureOpen && !m_Figures.empty()) {
            Figure& f = m_Figures.back();
            f.bClosed = true;
            m_bFigureOpen = false;
            m_fCurX = f.vertices.front().x;
            m_fCurY = f.vertices.front().y;
        }
    }
    if (!bOutside)
        return;
    m_bInPath = FALSE;
    ApplyPath(U_EMR_STROKEPATH);
    std::swap(figures, m_Figures);
    std::swap(pathShapes, m_PathShapes);
    m_bFigureOpen = false;
}

void CImportEmf::SaveImage(const char* record, size_t nSize, const EmfRasterImage& image)
{
    if (image.width == 0 || image.height == 0)
        return;
    // The destination through the world transform and the mapping.
    MetaPicture picture;
    if (image.bParallelogram) {
        double p[6];
        for (int i = 0; i < 6; ++i)
            p[i] = static_cast<double>(image.plg[i]);
        picture.corner = Map(p[0], p[1]);
        picture.across = Map(p[2], p[3]);
        picture.down = Map(p[4], p[5]);
        picture.opposite = Map(p[2] + p[4] - p[0], p[3] + p[5] - p[1]);
    } else {
        const double x0 = static_cast<double>(image.destX), y0 = static_cast<double>(image.destY);
        const double x1 = x0 + static_cast<double>(image.width), y1 = y0 + static_cast<double>(image.height);
        picture.corner = Map(x0, y0);
        picture.across = Map(x1, y0);
        picture.down = Map(x0, y1);
        picture.opposite = Map(x1, y1);
    }
    picture.srcX = image.srcX;
    picture.srcY = image.srcY;
    picture.srcWidth = image.srcWidth;
    picture.srcHeight = image.srcHeight;
    picture.bFromBottom = image.bFromBottom;
    if (image.cbBmi >= sizeof(U_BITMAPINFOHEADER) && image.cbBits > 0 && Fits(nSize, image.offBmi, image.cbBmi, 1)
        && Fits(nSize, image.offBits, image.cbBits, 1)) {
        picture.pInfo = record + image.offBmi;
        picture.cbInfo = image.cbBmi;
        picture.pBits = record + image.offBits;
        picture.cbBits = image.cbBits;
    }
    if (image.maskShows != 3 && image.cbBmiMask >= sizeof(U_BITMAPINFOHEADER) && image.cbBitsMask > 0
        && Fits(nSize, image.offBmiMask, image.cbBmiMask, 1) && Fits(nSize, image.offBitsMask, image.cbBitsMask, 1)) {
        picture.pMaskInfo = record + image.offBmiMask;
        picture.cbMaskInfo = image.cbBmiMask;
        picture.pMaskBits = record + image.offBitsMask;
        picture.cbMaskBits = image.cbBitsMask;
        picture.maskX = image.maskX;
        picture.maskY = image.maskY;
        picture.maskShows = image.maskShows;
    }
    picture.constantAlpha = image.constantAlpha;
    picture.bSourceAlpha = image.bSourceAlpha;
    picture.clearColor = image.clearColor;
    m_pPictures->Place(picture, m_dc.region, m_dc.clipPath);
}



int CImportEmf::FinishFrame()
{
    ReplayPlusPending();
    EndPlusStretch();
    if (m_nRefusedRecords > 0) {
        CString text;
        text.Format("Damaged records left out: %d.", m_nRefusedRecords);
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, m_strPath);
    }
    if (m_nUnsupportedRecords > 0) {
        CString text;
        text.Format("%d uncoded functions were encountered.", m_nUnsupportedRecords);
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, m_strPath);
    }
    if (m_pPictures->TooLarge())
        QxRunReport().Tell("Images too large for the import were left out.", MB_OK, ReportSeverity::kWarning, m_strPath);
    const bool bBounds = m_bRegionsSimplified || m_dc.region.bSimplified;
    if (m_nShapeCount == 0) {
        QxTellClipping(m_nClipsNotFollowed, bBounds, m_strPath);
        return 0;
    }
    if (m_bTooManyShapes || m_pShapes->TooMany())
        QxRunReport().Tell("Too many shapes so some not imported.", MB_OK, ReportSeverity::kWarning, m_strPath);

    // Shapes that show nothing go; an image just before one lands on it.
    m_pShapes->FinishDashes();
    m_pCurShape = nullptr;
    const std::vector<ShapeByFrame*> made = m_pShapes->Made();
    for (size_t k = made.size(); k-- > 0;) {
        ShapeByFrame* pShape = made[k];
        if (!pShape)
            continue;
        if (pShape->IsFilled() || pShape->GetBorderThickness() != 0 || !dynamic_cast<NSidedByFrame*>(pShape))
            continue;
        ShapeByFrame* pBefore = nullptr;
        for (size_t j = k; j-- > 0;)
            if (made[j]) {
                pBefore = made[j];
                break;
            }
        if (pBefore && pBefore->GetParentShape() && pBefore->GetParentShape()->HasShapeBitmap()) {
            float l = 0, t = 0, r = 0, b = 0;
            pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            // From its destination to the rectangle's corner.
            float il = 0, it = 0, ir = 0, ib = 0;
            pBefore->GetBoundsF(il, it, ir, ib, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pBefore->MoveBy(l - il, t - it);
        }
        if (m_pCurShape == pShape)
            m_pCurShape = nullptr;
        m_pShapes->Remove(pShape);
    }
    m_nClipsNotFollowed += m_pPictures->Clip(m_nRegionBudget);
    m_pShapes->Commit();
    // What of the clip could not be followed, the images' clips and the
    // masks too large for a shape among it.
    QxTellClipping(m_nClipsNotFollowed, bBounds || m_pShapes->MasksTooLarge(), m_strPath);

    float left = 0, top = 0, right = 0, bottom = 0;
    const BOOL bAny = m_pFrame->GetSelectionBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f);
    if (bAny && (right > 600.0f || bottom > 400.0f)) {
        // A drawing that reaches past 600 x 400 comes to the middle of that
        // area, shrunk by as much as its far edges lie past it; but one that
        // is no larger than the area, only far from the origin, keeps its
        // size (shrunk by its distance, its lines would cover it).
        const bool bFits = right - left <= 600.0f && bottom - top <= 400.0f;
        const float s =
            bFits ? 1.0f : std::min(right > 0 ? 600.0f / right : 1.0f, bottom > 0 ? 400.0f / bottom : 1.0f);
        const float cx = static_cast<float>(static_cast<int>((left + right) / 2.0f + 0.5f));
        const float cy = static_cast<float>(static_cast<int>((top + bottom) / 2.0f + 0.5f));
        for (int i = 0; i < m_pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = m_pFrame->GetShape(i);
            if (!pShape || !pShape->IsSelected())
                continue;
            pShape->ScaleAbout(s, cx, cy);
            // A picture's fill is scaled with its outline.
            if (pShape->GetParentShape() && pShape->GetParentShape()->GetShapeBitmap()) {
                pShape->SetBitmapScaleX(pShape->GetBitmapScaleX() * s);
                pShape->SetBitmapScaleY(pShape->GetBitmapScaleY() * s);
                pShape->SetBitmapSkew0(pShape->GetBitmapSkew0() * s);
                pShape->SetBitmapSkew1(pShape->GetBitmapSkew1() * s);
                pShape->SetBitmapTx(cx + (pShape->GetBitmapTx() - cx) * s);
                pShape->SetBitmapTy(cy + (pShape->GetBitmapTy() - cy) * s);
            }
            pShape->MoveBy(300.0f - cx, 200.0f - cy);
            const int thickness = pShape->GetBorderThickness();
            int scaled = static_cast<int>(static_cast<float>(thickness) * s + 0.5f);
            if (thickness > 0 && scaled < 1)
                scaled = 1;
            pShape->SetBorderThickness(scaled);
        }
    }
    // The metric, English and twips modes count y upwards: their mapping
    // has turned the drawing the right way up already.
    return 1;
}

void QxImportEmfFile(CZivProject& project, CZivMovie& movie, const CString& path, const MetafileAsk& ask)
{
    QxRunMetafileImport(project, movie, path, "Import EMF", ask, [&](const MetafileChoices& choices) {
        CImportEmf(project, movie, path, choices.folder, choices.nReduction).Import();
    });
}
