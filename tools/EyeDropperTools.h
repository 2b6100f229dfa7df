// Three small canvas tools: the two eye droppers of the fill dialog and the
// movie-frame drag.
//
// The eye droppers work while the fill dialog is open: a click asks the
// objects of the current key frame from the top for the first one that is
// visible, not locked and under the pointer. The colour dropper hands the
// dialog that object's fill colour and transparency (for an image, a clip
// and the like, whose look is not one colour, the colour of the canvas
// pixel under the pointer, opaque); the gradient dropper hands it a copy of
// the object's gradient (of the shared outline for an instance of one), and
// an object without a gradient answers without changing the dialog. The
// dropper stays current: each click picks again.
//
// The movie-frame drag moves the stage on the canvas and keeps the move as
// the offset of the stage's default place (movie units). It is one-shot:
// after the release the selection tool of the edit mode is back.
#pragma once

#include "tools/DrawTool.h"

class CFillDlg;

// The eye droppers' common press.
class EyeDropperTool : public CDrawTool
{
    DECLARE_DYNAMIC(EyeDropperTool)
public:
    using CDrawTool::CDrawTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;

    // The fill dialog the droppers feed, when it is open; else null.
    static CFillDlg* OpenFillDialog(const CMainFrame* pFrame);

protected:
    // TRUE when the object answers the pick (the walk stops there).
    virtual BOOL Pick(ShapeByFrame* pShape, CPoint point, CFillDlg* pDialog) = 0;
};

class ColorEyeDropperTool : public EyeDropperTool
{
    DECLARE_DYNAMIC(ColorEyeDropperTool)
public:
    using EyeDropperTool::EyeDropperTool;

protected:
    BOOL Pick(ShapeByFrame* pShape, CPoint point, CFillDlg* pDialog) override;
};

class GradientEyeDropperTool : public EyeDropperTool
{
    DECLARE_DYNAMIC(GradientEyeDropperTool)
public:
    using EyeDropperTool::EyeDropperTool;

protected:
    BOOL Pick(ShapeByFrame* pShape, CPoint point, CFillDlg* pDialog) override;
};

class CDragMovieFrameTool : public CDrawTool
{
    DECLARE_DYNAMIC(CDragMovieFrameTool)
public:
    using CDrawTool::CDrawTool;
    void OnLButtonDown(UINT nFlags, CPoint& point) override;
    void OnMouseMove(UINT nFlags, CPoint& point) override;
    void OnLButtonUp(UINT nFlags, CPoint& point) override;

    CPoint offsetAtPress{0, 0};    // the stage's offset when the button went down
    CPoint framePosAtPress{0, 0};  // the stage's canvas place when the button went down
};
