#include "tools/GlobalSelect.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "tools/GlobalOpsLabels.h"
#include "common/Globals.h"
#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"

namespace {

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

CGlobalSelectShape::CGlobalSelectShape(CZivDoc* pDoc, ShapeByFrame* pShape)
    : CGlobalChange(pDoc ? QxGetMainFrame() : nullptr), m_pShape(pShape)
{
    LoadLabel(kLabelSelectObjects);
}

void CGlobalSelectShape::Execute()
{
    if (m_pShape == nullptr)
        return;
    switch (QxSelectionScopeOf(m_MainFrame)) {
    case AllFrames: m_pShape->SelectInAllFrames(); break;
    case ToFirstFrame: m_pShape->SelectToFirstFrame(); break;
    case ToLastFrame: m_pShape->SelectToLastFrame(); break;
    default: m_pShape->Select(); break;
    }
}

CGlobalSelectVertex::CGlobalSelectVertex(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : CGlobalChange(pMainFrame), m_pVertex(pVertex)
{
    LoadLabel(kLabelSelect);
}

void CGlobalSelectVertex::Execute()
{
    if (m_pVertex == nullptr)
        return;
    switch (QxSelectionScopeOf(m_MainFrame)) {
    case AllFrames: m_pVertex->SetFlaggedInAllFrames(); break;
    case ToFirstFrame: m_pVertex->SetFlaggedToFirstFrame(); break;
    case ToLastFrame: m_pVertex->SetFlaggedToLastFrame(); break;
    default: m_pVertex->SetFlagged(); break;
    }
}

CGlobalSelectControl::CGlobalSelectControl(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : CGlobalChange(pMainFrame), m_pVertex(pVertex)
{
    LoadLabel(kLabelSelect);
}

void CGlobalSelectControl::Execute()
{
    if (m_pVertex == nullptr)
        return;
    switch (QxSelectionScopeOf(m_MainFrame)) {
    case AllFrames: m_pVertex->SetControlFlaggedInAllFrames(); break;
    case ToFirstFrame: m_pVertex->SetControlFlaggedToFirstFrame(); break;
    case ToLastFrame: m_pVertex->SetControlFlaggedToLastFrame(); break;
    default: m_pVertex->SetControlFlagged(); break;
    }
}

namespace {

// The movie of the main window's document and its current key frame, when
// the scope leaves other frames' selections to be cleared.
CZivMovie* MovieToClear(CMainFrame* pMainFrame, CKeyFrame** ppCurrent)
{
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
    if (m_pFrame && QxSelectionScopeOf(m_MainFrame) != AllFrames)
        m_pFrame->UnselectShapes(0);
}

void CGlobalUnselectPoints2::Execute()
{
    if (m_pFrame && QxSelectionScopeOf(m_MainFrame) != AllFrames)
        m_pFrame->UnselectPoints();
}
