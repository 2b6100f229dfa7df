#include "app/PreviewPages.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "common/WebBrowserDlg.h"
#include "components/MediaPlayer.h"
#include "effects/Effect3d.h"
#include "effects/MotionScriptEffect.h"
#include "html5/export/Html5Export.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "actions/ScriptActions.h"
#include "platform/WaitCursor.h"
#include "script/as3/As3BuildState.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportAS12.h"
#include "swf/SwfExportRun.h"
#include "platform/LocalWebServer.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// FlashVars as the embedding code of every page writes them: blanks,
// quotes and the URL's own punctuation percent-encoded, the separators of
// the variables kept.
CString EncodedFlashVars(const CString& vars)
{
    CString encoded = vars;
    PercentEncodeUrlChars(encoded);
    return encoded;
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
    return QxPreviewPlayerScriptFor(QxPreviewFolder());
}

CString QxPreviewPlayerScriptFor(const CString& pageFolder)
{
    // The page stays where its BODY's onload scrolls it: a control shows
    // each preview at the one address "~test.html", and the browser would
    // otherwise put back the scroll of the page it showed there before (the
    // blank page's, at the top-left corner) once the page has loaded, and
    // move the scroll again as the player takes the object's place.
    // The movie starts by itself, sound or not (a page may not start sound
    // before a click), with no sound button over it.
    return "<script>history.scrollRestoration = \"manual\"; "
           "document.documentElement.style.overflowAnchor = \"none\";\r\n"
           "window.RufflePlayer = window.RufflePlayer || {}; window.RufflePlayer.config = "
           "{autoplay: \"on\", unmuteOverlay: \"hidden\"};</script>\r\n"
           "<script src=\"" +
           QxPercentEncode(SystemPath::RelativePathTo(SystemPath::FullPathName(pageFolder),
                                                      QxPreviewPlayerFolder() + "/ruffle.js"),
                           "-._~/") +
           "\"></script>";
}

namespace {

// Where a start tag of the name (lower case, "<head") begins in the lower
// case text, outside comments (the pasted pieces say "paste following code
// between <head> and </head> tags" in one); -1 when there is none.
int FindStartTag(const CString& lower, const char* tag)
{
    const int length = static_cast<int>(std::strlen(tag));
    for (int at = 0; at < lower.GetLength();) {
        const int comment = lower.Find("<!--", at);
        const int found = lower.Find(tag, at);
        if (found < 0)
            return -1;
        if (comment >= 0 && comment < found) {
            const int end = lower.Find("-->", comment + 4);
            if (end < 0)
                return -1;
            at = end + 3;
            continue;
        }
        const char next = found + length < lower.GetLength() ? lower[found + length] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n')
            return found;
        at = found + length;
    }
    return -1;
}

} // namespace

CString QxWithPreviewPlayer(const CString& page, const CString& pageFolder)
{
    const CString lines = QxPreviewPlayerScriptFor(pageFolder) + "\r\n";
    CString lower = page;
    lower.MakeLower();
    // In the head where the page has one, else before its body, else after
    // its document type, else first.
    const int head = FindStartTag(lower, "<head");
    if (head >= 0) {
        const int end = lower.Find('>', head);
        if (end >= 0) {
            const int at = end + 1;
            const BOOL bLineEnd = page.Mid(at, 2) == "\r\n";
            return page.Left(at) + "\r\n" + lines.Left(lines.GetLength() - (bLineEnd ? 2 : 0))
                   + page.Mid(at);
        }
    }
    const int body = FindStartTag(lower, "<body");
    if (body >= 0)
        return page.Left(body) + lines + page.Mid(body);
    if (lower.Find("<!doctype") == 0) {
        const int end = lower.Find('>');
        int at = end + 1;
        if (page.Mid(at, 2) == "\r\n")
            at += 2;
        return page.Left(at) + lines + page.Mid(at);
    }
    return lines + page;
}

CString QxPreviewPageAddress(const CString& pagePath)
{
    CLocalWebServer& server = QxLocalWebServer();
    server.AddFolder(QxPreviewFolder());
    server.AddFolder(QxPreviewPlayerFolder());
    // A trial page stands where the author's page will (beside the SWF):
    // that folder is served too, while the program runs.
    const int slash = pagePath.ReverseFind('/');
    if (slash > 0)
        server.AddFolder(pagePath.Left(slash));
    const CString address = server.AddressOf(pagePath);
    return address.IsEmpty() ? pagePath : address;
}

int QxOpenPreviewPage(const CString& pagePath)
{
    if (pagePath.IsEmpty())
        return QX_SHELL_FILE_NOT_FOUND;
    const CString address = QxPreviewPageAddress(pagePath);
    // The desktop's opener may start and then find that no browser will
    // run: that is said too, with the address a reader can open himself.
    auto browserFailed = [address](int) {
        AfxMessageBox("The web browser could not be started to show the page " + address, MB_OK);
    };
    return address == pagePath ? QxShellOpenFile(pagePath, browserFailed)
                               : QxShellOpenAddress(address, browserFailed);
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

namespace {

void ShowTestPage(const CString& pagePath, CWnd* pFrame, int nPageWidth, int nPageHeight, BOOL bServed)
{
    const CZivApp* pApp = QxGetZivApp();
    if (pApp && pApp->nBrowser == 1) {
        const CString message = CMainFrame::HelpFailureText(QxOpenPreviewPage(pagePath), "~test.html");
        if (!message.IsEmpty())
            AfxMessageBox(message, MB_OK);
        return;
    }
    CWebBrowserDlg play(bServed ? QxPreviewPageAddress(pagePath) : pagePath, pFrame);
    play.FitPage(nPageWidth, nPageHeight);
    play.DoModal();
}

} // namespace

void QxShowTestPage(const CString& pagePath, CWnd* pFrame, int nPageWidth, int nPageHeight)
{
    ShowTestPage(pagePath, pFrame, nPageWidth, nPageHeight, FALSE);
}

void QxShowServedTestPage(const CString& pagePath, CWnd* pFrame)
{
    ShowTestPage(pagePath, pFrame, 0, 0, TRUE);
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

CString QxHtml5PreviewFolder(const CZivDoc& doc)
{
    if (doc.m_bPlayFolderChosen && !doc.m_strWorkFolder.IsEmpty())
        return QxPreviewFolderOf(&doc);
    const CString folder = UserFolders::TempFolder() + "/html5-preview";
    QxMakeHtml5Folder(folder);
    return folder;
}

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
        embed += " FlashVars=\"" + JsQuotedText(vars) + "\"";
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
    CRunReport report;
    const CRunScope reportScope(report);
    if (QxExportPreviewSwf(doc, movie))
        return TRUE;
    doc.m_strPreviewPage.Empty();
    return FALSE;
}

// The whole document without its preloader as the preview movie, and its
// page at the version; the page opens in the program's "Play" window (or
// the desktop's browser, by the Play preference) when asked. A shape given
// stays on the stage to the movie's end (its instances are never removed
// while it carries the preview mark): it shows as it plays in the movie.
void PreviewWholeDocument(CZivDoc& doc, CShapeParent* pMarked, const QxTestPage& page, BOOL bOpen)
{
    const CString movie = QxPreviewMoviePath(), pagePath = QxPreviewPagePath();
    const BOOL bHadPreloader = doc.m_bHasPreloader;
    doc.m_bHasPreloader = 0;
    if (pMarked)
        pMarked->m_bNoRemoval = 1;
    const BOOL bExported = ExportPreviewMovie(doc, movie);
    if (pMarked)
        pMarked->m_bNoRemoval = 0;
    doc.m_bHasPreloader = bHadPreloader;
    if (!bExported || !QxWriteTestPage(pagePath, page))
        return;
    doc.m_strPreviewPage = pagePath;
    if (bOpen)
        QxShowTestPage(pagePath, doc.m_pMainFrame);
}

// The object a preview of one object shows: the first selected per-frame
// shape of the current key frame of the movie being edited.
ShapeByFrame* SelectedObject(const CZivDoc& doc)
{
    const CZivMovie* pMovie = const_cast<CZivDoc&>(doc).GetCurrentMovie();
    const CKeyFrame* pFrame = pMovie ? pMovie->GetCurrentKeyFrame() : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->IsSelected())
            return pShape;
    return nullptr;
}

// A preview movie written by driving the writer directly, one frame: the
// export lists reset, the header begun at the version and size, and at the
// end the frame count, the End tag, "~player.swf" and the page.
class CDirectPreview
{
public:
    explicit CDirectPreview(CZivDoc& doc) : m_doc(doc), m_reportScope(m_report), m_run(doc)
    {
        doc.ClearExportResources();
        if (CZivMovie* pMain = doc.GetMainMovie())
            doc.CollectExportResources(pMain);
        doc.ClearExportIds();
    }
    CExportSwf0& Writer() const { return m_run.Writer(); }
    // The header: frame rectangle, rate, frame-count placeholder, from
    // version 8 the file attributes with the metadata, the background.
    BOOL Begin(int version, int height)
    {
        CExportSwf0& writer = Writer();
        if (!m_doc.GetMainMovie() || !QxBeginProjectMovie(m_doc, writer, version)) {
            writer.Close(TRUE);
            return FALSE;
        }
        // Begun with the stage's size; a taller page gets a taller movie.
        if (height != m_doc.m_nMovieHeight) {
            writer.Close(TRUE);
            if (!writer.BeginMovie(version, m_doc.m_nMovieWidth, height, m_doc.m_nFrameRate)) {
                writer.Close(TRUE);
                return FALSE;
            }
            if (m_doc.m_pApp)
                writer.SetProgramFolder(m_doc.m_pApp->m_strProgramFolder);
        }
        writer.SetCompression(FALSE);
        writer.WriteFrameCountPlaceholder(1);
        if (version >= 8)
            writer.WriteFileAttributes(m_doc.m_nPlaybackSecurity == 1 ? 1 : 0, m_doc.m_strMetaTitle,
                                       m_doc.m_strMetaDescription, FALSE);
        writer.WriteSetBackgroundColor(m_doc.m_crBackground);
        m_doc.m_nFramesBeforeFirstScene = 0;
        writer.Session().m_nTrailingFrames = 0;
        return TRUE;
    }
    // Begun as Begin does, on the selected object: its definition, or none
    // (the movie abandoned) when nothing is selected.
    CShapeParent* BeginOnSelected(int version, int height)
    {
        if (!Begin(version, height))
            return nullptr;
        ShapeByFrame* pSelected = SelectedObject(m_doc);
        if (!pSelected || !pSelected->GetParentShape()) {
            GiveUp(FALSE);
            return nullptr;
        }
        return pSelected->GetParentShape();
    }
    // Places the object's clip as "test" at half the point given (pixels),
    // and finishes the movie and its page.
    void PlaceAndFinish(CZivMovie& movie, CShapeParent& object, int x2, int y2, const QxTestPage& page)
    {
        if (!movie.PlaceTestInstance(&object, x2, y2)) {
            GiveUp(TRUE);
            return;
        }
        movie.ClearFrameMarks();
        object.SetClipExportId(0);
        Finish(page);
    }
    // Abandons the movie: the writer closed deleting its file (or, for a
    // failed placement, the export aborted with its message).
    void GiveUp(BOOL bAbort)
    {
        CZivMovie* pMain = m_doc.GetMainMovie();
        if (bAbort && pMain)
            pMain->AbortSwfExport();
        else
            Writer().Close(TRUE);
        if (pMain)
            pMain->ClearFrameMarks();
        m_doc.ClearExportIds();
        m_doc.ClearExportResources();
    }
    BOOL Finish(const QxTestPage& page)
    {
        const CString pagePath = QxPreviewPagePath();
        if (!QxFinishPreviewMovie(m_doc, QxPreviewMoviePath()) || !QxWriteTestPage(pagePath, page))
            return FALSE;
        m_doc.m_strPreviewPage = pagePath;
        return TRUE;
    }

private:
    CZivDoc& m_doc;
    // What the movie's export tells, for the preview's length.
    CRunReport m_report;
    const CRunScope m_reportScope;
    const CSwfExportRunScope m_run;
};

// The object's effects of one kind parked while a preview's effect stands
// in for them, and given back in their order.
template <typename Effect, typename AddResult>
class CParkedEffects
{
public:
    CParkedEffects(CShapeParent& object, int (CShapeParent::*count)() const, Effect* (CShapeParent::*get)(int) const,
                   void (CShapeParent::*detach)(), AddResult (CShapeParent::*add)(Effect*))
        : m_object(object), m_detach(detach), m_add(add)
    {
        for (int i = 0; i < (object.*count)(); ++i)
            m_kept.push_back((object.*get)(i));
        (object.*detach)();
    }
    ~CParkedEffects()
    {
        (m_object.*m_detach)();
        for (Effect* p : m_kept)
            (m_object.*m_add)(p);
    }

private:
    CShapeParent& m_object;
    void (CShapeParent::*m_detach)();
    AddResult (CShapeParent::*m_add)(Effect*);
    std::vector<Effect*> m_kept;
};

} // namespace

BOOL QxExportPreviewSwf(CZivDoc& doc, const CString& path)
{
    // The export joins this run, which carries the choice.
    const CSwfExportRunScope run(doc);
    run.Run().SetStopOnLastFrame(!doc.m_bLoop);
    return doc.ExportSwf(path, 0, 1, 1);
}

BOOL QxFinishPreviewMovie(CZivDoc& doc, const CString& moviePath)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    pWriter->PatchFrameCount(1 + doc.m_nFramesBeforeFirstScene + pWriter->Session().m_nTrailingFrames);
    pWriter->WriteEndTag();
    const BOOL bWritten = pWriter->Finish(moviePath) && !pWriter->HasFailed();
    if (!bWritten)
        pWriter->Close(TRUE);
    if (CZivMovie* pMain = doc.GetMainMovie())
        pMain->FreeExportTemporaries();
    doc.ClearSharedExportLinks();
    doc.ClearExportIds();
    doc.ClearExportResources();
    CSwfExportRun::Of(&doc)->As3State().ClearSwfFileMovieIds();
    return bWritten;
}

void CZivDoc::PreviewShapeInBrowser(CShapeParent* pShapeParent, int nVersion, BOOL bOpen, int nScrollLeft,
                                    int nScrollTop)
{
    PreviewWholeDocument(*this, pShapeParent, MoviePage(*this, nVersion, nScrollLeft, nScrollTop), bOpen);
}

void CZivDoc::PreviewEffectMovieInBrowser(int nScrollLeft, int nScrollTop)
{
    PreviewWholeDocument(*this, nullptr, MoviePage(*this, 6, nScrollLeft, nScrollTop), FALSE);
}

void CZivDoc::PreviewDocumentInBrowser(BOOL bOpen, int nScrollLeft, int nScrollTop)
{
    PreviewWholeDocument(*this, nullptr, MoviePage(*this, 5, nScrollLeft, nScrollTop), bOpen);
}

void CZivDoc::PreviewMotionScriptInBrowser(CMotionScriptEffect* pEffect, int nScrollLeft, int nScrollTop)
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (!pMovie)
        return;
    CDirectPreview preview(*this);
    // Only scripts that need version 8 or 6 raise the movie's version.
    const int version = pMovie->HasParentWithValue(8) ? 8 : pMovie->HasParentWithValue(6) ? 6 : 5;
    CShapeParent* pObject = preview.BeginOnSelected(version, m_nMovieHeight);
    if (!pObject)
        return;
    const CParkedEffects parked(*pObject, &CShapeParent::GetMotionScriptCount, &CShapeParent::GetMotionScript,
                                &CShapeParent::DetachMotionScripts, &CShapeParent::AddMotionScript);
    if (pEffect)
        pObject->AddMotionScript(pEffect);
    int counter = 0;
    CZivMovie* pMain = GetMainMovie();
    if (!pMovie->ExportSwfFonts(&counter)) {
        preview.GiveUp(FALSE);
        return;
    }
    PrepareExport(pMain);
    ClearExportFlags(pMain);
    if (!pMovie->ExportSwfBitmaps(&counter)) {
        preview.GiveUp(FALSE);
        return;
    }
    // The library clip the effect draws with, by its linkage name.
    CString clipName;
    if (pEffect && pEffect->GetLibraryClipName(clipName) && !clipName.IsEmpty())
        for (int c = 0; c < m_LibMovieClips.GetSize(); ++c)
            if (CZivMovie* pLib = m_LibMovieClips[c]; pLib && pLib->GetLinkageName() == clipName
                                                      && !pLib->ExportAsSprite(&counter, 0, 0, 0)) {
                preview.GiveUp(FALSE);
                return;
            }
    if (!pMovie->ExportMotionScriptClipsOfShape(&counter, pObject)) {
        preview.GiveUp(FALSE);
        return;
    }
    preview.Writer().Session().m_nTransitionsBitmapId = -1;
    preview.Writer().WriteExportAssets(this);
    preview.PlaceAndFinish(*pMovie, *pObject, m_nMovieWidth, m_nMovieHeight,
                           MoviePage(*this, version, nScrollLeft, nScrollTop));
}

void CZivDoc::Preview3dEffectInBrowser(CEffect* pEffect, int nScrollLeft, int nScrollTop)
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (!pMovie)
        return;
    constexpr int kVersion = 6;
    CDirectPreview preview(*this);
    CShapeParent* pObject = preview.BeginOnSelected(kVersion, m_nMovieHeight);
    if (!pObject)
        return;
    const CParkedEffects parked(*pObject, &CShapeParent::Get3dEffectCount, &CShapeParent::Get3dEffect,
                                &CShapeParent::Detach3dEffects, &CShapeParent::Add3dEffect);
    if (pEffect)
        pObject->Add3dEffect(pEffect);
    int counter = 0;
    if (!pMovie->Export3dEffectClipsOfShape(&counter, pObject)) {
        preview.GiveUp(FALSE);
        return;
    }
    // Where the script put the clip, less the stage's corner on the canvas;
    // the placement halves what it is given.
    const auto* p3d = dynamic_cast<const C3dEffect*>(pObject->Get3dEffectCount() ? pObject->Get3dEffect(0) : nullptr);
    const POINT a = p3d ? p3d->GetClipOrigin() : POINT{0, 0};
    const POINT b = p3d ? p3d->GetPreviewAnchor() : POINT{0, 0};
    const POINT origin = preview.Writer().Session().m_StageOrigin;
    const int x = static_cast<int>(2 * ((a.x - b.x) - origin.x * 0.05));
    const int y = static_cast<int>(2 * ((a.y - b.y) - origin.y * 0.05));
    preview.PlaceAndFinish(*pMovie, *pObject, x, y, MoviePage(*this, kVersion, nScrollLeft, nScrollTop));
}

void CZivDoc::PreviewMediaPlayerSkinInBrowser(const CString& styleName, int nScrollLeft, int nScrollTop)
{
    CZivMovie* pMovie = GetCurrentMovie();
    CZivMovie* pMain = GetMainMovie();
    if (!pMovie || !pMain)
        return;
    constexpr int kVersion = 8, kLowestPage = 350;
    const int height = std::max(m_nMovieHeight, kLowestPage);
    CDirectPreview preview(*this);
    CWaitCursor wait;
    CShapeParent* pSelected = preview.BeginOnSelected(kVersion, height);
    if (!pSelected)
        return;
    auto* pPlayer = dynamic_cast<CShapeMediaPlayer*>(pSelected);
    CZivMovie* pClip = pPlayer ? pPlayer->GetClipMovie() : nullptr;
    if (!pClip) {
        preview.GiveUp(FALSE);
        return;
    }
    // The player wears the style for the preview alone.
    struct WornStyle
    {
        CShapeMediaPlayer& player;
        const CString kept = player.GetStyleName();
        ~WornStyle() { player.SetStyleName(kept); }
    } worn{*pPlayer};
    pPlayer->SetStyleName(styleName);
    CExportSwf0& writer = preview.Writer();
    if (!QxWriteSkinImagesOfStyle(*this, writer, styleName)) {
        preview.GiveUp(FALSE);
        return;
    }
    ClearExportFlags(pMain);
    int counter = 0;
    BOOL bWritten = DefineVideoHolder(&counter, 0, 0, 0);
    pClip->SetExportId(0);
    pClip->m_bDefinedInExport = 0;
    bWritten = bWritten && pClip->ExportAsSprite(&counter, 0, 0, 0);
    const int playerId = static_cast<int>(pClip->GetExportId());
    pPlayer->SetClipExportId(playerId);
    // The library clips that scripts reach by name.
    for (int c = 0; bWritten && c < m_LibMovieClips.GetSize(); ++c)
        if (CZivMovie* pLib = m_LibMovieClips[c]; pLib && !pLib->GetLinkageName().IsEmpty() && pLib->IsExported()
                                                  && pLib->GetExportId() == 0)
            bWritten = pLib->ExportAsSprite(&counter, 0, 0, 0);
    if (!bWritten || playerId == 0) {
        preview.GiveUp(TRUE);
        return;
    }
    writer.Session().m_nTransitionsBitmapId = -1;
    writer.WriteExportAssets(this);
    const ShapeByFrame* pState = nullptr;
    for (int k = 0; !pState && k < pMovie->GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k))
            pState = pFrame->FindShapeByParent(pPlayer);
    if (!pState) {
        preview.GiveUp(FALSE);
        return;
    }
    // The player's clip events, from its settings and its placed size.
    SwfPlacementExtras extras;
    extras.isSprite = true;
    if (pPlayer->IsVersion8()) {
        CString events;
        QxWrittenStatements written;
        pPlayer->WriteAS2ClipEventActions(events, static_cast<int>(pState->GetBoxWidth()),
                                          static_cast<int>(pState->GetBoxHeight()), written);
        extras.isClipActionComponent = true;
        auto pScript = std::make_shared<CSpriteActionScripting>(events, std::move(written));
        extras.writeClipEventRecords = [pScript](CExportSwf0& w) { pScript->WriteSwfActions(&w); };
    }
    constexpr int kUnitScale = 0x10000, kCornerTwips = 200;
    writer.WritePlaceObject2(playerId, 1, "mediaplayer1", &extras, kCornerTwips, kCornerTwips, kUnitScale,
                             kUnitScale, 0, 0, 0);
    if (!WriteClipInitActions()) {
        preview.GiveUp(FALSE);
        return;
    }
    writer.WriteShowFrame();
    writer.WriteShowFrame();
    pMain->ClearFrameMarks();
    pPlayer->SetClipExportId(0);
    QxTestPage page = MoviePage(*this, kVersion, nScrollLeft, nScrollTop);
    page.height = height;
    preview.Finish(page);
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
