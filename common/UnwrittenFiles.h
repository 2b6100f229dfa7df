// The files a run could not write, told once. An export into a folder that
// takes no file fails on every file it writes; rather than a message for
// each, the run gathers them while it is alive and tells one message naming
// each folder and the files that could not be written there.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CUnwrittenFiles
{
public:
    // Gathers the thread's unwritten files until Tell or the end of its life
    // (which tells what is left).
    CUnwrittenFiles();
    ~CUnwrittenFiles();
    CUnwrittenFiles(const CUnwrittenFiles&) = delete;
    CUnwrittenFiles& operator=(const CUnwrittenFiles&) = delete;

    // The file at path could not be written, for the system's reason code.
    void Add(const CString& path, DWORD code);
    bool IsEmpty() const { return m_files.empty(); }
    // The one message of the files gathered (through the run's report), if
    // any; the list is emptied.
    void Tell();
    // The message for these files: per folder, the folder, the reason and
    // the names of its files, a line each.
    CString Text() const;

    // The thread's innermost gatherer, or null.
    static CUnwrittenFiles* Current();

private:
    struct File
    {
        CString folder, name;
        DWORD code = 0;
    };
    std::vector<File> m_files;
    CUnwrittenFiles* m_pOuter;
};

// The file at path could not be written, for the system's last error: a
// run that gathers keeps it for its one message, else it is told at once
// with its name and the reason.
void QxReportUnwrittenFile(const CString& path);

// The system's own words for a reason code ("Permission denied"), without
// the closing stop; empty for none.
CString QxSystemReason(DWORD code);
