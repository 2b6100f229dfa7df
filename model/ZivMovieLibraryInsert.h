// The key frames an insertion scope chooses, for the movie's side of the
// animation libraries (clip art and buttons: CZivMovie::LoadLibraryFolder,
// InsertLibraryClipArt, InsertLibraryButton), whose movie must be the
// document's current movie for the loads and insertions.
//
// A library is a folder of project files. Loading it reads every file into
// the movie's side list of key frames (m_AltKeyFrames); the last side frame
// read from a file carries the file's name, and a library item is a side
// frame's index. Inserting an item copies the shapes of that side frame into
// the key frames a scope code chooses (588 current, 589 all, 1299 current to
// last, 882 current to the next labelled key frame, 1826 current to the end
// of the scene), each key frame under its own undo version, several key
// frames sharing one edit number; afterwards the side list is emptied and
// what no key frame uses is deleted.
#pragma once

#include "platform/String.h"

class CZivMovie;

// The choice of the "Add to Movie" dialog (0..4) for a scope code; -1 for an
// unknown code.
int QxScopeCodeToChoice(int scope);
// Whether the choice takes key frame p when j is current; nextLabel is
// QxNextLabelledKeyFrame(j), sceneEnd the end of the current scene.
bool QxChoiceTakesKeyFrame(int choice, int p, int j, int nextLabel, int sceneEnd);
// The first key frame after j with a name, else the key frame count.
int QxNextLabelledKeyFrame(const CZivMovie& movie, int j);

