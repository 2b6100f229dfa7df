#include "effects/filters/NativeFilters.h"

#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

IMPLEMENT_DYNAMIC(CNativeFilter, CFilterEffectV8)
IMPLEMENT_DYNAMIC(CBlurredFilter, CNativeFilter)
IMPLEMENT_DYNAMIC(CDropShadowFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CBlurFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CGlowFilter, CBlurredFilter)
IMPLEMENT_DYNAMIC(CBevelFilter, CBlurredFilter)

namespace {

const CNativeFilter::Identity kDropShadowIdentity = {992, "$dsf$", "CDropShadowFilter"};
const CNativeFilter::Identity kBlurIdentity = {33230, "$blr$", "CBlurFilter"};
const CNativeFilter::Identity kGlowIdentity = {33229, "$glf$", "CGlowFilter"};
const CNativeFilter::Identity kBevelIdentity = {33228, "$bef$", "CBevelFilter"};
constexpr int kMaxColor = 0xFFFFFF;

} // namespace

// ---------------------------------------------------------------------------
// What every native filter does from its fields and rows

BOOL CNativeFilter::IsAnimated() const
{
    for (const Field& f : Fields())
        if (f.kind == Field::Spread && IsSpreadAnimated(*f.pSpread))
            return 1;
    return 0;
}

void CNativeFilter::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CNativeFilter*>(pOther);
    if (!p || typeid(*p) != typeid(*this))
        return;
    const std::vector<Field> from = Fields();
    const std::vector<Field> to = p->Fields();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].pInt)
            *to[i].pInt = *from[i].pInt;
        if (from[i].pReal)
            *to[i].pReal = *from[i].pReal;
        if (from[i].pSpread)
            *to[i].pSpread = *from[i].pSpread;
    }
}

void CNativeFilter::GetDescription(CString& text) const { LoadName(m_Identity.nameId, text, FALSE); }
void CNativeFilter::GetShortName(CString& text) const { LoadName(m_Identity.nameId, text, TRUE); }

int CNativeFilter::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    out.Line(m_Identity.recordTag);
    CFilterEffectV8::Save(out, pDoc);
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Field::Integer:
        case Field::Key: out.Item(f.tag, *f.pInt); break;
        case Field::Cell: out.Item(f.tag, static_cast<double>(*f.pReal)); break;
        case Field::Spread: out.Item(f.tag, *f.pSpread); break;
        }
    }
    return 1;
}

int CNativeFilter::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CFilterEffectV8::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = m_Identity.className;
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Field::Integer:
            if (!ReadClampedItem(in, line, f.tag, *f.pInt, f.least, f.most))
                return 0;
            break;
        case Field::Key:
            if (!in.ExpectTag(line, f.tag))
                return 0;
            *f.pInt = in.ReadInt(line);
            break;
        case Field::Cell: {
            if (!in.ExpectTag(line, f.tag))
                return 0;
            const double value = in.ReadReal(line);
            *f.pReal = static_cast<float>(std::isfinite(value) ? std::clamp(value, -127.0, 127.0) : 0.0);
            break;
        }
        case Field::Spread:
            if (!ReadSpreadItem(in, line, f.tag, *f.pSpread))
                return 0;
            break;
        }
    }
    return 1;
}

void CNativeFilter::BuildParameters()
{
    for (const Row& r : Rows()) {
        switch (r.kind) {
        case Row::SpreadInteger: AddSpreadIntegerParameter(*r.pValue, r.id, r.least, r.most, *r.pSpread); break;
        case Row::Integer: AddIntegerParameter(*r.pValue, r.id, r.least, r.most); break;
        case Row::Color: AddColorParameter(*r.pValue, r.id); break;
        case Row::Quality: AddQualityParameter(*r.pValue, r.id); break;
        case Row::InnerOuter: AddInnerOuterParameter(*r.pValue, r.id); break;
        case Row::InnerOuterFull: AddInnerOuterFullParameter(*r.pValue, r.id); break;
        case Row::YesNo: AddYesNoParameter(*r.pValue, r.id); break;
        case Row::Gradient: AddGradientParameter(r.id); break;
        }
    }
}

void CNativeFilter::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    for (const Row& r : Rows()) {
        switch (r.kind) {
        case Row::SpreadInteger: ReadSpreadIntegerParameter(pList, r.pValue, r.id, r.pSpread); break;
        case Row::Integer: ReadIntegerParameter(pList, r.pValue, r.id); break;
        case Row::Color: ReadColorParameter(pList, r.pValue, r.id); break;
        case Row::Quality:
        case Row::InnerOuter:
        case Row::InnerOuterFull:
        case Row::YesNo: ReadChoiceParameter(pList, r.pValue, r.id); break;
        case Row::Gradient: ReadGradientParameter(pList, r.id); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Drop shadow

CDropShadowFilter::CDropShadowFilter() : CBlurredFilter(kDropShadowIdentity) {}

std::vector<CNativeFilter::Field> CDropShadowFilter::Fields()
{
    return {IntegerField("$al$", m_nAlpha, 0, 255),
            IntegerField("$an$", m_nAngle, -360, 360),
            IntegerField("$bx$", m_nBlurX, 0, 255),
            IntegerField("$by$", m_nBlurY, 0, 255),
            IntegerField("$di$", m_nDistance, -255, 255),
            IntegerField("$st$", m_nStrength, 0, 1000),
            IntegerField("$ho$", m_nHideObject, 0, 1),
            IntegerField("$in$", m_nObjectArea, 0, 1),
            IntegerField("$kn$", m_nKnockout, 0, 1),
            IntegerField("$qu$", m_nQuality, 0, 2),
            IntegerField("$co$", m_nColor, 0, kMaxColor),
            SpreadField("$als$", m_strAlphaSpread),
            SpreadField("$ans$", m_strAngleSpread),
            SpreadField("$bxs$", m_strBlurXSpread),
            SpreadField("$bys$", m_strBlurYSpread),
            SpreadField("$dis$", m_strDistanceSpread)};
}

std::vector<CNativeFilter::Row> CDropShadowFilter::Rows()
{
    return {{Row::SpreadInteger, QxFilterRows::kAngle, &m_nAngle, &m_strAngleSpread, -360, 360},
            BlurXRow(),
            BlurYRow(),
            {Row::SpreadInteger, QxFilterRows::kDistance, &m_nDistance, &m_strDistanceSpread, -255, 255},
            {Row::SpreadInteger, QxFilterRows::kAlpha, &m_nAlpha, &m_strAlphaSpread, 0, 255},
            {Row::Color, QxFilterRows::kColor, &m_nColor},
            {Row::Integer, QxFilterRows::kStrength, &m_nStrength, nullptr, 0, 1000},
            {Row::InnerOuter, QxFilterRows::kObjectArea, &m_nObjectArea},
            {Row::Quality, QxFilterRows::kQuality, &m_nQuality},
            {Row::YesNo, QxFilterRows::kKnockout, &m_nKnockout},
            {Row::YesNo, QxFilterRows::kHideObject, &m_nHideObject}};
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

CBlurFilter::CBlurFilter() : CBlurredFilter(kBlurIdentity) {}

std::vector<CNativeFilter::Field> CBlurFilter::Fields()
{
    return {IntegerField("$bx$", m_nBlurX, 0, 255), IntegerField("$by$", m_nBlurY, 0, 255),
            IntegerField("$qu$", m_nQuality, 0, 2), SpreadField("$bxs$", m_strBlurXSpread),
            SpreadField("$bys$", m_strBlurYSpread)};
}

std::vector<CNativeFilter::Row> CBlurFilter::Rows()
{
    return {BlurXRow(), BlurYRow(), {Row::Quality, QxFilterRows::kQuality, &m_nQuality}};
}

SwfFilter CBlurFilter::MakeSwfFilter(float t) const
{
    return SwfBlurFilter{BlurXAt(t), BlurYAt(t), m_nQuality + 1};
}

// ---------------------------------------------------------------------------
// Glow

CGlowFilter::CGlowFilter() : CBlurredFilter(kGlowIdentity) {}

std::vector<CNativeFilter::Field> CGlowFilter::Fields()
{
    return {IntegerField("$al$", m_nAlpha, 0, 255),
            IntegerField("$bx$", m_nBlurX, 0, 255),
            IntegerField("$by$", m_nBlurY, 0, 255),
            IntegerField("$st$", m_nStrength, 0, 1000),
            IntegerField("$in$", m_nObjectArea, 0, 1),
            IntegerField("$kn$", m_nKnockout, 0, 1),
            IntegerField("$qu$", m_nQuality, 0, 2),
            IntegerField("$co$", m_nColor, 0, kMaxColor),
            SpreadField("$als$", m_strAlphaSpread),
            SpreadField("$bxs$", m_strBlurXSpread),
            SpreadField("$bys$", m_strBlurYSpread)};
}

std::vector<CNativeFilter::Row> CGlowFilter::Rows()
{
    return {BlurXRow(),
            BlurYRow(),
            {Row::SpreadInteger, QxFilterRows::kAlpha, &m_nAlpha, &m_strAlphaSpread, 0, 255},
            {Row::Color, QxFilterRows::kColor, &m_nColor},
            {Row::Integer, QxFilterRows::kStrength, &m_nStrength, nullptr, 0, 1000},
            {Row::InnerOuter, QxFilterRows::kObjectArea, &m_nObjectArea},
            {Row::Quality, QxFilterRows::kQuality, &m_nQuality},
            {Row::YesNo, QxFilterRows::kKnockout, &m_nKnockout}};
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

CBevelFilter::CBevelFilter() : CBlurredFilter(kBevelIdentity) {}

std::vector<CNativeFilter::Field> CBevelFilter::Fields()
{
    return {IntegerField("$al1$", m_nHighlightAlpha, 0, 255),
            IntegerField("$al2$", m_nShadowAlpha, 0, 255),
            IntegerField("$an$", m_nAngle, -360, 360),
            IntegerField("$bx$", m_nBlurX, 0, 255),
            IntegerField("$by$", m_nBlurY, 0, 255),
            IntegerField("$di$", m_nDistance, -255, 255),
            IntegerField("$st$", m_nStrength, 0, 1000),
            IntegerField("$in$", m_nBevelType, 0, 2),
            IntegerField("$kn$", m_nKnockout, 0, 1),
            IntegerField("$qu$", m_nQuality, 0, 2),
            IntegerField("$co1$", m_nHighlightColor, 0, kMaxColor),
            IntegerField("$co2$", m_nShadowColor, 0, kMaxColor),
            SpreadField("$al1s$", m_strHighlightAlphaSpread),
            SpreadField("$al2s$", m_strShadowAlphaSpread),
            SpreadField("$ans$", m_strAngleSpread),
            SpreadField("$bxs$", m_strBlurXSpread),
            SpreadField("$bys$", m_strBlurYSpread),
            SpreadField("$dis$", m_strDistanceSpread)};
}

std::vector<CNativeFilter::Row> CBevelFilter::Rows()
{
    return {{Row::SpreadInteger, QxFilterRows::kHighlightAlpha, &m_nHighlightAlpha, &m_strHighlightAlphaSpread, 0, 255},
            {Row::SpreadInteger, QxFilterRows::kShadowAlpha, &m_nShadowAlpha, &m_strShadowAlphaSpread, 0, 255},
            {Row::Color, QxFilterRows::kHighlightColor, &m_nHighlightColor},
            {Row::Color, QxFilterRows::kShadowColor, &m_nShadowColor},
            {Row::SpreadInteger, QxFilterRows::kAngle, &m_nAngle, &m_strAngleSpread, -360, 360},
            BlurXRow(),
            BlurYRow(),
            {Row::SpreadInteger, QxFilterRows::kDistance, &m_nDistance, &m_strDistanceSpread, -255, 255},
            {Row::Integer, QxFilterRows::kStrength, &m_nStrength, nullptr, 0, 1000},
            {Row::InnerOuterFull, QxFilterRows::kObjectArea, &m_nBevelType},
            {Row::Quality, QxFilterRows::kQuality, &m_nQuality},
            {Row::YesNo, QxFilterRows::kKnockout, &m_nKnockout}};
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
