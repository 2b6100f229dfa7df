// A whole SWF file of one frame whose one DoAction holds given action
// records, uncompressed: the form of the program's own ActionScript 1
// component libraries (components/ComponentLibraryFile.h). The caller gives
// the plain values; the encoder writes the header (signature, version,
// length, frame rectangle, rate, one frame), SetBackgroundColor, the
// DoAction with its length always in the long form and the ActionEnd after
// the records, ShowFrame and End.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

#include <vector>

struct SwfActionFile
{
    int version = 0;
    RECT frame = {0, 0, 0, 0};        // twips
    double framesPerSecond = 0.0;     // written as 8.8 FIXED
    COLORREF background = 0;
    std::vector<BYTE> actions;        // the action records, without ActionEnd
};

std::vector<BYTE> QxEncodeActionFile(const SwfActionFile& file);
