// The properties panel's content row of a content pane or a slide show
// (command 821): the content editor of the topmost selected pane, chosen by
// its version, or the slide dialog on a slide show's first slide; and the
// slider settings row (989).
#pragma once

#include "platform/WinTypes.h"

class CMainFrame;

constexpr UINT kCmdComponentContent = 821, kCmdSliderSettings = 989, kCmdSlideShowContent = 6006;

// A version-6 pane (no clip attached) gets its content file; a version-8
// pane of several pages its page list; otherwise the first page is edited
// (a new page is added to a pane that has none). The panel is refreshed and
// the document marked modified.
void QxRunContentCommand(CMainFrame& frame);

// The slider settings row (989): minimum, maximum and start value of the
// topmost selected slider, given after OK to every selected slider of the
// current key frame.
void QxRunSliderSettingsCommand(CMainFrame& frame);

// The slide show content row (6006): the list of the topmost selected slide
// show's slides. At the HTML5 levels the show then takes the size of its
// last slide's picture, and pictures of different sizes are told once.
void QxRunSlideShowContentCommand(CMainFrame& frame);
