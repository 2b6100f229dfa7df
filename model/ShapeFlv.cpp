// Video objects: the definition, its copies and record; the instance's
// record, bounds and box (the canvas paints it in view/paint/SwfPaint.cpp).
#include "model/ShapeFlv.h"

#include "file/ZivTagStream.h"
#include "model/ShapeSwf.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <new>

IMPLEMENT_DYNCREATE(CShapeFlv, CShapeSymbol)
IMPLEMENT_DYNCREATE(CFlvByFrame, CSymbolByFrame)

// ---------------------------------------------------------------------------
// CShapeFlv

CShapeFlv* CShapeFlv::CShapeFlvFor(LPCTSTR name, LPCTSTR path, int width, int height)
{
    auto* p = new CShapeFlv;
    p->m_strName = name ? name : "";
    p->m_nContentWidth = width;
    p->m_nContentHeight = height;
    p->m_strSourcePath = path ? path : "";
    return p;
}

CShapeParent* CShapeFlv::Clone() const
{
    auto* p = new CShapeFlv;
    CShapeSymbol::CopyTo(p);
    p->m_nContentWidth = m_nContentWidth;
    p->m_nContentHeight = m_nContentHeight;
    p->m_strSourcePath = m_strSourcePath;
    return p;
}

void CShapeFlv::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    pTarget->SetSourcePath(m_strSourcePath);
    pTarget->SetContentWidth(m_nContentWidth);
    pTarget->SetContentHeight(m_nContentHeight);
}

CTweenShape* CShapeFlv::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                    int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeFlv(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

int CShapeFlv::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeFlv pointer");
        return 0;
    }
    out.Line("$flv$");
    // The base record only: the object has no button side to save.
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$w$", m_nContentWidth);
    out.Item("$h$", m_nContentHeight);
    out.Item("$flp$", m_strSourcePath);
    return SaveActionsAndEffects(out, pDoc);
}

int CShapeFlv::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CShapeFlv";
    // The size lies within the reach of a coordinate: the box is painted
    // and exported in int arithmetic.
    const int most = static_cast<int>(kZivMaxCoordinate);
    if (!in.ReadIntItem(line, "$w$", nullptr, nullptr, m_nContentWidth, -most, most)
        || !in.ReadIntItem(line, "$h$", nullptr, nullptr, m_nContentHeight, -most, most)
        || !in.ExpectTag(line, "$flp$", nullptr, "$Flp$"))
        return 0;
    // A path written as one plain line or escaped is read whole.
    m_strSourcePath = in.ReadText(line);
    return in.Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// CFlvByFrame

int CFlvByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$fls$", "bad CFlvByFrame pointer");
}

CRect CFlvByFrame::Box() const
{
    return m_pParent ? CRect(0, 0, m_pParent->GetContentWidth(), m_pParent->GetContentHeight()) : CRect();
}

CRect& CFlvByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                              float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    return QxImportBoxBounds(*this, Box(), rect, origin, zoom, c, d, e, f, g, h, bFlag);
}

CRect& CFlvByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                     float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

ShapeByFrame* CFlvByFrame::CloneFrame()
{
    auto* pCopy = new CFlvByFrame;
    CopyTo(pCopy);
    return pCopy;
}
