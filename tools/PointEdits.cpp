// The edits of the point tools: see PointEdits.h.
#include "tools/PointEdits.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "platform/MessageBox.h"
#include "tools/GlobalOps.h"
#include "tools/GlobalSelect.h"

#include <vector>

namespace PointEdits {

namespace {

// Finds the vertices, control points and segments under a canvas point and edits them in the
// document's key frames. The searches walk the shapes from last to first, and a QxPointGrab
// carries the point found or made, by shape index, vertex index, kind and starting position, to
// MoveGrabbedPoint. Changes of a segment's kind or bone mark go through Reidentify, which swaps in
// a new vertex identity, so that older versions keep the old one. An edit takes its version before
// it changes a shape, and shapes are then fetched again from the key frame; MoveGrabbedPoint takes
// none and leaves that to its caller.
constexpr const char* kAddPoint = "Add point";
constexpr const char* kAddCurve = "Add curve";
constexpr const char* kRemoveCurve = "Remove curve";
constexpr const char* kAppendPoint = "Append point";
constexpr const char* kMarkBone = "Mark bone segment";

// Gives null for a null shape and for a shape of another class, so callers need one test for both.
ShapeWVByFrame* OutlineOf(ShapeByFrame* pShape)
{
    return DYNAMIC_DOWNCAST(ShapeWVByFrame, pShape);
}

// A new single-frame version of the key frame under the label.
void TakeVersion(CKeyFrame* pFrame, BOOL bMulti, const CString& label, int nChange)
{
    // The version comes first and the shapes are then told its label. Callers pass a change number
    // with bMulti set and 0 without it; versions taken in several key frames for one edit share
    // that number.
    pFrame->NewModFrame(bMulti, label, nChange);
    pFrame->ApplyToShapesIfAny(label);
}

// The shape of the key frame's current version that holds a vertex on the
// identity (an outline of the definition), or null.
ShapeWVByFrame* ShapeWithVertex(const CKeyFrame* pFrame, CShapeParent* pDef, CVertexParent* pVertexParent)
{
    // The definition and the vertex identity are compared by pointer, and the first match is
    // enough, since Reidentify just asks whether the key frame is concerned.
    for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
        ShapeWVByFrame* pShape = OutlineOf(pFrame->GetShape(s));
        if (pShape && !pShape->IsNonText() && pShape->GetParentShape() == pDef &&
            pShape->FindVertexByParent(pVertexParent))
            return pShape;
    }
    return nullptr;
}

// A copy of the vertex on another identity of the same kind (the counts of
// both identities follow).
CVertexByFrame* CopyOnIdentity(const CVertexByFrame* pVertex, CVertexParent* pNew)
{
    CVertexByFrame* pCopy = pVertex->Clone();
    if (!pCopy)
        return nullptr;
    // The copy starts out on the old identity, so its use is given back there before it is counted
    // on pNew. Leaving out either half would put the two counts out of step with the vertices.
    if (CVertexParent* pOld = pCopy->GetVertexParent())
        pOld->Release();
    pCopy->SetVertexParent(pNew);
    pNew->AddRef();
    return pCopy;
}

// Gives the vertex on pOld, in every key frame whose current version holds
// it, a vertex on the new identity made by make (vertex, shape, index, is
// the current key frame), as one change under the label. pNew goes into the
// definition just before pOld, which stays for the older versions. Answers
// the number of key frames changed; pNew is deleted when there are none.
template <typename Make>
int Reidentify(CZivDoc* pDoc, int nCurrent, CShapeParent* pDef, CVertexParent* pOld, CVertexParent* pNew,
               const CString& label, Make make)
{
    // The key frames are collected before anything is changed. That way pNew can still be dropped
    // when none match, and the number of key frames is known before the first version is taken.
    std::vector<int> frames;
    for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(k);
        if (pFrame && ShapeWithVertex(pFrame, pDef, pOld))
            frames.push_back(k);
    }
    if (frames.empty()) {
        // Reidentify owns pNew from the call on. After a result of 0 the caller must not use it,
        // as it has been deleted here.
        delete pNew;
        return 0;
    }
    pDef->InsertVertexParentBefore(pNew, pOld);
    // If pNew did not find its place before pOld, it is added at the end, so the definition holds
    // it before a vertex refers to it.
    if (pDef->FindVertexParent(pNew) < 0)
        pDef->InsertVertexParent(pNew, pDef->GetVertexParentCount());
    const BOOL bMulti = frames.size() > 1;
    // A shape held by key frames 0, 2 and 5 gives three versions with one common number; a shape
    // held by a single key frame gets 0.
    const int nChange = bMulti ? pDoc->NewObjectNumber() : 0;
    for (int k : frames) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(k);
        TakeVersion(pFrame, bMulti, label, nChange);
        // Shapes are fetched after TakeVersion, so the swap lands in the new version. The loop
        // does not stop at the first match: several shapes of the same definition in one key frame
        // are all converted.
        for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
            ShapeWVByFrame* pShape = OutlineOf(pFrame->GetShape(s));
            if (!pShape || pShape->IsNonText() || pShape->GetParentShape() != pDef)
                continue;
            const int i = pShape->IndexOfVertex(pShape->FindVertexByParent(pOld));
            CVertexByFrame* pVertex = i >= 0 ? pShape->GetVertex(i) : nullptr;
            if (!pVertex)
                continue;
            // A null result from make leaves the old vertex in place. Otherwise the new vertex is
            // put in before the old one is deleted, as make still reads the old one and the shape
            // must not point to a deleted vertex.
            if (CVertexByFrame* pMade = make(pVertex, pShape, i, k == nCurrent)) {
                pShape->PutVertexAt(i, pMade);
                delete pVertex;
            }
        }
    }
    return static_cast<int>(frames.size());
}

// The local coordinates of a canvas point in the shape.
void ToLocal(const ShapeByFrame* pShape, CPoint point, CPoint origin, float zoom, float& x, float& y)
{
    // Undoes the canvas origin and zoom, then the shape's own position. With point 120, origin 20,
    // zoom 2 and the shape at 30, the result is (120 - 20) / 2 - 30 = 20. The zoom must not be 0.
    x = (static_cast<float>(point.x) - static_cast<float>(origin.x)) / zoom - pShape->GetX();
    y = (static_cast<float>(point.y) - static_cast<float>(origin.y)) / zoom - pShape->GetY();
}

// A vertex of the other kind on the new identity (made from the old one by
// ConvertKind): the conversion leaves the counts as they were, so the copy's
// use moves from the old identity to the new one here.
CVertexByFrame* ConvertOnIdentity(const CVertexByFrame* pVertex, CVertexParent* pNew, float cx, float cy)
{
    CVertexParent* pOld = pVertex->GetVertexParent();
    CVertexByFrame* pConverted = pVertex->ConvertKind(pNew, cx, cy);
    // A failed conversion returns before either count is touched, and Reidentify then keeps the
    // old vertex.
    if (!pConverted)
        return nullptr;
    if (pOld)
        pOld->Release();
    pNew->AddRef();
    return pConverted;
}

} // namespace

// A selection restricts editing to the selected shapes; with nothing selected, each shape may be
// edited. A null shape is refused, so callers can use the shape once this has answered yes. pFrame
// itself must not be null.
BOOL MayEdit(const CKeyFrame* pFrame, const ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    return pShape->IsSelected() || pFrame->CountSelectedShapes() == 0;
}

BOOL FindPointForMove(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, QxPointGrab& grab)
{
    grab = QxPointGrab();
    // Later shapes win over earlier ones. Within a shape a vertex wins over a control point at the
    // same spot, but a control point of a later shape still wins over a vertex of an earlier one.
    // The selection plays no part here.
    for (int s = pFrame->GetShapeCount() - 1; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!pShape)
            continue;
        int i = pShape->HitVertex(point, origin, zoom);
        int kind = 1;
        if (i < 0) {
            i = pShape->HitControlPoint(point, origin, zoom);
            kind = 2;
        }
        if (i >= 0) {
            grab.nShape = s;
            grab.nIndex = i;
            grab.nKind = kind;
            NoteGrabbedPosition(pFrame, grab);
            return 1;
        }
    }
    return 0;
}

// Runs the same search as the press of the move tool and drops the result, so the hover cursor and
// the grab agree.
BOOL HasPointHandleAt(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom)
{
    QxPointGrab grab;
    return FindPointForMove(pFrame, point, origin, zoom, grab);
}

int FindSegmentShape(const CKeyFrame* pFrame, CPoint point, CPoint origin, float zoom, int* pSegment,
                     BOOL bStraightOnly, BOOL bSelectionRule)
{
    for (int s = pFrame->GetShapeCount() - 1; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!pShape || (bSelectionRule && !MayEdit(pFrame, pShape)))
            continue;
        // The index is that of the vertex at which the segment ends, and that vertex also tells
        // whether the segment is curved. In a closed outline, segment 0 runs from the last vertex
        // to vertex 0.
        const int i = pShape->HitSegment(point, origin, zoom);
        if (i < 0)
            continue;
        CVertexByFrame* pEnd = pShape->GetVertex(i);
        // A curved segment does not end the search: an earlier shape with a straight segment at
        // the same place can still be found.
        if (bStraightOnly && (!pEnd || pEnd->IsSpline()))
            continue;
        // The segment is written on a hit alone, so a caller that reads it afterwards sets it to
        // -1 first.
        if (pSegment)
            *pSegment = i;
        return s;
    }
    return -1;
}

void NoteGrabbedPosition(const CKeyFrame* pFrame, QxPointGrab& grab)
{
    ShapeByFrame* pShape = pFrame->GetShape(grab.nShape);
    CVertexByFrame* pVertex = pShape ? pShape->GetVertex(grab.nIndex) : nullptr;
    // A grab that names no vertex is emptied, so no drag starts from it.
    if (!pVertex) {
        grab = QxPointGrab();
        return;
    }
    // Stores the position in the shape's own coordinates, taken from the control point for kind 2
    // and from the vertex otherwise. It must be called after the edit that made the point, since
    // it reads where the point ended up.
    grab.fX = grab.nKind == 2 ? pVertex->GetXControl() : pVertex->GetX();
    grab.fY = grab.nKind == 2 ? pVertex->GetYControl() : pVertex->GetY();
}

void MoveGrabbedPoint(CKeyFrame* pFrame, const QxPointGrab& grab, CPoint offset, float zoom)
{
    ShapeByFrame* pShape = pFrame->GetShape(grab.nShape);
    CVertexByFrame* pVertex = pShape ? pShape->GetVertex(grab.nIndex) : nullptr;
    // A zoom of 0 or less would make the division below meaningless, so the point stays where it
    // is.
    if (!pVertex || zoom <= 0.0f)
        return;
    // Counts from the position at the grab, not from the current one, so rounding does not build
    // up over a drag. With fX 40 and zoom 2, an offset of 30 gives 55, and a next offset of 34
    // gives 57.
    const float x = grab.fX + static_cast<float>(offset.x) / zoom;
    const float y = grab.fY + static_cast<float>(offset.y) / zoom;
    if (grab.nKind == 1) {
        pVertex->SetX(x);
        pVertex->SetY(y);
    } else if (grab.nKind == 2 && pVertex->IsSpline()) {
        pVertex->SetXControl(x);
        pVertex->SetYControl(y);
    }
}

BOOL InsertPointInAllFrames(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom,
                            QxPointGrab& grab)
{
    grab = QxPointGrab();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    int segment = -1;
    const int s = FindSegmentShape(pFrame, point, origin, zoom, &segment);
    ShapeByFrame* pHit = pFrame->GetShape(s);
    // The insertion cannot fail past these checks: the segment has its two
    // vertices and the shape its definition.
    if (!pHit || !pHit->GetParentShape() || pHit->GetVertexCount() < 2 || !pHit->GetVertex(segment))
        return 0;
    // The definition is kept because it identifies the shape across key frames, where its index
    // may differ.
    CShapeParent* pDef = pHit->GetParentShape();

    // The other key frames that hold the shape take the point too.
    std::vector<int> others;
    // The list is built before the first version, as even the current key frame's version must
    // know whether the edit spans several key frames.
    if (!pHit->IsNonText()) {
        for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k) {
            CKeyFrame* pOther = pDoc->GetKeyFrame(k);
            ShapeByFrame* pShape = (k != nCurrent && pOther) ? pOther->FindShapeByParent(pDef) : nullptr;
            if (pShape && !pShape->IsNonText() && pShape->GetVertexCount() > 0)
                others.push_back(k);
        }
    }
    const BOOL bMulti = !others.empty();
    const int nChange = bMulti ? pDoc->NewObjectNumber() : 0;
    const CString label(kAddPoint);
    TakeVersion(pFrame, bMulti, label, nChange);
    // Fetched again by index, because pHit was read before the version was taken.
    ShapeByFrame* pShape = pFrame->GetShape(s);
    // InsertVertexAtClick reports the identity it made through this shared record. Clearing it
    // first keeps a result of an earlier edit from being taken for this one.
    QxPointEdit().pInsertedParent = nullptr;
    QxPointEdit().pInsertedVertexParent = nullptr;
    // The current key frame goes first. If it fails, no other key frame has a version yet, and a
    // single Undo restores everything.
    if (!pShape->InsertVertexAtClick(point, origin, zoom, pShape->GetX(), pShape->GetY())) {
        // Nothing changed after all: the version goes back.
        pFrame->Undo(1);
        return 0;
    }
    CVertexParent* pVertexParent = QxPointEdit().pInsertedVertexParent;
    // The other key frames receive a vertex on the identity just made, so the point is the same
    // one in each of them.
    for (int k : others) {
        CKeyFrame* pOther = pDoc->GetKeyFrame(k);
        TakeVersion(pOther, 1, label, nChange);
        if (ShapeByFrame* pTarget = pOther->FindShapeByParent(pDef))
            pTarget->InsertVertexInOtherFrame(pDef, pVertexParent);
    }
    grab.nShape = s;
    // The new vertex takes the index of the segment's end and moves that end up by one. Inserting
    // between vertices 2 and 3 hits segment 3: the new vertex is 3 and the old end becomes 4.
    grab.nIndex = segment;
    grab.nKind = 1;
    NoteGrabbedPosition(pFrame, grab);
    return 1;
}

BOOL AddCurveAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom, QxPointGrab& grab)
{
    grab = QxPointGrab();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    int segment = -1;
    const int s = FindSegmentShape(pFrame, point, origin, zoom, &segment);
    ShapeByFrame* pHit = pFrame->GetShape(s);
    CVertexByFrame* pEnd = pHit ? pHit->GetVertex(segment) : nullptr;
    CVertexParent* pOld = pEnd ? pEnd->GetVertexParent() : nullptr;
    // A segment that is already curved is refused before a version is taken, so the caller can
    // fall back to grabbing a point.
    if (!pOld || pEnd->IsSpline() || !pHit->GetParentShape())
        return 0;
    float cx = 0.0f, cy = 0.0f;
    // Worked out before Reidentify, which takes a new version and replaces vertices.
    ToLocal(pHit, point, origin, zoom, cx, cy);
    CVertexParent* pNew = pOld->ConvertKind();
    // The new identity starts without uses of its own; ConvertOnIdentity adds one for each vertex
    // put on it.
    pNew->ResetRefCount();
    const int n = Reidentify(pDoc, nCurrent, pHit->GetParentShape(), pOld, pNew, CString(kAddCurve),
                             [&](CVertexByFrame* pVertex, ShapeWVByFrame* pShape, int i, BOOL bCurrent) {
                                 // In the key frame being edited the control point goes to the
                                 // click, ready to be dragged. The other key frames may hold the
                                 // shape in a different form, where that position would not fit
                                 // their segment.
                                 if (bCurrent)
                                     return ConvertOnIdentity(pVertex, pNew, cx, cy);
                                 // Elsewhere the control point goes midway along the segment.
                                 const int count = pShape->GetVertexCount();
                                 // The segment starts at the vertex before i, wrapping round at 0:
                                 // with 4 vertices, i = 0 takes vertex 3. Ends at x = 10 and x =
                                 // 30 put the control point at 20.
                                 CVertexByFrame* pPrev = pShape->GetVertex(i == 0 ? count - 1 : i - 1);
                                 const float mx = pPrev ? (pPrev->GetX() + pVertex->GetX()) / 2.0f : pVertex->GetX();
                                 const float my = pPrev ? (pPrev->GetY() + pVertex->GetY()) / 2.0f : pVertex->GetY();
                                 return ConvertOnIdentity(pVertex, pNew, mx, my);
                             });
    if (n == 0)
        return 0;
    // Vertices are replaced in place, so the shape and segment indexes from the search still hold.
    // Kind 2 grabs the new control point instead of the vertex.
    grab.nShape = s;
    grab.nIndex = segment;
    grab.nKind = 2;
    NoteGrabbedPosition(pFrame, grab);
    return 1;
}

BOOL RemoveCurveAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom)
{
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    // Follows the selection rule, unlike the hover. A shape without a curve's control point under
    // the pointer is passed over, and the first one that has it decides the result.
    for (int s = pFrame->GetShapeCount() - 1; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!MayEdit(pFrame, pShape) || !pShape->GetParentShape())
            continue;
        const int i = pShape->HitControlPoint(point, origin, zoom);
        CVertexByFrame* pVertex = i >= 0 ? pShape->GetVertex(i) : nullptr;
        CVertexParent* pOld = pVertex ? pVertex->GetVertexParent() : nullptr;
        if (!pOld || !pVertex->IsSpline())
            continue;
        CVertexParent* pNew = pOld->ConvertKind();
        pNew->ResetRefCount();
        return Reidentify(pDoc, nCurrent, pShape->GetParentShape(), pOld, pNew, CString(kRemoveCurve),
                          [&](CVertexByFrame* pV, ShapeWVByFrame*, int, BOOL) {
                              // Zeros are passed for the control point, since the segment becomes
                              // straight.
                              return ConvertOnIdentity(pV, pNew, 0.0f, 0.0f);
                          }) > 0;
    }
    return 0;
}

BOOL AppendPointAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom, QxPointGrab& grab)
{
    grab = QxPointGrab();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    // With a shape selected, just a selected open line will do. With none selected, an open line
    // qualifies when its first or last vertex is flagged.
    const BOOL bAnySelected = pFrame->CountSelectedShapes() > 0;
    int s = pFrame->GetShapeCount() - 1;
    for (; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        const int n = pShape ? pShape->GetVertexCount() : 0;
        // The count is 0 for a null shape too, so this test also guards the calls after it. Closed
        // outlines have no end to extend.
        if (n < 1 || pShape->IsClosed() || !pShape->GetParentShape())
            continue;
        if (pShape->IsSelected())
            break;
        if (!bAnySelected && (pShape->GetVertex(0)->IsFlagged() || pShape->GetVertex(n - 1)->IsFlagged()))
            break;
    }
    if (s < 0)
        return 0;
    TakeVersion(pFrame, 0, CString(kAppendPoint), 0);
    ShapeByFrame* pShape = pFrame->GetShape(s);
    // Remembered to find out afterwards at which end the point was added.
    CVertexParent* pFirst = pShape->GetVertex(0)->GetVertexParent();
    if (!pShape->AddPointAtOpenEnd(point, origin, zoom)) {
        pFrame->Undo(1);
        return 0;
    }
    grab.nShape = s;
    // A different identity at index 0 means that the point went in at the front; otherwise it is
    // the last vertex. A line of 3 vertices therefore gives index 0 or index 3.
    grab.nIndex = pShape->GetVertex(0)->GetVertexParent() != pFirst ? 0 : pShape->GetVertexCount() - 1;
    grab.nKind = 1;
    NoteGrabbedPosition(pFrame, grab);
    return 1;
}

int DeletePointAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom)
{
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    for (int s = pFrame->GetShapeCount() - 1; s >= 0; --s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!MayEdit(pFrame, pShape))
            continue;
        const int i = pShape->HitVertex(point, origin, zoom);
        if (i < 0)
            continue;
        const int n = pShape->GetVertexCount();
        // A closed outline keeps at least 3 vertices and an open one 2. A triangle is refused,
        // while a closed outline of 4 may go down to 3. The -1 tells the caller that a vertex was
        // hit, so it does not look for a curve as well.
        if ((pShape->IsClosed() && n <= 3) || (!pShape->IsClosed() && n <= 2)) {
            AfxMessageBox("Point cannot be deleted.", MB_OK);
            return -1;
        }
        // Deletion works on the selected points, so the selection is first reduced to the vertex
        // that was hit; points selected earlier would otherwise be deleted with it.
        pFrame->UnselectPoints();
        CGlobalSelectVertex(pDoc->m_pMainFrame, pShape->GetVertex(i)).Execute();
        if (!pDoc->m_pMainFrame)
            return 0;
        DeleteSelectedPoints(pDoc->m_pMainFrame);
        return 1;
    }
    return 0;
}

void DeleteSelectedPoints(CMainFrame* pMainFrame)
{
    if (pMainFrame)
        CGlobalDeletePoint(pMainFrame).Execute();
}

// Appending needs exactly one candidate end. A selected, editable open line counts once, and with
// bPointsSelected each flagged end counts too: a line with both ends flagged gives 2 and is
// refused. A null key frame gives 0 and is refused as well.
BOOL CanAppendToLine(const CKeyFrame* pFrame, BOOL bPointsSelected)
{
    int ends = 0;
    for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        const int n = pShape ? pShape->GetVertexCount() : 0;
        if (n < 1 || pShape->IsClosed())
            continue;
        if (pShape->IsSelected() && pShape->IsEditable())
            ++ends;
        if (bPointsSelected) {
            ends += pShape->GetVertex(0)->IsFlagged() ? 1 : 0;
            // The test for more than one vertex keeps a single vertex, which is both first and
            // last, from counting twice.
            ends += (n > 1 && pShape->GetVertex(n - 1)->IsFlagged()) ? 1 : 0;
        }
        // The count does not go down again, so a second end settles the answer.
        if (ends > 1)
            return 0;
    }
    return ends == 1;
}

BOOL ToggleBoneMarkAt(CZivDoc* pDoc, int nCurrent, CPoint point, CPoint origin, float zoom)
{
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    if (!pFrame)
        return 0;
    // Every shape clears its point selection; each shape with a segment
    // under the pointer selects the vertex that starts it and toggles its mark.
    struct Mark
    {
        CShapeParent* pDef;
        CVertexParent* pOld;
    };
    // Marks are gathered first and applied afterwards, because Reidentify takes versions and
    // replaces vertices. Definitions and identities are stored instead of vertices for the same
    // reason.
    std::vector<Mark> marks;
    for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
        ShapeByFrame* pShape = pFrame->GetShape(s);
        if (!pShape)
            continue;
        pShape->ClearVertexAndControlFlags();
        const int end = pShape->HitSegment(point, origin, zoom);
        if (end < 0)
            continue;
        const int n = pShape->GetVertexCount();
        // Steps back from the end of the segment to its start: with 5 vertices, end 3 gives vertex
        // 2 and end 0 wraps to vertex 4.
        CVertexByFrame* pStart = pShape->GetVertex(end == 0 ? n - 1 : end - 1);
        if (!pStart)
            continue;
        pStart->SetFlagged();
        if (!pStart->IsSpline() && pStart->GetVertexParent() && pShape->GetParentShape())
            marks.push_back({pShape->GetParentShape(), pStart->GetVertexParent()});
    }
    BOOL bChanged = 0;
    for (const Mark& mark : marks) {
        // The mark belongs to the identity, which older versions share, so it is toggled on a
        // clone and the old identity keeps its value for undo.
        CVertexParent* pNew = mark.pOld->Clone();
        if (!pNew)
            continue;
        pNew->SetBoneOrientation(mark.pOld->GetBoneOrientation() ? 0 : 1);
        // If two shapes of one definition add the same identity twice, the first pass replaces it
        // in both. The second then finds no key frame that holds it and changes nothing, so the
        // mark is not toggled back.
        bChanged |= Reidentify(pDoc, nCurrent, mark.pDef, mark.pOld, pNew, CString(kMarkBone),
                               [&](CVertexByFrame* pV, ShapeWVByFrame*, int, BOOL) {
                                   return CopyOnIdentity(pV, pNew);
                               }) > 0;
    }
    return bChanged;
}

} // namespace PointEdits
