// What the timeline's object rows do to their objects across the key
// frames: shifting an object one key frame later or earlier, and deleting
// it from every key frame. Each is one undoable step that every key frame
// shares (one edit number, the history of every key frame kept); a key frame
// that Shift Right adds at the end goes again with the Undo of the shift.
//
// The objects move within the current scene (the whole movie when it has
// no more than one scene), the key frames the timeline shows.
// Shift Right: each object's state in a key frame moves to the next key
// frame; it disappears from its first key frame. When the object lasts to
// the scene's last key frame, a key frame is added after it first (a copy
// of the last one, or a blank one that follows it when the movie has
// several scenes), so that the last state survives. Shift Left moves the
// states one key frame earlier; the state of the scene's first key frame is
// dropped. An object that sits inside a group in its first key frame is
// left alone ("Not yet working for group items.", once). Delete in All
// Frames also takes the object out of the groups that hold it; a group
// left empty goes with it.
#pragma once

#include <vector>

class CMainFrame;
class CShapeParent;

// The labels of the three steps in the undo history.
constexpr const char* kShiftRightLabel = "Shift Right";
constexpr const char* kShiftLeftLabel = "Shift Left";
constexpr const char* kDeleteInAllFramesLabel = "Delete in All Frames";

// Each answers whether anything changed (and marks the document modified
// and refreshes the views when it did).
bool QxShiftObjectsRight(CMainFrame* pFrame, const std::vector<CShapeParent*>& objects);
bool QxShiftObjectsLeft(CMainFrame* pFrame, const std::vector<CShapeParent*>& objects);
bool QxDeleteObjectsInAllFrames(CMainFrame* pFrame, const std::vector<CShapeParent*>& objects);
