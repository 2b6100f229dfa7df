// Folders of the current user. The program folder may be read-only (an
// installed program), so files that the program writes for itself go here.
#pragma once

#include "platform/String.h"

namespace UserFolders {

// The user's own data folder of this program (created when missing), as a
// program path without a trailing separator; empty when it cannot be made.
CString DataFolder();

// A temporary folder of this user and this run of the program (created when
// missing, readable by the user alone); empty when it cannot be made. The
// folder and what it holds are removed when the process ends normally.
CString TempFolder();

} // namespace UserFolders
