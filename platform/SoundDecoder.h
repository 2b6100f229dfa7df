// The samples of a sound file (WAV, MP3, OGG and whatever else libavformat
// reads), decoded through libavformat and libavcodec and converted by
// libswresample to interleaved stereo 32-bit floats at the rate asked for:
// what the video export mixes into a movie's sound track.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// Decodes the whole file into samples (left, right, left, right ...).
// FALSE, with a reason in *pError, when the file cannot be read as sound.
BOOL QxDecodeSoundFile(const CString& path, int nRate, std::vector<float>& samples, CString* pError);
