#include "effects/Effect3d.h"

IMPLEMENT_DYNAMIC(C3dParm, CObject)
IMPLEMENT_DYNAMIC(C3dEffect, CMotionScriptEffect)

int C3dEffect::Find(const CString& name) const
{
    CString key = name;
    key.MakeLower();
    for (size_t i = 0; i < m_Parms.size(); ++i) {
        CString entry = m_Parms[i]->m_strName;
        entry.MakeLower();
        if (entry == key)
            return static_cast<int>(i);
    }
    return -1;
}

float C3dEffect::GetParm(const CString& name) const
{
    const int i = Find(name);
    return i >= 0 ? m_Parms[static_cast<size_t>(i)]->m_fValue : 0.0f;
}

void C3dEffect::SetParm(const CString& name, float value)
{
    const int i = Find(name);
    if (i >= 0)
        m_Parms[static_cast<size_t>(i)]->m_fValue = value;
    else
        m_Parms.push_back(std::make_unique<C3dParm>(name, value));
}

void C3dEffect::ClearParms()
{
    while (!m_Parms.empty())
        m_Parms.pop_back();
}

const C3dParm* C3dEffect::GetParmAt(int index) const
{
    return index >= 0 && index < GetParmCount() ? m_Parms[static_cast<size_t>(index)].get() : nullptr;
}
