#include "effects/Parameter.h"

#include "file/ZivTagStream.h"
#include "platform/StringTable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <string>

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
    escaped.Replace("\r", "\\r");
    escaped.Replace("\n", "\\n");
    return escaped;
}

BOOL CParameter::IsIdentifier(const CString& text)
{
    const std::string& s = text.str();
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return FALSE;
    for (char ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '$')
            return FALSE;
    return TRUE;
}

BOOL CParameter::IsNumberLiteral(const CString& text)
{
    static const std::regex number(R"(\s*[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?\s*)");
    return std::regex_match(text.str(), number) ? TRUE : FALSE;
}

namespace {

// An array literal's elements, from at, up to and with the closing "]".
bool ParseArrayLiteral(const std::string& s, size_t& at, int depth);

void SkipBlanks(const std::string& s, size_t& at)
{
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
        ++at;
}

bool ParseLiteralValue(const std::string& s, size_t& at, int depth)
{
    SkipBlanks(s, at);
    if (at >= s.size())
        return false;
    const char ch = s[at];
    if (ch == '[') {
        ++at;
        return depth < 64 && ParseArrayLiteral(s, at, depth + 1);
    }
    if (ch == '"' || ch == '\'') {
        for (++at; at < s.size(); ++at) {
            if (s[at] == '\\') {
                ++at;
                continue;
            }
            if (s[at] == '\r' || s[at] == '\n')
                return false;
            if (s[at] == ch) {
                ++at;
                return true;
            }
        }
        return false;
    }
    for (const char* word : {"true", "false", "null"}) {
        const size_t n = std::strlen(word);
        if (s.compare(at, n, word) == 0) {
            at += n;
            return true;
        }
    }
    const size_t start = at;
    while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '.' || s[at] == '-' ||
                             s[at] == '+'))
        ++at;
    return at > start && CParameter::IsNumberLiteral(CString(s.substr(start, at - start)));
}

bool ParseArrayLiteral(const std::string& s, size_t& at, int depth)
{
    SkipBlanks(s, at);
    if (at < s.size() && s[at] == ']') {
        ++at;
        return true;
    }
    for (;;) {
        if (!ParseLiteralValue(s, at, depth))
            return false;
        SkipBlanks(s, at);
        if (at >= s.size())
            return false;
        if (s[at] == ']') {
            ++at;
            return true;
        }
        if (s[at] != ',')
            return false;
        ++at;
    }
}

} // namespace

BOOL CParameter::IsArrayLiteral(const CString& text)
{
    const std::string& s = text.str();
    size_t at = 0;
    SkipBlanks(s, at);
    if (at >= s.size() || s[at] != '[')
        return FALSE;
    ++at;
    if (!ParseArrayLiteral(s, at, 0))
        return FALSE;
    SkipBlanks(s, at);
    return at == s.size() ? TRUE : FALSE;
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

BOOL CParameter::AppendAssignment(CString& code) const
{
    CString value;
    GetText(value);
    return AppendAssignmentOf(code, value);
}

BOOL CParameter::AppendAssignmentOf(CString& code, const CString& value) const
{
    if (!IsIdentifier(m_strName))
        return FALSE;
    code += m_strName + " = " + value + ";";
    return TRUE;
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
            SaveHelpLine(out, end < 0 ? m_strHelp.Mid(start) : m_strHelp.Mid(start, end - start));
            if (end < 0)
                break;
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
        std::string written;
        // The end of the stream ends the help text as the end tag does.
        if (!in.ReadWholeLine(written) || written == "$hme$")
            break;
        CString text;
        if (!written.empty() && written[0] == kZivEscapedText) {
            // A line of the help text that reads as a tag, or too long for
            // a plain line: taken as it was.
            text = CString(ZivUnescapeText(written.substr(1)));
        } else {
            text = ZivTextFromCodePage(CString(written), 0);
            text.Remove('\r');
        }
        if (!first)
            m_strHelp += "\r\n";
        m_strHelp += text;
        first = false;
    }
    return 1;
}

void CParameter::SaveHelpLine(ZivOutStream& out, const CString& text)
{
    // A line that reads as the end tag goes in the escaped form, so that
    // it never ends the help text early.
    if (text == "$hme$")
        out.Stream() << kZivEscapedText << ZivEscapeText(text.str()) << "\r\n";
    else
        out.Value(text);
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

BOOL CTextParm::AppendAssignment(CString& code) const
{
    return AppendAssignmentOf(code, Quoted(m_strValue));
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

BOOL CArrayParm::AppendAssignment(CString& code) const
{
    return IsArrayLiteral(m_strValue) ? AppendAssignmentOf(code, m_strValue) : FALSE;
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

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CHexColorParm, CTextParm)
IMPLEMENT_DYNCREATE(CNumericParm, CParameter)
IMPLEMENT_DYNCREATE(CIntegerParm, CNumericParm)
IMPLEMENT_DYNCREATE(CSpreadIntegerParm, CIntegerParm)
IMPLEMENT_DYNCREATE(CBooleanParm, CParameter)
IMPLEMENT_DYNCREATE(CBooleanIntParm, CBooleanParm)
IMPLEMENT_DYNCREATE(CColorParm, CParameter)
IMPLEMENT_DYNCREATE(CZivFileParm, CParameter)
IMPLEMENT_DYNCREATE(CGradientParm, CParameter)
IMPLEMENT_DYNAMIC(CCboItem, CObject)
IMPLEMENT_DYNCREATE(CCboParm, CParameter)

namespace {

constexpr UINT IDS_NUMBER_PARAMETER = 2759;
constexpr UINT IDS_BOOLEAN_PARAMETER = 2761;
constexpr UINT IDS_COLOR_PARAMETER = 2762;
constexpr UINT IDS_GRADIENT_PARAMETER = 3451;
constexpr UINT IDS_ZIV_FILE_PARAMETER = 3485;

// A range bound as "%#8.3f" gives it, without the leading blanks.
CString FormatBound(float value)
{
    CString text;
    text.Format("%#8.3f", static_cast<double>(value));
    text.TrimLeft();
    return text;
}

} // namespace

CParameter* CHexColorParm::Clone() const
{
    return NewCopy(*this);
}

// ---------------------------------------------------------------------------

BOOL CNumericParm::SaveNumber(ZivOutStream& out, LPCTSTR tag)
{
    if (!SaveWithValue(out, tag, m_strValue))
        return 0;
    out.Line("$mn$").Value(m_strMin);
    out.Line("$mx$").Value(m_strMax);
    return out.Good() ? 1 : 0;
}

BOOL CNumericParm::Load(ZivInStream& in, char* line)
{
    if (!LoadWithValue(in, line, "CNumericParm", kZivShortLineLimit, m_strValue))
        return 0;
    if (!in.ExpectTag(line, "$mn$"))
        return 0;
    m_strMin = in.ReadText(line);
    if (!in.ExpectTag(line, "$mx$"))
        return 0;
    m_strMax = in.ReadText(line);
    return 1;
}

CParameter* CNumericParm::Clone() const
{
    return NewCopy(*this);
}

void CNumericParm::CopyTo(CParameter* pOther) const
{
    // The range goes with the value, so a copied clip keeps its bounds.
    CopyWithText(pOther, m_strValue);
    if (pOther)
        pOther->SetRangeText(m_strMin, m_strMax);
}

BOOL CNumericParm::AppendAssignment(CString& code) const
{
    if (!IsNumberLiteral(m_strValue))
        return FALSE;
    CString value = m_strValue;
    value.Trim();
    return AppendAssignmentOf(code, value);
}

void CNumericParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_NUMBER_PARAMETER, title);
}

void CNumericParm::SetRangeText(LPCTSTR minimum, LPCTSTR maximum)
{
    m_strMin = minimum;
    m_strMax = maximum;
}

void CNumericParm::SetRange(float minimum, float maximum)
{
    m_strMin = FormatBound(minimum);
    m_strMax = FormatBound(maximum);
}

CParameter* CIntegerParm::Clone() const
{
    return NewCopy(*this);
}

void CIntegerParm::SetValue(int value)
{
    m_strValue.Format("%d", value);
}

BOOL CSpreadIntegerParm::Save(ZivOutStream& out)
{
    if (!SaveNumber(out, "$sipm$"))
        return 0;
    out.Line("$sp$").Value(m_strSpread);
    out.Item("$sg$", m_bSigned);
    return out.Good() ? 1 : 0;
}

BOOL CSpreadIntegerParm::Load(ZivInStream& in, char* line)
{
    if (!CNumericParm::Load(in, line))
        return 0;
    if (!in.ExpectTag(line, "$sp$"))
        return 0;
    m_strSpread = in.ReadText(line);
    if (!in.ExpectTag(line, "$sg$"))
        return 0;
    m_bSigned = in.ReadInt(line) != 0 ? 1 : 0;
    return 1;
}

CParameter* CSpreadIntegerParm::Clone() const
{
    auto* pCopy = NewCopy(*this);
    pCopy->m_bSigned = m_bSigned;
    return pCopy;
}

void CSpreadIntegerParm::CopyTo(CParameter* pOther) const
{
    CNumericParm::CopyTo(pOther);
    if (pOther)
        pOther->SetSpread(m_strSpread);
}

// ---------------------------------------------------------------------------

BOOL CBooleanParm::SaveState(ZivOutStream& out, LPCTSTR tag)
{
    CString state;
    state.Format("%d", m_nState);
    return SaveWithValue(out, tag, state);
}

BOOL CBooleanParm::Load(ZivInStream& in, char* line)
{
    CString state;
    if (!LoadWithValue(in, line, "CBooleanParm", kZivShortLineLimit, state))
        return 0;
    m_nState = ZivAtoi(state);
    return 1;
}

CParameter* CBooleanParm::Clone() const
{
    return NewCopy(*this);
}

CParameter* CBooleanIntParm::Clone() const
{
    return NewCopy(*this);
}

void CBooleanParm::CopyTo(CParameter* pOther) const
{
    CParameter::CopyTo(pOther);
    if (pOther)
        pOther->SetValue(m_nState);
}

void CBooleanParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_BOOLEAN_PARAMETER, title);
}

void CBooleanParm::SetText(LPCTSTR text)
{
    m_nState = std::strcmp(text ? text : "", TrueText()) == 0 ? 0 : 1;
}

void CBooleanParm::GetText(CString& text) const
{
    text = m_nState == 0 ? TrueText() : FalseText();
}

BOOL CBooleanParm::AppendAssignment(CString& code) const
{
    CString value;
    GetText(value);
    return AppendAssignmentOf(code, value);
}

// ---------------------------------------------------------------------------

BOOL CColorParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CColorParm", kZivShortLineLimit, m_strValue);
}

CParameter* CColorParm::Clone() const
{
    return NewCopy(*this);
}

void CColorParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CColorParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_COLOR_PARAMETER, title);
}

BOOL CColorParm::AppendAssignment(CString& code) const
{
    // The stored form carries alpha in its top byte; a script colour is
    // the red, green and blue bytes.
    const char* digits = static_cast<LPCTSTR>(m_strValue);
    if (*digits == '#')
        ++digits;
    const unsigned long argb = std::strtoul(digits, nullptr, 10);
    CString value;
    value.Format("%lu", argb & 0xFFFFFFUL);
    return AppendAssignmentOf(code, value);
}

// ---------------------------------------------------------------------------

BOOL CZivFileParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CZivFileParm", kZivShortLineLimit, m_strValue);
}

CParameter* CZivFileParm::Clone() const
{
    return NewCopy(*this);
}

void CZivFileParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CZivFileParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_ZIV_FILE_PARAMETER, title);
}

BOOL CGradientParm::Load(ZivInStream& in, char* line)
{
    return LoadWithValue(in, line, "CGradientParm", kZivShortLineLimit, m_strValue);
}

CParameter* CGradientParm::Clone() const
{
    return NewCopy(*this);
}

void CGradientParm::CopyTo(CParameter* pOther) const
{
    CopyWithText(pOther, m_strValue);
}

void CGradientParm::GetKindTitle(CString& title) const
{
    AfxLoadString(IDS_GRADIENT_PARAMETER, title);
}

// ---------------------------------------------------------------------------

BOOL CCboParm::Save(ZivOutStream& out)
{
    out.Context().WriteBugReport("CCboParm: a choice parameter cannot be saved");
    return 0;
}

BOOL CCboParm::AppendAssignment(CString& code) const
{
    CString value;
    value.Format("%d", m_nSelected);
    return AppendAssignmentOf(code, value);
}

CParameter* CCboParm::Clone() const
{
    auto* pCopy = new CCboParm;
    CopyTo(pCopy);
    return pCopy;
}

void CCboParm::CopyTo(CParameter* pOther) const
{
    CParameter::CopyTo(pOther);
    if (!pOther)
        return;
    pOther->SetValue(m_nSelected);
    for (int i = 0; i < m_Items.GetSize(); ++i)
        pOther->AppendItem(new CCboItem(m_Items[i]->m_strText, m_Items[i]->m_nValue));
}

void CCboParm::SetText(LPCTSTR text)
{
    const int index = ZivAtoi(text ? text : "");
    m_nSelected = index < m_Items.GetSize() ? index : 0;
}

void CCboParm::GetValueText(CString& text) const
{
    text.Format("%d", m_nSelected);
}

BOOL CCboParm::RemoveItem(CCboItem* pItem)
{
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        if (m_Items[i] == pItem)
            return RemoveItemAt(i);
    }
    return 0;
}

BOOL CCboParm::RemoveItemAt(int index)
{
    if (index < 0 || index >= m_Items.GetSize())
        return 0;
    CCboItem* pItem = m_Items[index];
    m_Items.RemoveAt(index);
    delete pItem;
    return 1;
}

void CCboParm::AddItemWithValue(LPCTSTR text, int value)
{
    // Held until the list has it.
    auto pItem = std::make_unique<CCboItem>(text, value);
    m_Items.Add(pItem.get());
    pItem.release();
}

void CCboParm::AppendItem(CCboItem* pItem)
{
    if (pItem)
        m_Items.Add(pItem);
}

void CCboParm::DeleteItems()
{
    for (int i = m_Items.GetSize() - 1; i >= 0; --i)
        delete m_Items[i];
    m_Items.RemoveAll();
}

CCboItem* CCboParm::GetItem(int index) const
{
    return index >= 0 && index < m_Items.GetSize() ? m_Items[index] : nullptr;
}
