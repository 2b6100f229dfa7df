/*
 * Pins down how CString treats its arguments and what its methods return, then the string table's
 * answer for an unknown id, and last how QxAtof reads numbers. Each test builds its own strings,
 * but within a test the steps often work on the same one, so a line may depend on the changes made
 * above it. The number test takes the C library's strtod_l as its measure and compares bit for
 * bit.
 */
#include "platform/MultiByte.h"
#include "platform/String.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

TEST(CStringTest, ExtractionClampsOutOfRangeArguments)
{
    const CString s("abcdef");
    // A start below zero counts as 0 and does not shorten the count: Mid(-3, 2) gives "ab", not
    // "". Counts past the end are cut to what is left, so Mid(4, 10) gives "ef", and negative
    // counts give nothing.
    struct Case { CString got; const char* want; } cases[] = {
        {s.Mid(2), "cdef"},      {s.Mid(2, 2), "cd"},   {s.Mid(4, 10), "ef"},
        {s.Mid(10), ""},         {s.Mid(-3, 2), "ab"},  {s.Mid(1, -1), ""},
        {s.Left(3), "abc"},      {s.Left(99), "abcdef"}, {s.Left(-1), ""},
        {s.Right(2), "ef"},      {s.Right(99), "abcdef"}, {s.Right(0), ""},
        {s.SpanIncluding("abc"), "abc"}, {s.SpanExcluding("d"), "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CStringTest, SearchAnswersByteIndexesOrMinusOne)
{
    const CString s("a=b=c");
    EXPECT_EQ(s.Find('='), 1);
    // The search begins at index 2, past the "=" at 1, and the answer still counts from the start
    // of the string.
    EXPECT_EQ(s.Find('=', 2), 3);
    EXPECT_EQ(s.Find('=', 5), -1);
    EXPECT_EQ(s.Find("b=c"), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find("c", 9), -1);
    EXPECT_EQ(s.ReverseFind('='), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest place in the string wins, not the order of the set: "b" at 2 comes before "c"
    // at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CStringTest, InPlaceChangesReportWhatTheyDid)
{
    CString s("one two two");
    EXPECT_EQ(s.Replace("two", "2"), 2);
    EXPECT_EQ(s, "one 2 2");
    // An empty search text matches nowhere, so nothing changes.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace(' ', '_'), 2);
    EXPECT_EQ(s.Remove('2'), 2);
    EXPECT_EQ(s, "one__");
    // Insert and Delete answer the new length: 5 characters and "[" make 6. The index 99 below is
    // taken as the end.
    EXPECT_EQ(s.Insert(0, "[") , 6);
    EXPECT_EQ(s.Insert(99, ']'), 7);
    EXPECT_EQ(s, "[one__]");
    // Takes out "__" and leaves "[one]". The next call, cut to what is left, takes the "]".
    EXPECT_EQ(s.Delete(4, 2), 5);
    EXPECT_EQ(s.Delete(4, 99), 4);
    EXPECT_EQ(s, "[one");

    // Replacement text that holds the searched text must not loop.
    CString grow("aa");
    EXPECT_EQ(grow.Replace("a", "aa"), 2);
    EXPECT_EQ(grow, "aaaa");
}

TEST(CStringTest, CaseAndTrimTouchOnlyAscii)
{
    CString s("  Grüße ÀB\t\r\n");
    s.Trim();
    EXPECT_EQ(s, "Grüße ÀB");
    s.MakeUpper();
    // The ü and ß stay as they are here, and the À stays in MakeLower below.
    EXPECT_EQ(s, "GRüßE ÀB");
    s.MakeLower();
    EXPECT_EQ(s, "grüße Àb");
    CString t("xxabcxx");
    EXPECT_EQ(t.Trim('x'), "abc");
    CString u("-+12+-");
    EXPECT_EQ(u.TrimLeft("+-"), "12+-");
    // TrimLeft has already changed u itself, so only the right end is left to trim. The argument
    // is a set of characters, not a text to match.
    EXPECT_EQ(u.TrimRight("+-"), "12");
}

TEST(CStringTest, CompareAndCompareNoCase)
{
    // The answers are exactly -1, 0 and 1, not just a sign.
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("b").Compare("abc"), 1);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(CString("ab").CompareNoCase("ABC"), -1);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("y" != CString("x"));
}

TEST(CStringTest, FormatHandlesLongOutput)
{
    CString s;
    s.Format("%d-%s-%5.2f", 42, "x", 1.5);
    EXPECT_EQ(s, "42-x- 1.50");
    // 5000 characters and two brackets make 5002, so a fixed buffer of a few kilobytes would not
    // do.
    CString big(std::string(5000, 'z'));
    s.Format("[%s]", big.GetString());
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s.Right(2), "]!");
}

TEST(CStringTest, GetBufferAndReleaseBuffer)
{
    CString s("ab");
    char* p = s.GetBuffer(10);
    // GetBuffer(10) leaves room for ten characters and the terminator, hence 11.
    std::snprintf(p, 11, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    p = s.GetBuffer();
    p[1] = 'E';
    // With a length given, the text is cut there: "hEllo" becomes "hEl". Without one, as above, it
    // ends at the terminator.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hEl");
}

TEST(CStringTest, TokenizeSkipsEmptyTokens)
{
    CString s(",a,,b,");
    int pos = 0;
    std::vector<CString> tokens;
    // pos carries the place from call to call and becomes -1 only when no token was found, so "b"
    // is still taken before the loop ends.
    for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos))
        tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "a");
    EXPECT_EQ(tokens[1], "b");
}

TEST(StringTableTest, UnknownIdGivesFalseAndEmptyText)
{
    // The old text shows that a failed load empties the string.
    CString s("old");
    EXPECT_FALSE(AfxLoadString(987654, s));
    EXPECT_TRUE(s.IsEmpty());
}

// Numbers in project files and typed fields are read as the C library reads
// them in the "C" locale, for every form a writer writes and the odd ones a
// person types.
TEST(NumberTextTest, RealsReadAsStrtodReadsTheirDecimalPart)
{
    // A locale of its own keeps the measure apart from the process's locale: "1,5" must read as 1.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(c, static_cast<locale_t>(nullptr));
    // Among these are exponents cut short ("1e" is 1), values too large or too small for a double,
    // signed zeros, and whole numbers around 2^53, where doubles stop holding every integer.
    std::vector<std::string> texts = {"0",       "-0",       "+1.5",     ".5",         "5.",      "-.25",
                                      "1e5",     "1E-3",     "1e",       "1e+",        "2.5e-x",  "  7.75",
                                      "\t-3",    "0.1",      "1e-400",   "-1e-400",    "1e400",   "-1e400",
                                      "4.9e-324", "2.2250738585072011e-308",           "123456789012345678901234567890",
                                      "0.30000000000000004",   "1.7976931348623157e308", "12abc", "abc",
                                      "",        "-",        ".",        "1,5",
                                      "9007199254740992", "9007199254740993", "-9007199254740993.5",
                                      "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
                                      "0.00000000000000000000001", "-0.000", "00012.50000"};
    // Every float the writer may write, in its six significant digits.
    std::mt19937 random(7);
    // The seed is fixed, so a failure comes back on the next run. Each of the 2000 rounds adds two
    // texts, one short and one of up to 17 digits.
    std::uniform_real_distribution<float> spread(-100000.0f, 100000.0f);
    for (int i = 0; i < 2000; ++i) {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(spread(random)));
        texts.emplace_back(text);
        std::snprintf(text, sizeof(text), "%.17g", static_cast<double>(spread(random)) / 3.0);
        texts.emplace_back(text);
    }
    for (const std::string& text : texts) {
        const double want = strtod_l(text.c_str(), nullptr, c);
        const double got = QxAtof(text.c_str());
        // Comparing the bytes tells -0 from 0, which == would not.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof(double)), 0) << text << ": " << got << " against " << want;
    }
    // Only the decimal form: no infinity, no NaN, no hexadecimal.
    for (const char* text : {"inf", "-infinity", "nan", "0x10"})
        EXPECT_EQ(QxAtof(text), 0.0) << text;
    freelocale(c);
}
