// The record syntax: value forms written, lines read with their limits,
// tag checks and the messages of the error convention.
#include "file/ZivTagStream.h"
#include "platform/MultiByte.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using qxtest::Messages;

namespace {

std::string Written(void (*write)(ZivOutStream&))
{
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    write(out);
    return text.str();
}

TEST(ZivTagStreamTest, ValueFormsAreWrittenOneALineWithCrLf)
{
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Item("$n$", -42); }), "$n$\r\n-42\r\n");
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Value(static_cast<COLORREF>(0xFFFFFF)); }), "16777215\r\n");
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Value(3.0); }), "3\r\n");
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Value(static_cast<double>(123.4567f)); }), "123.457\r\n");
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Value(-0.5); }), "-0.5\r\n");
    EXPECT_EQ(Written([](ZivOutStream& o) { o.Value(""); }), "\r\n");
}

// Every real is written in the general notation with six significant
// digits, whole numbers as much as fractions: the edges of the whole
// numbers written as integers, negative zero, and values on either side.
TEST(ZivTagStreamTest, RealsAreWrittenWithSixSignificantDigitsWholeOrNot)
{
    const auto general = [](double value) {
        char digits[40];
        const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
        return std::string(digits, result.ptr) + "\r\n";
    };
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 999999.0, -999999.0, 1e6, -1e6, 999999.5, -999999.5,
                                  1234567.0, 2147483648.0, -2147483649.0, 1e300, 0.5, 1e-7, 123456.5, 65535.0,
                                  std::nan(""), HUGE_VAL, -HUGE_VAL, 0.1, -0.1, 1.0 / 3, -1.0 / 3, 2.0 / 3,
                                  static_cast<double>(1.0f / 3), 99999.95, 99999.949999, 0.00099999949,
                                  0.0009999995, 0.001, 0.0001, 9.99999e-5, 5e-324, 2.2250738585072014e-308,
                                  4294967296.0, 1e15, 123456789.0, 0.000123456789};
    for (double v = -1000017.0; v <= 1000017.0; v += 997.0)
        values.push_back(v);
    // Fractions of every decade, on and around the edges of the six digits
    // and their ties: the decades' edges, halves of the last digit, the
    // model's floats, and random ones of every magnitude.
    for (double decade = 1e-5; decade < 1e7; decade *= 10)
        for (double v : {decade, decade * 0.9999995, decade * 9.999995, decade * 1.000005, decade * 1.5,
                         decade * 0.15, decade * 2.5000005, decade * 9.9999949, decade * 9.9999951})
            values.insert(values.end(), {v, -v, std::nextafter(v, 0.0), std::nextafter(v, 1e300),
                                         static_cast<double>(static_cast<float>(v))});
    // Six digits that end in zeros from every place on (in the last three
    // digits, across the middle, all but the first), at every place of the
    // point, with either sign: the longest and shortest texts of a decade.
    for (const double digits : {123456.0, 123450.0, 123400.0, 123000.0, 120000.0, 100000.0, 100001.0, 100010.0,
                                100100.0, 101000.0, 999999.0, 909090.0})
        for (double scale = 1e-8; scale < 1.0; scale *= 10)
            for (const double v : {digits * scale, -digits * scale})
                values.insert(values.end(), {v, static_cast<double>(static_cast<float>(v))});
    std::mt19937_64 random(11);
    for (int i = 0; i < 200000; ++i) {
        const double v = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                    std::uniform_int_distribution<int>(-14, 20)(random));
        values.push_back(i % 2 ? v : static_cast<double>(static_cast<float>(v)));
    }
    for (const double value : values) {
        std::ostringstream text;
        ZivRecordContext context;
        ZivOutStream(text, context).Value(value);
        EXPECT_EQ(text.str(), general(value)) << value;
    }
}

// Every int is written as its digits, whatever form writes it: the ints
// below 100 that most value lines hold, the edges of their one and two
// digits, and the longest ints.
TEST(ZivTagStreamTest, IntegersAreWrittenAsTheirDigitsInEveryForm)
{
    std::vector<int> values = {-2147483647 - 1, 2147483647, -1000000, 999999, 1000, 999, 101, 100};
    for (int v = -120; v <= 120; ++v)
        values.push_back(v);
    for (const int value : values) {
        char digits[16];
        const std::string line(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        std::ostringstream text;
        ZivRecordContext context;
        ZivOutStream out(text, context);
        out.Value(value).Item("$n$", value).Items("$p$", value, "$x$", 1.5).LineAndItems("$pl$", "$p$", value);
        EXPECT_EQ(text.str(), line + "\r\n$n$\r\n" + line + "\r\n$p$\r\n" + line + "\r\n$x$\r\n1.5\r\n$pl$\r\n$p$\r\n" + line + "\r\n")
            << value;
    }
}

// A real written again comes out as it did the first time, whether its
// text is taken from the thread's table of texts written lately or made
// again: reals that share the table's entry written in turns (each one
// pushing the other out), values next to them in their last bit, and the
// items' path beside the value lines', on one thread and on another.
TEST(ZivTagStreamTest, RealsWrittenAgainComeOutTheSame)
{
    const auto general = [](double value) {
        char digits[40];
        const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
        return std::string(digits, result.ptr);
    };
    std::vector<double> values = {0.0, -0.0, 70.0, 69.4443f, -5.16434f, 1e-7, 123456.5, 1e300, std::nan(""), 0.5};
    std::mt19937_64 random(17);
    for (int i = 0; i < 600; ++i)
        values.push_back(static_cast<float>(std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                                       std::uniform_int_distribution<int>(-12, 18)(random))));
    // Pairs of values of one entry of the table.
    std::vector<double> shared;
    for (size_t i = 0; i < values.size() && shared.size() < 40; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &values[i], 8);
        for (double other = values[i] + 1.0; other < values[i] + 1e5; other += 0.25) {
            std::uint64_t otherBits;
            std::memcpy(&otherBits, &other, 8);
            if (ZivValueLine::RealTextSlot(otherBits) == ZivValueLine::RealTextSlot(bits)) {
                shared.insert(shared.end(), {values[i], other, values[i], other});
                break;
            }
        }
    }
    ASSERT_GE(shared.size(), 40u);
    values.insert(values.end(), shared.begin(), shared.end());
    for (size_t i = 0, n = values.size(); i < n; ++i)
        values.push_back(std::nextafter(values[i], 1e300));
    const auto writeAll = [&values]() {
        std::ostringstream text;
        ZivRecordContext context;
        ZivOutStream out(text, context);
        for (int round = 0; round < 3; ++round)
            for (const double value : values)
                out.Value(value).Items("$x$", value, "$y$", value);
        return text.str();
    };
    std::string expected;
    for (int round = 0; round < 3; ++round)
        for (const double value : values) {
            const std::string line = general(value) + "\r\n";
            expected += line + "$x$\r\n" + line + "$y$\r\n" + line;
        }
    EXPECT_EQ(writeAll(), expected);
    std::string onOther;
    std::thread other([&] { onOther = writeAll(); });
    other.join();
    EXPECT_EQ(onOther, expected);
}

// A buffer like those of the project's files (lines may be put in place),
// of a given room, that hands every full buffer on to a text; it fails once
// that text would pass failAfter bytes.
class RoomLineBuf : public CLineStreamBuf
{
public:
    explicit RoomLineBuf(size_t room, size_t failAfter = std::string::npos) : m_buffer(room), m_failAfter(failAfter)
    {
        Reset();
    }
    std::string text;

protected:
    int_type overflow(int_type ch) override
    {
        if (!Hand())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            if (m_buffer.empty())
                text += traits_type::to_char_type(ch);
            else
                *pptr() = traits_type::to_char_type(ch), pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return Hand() ? 0 : -1; }

private:
    bool Hand()
    {
        if (text.size() + static_cast<size_t>(pptr() - pbase()) > m_failAfter)
            return false;
        text.append(pbase(), pptr());
        Reset();
        return true;
    }
    void Reset() { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }

    std::vector<char> m_buffer;
    size_t m_failAfter;
};

// Every form of line, tags of up to six characters (written from their
// word) and longer ones, values that fit a buffer's end and texts that do
// not; written a few times over, so that each form meets the end of the
// buffer at every place.
void WriteEveryForm(ZivOutStream& o)
{
    const std::string runtimeTag = "$kf$";
    const std::string longLine(40, 'l');
    for (int round = 0; round < 3; ++round) {
        o.Item("$n$", -42).Item("$bsx$", 1.5).Item("$bgc$", static_cast<COLORREF>(0xFFFFFFFF));
        o.Item("$abcd$", round).Item("$longer$", 123456.789).Item("$t$", "text").Item("$esc$", CString("two\nlines"));
        o.Item("$f$", static_cast<double>(-0.0f)).Item("$b$", round == 1).Item("$fl$", 2.25f);
        o.Item(runtimeTag.c_str(), 7).Item(longLine.c_str(), CString(longLine));
        o.Line("$kf$").Line(longLine.c_str()).Line(nullptr).Line("").Line("$abcdef$");
        o.Value(-2147483647 - 1).Value(1e300).Value(-0.0).Value(static_cast<COLORREF>(0));
        o.Value(CString(std::string(3000, 'x'))).Value(static_cast<LPCTSTR>(nullptr)).Value(CString(longLine));
        o.LineAndItems("$ps$", "$p$", round, "$x$", 69.3444, "$y$", -1e300, "$xc$", static_cast<double>(5.16434f),
                       "$yc$", -0.0);
        o.Items("$bc$", static_cast<COLORREF>(0xFFFFFFFF), "$fc$", round == 1, "$rx$", 2.25f);
        o.Items("$longer$", -2147483647 - 1, "$x$", 1e-7).LineAndItems("$longer$", "$p$", 3);
    }
}

// Items written together are the bytes of each item written in turn,
// whatever their tags (a long one goes item by item) and value forms.
TEST(ZivTagStreamTest, ItemsWrittenTogetherAreTheBytesOfEachItem)
{
    struct Case
    {
        const char* name;
        void (*together)(ZivOutStream&);
        void (*apart)(ZivOutStream&);
    };
    const Case cases[] = {
        {"vertex", [](ZivOutStream& o) { o.LineAndItems("$pl$", "$p$", 12, "$x$", 63.4567, "$y$", -0.001); },
         [](ZivOutStream& o) { o.Line("$pl$").Item("$p$", 12).Item("$x$", 63.4567).Item("$y$", -0.001); }},
        {"every number form",
         [](ZivOutStream& o) {
             o.Items("$n$", -2147483647 - 1, "$c$", static_cast<COLORREF>(0xFFFFFFFF), "$r$", 1e300, "$z$", -0.0,
                     "$w$", 999999.0, "$f$", 0.1f, "$b$", true);
         },
         [](ZivOutStream& o) {
             o.Item("$n$", -2147483647 - 1).Item("$c$", static_cast<COLORREF>(0xFFFFFFFF)).Item("$r$", 1e300);
             o.Item("$z$", -0.0).Item("$w$", 999999.0).Item("$f$", 0.1f).Item("$b$", true);
         }},
        {"long tag", [](ZivOutStream& o) { o.Items("$x$", 1.5, "$abcdefg$", 7); },
         [](ZivOutStream& o) { o.Item("$x$", 1.5).Item("$abcdefg$", 7); }},
        {"long tag line", [](ZivOutStream& o) { o.LineAndItems("$abcdefg$", "$x$", 1.5); },
         [](ZivOutStream& o) { o.Line("$abcdefg$").Item("$x$", 1.5); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.together), Written(c.apart)) << c.name;
        EXPECT_NE(Written(c.together), "") << c.name;
    }
}

// Lines put straight into a file's buffer are the bytes the stream would
// have been given, whatever room the buffer has left; a buffer that fails
// fails the stream, and what it took is the start of the project.
TEST(ZivTagStreamTest, LinesPutInTheBufferAreTheBytesOfTheStream)
{
    std::ostringstream reference;
    ZivRecordContext context;
    {
        ZivOutStream out(reference, context);
        WriteEveryForm(out);
    }
    const std::string expected = reference.str();
    std::vector<size_t> rooms;
    for (size_t room = 0; room <= 80; ++room)
        rooms.push_back(room);
    rooms.push_back(4096);
    for (const size_t room : rooms) {
        RoomLineBuf buffer(room);
        std::ostream stream(&buffer);
        ZivOutStream out(stream, context);
        WriteEveryForm(out);
        stream.flush();
        EXPECT_TRUE(out.Good()) << room;
        EXPECT_EQ(buffer.text, expected) << room;
    }
    for (const size_t failAfter : {size_t{0}, size_t{9}, expected.size() / 2, expected.size() - 1}) {
        RoomLineBuf buffer(32, failAfter);
        std::ostream stream(&buffer);
        ZivOutStream out(stream, context);
        WriteEveryForm(out);
        stream.flush();
        EXPECT_FALSE(out.Good()) << failAfter;
        EXPECT_EQ(buffer.text, expected.substr(0, buffer.text.size())) << failAfter;
    }
}

TEST(ZivTagStreamTest, EveryTextReadsBackWhateverItsLengthOrLineBreaks)
{
    // A text that fits a line is written as it stands; longer texts, texts
    // with line breaks and texts that begin with the escape mark take the
    // escaped form. Each reads back whole, also through a 256-byte buffer.
    const std::string fits(2560, 'a');
    struct Case { std::string text; bool plain; };
    const Case cases[] = {
        {fits, true},
        {std::string(2561, 'b'), false},
        {std::string(100000, 'c'), false},
        {"two\r\nlines\nand\rmore", false},
        {"back\\slash \\n stays", true},
        {std::string(1, kZivEscapedText) + "mark", false},
        {"", true},
    };
    std::ostringstream text;
    ZivRecordContext context;
    ZivOutStream out(text, context);
    for (const Case& c : cases) {
        const size_t before = text.str().size();
        out.Value(CString(c.text));
        const std::string written = text.str().substr(before);
        EXPECT_EQ(written == c.text + "\r\n", c.plain) << c.text.substr(0, 20);
    }
    EXPECT_EQ(Messages().Count(), 0u);

    std::istringstream in(text.str() + "$next$\r\n");
    ZivInStream reader(in, context);
    char line[256];
    for (const Case& c : cases)
        EXPECT_EQ(std::string(reader.ReadText(line, 256).str()), c.text) << c.text.substr(0, 20);
    EXPECT_TRUE(reader.ExpectTag(line, "$next$"));
}

TEST(ZivTagStreamTest, TextsReadBackWhereverTheirSpecialBytesStand)
{
    // Texts are scanned several bytes at a time: each byte that matters
    // (a line break, NUL, backslash, a byte that is no UTF-8, a UTF-8
    // sequence) is put at every place of texts of up to 24 characters,
    // alone and after an "é" in UTF-8. Line breaks and NUL take the escaped
    // form; a text that is no UTF-8 reads as code page 1252 (the "é" as two
    // characters).
    struct Case { std::string inserted; bool plain; std::string read; std::string readBefore; };
    const std::string e = "\xC3\xA9";
    const Case cases[] = {
        {"\r", false, "\r", e},   {"\n", false, "\n", e},   {std::string(1, '\0'), false, std::string(1, '\0'), e},
        {"\\", true, "\\", e},   {"\\\\n", true, "\\\\n", e}, {"\r\\", false, "\r\\", e},
        {"\xE9", true, e, "\xC3\x83\xC2\xA9"}, {e, true, e, e},
    };
    for (const Case& c : cases) {
        for (const std::string& before : {std::string(), e}) {
            for (size_t length = 0; length <= 24; ++length) {
                for (size_t at = 0; at <= length; ++at) {
                    const std::string ascii(length, 'x');
                    const std::string text = ascii.substr(0, at) + before + c.inserted + ascii.substr(at);
                    std::ostringstream written;
                    ZivRecordContext context;
                    ZivOutStream out(written, context);
                    out.Value(CString(text));
                    const std::string name = std::to_string(length) + "/" + std::to_string(at) + " " + before;
                    EXPECT_EQ(written.str() == text + "\r\n", c.plain) << name;
                    std::istringstream in(written.str());
                    ZivInStream reader(in, context);
                    char line[256];
                    const std::string read
                        = ascii.substr(0, at) + (before.empty() ? "" : c.readBefore) + c.read + ascii.substr(at);
                    EXPECT_EQ(std::string(reader.ReadText(line, 256).str()), read) << name;
                    EXPECT_EQ(std::string(line), read.substr(0, read.find('\0'))) << name;
                }
            }
        }
    }
}

TEST(ZivTagStreamTest, IntegersReadAsTheCLibraryReadsThem)
{
    struct Case { const char* line; int value; };
    const Case cases[] = {{"-17", -17}, {"+5", 5}, {"  12", 12}, {"abc", 0}, {"", 0}, {"16777215", 16777215},
                          {"7x", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ZivAtoi(c.line), c.value) << c.line;
}

TEST(ZivTagStreamTest, IntegersOfEveryLengthReadAsStrtollReadsThem)
{
    const char* cases[] = {"0", "-0", "7", "-2147483648", "2147483647", "4294967295", "4294967296", "-4294967295",
                           "123456789012345678", "-123456789012345678", "1234567890123456789",
                           "99999999999999999999", "-99999999999999999999", "000000000000000000042", "12 34",
                           "-", "+", "--1", "\t-8", "1e5", "0x1F"};
    for (const char* text : cases)
        EXPECT_EQ(ZivAtoi(text), static_cast<int>(static_cast<std::uint32_t>(std::strtoll(text, nullptr, 10))))
            << text;
}

// A stream buffer that hands over its text a few bytes at a time, or one
// byte at a time without keeping any (pieceSize 0), as a file or an
// expanding reader may.
class PiecewiseBuffer : public std::streambuf
{
public:
    PiecewiseBuffer(std::string text, size_t pieceSize) : m_text(std::move(text)), m_size(pieceSize) {}

protected:
    int_type underflow() override
    {
        if (m_size == 0)
            return m_at < m_text.size() ? traits_type::to_int_type(m_text[m_at]) : traits_type::eof();
        if (gptr() != egptr())
            return traits_type::to_int_type(*gptr());
        if (m_at >= m_text.size())
            return traits_type::eof();
        const size_t n = std::min(m_size, m_text.size() - m_at);
        char* p = m_text.data() + m_at;
        setg(p, p, p + n);
        m_at += n;
        return traits_type::to_int_type(*p);
    }
    int_type uflow() override
    {
        if (m_size != 0)
            return std::streambuf::uflow();
        return m_at < m_text.size() ? traits_type::to_int_type(m_text[m_at++]) : traits_type::eof();
    }

private:
    std::string m_text;
    size_t m_size;
    size_t m_at = 0;
};

TEST(ZivTagStreamTest, LinesReadTheSameWhateverPiecesTheStreamHandsOver)
{
    // Lines of at most five characters (a limit of 6): a longer one ends
    // the reading, as the end of the text does.
    struct Case { const char* text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"ab\r\ncd\n", {"ab", "cd"}},
        {"abcde\r\nx", {"abcde", "x"}},
        {"abcde\r", {"abcde"}},
        {"\n\r\n\n", {"", "", ""}},
        {"a\rb\n", {"a\rb"}},
        {"abcd\r\r\n", {"abcd\r"}},
        {"abcdef\nx\n", {}},
        {"abcde\rX\n", {}},
        {"ok\nabcdefgh", {"ok"}},
    };
    for (const Case& c : cases) {
        for (size_t piece : {0, 1, 2, 3, 5, 64}) {
            PiecewiseBuffer buffer(c.text, piece);
            std::istream text(&buffer);
            ZivRecordContext context;
            ZivInStream in(text, context);
            std::vector<std::string> got;
            char line[6];
            while (got.size() < 10 && in.ReadLine(line, 6))
                got.emplace_back(line);
            EXPECT_EQ(got, c.lines) << c.text << " in pieces of " << piece;
        }
    }
}

TEST(ZivTagStreamTest, LinesOfAnInputManyTimesTheReadAheadReadWhole)
{
    // Lines of every length up to 300 in an input of several hundred
    // kilobytes, so that lines of each kind straddle the places where the
    // reader reads ahead: ended by CR LF or LF alone, some with a lone CR,
    // read as lines, whole lines and texts (also escaped texts).
    std::ostringstream written;
    ZivRecordContext context;
    ZivOutStream out(written, context);
    std::vector<std::string> lines;
    for (int i = 0; i < 4000; ++i) {
        std::string line(static_cast<size_t>(i * 37 % 301), static_cast<char>('a' + i % 26));
        if (i % 13 == 0 && line.size() > 2)
            line[1] = '\r';
        if (i % 50 == 49)
            line += "\r\nsecond line";
        lines.push_back(line);
        if (i % 50 == 49)
            out.Value(CString(line.c_str(), static_cast<int>(line.size())));
        else if (i % 2 == 0)
            out.Line(line.c_str());
        else
            written << line << '\n';
    }
    ASSERT_GT(written.str().size(), 500000u);
    // The size the stream is said to hold only sizes the read-ahead: wrong
    // (smaller or larger), unknown or exact, the lines are the same.
    const auto size = static_cast<long long>(written.str().size());
    for (long long hint : {-1LL, 0LL, 300LL, 1000LL, size - 1, size, size + 1}) {
        std::istringstream text(written.str());
        ZivRecordContext reading;
        ZivInStream in(text, reading, hint);
        char buffer[512];
        for (int i = 0; i < 4000; ++i) {
            std::string got;
            if (i % 50 == 49 || i % 3 == 2) {
                got = in.ReadText(buffer, 256).str();
            } else if (i % 3 == 0) {
                ASSERT_TRUE(in.ReadWholeLine(got)) << i << " with a size of " << hint;
            } else {
                ASSERT_TRUE(in.ReadLine(buffer, 512)) << i << " with a size of " << hint;
                got = buffer;
            }
            ASSERT_EQ(got, lines[static_cast<size_t>(i)]) << "line " << i << " with a size of " << hint;
        }
        EXPECT_FALSE(in.ReadLine(buffer, 512));
        EXPECT_EQ(reading.m_FileLineNumber, 4001);
    }
}

TEST(ZivTagStreamTest, RealsReadAsTheNumberReaderReadsThem)
{
    // Every line read as a real gives QxAtof's value to the bit (the sign
    // of a zero too): the writer's short decimals, and lines of other forms
    // around them.
    std::vector<std::string> values = {"0", "-0", "5.", ".5", "-.5", ".", "-", "", "1234567", "12345678",
                                       "0.1234567", "0.12345678", "9999999.9999999", "-12.5x", " 1", "+1",
                                       "1e5", "12.5.3", "00000001.0000001", "3/4", "-0.000001", "7:",
                                       "-12345678", "1234.567", "-1234.567", "123456789", "0.", "-0.", "-.",
                                       "..5", "1..", "5-", "-5.-", ".1234567", "1234567.", "9.9999999"};
    std::ostringstream written;
    ZivRecordContext context;
    ZivOutStream out(written, context);
    std::uint64_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double magnitude = static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
        out.Value((i % 2 ? -1.0 : 1.0) * magnitude * std::pow(10.0, i % 13 - 6));
    }
    for (const std::string& v : values)
        written << v << "\r\n";
    std::istringstream lines(written.str());
    std::vector<std::string> texts;
    for (std::string line; std::getline(lines, line);)
        texts.push_back(line.substr(0, line.size() - 1));
    std::istringstream text(written.str());
    ZivInStream in(text, context);
    char buffer[kZivShortLineLimit];
    for (const std::string& t : texts) {
        const double got = in.ReadReal(buffer), expected = QxAtof(t.c_str());
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << t << " read as " << got << ", not " << expected;
    }
}

TEST(ZivTagStreamTest, IntegerLinesReadAsTheIntegerReaderReadsThem)
{
    // Every line read as an integer gives ZivAtoi's value: the writer's
    // numbers and lines of other forms around them, each followed by a
    // line that must stay whole.
    const char* cases[] = {"0", "-0", "7", "-7", "30", "12345678", "-12345678", "123456789", "-123456789",
                           "16777215", "4294967295", "-2147483648", "00000042", "-", "", "+5", " 12", "7x",
                           "1-2", "-x", "12.5", "--1", "99999999", "-99999999"};
    std::string written;
    for (const char* c : cases)
        written += std::string(c) + "\r\n$n$\r\n";
    std::istringstream text(written);
    ZivRecordContext context;
    ZivInStream in(text, context);
    char buffer[kZivShortLineLimit];
    for (const char* c : cases) {
        EXPECT_EQ(in.ReadInt(buffer), ZivAtoi(c)) << c;
        EXPECT_STREQ(buffer, c);
        EXPECT_TRUE(in.ExpectTag(buffer, "$n$")) << c;
    }
    EXPECT_EQ(context.m_FileLineNumber, 2 * static_cast<int>(std::size(cases)));
}

TEST(ZivTagStreamTest, TagLinesMatchWhateverTheirLineEndOrPlaceInTheInput)
{
    // A tag line as the writer writes it, with LF alone, with a CR inside,
    // at the end of the input with or without its line end, tags of every
    // length (the longest checked in one word has six characters), long
    // forms, and lines that only begin with the tag. The line after a tag
    // that matched is read whole.
    struct Case { std::string text; const char* tag; const char* longTag; bool match; };
    const Case cases[] = {
        {"$p$\r\n5\r\n", "$p$", "$parent$", true},
        {"$p$\n5\n", "$p$", "$parent$", true},
        {"$parent$\r\n5\r\n", "$p$", "$parent$", true},
        {"$p$", "$p$", nullptr, true},
        {"$p$\r", "$p$", nullptr, true},
        {"$p$x\r\n5\r\n", "$p$", nullptr, false},
        {"$p$\r\r\n5\r\n", "$p$", nullptr, false},
        {"$p\r\n5\r\n", "$p$", nullptr, false},
        {"$abcd$\r\n5\r\n", "$abcd$", nullptr, true},
        {"$abcd$\r\n5\r\n", "$abcde$", nullptr, false},
        {"$abcde$\r\n5\r\n", "$abcde$", nullptr, true},
        {"$abcde$\r\n5\r\n", "$abcd$", nullptr, false},
        {"$abcdefghij$\r\n5\r\n", "$abcdefghij$", nullptr, true},
        {"\r\n5\r\n", "", nullptr, true},
        {"\r\n5\r\n", "$p$", nullptr, false},
    };
    for (const Case& c : cases) {
        // Alone, and after enough lines that it straddles the read-ahead.
        for (size_t before : {size_t{0}, size_t{65536 - 2}, size_t{65536 - 5}}) {
            std::string filler;
            int fillerLines = 0;
            if (before > 0) {
                filler = std::string(before - 2, 'f') + "\r\n";
                fillerLines = 1;
            }
            std::istringstream text(filler + c.text);
            ZivRecordContext context;
            context.m_LoadingClass = "CTest";
            ZivInStream in(text, context);
            char line[kZivShortLineLimit];
            std::string skipped;
            if (fillerLines) {
                ASSERT_TRUE(in.ReadWholeLine(skipped));
            }
            Messages().Clear();
            EXPECT_EQ(in.ExpectTag(line, c.tag, c.longTag) != 0, c.match) << c.text << " after " << before;
            EXPECT_EQ(Messages().Count(), c.match ? 0u : 1u);
            EXPECT_EQ(context.m_FileLineNumber, fillerLines + 1);
            const bool bValue = c.text.find('5') != std::string::npos;
            if (c.match && bValue) {
                EXPECT_EQ(in.ReadInt(line), 5) << c.text;
            }
        }
    }
}

TEST(ZivTagStreamTest, ReadLineCountsLinesAndDropsCarriageReturn)
{
    std::istringstream text("$a$\r\nvalue\n\nlast");
    ZivRecordContext context;
    ZivInStream in(text, context);
    char line[256];
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_STREQ(line, "$a$");
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_STREQ(line, "value");
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_STREQ(line, "");
    ASSERT_TRUE(in.ReadLine(line));
    EXPECT_STREQ(line, "last");
    EXPECT_FALSE(in.ReadLine(line));
    EXPECT_EQ(context.m_FileLineNumber, 5);
}

TEST(ZivTagStreamTest, OverlongLineFailsTheStreamAndTheNextTagCheck)
{
    // The limit counts the characters before the line end, whichever line
    // end the file has: the CR of a CR LF is not part of the line.
    for (const char* eol : {"\n", "\r\n"}) {
        const std::string fits(255, 'a');
        const std::string tooLong(256, 'b');
        std::istringstream text(fits + eol + tooLong + eol + "$x$" + eol);
        ZivRecordContext context;
        context.m_LoadingClass = "CTest";
        ZivInStream in(text, context);
        char line[256];
        ASSERT_TRUE(in.ReadLine(line, 256)) << eol;
        EXPECT_EQ(std::string(line), fits);
        EXPECT_FALSE(in.ReadLine(line, 256));
        EXPECT_TRUE(in.Failed());
        // Every read after the failure gives an empty line.
        EXPECT_FALSE(in.ExpectTag(line, "$x$"));
        EXPECT_EQ(Messages().Last(), "expected $x$ in CTest");
    }
}

TEST(ZivTagStreamTest, LineOfTheLimitsLengthEndingInCrLfLeavesTheNextLineWhole)
{
    // Two full lines in a row as the writer writes them; a lone CR inside a
    // line stays a character of it.
    const std::string full(511, 'v');
    const std::string withCr = std::string(509, 'w') + "\rw";
    std::istringstream text(full + "\r\n" + full + "\r\n" + withCr + "\r\n$x$\r\n");
    ZivRecordContext context;
    ZivInStream in(text, context);
    char line[512];
    ASSERT_TRUE(in.ReadLine(line, 512));
    EXPECT_EQ(std::string(line), full);
    ASSERT_TRUE(in.ReadLine(line, 512));
    EXPECT_EQ(std::string(line), full);
    ASSERT_TRUE(in.ReadLine(line, 512));
    EXPECT_EQ(std::string(line), withCr);
    EXPECT_TRUE(in.ExpectTag(line, "$x$"));
    EXPECT_FALSE(in.Failed());
}

TEST(ZivTagStreamTest, TagsCompareWholeLinesAndNameTheLongForm)
{
    std::istringstream text("$moviewidth$\n$mw$ \n$MW$\n");
    ZivRecordContext context;
    context.m_LoadingClass = "CZivDoc";
    ZivInStream in(text, context);
    char line[512];
    EXPECT_TRUE(in.ExpectTag(line, "$mw$", "$moviewidth$"));
    EXPECT_FALSE(in.ExpectTag(line, "$mw$", "$moviewidth$"));
    EXPECT_EQ(Messages().Last(), "expected $moviewidth$ in CZivDoc");
    EXPECT_FALSE(in.ExpectTag(line, "$mw$"));
    EXPECT_EQ(Messages().Last(), "expected $mw$ in CZivDoc");
}

TEST(ZivTagStreamTest, FlagItemsRefuseValuesOtherThanZeroAndOne)
{
    std::istringstream text("$ex$\n1\n$ex$\n2\n");
    ZivRecordContext context;
    context.m_LoadingClass = "CZivMovie";
    ZivInStream in(text, context);
    char line[256];
    int value = -1;
    EXPECT_TRUE(in.ReadIntItem(line, "$ex$", nullptr, nullptr, value, 1));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(in.ReadIntItem(line, "$ex$", nullptr, nullptr, value, 1));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Messages().Last(), "bad value for $ex$ in CZivMovie");
}

} // namespace
