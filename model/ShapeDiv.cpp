// HTML div objects. Topics: the definition, its copies and record; the
// instance's record, bounds, resizing in every key frame and its box.
#include "model/ShapeDiv.h"

#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/BoxStretch.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/RectFloat.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "view/DibSurface.h"

#include <cmath>
#include <new>

IMPLEMENT_DYNCREATE(CShapeDiv, CShapeSymbol)
IMPLEMENT_DYNCREATE(CDivByFrame, CSymbolByFrame)

// ---------------------------------------------------------------------------
// CShapeDiv

CShapeDiv* CShapeDiv::CShapeDivNamed(LPCTSTR name)
{
    auto* p = new CShapeDiv;
    p->m_strName = name ? name : "";
    return p;
}

CShapeParent* CShapeDiv::Clone() const
{
    auto* p = new CShapeDiv;
    CShapeSymbol::CopyTo(p);
    p->SetText(m_strHtml);
    return p;
}

void CShapeDiv::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    if (pTarget)
        pTarget->SetText(m_strHtml);
}

CTweenShape* CShapeDiv::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                    int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeDiv(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

int CShapeDiv::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeDiv pointer");
        return 0;
    }
    out.Line("$div$");
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    // One line: a text with line breaks or of any length is written escaped.
    out.Item("$h$", m_strHtml);
    // Every effect list and the motion path, so that none is lost when the
    // div is saved; the HTML5 output uses the CSS3 effects.
    return SaveActionsAndEffects(out, pDoc);
}

int CShapeDiv::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CShapeDiv";
    if (!in.ExpectTag(line, "$h$"))
        return 0;
    m_strHtml = in.ReadText(line, 20480);
    return in.Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// CDivByFrame: record

int CDivByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
{
    if (!WriteWithTag(out, pDoc, bAllParent, "$dvf$", "bad CDivByFrame pointer"))
        return 0;
    out.Item("$wd$", static_cast<double>(m_fBoxWidth));
    out.Item("$ht$", static_cast<double>(m_fBoxHeight));
    return out.Good() ? 1 : 0;
}

int CDivByFrame::Read(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CDivByFrame";
    // The box lies within the reach of a coordinate, as positions do.
    return in.ReadCoordinateItem(line, "$wd$", nullptr, nullptr, m_fBoxWidth)
                   && in.ReadCoordinateItem(line, "$ht$", nullptr, nullptr, m_fBoxHeight)
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------
// Bounds

CRect& CDivByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                              float f, float g, float h, BOOL bFlag)
{
    (void)scale; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)bFlag;
    rect.left = static_cast<int>(m_fX * zoom) + origin.x;
    rect.top = static_cast<int>(m_fY * zoom) + origin.y;
    const int w = static_cast<int>(zoom * static_cast<float>(static_cast<int>(m_fBoxWidth)));
    const int ht = static_cast<int>(zoom * static_cast<float>(static_cast<int>(m_fBoxHeight)));
    rect.right = rect.left + (w != 0 ? w : 1);
    rect.bottom = rect.top + (ht != 0 ? ht : 1);
    return rect;
}

CRect& CDivByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                     float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

// ---------------------------------------------------------------------------
// Position and size in every key frame

template <typename Fn>
void CDivByFrame::InAllFrames(Fn fn)
{
    CZivDoc* pDoc = QxGetDocument();
    QxForDefinitionInKeyFrames(pDoc ? pDoc->GetCurrentMovie() : nullptr, m_pParent, fn);
}

void CDivByFrame::SetXInAllFrames(float x)
{
    InAllFrames([x](ShapeByFrame* p) { p->SetXTranslate(x); });
}

void CDivByFrame::SetYInAllFrames(float y)
{
    InAllFrames([y](ShapeByFrame* p) { p->SetYTranslate(y); });
}

void CDivByFrame::SetBoxWidthInAllFrames(float w)
{
    InAllFrames([w](ShapeByFrame* p) { p->SetBoxWidth(w); });
}

void CDivByFrame::SetBoxHeightInAllFrames(float h)
{
    InAllFrames([h](ShapeByFrame* p) { p->SetBoxHeight(h); });
}

void CDivByFrame::ScaleAbout(float q, float px, float py)
{
    const float x = px - (px - m_fX) * q, y = py - (py - m_fY) * q;
    const float w = q * m_fBoxWidth, h = q * m_fBoxHeight;
    SetXInAllFrames(x);
    SetYInAllFrames(y);
    SetBoxWidthInAllFrames(w);
    SetBoxHeightInAllFrames(h);
}

void CDivByFrame::ScaleYAbout(float q, float py)
{
    const float y = py - (py - m_fY) * q, h = q * m_fBoxHeight;
    SetYInAllFrames(y);
    SetBoxHeightInAllFrames(h);
}

void CDivByFrame::StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom, float e,
                              float f, float g, float h)
{
    QxStretchedBox box;
    if (!pSource || QxMainWindow().bPointEditMode || !IsEditable() || !IsSelected()
        || !QxStretchBox(*pSource, left, right, top, bottom, e, f, g, h, box))
        return;
    SetXInAllFrames(box.x);
    SetYInAllFrames(box.y);
    SetBoxWidthInAllFrames(box.width);
    SetBoxHeightInAllFrames(box.height);
}

// ---------------------------------------------------------------------------
// Painting, text and copies

void CDivByFrame::Paint(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    const float z = a.zoom;
    pSurface->SetLineColor(RGB(0, 0, 0));
    pSurface->SetLineWidth(1);
    const int w = static_cast<int>(GetBoxWidth()), ht = static_cast<int>(GetBoxHeight());
    const int x0 = static_cast<int>(z * m_fX) + a.origin.x;
    const int y0 = static_cast<int>(z * m_fY) + a.origin.y;
    const int x1 = static_cast<int>(z * static_cast<float>(w)) + x0;
    const int y1 = static_cast<int>(z * static_cast<float>(ht)) + y0;
    pSurface->DrawFrame(x0, y0, x1, y1);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(x0);
        a.pDirty->right = static_cast<float>(x1);
        a.pDirty->top = static_cast<float>(y0);
        a.pDirty->bottom = static_cast<float>(y1);
    }
    pSurface->ThickLine(x0, y0, x1 - 1, y1 - 1, RGB(0, 0, 0), 1, 0);
    pSurface->ThickLine(x1 - 1, y0, x0, y1 - 1, RGB(0, 0, 0), 1, 0);

    // The marks are left out of a picture drawn without them, as every
    // other kind leaves them out.
    if (a.bNoMarks)
        return;
    if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
        || p->HasCssEffectFlag() || p->GetBlendMode() > 1) {
        CRect box;
        GetBounds(box, a.origin, z, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        DrawRectOutline(pSurface, box, static_cast<int>(4.0f * z), RGB(150, 130, 255));
    }
    DrawNameLabel(a.pDoc, pSurface, x0, x1 - 1, y0, 12);
}

void CDivByFrame::SetDivText(LPCTSTR text)
{
    if (m_pParent && IsEditable())
        m_pParent->SetText(text);
}

ShapeByFrame* CDivByFrame::CloneFrame()
{
    auto* pCopy = new CDivByFrame;
    CopyTo(pCopy);
    pCopy->m_fBoxWidth = m_fBoxWidth;
    pCopy->m_fBoxHeight = m_fBoxHeight;
    return pCopy;
}
