// The drawers of the tool palettes: a button that stands for a group of
// commands (imports, movie clips, buttons, libraries, shape or bones points,
// standard shapes, components, widgets, freehand, transforms, effects, point
// by point, text) offers the group beside itself, as a small floating tool bar (the
// sub-tool bar, preference "nIconSubmenu" 1) or as a pop-up menu. The
// group's commands then arrive as ordinary commands. There is at most one
// sub-tool bar; ending the current canvas mode removes it.
#include "app/MainFrame.h"

#include "app/SkillLevel.h"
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

// A group: its button, its bar with the bar's pictures, its commands and its
// menu; the two HTML5 levels may offer other commands with other pictures in
// another menu. How the group's button leaves the canvas: the five first
// groups end the canvas mode with neither option and show the empty option
// page (all but the points group); the eight others end it with both, show
// the empty page as marked, and the first four of them leave point mode.
enum class BlankPage { Never, Always, UnlessBones };
struct Group
{
    UINT nButtonId;
    UINT nBarId;
    UINT nBitmapId;
    BOOL bTopRightTransparent;
    std::vector<UINT> commands;
    UINT nMenuId;
    std::vector<UINT> html5Commands;
    UINT nHtml5BitmapId;
    UINT nHtml5MenuId;
    BOOL bEndBoth;
    BlankPage blankPage;
    BOOL bEndPointMode;
};

const Group kSelectPointGroup = {1460, 672, 4313, FALSE, {677, 678}, 6246, {}, 0, 0, FALSE, BlankPage::Never, FALSE};
const Group kImportsGroup = {1461, 649, 487, TRUE, {32979, 6176, 635, 33195, 32978, 6177}, 6237, {}, 0, 0,
                             FALSE, BlankPage::Always, FALSE};
const Group kMakeSpriteGroup = {1487, 706, 4345, FALSE, {33082, 33081}, 6240, {}, 0, 0,
                                FALSE, BlankPage::Always, FALSE};
const Group kMakeButtonGroup = {1912, 961, 4639, FALSE, {33221, 33222}, 6238, {}, 0, 0,
                                FALSE, BlankPage::Always, FALSE};
const Group kLibrariesGroup = {1486, 707, 4342, FALSE, {33117, 33066, 33110, 33085, 32951}, 6234, {}, 0, 0,
                               FALSE, BlankPage::Always, FALSE};
const Group kShapeGroup = {1462, 143, 119, FALSE, {287, 32779, 32780, 32775, 32997, 945, 946}, 6243, {}, 0, 0,
                           TRUE, BlankPage::Never, TRUE};
const Group kComponentGroup = {1531, 798, 4533, TRUE,
                               {6084, 33233, 795, 794, 6191, 33264, 33224, 792, 793, 33225, 33258, 33256, 33259,
                                33257, 33253},
                               6231, {33233, 6084, 6229}, 4838, 6232, TRUE, BlankPage::Never, TRUE};
const Group kJQueryWidgetGroup = {30182, 6223, 4839, TRUE, {33320, 33328, 33321, 33325, 33311, 33323, 33324, 33322},
                                  6233, {}, 0, 0, TRUE, BlankPage::Never, TRUE};
const Group kFreehandGroup = {1466, 642, 477, FALSE, {640, 641}, 6236, {}, 0, 0, TRUE, BlankPage::Never, TRUE};
const Group kTransformGroup = {1468, 138, 165, FALSE, {4147, 4148, 32811, 32812, 32840, 146, 32878}, 6242, {}, 0, 0,
                               TRUE, BlankPage::UnlessBones, FALSE};
const Group kEffectGroup = {1936, 987, 4648, FALSE, {731, 637, 730, 33223, 33227, 33261, 993, 32981}, 6244,
                            {33306, 33333, 731, 637, 730, 32981}, 4823, 6245, TRUE, BlankPage::UnlessBones, FALSE};
const Group kPointByPointGroup = {1471, 157, 183, FALSE, {32781, 32783}, 6241, {}, 0, 0,
                                  TRUE, BlankPage::Never, FALSE};
const Group kTextGroup = {1465, 661, 4291, FALSE, {136, 33063}, 6235, {}, 0, 0, TRUE, BlankPage::Always, FALSE};

const Group* const kGroups[] = {&kSelectPointGroup, &kImportsGroup,   &kMakeSpriteGroup, &kMakeButtonGroup,
                                &kLibrariesGroup,   &kShapeGroup,     &kComponentGroup,  &kJQueryWidgetGroup,
                                &kFreehandGroup,    &kTransformGroup, &kEffectGroup,     &kPointByPointGroup,
                                &kTextGroup};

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
    pBar->LoadTrueColorImages(m_nSubToolButtonSize, bTopRightTransparent, nBitmapId);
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
    // The option pages show nothing while such a group is offered.
    const bool bBlank = group.blankPage == BlankPage::Always ||
                        (group.blankPage == BlankPage::UnlessBones && !f->m_bBonesMode);
    if (bBlank)
        QxShowPaletteOptionPage(f, CToolsDlgBase::kBlankPage);
    f->EndCurrentMode(group.bEndBoth, group.bEndBoth);
    if (group.bEndPointMode)
        f->m_bPointMode = 0;
    const bool bHtml5 = QxAtHtml5Level() && group.nHtml5MenuId != 0;
    const std::vector<UINT>& commands = bHtml5 ? group.html5Commands : group.commands;
    const UINT nMenuId = bHtml5 ? group.nHtml5MenuId : group.nMenuId;
    const UINT nBitmapId = bHtml5 ? group.nHtml5BitmapId : group.nBitmapId;
    // In bones mode the transforms open beside the bones palette's button.
    const int nPaletteCode = &group == &kTransformGroup && f->m_bBonesMode ? 552 : 0;
    const CZivApp* pApp = QxGetZivApp();
    if (pApp && pApp->nIconSubmenu == 1) {
        if (!f->CreateSubToolBar(group.nBarId, nBitmapId, commands.data(), static_cast<int>(commands.size()),
                                 group.bTopRightTransparent))
            return;
        f->FloatSubToolBar(group.nBarId, group.nButtonId, nPaletteCode);
        f->m_nSubToolBarId = static_cast<int>(group.nBarId);
        ResetToolForGroup(f);
    } else {
        // The menu's choice runs before the menu returns: the tool is reset
        // first, so that the chosen command finds the state it would find
        // after the menu.
        f->m_nSubToolBarId = 0;
        ResetToolForGroup(f);
        f->PopupSubToolMenu(nMenuId, group.nButtonId, nPaletteCode);
    }
}

} // namespace

std::vector<UINT> CMainFrame::DrawerCommandsOf(UINT nButtonId, BOOL bHtml5)
{
    for (const Group* pGroup : kGroups)
        if (pGroup->nButtonId == nButtonId)
            return bHtml5 && pGroup->nHtml5MenuId != 0 ? pGroup->html5Commands : pGroup->commands;
    return {};
}

void CMainFrame::OpenSelectPointDrawer() { OfferGroup(this, kSelectPointGroup); }
void CMainFrame::OpenImportDrawer() { OfferGroup(this, kImportsGroup); }
void CMainFrame::OpenMovieClipDrawer() { OfferGroup(this, kMakeSpriteGroup); }
void CMainFrame::OpenButtonDrawer() { OfferGroup(this, kMakeButtonGroup); }
void CMainFrame::OpenLibraryDrawer() { OfferGroup(this, kLibrariesGroup); }
void CMainFrame::OpenShapeDrawer() { OfferGroup(this, kShapeGroup); }
void CMainFrame::OpenComponentDrawer() { OfferGroup(this, kComponentGroup); }
void CMainFrame::OpenJQueryWidgetDrawer() { OfferGroup(this, kJQueryWidgetGroup); }
void CMainFrame::OpenFreehandDrawer() { OfferGroup(this, kFreehandGroup); }
void CMainFrame::OpenTransformDrawer() { OfferGroup(this, kTransformGroup); }
void CMainFrame::OpenEffectDrawer() { OfferGroup(this, kEffectGroup); }
void CMainFrame::OpenPointByPointDrawer() { OfferGroup(this, kPointByPointGroup); }
void CMainFrame::OpenTextDrawer() { OfferGroup(this, kTextGroup); }

// The group buttons' operations by their earlier names.
void CMainFrame::OnPaletteSelectPointButton() { OpenSelectPointDrawer(); }
void CMainFrame::OnPaletteImportsButton() { OpenImportDrawer(); }
void CMainFrame::OnPaletteMakeSpriteButton() { OpenMovieClipDrawer(); }
void CMainFrame::OnPaletteMakeButtonButton() { OpenButtonDrawer(); }
void CMainFrame::OnPaletteLibrariesButton() { OpenLibraryDrawer(); }

void CMainFrame::SetBitmapBackgroundToStoredColor(CBitmap* pBitmap, int nCorner) const
{
    ReplaceCornerColor(pBitmap, m_crFrameTint, nCorner);
}
