// The window's answers to what the model asks of it (model/ModelHost.h): each
// goes to the document or the main window of the moment, and does nothing
// while neither exists.
#pragma once

#include "model/ModelHost.h"

class CZivModelHost : public CModelHost
{
public:
    // --- waiting events and progress
    int PumpMessages(BOOL bIdle) override;

    // --- panels and lists

    // --- canvas, overlays and play

    // --- editing state
    int SelectionScope() override;
    CGlyphHolder* CopyStateDrawing(const CGlyphHolder* pHolder) override;

    // --- text and fonts

    // --- scripts and export
};
