#include "actions/JavascriptActions.h"

#include "common/MbcsString.h"
#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "platform/StringTable.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CJavascript, CGetURL)
IMPLEMENT_DYNCREATE(CBtnJavascript, CBtnGetURL)
IMPLEMENT_DYNCREATE(CJavascriptHtml5, CAction)
IMPLEMENT_DYNCREATE(CBtnJavascriptHtml5, CJavascriptHtml5)
IMPLEMENT_DYNCREATE(CLoadTextAreaHtml5, CJavascriptHtml5)
IMPLEMENT_DYNCREATE(CBtnLoadTextAreaHtml5, CLoadTextAreaHtml5)

namespace {

constexpr UINT IDS_JAVASCRIPT_COMMAND = 2334;
constexpr UINT IDS_JAVASCRIPT_SHORT = 2540;
constexpr UINT IDS_ACTION_SCRIPT = 2541;
constexpr UINT IDS_JAVASCRIPT = 21186;
constexpr int kTypeJavascript = 14;
constexpr int kTypeLoadTextArea = 20;
// The lines of a script are read whatever their length; the tags are short.
constexpr int kScriptTagLimit = 10240;
// The line that ends a script's record. A script line that reads exactly
// this is saved with a trailing blank, so that it does not end the record.
constexpr const char* kScriptEnd = "$cde$";

// The script's lines, each written whole, then the end line.
void SaveScriptLines(ZivOutStream& out, const CString& script)
{
    CString text = script;
    text.Remove('\r');
    int start = 0;
    for (;;) {
        const int end = text.Find('\n', start);
        CString piece = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        if (piece == kScriptEnd)
            piece += " ";
        out.Line(piece);
        if (end < 0)
            break;
        start = end + 1;
    }
    out.Line(kScriptEnd);
}

// The lines up to the end line or the end of the input, their CRs removed,
// joined with CR LF (empty lines at the start included).
CString LoadScriptLines(ZivInStream& in)
{
    std::string text;
    std::string script;
    for (bool first = true; in.ReadWholeLine(text) && text != kScriptEnd; first = false) {
        std::erase(text, '\r');
        if (!first)
            script += "\r\n";
        script += text;
    }
    // A script written on Windows is in its code page.
    return ZivTextFromCodePage(CString(script.c_str()), 0);
}

// The button forms of the HTML5 kinds write their events record after the
// tag; older records have none and begin with their first field. Reads the
// events when they are there, then the next line (into line).
int LoadOptionalEvents(CAction& action, ZivInStream& in, char* line, LPCTSTR className)
{
    in.ReadLine(line, kScriptTagLimit);
    if (std::strcmp(line, "$pr$") != 0)
        return 1;
    if (!action.LoadEventsAfterFirstTag(in, line))
        return 0;
    in.Context().m_LoadingClass = className;
    in.ReadLine(line, kScriptTagLimit);
    return 1;
}

} // namespace

// ---------------------------------------------------------------------------

CJavascript::CJavascript()
{
    SetKind(IDS_JAVASCRIPT_COMMAND, kTypeJavascript);
}

CAction* CJavascript::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CJavascript::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$js$");
}

void CJavascript::GetDescription(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT_COMMAND);
}

CAction* CBtnJavascript::Clone() const
{
    return CloneWithAddress(*this);
}

BOOL CBtnJavascript::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    if (!SaveFields(out, "$bjs$"))
        return 0;
    return SaveEvents(out);
}

void CBtnJavascript::GetDescription(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT_COMMAND);
    AppendEventsToDescription(text);
}

void CBtnJavascript::GetShortName(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT_SHORT);
}

// ---------------------------------------------------------------------------

CJavascriptHtml5::CJavascriptHtml5()
{
    SetKind(IDS_ACTION_SCRIPT, kTypeJavascript);
}

BOOL CJavascriptHtml5::ContainsWord(const CString& word) const
{
    CString script = m_strScript;
    script.MakeLower();
    CString lowerWord = word;
    lowerWord.MakeLower();
    return FindWholeWord(script, lowerWord, 0) >= 0;
}

CAction* CJavascriptHtml5::Clone() const
{
    // The function name belongs to one export and is not copied.
    CJavascriptHtml5* pClone = NewWithEvents(*this);
    pClone->m_strScript = m_strScript;
    pClone->m_bHasErrors = m_bHasErrors;
    return pClone;
}

BOOL CJavascriptHtml5::SaveScript(ZivOutStream& out, LPCTSTR tag, BOOL bEvents) const
{
    if (bEvents ? !SaveTagAndEvents(out, tag) : !SaveTagOnly(out, tag))
        return 0;
    out.Line("$bad$").Value(m_bHasErrors);
    out.Line("$cdm$");
    SaveScriptLines(out, m_strScript);
    return out.Good() ? 1 : 0;
}

int CJavascriptHtml5::LoadScript(ZivInStream& in, char* line, BOOL bButton)
{
    SetLoadingClass(in, "CJavascriptHtml5");
    if (bButton) {
        if (!LoadOptionalEvents(*this, in, line, "CJavascriptHtml5"))
            return 0;
    } else {
        in.ReadLine(line, kScriptTagLimit);
    }
    if (std::strcmp(line, "$bad$") != 0) {
        ZivTagStreamError::ExpectedTag("$bad$", "CJavascriptHtml5");
        return 0;
    }
    m_bHasErrors = in.ReadInt(line, kScriptTagLimit);
    in.ReadLine(line, kScriptTagLimit);
    if (std::strcmp(line, "$cdm$") != 0) {
        ZivTagStreamError::ExpectedTag("$cdm$", "CJavascriptHtml5");
        return 0;
    }
    m_strScript = LoadScriptLines(in);
    return 1;
}

BOOL CJavascriptHtml5::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$js5$", FALSE);
}

int CJavascriptHtml5::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadScript(in, line, FALSE);
}

void CJavascriptHtml5::GetDescription(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT);
}

void CJavascriptHtml5::WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out, const CZivMovie* pMovie) const
{
    (void)pMovie;
    CString at;
    at.Format("%d", frame);
    AppendHtml5Line(out, CString(timeline) + ".action({at:" + at + ", js:\"" +
                             QxEscapeScriptString(m_strFunctionName) + "\"});");
}

void CJavascriptHtml5::WriteButtonLine(LPCTSTR button, CString& out) const
{
    AppendHtml5Line(out, CString(button) + ".action({mouse:\"" + GetHtml5MouseWord() + "\", js:\"" +
                             QxEscapeScriptString(m_strFunctionName) + "\"});");
}

CAction* CBtnJavascriptHtml5::Clone() const
{
    CBtnJavascriptHtml5* pClone = NewWithEvents(*this);
    pClone->m_strScript = m_strScript;
    pClone->m_bHasErrors = m_bHasErrors;
    return pClone;
}

BOOL CBtnJavascriptHtml5::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$bjs5$", TRUE);
}

int CBtnJavascriptHtml5::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadScript(in, line, TRUE);
}

void CBtnJavascriptHtml5::GetShortName(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT);
    text.MakeLower();
}

// ---------------------------------------------------------------------------

CLoadTextAreaHtml5::CLoadTextAreaHtml5()
{
    m_nType = kTypeLoadTextArea;
}

void CLoadTextAreaHtml5::GetURL(CString& url) const
{
    // The id and the URL are escaped for the string literals they stand in.
    url = "if (typeof XMLHttpRequest === \"undefined\") {\r\n"
          "XMLHttpRequest = function(){\r\n"
          "  try { return new ActiveXObject(\"Msxml2.XMLHTTP.6.0\"); }\r\n"
          "  catch (e) {}\r\n"
          "  try { return new ActiveXObject(\"Msxml2.XMLHTTP.3.0\"); }\r\n"
          "  catch (e) {}\r\n"
          "  try { return new ActiveXObject(\"Microsoft.XMLHTTP\"); }\r\n"
          "  catch (e) {}\r\n"
          "  throw new Error(\"This browser does not support XMLHttpRequest.\");\r\n"
          "};\r\n"
          "};\r\n"
          "function reqListener(){\r\n"
          "  document.getElementById('";
    url += QxEscapeScriptString(m_strObject);
    url += "').value =this.responseText;\r\n"
           "};\r\n"
           "var oReq = new XMLHttpRequest();\r\n"
           "oReq.onload = reqListener;\r\n"
           "oReq.open(\"get\",\"";
    url += QxEscapeScriptString(m_strTextURL);
    url += "\", true);\r\n"
           "oReq.send();";
}

CAction* CLoadTextAreaHtml5::Clone() const
{
    CLoadTextAreaHtml5* pClone = NewWithEvents(*this);
    pClone->m_strObject = m_strObject;
    pClone->m_strTextURL = m_strTextURL;
    return pClone;
}

BOOL CLoadTextAreaHtml5::SaveFields(ZivOutStream& out, LPCTSTR tag, BOOL bEvents) const
{
    if (bEvents ? !SaveTagAndEvents(out, tag) : !SaveTagOnly(out, tag))
        return 0;
    out.Line("$obj$").Value(m_strObject);
    out.Line("$url$").Value(m_strTextURL);
    return out.Good() ? 1 : 0;
}

int CLoadTextAreaHtml5::LoadFields(ZivInStream& in, char* line, BOOL bButton)
{
    SetLoadingClass(in, "CLoadTextAreaHtml5");
    if (bButton) {
        if (!LoadOptionalEvents(*this, in, line, "CLoadTextAreaHtml5"))
            return 0;
    } else {
        in.ReadLine(line);
    }
    if (std::strcmp(line, "$obj$") != 0) {
        ZivTagStreamError::ExpectedTag("$obj$", "CLoadTextAreaHtml5");
        return 0;
    }
    m_strObject = in.ReadText(line, kZivTextLimit);
    if (!ReadTag(in, line, "$url$", "CLoadTextAreaHtml5"))
        return 0;
    m_strTextURL = in.ReadText(line, kZivTextLimit);
    return 1;
}

BOOL CLoadTextAreaHtml5::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$lt5$", FALSE);
}

int CLoadTextAreaHtml5::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line, FALSE);
}

CAction* CBtnLoadTextAreaHtml5::Clone() const
{
    CBtnLoadTextAreaHtml5* pClone = NewWithEvents(*this);
    pClone->m_strObject = m_strObject;
    pClone->m_strTextURL = m_strTextURL;
    return pClone;
}

BOOL CBtnLoadTextAreaHtml5::Save(ZivOutStream& out, CZivDoc* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$blt5$", TRUE);
}

int CBtnLoadTextAreaHtml5::Load(ZivInStream& in, CZivDoc* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line, TRUE);
}

void CBtnLoadTextAreaHtml5::GetShortName(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT);
    text.MakeLower();
}
