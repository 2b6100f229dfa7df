// Installs the export's library-symbols step (QxExportHooks::exportLibrarySymbols):
// the clips of library symbols, motion scripts, 3D effects and placed clips,
// the clip the version-6 components play video into, the library sounds and
// bitmaps scripts reach by name, and ExportAssets, between the asset
// pre-passes and the body. A hook something else has set stays.
#pragma once

#include "platform/WinTypes.h"

class CShapeParent;
class CZivMovie;

void QxInstallClipExportHooks();
