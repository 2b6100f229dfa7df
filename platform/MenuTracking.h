// Flags of CMenu::TrackPopupMenu for a popup that answers its choice
// instead of sending it: with TPM_NONOTIFY the window is told nothing (no
// update handlers, no command) and with TPM_RETURNCMD TrackPopupMenu answers
// the chosen entry's command id (0 for none).
#pragma once

#include "platform/Menu.h"

constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
