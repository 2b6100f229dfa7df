#include "actions/JavascriptActions.h"

#include "actions/ScriptRecord.h"
#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/StringTable.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CJavascript, CGetURL)
IMPLEMENT_DYNCREATE(CBtnJavascript, CBtnGetURL)
IMPLEMENT_DYNCREATE(CJavascriptHtml5, CAction)
IMPLEMENT_DYNCREATE(CBtnJavascriptHtml5, CJavascriptHtml5)
IMPLEMENT_DYNCREATE(CLoadTextAreaHtml5, CJavascriptHtml5)
IMPLEMENT_DYNCREATE(CBtnLoadTextAreaHtml5, CLoadTextAreaHtml5)

namespace {

constexpr UINT IDS_JAVASCRIPT_COMMAND = 2334;
constexpr UINT IDS_JAVASCRIPT_SHORT = 2540;
constexpr UINT IDS_JAVASCRIPT = 21186;
constexpr int kTypeJavascript = 14;
constexpr int kTypeLoadTextArea = 20;

// Reads the line after the tag (into line), the first field's tag. The
// button forms of the HTML5 kinds (bButton) write their events record after
// the tag; older records have none and begin with their first field: the
// events are read when they are there, then the next line. nFrameLimit is
// the length the line of a frame form is read with.
int ReadFirstField(CAction& action, ZivInStream& in, char* line, LPCTSTR className, BOOL bButton, int nFrameLimit)
{
    if (!bButton) {
        in.ReadLine(line, nFrameLimit);
        return 1;
    }
    in.ReadLine(line, kScriptRecordTagLimit);
    if (std::strcmp(line, "$pr$") != 0)
        return 1;
    if (!action.LoadEventsAfterFirstTag(in, line))
        return 0;
    in.Context().m_LoadingClass = className;
    in.ReadLine(line, kScriptRecordTagLimit);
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

BOOL CJavascript::Save(ZivOutStream& out, CZivProjectFile* pDoc)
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

CBtnJavascript::CBtnJavascript() : CBtnGetURL("$bjs$", IDS_JAVASCRIPT_SHORT) {}

void CBtnJavascript::GetDescription(CString& text) const
{
    text = LoadText(IDS_JAVASCRIPT_COMMAND);
    AppendEventsToDescription(text);
}

// ---------------------------------------------------------------------------

CJavascriptHtml5::CJavascriptHtml5()
{
    SetKind(IDS_ACTION_SCRIPT, kTypeJavascript);
}

BOOL CJavascriptHtml5::ContainsWord(const CString& word) const
{
    return QxScriptContainsWord(m_strScript, word);
}

CAction* CJavascriptHtml5::Clone() const
{
    // The function name belongs to one export and is not copied.
    return QxCopyScriptInto(NewWithEvents(*this), *this);
}

BOOL CJavascriptHtml5::SaveScript(ZivOutStream& out, LPCTSTR tag, BOOL bEvents) const
{
    if (bEvents ? !SaveTagAndEvents(out, tag) : !SaveTagOnly(out, tag))
        return 0;
    QxSaveScriptFields(out, m_bHasErrors, m_strScript);
    return out.Good() ? 1 : 0;
}

int CJavascriptHtml5::LoadScript(ZivInStream& in, char* line, BOOL bButton)
{
    SetLoadingClass(in, "CJavascriptHtml5");
    if (!ReadFirstField(*this, in, line, "CJavascriptHtml5", bButton, kScriptRecordTagLimit))
        return 0;
    return QxLoadScriptFields(in, line, "CJavascriptHtml5", m_bHasErrors, m_strScript);
}

BOOL CJavascriptHtml5::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$js5$", FALSE);
}

int CJavascriptHtml5::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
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

void CJavascriptHtml5::GetButtonShortName(CString& text)
{
    text = LoadText(IDS_JAVASCRIPT);
    text.MakeLower();
}

void CJavascriptHtml5::WriteButtonLine(LPCTSTR button, CString& out) const
{
    AppendHtml5Line(out, CString(button) + ".action({mouse:\"" + GetHtml5MouseWord() + "\", js:\"" +
                             QxEscapeScriptString(m_strFunctionName) + "\"});");
}

CAction* CBtnJavascriptHtml5::Clone() const
{
    return QxCopyScriptInto(NewWithEvents(*this), *this);
}

BOOL CBtnJavascriptHtml5::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveScript(out, "$bjs5$", TRUE);
}

int CBtnJavascriptHtml5::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    return LoadScript(in, line, TRUE);
}

void CBtnJavascriptHtml5::GetShortName(CString& text) const
{
    GetButtonShortName(text);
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
    return CloneTextArea(*this);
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
    if (!ReadFirstField(*this, in, line, "CLoadTextAreaHtml5", bButton, kZivShortLineLimit))
        return 0;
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

BOOL CLoadTextAreaHtml5::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$lt5$", FALSE);
}

int CLoadTextAreaHtml5::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line, FALSE);
}

CAction* CBtnLoadTextAreaHtml5::Clone() const
{
    return CloneTextArea(*this);
}

BOOL CBtnLoadTextAreaHtml5::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$blt5$", TRUE);
}

int CBtnLoadTextAreaHtml5::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    return LoadFields(in, line, TRUE);
}

void CBtnLoadTextAreaHtml5::GetShortName(CString& text) const
{
    GetButtonShortName(text);
}
