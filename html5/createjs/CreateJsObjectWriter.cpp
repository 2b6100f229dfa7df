// The creation statements of one object of a CreateJS-based page: an image,
// a vector path (with its fill, line, gradient or bitmap fill), a mask path,
// the drop shadow and the centre container; and the in-between outline and
// bitmap tests they rest on.
#include "html5/createjs/CreateJsTimelineWriter.h"

#include "common/Numbers.h"
#include "common/TextEscape.h"
#include "effects/described/CodeTemplates.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "html5/export/Html5Bounds.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShapeWV.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/Glyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
// Values closer to zero than 0.001 become exactly 0, so -0.0004 cannot reach the page as a
// negative zero. 0.001 itself and larger values pass unchanged.
float Snap(float v)
{
    return std::fabs(v) < 0.001f ? 0.0f : v;
}

// A rectangle of four straight vertices, top-left first, sides on the axes.
BOOL IsAxisRectangle(const ShapeByFrame* pShape)
{
    // The test depends on the order of the corners and on exact equality.
    // (0,0),(10,0),(10,5),(0,5) passes, while the same box begun at (10,0) fails, as its first and
    // last corners do not share an x. A missing or curved vertex also fails it.
    if (pShape->GetVertexCount() != 4)
        return 0;
    const CVertexByFrame* v[4];
    for (int i = 0; i < 4; ++i)
    {
        v[i] = pShape->GetVertex(i);
        if (!v[i] || v[i]->IsCurve())
            return 0;
    }
    return v[0]->GetX() == v[3]->GetX() && v[1]->GetX() == v[2]->GetX() && v[0]->GetY() == v[1]->GetY()
           && v[2]->GetY() == v[3]->GetY();
}

// upright: whether the outline is an upright rectangle, where measuring its
// box told it (1 or 0); -1 and the outline is looked at here. Kind: the
// object's exact kind where it is known (QX_HTML5_READ).
template <class Kind>
BOOL PlainBitmapRectangleOf(const ShapeByFrame* pShape, float tx, float ty, float tolerance, int upright)
{
    // A picture with a line is never plain: the image statement has no place for a line, so such a
    // picture must go through a path.
    if (QX_HTML5_READ(Kind, pShape, GetBorderThickness) != 0)
        return 0;
    if (upright < 0 ? !IsAxisRectangle(pShape) : upright == 0)
        return 0;
    // Scale and skew must match exactly, since any stretch or slant needs the matrix that a path's
    // bitmap fill carries. Just the offset has a tolerance, which the caller chooses.
    return QX_HTML5_READ(Kind, pShape, GetBitmapScaleX) == 1.0f && QX_HTML5_READ(Kind, pShape, GetBitmapScaleY) == 1.0f
           && QX_HTML5_READ(Kind, pShape, GetBitmapSkew0) == 0.0f && QX_HTML5_READ(Kind, pShape, GetBitmapSkew1) == 0.0f
           && std::fabs(QX_HTML5_READ(Kind, pShape, GetBitmapTx) - tx) <= tolerance
           && std::fabs(QX_HTML5_READ(Kind, pShape, GetBitmapTy) - ty) <= tolerance;
}

// Picks the kind for the property reads once per shape; both branches apply the same rules, so a
// change to the test belongs in PlainBitmapRectangleOf.
BOOL IsPlainBitmapRectangle(const ShapeByFrame* pShape, float tx, float ty, float tolerance, int upright = -1)
{
    return QxIsHtml5PlainOutline(pShape) ? PlainBitmapRectangleOf<NSidedByFrame>(pShape, tx, ty, tolerance, upright)
                                         : PlainBitmapRectangleOf<ShapeByFrame>(pShape, tx, ty, tolerance, upright);
}

// Characters a text passes over: bell, backspace, tab, vertical tab, form
// feed and carriage return.
bool IsPassedOver(char c)
{
    // The line feed, 10, is left out on purpose: callers treat it as a line break or drop it
    // themselves.
    return c == 7 || c == 8 || c == 9 || c == 11 || c == 12 || c == 13;
}

// The length in bytes of the character at i of a UTF-8 text, and its code:
// a character of several bytes is one character of the text.
int CharacterAt(const CString& text, int i, UINT& code)
{
    // Precondition: i lies inside the text. The result is at least 1, so a loop that advances by
    // it always ends.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, and the mask below keeps its payload bits. For the bytes C3
    // A9 the length is 2, the code starts as C3 & 1F = 3, and the next byte makes it (3 << 6) | 29
    // = E9, all in hexadecimal.
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    code = length == 1 ? lead : (lead & (0x7F >> length));
    for (int k = 1; k < length; ++k)
    {
        // Past the end a zero is read. It is no continuation byte, so a sequence cut off by the
        // end of the text falls back to the single byte.
        const unsigned char next = i + k < text.GetLength() ? static_cast<unsigned char>(text[i + k]) : 0;
        if ((next & 0xC0) != 0x80)
        {
            // Not a sequence after all: the byte alone.
            code = lead;
            return 1;
        }
        code = (code << 6) | (next & 0x3F);
    }
    return length;
}

// A text inside a double-quoted script string: the quote and the backslash
// get a backslash, a tag's "</" cannot end the page's script.
CString QuotedText(const CString& text, bool bApostrophes)
{
    // Line feeds and passed-over characters are dropped, not escaped, because a raw line break
    // would end the script string. A caller that wants a break writes the \n escape itself, as
    // WriteTextStatement does. The apostrophe is escaped on request.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c == '"' || c == '\\' || (bApostrophes && c == '\''))
            out += '\\';
        if (c == '/' && i > 0 && text[i - 1] == '<')
            out += '\\';
        if (c == '\n' || IsPassedOver(c))
            continue;
        out += c;
    }
    return out;
}

// What the text statements of a text need of its font, measured once.
struct TextMeasures
{
    CString text;
    // Scales measures taken on a face 51 units high to the text's own size: a font size of 102
    // gives 2.
    float factor = 0.0f;
    float mWidth = 0.0f;
    int size = 0;
    // The unit, style and family are kept as finished script literals, their double quotes
    // included, so they are written out with no further quoting.
    const char* unit = "\"px\"";
    int lineHeight = 0;
    CString style, family;
};

// Works without a font too: the width and line height are then 0, the style and family are empty
// literals, and the size is still worked out. The text is kept raw, line feeds included, for the
// callers to split and quote.
TextMeasures MeasureText(const CShapeParent* pParent)
{
    TextMeasures m;
    CShapeFont* pFont = pParent->GetTextFont();
    pParent->GetText(m.text);
    const int fontSize = pParent->GetFontSize();
    m.factor = fontSize / 51.0f;
    const BOOL bCharacterHeight = pFont && pFont->GetHeightMode() != 0;
    // The width of "M" in the face made 51 units high; reading it also
    // measures the font's line height.
    if (pFont)
    {
        LOGFONT lf = {};
        // In a LOGFONT a negative height asks for the height of the characters and a positive one
        // for that of the cell, so the sign follows the font's height mode.
        lf.lfHeight = bCharacterHeight ? -51 : 51;
        lf.lfWeight = pFont->GetWeight();
        lf.lfItalic = pFont->IsItalic() ? 1 : 0;
        lf.lfCharSet = static_cast<BYTE>(pFont->GetCharSet());
        lf.lfQuality = 2;
        // 31 characters and the terminator fill the fixed name field of a LOGFONT; longer names
        // are cut here.
        const CString face = pFont->GetFontName().Left(31);
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", static_cast<LPCTSTR>(face));
        CGlyph glyph;
        glyph.LoadGlyph('M', nullptr, &lf, pFont);
        m.mWidth = glyph.GetCellIncX() * m.factor;
    }
    // The result is cut to a whole number: a font size of 51 gives 22 points (22.95) or 44 pixels
    // (44.37). Size and unit depend on the same flag and must change together.
    m.size = static_cast<int>(fontSize * (bCharacterHeight ? 0.45f : 0.87f));
    m.unit = bCharacterHeight ? "\"pt\"" : "\"px\"";
    // Must stay below the glyph load, which makes the font's line height available. A height of 60
    // with a spacing of 150 percent and a factor of 2 gives 180.
    m.lineHeight =
        static_cast<int>((pFont ? pFont->GetLineHeight() : 0) * (pParent->GetLineSpacing() / 100.0f) * m.factor);
    m.style = "\"";
    if (pFont && pFont->IsItalic())
        m.style += "italic ";
    if (pFont && pFont->GetWeight() > 500)
        m.style += "bold ";
    m.style += "\"";
    const CString faceName = pFont ? pFont->GetFontName() : CString();
    // A name with a blank gets a second, escaped pair of quotes inside the literal, so that the
    // string the script sees still holds the name in quotes. A name without a blank needs just the
    // outer pair.
    m.family = faceName.Find(' ') >= 0 ? "\"\\\"" + QuotedText(faceName, false) + "\\\"\""
                                       : "\"" + QuotedText(faceName, false) + "\"";
    return m;
}

// Null when the definition, its holder or the current shape is missing, or when that shape is not
// made of vertices. Callers must test for it before writing a path.
const ShapeByFrame* DrawnShapeOf(const CShapeParent* pParent)
{
    CGlyphHolder* pHolder = pParent ? pParent->GetGlyphHolder() : nullptr;
    ShapeByFrame* pDrawn = pHolder ? pHolder->GetCurrentShape() : nullptr;
    return pDrawn && pDrawn->IsVertexShape() ? pDrawn : nullptr;
}
}

// ----------------------------------------------------------------------
// The in-between outline.

CRect CCreateJsTimelineWriter::MeasureUnitBounds(const ShapeByFrame* pShape)
{
    return UnitBoundsOf(pShape);
}

// Measures a shape on the first request and keeps the box under the shape's address. While the
// entry stays, later changes to the shape's vertices do not show in the result.
CRect CCreateJsTimelineWriter::GetUnitBounds(const ShapeByFrame* pShape) const
{
    const auto known = m_bounds.find(pShape);
    if (known != m_bounds.end())
        return known->second;
    return m_bounds.emplace(pShape, MeasureUnitBounds(pShape)).first->second;
}

// The answer is returned and also left in m_bOutlineByPosition, which BuildShapeTweenPath reads.
// Call this for a definition before its shapes are written, or the outlines are built by the rule
// of the definition asked about last.
BOOL CCreateJsTimelineWriter::MatchOutlinesByPosition(const CShapeParent* pParent)
{
    std::vector<const ShapeByFrame*> shapes;
    if (pParent)
        for (const ShapeByFrame* pShape : ShapesOf(pParent))
            if (pShape)
                shapes.push_back(pShape);
    // One key frame alone has nothing to be matched with.
    m_bOutlineByPosition = CTweenShapeWV::AreOutlinesDrawnApart(pParent, shapes);
    return m_bOutlineByPosition;
}

// Leaves the outline in m_tweenVertices, replacing the one before, so a caller must copy it before
// the next build. Vertices are taken by position, by index where the counts agree, or by their
// definition vertex, with absent ones interpolated. Without a shape or a definition the list ends
// up empty.
void CCreateJsTimelineWriter::BuildShapeTweenPath(const ShapeByFrame* pShape)
{
    m_tweenVertices.clear();
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent)
        return;
    // By position, each shape keeps its own vertex count, curves and restarts, and missing
    // vertices are skipped. Control points are read just for curves.
    if (m_bOutlineByPosition)
    {
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
            if (const CVertexByFrame* pVertex = pShape->GetVertex(i))
            {
                TweenPoint point;
                point.x = pVertex->GetX();
                point.y = pVertex->GetY();
                point.curve = pVertex->IsCurve();
                point.restart = pVertex->IsRestart();
                if (point.curve)
                {
                    point.cx = pVertex->GetControlX();
                    point.cy = pVertex->GetControlY();
                }
                point.present = 1;
                m_tweenVertices.push_back(point);
            }
        return;
    }
    const int n = pParent->GetVertexParentCount();
    if (n <= 0)
        return;
    m_tweenVertices.resize(n);
    // Curve and restart flags come from the definition and not from the key frame's vertices, so
    // every key frame of the definition gets the same run of path commands on this route.
    for (int j = 0; j < n; ++j)
    {
        const CVertexParent* pVertex = pParent->GetVertexParent(j);
        m_tweenVertices[j].curve = pVertex && pVertex->IsSpline();
        m_tweenVertices[j].restart = pVertex && pVertex->IsRestart();
    }
    auto take = [](TweenPoint& point, const CVertexByFrame* pVertex) {
        point.x = pVertex->GetX();
        point.y = pVertex->GetY();
        if (point.curve)
        {
            point.cx = pVertex->GetControlX();
            point.cy = pVertex->GetControlY();
        }
    };
    // With equal counts the index alone pairs a vertex with its definition. The present flags are
    // not set here, which does no harm because the filling-in below, which reads them, is not
    // reached.
    if (pShape->GetVertexCount() == n)
    {
        for (int j = 0; j < n; ++j)
            if (const CVertexByFrame* pVertex = pShape->GetVertex(j))
                take(m_tweenVertices[j], pVertex);
        return;
    }
    // With differing counts each definition vertex looks for the shape's vertex that points back
    // to it, and the first match wins. Those without a match keep present unset and are placed by
    // the next loop.
    for (int j = 0; j < n; ++j)
    {
        const CVertexParent* pDefinition = pParent->GetVertexParent(j);
        for (int i = 0; i < pShape->GetVertexCount(); ++i)
        {
            const CVertexByFrame* pVertex = pShape->GetVertex(i);
            if (pVertex && pDefinition && pVertex->GetVertexParent() == pDefinition)
            {
                take(m_tweenVertices[j], pVertex);
                m_tweenVertices[j].present = 1;
                break;
            }
        }
    }
    // Adding n before the second remainder keeps the index positive: with n = 5, -1 becomes 4.
    auto wrap = [n](int i) { return ((i % n) + n) % n; };
    // Places each absent vertex between its nearest present neighbours, going round the outline.
    // With n = 5, vertices 1 and 4 present and x at 0 and 30, vertex 2 gets (30*1 + 0*2)/3 = 10
    // and vertex 3 gets 20. The present flag stays unset, so an interpolated point never serves as
    // a neighbour for another.
    for (int j = 0; j < n; ++j)
    {
        TweenPoint& point = m_tweenVertices[j];
        if (point.present)
            continue;
        int c = 0, d = 0;
        for (int step = 1; step < n - 1; ++step)
            if (m_tweenVertices[wrap(j - step)].present)
            {
                c = wrap(j - step);
                break;
            }
        for (int step = 1; step < n - 1; ++step)
            if (m_tweenVertices[wrap(j + step)].present)
            {
                d = wrap(j + step);
                break;
            }
        // a is the number of steps from the neighbour before, b to the one after, and s the whole
        // gap. A gap over the end of the list comes out negative and is put right by adding n: for
        // j = 0, c = 4, d = 1 and n = 5 they become 1, 1 and 2, the midpoint.
        int a = j - c, b = d - j, s = d - c;
        if (a < 0)
            a += n;
        if (b < 0)
            b += n;
        if (s < 0)
            s += n;
        const TweenPoint& pc = m_tweenVertices[c];
        const TweenPoint& pd = m_tweenVertices[d];
        if (s > 0)
        {
            point.x = (pd.x * a + pc.x * b) / s;
            point.y = (pd.y * a + pc.y * b) / s;
        }
        else
        {
            // Fewer than two vertices to go by: the one there is.
            point.x = pc.x;
            point.y = pc.y;
        }
        if (point.curve)
        {
            // A control point halfway between the two ends makes the curve a straight line, so the
            // added vertex keeps its curve command without bending the outline.
            const TweenPoint& previous = m_tweenVertices[wrap(j - 1)];
            point.cx = (point.x + previous.x) * 0.5f;
            point.cy = (point.y + previous.y) * 0.5f;
        }
    }
    // A present curve that now starts at an interpolated vertex has a control point meant for
    // another start, so it is straightened as well. This needs a pass of its own: vertex 0 looks
    // back at vertex n - 1, which the loop above places last.
    for (int j = 0; j < n; ++j)
    {
        TweenPoint& point = m_tweenVertices[j];
        const TweenPoint& previous = m_tweenVertices[wrap(j - 1)];
        if (point.present && point.curve && !previous.present)
        {
            point.cx = (point.x + previous.x) * 0.5f;
            point.cy = (point.y + previous.y) * 0.5f;
        }
    }
}

// Notes the line of a shape under its definition, for IsOutlineClosed, GetOutlineLineWidth and
// IsBodyAlphaInFill. There is one note per definition, so the shape prepared last decides; prepare
// it before writing the object.
void CCreateJsTimelineWriter::PrepareHtml5Shape(const ShapeByFrame* pShape)
{
    if (!pShape || !pShape->GetParentShape())
        return;
    OutlineNote note;
    note.lineWidth = pShape->GetBorderThickness();
    // Without a line there is no stroke to leave open, so the outline counts as closed whatever
    // the shape says.
    note.closed = note.lineWidth == 0 ? 1 : pShape->IsClosed();
    m_outlines[pShape->GetParentShape()] = note;
}

BOOL CCreateJsTimelineWriter::IsOutlineClosed(const CShapeParent* pParent) const
{
    // A definition with no note counts as closed, the same answer as for one without a line.
    auto it = m_outlines.find(pParent);
    return it == m_outlines.end() ? 1 : it->second.closed;
}

int CCreateJsTimelineWriter::GetOutlineLineWidth(const CShapeParent* pParent) const
{
    // A definition with no note has line width 0, so WritePathStatement writes no line colour for
    // it and IsBodyAlphaInFill answers 0.
    auto it = m_outlines.find(pParent);
    return it == m_outlines.end() ? 0 : it->second.lineWidth;
}

// Decides whether the body's transparency goes into the fill instead of the whole object. With a
// line present it must, since an alpha on the object would fade the line along with the body.
// Texts and masks answer 0.
BOOL CCreateJsTimelineWriter::IsBodyAlphaInFill(const ShapeByFrame* pShape) const
{
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || pShape->IsText() || pParent->IsMask())
        return 0;
    if (!pParent->IsNonTextDefinition() && !(pParent->HasVertices() && pShape->IsVertexShape()))
        return 0;
    // The width comes from the note PrepareHtml5Shape left, not from this shape, so the answer
    // depends on that call having been made.
    if (!pShape->IsFilled() || GetOutlineLineWidth(pParent) == 0)
        return 0;
    // A picture body is a path's bitmap fill only where it is not a plain
    // image (a picture with a line never is) nor one a motion script draws.
    return !pParent->GetShapeBitmap() || IsBitmapDrawnAsPath(pParent);
}

BOOL CCreateJsTimelineWriter::IsBitmapInstanceDrawnAsPath(const ShapeByFrame* pShape) const
{
    // GetUnitBounds tells nothing about the outline's form, so upright is set to -1 and the
    // rectangle test looks at the vertices.
    return BitmapInstanceDrawnAsPath(pShape, [&](int& upright) {
        upright = -1;
        return GetUnitBounds(pShape);
    });
}

template <typename Bounds>
BOOL CCreateJsTimelineWriter::BitmapInstanceDrawnAsPath(const ShapeByFrame* pShape, Bounds unitBounds)
{
    // Answers for one shape whether its picture needs a path. The box comes through a callable, so
    // that callers with a stored box can pass it on; it is called just for a shape with its own
    // vertices, after the cheaper tests. Without a picture or a drawable outline the answer is 0.
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || !pParent->GetShapeBitmap())
        return 0;
    if (pShape->IsNonText())
    {
        CGlyphHolder* pHolder = pParent->GetGlyphHolder();
        ShapeByFrame* pDrawn = pHolder ? pHolder->GetCurrentShape() : nullptr;
        if (!pDrawn || !pDrawn->IsVertexShape())
            return 0;
        // The drawn shape of a symbol must have its bitmap exactly at the origin; no tolerance
        // applies here.
        return IsPlainBitmapRectangle(pDrawn, 0.0f, 0.0f, 0.0f) ? 0 : 1;
    }
    if (!pParent->HasVertices())
        return 0;
    int upright = -1;
    const CRect bounds = unitBounds(upright);
    // The box has whole-number sides while the bitmap's offset is a float, so a difference of up
    // to 1 is accepted: with a left side of 10, an offset of 10.6 is still plain and 11.5 is not.
    return IsPlainBitmapRectangle(pShape, static_cast<float>(bounds.left), static_cast<float>(bounds.top), 1.0f,
                                  upright)
               ? 0
               : 1;
}

// Gives one answer for the whole definition: a single shape that needs a path makes all its key
// frames paths, since the timeline has one object for them. The answer is kept in m_bitmapPaths
// and not worked out again while it stays there.
BOOL CCreateJsTimelineWriter::IsBitmapDrawnAsPath(const CShapeParent* pParent) const
{
    // An image effect draws the bitmap itself.
    if (!pParent || !pParent->GetShapeBitmap() || GetHtml5Effect(pParent))
        return 0;
    const auto known = m_bitmapPaths.find(pParent);
    if (known != m_bitmapPaths.end())
        return known->second;
    BOOL bPath = 0;
    // The boxes measured here are kept in the definition's row for the
    // states, which ask them next.
    auto& row = const_cast<ShapeRow&>(RowOf(pParent));
    const BOOL bVertices = pParent->HasVertices();
    // Stops at the first shape that needs a path, so the boxes of later shapes may stay unmeasured
    // in the row.
    for (size_t k = 0; k < row.shapes.size() && !bPath; ++k)
    {
        const ShapeByFrame* pShape = row.shapes[k];
        if (!pShape)
            continue;
        // A plain outline of the definition (most pictures) is tested as
        // BitmapInstanceDrawnAsPath tests it, its kind known.
        if (bVertices && pShape->GetParentShape() == pParent && QxIsHtml5PlainOutline(pShape)
            && !QX_HTML5_READ(NSidedByFrame, pShape, IsNonText))
        {
            // Its four corners (every picture's) boxed here, without the
            // calls of the general measure.
            bool bUpright = false;
            // A zero mark means the box is not measured yet; 3 stores a box with an upright
            // outline, 2 one without. If the corner measure declines, the mark stays 0 and
            // BoundsInRow is asked all the same.
            if (!row.measured[k]
                && QxHtml5CornersBounds(static_cast<const NSidedByFrame&>(*pShape), row.bounds[k], bUpright))
                row.measured[k] = static_cast<unsigned char>(bUpright ? 3 : 2);
            int upright = -1;
            const CRect& bounds = BoundsInRow(row, k, upright);
            bPath = !PlainBitmapRectangleOf<NSidedByFrame>(pShape, static_cast<float>(bounds.left),
                                                           static_cast<float>(bounds.top), 1.0f, upright);
        }
        else
            bPath = BitmapInstanceDrawnAsPath(pShape, [&](int& upright) { return BoundsInRow(row, k, upright); });
    }
    m_bitmapPaths[pParent] = bPath;
    return bPath;
}

// ----------------------------------------------------------------------
// Number and colour forms.

int CCreateJsTimelineWriter::GetPathDecimals() const
{
    // Path coordinates get one decimal more than the project's precision: a precision of 2 gives 3
    // decimals.
    return m_project.m_nPrecision + 1;
}

CString CCreateJsTimelineWriter::PathNumber(float value) const
{
    return FormatFloat(Snap(value), GetPathDecimals());
}

// Returns the digits without the leading #, which callers add. Black and white alone are
// shortened; the comparison is with lower-case digits, so it relies on ColorToHexString writing
// them that way.
CString CCreateJsTimelineWriter::CompactColor(COLORREF color)
{
    CString text;
    ColorToHexString(color, text);
    if (text == "ffffff")
        return "FFF";
    if (text == "000000")
        return "000";
    return text;
}

// ----------------------------------------------------------------------
// The statements.

void CCreateJsTimelineWriter::WriteAlphaAndPosition(float alpha, BOOL bPositioned, float x, float y)
{
    // Adds calls to a statement that is still open, so the caller must write the closing
    // semicolon. A fully opaque object gets no alpha call, and with neither alpha nor position
    // nothing is written.
    if (alpha < 1.0f)
    {
        m_out.Write(".set({alpha:");
        m_out.WriteNumber(alpha);
        m_out.Write("})");
    }
    if (bPositioned)
    {
        m_out.Write(".set({x:");
        m_out.WriteNumber(x);
        m_out.Write(",y:");
        m_out.WriteNumber(y);
        m_out.Write("})");
    }
}

// pShape gives the colours, transparency, line and gradient; pSource gives the vertices, the
// gradient's box and the bitmap matrix. They are the same object for a vector shape and differ for
// a drawn symbol. The arguments written are positional, so one that does not apply needs a null
// whenever a later one follows.
void CCreateJsTimelineWriter::WritePathStatement(const ShapeByFrame* pShape, const ShapeByFrame* pSource,
                                                 const CString& variable, BOOL bMask, BOOL bNeedsPath, float alpha,
                                                 BOOL bPositioned, float x, float y, BOOL bAlphaInFill)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    const BOOL bBitmap = pParent->GetShapeBitmap() != nullptr;
    const CString& address = ImageScriptAddress(pParent);
    // A plain picture becomes an image object and ends here: no outline, line or fill is written
    // for it.
    if (bBitmap && !bNeedsPath)
    {
        m_out.Write("var " + variable + "=D.i(_preloader.getAsset('" + address + "'))");
        WriteAlphaAndPosition(alpha, bPositioned, x, y);
        m_out.WriteLine(";");
        return;
    }

    // The vertices: a drawn symbol's own, moved by its drawn shape's
    // position; a vector shape's in-between outline.
    std::vector<TweenPoint> points;
    float moveX = 0.0f, moveY = 0.0f;
    // Two different objects mean a drawn symbol. Its vertices are used as they are, without the
    // matching between key frames that BuildShapeTweenPath does.
    if (pSource != pShape)
    {
        moveX = pSource->GetX();
        moveY = pSource->GetY();
        for (int i = 0; i < pSource->GetVertexCount(); ++i)
        {
            const CVertexByFrame* pVertex = pSource->GetVertex(i);
            if (!pVertex)
                continue;
            TweenPoint point;
            point.x = pVertex->GetX() + moveX;
            point.y = pVertex->GetY() + moveY;
            point.curve = pVertex->IsCurve();
            point.restart = pVertex->IsRestart();
            point.cx = pVertex->GetControlX() + moveX;
            point.cy = pVertex->GetControlY() + moveY;
            points.push_back(point);
        }
    }
    else
    {
        BuildShapeTweenPath(pShape);
        points = m_tweenVertices;
    }

    CString path = "[";
    // Counts the array items written before the closing segment: 3 for a move or a line, 5 for a
    // curve. Three straight vertices give a move and three lines, the first line to the starting
    // point itself, so 12.
    int entries = 0;
    BOOL bClosingCurve = 0;
    float startX = 0, startY = 0, startCx = 0, startCy = 0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const TweenPoint& p = points[i];
        if (i == 0)
        {
            startX = p.x;
            startY = p.y;
            path += "M," + PathNumber(p.x) + "," + PathNumber(p.y);
            entries += 3;
        }
        else if (p.restart)
        {
            // A restart inside the outline begins a new part with a move alone; the vertex's own
            // curve is not drawn.
            path += ",M," + PathNumber(p.x) + "," + PathNumber(p.y);
            entries += 3;
            continue;
        }
        if (p.curve)
        {
            if (i == 0)
            {
                // A vertex's control point belongs to the segment that arrives at it. For the
                // first vertex that is the closing segment, so its control point is held back
                // until the end of the path.
                startCx = p.cx;
                startCy = p.cy;
                bClosingCurve = 1;
                continue;
            }
            path += ",Q," + PathNumber(p.cx) + "," + PathNumber(p.cy) + "," + PathNumber(p.x) + "," + PathNumber(p.y);
            entries += 5;
        }
        else
        {
            path += ",L," + PathNumber(p.x) + "," + PathNumber(p.y);
            entries += 3;
        }
    }
    // If the first vertex is itself a restart, the path goes back to it with a move, not a stroke,
    // and the closing segment is therefore no curve.
    if (!points.empty() && points.front().restart)
    {
        path += ",M," + PathNumber(startX) + "," + PathNumber(startY);
        bClosingCurve = 0;
    }
    else if (!points.empty())
    {
        if (bClosingCurve)
            path += ",Q," + PathNumber(startCx) + "," + PathNumber(startCy) + "," + PathNumber(startX) + ","
                    + PathNumber(startY);
        else
            path += ",L," + PathNumber(startX) + "," + PathNumber(startY);
    }
    path += "]";

    // A mask takes the path alone; the fill, line, gradient and bitmap arguments are left out, and
    // so are alpha and position further down.
    m_out.Write("var " + variable + (bMask ? "=D.mask(" : "=D.v(") + path);
    if (!bMask)
    {
        // A closed outline is written as 0,0. An open one gives the number of items before its
        // closing segment and whether that segment is a curve, which tells the closing segment
        // apart from the rest.
        if (IsOutlineClosed(pParent))
            m_out.Write(",0,0");
        else
            m_out.Write("," + IntToString(entries) + "," + IntToString(bClosingCurve ? 1 : 0));
        CGradient* pGradient = pShape->GetGradient();
        const BOOL bFilled = pShape->IsFilled();
        // A colour of the transparency (0 opaque to 255), quoted.
        auto cssColor = [](COLORREF color, int transparency) -> CString {
            if (transparency <= 0)
                return "\"#" + CompactColor(color) + "\"";
            // Transparency runs opposite to the CSS alpha: 51 gives 1 - 51/255 = 0.8, and 255 or
            // more gives exactly 0.
            const float a = transparency >= 255 ? 0.0f : 1.0f - transparency / 255.0f;
            return "\"rgba(" + IntToString(GetRValue(color)) + "," + IntToString(GetGValue(color)) + ","
                   + IntToString(GetBValue(color)) + "," + FormatFloat2(a) + ")\"";
        };
        // The fill colour is null for an unfilled body and also where a gradient or picture fills
        // it. The body's transparency enters the colour just when bAlphaInFill is set; otherwise
        // the object's alpha carries it, and using both would apply it twice.
        if (!bFilled || pGradient || bBitmap)
            m_out.Write(",null");
        else
            m_out.Write("," + cssColor(pShape->GetBodyColor(),
                                       bAlphaInFill ? std::clamp(pShape->GetBodyTransparency(), 0, 255) : 0));
        // Without a line, two nulls hold the places of its width and colour, but just when
        // gradient or bitmap arguments follow.
        const int lineWidth = GetOutlineLineWidth(pParent);
        if (lineWidth != 0)
            m_out.Write("," + IntToString(lineWidth) + ","
                        + cssColor(pShape->GetBorderColor(), pShape->GetBorderTransparency()));
        else if ((pGradient && bFilled) || (bBitmap && bFilled))
            m_out.Write(",null,null");
        if (pGradient && bFilled)
        {
            CString colors = "[", ratios = "[";
            for (int b = 0; b < pGradient->GetBandCount(); ++b)
            {
                const CGradientBand* pBand = pGradient->GetBand(b);
                if (b > 0)
                {
                    colors += ",";
                    ratios += ",";
                }
                colors += cssColor(pBand->m_crColor, pBand->m_nTransparency);
                ratios += FormatFloat2(static_cast<float>(pBand->m_fPosition));
            }
            // The gradient's centre is stored as a fraction of the box: a left side of 10, a width
            // of 200 and a fraction of 0.5 give 110.
            const CRect box = GetUnitBounds(pSource);
            const float w = static_cast<float>(box.Width()), h = static_cast<float>(box.Height());
            float tx = box.left + w * pGradient->m_fTranslateX;
            float ty = box.top + h * pGradient->m_fTranslateY;
            // A vector shape's own position is taken off, which brings the centre from the box's
            // coordinates to those of its vertices. A drawn symbol's box is used as it stands.
            if (pSource == pShape)
            {
                tx -= pShape->GetX();
                ty -= pShape->GetY();
            }
            m_out.Write("," + colors + "]," + ratios + "]," + IntToString(pGradient->IsLinear() ? 1 : 0));
            m_out.Write(",{ta:");
            // The matrix is scaled by half the box, so a scale of 1 on a width of 200 gives 100,
            // the distance from the centre to the side. The ta and tb terms go with the width, tc
            // and td with the height.
            m_out.WriteNumber(0.5f * pGradient->m_fScaleX * w);
            m_out.Write(",tb:");
            m_out.WriteNumber(0.5f * pGradient->m_fRotateB * w);
            m_out.Write(",tc:");
            m_out.WriteNumber(0.5f * pGradient->m_fRotateC * h);
            m_out.Write(",td:");
            m_out.WriteNumber(0.5f * pGradient->m_fScaleY * h);
            m_out.Write(",tx:");
            m_out.WriteNumber(tx);
            m_out.Write(",ty:");
            m_out.WriteNumber(ty);
            m_out.Write("}");
        }
        if (bBitmap && bFilled)
        {
            // The three nulls stand where a gradient writes its colours, ratios and linear flag,
            // so that the matrix falls in the same place for both kinds of fill.
            m_out.Write(",null,null,null,{ta:");
            m_out.WriteNumber(pSource->GetBitmapScaleX());
            m_out.Write(",tb:");
            m_out.WriteNumber(pSource->GetBitmapSkew0());
            m_out.Write(",tc:");
            m_out.WriteNumber(pSource->GetBitmapSkew1());
            m_out.Write(",td:");
            m_out.WriteNumber(pSource->GetBitmapScaleY());
            m_out.Write(",tx:");
            // The bitmap's offset is made relative to the position of the shape that supplies the
            // vertices.
            m_out.WriteNumber(pSource->GetBitmapTx() - pSource->GetX());
            m_out.Write(",ty:");
            m_out.WriteNumber(pSource->GetBitmapTy() - pSource->GetY());
            m_out.Write("},_preloader.getAsset('" + address + "')");
        }
    }
    m_out.Write(")");
    if (!bMask)
    {
        // A gradient or picture body's transparency, which the fill colour
        // of a plain body carries.
        const BOOL bOwnFill = pShape->IsFilled() && (pShape->GetGradient() || bBitmap);
        // A transparency of 51 gives an fa of 0.8. An opaque body writes nothing.
        if (bAlphaInFill && bOwnFill && pShape->GetBodyTransparency() > 0)
        {
            m_out.Write(".set({fa:");
            m_out.WriteNumber((255 - std::clamp(pShape->GetBodyTransparency(), 0, 255)) / 255.0f);
            m_out.Write("})");
        }
        WriteAlphaAndPosition(alpha, bPositioned, x, y);
    }
    m_out.WriteLine(";");
}

void CCreateJsTimelineWriter::WriteTextStatement(const ShapeByFrame* pShape, const CString& variable,
                                                 const CString& color, float alpha, BOOL bPositioned, float x,
                                                 float y)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    const TextMeasures m = MeasureText(pParent);
    const CString& text = m.text;
    // A text counts as multi-line by its line feeds or by its laid-out line count, whichever shows
    // it.
    const BOOL bMultiLine = text.Find('\n') >= 0 || pParent->GetTextLineCount() > 1;

    // A multi-line text is created empty, since QuotedText drops line feeds; its lines are set by
    // the statements that follow.
    CString line = "var " + variable + "=D.t(\"" + (bMultiLine ? CString() : QuotedText(text, false)) + "\",";
    m_out.Write(line);
    m_out.WriteNumber(m.mWidth);
    m_out.Write("," + IntToString(m.size) + "," + m.unit + "," + m.style + "," + m.family + ",\"#" + color + "\"");
    if (const float spacing = LetterSpacingOf(pParent); spacing != 0.0f)
    {
        m_out.Write(",");
        m_out.WriteNumber(spacing);
    }
    m_out.Write(")");
    if (bMultiLine)
    {
        const char* align = pParent->IsAlignCenter()   ? "center"
                            : pParent->IsAlignRight()  ? "right"
                            : pParent->IsAlignJustify() ? "justify"
                                                        : "left";
        m_out.Write(CString(".set({textAlign:\"") + align + "\"");
        // A justified text's lines but its last: where the canvas starts
        // each word, its blanks widened (0 for a line it leaves as it is).
        if (pParent->IsAlignJustify())
        {
            m_out.Write(",words:[");
            // The loop runs from line feed to line feed, so the part after the last one, the
            // text's last line, is never reached.
            for (int at = 0, next = text.Find('\n'); next >= 0; at = next + 1, next = text.Find('\n', at))
            {
                if (at > 0)
                    m_out.Write(",");
                const std::vector<float> starts = QxHtml5JustifiedWordStarts(pParent, text.Mid(at, next - at), 1);
                // The 0 keeps one entry per line; without it the entries of later lines would move
                // up to the wrong line.
                if (starts.empty())
                {
                    m_out.Write("0");
                    continue;
                }
                for (size_t i = 0; i < starts.size(); ++i)
                {
                    m_out.Write(i == 0 ? "[" : ",");
                    m_out.WriteNumber(starts[i]);
                }
                m_out.Write("]");
            }
            m_out.Write("]");
        }
        // Closes the set call opened with textAlign above, so the words list must be complete by
        // now.
        m_out.Write("}).set({lineHeight:" + IntToString(m.lineHeight) + "})");
    }
    WriteAlphaAndPosition(alpha, bPositioned, x, y);
    m_out.WriteLine(";");
    if (!bMultiLine)
        return;

    // One statement per line: the first sets the text, the others add.
    const int firstFeed = text.Find('\n');
    if (firstFeed < 0)
        return;
    // The line feed is put back as an escape after quoting. For a text of two lines, a and b, the
    // first statement sets "a\n" and the next adds "b".
    m_out.WriteLine(variable + ".text=\"" + QuotedText(text.Left(firstFeed), true) + "\\n\";");
    // Here at stands on a line feed, or is -1 once the last piece is written, which ends the loop.
    // A feed at the very end of the text adds no further statement.
    for (int at = firstFeed; at >= 0 && at < text.GetLength();)
    {
        const int begin = at + 1;
        if (begin >= text.GetLength())
            break;
        const int next = text.Find('\n', begin);
        const CString piece = next >= 0 ? text.Mid(begin, next - begin) : text.Mid(begin);
        m_out.WriteLine(variable + ".text+=\"" + QuotedText(piece, true) + (next >= 0 ? "\\n" : "") + "\";");
        at = next;
    }
}

// Finds the tallest glyph top among the text's visible characters, scaled to the font size.
// Blanks, line feeds and characters without a glyph do not count; with no font or no visible
// character the result is 0.
float CCreateJsTimelineWriter::GetTextAscent(const CShapeParent* pParent)
{
    CShapeFont* pFont = pParent ? pParent->GetTextFont() : nullptr;
    if (!pFont)
        return 0.0f;
    CString text;
    pParent->GetText(text);
    const float factor = pParent->GetFontSize() / 51.0f;
    float ascent = 0.0f;
    for (int i = 0; i < text.GetLength();)
    {
        UINT code = 0;
        i += CharacterAt(text, i, code);
        if (code == ' ' || code == '\n' || (code < 0x80 && IsPassedOver(static_cast<char>(code))))
            continue;
        if (const CCharGlyph* pGlyph = pFont->FindGlyph(code))
            ascent = std::max(ascent, pGlyph->GetY2() * factor);
    }
    return ascent;
}

void CCreateJsTimelineWriter::WriteTextEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect,
                                              const CString& variable, const CString& color, const CRect& bounds)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    const TextMeasures m = MeasureText(pParent);
    CShapeFont* pFont = pParent->GetTextFont();
    // For each line, starts holds the index of its first character and offsets its distance down.
    // The text ab, a line feed, then cd, with a line height of 20, gives four characters, starts
    // of 0 and 2, and offsets of 0 and 20.
    CString chars = "[", starts = "[0", offsets = "[0";
    int index = 0, lineOffset = 0;
    float ascent = 0.0f;
    for (int i = 0; i < m.text.GetLength();)
    {
        UINT code = 0;
        const int length = CharacterAt(m.text, i, code);
        const CString character = m.text.Mid(i, length);
        i += length;
        if (code < 0x80 && IsPassedOver(static_cast<char>(code)))
            continue;
        if (code == '\n')
        {
            lineOffset += m.lineHeight;
            starts += "," + IntToString(index);
            offsets += "," + IntToString(lineOffset);
            continue;
        }
        // The comma depends on index, not on i, because passed-over characters and line feeds move
        // i but add no entry.
        if (index > 0)
            chars += ",";
        chars += "\"" + QuotedText(character, false) + "\"";
        ++index;
        if (code != ' ' && pFont)
            if (const CCharGlyph* pGlyph = pFont->FindGlyph(code))
                ascent = std::max(ascent, pGlyph->GetY2() * m.factor);
    }
    chars += "]";
    starts += "]";
    offsets += "]";
    // Top and bottom are given relative to the shape's y, cut to a whole number first: a top of 30
    // with a y of 12.7 gives 18.
    const int top = bounds.top - static_cast<int>(pShape->GetY());
    const int bottom = bounds.bottom - static_cast<int>(pShape->GetY());
    m_out.Write("var " + variable + "=new TextEffect(" + IntToString(bounds.Width()) + "," + IntToString(top) + ","
                + IntToString(bottom) + ",");
    m_out.WriteNumber(ascent);
    m_out.Write(",");
    m_out.WriteNumber(m.mWidth);
    m_out.Write("," + IntToString(m.size) + "," + m.unit + "," + m.style + "," + m.family + ",\"#" + color + "\","
                + chars + "," + starts + "," + offsets);
    // A justified, centred or right-aligned text's lines: where the canvas
    // starts each word (0 for a line it leaves as it is).
    const std::vector<std::vector<float>> words = QxHtml5LineWordStarts(pParent, m.text);
    const float spacing = LetterSpacingOf(pParent);
    // The spacing is written even when it is 0 if word starts follow, since they come after it in
    // the argument list.
    if (spacing != 0.0f || !words.empty())
    {
        m_out.Write(",");
        m_out.WriteNumber(spacing);
    }
    for (size_t l = 0; l < words.size(); ++l)
    {
        m_out.Write(l == 0 ? ",[" : ",");
        if (words[l].empty())
            m_out.Write("0");
        for (size_t i = 0; i < words[l].size(); ++i)
        {
            m_out.Write(i == 0 ? "[" : ",");
            m_out.WriteNumber(words[l][i]);
        }
        if (!words[l].empty())
            m_out.Write("]");
    }
    if (!words.empty())
        m_out.Write("]");
    m_out.WriteLine(");");
    // The effect's own code refers to the variable, so it must come after the statement that
    // creates it.
    std::ostringstream code;
    pEffect->WriteHtml5Code(code, variable);
    m_out.Write(code.str().c_str());
    if (pEffect->UsesClipToPicture())
    {
        const CString mask = variable + "_m";
        // The clip box lies 2 units outside the text's left and top sides. Its right and bottom
        // sides are script sums, because they use the width and height the effect object has on
        // the page.
        const int x0 = bounds.left - 2, y0 = bounds.top - 2;
        m_out.WriteLine("var " + mask + "_x1=" + IntToString(bounds.left + 2) + "+" + variable + ".width;");
        m_out.WriteLine("var " + mask + "_y1=" + IntToString(bounds.top + 4) + "+" + variable + ".height;");
        const CString X0 = IntToString(x0), Y0 = IntToString(y0), X1 = mask + "_x1", Y1 = mask + "_y1";
        m_out.Write("var " + mask + "=D.mask([M," + X0 + "," + Y0 + ",L," + X0 + "," + Y0 + ",L," + X1 + "," + Y0
                    + ",L," + X1 + "," + Y1 + ",L," + X0 + "," + Y1 + ",L," + X0 + "," + Y0 + "]).set({x:");
        // The mask is placed by the writer's offset, apart from the text object, and is tied to it
        // by the statement that follows.
        m_out.WriteNumber(m_offsetX);
        m_out.Write(",y:");
        m_out.WriteNumber(m_offsetY);
        m_out.WriteLine("});");
        m_out.WriteLine(variable + ".mask=" + mask + ";");
    }
    else
        m_out.WriteLine();
}

void CCreateJsTimelineWriter::WriteBitmapEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect,
                                                const CString& variable)
{
    m_out.WriteLine("var " + variable + "=new BitmapEffect(_preloader.getAsset('"
                    + ImageScriptAddress(pShape->GetParentShape()) + "'));");
    std::ostringstream code;
    pEffect->WriteHtml5Code(code, variable);
    m_out.WriteLine(code.str().c_str());
    // Applies to the main movie's looping timeline outside jQuery mode: the effect object is reset
    // at the end of each round.
    if (m_movie.m_bMainMovie && m_project.m_Loop && !IsJQueryMode() && m_movie.GetKeyFrameCount() > 0)
    {
        CKeyFrame* pLast = m_movie.GetKeyFrame(m_movie.GetKeyFrameCount() - 1);
        const int t = pLast ? pLast->GetTweenCount(&m_project) : 0;
        // The reset falls after the last key frame's tween: 100 frames and a tween of 10 give 110.
        // A negative tween count is taken as 0.
        const int reset = m_pShared->mainFrameCount + std::max(t, 0);
        m_out.WriteLine(m_pShared->mainTimeline + ".action({at:" + IntToString(reset) + ", reset:" + variable + "});");
    }
}

// Writes the statements of one object in a fixed order: container, object, shadow, then placement
// in the container. Returns 1 once the object is written. Where the shape has nothing to draw it
// returns bContainer, since the container's variable exists by then and callers may still name it.
BOOL CCreateJsTimelineWriter::WriteCreateJsObject(const ShapeByFrame* pShape, const CString& name,
                                                  const CString& childName, const CString& color,
                                                  BOOL bOwnPosition, BOOL bContainer, int containerX, int containerY)
{
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent)
        return 0;
    const CRect bounds = GetUnitBounds(pShape);
    const BOOL bBitmap = pParent->GetShapeBitmap() != nullptr;
    // An object placed by itself is judged on its own shape. One on a timeline is judged on its
    // whole definition, since its key frames share the one object.
    const BOOL bNeedsPath = bOwnPosition ? IsBitmapInstanceDrawnAsPath(pShape) : IsBitmapDrawnAsPath(pParent);
    float x = 0.0f, y = 0.0f;
    // The position depends on the statement chosen above: a text stands by its own position, a
    // plain image by its box, and a path by the shape's position, each with the small offsets seen
    // here. Timeline objects get no position in this method.
    if (bOwnPosition)
    {
        if (pShape->IsText())
        {
            x = pShape->GetX();
            y = pShape->GetY();
        }
        else if (bBitmap && !bNeedsPath)
        {
            x = static_cast<float>(bounds.left - 1);
            y = static_cast<float>(bounds.top);
        }
        else
        {
            x = pShape->GetX();
            y = pShape->GetY() + 1.0f;
        }
        x = Snap(x);
        y = Snap(y);
    }
    CString variable = name;
    // With a container the outer name goes to the container and the object takes the child's name,
    // so from here on variable is the one drawn, shadowed and moved.
    if (bContainer)
    {
        variable = childName;
        m_out.WriteLine("var " + name + "=D.c();");
    }
    const int transparency = std::clamp(pShape->GetBodyTransparency(), 0, 255);
    // A state's picture is a path as its own instance asks; a container's
    // body keeps its transparency in its fill as well (the container's fa
    // is its body's).
    const BOOL bAlphaInFill = IsBodyAlphaInFill(pShape) && (!bBitmap || bNeedsPath);
    // The transparency goes either here or in the fill, never both: a fill that carries it leaves
    // the object at 1.
    const float alpha = bAlphaInFill ? 1.0f : (255 - transparency) / 255.0f;
    const BOOL bMask = pParent->IsMask();

    CMotionScriptHtml5Parameters* pEffect = GetHtml5Effect(pParent);
    // The effect is tested before the plain text, as it is for pictures further down, so an effect
    // replaces the ordinary statement.
    if (pShape->IsText() && pEffect)
    {
        WriteTextEffect(pShape, pEffect, variable, color, bounds);
        // Placed by itself (a button's state), it stands by its origin as a
        // plain text does: its letters' baseline lies their ascent below
        // its top.
        if (bOwnPosition)
        {
            m_out.Write(variable + ".set({x:");
            m_out.WriteNumber(x);
            m_out.Write(",y:");
            m_out.WriteNumber(y - GetTextAscent(pParent));
            m_out.WriteLine("});");
        }
    }
    else if (pShape->IsText())
        WriteTextStatement(pShape, variable, color, alpha, bOwnPosition, x, y);
    else if (bBitmap && pEffect)
        WriteBitmapEffect(pShape, pEffect, variable);
    else if (pParent->IsNonTextDefinition())
    {
        const ShapeByFrame* pDrawn = DrawnShapeOf(pParent);
        // Nothing has been written for the object itself, so the method leaves before the shadow
        // and placement lines, which would name an undefined variable.
        if (!pDrawn)
            return bContainer;
        WritePathStatement(pShape, pDrawn, variable, bMask, bNeedsPath, alpha, bOwnPosition, x, y, bAlphaInFill);
    }
    else if (pParent->HasVertices())
    {
        if (!pShape->IsVertexShape())
            return bContainer;
        WritePathStatement(pShape, pShape, variable, bMask, bNeedsPath, alpha, bOwnPosition, x, y, bAlphaInFill);
    }
    else
        // A kind with no statement of its own (a clip or a button on a
        // still page): no shadow or placement names it either.
        return bContainer;

    // This must follow the creation statement, as it sets a property of the object. A mask is not
    // drawn itself and gets no shadow.
    if (pParent->HasShadow() && !bMask)
        m_out.WriteLine(variable + ".shadow=new createjs.Shadow(\"" + ShadowColourOf(pParent) + "\","
                        + IntToString(pParent->GetShadowX()) + "," + IntToString(pParent->GetShadowY()) + ","
                        + IntToString(kShadowBlur) + ");");
    // A mask is not added to the container, even when one was created for it.
    if (bContainer && !bMask)
    {
        // Text of two or more lines is anchored by its alignment. With a containerX of 50,
        // left-aligned text is set to x = -50, centred text to 0 and right-aligned text to 50.
        int offsetX = containerX;
        if (pParent->IsText() && pParent->GetTextLineCount() >= 2)
        {
            if (pParent->IsAlignCenter())
                offsetX = 0;
            else if (pParent->IsAlignRight())
                offsetX = -containerX;
        }
        // Moving the child back by the centre puts that point at the container's origin, so
        // scaling or turning the container happens about it.
        m_out.WriteLine(variable + ".set({x:" + IntToString(-offsetX) + ",y:" + IntToString(-containerY) + "});");
        m_out.WriteLine(name + ".addChild(" + variable + ");");
    }
    return 1;
}

BOOL CCreateJsTimelineWriter::WriteCreateJsStateObject(const ShapeByFrame* pShape, const CString& name,
                                                       const CString& color)
{
    // A state stands still, so it carries its own position and needs neither a container nor a
    // child name.
    return WriteCreateJsObject(pShape, name, CString(), color, 1, 0, 0, 0);
}

BOOL CCreateJsTimelineWriter::WriteCreateJsTimelineObject(const ShapeByFrame* pShape, const CString& name,
                                                          const CString& childName, const CString& color,
                                                          BOOL bContainer, int containerX, int containerY)
{
    // The position is left out here, and the caller chooses whether the object is wrapped in a
    // container around the given centre.
    return WriteCreateJsObject(pShape, name, childName, color, 0, bContainer, containerX, containerY);
}
