// The document's ABC constant pools.
#include "app/ZivDoc.h"
#include "script/abc/AbcPools.h"

CAbcConstantPools& CZivDoc::GetAbcPools()
{
    if (!m_pAbcPools)
        m_pAbcPools = std::make_shared<CAbcConstantPools>();
    return *m_pAbcPools;
}

void CZivDoc::ResetAS3Pools()
{
    GetAbcPools().Reset();
}
