// CMP3Sound: a sound asset of MPEG audio Layer III. It can be played in the
// sound dialogs and can be the sound stream of a movie.
#pragma once

#include "media/SwfSound.h"

class CMP3Sound : public CSwfSound
{
    DECLARE_DYNCREATE(CMP3Sound)
public:
    CMP3Sound() = default;
    explicit CMP3Sound(const CString& fileName) : CSwfSound(fileName) {}

    BOOL CanPlay() const override { return 1; }
    BOOL CanStream() const override { return 1; }
    // True when the current movie only streams the sound: a key frame with
    // the stream flag has it as its first sound, and no button state plays it.
    BOOL IsStreamOnly(const CZivProject* pProject) const override;
    // Walks the file's frames: the last frame's sample rate, and the
    // frames' bits at its bit rate as the duration. A file without a frame
    // is refused with a message (FALSE). Without infoOnly the sound then
    // plays in the preview page, in a small movie of its own.
    BOOL Load(const CZivProject* pProject, int infoOnly) override;
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    BOOL SaveLibrary(ZivOutStream& out, CZivProjectFile* pDoc) override;
    CSwfSound* Clone() const override;
};
