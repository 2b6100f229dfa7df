// The per-frame text: bounds, the SVG element and the "$ts$" record; its
// painting through the glyphs is view/paint/TextPaint.cpp.
#include "text/shapes/TextByFrame.h"

#include "common/MbcsString.h"
#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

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

int CTextByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextByFrame pointer");
        return 0;
    }
    out.Line("$ts$");
    return CSymbolByFrame::Write(out, pDoc, bAllParent);
}

int CTextByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    if (m_pParent && !m_pParent->IsText()) {
        m_pParent->Release();
        m_pParent = nullptr;
    }
    return 1;
}
