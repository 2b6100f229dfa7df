// The menu commands and keys that run one edit of the selection: Transforms
// > Center, Flip Horizontally and Vertically, Rotate Left and Right 90° and
// Objects > Select Same Color. Each but the last runs its edit the same way: nothing while a movie
// plays; the pending canvas mode ends and the overlay is dropped; then the
// edit runs on the current key frame and the key frames of the scope.
#include "app/MainFrame.h"
#include "tools/GlobalOps.h"

#include <memory>

namespace {

constexpr UINT kFlipHoriz = 32811, kFlipVert = 32812, kRotateLeft90 = 32813, kRotateRight90 = 32814,
               kCenter = 33002;
constexpr UINT kSelectSameColor = 32929;

// nToolId: the flips stay the current tool of the palette that offers them
// (they have no canvas tool of their own); 0 keeps the current tool.
template <class Edit> void RunEdit(CMainFrame* pFrame, UINT nToolId = 0)
{
    if (pFrame->m_bPlaying)
        return;
    pFrame->EndCurrentMode(1, 1);
    if (nToolId != 0) {
        // The palette's transform button shows the flip used last.
        pFrame->ShowTransformOnPalette(nToolId == kFlipHoriz ? 26 : 27, nToolId);
        pFrame->m_nCurrentTool = static_cast<int>(nToolId);
    }
    pFrame->m_nCurrentOverlay = 0;
    Edit edit(pFrame);
    edit.Execute();
    pFrame->UpdateSelectionState();
    pFrame->RefreshPropertiesPanel();
}

} // namespace

void CMainFrame::MapEditOpCommands()
{
    // Flips and quarter turns work on selected objects or selected points.
    const auto flipRule = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable((m_bObjectsSelected || m_bPointsSelected) && !m_bPlaying);
    };
    // Centring moves whole objects of the main timeline.
    const auto objectRule = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_bObjectsSelected && !m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    };
    const auto map = [this](UINT nID, std::function<void()> run, const std::function<void(CCmdUI*)>& rule) {
        MapCommand(nID, std::move(run));
        MapUpdate(nID, rule);
    };
    map(kFlipHoriz, [this] { RunEdit<CGlobalFlipHoriz>(this, kFlipHoriz); }, flipRule);
    map(kFlipVert, [this] { RunEdit<CGlobalFlipVert>(this, kFlipVert); }, flipRule);
    map(kRotateLeft90, [this] { RunEdit<CGlobalRotateLeft90>(this); }, flipRule);
    map(kRotateRight90, [this] { RunEdit<CGlobalRotateRight90>(this); }, flipRule);
    map(kCenter, [this] { RunEdit<CGlobalCenter>(this); }, objectRule);
    // Objects > Select Same Color keeps the fill dialogs, the overlay's
    // handles and point editing open; it records no undo step.
    map(
        kSelectSameColor,
        [this] {
            if (m_bPlaying)
                return;
            EndCurrentMode(0, 0);
            m_nCurrentOverlay = 0;
            m_hCurrentCursor = LoadStandardCursor(IDC_ARROW);
            CGlobalSelectSameColor edit(this);
            edit.Execute();
            UpdateSelectionState();
            RefreshObjectList(1);
            RefreshMovieOverview(1);
        },
        objectRule);
}
