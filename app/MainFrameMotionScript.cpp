// Effects > Motion Script...: the motion-script dialog for the single
// selected object (at the HTML5 levels the dialog of HTML5 scripts). The
// command first makes the effects button of the tool palette show and
// repeat it, then looks at the selection and the object, runs the dialog
// and refreshes the views. The add and modify motion-script commands,
// reached by their ids, run the same steps with fewer refusals, and the
// timeline effects page's Motion Script... those of the menu. A script
// chosen with OK is one step of the undo history. The CSS3 animation and
// Textillate commands live here too.
#include "app/MainFrame.h"

#include "app/DefinitionEffectLists.h"
#include "app/MotionScriptCommands.h"
#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/CssEffectsDlg.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/dialogs/TextillateDlg.h"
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

constexpr UINT kEffectsMotionScript = 731, kEffectsCss3Animation = 33306, kEffectsTextillate = 33333;
// The add and modify commands reached by their ids.
constexpr UINT kAddMotionScript = 33119, kModifyMotionScript = 33120;
// The timeline effects page's Motion Script... (its add and row menus).
constexpr UINT kTimelineMotionScriptId = 33126;
constexpr int kMotionScriptCell = 54, kCss3AnimationCell = 63, kTextillateCell = 64;

using Scripts = std::vector<std::unique_ptr<CEffect>>;

// Copies of one of a definition's effect lists: count and get read it.
template <class Count, class Get>
Scripts CopyEffects(CShapeParent* pDef, Count count, Get get)
{
    Scripts effects;
    for (int i = 0; i < (pDef->*count)(); ++i)
        effects.emplace_back((pDef->*get)(i)->Clone());
    return effects;
}

// OK of an effects dialog as one step of the undo history: undo puts back
// the list as it was before, redo as it is now (clear empties it, add takes
// each copy), when the definition is still the open document's.
template <class Clear, class Add>
void AddEffectListEdit(CMainFrame& frame, CShapeParent* pDef, Scripts before, Scripts after, Clear clear, Add add)
{
    const auto restore = [pDef, clear, add](const Scripts& effects) {
        CMainFrame* pMainFrame = QxGetMainFrame();
        CZivDoc* pOpen = pMainFrame ? pMainFrame->GetDocument() : nullptr;
        if (!QxIsDefinitionOf(pOpen, pDef))
            return;
        (pDef->*clear)();
        for (const auto& pEffect : effects)
            (pDef->*add)(pEffect->Clone());
        pOpen->SetModifiedFlag(TRUE);
        pMainFrame->MarkTimelineRowsDirty();
        pMainFrame->RefreshPropertiesPanel();
    };
    auto undo = std::make_shared<Scripts>(std::move(before));
    auto redo = std::make_shared<Scripts>(std::move(after));
    frame.AddDefinitionEdit([restore, undo] { restore(*undo); }, [restore, redo] { restore(*redo); });
}

// The start of the CSS3 commands: nothing while playing, editing a button
// or bones; else the mode ends and the single selected object (pTarget) and
// its definition (the answer) are what the command changes, null when
// there is none or no document.
CShapeParent* StartCss3Command(CMainFrame& frame, UINT nID, ShapeByFrame*& pTarget)
{
    if (frame.m_bPlaying || frame.IsEditingButtonMovie() || frame.m_bBonesMode)
        return nullptr;
    frame.EndCurrentMode(1, 1);
    // The effects button shows this command and repeats it when clicked,
    // before the selection is looked at.
    frame.ShowEffectsCommandOnPalettes(nID, nID == kEffectsCss3Animation ? kCss3AnimationCell : kTextillateCell);
    CZivDoc* pDoc = frame.GetDocument();
    pTarget = frame.SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    return pDoc ? pDef : nullptr;
}

// Effects > CSS3 Animation...: the CSS3 animation dialog for the single
// selected object, after the note on browser support; OK is one step of
// the undo history.
void RunCssEffects(CMainFrame& frame)
{
    ShapeByFrame* pTarget = nullptr;
    CShapeParent* pDef = StartCss3Command(frame, kEffectsCss3Animation, pTarget);
    if (!pDef)
        return;
    if (pTarget->IsJQuery()) {
        AfxMessageBox("CSS3 effects can't be appled to jQuery Mobile widgets at this time.", MB_OK);
        return;
    }
    if (pDef->GetMotionScriptCount() > 0 || pDef->GetTextillateEffectCount() > 0 ||
        pDef->GetSpinRotateCount() > 0 || pDef->GetTransitionCount() > 0) {
        AfxMessageBox("CSS3 animation cannot be applied to the selected object because it has other effects.",
                      MB_OK);
        return;
    }
    if (pTarget->IsMarked() || pDef->IsButton() || pTarget->IsComponent() || pTarget->IsSwf()) {
        AfxMessageBox("CSS3 animation cannot be applied to this object type.", MB_OK);
        return;
    }
    QxShowCss3BrowserNote();

    Scripts before = CopyEffects(pDef, &CShapeParent::GetCssEffectCount, &CShapeParent::GetCssEffect);
    CCSSEffects dlg(pDef, &frame, frame.GetDocument(), QxGetZivApp());
    if (dlg.DoModal() == IDOK)
        AddEffectListEdit(frame, pDef, std::move(before),
                          CopyEffects(pDef, &CShapeParent::GetCssEffectCount, &CShapeParent::GetCssEffect),
                          &CShapeParent::DeleteCssEffects, &CShapeParent::AddCssEffect);
    frame.RefreshAfterEffectsDialog();
}

// Effects > CSS3 Animation (Text Character)...: the Textillate dialog for
// the single selected text, after the note on browser support; OK is one
// step of the undo history.
void RunTextillate(CMainFrame& frame)
{
    ShapeByFrame* pTarget = nullptr;
    CShapeParent* pDef = StartCss3Command(frame, kEffectsTextillate, pTarget);
    if (!pDef)
        return;
    if (!pDef->IsText()) {
        AfxMessageBox("CSS3 Textillate effects can only be appled to text.", MB_OK);
        return;
    }
    if (pDef->GetMotionScriptCount() > 0 || pDef->GetSpinRotateCount() > 0 || pDef->GetCssEffectCount() > 0 ||
        pDef->GetTransitionCount() > 0) {
        AfxMessageBox("CSS3 animation cannot be applied to the selected object because it has other effects.",
                      MB_OK);
        return;
    }
    QxShowCss3BrowserNote();

    Scripts before = CopyEffects(pDef, &CShapeParent::GetTextillateEffectCount, &CShapeParent::GetTextillateEffect);
    CTextillate dlg(pDef);
    if (dlg.DoModal() == IDOK)
        AddEffectListEdit(frame, pDef, std::move(before),
                          CopyEffects(pDef, &CShapeParent::GetTextillateEffectCount,
                                      &CShapeParent::GetTextillateEffect),
                          &CShapeParent::DeleteTextillateEffects, &CShapeParent::AddTextillateEffect);
    frame.RefreshAfterEffectsDialog();
}

// What tells the motion-script commands apart: Effects > Motion Script...,
// the add and modify commands reached by their ids, and the timeline's.
struct MotionScriptCommand
{
    UINT nID;
    BOOL bPaletteButton;   // the effects button of the palettes takes the command
    BOOL bRefuseJQuery;    // a jQuery Mobile widget is refused
    BOOL bHtml5Rules;      // the HTML5 levels want an image or a text and have dialogs of their own
    BOOL bRefuseCss;       // an object with CSS3 animation, and a clip holding an AS3 script, are refused
    BOOL bSelectAfter;     // the views refreshed as after the Effects dialogs (else the rows, panel and canvas)
};

const MotionScriptCommand kMotionScriptCommands[] = {
    {kEffectsMotionScript, TRUE, TRUE, TRUE, TRUE, TRUE},
    {kAddMotionScript, FALSE, FALSE, TRUE, FALSE, FALSE},
    {kModifyMotionScript, FALSE, TRUE, FALSE, FALSE, FALSE},
};
// The timeline's effects page refuses what the menu command refuses; the
// page brings the views up to date itself.
constexpr MotionScriptCommand kTimelineMotionScript = {kTimelineMotionScriptId, FALSE, TRUE, TRUE, TRUE, FALSE};

// A motion-script command's checks of its object, then the dialog; OK is
// one step of the undo history. Answers whether the dialog ran.
BOOL RunMotionScriptDialog(CMainFrame& frame, const MotionScriptCommand& command, ShapeByFrame* pTarget)
{
    CZivDoc* pDoc = frame.GetDocument();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef || !pDoc)
        return FALSE;
    const BOOL bHtml5 = command.bHtml5Rules && QxAtHtml5Level();
    if (command.bRefuseJQuery && pTarget->IsJQuery()) {
        AfxMessageBox("Motion scripts can't be appled to jQuery Mobile widgets.", MB_OK);
        return FALSE;
    }
    if (bHtml5 && !pDef->HasShapeBitmap() && !pDef->IsText()) {
        AfxMessageBox(AfxLoadStringOr(21106, "For Html5 export, motion scripts can only be applied to images or text."),
                      MB_OK);
        return FALSE;
    }
    if (pTarget->IsMarked() || pDef->IsButton() || pTarget->IsComponent() || pTarget->IsSwf() ||
        pTarget->IsTextField()) {
        AfxMessageBox(AfxLoadStringOr(2583, "At this time, motion scripts cannot be applied to buttons, interface "
                                            "components, dynamic text, swf objects, or groups of shapes."),
                      MB_OK);
        return FALSE;
    }
    if (command.bRefuseCss && pDef->GetCssEffectCount() > 0) {
        AfxMessageBox("A motion script effect cannot be applied to the selected object because CSS3 animation has "
                      "been applied.",
                      MB_OK);
        return FALSE;
    }
    const QxDefinitionEffects before = QxCopyDefinitionEffects(*pDef, kQxScriptList);
    BOOL bChosen = FALSE;
    if (bHtml5) {
        // The HTML5 levels have motion scripts of their own: one catalogue
        // for texts, one for images.
        std::unique_ptr<CMotionScriptsHtml5> pDlg;
        if (pDef->IsText())
            pDlg = std::make_unique<CMotionScriptsHtml5Text>(pDef, &frame, pDoc, QxGetZivApp());
        else
            pDlg = std::make_unique<CMotionScriptsHtml5>(pDef, &frame, pDoc, QxGetZivApp());
        bChosen = pDlg->DoModal() == IDOK;
    } else {
        if (command.bRefuseCss && CMotionScriptDlg::ClipHoldsMotionScripts(pDef, TRUE)) {
            AfxMessageBox("A motion script effect cannot be applied to the movie clip because there is an AS3 "
                          "motion script within the movie clip.",
                          MB_OK);
            return FALSE;
        }
        CMotionScriptDlg dlg(pDef, &frame, pDoc, QxGetZivApp(), pDoc->IsAS3());
        bChosen = dlg.DoModal() == IDOK;
    }
    if (bChosen) {
        auto undo = std::make_shared<QxDefinitionEffects>();
        for (const auto& p : before.scripts)
            undo->scripts.emplace_back(p->Clone());
        auto redo = std::make_shared<QxDefinitionEffects>(QxCopyDefinitionEffects(*pDef, kQxScriptList));
        frame.AddDefinitionEdit([pDef, undo] { QxRestoreDefinitionEffects(pDef, *undo); },
                                [pDef, redo] { QxRestoreDefinitionEffects(pDef, *redo); });
    }
    return TRUE;
}

// Effects > Motion Script... (731) and the add and modify commands
// (33119, 33120): the dialog for the single selected object.
void RunMotionScriptCommand(CMainFrame& frame, UINT nID)
{
    const MotionScriptCommand* pCommand = nullptr;
    for (const MotionScriptCommand& c : kMotionScriptCommands)
        if (c.nID == nID)
            pCommand = &c;
    if (!pCommand || frame.m_bPlaying)
        return;
    // The menu command is refused in a button or in bones mode before it
    // ends the current mode; the others end it first.
    if (pCommand->bPaletteButton && (frame.IsEditingButtonMovie() || frame.m_bBonesMode))
        return;
    frame.EndCurrentMode(1, 1);
    if (frame.IsEditingButtonMovie() || frame.m_bBonesMode)
        return;

    // The effects button shows this command and repeats it when clicked;
    // this happens before the selection is looked at.
    if (pCommand->bPaletteButton)
        frame.ShowEffectsCommandOnPalettes(kEffectsMotionScript, kMotionScriptCell);

    if (!RunMotionScriptDialog(frame, *pCommand, frame.SingleEffectsTarget()))
        return;
    // What the dialog answers does not matter for the views: they are
    // brought up to date after OK and Cancel alike.
    if (pCommand->bSelectAfter) {
        frame.RefreshAfterEffectsDialog();
        return;
    }
    if (nID == kAddMotionScript)
        frame.MarkTimelineRowsDirty();
    frame.RefreshPropertiesPanel();
    frame.InvalidateView(TRUE);
}

} // namespace

void CMainFrame::MapMotionScriptCommands()
{
    MapCommand(kEffectsTextillate, [this] { RunTextillate(*this); });
    MapUpdate(kEffectsTextillate, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
    });
    MapCommand(kEffectsCss3Animation, [this] { RunCssEffects(*this); });
    MapUpdate(kEffectsCss3Animation, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
    });
    MapCommand(kEffectsMotionScript, &CMainFrame::OnEffectsMotionScript);
    MapUpdate(kEffectsMotionScript, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
        CZivDoc* pDoc = GetDocument();
        ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
        if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
            pCmdUI->SetCheck(pDef->GetMotionScriptCount() > 0 ? 1 : 0);
    });
    // These two ask for no selection beforehand: they say what is missing.
    for (const UINT nID : {kAddMotionScript, kModifyMotionScript}) {
        MapCommand(nID, [this, nID] { RunMotionScriptCommand(*this, nID); });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
        });
    }
}

void CMainFrame::OnEffectsMotionScript()
{
    RunMotionScriptCommand(*this, kEffectsMotionScript);
}

BOOL QxEditMotionScriptOf(CMainFrame& frame, CShapeParent* pDef)
{
    CZivDoc* pDoc = frame.GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie || !pDef)
        return FALSE;
    return RunMotionScriptDialog(frame, kTimelineMotionScript,
                                 QxObjectStateIn(*pMovie, pDef, frame.GetCurrentKeyFrameIndex()));
}

BOOL QxEditCss3AnimationOf(CMainFrame& frame, CShapeParent* pDef)
{
    CZivDoc* pDoc = frame.GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    ShapeByFrame* pState = pMovie && pDef ? QxObjectStateIn(*pMovie, pDef, frame.GetCurrentKeyFrameIndex()) : nullptr;
    if (!pState)
        return FALSE;
    // Texts, pictures and the media player take CSS3 animation; a drawn
    // shape only with a picture fill.
    const BOOL bMediaPlayer = pState->IsMediaPlayer() || pDef->IsMediaPlayerDefinition();
    const BOOL bDrawn = !pDef->IsText() && (dynamic_cast<ShapeWVByFrame*>(pState) || pState->IsNonText());
    if (pDef->IsGroup() || pState->IsMarked() || pDef->IsButton() || (pState->IsComponent() && !bMediaPlayer) ||
        (bDrawn && !pDef->HasShapeBitmap()) || (pState->IsMovieClip() && !bMediaPlayer) || pState->IsSwf() ||
        pState->IsFlvSprite() || pState->IsGifSprite()) {
        AfxMessageBox("CSS3 animation cannot be applied to this object type.", MB_OK);
        return FALSE;
    }
    if (pDef->GetMotionScriptCount() > 0 || pDef->GetSpinRotateCount() > 0 || pDef->GetTransitionCount() > 0) {
        AfxMessageBox("CSS3 animation cannot be applied to the selected object because it has other effects.",
                      MB_OK);
        return FALSE;
    }
    QxShowCss3BrowserNote();
    Scripts before = CopyEffects(pDef, &CShapeParent::GetCssEffectCount, &CShapeParent::GetCssEffect);
    CCSSEffects dlg(pDef, &frame, pDoc, QxGetZivApp());
    if (dlg.DoModal() == IDOK)
        AddEffectListEdit(frame, pDef, std::move(before),
                          CopyEffects(pDef, &CShapeParent::GetCssEffectCount, &CShapeParent::GetCssEffect),
                          &CShapeParent::DeleteCssEffects, &CShapeParent::AddCssEffect);
    return TRUE;
}
