#include "tools/GlobalSelect.h"

#include "app/MainFrame.h"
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
    : m_pMainFrame(pMainFrame), m_pShape(pShape)
{
}

CGlobalSelectShape::CGlobalSelectShape(CZivDoc* pDoc, ShapeByFrame* pShape)
    : m_pMainFrame(pDoc ? QxGetMainFrame() : nullptr), m_pShape(pShape)
{
}

void CGlobalSelectShape::Execute()
{
    if (m_pShape == nullptr)
        return;
    switch (QxSelectionScopeOf(m_pMainFrame)) {
    case AllFrames: m_pShape->SelectInAllFrames(); break;
    case ToFirstFrame: m_pShape->SelectToFirstFrame(); break;
    case ToLastFrame: m_pShape->SelectToLastFrame(); break;
    default: m_pShape->Select(); break;
    }
}

CGlobalSelectVertex::CGlobalSelectVertex(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : m_pMainFrame(pMainFrame), m_pVertex(pVertex)
{
}

void CGlobalSelectVertex::Execute()
{
    if (m_pVertex == nullptr)
        return;
    switch (QxSelectionScopeOf(m_pMainFrame)) {
    case AllFrames: m_pVertex->SetFlaggedInAllFrames(); break;
    case ToFirstFrame: m_pVertex->SetFlaggedToFirstFrame(); break;
    case ToLastFrame: m_pVertex->SetFlaggedToLastFrame(); break;
    default: m_pVertex->SetFlagged(); break;
    }
}

CGlobalSelectControl::CGlobalSelectControl(CMainFrame* pMainFrame, CVertexByFrame* pVertex)
    : m_pMainFrame(pMainFrame), m_pVertex(pVertex)
{
}

void CGlobalSelectControl::Execute()
{
    if (m_pVertex == nullptr)
        return;
    switch (QxSelectionScopeOf(m_pMainFrame)) {
    case AllFrames: m_pVertex->SetControlFlaggedInAllFrames(); break;
    case ToFirstFrame: m_pVertex->SetControlFlaggedToFirstFrame(); break;
    case ToLastFrame: m_pVertex->SetControlFlaggedToLastFrame(); break;
    default: m_pVertex->SetControlFlagged(); break;
    }
}
