// Loaded SWF objects. Topics: the definition, its copies and its record;
// the instance's record and bounds; the bounds of the crossed box that
// imported objects (loaded SWF files and videos) show on the canvas (its
// painting is in view/paint/SwfPaint.cpp).
#include "model/ShapeSwf.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/RectFloat.h"
#include "model/TweenSymbolShape.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <cstring>
#include <new>

IMPLEMENT_DYNCREATE(CShapeSwf, CShapeSymbol)
IMPLEMENT_DYNCREATE(CSwfByFrame, CSymbolByFrame)

// ---------------------------------------------------------------------------
// CShapeSwf

CShapeSwf* CShapeSwf::CShapeSwfFor(LPCTSTR name, LPCTSTR path, const CRect& rect)
{
    auto* p = new CShapeSwf;
    p->m_strName = name ? name : "";
    p->m_ImportRect = rect;
    p->m_strSourcePath = path ? path : "";
    return p;
}

CShapeParent* CShapeSwf::Clone() const
{
    auto* p = new CShapeSwf;
    CShapeSymbol::CopyTo(p);
    p->m_ImportRect = m_ImportRect;
    p->m_strSourcePath = m_strSourcePath;
    p->m_strSwfParameters = m_strSwfParameters;
    p->m_bSwfEmbed = m_bSwfEmbed;
    return p;
}

void CShapeSwf::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    if (pTarget == nullptr)
        return;
    pTarget->SetSourcePath(m_strSourcePath);
    pTarget->SetImportRect(m_ImportRect);
    pTarget->SetSwfParameters(m_strSwfParameters);
    pTarget->SetSwfEm(m_bSwfEmbed);
}

CTweenShape* CShapeSwf::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                    int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeSwf(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

// The sides of the rectangle, as far from the origin as a coordinate may lie.
static BOOL ReadSide(ZivInStream& in, char* line, LPCTSTR tag, LONG& side)
{
    int value = 0;
    const int most = static_cast<int>(kZivMaxCoordinate);
    if (!in.ReadIntItem(line, tag, nullptr, nullptr, value, -most, most))
        return 0;
    side = value;
    return 1;
}

int CShapeSwf::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CShapeSwf pointer");
        return 0;
    }
    out.Line("$swp$");
    // The base record only: the object has no button side to save.
    if (!CShapeParent::SaveParent(out, pDoc, bAllParent))
        return 0;
    out.Item("$lef$", static_cast<int>(m_ImportRect.left));
    out.Item("$top$", static_cast<int>(m_ImportRect.top));
    out.Item("$rig$", static_cast<int>(m_ImportRect.right));
    out.Item("$bot$", static_cast<int>(m_ImportRect.bottom));
    // Texts of any length or with line breaks are written escaped.
    out.Item("$swfp$", m_strSourcePath);
    out.Item("$parm$", m_strSwfParameters);
    out.Item("$em$", m_bSwfEmbed);
    return SaveActionsAndEffects(out, pDoc);
}

int CShapeSwf::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeParent::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeSwf";
    if (!ReadSide(in, line, "$lef$", m_ImportRect.left) || !ReadSide(in, line, "$top$", m_ImportRect.top)
        || !ReadSide(in, line, "$rig$", m_ImportRect.right) || !ReadSide(in, line, "$bot$", m_ImportRect.bottom))
        return 0;
    if (!in.ExpectTag(line, "$swfp$"))
        return 0;
    m_strSourcePath = in.ReadText(line, 5120);
    if (ctx.m_FileVersion >= 83) {
        if (!in.ExpectTag(line, "$parm$"))
            return 0;
        m_strSwfParameters = in.ReadText(line, 5120);
    }
    if (ctx.m_FileVersion >= 104) {
        // Any other line here is taken and the flag stays off.
        in.ReadLine(line, kZivTextLimit);
        if (std::strcmp(line, "$em$") == 0) {
            const int value = in.ReadInt(line);
            if (value != 0 && value != 1) {
                ZivTagStreamError::BadValue("$em$", ctx.m_LoadingClass);
                return 0;
            }
            m_bSwfEmbed = value;
        }
    }
    return in.Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// CSwfByFrame

int CSwfByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$sws$", "bad CSwfByFrame pointer");
}

CRect& CSwfByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                              float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    CRect box;
    if (m_pParent)
        m_pParent->GetImportRect(box);
    return QxImportBoxBounds(*this, box, rect, origin, zoom, c, d, e, f, g, h, bFlag);
}

CRect& CSwfByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                     float e, float f, float g, float h, BOOL bFlag)
{
    return GetBounds(rect, origin, zoom, scale, c, d, e, f, g, h, bFlag);
}

void CSwfByFrame::SetSwfParameters(LPCTSTR text)
{
    if (m_pParent && IsEditable())
        m_pParent->SetSwfParameters(text);
}

void CSwfByFrame::SetSwfEm(int value)
{
    if (m_pParent && IsEditable())
        m_pParent->SetSwfEm(value);
}

ShapeByFrame* CSwfByFrame::CloneFrame()
{
    auto* pCopy = new CSwfByFrame;
    CopyTo(pCopy);
    return pCopy;
}

// ---------------------------------------------------------------------------
// The crossed box of imported objects

CRect& QxImportBoxBounds(const CSymbolByFrame& shape, const CRect& box, CRect& rect, CPoint origin, float zoom,
                         float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    float tx = shape.GetX(), ty = shape.GetY();
    if (bFlag) {
        g += tx;
        h += ty;
        tx = ty = 0.0f;
    }
    const float sx = shape.m_fScaleX, sy = shape.m_fScaleY, k0 = shape.m_fRotateSkew0, k1 = shape.m_fRotateSkew1;
    const float m11 = sx * c + k0 * f, m12 = k1 * c + sy * f, m21 = k0 * d + sx * e, m22 = sy * d + k1 * e;
    const int x0 = static_cast<int>(g) + box.left, x1 = static_cast<int>(g) + box.right;
    const int y0 = static_cast<int>(h) + box.top, y1 = static_cast<int>(h) + box.bottom;
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(xs[i]), y = static_cast<float>(ys[i]);
        const int X = static_cast<int>(zoom * m11 * x + zoom * m12 * y + zoom * tx + static_cast<float>(origin.x));
        const int Y = static_cast<int>(zoom * m21 * x + zoom * m22 * y + zoom * ty + static_cast<float>(origin.y));
        if (i == 0) {
            rect.SetRect(X, Y, X, Y);
            continue;
        }
        rect.left = std::min<LONG>(rect.left, X);
        rect.right = std::max<LONG>(rect.right, X);
        rect.top = std::min<LONG>(rect.top, Y);
        rect.bottom = std::max<LONG>(rect.bottom, Y);
    }
    if (rect.right == rect.left)
        ++rect.right;
    if (rect.bottom == rect.top)
        ++rect.bottom;
    return rect;
}

