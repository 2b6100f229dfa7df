#include "actions/ActionEditor.h"

#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/JavascriptJQuery.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"

namespace {

CActionEditor* g_pActionEditor = nullptr;

// Without the window there is no dialog: the edit is as a cancelled one.
// (The kinds' classes are only declared here.)
template <class Action>
BOOL Cancelled(const Action& action, BOOL bNew)
{
    (void)action;
    (void)bNew;
    return FALSE;
}

} // namespace

CActionEditor& QxActionEditor()
{
    static CActionEditor none;
    return g_pActionEditor ? *g_pActionEditor : none;
}

void QxSetActionEditor(CActionEditor* pEditor)
{
    g_pActionEditor = pEditor;
}

BOOL CActionEditor::EditMouseEvents(CAction& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::EditTellTarget(CAction& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnPlayMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnStopMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnStopSounds& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnMouseEvent& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CGoToFrame& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnGoToFrame& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CJQueryGoToPage& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CGetURL& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnGetURL& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CJavascript& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnJavascript& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CLoadTextAreaHtml5& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CFSCommand& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnFSCommand& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CDefineMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnPrint& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnPrintAsBmp& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnEmail& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CLoadMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnLoadMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CUnloadMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnUnloadMovie& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CSetDynamicText& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnSetDynamicText& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CSendVariables& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnSendVariables& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CLoadVariables& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnLoadVariables& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CJavascriptJQuery& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CActionScripting& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnActionScripting& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CSpriteActionScripting& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CJavascriptHtml5& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}

BOOL CActionEditor::Edit(CBtnJavascriptHtml5& action, BOOL bNew)
{
    return Cancelled(action, bNew);
}
