// The window's edits of the script actions (ActionScript and HTML5
// JavaScript): each opens its kind of the script editor on the action's script and, after OK, takes the text and
// the errors flag back. TRUE when the script changed or the action is new;
// a cancelled editor leaves the action as it was and answers FALSE.
#include "actions/dialogs/ActionEditDialogs.h"

#include "actions/JavascriptActions.h"
#include "actions/ScriptActions.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"

namespace {

template <typename Editor>
BOOL EditScript(CActionScripting& action, BOOL bNew)
{
    CZivDoc* pDoc = QxGetDocument();
    const bool bAS3 = pDoc && pDoc->IsAS3();
    const bool bSwf10 = pDoc && pDoc->GetSwfVersion() >= 10;
    // The editor works on a copy: a cancelled edit leaves the action whole.
    CString script = action.m_strScript;
    Editor editor(script, bAS3, bSwf10, QxGetZivApp());
    if (editor.DoModal() != IDOK)
        return FALSE;
    const BOOL bChanged = editor.m_strScript != action.m_strScript || editor.m_bErrors != action.m_bHasErrors;
    action.m_strScript = editor.m_strScript;
    action.SetHasErrors(editor.m_bErrors);
    return bChanged || bNew ? TRUE : FALSE;
}

template <typename Editor>
BOOL EditJavascript(CJavascriptHtml5& action, BOOL bNew)
{
    CString script = action.m_strScript;
    Editor editor(script, QxGetZivApp());
    if (editor.DoModal() != IDOK)
        return FALSE;
    const BOOL bChanged = editor.m_strScript != action.m_strScript || editor.m_bErrors != action.m_bHasErrors;
    action.m_strScript = editor.m_strScript;
    action.SetHasErrors(editor.m_bErrors);
    return bChanged || bNew ? TRUE : FALSE;
}

// The frame kind takes the resource of the base window.
class CFrameScriptEditorDlg : public CScriptEditorDlg
{
public:
    CFrameScriptEditorDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp)
        : CScriptEditorDlg(IDD, script, bAS3, bSwf10, pApp)
    {
    }
};

} // namespace

BOOL CDialogActionEditor::Edit(CActionScripting& action, BOOL bNew)
{
    return EditScript<CFrameScriptEditorDlg>(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnActionScripting& action, BOOL bNew)
{
    return EditScript<CBtnScriptEditorDlg>(action, bNew);
}

BOOL CDialogActionEditor::Edit(CSpriteActionScripting& action, BOOL bNew)
{
    return EditScript<CSpriteScriptEditorDlg>(action, bNew);
}

BOOL CDialogActionEditor::Edit(CJavascriptHtml5& action, BOOL bNew)
{
    return EditJavascript<CJavascriptEditorDlg>(action, bNew);
}

BOOL CDialogActionEditor::Edit(CBtnJavascriptHtml5& action, BOOL bNew)
{
    return EditJavascript<CBtnJavascriptEditorDlg>(action, bNew);
}
