/*
 * Runs the script editor window: it loads a script into the edit control, lets the user edit,
 * search and check it, and leaves the text in m_strScript. Commands arrive through the maps filled
 * in the constructor, and idle messages keep the buttons in step with the edit control.
 * CheckScript does the checking, either through the symbol table or through the compiler that the
 * virtual MakeCompiler picks for the kind of window. A new dialect waits in m_nChosenVersion until
 * OnOK hands it to the document, ahead of the closing check.
 */
#include "app/ScriptEditorDlg.h"

#include "actions/Action.h"
#include "app/CompilerTreeDlg.h"
#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorSources.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/XmlMenu.h"
#include "model/KeyFrame.h"
#include "platform/Controls.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/SymbolHolder.h"
#include "text/fonts/FontName.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScriptEditorDlg, CResizingDialog)

namespace {

// Borrowed, not owned: nothing here deletes it. It is null until QxSetScriptEditorSources is
// called, so the commands that use it test it first.
IScriptEditorSources* g_pSources = nullptr;

constexpr const char* kErrorsQuestion =
    "Errors were found. Do you wish to keep the script editor open and fix the errors?";
// Pairs of shown text and pattern parted by bars and closed by a double bar, the form CFileDialog
// expects.
constexpr const char* kScriptFilter = "*.as|*.as|*.txt|*.txt|All Files (*.*)|*.*||";
constexpr UINT kScriptFilterId = 2735;
// A longer line ends the reading in OnAppendFile; the lines before it are still inserted.
constexpr int kLongestAppendedLine = 20479;
// String ids of the help pages.
constexpr UINT kEditorHelpPage = 918, kPackageHelpPage = 6164, kDocumentationPage = 6163;

// One button of the row above the text: id, caption, tooltip, its cell of
// the main window's 16-pixel tool strip, and whether a disabled button
// takes the same cell of the disabled-image strip.
struct ToolButton
{
    UINT nID;
    const char* pszCaption;
    const char* pszTip;
    int nCell;
    bool bDisabledImage;
};

// The order here is the order on screen, from left to right. A new button also needs a command
// mapped in the constructor, and an entry in HiddenInJavascript if the JavaScript form is to go
// without it. The symbol button has no tip here because BuildControls picks one by language.
constexpr ToolButton kToolButtons[] = {
    {CScriptEditorDlg::IDC_ADD_SYNTAX, "dict", "Add Syntax", 31, false},
    {CScriptEditorDlg::IDC_LIBRARY, "scripts", "AS3 Script Library", 50, false},
    {CScriptEditorDlg::IDC_DOCUMENTATION, "doc", "AS3 Component/Filter Documentation", 49, false},
    {CScriptEditorDlg::IDC_CHECK, "test", "Check Syntax", 29, false},
    {CScriptEditorDlg::IDC_SYMBOL_NAMES, "links", "", 48, false},
    {CScriptEditorDlg::IDC_APPEND, "open", "Append File Contents", 23, false},
    {CScriptEditorDlg::IDC_SAVE, "save", "Save to File", 24, false},
    {CScriptEditorDlg::IDC_PRINT, "print", "Print", 19, false},
    {CScriptEditorDlg::IDC_CUT, "Cut", "Cut", 6, true},
    {CScriptEditorDlg::IDC_COPY, "Copy", "Copy", 7, true},
    {CScriptEditorDlg::IDC_PASTE, "Paste", "Paste", 8, true},
    {CScriptEditorDlg::IDC_UNDO, "undo", "Undo", 43, true},
    {CScriptEditorDlg::IDC_REDO, "redo", "Redo", 44, true},
    {CScriptEditorDlg::IDC_FIND, "find", "Find", 45, true},
    {CScriptEditorDlg::IDC_FIND_AGAIN, "again", "Find Again", 46, true},
    {CScriptEditorDlg::IDC_REPLACE, "replace", "Replace", 47, true},
    {CScriptEditorDlg::IDC_HELP_MENU, "help", "Help", 28, false},
};
// The key-frame button's cell.
constexpr int kKeyFrameCell = 35;
constexpr int kToolCellWidth = 16;

// The buttons the JavaScript form hides.
bool HiddenInJavascript(UINT nID)
{
    switch (nID) {
    case CScriptEditorDlg::IDC_PRINT:
    case CScriptEditorDlg::IDC_HELP_MENU:
    case CScriptEditorDlg::IDC_SAVE:
    case CScriptEditorDlg::IDC_APPEND:
    case CScriptEditorDlg::IDC_ADD_SYNTAX:
    case CScriptEditorDlg::IDC_SYMBOL_NAMES:
    case CScriptEditorDlg::IDC_DOCUMENTATION:
    case CScriptEditorDlg::IDC_LIBRARY:
    case CScriptEditorDlg::IDC_DIALECT:
        return true;
    default:
        return false;
    }
}

// The find and replace windows of the editor. Each keeps what was last
// asked of it in the application's profile (the find window its direction
// too), for the next time and the next run.
class CScriptFindDlg : public CDialog
{
public:
    static constexpr UINT IDC_WHAT = 1152, IDC_WITH = 1153, IDC_CASE = 1041, IDC_WORD = 1040, IDC_UP = 1056,
                          IDC_DOWN = 1057;
    explicit CScriptFindDlg(BOOL bReplace, CWnd* pParent)
        : CDialog(bReplace ? 1541 : 1540, pParent), m_bReplace(bReplace)
    {
    }
    CString m_strWhat, m_strWith;
    // Ints rather than bools, because DDX_Check exchanges an int.
    int m_bMatchCase = 0, m_bWholeWord = 0;
    int m_nDirection = 1;   // the find window's: 0 up, 1 down

    // The settings of the last search of this window's kind.
    void LoadSettings()
    {
        // Without an application object there is no profile, and the members keep their defaults.
        CWinApp* pApp = AfxGetApp();
        if (!pApp)
            return;
        // Any nonzero stored number counts as 1, because DDX_Check would take a 2 as the
        // indeterminate state.
        m_bMatchCase = pApp->GetProfileInt(Section(), "MatchCase", 0) ? 1 : 0;
        m_bWholeWord = pApp->GetProfileInt(Section(), "WholeWord", 0) ? 1 : 0;
        m_strWhat = pApp->GetProfileString(Section(), "FindWhat", "");
        if (m_bReplace)
            m_strWith = pApp->GetProfileString(Section(), "ReplaceWith", "");
        else
            m_nDirection = pApp->GetProfileInt(Section(), "Direction", 1) ? 1 : 0;
    }
    // Called once DoModal has returned IDOK, when the exchange has filled the members; a cancelled
    // window leaves the stored settings alone.
    void SaveSettings()
    {
        CWinApp* pApp = AfxGetApp();
        if (!pApp)
            return;
        pApp->WriteProfileInt(Section(), "MatchCase", m_bMatchCase);
        pApp->WriteProfileInt(Section(), "WholeWord", m_bWholeWord);
        pApp->WriteProfileString(Section(), "FindWhat", m_strWhat);
        if (m_bReplace)
            pApp->WriteProfileString(Section(), "ReplaceWith", m_strWith);
        else
            pApp->WriteProfileInt(Section(), "Direction", m_nDirection);
    }

protected:
    void BuildControls() override
    {
        SetTemplate(m_bReplace ? "Replace" : "Find", 230, m_bReplace ? 76 : 60);
        AddStatic("Find what:", IDC_STATIC, 7, 9, 44, 8);
        AddEdit(IDC_WHAT, 54, 7, 112, 13);
        // Top of the first check box. The replace form needs a second edit row, which pushes the
        // boxes down by 18 units, from 25 to 43.
        int y = 25;
        if (m_bReplace) {
            AddStatic("Replace with:", IDC_STATIC, 7, 27, 46, 8);
            AddEdit(IDC_WITH, 54, 25, 112, 13);
            y = 43;
        }
        AddButton("Match whole word only", IDC_WORD, 7, y, 110, 10, BS_AUTOCHECKBOX);
        AddButton("Match case", IDC_CASE, 7, y + 13, 110, 10, BS_AUTOCHECKBOX);
        if (!m_bReplace) {
            AddButton("Direction", IDC_STATIC, 120, y - 3, 46, 30, BS_GROUPBOX);
            // Up comes first and carries WS_GROUP, so DDX_Radio counts Up as 0 and Down as 1, the
            // values m_nDirection uses. Swapping the two buttons would reverse the search.
            AddButton("Up", IDC_UP, 125, y + 6, 38, 10, BS_AUTORADIOBUTTON | WS_GROUP);
            AddButton("Down", IDC_DOWN, 125, y + 16, 38, 10, BS_AUTORADIOBUTTON);
        }
        AddButton(m_bReplace ? "Replace All" : "Find Next", IDOK, 173, 7, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 173, 24, 50, 14);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_WHAT, m_strWhat);
        // IDC_WITH exists only in the replace form and the direction buttons only in the find
        // form, so each is exchanged only where BuildControls made it.
        if (m_bReplace)
            DDX_Text(pDX, IDC_WITH, m_strWith);
        DDX_Check(pDX, IDC_CASE, m_bMatchCase);
        DDX_Check(pDX, IDC_WORD, m_bWholeWord);
        if (!m_bReplace)
            DDX_Radio(pDX, IDC_UP, m_nDirection);
    }

private:
    // The two kinds of window have separate sections, so a replace does not change what the find
    // window offers next time.
    LPCTSTR Section() const { return m_bReplace ? "CrystalEdit\\Replace" : "CrystalEdit\\Find"; }

    BOOL m_bReplace;
};

} // namespace

IScriptEditorSources* QxGetScriptEditorSources()
{
    return g_pSources;
}

// Answers the former object so that a caller can put it back later; null is accepted and switches
// the commands that depend on it off.
IScriptEditorSources* QxSetScriptEditorSources(IScriptEditorSources* pSources)
{
    IScriptEditorSources* pPrevious = g_pSources;
    g_pSources = pSources;
    return pPrevious;
}

// The caller's own string is changed when it starts with a byte order mark. A null pApp falls back
// to the global application object, and m_pApp can still be null after that, which is why its
// users test it.
CScriptEditorDlg::CScriptEditorDlg(UINT nIDTemplate, CString& script, bool bAS3, bool bSwf10, CZivApp* pApp)
    : CResizingDialog(nIDTemplate, nullptr), m_pApp(pApp ? pApp : QxGetZivApp())
{
    SetControlInfo(IDC_PLACEHOLDER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_FRAME, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_EDIT, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDOK, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    SetControlInfo(IDCANCEL, ANCHOR_MOVE_X | ANCHOR_MOVE_Y);
    // The controls of the bottom row move down with the lower edge but keep their distance from
    // the left one.
    for (UINT nID : {IDC_CARET, IDC_KEYFRAME, IDC_KEYFRAME_LABEL, IDC_DIALECT})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_Y);

    // The row in the dialect box: 0 for ActionScript 1, 1 for ActionScript 3 with Flash 9, 2 with
    // Flash 10. bSwf10 decides first, so it gives 2 whatever bAS3 says.
    m_nLanguage = bSwf10 ? 2 : (bAS3 ? 1 : 0);
    // These three bytes are the UTF-8 byte order mark, which is not part of the script. The casts
    // are needed where char is signed: there 0xEF is held as -17 and would not equal 239. The
    // length test comes first so that a short script is not read past its end.
    if (script.GetLength() >= 3 && static_cast<BYTE>(script[0]) == 0xEF && static_cast<BYTE>(script[1]) == 0xBB &&
        static_cast<BYTE>(script[2]) == 0xBF)
        script = script.Mid(3);
    m_strScript = script;

    MapCommand(IDC_CHECK, &CScriptEditorDlg::OnCheckSyntax);
    MapCommand(IDC_TREE, &CScriptEditorDlg::OnSyntaxTree);
    MapNotify(CBN_SELCHANGE, IDC_DIALECT, &CScriptEditorDlg::OnDialectChanged);
    MapCommand(IDC_HELP_MENU, &CScriptEditorDlg::OnHelpMenu);
    MapCommand(ID_CONTEXT_HELP, &CScriptEditorDlg::OnContextHelp);
    MapCommand(ID_SYNTAX_ASSISTANCE, &CScriptEditorDlg::OnSyntaxAssistance);
    MapCommand(IDC_DOCUMENTATION, &CScriptEditorDlg::OnDocumentation);
    MapCommand(IDC_LIBRARY, &CScriptEditorDlg::OnScriptLibrary);
    MapCommand(IDC_SYMBOL_NAMES, &CScriptEditorDlg::OnSymbolNames);
    MapCommand(IDC_ADD_SYNTAX, &CScriptEditorDlg::OnAddSyntax);
    MapCommand(IDC_APPEND, &CScriptEditorDlg::OnAppendFile);
    MapCommand(IDC_SAVE, &CScriptEditorDlg::OnSaveFile);
    MapCommand(IDC_PRINT, &CScriptEditorDlg::OnPrint);
    MapCommand(IDC_CUT, [this] { m_EditCtrl.Cut(); });
    MapCommand(IDC_COPY, [this] { m_EditCtrl.Copy(); });
    MapCommand(IDC_PASTE, [this] { m_EditCtrl.Paste(); });
    MapCommand(IDC_UNDO, [this] { m_EditCtrl.Undo(); });
    MapCommand(IDC_REDO, [this] { m_EditCtrl.Redo(); });
    MapCommand(IDC_FIND, &CScriptEditorDlg::OnFind);
    MapCommand(IDC_FIND_AGAIN, &CScriptEditorDlg::OnFindAgain);
    MapCommand(IDC_REPLACE, &CScriptEditorDlg::OnReplace);
    // The same from the edit control's keys.
    MapCommand(ID_EDIT_FIND, &CScriptEditorDlg::OnFind);
    MapCommand(ID_EDIT_REPLACE, &CScriptEditorDlg::OnReplace);
    MapCommand(ID_EDIT_REPEAT, &CScriptEditorDlg::OnFindAgain);
    // Idle messages, which StartIdleUpdates asks for, lead to UpdateControls.
    MapMessage(WM_IDLEUPDATECMDUI, &CScriptEditorDlg::OnIdleUpdate);
}

CScriptEditorDlg::~CScriptEditorDlg() = default;

// Asked for anew at each use instead of being kept; the answer can be null, and the callers allow
// for that.
CZivDoc* CScriptEditorDlg::Document() const
{
    return QxGetDocument();
}

// Zero in m_nChosenVersion means that no choice is waiting, and the document answers. A waiting 8
// gives FALSE even over an ActionScript 3 document, while 9 and 10 give TRUE.
BOOL CScriptEditorDlg::DocumentIsAS3() const
{
    // A dialect chosen here counts while the window is open.
    if (m_nChosenVersion)
        return m_nChosenVersion >= 9;
    CZivDoc* pDoc = Document();
    return pDoc && pDoc->IsAS3();
}

void CScriptEditorDlg::BuildControls()
{
    SetTemplate(GetTemplateID() == IDD_JAVASCRIPT ? "Javascript Editor" : "Action Script Editor", 360, 178,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    SetTemplateFont("MS Shell Dlg", 8);
    const bool bJavascript = GetTemplateID() == IDD_JAVASCRIPT;
    // The row of buttons; the JavaScript form packs the ones it shows to the left.
    int x = 4;
    for (const ToolButton& button : kToolButtons) {
        // Hidden buttons are created too, so that looking them up by id still works, but they do
        // not advance x. In the JavaScript form the first three are hidden, so "test" lands at 4,
        // and after four more hidden ones "Cut" follows at 23.
        CButton* pButton = AddButton(button.pszCaption, button.nID, x, 2, 18, 14);
        if (bJavascript && HiddenInJavascript(button.nID)) {
            pButton->ShowWindow(SW_HIDE);
            pButton->EnableWindow(FALSE);
            continue;
        }
        // The symbol button's tip is chosen once, from the language the window opens with.
        QxSetToolTip(pButton, button.nID == IDC_SYMBOL_NAMES
                                  ? (m_nLanguage == 0 ? "Symbol Library with Linkage IDs for attachMovie and attachSound"
                                                      : "Symbol Library with Class Names for Images, Sounds, "
                                                        "Binaries, and Movie Clips")
                                  : button.pszTip);
        x += 19;
    }
    AddButton("tree", IDC_TREE, 4, 141, 30, 12)->ShowWindow(SW_HIDE);
    AddStatic("", IDC_FRAME, 3, 18, 354, 134, SS_LEFT | WS_BORDER);
    AddStatic("", IDC_PLACEHOLDER, 5, 20, 350, 130)->ShowWindow(SW_HIDE);
    CreateEditCtrl();

    AddEdit(IDC_CARET, 4, 157, 62, 12, ES_READONLY | WS_BORDER);
    CComboBox* pDialect = AddComboBox(IDC_DIALECT, 70, 156, 100, 60);
    // The order of these rows is fixed by m_nLanguage: DoDataExchange stores the row number there,
    // and OnDialectChanged turns it into a version.
    pDialect->AddString("ActionScript 1.0");
    pDialect->AddString("ActionScript 3.0 (Flash 9)");
    pDialect->AddString("ActionScript 3.0 (Flash 10)");
    QxSetToolTip(pDialect, "Action script dialect -- AS1 or AS3");
    // Hidden rather than left out, because DoDataExchange binds the box in this form too.
    if (bJavascript) {
        pDialect->ShowWindow(SW_HIDE);
        pDialect->EnableWindow(FALSE);
    }
    AddEdit(IDC_KEYFRAME_LABEL, 174, 157, 56, 12, ES_READONLY | WS_BORDER);
    QxSetToolTip(AddButton("Nav", IDC_KEYFRAME, 232, 155, 18, 14), "Select Different Frame");
    AddButton("OK", IDOK, 256, 155, 48, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 308, 155, 48, 14);
}

// Needs the main window's image strip; without it the buttons keep their captions. The strip for
// disabled buttons is optional, and a null is passed when it is not loaded.
void CScriptEditorDlg::SetButtonImages()
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (!pFrame || !pFrame->m_bmpShared3.IsLoaded())
        return;
    const CBitmap* pDisabled = pFrame->m_bmpShared4.IsLoaded() ? &pFrame->m_bmpShared4 : nullptr;
    auto setImage = [&](UINT nID, int nCell, bool bDisabledImage) {
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID)))
            pButton->SetImage(&pFrame->m_bmpShared3, nCell, kToolCellWidth, bDisabledImage ? pDisabled : nullptr);
    };
    for (const ToolButton& button : kToolButtons)
        setImage(button.nID, button.nCell, button.bDisabledImage);
    setImage(IDC_KEYFRAME, kKeyFrameCell, false);
}

void CScriptEditorDlg::CreateEditCtrl()
{
    // Over the placeholder, so that the remembered size stretches it too.
    CRect rect(5, 20, 355, 150);
    // The rectangle is written as corners in dialog units, 5 + 350 = 355 and 20 + 130 = 150, and
    // becomes pixels here for Create. AddTemplateItem takes the unconverted position and size,
    // which have to agree with it.
    MapDialogRect(&rect);
    m_EditCtrl.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this, IDC_EDIT);
    AddTemplateItem(IDC_EDIT, 5, 20, 350, 130);
}

void CScriptEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    // Runs both ways: it selects the row when the window opens, and UpdateData(TRUE) reads the row
    // back into m_nLanguage.
    DDX_CBIndex(pDX, IDC_DIALECT, m_nLanguage);
}

void CScriptEditorDlg::LoadEditText(const CString& text)
{
    m_EditCtrl.LoadText(text);
}

void CScriptEditorDlg::ApplyScriptFont()
{
    if (!m_pApp)
        return;
    // A face that is not installed gives way to the first fixed-pitch face.
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        // The search stops at the first face whose name matches the setting. The fallback is
        // written to the application's setting, not just to this window, so it also holds for
        // later editors. If the list of faces is empty, the name stays as it is.
        BOOL bFound = FALSE;
        for (int i = 0; i < pFrame->GetFixedFontCount() && !bFound; ++i) {
            const CFontName* pFace = pFrame->GetFixedFontName(i);
            bFound = pFace && pFace->FaceName() == m_pApp->m_strScriptFontName;
        }
        if (!bFound && pFrame->GetFixedFontCount() > 0 && pFrame->GetFixedFontName(0))
            m_pApp->m_strScriptFontName = pFrame->GetFixedFontName(0)->FaceName();
    }
    m_EditCtrl.SetEditFont(m_pApp->m_strScriptFontName, m_pApp->nScriptFontSize, m_pApp->nScriptFontWeight);
}

BOOL CScriptEditorDlg::OnInitDialog()
{
    // Comes first because the base call runs the exchange that puts m_nLanguage into the dialect
    // box; the steps below work on controls that already exist.
    CResizingDialog::OnInitDialog();
    LoadEditText(m_strScript);
    SetButtonImages();
    GetDlgItem(IDC_TREE)->EnableWindow(FALSE);
    ApplyScriptFont();
    CenterWindow();
    // Has to follow m_nLanguage, as OnDialectChanged does again after a new choice.
    m_EditCtrl.SetAS3(m_nLanguage == 1 || m_nLanguage == 2);
    // The key-frame controls start out hidden and disabled, so a derived window that wants them
    // has to turn them on after this call.
    for (UINT nID : {IDC_KEYFRAME, IDC_KEYFRAME_LABEL}) {
        GetDlgItem(nID)->ShowWindow(SW_HIDE);
        GetDlgItem(nID)->EnableWindow(FALSE);
    }
    StartIdleUpdates();
    // A timer left from an earlier start is stopped first, so that no more than one runs.
    if (m_nFocusTimer)
        KillTimer(m_nFocusTimer);
    // Returning TRUE below lets the dialog give the focus to its first control, so the edit
    // control takes it half a second later, in OnTimer. Without a timer the window still opens
    // after the message, but the focus is not moved.
    m_nFocusTimer = SetTimer(kFocusTimer, 500, nullptr);
    if (!m_nFocusTimer)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
    return TRUE;
}

void CScriptEditorDlg::StartIdleUpdates()
{
    // Idle messages come later, so UpdateControls is also called directly to have the buttons and
    // the caret position right from the start.
    QxEnableIdleUpdates(this);
    UpdateControls();
}

LRESULT CScriptEditorDlg::OnIdleUpdate(WPARAM, LPARAM)
{
    UpdateControls();
    return 0;
}

void CScriptEditorDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Works once: if the timer kept running, it would pull the focus back to the text every half
    // second. Clearing the id makes a tick that was already queued do nothing here.
    if (m_nFocusTimer && nIDEvent == m_nFocusTimer) {
        KillTimer(m_nFocusTimer);
        m_nFocusTimer = 0;
        m_EditCtrl.SetFocus();
    }
    CResizingDialog::OnTimer(nIDEvent);
}

CString CScriptEditorDlg::TakeText()
{
    return m_EditCtrl.GetText();
}

// The ActionScript 3 compiler gets the address of symbols, so the caller must keep the table alive
// for as long as the compiler. The document's own dialect decides here, and with no document the
// ActionScript 1/2 compiler is made with a null one.
std::unique_ptr<CJSCompiler> CScriptEditorDlg::MakeCompiler(CSymbolHolder& symbols)
{
    CZivDoc* pDoc = Document();
    if (pDoc && pDoc->IsAS3()) {
        auto pCompiler = std::make_unique<CAS3Compiler>(pDoc, -1, nullptr, &symbols);
        pCompiler->m_bClassFile = m_bPackage;
        return pCompiler;
    }
    return std::make_unique<CActionScriptCompiler>(pDoc);
}

// Button scripts have a compiler of their own only in ActionScript 1/2; an ActionScript 3 document
// goes to the base class, which also sets the package flag.
std::unique_ptr<CJSCompiler> CBtnScriptEditorDlg::MakeCompiler(CSymbolHolder& symbols)
{
    CZivDoc* pDoc = Document();
    if (pDoc && pDoc->IsAS3())
        return CScriptEditorDlg::MakeCompiler(symbols);
    return std::make_unique<CBtnActionScriptCompiler>(pDoc);
}

// Splits the same way as the button editor, with the movie clip compiler for ActionScript 1/2.
std::unique_ptr<CJSCompiler> CSpriteScriptEditorDlg::MakeCompiler(CSymbolHolder& symbols)
{
    CZivDoc* pDoc = Document();
    if (pDoc && pDoc->IsAS3())
        return CScriptEditorDlg::MakeCompiler(symbols);
    return std::make_unique<CSpriteActionScriptCompiler>(pDoc);
}

// The document's dialect plays no part here. The compiler keeps the address of symbols, so the
// table has to outlive it.
std::unique_ptr<CJSCompiler> CJavascriptEditorDlg::MakeCompiler(CSymbolHolder& symbols)
{
    auto pCompiler = std::make_unique<CJavascriptHtml5Compiler>(Document());
    pCompiler->m_pSymbols = &symbols;
    pCompiler->m_bClassFile = m_bPackage;
    return pCompiler;
}

// Hands back the compiler instead of a verdict, so that CheckScript can read m_bError and
// OnSyntaxTree can go on to show the parsed result.
std::unique_ptr<CJSCompiler> CScriptEditorDlg::ParseScript(const CString& text, CSymbolHolder& symbols, BOOL bShow)
{
    std::unique_ptr<CJSCompiler> pCompiler = MakeCompiler(symbols);
    // The ActionScript 3 compilers parse with their table.
    if (auto* pAS3 = dynamic_cast<CAS3Compiler*>(pCompiler.get()))
        pAS3->Parse(text, bShow);
    else
        pCompiler->Parse(text, bShow);
    return pCompiler;
}

// Without a main window the first key frame, index 0, is assumed.
int CScriptEditorDlg::EditedKeyFrame() const
{
    const CMainFrame* pFrame = QxGetMainFrame();
    return pFrame ? pFrame->GetCurrentKeyFrameIndex() : 0;
}

// TRUE means that errors were found, not that the script passed. bShow is handed on to the parser
// or the table.
BOOL CScriptEditorDlg::CheckScript(const CString& text, BOOL bShow)
{
    // A check is a run of its own: what the compiler tells goes to its
    // report, which the window's message boxes answer.
    CRunReport report(&QxMessageBoxAsker());
    // The locals depend on one another in this order and are destroyed in reverse: the symbol
    // table goes first, then the build state, then the run, and the report last. Moving a
    // declaration would let one outlive what it works in.
    const CRunScope run(report);
    // A check compiles in a build state of its own, gone with the check.
    const CAs3BuildStateScope build(QxProjectOf(Document()));
    CSymbolHolder symbols;
    // An ActionScript 3 script is checked by the table: a frame script
    // after the code of the key frames before this one (one of those that
    // does not compile shows its error); the answer is the text's own.
    if (ChecksAS3Script())
        return symbols.CheckScript(m_bErrors, Document(), EditedKeyFrame(), text, ChecksFrameScript(), bShow);
    // The compiler is a temporary that lasts to the end of this statement, so the flag is read
    // before it is gone.
    return ParseScript(text, symbols, bShow)->m_bError;
}

void CScriptEditorDlg::OnCheckSyntax()
{
    UpdateData(TRUE);
    // The text goes into m_strScript before any OK, so a changed m_strScript does not by itself
    // mean that the user accepted the script.
    m_strScript = TakeText();
    m_bErrors = CheckScript(m_strScript, TRUE) ? 1 : 0;
}

void CScriptEditorDlg::OnSyntaxTree()
{
    UpdateData(TRUE);
    m_strScript = TakeText();
    // The build state, the table and the compiler with its tree live until
    // the tree window has closed; the parse is a run that tells the window's
    // message boxes.
    const CAs3BuildStateScope build(QxProjectOf(Document()));
    CSymbolHolder symbols;
    std::unique_ptr<CJSCompiler> pCompiler;
    {
        // The inner block ends the run before the modal tree window opens, while pCompiler,
        // declared outside it, keeps the parsed tree.
        CRunReport report(&QxMessageBoxAsker());
        const CRunScope run(report);
        pCompiler = ParseScript(m_strScript, symbols, FALSE);
    }
    // A script with errors opens no tree window.
    if (pCompiler->m_bError)
        return;
    // The window gets a plain pointer; pCompiler stays the owner and outlives the modal run.
    CCompilerTreeDlg tree(m_strScript, pCompiler.get(), this);
    tree.DoModal();
}

// The question is put only if m_bErrors is set. Yes keeps the editor open, and No lets it close
// with the errors in the script.
BOOL CScriptEditorDlg::KeepOpenForErrors()
{
    return m_bErrors && AfxMessageBox(kErrorsQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CScriptEditorDlg::OnOK()
{
    // A failed exchange leaves the window open with nothing applied.
    if (!UpdateData(TRUE))
        return;
    // The dialect goes to the document before the check, because MakeCompiler picks the compiler
    // by what the document says; the other way round, the script would be checked in the old
    // language.
    ApplyDialect();
    m_strScript = TakeText();
    m_bErrors = CheckScript(m_strScript, FALSE) ? 1 : 0;
    if (KeepOpenForErrors())
        return;
    // Ends the dialog directly, as the exchange has already been done above.
    EndDialog(IDOK);
}

void CScriptEditorDlg::OnCancel()
{
    CResizingDialog::OnCancel();
}

// The dialect switches the whole document: the author is asked before the
// choice crosses between ActionScript 1/2 and 3, and the document takes it
// with OK, Cancel leaving it as it was.
void CScriptEditorDlg::OnDialectChanged()
{
    auto* pCombo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DIALECT));
    if (!pCombo)
        return;
    // GetCurSel answers -1 when no row is selected, which then counts as row 0.
    const int nChosen = std::max(0, pCombo->GetCurSel());
    // Row 0 stands for version 8, row 1 for 9 and row 2 for 10.
    const int nNew = nChosen == 2 ? 10 : (nChosen == 1 ? 9 : 8);
    if (CZivDoc* pDoc = Document()) {
        // The comparison starts from the waiting choice if there is one. In a version 8 document,
        // after choosing Flash 9 and then Flash 10, the user is asked about 9 to 10, not 8 to 10.
        const int nShown = m_nChosenVersion ? m_nChosenVersion : pDoc->GetSwfVersion();
        if (!pDoc->ConfirmVersionChange(nShown, nNew)) {
            // m_nLanguage has not been changed yet, so it still holds the former row and can
            // restore it.
            pCombo->SetCurSel(m_nLanguage);
            return;
        }
        m_nChosenVersion = nNew;
    }
    m_nLanguage = nChosen;
    m_EditCtrl.SetAS3(m_nLanguage == 1 || m_nLanguage == 2);
}

void CScriptEditorDlg::ApplyDialect()
{
    CZivDoc* pDoc = Document();
    if (!pDoc || !m_nChosenVersion)
        return;
    // The choice is cleared before it is applied, so a second OK does not apply it again and
    // DocumentIsAS3 goes back to asking the document.
    const int nNew = m_nChosenVersion;
    m_nChosenVersion = 0;
    // Choosing another dialect and then returning to the document's version ends here, and the
    // document is not marked as modified.
    if (pDoc->GetSwfVersion() == nNew)
        return;
    // The version change also brings the ActionScript 3 catalogue to the
    // new version, and keeps a copy of the project before the scripts go.
    QxChangeSwfVersion(*pDoc, nNew, pDoc->GetMinimumSwfVersion());
    pDoc->SetModifiedFlag(TRUE);
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->RefreshPropertiesPanel();
}

// Runs again with each idle message, so it has to stay cheap and must not open windows.
void CScriptEditorDlg::UpdateControls()
{
    auto enable = [this](UINT nID, BOOL bOn) {
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bOn);
    };
    enable(IDC_COPY, m_EditCtrl.HasSelection());
    enable(IDC_CUT, m_EditCtrl.CanCut());
    enable(IDC_PASTE, m_EditCtrl.CanPaste());
    enable(IDC_UNDO, m_EditCtrl.CanUndo());
    enable(IDC_REDO, m_EditCtrl.CanRedo());
    enable(IDC_FIND_AGAIN, m_EditCtrl.HasLastSearch());
    int nLine = 0, nChar = 0;
    m_EditCtrl.GetCaret(nLine, nChar);
    CString status;
    status.Format("Ln %d, Col %d", nLine + 1, nChar + 1);
    CString shown;
    GetDlgItemText(IDC_CARET, shown);
    // The box is written only when its text changes, which spares a repaint at each idle message.
    if (shown != status)
        SetDlgItemText(IDC_CARET, status);
}

void CScriptEditorDlg::OnHelpMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_CONTEXT_HELP, "Context Help...");
    menu.AppendMenu(MF_STRING, ID_SYNTAX_ASSISTANCE, "Syntax Assistance...");
    CRect rect;
    GetDlgItem(IDC_HELP_MENU)->GetWindowRect(&rect);
    // The menu's right edge is lined up with the button's. The choice comes back as a command,
    // ID_CONTEXT_HELP or ID_SYNTAX_ASSISTANCE, both mapped in the constructor.
    menu.TrackPopupMenu(TPM_RIGHTALIGN, rect.right, rect.top, this);
}

void CScriptEditorDlg::OnContextHelp()
{
    CContextHelpDlg help(IsPackageEditor() ? kPackageHelpPage : kEditorHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CScriptEditorDlg::OnSyntaxAssistance()
{
    if (IScriptEditorSources* pSources = QxGetScriptEditorSources())
        pSources->ShowDictionary(*this);
}

void CScriptEditorDlg::OnDocumentation()
{
    CContextHelpDlg help(kDocumentationPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CScriptEditorDlg::OnScriptLibrary()
{
    // With no sources set, or when ChooseLibraryCode answers false, the text stays as it is.
    IScriptEditorSources* pSources = QxGetScriptEditorSources();
    CString code;
    if (pSources && pSources->ChooseLibraryCode(*this, code))
        m_EditCtrl.InsertAtCaret(code);
}

void CScriptEditorDlg::OnSymbolNames()
{
    // DocumentIsAS3 takes a waiting dialect choice into account, so the names follow what the
    // dialect box shows.
    if (IScriptEditorSources* pSources = QxGetScriptEditorSources())
        pSources->ShowSymbolNames(*this, DocumentIsAS3());
}

void CScriptEditorDlg::OnAddSyntax()
{
    if (!m_pApp)
        return;
    const CString path = m_pApp->m_strProgramFolder + "/Bin/language.xml";
    CRect rect;
    GetDlgItem(IDC_ADD_SYNTAX)->GetWindowRect(&rect);
    CXmlMenu menu;
    // Opens at the button's lower left corner, in screen coordinates, and answers the text to
    // insert.
    const CString chosen = menu.TrackAt(this, path, "name", rect.left, rect.bottom, 500);
    m_EditCtrl.InsertAtCaret(chosen);
}

void CScriptEditorDlg::OnAppendFile()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       AfxLoadStringOr(kScriptFilterId, kScriptFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText)) {
        AfxMessageBox("Could not open the file " + path, MB_OK);
        return;
    }
    CString text, line;
    // The lines are gathered into one string and inserted in a single step once the file has been
    // read.
    while (file.ReadString(line)) {
        if (line.GetLength() > kLongestAppendedLine)
            break;
        // Drops a CR left over from the file's own line ends, so that the CR LF added between
        // lines is not doubled.
        line.Remove('\r');
        line.Replace("\t", "   ");
        // The break goes in front of a line once there is text before it: lines a and b give
        // "a\r\nb", with nothing added after b.
        if (!text.IsEmpty())
            text += "\r\n";
        text += line;
    }
    m_strScript = text;
    m_EditCtrl.InsertAtCaret(text);
}

// Commit is reached only if both writes left the stream in a good state; an earlier failure
// returns FALSE without committing. The caller tells the user.
BOOL QxWriteScriptFile(const CString& path, const CString& text)
{
    SafeFile::CAtomicFile file;
    if (!file.Open(path))
        return FALSE;
    std::ostream& out = file.Stream();
    // The length is given explicitly, so the bytes go out as the string holds them, and a line end
    // is added after them: the text "a" makes a file of three bytes.
    out.write(text.GetString(), text.GetLength());
    out.write("\r\n", 2);
    if (!out)
        return FALSE;
    return file.Commit() ? TRUE : FALSE;
}

void CScriptEditorDlg::OnSaveFile()
{
    CFileDialog dialog(FALSE, "as", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadStringOr(kScriptFilterId, kScriptFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strScript = TakeText();
    if (!QxWriteScriptFile(dialog.GetPathName(), m_strScript))
        AfxMessageBox("Could not write the file " + dialog.GetPathName(), MB_OK | MB_ICONEXCLAMATION);
}

void CScriptEditorDlg::OnPrint()
{
    // Prints the text as it stands in the control, edits included, with size 10 when there is no
    // application object to ask.
    QxPrintScript(TakeText(), m_pApp ? m_pApp->nScriptFontSize : 10, this);
}

void CScriptEditorDlg::OnFind()
{
    m_EditCtrl.SetFocus();
    CScriptFindDlg dialog(FALSE, this);
    dialog.LoadSettings();
    // Cancel neither stores the settings nor searches. The last argument of Find asks for an
    // upward search, and direction 0 is Up.
    if (dialog.DoModal() == IDOK) {
        dialog.SaveSettings();
        m_EditCtrl.Find(dialog.m_strWhat, dialog.m_bMatchCase, dialog.m_bWholeWord, dialog.m_nDirection == 0);
    }
    // The modal window took the focus, so it is given back to the text, after Cancel as well.
    m_EditCtrl.SetFocus();
}

void CScriptEditorDlg::OnFindAgain()
{
    m_EditCtrl.SetFocus();
    // Repeats the search the edit control remembers, not the one stored in the profile.
    // UpdateControls greys the button until there is such a search.
    m_EditCtrl.FindAgain();
    m_EditCtrl.SetFocus();
}

void CScriptEditorDlg::OnReplace()
{
    m_EditCtrl.SetFocus();
    CScriptFindDlg dialog(TRUE, this);
    dialog.LoadSettings();
    if (dialog.DoModal() == IDOK) {
        dialog.SaveSettings();
        // Replaces throughout in one step, so unlike Find it gets no direction.
        m_EditCtrl.ReplaceAll(dialog.m_strWhat, dialog.m_strWith, dialog.m_bMatchCase, dialog.m_bWholeWord);
    }
    m_EditCtrl.SetFocus();
}
