/*
 * Exercises the text helpers that step through UTF-8 by character, along with fixed-capacity
 * copies, wide-text conversion, escaping, and number and colour formatting. The walking tests
 * share one rule: a byte that does not start a complete, valid sequence is a character of its own,
 * so lengths and indexes stay defined for broken text. Tables of cases drive much of the code,
 * often with "junk" in the output beforehand to show that it is replaced. Refused copies are seen
 * through the shared message log, which has to be cleared between expected reports. The validity
 * checks for number strings depend on the number locale, which their fixture sets and resets.
 */
#include "common/MbcsString.h"
#include "common/Numbers.h"
#include "platform/MultiByte.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using qxtest::Messages;

namespace {

// "日" and "本" are three bytes each in UTF-8; U+3000 is the ideographic space.
const char kNi[] = "\xE6\x97\xA5";
const char kHon[] = "\xE6\x9C\xAC";
const char kWideBlank[] = "\xE3\x80\x80";

// Takes a std::string so that pieces such as kNi can be joined with + before the conversion.
CString S(const std::string& s)
{
    return CString(s);
}

// ---------------------------------------------------------------------------
// Fixed-capacity copies

struct CopyRoutine
{
    LPTSTR (*routine)(LPCTSTR);
    // Has to be spelled exactly like the routine, because the report for an overlong text ends
    // with this name.
    const char* name;
    // Counts the terminating zero: a capacity of 2561 holds at most 2560 bytes of text.
    int capacity;
};

// GetHugeTCHARPointer and GetHUGETCHARPointer are two routines whose names differ only in case, so
// both have their own row.
const CopyRoutine kCopyRoutines[] = {
    {GetCharPointer, "GetCharPointer", 2561},
    {GetLargeCharPointer, "GetLargeCharPointer", 20481},
    {GetHugeCharPointer, "GetHugeCharPointer", 40961},
    {GetVeryHugeCharPointer, "GetVeryHugeCharPointer", 81921},
    {GetTCHARPointer, "GetTCHARPointer", 2561},
    {GetLargeTCHARPointer, "GetLargeTCHARPointer", 20481},
    {GetHugeTCHARPointer, "GetHugeTCHARPointer", 40961},
    {GetHUGETCHARPointer, "GetHUGETCHARPointer", 40961},
    {GetVeryHugeTCHARPointer, "GetVeryHugeTCHARPointer", 81921},
    {GetTCHARPointerUTF8, "GetTCHARPointerUTF8", 2561},
};

TEST(FixedCapacityCopy, LongestTextThatFitsIsCopied)
{
    for (const auto& r : kCopyRoutines) {
        SCOPED_TRACE(r.name);
        const std::string text(static_cast<size_t>(r.capacity - 1), 'q');
        LPTSTR copy = r.routine(text.c_str());
        EXPECT_EQ(std::string(copy), text);
        // A different address shows that the text was really copied and the argument not just
        // handed back.
        EXPECT_NE(copy, text.c_str());
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST(FixedCapacityCopy, OverlongTextIsReportedAndGivesEmpty)
{
    for (const auto& r : kCopyRoutines) {
        SCOPED_TRACE(r.name);
        // Cleared for each routine, so that the count of 1 below belongs to this routine alone.
        Messages().Clear();
        // Fill the buffer first, so an emptied buffer is seen as such.
        r.routine("previous");
        // One byte too long: the text fills the whole capacity and leaves no room for the
        // terminator.
        const std::string text(static_cast<size_t>(r.capacity), 'w');
        LPTSTR copy = r.routine(text.c_str());
        EXPECT_STREQ(copy, "");
        ASSERT_EQ(Messages().Count(), 1u);
        // The report quotes the refused text in full, although the copy itself comes back empty.
        EXPECT_EQ(Messages().Last(), S(text + " -- couldn't be copied in " + r.name));
        EXPECT_EQ(Messages().Messages()[0].type, MB_OK);
    }
}

TEST(FixedCapacityCopy, EmptyAndNullGiveEmptyText)
{
    EXPECT_STREQ(GetCharPointer(""), "");
    // Null is treated like an empty text and is not reported.
    EXPECT_STREQ(GetCharPointer(nullptr), "");
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST(FixedCapacityCopy, RoutinesKeepTheirOwnBuffers)
{
    LPTSTR a = GetCharPointer("first");
    LPTSTR b = GetTCHARPointer("second");
    LPTSTR c = GetTCHARPointerUTF8("third");
    // The three results are read only after the last call; if the routines shared a buffer, each
    // pointer would now show "third".
    EXPECT_STREQ(a, "first");
    EXPECT_STREQ(b, "second");
    EXPECT_STREQ(c, "third");
}

// ---------------------------------------------------------------------------
// Walking characters

struct WalkCase
{
    std::string text;
    // The code point of a valid character, or the plain byte value of a broken one: "\xE6\x97x"
    // gives 0xE6, 0x97 and 'x'.
    std::vector<UINT> codes;   // one per character
};

// Valid text and every kind of broken UTF-8: each byte that does not start a
// complete, valid sequence is a single-byte character of its own.
const WalkCase kWalkCases[] = {
    {"", {}},
    {"abc", {'a', 'b', 'c'}},
    {std::string(kNi) + kHon + "a", {0x65E5, 0x672C, 'a'}},
    {"\xC3\xA9", {0xE9}},
    {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},
    {"\x80", {0x80}},                                  // stray continuation byte
    {"a\xC3", {'a', 0xC3}},                             // truncated at the end
    {"\xE6\x97", {0xE6, 0x97}},                         // truncated three-byte sequence
    {"\xF0\x9F\x98", {0xF0, 0x9F, 0x98}},               // truncated four-byte sequence
    {"\xE6\x97x", {0xE6, 0x97, 'x'}},                   // broken by an ASCII byte
    {"\xC0\xAF", {0xC0, 0xAF}},                         // overlong slash
    {"\xE0\x80\xAF", {0xE0, 0x80, 0xAF}},               // overlong three-byte form
    {"\xED\xA0\x80", {0xED, 0xA0, 0x80}},               // encoded surrogate
    {"\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},     // beyond U+10FFFF
    {"\xFF\xFE", {0xFF, 0xFE}},
};

TEST(MbcsWalk, LengthAndCodesOfValidAndBrokenText)
{
    for (const auto& c : kWalkCases) {
        // Printed in escaped form, since the broken bytes would not be readable in a failure
        // report.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const CString text(c.text);
        int length = -1;
        // Starts from -1, so the case of the empty text shows that 0 is really written.
        MbcsGetLength(text, length);
        EXPECT_EQ(length, static_cast<int>(c.codes.size()));

        // One element more than there are characters. The last is a guard: GetCharCodes writes one
        // code for each character and no terminator after them.
        std::vector<UINT> codes(c.codes.size() + 1, 0xDEAD);
        GetCharCodes(text, codes.data());
        EXPECT_EQ(std::vector<UINT>(codes.begin(), codes.end() - 1), c.codes);
        EXPECT_EQ(codes.back(), 0xDEADu) << "wrote past the last character";

        if (!c.codes.empty()) {
            EXPECT_EQ(GetCharCode(text), c.codes[0]);
        }
    }
}

TEST(MbcsWalk, CharCodeStopsAtTheTerminator)
{
    // A lead byte right before the terminator is a character of its own.
    const char text[] = {'\xE6', '\0', '\x97', '\xA5', '\0'};
    // The bytes behind the zero are continuation bytes. A decoder that took three bytes on the
    // strength of the lead byte would read past the end of the text.
    EXPECT_EQ(GetCharCode(text), 0xE6u);
    EXPECT_EQ(GetCharCode(""), 0u);
    EXPECT_EQ(GetCharCode(nullptr), 0u);
    EXPECT_EQ(GetFontCharCode(kNi, nullptr), 0x65E5u);
    // 65001 is the Windows number of the UTF-8 code page.
    EXPECT_EQ(GetMbcsCodePage(), 65001u);
}

TEST(MbcsWalk, FindsCharacterIndexes)
{
    const CString text = S(std::string(kNi) + kHon + "a");
    // Positions count characters: 'a' is at byte 6 but at index 2. A start of 3 is already past
    // the end and finds nothing.
    EXPECT_EQ(MbcsFind(text, 'a', 0), 2);
    EXPECT_EQ(MbcsFind(text, 'a', 3), -1);
    // The slashes stand at 0, 2 and 4, so the search from 3 finds the last one.
    EXPECT_EQ(MbcsFind(S(std::string("/") + kNi + "/" + kHon + "/"), '/', 3), 4);
    EXPECT_EQ(MbcsFind(CString(""), '/', 0), -1);
    // A broken byte can be searched for, but not a byte inside a character.
    EXPECT_EQ(MbcsFind(S("a\x97"), '\x97', 0), 1);
    // 0x97 is the second byte of this character, and a search by bytes would wrongly report it.
    EXPECT_EQ(MbcsFind(S(kNi), '\x97', 0), -1);

    EXPECT_EQ(MbcsReverseFind(S(std::string(kNi) + "/" + kHon + "/x"), '/'), 3);
    EXPECT_EQ(MbcsReverseFind(S("abc"), '/'), -1);
}

TEST(MbcsWalk, BlanksOfBothWidths)
{
    // The blanks are the wide one at 1 and the plain ones at 3 and 6. The start index is included
    // in the search: from 2 the answer is 3, from 4 it is 6, and from 7, the length, it is -1.
    const CString text = S(std::string("a") + kWideBlank + "b c" + kNi + " ");
    EXPECT_EQ(MbcsFindSpace(text, 0), 1);
    EXPECT_EQ(MbcsFindSpace(text, 2), 3);
    EXPECT_EQ(MbcsFindSpace(text, 4), 6);
    EXPECT_EQ(MbcsFindSpace(text, 7), -1);

    int count = 10;   // added to, not reset
    MbcsCountSpaces(text, count);
    EXPECT_EQ(count, 13);

    int breaks = 1;
    // CR and LF count separately, so the pair counts twice: four characters are added to the
    // initial 1.
    CountLineBreaks(S("a\r\nb\nc\r"), breaks);
    EXPECT_EQ(breaks, 5);
}

TEST(MbcsWalk, MidTakesWholeCharacters)
{
    const CString text = S(std::string(kNi) + kHon + "ab");
    struct Case { int start, count; std::string expected; };
    // A count that reaches past the end is shortened to what is there, and a start at or behind
    // the end gives an empty text, not an error.
    const Case cases[] = {
        {0, 1, kNi},
        {1, 2, std::string(kHon) + "a"},
        {2, 10, "ab"},
        {4, 1, ""},
        {9, 1, ""},
        {0, 0, ""},
        {0, 100, std::string(kNi) + kHon + "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << "," << c.count);
        CString out("junk");
        MbcsMid(text, out, c.start, c.count);
        EXPECT_EQ(out, S(c.expected));
    }
    // Source and destination are the same object here, so the source has to be read before the
    // result overwrites it.
    CString same = text;
    MbcsMid(same, same, 1, 1);
    EXPECT_EQ(same, S(kHon));
}

TEST(MbcsWalk, FirstCharacterAndSingleCharacterCopy)
{
    CString out("junk");
    GetFirstCharacter(S(std::string(kNi) + "x"), out);
    EXPECT_EQ(out, S(kNi));
    GetFirstCharacter(CString(""), out);
    EXPECT_EQ(out, CString(""));
    // The sequence lacks its third byte, so its first byte alone is the first character.
    GetFirstCharacter(S("\xE6\x97"), out);
    EXPECT_EQ(out, S("\xE6"));

    char dest[8];
    // The size includes the terminator: three bytes of text need 4.
    EXPECT_TRUE(CopyMbcsChar(dest, 4, kNi));
    EXPECT_STREQ(dest, kNi);
    EXPECT_FALSE(CopyMbcsChar(dest, 3, kNi));   // no room for the terminator
    // Failure empties the destination; the character copied just before must not remain in it.
    EXPECT_STREQ(dest, "");
    EXPECT_TRUE(CopyMbcsChar(dest, 2, "xyz"));
    EXPECT_STREQ(dest, "x");
}

TEST(MbcsWalk, CopyUntilChar)
{
    struct Case { std::string text; char ch; std::string out; BOOL found; };
    // Without the character the whole text is copied. For "=x" and for the empty text the copy is
    // empty both times, and only the result tells found from not found.
    const Case cases[] = {
        {"key=value", '=', "key", 1},
        {"novalue", '=', "novalue", 0},
        {"=x", '=', "", 1},
        {"", '=', "", 0},
        {std::string(kNi) + "=" + kHon, '=', kNi, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString out("junk");
        EXPECT_EQ(CopyUntilChar(S(c.text), out, c.ch), c.found);
        EXPECT_EQ(out, S(c.out));
    }
}

TEST(MbcsWalk, AppendSlashIfMissing)
{
    // An empty text stays empty and does not turn into "/", which would be a path of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b", "a/b/"}, {"a/b/", "a/b/"}, {"", ""}, {"/", "/"}, {"\xE6\x97\xA5", "\xE6\x97\xA5/"},
    };
    for (const auto& [in, out] : cases) {
        CString text(in);
        AppendSlashIfMissing(text);
        EXPECT_EQ(text, CString(out)) << in;
    }
}

TEST(MbcsWalk, FindWholeWord)
{
    struct Case { const char* text; const char* word; int start; int expected; };
    // Letters and digits continue a word, while an underscore ends it: "a_x" matches at 2, but in
    // "x1 x" the first x is passed over and the match is at 3. An empty word or a start past the
    // end gives -1.
    const Case cases[] = {
        {"xx = x", "x", 0, 5},
        {"xy", "x", 0, -1},
        {"a_x", "x", 0, 2},
        {"x", "x", 0, 0},
        {"x x", "x", 1, 2},
        {"x1 x", "x", 0, 3},
        {"count(count)", "count", 1, 6},
        {"abc", "abc", 5, -1},
        {"abc", "", 0, -1},
        {"", "x", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindWholeWord(CString(c.text), CString(c.word), c.start), c.expected)
            << c.text << " / " << c.word;
}

TEST(MbcsWalk, SingleAndMixedByteStrings)
{
    struct Case { std::string text; BOOL single, mixed; };
    // Mixed needs both kinds of character, so a text made up of multi-byte characters alone is
    // neither single nor mixed. The empty text counts as single.
    const Case cases[] = {
        {"", TRUE, FALSE},
        {"abc", TRUE, FALSE},
        {kNi, FALSE, FALSE},
        {std::string(kNi) + "a", FALSE, TRUE},
        {"a\x80", TRUE, FALSE},   // a broken byte is a single-byte character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(IsSingleByteString(S(c.text)), c.single);
        EXPECT_EQ(IsMixedByteString(S(c.text)), c.mixed);
    }
}

TEST(MbcsWalk, MatchAbbreviation)
{
    struct Case { const char* text; const char* keyword; int min; BOOL expected; };
    // The text must be a beginning of the keyword with at least min characters. Its case is
    // ignored, but the keyword has to be given in lower case: "FR" matches "frame", while "fr"
    // does not match "FRAME".
    const Case cases[] = {
        {"FR", "frame", 2, TRUE},
        {"frame", "frame", 2, TRUE},
        {"f", "frame", 2, FALSE},
        {"frames", "frame", 2, FALSE},
        {"fx", "frame", 1, FALSE},
        {"fr", "FRAME", 1, FALSE},   // the keyword is taken as it stands
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchAbbreviation(CString(c.text), c.keyword, c.min), c.expected) << c.text;
}

// ---------------------------------------------------------------------------
// Wide text

TEST(WideText, SingleUnits)
{
    EXPECT_STREQ(WideCharToMbcs(u'A'), "A");
    EXPECT_STREQ(WideCharToMbcs(u'\u00E9'), "\xC3\xA9");
    EXPECT_STREQ(WideCharToMbcs(u'\u65E5'), kNi);
    // A surrogate without its partner has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD.
    EXPECT_STREQ(WideCharToMbcs(0xD83D), "\xEF\xBF\xBD");   // half a pair
    EXPECT_STREQ(WideCharToMbcs(0), "");

    EXPECT_EQ(FirstCharToUnicode("\xC3\xA9x"), 0xE9);
    // The result is a single UTF-16 unit, so for U+1F600 only the first half of its pair is
    // returned.
    EXPECT_EQ(FirstCharToUnicode("\xF0\x9F\x98\x80"), 0xD83D);
    // A broken byte gives U+FFFD here, whereas GetCharCode returns the byte itself.
    EXPECT_EQ(FirstCharToUnicode("\x80"), 0xFFFD);
    EXPECT_EQ(FirstCharToUnicode(""), 0);
    EXPECT_EQ(FirstCharToUnicode(nullptr), 0);
}

TEST(WideText, CodeRunsWithSurrogatePairs)
{
    // Carries no terminator, so the count passed in is the only limit. 0xD83D and 0xDE00 together
    // make U+1F600, while 0xDC00 stands alone and is replaced.
    const WCHAR codes[] = {u'a', 0xD83D, 0xDE00, u'\u65E5', 0xDC00, u'z'};
    EXPECT_STREQ(WideCodesToMbcs(codes, 6), "a\xF0\x9F\x98\x80\xE6\x97\xA5\xEF\xBF\xBDz");
    EXPECT_STREQ(WideCodesToMbcs(codes, 2), "a\xEF\xBF\xBD");   // the pair cut in half
    EXPECT_STREQ(WideCodesToMbcs(codes, 0), "");
    EXPECT_STREQ(WideCodesToMbcs(nullptr, 3), "");
}

TEST(WideText, LongestRunFitsAndLongerIsCut)
{
    // 25,000 three-byte characters: 75,000 bytes, all kept.
    std::u16string codes(25001, u'\u65E5');
    std::string expected;
    for (int i = 0; i < 25000; ++i)
        expected += kNi;
    EXPECT_EQ(std::string(WideCodesToMbcs(codes.data(), 25000)), expected);
    // The character that is too many is dropped whole: the result still ends after a complete
    // three-byte sequence.
    EXPECT_EQ(std::string(WideCodesToMbcs(codes.data(), 25001)), expected);
}

TEST(WideText, WideToUtf8)
{
    const WCHAR text[] = {u'a', 0xD83D, 0xDE00, u'\u00E9', 0};
    char* utf8 = WideToUtf8(text);
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8, "a\xF0\x9F\x98\x80\xC3\xA9");
    // The buffer belongs to the caller and was allocated as an array, hence delete[].
    delete[] utf8;
    EXPECT_EQ(WideToUtf8(nullptr), nullptr);
    const WCHAR empty[] = {0};
    // Empty input still gives a buffer that has to be freed; only null input gives null.
    char* none = WideToUtf8(empty);
    EXPECT_STREQ(none, "");
    delete[] none;
}

// ---------------------------------------------------------------------------
// Escaping and stripping

TEST(Escaping, InPlaceReplacements)
{
    // All these routines change their argument in place, so one function pointer type and one
    // table can serve them. The name is there for the trace alone.
    struct Case { void (*op)(CString&); const char* name; std::string in, out; };
    // A percent sign is left alone, so encoding a text twice does not change it further. The
    // script case turns a backslash and a quote into four characters, which means that backslashes
    // added for quotes are not doubled again. Line breaks go only where CR stands before LF: a
    // lone CR or LF stays. Separator stripping keeps commas, and punctuation stripping keeps
    // hyphens.
    const Case cases[] = {
        {PercentEncodeUrlChars, "percent", "a b.c", "a%20b%2ec"},
        {PercentEncodeUrlChars, "percent", " '\"*+,./?@", "%20%27%22%2a%2b%2c%2e%2f%3f%40"},
        {PercentEncodeUrlChars, "percent", "100%", "100%"},
        {PercentEncodeUrlChars, "percent", std::string(kNi) + " " + kHon, std::string(kNi) + "%20" + kHon},
        {EscapeForScriptString, "script", "a\\b\"c'd", "a\\\\b\\\"c\\'d"},
        {EscapeForScriptString, "script", "\\\"", "\\\\\\\""},
        {RemoveLineBreaks, "breaks", "a\r\r\nb\r\nc\rd\ne", "abc\rd\ne"},
        {RemoveBlanks, "blanks", " a b  c ", "abc"},
        {StripSeparators, "separators", "1 2.3-4/5,6", "12345,6"},
        {StripPunctuation, "punctuation", "a b.c,d:e/f\\g\"h'i-j", "abcdefghi-j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.in);
        CString text(c.in);
        c.op(text);
        EXPECT_EQ(text, S(c.out));
    }
}

// ---------------------------------------------------------------------------
// Numbers

class NumberInput : public ::testing::Test
{
protected:
    // Fixes the decimal separator, which the validity checks depend on; TearDown resets it so that
    // later tests do not inherit it.
    void SetUp() override { SetNumberLocale("en_US"); }
    void TearDown() override { SetNumberLocale(nullptr); }
};

TEST_F(NumberInput, FloatStrings)
{
    // A blank text is valid, but a sign or a point without a digit is not. Blanks may surround the
    // number but not split it, and exponents are refused.
    const std::pair<std::string, BOOL> cases[] = {
        {"", TRUE}, {"   ", TRUE}, {"12", TRUE}, {"-1.5", TRUE}, {".5", TRUE}, {"5.", TRUE},
        {"+3", TRUE}, {" 7.25 ", TRUE},
        {"-", FALSE}, {"+", FALSE}, {".", FALSE}, {"-.", FALSE}, {"1.2.3", FALSE}, {"1e5", FALSE},
        {"5-", FALSE}, {"1 2", FALSE}, {"1,5", FALSE}, {"--1", FALSE},
        {std::string("1") + kNi, FALSE}, {"1\x80", FALSE},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidFloatString(S(text)), valid) << "'" << text << "'";
}

TEST_F(NumberInput, FloatStringsWithCommaLocale)
{
    // Replaces the locale set in SetUp; TearDown resets this one too.
    SetNumberLocale("de_DE");
    // An ASSERT, because the cases below mean nothing unless the comma is really in effect.
    ASSERT_EQ(GetLocaleDecimalSeparator(), CString(","));
    // Point and comma are both accepted here, but only one separator in all: "1.5,0" fails. With
    // the en_US locale "1,5" was refused.
    const std::pair<const char*, BOOL> cases[] = {
        {"1,5", TRUE}, {"1.5", TRUE}, {",5", TRUE}, {"1.5,0", FALSE}, {"-,", FALSE}, {",", FALSE},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidFloatString(CString(text)), valid) << "'" << text << "'";
}

TEST_F(NumberInput, IntegerStrings)
{
    const std::pair<std::string, BOOL> cases[] = {
        {" 42 ", TRUE}, {"+7", TRUE}, {"-7", TRUE}, {"", TRUE}, {"0", TRUE},
        {"-", FALSE}, {"+", FALSE}, {"4-2", FALSE}, {"1.0", FALSE}, {"x1", FALSE},
        {std::string(kNi), FALSE},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValidIntegerString(S(text)), valid) << "'" << text << "'";
}

TEST(Numbers, ParseFloatTakesACommaForThePoint)
{
    struct Case { const char* in; float value; const char* after; };
    // Only the last comma becomes a point, and only if the text has none yet: "1,2,5" turns into
    // "1,2.5", and parsing then stops at the first comma with 1. Text after the number is ignored,
    // too large a value gives infinity, and the words and hexadecimal forms that strtod would take
    // give 0.
    const Case cases[] = {
        {"3,25", 3.25f, "3.25"},
        {"1,000.5", 1.0f, "1,000.5"},
        {"1,2,5", 1.0f, "1,2.5"},
        {"7,", 7.0f, "7."},
        {"2.5e", 2.5f, "2.5e"},
        {"1e400", INFINITY, "1e400"},
        {"  -2.5e1x", -25.0f, "  -2.5e1x"},
        {"abc", 0.0f, "abc"},
        {"inf", 0.0f, "inf"},
        {"0x10", 0.0f, "0x10"},
        {"", 0.0f, ""},
    };
    for (const auto& c : cases) {
        // Needs a variable, since ParseFloat writes the replaced comma back into its argument.
        CString text(c.in);
        EXPECT_FLOAT_EQ(ParseFloat(text), c.value) << c.in;
        EXPECT_EQ(text, CString(c.after));
    }
}

TEST(Numbers, ParseFloatSnapZero)
{
    // Values up to and including 0.0001 in size become zero whatever their sign; 0.00011 is kept
    // as it is.
    const std::pair<const char*, float> cases[] = {
        {"0.00005", 0.0f}, {"-0.0002", -0.0002f}, {"0.0001", 0.0f}, {"0.00011", 0.00011f},
        {"-0.00009", 0.0f}, {"12.5", 12.5f},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseFloatSnapZero(text), value) << text;
}

TEST(Numbers, IntegerFormatting)
{
    // INT_MIN has no positive counterpart in an int, so a conversion that negates the value first
    // would overflow on it.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {-5, "-5"}, {999999999, "999999999"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) {
        CString out("junk");
        IntToCString(value, out);
        EXPECT_EQ(out, CString(text));
        EXPECT_EQ(IntToString(value), CString(text));
    }
}

TEST(Numbers, ShortFloatFormatting)
{
    struct Case { float value; int mode; const char* text; };
    // Mode 1 rounds to one decimal, while modes 0 and 2 keep up to two, so 2.26 gives "2.3" or
    // "2.26". Trailing zeros are removed only behind the point, which leaves "100" whole. A small
    // negative value keeps its sign as "-0", and 1e30f prints the exact value of the float, 31
    // digits long.
    const Case cases[] = {
        {2.5f, 0, "2.5"}, {2.0f, 0, "2"}, {100.0f, 0, "100"}, {0.001f, 0, "0"},
        {-0.001f, 0, "-0"}, {2.26f, 1, "2.3"}, {2.26f, 0, "2.26"}, {2.26f, 2, "2.26"},
        {-12.5f, 1, "-12.5"}, {1e30f, 0, "1000000015047466219876688855040"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " mode " << c.mode);
        EXPECT_EQ(FormatFloat(c.value, c.mode), CString(c.text));
        // FormatFloat2 takes no mode and has to agree with FormatFloat in the modes other than 1.
        if (c.mode != 1) {
            EXPECT_EQ(FormatFloat2(c.value), CString(c.text));
        }
    }
}

TEST(Colours, HexStrings)
{
    CString out;
    // The string starts with red although a COLORREF keeps red in its low byte, and each part is
    // padded to two digits, so 8 becomes "08".
    ColorToHexString(RGB(255, 8, 0), out);
    EXPECT_EQ(out, CString("ff0800"));
    ColorToHexString(RGB(1, 0xAB, 0x7F), out);
    EXPECT_EQ(out, CString("01ab7f"));

    // Valid is a leading '#' with exactly three or six hexadecimal digits of either case.
    // "ab#cdef" has the right length, but its '#' is in the wrong place.
    const std::pair<const char*, BOOL> cases[] = {
        {"#fff", TRUE}, {"#A0b1C2", TRUE}, {"fff", FALSE}, {"#ffff", FALSE},
        {"#12345g", FALSE}, {"", FALSE}, {"#", FALSE}, {"ab#cdef", FALSE},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsHtmlColorString(CString(text)), valid) << text;
}

} // namespace
