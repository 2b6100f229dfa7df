#include "media/MP3Sound.h"

#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

IMPLEMENT_DYNCREATE(CMP3Sound, CSwfSound)

BOOL CMP3Sound::IsStreamOnly(const CZivProject* pProject) const
{
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return 0;
    BOOL bStreamed = 0;
    for (int i = 0; i < pMovie->GetKeyFrameCount() && !bStreamed; ++i) {
        const CKeyFrame* pFrame = pMovie->m_KeyFrames[i];
        bStreamed = pFrame && pFrame->m_bStreamSound && pFrame->GetSoundCount() > 0 && pFrame->GetSound(0) == this;
    }
    if (!bStreamed)
        return 0;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        const CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (pParent && (pParent->GetUpSound() == this || pParent->GetOverSound() == this || pParent->GetDownSound() == this))
            return 0;
    }
    return 1;
}

BOOL CMP3Sound::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$mp3$", "CMP3Sound");
}

BOOL CMP3Sound::SaveLibrary(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$mp3l$", "CMP3Sound");
}

CSwfSound* CMP3Sound::Clone() const
{
    auto* pCopy = new CMP3Sound;
    CopyInto(*pCopy);
    return pCopy;
}
