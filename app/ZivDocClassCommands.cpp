// The document's commands of File > Action Script Classes: the class file
// editor on a new class or on a class file the user opens, the dialog of the
// shared class paths and the dialog of the document class.
#include "app/ClassPathDlgs.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/TextFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "swf/ExportSwf.h"

namespace {

constexpr UINT kCmdNewClass = 33247;
constexpr UINT kCmdOpenClass = 33248;
constexpr UINT kCmdClassRootPaths = 33251;
constexpr UINT kCmdDocumentClass = 33260;

constexpr UINT kAskForAS3 = 3876;
constexpr UINT kSaveClassCaption = 3878;
constexpr UINT kSaveClassPage = 6147;
constexpr UINT kClassFilter = 3868;

// Where the hint on saving classes opens, in screen coordinates.
constexpr int kHintX = 175, kHintY = 5;

} // namespace

void CZivDoc::MapClassCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdNewClass, &CZivDoc::OnNewClass);
    map.MapCommand(kCmdOpenClass, &CZivDoc::OnOpenClass);
    map.MapCommand(kCmdClassRootPaths, &CZivDoc::OnClassRootPaths);
    map.MapCommand(kCmdDocumentClass, &CZivDoc::OnDocumentClass);
    for (UINT nID : {kCmdNewClass, kCmdOpenClass, kCmdClassRootPaths, kCmdDocumentClass})
        map.MapUpdate(nID, &CZivDoc::OnUpdateClassCommand);
}

void CZivDoc::OnUpdateClassCommand(CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = CommandFrame();
    BOOL bPlaying = QxMainWindow().bPlaying;
    if (pFrame)
        bPlaying = bPlaying || pFrame->m_bPlaying;
    pCmdUI->Enable(!bPlaying);
}

BOOL CZivDoc::MakeSureAS3ForClasses()
{
    if (IsAS3())
        return TRUE;
    const CString question = AfxLoadStringOr(
        kAskForAS3, "In order to create or edit a class, the editor must be set for Action Script 3.0.\r\n\r\n"
                    "Do you want the Flash export to be changed to version 9 with Action Script 3.0 capability?");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // Only the version changes: the movie's ActionScript 1/2 code stays, for
    // the author to look at in the script editors.
    m_nSwfVersion = 9;
    m_nSwfVersionWord = 9;
    UpdateAS3CatalogueForVersion();
    SetModifiedFlag(TRUE);
    if (CMainFrame* pFrame = CommandFrame())
        pFrame->RefreshPropertiesPanel();
    return TRUE;
}

void CZivDoc::OnNewClass()
{
    if (!MakeSureAS3ForClasses())
        return;
    CZivApp* pApp = QxGetZivApp();
    if (pApp && !pApp->bDontAskSaveClass) {
        CHelpWithContinue hint(kSaveClassCaption, kSaveClassPage, kHintX, kHintY, nullptr);
        hint.DoModal();
        pApp->bDontAskSaveClass = hint.m_DontShowAgain;
    }
    CString script;
    CPackageScriptEditorDlg editor(script, IsAS3() != FALSE, IsSwf10OrLater() != FALSE, pApp);
    editor.DoModal();
}

void CZivDoc::OnOpenClass()
{
    if (!MakeSureAS3ForClasses())
        return;
    CFileDialog dialog(TRUE, "as", nullptr, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadStringOr(kClassFilter, "*.as|*.as||"), CommandFrame());
    if (dialog.DoModal() != IDOK)
        return;
    // The path is used as the user chose it.
    CString script;
    if (!ReadTextFile(dialog.GetPathName(), script))
        return;
    CPackageScriptEditorDlg editor(script, true, IsSwf10OrLater() != FALSE, QxGetZivApp());
    editor.DoModal();
}

void CZivDoc::OnClassRootPaths()
{
    if (!MakeSureAS3ForClasses())
        return;
    CSharedClassPathsDlg dialog(QxGetZivApp(), CommandFrame());
    dialog.DoModal();
}

void CZivDoc::OnDocumentClass()
{
    if (!MakeSureAS3ForClasses())
        return;
    CDocumentClass dialog(m_strAS3DocClass, CommandFrame());
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.className != m_strAS3DocClass) {
        m_strAS3DocClass = dialog.className;
        SetModifiedFlag(TRUE);
    }
}
