#include "app/PlayCommands.h"

#include "app/MainFrame.h"
#include "app/PlayIntervalDlgs.h"
#include "app/PreviewPages.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/WebBrowserDlg.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr UINT kPlayPortionInBrowser = 32928;

// Every key frame of the movie outside first ... last is left out of the
// next export; the export takes the marks off once it has written the
// frames, and so does this, in case the export stopped before.
void PlayInBrowserBetween(CZivDoc& doc, CZivMovie& movie, int first, int last)
{
    for (int k = 0; k < movie.GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = movie.GetKeyFrame(k))
            pFrame->m_bOutsidePlayInterval = k < first || k > last ? 1 : 0;
    if (CMainFrame* pFrame = doc.CommandFrame())
        pFrame->SendMessage(WM_COMMAND, kPlayPortionInBrowser, 0);
    movie.ClearFrameMarks();
}

// Writes "~test.html" beside the movie and shows it in the program's "Play"
// window until the author closes it; FALSE when the page cannot be
// written (which was told).
BOOL PlayInOwnPlayer(CZivDoc& doc, const CString& moviePath)
{
    const int slash = std::max(moviePath.ReverseFind('/'), moviePath.ReverseFind('\\'));
    const CString page = moviePath.Left(slash + 1) + "~test.html";
    QxTestPage test = QxLocalTestPage(doc, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_crBackground,
                                      doc.GetSwfVersion());
    test.loop = doc.m_bLoop;
    if (!QxWriteTestPage(page, test))
        return FALSE;
    CWebBrowserDlg play(page, doc.CommandFrame());
    play.DoModal();
    return TRUE;
}

} // namespace

CString QxPlayFolder(const CZivDoc& doc)
{
    return QxPreviewFolderOf(&doc);
}

CString QxStandAloneMoviePath(const CZivDoc& doc)
{
    const CString folder = QxPlayFolder(doc);
    const BOOL bEndsWithSlash = !folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\");
    return folder + (bEndsWithSlash ? "" : "/") + "~player.swf";
}

void QxPlayInStandAlonePlayer(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(0, 0))
        return;
    if (QxIsHtml5Level(QxApp().nSkillLevel)) {
        AfxMessageBox(AfxLoadStringOr(21110, "Stand-alone Flash player can't display Html5 animation. Use Play in "
                                             "Web Browser."),
                      MB_OK);
        return;
    }
    const CString path = QxStandAloneMoviePath(doc);
    // A movie that could not be written is not played: the player would
    // show the file of an earlier export. The export said why.
    CRunReport report;
    const CRunScope reportScope(report);
    if (!QxExportPreviewSwf(doc, path))
        return;
    const int result = QxShellOpenFile(path);
    CString message;
    if (result == QX_SHELL_FILE_NOT_FOUND)
        message = AfxLoadStringOr(2009, "The following file was not found") + ": ~player.swf";
    else if (result == QX_SHELL_NO_ASSOCIATION) {
        // Few desktops have a program for SWF files: the movie plays in the
        // program's own player window, from a page beside it.
        if (PlayInOwnPlayer(doc, path))
            return;
        message = AfxLoadStringOr(2042, "You do not have a stand-alone player.");
    } else if (result <= 32)
        message = CMainFrame::HelpFailureText(result, path);
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK);
}

void QxPlayPortionAbsolute(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    doc.GetAuditTrail().AddUserAction("Play Interval");
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pMovie)
        return;
    CPlayIntervalDlg dialog(&doc, doc.UsesScenes() && doc.m_Scenes.GetSize() > 1, doc.CommandFrame());
    if (dialog.DoModal() != IDOK)
        return;
    // The interval plays without the preloader.
    const BOOL bHadPreloader = doc.m_bHasPreloader;
    doc.m_bHasPreloader = 0;
    PlayInBrowserBetween(doc, *pMovie, dialog.m_nStart, dialog.m_nEnd);
    doc.m_bHasPreloader = bHadPreloader;
}

void QxPlayPortionRelative(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    doc.GetAuditTrail().AddUserAction("Play Interval -- Relative");
    CZivMovie* pMovie = doc.GetCurrentMovie();
    CMainFrame* pFrame = doc.CommandFrame();
    if (!pMovie || !pFrame || pMovie->GetKeyFrameCount() == 0)
        return;
    CPlayIntervalRelativeDlg dialog(doc.m_nPlayFramesBefore, doc.m_nPlayFramesAfter, pFrame);
    if (dialog.DoModal() != IDOK)
        return;
    doc.m_nPlayFramesBefore = dialog.m_nBefore;
    doc.m_nPlayFramesAfter = dialog.m_nAfter;
    const int current = pFrame->m_nCurrentKeyFrame;
    const int first = std::max(0, current - dialog.m_nBefore);
    const int last = std::min(pMovie->GetKeyFrameCount() - 1, current + dialog.m_nAfter);
    PlayInBrowserBetween(doc, *pMovie, first, last);
}
