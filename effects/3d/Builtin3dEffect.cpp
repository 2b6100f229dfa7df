// The card-driven operations of the 3D effects: own values, rows, script
// variables, the project record and copies.
#include "effects/3d/Builtin3dEffect.h"

#include "effects/MotionScriptParmList.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CBuiltIn3dEffect, C3dEffect)

CBuiltIn3dEffect::CBuiltIn3dEffect(const Qx3dEffectCard& card) : m_pCard(&card)
{
    SetIdentity(card.nameId, card.folderId);
    m_Common = card.common;
    m_Values.reserve(card.values.size());
    for (const Qx3dValue& v : card.values)
        m_Values.push_back(v.def);
}

CBuiltIn3dEffect* CBuiltIn3dEffect::Create(UINT nameId)
{
    const Qx3dEffectCard* pCard = QxFind3dEffectCard(nameId);
    return pCard ? new CBuiltIn3dEffect(*pCard) : nullptr;
}

CBuiltIn3dEffect* CBuiltIn3dEffect::CreateForTag(const char* recordTag)
{
    const Qx3dEffectCard* pCard = QxFind3dEffectCardByTag(recordTag);
    return pCard ? new CBuiltIn3dEffect(*pCard) : nullptr;
}

int CBuiltIn3dEffect::IndexOf(const char* tag) const
{
    if (!tag)
        return -1;
    for (size_t i = 0; i < m_pCard->values.size(); ++i)
        if (std::strcmp(m_pCard->values[i].tag, tag) == 0)
            return static_cast<int>(i);
    return -1;
}

int CBuiltIn3dEffect::GetValue(const char* tag) const
{
    const int i = IndexOf(tag);
    return i >= 0 ? m_Values[static_cast<size_t>(i)] : 0;
}

void CBuiltIn3dEffect::SetValue(const char* tag, int value)
{
    const int i = IndexOf(tag);
    if (i >= 0)
        m_Values[static_cast<size_t>(i)] = value;
}

int CBuiltIn3dEffect::Clamped(const Qx3dValue& v, int value)
{
    switch (v.kind) {
    case Qx3dValueKind::Direction:
        // An index outside the orders stands for the first, as its row shows it.
        return value >= 0 && value < kDirectionCount ? value : 0;
    case Qx3dValueKind::YesNo:
        return value != 0 ? 1 : 0;
    case Qx3dValueKind::Integer:
        break;
    }
    return std::clamp(value, v.minimum, v.maximum);
}

// ---------------------------------------------------------------------------
// Copies

CEffect* CBuiltIn3dEffect::Clone() const
{
    auto* pCopy = new CBuiltIn3dEffect(*m_pCard);
    CopyTo(pCopy);
    return pCopy;
}

void CBuiltIn3dEffect::CopyTo(CEffect* pOther) const
{
    C3dEffect::CopyTo(pOther);
    auto* pTarget = dynamic_cast<CBuiltIn3dEffect*>(pOther);
    if (pTarget && pTarget->m_pCard == m_pCard)
        pTarget->m_Values = m_Values;
}

// ---------------------------------------------------------------------------
// The record

int CBuiltIn3dEffect::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    out.Line(m_pCard->recordTag);
    if (m_pCard->kind == Qx3dCardKind::UserSlot)
        return 1;
    if (!C3dEffect::Save(out, pDoc))
        return 0;
    for (size_t i = 0; i < m_Values.size(); ++i)
        out.Item(m_pCard->values[i].tag, m_Values[i]);
    return 1;
}

int CBuiltIn3dEffect::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    // A user slot's record is its tag alone.
    if (m_pCard->kind == Qx3dCardKind::UserSlot)
        return 1;
    if (!C3dEffect::Load(in, pDoc, line))
        return 0;
    in.Context().m_LoadingClass = m_pCard->className;
    for (size_t i = 0; i < m_Values.size(); ++i) {
        const Qx3dValue& v = m_pCard->values[i];
        in.ReadLine(line);
        if (std::strcmp(line, v.tag) != 0) {
            ZivTagStreamError::ExpectedTag(v.tag, m_pCard->className);
            return 0;
        }
        m_Values[i] = Clamped(v, in.ReadInt(line));
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Rows and script variables

void CBuiltIn3dEffect::AddValueRow(size_t index)
{
    const Qx3dValue& v = m_pCard->values[index];
    const int value = m_Values[index];
    switch (v.kind) {
    case Qx3dValueKind::Direction:
        AddFlowDirectionParameter(value);
        break;
    case Qx3dValueKind::YesNo:
        AddYesNoParameter(value != 0 ? 1 : 0, static_cast<int>(v.titleId));
        break;
    case Qx3dValueKind::Integer:
        AddIntegerParameter(value, static_cast<int>(v.titleId), v.minimum, v.maximum);
        break;
    }
}

namespace {

// The own values that have rows, in row order: the card's order, else the
// second value, the first, then the rest.
std::vector<size_t> RowIndices(const Qx3dEffectCard& card)
{
    std::vector<size_t> order;
    const auto indexOf = [&](const char* tag) {
        for (size_t i = 0; i < card.values.size(); ++i)
            if (std::strcmp(card.values[i].tag, tag) == 0)
                return i;
        return card.values.size();
    };
    if (!card.rowOrder.empty()) {
        for (const char* tag : card.rowOrder)
            if (const size_t i = indexOf(tag); i < card.values.size())
                order.push_back(i);
    } else if (card.values.size() >= 2) {
        order = {1, 0};
        for (size_t i = 2; i < card.values.size(); ++i)
            order.push_back(i);
    } else if (card.values.size() == 1) {
        order = {0};
    }
    order.erase(std::remove_if(order.begin(), order.end(), [&](size_t i) { return card.values[i].titleId == 0; }),
                order.end());
    return order;
}

// The place after which "Number of frames *" stands: after the direction
// row, else after the first own row.
size_t FramesRowPlace(const Qx3dEffectCard& card, const std::vector<size_t>& rows)
{
    for (size_t k = 0; k < rows.size(); ++k)
        if (card.values[rows[k]].kind == Qx3dValueKind::Direction)
            return k + 1;
    return rows.empty() ? 0 : 1;
}

} // namespace

void CBuiltIn3dEffect::BuildParameters()
{
    if (m_pCard->kind != Qx3dCardKind::Scripted)
        return;
    const Qx3dCommonSettings& c = m_Common;
    AddLoopParameter(c.nLoop == 1 ? 1 : 0);
    const std::vector<size_t> rows = RowIndices(*m_pCard);
    const size_t framesPlace = FramesRowPlace(*m_pCard, rows);
    for (size_t k = 0; k <= rows.size(); ++k) {
        if (k == framesPlace)
            AddIntegerParameter(c.nFrames, 3583, kMinFrames, kMaxFrames);
        if (k < rows.size())
            AddValueRow(rows[k]);
    }
    if (!(m_pCard->omittedRows & kNo3dFocalRow))
        AddIntegerParameter(c.nFocalLength, 3587, kMinFocalLength, kMaxFocalLength);
    if (!(m_pCard->omittedRows & kNo3dThicknessRow))
        AddIntegerParameter(c.nThickness, 3588, kMinThickness, kMaxThickness);
    AddIntegerParameter(c.nLineThickness, 3589, 0, kMaxLineThickness);
    AddIntegerParameter(c.nPointRemoval, 3604, 0, kMaxPointRemoval);
    AddIntegerParameter(c.nPercentAmbient, 3590, 0, kMaxPercentAmbient);
    AddIntegerParameter(c.nLightX, 3591, 0, kMaxLightAngle);
    AddIntegerParameter(c.nLightY, 3592, 0, kMaxLightAngle);
    AddIntegerParameter(c.nLightZ, 3593, 0, kMaxLightAngle);
    AddNumberParameter(c.fHueCycles, 3605, -kMaxHueCycles, kMaxHueCycles, "%#4.1f");
}

void CBuiltIn3dEffect::FillPropertyList(CMotionScriptParmList* pList)
{
    if (m_pCard->kind != Qx3dCardKind::Scripted || !pList || pList->GetPropertyCount() == 0)
        return;
    Qx3dCommonSettings& c = m_Common;
    ReadLoopParameter(pList, &c.nLoop);
    for (const size_t i : RowIndices(*m_pCard)) {
        const Qx3dValue& v = m_pCard->values[i];
        int value = m_Values[i];
        ReadIntegerParameter(pList, &value, static_cast<int>(v.titleId));
        m_Values[i] = Clamped(v, value);
    }
    // A row that is missing leaves its setting as it is.
    const auto read = [&](int id, int& setting, int least, int most) {
        int value = setting;
        ReadIntegerParameter(pList, &value, id);
        setting = std::clamp(value, least, most);
    };
    read(3583, c.nFrames, kMinFrames, kMaxFrames);
    if (!(m_pCard->omittedRows & kNo3dFocalRow))
        read(3587, c.nFocalLength, kMinFocalLength, kMaxFocalLength);
    if (!(m_pCard->omittedRows & kNo3dThicknessRow))
        read(3588, c.nThickness, kMinThickness, kMaxThickness);
    read(3589, c.nLineThickness, 0, kMaxLineThickness);
    read(3604, c.nPointRemoval, 0, kMaxPointRemoval);
    read(3590, c.nPercentAmbient, 0, kMaxPercentAmbient);
    read(3591, c.nLightX, 0, kMaxLightAngle);
    read(3592, c.nLightY, 0, kMaxLightAngle);
    read(3593, c.nLightZ, 0, kMaxLightAngle);
    float hue = c.fHueCycles;
    ReadNumberParameter(pList, &hue, 3605);
    if (std::isfinite(hue))
        c.fHueCycles = std::clamp(hue, -kMaxHueCycles, kMaxHueCycles);
}

void CBuiltIn3dEffect::SetEffectParms()
{
    const auto hand = [this](size_t i) {
        if (const char* var = m_pCard->values[i].var)
            SetParm(var, static_cast<float>(m_Values[i]));
    };
    if (m_pCard->scriptOrder.empty()) {
        for (size_t i = 0; i < m_Values.size(); ++i)
            hand(i);
        return;
    }
    for (const char* tag : m_pCard->scriptOrder)
        if (const int i = IndexOf(tag); i >= 0)
            hand(static_cast<size_t>(i));
}
