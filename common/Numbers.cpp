/*
 * Checks typed numbers, reads them, and writes numbers and colours as text. The two number
 * validators take the minus sign from the user's locale, and the float one its separator too,
 * while the float formatters ignore the locale and write a point. Both validators start from the
 * same trimming step, and both float formatters end in one helper that drops trailing zeros.
 */
#include "common/Numbers.h"

#include "common/MbcsString.h"
#include "platform/MultiByte.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The first character of a locale symbol, as a character code.
UINT FirstCode(const CString& symbol)
{
    return GetCharCode(symbol);
}

// The trimmed text's characters, or false when one of them is multi-byte.
bool SingleByteChars(const CString& text, CString& trimmed)
{
    trimmed = text;
    trimmed.Trim();
    // The validators index the text char by char, which is right only once multi-byte characters
    // are ruled out.
    return IsSingleByteString(trimmed) != FALSE;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

CString FormatShort(float value, int decimals)
{
    char buffer[64];
    // to_chars ignores the process locale: the point is always the separator.
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(value),
                                std::chars_format::fixed, decimals);
    CString text;
    if (result.ec == std::errc())
        text = CString(buffer, static_cast<int>(result.ptr - buffer));
    else
        text = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // Zeros go before the point: "100.00" becomes "100." and then "100", the point having shielded
    // the zeros of 100. So decimals must be at least 1; with 0 there would be no point and 100
    // would shrink to "1".
    text.TrimRight('0');
    text.TrimRight('.');
    text.TrimLeft(' ');
    return text;
}

} // namespace

BOOL IsValidFloatString(const CString& text)
{
    CString trimmed;
    if (!SingleByteChars(text, trimmed))
        return FALSE;
    if (trimmed.IsEmpty())
        return TRUE;
    const int n = trimmed.GetLength();
    const UINT separator = FirstCode(GetLocaleDecimalSeparator());
    const UINT negative = FirstCode(GetLocaleNegativeSign());
    int separators = 0;
    for (int i = 0; i < n; ++i) {
        const char c = trimmed[i];
        // Through BYTE, because a plain char may be signed and a code above 127 would then never
        // equal the locale's code.
        const UINT code = static_cast<BYTE>(c);
        if (IsDigit(c))
            continue;
        // A sign counts only in first place and with something after it, so "+" alone and "1-2"
        // are refused.
        if ((c == '+' || code == negative) && i == 0 && n > 1)
            continue;
        // The point and the locale's separator share one count: where the comma is the separator,
        // "1.234,5" fails at the comma. A separator on its own is refused by n > 1.
        if ((c == '.' || code == separator) && n > 1) {
            if (++separators > 1)
                return FALSE;
            continue;
        }
        return FALSE;
    }
    if (n == 2 && static_cast<BYTE>(trimmed[0]) == negative
        && (trimmed[1] == '.' || static_cast<BYTE>(trimmed[1]) == separator))
        return FALSE;
    return TRUE;
}

BOOL IsValidIntegerString(const CString& text)
{
    CString trimmed;
    if (!SingleByteChars(text, trimmed))
        return FALSE;
    const int n = trimmed.GetLength();
    const UINT negative = FirstCode(GetLocaleNegativeSign());
    for (int i = 0; i < n; ++i) {
        const char c = trimmed[i];
        if (IsDigit(c))
            continue;
        if ((c == '+' || static_cast<BYTE>(c) == negative) && i == 0 && n >= 2)
            continue;
        return FALSE;
    }
    return TRUE;
}

float ParseFloat(CString& text)
{
    if (text.Find('.') < 0) {
        const int comma = text.ReverseFind(',');
        if (comma >= 0)
            text.SetAt(comma, '.');
    }
    return static_cast<float>(QxAtof(GetCharPointer(text)));
}

float ParseFloatSnapZero(LPCTSTR text)
{
    const float value = static_cast<float>(QxAtof(text));
    if (std::fabs(value) < 0.0001)
        return 0.0f;
    return value;
}

void IntToCString(int value, CString& out)
{
    // As "%d" writes it, without the formatter's cost: labels and frame
    // names are numbered this way many thousands of times an export.
    char digits[16];
    // The longest result, "-2147483648", has 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminator, hence the explicit length below.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out = CString(digits, static_cast<int>(result.ptr - digits));
}

CString IntToString(int value)
{
    CString text;
    IntToCString(value, text);
    return text;
}

CString FormatFloat2(float value)
{
    return FormatShort(value, 2);
}

CString FormatFloat(float value, int mode)
{
    return FormatShort(value, mode == 1 ? 1 : 2);
}

BOOL IsHtmlColorString(const CString& text)
{
    const int n = text.GetLength();
    // The length is tested first, so an empty text is never indexed.
    if ((n != 4 && n != 7) || text[0] != '#')
        return FALSE;
    for (int i = 1; i < n; ++i) {
        const char c = text[i];
        if (!IsDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F'))
            return FALSE;
    }
    return TRUE;
}

void ColorToHexString(COLORREF color, CString& out)
{
    // No "#" is written: red 255, green 128, blue 0 gives "ff8000", which IsHtmlColorString
    // refuses until the caller puts "#" in front.
    out.Format("%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}
