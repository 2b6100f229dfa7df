// The undoable edits on the canvas. Every change a tool, an overlay, a menu
// command or a property dialog makes to the objects of the key frames goes
// through one of these small objects: it records an undo version of the
// current key frame under its label, changes that frame, repaints it and,
// when the selection scope reaches other key frames, asks once whether the
// other frames may change and repeats itself on each of them.
//
// CGlobalChange is run with one call of Execute. CGlobalTransform follows a
// drag: Execute on every mouse move (one undo version per drag, set apart by
// the main window's drag-snapshot flag), Propagate on the release. An
// operation lives for one call or one mouse event and keeps nothing.
#pragma once

#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CKeyFrame;
class CMainFrame;
class CZivDoc;

class CGlobalChange
{
public:
    explicit CGlobalChange(CMainFrame* pMainFrame);
    virtual ~CGlobalChange() = default;
    CGlobalChange(const CGlobalChange&) = delete;
    CGlobalChange& operator=(const CGlobalChange&) = delete;

    // Changes the given key frame; nothing here.
    virtual void Apply(CKeyFrame* pFrame) { (void)pFrame; }
    // The whole edit: undo version, change, repaint, other key frames.
    virtual void Execute();
    virtual void Propagate() {}
    virtual void PropagatePrecise() {}
    // The colour the key frame paints point handles in; 0 here.
    virtual COLORREF GetPointColor() { return 0; }

    const CString& GetLabel() const { return m_Label; }
    int GetResult() const { return m_Result; }

    // The question a change of other key frames asks.
    static constexpr UINT kConfirmOtherFramesText = 2000;

protected:
    // Loads the label from the string table.
    void LoadLabel(UINT nId);
    CZivDoc* Document() const;
    // The key frame shown on the canvas, or null.
    CKeyFrame* CurrentKeyFrame() const;
    // Records the undo version of the frame under the label: single-frame
    // (mark 0, number 0) in the This Frame scope, else multi-frame with the
    // number; symbols in the frame start a new state of their drawing.
    void SaveSnapshot(CKeyFrame* pFrame, int nScope, int nChangeNumber);
    // Asks once (while the ask-once flag is set and the movie has more than
    // one key frame) whether other frames may change. On anything but Yes
    // the scope returns to This Frame, the current frame's new version
    // becomes a single-frame change, and 0 is answered.
    BOOL ConfirmOtherFrames(CZivDoc* pDoc, CKeyFrame* pCurrent);
    // Paints the current key frame on the canvas.
    void RepaintCurrent() const;
    // Puts the shared joints of a bones frame back onto their first point.
    static void SnapJoints(CKeyFrame* pFrame);
    // Apply; by m_nWithMasks, the masks that show their masking go with
    // the shapes they mask when all of those are selected.
    void ApplyWithMasks(CKeyFrame* pFrame);

    // How the masks that show their masking take part in the edit.
    enum class MasksInEdit
    {
        Apart,     // left as they are
        AsOne,     // edited with the selection as one body (moves, transforms, delete)
        Following  // out of the edit, then moved as the shapes they mask moved (align, space)
    };

    int m_Result = 0;
    MasksInEdit m_nWithMasks = MasksInEdit::Apart;
    CMainFrame* m_MainFrame;
    CString m_Label;
};

class CGlobalTransform : public CGlobalChange
{
public:
    explicit CGlobalTransform(CMainFrame* pMainFrame);

    // One drag step: the undo version once per drag, then the change of
    // the current key frame (the caller repaints).
    void Execute() override;
    // End of the drag: the change goes to the other key frames of the scope.
    void Propagate() override;
    // The same with the selection box measured in floating point.
    void PropagatePrecise() override;

    BOOL m_UseBounds = 1;
    BOOL m_SnapshotOthers = 1;
    float m_BoundsLeft = 0.0f;
    float m_BoundsRight = 0.0f;
    float m_BoundsTop = 0.0f;
    float m_BoundsBottom = 0.0f;

protected:
    void PropagateWith(BOOL bPrecise);
    // Fills the box fields from the selection of the frame; answers 0 when
    // the box has no width or no height (propagation stops there).
    BOOL MeasureBounds(CKeyFrame* pFrame, BOOL bPrecise);
    // A key frame whose selection has no width or height is left as it is
    // and the walk goes on; the status bar then names the frames skipped
    // (numbers from 1).
    void ReportSkippedFrames(const CString& frames) const;
    static void NoteSkippedFrame(CString& frames, int nIndex);
};

// ---------------------------------------------------------------------------
// Moves

// The selected objects by a canvas offset (zoom above 0) or, with the
// numeric constructor, by model units.
class CGlobalMoveShapes : public CGlobalTransform
{
public:
    CGlobalMoveShapes(CMainFrame* pMainFrame, int dx, int dy, float zoom);
    CGlobalMoveShapes(CMainFrame* pMainFrame, float x, float y);
    void Apply(CKeyFrame* pFrame) override;

    int m_dx = 0, m_dy = 0;
    float m_x = 0.0f, m_y = 0.0f;
    float m_Zoom = -1.0f;
};

class CGlobalMovePoints : public CGlobalMoveShapes
{
public:
    using CGlobalMoveShapes::CGlobalMoveShapes;
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalMoveBonesPoints : public CGlobalMovePoints
{
public:
    CGlobalMoveBonesPoints(CMainFrame* pMainFrame, int dx, int dy, float zoom);
    void Apply(CKeyFrame* pFrame) override;
};

// The selection moved so that every key frame ends at the same place: the
// target offset plus the difference between the given box corner and the
// frame's own.
class CGlobalMoveShapesAbs : public CGlobalTransform
{
public:
    CGlobalMoveShapesAbs(CMainFrame* pMainFrame, float x, float y, float left, float top);
    void Apply(CKeyFrame* pFrame) override;

    float m_x, m_y, m_Left, m_Top;
};

class CGlobalMovePointsAbs : public CGlobalMoveShapesAbs
{
public:
    using CGlobalMoveShapesAbs::CGlobalMoveShapesAbs;
    void Apply(CKeyFrame* pFrame) override;
};

// Arrow-key nudges: only the first key of a run records undo versions;
// later keys change the same versions again with the growing total.
class CGlobalMoveShapesOnKey : public CGlobalTransform
{
public:
    CGlobalMoveShapesOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom);
    void Execute() override;
    void Apply(CKeyFrame* pFrame) override;

    int m_dx, m_dy;
    float m_Zoom;
};

class CGlobalMovePointsOnKey : public CGlobalMoveShapesOnKey
{
public:
    using CGlobalMoveShapesOnKey::CGlobalMoveShapesOnKey;
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalMoveBonesPointsOnKey : public CGlobalMovePointsOnKey
{
public:
    CGlobalMoveBonesPointsOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom);
    void Apply(CKeyFrame* pFrame) override;
};

class CGlobalShiftBitmapOnKey : public CGlobalMoveShapesOnKey
{
public:
    CGlobalShiftBitmapOnKey(CMainFrame* pMainFrame, int dx, int dy, float zoom);
    void Apply(CKeyFrame* pFrame) override;
};
