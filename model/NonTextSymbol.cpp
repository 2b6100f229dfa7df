// The non-text symbol: its definition, its instances and its master drawing,
// and the conversions between drawn shapes and symbols. Topics: the
// definition and its record; the instance's pass-through operations, bounds
// and paint; the master's record; converting a drawn shape to a symbol and
// an instance back to a drawn shape.
#include "model/NonTextSymbol.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/Effect.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/InstanceSlabs.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/TweenSymbolShape.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

IMPLEMENT_DYNCREATE(CShapeNonText, CShapeSymbol)
IMPLEMENT_DYNCREATE(CNonTextByFrame, CSymbolByFrame)
IMPLEMENT_DYNCREATE(CNonTextGlyph, NSidedByFrame)

namespace {

// Appends clones of the effects of the seven lists a symbol carries over
// (the Textillate list stays behind).
void CloneEffectLists(const CShapeParent* pFrom, CShapeParent* pTo)
{
    CTypedPtrArray<CObArray, CEffect*> CShapeParent::*lists[] = {
        &CShapeParent::m_Transitions, &CShapeParent::m_SpinRotates, &CShapeParent::m_MotionScripts,
        &CShapeParent::m_Effects3D,   &CShapeParent::m_Filters,     &CShapeParent::m_FiltersV10,
        &CShapeParent::m_CssEffects};
    for (auto list : lists) {
        const auto& from = pFrom->*list;
        for (int i = 0; i < from.GetSize(); ++i) {
            if (CEffect* pEffect = from.GetAt(i)) {
                if (CEffect* pClone = pEffect->Clone())
                    (pTo->*list).Add(pClone);
            }
        }
    }
}

// The mask settings and drop shadow of a definition.
struct MaskAndShadow
{
    int bIsMask, nMaskDepth, nShadowTransparency, nShadowX, nShadowY;
    bool bShadow;
    COLORREF crShadow;

    explicit MaskAndShadow(const CShapeParent* p)
        : bIsMask(p->m_bIsMask), nMaskDepth(p->m_nMaskDepth), nShadowTransparency(p->m_nShadowTransparency),
          nShadowX(p->m_nShadowX), nShadowY(p->m_nShadowY), bShadow(p->m_bShadow), crShadow(p->m_crShadow) {}

    void ApplyTo(CShapeParent* p) const
    {
        p->SetIsMask(bIsMask);
        p->SetMaskDepth(nMaskDepth);
        p->SetShadow(bShadow);
        p->SetShadowTransparency(nShadowTransparency);
        p->SetShadowX(nShadowX);
        p->SetShadowY(nShadowY);
        p->SetShadowColor(crShadow);
    }
};

// Gives each vertex of the shape a vertex identity of its own, listed in
// the definition.
void OwnVertexParents(ShapeByFrame* pShape, CShapeParent* pDefinition)
{
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        CVertexByFrame* pVertex = pShape->GetVertex(i);
        CVertexParent* pOld = pVertex ? pVertex->GetVertexParent() : nullptr;
        if (pOld == nullptr)
            continue;
        pOld->Release();
        CVertexParent* pClone = pOld->Clone();
        if (pClone == nullptr) {
            pOld->AddRef();
            continue;
        }
        pVertex->SetVertexParent(pClone);
        pClone->ResetRefCount();
        pClone->AddRef();
        pDefinition->AddVertexParent(pClone);
    }
}

// Moves every vertex and its control point by (dx, dy).
void MoveVertices(ShapeByFrame* pShape, float dx, float dy)
{
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(i);
        if (v == nullptr)
            continue;
        v->SetX(v->GetX() + dx);
        v->SetY(v->GetY() + dy);
        v->SetXControl(v->GetXControl() + dx);
        v->SetYControl(v->GetYControl() + dy);
    }
}

void BoundsAtUnit(ShapeByFrame* pShape, float& left, float& top, float& right, float& bottom)
{
    left = top = right = bottom = 0.0f;
    pShape->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// CShapeNonText

CShapeNonText::CShapeNonText(LPCTSTR name, CGlyphHolder* pHolder)
{
    m_strName = name;
    SetGlyphHolder(pHolder);
}

CShapeNonText::~CShapeNonText()
{
    if (m_pGlyphHolder)
        m_pGlyphHolder->Release();
    m_pGlyphHolder = nullptr;
}

void CShapeNonText::SetGlyphHolder(CGlyphHolder* pHolder)
{
    if (pHolder == m_pGlyphHolder)
        return;
    if (pHolder)
        pHolder->AddRef();
    if (m_pGlyphHolder)
        m_pGlyphHolder->Release();
    m_pGlyphHolder = pHolder;
}

ShapeByFrame* CShapeNonText::GetMaster() const
{
    return m_pGlyphHolder ? m_pGlyphHolder->GetCurrentShape() : nullptr;
}

CShapeBitmap* CShapeNonText::GetShapeBitmap() const
{
    ShapeByFrame* pMaster = GetMaster();
    CShapeParent* pDefinition = pMaster ? pMaster->GetParentShape() : nullptr;
    return pDefinition ? pDefinition->GetShapeBitmap() : nullptr;
}

CShapeParent* CShapeNonText::Clone() const
{
    auto* p = new CShapeNonText;
    CShapeSymbol::CopyTo(p);
    p->SetGlyphHolder(m_pGlyphHolder);
    return p;
}

void CShapeNonText::CopyTo(CShapeParent* pTarget) const
{
    CShapeSymbol::CopyTo(pTarget);
    if (pTarget)
        pTarget->SetGlyphHolder(m_pGlyphHolder);
}

CTweenShape* CShapeNonText::CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                                        int tweenCount, ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenShapeNonText(pDoc, antiAlias, background, pStart, tweenCount, pEnd, value);
}

CTweenShape* CShapeNonText::CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                            ShapeByFrame* pEnd, int value)
{
    return new (std::nothrow) CTweenMaskNonText(pDoc, antiAlias, pStart, tweenCount, pEnd, value);
}

int CShapeNonText::SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CShapeNonText pointer");
        return 0;
    }
    CZivMovie* pListMovie = QxRecordMovie(ctx, pDoc);
    int index = -1;
    if (pListMovie && m_pGlyphHolder)
        index = bAllParent ? pListMovie->FindGlyphHolderIndex(m_pGlyphHolder)
                           : pListMovie->FindSelGlyphHolderIndex(m_pGlyphHolder);
    out.Line("$ntp$");
    if (!CShapeSymbol::SaveParent(out, pDoc, bAllParent))
        return 0;
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CShapeNonText: bAllParent = TRUE, finding index for m_pGlyphHolder, Index < 0"
                                      : "CShapeNonText: bAllParent = FALSE, finding index for m_pGlyphHolder, Index < 0");
        return 0;
    }
    out.Item("$gh$", index);
    return SaveActionsAndEffects(out, pDoc);
}

int CShapeNonText::LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CShapeSymbol::LoadParent(in, pDoc, line))
        return 0;
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CShapeNonText";
    if (!in.ExpectTag(line, "$gh$"))
        return 0;
    const int index = in.ReadInt(line);
    // The holder must be one the movie has read: a symbol without its
    // drawing would be an invisible, uneditable object.
    CZivMovie* pListMovie = QxRecordMovie(ctx, pDoc);
    const long long at = static_cast<long long>(index) + ctx.m_nGlyphHolderBase;
    CGlyphHolder* pHolder = pListMovie && index >= 0 && at <= 0x7fffffff
                                ? pListMovie->GetGlyphHolder(static_cast<int>(at))
                                : nullptr;
    if (pHolder == nullptr) {
        ZivTagStreamError::BadValue("$gh$", ctx.m_LoadingClass);
        return 0;
    }
    SetGlyphHolder(pHolder);
    return 1;
}

// ---------------------------------------------------------------------------
// CNonTextByFrame: what goes to the master

ShapeByFrame* CNonTextByFrame::GetMaster() const
{
    CGlyphHolder* pHolder = m_pParent ? m_pParent->GetGlyphHolder() : nullptr;
    return pHolder ? pHolder->GetCurrentShape() : nullptr;
}

int CNonTextByFrame::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    return WriteWithTag(out, pDoc, bAllParent, "$nts$", "bad CNonTextByFrame pointer");
}

BOOL CNonTextByFrame::WriteSvg(CString& svg, BOOL bAllObjects, int dx, int dy)
{
    if (m_nValid != 1)
        return 0;
    if (!bAllObjects && !(IsSelected() && IsEditable()))
        return 1;
    ShapeByFrame* pMaster = GetMaster();
    if (pMaster == nullptr)
        return 1;
    // The drawing in its holder is never selected itself: the instance's
    // test above decides, so the drawing is always written.
    return pMaster->WriteSvg(svg, 1, dx + static_cast<int>(m_fX), dy + static_cast<int>(m_fY)) ? 1 : 0;
}

void CNonTextByFrame::InverseTransformPoint(CPoint& point) const
{
    const float sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    if (sx == 1.0f && sy == 1.0f && k0 == 0.0f && k1 == 0.0f)
        return;
    const float det = sx * sy - k0 * k1;
    if (det == 0.0f)
        return;
    const int e = static_cast<int>(512.0f / det);
    const double x = point.x, y = point.y;
    const double f = x * (sy * e) + y * (e * -k1) + 0.5;
    const double g = x * (e * -k0) + y * (sx * e) + 0.5;
    // Far outside any canvas: the point stays where it is.
    if (!(std::fabs(f) < 2147483647.0) || !(std::fabs(g) < 2147483647.0))
        return;
    const int fi = static_cast<int>(f), gi = static_cast<int>(g);
    point.x = fi < 0 ? -((-fi) >> 9) : fi >> 9;
    point.y = gi < 0 ? -((-gi) >> 9) : gi >> 9;
}

void CNonTextByFrame::SkewDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c,
                                      float d, float e, float f, float g, float h)
{
    // The instance shows a drawing point u (the drawing's translation t
    // included) at P = M u + K, with M the instance's matrix and
    // K = T + t - M t (T the instance's translation). The slant of the box
    // is P' = A P + s; the drawing point that shows there is
    // u' = M^-1 A M u + M^-1 (A K + s - K).
    const double sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    const double det = sx * sy - k0 * k1;
    if (det == 0.0) {
        // A flattened instance shows no slant to follow: the box's own.
        pDrawing->SkewFrom(pSnapshot, a, b, c, d, e, f, g, h);
        return;
    }
    const double tx = pDrawing->GetX(), ty = pDrawing->GetY();
    // M = [[sx, k1], [k0, sy]], A = [[1, h - g], [f - e, 1]], s = (g d - h c, e b - f a).
    const double A01 = static_cast<double>(h) - g, A10 = static_cast<double>(f) - e;
    const double s0 = static_cast<double>(g) * d - static_cast<double>(h) * c;
    const double s1 = static_cast<double>(e) * b - static_cast<double>(f) * a;
    const double K0 = m_fX + tx - (sx * tx + k1 * ty), K1 = m_fY + ty - (k0 * tx + sy * ty);
    // A M
    const double AM00 = sx + A01 * k0, AM01 = k1 + A01 * sy;
    const double AM10 = A10 * sx + k0, AM11 = A10 * k1 + sy;
    // M^-1 = [[sy, -k1], [-k0, sx]] / det
    const double B00 = (sy * AM00 - k1 * AM10) / det, B01 = (sy * AM01 - k1 * AM11) / det;
    const double B10 = (-k0 * AM00 + sx * AM10) / det, B11 = (-k0 * AM01 + sx * AM11) / det;
    const double w0 = K0 + A01 * K1 + s0 - K0, w1 = A10 * K0 + K1 + s1 - K1;
    const double c0 = (sy * w0 - k1 * w1) / det, c1 = (-k0 * w0 + sx * w1) / det;
    auto* pOutline = dynamic_cast<ShapeWVByFrame*>(pDrawing);
    if (!pOutline) {
        pDrawing->SkewFrom(pSnapshot, a, b, c, d, e, f, g, h);
        return;
    }
    pOutline->AffineFrom(pSnapshot, static_cast<float>(B00), static_cast<float>(B01), static_cast<float>(B10),
                         static_cast<float>(B11), static_cast<float>(c0), static_cast<float>(c1));
}

void CNonTextByFrame::TaperDrawingFrom(ShapeByFrame* pDrawing, ShapeByFrame* pSnapshot, float a, float b, float c,
                                       float d, float e, float f, float g, float h, float l, float m)
{
    // As for the slant, the instance shows a drawing point u at
    // P = M u + K. The perspective is no linear map, so every point makes
    // the round trip: P goes into perspective as P', and the drawing point
    // that shows there is M^-1 (P' - K).
    const double sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    const double det = sx * sy - k0 * k1;
    auto* pOutline = dynamic_cast<ShapeWVByFrame*>(pDrawing);
    // A flattened instance shows no perspective to follow, and no factors
    // (a drag of the centre) leave the drawing as it was: the box's own.
    if (det == 0.0 || !pOutline || (e == 0.0f && f == 0.0f && g == 0.0f && h == 0.0f)) {
        pDrawing->TaperFrom(pSnapshot, a, b, c, d, e, f, g, h, l, m);
        return;
    }
    const double tx = pDrawing->GetX(), ty = pDrawing->GetY();
    const double K0 = m_fX + tx - (sx * tx + k1 * ty), K1 = m_fY + ty - (k0 * tx + sy * ty);
    const auto taper = ShapeWVByFrame::TaperMap(a, b, c, d, e, f, g, h, l, m);
    pOutline->MapFrom(pSnapshot, [=](float& X, float& Y) {
        float px = static_cast<float>(sx * X + k1 * Y + K0), py = static_cast<float>(k0 * X + sy * Y + K1);
        taper(px, py);
        const double w0 = px - K0, w1 = py - K1;
        X = static_cast<float>((sy * w0 - k1 * w1) / det);
        Y = static_cast<float>((-k0 * w0 + sx * w1) / det);
    });
}

BOOL CNonTextByFrame::AskBeforeDrawingChange()
{
    return AskSymbolChange();
}

void QxAskBeforeSymbolTransform(CKeyFrame* pFrame)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsEditable() || !pShape->IsSelected())
            continue;
        // A selected group's members are transformed with it.
        std::vector<ShapeByFrame*> shapes{pShape};
        for (int m = 0; m < pShape->GetMemberCount(); ++m)
            shapes.push_back(pShape->GetMember(m));
        for (ShapeByFrame* p : shapes) {
            auto* pInstance = dynamic_cast<CNonTextByFrame*>(p);
            if (!pInstance || !pInstance->IsEditable())
                continue;
            // Asked once: the answer holds for the rest of the command.
            if (!pInstance->AskBeforeDrawingChange())
                return;
        }
    }
}

CPoint CNonTextByFrame::ToMaster(CPoint point, CPoint origin, float zoom) const
{
    CPoint q(point.x - static_cast<int>(m_fX * zoom + origin.x), point.y - static_cast<int>(m_fY * zoom + origin.y));
    InverseTransformPoint(q);
    return q;
}

BOOL CNonTextByFrame::ContainsPoint(CPoint point, CPoint origin, float zoom)
{
    if (!IsFilled())
        return HitSegment(point, origin, zoom) != -1;
    ShapeByFrame* pMaster = GetMaster();
    return pMaster ? pMaster->ContainsPoint(ToMaster(point, origin, zoom), CPoint(0, 0), zoom) : 0;
}

#define QX_MASTER_OR(value) \
    ShapeByFrame* pMaster = GetMaster(); \
    if (pMaster == nullptr)             \
        return value;

BOOL CNonTextByFrame::IsClosed() const { QX_MASTER_OR(0) return pMaster->IsClosed(); }
int CNonTextByFrame::GetBorderThickness() const { QX_MASTER_OR(0) return pMaster->GetBorderThickness(); }
int CNonTextByFrame::GetBorderStyle() const { QX_MASTER_OR(0) return pMaster->GetBorderStyle(); }
int CNonTextByFrame::GetVertexCount() const { QX_MASTER_OR(0) return pMaster->GetVertexCount(); }
int CNonTextByFrame::GetBorderTransparency() const { QX_MASTER_OR(0) return pMaster->GetBorderTransparency(); }
COLORREF CNonTextByFrame::GetBorderColor() const { QX_MASTER_OR(0) return pMaster->GetBorderColor(); }
CGradient* CNonTextByFrame::GetGradient() const { QX_MASTER_OR(nullptr) return pMaster->GetGradient(); }
CVertexByFrame* CNonTextByFrame::GetVertex(int index) const { QX_MASTER_OR(nullptr) return pMaster->GetVertex(index); }
float CNonTextByFrame::GetDrawingScaledBorderWidth() const { QX_MASTER_OR(0.0f) return pMaster->GetScaledBorderWidth(); }

int CNonTextByFrame::HitVertex(CPoint point, CPoint origin, float zoom)
{
    QX_MASTER_OR(-1)
    return pMaster->HitVertex(ToMaster(point, origin, zoom), CPoint(0, 0), zoom);
}

int CNonTextByFrame::HitControlPoint(CPoint point, CPoint origin, float zoom)
{
    QX_MASTER_OR(-1)
    return pMaster->HitControlPoint(ToMaster(point, origin, zoom), CPoint(0, 0), zoom);
}

int CNonTextByFrame::HitSegment(CPoint point, CPoint origin, float zoom)
{
    QX_MASTER_OR(-1)
    return pMaster->HitSegment(ToMaster(point, origin, zoom), CPoint(0, 0), zoom);
}

// Without a master the vertex is refused and stays the caller's, as with
// every shape that takes no vertices: the reader still reads its record
// into it before deleting it.
void CNonTextByFrame::AddVertex(CVertexByFrame* pVertex)
{
    if (ShapeByFrame* pMaster = GetMaster())
        pMaster->AddVertex(pVertex);
}

void CNonTextByFrame::AddCurveVertex(float x, float y, float cx, float cy, BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddCurveVertex(x, y, cx, cy, bRestart);
}

void CNonTextByFrame::AddLineVertex(float x, float y, BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddLineVertex(x, y, bRestart);
}

void CNonTextByFrame::AddCurveVertexAtCoords(float x, float y, float cx, float cy, CPoint origin, float zoom,
                                             BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddCurveVertexAtCoords(x, y, cx, cy, origin, zoom, bRestart);
}

void CNonTextByFrame::AddLineVertexAtCoords(float x, float y, CPoint origin, float zoom, BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddLineVertexAtCoords(x, y, origin, zoom, bRestart);
}

void CNonTextByFrame::AddCurveVertexAtPointAndCoords(CPoint point, float cx, float cy, CPoint origin, float zoom,
                                                     BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddCurveVertexAtPointAndCoords(ToMaster(point, origin, zoom), cx, cy, CPoint(0, 0), zoom, bRestart);
}

void CNonTextByFrame::AddCurveVertexAtPoints(CPoint point, CPoint control, CPoint origin, float zoom, BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddCurveVertexAtPoints(ToMaster(point, origin, zoom), control, CPoint(0, 0), zoom, bRestart);
}

void CNonTextByFrame::AddLineVertexAtPoint(CPoint point, CPoint origin, float zoom, BOOL bRestart)
{
    QX_MASTER_OR()
    pMaster->AddLineVertexAtPoint(ToMaster(point, origin, zoom), CPoint(0, 0), zoom, bRestart);
}

void CNonTextByFrame::InsertVertexForParent(CVertexParent* pVertexParent)
{
    QX_MASTER_OR()
    pMaster->InsertVertexForParent(pVertexParent);
}

void CNonTextByFrame::InsertVertexAt(int index, CPoint point, CPoint origin, float zoom, float offsetX,
                                     float offsetY)
{
    QX_MASTER_OR()
    pMaster->InsertVertexAt(index, ToMaster(point, origin, zoom), CPoint(0, 0), zoom, offsetX, offsetY);
}

void CNonTextByFrame::AppendCurvePoint(BOOL bAtEnd, CPoint point, CPoint origin, float zoom)
{
    QX_MASTER_OR()
    pMaster->AppendCurvePoint(bAtEnd, ToMaster(point, origin, zoom), CPoint(0, 0), zoom);
}

void CNonTextByFrame::RemoveVertex(int index)
{
    QX_MASTER_OR()
    pMaster->RemoveVertex(index);
}

void CNonTextByFrame::RemoveLastVertex()
{
    QX_MASTER_OR()
    pMaster->RemoveLastVertex();
}

#undef QX_MASTER_OR

void* CNonTextByFrame::operator new(std::size_t size)
{
    static_assert(alignof(CNonTextByFrame) <= QxInstanceSlabs::kAlignment);
    return QxInstanceSlabs::Allocate(size);
}

void CNonTextByFrame::operator delete(void* p) noexcept
{
    QxInstanceSlabs::Release(p);
}

ShapeByFrame* CNonTextByFrame::CloneFrame()
{
    // What CSymbolByFrame::CopyTo gives a new instance, in one pass.
    return new CNonTextByFrame(*this, FrameCopyTag{});
}

// ---------------------------------------------------------------------------
// CNonTextByFrame: bounds and paint

template <typename Fn>
bool CNonTextByFrame::MasterBounds(float zoom, float c, float d, float e, float f, float g, float h, BOOL bFlag,
                                   Fn fn)
{
    (void)zoom;
    ShapeByFrame* pMaster = GetMaster();
    if (pMaster == nullptr || pMaster->GetVertexCount() == 0)
        return false;
    float tx = m_fX, ty = m_fY;
    if (bFlag)
        QxFoldOffset(c, d, e, f, g, h, tx, ty);
    const float sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    const float m11 = sx * c + k0 * f, m12 = k1 * c + sy * f;
    const float m21 = k0 * d + sx * e, m22 = sy * d + k1 * e;
    const float mx = pMaster->GetX(), my = pMaster->GetY();
    pMaster->SetXTranslate(mx + tx);
    pMaster->SetYTranslate(my + ty);
    fn(pMaster, m11, m22, m21, m12);
    pMaster->SetXTranslate(mx);
    pMaster->SetYTranslate(my);
    return true;
}

void CNonTextByFrame::GetBoundsF(float& left, float& top, float& right, float& bottom, CPoint origin, float zoom,
                                 float scale, float c, float d, float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    MasterBounds(zoom, c, d, e, f, g, h, bFlag, [&](ShapeByFrame* pMaster, float a, float b, float cc, float dd) {
        pMaster->GetBoundsF(left, top, right, bottom, origin, zoom, 1.0f, a, b, cc, dd, 0.0f, 0.0f, 0);
        if (right == left)
            right += 1.0f;
        if (bottom == top)
            bottom += 1.0f;
    });
}

CRect& CNonTextByFrame::GetBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d, float e,
                                  float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    MasterBounds(zoom, c, d, e, f, g, h, bFlag, [&](ShapeByFrame* pMaster, float a, float b, float cc, float dd) {
        pMaster->GetBounds(rect, origin, zoom, 1.0f, a, b, cc, dd, 0.0f, 0.0f, 0);
        if (rect.right == rect.left)
            ++rect.right;
        if (rect.bottom == rect.top)
            ++rect.bottom;
    });
    return rect;
}

CRect& CNonTextByFrame::GetControlBounds(CRect& rect, CPoint origin, float zoom, float scale, float c, float d,
                                         float e, float f, float g, float h, BOOL bFlag)
{
    (void)scale;
    MasterBounds(zoom, c, d, e, f, g, h, bFlag, [&](ShapeByFrame* pMaster, float a, float b, float cc, float dd) {
        pMaster->GetControlBounds(rect, origin, zoom, 1.0f, a, b, cc, dd, 0.0f, 0.0f, 0);
        if (rect.right == rect.left)
            ++rect.right;
        if (rect.bottom == rect.top)
            ++rect.bottom;
    });
    return rect;
}

void CNonTextByFrame::GetXExtent(float& least, float& greatest)
{
    ShapeByFrame* pMaster = GetMaster();
    for (int i = 0; pMaster && i < pMaster->GetVertexCount(); ++i) {
        if (CVertexByFrame* v = pMaster->GetVertex(i)) {
            const float x = m_fX + pMaster->GetX() + m_fScaleX * v->GetX() + m_fRotateSkew1 * v->GetY();
            least = i == 0 ? x : std::min(least, x);
            greatest = i == 0 ? x : std::max(greatest, x);
        }
    }
}

void CNonTextByFrame::GetYExtent(float& least, float& greatest)
{
    ShapeByFrame* pMaster = GetMaster();
    for (int i = 0; pMaster && i < pMaster->GetVertexCount(); ++i) {
        if (CVertexByFrame* v = pMaster->GetVertex(i)) {
            const float y = m_fY + pMaster->GetY() + m_fRotateSkew0 * v->GetX() + m_fScaleY * v->GetY();
            least = i == 0 ? y : std::min(least, y);
            greatest = i == 0 ? y : std::max(greatest, y);
        }
    }
}

// ---------------------------------------------------------------------------
// CNonTextByFrame: back to a drawn shape

ShapeByFrame* CNonTextByFrame::ConvertToShape()
{
    ShapeByFrame* pMaster = GetMaster();
    CShapeParent* pDrawing = pMaster ? pMaster->GetParentShape() : nullptr;
    CZivProject* pProject = QxGetProject();
    if (pMaster == nullptr || pDrawing == nullptr || m_pParent == nullptr)
        return nullptr;
    auto* pDefinition = new NSidedShape;
    pDrawing->CopyTo(pDefinition);
    pDefinition->AssignNextLevel();
    if (CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr)
        pMovie->AddShapeParent(pDefinition);
    MaskAndShadow(m_pParent).ApplyTo(pDefinition);
    CloneEffectLists(m_pParent, pDefinition);

    auto* pShape = new NSidedByFrame;
    pMaster->CopyTo(pShape);
    pShape->SetParent(pDefinition);
    pShape->SetXTranslate(m_fX);
    pShape->SetYTranslate(m_fY);
    OwnVertexParents(pShape, pDefinition);

    const float sx = m_fScaleX, sy = m_fScaleY, k0 = m_fRotateSkew0, k1 = m_fRotateSkew1;
    for (int i = 0; i < pShape->GetVertexCount(); ++i) {
        CVertexByFrame* v = pShape->GetVertex(i);
        if (v == nullptr)
            continue;
        const float x = v->GetX(), y = v->GetY();
        v->SetX(sx * x + k1 * y);
        v->SetY(k0 * x + sy * y);
        const float cx = v->GetXControl(), cy = v->GetYControl();
        v->SetXControl(sx * cx + k1 * cy);
        v->SetYControl(k0 * cx + sy * cy);
    }

    if (pDefinition->GetShapeBitmap()) {
        const float bsx = pMaster->GetBitmapScaleX(), bsy = pMaster->GetBitmapScaleY();
        const float b0 = pMaster->GetBitmapSkew0(), b1 = pMaster->GetBitmapSkew1();
        const float btx = pMaster->GetBitmapTx(), bty = pMaster->GetBitmapTy();
        pShape->SetBitmapScaleX(bsx * sx + b0 * k1);
        pShape->SetBitmapScaleY(b1 * k0 + bsy * sy);
        pShape->SetBitmapSkew0(bsx * k0 + b0 * sy);
        pShape->SetBitmapSkew1(b1 * sx + bsy * k1);
        pShape->SetBitmapTx(pShape->GetX() + sx * btx + k1 * bty);
        pShape->SetBitmapTy(pShape->GetY() + k0 * btx + sy * bty);
    } else if (CGradient* pGradient = pShape->GetGradient()) {
        // The gradient keeps its size relative to the new bounds. A matrix
        // without an inverse, a skew beyond it or an empty outline leaves
        // the gradient as it was.
        CRect r1, r2;
        pMaster->GetBounds(r1, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        pShape->GetBounds(r2, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const double det = static_cast<double>(sx) * sy - static_cast<double>(k0) * k1;
        if (det != 0.0 && std::fabs(k1) <= std::fabs(det)) {
            const double alpha = std::asin(std::fabs(k1) / det);
            const double below = r2.Width() * std::cos(alpha) + r2.Height() * std::sin(alpha);
            if (std::isfinite(alpha) && below != 0.0) {
                const double N = (r1.Width() * std::cos(alpha) + r1.Height() * std::sin(alpha)) / below;
                const float g1 = pGradient->m_fScaleX, g2 = pGradient->m_fScaleY;
                const float g3 = pGradient->m_fRotateB, g4 = pGradient->m_fRotateC;
                pGradient->m_fScaleX = static_cast<float>((g1 * sx + g3 * k1) * N);
                pGradient->m_fScaleY = static_cast<float>((g2 * sy + g4 * k0) * N);
                pGradient->m_fRotateB = static_cast<float>((g3 * sy + g1 * k0) * N);
                pGradient->m_fRotateC = static_cast<float>((g4 * sx + g2 * k1) * N);
            }
        }
    }
    return pShape;
}

// ---------------------------------------------------------------------------
// CNonTextGlyph

ShapeByFrame* CNonTextGlyph::CloneFrame()
{
    auto p = std::make_unique<CNonTextGlyph>();
    NSidedByFrame::CopyTo(p.get());
    return p.release();
}

void CNonTextGlyph::ToggleVertexKind(CVertexParent* pVertexParent)
{
    if (m_pParent == nullptr || pVertexParent == nullptr || FindVertexByParent(pVertexParent) == nullptr)
        return;
    if (CZivProject* pProject = QxGetProject()) {
        if (CZivMovie* pMovie = pProject->GetCurrentMovie())
            pMovie->DiscardGlyphHolderHistory();
    }
    CVertexParent* pNew = pVertexParent->ConvertKind();
    if (pNew == nullptr)
        return;
    ReplaceVertexOfParent(m_pParent, pVertexParent, pNew);
    m_pParent->ReplaceVertexParent(pVertexParent, pNew);
}

void CNonTextGlyph::MoveOutlineToOrigin(ShapeByFrame* pInstance)
{
    if (pInstance == nullptr)
        return;
    CRect box;
    GetBounds(box, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    const int dx = box.left - static_cast<int>(m_fX);
    const int dy = box.top - static_cast<int>(m_fY);
    MoveVertices(this, static_cast<float>(-dx), static_cast<float>(-dy));
    pInstance->SetXTranslate(m_fX + dx);
    pInstance->SetYTranslate(m_fY + dy);
    SetXTranslate(0.0f);
    SetYTranslate(0.0f);
}

int CNonTextGlyph::Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent)
{
    ZivRecordContext& ctx = out.Context();
    if (m_nValid != 1) {
        ctx.WriteBugReport("bad CNonTextGlyph pointer");
        return 0;
    }
    CZivMovie* pListMovie = QxRecordMovie(ctx, pDoc);
    int index = -1;
    if (pListMovie && m_pParent)
        index = bAllParent ? pListMovie->FindSymbolGlyphParent(m_pParent)
                           : pListMovie->FindSelSymbolGlyphParent(m_pParent);
    if (index < 0) {
        ctx.WriteBugReport(bAllParent ? "CNonTextGlyph: bAllParent = TRUE, finding index for m_pShapeParent, Index < 0"
                                      : "CNonTextGlyph: bAllParent = FALSE, finding index for m_pShapeParent, Index < 0");
        return 0;
    }
    out.Line("$ntg$");
    out.Item("$bsx$", static_cast<double>(m_fBitmapScaleX));
    out.Item("$bsy$", static_cast<double>(m_fBitmapScaleY));
    out.Item("$bco$", static_cast<double>(m_fBitmapSkew0));
    out.Item("$bsi$", static_cast<double>(m_fBitmapSkew1));
    out.Item("$btx$", static_cast<double>(m_fBitmapTx));
    out.Item("$bty$", static_cast<double>(m_fBitmapTy));
    out.Item("$p$", index);
    out.Item("$x$", static_cast<double>(m_fX));
    out.Item("$y$", static_cast<double>(m_fY));
    out.Item("$bc$", m_crBody);
    out.Item("$fc$", static_cast<int>(m_bFill));
    out.Item("$ot$", m_nBorderThickness);
    out.Item("$oc$", m_crBorder);
    out.Item("$ba$", m_nBodyTransparency);
    out.Item("$oa$", m_nBorderTransparency);
    out.Item("$su$", static_cast<double>(m_fBorderScale));
    out.Item("$bos$", m_nBorderStyle);
    out.Item("$t2$", m_nBorderThickness2);
    out.Item("$nv$", m_Vertices.GetSize());
    for (int i = 0; i < m_Vertices.GetSize(); ++i) {
        CVertexByFrame* v = m_Vertices.GetAt(i);
        if (v == nullptr || !v->Save(out, m_pParent, pDoc))
            return 0;
    }
    if (m_pShapeGradient && !m_pShapeGradient->SaveAsShapeGradient(out, pDoc))
        return 0;
    return out.Good() ? 1 : 0;
}

int CNonTextGlyph::Read(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CNonTextGlyph";
    const int version = ctx.m_FileVersion;
    if (version >= 18) {
        ctx.m_LoadingClass = "NSidedByFrame";
        if (!in.ReadRealItem(line, "$bsx$", nullptr, nullptr, m_fBitmapScaleX)
            || !in.ReadRealItem(line, "$bsy$", nullptr, nullptr, m_fBitmapScaleY)
            || !in.ReadRealItem(line, "$bco$", nullptr, nullptr, m_fBitmapSkew0)
            || !in.ReadRealItem(line, "$bsi$", nullptr, nullptr, m_fBitmapSkew1)
            || !in.ReadRealItem(line, "$btx$", nullptr, nullptr, m_fBitmapTx)
            || !in.ReadRealItem(line, "$bty$", nullptr, nullptr, m_fBitmapTy))
            return 0;
    }
    ctx.m_LoadingClass = "ShapeByFrame";
    if (!in.ExpectTag(line, "$p$", "$parent$", "$p$"))
        return 0;
    const int index = in.ReadInt(line);
    CZivMovie* pListMovie = QxRecordMovie(ctx, pDoc);
    const long long at = static_cast<long long>(index) + ctx.m_nSymbolGlyphBase;
    CShapeParent* pParent = pListMovie && index >= 0 && at <= 0x7fffffff
                                ? pListMovie->GetSymbolGlyphParent(static_cast<int>(at))
                                : nullptr;
    if (pParent == nullptr) {
        ZivTagStreamError::BadValue("$p$", ctx.m_LoadingClass);
        return 0;
    }
    m_pParent = pParent;
    pParent->AddRef();
    int value = 0;
    if (!in.ReadCoordinateItem(line, "$x$", "$xtranslate$", nullptr, m_fX)
        || !in.ReadCoordinateItem(line, "$y$", "$ytranslate$", nullptr, m_fY)
        || !in.ReadIntItem(line, "$bc$", "$bodycolor$", nullptr, value))
        return 0;
    m_crBody = static_cast<COLORREF>(value);
    int fill = m_bFill;
    if (!in.ReadIntItem(line, "$fc$", "$fillcolor$", nullptr, fill, 1))
        return 0;
    m_bFill = static_cast<signed char>(fill);
    if (!in.ReadIntItem(line, "$ot$", "$borderthickness$", nullptr, m_nBorderThickness, 0, kMaxReadBorderThickness)
        || !in.ReadIntItem(line, "$oc$", "$bordercolor$", nullptr, value))
        return 0;
    m_crBorder = static_cast<COLORREF>(value);
    if (!in.ReadIntItem(line, "$ba$", "$bodytrans$", nullptr, m_nBodyTransparency, 0, 255)
        || !in.ReadIntItem(line, "$oa$", "$bordertrans$", nullptr, m_nBorderTransparency, 0, 255))
        return 0;
    ctx.m_LoadingClass = "CNonTextGlyph";
    if (version >= 32 && !in.ReadRealItem(line, "$su$", nullptr, nullptr, m_fBorderScale))
        return 0;
    ctx.m_LoadingClass = "ShapeWVByFrame";
    if (version < 52)
        m_nBorderStyle = 0;
    else if (!in.ReadIntItem(line, "$bos$", nullptr, nullptr, m_nBorderStyle))
        return 0;
    if (version >= 59
        && !in.ReadIntItem(line, "$t2$", nullptr, nullptr, m_nBorderThickness2, 0, kMaxReadBorderThickness))
        return 0;
    ctx.m_LoadingClass = "CNonTextGlyph";
    if (version >= 35) {
        if (!in.ExpectTag(line, "$nv$"))
            return 0;
        const int count = in.ReadInt(line);
        if (count > 0 && count > m_Vertices.GetSize()) {
            if (!in.CountFits(count, m_Vertices.GetSize(), 1000000, "$nv$"))
                return 0;
            m_Vertices.SetSize(count);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// A drawn shape becomes a symbol

ShapeByFrame* NSidedByFrame::ConvertToSymbol(BOOL* pAsk, int* pAnswer)
{
    CShapeParent* pD = m_pParent;
    CZivProject* pProject = QxGetProject();
    if (pD == nullptr || pProject == nullptr)
        return nullptr;
    CZivMovie* pMovie = pProject->GetCurrentMovie();
    const MaskAndShadow kept(pD);

    auto* pG = new CNonTextGlyphParent;
    pD->CopyTo(pG);
    pG->m_bIsMask = 0;
    pG->m_nMaskDepth = -1;
    pG->SetShadow(false);
    pG->SetShadowTransparency(0);
    pG->SetShadowX(0);
    pG->SetShadowY(0);
    pG->SetShadowColor(0);
    pG->AssignNextLevel();
    if (pMovie)
        pMovie->AddSymbolGlyphParent(pG);

    auto* pE = new CNonTextGlyph;
    CopyTo(pE);
    float left, top, right, bottom;
    BoundsAtUnit(pE, left, top, right, bottom);
    const float dx = left - m_fX, dy = top - m_fY;
    pE->SetParent(pG);
    MoveVertices(pE, -dx, -dy);
    OwnVertexParents(pE, pG);

    auto* pHolder = new CGlyphHolder;
    if (pMovie)
        pMovie->AddGlyphHolder(pHolder);
    pHolder->SetShape(pE);

    auto* pS = new CShapeNonText(pD->m_strName, pHolder);
    pS->AssignNextLevel();
    if (pMovie)
        pMovie->AddShapeParent(pS);
    kept.ApplyTo(pS);
    CloneEffectLists(pD, pS);

    auto* pI = new CNonTextByFrame(pS, m_crBody, 1, GetBorderColor(), 1);
    pI->SetBodyTransparency(m_nBodyTransparency);
    pI->SetXTranslate(m_fX + dx);
    pI->SetYTranslate(m_fY + dy);
    pE->SetXTranslate(0.0f);
    pE->SetYTranslate(0.0f);

    if (pG->HasShapeBitmap()) {
        pE->SetBitmapScaleX(GetBitmapScaleX());
        pE->SetBitmapScaleY(GetBitmapScaleY());
        pE->SetBitmapSkew0(GetBitmapSkew0());
        pE->SetBitmapSkew1(GetBitmapSkew1());
        float eL, eT, eR, eB, sL, sT, sR, sB;
        BoundsAtUnit(pE, eL, eT, eR, eB);
        BoundsAtUnit(this, sL, sT, sR, sB);
        pE->SetBitmapTx(eL + (GetBitmapTx() - sL));
        pE->SetBitmapTy(eT + (GetBitmapTy() - sT));
    }

    // The shapes of the definition in the other key frames.
    const int current = QxMainWindow().nCurrentKeyFrame;
    const int nKeyFrames = pMovie ? pMovie->GetKeyFrameCount() : 0;
    bool bElsewhere = false;
    for (int k = 0; k < nKeyFrames && !bElsewhere; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        if (k == current || pFrame == nullptr)
            continue;
        for (int i = 0; i < pFrame->GetShapeCount() && !bElsewhere; ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            bElsewhere = pShape && pShape != this && pShape->GetParentShape() == pD;
        }
    }
    if (!bElsewhere)
        return pI;
    if (pAsk && *pAsk) {
        CString text;
        AfxLoadString(2886, text);
        const int answer = QxRunReport().Tell(text, MB_YESNO | MB_ICONQUESTION);
        if (pAnswer)
            *pAnswer = answer;
        *pAsk = 0;
    }
    if (pAnswer == nullptr || *pAnswer != IDYES)
        return pI;
    for (int k = 0; k < nKeyFrames; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        if (k == current || pFrame == nullptr)
            continue;
        for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            // The shape converted is its caller's to replace, wherever it lies.
            if (pShape == nullptr || pShape == this || pShape->GetParentShape() != pD)
                continue;
            auto* pOther = new CNonTextByFrame(pS, pShape->GetBodyColor(), 1, pShape->GetBorderColor(), 1);
            pOther->SetBodyTransparency(pShape->GetBodyTransparency());
            float l, t, r, b;
            BoundsAtUnit(pShape, l, t, r, b);
            pOther->SetXTranslate(l);
            pOther->SetYTranslate(t);
            pFrame->SetShapeAt(pOther, i);
            delete pShape;
        }
    }
    return pI;
}

ShapeByFrame* ShapeByFrame::ConvertSelectedToSymbol(BOOL* pAsk, int* pAnswer)
{
    if (!IsEditable() || !IsSelected() || IsSymbol())
        return nullptr;
    SetBosValue(0);
    ShapeByFrame* pInstance = ConvertToSymbol(pAsk, pAnswer);
    if (pInstance)
        pInstance->Select();
    return pInstance;
}

ShapeByFrame* ShapeByFrame::ConvertSelectedFromSymbol()
{
    if (!IsEditable() || !IsSelected() || !IsSymbol())
        return nullptr;
    ShapeByFrame* pShape = ConvertToShape();
    if (pShape)
        pShape->Select();
    return pShape;
}
