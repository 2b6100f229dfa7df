#include "common/MbcsString.h"

#include "common/RunReport.h"
#include "platform/MultiByte.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Copies text with its terminator into a buffer of the given capacity, or
// reports that it does not fit and leaves the buffer empty.
LPTSTR CopyToFixedBuffer(char* buffer, size_t capacity, LPCTSTR text, const char* routine)
{
    if (!text)
        text = "";
    const size_t length = std::strlen(text);
    if (length + 1 > capacity) {
        CString message(text);
        message += " -- couldn't be copied in ";
        message += routine;
        buffer[0] = '\0';
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError);
        return buffer;
    }
    // memmove: a caller may hand back the routine's own earlier result.
    std::memmove(buffer, text, length + 1);
    return buffer;
}

// Steps through the characters of a string, whole UTF-8 sequences or single
// bytes (see CharLength); embedded zero bytes are characters like any other.
class CharWalker
{
public:
    explicit CharWalker(const CString& text)
        : m_p(text.GetString()), m_size(static_cast<size_t>(text.GetLength()))
    {
    }
    bool AtEnd() const { return m_pos >= m_size; }
    size_t Pos() const { return m_pos; }
    const char* Ptr() const { return m_p + m_pos; }
    // Length of the current character.
    int Length() const { return CharLength(m_p + m_pos, m_size - m_pos); }
    UINT Code() const { return DecodeChar(m_p + m_pos, m_size - m_pos); }
    void Advance() { m_pos += static_cast<size_t>(Length()); }

private:
    const char* m_p;
    size_t m_size;
    size_t m_pos = 0;
};

constexpr UINT kIdeographicSpace = 0x3000;

bool IsBlankCode(UINT code)
{
    return code == ' ' || code == kIdeographicSpace;
}

// Whether the walker stands on the single-byte character ch.
bool IsSingleByte(const CharWalker& w, TCHAR ch)
{
    return w.Length() == 1 && *w.Ptr() == ch;
}

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// ---------------------------------------------------------------------------
// Fixed-capacity copies.

LPTSTR GetCharPointer(LPCTSTR text)
{
    static char buffer[kCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetCharPointer");
}

LPTSTR GetLargeCharPointer(LPCTSTR text)
{
    static char buffer[kLargeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetLargeCharPointer");
}

LPTSTR GetHugeCharPointer(LPCTSTR text)
{
    static char buffer[kHugeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetHugeCharPointer");
}

LPTSTR GetVeryHugeCharPointer(LPCTSTR text)
{
    static char buffer[kVeryHugeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetVeryHugeCharPointer");
}

LPTSTR GetTCHARPointer(LPCTSTR text)
{
    static char buffer[kCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetTCHARPointer");
}

LPTSTR GetLargeTCHARPointer(LPCTSTR text)
{
    static char buffer[kLargeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetLargeTCHARPointer");
}

LPTSTR GetHugeTCHARPointer(LPCTSTR text)
{
    static char buffer[kHugeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetHugeTCHARPointer");
}

LPTSTR GetHUGETCHARPointer(LPCTSTR text)
{
    static char buffer[kHugeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetHUGETCHARPointer");
}

LPTSTR GetVeryHugeTCHARPointer(LPCTSTR text)
{
    static char buffer[kVeryHugeCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetVeryHugeTCHARPointer");
}

LPTSTR GetTCHARPointerUTF8(LPCTSTR text)
{
    static char buffer[kCharPointerCapacity];
    return CopyToFixedBuffer(buffer, sizeof buffer, text, "GetTCHARPointerUTF8");
}

// ---------------------------------------------------------------------------
// Character-wise operations.

void MbcsGetLength(const CString& text, int& length)
{
    length = 0;
    for (CharWalker w(text); !w.AtEnd(); w.Advance())
        ++length;
}

void MbcsMid(const CString& text, CString& out, int start, int count)
{
    if (count <= 0 || start < 0) {
        // No caller asks for these; a negative start reads from the beginning.
        if (count <= 0) {
            out.Empty();
            return;
        }
        start = 0;
    }
    CharWalker w(text);
    for (int index = 0; index < start && !w.AtEnd(); ++index)
        w.Advance();
    const size_t first = w.Pos();
    for (int taken = 0; taken < count && !w.AtEnd(); ++taken)
        w.Advance();
    // Built apart first: out may be the text itself.
    CString result = text.Mid(static_cast<int>(first), static_cast<int>(w.Pos() - first));
    out = result;
}

int MbcsFind(const CString& text, TCHAR ch, int start)
{
    int index = 0;
    for (CharWalker w(text); !w.AtEnd(); w.Advance(), ++index) {
        if (index >= start && IsSingleByte(w, ch))
            return index;
    }
    return -1;
}

int MbcsReverseFind(const CString& text, TCHAR ch)
{
    int found = -1;
    int index = 0;
    for (CharWalker w(text); !w.AtEnd(); w.Advance(), ++index) {
        if (IsSingleByte(w, ch))
            found = index;
    }
    return found;
}

int MbcsFindSpace(const CString& text, int start)
{
    int index = 0;
    for (CharWalker w(text); !w.AtEnd(); w.Advance(), ++index) {
        if (index >= start && IsBlankCode(w.Code()))
            return index;
    }
    return -1;
}

void MbcsCountSpaces(const CString& text, int& count)
{
    for (CharWalker w(text); !w.AtEnd(); w.Advance()) {
        if (IsBlankCode(w.Code()))
            ++count;
    }
}

void CountLineBreaks(const CString& text, int& count)
{
    for (CharWalker w(text); !w.AtEnd(); w.Advance()) {
        if (IsSingleByte(w, '\r') || IsSingleByte(w, '\n'))
            ++count;
    }
}

void GetFirstCharacter(const CString& text, CString& out)
{
    CharWalker w(text);
    out = w.AtEnd() ? CString() : text.Left(w.Length());
}

UINT GetCharCode(LPCTSTR p)
{
    if (!p)
        return 0;
    // A character is at most four bytes; the decoder stops at the first byte
    // that does not continue it, so it never reads past the terminator.
    return DecodeChar(p, 4);
}

UINT GetFontCharCode(LPCTSTR p, CShapeFont* pFont)
{
    (void)pFont;
    return GetCharCode(p);
}

void GetCharCodes(const CString& text, UINT* codes)
{
    if (!codes)
        return;
    for (CharWalker w(text); !w.AtEnd(); w.Advance())
        *codes++ = w.Code();
}

BOOL CopyMbcsChar(LPTSTR dest, int capacity, LPCTSTR source)
{
    if (!dest || capacity <= 0)
        return FALSE;
    const int length = (source && *source) ? CharLength(source) : 0;
    if (length + 1 > capacity) {
        dest[0] = '\0';
        return FALSE;
    }
    if (length > 0)
        std::memcpy(dest, source, static_cast<size_t>(length));
    dest[length] = '\0';
    return TRUE;
}

BOOL CopyUntilChar(const CString& text, CString& out, TCHAR ch)
{
    for (CharWalker w(text); !w.AtEnd(); w.Advance()) {
        if (IsSingleByte(w, ch)) {
            out = text.Left(static_cast<int>(w.Pos()));
            return 1;
        }
    }
    out = text;
    return 0;
}

void AppendSlashIfMissing(CString& text)
{
    if (text.IsEmpty())
        return;
    // An ASCII byte is never part of a multi-byte character, so the last
    // byte being '/' means the last character is a slash.
    if (text[text.GetLength() - 1] != '/')
        text += '/';
}

int FindWholeWord(const CString& text, const CString& word, int start)
{
    if (word.IsEmpty())
        return -1;
    const int length = text.GetLength();
    const int wordLength = word.GetLength();
    int from = start < 0 ? 0 : start;
    while (from <= length - wordLength) {
        const int hit = text.Find(word, from);
        if (hit < 0)
            return -1;
        const int end = hit + wordLength;
        const bool joinedBefore = hit > 0 && IsAsciiLetterOrDigit(text[hit - 1]);
        const bool joinedAfter = end < length && IsAsciiLetterOrDigit(text[end]);
        if (!joinedBefore && !joinedAfter)
            return hit;
        from = end;
    }
    return -1;
}

BOOL IsSingleByteString(const CString& text)
{
    for (CharWalker w(text); !w.AtEnd(); w.Advance()) {
        if (w.Length() > 1)
            return FALSE;
    }
    return TRUE;
}

BOOL IsMixedByteString(const CString& text)
{
    bool single = false, multi = false;
    for (CharWalker w(text); !w.AtEnd(); w.Advance()) {
        if (w.Length() > 1)
            multi = true;
        else
            single = true;
        if (single && multi)
            return TRUE;
    }
    return FALSE;
}

BOOL MatchAbbreviation(const CString& text, LPCTSTR keyword, int minCount)
{
    if (!keyword)
        keyword = "";
    const int length = text.GetLength();
    if (length < minCount || length > static_cast<int>(std::strlen(keyword)))
        return FALSE;
    for (int i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Code page and wide text.

UINT GetMbcsCodePage()
{
    return GetRuntimeCodePage();
}

LPTSTR WideCharToMbcs(WCHAR ch)
{
    // One code unit is at most three UTF-8 bytes.
    static char buffer[9];
    const std::string converted = Utf16ToUtf8(std::u16string_view(&ch, 1));
    std::memcpy(buffer, converted.data(), converted.size());
    buffer[converted.size()] = '\0';
    return buffer;
}

LPTSTR WideCodesToMbcs(const WCHAR* codes, int n)
{
    // Each code unit takes at most three bytes (a surrogate pair four for
    // two units), so the buffer holds the longest result.
    static char buffer[kMaxWideCodes * 3 + 1];
    if (!codes || n <= 0) {
        buffer[0] = '\0';
        return buffer;
    }
    if (n > kMaxWideCodes)
        n = kMaxWideCodes;
    const std::string converted = Utf16ToUtf8(std::u16string_view(codes, static_cast<size_t>(n)));
    std::memcpy(buffer, converted.data(), converted.size());
    buffer[converted.size()] = '\0';
    return buffer;
}

WCHAR FirstCharToUnicode(LPCTSTR text)
{
    if (!text || !*text)
        return 0;
    const std::u16string wide = Utf8ToUtf16(std::string_view(text, static_cast<size_t>(CharLength(text))));
    return wide.empty() ? 0 : wide[0];
}

char* WideToUtf8(const WCHAR* text)
{
    if (!text)
        return nullptr;
    const std::string converted = Utf16ToUtf8(std::u16string_view(text));
    char* result = new char[converted.size() + 1]();
    std::memcpy(result, converted.data(), converted.size());
    return result;
}

// ---------------------------------------------------------------------------
// Escaping and stripping. Every character replaced here is ASCII, and an
// ASCII byte never occurs inside a multi-byte character, so byte-wise
// replacement cannot split one.

void PercentEncodeUrlChars(CString& text)
{
    text.Replace(" ", "%20");
    text.Replace("'", "%27");
    text.Replace("\"", "%22");
    text.Replace("*", "%2a");
    text.Replace("+", "%2b");
    text.Replace(",", "%2c");
    text.Replace(".", "%2e");
    text.Replace("/", "%2f");
    text.Replace("?", "%3f");
    text.Replace("@", "%40");
}

void EscapeForScriptString(CString& text)
{
    text.Replace("\\", "\\\\");
    text.Replace("\"", "\\\"");
    text.Replace("'", "\\'");
}

void RemoveLineBreaks(CString& text)
{
    text.Replace("\r\r\n", "");
    text.Replace("\r\n", "");
}

void RemoveBlanks(CString& text)
{
    text.Remove(' ');
}

void StripSeparators(CString& text)
{
    for (char c : {' ', '.', '-', '/'})
        text.Remove(c);
}

void StripPunctuation(CString& text)
{
    for (char c : {' ', '.', ',', ':', '/', '\\', '"', '\''})
        text.Remove(c);
}
