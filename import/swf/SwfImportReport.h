// What a SWF import tells the author while it runs: the window that shows
// its progress and warnings implements this, and the run is given one. The
// run asks it, between tags, whether the author closed the window.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <cstddef>

class CSwfImportReport
{
public:
    virtual ~CSwfImportReport() = default;

    // The import begins on a file of the uncompressed length.
    virtual void Begin(size_t totalBytes) { (void)totalBytes; }
    // A problem that does not stop the import.
    virtual void AddLine(const CString& text) = 0;
    // A file-level failure: the import ends.
    virtual void Failure(const CString& text) { AddLine(text); }
    // The read position, after each committed frame.
    virtual void SetProgress(size_t position) { (void)position; }
    // The import ended (its end, or a stop).
    virtual void SetDone() {}
    // Lets waiting window messages run, so that the window stays live.
    virtual void Pump() {}
    // TRUE once the author closed the window: the import stops after the
    // current tag.
    virtual BOOL IsStopped() const { return FALSE; }
};
