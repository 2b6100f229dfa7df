#include "swf/SwfFilterRecords.h"

#include "swf/ExportSwf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// The flag byte that ends a record: {value, bits} fields, the first in the
// most significant bits, each value kept to its width.
int FilterFlagByte(std::initializer_list<std::pair<int, int>> fields)
{
    int byte = 0;
    for (const auto& [value, bits] : fields)
        byte = (byte << bits) | (value & ((1 << bits) - 1));
    return byte;
}

// The flags of the shadow and glow (passes in 5 bits) and of the bevels,
// which put the on-top flag before the passes (4 bits).
int ShadowFlags(const SwfFilterFlags& f)
{
    return FilterFlagByte({{f.inner, 1}, {f.knockout, 1}, {f.compositeSource, 1}, {f.passes, 5}});
}

int BevelFlags(const SwfFilterFlags& f, bool onTop)
{
    return FilterFlagByte({{f.inner, 1}, {f.knockout, 1}, {f.compositeSource, 1}, {onTop, 1}, {f.passes, 4}});
}

// A 32-bit float, little-endian.
void WriteFilterFloat(CExportSwf0& writer, double value)
{
    const float f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    writer.WriteU32(bits);
}

// The blurs, angle, distance and strength (the flags follow).
void WriteShadowFields(CExportSwf0& writer, const SwfFilterShadow& s)
{
    QxWriteFilterFixed(writer, s.blurX);
    QxWriteFilterFixed(writer, s.blurY);
    QxWriteFilterFixed(writer, s.angle);
    QxWriteFilterFixed(writer, s.distance);
    QxWriteFilterStrength(writer, s.strengthPercent);
}

void WriteRecord(CExportSwf0& writer, const SwfDropShadowFilter& r)
{
    QxWriteFilterColor(writer, r.color);
    WriteShadowFields(writer, r.shadow);
    writer.WriteU8(ShadowFlags(r.shadow.flags));
}

void WriteRecord(CExportSwf0& writer, const SwfBlurFilter& r)
{
    QxWriteFilterFixed(writer, r.blurX);
    QxWriteFilterFixed(writer, r.blurY);
    writer.WriteU8(FilterFlagByte({{r.passes, 5}, {0, 3}}));
}

void WriteRecord(CExportSwf0& writer, const SwfGlowFilter& r)
{
    QxWriteFilterColor(writer, r.color);
    QxWriteFilterFixed(writer, r.blurX);
    QxWriteFilterFixed(writer, r.blurY);
    QxWriteFilterStrength(writer, r.strengthPercent);
    writer.WriteU8(ShadowFlags(r.flags));
}

void WriteRecord(CExportSwf0& writer, const SwfBevelFilter& r)
{
    QxWriteFilterColor(writer, r.highlight);
    QxWriteFilterColor(writer, r.shadowColor);
    WriteShadowFields(writer, r.shadow);
    writer.WriteU8(BevelFlags(r.shadow.flags, r.onTop));
}

void WriteRecord(CExportSwf0& writer, const SwfGradientFilter& r)
{
    const int count = static_cast<int>(std::min<size_t>(r.stops.size(), 255));
    writer.WriteU8(count);
    for (int i = 0; i < count; ++i)
        QxWriteFilterColor(writer, r.stops[static_cast<size_t>(i)].color);
    for (int i = 0; i < count; ++i)
        writer.WriteU8(r.stops[static_cast<size_t>(i)].ratio & 0xFF);
    WriteShadowFields(writer, r.shadow);
    writer.WriteU8(BevelFlags(r.shadow.flags, r.onTop));
}

void WriteRecord(CExportSwf0& writer, const SwfConvolutionFilter& r)
{
    writer.WriteU8(r.columns);
    writer.WriteU8(r.rows);
    WriteFilterFloat(writer, r.divisor);
    WriteFilterFloat(writer, r.bias);
    const size_t cells = static_cast<size_t>((r.columns & 0xFF) * (r.rows & 0xFF));
    for (size_t i = 0; i < cells; ++i)
        WriteFilterFloat(writer, i < r.matrix.size() ? r.matrix[i] : 0.0);
    const SwfFilterColor& c = r.defaultColor;
    writer.WriteU32(static_cast<DWORD>(c.red) | static_cast<DWORD>(c.green) << 8 | static_cast<DWORD>(c.blue) << 16
                    | static_cast<DWORD>(c.alpha) << 24);
    // Six reserved bits, then clamp and preserve alpha.
    writer.WriteU8(FilterFlagByte({{0, 6}, {r.clamp, 1}, {r.preserveAlpha, 1}}));
}

void WriteRecord(CExportSwf0& writer, const SwfColorMatrixFilter& r)
{
    for (double value : r.matrix)
        WriteFilterFloat(writer, value);
}

} // namespace

QxSwfFilterId QxFilterIdOf(const SwfFilter& filter)
{
    struct Id
    {
        QxSwfFilterId operator()(const SwfDropShadowFilter&) const { return kFilterDropShadow; }
        QxSwfFilterId operator()(const SwfBlurFilter&) const { return kFilterBlur; }
        QxSwfFilterId operator()(const SwfGlowFilter&) const { return kFilterGlow; }
        QxSwfFilterId operator()(const SwfBevelFilter&) const { return kFilterBevel; }
        QxSwfFilterId operator()(const SwfGradientFilter& r) const
        {
            return r.bevel ? kFilterGradientBevel : kFilterGradientGlow;
        }
        QxSwfFilterId operator()(const SwfConvolutionFilter&) const { return kFilterConvolution; }
        QxSwfFilterId operator()(const SwfColorMatrixFilter&) const { return kFilterColorMatrix; }
    };
    return std::visit(Id{}, filter);
}

void QxWriteSwfFilter(CExportSwf0& writer, const SwfFilter& filter)
{
    writer.WriteU8(QxFilterIdOf(filter));
    std::visit([&writer](const auto& record) { WriteRecord(writer, record); }, filter);
}

void QxWriteFilterFixed(CExportSwf0& writer, double value)
{
    const double magnitude = std::trunc(std::fabs(value) * 65536.0);
    const double limited = std::min(magnitude, 2147483647.0);
    const std::int64_t n = value < 0 ? -static_cast<std::int64_t>(limited) : static_cast<std::int64_t>(limited);
    writer.WriteS32(static_cast<int>(n));
}

void QxWriteFilterStrength(CExportSwf0& writer, int percent)
{
    writer.WriteU16(static_cast<int>(std::trunc(percent * 2.56)) & 0xFFFF);
}

void QxWriteFilterColor(CExportSwf0& writer, const SwfFilterColor& color)
{
    writer.WriteU8(color.red);
    writer.WriteU8(color.green);
    writer.WriteU8(color.blue);
    writer.WriteU8(color.alpha);
}
