// The commands that delete the selected objects, lock them and change their
// stacking depth: Edit > Delete Objects, the lock buttons of the Objects
// window, Objects > Change Depth > Bring Forward, Send Backward, Bring to
// Front and Send to Back. Depth is the movie's: a depth change moves the
// selected objects in every key frame, with the depth move of the depth
// order dialogs (tools/DepthOrderDlg.h), as one undo step.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/DefinitionStates.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tools/DepthOrderDlg.h"
#include "tools/GlobalOps.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr UINT kDeleteObjects = 32796, kLockSelected = 605, kLockAll = 604, kBringForward = 602,
               kSendBackward = 603, kBringToFront = 32807, kSendToBack = 32810;

// Lies under a mask; a group does when one of its members does.
BOOL IsMaskedDeep(const ShapeByFrame* pShape)
{
    if (!pShape)
        return 0;
    if (pShape->HasMask())
        return 1;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (IsMaskedDeep(pShape->GetMember(i)))
            return 1;
    return 0;
}

int MaskDepthOf(const ShapeByFrame* pShape)
{
    return pShape && pShape->GetParentShape() ? pShape->GetParentShape()->GetMaskDepth() : 0;
}

BOOL IsMaskAt(const CKeyFrame* pFrame, int i)
{
    const ShapeByFrame* pShape = pFrame->GetShape(i);
    return pShape && pShape->IsMask();
}

// A member selected on its own inside a group cannot change depth alone.
BOOL RefuseGroupItems(const CKeyFrame* pFrame)
{
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelectedGroupItem()) {
            AfxMessageBox(AfxLoadStringOr(2072, "Not yet working for group items."), MB_OK);
            return 1;
        }
    }
    return 0;
}

// Selected for a change of depth: a mask that shows its masking is when it
// goes with the shapes it masks (going), and only then.
BOOL IsMoved(const ShapeByFrame* pShape, const std::vector<ShapeByFrame*>& going)
{
    if (QxShowsItsMasking(pShape))
        return std::find(going.begin(), going.end(), pShape) != going.end();
    return pShape->IsSelected();
}

// The masks that go with the selection of the window's current key frame.
std::vector<ShapeByFrame*> GoingMasks(const CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    return QxMasksGoingWithSelection(frame.CurrentKeyFrame(), pDoc ? pDoc->GetCurrentMovie() : nullptr);
}

// The object at the top (bottom) of the current key frame is there and
// not selected: the rule shared by the commands that move the selection up
// (down).
BOOL EndIsFree(const CKeyFrame* pFrame, BOOL bTop, const std::vector<ShapeByFrame*>& going)
{
    const int n = pFrame ? pFrame->GetShapeCount() : 0;
    if (n < 2)
        return 0;
    const ShapeByFrame* pEnd = pFrame->GetShape(bTop ? n - 1 : 0);
    return pEnd && !IsMoved(pEnd, going);
}

// Whether the selection can move one step in depth: something is selected
// (a member selected inside a group counts, so that the command can say why
// it cannot move it) and blocked(pShape, nIndex) holds for no selected object.
template <class Blocked>
BOOL SelectionCanStep(const CKeyFrame* pFrame, const std::vector<ShapeByFrame*>& going, Blocked blocked)
{
    const int n = pFrame->GetShapeCount();
    BOOL bSelected = 0;
    for (int i = 0; i < n; ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !(IsMoved(pShape, going) || pShape->IsSelectedGroupItem()))
            continue;
        bSelected = 1;
        if (blocked(pShape, i))
            return 0;
    }
    return bSelected;
}

// The definition of the highest (lowest) object of all key frames of the
// movie, by levels numbered from the frames (the levels themselves stay
// as they are: the depth move that follows changes them as one undo step).
CShapeParent* ExtremeDefinition(CZivMovie* pMovie, BOOL bTop)
{
    if (!pMovie)
        return nullptr;
    const CDefinitionStates levels(pMovie);
    pMovie->NumberParentsByFirstUse();
    CShapeParent* pFound = nullptr;
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            CShapeParent* pDef = pShape ? pShape->GetParentShape() : nullptr;
            if (pDef && (!pFound || (bTop ? pDef->GetLevel() > pFound->GetLevel()
                                          : pDef->GetLevel() < pFound->GetLevel())))
                pFound = pDef;
        }
    }
    levels.RestoreLevels();
    return pFound;
}

// The definitions of the movie whose levels lie strictly between those of
// pBottom and pTop and whose objects in the current key frame are missing
// or not selected.
std::set<CShapeParent*> UnselectedBetween(CZivMovie* pMovie, const CKeyFrame* pCurrent, CShapeParent* pTop,
                                         CShapeParent* pBottom)
{
    std::set<CShapeParent*> marked;
    const CDefinitionStates levels(pMovie);
    pMovie->NumberParentsByFirstUse();
    const int nHigh = pTop->GetLevel(), nLow = pBottom->GetLevel();
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pDef = pMovie->GetShapeParent(i);
        if (!pDef || pDef->GetLevel() <= nLow || pDef->GetLevel() >= nHigh)
            continue;
        const ShapeByFrame* pShape = pCurrent ? pCurrent->FindShapeByParent(pDef) : nullptr;
        if (!pShape || !pShape->IsSelected())
            marked.insert(pDef);
    }
    levels.RestoreLevels();
    return marked;
}

// The mask over the shape, or over the first member of it that has one.
const ShapeByFrame* MaskOver(const ShapeByFrame* pShape)
{
    if (!pShape)
        return nullptr;
    if (const ShapeByFrame* pMask = pShape->GetLinkedShape())
        return pMask;
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (const ShapeByFrame* pMask = MaskOver(pShape->GetMember(i)))
            return pMask;
    return nullptr;
}

// A masked drawing whose mask shows its masking is stepped over as one: the
// object one step up (down) from the selection's end at nIndex, or, where
// that lies in such a drawing the selection is not part of, the drawing's
// top (its mask) or bottom (the lowest of the shapes its mask covers).
const ShapeByFrame* StepPast(const CKeyFrame* pFrame, int nIndex, BOOL bUp)
{
    const ShapeByFrame* pEnd = pFrame->GetShape(nIndex);
    const int next = bUp ? nIndex + 1 : nIndex - 1;
    const ShapeByFrame* pNext = pFrame->GetShape(next);
    if (!pNext)
        return nullptr;
    if (bUp) {
        const ShapeByFrame* pMask = MaskOver(pNext);
        return QxShowsItsMasking(pMask) && pMask != MaskOver(pEnd) ? pMask : pNext;
    }
    if (!QxShowsItsMasking(pNext))
        return pNext;
    const ShapeByFrame* pLowest = pNext;
    for (int i = next - 1; i >= 0 && MaskOver(pFrame->GetShape(i)) == pNext; --i)
        pLowest = pFrame->GetShape(i);
    return pLowest;
}

// Whether the shape goes with its mask, or is a mask going with the shapes
// it masks, in a step of the selection: such a drawing keeps its order.
BOOL GoesAsOne(const ShapeByFrame* pShape, const std::vector<ShapeByFrame*>& going)
{
    const auto goes = [&](const ShapeByFrame* p) {
        return p && std::find(going.begin(), going.end(), p) != going.end();
    };
    return goes(pShape) || goes(MaskOver(pShape));
}

} // namespace

CKeyFrame* CMainFrame::CurrentKeyFrame() const
{
    CZivDoc* pDoc = GetDocument();
    return pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
}

// ---------------------------------------------------------------------------
// Enabling rules

BOOL CMainFrame::CanBringForward() const
{
    const CKeyFrame* pFrame = CurrentKeyFrame();
    const std::vector<ShapeByFrame*> going = GoingMasks(*this);
    if (m_bPlaying || m_bBonesMode || !EndIsFree(pFrame, 1, going))
        return 0;
    return SelectionCanStep(pFrame, going, [&](const ShapeByFrame* pShape, int i) {
        if (GoesAsOne(pShape, going))
            return false;
        const ShapeByFrame* pAbove = pFrame->GetShape(i + 1);
        // A mask would leave the object it masks; a masked object would
        // carry the mask above it onto the mask further down.
        if (pShape->IsMask() && pAbove && pAbove->HasMask())
            return true;
        if (pShape->HasMask() && pAbove && pAbove->IsMask()) {
            const int d = MaskDepthOf(pAbove);
            if (i - d >= 0 && IsMaskAt(pFrame, i - d))
                return true;
        }
        return false;
    });
}

BOOL CMainFrame::CanSendBackward() const
{
    const CKeyFrame* pFrame = CurrentKeyFrame();
    const std::vector<ShapeByFrame*> going = GoingMasks(*this);
    if (m_bPlaying || m_bBonesMode || !EndIsFree(pFrame, 0, going))
        return 0;
    return SelectionCanStep(pFrame, going, [&](const ShapeByFrame* pShape, int i) {
        if (GoesAsOne(pShape, going))
            return false;
        if (pShape->HasMask() && i - 1 >= 0 && IsMaskAt(pFrame, i - 1))
            return true;
        if (pShape->IsMask()) {
            const int d = MaskDepthOf(pShape);
            if (i > d && IsMaskAt(pFrame, i - d - 1))
                return true;
        }
        return false;
    });
}

BOOL CMainFrame::CanMoveSelection() const
{
    return m_bObjectsSelected && !m_bPlaying && !m_bBonesMode;
}

BOOL CMainFrame::CanLockSelected() const
{
    return m_bObjectsSelected && !m_bPlaying;
}

void CMainFrame::MoveSelectionUp()
{
    if (CanBringForward())
        PostMessage(WM_COMMAND, kBringForward, 0);
}

void CMainFrame::MoveSelectionDown()
{
    if (CanSendBackward())
        PostMessage(WM_COMMAND, kSendBackward, 0);
}

// ---------------------------------------------------------------------------
// The depth moves

// The selection moved past pTarget, above it (bAbove) or below it, in the
// current key frame; bRefresh redraws the view and the lists after.
static BOOL MoveSelectionPast(CMainFrame& frame, CShapeParent* pTarget, BOOL bRefresh, int bAbove)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pCurrent = frame.CurrentKeyFrame();
    if (!pDoc || !pCurrent || !QxMoveSelectionByDepth(pDoc->GetCurrentMovie(), pCurrent, pTarget, bAbove))
        return 0;
    if (bRefresh) {
        frame.InvalidateView(TRUE);
        frame.RefreshObjectList(1);
        frame.RefreshMovieOverview(1);
    }
    return 1;
}

BOOL CMainFrame::BringSelectionAbove(CShapeParent* pTarget, BOOL bRefresh)
{
    return MoveSelectionPast(*this, pTarget, bRefresh, 1);
}

BOOL CMainFrame::SendSelectionBelow(CShapeParent* pTarget, BOOL bRefresh)
{
    return MoveSelectionPast(*this, pTarget, bRefresh, 0);
}

int CMainFrame::GatherAboveForGroup(CShapeParent* pTop, CShapeParent* pBottom, const CString& label, int nChange)
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !pTop || !pBottom)
        return 0;
    return QxMoveDefinitionsByDepth(pMovie, UnselectedBetween(pMovie, CurrentKeyFrame(), pTop, pBottom), pTop, 1,
                                    label, nChange);
}

int CMainFrame::GatherBelowForGroup(CShapeParent* pTop, CShapeParent* pBottom, const CString& label, int nChange)
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !pTop || !pBottom)
        return 0;
    return QxMoveDefinitionsByDepth(pMovie, UnselectedBetween(pMovie, CurrentKeyFrame(), pTop, pBottom), pBottom,
                                    0, label, nChange);
}

// ---------------------------------------------------------------------------
// Commands

void CMainFrame::MapObjectCommands()
{
    MapGroupingCommands();

    MapCommand(kDeleteObjects, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        UpdateSelectionState();
        if (!m_bObjectsSelected) {
            AfxMessageBox(AfxLoadStringOr(2070, "First select a shape."), MB_OK);
            return;
        }
        CGlobalDeleteShape edit(this);
        edit.Execute();
        UpdateSelectionState();
        const CKeyFrame* pFrame = CurrentKeyFrame();
        if (pFrame && pFrame->GetShapeCount() == 0 && (m_nButtonStateMode == 1 || m_nButtonStateMode == 2))
            m_bBonesFrameFilled = 0;
        RefreshPropertiesPanel();
        RefreshObjectList(1);
        RefreshMovieOverview(1);
    });
    MapUpdate(kDeleteObjects, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });

    // The lock of an object is its definition's: it holds in every key frame.
    const auto afterLock = [this] {
        UpdateSelectionState();
        InvalidateView(TRUE);
        RefreshPropertiesPanel();
        RefreshObjectList(1);
        RefreshMovieOverview(1);
    };
    MapCommand(kLockSelected, [this, afterLock] {
        if (CKeyFrame* pFrame = CurrentKeyFrame())
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pFrame->GetShape(i))
                    pShape->ToggleLock();
        afterLock();
    });
    MapUpdate(kLockSelected, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanLockSelected()); });
    MapCommand(kLockAll, [this, afterLock] {
        m_bAllObjectsLocked = !m_bAllObjectsLocked;
        if (CKeyFrame* pFrame = CurrentKeyFrame())
            for (int i = 0; i < pFrame->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pFrame->GetShape(i))
                    pShape->SetLock(m_bAllObjectsLocked);
        afterLock();
    });
    MapUpdate(kLockAll, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });

    // One object up (down): past the object directly above the topmost
    // (below the bottommost) selected one. Bring Forward keeps point mode.
    const auto stepDepth = [this](BOOL bUp) {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, bUp ? 0 : 1);
        CKeyFrame* pFrame = CurrentKeyFrame();
        if (!pFrame || RefuseGroupItems(pFrame))
            return;
        // A masked drawing moves as one, and steps over another as one.
        const CMasksWithSelection masks(pFrame, GetDocument()->GetCurrentMovie());
        const int n = pFrame->GetShapeCount();
        for (int k = 0; k < n; ++k) {
            const int i = bUp ? n - 1 - k : k;
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape || !pShape->IsSelected())
                continue;
            const ShapeByFrame* pNext = StepPast(pFrame, i, bUp);
            if (!pNext)
                return;
            const BOOL bMoved = bUp ? BringSelectionAbove(pNext->GetParentShape(), 1)
                                    : SendSelectionBelow(pNext->GetParentShape(), 1);
            if (bMoved)
                GetDocument()->SetModifiedFlag(TRUE);
            return;
        }
    };
    MapCommand(kBringForward, [stepDepth] { stepDepth(1); });
    MapUpdate(kBringForward, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanBringForward()); });
    MapCommand(kSendBackward, [stepDepth] { stepDepth(0); });
    MapUpdate(kSendBackward, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanSendBackward()); });

    // Above (below) every other object of the movie.
    const auto toExtreme = [this](BOOL bTop) {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 0);
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = CurrentKeyFrame();
        if (!pDoc || !pFrame)
            return;
        // A masked drawing whose mask goes with it moves as one; a masked
        // object whose mask stays would leave it.
        const std::vector<ShapeByFrame*> going = GoingMasks(*this);
        const CMasksWithSelection masks(pFrame, pDoc->GetCurrentMovie());
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pShape->IsSelectedAndEditable() && IsMaskedDeep(pShape) && !GoesAsOne(pShape, going)) {
                AfxMessageBox(AfxLoadStringOr(2072, "Not yet working for group items."), MB_OK);
                return;
            }
        }
        CShapeParent* pTarget = ExtremeDefinition(pDoc->GetCurrentMovie(), bTop);
        if (!pTarget)
            return;
        const BOOL bMoved = bTop ? BringSelectionAbove(pTarget, 1) : SendSelectionBelow(pTarget, 1);
        if (bMoved)
            pDoc->SetModifiedFlag(TRUE);
    };
    const auto extremeRule = [this](CCmdUI* pCmdUI, BOOL bTop) {
        pCmdUI->Enable(EndIsFree(CurrentKeyFrame(), bTop, GoingMasks(*this)) && m_bObjectsSelected && !m_bPlaying
                       && !m_bBonesMode);
    };
    MapCommand(kBringToFront, [toExtreme] { toExtreme(1); });
    MapUpdate(kBringToFront, [extremeRule](CCmdUI* pCmdUI) { extremeRule(pCmdUI, 1); });
    MapCommand(kSendToBack, [toExtreme] { toExtreme(0); });
    MapUpdate(kSendToBack, [extremeRule](CCmdUI* pCmdUI) { extremeRule(pCmdUI, 0); });
}
