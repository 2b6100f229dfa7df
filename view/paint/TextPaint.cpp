// The painting of the per-frame text: each character through its glyph, the
// lines aligned, into the canvas's surface and masks.
#include "text/shapes/TextByFrame.h"

#include "common/MbcsString.h"
#include "effects/Effect.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "view/DibSurface.h"
#include "view/Mask.h"
#include "view/paint/EffectMark.h"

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

} // namespace

void CTextByFrame::Paint(ShapePaintArgs& a)
{
    CShapeText* pText = GetText();
    CDibSurface* pSurface = a.pSurface;
    if (!pText || !pSurface || !pText->m_bVisible)
        return;
    if (pText->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (pText->IsShowingMasking() && !a.bMaskPass)
            return;
    }
    CShapeFont* pFont = pText->GetFont();
    CString text;
    pText->GetText(text);
    const double scale = pText->GetScale();
    const double spacing = pText->GetLetterSpacing();
    const double lineStep = pFont ? static_cast<int>(pFont->GetLineHeight() * (pText->GetLinePitch() / 100.0)) : 0;

    // Effects: zoom factor, matrix, position and offset of this frame. A
    // caller that folds its offset moves the text's position through its
    // matrix, as drawn shapes and symbols do; the offset then no longer
    // shifts the glyphs.
    float V = 1.0f, W = 1.0f, X = 1.0f, Y = 0.0f, Z = 0.0f;
    float Q = m_fX, R = m_fY;
    float ox = a.bFoldTranslation ? 0.0f : a.fOffsetX, oy = a.bFoldTranslation ? 0.0f : a.fOffsetY;
    GetEffectValues(&V, &W, &X, &Y, &Z, &Q, &R, &ox, &oy, pText, pText->GetTransitionCount(),
                    pText->GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2,
                    a.cx, a.cy);
    QxFoldTranslation(a, Q, R);
    // The offset is placed after scaling: in design units it is divided by
    // the scale.
    if (scale != 0.0) {
        ox = static_cast<float>(ox / scale);
        oy = static_cast<float>(oy / scale);
    }

    // The combined matrix C = M E, then the glyph matrix C S.
    const float F = a.A, G = a.B, H = a.C, I = a.D;
    const float C[4] = {F * W + H * Z, G * X + I * Y, H * X + F * Z, I * W + G * Y};
    float M[4];
    GlyphMatrix(C, M);
    const float zoom = a.zoom * V;

    // Transparency of the characters.
    int T = m_nBodyTransparency;
    for (int i = 0; i < pText->GetTransitionCount(); ++i) {
        if (CEffect* e = pText->GetTransition(i)) {
            int border = 0;
            e->AdjustColors(m_nOccurrence, 0, pText->m_nTweenCount, 0, &T, &border);
        }
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;

    // Alignment: the text's ink width and the first line's.
    const int textWidth = pText->GetTextWidth();
    auto startLine = [&](const CString& rest) {
        CString line;
        const BOOL bMore = CopyUntilChar(rest, line, '\n');
        const int L = text.Find('\n') >= 0 ? pText->GetLineWidth(line) : 0;
        return AlignLine(*pText, line, !bMore, textWidth, L, scale);
    };
    LineStart current = startLine(text);

    const BOOL bShadow = pText->HasShadow() && !a.bMaskPass;
    const BOOL bOwner = HasMask();
    ShapePaintArgs g = a;
    g.zoom = zoom;
    g.fScale = g.fScaleX = g.fScaleY = g.fSkew0 = g.fSkew1 = kUnsetFloat;
    g.n1 = g.n2 = g.cx = g.cy = kUnsetInt;
    g.nBodyTransparency = g.nBorderTransparency = kUnsetInt;
    g.fScaleFactor = static_cast<float>(scale);
    g.A = M[0];
    g.B = M[1];
    g.C = M[2];
    g.D = M[3];
    g.F = g.G = 0.0f;
    g.bFoldTranslation = 0;
    g.bNoMarks = 1;

    auto paintAt = [&](CCharGlyph* pGlyph, float x, float y, COLORREF color, int transparency, double penX,
                       double penY) {
        pGlyph->SetBodyColor(color);
        pGlyph->SetBodyTransparency(transparency);
        pGlyph->m_fX = x;
        pGlyph->m_fY = y;
        g.fOffsetX = static_cast<float>(penX + ox);
        g.fOffsetY = static_cast<float>(penY + oy);
        pGlyph->Paint(g);
    };

    double penX = current.startX, penY = 0.0;
    const char* begin = text.GetString();
    CShapeText::WalkText(
        pFont, text, spacing, lineStep, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double& px, double py) {
            pGlyph->SetBorderThickness(0);
            pGlyph->SetFilled();
            if (!CShapeText::GlyphHasOutline(pGlyph)) {
                px += current.extra;
                return;
            }
            const float oldX = pGlyph->m_fX, oldY = pGlyph->m_fY;
            if (bShadow)
                paintAt(pGlyph, Q + pText->GetShadowX(), R + pText->GetShadowY(), pText->GetShadowColor(),
                        pText->GetShadowTransparency(), px, py);
            pGlyph->SetOwnerFlag(bOwner);
            paintAt(pGlyph, Q, R, m_crBody, T, px, py);
            pGlyph->SetOwnerFlag(0);
            pGlyph->m_fX = oldX;
            pGlyph->m_fY = oldY;
            pGlyph->SetBodyTransparency(0);
        },
        [&](size_t at) {
            // The next line starts where its own alignment says.
            const CString rest(begin + at, static_cast<int>(text.GetLength() - at));
            current = rest.IsEmpty() ? LineStart() : startLine(rest);
            penX = current.startX;
        });

    // Frames around texts that carry effects.
    if (!a.bNoMarks) {
        COLORREF crFrame = 0;
        const BOOL bFrame = QxEffectMarkColour(pText, crFrame, 1);
        if (bFrame) {
            CRect rc;
            GetBounds(rc, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            DrawRectOutline(pSurface, rc, static_cast<int>(a.zoom * 4.0f), crFrame);
        }
    }
}
