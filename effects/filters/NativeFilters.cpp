#include "effects/filters/NativeFilters.h"

#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"

IMPLEMENT_DYNAMIC(CBlurredFilter, CFilterEffectV8)
IMPLEMENT_DYNAMIC(CDropShadowFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CBlurFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CGlowFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CBevelFilter, CBlurredFilter)

namespace {

// Display names.
constexpr UINT kDropShadowName = 992, kBlurName = 33230, kGlowName = 33229, kBevelName = 33228;
constexpr int kMaxColor = 0xFFFFFF;

} // namespace

// ---------------------------------------------------------------------------
// The blur extents and quality the four share

void CBlurredFilter::AddBlurRows()
{
    AddSpreadIntegerParameter(m_nBlurX, QxFilterRows::kBlurX, 0, 255, m_strBlurXSpread);
    AddSpreadIntegerParameter(m_nBlurY, QxFilterRows::kBlurY, 0, 255, m_strBlurYSpread);
}

void CBlurredFilter::ReadBlurRows(CMotionScriptParmList* pList)
{
    ReadSpreadIntegerParameter(pList, &m_nBlurX, QxFilterRows::kBlurX, &m_strBlurXSpread);
    ReadSpreadIntegerParameter(pList, &m_nBlurY, QxFilterRows::kBlurY, &m_strBlurYSpread);
}

void CBlurredFilter::CopyBlurTo(CBlurredFilter& other) const
{
    other.m_nBlurX = m_nBlurX;
    other.m_nBlurY = m_nBlurY;
    other.m_nQuality = m_nQuality;
    other.m_strBlurXSpread = m_strBlurXSpread;
    other.m_strBlurYSpread = m_strBlurYSpread;
}

// ---------------------------------------------------------------------------
// Drop shadow

BOOL CDropShadowFilter::IsAnimated() const
{
    for (const CString* p : {&m_strAlphaSpread, &m_strAngleSpread, &m_strBlurXSpread, &m_strBlurYSpread,
                             &m_strDistanceSpread})
        if (IsSpreadAnimated(*p))
            return 1;
    return 0;
}

CEffect* CDropShadowFilter::Clone() const
{
    auto* pCopy = new CDropShadowFilter;
    CopyTo(pCopy);
    return pCopy;
}

void CDropShadowFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CDropShadowFilter*>(pOther);
    if (!p)
        return;
    CopyBlurTo(*p);
    p->m_nColor = m_nColor;
    p->m_nAlpha = m_nAlpha;
    p->m_nAngle = m_nAngle;
    p->m_nDistance = m_nDistance;
    p->m_nStrength = m_nStrength;
    p->m_nObjectArea = m_nObjectArea;
    p->m_nKnockout = m_nKnockout;
    p->m_nHideObject = m_nHideObject;
    p->m_strAlphaSpread = m_strAlphaSpread;
    p->m_strAngleSpread = m_strAngleSpread;
    p->m_strDistanceSpread = m_strDistanceSpread;
}

void CDropShadowFilter::GetDescription(CString& text) const { LoadName(kDropShadowName, text, FALSE); }
void CDropShadowFilter::GetShortName(CString& text) const { LoadName(kDropShadowName, text, TRUE); }

int CDropShadowFilter::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$dsf$");
    CFilterEffectV8::Save(out, pDoc);
    out.Item("$al$", m_nAlpha);
    out.Item("$an$", m_nAngle);
    out.Item("$bx$", m_nBlurX);
    out.Item("$by$", m_nBlurY);
    out.Item("$di$", m_nDistance);
    out.Item("$st$", m_nStrength);
    out.Item("$ho$", m_nHideObject);
    out.Item("$in$", m_nObjectArea);
    out.Item("$kn$", m_nKnockout);
    out.Item("$qu$", m_nQuality);
    out.Item("$co$", m_nColor);
    out.Item("$als$", m_strAlphaSpread);
    out.Item("$ans$", m_strAngleSpread);
    out.Item("$bxs$", m_strBlurXSpread);
    out.Item("$bys$", m_strBlurYSpread);
    out.Item("$dis$", m_strDistanceSpread);
    return 1;
}

int CDropShadowFilter::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CDropShadowFilter";
    return ReadClampedItem(in, line, "$al$", m_nAlpha, 0, 255) && ReadClampedItem(in, line, "$an$", m_nAngle, -360, 360)
        && ReadClampedItem(in, line, "$bx$", m_nBlurX, 0, 255) && ReadClampedItem(in, line, "$by$", m_nBlurY, 0, 255)
        && ReadClampedItem(in, line, "$di$", m_nDistance, -255, 255)
        && ReadClampedItem(in, line, "$st$", m_nStrength, 0, 1000)
        && ReadClampedItem(in, line, "$ho$", m_nHideObject, 0, 1)
        && ReadClampedItem(in, line, "$in$", m_nObjectArea, 0, 1)
        && ReadClampedItem(in, line, "$kn$", m_nKnockout, 0, 1) && ReadClampedItem(in, line, "$qu$", m_nQuality, 0, 2)
        && ReadClampedItem(in, line, "$co$", m_nColor, 0, kMaxColor)
        && ReadSpreadItem(in, line, "$als$", m_strAlphaSpread) && ReadSpreadItem(in, line, "$ans$", m_strAngleSpread)
        && ReadSpreadItem(in, line, "$bxs$", m_strBlurXSpread) && ReadSpreadItem(in, line, "$bys$", m_strBlurYSpread)
        && ReadSpreadItem(in, line, "$dis$", m_strDistanceSpread);
}

void CDropShadowFilter::BuildParameters()
{
    AddSpreadIntegerParameter(m_nAngle, QxFilterRows::kAngle, -360, 360, m_strAngleSpread);
    AddBlurRows();
    AddSpreadIntegerParameter(m_nDistance, QxFilterRows::kDistance, -255, 255, m_strDistanceSpread);
    AddSpreadIntegerParameter(m_nAlpha, QxFilterRows::kAlpha, 0, 255, m_strAlphaSpread);
    AddColorParameter(m_nColor, QxFilterRows::kColor);
    AddIntegerParameter(m_nStrength, QxFilterRows::kStrength, 0, 1000);
    AddInnerOuterParameter(m_nObjectArea, QxFilterRows::kObjectArea);
    AddQualityParameter(m_nQuality, QxFilterRows::kQuality);
    AddYesNoParameter(m_nKnockout, QxFilterRows::kKnockout);
    AddYesNoParameter(m_nHideObject, QxFilterRows::kHideObject);
}

void CDropShadowFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadSpreadIntegerParameter(pList, &m_nAngle, QxFilterRows::kAngle, &m_strAngleSpread);
    ReadBlurRows(pList);
    ReadSpreadIntegerParameter(pList, &m_nDistance, QxFilterRows::kDistance, &m_strDistanceSpread);
    ReadSpreadIntegerParameter(pList, &m_nAlpha, QxFilterRows::kAlpha, &m_strAlphaSpread);
    ReadColorParameter(pList, &m_nColor, QxFilterRows::kColor);
    ReadIntegerParameter(pList, &m_nStrength, QxFilterRows::kStrength);
    ReadChoiceParameter(pList, &m_nObjectArea, QxFilterRows::kObjectArea);
    ReadChoiceParameter(pList, &m_nQuality, QxFilterRows::kQuality);
    ReadChoiceParameter(pList, &m_nKnockout, QxFilterRows::kKnockout);
    ReadChoiceParameter(pList, &m_nHideObject, QxFilterRows::kHideObject);
}

SwfFilter CDropShadowFilter::MakeSwfFilter(float t) const
{
    SwfDropShadowFilter r;
    r.color = AnimatedColor(m_nColor, m_nAlpha, m_strAlphaSpread, t);
    r.shadow = ShadowAt({m_nBlurX, m_strBlurXSpread}, {m_nBlurY, m_strBlurYSpread}, {m_nAngle, m_strAngleSpread},
                        {m_nDistance, m_strDistanceSpread}, m_nStrength, t);
    // A hidden object leaves only its shadow: the source is not composited.
    r.shadow.flags = {m_nObjectArea == 0, m_nKnockout != 0, m_nHideObject == 0, m_nQuality + 1};
    return r;
}

// ---------------------------------------------------------------------------
// Blur

BOOL CBlurFilter::IsAnimated() const
{
    return IsSpreadAnimated(m_strBlurXSpread) || IsSpreadAnimated(m_strBlurYSpread);
}

CEffect* CBlurFilter::Clone() const
{
    auto* pCopy = new CBlurFilter;
    CopyTo(pCopy);
    return pCopy;
}

void CBlurFilter::CopyTo(CEffect* pOther) const
{
    if (auto* p = dynamic_cast<CBlurFilter*>(pOther))
        CopyBlurTo(*p);
}

void CBlurFilter::GetDescription(CString& text) const { LoadName(kBlurName, text, FALSE); }
void CBlurFilter::GetShortName(CString& text) const { LoadName(kBlurName, text, TRUE); }

int CBlurFilter::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$blr$");
    CFilterEffectV8::Save(out, pDoc);
    out.Item("$bx$", m_nBlurX);
    out.Item("$by$", m_nBlurY);
    out.Item("$qu$", m_nQuality);
    out.Item("$bxs$", m_strBlurXSpread);
    out.Item("$bys$", m_strBlurYSpread);
    return 1;
}

int CBlurFilter::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CBlurFilter";
    return ReadClampedItem(in, line, "$bx$", m_nBlurX, 0, 255) && ReadClampedItem(in, line, "$by$", m_nBlurY, 0, 255)
        && ReadClampedItem(in, line, "$qu$", m_nQuality, 0, 2)
        && ReadSpreadItem(in, line, "$bxs$", m_strBlurXSpread) && ReadSpreadItem(in, line, "$bys$", m_strBlurYSpread);
}

void CBlurFilter::BuildParameters()
{
    AddBlurRows();
    AddQualityParameter(m_nQuality, QxFilterRows::kQuality);
}

void CBlurFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadBlurRows(pList);
    ReadChoiceParameter(pList, &m_nQuality, QxFilterRows::kQuality);
}

SwfFilter CBlurFilter::MakeSwfFilter(float t) const
{
    return SwfBlurFilter{BlurXAt(t), BlurYAt(t), m_nQuality + 1};
}

// ---------------------------------------------------------------------------
// Glow

BOOL CGlowFilter::IsAnimated() const
{
    return IsSpreadAnimated(m_strAlphaSpread) || IsSpreadAnimated(m_strBlurXSpread)
        || IsSpreadAnimated(m_strBlurYSpread);
}

CEffect* CGlowFilter::Clone() const
{
    auto* pCopy = new CGlowFilter;
    CopyTo(pCopy);
    return pCopy;
}

void CGlowFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CGlowFilter*>(pOther);
    if (!p)
        return;
    CopyBlurTo(*p);
    p->m_nColor = m_nColor;
    p->m_nAlpha = m_nAlpha;
    p->m_nStrength = m_nStrength;
    p->m_nObjectArea = m_nObjectArea;
    p->m_nKnockout = m_nKnockout;
    p->m_strAlphaSpread = m_strAlphaSpread;
}

void CGlowFilter::GetDescription(CString& text) const { LoadName(kGlowName, text, FALSE); }
void CGlowFilter::GetShortName(CString& text) const { LoadName(kGlowName, text, TRUE); }

int CGlowFilter::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$glf$");
    CFilterEffectV8::Save(out, pDoc);
    out.Item("$al$", m_nAlpha);
    out.Item("$bx$", m_nBlurX);
    out.Item("$by$", m_nBlurY);
    out.Item("$st$", m_nStrength);
    out.Item("$in$", m_nObjectArea);
    out.Item("$kn$", m_nKnockout);
    out.Item("$qu$", m_nQuality);
    out.Item("$co$", m_nColor);
    out.Item("$als$", m_strAlphaSpread);
    out.Item("$bxs$", m_strBlurXSpread);
    out.Item("$bys$", m_strBlurYSpread);
    return 1;
}

int CGlowFilter::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CGlowFilter";
    return ReadClampedItem(in, line, "$al$", m_nAlpha, 0, 255) && ReadClampedItem(in, line, "$bx$", m_nBlurX, 0, 255)
        && ReadClampedItem(in, line, "$by$", m_nBlurY, 0, 255)
        && ReadClampedItem(in, line, "$st$", m_nStrength, 0, 1000)
        && ReadClampedItem(in, line, "$in$", m_nObjectArea, 0, 1)
        && ReadClampedItem(in, line, "$kn$", m_nKnockout, 0, 1) && ReadClampedItem(in, line, "$qu$", m_nQuality, 0, 2)
        && ReadClampedItem(in, line, "$co$", m_nColor, 0, kMaxColor)
        && ReadSpreadItem(in, line, "$als$", m_strAlphaSpread) && ReadSpreadItem(in, line, "$bxs$", m_strBlurXSpread)
        && ReadSpreadItem(in, line, "$bys$", m_strBlurYSpread);
}

void CGlowFilter::BuildParameters()
{
    AddBlurRows();
    AddSpreadIntegerParameter(m_nAlpha, QxFilterRows::kAlpha, 0, 255, m_strAlphaSpread);
    AddColorParameter(m_nColor, QxFilterRows::kColor);
    AddIntegerParameter(m_nStrength, QxFilterRows::kStrength, 0, 1000);
    AddInnerOuterParameter(m_nObjectArea, QxFilterRows::kObjectArea);
    AddQualityParameter(m_nQuality, QxFilterRows::kQuality);
    AddYesNoParameter(m_nKnockout, QxFilterRows::kKnockout);
}

void CGlowFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadBlurRows(pList);
    ReadSpreadIntegerParameter(pList, &m_nAlpha, QxFilterRows::kAlpha, &m_strAlphaSpread);
    ReadColorParameter(pList, &m_nColor, QxFilterRows::kColor);
    ReadIntegerParameter(pList, &m_nStrength, QxFilterRows::kStrength);
    ReadChoiceParameter(pList, &m_nObjectArea, QxFilterRows::kObjectArea);
    ReadChoiceParameter(pList, &m_nQuality, QxFilterRows::kQuality);
    ReadChoiceParameter(pList, &m_nKnockout, QxFilterRows::kKnockout);
}

SwfFilter CGlowFilter::MakeSwfFilter(float t) const
{
    SwfGlowFilter r;
    r.color = AnimatedColor(m_nColor, m_nAlpha, m_strAlphaSpread, t);
    r.blurX = BlurXAt(t);
    r.blurY = BlurYAt(t);
    r.strengthPercent = m_nStrength;
    r.flags = {m_nObjectArea == 0, m_nKnockout != 0, true, m_nQuality + 1};
    return r;
}

// ---------------------------------------------------------------------------
// Bevel

BOOL CBevelFilter::IsAnimated() const
{
    for (const CString* p : {&m_strHighlightAlphaSpread, &m_strShadowAlphaSpread, &m_strAngleSpread,
                             &m_strBlurXSpread, &m_strBlurYSpread, &m_strDistanceSpread})
        if (IsSpreadAnimated(*p))
            return 1;
    return 0;
}

CEffect* CBevelFilter::Clone() const
{
    auto* pCopy = new CBevelFilter;
    CopyTo(pCopy);
    return pCopy;
}

void CBevelFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CBevelFilter*>(pOther);
    if (!p)
        return;
    CopyBlurTo(*p);
    p->m_nHighlightColor = m_nHighlightColor;
    p->m_nShadowColor = m_nShadowColor;
    p->m_nHighlightAlpha = m_nHighlightAlpha;
    p->m_nShadowAlpha = m_nShadowAlpha;
    p->m_nAngle = m_nAngle;
    p->m_nDistance = m_nDistance;
    p->m_nStrength = m_nStrength;
    p->m_nBevelType = m_nBevelType;
    p->m_nKnockout = m_nKnockout;
    p->m_strHighlightAlphaSpread = m_strHighlightAlphaSpread;
    p->m_strShadowAlphaSpread = m_strShadowAlphaSpread;
    p->m_strAngleSpread = m_strAngleSpread;
    p->m_strDistanceSpread = m_strDistanceSpread;
}

void CBevelFilter::GetDescription(CString& text) const { LoadName(kBevelName, text, FALSE); }
void CBevelFilter::GetShortName(CString& text) const { LoadName(kBevelName, text, TRUE); }

int CBevelFilter::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line("$bef$");
    CFilterEffectV8::Save(out, pDoc);
    out.Item("$al1$", m_nHighlightAlpha);
    out.Item("$al2$", m_nShadowAlpha);
    out.Item("$an$", m_nAngle);
    out.Item("$bx$", m_nBlurX);
    out.Item("$by$", m_nBlurY);
    out.Item("$di$", m_nDistance);
    out.Item("$st$", m_nStrength);
    out.Item("$in$", m_nBevelType);
    out.Item("$kn$", m_nKnockout);
    out.Item("$qu$", m_nQuality);
    out.Item("$co1$", m_nHighlightColor);
    out.Item("$co2$", m_nShadowColor);
    out.Item("$al1s$", m_strHighlightAlphaSpread);
    out.Item("$al2s$", m_strShadowAlphaSpread);
    out.Item("$ans$", m_strAngleSpread);
    out.Item("$bxs$", m_strBlurXSpread);
    out.Item("$bys$", m_strBlurYSpread);
    out.Item("$dis$", m_strDistanceSpread);
    return 1;
}

int CBevelFilter::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = "CBevelFilter";
    return ReadClampedItem(in, line, "$al1$", m_nHighlightAlpha, 0, 255)
        && ReadClampedItem(in, line, "$al2$", m_nShadowAlpha, 0, 255)
        && ReadClampedItem(in, line, "$an$", m_nAngle, -360, 360)
        && ReadClampedItem(in, line, "$bx$", m_nBlurX, 0, 255) && ReadClampedItem(in, line, "$by$", m_nBlurY, 0, 255)
        && ReadClampedItem(in, line, "$di$", m_nDistance, -255, 255)
        && ReadClampedItem(in, line, "$st$", m_nStrength, 0, 1000)
        && ReadClampedItem(in, line, "$in$", m_nBevelType, 0, 2)
        && ReadClampedItem(in, line, "$kn$", m_nKnockout, 0, 1) && ReadClampedItem(in, line, "$qu$", m_nQuality, 0, 2)
        && ReadClampedItem(in, line, "$co1$", m_nHighlightColor, 0, kMaxColor)
        && ReadClampedItem(in, line, "$co2$", m_nShadowColor, 0, kMaxColor)
        && ReadSpreadItem(in, line, "$al1s$", m_strHighlightAlphaSpread)
        && ReadSpreadItem(in, line, "$al2s$", m_strShadowAlphaSpread)
        && ReadSpreadItem(in, line, "$ans$", m_strAngleSpread) && ReadSpreadItem(in, line, "$bxs$", m_strBlurXSpread)
        && ReadSpreadItem(in, line, "$bys$", m_strBlurYSpread)
        && ReadSpreadItem(in, line, "$dis$", m_strDistanceSpread);
}

void CBevelFilter::BuildParameters()
{
    AddSpreadIntegerParameter(m_nHighlightAlpha, QxFilterRows::kHighlightAlpha, 0, 255, m_strHighlightAlphaSpread);
    AddSpreadIntegerParameter(m_nShadowAlpha, QxFilterRows::kShadowAlpha, 0, 255, m_strShadowAlphaSpread);
    AddColorParameter(m_nHighlightColor, QxFilterRows::kHighlightColor);
    AddColorParameter(m_nShadowColor, QxFilterRows::kShadowColor);
    AddSpreadIntegerParameter(m_nAngle, QxFilterRows::kAngle, -360, 360, m_strAngleSpread);
    AddBlurRows();
    AddSpreadIntegerParameter(m_nDistance, QxFilterRows::kDistance, -255, 255, m_strDistanceSpread);
    AddIntegerParameter(m_nStrength, QxFilterRows::kStrength, 0, 1000);
    AddInnerOuterFullParameter(m_nBevelType, QxFilterRows::kObjectArea);
    AddQualityParameter(m_nQuality, QxFilterRows::kQuality);
    AddYesNoParameter(m_nKnockout, QxFilterRows::kKnockout);
}

void CBevelFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadSpreadIntegerParameter(pList, &m_nHighlightAlpha, QxFilterRows::kHighlightAlpha, &m_strHighlightAlphaSpread);
    ReadSpreadIntegerParameter(pList, &m_nShadowAlpha, QxFilterRows::kShadowAlpha, &m_strShadowAlphaSpread);
    ReadColorParameter(pList, &m_nHighlightColor, QxFilterRows::kHighlightColor);
    ReadColorParameter(pList, &m_nShadowColor, QxFilterRows::kShadowColor);
    ReadSpreadIntegerParameter(pList, &m_nAngle, QxFilterRows::kAngle, &m_strAngleSpread);
    ReadBlurRows(pList);
    ReadSpreadIntegerParameter(pList, &m_nDistance, QxFilterRows::kDistance, &m_strDistanceSpread);
    ReadIntegerParameter(pList, &m_nStrength, QxFilterRows::kStrength);
    ReadChoiceParameter(pList, &m_nBevelType, QxFilterRows::kObjectArea);
    ReadChoiceParameter(pList, &m_nQuality, QxFilterRows::kQuality);
    ReadChoiceParameter(pList, &m_nKnockout, QxFilterRows::kKnockout);
}

SwfFilter CBevelFilter::MakeSwfFilter(float t) const
{
    SwfBevelFilter r;
    r.highlight = AnimatedColor(m_nHighlightColor, m_nHighlightAlpha, m_strHighlightAlphaSpread, t);
    r.shadowColor = AnimatedColor(m_nShadowColor, m_nShadowAlpha, m_strShadowAlphaSpread, t);
    r.shadow = ShadowAt({m_nBlurX, m_strBlurXSpread}, {m_nBlurY, m_strBlurYSpread}, {m_nAngle, m_strAngleSpread},
                        {m_nDistance, m_strDistanceSpread}, m_nStrength, t);
    // Inner, outer (neither flag) or full (on top).
    r.shadow.flags = {m_nBevelType == 0, m_nKnockout != 0, true, m_nQuality + 1};
    r.onTop = m_nBevelType == 2;
    return r;
}
