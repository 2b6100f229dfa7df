// CMainFrame: the tools of the palette, the overlays and the list models,
// made once when the window is created.
#include "app/MainFrame.h"

#include "app/ListWindowDlgs.h"
#include "tools/DrawTool.h"
#include "tools/Overlay.h"
#include "tools/ToolCatalogue.h"

#include <iterator>

namespace {

// The list models, by the command id of the window they feed.
constexpr UINT kListIds[] = {
    4144,  // CShapeList: List of Objects
    4145,  // CFrameList: List of Key Frames
    33208, // CSceneList: List of Scenes
    33150, // CMovieList: Movie Overview
    30100, // CScriptList: the scripts list
    6194,  // CTreeComponentList: the components list
    33317, // CPageList: List of Pages
};
static_assert(std::size(kListIds) == 7);

} // namespace

void CMainFrame::CreateTools()
{
    for (const QxToolEntry& entry : QxToolCatalogue())
        m_Tools.Add(entry.pfnMake(entry.nID, this));
    for (const QxOverlayEntry& entry : QxOverlayCatalogue())
        m_Overlays.Add(entry.pfnMake(entry.nID, this));
    for (UINT nID : kListIds)
        m_ListWindows.Add(QxMakeListModel(nID, this));
}
