// The components of a whole movie brought to a new export version: when the
// movie moves to ActionScript 3 every component of the earlier versions
// becomes a version-9 component; when it moves back, every version-9
// component takes the highest ActionScript 1/2 version its kind has, and
// the kinds that have none leave every key frame (one undo step).
#pragma once

class CZivProjectFile;

// Converts the components of the main movie and of the clips below it for
// a change of the export version from oldVersion to newVersion. A
// component whose ready-made clip cannot be found keeps the program's own
// classes. Answers how many components changed version or left the frames.
int QxConvertMovieComponents(CZivProjectFile& doc, int oldVersion, int newVersion);
