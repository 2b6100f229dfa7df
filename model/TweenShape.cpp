#include "model/TweenShape.h"

#include "effects/EasingEqn.h"
#include "effects/Effect.h"
#include "model/Gradient.h"
#include "model/MotionPath.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

IMPLEMENT_DYNAMIC(CTweenShape, CObject)

namespace {

int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

COLORREF Pack(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// start + trunc((end - start) x f).
int Blend(int start, int end, float f)
{
    return start + static_cast<int>(static_cast<float>(end - start) * f);
}

bool IsUnset(int v) { return v == kTweenUnsetInt; }
bool IsUnset(float v) { return v == kTweenUnsetFloat; }

} // namespace

// ---------------------------------------------------------------------------
// Construction

CTweenShape::CTweenShape(CZivProjectFile* pDoc, int bAntiAlias, COLORREF background, ShapeByFrame* pStart, int n,
                         ShapeByFrame* pEnd, int paintOffsetX)
    : m_bAntiAlias(bAntiAlias),
      m_pFrameMarks(nullptr),
      m_pFrameMarks2(nullptr),
      m_nFrameMarkCount(0),
      m_nFrameMarkCount2(0),
      m_nEasingId(0),
      m_dStep(1.0 / (n + 1.0)),
      m_pEasing(nullptr),
      m_pMotionPath(nullptr),
      m_pDocument(QxProjectOf(pDoc)),
      m_bStartClosed(0),
      m_bFilled(0),
      m_bEndMissing(0),
      m_nTweenFrames(n),
      m_nBandCount(0),
      m_nPaintOffsetX(paintOffsetX),
      m_nTweenIndex(-1),
      m_nStartCentreX(kTweenUnsetInt), m_nEndCentreX(kTweenUnsetInt),
      m_nStartCentreY(kTweenUnsetInt), m_nEndCentreY(kTweenUnsetInt),
      m_nStartWidth(kTweenUnsetInt), m_nEndWidth(kTweenUnsetInt),
      m_nStartHeight(kTweenUnsetInt), m_nEndHeight(kTweenUnsetInt),
      m_nStartFade(kTweenUnsetInt), m_nEndFade(kTweenUnsetInt),
      m_nStartBorderFade(kTweenUnsetInt), m_nEndBorderFade(kTweenUnsetInt),
      m_fStartScale(kTweenUnsetFloat), m_fEndScale(kTweenUnsetFloat),
      m_fStartGroupScaleX(kTweenUnsetFloat), m_fEndGroupScaleX(kTweenUnsetFloat),
      m_fStartGroupScaleY(kTweenUnsetFloat), m_fEndGroupScaleY(kTweenUnsetFloat),
      m_fBodyRedStep(0.0f), m_fBodyGreenStep(0.0f), m_fBodyBlueStep(0.0f), m_fBodyTransparencyStep(0.0f),
      m_fBorderRedStep(0.0f), m_fBorderGreenStep(0.0f), m_fBorderBlueStep(0.0f),
      m_fBorderThicknessStep(0.0f), m_fBorderTransparencyStep(0.0f),
      m_fDeltaX(0.0f), m_fDeltaY(0.0f),
      m_fStartX(0.0f), m_fStartY(0.0f), m_fEndX(0.0f), m_fEndY(0.0f),
      m_pStartShape(pStart),
      m_pEndShape(pEnd ? pEnd : pStart),
      m_pShapeParent(pStart ? pStart->GetParentShape() : nullptr),
      m_pRotatingGroup(nullptr)
{
    if (m_pStartShape) {
        m_bStartClosed = m_pStartShape->IsClosed();
        m_bFilled = (m_pStartShape->IsFilled() || m_pEndShape->IsFilled()) ? 1 : 0;
    }
    TakeShapeValues(m_pStartShape, m_pEndShape);
    m_nBackgroundRed = Red(background);
    m_nBackgroundGreen = Green(background);
    m_nBackgroundBlue = Blue(background);
    // A negative count would leave no entry for the start key frame.
    const int entries = std::max(n + 1, 1);
    // Both tables in one block: the second follows the first.
    m_pFrameMarks = new int[2 * static_cast<size_t>(entries)]();
    m_pFrameMarks2 = m_pFrameMarks + entries;
    m_nFrameMarkCount = entries;
    m_nFrameMarkCount2 = entries;
}

CTweenShape::~CTweenShape()
{
    delete[] m_pFrameMarks;
}

void CTweenShape::TakeShapeValues(ShapeByFrame* pStart, ShapeByFrame* pEnd)
{
    if (!pStart)
        return;
    if (!pEnd)
        pEnd = pStart;
    m_crStartBody = pStart->GetBodyColor();
    m_crEndBody = pEnd->GetBodyColor();
    m_nStartBodyTransparency = pStart->GetBodyTransparency();
    m_nEndBodyTransparency = pEnd->GetBodyTransparency();
    m_nStartBorderTransparency = pStart->GetBorderTransparency();
    m_nEndBorderTransparency = pEnd->GetBorderTransparency();
    m_nStartBorderThickness = pStart->GetBorderThickness();
    m_nEndBorderThickness = pEnd->GetBorderThickness();
    m_fStartStrokeScale = pStart->GetStrokeScale();
    m_fEndStrokeScale = pEnd->GetStrokeScale();
    m_crStartBorder = pStart->GetBorderColor();
    m_crEndBorder = pEnd->GetBorderColor();
    m_nStartBodyRed = Red(m_crStartBody);
    m_nStartBodyGreen = Green(m_crStartBody);
    m_nStartBodyBlue = Blue(m_crStartBody);
    m_nEndBodyRed = Red(m_crEndBody);
    m_nEndBodyGreen = Green(m_crEndBody);
    m_nEndBodyBlue = Blue(m_crEndBody);
    m_nStartBorderRed = Red(m_crStartBorder);
    m_nStartBorderGreen = Green(m_crStartBorder);
    m_nStartBorderBlue = Blue(m_crStartBorder);
    m_nEndBorderRed = Red(m_crEndBorder);
    m_nEndBorderGreen = Green(m_crEndBorder);
    m_nEndBorderBlue = Blue(m_crEndBorder);
}

void CTweenShape::SetOverrides(const float* floats6, const int* ints12, const int* rectStart, const int* rectEnd)
{
    if (floats6) {
        m_fStartScale = floats6[0];
        m_fEndScale = floats6[1];
        m_fStartGroupScaleX = floats6[2];
        m_fEndGroupScaleX = floats6[3];
        m_fStartGroupScaleY = floats6[4];
        m_fEndGroupScaleY = floats6[5];
    }
    if (ints12) {
        int* fields[12] = {&m_nStartCentreX, &m_nEndCentreX, &m_nStartCentreY, &m_nEndCentreY,
                           &m_nStartWidth,   &m_nEndWidth,   &m_nStartHeight,  &m_nEndHeight,
                           &m_nStartFade,    &m_nEndFade,    &m_nStartBorderFade, &m_nEndBorderFade};
        for (int k = 0; k < 12; ++k)
            *fields[k] = ints12[k];
    }
    if (rectStart)
        m_rcStart = CRect(rectStart[0], rectStart[1], rectStart[2], rectStart[3]);
    if (rectEnd)
        m_rcEnd = CRect(rectEnd[0], rectEnd[1], rectEnd[2], rectEnd[3]);
}

// ---------------------------------------------------------------------------
// Virtual defaults

BOOL CTweenShape::IsMaskDefinition() const
{
    CShapeParent* p = m_pStartShape ? m_pStartShape->GetParentShape() : nullptr;
    return (p && p->IsMask() && !IsMask()) ? 1 : 0;
}

BOOL CTweenShape::HasMaskPartner() const
{
    return (m_pStartShape && m_pStartShape->HasMask()) ? 1 : 0;
}

BOOL CTweenShape::HasMovement() const
{
    return (m_fDeltaX != 0.0f || m_fDeltaY != 0.0f) ? 1 : 0;
}

int CTweenShape::GetCentreXAt(int i) const
{
    if (IsUnset(m_nStartCentreX) || IsUnset(m_nEndCentreX))
        return 0;
    return Blend(m_nStartCentreX, m_nEndCentreX, GetFraction(i));
}

int CTweenShape::GetCentreYAt(int i) const
{
    if (IsUnset(m_nStartCentreY) || IsUnset(m_nEndCentreY))
        return 0;
    return Blend(m_nStartCentreY, m_nEndCentreY, GetFraction(i));
}

int CTweenShape::GetWidthAt(int i) const
{
    if (IsUnset(m_nStartWidth) || IsUnset(m_nEndWidth))
        return 0;
    return Blend(m_nStartWidth, m_nEndWidth, GetFraction(i));
}

int CTweenShape::GetHeightAt(int i) const
{
    if (IsUnset(m_nStartHeight) || IsUnset(m_nEndHeight))
        return 0;
    return Blend(m_nStartHeight, m_nEndHeight, GetFraction(i));
}

float CTweenShape::GetOffsetXAt(int i) const
{
    return m_fDeltaX * GetFraction(i) + m_fStartX;
}

float CTweenShape::GetOffsetYAt(int i) const
{
    return m_fDeltaY * GetFraction(i) + m_fStartY;
}

void CTweenShape::AddGradient(CGradient* pGradient)
{
    delete pGradient;
}

COLORREF CTweenShape::GetBodyColor(int i) const
{
    const float fc = ClampedFraction(i);
    const bool filled = m_pStartShape && m_pStartShape->IsFilled();
    const int baseR = filled ? m_nStartBodyRed : m_nBackgroundRed;
    const int baseG = filled ? m_nStartBodyGreen : m_nBackgroundGreen;
    const int baseB = filled ? m_nStartBodyBlue : m_nBackgroundBlue;
    return Pack(static_cast<int>(fc * static_cast<float>(m_nEndBodyRed - m_nStartBodyRed)) + baseR,
                static_cast<int>(fc * static_cast<float>(m_nEndBodyGreen - m_nStartBodyGreen)) + baseG,
                static_cast<int>(fc * static_cast<float>(m_nEndBodyBlue - m_nStartBodyBlue)) + baseB);
}

// ---------------------------------------------------------------------------
// Timing

float CTweenShape::GetFraction(int i) const
{
    // The frame eased last: kept only from the equation's branch below.
    if (i == m_nEasedFrame && m_pEasing && m_pEasedBy == m_pEasing && (m_nEasingId != 0 || m_pMotionPath))
        return m_fEasedFraction;
    const float t = static_cast<float>(i * m_dStep);
    if (m_nEasingId == 0 && !m_pMotionPath)
        return t;
    if (m_nEasingId != 0 && !m_pEasing)
        return t;
    if (m_pEasing) {
        m_fEasedFraction = m_pEasing->Ease(t);
        m_nEasedFrame = i;
        m_pEasedBy = m_pEasing;
        return m_fEasedFraction;
    }
    if (m_pMotionPath)
        return static_cast<float>(m_pMotionPath->MapFraction(t));
    return t;
}

float CTweenShape::ClampedFraction(int i) const
{
    return std::clamp(GetFraction(i), 0.0f, 1.0f);
}

void CTweenShape::SetUpEasing()
{
    FillFrameMarks(0);
    FillFrameMarks2(0);
    m_nEasingId = m_pStartShape ? m_pStartShape->GetEasingId() : 0;
    const CZivProject* pProject = m_pDocument;
    m_pEasing = pProject ? pProject->FindEasingEquation(m_nEasingId) : nullptr;
    m_pMotionPath = m_pShapeParent ? m_pShapeParent->GetMotionPath() : nullptr;
}

int CTweenShape::RaiseByFade(int transparency, int fade)
{
    if (fade <= 0)
        return transparency;
    return std::clamp(transparency + (((255 - transparency) * fade) >> 8), 0, 255);
}

int CTweenShape::EffectFrame(int i) const
{
    return i;
}

void CTweenShape::AdjustTransparencies(int frame, int* body, int* border) const
{
    if (!m_pShapeParent)
        return;
    for (int k = 0; k < m_pShapeParent->GetTransitionCount(); ++k)
        if (CEffect* e = m_pShapeParent->GetTransition(k))
            e->AdjustColors(m_nTweenIndex, frame, m_pShapeParent->m_nTweenCount, m_nTweenFrames, body, border);
}

int CTweenShape::GetStartFade() const
{
    if (!IsUnset(m_nStartFade))
        return RaiseByFade(m_nStartBodyTransparency, m_nStartFade);
    int body = m_nStartBodyTransparency, border = 0;
    AdjustTransparencies(0, &body, &border);
    return body;
}

int CTweenShape::GetEndFade() const
{
    if (!IsUnset(m_nEndFade))
        return RaiseByFade(m_nEndBodyTransparency, m_nEndFade);
    int body = m_nEndBodyTransparency, border = 0;
    AdjustTransparencies(m_nTweenFrames + 1, &body, &border);
    return body;
}

int CTweenShape::GetStartBorderFade() const
{
    if (!IsUnset(m_nStartBorderFade))
        return RaiseByFade(m_nStartBorderTransparency, m_nStartBorderFade);
    int body = 0, border = m_nStartBorderTransparency;
    AdjustTransparencies(0, &body, &border);
    return border;
}

int CTweenShape::GetEndBorderFade() const
{
    if (!IsUnset(m_nEndBorderFade))
        return RaiseByFade(m_nEndBorderTransparency, m_nEndBorderFade);
    int body = 0, border = m_nEndBorderTransparency;
    AdjustTransparencies(m_nTweenFrames + 1, &body, &border);
    return border;
}

int CTweenShape::GetBodyTransparencyAt(int i) const
{
    if (m_bKeepCentres && m_nTransparencyFrame == i)
        return m_nKeptTransparency;
    const int transparency = BodyTransparencyAt(i);
    if (m_bKeepCentres) {
        m_nTransparencyFrame = i;
        m_nKeptTransparency = transparency;
    }
    return transparency;
}

int CTweenShape::BodyTransparencyAt(int i) const { return BodyTransparencyAt(i, GetFraction(i)); }

int CTweenShape::BodyTransparencyAt(int i, float f) const
{
    int base = Blend(m_nStartBodyTransparency, m_nEndBodyTransparency, f);
    if (IsUnset(m_nStartFade) || IsUnset(m_nEndFade)) {
        int border = 0;
        AdjustTransparencies(EffectFrame(i), &base, &border);
        return base;
    }
    const int fade = Blend(m_nStartFade, m_nEndFade, f);
    if (m_nStartFade > 0)
        base = RaiseByFade(base, fade);
    return base;
}

int CTweenShape::GetBorderTransparencyAt(int i) const
{
    const float f = GetFraction(i);
    int base = Blend(m_nStartBorderTransparency, m_nEndBorderTransparency, f);
    if (IsUnset(m_nStartBorderFade) || IsUnset(m_nEndBorderFade)) {
        int body = 0;
        AdjustTransparencies(EffectFrame(i), &body, &base);
        return base;
    }
    const int fade = Blend(m_nStartBorderFade, m_nEndBorderFade, f);
    if (m_nStartBorderFade > 0)
        base = RaiseByFade(base, fade);
    return base;
}

float CTweenShape::TransitionScale(int frame) const
{
    float v = 1.0f;
    if (!m_pShapeParent)
        return v;
    for (int k = 0; k < m_pShapeParent->GetTransitionCount(); ++k)
        if (CEffect* e = m_pShapeParent->GetTransition(k))
            e->AdjustScale(m_nTweenIndex, frame, m_pShapeParent->m_nTweenCount, m_nTweenFrames, &v);
    return v;
}

float CTweenShape::GetStartScale() const
{
    return IsUnset(m_fStartScale) ? TransitionScale(0) : m_fStartScale;
}

float CTweenShape::GetEndScale() const
{
    return IsUnset(m_fEndScale) ? TransitionScale(m_nTweenFrames + 1) : m_fEndScale;
}

float CTweenShape::GetTweenedScale(int i) const
{
    if (IsUnset(m_fStartScale) || IsUnset(m_fEndScale))
        return TransitionScale(i);
    return m_fStartScale + (m_fEndScale - m_fStartScale) * GetFraction(i);
}

float CTweenShape::SpinRotateTerm(CShapeParent* pParent, int which, int f, int count) const
{
    float spin = 1.0f, rotate = 1.0f, skew = 0.0f;
    for (int k = 0; k < pParent->GetSpinRotateCount(); ++k) {
        CEffect* e = pParent->GetSpinRotate(k);
        if (!e)
            continue;
        float* acc = e->IsSpin() ? &spin : (e->IsRotate() ? &rotate : nullptr);
        if (acc) {
            if (which == 0 || which == 2)
                e->AdjustScaleX(m_nTweenIndex, f, count, m_nTweenFrames, acc);
            else
                e->AdjustScaleY(m_nTweenIndex, f, count, m_nTweenFrames, acc);
        }
        if (which == 2)
            e->AdjustSkew0(m_nTweenIndex, f, count, m_nTweenFrames, &skew);
        else if (which == 3)
            e->AdjustSkew1(m_nTweenIndex, f, count, m_nTweenFrames, &skew);
    }
    if (which < 2)
        return spin * rotate;
    return skew * spin;
}

void CTweenShape::SpinRotateTerms(int f, float terms[4]) const
{
    CShapeParent* pParent = m_pRotatingGroup ? m_pRotatingGroup : m_pShapeParent;
    terms[0] = terms[1] = 1.0f;
    terms[2] = terms[3] = 0.0f;
    if (!pParent)
        return;
    const int count = pParent->m_nTweenCount;
    float spinX = 1.0f, rotateX = 1.0f, spinY = 1.0f, rotateY = 1.0f, skew0 = 0.0f, skew1 = 0.0f;
    for (int k = 0; k < pParent->GetSpinRotateCount(); ++k) {
        CEffect* e = pParent->GetSpinRotate(k);
        if (!e)
            continue;
        const BOOL bSpin = e->IsSpin();
        if (bSpin || e->IsRotate()) {
            e->AdjustScaleX(m_nTweenIndex, f, count, m_nTweenFrames, bSpin ? &spinX : &rotateX);
            e->AdjustScaleY(m_nTweenIndex, f, count, m_nTweenFrames, bSpin ? &spinY : &rotateY);
        }
        e->AdjustSkew0(m_nTweenIndex, f, count, m_nTweenFrames, &skew0);
        e->AdjustSkew1(m_nTweenIndex, f, count, m_nTweenFrames, &skew1);
    }
    terms[0] = spinX * rotateX;
    terms[1] = spinY * rotateY;
    terms[2] = skew0 * spinX;
    terms[3] = skew1 * spinY;
}

const float* CTweenShape::KeptSpinRotateTerms(int f) const
{
    if (m_nTermsFrame != f) {
        SpinRotateTerms(f, m_fTerms);
        m_nTermsFrame = f;
    }
    return m_fTerms;
}

float CTweenShape::ScaleXAtFrame(int f) const
{
    if (m_bKeepCentres)
        return KeptSpinRotateTerms(f)[0];
    if (m_pRotatingGroup)
        return GetGroupScaleXAt(f);
    return m_pShapeParent ? SpinRotateTerm(m_pShapeParent, 0, f, m_pShapeParent->m_nTweenCount) : 1.0f;
}

float CTweenShape::ScaleYAtFrame(int f) const
{
    if (m_bKeepCentres)
        return KeptSpinRotateTerms(f)[1];
    if (m_pRotatingGroup)
        return GetGroupScaleYAt(f);
    return m_pShapeParent ? SpinRotateTerm(m_pShapeParent, 1, f, m_pShapeParent->m_nTweenCount) : 1.0f;
}

float CTweenShape::Skew0AtFrame(int f) const
{
    if (m_bKeepCentres)
        return KeptSpinRotateTerms(f)[2];
    if (m_pRotatingGroup)
        return GetGroupRotateSkew0At(f);
    return m_pShapeParent ? SpinRotateTerm(m_pShapeParent, 2, f, m_pShapeParent->m_nTweenCount) : 0.0f;
}

float CTweenShape::Skew1AtFrame(int f) const
{
    if (m_bKeepCentres)
        return KeptSpinRotateTerms(f)[3];
    if (m_pRotatingGroup)
        return GetGroupRotateSkew1At(f);
    return m_pShapeParent ? SpinRotateTerm(m_pShapeParent, 3, f, m_pShapeParent->m_nTweenCount) : 0.0f;
}

float CTweenShape::GetGroupScaleXAt(int f) const
{
    return m_pRotatingGroup ? SpinRotateTerm(m_pRotatingGroup, 0, f, m_pRotatingGroup->m_nTweenCount)
                            : kTweenUnsetFloat;
}

float CTweenShape::GetGroupScaleYAt(int f) const
{
    return m_pRotatingGroup ? SpinRotateTerm(m_pRotatingGroup, 1, f, m_pRotatingGroup->m_nTweenCount)
                            : kTweenUnsetFloat;
}

float CTweenShape::GetGroupRotateSkew0At(int f) const
{
    return m_pRotatingGroup ? SpinRotateTerm(m_pRotatingGroup, 2, f, m_pRotatingGroup->m_nTweenCount)
                            : kTweenUnsetFloat;
}

float CTweenShape::GetGroupRotateSkew1At(int f) const
{
    return m_pRotatingGroup ? SpinRotateTerm(m_pRotatingGroup, 3, f, m_pRotatingGroup->m_nTweenCount)
                            : kTweenUnsetFloat;
}

CPoint CTweenShape::BoundsCentre(int i)
{
    if (m_bKeepCentres && m_nCentreFrame == i)
        return m_ptCentre;
    CRect rect(0, 0, 0, 0);
    GetBounds(rect, CPoint(0, 0), 1.0f, i);
    const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    if (m_bKeepCentres) {
        m_nCentreFrame = i;
        m_ptCentre = centre;
    }
    return centre;
}

void CTweenShape::GetTweenedTransform(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1,
                                      float* x, float* y, float* offsetX, float* offsetY, CShapeParent* pParent,
                                      int transitionCount, int i, BOOL keepScaled)
{
    const float f = GetFraction(i);
    if (IsUnset(m_fStartScale) || IsUnset(m_fEndScale)) {
        if (pParent) {
            const int count = std::min(transitionCount, pParent->GetTransitionCount());
            for (int k = 0; k < count; ++k)
                if (CEffect* e = pParent->GetTransition(k))
                    e->AdjustScale(m_nTweenIndex, i, pParent->m_nTweenCount, m_nTweenFrames, scale);
        }
    } else {
        *scale = m_fStartScale + (m_fEndScale - m_fStartScale) * f;
    }
    *scaleX = GetScaleXAt(i);
    *scaleY = GetScaleYAt(i);
    *skew0 = GetRotateSkew0At(i);
    *skew1 = GetRotateSkew1At(i);
    const BOOL bRotate = HasRotateEffect() || HasRotatingGroup();
    if (!bRotate && *scale == 1.0f && *scaleX == 1.0f && *scaleY == 1.0f && *skew0 == 0.0f && *skew1 == 0.0f)
        return;
    CPoint centre;
    if (IsUnset(m_nStartCentreX) || IsUnset(m_nStartCentreY) || IsUnset(m_nEndCentreX) || IsUnset(m_nEndCentreY))
        centre = BoundsCentre(i);
    else
        centre = CPoint(GetCentreXAt(i), GetCentreYAt(i));
    const float sx = *scale * *scaleX;
    const float sy = *scale * *scaleY;
    const float cx = static_cast<float>(centre.x), cy = static_cast<float>(centre.y);
    if (bRotate) {
        *offsetX = *x - cx;
        *offsetY = *y - cy;
        *x = cx;
        *y = cy;
    } else {
        *x = *x * sx + cx * (1.0f - sx);
        *y = *y * sy + cy * (1.0f - sy);
    }
    if (!keepScaled) {
        if (*scale < 0.01f)
            *scale = 0.01f;
        *x *= 1.0f / *scale;
        *y *= 1.0f / *scale;
    }
}

void CTweenShape::GetTweenedSize(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1, int* width,
                                 int* height, CShapeParent* pParent, int transitionCount, int i)
{
    const float f = GetFraction(i);
    if (IsUnset(m_fStartScale) || IsUnset(m_fEndScale)) {
        if (pParent) {
            const int count = std::min(transitionCount, pParent->GetTransitionCount());
            for (int k = 0; k < count; ++k)
                if (CEffect* e = pParent->GetTransition(k))
                    e->AdjustScale(m_nTweenIndex, i, pParent->m_nTweenCount, m_nTweenFrames, scale);
        }
    } else {
        *scale = m_fStartScale + (m_fEndScale - m_fStartScale) * f;
    }
    *scaleX = GetScaleXAt(i);
    *scaleY = GetScaleYAt(i);
    *skew0 = GetRotateSkew0At(i);
    *skew1 = GetRotateSkew1At(i);
    if (!HasRotateEffect() && !HasRotatingGroup() && *scale == 1.0f && *scaleX == 1.0f && *scaleY == 1.0f &&
        *skew0 == 0.0f && *skew1 == 0.0f)
        return;
    if (IsUnset(m_nStartWidth) || IsUnset(m_nStartHeight) || IsUnset(m_nEndWidth) || IsUnset(m_nEndHeight)) {
        CRect rect(0, 0, 0, 0);
        GetBounds(rect, CPoint(0, 0), 1.0f, i);
        *width = rect.Width();
        *height = rect.Height();
    } else {
        *width = GetWidthAt(i);
        *height = GetHeightAt(i);
    }
}

void CTweenShape::GetTweenedRect(float* scale, float* scaleX, float* scaleY, float* skew0, float* skew1, int* rect,
                                 CShapeParent* pParent, int transitionCount, int i)
{
    const float f = GetFraction(i);
    if (IsUnset(m_fStartScale) || IsUnset(m_fEndScale)) {
        if (pParent) {
            const int count = std::min(transitionCount, pParent->GetTransitionCount());
            for (int k = 0; k < count; ++k)
                if (CEffect* e = pParent->GetTransition(k))
                    e->AdjustScale(m_nTweenIndex, i, pParent->m_nTweenCount, m_nTweenFrames, scale);
        }
    } else {
        *scale = m_fStartScale + (m_fEndScale - m_fStartScale) * f;
    }
    *scaleX = GetScaleXAt(i);
    *scaleY = GetScaleYAt(i);
    *skew0 = GetRotateSkew0At(i);
    *skew1 = GetRotateSkew1At(i);
    if (!HasRotateEffect() && !HasRotatingGroup() && *scale == 1.0f && *scaleX == 1.0f && *scaleY == 1.0f &&
        *skew0 == 0.0f && *skew1 == 0.0f)
        return;
    CRect r = m_rcStart;
    if (IsUnset(m_nStartCentreX) || IsUnset(m_nStartCentreY) || IsUnset(m_nEndCentreX) || IsUnset(m_nEndCentreY)) {
        r.SetRect(0, 0, 0, 0);
        GetBounds(r, CPoint(0, 0), 1.0f, i);
    }
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
}

BOOL CTweenShape::HasRotateEffect() const
{
    return (m_pShapeParent && m_pShapeParent->HasRotateEffect()) ? 1 : 0;
}

BOOL CTweenShape::HasMotionScript() const
{
    if (!m_pShapeParent || m_pShapeParent->m_bEffectsSuppressed)
        return 0;
    return m_pShapeParent->HasMotionScriptFlag() ? 1 : 0;
}

BOOL CTweenShape::Has3dEffect() const
{
    if (!m_pShapeParent || m_pShapeParent->m_bEffectsSuppressed)
        return 0;
    return m_pShapeParent->Has3dEffectFlag() ? 1 : 0;
}

BOOL CTweenShape::HasFilter() const
{
    if (!m_pShapeParent || m_pShapeParent->m_bEffectsSuppressed)
        return 0;
    return m_pShapeParent->HasFilterFlag() ? 1 : 0;
}

BOOL CTweenShape::HasFilterV10() const
{
    if (!m_pShapeParent || m_pShapeParent->m_bEffectsSuppressed)
        return 0;
    return m_pShapeParent->HasFilterV10Flag() ? 1 : 0;
}

BOOL CTweenShape::ColorChanges() const
{
    return (m_crStartBody == m_crEndBody && GetStartFade() == GetEndFade()) ? 0 : 1;
}

BOOL CTweenShape::HasAnimatedFilter() const
{
    if (!m_pShapeParent || !m_pShapeParent->HasFilterFlag())
        return 0;
    for (int k = 0; k < m_pShapeParent->GetFilterEffectCount(); ++k)
        if (CEffect* e = m_pShapeParent->GetFilterEffect(k); e && e->IsAnimated())
            return 1;
    return 0;
}

float CTweenShape::AngleDifference(float a, float b)
{
    const float d = a - b;
    if (d > 3.1415927f)
        return d - 6.2831855f;
    if (d < -3.1415927f)
        return d + 6.2831855f;
    return d;
}

float CTweenShape::PlaceAngleInQuadrant(float x, float y, float angle)
{
    const float q1 = std::bit_cast<float>(std::uint32_t{0x3FC90CF5u});
    const float q2 = 3.1415927f;
    const float q3 = std::bit_cast<float>(std::uint32_t{0x4096CB2Bu});
    const float q4 = 6.2831855f;
    const float halfPi = 1.5707964f;
    const float threeHalfPi = 4.712389f;
    if (angle < 0.0f)
        angle += q4;
    else if (angle > q4)
        angle -= q4;
    if (x < 0.0f) {
        // atan(y / x) points into the right half-plane, half a turn away from
        // a point left of the y axis. That holds on the x axis itself (y = 0,
        // a half turn) and next to the quadrants' edges too, where y / x is so
        // small that adding a turn rounds to a whole turn, or so steep that the
        // angle passes the quarter turn.
        if (angle <= halfPi)
            angle += q2;
        else if (angle >= threeHalfPi)
            angle -= q2;
    } else if (x > 0.0f && y > 0.0f) {
        if (angle >= q2 && angle < q3)
            angle -= q2;
    } else if (x > 0.0f && y < 0.0f) {
        if (angle >= q1 && angle < q2)
            angle += q2;
    }
    return angle;
}

float CTweenShape::MatrixAngle(float a, float b)
{
    if (std::fabs(a) > 0.001f)
        return PlaceAngleInQuadrant(a, b, std::atan(b / a));
    return b > 0.0f ? std::bit_cast<float>(std::uint32_t{0x3FC90FD8u})
                    : std::bit_cast<float>(std::uint32_t{0x4096CBE2u});
}

void CTweenShape::TurnMatrix(const float start[4], float startAngle, const float end[4], float endAngle, float f,
                             float out[4])
{
    // The scales along a matrix's own turned axes: the length of its first
    // column, and the share of its second column on the turned y axis
    // (negative for a mirrored matrix).
    auto scales = [](const float m[4], float& scaleX, float& scaleY) {
        const float angle = MatrixAngle(m[0], m[2]);
        scaleX = std::hypot(m[0], m[2]);
        scaleY = m[1] * std::cos(angle) - m[3] * std::sin(angle);
    };
    float startX, startY, endX, endY;
    scales(start, startX, startY);
    scales(end, endX, endY);
    const float theta = startAngle + f * AngleDifference(endAngle, startAngle);
    const float scaleX = startX + f * (endX - startX);
    const float scaleY = startY + f * (endY - startY);
    const float cosine = std::cos(theta);
    const float sine = std::sin(theta);
    out[0] = scaleX * cosine;
    out[1] = scaleY * cosine;
    out[2] = scaleX * sine;
    out[3] = -scaleY * sine;
}

// ---------------------------------------------------------------------------
// Colours, transparencies and thickness

float CTweenShape::GetBodyRedChange(int i) const
{
    return static_cast<float>(m_nEndBodyRed - m_nStartBodyRed) * ClampedFraction(i);
}

float CTweenShape::GetBodyGreenChange(int i) const
{
    return static_cast<float>(m_nEndBodyGreen - m_nStartBodyGreen) * ClampedFraction(i);
}

float CTweenShape::GetBodyBlueChange(int i) const
{
    return static_cast<float>(m_nEndBodyBlue - m_nStartBodyBlue) * ClampedFraction(i);
}

float CTweenShape::GetFadeChange(int i) const
{
    return static_cast<float>(GetEndFade() - GetStartFade()) * ClampedFraction(i);
}

int CTweenShape::GetBodyRed(int i) const { return Blend(m_nStartBodyRed, m_nEndBodyRed, ClampedFraction(i)); }
int CTweenShape::GetBodyGreen(int i) const { return Blend(m_nStartBodyGreen, m_nEndBodyGreen, ClampedFraction(i)); }
int CTweenShape::GetBodyBlue(int i) const { return Blend(m_nStartBodyBlue, m_nEndBodyBlue, ClampedFraction(i)); }

COLORREF CTweenShape::GetBorderColor(int i) const { return BorderColorAt(ClampedFraction(i)); }

COLORREF CTweenShape::BorderColorAt(float fc) const
{
    return Pack(static_cast<int>(fc * static_cast<float>(m_nEndBorderRed - m_nStartBorderRed)) + m_nStartBorderRed,
                static_cast<int>(fc * static_cast<float>(m_nEndBorderGreen - m_nStartBorderGreen)) +
                    m_nStartBorderGreen,
                static_cast<int>(fc * static_cast<float>(m_nEndBorderBlue - m_nStartBorderBlue)) +
                    m_nStartBorderBlue);
}

int CTweenShape::GetBodyTransparency(int i) const
{
    return Blend(m_nStartBodyTransparency, m_nEndBodyTransparency, ClampedFraction(i));
}

int CTweenShape::GetBorderTransparency(int i) const { return BorderTransparencyAt(ClampedFraction(i)); }

int CTweenShape::BorderTransparencyAt(float fc) const
{
    return Blend(m_nStartBorderTransparency, m_nEndBorderTransparency, fc);
}

int CTweenShape::GetBorderThickness(int i) const
{
    return Blend(m_nStartBorderThickness, m_nEndBorderThickness, ClampedFraction(i));
}

void CTweenShape::ApplyPaintAt(ShapeByFrame* pShape, int i) const
{
    pShape->SetBodyColor(GetBodyColor(i));
    pShape->SetBorderColor(GetBorderColor(i));
    pShape->SetBorderThickness(GetBorderThickness(i));
    pShape->SetBodyTransparency(GetBodyTransparency(i));
    pShape->SetBorderTransparency(GetBorderTransparency(i));
}

float CTweenShape::GetStartScaledBorderThickness() const
{
    return static_cast<float>(m_nStartBorderThickness) * m_fStartStrokeScale;
}

float CTweenShape::GetEndScaledBorderThickness() const
{
    return static_cast<float>(m_nEndBorderThickness) * m_fEndStrokeScale;
}

float CTweenShape::GetScaledBorderThickness(int i) const { return ScaledBorderThicknessAt(ClampedFraction(i)); }

float CTweenShape::ScaledBorderThicknessAt(float fc) const
{
    const float t0 = GetStartScaledBorderThickness();
    const float t1 = GetEndScaledBorderThickness();
    return t0 + fc * (t1 - t0);
}

void CTweenShape::GetFramePaints(int count, FramePaint* paints) const
{
    for (int i = 0; i < count; ++i) {
        const float f = GetFraction(i);
        const float fc = std::clamp(f, 0.0f, 1.0f);
        FramePaint& paint = paints[i];
        paint.body = GetBodyColor(i);
        paint.bodyTransparency = BodyTransparencyAt(i, f);
        paint.border = BorderColorAt(fc);
        paint.borderTransparency = BorderTransparencyAt(fc);
        paint.borderThickness = ScaledBorderThicknessAt(fc);
    }
}

void CTweenShape::ComputeSteps(int frames, BOOL bStartFilled, BOOL bEndFilled)
{
    const float s = 1.0f / static_cast<float>(frames + 1);
    auto bodyStep = [&](int start, int end, int background) {
        if (bStartFilled && bEndFilled)
            return s * static_cast<float>(end - start);
        if (bStartFilled)
            return s * static_cast<float>(background - start);
        if (bEndFilled)
            return s * static_cast<float>(end - background);
        return 0.0f;
    };
    m_fBodyRedStep = bodyStep(m_nStartBodyRed, m_nEndBodyRed, m_nBackgroundRed);
    m_fBodyGreenStep = bodyStep(m_nStartBodyGreen, m_nEndBodyGreen, m_nBackgroundGreen);
    m_fBodyBlueStep = bodyStep(m_nStartBodyBlue, m_nEndBodyBlue, m_nBackgroundBlue);
    m_fBorderRedStep = s * static_cast<float>(m_nEndBorderRed - m_nStartBorderRed);
    m_fBorderGreenStep = s * static_cast<float>(m_nEndBorderGreen - m_nStartBorderGreen);
    m_fBorderBlueStep = s * static_cast<float>(m_nEndBorderBlue - m_nStartBorderBlue);
    m_fBodyTransparencyStep = s * static_cast<float>(GetEndFade() - GetStartFade());
    m_fBorderTransparencyStep = s * static_cast<float>(GetEndBorderFade() - GetStartBorderFade());
    m_fBorderThicknessStep = s * static_cast<float>(m_nEndBorderThickness - m_nStartBorderThickness);
}

// ---------------------------------------------------------------------------
// Frame tables

int CTweenShape::GetFrameMark(int frame) const
{
    return (frame >= 0 && frame < m_nFrameMarkCount) ? m_pFrameMarks[frame] : 0;
}

void CTweenShape::SetFrameMark(int frame, int value)
{
    if (frame >= 0 && frame < m_nFrameMarkCount)
        m_pFrameMarks[frame] = value;
}

void CTweenShape::FillFrameMarks(int value)
{
    std::fill(m_pFrameMarks, m_pFrameMarks + m_nFrameMarkCount, value);
}

int CTweenShape::GetFrameMark2(int frame) const
{
    return (frame >= 0 && frame < m_nFrameMarkCount2) ? m_pFrameMarks2[frame] : 0;
}

void CTweenShape::SetFrameMark2(int frame, int value)
{
    if (frame >= 0 && frame < m_nFrameMarkCount2)
        m_pFrameMarks2[frame] = value;
}

void CTweenShape::FillFrameMarks2(int value)
{
    std::fill(m_pFrameMarks2, m_pFrameMarks2 + m_nFrameMarkCount2, value);
}
