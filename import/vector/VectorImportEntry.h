// The frame every vector import of the current key frame runs in.
#pragma once

#include <functional>
#include <stdexcept>

// A reader that finds the file cannot be imported throws this: the import
// entry takes back whatever the import did and shows the text as it stands.
class QxImportFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class CKeyFrame;
class CZivMovie;
class CZivProject;

// The frame every vector import of the current key frame runs in:
// nothing while the canvas plays; ends the canvas mode, empties the selection, records
// one undo snapshot under `label`, runs `run` under the wait cursor, centres what the
// importer left selected, refreshes and switches to Select/Move. A reader
// that fails part-way (QxImportFailure, running out of memory, any other
// exception) leaves the movie as it was before, with one message. (The switch to
// Select/Move comes first: it drops the selection, and the imported shapes stay selected.)
void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label,
                       const std::function<void(CKeyFrame&)>& run);
// The same with `ask` (the importer's dialogs) run once the snapshot is
// recorded and before the wait cursor shows: its FALSE ends the import
// there, the snapshot kept in the key frame's history.
void QxRunVectorImport(CZivProject& project, CZivMovie& movie, const char* label, const std::function<bool()>& ask,
                       const std::function<void(CKeyFrame&)>& run);
