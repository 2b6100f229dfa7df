// Objects > Add jQuery Mobile Widget and the widgets palette: the button,
// list view, check box, radio button, text input and control group make
// their canvas tool current; Toolbar and Navbar place a bar across the top
// of the stage at once, through a tool made for that one placement.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "platform/Cursor.h"
#include "tools/JQueryWidgetTools.h"

namespace {

constexpr UINT kWidgetTools[] = {33311, 33321, 33323, 33324, 33322, 33325};
constexpr UINT kAddToolbar = 33320, kAddNavbar = 33328;
// The cursor of the box-dragging tools.
constexpr UINT kBoxCursor = 377;

} // namespace

void CMainFrame::MapJQueryWidgetCommands()
{
    for (const UINT nID : kWidgetTools) {
        MapCommand(nID, [this, nID] {
            if (!CanAddJQueryWidget() || IsEditingButtonMovie())
                return;
            EndCurrentMode(1, 1);
            m_nCurrentTool = static_cast<int>(nID);
            m_nCurrentOverlay = 0;
            HCURSOR hCursor = AfxLoadCursor(kBoxCursor);
            m_hCurrentCursor = hCursor ? hCursor : LoadStandardCursor(IDC_CROSS);
            m_bPointMode = 0;
            PublishCanvasState();
        });
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
    }
    MapCommand(kAddToolbar, [this] {
        if (!CanAddJQueryWidget() || IsEditingButtonMovie())
            return;
        EndCurrentMode(1, 1);
        DrawJQueryToolbar(kAddToolbar, this).AddAtTop();
    });
    MapCommand(kAddNavbar, [this] {
        if (!CanAddJQueryWidget() || IsEditingButtonMovie())
            return;
        EndCurrentMode(1, 1);
        DrawJQueryNavbar(kAddNavbar, this).AddAtTop();
    });
    for (const UINT nID : {kAddToolbar, kAddNavbar})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddJQueryWidget() && !IsEditingButtonMovie()); });
}
