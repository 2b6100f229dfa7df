// The document's HTML5 export commands: File > Export/Publish Movie > As
// Html5 Web Page (asks for the page, then the export of html5/ writes the
// page set), As Html5 Animation of the other levels (switches to the HTML5
// level first) and the HTML5 levels' Export Settings.
#include "app/MainFrame.h"
#include "app/PublishDlgs.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/export/Html5SettingsDlgs.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kCmdExportHtml5WebPage = 33268;
constexpr UINT kCmdExportHtml5Animation = 33273;
constexpr UINT kCmdHtml5ExportSettings = 33289;
constexpr UINT kHtml5PageFilter = 2728;     // "*.html, *.htm|*.html;*.htm||"
constexpr UINT kHtml5FromFlashNotice = 21126;

void ExportHtml5WebPage(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CFileDialog save(FALSE, "html", QxExportName(doc.GetPathName()), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     AfxLoadStringOr(kHtml5PageFilter, "*.html, *.htm|*.html;*.htm||"), doc.CommandFrame());
    save.SetInitialFolder(CFileDialog::FolderOf(doc.GetPathName()));
    if (save.DoModal() != IDOK)
        return;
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

} // namespace

void CZivDoc::MapHtml5Commands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdExportHtml5WebPage, ExportHtml5WebPage);
    map.MapUpdate(kCmdExportHtml5WebPage, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdExportHtml5Animation, ExportHtml5Animation);
    map.MapUpdate(kCmdExportHtml5Animation, &CZivDoc::OnUpdateMovieWideCommand);
    map.MapCommand(kCmdHtml5ExportSettings, Html5ExportSettings);
    map.MapUpdate(kCmdHtml5ExportSettings, &CZivDoc::OnUpdateMovieWideCommand);
}
