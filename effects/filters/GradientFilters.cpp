#include "effects/filters/NativeFilters.h"

#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"
#include "model/ModelHost.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CGradientFilter, CNativeFilter)
IMPLEMENT_DYNAMIC(CGradientGlowFilter, CGradientFilter)
IMPLEMENT_DYNAMIC(CGradientBevelFilter, CGradientFilter)

namespace {

const CGradientFilter::Kind kGlow = {{994, "$ggf$", "CGradientGlowFilter"}, FALSE};
const CGradientFilter::Kind kBevel = {{996, "$gbf$", "CGradientBevelFilter"}, TRUE};

} // namespace

CGradientGlowFilter::CGradientGlowFilter() : CGradientFilter(kGlow) {}

CGradientBevelFilter::CGradientBevelFilter() : CGradientFilter(kBevel)
{
    m_nDistance = 3;
    m_nObjectArea = 0;
}

std::vector<CNativeFilter::Field> CGradientFilter::Fields()
{
    return {IntegerField("$an$", m_nAngle, -360, 360),
            IntegerField("$bx$", m_nBlurX, 0, 255),
            IntegerField("$by$", m_nBlurY, 0, 255),
            IntegerField("$di$", m_nDistance, -255, 255),
            IntegerField("$st$", m_nStrength, 0, 1000),
            IntegerField("$in$", m_nObjectArea, 0, 2),
            IntegerField("$kn$", m_nKnockout, 0, 1),
            IntegerField("$qu$", m_nQuality, 0, 2),
            SpreadField("$ans$", m_strAngleSpread),
            SpreadField("$bxs$", m_strBlurXSpread),
            SpreadField("$bys$", m_strBlurYSpread),
            SpreadField("$dis$", m_strDistanceSpread)};
}

std::vector<CNativeFilter::Row> CGradientFilter::Rows()
{
    return {{Row::SpreadInteger, QxFilterRows::kAngle, &m_nAngle, &m_strAngleSpread, -360, 360},
            {Row::SpreadInteger, QxFilterRows::kBlurX, &m_nBlurX, &m_strBlurXSpread, 0, 255},
            {Row::SpreadInteger, QxFilterRows::kBlurY, &m_nBlurY, &m_strBlurYSpread, 0, 255},
            {Row::SpreadInteger, QxFilterRows::kDistance, &m_nDistance, &m_strDistanceSpread, -255, 255},
            {Row::Gradient, QxFilterRows::kGradient},
            {Row::Integer, QxFilterRows::kStrength, &m_nStrength, nullptr, 0, 1000},
            {Row::InnerOuterFull, QxFilterRows::kObjectArea, &m_nObjectArea},
            {Row::Quality, QxFilterRows::kQuality, &m_nQuality},
            {Row::YesNo, QxFilterRows::kKnockout, &m_nKnockout}};
}

void CGradientFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CGradientFilter*>(pOther);
    if (!p || &p->m_Kind != &m_Kind)
        return;
    CNativeFilter::CopyTo(p);
    p->DeleteBands();
    for (int i = 0; i < GetBandCount(); ++i)
        p->AddBand(static_cast<CFilterGradientBand*>(GetBand(i)->Clone()));
}

BOOL CGradientFilter::AddGradientBand(CGradientBand* pBand)
{
    auto* pFilterBand = dynamic_cast<CFilterGradientBand*>(pBand);
    if (!pFilterBand)
        return 0;
    AddBand(pFilterBand);
    return 1;
}

int CGradientFilter::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    CNativeFilter::Save(out, pDoc);
    // The bands follow as records of their own; no count is written.
    for (int i = 0; i < GetBandCount(); ++i) {
        if (!GetBand(i)->Save(out, pDoc)) {
            if (pDoc)
                QxModelHost().WriteBugReport(QxProjectOf(pDoc), "gradientbevelfilter -- pBand->Save(out)");
            return 0;
        }
    }
    return 1;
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
