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

#include <initializer_list>

namespace {

constexpr UINT kAddDynamicText = 33063, kAddDivElement = 6229, kRepositionMovieFrame = 33078;
// Objects > Add Component: push button, check box, slider, list box, combo
// box, content pane, slide show, rich text editor, date chooser, colour
// picker, knob, window, menu, media player, spectrum analyser and tree.
constexpr UINT kAddPushButton = 792;
// The slide show and the media player offer their hints once their tool is
// current.
constexpr UINT kAddSlideShow = 33233, kAddMediaPlayer = 6084, kSlideShowHint = 6206, kMediaPlayerHint = 6207;
constexpr UINT kComponentTools[] = {kAddPushButton, 793,   33225, 794,   33224, 795,  33233, 33257,
                                    33256,          33258, 33259, 33265, 6191,  6084, 33253, 33264};
// The palettes' text and component buttons and the pictures the two tools
// put on them.
constexpr UINT kTextButton = 1465, kComponentButton = 1531;
constexpr int kTextFieldCell = 19, kDivCell = 83;
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;

// The first of the palettes that exists and whose button does not send the
// command yet takes the tool's picture and command.
void ShowOnPaletteButton(std::initializer_list<CToolsDlgBase*> palettes, UINT nButton, int nCell, UINT nID)
{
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

    // Objects > Add Component: the component tools built so far. The push
    // button is not offered at the HTML5 levels.
    for (const UINT nID : kComponentTools) {
        MapCommand(nID, [this, nID] {
            if (m_bPlaying || m_bBonesMode || IsEditingButtonMovie())
                return;
            if (nID == kAddPushButton && QxAtHtml5Level()) {
                AfxMessageBox("not working yet");
                return;
            }
            EndCurrentMode(1, 1);
            MakeBoxToolCurrent(this, nID);
            if ((nID == kAddSlideShow || nID == kAddMediaPlayer) && OffersHints())
                PostMessage(WM_COMMAND, nID == kAddSlideShow ? kSlideShowHint : kMediaPlayerHint, 0);
        });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying && !m_bBonesMode && !IsEditingButtonMovie());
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
