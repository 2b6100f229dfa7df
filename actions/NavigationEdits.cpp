#include "actions/NavigationEdits.h"

#include "actions/Action.h"
#include "actions/ButtonMovieControl.h"
#include "actions/GoToFrame.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>

namespace {

// The index of the action in the definition's list, or -1.
int IndexOf(const CShapeParent* pParent, const CAction* pAction)
{
    for (int a = 0; pParent && pAction && a < pParent->GetActionCount(); ++a)
        if (pParent->GetAction(a) == pAction)
            return a;
    return -1;
}

} // namespace

BOOL QxButtonGoesTo(const CShapeParent* pButton, int nKeyFrame)
{
    for (int a = 0; pButton && a < pButton->GetActionCount(); ++a) {
        const CAction* pAction = pButton->GetAction(a);
        if (pAction && pAction->IsButtonGoToFrame() && pAction->GetGoToFrame() == nKeyFrame)
            return TRUE;
    }
    return FALSE;
}

BOOL QxChooseGoToFrameButton(int nKeyFrame, CShapeParent* pOld, CAction* pAction, CShapeParent* pNew)
{
    const int nIndex = IndexOf(pOld, pAction);
    if (pNew == pOld || (pOld && nIndex < 0))
        return FALSE;
    BOOL bChanged = FALSE;
    if (pNew && !QxButtonGoesTo(pNew, nKeyFrame)) {
        pNew->AddAction(pAction ? pAction->Clone() : new CBtnGoToFrame(0, 1, 0, 0, nKeyFrame));
        bChanged = TRUE;
    }
    if (pOld) {
        pOld->RemoveActionAt(nIndex);
        bChanged = TRUE;
    }
    return bChanged;
}

BOOL QxKeyFrameStops(const CKeyFrame* pFrame)
{
    for (int a = 0; pFrame && a < pFrame->GetActionCount(); ++a) {
        const CAction* pAction = pFrame->GetAction(a);
        if (pAction && pAction->IsStopMovie())
            return TRUE;
    }
    return FALSE;
}

BOOL QxSetKeyFrameStop(CKeyFrame* pFrame, BOOL bStop)
{
    if (!pFrame || QxKeyFrameStops(pFrame) == (bStop ? TRUE : FALSE))
        return FALSE;
    if (bStop) {
        pFrame->AddAction(new CStopMovie);
        return TRUE;
    }
    for (int a = pFrame->GetActionCount() - 1; a >= 0; --a) {
        const CAction* pAction = pFrame->GetAction(a);
        if (pAction && pAction->IsStopMovie())
            pFrame->RemoveActionAt(a);
    }
    return TRUE;
}

BOOL QxMoveGetUrlAction(CShapeParent* pOld, CAction* pAction, CShapeParent* pNew)
{
    const int nIndex = IndexOf(pOld, pAction);
    if (!pNew || pNew == pOld || nIndex < 0)
        return FALSE;
    pNew->AddAction(pAction->Clone());
    pOld->RemoveActionAt(nIndex);
    return TRUE;
}

BOOL QxHasButtonInUse(CZivProjectFile* pDoc)
{
    const CZivMovie* pMovie = pDoc ? QxCurrentMovieOf(QxProjectOf(pDoc)) : nullptr;
    if (!pMovie)
        return FALSE;
    for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
            ShapeByFrame* pShape = pFrame->GetShape(s);
            CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
            if (pParent && pParent->IsButton() && pParent->GetRefCount() > 0)
                return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// CActionListsUndo

namespace {

using Lists = CActionListsUndo::Lists;

// Whether the owner is one of the current movie's in the open document.
BOOL IsInMovie(const CZivMovie* pMovie, const CActionListsUndo::List& list)
{
    if (!pMovie)
        return FALSE;
    if (list.pFrame) {
        for (int f = 0; f < pMovie->GetKeyFrameCount(); ++f)
            if (pMovie->GetKeyFrame(f) == list.pFrame)
                return TRUE;
        return FALSE;
    }
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i)
        if (pMovie->GetShapeParent(i) == list.pParent)
            return TRUE;
    return FALSE;
}

// Gives every owner still in the window's document copies of its listed
// actions.
void Restore(const Lists& lists, const CActionListsUndo::Window& window)
{
    CZivProjectFile* pDoc = window.document ? window.document() : nullptr;
    CZivProject* pProject = pDoc ? QxProjectOf(pDoc) : nullptr;
    const CZivMovie* pMovie = QxCurrentMovieOf(pProject);
    BOOL bChanged = FALSE;
    for (const CActionListsUndo::List& list : lists) {
        if (!IsInMovie(pMovie, list))
            continue;
        if (list.pFrame) {
            for (int a = list.pFrame->GetActionCount() - 1; a >= 0; --a)
                list.pFrame->RemoveActionAt(a);
            for (const auto& pAction : list.actions)
                list.pFrame->AddAction(pAction->Clone());
        } else {
            for (int a = list.pParent->GetActionCount() - 1; a >= 0; --a)
                list.pParent->RemoveActionAt(a);
            for (const auto& pAction : list.actions)
                list.pParent->AddAction(pAction->Clone());
        }
        bChanged = TRUE;
    }
    if (!bChanged)
        return;
    pProject->SetModifiedFlag(TRUE);
    if (window.refresh)
        window.refresh();
}

} // namespace

CActionListsUndo::CActionListsUndo(std::vector<CKeyFrame*> frames, std::vector<CShapeParent*> parents)
    : m_frames(std::move(frames)), m_parents(std::move(parents))
{
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), nullptr), m_frames.end());
    m_parents.erase(std::remove(m_parents.begin(), m_parents.end(), nullptr), m_parents.end());
    std::sort(m_parents.begin(), m_parents.end());
    m_parents.erase(std::unique(m_parents.begin(), m_parents.end()), m_parents.end());
    m_before = Copy();
}

Lists CActionListsUndo::Copy() const
{
    Lists lists;
    for (CKeyFrame* pFrame : m_frames) {
        List list;
        list.pFrame = pFrame;
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
            if (const CAction* pAction = pFrame->GetAction(a))
                list.actions.emplace_back(pAction->Clone());
        lists.push_back(std::move(list));
    }
    for (CShapeParent* pParent : m_parents) {
        List list;
        list.pParent = pParent;
        for (int a = 0; a < pParent->GetActionCount(); ++a)
            if (const CAction* pAction = pParent->GetAction(a))
                list.actions.emplace_back(pAction->Clone());
        lists.push_back(std::move(list));
    }
    return lists;
}

void CActionListsUndo::Commit(const Window& window)
{
    if (!window.record)
        return;
    auto before = std::make_shared<const Lists>(std::move(m_before));
    auto after = std::make_shared<const Lists>(Copy());
    window.record([before, window] { Restore(*before, window); }, [after, window] { Restore(*after, window); });
}
