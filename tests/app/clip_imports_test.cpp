// Import Animated Gif and Import 3D Model chosen in the drawer of the tool
// palette's import button: the movie turns into an ActionScript 3 movie
// first (when the author agrees: its object code goes, listed, after a
// copy of the project is kept), the object lands at (319, 203) of the
// current key frame, selected alone, and a model's texture becomes a
// library bitmap with a class of its own.
#include "actions/ScriptActions.h"
#include "app/Import3DDlg.h"
#include "app/ImportClipScripts.h"
#include "app/RemovedCodeDlg.h"
#include "app/ToolPalette.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/HyperlinkStatic.h"
#include "import/ShapeBitmap.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/IdleUpdate.h"
#include "platform/StringTable.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/PopupChoice.h"
#include "support/ProgramWindow.h"
#include "support/ToolButtons.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

// Command ids of the two drawer entries, handed to ChooseImport; the button id after them names
// the palette button whose drawer holds both.
constexpr UINT kImportGif = 6176, kImport3D = 6177;
constexpr UINT kImportsButton = 1461;

// An 8 x 6 GIF of two frames.
const unsigned char kGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x08, 0x00, 0x06, 0x00, 0x81, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
    0xff, 0x00, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45,
    0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x02, 0x06, 0x84, 0x8f, 0xa9, 0xcb, 0x7d, 0x05, 0x00, 0x21,
    0xf9, 0x04, 0x04, 0x32, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x06, 0x00, 0x00, 0x02,
    0x0b, 0x8c, 0x23, 0x29, 0x87, 0xca, 0xba, 0x0e, 0x7c, 0x4e, 0xaa, 0x02, 0x00, 0x3b
};

// GoogleTest builds a new fixture object for each test, so a test starts with its own window and
// document. The scratch folder has the same name throughout the process and is therefore emptied
// both before and after use.
class ClipImports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        ASSERT_TRUE(doc->OnNewDocument());
        // The process id keeps test runs going on at the same time out of each other's files.
        // Tests of one process share the name, so whatever a stopped run left there is removed
        // first.
        dir = fs::temp_directory_path() / ("qx_clip_imports_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Creates the scratch folder and its images folder in one call. Write opens files but
        // makes no folders, so this has to come before the first Write.
        fs::create_directories(dir / "images");
        doc->m_strProjectFolder = CString(dir.string().c_str());
        // The length is passed explicitly because the picture contains zero bytes; built from the
        // pointer alone, the string would end at the first of them.
        Write("images/anim.gif", std::string(reinterpret_cast<const char*>(kGif), sizeof kGif));
        // Has the opening signature of a GIF but no picture behind it, for the rows where a file
        // is chosen and nothing may be placed.
        Write("broken.gif", "GIF89a, but no more");
        Messages().Clear();
    }
    // The driver and the responder are static and outlive the fixture, while the lambdas given to
    // them capture a test's locals by reference. Clearing them here also covers a test that a
    // failed ASSERT left early.
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        CFileDialog::SetResponder(nullptr);
        fs::remove_all(dir);
    }
    // Replaces an existing file of that name and returns its full path. The stream is a temporary,
    // so the file is closed at the end of its statement and complete before the path is handed
    // out.
    CString Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return CString((dir / name).string().c_str());
    }
    // Joins the name to the scratch folder without looking at the disk, so it also gives paths of
    // files that do not exist.
    CString PathOf(const std::string& name) const { return CString((dir / name).string().c_str()); }
    // Chooses the entry in the drawer of the palette's import button, as the
    // author does; false when it is not offered enabled.
    bool ChooseImport(UINT nID) { return qxtest::ChooseInPaletteDrawer(window.Frame(), kImportsButton, nID); }

    // A clip on the main movie carrying an object script, which an
    // ActionScript 3 movie has no place for.
    CShapeSprite* AddScriptedClip()
    {
        // The object placed here is left unselected and is neither a GIF clip nor a 3D one, so it
        // adds nothing to Imported or SelectedCount. The tests read the returned clip again after
        // the import to see whether its script survived.
        auto* pClip = new CShapeSprite("holder");
        pClip->InitMovie(doc);
        pClip->AssignNextLevelIn(doc->GetMainMovie());
        doc->AddShapeParent(pClip);
        doc->GetKeyFrame(0)->AddShape(new CSpriteByFrame(pClip));
        pClip->AddAction(new CSpriteActionScripting("onClipEvent (load) { speed = 4; }"));
        return pClip;
    }
    // The imported objects of the current key frame, in the frame's order.
    std::vector<ShapeByFrame*> Imported() const
    {
        // Without a key frame the list is empty, so a size check fails instead of the loop using a
        // null frame. Keeping the frame's order lets the model test take the last entry as the
        // newest.
        std::vector<ShapeByFrame*> found;
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* p = pFrame->GetShape(i); p->IsGifSprite() || p->IsImported3DSprite())
                found.push_back(p);
        return found;
    }

    // Counts over all objects of the frame, not just imported ones, so a result of 1 together with
    // the new object's IsSelected proves that nothing else is selected.
    int SelectedCount() const
    {
        int count = 0;
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
            count += pFrame->GetShape(i)->IsSelected() ? 1 : 0;
        return count;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    fs::path dir;
};

// Every row starts a new document with a scripted clip in it, then compares what was asked,
// removed and placed with the row. The rows cover agreeing, declining, a version that needs no
// change, and two files that give no clip.
TEST_F(ClipImports, AnimatedGifAsksForActionScript3AndPlacesTheClipSelected)
{
    struct Case
    {
        const char* name;
        int version;           // before
        int answer;            // to the version question (0: none asked)
        const char* file;      // chosen in the file dialog (null: none shown)
        int versionAfter;
        bool bPlaced;
        bool bReport;          // the removed code listed
        const char* message;   // a refusal shown
    };
    // The second file, images/anim.png, is not written anywhere, so its refusal cannot come from
    // the picture's contents. The unreadable GIF has no message to compare; its row checks that
    // nothing is placed and the version stays 9.
    const Case cases[] = {
        {"SWF 8, yes", 8, IDYES, "images/anim.gif", 9, true, true, nullptr},
        {"SWF 8, no", 8, IDNO, nullptr, 8, false, false, nullptr},
        {"SWF 10 asks nothing", 10, 0, "images/anim.gif", 10, true, false, nullptr},
        {"not a GIF", 9, 0, "images/anim.png", 9, false, false, "Not a supported image format"},
        {"unreadable GIF", 9, 0, "broken.gif", 9, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_strProjectFolder = CString(dir.string().c_str());
        // Set after OnNewDocument so that the row's version is the one in force when the import is
        // chosen.
        doc->m_nSwfVersion = c.version;
        CShapeSprite* pHolder = AddScriptedClip();
        Messages().Clear();
        if (c.answer)
            Messages().QueueAnswer(c.answer);
        bool bAsked = false;
        CFileDialog::SetResponder([&](CFileDialog& d) {
            bAsked = true;
            EXPECT_EQ(CString("Import Animated Gif"), d.GetTitle());
            d.SetPathName(PathOf(c.file));
            return IDOK;
        });
        bool bReport = false;
        CString report;
        // Acts on the removed code report alone; bReport stays false when the import runs without
        // one.
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CRemovedAS1Code*>(&d)) {
                bReport = true;
                // The report fills its box from a timer a moment after it opens.
                QElapsedTimer clock;
                clock.start();
                // The timer fires only while events are processed, so the loop pumps them in
                // slices of up to 10 ms. It ends at the first text, or after two seconds, when the
                // empty report fails the search for the script below instead of hanging the test.
                while (report.IsEmpty() && clock.elapsed() < 2000) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                    d.GetDlgItemText(static_cast<int>(CRemovedAS1Code::kCodeBox), report);
                }
            }
        });
        ASSERT_TRUE(ChooseImport(kImportGif));
        CDialog::SetModalDriver(nullptr);

        // Count is tested first so that Last is not asked of an empty log. For the row answered
        // with yes, the version question must also still be the last message, so a later one would
        // fail here.
        EXPECT_EQ(c.answer != 0, Messages().Count() > 0 && Messages().Last().Find("version to 9") >= 0);
        EXPECT_EQ(c.file != nullptr, bAsked);
        EXPECT_EQ(c.versionAfter, doc->m_nSwfVersion);
        EXPECT_EQ(c.bReport, bReport);
        // The script goes only with the conversion: 0 actions after SWF 8 became 9, but still 1
        // when the author declined and also in the SWF 10 row, where no conversion ran.
        EXPECT_EQ(c.bReport ? 0 : 1, pHolder->GetActionCount());
        if (c.bReport)
            EXPECT_GE(report.Find("speed = 4;"), 0) << report.GetString();
        if (c.message)
            EXPECT_EQ(CString(c.message), Messages().Last());
        const std::vector<ShapeByFrame*> placed = Imported();
        ASSERT_EQ(c.bPlaced ? 1u : 0u, placed.size());
        if (!c.bPlaced)
            continue;
        ShapeByFrame* pGif = placed[0];
        CString name;
        pGif->GetName(name);
        // The first and the third row both expect the number 1, so the numbering has to begin
        // again with each new document.
        EXPECT_EQ(CString("animatedgif1"), name);
        EXPECT_FLOAT_EQ(319.0f, pGif->GetX());
        EXPECT_FLOAT_EQ(203.0f, pGif->GetY());
        // Left selected alone, ready to be moved.
        EXPECT_TRUE(pGif->IsSelected());
        EXPECT_EQ(1, SelectedCount());
        auto* pClip = dynamic_cast<CShapeGifSprite*>(pGif->GetParentShape());
        ASSERT_NE(nullptr, pClip);
        // Kept relative to the project folder, with the GIF's own size.
        EXPECT_EQ(CString("images/anim.gif"), pClip->m_strSourcePath);
        EXPECT_EQ(CRect(0, 0, 8, 6), pClip->m_ImportRect);
        ASSERT_NE(nullptr, pClip->GetClipMovie());
        // The GIF's two frames do not become key frames: the clip's own movie has a single one.
        EXPECT_EQ(1, pClip->GetClipMovie()->GetKeyFrameCount());
        EXPECT_TRUE(doc->IsModified());
    }
}

// The element that needs ActionScript 3 says so first, then what the change
// means for the movie: its components always, its scripts when it has any.
TEST_F(ClipImports, AnimatedGifNamesWhatTheVersionChangeMeans)
{
    const std::string intro = "You have chosen to add an element requiring export at Flash 9 or greater.\r\n\r\n"
                              "It will be necessary to convert any existing components to AS3 components.\r\n\r\n";
    // This paragraph is expected between the introduction and the question, and only for the row
    // whose clip carries a script.
    const std::string scripts = "The movie contains action scripting. All the action scripting will have to be "
                                "manually converted to AS3.\r\n\r\n";
    const std::string question = "Do you want to proceed with changing the Flash version to 9?";
    const struct
    {
        const char* name;
        bool bScripted;
        std::string message;
    } cases[] = {
        {"a movie without scripts", false, intro + question},
        {"a clip with a script", true, intro + scripts + question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_nSwfVersion = 8;
        if (c.bScripted)
            AddScriptedClip();
        Messages().Clear();
        // Answering no ends the import at the question, which leaves its text as the single
        // message and the version at 8. The responder below then shows that no file dialog
        // followed.
        Messages().QueueAnswer(IDNO);
        bool bFileAsked = false;
        CFileDialog::SetResponder([&](CFileDialog&) {
            bFileAsked = true;
            return IDCANCEL;
        });
        ASSERT_TRUE(ChooseImport(kImportGif));
        ASSERT_EQ(1u, Messages().Count());
        EXPECT_EQ(c.message, std::string(Messages().Last().GetString()));
        EXPECT_FALSE(bFileAsked);
        EXPECT_EQ(8, doc->m_nSwfVersion);
    }
}

// After an animated GIF lands, the author is told when the GIFPlayer
// classes that the published clip needs are not beside the program, and
// where to get them and put them; nothing is said when they are there
// (shipped, or installed by hand) or when nothing was imported.
TEST_F(ClipImports, AnimatedGifTellsOfMissingGifPlayerClassesAfterTheImport)
{
    CZivApp* pApp = QxGetZivApp();
    ASSERT_NE(nullptr, pApp);
    // The application object is shared with other tests of the process, so its program folder has
    // to be put back after each row.
    const CString savedProgram = pApp->m_strProgramFolder;
    const CString shipped = CString(QX_SOURCE_DIR) + "/resources/program";
    struct Case
    {
        const char* name;
        // Three states: null uses the shipped program folder, an empty string a folder without the
        // player, and a path a folder where that file is created.
        const char* player;   // the class file beside the program; null: the shipped program
        const char* file;
        bool bPlaced;
        bool bNotice;
    };
    const Case cases[] = {
        {"shipped with the program", nullptr, "images/anim.gif", true, false},
        {"installed by hand", "Bin/AS3/Classes/org/bytearray/gif/player/GIFPlayer.as", "images/anim.gif", true, false},
        {"missing", "", "images/anim.gif", true, true},
        {"missing, nothing imported", "", "broken.gif", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_strProjectFolder = CString(dir.string().c_str());
        // At version 9 the import has no version change to ask about, so no answer is queued.
        doc->m_nSwfVersion = 9;
        doc->m_pApp = pApp;
        // A folder per row, because the scratch folder is not emptied between rows: the class file
        // written for the second row would otherwise be found by the rows that need it missing.
        const fs::path program = dir / (std::string("program ") + c.name);
        fs::create_directories(program / "Bin/AS3/Classes");
        if (c.player && *c.player) {
            fs::create_directories((program / c.player).parent_path());
            std::ofstream(program / c.player) << "package org.bytearray.gif.player {}\n";
        }
        pApp->m_strProgramFolder = c.player ? CString(program.string().c_str()) : shipped;
        CFileDialog::SetResponder([&](CFileDialog& d) {
            d.SetPathName(PathOf(c.file));
            return IDOK;
        });
        // Gets one entry each time the notice opens, holding the number of imported objects at
        // that moment. Its size therefore tells whether the notice came, and its value whether the
        // clip was already placed.
        std::vector<size_t> placedWhenShown;
        CString caption, linkCaption, linkAddress, closeText;
        std::vector<std::string> texts;
        bool bOnlyClose = true;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() != CInstallOrgGifDlg::IDD)
                return;
            placedWhenShown.push_back(Imported().size());
            d.GetWindowText(caption);
            for (QLabel* pLabel : d.GetWidget()->findChildren<QLabel*>())
                if (CWnd::FromWidget(pLabel) != d.GetDlgItem(static_cast<int>(CInstallOrgGifDlg::IDC_LINK)))
                    texts.push_back(pLabel->text().toStdString());
            // A missing link makes the cast give null and leaves both strings empty, which the
            // checks after the import then report.
            if (auto* pLink = dynamic_cast<CHyperlinkStatic*>(
                    d.GetDlgItem(static_cast<int>(CInstallOrgGifDlg::IDC_LINK)))) {
                linkCaption = pLink->GetCaption();
                linkAddress = pLink->GetURL();
            }
            // Stays true if the dialog has no button at all; the comparison of closeText with
            // Close catches that case.
            for (QAbstractButton* pButton : d.GetWidget()->findChildren<QAbstractButton*>())
                bOnlyClose = bOnlyClose && CWnd::FromWidget(pButton) == d.GetDlgItem(IDCANCEL);
            if (CWnd* pClose = d.GetDlgItem(IDCANCEL))
                pClose->GetWindowText(closeText);
            qxtest::Click(d, IDCANCEL);
        });
        // The result is kept rather than asserted at once: an ASSERT failing here would leave the
        // test with the program folder still pointing into the scratch folder.
        const bool bChosen = ChooseImport(kImportGif);
        CDialog::SetModalDriver(nullptr);
        pApp->m_strProgramFolder = savedProgram;
        ASSERT_TRUE(bChosen);
        EXPECT_EQ(c.bPlaced ? 1u : 0u, Imported().size());
        ASSERT_EQ(c.bNotice ? 1u : 0u, placedWhenShown.size());
        if (!c.bNotice)
            continue;
        EXPECT_EQ(1u, placedWhenShown[0]);   // shown once the clip is in place
        EXPECT_EQ(CString("Install GIFPlayer classes"), caption);
        const std::vector<std::string> expected = {
            "In order to export the animated gif, it is necessary to install GIFPlayer classes from the following "
            "link.",
            "Download the GIFPlayer zip (currently named GIFPlayer 0.6.zip)  from the previous link and unzip.",
            "Don't use the classes from the _MACOSX folder.",
            "Copy the org folder inside the GIFPlayer folder into the folder Quillaxon\\Bin\\AS3 \\classes so that "
            "the hierarchy is Quillaxon\\Bin\\AS3 \\classes\\org\\bytearray\\gif\\...",
            "Because of licensing restrictions, these classes can't be distributed with Quillaxon.",
        };
        EXPECT_EQ(expected, texts);
        // The link names the GIFPlayer project's page and opens it.
        EXPECT_EQ(AfxLoadStringOr(21031, ""), linkCaption);
        EXPECT_EQ(AfxLoadStringOr(21032, ""), linkAddress);
        // Two missing strings would compare equal above, so this asks for a scheme in front of the
        // separator; Find gives -1 for an empty address.
        EXPECT_TRUE(linkAddress.Find("://") > 0) << linkAddress;
        EXPECT_EQ(CString("Close"), closeText);
        EXPECT_TRUE(bOnlyClose);
    }
}

// One document serves all rows, unlike in the GIF tests, so a repeated texture meets the classes
// that earlier rows put in the library. The counts of models and bitmaps grow from row to row
// accordingly.
TEST_F(ClipImports, ModelTextureBecomesALibraryBitmapWithAClassOfItsOwn)
{
    // The empty file is only a way to get the path; saving the image below replaces it.
    const CString brick = Write("brick.png", "");
    {
        // A real 2 x 2 PNG is what the library takes: written by the
        // program's own image support.
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromUtf8(brick.GetString()), "PNG"));
    }
    // A single triangle, three vertices and one face whose indices count from 1. As plain text it
    // also serves as the texture that cannot be read.
    Write("ship.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    doc->m_nSwfVersion = 9;
    struct Case
    {
        const char* name;
        const char* model;
        const char* texture;
        int width, height;
        const char* textureClass;   // null: nothing inserted
        const char* message;
    };
    // A taken class name gets a 1 appended until it is free, not a rising number: __brick, then
    // __brick1, then __brick11.
    const Case cases[] = {
        {"first texture", "ship.obj", "brick.png", 120, 80, "__brick", nullptr},
        {"a second one", "ship.obj", "brick.png", 120, 80, "__brick1", nullptr},
        {"a third one", "ship.obj", "brick.png", 120, 80, "__brick11", nullptr},
        {"no texture", "ship.obj", "", 50, 40, "", nullptr},
        {"unreadable texture", "ship.obj", "ship.obj", 50, 40, nullptr, nullptr},
        {"not a model", "brick.png", "", 50, 40, nullptr, "Not a supported 3D format"},
    };
    size_t expected = 0;
    // Starts from the library's present size, so the test does not depend on the library being
    // empty.
    int bitmaps = doc->GetLibBitmapCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        CDialog::SetModalDriver([&](CDialog& d) {
            if (d.GetTemplateID() != CImport3DDlg::IDD)
                return;
            d.SetDlgItemText(static_cast<int>(CImport3DDlg::IDC_MODEL_FILE), PathOf(c.model));
            d.SetDlgItemText(static_cast<int>(CImport3DDlg::IDC_TEXTURE_FILE), *c.texture ? PathOf(c.texture) : "");
            d.SetDlgItemText(static_cast<int>(CImport3DDlg::IDC_WIDTH), std::to_string(c.width).c_str());
            d.SetDlgItemText(static_cast<int>(CImport3DDlg::IDC_HEIGHT), std::to_string(c.height).c_str());
            qxtest::Click(d, IDOK);
        });
        ASSERT_TRUE(ChooseImport(kImport3D));
        CDialog::SetModalDriver(nullptr);
        if (c.message)
            EXPECT_EQ(CString(c.message), Messages().Last());
        // An empty class name still counts as placed, since only null means no insertion. The
        // expected total runs 1, 2, 3, 4 and stays at 4 for the last two rows.
        if (c.textureClass)
            ++expected;
        const std::vector<ShapeByFrame*> placed = Imported();
        ASSERT_EQ(expected, placed.size());
        if (!c.textureClass)
            continue;
        ShapeByFrame* pModel = placed.back();
        EXPECT_FLOAT_EQ(319.0f, pModel->GetX());
        EXPECT_FLOAT_EQ(203.0f, pModel->GetY());
        EXPECT_TRUE(pModel->IsSelected());
        // From the second row on, the model of the row before was left selected, so 1 also shows
        // that the import cleared the earlier selection.
        EXPECT_EQ(1, SelectedCount());
        auto* pClip = dynamic_cast<CShapeImported3DSprite*>(pModel->GetParentShape());
        ASSERT_NE(nullptr, pClip);
        EXPECT_EQ(CString(c.textureClass), pClip->m_strTextureClass);
        EXPECT_EQ(CRect(0, 0, c.width, c.height), pClip->m_ImportRect);
        // The model keeps its full path although it lies in the project folder, whereas the GIF
        // clip stores a path relative to that folder.
        EXPECT_EQ(PathOf(c.model), pClip->m_strSourcePath);
        if (*c.texture) {
            // The count has to be right before the new bitmap is read as the last entry, at
            // bitmaps - 1; the ASSERT stops the test otherwise.
            ASSERT_EQ(++bitmaps, doc->GetLibBitmapCount());
            const CShapeBitmap* pBitmap = doc->m_LibBitmaps[bitmaps - 1];
            EXPECT_EQ(CString(c.textureClass), pBitmap->m_ClassName);
            EXPECT_EQ(CString("flash.display.BitmapData"), pBitmap->m_BaseClass);
            EXPECT_TRUE(pBitmap->IsExported(TRUE));
        }
    }
    // Rows that place nothing skip the count inside the loop, so this last comparison shows that
    // the unreadable texture and the refused model left no bitmap behind: the library grew by
    // three in all.
    EXPECT_EQ(bitmaps, doc->GetLibBitmapCount());
}

} // namespace
