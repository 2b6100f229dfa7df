// CActionEditor: how a user edits an action. Each kind of action that has
// settings to edit hands itself to the editor of the program around it,
// which opens the kind's dialog on copies of the action's values and, after
// OK, copies them back. The answer is TRUE when something changed or the
// action is new (bNew); a cancelled edit leaves the action as it was and
// answers FALSE, so the caller deletes a new action.
//
// The window installs the editor with the dialogs; without one (a test of
// the kinds alone, a tool, an export run) nothing can be edited and every
// edit answers as a cancelled one.
#pragma once

#include "platform/WinTypes.h"

class CAction;
class CActionScripting;
class CBtnActionScripting;
class CBtnEmail;
class CBtnFSCommand;
class CBtnGetURL;
class CBtnGoToFrame;
class CBtnJavascript;
class CBtnJavascriptHtml5;
class CBtnLoadMovie;
class CBtnLoadVariables;
class CBtnMouseEvent;
class CBtnPlayMovie;
class CBtnPrint;
class CBtnPrintAsBmp;
class CBtnSendVariables;
class CBtnSetDynamicText;
class CBtnStopMovie;
class CBtnStopSounds;
class CBtnUnloadMovie;
class CDefineMovie;
class CFSCommand;
class CGetURL;
class CGoToFrame;
class CJQueryGoToPage;
class CJavascript;
class CJavascriptHtml5;
class CJavascriptJQuery;
class CLoadMovie;
class CLoadTextAreaHtml5;
class CLoadVariables;
class CSendVariables;
class CSetDynamicText;
class CSpriteActionScripting;
class CUnloadMovie;

class CActionEditor
{
public:
    virtual ~CActionEditor() = default;

    // The mouse events alone, and the events with the clip a tell-target
    // variant addresses.
    virtual BOOL EditMouseEvents(CAction& action, BOOL bNew);
    virtual BOOL EditTellTarget(CAction& action, BOOL bNew);

    // One edit a kind.
    virtual BOOL Edit(CBtnPlayMovie& action, BOOL bNew);
    virtual BOOL Edit(CBtnStopMovie& action, BOOL bNew);
    virtual BOOL Edit(CBtnStopSounds& action, BOOL bNew);
    virtual BOOL Edit(CBtnMouseEvent& action, BOOL bNew);
    virtual BOOL Edit(CGoToFrame& action, BOOL bNew);
    virtual BOOL Edit(CBtnGoToFrame& action, BOOL bNew);
    virtual BOOL Edit(CJQueryGoToPage& action, BOOL bNew);
    virtual BOOL Edit(CGetURL& action, BOOL bNew);
    virtual BOOL Edit(CBtnGetURL& action, BOOL bNew);
    virtual BOOL Edit(CJavascript& action, BOOL bNew);
    virtual BOOL Edit(CBtnJavascript& action, BOOL bNew);
    virtual BOOL Edit(CLoadTextAreaHtml5& action, BOOL bNew);
    virtual BOOL Edit(CFSCommand& action, BOOL bNew);
    virtual BOOL Edit(CBtnFSCommand& action, BOOL bNew);
    virtual BOOL Edit(CDefineMovie& action, BOOL bNew);
    virtual BOOL Edit(CBtnPrint& action, BOOL bNew);
    virtual BOOL Edit(CBtnPrintAsBmp& action, BOOL bNew);
    virtual BOOL Edit(CBtnEmail& action, BOOL bNew);
    virtual BOOL Edit(CLoadMovie& action, BOOL bNew);
    virtual BOOL Edit(CBtnLoadMovie& action, BOOL bNew);
    virtual BOOL Edit(CUnloadMovie& action, BOOL bNew);
    virtual BOOL Edit(CBtnUnloadMovie& action, BOOL bNew);
    virtual BOOL Edit(CSetDynamicText& action, BOOL bNew);
    virtual BOOL Edit(CBtnSetDynamicText& action, BOOL bNew);
    virtual BOOL Edit(CSendVariables& action, BOOL bNew);
    virtual BOOL Edit(CBtnSendVariables& action, BOOL bNew);
    virtual BOOL Edit(CLoadVariables& action, BOOL bNew);
    virtual BOOL Edit(CBtnLoadVariables& action, BOOL bNew);
    virtual BOOL Edit(CJavascriptJQuery& action, BOOL bNew);
    virtual BOOL Edit(CActionScripting& action, BOOL bNew);
    virtual BOOL Edit(CBtnActionScripting& action, BOOL bNew);
    virtual BOOL Edit(CSpriteActionScripting& action, BOOL bNew);
    virtual BOOL Edit(CJavascriptHtml5& action, BOOL bNew);
    virtual BOOL Edit(CBtnJavascriptHtml5& action, BOOL bNew);
};

// The editor installed, else one that edits nothing.
CActionEditor& QxActionEditor();
// Installs the editor (not owned); null takes it away.
void QxSetActionEditor(CActionEditor* pEditor);
