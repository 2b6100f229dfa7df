// Play on a sound dialog for a sound the program cannot play itself (an MP3
// file): a movie of one frame, 200 x 100 pixels on white at 16 frames a
// second, that defines the sound and starts it once, is written as
// "~player.swf" (version 5) with its page "~test.html" into the preview
// folder and shown by the Play preference: in the desktop's browser, or in
// the program's "Play" window.
#pragma once

class CSwfSound;
class CZivDoc;

void QxPlaySoundInTestPage(CZivDoc& doc, CSwfSound& sound);
