// Effects > Flash 8 Filters... and Flash 10 Filters...: the dialogs of the
// native and of the version-10 filters of the single selected movie clip,
// dynamic text or button; Effects > Blend Mode...: the blend mode of the
// single selected movie clip, component or button; the Bevel Settings of
// the selected components (965, posted by the properties panel's bevel row).
#include "app/MainFrame.h"

#include "app/DocMovieCommands.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/dialogs/ComponentRowCommands.h"
#include "effects/dialogs/BevelSettingsDlg.h"
#include "effects/dialogs/BlendModeDlg.h"
#include "effects/dialogs/FilterEffectsDlg.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"

namespace {

constexpr UINT kFlash8Filters = 33227, kFlash10Filters = 33261, kBlendMode = 993, kBevelSettings = 965;
constexpr int kFlash8FiltersCell = 58, kFlash10FiltersCell = 70, kBlendModeCell = 59;

// The target of a filter or blend mode command, after the guard, the
// palette's effects button and the refusals: none when refused. Text
// fields take filters but no blend mode.
CShapeParent* FilterCommandTarget(CMainFrame& frame, UINT nID, int nCell, BOOL bTextFields)
{
    if (frame.m_bPlaying || frame.IsEditingButtonMovie() || frame.m_bBonesMode)
        return nullptr;
    frame.EndCurrentMode(1, 1);
    frame.ShowEffectsCommandOnPalettes(nID, nCell);

    ShapeByFrame* pTarget = frame.SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return nullptr;
    if (!pTarget->IsMovieClip() && !pTarget->IsSpriteGlyph() && !(bTextFields && pTarget->IsTextField()) &&
        !pTarget->IsButton()) {
        AfxMessageBox(AfxLoadStringOr(3433, "Filter effects can only be applied to movie clips, dynamic text, and "
                                            "buttons."),
                      MB_OK);
        return nullptr;
    }
    if (pDef->GetMotionScriptCount() > 0) {
        AfxMessageBox(AfxLoadStringOr(2818, "Not compatible with motion scripts."), MB_OK);
        return nullptr;
    }
    return pDef;
}

void OnEffectsFlash10Filters(CMainFrame& frame)
{
    CShapeParent* pDef = FilterCommandTarget(frame, kFlash10Filters, kFlash10FiltersCell, TRUE);
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDef || !pDoc)
        return;
    // The filters are made by the movie's ActionScript 3 code for player 10:
    // an ActionScript 1/2 movie moves to ActionScript 3 when the author
    // agrees, and the version stays raised when the dialog is cancelled.
    if (!pDoc->IsAS3()) {
        // The author is asked about the version the movie ends with: 10.
        if (!pDoc->ConfirmVersionChange(pDoc->m_nSwfVersion, 10, TRUE, TRUE))
            return;
        pDoc->m_nSwfVersion = 9;
        pDoc->m_nSwfVersionWord = 9;
        // Actions on objects have no place in an ActionScript 3 movie: they
        // go, after a copy of the project is kept, and the author gets
        // their code.
        QxRemoveAS1CodeAfterBackup(*pDoc);
        pDoc->SetModifiedFlag(TRUE);
        frame.RefreshPropertiesPanel();
    }
    if (pDoc->m_nSwfVersion < 10) {
        pDoc->m_nSwfVersion = 10;
        pDoc->m_nSwfVersionWord = 10;
    }
    pDoc->UpdateAS3CatalogueForVersion();

    CFilterEffectsV10Dlg dlg(pDef, &frame, pDoc, QxGetZivApp());
    dlg.DoModal();
    frame.RefreshAfterEffectsDialog();
}

void OnEffectsBlendMode(CMainFrame& frame)
{
    CShapeParent* pDef = FilterCommandTarget(frame, kBlendMode, kBlendModeCell, FALSE);
    if (!pDef)
        return;
    CBlendModeDlg dlg(pDef, &frame, frame.GetDocument(), QxGetZivApp());
    dlg.DoModal();
    frame.RefreshAfterEffectsDialog();
}

// The dialog opens on the values of the topmost selected object (0 and 0
// for anything but a component); OK gives them to every selected component
// of the key frame, as one undo step.
void OnBevelSettings(CMainFrame& frame)
{
    if (frame.m_bPlaying)
        return;
    const ShapeByFrame* pTop = frame.TopSelectedShape();
    const CShapeParent* pDef = pTop ? pTop->GetParentShape() : nullptr;
    CBevelSettings dlg(pDef ? pDef->GetBevelAngle() : 0, pDef ? pDef->GetBevelThickness() : 0, &frame);
    if (dlg.DoModal() != IDOK)
        return;
    const int nAngle = dlg.m_nAngle, nThickness = dlg.m_nThickness;
    frame.ForEachObjectOfKeyFrame(
        [nAngle, nThickness](ShapeByFrame* p) {
            p->ForEachSelectedComponent([=](CComponentByFrame& c) { c.SetBevel(nAngle, nThickness); });
        },
        TRUE);
}

} // namespace

void CMainFrame::MapFilterCommands()
{
    MapCommand(kFlash8Filters, [this] { OnEffectsFlash8Filters(); });
    MapCommand(kFlash10Filters, [this] { OnEffectsFlash10Filters(*this); });
    MapCommand(kBlendMode, [this] { OnEffectsBlendMode(*this); });
    MapCommand(kBevelSettings,
               [this] { QxRunComponentRowAsUndoStep(*this, "Bevel Settings", [this] { OnBevelSettings(*this); }); });
    // Enabled alike; checked by what the first selected object carries.
    const std::pair<UINT, BOOL (*)(const CShapeParent&)> updates[] = {
        {kFlash8Filters, [](const CShapeParent& d) { return BOOL(d.GetFilterEffectCount() > 0); }},
        {kFlash10Filters, [](const CShapeParent& d) { return BOOL(d.GetFilterEffectV10Count() > 0); }},
        {kBlendMode, [](const CShapeParent& d) { return BOOL(d.GetBlendMode() > 1); }},
    };
    for (const auto& [nID, checked] : updates)
        MapUpdate(nID, [this, checked = checked](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected &&
                           !QxAtHtml5Level());
            CZivDoc* pDoc = GetDocument();
            ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
            if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
                pCmdUI->SetCheck(checked(*pDef) ? 1 : 0);
        });
}

void CMainFrame::OnEffectsFlash8Filters()
{
    CShapeParent* pDef = FilterCommandTarget(*this, kFlash8Filters, kFlash8FiltersCell, TRUE);
    if (!pDef)
        return;
    // What the dialog answers does not matter: the views are brought up to
    // date after OK and Cancel alike.
    CFilterEffectsDlg dlg(pDef, this, GetDocument(), QxGetZivApp());
    dlg.DoModal();
    RefreshAfterEffectsDialog();
}
