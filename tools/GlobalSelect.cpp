/*
 * Hands each selection to the model function that spreads it over the scope, and clears selections
 * that a narrower scope must not keep. The scope is read in Execute, not in the constructor, so
 * the setting at the moment of execution counts. Three unselect edits reach the movie through
 * MovieToClear and pass it the current key frame as the one to spare; the other two clear the key
 * frame they were given.
 */
#include "tools/GlobalSelect.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "tools/GlobalOpsLabels.h"
#include "common/Globals.h"
#include "model/SelectionScope.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"

namespace {

// Only AllFrames is tested here; the scope otherwise travels to the model as a plain int, so these
// numbers must agree with the window's setting.
enum Scope { ThisFrame = 0, AllFrames = 1, ToFirstFrame = 2, ToLastFrame = 3 };

} // namespace

int QxSelectionScopeOf(const CMainFrame* pMainFrame)
{
    return pMainFrame ? pMainFrame->m_nSelectionScope : QxMainWindow().nSelectionScope;
}

CGlobalSelectShape::CGlobalSelectShape(CMainFrame* pMainFrame, ShapeByFrame* pShape)
    : CGlobalChange(pMainFrame), m_pShape(pShape)
{
    LoadLabel(kLabelSelectObjects);
}

// The document only decides whether there is a window: a null one leaves m_MainFrame null, and
// Execute then uses the published scope.
CGlobalSelectShape::CGlobalSelectShape(CZivDoc* pDoc, ShapeByFrame* pShape)
    : CGlobalChange(pDoc ? QxGetMainFrame() : nullptr), m_pShape(pShape)
{
    LoadLabel(kLabelSelectObjects);
}

void CGlobalSelectShape::Execute()
{
    QxSelectShapeInScope(m_pShape, QxSelectionScopeOf(m_MainFrame));
}

CGlobalSelectVertex::CGlobalSelectVertex(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : CGlobalChange(pMainFrame), m_pVertex(pVertex)
{
    LoadLabel(kLabelSelect);
}

void CGlobalSelectVertex::Execute()
{
    QxSelectVertexInScope(m_pVertex, QxSelectionScopeOf(m_MainFrame));
}

CGlobalSelectControl::CGlobalSelectControl(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : CGlobalChange(pMainFrame), m_pVertex(pVertex)
{
    LoadLabel(kLabelSelect);
}

void CGlobalSelectControl::Execute()
{
    QxSelectControlInScope(m_pVertex, QxSelectionScopeOf(m_MainFrame));
}

namespace {

// The movie of the main window's document and its current key frame, when
// the scope leaves other frames' selections to be cleared.
CZivMovie* MovieToClear(CMainFrame* pMainFrame, CKeyFrame** ppCurrent)
{
    // Without a window nothing is cleared, even though QxSelectionScopeOf could still answer with
    // the published scope.
    if (pMainFrame == nullptr || QxSelectionScopeOf(pMainFrame) == AllFrames)
        return nullptr;
    CZivDoc* pDoc = pMainFrame->GetDocument();
    if (pDoc == nullptr)
        return nullptr;
    if (ppCurrent)
        *ppCurrent = pDoc->GetKeyFrame(pMainFrame->GetCurrentKeyFrameIndex());
    return pDoc->GetCurrentMovie();
}

} // namespace

void CGlobalUnselectShapes::Execute()
{
    CKeyFrame* pCurrent = nullptr;
    if (CZivMovie* pMovie = MovieToClear(m_MainFrame, &pCurrent))
        pMovie->UnselectShapesOutsideFrame(pCurrent);
}

void CGlobalUnselectPoints::Execute()
{
    CKeyFrame* pCurrent = nullptr;
    if (CZivMovie* pMovie = MovieToClear(m_MainFrame, &pCurrent))
        pMovie->UnselectPointsOutsideFrame(pCurrent);
}

void CGlobalUnselectBonesPoints::Execute()
{
    CKeyFrame* pCurrent = nullptr;
    if (CZivMovie* pMovie = MovieToClear(m_MainFrame, &pCurrent))
        pMovie->UnselectBonePointsOutsideFrame(pCurrent);
}

void CGlobalUnselectShapes2::Execute()
{
    // Needs no window: with a null one the published scope decides.
    if (m_pFrame && QxSelectionScopeOf(m_MainFrame) != AllFrames)
        m_pFrame->UnselectShapes(0);
}

void CGlobalUnselectPoints2::Execute()
{
    if (m_pFrame && QxSelectionScopeOf(m_MainFrame) != AllFrames)
        m_pFrame->UnselectPoints();
}
