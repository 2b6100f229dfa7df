// The run's temporary folder, and the clean-up of the folders that runs
// which ended without removing theirs left behind.
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(UserFoldersTest, StartUpRemovesOnlyTheFoldersOfEndedRunsOfThisUser)
{
    const fs::path base = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    const std::string uid = std::to_string(::getuid());
    const std::string ended = std::to_string(EndedProcess());
    const std::string prefix = "quillaxon-" + uid + "-";

    const fs::path gone = base / (prefix + ended);
    const fs::path running = base / (prefix + std::to_string(::getppid()));
    const fs::path otherUser = base / ("quillaxon-" + std::to_string(::getuid() + 1) + "-" + ended);
    const fs::path notARun = base / (prefix + ended + "x");
    const fs::path aFile = base / (prefix + std::to_string(EndedProcess()));
    const fs::path aLink = base / (prefix + std::to_string(EndedProcess()));
    const fs::path linked = base / ("qx-kept-" + ended);
    for (const fs::path& folder : {gone, running, otherUser, notARun, linked})
        fs::create_directories(folder);
    std::ofstream(gone / "~temp.ziv") << "left over";
    std::ofstream(linked / "kept.txt") << "kept";
    std::ofstream(aFile) << "a file";
    fs::create_directory_symlink(linked, aLink);

    UserFolders::RemoveFoldersOfEndedRuns();

    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(otherUser));
    EXPECT_TRUE(fs::exists(notARun));
    EXPECT_TRUE(fs::exists(aFile));
    EXPECT_TRUE(fs::is_symlink(aLink));
    EXPECT_TRUE(fs::exists(linked / "kept.txt"));

    // This run's own folder is made and kept.
    const CString own = UserFolders::TempFolder();
    ASSERT_FALSE(own.IsEmpty());
    EXPECT_TRUE(fs::is_directory(own.GetString()));
    UserFolders::RemoveFoldersOfEndedRuns();
    EXPECT_TRUE(fs::is_directory(own.GetString()));

    for (const fs::path& path : {running, otherUser, notARun, aFile, aLink, linked})
        fs::remove_all(path);
}

// The folder is remembered between calls, but never answered once it is
// gone or no longer private, nor after TMPDIR names another place.
TEST(UserFoldersTest, TempFolderIsMadeAgainWhenGoneOrChangedAndFollowsTmpdir)
{
    const CString own = UserFolders::TempFolder();
    ASSERT_FALSE(own.IsEmpty());
    EXPECT_EQ(UserFolders::TempFolder(), own);
    const auto isPrivateFolder = [](const CString& folder) {
        return fs::is_directory(folder.GetString())
               && fs::status(folder.GetString()).permissions() == fs::perms::owner_all;
    };

    fs::remove_all(own.GetString());
    EXPECT_EQ(UserFolders::TempFolder(), own);
    EXPECT_TRUE(isPrivateFolder(own));

    fs::permissions(own.GetString(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(UserFolders::TempFolder(), own);
    EXPECT_TRUE(isPrivateFolder(own));

    const char* former = std::getenv("TMPDIR");
    const std::string formerValue = former ? former : "";
    const fs::path elsewhere = fs::path(own.GetString()).parent_path() / ("qx-elsewhere-" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    ::setenv("TMPDIR", elsewhere.c_str(), 1);
    const CString moved = UserFolders::TempFolder();
    EXPECT_EQ(fs::path(moved.GetString()).parent_path(), fs::canonical(elsewhere));
    EXPECT_TRUE(isPrivateFolder(moved));
    if (former)
        ::setenv("TMPDIR", formerValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(UserFolders::TempFolder(), own);
    fs::remove_all(elsewhere);
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string DataFilePath(const char* name)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString() + "/" + name;
}

// A file of the data folder opens where the folder stands, and where it
// went, once the folder is made again; what it held before is gone. Each
// note is in the file as soon as it is made, even when the process then
// dies without closing the file.
TEST(UserFoldersTest, ADataFileLogHasEveryNoteAtOnceEvenWhenItsFolderWentAway)
{
    const CString data = UserFolders::DataFolder();
    ASSERT_FALSE(data.IsEmpty());
    const std::string path = std::string(data.GetString()) + "/qx-data-file-test.txt";
    const auto written = [&path](const char* text) {
        UserFolders::CDataFileLog log;
        if (!log.Open("qx-data-file-test.txt"))
            return std::string("(not opened)");
        log.Note(text);
        return FileText(path);
    };
    EXPECT_EQ(written("first line"), "first line\n");
    EXPECT_EQ(written("second"), "second\n");
    fs::remove_all(data.GetString());
    EXPECT_EQ(written("after the folder went"), "after the folder went\n");

    const pid_t child = ::fork();
    if (child == 0) {
        UserFolders::CDataFileLog log;
        if (log.Open("qx-data-file-test.txt")) {
            log.Note("step one  ");
            log.Note("");
            log.Note("step two  ");
        }
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(FileText(path), "step one  \n\nstep two  \n");
    fs::remove(path);
}

// Notes of every length, short and long, empty and around the size of a
// line put together in one block, reach the file whole, each with its line
// end, in the order made.
TEST(UserFoldersTest, ADataFileLogKeepsNotesOfEveryLength)
{
    const CString data = UserFolders::DataFolder();
    ASSERT_FALSE(data.IsEmpty());
    const std::string path = std::string(data.GetString()) + "/qx-data-file-lengths.txt";
    std::string expected;
    {
        UserFolders::CDataFileLog log;
        ASSERT_TRUE(log.Open("qx-data-file-lengths.txt"));
        for (const size_t length : {0, 1, 30, 254, 255, 256, 257, 511, 4096, 70000}) {
            std::string text;
            for (size_t i = 0; i < length; ++i)
                text += static_cast<char>('a' + (i * 7 + length) % 26);
            log.Note(text.c_str());
            expected += text + "\n";
            EXPECT_EQ(FileText(path), expected) << "after a note of " << length << " characters";
        }
    }
    fs::remove(path);
}

// The data folder is where the environment and the application's names
// place it at each open, though it is worked out once while they stay.
TEST(UserFoldersTest, ADataFileLogFollowsTheDataFolderWhenItMoves)
{
    const fs::path base = fs::path(UserFolders::TempFolder().GetString()) / "qx-moved-data";
    const char* former = std::getenv("XDG_DATA_HOME");
    const std::string formerValue = former ? former : "";
    const QString formerName = QCoreApplication::applicationName();
    const struct
    {
        const char* xdg;   // null: as the run has it
        const char* application;
    } kCases[] = {
        {nullptr, nullptr}, {"one", nullptr}, {"two", nullptr}, {"two", "qx-renamed"}, {nullptr, nullptr},
    };
    int n = 0;
    for (const auto& c : kCases) {
        const std::string text = "note " + std::to_string(++n);
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", (base / c.xdg).c_str(), 1);
        else if (former)
            ::setenv("XDG_DATA_HOME", formerValue.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        QCoreApplication::setApplicationName(c.application ? QString(c.application) : formerName);
        UserFolders::CDataFileLog log;
        ASSERT_TRUE(log.Open("qx-moving-log.txt")) << text;
        log.Note(text.c_str());
        EXPECT_EQ(FileText(DataFilePath("qx-moving-log.txt")), text + "\n") << text;
        fs::remove(DataFilePath("qx-moving-log.txt"));
    }
    fs::remove_all(base);
}

} // namespace
