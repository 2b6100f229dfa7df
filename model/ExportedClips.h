// The linkage names of the library clips that an effect offers to use (a
// particle effect's particle). Declared apart from model/ZivProject.h, which
// answers them, so that an effect asks for them without including the model.
#pragma once

#include "platform/String.h"

#include <vector>

// The exported clips of the project the model works on that are not a
// component's, by linkage name, in library order; none without a project.
std::vector<CString> QxExportedClipLinkageNames();
