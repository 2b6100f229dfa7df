// The quick effect commands that add a transition or a rotation to the
// selected objects without the effect-list dialogs: each asks for the
// effect's values in its small editor and hands them to every object of the
// current key frame, which adds the effect when it is selected and editable
// and carries itself into following key frames (or lengthens the movie)
// when the effect needs more key frames than it has. No menu entry sends
// these commands; they are reached by their ids.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "effects/Effect.h"
#include "effects/TransitionEditDlgs.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"

#include <functional>

namespace {

constexpr UINT kAddInitialFadeIn = 33026, kAddFinalFadeOut = 33027, kAddInitialGrow = 33043,
               kAddFinalShrink = 33044, kAddZoomIn = 33086, kAddZoomOut = 33087, kAddRotate = 33106;

// The editors' first values.
constexpr int kFrames = 2, kZoomPercent = 5000, kDegrees = 90, kRotateFrames = 4;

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

} // namespace

void CMainFrame::MapQuickEffectCommands()
{
    const auto blocked = [this] { return m_bPlaying || IsEditingButtonMovie() || m_bBonesMode; };
    // The values go to every object of the current key frame; each decides
    // for itself.
    const auto applyToFrame = [this](const std::function<void(ShapeByFrame*)>& add) {
        CZivDoc* pDoc = GetDocument();
        CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
        if (!pFrame)
            return;
        ShapeByFrame::MakeRoomForAddedEffects(nullptr, nullptr);   // nothing left over from elsewhere
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                add(pShape);
        ShapeByFrame::MakeRoomForAddedEffects(pDoc, this);
        pDoc->NumberShapeOccurrences(m_nCurrentKeyFrame);
        MarkTimelineRowsDirty();
        RefreshPropertiesPanel();
        InvalidateView(TRUE);
    };

    struct Transition
    {
        UINT nID;
        UINT nTitle;
        const char* pszTitle;
        int (ShapeByFrame::*add)(int, int);
        int nEnd;   // 1 start, 2 end: enabled only while some object lacks a transition there
    };
    const Transition transitions[] = {
        {kAddInitialFadeIn, 2338, "Initial Fade In", &ShapeByFrame::AddFadeIn, 0},
        {kAddFinalFadeOut, 2339, "Final Fade Out", &ShapeByFrame::AddFadeOut, 0},
        {kAddInitialGrow, 2340, "Initial Grow", &ShapeByFrame::AddExpand, 1},
        {kAddFinalShrink, 2341, "Final Shrink", &ShapeByFrame::AddShrink, 2},
    };
    for (const Transition& t : transitions) {
        MapCommand(t.nID, [this, t, blocked, applyToFrame] {
            if (blocked())
                return;
            EndCurrentMode(0, 0);
            CFadeInDlg dlg(AfxLoadStringOr(t.nTitle, t.pszTitle), kFrames, 1, 1, this);
            if (dlg.DoModal() != IDOK)
                return;
            applyToFrame([&](ShapeByFrame* p) { (p->*t.add)(dlg.m_nFrames, dlg.m_bAddFrames); });
        });
    }

    struct Zoom
    {
        UINT nID;
        UINT nTitle;
        const char* pszTitle;
        int (ShapeByFrame::*add)(int, int, int);
        int nEnd;
    };
    const Zoom zooms[] = {
        {kAddZoomIn, 2518, "Initial Zoom In", &ShapeByFrame::AddZoomIn, 1},
        {kAddZoomOut, 2521, "Final Zoom Out", &ShapeByFrame::AddZoomOut, 2},
    };
    for (const Zoom& z : zooms) {
        MapCommand(z.nID, [this, z, blocked, applyToFrame] {
            if (blocked())
                return;
            EndCurrentMode(0, 0);
            CZoomEffectDlg dlg(AfxLoadStringOr(z.nTitle, z.pszTitle), kFrames, kZoomPercent, 1, 1, this);
            if (dlg.DoModal() != IDOK)
                return;
            applyToFrame(
                [&](ShapeByFrame* p) { (p->*z.add)(dlg.m_nFrames, dlg.m_bAddFrames, dlg.m_nZoomPercent); });
        });
    }

    MapCommand(kAddRotate, [this, blocked, applyToFrame] {
        if (blocked())
            return;
        EndCurrentMode(0, 0);
        CRotateEffectDlg dlg(0, kDegrees, 0, 0, 1, kRotateFrames, kRotateFrames, 1, 1, this);
        if (dlg.DoModal() != IDOK)
            return;
        applyToFrame([&](ShapeByFrame* p) {
            p->AddRotate(dlg.m_nDirection, dlg.m_nDegrees, dlg.m_bInitialFrames, dlg.m_bFinalFrames,
                         dlg.m_bAllFrames, dlg.m_nInitialFrames, dlg.m_nFinalFrames, dlg.m_bAddFrames);
        });
    });

    // Every one needs a selection; the grow, shrink and zoom commands also
    // an object without a transition at their end.
    const auto update = [this, blocked](int nEnd) {
        return [this, blocked, nEnd](CCmdUI* pCmdUI) {
            BOOL bEnable = !blocked() && m_bObjectsSelected;
            if (bEnable && nEnd != 0) {
                CZivDoc* pDoc = GetDocument();
                bEnable = SomeSelectedLacksEnd(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr, nEnd == 1);
            }
            pCmdUI->Enable(bEnable);
        };
    };
    for (const Transition& t : transitions)
        MapUpdate(t.nID, update(t.nEnd));
    for (const Zoom& z : zooms)
        MapUpdate(z.nID, update(z.nEnd));
    MapUpdate(kAddRotate, update(0));
}
