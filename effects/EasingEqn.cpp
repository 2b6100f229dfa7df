#include "effects/EasingEqn.h"

#include "app/ZivDoc.h"

IMPLEMENT_DYNAMIC(CEasingEqn, CObject)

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
