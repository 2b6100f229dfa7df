#include "media/LibSound.h"

#include "media/SwfSound.h"

IMPLEMENT_DYNAMIC(CLibSound, CObject)

CString CLibSound::GetClassName() const
{
    return m_pSound ? m_pSound->m_ClassName : CString();
}

CString CLibSound::GetBaseClass() const
{
    return m_pSound ? m_pSound->m_BaseClass : CString();
}
