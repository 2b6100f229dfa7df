// The document's SWF export command, and the document's entries to the
// project's export (swf/SwfExportAS12.h) that the other commands call.
#include "app/ZivDoc.h"
#include "app/MainFrame.h"
#include "app/PublishDlgs.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "swf/SwfExportAS12.h"
#include "swf/SwfExportRun.h"

void CZivDoc::OnExportSwf()
{
    CMainFrame* pMainFrame = QxGetMainFrame();
    // Playing is noted both in the global window state and in the main frame, and either one
    // blocks the export. Without a main frame only the global state counts.
    if (QxMainWindow().bPlaying || (pMainFrame && (pMainFrame->m_bPlaying || pMainFrame->m_bPlayOnce
                                                   || pMainFrame->m_bPlayLoop || pMainFrame->m_bSingleStep)))
        return;
    if (pMainFrame)
        pMainFrame->EndCurrentMode(TRUE, TRUE);
    // This is advice only: the export goes on once the message is closed.
    if (m_bHasPreloader && m_pMainMovie && m_pMainMovie->GetKeyFrameCount() == 1)
        AfxMessageBox("It is generally not a good idea to have a one key frame movie with a preloader. It is "
                      "suggested that you increase the number of key frames to two.",
                      MB_ICONINFORMATION);
    CFileDialog dialog(FALSE, "swf", QxExportName(GetPathName()),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "Flash Movie (*.swf)|*.swf||", pMainFrame);
    dialog.SetInitialFolder(CFileDialog::FolderOf(GetPathName()));
    if (dialog.DoModal() != IDOK)
        return;
    // Stored only after OK, so a cancelled dialog keeps the path of the export before.
    m_strSwfExportPath = dialog.GetPathName();
    // What the export tells is shown as it comes, and kept in its report.
    CRunReport report;
    // Declared after the report it refers to, so it is destroyed first and never outlives it.
    const CRunScope reportScope(report);
    ExportSwf(m_strSwfExportPath, TRUE, TRUE, FALSE);
}

BOOL CZivDoc::ExportSwf(LPCTSTR path, BOOL bPublish, BOOL bToDestination, BOOL bPreview)
{
    return QxExportProjectSwf(*this, path, bPublish, bToDestination, bPreview);
}

BOOL CZivDoc::ExportSwfAS12(LPCTSTR path, BOOL bPublish, BOOL bToDestination)
{
    // The scope is a named local because the export works on the run it holds: it has to last
    // until the call in the return statement has finished, and it ends on the way out whether the
    // export succeeded or not.
    const CSwfExportRunScope run(*this);
    return QxExportProjectSwfAS12(*this, run.Run(), path, bPublish, bToDestination);
}

