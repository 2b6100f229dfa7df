// The document's HTML5 export commands: File > Export/Publish Movie > As
// Html5 Web Page (asks for the page, then the export of html5/ writes the
// page set), As Html5 Code (the code to paste and the files to upload), As
// Html5 Animation of the other levels (switches to the HTML5 level first),
// the HTML5 levels' Export Settings, Play in Web Browser of the Play pop-up
// and List Files to Upload of the Export for Web pop-up.
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/PublishDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/IntroDlg.h"
#include "common/RunReport.h"
#include "model/ZivMovie.h"
#include "html5/dialogs/Html5CodeDlgs.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5Preview.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/dialogs/Html5SettingsDlgs.h"
#include "platform/FileDialog.h"
#include "publish/dialogs/Html5EditorWizard.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr UINT kCmdExportHtml5WebPage = 33268;
constexpr UINT kCmdExportHtml5Animation = 33273;
constexpr UINT kCmdHtml5ExportSettings = 33289;
constexpr UINT kCmdPlayHtml5InBrowser = 33269;
constexpr UINT kCmdExportHtml5Code = 33270;
constexpr UINT kCmdListFilesToUpload = 33293;
constexpr UINT kCmdIntegrateWithWebEditor = 33294;
constexpr UINT kBrowserDialog = 448;
constexpr UINT kPlayCaption = 3164;          // "Play"
// The page's body keeps the browser's margin of 8 pixels round the stage:
// the window shows the stage with its margins, so none of it is cut off.
constexpr int kPageMargins = 2 * 8;
constexpr UINT kHtml5PageFilter = 2728;     // "*.html, *.htm|*.html;*.htm||"
constexpr UINT kHtml5FromFlashNotice = 21126;

// The one rule of every HTML5 command: open while no movie plays, no
// button's states are edited, bones are not being made (that mode locks the
// document's commands) and the movie edited is a timeline root (the main
// movie, not the movie of a clip).
void UpdateHtml5Command(CZivDoc& doc, CCmdUI* pCmdUI)
{
    const CMainFrame* pFrame = doc.CommandFrame();
    const CZivMovie* pMovie = doc.GetCurrentMovie();
    BOOL bEnable = !QxMainWindow().bPlaying && !doc.IsButtonMovie() && pMovie && pMovie->m_bMainMovie;
    if (pFrame)
        bEnable = bEnable && !pFrame->m_bPlaying && !pFrame->m_bBonesMode;
    pCmdUI->Enable(bEnable);
}

void ExportHtml5WebPage(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CFileDialog save(FALSE, "html", QxExportName(doc.GetPathName()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     AfxLoadStringOr(kHtml5PageFilter, "*.html, *.htm|*.html;*.htm||"), doc.CommandFrame());
    save.SetInitialFolder(CFileDialog::FolderOf(doc.GetPathName()));
    if (save.DoModal() != IDOK)
        return;
    // The export tells through its report; the window's asker shows each
    // entry as a message box.
    CRunReport report(&QxMessageBoxAsker());
    CRunScope scope(report);
    QxExportHtml5WebPage(doc, save.GetPathName());
}

void ExportHtml5Animation(CZivDoc& doc)
{
    AfxMessageBox(AfxLoadStringOr(kHtml5FromFlashNotice,
                                  "Html5 export from a Flash project will most likely omit most or all of the project "
                                  "depending on the use of action scripting, components, non-symbol shapes, etc.\r\n\r\n"
                                  "You are being switched to the Html5 gui which reflects the functionality supported by "
                                  "Html5 export."),
                  MB_OK);
    if (CMainFrame* pFrame = doc.CommandFrame())
        pFrame->SwitchToHtml5SkillLevel();
    ExportHtml5WebPage(doc);
}

void Html5ExportSettings(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    QxForceJQueryMobileRuntime(doc);
    CHtml5ExportSettingsDlg dialog(doc, QxAtJQueryMobileLevel(), doc.CommandFrame());
    if (dialog.DoModal() == IDOK)
        dialog.Apply(doc);
}

// Writes the movie as "~test.html" into the HTML5 preview folder and shows it:
// in the desktop's browser when the Play preference asks for it (the
// opener's failures told), else in the program's own browser window at the
// movie's size.
void PlayHtml5InBrowser(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    doc.GetAuditTrail().AddUserAction("Play in Browser");
    if (CMainFrame* pFrame = doc.CommandFrame())
        pFrame->EndCurrentMode(1, 1);
    CString page;
    {
        CRunReport report(&QxMessageBoxAsker());
        CRunScope scope(report);
        if (!QxWriteHtml5PreviewPage(doc, QxHtml5PreviewFolder(doc), page))
            return;
    }
    const CZivApp* pApp = QxGetZivApp();
    if (pApp && pApp->nBrowser == 1) {
        const CString message = CMainFrame::HelpFailureText(QxShellOpenFile(page), kHtml5PreviewPage);
        if (!message.IsEmpty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    CString caption = AfxLoadStringOr(kPlayCaption, "Play");
    if (QxAtJQueryMobileLevel())
        caption += " -- For accurate widget rendering, select default browser in Preferences > Play";
    CIntroDlg browser(kBrowserDialog, page, doc.m_nMovieWidth + kPageMargins, doc.m_nMovieHeight + kPageMargins,
                      caption, doc.CommandFrame());
    // The page draws the movie with its scripts.
    browser.m_bScriptedPage = TRUE;
    browser.DoModal();
}

void ExportHtml5Code(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    QxForceJQueryMobileRuntime(doc);
    // A saved project names the page's script after itself.
    CString name = doc.GetPathName();
    name = name.Mid(std::max(name.ReverseFind('/'), name.ReverseFind('\\')) + 1);
    if (const int dot = name.ReverseFind('.'); dot > 0)
        name = name.Left(dot);
    CAddHtml5Code dialog(doc, QxHtml5PreviewFolder(doc), doc.CommandFrame(), name);
    dialog.DoModal();
}

void ListFilesToUpload(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CRequiredFilesDlg dialog(doc, doc.CommandFrame());
    dialog.DoModal();
}

void IntegrateWithWebEditor(CZivDoc& doc)
{
    QxForceJQueryMobileRuntime(doc);
    CAddToWebPageHtml5Wizard wizard(doc, doc.GetPathName().IsEmpty() ? CString() : doc.GetTitle());
    wizard.DoModal();
}

} // namespace

void CZivDoc::MapHtml5Commands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdExportHtml5WebPage, ExportHtml5WebPage);
    map.MapUpdate(kCmdExportHtml5WebPage, UpdateHtml5Command);
    map.MapCommand(kCmdExportHtml5Animation, ExportHtml5Animation);
    map.MapUpdate(kCmdExportHtml5Animation, UpdateHtml5Command);
    map.MapCommand(kCmdHtml5ExportSettings, Html5ExportSettings);
    map.MapUpdate(kCmdHtml5ExportSettings, UpdateHtml5Command);
    map.MapCommand(kCmdPlayHtml5InBrowser, PlayHtml5InBrowser);
    map.MapUpdate(kCmdPlayHtml5InBrowser, UpdateHtml5Command);
    map.MapCommand(kCmdExportHtml5Code, ExportHtml5Code);
    map.MapUpdate(kCmdExportHtml5Code, UpdateHtml5Command);
    map.MapCommand(kCmdListFilesToUpload, ListFilesToUpload);
    map.MapUpdate(kCmdListFilesToUpload, UpdateHtml5Command);
    map.MapCommand(kCmdIntegrateWithWebEditor, IntegrateWithWebEditor);
    map.MapUpdate(kCmdIntegrateWithWebEditor, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = doc.CommandFrame();
        pCmdUI->Enable(!QxMainWindow().bPlaying && !(pFrame && pFrame->m_bPlaying) && !doc.IsButtonMovie());
    });
}
