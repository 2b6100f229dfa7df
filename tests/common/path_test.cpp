#include "common/Path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> DirParts(const CPath& path)
{
    std::vector<std::string> parts;
    for (int i = 0; i < path.GetDirCount(); ++i)
        parts.push_back(path.GetDir(i).str());
    return parts;
}

class PathFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("qx-path-" + std::to_string(random()));
        fs::create_directories(m_dir / "Images");
        std::ofstream(m_dir / "Images" / "Pic.png", std::ios::binary) << "12345";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

} // namespace

TEST(PathTest, SplitsWindowsAndLinuxPaths)
{
    struct Case
    {
        const char* text;
        BOOL isFolder;
        const char* drive;
        const char* dir;
        const char* title;
        const char* extension;   // GetExtension
        const char* location;
        const char* locationNoSlash;
        bool relative;
        bool local;
        std::vector<std::string> parts;
        const char* path;        // GetPath
    };
    const Case cases[] = {
        {"C:\\Work\\Movie.ziv", FALSE, "C:", "/Work/", "Movie", ".ziv", "C:/Work/", "C:/Work", false, true,
         {"Work"}, "C:/Work/Movie.ziv"},
        {"images/pic.png", FALSE, "", "images/", "pic", ".png", "images/", "images", true, false,
         {"images"}, "images/pic.png"},
        {"images\\pic.png", FALSE, "", "images/", "pic", ".png", "images/", "images", true, false,
         {"images"}, "images/pic.png"},
        {"file.txt", FALSE, "", "", "file", ".txt", "", "", false, false, {}, "file.txt"},
        {"\\\\server\\share\\dir\\f.txt", FALSE, "", "//server/share/dir/", "f", ".txt", "//server/share/dir/",
         "//server/share/dir", false, false, {"server", "share", "dir"}, "//server/share/dir/f.txt"},
        {"/home/ann/movie.ziv", FALSE, "", "/home/ann/", "movie", ".ziv", "/home/ann/", "/home/ann", false, true,
         {"home", "ann"}, "/home/ann/movie.ziv"},
        {"/x.png", FALSE, "", "/", "x", ".png", "/", "", false, true, {}, "/x.png"},
        {"\"C:\\My Files\\a.b.c\"", FALSE, "C:", "/My Files/", "a.b", ".c", "C:/My Files/", "C:/My Files", false,
         true, {"My Files"}, "C:/My Files/a.b.c"},
        {"/home/ann/my files/a \"q\" b.png", FALSE, "", "/home/ann/my files/", "a \"q\" b", ".png",
         "/home/ann/my files/", "/home/ann/my files", false, true, {"home", "ann", "my files"},
         "/home/ann/my files/a \"q\" b.png"},
        {"/home/ann/.bashrc", FALSE, "", "/home/ann/", ".bashrc", "", "/home/ann/", "/home/ann", false, true,
         {"home", "ann"}, "/home/ann/.bashrc"},
        {"/home/ann/notes.", FALSE, "", "/home/ann/", "notes.", "", "/home/ann/", "/home/ann", false, true,
         {"home", "ann"}, "/home/ann/notes."},
        {"/home/ann/..", FALSE, "", "/home/ann/", "..", "", "/home/ann/", "/home/ann", false, true,
         {"home", "ann"}, "/home/ann/.."},
        {"../pics/a.tar.gz", FALSE, "", "../pics/", "a.tar", ".gz", "../pics/", "../pics", true, false,
         {"..", "pics"}, "../pics/a.tar.gz"},
        {"C:Work\\x.txt", FALSE, "C:", "Work/", "x", ".txt", "C:Work/", "C:Work", true, false, {"Work"},
         "C:Work/x.txt"},
        {"C:\\Work\\Sub", TRUE, "C:", "/Work/Sub/", "", "", "C:/Work/Sub/", "C:/Work/Sub", false, true,
         {"Work", "Sub"}, "C:/Work/Sub/"},
        {"/home/ann/my.project", TRUE, "", "/home/ann/my.project/", "", "", "/home/ann/my.project/",
         "/home/ann/my.project", false, true, {"home", "ann", "my.project"}, "/home/ann/my.project/"},
        {"Sub", TRUE, "", "Sub/", "", "", "Sub/", "Sub", true, false, {"Sub"}, "Sub/"},
        {"\"\"", FALSE, "", "", "", "", "", "", false, false, {}, ""},
        {"", FALSE, "", "", "", "", "", "", false, false, {}, ""},
    };
    for (const Case& c : cases) {
        const CPath path(c.text, c.isFolder, FALSE);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(path.GetDrive(), c.drive);
        EXPECT_EQ(path.GetDir(), c.dir);
        EXPECT_EQ(path.GetFileTitle(), c.title);
        EXPECT_EQ(path.GetExtension(), c.extension);
        EXPECT_EQ(path.GetFileName(), CString(c.title) + c.extension);
        EXPECT_EQ(path.GetLocation(), c.location);
        EXPECT_EQ(path.GetLocationNoSlash(), c.locationNoSlash);
        EXPECT_EQ(path.IsRelativePath() != FALSE, c.relative);
        EXPECT_EQ(path.IsLocalPath() != FALSE, c.local);
        EXPECT_EQ(path.IsFilePath() != FALSE, *c.title != '\0');
        EXPECT_EQ(DirParts(path), c.parts);
        EXPECT_EQ(path.GetDir(static_cast<int>(c.parts.size())), "");
        EXPECT_EQ(path.GetPath(), c.path);
        EXPECT_EQ(path.GetPath(FALSE, TRUE), c.text);
        EXPECT_STREQ(static_cast<LPCTSTR>(path), c.path);
    }
}

TEST(PathTest, ExtensionWithoutDotLosesTrailingBlanks)
{
    EXPECT_EQ(CPath("C:\\a\\b.Swf  ").GetExtensionNoDot(), "Swf");
    EXPECT_EQ(CPath("C:\\a\\b").GetExtensionNoDot(), "");
}

TEST(PathTest, LongPathsAreKeptWhole)
{
    std::string folder;
    for (int i = 0; i < 40; ++i)
        folder += "\\" + std::string(20, static_cast<char>('a' + i % 26));
    const std::string title(300, 't');
    const CPath path(("C:" + folder + "\\" + title + ".ziv").c_str());
    EXPECT_EQ(path.GetDirCount(), 40);
    EXPECT_EQ(path.GetFileTitle(), title.c_str());
    EXPECT_EQ(path.GetExtension(), ".ziv");
    EXPECT_EQ(path.GetPath().GetLength(), static_cast<int>(2 + folder.size() + 1 + title.size() + 4));
}

TEST(PathTest, SettingAnotherPathForgetsTheOldOne)
{
    CPath path("C:\\Work\\Movie.ziv");
    EXPECT_EQ(path.GetDirCount(), 1);
    path = "/home/ann/x/y.png";
    EXPECT_EQ(path.GetDrive(), "");
    EXPECT_EQ(DirParts(path), (std::vector<std::string> {"home", "ann", "x"}));
    path.SetPath("\"\"");
    EXPECT_EQ(path.GetFileName(), "");
    EXPECT_EQ(path.GetDir(), "");
    EXPECT_EQ(path.GetDirCount(), 0);
}

TEST(PathTest, NetworkLabelIsTheComputerName)
{
    const CPath network("\\\\server\\share\\dir\\f.txt");
    EXPECT_EQ(network.GetDriveLabel(TRUE), "server");
    EXPECT_EQ(CPath("\\\\server\\share\\dir\\f.txt").GetDriveLabel(FALSE), "");
    EXPECT_EQ(CPath("images/pic.png").GetDriveLabel(TRUE), "");
}

TEST(PathTest, AbsolutePaths)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* absolute;
    };
    const Case cases[] = {
        {"images/pic.png", "D:\\proj", "D:/proj/images/pic.png"},
        {"images\\pic.png", "/home/ann/proj/", "/home/ann/proj/images/pic.png"},
        {"../pics/a.png", "/home/ann/proj", "/home/ann/pics/a.png"},
        {"images/../a b.png", "/p", "/p/a b.png"},
        {"..\\..\\..\\x.png", "/a", "/x.png"},
        {"file.txt", "/p", ""},
        {"/abs/x.png", "/p", ""},
        {"C:\\x.png", "/p", ""},
        {"images/pic.png", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath(c.path).GetAbsolutePath(c.base), c.absolute) << c.path << " in " << c.base;
}

TEST(PathTest, RelativePaths)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* relative;
    };
    const Case cases[] = {
        {"/home/ann/proj/images/pic.png", "/home/ann/proj", "images/pic.png"},
        {"/home/ann/proj/a.ziv", "/home/ann/proj/", "a.ziv"},
        {"/home/ann/other/a b.png", "/home/ann/proj", "../other/a b.png"},
        {"/home/ann/proj/x/../a.png", "/home/ann/proj", "a.png"},
        {"C:\\Work\\Pics\\a.png", "c:\\work\\proj", "../Pics/a.png"},
        {"D:\\x.png", "C:\\Work", ""},
        {"images/pic.png", "/home/ann", ""},
        {"\\\\server\\share\\d\\f.txt", "\\\\server\\share", "d/f.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPath(c.path).GetRelativePath(c.folder), c.relative) << c.path << " from " << c.folder;
    // The document's form answers a relative path with its own text.
    EXPECT_EQ(CPath("images\\pic.png").GetRelativeTo("/x"), "images\\pic.png");
    EXPECT_EQ(CPath("/x/images/pic.png").GetRelativeTo("/x"), "images/pic.png");
    EXPECT_TRUE(CPath("images\\pic.png").IsRelative());
}

TEST(PathTest, TrailingSlashes)
{
    EXPECT_EQ(AddTrailingSlash("C:\\a"), "C:\\a/");
    EXPECT_EQ(AddTrailingSlash("C:\\a", TRUE), "C:\\a/");
    EXPECT_EQ(AddTrailingSlash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(AddTrailingSlash("/home/x/"), "/home/x/");
    EXPECT_EQ(AddTrailingSlash(""), "");
    EXPECT_EQ(RemoveTrailingSlash("C:\\a/"), "C:\\a");
    EXPECT_EQ(RemoveTrailingSlash("C:\\a\\"), "C:\\a");
    EXPECT_EQ(RemoveTrailingSlash("/home/x"), "/home/x");
    EXPECT_EQ(RemoveTrailingSlash(""), "");
}

// ---------------------------------------------------------------------------
// Arguments

TEST(PathArgumentTest, CommandLineIsSplitIntoArguments)
{
    CPath path("x.exe /a 1 -b \"c d\" e", FALSE, TRUE);
    EXPECT_EQ(path.GetPath(), "x.exe");
    EXPECT_EQ(path.GetArgument(), "/a 1 -b \"c d\" e");
    ASSERT_EQ(path.GetArgCount(), 3);
    const char* expected[3][2] = {{"a", "1"}, {"b", "c d"}, {"", "e"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path.GetArgument(i, TRUE), expected[i][0]) << i;
        EXPECT_EQ(path.GetArgument(i, FALSE), expected[i][1]) << i;
    }
    EXPECT_EQ(path.GetArgument(3), "");
    EXPECT_EQ(path.GetPath(TRUE), "x.exe /a 1 -b \"c d\" e");

    EXPECT_EQ(path.FindArgument("-B"), 1);
    EXPECT_EQ(path.FindArgument("/ a"), 0);
    EXPECT_EQ(path.FindArgument("e"), -1);
    EXPECT_EQ(path.FindArgument("--"), -1);
    EXPECT_EQ(path.FindArgument(""), -1);

    // The copy keeps the arguments.
    const CPath copy = path;
    EXPECT_EQ(copy.GetArgCount(), 3);
    EXPECT_EQ(copy.GetArgument(1), "c d");
}

TEST(PathArgumentTest, ChangedArgumentsRebuildTheText)
{
    CPath path("x.exe /a 1 -b \"c d\" e", FALSE, TRUE);
    path.AddSetArgument("/A", "2");
    path.AddSetArgument("-new", "v w");
    EXPECT_EQ(path.GetArgument(), "/a 2 -b \"c d\" e -new \"v w\"");
    path.RemoveArgument(2);
    path.RemoveArgument(9);
    EXPECT_EQ(path.GetArgument(), "/a 2 -b \"c d\" -new \"v w\"");
    path.SetArguments("/q");
    EXPECT_EQ(path.GetArgCount(), 1);
    EXPECT_EQ(path.GetArgument(0, TRUE), "q");
}

TEST(PathArgumentTest, ParsingEdgeCases)
{
    struct Case
    {
        const char* commandLine;
        const char* file;
        std::vector<std::pair<std::string, std::string>> arguments;
    };
    const Case cases[] = {
        {"\"C:\\Program Files\\q.exe\" -v", "q.exe", {{"v", ""}}},
        {"q /a /b", "q", {{"a", ""}, {"b", ""}}},
        {"q /a \"open", "q", {{"a", ""}}},
        {"q   /x   \"\"   y  ", "q", {{"x", "y"}}},
        {"\"/opt/my app/q\" \"/home/ann/my movie.ziv\"", "q", {{"", "/home/ann/my movie.ziv"}}},
        {"q", "q", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        CPath path(c.commandLine, FALSE, TRUE);
        EXPECT_EQ(path.GetFileName(), c.file);
        std::vector<std::pair<std::string, std::string>> arguments;
        for (int i = 0; i < path.GetArgCount(); ++i)
            arguments.emplace_back(path.GetArgument(i, TRUE).str(), path.GetArgument(i).str());
        EXPECT_EQ(arguments, c.arguments);
    }
    EXPECT_EQ(CPath("\"/opt/my app/q\" -v", FALSE, TRUE).GetLocation(), "/opt/my app/");
}

TEST(PathArgumentTest, ArgumentFlagsAndText)
{
    struct Case
    {
        const char* flag;
        const char* value;
        char mark;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"/a", "1", '/', "a", " /a 1"},
        {"-b", "c d", '-', "b", " -b \"c d\""},
        {"/-x y", "", '-', "xy", " -xy"},
        {"", "e", '/', "", " e"},
        {"", "", '/', "", ""},
    };
    for (const Case& c : cases) {
        CPath::CArgument argument;
        argument.SetFlag(c.flag);
        argument.m_sValue = c.value;
        EXPECT_EQ(argument.m_cMark, c.mark) << c.flag;
        EXPECT_EQ(argument.m_sFlag, c.name) << c.flag;
        EXPECT_EQ(argument.GetString(), c.text) << c.flag;
    }
}

TEST(PathArgumentTest, SpecialPaths)
{
    const CPath module(1);
    EXPECT_EQ(module.GetPath(), SystemPath::ModuleFileName());
    EXPECT_TRUE(module.ExistFile());
    EXPECT_FALSE(module.IsRelativePath());

    const CPath commandLine(0);
    // The title of the binary that runs (test_common, or test_common_san).
    EXPECT_EQ(commandLine.GetFileTitle(), module.GetFileTitle());
    EXPECT_EQ(0, commandLine.GetFileTitle().Find("test_common"));
    EXPECT_EQ(CPath(7).GetPath(), "");
}

// ---------------------------------------------------------------------------
// Files

TEST_F(PathFilesTest, ExistenceSizeAndTimes)
{
    // Spelt as on Windows: backslashes and another case, all the way up.
    CString upper(m_dir.string());
    upper.MakeUpper();
    const CPath windows(upper + "\\images\\PIC.PNG");
    EXPECT_TRUE(windows.ExistFile());
    EXPECT_TRUE(windows.ExistLocation());
    ULONGLONG size = 0;
    ASSERT_TRUE(windows.GetFileSize(size));
    EXPECT_EQ(size, 5u);
    CTime written;
    ASSERT_TRUE(windows.GetFileTime(written, 2));
    EXPECT_NEAR(static_cast<double>(written.GetTime()), static_cast<double>(std::time(nullptr)), 120.0);
    EXPECT_EQ(windows.GetLongPath(), PathOf("Images/Pic.png").c_str());
    EXPECT_EQ(windows.GetShortPath(), windows.GetPath());

    const CPath missing(PathOf("Images/none.png").c_str());
    EXPECT_FALSE(missing.ExistFile());
    EXPECT_TRUE(missing.ExistLocation());
    EXPECT_FALSE(missing.GetFileSize(size));
    EXPECT_FALSE(missing.GetFileTime(written, 0));
    EXPECT_EQ(missing.GetLongPath(), "");
    EXPECT_EQ(missing.GetShortPath(), "");

    // A missing file lies on the volume of its folder.
    EXPECT_EQ(missing.GetDriveLabel(), windows.GetDriveLabel());

    // A folder is no file.
    const CPath folder(PathOf("Images").c_str());
    EXPECT_TRUE(folder.IsFilePath());
    EXPECT_FALSE(folder.GetFileInfo());
    EXPECT_FALSE(CPath(PathOf("Images/").c_str()).ExistFile());
    EXPECT_EQ(CPath(PathOf("images").c_str(), TRUE).GetLongPath(), (PathOf("Images") + "/").c_str());
}
