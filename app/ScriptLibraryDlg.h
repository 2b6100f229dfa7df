// CScriptLibraryDlg: "AS3 Script Library", where the author picks a snippet
// of the script library (app/ScriptLibrary.h) in a tree, reads its
// description, edits its parameter values and watches the code with the
// values filled in; "Insert" closes the window with the code in
// m_strChosenCode, which the script editor inserts at its caret.
//
// Use: QxGetZivApp()->LoadScriptLibrary(); CScriptLibraryDlg dlg(parent);
// if (dlg.DoModal() == IDOK) insert dlg.m_strChosenCode.
//
// The tree lists the application's library items under the root "Script
// Library"; the items remember their selection and the values typed, so a
// second opening shows the last snippet as it was left. While a snippet is
// shown the script view is rebuilt every 200 ms (timer 1228, command 837);
// an edited value (command 761) is copied into the snippet at once.
// "Search" lists, sorted by title, the snippets whose keywords hold the
// words of the search text (QxSearchScriptLibrary); choosing one in the
// list selects it in the tree and shows it.
#pragma once

#include "app/ListWindowDlgs.h"
#include "app/ScriptLibrary.h"
#include "common/ResizingDialog.h"
#include "effects/Parameter.h"
#include "effects/MotionScriptParmList.h"
#include "effects/ParameterList.h"
#include "platform/Controls.h"
#include "platform/RichEditCtrl.h"
#include "platform/TreeCtrl.h"

#include <memory>
#include <vector>

// The parameter set of a shown snippet: one text parameter per snippet
// parameter, numbered from 1, named by its label and holding its value.
class CScriptLibraryParameters
{
public:
    explicit CScriptLibraryParameters(CScriptLibraryTreeItem* pFile);

    CScriptLibraryTreeItem* GetFile() const { return m_pFile; }
    int GetCount() const { return static_cast<int>(m_Parameters.size()); }
    CParameter* GetAt(int nIndex) const { return m_Parameters[static_cast<size_t>(nIndex)].get(); }

private:
    CScriptLibraryTreeItem* m_pFile;   // not owned
    std::vector<std::unique_ptr<CTextParm>> m_Parameters;
};

// The library's tree: the explorer tree of several selected items; a folder
// is selected on its own, without its children.
class CScriptLibTreeCtrl : public CFrameTreeCtrl
{
public:
    CScriptLibTreeCtrl() { m_bNoGroupSelect = TRUE; }
};

// The script library's parameters: a motion-script list, its label column
// 65% of its width.
class CScriptLibraryParmList : public CMotionScriptParmList
{
};

class CScriptLibraryDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CScriptLibraryDlg)
public:
    enum { IDD = 4761 };
    static constexpr UINT IDC_SEARCH_TEXT = 30097, IDC_SEARCH = 30099, IDC_RESULTS = 30098, IDC_TREE = 1366,
                          IDC_DESCRIPTION = 1957, IDC_PARAMETERS = 1645, IDC_SCRIPT = 30096;
    static constexpr UINT kRefreshTimer = 1228, kRefreshCmd = 837, kValueCmd = 761;
    static constexpr UINT kRefreshMs = 200;

    explicit CScriptLibraryDlg(CWnd* pParent = nullptr);
    ~CScriptLibraryDlg() override;

    // Stores the code template and copies the tokens and values, then
    // (re)starts the refresh timer.
    void SetScript(const CString& code, const CStringArray& tokens, const CStringArray& values);
    // Shows the text in the description box.
    void SetDescription(const CString& text);
    // Replaces the parameter set (owned; null for none) and refills the list.
    void SetParameters(CScriptLibraryParameters* pParameters);

    // Rebuilds the script view from the template and the list's values (the
    // refresh command); does nothing without a parameter set.
    void RefreshScript();
    // The plain text of the script view, lines joined with CR LF.
    CString GetScriptText();
    // The tree's selection changed: the items take it and the last selected
    // one is shown.
    void OnTreeSelChanged();

    CScriptLibTreeCtrl& GetTree() { return m_Tree; }
    CScriptLibraryParmList& GetParameterList() { return m_ParmList; }
    CScriptLibraryParameters* GetParameters() const { return m_pParameters.get(); }

    // The code "Insert" took from the script view.
    CString m_strChosenCode;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void FillTree();
    void FillParameterList();
    void CopyValuesToFile();
    void StopTimers();
    void OnValueChanged();
    void OnSearch();
    void OnResultChosen();

    CString m_strCode;
    CStringArray m_Tokens;
    CStringArray m_Values;
    CScriptLibTreeCtrl m_Tree;
    CScriptLibraryParmList m_ParmList;
    CRichEditCtrl m_Script;
    std::unique_ptr<CScriptLibraryParameters> m_pParameters;
    // The files of the last search (not owned), which the results list's
    // entries index.
    CTypedPtrArray<CObArray, CScriptLibraryTreeItem*> m_Found;
    UINT_PTR m_nTimer = 0;
};
