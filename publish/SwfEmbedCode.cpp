// The embedding code of SWF web pages and the iframe code.
#include "publish/SwfEmbedCode.h"

#include "common/MbcsString.h"
#include "common/Numbers.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "import/swf/InputScript.h"
#include "model/ZivProject.h"
#include "platform/Collections.h"

#include <algorithm>

namespace {

// The player version that the embedding script asks for, by SWF version.
const char* SwfObjectVersion(int version)
{
    // Each text has the three parts that swfobject.embedSWF takes as its version argument.
    // AcVersion builds the comma form from the same text, so a change here reaches both embedding
    // methods.
    switch (version) {
    case 5: return "5.0.0";
    case 6: return "6.0.65";
    case 7: return "7.0.0";
    case 8: return "8.0.0";
    case 9: return "9.0.115";
    case 10: return "10.0.0";
    default: return "4.0.0";
    }
}

CString Decimal(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

// The page writers below spell the two script names out in their own tags and do not call this, so
// a renamed script has to be changed in each of those places too.
const char* SwfEmbedScriptName(const CZivProject& project)
{
    return project.m_EmbedScript == 1 ? "AC_RunActiveContent.js" : "swfobject.js";
}

// Only the file name of swfPath is used; the address comes from the subfolder setting. With
// subfolder "media", "out/My Movie.swf" gives movieId "MyMovie", base "media/" and movieUrl
// "media/My Movie.swf". The values are plain text: the writers escape them for script or markup
// when they use them.
SwfEmbedValues SwfEmbedValuesFor(const CZivProject& project, const CString& swfPath, const SwfMovieFacts& facts)
{
    SwfEmbedValues values;
    // Without a "/" ReverseFind gives -1, so Mid starts at 0 and keeps the whole path as the name.
    const CString fileName = swfPath.Mid(swfPath.ReverseFind('/') + 1);
    // The last four characters are cut as the extension, whatever they are. The lower bound of 0
    // keeps Left from getting a negative count when the name is shorter than that.
    values.movieId = fileName.Left(std::max(0, fileName.GetLength() - 4));
    values.movieId.Remove(' ');
    const CString& subfolder = project.m_SwfSubfolder;
    if (!subfolder.IsEmpty())
        values.base = subfolder + (subfolder.Right(1) == "/" ? "" : "/");
    values.movieUrl = values.base + fileName;
    ColorToHexString(facts.background, values.colour);
    values.width = Decimal(facts.width);
    values.height = Decimal(facts.height);
    values.version = facts.version;
    return values;
}

// Gives the same structure as ReadSwfMovieFacts, but from the open project, so a page can be
// written without reading the SWF file.
SwfMovieFacts ProjectMovieFacts(CZivProject& project)
{
    SwfMovieFacts facts;
    facts.width = project.m_nMovieWidth;
    facts.height = project.m_nMovieHeight;
    facts.background = project.m_crBackground;
    facts.version = project.GetSwfVersion();
    return facts;
}

namespace {

// The player's download addresses, each followed by "#version=" and the
// version digits.
constexpr const char* kPlayerCab = "https://player.example.com/pub/shockwave/cabs/flash/swflash.cab";
constexpr const char* kDownloadCab = "https://download.player.example.com/pub/shockwave/cabs/flash/swflash.cab";
constexpr const char* kLegacyCab = "https://player.example.com/flash2/cabs/swflash.cab";
constexpr const char* kPlayerPage = "https://player.example.com/go/getflashplayer";

// The version digits of the active-content call and the object element.
CString AcVersion(int version)
{
    // Turns the dots into commas and adds a fourth part: version 9 goes from "9.0.115" to
    // "9,0,115,0", the form used after "#version=".
    CString text = SwfObjectVersion(version);
    text.Replace(".", ",");
    return text + ",0";
}

CString ObjectCodebase(int version)
{
    // Versions 6 to 9 take the download address and the others the legacy one. This is for the
    // object element only; the script call in ActiveContentCode uses kPlayerCab for every version.
    const BOOL download = version >= 6 && version <= 9;
    return CString(download ? kDownloadCab : kLegacyCab) + "#version=" + AcVersion(version);
}

// For text placed between quotes inside a script. The same value placed in an attribute goes
// through Html instead, so choose by where the text lands.
CString Js(const CString& text)
{
    return QxEscapeScriptString(text);
}

CString Html(const CString& text)
{
    return QxEscapeHtml(text);
}

// The settings the code is written from, FlashVars percent-encoded.
struct EmbedSettings
{
    explicit EmbedSettings(const CZivProject& project)
        : loop(project.m_Loop ? "true" : "false"), transparent(project.m_TransparentBackground),
          fullScreen(project.m_AllowFullScreen), flashVars(project.m_FlashVars)
    {
        // Encodes the member copy in place, so the project keeps its FlashVars as typed. It has to
        // come before the writers add their script or HTML escaping, which applies to the encoded
        // text.
        PercentEncodeUrlChars(flashVars);
    }
    CString loop;
    BOOL transparent;
    BOOL fullScreen;
    CString flashVars;
};

// The swfobject.js script: the page writer's with the base text and, when
// responsive, the scale line and the full width; the block's with the
// subfolder as typed.
CString SwfObjectScript(const EmbedSettings& s, const SwfEmbedValues& v, const char* eol, const CString& base,
                        BOOL bResponsive)
{
    // The lines are collected first because most are optional and a comma may stand only between
    // two of them. The loop and bgcolor lines are added in every case, so the list is never empty.
    CStringArray params;
    params.Add("   loop: \"" + s.loop + "\"");
    if (bResponsive)
        params.Add("   scale: \"exactFit\"");
    if (s.transparent)
        params.Add("   wmode: \"transparent\"");
    if (!s.flashVars.IsEmpty())
        params.Add("   flashvars: \"" + Js(s.flashVars) + "\"");
    if (!base.IsEmpty())
        params.Add("   base: \"" + Js(base) + "\"");
    if (s.fullScreen)
        params.Add("   allowFullScreen: \"true\"");
    params.Add("   bgcolor: \"#" + v.colour + "\"");
    CString code = CString("<script type=\"text/javascript\">") + eol + "var params = {" + eol;
    // Each line but the last gets a comma before its line end; the last gets the line end alone,
    // as a trailing comma in an object literal breaks some old browsers.
    for (int i = 0; i < params.GetSize(); ++i)
        code += params[i] + (i + 1 < params.GetSize() ? CString(",") + eol : CString(eol));
    code += CString("};") + eol;
    // The second argument is the id of the element to replace, so it must match the id that
    // SwfAlternativeContentDiv writes. embedSWF waits for the page to load, which lets this script
    // stand in the head before that element. The false values stand for express install, flashvars
    // and attributes, the flashvars being passed in params instead. In the responsive form only
    // the width becomes 100%; the height stays in pixels.
    code += "swfobject.embedSWF(\"" + Js(v.movieUrl) + "\", \"" + Js(v.movieId) + "\", \"" +
            (bResponsive ? CString("100%") : v.width) + "\", \"" + v.height + "\", \"" +
            SwfObjectVersion(v.version) + "\", false, false, params, false);" + eol;
    code += CString("</script>") + eol;
    return code;
}

// The AC_RunActiveContent.js call with its fallback for browsers without
// script. The page writer and the block order the embed element's
// attributes differently.
CString ActiveContentCode(const EmbedSettings& s, const SwfEmbedValues& v, const char* eol, BOOL bPageOrder)
{
    // Starts with a blank so that it can follow an attribute directly, as it does after the
    // object's id.
    const CString size = " width=" + v.width + " height=" + v.height;
    const CString quotedUrl = "\"" + Html(v.movieUrl) + "\"";
    // The arguments of AC_FL_RunContent are a flat list of name and value pairs, so each addition
    // must bring both, or all later names and values shift.
    CString code = "<script type=\"text/javascript\">AC_FL_RunContent('codebase','" + CString(kPlayerCab) +
                   "#version=" + AcVersion(v.version) + "'";
    code += ",'loop','" + s.loop + "'";
    if (s.fullScreen)
        code += ",'allowFullScreen','true'";
    if (s.transparent)
        code += ",'wmode','transparent'";
    if (!s.flashVars.IsEmpty())
        code += ",'FlashVars','" + Js(s.flashVars) + "'";
    // The src and movie values carry no extension, because the script library appends ".swf"
    // itself. The folder is not part of them either; it is passed separately as base.
    code += ",'bgcolor','#" + v.colour + "','width','" + v.width + "','height','" + v.height + "','src','" +
            Js(v.movieId) + "','quality','high','pluginspage','" + kPlayerPage + "'";
    // The quote around the movie value is left open here. With a base the next addition closes it
    // and opens the base value, giving 'movie','intro','base','media/'; the line after closes
    // whichever value came last.
    code += ",'movie','" + Js(v.movieId);
    if (!v.base.IsEmpty())
        code += "','base','" + Js(v.base);
    code += CString("');") + eol;
    // Browsers without script get an object element for the ActiveX control, with an embed element
    // inside it for browsers that use plug-ins. Unlike the script call, both name the movie by its
    // full movieUrl.
    code += "</script><noscript><object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" id=\"" +
            Html(v.movieId) + "\"" + size + " codebase=\"" + ObjectCodebase(v.version) + "\">" + eol;
    code += " <param name=\"movie\" value=" + quotedUrl + " />" + eol;
    code += CString(" <param name=\"quality\" value=\"high\" />") + eol;
    code += CString(" <param name=\"play\" value=\"true\" />") + eol;
    code += " <param name=\"loop\" value=\"" + s.loop + "\" />" + eol;
    if (s.fullScreen)
        code += CString(" <param name=\"allowFullScreen\" value=\"true\" />") + eol;
    if (!s.flashVars.IsEmpty())
        code += " <param name =\"FlashVars\" value=\"" + Html(s.flashVars) + "\" />" + eol;
    if (!v.base.IsEmpty())
        code += " <param name =\"base\" value=\"" + Html(v.base) + "\" />" + eol;
    if (s.transparent)
        code += CString(" <param name=\"wmode\" value=\"transparent\" />") + eol;
    code += " <param name=\"bgcolor\" value=\"#" + v.colour + "\" />" + eol;
    code += " <embed src=" + quotedUrl + " " + size + " bgcolor=\"#" + v.colour + "\"";
    // Held apart because the two orders place it differently: first in the page order, last in the
    // block order.
    const CString quality = " quality=\"high\" loop=\"" + s.loop + "\"";
    if (bPageOrder) {
        code += quality;
        if (s.fullScreen)
            code += " allowFullScreen=\"true\"";
        if (!s.flashVars.IsEmpty())
            code += " FlashVars=\"" + Html(s.flashVars) + "\"";
        if (!v.base.IsEmpty())
            code += " base=\"" + Html(v.base) + "\"";
        if (s.transparent)
            code += " wmode=\"transparent\"";
        code += eol;
    } else {
        // In this order FlashVars and base each end their own line, while the page order keeps all
        // the attributes on one line.
        if (!s.flashVars.IsEmpty())
            code += " FlashVars=\"" + Html(s.flashVars) + "\"" + eol;
        if (!v.base.IsEmpty())
            code += " base=\"" + Html(v.base) + "\"" + eol;
        if (s.fullScreen)
            code += " allowFullScreen=\"true\"";
        if (s.transparent)
            code += " wmode=\"transparent\"";
        code += quality + eol;
    }
    code += CString("  type=\"application/x-shockwave-flash\" pluginspace=\"") + kPlayerPage + "\" />" + eol;
    // No line end follows, unlike the swfobject script, which ends with one. The callers add their
    // own after this text.
    code += "</object></noscript>";
    return code;
}

} // namespace

// Any method other than 0 or 1 gives an empty block. The result belongs in the head for method 0,
// where it is only script, and in the body for method 1, where it is the movie's markup.
CString WriteSwfEmbedBlock(const CZivProject& project, const SwfEmbedValues& v)
{
    const EmbedSettings settings(project);
    // Passes the subfolder as typed and not v.base, so the base line here may lack the closing "/"
    // that the page writer's has.
    if (project.m_EmbedScript == 0)
        return SwfObjectScript(settings, v, "\r", project.m_SwfSubfolder, FALSE);
    if (project.m_EmbedScript == 1)
        return ActiveContentCode(settings, v, "\r", FALSE);
    return CString();
}

CString SwfAlternativeContentDiv(const SwfEmbedValues& values)
{
    // The id must go through the same movieId as the embedSWF call, or the script finds no element
    // to replace.
    return "<div id=\"" + QxEscapeHtml(values.movieId) +
           "\"> <p>Alternative content -- To debug missing content: has swfobject.js been uploaded to the "
           "server?</p> </div>";
}

// Builds the embedding block once and places it by method: in the head after the script tag for 0,
// inside the centred body for 1. The page's own lines end in CR LF while the block keeps its lone
// CRs, so the text has mixed line ends.
CString WriteSwfExportPage(CZivProject& project, const CString& swfPath, BOOL bMarkOfWeb)
{
    const SwfEmbedValues values = SwfEmbedValuesFor(project, swfPath, ProjectMovieFacts(project));
    const CString embed = WriteSwfEmbedBlock(project, values);
    const int method = project.m_EmbedScript;

    CString page = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\r\n";
    page += "<html>\r\n<head>\r\n";
    page += "<title>" + QxEscapeHtml(project.m_MetaTitle) + "</title>\r\n";
    if (bMarkOfWeb)
        page += "<!-- saved from url=(0013)about:internet -->\r\n";
    if (project.m_ViewportMeta)
        page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\r\n";
    page += "<meta name=\"generator\" content=\"Quillaxon\">\r\n";
    if (method == 0)
        page += "<script src=\"swfobject.js\" type=\"text/javascript\"></script>\r\n" + embed;
    else if (method == 1)
        page += "<script src=\"AC_RunActiveContent.js\" type=\"text/javascript\"></script>\r\n";
    page += "</head>\r\n";
    page += "<BODY BGCOLOR=\"#" + values.colour + "\">\r\n";
    page += "<CENTER>\r\n";
    if (method == 0)
        page += SwfAlternativeContentDiv(values) + "\r\n";
    else if (method == 1)
        page += embed + "\r\n";
    page += "</CENTER>\r\n</BODY>\r\n</html>\r\n";
    return page;
}

CString WriteIframeCode(const CZivProject& project, const CString& swfUrl, int width, int height,
                        IframeCodeKind kind)
{
    // The full page wraps this same tag, so both kinds show the frame alike. The project is read
    // only for the background colour of the full page.
    const CString tag = "<iframe src=\"" + QxEscapeHtml(swfUrl) + "\" width=\"" + Decimal(width) + "\" height=\"" +
                        Decimal(height) + "\" frameborder=\"0\"></iframe>";
    if (kind == IframeCodeKind::TagOnly)
        return tag;
    CString colour;
    ColorToHexString(project.m_crBackground, colour);
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title></title>\r\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n</head>\r\n"
           "<body style=\"background-color:#" +
           colour + "\">\r\n" + tag + "\r\n</body>\r\n</html>";
}

CString FillIframeTemplate(const CString& templateText, const CString& swfUrl, int width, int height)
{
    CString text = templateText;
    text.Replace("#flashswf", QxEscapeHtml(swfUrl));
    text.Replace("#width", Decimal(width));
    text.Replace("#height", Decimal(height));
    // At a width of 800 this gives 550; at 500 the difference is 250, so the lower bound of 350
    // applies.
    text.Replace("#switchwidth", Decimal(std::max(width - 250, 350)));
    // Whole-number division drops the fraction: 800 by 600 gives 75, and 550 by 400 gives 72. A
    // width of 0 or less gives 0 and avoids dividing by zero.
    text.Replace("#paddingbottom", Decimal(width > 0 ? height * 100 / width : 0));
    return text;
}

SwfMovieFacts ReadSwfMovieFacts(const CString& swfPath)
{
    CSwfFileDetails details;
    details.ImportFile(swfPath);
    SwfMovieFacts facts;
    facts.width = details.m_nWidth;
    facts.height = details.m_nHeight;
    facts.background = static_cast<COLORREF>(details.m_crBackground);
    facts.version = details.m_nVersion;
    return facts;
}

namespace {

// The name of the last folder of the path, lower-cased.
CString LastFolderName(const CString& path)
{
    // "Site/Media/intro.swf" gives "media". With a single folder the second search finds no "/"
    // and the whole of it is kept. A path without a "/" gives an empty name, which matches no
    // subfolder setting.
    const int cut = path.ReverseFind('/');
    if (cut < 0)
        return CString();
    CString folder = path.Left(cut);
    folder = folder.Mid(folder.ReverseFind('/') + 1);
    folder.MakeLower();
    return folder;
}

constexpr const char* kSubfolderMismatch =
    "There is an inconsistency which should be corrected. You indicated that the swf file is contained in a "
    "sub-folder relative to the html file, yet that folder is not present in the path you selected for the swf "
    "file.";

} // namespace

CString WriteSwfPageCode(const CZivProject& project, const CString& swfPath, const SwfMovieFacts& facts,
                         BOOL bFullPage, BOOL bWithHead, BOOL bResponsive, const SwfPageOptions& options)
{
    if (swfPath.IsEmpty())
        return CString();
    const char* eol = "\r\n";
    const SwfEmbedValues v = SwfEmbedValuesFor(project, swfPath, facts);
    const CString& subfolder = project.m_SwfSubfolder;
    if (!subfolder.IsEmpty()) {
        // Both sides are lower-cased, so "Media" and "media" count as the same folder. An empty
        // setting means no subfolder and skips the check.
        CString typed = subfolder;
        typed.MakeLower();
        if (typed != LastFolderName(swfPath))
            QxRunReport().Tell(kSubfolderMismatch, MB_OK, ReportSeverity::kWarning, swfPath);
    }

    const EmbedSettings settings(project);
    // Here every method but 1 counts as swfobject, whereas WriteSwfEmbedBlock writes nothing for a
    // method other than 0 or 1.
    const BOOL swfObject = project.m_EmbedScript != 1;
    // The responsive form needs a whole page and the swfobject method; in other cases the flag is
    // ignored and the fixed-size code is written.
    const BOOL responsive = bFullPage && bResponsive && swfObject;
    CString body;
    if (swfObject) {
        if (responsive)
            body += CString("<div id=\"container\">") + eol + "   <div id=\"flashcontainer\">" + eol + "      ";
        body += SwfAlternativeContentDiv(v);
        if (responsive)
            body += CString(eol) + "   </div>" + eol + "   <div id=\"nonflashcontainer\">" + eol +
                    "      <p style=\"font-family:verdana; font-size:40px; text-align:center; color:white\">"
                    "Non-Flash content</p>" +
                    eol + "   </div>" + eol + "</div>" + eol;
    } else {
        body = ActiveContentCode(settings, v, eol, TRUE);
    }
    const CString scriptTag =
        CString("<script src=\"") + (swfObject ? "swfobject.js" : "AC_RunActiveContent.js") + "\" type=\"text/javascript\"></script>" + eol;
    // Empty for the active-content method, whose script call is already in the body. The base
    // passed is v.base, with its closing "/".
    const CString script = swfObject ? SwfObjectScript(settings, v, eol, v.base, responsive) : CString();

    // bWithHead matters only here; a whole page has its head in any case.
    if (!bFullPage) {
        if (!bWithHead)
            return body;
        return CString("<!-- NOTE: paste following code between <head> and </head> tags -->") + eol + scriptTag +
               script + eol + "<!-- NOTE: paste following code where you want the swf to display on the page -->" +
               eol + body;
    }
    CString page = CString("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">") + eol + "<html>" +
                   eol + "<head>" + eol + "<title></title>" + eol;
    if (options.bMarkOfWeb)
        page += CString("<!-- saved from url=(0013)about:internet -->") + eol;
    if (project.m_ViewportMeta)
        page += CString("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>") + eol;
    page += CString("<meta name=\"generator\" content=\"Quillaxon\">") + eol;
    page += scriptTag + script;
    if (responsive) {
        // Works on a copy, since the options are constant and the template may serve again. The
        // numbers follow the movie's facts, with the same 250 and 350 rule as FillIframeTemplate.
        CString head = options.responsiveHead;
        head.Replace("#switchwidth", Decimal(std::max(facts.width - 250, 350)));
        head.Replace("#width", v.width);
        head.Replace("#height", v.height);
        page += CString(eol) + head + eol;
    }
    page += CString("</head>") + eol + "<body bgcolor=\"#" + v.colour + "\">" + eol;
    // The responsive page leaves the centring out, here and at the closing tag below; the two
    // tests must stay alike to keep the tags paired.
    if (!responsive)
        page += CString("<CENTER>") + eol;
    page += body + eol;
    if (!responsive)
        page += CString("</CENTER>") + eol;
    page += CString("</body>") + eol + "</html>";
    return page;
}
