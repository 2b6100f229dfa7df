/*
 * Reads and writes typed values in an INI file through the Windows profile functions. ReadText and
 * WriteText are the base: numbers, flags, reals, characters, lists and byte blocks are turned to
 * or from text and pass through them. The methods share the path as their state and go to the
 * profile functions at each call, so no load or save step is needed. Missing values are answered
 * with the caller's default or an empty result, and writes answer with a BOOL. The list methods
 * that fill an array size a scratch buffer first, fill it in a second pass and split it at its
 * zeros.
 */
#include "app/IniFile.h"

#include "platform/Profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A stored value equal to this text counts as absent.
const char* const kKeyTestSentinel = "{63788286-AE30-4D6B-95DF-3B451C1C79F9}";
constexpr DWORD kBufferStep = 512;

// A base other than 2, 8 or 16, 0 included, becomes 10. Passing 0 on would let strtoul guess from
// the prefix and read "010" as 8.
int NormalBase(int nBase)
{
    return nBase == 2 || nBase == 8 || nBase == 16 ? nBase : 10;
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// The value comes in as bits and the sign matters in base 10 alone: the bits of -1 give "-1" when
// signed, "4294967295" when unsigned and "FFFFFFFF" in base 16 either way.
CString NumberText(UINT nBits, bool bSigned, int nBase)
{
    CString text;
    switch (NormalBase(nBase)) {
    case 2: {
        std::string digits;
        // The lowest bit goes in front at each turn, so 5 grows as "1", "01", "101". Testing after
        // the first digit makes 0 come out as "0".
        do {
            digits.insert(digits.begin(), static_cast<char>('0' + (nBits & 1u)));
            nBits >>= 1;
        } while (nBits != 0);
        text = digits.c_str();
        break;
    }
    case 8:
        text.Format("%o", nBits);
        break;
    case 16:
        text.Format("%X", nBits);
        break;
    default:
        if (bSigned)
            text.Format("%d", static_cast<int>(nBits));
        else
            text.Format("%u", nBits);
        break;
    }
    return text;
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Two digits for each byte, the leading zero kept: 10 and 255 give "0AFF". The fixed width lets
// AppendBytes join two texts without a separator.
CString HexText(const BYTE* pBytes, DWORD dwLength)
{
    CString text;
    for (DWORD i = 0; i < dwLength; ++i)
        text.AppendFormat("%02X", pBytes[i]);
    return text;
}

// Splits a value at every occurrence of the delimiter into the buffer (see
// ReadList); without a buffer counts what an unlimited one would take.
DWORD SplitList(const CString& value, LPCTSTR lpDelimiter, BOOL bTrim, LPTSTR lpBuffer, DWORD dwBufSize)
{
    std::vector<CString> items;
    // An empty value has no items, and a null or empty delimiter makes the whole value one item.
    // Otherwise "a,,b" is cut into "a", "" and "b"; the empty one is dropped in the passes below.
    if (value.IsEmpty())
        items.clear();
    else if (!lpDelimiter || !*lpDelimiter)
        items.push_back(value);
    else {
        const int delimLength = static_cast<int>(std::strlen(lpDelimiter));
        int start = 0;
        for (;;) {
            const int found = value.Find(lpDelimiter, start);
            if (found < 0) {
                items.push_back(value.Mid(start));
                break;
            }
            items.push_back(value.Mid(start, found - start));
            start = found + delimLength;
        }
    }
    DWORD count = 0;
    if (!lpBuffer) {
        // Trimming comes before the empty test, so an item of blanks is dropped when bTrim is set.
        // The count includes a zero for each item but not the list's final one: "a, b" gives 4
        // when trimmed.
        for (CString& item : items) {
            if (bTrim)
                CIni::TrimBlanks(item);
            if (!item.IsEmpty())
                count += static_cast<DWORD>(item.GetLength()) + 1;
        }
        return count;
    }
    if (dwBufSize == 0)
        return 0;
    // The last byte is kept for the list's final zero.
    const DWORD limit = dwBufSize - 1;
    for (CString& item : items) {
        if (bTrim)
            CIni::TrimBlanks(item);
        if (item.IsEmpty())
            continue;
        if (count >= limit)
            break;
        // A list that does not fit is cut inside an item: with a buffer of 8 and the items "abc"
        // and "defg", the first takes 4 of the 7 usable bytes, the second has room for "de" and
        // its zero, and the final zero goes to the last byte.
        const DWORD room = limit - count;
        DWORD length = static_cast<DWORD>(item.GetLength());
        if (length + 1 > room)
            length = room - 1;
        std::memcpy(lpBuffer + count, static_cast<LPCTSTR>(item), length);
        lpBuffer[count + length] = '\0';
        count += length + 1;
    }
    lpBuffer[count < dwBufSize ? count : dwBufSize - 1] = '\0';
    return count;
}

// Reads a zero-separated list of the system into an array.
void AddListTo(const std::vector<char>& buffer, CStringArray& array)
{
    // The walk ends at an empty string, which is the list's final zero, or at the end of the
    // buffer. strlen needs a zero after the last string, so callers hand over zero-filled buffers.
    for (const char* p = buffer.data(); p < buffer.data() + buffer.size() && *p; p += std::strlen(p) + 1)
        array.Add(CString(p));
}

} // namespace

CIni::CIni(LPCTSTR lpszPathName)
{
    SetFilePath(lpszPathName);
}

void CIni::SetFilePath(LPCTSTR lpszPathName)
{
    m_strPath = lpszPathName ? lpszPathName : "";
}

DWORD CIni::FilePath(LPTSTR lpBuffer, DWORD dwBufSize) const
{
    const DWORD length = static_cast<DWORD>(m_strPath.GetLength());
    if (!lpBuffer)
        return length;
    if (dwBufSize == 0)
        return 0;
    const DWORD n = std::min(length, dwBufSize - 1);
    std::memcpy(lpBuffer, static_cast<LPCTSTR>(m_strPath), n);
    lpBuffer[n] = '\0';
    return n;
}

// The end is found first and bounds the search for the beginning, so a text of blanks becomes
// empty. TRUE means the text was changed.
BOOL CIni::TrimBlanks(CString& text)
{
    int end = text.GetLength();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    int begin = 0;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    if (begin == 0 && end == text.GetLength())
        return FALSE;
    text = text.Mid(begin, end - begin);
    return TRUE;
}

// --- texts -------------------------------------------------------------------

CString CIni::ReadText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpDefault) const
{
    if (!lpSection || !lpKey || !HasPath())
        return CString(lpDefault ? lpDefault : "");
    // Ask again with a larger buffer while the answer may have been cut.
    std::vector<char> buffer(kBufferStep);
    for (;;) {
        // The system's count leaves out the final zero, and a cut answer fills the buffer up to
        // it. In 512 bytes a count of 511 may therefore be a cut text and is asked for again with
        // 1024.
        const DWORD count = GetPrivateProfileString(lpSection, lpKey, lpDefault ? lpDefault : "", buffer.data(),
                                                    static_cast<DWORD>(buffer.size()), m_strPath);
        if (count + 1 < buffer.size())
            return CString(buffer.data());
        buffer.resize(buffer.size() + kBufferStep);
    }
}

// The answer tells a cut text from a whole one: a text that fits returns its length, which is
// below dwBufSize, and a cut one returns dwBufSize itself. Ten characters into a buffer of 8 leave
// seven and a zero and return 8.
DWORD CIni::ReadText(LPCTSTR lpSection, LPCTSTR lpKey, LPTSTR lpBuffer, DWORD dwBufSize, LPCTSTR lpDefault) const
{
    const CString value = ReadText(lpSection, lpKey, lpDefault);
    const DWORD length = static_cast<DWORD>(value.GetLength());
    if (!lpBuffer || dwBufSize == 0)
        return length;
    if (length + 1 > dwBufSize) {
        std::memcpy(lpBuffer, static_cast<LPCTSTR>(value), dwBufSize - 1);
        lpBuffer[dwBufSize - 1] = '\0';
        return dwBufSize;
    }
    std::memcpy(lpBuffer, static_cast<LPCTSTR>(value), length + 1);
    return length;
}

BOOL CIni::WriteText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpText) const
{
    if (!lpSection || !lpKey || !HasPath())
        return FALSE;
    // A null text is written as an empty value, since WritePrivateProfileString would take null as
    // the order to delete the key.
    return WritePrivateProfileString(lpSection, lpKey, lpText ? lpText : "", m_strPath);
}

BOOL CIni::AppendText(LPCTSTR lpSection, LPCTSTR lpKey, LPCTSTR lpText) const
{
    if (!lpText)
        return FALSE;
    const CString value = ReadText(lpSection, lpKey) + lpText;
    return WriteText(lpSection, lpKey, value);
}

CString CIni::ReadShort(LPCTSTR lpSection, LPCTSTR lpKey) const
{
    // Numbers, flags, reals and single characters are read through this, so text after the 63rd
    // character has no effect on them.
    return ReadText(lpSection, lpKey).Left(63);
}

// --- lists -------------------------------------------------------------------

DWORD CIni::ReadList(LPCTSTR lpSection, LPCTSTR lpKey, LPTSTR lpBuffer, DWORD dwBufSize, LPCTSTR lpDelimiter,
                     BOOL bTrimString) const
{
    if (lpBuffer && dwBufSize > 0)
        lpBuffer[0] = '\0';
    return SplitList(ReadText(lpSection, lpKey), lpDelimiter ? lpDelimiter : ",", bTrimString, lpBuffer,
                     dwBufSize);
}

void CIni::ReadList(LPCTSTR lpSection, LPCTSTR lpKey, CStringArray& array, LPCTSTR lpDelimiter) const
{
    array.RemoveAll();
    const CString value = ReadText(lpSection, lpKey);
    const DWORD size = SplitList(value, lpDelimiter ? lpDelimiter : ",", TRUE, nullptr, 0) + 1;
    std::vector<char> buffer(size + 1, '\0');
    SplitList(value, lpDelimiter ? lpDelimiter : ",", TRUE, buffer.data(), static_cast<DWORD>(buffer.size()));
    AddListTo(buffer, array);
}

BOOL CIni::WriteList(LPCTSTR lpSection, LPCTSTR lpKey, const CStringArray* pArray, int nWriteCount,
                     LPCTSTR lpDelimiter) const
{
    if (!pArray)
        return FALSE;
    const CString delimiter = lpDelimiter && *lpDelimiter ? lpDelimiter : ",";
    // A negative count means the whole array, and a count larger than the array is lowered to its
    // size. The items are joined as they are, so the delimiter must not occur inside one.
    const int count = nWriteCount < 0 ? pArray->GetSize() : std::min(nWriteCount, pArray->GetSize());
    CString value;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            value += delimiter;
        value += pArray->GetAt(i);
    }
    return WriteText(lpSection, lpKey, value);
}

// --- numbers -----------------------------------------------------------------

UINT CIni::ReadUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nDefault, int nBase) const
{
    const CString value = ReadShort(lpSection, lpKey);
    if (value.IsEmpty())
        return nDefault;
    // A text that is there but holds no number gives 0, not the default; "12abc" gives 12.
    return static_cast<UINT>(std::strtoul(value, nullptr, NormalBase(nBase)));
}

int CIni::ReadInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nDefault, int nBase) const
{
    // Negative numbers survive the detour through unsigned: strtoul reads "-5" as the wrapped
    // value, whose low 32 bits are -5 again after the cast.
    return static_cast<int>(ReadUnsigned(lpSection, lpKey, static_cast<UINT>(nDefault), nBase));
}

BOOL CIni::WriteInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nValue, int nBase) const
{
    return WriteText(lpSection, lpKey, NumberText(static_cast<UINT>(nValue), true, nBase));
}

BOOL CIni::WriteUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nValue, int nBase) const
{
    return WriteText(lpSection, lpKey, NumberText(nValue, false, nBase));
}

BOOL CIni::AddToInteger(LPCTSTR lpSection, LPCTSTR lpKey, int nIncrease, int nBase) const
{
    // The sum is made in unsigned arithmetic, where overflow is defined and wraps: 2147483647 plus
    // 1 is stored as -2147483648. An absent key counts as 0.
    const UINT sum = static_cast<UINT>(ReadInteger(lpSection, lpKey, 0, nBase)) + static_cast<UINT>(nIncrease);
    return WriteInteger(lpSection, lpKey, static_cast<int>(sum), nBase);
}

BOOL CIni::AddToUnsigned(LPCTSTR lpSection, LPCTSTR lpKey, UINT nIncrease, int nBase) const
{
    return WriteUnsigned(lpSection, lpKey, ReadUnsigned(lpSection, lpKey, 0, nBase) + nIncrease, nBase);
}

// --- flags, reals, characters -----------------------------------------------

BOOL CIni::ReadFlag(LPCTSTR lpSection, LPCTSTR lpKey, BOOL bDefault) const
{
    const CString value = ReadShort(lpSection, lpKey);
    if (value.IsEmpty())
        return bDefault;
    if (value.CompareNoCase("true") == 0 || value.CompareNoCase("yes") == 0)
        return TRUE;
    // Other texts are judged as a decimal number: "2" is TRUE, while "on" holds no number, gives 0
    // and is FALSE.
    return std::strtol(value, nullptr, 10) != 0 ? TRUE : FALSE;
}

BOOL CIni::WriteFlag(LPCTSTR lpSection, LPCTSTR lpKey, BOOL bValue) const
{
    return WriteText(lpSection, lpKey, bValue ? "1" : "0");
}

BOOL CIni::ToggleFlag(LPCTSTR lpSection, LPCTSTR lpKey) const
{
    return WriteFlag(lpSection, lpKey, !ReadFlag(lpSection, lpKey, FALSE));
}

double CIni::ReadReal(LPCTSTR lpSection, LPCTSTR lpKey, double fDefault) const
{
    const CString value = ReadShort(lpSection, lpKey);
    if (value.IsEmpty())
        return fDefault;
    return std::strtod(value, nullptr);
}

BOOL CIni::WriteReal(LPCTSTR lpSection, LPCTSTR lpKey, double fValue, int nPrecision) const
{
    char format[16];
    if (nPrecision > 0)
        std::snprintf(format, sizeof(format), "%%.%df", nPrecision);
    else
        std::snprintf(format, sizeof(format), "%%f");
    // At most 64 characters; a larger real is written in exponent form,
    // which reads back as the same number.
    char text[65];
    const int n = std::snprintf(text, sizeof(text), format, fValue);
    // snprintf returns the length the whole text needs, so 65 or more means it was cut. 1e70 needs
    // 78 characters as "%f" and is written as "1.000000e+70"; the precision limit of 40 keeps the
    // exponent form itself inside the buffer.
    if (n < 0 || n >= static_cast<int>(sizeof(text)))
        std::snprintf(text, sizeof(text), "%.*e", nPrecision > 0 ? std::min(nPrecision, 40) : 6, fValue);
    return WriteText(lpSection, lpKey, text);
}

BOOL CIni::AddToReal(LPCTSTR lpSection, LPCTSTR lpKey, double fIncrease, int nPrecision) const
{
    return WriteReal(lpSection, lpKey, ReadReal(lpSection, lpKey, 0.0) + fIncrease, nPrecision);
}

TCHAR CIni::ReadCharacter(LPCTSTR lpSection, LPCTSTR lpKey, TCHAR cDefault) const
{
    const CString value = ReadShort(lpSection, lpKey);
    return value.IsEmpty() ? cDefault : value[0];
}

BOOL CIni::WriteCharacter(LPCTSTR lpSection, LPCTSTR lpKey, TCHAR c) const
{
    const char text[2] = {c, '\0'};
    return WriteText(lpSection, lpKey, text);
}

// --- byte blocks, points, rectangles ---------------------------------------

bool CIni::ReadBlock(LPCTSTR lpSection, LPCTSTR lpKey, std::vector<BYTE>& block) const
{
    block.clear();
    const CString value = ReadText(lpSection, lpKey);
    // The text is checked in full before a byte is stored, so false comes with an empty block. An
    // absent key returns true with an empty block, which is why callers also test the size.
    for (int i = 0; i < value.GetLength(); ++i) {
        if (HexDigit(value[i]) < 0)
            return false;
    }
    // A last digit without a partner is left out: "0AFF1" gives 10 and 255.
    for (int i = 0; i + 1 < value.GetLength(); i += 2)
        block.push_back(static_cast<BYTE>(HexDigit(value[i]) * 16 + HexDigit(value[i + 1])));
    return true;
}

DWORD CIni::ReadBytes(LPCTSTR lpSection, LPCTSTR lpKey, LPBYTE lpBuffer, DWORD dwBufSize, DWORD dwOffset) const
{
    std::vector<BYTE> block;
    // An offset at or past the end gives 0, so the subtraction below cannot wrap. Without a buffer
    // the answer is what is left: 4 bytes and offset 1 give 3.
    if (!ReadBlock(lpSection, lpKey, block) || dwOffset >= block.size())
        return 0;
    const DWORD available = static_cast<DWORD>(block.size()) - dwOffset;
    if (!lpBuffer)
        return available;
    const DWORD n = std::min(available, dwBufSize);
    std::memcpy(lpBuffer, block.data() + dwOffset, n);
    return n;
}

BOOL CIni::WriteBytes(LPCTSTR lpSection, LPCTSTR lpKey, const BYTE* pBytes, DWORD dwLength) const
{
    if (!pBytes)
        return FALSE;
    return WriteText(lpSection, lpKey, HexText(pBytes, dwLength));
}

BOOL CIni::AppendBytes(LPCTSTR lpSection, LPCTSTR lpKey, const BYTE* pBytes, DWORD dwLength) const
{
    if (!pBytes)
        return FALSE;
    return AppendText(lpSection, lpKey, HexText(pBytes, dwLength));
}

namespace {

// The lowest byte goes first whatever the machine's own order: 258 is stored as 02 01 00 00, and
// GetInt puts it together the same way.
void PutInt(BYTE* p, LONG value)
{
    const auto bits = static_cast<DWORD>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(bits >> (8 * i));
}

LONG GetInt(const BYTE* p)
{
    DWORD bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<DWORD>(p[i]) << (8 * i);
    return static_cast<LONG>(bits);
}

} // namespace

POINT CIni::ReadPointValue(LPCTSTR lpSection, LPCTSTR lpKey, POINT ptDefault) const
{
    std::vector<BYTE> block;
    // The block must hold both coordinates, x in bytes 0 to 3 and y in 4 to 7; a shorter or
    // unreadable one gives the default, and bytes beyond the eighth are ignored.
    if (!ReadBlock(lpSection, lpKey, block) || block.size() < 8)
        return ptDefault;
    return POINT{GetInt(block.data()), GetInt(block.data() + 4)};
}

BOOL CIni::WritePointValue(LPCTSTR lpSection, LPCTSTR lpKey, POINT pt) const
{
    BYTE bytes[8];
    PutInt(bytes, pt.x);
    PutInt(bytes + 4, pt.y);
    return WriteBytes(lpSection, lpKey, bytes, sizeof(bytes));
}

RECT CIni::ReadRectValue(LPCTSTR lpSection, LPCTSTR lpKey, RECT rcDefault) const
{
    std::vector<BYTE> block;
    if (!ReadBlock(lpSection, lpKey, block) || block.size() < 16)
        return rcDefault;
    return RECT{GetInt(block.data()), GetInt(block.data() + 4), GetInt(block.data() + 8), GetInt(block.data() + 12)};
}

BOOL CIni::WriteRectValue(LPCTSTR lpSection, LPCTSTR lpKey, RECT rc) const
{
    BYTE bytes[16];
    PutInt(bytes, rc.left);
    PutInt(bytes + 4, rc.top);
    PutInt(bytes + 8, rc.right);
    PutInt(bytes + 12, rc.bottom);
    return WriteBytes(lpSection, lpKey, bytes, sizeof(bytes));
}

// --- sections and keys ------------------------------------------------------

namespace {

// The size a list of the system needs: asked into growing scratch buffers
// until it fits with room to spare.
template <class Ask>
DWORD ListSize(Ask ask)
{
    std::vector<char> scratch;
    for (DWORD size = kBufferStep;; size += kBufferStep) {
        scratch.assign(size, '\0');
        const DWORD count = ask(scratch.data(), size);
        // The system answers size - 2 when a list was cut, so it is complete when count + 2 stays
        // below the size; 510 from 512 is asked again with 1024. The 2 added to the answer leave
        // room for the final zero.
        if (count + 2 < size)
            return count + 2;
    }
}

} // namespace

// The two forms answer differently: without a buffer the size to allocate, final zero included,
// and with one the number of characters the system copied, without that zero.
DWORD CIni::ListSections(LPTSTR lpBuffer, DWORD dwBufSize) const
{
    if (!HasPath())
        return 0;
    if (!lpBuffer)
        return ListSize([this](LPSTR p, DWORD n) { return GetPrivateProfileSectionNames(p, n, m_strPath); });
    return GetPrivateProfileSectionNames(lpBuffer, dwBufSize, m_strPath);
}

void CIni::ListSections(CStringArray& array) const
{
    array.RemoveAll();
    const DWORD size = ListSections(nullptr, 0);
    if (size == 0)
        return;
    std::vector<char> buffer(size, '\0');
    ListSections(buffer.data(), size);
    AddListTo(buffer, array);
}

DWORD CIni::ReadSectionLines(LPCTSTR lpSection, LPTSTR lpBuffer, DWORD dwBufSize) const
{
    if (!lpSection || !HasPath())
        return 0;
    if (!lpBuffer)
        return ListSize(
            [this, lpSection](LPSTR p, DWORD n) { return GetPrivateProfileSection(lpSection, p, n, m_strPath); });
    return GetPrivateProfileSection(lpSection, lpBuffer, dwBufSize, m_strPath);
}

void CIni::ReadSectionLines(LPCTSTR lpSection, CStringArray& array) const
{
    array.RemoveAll();
    const DWORD size = ReadSectionLines(lpSection, nullptr, 0);
    if (size == 0)
        return;
    std::vector<char> buffer(size, '\0');
    ReadSectionLines(lpSection, buffer.data(), size);
    AddListTo(buffer, array);
}

// Takes the keys from the section's lines, up to the first "=". The count leaves out the list's
// final zero, so the array form adds room for it.
DWORD CIni::ListKeys(LPCTSTR lpSection, LPTSTR lpBuffer, DWORD dwBufSize) const
{
    CStringArray lines;
    ReadSectionLines(lpSection, lines);
    if (lpBuffer && dwBufSize > 0)
        lpBuffer[0] = '\0';
    DWORD count = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const int eq = lines[i].Find('=');
        if (eq <= 0)
            continue;
        CString key = lines[i].Left(eq);
        TrimBlanks(key);
        if (!lpBuffer) {
            count += static_cast<DWORD>(key.GetLength()) + 1;
            continue;
        }
        // A key is started when at least one character and its zero fit before the last byte. In a
        // buffer of 8, "width" takes 6, one byte is left and the list stops there.
        if (dwBufSize < 1 || dwBufSize - 1 - count < 2)
            break;
        // The last byte is kept for the list's final zero.
        const DWORD room = dwBufSize - 1 - count;
        const DWORD length = std::min(static_cast<DWORD>(key.GetLength()), room - 1);
        std::memcpy(lpBuffer + count, static_cast<LPCTSTR>(key), length);
        lpBuffer[count + length] = '\0';
        count += length + 1;
    }
    if (lpBuffer && dwBufSize > 0)
        lpBuffer[std::min(count, dwBufSize - 1)] = '\0';
    return count;
}

void CIni::ListKeys(LPCTSTR lpSection, CStringArray& array) const
{
    array.RemoveAll();
    const DWORD size = ListKeys(lpSection, nullptr, 0) + 1;
    std::vector<char> buffer(size + 1, '\0');
    ListKeys(lpSection, buffer.data(), static_cast<DWORD>(buffer.size()));
    AddListTo(buffer, array);
}

BOOL CIni::RemoveSection(LPCTSTR lpSection) const
{
    if (!lpSection || !HasPath())
        return FALSE;
    return WritePrivateProfileString(lpSection, nullptr, nullptr, m_strPath);
}

BOOL CIni::RemoveKey(LPCTSTR lpSection, LPCTSTR lpKey) const
{
    // The test for a null key matters here, since WritePrivateProfileString given a null key
    // deletes the whole section.
    if (!lpSection || !lpKey || !HasPath())
        return FALSE;
    return WritePrivateProfileString(lpSection, lpKey, nullptr, m_strPath);
}

BOOL CIni::HasSection(LPCTSTR lpSection) const
{
    if (!lpSection)
        return FALSE;
    CStringArray sections;
    ListSections(sections);
    for (int i = 0; i < sections.GetSize(); ++i) {
        if (sections[i].CompareNoCase(lpSection) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CIni::HasKey(LPCTSTR lpSection, LPCTSTR lpKey) const
{
    if (!lpSection || !lpKey)
        return FALSE;
    // The sentinel is passed as the default, so getting it back means the key was not found. A key
    // with an empty value counts as present.
    return ReadText(lpSection, lpKey, kKeyTestSentinel) != kKeyTestSentinel;
}

BOOL CIni::CopySectionTo(LPCTSTR lpSrcSection, LPCTSTR lpDestSection, BOOL bFailIfExist) const
{
    if (!lpSrcSection || !lpDestSection || CString(lpSrcSection).CompareNoCase(lpDestSection) == 0)
        return FALSE;
    if (!HasSection(lpSrcSection) || (bFailIfExist && HasSection(lpDestSection)))
        return FALSE;
    // The lines are in memory before the destination is removed, and the removal keeps its old
    // keys from mixing with the copied ones. The zero-filled buffer ends the list with the double
    // zero that WritePrivateProfileSection expects.
    const DWORD size = ReadSectionLines(lpSrcSection, nullptr, 0);
    std::vector<char> lines(size + 1, '\0');
    ReadSectionLines(lpSrcSection, lines.data(), static_cast<DWORD>(lines.size()));
    RemoveSection(lpDestSection);
    return WritePrivateProfileSection(lpDestSection, lines.data(), m_strPath);
}

BOOL CIni::MoveSectionTo(LPCTSTR lpSrcSection, LPCTSTR lpDestSection, BOOL bFailIfExist) const
{
    // The source is removed only when the copy has succeeded, because && stops at a failure.
    return CopySectionTo(lpSrcSection, lpDestSection, bFailIfExist) && RemoveSection(lpSrcSection);
}

BOOL CIni::CopyKeyTo(LPCTSTR lpSrcSection, LPCTSTR lpSrcKey, LPCTSTR lpDestSection, LPCTSTR lpDestKey,
                     BOOL bFailIfExist) const
{
    if (!lpSrcSection || !lpSrcKey || !lpDestSection || !lpDestKey)
        return FALSE;
    // The same section with another key is allowed, so a key can be renamed. The same key in the
    // same place is refused, as MoveKeyTo would otherwise write it and then delete it.
    if (CString(lpSrcSection).CompareNoCase(lpDestSection) == 0 && CString(lpSrcKey).CompareNoCase(lpDestKey) == 0)
        return FALSE;
    if (!HasKey(lpSrcSection, lpSrcKey) || (bFailIfExist && HasKey(lpDestSection, lpDestKey)))
        return FALSE;
    return WriteText(lpDestSection, lpDestKey, ReadText(lpSrcSection, lpSrcKey));
}

BOOL CIni::MoveKeyTo(LPCTSTR lpSrcSection, LPCTSTR lpSrcKey, LPCTSTR lpDestSection, LPCTSTR lpDestKey,
                     BOOL bFailIfExist) const
{
    return CopyKeyTo(lpSrcSection, lpSrcKey, lpDestSection, lpDestKey, bFailIfExist) &&
           RemoveKey(lpSrcSection, lpSrcKey);
}
