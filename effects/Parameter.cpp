#include "effects/Parameter.h"

#include "file/ZivTagStream.h"
#include "platform/StringTable.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CParameter, CObject)
IMPLEMENT_DYNCREATE(CTextParm, CParameter)
IMPLEMENT_DYNCREATE(CTextParmNoHelp, CTextParm)
IMPLEMENT_DYNCREATE(CArrayParm, CParameter)
IMPLEMENT_DYNCREATE(CFontParm, CParameter)

namespace {

// Kind titles of the name dialogs.
constexpr UINT IDS_ARRAY_PARAMETER = 2760;
constexpr UINT IDS_FONT_PARAMETER = 2763;
constexpr UINT IDS_STRING_PARAMETER = 2764;

} // namespace

CParameter::CParameter(UINT nId)
    : m_nId(static_cast<int>(nId))
{
    AfxLoadString(nId, m_strName);
}

CString CParameter::Escape(const CString& text)
{
    CString escaped = text;
    escaped.Replace("\\", "\\\\");
    escaped.Replace("\"", "\\\"");
    return escaped;
}

void CParameter::GetEscapedName(CString& name) const
{
    name = Escape(m_strName);
}

void CParameter::CopyTo(CParameter* pOther) const
{
    if (!pOther)
        return;
    pOther->m_nId = m_nId;
    pOther->m_strName = m_strName;
    pOther->m_strHelp = m_strHelp;
}

void CParameter::AppendAssignment(CString& code) const
{
    CString value;
    GetText(value);
    code += m_strName + " = " + value + ";";
}

BOOL CParameter::Save(ZivOutStream& out)
{
    out.Line("$n$").Value(m_strName);
    if (m_strHelp.Find('\r') < 0) {
        out.Line("$h$").Value(m_strHelp);
    } else {
        // Several lines: each line of the help text becomes a line of the
        // record, up to the end tag.
        out.Line("$hm$");
        int start = 0;
        for (;;) {
            const int end = m_strHelp.Find("\r\n", start);
            if (end < 0) {
                out.Value(m_strHelp.Mid(start));
                break;
            }
            out.Value(m_strHelp.Mid(start, end - start));
            start = end + 2;
        }
        out.Line("$hme$");
    }
    return out.Good() ? 1 : 0;
}

BOOL CParameter::Load(ZivInStream& in, char* line)
{
    in.Context().m_LoadingClass = "CParameter";
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    in.ReadLine(line);
    if (std::strcmp(line, "$h$") == 0) {
        m_strHelp = in.ReadText(line);
        return 1;
    }
    if (std::strcmp(line, "$hm$") != 0) {
        ZivTagStreamError::ExpectedTag("$hm$ or $hme$", "CParameter");
        return 0;
    }
    m_strHelp.Empty();
    bool first = true;
    for (;;) {
        CString text = in.ReadText(line);
        // The end of the stream ends the help text as the end tag does.
        if (in.Failed() || text == "$hme$")
            break;
        text.Remove('\r');
        if (!first)
            m_strHelp += "\r\n";
        m_strHelp += text;
        first = false;
    }
    return 1;
}

BOOL CParameter::SaveWithValue(ZivOutStream& out, LPCTSTR tag, const CString& value)
{
    out.Line(tag);
    if (!CParameter::Save(out))
        return 0;
    out.Line("$v$").Value(value);
    return out.Good() ? 1 : 0;
}

BOOL CParameter::LoadWithValue(ZivInStream& in, char* line, LPCTSTR className, int limit, CString& value)
{
    if (!CParameter::Load(in, line))
        return 0;
    in.Context().m_LoadingClass = className;
    if (!in.ExpectTag(line, "$v$"))
        return 0;
    value = in.ReadText(line, limit);
    return 1;
}

void CParameter::CopyWithText(CParameter* pOther, const CString& value) const
{
    CParameter::CopyTo(pOther);
    if (pOther)
        pOther->SetText(value);
}

// ---------------------------------------------------------------------------

BOOL CTextParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CTextParm", kZivShortLineLimit, m_strValue);
}

CParameter* CTextParm::Clone() const
{
    return NewCopy(*this);
}

void CTextParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CTextParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_STRING_PARAMETER, title);
}

void CTextParm::AppendAssignment(CString& code) const
{
    code += m_strName + " = \"" + m_strValue + "\";";
}

CParameter* CTextParmNoHelp::Clone() const
{
    return NewCopy(*this);
}

// ---------------------------------------------------------------------------

BOOL CArrayParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CArrayParm", kZivTextLimit, m_strValue);
}

CParameter* CArrayParm::Clone() const
{
    return NewCopy(*this);
}

void CArrayParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CArrayParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_ARRAY_PARAMETER, title);
}

// ---------------------------------------------------------------------------

BOOL CFontParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CFontParm", kZivShortLineLimit, m_strValue);
}

CParameter* CFontParm::Clone() const
{
    return NewCopy(*this);
}

void CFontParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CFontParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_FONT_PARAMETER, title);
}
