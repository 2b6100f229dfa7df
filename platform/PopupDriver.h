// Tests: a driver that takes the user's place while a popup menu tracks
// (CMenu::TrackPopupMenu), as CDialog::SetModalDriver does for modal
// dialogs, so that no test waits on a popup. The driver gets the popup with
// its entries brought up to date by the window's update handlers and
// placed where it would have opened (its pos()), and chooses an entry the
// way the user does (by triggering it) or none. An empty driver restores
// the real popup.
#pragma once

#include <functional>

class CMenu;

void QxSetPopupDriver(std::function<void(CMenu&)> driver);
