#include "actions/ButtonGetURL.h"

#include "common/Globals.h"
#include "common/MbcsString.h"
#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CGetURL, CAction)
IMPLEMENT_DYNCREATE(CBtnGetURL, CGetURL)
IMPLEMENT_DYNCREATE(CGoToUrlOnRelease, CBtnGetURL)
IMPLEMENT_DYNCREATE(CFSCommand, CGetURL)
IMPLEMENT_DYNCREATE(CBtnFSCommand, CBtnGetURL)
IMPLEMENT_DYNCREATE(CDefineMovie, CGetURL)
IMPLEMENT_DYNCREATE(CBtnPrint, CBtnGetURL)
IMPLEMENT_DYNCREATE(CBtnPrintAsBmp, CBtnGetURL)
IMPLEMENT_DYNCREATE(CBtnEmail, CBtnGetURL)

namespace {

constexpr UINT IDS_GET_URL = 2332;
constexpr int kTypeGetURL = 8;
constexpr UINT IDS_FS_COMMAND = 2333;
constexpr int kTypeFSCommand = 13;
constexpr UINT IDS_PRINT_COMMAND = 2335;
constexpr UINT IDS_PRINT_AS_BITMAP_COMMAND = 2336;
constexpr int kTypePrint = 16;
constexpr int kTypeDefineMovie = 17;
constexpr int kTypeEmail = 21;
constexpr UINT IDS_GET_URL_SHORT = 2311;
constexpr UINT IDS_PRINT_SHORT = 2313;
constexpr UINT IDS_PRINT_AS_BITMAP_SHORT = 2315;
constexpr UINT IDS_EMAIL_TO = 3854;

// A tag line that must be the given tag; the message names messageClass.
} // namespace

CGetURL::CGetURL()
{
    SetKind(IDS_GET_URL, kTypeGetURL);
}

CAction* CGetURL::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CGetURL::SaveFields(ZivOutStream& out, LPCTSTR tag)
{
    out.Line(tag);
    out.Line("$url$").Value(m_strURL);
    out.Line("$win$").Value(m_strWindow);
    return out.Good() ? 1 : 0;
}

int CGetURL::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    if (!ReadTag(in, line, "$url$", messageClass))
        return 0;
    m_strURL = in.ReadText(line);
    if (!ReadTag(in, line, "$win$", messageClass))
        return 0;
    m_strWindow = in.ReadText(line);
    return 1;
}

BOOL CGetURL::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$gur$");
}

int CGetURL::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    // The open command's failure message names the class this way.
    SetLoadingClass(in, "CGetUrl");
    return LoadFields(in, line, "CGetURL");
}

// ---------------------------------------------------------------------------

CBtnGetURL::CBtnGetURL() : TButtonForm({"$bgur$", "CBtnGetURL", IDS_GET_URL_SHORT}) {}

CBtnGetURL::CBtnGetURL(const char* tag, UINT shortNameId) : TButtonForm({tag, "CBtnGetURL", shortNameId}) {}

int CGoToUrlOnRelease::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CGoToUrlOnRelease");
    m_bRelease = 1;
    return LoadFields(in, line, "CGoToUrlOnRelease");
}

void CGetURL::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter, [&](CSwfActionBuffer& actions) { actions.WriteGetUrl(m_strURL, m_strWindow); });
}

// ---------------------------------------------------------------------------

CBtnFSCommand::CBtnFSCommand() : CBtnGetURL("$bfsc$", IDS_FS_COMMAND) {}

CFSCommand::CFSCommand()
{
    SetKind(IDS_FS_COMMAND, kTypeFSCommand);
}

CAction* CFSCommand::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CFSCommand::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$fsc$");
}

// ---------------------------------------------------------------------------

CDefineMovie::CDefineMovie()
{
    // The name stays the get-URL one.
    m_nType = kTypeDefineMovie;
}

CAction* CDefineMovie::Clone() const
{
    CDefineMovie* pClone = CloneWithAddress(*this);
    pClone->m_nLayer = m_nLayer;
    return pClone;
}

BOOL CDefineMovie::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$dm$");
    out.Line("$url$").Value(m_strURL);
    out.Line("$la$").Value(m_nLayer);
    return out.Good() ? 1 : 0;
}

int CDefineMovie::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CDefineMovie");
    if (!ReadTag(in, line, "$url$", "CDefineMovie"))
        return 0;
    m_strURL = in.ReadText(line);
    if (!ReadTag(in, line, "$la$", "CDefineMovie"))
        return 0;
    const int layer = in.ReadInt(line);
    if (layer != 0 && layer != 1) {
        ZivTagStreamError::BadValue("$la$", "CDefineMovie");
        return 0;
    }
    m_nLayer = layer;
    return 1;
}

// ---------------------------------------------------------------------------

CBtnPrint::CBtnPrint() : CBtnGetURL("$bpr$", IDS_PRINT_SHORT)
{
    SetKind(IDS_PRINT_COMMAND, kTypePrint);
    m_strURL = "Print:/";
}

CBtnPrintAsBmp::CBtnPrintAsBmp() : CBtnGetURL("$bpb$", IDS_PRINT_AS_BITMAP_SHORT)
{
    SetKind(IDS_PRINT_AS_BITMAP_COMMAND, kTypePrint);
    m_strURL = "PrintAsBitmap:/";
}

// ---------------------------------------------------------------------------

CBtnEmail::CBtnEmail() : CBtnGetURL("$bem$", IDS_EMAIL_TO)
{
    // The name stays the get-URL one.
    m_nType = kTypeEmail;
}

CString CBtnEmail::GetMailtoURL() const
{
    CString url = "mailto:";
    url += m_strURL;
    if (!m_strWindow.IsEmpty()) {
        // The characters that would end the subject or start another field
        // of the address are encoded first, then the usual URL characters.
        CString subject = m_strWindow;
        subject.Replace("%", "%25");
        subject.Replace("&", "%26");
        subject.Replace("#", "%23");
        subject.Replace("=", "%3d");
        subject.Replace("\r", "%0d");
        subject.Replace("\n", "%0a");
        PercentEncodeUrlChars(subject);
        url += "?subject=";
        url += subject;
    }
    return url;
}

void CBtnEmail::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteButtonRecords(pWriter,
                           [&](CSwfActionBuffer& actions) { actions.WriteGetUrl(GetMailtoURL(), "_self"); });
}

// ---------------------------------------------------------------------------
// Texts, statements and HTML5 lines.

namespace {

constexpr UINT IDS_GET_TEXT = 2310;
constexpr UINT IDS_PRINT_TEXT = 2312;
constexpr UINT IDS_PRINT_AS_BITMAP_TEXT = 2314;

} // namespace

void CGetURL::GetDescription(CString& text) const
{
    text = LoadText(IDS_GET_TEXT) + m_strURL;
    if (!m_strWindow.IsEmpty())
        text += " (" + m_strWindow + ")";
}

BOOL CGetURL::ContainsWord(const CString& word) const
{
    return StatementContainsWord("navigatetourl(", word) || StatementContainsWord("geturl(", word);
}

void CGetURL::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "navigateToURL(new URLRequest('" + QxEscapeScriptString(m_strURL);
    if (!m_strWindow.IsEmpty())
        code += "'), '" + QxEscapeScriptString(m_strWindow) + "'); \r\n";
    else
        code += "')); \r\n";
}

void CGetURL::WriteAS3Imports(CString& imports) const
{
    imports += "import flash.net.*; \r\n";
}

void CBtnGetURL::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "getURL('" + QxEscapeScriptString(m_strURL);
    if (!m_strWindow.IsEmpty())
        code += "', '" + QxEscapeScriptString(m_strWindow) + "'); \r\n";
    else
        code += "'); \r\n";
}

void CBtnGetURL::WriteHtml5ButtonScript(LPCTSTR button, CString& out) const
{
    const CString url = QxEscapeScriptString(GetTargetURL());
    CString line;
    if (UsesOwnHtml5Runtime(QxProjectFileOf(QxGetProject())))
        line = CString(button) + ".action = function(){ window.location = \"" + url + "\";}";
    else
        line = CString(button) + ".action({mouse:\"" + GetHtml5MouseWord() + "\", url:\"" + url + "\"});";
    AppendHtml5Line(out, line);
}

void CFSCommand::GetDescription(CString& text) const
{
    text = LoadText(IDS_FS_COMMAND);
}

void CBtnFSCommand::GetDescription(CString& text) const
{
    text = LoadText(IDS_FS_COMMAND);
    AppendEventsToDescription(text);
}

void CDefineMovie::GetDescription(CString& text) const
{
    text = "QuickTime movie";
}

void CBtnPrint::GetDescription(CString& text) const
{
    text = LoadText(IDS_PRINT_TEXT);
    AppendEventsToDescription(text);
}

void CBtnPrintAsBmp::GetDescription(CString& text) const
{
    text = LoadText(IDS_PRINT_AS_BITMAP_TEXT);
    AppendEventsToDescription(text);
}

void CBtnEmail::GetDescription(CString& text) const
{
    text = LoadText(IDS_EMAIL_TO);
    AppendEventsToDescription(text);
}

void CBtnEmail::GetShortName(CString& text) const
{
    text = LoadText(IDS_EMAIL_TO);
    text.MakeLower();
}

void CBtnEmail::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "getURL('" + QxEscapeScriptString(GetMailtoURL()) + "'); \r\n";
}
