// Effects > Fade/Size... and Effects > Spin/Rotate...: the dialogs that
// switch the simple transitions, and the spin and rotate effects, of the
// single selected object on and off. Each command first makes the effects
// button of the tool palette show and repeat it, then looks at the
// selection and the object, runs its dialog and refreshes the views.
#include "app/MainFrame.h"

#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/dialogs/EffectSwitchDlgs.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <vector>

namespace {

constexpr UINT kEffectsFadeSize = 637, kEffectsSpinRotate = 730;
// The effects button of the palettes, and its pictures of the two commands.
constexpr UINT kEffectsButton = 1936;
constexpr int kFadeSizeCell = 55, kSpinRotateCell = 56;

struct EffectSwitchCommand
{
    UINT nID;
    int nCell;
    const char* pszHtmlDiv;   // the refusal for an HTML div at the HTML5 levels
    const char* pszCss;       // the refusal for an object with a CSS3 animation
    BOOL (*has)(const CShapeParent&);
};

const EffectSwitchCommand kCommands[] = {
    {kEffectsFadeSize, kFadeSizeCell, "Fade/size effects cannot be applied to Html Div objects.",
     "Fade/size effects cannot be applied to the selected object because CSS3 animation has been applied.",
     [](const CShapeParent& p) -> BOOL { return p.GetTransitionCount() > 0; }},
    {kEffectsSpinRotate, kSpinRotateCell, "Spin/rotate effects cannot be applied to Html Div objects.",
     "Spin/rotate effects cannot be applied to the selected object because CSS3 animation has been applied.",
     [](const CShapeParent& p) -> BOOL { return p.GetSpinRotateCount() > 0; }},
};

} // namespace

void CMainFrame::MapEffectSwitchCommands()
{
    for (const EffectSwitchCommand& c : kCommands) {
        MapCommand(c.nID, [this, c] { OnEffectSwitchCommand(c.nID); });
        MapUpdate(c.nID, [this, c](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && m_bObjectsSelected);
            CZivDoc* pDoc = GetDocument();
            ShapeByFrame* pTarget = FirstSelectedIn(pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr);
            if (const CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr)
                pCmdUI->SetCheck(c.has(*pDef) ? 1 : 0);
        });
    }
}

ShapeByFrame* CMainFrame::FirstSelectedIn(CKeyFrame* pFrame)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelectedAndEditable())
            return pShape;
    return nullptr;
}

ShapeByFrame* CMainFrame::SingleEffectsTarget()
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!m_bObjectsSelected) {
        AfxMessageBox(AfxLoadStringOr(2070, "First select a shape."), MB_OK);
        return nullptr;
    }
    if (!pFrame || !pFrame->HasSingleSelection()) {
        AfxMessageBox(AfxLoadStringOr(2083, "Effects can be viewed or edited for a single selected shape. Reduce "
                                            "the selections to one."),
                      MB_OK);
        return nullptr;
    }
    return FirstSelectedIn(pFrame);
}

void CMainFrame::RefreshAfterEffectsDialog()
{
    MarkTimelineRowsDirty();
    RefreshPropertiesPanel();
    RefreshTimeline();
    PostMessage(WM_COMMAND, MainFrameIds::kSelectObjects, 0);
    InvalidateView(TRUE);
}

void CMainFrame::ShowEffectsCommandOnPalettes(UINT nID, int nCell)
{
    // The palettes of the command, in the order they are tried: the CSS3
    // animations belong to the HTML5 palettes, the 3D effect, the filters
    // and the blend mode to the advanced and cartoon palettes.
    const bool bCss3 = nID == 33306 || nID == 33333;
    const bool bFlashOnly = nID == 33223 || nID == 33227 || nID == 33261 || nID == 993;
    std::vector<CToolsDlgBase*> palettes;
    if (bCss3)
        palettes = {m_pToolsM, m_pToolsJ};
    else if (bFlashOnly)
        palettes = {m_pToolsA, m_pToolsC};
    else
        palettes = {m_pToolsA, m_pToolsC, m_pToolsM};
    auto exists = [](CToolsDlgBase* pPalette) { return pPalette && pPalette->GetSafeHwnd(); };
    for (CToolsDlgBase* pPalette : palettes)
        if (exists(pPalette)) {
            pPalette->SetButtonPressedImage(kEffectsButton, nCell);
            break;
        }
    // The empty option page: on the first of A, C and M (M alone for the
    // CSS3 animations).
    const std::vector<CToolsDlgBase*> pagePalettes =
        bCss3 ? std::vector<CToolsDlgBase*>{m_pToolsM} : std::vector<CToolsDlgBase*>{m_pToolsA, m_pToolsC, m_pToolsM};
    for (CToolsDlgBase* pPalette : pagePalettes)
        if (exists(pPalette)) {
            pPalette->ShowPage(CToolsDlgBase::kBlankPage);
            break;
        }
    for (CToolsDlgBase* pPalette : palettes)
        if (exists(pPalette) && pPalette->GetButtonCommand(kEffectsButton) != nID) {
            pPalette->SetButtonImage(kEffectsButton, nCell, nID);
            break;
        }
}

void CMainFrame::OnEffectSwitchCommand(UINT nID)
{
    const EffectSwitchCommand* pCommand = nullptr;
    for (const EffectSwitchCommand& c : kCommands)
        if (c.nID == nID)
            pCommand = &c;
    if (!pCommand || m_bPlaying)
        return;
    EndCurrentMode(1, 1);

    // The effects button shows this command and repeats it when clicked;
    // this happens before the selection is looked at.
    ShowEffectsCommandOnPalettes(nID, pCommand->nCell);

    ShapeByFrame* pTarget = SingleEffectsTarget();
    CShapeParent* pDef = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pDef)
        return;

    const BOOL bHtml5 = QxAtHtml5Level();
    if (pTarget->IsButton() && pTarget->IsMarked()) {
        AfxMessageBox(AfxLoadStringOr(3093, "This cannot be applied to a group button."), MB_OK);
        return;
    }
    if (bHtml5 && pTarget->IsDiv()) {
        AfxMessageBox(pCommand->pszHtmlDiv, MB_OK);
        return;
    }
    if (pDef->GetCssEffectCount() > 0) {
        AfxMessageBox(pCommand->pszCss, MB_OK);
        return;
    }

    // What the dialog answers does not matter: the views are brought up to
    // date after OK and Cancel alike.
    if (nID == kEffectsFadeSize) {
        CFadeSizeTransitionsDlg dlg(pDef, this);
        dlg.DoModal();
    } else {
        CRotateSpinEffectsDlg dlg(pDef, this);
        dlg.DoModal();
    }
    RefreshAfterEffectsDialog();
}
