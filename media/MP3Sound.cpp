#include "media/MP3Sound.h"

#include "common/RunReport.h"
#include "media/Mp3Frames.h"
#include "media/WavFile.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CMP3Sound, CSwfSound)

BOOL CMP3Sound::Load(const CZivProject* pProject, int infoOnly)
{
    CString path = GetFileName();
    if (pProject)
        pProject->MakeAbsolutePath(path);
    std::vector<BYTE> bytes;
    if (!ReadSoundFileBytes(path, bytes)) {
        QxRunReport().Tell("Can't read sound file", MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    const Mp3Scan scan = ScanMp3Frames(std::move(bytes));
    // No frame: no rate to divide by, and nothing the export could copy.
    if (scan.frames == 0) {
        QxRunReport().Tell("No MPEG audio Layer III frame was found in the sound file.", MB_OK, ReportSeverity::kError,
                           path);
        return FALSE;
    }
    m_nSampleRate = scan.last.sampleRate;
    m_fDuration = scan.Duration();
    // The program does not decode MP3: the preview page's player does.
    if (!infoOnly)
        QxModelHost().PlaySoundInTestPage(pProject, *this);
    return TRUE;
}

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

BOOL CMP3Sound::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$mp3$", "CMP3Sound");
}

BOOL CMP3Sound::SaveLibrary(ZivOutStream& out, CZivProjectFile* pDoc)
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
