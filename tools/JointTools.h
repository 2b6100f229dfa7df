// The joint tools of the bones. SelectJointsTool (Joints > Select/Move and
// its three scope variants) is the point selection tool working on the
// joints of the skeletons of the key frame's objects: a click selects the
// joint under the pointer (Shift adds or toggles), a rubber band the joints
// inside it, a drag that starts on a selected joint moves the selected
// joints, each bone keeping its length (one undo step "Move bones"), and
// the arrow keys nudge them.
//
// JoinPointsTool ("Share joints between bones by drawing a box around
// joints") gathers the points inside a dragged box, at most one per object,
// into one shared joint and gives it to the key frame, which puts every
// point of it on the first point gathered (the topmost object's). Two
// points of one object inside the box join nothing; a key frame that is
// not a bones pose keeps no joint.
#pragma once

#include "tools/SelectPointsTool.h"

#include <memory>

class CSharedJoint;

class SelectJointsTool : public SelectPointsTool
{
    DECLARE_DYNAMIC(SelectJointsTool)
public:
    using SelectPointsTool::SelectPointsTool;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnDragPoints(UINT nFlags, CPoint& point) override;
};

class SelectJointsAllFrTool : public SelectJointsTool
{
    DECLARE_DYNAMIC(SelectJointsAllFrTool)
public:
    using SelectJointsTool::SelectJointsTool;
};

class SelectJointsToStart : public SelectJointsTool
{
    DECLARE_DYNAMIC(SelectJointsToStart)
public:
    using SelectJointsTool::SelectJointsTool;
};

class SelectJointsToEnd : public SelectJointsTool
{
    DECLARE_DYNAMIC(SelectJointsToEnd)
public:
    using SelectJointsTool::SelectJointsTool;
};

class JoinPointsTool : public CDrawTool
{
    DECLARE_DYNAMIC(JoinPointsTool)
public:
    JoinPointsTool(UINT nID, CMainFrame* pMainFrame);
    ~JoinPointsTool() override;

    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;

    // The joint being gathered; replaced at every press, none after a
    // finished or abandoned join.
    std::unique_ptr<CSharedJoint> joint;
};
