// The window's editor of the actions: each kind's dialog (the script kinds'
// the script editor), run on copies of the action's values.
#pragma once

#include "actions/ActionEditor.h"

// Gives the actions a window-based editor through one virtual Edit per action class. The compiler
// picks the overload from the static type of the argument, and the virtual call then lands here
// when the CActionEditor in use is this class. The override keyword makes the build fail if a
// signature drifts from the base class.
class CDialogActionEditor : public CActionEditor
{
public:
    // These two take a plain CAction and so have names of their own: an Edit taking CAction& would
    // also accept, by conversion to the base, a derived action class that has no overload of its
    // own below.
    BOOL EditMouseEvents(CAction& action, BOOL bNew) override;
    BOOL EditTellTarget(CAction& action, BOOL bNew) override;

    // Code that holds just a CAction& cannot pick among these overloads; the call has to be made
    // where the concrete class is known.
    BOOL Edit(CBtnPlayMovie& action, BOOL bNew) override;
    BOOL Edit(CBtnStopMovie& action, BOOL bNew) override;
    BOOL Edit(CBtnStopSounds& action, BOOL bNew) override;
    BOOL Edit(CBtnMouseEvent& action, BOOL bNew) override;
    BOOL Edit(CGoToFrame& action, BOOL bNew) override;
    BOOL Edit(CBtnGoToFrame& action, BOOL bNew) override;
    BOOL Edit(CJQueryGoToPage& action, BOOL bNew) override;
    BOOL Edit(CGetURL& action, BOOL bNew) override;
    BOOL Edit(CBtnGetURL& action, BOOL bNew) override;
    BOOL Edit(CJavascript& action, BOOL bNew) override;
    BOOL Edit(CBtnJavascript& action, BOOL bNew) override;
    BOOL Edit(CLoadTextAreaHtml5& action, BOOL bNew) override;
    BOOL Edit(CFSCommand& action, BOOL bNew) override;
    BOOL Edit(CBtnFSCommand& action, BOOL bNew) override;
    BOOL Edit(CDefineMovie& action, BOOL bNew) override;
    BOOL Edit(CBtnPrint& action, BOOL bNew) override;
    BOOL Edit(CBtnPrintAsBmp& action, BOOL bNew) override;
    BOOL Edit(CBtnEmail& action, BOOL bNew) override;
    BOOL Edit(CLoadMovie& action, BOOL bNew) override;
    BOOL Edit(CBtnLoadMovie& action, BOOL bNew) override;
    BOOL Edit(CUnloadMovie& action, BOOL bNew) override;
    BOOL Edit(CBtnUnloadMovie& action, BOOL bNew) override;
    BOOL Edit(CSetDynamicText& action, BOOL bNew) override;
    BOOL Edit(CBtnSetDynamicText& action, BOOL bNew) override;
    BOOL Edit(CSendVariables& action, BOOL bNew) override;
    BOOL Edit(CBtnSendVariables& action, BOOL bNew) override;
    BOOL Edit(CLoadVariables& action, BOOL bNew) override;
    BOOL Edit(CBtnLoadVariables& action, BOOL bNew) override;
    BOOL Edit(CJavascriptJQuery& action, BOOL bNew) override;
    BOOL Edit(CActionScripting& action, BOOL bNew) override;
    BOOL Edit(CBtnActionScripting& action, BOOL bNew) override;
    BOOL Edit(CSpriteActionScripting& action, BOOL bNew) override;
    BOOL Edit(CJavascriptHtml5& action, BOOL bNew) override;
    BOOL Edit(CBtnJavascriptHtml5& action, BOOL bNew) override;
};
