// The Play pop-up's commands that play the movie outside the canvas:
// Play in Stand-Alone Player (the movie exported as "~player.swf" into the
// play folder and handed to the desktop's program for SWF files) and Play
// Portion of Movie > Absolute Frames... and Relative Frames... (the key
// frames outside the chosen interval left out of one Play in Web Browser).
#pragma once

#include "platform/String.h"

class CZivDoc;
class CZivMovie;

void QxPlayInStandAlonePlayer(CZivDoc& doc);
void QxPlayPortionAbsolute(CZivDoc& doc);
void QxPlayPortionRelative(CZivDoc& doc);

// The play folder: the document's play directory, or the run's preview
// folder when none is set.
CString QxPlayFolder(const CZivDoc& doc);
// "~player.swf" of the play folder.
CString QxStandAloneMoviePath(const CZivDoc& doc);
