// The document's commands of the animation libraries and of another
// project's insertion: File > Insert from Animation Libraries > Clip Art...,
// Buttons..., Animated Clip Art..., Web Interfaces... and File > Insert
// Quillaxon Movie...
#include "app/ZivDoc.h"

#include "app/InsertZivFileDlg.h"
#include "app/LibraryGalleries.h"
#include "app/WebInterfacesDlg.h"
#include "common/Globals.h"

namespace {

constexpr UINT kCmdClipArt = 33066;
constexpr UINT kCmdButtons = 33085;
constexpr UINT kCmdWebInterfaces = 33117;
constexpr UINT kCmdInsertInterface = 777;
constexpr UINT kCmdInsertMovie = 32890;
constexpr UINT kCmdAnimatedArt = 33110;

// Open while no button state is edited and no bones are made.
void UpdateLibraryCommand(CZivDoc&, CCmdUI* pCmdUI)
{
    const QxMainWindowState& mw = QxMainWindow();
    pCmdUI->Enable(!mw.bEditingButtonMovie && !mw.bBonesMode);
}

} // namespace

void CZivDoc::MapLibraryInsertCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdClipArt, [](CZivDoc& doc) { QxRunLibraryGallery(doc, FALSE); });
    map.MapUpdate(kCmdClipArt, UpdateLibraryCommand);
    map.MapCommand(kCmdButtons, [](CZivDoc& doc) { QxRunLibraryGallery(doc, TRUE); });
    map.MapUpdate(kCmdButtons, UpdateLibraryCommand);
    map.MapCommand(kCmdWebInterfaces, QxRunWebInterfaces);
    map.MapUpdate(kCmdWebInterfaces, UpdateLibraryCommand);
    map.MapCommand(kCmdInsertInterface, QxInsertWebInterface);
    map.MapCommand(kCmdInsertMovie, [](CZivDoc& doc) { QxRunInsertMovie(doc, FALSE); });
    map.MapUpdate(kCmdInsertMovie, [](CZivDoc&, CCmdUI* pCmdUI) { pCmdUI->Enable(!QxMainWindow().bBonesMode); });
    map.MapCommand(kCmdAnimatedArt, [](CZivDoc& doc) { QxRunInsertMovie(doc, TRUE); });
    map.MapUpdate(kCmdAnimatedArt, UpdateLibraryCommand);
}
