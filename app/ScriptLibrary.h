// The script library: a folder tree of ready-made ActionScript 3 snippets
// beside the program ("Bin/AS3/Script library"), each a small XML file:
//
//     <snippet description="..." author="..." keywords="a, b, c">
//      <parameters>
//       <parameter description="Label shown in the list">token</parameter>
//      </parameters>
//      <code>... token ...</code>
//     </snippet>
//
// The root's name is free. A parameter's text is its token: the text that
// stands in the code where the value goes, and the initial value. "code"
// must follow "parameters". A file whose code is empty is not part of the
// library. CZivApp::LoadScriptLibrary (defined here) reads the folder once
// per run into the application's item list and keyword index.
//
// The plain functions below are what the library dialog and the editor
// build on: reading one snippet text, splitting the keywords, filling the
// parameter values into the code and wrapping that in the RTF the script
// view shows.
#pragma once

#include "app/AppLists.h"
#include "platform/Collections.h"
#include "platform/String.h"

// One snippet file's content.
struct QxScriptSnippet
{
    CString description;
    CString author;
    CString keywords;
    CStringArray tokens;   // parameter tokens, in file order
    CStringArray labels;   // parameter descriptions, parallel to tokens
    CString code;          // lines joined with CR LF
};

// Parses a snippet text. FALSE when it is not well-formed XML (error: the
// XML reader's text); an empty code is not an error here.
BOOL QxParseScriptSnippet(const CString& text, QxScriptSnippet& snippet, CString& error);

// The keyword pieces of a "keywords" attribute: split at commas, at most
// 100 pieces (the rest ignored), white space trimmed at both ends, empty
// pieces kept ("a," gives "a" and "").
void QxSplitScriptKeywords(const CString& keywords, CStringArray& pieces);

// The code of the script view with the values filled in, as RTF text: every
// token followed by a blank, ".", ",", "(", ")", a double quote or ":" is
// replaced by its value in colour 1 ("\cf1 value\cf0 "), parameter by
// parameter and delimiter by delimiter in that order; a token at the end of
// the code or of a line, or followed by another character, stays as it is.
// Then backslashes and braces are escaped and line breaks become "\par ".
// Empty tokens are passed over.
CString QxFillScriptLibraryCode(const CString& code, const CStringArray& tokens, const CStringArray& values);

// The RTF document the script view shows: the header naming the font face
// and the dark red colour 1, the body, the closing brace.
CString QxScriptLibraryRtf(const CString& body, const CString& faceName);

// The search of the library's keyword index: the snippet files that have,
// for every word of the text (words are split at blanks and commas), a
// keyword that contains the word, letter case aside. Each file once, in the
// order of the index; none for a text without words.
void QxSearchScriptLibrary(const CString& text, CTypedPtrArray<CObArray, CScriptLibraryTreeItem*>& found);

// A folder of the library: owns its children (folders and files).
class CScriptLibraryFolder : public CScriptLibraryTreeItem
{
    DECLARE_DYNAMIC(CScriptLibraryFolder)
public:
    explicit CScriptLibraryFolder(const CString& path) : CScriptLibraryTreeItem(path) {}
    ~CScriptLibraryFolder() override;

    int GetChildCount() const override { return m_Children.GetSize(); }
    void AddChild(CScriptLibraryTreeItem* pItem) override { m_Children.Add(pItem); }
    CScriptLibraryTreeItem* GetChild(int nIndex) const override;
    void InsertIntoTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void RestoreSelection(CTreeCtrl* pTree) override;
    void SyncSelection(CZivDoc* pDoc, CTreeCtrl* pTree) override;
    void ShowInDialog(CScriptLibraryDlg* pDialog) override;

private:
    CTypedPtrArray<CObArray, CScriptLibraryTreeItem*> m_Children;
};

// A snippet file: description and code are read the first time the file is
// shown (LoadDetails); the values start as the tokens and keep what the
// author typed until the program ends.
class CScriptLibraryFile : public CScriptLibraryTreeItem
{
    DECLARE_DYNAMIC(CScriptLibraryFile)
public:
    explicit CScriptLibraryFile(const CString& path) : CScriptLibraryTreeItem(path) {}

    int GetParameterCount() const override { return m_Tokens.GetSize(); }
    void InsertIntoTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void RestoreSelection(CTreeCtrl* pTree) override;
    void ClearHighlight(CTreeCtrl* pTree) override;
    void Reselect(CTreeCtrl* pTree, BOOL& bFirst) override;
    void SyncSelection(CZivDoc* pDoc, CTreeCtrl* pTree) override;
    void LoadDetails() override;
    void ShowInDialog(CScriptLibraryDlg* pDialog) override;
    void UpdateScript(CScriptLibraryDlg* pDialog) override;
    void SetParameterValue(int nIndex, const CString& value) override;
    void GetParameterValue(int nIndex, CString& value) const override;
    void GetParameterDescription(int nIndex, CString& label) const override;

    CString m_strDescription;
    CString m_strCode;
    CStringArray m_Tokens;
    CStringArray m_Values;
    CStringArray m_Labels;
};
