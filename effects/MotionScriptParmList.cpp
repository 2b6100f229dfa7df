#include "effects/MotionScriptParmList.h"

#include "effects/Parameter.h"

IMPLEMENT_DYNAMIC(CMotionScriptParmList, CBaseParameterList)
IMPLEMENT_DYNAMIC(CFilterEffectParmList, CMotionScriptParmList)
IMPLEMENT_DYNAMIC(CFilterEffectParmListV10, CMotionScriptParmList)
IMPLEMENT_DYNAMIC(CCSSEffectBaseParmList, CMotionScriptParmList)
IMPLEMENT_DYNAMIC(CCSSEffectParmList, CCSSEffectBaseParmList)
IMPLEMENT_DYNAMIC(CTextillateParmList, CCSSEffectBaseParmList)
IMPLEMENT_DYNAMIC(CTextillateInParmList, CTextillateParmList)
IMPLEMENT_DYNAMIC(CTextillateOutParmList, CTextillateParmList)
IMPLEMENT_DYNAMIC(CTextillateOptionsParmList, CTextillateParmList)

template <typename F>
void CMotionScriptParmList::ForEachRowOf(int id, F f) const
{
    for (const auto& pRow : m_Rows)
        if (pRow->m_pParameter && pRow->m_pParameter->GetId() == id)
            f(*pRow);
}

void CMotionScriptParmList::GetValueById(int id, int* pValue)
{
    ForEachRowOf(id, [&](const CParameterRow& row) { *pValue = row.GetInt(); });
}

void CMotionScriptParmList::GetTextById(int id, CString* pText)
{
    ForEachRowOf(id, [&](const CParameterRow& row) { *pText = row.GetValueText(); });
}

void CMotionScriptParmList::GetReportedTextById(int id, CString* pText)
{
    ForEachRowOf(id, [&](const CParameterRow& row) { *pText = row.GetValueString(); });
}

BOOL CMotionScriptParmList::GetChoiceValueById(int id, int* pValue)
{
    BOOL bFound = FALSE;
    ForEachRowOf(id, [&](const CParameterRow& row) {
        int value = 0;
        bFound = row.GetChoiceValue(value);
        if (bFound)
            *pValue = value;
    });
    return bFound;
}

CParameterRow* CMotionScriptParmList::FindRowByParameterId(int id) const
{
    for (const auto& pRow : m_Rows)
        if (pRow->m_pParameter && pRow->m_pParameter->GetId() == id)
            return pRow.get();
    return nullptr;
}

int CFilterEffectParmList::GetSpreadColumn() const
{
    // Placed once, with the label column.
    if (m_nSpreadX == 0 && m_nLabelWidth != 0)
        m_nSpreadX = static_cast<int>(0.65 * GetListWidth());
    return m_nSpreadX;
}

void CFilterEffectParmList::GetSpreadById(int id, CString* pText)
{
    ForEachRowOf(id, [&](const CParameterRow& row) {
        if (row.m_pParameter)
            *pText = row.m_Spread;
    });
}

void CFilterEffectParmList::RequestRebuild()
{
    if (m_rebuild)
        m_rebuild();
}

void CFilterEffectParmListV10::RequestRebuild()
{
    if (m_rebuild)
        m_rebuild();
}

void CCSSEffectParmList::RequestRebuild()
{
    if (m_rebuild)
        m_rebuild();
}

void CTextillateParmList::RequestRebuild()
{
    if (m_rebuild)
        m_rebuild();
}
