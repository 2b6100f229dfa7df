// The sound track of a video export: the sounds the movie's key frames
// start, each decoded from its file and mixed in at its frame's time, as
// often as the frame repeats it.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

struct QxPlacedSound
{
    CString path;
    double fStart = 0;  // seconds from the first frame
    int nPlays = 1;     // 1: once
};

// The sample rate of the track (stereo).
constexpr int kQxSoundTrackRate = 44100;

// Mixes the sounds (interleaved stereo at kQxSoundTrackRate) over
// fLength seconds; a sound that runs past the end is cut there. A file that
// cannot be decoded is left out and named in *pProblems ("file: reason"
// lines). The samples are empty when no sound is in the track.
std::vector<float> QxMixSoundTrack(const std::vector<QxPlacedSound>& sounds, double fLength, CString* pProblems);
