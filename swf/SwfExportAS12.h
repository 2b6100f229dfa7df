// The SWF export of a project: the entry that every SWF of the program goes
// through, and the ActionScript 1/2 driver that writes the header, the
// pre-passes, the frames of the main movie, the frame count and the End tag,
// and finishes the file. Both take the project and work in its export run;
// what the window adds (the stage's corner on the canvas, its dialogs) they
// ask of the model host.
#pragma once

#include "platform/WinTypes.h"

class CExportSwf0;
class CSwfExportRun;
class CZivProject;

// Writes the project's main movie as a SWF file at path (bToDestination),
// else as the temporary file of a preview or a publish; versions above 8 go
// through the ActionScript 3 export. One run writes the file, or the run
// under way for the project. Answers whether the file was written.
BOOL QxExportProjectSwf(CZivProject& project, LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview);

// Begins the file of either road in the writer: the header at the version
// and the project's stage size and frame rate, the program's folder, the
// stage's corner on the canvas (brought up to date with the movie's size
// first) and the compression. FALSE when the header cannot be begun.
BOOL QxBeginProjectMovie(CZivProject& project, CExportSwf0& writer, int version);

// The ActionScript 1/2 export of the project in the run (a run of the
// project); answers whether the file was written.
BOOL QxExportProjectSwfAS12(CZivProject& project, CSwfExportRun& run, LPCTSTR path, BOOL bPublish,
                            BOOL bToDestination);
