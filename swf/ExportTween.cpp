// The export view of the objects of a key frame: the neutral parts of
// CExportTween, and CKeyFrameTween, which makes the writer's plain data from
// the per-frame shapes of two neighbouring key frames.
#include "swf/ExportDriver.h"

#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "model/Gradient.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "model/TweenShapeWV.h"
#include "model/TweenVertex.h"
#include "model/VertexByFrame.h"
#include "swf/ExportSwf.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

QxExportHooks& QxExport()
{
    static QxExportHooks hooks;
    return hooks;
}

CExportTween::CExportTween(CShapeParent* pParent, int tweenCount)
    : m_pParent(pParent), m_nTweenCount(tweenCount < 0 ? 0 : tweenCount),
      m_Codes(m_nTweenCount > 0 ? 2 * (static_cast<size_t>(m_nTweenCount) + 1) : 0, 0)
{
}

const CExportTween::Kinds& CExportTween::TakeKinds() const
{
    const CShapeParent* d = m_pParent;
    m_Kinds = Kinds{IsSymbol() != 0,
                    IsSprite() != 0,
                    IsMask() != 0,
                    HasCompanionShape() != 0,
                    IsTextField() != 0,
                    IsImportedSwf() != 0,
                    IsVideoClip() != 0,
                    IsComponent() != 0,
                    HasFrameList() != 0,
                    HasFadeChange() != 0,
                    HasMotionScript() || Has3dEffect(),
                    d && d->GetShapeBitmap(),
                    d && d->HasShadow(),
                    d && d->GetFieldScrollBar(),
                    d && (d->GetFilterEffectCount() >= 1 || d->GetBlendMode() >= 2 || d->IsCachedAsBitmap())};
    return *m_Kinds;
}

const int* CExportTween::TakeRatios() const
{
    int* pRatios = m_RatiosInPlace;
    if (m_nTweenCount >= kRatiosInPlace) {
        m_Ratios.resize(static_cast<size_t>(m_nTweenCount) + 1);
        pRatios = m_Ratios.data();
    }
    for (int k = 0; k <= m_nTweenCount; ++k)
        pRatios[k] = SwfTrunc(GetEasedFraction(k) * 65535) & 0xFFFF;
    m_pRatios = pRatios;
    return pRatios;
}

double CExportTween::GetEasedFraction(int j) const
{
    return static_cast<double>(j) / (m_nTweenCount + 1);
}

BOOL CExportTween::MakeAllFrameColours(std::vector<SwfFrameColours>& colours) const
{
    colours.resize(static_cast<size_t>(m_nTweenCount) + 1);
    thread_local SwfTweenFrame frame;
    for (int j = 0; j <= m_nTweenCount; ++j) {
        if (!MakeFrameColours(j, frame))
            return FALSE;
        colours[static_cast<size_t>(j)] = SwfFrameColours{frame.borderWidthF, frame.fillColor, frame.fillTransparency,
                                                          frame.borderColor, frame.borderTransparency};
    }
    return TRUE;
}

void CExportTween::GetMatrix(int j, double& sx, double& sy, double& r0, double& r1) const
{
    (void)j;
    sx = 65536.0;
    sy = 65536.0;
    r0 = 0.0;
    r1 = 0.0;
}

float CExportTween::GetStartScale() const { return kUnsetFloat; }
float CExportTween::GetEndScale() const { return kUnsetFloat; }

// Every effect is asked with the same frame arguments: the key-frame
// ordinal, the frame within the key frame, the definition's instance number
// and the tween count.
double CExportTween::GetTransitionScale(int j) const
{
    float s = 1.0f;
    if (!m_pParent)
        return s;
    for (int k = 0; k < m_pParent->GetTransitionCount(); ++k)
        if (CEffect* pEffect = m_pParent->GetTransition(k))
            pEffect->AdjustScale(EffectKeyFrame(), j, m_pParent->m_nTweenCount, m_nTweenCount, &s);
    return s;
}

// Spins and rotations multiply separate factors; the skew terms are scaled
// by the spin factor of their axis.
void CExportTween::GetEffectFactors(int j, double& ex, double& ey, double& e0, double& e1) const
{
    const int at = EffectKeyFrame();
    float spinX = 1.0f, rotateX = 1.0f, spinY = 1.0f, rotateY = 1.0f, skew0 = 0.0f, skew1 = 0.0f;
    for (int k = 0; m_pParent && k < m_pParent->GetSpinRotateCount(); ++k) {
        CEffect* pEffect = m_pParent->GetSpinRotate(k);
        if (!pEffect)
            continue;
        const int count = m_pParent->m_nTweenCount;
        if (pEffect->IsSpin()) {
            pEffect->AdjustScaleX(at, j, count, m_nTweenCount, &spinX);
            pEffect->AdjustScaleY(at, j, count, m_nTweenCount, &spinY);
        } else if (pEffect->IsRotate()) {
            pEffect->AdjustScaleX(at, j, count, m_nTweenCount, &rotateX);
            pEffect->AdjustScaleY(at, j, count, m_nTweenCount, &rotateY);
        }
        pEffect->AdjustSkew0(at, j, count, m_nTweenCount, &skew0);
        pEffect->AdjustSkew1(at, j, count, m_nTweenCount, &skew1);
    }
    ex = spinX * rotateX;
    ey = spinY * rotateY;
    e0 = skew0 * spinX;
    e1 = skew1 * spinY;
}

double CExportTween::GetTweenedScale(int j) const
{
    const float s0 = GetStartScale();
    const float s1 = GetEndScale();
    if (s0 == kUnsetFloat || s1 == kUnsetFloat)
        return GetTransitionScale(j);
    return s0 + (s1 - s0) * GetEasedFraction(j);
}

BOOL CExportTween::GetCentre(int j, double& cx, double& cy) const
{
    (void)j;
    cx = cy = 0.0;
    return FALSE;
}

BOOL CExportTween::GroupMapAt(int j, GroupMap& map) const
{
    map = GroupMap();
    if (!m_bGroupEffects || !HasStartCentre() || !GetCentre(j, map.cx, map.cy))
        return FALSE;
    // The group's values replace the object's own where the group sets
    // them, as the tween of a member takes them.
    map.s = GetTweenedScale(j);
    GetEffectFactors(j, map.ex, map.ey, map.e0, map.e1);
    return TRUE;
}

BOOL CExportTween::GetGroupMap(int j, GroupMap& map) const
{
    if (!IsSymbol() || HasSpinRotateEffect() || HasMorphTarget() || HasMotionScript() || Has3dEffect()) {
        map = GroupMap();
        return FALSE;
    }
    return GroupMapAt(j, map);
}

void CExportTween::CentreAt(int j, double& cx, double& cy) const
{
    if (GetCentre(j, cx, cy))
        return;
    const RECT r = GetBounds(j);
    cx = (r.left + r.right) / 2.0;
    cy = (r.top + r.bottom) / 2.0;
}

BOOL CExportTween::GetBitmapFill(int j, SwfBitmapFill& fill) const
{
    (void)j;
    fill = SwfBitmapFill();
    return FALSE;
}

// --- plain data of per-frame shapes --------------------------------------------------

SwfGradient QxMakeGradient(const CGradient& gradient)
{
    SwfGradient out;
    QxFillGradient(gradient, out);
    return out;
}

void QxFillGradient(const CGradient& gradient, SwfGradient& out)
{
    out.linear = gradient.IsLinear() != 0;
    out.kx = gradient.m_fScaleX;
    out.ky = gradient.m_fScaleY;
    out.r0 = gradient.m_fRotateB;
    out.r1 = gradient.m_fRotateC;
    out.fx = gradient.m_fTranslateX;
    out.fy = gradient.m_fTranslateY;
    out.bands.clear();
    out.bands.reserve(static_cast<size_t>(std::max(gradient.GetBandCount(), 0)));
    for (int i = 0; i < gradient.GetBandCount(); ++i) {
        const CGradientBand* pBand = gradient.GetBand(i);
        if (pBand)
            out.bands.push_back({pBand->m_fPosition, pBand->m_crColor, pBand->m_nTransparency});
    }
}

std::vector<SwfOutlineVertex> QxShapeOutline(const ShapeByFrame& shape)
{
    std::vector<SwfOutlineVertex> outline;
    outline.reserve(static_cast<size_t>(std::max(shape.GetVertexCount(), 0)));
    const double x0 = shape.GetX();
    const double y0 = shape.GetY();
    for (int i = 0; i < shape.GetVertexCount(); ++i) {
        const CVertexByFrame* pVertex = shape.GetVertex(i);
        if (!pVertex)
            continue;
        SwfOutlineVertex v;
        v.x = pVertex->GetX() + x0;
        v.y = pVertex->GetY() + y0;
        v.restart = pVertex->IsRestart() != 0;
        v.curve = pVertex->IsSpline() != 0;
        if (v.curve) {
            v.cx = pVertex->GetXControl() + x0;
            v.cy = pVertex->GetYControl() + y0;
        }
        outline.push_back(v);
    }
    return outline;
}

namespace {

// The whole-pixel box around an outline and its control points.
RECT OutlineBounds(const std::vector<SwfOutlineVertex>& outline)
{
    if (outline.empty())
        return RECT{0, 0, 0, 0};
    double l = outline[0].x, r = l, t = outline[0].y, b = t;
    for (const SwfOutlineVertex& v : outline) {
        l = std::min(l, v.x);
        r = std::max(r, v.x);
        t = std::min(t, v.y);
        b = std::max(b, v.y);
        if (v.curve) {
            l = std::min(l, v.cx);
            r = std::max(r, v.cx);
            t = std::min(t, v.cy);
            b = std::max(b, v.cy);
        }
    }
    return RECT{static_cast<LONG>(std::floor(l)), static_cast<LONG>(std::floor(t)),
                static_cast<LONG>(std::ceil(r)), static_cast<LONG>(std::ceil(b))};
}

double Mix(double a, double b, double t) { return a + (b - a) * t; }
int Near(double v) { return static_cast<int>(v + 0.5); }

COLORREF MixColor(COLORREF a, COLORREF b, double t)
{
    return RGB(Near(Mix(GetRValue(a), GetRValue(b), t)), Near(Mix(GetGValue(a), GetGValue(b), t)),
               Near(Mix(GetBValue(a), GetBValue(b), t)));
}

void AddShadow(const CShapeParent* pParent, COLORREF& color, int& transparency, double& dx, double& dy)
{
    if (!pParent || !pParent->HasShadow())
        return;
    color = pParent->GetShadowColor();
    transparency = pParent->GetShadowTransparency();
    dx = pParent->GetShadowX();
    dy = pParent->GetShadowY();
}

} // namespace

void QxNameBitmapFill(const CShapeBitmap& bitmap, SwfBitmapFill& fill)
{
    // A merged duplicate is written under the id of the bitmap it was merged into.
    const CShapeBitmap* pDefined = bitmap.m_pAlias ? bitmap.m_pAlias : &bitmap;
    fill.characterId = pDefined->m_nExportId;
    // A bitmap that no definition wrote cannot be referred to: the shape
    // falls back to its gradient or solid fill.
    fill.fileMissing = pDefined->m_bFileMissing || pDefined->m_nExportId < 0;
    fill.width = bitmap.GetWidth();
    fill.height = bitmap.GetHeight();
}

bool QxFillIsOwnPicture(const SwfBitmapFill& fill, double left, double top, double right, double bottom)
{
    // The whole-pixel box of an outline at half pixels is a pixel wider
    // than the picture it holds.
    if (fill.width <= 0 || fill.height <= 0 || fill.skew0 != 0.0 || fill.skew1 != 0.0)
        return false;
    const double w = fill.width * fill.scaleX;
    const double h = fill.height * fill.scaleY;
    return std::fabs(fill.originX - left) <= 1.0 && std::fabs(fill.originY - top) <= 1.0
           && std::fabs(right - left - w) <= 1.0 && std::fabs(bottom - top - h) <= 1.0;
}

bool QxTweenFillCoversOutline(const SwfTweenFrame& frame)
{
    const SwfBitmapFill& fill = *frame.bitmap;
    if (fill.width <= 0 || fill.height <= 0 || frame.vertices.empty())
        return false;
    // The picture's pixel (u, w) lies at (a u + b w + tx, c u + d w + ty)
    // twips on the stage.
    int matrix[6];
    CExportSwf0::TweenBitmapMatrix(frame, 8, TRUE, 0, 0, matrix);
    const double a = matrix[0] / 65536.0, c = matrix[1] / 65536.0;
    const double b = matrix[2] / 65536.0, d = matrix[3] / 65536.0;
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-6)
        return false;
    // A pixel and a half on the stage in the picture's pixels across its
    // columns and across its rows: the writer puts a picture's origin up to
    // a pixel off its outline's corner.
    const double reachU = 30.0 * std::hypot(b, d) / std::fabs(det);
    const double reachW = 30.0 * std::hypot(a, c) / std::fabs(det);
    const auto onPicture = [&](double x, double y) {
        const double X = x * 20.0 - matrix[4], Y = y * 20.0 - matrix[5];
        const double u = (d * X - b * Y) / det, w = (a * Y - c * X) / det;
        return u >= -reachU && u <= fill.width + reachU && w >= -reachW && w <= fill.height + reachW;
    };
    for (const SwfOutlineVertex& v : frame.vertices)
        if (!onPicture(v.x, v.y) || (v.curve && !onPicture(v.cx, v.cy)))
            return false;
    return true;
}

SwfFrameShape QxMakeFrameShape(const ShapeByFrame& shape)
{
    SwfFrameShape out;
    out.vertices = QxShapeOutline(shape);
    // The writer adds the shape's position itself.
    for (SwfOutlineVertex& v : out.vertices) {
        v.x -= shape.GetX();
        v.y -= shape.GetY();
        v.cx -= v.curve ? shape.GetX() : 0.0;
        v.cy -= v.curve ? shape.GetY() : 0.0;
    }
    out.x = shape.GetX();
    out.y = shape.GetY();
    out.filled = shape.IsFilled() != 0;
    out.closed = shape.IsClosed() != 0;
    out.bounds = OutlineBounds(out.vertices);
    out.bodyColor = shape.GetBodyColor();
    out.bodyTransparency = shape.GetBodyTransparency();
    out.borderColor = shape.GetBorderColor();
    out.borderTransparency = shape.GetBorderTransparency();
    out.borderWidth = shape.GetBorderThickness();
    out.scaledBorderWidth = shape.GetScaledBorderWidth();
    if (shape.GetGradient())
        out.gradient = QxMakeGradient(*shape.GetGradient());
    // A drawing whose definition is filled with a picture (a picture made a
    // symbol) carries the picture with the drawing's own fill terms and
    // origin, as a drawn object's tween does.
    const CShapeParent* pDefinition = shape.GetParentShape();
    if (const CShapeBitmap* pBitmap = pDefinition ? pDefinition->GetShapeBitmap() : nullptr) {
        SwfBitmapFill fill;
        QxNameBitmapFill(*pBitmap, fill);
        fill.scaleX = shape.GetBitmapScaleX();
        fill.scaleY = shape.GetBitmapScaleY();
        fill.skew0 = shape.GetBitmapSkew0();
        fill.skew1 = shape.GetBitmapSkew1();
        fill.originX = shape.GetBitmapTx();
        fill.originY = shape.GetBitmapTy();
        fill.clipped = QxFillIsOwnPicture(fill, out.x + out.bounds.left, out.y + out.bounds.top,
                                          out.x + out.bounds.right, out.y + out.bounds.bottom);
        out.bitmap = fill;
    }
    return out;
}

// --- CKeyFrameTween ------------------------------------------------------------------

CKeyFrameTween::CKeyFrameTween(ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount)
    : CExportTween(pStart ? pStart->GetParentShape() : nullptr, tweenCount), m_pStart(pStart),
      m_pEnd(tweenCount > 0 ? pEnd : nullptr)
{
    m_bEndsHere = pEnd == nullptr;
}

const ShapeByFrame* CKeyFrameTween::End() const { return m_pEnd ? m_pEnd : m_pStart; }

BOOL CKeyFrameTween::IsSymbol() const
{
    return m_pStart->IsSymbol() || m_pStart->IsMovieClip() || m_pStart->IsButton() || m_pStart->IsText()
           || m_pStart->IsTextField() || m_pStart->IsNonText();
}
BOOL CKeyFrameTween::IsText() const { return m_pStart->IsText() || m_pStart->IsTextField(); }
BOOL CKeyFrameTween::IsTextField() const { return m_pStart->IsTextField(); }
BOOL CKeyFrameTween::IsNonText() const { return m_pStart->IsNonText(); }
BOOL CKeyFrameTween::IsSprite() const { return m_pStart->IsMovieClip() || m_pStart->IsButton(); }
BOOL CKeyFrameTween::IsMask() const { return m_pParent && m_pParent->IsMask(); }
// A mask's outline is written by the mask tween of its kind, not here.
BOOL CKeyFrameTween::IsSkippedForExport() const { return 0; }
// While its effect clip is written, the object stands in the clip plainly:
// it reports no motion script or 3D effect, as the model's tweens do.
BOOL CKeyFrameTween::HasMotionScript() const
{
    return m_pParent && !m_pParent->m_bEffectsSuppressed && m_pParent->HasMotionScriptFlag();
}
BOOL CKeyFrameTween::Has3dEffect() const
{
    return m_pParent && !m_pParent->m_bEffectsSuppressed && m_pParent->Has3dEffectFlag();
}
// A native filter whose values follow a spread: the object is placed anew
// in every frame of its life.
BOOL CKeyFrameTween::HasAnimatedFilter() const
{
    if (!m_pParent)
        return 0;
    for (int k = 0; k < m_pParent->GetFilterEffectCount(); ++k)
        if (const CEffect* e = m_pParent->GetFilterEffect(k); e && e->IsFilter() && e->IsAnimated())
            return 1;
    return 0;
}
BOOL CKeyFrameTween::HasSpinRotateEffect() const { return m_pParent && m_pParent->HasSpinRotate(); }

BOOL CKeyFrameTween::HasMatchingOutline() const
{
    return m_pEnd && m_pEnd->GetVertexCount() == m_pStart->GetVertexCount();
}

BOOL CKeyFrameTween::HasTransformChange() const
{
    // Spins, rotations and scaling transitions change the matrix over the
    // key frame, the object's own or an enclosing group's.
    if (HasSpinRotateEffect())
        return 1;
    if (GroupMap first; GroupMapAt(0, first)) {
        GroupMap at;
        for (int j = 1; j <= GetTweenCount(); ++j)
            if (!GroupMapAt(j, at) || !(at == first))
                return 1;
    }
    if (m_pParent && m_pParent->GetTransitionCount() > 0) {
        const double first = GetTransitionScale(0);
        for (int j = 1; j <= GetTweenCount(); ++j)
            if (GetTransitionScale(j) != first)
                return 1;
    }
    if (!m_pEnd)
        return 0;
    if (m_pEnd->GetX() != m_pStart->GetX() || m_pEnd->GetY() != m_pStart->GetY())
        return 1;
    if (m_pEnd->GetMatrixA() != m_pStart->GetMatrixA() || m_pEnd->GetMatrixB() != m_pStart->GetMatrixB()
        || m_pEnd->GetMatrixC() != m_pStart->GetMatrixC() || m_pEnd->GetMatrixD() != m_pStart->GetMatrixD())
        return 1;
    if (!HasMatchingOutline())
        return 0;
    const std::vector<SwfOutlineVertex>& a = StartOutline();
    const std::vector<SwfOutlineVertex>& b = EndOutline();
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x - m_pStart->GetX() != b[i].x - m_pEnd->GetX()
            || a[i].y - m_pStart->GetY() != b[i].y - m_pEnd->GetY()
            || a[i].cx - m_pStart->GetX() != b[i].cx - m_pEnd->GetX()
            || a[i].cy - m_pStart->GetY() != b[i].cy - m_pEnd->GetY())
            return 1;
    }
    return 0;
}

BOOL CKeyFrameTween::HasFadeChange() const
{
    if (m_pEnd
        && (m_pEnd->GetBodyColor() != m_pStart->GetBodyColor()
            || m_pEnd->GetBodyTransparency() != m_pStart->GetBodyTransparency()))
        return 1;
    // A fading transition, the object's or an enclosing group's, changes
    // the transparency over the key frame.
    if (!m_bGroupEffects && (!m_pParent || m_pParent->GetTransitionCount() == 0))
        return 0;
    COLORREF color;
    int first, fade;
    GetColor(0, color, first);
    for (int j = 1; j <= GetTweenCount() + 1; ++j) {
        GetColor(j, color, fade);
        if (fade != first)
            return 1;
    }
    return 0;
}

BOOL CKeyFrameTween::HasGradientChange() const
{
    if (!m_pEnd || m_pStart->GetVertexCount() == 0)
        return 0;
    const CGradient* a = m_pStart->GetGradient();
    const CGradient* b = m_pEnd->GetGradient();
    if (!a || !b)
        return a != b;
    return !(QxMakeGradient(*a) == QxMakeGradient(*b));
}

BOOL CKeyFrameTween::IsAnimated() const
{
    if (HasTransformChange() || HasFadeChange() || HasGradientChange())
        return 1;
    if (!m_pEnd)
        return 0;
    return m_pEnd->GetBorderColor() != m_pStart->GetBorderColor()
           || m_pEnd->GetBorderTransparency() != m_pStart->GetBorderTransparency()
           || m_pEnd->GetBorderThickness() != m_pStart->GetBorderThickness();
}

BOOL CKeyFrameTween::HasMotionPath() const { return m_pParent && m_pParent->GetMotionPath() != nullptr; }

int CKeyFrameTween::GetEdgeCount() const
{
    int count = 0;
    for (int i = 0; i < m_pStart->GetVertexCount(); ++i) {
        const CVertexByFrame* pVertex = m_pStart->GetVertex(i);
        count += pVertex && pVertex->IsSpline() ? 2 : 1;
    }
    return count;
}

int CKeyFrameTween::GetStartBorderWidth() const { return m_pStart->GetBorderThickness(); }
int CKeyFrameTween::GetEndBorderWidth() const { return End()->GetBorderThickness(); }
int CKeyFrameTween::GetStartFade() const
{
    COLORREF color;
    int fade;
    GetColor(0, color, fade);
    return fade;
}

BOOL CKeyFrameTween::RotatesAboutPivot() const
{
    return m_pEnd && m_pParent && m_pParent->m_bRigidRotation && !m_pParent->HasRotateEffect() && IsSymbol();
}

void CKeyFrameTween::MatrixAt(int j, double& a, double& b, double& c, double& d) const
{
    const double t = j > GetTweenCount() ? 1.0 : GetEasedFraction(j);
    if (RotatesAboutPivot()) {
        // The symbol turns as the model's symbol tween turns it, keeping its
        // scale through the turn.
        const float start[4] = {m_pStart->GetMatrixA(), m_pStart->GetMatrixB(), m_pStart->GetMatrixC(),
                                m_pStart->GetMatrixD()};
        const float end[4] = {m_pEnd->GetMatrixA(), m_pEnd->GetMatrixB(), m_pEnd->GetMatrixC(),
                              m_pEnd->GetMatrixD()};
        float turned[4];
        CTweenShape::TurnMatrix(start, CTweenShape::MatrixAngle(start[0], start[2]), end,
                                CTweenShape::MatrixAngle(end[0], end[2]), static_cast<float>(t), turned);
        a = turned[0];
        b = turned[1];
        c = turned[2];
        d = turned[3];
        return;
    }
    const ShapeByFrame* e = End();
    a = Mix(m_pStart->GetMatrixA(), e->GetMatrixA(), t);
    b = Mix(m_pStart->GetMatrixB(), e->GetMatrixB(), t);
    c = Mix(m_pStart->GetMatrixC(), e->GetMatrixC(), t);
    d = Mix(m_pStart->GetMatrixD(), e->GetMatrixD(), t);
}

// A rigid rotation keeps the pivot (u, v of the symbol's own coordinates,
// scaled like a text's glyph units) on its stage point, so the origin lies
// at the pivot's stage point less the turned pivot. At the two key frames
// that is their own position.
void CKeyFrameTween::OriginAt(int j, double& x, double& y) const
{
    const double t = j > GetTweenCount() ? 1.0 : GetEasedFraction(j);
    if (!RotatesAboutPivot()) {
        x = Mix(m_pStart->GetX(), End()->GetX(), t);
        y = Mix(m_pStart->GetY(), End()->GetY(), t);
        return;
    }
    double a, b, c, d;
    MatrixAt(j, a, b, c, d);
    const double s = m_pParent->IsText() ? m_pParent->GetFontSize() / 51.0 : 1.0;
    const double u = m_pParent->m_fPivotSymbolX;
    const double v = m_pParent->m_fPivotSymbolY;
    x = m_pParent->m_fPivotX - s * (a * u + d * v);
    y = m_pParent->m_fPivotY - s * (c * u + b * v);
}

double CKeyFrameTween::GetX(int j) const
{
    double x, y;
    OriginAt(j, x, y);
    return x;
}

double CKeyFrameTween::GetY(int j) const
{
    double x, y;
    OriginAt(j, x, y);
    return y;
}

void CKeyFrameTween::GetMatrix(int j, double& sx, double& sy, double& r0, double& r1) const
{
    if (!IsSymbol()) {
        CExportTween::GetMatrix(j, sx, sy, r0, r1);
        return;
    }
    double a, b, c, d;
    MatrixAt(j, a, b, c, d);
    sx = a * 65536.0;
    sy = b * 65536.0;
    r0 = c * 65536.0;
    r1 = d * 65536.0;
}

BOOL CKeyFrameTween::NeedsFullMatrix() const
{
    if (!IsSymbol())
        return 0;
    for (const ShapeByFrame* s : {static_cast<const ShapeByFrame*>(m_pStart), End()})
        if (s->GetMatrixA() != 1.0f || s->GetMatrixB() != 1.0f || s->GetMatrixC() != 0.0f
            || s->GetMatrixD() != 0.0f)
            return 1;
    return 0;
}

int CKeyFrameTween::EffectKeyFrame() const
{
    return GetTweenCount() == 0 && m_pStart ? m_pStart->GetOccurrence() : m_nOrdinal;
}

// The transitions (fade in, fade out) raise the transparency of the frame,
// asked at the object's key-frame occurrence as the canvas asks them (a key
// frame the object is away from does not start its count afresh).
void CKeyFrameTween::GetColor(int j, COLORREF& color, int& fade) const
{
    const double t = j > GetTweenCount() ? 1.0 : GetEasedFraction(j);
    color = MixColor(m_pStart->GetBodyColor(), End()->GetBodyColor(), t);
    fade = Near(Mix(m_pStart->GetBodyTransparency(), End()->GetBodyTransparency(), t));
    int border = 0;
    for (int k = 0; m_pParent && k < m_pParent->GetTransitionCount(); ++k)
        if (CEffect* pEffect = m_pParent->GetTransition(k))
            pEffect->AdjustColors(m_pStart->GetOccurrence(), j, m_pParent->m_nTweenCount, GetTweenCount(), &fade,
                                  &border);
    fade = std::clamp(fade, 0, 255);
}

BOOL CKeyFrameTween::GetBitmapFill(int j, SwfBitmapFill& fill) const
{
    fill = SwfBitmapFill();
    CShapeBitmap* pBitmap = m_pParent ? m_pParent->GetShapeBitmap() : nullptr;
    if (!pBitmap)
        return FALSE;
    QxNameBitmapFill(*pBitmap, fill);
    const double t = j > GetTweenCount() ? 1.0 : GetEasedFraction(j);
    const ShapeByFrame* e = End();
    fill.scaleX = Mix(m_pStart->GetBitmapScaleX(), e->GetBitmapScaleX(), t);
    fill.scaleY = Mix(m_pStart->GetBitmapScaleY(), e->GetBitmapScaleY(), t);
    fill.skew0 = Mix(m_pStart->GetBitmapSkew0(), e->GetBitmapSkew0(), t);
    fill.skew1 = Mix(m_pStart->GetBitmapSkew1(), e->GetBitmapSkew1(), t);
    fill.originX = Mix(m_pStart->GetBitmapTx(), e->GetBitmapTx(), t);
    fill.originY = Mix(m_pStart->GetBitmapTy(), e->GetBitmapTy(), t);
    return TRUE;
}

void CKeyFrameTween::FrameTransform(int j, const SwfBitmapFill* pFill, SwfTweenTransform& transform) const
{
    transform = SwfTweenTransform();
    // A picture fill turns and grows with the outline that ApplyEffects
    // turned and grew: the writer places its origin (bx, by) at
    // ((bx / 2 + dx) s m + (by / 2 + dy) s u + cx, (by / 2 + dy) s v +
    // (bx / 2 + dx) s o + cy).
    if (!pFill || pFill->fileMissing)
        return;
    OutlineAtFrame(j, m_BoundsOutline);
    EffectsMap e;
    if (!EffectsAt(j, m_BoundsOutline, e))
        return;
    transform.s = e.s;
    transform.m = e.ex;
    transform.u = e.e1;
    transform.o = e.e0;
    transform.v = e.ey;
    transform.dx = pFill->originX / 2;
    transform.dy = pFill->originY / 2;
    transform.cx = e.cx - e.s * (e.ex * e.cx + e.e1 * e.cy);
    transform.cy = e.cy - e.s * (e.e0 * e.cx + e.ey * e.cy);
}

BOOL CKeyFrameTween::EffectsAt(int j, const std::vector<SwfOutlineVertex>& outline, EffectsMap& e) const
{
    if (outline.empty() || !m_pParent || (m_pParent->GetTransitionCount() == 0 && m_pParent->GetSpinRotateCount() == 0))
        return FALSE;
    e.s = GetTransitionScale(j);
    e.ex = 1.0;
    e.ey = 1.0;
    e.e0 = 0.0;
    e.e1 = 0.0;
    GetEffectFactors(j, e.ex, e.ey, e.e0, e.e1);
    if (e.s == 1.0 && e.ex == 1.0 && e.ey == 1.0 && e.e0 == 0.0 && e.e1 == 0.0)
        return FALSE;
    // The centre of the whole pixels the outline covers, as the canvas
    // takes it.
    const RECT box = OutlineBounds(outline);
    e.cx = (box.left + box.right) / 2;
    e.cy = (box.top + box.bottom) / 2;
    return TRUE;
}

const std::vector<SwfOutlineVertex>& CKeyFrameTween::StartOutline() const
{
    if (!m_StartOutline)
        m_StartOutline = QxShapeOutline(*m_pStart);
    return *m_StartOutline;
}

const std::vector<SwfOutlineVertex>& CKeyFrameTween::EndOutline() const
{
    if (!m_EndOutline)
        m_EndOutline = QxShapeOutline(*m_pEnd);
    return *m_EndOutline;
}

void CKeyFrameTween::OutlineAtFrame(int j, std::vector<SwfOutlineVertex>& outline) const
{
    const double t = j > GetTweenCount() ? 1.0 : GetEasedFraction(j);
    outline = StartOutline();
    if (!HasMatchingOutline()) {
        // Outlines that do not pair up move as a whole.
        const double dx = Mix(0.0, End()->GetX() - m_pStart->GetX(), t);
        const double dy = Mix(0.0, End()->GetY() - m_pStart->GetY(), t);
        for (SwfOutlineVertex& v : outline) {
            v.x += dx;
            v.y += dy;
            v.cx += v.curve ? dx : 0.0;
            v.cy += v.curve ? dy : 0.0;
        }
        return;
    }
    const std::vector<SwfOutlineVertex>& end = EndOutline();
    for (size_t i = 0; i < outline.size(); ++i) {
        outline[i].x = Mix(outline[i].x, end[i].x, t);
        outline[i].y = Mix(outline[i].y, end[i].y, t);
        if (outline[i].curve) {
            outline[i].cx = Mix(outline[i].cx, end[i].curve ? end[i].cx : end[i].x, t);
            outline[i].cy = Mix(outline[i].cy, end[i].curve ? end[i].cy : end[i].y, t);
        }
    }
}

void CKeyFrameTween::ApplyEffects(int j, std::vector<SwfOutlineVertex>& outline) const
{
    EffectsMap e;
    if (!EffectsAt(j, outline, e))
        return;
    const auto map = [&](double& px, double& py) {
        const double u = px - e.cx, w = py - e.cy;
        const double X = e.cx + e.s * (e.ex * u + e.e1 * w);
        py = e.cy + e.s * (e.e0 * u + e.ey * w);
        px = X;
    };
    for (SwfOutlineVertex& v : outline) {
        map(v.x, v.y);
        if (v.curve)
            map(v.cx, v.cy);
    }
}

RECT CKeyFrameTween::GetBounds(int j) const
{
    OutlineAtFrame(j, m_BoundsOutline);
    if (m_BoundsOutline.empty() && IsText() && !IsTextField()) {
        // A static text has no outline: the box of its letters, moved with
        // the text (a spin or rotation turns it about that box's centre).
        float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
        m_pStart->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        const double dx = GetX(j) - m_pStart->GetX(), dy = GetY(j) - m_pStart->GetY();
        return RECT{static_cast<LONG>(std::floor(l + dx)), static_cast<LONG>(std::floor(t + dy)),
                    static_cast<LONG>(std::ceil(r + dx)), static_cast<LONG>(std::ceil(b + dy))};
    }
    return OutlineBounds(m_BoundsOutline);
}

double CKeyFrameTween::BorderWidthAt(int j) const
{
    return Mix(m_pStart->GetScaledBorderWidth(), End()->GetScaledBorderWidth(), j > GetTweenCount() ? 1.0 : GetEasedFraction(j));
}

COLORREF CKeyFrameTween::BorderColorAt(int j) const
{
    return MixColor(m_pStart->GetBorderColor(), End()->GetBorderColor(), j > GetTweenCount() ? 1.0 : GetEasedFraction(j));
}

int CKeyFrameTween::BorderTransparencyAt(int j) const
{
    return Near(Mix(m_pStart->GetBorderTransparency(), End()->GetBorderTransparency(),
                    j > GetTweenCount() ? 1.0 : GetEasedFraction(j)));
}

// The bands are raised by the fill's transparency at the frame, as the canvas
// raises them when it paints a key frame's shape.
BOOL CKeyFrameTween::GradientAt(int j, SwfGradient& gradient) const
{
    const ShapeByFrame* pShape = j > GetTweenCount() && End()->GetGradient() ? End() : m_pStart;
    if (!pShape->GetGradient())
        return FALSE;
    QxFillGradient(*pShape->GetGradient(), gradient);
    COLORREF color;
    int fade;
    GetColor(j, color, fade);
    for (SwfGradientBand& band : gradient.bands)
        band.transparency = std::clamp(CTweenShape::RaiseByFade(band.transparency, fade), 0, 255);
    return TRUE;
}

BOOL CKeyFrameTween::MakeFrameOutline(int j, SwfTweenFrame& frame) const
{
    // The outline goes into the room of the frame made before.
    std::vector<SwfOutlineVertex> vertices = std::move(frame.vertices);
    if (!MakeFrameStyles(j, frame)) {
        frame.vertices = std::move(vertices);
        return FALSE;
    }
    OutlineAtFrame(j, vertices);
    frame.vertices = std::move(vertices);
    ApplyEffects(j, frame.vertices);
    return TRUE;
}

BOOL CKeyFrameTween::MakeFrameStyles(int j, SwfTweenFrame& frame) const
{
    if (m_pStart->GetVertexCount() == 0)
        return FALSE;
    // The gradient's bands go into the room of the frame made before; the
    // rest starts as a new frame, copied from one made once (no new frame
    // to clear and throw away for every frame of every tween).
    static const SwfTweenFrame kNew;
    std::optional<SwfGradient> gradient = std::move(frame.gradient);
    frame = kNew;
    if (!m_bForward)
        m_bForward = CExportSwf0::IsForwardWinding(StartOutline()) != 0;
    frame.forward = *m_bForward;
    frame.filled = m_pStart->IsFilled() != 0;
    frame.closed = m_pStart->IsClosed() != 0;
    frame.spinRotate = HasSpinRotateEffect() != 0;
    MakeFrameColours(j, frame);
    if (!gradient)
        gradient.emplace();
    if (GradientAt(j, *gradient))
        frame.gradient = std::move(gradient);
    return TRUE;
}

BOOL CKeyFrameTween::MakeFrameColours(int j, SwfTweenFrame& frame) const
{
    frame.borderWidthF = BorderWidthAt(j);
    frame.borderWidth = SwfTrunc(frame.borderWidthF);
    GetColor(j, frame.fillColor, frame.fillTransparency);
    frame.borderColor = BorderColorAt(j);
    frame.borderTransparency = BorderTransparencyAt(j);
    return TRUE;
}

BOOL CKeyFrameTween::MakeFrame(int j, SwfTweenFrame& frame) const
{
    if (!MakeFrameOutline(j, frame))
        return FALSE;
    frame.bounds = OutlineBounds(frame.vertices);
    frame.box = frame.bounds;
    SwfBitmapFill fill;
    const BOOL bFill = GetBitmapFill(j, fill);
    FrameTransform(j, bFill ? &fill : nullptr, frame.transform);
    frame.scale = frame.transform.s;
    if (bFill) {
        const bool bPlain = frame.transform.IsIdentity() && !frame.spinRotate && fill.skew0 == 0.0
                            && fill.skew1 == 0.0;
        fill.clipped = bPlain
                       && QxFillIsOwnPicture(fill, frame.bounds.left, frame.bounds.top, frame.bounds.right,
                                             frame.bounds.bottom);
        // The tween's fill terms go to the writer in 16.16 fixed point.
        fill.scaleX *= 65536.0;
        fill.scaleY *= 65536.0;
        fill.skew0 *= 65536.0;
        fill.skew1 *= 65536.0;
        frame.bitmap = fill;
        // A turned, slanted or spun picture is clipped where the frame's
        // outline lies on it as the writer places it.
        if (!bPlain)
            frame.bitmap->clipped = QxTweenFillCoversOutline(frame);
    }
    AddShadow(m_pParent, frame.shadowColor, frame.shadowTransparency, frame.shadowOffsetX, frame.shadowOffsetY);
    return TRUE;
}

BOOL CKeyFrameTween::MakeMorph(SwfMorphShape& morph) const
{
    if (m_pStart->GetVertexCount() == 0)
        return FALSE;
    morph = SwfMorphShape();
    OutlineAtFrame(0, morph.start);
    OutlineAtFrame(GetTweenCount() + 1, morph.end);
    morph.forward = CExportSwf0::IsForwardWinding(morph.start) != 0;
    morph.filled = m_pStart->IsFilled() != 0;
    morph.startBounds = OutlineBounds(morph.start);
    morph.endBounds = OutlineBounds(morph.end);
    morph.startBox = morph.startBounds;
    morph.endBox = morph.endBounds;
    morph.spinRotate = HasSpinRotateEffect() != 0;
    morph.startBorderWidth = m_pStart->GetBorderThickness();
    morph.endBorderWidth = End()->GetBorderThickness();
    morph.startBorderWidthF = m_pStart->GetScaledBorderWidth();
    morph.endBorderWidthF = End()->GetScaledBorderWidth();
    morph.startFillColor = m_pStart->GetBodyColor();
    morph.endFillColor = End()->GetBodyColor();
    morph.startFade = m_pStart->GetBodyTransparency();
    morph.endFade = End()->GetBodyTransparency();
    morph.startBorderColor = m_pStart->GetBorderColor();
    morph.endBorderColor = End()->GetBorderColor();
    morph.startBorderTransparency = m_pStart->GetBorderTransparency();
    morph.endBorderTransparency = End()->GetBorderTransparency();
    if (m_pStart->GetGradient()) {
        morph.startGradient = QxMakeGradient(*m_pStart->GetGradient());
        morph.endGradient = End()->GetGradient() ? QxMakeGradient(*End()->GetGradient()) : *morph.startGradient;
        morph.bandCount = static_cast<int>(morph.startGradient->bands.size());
    }
    AddShadow(m_pParent, morph.shadowColor, morph.shadowTransparency, morph.shadowOffsetX, morph.shadowOffsetY);
    return TRUE;
}

// --- CModelTween ---------------------------------------------------------------------

CModelTween::CModelTween(CTweenShape* pTween, ShapeByFrame* pStart, ShapeByFrame* pEnd, int tweenCount)
    : CKeyFrameTween(pStart, pEnd, tweenCount), m_pTween(pTween)
{
}

CModelTween::~CModelTween() = default;

BOOL CModelTween::IsCubic() const { return m_pTween->IsCubic(); }

BOOL CModelTween::LinearFractions(std::vector<double>& fractions, double& offset) const
{
    const auto* pTween = dynamic_cast<const CTweenShapeWV*>(m_pTween.get());
    if (!pTween || typeid(*pTween) != typeid(CTweenShapeWV) || pTween->IsRotating() || pTween->IsCubic()
        || (m_pParent && (m_pParent->GetTransitionCount() > 0 || m_pParent->GetSpinRotateCount() > 0)))
        return FALSE;
    // OutlineAtFrame's points: CTweenShapeWV::GetAbsolutePoint of each
    // vertex, a straight one's CTweenVertex::GetXAt and GetYAt.
    const int count = pTween->GetVertexCount();
    for (int k = 0; k < count; ++k) {
        const CTweenVertex* pVertex = pTween->GetTweenVertex(k);
        if (!pVertex || typeid(*pVertex) != typeid(CTweenLineVertex))
            return FALSE;
    }
    const int T = GetTweenCount();
    fractions.resize(static_cast<size_t>(T) + 2);
    for (int j = 0; j <= T + 1; ++j)
        fractions[static_cast<size_t>(j)] = pTween->GetFraction(j);
    offset = std::max(std::fabs(pTween->m_fStartX), std::fabs(pTween->m_fStartY));
    return TRUE;
}
BOOL CModelTween::MakeAllFrameColours(std::vector<SwfFrameColours>& colours) const
{
    // MakeFrameColours' BorderWidthAt, GetColor, BorderColorAt and
    // BorderTransparencyAt are the model's, which it gives for all the
    // frames at once.
    const size_t count = static_cast<size_t>(GetTweenCount()) + 1;
    thread_local std::vector<CTweenShape::FramePaint> paints;
    paints.resize(count);
    m_pTween->GetFramePaints(static_cast<int>(count), paints.data());
    colours.resize(count);
    for (size_t j = 0; j < count; ++j) {
        const CTweenShape::FramePaint& p = paints[j];
        colours[j] = SwfFrameColours{p.borderThickness, p.body, p.bodyTransparency, p.border, p.borderTransparency};
    }
    return TRUE;
}

BOOL CModelTween::IsMask() const { return m_pTween->IsMask() || CKeyFrameTween::IsMask(); }

double CModelTween::GetEasedFraction(int j) const
{
    return j > GetTweenCount() ? 1.0 : m_pTween->GetFraction(j);
}

void CModelTween::GetColor(int j, COLORREF& color, int& fade) const
{
    color = m_pTween->GetBodyColor(j);
    fade = m_pTween->GetBodyTransparencyAt(j);
}

int CModelTween::GetStartFade() const { return m_pTween->GetStartFade(); }
float CModelTween::GetStartScale() const { return m_pTween->m_fStartScale; }
float CModelTween::GetEndScale() const { return m_pTween->m_fEndScale; }
double CModelTween::GetTransitionScale(int j) const { return m_pTween->TransitionScale(j); }
double CModelTween::GetTweenedScale(int j) const { return m_pTween->GetTweenedScale(j); }

void CModelTween::GetEffectFactors(int j, double& ex, double& ey, double& e0, double& e1) const
{
    ex = m_pTween->GetScaleXAt(j);
    ey = m_pTween->GetScaleYAt(j);
    e0 = m_pTween->GetRotateSkew0At(j);
    e1 = m_pTween->GetRotateSkew1At(j);
}

BOOL CModelTween::GetCentre(int j, double& cx, double& cy) const
{
    const CTweenShape& t = *m_pTween;
    cx = cy = 0.0;
    if (t.m_nStartCentreX == kTweenUnsetInt || t.m_nEndCentreX == kTweenUnsetInt
        || t.m_nStartCentreY == kTweenUnsetInt || t.m_nEndCentreY == kTweenUnsetInt)
        return FALSE;
    cx = t.GetCentreXAt(j);
    cy = t.GetCentreYAt(j);
    return TRUE;
}

BOOL CModelTween::HasStartCentre() const
{
    return m_pTween->m_nStartCentreX != kTweenUnsetInt && m_pTween->m_nStartCentreY != kTweenUnsetInt;
}

RECT CModelTween::GetBounds(int j) const
{
    if (m_pTween->GetVertexCount() != 0)
        return CKeyFrameTween::GetBounds(j);
    CRect box(0, 0, 0, 0);
    m_pTween->GetBounds(box, CPoint(0, 0), 1.0f, j);
    return RECT{box.left, box.top, box.right, box.bottom};
}

BOOL CModelTween::GetBitmapFill(int j, SwfBitmapFill& fill) const
{
    if (!CKeyFrameTween::GetBitmapFill(j, fill))
        return FALSE;
    // The model turns a rotating fill with its shape.
    fill.scaleX = m_pTween->GetFillScaleX(j);
    fill.scaleY = m_pTween->GetFillScaleY(j);
    fill.skew0 = m_pTween->GetFillRotateSkew0(j);
    fill.skew1 = m_pTween->GetFillRotateSkew1(j);
    fill.originX = m_pTween->GetFillTranslateX(j);
    fill.originY = m_pTween->GetFillTranslateY(j);
    return TRUE;
}

// The effects' transform of frame j; the centre starts at half the fill origin.
void CModelTween::FrameTransform(int j, const SwfBitmapFill* pFill, SwfTweenTransform& transform) const
{
    transform = SwfTweenTransform();
    float s = 1.0f, sx = 1.0f, sy = 1.0f, k0 = 0.0f, k1 = 0.0f;
    float x = pFill ? static_cast<float>(pFill->originX / 2) : 0.0f;
    float y = pFill ? static_cast<float>(pFill->originY / 2) : 0.0f;
    float dx = 0.0f, dy = 0.0f;
    CShapeParent* pParent = m_pParent;
    m_pTween->GetTweenedTransform(&s, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, pParent,
                                  pParent ? pParent->GetTransitionCount() : 0, j, TRUE);
    transform.s = s;
    transform.m = sx;
    transform.v = sy;
    transform.o = k0;
    transform.u = k1;
    transform.dx = dx;
    transform.dy = dy;
    transform.cx = x;
    transform.cy = y;
}

void CModelTween::OutlineAtFrame(int j, std::vector<SwfOutlineVertex>& outline) const
{
    const int count = m_pTween->GetVertexCount();
    if (m_Marks.size() != static_cast<size_t>(std::max(count, 0))) {
        m_Marks.assign(static_cast<size_t>(count), SwfOutlineVertex());
        for (int k = 0; k < count; ++k) {
            m_Marks[static_cast<size_t>(k)].restart = m_pTween->IsVertexRestart(k) != 0;
            m_Marks[static_cast<size_t>(k)].curve = m_pTween->IsVertexSpline(k) != 0;
        }
    }
    outline.assign(m_Marks.begin(), m_Marks.end());
    // A model tween whose vertices do not turn moves each by the frame's one
    // fraction (CTweenShapeWV::GetAbsolutePoint): it is worked out once.
    const CTweenShapeWV* pMoving = typeid(*m_pTween) == typeid(CTweenShapeWV)
                                       ? static_cast<const CTweenShapeWV*>(m_pTween.get())
                                       : nullptr;
    if (pMoving && pMoving->IsRotating())
        pMoving = nullptr;
    const float fraction = pMoving ? pMoving->GetFraction(j) : 0.0f;
    for (int k = 0; k < count; ++k) {
        SwfOutlineVertex& v = outline[static_cast<size_t>(k)];
        float x, y;
        if (const CTweenVertex* pVertex = pMoving ? pMoving->GetTweenVertex(k) : nullptr) {
            x = pVertex->GetXAt(fraction) + pMoving->m_fStartX;
            y = pVertex->GetYAt(fraction) + pMoving->m_fStartY;
        } else {
            m_pTween->GetAbsolutePoint(k, j, x, y);
        }
        v.x = x;
        v.y = y;
        if (v.curve) {
            v.cx = m_pTween->GetAbsoluteControlX(k, j);
            v.cy = m_pTween->GetAbsoluteControlY(k, j);
        }
    }
    // The scaling transitions and the spins and rotations of the definition
    // turn and scale the outline about its centre, as the canvas paints it;
    // an enclosing group's about the group's.
    CShapeParent* pParent = m_pParent;
    if (count == 0 || !pParent
        || (pParent->GetTransitionCount() == 0 && pParent->GetSpinRotateCount() == 0 && !m_bGroupEffects))
        return;
    const float startX = m_pTween->GetAbsolutePointX(0, j) - m_pTween->GetPointX(0, j);
    const float startY = m_pTween->GetAbsolutePointY(0, j) - m_pTween->GetPointY(0, j);
    float s = 1.0f, sx = 1.0f, sy = 1.0f, k0 = 0.0f, k1 = 0.0f, x = startX, y = startY, dx = 0.0f, dy = 0.0f;
    m_pTween->GetTweenedTransform(&s, &sx, &sy, &k0, &k1, &x, &y, &dx, &dy, pParent, pParent->GetTransitionCount(), j,
                                  TRUE);
    if (s == 1.0f && sx == 1.0f && sy == 1.0f && k0 == 0.0f && k1 == 0.0f && dx == 0.0f && dy == 0.0f
        && x == startX && y == startY)
        return;
    const auto map = [&](double& px, double& py) {
        const double u = px - startX + dx, w = py - startY + dy;
        const double X = s * (sx * u + k1 * w) + x;
        py = s * (k0 * u + sy * w) + y;
        px = X;
    };
    for (SwfOutlineVertex& v : outline) {
        map(v.x, v.y);
        if (v.curve)
            map(v.cx, v.cy);
    }
}

double CModelTween::BorderWidthAt(int j) const { return m_pTween->GetScaledBorderThickness(j); }
COLORREF CModelTween::BorderColorAt(int j) const { return m_pTween->GetBorderColor(j); }
int CModelTween::BorderTransparencyAt(int j) const { return m_pTween->GetBorderTransparency(j); }

// The model blends the two key frames' gradients into one per tween frame
// (placement, bands and the fades of its ends); the end key frame itself
// shows the end shape's own.
BOOL CModelTween::GradientAt(int j, SwfGradient& gradient) const
{
    if (j <= GetTweenCount() && m_pTween->GetGradientCount() != 0)
        if (const CGradient* pGradient = m_pTween->GetGradient(j)) {
            QxFillGradient(*pGradient, gradient);
            return TRUE;
        }
    return CKeyFrameTween::GradientAt(j, gradient);
}
