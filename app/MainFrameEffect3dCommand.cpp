// Effects > 3D...: the 3D effect dialog for the single selected text or
// shape with points. A change kept with OK is one step of the undo history.
#include "app/MainFrame.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kEffects3d = 33223;
constexpr int kEffects3dCell = 62;

// The object's 3D effects and motion scripts, copied.
struct EffectLists
{
    std::vector<std::unique_ptr<CEffect>> effects3d;
    std::vector<std::unique_ptr<CEffect>> scripts;
};

std::shared_ptr<EffectLists> CopiesOf(const CShapeParent& parent)
{
    auto copies = std::make_shared<EffectLists>();
    for (int i = 0; i < parent.Get3dEffectCount(); ++i)
        if (CEffect* pClone = parent.Get3dEffect(i)->Clone())
            copies->effects3d.emplace_back(pClone);
    for (int i = 0; i < parent.GetMotionScriptCount(); ++i)
        if (CEffect* pClone = parent.GetMotionScript(i)->Clone())
            copies->scripts.emplace_back(pClone);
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
// copies of the lists.
void RestoreLists(CShapeParent* pParent, const EffectLists& lists)
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!IsDefinitionOf(pDoc, pParent))
        return;
    pParent->Delete3dEffects();
    pParent->DeleteMotionScripts();
    for (const auto& p : lists.effects3d)
        if (CEffect* pCopy = p->Clone())
            pParent->Add3dEffect(pCopy);
    for (const auto& p : lists.scripts)
        if (auto* pCopy = dynamic_cast<CMotionScriptEffect*>(p->Clone()))
            pParent->AddMotionScript(pCopy);
    pDoc->SetModifiedFlag(TRUE);
    pMainFrame->MarkTimelineRowsDirty();
    pMainFrame->RefreshPropertiesPanel();
}

BOOL AtAnHtml5Level()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && (pApp->nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || pApp->nSkillLevel == QX_SKILL_JQUERY_MOBILE);
}

} // namespace

void CMainFrame::MapEffect3dCommands()
{
    MapCommand(kEffects3d, [this] { OnEffects3d(); });
    MapUpdate(kEffects3d, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected && !AtAnHtml5Level());
        CZivDoc* pDoc = GetDocument();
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
    ShowEffectsCommandOnPalettes(kEffects3d, kEffects3dCell);

    CZivDoc* pDoc = GetDocument();
    ShapeByFrame* pTarget = SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef || !pDoc)
        return;
    if (!pTarget->IsText() && !dynamic_cast<ShapeWV*>(pDef)) {
        AfxMessageBox(AfxLoadStringOr(3409, "At this time, 3D effects can only be applied to text and shapes with "
                                            "points."),
                      MB_OK);
        return;
    }
    if (pTarget->GetGradient() || pDef->HasShapeBitmap()) {
        AfxMessageBox(AfxLoadStringOr(3550, "A 3D effect cannot be applied to a shape with an image or gradient "
                                            "fill."),
                      MB_OK);
        return;
    }
    const std::shared_ptr<EffectLists> before = CopiesOf(*pDef);
    CEffect3dDlg dlg(pDef, this, pDoc, QxGetZivApp(), pDoc->IsAS3());
    if (dlg.DoModal() == IDOK) {
        const std::shared_ptr<EffectLists> after = CopiesOf(*pDef);
        AddDefinitionEdit([pDef, before] { RestoreLists(pDef, *before); },
                          [pDef, after] { RestoreLists(pDef, *after); });
    }
    RefreshAfterEffectsDialog();
}
