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
// undo history, which gives the definitions back their effects (the key
// frames an added effect carried the object into, or appended, stay as
// they are, as after the effect dialogs). No menu entry sends these
// commands; they are reached by their ids. The motion-script add and modify
// commands live with Effects > Motion Script...
// (app/MainFrameMotionScript.cpp), the drop-shadow window with the
// properties rows (app/MainFramePropertyRows.cpp).
#include "app/MainFrame.h"

#include "app/DefinitionEffectLists.h"
#include "app/ZivDoc.h"
#include "effects/Effect.h"
#include "effects/dialogs/TransitionEditDlgs.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <functional>
#include <memory>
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

    void Record(CMainFrame& frame) const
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
        frame.AddDefinitionEdit(
            [changes] {
                for (const Change& c : *changes)
                    QxRestoreDefinitionEffects(c.pDef, *c.before);
            },
            [changes] {
                for (const Change& c : *changes)
                    QxRestoreDefinitionEffects(c.pDef, *c.after);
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
    const auto applyToFrame = [this, currentFrame](UINT nLists, const std::function<void(ShapeByFrame*)>& apply,
                                                   BOOL bAll = TRUE) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = currentFrame();
        if (!pFrame)
            return;
        const QuickEffectUndo undo(pFrame, nLists);
        ShapeByFrame::MakeRoomForAddedEffects(nullptr, nullptr);   // nothing left over from elsewhere
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                apply(pShape);
        ShapeByFrame::MakeRoomForAddedEffects(pDoc, this);
        undo.Record(*this);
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
                    applyToFrame(kQxTransitionList, [&](ShapeByFrame* p) {
                        (p->*t.addZoom)(dlg.m_nFrames, dlg.m_bAddFrames, dlg.m_nZoomPercent);
                    });
                return;
            }
            CFadeInDlg dlg(title, kFrames, 1, 1, this);
            if (dlg.DoModal() == IDOK)
                applyToFrame(kQxTransitionList,
                             [&](ShapeByFrame* p) { (p->*t.add)(dlg.m_nFrames, dlg.m_bAddFrames); });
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
        applyToFrame(kQxSpinRotateList, [&](ShapeByFrame* p) {
            (p->*(bAdd ? &ShapeByFrame::AddRotate : &ShapeByFrame::SetRotateSettings))(
                dlg.m_nDirection, dlg.m_nDegrees, dlg.m_bInitialFrames, dlg.m_bFinalFrames, dlg.m_bAllFrames,
                dlg.m_nInitialFrames, dlg.m_nFinalFrames, dlg.m_bAddFrames);
        });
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
