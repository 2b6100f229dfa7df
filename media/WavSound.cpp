#include "media/WavSound.h"

IMPLEMENT_DYNCREATE(CWavSound, CSwfSound)

BOOL CWavSound::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$s$", "CWavSound");
}

BOOL CWavSound::SaveLibrary(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$slb$", "CWavSound");
}

CSwfSound* CWavSound::Clone() const
{
    auto* pCopy = new CWavSound;
    CopyInto(*pCopy);
    return pCopy;
}
