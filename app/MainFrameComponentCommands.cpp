// CMainFrame: the commands of the components: their skins, contents, media
// players, menu and tree items and scroll bars, File > Import, and the
// settings rows of the selected components in the properties panel.
#include "app/MainFrame.h"

#include "components/dialogs/ComponentRowCommands.h"
#include "components/dialogs/ComponentSkinCommands.h"
#include "components/dialogs/ContentCommands.h"
#include "components/dialogs/ContentEditors.h"
#include "components/dialogs/MediaPlayerDlgs.h"
#include "components/dialogs/MenuImportDlg.h"
#include "components/dialogs/ScrollBarSpecDlg.h"

void CMainFrame::MapComponentCommands()
{
    // The ActionScript 3 component skins: the skin row and the movie-wide dialog.
    MapCommand(kCmdComponentSkin, [this] { QxRunComponentSkinCommand(*this); });
    MapCommand(kCmdScrollBarSkin, [this] { QxRunScrollBarSkinCommand(*this); });
    MapCommand(kCmdChangeComponentSkins, [this] { QxRunChangeSkinsCommand(*this); });
    MapUpdate(kCmdChangeComponentSkins, [this](CCmdUI* pCmdUI) { QxUpdateChangeSkinsCommand(*this, pCmdUI); });
    // The content of the content pane, from its properties panel row.
    MapCommand(kCmdComponentContent, [this] { QxRunContentCommand(*this); });
    MapCommand(kCmdSliderSettings, [this] { QxRunSliderSettingsCommand(*this); });
    MapCommand(kCmdSlideShowContent, [this] { QxRunSlideShowContentCommand(*this); });
    // The playlist and the skin colours of a media player, from its rows.
    MapCommand(kCmdMediaPlaylist, [this] { QxRunMediaPlaylistCommand(*this); });
    MapCommand(kCmdMediaPlayerColors, [this] { QxRunMediaPlayerColorsCommand(*this); });
    // The items of menus and trees, from their properties panel rows.
    MapCommand(kCmdMenuItems, [this] { QxRunMenuItemsCommand(*this); });
    MapCommand(kCmdTreeItems, [this] { QxRunTreeItemsCommand(*this); });
    // File > Import...: the chooser of the kind of file.
    MapCommand(kCmdFileImport, [this] { QxRunFileImportCommand(*this); });
    MapUpdate(kCmdFileImport, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying && !m_bBonesMode); });
    // The scroll bar details of a text field, from its properties panel row.
    MapCommand(kCmdScrollBarSpecs, [this] { QxRunScrollBarSpecCommand(*this); });
}

void CMainFrame::MapComponentRowCommands()
{
    // The settings of the selected components, from their properties rows.
    for (const QxCommandEntry& entry : QxComponentRowCommands(this))
        MapCommand(entry.nID, entry.run);
}
