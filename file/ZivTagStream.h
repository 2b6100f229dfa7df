// The syntax of the project file and of every object record: a tag line such
// as "$kf$" followed by a value line, children after a count, no end tag per
// record. Writers end every line with CR LF; readers take a line up to LF and
// drop a CR before it.
//
// ZivOutStream writes items, ZivInStream reads lines. Both carry the record
// context: the document's state while a stream is written or read (file
// version, class being read, line counter, list bases) and the look-ups the
// records make in the document's movie. The document keeps one context and
// answers the look-ups by overriding them.
#pragma once

#include "platform/LineStreamBuf.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CShapeParent;
class CShapeBitmap;

// The version every writer writes.
constexpr int kZivFileVersion = 110;
// The line limit of most record readers: a line holds at most 255 characters.
constexpr int kZivShortLineLimit = 256;
// The limit of tag lines and of most value lines of the reader loop.
constexpr int kZivLineLimit = 512;
// The longest text written as a plain line; a text value line of that many
// characters is read whole whatever the limit its record reads with.
constexpr int kZivTextLimit = 2560;
// The first byte of a text written in the escaped form: a text with a line
// break, one longer than kZivTextLimit or one that begins with this byte.
// Backslash, CR, LF and NUL follow it as "\\", "\r", "\n" and "\0".
constexpr char kZivEscapedText = '\x01';
// The farthest a coordinate read may lie from its origin, in pixels: far
// beyond any stage, and small enough that the export's twips and sums of
// coordinates stay within an int.
constexpr float kZivMaxCoordinate = 1000000.0f;
// The longest escaped text a reader takes (it is bounded by the file too).
constexpr int kZivMaxEscapedText = 64 * 1024 * 1024;

// The name of the class whose record is being read, which the reader's
// messages name. Records set it a few times each, mostly to a literal: a
// name of up to kInline - 1 characters is copied in place (the length of a
// literal known where it is set), a longer one into a string.
class ZivClassName
{
public:
    ZivClassName() { m_inline[0] = '\0'; }
    ZivClassName& operator=(const char* text)
    {
        Set(text ? text : "", text ? std::strlen(text) : 0);
        return *this;
    }
    ZivClassName& operator=(const CString& text)
    {
        Set(text.GetString(), static_cast<size_t>(text.GetLength()));
        return *this;
    }
    LPCTSTR GetString() const { return m_nLength < kInline ? m_inline : m_long.c_str(); }
    operator LPCTSTR() const { return GetString(); }
    bool IsEmpty() const { return m_nLength == 0; }
    void Empty() { Set("", 0); }
    bool operator==(const char* text) const { return text && std::strcmp(GetString(), text) == 0; }
    bool operator==(const CString& text) const { return text.str() == GetString(); }

private:
    static constexpr size_t kInline = 48;
    void Set(const char* text, size_t length)
    {
        if (length < kInline) {
            if (text != m_inline)
                std::memcpy(m_inline, text, length);
            m_inline[length] = '\0';
        } else {
            m_long.assign(text, length);
        }
        m_nLength = length;
    }

    size_t m_nLength = 0;
    char m_inline[kInline];
    std::string m_long;
};

std::ostream& operator<<(std::ostream& out, const ZivClassName& name);

class ZivRecordContext
{
public:
    ZivRecordContext() = default;
    virtual ~ZivRecordContext() = default;

    // Reading state.
    int m_FileVersion = kZivFileVersion;   // version of the stream being read
    ZivClassName m_LoadingClass;           // class whose record is being read
    int m_FileLineNumber = 0;              // lines read so far
    BOOL m_bTagLineRead = 0;               // the dispatcher already read the record's first tag line
    int m_nShapeParentBase = 0;            // added to definition indexes read
    int m_nGlyphHolderBase = 0;
    int m_nSoundBase = 0;
    int m_nBitmapBase = 0;
    int m_nGlyphBase = 0;
    int m_nSymbolGlyphBase = 0;
    int m_nLevelOffset = 0;                // added to every "$level$" value read
    BOOL m_bOldBones = 0;                  // a skeleton of a file older than version 88 was read
    // What the counts of the open under way may still reserve in all, in
    // list entries (each one a record the stream must hold); negative: no
    // open under way, no bound.
    long long m_nSlotBudget = -1;
    // Where the budget grows from while the stream is still being made (a
    // compressed project read as it is expanded): the budget is then that
    // of the bytes known so far. Asked only for a count that does not fit:
    // the entries that the bytes known since add, or with bWait those of
    // the whole stream, once it is known.
    class SlotSource
    {
    public:
        virtual long long MoreSlots(bool bWait) = 0;

    protected:
        ~SlotSource() = default;
    };
    SlotSource* m_pSlotSource = nullptr;
    // Takes n entries from that budget; false, and nothing taken, when they
    // do not fit it (the whole stream's, when it grows).
    bool TakeSlots(long long n);

    // Writing state.
    BOOL m_bSingleShape = 0;               // one shape is written on its own
    BOOL m_bSaveProblem = 0;               // a definition was missing from its list

    // The document has told the user once that the motion path sets the
    // position of an object in its inner key frames.
    BOOL m_bMotionPathMessageShown = 0;

    // Appends a text to the trace file. Without a document the texts are
    // collected in m_strBugReport, one a line.
    virtual void WriteBugReport(const CString& text);
    CString m_strBugReport;

    // Look-ups in the current movie: a project file's (CZivProjectFile) is
    // the movie being edited; a context of its own has no movie: indexes are
    // -1 and entries none.
    // Position of a definition in the movie's definition list (bAllParent
    // set) or in the list of definitions being copied (clear); -1 if absent.
    virtual int GetShapeParentIndex(CShapeParent* pParent, BOOL bAllParent);
    // Definition i of the movie's definition list (the base already added),
    // or none when i is out of range.
    virtual CShapeParent* GetShapeParent(int index);
    // Whether the definition is one of the movie's definitions.
    virtual BOOL IsMovieShapeParent(CShapeParent* pParent);
    // Position of a bitmap in the movie's bitmap list (bAllParent set) or in
    // its second bitmap list (clear); -1 if absent.
    virtual int GetBitmapIndex(CShapeBitmap* pBitmap, BOOL bAllParent);
    // Bitmap i of the movie's bitmap list, or none when out of range.
    virtual CShapeBitmap* GetBitmap(int index);
};

// The record context of a project file (null for none): the reading and
// writing state of the project's own files.
class CZivProjectFile;
ZivRecordContext* QxRecordContextOf(CZivProjectFile* pFile);

// Writes items: a tag line, then for most tags one value line.
class ZivOutStream
{
public:
    ZivOutStream(std::ostream& out, ZivRecordContext& context);

    ZivRecordContext& Context() const { return m_context; }
    std::ostream& Stream() const { return m_out; }
    // False once the underlying stream has failed.
    bool Good() const;

    // A tag line (or any line of its own).
    ZivOutStream& Line(LPCTSTR text);
    // A value line in each value form.
    ZivOutStream& Value(int value);
    ZivOutStream& Value(COLORREF value);   // unsigned 32-bit: colours
    ZivOutStream& Value(double value);     // six significant digits, general notation
    // A text: one line as it stands when it fits (at most 2,560 characters,
    // no line break), else in the escaped form, so every text reads back.
    ZivOutStream& Value(LPCTSTR text);
    ZivOutStream& Value(const CString& text);
    // A tag line followed by its value line.
    template <typename T>
    ZivOutStream& Item(LPCTSTR tag, T value);
    // Items of numbers one after the other, tag and value after tag and
    // value ("$p$", 3, "$x$", 1.5): the bytes of Item for each in turn, put
    // into the buffer in one go where it has room for them all, as a
    // record's many short lines are written. Items(tag line, items...)
    // begins with a tag line of its own.
    template <typename... TagsAndValues>
    ZivOutStream& Items(TagsAndValues... items);
    template <typename... TagsAndValues>
    ZivOutStream& LineAndItems(LPCTSTR line, TagsAndValues... items);
    // The room of a record that writes a run of lines itself (an outline's
    // vertices): the stream's buffer from its next byte up to its end, when
    // the lines go straight into it (else none, both null). The record
    // writes them with ZivValueLine's writers while the room lasts, then
    // takes what it wrote with Advance, before any other item is written.
    struct LineRoom
    {
        char* p = nullptr;
        char* end = nullptr;
    };
    LineRoom Lines() const;
    void Advance(char* end) const { m_pLines->Advance(end); }

private:
    // The lines go straight into the stream's buffer when it takes them so
    // (a CLineStreamBuf with room left), else through the stream. A tag of
    // up to six characters comes as its line's word (ZivTagWord), made
    // where a literal tag is named.
    char* Room(std::ptrdiff_t count) const;
    ZivOutStream& PutTag(std::uint64_t tag, unsigned tagLength);
    ZivOutStream& PutLine(LPCTSTR text);
    ZivOutStream& TagValue(std::uint64_t tag, unsigned tagLength, int value);
    ZivOutStream& TagValue(std::uint64_t tag, unsigned tagLength, COLORREF value);
    ZivOutStream& TagValue(std::uint64_t tag, unsigned tagLength, double value);
    ZivOutStream& TagValue(std::uint64_t tag, unsigned tagLength, LPCTSTR text);
    ZivOutStream& TagValue(std::uint64_t tag, unsigned tagLength, const CString& text);
    // The items' bytes through the stream, for a buffer without their room.
    ZivOutStream& PutBytes(const char* bytes, std::ptrdiff_t count);
    // Items of numbers written from p on; the end of the last.
    static char* PutItems(char* p) { return p; }
    template <typename T, typename... Rest>
    static char* PutItems(char* p, LPCTSTR tag, T value, Rest... rest);
    template <typename T, typename... Rest>
    static bool ShortTags(LPCTSTR tag, T value, Rest... rest);
    static bool ShortTags() { return true; }
    template <typename T, typename... Rest>
    ZivOutStream& EachItem(LPCTSTR tag, T value, Rest... rest);
    ZivOutStream& EachItem() { return *this; }

    std::ostream& m_out;
    ZivRecordContext& m_context;
    CLineStreamBuf* m_pLines = nullptr;
};

// A tag line as the writer writes it (the tag, CR, LF) in one word, its
// first byte lowest: a tag line is checked with one comparison of the
// bytes ahead. Tags of more than six characters have no word (mask 0) and
// are compared as texts. Made where a literal tag is named, it is made
// while compiling.
struct ZivTagWord
{
    std::uint64_t bits = 0;
    std::uint64_t mask = 0;
    std::uint32_t length = 0;
};

[[gnu::always_inline]] constexpr ZivTagWord ZivMakeTagWord(const char* tag)
{
    // Written out byte by byte, so that a literal's bytes fold.
    ZivTagWord word;
    if (tag == nullptr)
        return word;
    const auto at = [tag](std::uint64_t before, int i) -> std::uint64_t {
        return before != 0 ? static_cast<unsigned char>(tag[i]) : 0;
    };
    const std::uint64_t c0 = static_cast<unsigned char>(tag[0]);
    const std::uint64_t c1 = at(c0, 1), c2 = at(c1, 2), c3 = at(c2, 3), c4 = at(c3, 4), c5 = at(c4, 5);
    if (at(c5, 6) != 0)
        return word;
    const std::uint32_t n = (c0 != 0) + (c1 != 0) + (c2 != 0) + (c3 != 0) + (c4 != 0) + (c5 != 0);
    word.bits = c0 | c1 << 8 | c2 << 16 | c3 << 24 | c4 << 32 | c5 << 40
                | static_cast<std::uint64_t>('\r') << (8 * n) | static_cast<std::uint64_t>('\n') << (8 * (n + 1));
    word.mask = n + 2 == 8 ? ~0ULL : (1ULL << (8 * (n + 2))) - 1;
    word.length = n;
    return word;
}

// The eight bytes at p as one word, the first byte lowest.
[[gnu::always_inline]] inline std::uint64_t ZivLoadWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// ZivOutStream's lines and items, where the tags are named: a literal
// tag's word is made while compiling.
[[gnu::always_inline]] inline ZivOutStream& ZivOutStream::Line(LPCTSTR text)
{
    const ZivTagWord word = ZivMakeTagWord(text);
    return word.mask != 0 ? PutTag(word.bits, word.length) : PutLine(text);
}

template <typename T>
[[gnu::always_inline]] inline ZivOutStream& ZivOutStream::Item(LPCTSTR tag, T value)
{
    const ZivTagWord word = ZivMakeTagWord(tag);
    if (word.mask == 0) {
        PutLine(tag);
        return Value(value);
    }
    return TagValue(word.bits, word.length, value);
}

// The value lines of numbers as the writer writes them, each with its line
// end, from p on; the end of the line. The room each takes at most.
namespace ZivValueLine {
// The texts of the reals a thread wrote lately, by the value's bits: the
// key frames of a project repeat most of their coordinates (a shape moved
// keeps its outline's), and copying a number's text costs a third of
// making it again. A table of its own for each thread that writes (48 KB,
// made the first time), one entry for each value where its bits put it,
// the latest written there.
struct RealText
{
    std::uint64_t bits;
    char text[15];
    std::uint8_t length;   // 0: no text yet
};
constexpr int kRealTextBits = 11;
extern constinit thread_local RealText* t_pRealTexts;
[[gnu::always_inline]] inline std::size_t RealTextSlot(std::uint64_t bits)
{
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kRealTextBits));
}
// A real's text not found in the table: made, and kept there (in entry,
// its place by its bits, when the table was looked in).
char* NewReal(char* p, double value);
char* NewReal(char* p, double value, std::uint64_t bits, RealText& entry);
// A real in the general notation with six significant digits, as
// ZivOutStream::Value writes it; up to 16 bytes are written whatever its
// length.
[[gnu::always_inline]] inline char* Real(char* p, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    if (RealText* table = t_pRealTexts) {
        RealText& entry = table[RealTextSlot(bits)];
        if (entry.bits == bits && entry.length != 0) {
            std::memcpy(p, entry.text, 16);
            return p + entry.length;
        }
        return NewReal(p, value, bits, entry);
    }
    return NewReal(p, value);
}
[[gnu::always_inline]] inline char* End(char* p)
{
    p[0] = '\r';
    p[1] = '\n';
    return p + 2;
}
// The digits of the whole numbers below 100, two by two.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324"
                                      "25262728293031323334353637383940414243444546474849"
                                      "50515253545556575859606162636465666768697071727374"
                                      "75767778798081828384858687888990919293949596979899";
// An int's digits as std::to_chars writes them: most ints of a project
// (the vertices' definition indexes, flags, counts) are below 100, and go
// as two bytes from the table (one of them the digit alone); up to 11
// bytes are written.
[[gnu::always_inline]] inline char* Int(char* p, int value)
{
    if (static_cast<unsigned>(value) < 100) {
        const bool bTwo = value >= 10;
        std::memcpy(p, kDigitPairs + 2 * value + !bTwo, 2);
        return p + 1 + bTwo;
    }
    return std::to_chars(p, p + 11, value).ptr;
}
[[gnu::always_inline]] inline char* Put(char* p, int value) { return End(Int(p, value)); }
[[gnu::always_inline]] inline char* Put(char* p, COLORREF value)
{
    return End(std::to_chars(p, p + 24, static_cast<unsigned long>(value)).ptr);
}
[[gnu::always_inline]] inline char* Put(char* p, double value) { return End(Real(p, value)); }
constexpr std::ptrdiff_t Room(int) { return 11 + 2; }
constexpr std::ptrdiff_t Room(COLORREF) { return 24 + 2; }
constexpr std::ptrdiff_t Room(double) { return 32 + 2; }
// A tag line stored as its word: eight bytes, of which the line takes its
// length and CR LF.
constexpr std::ptrdiff_t kTagRoom = 8;
inline char* PutTag(char* p, const ZivTagWord& word)
{
    std::uint64_t bits = word.bits;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    bits = __builtin_bswap64(bits);
#endif
    std::memcpy(p, &bits, 8);
    return p + word.length + 2;
}
// The most the items take: a tag and a value line each.
template <typename... TagsAndValues>
struct ItemsRoom;
template <>
struct ItemsRoom<>
{
    static constexpr std::ptrdiff_t value = 0;
};
template <typename T, typename... Rest>
struct ItemsRoom<LPCTSTR, T, Rest...>
{
    static constexpr std::ptrdiff_t value = kTagRoom + Room(T{}) + ItemsRoom<Rest...>::value;
};
} // namespace ZivValueLine

template <typename T, typename... Rest>
[[gnu::always_inline]] inline char* ZivOutStream::PutItems(char* p, LPCTSTR tag, T value, Rest... rest)
{
    p = ZivValueLine::Put(ZivValueLine::PutTag(p, ZivMakeTagWord(tag)), value);
    return PutItems(p, rest...);
}

template <typename T, typename... Rest>
[[gnu::always_inline]] inline bool ZivOutStream::ShortTags(LPCTSTR tag, T, Rest... rest)
{
    return ZivMakeTagWord(tag).mask != 0 && ShortTags(rest...);
}

template <typename T, typename... Rest>
[[gnu::always_inline]] inline ZivOutStream& ZivOutStream::EachItem(LPCTSTR tag, T value, Rest... rest)
{
    return Item(tag, value).EachItem(rest...);
}

template <typename... TagsAndValues>
[[gnu::always_inline]] inline ZivOutStream& ZivOutStream::Items(TagsAndValues... items)
{
    constexpr std::ptrdiff_t room = ZivValueLine::ItemsRoom<TagsAndValues...>::value;
    if (!ShortTags(items...))
        return EachItem(items...);
    if (char* p = Room(room)) {
        m_pLines->Advance(PutItems(p, items...));
        return *this;
    }
    char bytes[room];
    return PutBytes(bytes, PutItems(bytes, items...) - bytes);
}

template <typename... TagsAndValues>
[[gnu::always_inline]] inline ZivOutStream& ZivOutStream::LineAndItems(LPCTSTR line, TagsAndValues... items)
{
    constexpr std::ptrdiff_t room = ZivValueLine::kTagRoom + ZivValueLine::ItemsRoom<TagsAndValues...>::value;
    const ZivTagWord word = ZivMakeTagWord(line);
    if (word.mask == 0 || !ShortTags(items...))
        return Line(line).EachItem(items...);
    if (char* p = Room(room)) {
        m_pLines->Advance(PutItems(ZivValueLine::PutTag(p, word), items...));
        return *this;
    }
    char bytes[room];
    return PutBytes(bytes, PutItems(ZivValueLine::PutTag(bytes, word), items...) - bytes);
}

// Reads lines. Every line read adds one to the context's line counter.
class ZivInStream
{
public:
    // sizeHint: the count of bytes the stream holds, when known; the window
    // of bytes read ahead is no larger than it needs to be for them.
    ZivInStream(std::istream& in, ZivRecordContext& context, long long sizeHint = -1);

    ZivRecordContext& Context() const { return m_context; }
    int Version() const { return m_context.m_FileVersion; }

    // Reads one line into buffer (at most limit - 1 characters, a CR before
    // the line end dropped). A longer line fails the stream; every read of a
    // failed stream gives an empty line. Returns false when no line was read.
    bool ReadLine(char* buffer, int limit = kZivShortLineLimit);
    bool Failed() const { return m_bFailed; }
    // Reads one line whatever its length (up to kZivMaxEscapedText), a CR
    // before the line end dropped: the lines of script texts, which are
    // written as they stand. False at the end of the input or past the
    // bound, which fails the stream.
    bool ReadWholeLine(std::string& text);

    // Reads a tag line and compares it with tag and, when given, its long
    // form. On a mismatch shows "expected <shown> in <loading class>" and
    // answers FALSE; shown is the long form when given, else the tag, unless
    // named explicitly. The buffer (at least kZivShortLineLimit bytes) gets
    // the line.
    BOOL ExpectTag(char* buffer, LPCTSTR tag, LPCTSTR longTag = nullptr, LPCTSTR shown = nullptr)
    {
        return TakeTag(buffer, ZivMakeTagWord(tag)) || ExpectTagLine(buffer, tag, longTag, shown);
    }
    // Reads a value line: an integer (atoi), a real (atof) or a text.
    int ReadInt(char* buffer, int limit = kZivShortLineLimit);
    double ReadReal(char* buffer, int limit = kZivShortLineLimit);
    // A text value: a plain line of up to 2,560 characters whatever the
    // limit, or an escaped text of any length; buffer gets what fits of it.
    // A project written on Windows holds its texts in the Windows code page:
    // a text that is not valid UTF-8 is converted from code page 1252.
    CString ReadText(char* buffer, int limit = kZivShortLineLimit);
    // The same text as it stands in the file, for a text in the code page of
    // a font's character set, which its record names only later
    // (WindowsTextToUtf8 converts it then).
    CString ReadTextAsWritten(char* buffer, int limit = kZivShortLineLimit);
    // A tag and its integer value; with checkFlag a value other than 0 or 1
    // shows "bad value for <tag> in <class>". FALSE on any failure.
    BOOL ReadIntItem(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, int& value, BOOL checkFlag = 0)
    {
        // The flag's check where it is asked for (checkFlag is mostly a
        // literal): a plain value has no range to check.
        return checkFlag ? IntItemInRange(buffer, ZivMakeTagWord(tag), tag, longTag, shown, value, 0, 1)
                         : IntItem(buffer, ZivMakeTagWord(tag), tag, longTag, shown, value);
    }
    BOOL ReadRealItem(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, float& value)
    {
        return RealItem(buffer, ZivMakeTagWord(tag), tag, longTag, shown, value);
    }
    // The same with a range: a value outside least..most shows "bad value
    // for <tag> in <class>" and answers FALSE, the value left as it was.
    BOOL ReadIntItem(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, int& value, int least, int most)
    {
        return IntItemInRange(buffer, ZivMakeTagWord(tag), tag, longTag, shown, value, least, most);
    }
    // A coordinate: a real within kZivMaxCoordinate of 0 (a value beyond,
    // or no number at all, is refused the same way).
    BOOL ReadCoordinateItem(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, float& value)
    {
        return CoordinateItem(buffer, ZivMakeTagWord(tag), tag, longTag, shown, value);
    }
    // A count read for a list that holds `held` entries: above most, or
    // adding more entries than the open's budget has left, it shows "bad
    // value for <tag> in <class>" and answers FALSE; else the entries it
    // adds are taken from the budget.
    BOOL CountFits(int count, int held, int most, LPCTSTR tag);
    // The ActionScript 3 linkage that asset records carry from version 96:
    // "$cl$" class, "$bc$" base class, "$ex$" include-in-export flag. Older
    // files have none and leave the values as they are.
    BOOL ReadExportClass(char* buffer, int limit, CString& className, CString& baseClass, BOOL& bExport);

private:
    enum class LineScan { Read, End, TooLong };
    // The tag line ahead when it is the tag as the writer writes it: taken
    // into buffer (the line closed with a zero) and counted. False, nothing
    // read, for any other line or a failed stream. Bytes past the window's
    // end are zero, which no tag line holds, so no bound is checked; a
    // failed stream has nothing ahead but those (Fail).
    [[gnu::always_inline]] bool TakeTag(char* buffer, const ZivTagWord& tag)
    {
        const char* p = m_pNext;
        if (tag.mask == 0 || (ZivLoadWord(p) & tag.mask) != tag.bits)
            return false;
        std::memcpy(buffer, p, 8);
        buffer[tag.length] = '\0';
        m_pNext = p + tag.length + 2;
        m_context.m_FileLineNumber++;
        return true;
    }
    // ExpectTag for every line TakeTag does not take.
    BOOL ExpectTagLine(char* buffer, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown);
    // The items: the tag line (its word made where the tag is named), then
    // the value line.
    BOOL IntItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, int& value);
    BOOL IntItemInRange(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown,
                        int& value, int least, int most);
    BOOL RealItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown, float& value);
    BOOL CoordinateItem(char* buffer, const ZivTagWord& word, LPCTSTR tag, LPCTSTR longTag, LPCTSTR shown,
                        float& value);
    // The value readers of ReadInt and ReadReal, for the items too.
    int IntValue(char* buffer, int limit);
    double RealValue(char* buffer, int limit);
    // ReadLine itself: the short lines that make most of a project are
    // taken straight from the window, the others through ReadLongLine.
    bool NextLine(char* buffer, int limit);
    // The short lines of NextLine: a line of at most fifteen bytes with its
    // line end, whole in the window, with a limit of 16 or more, copied to
    // buffer (sixteen bytes, the line closed with a zero); length gets its
    // count of characters and line where it stands in the window (sixteen
    // readable bytes), from which its value is read. False, nothing read,
    // for every other line and on a failed stream (nothing is ahead). The
    // line is not counted.
    bool TakeShortLine(char* buffer, int limit, size_t& length, const char*& line);
    bool ReadLongLine(char* buffer, int limit);
    // Reads one line of at most maxLength characters into dest, which has
    // room for maxLength + 1; length gets its count of characters. A CR that
    // ends the line (before LF or at the end of the input) is the line end,
    // not a character. End: nothing was left to read; TooLong: the line
    // holds more than maxLength characters.
    LineScan TakeLine(char* dest, size_t maxLength, size_t& length);
    // Appends the rest of the line (up to LF or the end of the input, a CR
    // before the line end dropped) to text; false when it holds more than
    // bound characters. bAny: the input had a byte left.
    bool TakeWholeLine(std::string& text, size_t bound, bool& bAny);
    // Moves the bytes not read yet to the front of the window and reads more
    // from the stream behind them; false when the stream gave none.
    bool Refill();
    // Fails the stream: every later read gives an empty line.
    void Fail();

    std::istream& m_in;
    // The bytes read ahead from the stream: lines are found and copied where
    // they stand, in large reads of the stream instead of a call per line.
    // kZivWindowSlack bytes after the end of what was read stay zero, so that
    // a line end is searched eight bytes at a time.
    std::unique_ptr<char[]> m_pWindow;
    size_t m_nWindowSize = 0;        // the bytes it holds, without the zeros after them
    const char* m_pNext = nullptr;   // the first byte not read yet
    const char* m_pEnd = nullptr;    // the end of the bytes read ahead
    bool m_bInputEnded = false;      // the stream has nothing more
    ZivRecordContext& m_context;
    bool m_bFailed = false;
};

// The error convention of record readers: message boxes with OK.
namespace ZivTagStreamError {
// "expected <tag> in <class>"
void ExpectedTag(LPCTSTR tag, LPCTSTR className);
// "bad value for <tag> in <class>"
void BadValue(LPCTSTR tag, LPCTSTR className);
} // namespace ZivTagStreamError

// A text read as written (ZivInStream::ReadTextAsWritten) in the code page of
// the character set, as ReadText takes one: valid UTF-8 stays as it is.
CString ZivTextFromCodePage(const CString& written, int charSet);

// The C library's text-to-integer conversion of a value line.
int ZivAtoi(LPCTSTR text);

// The escaped form of a text (see kZivEscapedText), and back; Unescape
// takes the line without its mark.
std::string ZivEscapeText(const std::string& text);
std::string ZivUnescapeText(const std::string& line);
// Whether a text must be written in the escaped form.
bool ZivTextNeedsEscape(const char* text, size_t length);
