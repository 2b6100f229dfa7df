// Movie > Movie Dependencies...: the list of the outside files the movie
// uses, on the document, with the trace image when one is shown.
#include "app/DocMovieCommands.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "publish/dialogs/DependencyDlg.h"

void QxShowMovieDependencies(CZivDoc& doc)
{
    CMainFrame* pFrame = doc.CommandFrame();
    if (QxMainWindow().bPlaying || (pFrame && pFrame->m_bPlaying))
        return;
    if (pFrame)
        pFrame->EndCurrentMode(1, 1);
    const CString traceImage = doc.m_bShowTraceImage && doc.m_pTraceImage ? doc.m_strTraceImageFile : CString();
    CDependencyDlg dialog(doc, traceImage);
    dialog.DoModal();
}
