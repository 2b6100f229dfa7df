// The painting of the per-frame text: each character through its glyph, the
// lines aligned, into the canvas's surface and masks.
#include "text/shapes/TextByFrame.h"

#include "common/MbcsString.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "view/DibSurface.h"
#include "view/paint/InstancePaint.h"

#include <cmath>
#include <cstdio>

namespace {

// The start of the pen and the extra advance of each blank for one line of
// an aligned text: T the text's ink width, L the line's.
struct LineStart
{
    double startX = 0.0;
    double extra = 0.0;
};

LineStart AlignLine(const CShapeText& text, const CString& line, BOOL bLastLine, int T, int L, double scale)
{
    LineStart s;
    if (L < 1 || scale == 0.0)
        return s;
    if (text.IsAlignRight()) {
        s.startX = (T - L) / scale;
    } else if (text.IsAlignCenter()) {
        s.startX = (T - L) / 2.0 / scale;
    } else if (text.IsJustified() && !bLastLine) {
        int blanks = 0;
        MbcsCountSpaces(line, blanks);
        if (blanks > 0)
            s.extra = static_cast<int>(((T - L) / blanks) / scale);
    }
    return s;
}

// Where the text's characters go this frame: the effects' zoom, the caller's
// matrix with the effects' one (the glyph matrix is made from it), the
// text's position and the offset of its glyphs in design units.
struct TextPlacement
{
    float zoom = 1.0f;
    float frame[4] = {};
    float glyph[4] = {};
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
};

// The effects of this frame place the text. A caller that folds its offset
// moves the text's position through its matrix, as drawn shapes and symbols
// do; the offset then no longer shifts the glyphs. The offset is applied
// after scaling: in design units it is divided by the scale.
TextPlacement PlaceText(CTextByFrame& frame, CShapeText& text, ShapePaintArgs& a, double scale)
{
    const float dx = a.bFoldTranslation ? 0.0f : a.fOffsetX, dy = a.bFoldTranslation ? 0.0f : a.fOffsetY;
    const QxEffectValues e = QxEffectsAtFrame(frame, text, a, frame.GetX(), frame.GetY(), dx, dy);
    TextPlacement place;
    place.x = e.x;
    place.y = e.y;
    QxFoldTranslation(a, place.x, place.y);
    place.dx = e.dx;
    place.dy = e.dy;
    if (scale != 0.0) {
        place.dx = static_cast<float>(place.dx / scale);
        place.dy = static_cast<float>(place.dy / scale);
    }
    const QxMatrix22 m = QxEffectMatrix(a, e);
    place.frame[0] = m.m00;
    place.frame[1] = m.m11;
    place.frame[2] = m.m10;
    place.frame[3] = m.m01;
    place.zoom = a.zoom * e.zoom;
    return place;
}

// The arguments each glyph paints with: the text's zoom and glyph matrix,
// the text's scale; the glyphs draw no marks of their own.
ShapePaintArgs TextGlyphArgs(const ShapePaintArgs& a, const TextPlacement& place, double scale)
{
    const QxMatrix22 m{place.glyph[0], place.glyph[1], place.glyph[2], place.glyph[3]};
    ShapePaintArgs g = QxInnerPaintArgs(a, place.zoom, static_cast<float>(scale), m, 0.0f, 0.0f);
    g.bNoMarks = 1;
    return g;
}

// The distance from one line's baseline to the next: the font's line height
// at the text's line pitch (a percentage).
double TextLineStep(const CShapeText& text, CShapeFont* pFont)
{
    return pFont ? static_cast<int>(pFont->GetLineHeight() * (text.GetLinePitch() / 100.0)) : 0;
}

// One walk of the text's characters and what each glyph is painted with.
struct TextRun
{
    CShapeText& text;
    const CString& chars;
    double scale;
    int inkWidth;
    TextPlacement place;
    ShapePaintArgs glyphArgs;
    COLORREF body;
    int transparency;
    BOOL bShadow;
    BOOL bOwner;
};

// Where the line that rest begins with starts, aligned within the text's
// ink width; a text of one line is not aligned.
LineStart StartOfLine(const TextRun& run, const CString& rest)
{
    CString line;
    const BOOL bMore = CopyUntilChar(rest, line, '\n');
    const int L = run.chars.Find('\n') >= 0 ? run.text.GetLineWidth(line) : 0;
    return AlignLine(run.text, line, !bMore, run.inkWidth, L, run.scale);
}

// One glyph at the position (x, y), in the colour and transparency given,
// shifted by the pen (penX, penY) and the text's offset.
void PaintGlyphAt(TextRun& run, CCharGlyph* pGlyph, float x, float y, COLORREF color, int transparency,
                  double penX, double penY)
{
    pGlyph->SetBodyColor(color);
    pGlyph->SetBodyTransparency(transparency);
    pGlyph->m_fX = x;
    pGlyph->m_fY = y;
    run.glyphArgs.fOffsetX = static_cast<float>(penX + run.place.dx);
    run.glyphArgs.fOffsetY = static_cast<float>(penY + run.place.dy);
    pGlyph->Paint(run.glyphArgs);
}

// One character with an outline: its shadow first, then the character; the
// glyph, which the font shares, is given its position back.
void PaintCharacter(TextRun& run, CCharGlyph* pGlyph, double penX, double penY)
{
    const float oldX = pGlyph->m_fX, oldY = pGlyph->m_fY;
    if (run.bShadow)
        PaintGlyphAt(run, pGlyph, run.place.x + run.text.GetShadowX(), run.place.y + run.text.GetShadowY(),
                     run.text.GetShadowColor(), run.text.GetShadowTransparency(), penX, penY);
    pGlyph->SetOwnerFlag(run.bOwner);
    PaintGlyphAt(run, pGlyph, run.place.x, run.place.y, run.body, run.transparency, penX, penY);
    pGlyph->SetOwnerFlag(0);
    pGlyph->m_fX = oldX;
    pGlyph->m_fY = oldY;
    pGlyph->SetBodyTransparency(0);
}

// The characters in order, each line from where its alignment starts it; a
// blank of a justified line advances by the line's extra.
void PaintCharacters(TextRun& run, CShapeFont* pFont, double spacing, double lineStep)
{
    LineStart current = StartOfLine(run, run.chars);
    double penX = current.startX, penY = 0.0;
    const char* begin = run.chars.GetString();
    CShapeText::WalkText(
        pFont, run.chars, spacing, lineStep, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double& px, double py) {
            pGlyph->SetBorderThickness(0);
            pGlyph->SetFilled();
            if (!CShapeText::GlyphHasOutline(pGlyph)) {
                px += current.extra;
                return;
            }
            PaintCharacter(run, pGlyph, px, py);
        },
        [&](size_t at) {
            const CString rest(begin + at, static_cast<int>(run.chars.GetLength() - at));
            current = rest.IsEmpty() ? LineStart() : StartOfLine(run, rest);
            penX = current.startX;
        });
}

} // namespace

void CTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeText* pText = GetText();
    if (!pText || !a.pSurface || !pText->m_bVisible || !QxShowsInPass(*pText, a))
        return;
    CShapeFont* pFont = pText->GetFont();
    CString chars;
    pText->GetText(chars);
    const double scale = pText->GetScale();

    TextPlacement place = PlaceText(*this, *pText, a, scale);
    GlyphMatrix(place.frame, place.glyph);
    const int transparency = QxKeyFrameTransparencies(*pText, m_nOccurrence, m_nBodyTransparency, 0, a).body;
    TextRun run{*pText,
                chars,
                scale,
                pText->GetTextWidth(),
                place,
                TextGlyphArgs(a, place, scale),
                m_crBody,
                transparency,
                pText->HasShadow() && !a.bMaskPass,
                HasMask()};
    PaintCharacters(run, pFont, pText->GetLetterSpacing(), TextLineStep(*pText, pFont));

    // Texts with effects, text animations among them, are framed.
    QxPaintInstanceMarks(*this, *pText, a, 0, 1);
}
