// The quick effect commands that add, change and remove the simple effects
// of the selected objects without the effect-list dialogs: the four fades
// and sizes, the two zooms, spin and rotate, and for removal the motion
// script and the drop shadow. Adding and changing ask for the effect's
// values in its small editor (changing starts from the values of the
// topmost selected object's effect); then every object of the current key
// frame is handed the values and acts when it is selected and editable.
// An added effect that needs more key frames than the object has after its
// last one carries the object into the following key frames (or lengthens
// the movie). A command that changed some definition is one step of the
// undo history, which gives the definitions back their effects and the
// movie its key frames as they were (the key frames the objects were
// carried into, and those appended, go), and Redo brings both again. No
// menu entry sends these commands; they are reached by their ids. The
// motion-script add and modify commands live with Effects > Motion
// Script... (app/MainFrameMotionScript.cpp), the drop-shadow window with
// the properties rows (app/MainFramePropertyRows.cpp).
#include "app/MainFrame.h"

#include "app/DefinitionEffectLists.h"
#include "app/ZivDoc.h"
#include "effects/Effect.h"
#include "effects/dialogs/TransitionEditDlgs.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr UINT kAddInitialFadeIn = 33026, kAddFinalFadeOut = 33027, kAddInitialGrow = 33043,
               kAddFinalShrink = 33044, kAddZoomIn = 33086, kAddZoomOut = 33087, kAddSpin = 33098,
               kAddRotate = 33106;
constexpr UINT kModifyInitialFadeIn = 33024, kModifyFinalFadeOut = 33025, kModifyInitialGrow = 33045,
               kModifyFinalShrink = 33051, kModifyInitialZoomIn = 33088, kModifyFinalZoomOut = 33094,
               kModifySpin = 33099, kModifyRotate = 33107;
constexpr UINT kRemoveMotionScript = 33121, kRemoveInitialFadeIn = 33029, kRemoveFinalFadeOut = 33030,
               kRemoveInitialGrow = 33047, kRemoveFinalShrink = 33048, kRemoveInitialZoomIn = 33090,
               kRemoveFinalZoomOut = 33091, kRemoveDropShadow = 33028, kRemoveSpin = 33100, kRemoveRotate = 33108;

// The editors' first values: for a new effect, and for a change when the
// object has no effect of the kind.
constexpr int kFrames = 2, kZoomPercent = 5000, kDegrees = 90, kRotateFrames = 4, kModifyRotateFrames = 2;

using EffectTest = BOOL (CEffect::*)() const;

// Whether a selected, editable object of the key frame has no transition at
// the end the command adds to: no zoom in or grow at the start, or no zoom
// out or shrink at the end.
BOOL SomeSelectedLacksEnd(CKeyFrame* pFrame, BOOL bStart)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        if (!pParent || !pShape->IsSelectedAndEditable())
            continue;
        BOOL bHas = FALSE;
        for (int t = 0; t < pParent->GetTransitionCount() && !bHas; ++t)
            if (const CEffect* e = pParent->GetTransition(t))
                bHas = bStart ? (e->IsZoomIn() || e->IsExpand()) : (e->IsZoomOut() || e->IsShrink());
        if (!bHas)
            return TRUE;
    }
    return FALSE;
}

// The last effect of the kind in the definition's transitions or spin and
// rotate effects: the one whose values a change starts from.
const CEffect* LastOfKind(const CShapeParent* pDef, EffectTest is, BOOL bSpinRotate)
{
    const CEffect* pFound = nullptr;
    const int count = !pDef ? 0 : bSpinRotate ? pDef->GetSpinRotateCount() : pDef->GetTransitionCount();
    for (int i = 0; i < count; ++i) {
        const CEffect* e = bSpinRotate ? pDef->GetSpinRotate(i) : pDef->GetTransition(i);
        if (e && (e->*is)())
            pFound = e;
    }
    return pFound;
}

// The definitions an object stands for: its own and its members'.
void CollectDefinitions(const ShapeByFrame* pShape, std::vector<CShapeParent*>& defs)
{
    if (!pShape)
        return;
    if (CShapeParent* pDef = pShape->GetParentShape())
        if (std::find(defs.begin(), defs.end(), pDef) == defs.end())
            defs.push_back(pDef);
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        CollectDefinitions(pShape->GetMember(i), defs);
}

// What the quick commands change of an effect, as numbers to compare.
std::vector<int> EffectValues(const CEffect& e)
{
    return {e.IsFadeIn(),          e.IsFadeOut(),        e.IsExpand(),          e.IsShrink(),
            e.IsZoomIn(),          e.IsZoomOut(),        e.IsSpin(),            e.IsRotate(),
            e.IsMotionScript(),    e.GetTransitionFrames(), e.GetAddFrames(),   e.GetZoomPercent(),
            e.GetDirection(),      e.GetDegrees(),       e.GetInitialFramesFlag(), e.GetFinalFramesFlag(),
            e.GetAllFramesFlag(),  e.GetStartFrames(),   e.GetEndFrames()};
}

bool SameEffects(const std::vector<std::unique_ptr<CEffect>>& a, const std::vector<std::unique_ptr<CEffect>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (EffectValues(*a[i]) != EffectValues(*b[i]))
            return false;
    return true;
}

bool SameLists(const QxDefinitionEffects& a, const QxDefinitionEffects& b)
{
    return SameEffects(a.transitions, b.transitions) && SameEffects(a.spinRotates, b.spinRotates) &&
           SameEffects(a.scripts, b.scripts) && a.bShadow == b.bShadow && a.nShadowX == b.nShadowX &&
           a.nShadowY == b.nShadowY && a.nShadowTransparency == b.nShadowTransparency && a.crShadow == b.crShadow;
}

// Whether the key frame shows the same definitions, in the same order, as
// the other one.
bool SameObjects(const CKeyFrame* a, const CKeyFrame* b)
{
    if (!a || !b || a->GetShapeCount() != b->GetShapeCount())
        return false;
    for (int i = 0; i < a->GetShapeCount(); ++i) {
        const ShapeByFrame* pA = a->GetShape(i);
        const ShapeByFrame* pB = b->GetShape(i);
        if (!pA || !pB || pA->GetParentShape() != pB->GetParentShape())
            return false;
    }
    return true;
}

// Whether the movie is the project's main movie or the timeline of one of
// the definitions under it (at any depth).
bool IsMovieOf(const CZivMovie* pRoot, const CZivMovie* pMovie, int nDepth = 0)
{
    if (!pRoot || nDepth > 32)
        return false;
    if (pRoot == pMovie)
        return true;
    for (int i = 0; i < pRoot->GetShapeParentCount(); ++i)
        if (const CShapeParent* pDef = pRoot->GetShapeParent(i))
            if (const CZivMovie* pClip = pDef->GetClipMovie(); pClip && pClip != pRoot &&
                                                                IsMovieOf(pClip, pMovie, nDepth + 1))
                return true;
    return false;
}

// The key frames of a movie as it was before a quick effect made room for
// its frames, or as it was after: whichever list the movie does not show.
// The key frames of that list the movie does not hold are owned here. The
// undo shows the list before, the redo the list after.
class HeldKeyFrames
{
public:
    HeldKeyFrames(CZivDoc* pDoc, CZivMovie* pMovie, std::vector<CKeyFrame*> frames, std::vector<int> scenes)
        : m_pDoc(pDoc), m_pMovie(pMovie), m_Frames(std::move(frames)), m_SceneLengths(std::move(scenes))
    {
        TakeOwnershipOfUnshown();
    }
    HeldKeyFrames(const HeldKeyFrames&) = delete;
    HeldKeyFrames& operator=(const HeldKeyFrames&) = delete;
    // The window lets go of its undo steps before the project's content
    // goes (CZivDoc), so the definitions the key frames use are there.
    // Only a timeline the project no longer has keeps its key frames.
    ~HeldKeyFrames()
    {
        if (!IsMovieOf(m_pDoc->GetMainMovie(), m_pMovie))
            return;
        for (CKeyFrame* pFrame : m_Owned)
            delete pFrame;
    }

    // The key frames as they were before the command (bBefore) or after it
    // go into the movie, when it shows the others: the movie hands over the
    // list it shows. Only the movie being edited takes them.
    void Show(CMainFrame& frame, bool bBefore)
    {
        CZivDoc* pDoc = frame.GetDocument();
        if (m_bHoldsBefore != bBefore || pDoc != m_pDoc || pDoc->GetCurrentMovie() != m_pMovie)
            return;
        m_bHoldsBefore = !m_bHoldsBefore;
        std::vector<CKeyFrame*> shown;
        for (int i = 0; i < m_pMovie->GetKeyFrameCount(); ++i)
            shown.push_back(m_pMovie->GetKeyFrame(i));
        std::vector<int> lengths;
        if (m_pMovie == pDoc->GetMainMovie())
            for (int s = 0; s < pDoc->GetSceneCount(); ++s)
                lengths.push_back(pDoc->GetScene(s) ? pDoc->GetScene(s)->GetFrameCount() : 0);
        m_pMovie->SetKeyFrameArraySize(static_cast<int>(m_Frames.size()));
        for (size_t i = 0; i < m_Frames.size(); ++i)
            m_pMovie->SetKeyFrameAt(static_cast<int>(i), m_Frames[i]);
        if (lengths.size() == m_SceneLengths.size())
            for (size_t s = 0; s < lengths.size(); ++s)
                if (CScene* pScene = pDoc->GetScene(static_cast<int>(s)))
                    pScene->SetFrameCount(m_SceneLengths[s]);
        m_Frames = std::move(shown);
        m_SceneLengths = std::move(lengths);
        TakeOwnershipOfUnshown();
        AfterSwap(frame, *pDoc);
    }

private:
    void TakeOwnershipOfUnshown()
    {
        std::set<CKeyFrame*> shown;
        for (int i = 0; i < m_pMovie->GetKeyFrameCount(); ++i)
            shown.insert(m_pMovie->GetKeyFrame(i));
        m_Owned.clear();
        for (CKeyFrame* pFrame : m_Frames)
            if (pFrame && !shown.count(pFrame))
                m_Owned.push_back(pFrame);
    }

    void AfterSwap(CMainFrame& frame, CZivDoc& doc)
    {
        m_pMovie->MarkFramesChanged();
        frame.SetNavScrollRange(1, std::max(1, frame.NavFrameCount()), 0);
        doc.UpdateAllFrames();
        frame.SetCurrentKeyFrame(std::min(frame.m_nCurrentKeyFrame, doc.GetKeyFrameCount() - 1), 0, 1, 0, 1, 1,
                                 0);
        frame.MarkTimelineFramesDirty();
        frame.MarkTimelineRowsDirty();
        frame.MarkTimelineEffectsDirty();
        frame.RefreshKeyFrameViews(0);
        m_pMovie->UpdateActionTargets();
    }

    CZivDoc* m_pDoc;
    CZivMovie* m_pMovie;
    std::vector<CKeyFrame*> m_Frames;
    std::vector<int> m_SceneLengths;
    std::vector<CKeyFrame*> m_Owned;
    bool m_bHoldsBefore = true;
};

// While an added effect makes room for its frames: the movie's own key
// frames are set aside and the room is made in copies of them; afterwards
// each copy that still shows what its own key frame showed gives way to
// it again. Some change left makes the lists before and after.
class RoomForEffects
{
public:
    explicit RoomForEffects(CZivDoc* pDoc) : m_pDoc(pDoc), m_pMovie(pDoc ? pDoc->GetCurrentMovie() : nullptr)
    {
        if (!m_pMovie)
            return;
        if (m_pMovie == m_pDoc->GetMainMovie())
            for (int s = 0; s < m_pDoc->GetSceneCount(); ++s)
                m_SceneLengths.push_back(m_pDoc->GetScene(s) ? m_pDoc->GetScene(s)->GetFrameCount() : 0);
        for (int i = 0; i < m_pMovie->GetKeyFrameCount(); ++i) {
            CKeyFrame* pOwn = m_pMovie->GetKeyFrame(i);
            m_Own.push_back(pOwn);
            CKeyFrame* pCopy = nullptr;
            if (pOwn) {
                // The copy carries the shapes with their selection, the
                // sounds, the actions and the name.
                pCopy = pOwn->Duplicate(TRUE);
                pCopy->SetName(pOwn->GetUserName());
                m_pMovie->SetKeyFrameAt(i, pCopy);
            }
            m_Copies.push_back(pCopy);
        }
    }

    // The key frames as they were, held for the undo, when room was made;
    // else the movie's own key frames are all back and null.
    std::shared_ptr<HeldKeyFrames> Finish(CMainFrame& frame)
    {
        if (!m_pMovie)
            return nullptr;
        const int nBefore = static_cast<int>(m_Own.size());
        const BOOL bAppended = m_pMovie->GetKeyFrameCount() > nBefore;
        bool bChanged = m_pMovie->GetKeyFrameCount() != nBefore;
        for (size_t i = 0; i < m_Own.size(); ++i) {
            int at = -1;
            for (int k = 0; k < m_pMovie->GetKeyFrameCount() && at < 0; ++k)
                if (m_Copies[i] && m_pMovie->GetKeyFrame(k) == m_Copies[i])
                    at = k;
            if (at < 0 || !SameObjects(m_Copies[i], m_Own[i])) {
                bChanged = true;
                continue;
            }
            // Untouched: the key frame itself comes back, with its history
            // (which appending key frames ends, as it does elsewhere).
            m_pMovie->SetKeyFrameAt(at, m_Own[i]);
            delete m_Copies[i];
            m_Copies[i] = nullptr;
            if (bAppended)
                m_Own[i]->DiscardOtherMods();
        }
        if (!bChanged)
            return nullptr;
        // What showed the copies shows the key frames as they are now; the
        // selection stays.
        m_pMovie->MarkFramesChanged();
        m_pMovie->ResetShapeCaches();
        if (CKeyFrame* pCurrent = m_pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame))
            pCurrent->AttachShapesToDocument(m_pDoc);
        frame.UpdateSelectionState();
        frame.RefreshKeyFrameViews(0);
        frame.RefreshObjectList(1);
        frame.RefreshMovieOverview(1);
        return std::make_shared<HeldKeyFrames>(m_pDoc, m_pMovie, m_Own, m_SceneLengths);
    }

private:
    CZivDoc* m_pDoc;
    CZivMovie* m_pMovie;
    std::vector<CKeyFrame*> m_Own, m_Copies;
    std::vector<int> m_SceneLengths;
};

// The lists of the key frame's definitions before a command, which after
// it become one step of the undo history when some definition changed.
class QuickEffectUndo
{
public:
    QuickEffectUndo(CKeyFrame* pFrame, UINT nLists) : m_nLists(nLists)
    {
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            CollectDefinitions(pFrame->GetShape(i), m_Defs);
        for (CShapeParent* pDef : m_Defs)
            m_Before.push_back(std::make_shared<QxDefinitionEffects>(QxCopyDefinitionEffects(*pDef, m_nLists)));
    }

    // frames: the key frames before the command, when it made room for an
    // added effect; they come back with the undo.
    void Record(CMainFrame& frame, const std::shared_ptr<HeldKeyFrames>& frames = nullptr) const
    {
        struct Change
        {
            CShapeParent* pDef;
            std::shared_ptr<QxDefinitionEffects> before, after;
        };
        auto changes = std::make_shared<std::vector<Change>>();
        CZivDoc* pDoc = frame.GetDocument();
        for (size_t i = 0; i < m_Defs.size(); ++i) {
            if (!QxIsDefinitionOf(pDoc, m_Defs[i]))
                continue;
            auto after = std::make_shared<QxDefinitionEffects>(QxCopyDefinitionEffects(*m_Defs[i], m_nLists));
            if (SameLists(*m_Before[i], *after))
                continue;
            // Putting back a list without an effect that could not be
            // copied would lose it: such a change is not taken back.
            if (!m_Before[i]->bComplete || !after->bComplete)
                return;
            changes->push_back({m_Defs[i], m_Before[i], after});
        }
        if (changes->empty())
            return;
        CMainFrame* pFrame = &frame;
        frame.AddDefinitionEdit(
            [changes, frames, pFrame] {
                for (const Change& c : *changes)
                    QxRestoreDefinitionEffects(c.pDef, *c.before);
                if (frames)
                    frames->Show(*pFrame, true);
            },
            [changes, frames, pFrame] {
                for (const Change& c : *changes)
                    QxRestoreDefinitionEffects(c.pDef, *c.after);
                if (frames)
                    frames->Show(*pFrame, false);
            });
    }

private:
    UINT m_nLists;
    std::vector<CShapeParent*> m_Defs;
    std::vector<std::shared_ptr<QxDefinitionEffects>> m_Before;
};

// One family member of each of the fade, grow, shrink and zoom transitions.
struct Transition
{
    UINT nAdd, nModify, nRemove;
    UINT nTitle;
    const char* pszTitle;
    EffectTest is;
    int (ShapeByFrame::*add)(int, int);                   // fades, grow and shrink
    int (ShapeByFrame::*modify)(int, int);
    int (ShapeByFrame::*addZoom)(int, int, int);          // zooms: frames, flag, percentage
    int (ShapeByFrame::*modifyZoom)(int, int, int);       // zooms: frames, percentage, flag
    int (ShapeByFrame::*remove)();
    int nEnd;   // 1 start, 2 end: added only while some object lacks a transition there
};

const Transition kTransitions[] = {
    {kAddInitialFadeIn, kModifyInitialFadeIn, kRemoveInitialFadeIn, 2338, "Initial Fade In", &CEffect::IsFadeIn,
     &ShapeByFrame::AddFadeIn, &ShapeByFrame::SetFadeInTiming, nullptr, nullptr, &ShapeByFrame::RemoveFadeIn, 0},
    {kAddFinalFadeOut, kModifyFinalFadeOut, kRemoveFinalFadeOut, 2339, "Final Fade Out", &CEffect::IsFadeOut,
     &ShapeByFrame::AddFadeOut, &ShapeByFrame::SetFadeOutTiming, nullptr, nullptr, &ShapeByFrame::RemoveFadeOut,
     0},
    {kAddInitialGrow, kModifyInitialGrow, kRemoveInitialGrow, 2340, "Initial Grow", &CEffect::IsExpand,
     &ShapeByFrame::AddExpand, &ShapeByFrame::SetExpandTiming, nullptr, nullptr, &ShapeByFrame::RemoveExpand, 1},
    {kAddFinalShrink, kModifyFinalShrink, kRemoveFinalShrink, 2341, "Final Shrink", &CEffect::IsShrink,
     &ShapeByFrame::AddShrink, &ShapeByFrame::SetShrinkTiming, nullptr, nullptr, &ShapeByFrame::RemoveShrink, 2},
    {kAddZoomIn, kModifyInitialZoomIn, kRemoveInitialZoomIn, 2518, "Initial Zoom In", &CEffect::IsZoomIn, nullptr,
     nullptr, &ShapeByFrame::AddZoomIn, &ShapeByFrame::SetZoomInTiming, &ShapeByFrame::RemoveZoomIn, 1},
    {kAddZoomOut, kModifyFinalZoomOut, kRemoveFinalZoomOut, 2521, "Final Zoom Out", &CEffect::IsZoomOut, nullptr,
     nullptr, &ShapeByFrame::AddZoomOut, &ShapeByFrame::SetZoomOutTiming, &ShapeByFrame::RemoveZoomOut, 2},
};

} // namespace

void CMainFrame::MapQuickEffectCommands()
{
    const auto blocked = [this] { return m_bPlaying || IsEditingButtonMovie() || m_bBonesMode; };
    const auto currentFrame = [this] {
        CZivDoc* pDoc = GetDocument();
        return pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    };
    // The values go to every object of the current key frame; each decides
    // for itself. An added effect's key frames are made after the walk.
    // bAll: the key frame's numbering and timeline rows are brought up to
    // date too (not after the drop shadow goes).
    // bAdds: the command adds effects, which may make room for their frames.
    const auto applyToFrame = [this, currentFrame](UINT nLists, const std::function<void(ShapeByFrame*)>& apply,
                                                   BOOL bAll = TRUE, BOOL bAdds = FALSE) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = currentFrame();
        if (!pFrame)
            return;
        const QuickEffectUndo undo(pFrame, nLists);
        ShapeByFrame::MakeRoomForAddedEffects(nullptr, nullptr);   // nothing left over from elsewhere
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                apply(pShape);
        // The walk changed the definitions only; the room is made next.
        std::shared_ptr<HeldKeyFrames> before;
        if (bAdds) {
            RoomForEffects room(pDoc);
            ShapeByFrame::MakeRoomForAddedEffects(pDoc, this);
            before = room.Finish(*this);
        } else {
            ShapeByFrame::MakeRoomForAddedEffects(pDoc, this);
        }
        undo.Record(*this, before);
        if (bAll) {
            pDoc->NumberShapeOccurrences(m_nCurrentKeyFrame);
            MarkTimelineRowsDirty();
        }
        RefreshPropertiesPanel();
        InvalidateView(TRUE);
    };
    // The definition of the topmost selected object, whose effect a change
    // starts from.
    const auto modifyTarget = [this]() -> const CShapeParent* {
        ShapeByFrame* pTarget = TopSelectedShape();
        return pTarget ? pTarget->GetParentShape() : nullptr;
    };
    // Every command but the motion-script ones starts so: nothing while
    // playing, in a button or in bones mode, then the current mode ends.
    const auto start = [this, blocked] {
        if (blocked())
            return false;
        EndCurrentMode(0, 0);
        return true;
    };

    for (const Transition& t : kTransitions) {
        const BOOL bZoom = t.addZoom != nullptr;
        MapCommand(t.nAdd, [this, t, bZoom, start, applyToFrame] {
            if (!start())
                return;
            const CString title = AfxLoadStringOr(t.nTitle, t.pszTitle);
            if (bZoom) {
                CZoomEffectDlg dlg(title, kFrames, kZoomPercent, 1, 1, this);
                if (dlg.DoModal() == IDOK)
                    applyToFrame(
                        kQxTransitionList,
                        [&](ShapeByFrame* p) { (p->*t.addZoom)(dlg.m_nFrames, dlg.m_bAddFrames, dlg.m_nZoomPercent); },
                        TRUE, TRUE);
                return;
            }
            CFadeInDlg dlg(title, kFrames, 1, 1, this);
            if (dlg.DoModal() == IDOK)
                applyToFrame(
                    kQxTransitionList, [&](ShapeByFrame* p) { (p->*t.add)(dlg.m_nFrames, dlg.m_bAddFrames); }, TRUE,
                    TRUE);
        });
        MapCommand(t.nModify, [this, t, bZoom, start, applyToFrame, modifyTarget] {
            if (!start())
                return;
            const CShapeParent* pDef = modifyTarget();
            if (!pDef)
                return;
            const CEffect* e = LastOfKind(pDef, t.is, FALSE);
            const int nFrames = e ? e->GetTransitionFrames() : kFrames;
            const int bAddFrames = e ? e->GetAddFrames() : 1;
            const int nPercent = e ? e->GetZoomPercent() : kZoomPercent;
            const CString title = AfxLoadStringOr(t.nTitle, t.pszTitle);
            // The final zoom out is changed in the plain editor: its
            // percentage stays the one it had.
            if (bZoom && t.nModify != kModifyFinalZoomOut) {
                CZoomEffectDlg dlg(title, nFrames, nPercent, bAddFrames, 0, this);
                if (dlg.DoModal() == IDOK)
                    applyToFrame(kQxTransitionList, [&](ShapeByFrame* p) {
                        (p->*t.modifyZoom)(dlg.m_nFrames, dlg.m_nZoomPercent, dlg.m_bAddFrames);
                    });
                return;
            }
            CFadeInDlg dlg(title, nFrames, bAddFrames, 0, this);
            if (dlg.DoModal() != IDOK)
                return;
            applyToFrame(kQxTransitionList, [&](ShapeByFrame* p) {
                if (bZoom)
                    (p->*t.modifyZoom)(dlg.m_nFrames, nPercent, dlg.m_bAddFrames);
                else
                    (p->*t.modify)(dlg.m_nFrames, dlg.m_bAddFrames);
            });
        });
        MapCommand(t.nRemove, [t, start, applyToFrame] {
            if (start())
                applyToFrame(kQxTransitionList, [&](ShapeByFrame* p) { (p->*t.remove)(); });
        });
    }

    MapCommand(kAddSpin, [this, start, applyToFrame] {
        if (!start())
            return;
        CSpinEffectDlg dlg(0, kDegrees, this);
        if (dlg.DoModal() == IDOK)
            applyToFrame(kQxSpinRotateList, [&](ShapeByFrame* p) { p->AddSpin(dlg.m_nDirection, dlg.m_nDegrees); });
    });
    MapCommand(kModifySpin, [this, start, applyToFrame, modifyTarget] {
        if (!start())
            return;
        const CShapeParent* pDef = modifyTarget();
        if (!pDef)
            return;
        const CEffect* e = LastOfKind(pDef, &CEffect::IsSpin, TRUE);
        CSpinEffectDlg dlg(e ? e->GetDirection() : 0, e ? e->GetDegrees() : kDegrees, this);
        if (dlg.DoModal() == IDOK)
            applyToFrame(kQxSpinRotateList,
                         [&](ShapeByFrame* p) { p->SetSpinSettings(dlg.m_nDirection, dlg.m_nDegrees); });
    });

    const auto applyRotate = [applyToFrame](const CRotateEffectDlg& dlg, BOOL bAdd) {
        applyToFrame(
            kQxSpinRotateList,
            [&](ShapeByFrame* p) {
                (p->*(bAdd ? &ShapeByFrame::AddRotate : &ShapeByFrame::SetRotateSettings))(
                    dlg.m_nDirection, dlg.m_nDegrees, dlg.m_bInitialFrames, dlg.m_bFinalFrames, dlg.m_bAllFrames,
                    dlg.m_nInitialFrames, dlg.m_nFinalFrames, dlg.m_bAddFrames);
            },
            TRUE, bAdd);
    };
    MapCommand(kAddRotate, [this, start, applyRotate] {
        if (!start())
            return;
        CRotateEffectDlg dlg(0, kDegrees, 0, 0, 1, kRotateFrames, kRotateFrames, 1, 1, this);
        if (dlg.DoModal() == IDOK)
            applyRotate(dlg, TRUE);
    });
    // The hidden "Add frames if needed" starts from the rotation's own flag,
    // so that a change keeps it.
    MapCommand(kModifyRotate, [this, start, applyRotate, modifyTarget] {
        if (!start())
            return;
        const CShapeParent* pDef = modifyTarget();
        if (!pDef)
            return;
        const CEffect* e = LastOfKind(pDef, &CEffect::IsRotate, TRUE);
        CRotateEffectDlg dlg(e ? e->GetDirection() : 0, e ? e->GetDegrees() : kDegrees,
                             e ? e->GetInitialFramesFlag() : 1, e ? e->GetFinalFramesFlag() : 1,
                             e ? e->GetAllFramesFlag() : 0, e ? e->GetStartFrames() : kModifyRotateFrames,
                             e ? e->GetEndFrames() : kModifyRotateFrames, e ? e->GetAddFrames() : 1, 0, this);
        if (dlg.DoModal() == IDOK)
            applyRotate(dlg, FALSE);
    });

    const struct
    {
        UINT nID;
        UINT nLists;
        int (ShapeByFrame::*remove)();
    } removals[] = {
        {kRemoveSpin, kQxSpinRotateList, &ShapeByFrame::RemoveSpin},
        {kRemoveRotate, kQxSpinRotateList, &ShapeByFrame::RemoveRotate},
        {kRemoveMotionScript, kQxScriptList, &ShapeByFrame::RemoveMotionScript},
    };
    for (const auto& r : removals)
        MapCommand(r.nID, [r, start, applyToFrame] {
            if (start())
                applyToFrame(r.nLists, [&](ShapeByFrame* p) { (p->*r.remove)(); });
        });
    MapCommand(kRemoveDropShadow, [start, applyToFrame] {
        if (start())
            applyToFrame(kQxShadowSettings, [](ShapeByFrame* p) { p->RemoveDropShadow(); }, FALSE);
    });

    // Every one needs a selection; the grow, shrink and zoom additions also
    // an object without a transition at their end.
    const auto update = [this, blocked, currentFrame](int nEnd) {
        return [this, blocked, currentFrame, nEnd](CCmdUI* pCmdUI) {
            BOOL bEnable = !blocked() && m_bObjectsSelected;
            if (bEnable && nEnd != 0)
                bEnable = SomeSelectedLacksEnd(currentFrame(), nEnd == 1);
            pCmdUI->Enable(bEnable);
        };
    };
    for (const Transition& t : kTransitions) {
        MapUpdate(t.nAdd, update(t.nEnd));
        MapUpdate(t.nModify, update(0));
        MapUpdate(t.nRemove, update(0));
    }
    for (const UINT nID : {kAddSpin, kModifySpin, kAddRotate, kModifyRotate, kRemoveSpin, kRemoveRotate,
                           kRemoveMotionScript, kRemoveDropShadow})
        MapUpdate(nID, update(0));
}
