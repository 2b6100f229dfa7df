// The commands that make a box-dragging or one-shot canvas tool current:
// Objects > Add Text > Add Dynamic Text (the text field tool), Objects > Add
// Component > Div Element with Custom Html (the div tool) and Options >
// Reposition Movie Frame... (the movie-frame drag), and the component tools
// of Objects > Add Component.
#include "app/MainFrame.h"

#include "app/SkillLevel.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "tools/AuditTrail.h"
#include "tools/DrawTool.h"

#include <vector>

namespace {

constexpr UINT kAddDynamicText = 33063, kAddDivElement = 6229, kRepositionMovieFrame = 33078;
// Objects > Add Component: each tool with the picture it puts on the
// palettes' component button, the palettes that show it (A, C: the
// advanced and cartoon palettes; J, M: the two HTML5 palettes too),
// whether it exists only in ActionScript 3 movies and whether it is
// offered at the HTML5 levels.
constexpr UINT kAddPushButton = 792, kAddSlideShow = 33233, kAddMediaPlayer = 6084;
constexpr UINT kSlideShowHint = 6206, kMediaPlayerHint = 6207;
struct ComponentTool
{
    UINT nID;
    int nCell;
    bool bHtml5Palettes;   // on J and M as well as on A and C
    bool bAS3Only;
    bool bAtHtml5Levels;   // offered at the HTML5 levels
};
constexpr ComponentTool kComponentTools[] = {
    {793, 49, false, false, false},   {33225, 53, false, false, false}, {794, 50, false, false, false},
    {33224, 51, false, false, false}, {kAddPushButton, 48, false, false, true},
    {795, 52, false, false, false},   {kAddSlideShow, 60, true, false, true},
    {kAddMediaPlayer, 61, true, false, true},
    // The ActionScript 3 components; the window has the tree's picture.
    {33253, 69, false, true, false},  {33257, 68, false, true, false}, {33256, 66, false, true, false},
    {33258, 65, false, true, false},  {33259, 67, false, true, false}, {6191, 73, false, true, false},
    {33264, 74, false, true, false},  {33265, 74, false, true, false},
};
// The palettes' text and component buttons and the pictures the two tools
// put on them.
constexpr UINT kTextButton = 1465, kComponentButton = 1531;
constexpr int kTextFieldCell = 19, kDivCell = 83;
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;

// The palette button shows the tool chosen last: the first of the palettes
// that has the button takes the tool's pressed picture, the first whose
// button does not send the command yet its picture and command.
void ShowOnPaletteButton(const std::vector<CToolsDlgBase*>& palettes, UINT nButton, int nCell, UINT nID)
{
    for (CToolsDlgBase* pPalette : palettes)
        if (pPalette && pPalette->GetButton(nButton)) {
            pPalette->SetButtonPressedImage(nButton, nCell);
            break;
        }
    for (CToolsDlgBase* pPalette : palettes) {
        if (!pPalette || !pPalette->GetButton(nButton) || pPalette->GetButtonCommand(nButton) == nID)
            continue;
        pPalette->SetButtonImage(nButton, nCell, nID);
        return;
    }
}

void MakeBoxToolCurrent(CMainFrame* f, UINT nID)
{
    f->m_nCurrentTool = static_cast<int>(nID);
    f->m_nCurrentOverlay = 0;
    HCURSOR hCursor = AfxLoadCursor(kBoxCursor);
    f->m_hCurrentCursor = hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
    f->m_bPointMode = 0;
    f->PublishCanvasState();
}

} // namespace

BOOL CMainFrame::PlaceComponentByTool(UINT nToolId)
{
    CDrawTool* pTool = nToolId ? FindTool(nToolId) : nullptr;
    if (!pTool)
        return FALSE;
    pTool->AddAtDefaultSize();
    return TRUE;
}

void CMainFrame::MapBoxToolCommands()
{
    MapCommand(kAddDynamicText, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        ShowOnPaletteButton({m_pToolsA, m_pToolsC, m_pToolsM}, kTextButton, kTextFieldCell, kAddDynamicText);
        MakeBoxToolCurrent(this, kAddDynamicText);
    });
    MapUpdate(kAddDynamicText, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });

    MapCommand(kAddDivElement, [this] {
        if (m_bPlaying || IsEditingButtonMovie() || m_bBonesMode)
            return;
        EndCurrentMode(1, 1);
        ShowOnPaletteButton({m_pToolsM, m_pToolsJ}, kComponentButton, kDivCell, kAddDivElement);
        MakeBoxToolCurrent(this, kAddDivElement);
    });
    MapUpdate(kAddDivElement, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !m_bBonesMode && !IsEditingButtonMovie() && QxAtHtml5Level());
    });

    // Objects > Add Component. The push button is not working yet at the
    // HTML5 levels; the ActionScript 3 components turn the movie into an
    // ActionScript 3 movie first, when the author agrees.
    for (const ComponentTool& tool : kComponentTools) {
        MapCommand(tool.nID, [this, tool] {
            if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
                return;
            EndCurrentMode(1, 1);
            if (tool.nID == kAddPushButton && QxAtHtml5Level()) {
                AfxMessageBox("not working yet");
                return;
            }
            if (tool.bAS3Only && !EnsureAS3Movie())
                return;
            std::vector<CToolsDlgBase*> palettes = {m_pToolsA, m_pToolsC};
            if (tool.bHtml5Palettes)
                palettes.insert(palettes.end(), {m_pToolsJ, m_pToolsM});
            ShowOnPaletteButton(palettes, kComponentButton, tool.nCell, tool.nID);
            MakeBoxToolCurrent(this, tool.nID);
            if ((tool.nID == kAddSlideShow || tool.nID == kAddMediaPlayer) && OffersHints())
                PostMessage(WM_COMMAND, tool.nID == kAddSlideShow ? kSlideShowHint : kMediaPlayerHint, 0);
        });
        MapUpdate(tool.nID, [this, tool](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !m_bBonesMode && !IsEditingButtonMovie() &&
                           (tool.bAtHtml5Levels || !QxAtHtml5Level()));
        });
    }

    MapCommand(kRepositionMovieFrame, [this] {
        if (m_bPlaying)
            return;
        EndCurrentMode(1, 1);
        m_nCurrentTool = static_cast<int>(kRepositionMovieFrame);
        m_nCurrentOverlay = 0;
        m_hCurrentCursor = LoadStandardCursor(IDC_SIZEALL);
        m_bPointMode = 0;
        PublishCanvasState();
        if (CZivDoc* pDoc = GetDocument()) {
            pDoc->SetModifiedFlag(TRUE);
            pDoc->m_AuditTrail.AddUserAction("Drag movie frame");
        }
    });
    MapUpdate(kRepositionMovieFrame, [this](CCmdUI* pCmdUI) {
        CZivDoc* pDoc = GetDocument();
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode && pDoc &&
                       pDoc->GetCurrentMovie() == pDoc->GetMainMovie());
    });
}
