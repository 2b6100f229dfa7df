// The program's provider of the script editor's dictionary, library and
// symbol-name tables.
#include "app/ScriptEditorSources.h"

#include "app/ScriptDictionaryDlg.h"
#include "app/ScriptEditorDlg.h"
#include "app/ScriptLibraryDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "library/dialogs/LinkNameTable.h"

namespace {

class CProgramScriptEditorSources : public IScriptEditorSources
{
public:
    void ShowDictionary(CScriptEditorDlg&) override
    {
        // The dictionary window has no parent.
        CScriptDictionary dictionary;
        dictionary.DoModal();
    }

    BOOL ChooseLibraryCode(CScriptEditorDlg& editor, CString& code) override
    {
        if (CZivApp* pApp = QxGetZivApp())
            pApp->LoadScriptLibrary();
        CScriptLibraryDlg library(&editor);
        if (library.DoModal() != IDOK)
            return FALSE;
        code = library.m_strChosenCode;
        return TRUE;
    }

    void ShowSymbolNames(CScriptEditorDlg&, BOOL bAS3) override
    {
        // The tables are run without a parent; nothing comes back.
        if (bAS3) {
            CLinkNameTableAS3 table(QxGetDocument());
            table.DoModal();
        } else {
            CLinkNameTableAS1 table(QxGetDocument());
            table.DoModal();
        }
    }
};

} // namespace

IScriptEditorSources& QxProgramScriptEditorSources()
{
    static CProgramScriptEditorSources sources;
    return sources;
}
