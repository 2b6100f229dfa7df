// The video export's build: every capture of the movie written into one
// file (AVI, or MP4 by the file's extension) with the movie's sound track.
// What went wrong is told to the run's report; the progress window that
// runs it is in media/dialogs/VideoExportDlgs.h.
#pragma once

#include "platform/AviWriter.h"
#include "platform/String.h"

#include <functional>
#include <vector>

struct CVideoBuild
{
    std::vector<CString> captures;
    CString outputFile;
    int nRate = 1;
    AviCodec codec = AviCodec::Mjpeg;
    // Interleaved stereo samples at nSoundRate from the first frame; none:
    // a silent file.
    std::vector<float> sound;
    int nSoundRate = 0;
};

// Builds the file. fnGoOn(i, count) comes before capture i and once more
// after the last (i == count); FALSE cancels the build, and the half file
// is deleted. A capture that cannot be read ends the file with the frames
// before it. The frames written (0: no file, its reason told unless the
// build was cancelled).
int QxBuildVideoFile(const CVideoBuild& build, const std::function<BOOL(int nFrame, int nCount)>& fnGoOn);
