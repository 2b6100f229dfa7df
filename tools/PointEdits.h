// The edits of the point tools on the shapes of the edited movie: grabbing a
// point, inserting a point into a segment (in every key frame that holds the
// shape), turning a straight segment into a curve and back, extending an
// open line, deleting a point and marking a segment for bones.
//
// Each edit that changes anything is one undo step, taken only once it is
// known to succeed. An edit that changes one key frame records a single-frame
// version; one that changes several records one version in each of them
// under the same change number, so that one Undo takes it back everywhere.
//
// A vertex's kind and its bone mark live on its identity (the vertex parent),
// which every key frame and every version shares. Those edits therefore give
// the vertex a new identity in the new versions and leave the old one to the
// older versions; saving drops the identities no version uses any more.
//
// Points are canvas points; origin and zoom are the canvas origin and zoom.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"

class CKeyFrame;
class CMainFrame;
class CZivDoc;
class ShapeByFrame;

// The point under the pointer that a press grabs.
struct QxPointGrab
{
    int nShape = -1;   // index of the shape in the key frame
    int nIndex = -1;   // index of the vertex in the shape
    int nKind = 0;     // 0 none, 1 vertex, 2 curve control point
    float fX = 0.0f;   // where the point was when it was grabbed (local units)
    float fY = 0.0f;
};

namespace PointEdits {

// The shape a point tool works on is selected, or no object is selected.
BOOL MayEdit(const CKeyFrame* pFrame, const ShapeByFrame* pShape);

// Asks the shapes from the top for a vertex handle, then a control-point
// handle under the point; the first that answers is grabbed.
BOOL FindPointForMove(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, QxPointGrab& grab);
// Whether any shape has a point handle under the point (hover).
BOOL HasPointHandleAt(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom);
// The index of the first shape from the top with a segment under the point
// (honouring the selection rule), -1 for none; pSegment receives the index
// of the vertex that ends the segment. With bStraightOnly only a segment
// whose end vertex has no control point counts.
int FindSegmentShape(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, int* pSegment,
                     BOOL bStraightOnly = 0, BOOL bSelectionRule = 1);

// Notes where the grabbed point is now, for the drag that follows.
void NoteGrabbedPosition(const CKeyFrame* pFrame, QxPointGrab& grab);
// Moves the grabbed point of the current version's shape to where it was
// grabbed plus the offset (canvas units); the caller took the version.
void MoveGrabbedPoint(CKeyFrame* pFrame, const QxPointGrab& grab, CPoint offset, float zoom);

// Inserts a point into the segment under the point and the matching vertex
// into the same shape of every other key frame, as one change "Add point".
// Nothing is recorded when no segment is hit. grab receives the new vertex.
BOOL InsertPointInAllFrames(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom,
                            QxPointGrab& grab);

// Turns the straight segment under the point into a curve whose control
// point lies at the point, as one change "Add curve" (the vertex becomes a
// curve vertex in every key frame that holds the shape; the other key frames
// place the control point midway along the segment). grab receives the new
// control point. FALSE when no straight segment is hit.
BOOL AddCurveAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom, QxPointGrab& grab);

// Takes the curve out of the segment whose control point is under the
// point, as one change "Remove curve". FALSE when no control point is hit.
BOOL RemoveCurveAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom);

// Adds a point at the pointer to an open line that is selected (at its end
// nearer to the pointer) or has its first or last vertex selected, as a
// single-frame step "Append point". grab receives the new end vertex.
BOOL AppendPointAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom, QxPointGrab& grab);

// Deletes the vertex under the point in the key frames of the selection
// scope, as one step "Delete point". Answers 1 when deleted, 0 when no vertex
// is hit, -1 when the outline would keep too few points (the message "Point
// cannot be deleted." has been shown).
int DeletePointAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom);

// Deletes the selected points in the key frames of the selection scope, as
// one step "Delete point".
void DeleteSelectedPoints(CMainFrame* pMainFrame);
// Whether the key frame has exactly one end to extend: over the open
// shapes, a selected one counts one and, while points are selected, its
// selected first and last vertices count one each.
BOOL CanAppendToLine(const CKeyFrame* pFrame, BOOL bPointsSelected);

// Toggles the bone mark of the segment under the point (the straight vertex
// that starts it carries the mark) and selects that vertex, as one change
// "Mark bone segment". FALSE when no straight segment is hit.
BOOL ToggleBoneMarkAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom);

} // namespace PointEdits
