#include "app/PreviewPages.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/WebBrowserDlg.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/LocalWebServer.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr UINT IDS_COULD_NOT_CREATE = 2007, IDS_NO_PLUG_IN = 2508;

// The player's download addresses named by the page (its fallback links).
const char* const kPlayerHome = "https://player.example.org";
const char* const kCabAddress = "https://player.example.org/flash2/cabs/swflash.cab";
const char* const kPlugInPage = "https://player.example.org/shockwave/download/";

CString VersionText(const QxTestPage& page)
{
    switch (page.version) {
    case 10: return "10,0,0,0";
    case 9: return "9,0,115,0";
    case 8: return "8,0,0,0";
    case 7: return "7,0,0,0";
    case 6: return "6,0,0,0";
    case 5: return "5,0,0,0";
    default: return page.fallbackVersion;
    }
}

CString ColourText(COLORREF cr)
{
    CString text;
    text.Format("%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return text;
}

// FlashVars as a URL query: characters outside the unreserved set and the
// query's own separators are percent-encoded, so the value stays one
// attribute of the page.
CString EncodedFlashVars(const CString& vars)
{
    return QxPercentEncode(vars, "-_.~=&");
}

// Text for a script's string in single quotes: a quote or a backslash in
// it would end the string early or swallow what follows.
CString JsQuotedText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\'' || text[i] == '\\')
            out += '\\';
        out += text[i];
    }
    return out;
}

BOOL WritePageText(const CString& path, const CString& text)
{
    SafeFile::CAtomicFile file;
    if (file.Open(path)) {
        file.Stream().write(text.GetString(), text.GetLength());
        if (file.Commit())
            return TRUE;
    }
    AfxMessageBox(AfxLoadStringOr(IDS_COULD_NOT_CREATE, "Could not create the file") + " " + path, MB_OK);
    return FALSE;
}

} // namespace

CString QxPercentEncode(const CString& text, const char* keep)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || (c && std::strchr(keep, c))) {
            out += static_cast<char>(c);
        } else {
            CString hex;
            hex.Format("%%%02X", c);
            out += hex;
        }
    }
    return out;
}

CString QxFileAddress(const CString& path)
{
    return CString(path.IsEmpty() || path[0] != '/' ? "file:///" : "file://") + QxPercentEncode(path, "-._~/");
}

CString QxPreviewPlayerFolder()
{
    const CZivApp* pApp = QxGetZivApp();
    const CString program =
        pApp && !pApp->m_strProgramFolder.IsEmpty() ? pApp->m_strProgramFolder : SystemPath::ProgramFolder();
    return SystemPath::FullPathName(program + "/ruffle");
}

CString QxPreviewPlayerScript()
{
    // The movie starts by itself, sound or not (a page may not start sound
    // before a click), with no sound button over it.
    return "<script>window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = "
           "{autoplay: \"on\", unmuteOverlay: \"hidden\"};</script>\r\n"
           "<script src=\"" +
           QxPercentEncode(SystemPath::RelativePathTo(SystemPath::FullPathName(QxPreviewFolder()),
                                                      QxPreviewPlayerFolder() + "/ruffle.js"),
                           "-._~/") +
           "\"></script>";
}

CString QxPreviewPageAddress(const CString& pagePath)
{
    CLocalWebServer& server = QxLocalWebServer();
    server.AddFolder(QxPreviewFolder());
    server.AddFolder(QxPreviewPlayerFolder());
    const CString address = server.AddressOf(pagePath);
    return address.IsEmpty() ? pagePath : address;
}

int QxOpenPreviewPage(const CString& pagePath)
{
    if (pagePath.IsEmpty())
        return QX_SHELL_FILE_NOT_FOUND;
    const CString address = QxPreviewPageAddress(pagePath);
    return address == pagePath ? QxShellOpenFile(pagePath) : QxShellOpenAddress(address);
}

QxTestPage QxLocalTestPage(const CZivDoc& doc, int width, int height, COLORREF color, int version)
{
    QxTestPage page;
    page.width = width;
    page.height = height;
    page.color = color;
    page.version = version;
    page.body = QxTestPage::kPlain;
    page.flashVars = doc.m_strFlashVars;
    const CZivApp* pApp = QxGetZivApp();
    page.markOfWeb = pApp ? pApp->bMarkOfWeb : TRUE;
    page.localOnly = TRUE;
    return page;
}

void QxShowTestPage(const CString& pagePath, CWnd* pFrame)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp && pApp->nBrowser == 1) {
        const CString message = CMainFrame::HelpFailureText(QxOpenPreviewPage(pagePath), "~test.html");
        if (!message.IsEmpty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    CWebBrowserDlg play(pagePath, pFrame);
    play.DoModal();
}

CString QxPreviewFolderOf(const CZivProject* pProject)
{
    CString folder = pProject ? pProject->m_strWorkFolder : CString();
    if (folder.IsEmpty())
        return UserFolders::TempFolder();
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString QxPreviewFolder() { return QxPreviewFolderOf(QxGetProject()); }
CString QxPreviewMoviePath() { return QxPreviewFolder() + "/~player.swf"; }
CString QxPreviewPagePath() { return QxPreviewFolder() + "/~test.html"; }

CString QxTestPageText(const QxTestPage& page)
{
    const CString colour = ColourText(page.color);
    CString size;
    size.Format(" width=%d height=%d", page.width, page.height);
    const CString vars = EncodedFlashVars(page.flashVars);
    const CString noPlugIn = AfxLoadStringOr(
        IDS_NO_PLUG_IN, "The animation cannot be displayed. Either the web browser does not have a Flash plug-in or "
                        "Javascript is not enabled. To obtain a free Flash plug-in, go to");
    const CString fallback = page.localOnly
                                 ? CString("<P>") + noPlugIn + " the player's maker.</P>"
                                 : CString("<P>") + noPlugIn + " <A HREF=\"" + kPlayerHome + "\">" + kPlayerHome + "</A></P>";
    const CString cab = page.localOnly ? CString() : CString(kCabAddress);
    CString t;
    auto line = [&t](const CString& text) { t += text + "\r\n"; };
    line("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">");
    line("<html>");
    line("<head>");
    line("<title></title>");
    if (page.markOfWeb)
        line("<!-- saved from url=(0013)about:internet -->");
    if (page.viewport)
        line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>");
    // No browser has the movie's plug-in any more: the player staged beside
    // the program takes the object (and the embed element its script writes
    // where the plug-in seems to be there) and plays the movie.
    line(QxPreviewPlayerScript());
    line("</head>");
    switch (page.body) {
    case QxTestPage::kMargins:
        line("<BODY BGCOLOR=\"#" + colour + "\" LEFTMARGIN=\"0\" MARGINWIDTH=\"0\" TOPMARGIN=\"0\" MARGINHEIGHT=\"0\">");
        break;
    case QxTestPage::kCapture:
        line("<BODY LEFTMARGIN=\"0\" MARGINWIDTH=\"0\" TOPMARGIN=\"0\" MARGINHEIGHT=\"0\" BGCOLOR=\"#" + colour + "\">");
        break;
    case QxTestPage::kPlain: line("<BODY BGCOLOR=\"#" + colour + "\">"); break;
    case QxTestPage::kScroll: {
        CString body = "<BODY ";
        if (page.scrollLeft > 0 || page.scrollTop > 0) {
            CString onload;
            onload.Format("onload=\"document.documentElement.scrollTop=%d;document.documentElement.scrollLeft=%d\" ",
                          page.scrollTop > 0 ? page.scrollTop : 0, page.scrollLeft > 0 ? page.scrollLeft : 0);
            body += onload;
        }
        line(body + "BGCOLOR=\"#" + colour + "\">");
        break;
    }
    }
    const BOOL bCentred = page.body != QxTestPage::kCapture;
    if (bCentred)
        line("<CENTER>");
    line(CString(bCentred ? " \t    " : "") + "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" id=test" + size +
         " codebase=\"" + cab + "#version=" + VersionText(page) +
         "\"> <param name=\"movie\" value=\"~player.swf\"> <param name=\"quality\" value=\"high\">");
    line(" <param name=\"play\" value=\"true\">");
    line(page.loop ? " <param name=\"loop\" value=\"true\">" : " <param name=\"loop\" value=\"false\">");
    if (page.fullScreen)
        line(" <param name=\"allowFullScreen\" value=\"true\" />");
    if (!page.flashVars.IsEmpty())
        line(" <param name =\"FlashVars\" value=\"" + vars + "\">");
    line(" <param name=\"bgcolor\" value=\"#" + colour + "\">");
    line(" <SCRIPT LANGUAGE=JavaScript>");
    line(" <!--");
    line(" var ShockMode = 0;");
    line(" if (navigator.mimeTypes && navigator.mimeTypes[\"application/x-shockwave-flash\"] && "
         "navigator.mimeTypes[\"application/x-shockwave-flash\"].enabledPlugin) {");
    line(" \t if (navigator.plugins && navigator.plugins[\"Shockwave Flash\"])");
    line(" \t   ShockMode = 1;");
    line(" } if (ShockMode ) {");
    line("   document.write('<embed src=\"~player.swf\"');");
    CString embed = "   document.write('" + size + " bgcolor=\"#" + colour + "\"";
    if (!page.flashVars.IsEmpty())
        embed += " FlashVars=\"" + vars + "\"";
    if (page.fullScreen)
        embed += " allowFullScreen=\"true\"";
    embed += page.loop ? " quality=\"high\" loop=\"true\"');" : " quality=\"high\" loop=\"false\"');";
    line(embed);
    if (page.localOnly)
        line("   document.write(' TYPE=\"application/x-shockwave-flash\">');");
    else
        line(CString("   document.write(' TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"") + kPlugInPage + "\">');");
    line(" document.write('</EMBED>');");
    line(" } else if (!(navigator.appName && navigator.appName.indexOf(\"Netscape\")>=0 && "
         "navigator.appVersion.indexOf(\"2.\")>=0)) {   document.write('" + JsQuotedText(fallback) + "');");
    line("}");
    line(" //-->");
    line(" </SCRIPT><NOEMBED>" + fallback + "</NOEMBED>");
    line("<NOSCRIPT>" + fallback + "</NOSCRIPT>");
    line("</OBJECT>");
    if (bCentred)
        line("</CENTER>");
    line("</BODY>");
    line("</html>");
    return t;
}

BOOL QxWriteTestPage(const CString& path, const QxTestPage& page)
{
    return WritePageText(path, QxTestPageText(page));
}

BOOL QxWritePreviewPage(const CString& path, const CString& text)
{
    return WritePageText(path, text);
}

BOOL QxWriteBlankPage(const CString& path, BOOL bMarkOfWeb, const CString& bodyLine)
{
    CString t = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                "<title></title>\r\n";
    if (bMarkOfWeb)
        t += "<!-- saved from url=(0013)about:internet -->\r\n";
    t += "</head>\r\n<BODY BGCOLOR=\"#ffffff\">\r\n";
    if (!bodyLine.IsEmpty())
        t += bodyLine + "\r\n";
    t += "</BODY>\r\n</html>\r\n";
    return WritePageText(path, t);
}

// ---------------------------------------------------------------------------
// The document's previews

namespace {

QxTestPage MoviePage(const CZivDoc& doc, int version, int scrollLeft, int scrollTop)
{
    QxTestPage page;
    page.width = doc.m_nMovieWidth;
    page.height = doc.m_nMovieHeight;
    page.color = doc.m_crBackground;
    page.version = version;
    page.body = QxTestPage::kScroll;
    page.scrollLeft = scrollLeft;
    page.scrollTop = scrollTop;
    page.flashVars = doc.m_strFlashVars;
    const CZivApp* pApp = QxGetZivApp();
    page.markOfWeb = pApp ? pApp->bMarkOfWeb : TRUE;
    return page;
}

// Exports the document as the preview movie. A movie that could not be
// written leaves no page to show: the page would play the movie of an
// earlier preview.
BOOL ExportPreviewMovie(CZivDoc& doc, const CString& movie)
{
    if (doc.ExportSwf(movie, 0, 1, 1))
        return TRUE;
    doc.m_strPreviewPage.Empty();
    return FALSE;
}

} // namespace

void CZivDoc::PreviewShapeInBrowser(CShapeParent* pShapeParent, int nVersion, BOOL bOpen, int nScrollLeft,
                                    int nScrollTop)
{
    const CString movie = QxPreviewMoviePath(), pagePath = QxPreviewPagePath();
    // The whole document without its preloader: the object shows as it
    // plays in the movie, and stays on the stage to the movie's end (its
    // instances are never removed while it carries the preview mark).
    const BOOL bHadPreloader = m_bHasPreloader;
    m_bHasPreloader = 0;
    if (pShapeParent)
        pShapeParent->m_bNoRemoval = 1;
    const BOOL bExported = ExportPreviewMovie(*this, movie);
    if (pShapeParent)
        pShapeParent->m_bNoRemoval = 0;
    m_bHasPreloader = bHadPreloader;
    if (!bExported || !QxWriteTestPage(pagePath, MoviePage(*this, nVersion, nScrollLeft, nScrollTop)))
        return;
    m_strPreviewPage = pagePath;
    if (bOpen)
        QxOpenPreviewPage(pagePath);
}

void QxPreviewPreloader(CZivDoc& doc)
{
    const CString movie = QxPreviewMoviePath(), pagePath = QxPreviewPagePath();
    doc.m_bSimulateDownload = 1;
    const BOOL bExported = ExportPreviewMovie(doc, movie);
    doc.m_bSimulateDownload = 0;
    if (!bExported || !QxWriteTestPage(pagePath, MoviePage(doc, doc.GetSwfVersion(), 0, 0)))
        return;
    doc.m_strPreviewPage = pagePath;
}

void CZivDoc::PreviewMovieInPage(int nScrollLeft, int nScrollTop)
{
    const CString movie = QxPreviewMoviePath(), pagePath = QxPreviewPagePath();
    // The preloader plays as it does on the web (a portion of the movie
    // played without it switches it off itself).
    if (!ExportPreviewMovie(*this, movie))
        return;
    // The movie as its web page shows it: without margins, and with the
    // page settings of the project.
    QxTestPage page = MoviePage(*this, GetSwfVersion(), nScrollLeft, nScrollTop);
    page.body = QxTestPage::kMargins;
    page.fallbackVersion = "4,0,0,0";
    page.loop = m_bLoop;
    page.fullScreen = m_bAllowFullScreen;
    page.viewport = m_bMobileViewport;
    if (!QxWriteTestPage(pagePath, page))
        return;
    m_strPreviewPage = pagePath;
}
