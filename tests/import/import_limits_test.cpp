// Imports that must not harm the program or the open project: a DXF file
// that declares two billion vertices in 92 bytes, and the crafted files of
// the fuzz seeds (arcs of enormous angles, blocks that insert blocks,
// PostScript that loops, recurses or grows its stack or saved states
// without end; SVG nested thousands deep or of numbers past a float;
// metafiles of huge pictures or of a hundred thousand records; SWF files
// whose glyphs share their bytes, whose bitmaps pass the total, whose
// script is one long chain or whose frames copy thousands of objects
// each), each imported through File > Import Vector Graphic of the window
// (SWF files as an editable movie). Every one ends within seconds and says
// what happened; all but the EPS files (whose Ghostscript is capped on its
// own) also run in a process whose address space is capped, so that one
// that would take gigabytes fails there instead of passing here on a large
// machine.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "import/dialogs/ImportErrorsDlg.h"
#include "import/dialogs/ImportedSwfFolder.h"
#include "import/vector/ImportEmf.h"
#include "import/vector/VectorImportEntry.h"
#include "import/dialogs/WmfOptionsDlg.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/SwfFixture.h"
#include "VectorImportWindow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using qxtest::Messages;

namespace {

const std::filesystem::path kSeeds = std::filesystem::path(QX_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "seeds";

std::string ReadFile(const std::filesystem::path& path) { return qxtest::ReadWholeFile(path.string()); }

// The processor seconds this process has spent, all its threads together:
// an import's work, which a busy machine does not stretch as it stretches
// the wall clock.
double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The seeds of a fuzz corpus whose names begin with "limits-".
std::vector<std::filesystem::path> LimitSeeds(const char* folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSeeds / folder))
        if (entry.path().filename().string().rfind("limits-", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class ImportLimits : public qxtest::VectorImportWindow
{
};

// The DXF file whose polyline says it has 2,000,000,000 vertices: the import
// fails as a whole with one message; the shapes imported before, the undo
// history and the saved project are as they were, and the program goes on
// (a further import works).
TEST_F(ImportLimits, ADxfThatDeclaresMoreThanItHoldsLeavesTheProjectAsItWas)
{
    const std::string good = Path("good.dxf");
    std::ofstream(good) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n200\n21\n100\n0\nENDSEC\n0\nEOF\n";
    Import(good);
    ASSERT_EQ(1, Frame()->GetShapeCount());
    const std::string before = Saved("before.ziv");
    const int undo = Frame()->GetUndoCount();

    const std::string bad = Path("count.dxf");
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n1\n10\n0\n20\n0\n"
                             "10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(92u, text.size());
    std::ofstream(bad, std::ios::binary) << text;
    Messages().Clear();
    Import(bad);
    ASSERT_EQ(1u, Messages().Count()) << Messages().Texts();
    EXPECT_NE(std::string::npos, std::string(Messages().Last()).find("File is damaged")) << Messages().Last();
    EXPECT_EQ(1, Frame()->GetShapeCount());
    EXPECT_EQ(undo, Frame()->GetUndoCount());
    EXPECT_EQ(before, Saved("after.ziv"));

    Messages().Clear();
    Import(good);
    EXPECT_EQ(2, Frame()->GetShapeCount());
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
}

// The tests' own objects are the same in the checked build: whether the
// program library they run with is the one built with AddressSanitizer,
// whose allocator ends the process when it runs out of memory (instead of
// throwing) and reserves memory of its own past any cap.
bool UnderAddressSanitizer() { return dlsym(RTLD_DEFAULT, "__asan_init") != nullptr; }

// Reads what the child pid writes into readEnd (closed after) until it
// ends, for at most `seconds`: empty when it ended by itself, else "stopped
// after N s" (it is killed then) or "ended by signal N".
std::string ReadChildToItsEnd(pid_t pid, int readEnd, int seconds, std::string& output)
{
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (bool bEnded = false; !bEnded;) {
        char buffer[4096];
        pollfd fd{readEnd, POLLIN, 0};
        if (poll(&fd, 1, 50) > 0) {
            const ssize_t n = read(readEnd, buffer, sizeof buffer);
            if (n > 0)
                output.append(buffer, static_cast<size_t>(n));
        }
        bEnded = waitpid(pid, &status, WNOHANG) == pid;
        if (!bEnded && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(readEnd);
            return "stopped after " + std::to_string(seconds) + " s";
        }
    }
    for (char buffer[4096];;) {
        const ssize_t n = read(readEnd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
    }
    close(readEnd);
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return std::string();
}

// Runs f in a child process whose address space may grow by at most
// `extra` bytes (no cap under AddressSanitizer), for at most `seconds`:
// f's report (what it writes into the string), or "stopped after N s" /
// "ended by signal N".
std::string InCappedChild(size_t extra, int seconds, const std::function<std::string()>& f)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        size_t kb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0)
                kb = std::stoul(line.substr(7));
        const rlimit cap{static_cast<rlim_t>(kb * 1024 + extra), static_cast<rlim_t>(kb * 1024 + extra)};
        if (!UnderAddressSanitizer())
            setrlimit(RLIMIT_AS, &cap);
        std::string report;
        try {
            report = f();
        } catch (...) {
            report = "the child's test threw";
        }
        const ssize_t written = write(pipeEnds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string report;
    const std::string stopped = ReadChildToItsEnd(pid, pipeEnds[0], seconds, report);
    return stopped.empty() ? report : stopped;
}

// A drawing too large for the memory the program may take: the reader runs
// out of memory part-way (in a child whose address space is capped), and
// the import leaves the movie as it was, with one message.
TEST_F(ImportLimits, AReaderThatRunsOutOfMemoryLeavesTheProjectAsItWas)
{
    if (UnderAddressSanitizer())
        GTEST_SKIP() << "AddressSanitizer's allocator ends the process when memory runs out";
    const std::string good = Path("good.dxf");
    std::ofstream(good) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n200\n21\n100\n0\nENDSEC\n0\nEOF\n";
    Import(good);
    ASSERT_EQ(1, Frame()->GetShapeCount());
    const std::string before = Saved("before.ziv");
    const int undo = Frame()->GetUndoCount();

    // Three million vertices, all there: 30 MB of file.
    const std::string big = Path("big.dxf");
    {
        std::ofstream out(big, std::ios::binary);
        out << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n3000000\n70\n0\n";
        for (int i = 0; i < 3000000; ++i)
            out << "10\n" << i % 997 << "\n20\n" << i % 991 << "\n";
        out << "0\nENDSEC\n0\nEOF\n";
    }
    const std::string report = InCappedChild(160u << 20, 60, [&] {
        Messages().Clear();
        Import(big);
        std::ostringstream out;
        out << Messages().Count() << " message: " << Messages().Last() << "\n"
            << Frame()->GetShapeCount() << " shape, " << (Frame()->GetUndoCount() - undo) << " more undo steps, "
            << (Saved("after.ziv") == before ? "saved as before" : "saved otherwise");
        return out.str();
    });
    EXPECT_EQ("1 message: There was not enough memory to import the file. The movie is as it was before.\n"
              "1 shape, 0 more undo steps, saved as before",
              report);
}

// The crafted DXF files of the fuzz seeds, each in a child capped at
// 512 MB more than it started with: within ten seconds of processor time (thirty in the
// checked build), with a message, the shapes imported before kept.
TEST_F(ImportLimits, CraftedDxfFilesEndWithinSecondsUnderAMemoryCap)
{
    const std::string good = Path("good.dxf");
    std::ofstream(good) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n200\n21\n100\n0\nENDSEC\n0\nEOF\n";
    Import(good);
    ASSERT_EQ(1, Frame()->GetShapeCount());
    const std::vector<std::filesystem::path> seeds = LimitSeeds("dxf");
    ASSERT_GE(seeds.size(), 6u);
    for (const std::filesystem::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        // The checked build runs several times slower.
        const double allowed = UnderAddressSanitizer() ? 30.0 : 10.0;
        const std::string report = InCappedChild(512u << 20, 60, [&] {
            Messages().Clear();
            const double before = ProcessorSeconds();
            Import(seed.string());
            const double seconds = ProcessorSeconds() - before;
            CKeyFrame* pFrame = Frame();
            const bool bKept = pFrame->GetShapeCount() >= 1 && !pFrame->GetShape(0)->IsSelected();
            std::ostringstream out;
            out << (seconds < allowed ? "in time" : "slow") << ", " << (Messages().Count() >= 1 ? "said" : "silent")
                << ", " << (bKept ? "kept" : "lost");
            return out.str();
        });
        EXPECT_EQ("in time, said, kept", report);
    }
}

// Runs this test program again for one test (a new process, so that no
// thread of the tests before it is missing there, as in a forked child of
// a program whose threads were running), with the variable set, for at
// most `seconds`: the line the test prints after "crafted: ", or "stopped
// after N s" / "ended by signal N" / "no report".
std::string InNewProcess(const char* test, const std::string& variable, int seconds)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv("QX_CRAFTED_IMPORT", variable.c_str(), 1);
        // The cap counts address space: the allocator's room for each
        // thread's own heap (64 MB apiece) would take it up before the
        // import's memory does.
        setenv("MALLOC_ARENA_MAX", "2", 1);
        const std::string filter = std::string("--gtest_filter=ImportLimits.") + test;
        execl("/proc/self/exe", "test_import", "--gtest_also_run_disabled_tests", filter.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    if (const std::string stopped = ReadChildToItsEnd(pid, pipeEnds[0], seconds, output); !stopped.empty())
        return stopped;
    const size_t at = output.find("crafted: ");
    if (at == std::string::npos)
        return "no report";
    return output.substr(at + 9, output.find('\n', at) - at - 9);
}

// The crafted SVG, metafile and SWF files of the fuzz seeds, each in a
// process of its own capped at 512 MB more than it had before the import
// (DISABLED_ImportsOneCraftedFile below): within ten seconds of processor time (thirty in the
// checked build), the shapes imported before kept, and with a message where
// the file holds more than the import takes.
TEST_F(ImportLimits, CraftedFilesOfTheOtherReadersEndWithinSecondsUnderAMemoryCap)
{
    struct Case
    {
        const char* folder;
        const char* file;
        bool bSays;   // something is left out, and said
    };
    const Case cases[] = {
        {"vector", "deep-groups.svg", true},
        {"vector", "deep-unknown.svg", true},
        {"vector", "deep-uses.svg", true},
        {"vector", "huge-numbers.svg", true},
        {"emf", "raster-destinations-huge.emf", true},
        // Lines one after another: one shape of each 1,000 vertices, all kept.
        {"emf", "line-records-100000.emf", false},
        {"emf", "region-rectangles-50000.emf", false},
        {"wmf", "line-records-100000.wmf", false},
        {"wmf", "pictures-huge.wmf", true},
        {"wmf", "region-scans-20000.wmf", false},
        {"swf", "font-shared-glyphs.swf", true},
        {"swf", "bitmaps-past-total.swf", true},
        {"swf", "definitions-past-limit.swf", true},
        {"swf", "action-chain.swf", true},
        {"swf", "frames-of-copies.swf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = ReadFile(kSeeds / c.folder / c.file);
        ASSERT_FALSE(bytes.empty());
        // The vector target's first byte chooses the reader.
        if (std::string(c.folder) == "vector")
            bytes.erase(0, 1);
        const std::string report = InNewProcess("DISABLED_ImportsOneCraftedFile", Write(c.file, bytes), 60);
        EXPECT_EQ(std::string("in time, ") + (c.bSays ? "said" : "silent") + ", kept", report);
    }
}

// Run only by the test above, in a process of its own: a line drawn, then
// the file QX_CRAFTED_IMPORT names imported under the cap (SWF files as an
// editable movie), and what came of it printed after "crafted: ".
TEST_F(ImportLimits, DISABLED_ImportsOneCraftedFile)
{
    const char* file = std::getenv("QX_CRAFTED_IMPORT");
    ASSERT_NE(file, nullptr);
    const std::string good = Path("good.dxf");
    std::ofstream(good) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n200\n21\n100\n0\nENDSEC\n0\nEOF\n";
    Import(good);
    ASSERT_EQ(1, Frame()->GetShapeCount());
    size_t kb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            kb = std::stoul(line.substr(7));
    const rlim_t most = static_cast<rlim_t>(kb * 1024 + (512u << 20));
    const rlimit cap{most, most};
    if (!UnderAddressSanitizer())
        ASSERT_EQ(0, setrlimit(RLIMIT_AS, &cap));
    // The checked build runs several times slower.
    const double allowed = UnderAddressSanitizer() ? 30.0 : 10.0;
    Messages().Clear();
    double seconds = 0;
    bool bSaid = false;
    const std::string path = file;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".swf") == 0) {
        const double before = ProcessorSeconds();
        qxtest::SwfReportLines lines;
        CExtractSwf run(*QxProjectOf(m_w->Doc()), 0, m_w->Doc()->NewObjectNumber(), FALSE);
        run.SetReport(&lines);
        run.ImportFile(file, dir.path().toUtf8().constData());
        seconds = ProcessorSeconds() - before;
        bSaid = !lines.lines.empty();
    } else {
        const double before = ProcessorSeconds();
        Import(path);
        seconds = ProcessorSeconds() - before;
        bSaid = Messages().Count() >= 1 || !warnings.empty();
    }
    CKeyFrame* pFrame = m_w->Doc()->GetCurrentMovie()->GetKeyFrame(0);
    const bool bKept = pFrame && pFrame->GetShapeCount() >= 1;
    std::printf("crafted: %s, %s, %s\n", seconds < allowed ? "in time" : "slow", bSaid ? "said" : "silent",
                bKept ? "kept" : "lost");
    std::fflush(stdout);
}

// The crafted EPS files of the fuzz seeds: Ghostscript, which runs them,
// is itself capped (time, output and memory); each import ends within
// fifteen seconds and says what it left out.
TEST_F(ImportLimits, CraftedEpsFilesEndWithinSecondsWithAMessage)
{
    const std::vector<std::filesystem::path> seeds = LimitSeeds("vector");
    ASSERT_GE(seeds.size(), 6u);
    for (const std::filesystem::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        // The first byte chooses the fuzzed reader.
        const std::string file = Path(seed.filename().string());
        std::ofstream(file, std::ios::binary) << ReadFile(seed).substr(1);
        Messages().Clear();
        const double seconds = Import(file);
        std::printf("%-28s %5.1f s: %s\n", seed.filename().string().c_str(), seconds, warnings.c_str());
        EXPECT_LT(seconds, 15.0);
        EXPECT_FALSE(warnings.empty());
        EXPECT_EQ(1u, Messages().Count()) << Messages().Texts();   // the notice
    }
}

} // namespace
