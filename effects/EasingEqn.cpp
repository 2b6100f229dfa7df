#include "effects/EasingEqn.h"

#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CEasingEqn, CObject)

CString CEasingEqn::GetName() const
{
    CString name;
    if (m_nNameId > 0)
        AfxLoadString(static_cast<UINT>(m_nNameId), name);
    return name;
}

void CEasingEqn::GetDisplayName(CString& name) const
{
    name = GetName();
    name.MakeLower();
}
