#include "platform/MultiByte.h"

#include "platform/SystemPath.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <locale.h>

UINT GetRuntimeCodePage()
{
    return CP_UTF8;
}

// ---------------------------------------------------------------------------
// Walking UTF-8.

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes the sequence at p. Returns its length (0 only when available is 0)
// and stores the code: the code point when the sequence is complete and
// valid (*valid set), else the first byte's value with length 1. The bytes
// are checked one after the other and the check stops at the first byte
// that is not a continuation byte, so a terminated text is never read past
// its terminator.
int Decode(const unsigned char* p, size_t available, UINT* code, bool* valid)
{
    *valid = false;
    if (available == 0) {
        *code = 0;
        return 0;
    }
    const unsigned b0 = p[0];
    *code = b0;
    if (b0 < 0x80) {
        *valid = true;
        return 1;
    }
    int trail = 0;
    UINT value = 0;
    unsigned low = 0x80, high = 0xBF;   // the range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        trail = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        trail = 2;
        value = b0 & 0x0F;
        if (b0 == 0xE0)
            low = 0xA0;               // no overlong forms
        else if (b0 == 0xED)
            high = 0x9F;              // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        trail = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0)
            low = 0x90;               // no overlong forms
        else if (b0 == 0xF4)
            high = 0x8F;              // nothing beyond U+10FFFF
    } else {
        return 1;                     // a stray continuation byte or an invalid lead
    }
    if (available < static_cast<size_t>(trail) + 1)
        return 1;
    for (int i = 1; i <= trail; ++i) {
        const unsigned b = p[i];
        const unsigned lo = i == 1 ? low : 0x80;
        const unsigned hi = i == 1 ? high : 0xBF;
        if (b < lo || b > hi)
            return 1;                 // truncated or malformed: the lead byte stands alone
        value = (value << 6) | (b & 0x3F);
    }
    *code = value;
    *valid = true;
    return trail + 1;
}

} // namespace

BOOL IsLeadByte(BYTE b)
{
    return b >= 0xC2 && b <= 0xF4;
}

int CharLength(const char* p)
{
    if (!p)
        return 1;
    UINT code;
    bool valid;
    // At most four bytes are looked at, and never past the terminator.
    return Decode(reinterpret_cast<const unsigned char*>(p), 4, &code, &valid);
}

int CharLength(const char* p, size_t available)
{
    if (!p)
        return 0;
    UINT code;
    bool valid;
    return Decode(reinterpret_cast<const unsigned char*>(p), available, &code, &valid);
}

UINT DecodeChar(const char* p, size_t available, int* length)
{
    UINT code = 0;
    bool valid;
    int n = p ? Decode(reinterpret_cast<const unsigned char*>(p), available, &code, &valid) : 0;
    if (length)
        *length = n;
    return code;
}

// ---------------------------------------------------------------------------
// UTF-8 and UTF-16.

void AppendUtf8(std::string& out, UINT cp)
{
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        UINT code;
        bool valid;
        int n = Decode(p, left, &code, &valid);
        if (!valid) {
            out += kReplacement;
        } else if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (code >> 10));
            out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        UINT unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            UINT low = text[++i];
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(out, unit);    // an unpaired surrogate becomes U+FFFD
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Other code pages.

std::string CodePageCharsetName(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_UTF8:
        return "UTF-8";
    case 1200:
        return "UTF-16LE";
    case 1201:
        return "UTF-16BE";
    case 20127:
        return "ASCII";
    case 10000:
        return "MACINTOSH";
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28599)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

BOOL ConvertCharset(LPCSTR fromCharset, LPCSTR toCharset, std::string_view in, std::string& out)
{
    out.clear();
    if (!fromCharset || !toCharset)
        return FALSE;
    iconv_t cd = iconv_open(toCharset, fromCharset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return FALSE;
    std::string buffer(in.size() * 4 + 16, '\0');
    size_t used = 0;
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    bool ok = true;
    bool flushing = false;
    for (;;) {
        char* outPtr = buffer.data() + used;
        size_t outLeft = buffer.size() - used;
        size_t result = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                 : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        used = buffer.size() - outLeft;
        if (result == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            ok = false;               // an invalid or incomplete sequence
            break;
        }
        if (flushing)
            break;
        flushing = true;              // write the closing shift state, if any
    }
    iconv_close(cd);
    if (!ok)
        return FALSE;
    buffer.resize(used);
    out = std::move(buffer);
    return TRUE;
}

BOOL CodePageToUtf8(UINT codePage, std::string_view in, std::string& out)
{
    return ConvertCharset(CodePageCharsetName(codePage).c_str(), "UTF-8", in, out);
}

BOOL Utf8ToCodePage(UINT codePage, std::string_view in, std::string& out)
{
    return ConvertCharset("UTF-8", CodePageCharsetName(codePage).c_str(), in, out);
}

BOOL IsValidUtf8(std::string_view text)
{
    for (size_t pos = 0; pos < text.size();) {
        // Runs of ASCII, most texts whole, are passed eight bytes to a step.
        if (text.size() - pos >= 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                pos += 8;
                continue;
            }
        }
        const auto b = static_cast<BYTE>(text[pos]);
        if (b < 0x80) {
            ++pos;
            continue;
        }
        // A byte that is no complete, valid sequence is walked as one
        // character of its own: a lead byte must give a longer one.
        const int length = CharLength(text.data() + pos, text.size() - pos);
        if (length < 2)
            return FALSE;
        pos += static_cast<size_t>(length);
    }
    return TRUE;
}

UINT CharSetCodePage(int charSet)
{
    switch (charSet & 0xFF) {
    case 128: return 932;    // Shift-JIS
    case 129: return 949;    // Hangul
    case 130: return 1361;   // Johab
    case 134: return 936;    // GB 2312
    case 136: return 950;    // Big5
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Russian
    case 222: return 874;    // Thai
    case 238: return 1250;   // Central European
    default: return 1252;
    }
}

UINT CodePageCharToCodePoint(UINT codePage, UINT code)
{
    std::string bytes;
    if (code > 0xFF)
        bytes += static_cast<char>((code >> 8) & 0xFF);
    bytes += static_cast<char>(code & 0xFF);
    std::string utf8;
    if (code > 0xFFFF || !CodePageToUtf8(codePage, bytes, utf8) || utf8.empty())
        return 0;
    int length = 0;
    const UINT codePoint = DecodeChar(utf8.data(), utf8.size(), &length);
    return length == static_cast<int>(utf8.size()) ? codePoint : 0;
}

std::string WindowsTextToUtf8(std::string_view text, int charSet)
{
    std::string converted;
    if (IsValidUtf8(text) || !CodePageToUtf8(CharSetCodePage(charSet), text, converted))
        return std::string(text);
    return converted;
}

// ---------------------------------------------------------------------------
// Numbers and the locale.

void SetNumberLocale(LPCSTR localeName)
{
    if (!localeName || !*localeName)
        QLocale::setDefault(QLocale::system());
    else
        QLocale::setDefault(QLocale(QString::fromUtf8(localeName)));
}

namespace {

// A locale symbol as the program uses it: number input is typed in ASCII, so
// a symbol that does not begin with an ASCII character (the minus sign
// U+2212, a direction mark, an Arabic separator) counts as none given.
CString AsciiSymbol(const QString& symbol, const char* fallback)
{
    if (symbol.isEmpty() || symbol.at(0).unicode() >= 0x80)
        return CString(fallback);
    return CString(symbol.toStdString());
}

} // namespace

CString GetLocaleDecimalSeparator()
{
    // QLocale() is the user's locale unless SetNumberLocale chose another.
    return AsciiSymbol(QLocale().decimalPoint(), ",");
}

CString GetLocaleNegativeSign()
{
    return AsciiSymbol(QLocale().negativeSign(), "-");
}

double QxAtof(LPCSTR text)
{
    if (!text)
        return 0.0;
    // Take the longest decimal number at the front: white space, a sign,
    // digits with an optional point, and an exponent when digits follow it.
    // strtod alone would also read "inf", "nan" and hex forms.
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const char* first = p;
    if (*p == '+' || *p == '-')
        ++p;
    // The digits are also gathered as an integer while they fit in 19 (the
    // counts come from where the digits end).
    std::uint64_t mantissa = 0;
    const char* integerDigits = p;
    while (isDigit(*p))
        mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    ptrdiff_t nDigits = p - integerDigits;
    ptrdiff_t nFraction = 0;
    if (*p == '.') {
        const char* fractionDigits = ++p;
        while (isDigit(*p))
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        nFraction = p - fractionDigits;
        nDigits += nFraction;
    }
    if (nDigits == 0)
        return 0.0;
    bool bExponent = false;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (isDigit(*q)) {
            while (isDigit(*q))
                ++q;
            p = q;
            bExponent = true;
        }
    }
    // Digits that make an integer of at most 2^53 over a power of ten of at
    // most 10^22: both are doubles exactly, so their quotient is the
    // correctly rounded value, as the full conversion gives it.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!bExponent && nDigits <= 19 && mantissa <= (std::uint64_t{1} << 53) && nFraction <= 22) {
        const double value = static_cast<double>(mantissa) / kPowersOfTen[nFraction];
        return *first == '-' ? -value : value;
    }
    // The number is converted where it stands, correctly rounded as strtod
    // does; only a value beyond the range of a double (an infinity, or a
    // denormal or zero from a tiny non-zero) goes the slow way, to get
    // strtod's answer for it.
    const char* digitsStart = *first == '+' ? first + 1 : first;
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(digitsStart, p, value, std::chars_format::general);
    if (result.ec == std::errc() && result.ptr == p)
        return value;
    const std::string number(first, p);
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!cLocale)
        return std::atof(number.c_str());
    return strtod_l(number.c_str(), nullptr, cLocale);
}

// ---------------------------------------------------------------------------
// Errors.

DWORD GetLastError()
{
    return static_cast<DWORD>(errno);
}

void SetLastError(DWORD code)
{
    errno = static_cast<int>(code);
}

CString FormatSystemMessage(DWORD code)
{
    char buffer[512];
    // The GNU strerror_r returns the text, which need not be in the buffer.
    const char* text = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
    return CString(text ? text : "");
}

// ---------------------------------------------------------------------------
// Files.

std::FILE* QxOpenFile(LPCTSTR path, LPCSTR mode)
{
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    // A file written is the path as written.
    const bool writing = std::strpbrk(mode, "wa+") != nullptr;
    const CString systemPath = writing ? SystemPath::ToSystemTarget(CString(path)) : SystemPath::ToSystem(CString(path));
    errno = 0;
    return std::fopen(systemPath, mode);
}

BOOL IsLetterOrDigitCode(UINT codePoint)
{
    return codePoint <= 0x10FFFF && QChar::isLetterOrNumber(static_cast<char32_t>(codePoint)) ? TRUE : FALSE;
}
