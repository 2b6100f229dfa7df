// CWavSound: a sound asset of PCM WAV. The program reads the file itself;
// the SWF export writes it as an event sound (it cannot be streamed), and
// Load plays it as a preview when asked to.
#pragma once

#include "media/SwfSound.h"

class CWavSound : public CSwfSound
{
    DECLARE_DYNCREATE(CWavSound)
public:
    CWavSound() = default;
    explicit CWavSound(const CString& fileName) : CSwfSound(fileName) {}
    ~CWavSound() override = default;

    // Stops a playing preview, then reads the file's format: a PCM file of
    // 1 or 2 channels of 8 or 16 bits that the sound output can play gives
    // the asset its sample rate and duration; anything else is refused with
    // its message (FALSE). Without infoOnly the whole file then starts
    // playing once through the sound output (Load returns at once); a
    // failure to play shows its message and answers FALSE.
    BOOL Load(const CZivProject* pProject, int infoOnly) override;
    // The message for a WAV file whose format tag is not PCM.
    static CString NotPcmMessage(int nFormatTag);
    // "$s$" in a movie's list, "$slb$" in the symbol library.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    BOOL SaveLibrary(ZivOutStream& out, CZivProjectFile* pDoc) override;
    CSwfSound* Clone() const override;
};
