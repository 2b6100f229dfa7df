// The script editor windows: the modal window in which the author types the
// ActionScript of a frame, button or movie-clip script action, checks it
// with the script compilers and hands it back (CScriptEditorDlg and its
// button and clip kinds); the same window bound to the key frames of the
// movie, moving from one to the next (CScriptEditorWithNavigationDlg); and
// the editor of a stand-alone ActionScript 3 class file
// (CPackageScriptEditorDlg).
//
// A creator constructs a kind with the text, runs it modally and, when it
// ends with IDOK, takes m_strScript and m_bErrors. Cancel changes nothing.
//
// The script dictionary, the script library and the symbol-name tables are
// reached through IScriptEditorSources (app/ScriptEditorSources.h).
#pragma once

#include "app/ScriptView.h"
#include "common/ResizingDialog.h"

#include <functional>
#include <memory>

class CZivApp;
class CJSCompiler;
class CSymbolHolder;
class CZivDoc;
class CKeyFrame;
class CAction;

class CScriptEditorDlg : public CResizingDialog
{
    DECLARE_DYNAMIC(CScriptEditorDlg)
public:
    static constexpr UINT IDD = 445, IDD_JAVASCRIPT = 4812;
    // Controls.
    static constexpr UINT IDC_ADD_SYNTAX = 1782, IDC_LIBRARY = 30100, IDC_DOCUMENTATION = 30081,
                          IDC_CHECK = 1353, IDC_SYMBOL_NAMES = 1827, IDC_APPEND = 1624, IDC_SAVE = 1623,
                          IDC_PRINT = 1380, IDC_CUT = 1786, IDC_COPY = 1787, IDC_PASTE = 1788, IDC_UNDO = 1789,
                          IDC_REDO = 1790, IDC_FIND = 1791, IDC_FIND_AGAIN = 1792, IDC_REPLACE = 1793,
                          IDC_HELP_MENU = 1364, IDC_TREE = 1361, IDC_PLACEHOLDER = 1356, IDC_FRAME = 1590,
                          IDC_CARET = 1784, IDC_DIALECT = 30035, IDC_KEYFRAME_LABEL = 30082,
                          IDC_KEYFRAME = 30083, IDC_EDIT = 9000;
    // The help menu's entries.
    static constexpr UINT ID_CONTEXT_HELP = 1674, ID_SYNTAX_ASSISTANCE = 33197;
    static constexpr UINT kFocusTimer = 1228;

    // The text loses a leading UTF-8 byte-order mark, in the caller's
    // string too. pApp gives the script font (the running application
    // when null).
    CScriptEditorDlg(UINT nIDTemplate, CString& script, bool bAS3, bool bSwf10, CZivApp* pApp);
    ~CScriptEditorDlg() override;

    virtual BOOL IsPackageEditor() const { return FALSE; }

    CString m_strScript;
    int m_bErrors = 0;
    int m_nLanguage = 0;      // 0 ActionScript 1.0, 1 ActionScript 3.0 (9), 2 ActionScript 3.0 (10)
    int m_nKeyFrame = 0;      // the key frame shown by the navigation kind
    int m_bPackage = 0;       // checks compile a package file

    CScriptView& GetEditCtrl() { return m_EditCtrl; }

    // Checks the text as the check button does; with bShow the compiler
    // shows its first error, or "No errors.". Answers the error flag.
    BOOL CheckScript(const CString& text, BOOL bShow);
    // Parses the text with the kind's compiler (as CheckScript does) and
    // answers the compiler, which holds the syntax tree and the error flag;
    // an ActionScript 3 or JavaScript compiler works on the table given.
    std::unique_ptr<CJSCompiler> ParseScript(const CString& text, CSymbolHolder& symbols, BOOL bShow);

    // Brings the enable states of the edit buttons and the caret status up
    // to date (the window does it whenever it is idle).
    void UpdateControls();

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The editor and the loaded text, steps shared by the kinds' starts.
    void CreateEditCtrl();
    void LoadEditText(const CString& text);
    void ApplyScriptFont();
    // The pictures of the buttons: cells of the main window's tool strip.
    void SetButtonImages();
    // Runs UpdateControls whenever the window is idle, and once now.
    void StartIdleUpdates();
    // The text of the editor, lines joined with CR LF.
    CString TakeText();
    // Asks whether to keep the window open for the errors; TRUE to keep it.
    BOOL KeepOpenForErrors();
    // OK: the dialect chosen in the window becomes the document's, before
    // the script is checked in it.
    void ApplyDialect();

    // The kind's compiler for the document's dialect: an ActionScript 1/2
    // compiler, or an ActionScript 3 one on the table (a package file when
    // m_bPackage).
    virtual std::unique_ptr<CJSCompiler> MakeCompiler(CSymbolHolder& symbols);
    // Whether the kind checks a frame script: in an ActionScript 3 document
    // the code of the key frames before the edited one is compiled first, on
    // the same table, so that the text is checked with their declarations.
    virtual BOOL ChecksFrameScript() const { return TRUE; }
    // Whether the kind's check is the ActionScript 3 one of the symbol
    // table (an ActionScript 3 document's scripts; not a class file, not
    // JavaScript).
    virtual BOOL ChecksAS3Script() const { return !m_bPackage && DocumentIsAS3(); }
    // The index of the key frame whose script the window edits.
    virtual int EditedKeyFrame() const;

    void OnCheckSyntax();
    // The syntax tree of the text, when it parses without an error.
    void OnSyntaxTree();
    void OnDialectChanged();
    void OnHelpMenu();
    void OnContextHelp();
    void OnSyntaxAssistance();
    void OnDocumentation();
    void OnScriptLibrary();
    void OnSymbolNames();
    void OnAddSyntax();
    void OnAppendFile();
    void OnSaveFile();
    void OnPrint();
    void OnFind();
    void OnFindAgain();
    void OnReplace();
    void OnTimer(UINT_PTR nIDEvent) override;
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);

    CZivDoc* Document() const;
    BOOL DocumentIsAS3() const;

    CZivApp* m_pApp = nullptr;
    CScriptView m_EditCtrl;
    UINT_PTR m_nFocusTimer = 0;
    int m_nLastWidth = -1, m_nLastHeight = -1;
    int m_nChosenVersion = 0;   // the version of a dialect chosen here, 0 while none
};

// The button script kind: on() handlers.
class CBtnScriptEditorDlg : public CScriptEditorDlg
{
public:
    CBtnScriptEditorDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp)
        : CScriptEditorDlg(IDD, script, bAS3, bSwf10, pApp)
    {
    }

protected:
    std::unique_ptr<CJSCompiler> MakeCompiler(CSymbolHolder& symbols) override;
    BOOL ChecksFrameScript() const override { return FALSE; }
};

// The movie-clip script kind: onClipEvent() handlers.
class CSpriteScriptEditorDlg : public CScriptEditorDlg
{
public:
    CSpriteScriptEditorDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp)
        : CScriptEditorDlg(IDD, script, bAS3, bSwf10, pApp)
    {
    }

protected:
    std::unique_ptr<CJSCompiler> MakeCompiler(CSymbolHolder& symbols) override;
    BOOL ChecksFrameScript() const override { return FALSE; }
};

// The JavaScript kinds: the HTML5 JavaScript of a frame or of a button. They
// start with the ActionScript 3 keyword set whatever the document's dialect,
// hide the buttons that only serve ActionScript, and check the text with
// the JavaScript checks.
class CJavascriptEditorDlg : public CScriptEditorDlg
{
public:
    CJavascriptEditorDlg(CString& script, CZivApp* pApp) : CScriptEditorDlg(IDD_JAVASCRIPT, script, true, false, pApp) {}

protected:
    std::unique_ptr<CJSCompiler> MakeCompiler(CSymbolHolder& symbols) override;
    BOOL ChecksFrameScript() const override { return FALSE; }
    BOOL ChecksAS3Script() const override { return FALSE; }
};

class CBtnJavascriptEditorDlg : public CJavascriptEditorDlg
{
public:
    CBtnJavascriptEditorDlg(CString& script, CZivApp* pApp) : CJavascriptEditorDlg(script, pApp) {}
};

// The editor bound to the key frames of the movie being edited: it opens on
// the current key frame's script, moves to another key frame with the
// key-frame button and stores each key frame's text in its script action.
class CScriptEditorWithNavigationDlg : public CScriptEditorDlg
{
public:
    CScriptEditorWithNavigationDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp);

    // The script of a key frame: the text of its first script action.
    static CString KeyFrameScript(CKeyFrame* pFrame);
    // Stores the text and the errors flag into key frame nKeyFrame.
    void StoreScript(int nKeyFrame);

protected:
    int EditedKeyFrame() const override { return m_nKeyFrame; }
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChooseKeyFrame();
    // Loads key frame nKeyFrame's script and label (n: its number in the scene).
    void ShowKeyFrame(int nKeyFrame, int nNumber);
};

// The editor of an ActionScript 3 class file: OK checks the text as a
// package, checks that the file's name and folder fit it, and writes it.
class CPackageScriptEditorDlg : public CScriptEditorDlg
{
public:
    CPackageScriptEditorDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp);
    BOOL IsPackageEditor() const override { return TRUE; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Prints the text in "Arial" at the script font size plus 2 points,
// wrapped at blanks to the page width (the printer chosen in the print
// dialog). The pages' layout, open to tests: the printed lines of a text for
// a page width, with the width of a line measured by measure.
void QxWrapPrintLines(const CString& text, int nPageWidth, const std::function<int(const CString&)>& measure,
                      CStringArray& lines);
// Answers the printed lines a page held (0 when nothing was printed).
int QxPrintScript(const CString& text, int nScriptFontSize, CWnd* pParent);

// Writes a script file: the text and one CR LF after it, through a file
// beside the target that replaces it only when complete. FALSE when it could
// not be written (the target is then as it was).
BOOL QxWriteScriptFile(const CString& path, const CString& text);
