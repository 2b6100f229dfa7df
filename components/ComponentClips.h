// The class clips of the ActionScript 3 components: one placeholder clip per
// class of qx.components in the document's library, marked as a component
// clip. A version-9 component attaches only when the class clip of its
// class is listed; the clip itself is never placed (each component gets a
// timeline of its own).
#pragma once

#include "platform/String.h"

class CZivProjectFile;

// Adds the class clips that the library does not hold yet, in the order of
// the class table, each with one reset key frame, its description and its
// base class.
void QxCreateAS3ComponentClips(CZivProjectFile& doc);
// Takes the class clips listed from library index nFirst on out of the
// library again: the ones a component brought in that was not placed after
// all, so that a cancelled placement leaves the library as it was.
void QxRemoveAS3ComponentClipsFrom(CZivProjectFile& doc, int nFirst);
// The command of Objects > Add Component that adds the component of an
// ActionScript 3 class ("qx.components.CheckBox" ...); 0 for none.
UINT QxComponentCommandOfClass(const CString& className);
