// Installs the export's library-symbols step (QxExportHooks::exportLibrarySymbols):
// the clips of library symbols, motion scripts and placed clips, the library
// sounds and bitmaps scripts reach by name, and ExportAssets, between the
// asset pre-passes and the body. A hook something else has set stays.
#pragma once

void QxInstallClipExportHooks();
