// The edit operations of the action kinds: each hands the action to the
// editor of the program around it (CActionEditor), which knows the kind by
// its own overload.
#include "actions/Action.h"
#include "actions/ActionEditor.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/JavascriptJQuery.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"

BOOL CAction::EditMouseEvents(BOOL bNew)
{
    return QxActionEditor().EditMouseEvents(*this, bNew);
}

BOOL CAction::EditTellTarget(BOOL bNew)
{
    return QxActionEditor().EditTellTarget(*this, bNew);
}

BOOL CBtnPlayMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnStopMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnStopSounds::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnMouseEvent::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CGoToFrame::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnGoToFrame::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CJQueryGoToPage::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CGetURL::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnGetURL::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CJavascript::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnJavascript::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CLoadTextAreaHtml5::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CFSCommand::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnFSCommand::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CDefineMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnPrint::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnPrintAsBmp::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnEmail::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CLoadMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnLoadMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CUnloadMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnUnloadMovie::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CSetDynamicText::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnSetDynamicText::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CSendVariables::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnSendVariables::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CLoadVariables::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnLoadVariables::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CJavascriptJQuery::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CActionScripting::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnActionScripting::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CSpriteActionScripting::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CJavascriptHtml5::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}

BOOL CBtnJavascriptHtml5::Edit(BOOL bNew)
{
    return QxActionEditor().Edit(*this, bNew);
}
