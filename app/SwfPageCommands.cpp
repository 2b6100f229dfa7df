// File > Export/Publish Movie > As SWF with Web Page: the command asks for the
// two files, exports the SWF, puts the embedding script beside the page and
// writes the page that publish/ makes of the project's HTML settings.
#include "app/PublishDlgs.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "common/UnwrittenFiles.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"
#include "publish/SwfEmbedCode.h"

#include <ostream>

namespace {

constexpr UINT kOneFramePreloaderNotice = 3172;
// Where the embedding scripts can be had again.
const char* const kActiveContentPage = "https://www.mervolanth.example/links/active-content";

} // namespace

void CZivDoc::OnExportSwfHtml()
{
    if (!BeginDocumentCommand(1, 1))
        return;
    if (m_bHasPreloader && m_pMainMovie && m_pMainMovie->GetKeyFrameCount() == 1)
        AfxMessageBox(kOneFramePreloaderNotice, MB_ICONINFORMATION);

    CExportSwfHtmlDlg dialog(QxExportName(GetPathName()), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strSwfSubfolder = dialog.m_strSubfolder;
    // A page is written only for a SWF that was: it would show nothing.
    CRunReport report;
    const CRunScope reportScope(report);
    // The files that cannot be written are named in one message.
    CUnwrittenFiles unwritten;
    if (!ExportSwf(dialog.m_strSwfPath, 1, 1, 0))
        return;
    if (!WriteSwfHtmlPage(dialog.m_strSwfPath, dialog.m_strHtmlPath))
        return;
    // Done, when the page's script reached its place too (a missing one
    // was named already).
    const int pageCut = dialog.m_strHtmlPath.ReverseFind('/');
    const CString pageFolder = pageCut >= 0 ? dialog.m_strHtmlPath.Left(pageCut) : CString(".");
    if (SafeFile::Exists(pageFolder + "/" + SwfEmbedScriptName(*this)))
        AfxMessageBox("The movie was exported to " + dialog.m_strSwfPath + " and its web page to "
                          + dialog.m_strHtmlPath + ".",
                      MB_ICONINFORMATION);
}

BOOL CZivDoc::WriteSwfHtmlPage(const CString& swfPath, const CString& htmlPath)
{
    const int pageCut = htmlPath.ReverseFind('/');
    CopyHtmlEmbedScript(pageCut >= 0 ? htmlPath.Left(pageCut) : CString("."));

    SafeFile::CAtomicFile file;
    if (!file.Open(htmlPath)) {
        QxReportUnwrittenFile(htmlPath);
        return FALSE;
    }
    const CZivApp* pApp = QxGetZivApp();
    file.Stream() << WriteSwfExportPage(*this, swfPath, !pApp || pApp->bMarkOfWeb).str();
    if (!file.Commit()) {
        QxReportUnwrittenFile(htmlPath);
        return FALSE;
    }
    return TRUE;
}

// The embedding script that the page loads goes beside the page.
BOOL CZivDoc::CopyHtmlEmbedScript(const CString& folder)
{
    const char* name = SwfEmbedScriptName(*this);
    const CZivApp* pApp = QxGetZivApp();
    const CString programFolder =
        pApp && !pApp->m_strProgramFolder.IsEmpty() ? pApp->m_strProgramFolder : SystemPath::ProgramFolder();
    const CString source = programFolder + "/Javascripts for HTML/" + name;
    if (!SafeFile::Exists(source)) {
        AfxMessageBox(CString("Can't find ") + name + " in Javascripts for HTML folder.\r\n\r\nDownload from "
                          + kActiveContentPage,
                      MB_OK);
        return FALSE;
    }
    if (!SafeFile::Copy(source, folder + "/" + name)) {
        QxReportUnwrittenFile(folder + "/" + name);
        return FALSE;
    }
    return TRUE;
}

