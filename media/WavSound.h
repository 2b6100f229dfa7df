// CWavSound: a sound asset of PCM WAV. The program reads the file itself,
// so a WAV sound can neither be played in the sound dialogs nor streamed;
// the SWF export writes it as an event sound.
#pragma once

#include "media/SwfSound.h"

class CWavSound : public CSwfSound
{
    DECLARE_DYNCREATE(CWavSound)
public:
    CWavSound() = default;
    explicit CWavSound(const CString& fileName) : CSwfSound(fileName) {}
    ~CWavSound() override = default;

    // Reads the file's format: a PCM file of 1 or 2 channels of 8 or 16 bits
    // gives the asset its sample rate and duration; anything else is refused
    // with its message (FALSE). Nothing is played.
    BOOL Load(const CZivProject* pProject, int infoOnly) override;
    // The message for a WAV file whose format tag is not PCM.
    static CString NotPcmMessage(int nFormatTag);
    // "$s$" in a movie's list, "$slb$" in the symbol library.
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    BOOL SaveLibrary(ZivOutStream& out, CZivDoc* pDoc) override;
    CSwfSound* Clone() const override;
};
