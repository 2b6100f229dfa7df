#include "effects/Parameter.h"

#include "file/ZivTagStream.h"
#include "platform/StringTable.h"

#include <cstdlib>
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

void CBooleanParm::AppendAssignment(CString& code) const
{
    CString value;
    GetText(value);
    code += m_strName + " = " + value + ";";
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

void CColorParm::AppendAssignment(CString& code) const
{
    // The stored form carries alpha in its top byte; a script colour is
    // the red, green and blue bytes.
    const char* digits = static_cast<LPCTSTR>(m_strValue);
    if (*digits == '#')
        ++digits;
    const unsigned long argb = std::strtoul(digits, nullptr, 10);
    CString value;
    value.Format("%lu", argb & 0xFFFFFFUL);
    code += m_strName + " = " + value + ";";
}

// ---------------------------------------------------------------------------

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
