// HTML div objects. Topics: the definition, its copies and record; the
// instance's record, bounds, resizing in every key frame and its box.
#include "model/ShapeDiv.h"

#include "common/Globals.h"
#include "file/ZivTagStream.h"
#include "model/BoxStretch.h"
#include "model/DefinitionInFrames.h"
#include "model/KeyFrame.h"
#include "model/RectFloat.h"
#include "model/SpriteByFrame.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <cmath>
#include <new>

IMPLEMENT_DYNCREATE(CShapeDiv, CShapeSymbol)
IMPLEMENT_DYNCREATE(CDivByFrame, CSymbolByFrame)

// ---------------------------------------------------------------------------
// Objects sized by a box: the div here, the components in components/

template <class Base>
int TBoxSizedByFrame<Base>::WriteBox(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent, LPCTSTR tag,
                                     LPCTSTR badText)
{
    if (!this->WriteWithTag(out, pDoc, bAllParent, tag, badText))
        return 0;
    out.Item("$wd$", static_cast<double>(this->GetBoxWidth()));
    out.Item("$ht$", static_cast<double>(this->GetBoxHeight()));
    return out.Good() ? 1 : 0;
}

template <class Base>
int TBoxSizedByFrame<Base>::ReadBox(ZivInStream& in, CZivProjectFile* pDoc, char* line, LPCTSTR className)
{
    if (!CSymbolByFrame::Read(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = className;
    float w = this->GetBoxWidth(), h = this->GetBoxHeight();
    const BOOL bRead = in.ReadCoordinateItem(line, "$wd$", nullptr, nullptr, w)
                    && in.ReadCoordinateItem(line, "$ht$", nullptr, nullptr, h);
    this->SetBoxWidth(w);
    this->SetBoxHeight(h);
    return bRead ? 1 : 0;
}

template <class Base>
void TBoxSizedByFrame<Base>::GetShownSize(float& w, float& h) const
{
    w = this->GetBoxWidth();
    h = this->GetBoxHeight();
}

template <class Base>
CRect& TBoxSizedByFrame<Base>::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                         float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale; (void)c; (void)d; (void)e; (void)f; (void)g; (void)h; (void)bFlag;
    float width = 0.0f, height = 0.0f;
    GetShownSize(width, height);
    rect.left = static_cast<int>(this->m_fX * zoom) + origin.x;
    rect.top = static_cast<int>(this->m_fY * zoom) + origin.y;
    const int dx = static_cast<int>(zoom * static_cast<float>(static_cast<int>(width)));
    const int dy = static_cast<int>(zoom * static_cast<float>(static_cast<int>(height)));
    rect.right = rect.left + (dx != 0 ? dx : 1);
    rect.bottom = rect.top + (dy != 0 ? dy : 1);
    return rect;
}

template <class Base>
CRect& TBoxSizedByFrame<Base>::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c,
                                                float d, float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

template <class Base>
void TBoxSizedByFrame<Base>::ScaleAbout(float q, float px, float py)
{
    const float x = px - (px - this->m_fX) * q, y = py - (py - this->m_fY) * q;
    const float w = q * this->GetBoxWidth(), h = q * this->GetBoxHeight();
    SetXInAllFrames(x);
    SetYInAllFrames(y);
    this->SetBoxWidthInAllFrames(w);
    this->SetBoxHeightInAllFrames(h);
}

template <class Base>
void TBoxSizedByFrame<Base>::ScaleYAbout(float q, float py)
{
    const float y = py - (py - this->m_fY) * q, h = q * this->GetBoxHeight();
    SetYInAllFrames(y);
    this->SetBoxHeightInAllFrames(h);
}

template <class Base>
void TBoxSizedByFrame<Base>::StretchFrom(ShapeByFrame* pSource, float left, float right, float top, float bottom,
                                         float e, float f, float g, float h)
{
    QxStretchedBox box;
    if (!pSource || QxMainWindow().bPointEditMode || !this->IsEditable() || !this->IsSelected()
        || !QxStretchBox(*pSource, left, right, top, bottom, e, f, g, h, box))
        return;
    SetXInAllFrames(box.x);
    SetYInAllFrames(box.y);
    this->SetBoxWidthInAllFrames(box.width);
    this->SetBoxHeightInAllFrames(box.height);
}

template class TBoxSizedByFrame<CSymbolByFrame>;
template class TBoxSizedByFrame<CSpriteByFrame>;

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

CTweenShape* CShapeDiv::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                    int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeDiv(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

int CShapeDiv::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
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

int CShapeDiv::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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

int CDivByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteBox(out, pDoc, bAllParent, "$dvf$", "bad CDivByFrame pointer");
}

int CDivByFrame::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    return ReadBox(in, pDoc, line, "CDivByFrame");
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
