// The group buttons of the tool palettes: a button that stands for a group
// of commands (imports, movie clips, buttons, libraries, shape or bones
// points) offers the group beside itself, as a small floating tool bar (the
// sub-tool bar, preference "nIconSubmenu" 1) or as a pop-up menu. The
// group's commands then arrive as ordinary commands. There is at most one
// sub-tool bar; ending the current canvas mode removes it.
#include "app/MainFrame.h"

#include "app/SubMenuBar.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "platform/Cursor.h"
#include "platform/Menu.h"

namespace {

// Palette codes.
constexpr int kAdvancedPalettes = 131, kCartoonPalette = 775, kBonesPalette = 552;

// The style of a sub-tool bar's window: a child with tool tips, not yet visible.
constexpr DWORD kSubToolBarStyle = 0x40000010;

// A group: its button, its bar with the bar's pictures, its commands and its menu.
struct Group
{
    UINT nButtonId;
    UINT nBarId;
    UINT nBitmapId;
    BOOL bTopRightTransparent;
    std::vector<UINT> commands;
    UINT nMenuId;
};

const Group kSelectPointGroup = {1460, 672, 4313, FALSE, {677, 678}, 6246};
const Group kImportsGroup = {1461, 649, 487, TRUE, {32979, 6176, 635, 33195, 32978, 6177}, 6237};
const Group kMakeSpriteGroup = {1487, 706, 4345, FALSE, {33082, 33081}, 6240};
const Group kMakeButtonGroup = {1912, 961, 4639, FALSE, {33221, 33222}, 6238};
const Group kLibrariesGroup = {1486, 707, 4342, FALSE, {33117, 33066, 33110, 33085, 32951}, 6234};

// The screen rectangle of a button of the palette of nPaletteCode; FALSE
// without the palette or the button.
BOOL PaletteButtonRect(const CMainFrame* f, int nPaletteCode, UINT nButtonId, CRect& rc)
{
    CWnd* pPalette = f->PaletteOfCode(nPaletteCode);
    CWnd* pButton = pPalette ? pPalette->GetDlgItem(static_cast<int>(nButtonId)) : nullptr;
    if (!pButton || !pButton->GetSafeHwnd())
        return FALSE;
    pButton->GetWindowRect(&rc);
    return TRUE;
}

// Destroys the sub-tool bar that is open, if any.
void DropSubToolBar(CMainFrame* f)
{
    if (CSubMenuBar* pBar = f->m_pSubToolBar) {
        f->m_pSubToolBar = nullptr;
        pBar->DestroyWindow(); // the bar frees itself
    }
}

} // namespace

CWnd* CMainFrame::PaletteOfCode(int nPaletteCode) const
{
    if (nPaletteCode == 0) {
        if (m_pToolsA)
            nPaletteCode = kAdvancedPalettes;
        else if (m_pToolsC)
            nPaletteCode = kCartoonPalette;
        else if (m_pToolsM || m_pToolsJ)
            nPaletteCode = kAdvancedPalettes;
        else
            return nullptr;
    }
    switch (nPaletteCode) {
    case kAdvancedPalettes:
        for (CToolsDlgBase* pPalette : {m_pToolsA, m_pToolsM, m_pToolsJ})
            if (pPalette)
                return pPalette;
        return nullptr;
    case kCartoonPalette: return m_pToolsC;
    case kBonesPalette: return m_pBonesTools;
    default: return nullptr;
    }
}

BOOL CMainFrame::CreateSubToolBar(UINT nBarId, UINT nBitmapId, const UINT* pCommands, int nCount,
                                  BOOL bTopRightTransparent)
{
    DropSubToolBar(this);
    auto* pBar = new CSubMenuBar(this);
    if (!pBar->CreateEx(this, TBSTYLE_FLAT, kSubToolBarStyle, CRect(0, 0, 0, 0), nBarId)) {
        delete pBar;
        return 0;
    }
    m_pSubToolBar = pBar;
    pBar->ShowWindow(SW_HIDE);
    pBar->SetCommands(pCommands, nCount);
    pBar->LoadTrueColorBitmap(m_nSubToolButtonSize, bTopRightTransparent, nBitmapId);
    // It only floats.
    pBar->EnableDocking(0);
    return 1;
}

BOOL CMainFrame::DestroySubToolBar(UINT nBarId)
{
    if (nBarId == 0 || nBarId == 1)
        return 0;
    DropSubToolBar(this);
    m_nSubToolBarId = 0;
    return 1;
}

BOOL CMainFrame::FloatSubToolBar(UINT nBarId, UINT nButtonId, int nPaletteCode)
{
    CRect rc;
    if (nBarId == 0 || !PaletteButtonRect(this, nPaletteCode, nButtonId, rc))
        return 0;
    if (!m_pSubToolBar || m_pSubToolBar->GetDlgCtrlID() != static_cast<int>(nBarId))
        return 1;
    FloatControlBar(m_pSubToolBar, CPoint(rc.right - 3, rc.top + static_cast<int>(rc.Height() * 0.5)),
                    CBRS_ALIGN_TOP);
    ShowControlBar(m_pSubToolBar, TRUE, FALSE);
    return 1;
}

BOOL CMainFrame::PopupSubToolMenu(UINT nMenuId, UINT nButtonId, int nPaletteCode)
{
    CRect rc;
    if (nMenuId == 0 || !PaletteButtonRect(this, nPaletteCode, nButtonId, rc))
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(nMenuId))
        return 0;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.right + 10, rc.bottom - 5, this);
    return 1;
}

namespace {

// The arrow and no tool while the group is offered.
void ResetToolForGroup(CMainFrame* f)
{
    f->m_nCurrentTool = 0;
    f->m_nCurrentOverlay = 0;
    f->m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
    f->PublishCanvasState();
}

void OfferGroup(CMainFrame* f, const Group& group)
{
    if (f->m_bPlaying)
        return;
    f->EndCurrentMode(0, 0);
    const CZivApp* pApp = QxGetZivApp();
    if (pApp && pApp->nIconSubmenu == 1) {
        if (!f->CreateSubToolBar(group.nBarId, group.nBitmapId, group.commands.data(),
                                 static_cast<int>(group.commands.size()), group.bTopRightTransparent))
            return;
        f->FloatSubToolBar(group.nBarId, group.nButtonId, 0);
        f->m_nSubToolBarId = static_cast<int>(group.nBarId);
        ResetToolForGroup(f);
    } else {
        // The menu's choice runs before the menu returns: the tool is reset
        // first, so that the chosen command finds the state it would find
        // after the menu.
        f->m_nSubToolBarId = 0;
        ResetToolForGroup(f);
        f->PopupSubToolMenu(group.nMenuId, group.nButtonId, 0);
    }
}

} // namespace

void CMainFrame::OnPaletteSelectPointButton()
{
    OfferGroup(this, kSelectPointGroup);
}

void CMainFrame::OnPaletteImportsButton()
{
    OfferGroup(this, kImportsGroup);
}

void CMainFrame::OnPaletteMakeSpriteButton()
{
    OfferGroup(this, kMakeSpriteGroup);
}

void CMainFrame::OnPaletteMakeButtonButton()
{
    OfferGroup(this, kMakeButtonGroup);
}

void CMainFrame::OnPaletteLibrariesButton()
{
    OfferGroup(this, kLibrariesGroup);
}
