// The script editor bound to the key frames of the movie, and the class
// file editor.
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "panels/ScriptFramesDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/JsElement.h"

#include <memory>

namespace {

// Takes off one leading mark at most. The bytes EF BB BF 61 come back as the single byte 61, while
// a text shorter than three bytes is returned unchanged.
CString WithoutByteOrderMark(const CString& text)
{
    // The casts matter where char is signed: there the byte EF reads as -17 and would not compare
    // equal to 0xEF. The length test comes first so that no index passes the end.
    if (text.GetLength() >= 3 && static_cast<BYTE>(text[0]) == 0xEF && static_cast<BYTE>(text[1]) == 0xBB &&
        static_cast<BYTE>(text[2]) == 0xBF)
        return text.Mid(3);
    return text;
}

constexpr const char* kChangedQuestion = "Current script has changed. Do you want to save the changes?";
constexpr const char* kFixBeforeMoving = "Errors were found. Do you wish to fix the errors before changing frames?";

} // namespace

// ---------------------------------------------------------------------------
// The editor with navigation

CScriptEditorWithNavigationDlg::CScriptEditorWithNavigationDlg(CString& script, bool bAS3, bool bSwf10,
                                                               CZivApp* pApp)
    : CScriptEditorDlg(IDD, script, bAS3, bSwf10, pApp)
{
    MapCommand(IDC_KEYFRAME, &CScriptEditorWithNavigationDlg::OnChooseKeyFrame);
}

CString CScriptEditorWithNavigationDlg::KeyFrameScript(CKeyFrame* pFrame)
{
    // The null test sits in the loop condition, so a null frame gives an empty text, just as a
    // frame without a script action does. The first script action ends the search, and any later
    // ones are not read.
    for (int i = 0; pFrame && i < pFrame->GetActionCount(); ++i) {
        CAction* pAction = pFrame->GetAction(i);
        if (pAction && pAction->IsScriptAction()) {
            CString text;
            pAction->GetScriptText(text);
            return WithoutByteOrderMark(text);
        }
    }
    return CString();
}

// Replaces the editor's text and m_strScript without asking, so a caller that wants to keep edits
// must store them first. An index that yields no key frame leaves both the label and the text
// empty.
void CScriptEditorWithNavigationDlg::ShowKeyFrame(int nKeyFrame, int nNumber)
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nKeyFrame) : nullptr;
    CString label;
    if (pFrame)
        pFrame->GetLabel(label, nNumber, TRUE);
    SetDlgItemText(IDC_KEYFRAME_LABEL, label);
    m_strScript = KeyFrameScript(pFrame);
    LoadEditText(m_strScript);
}

BOOL CScriptEditorWithNavigationDlg::OnInitDialog()
{
    // Calls CResizingDialog's start directly, not CScriptEditorDlg's, so the shared steps needed
    // by this kind are called one by one below. The text shown comes from the current key frame,
    // not from the string given to the constructor.
    CResizingDialog::OnInitDialog();
    CMainFrame* pFrame = QxGetMainFrame();
    m_nKeyFrame = pFrame ? pFrame->GetCurrentKeyFrameIndex() : 0;
    CZivDoc* pDoc = Document();
    const int nNumber = pDoc ? 1 + pDoc->GetVisibleFrameNumber(pDoc->GetFrameInScene()) : 1;
    ShowKeyFrame(m_nKeyFrame, nNumber);
    SetButtonImages();
    GetDlgItem(IDC_TREE)->EnableWindow(FALSE);
    ApplyScriptFont();
    CenterWindow();
    m_EditCtrl.SetAS3(m_nLanguage == 1 || m_nLanguage == 2);
    StartIdleUpdates();
    return TRUE;
}

// Works from m_strScript and m_bErrors, not from the editor, so both must be set by TakeText and
// CheckScript beforehand.
void CScriptEditorWithNavigationDlg::StoreScript(int nKeyFrame)
{
    CZivDoc* pDoc = Document();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(nKeyFrame) : nullptr;
    if (!pFrame)
        return;
    if (pFrame->GetActionCount() == 0) {
        // An empty text on a frame without actions adds nothing and leaves the document
        // unmodified.
        if (m_strScript.IsEmpty())
            return;
        auto* pAction = new CActionScripting(m_strScript);
        pAction->SetHasErrors(m_bErrors);
        pFrame->AddAction(pAction);
        pDoc->SetModifiedFlag(TRUE);
        return;
    }
    for (int i = 0; i < pFrame->GetActionCount(); ++i) {
        auto* pAction = dynamic_cast<CActionScripting*>(pFrame->GetAction(i));
        if (!pAction || !pAction->IsScriptAction())
            continue;
        // Clearing the text removes the action instead of leaving an empty script in the frame.
        // Otherwise the text and the errors flag are both compared, so storing an unchanged script
        // does not mark the document modified, but a changed flag alone does.
        if (m_strScript.IsEmpty()) {
            pFrame->RemoveAction(pAction);
            pDoc->SetModifiedFlag(TRUE);
        } else if (pAction->m_strScript != m_strScript || pAction->m_bHasErrors != m_bErrors) {
            pAction->m_strScript = m_strScript;
            pAction->SetHasErrors(m_bErrors);
            pDoc->SetModifiedFlag(TRUE);
        }
        // Stops at the first script action, the one KeyFrameScript reads. This also keeps the loop
        // from going on over a list that RemoveAction has just changed.
        return;
    }
}

void CScriptEditorWithNavigationDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ApplyDialect();
    m_strScript = TakeText();
    m_bErrors = CheckScript(m_strScript, FALSE) ? 1 : 0;
    // Staying open leaves the key frame untouched, though m_strScript and m_bErrors already hold
    // the new text and its result.
    if (KeepOpenForErrors())
        return;
    StoreScript(m_nKeyFrame);
    EndDialog(IDOK);
}

void CScriptEditorWithNavigationDlg::OnChooseKeyFrame()
{
    // Answering No to the first question drops the edits, because ShowKeyFrame below loads over
    // them.
    if (m_EditCtrl.IsModified()) {
        if (AfxMessageBox(kChangedQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            UpdateData(TRUE);
            m_strScript = TakeText();
            m_bErrors = CheckScript(m_strScript, FALSE) ? 1 : 0;
            // Yes returns to the text with nothing stored. No stores it together with its errors
            // flag and goes on to the picker.
            if (m_bErrors && AfxMessageBox(kFixBeforeMoving, MB_YESNO | MB_ICONQUESTION) == IDYES)
                return;
            StoreScript(m_nKeyFrame);
        }
    }
    // The picker is placed at the lower left corner of the key-frame button, or at 100, 100 if
    // there is no such button.
    int x = 100, y = 100;
    if (CWnd* pButton = GetDlgItem(IDC_KEYFRAME)) {
        CRect rect;
        pButton->GetWindowRect(&rect);
        x = rect.left;
        y = rect.bottom;
    }
    CZivDoc* pDoc = Document();
    CMainFrame* pMain = QxGetMainFrame();
    const BOOL bScenes = pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
    std::unique_ptr<CScriptFramesDlg> pPicker;
    if (bScenes)
        pPicker = std::make_unique<CScriptFramesSceneDlg>(x, y, pMain, m_nKeyFrame);
    else
        pPicker = std::make_unique<CScriptFramesDlg>(x, y, pMain, m_nKeyFrame);
    pPicker->DoModal();
    int nFirst = 0;
    if (pDoc && pDoc->UsesScenes()) {
        int nEnd = 0;
        CScriptFramesDlg::SceneFrames(pDoc, pPicker->m_nScene, nFirst, nEnd);
    }
    // The picker counts from the start of the scene, the document from its first key frame. With
    // nFirst 12 and choice 3, key frame 15 is loaded and its label gets the number 4. Without
    // scenes nFirst stays 0.
    m_nKeyFrame = nFirst + pPicker->m_nChosen;
    ShowKeyFrame(m_nKeyFrame, pPicker->m_nChosen + 1);
}

// ---------------------------------------------------------------------------
// The class file editor

namespace {

constexpr UINT kSaveToFile = 2736, kClassEditorCaption = 3875, kClassFilter = 3868, kFolderMismatch = 3874;

} // namespace

CPackageScriptEditorDlg::CPackageScriptEditorDlg(CString& script, bool bAS3, bool bSwf10, CZivApp* pApp)
    : CScriptEditorDlg(IDD, script, bAS3, bSwf10, pApp)
{
    m_bPackage = 1;
}

BOOL CPackageScriptEditorDlg::OnInitDialog()
{
    CScriptEditorDlg::OnInitDialog();
    // The dialect has no part in saving a class file: OnOK here does not call ApplyDialect and
    // uses the ActionScript 3 compiler directly.
    if (CWnd* pDialect = GetDlgItem(IDC_DIALECT)) {
        pDialect->ShowWindow(SW_HIDE);
        pDialect->EnableWindow(FALSE);
    }
    SetDlgItemText(IDOK, AfxLoadStringOr(kSaveToFile, "Save to File"));
    SetWindowText(AfxLoadStringOr(kClassEditorCaption, "Action Script Class Editor"));
    return TRUE;
}

void CPackageScriptEditorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strScript = TakeText();
    // The check compiles in a build state of its own, gone with the check.
    const CAs3BuildStateScope build(QxProjectOf(Document()));
    // The compiler is given this table's address, so the table is declared first and, by reverse
    // destruction, outlives it. The compiler itself must live to the end of the checks, which read
    // the package statement from it.
    CSymbolHolder symbols;
    CAS3Compiler compiler(Document(), -1, nullptr, &symbols);
    compiler.m_bClassFile = TRUE;
    compiler.Parse(m_strScript, FALSE);
    m_bErrors = compiler.m_bError ? 1 : 0;
    if (KeepOpenForErrors())
        return;

    // This test and the two after it end the window with IDOK before any file is chosen. The
    // caller gets the text in m_strScript, but nothing is written. The name and folder checks
    // further down leave the window open instead.
    if (compiler.GetStatementCount() != 1) {
        AfxMessageBox("The compiler is intrepreting this file as having multiple packages.", MB_OK);
        EndDialog(IDOK);
        return;
    }
    Cstmt* pPackage = compiler.GetStatement(0);
    if (!pPackage || !pPackage->IsPackage()) {
        AfxMessageBox("First line is not a package.", MB_OK);
        EndDialog(IDOK);
        return;
    }
    CStringArray parts;
    pPackage->GetPackageNameParts(parts);
    CString definition;
    pPackage->GetMainDefinitionName(definition);
    if (definition.IsEmpty()) {
        AfxMessageBox("no class or function within package", MB_OK);
        EndDialog(IDOK);
        return;
    }

    CFileDialog dialog(FALSE, "as", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadStringOr(kClassFilter, "*.as|*.as||"), this);
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    path.Replace('\\', '/');
    // Without a slash nSlash is -1, so the folder is empty and the title is the whole path.
    const int nSlash = path.ReverseFind('/');
    const CString folder = nSlash >= 0 ? path.Left(nSlash) : CString();
    CString title = path.Mid(nSlash + 1);
    const int nDot = title.ReverseFind('.');
    // Only the last extension goes: "Main.as" gives "Main" and "a.b.as" gives "a.b". A dot in
    // first place is kept, so the title never becomes empty this way.
    if (nDot > 0)
        title = title.Left(nDot);
    if (definition.CompareNoCase(title) != 0) {
        AfxMessageBox("Class name is different from file name.", MB_OK);
        return;
    }
    // Parts "com" and "example" give "/com/example". The leading slash makes the match start at a
    // whole folder name, so a folder ending in "/mycom/example" is refused. An unnamed package
    // gives an empty path and may be saved anywhere.
    CString packagePath;
    for (int i = 0; i < parts.GetSize(); ++i)
        packagePath += "/" + parts[i];
    if (!packagePath.IsEmpty()) {
        CString folderLower = folder, packageLower = packagePath;
        folderLower.MakeLower();
        packageLower.MakeLower();
        // Compares the end of the folder, ignoring case. For "d:/src/com/example" the lengths are
        // 18 and 12, so the tail from 6 is compared. A folder shorter than the package path gives
        // a negative nAt and is refused before Mid is called.
        const int nAt = folderLower.GetLength() - packageLower.GetLength();
        if (nAt < 0 || folderLower.Mid(nAt) != packageLower) {
            AfxMessageBox(AfxLoadStringOr(kFolderMismatch,
                                          "The directory path you are saving to is not consistent with the name "
                                          "of the package."),
                          MB_OK);
            return;
        }
    }
    m_strScript = TakeText();
    // Writes to the path as the dialog gave it, since path had its backslashes replaced for the
    // checks. A failed write keeps the window open with the text still in it.
    if (!QxWriteScriptFile(dialog.GetPathName(), m_strScript)) {
        AfxMessageBox("Could not write the file " + dialog.GetPathName(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EndDialog(IDOK);
}
