#include "platform/File.h"
#include "platform/FileFind.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("qx-file-" + std::to_string(random()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(PathOf(name), std::ios::binary);
        out << bytes;
    }
    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

// All lines a CStdioFile gives for a file's bytes.
std::vector<std::string> ReadLines(const std::string& path, UINT typeFlag)
{
    std::vector<std::string> lines;
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | typeFlag))
        return lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.str());
    file.Close();
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// Text and binary modes

TEST_F(FileTest, TextModeWritesEveryLineFeedAsCrLf)
{
    CStdioFile file;
    ASSERT_TRUE(file.Open(PathOf("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString("a\nb\r\nc");
    file.WriteString("\n");
    file.Close();
    EXPECT_EQ(ReadBytes("t.txt"), "a\r\nb\r\r\nc\r\n");
}

TEST_F(FileTest, TextModeReadsCrLfAsLineFeed)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> text;
        std::vector<std::string> binary;
    };
    const Case cases[] = {
        {"x\r\ny\r\n", {"x", "y"}, {"x\r", "y\r"}},
        {"x\r\r\ny", {"x\r", "y"}, {"x\r\r", "y"}},          // CR CR LF reads as CR LF
        {"one\rtwo\r", {"one\rtwo\r"}, {"one\rtwo\r"}},     // a lone CR stays
        {"\r\n\r\nz", {"", "", "z"}, {"\r", "\r", "z"}},
        {"ab\x1A" "cd\r\nef", {"ab"}, {"ab\x1A" "cd\r", "ef"}}, // Ctrl-Z ends the text
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        WriteBytes("r.txt", c.bytes);
        EXPECT_EQ(ReadLines(PathOf("r.txt"), CFile::typeText), c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(ReadLines(PathOf("r.txt"), CFile::typeBinary), c.binary) << testing::PrintToString(c.bytes);
    }
}

TEST_F(FileTest, TextModeJoinsCrLfSplitAcrossReadBuffers)
{
    // The CR is the last byte of one buffer and the LF the first of the next.
    for (size_t before : {65535u, 65536u, 131071u}) {
        WriteBytes("long.txt", std::string(before, 'a') + "\r\nb");
        const std::vector<std::string> lines = ReadLines(PathOf("long.txt"), 0);
        ASSERT_EQ(lines.size(), 2u) << before;
        EXPECT_EQ(lines[0], std::string(before, 'a'));
        EXPECT_EQ(lines[1], "b");
    }
}

TEST_F(FileTest, BinaryModeAndCFileAreRaw)
{
    const std::string bytes("a\nb\r\nc\x1A\0d", 9);
    {
        CStdioFile file(PathOf("b.bin").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    }
    EXPECT_EQ(ReadBytes("b.bin"), bytes);

    CFile file;
    ASSERT_TRUE(file.Open(PathOf("b.bin").c_str(), CFile::modeReadWrite | CFile::typeText));
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), bytes.size());
    EXPECT_EQ(std::string(buffer, bytes.size()), bytes);
    file.SeekToEnd();
    file.Write("\n", 1);
    EXPECT_EQ(file.GetLength(), bytes.size() + 1);
    file.Close();
    EXPECT_EQ(ReadBytes("b.bin"), bytes + "\n");
}

TEST_F(FileTest, TextModePositionsAreDiskPositions)
{
    WriteBytes("p.txt", "ab\r\ncd\r\nef");
    CStdioFile file(PathOf("p.txt").c_str(), CFile::modeReadWrite);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(file.GetPosition(), 4u);
    // Writing after a read goes where the reading stopped, not past the read-ahead.
    file.WriteString("X\n");
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(file.GetLength(), 10u);
    file.SeekToBegin();
    std::vector<std::string> lines;
    while (file.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string> {"ab", "X", "", "ef"}));
    file.Close();
    EXPECT_EQ(ReadBytes("p.txt"), "ab\r\nX\r\n\nef");
}

TEST_F(FileTest, ReadStringIntoBufferKeepsTheLineFeedAndStopsAtTheLimit)
{
    WriteBytes("g.txt", "hello\r\nworld");
    CStdioFile file(PathOf("g.txt").c_str(), CFile::modeRead);
    char buffer[4];
    std::vector<std::string> pieces;
    while (file.ReadString(buffer, sizeof buffer))
        pieces.push_back(buffer);
    EXPECT_EQ(pieces, (std::vector<std::string> {"hel", "lo\n", "wor", "ld"}));
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(FileTest, OpenFailureFillsTheException)
{
    fs::create_directory(m_dir / "folder");
    struct Case
    {
        std::string path;
        UINT flags;
        int cause;
        int osError;
    };
    const Case cases[] = {
        {PathOf("missing.txt"), CFile::modeRead, CFileException::fileNotFound, ENOENT},
        {PathOf("nofolder/x.txt"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ENOENT},
        {PathOf("folder"), CFile::modeRead, CFileException::accessDenied, EISDIR},
        {PathOf("folder"), CFile::modeWrite, CFileException::accessDenied, EISDIR},
        {"", CFile::modeRead, CFileException::fileNotFound, ENOENT},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.path;
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
}

// Inputs are regular files only: a pipe or a device named like a font or a
// sound is refused at once, through CFile and CStdioFile alike. Should an
// open wait on the pipe, a writer comes after a few seconds and the test
// fails on the time taken instead of hanging.
TEST_F(FileTest, SpecialFilesAreRefusedForReadingWithoutWaiting)
{
    const std::string fifo = PathOf("font.ttf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case { std::string path; bool stdio; };
    const Case cases[] = {{fifo, false}, {fifo, true}, {"/dev/null", false}, {"/dev/zero", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.stdio ? " text" : " binary"));
        std::promise<void> done;
        std::thread rescue([&c, finished = done.get_future()]() {
            if (finished.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
                return;
            const int fd = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        const auto start = std::chrono::steady_clock::now();
        CStdioFile text;
        CFile binary;
        CFileException error;
        const BOOL opened = c.stdio ? text.Open(c.path.c_str(), CFile::modeRead, &error)
                                    : binary.Open(c.path.c_str(), CFile::modeRead | CFile::typeBinary, &error);
        const auto taken = std::chrono::steady_clock::now() - start;
        done.set_value();
        rescue.join();
        EXPECT_FALSE(opened);
        EXPECT_LT(taken, std::chrono::seconds(2));
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
        EXPECT_NE(error.m_cause, CFileException::none);
    }
    // The same file the program's own streams refuse.
    std::ifstream in;
    EXPECT_FALSE(SafeFile::OpenInput(fifo.c_str(), in));
    SafeFile::CInputFile input;
    EXPECT_FALSE(input.Open(fifo.c_str()));
    EXPECT_FALSE(input.Open(m_dir.c_str()));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(input.Stream().good());
    // A regular file still opens, and reads blocking as before.
    WriteBytes("real.ttf", "abc");
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("real.ttf").c_str(), CFile::modeRead));
    char buffer[4] = {};
    EXPECT_EQ(file.Read(buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
}

// A file read through one descriptor: its size and first bytes, asked
// before or after the stream has read, and its whole content across the
// stream's blocks; opened again, the new file from its start.
TEST_F(FileTest, AnInputFileGivesItsHeadSizeAndContentFromOneOpen)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 200000; ++i)
        bytes += std::to_string(i) + (i % 7 ? " " : "\r\n");
    WriteBytes("big.ziv", bytes);
    WriteBytes("small.ziv", "$v$\r\n1");
    SafeFile::CInputFile input;
    ASSERT_TRUE(input.Open(PathOf("big.ziv").c_str()));
    EXPECT_EQ(input.Size(), static_cast<long long>(bytes.size()));
    char head[9] = {};
    ASSERT_EQ(input.ReadHead(head, sizeof(head)), 9);
    EXPECT_EQ(std::string(head, 9), bytes.substr(0, 9));
    // Reads larger and smaller than the stream's block, one after another.
    std::string first;
    for (const size_t size : {70000, 100, 20000, 5}) {
        std::string part(size, '\0');
        ASSERT_TRUE(input.Stream().read(part.data(), static_cast<std::streamsize>(size)));
        first += part;
    }
    EXPECT_EQ(first, bytes.substr(0, first.size()));
    ASSERT_EQ(input.ReadHead(head, 4), 4);
    EXPECT_EQ(std::string(head, 4), bytes.substr(0, 4));
    std::ostringstream rest;
    rest << input.Stream().rdbuf();
    EXPECT_EQ(first + rest.str(), bytes);

    ASSERT_TRUE(input.Open(PathOf("small.ziv").c_str()));
    EXPECT_EQ(input.Size(), 6);
    EXPECT_EQ(input.ReadHead(head, sizeof(head)), 6);
    std::ostringstream all;
    all << input.Stream().rdbuf();
    EXPECT_EQ(all.str(), "$v$\r\n1");
    input.Close();
    EXPECT_EQ(input.ReadHead(head, sizeof(head)), 0);
    EXPECT_FALSE(input.Stream().good());
}

TEST_F(FileTest, OpeningConstructorThrows)
{
    int cause = -1;
    try {
        CStdioFile file(PathOf("missing.txt").c_str(), CFile::modeRead);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST_F(FileTest, ReadingPastTheEndGivesWhatIsThereThenNothing)
{
    WriteBytes("five", "12345");
    CFile file(PathOf("five").c_str(), CFile::modeRead);
    char buffer[10];
    EXPECT_EQ(file.Read(buffer, 10), 5u);
    EXPECT_EQ(file.Read(buffer, 10), 0u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    EXPECT_EQ(file.Read(buffer, 10), 3u);
    EXPECT_EQ(file.Seek(-1, CFile::end), 4u);
    int cause = -1;
    try {
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);

    // A file opened for reading cannot be written.
    cause = -1;
    try {
        file.Write("x", 1);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::accessDenied);
}

TEST_F(FileTest, WritesToAFullDiskThrow)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    auto causeOf = [](auto&& action) {
        try {
            action();
        } catch (CFileException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    };
    CFile raw;
    ASSERT_TRUE(raw.Open("/dev/full", CFile::modeWrite));
    EXPECT_EQ(causeOf([&] { raw.Write("abc", 3); }), CFileException::diskFull);
    raw.Close();

    // The buffered file reports the failure when its bytes reach the disk:
    // on Flush, and on Close.
    CStdioFile text;
    ASSERT_TRUE(text.Open("/dev/full", CFile::modeWrite));
    text.WriteString("line\n");
    EXPECT_EQ(causeOf([&] { text.Flush(); }), CFileException::diskFull);
    text.WriteString("more\n");
    EXPECT_EQ(causeOf([&] { text.Close(); }), CFileException::diskFull);
    EXPECT_EQ(text.m_hFile, CFile::hFileNull);

    // More than a buffer's worth fails inside WriteString itself.
    CStdioFile big;
    ASSERT_TRUE(big.Open("/dev/full", CFile::modeWrite | CFile::typeBinary));
    const std::string block(100000, 'x');
    EXPECT_EQ(causeOf([&] { big.WriteString(block.c_str()); }), CFileException::diskFull);
    big.Abort();
}

TEST_F(FileTest, RemoveAndRename)
{
    WriteBytes("a.txt", "A");
    WriteBytes("b.txt", "B");
    auto causeOf = [](auto&& action) {
        try {
            action();
        } catch (CFileException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    };
    // The new name must not exist: nothing is overwritten.
    EXPECT_EQ(causeOf([&] { CFile::Rename(PathOf("a.txt").c_str(), PathOf("b.txt").c_str()); }),
              CFileException::accessDenied);
    EXPECT_EQ(ReadBytes("b.txt"), "B");
    EXPECT_EQ(causeOf([&] { CFile::Rename(PathOf("a.txt").c_str(), PathOf("c.txt").c_str()); }), -1);
    EXPECT_EQ(ReadBytes("c.txt"), "A");
    // A change of case only renames the file itself.
    EXPECT_EQ(causeOf([&] { CFile::Rename(PathOf("c.txt").c_str(), PathOf("C.TXT").c_str()); }), -1);
    EXPECT_TRUE(fs::exists(m_dir / "C.TXT"));
    EXPECT_FALSE(fs::exists(m_dir / "c.txt"));

    EXPECT_EQ(causeOf([&] { CFile::Remove(PathOf("b.txt").c_str()); }), -1);
    EXPECT_FALSE(fs::exists(m_dir / "b.txt"));
    EXPECT_EQ(causeOf([&] { CFile::Remove(PathOf("b.txt").c_str()); }), CFileException::fileNotFound);
    EXPECT_EQ(causeOf([&] { CFile::Remove(PathOf("none/b.txt").c_str()); }), CFileException::badPath);
}

TEST(FileExceptionTest, CausesOfSystemErrors)
{
    const std::map<int, int> expected = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {EIO, CFileException::hardIO},
        {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},
        {ESPIPE, CFileException::badSeek},
        {ENOMEM, CFileException::genericException},
    };
    for (const auto& [osError, cause] : expected)
        EXPECT_EQ(CFileException::OsErrorToException(osError), cause) << osError;

    int thrown = -1;
    try {
        CFileException::ThrowOsError(ENOSPC, "x.bin");
    } catch (CFileException* e) {
        thrown = e->m_cause;
        EXPECT_EQ(e->m_strFileName, "x.bin");
        e->Delete();
    }
    EXPECT_EQ(thrown, CFileException::diskFull);
    EXPECT_NO_THROW(CFileException::ThrowOsError(0));
}

TEST(FileExceptionTest, MessageNamesTheFileAndTheCause)
{
    CFileException error(CFileException::fileNotFound, ENOENT, "/tmp/x.ziv");
    char text[200];
    ASSERT_TRUE(error.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "/tmp/x.ziv: The file could not be located.");
    char small[6];
    ASSERT_TRUE(error.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "/tmp/");
    EXPECT_FALSE(CFileException().GetErrorMessage(text, sizeof text));

    error.ReportError();
    ASSERT_EQ(qxtest::Messages().Count(), 1u);
    EXPECT_EQ(qxtest::Messages().Last(), "/tmp/x.ziv: The file could not be located.");
}

// ---------------------------------------------------------------------------
// Status

TEST_F(FileTest, StatusOfFilesAndFolders)
{
    WriteBytes("s.txt", "12345");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(PathOf("s.txt").c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_EQ(status.m_szFullName, PathOf("s.txt").c_str());
    EXPECT_NEAR(static_cast<double>(status.m_mtime.GetTime()), static_cast<double>(time(nullptr)), 120.0);

    ASSERT_TRUE(CFile::GetStatus(m_dir.string().c_str(), status));
    EXPECT_NE(status.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus(PathOf("none").c_str(), status));

    CStdioFile file(PathOf("s.txt").c_str(), CFile::modeReadWrite | CFile::modeNoTruncate | CFile::modeCreate);
    file.SeekToEnd();
    file.WriteString("\n");
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.m_size, 7u); // the pending CR LF counts
    EXPECT_EQ(file.GetFileName(), "s.txt");
    EXPECT_EQ(file.GetFileTitle(), "s");
    EXPECT_EQ(file.GetFilePath(), PathOf("s.txt").c_str());
    file.Close();
}

// ---------------------------------------------------------------------------
// Finding files

TEST_F(FileTest, FindFileLoopVisitsEveryMatchOnce)
{
    for (const char* name : {"a.txt", "B.TXT", "c.png", "noext", ".hidden"})
        WriteBytes(name, "x");
    fs::create_directory(m_dir / "sub.d");

    struct Case
    {
        std::string pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.*", {".", "..", ".hidden", "a.txt", "B.TXT", "c.png", "noext", "sub.d"}},
        {"*", {".", "..", ".hidden", "a.txt", "B.TXT", "c.png", "noext", "sub.d"}},
        {"*.txt", {"a.txt", "B.TXT"}},
        {"?.PNG", {"c.png"}},
        {"noext.*", {"noext"}},
        {"A.TXT", {"a.txt"}},
        {"*.gif", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        CFileFind finder;
        BOOL more = finder.FindFile(PathOf(c.pattern).c_str());
        EXPECT_EQ(more != FALSE, !c.names.empty()) << c.pattern;
        while (more) {
            more = finder.FindNextFile();
            seen.push_back(finder.GetFileName().str());
        }
        EXPECT_EQ(seen, c.names) << c.pattern;
    }
}

TEST_F(FileTest, FindFileReportsTheEntry)
{
    WriteBytes("Movie.ziv", "12345");
    fs::create_directory(m_dir / "sub");
    CFileFind finder;
    // A pattern written on Windows: backslashes, another case.
    const std::string pattern = m_dir.string() + "\\movie.ZIV";
    ASSERT_TRUE(finder.FindFile(pattern.c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "Movie.ziv");
    EXPECT_EQ(finder.GetFileTitle(), "Movie");
    EXPECT_EQ(finder.GetFilePath(), PathOf("Movie.ziv").c_str());
    EXPECT_EQ(finder.GetRoot(), m_dir.string().c_str());
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    EXPECT_FALSE(finder.IsHidden());
    EXPECT_EQ(finder.GetFileURL(), ("file://" + PathOf("Movie.ziv")).c_str());
    CTime written;
    ASSERT_TRUE(finder.GetLastWriteTime(written));
    EXPECT_NEAR(static_cast<double>(written.GetTime()), static_cast<double>(time(nullptr)), 120.0);

    ASSERT_TRUE(finder.FindFile(PathOf("*").c_str()));
    int dots = 0, folders = 0;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        dots += finder.IsDots() ? 1 : 0;
        folders += finder.IsDirectory() && !finder.IsDots() ? 1 : 0;
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(folders, 1);

    EXPECT_FALSE(finder.FindFile(PathOf("nofolder/*.*").c_str()));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "");
}

// A name matches a pattern when their folded forms match code point by
// code point: ASCII names and others alike, and a pattern character that
// folds to an ASCII letter finds that letter in an ASCII name.
TEST(FileFindPattern, MatchesByFoldedCodePoint)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool bMatches;
    };
    const Case cases[] = {
        {"Movie.ZIV", "movie.ziv", true},
        {"AutoSave_a.ziv", "autosave_*.ZIV", true},
        {"AutoSave_a.zip", "AutoSave_*.ziv", false},
        {"noext", "NOEXT.*", true},
        {"k.txt", "\xE2\x84\xAA.TXT", true},                 // the Kelvin sign folds to k
        {"s.txt", "\xC5\xBF.txt", true},                      // so does the long s to s
        {"e.txt", "\xC3\xA9.txt", false},                     // an accent is no case
        {"\xC3\x89t\xC3\xA9.png", "\xC3\xA9T\xC3\x89.*", true}, // accented capitals and small letters
        {"\xC3\xA9.txt", "?.txt", true},                      // "?" is one code point, not one byte
        {"\xC3\xA9.txt", "??.txt", false},
        {"ab.txt", "??.txt", true},
        {"a[b].txt", "A{B}.TXT", false},                        // only letters differ by the case bit
        {"at@.txt", "AT`.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileFind::MatchesPattern(c.name, c.pattern), c.bMatches) << c.name << " against " << c.pattern;
}

// ---------------------------------------------------------------------------
// Program paths and system paths

TEST_F(FileTest, WindowsPathsReachTheirFiles)
{
    fs::create_directories(m_dir / "Images");
    WriteBytes("Images/Pic.png", "x");
    // Case differences are resolved; a new name in a found folder is kept.
    const std::string windows = m_dir.string() + "\\images\\PIC.PNG";
    EXPECT_EQ(SystemPath::ToSystem(windows.c_str()), PathOf("Images/Pic.png").c_str());
    EXPECT_TRUE(SystemPath::Exists(windows.c_str()));
    EXPECT_EQ(SystemPath::ToSystem((m_dir.string() + "\\IMAGES\\New.png").c_str()),
              PathOf("Images/New.png").c_str());
    // A drive names the root.
    EXPECT_EQ(SystemPath::ToSystem("C:\\"), "/");
    EXPECT_EQ(SystemPath::ToSystem(("c:" + windows).c_str()), PathOf("Images/Pic.png").c_str());
    EXPECT_EQ(SystemPath::ToSystem("rel\\x.txt"), "rel/x.txt");

    // Opened through CFile as well.
    CFile file;
    EXPECT_TRUE(file.Open(windows.c_str(), CFile::modeRead));
}

// Names compared without regard to case: plain ASCII letters, letters
// beyond ASCII, a non-ASCII letter whose folded form is an ASCII one, and
// punctuation that only differs from a letter by the case bit.
TEST_F(FileTest, NamesOfAnotherCaseAreFoundByTheirFoldedForm)
{
    struct Case
    {
        const char* onDisk;
        const char* asked;
        bool bFound;
    };
    const Case cases[] = {
        {"Pic.png", "PIC.PNG", true},
        {"\xC3\x89t\xC3\xA9.png", "\xC3\x89T\xC3\x89.PNG", true},   // accented capitals and small letters
        {"\xE2\x84\xAA" "elvin.txt", "KELVIN.TXT", true},            // the Kelvin sign folds to k
        {"Pic.png", "Pic.pnh", false},
        {"Pic.png", "Pic.png2", false},
        {"a[b].txt", "A{B}.TXT", false},
        {"at@.txt", "AT`.TXT", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = "case" + std::to_string(n++);
        fs::create_directories(m_dir / folder);
        WriteBytes(folder + "/" + c.onDisk, "x");
        // Unchanged for an hour: a lookup scope keeps its listing.
        fs::last_write_time(m_dir / folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // Each folder read as it is asked for, and read once in a scope and
    // asked twice.
    for (const bool bScope : {false, true}) {
        std::optional<SystemPath::CaseLookupScope> scope;
        if (bScope)
            scope.emplace();
        for (int k = 0; k < n; ++k) {
            const Case& c = cases[k];
            const std::string folder = "case" + std::to_string(k);
            const std::string asked = PathOf(folder + "/" + c.asked);
            for (int ask = 0; ask < (bScope ? 2 : 1); ++ask)
                EXPECT_EQ(SystemPath::ToSystem(asked.c_str()),
                          (c.bFound ? PathOf(folder + "/" + c.onDisk) : asked).c_str())
                    << c.onDisk << " asked as " << c.asked << (bScope ? " in a scope" : "");
        }
    }
}

// A folder of many entries, more than one read of its listing takes: a name
// of another case is found wherever it lies, and of several spellings the
// first in byte order, whether the folder is read for each lookup or kept
// by a scope.
TEST_F(FileTest, NamesOfAnotherCaseAreFoundInAFolderOfManyEntries)
{
    fs::create_directories(m_dir / "Many");
    const std::string filler(60, 'f');
    for (int i = 0; i < 600; ++i)
        WriteBytes("Many/" + filler + std::to_string(i) + ".png", "x");
    for (const char* name : {"late.PNG", "Late.png", "LATE.png", "\xC3\x89t\xC3\xA9.wav"})
        WriteBytes(std::string("Many/") + name, "x");
    struct Case
    {
        std::string asked;
        std::string found;
    };
    const Case cases[] = {
        {"LaTe.PnG", "LATE.png"},
        {"\xC3\x89T\xC3\x89.WAV", "\xC3\x89t\xC3\xA9.wav"},
        {filler + "599.PNG", filler + "599.png"},
        {filler + "0.PNG", filler + "0.png"},
        {"Missing.png", "Missing.png"},
    };
    for (const bool bScope : {false, true}) {
        std::optional<SystemPath::CaseLookupScope> scope;
        if (bScope) {
            fs::last_write_time(m_dir / "Many", fs::file_time_type::clock::now() - std::chrono::hours(1));
            scope.emplace();
        }
        for (const Case& c : cases)
            for (int ask = 0; ask < 2; ++ask)
                EXPECT_EQ(SystemPath::ToSystem(PathOf("Many/" + c.asked).c_str()), PathOf("Many/" + c.found).c_str())
                    << c.asked << (bScope ? " in a scope" : "");
    }
}

// A name missing as written is resolved from the deepest folder of its path
// that exists as written, whatever lies between: empty, "." and ".."
// components, folders of another case, a link to a folder, a trailing
// separator.
TEST_F(FileTest, AMissingNameIsResolvedFromItsLongestExistingFolder)
{
    fs::create_directories(m_dir / "Media/Deep");
    WriteBytes("Media/Deep/Pic.png", "x");
    fs::create_directory_symlink("Media/Deep", m_dir / "Linked");
    struct Case
    {
        const char* asked;
        const char* found;
    };
    const Case cases[] = {
        {"Media/Deep/PIC.PNG", "Media/Deep/Pic.png"},
        {"media/deep/PIC.PNG", "Media/Deep/Pic.png"},
        {"Media/DEEP/New.png", "Media/Deep/New.png"},
        {"Media/Gone/PIC.PNG", "Media/Gone/PIC.PNG"},
        {"Media//deep/./PIC.PNG", "Media//Deep/./Pic.png"},
        {"Media/Deep/../deep/PIC.PNG", "Media/Deep/../Deep/Pic.png"},
        {"Media/gone/../Deep/PIC.PNG", "Media/gone/../Deep/PIC.PNG"},
        {"MEDIA/deep/", "Media/Deep/"},
        {"Media/Deep/Pic.png/x", "Media/Deep/Pic.png/x"},
        {"Linked/PIC.PNG", "Linked/Pic.png"},
        {"linked/PIC.PNG", "Linked/Pic.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemPath::ToSystem(PathOf(c.asked).c_str()), PathOf(c.found).c_str()) << c.asked;
    EXPECT_EQ(SystemPath::ToSystem("/qx-no-such-name.png"), "/qx-no-such-name.png");
}

// A folder kept by a lookup scope is read again once it changes: a file
// added, renamed or removed, or the folder replaced by another; a folder
// changed just now is read for every lookup.
TEST_F(FileTest, ALookupScopeSeesEveryChangeOfAFolder)
{
    fs::create_directories(m_dir / "Media");
    WriteBytes("Media/Pic.png", "x");
    const auto age = [&](const std::string& folder) {
        fs::last_write_time(m_dir / folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    const auto found = [&](const std::string& asked) {
        return std::string(SystemPath::ToSystem(PathOf(asked).c_str()).GetString());
    };
    const SystemPath::CaseLookupScope scope;
    age("Media");
    EXPECT_EQ(found("Media/PIC.PNG"), PathOf("Media/Pic.png"));
    EXPECT_EQ(found("Media/SOUND.WAV"), PathOf("Media/SOUND.WAV"));
    WriteBytes("Media/Sound.wav", "x");
    EXPECT_EQ(found("Media/SOUND.WAV"), PathOf("Media/Sound.wav"));
    age("Media");
    EXPECT_EQ(found("Media/SOUND.WAV"), PathOf("Media/Sound.wav"));
    fs::rename(m_dir / "Media/Sound.wav", m_dir / "Media/Noise.wav");
    EXPECT_EQ(found("Media/SOUND.WAV"), PathOf("Media/SOUND.WAV"));
    EXPECT_EQ(found("Media/noise.WAV"), PathOf("Media/Noise.wav"));
    age("Media");
    fs::remove(m_dir / "Media/Noise.wav");
    EXPECT_EQ(found("Media/noise.WAV"), PathOf("Media/noise.WAV"));
    // Another folder in its place, as old as the first: read anew.
    age("Media");
    EXPECT_EQ(found("Media/PIC.PNG"), PathOf("Media/Pic.png"));
    fs::rename(m_dir / "Media", m_dir / "Former");
    fs::create_directories(m_dir / "Media");
    WriteBytes("Media/pic.PNG", "x");
    age("Media");
    age("Former");
    EXPECT_EQ(found("Media/PIC.PNG"), PathOf("Media/pic.PNG"));
}

// A file written, created, renamed or removed is the path as written: the
// lookup that lets a project from Windows find "Images\Pic.PNG" never turns a
// new name into an existing file of another spelling.
TEST_F(FileTest, FilesWrittenAreThePathsAsWritten)
{
    WriteBytes("movie.ziv", "former");
    WriteBytes("movie.swf", "former");
    fs::create_directories(m_dir / "Sub");
    // Reading a project's path still finds the file.
    EXPECT_EQ(SystemPath::ToSystem(PathOf("MOVIE.ziv").c_str()), PathOf("movie.ziv").c_str());
    EXPECT_FALSE(SystemPath::TargetExists(PathOf("MOVIE.ziv").c_str()));
    EXPECT_TRUE(SystemPath::TargetExists(PathOf("movie.ziv").c_str()));

    {
        SafeFile::CAtomicFile out;
        ASSERT_TRUE(out.Open(PathOf("MOVIE.ziv").c_str()));
        out.Stream() << "new";
        ASSERT_TRUE(out.Commit());
    }
    {
        CFile out;
        ASSERT_TRUE(out.Open(PathOf("Movie.swf").c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write("new", 3);
    }
    {
        std::ofstream out;
        ASSERT_TRUE(SafeFile::OpenOutput(PathOf("MOVIE.swf").c_str(), out));
        out << "new";
    }
    EXPECT_EQ(ReadBytes("movie.ziv"), "former");
    EXPECT_EQ(ReadBytes("movie.swf"), "former");
    EXPECT_EQ(ReadBytes("MOVIE.ziv"), "new");
    EXPECT_EQ(ReadBytes("Movie.swf"), "new");
    EXPECT_EQ(ReadBytes("MOVIE.swf"), "new");

    // No folder of another spelling takes the new file.
    SafeFile::CAtomicFile sub;
    EXPECT_FALSE(sub.Open(PathOf("SUB/new.ziv").c_str()));
    CFile file;
    EXPECT_FALSE(file.Open(PathOf("SUB/new.swf").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_TRUE(fs::is_empty(m_dir / "Sub"));

    // Removing or renaming a name that is not there touches no other file.
    fs::remove(m_dir / "MOVIE.ziv");
    EXPECT_TRUE(SafeFile::Remove(PathOf("Movie.ZIV").c_str())); // nothing of that name: no failure
    try {
        CFile::Remove(PathOf("Movie.ZIV").c_str());
        ADD_FAILURE() << "removed another file";
    } catch (CFileException* e) {
        e->Delete();
    }
    try {
        CFile::Rename(PathOf("MOVIE.ZIV").c_str(), PathOf("other.ziv").c_str());
        ADD_FAILURE() << "renamed another file";
    } catch (CFileException* e) {
        e->Delete();
    }
    EXPECT_EQ(ReadBytes("movie.ziv"), "former");
}

// "\" is a character of a name on this system: a name that holds one is
// used as it stands, read or written; a path from Windows that does not
// exist as written still reaches its file.
TEST_F(FileTest, ABackslashInAnExistingOrChosenNameIsKept)
{
    fs::create_directories(m_dir / "a");
    WriteBytes("a/b.txt", "folder a");
    WriteBytes("a\\b.txt", "name with backslash");
    const CString written = PathOf("a\\b.txt").c_str();
    EXPECT_EQ(SystemPath::ToSystem(written), written);
    CFile in;
    ASSERT_TRUE(in.Open(written, CFile::modeRead));
    char buffer[32] = {};
    EXPECT_EQ(in.Read(buffer, sizeof(buffer)), 19u);
    EXPECT_EQ(std::string(buffer), "name with backslash");
    in.Close();

    SafeFile::CAtomicFile out;
    ASSERT_TRUE(out.Open(PathOf("c\\d.txt").c_str()));
    out.Stream() << "new";
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadBytes("c\\d.txt"), "new");
    EXPECT_FALSE(fs::exists(m_dir / "c"));

    fs::remove(m_dir / "a\\b.txt");
    EXPECT_EQ(SystemPath::ToSystem(written), PathOf("a/b.txt").c_str());
}

// A file replaced keeps its permissions; a read-only one is not replaced.
TEST_F(FileTest, ReplacingKeepsTheModeAndRefusesAReadOnlyFile)
{
    WriteBytes("kept.ziv", "former");
    fs::permissions(m_dir / "kept.ziv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteBytes("locked.ziv", "former");
    fs::permissions(m_dir / "locked.ziv", fs::perms::owner_read | fs::perms::group_read);

    ASSERT_TRUE(SafeFile::Copy(PathOf("locked.ziv").c_str(), PathOf("kept.ziv").c_str()));
    EXPECT_EQ(fs::status(m_dir / "kept.ziv").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_TRUE(SystemPath::TargetIsReadOnly(PathOf("locked.ziv").c_str()));
    EXPECT_FALSE(SystemPath::TargetIsReadOnly(PathOf("kept.ziv").c_str()));
    EXPECT_FALSE(SystemPath::TargetIsReadOnly(PathOf("none.ziv").c_str()));
    SafeFile::CAtomicFile out;
    errno = 0;
    EXPECT_FALSE(out.Open(PathOf("locked.ziv").c_str()));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(SafeFile::Copy(PathOf("kept.ziv").c_str(), PathOf("locked.ziv").c_str()));
    EXPECT_EQ(ReadBytes("locked.ziv"), "former");
    EXPECT_EQ(fs::status(m_dir / "locked.ziv").permissions(), fs::perms::owner_read | fs::perms::group_read);
}

TEST(SystemPathTest, CanonicalForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/../c/./d", "/a/c/d"},
        {"/a/../../x", "/x"},
        {"C:\\Work\\..\\..\\x.ziv", "C:/x.ziv"},
        {"a/../../x", "../x"},
        {"a/./b/", "a/b/"},
        {"a//b", "a/b"},
        {"\\\\server\\share\\..\\x", "//server/share/x"},
        {"a/..", "."},
        {"", ""},
        // Canonical already: taken as they stand, names that begin with a
        // point included.
        {"/a/b/c.ziv", "/a/b/c.ziv"},
        {"/a/.b/..c/", "/a/.b/..c/"},
        {"/", "/"},
        {"a", "a"},
        // Not quite: a last "." or "..", a doubled separator at the end, a
        // backslash.
        {"/a/b/.", "/a/b"},
        {"/a/b/..", "/a"},
        {"/a/b//", "/a/b/"},
        {"/a\\b", "/a/b"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SystemPath::Canonicalize(in), out) << in;
    EXPECT_EQ(SystemPath::FullPathName("x/../y.txt"), SystemPath::CurrentDirectory() + "/y.txt");
    EXPECT_EQ(SystemPath::FullPathName("C:x"), "C:/x");
}

TEST(SystemPathTest, RelativePaths)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* relative;
    };
    const Case cases[] = {
        {"/home/ann/proj", "/home/ann/proj/images/a.png", "./images/a.png"},
        {"/home/ann/proj/", "/home/ann/other/a.png", "../other/a.png"},
        {"/home/ann/proj", "/home/ann/proj", "."},
        {"/home/ann", "/home/Ann/a.png", "../Ann/a.png"},
        {"c:\\work\\proj", "C:\\Work\\Pics\\a.png", "../Pics/a.png"},
        {"C:\\Work", "D:\\x.png", ""},
        {"/home/ann", "C:\\x.png", ""},
        {"proj", "/x.png", ""},
        {"\\\\server\\share\\e", "\\\\SERVER\\share\\d\\f.txt", "../d/f.txt"},
        {"\\\\server\\share", "\\\\other\\share\\f.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemPath::RelativePathTo(c.from, c.to), c.relative) << c.from << " -> " << c.to;
}

TEST(SystemPathTest, CommandLineQuoting)
{
    EXPECT_EQ(SystemPath::JoinCommandLine({"/opt/q x/quillaxon", "a.ziv", "", "b c\td", "-v"}),
              "\"/opt/q x/quillaxon\" a.ziv \"\" \"b c\td\" -v");
    EXPECT_EQ(SystemPath::CommandLine(), GetCommandLine());
    char buffer[8];
    const CString module = SystemPath::ModuleFileName();
    ASSERT_GT(module.GetLength(), 8);
    EXPECT_TRUE(SystemPath::Exists(module));
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer), module.Left(7).str());
    EXPECT_EQ(SystemPath::ProgramFolder() + "/" + module.Mid(module.ReverseFind('/') + 1), module);
}

// A save through a symbolic link writes the file it points to, beside that
// file, and the link stays a link; links that go round in a circle fail.
TEST_F(FileTest, ASaveThroughALinkWritesTheLinkedFile)
{
    fs::create_directories(m_dir / "elsewhere");
    WriteBytes("elsewhere/real.ziv", "former");
    fs::create_symlink(m_dir / "elsewhere/real.ziv", m_dir / "absolute.ziv");
    fs::create_symlink("elsewhere/real.ziv", m_dir / "relative.ziv");
    fs::create_symlink("relative.ziv", m_dir / "chained.ziv");
    fs::create_symlink("loop-b.ziv", m_dir / "loop-a.ziv");
    fs::create_symlink("loop-a.ziv", m_dir / "loop-b.ziv");

    for (const char* link : {"absolute.ziv", "relative.ziv", "chained.ziv"}) {
        SCOPED_TRACE(link);
        SafeFile::CAtomicFile out;
        ASSERT_TRUE(out.Open(PathOf(link).c_str()));
        out.Stream() << "new through " << link;
        ASSERT_TRUE(out.Commit());
        EXPECT_TRUE(fs::is_symlink(m_dir / link));
        EXPECT_EQ(ReadBytes("elsewhere/real.ziv"), std::string("new through ") + link);
    }
    // SafeFile::Copy writes through the link the same way.
    WriteBytes("source.ziv", "copied");
    ASSERT_TRUE(SafeFile::Copy(PathOf("source.ziv").c_str(), PathOf("absolute.ziv").c_str()));
    EXPECT_TRUE(fs::is_symlink(m_dir / "absolute.ziv"));
    EXPECT_EQ(ReadBytes("elsewhere/real.ziv"), "copied");

    // A link to a file not there yet creates that file.
    fs::create_symlink("elsewhere/later.ziv", m_dir / "dangling.ziv");
    {
        SafeFile::CAtomicFile out;
        ASSERT_TRUE(out.Open(PathOf("dangling.ziv").c_str()));
        out.Stream() << "created";
        ASSERT_TRUE(out.Commit());
    }
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.ziv"));
    EXPECT_EQ(ReadBytes("elsewhere/later.ziv"), "created");

    SafeFile::CAtomicFile loop;
    EXPECT_FALSE(loop.Open(PathOf("loop-a.ziv").c_str()));
    EXPECT_TRUE(fs::is_symlink(m_dir / "loop-a.ziv"));
}

// A writer given the look its caller made (SystemPath::LookAtTarget) does
// what one that looks itself does: a new file, a file replaced with its
// permissions, a read-only file refused, and a link written through and
// left a link (the look at a link is not taken for its file).
TEST_F(FileTest, AnOpenGivenTheCallersLookWritesAsOneThatLooksItself)
{
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const fs::perms locked = fs::perms::owner_read | fs::perms::group_read;
    struct Case
    {
        const char* name;
        void (*make)(const fs::path& dir);
        const char* written;   // the file that gets the bytes, when one does
        bool bLink;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "t.ziv", false},
        {"file", [](const fs::path& dir) { std::ofstream(dir / "t.ziv") << "former"; }, "t.ziv", false},
        {"read-only", [](const fs::path& dir) { std::ofstream(dir / "t.ziv") << "former"; }, nullptr, false},
        {"link", [](const fs::path& dir) {
             std::ofstream(dir / "real.ziv") << "former";
             fs::create_symlink("real.ziv", dir / "t.ziv");
         }, "real.ziv", true},
        {"dangling link", [](const fs::path& dir) { fs::create_symlink("later.ziv", dir / "t.ziv"); }, "later.ziv", true},
        {"link to a read-only file", [](const fs::path& dir) {
             std::ofstream(dir / "real.ziv") << "former";
             fs::create_symlink("real.ziv", dir / "t.ziv");
         }, nullptr, true},
    };
    for (const Case& c : cases) {
        for (const bool bGiven : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bGiven ? ", look given" : ", own look"));
            const fs::path dir = m_dir / (std::string(c.name) + (bGiven ? "-given" : "-own"));
            fs::create_directories(dir);
            c.make(dir);
            for (const char* file : {"t.ziv", "real.ziv"}) {
                if (fs::is_regular_file(dir / file) && !fs::is_symlink(dir / file))
                    fs::permissions(dir / file, c.written ? kept : locked);
            }
            const CString target = (dir / "t.ziv").c_str();
            SafeFile::CAtomicFile out;
            errno = 0;
            const bool opened = bGiven ? out.Open(target, SystemPath::LookAtTarget(target)) : out.Open(target);
            if (!c.written) {
                EXPECT_FALSE(opened);
                EXPECT_EQ(errno, EACCES);
                continue;
            }
            ASSERT_TRUE(opened);
            out.Stream() << "new";
            ASSERT_TRUE(out.Commit());
            EXPECT_EQ(fs::is_symlink(dir / "t.ziv"), c.bLink);
            std::ifstream in(dir / c.written);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
            if (std::string(c.name) != "missing" && std::string(c.name) != "dangling link") {
                EXPECT_EQ(fs::status(dir / c.written).permissions(), kept);
            }
        }
    }
}

// A save cut short before its rename (the program killed) leaves its
// temporary file; the next save into the folder removes it, and only what
// can be such a leftover: this program's pattern, older than this run.
TEST_F(FileTest, TheNextSaveRemovesWhatAnInterruptedSaveLeft)
{
    const auto age = [&](const char* name) {
        fs::last_write_time(m_dir / name, fs::file_time_type::clock::now() - std::chrono::hours(2));
    };
    WriteBytes(".~saving.Ab3xZ9", "left by a killed save");
    age(".~saving.Ab3xZ9");
    WriteBytes(".~saving.Qq1234", "a save of another run, still being written");
    WriteBytes(".~saving.toolong7", "not the pattern");
    age(".~saving.toolong7");
    WriteBytes("notes.~saving.Ab3xZ9", "not the pattern");
    age("notes.~saving.Ab3xZ9");
    fs::create_directories(m_dir / ".~saving.Dir123");
    fs::last_write_time(m_dir / ".~saving.Dir123", fs::file_time_type::clock::now() - std::chrono::hours(2));

    SafeFile::CAtomicFile out;
    ASSERT_TRUE(out.Open(PathOf("movie.ziv").c_str()));
    out.Stream() << "saved";
    ASSERT_TRUE(out.Commit());

    EXPECT_FALSE(fs::exists(m_dir / ".~saving.Ab3xZ9"));
    for (const char* kept : {".~saving.Qq1234", ".~saving.toolong7", "notes.~saving.Ab3xZ9", ".~saving.Dir123", "movie.ziv"})
        EXPECT_TRUE(fs::exists(m_dir / kept)) << kept;
}

// Each folder is read for leftovers at the first save into it: a save into
// one folder does not stand for the others.
TEST_F(FileTest, TheFirstSaveIntoEachFolderRemovesWhatAnInterruptedSaveLeftThere)
{
    for (const char* folder : {"first", "second"}) {
        SCOPED_TRACE(folder);
        fs::create_directories(m_dir / folder);
        const fs::path left = m_dir / folder / ".~saving.Ab3xZ9";
        WriteBytes((fs::path(folder) / ".~saving.Ab3xZ9").string(), "left by a killed save");
        fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(2));

        SafeFile::CAtomicFile out;
        ASSERT_TRUE(out.Open(PathOf((fs::path(folder) / "movie.ziv").string()).c_str()));
        out.Stream() << "saved";
        ASSERT_TRUE(out.Commit());
        EXPECT_FALSE(fs::exists(left));
    }
}

// The blocks files are read and written through are handed on from one
// file to the next: files open at the same time, each written or read past
// several blocks in turns, and files opened after one abandoned or closed
// part-way, each get their own bytes.
TEST_F(FileTest, FilesOpenAtOnceAndOneAfterAnotherKeepTheirOwnBytes)
{
    const auto content = [](char letter) {
        std::string bytes;
        for (int i = 0; bytes.size() < 300000; ++i)
            bytes += letter + std::to_string(i) + "\r\n";
        return bytes;
    };
    const std::string a = content('a'), b = content('b');
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            SafeFile::CAtomicFile abandoned;
            ASSERT_TRUE(abandoned.Open(PathOf("abandoned.ziv").c_str()));
            abandoned.Stream() << a.substr(0, 1000);
        }
        SafeFile::CAtomicFile first, second;
        ASSERT_TRUE(first.Open(PathOf("a.ziv").c_str()));
        ASSERT_TRUE(second.Open(PathOf("b.ziv").c_str()));
        for (size_t at = 0; at < a.size(); at += 7000) {
            first.Stream() << a.substr(at, 7000);
            second.Stream() << b.substr(at, 7000);
        }
        ASSERT_TRUE(second.Commit());
        ASSERT_TRUE(first.Commit());
        EXPECT_EQ(ReadBytes("a.ziv"), a);
        EXPECT_EQ(ReadBytes("b.ziv"), b);
        EXPECT_FALSE(fs::exists(m_dir / "abandoned.ziv"));

        {
            SafeFile::CInputFile partly;
            ASSERT_TRUE(partly.Open(PathOf("b.ziv").c_str()));
            std::string start(100, '\0');
            ASSERT_TRUE(partly.Stream().read(start.data(), 100));
        }
        SafeFile::CInputFile inA, inB;
        ASSERT_TRUE(inA.Open(PathOf("a.ziv").c_str()));
        ASSERT_TRUE(inB.Open(PathOf("b.ziv").c_str()));
        std::string readA, readB, line;
        while (std::getline(inA.Stream(), line)) {
            readA += line + "\n";
            if (std::getline(inB.Stream(), line))
                readB += line + "\n";
        }
        std::ostringstream restB;
        restB << inB.Stream().rdbuf();
        readB += restB.str();
        EXPECT_EQ(readA, a);
        EXPECT_EQ(readB, b);
    }
}

// A file of several blocks (its blocks written behind the writer) is written
// whole; a disk that fills in a later block, or in the last part flushed by
// the commit, fails the commit and leaves the former file as it was. Pieces
// of every size come in turn: short ones put into the blocks, and pieces of
// a quarter megabyte written from where they lie, before the first block is
// full and after, and pieces the writer gives from its own memory (Write)
// between short ones put into the stream, which must come after them.
TEST_F(FileTest, AFileOfSeveralBlocksIsWrittenWholeOrNotAtAll)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 3300000; ++i)
        bytes += "$x$\r\n" + std::to_string(i) + "\r\n";
    const std::string former = "former\r\n";
    struct Case
    {
        long long limit;   // bytes the disk takes; -1 all
        bool bWritten;
    };
    // The sizes of the pieces, one after the other in turn, and whether the
    // long ones are given to Write.
    const struct
    {
        size_t shortPiece, longPiece;
        bool bLongWritten;
    } kPieces[] = {{70000, 70000, false}, {7000, 250000, false}, {7000, 65535, true}, {0, 65535, true}};
    for (const auto& [shortPiece, longPiece, bLongWritten] : kPieces) {
        for (const Case c : {Case{-1, true}, Case{1500000, false}, Case{3200000, false}, Case{0, false},
                             Case{100000, false}}) {
            SCOPED_TRACE(testing::Message() << c.limit << " " << shortPiece << "/" << longPiece
                                            << (bLongWritten ? " written" : ""));
            {
                std::ofstream out(m_dir / "big.ziv", std::ios::binary | std::ios::trunc);
                out << former;
            }
            SafeFile::CAtomicFile file;
            ASSERT_TRUE(file.Open(PathOf("big.ziv").c_str()));
            SafeFile::SetWriteLimitForTesting(c.limit);
            bool bWriteFailed = false;
            for (size_t at = 0, n = 0; at < bytes.size(); at += n % 2 ? shortPiece : longPiece) {
                const std::string piece = bytes.substr(at, ++n % 2 ? shortPiece : longPiece);
                if (n % 2 == 0 && bLongWritten)
                    bWriteFailed = !file.Write(piece.data(), piece.size()) || bWriteFailed;
                else
                    file.Stream() << piece;
            }
            if (c.bWritten)
                EXPECT_FALSE(bWriteFailed);
            const bool bCommitted = file.Commit();
            SafeFile::SetWriteLimitForTesting(-1);
            EXPECT_EQ(c.bWritten, bCommitted);
            EXPECT_EQ(c.bWritten ? bytes : former, ReadBytes("big.ziv"));
            EXPECT_EQ(1, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator{}));
        }
    }
}
