// The selection edits: selecting one object, one vertex or one curve control
// point in the key frames of the main window's selection scope (this frame,
// all frames, this frame to the first, this frame to the last). They take no
// snapshot and ask nothing: a selection is not part of the undo history.
// The shapes construct one, execute it at once and destroy it.
#pragma once

#include "platform/WinTypes.h"

class CMainFrame;
class CVertexByFrame;
class CZivDoc;
class ShapeByFrame;

// The selection scope that the edits follow: the main window's, or the
// published value while there is no main window.
int QxSelectionScopeOf(const CMainFrame* pMainFrame);

class CGlobalSelectShape
{
public:
    CGlobalSelectShape(CMainFrame* pMainFrame, ShapeByFrame* pShape);
    // For the document's edits: the scope of the document's main window.
    CGlobalSelectShape(CZivDoc* pDoc, ShapeByFrame* pShape);
    void Execute();

private:
    CMainFrame* m_pMainFrame;
    ShapeByFrame* m_pShape;   // not owned
};

class CGlobalSelectVertex
{
public:
    CGlobalSelectVertex(CMainFrame* pMainFrame, CVertexByFrame* pVertex);
    void Execute();

private:
    CMainFrame* m_pMainFrame;
    CVertexByFrame* m_pVertex;   // not owned
};

class CGlobalSelectControl
{
public:
    CGlobalSelectControl(CMainFrame* pMainFrame, CVertexByFrame* pVertex);
    void Execute();

private:
    CMainFrame* m_pMainFrame;
    CVertexByFrame* m_pVertex;   // not owned
};
