// The small commands of the navigation and pages bars and of the Points
// menu: the Play and Add Frame pop-ups that open from their bar buttons,
// Pages > Add Page, and the colours in which the canvas draws selected and
// unselected points.
#include "app/MainFrame.h"

#include "app/AddSceneDlg.h"
#include "app/TopToolBar.h"
#include "app/UnselectedPointColorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Cursor.h"
#include "platform/Menu.h"

namespace {

constexpr UINT kPlayPopup = 496, kAddFramePopup = 860, kAddPage = 6216;
constexpr UINT kSelectedLight = 32940, kSelectedDark = 32941, kSelectedDefault = 32942;
constexpr UINT kUnselectedCustom = 33009, kUnselectedDefault = 33010;
constexpr UINT kAddFrameMenu = 4567;

// The Play pop-ups of the skill levels.
constexpr UINT kPlayMenuBasic = 4510, kPlayMenuHtml5 = 4774, kPlayMenuPages = 4843, kPlayMenuOther = 306;

} // namespace

void CMainFrame::MapBarPopupCommands()
{
    MapCommand(kPlayPopup, &CMainFrame::OnPlayPopup);
    MapUpdate(kPlayPopup, &CMainFrame::OnUpdateBarPopup);
    MapCommand(kAddFramePopup, &CMainFrame::OnAddFramePopup);
    MapUpdate(kAddFramePopup, &CMainFrame::OnUpdateBarPopup);
    MapCommand(kAddPage, &CMainFrame::OnAddPage);
    MapUpdate(kAddPage, &CMainFrame::OnUpdateAddPage);
    MapCommandRange(kSelectedLight, kSelectedDefault, &CMainFrame::OnSelectedPointColor);
    MapUpdateRange(kSelectedLight, kSelectedDefault, &CMainFrame::OnUpdateSelectedPointColor);
    MapCommand(kUnselectedCustom, &CMainFrame::OnUnselectedPointCustom);
    MapCommand(kUnselectedDefault, &CMainFrame::OnUnselectedPointDefault);
    MapUpdateRange(kUnselectedCustom, kUnselectedDefault, &CMainFrame::OnUpdateUnselectedPointColor);
}

// ---------------------------------------------------------------------------
// Play and Add Frame pop-ups

UINT CMainFrame::PlayPopupMenuOf(int nSkillLevel)
{
    switch (nSkillLevel) {
    case QX_SKILL_BASIC:
    case QX_SKILL_WIZARDS: return kPlayMenuBasic;
    case QX_SKILL_HTML5_KEYFRAMES: return kPlayMenuHtml5;
    case QX_SKILL_JQUERY_MOBILE: return kPlayMenuPages;
    default: return kPlayMenuOther;
    }
}

void CMainFrame::TrackBarButtonMenu(CTopToolBar* pBar, UINT nButton, UINT nMenu)
{
    CRect rc;
    if (!pBar || !pBar->GetButtonScreenRect(nButton, rc))
        return;
    CMenu menu;
    if (!menu.LoadMenu(nMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    // The pop-up hangs from the button's top edge; where that would run past
    // the bottom of the main window (a bar docked at the bottom), it stands
    // on that edge instead.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    UINT nFlags = TPM_RIGHTALIGN | TPM_RIGHTBUTTON;
    const int height = pPopup->GetPopupHeight();
    if (rc.top + height > rcWindow.bottom && rc.top - height >= rcWindow.top)
        nFlags |= TPM_BOTTOMALIGN;
    pPopup->TrackPopupMenu(nFlags, rc.right, rc.top, this);
}

void CMainFrame::OnPlayPopup()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    const int nLevel = QxApp().nSkillLevel;
    // The jQuery Mobile level plays from its pages bar, the others from the
    // navigation bar; the pop-up opens at the button that was pressed.
    CTopToolBar* pBar = nLevel == QX_SKILL_JQUERY_MOBILE ? static_cast<CTopToolBar*>(m_pPagesBar)
                                                         : static_cast<CTopToolBar*>(m_pNavBar);
    TrackBarButtonMenu(pBar, kPlayPopup, PlayPopupMenuOf(nLevel));
}

void CMainFrame::OnAddFramePopup()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(0, 0);
    m_nCurrentOverlay = 0;
    m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    TrackBarButtonMenu(m_pNavBar, kAddFramePopup, kAddFrameMenu);
}

void CMainFrame::OnUpdateBarPopup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
}

// ---------------------------------------------------------------------------
// Pages > Add Page

void CMainFrame::OnAddPage()
{
    CZivDoc* pDoc = GetDocument();
    if (m_bPlaying || !pDoc)
        return;
    EndCurrentMode(1, 1);
    // The dialog refuses a name that another page has: pages are found by
    // their names (and named so in the exported pages), so two of one name
    // would leave the new one unreachable.
    CAddScene dialog(TRUE, this, pDoc);
    if (dialog.DoModal() != IDOK)
        return;
    const CString name = dialog.m_strName;
    if (name.IsEmpty())
        return;
    pDoc->AddNamedScene(name);
    if (m_pPagesBar) {
        m_pPagesBar->AppendTab(name);
        m_pPagesBar->GetTabCtrl().SetCurSel(m_pPagesBar->GetTabCount() - 1);
    }
    for (int i = 0; i < pDoc->GetSceneCount(); ++i) {
        const CScene* pScene = pDoc->GetScene(i);
        if (pScene && pScene->GetSceneName() == name) {
            SetCurrentKeyFrame(pDoc->GetSceneFirstFrame(i), 0, 0, 0, 1, 1, 0);
            break;
        }
    }
}

void CMainFrame::OnUpdateAddPage(CCmdUI* pCmdUI)
{
    const CZivDoc* pDoc = GetDocument();
    const CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    pCmdUI->Enable(!m_bPlaying && pMovie && pMovie->m_bMainMovie && !IsEditingButtonMovie() && !m_bBonesMode);
}

// ---------------------------------------------------------------------------
// Points > Color Selected Points and Color Unselected Points

void CMainFrame::OnSelectedPointColor(UINT nID)
{
    if (m_bPlaying)
        return;
    m_nSelectedPointColor = static_cast<int>(nID);
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateSelectedPointColor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
    pCmdUI->SetCheck(m_nSelectedPointColor == static_cast<int>(pCmdUI->m_nID) ? 1 : 0);
}

void CMainFrame::OnUnselectedPointCustom()
{
    if (m_bPlaying)
        return;
    m_nUnselectedPointColor = static_cast<int>(kUnselectedCustom);
    CloseFillDialog();
    CloseFillDialogs();
    PublishCanvasState();
    // OK stores the colour through SetUnselectedPointColor; Cancel keeps
    // the custom colour there was.
    CUnselectedPointColorDlg dialog(m_crUnselectedPointCustom, this);
    dialog.DoModal();
    InvalidateView(TRUE);
}

void CMainFrame::OnUnselectedPointDefault()
{
    if (m_bPlaying)
        return;
    m_nUnselectedPointColor = static_cast<int>(kUnselectedDefault);
    PublishCanvasState();
    InvalidateView(TRUE);
}

void CMainFrame::OnUpdateUnselectedPointColor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
    pCmdUI->SetCheck(m_nUnselectedPointColor == static_cast<int>(pCmdUI->m_nID) ? 1 : 0);
}

void CMainFrame::SetUnselectedPointColor(COLORREF crColor)
{
    m_crUnselectedPointCustom = crColor;
    PublishCanvasState();
    InvalidateView(TRUE);
}
