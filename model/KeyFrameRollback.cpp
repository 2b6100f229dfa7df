// Taking back an edit that failed after it made its undo version.
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"

BOOL CKeyFrame::AbandonNewestMod(int nEditNumber)
{
    if (!m_pCurrentMod || m_pCurrentMod != m_pNewestMod || m_pCurrentMod->m_nEditNumber != nEditNumber)
        return 0;
    const int current = IndexOfMod(m_pCurrentMod);
    if (current <= 0)
        return 0;
    CModifiedFrame* pMod = m_pCurrentMod;
    pMod->ApplyClosedFlags(FALSE);
    pMod->ApplyDefinitionChanges(FALSE);
    m_Mods.RemoveAt(current);
    m_pCurrentMod = m_pNewestMod = m_Mods[current - 1];
    delete pMod;
    SetChanged();
    return 1;
}
