#include "effects/EasingEqn.h"

#include "app/ZivDoc.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CEasingEqn, CObject)

void CEasingEqn::GetDisplayName(CString& name) const
{
    name.Empty();
    if (m_nNameId > 0 && AfxLoadString(static_cast<UINT>(m_nNameId), name))
        name.MakeLower();
}

CEasingEqn* CZivDoc::FindEasingEquation(int id) const
{
    for (const auto& p : m_EasingEquations)
        if (p && p->GetId() == id)
            return p.get();
    return nullptr;
}

void CZivDoc::AddEasingEquation(CEasingEqn* pEquation)
{
    if (pEquation)
        m_EasingEquations.emplace_back(pEquation);
}
