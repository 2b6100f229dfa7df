#include "media/OggSound.h"

IMPLEMENT_DYNCREATE(COggSound, CSwfSound)

BOOL COggSound::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$ogg$", "COggSound");
}

CSwfSound* COggSound::Clone() const
{
    auto* pCopy = new COggSound;
    CopyInto(*pCopy);
    return pCopy;
}
