// Effects > Motion Script...: the motion-script dialog for the single
// selected object. The command first makes the effects button of the tool
// palette show and repeat it, then looks at the selection and the object,
// runs the dialog and refreshes the views. A script chosen with OK is one
// step of the undo history.
#include "app/MainFrame.h"

#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/MotionScriptDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kEffectsMotionScript = 731;
constexpr int kMotionScriptCell = 54;

using Scripts = std::vector<std::unique_ptr<CEffect>>;

Scripts CopiesOf(const CShapeParent& parent)
{
    Scripts copies;
    for (int i = 0; i < parent.GetMotionScriptCount(); ++i)
        if (CEffect* pClone = parent.GetMotionScript(i)->Clone())
            copies.emplace_back(pClone);
    return copies;
}

BOOL IsDefinitionOf(CZivDoc* pDoc, const CShapeParent* pParent)
{
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i)
        if (pDoc->GetShapeParent(i) == pParent)
            return TRUE;
    return FALSE;
}

// Gives the definition, when it is still one of the open document's,
// copies of the scripts.
void RestoreScripts(CShapeParent* pParent, const Scripts& scripts)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!IsDefinitionOf(pDoc, pParent))
        return;
    pParent->DeleteMotionScripts();
    for (const auto& pScript : scripts)
        if (auto* pCopy = dynamic_cast<CMotionScriptEffect*>(pScript->Clone()))
            pParent->AddMotionScript(pCopy);
    pDoc->SetModifiedFlag(TRUE);
    pMainFrame->MarkTimelineRowsDirty();
    pMainFrame->RefreshPropertiesPanel();
}

} // namespace

void CMainFrame::MapMotionScriptCommands()
{
    MapCommand(kEffectsMotionScript, &CMainFrame::OnEffectsMotionScript);
    MapUpdate(kEffectsMotionScript, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
        CZivDoc* pDoc = GetDocument();
        ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
        if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
            pCmdUI->SetCheck(pDef->GetMotionScriptCount() > 0 ? 1 : 0);
    });
}

void CMainFrame::OnEffectsMotionScript()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(1, 1);

    // The effects button shows this command and repeats it when clicked;
    // this happens before the selection is looked at.
    ShowEffectsCommandOnPalettes(kEffectsMotionScript, kMotionScriptCell);

    CZivDoc* pDoc = GetDocument();
    ShapeByFrame* pTarget = SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef || !pDoc)
        return;

    const CZivApp* pApp = QxGetZivApp();
    const BOOL bHtml5 =
        pApp && (pApp->nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || pApp->nSkillLevel == QX_SKILL_JQUERY_MOBILE);
    if (pTarget->IsJQuery()) {
        AfxMessageBox("Motion scripts can't be appled to jQuery Mobile widgets.", MB_OK);
        return;
    }
    if (bHtml5 && !pDef->HasShapeBitmap() && !pDef->IsText()) {
        AfxMessageBox(AfxLoadStringOr(21106, "For Html5 export, motion scripts can only be applied to images or text."),
                      MB_OK);
        return;
    }
    if (pTarget->IsMarked() || pDef->IsButton() || pTarget->IsComponent() || pTarget->IsSwf() ||
        pTarget->IsTextField()) {
        AfxMessageBox(AfxLoadStringOr(2583, "At this time, motion scripts cannot be applied to buttons, interface "
                                            "components, dynamic text, swf objects, or groups of shapes."),
                      MB_OK);
        return;
    }
    if (pDef->GetCssEffectCount() > 0) {
        AfxMessageBox("A motion script effect cannot be applied to the selected object because CSS3 animation has "
                      "been applied.",
                      MB_OK);
        return;
    }
    // The HTML5 levels have motion scripts of their own, which this program
    // does not offer yet.
    if (bHtml5)
        return;

    if (CMotionScriptDlg::ClipHoldsMotionScripts(pDef, TRUE)) {
        AfxMessageBox("A motion script effect cannot be applied to the movie clip because there is an AS3 motion "
                      "script within the movie clip.",
                      MB_OK);
        return;
    }

    const Scripts before = CopiesOf(*pDef);
    CMotionScriptDlg dlg(pDef, this, pDoc, QxGetZivApp(), pDoc->IsAS3());
    if (dlg.DoModal() == IDOK) {
        auto undo = std::make_shared<Scripts>();
        for (const auto& p : before)
            undo->emplace_back(p->Clone());
        auto redo = std::make_shared<Scripts>(CopiesOf(*pDef));
        AddDefinitionEdit([pDef, undo] { RestoreScripts(pDef, *undo); },
                          [pDef, redo] { RestoreScripts(pDef, *redo); });
    }
    // What the dialog answers does not matter for the views: they are
    // brought up to date after OK and Cancel alike.
    RefreshAfterEffectsDialog();
}
