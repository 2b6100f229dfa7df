// Commands that the menus, keys, bars and palettes already offer but that
// the program does not carry out yet, each with what is missing. No handler
// takes them, so their menu entries, keys and buttons stay disabled. An
// entry leaves this table with the change that adds its handler: the
// command tests fail while an entry here has a handler, and while a menu
// entry or button has neither a handler nor an entry here.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

struct QxPendingCommand
{
    UINT nID;
    const char* pszMissing;
};

inline constexpr QxPendingCommand kPendingCommands[] = {
    // File
    // Edit
    // Views and panels
    // The timeline's effects page: the effect editors
    {33308, "the CSS3 animation editor"},
    {33234, "the 3D effect editor"},
    // The timeline's actions and sounds page: the script action editor
    {587, "the ActionScript action editor"},
    // Widgets
    // Objects
    // The Movie pop-ups of the canvas and the Movie Overview
    // Effects
    // Options: zoom and pan tools, rendering and drawing settings
    // Help
    // Navigation and single-step bars
    // The libraries pop-up of the basic palette
    // The Export for Web pop-up of the lists bar
};

// Commands the program carries out that no control offers yet: no menu
// entry, key, button or panel row posts them. Each names the part of the
// program that will offer it. An entry leaves this table with the change
// that gives the command its control; the reachability test fails while an
// entry here is posted by some control, and while a handled command is
// neither posted nor listed here.
inline constexpr QxPendingCommand kUnofferedCommands[] = {
    // Effects: the quick effects and the motion scripts
    {33023, "the quick effects menu"},
    {33024, "the quick effects menu"},
    {33025, "the quick effects menu"},
    {33026, "the quick effects menu"},
    {33027, "the quick effects menu"},
    {33028, "the quick effects menu"},
    {33029, "the quick effects menu"},
    {33030, "the quick effects menu"},
    {33043, "the quick effects menu"},
    {33044, "the quick effects menu"},
    {33045, "the quick effects menu"},
    {33047, "the quick effects menu"},
    {33048, "the quick effects menu"},
    {33051, "the quick effects menu"},
    {33086, "the quick effects menu"},
    {33087, "the quick effects menu"},
    {33088, "the quick effects menu"},
    {33090, "the quick effects menu"},
    {33091, "the quick effects menu"},
    {33094, "the quick effects menu"},
    {33098, "the quick effects menu"},
    {33099, "the quick effects menu"},
    {33100, "the quick effects menu"},
    {33106, "the quick effects menu"},
    {33107, "the quick effects menu"},
    {33108, "the quick effects menu"},
    {33119, "the quick effects menu"},
    {33120, "the quick effects menu"},
    {33121, "the quick effects menu"},
    // Imports and exports
    {839, "SWF import"},
    {33343, "integrating with a web page editor"},
};
// The table only shrinks: its length today.
inline constexpr size_t kUnofferedCommandsAtMost = 31;

namespace QxPendingLookup {
template <size_t N>
const QxPendingCommand* Find(const QxPendingCommand (&table)[N], UINT nID)
{
    for (const QxPendingCommand& entry : table)
        if (entry.nID == nID)
            return &entry;
    return nullptr;
}
} // namespace QxPendingLookup

// The entry of a command, or null.
inline const QxPendingCommand* QxFindPendingCommand(UINT nID)
{
    return QxPendingLookup::Find(kPendingCommands, nID);
}
inline const QxPendingCommand* QxFindUnofferedCommand(UINT nID)
{
    return QxPendingLookup::Find(kUnofferedCommands, nID);
}
