// DefineMorphShape of CExportSwf0: a tween between two outlines of the same
// shape, and the morph of its drop shadow.
#include "swf/ExportSwf.h"

#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// A band's transparency raised by the tween's fade.
int FadedTransparency(int t, int fade)
{
    if (fade > 0)
        t = t + (((255 - t) * fade) >> 8);
    return std::clamp(t, 0, 255);
}

// Whether the morph draws a border: a shape whose border is 0 pixels at both
// ends has none (a line style of width 0 would show as a hairline), and the
// shadow of a filled shape is a fill only.
bool MorphHasLine(const SwfMorphShape& tween, BOOL bShadow)
{
    if (bShadow && tween.filled)
        return false;
    return tween.startBorderWidth != 0 || tween.endBorderWidth != 0;
}

} // namespace

void CExportSwf0::WriteMorphBounds(const SwfMorphShape& tween, BOOL bEnd, BOOL bShadow, int ox,
                                   int oy)
{
    const RECT& box = bEnd ? tween.endBounds : tween.startBounds;
    RECT bounds{box.left * 20 - ox - 20, box.top * 20 - oy - 20, box.right * 20 - ox + 20,
                box.bottom * 20 - oy + 20};
    if (!bShadow) {
        const int w = bEnd ? tween.endBorderWidth : tween.startBorderWidth;
        if (w == 1) {
            bounds.left -= 20;
            bounds.top -= 20;
        } else if (w > 1) {
            bounds.left -= w * 10;
            bounds.top -= w * 10;
            bounds.right += w * 10;
            bounds.bottom += w * 10;
        }
    }
    if ((bEnd ? tween.endWiden : tween.startWiden) || tween.spinRotate || tween.morphTarget) {
        bounds.left -= 40;
        bounds.top -= 40;
        bounds.right += 40;
        bounds.bottom += 40;
    }
    if (bShadow) {
        const double scale = bEnd ? tween.endScale : tween.startScale;
        const int sx = SwfTrunc(tween.shadowOffsetX * scale * 20.0);
        const int sy = SwfTrunc(tween.shadowOffsetY * scale * 20.0);
        bounds.left += sx;
        bounds.right += sx;
        bounds.top += sy;
        bounds.bottom += sy;
    }
    WriteRect(bounds);
}

void CExportSwf0::WriteMorphStyles(const SwfMorphShape& tween, BOOL bShadow, int ox, int oy)
{
    const int fillCount = tween.filled ? 1 : 0;
    WriteStyleCount(fillCount);
    if (tween.filled) {
        if (bShadow) {
            WriteU8(kFillSolid);
            WriteRgbaFromTransparency(tween.shadowColor, tween.shadowTransparency);
            WriteRgbaFromTransparency(tween.shadowColor, tween.shadowTransparency);
        } else if (tween.startGradient && tween.endGradient) {
            const SwfGradient& start = *tween.startGradient;
            const SwfGradient& end = *tween.endGradient;
            WriteU8(start.linear ? kFillLinearGradient : kFillRadialGradient);
            // The gradients sit on the stage as the edges do, less the origin.
            int matrix[6];
            GradientMatrix(start, tween.startBox, ox, oy, nullptr, matrix);
            WriteMatrix(matrix);
            GradientMatrix(end, tween.endBox, ox, oy, nullptr, matrix);
            WriteMatrix(matrix);
            // The count never promises more bands than both gradients hold,
            // nor more than the file's count field can say; both ends lose
            // the same bands.
            const int count = std::clamp(
                tween.bandCount, 0, std::min(static_cast<int>(start.bands.size()), static_cast<int>(end.bands.size())));
            // More bands than the version takes are merged in copies.
            const int limit = GetGradientBandLimit();
            std::vector<SwfGradientBand> startBands, endBands;
            const SwfGradientBand* pStart = start.bands.data();
            const SwfGradientBand* pEnd = end.bands.data();
            size_t written = static_cast<size_t>(count);
            if (count > std::max(limit, 2)) {
                startBands.assign(start.bands.begin(), start.bands.begin() + count);
                endBands.assign(end.bands.begin(), end.bands.begin() + count);
                LimitGradientBands(startBands, &endBands, limit);
                pStart = startBands.data();
                pEnd = endBands.data();
                written = startBands.size();
            }
            WriteU8(static_cast<int>(written));
            for (size_t j = 0; j < written; ++j) {
                const SwfGradientBand& a = pStart[j];
                const SwfGradientBand& b = pEnd[j];
                WriteU8(SwfTrunc(a.position * 255.0) & 0xFF);
                WriteRgbaFromTransparency(a.color, FadedTransparency(a.transparency, tween.startFade));
                WriteU8(SwfTrunc(b.position * 255.0) & 0xFF);
                WriteRgbaFromTransparency(b.color, FadedTransparency(b.transparency, tween.endFade));
            }
        } else {
            WriteU8(kFillSolid);
            WriteRgbaFromTransparency(tween.startFillColor, tween.startFade);
            WriteRgbaFromTransparency(tween.endFillColor, tween.endFade);
        }
    }
    const int lineCount = MorphHasLine(tween, bShadow) ? 1 : 0;
    WriteStyleCount(lineCount);
    if (lineCount) {
        WriteU16(SwfTrunc(tween.startBorderWidthF * 20.0));
        WriteU16(SwfTrunc(tween.endBorderWidthF * 20.0));
        if (bShadow) {
            WriteRgbaFromTransparency(tween.shadowColor, tween.shadowTransparency);
            WriteRgbaFromTransparency(tween.shadowColor, tween.shadowTransparency);
        } else {
            WriteRgbaFromTransparency(tween.startBorderColor, tween.startBorderTransparency);
            WriteRgbaFromTransparency(tween.endBorderColor, tween.endBorderTransparency);
        }
    }
    m_nNumFillBits = BitsForUnsigned(fillCount);
    m_nNumLineBits = BitsForUnsigned(lineCount);
}

void CExportSwf0::WriteMorphRecords(const SwfMorphShape& tween, BOOL bEnd, BOOL bShadow, int ox,
                                    int oy)
{
    // The end outline takes the restart and curve marks of the start outline,
    // so that every start edge has its end counterpart.
    MakeOutline(bEnd ? tween.end : tween.start, tween.forward, TRUE, ox, oy, m_Outline);
    Outline& outline = m_Outline;
    if (bEnd) {
        for (size_t j = 0; j < outline.points.size() && j < tween.start.size(); ++j) {
            outline.points[j].restart = tween.start[j].restart;
            outline.points[j].curve = tween.start[j].curve;
        }
    }
    if (outline.points.empty())
        return;
    // In the end shape the style indices have no bits.
    const int fillBits = bEnd ? 0 : m_nNumFillBits;
    const int lineBits = bEnd ? 0 : m_nNumLineBits;
    const bool line = MorphHasLine(tween, bShadow);
    // A border of an odd width lies half a pixel right of and below the
    // outline at that end: it takes a path of its own after the fill's at
    // both ends, so that the end edges match the start edges one for one.
    const POINT startShift = TimelineBorderShift(tween.startBorderWidth),
                endShift = TimelineBorderShift(tween.endBorderWidth);
    if (line && !bShadow && (startShift.x != 0 || startShift.y != 0 || endShift.x != 0 || endShift.y != 0)) {
        MoveOutline(outline, bEnd ? endShift : startShift, m_BorderOutline);
        const auto move = [&](const Outline& path, int flags) {
            const Outline::Point& first = path.points[path.Start()];
            WriteStyleChangeRecord(bEnd ? kShapeStateMoveTo : flags | kShapeStateMoveTo,
                                   std::clamp(first.x, -65535, 65535), std::clamp(first.y, -65535, 65535));
        };
        if (tween.filled) {
            move(outline, kShapeStateFillStyle0);
            if (!bEnd)
                WriteBits(1, fillBits);
            WriteOutlineEdges(outline, TRUE, FALSE);
        }
        move(m_BorderOutline, (tween.filled ? kShapeStateFillStyle0 : 0) | kShapeStateLineStyle);
        if (!bEnd) {
            if (tween.filled)
                WriteBits(0, fillBits);
            WriteBits(1, lineBits);
        }
        WriteOutlineEdges(m_BorderOutline, TRUE, FALSE);
        return;
    }
    const bool fillFirst = tween.filled && (bShadow || !line);
    const Outline::Point& start = outline.points[outline.Start()];

    // The first record: the move, with the line style and the left fill
    // in the start shape.
    const int firstFlags = (!bEnd && line ? kShapeStateLineStyle : 0) | (!bEnd && fillFirst ? kShapeStateFillStyle0 : 0)
                           | kShapeStateMoveTo;
    WriteStyleChangeRecord(firstFlags, std::clamp(start.x, -65535, 65535), std::clamp(start.y, -65535, 65535));
    if (!bEnd) {
        // The fill of a morph is the left fill.
        if (fillFirst)
            WriteBits(1, fillBits);
        if (line)
            WriteBits(1, lineBits);
    }
    WriteOutlineEdges(outline, TRUE, FALSE);

    if (tween.filled && !fillFirst) {
        // The border went first; the fill follows over the same edges, from
        // the start point, with contour starts joined by edges.
        WriteStyleChangeRecord(kShapeStateFillStyle0);
        WriteBits(1, fillBits);
        WriteOutlineEdges(outline, FALSE, FALSE);
    }
}

void CExportSwf0::WriteMorphStartEdges(const SwfMorphShape& tween, int ox, int oy)
{
    WriteMorphRecords(tween, FALSE, FALSE, ox, oy);
}

void CExportSwf0::WriteMorphEndEdges(const SwfMorphShape& tween, int ox, int oy)
{
    WriteMorphRecords(tween, TRUE, FALSE, ox, oy);
}

void CExportSwf0::WriteMorphShadowStartEdges(const SwfMorphShape& tween, int ox, int oy)
{
    WriteMorphRecords(tween, FALSE, TRUE, ox, oy);
}

void CExportSwf0::WriteMorphShadowEndEdges(const SwfMorphShape& tween, int ox, int oy)
{
    WriteMorphRecords(tween, TRUE, TRUE, ox, oy);
}

BOOL CExportSwf0::WriteMorphShape(const SwfMorphShape& tween, int character, int ox, int oy)
{
    return WriteMorphShapeTag(tween, character, ox, oy, FALSE);
}

BOOL CExportSwf0::WriteMorphShadowShape(const SwfMorphShape& tween, int character, int ox, int oy)
{
    return WriteMorphShapeTag(tween, character, ox, oy, TRUE);
}

BOOL CExportSwf0::WriteMorphShapeTag(const SwfMorphShape& tween, int character, int ox, int oy, BOOL bShadow)
{
    if (tween.start.size() != tween.end.size())
        return FALSE;
    if (!bShadow) {
        CheckCapacity();
        Flush(FALSE);
    }
    // The shadow's edges stand off by its offset at each end's scale.
    const auto shift = [&](double scale, double offset) {
        return bShadow ? SwfTrunc(scale * 20.0 * offset) : 0;
    };
    BeginTag(kTagDefineMorphShape);
    WriteU16(character);
    WriteMorphBounds(tween, FALSE, bShadow, ox, oy);
    CheckCapacity();
    WriteMorphBounds(tween, TRUE, bShadow, ox, oy);
    WriteU32(0);
    const int mark = GetBufferPosition();
    WriteMorphStyles(tween, bShadow, ox, oy);
    WriteBits(m_nNumFillBits, 4);
    WriteBits(m_nNumLineBits, 4);
    WriteMorphRecords(tween, FALSE, bShadow, ox - shift(tween.startScale, tween.shadowOffsetX),
                      oy - shift(tween.startScale, tween.shadowOffsetY));
    WriteBits(0, 6);
    // The offset counts the bytes after it up to and including the one that
    // holds the end record of the start edges.
    const int offset = GetBufferPosition() - mark + (m_nBitPos != 0 ? 1 : 0);
    SaveAndSeek(mark - 4);
    WriteU32(static_cast<DWORD>(offset));
    RestorePosition();
    CheckCapacity();
    WriteBits(0, 8); // NumFillBits, NumLineBits
    WriteMorphRecords(tween, TRUE, bShadow, ox - shift(tween.endScale, tween.shadowOffsetX),
                      oy - shift(tween.endScale, tween.shadowOffsetY));
    WriteBits(0, 6);
    EndTag(FALSE);
    return TRUE;
}
