// Installs the export's library-symbols step (QxExportHooks::exportLibrarySymbols):
// the clips of library symbols, motion scripts, 3D effects and placed clips,
// the clip the version-6 components play video into, the library sounds and
// bitmaps scripts reach by name, and ExportAssets, between the asset
// pre-passes and the body. A hook something else has set stays.
#pragma once

#include "platform/WinTypes.h"

class CExportSwf0;
class CShapeParent;
class CString;
class CZivMovie;
class CZivProject;

void QxInstallClipExportHooks();

// Marks the media-player style of that name used (every other one unused)
// and defines its images as the export defines the skins of the styles the
// movie uses; FALSE, after "Can't find media player skin image " and the
// path for a missing one, when an image could not be written.
BOOL QxWriteSkinImagesOfStyle(CZivProject& project, CExportSwf0& writer, const CString& styleName);
