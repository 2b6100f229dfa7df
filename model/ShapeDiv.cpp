// HTML div objects. Topics: the definition, its copies and record; the
// instance's record, bounds, resizing in every key frame and its box.
#include "model/ShapeDiv.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/BoxStretch.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/RectFloat.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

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
    CZivProject* pProject = QxGetProject();
    QxForDefinitionInKeyFrames(pProject ? pProject->GetCurrentMovie() : nullptr, m_pParent, fn);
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
// Text and copies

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
