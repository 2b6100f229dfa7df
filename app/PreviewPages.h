// The test page of the browser previews ("~test.html") that embeds the
// preview movie ("~player.swf"), both in the run's private temporary
// folder, and the previews of the ease dialog that write them.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

// The page's options; each preview chooses its own.
struct QxTestPage
{
    // kCapture: the page of the browser captures, the movie in the page's
    // top-left corner (no margins, not centred).
    enum BodyForm { kMargins, kPlain, kScroll, kCapture };

    int width = 0, height = 0;
    COLORREF color = RGB(255, 255, 255);
    int version = 5;
    CString fallbackVersion = "5,0,0,0";
    BOOL loop = FALSE, fullScreen = FALSE, viewport = FALSE;
    BodyForm body = kPlain;
    int scrollLeft = 0, scrollTop = 0;
    CString flashVars;
    BOOL markOfWeb = TRUE;
    // The page names no outside site: no download addresses of the player
    // (the object names its version alone, the fallback text no link).
    BOOL localOnly = FALSE;
};

class CZivDoc;
class CZivProject;
// A page of the program's own previews: the plain body, the document's
// FlashVars and the mark-of-web preference, no outside site named.
QxTestPage QxLocalTestPage(const CZivDoc& doc, int width, int height, COLORREF color, int version);

// The text with every byte but letters, digits and those of keep
// percent-encoded.
CString QxPercentEncode(const CString& text, const char* keep);
// The file address ("file://...") of a local path.
CString QxFileAddress(const CString& path);

// The folder of the SWF player the pages load (the web build of npm
// @ruffle-rs/ruffle, which the build stages in "ruffle" beside the program),
// and the page's lines that set it up and load it (without the last CR-LF).
// The player is named by its path relative to the preview folder, so the
// page finds it alike from its file address (the program's own browser
// control) and from the program's local web server (the desktop's browser,
// which lets a file address fetch nothing), whose addresses are the files'
// own paths.
CString QxPreviewPlayerFolder();
CString QxPreviewPlayerScript();
// The same lines for a page in another folder (a trial page beside the
// author's SWF).
CString QxPreviewPlayerScriptFor(const CString& pageFolder);
// The folder of the preview files, and the two paths. The folder is the
// project's play folder (without a trailing slash), the temporary folder
// where the project has none; QxPreviewFolder takes the current project's.
CString QxPreviewFolderOf(const CZivProject* pProject);
CString QxPreviewFolder();
// The folder of the HTML5 preview page ("~test.html" with its runtime, style
// and media files): the play folder where the author chose one this run
// (Set Play Directory..., the preferences), else a folder of this run's own
// under the temporary folder, made when missing, so that the preview never
// writes its fixed names into the folder the author happens to work in.
CString QxHtml5PreviewFolder(const CZivDoc& doc);
CString QxPreviewMoviePath();
CString QxPreviewPagePath();
// The page with those lines for its folder: in its head where it has one,
// else before its body, else after its document type, else first. The
// trial pages of the web page windows embed the movie as the author's page
// will; these lines have the staged player play it there.
CString QxWithPreviewPlayer(const CString& page, const CString& pageFolder);
// The address the desktop's browser is given for a page of the preview
// folder (or a trial page's folder): the program's local web server's
// (which serves on the loopback address the preview folder, the player's
// folder and the folders of the pages handed to it, nothing else), or the
// page's path where the server cannot listen.
CString QxPreviewPageAddress(const CString& pagePath);
// Hands a page of the preview folder to the desktop's browser by that
// address; answers as QxShellOpenFile does, and says so in a message when
// the opener starts but no browser does.
int QxOpenPreviewPage(const CString& pagePath);
class CWnd;
// Shows a written page of the preview folder by the Play preference: in the
// desktop's browser (its opener's failure told) when it says so, else in
// the program's "Play" window, owned by the main window, until the user
// closes it. A page size given (the movie's) opens the window large enough
// to show the page whole.
void QxShowTestPage(const CString& pagePath, CWnd* pFrame, int nPageWidth = 0, int nPageHeight = 0);
// The same for a page whose movies come from web addresses: the Play
// window too shows it by its address of the program's local server, where
// the player may fetch a movie the server serves (a page of a file address
// may fetch nothing from a web address).
void QxShowServedTestPage(const CString& pagePath, CWnd* pFrame);
// The page's lines, each ended by CR-LF.
CString QxTestPageText(const QxTestPage& page);
// Writes the page whole or not at all; "Could not create the file" and
// FALSE when it cannot be written.
BOOL QxWriteTestPage(const CString& path, const QxTestPage& page);
// Writes a page of the previews whole or not at all; "Could not create the
// file" and FALSE when it cannot be written.
BOOL QxWritePreviewPage(const CString& path, const CString& text);
// The blank white page that a preview shows while its movie is built; a
// body line, when given, stands alone in its body.
BOOL QxWriteBlankPage(const CString& path, BOOL bMarkOfWeb, const CString& bodyLine = CString());

// Writes the document as a preview movie at the path (ExportSwf's preview
// export): a movie whose Loop Movie is off stops on its last frame there, as
// its web page has the player stop it, since the previews' player has no
// loop setting of its own. What the export tells goes to the caller's report.
BOOL QxExportPreviewSwf(CZivDoc& doc, const CString& path);

// The end of a preview movie written directly, once its frame is placed:
// the frame count, the End tag, the movie written to the path and the
// export's marks and lists cleared. FALSE (the writer's file deleted) when
// the movie could not be written.
BOOL QxFinishPreviewMovie(CZivDoc& doc, const CString& moviePath);

// The preloader dialog's preview: the whole movie with its preloader, the
// download pretended at the speed of the document's m_nSimulatedConnection;
// the page's path goes to the document's m_strPreviewPage.
void QxPreviewPreloader(CZivDoc& doc);
