// Writers of a font with a layout (DefineFont2 or DefineFont3 with its
// ascent, descent, leading and advances) and of a text field drawn in the
// outlines of such a font (DefineEditText with its outlines flag), for the
// SWF import tests of text fields that clip the depths above them.
#pragma once

#include "support/SwfFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace qxtest {

// One glyph of a font with a layout: its code, its outline's corners and
// its advance, in the font's units (1024 to the em, 20480 for DefineFont3).
struct LaidOutGlyph
{
    int code;
    std::vector<std::pair<int, int>> outline;
    int advance;
};

inline void FontWithLayout(SwfFixture& swf, int id, const std::vector<LaidOutGlyph>& glyphs, int ascent, int descent,
                           bool bFont3 = false, bool bLayout = true)
{
    SwfFixture::Bytes body;
    SwfFixture::Put16(body, id);
    body.push_back(bLayout ? 0x80 : 0x00);
    body.push_back(1);   // Latin
    const std::string name = "Outlined";
    body.push_back(static_cast<BYTE>(name.size()));
    body.insert(body.end(), name.begin(), name.end());
    SwfFixture::Put16(body, static_cast<int>(glyphs.size()));
    SwfFixture::Bytes table, shapes;
    const size_t offset = (glyphs.size() + 1) * 2;
    for (const LaidOutGlyph& g : glyphs) {
        SwfFixture::Put16(table, static_cast<int>(offset + shapes.size()));
        // A glyph of no outline (a space) is a shape of no edges.
        SwfFixture::Append(shapes, g.outline.empty() ? SwfFixture::Bytes{0x10, 0x00} : SwfFixture::GlyphOutline(g.outline));
    }
    SwfFixture::Put16(table, static_cast<int>(offset + shapes.size()));
    SwfFixture::Append(body, table);
    SwfFixture::Append(body, shapes);
    for (const LaidOutGlyph& g : glyphs)
        body.push_back(static_cast<BYTE>(g.code));
    if (bLayout) {
        SwfFixture::Put16(body, ascent);
        SwfFixture::Put16(body, descent);
        SwfFixture::Put16(body, 0);   // the font's leading
        for (const LaidOutGlyph& g : glyphs)
            SwfFixture::Put16(body, g.advance);
        for (size_t i = 0; i < glyphs.size(); ++i)
            body.push_back(0);   // an empty bounds rectangle
        SwfFixture::Put16(body, 0);   // no kerning
    }
    swf.Tag(bFont3 ? 75 : 48, body, true);
}

// A read-only, unselectable field of the text in the font (height in
// twips, red), in the box (twips), its lines word-wrapped or not, of
// password or HTML text or not; with a layout (alignment 0 left, 1 right,
// 2 centre) its margins, indent and leading (twips).
struct OutlinedField
{
    int xMin = 0, xMax = 4000, yMin = 0, yMax = 2000;
    int fontId = 0, height = 400;
    std::string text;
    bool bOutlines = true, bMultiline = false, bHtml = false, bWordWrap = false, bPassword = false;
    int alignment = -1;   // -1: no layout
    int leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
};

inline void OutlinedEditText(SwfFixture& swf, int id, const OutlinedField& f)
{
    SwfFixture::Bytes body;
    SwfFixture::Put16(body, id);
    SwfFixture::Append(body, SwfFixture::Rect(f.xMin, f.xMax, f.yMin, f.yMax));
    // Text, word wrap, multiline, password, read-only, colour, font;
    // layout, unselectable, HTML, outlines.
    body.push_back(static_cast<BYTE>(0x80 | (f.bWordWrap ? 0x40 : 0) | (f.bMultiline ? 0x20 : 0)
                                     | (f.bPassword ? 0x10 : 0) | 0x08 | 0x04 | 0x01));
    body.push_back(static_cast<BYTE>((f.alignment >= 0 ? 0x20 : 0) | 0x10 | (f.bHtml ? 0x02 : 0)
                                     | (f.bOutlines ? 0x01 : 0)));
    SwfFixture::Put16(body, f.fontId);
    SwfFixture::Put16(body, f.height);
    SwfFixture::Append(body, {0xD0, 0x20, 0x20, 0xFF});
    if (f.alignment >= 0) {
        body.push_back(static_cast<BYTE>(f.alignment));
        SwfFixture::Put16(body, f.leftMargin);
        SwfFixture::Put16(body, f.rightMargin);
        SwfFixture::Put16(body, f.indent);
        SwfFixture::Put16(body, f.leading);
    }
    body.push_back(0);   // no variable name
    body.insert(body.end(), f.text.begin(), f.text.end());
    body.push_back(0);
    swf.Tag(37, body, true);
}

} // namespace qxtest
