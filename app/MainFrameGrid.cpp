// Options > Grid and Options > Snap to Grid: the square grid drawn over the
// canvas and whether new and moved points snap to it. The commands set the
// main window's grid members and repaint the canvas; the key frame's paint
// draws the grid and the tools snap to it from the state the main window
// publishes.
#include "app/MainFrame.h"

namespace {

constexpr UINT kSnapToGrid = 33004, kNoGrid = 32966;

// The pixel grids of the Grid menu.
struct GridChoice
{
    UINT nID;
    int nSize;
};
constexpr GridChoice kGrids[] = {{32969, 6}, {33187, 10}, {32970, 12}, {32968, 18}, {32971, 24}};

} // namespace

void CMainFrame::MapGridCommands()
{
    MapCommand(kSnapToGrid, [this] {
        m_bSnapToGrid = !m_bSnapToGrid;
        PublishCanvasState();
    });
    MapUpdate(kSnapToGrid, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && m_nGridSize >= 1);
        pCmdUI->SetCheck(m_bSnapToGrid ? 1 : 0);
    });

    MapCommand(kNoGrid, [this] {
        m_bGrid = 0;
        m_bSnapToGrid = 0;
        m_nGridSize = 0;
        PublishCanvasState();
        InvalidateView(TRUE);
    });
    MapUpdate(kNoGrid, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying);
        pCmdUI->SetCheck(m_nGridSize == 0 ? 1 : 0);
    });

    for (const GridChoice& grid : kGrids) {
        const int nSize = grid.nSize;
        // The snap setting stays as it was.
        MapCommand(grid.nID, [this, nSize] {
            m_bGrid = 1;
            m_nGridSize = nSize;
            PublishCanvasState();
            InvalidateView(TRUE);
        });
        MapUpdate(grid.nID, [this, nSize](CCmdUI* pCmdUI) {
            pCmdUI->Enable(!m_bPlaying);
            pCmdUI->SetCheck(m_nGridSize == nSize ? 1 : 0);
        });
    }
}
