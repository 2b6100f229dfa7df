// The frame every vector import of the current key frame runs in.
#pragma once

#include "model/MasksWithSelection.h"   // the imports hand their masks over with it
#include "platform/String.h"

#include <functional>
#include <stdexcept>
#include <vector>

// A reader that finds the file cannot be imported throws this: the import
// entry takes back whatever the import did and tells the text as it stands.
class QxImportFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CKeyFrame;
class CShapeParent;
class CZivMovie;
class CZivProject;

// The frame every vector import of the current key frame runs in:
// nothing while the canvas plays; ends the canvas mode, empties the selection, records
// one undo snapshot under `label`, runs `run` under the wait cursor, centres what the
// importer left selected, refreshes and switches to Select/Move. A reader
// that fails part-way (QxImportFailure, running out of memory, any other
// exception) leaves the movie as it was before, with one message in the run's
// report (QxRunReport), as every message of the readers. (The switch to
// Select/Move comes first: it drops the selection, and the imported shapes stay selected.)
void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label,
                       const std::function<void(CKeyFrame&)>& run);
// The same with `ask` (the command's dialogs) run once the snapshot is
// recorded and before the wait cursor shows: its FALSE ends the import
// there, the snapshot kept in the key frame's history.
void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label, const std::function<bool()>& ask,
                       const std::function<void(CKeyFrame&)>& run);

// What the author chose for a metafile import (EMF, DXF, WMF) before it
// reads: the folder for the images the drawing holds (EMF and DXF) and the
// point reduction of dense polygons (0 none, 1 "2 to 1", 2 "4 to 1", 3
// "9 to 1"). The command asks the window's dialogs for them; the folder
// comes in as the file's own.
struct MetafileChoices
{
    CString folder;
    int nReduction = 1;
};
// FALSE when the author cancelled; null takes the choices as they come.
using MetafileAsk = std::function<bool(MetafileChoices& choices)>;

// A metafile import of the movie's current key frame in the frame of
// QxRunVectorImport: the choices (the folder coming in as the file's own)
// asked once the undo snapshot is recorded, then `read` with them; the
// masks the reader made show their masking, as the other imports' do.
void QxRunMetafileImport(CZivProject& project, CZivMovie& movie, const CString& path, const char* label,
                         const MetafileAsk& ask, const std::function<void(const MetafileChoices&)>& read);

