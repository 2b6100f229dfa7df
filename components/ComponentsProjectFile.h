// The components project ("components/zc8.ziv" beside the program): the
// ready-made clips that version-8 components attach to. Each is a library
// clip of one key frame whose script holds, in an #initclip block, the
// clip's class (drawing itself with the drawing functions at the size its
// clip events give it) registered under the clip's linkage name.
//
// The build writes the file from the scripts in resources/components/zc8:
// "common.as", shared by every clip, then "<linkage name>.as".
#pragma once

#include "platform/String.h"

#include <vector>

class CZivProjectFile;

// The linkage names of the clips the project holds, in library order.
const std::vector<CString>& QxComponentsProjectClipNames();

// Adds the clips, read from the scripts in the folder, to the document's
// library. Fails, with the file named in error, when a script cannot be read
// or does not compile.
int QxAddComponentsProjectClips(CZivProjectFile& doc, const CString& scriptFolder, CString& error);
