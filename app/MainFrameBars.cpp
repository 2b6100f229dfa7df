// The main window's docking bars and tool palettes: creating and destroying
// the bars by id, their tint, the switches between the bars of a skill level
// and of a mode, the palettes of the skill levels, the Tools and Status Bar
// commands, and the idle update of the floating windows.
#include "app/MainFrame.h"

#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/ToolRowBars.h"
#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/Scene.h"
#include "platform/IdleUpdate.h"

#include <iterator>
#include <vector>

namespace {

constexpr UINT ID_VIEW_TOOLS = 32927;
constexpr UINT ID_VIEW_STATUS_BAR = 32930;

// pMember is the frame's own pointer, passed by reference, and doubles as the state: null means
// the bar is not up. Showing creates the bar and hiding destroys it, so whatever a bar holds is
// gone after a hide unless the caller saved it first.
template <class TBar>
void ShowBar(CMainFrame* pFrame, TBar*& pMember, BOOL bShow)
{
    if (bShow) {
        // A bar that is up is left as it is, so a repeated show neither rebuilds it nor loses its
        // contents.
        if (pMember)
            return;
        pMember = new TBar;
        pMember->CreateBar(pFrame);
        // Success is judged by the window handle, not by a result of CreateBar. The pointer goes
        // back to null on failure, so callers can test the member after a show, and a later show
        // tries again.
        if (!pMember->GetSafeHwnd()) {
            // A bar whose window could not be made is no bar.
            delete pMember;
            pMember = nullptr;
            return;
        }
        pFrame->ShowControlBar(pMember, TRUE, FALSE);
        return;
    }
    if (!pMember)
        return;
    // The member is cleared before the bar is hidden and destroyed: code that runs during those
    // calls, such as the idle update, then finds no bar instead of one half torn down. The local
    // copy keeps the bar reachable for the last two calls.
    TBar* pBar = pMember;
    pMember = nullptr;
    pFrame->ShowControlBar(pBar, FALSE, FALSE);
    pBar->DestroyWindow(); // the bar deletes itself
}

// Read anew at each call and not cached, so the functions below act on the level set at that
// moment, not on the one that was set when a bar or palette was made.
int CurrentSkillLevel()
{
    return QxApp().nSkillLevel;
}

} // namespace

// ---------------------------------------------------------------------------
// Docking bars

void CMainFrame::ShowDockingBar(UINT nBarId, BOOL bShow, int /*nUnused*/)
{
    // Most bars need only ShowBar. The sprite, symbol and bones bars also show names that would
    // die with the window, so these are parked in m_strBarNames between a hide and the next show:
    // slots 0 and 1 for the sprite bar, 2 and 3 for the symbol bar, 4 for the bones bar.
    switch (nBarId) {
    case BarIds::kNavBar: ShowBar(this, m_pNavBar, bShow); break;
    case BarIds::kNavBarX: ShowBar(this, m_pNavBarX, bShow); break;
    case BarIds::kPagesBar: ShowBar(this, m_pPagesBar, bShow); break;
    case BarIds::kListsBarW: ShowBar(this, m_pListsBarW, bShow); break;
    case BarIds::kListsBarA: ShowBar(this, m_pListsBarA, bShow); break;
    case BarIds::kSingleStepBar: ShowBar(this, m_pSingleStepBar, bShow); break;
    case BarIds::kSpriteBar:
        // ShowBar makes the same test, but the steps around it must run on a real change only: a
        // second show would otherwise overwrite the names on the live bar with the parked ones.
        if (bShow && !m_pSpriteBar) {
            ShowBar(this, m_pSpriteBar, TRUE);
            // Tested again because ShowBar leaves the pointer null when the window could not be
            // made.
            if (m_pSpriteBar) {
                m_pSpriteBar->SetEditedSymbolName(m_strBarNames[0]);
                m_pSpriteBar->SetParentName(m_strBarNames[1]);
            }
            // A clip's timeline is drawn on with the same tool rows.
            ShowToolRows(TRUE);
        } else if (!bShow && m_pSpriteBar) {
            // The names have to be read before ShowBar, which clears the pointer and destroys the
            // bar.
            m_strBarNames[0] = m_pSpriteBar->GetEditedSymbolName();
            m_strBarNames[1] = m_pSpriteBar->GetParentName();
            ShowBar(this, m_pSpriteBar, FALSE);
            ShowToolRows(FALSE);
        }
        break;
    case BarIds::kSymbolBar:
        if (bShow && !m_pSymbolBar) {
            ShowBar(this, m_pSymbolBar, TRUE);
            if (m_pSymbolBar) {
                m_pSymbolBar->SetEditedSymbolName(m_strBarNames[2]);
                m_pSymbolBar->SetParentName(m_strBarNames[3]);
                m_pSymbolBar->PressState(504);
            }
        } else if (!bShow && m_pSymbolBar) {
            // Saved ahead of the hide, as for the sprite bar, but in the symbol bar's own slots;
            // sharing slots would mix up the names when both bars are up.
            m_strBarNames[2] = m_pSymbolBar->GetEditedSymbolName();
            m_strBarNames[3] = m_pSymbolBar->GetParentName();
            ShowBar(this, m_pSymbolBar, FALSE);
        }
        break;
    case BarIds::kBonesBar:
        if (bShow && !m_pBonesBar) {
            ShowBar(this, m_pBonesBar, TRUE);
            if (m_pBonesBar)
                m_pBonesBar->SetShapeName(m_strBarNames[4]);
        } else if (!bShow && m_pBonesBar) {
            m_strBarNames[4] = m_pBonesBar->GetShapeName();
            ShowBar(this, m_pBonesBar, FALSE);
        }
        break;
    // Other ids are ignored. The tool rows have bar ids too, which GetDockingBar finds, but they
    // are switched as a set by ShowToolRows.
    default:
        break;
    }
}

// Returns null for a bar that is not up as well as for an unknown id, so callers must test the
// result.
CTopToolBar* CMainFrame::GetDockingBar(UINT nBarId) const
{
    switch (nBarId) {
    case BarIds::kNavBar: return m_pNavBar;
    case BarIds::kNavBarX: return m_pNavBarX;
    case BarIds::kPagesBar: return m_pPagesBar;
    case BarIds::kListsBarW: return m_pListsBarW;
    case BarIds::kListsBarA: return m_pListsBarA;
    case BarIds::kSpriteBar: return m_pSpriteBar;
    case BarIds::kSymbolBar: return m_pSymbolBar;
    case BarIds::kBonesBar: return m_pBonesBar;
    case BarIds::kSingleStepBar: return m_pSingleStepBar;
    default: break;
    }
    // Ids without a case of their own are looked up among the tool rows by the id in each row's
    // definition; empty slots are skipped.
    for (CToolRowBar* pRow : m_pToolRows)
        if (pRow && pRow->GetDef().nBarId == nBarId)
            return pRow;
    return nullptr;
}

// Modes outside 1 to 4, 0 included, share the default tint.
COLORREF CMainFrame::FrameTintOfMode(int nMode)
{
    switch (nMode) {
    case 1: return RGB(220, 230, 220);
    case 2: return RGB(240, 220, 200);
    case 3: return RGB(240, 230, 220);
    case 4: return RGB(220, 220, 230);
    default: return RGB(230, 220, 220);
    }
}

void CMainFrame::SetFrameTint(int nMode)
{
    m_crFrameTint = FrameTintOfMode(nMode);
    // The brush object holds one GDI brush at a time, so the old one is released before a new one
    // is created in its place.
    m_brushFrameTint.DeleteObject();
    m_brushFrameTint.CreateSolidBrush(m_crFrameTint);
    // The bars that wear the tint show the new colour at once.
    for (CTopToolBar* pBar : {static_cast<CTopToolBar*>(m_pNavBar), static_cast<CTopToolBar*>(m_pNavBarX),
                              static_cast<CTopToolBar*>(m_pSpriteBar), static_cast<CTopToolBar*>(m_pSymbolBar),
                              static_cast<CTopToolBar*>(m_pBonesBar), static_cast<CTopToolBar*>(m_pSingleStepBar)})
        if (pBar)
            pBar->SetControlBackground(m_crFrameTint);
}

// The bar is chosen by the current level, so this has to run before the level changes. With the
// wizards' bar up and the level already set to basic, the call would aim at kListsBarA and leave
// kListsBarW standing.
void CMainFrame::HideListsBar()
{
    ShowDockingBar(CurrentSkillLevel() == QX_SKILL_WIZARDS ? BarIds::kListsBarW : BarIds::kListsBarA, FALSE, 0);
    ShowToolRows(FALSE);
}

// Slot i of m_pToolRows belongs to entry i of the row table. The rows are one set shared by the
// lists bar and the sprite bar with no count of users, so the latest call decides whether they are
// up.
void CMainFrame::ShowToolRows(BOOL bShow)
{
    const std::vector<QxToolRowDef>& rows = QxToolRows();
    const int nLevel = CurrentSkillLevel();
    // The rows stand down the right edge of the window, in columns of at
    // most kColumnButtons buttons.
    constexpr size_t kColumnButtons = 16;
    size_t nInColumn = 0;
    // Bounded by the table and by the slot array, so a table longer than the array cannot write
    // past its end; entries beyond it get no bar.
    for (size_t i = 0; i < rows.size() && i < std::size(m_pToolRows); ++i) {
        CToolRowBar*& pRow = m_pToolRows[i];
        // A row that the level does not show takes the other branch even when bShow is set.
        // Calling this with TRUE after a level change therefore also removes rows left from the
        // old level.
        if (bShow && rows[i].ShownAt(nLevel)) {
            // Rows are never split. With rows of 6, 8 and 5 buttons, the second brings the column
            // to 14, and the third would make 19, over 16, so it starts a new column with a count
            // of 5. A row of more than 16 buttons starts a column as well.
            const bool bStartsColumn = nInColumn == 0 || nInColumn + rows[i].ids.size() > kColumnButtons;
            nInColumn = (bStartsColumn ? 0 : nInColumn) + rows[i].ids.size();
            // Skipped only after its buttons were counted, so a row added later among existing
            // ones gets the same column break as when all are made together.
            if (pRow)
                continue;
            pRow = new CToolRowBar(rows[i]);
            pRow->CreateBar(this);
            if (!pRow->GetSafeHwnd()) {
                delete pRow;
                pRow = nullptr;
                continue;
            }
            if (bStartsColumn)
                pRow->StartNewRow();
            ShowControlBar(pRow, TRUE, FALSE);
        } else if (pRow) {
            // Same order as in ShowBar: the slot is emptied first, then the bar is destroyed.
            CToolRowBar* pGone = pRow;
            pRow = nullptr;
            ShowControlBar(pGone, FALSE, FALSE);
            pGone->DestroyWindow(); // the bar deletes itself
        }
    }
}

// Puts up the lists bar of the current level but does not take down the other one; HideListsBar
// does that while the old level is still set.
void CMainFrame::ShowListsBar()
{
    const int nLevel = CurrentSkillLevel();
    if (nLevel == QX_SKILL_WIZARDS) {
        ShowDockingBar(BarIds::kListsBarW, TRUE, 0);
        if (m_pListsBarW)
            m_pListsBarW->ShowSkillLevel(QX_SKILL_WIZARDS);
        ShowToolRows(FALSE);
        return;
    }
    ShowDockingBar(BarIds::kListsBarA, TRUE, 0);
    ShowToolRows(TRUE);
    // A level that is not listed gets the basic content.
    const bool bKnown = nLevel == QX_SKILL_BASIC || nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES ||
                        nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_JQUERY_MOBILE;
    if (m_pListsBarA)
        m_pListsBarA->ShowSkillLevel(bKnown ? nLevel : QX_SKILL_BASIC);
}

// Both branches remove kNavBarX, so this also brings back the normal bars after ShowPlayBar.
void CMainFrame::ShowNavigationBars()
{
    if (CurrentSkillLevel() == QX_SKILL_JQUERY_MOBILE) {
        ShowDockingBar(BarIds::kNavBar, FALSE, 0);
        ShowDockingBar(BarIds::kNavBarX, FALSE, 0);
        // A pages bar that is shown already keeps its tabs: it is made anew
        // (without tabs) only after it was hidden.
        const BOOL bWasShown = m_pPagesBar != nullptr;
        ShowDockingBar(BarIds::kPagesBar, TRUE, 0);
        CZivDoc* pDoc = GetDocument();
        // AppendTab adds to what is there: with three pages, filling a bar that was already up
        // would leave six tabs.
        if (m_pPagesBar && pDoc && !bWasShown) {
            for (int i = 0; i < pDoc->GetSceneCount(); ++i)
                if (CScene* pScene = pDoc->GetScene(i))
                    m_pPagesBar->AppendTab(pScene->m_strName);
            m_pPagesBar->RecalcTabs();
        }
    } else {
        // This destroys the pages bar with its tabs; the next show at the jQuery Mobile level
        // fills them again from the document's scenes.
        ShowDockingBar(BarIds::kPagesBar, FALSE, 0);
        ShowDockingBar(BarIds::kNavBarX, FALSE, 0);
        ShowDockingBar(BarIds::kNavBar, TRUE, 0);
    }
    RefreshNavBar();
}

// When kNavBarX is up already, the show does nothing and only the label changes, so the text can
// be updated by calling this again.
void CMainFrame::ShowPlayBar(const CString& text)
{
    ShowDockingBar(BarIds::kPagesBar, FALSE, 0);
    ShowDockingBar(BarIds::kNavBar, FALSE, 0);
    ShowDockingBar(BarIds::kNavBarX, TRUE, 0);
    if (m_pNavBarX)
        m_pNavBarX->SetLabel(text);
}

void CMainFrame::ShowNavSceneButtons()
{
    // There is no navigation bar while the pages bar or the play bar stands in for it.
    if (!m_pNavBar)
        return;
    // The scene buttons setting in force, as the skill level and the
    // preferences left it; the HTML5 levels never show scene buttons.
    const int nLevel = CurrentSkillLevel();
    const CZivApp* pApp = QxGetZivApp();
    BOOL bScenesPref = pApp ? pApp->m_bScenesIconEffective : TRUE;
    if (QxIsHtml5Level(nLevel))
        bScenesPref = FALSE;
    CZivDoc* pDoc = GetDocument();
    // All three must hold: an open document, scenes in use, and the setting. The result is passed
    // on when false too, so buttons that were visible get hidden.
    const BOOL bShow = pDoc && pDoc->UsesScenes() && bScenesPref;
    m_pNavBar->ShowSceneControls(bShow);
    if (bShow)
        m_pNavBar->ShowSceneName(pDoc);
}

// ---------------------------------------------------------------------------
// Tool palettes

void CMainFrame::MakePalette(CToolsDlgBase*& pSlot, int nKind)
{
    // Making a palette replaces the one in the slot, so a new icon size or column count takes
    // effect by making it again.
    ClosePalette(pSlot);
    const auto kind = static_cast<QxPaletteKind>(nKind);
    const CZivApp* pApp = QxGetZivApp();
    const int nIconSize = pApp ? pApp->nIconSize : 1;
    const int nIconColumns = pApp ? pApp->nIconColumns : 0;
    // One value serves all palettes and is that of the palette made last.
    m_nToolButtonSize = CToolsDlgBase::CellSizeFor(kind, nIconSize);
    const UINT nTemplate = CToolsDlgBase::TemplateFor(kind, nIconSize, nIconColumns);
    // These templates need the one-column dialog classes. A further one-column template has to be
    // added here, or its palette would get the class of the wider layout.
    const bool bOneColumn = nTemplate == 4876 || nTemplate == 4877 || nTemplate == 4878;
    CToolsDlgBase* pPalette = nullptr;
    // nKind must match one of these cases, as the pointer they set is used right after the switch.
    switch (kind) {
    case QxPaletteKind::Basic: pPalette = new CToolsZDlg(this); break;
    case QxPaletteKind::Advanced:
        pPalette = bOneColumn ? new CTools1XADlg(nTemplate, this) : new CToolsADlg(nTemplate, this);
        break;
    case QxPaletteKind::Cartoon:
        pPalette = bOneColumn ? new CTools1XCDlg(nTemplate, this) : new CToolsCDlg(nTemplate, this);
        break;
    case QxPaletteKind::Html5:
        pPalette = bOneColumn ? new CTools1XMDlg(nTemplate, this) : new CToolsMDlg(nTemplate, this);
        break;
    case QxPaletteKind::JQuery: pPalette = new CToolsJDlg(nTemplate, this); break;
    }
    // The slot is filled before Create, so code that runs while the window is being made can reach
    // the palette through it. On failure the slot is emptied before the object is deleted and
    // never points to freed memory.
    pSlot = pPalette;
    if (!pPalette->Create(nTemplate, this)) {
        pSlot = nullptr;
        delete pPalette;
        return;
    }
    // Shown without activation, so the keyboard focus stays where it was.
    pPalette->ShowWindow(SW_SHOWNA);
}

// Makes the palette on first use. An existing one is only made visible: the flags cancel the zero
// position and size, so it reappears where the author left it.
void CMainFrame::ShowPalette(CToolsDlgBase*& pSlot, int nKind)
{
    if (!pSlot)
        MakePalette(pSlot, nKind);
    else
        pSlot->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The window and the slot survive, unlike in ClosePalette, so ShowPalette can bring back the same
// palette.
void CMainFrame::HidePalette(CToolsDlgBase* pSlot)
{
    if (pSlot)
        pSlot->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

void CMainFrame::ClosePalette(CToolsDlgBase*& pSlot)
{
    if (!pSlot)
        return;
    // The slot is cleared before the window goes, since the palette object is freed within
    // DestroyWindow.
    CToolsDlgBase* pPalette = pSlot;
    pSlot = nullptr;
    pPalette->DestroyWindow(); // the palette deletes itself
}

// Each slot goes with one kind, and the pairing must be the same in Create and Show, or a slot
// would hold the wrong palette. Create rebuilds a palette that exists, while Show reuses it.
void CMainFrame::CreateBasicPalette() { MakePalette(m_pToolsZ, static_cast<int>(QxPaletteKind::Basic)); }
void CMainFrame::ShowBasicPalette() { ShowPalette(m_pToolsZ, static_cast<int>(QxPaletteKind::Basic)); }
void CMainFrame::HideBasicPalette() { HidePalette(m_pToolsZ); }
void CMainFrame::CloseBasicPalette() { ClosePalette(m_pToolsZ); }
void CMainFrame::CreateAdvancedPalette() { MakePalette(m_pToolsA, static_cast<int>(QxPaletteKind::Advanced)); }
void CMainFrame::ShowAdvancedPalette() { ShowPalette(m_pToolsA, static_cast<int>(QxPaletteKind::Advanced)); }
void CMainFrame::HideAdvancedPalette() { HidePalette(m_pToolsA); }
void CMainFrame::CloseAdvancedPalette() { ClosePalette(m_pToolsA); }
void CMainFrame::CreateCartoonPalette() { MakePalette(m_pToolsC, static_cast<int>(QxPaletteKind::Cartoon)); }
void CMainFrame::ShowCartoonPalette() { ShowPalette(m_pToolsC, static_cast<int>(QxPaletteKind::Cartoon)); }
void CMainFrame::HideCartoonPalette() { HidePalette(m_pToolsC); }
void CMainFrame::CloseCartoonPalette() { ClosePalette(m_pToolsC); }
void CMainFrame::CreateHtml5Palette() { MakePalette(m_pToolsM, static_cast<int>(QxPaletteKind::Html5)); }
void CMainFrame::ShowHtml5Palette() { ShowPalette(m_pToolsM, static_cast<int>(QxPaletteKind::Html5)); }
void CMainFrame::HideHtml5Palette() { HidePalette(m_pToolsM); }
void CMainFrame::CloseHtml5Palette() { ClosePalette(m_pToolsM); }
void CMainFrame::CreateJQueryPalette() { MakePalette(m_pToolsJ, static_cast<int>(QxPaletteKind::JQuery)); }
void CMainFrame::ShowJQueryPalette() { ShowPalette(m_pToolsJ, static_cast<int>(QxPaletteKind::JQuery)); }
void CMainFrame::HideJQueryPalette() { HidePalette(m_pToolsJ); }
void CMainFrame::CloseJQueryPalette() { ClosePalette(m_pToolsJ); }

void CMainFrame::CreateToolPalette()
{
    // The wizards show the basic palette only at the step where the author
    // draws; a level without a palette of its own has the advanced one.
    CToolsDlgBase* pPalette = nullptr;
    switch (CurrentSkillLevel()) {
    case QX_SKILL_WIZARDS:
        if (m_nWizardStep == 2) {
            CreateBasicPalette();
            pPalette = m_pToolsZ;
        }
        break;
    case QX_SKILL_BASIC: CreateBasicPalette(); pPalette = m_pToolsZ; break;
    case QX_SKILL_BONES: CreateCartoonPalette(); pPalette = m_pToolsC; break;
    case QX_SKILL_HTML5_KEYFRAMES: CreateHtml5Palette(); pPalette = m_pToolsM; break;
    case QX_SKILL_JQUERY_MOBILE: CreateJQueryPalette(); pPalette = m_pToolsJ; break;
    default: CreateAdvancedPalette(); pPalette = m_pToolsA; break;
    }
    // The slot was read after the creation and is null if that failed. Without SWP_NOACTIVATE this
    // call also activates the palette, unlike those in ShowPalette and HidePalette.
    if (pPalette && pPalette->GetSafeHwnd())
        pPalette->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Differs from CreateToolPalette in three ways: the wizards get the basic palette at any step, a
// level not listed gets none, and the palette is not raised to the top.
void CMainFrame::CreateToolPaletteForSkill()
{
    switch (CurrentSkillLevel()) {
    case QX_SKILL_WIZARDS:
    case QX_SKILL_BASIC: CreateBasicPalette(); break;
    case QX_SKILL_JQUERY_MOBILE: CreateJQueryPalette(); break;
    case QX_SKILL_BONES: CreateCartoonPalette(); break;
    case QX_SKILL_ADVANCED: CreateAdvancedPalette(); break;
    case QX_SKILL_HTML5_KEYFRAMES: CreateHtml5Palette(); break;
    default: break;
    }
}

// Reaches the palette of the current level only. When the level changes, hide before the change or
// use CloseAllToolPalettes.
void CMainFrame::HideToolPalette()
{
    switch (CurrentSkillLevel()) {
    case QX_SKILL_WIZARDS:
    case QX_SKILL_BASIC: HideBasicPalette(); break;
    case QX_SKILL_JQUERY_MOBILE: HideJQueryPalette(); break;
    case QX_SKILL_BONES: HideCartoonPalette(); break;
    case QX_SKILL_ADVANCED: HideAdvancedPalette(); break;
    case QX_SKILL_HTML5_KEYFRAMES: HideHtml5Palette(); break;
    default: break;
    }
}

// Works without an earlier create, as ShowPalette makes a missing palette. The wizards' step is
// not looked at here.
void CMainFrame::ShowToolPalette()
{
    switch (CurrentSkillLevel()) {
    case QX_SKILL_WIZARDS:
    case QX_SKILL_BASIC: ShowBasicPalette(); break;
    case QX_SKILL_JQUERY_MOBILE: ShowJQueryPalette(); break;
    case QX_SKILL_BONES: ShowCartoonPalette(); break;
    case QX_SKILL_ADVANCED: ShowAdvancedPalette(); break;
    case QX_SKILL_HTML5_KEYFRAMES: ShowHtml5Palette(); break;
    default: break;
    }
}

// Does not depend on the level, so it also removes palettes left from an earlier one; empty slots
// are passed over.
void CMainFrame::CloseAllToolPalettes()
{
    CloseBasicPalette();
    CloseJQueryPalette();
    CloseAdvancedPalette();
    CloseCartoonPalette();
    CloseHtml5Palette();
}

// ---------------------------------------------------------------------------
// Views > Tools and Views > Status Bar

void CMainFrame::MapBarAndPaletteCommands()
{
    MapCommand(ID_VIEW_TOOLS, &CMainFrame::OnViewTools);
    MapUpdate(ID_VIEW_TOOLS, &CMainFrame::OnUpdateViewTools);
    MapCommand(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar);
    MapUpdate(ID_VIEW_STATUS_BAR, &CMainFrame::OnUpdateViewStatusBar);
    MapMessage(WM_IDLEUPDATECMDUI, &CMainFrame::OnIdleUpdateCmdUI);
    // The drawing settings row's wider line widths: their pop-up opens at
    // the button.
    MapCommand(ToolRowIds::kWiderWidths, [this] {
        if (m_bPlaying)
            return;
        // The drawing settings bar is one of the tool rows. If it is not up, GetDockingBar gives
        // null and TrackBarButtonMenu returns without opening a menu.
        TrackBarButtonMenu(GetDockingBar(ToolRowIds::kDrawingSettings), ToolRowIds::kWiderWidths,
                           ToolRowIds::kWiderWidthsMenu);
    });
    MapUpdate(ToolRowIds::kWiderWidths, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });
}

void CMainFrame::OnViewTools()
{
    if (m_bPlaying)
        return;
    // The bones mode is handled first and returns, so the palettes of the skill levels keep their
    // state meanwhile.
    if (m_bBonesMode) {
        // The bones palette belongs to the bones mode: made when it is not
        // open, else shown or hidden.
        if (!m_pBonesTools)
            OpenBonesPalette();
        else
            m_pBonesTools->ShowWindow(m_pBonesTools->IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
        return;
    }
    // The first palette that exists flips; the basic palette is not toggled.
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsC, m_pToolsM, m_pToolsJ}) {
        if (!pPalette)
            continue;
        // Hiding keeps the pointer, so the next use of the command finds the same palette and
        // shows it again.
        if (pPalette->IsWindowVisible())
            HidePalette(pPalette);
        else
            ShowPalette(pPalette, static_cast<int>(pPalette->GetKind()));
        return;
    }
}

void CMainFrame::OnUpdateViewTools(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bPlaying);
    BOOL bVisible = FALSE;
    // The casts give the list one element type, which the loop needs. The basic and bones palettes
    // count for the check mark too, not just those the command flips in its loop.
    for (CWnd* pPalette : {static_cast<CWnd*>(m_pToolsZ), static_cast<CWnd*>(m_pToolsA),
                           static_cast<CWnd*>(m_pToolsC), static_cast<CWnd*>(m_pToolsM),
                           static_cast<CWnd*>(m_pToolsJ), m_pBonesTools})
        bVisible = bVisible || (pPalette && pPalette->IsWindowVisible());
    pCmdUI->SetCheck(bVisible);
}

void CMainFrame::OnViewStatusBar()
{
    CZivApp* pApp = QxGetZivApp();
    // Without an application object the state is taken from the window itself.
    BOOL bOn = pApp ? pApp->bStatusBarOn : (m_wndStatusBar.GetSafeHwnd() && m_wndStatusBar.IsWindowVisible());
    bOn = !bOn;
    // Stored before the two calls below, so code they reach already reads the new setting. The
    // status bar is a member object that is shown and hidden, not made and destroyed like the
    // docking bars.
    if (pApp)
        pApp->bStatusBarOn = bOn;
    UpdateMovieFrameRect(m_ptMovieOrigin, m_fZoom);
    ShowControlBar(&m_wndStatusBar, bOn, FALSE);
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* pCmdUI)
{
    const CZivApp* pApp = QxGetZivApp();
    const BOOL bOn = pApp ? pApp->bStatusBarOn : TRUE;
    pCmdUI->Enable(TRUE);
    // The mark goes off during playback, button editing and the bones mode although the stored
    // setting stays on, and returns when they end.
    pCmdUI->SetCheck(bOn && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Runs at idle time, when bars and palettes may be missing or without a window, hence both
    // tests in each loop.
    for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsZ, m_pToolsJ, m_pToolsC, m_pToolsM})
        if (pPalette && pPalette->GetSafeHwnd())
            pPalette->UpdateButtons();
    // The bars' buttons follow their commands' update handlers.
    for (CTopToolBar* pBar : {static_cast<CTopToolBar*>(m_pNavBar), static_cast<CTopToolBar*>(m_pNavBarX),
                              static_cast<CTopToolBar*>(m_pPagesBar), static_cast<CTopToolBar*>(m_pListsBarW),
                              static_cast<CTopToolBar*>(m_pListsBarA), static_cast<CTopToolBar*>(m_pSpriteBar),
                              static_cast<CTopToolBar*>(m_pSymbolBar), static_cast<CTopToolBar*>(m_pBonesBar),
                              static_cast<CTopToolBar*>(m_pSingleStepBar)})
        if (pBar && pBar->GetSafeHwnd())
            pBar->UpdateButtonStates(this);
    for (CToolRowBar* pRow : m_pToolRows)
        if (pRow && pRow->GetSafeHwnd())
            pRow->UpdateButtonStates(this);
    // These windows refresh their own controls on WM_KICKIDLE; the result is not used. The score
    // and all-objects dialogs count only while their open flags are set, and otherwise put a null
    // in the list, which the loop skips.
    for (CWnd* pWindow : {m_pDropShadowDlg, m_pFramesDlg, m_pScenesDlg, m_pPagesDlg, m_pSymbolLibrary, m_pShapesDlg,
                          m_pFillDlg, m_bScoreDlgOpen ? m_pScoreDlg : nullptr,
                          m_bAllObjectsDlgOpen ? m_pAllObjectsDlg : nullptr, m_pNumericTransform, m_pBonesTools})
        if (pWindow && pWindow->GetSafeHwnd())
            pWindow->SendMessage(WM_KICKIDLE, 0, 0);
    return 0;
}
