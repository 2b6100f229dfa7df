// A compressed save made on one thread, on two or on eight is the plain
// save's text once expanded by every reader of the format (gzip, zcat,
// Python's gzip module), and opens again; the files made
// on more than one thread are the same bytes whatever their count. A save
// whose disk fills up while it compresses leaves the former file as it was
// and says so once. Every save is chosen from the window's File menu.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "file/ZivFile.h"
#include "platform/DocCommands.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "support/Python.h"
#include "ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace qxtest;

namespace {

// What a command prints to its standard output; "(failed)" when it ends
// with an error.
std::string Output(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "(failed)";
    char chunk[65536];
    size_t count = 0;
    while ((count = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        text.append(chunk, count);
    return pclose(pipe) == 0 ? text : "(failed)";
}

// The readers of the gzip format a user may open a compressed project
// with: the command before the file's path, and whether it prints the text
// (gzip -t only checks the file, printing nothing).
struct GzipReader
{
    std::string command;
    bool bPrints;
};

std::vector<GzipReader> GzipReaders()
{
    return {{"gzip -dc", true},
            {"gzip -t", false},
            {"zcat", true},
            {PythonProgram() + " -c 'import gzip, shutil, sys; shutil.copyfileobj(gzip.open(sys.argv[1]), "
                               "sys.stdout.buffer)'",
             true}};
}

struct SaveThreadsKept
{
    ~SaveThreadsKept() { ZivSetSaveThreads(0); }
};

// The program's window, its file dialogs answered from the queue.
struct SaveWindow : DocumentWindow
{
    SaveWindow() { CFileDialog::SetResponder([](CFileDialog& dialog) { return Choosers().Answer(dialog); }); }
    // File > Save As to the path, compressed or plain.
    bool SaveAs(const std::string& path, bool bCompressed)
    {
        Doc()->m_bSaveCompressed = bCompressed;
        Choosers().QueuePath(path.c_str());
        return ChooseMenu(ID_FILE_SAVE_AS);
    }
};

TEST(CompressedSave, EveryThreadCountExpandsToThePlainSave)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("compressed_save_threads");
    SaveWindow w;
    // Enough key frames for several blocks of the compressor.
    BuildProject(*w.Doc(), 900);
    ASSERT_TRUE(w.SaveAs(folder + "/plain.ziv", false));
    const std::string plain = ReadBytes(folder + "/plain.ziv");
    ASSERT_GT(plain.size(), 4u * 128 * 1024);

    std::string blocks, oneStream;
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const std::string path = folder + "/c" + std::to_string(threads) + ".ziv";
        ZivSetSaveThreads(threads);
        ASSERT_TRUE(w.SaveAs(path, true));
        for (const GzipReader& reader : GzipReaders()) {
            const std::string text = Output(reader.command + " '" + path + "'");
            EXPECT_TRUE(text == (reader.bPrints ? plain : "")) << reader.command << ": " << text.substr(0, 80);
        }
        const std::string bytes = ReadBytes(path);
        EXPECT_LT(bytes.size(), plain.size() / 4);
        if (threads == 1)
            oneStream = bytes;
        else {
            EXPECT_TRUE(bytes != oneStream) << "not compressed in blocks";
            if (blocks.empty())
                blocks = bytes;
            EXPECT_TRUE(bytes == blocks) << "the blocks depend on the thread count";
            // Compressed on the cores, in blocks that stand alone, the file
            // is within a twentieth of zlib's one stream at the same level.
            EXPECT_LE(bytes.size(), oneStream.size() + oneStream.size() / 20);
        }
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1);
        EXPECT_EQ(reopened.doc->GetKeyFrameCount(), 900);
    }
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().str();
}

// Files of this process can grow no further than the bytes given while it
// lives (the disk is full for them): a write past it fails as on a full
// disk instead of ending the process.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_bSet = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = nullptr;
    bool m_bSet = false;
};

// A compressed save whose disk fills up while it writes, on one thread or
// while blocks are compressed on several: the former file stays as it was,
// the project stays unsaved, and one message says the save failed.
TEST(CompressedSave, AFullDiskMidWayLeavesTheFormerFileAndSaysSoOnce)
{
    const SaveThreadsKept kept;
    const std::string folder = TestFolder("compressed_save_full_disk");
    for (int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        ZivSetSaveThreads(threads);
        SaveWindow w;
        const std::string path = folder + "/project" + std::to_string(threads) + ".ziv";
        w.Doc()->AppendNewKeyFrame();
        ASSERT_TRUE(w.SaveAs(path, true));
        const std::string former = ReadBytes(path);
        ASSERT_FALSE(former.empty());
        const int formerKeyFrames = w.Doc()->GetKeyFrameCount();
        // Far more than the disk has room for.
        BuildProject(*w.Doc(), 900);
        w.Doc()->SetModifiedFlag(TRUE);
        Messages().Clear();
        {
            // Room for the backup copy of the former file, not for the new one.
            const FullDisk full(std::max<rlim_t>(16 * 1024, 2 * former.size()));
            ASSERT_TRUE(full.IsSet());
            ASSERT_TRUE(w.ChooseMenu(ID_FILE_SAVE));
        }
        EXPECT_TRUE(ReadBytes(path) == former) << "the former file was changed";
        EXPECT_TRUE(w.Doc()->IsModified());
        // On one thread the project's writer finds its stream failed and
        // stops the save; on several the compressor's file write fails.
        EXPECT_EQ(Messages().Messages().size(), 1u) << Messages().Last().str();
        TestDocument reopened;
        ASSERT_EQ(reopened.doc->OpenProject(path.c_str()), 1);
        EXPECT_EQ(reopened.doc->GetKeyFrameCount(), formerKeyFrames);
    }
}

} // namespace
