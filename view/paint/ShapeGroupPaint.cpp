// CShapeGroup: painting and the handles of a selected group. A group's
// painting is its members'. It works its definition's effects out once and
// hands them to every member, so that a fade, a spin or a rotation of the
// group acts on all members about the group's centre; values that an
// enclosing group has already set are passed on untouched.
#include "model/ShapeGroup.h"

#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "view/DibSurface.h"
#include "view/paint/EffectMark.h"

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

CRect IdentityBounds(CShapeGroup* pGroup)
{
    CRect r;
    pGroup->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Painting

namespace {

// The effects of a group's definition at the group's frame, in the order the
// group's paint asks for them.
struct GroupEffects
{
    CShapeParent& p;
    int frame, total;
};

// The transitions' scale, where the caller left it unset.
BOOL ApplyTransitionScale(const GroupEffects& g, ShapePaintArgs& a)
{
    if (a.fScale != kUnsetFloat)
        return 0;
    float scale = 1.0f;
    for (int i = 0; i < g.p.GetTransitionCount(); ++i)
        g.p.GetTransition(i)->AdjustScale(g.frame, 0, g.total, 0, &scale);
    if (scale == 1.0f)
        return 0;
    a.fScale = scale;
    return 1;
}

// The scales across and down of the spins and of the turns.
struct SpinScales
{
    float spinX = 1.0f, spinY = 1.0f, rotateX = 1.0f, rotateY = 1.0f;
};

SpinScales SpinScalesAt(const GroupEffects& g)
{
    SpinScales s;
    for (int i = 0; i < g.p.GetSpinRotateCount(); ++i) {
        CEffect* e = g.p.GetSpinRotate(i);
        if (e->IsSpin()) {
            e->AdjustScaleX(g.frame, 0, g.total, 0, &s.spinX);
            e->AdjustScaleY(g.frame, 0, g.total, 0, &s.spinY);
        } else if (e->IsRotate()) {
            e->AdjustScaleX(g.frame, 0, g.total, 0, &s.rotateX);
            e->AdjustScaleY(g.frame, 0, g.total, 0, &s.rotateY);
        }
    }
    return s;
}

// A scale the caller left unset takes an effect's, when it scales at all.
BOOL ApplyUnsetScale(float& value, float scale)
{
    if (value != kUnsetFloat || scale == 1.0f)
        return 0;
    value = scale;
    return 1;
}

// The spins' and turns' skews, where the caller set neither; whether any
// effect turns the group.
BOOL ApplyTurn(const GroupEffects& g, const SpinScales& s, ShapePaintArgs& a)
{
    if (a.fSkew0 != kUnsetFloat || a.fSkew1 != kUnsetFloat)
        return 0;
    float skew0 = 0.0f, skew1 = 0.0f;
    BOOL bRotation = 0;
    for (int i = 0; i < g.p.GetSpinRotateCount(); ++i) {
        if (g.p.GetSpinRotate(i)->AdjustSkew0(g.frame, 0, g.total, 0, &skew0))
            bRotation = 1;
        if (g.p.GetSpinRotate(i)->AdjustSkew1(g.frame, 0, g.total, 0, &skew1))
            bRotation = 1;
    }
    if (bRotation) {
        a.fSkew0 = skew0 * s.spinX;
        a.fSkew1 = skew1 * s.spinY;
    }
    return bRotation;
}

// The transitions' fades, where the caller set neither transparency.
void ApplyTransitionFades(const GroupEffects& g, ShapePaintArgs& a)
{
    if (a.nBodyTransparency != kUnsetInt || a.nBorderTransparency != kUnsetInt)
        return;
    int body = 0, border = 0;
    for (int i = 0; i < g.p.GetTransitionCount(); ++i)
        g.p.GetTransition(i)->AdjustColors(g.frame, 0, g.total, 0, &body, &border);
    if (body > 0 || border > 0) {
        a.nBodyTransparency = body;
        a.nBorderTransparency = border;
    }
}

} // namespace

BOOL CShapeGroup::FillEffectValues(ShapePaintArgs& a)
{
    CShapeParent* p = m_pParent;
    if (!p)
        return 0;
    const GroupEffects g{*p, m_nOccurrence, p->m_nTweenCount};
    BOOL bApplied = ApplyTransitionScale(g, a);
    const SpinScales s = SpinScalesAt(g);
    bApplied |= ApplyUnsetScale(a.fScaleX, s.spinX * s.rotateX);
    bApplied |= ApplyUnsetScale(a.fScaleY, s.spinY * s.rotateY);
    const BOOL bRotation = ApplyTurn(g, s, a);
    // An effect that scales or turns does so about the group's centre.
    if ((bApplied || bRotation) && (a.cx == kUnsetInt || a.cy == kUnsetInt)) {
        const CPoint c = IdentityBounds(this).CenterPoint();
        a.cx = c.x;
        a.cy = c.y;
    }
    ApplyTransitionFades(g, a);
    return bApplied || bRotation;
}

void CShapeGroup::Paint(ShapePaintArgs& args)
{
    ShapePaintArgs a = args;
    FillEffectValues(a);
    EachMember(m_Members, [&](ShapeByFrame* p) {
        ShapePaintArgs each = a;
        if (!each.bMaskPass)
            p->WriteLinkedMask(each);
        p->Paint(each);
    });
    CShapeParent* p = m_pParent;
    if (p && a.pSurface && !a.bNoMarks && !a.bMaskPass) {
        COLORREF crFrame = 0;
        const BOOL bFrame = QxEffectMarkColour(p, crFrame);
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

void CShapeGroup::PaintVertexHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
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

void CShapeGroup::PaintSkeletonHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSkip, BOOL bShowAll,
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

void CShapeGroup::PaintSkeletonMarks(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom)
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

void CShapeGroup::DrawSelectionDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState,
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

void CShapeGroup::DrawToolHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                  COLORREF crUnselected, CPoint origin, float zoom)
{
    EachMember(m_Members, [&](ShapeByFrame* p) {
        p->DrawToolHandles(pDoc, pSurface, nPointState, crSelected, crUnselected, origin, zoom);
    });
}

void CShapeGroup::DrawPointDecorations(CZivProjectFile* pDoc, CDibSurface* pSurface, int nPointState, COLORREF crSelected,
                                       COLORREF crUnselected, CPoint origin, float zoom)
{
    EachMember(m_Members, [&](ShapeByFrame* p) {
        p->DrawPointDecorations(pDoc, pSurface, nPointState, crSelected, crUnselected, origin, zoom);
    });
}
