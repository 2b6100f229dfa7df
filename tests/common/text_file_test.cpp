/*
 * Checks text file reading and writing, the error reports and the clipboard by comparing exact
 * bytes and exact messages. The file tests put raw bytes into a directory of their own, call the
 * reader or writer, and look at the result, the return value (1 for done, 0 for failed) and the
 * message log. That log is shared by all the tests, and most of them count its entries from zero,
 * so it has to be empty when a test starts.
 */
#include "common/TextFile.h"
#include "common/RunReport.h"
#include "platform/Clipboard.h"
#include "support/ClipboardText.h"
#include "platform/MultiByte.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using qxtest::Messages;

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests in one run do not meet in the same
        // directory.
        m_dir = fs::temp_directory_path()
            / ("qx_text_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
               + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; a directory that does not exist is no
        // error here.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const char* name) const { return CString((m_dir / name).string()); }

    void WriteBytes(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps the library from translating line ends, which are the very thing being
        // tested. Reading back does the same.
        std::ofstream out(m_dir / name, std::ios::binary);
        out << bytes;
    }

    std::string ReadBytes(const char* name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        // These iterators take the raw characters and skip no white space, so line ends at either
        // end of the file survive.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

// ---------------------------------------------------------------------------
// Reading

TEST_F(TextFileTest, ReadsLinesAsTheProgramKeepsThem)
{
    const std::string longLine(100000, 'L');   // far beyond any line buffer
    // disk holds the bytes in the file and text what the reader should return: lines joined by CR
    // LF, a tab as three spaces, and the last line end dropped.
    struct Case { const char* what; std::string disk; std::string text; };
    // The first literal is split because the "a" would otherwise be read as another hex digit of
    // the escape. Lone CRs count as line ends in the row with seven of them but are dropped in the
    // row with five. Empty lines at the start vanish, except where a byte-order mark stands on the
    // first one.
    const Case cases[] = {
        {"byte-order mark and tab", "\xEF\xBB\xBF" "a\r\n\tb", "a\r\n   b"},
        {"leading empty lines", "\r\n\r\nx", "x"},
        {"leading empty LF lines", "\n\nx\n", "x"},
        {"empty line inside", "x\r\n\r\ny", "x\r\n\r\ny"},
        {"LF line ends", "a\nb\n", "a\r\nb"},
        {"trailing empty line", "a\r\n\r\n", "a\r\n"},
        {"CR-only line ends", "1\r2\r3\r4\r5\r6\r7\r", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"},
        {"stray CR", "a\rb\r\nc", "ab\r\nc"},
        {"CR CR LF", "a\r\r\nb", "a\r\nb"},
        {"five lone CRs are dropped", "1\r2\r3\r4\r5\r", "12345"},
        {"empty file", "", ""},
        {"UTF-8 text", "\xE6\x97\xA5\r\n\xE6\x9C\xAC", "\xE6\x97\xA5\r\n\xE6\x9C\xAC"},
        {"long line", longLine + "\r\nend\r\n" + longLine, longLine + "\r\nend\r\n" + longLine},
        {"mark on an empty first line", "\xEF\xBB\xBF\r\nx", "\r\nx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("in.txt", c.disk);
        // A new string for each case, because the reader appends to what it is given.
        CString text;
        EXPECT_EQ(ReadTextFile(PathOf("in.txt"), text), 1);
        EXPECT_EQ(text.str(), c.text);
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(TextFileTest, ReadAppendsToWhatTheStringHolds)
{
    WriteBytes("in.txt", "a\r\nb");
    CString text("before");
    EXPECT_EQ(ReadTextFile(PathOf("in.txt"), text), 1);
    // The appended text starts on a new line, so a CR LF appears that is neither in the file nor
    // in the string.
    EXPECT_EQ(text, CString("before\r\na\r\nb"));
}

TEST_F(TextFileTest, MissingFileIsReported)
{
    const CString path = PathOf("missing.txt");
    CString text("kept");
    EXPECT_EQ(ReadTextFile(path, text), 0);
    EXPECT_EQ(text, CString("kept"));
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Could not open the file " + path);
    EXPECT_EQ(Messages().Messages()[0].type, MB_OK);
}

TEST_F(TextFileTest, FolderCannotBeRead)
{
    CString text;
    EXPECT_EQ(ReadTextFile(CString(m_dir.string()), text), 0);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Could not open the file " + CString(m_dir.string()));
}

TEST_F(TextFileTest, OverlongPathIsReportedByTheCopyFirst)
{
    const CString path = PathOf(std::string(2600, 'p').c_str());
    CString text;
    EXPECT_EQ(ReadTextFile(path, text), 0);
    // The failed copy does not end the call: the open is still tried and reports its own failure.
    ASSERT_EQ(Messages().Count(), 2u);
    EXPECT_EQ(Messages().Messages()[0].text, path + " -- couldn't be copied in GetCharPointer");
    EXPECT_EQ(Messages().Messages()[1].text, "Could not open the file " + path);
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(TextFileTest, WritesInTextMode)
{
    const std::string huge(100000, 'h');
    struct Case { std::string text; std::string disk; };
    // Every LF becomes CR LF, even one that already has a CR, so "a\r\nb" is stored with two CRs.
    // A line end is added after the text, also when it is empty.
    const Case cases[] = {
        {"abc", "abc\r\n"},
        {"", "\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\r\nb\r\n"},
        {huge, huge + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // The old content is 26 bytes and "abc" needs only 5, so any remainder would show if the
        // file were not cut.
        WriteBytes("out.txt", "old content that is longer");
        EXPECT_EQ(WriteTextFile(PathOf("out.txt"), CString(c.text)), 1);
        EXPECT_EQ(ReadBytes("out.txt"), c.disk);
    }
    EXPECT_EQ(Messages().Count(), 0u);
}

TEST_F(TextFileTest, WrittenTextReadsBack)
{
    // On disk these line ends become CR CR LF, which the reader takes as one line end. It also
    // drops the one added at the end, so the text comes back unchanged.
    const CString text("first\r\nsecond\r\n\r\nfourth");
    ASSERT_EQ(WriteTextFile(PathOf("round.txt"), text), 1);
    CString back;
    ASSERT_EQ(ReadTextFile(PathOf("round.txt"), back), 1);
    EXPECT_EQ(back, text);
}

TEST_F(TextFileTest, WriteIntoMissingFolderIsReported)
{
    const CString path = PathOf("no/such/folder.txt");
    EXPECT_EQ(WriteTextFile(path, CString("x")), 0);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "Could not open the file " + path);
}

TEST_F(TextFileTest, FailedWriteIsNotReportedAsDone)
{
    // This Linux device opens normally and then fails each write for lack of space, error 28, so
    // the failure comes after the open has succeeded.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(WriteTextFile(CString("/dev/full"), CString("abc")), 0);
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "WriteTextFile failed with error 28: " + FormatSystemMessage(28));
}

// ---------------------------------------------------------------------------
// Error reports

TEST(ErrorReports, FileNotFoundInBothForms)
{
    ReportFileNotFound(CString("/x/y.ziv"));
    ReportFileNotFound("/x/z.ziv");
    ASSERT_EQ(Messages().Count(), 2u);
    EXPECT_EQ(Messages().Messages()[0].text, CString("The following file was not found: /x/y.ziv"));
    EXPECT_EQ(Messages().Messages()[1].text, CString("The following file was not found: /x/z.ziv"));
}

TEST(ErrorReports, LastErrorWithTheSystemText)
{
    // The system's wording is fetched rather than written out, so the test does not depend on it.
    const CString systemText = FormatSystemMessage(2);
    EXPECT_FALSE(systemText.IsEmpty());
    SetLastError(2);
    ReportLastError("CreateFile");
    ASSERT_EQ(Messages().Count(), 1u);
    EXPECT_EQ(Messages().Last(), "CreateFile failed with error 2: " + systemText);
    EXPECT_EQ(Messages().Messages()[0].type, MB_OK);
    // In a run's report: an error of the file it names.
    CScriptedAsker asker;
    CRunReport report(&asker);
    {
        // While the scope lives, the error goes into the report and no message box appears, so the
        // message count is still 1 at the end.
        CRunScope scope(report);
        SetLastError(2);
        ReportLastError("/x/y.svg", "/x/y.svg");
    }
    ASSERT_EQ(report.GetEntries().size(), 1u);
    EXPECT_EQ(report.GetEntries()[0].text, "/x/y.svg failed with error 2: " + systemText);
    EXPECT_EQ(report.GetEntries()[0].severity, ReportSeverity::kError);
    EXPECT_EQ(report.GetEntries()[0].subject, CString("/x/y.svg"));
    EXPECT_EQ(Messages().Count(), 1u);
}

TEST(ErrorReports, StringLengthCountsBytes)
{
    EXPECT_EQ(GetStringLength(CString("")), 0);
    // Two ASCII letters and one character of three bytes make 5, although only three characters
    // are shown.
    EXPECT_EQ(GetStringLength(CString("ab\xE6\x97\xA5")), 5);
}

// ---------------------------------------------------------------------------
// Clipboard

using qxtest::ClipboardText;
using qxtest::PutOnClipboard;

TEST(Clipboard, TextIsCopiedAndConfirmed)
{
    const std::string longText(50000, 'c');   // beyond the old copy buffer
    for (const std::string& text : {std::string("hello \xE6\x97\xA5"), longText}) {
        // Cleared in each pass, so the count of 1 belongs to this copy alone.
        Messages().Clear();
        CopyTextToClipboard(nullptr, CString(text));
        EXPECT_EQ(ClipboardText(), text);
        ASSERT_EQ(Messages().Count(), 1u);
        EXPECT_EQ(Messages().Last(), CString("Copied to the clipboard."));
    }
}

TEST(Clipboard, EmptyTextChangesNothing)
{
    // Known content in advance shows that an empty copy neither clears the clipboard nor confirms
    // anything.
    PutOnClipboard("keep");
    CopyTextToClipboard(nullptr, CString(""));
    EXPECT_EQ(Messages().Count(), 0u);
    EXPECT_EQ(ClipboardText(), "keep");
}

} // namespace
