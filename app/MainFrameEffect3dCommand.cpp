// Effects > 3D...: the 3D effect dialog for the single selected text or
// shape with points. A change kept with OK is one step of the undo history.
#include "app/MainFrame.h"

#include "app/DefinitionEffectLists.h"
#include "app/MotionScriptCommands.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWVByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>
#include <vector>

namespace {

// ShowEffectsCommandOnPalettes tests this number as a literal to pick the palettes m_pToolsA and
// m_pToolsC, so the two must change together.
constexpr UINT kEffects3d = 33223;
constexpr int kEffects3dCell = 62;

// An object with points of its own (a drawn outline, a letter) or showing a
// drawing (an instance of a drawn symbol, which the 3D clip draws from the
// symbol's drawing).
bool HasPoints(const ShapeByFrame& shape)
{
    return dynamic_cast<const ShapeWVByFrame*>(&shape) != nullptr || shape.IsNonText();
}

// The 3D dialog on the definition; OK is one step of the undo history.
void Run3dDialog(CMainFrame& frame, CShapeParent* pDef)
{
    // Both callers have made sure of a document: OnEffects3d tests it, and QxEdit3dEffectOf has no
    // pState without one. That is why pDoc is used below without a test.
    CZivDoc* pDoc = frame.GetDocument();
    // Copied before the dialog receives pDef, so that undo has the state from before any change.
    // The copy after OK must name the same two lists, or undo and redo would restore different
    // sets.
    auto before = std::make_shared<QxDefinitionEffects>(QxCopyDefinitionEffects(*pDef, kQxScriptList | kQx3dList));
    CEffect3dDlg dlg(pDef, &frame, pDoc, QxGetZivApp(), pDoc->IsAS3());
    if (dlg.DoModal() == IDOK) {
        auto after = std::make_shared<QxDefinitionEffects>(QxCopyDefinitionEffects(*pDef, kQxScriptList | kQx3dList));
        // The closures share ownership of the copies, which therefore outlast this function. After
        // Cancel no step is added and the first copy is simply dropped.
        frame.AddDefinitionEdit([pDef, before] { QxRestoreDefinitionEffects(pDef, *before); },
                                [pDef, after] { QxRestoreDefinitionEffects(pDef, *after); });
    }
}

} // namespace

void CMainFrame::MapEffect3dCommands()
{
    MapCommand(kEffects3d, [this] { OnEffects3d(); });
    MapUpdate(kEffects3d, [this](CCmdUI* pCmdUI) {
        // Several selected objects still leave the command enabled; SingleEffectsTarget refuses
        // them with a message when it runs.
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected && !QxAtHtml5Level());
        CZivDoc* pDoc = GetDocument();
        // With several objects selected, the check mark follows the first selected, editable one
        // in the key frame's shape order.
        ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
        if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
            pCmdUI->SetCheck(pDef->Get3dEffectCount() > 0 ? 1 : 0);
    });
}

void CMainFrame::OnEffects3d()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(1, 1);
    // Done before the selection is examined, so the palette button changes even when the command
    // is then refused.
    ShowEffectsCommandOnPalettes(kEffects3d, kEffects3dCell);

    CZivDoc* pDoc = GetDocument();
    // A null result needs no message here, because SingleEffectsTarget has already shown one for
    // an empty or multiple selection.
    ShapeByFrame* pTarget = SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef || !pDoc)
        return;
    if (!pTarget->IsText() && !HasPoints(*pTarget)) {
        AfxMessageBox(AfxLoadStringOr(3409, "At this time, 3D effects can only be applied to text and shapes with "
                                            "points."),
                      MB_OK);
        return;
    }
    // The gradient is read from the object on this key frame, the image from the definition behind
    // it.
    if (pTarget->GetGradient() || pDef->HasShapeBitmap()) {
        AfxMessageBox(AfxLoadStringOr(3550, "A 3D effect cannot be applied to a shape with an image or gradient "
                                            "fill."),
                      MB_OK);
        return;
    }
    Run3dDialog(*this, pDef);
    // Runs after Cancel as well as OK.
    RefreshAfterEffectsDialog();
}

// Takes a given definition instead of the selection. TRUE means that the dialog was shown, even if
// it was cancelled; refreshing the views is left to the caller.
BOOL QxEdit3dEffectOf(CMainFrame& frame, CShapeParent* pDef)
{
    CZivDoc* pDoc = frame.GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    ShapeByFrame* pState = pMovie && pDef ? QxObjectStateIn(*pMovie, pDef, frame.GetCurrentKeyFrameIndex()) : nullptr;
    if (!pState)
        return FALSE;
    if (!pState->IsText() && !HasPoints(*pState)) {
        AfxMessageBox(AfxLoadStringOr(3409, "At this time, 3D effects can only be applied to text and shapes with "
                                            "points."),
                      MB_OK);
        return FALSE;
    }
    if (pDef->HasShapeBitmap()) {
        AfxMessageBox(AfxLoadStringOr(3550, "A 3D effect cannot be applied to a shape with an image or gradient "
                                            "fill."),
                      MB_OK);
        return FALSE;
    }
    Run3dDialog(frame, pDef);
    return TRUE;
}
