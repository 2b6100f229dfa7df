#include "actions/DynamicText.h"

#include "model/ZivProject.h"
#include "common/TextEscape.h"
#include "file/ZivTagStream.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfRecordFlags.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNCREATE(CSetDynamicText, CAction)
IMPLEMENT_DYNCREATE(CBtnSetDynamicText, CSetDynamicText)
IMPLEMENT_DYNCREATE(CSendVariables, CAction)
IMPLEMENT_DYNCREATE(CBtnSendVariables, CSendVariables)
IMPLEMENT_DYNCREATE(CLoadVariables, CAction)
IMPLEMENT_DYNCREATE(CBtnLoadVariables, CLoadVariables)

namespace {

constexpr UINT IDS_SET_DYNAMIC_TEXT = 2328;
constexpr UINT IDS_SEND_VARIABLES = 2458;
constexpr UINT IDS_LOAD_DYNAMIC_TEXT = 2329;
constexpr int kTypeSetDynamicText = 18;
constexpr int kTypeSendVariables = 19;
constexpr int kTypeLoadVariables = 20;

// The line that ends a text of several lines.
constexpr const char* kTextEnd = "$txe$";

// Whether the text is saved as its lines between "$txm$" and "$txe$": it
// has line breaks, each of them a CR LF pair, and no line that would end the
// record early. Any other text is saved as one "$tx$" value, escaped when it
// must be, so every text reads back as it was.
BOOL SavesAsLines(const CString& text)
{
    if (text.Find('\r') < 0 && text.Find('\n') < 0)
        return FALSE;
    const std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t start = 0;
    for (;;) {
        const size_t cr = s.find_first_of("\r\n", start);
        const std::string piece = s.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
        if (piece == kTextEnd)
            return FALSE;
        if (cr == std::string::npos)
            return TRUE;
        if (s[cr] != '\r' || cr + 1 >= s.size() || s[cr + 1] != '\n')
            return FALSE;
        start = cr + 2;
    }
}

CString WithoutCR(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '\r')
            result += text[i];
    return result;
}

} // namespace

// ---------------------------------------------------------------------------

CSetDynamicText::CSetDynamicText()
{
    SetKind(IDS_SET_DYNAMIC_TEXT, kTypeSetDynamicText);
}

CAction* CSetDynamicText::Clone() const
{
    CSetDynamicText* pClone = NewWithEvents(*this);
    pClone->m_strText = m_strText;
    pClone->m_strObjectName = m_strObjectName;
    pClone->m_strVariableName = m_strVariableName;
    return pClone;
}

BOOL CSetDynamicText::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    if (SavesAsLines(m_strText)) {
        out.Line("$txm$");
        int start = 0;
        for (;;) {
            const int end = m_strText.Find("\r\n", start);
            out.Line(end < 0 ? m_strText.Mid(start) : m_strText.Mid(start, end - start));
            if (end < 0)
                break;
            start = end + 2;
        }
        out.Line(kTextEnd);
    } else {
        out.Line("$tx$").Value(m_strText);
    }
    out.Line("$obj$").Value(m_strObjectName);
    out.Line("$vn$").Value(m_strVariableName);
    return out.Good() ? 1 : 0;
}

int CSetDynamicText::LoadFields(ZivInStream& in, char* line, LPCTSTR className)
{
    in.ReadLine(line);
    if (std::strcmp(line, "$tx$") == 0) {
        m_strText = in.ReadText(line);
    } else if (std::strcmp(line, "$txm$") == 0) {
        // Up to "$txe$" or the end of the input; the lines are read whatever
        // their length.
        CString text;
        BOOL bFirst = TRUE;
        std::string piece;
        while (in.ReadWholeLine(piece)) {
            std::string clean;
            clean.reserve(piece.size());
            for (char ch : piece)
                if (ch != '\r')
                    clean += ch;
            if (clean == kTextEnd)
                break;
            if (!bFirst)
                text += "\r\n";
            text += clean.c_str();
            bFirst = FALSE;
        }
        // A text written on Windows is in its code page.
        m_strText = ZivTextFromCodePage(text, 0);
    } else {
        ZivTagStreamError::ExpectedTag("$tx$ or $txm$", className);
        return 0;
    }
    if (!ReadTag(in, line, "$obj$", className))
        return 0;
    m_strObjectName = in.ReadText(line);
    // Before version 53 a field's variable was its object name and "var".
    if (in.Version() < 53) {
        m_strVariableName = m_strObjectName + "var";
        return 1;
    }
    if (!ReadTag(in, line, "$vn$", className))
        return 0;
    m_strVariableName = in.ReadText(line);
    return 1;
}

BOOL CSetDynamicText::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$dyt$");
}

int CSetDynamicText::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CSetDynamicText");
    return LoadFields(in, line, "CSetDynamicText");
}

CString CSetDynamicText::GetAssignedVariable(int version, const CZivProject* pProject) const
{
    const BOOL bObjectNameIsVariable = pProject && pProject->m_bUnnamedTextFields;
    if (version >= 6 && !bObjectNameIsVariable)
        return m_strVariableName;
    return m_strObjectName;
}

void CSetDynamicText::FillRecords(CSwfActionBuffer& actions, const CZivProject* pProject) const
{
    actions.PushString(GetAssignedVariable(actions.GetVersion(), pProject));
    actions.PushString(WithoutCR(m_strText));
    actions.WriteSetVariable();
}

void CSetDynamicText::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter,
                     [&](CSwfActionBuffer& actions) { FillRecords(actions, pWriter->GetProject()); });
}

CAction* CBtnSetDynamicText::Clone() const
{
    CBtnSetDynamicText* pClone = NewWithEvents(*this);
    pClone->m_strText = m_strText;
    pClone->m_strObjectName = m_strObjectName;
    pClone->m_strVariableName = m_strVariableName;
    return pClone;
}

// ---------------------------------------------------------------------------

CSendVariables::CSendVariables()
{
    SetKind(IDS_SEND_VARIABLES, kTypeSendVariables);
}

CAction* CSendVariables::Clone() const
{
    CSendVariables* pClone = NewWithEvents(*this);
    pClone->m_bUseGet = m_bUseGet;
    pClone->m_strWindow = m_strWindow;
    pClone->m_strURL = m_strURL;
    return pClone;
}

BOOL CSendVariables::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Line("$url$").Value(m_strURL);
    out.Line("$win$").Value(m_strWindow);
    out.Line("$su$").Value(m_bUseGet);
    return out.Good() ? 1 : 0;
}

int CSendVariables::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    (void)messageClass;
    if (!ReadTag(in, line, "$url$", "CSendVariables"))
        return 0;
    m_strURL = in.ReadText(line);
    // Before version 25 the response always went to a new window.
    if (in.Version() < 25) {
        m_strWindow = "_blank";
    } else {
        if (!ReadTag(in, line, "$win$", "CSendVariables"))
            return 0;
        m_strWindow = in.ReadText(line);
    }
    if (!ReadTag(in, line, "$su$", "CSendVariables"))
        return 0;
    m_bUseGet = in.ReadInt(line);
    return 1;
}

BOOL CSendVariables::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$svr$");
}

int CSendVariables::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CSendVariables");
    return LoadFields(in, line);
}

void CSendVariables::FillRecords(CSwfActionBuffer& actions) const
{
    actions.PushString(m_strURL);
    actions.PushString(m_strWindow);
    actions.WriteGetUrl2(m_bUseGet == 1 ? kGetUrl2MethodGet : kGetUrl2MethodPost);
}

void CSendVariables::WriteSwfActions(CExportSwf0* pWriter)
{
    if (pWriter && !IsAS3Writer(pWriter))
        WriteRecords(pWriter, [&](CSwfActionBuffer& actions) { FillRecords(actions); });
}

CAction* CBtnSendVariables::Clone() const
{
    CBtnSendVariables* pClone = NewWithEvents(*this);
    pClone->m_bUseGet = m_bUseGet;
    pClone->m_strWindow = m_strWindow;
    pClone->m_strURL = m_strURL;
    return pClone;
}

// The window is escaped as the URL is: a quote in it would end the literal.
void CBtnSendVariables::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "getURL('" + QxEscapeScriptString(m_strURL) + "', '" + QxEscapeScriptString(m_strWindow) +
            (m_bUseGet == 1 ? "', 'GET'); \r\n" : "', 'POST'); \r\n");
}

// ---------------------------------------------------------------------------

CLoadVariables::CLoadVariables()
{
    SetKind(IDS_LOAD_DYNAMIC_TEXT, kTypeLoadVariables);
}

CAction* CLoadVariables::Clone() const
{
    CLoadVariables* pClone = NewWithEvents(*this);
    pClone->m_strURL = m_strURL;
    return pClone;
}

int CLoadVariables::LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
{
    (void)messageClass;
    if (!ReadTag(in, line, "$url$", "CLoadVariables"))
        return 0;
    m_strURL = in.ReadText(line);
    return 1;
}

BOOL CLoadVariables::SaveFields(ZivOutStream& out, LPCTSTR tag) const
{
    out.Line(tag);
    out.Line("$url$").Value(m_strURL);
    return out.Good() ? 1 : 0;
}

BOOL CLoadVariables::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return SaveFields(out, "$lvr$");
}

int CLoadVariables::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    SetLoadingClass(in, "CLoadVariables");
    return LoadFields(in, line);
}

// The URL is escaped for the literal, so that a quote or a backslash in it
// stays part of the URL.
CString CLoadVariables::GetStatement() const
{
    return "this.loadVariables(\"" + QxEscapeScriptString(m_strURL) + "\");";
}

void CLoadVariables::CompileStatement(CExportSwf0* pWriter) const
{
    // A failed compile has been reported and has failed the writer.
    QxCompileGeneratedActions(*pWriter, GetStatement());
}

void CLoadVariables::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || IsAS3Writer(pWriter))
        return;
    const LONGLONG before = pWriter->GetFilePosition();
    CompileStatement(pWriter);
    pWriter->m_nScriptBytes += pWriter->GetFilePosition() - before;
}

CAction* CBtnLoadVariables::Clone() const
{
    CBtnLoadVariables* pClone = NewWithEvents(*this);
    pClone->m_strURL = m_strURL;
    return pClone;
}

void CBtnLoadVariables::WriteSwfActions(CExportSwf0* pWriter)
{
    if (!pWriter || IsAS3Writer(pWriter))
        return;
    const LONGLONG before = pWriter->GetFilePosition();
    WriteButtonRecord(pWriter, [&]() { CompileStatement(pWriter); });
    pWriter->m_nScriptBytes += pWriter->GetFilePosition() - before;
}

void CBtnLoadVariables::WriteAS3Code(CString& code, const CZivMovie* pMovie, const CAS3Frames& frames) const
{
    (void)pMovie;
    (void)frames;
    code += "loadVariables('" + QxEscapeScriptString(m_strURL) + "'); \r\n";
}

// ---------------------------------------------------------------------------
// Texts.

namespace {

constexpr UINT IDS_SET_TEXT = 2304;
constexpr UINT IDS_SET_TEXT_SHORT = 2305;
constexpr UINT IDS_SEND_FORM_DATA = 2306;
constexpr UINT IDS_SEND_FORM_DATA_SHORT = 2307;
constexpr UINT IDS_LOAD_TEXT = 2308;
constexpr UINT IDS_LOAD_TEXT_SHORT = 2309;

} // namespace

void CSetDynamicText::GetDescription(CString& text) const
{
    text = LoadText(IDS_SET_TEXT) + m_strObjectName + " [" + m_strVariableName + "]";
}

void CSendVariables::GetDescription(CString& text) const
{
    text = LoadText(IDS_SEND_FORM_DATA);
}

void CLoadVariables::GetDescription(CString& text) const
{
    text = LoadText(IDS_LOAD_TEXT);
}

// ---------------------------------------------------------------------------
// The button forms

CBtnSetDynamicText::CBtnSetDynamicText() : TButtonForm({"$bdyt$", "CBtnSetDynamicText", IDS_SET_TEXT_SHORT}) {}

CBtnSendVariables::CBtnSendVariables() : TButtonForm({"$bsvr$", "CBtnSendVariables", IDS_SEND_FORM_DATA_SHORT}) {}

CBtnLoadVariables::CBtnLoadVariables() : TButtonForm({"$blvr$", "CBtnLoadVariables", IDS_LOAD_TEXT_SHORT}) {}
