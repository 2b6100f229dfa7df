// Folders of the current user. The program folder may be read-only (an
// installed program), so files that the program writes for itself go here.
#pragma once

#include "platform/String.h"

#include <string>

namespace UserFolders {

// The user's own data folder of this program (created when missing), as a
// program path without a trailing separator; empty when it cannot be made.
CString DataFolder();

// The user's cache folder of this program ($XDG_CACHE_HOME, else ~/.cache,
// and the program's folder in it; created when missing, readable by the
// user alone), without a trailing separator; empty when it cannot be made.
CString CacheFolder();

// A path in the cache folder for a scratch file of this run: the stem, this
// process's id, a count of this run's scratch paths and the extension, so
// that no two runs or calls share one; empty when there is no cache folder.
CString CacheScratchPath(const char* stem, const char* extension);

// Where a file chooser with nothing better to go by opens: the user's
// documents folder (~/Documents, or what the desktop names so) when it
// exists, else the home folder.
CString DocumentsFolder();

// A file of that folder written as a log of steps (truncated when opened):
// each note goes to the file with a write call of its own before Note
// returns, so that a process that dies afterwards leaves every note made so
// far in the file. Nothing is held back in the program's memory. The folder
// is made only when the file cannot be opened in it as it stands: a file
// written there often (a log) costs no look at the folder. Once a note could
// not be written, the later ones are not tried.
class CDataFileLog
{
public:
    CDataFileLog() = default;
    ~CDataFileLog();
    CDataFileLog(const CDataFileLog&) = delete;
    CDataFileLog& operator=(const CDataFileLog&) = delete;

    // False when the file cannot be opened, even in a folder made again.
    bool Open(const CString& name);
    // The text and a line end.
    void Note(const char* text);
    void Close();

private:
    int m_fd = -1;
    bool m_bFailed = false;
};

// A temporary folder of this user and this run of the program (created when
// missing, readable by the user alone); empty when it cannot be made. The
// folder and what it holds are removed when the process ends normally. When
// it is first made, the folders of this user's runs that ended without
// removing theirs go (see RemoveFoldersOfEndedRuns).
CString TempFolder();

// Whether the path (as the system names it) lies inside this run's
// temporary folder, once that has been made: a file there lives only as long
// as the run does.
bool IsInRunTempFolder(const std::string& path);

// Removes from the system's temporary folder the folders of runs of this
// user whose process no longer exists, "quillaxon-<uid>-<pid>" with this
// user's id, and nothing else: not another user's, not a running one's, not
// a file or a link of that name.
void RemoveFoldersOfEndedRuns();

} // namespace UserFolders
