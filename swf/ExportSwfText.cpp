// Static text: a text of the movie as one DefineText2 (tag 33) whose records
// place the glyphs of its font line by line, with the alignment, letter
// spacing and line pitch the canvas draws it with; and, for templates, the
// text-attributes tag (42) that carries its characters and attributes as
// plain values.
//
// Texts are UTF-8; a character is one code point, looked up in the font by
// that code. Lines end at line feeds (a carriage return takes no room, as on
// the canvas). A character that has no glyph in the exported font takes no
// place in the records, so every record's glyph count equals its entries; a
// run of more than 255 glyphs goes on in a further record at the x where the
// previous one stopped (from the pen's place when that x is beyond the
// 16-bit offset).
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfRecordFlags.h"
#include "swf/SwfTagCodes.h"
#include "model/ShapeByFrame.h"
#include "platform/MultiByte.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The most glyphs a text record counts in its byte.
constexpr int kRecordGlyphs = 255;
// The most characters a run of the attributes tag counts in its byte.
constexpr int kAttributeChunk = 127;

// trunc(v + 0.5), as the export rounds.
int Round(double value)
{
    return static_cast<int>(value + 0.5);
}

BOOL IsSkippedControl(UINT code)
{
    return code == 13 || code == 9 || code == 7 || code == 8 || code == 11 || code == 12;
}

BOOL IsBlank(UINT code)
{
    return code == ' ' || code == 0x3000;
}

// One character of the text: its code, where its bytes start, and its glyph
// entry when it has one.
struct TextChar
{
    UINT code = 0;
    size_t byte = 0;
    BOOL bSlot = FALSE;
    int index = 0;
    int advance = 0;
};

// The text laid out for the records: the characters with their glyph
// entries, and the extents of the glyph pass.
struct TextLayout
{
    std::vector<TextChar> chars;
    std::vector<size_t> lineStarts;   // index of the first character of each line
    int glyphCount = 0;               // glyphs of the font
    int advanceBits = 0;
    int lineAdvance = 0;              // A
    int top = 0;                      // smallest glyph top, twips (0 without ink)
    int bottom = 0;                   // largest glyph bottom
    int widest = 0;                   // widest line by advances
    BOOL bInk = FALSE;
};

std::vector<TextChar> DecodeText(const CString& text)
{
    std::vector<TextChar> chars;
    const char* p = text.GetString();
    const size_t n = static_cast<size_t>(text.GetLength());
    for (size_t i = 0; i < n;) {
        int length = 1;
        TextChar c;
        c.byte = i;
        c.code = DecodeChar(p + i, n - i, &length);
        chars.push_back(c);
        i += static_cast<size_t>(length > 0 ? length : 1);
    }
    return chars;
}

// The glyph pass: every character but the line ends and control characters
// takes the font's glyph of its code, with its index and advance; the line
// top grows by A at each line feed.
TextLayout LayOut(const CShapeText& text, const CShapeFont& font, const CSwfExportSession::FontGlyphIndex& glyphs,
                  const CString& string)
{
    TextLayout layout;
    layout.chars = DecodeText(string);
    const std::vector<CCharGlyph*>& order = glyphs.order;
    const std::unordered_map<UINT, int>& indexOf = glyphs.indexOf;
    layout.glyphCount = static_cast<int>(order.size());

    const double scale = text.GetFontSize() * 20.0 / 51.0;
    layout.lineAdvance =
        static_cast<int>(font.GetLineHeight() * (text.GetLinePitch() / 100.0) * scale);
    int t = 0;
    int lineWidth = 0;
    int top = INT_MAX;
    int bottom = INT_MIN;
    layout.lineStarts.push_back(0);
    for (size_t i = 0; i < layout.chars.size(); ++i) {
        TextChar& c = layout.chars[i];
        if (c.code == 10) {
            layout.widest = std::max(layout.widest, lineWidth);
            lineWidth = 0;
            t += layout.lineAdvance;
            layout.lineStarts.push_back(i + 1);
            continue;
        }
        if (IsSkippedControl(c.code))
            continue;
        const auto found = indexOf.find(c.code);
        if (found == indexOf.end())
            continue;
        const CCharGlyph* pGlyph = order[static_cast<size_t>(found->second)];
        c.bSlot = TRUE;
        c.index = found->second;
        c.advance = Round((text.GetLetterSpacing() + pGlyph->GetAdvance()) * scale);
        layout.advanceBits = std::max(layout.advanceBits, CExportSwf0::BitsForSigned(c.advance));
        lineWidth += c.advance;
        // Only an outline has ink: blanks mark their extent as empty.
        if (pGlyph->GetVertexCount() > 0) {
            top = std::min(top, -Round(pGlyph->GetY2() * scale) + t);
            bottom = std::max(bottom, -Round(pGlyph->GetY1() * scale) + t);
        }
    }
    layout.widest = std::max(layout.widest, lineWidth);
    layout.bInk = top <= bottom;
    if (layout.bInk) {
        layout.top = top;
        layout.bottom = bottom;
    }
    return layout;
}

// The font the records name: the one a merged font went into, or the font
// that an export shares among equal fonts of several movies (its glyph
// indexes are those of the shared font).
CShapeFont* ExportedFont(CShapeText& text, int& fontId)
{
    CShapeFont* pFont = text.GetFont();
    if (pFont && pFont->m_pAlias) {
        pFont = pFont->m_pAlias;
        fontId = pFont->m_nExportId;
    }
    if (pFont && pFont->m_pSharedCopy && pFont->m_pSharedCopy->m_nExportId >= 0) {
        pFont = pFont->m_pSharedCopy;
        fontId = pFont->m_nExportId;
    }
    return pFont;
}

// One glyph entry of a record.
struct Entry
{
    int index;
    int advance;
};

// The text (string) laid out in the font it is exported with (pFont, none
// when it has none: its characters alone).
TextLayout LayOutExported(CExportSwf0& writer, CShapeText& text, int& fontId, CShapeFont*& pFont, CString& string)
{
    pFont = ExportedFont(text, fontId);
    text.GetText(string);
    if (pFont)
        return LayOut(text, *pFont, writer.GetFontGlyphIndex(*pFont), string);
    TextLayout layout;
    layout.chars = DecodeText(string);
    return layout;
}

} // namespace

// ---------------------------------------------------------------------------
// DefineText2

void CExportSwf0::WriteDefineText2(CShapeText* pText, int id, int fontId, COLORREF color, int transparency,
                                   double ox, double oy)
{
    if (!pText) {
        EndTag(FALSE);
        return;
    }
    WriteU16(id);
    CShapeFont* pFont = nullptr;
    CString string;
    const TextLayout layout = LayOutExported(*this, *pText, fontId, pFont, string);

    const double scale = pText->GetFontSize() * 20.0 / 51.0;
    const int dx = static_cast<int>(ox * scale);
    const int dy = static_cast<int>(oy * scale);
    const int glyphBits = layout.glyphCount > 1 ? BitsForUnsigned(static_cast<DWORD>(layout.glyphCount - 1)) : 0;
    const size_t lineCount = layout.lineStarts.size();

    // Bounds: the text's box across, the glyphs' extent down; the margin is
    // wider for a text of several lines.
    CRect box(0, 0, 0, 0);
    pText->GetTextBounds(box);
    const int left = box.left * 20;
    const int right = box.right * 20;
    const int margin = (lineCount > 1 || pText->IsMultiline() || pText->m_bWideBounds) ? 80 : 40;
    pText->SetExportLeft(left - dx);
    pText->SetExportRight(right - dx);
    pText->SetExportTop(layout.top - dy);
    pText->SetExportBottom(layout.bottom - dy);
    CheckCapacity();
    WriteRect(RECT{left - margin - dx, layout.top - margin - dy, right + margin - dx, layout.bottom + margin - dy});
    const int identity[6] = {4096, 0, 0, 4096, 0, 0};
    WriteMatrix(identity);
    WriteU8(glyphBits);
    WriteU8(layout.advanceBits);

    // The records. The first one written carries the font, colour and
    // height; each later one only moves the pen.
    BOOL bFirstRecord = TRUE;
    auto writeRun = [&](int x, int y, const std::vector<Entry>& run) {
        for (size_t at = 0; at < run.size();) {
            const size_t count = std::min(run.size() - at, static_cast<size_t>(kRecordGlyphs));
            if (bFirstRecord) {
                WriteU8(kTextRecordType | kTextHasFont | kTextHasColor | kTextHasYOffset | kTextHasXOffset);
                WriteU16(fontId);
                WriteRgbaFromTransparency(color, transparency);
                WriteU16(x - dx);
                WriteU16(y - dy);
                WriteU16(pText->GetFontSize() * 20);
                bFirstRecord = FALSE;
            } else if (at > 0 && (x - dx < -32768 || x - dx > 32767)) {
                // The pen goes on from the glyphs before: a continuation
                // whose x the 16-bit offset cannot hold names only its y.
                WriteU8(kTextRecordType | kTextHasYOffset);
                WriteU16(y - dy);
            } else {
                WriteU8(kTextRecordType | kTextHasYOffset | kTextHasXOffset);
                WriteU16(x - dx);
                WriteU16(y - dy);
            }
            WriteU8(static_cast<int>(count));
            for (size_t k = at; k < at + count; ++k) {
                if (glyphBits > 0)
                    WriteBits(run[k].index, glyphBits);
                if (layout.advanceBits > 0)
                    WriteBits(run[k].advance, layout.advanceBits);
                x += run[k].advance;
            }
            at += count;
        }
    };

    const int boxWidth = box.right - box.left;   // the text's width, measured once
    for (size_t line = 0; line < lineCount; ++line) {
        const size_t begin = layout.lineStarts[line];
        const size_t end = line + 1 < lineCount ? layout.lineStarts[line + 1] - 1 : layout.chars.size();
        const BOOL bLast = line + 1 == lineCount;
        const int y = static_cast<int>(line) * layout.lineAdvance;
        std::vector<Entry> entries;
        int spaces = 0;
        for (size_t i = begin; i < end; ++i) {
            if (layout.chars[i].bSlot)
                entries.push_back({layout.chars[i].index, layout.chars[i].advance});
            if (IsBlank(layout.chars[i].code))
                ++spaces;
        }
        if (entries.empty())
            continue;
        // The line's ink width; the first line of a text without line feed
        // counts as 0 (it is the whole text: no room to align in).
        int lineWidth = 0;
        if (line > 0 || lineCount > 1) {
            const size_t from = layout.chars[begin].byte;
            const size_t to = end < layout.chars.size() ? layout.chars[end].byte : static_cast<size_t>(string.GetLength());
            lineWidth = pText->GetLineWidth(string.Mid(static_cast<int>(from), static_cast<int>(to - from)));
        }
        int x = 0;
        int gap = 0;
        if (lineWidth >= 1) {
            if (pText->IsAlignRight())
                x = (boxWidth - lineWidth) * 20;
            else if (pText->IsAlignCenter())
                x = (boxWidth - lineWidth) * 20 / 2;
            else if (pText->IsJustified() && spaces > 0 && !bLast)
                gap = (boxWidth - lineWidth) * 20 / spaces;
        }
        if (gap == 0) {
            writeRun(x, y, entries);
            continue;
        }
        // Justified: word by word, each up to and including its blank, the
        // gap added after each word.
        std::vector<Entry> word;
        int wordAdvance = 0;
        for (size_t i = begin; i < end; ++i) {
            const TextChar& c = layout.chars[i];
            if (c.bSlot) {
                word.push_back({c.index, c.advance});
                wordAdvance += c.advance;
            }
            if (IsBlank(c.code) || i + 1 == end) {
                writeRun(x, y, word);
                x += wordAdvance + gap;
                word.clear();
                wordAdvance = 0;
            }
        }
    }
    WriteU8(0);
    EndTag(FALSE);
}

void CExportSwf0::WriteTweenText(CExportTween& tween, int id, int fontId, double ox, double oy)
{
    CShapeText* pText = dynamic_cast<CShapeText*>(tween.GetParent());
    if (!pText)
        return;
    if (auto* pKeyFrameTween = dynamic_cast<CKeyFrameTween*>(&tween))
        if (ShapeByFrame* pStart = pKeyFrameTween->GetStartShape())
            pStart->m_nCharId = id;
    COLORREF color = 0;
    int fade = 0;
    tween.GetColor(0, color, fade);
    BeginText(pText, id, fontId, color, tween.GetStartFade(), ox, oy);
}

void CExportSwf0::WriteTextDefinition(CShapeText* pText, int id, int fontId, COLORREF color, int transparency)
{
    BeginText(pText, id, fontId, color, transparency, 0.0, 0.0);
}

void CExportSwf0::BeginText(CShapeText* pText, int id, int fontId, COLORREF color, int transparency, double ox,
                            double oy)
{
    CheckCapacity();
    if (!m_bTagOpen && !m_bNestedTagOpen)
        Flush(FALSE);
    BeginTag(kTagDefineText2);
    WriteDefineText2(pText, id, fontId, color, transparency, ox, oy);
}

void CExportSwf0::WriteTweenTextAt(CExportTween& tween, int id, int fontId, double ox, double oy, COLORREF color,
                                   int transparency)
{
    CShapeText* pText = dynamic_cast<CShapeText*>(tween.GetParent());
    if (!pText)
        return;
    BeginTag(kTagDefineText2);
    WriteDefineText2(pText, id, fontId, color, transparency, ox, oy);
}

// ---------------------------------------------------------------------------
// Text attributes of a template

void CExportSwf0::WriteTextAttributesOf(CShapeText* pText, int fontId, COLORREF color, int transparency)
{
    if (!pText)
        return;
    CShapeFont* pFont = nullptr;
    CString string;
    const TextLayout layout = LayOutExported(*this, *pText, fontId, pFont, string);

    BeginTag(kTagTextAttributes);
    CheckCapacity();
    WriteRect(RECT{0, layout.top, layout.widest, layout.bottom});

    int style = 0;
    if (pFont && pFont->GetWeight() > 400)
        style |= 1;
    if (pFont && pFont->IsItalic())
        style |= 2;
    int alignment = 0;
    if (pText->IsAlignRight())
        alignment = 1;
    else if (pText->IsAlignCenter())
        alignment = 2;
    else if (pText->IsJustified())
        alignment = 3;
    WriteU8(0x81);
    WriteU16(fontId);
    WriteU8(0x80);
    WriteU8(style);
    WriteU8(0x82);
    WriteU16(pText->GetFontSize() * 20);
    WriteU8(0x83);
    WriteRgbaFromTransparency(color, transparency);
    WriteU8(0x84);
    WriteU8(0);
    WriteU8(0x85);
    WriteU16(0);
    WriteU8(0x88);
    WriteU8(alignment);
    for (int code : {0x89, 0x8A, 0x8B, 0x8C}) {
        WriteU8(code);
        WriteU16(0);
    }

    // The characters in 16-bit units, 13 for each line end and one more at
    // the end; carriage returns are dropped.
    std::vector<int> units;
    for (const TextChar& c : layout.chars) {
        if (c.code == 13)
            continue;
        if (c.code == 10) {
            units.push_back(13);
        } else if (c.code > 0xFFFF) {
            const UINT v = c.code - 0x10000;
            units.push_back(static_cast<int>(0xD800 + (v >> 10)));
            units.push_back(static_cast<int>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<int>(c.code));
        }
    }
    units.push_back(13);
    for (size_t at = 0; at < units.size();) {
        const size_t count = std::min(units.size() - at, static_cast<size_t>(kAttributeChunk));
        WriteU8(static_cast<int>(count));
        for (size_t k = at; k < at + count; ++k)
            WriteU16(units[k]);
        at += count;
    }
    WriteU8(0);
    EndTag(FALSE);
}

void CExportSwf0::WriteTextAttributes(CExportTween& tween, int fontId)
{
    CShapeText* pText = dynamic_cast<CShapeText*>(tween.GetParent());
    if (!pText)
        return;
    COLORREF color = 0;
    int fade = 0;
    tween.GetColor(0, color, fade);
    WriteTextAttributesOf(pText, fontId, color, tween.GetStartFade());
}
