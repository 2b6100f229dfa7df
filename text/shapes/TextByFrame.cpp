// The per-frame text: painting through the glyphs, bounds, the SVG element
// and the "$ts$" record.
#include "text/shapes/TextByFrame.h"

#include "app/ZivDoc.h"
#include "common/MbcsString.h"
#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "view/Mask.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_DYNCREATE(CTextByFrame, CSymbolByFrame)

CTextByFrame::CTextByFrame(CShapeParent* pParent, COLORREF body, int ignored, COLORREF border, BOOL bFill)
    : CSymbolByFrame(pParent, body, ignored, border, bFill)
{
}

CShapeText* CTextByFrame::GetText() const
{
    return dynamic_cast<CShapeText*>(m_pParent);
}

void CTextByFrame::GlyphMatrix(const float M[4], float G[4]) const
{
    // M and S in the order m00, m11, m10, m01; G = M S.
    const float sx = m_fScaleX, sy = m_fScaleY, cs = m_fRotateSkew0, sn = m_fRotateSkew1;
    G[0] = sx * M[0] + cs * M[3];
    G[1] = sy * M[1] + sn * M[2];
    G[2] = cs * M[1] + sx * M[2];
    G[3] = sn * M[0] + sy * M[3];
}

// ---------------------------------------------------------------------------
// Bounds

CRect& CTextByFrame::MeasureBounds(CRect& rect, CPoint origin, float zoom, const float M[4], float g, float h,
                                   BOOL bFlag, BOOL bControl)
{
    CShapeText* pText = GetText();
    if (!pText) {
        rect.SetRect(0, 0, 0, 0);
        return rect;
    }
    float G[4];
    GlyphMatrix(M, G);
    float x = m_fX, y = m_fY;
    if (bFlag)
        QxFoldOffset(M[0], M[1], M[2], M[3], g, h, x, y);
    CString text;
    pText->GetText(text);
    if (bControl) {
        pText->MeasureText(text, rect, x, y, origin, zoom, G, 1);
        return rect;
    }
    // From the exact extents, every pixel the glyphs touch: the painted text
    // stays within the bounds (the glyphs' integer bounds round their
    // edges, which can leave a partly covered row or column outside).
    float l = 0, t = 0, r = 0, b = 0;
    if (!pText->MeasureTextF(text, l, t, r, b, x, y, origin, zoom, G))
        return rect;
    rect.SetRect(static_cast<int>(std::floor(l)), static_cast<int>(std::floor(t)), static_cast<int>(std::ceil(r)),
                 static_cast<int>(std::ceil(b)));
    return rect;
}

CRect& CTextByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                               float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    const float M[4] = {c, d, e, f};
    return MeasureBounds(rect, origin, zoom, M, g, h, bFlag, 0);
}

CRect& CTextByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                      float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    const float M[4] = {c, d, e, f};
    return MeasureBounds(rect, origin, zoom, M, g, h, bFlag, 1);
}

void CTextByFrame::GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                              float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    CShapeText* pText = GetText();
    if (!pText) {
        left = top = right = bottom = 0.0f;
        return;
    }
    const float M[4] = {c, d, e, f};
    float G[4];
    GlyphMatrix(M, G);
    float x = m_fX, y = m_fY;
    if (bFlag)
        QxFoldOffset(M[0], M[1], M[2], M[3], g, h, x, y);
    CString text;
    pText->GetText(text);
    pText->MeasureTextF(text, left, top, right, bottom, x, y, origin, zoom, G);
}

int CTextByFrame::GetBoundsWidth()
{
    CRect rect(0, 0, 0, 0);
    GetBounds(rect, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return rect.right - rect.left;
}

// ---------------------------------------------------------------------------
// Painting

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
        BOOL bFrame = 0;
        if (pText->HasMotionScriptFlag() || pText->Has3dEffectFlag() || pText->HasFilterFlag()
            || pText->HasFilterV10Flag() || pText->HasCssEffectFlag() || pText->HasTextillateFlag()
            || pText->GetBlendMode() > 1) {
            crFrame = RGB(150, 130, 255);
            bFrame = 1;
        } else if (pText->HasTransition() || pText->HasSpinRotate()) {
            crFrame = RGB(0, 155, 70);
            bFrame = 1;
        }
        if (bFrame) {
            CRect rc;
            GetBounds(rc, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            DrawRectOutline(pSurface, rc, static_cast<int>(a.zoom * 4.0f), crFrame);
        }
    }
}

// ---------------------------------------------------------------------------
// SVG

BOOL CTextByFrame::WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy)
{
    if (!bAllObjects && !(IsSelected() && IsEditable()))
        return 1;
    CShapeText* pText = GetText();
    if (!pText)
        return 1;
    CShapeFont* pFont = pText->GetFont();
    CString text;
    pText->GetText(text);
    text.Replace("&", "&amp;");
    text.Replace(">", "&gt;");
    text.Replace("<", "&lt;");
    text.Replace("\"", "&quot;");
    CString fontName = pFont ? pFont->GetFontName() : CString();
    fontName.Replace("&", "&amp;");
    fontName.Replace("\"", "&quot;");
    fontName.Replace("<", "&lt;");
    char color[8];
    std::snprintf(color, sizeof color, "#%02x%02x%02x", GetRValue(m_crBody), GetGValue(m_crBody),
                  GetBValue(m_crBody));
    CString line;
    line.Format("<text x=\"%d\" y=\"%d\" fill=\"%s\" font-weight=\"%d\" font-size=\"%d\" font-style=\"%s\" "
                "font-family=\"%s\">",
                dx + static_cast<int>(m_fX), dy + static_cast<int>(m_fY), color, pFont ? pFont->GetWeight() : 400,
                pText->GetFontSize(), pFont && pFont->IsItalic() ? "italic" : "normal",
                static_cast<LPCTSTR>(fontName));
    svg += line;
    svg += text;
    svg += "</text>\n";
    return 1;
}

// ---------------------------------------------------------------------------
// Copies and the record

ShapeByFrame* CTextByFrame::CloneFrame()
{
    auto* pClone = new CTextByFrame;
    CopyTo(pClone);
    return pClone;
}

int CTextByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextByFrame pointer");
        return 0;
    }
    out.Line("$ts$");
    return CSymbolByFrame::Write(out, pDoc, bAllParent);
}

int CTextByFrame::Read(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    if (m_pParent && !m_pParent->IsText()) {
        m_pParent->Release();
        m_pParent = nullptr;
    }
    return 1;
}
