// Commands the program carries out that have no control of their own yet.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

struct QxPendingCommand
{
    UINT nID;
    const char* pszMissing;
};

// Commands the program carries out that no control offers yet: no menu
// entry, key, button or panel row posts them. Each names the part of the
// program that will offer it. An entry leaves this table with the change
// that gives the command its control; the reachability test fails while an
// entry here is posted by some control, and while a handled command is
// neither posted nor listed here.
inline constexpr QxPendingCommand kUnofferedCommands[] = {
    // Imports and exports
    {839, "SWF import"},
};
// The table only shrinks: its length today.
inline constexpr size_t kUnofferedCommandsAtMost = 1;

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
inline const QxPendingCommand* QxFindUnofferedCommand(UINT nID)
{
    return QxPendingLookup::Find(kUnofferedCommands, nID);
}
