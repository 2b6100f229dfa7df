// Fixtures of the font and static-text tag tests: a document whose fonts
// hold made-up glyphs (boxes standing on the baseline, blanks), and a reader
// of the tags a writer left in its buffer.
#pragma once

#include "app/ZivDoc.h"
#include "support/MessageLog.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include "../file/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fonttest {

// One tag of the buffer: its code and body.
struct Tag
{
    int code = 0;
    bool longHeader = false;
    std::vector<BYTE> body;
};

// The tags from a buffer offset to the end of what was written.
inline std::vector<Tag> ReadTags(const BYTE* data, size_t size)
{
    std::vector<Tag> tags;
    size_t at = 0;
    while (at + 2 <= size) {
        Tag tag;
        const unsigned header = data[at] | data[at + 1] << 8;
        at += 2;
        tag.code = static_cast<int>(header >> 6);
        size_t length = header & 63;
        if (length == 63) {
            if (at + 4 > size)
                break;
            length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<size_t>(data[at + 3]) << 24;
            at += 4;
            tag.longHeader = true;
        }
        if (at + length > size)
            break;
        tag.body.assign(data + at, data + at + length);
        at += length;
        tags.push_back(std::move(tag));
    }
    return tags;
}

inline int U16(const std::vector<BYTE>& b, size_t at)
{
    return b[at] | b[at + 1] << 8;
}

inline int S16(const std::vector<BYTE>& b, size_t at)
{
    return static_cast<int16_t>(U16(b, at));
}

inline long U32(const std::vector<BYTE>& b, size_t at)
{
    return static_cast<long>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<unsigned long>(b[at + 3]) << 24);
}

// A document, a writer of the version, and glyphs made by hand. Units are
// the fonts' design units (a face 51 high); y grows downward in outlines.
class FontFixture : public ::testing::Test
{
protected:
    void SetUp() override { qxtest::Messages().Clear(); }
    void TearDown() override { w.Close(TRUE); }

    void Begin(int version) { ASSERT_TRUE(w.Begin(version)); }

    CShapeFont* NewFont(const char* face, int weight = 400, BOOL bItalic = 0, int charSet = 0)
    {
        auto* pFont = new CShapeFont(face, weight, bItalic, charSet);
        pFont->SetLineHeight(60);
        doc.AddFont(pFont);
        return pFont;
    }

    // A glyph with the outline given as (x, y) points (a closed polygon; no
    // points makes a blank), its advance, and its vertical extent (y1
    // bottom, y2 top, upward).
    CCharGlyph* AddGlyph(CShapeFont* pFont, UINT code, float advance, const std::vector<std::pair<float, float>>& points,
                         float y1, float y2)
    {
        auto* pParent = new CGlyphParent("g");
        doc.AddTextParent(pParent);
        auto* pGlyph = new CCharGlyph(pParent, code, 0, 0, 0, 1);
        for (const auto& p : points)
            pGlyph->AddLineVertex(p.first, p.second, 0);
        pGlyph->SetAdvance(advance);
        pGlyph->SetVerticalExtent(y1, y2);
        pFont->AddGlyph(pGlyph);
        return pGlyph;
    }
    // A w x h box standing on the baseline.
    CCharGlyph* AddBox(CShapeFont* pFont, UINT code, float width, float height, float advance)
    {
        return AddGlyph(pFont, code, advance, {{0, -height}, {width, -height}, {width, 0}, {0, 0}}, 0, height);
    }
    CCharGlyph* AddBlank(CShapeFont* pFont, UINT code, float advance)
    {
        return AddGlyph(pFont, code, advance, {}, kBlankGlyphY1, kBlankGlyphY2);
    }

    // The tags the action wrote.
    template <class Action> std::vector<Tag> Written(Action action)
    {
        w.CheckCapacity();
        const int start = w.GetBufferPosition();
        action();
        w.CheckCapacity();
        return ReadTags(w.GetBuffer() + start, static_cast<size_t>(w.GetBufferPosition() - start));
    }

    qxtest::TestDocument test;
    CZivDoc& doc = *test.doc;
    CExportSwf0 w;
};

} // namespace fonttest
