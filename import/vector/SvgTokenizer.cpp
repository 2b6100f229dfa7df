#include "import/vector/SvgTokenizer.h"

#include <charconv>

using namespace std::string_view_literals;

namespace {

bool SvgIsBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }
bool SvgIsDigit(char c) { return c >= '0' && c <= '9'; }
bool SvgIsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

bool CSvgTokenizer::IsNameStart(char c)
{
    return SvgIsLetter(c) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 128;
}

void CSvgTokenizer::SkipBlanks()
{
    while (m_pos < m_text.size() && SvgIsBlank(m_text[m_pos]))
        ++m_pos;
}

bool CSvgTokenizer::AtEnd()
{
    return Peek().kind == End;
}

void CSvgTokenizer::SkipSeparator()
{
    if (m_bPeeked) {
        // Back to where the look-ahead began; it is lexed again after the skip.
        m_bPeeked = false;
        m_pos = m_nBeforePeek;
    }
    SkipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == ',') {
        ++m_pos;
        SkipBlanks();
    }
}

// A number: an optional sign, digits with at most one point, and an exponent
// only when a digit (after an optional sign) follows the e.
bool CSvgTokenizer::LexNumber(Token& token)
{
    const size_t start = m_pos;
    size_t i = m_pos;
    const size_t n = m_text.size();
    if (i < n && (m_text[i] == '+' || m_text[i] == '-'))
        ++i;
    bool bDigits = false;
    while (i < n && SvgIsDigit(m_text[i])) {
        ++i;
        bDigits = true;
    }
    if (i < n && m_text[i] == '.' && i + 1 <= n) {
        size_t j = i + 1;
        bool bFraction = false;
        while (j < n && SvgIsDigit(m_text[j])) {
            ++j;
            bFraction = true;
        }
        if (bFraction || bDigits) {
            i = j;
            bDigits = bDigits || bFraction;
        }
    }
    if (!bDigits)
        return false;
    if (i < n && (m_text[i] == 'e' || m_text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (m_text[j] == '+' || m_text[j] == '-'))
            ++j;
        if (j < n && SvgIsDigit(m_text[j])) {
            while (j < n && SvgIsDigit(m_text[j]))
                ++j;
            i = j;
        }
    }
    token.kind = Number;
    token.text = m_text.substr(start, i - start);
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    if (*first == '+')
        ++first;
    double value = 0.0;
    std::from_chars(first, last, value);
    token.number = value;
    m_pos = i;
    return true;
}

CSvgTokenizer::Token CSvgTokenizer::Lex()
{
    Token token;
    SkipBlanks();
    const size_t n = m_text.size();
    if (m_pos >= n)
        return token;
    const char c = m_text[m_pos];
    if (SvgIsDigit(c) || c == '.' || c == '+' || c == '-') {
        if (LexNumber(token))
            return token;
    }
    if (c == '"' || c == '\'') {
        const size_t start = ++m_pos;
        while (m_pos < n && m_text[m_pos] != c)
            ++m_pos;
        token.kind = String;
        token.text = m_text.substr(start, m_pos - start);
        if (m_pos < n)
            ++m_pos;
        return token;
    }
    if (IsNameStart(c)) {
        const size_t start = m_pos++;
        if (!m_bSingleLetters || !SvgIsLetter(c)) {
            while (m_pos < n && (IsNameStart(m_text[m_pos]) || SvgIsDigit(m_text[m_pos]) || m_text[m_pos] == '-'
                                 || m_text[m_pos] == '.' || m_text[m_pos] == ':'))
                ++m_pos;
        }
        token.kind = Name;
        token.text = m_text.substr(start, m_pos - start);
        return token;
    }
    token.kind = Char;
    token.ch = c;
    token.text = m_text.substr(m_pos, 1);
    ++m_pos;
    return token;
}

const CSvgTokenizer::Token& CSvgTokenizer::Peek()
{
    if (!m_bPeeked) {
        m_nBeforePeek = m_pos;
        m_peeked = Lex();
        m_nAfterPeek = m_pos;
        m_bPeeked = true;
    }
    return m_peeked;
}

CSvgTokenizer::Token CSvgTokenizer::Next()
{
    if (m_bPeeked) {
        m_bPeeked = false;
        m_pos = m_nAfterPeek;
        return m_peeked;
    }
    return Lex();
}

bool CSvgTokenizer::ReadNumber(double& value)
{
    SkipSeparator();
    const Token& t = Peek();
    if (t.kind != Number)
        return false;
    value = t.number;
    Next();
    return true;
}

bool CSvgTokenizer::ReadFlag(bool& value)
{
    SkipSeparator();
    if (m_pos < m_text.size() && (m_text[m_pos] == '0' || m_text[m_pos] == '1')) {
        value = m_text[m_pos] == '1';
        ++m_pos;
        return true;
    }
    return false;
}

std::string CSvgTokenizer::Context() const
{
    size_t from = m_bPeeked ? m_nBeforePeek : m_pos;
    while (from < m_text.size() && SvgIsBlank(m_text[from]))
        ++from;
    return std::string(m_text.substr(from, 30));
}

std::string_view CSvgTokenizer::Trim(std::string_view text)
{
    while (!text.empty() && SvgIsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && SvgIsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool CSvgTokenizer::ParseLeadingNumber(std::string_view text, double& value, std::string_view* pRest)
{
    CSvgTokenizer t(text);
    t.SkipBlanks();
    Token token;
    if (!t.LexNumber(token))
        return false;
    value = token.number;
    if (pRest)
        *pRest = text.substr(t.m_pos);
    return true;
}
