#include "import/vector/SvgTokenizer.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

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

bool CSvgTokenizer::AtEnd()
{
    return Peek().kind == End;
}

namespace {

// The value of a number's text as the full conversion gives it (a leading
// plus dropped).
[[gnu::noinline]] double SvgConvertNumber(const char* begin, const char* end)
{
    double v = 0.0;
    std::from_chars(begin + (*begin == '+' ? 1 : 0), end, v);
    return v;
}

} // namespace

// A number: an optional sign, digits with at most one point, and an exponent
// only when a digit (after an optional sign) follows the e.
[[gnu::always_inline]] inline const char* CSvgTokenizer::ScanNumber(const char* const begin, const char* const end,
                                                                   double& value)
{
    const char* p = begin;
    const bool bNegative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    // The digits as one integer while it stays exact, and how many of them
    // stand after the point.
    // (Each digit read once, as an unsigned value: no second look at the
    // character and no widening of a signed one.)
    uint64_t mantissa = 0;
    const char* const whole = p;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9)
            break;
        mantissa = mantissa * 10 + digit;
    }
    const bool bWhole = p != whole;
    int fraction = 0;
    bool bPoint = false;
    if (p < end && *p == '.') {
        const char* q = p + 1;
        const char* const digits = q;
        for (; q < end; ++q) {
            const unsigned digit = static_cast<unsigned char>(*q) - static_cast<unsigned>('0');
            if (digit > 9)
                break;
            mantissa = mantissa * 10 + digit;
        }
        if (q != digits || bWhole) {
            fraction = static_cast<int>(q - digits);
            bPoint = true;
            p = q;
        }
    }
    const int digits = static_cast<int>(p - whole) - (bPoint ? 1 : 0);
    if (digits <= 0)
        return nullptr;
    bool bExponent = false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && SvgIsDigit(*q)) {
            while (q < end && SvgIsDigit(*q))
                ++q;
            p = q;
            bExponent = true;
        }
    }
    // Up to 15 digits and a power of ten that is exact as a double: one
    // division gives the correctly rounded value, as the full conversion would.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!bExponent && digits <= 15) {
        const double v = static_cast<double>(mantissa) / kPowers[fraction];
        value = bNegative ? -v : v;
    } else {
        value = SvgConvertNumber(begin, p);
    }
    return p;
}

bool CSvgTokenizer::LexNumber(Token& token)
{
    const char* const begin = m_text.data() + m_pos;
    const char* const p = ScanNumber(begin, m_text.data() + m_text.size(), token.number);
    if (!p)
        return false;
    token.kind = Number;
    token.text = std::string_view(begin, static_cast<size_t>(p - begin));
    m_pos += static_cast<size_t>(p - begin);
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

[[gnu::always_inline]] inline bool CSvgTokenizer::ReadNumberHere(double& value)
{
    const size_t n = m_text.size();
    const char* const text = m_text.data();
    // The common case on a pointer: no look-ahead, one blank or comma or
    // none, then a number.
    if (!m_bPeeked) {
        const char* const end = text + n;
        const char* p = text + m_pos;
        if (p < end && (*p == ' ' || *p == ',')) {
            ++p;
            if (p < end && (SvgIsBlank(*p) || *p == ','))
                p = end;   // more separators: the general way below
        }
        if (p < end && (SvgIsDigit(*p) || *p == '.' || *p == '+' || *p == '-')) {
            if (const char* q = ScanNumber(p, end, value)) {
                m_pos = static_cast<size_t>(q - text);
                return true;
            }
        }
    }
    // The separator skipped here in the common case (no look-ahead, one
    // blank or comma, or none); else as SkipSeparator skips it.
    if (!m_bPeeked && m_pos + 1 < n && (text[m_pos] == ' ' || text[m_pos] == ',') && !SvgIsBlank(text[m_pos + 1])
        && text[m_pos + 1] != ',')
        ++m_pos;
    else
        SkipSeparator();
    // A number straight away, without the look-ahead or a token.
    if (m_pos < n) {
        const char c = text[m_pos];
        if (SvgIsDigit(c) || c == '.' || c == '+' || c == '-') {
            const char* const begin = text + m_pos;
            if (const char* p = ScanNumber(begin, text + n, value)) {
                m_pos += static_cast<size_t>(p - begin);
                return true;
            }
        }
    }
    const Token& t = Peek();
    if (t.kind != Number)
        return false;
    value = t.number;
    Next();
    return true;
}

bool CSvgTokenizer::ReadNumber(double& value)
{
    return ReadNumberHere(value);
}

namespace {

// The common number of path data on a pointer with at least kSvgPlainReach
// bytes of the text left from it: one blank or comma or none, then an
// optional sign and at most 15 digits with at most one point among them,
// no exponent. Its end, or null when anything else stands there (the
// general way reads it then). Its value is the digits' integer divided by
// the power of ten of the digits after the point, exactly as ScanNumber
// works it out. Each character is read once and nothing is checked against
// the end: the reach covers the separator, a sign and the nineteen
// characters after it the digits' loops read at most; a number so read
// takes at most eighteen bytes.
constexpr std::ptrdiff_t kSvgPlainReach = 24;

[[gnu::always_inline]] inline const char* SvgScanPlainNumber(const char* p, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    unsigned c = static_cast<unsigned char>(*p);
    if (c == ' ' || c == ',') {
        c = static_cast<unsigned char>(*++p);
        if (c == ' ' || c == ',' || (c >= 9 && c <= 13))
            return nullptr;
    }
    const bool bNegative = c == '-';
    if (c == '-' || c == '+')
        c = static_cast<unsigned char>(*++p);
    const char* const first = p;
    const char* const limit = p + 16;
    const auto next = [&p] { return static_cast<unsigned>(static_cast<unsigned char>(*++p)) - '0'; };
    // The first two digits of each part are read without a look at the
    // limit (most numbers have no more; the reach covers them, and the limit
    // is told after them): each has a branch of its own.
    uint64_t mantissa = 0;
    unsigned digit = c - '0';
    if (digit <= 9) {
        mantissa = digit;
        if ((digit = next()) <= 9) {
            mantissa = mantissa * 10 + digit;
            while ((digit = next()) <= 9) {
                mantissa = mantissa * 10 + digit;
                if (p + 1 == limit)
                    return nullptr;
            }
        }
    }
    int fraction = 0;
    if (digit == static_cast<unsigned>('.' - '0')) {
        const char* const point = p;
        if ((digit = next()) <= 9) {
            mantissa = mantissa * 10 + digit;
            if ((digit = next()) <= 9) {
                mantissa = mantissa * 10 + digit;
                while ((digit = next()) <= 9) {
                    mantissa = mantissa * 10 + digit;
                    if (p >= limit)
                        return nullptr;
                }
            }
        }
        if (p > limit)
            return nullptr;
        fraction = static_cast<int>(p - point - 1);
        if (p - first == 1)
            return nullptr;
    } else if (p == first) {
        return nullptr;
    }
    if ((digit | 0x20u) == static_cast<unsigned>('e' - '0'))
        return nullptr;
    const double v = static_cast<double>(mantissa) / kPowers[fraction];
    value = bNegative ? -v : v;
    return p;
}

} // namespace

int CSvgTokenizer::ReadNumbers(double* values, int count)
{
    int i = 0;
    if (!m_bPeeked) [[likely]] {
        // The common case with the place kept in a register from one
        // number to the next; anything else, and the numbers near the end
        // of the text, are left to the general way. (The reach of all the
        // numbers asked for is told once where the text has it: each number
        // read takes less than its reach, so the later ones keep theirs.)
        const char* const text = m_text.data();
        const char* const end = text + m_text.size();
        const char* p = text + m_pos;
        if (end - p >= count * kSvgPlainReach) [[likely]] {
            for (; i < count; ++i) {
                const char* const q = SvgScanPlainNumber(p, values[i]);
                if (!q) [[unlikely]]
                    break;
                p = q;
            }
        } else {
            for (; i < count && end - p >= kSvgPlainReach; ++i) {
                const char* const q = SvgScanPlainNumber(p, values[i]);
                if (!q)
                    break;
                p = q;
            }
        }
        m_pos = static_cast<size_t>(p - text);
        if (i == count) [[likely]]
            return count;
    }
    return ReadNumbersFrom(values, i, count);
}

int CSvgTokenizer::ReadNumbersFrom(double* values, int i, int count)
{
    for (; i < count; ++i)
        if (!ReadNumberHere(values[i]))
            return i;
    return count;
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
