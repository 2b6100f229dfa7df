// CShapeGroup: bounds, painting, the handles of a selected group, the
// transforms that move the group's own bones, and tweens. A group has no
// outline: its rectangle is the union of its members', its painting and its
// tweens are its members'. It works its definition's effects out once and
// hands them to every member, so that a fade, a spin or a rotation of the
// group acts on all members about the group's centre; values that an
// enclosing group has already set are passed on untouched.
#include "model/ShapeGroup.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/VertexByFrame.h"
#include "view/DibSurface.h"

#include <climits>

namespace {

using Members = CTypedPtrArray<CObArray, ShapeByFrame*>;

template <class Fn>
void EachMember(const Members& members, Fn fn)
{
    for (int i = 0; i < members.GetSize(); ++i) {
        if (ShapeByFrame* p = members.GetAt(i))
            fn(p);
    }
}

// The union of the members' rectangles as the given call gives them;
// (0, 0, 1, 1) without members; a side of zero length becomes one unit.
template <class Fn>
CRect& UnionOf(const Members& members, CRect& rect, Fn bounds)
{
    long left = INT_MAX, top = INT_MAX, right = -INT_MAX, bottom = -INT_MAX;
    bool bAny = false;
    EachMember(members, [&](ShapeByFrame* p) {
        CRect r;
        bounds(p, r);
        left = std::min<long>(left, r.left);
        top = std::min<long>(top, r.top);
        right = std::max<long>(right, r.right);
        bottom = std::max<long>(bottom, r.bottom);
        bAny = true;
    });
    if (!bAny) {
        rect.SetRect(0, 0, 1, 1);
        return rect;
    }
    if (right == left)
        right = left + 1;
    if (bottom == top)
        bottom = top + 1;
    rect.SetRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
    return rect;
}

CRect IdentityBounds(CShapeGroup* pGroup)
{
    CRect r;
    pGroup->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Bounds

CRect& CShapeGroup::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e, float f,
                              float g, float h, BOOL bFlag)
{
    return UnionOf(m_Members, rect,
                   [&](ShapeByFrame* p, CRect& r) { p->GetBounds(r, origin, zoom, scale, c, d, e, f, g, h, bFlag); });
}

void CShapeGroup::GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                             float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    CRect r;
    GetBounds(r, origin, zoom, scale, c, d, e, f, g, h, bFlag);
    left = static_cast<float>(r.left);
    top = static_cast<float>(r.top);
    right = static_cast<float>(r.right);
    bottom = static_cast<float>(r.bottom);
}

CRect& CShapeGroup::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                     float f, float g, float h, BOOL bFlag)
{
    (void)scale, (void)c, (void)d, (void)e, (void)f, (void)g, (void)h, (void)bFlag;
    return UnionOf(m_Members, rect, [&](ShapeByFrame* p, CRect& r) {
        p->GetControlBounds(r, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    });
}

void CShapeGroup::GetXExtent(float& least, float& greatest)
{
    least = 0.0f;
    greatest = 0.0f;
}

void CShapeGroup::GetYExtent(float& least, float& greatest)
{
    least = 0.0f;
    greatest = 0.0f;
}

BOOL CShapeGroup::GetEffectBounds(CRect& rect, CPoint origin, float zoom, float fScale, float fScaleX, float fScaleY,
                                  float fSkew0, float fSkew1, int n1, int n2, int cx, int cy)
{
    BOOL bScaled = 0;
    UnionOf(m_Members, rect, [&](ShapeByFrame* p, CRect& r) {
        bScaled |= p->GetEffectBounds(r, origin, zoom, fScale, fScaleX, fScaleY, fSkew0, fSkew1, n1, n2, cx, cy);
    });
    return bScaled;
}

BOOL CShapeGroup::ContainsPoint(CPoint point, CPoint origin, float zoom)
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        if (p && p->ContainsPoint(point, origin, zoom))
            return 1;
    }
    return 0;
}

void CShapeGroup::GetTweenRects(BOOL bValid, CKeyFrame* pNext, CRect& rcThis, CRect& rcNext, int* v)
{
    if (!bValid) {
        for (int k = 0; k < 8; ++k)
            v[k] = kUnsetInt;
        rcThis.SetRect(0, 0, 1, 1);
        rcNext.SetRect(0, 0, 1, 1);
        return;
    }
    rcThis = IdentityBounds(this);
    rcNext = rcThis;
    if (ShapeByFrame* pOther = pNext && m_pParent ? pNext->FindShapeByParent(m_pParent, 0) : nullptr)
        pOther->GetBounds(rcNext, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // centre x, centre y, width, height of this frame, then of the next.
    v[0] = rcThis.CenterPoint().x;
    v[1] = rcThis.CenterPoint().y;
    v[2] = rcThis.Width();
    v[3] = rcThis.Height();
    v[4] = rcNext.CenterPoint().x;
    v[5] = rcNext.CenterPoint().y;
    v[6] = rcNext.Width();
    v[7] = rcNext.Height();
}

// ---------------------------------------------------------------------------
// Painting

BOOL CShapeGroup::FillEffectValues(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    if (!p)
        return 0;
    const int frame = m_nOccurrence;
    const int total = p->m_nTweenCount;
    BOOL bApplied = 0;
    if (a.fScale == kUnsetFloat) {
        float scale = 1.0f;
        for (int i = 0; i < p->GetTransitionCount(); ++i)
            p->GetTransition(i)->AdjustScale(frame, 0, total, 0, &scale);
        if (scale != 1.0f) {
            a.fScale = scale;
            bApplied = 1;
        }
    }
    float spinX = 1.0f, rotateX = 1.0f, spinY = 1.0f, rotateY = 1.0f;
    for (int i = 0; i < p->GetSpinRotateCount(); ++i) {
        CEffect* e = p->GetSpinRotate(i);
        if (e->IsSpin()) {
            e->AdjustScaleX(frame, 0, total, 0, &spinX);
            e->AdjustScaleY(frame, 0, total, 0, &spinY);
        } else if (e->IsRotate()) {
            e->AdjustScaleX(frame, 0, total, 0, &rotateX);
            e->AdjustScaleY(frame, 0, total, 0, &rotateY);
        }
    }
    if (a.fScaleX == kUnsetFloat && spinX * rotateX != 1.0f) {
        a.fScaleX = spinX * rotateX;
        bApplied = 1;
    }
    if (a.fScaleY == kUnsetFloat && spinY * rotateY != 1.0f) {
        a.fScaleY = spinY * rotateY;
        bApplied = 1;
    }
    BOOL bRotation = 0;
    if (a.fSkew0 == kUnsetFloat && a.fSkew1 == kUnsetFloat) {
        float skew0 = 0.0f, skew1 = 0.0f;
        for (int i = 0; i < p->GetSpinRotateCount(); ++i) {
            if (p->GetSpinRotate(i)->AdjustSkew0(frame, 0, total, 0, &skew0))
                bRotation = 1;
            if (p->GetSpinRotate(i)->AdjustSkew1(frame, 0, total, 0, &skew1))
                bRotation = 1;
        }
        if (bRotation) {
            a.fSkew0 = skew0 * spinX;
            a.fSkew1 = skew1 * spinY;
        }
    }
    if ((bApplied || bRotation) && (a.cx == kUnsetInt || a.cy == kUnsetInt)) {
        const CPoint c = IdentityBounds(this).CenterPoint();
        a.cx = c.x;
        a.cy = c.y;
    }
    if (a.nBodyTransparency == kUnsetInt && a.nBorderTransparency == kUnsetInt) {
        int body = 0, border = 0;
        for (int i = 0; i < p->GetTransitionCount(); ++i)
            p->GetTransition(i)->AdjustColors(frame, 0, total, 0, &body, &border);
        if (body > 0 || border > 0) {
            a.nBodyTransparency = body;
            a.nBorderTransparency = border;
        }
    }
    return bApplied || bRotation;
}

void CShapeGroup::Paint(ShapePaintArgs& args)
{
    ShapePaintArgs a = args;
    FillEffectValues(a);
    EachMember(m_Members, [&](ShapeByFrame* p) {
        ShapePaintArgs each = a;
        p->Paint(each);
    });
    CShapeParent* p = m_pParent;
    if (p && a.pSurface && !a.bNoMarks && !a.bMaskPass) {
        COLORREF crFrame = 0;
        BOOL bFrame = 0;
        if (p->HasMotionScriptFlag() || p->Has3dEffectFlag() || p->HasFilterFlag() || p->HasFilterV10Flag()
            || p->HasCssEffectFlag() || p->GetBlendMode() > kBlendModeNormal) {
            crFrame = RGB(150, 130, 255);
            bFrame = 1;
        } else if (p->HasTransition() || p->HasSpinRotate()) {
            crFrame = RGB(0, 155, 70);
            bFrame = 1;
        }
        if (bFrame) {
            CRect rc;
            GetBounds(rc, a.origin, a.zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            DrawRectOutline(a.pSurface, rc, static_cast<int>(a.zoom * 4.0f), crFrame);
        }
    }
    if (m_pSkeleton) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = m_pSkeleton->GetBone(i)) {
                ShapePaintArgs bone = a;
                bone.A = bone.B = 1.0f;
                bone.C = bone.D = 0.0f;
                pBone->Paint(bone);
            }
        }
    }
}

void CShapeGroup::DrawFootprint(CShapeFootPrint* pFootPrint, CPoint origin)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->DrawFootprint(pFootPrint, origin); });
}

void CShapeGroup::DrawFootprint2(CShapeFootPrint* pFootPrint, CPoint origin)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->DrawFootprint2(pFootPrint, origin); });
}

void CShapeGroup::PaintVertexHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                     COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    CShapeParent* p = m_pParent;
    if (!pSurface || !p || !p->m_bVisible || bSkip || (p->IsMask() && p->IsShowingMasking()))
        return;
    if (!IsSelected() || bShowAll) {
        EachMember(m_Members, [&](ShapeByFrame* m) {
            m->PaintVertexHandles(pDoc, pSurface, bSkip, bShowAll, crHandle, crMarker, origin, zoom);
        });
        return;
    }
    CRect rc;
    GetBounds(rc, origin, zoom, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pSurface->SetLineWidth(1);
    pSurface->SetLineColor(p->m_bLocked ? RGB(102, 102, 102) : crHandle);
    int h = GetHandleHalfSize();
    if (zoom > 3.0f)
        h *= static_cast<int>(zoom * 0.33f);
    const CPoint corners[4] = {rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(), CPoint(rc.left, rc.bottom)};
    for (const CPoint& c : corners) {
        pSurface->BlendRect(c.x - h, c.y - h, 2 * h, 2 * h, GetHandleFillRed(), GetHandleFillGreen(),
                            GetHandleFillBlue(), GetHandleFillAlpha());
        pSurface->DrawFrame(c.x - h, c.y - h, c.x + h, c.y + h);
    }
}

void CShapeGroup::PaintSkeletonHandles(CZivDoc* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
                                       COLORREF crHandle, COLORREF crMarker, CPoint origin, float zoom)
{
    if (!IsEditable())
        return;
    if (m_pSkeleton)
        m_pSkeleton->DrawBoneHandles(pDoc, pSurface, bSkip, bShowAll, crHandle, crMarker, origin, zoom);
    // One level deep: the members' own skeletons.
    EachMember(m_Members, [&](ShapeByFrame* p) {
        if (CSkeleton* pSkeleton = p->GetSkeleton(); pSkeleton && !p->IsMarked())
            pSkeleton->DrawBoneHandles(pDoc, pSurface, bSkip, bShowAll, crHandle, crMarker, origin, zoom);
    });
}

void CShapeGroup::PaintSkeletonMarks(CZivDoc* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
{
    if (!IsEditable())
        return;
    if (m_pSkeleton)
        m_pSkeleton->DrawMappedJoints(pDoc, pSurface, origin, zoom);
    EachMember(m_Members, [&](ShapeByFrame* p) {
        if (CSkeleton* pSkeleton = p->GetSkeleton(); pSkeleton && !p->IsMarked())
            pSkeleton->DrawMappedJoints(pDoc, pSurface, origin, zoom);
    });
}

void CShapeGroup::DrawSelectionDecorations(CZivDoc* pDoc, CDibSurface* pSurface, int nPointState,
                                           COLORREF crSelected, COLORREF crUnselected, CPoint origin, float zoom)
{
    // A group selected as a whole shows its corner handles; otherwise the
    // members show their own marks.
    if (IsSelected()) {
        PaintVertexHandles(pDoc, pSurface, 0, 0, crSelected, crUnselected, origin, zoom);
        return;
    }
    EachMember(m_Members, [&](ShapeByFrame* p) {
        p->DrawSelectionDecorations(pDoc, pSurface, nPointState, crSelected, crUnselected, origin, zoom);
    });
}

void CShapeGroup::DrawToolHandles(CZivDoc* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                  COLORREF crUnselected, CPoint origin, float zoom)
{
    EachMember(m_Members, [&](ShapeByFrame* p) {
        p->DrawToolHandles(pDoc, pSurface, nPointState, crSelected, crUnselected, origin, zoom);
    });
}

void CShapeGroup::DrawPointDecorations(CZivDoc* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                       COLORREF crUnselected, CPoint origin, float zoom)
{
    EachMember(m_Members, [&](ShapeByFrame* p) {
        p->DrawPointDecorations(pDoc, pSurface, nPointState, crSelected, crUnselected, origin, zoom);
    });
}

// ---------------------------------------------------------------------------
// Transforms that also move the group's bones

template <class Rule>
void CShapeGroup::TransformBones(ShapeByFrame* pSnapshot, Rule rule)
{
    if (!m_pSkeleton || !IsSelectedAsWhole())
        return;
    CSkeleton* pFrom = pSnapshot ? pSnapshot->GetSkeleton() : m_pSkeleton;
    if (!pFrom || pFrom->GetBoneCount() != m_pSkeleton->GetBoneCount())
        return;
    for (int b = 0; b < m_pSkeleton->GetBoneCount(); ++b) {
        ShapeByFrame* pBone = m_pSkeleton->GetBone(b);
        ShapeByFrame* pOld = pFrom->GetBone(b);
        if (!pBone || !pOld || pBone->GetVertexCount() != pOld->GetVertexCount())
            continue;
        const float bx = pBone->GetX(), by = pBone->GetY();
        for (int k = 0; k < pBone->GetVertexCount(); ++k) {
            CVertexByFrame* v = pBone->GetVertex(k);
            CVertexByFrame* o = pOld->GetVertex(k);
            if (!v || !o)
                continue;
            float x = pOld->GetX() + o->GetX();
            float y = pOld->GetY() + o->GetY();
            rule(x, y);
            v->SetX(x - bx);
            v->SetY(y - by);
        }
    }
}

void CShapeGroup::MirrorX(float x0)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->MirrorX(x0); });
    TransformBones(nullptr, [&](float& x, float&) { x = x0 + (x0 - x); });
}

void CShapeGroup::MirrorY(float y0)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->MirrorY(y0); });
    TransformBones(nullptr, [&](float&, float& y) { y = y0 + (y0 - y); });
}

int CShapeGroup::MoveIfSelected(float dx, float dy)
{
    int answer = 0;
    EachMember(m_Members, [&](ShapeByFrame* p) { answer = p->MoveIfSelected(dx, dy); });
    if (m_pSkeleton && IsSelectedAsWhole()) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            if (ShapeByFrame* pBone = m_pSkeleton->GetBone(i))
                pBone->MoveBy(dx, dy);
        }
    }
    return answer;
}

void CShapeGroup::MoveFromReference(ShapeByFrame* pReference, float dx, float dy)
{
    for (int i = 0; i < m_Members.GetSize(); ++i) {
        ShapeByFrame* p = m_Members.GetAt(i);
        ShapeByFrame* pRef = PairedMember(pReference, i);
        if (p && pRef)
            p->MoveFromReference(pRef, dx, dy);
    }
    CSkeleton* pFrom = pReference ? pReference->GetSkeleton() : nullptr;
    if (m_pSkeleton && pFrom && IsSelectedAsWhole() && pFrom->GetBoneCount() == m_pSkeleton->GetBoneCount()) {
        for (int i = 0; i < m_pSkeleton->GetBoneCount(); ++i) {
            ShapeByFrame* pBone = m_pSkeleton->GetBone(i);
            ShapeByFrame* pOld = pFrom->GetBone(i);
            if (pBone && pOld) {
                pBone->SetXTranslate(pOld->GetX() + dx);
                pBone->SetYTranslate(pOld->GetY() + dy);
            }
        }
    }
}

namespace {

// The rules of the stretch, skew, rotate and taper transforms, for a point
// given by its position in the snapshot; single precision throughout.
struct StretchRule
{
    float a, b, c, d, e, f, g, h;
    void operator()(float& x, float& y) const
    {
        const float ox = x, oy = y;
        x = ox + (ox - a) * f + (b - ox) * e;
        y = oy + (oy - c) * h + (d - oy) * g;
    }
};

struct SkewRule
{
    float a, b, c, d, e, f, g, h;
    void operator()(float& x, float& y) const
    {
        const float ox = x, oy = y;
        x = ox + (oy - c) * h + (d - oy) * g;
        y = oy + (ox - a) * f + (b - ox) * e;
    }
};

} // namespace

#define QX_PAIRED_MEMBERS(call)                                                                                    \
    for (int i = 0; i < m_Members.GetSize(); ++i) {                                                                \
        ShapeByFrame* p = m_Members.GetAt(i);                                                                      \
        ShapeByFrame* pRef = PairedMember(pSnapshot, i);                                                           \
        if (p && pRef)                                                                                             \
            p->call;                                                                                               \
    }

void CShapeGroup::StretchFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                              float h)
{
    QX_PAIRED_MEMBERS(StretchFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pSnapshot, StretchRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::StretchVerticesFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f,
                                      float g, float h)
{
    QX_PAIRED_MEMBERS(StretchVerticesFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pSnapshot, StretchRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::SkewFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                           float h)
{
    QX_PAIRED_MEMBERS(SkewFrom(pRef, a, b, c, d, e, f, g, h))
    TransformBones(pSnapshot, SkewRule{a, b, c, d, e, f, g, h});
}

void CShapeGroup::RotateFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float sn, float cs,
                             float g, float h)
{
    QX_PAIRED_MEMBERS(RotateFrom(pRef, a, b, c, d, sn, cs, g, h))
    const float cx = a + (b - a) * g;
    const float cy = c + (d - c) * h;
    TransformBones(pSnapshot, [&](float& x, float& y) {
        const float u = x - cx;
        const float w = cy - y;
        x = cx + (u * cs - w * sn);
        y = cy - (u * sn + w * cs);
    });
}

void CShapeGroup::TaperFrom(ShapeByFrame* pSnapshot, float a, float b, float c, float d, float e, float f, float g,
                            float h, float l, float m)
{
    QX_PAIRED_MEMBERS(TaperFrom(pRef, a, b, c, d, e, f, g, h, l, m))
    const float my = (c + d) / 2.0f;
    const float mx = (a + b) / 2.0f;
    // A side of zero length tapers nothing.
    if (d == c || b == a)
        return;
    const float A = 1.0f / (d - c);
    const float B = 1.0f / (b - a);
    const float mm = c + (d - c) * m;
    const float ll = a + (b - a) * l;
    TransformBones(pSnapshot, [&](float& x, float& y) {
        const float ox = x, oy = y;
        if (f != 0.0f || e != 0.0f) {
            x = ox + f * (ox - ll) + e * (ll - ox);
            y = oy + (ox - ll) * f * (oy - my) * B - B * (ll - ox) * e * (oy - my);
        } else {
            y = oy + (oy - mm) * h + (mm - oy) * g;
            x = ox + (oy - mm) * h * (ox - mx) * A - A * (mm - oy) * g * (ox - mx);
        }
    });
}

#undef QX_PAIRED_MEMBERS

// ---------------------------------------------------------------------------
// Tweens

void CShapeGroup::CountGroupTweens(int* pCount, int flag)
{
    EachMember(m_Members, [&](ShapeByFrame* p) { p->CountTweenShapes(pCount, flag); });
}

int CShapeGroup::BuildGroupTweens(CZivDoc* pDoc, int tweens, CKeyFrame* pNext, int nextTweens, CKeyFrame* pNext2,
                                  int next2Tweens, CKeyFrame* pNext3, CKeyFrame* pPrev, int prevTweens,
                                  CKeyFrame* pPrev2, int prev2Tweens, CKeyFrame* pPrev3, int prev3Tweens,
                                  const int* rectA, const int* rectB, int unused, int tweenSetting, int option,
                                  const float* floats6, const int* ints12)
{
    CShapeParent* p = m_pParent;
    if (!p)
        return 0;
    float fl[6];
    int in[12];
    for (int k = 0; k < 6; ++k)
        fl[k] = floats6 ? floats6[k] : kUnsetFloat;
    for (int k = 0; k < 12; ++k)
        in[k] = ints12 ? ints12[k] : kUnsetInt;
    int rcA[4] = {0, 0, 0, 0}, rcB[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        rcA[k] = rectA ? rectA[k] : 0;
        rcB[k] = rectB ? rectB[k] : 0;
    }
    const int frame = m_nOccurrence;
    const int total = p->m_nTweenCount;
    BOOL bCentreKnown = in[0] != kUnsetInt && in[2] != kUnsetInt && in[4] != kUnsetInt && in[6] != kUnsetInt;
    // Fills the centres, widths and heights of both frames from the group's
    // rectangles when an effect needs them and the caller gave none.
    auto fillRects = [&]() {
        if (bCentreKnown)
            return;
        CRect rThis, rNext;
        int v[8];
        GetTweenRects(1, pNext, rThis, rNext, v);
        in[0] = v[0], in[2] = v[1], in[4] = v[2], in[6] = v[3];
        in[1] = v[4], in[3] = v[5], in[5] = v[6], in[7] = v[7];
        rcA[0] = rThis.left, rcA[1] = rThis.top, rcA[2] = rThis.right, rcA[3] = rThis.bottom;
        rcB[0] = rNext.left, rcB[1] = rNext.top, rcB[2] = rNext.right, rcB[3] = rNext.bottom;
        bCentreKnown = 1;
    };
    if (fl[0] == kUnsetFloat) {
        BOOL bScales = 0;
        float s0 = 1.0f, s1 = 1.0f;
        for (int i = 0; i < p->GetTransitionCount(); ++i) {
            CEffect* e = p->GetTransition(i);
            e->AdjustScale(frame, 0, total, 0, &s0);
            e->AdjustScale(frame + 1, 0, total, 0, &s1);
            bScales |= e->IsExpand() || e->IsShrink();
        }
        if (bScales) {
            fillRects();
            fl[0] = s0;
            fl[1] = s1;
        }
    }
    auto spinPair = [&](int slot, bool bX) {
        if (fl[slot] != kUnsetFloat)
            return;
        float spin0 = 1.0f, rot0 = 1.0f, spin1 = 1.0f, rot1 = 1.0f;
        BOOL bAnswered = 0;
        for (int i = 0; i < p->GetSpinRotateCount(); ++i) {
            CEffect* e = p->GetSpinRotate(i);
            float* now = e->IsSpin() ? &spin0 : e->IsRotate() ? &rot0 : nullptr;
            float* next = e->IsSpin() ? &spin1 : &rot1;
            if (!now)
                continue;
            if (bX) {
                bAnswered |= e->AdjustScaleX(frame, 0, total, 0, now) != 0;
                e->AdjustScaleX(frame + 1, 0, total, 0, next);
            } else {
                bAnswered |= e->AdjustScaleY(frame, 0, total, 0, now) != 0;
                e->AdjustScaleY(frame + 1, 0, total, 0, next);
            }
        }
        if (bAnswered) {
            fillRects();
            fl[slot] = spin0 * rot0;
            fl[slot + 1] = spin1 * rot1;
        }
    };
    spinPair(2, true);
    spinPair(4, false);
    if (in[8] == kUnsetInt && in[10] == kUnsetInt) {
        BOOL bFades = 0;
        int body0 = 0, border0 = 0, body1 = 0, border1 = 0;
        for (int i = 0; i < p->GetTransitionCount(); ++i) {
            CEffect* e = p->GetTransition(i);
            e->AdjustColors(frame, 0, total, 0, &body0, &border0);
            e->AdjustColors(frame + 1, 0, total, 0, &body1, &border1);
            bFades |= e->IsFadeIn() || e->IsFadeOut();
        }
        if (bFades) {
            in[8] = body0, in[9] = body1, in[10] = border0, in[11] = border1;
        }
    }
    ++p->m_nTweenCounter;
    int answer = 0;
    EachMember(m_Members, [&](ShapeByFrame* m) {
        answer = m->BuildTweenShapes(pDoc, tweens, pNext, nextTweens, pNext2, next2Tweens, pNext3, pPrev, prevTweens,
                                     pPrev2, prev2Tweens, pPrev3, prev3Tweens, rcA, rcB, unused, tweenSetting,
                                     option, fl, in);
    });
    return answer;
}

void CShapeGroup::ClearTweenLink()
{
    EachMember(m_Members, [](ShapeByFrame* p) { p->ClearTweenLink(); });
    ShapeByFrame::ClearTweenLink();
}

void CShapeGroup::LinkTween(CZivDoc* pDoc, CKeyFrame* pFrame)
{
    for (int i = m_Members.GetSize() - 1; i >= 0; --i) {
        if (ShapeByFrame* p = m_Members.GetAt(i))
            p->LinkTween(pDoc, pFrame);
    }
    ShapeByFrame::LinkTween(pDoc, pFrame);
}
