// A small SWF writer for the import tests, apart from the program's own
// writer: the header, the tags the tests need (background, shapes with
// solid and gradient fills and a line style, PlaceObject2, RemoveObject2,
// FrameLabel, ShowFrame, End, bitmaps, sounds, fonts, texts, text fields,
// morph shapes) and any raw tag, plain or compressed; and a
// report that keeps an import's lines.
#pragma once

#include "import/swf/SwfImportReport.h"
#include "platform/WinTypes.h"
#include "platform/Zlib.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qxtest {

class SwfBits
{
public:
    void Put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i, ++m_used) {
            if (m_used % 8 == 0)
                m_bytes.push_back(0);
            if (value >> i & 1)
                m_bytes.back() |= static_cast<BYTE>(0x80 >> (m_used % 8));
        }
    }
    void PutSigned(int value, int count) { Put(static_cast<uint32_t>(value) & (count >= 32 ? ~0u : (1u << count) - 1), count); }
    // The fewest bits that hold every value as a signed field.
    static int SignedBits(std::initializer_list<int> values)
    {
        int bits = 1;
        for (int v : values)
            while (!(v >= -(1 << (bits - 1)) && v < (1 << (bits - 1))))
                ++bits;
        return bits;
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
    int m_used = 0;
};

class SwfFixture
{
public:
    using Bytes = std::vector<BYTE>;

    static Bytes Rect(int xMin, int xMax, int yMin, int yMax)
    {
        SwfBits b;
        const int n = SwfBits::SignedBits({xMin, xMax, yMin, yMax});
        b.Put(static_cast<uint32_t>(n), 5);
        for (int v : {xMin, xMax, yMin, yMax})
            b.PutSigned(v, n);
        return b.Bytes();
    }
    // Scale and rotate terms as 16.16 values; translation in twips.
    static Bytes Matrix(int tx, int ty, int scaleX = 65536, int scaleY = 65536, int rotate0 = 0, int rotate1 = 0)
    {
        SwfBits b;
        const bool bScale = scaleX != 65536 || scaleY != 65536;
        b.Put(bScale, 1);
        if (bScale) {
            const int n = SwfBits::SignedBits({scaleX, scaleY});
            b.Put(static_cast<uint32_t>(n), 5);
            b.PutSigned(scaleX, n);
            b.PutSigned(scaleY, n);
        }
        const bool bRotate = rotate0 != 0 || rotate1 != 0;
        b.Put(bRotate, 1);
        if (bRotate) {
            const int n = SwfBits::SignedBits({rotate0, rotate1});
            b.Put(static_cast<uint32_t>(n), 5);
            b.PutSigned(rotate0, n);
            b.PutSigned(rotate1, n);
        }
        const int n = tx == 0 && ty == 0 ? 0 : SwfBits::SignedBits({tx, ty});
        b.Put(static_cast<uint32_t>(n), 5);
        if (n) {
            b.PutSigned(tx, n);
            b.PutSigned(ty, n);
        }
        return b.Bytes();
    }
    // CXFORMWITHALPHA with multipliers and add terms.
    static Bytes CxformWithAlpha(int mulR, int mulG, int mulB, int mulA, int addR = 0, int addG = 0, int addB = 0,
                                 int addA = 0)
    {
        SwfBits b;
        b.Put(1, 1);
        b.Put(1, 1);
        const int n = SwfBits::SignedBits({mulR, mulG, mulB, mulA, addR, addG, addB, addA});
        b.Put(static_cast<uint32_t>(n), 4);
        for (int v : {mulR, mulG, mulB, mulA, addR, addG, addB, addA})
            b.PutSigned(v, n);
        return b.Bytes();
    }

    void Tag(int code, const Bytes& body, bool bLong = false)
    {
        const size_t length = body.size();
        if (!bLong && length < 63) {
            Word(static_cast<int>(code << 6 | length));
        } else {
            Word(code << 6 | 63);
            DWord(static_cast<uint32_t>(length));
        }
        m_tags.insert(m_tags.end(), body.begin(), body.end());
    }
    void Background(int r, int g, int b) { Tag(9, {BYTE(r), BYTE(g), BYTE(b)}); }
    void ShowFrame() { Tag(1, {}); }
    void End() { Tag(0, {}); }
    void FrameLabel(const std::string& label)
    {
        Bytes body(label.begin(), label.end());
        body.push_back(0);
        Tag(43, body);
    }

    // A DefineShape3 of one closed rectangle path (x, y, w, h in twips),
    // filled with the solid colour or, when bGradient, with a linear
    // gradient from the colour to white whose square spans the rectangle,
    // or with a clipped bitmap fill of the character id whose top left is
    // at the rectangle's, or with the fill style given (GradientFill); a
    // line style of the width (twips, 0 for none).
    void RectangleShape(int id, int x, int y, int w, int h, uint32_t rgba, bool bGradient = false, int lineWidth = 0,
                        int bitmapId = 0, const Bytes& fillStyle = {})
    {
        Bytes body;
        Put16(body, id);
        Append(body, Rect(x, x + w, y, y + h));
        body.push_back(1);   // one fill style
        const BYTE r = BYTE(rgba >> 24), g = BYTE(rgba >> 16), b = BYTE(rgba >> 8), a = BYTE(rgba);
        if (!fillStyle.empty()) {
            Append(body, fillStyle);
        } else if (bitmapId) {
            body.push_back(0x41);
            Put16(body, bitmapId);
            Append(body, Matrix(x, y, 20 * 65536, 20 * 65536));
        } else if (bGradient) {
            body.push_back(0x10);
            // The gradient square is 32768 units; scaled to w, centred.
            Append(body, Matrix(x + w / 2, y + h / 2, static_cast<int>(w * 65536.0 / 32768.0),
                                static_cast<int>(h * 65536.0 / 32768.0)));
            body.push_back(2);
            Append(body, {0, r, g, b, a});
            Append(body, {255, 255, 255, 255, 255});
        } else {
            Append(body, {0x00, r, g, b, a});
        }
        body.push_back(lineWidth ? 1 : 0);
        if (lineWidth) {
            Put16(body, lineWidth);
            Append(body, {0, 0, 0, 255});
        }
        SwfBits s;
        s.Put(1, 4);                         // fill bits
        s.Put(lineWidth ? 1 : 0, 4);         // line bits
        // Style change: move-to, fill style 1 (and line style 1).
        s.Put(0, 1);
        s.Put(0, 1);                         // new styles
        s.Put(lineWidth ? 1 : 0, 1);         // line style
        s.Put(1, 1);                         // fill style 1
        s.Put(0, 1);                         // fill style 0
        s.Put(1, 1);                         // move-to
        const int nm = SwfBits::SignedBits({x, y});
        s.Put(static_cast<uint32_t>(nm), 5);
        s.PutSigned(x, nm);
        s.PutSigned(y, nm);
        s.Put(1, 1);                         // fill style 1 index
        if (lineWidth)
            s.Put(1, 1);
        auto edge = [&](int dx, int dy) {
            const int n = SwfBits::SignedBits({dx, dy});
            s.Put(1, 1);   // edge
            s.Put(1, 1);   // straight
            s.Put(static_cast<uint32_t>(n - 2 < 0 ? 0 : n - 2), 4);
            const int bits = n < 2 ? 2 : n;
            if (dx != 0 && dy != 0) {
                s.Put(1, 1);
                s.PutSigned(dx, bits);
                s.PutSigned(dy, bits);
            } else {
                s.Put(0, 1);
                s.Put(dx == 0 ? 1 : 0, 1);
                s.PutSigned(dx == 0 ? dy : dx, bits);
            }
        };
        edge(w, 0);
        edge(0, h);
        edge(-w, 0);
        edge(0, -h);
        s.Put(0, 6);   // end of shape
        Append(body, s.Bytes());
        Tag(32, body);
    }

    // A gradient fill style of DefineShape3: linear (0x10) or radial
    // (0x12), its matrix, its spread mode (0 pad, 1 reflect, 2 repeat) and
    // its stops (ratio, RGBA).
    static Bytes GradientFill(int type, const Bytes& matrix, int spread,
                              const std::vector<std::pair<int, uint32_t>>& stops)
    {
        Bytes fill{BYTE(type)};
        Append(fill, matrix);
        fill.push_back(BYTE(spread << 6 | static_cast<int>(stops.size())));
        for (const auto& [ratio, rgba] : stops)
            Append(fill, {BYTE(ratio), BYTE(rgba >> 24), BYTE(rgba >> 16), BYTE(rgba >> 8), BYTE(rgba)});
        return fill;
    }

    // PlaceObject2: a new character at the depth (id != 0) or a move of the
    // depth's object (id == 0), with a translation in twips.
    void Place(int depth, int id, int tx, int ty, const Bytes& cxform = {})
    {
        Bytes body;
        BYTE flags = 0x04;   // matrix
        if (id)
            flags |= 0x02;
        else
            flags |= 0x01;
        if (!cxform.empty())
            flags |= 0x08;
        body.push_back(flags);
        Put16(body, depth);
        if (id)
            Put16(body, id);
        Append(body, Matrix(tx, ty));
        Append(body, cxform);
        Tag(26, body);
    }
    // PlaceObject2 as Place, with a clip depth: the object masks the ones
    // above it up to that depth.
    void PlaceClip(int depth, int id, int clipDepth, int tx = 0, int ty = 0)
    {
        Bytes body{BYTE(0x04 | 0x40 | (id ? 0x02 : 0x01))};
        Put16(body, depth);
        if (id)
            Put16(body, id);
        Append(body, Matrix(tx, ty));
        Put16(body, clipDepth);
        Tag(26, body);
    }
    // PlaceObject2 moving the depth's object under a whole matrix (see
    // Matrix).
    void MoveTo(int depth, const Bytes& matrix)
    {
        Bytes body{0x01 | 0x04};
        Put16(body, depth);
        Append(body, matrix);
        Tag(26, body);
    }
    void Remove(int depth)
    {
        Bytes body;
        Put16(body, depth);
        Tag(28, body);
    }

    // DoAction: the action records (the End code is added).
    void DoAction(const Bytes& actions)
    {
        Bytes body = actions;
        body.push_back(0);
        Tag(12, body, true);
    }
    // PlaceObject2 of a new character at the depth with a translation in
    // twips and clip event records (event flags, action records without
    // their End code), written for the file's version (32-bit event flags
    // above 5).
    void PlaceWithClipEvents(int depth, int id, int tx, int ty,
                             const std::vector<std::pair<uint32_t, Bytes>>& events, int version = 6)
    {
        Bytes body;
        body.push_back(0x80 | 0x04 | 0x02);
        Put16(body, depth);
        Put16(body, id);
        Append(body, Matrix(tx, ty));
        auto flags = [&](uint32_t f) {
            Put16(body, static_cast<int>(f & 0xFFFF));
            if (version > 5)
                Put16(body, static_cast<int>(f >> 16));
        };
        Put16(body, 0);
        uint32_t all = 0;
        for (const auto& e : events)
            all |= e.first;
        flags(all);
        for (const auto& [f, actions] : events) {
            flags(f);
            const uint32_t size = static_cast<uint32_t>(actions.size() + 1);
            for (int i = 0; i < 4; ++i)
                body.push_back(BYTE(size >> (8 * i)));
            Append(body, actions);
            body.push_back(0);
        }
        flags(0);
        Tag(26, body, true);
    }

    // DefineButton: one record showing the character in every state, then
    // the action records (the End code is added).
    void Button(int id, int stateId, const Bytes& actions)
    {
        Bytes body;
        Put16(body, id);
        Append(body, {0x0F});
        Put16(body, stateId);
        Put16(body, 1);
        Append(body, Matrix(0, 0));
        body.push_back(0);
        Append(body, actions);
        body.push_back(0);
        Tag(7, body, true);
    }
    // DefineButton2: with bFiltered first a record of the over state that
    // carries a blur filter and a blend mode (the fields of SWF 8), then
    // the up state's record; one condition record per (condition word,
    // action records without their End code); none gives an action offset
    // of 0. The up state lies under upMatrix inside the button.
    void Button2(int id, int upId, const std::vector<std::pair<int, Bytes>>& conditions, bool bFiltered = false,
                 const Bytes& upMatrix = Matrix(0, 0))
    {
        Bytes body;
        Put16(body, id);
        body.push_back(0);   // track as menu
        Bytes records;
        const Bytes noCxform = CxformWithAlpha(256, 256, 256, 256);
        if (bFiltered) {
            Append(records, {0x02 | 0x10 | 0x20});
            Put16(records, upId);
            Put16(records, 2);
            Append(records, Matrix(0, 0));
            Append(records, noCxform);
            Append(records, {1, 1});   // one filter: blur
            Append(records, {0, 0, 1, 0, 0, 0, 1, 0, 1});
            records.push_back(2);      // blend mode
        }
        Append(records, {0x01});
        Put16(records, upId);
        Put16(records, 1);
        Append(records, upMatrix);
        Append(records, noCxform);
        records.push_back(0);
        Put16(body, conditions.empty() ? 0 : static_cast<int>(records.size() + 2));
        Append(body, records);
        for (size_t i = 0; i < conditions.size(); ++i) {
            const Bytes& actions = conditions[i].second;
            const bool bLast = i + 1 == conditions.size();
            Put16(body, bLast ? 0 : static_cast<int>(actions.size() + 5));
            Put16(body, conditions[i].first);
            Append(body, actions);
            body.push_back(0);
        }
        Tag(34, body, true);
    }

    // A glyph's outline: a move to the first point, straight edges through
    // the others and back to the first (font units).
    static Bytes GlyphOutline(const std::vector<std::pair<int, int>>& points)
    {
        SwfBits s;
        s.Put(1, 4);   // fill bits
        s.Put(0, 4);   // line bits
        s.Put(0, 1);
        s.Put(0x05, 5);   // fill style 1, move-to
        const auto [x0, y0] = points.front();
        const int nm = SwfBits::SignedBits({x0, y0});
        s.Put(static_cast<uint32_t>(nm), 5);
        s.PutSigned(x0, nm);
        s.PutSigned(y0, nm);
        s.Put(1, 1);
        for (size_t i = 1; i <= points.size(); ++i) {
            const auto [x, y] = points[i % points.size()];
            const auto [px, py] = points[i - 1];
            const int dx = x - px, dy = y - py;
            const int n = std::max(SwfBits::SignedBits({dx, dy}), 2);
            s.Put(1, 1);
            s.Put(1, 1);
            s.Put(static_cast<uint32_t>(n - 2), 4);
            s.Put(1, 1);   // general line
            s.PutSigned(dx, n);
            s.PutSigned(dy, n);
        }
        s.Put(0, 6);
        return s.Bytes();
    }
    // DefineFont2 (or DefineFont3) of the glyphs with their codes (8-bit),
    // the face name, bold and italic; with bMisplacedCodes the code table
    // offset points one byte past the glyphs.
    void Font2(int id, const std::string& name, const std::vector<std::pair<int, Bytes>>& glyphs, bool bBold,
               bool bItalic, int language, bool bFont3 = false, bool bMisplacedCodes = false)
    {
        Bytes body;
        Put16(body, id);
        body.push_back(BYTE((bBold ? 0x01 : 0) | (bItalic ? 0x02 : 0)));
        body.push_back(BYTE(language));
        body.push_back(BYTE(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        Put16(body, static_cast<int>(glyphs.size()));
        Bytes table, shapes;
        size_t offset = (glyphs.size() + 1) * 2;
        for (const auto& g : glyphs) {
            Put16(table, static_cast<int>(offset + shapes.size()));
            Append(shapes, g.second);
        }
        Put16(table, static_cast<int>(offset + shapes.size() + (bMisplacedCodes ? 1 : 0)));
        Append(body, table);
        Append(body, shapes);
        if (bMisplacedCodes)
            body.push_back(0);
        for (const auto& g : glyphs)
            body.push_back(BYTE(g.first));
        Tag(bFont3 ? 75 : 48, body, true);
    }
    // DefineFont of the glyphs, then DefineFontInfo (or, with a language,
    // DefineFontInfo2) giving their 16-bit codes.
    void Font1(int id, const std::string& name, const std::vector<std::pair<int, Bytes>>& glyphs, int language = -1)
    {
        Bytes body, table, shapes;
        Put16(body, id);
        for (const auto& g : glyphs) {
            Put16(table, static_cast<int>(glyphs.size() * 2 + shapes.size()));
            Append(shapes, g.second);
        }
        Append(body, table);
        Append(body, shapes);
        Tag(10, body, true);
        Bytes info;
        Put16(info, id);
        info.push_back(BYTE(name.size()));
        info.insert(info.end(), name.begin(), name.end());
        info.push_back(0x01 | 0x02);   // wide codes, bold
        if (language >= 0)
            info.push_back(BYTE(language));
        for (const auto& g : glyphs)
            Put16(info, g.first);
        Tag(language >= 0 ? 62 : 13, info, true);
    }

    // Texts. One text record: a style record when it names a font, a
    // colour or an offset, then a glyph record of (glyph index, advance)
    // entries when it has any.
    struct TextRecord
    {
        int fontId = 0;   // 0: no font in the style record
        int height = 0;   // twips, with the font
        bool bColor = false;
        uint32_t rgba = 0;
        bool bX = false, bY = false;
        int x = 0, y = 0;   // twips
        std::vector<std::pair<int, int>> glyphs;
    };
    // DefineText (code 11, colours without alpha) or DefineText2 (33) with
    // a text matrix of the translation (twips).
    void Text(int code, int id, const std::vector<TextRecord>& records, int tx = 0, int ty = 0)
    {
        Bytes body;
        Put16(body, id);
        Append(body, Rect(0, 2000, -400, 400));
        Append(body, Matrix(tx, ty));
        int glyphBits = 1, advanceBits = 1;
        for (const TextRecord& r : records)
            for (auto [index, advance] : r.glyphs) {
                while (index >= 1 << glyphBits)
                    ++glyphBits;
                advanceBits = std::max(advanceBits, SwfBits::SignedBits({advance}));
            }
        body.push_back(BYTE(glyphBits));
        body.push_back(BYTE(advanceBits));
        for (const TextRecord& r : records) {
            const int style = (r.fontId ? 0x08 : 0) | (r.bColor ? 0x04 : 0) | (r.bY ? 0x02 : 0) | (r.bX ? 0x01 : 0);
            if (style) {
                body.push_back(BYTE(0x80 | style));
                if (r.fontId)
                    Put16(body, r.fontId);
                if (r.bColor) {
                    Append(body, {BYTE(r.rgba >> 24), BYTE(r.rgba >> 16), BYTE(r.rgba >> 8)});
                    if (code == 33)
                        body.push_back(BYTE(r.rgba));
                }
                if (r.bX)
                    Put16(body, r.x);
                if (r.bY)
                    Put16(body, r.y);
                if (r.fontId)
                    Put16(body, r.height);
            }
            if (r.glyphs.empty())
                continue;
            body.push_back(BYTE(r.glyphs.size()));
            SwfBits b;
            for (auto [index, advance] : r.glyphs) {
                b.Put(static_cast<uint32_t>(index), glyphBits);
                b.PutSigned(advance, advanceBits);
            }
            Append(body, b.Bytes());
        }
        body.push_back(0);
        Tag(code, body, true);
    }

    // DefineEditText: the bounds (twips), the flags given, and the fields
    // their flags call for.
    struct EditText
    {
        int xMin = 0, xMax = 2000, yMin = 0, yMax = 400;
        bool bWordWrap = false, bMultiline = false, bPassword = false, bReadOnly = false;
        bool bNoSelect = false, bBorder = false, bHtml = false;
        int fontId = -1;   // -1: no font
        int height = 240;
        bool bColor = false;
        uint32_t rgba = 0;
        int maxLength = -1;   // -1: none
        int alignment = -1;   // -1: no layout
        int leading = 0;      // twips
        std::string variable;
        bool bText = false;
        std::string text;
    };
    void DefineEditText(int id, const EditText& e)
    {
        Bytes body;
        Put16(body, id);
        Append(body, Rect(e.xMin, e.xMax, e.yMin, e.yMax));
        body.push_back(BYTE((e.bText ? 0x80 : 0) | (e.bWordWrap ? 0x40 : 0) | (e.bMultiline ? 0x20 : 0)
                            | (e.bPassword ? 0x10 : 0) | (e.bReadOnly ? 0x08 : 0) | (e.bColor ? 0x04 : 0)
                            | (e.maxLength >= 0 ? 0x02 : 0) | (e.fontId >= 0 ? 0x01 : 0)));
        body.push_back(BYTE((e.alignment >= 0 ? 0x20 : 0) | (e.bNoSelect ? 0x10 : 0) | (e.bBorder ? 0x08 : 0)
                            | (e.bHtml ? 0x02 : 0)));
        if (e.fontId >= 0) {
            Put16(body, e.fontId);
            Put16(body, e.height);
        }
        if (e.bColor)
            Append(body, {BYTE(e.rgba >> 24), BYTE(e.rgba >> 16), BYTE(e.rgba >> 8), BYTE(e.rgba)});
        if (e.maxLength >= 0)
            Put16(body, e.maxLength);
        if (e.alignment >= 0) {
            body.push_back(BYTE(e.alignment));
            Put16(body, 40);   // left margin
            Put16(body, 60);   // right margin
            Put16(body, 0);    // indent
            Put16(body, e.leading);
        }
        body.insert(body.end(), e.variable.begin(), e.variable.end());
        body.push_back(0);
        if (e.bText) {
            body.insert(body.end(), e.text.begin(), e.text.end());
            body.push_back(0);
        }
        Tag(37, body, true);
    }

    // Morph shapes. One outline of straight edges (twips): a move to the
    // first point, edges through the others and back to the first; a
    // point with bCurve is reached by a curve whose control point is
    // (cx, cy).
    struct MorphPoint
    {
        int x, y;
        bool bCurve = false;
        int cx = 0, cy = 0;
    };
    // With breakAfter > 0, a record that only selects line style 1 follows
    // that many edges.
    static void PutOutline(SwfBits& s, const std::vector<MorphPoint>& points, int styles, int lineBits,
                           size_t breakAfter = 0, int fillIndex = 1)
    {
        s.Put(0, 1);
        s.Put(static_cast<uint32_t>(styles | 0x01), 5);   // the styles' bits and a move-to
        const int nm = SwfBits::SignedBits({points.front().x, points.front().y});
        s.Put(static_cast<uint32_t>(nm), 5);
        s.PutSigned(points.front().x, nm);
        s.PutSigned(points.front().y, nm);
        if (styles & 0x04)
            s.Put(static_cast<uint32_t>(fillIndex), 1);   // fill style 1, or 0 for none (one fill bit)
        if (styles & 0x08)
            s.Put(1, static_cast<int>(lineBits));   // line style 1
        for (size_t i = 1; i <= points.size(); ++i) {
            const MorphPoint& p = points[i % points.size()];
            const MorphPoint& from = points[i - 1];
            if (breakAfter > 0 && i == breakAfter + 1) {
                s.Put(0, 1);
                s.Put(0x08, 5);
                s.Put(1, lineBits);
            }
            s.Put(1, 1);
            if (i < points.size() && p.bCurve) {
                const int cdx = p.cx - from.x, cdy = p.cy - from.y, adx = p.x - p.cx, ady = p.y - p.cy;
                const int n = std::max(SwfBits::SignedBits({cdx, cdy, adx, ady}), 2);
                s.Put(0, 1);
                s.Put(static_cast<uint32_t>(n - 2), 4);
                for (int v : {cdx, cdy, adx, ady})
                    s.PutSigned(v, n);
                continue;
            }
            const int dx = p.x - from.x, dy = p.y - from.y;
            const int n = std::max(SwfBits::SignedBits({dx, dy}), 2);
            s.Put(1, 1);
            s.Put(static_cast<uint32_t>(n - 2), 4);
            s.Put(1, 1);   // general line
            s.PutSigned(dx, n);
            s.PutSigned(dy, n);
        }
    }
    struct Morph
    {
        std::vector<MorphPoint> start, end;
        uint32_t startRgba = 0xFF0000FF, endRgba = 0x0000FFFF;
        int lineWidth = 0;          // twips at both ends; 0: no line style
        std::vector<MorphPoint> secondPath;   // a second path of the start edges
        bool bLineChangeAfterFirstEdge = false;   // the line style selected after the first edge
        int offsetError = 0;        // added to the end edges' offset
        // A clipped bitmap fill of this character id, not smoothed (read
        // so from version 8), instead of the colours, at both ends one
        // bitmap pixel to 20 twips (or as bitmapScale says) with its top
        // left at the start outline's first point.
        int bitmapId = 0;
        int bitmapScale = 20 * 65536;   // the fill matrix's scale terms
        bool bFillFollowsEnd = false;   // the end fill's top left at the end outline's first point
        int fillIndex = 1;              // the fill style the start outline selects; 0: none
    };
    // DefineMorphShape (code 46) or DefineMorphShape2 (84).
    void MorphShape(int code, int id, const Morph& m)
    {
        Bytes body;
        Put16(body, id);
        Append(body, Rect(0, 4000, 0, 4000));
        Append(body, Rect(0, 4000, 0, 4000));
        if (code == 84) {
            Append(body, Rect(0, 4000, 0, 4000));
            Append(body, Rect(0, 4000, 0, 4000));
            body.push_back(0);
        }
        Bytes styles;
        styles.push_back(1);   // one fill
        if (m.bitmapId) {
            styles.push_back(0x43);
            Put16(styles, m.bitmapId);
            for (const MorphPoint& at : {m.start.front(), m.bFillFollowsEnd ? m.end.front() : m.start.front()})
                Append(styles, Matrix(at.x, at.y, m.bitmapScale, m.bitmapScale));
        } else {
            styles.push_back(0x00);
            for (uint32_t rgba : {m.startRgba, m.endRgba})
                Append(styles, {BYTE(rgba >> 24), BYTE(rgba >> 16), BYTE(rgba >> 8), BYTE(rgba)});
        }
        styles.push_back(m.lineWidth ? 1 : 0);
        if (m.lineWidth) {
            Put16(styles, m.lineWidth);
            Put16(styles, m.lineWidth);
            if (code == 84)
                Append(styles, {0x00, 0x00});   // round caps and joins, no fill
            Append(styles, {0, 0, 0, 255, 0, 0, 0, 255});
        }
        const int lineBits = m.lineWidth ? 1 : 0;
        SwfBits start;
        start.Put(1, 4);
        start.Put(static_cast<uint32_t>(lineBits), 4);
        PutOutline(start, m.start, 0x04 | (m.lineWidth && !m.bLineChangeAfterFirstEdge ? 0x08 : 0), lineBits,
                   m.bLineChangeAfterFirstEdge ? 1 : 0, m.fillIndex);
        if (!m.secondPath.empty())
            PutOutline(start, m.secondPath, 0, lineBits);
        start.Put(0, 6);
        SwfBits end;
        end.Put(0, 8);
        PutOutline(end, m.end, 0, 0);
        end.Put(0, 6);
        const uint32_t offset = static_cast<uint32_t>(styles.size() + start.Bytes().size() + m.offsetError);
        for (int i = 0; i < 4; ++i)
            body.push_back(BYTE(offset >> (8 * i)));
        Append(body, styles);
        Append(body, start.Bytes());
        Append(body, end.Bytes());
        Tag(code, body, true);
    }
    // PlaceObject2 with a ratio (0 to 65535): a new character at the depth
    // (id != 0, with the translation in twips; with bReplace in place of
    // the depth's object) or a step of the depth's object (id == 0, no
    // matrix); the scale terms are 16.16 values.
    void PlaceRatio(int depth, int id, int ratio, int tx = 0, int ty = 0, int scaleX = 65536, int scaleY = 65536,
                    bool bReplace = false)
    {
        Bytes body;
        body.push_back(BYTE(0x10 | (id ? 0x02 | 0x04 | (bReplace ? 0x01 : 0) : 0x01)));
        Put16(body, depth);
        if (id) {
            Put16(body, id);
            Append(body, Matrix(tx, ty, scaleX, scaleY));
        }
        Put16(body, ratio);
        Tag(26, body);
    }

    // The whole file: header, frame size in twips, 8.8 rate, frame count.
    Bytes File(bool bCompressed, int widthTwips = 11000, int heightTwips = 8000, int rate = 0x0C00,
               int frameCount = 1, int version = 6) const
    {
        Bytes body = Rect(0, widthTwips, 0, heightTwips);
        Put16(body, rate);
        Put16(body, frameCount);
        body.insert(body.end(), m_tags.begin(), m_tags.end());
        Bytes file = {bCompressed ? BYTE('C') : BYTE('F'), 'W', 'S', BYTE(version)};
        const uint32_t length = static_cast<uint32_t>(8 + body.size());
        for (int i = 0; i < 4; ++i)
            file.push_back(BYTE(length >> (8 * i)));
        if (!bCompressed) {
            Append(file, body);
            return file;
        }
        Bytes packed(ZlibCompressBound(static_cast<ULONG>(body.size())));
        ULONG packedLength = static_cast<ULONG>(packed.size());
        ZlibCompress2(packed.data(), &packedLength, body.data(), static_cast<ULONG>(body.size()), 9);
        file.insert(file.end(), packed.begin(), packed.begin() + packedLength);
        return file;
    }

    // Bitmaps. A DefineBitsLossless2 of 32-bit pixels: argb holds alpha,
    // red, green, blue bytes per pixel (colours premultiplied), rows
    // top-down.
    void Lossless2Argb(int id, int width, int height, const Bytes& argb)
    {
        Bytes body;
        Put16(body, id);
        body.push_back(5);
        Put16(body, width);
        Put16(body, height);
        Append(body, Packed(argb));
        Tag(36, body, true);
    }
    // A DefineBitsLossless (code 20) or DefineBitsLossless2 (36) of format 3
    // or 4; the table (format 3) and the rows padded as the format needs
    // are in data, packed here.
    void Lossless(int code, int id, int format, int width, int height, const Bytes& data, int tableSize = 0)
    {
        Bytes body;
        Put16(body, id);
        body.push_back(BYTE(format));
        Put16(body, width);
        Put16(body, height);
        if (format == 3)
            body.push_back(BYTE(tableSize));
        Append(body, Packed(data));
        Tag(code, body, true);
    }
    // DefineBitsJPEG2 (code 21), DefineBits (6, the stream without tables)
    // and JPEGTables (8).
    void JpegTag(int code, int id, const Bytes& jpeg)
    {
        Bytes body;
        if (code != 8)
            Put16(body, id);
        Append(body, jpeg);
        Tag(code, body, true);
    }
    // DefineBitsJPEG3: the JPEG stream, then the alpha plane, packed.
    void Jpeg3(int id, const Bytes& jpeg, const Bytes& alpha)
    {
        Bytes body;
        Put16(body, id);
        for (int i = 0; i < 4; ++i)
            body.push_back(BYTE(jpeg.size() >> (8 * i)));
        Append(body, jpeg);
        Append(body, Packed(alpha));
        Tag(35, body, true);
    }

    // Sounds. One MPEG-1 Layer III frame at 44,100 Hz and 128 kbit/s (417
    // bytes with its header); the fill byte marks the payload.
    static Bytes Mp3Frame(BYTE fill)
    {
        Bytes frame = {0xFF, 0xFB, 0x90, 0x00};
        frame.insert(frame.end(), 413, fill);
        return frame;
    }
    // DefineSound of format (2 MP3, 1 ADPCM) with the frames as its data.
    void DefineSound(int id, int format, uint32_t samples, const Bytes& frames)
    {
        Bytes body;
        Put16(body, id);
        body.push_back(BYTE(format << 4 | 0x0E));   // 44 kHz, 16 bits, stereo
        for (int i = 0; i < 4; ++i)
            body.push_back(BYTE(samples >> (8 * i)));
        if (format == 2)
            Put16(body, 0);   // seek samples
        Append(body, frames);
        Tag(14, body, true);
    }
    void StartSound(int id) { Tag(15, {BYTE(id), BYTE(id >> 8), 0}); }
    // SoundStreamHead2 of the compression (2 MP3, 1 ADPCM).
    void StreamHead(int compression) { Tag(45, {0x0E, BYTE(compression << 4 | 0x0E), 0x40, 0x04}); }
    void StreamBlock(const Bytes& frames)
    {
        Bytes body = {0x40, 0x04, 0, 0};
        Append(body, frames);
        Tag(19, body, true);
    }
    static Bytes Packed(const Bytes& data)
    {
        Bytes packed(ZlibCompressBound(static_cast<ULONG>(data.size())));
        ULONG length = static_cast<ULONG>(packed.size());
        ZlibCompress2(packed.data(), &length, data.data(), static_cast<ULONG>(data.size()), 9);
        packed.resize(length);
        return packed;
    }

    // The tags written so far, for a sprite's body.
    const Bytes& Tags() const { return m_tags; }
    // DefineSprite of the frame count whose timeline is the inner fixture's
    // tags.
    void Sprite(int id, int frames, const SwfFixture& inner)
    {
        Bytes body;
        Put16(body, id);
        Put16(body, frames);
        Append(body, inner.Tags());
        Tag(39, body, true);
    }
    // A sprite of one frame that shows the character at depth 1.
    void SpriteShowing(int id, int characterId)
    {
        SwfFixture inner;
        inner.Place(1, characterId, 0, 0);
        inner.ShowFrame();
        inner.End();
        Sprite(id, 1, inner);
    }

    static void Put16(Bytes& out, int v)
    {
        out.push_back(BYTE(v));
        out.push_back(BYTE(v >> 8));
    }
    static void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

private:
    void Word(int v) { Put16(m_tags, v); }
    void DWord(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_tags.push_back(BYTE(v >> (8 * i)));
    }

    Bytes m_tags;
};

// The lines an import reports, and a stop the test can set.
class SwfReportLines : public CSwfImportReport
{
public:
    void AddLine(const CString& text) override { lines.push_back(std::string(text)); }
    void SetDone() override { bDone = true; }
    void SetProgress(size_t) override { steps += 'b'; }
    void Pump() override { steps += 'p'; }
    BOOL IsStopped() const override { return bStopped; }
    bool Has(const std::string& part) const
    {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
    bool bDone = false;
    bool bStopped = false;
    std::string steps;   // 'b' for each move of the bar, 'p' for each pump
};

} // namespace qxtest
