// Folders of the current user. The program folder may be read-only (an
// installed program), so files that the program writes for itself go here.
#pragma once

#include "platform/String.h"

#include <fstream>
#include <string>

namespace UserFolders {

// The user's own data folder of this program (created when missing), as a
// program path without a trailing separator; empty when it cannot be made.
CString DataFolder();

// Opens a file of that folder for writing (truncated) under the given name.
// The folder is made only when the file cannot be opened in it as it
// stands: a file written there often (a log) costs no look at the folder.
bool OpenDataFileOutput(const CString& name, std::ofstream& out);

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
