#include "effects/filters/NativeFilters.h"

#include "app/ZivDoc.h"
#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CGradientFilter, CFilterEffectV8)
IMPLEMENT_DYNAMIC(CGradientGlowFilter, CGradientFilter)
IMPLEMENT_DYNAMIC(CGradientBevelFilter, CGradientFilter)

namespace {

const CGradientFilter::Kind kGlow = {994, "$ggf$", "CGradientGlowFilter", FALSE};
const CGradientFilter::Kind kBevel = {996, "$gbf$", "CGradientBevelFilter", TRUE};

} // namespace

CGradientGlowFilter::CGradientGlowFilter() : CGradientFilter(kGlow) {}

CEffect* CGradientGlowFilter::Clone() const
{
    auto* pCopy = new CGradientGlowFilter;
    CopyTo(pCopy);
    return pCopy;
}

CGradientBevelFilter::CGradientBevelFilter() : CGradientFilter(kBevel)
{
    m_nDistance = 3;
    m_nObjectArea = 0;
}

CEffect* CGradientBevelFilter::Clone() const
{
    auto* pCopy = new CGradientBevelFilter;
    CopyTo(pCopy);
    return pCopy;
}

BOOL CGradientFilter::IsAnimated() const
{
    for (const CString* p : {&m_strAngleSpread, &m_strBlurXSpread, &m_strBlurYSpread, &m_strDistanceSpread})
        if (IsSpreadAnimated(*p))
            return 1;
    return 0;
}

void CGradientFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CGradientFilter*>(pOther);
    if (!p || &p->m_Kind != &m_Kind)
        return;
    p->m_nAngle = m_nAngle;
    p->m_nBlurX = m_nBlurX;
    p->m_nBlurY = m_nBlurY;
    p->m_nDistance = m_nDistance;
    p->m_nStrength = m_nStrength;
    p->m_nObjectArea = m_nObjectArea;
    p->m_nKnockout = m_nKnockout;
    p->m_nQuality = m_nQuality;
    p->m_strAngleSpread = m_strAngleSpread;
    p->m_strBlurXSpread = m_strBlurXSpread;
    p->m_strBlurYSpread = m_strBlurYSpread;
    p->m_strDistanceSpread = m_strDistanceSpread;
    p->DeleteBands();
    for (int i = 0; i < GetBandCount(); ++i)
        p->AddBand(static_cast<CFilterGradientBand*>(GetBand(i)->Clone()));
}

void CGradientFilter::GetDescription(CString& text) const { LoadName(m_Kind.nameId, text, FALSE); }
void CGradientFilter::GetShortName(CString& text) const { LoadName(m_Kind.nameId, text, TRUE); }

BOOL CGradientFilter::AddGradientBand(CGradientBand* pBand)
{
    auto* pFilterBand = dynamic_cast<CFilterGradientBand*>(pBand);
    if (!pFilterBand)
        return 0;
    AddBand(pFilterBand);
    return 1;
}

int CGradientFilter::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    out.Line(m_Kind.recordTag);
    CFilterEffectV8::Save(out, pDoc);
    out.Item("$an$", m_nAngle);
    out.Item("$bx$", m_nBlurX);
    out.Item("$by$", m_nBlurY);
    out.Item("$di$", m_nDistance);
    out.Item("$st$", m_nStrength);
    out.Item("$in$", m_nObjectArea);
    out.Item("$kn$", m_nKnockout);
    out.Item("$qu$", m_nQuality);
    out.Item("$ans$", m_strAngleSpread);
    out.Item("$bxs$", m_strBlurXSpread);
    out.Item("$bys$", m_strBlurYSpread);
    out.Item("$dis$", m_strDistanceSpread);
    // The bands follow as records of their own; no count is written.
    for (int i = 0; i < GetBandCount(); ++i) {
        if (!GetBand(i)->Save(out, pDoc)) {
            if (pDoc)
                pDoc->WriteBugReport("gradientbevelfilter -- pBand->Save(out)");
            return 0;
        }
    }
    return 1;
}

int CGradientFilter::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = m_Kind.className;
    return ReadClampedItem(in, line, "$an$", m_nAngle, -360, 360) && ReadClampedItem(in, line, "$bx$", m_nBlurX, 0, 255)
        && ReadClampedItem(in, line, "$by$", m_nBlurY, 0, 255)
        && ReadClampedItem(in, line, "$di$", m_nDistance, -255, 255)
        && ReadClampedItem(in, line, "$st$", m_nStrength, 0, 1000)
        && ReadClampedItem(in, line, "$in$", m_nObjectArea, 0, 2)
        && ReadClampedItem(in, line, "$kn$", m_nKnockout, 0, 1) && ReadClampedItem(in, line, "$qu$", m_nQuality, 0, 2)
        && ReadSpreadItem(in, line, "$ans$", m_strAngleSpread) && ReadSpreadItem(in, line, "$bxs$", m_strBlurXSpread)
        && ReadSpreadItem(in, line, "$bys$", m_strBlurYSpread)
        && ReadSpreadItem(in, line, "$dis$", m_strDistanceSpread);
}

void CGradientFilter::BuildParameters()
{
    AddSpreadIntegerParameter(m_nAngle, QxFilterRows::kAngle, -360, 360, m_strAngleSpread);
    AddSpreadIntegerParameter(m_nBlurX, QxFilterRows::kBlurX, 0, 255, m_strBlurXSpread);
    AddSpreadIntegerParameter(m_nBlurY, QxFilterRows::kBlurY, 0, 255, m_strBlurYSpread);
    AddSpreadIntegerParameter(m_nDistance, QxFilterRows::kDistance, -255, 255, m_strDistanceSpread);
    AddGradientParameter(QxFilterRows::kGradient);
    AddIntegerParameter(m_nStrength, QxFilterRows::kStrength, 0, 1000);
    AddInnerOuterFullParameter(m_nObjectArea, QxFilterRows::kObjectArea);
    AddQualityParameter(m_nQuality, QxFilterRows::kQuality);
    AddYesNoParameter(m_nKnockout, QxFilterRows::kKnockout);
}

void CGradientFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    ReadSpreadIntegerParameter(pList, &m_nAngle, QxFilterRows::kAngle, &m_strAngleSpread);
    ReadSpreadIntegerParameter(pList, &m_nBlurX, QxFilterRows::kBlurX, &m_strBlurXSpread);
    ReadSpreadIntegerParameter(pList, &m_nBlurY, QxFilterRows::kBlurY, &m_strBlurYSpread);
    ReadSpreadIntegerParameter(pList, &m_nDistance, QxFilterRows::kDistance, &m_strDistanceSpread);
    ReadGradientParameter(pList, QxFilterRows::kGradient);
    ReadIntegerParameter(pList, &m_nStrength, QxFilterRows::kStrength);
    ReadChoiceParameter(pList, &m_nObjectArea, QxFilterRows::kObjectArea);
    ReadChoiceParameter(pList, &m_nKnockout, QxFilterRows::kKnockout);
    ReadChoiceParameter(pList, &m_nQuality, QxFilterRows::kQuality);
}

SwfFilter CGradientFilter::MakeSwfFilter(float t) const
{
    SwfGradientFilter r;
    r.bevel = m_Kind.bBevel != 0;
    for (int i = 0; i < GetBandCount(); ++i) {
        const CFilterGradientBand* pBand = GetBand(i);
        const unsigned int c = static_cast<unsigned int>(pBand->m_crColor);
        SwfFilterGradientStop stop;
        stop.color = {static_cast<BYTE>(c & 0xFF), static_cast<BYTE>((c >> 8) & 0xFF),
                      static_cast<BYTE>((c >> 16) & 0xFF),
                      static_cast<BYTE>(255 - std::clamp(pBand->m_nTransparency, 0, 255))};
        stop.ratio = static_cast<int>(std::trunc(pBand->m_fPosition * 255.0)) & 0xFF;
        // The bevel's middle band lands on 128.
        if (m_Kind.bBevel && stop.ratio == 127)
            stop.ratio = 128;
        r.stops.push_back(stop);
    }
    r.shadow = ShadowAt({m_nBlurX, m_strBlurXSpread}, {m_nBlurY, m_strBlurYSpread}, {m_nAngle, m_strAngleSpread},
                        {m_nDistance, m_strDistanceSpread}, m_nStrength, t);
    // Inner, outer (neither flag) or full (on top).
    r.shadow.flags = {m_nObjectArea == 0, m_nKnockout != 0, true, m_nQuality + 1};
    r.onTop = m_nObjectArea == 2;
    return r;
}
