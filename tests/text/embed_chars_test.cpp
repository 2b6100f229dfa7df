/*
 * Builds strings of characters to embed from flag bits, a character set and code point tables, and
 * compares them byte for byte as UTF-8. The fixture gives each test an empty folder of its own;
 * tests write small tables there, then call the builder through Build or the table reader
 * directly. Failures to open a table are seen through the shared message log, which must be
 * cleared before each test for its counts to hold. The last test reads the tables in the source
 * tree instead.
 */
#include "support/MessageLog.h"
#include "text/shapes/EmbedChars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const CString kShippedTables = QX_SOURCE_DIR "/resources/program/Bin";

class EmbedChars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep tests running at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path()
                / ("qx_embed_chars_" + std::to_string(::getpid()) + "_"
                   + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        qxtest::Messages().Clear();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString Folder() const { return CString(m_dir.string()); }
    void Write(const char* name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a table is read. Opening it also truncates, so a shorter table leaves nothing of a
        // longer one behind.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    // An empty folder argument stands for the test's own folder.
    std::string Build(int flags, int charSet, const char* other = "", const CString& folder = CString()) const
    {
        CString out;
        QxBuildCharacterSet(flags, charSet, other, out, folder.IsEmpty() ? Folder() : folder);
        return out.GetString();
    }

    fs::path m_dir;
};

TEST_F(EmbedChars, FlagsChooseTheirCharactersInOrder)
{
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", lower = "abcdefghijklmnopqrstuvwxyz",
                      digits = "0123456789", punct = "!()-:;\"',.?/";
    struct Case
    {
        int flags;
        std::string expected;
    } cases[] = {
        {0, " "},
        {2 + 8, " " + upper + digits},
        {4 + 16 + 32, " " + lower + punct + "\xC3\xA9x"},
        {16, " " + punct},  // a Western set never reads the Japanese punctuation
    };
    // The extra characters are passed in every case, so flags 0 and 10 also show that they are
    // left out unless 32 is set.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Build(c.flags, 0, "\xC3\xA9x")) << c.flags;
    EXPECT_EQ(0u, qxtest::Messages().Count());
}

TEST_F(EmbedChars, AllCharactersTakeTheTableOfTheSetAndIgnoreTheRest)
{
    // The first line is the count, not a code: 2 announces 233 (C3 A9) and 8364 (E2 82 AC). Both
    // tables exist, so the result shows which one the set selected.
    Write("ansicodepoints.txt", "2\n233\n8364\n");
    Write("jpncodepoints.txt", "3\n12354\n12356\n12358\n");
    const std::string ascii = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!()-:;\"',.?/"
                              "#$%&*+<=>@[\\]^_`{|}~";
    EXPECT_EQ(ascii + "\xC3\xA9\xE2\x82\xAC", Build(1, 0));
    EXPECT_EQ(Build(1, 0), Build(1 + 2 + 32, 0, "other"));
    EXPECT_EQ(ascii + "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", Build(1, kShiftJisCharSet));
}

TEST_F(EmbedChars, TablesStopAtTheirCountAndAddOnlyWhatWasRead)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::string expected;
    } cases[] = {
        {"more codes than the count", "2\n65\n66\n67\n", "AB"},
        {"fewer codes than the count", "5\n65\n66\n", "AB"},
        {"count not a number", "many\n65\n", ""},
        {"a line too long ends the table", "3\n65\n00000000000000000066\n67\n", "A"},
        {"a huge count", "99999999999\n65\n", "A"},
        {"a code that is no number is skipped", "3\n65\nx\n67\n", "AC"},
        {"line ends of either kind", "2\r\n65\r\n66\r\n", "AB"},
    };
    for (const Case& c : cases) {
        Write("table.txt", c.file);
        CString out;
        // Success means the file could be opened: even a table that adds nothing returns true.
        EXPECT_TRUE(QxAppendCodePointTable(Folder() + "/table.txt", out)) << c.name;
        EXPECT_EQ(c.expected, std::string(out.GetString())) << c.name;
    }
}

TEST_F(EmbedChars, TablesLongerThanOneConversionAreKeptWhole)
{
    std::string file = "30000\n";
    for (int i = 0; i < 30000; ++i)
        file += "12354\n";
    Write("table.txt", file);
    CString out;
    ASSERT_TRUE(QxAppendCodePointTable(Folder() + "/table.txt", out));
    // The length counts bytes: code 12354 takes three in UTF-8, so 90000 are expected.
    EXPECT_EQ(30000 * 3, out.GetLength());
}

TEST_F(EmbedChars, MissingTableIsReported)
{
    const std::string path = m_dir.string() + "/jpnpunccodes.txt";
    // Punctuation of a Japanese font: reported, and the other characters
    // are not added after it.
    EXPECT_EQ(" !()-:;\"',.?/", Build(16 + 32, kShiftJisCharSet, "xyz"));
    ASSERT_EQ(1u, qxtest::Messages().Count());
    EXPECT_EQ(CString(("Could not open the file " + path).c_str()), qxtest::Messages().Last());
    // All characters keep what came before the table.
    EXPECT_EQ(95u, Build(1, 0).size());  // the blank and the 94 ASCII characters
    // The log was not cleared in between, so this is the earlier report plus one for the second
    // build.
    EXPECT_EQ(2u, qxtest::Messages().Count());
}

TEST_F(EmbedChars, ShippedTablesHoldTheirCodePages)
{
    struct Case
    {
        int flags;
        int charSet;
        const char* contains;
        size_t atLeast;
    } cases[] = {
        {1, 0, "\xE2\x82\xAC", 300},                 // the euro sign of code page 1252
        {1, kShiftJisCharSet, "\xE6\xBC\xA2", 7000},  // a kanji
        {16, kShiftJisCharSet, "\xE3\x80\x81", 100},  // the ideographic comma
    };
    for (const Case& c : cases) {
        const std::string out = Build(c.flags, c.charSet, "", kShippedTables);
        EXPECT_NE(std::string::npos, out.find(c.contains)) << c.flags << "/" << c.charSet;
        // Sizes are in bytes, not characters.
        EXPECT_GE(out.size(), c.atLeast);
    }
    EXPECT_EQ(0u, qxtest::Messages().Count());
    // Each file's count is the number of codes it holds.
    for (const char* name : {"ansicodepoints.txt", "jpncodepoints.txt", "jpnpunccodes.txt"}) {
        std::ifstream in(std::string(kShippedTables.GetString()) + "/" + name);
        // Starting at -1 makes a missing or empty file fail the comparison below, where 0 would
        // equal the number of lines read.
        long count = -1, lines = 0;
        in >> count;
        for (long code; in >> code; ++lines)
            EXPECT_TRUE(code > 0 && code <= 0xFFFF);
        EXPECT_EQ(count, lines) << name;
    }
}

} // namespace
