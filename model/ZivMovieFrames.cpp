// Operations of a movie on its key-frame list as a whole: undo and redo of
// edits that span several key frames (with the jumps of the history
// windows), moving the selected key frames as a block, adding blank or
// duplicated frames at the end of a scene, rescaling tween counts for a new
// movie speed, counting the frames a timeline plays, trimming the list and
// shifting loaded frames to a clip's origin.
#include "model/ZivMovie.h"

#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ModifiedFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <vector>

namespace {

BOOL HoldsShapes(const CKeyFrame* pFrame)
{
    return pFrame && pFrame->GetShapeCount() > 0;
}

// Whether the frame lists of this movie are cut into scenes (the main movie
// of a document with more than one scene).
BOOL HasSeveralScenes(const CZivMovie* pMovie, const CZivProject* pDoc)
{
    return pDoc && pDoc->GetMainMovie() == pMovie && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
}

BOOL UsesScenesOf(const CZivMovie* pMovie, const CZivProject* pDoc)
{
    return pDoc && pDoc->GetMainMovie() == pMovie && pDoc->UsesScenes();
}

void AddAuditEntry(const CZivMovie* pMovie, LPCTSTR text)
{
    QxModelHost().AddUserAction(QxProjectOfMovie(pMovie), text);
}

} // namespace

// ---------------------------------------------------------------------------
// Undo and redo across key frames

void CZivMovie::UndoMovieEdit(int i)
{
    AddAuditEntry(this, "Undo");
    CKeyFrame* pKey = GetKeyFrame(i);
    if (!pKey)
        return;
    if (!pKey->GetModGlobal()) {
        CModifiedFrame* pUndone = pKey->GetCurrentMod();
        if (pKey->Undo(1) && pUndone && pUndone->m_nStageWidthBefore > 0 && m_pDocument) {
            m_pDocument->m_nMovieWidth = pUndone->m_nStageWidthBefore;
            m_pDocument->m_nMovieHeight = pUndone->m_nStageHeightBefore;
        }
        return;
    }
    const int edit = pKey->GetModEditNumber();
    for (int k = 0; k < m_KeyFrames.GetSize(); ++k) {
        if (m_KeyFrames[k])
            m_KeyFrames[k]->UndoEdit(edit);
    }
    if (HoldsShapes(GetKeyFrame(GetKeyFrameCount() - 1)))
        return;

    // The undone edit had added frames at the end that are empty now: they
    // go, and with them the whole movie's undo and redo history.
    for (int k = 0; k < m_KeyFrames.GetSize(); ++k) {
        if (m_KeyFrames[k])
            m_KeyFrames[k]->DiscardOtherMods();
    }
    CZivProject* pDoc = m_pDocument;
    ResetCachedFrames();
    if (HasSeveralScenes(this, pDoc)) {
        int first = 0;
        for (int s = 0; s < pDoc->GetSceneCount(); ++s) {
            CScene* pScene = pDoc->GetScene(s);
            if (!pScene)
                continue;
            int count = pScene->GetFrameCount();
            while (count > 1) {
                const int last = first + count - 1;
                if (last >= m_KeyFrames.GetSize() || HoldsShapes(m_KeyFrames[last]))
                    break;
                CKeyFrame* pEmpty = m_KeyFrames[last];
                m_KeyFrames.RemoveAt(last);
                delete pEmpty;
                --count;
            }
            pScene->SetFrameCount(count);
            first += count;
        }
    } else {
        for (int k = m_KeyFrames.GetSize() - 1; k >= 0 && !HoldsShapes(m_KeyFrames[k]); --k) {
            CKeyFrame* pEmpty = m_KeyFrames[k];
            m_KeyFrames.RemoveAt(k);
            delete pEmpty;
        }
    }
    if (m_KeyFrames.GetSize() == 0)
        AppendNewKeyFrame();
    MarkFramesChanged();
    if (UsesScenesOf(this, pDoc)) {
        if (pDoc->GetSceneCount() == 1) {
            pDoc->GetScene(0)->SetFrameCount(GetKeyFrameCount());
        } else {
            int n = GetKeyFrameCount();
            for (int s = 0; s < pDoc->GetSceneCount(); ++s) {
                if (s != pDoc->GetCurrentScene() && pDoc->GetScene(s))
                    n -= pDoc->GetScene(s)->GetFrameCount();
            }
            if (n > 0)
                pDoc->SetCurrentSceneFrameCount(n);
        }
    }

    // The main window shows what is left.
    const int count = GetKeyFrameCount();
    int range = count;
    if (UsesScenesOf(this, pDoc) && pDoc->GetScene(pDoc->GetCurrentScene()))
        range = pDoc->GetScene(pDoc->GetCurrentScene())->GetFrameCount();
    if (!QxModelHost().ShowFramesLeftAfterUndo(m_pDocument, count, range)) {
        if (QxMainWindow().nCurrentKeyFrame >= count)
            QxMainWindow().nCurrentKeyFrame = 0;
    }
}

void CZivMovie::RedoMovieEdit(int i)
{
    AddAuditEntry(this, "Redo");
    CKeyFrame* pFrame = GetKeyFrame(i);
    if (!pFrame)
        return;
    if (pFrame->IsNextModGlobal()) {
        const int edit = pFrame->GetModEditNumber();
        for (int k = 0; k < m_KeyFrames.GetSize(); ++k) {
            if (m_KeyFrames[k])
                m_KeyFrames[k]->RedoEdit(edit);
        }
    } else if (pFrame->Redo(1)) {
        const CModifiedFrame* pRedone = pFrame->GetCurrentMod();
        if (pRedone && pRedone->m_nStageWidthAfter > 0 && m_pDocument) {
            m_pDocument->m_nMovieWidth = pRedone->m_nStageWidthAfter;
            m_pDocument->m_nMovieHeight = pRedone->m_nStageHeightAfter;
        }
    }
}

void CZivMovie::UndoToHistoryEntry(HistoryList& list)
{
    const int s = list.GetChosen();
    CKeyFrame* pCurrent = GetCurrentKeyFrame();
    BOOL bCurrentFrame = 1;
    int moved = 0;   // steps the current frame went back with every frame
    for (int i = 0; i <= s; ++i) {
        CModifiedFrame* pMod = list.GetEntryMod(s - i);
        if (!pMod) {
            bCurrentFrame = 0;
            if (list.IsFrameEditEntry(s - i))
                list.UndoFrameEdit();
            continue;
        }
        if (!pMod->m_bGlobal)
            continue;
        // Every key frame goes back over the shared edit; a frame added
        // after it has nothing to undo and stays as it is.
        const int steps = s - i + 1;
        for (int k = 0; k < m_KeyFrames.GetSize(); ++k) {
            CKeyFrame* pFrame = m_KeyFrames[k];
            if (pFrame && pFrame->CanUndo())
                pFrame->Undo(steps);
        }
        moved = steps;
        if (i == 0)
            bCurrentFrame = 0;
        break;
    }
    // The current key frame ends s + 1 versions back in all.
    if (bCurrentFrame && pCurrent && s + 1 - moved > 0)
        pCurrent->Undo(s + 1 - moved);
    list.Close();
    QxModelHost().RefreshAfterHistoryJump(m_pDocument);
}

void CZivMovie::RedoToHistoryEntry(HistoryList& list)
{
    const int s = list.GetChosen();
    CKeyFrame* pCurrent = GetCurrentKeyFrame();
    int found = -1;
    for (int i = 0; i <= s; ++i) {
        const CModifiedFrame* pMod = list.GetEntryMod(s - i);
        if (pMod && pMod->m_bGlobal) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        const int steps = s - found + 1;
        for (int k = 0; k < m_KeyFrames.GetSize(); ++k) {
            CKeyFrame* pFrame = m_KeyFrames[k];
            if (pFrame && pFrame->CanRedo())
                pFrame->Redo(steps);
        }
        // The current key frame ends s + 1 versions forward in all.
        if (found > 0 && pCurrent)
            pCurrent->Redo(found);
    } else if (pCurrent) {
        pCurrent->Redo(s + 1);
    }
    list.Close();
    QxModelHost().RefreshAfterHistoryJump(m_pDocument);
}

BOOL CZivMovie::CanUndoFrame(int i) const
{
    const CKeyFrame* pFrame = GetKeyFrame(i);
    return pFrame && pFrame->CanUndo() ? 1 : 0;
}

BOOL CZivMovie::CanRedoFrame(int i) const
{
    const CKeyFrame* pFrame = GetKeyFrame(i);
    return pFrame && pFrame->CanRedo() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Moving the selected key frames

// The key frames in the order of a table of positions (empty positions
// skipped); every position of the table is taken, so that no key frame is
// lost whatever the positions are.
static void TakeOrder(CTypedPtrArray<CObArray, CKeyFrame*>& list, const std::vector<CKeyFrame*>& table)
{
    list.RemoveAll();
    for (CKeyFrame* pFrame : table) {
        if (pFrame)
            list.Add(pFrame);
    }
}

void CZivMovie::MoveSelectedFramesRight()
{
    NumberKeyFrames();
    ResetCachedFrames();
    const int n = m_KeyFrames.GetSize();
    CZivProject* pDoc = m_pDocument;
    const int end = pDoc && pDoc->GetMainMovie() == this ? pDoc->GetCurrentSceneEndFrame() : n;
    const CKeyFrame* pLastOfScene = end - 1 >= 0 && end - 1 < n ? m_KeyFrames[end - 1] : nullptr;
    if (pLastOfScene && pLastOfScene->IsSelected())
        return;
    int selected = 0;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (m_KeyFrames[i] && m_KeyFrames[i]->IsSelected()) {
            ++selected;
            last = i;
        }
    }
    if (selected == 0 || last == n - 1)
        return;
    const int r = last + 1;
    std::vector<CKeyFrame*> table(static_cast<size_t>(n + selected + 1), nullptr);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (pFrame && pFrame->IsSelected()) {
            ++m;
            table[static_cast<size_t>(r + m)] = pFrame;
        } else {
            table[static_cast<size_t>(i <= r ? i : i + m)] = pFrame;
        }
    }
    TakeOrder(m_KeyFrames, table);
    UpdateActionTargets();
}

void CZivMovie::MoveSelectedFramesLeft()
{
    NumberKeyFrames();
    ResetCachedFrames();
    const int n = m_KeyFrames.GetSize();
    const CZivProject* pDoc = m_pDocument;
    const int first = pDoc && pDoc->GetMainMovie() == this ? pDoc->GetCurrentSceneFirstFrame() : 0;
    const CKeyFrame* pFirstOfScene = first >= 0 && first < n ? m_KeyFrames[first] : nullptr;
    if (pFirstOfScene && pFirstOfScene->IsSelected())
        return;
    int selected = 0;
    int f = -1;
    for (int i = 0; i < n; ++i) {
        if (m_KeyFrames[i] && m_KeyFrames[i]->IsSelected()) {
            ++selected;
            if (f < 0)
                f = i;
        }
    }
    // Nothing selected, or the block already starts the movie.
    if (f <= 0)
        return;
    const int t = f - 1;
    std::vector<CKeyFrame*> table(static_cast<size_t>(n + selected), nullptr);
    int m = 0;
    for (int i = 0; i < n; ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (pFrame && pFrame->IsSelected())
            table[static_cast<size_t>(t + m++)] = pFrame;
        else
            table[static_cast<size_t>(i < t ? i : i + selected)] = pFrame;
    }
    TakeOrder(m_KeyFrames, table);
    UpdateActionTargets();
}

// ---------------------------------------------------------------------------
// Increase Movie Length

// Puts the new frames after the current scene (or at the end of the movie)
// and shows them.
static void PlaceFramesAtEnd(CZivMovie* pMovie, const std::vector<CKeyFrame*>& made)
{
    CZivProject* pDoc = QxProjectOf(pMovie->GetDocument());
    const int added = static_cast<int>(made.size());
    if (HasSeveralScenes(pMovie, pDoc)) {
        const int s = pDoc->GetSceneOfFrame(QxMainWindow().nCurrentKeyFrame);
        CScene* pScene = pDoc->GetScene(s);
        const int c = pScene ? pScene->GetFrameCount() : 0;
        const int f = pDoc->GetSceneFirstFrame(s);
        for (int i = 0; i < added; ++i)
            pMovie->InsertKeyFrameAt(f + c + i, made[static_cast<size_t>(i)]);
        if (pScene)
            pScene->SetFrameCount(c + added);
    } else {
        for (CKeyFrame* pNew : made)
            pMovie->m_KeyFrames.Add(pNew);
        if (pDoc && pMovie->m_bMainMovie && pDoc->GetMainMovie() == pMovie && pDoc->GetSceneCount() == 1)
            pDoc->GetScene(0)->SetFrameCount(pMovie->GetKeyFrameCount());
    }
    pMovie->UpdateActionTargets();
    pMovie->MarkFramesChanged();
    if (CZivProject* pProject = QxProjectOf(pMovie->GetDocument()))
        pProject->SetModifiedFlag(TRUE);
    QxModelHost().ShowFramesAddedAtEnd(pMovie->GetDocument(), added);
}

void CZivMovie::AddBlankFrames()
{
    NumberKeyFrames();
    AddBlankFrames(QxModelHost().AskNumberOfFramesToAdd());
}

void CZivMovie::DuplicateLastFrame()
{
    NumberKeyFrames();
    DuplicateLastFrame(QxModelHost().AskNumberOfFramesToAdd());
}

// A template that makes no frame (a frame group) adds nothing.
void CZivMovie::AddBlankFrames(int n)
{
    NumberKeyFrames();
    CKeyFrame* pTemplate = GetCurrentKeyFrame();
    std::vector<CKeyFrame*> made;
    for (int i = 0; pTemplate && i < n; ++i) {
        CKeyFrame* pNew = pTemplate->NewEmptyFrame();
        if (!pNew)
            break;
        made.push_back(pNew);
    }
    if (!made.empty())
        PlaceFramesAtEnd(this, made);
}

void CZivMovie::DuplicateLastFrame(int n)
{
    NumberKeyFrames();
    // Every copy is made from the same last key frame before any is placed;
    // none keeps a selected object or point.
    CKeyFrame* pTemplate = GetKeyFrame(GetKeyFrameCount() - 1);
    std::vector<CKeyFrame*> made;
    for (int i = 0; pTemplate && i < n; ++i) {
        CKeyFrame* pCopy = pTemplate->CloneContent();
        if (!pCopy)
            break;
        UnselectFrameForInsert(pCopy);
        made.push_back(pCopy);
    }
    if (!made.empty())
        PlaceFramesAtEnd(this, made);
}

// ---------------------------------------------------------------------------
// Tween counts and frame counts

void CZivMovie::RescaleTweensForSpeed(int oldSpeed, int newSpeed)
{
    if (oldSpeed <= 0 || newSpeed <= 0)
        return;
    const double factor = static_cast<double>(newSpeed) / oldSpeed;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_KeyFrames[i];
        if (!pFrame || pFrame->GetTweenUnit() != 1)
            continue;
        const int t = pFrame->GetTweenCount(m_pDocument);
        int n = static_cast<int>((t + 1) * factor) - 1;
        if (n < 0)
            n = 0;
        pFrame->SetTweenCount(n);
    }
}

int CZivMovie::CountPlayedFrames() const
{
    const int a = m_KeyFrames.GetSize();
    const int b = m_AltKeyFrames.GetSize();
    const int off = m_nAltOffset;
    int positions;
    if (m_bPlayAltOnly)
        positions = b;
    else if (m_bOverlayAlt)
        positions = std::max(a, b + off);
    else
        positions = a;
    int sum = 0;
    for (int i = 0; i <= positions - 2; ++i) {
        int v = 0;
        if (!m_bPlayAltOnly && i < a && m_KeyFrames[i])
            v = m_KeyFrames[i]->GetTweenCount(m_pDocument);
        if ((m_bPlayAltOnly || m_bOverlayAlt) && i - off >= 0 && i - off < b && m_AltKeyFrames[i - off])
            v = m_AltKeyFrames[i - off]->GetTweenCount(m_pDocument);
        sum += v + 1;
    }
    return sum + 1;
}

// ---------------------------------------------------------------------------
// Trimming and the clip origin

void CZivMovie::DeleteAllButFirstKeyFrame()
{
    while (m_KeyFrames.GetSize() > 1) {
        const int last = m_KeyFrames.GetSize() - 1;
        CKeyFrame* pFrame = m_KeyFrames[last];
        m_KeyFrames.RemoveAt(last);
        delete pFrame;
    }
}

void CZivMovie::ForgetKeyFrames()
{
    for (int i = m_KeyFrames.GetSize() - 1; i >= 0; --i)
        m_KeyFrames[i] = nullptr;
}

void CZivMovie::GetClipOriginShift(float& dx, float& dy) const
{
    if (m_bMainMovie)
        return;
    dx = -304.5f;
    dy = -203.0f;
}

void CZivMovie::ShiftAltFramesToClipOrigin()
{
    if (m_bMainMovie)
        return;
    float dx = 0.0f;
    float dy = 0.0f;
    GetClipOriginShift(dx, dy);
    // A shape's move takes the bones of its skeleton with it.
    for (int i = 0; i < m_AltKeyFrames.GetSize(); ++i) {
        CKeyFrame* pFrame = m_AltKeyFrames[i];
        if (!pFrame)
            continue;
        for (int k = 0; k < pFrame->GetShapeCount(); ++k) {
            if (ShapeByFrame* pShape = pFrame->GetShape(k))
                pShape->MoveBy(dx, dy);
        }
    }
}
