// The window's editor of the action kinds: each edit opens its kind's dialog
// on copies of the action's values and, after OK, copies them back. The answer
// is TRUE when something changed or the action is new (bNew); a cancelled
// dialog leaves the action as it was and answers FALSE, so the caller
// deletes a new action.
//
// The ActionScript 3 forms of the button dialogs offer Click in place of
// Press and Release: an action that runs on press alone opens with Click
// (release) checked instead; the action changes only when the dialog ends
// with OK.
#include "actions/dialogs/ActionEditDialogs.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/JavascriptActions.h"
#include "actions/JavascriptJQuery.h"
#include "actions/LoadMovie.h"
#include "actions/dialogs/ButtonActionDlgs.h"
#include "actions/dialogs/FrameActionDlgs.h"
#include "actions/dialogs/GetUrlDlgs.h"
#include "actions/dialogs/GoToFrameDlgs.h"
#include "actions/dialogs/JavascriptDlgs.h"
#include "app/AddJQueryJavascript.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "html5/dialogs/JQueryGoToPageDlg.h"

namespace {

BOOL IsAS3Document()
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc && pDoc->IsAS3();
}

// The document shows the scene box: it uses scenes and has more than one.
BOOL HasSeveralScenes()
{
    CZivDoc* pDoc = QxGetDocument();
    return pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
}

// The dialog's events from the action's; the ActionScript 3 form shows a
// press-only action as Click.
void StartEvents(CBtnEventsDlgBase& dialog, const CAction& action)
{
    dialog.SetEvents(action);
    if (dialog.IsAS3Form() && dialog.m_bPress && !dialog.m_bRelease) {
        dialog.m_bRelease = 1;
        dialog.m_bPress = 0;
    }
}

CString WithoutLineBreaks(CString text)
{
    text.Remove('\r');
    text.Remove('\n');
    return text;
}

// A JavaScript address keeps the code's line breaks in the address form of
// a carriage return and a line feed, which the browser turns back into a
// line break before it runs the code: the address itself stays on one line,
// as the player's getURL and the project's record take it.
CString WithLineBreaksInAddress(CString code)
{
    code.Replace("\r\n", "\n");
    code.Replace('\r', '\n');
    code.Replace("\n", "%0d%0a");
    return code;
}

// The address's code as the dialog shows it, one line a line.
CString WithLineBreaksShown(CString address)
{
    address.Replace("%0d%0a", "\r\n");
    address.Replace("%0D%0A", "\r\n");
    return address;
}

BOOL Answer(BOOL bChanged, BOOL bNew)
{
    return bChanged || bNew ? TRUE : FALSE;
}

// Copies a value back and tells whether it differed.
template <typename T>
BOOL Take(T& member, const T& value)
{
    if (member == value)
        return FALSE;
    member = value;
    return TRUE;
}

// The go-to-frame fields from a dialog; TRUE when any differed.
BOOL TakeTarget(CGoToFrame& action, const CGoToFrameDlgBase& dialog, BOOL bAllFive)
{
    BOOL bChanged = Take(action.m_bGoToKeyFrame, dialog.m_bGoToKeyFrame);
    bChanged |= Take(action.m_bStop, dialog.m_bStop);
    bChanged |= Take(action.m_nKeyFrame, dialog.m_nKeyFrame);
    if (bAllFive) {
        bChanged |= Take(action.m_bPrevious, dialog.m_bPrevious);
        bChanged |= Take(action.m_bNext, dialog.m_bNext);
    }
    return bChanged;
}

// The text field chosen in a set-dynamic-text dialog.
template <typename Dialog>
BOOL TakeDynamicText(CSetDynamicText& action, const Dialog& dialog)
{
    BOOL bChanged = Take(action.m_strObjectName, dialog.m_ObjectName);
    bChanged |= Take(action.m_strText, dialog.m_Text);
    // A name that names no text field keeps the variable it had.
    if (dialog.FieldFound())
        bChanged |= Take(action.m_strVariableName, dialog.m_VariableName);
    return bChanged;
}

// The command and arguments of an FS command dialog, without line breaks.
template <typename Dialog>
BOOL TakeCommand(CGetURL& action, const Dialog& dialog)
{
    BOOL bChanged = Take(action.m_strURL, WithoutLineBreaks(dialog.m_Command));
    bChanged |= Take(action.m_strWindow, WithoutLineBreaks(dialog.m_Arguments));
    return bChanged;
}

// The movie and level of a load-movie dialog.
template <typename Dialog>
BOOL TakeMovie(CLoadMovie& action, const Dialog& dialog)
{
    BOOL bChanged = Take(action.m_strURL, dialog.m_URL);
    bChanged |= Take(action.m_nLevel, dialog.m_Level);
    return bChanged;
}

// The URL, window and method of a send-variables dialog; no chosen method
// keeps the action's.
template <typename Dialog>
BOOL TakeSendVariables(CSendVariables& action, const Dialog& dialog)
{
    BOOL bChanged = Take(action.m_strURL, WithoutLineBreaks(dialog.m_URL));
    bChanged |= Take(action.m_strWindow, dialog.m_Target);
    if (dialog.m_Method >= 0)
        bChanged |= Take(action.m_bUseGet, dialog.m_Method == 1 ? 1 : 0);
    return bChanged;
}

// Runs a frame action's dialog; after OK takeValues copies the values back
// and answers whether any differed.
template <typename Dialog, typename TakeValues>
BOOL RunDialog(Dialog& dialog, BOOL bNew, TakeValues takeValues)
{
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return Answer(takeValues(), bNew);
}

// The same for a button action's dialog, which edits the action's mouse
// events as well.
template <typename TakeValues>
BOOL RunEventsDialog(CAction& action, CBtnEventsDlgBase& dialog, BOOL bNew, TakeValues takeValues)
{
    StartEvents(dialog, action);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    BOOL bChanged = dialog.EventsDiffer(action);
    dialog.GetEvents(action);
    bChanged |= takeValues();
    return Answer(bChanged, bNew);
}

BOOL NoValues()
{
    return FALSE;
}

// At the HTML5 levels both go-to-frame kinds choose a key frame only.
BOOL EditMobileTarget(CGoToFrame& action, BOOL bNew)
{
    CGoToFrameMobileBtn dialog(action.m_bGoToKeyFrame, action.m_bStop, action.m_nKeyFrame);
    return RunDialog(dialog, bNew, [&] { return TakeTarget(action, dialog, FALSE); });
}

} // namespace

// ---------------------------------------------------------------------------
// Events alone and tell target

BOOL CDialogActionEditor::EditMouseEvents(CAction& action, BOOL bNew)
{
    CBtnMouseEvents dialog(IsAS3Document() ? CBtnMouseEvents::IDD_AS3 : CBtnMouseEvents::IDD, action.m_strName);
    return RunEventsDialog(action, dialog, bNew, NoValues);
}

BOOL CDialogActionEditor::EditTellTarget(CAction& action, BOOL bNew)
{
    CBtnTellTarget dialog(action.m_strName, action.m_strTarget);
    return RunEventsDialog(action, dialog, bNew, [&] { return Take(action.m_strTarget, dialog.m_Target); });
}

// ---------------------------------------------------------------------------
// Movie control

BOOL CDialogActionEditor::Edit(CBtnPlayMovie& action, BOOL bNew)
{
    return QxIsHtml5SkillLevel() ? TRUE : EditMouseEvents(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnStopMovie& action, BOOL bNew)
{
    return QxIsHtml5SkillLevel() ? TRUE : EditMouseEvents(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnStopSounds& action, BOOL bNew)
{
    return EditMouseEvents(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnMouseEvent& action, BOOL bNew)
{
    return EditMouseEvents(action, bNew);
}

// ---------------------------------------------------------------------------
// Go to frame

BOOL CDialogActionEditor::Edit(CGoToFrame& action, BOOL bNew)
{
    if (QxIsHtml5SkillLevel())
        return EditMobileTarget(action, bNew);
    CGoToFrameDlg dialog(HasSeveralScenes() ? CGoToFrameDlg::IDD_SCENES : CGoToFrameDlg::IDD, action.m_bGoToKeyFrame,
                         action.m_bStop, action.m_bPrevious, action.m_bNext, action.m_nKeyFrame);
    return RunDialog(dialog, bNew, [&] { return TakeTarget(action, dialog, TRUE); });
}

BOOL CDialogActionEditor::Edit(CBtnGoToFrame& action, BOOL bNew)
{
    if (QxIsHtml5SkillLevel())
        return EditMobileTarget(action, bNew);
    const BOOL bAS3 = IsAS3Document();
    UINT nTemplate = bAS3 ? CBtnGoToFrameDlg::IDD_AS3 : CBtnGoToFrameDlg::IDD;
    if (HasSeveralScenes())
        nTemplate = bAS3 ? CBtnGoToFrameDlg::IDD_SCENES_AS3 : CBtnGoToFrameDlg::IDD_SCENES;
    CBtnGoToFrameDlg dialog(nTemplate, action.m_bGoToKeyFrame, action.m_bStop, action.m_bPrevious, action.m_bNext, action.m_nKeyFrame);
    return RunEventsDialog(action, dialog, bNew, [&] { return TakeTarget(action, dialog, TRUE); });
}

BOOL CDialogActionEditor::Edit(CJQueryGoToPage& action, BOOL bNew)
{
    CJQueryGoToPageDlg dialog(action.m_nPage, QxGetProject());
    return RunDialog(dialog, bNew, [&] { return Take(action.m_nPage, dialog.m_nPage); });
}

// ---------------------------------------------------------------------------
// Get URL, FS command, print, e-mail, QuickTime movie

BOOL CDialogActionEditor::Edit(CGetURL& action, BOOL bNew)
{
    CGetURLDlg dialog(action.m_strURL, action.m_strWindow);
    return RunDialog(dialog, bNew, [&] {
        BOOL bChanged = Take(action.m_strURL, dialog.m_strURL);
        bChanged |= Take(action.m_strWindow, dialog.m_strWindow);
        return bChanged;
    });
}

BOOL CDialogActionEditor::Edit(CBtnGetURL& action, BOOL bNew)
{
    if (QxIsHtml5SkillLevel()) {
        CGetUrlMobileBtn dialog(action.m_strURL);
        return RunDialog(dialog, bNew, [&] { return Take(action.m_strURL, dialog.m_strURL); });
    }
    CBtnGetURLDlg dialog(IsAS3Document() ? CBtnGetURLDlg::IDD_AS3 : CBtnGetURLDlg::IDD, action.m_strURL, action.m_strWindow);
    return RunEventsDialog(action, dialog, bNew, [&] {
        BOOL bChanged = Take(action.m_strURL, dialog.m_URL);
        bChanged |= Take(action.m_strWindow, dialog.m_Target);
        return bChanged;
    });
}

BOOL CDialogActionEditor::Edit(CJavascript& action, BOOL bNew)
{
    CJavascriptDlg dialog(WithLineBreaksShown(action.m_strURL));
    return RunDialog(dialog, bNew, [&] { return Take(action.m_strURL, WithLineBreaksInAddress(dialog.m_Code)); });
}

BOOL CDialogActionEditor::Edit(CBtnJavascript& action, BOOL bNew)
{
    CBtnJavascriptDlg dialog(IsAS3Document() ? CBtnJavascriptDlg::IDD_AS3 : CBtnJavascriptDlg::IDD,
                             WithLineBreaksShown(action.m_strURL));
    return RunEventsDialog(action, dialog, bNew, [&] { return Take(action.m_strURL, WithLineBreaksInAddress(dialog.m_Code)); });
}

BOOL CDialogActionEditor::Edit(CLoadTextAreaHtml5& action, BOOL bNew)
{
    CLoadTextAreaHtml5Dlg dialog(action.m_strObject, action.m_strTextURL);
    return RunDialog(dialog, bNew, [&] {
        BOOL bChanged = Take(action.m_strObject, dialog.m_Object);
        bChanged |= Take(action.m_strTextURL, dialog.m_TextFile);
        return bChanged;
    });
}

BOOL CDialogActionEditor::Edit(CFSCommand& action, BOOL bNew)
{
    CFSCommandDlg dialog(action.m_strURL, action.m_strWindow);
    return RunDialog(dialog, bNew, [&] { return TakeCommand(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CBtnFSCommand& action, BOOL bNew)
{
    CBtnFSCommandDlg dialog(IsAS3Document() ? CBtnFSCommandDlg::IDD_AS3 : CBtnFSCommandDlg::IDD, action.m_strURL,
                            action.m_strWindow);
    return RunEventsDialog(action, dialog, bNew, [&] { return TakeCommand(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CDefineMovie& action, BOOL bNew)
{
    CDefineMovieDlg dialog(action.m_strURL, action.m_nLayer);
    return RunDialog(dialog, bNew, [&] {
        const int layer = dialog.m_Layer == 1 ? 1 : 0;
        BOOL bChanged = Take(action.m_strURL, dialog.m_URL);
        bChanged |= Take(action.m_nLayer, layer);
        return bChanged;
    });
}

BOOL CDialogActionEditor::Edit(CBtnPrint& action, BOOL bNew)
{
    return EditMouseEvents(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnPrintAsBmp& action, BOOL bNew)
{
    return EditMouseEvents(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnEmail& action, BOOL bNew)
{
    CBtnEmailDlg dialog(IsAS3Document() ? CBtnEmailDlg::IDD_AS3 : CBtnEmailDlg::IDD, action.m_strURL, action.m_strWindow);
    return RunEventsDialog(action, dialog, bNew, [&] {
        BOOL bChanged = Take(action.m_strURL, dialog.m_MailTo);
        bChanged |= Take(action.m_strWindow, dialog.m_Subject);
        return bChanged;
    });
}

// ---------------------------------------------------------------------------
// Load and unload movie

BOOL CDialogActionEditor::Edit(CLoadMovie& action, BOOL bNew)
{
    CLoadMovieDlg dialog(action.m_strURL, action.m_nLevel);
    return RunDialog(dialog, bNew, [&] { return TakeMovie(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CBtnLoadMovie& action, BOOL bNew)
{
    CBtnLoadMovieDlg dialog(action.m_strURL, action.m_nLevel);
    return RunEventsDialog(action, dialog, bNew, [&] { return TakeMovie(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CUnloadMovie& action, BOOL bNew)
{
    CUnloadMovieDlg dialog(action.m_nLevel);
    return RunDialog(dialog, bNew, [&] { return Take(action.m_nLevel, dialog.m_Level); });
}

BOOL CDialogActionEditor::Edit(CBtnUnloadMovie& action, BOOL bNew)
{
    CBtnUnloadMovieDlg dialog(action.m_nLevel);
    return RunEventsDialog(action, dialog, bNew, [&] { return Take(action.m_nLevel, dialog.m_Level); });
}

// ---------------------------------------------------------------------------
// Dynamic text and variables

BOOL CDialogActionEditor::Edit(CSetDynamicText& action, BOOL bNew)
{
    CSetDynamicTextDlg dialog(action.m_strText, action.m_strObjectName);
    return RunDialog(dialog, bNew, [&] { return TakeDynamicText(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CBtnSetDynamicText& action, BOOL bNew)
{
    CBtnSetDynamicTextDlg dialog(action.m_strText, action.m_strObjectName);
    return RunEventsDialog(action, dialog, bNew, [&] { return TakeDynamicText(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CSendVariables& action, BOOL bNew)
{
    CSendVariablesDlg dialog(action.m_strURL, action.m_strWindow, action.m_bUseGet);
    return RunDialog(dialog, bNew, [&] { return TakeSendVariables(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CBtnSendVariables& action, BOOL bNew)
{
    CBtnSendVariablesDlg dialog(IsAS3Document() ? CBtnSendVariablesDlg::IDD_AS3 : CBtnSendVariablesDlg::IDD, action.m_strURL,
                                action.m_strWindow, action.m_bUseGet);
    return RunEventsDialog(action, dialog, bNew, [&] { return TakeSendVariables(action, dialog); });
}

BOOL CDialogActionEditor::Edit(CLoadVariables& action, BOOL bNew)
{
    CLoadVariablesDlg dialog(action.m_strURL);
    return RunDialog(dialog, bNew, [&] { return Take(action.m_strURL, WithoutLineBreaks(dialog.m_URL)); });
}

BOOL CDialogActionEditor::Edit(CBtnLoadVariables& action, BOOL bNew)
{
    CBtnLoadVariablesDlg dialog(IsAS3Document() ? CBtnLoadVariablesDlg::IDD_AS3 : CBtnLoadVariablesDlg::IDD,
                                action.m_strURL);
    return RunEventsDialog(action, dialog, bNew, [&] { return Take(action.m_strURL, WithoutLineBreaks(dialog.m_URL)); });
}

// ---------------------------------------------------------------------------
// The custom page script

BOOL CDialogActionEditor::Edit(CJavascriptJQuery& action, BOOL bNew)
{
    CAddJQueryJavascript dialog(action.m_strScript);
    return RunDialog(dialog, bNew, [&] { return Take(action.m_strScript, dialog.m_strScript); });
}
