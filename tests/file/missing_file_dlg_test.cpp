// The "Cannot Find File" dialog and the search for an asset's missing file.
#include "app/ZivDoc.h"
#include "file/dialogs/MissingFileDlg.h"
#include "platform/FileDialog.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class MissingFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / (std::string("qx_missing_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "proj" / "pics");
        fs::create_directories(root / "elsewhere");
        project = (root / "proj").string().c_str();
        doc = std::make_unique<CZivDoc>();
        doc->m_strProjectFolder = project + "/";
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        fs::remove_all(root);
    }
    CString Touch(const std::string& relative) const
    {
        const fs::path path = root / relative;
        std::ofstream(path) << "x";
        return path.string().c_str();
    }
    // The file chooser answers with path (cancels when empty) and records what it was asked.
    void Pick(const CString& path)
    {
        CFileDialog::SetResponder([this, path](CFileDialog& d) {
            ++browsed;
            filter = d.GetFilter();
            initialName = d.GetInitialName();
            flags = d.GetFlags();
            if (path.IsEmpty())
                return static_cast<int>(IDCANCEL);
            d.SetPathName(path);
            return static_cast<int>(IDOK);
        });
    }

    fs::path root;
    CString project;
    std::unique_ptr<CZivDoc> doc;
    int browsed = 0;
    CString filter, initialName;
    DWORD flags = 0;
};

TEST_F(MissingFileTest, DialogPathsAndMovedFolder)
{
    const CString inside = Touch("proj/pics/a.png");
    const CString outside = Touch("elsewhere/a.png");
    struct Case {
        const char* name; CString picked; const char* typed; bool tick; UINT button;
        INT_PTR result; CString newPath; CString folder;
    };
    const Case cases[] = {
        {"pick inside, box on", inside, nullptr, false, IDOK, IDOK, "pics/a.png", project + "/pics"},
        {"pick outside, box on", outside, nullptr, false, IDOK, IDOK, outside, CString((root / "elsewhere").string().c_str())},
        {"pick, box off", inside, nullptr, true, IDOK, IDOK, "pics/a.png", ""},
        {"typed path", "", "typed/b.png", false, IDOK, IDOK, "typed/b.png", ""},
        {"chooser cancelled", "", nullptr, false, IDOK, IDOK, "", ""},
        {"skip after pick", inside, nullptr, false, IDCANCEL, IDCANCEL, "", ""},
    };
    for (const Case& c : cases) {
        doc->m_MovedFilesFolder.Empty();
        doc->m_LookInMovedFolder = 1;
        Pick(c.picked);
        CString shownPath;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (c.typed)
                d.SetDlgItemText(CCantFindFile::IDC_NEW_PATH, c.typed);
            else
                d.GetDlgItem(CCantFindFile::IDC_BROWSE)->SendMessage(BM_CLICK);
            if (c.tick)
                d.GetDlgItem(CCantFindFile::IDC_LOOK_FIRST)->SendMessage(BM_CLICK);
            d.GetDlgItemText(CCantFindFile::IDC_NEW_PATH, shownPath);
            d.GetDlgItem(c.button)->SendMessage(BM_CLICK);
        });
        CCantFindFile dialog(doc.get(), "C:\\old\\a.png", 1, 0, "Can't find image file  C:\\old\\a.png", 1);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.m_strNewPath, c.newPath) << c.name;
        }
        if (!c.typed && !c.picked.IsEmpty()) {
            EXPECT_EQ(shownPath, c.picked == inside ? CString("pics/a.png") : c.picked) << c.name;
        }
        EXPECT_EQ(doc->m_MovedFilesFolder, c.folder) << c.name;
        EXPECT_EQ(doc->m_LookInMovedFolder, c.tick ? 0 : 1) << c.name;
    }
}

TEST_F(MissingFileTest, BrowseOffersTheKindsFiles)
{
    Pick("");
    CDialog::SetModalDriver([](CDialog& d) { d.GetDlgItem(CCantFindFile::IDC_BROWSE)->SendMessage(BM_CLICK); });
    CCantFindFile image(doc.get(), "old/a.png", 1, 0, "m", 1);
    image.DoModal();
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(filter.Left(48), "All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif|");
    EXPECT_EQ(initialName, "old/a.png");
    EXPECT_TRUE(flags & OFN_FILEMUSTEXIST);
    CCantFindFile sound(doc.get(), "old/a.wav", 0, 1, "m", 1);
    sound.DoModal();
    EXPECT_EQ(filter, "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||");
    CCantFindFile binary(doc.get(), "old/a.bin", 0, 0, "m", 1);
    binary.DoModal();
    EXPECT_EQ(browsed, 2);
}

TEST_F(MissingFileTest, LocateFileFollowsTheSearchOrder)
{
    const CString existing = Touch("proj/here.png");
    Touch("elsewhere/moved.png");
    Touch("elsewhere/second.wav");
    int shown = 0;
    CString message, boxMessage;
    int tickState = -1;
    CString answer;
    CDialog::SetModalDriver([&](CDialog& d) {
        ++shown;
        auto& dialog = static_cast<CCantFindFile&>(d);
        message = dialog.m_strMessage;
        d.GetDlgItemText(CCantFindFile::IDC_MESSAGE, boxMessage);
        tickState = static_cast<int>(d.IsDlgButtonChecked(CCantFindFile::IDC_LOOK_FIRST));
        d.GetDlgItem(CCantFindFile::IDC_BROWSE)->SendMessage(BM_CLICK);
        d.GetDlgItem(answer.IsEmpty() ? IDCANCEL : IDOK)->SendMessage(BM_CLICK);
    });
    CString use;
    // Present below the project folder: no dialog.
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kImageFile, "here.png", use), 1);
    EXPECT_EQ(use, existing);
    EXPECT_EQ(shown, 0);

    // Skip: missing, with the kind's message and the document's look-first state.
    doc->m_LookInMovedFolder = 0;
    Pick("");
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kSoundFile, "D:\\x\\lost.wav", use), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(message, "Can't find sound file  D:\\x\\lost.wav");
    EXPECT_EQ(boxMessage, message);
    EXPECT_EQ(tickState, 0);

    // OK with nothing picked: missing.
    answer = "ok";
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kBinaryFile, "lost.bin", use), 0);

    // Picked with the box ticked: used, and the next file is found in that folder without asking.
    doc->m_LookInMovedFolder = 1;
    const CString moved = CString((root / "elsewhere" / "moved.png").string().c_str());
    Pick(moved);
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kImageFile, "C:\\old\\moved.png", use), 1);
    EXPECT_EQ(use, moved);
    EXPECT_EQ(doc->m_MovedFilesFolder, CString((root / "elsewhere").string().c_str()));
    const int before = shown;
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kSoundFile, "C:\\old\\second.wav", use), 1);
    EXPECT_EQ(use, CString((root / "elsewhere" / "second.wav").string().c_str()));
    EXPECT_EQ(shown, before);

    // A name that is not in the moved folder still asks.
    Pick(existing);
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kImageFile, "C:\\old\\gone.png", use), 1);
    EXPECT_EQ(use, "here.png");
    EXPECT_EQ(shown, before + 1);

    // The stored path typed again is no answer.
    CDialog::SetModalDriver([](CDialog& d) {
        d.SetDlgItemText(CCantFindFile::IDC_NEW_PATH, "pics/lost.png");
        d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    });
    EXPECT_EQ(CCantFindFile::LocateFile(doc.get(), CCantFindFile::kMediaFile, "pics/lost.png", use), 0);
}

TEST_F(MissingFileTest, OpeningAProjectForgetsTheMovedFolder)
{
    doc->m_MovedFilesFolder = project;
    doc->m_LookInMovedFolder = 0;
    qxtest::Messages().Clear();
    doc->OpenProject("/nowhere/file.txt");
    EXPECT_TRUE(doc->m_MovedFilesFolder.IsEmpty());
    EXPECT_EQ(doc->m_LookInMovedFolder, 1);
}

} // namespace
