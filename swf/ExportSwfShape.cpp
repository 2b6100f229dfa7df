// The shape definitions of CExportSwf0: DefineShape3 of a tween at a frame
// and of a per-frame shape, the drop-shadow copy, the style arrays, the edge
// records of an outline and the shape records of a glyph.
#include "swf/ExportSwf.h"

#include "platform/Dib.h"
#include "swf/SwfBitRun.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kCoordinateLimit = 65535;
constexpr LONGLONG kOutlineLimit = 1000000000;

int Clamp16(int value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

BOOL CExportSwf0::IsForwardWinding(const std::vector<SwfOutlineVertex>& vertices)
{
    const int n = static_cast<int>(vertices.size());
    if (n == 0)
        return TRUE;
    int top = 0;
    for (int j = 0; j < n; ++j) {
        if (vertices[j].restart)
            return TRUE;
        if (vertices[j].y < vertices[top].y)
            top = j;
    }
    const SwfOutlineVertex& previous = vertices[(top + n - 1) % n];
    const SwfOutlineVertex& next = vertices[(top + 1) % n];
    return previous.x < next.x;
}

POINT CExportSwf0::BitmapOriginAdjustment(int version, BOOL bTween, BOOL bMovieFlag,
                                          BOOL bParentTest, BOOL bClip)
{
    // Rows: P, M, not F, F. Columns: version 5 or below, 6, 7, 8 and above.
    static const POINT tween[4][4] = {
        {{-10, -10}, {-20, -10}, {-10, -10}, {0, 0}},
        {{-20, -20}, {-20, -20}, {-10, -10}, {0, 0}},
        {{-20, -20}, {-20, -20}, {0, 0}, {0, 0}},
        {{-10, -10}, {-10, -10}, {-10, -10}, {0, 0}},
    };
    static const POINT frame[4][4] = {
        {{0, -10}, {-10, 0}, {0, 10}, {0, 10}},
        {{-10, 0}, {-10, 0}, {-10, 10}, {-10, 10}},
        {{-20, 0}, {-20, 0}, {-10, 10}, {-10, 10}},
        {{0, 0}, {-10, 0}, {0, 10}, {0, 10}},
    };
    int row = 3;
    if (bMovieFlag && bParentTest)
        row = 0;
    else if (bMovieFlag)
        row = 1;
    else if (!bClip)
        row = 2;
    const int column = version <= 5 ? 0 : version == 6 ? 1 : version == 7 ? 2 : 3;
    return bTween ? tween[row][column] : frame[row][column];
}

void CExportSwf0::GradientMatrix(const SwfGradient& gradient, const RECT& box, int ox, int oy,
                                 const SwfTweenTransform* pTransform, int matrix[6])
{
    const double left = box.left;
    const double top = box.top;
    const double w = static_cast<double>(box.right) - box.left;
    const double h = static_cast<double>(box.bottom) - box.top;
    const double kx = gradient.kx, ky = gradient.ky, r0 = gradient.r0, r1 = gradient.r1;
    if (pTransform) {
        const double m = pTransform->m, u = pTransform->u, o = pTransform->o, v = pTransform->v;
        matrix[0] = SwfTrunc((kx * m + r0 * o) * 40.0 * w);
        matrix[1] = SwfTrunc((r0 * v + kx * o) * 40.0 * w);
        matrix[2] = SwfTrunc((m * r1 + u * ky) * 40.0 * h);
        matrix[3] = SwfTrunc((ky * v + u * r1) * 40.0 * h);
    } else {
        matrix[0] = SwfTrunc(kx * 40.0 * w);
        matrix[1] = SwfTrunc(r0 * 40.0 * w);
        matrix[2] = SwfTrunc(r1 * 40.0 * h);
        matrix[3] = SwfTrunc(ky * 40.0 * h);
    }
    matrix[4] = SwfTrunc((left + w * gradient.fx) * 20.0) - ox;
    matrix[5] = SwfTrunc((top + h * gradient.fy) * 20.0) - oy;
}

// ---------------------------------------------------------------------------
// Style arrays

void CExportSwf0::WriteStyleCount(int count)
{
    if (count > 254) {
        WriteU8(0xFF);
        WriteU16(count);
    } else {
        WriteU8(count);
    }
}

namespace {

// How far the ramp moves when band k goes: the largest change of a channel
// (red, green, blue, transparency) at its position between its neighbours.
int BandLoss(const std::vector<SwfGradientBand>& bands, size_t k)
{
    const SwfGradientBand& a = bands[k - 1];
    const SwfGradientBand& b = bands[k];
    const SwfGradientBand& c = bands[k + 1];
    const double span = c.position - a.position;
    // Neighbours at one position make a hard edge that the band's loss moves.
    const double t = span > 0.0 ? std::clamp((b.position - a.position) / span, 0.0, 1.0) : 0.0;
    const int from[4] = {GetRValue(a.color), GetGValue(a.color), GetBValue(a.color), a.transparency};
    const int to[4] = {GetRValue(c.color), GetGValue(c.color), GetBValue(c.color), c.transparency};
    const int own[4] = {GetRValue(b.color), GetGValue(b.color), GetBValue(b.color), b.transparency};
    int loss = 0;
    for (int i = 0; i < 4; ++i) {
        const double line = from[i] + (to[i] - from[i]) * t;
        loss = std::max(loss, static_cast<int>(std::ceil(std::fabs(own[i] - line))));
    }
    return loss;
}

} // namespace

void CExportSwf0::LimitGradientBands(std::vector<SwfGradientBand>& bands, std::vector<SwfGradientBand>* pPaired,
                                     int limit)
{
    limit = std::max(limit, 2);
    if (pPaired && pPaired->size() != bands.size())
        return;
    while (bands.size() > static_cast<size_t>(limit)) {
        size_t best = 1;
        int bestLoss = 0;
        for (size_t k = 1; k + 1 < bands.size(); ++k) {
            const int loss = BandLoss(bands, k) + (pPaired ? BandLoss(*pPaired, k) : 0);
            if (k == 1 || loss < bestLoss) {
                best = k;
                bestLoss = loss;
            }
        }
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(best));
        if (pPaired)
            pPaired->erase(pPaired->begin() + static_cast<std::ptrdiff_t>(best));
    }
}

void CExportSwf0::WriteGradientFill(const SwfGradient& gradient, int bandCount,
                                    const int matrix[6])
{
    WriteU8(gradient.linear ? kFillLinearGradient : kFillRadialGradient);
    WriteMatrix(matrix);
    // The count never promises more bands than the gradient holds, nor more
    // than the file's count field can say.
    const int count = std::clamp(bandCount, 0, static_cast<int>(gradient.bands.size()));
    // More bands than the version takes are merged in a copy; otherwise
    // they are written as the gradient holds them.
    const int limit = GetGradientBandLimit();
    std::vector<SwfGradientBand> limited;
    const SwfGradientBand* pBands = gradient.bands.data();
    size_t written = static_cast<size_t>(count);
    if (count > std::max(limit, 2)) {
        limited.assign(gradient.bands.begin(), gradient.bands.begin() + count);
        LimitGradientBands(limited, nullptr, limit);
        pBands = limited.data();
        written = limited.size();
    }
    WriteU8(static_cast<int>(written));
    for (size_t k = 0; k < written; ++k) {
        WriteU8(SwfTrunc(pBands[k].position * 255.0) & 0xFF);
        WriteRgbaFromTransparency(pBands[k].color, pBands[k].transparency);
    }
}

void CExportSwf0::TweenBitmapMatrix(const SwfTweenFrame& tween, int version, BOOL bClip, int ox, int oy,
                                    int matrix[6])
{
    const SwfBitmapFill& bitmap = *tween.bitmap;
    const SwfTweenTransform& t = tween.transform;
    const int a = SwfTrunc(bitmap.scaleX * 20.0);
    const int b = SwfTrunc(bitmap.scaleY * 20.0);
    const int c = SwfTrunc(bitmap.skew0 * 20.0);
    const int d = SwfTrunc(bitmap.skew1 * 20.0);
    const double bx = bitmap.originX, by = bitmap.originY;
    matrix[0] = SwfTrunc(t.s * (a * t.m + c * t.o));
    matrix[1] = SwfTrunc(t.s * (c * t.v + a * t.o));
    matrix[2] = SwfTrunc(t.s * (d * t.m + b * t.u));
    matrix[3] = SwfTrunc(t.s * (b * t.v + d * t.u));
    int tx, ty;
    if (!t.IsIdentity() || tween.spinRotate || tween.morphTarget) {
        tx = SwfTrunc(((bx / 2 + t.dx) * t.s * t.m + t.cx + (by / 2 + t.dy) * t.s * t.u) * 20.0);
        ty = SwfTrunc(((by / 2 + t.dy) * t.s * t.v + t.cy + (bx / 2 + t.dx) * t.s * t.o) * 20.0);
    } else {
        tx = SwfTrunc(bx * 20.0) + (bx != std::floor(bx) ? 10 : 0);
        ty = SwfTrunc(by * 20.0) + (by != std::floor(by) ? 10 : 0);
    }
    POINT adjust = BitmapOriginAdjustment(version, TRUE, bitmap.movieFlag, bitmap.parentTest, bClip);
    // A spin narrows the picture with its outline, about the centre: the
    // version's correction narrows with it (it never grows), so that it
    // takes no more of a narrowed first column than of the picture at rest.
    // Left whole, a pixel of it took all of a column narrowed below a pixel
    // and a half, which the canvas shows. A turn keeps it as it is.
    if (tween.spinRotate && std::fabs(t.u) < 1e-9 && std::fabs(t.o) < 1e-9) {
        adjust.x = SwfTrunc(adjust.x * std::min(1.0, std::fabs(t.s * t.m)));
        adjust.y = SwfTrunc(adjust.y * std::min(1.0, std::fabs(t.s * t.v)));
    }
    matrix[4] = tx + adjust.x - ox;
    matrix[5] = ty + adjust.y - oy;
}

void CExportSwf0::WriteTweenShapeStyles(const SwfTweenFrame& tween, BOOL bClip, int ox, int oy)
{
    const int fillCount = tween.filled ? 1 : 0;
    WriteStyleCount(fillCount);
    if (tween.filled) {
        if (tween.bitmap && !tween.bitmap->fileMissing) {
            int matrix[6];
            TweenBitmapMatrix(tween, m_nVersion, bClip, ox, oy, matrix);
            WriteU8(tween.bitmap->clipped ? kFillClippedBitmap : kFillRepeatingBitmap);
            WriteU16(tween.bitmap->characterId);
            WriteMatrix(matrix);
        } else if (tween.gradient) {
            const bool transformed = tween.spinRotate || tween.morphTarget;
            int matrix[6];
            GradientMatrix(*tween.gradient, tween.box, ox, oy,
                           transformed ? &tween.transform : nullptr, matrix);
            WriteGradientFill(*tween.gradient, static_cast<int>(tween.gradient->bands.size()),
                              matrix);
        } else {
            WriteU8(kFillSolid);
            WriteRgbaFromTransparency(tween.fillColor, tween.fillTransparency);
        }
    }
    const int width = SwfTrunc(tween.borderWidthF * 20.0);
    const int lineCount = width != 0 ? 1 : 0;
    WriteLineStylesAndBits(fillCount, lineCount, width, tween.borderColor, tween.borderTransparency,
                           HasFixedBorder(tween));
    WriteTweenShapeEdges(tween, ox, oy);
}

void CExportSwf0::WriteLineStylesAndBits(int fillCount, int lineCount, int width, COLORREF color, int transparency,
                                         bool bFixed)
{
    WriteStyleCount(lineCount);
    if (lineCount) {
        WriteU16(width);
        if (bFixed) {
            // Round caps and join, as DefineShape3 draws every line; no
            // scaling across or down; the colour follows.
            WriteU8(kLine2NoHScale | kLine2NoVScale);
            WriteU8(0);
        }
        WriteRgbaFromTransparency(color, transparency);
    }
    m_nNumFillBits = BitsForUnsigned(fillCount);
    m_nNumLineBits = BitsForUnsigned(lineCount);
    WriteBits(m_nNumFillBits, 4);
    WriteBits(m_nNumLineBits, 4);
}

void CExportSwf0::WriteTweenShadowStyles(const SwfTweenFrame& tween, int ox, int oy)
{
    const int fillCount = tween.filled ? 1 : 0;
    const int lineCount = tween.filled ? 0 : 1;
    WriteStyleCount(fillCount);
    if (fillCount) {
        WriteU8(kFillSolid);
        WriteRgbaFromTransparency(tween.shadowColor, tween.shadowTransparency);
    }
    WriteLineStylesAndBits(fillCount, lineCount, SwfTrunc(tween.borderWidthF * 20.0), tween.shadowColor, tween.shadowTransparency);
    const double q = tween.scale;
    WriteTweenShapeEdges(tween, ox - SwfTrunc(tween.shadowOffsetX * 20.0 * q),
                         oy - SwfTrunc(q * tween.shadowOffsetY * 20.0));
}

void CExportSwf0::WriteFrameShapeStyles(const SwfFrameShape& shape, BOOL bClip, double ox,
                                        double oy, double e, double f, double g, double h)
{
    const int fillCount = shape.filled ? 1 : 0;
    WriteStyleCount(fillCount);
    if (shape.filled) {
        if (shape.bitmap && !shape.bitmap->fileMissing) {
            const SwfBitmapFill& bitmap = *shape.bitmap;
            const double sx = bitmap.scaleX, sy = bitmap.scaleY;
            const double r0 = bitmap.skew0, r1 = bitmap.skew1;
            int matrix[6];
            matrix[0] = SwfTrunc((e * sx + h * r0) * 1310720.0);
            matrix[3] = SwfTrunc((g * r1 + f * sy) * 1310720.0);
            matrix[1] = SwfTrunc((g * sx + f * r0) * 1310720.0);
            matrix[2] = SwfTrunc((h * sy + e * r1) * 1310720.0);
            POINT adjust = BitmapOriginAdjustment(m_nVersion, FALSE, bitmap.movieFlag,
                                                  bitmap.parentTest, bClip);
            matrix[4] = SwfTrunc((bitmap.originX - ox) * 20.0) + adjust.x;
            matrix[5] = SwfTrunc((bitmap.originY - oy) * 20.0) - 20 + adjust.y;
            WriteU8(bitmap.clipped ? kFillClippedBitmap : kFillRepeatingBitmap);
            WriteU16(bitmap.characterId);
            WriteMatrix(matrix);
        } else if (shape.gradient) {
            const SwfGradient& gradient = *shape.gradient;
            const double left = shape.bounds.left;
            const double top = shape.bounds.top;
            const double w = static_cast<double>(shape.bounds.right) - shape.bounds.left;
            const double hh = static_cast<double>(shape.bounds.bottom) - shape.bounds.top;
            int matrix[6];
            matrix[0] = SwfTrunc(gradient.kx * 40.0 * w);
            matrix[1] = SwfTrunc(gradient.r0 * 40.0 * w);
            matrix[2] = SwfTrunc(gradient.r1 * 40.0 * hh);
            matrix[3] = SwfTrunc(gradient.ky * 40.0 * hh);
            matrix[4] = SwfTrunc((left + w * gradient.fx - ox) * 20.0);
            matrix[5] = SwfTrunc((top + hh * gradient.fy - oy) * 20.0);
            WriteGradientFill(gradient, static_cast<int>(gradient.bands.size()), matrix);
        } else {
            WriteU8(kFillSolid);
            WriteRgbaFromTransparency(shape.bodyColor, shape.bodyTransparency);
        }
    }
    const int width = SwfTrunc(shape.scaledBorderWidth * 20.0);
    const int lineCount = width != 0 ? 1 : 0;
    WriteLineStylesAndBits(fillCount, lineCount, width, shape.borderColor, shape.borderTransparency);
    WriteFrameShapeEdges(shape, ox, oy, e, f, g, h);
}

void CExportSwf0::WriteFrameShapeSolidStyles(const SwfFrameShape& shape, double ox, double oy,
                                             double e, double f, double g, double h)
{
    const int fillCount = shape.filled ? 1 : 0;
    const int lineCount = shape.filled ? 0 : 1;
    WriteStyleCount(fillCount);
    if (fillCount) {
        WriteU8(kFillSolid);
        WriteRgbaFromTransparency(shape.bodyColor, shape.bodyTransparency);
    }
    WriteLineStylesAndBits(fillCount, lineCount, SwfTrunc(shape.scaledBorderWidth * 20.0), shape.borderColor, shape.borderTransparency);
    WriteFrameShapeEdges(shape, ox, oy, e, f, g, h);
}

// ---------------------------------------------------------------------------
// Shape records

namespace {

// A style-change record whose move is held to the reach of the edge fields.
void WriteStyleChange(CExportSwf0& w, bool newStyles, bool lineStyle, bool fill1, bool fill0,
                      bool moveTo, int x = 0, int y = 0)
{
    const int flags = (newStyles ? kShapeStateNewStyles : 0) | (lineStyle ? kShapeStateLineStyle : 0)
                      | (fill1 ? kShapeStateFillStyle1 : 0) | (fill0 ? kShapeStateFillStyle0 : 0)
                      | (moveTo ? kShapeStateMoveTo : 0);
    w.WriteStyleChangeRecord(flags, Clamp16(x), Clamp16(y));
}

} // namespace

// The shape records' fields are packed apart and written at once, with one
// check of the room left (SwfBitRun).
void CExportSwf0::WriteStyleChangeRecord(int stateFlags, int x, int y)
{
    SwfBitRun run(m_nBitPos);
    run.Put(stateFlags & 0x1F, 6); // TypeFlag 0, then the state flags
    if (stateFlags & kShapeStateMoveTo) {
        const int bits = std::max(BitsForSigned(x), BitsForSigned(y));
        run.Put(bits, 5);
        run.Put(x, bits);
        run.Put(y, bits);
    }
    if (Reserve(run.ReservedFrom() + 4))
        run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
}

void CExportSwf0::WriteStraightEdge(int dx, int dy)
{
    // A straight edge longer than the 17-bit field can hold is written in
    // pieces, so its deltas always fit their width field.
    while (std::abs(dx) > kCoordinateLimit || std::abs(dy) > kCoordinateLimit) {
        const int pieces = std::max(std::abs(dx), std::abs(dy)) / kCoordinateLimit + 1;
        const int px = dx / pieces;
        const int py = dy / pieces;
        WriteStraightEdge(px, py);
        dx -= px;
        dy -= py;
    }
    const int bits = std::max(std::max(BitsForSigned(dx), BitsForSigned(dy)), 3);
    // The whole record (at most 42 bits) as one number, ORed into the
    // buffer at once: the bytes, reservation and position that its fields
    // written one by one into a bit run give.
    const auto field = [](int value, int count) {
        return static_cast<std::uint64_t>(static_cast<DWORD>(value)) & ((std::uint64_t{1} << count) - 1);
    };
    std::uint64_t record = field(kShapeEdgeStraight, 2) << 4 | field(bits - 2, 4); // TypeFlag, StraightFlag, NumBits
    int length = 6;
    if (dx == 0) {
        record = (record << 2 | 0b01) << bits | field(dy, bits); // GeneralLineFlag, VertLineFlag
        length += 2 + bits;
    } else if (dy == 0) {
        record = (record << 2 | 0b00) << bits | field(dx, bits);
        length += 2 + bits;
    } else {
        record = ((record << 1 | 1) << bits | field(dx, bits)) << bits | field(dy, bits);
        length += 1 + 2 * bits;
    }
    // The byte that the last field begins in, as a bit run reserves from.
    const int lastField = m_nBitPos + length - bits;
    if (!Reserve((lastField + 7) / 8 - 1 + 4))
        return;
    const int end = m_nBitPos + length;
    BYTE* to = m_pBuffer.get() + m_nWritePos;
    SwfStoreHighFirst(to, SwfLoadHighFirst(to) | record << (64 - end));
    const int count = (end + 7) / 8;
    m_nWritePos += count - 1;
    m_nBitPos = end - 8 * (count - 1);
}

void CExportSwf0::WriteCurvedEdge(int cdx, int cdy, int adx, int ady)
{
    cdx = Clamp16(cdx);
    cdy = Clamp16(cdy);
    adx = Clamp16(adx);
    ady = Clamp16(ady);
    const int bits = std::max(std::max(std::max(BitsForSigned(cdx), BitsForSigned(cdy)),
                                       std::max(BitsForSigned(adx), BitsForSigned(ady))),
                              3);
    SwfBitRun run(m_nBitPos);
    run.Put(kShapeEdgeCurved, 2); // TypeFlag, StraightFlag
    run.Put(bits - 2, 4);
    run.Put(cdx, bits);
    run.Put(cdy, bits);
    run.Put(adx, bits);
    run.Put(ady, bits);
    if (Reserve(run.ReservedFrom() + 4))
        run.CopyTo(m_pBuffer.get(), m_nWritePos, m_nBitPos);
}

void CExportSwf0::WriteOutlineEdges(const Outline& outline, BOOL bMoveOnRestart, BOOL bOpenRule)
{
    const int n = static_cast<int>(outline.points.size());
    if (n == 0)
        return;
    int previous = outline.Start();
    int px = outline.points[previous].x;
    int py = outline.points[previous].y;
    // The vertex of each step as Outline::At gives it: forward 1, 2, ...
    // n - 1 and back to 0; backward n - 2 down to 0 and back to n - 1.
    for (int step = 1; step <= n; ++step) {
        const int j = outline.forward ? (step < n ? step : 0) : (step < n ? n - 1 - step : n - 1);
        const Outline::Point& point = outline.points[j];
        if (step == n && bOpenRule && !outline.closed) {
            // The closing edge of an open outline fills but draws no border.
            WriteStyleChange(*this, false, true, false, false, false);
            WriteBits(0, m_nNumLineBits);
        }
        if (bMoveOnRestart && point.restart) {
            WriteStyleChange(*this, false, false, false, false, true, point.x, point.y);
        } else {
            // Each vertex holds the control point of the segment leading into
            // it in forward order.
            const Outline::Point& control = outline.points[outline.forward ? j : previous];
            if (control.curve)
                WriteCurvedEdge(control.cx - px, control.cy - py, point.x - control.cx,
                                point.y - control.cy);
            else
                WriteStraightEdge(point.x - px, point.y - py);
        }
        px = point.x;
        py = point.y;
        previous = j;
    }
}

template <typename Map>
void CExportSwf0::MakeMappedOutline(const std::vector<SwfOutlineVertex>& vertices, BOOL bForward, BOOL bClosed,
                                    int ox, int oy, const Map& map, Outline& outline)
{
    outline.forward = bForward;
    outline.closed = bClosed;
    outline.points.resize(vertices.size());
    // Far beyond any stage, but small enough that deltas cannot overflow.
    auto twips = [](double pixels, int origin) {
        const LONGLONG value = static_cast<LONGLONG>(ToTwips(pixels)) - origin;
        return static_cast<int>(std::clamp<LONGLONG>(value, -kOutlineLimit, kOutlineLimit));
    };
    Outline::Point* point = outline.points.data();
    for (const SwfOutlineVertex& v : vertices) {
        double x = v.x, y = v.y, cx = v.cx, cy = v.cy;
        map(x, y);
        map(cx, cy);
        point->x = twips(x, ox);
        point->y = twips(y, oy);
        point->restart = v.restart;
        point->curve = v.curve;
        point->cx = twips(cx, ox);
        point->cy = twips(cy, oy);
        ++point;
    }
}

void CExportSwf0::MakeOutline(const std::vector<SwfOutlineVertex>& vertices, BOOL bForward, BOOL bClosed, int ox,
                              int oy, Outline& outline)
{
    MakeMappedOutline(vertices, bForward, bClosed, ox, oy, [](double&, double&) {}, outline);
}

void CExportSwf0::MoveOutline(const Outline& outline, POINT by, Outline& moved)
{
    moved = outline;
    for (Outline::Point& point : moved.points) {
        point.x += by.x;
        point.y += by.y;
        point.cx += by.x;
        point.cy += by.y;
    }
}

POINT CExportSwf0::OddBorderShift(int nBorderWidth)
{
    constexpr int kHalfPixel = 10;
    return nBorderWidth % 2 == 1 ? POINT{kHalfPixel, kHalfPixel} : POINT{0, 0};
}

POINT CExportSwf0::TweenBorderShift(const SwfTweenFrame& tween, POINT half)
{
    const POINT stage = tween.borderWidth % 2 == 1 ? half : POINT{0, 0};
    // A zoom or a morph target grows the outline off the stage's whole
    // pixels. The canvas takes the whole pixels of the frame's place and
    // puts each point on its nearest, which lays its border on the outline
    // within half a pixel: none there.
    if ((stage.x == 0 && stage.y == 0) || tween.morphTarget || tween.scale != 1.0 || tween.transform.s != 1.0)
        return POINT{0, 0};
    // A plain look is placed turned (or mirrored) as its effects turn it:
    // the half pixel of the stage brought back through that matrix, none
    // where it grows the look.
    const double a = tween.placedA, b = tween.placedB, c = tween.placedC, d = tween.placedD;
    if (std::fabs(a * a + c * c - 1.0) > 1e-3 || std::fabs(b * b + d * d - 1.0) > 1e-3 || std::fabs(a * b + c * d) > 1e-3)
        return POINT{0, 0};
    const double det = a * d - b * c;
    const double u = (d * stage.x - b * stage.y) / det, w = (a * stage.y - c * stage.x) / det;
    return POINT{static_cast<LONG>(std::lround(u)), static_cast<LONG>(std::lround(w))};
}

void CExportSwf0::WriteShapeOutline(const Outline& outline, BOOL bLineStyle, POINT borderShift)
{
    if (outline.points.empty())
        return;
    const Outline* pBorder = &outline;
    if (bLineStyle && m_nNumLineBits > 0 && (borderShift.x != 0 || borderShift.y != 0)) {
        MoveOutline(outline, borderShift, m_BorderOutline);
        pBorder = &m_BorderOutline;
        if (m_nNumFillBits > 0) {
            // The fill's path without a border, then the border's without
            // the fill.
            const Outline::Point& start = outline.points[outline.Start()];
            WriteStyleChange(*this, false, false, true, false, true, start.x, start.y);
            WriteBits(1, m_nNumFillBits);
            WriteOutlineEdges(outline, TRUE, FALSE);
            const Outline::Point& moved = pBorder->points[pBorder->Start()];
            WriteStyleChange(*this, false, true, true, false, true, moved.x, moved.y);
            WriteBits(0, m_nNumFillBits);
            WriteBits(1, m_nNumLineBits);
            WriteOutlineEdges(*pBorder, TRUE, TRUE);
            return;
        }
    }
    const Outline::Point& start = pBorder->points[pBorder->Start()];
    WriteStyleChange(*this, false, bLineStyle, true, false, true, start.x, start.y);
    // The fill is on the right of the path.
    WriteBits(1, m_nNumFillBits);
    if (bLineStyle)
        WriteBits(1, m_nNumLineBits);
    WriteOutlineEdges(*pBorder, TRUE, TRUE);
}

void CExportSwf0::WriteTweenShapeEdges(const SwfTweenFrame& tween, int ox, int oy)
{
    MakeOutline(tween.vertices, tween.forward, tween.closed, ox, oy, m_Outline);
    WriteShapeOutline(m_Outline, tween.borderWidth > 0, TweenBorderShift(tween, m_OddBorderHalfPixel));
}

void CExportSwf0::WriteFrameShapeEdges(const SwfFrameShape& shape, double ox, double oy, double e,
                                       double f, double g, double h)
{
    auto map = [&](double& x, double& y) {
        const double px = x - ox + shape.x;
        const double py = y - oy + shape.y;
        x = e * px + h * py;
        y = g * px + f * py;
    };
    MakeMappedOutline(shape.vertices, IsForwardWinding(shape.vertices), shape.closed, 0, 0, map, m_Outline);
    WriteShapeOutline(m_Outline, shape.borderWidth > 0, TimelineBorderShift(shape.borderWidth));
}

void CExportSwf0::WriteNewStylesRecord()
{
    WriteStyleChange(*this, true, true, true, true, true, 0, 0);
    WriteBits(0, 1); // FillStyle0
    WriteBits(0, 1); // FillStyle1
    WriteBits(0, 1); // LineStyle
}

void CExportSwf0::WriteGlyphShapeRecords(const std::vector<SwfOutlineVertex>& glyph)
{
    MakeOutline(glyph, TRUE, TRUE, 0, 0, m_Outline);
    const Outline& outline = m_Outline;
    if (outline.points.empty())
        return;
    const Outline::Point& start = outline.points[0];
    WriteStyleChange(*this, false, true, true, false, true, start.x, start.y);
    WriteBits(1, 1); // FillStyle1
    WriteBits(0, 1); // LineStyle
    WriteOutlineEdges(outline, TRUE, FALSE);
}

// ---------------------------------------------------------------------------
// DefineShape3

void CExportSwf0::BeginDefineShape3(int character, int left, int top, int right, int bottom)
{
    BeginTag(kTagDefineShape3);
    WriteU16(character);
    RECT bounds{left, top, right, bottom};
    WriteRect(bounds);
}

void CExportSwf0::EndShapeTag()
{
    WriteBits(0, 6);
    EndTag(FALSE);
}

namespace {

// Bounds of a box in whole pixels, in twips 20 beyond the box and less the origin.
RECT TwipsBounds(const RECT& box, int ox, int oy)
{
    auto twips = [](LONG pixels, int origin, int margin) {
        const LONGLONG value = static_cast<LONGLONG>(pixels) * 20 - origin + margin;
        return static_cast<LONG>(std::clamp<LONGLONG>(value, -2147483647LL, 2147483647LL));
    };
    return RECT{twips(box.left, ox, -20), twips(box.top, oy, -20), twips(box.right, ox, 20),
                twips(box.bottom, oy, 20)};
}

// A bound moved by a number of twips, held within the int range as
// TwipsBounds holds it: a border of a damaged file cannot overflow it.
LONG Moved(LONG value, LONGLONG by)
{
    return static_cast<LONG>(std::clamp<LONGLONG>(value + by, -2147483647LL, 2147483647LL));
}

void Widen(RECT& bounds, LONGLONG by)
{
    bounds.left = Moved(bounds.left, -by);
    bounds.top = Moved(bounds.top, -by);
    bounds.right = Moved(bounds.right, by);
    bounds.bottom = Moved(bounds.bottom, by);
}

// Moves the bounds out for a border of w whole pixels.
void WidenForBorder(RECT& bounds, int w)
{
    if (w == 1) {
        bounds.left = Moved(bounds.left, -20);
        bounds.top = Moved(bounds.top, -20);
    } else if (w > 1) {
        Widen(bounds, static_cast<LONGLONG>(w) * 10);
    }
}

} // namespace

BOOL CExportSwf0::HasFixedBorder(const SwfTweenFrame& tween) const
{
    return tween.fixedBorder && m_nVersion >= 8 && SwfTrunc(tween.borderWidthF * 20.0) != 0;
}

void CExportSwf0::WriteTweenShape(const SwfTweenFrame& tween, BOOL bClip, int character, int ox,
                                  int oy)
{
    CheckCapacity();
    Flush(FALSE);
    const BOOL bFixed = HasFixedBorder(tween);
    BeginTag(bFixed ? kTagDefineShape4 : kTagDefineShape3);
    WriteU16(character);
    RECT edges = TwipsBounds(tween.bounds, ox, oy);
    if (tween.widen || tween.spinRotate || tween.morphTarget)
        Widen(edges, 40);
    RECT bounds = TwipsBounds(tween.bounds, ox, oy);
    WidenForBorder(bounds, tween.borderWidth);
    if (tween.widen || tween.spinRotate || tween.morphTarget)
        Widen(bounds, 40);
    WriteRect(bounds);
    if (bFixed) {
        // The bounds of the edges alone (a RECT of its own from a byte's
        // start), then the flags: the shape's only line keeps its width.
        CheckCapacity();
        WriteRect(edges);
        WriteU8(kShape4UsesNonScalingStrokes);
    }
    WriteTweenShapeStyles(tween, bClip, ox, oy);
    EndShapeTag();
}

void CExportSwf0::WriteTweenShadowShape(const SwfTweenFrame& tween, int character, int ox, int oy)
{
    BeginTag(kTagDefineShape3);
    WriteU16(character);
    RECT bounds = TwipsBounds(tween.bounds, ox, oy);
    const int sx = SwfTrunc(tween.shadowOffsetX * 20.0);
    const int sy = SwfTrunc(tween.shadowOffsetY * 20.0);
    bounds.left += sx;
    bounds.right += sx;
    bounds.top += sy;
    bounds.bottom += sy;
    if (tween.widen || tween.spinRotate || tween.morphTarget)
        Widen(bounds, 40);
    WriteRect(bounds);
    WriteTweenShadowStyles(tween, ox, oy);
    EndShapeTag();
}

void CExportSwf0::WriteFrameShape(const SwfFrameShape& shape, BOOL bClip, int character, double ox,
                                  double oy, double e, double f, double g, double h)
{
    BeginTag(kTagDefineShape3);
    WriteU16(character);
    RECT bounds = TwipsBounds(shape.bounds, SwfTrunc(ox * 20.0), SwfTrunc(oy * 20.0));
    WidenForBorder(bounds, shape.borderWidth);
    WriteRect(bounds);
    WriteFrameShapeStyles(shape, bClip, ox, oy, e, f, g, h);
    EndShapeTag();
}

void CExportSwf0::WriteFrameShapeSolid(const SwfFrameShape& shape, int character, double ox,
                                       double oy, double e, double f, double g, double h)
{
    BeginTag(kTagDefineShape3);
    WriteU16(character);
    RECT bounds = TwipsBounds(shape.bounds, SwfTrunc(ox * 20.0), SwfTrunc(oy * 20.0));
    WriteRect(bounds);
    WriteFrameShapeSolidStyles(shape, ox, oy, e, f, g, h);
    EndShapeTag();
}

void CExportSwf0::WriteBitmapRectShape(int character, int bitmap, int left, int right, int top, int bottom,
                                       int originX, int originY)
{
    CheckCapacity();
    BeginTag(kTagDefineShape);
    WriteU16(character);
    const int x0 = left * 20 - originX;
    const int x1 = right * 20 - originX;
    const int y0 = top * 20 - originY;
    const int y1 = bottom * 20 - originY;
    WriteRect(RECT{x0 - 50, y0 - 50, x1 + 50, y1 + 50});
    CheckCapacity();
    // One clipped bitmap fill and a one-pixel black line.
    WriteU8(1);
    WriteU8(kFillClippedBitmap);
    WriteU16(bitmap);
    const int matrix[6] = {20 * 65536, 0, 0, 20 * 65536, x0, y0};
    WriteMatrix(matrix);
    CheckCapacity();
    WriteU8(1);
    WriteU16(20);
    WriteRgb(RGB(0, 0, 0));
    const int styleBits = BitsForUnsigned(1);
    WriteBits(styleBits, 4);
    WriteBits(styleBits, 4);

    // Move to the top-left corner with fill style 1.
    const int mx = Clamp16(x0);
    const int my = Clamp16(y0);
    WriteStyleChangeRecord(kShapeStateFillStyle1 | kShapeStateMoveTo, mx, my);
    WriteBits(1, styleBits);

    // Around the rectangle: right edge down the top, down, back, up.
    const int corners[4][2] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    int px = mx, py = my;
    for (const auto& corner : corners) {
        WriteStraightEdge(corner[0] - px, corner[1] - py);
        px = corner[0];
        py = corner[1];
    }
    EndShapeTag();
}

BOOL CExportSwf0::WriteJpegImage(int character, const DWORD* pBits, int width, int height, int quality)
{
    std::vector<BYTE> jpeg;
    if (!EncodePixelsAsJpeg(pBits, width, height, quality, jpeg))
        return FALSE;
    CheckCapacity();
    Flush(TRUE);
    const LONGLONG start = GetFilePosition();
    BeginTag(kTagDefineBitsJpeg2);
    WriteU16(character);
    for (BYTE b : jpeg) {
        WriteU8(b);
        if (HasFailed())
            return TRUE;
    }
    EndTag(FALSE);
    m_nBitmapBytes += GetFilePosition() - start;
    return TRUE;
}
