// Commands on the selection as a whole and on the order of key frames:
// Objects > Last Selection (Ctrl+L) selects again what was selected when the
// author left the last key frame; Shift with an arrow key moves the
// selection 10 view pixels, a run of such moves being one undo step; the
// key-frame lists and the timeline move the selected key frames one place
// to the left or right and renumber the key frames.
//
// The carried selection lives on the definitions (their selection mark) and,
// for points, on the vertex parents (a mark for the vertex and one for its
// control point): marks outlive the objects of one key frame and name the
// same object in every key frame.
#include "app/MainFrame.h"

#include "app/TreeList.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "tools/DrawTool.h"
#include "tools/GlobalChange.h"
#include "tools/GlobalSelect.h"
#include "view/ZivView.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace MainFrameIds;

namespace {

constexpr UINT kLastSelection = 32991;
constexpr UINT kKeyMoveUp = 594, kKeyMoveDown = 595, kKeyMoveRight = 596, kKeyMoveLeft = 597;
constexpr UINT kSwapWithLeftFrame = 550, kSwapWithRightFrame = 551, kRenumberFrames = 560;
constexpr int kKeyMoveStep = 10; // view pixels

// The object and, for a group, each of its members (and theirs).
void ForEachObject(ShapeByFrame* pShape, const std::function<void(ShapeByFrame*)>& fn)
{
    if (!pShape)
        return;
    fn(pShape);
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        ForEachObject(pShape->GetMember(i), fn);
}

void ForEachObject(CKeyFrame* pFrame, const std::function<void(ShapeByFrame*)>& fn)
{
    if (!pFrame)
        return;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i)
        ForEachObject(pFrame->GetShape(i), fn);
}

bool IsSelectTool(int nTool)
{
    for (UINT nID : {kSelectObjects, kSelectObjectsAll, kSelectObjectsToFirst, kSelectObjectsToLast, kSelectPoints,
                     kSelectPointsAll, kSelectPointsToFirst, kSelectPointsToLast})
        if (nTool == static_cast<int>(nID))
            return true;
    return false;
}

} // namespace

void CMainFrame::MapKeyMoveCommands()
{
    MapCommand(kLastSelection, &CMainFrame::OnLastSelection);
    MapUpdate(kLastSelection, &CMainFrame::OnUpdateLastSelection);
    MapCommand(kKeyMoveUp, [this] { MoveSelectionByKey(VK_UP); });
    MapCommand(kKeyMoveDown, [this] { MoveSelectionByKey(VK_DOWN); });
    MapCommand(kKeyMoveRight, [this] { MoveSelectionByKey(VK_RIGHT); });
    MapCommand(kKeyMoveLeft, [this] { MoveSelectionByKey(VK_LEFT); });
    MapCommand(kSwapWithLeftFrame, &CMainFrame::OnSwapWithLeftFrame);
    MapUpdate(kSwapWithLeftFrame, &CMainFrame::OnUpdateSwapWithLeftFrame);
    MapCommand(kSwapWithRightFrame, &CMainFrame::OnSwapWithRightFrame);
    MapUpdate(kSwapWithRightFrame, &CMainFrame::OnUpdateSwapWithRightFrame);
    MapCommand(kRenumberFrames, &CMainFrame::OnRenumberFrames);
    MapUpdate(kRenumberFrames, &CMainFrame::OnUpdateRenumberFrames);
    MapAlignCommands();
}

// ---------------------------------------------------------------------------
// The carried selection

BOOL CMainFrame::MarkSelectionForOtherFrames()
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || m_nSelectionScope != 0 || m_nCurrentKeyFrame >= pDoc->GetKeyFrameCount())
        return 0;
    m_bCarriedPointsSelected = m_bPointsSelected;
    const BOOL bPoints = m_bCarriedPointsSelected;
    // The old marks go: on every definition of the movie, and on whatever
    // the key frames' objects (group members too) stand on.
    for (int i = 0; i < pDoc->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pDoc->GetShapeParent(i))
            pParent->m_nSelectionMark = 0;
    for (int f = 0; f < pDoc->GetKeyFrameCount(); ++f)
        ForEachObject(pDoc->GetKeyFrame(f), [bPoints](ShapeByFrame* pShape) {
            if (CShapeParent* pParent = pShape->GetParentShape())
                pParent->m_nSelectionMark = 0;
            if (!bPoints)
                return;
            for (int v = 0; v < pShape->GetVertexCount(); ++v)
                if (CVertexByFrame* pVertex = pShape->GetVertex(v))
                    if (CVertexParent* pIdentity = pVertex->GetVertexParent())
                        pIdentity->m_bCarriedMark = pIdentity->m_bCarriedControlMark = 0;
        });
    // What is selected here marks itself; a definition selected for all
    // frames needs no carrying.
    ForEachObject(pDoc->GetKeyFrame(m_nCurrentKeyFrame), [bPoints](ShapeByFrame* pShape) {
        CShapeParent* pParent = pShape->GetParentShape();
        if (pShape->IsSelected() && pParent && !pParent->m_bSelectedAll)
            pParent->m_nSelectionMark = 1;
        if (!bPoints)
            return;
        for (int v = 0; v < pShape->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pShape->GetVertex(v);
            CVertexParent* pIdentity = pVertex ? pVertex->GetVertexParent() : nullptr;
            if (!pIdentity)
                continue;
            if (pVertex->IsFlagged())
                pIdentity->m_bCarriedMark = 1;
            if (pVertex->IsControlFlagged())
                pIdentity->m_bCarriedControlMark = 1;
        }
    });
    return 1;
}

void CMainFrame::ApplyCarriedSelection(BOOL bUnselectFirst)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || m_nSelectionScope == 1)
        return;
    if (bUnselectFirst) {
        if (m_bObjectsSelected)
            pDoc->ResetFrames();
        else if (m_bPointsSelected)
            pDoc->RefreshFrames();
    }
    CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
    // Collected first: selecting records edits that must not run while the
    // key frame's objects are walked.
    std::vector<ShapeByFrame*> shapes;
    std::vector<std::pair<CVertexByFrame*, BOOL>> vertices; // BOOL: the control point
    const BOOL bPoints = m_bCarriedPointsSelected;
    ForEachObject(pFrame, [&](ShapeByFrame* pShape) {
        if (!bPoints) {
            CShapeParent* pParent = pShape->GetParentShape();
            if (pParent && pParent->m_nSelectionMark)
                shapes.push_back(pShape);
            return;
        }
        for (int v = 0; v < pShape->GetVertexCount(); ++v) {
            CVertexByFrame* pVertex = pShape->GetVertex(v);
            CVertexParent* pIdentity = pVertex ? pVertex->GetVertexParent() : nullptr;
            if (pIdentity && pIdentity->m_bCarriedMark)
                vertices.emplace_back(pVertex, 0);
            if (pIdentity && pIdentity->m_bCarriedControlMark)
                vertices.emplace_back(pVertex, 1);
        }
    });
    for (ShapeByFrame* pShape : shapes)
        CGlobalSelectShape(this, pShape).Execute();
    for (const auto& [pVertex, bControl] : vertices) {
        if (bControl)
            CGlobalSelectControl(this, pVertex).Execute();
        else
            CGlobalSelectVertex(this, pVertex).Execute();
    }
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshObjectList(1);
    if (pFrame && pFrame->m_bOverviewChanged)
        RefreshMovieOverview(1);
    else
        RefreshOverviewSelection();
}

void CMainFrame::OnLastSelection()
{
    ApplyCarriedSelection(1);
}

void CMainFrame::OnUpdateLastSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bCarrySelection && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
}

// ---------------------------------------------------------------------------
// Shift+arrow moves

void CMainFrame::MoveSelectionByKey(UINT nVirtKey)
{
    if (m_bPlaying || !(m_bObjectsSelected || m_bPointsSelected) || !IsSelectTool(m_nCurrentTool) || m_bVertexDrag)
        return;
    CPoint step(0, 0);
    switch (nVirtKey) {
    case VK_LEFT: step.x = -kKeyMoveStep; break;
    case VK_UP: step.y = -kKeyMoveStep; break;
    case VK_RIGHT: step.x = kKeyMoveStep; break;
    case VK_DOWN: step.y = kKeyMoveStep; break;
    default: return;
    }
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !pDoc->GetKeyFrame(m_nCurrentKeyFrame))
        return;
    // A new run starts from where the selection stands; within a run every
    // move places it at its start plus the run's total, and only the run's
    // first move records the undo step (in the other key frames of the
    // scope too).
    if (!m_bTransformStarted)
        m_ptKeyMoveTotal = CPoint(0, 0);
    const CPoint total = m_ptKeyMoveTotal + step;
    if (!CDrawTool::WithinMoveRange(total.x, total.y))
        return;
    m_ptKeyMoveTotal = total;
    if (m_bObjectsSelected) {
        CGlobalMoveShapesOnKey move(this, total.x, total.y, m_fZoom);
        move.Execute();
        move.Propagate();
    } else {
        CGlobalMovePointsOnKey move(this, total.x, total.y, m_fZoom);
        move.Execute();
        move.Propagate();
    }
    pDoc->SetModifiedFlag(TRUE);
    InvalidateView(TRUE);
}

// ---------------------------------------------------------------------------
// Key-frame order

namespace {

// Moves the block of selected key frames one place; the key frame that was
// current stays current wherever it went.
void SwapSelectedFrames(CMainFrame* pMainFrame, BOOL bLeft)
{
    if (pMainFrame->m_bPlaying)
        return;
    pMainFrame->EndCurrentMode(1, 1);
    CZivDoc* pDoc = pMainFrame->GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    CKeyFrame* pCurrent = pDoc->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame);
    if (bLeft)
        pMovie->MoveSelectedFramesLeft();
    else
        pMovie->MoveSelectedFramesRight();
    pDoc->SetModifiedFlag(TRUE);
    int index = -1;
    for (int i = pDoc->GetCurrentSceneFirstFrame(); i < pDoc->GetCurrentSceneEndFrame() && index < 0; ++i)
        if (pDoc->GetKeyFrame(i) == pCurrent)
            index = i;
    pMainFrame->SetCurrentKeyFrame(index, 0, 0, 0, 1, 1, 0);
    pMainFrame->RefreshKeyFrameViews(0);
}

} // namespace

void CMainFrame::OnSwapWithLeftFrame()
{
    SwapSelectedFrames(this, 1);
}

void CMainFrame::OnSwapWithRightFrame()
{
    SwapSelectedFrames(this, 0);
}

void CMainFrame::OnUpdateSwapWithLeftFrame(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFirst = pDoc ? pDoc->GetKeyFrame(pDoc->GetCurrentSceneFirstFrame()) : nullptr;
    pCmdUI->Enable(!pFirst || !(pFirst->IsSelected() || m_bPlaying || IsEditingButtonMovie() || m_bBonesMode));
}

void CMainFrame::OnUpdateSwapWithRightFrame(CCmdUI* pCmdUI)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pLast = nullptr;
    if (pDoc)
        pLast = pDoc->GetKeyFrame(std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount()) - 1);
    pCmdUI->Enable(!pLast || !(pLast->IsSelected() || m_bPlaying || IsEditingButtonMovie() || m_bBonesMode));
}

void CMainFrame::OnRenumberFrames()
{
    RefreshKeyFrameViews(1);
}

void CMainFrame::OnUpdateRenumberFrames(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
}
