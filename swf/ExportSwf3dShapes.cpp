// The shapes of a 3D effect's frames, streamed as the projection computes
// them: a DefineShape3 whose RECT is a 24-bit placeholder until the last
// point has come, faces with their own solid fill and line, and moves,
// straight and quadratic edges between them. Points arrive in pixels and
// become twips less the caller's offset; the bounds grow with every point
// (control points included) before a value is fitted to its record.
#include "swf/ExportSwf.h"

#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The reach of a move's coordinates and of a curve's deltas; a straight
// edge longer than this is written as several edges.
constexpr int kDeltaLimit = 65535;
// The reach of a RECT field of 24 bits.
constexpr int kRect24Limit = 8388607;

int ClampDelta(int value) { return std::clamp(value, -kDeltaLimit, kDeltaLimit); }

} // namespace

POINT CExportSwf0::To3DTwips(double x, double y, int ox, int oy)
{
    const POINT p{SwfTrunc(x * 20.0 + 0.5) - ox, SwfTrunc(y * 20.0 + 0.5) - oy};
    m_n3DMinX = std::min<int>(m_n3DMinX, p.x);
    m_n3DMaxX = std::max<int>(m_n3DMaxX, p.x);
    m_n3DMinY = std::min<int>(m_n3DMinY, p.y);
    m_n3DMaxY = std::max<int>(m_n3DMaxY, p.y);
    return p;
}

void CExportSwf0::Begin3DShape(int id)
{
    CheckCapacity();
    Flush(FALSE);
    BeginTag(kTagDefineShape3);
    WriteU16(id);
    m_n3DMinX = 100000;
    m_n3DMaxX = -100000;
    m_n3DMinY = 100000;
    m_n3DMaxY = -100000;
    m_b3DStyled = FALSE;
    m_n3DRectPos = GetBufferPosition();
    // The same 101 bits as the RECT written at the end: nothing after it moves.
    WriteBits(0, 5);
    for (int i = 0; i < 4; ++i)
        WriteBits(0, 24);
}

void CExportSwf0::Write3DStylesAndMove(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                                       double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY)
{
    // One solid fill; one line when it has a width.
    m_b3DStyled = TRUE;
    WriteU8(1);
    WriteU8(kFillSolid);
    WriteRgbaFromTransparency(fill, fillTransparency);
    const int w = std::max(0, SwfTrunc(lineWidth * 20.0));
    WriteLineStylesAndBits(1, w > 0 ? 1 : 0, w, line, lineTransparency);
    // The move with fill style 1 and, with a line, line style 1.
    const POINT p = To3DTwips(x, y, ox, oy);
    const int mx = ClampDelta(p.x), my = ClampDelta(p.y);
    WriteStyleChangeRecord((w > 0 ? kShapeStateLineStyle : 0) | kShapeStateFillStyle1 | kShapeStateMoveTo, mx, my);
    WriteBits(1, 1);
    if (w > 0)
        WriteBits(1, 1);
    penX = mx;
    penY = my;
}

void CExportSwf0::Write3DFirstStyles(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                                     double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY)
{
    Write3DStylesAndMove(fill, fillTransparency, line, lineTransparency, lineWidth, x, y, ox, oy, penX, penY);
}

void CExportSwf0::Write3DNewStyles(COLORREF fill, int fillTransparency, COLORREF line, int lineTransparency,
                                   double lineWidth, double x, double y, int ox, int oy, int& penX, int& penY)
{
    // A style change that only brings new style arrays.
    WriteStyleChangeRecord(kShapeStateNewStyles);
    Write3DStylesAndMove(fill, fillTransparency, line, lineTransparency, lineWidth, x, y, ox, oy, penX, penY);
}

void CExportSwf0::Write3DMoveTo(double x, double y, int ox, int oy, int& penX, int& penY)
{
    const POINT p = To3DTwips(x, y, ox, oy);
    const int mx = ClampDelta(p.x), my = ClampDelta(p.y);
    WriteStyleChangeRecord(kShapeStateMoveTo, mx, my);
    penX = mx;
    penY = my;
}

void CExportSwf0::Write3DLineTo(double x, double y, int ox, int oy, int& penX, int& penY)
{
    const POINT p = To3DTwips(x, y, ox, oy);
    const long long dxAll = static_cast<long long>(p.x) - penX;
    const long long dyAll = static_cast<long long>(p.y) - penY;
    // A delta needs at most 17 bits (its count is written less 2 in 4
    // bits): a longer edge goes in equal steps that each fit.
    const long long longest = std::max(std::llabs(dxAll), std::llabs(dyAll));
    const long long steps = std::max(1LL, (longest + kDeltaLimit - 1) / kDeltaLimit);
    int x0 = penX, y0 = penY;
    for (long long k = 1; k <= steps; ++k) {
        const int tx = static_cast<int>(penX + dxAll * k / steps);
        const int ty = static_cast<int>(penY + dyAll * k / steps);
        WriteStraightEdge(tx - x0, ty - y0);
        x0 = tx;
        y0 = ty;
    }
    penX = x0;
    penY = y0;
}

void CExportSwf0::Write3DCurveTo(double ax, double ay, double cx, double cy, int ox, int oy, int& penX, int& penY)
{
    const POINT anchor = To3DTwips(ax, ay, ox, oy);
    const POINT control = To3DTwips(cx, cy, ox, oy);
    const int cdx = ClampDelta(control.x - penX), cdy = ClampDelta(control.y - penY);
    const int adx = ClampDelta(anchor.x - control.x), ady = ClampDelta(anchor.y - control.y);
    WriteCurvedEdge(cdx, cdy, adx, ady);
    // The pen is where the written deltas end.
    penX += cdx + adx;
    penY += cdy + ady;
}

void CExportSwf0::Get3DExtent(RECT& extent) const
{
    if (m_n3DMinX > m_n3DMaxX || m_n3DMinY > m_n3DMaxY)
        extent = RECT{0, 0, 0, 0};
    else
        extent = RECT{m_n3DMinX, m_n3DMinY, m_n3DMaxX, m_n3DMaxY};
}

void CExportSwf0::End3DShape()
{
    // A shape without any face still carries its (empty) style arrays.
    if (!m_b3DStyled) {
        WriteU8(0);
        WriteU8(0);
        WriteU8(0);
    }
    WriteBits(0, 6);
    const int shift = EndTag(FALSE);
    const auto fit = [](int value) { return std::clamp(value, -kRect24Limit, kRect24Limit); };
    RECT extent;
    Get3DExtent(extent);
    const int margin = m_b3DStyled ? 50 : 0;
    const RECT bounds{fit(extent.left - margin), fit(extent.top - margin), fit(extent.right + margin),
                      fit(extent.bottom + margin)};
    SaveAndSeek(m_n3DRectPos + shift);
    WriteRect24(bounds);
    RestorePosition();
}
