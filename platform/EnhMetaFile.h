// Enhanced metafiles in memory: the record layouts, the record writers and
// the record-size checks of libuemf, and the walk over a metafile's records
// that the EMF import runs (in place of the system's enumeration of a
// metafile handle).
#pragma once

#include "platform/WinTypes.h"

#include <uemf.h>

#include <cstddef>
#include <functional>
#include <vector>

// Calls fn with each record from the header on, up to the end-of-file
// record, and whether the record's own fields (counts, offsets, colour
// tables, bitmaps) lie inside it (bSafe). FALSE when a record's size runs
// past the data or is not a multiple of four: the walk then ends there.
BOOL QxWalkEnhMetaFile(const unsigned char* data, size_t size,
                       const std::function<void(const char* record, size_t nSize, BOOL bSafe)>& fn);

// Appends a record made by one of libuemf's writers, and frees it.
void QxAppendEmfRecord(std::vector<unsigned char>& emf, char* record);
