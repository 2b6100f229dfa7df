#include "text/fonts/FontName.h"

IMPLEMENT_DYNAMIC(CFontName, CObject)

namespace {

struct CharSetRow
{
    BYTE code;
    const char* name;
};

constexpr CharSetRow kRows[CFontName::kCharSetRows] = {
    {0, "Western"},   {186, "Baltic"},  {238, "Central European"}, {161, "Greek"},
    {162, "Turkish"}, {2, "Symbol"},    {129, "Taiwanese"},        {204, "Cyrillic"},
    {134, "Chinese Simplified"},        {136, "Chinese"},          {128, "Japanese"},
    {177, "Hebrew"},  {178, "Arabic"},  {130, "Korean"},           {222, "Thai"},
    {163, "Vietnamese"},                {255, "OEM/DOS"},          {1, "Other"},
};

} // namespace

CFontName::CFontName(const CString& faceName, int charSet)
    : m_strFaceName(faceName), m_strSecondName(faceName)
{
    AddCharSet(charSet);
}

void CFontName::AddCharSet(int charSet)
{
    for (int i = 0; i < kCharSetRows; ++i) {
        if (kRows[i].code == charSet) {
            m_bCharSets[i] = 1;
            return;
        }
    }
    m_bCharSets[kCharSetRows - 1] = 1;
}

int CFontName::GetCharSetCount() const
{
    int n = 0;
    for (int flag : m_bCharSets)
        n += flag ? 1 : 0;
    return n;
}

void CFontName::GetCharSet(int position, BYTE& charSet, CString& name) const
{
    int pos = 0;
    for (int i = 0; i < kCharSetRows; ++i) {
        if (!m_bCharSets[i])
            continue;
        if (pos == position) {
            charSet = kRows[i].code;
            name = kRows[i].name;
            return;
        }
        ++pos;
    }
}

int CFontName::FindCharSet(int charSet) const
{
    int pos = 0;
    for (int i = 0; i < kCharSetRows; ++i) {
        if (!m_bCharSets[i])
            continue;
        if (kRows[i].code == charSet)
            return pos;
        ++pos;
    }
    return -1;
}

CFontName* CFontName::Clone() const
{
    auto* p = new CFontName(m_strFaceName, 0);
    p->m_strSecondName = m_strSecondName;
    for (int i = 0; i < kCharSetRows; ++i)
        p->m_bCharSets[i] = m_bCharSets[i];
    return p;
}
