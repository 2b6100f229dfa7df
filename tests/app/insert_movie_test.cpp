// File > Insert Quillaxon Movie... and File > Insert from Animation
// Libraries > Animated Clip Art..., as the author uses them: a project file
// chosen in the folder's list, previewed, spread from "Start at" to the "End
// at" chosen, and its key frames added as one undo step.
#include "app/InsertZivFileDlg.h"
#include "app/ToolPalette.h"
#include "import/ShapeBitmap.h"
#include "library/SwfBinary.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "../file/ProjectFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "platform/FolderBrowser.h"
#include "platform/IdleUpdate.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace insert_movie_test {

using namespace qxtest;
namespace fs = std::filesystem;
using D = CInsertZivFileDlg;

constexpr UINT kInsertMovie = 32890, kAnimatedArt = 33110, kAddButton = 33221;

class InsertMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        m_pWindow = std::make_unique<ProgramWindow>(QX_SKILL_ADVANCED);
        CZivApp* pApp = QxGetZivApp();
        m_savedInsert = pApp->m_strInsertMovieFolder;
        m_savedArt = pApp->m_strAnimatedArtFolder;
        pApp->m_strInsertMovieFolder = m_folder.c_str();
        pApp->m_strAnimatedArtFolder = m_folder.c_str();
        Doc()->m_bSaveCompressed = FALSE;
        SaveProject("five.ziv", 5);
        SaveProject("one.ziv", 1);
        for (int i = 1; i < 3; ++i)
            Doc()->AppendNewKeyFrame();
        Doc()->GetScene(0)->SetFrameCount(3);
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        if (CZivApp* pApp = QxGetZivApp()) {
            pApp->m_strInsertMovieFolder = m_savedInsert;
            pApp->m_strAnimatedArtFolder = m_savedArt;
        }
        m_pWindow.reset();
    }
    CZivDoc* Doc() const { return m_pWindow->Doc(); }
    CZivMovie* Movie() const { return Doc()->GetCurrentMovie(); }

    // A project of n key frames, each holding one square that moves right;
    // with bLibrary its symbol library holds a bitmap and a binary entry.
    void SaveProject(const std::string& name, int n, bool bLibrary = false)
    {
        {
            TestDocument source;
            CZivDoc& d = *source.doc;
            if (bLibrary) {
                d.AddLibBitmap(new CShapeBitmap(CString((name + ".png").c_str())));
                d.AddLibBinary(new CSwfBinary(CString((name + ".bin").c_str())));
            }
            auto* pDef = new NSidedShape("square", 1);
            pDef->AssignNextLevelIn(d.GetCurrentMovie());
            d.AddShapeParent(pDef);
            for (int f = 0; f < n; ++f) {
                if (f > 0)
                    d.AppendNewKeyFrame();
                auto* pShape = new NSidedByFrame(pDef, RGB(0, 120, 200), 1, RGB(0, 0, 0), 1);
                pShape->SetXTranslate(100.0f + 20.0f * f);
                for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 30}, {0, 30}})
                    pShape->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
                EXPECT_TRUE(d.GetKeyFrame(f)->AddShape(pShape));
                d.GetKeyFrame(f)->SetTweenCount(4);
            }
            d.GetScene(0)->SetFrameCount(n);
            d.m_bSaveCompressed = FALSE;
            ASSERT_EQ(1, d.OnSave((fs::path(m_folder) / name).string().c_str(), 0));
        }
        QxSetDocument(Doc());
    }
    void Run(UINT nCommand, const std::function<void(D&)>& drive)
    {
        bool bOpened = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            if (d.GetTemplateID() != D::IDD && d.GetTemplateID() != CAnimatedArtDlg::IDD)
                return;
            bOpened = true;
            drive(static_cast<D&>(d));
        });
        ASSERT_TRUE(m_pWindow->ChooseMenu(nCommand));
        CDialog::SetModalDriver(nullptr);
        EXPECT_TRUE(bOpened);
    }

    static CString Text(CDialog& d, UINT nID)
    {
        CString text;
        d.GetDlgItemText(static_cast<int>(nID), text);
        return text;
    }

    QTemporaryDir m_dir;
    std::string m_folder;
    std::unique_ptr<ProgramWindow> m_pWindow;
    CString m_savedInsert, m_savedArt;
};

// The insert dialog lists the project files by name, the animated art by
// title; Cancel adds nothing and leaves no side frames behind.
TEST_F(InsertMovieTest, EachDialogListsItsFilesAndCancelAddsNothing)
{
    struct Case
    {
        UINT nCommand;
        std::vector<CString> entries;
    };
    for (const Case& c : {Case{kInsertMovie, {"five.ziv", "one.ziv"}}, Case{kAnimatedArt, {"five", "one"}}}) {
        SCOPED_TRACE(c.nCommand);
        std::vector<CString> entries;
        Run(c.nCommand, [&](D& d) {
            entries = ListEntries(d, D::IDC_TEMPLATES);
            ChooseListEntry(d, D::IDC_TEMPLATES, c.entries[0].GetString());
            PumpEvents();
            EXPECT_EQ(5, Movie()->GetAltKeyFrameCount());
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(c.entries, entries);
        EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
        for (int k = 0; k < Movie()->GetKeyFrameCount(); ++k)
            EXPECT_EQ(0, Movie()->GetKeyFrame(k)->GetShapeCount()) << k;
    }
}

// A file of 5 key frames from key frame 2 goes onto key frames 2 to 6;
// "End at" 8 key frames after the start spreads it with a stretch of 2
// (8 steps for its 4), and Add puts it there as "Inserted Movie".
TEST_F(InsertMovieTest, TheEndChosenStretchesTheFileOverTheKeyFrames)
{
    m_pWindow->Frame()->m_nCurrentKeyFrame = 2;
    Run(kInsertMovie, [&](D& d) {
        ChooseListEntry(d, D::IDC_TEMPLATES, "five.ziv");
        PumpEvents();
        EXPECT_EQ(2, d.m_StartIndex);
        EXPECT_EQ(6, d.m_EndFrame);
        EXPECT_EQ(1, d.m_Stretch);
        EXPECT_EQ("Key Frame 7 (added)", Selected(d, D::IDC_END));
        Choose(d, D::IDC_END, "Key Frame 11 (added)");
        PumpEvents();
        EXPECT_EQ(10, d.m_EndFrame);
        EXPECT_EQ(2, d.m_Stretch);
        EXPECT_EQ(9, Movie()->GetAltKeyFrameCount());
        Click(d, D::kAdd);
    });
    ASSERT_EQ(11, Movie()->GetKeyFrameCount());
    EXPECT_EQ(0, Movie()->GetAltKeyFrameCount());
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(k >= 2 ? 1 : 0, Movie()->GetKeyFrame(k)->GetShapeCount()) << k;
    EXPECT_EQ(CString("Inserted Movie"), Movie()->GetKeyFrame(10)->GetCurrentMod()->m_strLabel);
}

// The library entries a preview brings in go with the next preview and with
// Cancel; those of the last preview stay with Add. The document's own entry
// stays throughout.
TEST_F(InsertMovieTest, ThePreviewsLibraryEntriesGoUnlessTheMovieIsAdded)
{
    SaveProject("first.ziv", 2, true);
    SaveProject("second.ziv", 2, true);
    Doc()->AddLibBitmap(new CShapeBitmap("own.png"));
    struct Case
    {
        UINT nEnd;
        int bitmaps, binaries;
    };
    for (const Case& c : {Case{IDCANCEL, 1, 0}, Case{D::kAdd, 2, 1}}) {
        SCOPED_TRACE(c.nEnd);
        Run(kInsertMovie, [&](D& d) {
            ChooseListEntry(d, D::IDC_TEMPLATES, "first.ziv");
            PumpEvents();
            EXPECT_EQ(2, Doc()->GetLibBitmapCount());
            ChooseListEntry(d, D::IDC_TEMPLATES, "second.ziv");
            PumpEvents();
            EXPECT_EQ(2, Doc()->GetLibBitmapCount());
            EXPECT_EQ(1, Doc()->GetLibBinaryCount());
            if (c.nEnd == D::kAdd)
                Click(d, D::kAdd);
            else
                d.EndDialog(IDCANCEL);
        });
        ASSERT_EQ(c.bitmaps, Doc()->GetLibBitmapCount());
        EXPECT_EQ(c.binaries, Doc()->GetLibBinaryCount());
        EXPECT_EQ(CString("own.png"), Doc()->GetLibBitmap(0)->GetFileName());
        if (c.bitmaps > 1)
            EXPECT_TRUE(std::string(Doc()->GetLibBitmap(1)->GetFileName()).ends_with("/second.ziv.png"))
                << std::string(Doc()->GetLibBitmap(1)->GetFileName());
    }
}

// The folder button lists another folder, which the next insertion lists
// too; the file chosen before is no longer the dialog's.
TEST_F(InsertMovieTest, TheFolderButtonListsAnotherFolder)
{
    const fs::path other = fs::path(m_folder) / "other";
    fs::create_directories(other);
    SaveProject("other/three.ziv", 3);
    int asked = 0;
    QxSetFolderBrowserResponder([&](CFolderBrowseWnd&, CString& chosen) {
        ++asked;
        chosen = other.string().c_str();
        return IDOK;
    });
    Run(kInsertMovie, [&](D& d) {
        EXPECT_EQ(CString(m_folder.c_str()), Text(d, D::IDC_FOLDER));
        ChooseListEntry(d, D::IDC_TEMPLATES, "five.ziv");
        PumpEvents();
        Click(d, D::IDC_BROWSE);
        PumpEvents();
        EXPECT_EQ(std::vector<CString>{"three.ziv"}, ListEntries(d, D::IDC_TEMPLATES));
        EXPECT_EQ(CString(other.string().c_str()), Text(d, D::IDC_FOLDER));
        EXPECT_TRUE(d.m_TemplatePath.IsEmpty());
        d.EndDialog(IDCANCEL);
    });
    QxSetFolderBrowserResponder(nullptr);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(CString(other.string().c_str()), QxGetZivApp()->m_strInsertMovieFolder);
    Run(kInsertMovie, [&](D& d) {
        EXPECT_EQ(std::vector<CString>{"three.ziv"}, ListEntries(d, D::IDC_TEMPLATES));
        d.EndDialog(IDCANCEL);
    });
}

// While a button's state is edited the movie goes into a new clip inside
// that state, which does not join the symbol library.
TEST_F(InsertMovieTest, AButtonStateTakesTheMovieInANewClip)
{
    QxGetZivApp()->bAddToSymbolLibrary = 1;
    ASSERT_TRUE(m_pWindow->ChooseMenu(kAddButton));
    PumpEvents();
    ASSERT_TRUE(Doc()->IsButtonMovie());
    CZivMovie* pStates = Movie();
    const int libraryClips = Doc()->GetLibMovieClipCount();
    m_pWindow->Frame()->m_nCurrentKeyFrame = 0;
    Run(kInsertMovie, [&](D& d) {
        ChooseListEntry(d, D::IDC_TEMPLATES, "five.ziv");
        PumpEvents();
        Click(d, D::kAdd);
    });
    CZivMovie* pClip = Movie();
    ASSERT_NE(pStates, pClip);
    EXPECT_FALSE(Doc()->IsButtonMovie());
    EXPECT_EQ(5, pClip->GetKeyFrameCount());
    EXPECT_EQ(1, pClip->GetKeyFrame(4)->GetShapeCount());
    EXPECT_EQ(libraryClips, Doc()->GetLibMovieClipCount());
    // The up state holds the clip's instance.
    ASSERT_EQ(1, pStates->GetKeyFrame(0)->GetShapeCount());
    EXPECT_EQ(pClip, pStates->GetKeyFrame(0)->GetShape(0)->GetParentShape()->GetClipMovie());
}

// The tool palette's library button takes the library command used last and
// repeats it; Insert Quillaxon Movie is not one of them.
TEST_F(InsertMovieTest, ThePaletteLibraryButtonRepeatsTheLastLibraryCommand)
{
    CMainFrame* f = m_pWindow->Frame();
    f->CreateToolPalette();
    PumpEvents();
    CToolsDlgBase* pPalette = f->m_pToolsA;
    ASSERT_NE(nullptr, pPalette);
    constexpr UINT kLibraries = 1486;
    const UINT before = pPalette->GetButtonCommand(kLibraries);
    EXPECT_NE(kAnimatedArt, before);
    Run(kInsertMovie, [&](D& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(before, pPalette->GetButtonCommand(kLibraries));
    Run(kAnimatedArt, [&](D& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(kAnimatedArt, pPalette->GetButtonCommand(kLibraries));

    int opened = 0;
    CDialog::SetModalDriver([&](CDialog& d) {
        PumpEvents();
        opened += d.GetTemplateID() == CAnimatedArtDlg::IDD;
        d.EndDialog(IDCANCEL);
    });
    f->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    CToolbarBtn* pButton = pPalette->GetButton(kLibraries);
    ASSERT_NE(nullptr, pButton);
    qxtest::ClickToolButton(pButton);
    PumpEvents();
    CDialog::SetModalDriver(nullptr);
    EXPECT_EQ(1, opened);
    f->CloseAllToolPalettes();
}

} // namespace insert_movie_test
