// The files of the program's own ActionScript 1 components that the export
// copies into movies with version-6 components ("zcomponents6.swf" for
// movies of SWF version 6, "zcomponents7.swf" for the others): a SWF file of
// one frame whose one DoAction holds the compiled library. The export copies
// the action records from byte 32 of the file up to 5 bytes before its end,
// so the file is laid out for that: the header, a frame rectangle of 9
// bytes, rate and frame count, SetBackgroundColor and the long header of the
// DoAction take the first 32 bytes; ActionEnd, ShowFrame and End the last 5.
//
// The build makes both files from the library's source
// (resources/components/zcomponents.as) with the program's own compiler.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

// The whole file for the SWF version; empty, with the compiler's message
// in error, when the source does not compile.
std::vector<BYTE> QxMakeComponentLibraryFile(const CString& source, int version, CString& error);
