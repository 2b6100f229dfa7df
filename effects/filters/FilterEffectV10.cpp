#include "effects/filters/FilterEffectV10.h"

#include "effects/MotionScriptEffect.h"
#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "script/as3/GeneratedClasses.h"
#include "script/as3/NssetMapping.h"
#include "script/abc/AbcNames.h"
#include "platform/StringTable.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFilterEffectV10, CMotionScriptEffect)
IMPLEMENT_DYNAMIC(CDesaturationFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CHalftoneFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CPosterizeFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CReflectionFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CScanLinesFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CSharpenFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CSketchFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CTritoneFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CVignetFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CZoomFilter, CFilterEffectV10)
IMPLEMENT_DYNAMIC(CKeyFilter, CFilterEffectV10)

namespace {

constexpr const char* kPackage = "qx.filters";
// The dither matrix's four choices.
constexpr UINT kDitherChoices[] = {21033, 21034, 21035, 21036};
constexpr int kMaxColour = 0xFFFFFF;

using Kind = QxFilterValueKind;
using Push = QxFilterPush;

QxFilterValueV10 IntValue(const char* tag, int rowId, int least, int most, int argument, int row, Push push, int& v)
{
    return {Kind::Integer, tag, rowId, double(least), double(most), nullptr, argument, row, push, &v, nullptr};
}

QxFilterValueV10 RealValue(const char* tag, int rowId, double least, double most, const char* format, int argument,
                           int row, float& v)
{
    return {Kind::Real, tag, rowId, least, most, format, argument, row, Push::Byte, nullptr, &v};
}

QxFilterValueV10 OtherValue(Kind kind, const char* tag, int rowId, int argument, int row, Push push, int& v)
{
    double most = 1;
    if (kind == Kind::Colour)
        most = kMaxColour;
    else if (kind == Kind::Halftone)
        most = 3;
    return {kind, tag, rowId, 0, most, nullptr, argument, row, push, &v, nullptr};
}

int ClampInt(long long v, const QxFilterValueV10& value)
{
    return static_cast<int>(std::clamp(v, static_cast<long long>(value.least), static_cast<long long>(value.most)));
}

float ClampReal(double v, const QxFilterValueV10& value)
{
    if (!std::isfinite(v))
        v = value.least;
    return static_cast<float>(std::clamp(v, value.least, value.most));
}

// The values in the order of their arguments, or of their rows.
std::vector<QxFilterValueV10> Sorted(std::vector<QxFilterValueV10> values, int QxFilterValueV10::*position)
{
    std::stable_sort(values.begin(), values.end(),
                     [position](const QxFilterValueV10& a, const QxFilterValueV10& b) {
                         return a.*position < b.*position;
                     });
    return values;
}

// A real as its argument prints it; the construct sequence pushes the same
// number, so code and source agree.
CString RealText(const QxFilterValueV10& value)
{
    CString text;
    text.Format(value.format, static_cast<double>(*value.pReal));
    return text;
}

CString ArgumentText(const QxFilterValueV10& value)
{
    CString text;
    switch (value.kind) {
    case Kind::Real:
        return RealText(value);
    case Kind::FalseTrue:
        return *value.pInt != 0 ? "true" : "false";
    case Kind::Halftone:
        text.Format("%d", std::max(*value.pInt, 0) + 1);
        return text;
    default:
        text.Format("%d", *value.pInt);
        return text;
    }
}

} // namespace

const char* const kQxFilterKeeperClass = "FilterKeeper";

// ---------------------------------------------------------------------------
// The base

void CFilterEffectV10::SetIdentity(int nameId, const char* as3Class, const char* recordTag, const char* className)
{
    m_nIdentifier = nameId;
    m_name = QxLoadText(static_cast<UINT>(nameId));
    m_strAS3Class = as3Class;
    m_pRecordTag = recordTag;
    m_pClassName = className;
}

int CFilterEffectV10::GetAS3ArgumentCount() const
{
    return static_cast<int>(Values().size());
}

void CFilterEffectV10::WriteAS3Expression(CString& text) const
{
    text = "new " + m_strAS3Class + "(";
    const std::vector<QxFilterValueV10> arguments = Sorted(Values(), &QxFilterValueV10::argument);
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ArgumentText(arguments[i]);
    }
    text += ")";
}

void CFilterEffectV10::WriteAS3Source(CString& text) const
{
    CString expression;
    WriteAS3Expression(expression);
    text = "filter = " + expression + "; \r\n";
}

void CFilterEffectV10::PushInteger(CAbcModule& writer, int value)
{
    writer.EmitPushInteger(value);
}

void CFilterEffectV10::WriteAS3Construct(CAbcModule& writer) const
{
    writer.EmitOpPackageName(kAvm2FindPropStrict, kPackage, m_strAS3Class);
    const std::vector<QxFilterValueV10> arguments = Sorted(Values(), &QxFilterValueV10::argument);
    for (const QxFilterValueV10& value : arguments) {
        switch (value.kind) {
        case Kind::Real:
            writer.EmitOpDouble(kAvm2PushDouble, std::atof(RealText(value)));
            break;
        case Kind::FalseTrue:
            writer.EmitOp(*value.pInt != 0 ? kAvm2PushTrue : kAvm2PushFalse);
            break;
        case Kind::Halftone:
            writer.EmitOpInt(kAvm2PushByte, std::max(*value.pInt, 0) + 1);
            break;
        default:
            if (value.push == Push::Shortest)
                PushInteger(writer, *value.pInt);
            else
                writer.EmitOpInt(value.push == Push::Int ? kAvm2PushInt : kAvm2PushByte, *value.pInt);
            break;
        }
    }
    writer.EmitOpPackageNameArgs(kAvm2ConstructProp, kPackage, m_strAS3Class, static_cast<int>(arguments.size()));
}

void CFilterEffectV10::BuildParameters()
{
    for (const QxFilterValueV10& value : Sorted(Values(), &QxFilterValueV10::row)) {
        switch (value.kind) {
        case Kind::Integer:
            AddIntegerParameter(*value.pInt, value.rowId, static_cast<int>(value.least), static_cast<int>(value.most));
            break;
        case Kind::YesNo:
            AddYesNoParameter(*value.pInt != 0 ? 1 : 0, value.rowId);
            break;
        case Kind::FalseTrue:
            AddFalseTrueParameter(*value.pInt != 0 ? 1 : 0, value.rowId);
            break;
        case Kind::Halftone:
            AddTableChoiceParameter(std::clamp(*value.pInt, 0, 3), value.rowId,
                                    {kDitherChoices[0], kDitherChoices[1], kDitherChoices[2], kDitherChoices[3]});
            break;
        case Kind::Colour:
            AddColorParameter(*value.pInt, value.rowId);
            break;
        case Kind::Real:
            AddFormattedNumberParameter(*value.pReal, value.rowId, static_cast<float>(value.least),
                                        static_cast<float>(value.most), value.format);
            break;
        }
    }
}

void CFilterEffectV10::FillPropertyList(CMotionScriptParmList* pList)
{
    if (!pList || pList->GetPropertyCount() == 0)
        return;
    for (const QxFilterValueV10& value : Values()) {
        switch (value.kind) {
        case Kind::Integer:
            ReadIntegerParameter(pList, value.pInt, value.rowId);
            *value.pInt = ClampInt(*value.pInt, value);
            break;
        case Kind::YesNo:
        case Kind::FalseTrue:
        case Kind::Halftone:
            ReadChoiceParameter(pList, value.pInt, value.rowId);
            *value.pInt = ClampInt(*value.pInt, value);
            break;
        case Kind::Colour:
            ReadColorParameter(pList, value.pInt, value.rowId);
            break;
        case Kind::Real:
            ReadNumberParameter(pList, value.pReal, value.rowId);
            *value.pReal = ClampReal(*value.pReal, value);
            break;
        }
    }
}

void CFilterEffectV10::CopyTo(CEffect* pOther) const
{
    auto* p = dynamic_cast<CFilterEffectV10*>(pOther);
    if (!p || p->GetRuntimeClass() != GetRuntimeClass())
        return;
    const std::vector<QxFilterValueV10> from = Values();
    const std::vector<QxFilterValueV10> to = p->Values();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].pInt)
            *to[i].pInt = *from[i].pInt;
        else
            *to[i].pReal = *from[i].pReal;
    }
}

void CFilterEffectV10::GetDescription(CString& text) const
{
    text = m_name;
}

void CFilterEffectV10::GetShortName(CString& text) const
{
    text = m_name;
    text.MakeLower();
}

int CFilterEffectV10::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line(m_pRecordTag);
    for (const QxFilterValueV10& value : Values()) {
        if (value.pInt)
            out.Item(value.tag, *value.pInt);
        else
            out.Item(value.tag, static_cast<double>(*value.pReal));
    }
    return 1;
}

int CFilterEffectV10::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    in.Context().m_LoadingClass = m_pClassName;
    for (const QxFilterValueV10& value : Values()) {
        if (value.kind == Kind::FalseTrue) {
            if (!in.ReadIntItem(line, value.tag, nullptr, nullptr, *value.pInt, 1))
                return 0;
            continue;
        }
        if (!in.ExpectTag(line, value.tag))
            return 0;
        if (value.pInt)
            *value.pInt = ClampInt(in.ReadInt(line), value);
        else
            *value.pReal = ClampReal(in.ReadReal(line), value);
        if (in.Failed())
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The eleven

#define QX_FILTER_V10_COMMON(Class, nameId, as3Class, tag)                                                            \
    Class::Class() { SetIdentity(nameId, as3Class, tag, #Class); }                                                   \
    CEffect* Class::Clone() const                                                                                     \
    {                                                                                                                 \
        auto* pCopy = new Class;                                                                                      \
        CopyTo(pCopy);                                                                                                \
        return pCopy;                                                                                                 \
    }

QX_FILTER_V10_COMMON(CDesaturationFilter, 6165, "DesaturationFilter", "$def$")
QX_FILTER_V10_COMMON(CHalftoneFilter, 6166, "HalftoneFilter", "$htf$")
QX_FILTER_V10_COMMON(CPosterizeFilter, 6167, "PosterizeFilter", "$pzf$")
QX_FILTER_V10_COMMON(CReflectionFilter, 6168, "ReflectionFilter", "$rff$")
QX_FILTER_V10_COMMON(CScanLinesFilter, 6169, "ScanlinesFilter", "$slf$")
QX_FILTER_V10_COMMON(CSharpenFilter, 6170, "SharpenFilter", "$shf$")
QX_FILTER_V10_COMMON(CSketchFilter, 6171, "SketchFilter", "$skf$")
QX_FILTER_V10_COMMON(CTritoneFilter, 6172, "TritoneFilter", "$trf$")
QX_FILTER_V10_COMMON(CVignetFilter, 6173, "VignetFilter", "$vgf$")
QX_FILTER_V10_COMMON(CZoomFilter, 6174, "ZoomFilter", "$zmf$")
QX_FILTER_V10_COMMON(CKeyFilter, 6205, "KeyFilter", "$chf$")

#undef QX_FILTER_V10_COMMON

// Each list is in record order; the two numbers after the range (or the
// format) are the value's argument position and row position.

std::vector<QxFilterValueV10> CDesaturationFilter::Values()
{
    return {RealValue("$am$", 21006, 0.01, 2, "%#5.2f", 0, 0, m_fStrength)};
}

std::vector<QxFilterValueV10> CHalftoneFilter::Values()
{
    return {OtherValue(Kind::Halftone, "$ds$", 21017, 0, 0, Push::Byte, m_nDither)};
}

std::vector<QxFilterValueV10> CPosterizeFilter::Values()
{
    return {IntValue("$rl$", 21000, 0, 16, 0, 0, Push::Byte, m_nRedLevels),
            IntValue("$gl$", 21001, 0, 16, 1, 1, Push::Byte, m_nGreenLevels),
            IntValue("$bl$", 21002, 0, 16, 2, 2, Push::Byte, m_nBlueLevels)};
}

std::vector<QxFilterValueV10> CReflectionFilter::Values()
{
    return {IntValue("$sl$", 21004, 0, 512, 0, 0, Push::Shortest, m_nStartLine),
            IntValue("$rl$", 21003, 0, 256, 1, 1, Push::Shortest, m_nLines),
            RealValue("$ra$", 21005, 0, 1, "%#5.2f", 2, 2, m_fMaxAlpha)};
}

std::vector<QxFilterValueV10> CScanLinesFilter::Values()
{
    return {OtherValue(Kind::YesNo, "$di$", 21007, 1, 0, Push::Byte, m_nVertical),
            RealValue("$am$", 21006, 0.01, 1, "%#5.2f", 0, 1, m_fStrength)};
}

std::vector<QxFilterValueV10> CSharpenFilter::Values()
{
    return {RealValue("$am$", 21006, 0.01, 2, "%#5.3f", 0, 0, m_fStrength)};
}

std::vector<QxFilterValueV10> CSketchFilter::Values()
{
    return {IntValue("$to$", 21008, 0, 20, 2, 0, Push::Byte, m_nToning),
            IntValue("$sh$", 21009, 0, 10, 3, 1, Push::Byte, m_nSharpness),
            RealValue("$st$", 21006, 0.01, 2, "%#5.2f", 0, 2, m_fStrength),
            RealValue("$da$", 21010, 0.01, 9, "%#5.2f", 1, 3, m_fDarkness)};
}

std::vector<QxFilterValueV10> CTritoneFilter::Values()
{
    return {OtherValue(Kind::Colour, "$hi$", 21011, 0, 0, Push::Shortest, m_nHighlights),
            OtherValue(Kind::Colour, "$mt$", 21012, 1, 1, Push::Shortest, m_nMidtones),
            OtherValue(Kind::Colour, "$sh$", 21013, 2, 2, Push::Shortest, m_nShadows),
            RealValue("$mi$", 21014, 0, 1, "%#5.2f", 3, 3, m_fMidpoint),
            RealValue("$bl$", 21015, 0, 2, "%#5.2f", 4, 4, m_fBlend)};
}

std::vector<QxFilterValueV10> CVignetFilter::Values()
{
    return {RealValue("$am$", 21006, 0.01, 2, "%#5.2f", 0, 0, m_fStrength)};
}

std::vector<QxFilterValueV10> CZoomFilter::Values()
{
    return {RealValue("$am$", 21016, 0.01, 1, "%#7.3f", 0, 0, m_fFraction)};
}

// Record and arguments: key colour, the three tolerances, the switches;
// rows the same; the switches are declared first.
std::vector<QxFilterValueV10> CKeyFilter::Values()
{
    return {OtherValue(Kind::Colour, "$kc$", 21120, 0, 0, Push::Int, m_nKeyColor),
            RealValue("$ct$", 21121, 0, 1, "%#7.3f", 1, 1, m_fChromaTolerance),
            RealValue("$lt$", 21122, 0, 1, "%#7.3f", 2, 2, m_fLumaTolerance),
            RealValue("$tr$", 21125, 0, 1, "%#7.3f", 3, 3, m_fToleranceRange),
            OtherValue(Kind::FalseTrue, "$pb$", 21123, 4, 4, Push::Byte, m_nPreBlur),
            OtherValue(Kind::FalseTrue, "$im$", 21124, 5, 5, Push::Byte, m_nInvertMask)};
}

// ---------------------------------------------------------------------------
// The filters in the movie's ActionScript 3

void QxAppendAS3FilterSources(const CShapeParent& def, std::vector<QxAS3FilterSource>& out)
{
    for (int i = 0; i < def.GetFilterEffectV10Count(); ++i) {
        const auto* pFilter = dynamic_cast<const CFilterEffectV10*>(def.GetFilterEffectV10(i));
        if (!pFilter)
            continue;
        QxAS3FilterSource source;
        pFilter->WriteAS3Source(source.creation);
        source.bWantsObjectSize = pFilter->WantsObjectSize();
        out.push_back(source);
    }
}

int QxWriteAS3FiltersBlock(CAbcModule& writer, const CShapeParent& def, float width, float height, int listLocal,
                           int filterLocal)
{
    if (def.GetFilterEffectV10Count() == 0)
        return 0;
    writer.EmitOpPublicName(kAvm2GetLex, "filters");
    writer.EmitOpPublicName(kAvm2Coerce, "Array");
    writer.EmitSetLocal(listLocal);
    writer.MarkRegister(listLocal);
    writer.MarkRegister(filterLocal);
    int most = 0, own = 0;
    // Only whole pixels count: an object of 0.4 by 0.7 measures itself.
    const int w = static_cast<int>(std::trunc(width));
    const int h = static_cast<int>(std::trunc(height));
    for (int i = 0; i < def.GetFilterEffectV10Count(); ++i) {
        const auto* pFilter = dynamic_cast<const CFilterEffectV10*>(def.GetFilterEffectV10(i));
        if (!pFilter)
            continue;
        pFilter->WriteAS3Construct(writer);
        ++own;
        most = std::max(most, pFilter->GetAS3ArgumentCount());
        writer.EmitOp(kAvm2CoerceA);
        writer.EmitSetLocal(filterLocal);
        if (pFilter->WantsObjectSize()) {
            if (w != 0 || h != 0) {
                writer.EmitGetLocal(filterLocal);
                CFilterEffectV10::PushInteger(writer, w);
                writer.EmitOpPublicName(kAvm2SetProperty, "objectWidth");
                writer.EmitGetLocal(filterLocal);
                CFilterEffectV10::PushInteger(writer, h);
                writer.EmitOpPublicName(kAvm2SetProperty, "objectHeight");
            } else {
                writer.EmitGetLocal(filterLocal);
                writer.EmitGetLocal(0);
                writer.EmitOpPublicNameArgs(kAvm2CallPropVoid, "sizeTo", 1);
            }
        }
        writer.EmitGetLocal(listLocal);
        writer.EmitGetLocal(filterLocal);
        writer.EmitOpNameArgs(kAvm2CallPropVoid, kQxBuiltinNamespaceUri, kAbcNsNamespace, "push", kAbcQName, 1);
    }
    writer.EmitOpPublicName(kAvm2FindProperty, "filters");
    writer.EmitGetLocal(listLocal);
    writer.EmitOpPublicName(kAvm2InitProperty, "filters");
    if (QxNativeFilterCount(def) > 0 && own > 0) {
        // FilterKeeper.keep(this, list, own)
        writer.EmitOpPackageName(kAvm2GetLex, kPackage, kQxFilterKeeperClass);
        writer.EmitGetLocal(0);
        writer.EmitGetLocal(listLocal);
        CFilterEffectV10::PushInteger(writer, own);
        writer.EmitOpPublicNameArgs(kAvm2CallPropVoid, "keep", 3);
        most = std::max(most, 3);
    }
    return most;
}

int QxNativeFilterCount(const CShapeParent& def)
{
    int count = 0;
    for (int k = 0; k < def.GetFilterEffectCount(); ++k)
        if (const CEffect* pFilter = def.GetFilterEffect(k); pFilter && pFilter->IsFilter())
            ++count;
    return count;
}

CString QxAS3TextFieldFiltersStatement(const CShapeParent& field, const CString& fieldExpression)
{
    CString list;
    for (int i = 0; i < field.GetFilterEffectV10Count(); ++i) {
        const auto* pFilter = dynamic_cast<const CFilterEffectV10*>(field.GetFilterEffectV10(i));
        if (!pFilter)
            continue;
        CString expression;
        pFilter->WriteAS3Expression(expression);
        list += (list.IsEmpty() ? "" : ", ") + expression;
    }
    if (list.IsEmpty())
        return list;
    return CString(kQxFilterKeeperClass) + ".add(" + fieldExpression + ", [" + list + "]);\r\n";
}

// ---------------------------------------------------------------------------
// Making filters by menu entry and by record tag

namespace {

struct Maker
{
    int nameId;
    const char* tag;
    CFilterEffectV10* (*make)();
};

template <class T>
CFilterEffectV10* Make()
{
    return new T;
}

const Maker kMakers[] = {
    {6205, "$chf$", &Make<CKeyFilter>},
    {6165, "$def$", &Make<CDesaturationFilter>}, {6166, "$htf$", &Make<CHalftoneFilter>},
    {6167, "$pzf$", &Make<CPosterizeFilter>},    {6168, "$rff$", &Make<CReflectionFilter>},
    {6169, "$slf$", &Make<CScanLinesFilter>},    {6170, "$shf$", &Make<CSharpenFilter>},
    {6171, "$skf$", &Make<CSketchFilter>},       {6172, "$trf$", &Make<CTritoneFilter>},
    {6173, "$vgf$", &Make<CVignetFilter>},       {6174, "$zmf$", &Make<CZoomFilter>},
};

} // namespace

CFilterEffectV10* QxNewFilterV10ByName(int nameId)
{
    for (const Maker& m : kMakers)
        if (m.nameId == nameId)
            return m.make();
    return nullptr;
}

CFilterEffectV10* QxNewFilterV10ByTag(const char* tag)
{
    for (const Maker& m : kMakers)
        if (tag && std::strcmp(m.tag, tag) == 0)
            return m.make();
    return nullptr;
}

const std::vector<int>& QxFilterV10NameIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> v;
        for (const Maker& m : kMakers)
            v.push_back(m.nameId);
        return v;
    }();
    return ids;
}
