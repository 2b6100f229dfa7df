// The selection edits: selecting one object, one vertex or one curve control
// point in the key frames of the main window's selection scope (this frame,
// all frames, this frame to the first, this frame to the last). They take no
// snapshot and ask nothing: a selection is not part of the undo history.
// The shapes construct one, execute it at once and destroy it.
#pragma once

#include "tools/GlobalChange.h"

class CKeyFrame;
class CMainFrame;
class CVertexByFrame;
class CZivDoc;
class ShapeByFrame;

// The selection scope that the edits follow: the main window's, or the
// published value while there is no main window.
int QxSelectionScopeOf(const CMainFrame* pMainFrame);

class CGlobalSelectShape : public CGlobalChange
{
public:
    CGlobalSelectShape(CMainFrame* pMainFrame, ShapeByFrame* pShape);
    // For the document's edits: the scope of the document's main window.
    CGlobalSelectShape(CZivDoc* pDoc, ShapeByFrame* pShape);
    void Execute() override;

private:
    ShapeByFrame* m_pShape;   // not owned
};

class CGlobalSelectVertex : public CGlobalChange
{
public:
    CGlobalSelectVertex(CMainFrame* pMainFrame, CVertexByFrame* pVertex);
    void Execute() override;

private:
    CVertexByFrame* m_pVertex;   // not owned
};

class CGlobalSelectControl : public CGlobalChange
{
public:
    CGlobalSelectControl(CMainFrame* pMainFrame, CVertexByFrame* pVertex);
    void Execute() override;

private:
    CVertexByFrame* m_pVertex;   // not owned
};

// The unselect edits that a selecting click runs first: unless the scope is
// All Frames, the other key frames (or the given one) forget their selection
// of objects, points or joints, so that the next selection spreads over
// exactly the key frames of the scope.
class CGlobalUnselectShapes : public CGlobalChange
{
public:
    using CGlobalChange::CGlobalChange;
    void Execute() override;
};

class CGlobalUnselectPoints : public CGlobalChange
{
public:
    using CGlobalChange::CGlobalChange;
    void Execute() override;
};

class CGlobalUnselectBonesPoints : public CGlobalChange
{
public:
    using CGlobalChange::CGlobalChange;
    void Execute() override;
};

class CGlobalUnselectShapes2 : public CGlobalChange
{
public:
    CGlobalUnselectShapes2(CMainFrame* pMainFrame, CKeyFrame* pFrame) : CGlobalChange(pMainFrame), m_pFrame(pFrame) {}
    void Execute() override;

private:
    CKeyFrame* m_pFrame;   // not owned
};

class CGlobalUnselectPoints2 : public CGlobalChange
{
public:
    CGlobalUnselectPoints2(CMainFrame* pMainFrame, CKeyFrame* pFrame) : CGlobalChange(pMainFrame), m_pFrame(pFrame) {}
    void Execute() override;

private:
    CKeyFrame* m_pFrame;   // not owned
};
