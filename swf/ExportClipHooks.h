// Installs the export's library-symbols step (QxExportHooks::exportLibrarySymbols):
// the clips of library symbols, motion scripts, 3D effects and placed clips,
// the clip the version-6 components play video into, the library sounds and
// bitmaps scripts reach by name, and ExportAssets, between the asset
// pre-passes and the body. A hook something else has set stays.
#pragma once

#include "platform/WinTypes.h"

class CShapeParent;
class CZivDoc;
class CZivMovie;

void QxInstallClipExportHooks();

// The clips of 3D effects (swf/ExportClipPrepass.cpp): each 3D effect of an
// object writes its clip (C3dEffect::WriteSwfClip) from the object's
// per-frame shape in the first key frame that holds it, the running id
// raised by one before each; the object keeps the id of the last one.
// QxExport3dEffectClips walks the movie's objects and, for objects without
// 3D effects, the clips they are (1; 0 when the writer failed);
// QxExport3dEffectClipsOfShape does one object (0 also when no key frame
// holds it).
int QxExport3dEffectClips(CZivMovie& movie, int* pCounter);
int QxExport3dEffectClipsOfShape(CZivMovie& movie, int* pCounter, CShapeParent* pObject);

// Sets *pFound, and turns "Include Flash 6 action script components" on,
// when a library clip that is a component's timeline has more than one
// frame; leaves both alone else (swf/ExportSwfLabels.cpp).
void QxUpdateComponentSetting(CZivDoc& doc, BOOL* pFound);

// Writes the clip "ZC8_VideoHolder" (one 160 x 120 video object without a
// file) that the version-6 components play video into, as a sprite with the
// next ids, and keeps its id in the document for ExportAssets. FALSE when
// the export failed (swf/ExportSwfLabels.cpp).
BOOL QxDefineVideoHolder(CZivDoc& doc, int* pCounter, BOOL bPublish, BOOL bFlag, BOOL bTemplate);
