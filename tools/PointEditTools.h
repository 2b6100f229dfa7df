// The point editing tools: they edit the outline of line and curve shapes of
// the current key frame point by point. MovePointTool grabs a vertex or a
// curve control point and drags it; the tools that make a point (insert,
// add curve, append) end their press by grabbing the new point the same
// way, so that it follows the pointer until the release. The edits
// themselves are in PointEdits.h; each is one undo step.
#pragma once

#include "tools/DrawTool.h"
#include "tools/PointEdits.h"

class CKeyFrame;
class CZivDoc;

class MovePointTool : public CDrawTool
{
    DECLARE_DYNAMIC(MovePointTool)
public:
    using CDrawTool::CDrawTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;

protected:
    // The press of every point tool: grabs the point under the pointer, or
    // the point a tool has just made. The drag of a point just made belongs
    // to the undo step that made it (bStepTaken); a drag of an existing
    // point records its own step "Move point" at its first move.
    void GrabPoint(CPoint point);
    void GrabPoint(CPoint point, const QxPointGrab& grab, BOOL bStepTaken);
    // The drag step: the grabbed point at its place before the drag plus
    // the offset from the press; the first step records "Move point".
    void DragPoint(CPoint point);
    // The end of a drag.
    void ReleasePoint();
    // The press of a tool that makes a point: edit makes it at the canvas
    // point in the current key frame (one undo step) and tells where it is;
    // the point made is then grabbed. FALSE when edit changed nothing.
    using PointMaker = BOOL (*)(CZivDoc*, int, CPoint, CPoint, float, QxPointGrab&);
    BOOL MakeAndGrabPoint(CPoint& point, PointMaker edit);
    // A move of a tool that works on segments: with a point grabbed and the
    // button down the point is dragged; otherwise the cursor shows whether a
    // segment (only a straight one with bStraightOnly) is under the pointer.
    void DragOrHoverSegment(UINT nFlags, CPoint& point, BOOL bStraightOnly, UINT nOver, UINT nElsewhere);
    BOOL IsGrabbed() const { return m_bGrabbed; }

    QxPointGrab m_Grab;
    BOOL m_bGrabbed = 0;
};

// The base of the insert tool: a hover shows whether a segment is under the
// pointer. Its own command does nothing; Points > Add is AddPointAllFrTool.
class AddPointTool : public MovePointTool
{
    DECLARE_DYNAMIC(AddPointTool)
public:
    using MovePointTool::MovePointTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};

// Points > Add: inserts a point into the segment under the pointer, in this
// key frame and in every other key frame that holds the shape.
class AddPointAllFrTool : public AddPointTool
{
    DECLARE_DYNAMIC(AddPointAllFrTool)
public:
    using AddPointTool::AddPointTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
};

// Turns the straight segment under the pointer into a curve and grabs its
// control point.
class AddCurveTool : public MovePointTool
{
    DECLARE_DYNAMIC(AddCurveTool)
public:
    using MovePointTool::MovePointTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};

// Points > Append to Line: extends an open line at one of its ends.
class ExtendCurveTool : public MovePointTool
{
    DECLARE_DYNAMIC(ExtendCurveTool)
public:
    using MovePointTool::MovePointTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};

// Points > Delete: deletes the vertex under the pointer on release, or
// takes the curve out of the segment whose control point is there.
class DeletePointTool : public CDrawTool
{
    DECLARE_DYNAMIC(DeletePointTool)
public:
    using CDrawTool::CDrawTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};

// The bones palette's segment marker: a click toggles the bone mark of the
// straight segment under the pointer.
class SelectBoneTool : public CDrawTool
{
    DECLARE_DYNAMIC(SelectBoneTool)
public:
    using CDrawTool::CDrawTool;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
};
