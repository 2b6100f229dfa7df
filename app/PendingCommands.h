// Commands that the menus, keys, bars and palettes already offer but that
// the program does not carry out yet, each with what is missing. No handler
// takes them, so their menu entries, keys and buttons stay disabled. An
// entry leaves this table with the change that adds its handler: the
// command tests fail while an entry here has a handler, and while a menu
// entry or button has neither a handler nor an entry here.
#pragma once

#include "platform/WinTypes.h"

struct QxPendingCommand
{
    UINT nID;
    const char* pszMissing;
};

inline constexpr QxPendingCommand kPendingCommands[] = {
    // File
    {32979, "image import"},
    {635, "SWF import"},
    {32978, "vector graphic import"},
    {33270, "HTML5 export"},
    // Edit
    // Views and panels
    // The timeline's effects page: the effect editors
    {33308, "the CSS3 animation editor"},
    {33234, "the 3D effect editor"},
    // The timeline's actions and sounds page: the script action editor
    {587, "the ActionScript action editor"},
    // Widgets
    {33311, "the widget tools"},
    {33320, "the widget tools"},
    {33321, "the widget tools"},
    {33322, "the widget tools"},
    {33323, "the widget tools"},
    {33324, "the widget tools"},
    {33325, "the widget tools"},
    {33328, "the widget tools"},
    // Objects
    // The Movie pop-ups of the canvas and the Movie Overview
    {33070, "the movie dependencies list"},
    // Effects
    // Options: zoom and pan tools, rendering and drawing settings
    // Help
    // Navigation and single-step bars
    {116, "converting a tween frame to a key frame"},
    // The Play pop-up of the navigation and pages bars
    {33269, "playing in a web browser"},
    {33185, "playing a portion of the movie"},
    {33274, "playing a portion of the movie"},
    {4241, "the stand-alone player"},
    // The libraries pop-up of the basic palette
    {33117, "the web interfaces library"},
    {33066, "the clip art library"},
    {33110, "the animated clip art library"},
    {33085, "the buttons library"},
    // The Export for Web pop-up of the lists bar
    {33339, "the animated GIF export"},
    {33337, "the animated GIF export"},
    {33303, "the video export"},
    {33273, "HTML5 export"},
    {33216, "adding the movie to a web page"},
    {33149, "adding the movie to a web page"},
    {33294, "integrating with a web page editor"},
    {33268, "HTML5 export"},
    {33293, "listing the files to upload"},
};

// The entry of a command, or null.
inline const QxPendingCommand* QxFindPendingCommand(UINT nID)
{
    for (const QxPendingCommand& entry : kPendingCommands)
        if (entry.nID == nID)
            return &entry;
    return nullptr;
}
