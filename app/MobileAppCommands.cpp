/*
 * Adds three commands to the document's command map, each opening one modal dialog of the AIR
 * tools. Each asks BeginDocumentCommand first and opens nothing when that refuses. The create and
 * preview dialogs also get a host record, built anew for each run, through which they learn the
 * folders and call back to write the SWF.
 */
#include "app/MobileAppCommands.h"

#include "app/MainFrame.h"
#include "app/PlayCommands.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "media/MobileApp.h"
#include "media/dialogs/MobileAppDlgs.h"

namespace {

constexpr UINT kDownloadAirSdk = 33278, kPreviewApp = 33284, kCreateAndroidApp = 33286;

CAirAppHost AirAppHostOf(CZivDoc& doc)
{
    CAirAppHost host;
    host.playFolder = QxPlayFolder(doc);
    // One trailing slash or backslash is cut, so "/home/play/" becomes "/home/play"; a lone "/"
    // stays, since cutting it would leave no path.
    if (host.playFolder.GetLength() > 1 && (host.playFolder.Right(1) == "/" || host.playFolder.Right(1) == "\\"))
        host.playFolder = host.playFolder.Left(host.playFolder.GetLength() - 1);
    CZivApp* pApp = doc.m_pApp ? doc.m_pApp : QxGetZivApp();
    host.programFolder = pApp ? pApp->m_strProgramFolder : CString();
    // As File > Export/Publish Movie > As SWF writes it.
    host.fnExportSwf = [&doc](const CString& path) {
        // The document is captured by reference, so the host must not outlive it.
        CRunReport report;
        const CRunScope reportScope(report);
        return doc.ExportSwf(path, 1, 1, 0);
    };
    // Without an application object the answer is not busy.
    host.fnBusy = [pApp] { return pApp && pApp->m_bEditorRunning; };
    return host;
}

} // namespace

void QxMapMobileAppCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kDownloadAirSdk, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CMobileApp1 dialog(doc.CommandFrame());
        dialog.DoModal();
    });
    map.MapCommand(kCreateAndroidApp, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CMobileApp2 dialog(AirAppHostOf(doc), doc.CommandFrame());
        dialog.DoModal();
    });
    map.MapCommand(kPreviewApp, [](CZivDoc& doc) {
        if (!doc.BeginDocumentCommand(1, 1))
            return;
        CPreviewMobileApp dialog(AirAppHostOf(doc), doc.CommandFrame());
        dialog.DoModal();
    });
}
