// Loaded SWF objects. Topics: the definition, its copies and its record;
// the instance's record and bounds; the crossed box that imported objects
// (loaded SWF files and videos) show on the canvas.
#include "model/ShapeSwf.h"

#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "model/RectFloat.h"
#include "model/TweenSymbolShape.h"
#include "view/DibSurface.h"
#include "view/Mask.h"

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

CTweenShape* CShapeSwf::CreateTween(CZivDoc* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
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

int CShapeSwf::SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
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

int CShapeSwf::LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line)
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

int CSwfByFrame::Write(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent)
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

void CSwfByFrame::Paint(ShapePaintArgs& args)
{
    CRect box;
    if (m_pParent)
        m_pParent->GetImportRect(box);
    QxPaintImportBox(*this, args, box);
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

void QxPaintImportBox(CSymbolByFrame& shape, ShapePaintArgs& a, const CRect& box)
{
    CShapeParent* p = shape.GetParentShape();
    CDibSurface* pSurface = a.pSurface;
    if (p == nullptr || pSurface == nullptr || !p->m_bVisible)
        return;
    if (p->IsMask()) {
        if (a.pMask)
            a.pMask->Clear();
        if (p->IsShowingMasking() && !a.bMaskPass)
            return;
    }

    // The line transparency: the transitions at this key frame, the
    // override, then the fade.
    int T = 0, unusedBorder = 0;
    for (int i = 0; i < p->GetTransitionCount(); ++i) {
        if (CEffect* pEffect = p->GetTransition(i))
            pEffect->AdjustColors(shape.GetOccurrence(), 0, p->m_nTweenCount, 0, &T, &unusedBorder);
    }
    if (a.nBodyTransparency != kUnsetInt)
        T = a.nBodyTransparency;
    if (a.nFade > 0)
        T = std::clamp(T + ((255 - T) * a.nFade >> 8), 0, 255);

    // The effects' scale, matrix and offsets, then the caller's matrix with
    // the instance's.
    float s = 1.0f, t = 1.0f, u = 1.0f, v = 0.0f, w = 0.0f;
    float tx = shape.GetX(), ty = shape.GetY(), ox = a.fOffsetX, oy = a.fOffsetY;
    shape.GetEffectValues(&s, &t, &u, &v, &w, &tx, &ty, &ox, &oy, p, p->GetTransitionCount(),
                          p->GetSpinRotateCount(), a.fScale, a.fScaleX, a.fScaleY, a.fSkew0, a.fSkew1, a.n1, a.n2,
                          a.cx, a.cy);
    const float P = a.A * t + a.C * w, Q = a.D * t + a.B * v, R = a.B * u + a.D * v, U = a.C * u + a.A * w;
    const float sx = shape.m_fScaleX, sy = shape.m_fScaleY, k0 = shape.m_fRotateSkew0, k1 = shape.m_fRotateSkew1;
    const float M11 = sx * P + k0 * Q, M12 = k1 * P + sy * Q, M21 = k0 * R + sx * U, M22 = sy * R + k1 * U;
    if (a.bFoldTranslation) {
        ox += tx;
        oy += ty;
        tx = ty = 0.0f;
    }
    const float z = a.zoom * s;

    const int x0 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.left) * t);
    const int x1 = static_cast<int>(static_cast<float>(static_cast<int>(ox) + box.right) * t);
    const int y0 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.top) * u);
    const int y1 = static_cast<int>(static_cast<float>(static_cast<int>(oy) + box.bottom) * u);
    const int xs[4] = {x0, x1, x1, x0};
    const int ys[4] = {y0, y0, y1, y1};
    CPoint corner[4];
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(xs[i]), y = static_cast<float>(ys[i]);
        corner[i].x = static_cast<int>(x * z * M11 + y * z * M12 + tx * z + static_cast<float>(a.origin.x));
        corner[i].y = static_cast<int>(x * z * M21 + y * z * M22 + ty * z + static_cast<float>(a.origin.y));
    }
    const COLORREF black = RGB(0, 0, 0);
    for (int i = 0; i < 4; ++i)
        pSurface->ThickLine(corner[i].x, corner[i].y, corner[(i + 1) % 4].x, corner[(i + 1) % 4].y, black, 1, T);
    pSurface->ThickLine(corner[0].x, corner[0].y, corner[2].x, corner[2].y, black, 1, T);
    pSurface->ThickLine(corner[1].x, corner[1].y, corner[3].x, corner[3].y, black, 1, T);
    if (a.pDirty) {
        a.pDirty->left = static_cast<float>(std::min({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->right = static_cast<float>(std::max({corner[0].x, corner[1].x, corner[2].x, corner[3].x}));
        a.pDirty->top = static_cast<float>(std::min({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
        a.pDirty->bottom = static_cast<float>(std::max({corner[0].y, corner[1].y, corner[2].y, corner[3].y}));
    }

    if (a.bNoMarks)
        return;
    CRect bounds;
    shape.GetBounds(bounds, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int margin = static_cast<int>(4.0f * a.zoom);
    if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
        || p->HasCssEffectFlag() || p->GetBlendMode() > 1)
        ShapeByFrame::DrawRectOutline(pSurface, bounds, margin, RGB(150, 130, 255));
    else if (p->HasTransition() || p->HasSpinRotate())
        ShapeByFrame::DrawRectOutline(pSurface, bounds, margin, RGB(0, 155, 70));
    shape.DrawNameLabel(a.pDoc, pSurface, bounds.left, bounds.right, bounds.top, 12);
}
