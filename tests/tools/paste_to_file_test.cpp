// Edit > Paste to File... and Frames > Paste Frames to File...: each writes
// its own buffer (the copied objects, or the copied key frames) as a project
// file, whatever the other buffer holds; each is enabled only with something
// in its buffer; a cancelled file dialog or a file that cannot be written
// leaves nothing behind.
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using qxtest::Messages;

constexpr UINT kCopy = 57634, kCopyFrames = 32937, kPasteObjectsToFile = 32975, kPasteFramesToFile = 32976;

// The dialog responder writes nAsked, ext and filter, and the tests read them after the command
// has run. Each test gets a new fixture object, so nAsked starts at 0.
class PasteToFileTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("pastetofile", 4);
        ASSERT_NE(nullptr, m_pFrame);
        // The process id keeps test processes running at the same time out of each other's folder.
        // Anything left under the same name is removed first, because one test expects the folder
        // to be empty.
        folder = std::filesystem::temp_directory_path() / ("qx-pastefile-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The responder holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        CFileDialog::SetResponder(nullptr);
        std::filesystem::remove_all(folder);
        qxtest::EditWindowTest::TearDown();
    }
    // The author answers the Save As dialog with the path (none: Cancel).
    void AnswerSaveAs(const std::string& path)
    {
        // The path is captured by value because callers pass temporaries, which are gone by the
        // time the dialog opens. The counter goes up before the cancel check, so a cancelled
        // dialog counts as well.
        CFileDialog::SetResponder([this, path](CFileDialog& dialog) {
            ++nAsked;
            ext = dialog.GetDefaultExt();
            filter = dialog.GetFilter();
            if (path.empty())
                return IDCANCEL;
            dialog.SetPathName(path.c_str());
            return IDOK;
        });
    }
    void CopyTwoFrames()
    {
        // Clears the selection of every frame first, so that exactly frames 1 and 2 are copied and
        // the count of 2 below holds.
        for (int i = 0; i < m_pDoc->GetKeyFrameCount(); ++i)
            Frame(i)->Deselect();
        Frame(1)->Select();
        Frame(2)->Select();
        ASSERT_TRUE(QxIsCommandEnabled(m_pFrame, kCopyFrames));
        m_pFrame->SendMessage(WM_COMMAND, kCopyFrames, 0);
        qxtest::PumpEvents();
        ASSERT_EQ(2, m_pDoc->GetCopiedKeyFrameCount());
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // Binary mode keeps the line ends as written; CountLines copes with both kinds. A file
        // that cannot be opened reads as an empty string, so its counts come out as 0.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int CountLines(const std::string& text, const std::string& line)
    {
        int n = 0;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            // Only whole lines count: "$kf$\r\n$kf$\nx$kf$" gives 2 for "$kf$".
            n += l == line ? 1 : 0;
        }
        return n;
    }

    std::filesystem::path folder;
    int nAsked = 0;
    CString ext, filter;
};

TEST_F(PasteToFileTest, EachCommandWritesItsOwnBuffer)
{
    EXPECT_FALSE(MenuEntry(kPasteObjectsToFile)->isEnabled()) << "nothing copied yet";
    EXPECT_FALSE(MenuEntry(kPasteFramesToFile)->isEnabled());

    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCopy));
    EXPECT_TRUE(MenuEntry(kPasteObjectsToFile)->isEnabled());
    EXPECT_FALSE(MenuEntry(kPasteFramesToFile)->isEnabled());
    const std::filesystem::path objects = folder / "objects.ziv", frames = folder / "frames.ziv";
    AnswerSaveAs(objects.string());
    ASSERT_TRUE(ChooseMenu(kPasteObjectsToFile));
    EXPECT_EQ(ext, "ziv");
    EXPECT_EQ(filter, "*.ziv|*.ziv||");

    CopyTwoFrames();
    EXPECT_TRUE(MenuEntry(kPasteFramesToFile)->isEnabled());
    AnswerSaveAs(frames.string());
    ASSERT_TRUE(ChooseMenu(kPasteFramesToFile));
    // One dialog for each of the two commands.
    EXPECT_EQ(nAsked, 2);

    // Both buffers are filled when the frames are written, so the differing counts, 1 and 2, show
    // which buffer each file came from.
    const std::string objectsText = Read(objects), framesText = Read(frames);
    EXPECT_EQ(CountLines(objectsText, "$kf$"), 1) << "the copied rectangle in one key frame";
    EXPECT_EQ(CountLines(framesText, "$kf$"), 2) << "the two copied key frames";
    EXPECT_EQ(CountLines(objectsText, "$end$"), 1);
    EXPECT_EQ(CountLines(framesText, "$end$"), 1);
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last();
}

TEST_F(PasteToFileTest, CancelOrAnUnwritablePlaceLeavesNoFile)
{
    SelectRectangle();
    ASSERT_TRUE(ChooseMenu(kCopy));
    AnswerSaveAs("");
    ASSERT_TRUE(ChooseMenu(kPasteObjectsToFile));
    EXPECT_EQ(nAsked, 1);
    // Checks the whole folder, so a file under any name would be noticed.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // The parent folder is never created, so the file cannot be opened for writing there.
    const std::filesystem::path missing = folder / "no such folder" / "copy.ziv";
    AnswerSaveAs(missing.string());
    ASSERT_TRUE(ChooseMenu(kPasteObjectsToFile));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(Messages().Messages().empty()) << "the failure is told";
}

} // namespace
