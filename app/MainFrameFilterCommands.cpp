// Effects > Flash 8 Filters...: the dialog of the native filters of the
// single selected movie clip, dynamic text or button.
#include "app/MainFrame.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/dialogs/FilterEffectsDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kFlash8Filters = 33227;
constexpr int kFlash8FiltersCell = 58;

// The skill levels whose movies are HTML5 pages, where filters do not go.
BOOL AtAnHtml5Level()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp && (pApp->nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || pApp->nSkillLevel == QX_SKILL_JQUERY_MOBILE);
}

} // namespace

void CMainFrame::MapFilterCommands()
{
    MapCommand(kFlash8Filters, [this] { OnEffectsFlash8Filters(); });
    MapUpdate(kFlash8Filters, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected && !AtAnHtml5Level());
        CZivDoc* pDoc = GetDocument();
        ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
        if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
            pCmdUI->SetCheck(pDef->GetFilterEffectCount() > 0 ? 1 : 0);
    });
}

void CMainFrame::OnEffectsFlash8Filters()
{
    if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
        return;
    EndCurrentMode(1, 1);
    ShowEffectsCommandOnPalettes(kFlash8Filters, kFlash8FiltersCell);

    ShapeByFrame* pTarget = SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return;
    if (!pTarget->IsMovieClip() && !pTarget->IsSpriteGlyph() && !pTarget->IsTextField() && !pTarget->IsButton()) {
        AfxMessageBox(AfxLoadStringOr(3433, "Filter effects can only be applied to movie clips, dynamic text, and "
                                            "buttons."),
                      MB_OK);
        return;
    }
    if (pDef->GetMotionScriptCount() > 0) {
        AfxMessageBox(AfxLoadStringOr(2818, "Not compatible with motion scripts."), MB_OK);
        return;
    }

    // What the dialog answers does not matter: the views are brought up to
    // date after OK and Cancel alike.
    CFilterEffectsDlg dlg(pDef, this, GetDocument(), QxGetZivApp());
    dlg.DoModal();
    RefreshAfterEffectsDialog();
}
