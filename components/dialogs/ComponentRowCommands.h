// The commands that the rows of the components' properties pages post to
// the main window to change a setting of the selected components: the
// rendering style, the style colours (through the colour pickers), the
// border, drop shadow, scroll bar hiding, pages, orientation and selection
// switches, the slide show's and the media player's play settings and
// typed values, the analyser's switches and the menu's item height; the
// text dialogs (a label, the item font of lists, the rich text, the slide
// show's caption font, "Text/Html Settings") and the change script.
//
// Each does nothing while a movie plays on the canvas; otherwise it ends
// the current canvas mode, marks the document modified, hands the value to
// every object of the current key frame (a selected, editable component
// takes it into its definition, a group hands it to its members), repaints
// the canvas when the key frame holds objects and refreshes the properties
// panel. Each use is one undo step named after the row (the dialogs'
// captions for the text dialogs). A colour command first asks for the colour, starting from the
// topmost selected object's: nothing happens without a selected object or
// when the picker is cancelled; the text dialogs likewise, but the item
// font of lists gives the settings it read after Cancel too. A typed value
// is the text that the panel's edited row committed.
#pragma once

#include "app/HelpCommands.h"
#include "platform/String.h"

#include <functional>
#include <vector>

class CMainFrame;
class CShapeParent;

std::vector<QxCommandEntry> QxComponentRowCommands(CMainFrame* pFrame);

// Runs a row's command as one undo step of the current key frame, named
// label: what it changes in the selected components (their settings,
// version, change script and content) goes back whole with Edit > Undo,
// in every key frame, and comes again with Redo. A command that changes
// nothing (cancelled, no selection, the values they had) makes no step.
void QxRunComponentRowAsUndoStep(CMainFrame& frame, const CString& label, const std::function<void()>& run);

// The change script of a component's definition in the script editor: its
// first action, or a new action kept only when the editor gives it a
// script; an existing action whose script is emptied goes. A change marks
// the document modified and refreshes the Movie Overview and the panel.
void QxEditComponentScript(CMainFrame& frame, CShapeParent* pDef);
