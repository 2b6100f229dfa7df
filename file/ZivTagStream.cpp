#include "file/ZivTagStream.h"

#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "platform/MultiByte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <istream>
#include <locale>
#include <memory>
#include <new>
#include <ostream>

std::ostream& operator<<(std::ostream& out, const ZivClassName& name)
{
    return out << name.GetString();
}

// ---------------------------------------------------------------------------
// Context defaults: no document behind the stream.

void ZivRecordContext::WriteBugReport(const CString& text)
{
    m_strBugReport += text;
    m_strBugReport += "\n";
}

bool ZivRecordContext::TakeSlots(long long n)
{
    if (m_nSlotBudget < 0)
        return true;
    if (n < 0)
        return false;
    // The stream only grows: a count that fits the bytes known fits the
    // whole stream, and one that does not is looked at again with more.
    if (n > m_nSlotBudget && m_pSlotSource) {
        m_nSlotBudget += m_pSlotSource->MoreSlots(false);
        if (n > m_nSlotBudget)
            m_nSlotBudget += m_pSlotSource->MoreSlots(true);
    }
    if (n > m_nSlotBudget)
        return false;
    m_nSlotBudget -= n;
    return true;
}

int ZivRecordContext::GetShapeParentIndex(CShapeParent*, BOOL) { return -1; }
CShapeParent* ZivRecordContext::GetShapeParent(int) { return nullptr; }
BOOL ZivRecordContext::IsMovieShapeParent(CShapeParent*) { return 0; }
int ZivRecordContext::GetBitmapIndex(CShapeBitmap*, BOOL) { return -1; }
CShapeBitmap* ZivRecordContext::GetBitmap(int) { return nullptr; }

// ---------------------------------------------------------------------------

int ZivAtoi(LPCTSTR text)
{
    if (text == nullptr)
        return 0;
    // Like atoi, but a value of the whole 32-bit word (a colour written as
    // unsigned) keeps its bits instead of overflowing. A plain number of
    // up to 18 digits (every value a writer writes) is converted here; the
    // rest (white space before it, a plus sign, more digits) as strtoll
    // reads it.
    const char* p = text;
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    const char* digits = p;
    unsigned long long magnitude = 0;
    while (*p >= '0' && *p <= '9' && p - digits < 18)
        magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
    if (p != digits && !(*p >= '0' && *p <= '9')) {
        const long long v = bNegative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        return static_cast<int>(static_cast<std::uint32_t>(v));
    }
    long long v = std::strtoll(text, nullptr, 10);
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

namespace ZivTagStreamError {

void ExpectedTag(LPCTSTR tag, LPCTSTR className)
{
    CString text = CString("expected ") + tag + " in " + className;
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
}

void BadValue(LPCTSTR tag, LPCTSTR className)
{
    CString text = CString("bad value for ") + tag + " in " + className;
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError);
}

} // namespace ZivTagStreamError

// ---------------------------------------------------------------------------

ZivOutStream::ZivOutStream(std::ostream& out, ZivRecordContext& context)
    : m_out(out), m_context(context), m_pLines(dynamic_cast<CLineStreamBuf*>(out.rdbuf()))
{
    // Numbers are written the same whatever the user's locale.
    m_out.imbue(std::locale::classic());
}

bool ZivOutStream::Good() const { return m_out.good(); }

namespace {

// The most a value line takes with its line end: an int, an unsigned
// 32-bit colour, a real in general notation (see Value(double)).
constexpr std::ptrdiff_t kIntRoom = 11 + 2;
constexpr std::ptrdiff_t kColourRoom = 24 + 2;
constexpr std::ptrdiff_t kRealRoom = 32 + 2;
// A tag line as its word is stored: eight bytes, of which the line takes
// its length and CR LF.
constexpr std::ptrdiff_t kTagRoom = 8;

// Stores a tag line's word at p; answers the end of the line.
inline char* StoreTag(char* p, std::uint64_t tag, unsigned tagLength)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    tag = __builtin_bswap64(tag);
#endif
    std::memcpy(p, &tag, 8);
    return p + tagLength + 2;
}

inline char* EndLine(char* p)
{
    p[0] = '\r';
    p[1] = '\n';
    return p + 2;
}

// Puts a line's characters, written in front of a room of two bytes in the
// same buffer, with the line end in one put straight into the stream's
// buffer; a short write fails the stream.
void PutWithLineEnd(std::ostream& out, char* text, char* end)
{
    std::streambuf* sb = out.rdbuf();
    if (!out.good() || !sb)
        return;
    end[0] = '\r';
    end[1] = '\n';
    const auto length = static_cast<std::streamsize>(end + 2 - text);
    if (sb->sputn(text, length) != length)
        out.setstate(std::ios::badbit);
}

// Puts the bytes and the line end (a project has many short lines, most of
// them tags: those go in one put).
void PutBytesLine(std::ostream& out, const char* data, size_t length)
{
    constexpr size_t kShort = 32;
    if (length <= kShort) {
        char line[kShort + 2];
        std::memcpy(line, data, length);
        PutWithLineEnd(out, line, line + length);
        return;
    }
    std::streambuf* sb = out.rdbuf();
    if (!out.good() || !sb)
        return;
    if (sb->sputn(data, static_cast<std::streamsize>(length)) != static_cast<std::streamsize>(length) ||
        sb->sputn("\r\n", 2) != 2)
        out.setstate(std::ios::badbit);
}

// The digits of the value lines, without their line end.
inline char* IntDigits(char* p, int value) { return ZivValueLine::Int(p, value); }

inline char* ColourDigits(char* p, COLORREF value)
{
    return std::to_chars(p, p + 24, static_cast<unsigned long>(value)).ptr;
}

// Stores the eight bytes of a word at p, the lowest first.
inline void StoreBytes(char* p, std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(p, &word, 8);
}

// The digits of the whole numbers below 1,000, three by three, the first
// lowest, and above them how many of the three end the number in zeros (3
// for 000).
struct DigitTriples
{
    std::uint32_t entries[1000];
};
constexpr DigitTriples MakeDigitTriples()
{
    DigitTriples triples{};
    for (std::uint32_t i = 0; i < 1000; ++i) {
        const std::uint32_t first = i / 100, second = i / 10 % 10, third = i % 10;
        const std::uint32_t zeros = i == 0 ? 3 : third != 0 ? 0 : second != 0 ? 1 : 2;
        triples.entries[i] = ('0' + first) | ('0' + second) << 8 | ('0' + third) << 16 | zeros << 24;
    }
    return triples;
}
alignas(64) constexpr DigitTriples kDigitTriples = MakeDigitTriples();

// The six digits of a number from 100,000 to 999,999 in one word, the first
// lowest, and how many of them are left once its trailing zeros go: two
// look-ups of three digits, each split off the number by one division by a
// constant (in pairs the divisions waited on one another, and the count of
// zeros on the word they made).
[[gnu::always_inline]] inline std::uint64_t SixDigits(std::uint32_t n, int& kept)
{
    const std::uint32_t high = n / 1000;
    const std::uint32_t first = kDigitTriples.entries[high], last = kDigitTriples.entries[n - high * 1000];
    const std::uint32_t lastZeros = last >> 24, firstZeros = first >> 24;
    kept = static_cast<int>(lastZeros < 3 ? 6 - lastZeros : 3 - firstZeros);
    return (first & 0xFFFFFF) | static_cast<std::uint64_t>(last & 0xFFFFFF) << 24;
}

// A number of magnitude 0.001 to 100,000 in the general notation with six
// significant digits: its digits rounded to the six, the point where the
// decade puts it, no trailing zeros (a whole number without a point). The
// rounding is that of the exact value: the part left over must lie clearly
// on one side of a half. Null for a value it does not write so (another
// magnitude, a tie, a rounding up into the next decade). A number of at
// least 1 (at most eight bytes with its sign) is not stored but left in
// word, its first byte lowest, for the caller to store where it goes (word
// is then not 0): stored once from a register, its bytes can be read back
// at once, where bytes stored piece by piece and read back as one wait for
// the pieces to be written. Any other is written at p, with up to 16 bytes
// whatever the length of the number.
[[gnu::always_inline]] inline char* FewDecimals(char* p, double value, std::uint64_t& word)
{
    static constexpr double kScale[8] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // The decades from 10,000 down, each the one above divided by ten.
    static constexpr double kDecade[8] = {1e4,
                                          1e4 / 10,
                                          1e4 / 10 / 10,
                                          1e4 / 10 / 10 / 10,
                                          1e4 / 10 / 10 / 10 / 10,
                                          1e4 / 10 / 10 / 10 / 10 / 10,
                                          1e4 / 10 / 10 / 10 / 10 / 10 / 10,
                                          1e4 / 10 / 10 / 10 / 10 / 10 / 10 / 10};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-3 && magnitude < 1e5))
        return nullptr;
    // Decimals: six digits less those before the point (5 - the decade),
    // found by comparing with the decades (dividing for each, one division
    // waiting for the other, took a quarter of the number's time).
    int decimals = 1;
    while (decimals <= 8 && magnitude < kDecade[decimals - 1])
        ++decimals;
    if (decimals > 8)
        return nullptr;
    const double scale = kScale[decimals - 1];
    // The six digits as a whole number, and what rounding left over. A
    // value of at most 34 significant bits (every float) times a power of
    // ten up to 10^8 (19 bits) is exact: the sum with 2^52 then rounds it
    // to the whole number in its low bits, in one addition. Any other value
    // is rounded on its own and the rest computed in one rounding (fma).
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, 8);
    std::int64_t whole;
    double rest;
    if ((bits & ((std::uint64_t{1} << 19) - 1)) == 0) {
        const double product = magnitude * scale;
        const double shifted = product + 0x1p52;
        std::uint64_t shiftedBits;
        std::memcpy(&shiftedBits, &shifted, 8);
        whole = static_cast<std::int64_t>(shiftedBits & ((std::uint64_t{1} << 52) - 1));
        rest = product - (shifted - 0x1p52);
    } else {
        const double rounded = std::nearbyint(magnitude * scale);
        rest = std::fma(magnitude, scale, -rounded);
        whole = static_cast<std::int64_t>(rounded);
    }
    if (!(std::fabs(rest) < 0.4999) || whole >= 1000000 || whole < 100000)
        return nullptr;
    int kept;
    const std::uint64_t digits = SixDigits(static_cast<std::uint32_t>(whole), kept);
    const int negative = value < 0;
    if (decimals <= 5) {
        // The digits before the point, the point, the digits after it, and
        // the sign in front: no branch on the length.
        const int before = 6 - decimals;
        const std::uint64_t beforeMask = (std::uint64_t{1} << (8 * before)) - 1;
        const std::uint64_t text =
            (digits & beforeMask) | std::uint64_t{'.'} << (8 * before) | (digits & ~beforeMask) << 8;
        word = text << (8 * negative) | (negative ? std::uint64_t{'-'} : 0);
        return p + negative + (kept > before ? kept + 1 : before);
    }
    *p = '-';
    p += negative;
    std::memcpy(p, "0.00", 4);
    p += decimals - 4;
    StoreBytes(p, digits);
    return p + kept;
}

// A real that FewDecimals does not write: a whole number of at most six
// digits is in that notation the integer as it stands (no point, no
// exponent; negative zero keeps its sign), the rest goes to the library.
inline char* OtherRealDigits(char* p, double value)
{
    if (value > -1e6 && value < 1e6 && value == static_cast<double>(static_cast<int>(value))
        && !(value == 0 && std::signbit(value)))
        return std::to_chars(p, p + 32, static_cast<int>(value)).ptr;
    return std::to_chars(p, p + 32, value, std::chars_format::general, 6).ptr;
}

[[gnu::always_inline]] inline char* RealDigits(char* p, double value)
{
    // The stream's default (general notation, six significant digits),
    // without the stream's locale machinery, which cost most of a save.
    // Most values are written by FewDecimals, whole numbers of that size
    // too (their digits as they stand, no point).
    std::uint64_t word = 0;
    if (char* end = FewDecimals(p, value, word)) {
        if (word != 0)
            StoreBytes(p, word);
        return end;
    }
    return OtherRealDigits(p, value);
}

// The table of a thread that writes reals (see ZivValueLine::Real), made
// the first time; none when its memory was refused, or once the thread is
// ending (every real is made then).
thread_local bool t_bNoRealTexts = false;
struct CRealTextsOwner
{
    std::unique_ptr<ZivValueLine::RealText[]> pTable;
    ~CRealTextsOwner()
    {
        ZivValueLine::t_pRealTexts = nullptr;
        t_bNoRealTexts = true;
    }
};
thread_local CRealTextsOwner t_realTexts;

ZivValueLine::RealText* MakeRealTexts()
{
    if (t_bNoRealTexts)
        return nullptr;
    t_realTexts.pTable.reset(new (std::nothrow) ZivValueLine::RealText[std::size_t{1} << ZivValueLine::kRealTextBits]());
    ZivValueLine::t_pRealTexts = t_realTexts.pTable.get();
    t_bNoRealTexts = ZivValueLine::t_pRealTexts == nullptr;
    return ZivValueLine::t_pRealTexts;
}

// RealDigits, made for the table's entry of the value's bits and kept there.
// Writes up to 16 bytes whatever the length of the number.
[[gnu::always_inline]] inline char* EntryRealDigits(char* p, double value, std::uint64_t bits,
                                                    ZivValueLine::RealText& entry)
{
    // A short number's text goes from its word to the line and the table.
    std::uint64_t word = 0;
    char* end = FewDecimals(p, value, word);
    if (end && word != 0) {
        StoreBytes(p, word);
        entry.bits = bits;
        StoreBytes(entry.text, word);
        entry.length = static_cast<std::uint8_t>(end - p);
        return end;
    }
    if (!end)
        end = OtherRealDigits(p, value);
    const auto length = static_cast<std::size_t>(end - p);
    if (length <= sizeof entry.text) {
        // The bytes after the number come along (the table keeps its
        // length): one copy of the whole room.
        entry.bits = bits;
        std::memcpy(entry.text, p, sizeof entry.text);
        entry.length = static_cast<std::uint8_t>(length);
    }
    return end;
}

// RealDigits, kept in the thread's table (the table first looked in, for
// the writers that do not look themselves). Writes up to 16 bytes whatever
// the length of the number.
char* TableRealDigits(char* p, double value, bool bLooked)
{
    using ZivValueLine::RealText;
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    RealText* table = ZivValueLine::t_pRealTexts;
    if (!table && !(table = MakeRealTexts()))
        return RealDigits(p, value);
    RealText& entry = table[ZivValueLine::RealTextSlot(bits)];
    if (!bLooked && entry.bits == bits && entry.length != 0) {
        std::memcpy(p, entry.text, 16);
        return p + entry.length;
    }
    return EntryRealDigits(p, value, bits, entry);
}

inline char* TableRealDigits(char* p, double value) { return TableRealDigits(p, value, false); }

} // namespace

constinit thread_local ZivValueLine::RealText* ZivValueLine::t_pRealTexts = nullptr;

char* ZivValueLine::NewReal(char* p, double value) { return TableRealDigits(p, value, true); }

char* ZivValueLine::NewReal(char* p, double value, std::uint64_t bits, RealText& entry)
{
    return EntryRealDigits(p, value, bits, entry);
}

namespace {

// A value line through the stream: the digits in front of their line end.
template <typename Number, char* (*Digits)(char*, Number)>
void PutNumberLine(std::ostream& out, Number value)
{
    char digits[32 + 2];
    PutWithLineEnd(out, digits, Digits(digits, value));
}

} // namespace

// The room for a line and the writers of lines are made whole (flatten): in
// an instrumented build the small calls they make into the buffer are
// otherwise left as calls. A writer made whole takes in Room's body, not
// what Room calls: Room is made whole itself.
[[gnu::flatten]] char* ZivOutStream::Room(std::ptrdiff_t count) const
{
    return m_pLines && m_out.good() ? m_pLines->Room(count) : nullptr;
}

ZivOutStream::LineRoom ZivOutStream::Lines() const
{
    if (!m_pLines || !m_out.good())
        return {};
    return {m_pLines->Next(), m_pLines->End()};
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::PutTag(std::uint64_t tag, unsigned tagLength)
{
    if (char* p = Room(kTagRoom)) {
        m_pLines->Advance(StoreTag(p, tag, tagLength));
        return *this;
    }
    char line[kTagRoom];
    StoreTag(line, tag, tagLength);
    PutWithLineEnd(m_out, line, line + tagLength);
    return *this;
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::PutLine(LPCTSTR text)
{
    if (!text)
        text = "";
    const size_t length = std::strlen(text);
    if (char* p = Room(static_cast<std::ptrdiff_t>(length) + 2)) {
        std::memcpy(p, text, length);
        m_pLines->Advance(EndLine(p + length));
        return *this;
    }
    PutBytesLine(m_out, text, length);
    return *this;
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::Value(int value)
{
    if (char* p = Room(kIntRoom))
        m_pLines->Advance(EndLine(IntDigits(p, value)));
    else
        PutNumberLine<int, IntDigits>(m_out, value);
    return *this;
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::Value(COLORREF value)
{
    if (char* p = Room(kColourRoom))
        m_pLines->Advance(EndLine(ColourDigits(p, value)));
    else
        PutNumberLine<COLORREF, ColourDigits>(m_out, value);
    return *this;
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::Value(double value)
{
    if (char* p = Room(kRealRoom))
        m_pLines->Advance(EndLine(TableRealDigits(p, value)));
    else
        PutNumberLine<double, TableRealDigits>(m_out, value);
    return *this;
}

ZivOutStream& ZivOutStream::PutBytes(const char* bytes, std::ptrdiff_t count)
{
    std::streambuf* sb = m_out.rdbuf();
    if (!m_out.good() || !sb)
        return *this;
    if (sb->sputn(bytes, count) != count)
        m_out.setstate(std::ios::badbit);
    return *this;
}

ZivOutStream& ZivOutStream::Value(LPCTSTR text)
{
    if (!text)
        text = "";
    const size_t length = std::strlen(text);
    if (ZivTextNeedsEscape(text, length)) {
        m_out << kZivEscapedText << ZivEscapeText(std::string(text, length)) << "\r\n";
        return *this;
    }
    if (char* p = Room(static_cast<std::ptrdiff_t>(length) + 2)) {
        std::memcpy(p, text, length);
        m_pLines->Advance(EndLine(p + length));
        return *this;
    }
    PutBytesLine(m_out, text, length);
    return *this;
}

ZivOutStream& ZivOutStream::Value(const CString& text)
{
    const std::string& s = text.str();
    if (ZivTextNeedsEscape(s.data(), s.size())) {
        m_out << kZivEscapedText << ZivEscapeText(s) << "\r\n";
        return *this;
    }
    if (char* p = Room(static_cast<std::ptrdiff_t>(s.size()) + 2)) {
        std::memcpy(p, s.data(), s.size());
        m_pLines->Advance(EndLine(p + s.size()));
        return *this;
    }
    PutBytesLine(m_out, s.data(), s.size());
    return *this;
}

// The items whose value is a number: the tag line and the value line in one
// put when the buffer has room for both.
[[gnu::flatten]] ZivOutStream& ZivOutStream::TagValue(std::uint64_t tag, unsigned tagLength, int value)
{
    if (char* p = Room(kTagRoom + kIntRoom)) {
        m_pLines->Advance(EndLine(IntDigits(StoreTag(p, tag, tagLength), value)));
        return *this;
    }
    return PutTag(tag, tagLength).Value(value);
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::TagValue(std::uint64_t tag, unsigned tagLength, COLORREF value)
{
    if (char* p = Room(kTagRoom + kColourRoom)) {
        m_pLines->Advance(EndLine(ColourDigits(StoreTag(p, tag, tagLength), value)));
        return *this;
    }
    return PutTag(tag, tagLength).Value(value);
}

[[gnu::flatten]] ZivOutStream& ZivOutStream::TagValue(std::uint64_t tag, unsigned tagLength, double value)
{
    if (char* p = Room(kTagRoom + kRealRoom)) {
        m_pLines->Advance(EndLine(TableRealDigits(StoreTag(p, tag, tagLength), value)));
        return *this;
    }
    return PutTag(tag, tagLength).Value(value);
}

ZivOutStream& ZivOutStream::TagValue(std::uint64_t tag, unsigned tagLength, LPCTSTR text)
{
    return PutTag(tag, tagLength).Value(text);
}

ZivOutStream& ZivOutStream::TagValue(std::uint64_t tag, unsigned tagLength, const CString& text)
{
    return PutTag(tag, tagLength).Value(text);
}

namespace {

// The bytes of a text that the escaped form changes, found a word at a time:
// most texts have none, and a long one is passed eight bytes to a step.
constexpr std::uint64_t kEveryByte(std::uint64_t byte) { return byte * 0x0101010101010101ULL; }

// The bytes of a word equal to byte, each marked in its top bit; a byte
// after a marked one may be marked whatever it is.
inline std::uint64_t EscapeMarks(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ kEveryByte(byte);
    return (x - kEveryByte(1)) & ~x & kEveryByte(0x80);
}

// The position of the first line break, NUL or (with bBackslash) backslash
// in text from `from` on; length when there is none.
inline size_t FindEscaped(const char* text, size_t from, size_t length, bool bBackslash)
{
    size_t i = from;
    for (; i + 8 <= length; i += 8) {
        const std::uint64_t word = ZivLoadWord(text + i);
        std::uint64_t marks = EscapeMarks(word, '\r') | EscapeMarks(word, '\n') | EscapeMarks(word, '\0');
        if (bBackslash)
            marks |= EscapeMarks(word, '\\');
        // The lowest mark is a true one of some byte sought.
        if (marks)
            return i + static_cast<size_t>(__builtin_ctzll(marks)) / 8;
    }
    // The last bytes (fewer than eight) as one word too, the bytes past the
    // text's end left out of the marks.
    if (i < length) {
        char tail[8] = {};
        std::memcpy(tail, text + i, length - i);
        const std::uint64_t word = ZivLoadWord(tail);
        std::uint64_t marks = EscapeMarks(word, '\r') | EscapeMarks(word, '\n') | EscapeMarks(word, '\0');
        if (bBackslash)
            marks |= EscapeMarks(word, '\\');
        marks &= (1ULL << (8 * (length - i))) - 1;
        if (marks)
            return i + static_cast<size_t>(__builtin_ctzll(marks)) / 8;
    }
    return length;
}

} // namespace

bool ZivTextNeedsEscape(const char* text, size_t length)
{
    if (length > static_cast<size_t>(kZivTextLimit))
        return true;
    if (length > 0 && text[0] == kZivEscapedText)
        return true;
    return FindEscaped(text, 0, length, false) != length;
}

std::string ZivEscapeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    // The runs between the bytes that change go as they stand.
    for (size_t from = 0;;) {
        const size_t at = FindEscaped(text.data(), from, text.size(), true);
        out.append(text, from, at - from);
        if (at == text.size())
            break;
        switch (text[at]) {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += "\\0"; break;
        }
        from = at + 1;
    }
    return out;
}

std::string ZivUnescapeText(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    // The runs between backslashes go as they stand; a backslash that ends
    // the line stays.
    for (size_t from = 0;;) {
        const size_t at = line.find('\\', from);
        if (at == std::string::npos || at + 1 >= line.size()) {
            out.append(line, from, std::string::npos);
            break;
        }
        out.append(line, from, at - from);
        const char next = line[at + 1];
        switch (next) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '0': out += '\0'; break;
        default: out += next; break;
        }
        from = at + 2;
    }
    return out;
}

// ---------------------------------------------------------------------------

namespace {

// The window's size: lines are read from it, and it is refilled from the
// stream in reads of this size.
constexpr size_t kZivWindowSize = 64 * 1024;
// Zero bytes kept after the bytes read ahead (a line end is searched eight
// bytes at a time).
constexpr size_t kZivWindowSlack = 8;

// The offset of the first LF in a word's eight bytes, or 8 when none.
inline size_t LineEndInWord(std::uint64_t word)
{
    const std::uint64_t x = word ^ kEveryByte('\n');
    const std::uint64_t marks = (x - kEveryByte(1)) & ~x & kEveryByte(0x80);
    // The lowest marked byte is the first LF (a false mark can only follow
    // a true one).
    return marks ? static_cast<size_t>(__builtin_ctzll(marks)) / 8 : 8;
}

// Stores a word's eight bytes at p, the first byte lowest.
inline void StoreWord(char* p, std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(p, &word, 8);
}

// The bytes of a word that are no decimal digit, each marked in its top
// bit; a byte after one that is no digit may be marked whatever it is.
inline std::uint64_t NonDigits(std::uint64_t word)
{
    // A byte is a digit when it and the byte six above it both lie in 0x30
    // to 0x3F. A carry or borrow between bytes only reaches bytes after a
    // byte that is no digit.
    const std::uint64_t x
        = ((word & kEveryByte(0xF0)) | (((word + kEveryByte(0x06)) & kEveryByte(0xF0)) >> 4)) ^ kEveryByte(0x33);
    return (x | ((x & kEveryByte(0x7F)) + kEveryByte(0x7F))) & kEveryByte(0x80);
}

// The value of the first count (1 to 8) bytes of a word, all digits.
inline std::uint64_t DigitsValue(std::uint64_t word, size_t count)
{
    // The digits moved to the top (zeros before them), then combined in
    // pairs, fours and eights.
    std::uint64_t digits = (word - kEveryByte('0')) << (8 * (8 - count));
    digits = digits * 10 + (digits >> 8);
    digits = ((digits & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))
              + ((digits >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))
             >> 32;
    return static_cast<std::uint32_t>(digits);
}

// The bytes below byte n of a word (n from 0 to 8).
inline std::uint64_t LowBytes(size_t n)
{
    return n >= 8 ? ~0ULL : (1ULL << (8 * n)) - 1;
}

// The count of decimal digits at the front of the eight bytes at p (8 when
// all are) and their value.
inline size_t LeadingDigits(const char* p, std::uint64_t& value)
{
    const std::uint64_t word = ZivLoadWord(p);
    const std::uint64_t others = NonDigits(word);
    const size_t count = others ? static_cast<size_t>(__builtin_ctzll(others)) / 8 : 8;
    value = count == 0 ? 0 : DigitsValue(word, count);
    return count;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// An integer value line of length characters in buffer, as ZivAtoi reads
// it, when it is an optional minus and one to eight digits; false for any
// other line. buffer has 16 readable bytes.
inline bool ShortInteger(const char* buffer, size_t length, int& value)
{
    const bool bNegative = buffer[0] == '-';
    const size_t count = length - (bNegative ? 1 : 0);
    if (count - 1 >= 8)
        return false;
    const std::uint64_t word = ZivLoadWord(buffer + (bNegative ? 1 : 0));
    if (NonDigits(word) & LowBytes(count))
        return false;
    const auto magnitude = static_cast<int>(DigitsValue(word, count));
    value = bNegative ? -magnitude : magnitude;
    return true;
}

// A real value line of length characters in buffer as the writer writes
// most: an optional minus, then at most eight characters, digits with at
// most one point among them, at least one digit. The value is the one
// QxAtof gives (an integer of at most eight digits over a power of ten,
// both exact); false for any other line. buffer has 16 readable bytes.
inline bool ShortDecimalLine(const char* buffer, size_t length, double& value)
{
    // Written without branches on the value's form (its sign, its point):
    // the lines of a project mix them, and a branch on them is a guess.
    const size_t nNegative = buffer[0] == '-' ? 1 : 0;
    const size_t count = length - nNegative;
    if (count - 1 >= 8)
        return false;
    std::uint64_t word = ZivLoadWord(buffer + nNegative);
    const std::uint64_t x = word ^ kEveryByte('.');
    const std::uint64_t points = (x - kEveryByte(1)) & ~x & kEveryByte(0x80) & LowBytes(count);
    const size_t nPoints = points != 0 ? 1 : 0;
    // The point taken out, the digits after it moved down a byte; without
    // a point only the bytes past the line move.
    const size_t at = points != 0 ? static_cast<size_t>(__builtin_ctzll(points)) / 8 : count;
    word = (word & LowBytes(at)) | ((word >> 8) & ~LowBytes(at));
    const size_t nDigits = count - nPoints;
    if (nDigits == 0 || (NonDigits(word) & LowBytes(nDigits)) != 0)
        return false;
    // Over 1 when there is no fraction, which is the integer exactly.
    const double v = static_cast<double>(DigitsValue(word, nDigits)) / kPowersOfTen[nDigits - at];
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    bits ^= static_cast<std::uint64_t>(nNegative) << 63;
    std::memcpy(&value, &bits, sizeof bits);
    return true;
}

// The value lines of reals as the writer writes them: an optional minus, at
// most seven digits, optionally a point and at most seven more, then the
// line's end. p has 32 readable bytes. The value is the one QxAtof gives
// (an integer of at most 14 digits over a power of ten, both exact); false
// for any other line, which QxAtof reads.
inline bool ShortDecimal(const char* p, double& value)
{
    static constexpr std::uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    const bool bNegative = *p == '-';
    p += bNegative ? 1 : 0;
    std::uint64_t mantissa = 0;
    const size_t nInteger = LeadingDigits(p, mantissa);
    if (nInteger == 8)
        return false;
    p += nInteger;
    size_t nFraction = 0;
    if (*p == '.') {
        std::uint64_t fraction = 0;
        nFraction = LeadingDigits(++p, fraction);
        if (nFraction == 8)
            return false;
        p += nFraction;
        mantissa = mantissa * kScales[nFraction] + fraction;
    }
    if (nInteger + nFraction == 0 || *p != '\0')
        return false;
    const double v = static_cast<double>(mantissa) / kPowersOfTen[nFraction];
    value = bNegative ? -v : v;
    return true;
}

} // namespace

namespace {

// The window for a stream of sizeHint bytes (negative: not known): room for
// all of them and one more, so that the first read already finds the end.
size_t WindowSize(long long sizeHint)
{
    constexpr long long kLeast = 256;
    if (sizeHint < 0 || sizeHint >= static_cast<long long>(kZivWindowSize))
        return kZivWindowSize;
    return static_cast<size_t>(std::max(sizeHint + 1, kLeast));
}

} // namespace

ZivInStream::ZivInStream(std::istream& in, ZivRecordContext& context, long long sizeHint)
    : m_in(in), m_nWindowSize(WindowSize(sizeHint)), m_context(context)
{
    m_pWindow = std::make_unique_for_overwrite<char[]>(m_nWindowSize + kZivWindowSlack);
    m_pNext = m_pEnd = m_pWindow.get();
    std::memset(m_pWindow.get(), 0, kZivWindowSlack);
}

bool ZivInStream::Refill()
{
    if (m_bInputEnded)
        return false;
    char* window = m_pWindow.get();
    const size_t kept = static_cast<size_t>(m_pEnd - m_pNext);
    std::memmove(window, m_pNext, kept);
    std::streamsize got = 0;
    std::streambuf* sb = m_in.good() ? m_in.rdbuf() : nullptr;
    if (sb)
        got = sb->sgetn(window + kept, static_cast<std::streamsize>(m_nWindowSize - kept));
    if (got < static_cast<std::streamsize>(m_nWindowSize - kept)) {
        m_bInputEnded = true;
        m_in.setstate(std::ios::eofbit);
    }
    if (got < 0)
        got = 0;
    m_pNext = window;
    m_pEnd = window + kept + got;
    std::memset(window + kept + got, 0, kZivWindowSlack);
    return got > 0;
}

ZivInStream::LineScan ZivInStream::TakeLine(char* dest, size_t maxLength, size_t& length)
{
    // The line is gathered from as many refills as it takes.
    const size_t room = maxLength + 1;
    length = 0;
    bool bAny = false;
    for (;;) {
        if (m_pNext == m_pEnd && !Refill()) {
            if (!bAny)
                return LineScan::End;
            break;
        }
        bAny = true;
        const char* p = m_pNext;
        const size_t count = std::min(static_cast<size_t>(m_pEnd - p), room - length);
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', count));
        if (eol) {
            std::memcpy(dest + length, p, static_cast<size_t>(eol - p));
            length += static_cast<size_t>(eol - p);
            m_pNext = eol + 1;
            break;
        }
        std::memcpy(dest + length, p, count);
        length += count;
        m_pNext = p + count;
        if (length == room) {
            // The room is full: only the line end may follow.
            if (m_pNext == m_pEnd && !Refill())
                break;
            if (*m_pNext != '\n')
                return LineScan::TooLong;
            ++m_pNext;
            break;
        }
    }
    if (length > 0 && dest[length - 1] == '\r')
        --length;
    if (length > maxLength)
        return LineScan::TooLong;
    return LineScan::Read;
}

void ZivInStream::Fail()
{
    m_bFailed = true;
    // Nothing is read past a failure: the bytes ahead are the zeros after
    // the window's end, which no tag line or short line matches.
    m_pNext = m_pEnd;
}

bool ZivInStream::ReadLongLine(char* buffer, int limit)
{
    size_t length = 0;
    // Too long for the buffer: the stream fails and gives empty lines.
    if (m_bFailed || TakeLine(buffer, static_cast<size_t>(limit > 1 ? limit - 1 : 0), length) != LineScan::Read) {
        Fail();
        buffer[0] = '\0';
        return false;
    }
    buffer[length] = '\0';
    return true;
}

[[gnu::always_inline]] inline bool ZivInStream::TakeShortLine(char* buffer, int limit, size_t& length,
                                                             const char*& line)
{
    // Found in two words and stored in one go, the closing zero put into
    // the words first: a value read back from the buffer at once is then
    // read from one store, not pieced together from two.
    const char* p = m_pNext;
    if (m_pEnd - p < 16 || limit < 16)
        return false;
    // Both words are looked at whatever the line's length: a value line
    // of a project is as often seven characters (its LF in the second
    // word) as fewer, and a branch on that is a guess.
    std::uint64_t low = ZivLoadWord(p);
    std::uint64_t high = ZivLoadWord(p + 8);
    const size_t atLow = LineEndInWord(low);
    const size_t at = atLow < 8 ? atLow : 8 + LineEndInWord(high);
    if (at >= 16)
        return false;
    length = at;
    if (at > 0 && p[at - 1] == '\r')
        length = at - 1;
    const std::uint64_t zero = ~(0xFFULL << (8 * (length & 7)));
    low &= length < 8 ? zero : ~0ULL;
    high &= length < 8 ? ~0ULL : zero;
    StoreWord(buffer, low);
    StoreWord(buffer + 8, high);
    m_pNext = p + at + 1;
    line = p;
    return true;
}

[[gnu::always_inline]] inline bool ZivInStream::NextLine(char* buffer, int limit)
{
    m_context.m_FileLineNumber++;
    size_t length = 0;
    const char* line = nullptr;
    return TakeShortLine(buffer, limit, length, line) || ReadLongLine(buffer, limit);
}

bool ZivInStream::ReadLine(char* buffer, int limit)
{
    return NextLine(buffer, limit);
}

bool ZivInStream::TakeWholeLine(std::string& text, size_t bound, bool& bAny)
{
    // Bound plus one: room for the CR of the line end.
    bAny = false;
    for (;;) {
        if (m_pNext == m_pEnd && !Refill())
            break;
        bAny = true;
        const char* p = m_pNext;
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(m_pEnd - p)));
        const char* stop = eol ? eol : m_pEnd;
        if (text.size() + static_cast<size_t>(stop - p) > bound + 1)
            return false;
        text.append(p, stop);
        m_pNext = eol ? eol + 1 : m_pEnd;
        if (eol)
            break;
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text.size() <= bound;
}

bool ZivInStream::ReadWholeLine(std::string& text)
{
    text.clear();
    m_context.m_FileLineNumber++;
    bool bAny = false;
    if (m_bFailed || !TakeWholeLine(text, static_cast<size_t>(kZivMaxEscapedText), bAny) || !bAny) {
        Fail();
        text.clear();
        return false;
    }
    return true;
}

namespace {

// Tags are a few characters: compared in place, without a library call.
inline bool SameText(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace

BOOL ZivInStream::ExpectTagLine(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown)
{
    NextLine(buffer, kZivShortLineLimit);
    if (SameText(buffer, tag) || (longTag && SameText(buffer, longTag)))
        return 1;
    LPCTSTR name = shown ? shown : (longTag ? longTag : tag);
    ZivTagStreamError::ExpectedTag(name, m_context.m_LoadingClass);
    return 0;
}

[[gnu::always_inline]] inline int ZivInStream::IntValue(char* buffer, int limit)
{
    m_context.m_FileLineNumber++;
    size_t length = 0;
    int value = 0;
    const char* line = nullptr;
    if (TakeShortLine(buffer, limit, length, line)) {
        if (ShortInteger(line, length, value))
            return value;
    } else {
        ReadLongLine(buffer, limit);
    }
    return ZivAtoi(buffer);
}

[[gnu::always_inline]] inline double ZivInStream::RealValue(char* buffer, int limit)
{
    m_context.m_FileLineNumber++;
    size_t length = 0;
    double value = 0.0;
    const char* line = nullptr;
    if (TakeShortLine(buffer, limit, length, line)) {
        if (ShortDecimalLine(line, length, value))
            return value;
    } else {
        ReadLongLine(buffer, limit);
    }
    if (limit >= 32 && ShortDecimal(buffer, value))
        return value;
    return QxAtof(buffer);
}

int ZivInStream::ReadInt(char* buffer, int limit)
{
    return IntValue(buffer, limit);
}

double ZivInStream::ReadReal(char* buffer, int limit)
{
    return RealValue(buffer, limit);
}

CString ZivTextFromCodePage(const CString& written, int charSet)
{
    const std::string text =
        WindowsTextToUtf8(std::string_view(written.GetString(), static_cast<size_t>(written.GetLength())), charSet);
    return CString(text.c_str(), static_cast<int>(text.size()));
}

CString ZivInStream::ReadText(char* buffer, int limit)
{
    CString written = ReadTextAsWritten(buffer, limit);
    if (IsValidUtf8(std::string_view(written.GetString(), static_cast<size_t>(written.GetLength()))))
        return written;
    const CString text = ZivTextFromCodePage(written, 0);
    const size_t copied = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(limit > 0 ? limit - 1 : 0));
    std::memcpy(buffer, text.GetString(), copied);
    buffer[copied] = '\0';
    return text;
}

CString ZivInStream::ReadTextAsWritten(char* buffer, int limit)
{
    buffer[0] = '\0';
    m_context.m_FileLineNumber++;
    if (m_bFailed || (m_pNext == m_pEnd && !Refill())) {
        Fail();
        return CString();
    }
    const size_t copyLimit = static_cast<size_t>(limit > 0 ? limit - 1 : 0);
    std::string text;
    bool bAny = false;
    if (*m_pNext != kZivEscapedText) {
        // A plain text line is read whole up to the writer's text limit, so
        // a text never depends on the limit of the record that reads it.
        if (!TakeWholeLine(text, static_cast<size_t>(std::max(limit - 1, kZivTextLimit)), bAny)) {
            Fail();
            return CString();
        }
    } else {
        // The escaped form: the rest of the line after its mark.
        ++m_pNext;
        if (!TakeWholeLine(text, static_cast<size_t>(kZivMaxEscapedText), bAny)) {
            Fail();
            return CString();
        }
        text = ZivUnescapeText(text);
    }
    const size_t copied = std::min(text.size(), copyLimit);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return CString(std::move(text));
}

BOOL ZivInStream::ReadExportClass(char* buffer, int limit, CString& className, CString& baseClass, BOOL& bExport)
{
    if (Version() < 96)
        return 1;
    if (!ExpectTag(buffer, "$cl$"))
        return 0;
    className = ReadText(buffer, limit);
    if (!ExpectTag(buffer, "$bc$"))
        return 0;
    baseClass = ReadText(buffer, limit);
    int flag = 1;
    if (!ReadIntItem(buffer, "$ex$", nullptr, nullptr, flag, 1))
        return 0;
    bExport = flag;
    return 1;
}

BOOL ZivInStream::IntItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown,
                          int& value)
{
    if (!TakeTag(buffer, word) && !ExpectTagLine(buffer, tag, longTag, shown))
        return 0;
    value = IntValue(buffer, kZivShortLineLimit);
    return 1;
}

BOOL ZivInStream::IntItemInRange(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag,
                                 LPCTSTR shown, int& value, int least, int most)
{
    if (!TakeTag(buffer, word) && !ExpectTagLine(buffer, tag, longTag, shown))
        return 0;
    const int v = IntValue(buffer, kZivShortLineLimit);
    if (v < least || v > most) {
        ZivTagStreamError::BadValue(shown ? shown : (longTag ? longTag : tag), m_context.m_LoadingClass);
        return 0;
    }
    value = v;
    return 1;
}

BOOL ZivInStream::CountFits(int count, int held, int most, LPCTSTR tag)
{
    const long long added = static_cast<long long>(count) - held;
    if (count > most || (added > 0 && !m_context.TakeSlots(added))) {
        ZivTagStreamError::BadValue(tag, m_context.m_LoadingClass);
        return 0;
    }
    return 1;
}

BOOL ZivInStream::CoordinateItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag,
                                 LPCTSTR shown, float& value)
{
    if (!TakeTag(buffer, word) && !ExpectTagLine(buffer, tag, longTag, shown))
        return 0;
    const auto v = static_cast<float>(RealValue(buffer, kZivShortLineLimit));
    // Written as the negation so that a value that is no number fails too.
    if (!(std::fabs(v) <= kZivMaxCoordinate)) {
        ZivTagStreamError::BadValue(shown ? shown : (longTag ? longTag : tag), m_context.m_LoadingClass);
        return 0;
    }
    value = v;
    return 1;
}

BOOL ZivInStream::RealItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown,
                           float& value)
{
    if (!TakeTag(buffer, word) && !ExpectTagLine(buffer, tag, longTag, shown))
        return 0;
    value = static_cast<float>(RealValue(buffer, kZivShortLineLimit));
    return 1;
}
