// What the script editor windows offer from outside themselves: the script
// dictionary (syntax assistance), the script library and the tables of
// symbol names. The application installs the program's own provider
// (QxProgramScriptEditorSources) when it is made and takes it away when it
// goes; without a provider the buttons open nothing and insert nothing.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CScriptEditorDlg;

class IScriptEditorSources
{
public:
    virtual ~IScriptEditorSources() = default;

    // Syntax assistance: the script dictionary, modal, over the editor.
    virtual void ShowDictionary(CScriptEditorDlg& editor) = 0;
    // The script library, modal; TRUE with the code the user chose to insert.
    virtual BOOL ChooseLibraryCode(CScriptEditorDlg& editor, CString& code) = 0;
    // The symbol names with their linkage ids (bAS3 FALSE) or class names.
    virtual void ShowSymbolNames(CScriptEditorDlg& editor, BOOL bAS3) = 0;
};

// The installed provider, or null; installing answers the previous one.
IScriptEditorSources* QxGetScriptEditorSources();
IScriptEditorSources* QxSetScriptEditorSources(IScriptEditorSources* pSources);

// The program's provider: the "Syntax" dictionary window, the "AS3 Script
// Library" window (the library loaded on first use) and the "Link Names" or
// "Classes" table of the document.
IScriptEditorSources& QxProgramScriptEditorSources();
