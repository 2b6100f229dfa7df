// Commands of the document kept as free functions over it: Frames >
// Increase Movie Length (app/ZivDocMovieLength.cpp), File > Export/Publish
// Movie > As SVG and the change of the SWF version choice
// (app/ZivDocPublish.cpp). The document maps them in MapPublishCommands.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CZivDoc;

// Add Blank Frames... and Duplicate Last Frame... of the movie being edited:
// each asks how many frames to add.
void QxAddBlankFrames(CZivDoc& doc);
void QxDuplicateLastFrame(CZivDoc& doc);

// As SVG: the scope dialog, the file chooser, then the shapes of the main
// movie's current key frame as one SVG document.
void QxExportSvg(CZivDoc& doc);

// As AVI/MP4 Movie... (app/ZivDocVideo.cpp): the movie is played once on the
// canvas into numbered PNG captures, which then become AVI files.
void QxExportAviMovie(CZivDoc& doc);
// As Animated GIF... (same file): the same captures, then ImageMagick's
// converter makes two GIF files of them; Install ImageMagick... tells where
// to get the converter.
void QxExportAnimatedGif(CZivDoc& doc);
void QxShowInstallImageMagick(CZivDoc& doc);

// Movie > Movie Dependencies... (app/DependencyCommand.cpp): the list of the
// outside files the movie uses.
void QxShowMovieDependencies(CZivDoc& doc);

// Whether a change between two entries of the version list is accepted:
// asks when it crosses between ActionScript 1/2 and 3. The automatic entry
// (index 0) stands for nMinimumVersion, the version it exports.
BOOL QxConfirmFlashVersionChange(CZivDoc& doc, int oldIndex, int newIndex, int nMinimumVersion);

// Stores a new SWF version choice (-1 automatic, or a version) and gives it
// to the writer; a change across ActionScript 1/2 and 3, judged by the
// versions the export writes (the automatic choice writes nMinimumVersion),
// takes the ActionScript 1/2 code out of the movie when it goes up.
void QxChangeSwfVersion(CZivDoc& doc, int nNewVersion, int nMinimumVersion);

// The move of a movie to ActionScript 3: a copy of the project as it stands
// is kept beside its file first ("VersionChange_" and the file's name: the
// saved file itself when nothing changed since, else the project written
// there as an automatic save writes it), then the actions of the objects
// are taken out, every component becomes a class component, and the code
// taken out is shown, with the name of the copy (or,
// for a project never saved, the note that no copy could be kept).
// Returns the path of the copy, empty when none was made.
CString QxRemoveAS1CodeAfterBackup(CZivDoc& doc);
