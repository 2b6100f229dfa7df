// The font tags: DefineFont with DefineFontInfo or DefineFontInfo2, DefineFont2
// with its layout tables, and the glyph-less DefineFont2 that names the
// device font of a text field. A font asset holds a glyph for each character
// its texts use, in design units of a face 51 units high; × 20 makes them the
// units of the 1,024-unit em square of the file (51 × 20 = 1,020).
#include "model/ModelHost.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/TextField.h"

#include "model/VertexByFrame.h"
#include "platform/MultiByte.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// Glyph units to font units, as trunc(v × 20 + 0.5).
int FontUnits(double value)
{
    return static_cast<int>(value * 20.0 + 0.5);
}

// The glyph's outline in design units, with no offset: the font tags place
// every glyph at the em square's origin.
std::vector<SwfOutlineVertex> GlyphOutline(const CCharGlyph& glyph)
{
    std::vector<SwfOutlineVertex> outline;
    for (int i = 0; i < glyph.GetVertexCount(); ++i) {
        const CVertexByFrame* pVertex = glyph.GetVertex(i);
        if (!pVertex)
            continue;
        SwfOutlineVertex v;
        v.x = pVertex->GetX();
        v.y = pVertex->GetY();
        v.restart = pVertex->IsRestart() != 0;
        v.curve = pVertex->IsSpline() != 0;
        if (v.curve) {
            v.cx = pVertex->GetXControl();
            v.cy = pVertex->GetYControl();
        }
        outline.push_back(v);
    }
    return outline;
}

BOOL HasOutline(const CCharGlyph& glyph)
{
    return glyph.GetVertexCount() > 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Shared rules

std::vector<CCharGlyph*> CExportSwf0::GetFontGlyphOrder(const CShapeFont& font)
{
    // The first glyph of each code, in list order, keyed by code.
    std::map<UINT, CCharGlyph*> byCode;
    for (int i = 0; i < font.GetGlyphCount(); ++i) {
        CCharGlyph* pGlyph = font.GetGlyph(i);
        if (!pGlyph || pGlyph->GetCharacterCode() > 0xFFFF)
            continue;
        byCode.emplace(pGlyph->GetCharacterCode(), pGlyph);
    }
    std::vector<CCharGlyph*> order;
    order.reserve(byCode.size());
    for (const auto& entry : byCode)
        order.push_back(entry.second);
    return order;
}

const CSwfExportSession::FontGlyphIndex& CExportSwf0::GetFontGlyphIndex(const CShapeFont& font)
{
    CSwfExportSession::FontGlyphIndex& index = Session().m_FontGlyphIndexes[&font];
    const int count = font.GetGlyphCount();
    const CCharGlyph* pFirst = count > 0 ? font.GetGlyph(0) : nullptr;
    const CCharGlyph* pLast = count > 0 ? font.GetGlyph(count - 1) : nullptr;
    if (index.glyphCount != count || index.pFirst != pFirst || index.pLast != pLast) {
        index.glyphCount = count;
        index.pFirst = pFirst;
        index.pLast = pLast;
        index.order = GetFontGlyphOrder(font);
        index.indexOf.clear();
        for (size_t i = 0; i < index.order.size(); ++i)
            index.indexOf.emplace(index.order[i]->GetCharacterCode(), static_cast<int>(i));
    }
    return index;
}

CString CExportSwf0::GetDeviceFontName(const CString& face, int charSet)
{
    CString lower = face;
    lower.MakeLower();
    if (lower != "arial" && lower != "times new roman" && lower != "courier new")
        return face;
    switch (charSet & 0xFF) {
    case 238: return face + " CE";
    case 186: return face + " Baltic";
    case 161: return face + " Greek";
    case 162: return face + " TUR";
    case 204: return face + " CYR";
    default: return face;
    }
}

int CExportSwf0::GetFontLanguageCode(int charSet, int version)
{
    if (version <= 5)
        return 0;
    switch (charSet & 0xFF) {
    case 0: return 1;
    case 128: return 2;
    case 129: return 3;
    case 134: return 4;
    case 136: return 5;
    default: return 0;
    }
}

namespace {

// The name with its length byte. A name longer than the byte can count
// loses characters at its end (whole characters, so the text stays valid).
void WriteFontName(CExportSwf0& writer, const CString& name)
{
    std::string text = name.GetString();
    while (!text.empty() && writer.GetStringLength(text.c_str()) > 255) {
        size_t last = 0;
        for (size_t pos = 0; pos < text.size();) {
            last = pos;
            const int length = CharLength(text.c_str() + pos, text.size() - pos);
            pos += static_cast<size_t>(length > 0 ? length : 1);
        }
        text.erase(last);
    }
    writer.WriteU8(writer.GetStringLength(text.c_str()));
    writer.WriteString(text.c_str(), FALSE);
}

} // namespace

void CExportSwf0::DiscardFrom(int position)
{
    if (!m_pBuffer || position < 0 || position > m_nWritePos)
        return;
    const int end = std::min(m_nWritePos + (m_nBitPos != 0 ? 1 : 0), BufferSize);
    std::memset(m_pBuffer.get() + position, 0, static_cast<size_t>(end - position));
    m_nWritePos = position;
    m_nBitPos = 0;
}

// ---------------------------------------------------------------------------
// DefineFont and DefineFontInfo

BOOL CExportSwf0::WriteDefineFont(CShapeFont* pFont, int id)
{
    if (!pFont)
        return TRUE;
    const std::vector<CCharGlyph*> glyphs = GetFontGlyphOrder(*pFont);
    // DefineFont has no form without glyphs the player reads (its offset
    // table is what gives their count): such a font is left to DefineFont2.
    if (glyphs.empty())
        return FALSE;
    const int start = m_nWritePos;
    BeginTag(kTagDefineFont);
    WriteU16(id);
    const int tableStart = m_nWritePos;
    for (size_t i = 0; i < glyphs.size(); ++i)
        WriteU16(0);
    std::vector<int> offsets;
    offsets.reserve(glyphs.size());
    for (CCharGlyph* pGlyph : glyphs) {
        CheckCapacity();
        offsets.push_back(m_nWritePos - tableStart);
        WriteBits(1, 4); // NumFillBits
        WriteBits(1, 4); // NumLineBits
        if (HasOutline(*pGlyph))
            WriteGlyphShapeRecords(GlyphOutline(*pGlyph));
        WriteBits(0, 6); // end of shape
    }
    if (HasFailed())
        return TRUE;
    if (!offsets.empty() && offsets.back() > 0xFFFF) {
        // A 16-bit offset would wrap and point into another glyph.
        DiscardFrom(start);
        return FALSE;
    }
    SaveAndSeek(tableStart);
    for (int offset : offsets)
        WriteU16(offset);
    RestorePosition();
    EndTag(FALSE);
    return TRUE;
}

void CExportSwf0::WriteDefineFontInfo(CShapeFont* pFont, int id)
{
    if (!pFont)
        return;
    if (m_nVersion > 5) {
        WriteDefineFontInfo2(pFont, id);
        return;
    }
    const std::vector<CCharGlyph*> glyphs = GetFontGlyphOrder(*pFont);
    BeginTag(kTagDefineFontInfo);
    WriteU16(id);
    WriteFontName(*this, GetDeviceFontName(pFont->GetFontName(), pFont->GetCharSet()));
    BOOL bWideCodes = FALSE;
    for (CCharGlyph* pGlyph : glyphs)
        if (pGlyph->GetCharacterCode() > 255)
            bWideCodes = TRUE;
    int flags = 0;
    if (pFont->IsItalic())
        flags |= kFontInfoItalic;
    if (pFont->GetWeight() > 400)
        flags |= kFontInfoBold;
    if (bWideCodes)
        flags |= kFontInfoWideCodes;
    if (pFont->GetCharSet() == 128)
        flags |= kFontInfoShiftJis;
    WriteU8(flags);
    for (CCharGlyph* pGlyph : glyphs) {
        if (bWideCodes)
            WriteU16(static_cast<int>(pGlyph->GetCharacterCode()));
        else
            WriteU8(static_cast<int>(pGlyph->GetCharacterCode()));
    }
    EndTag(FALSE);
}

void CExportSwf0::WriteDefineFontInfo2(CShapeFont* pFont, int id)
{
    if (!pFont)
        return;
    const std::vector<CCharGlyph*> glyphs = GetFontGlyphOrder(*pFont);
    BeginTag(kTagDefineFontInfo2);
    WriteU16(id);
    WriteFontName(*this, GetDeviceFontName(pFont->GetFontName(), pFont->GetCharSet()));
    int flags = kFontInfoWideCodes;
    if (pFont->IsSmallText())
        flags |= kFontInfoSmallText;
    if (pFont->IsItalic())
        flags |= kFontInfoItalic;
    if (pFont->GetWeight() > 400)
        flags |= kFontInfoBold;
    WriteU8(flags);
    WriteU8(GetFontLanguageCode(pFont->GetCharSet(), m_nVersion));
    for (CCharGlyph* pGlyph : glyphs)
        WriteU16(static_cast<int>(pGlyph->GetCharacterCode()));
    EndTag(FALSE);
}

// ---------------------------------------------------------------------------
// DefineFont2

namespace {

// The flags byte of DefineFont2 before its wide-offsets, wide-codes, italic
// and bold bits: HasLayout, then ShiftJIS, SmallText and ANSI by version and
// character set.
int FontFlagsHead(int version, int charSet)
{
    int flags = kFont2HasLayout;
    if (version <= 5)
        flags |= (charSet & 0xFF) == 128 ? kFont2ShiftJis : kFont2Ansi;
    return flags;
}

} // namespace

void CExportSwf0::WriteDefineFont2(CShapeFont* pFont, int id)
{
    if (!pFont)
        return;
    const std::vector<CCharGlyph*> glyphs = GetFontGlyphOrder(*pFont);
    const int count = static_cast<int>(glyphs.size());

    BeginTag(kTagDefineFont2);
    WriteU16(id);
    const int flagsPos = m_nWritePos;
    int flags = FontFlagsHead(m_nVersion, pFont->GetCharSet()) | kFont2WideCodes;
    if (pFont->IsItalic())
        flags |= kFont2Italic;
    if (pFont->GetWeight() > 500)
        flags |= kFont2Bold;
    WriteU8(flags);
    WriteU8(GetFontLanguageCode(pFont->GetCharSet(), m_nVersion));
    WriteFontName(*this, GetDeviceFontName(pFont->GetFontName(), pFont->GetCharSet()));
    WriteU16(count);

    // Offsets and the code-table offset in 16 bits first; they become 32-bit
    // when the outlines turn out to pass 64 KB.
    const int tableStart = m_nWritePos;
    for (int i = 0; i < count; ++i)
        WriteU16(0);
    WriteU16(0); // CodeTableOffset
    std::vector<int> offsets;
    offsets.reserve(glyphs.size());
    const BOOL bLarge = count > 250;
    for (int i = 0; i < count; ++i) {
        if (bLarge && i % 100 == 0 && m_pProject)
            QxModelHost().PumpMessages(FALSE);
        CheckCapacity();
        offsets.push_back(m_nWritePos - tableStart);
        WriteBits(1, 4); // NumFillBits
        WriteBits(1, 4); // NumLineBits
        if (HasOutline(*glyphs[i]))
            WriteGlyphShapeRecords(GlyphOutline(*glyphs[i]));
        WriteBits(0, 6); // end of shape
    }
    if (m_pProject)
        QxModelHost().PumpMessages(FALSE);
    CheckCapacity();
    if (HasFailed())
        return;
    int codeTableOffset = m_nWritePos - tableStart;
    if (codeTableOffset > 0xFFFF) {
        // Wide offsets: the table doubles, so the outlines move on by its
        // old size, and every offset with them.
        const int shift = 2 * count + 2;
        const int length = m_nWritePos - tableStart - shift;
        if (!Reserve(shift))
            return;
        MoveBytes(tableStart + 2 * shift, tableStart + shift, length);
        if (HasFailed())
            return;
        m_pBuffer[flagsPos] = static_cast<BYTE>(m_pBuffer[flagsPos] | kFont2WideOffsets);
        codeTableOffset += shift;
        SaveAndSeek(tableStart);
        for (int offset : offsets)
            WriteU32(static_cast<DWORD>(offset + shift));
        WriteU32(static_cast<DWORD>(codeTableOffset));
        RestorePosition();
    } else {
        SaveAndSeek(tableStart);
        for (int offset : offsets)
            WriteU16(offset);
        WriteU16(codeTableOffset);
        RestorePosition();
    }

    for (CCharGlyph* pGlyph : glyphs)
        WriteU16(static_cast<int>(pGlyph->GetCharacterCode()));

    // Layout: ascent, descent and leading are patched once the bounds are known.
    CheckCapacity();
    const int layoutPos = m_nWritePos;
    WriteU16(0);
    WriteU16(0);
    WriteU16(0);
    for (CCharGlyph* pGlyph : glyphs)
        WriteU16(FontUnits(pGlyph->GetAdvance()));
    int ascent = 0;
    int descent = 0;
    for (CCharGlyph* pGlyph : glyphs) {
        // Every RECT starts on a byte of its own.
        CheckCapacity();
        if (!HasOutline(*pGlyph)) {
            WriteRect(RECT{0, 0, 0, 0});
            continue;
        }
        const int top = -FontUnits(pGlyph->GetY2());
        const int bottom = -FontUnits(pGlyph->GetY1());
        WriteRect(RECT{0, top, FontUnits(pGlyph->GetAdvance()), bottom});
        ascent = std::max(ascent, std::abs(top));
        descent = std::max(descent, std::abs(bottom));
    }
    CheckCapacity();
    SaveAndSeek(layoutPos);
    WriteU16(ascent);
    WriteU16(descent);
    WriteU16(0);
    RestorePosition();
    WriteU16(0); // KerningCount
    EndTag(FALSE);
}

// ---------------------------------------------------------------------------
// The device font of a text field

void CExportSwf0::WriteTextFieldFont(const CTextField& field, int id)
{
    BeginTag(kTagDefineFont2);
    WriteU16(id);
    int flags = FontFlagsHead(m_nVersion, field.GetCharset());
    if (field.GetItalic())
        flags |= kFont2Italic;
    if (field.GetWeight() > 500)
        flags |= kFont2Bold;
    WriteU8(flags);
    WriteU8(GetFontLanguageCode(field.GetCharset(), m_nVersion));
    CString face;
    field.GetFontName(face);
    WriteFontName(*this, GetDeviceFontName(face, field.GetCharset()));
    WriteU16(0); // NumGlyphs
    WriteU16(2); // CodeTableOffset: just behind itself
    WriteU16(0); // ascent
    WriteU16(0); // descent
    WriteU16(0); // leading
    WriteU16(0); // KerningCount
    EndTag(FALSE);
}

void CExportSwf0::WriteTextFieldFont(CExportTween& tween, int id)
{
    if (const CTextField* pField = dynamic_cast<const CTextField*>(tween.GetParent()))
        WriteTextFieldFont(*pField, id);
}

// ---------------------------------------------------------------------------
// A font asset

BOOL CExportSwf0::DefineFontAsset(int id, CShapeFont* pFont)
{
    if (!pFont)
        return !HasFailed();
    // Between tags: a half-full buffer goes to the file first, so a large
    // font has the room it needs. Inside an open sprite the buffer stays,
    // as the sprite's header is still to be completed there.
    if (!m_bTagOpen && !m_bNestedTagOpen)
        Flush(FALSE);
    // A font with an ActionScript 3 class is the one tag its class is
    // linked to, which only DefineFont2 can be.
    if (pFont->GetFlag2() || (m_nVersion >= 9 && pFont->IsExported(TRUE))) {
        WriteDefineFont2(pFont, id);
    } else if (WriteDefineFont(pFont, id)) {
        WriteDefineFontInfo(pFont, id);
    } else {
        // DefineFont2 carries the face and codes itself.
        WriteDefineFont2(pFont, id);
    }
    return !HasFailed();
}

void QxInstallFontExportHooks()
{
    QxExportHooks& hooks = QxExport();
    if (!hooks.defineFont)
        hooks.defineFont = [](CExportSwf0& writer, int id, CShapeFont* pFont) {
            return writer.DefineFontAsset(id, pFont);
        };
}
