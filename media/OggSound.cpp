#include "media/OggSound.h"

#include "model/ZivProject.h"


IMPLEMENT_DYNCREATE(COggSound, CSwfSound)

BOOL COggSound::Save(ZivOutStream& out, CZivProjectFile* pDoc)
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
